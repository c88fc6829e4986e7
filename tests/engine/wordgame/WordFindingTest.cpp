/*
 * Tests the game's word search: finding a word or a # pattern, counting occurrences, placing a
 * listed word where it lies, highlighting and hiding words, showing duplicates and painting a
 * typed word as a preview. WordFindingTest lays letters from row strings as dummy cells and starts
 * the outputs of FindWordInGrid at marker values, so an output that is left untouched shows.
 * SearchOrderTest rebuilds each search as a plain pass over every cell and checks on random grids
 * that the game's searches and a finder built for many words at once match those passes in counts,
 * positions, directions and highlights. TypedWordTest starts each test from a listed word, a
 * filler letter and a saved snapshot.
 */
#include "engine/genlib/PointListUn.h"
#include "engine/wordgame/CustomWordGameUn.h"
#include "engine/wordgame/GridWordFinderUn.h"
#include "tests/engine/wordgame/WordGameFixture.h"

#include <algorithm>
#include <gtest/gtest.h>
#include <random>

namespace {

// Letters laid as dummy letters, one string per row from row 0.
class WordFindingTest : public WordGameFixture {
protected:
    // A dot leaves its cell as it is; any other character becomes a one-character dummy cell at
    // that column and row.
    void Lay(const QStringList& Rows) {
        for (int y = 0; y < Rows.size(); ++y)
            for (int x = 0; x < Rows[y].size(); ++x)
                if (Rows[y][x] != '.')
                    PutLetter(x, y, QString(Rows[y][x]), wgcsDummy);
    }
    // FindWordInGrid writes the last match's start and direction into the fields below and returns
    // the number of matches.
    int Find(const QString& Word) { return Game.FindWordInGrid(Word, X, Y, Direction); }
    bool Highlighted(int x, int y) const { return Game.CellHasState(x, y, wgcsHighlighted); }

    // Start values that NothingFoundLeavesTheOutputsAndTheCells expects to find unchanged when
    // nothing matches.
    int X = -7;
    int Y = -7;
    TWordDirectionType Direction = wdTop;
};

TEST_F(WordFindingTest, PatternWithWildcardFindsEveryStartCellAndHighlightsIt) {
    Lay({"CAT.......", //
         "..........", //
         "C.T.......", //
         ".O........", //
         "..T......."});
    // CAT right from (0,0), C.T (an empty cell between) from (0,2), COT
    // diagonally from (0,2) downwards, and TAC read backwards is not C#T.
    EXPECT_EQ(Find("C#T"), 2);
    // Find returns 2 and not 3: the cell (0,2) matches both rightwards and down-right but counts
    // once, and the outputs give that cell's later direction, wdBottomRight.
    EXPECT_EQ(X, 0);
    EXPECT_EQ(Y, 2);
    EXPECT_EQ(Direction, wdBottomRight);
    // Every cell of every matched run is highlighted, both runs from (0,2) included; (0,4) lies on
    // no run.
    for (auto [x, y] : {std::pair{0, 0}, {1, 0}, {2, 0}, {0, 2}, {1, 2}, {2, 2}, {1, 3}, {2, 4}})
        EXPECT_TRUE(Highlighted(x, y)) << x << "," << y;
    EXPECT_FALSE(Highlighted(0, 4));
    // The wildcard keeps the cell's letter, also an empty one.
    EXPECT_EQ(Game.GetCellText(1, 2), "");
    EXPECT_EQ(Game.GetCellState(1, 2), uint32_t(wgcsHighlighted));
    EXPECT_EQ(Game.GetCellText(1, 0), "A");
    EXPECT_EQ(Game.GetCellState(1, 0), uint32_t(wgcsDummy | wgcsHighlighted));
    // The O at (1,3) lies only on the diagonal run, and its shown colours are the highlight
    // colours.
    EXPECT_EQ(ShownColours(1, 3), Role(crHighlighted));
}

TEST_F(WordFindingTest, OneLetterCountsEachCellOnceInTheFirstDirection) {
    Lay({"..Q.......", //
         "......Q..."});
    // A one-letter word matches in every direction at its cell; each cell counts once and keeps
    // the first direction tried, wdTopLeft, while X and Y are those of the last cell in rows-outer
    // order.
    EXPECT_EQ(Find("Q"), 2);
    EXPECT_EQ(X, 6);
    EXPECT_EQ(Y, 1);
    EXPECT_EQ(Direction, wdTopLeft);
}

TEST_F(WordFindingTest, StartCellReadingTwoWaysCountsOnceWithTheLaterDirection) {
    Lay({"TOP.......", //
         "O.........", //
         "P........."});
    // TOP reads both rightwards and downwards from (0,0); the cell counts once and keeps the later
    // of the two, wdBottom.
    EXPECT_EQ(Find("TOP"), 1);
    EXPECT_EQ(Direction, wdBottom);
}

TEST_F(WordFindingTest, NothingFoundLeavesTheOutputsAndTheCells) {
    Lay({"CAT......."});
    const QByteArray before = Game.BoardGame()->GridData();
    // An absent word, the empty word and a longer word whose first three letters lie in the grid
    // all give zero.
    for (const QString& word : {QString("DOG"), QString(), QString("CATS")}) {
        EXPECT_EQ(Find(word), 0) << word;
        EXPECT_EQ(X, -7);
        EXPECT_EQ(Direction, wdTop);
    }
    // No highlight was added, so the whole grid data is byte for byte as before.
    EXPECT_EQ(Game.BoardGame()->GridData(), before);
    TWordDirectionType direction = wdLeft;
    EXPECT_FALSE(Game.MatchWordAt(0, 0, "", direction));
}

// The searches as a pass over every cell makes them: FindWordInGrid trying
// MatchWordAt at each cell, rows outer; CountWordOccurrences comparing each
// run's letters, columns outer, every direction.
class SearchOrderTest : public WordFindingTest {
protected:
    // One search's result: the count, the reported start and direction, and the shown grid's data,
    // so that highlights are compared too.
    struct Found {
        int Count = 0, X = -1, Y = -1;
        TWordDirectionType Direction = wdTop;
        QByteArray Cells;
    };
    // The start and end cell of each run, in the order found, so order differences fail the
    // comparison.
    struct Occurrences {
        QList<TPoint> Starts, Ends;
    };
    // Cells drawn at random from Letters, so that words lie many times, in
    // many directions and overlapping.
    struct Grid {
        const char* Name;
        int Columns, Rows;
        QStringList Letters;
        // Words that lie in the grid more than once, at least.
        int Multiple;
    };

    // Columns outer; the same seed and grid size always give the same letters, so any failure can
    // be repeated.
    void LayRandomLetters(unsigned Seed, const QStringList& Letters) {
        std::mt19937 random(Seed);
        std::uniform_int_distribution<int> pick(0, int(Letters.size()) - 1);
        for (int x = 0; x < Game.ColCount(); ++x)
            for (int y = 0; y < Game.RowCount(); ++y)
                PutLetter(x, y, Letters[pick(random)], wgcsDummy);
    }
    // Letters from A, B and C with gaps, a "#" and a cell of two letters.
    void LayRandomLetters(unsigned Seed) {
        // Repeated entries make A and B twice as likely as C; the "#" cell lets the literal
        // comparison match a # in a word, and the two-letter cell never equals a single character.
        LayRandomLetters(Seed, {"A", "A", "B", "B", "C", "#", "AB", ""});
    }

    // Highlights are cleared first because each search adds its own and the grid data taken after
    // it is compared, so the scan and FindWordInGrid start from the same board.
    Found FoundBy(const std::function<int(const QString&, int&, int&, TWordDirectionType&)>& Search,
                  const QString& Word) {
        Game.HideAllWords(false, false);
        Found found;
        found.Count = Search(Word, found.X, found.Y, found.Direction);
        found.Cells = Game.BoardGame()->GridData();
        return found;
    }
    // MatchWordAt at each cell, rows outer and columns inner; the last matching cell sets the
    // outputs, with the direction MatchWordAt wrote there.
    Found ScanFind(const QString& Word) {
        return FoundBy(
            [this](const QString& word, int& x, int& y, TWordDirectionType& direction) {
                int count = 0;
                for (int row = 0; row < Game.RowCount(); ++row)
                    for (int column = 0; column < Game.ColCount(); ++column) {
                        TWordDirectionType at = wdTopLeft;
                        if (Game.MatchWordAt(column, row, word, at)) {
                            ++count;
                            x = column;
                            y = row;
                            direction = at;
                        }
                    }
                return count;
            },
            Word);
    }
    Found IndexedFind(const QString& Word) {
        return FoundBy(
            [this](const QString& word, int& x, int& y, TWordDirectionType& direction) {
                return Game.FindWordInGrid(word, x, y, direction);
            },
            Word);
    }

    // Every run that spells Word, columns outer, then rows and directions;
    // with Wildcard a "#" of the word stands for any cell.
    Occurrences ScanCount(const QString& Word, bool Wildcard = false) const {
        Occurrences found;
        for (int column = 0; column < Game.ColCount(); ++column)
            for (int row = 0; row < Game.RowCount(); ++row)
                for (int d = 0; d < WordDirectionCount; ++d) {
                    const TDirectionOffset step = GetDirectionOffset(TWordDirectionType(d));
                    // The empty word spells nothing, so it has no runs.
                    bool spells = !Word.isEmpty();
                    for (int k = 0; spells && k < Word.size(); ++k) {
                        const int x = column + k * step.ColumnStep;
                        const int y = row + k * step.RowStep;
                        // A run leaving the grid fails on IsValidCell at its first outside cell; a
                        // two-letter cell never equals the one character it is compared with.
                        spells = Game.BoardGame()->IsValidCell(x, y) &&
                                 ((Wildcard && Word[k] == '#') ||
                                  Game.GetCellText(x, y) == QString(Word[k]));
                    }
                    if (!spells)
                        continue;
                    // The end lies length minus one steps from the start: a four-letter run from
                    // (3,2) with steps -1 and +1 ends at (0,5).
                    const int last = int(Word.size()) - 1;
                    found.Starts << TPoint{column, row};
                    found.Ends << TPoint{column + last * step.ColumnStep,
                                         row + last * step.RowStep};
                }
        return found;
    }
    // Copies the point lists into the same shape as ScanCount's result, so both compare in one
    // check.
    Occurrences IndexedCount(const QString& Word) const {
        TPointList starts, ends;
        const int count = Game.CountWordOccurrences(Word, starts, ends);
        Occurrences found;
        for (int i = 0; i < count; ++i) {
            found.Starts << starts.GetPoint(i);
            found.Ends << ends.GetPoint(i);
        }
        return found;
    }

    // Every word of up to four letters from A, B and C (palindromes among
    // them), longer ones that overlap themselves, and patterns.
    static QStringList Words() {
        QStringList words = {"",     "Z",      "#",      "##",     "#B",    "A#",
                             "A#A",  "#A#",    "B##C",   "AB#",    "ABZ",   "AAAAAA",
                             "ABAB", "ABABAB", "ABBABA", "A##A#A", "#####", "AB##BA"};
        // Builds every word over A, B and C level by level, 3 + 9 + 27 + 81 = 120 words, added to
        // the 18 fixed ones for 138 in all.
        QStringList level = {""};
        for (int length = 1; length <= 4; ++length) {
            QStringList longer;
            for (const QString& word : level)
                for (const QString letter : {"A", "B", "C"})
                    longer << word + letter;
            words << longer;
            level = longer;
        }
        return words;
    }

    // One search for all the words at once finds for each what a scan for
    // it alone finds.
    void ExpectAllWordsAtOnceAsAScan(bool Wildcard) {
        const QStringList words = Words();
        std::vector<std::vector<TGridRun>> runs =
            TGridWordFinder(words, Wildcard).Find(*Game.BoardGame());
        // Find returns one list of runs for each word, in the order of the words.
        ASSERT_EQ(runs.size(), size_t(words.size()));
        for (int i = 0; i < words.size(); ++i) {
            // The finder's own run order is not checked: each list is sorted with ColumnOrder
            // before its starts are compared with the columns-outer scan.
            std::sort(runs[size_t(i)].begin(), runs[size_t(i)].end(), ColumnOrder);
            QList<TPoint> starts;
            for (const TGridRun& run : runs[size_t(i)])
                starts << TPoint{run.X, run.Y};
            EXPECT_EQ(starts, ScanCount(words[i], Wildcard).Starts)
                << words[i].toStdString() << (Wildcard ? " with wildcards" : "");
        }
    }

    // For every word FindWordInGrid is compared with the cell scan (count, outputs, shown grid)
    // and CountWordOccurrences with the literal run scan; the many-word finder follows, with and
    // without wildcards. Multiple is the least number of words that must lie more than once, so a
    // grid too sparse to test the ordering fails.
    void ExpectSameAsAScan(int Multiple = 40) {
        int multiple = 0;
        for (const QString& word : Words()) {
            const Found scan = ScanFind(word);
            const Found indexed = IndexedFind(word);
            EXPECT_EQ(indexed.Count, scan.Count) << word;
            EXPECT_EQ(indexed.X, scan.X) << word;
            EXPECT_EQ(indexed.Y, scan.Y) << word;
            EXPECT_EQ(indexed.Direction, scan.Direction) << word;
            EXPECT_TRUE(indexed.Cells == scan.Cells) << word << ": the highlights differ";
            const Occurrences runs = ScanCount(word);
            const Occurrences counted = IndexedCount(word);
            EXPECT_EQ(counted.Starts, runs.Starts) << word;
            EXPECT_EQ(counted.Ends, runs.Ends) << word;
            multiple += runs.Starts.size() > 1 ? 1 : 0;
        }
        // After the last search, one hide must leave no highlighted cell.
        Game.HideAllWords(false, false);
        EXPECT_EQ(Game.HighlightedCellCount(), 0);
        ExpectAllWordsAtOnceAsAScan(false);
        ExpectAllWordsAtOnceAsAScan(true);
        // The grid is one where many words lie more than once.
        EXPECT_GE(multiple, Multiple);
    }
};

TEST_F(SearchOrderTest, SearchesTakeTheOccurrencesAWholeGridScanTakes) {
    // Not square, so that columns and rows cannot be mixed up unseen.
    Game.SetGridSize(12, 9);
    LayRandomLetters(7);
    ExpectSameAsAScan();
    // The searches follow every change of the letters and of the size.
    for (int x = 0; x < 12; ++x)
        PutLetter(x, 4, "A", wgcsDummy);
    PutLetter(3, 3, "C", wgcsDummy);
    ExpectSameAsAScan();
    // A new seed on the swapped size checks the searches after a resize that turns columns into
    // rows.
    Game.SetGridSize(9, 12);
    LayRandomLetters(8);
    ExpectSameAsAScan();
}

TEST_F(SearchOrderTest, GridsOfFewLettersAndThinGridsAsAScan) {
    // In the one-cell grid only the word A counts as lying more than once: the literal run scan
    // counts a one-letter run at the same cell once per direction, so Multiple is 1.
    const Grid grids[] = {
        {"two letters", 11, 8, {"A", "B"}, 30},
        {"one letter", 7, 5, {"A"}, 5},
        {"two letters and gaps", 8, 8, {"A", "B", "", "#"}, 20},
        {"one row", 13, 1, {"A", "B", "#"}, 10},
        {"one column", 1, 11, {"A", "B", "AB"}, 9},
        {"one cell", 1, 1, {"A"}, 1},
    };
    // Each grid gets its own seed, so the letters differ from grid to grid yet stay the same on
    // every run.
    unsigned seed = 11;
    for (const Grid& grid : grids) {
        SCOPED_TRACE(grid.Name);
        Game.SetGridSize(grid.Columns, grid.Rows);
        LayRandomLetters(seed++, grid.Letters);
        ExpectSameAsAScan(grid.Multiple);
    }
}

TEST_F(WordFindingTest, PlaceWordFromGridListsTheLastOccurrence) {
    Lay({"DOG.......", //
         "..........", //
         "...GOD...."});
    // DOG lies rightwards from (0,0) and leftwards from (5,2); the occurrence later in rows-outer
    // order is listed, and the call returns the new word's index, 0.
    EXPECT_EQ(Game.PlaceWordFromGrid("DOG"), 0);
    const TWordRec rec = Game.GetWordRec(0);
    EXPECT_EQ(rec.X, 5);
    EXPECT_EQ(rec.Y, 2);
    EXPECT_EQ(rec.Direction, wdLeft);
    EXPECT_EQ(Game.GetCellState(4, 2), uint32_t(wgcsWord));
    // The first match keeps its highlight until the next hide.
    EXPECT_TRUE(Highlighted(0, 0));
    // Placing CAT, which lies nowhere, returns -1 and also removes the highlight left from the DOG
    // search.
    EXPECT_EQ(Game.PlaceWordFromGrid("CAT"), -1);
    EXPECT_FALSE(Highlighted(0, 0));
}

TEST_F(WordFindingTest, HideAllWordsTakesTheFlagOffAndRecoloursOnRequest) {
    Game.PlaceWord(0, 0, wdRight, "CAT", false);
    Game.PlaceWord(2, 0, wdBottom, "TOP", false);
    Events.clear();
    Game.HighlightWord(1);
    EXPECT_EQ(Events, QStringList({"Highlight TOP"}));
    EXPECT_EQ(Game.GetCellState(2, 0), 12u);
    EXPECT_EQ(ShownColours(2, 0), Role(crHighlighted));
    EXPECT_EQ(Game.HighlightedCellCount(), 3);
    // An empty cell matched by the wildcard is state 8 alone.
    TWordDirectionType direction;
    Game.MatchWordAt(5, 5, "#", direction);
    EXPECT_EQ(Game.GetCellState(5, 5), 8u);
    Game.SetCellColours(0, 0, clAqua, clAqua);
    // With both flags false the highlight state is taken off and the highlighted cells get their
    // normal colours back, yet no event is sent and the hand-set colours of (0,0) stay.
    Game.HideAllWords(false, false);
    EXPECT_TRUE(Events.size() == 1);
    EXPECT_EQ(Game.GetCellState(2, 0), 4u);
    EXPECT_EQ(ShownColours(2, 0), Role(crNormalWord));
    EXPECT_EQ(Game.GetCellState(5, 5), 0u);
    EXPECT_EQ(Game.GetCellText(5, 5), "");
    EXPECT_EQ(ShownColours(5, 5), Role(crBlankSpace));
    EXPECT_EQ(Game.GetCellColour(0, 0), clAqua) << "left alone without Recolour";
    // With both flags true a HideAll event is sent and every cell is recoloured, the hand-set one
    // included.
    Game.HideAllWords(true, true);
    EXPECT_EQ(Events.last(), "HideAll");
    EXPECT_EQ(ShownColours(0, 0), Role(crNormalWord));
}

TEST_F(WordFindingTest, ShowAndHighlightAllWords) {
    Game.PlaceWord(0, 0, wdRight, "CAT", false);
    Game.PlaceWord(0, 4, wdBottom, "DOG", false);
    Events.clear();
    // Highlighting all words sends no event and flags the six cells of CAT and DOG; ShowAllWords
    // then clears every highlight.
    Game.HighlightAllWords();
    EXPECT_TRUE(Events.isEmpty());
    EXPECT_EQ(Game.HighlightedCellCount(), 6);
    Game.ShowAllWords();
    EXPECT_EQ(Game.HighlightedCellCount(), 0);
    EXPECT_EQ(Game.GetCellState(0, 6), 4u);
    // Word 1 is DOG, whose middle cell (0,5) takes the given colours and is used by that one word.
    Game.PaintWordColours(1, clYellow, clNavy);
    EXPECT_EQ(Game.GetCellTextColour(0, 5), clYellow);
    EXPECT_EQ(Game.GetCellColour(0, 5), clNavy);
    EXPECT_EQ(Game.GetCellUseCount(0, 5), 1);
}

TEST_F(WordFindingTest, DuplicatesAreColouredAndTheirListedWordHighlighted) {
    Game.PlaceWord(0, 0, wdRight, "CAT", false);
    Game.PlaceWord(0, 2, wdRight, "LEVEL", false);
    Game.PlaceWord(0, 4, wdRight, "DOG", false);
    Lay({"", "", "", "", "", "", "....CAT..."});
    Events.clear();
    // CAT lies again on row 6, and LEVEL, a palindrome, reads from both of its ends, so two listed
    // words have duplicates; DOG has none.
    EXPECT_EQ(Game.ShowDuplicateWords(), 2);
    EXPECT_EQ(Events, QStringList({"HideAll", "Highlight CAT", "Highlight LEVEL"}));
    // The other occurrence shows the duplicate colours, states untouched.
    EXPECT_EQ(ShownColours(5, 6), Role(crDuplicateWord));
    EXPECT_EQ(Game.GetCellState(5, 6), uint32_t(wgcsDummy));
    EXPECT_EQ(ShownColours(1, 0), Role(crHighlighted));
    EXPECT_EQ(ShownColours(3, 2), Role(crHighlighted));
    EXPECT_EQ(Game.GetCellState(0, 4), 4u) << "DOG lies in the grid once";
    // LEVEL's two occurrences cover the same cells in opposite directions, and the one starting at
    // (0,2) is listed first.
    TPointList starts, ends;
    EXPECT_EQ(Game.CountWordOccurrences("LEVEL", starts, ends), 2);
    EXPECT_EQ(starts.GetPoint(0), (TPoint{0, 2}));
    EXPECT_EQ(ends.GetPoint(0), (TPoint{4, 2}));
    EXPECT_EQ(starts.GetPoint(1), (TPoint{4, 2}));
    EXPECT_EQ(ends.GetPoint(1), (TPoint{0, 2}));
    // The empty word gives zero, and the two lists filled by the call before are emptied.
    EXPECT_EQ(Game.CountWordOccurrences("", starts, ends), 0);
    EXPECT_EQ(starts.Count(), 0);
}

TEST_F(WordFindingTest, NoDuplicatesStillRemovesHighlightsAndTellsSo) {
    Game.PlaceWord(0, 0, wdRight, "CAT", false);
    Game.HighlightWord(0);
    Events.clear();
    // Even with no duplicates the HideAll event is sent and the earlier highlight of CAT is
    // removed.
    EXPECT_EQ(Game.ShowDuplicateWords(), 0);
    EXPECT_EQ(Events, QStringList({"HideAll"}));
    EXPECT_EQ(Game.HighlightedCellCount(), 0);
}

TEST_F(WordFindingTest, CollectWordsAtCellInListOrder) {
    Game.PlaceWord(0, 0, wdRight, "CAT", false);
    Game.PlaceWord(2, 2, wdTop, "PIT", false);
    Game.PlaceWord(2, 0, wdBottom, "TIP", false);
    // (2,0) holds CAT's T, PIT's last letter and TIP's first, so all three are collected in list
    // order; (2,1) is shared by PIT and TIP alone.
    EXPECT_EQ(Game.CollectWordsAtCell(2, 0), 3);
    EXPECT_EQ(Game.WordMatches(), QStringList({"CAT", "PIT", "TIP"}));
    EXPECT_EQ(Game.CollectWordsAtCell(2, 1), 2);
    // A cell that no word covers gives 0 and empties the match list.
    EXPECT_EQ(Game.CollectWordsAtCell(7, 7), 0);
    EXPECT_TRUE(Game.WordMatches().isEmpty());
}

class TypedWordTest : public WordFindingTest {
protected:
    // The snapshot is taken after CAT and the filler Q are laid, so erasing a dummy preview can
    // bring those cells back.
    TypedWordTest() {
        Game.PlaceWord(0, 0, wdRight, "CAT", false);
        PutLetter(0, 3, "Q", wgcsFiller);
        Game.SaveBoardSnapshot();
    }
};

TEST_F(TypedWordTest, DrawShowsOverlapsAndEraseRestoresTheListedLetters) {
    // Drawing BOX down from (1,0) overwrites CAT's A with B in the overlap colours, and that cell
    // keeps its state; the cells below show the new-word colours and keep state 0.
    Game.PaintTypedWord(1, 0, wdBottom, "BOX", false, true, true);
    EXPECT_EQ(Game.GetCellText(1, 0), "B");
    EXPECT_EQ(ShownColours(1, 0), Role(crOverlappedLetter));
    EXPECT_EQ(Game.GetCellState(1, 0), 4u);
    EXPECT_EQ(ShownColours(1, 1), Role(crNewWord));
    EXPECT_EQ(Game.GetCellState(1, 1), 0u);
    // Erasing puts the listed letter A back with its normal colours and clears the cells that held
    // no word.
    Game.PaintTypedWord(1, 0, wdBottom, "BOX", false, false, true);
    EXPECT_EQ(RowText(0, 0, 2), "CAT");
    EXPECT_EQ(ShownColours(1, 0), Role(crNormalWord));
    EXPECT_EQ(Game.GetCellText(1, 1), "");
    EXPECT_EQ(ShownColours(1, 1), Role(crBlankSpace));
}

TEST_F(TypedWordTest, DrawWithoutNewWordColoursHighlights) {
    // Without new-word colours the drawn cells are highlighted instead, which sets their state as
    // well.
    Game.PaintTypedWord(0, 1, wdRight, "DOG", false, true, false);
    EXPECT_EQ(Game.GetCellState(0, 1), 8u);
    EXPECT_EQ(ShownColours(2, 1), Role(crHighlighted));
    // Erasing restores colours but not the state.
    Game.PaintTypedWord(0, 1, wdRight, "DOG", false, false, false);
    EXPECT_EQ(Game.GetCellText(0, 1), "");
    EXPECT_EQ(ShownColours(0, 1), Role(crBlankSpace));
    EXPECT_EQ(Game.GetCellState(0, 1), 8u);
}

TEST_F(TypedWordTest, DummyPreviewSparesWordCellsAndErasesToTheSnapshot) {
    // The dummy preview down from (2,0) leaves CAT's T in place and writes Y, Z and Q below it as
    // dummy letters.
    Game.PaintTypedWord(2, 0, wdBottom, "XYZQ", true, true, true);
    EXPECT_EQ(Game.GetCellText(2, 0), "T");
    EXPECT_EQ(Game.GetCellText(2, 1), "Y");
    EXPECT_EQ(Game.GetCellState(2, 1), 2u);
    EXPECT_EQ(ShownColours(2, 3), Role(crDummyWord));
    // Erasing returns the cells below to their snapshot state: empty, state 0 and blank colours.
    Game.PaintTypedWord(2, 0, wdBottom, "XYZQ", true, false, true);
    EXPECT_EQ(Game.GetCellText(2, 1), "");
    EXPECT_EQ(Game.GetCellState(2, 1), 0u);
    EXPECT_EQ(ShownColours(2, 2), Role(crBlankSpace));
    // AB drawn upwards from (0,4) puts B over the filler Q at (0,3); erasing brings Q back with
    // its filler colours.
    Game.PaintTypedWord(0, 4, wdTop, "AB", true, true, true);
    EXPECT_EQ(Game.GetCellText(0, 3), "B");
    Game.PaintTypedWord(0, 4, wdTop, "AB", true, false, true);
    EXPECT_EQ(Game.GetCellText(0, 3), "Q");
    EXPECT_EQ(ShownColours(0, 3), Role(crRandomLetter));
}

TEST_F(TypedWordTest, ErasingOverAClearedCellBringsNoOldLetterBack) {
    // Erasing a dummy letter clears the shown cell alone; the solution board
    // still holds the letter there.
    Game.PlaceWord(0, 6, wdRight, "XYZ", true);
    bool declined = false;
    Game.DeleteAtCell(1, 6, declined);
    ASSERT_EQ(Game.SolutionBoard()->GetCellText(1, 6), "Y");
    // In both colour modes the cleared cell (1,6) must stay blank after erasing, though the
    // solution board still holds Y there.
    for (const bool newWordColours : {true, false}) {
        Game.PaintTypedWord(1, 5, wdBottom, "BOX", false, true, newWordColours);
        Game.PaintTypedWord(1, 5, wdBottom, "BOX", false, false, newWordColours);
        EXPECT_EQ(RowText(6, 0, 2), "X.Z") << newWordColours;
        EXPECT_EQ(ShownColours(1, 6), Role(crBlankSpace));
    }
}

TEST_F(TypedWordTest, DummyPreviewErasesToTheCellsAsTheyWereWhenDrawn) {
    // CAT leaves the grid after the last snapshot was taken.
    Game.DeleteWord(0);
    // Erasing restores the cells as they were when drawn, not the older snapshot that still holds
    // CAT, so row 0 ends empty.
    Game.PaintTypedWord(0, 0, wdRight, "XYZ", true, true, true);
    Game.PaintTypedWord(0, 0, wdRight, "XYZ", true, false, true);
    EXPECT_EQ(RowText(0, 0, 2), "...");
    EXPECT_EQ(Game.GetCellState(1, 0), 0u);
    EXPECT_EQ(ShownColours(1, 0), Role(crBlankSpace));
}

TEST_F(TypedWordTest, PaintingStopsAtTheGridsEdge) {
    const QByteArray before = Game.BoardGame()->GridData();
    // A start cell outside the grid paints nothing at all.
    Game.PaintTypedWord(-1, 5, wdRight, "ABC", false, true, true);
    EXPECT_EQ(Game.BoardGame()->GridData(), before) << "first cell outside: nothing";
    // ABCD from column 8 writes A and B into the last two columns and stops; nothing wraps onto
    // the next row.
    Game.PaintTypedWord(8, 5, wdRight, "ABCD", false, true, true);
    EXPECT_EQ(RowText(5, 7, 9), ".AB");
    EXPECT_EQ(RowText(6, 0, 1), "..");
}

} // namespace
