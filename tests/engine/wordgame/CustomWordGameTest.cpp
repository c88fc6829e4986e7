/*
 * Tests the word game's lower layers and its word placement. It covers direction steps, the word
 * list, off-screen memory boards, the codes of CheckWordPlacement and the messages PlaceWord
 * throws, ChangeWord, new games, titles, grid resizing, state colours and FitWord. Most tests use
 * WordGameFixture's game on a 10-column grid, with a fake message service whose answers are queued
 * before any call that shows a box. They compare the shown, solution and snapshot boards, the word
 * list and the ordered event names. The refused cases also check that a failed placement or change
 * leaves boards, list, events and the last direction as they were.
 */
#include "engine/wordgame/CustomWordGameUn.h"
#include "tests/engine/wordgame/WordGameFixture.h"

#include "engine/wordgame/FitInUn.h"
#include "platform/core/Exception.h"

#include <gtest/gtest.h>

namespace {

// ---------------------------------------------------------------------------
// Directions, records and the word list

TEST(WordDirectionTest, StepsOfEveryDirectionAndOfAnUnknownValue) {
    // Each direction's column and row step; the value 9, outside the listed directions, gives a
    // step of (0,0).
    const struct {
        int direction;
        int dx;
        int dy;
    } cases[] = {{wdTopLeft, -1, -1},   {wdTop, 0, -1},        {wdTopRight, 1, -1},
                 {wdRight, 1, 0},       {wdBottomRight, 1, 1}, {wdBottom, 0, 1},
                 {wdBottomLeft, -1, 1}, {wdLeft, -1, 0},       {9, 0, 0}};
    for (const auto& c : cases) {
        const TDirectionOffset step = GetDirectionOffset(TWordDirectionType(c.direction));
        EXPECT_EQ(step.ColumnStep, c.dx) << c.direction;
        EXPECT_EQ(step.RowStep, c.dy) << c.direction;
    }
    int column = 4, row = 4;
    // StepCell adds the steps in place: from (4,4) with (-1,1) the cell becomes (3,5).
    StepCell(column, row, -1, 1);
    EXPECT_EQ(column, 3);
    EXPECT_EQ(row, 5);
}

TEST(WordListTest, AddUpperCasesAndIndexOfIsExact) {
    TCustomWordList list;
    EXPECT_EQ(list.IndexOf("CAT"), -1);
    // Add returns the new index and stores the word upper-cased.
    EXPECT_EQ(list.Add("cat", 2, 5, wdBottom), 0);
    EXPECT_EQ(list.Add("Dog", 0, 0, wdRight), 1);
    // A duplicate word is accepted and gets its own index.
    EXPECT_EQ(list.Add("cat", 1, 1, wdLeft), 2);
    // IndexOf matches exact text only, so lower-case "cat" and the prefix "CA" are not found.
    // Upper-case "CAT" gives the first of the two, index 0.
    EXPECT_EQ(list.IndexOf("cat"), -1);
    EXPECT_EQ(list.IndexOf("CAT"), 0);
    EXPECT_EQ(list.IndexOf("CA"), -1);
    const TWordRec rec = list.GetWordRec(0);
    EXPECT_EQ(rec.Word, "CAT");
    EXPECT_EQ(rec.X, 2);
    EXPECT_EQ(rec.Y, 5);
    EXPECT_EQ(rec.Direction, wdBottom);
    QStringList words{"stale"};
    // GetWords replaces the list's contents; the "stale" entry is gone.
    list.GetWords(words);
    EXPECT_EQ(words, QStringList({"CAT", "DOG", "CAT"}));
}

TEST(WordListTest, SetWordRecStoresTheWordUnchangedAndDeleteMovesLaterItemsUp) {
    TCustomWordList list;
    list.Add("ONE", 0, 0, wdRight);
    list.Add("TWO", 0, 1, wdRight);
    list.Add("SIX", 0, 2, wdRight);
    // SetWordRec stores "dog" as given, without upper-casing, along with its new place and
    // direction.
    list.SetWordRec(1, {"dog", 3, 4, wdTop});
    EXPECT_EQ(list.GetWordRec(1).Word, "dog");
    EXPECT_EQ(list.GetWordRec(1).Direction, wdTop);
    // Deleting index 0 moves "dog" and "SIX" up one place each.
    list.Delete(0);
    ASSERT_EQ(list.Count(), 2);
    EXPECT_EQ(list.GetWordRec(0).Word, "dog");
    EXPECT_EQ(list.GetWordRec(1).Word, "SIX");
    list.Clear();
    EXPECT_EQ(list.Count(), 0);
}

TEST(WordListTest, IndexOutsideTheListRaisesTheListError) {
    TCustomWordList list;
    list.Add("ONE", 0, 0, wdRight);
    // Any index outside 0..Count()-1 raises EListError from Delete, GetWordRec and SetWordRec, and
    // the list keeps its one item.
    EXPECT_THROW(list.Delete(1), EListError);
    EXPECT_THROW(list.GetWordRec(-1), EListError);
    EXPECT_THROW(list.SetWordRec(1, {}), EListError);
    EXPECT_EQ(list.Count(), 1);
}

// ---------------------------------------------------------------------------
// The off-screen boards

class MemoryBoardTest : public WordGameFixture {};

TEST_F(MemoryBoardTest, AddWordLettersCountsEveryPassAndKeepsTheOtherFields) {
    // A memory board built from the game takes the game's grid size.
    TMemoryWordGame board(&Game);
    EXPECT_EQ(board.ColCount(), 10);
    board.FillBlank(clRed, clBlue);
    // Paints CAT right along row 0, then XYZ down from its T at (2,0).
    board.AddWordLetters(0, 0, wdRight, "CAT", wgcsWord);
    board.AddWordLetters(2, 0, wdBottom, "XYZ", wgcsDummy);
    // The crossing cell (2,0) takes X and the dummy state from the second pass. Its use count
    // rises to 2 even for a dummy pass, and the blank fill's red and blue colours are kept.
    const TGameCellRecord crossing = board.ReadCell(2, 0);
    EXPECT_EQ(crossing.Text, "X");
    EXPECT_EQ(crossing.UseCount, 2);
    EXPECT_EQ(crossing.State, uint32_t(wgcsDummy));
    EXPECT_EQ(crossing.TextColour, clRed);
    EXPECT_EQ(crossing.Colour, clBlue);
    EXPECT_EQ(board.GetCellUseCount(1, 0), 1);
    EXPECT_EQ(board.GetCellText(3, 0), "");
}

TEST_F(MemoryBoardTest, AddWordLettersSkipsCellsOutsideTheBoard) {
    TMemoryWordGame board(&Game);
    board.FillBlank(clRed, clBlue);
    // DOGS from (8,0) going right puts D at 8 and O at 9. G and S fall past the last column and
    // are skipped rather than wrapped into row 1.
    board.AddWordLetters(8, 0, wdRight, "DOGS", wgcsDummy);
    EXPECT_EQ(board.GetCellText(8, 0), "D");
    EXPECT_EQ(board.GetCellText(9, 0), "O");
    EXPECT_EQ(board.GetCellText(0, 1), "");
}

// ---------------------------------------------------------------------------
// Placement codes and their messages

class PlacementTest : public WordGameFixture {
protected:
    // Every placement test starts with CAT listed along row 0 and a dummy Q at (5,5), with the
    // events of that setup cleared.
    PlacementTest() {
        Game.PlaceWord(0, 0, wdRight, "CAT", false);
        PutLetter(5, 5, "Q", wgcsDummy);
        Events.clear();
    }
};

TEST_F(PlacementTest, CodesAndMessagesOfCheckWordPlacement) {
    // Each case gives a placement, the code CheckWordPlacement returns, and the message PlaceWord
    // throws for a non-zero code.
    const struct {
        int x, y;
        TWordDirectionType direction;
        QString word;
        int code;
        QString message;
    } cases[] = {
        {0, 2, wdRight, "AB", 3, "Length of the word is incorrect"},
        {0, 2, wdRight, "ABCDEFGHIJK", 3, "Length of the word is incorrect"},
        {0, 0, wdRight, "CAT", 4, "Word already exists in the game"},
        // Listed words are upper-case: no duplicate, but every letter differs.
        {0, 0, wdRight, "cat", 1, "Word has overlapped incorrectly with at least one other word"},
        {8, 3, wdRight, "DOG", 2, "Part of the word is out of range of the game grid"},
        {1, 2, wdTopLeft, "DOG", 2, "Part of the word is out of range of the game grid"},
        {2, 0, wdBottom, "DOG", 1, "Word has overlapped incorrectly with at least one other word"},
        {2, 0, wdBottom, "TOP", 0, ""},
        {5, 3, wdBottom, "DOG", 0, ""}, // a differing dummy letter is no listed word
        {0, 9, wdRight, "ABCDEFGHIJ", 0, ""},
    };
    // Traced: DOG right from (8,3) needs column 10, and top-left from (1,2) reaches (-1,0), so
    // both give 2. DOG down from (2,0) puts D on CAT's T, which gives 1, while TOP matches that T
    // and gives 0. Ten letters along row 9 fit.
    for (const auto& c : cases) {
        Game.SaveBoardSnapshot();
        // Codes: 0 accepted, 1 overlap, 2 off the grid, 3 length, 4 already listed.
        EXPECT_EQ(Game.CheckWordPlacement(c.x, c.y, c.direction, c.word), c.code) << c.word;
        if (c.code == 0)
            continue;
        // For every non-zero code, PlaceWord throws an Exception whose message matches that code.
        try {
            Game.PlaceWord(c.x, c.y, c.direction, c.word, false);
            ADD_FAILURE() << "no exception for " << c.word.toStdString();
        } catch (const Exception& e) {
            EXPECT_EQ(e.Message(), c.message);
        }
    }
    // A refused word changes nothing.
    EXPECT_EQ(Words(), QStringList({"CAT"}));
    EXPECT_TRUE(Events.isEmpty()) << Events.join(", ").toStdString();
    EXPECT_EQ(Game.LastDirection(), wdRight);
    EXPECT_EQ(RowText(2), "..........");
}

TEST(PlacementSizeTest, ElevenLettersDownATenByTwelveGridHasTheWrongLength) {
    // Builds a game of its own, 10 columns by 12 rows, instead of the fixture's.
    FakeServices fake;
    TTestWordGame game;
    game.resize(400, 480);
    game.SetGridSize(10, 12);
    game.SaveBoardSnapshot();
    // Eleven letters down are refused for length even though the grid has 12 rows.
    EXPECT_EQ(game.CheckWordPlacement(0, 0, wdBottom, "ABCDEFGHIJK"), 3);
}

TEST_F(PlacementTest, CrossingOnAnEqualLetterSharesTheCellOnBothBoards) {
    // TOP starts on CAT's T and is listed at index 1.
    EXPECT_EQ(Game.PlaceWord(2, 0, wdBottom, "TOP", false), 1);
    // The shared cell's use count becomes 2 on both boards and it stays a word cell.
    EXPECT_EQ(Game.GetCellUseCount(2, 0), 2);
    EXPECT_EQ(Game.SolutionBoard()->GetCellUseCount(2, 0), 2);
    EXPECT_EQ(Game.GetCellState(2, 0), uint32_t(wgcsWord));
    EXPECT_EQ(Game.GetCellUseCount(2, 1), 1);
    EXPECT_EQ(Game.SolutionBoard()->GetCellText(2, 2), "P");
}

TEST_F(PlacementTest, DifferingDummyOrFillerLetterGivesCodeZeroThenTheOverlapErrorBox) {
    // Adds a filler Z at (7,7) next to the fixture's dummy Q at (5,5).
    PutLetter(7, 7, "Z", wgcsFiller);
    const struct {
        int x, y;
        int badX, badY;
    } cases[] = {{5, 3, 5, 5}, {7, 6, 7, 7}};
    for (const auto& c : cases) {
        Events.clear();
        Game.SaveBoardSnapshot();
        // The check accepts a differing dummy or filler letter.
        ASSERT_EQ(Game.CheckWordPlacement(c.x, c.y, wdBottom, "DOG"), 0);
        // Queues the answer for the error box PlaceWord then shows.
        Fake.Answer(mrOk);
        // Placing reports the first differing cell in an error box and returns -1. It raises only
        // Modified and paints no letter.
        EXPECT_EQ(Game.PlaceWord(c.x, c.y, wdBottom, "DOG", false), -1);
        ASSERT_FALSE(Fake.Messages.empty());
        EXPECT_EQ(Fake.Messages.back().text,
                  QString("Invalid word overlap at x:%1, y:%2").arg(c.badX).arg(c.badY));
        EXPECT_EQ(Fake.Messages.back().type, mtError);
        EXPECT_EQ(Events, QStringList({"Modified"}));
        EXPECT_EQ(Game.GetCellText(c.x, c.y), "") << "nothing painted";
    }
    EXPECT_EQ(Words(), QStringList({"CAT"}));
    // The dummy and filler letters it ran into are kept.
    EXPECT_EQ(Game.GetCellText(5, 5), "Q");
    EXPECT_EQ(Game.GetCellText(7, 7), "Z");
}

// The boards follow a count set through the grid's own interface, so a word
// placed afterwards lands on the solution board too.
TEST_F(WordGameFixture, CountsSetThroughTheGridSizeEveryBoard) {
    // Sets the counts through the base grid's interface, not through SetGridSize.
    TCustomGameGrid& grid = Game;
    grid.SetColCount(12);
    grid.SetRowCount(11);
    Game.ClearGrid();
    // The shown, solution and snapshot boards all follow the new 12 by 11 size.
    for (const TBoardGame* board :
         {Game.BoardGame(), static_cast<TBoardGame*>(Game.SolutionBoard()),
          static_cast<TBoardGame*>(Game.SnapshotBoard())}) {
        EXPECT_EQ(board->ColCount(), 12);
        EXPECT_EQ(board->RowCount(), 11);
    }
    // HORSE leftwards from (11,10) ends with E at (7,10), inside the enlarged grid.
    Game.PlaceWord(11, 10, wdLeft, "HORSE", false);
    EXPECT_EQ(Game.SolutionBoard()->GetCellText(7, 10), "E");
}

TEST_F(WordGameFixture, PlacingListsTheWordUpperCasedAndReportsItAsGiven) {
    // "cat" going bottom-right from (1,1) covers (1,1), (2,2) and (3,3) and gets index 0.
    EXPECT_EQ(Game.PlaceWord(1, 1, wdBottomRight, "cat", false), 0);
    // The Added event carries the word as typed, between two Modified events.
    EXPECT_EQ(Events, QStringList({"Modified", "Added cat", "Modified"}));
    EXPECT_EQ(Words(), QStringList({"CAT"}));
    EXPECT_EQ(Game.GetCellText(3, 3), "t") << "the cells show the word as given";
    EXPECT_EQ(ShownColours(2, 2), Role(crNormalWord));
    EXPECT_EQ(Game.LastDirection(), wdBottomRight);
    EXPECT_TRUE(Game.Modified());
    // The snapshot follows the shown board after a placement.
    EXPECT_EQ(Game.SnapshotBoard()->GridData(), Game.BoardGame()->GridData());
    // The list holds "CAT", so the same word again throws as already existing.
    EXPECT_THROW(Game.PlaceWord(1, 1, wdBottomRight, "CAT", false), Exception);
}

// The letters of a word are drawn as it is laid, sharing one painter; the
// image then holds what a full repaint draws, crossings included.
TEST_F(WordGameFixture, PlacedWordsAreDrawnAsAFullRepaintDrawsThem) {
    Game.Repaint();
    // Keeps a copy of the blank image for the comparison below.
    const QImage blank = Game.Image().copy();
    Game.PlaceWord(0, 2, wdRight, "GARDEN", false);
    Game.PlaceWord(2, 0, wdBottom, "TORN", false);
    Game.PlaceWord(9, 9, wdTopLeft, "WEED", false);
    const QImage drawn = Game.Image().copy();
    EXPECT_NE(drawn, blank);
    Game.Repaint();
    // A full repaint draws the same pixels as the word-by-word painting, including the crossings
    // of GARDEN, TORN and WEED.
    EXPECT_EQ(drawn, Game.Image());
}

TEST_F(PlacementTest, DummyWordIsPaintedButNotListed) {
    Events.clear();
    // A dummy word returns -1 instead of an index and raises only Modified.
    EXPECT_EQ(Game.PlaceWord(1, 0, wdBottom, "XYZ", true), -1);
    EXPECT_EQ(Events, QStringList({"Modified"}));
    EXPECT_EQ(Words(), QStringList({"CAT"}));
    // The crossed word letter stays a word letter with its count; the
    // listed words are shown again over the dummy word.
    EXPECT_EQ(Game.GetCellText(1, 0), "A");
    EXPECT_EQ(Game.GetCellState(1, 0), uint32_t(wgcsWord));
    EXPECT_EQ(Game.GetCellUseCount(1, 0), 1);
    EXPECT_EQ(Game.GetCellState(1, 1), uint32_t(wgcsDummy));
    EXPECT_EQ(ShownColours(1, 2), Role(crDummyWord));
    // Dummy letters carry no use count, while the solution board still holds them.
    EXPECT_EQ(Game.GetCellUseCount(1, 2), 0);
    EXPECT_EQ(Game.SolutionBoard()->GetCellText(1, 2), "Z");
    EXPECT_EQ(Game.SolutionBoard()->GetCellState(1, 2), uint32_t(wgcsDummy));
}

TEST_F(WordGameFixture, DummyWordRunningOffTheGridIsPaintedOnlyInside) {
    // ABCDE right from column -2 of row 9 skips A and B and paints C, D and E at columns 0 to 2.
    EXPECT_EQ(Game.PlaceWord(-2, 9, wdRight, "ABCDE", true), -1);
    EXPECT_EQ(RowText(9, 0, 3), "CDE.");
    // PQ going top-right from (8,0) puts Q at (9,-1), off the grid, so only P is painted.
    EXPECT_EQ(Game.PlaceWord(8, 0, wdTopRight, "PQ", true), -1);
    EXPECT_EQ(Game.GetCellText(8, 0), "P");
    EXPECT_EQ(Game.SolutionBoard()->GetCellText(8, 0), "P");
    // Column -2 of row 9 would name the record of cell (8, 8): nothing
    // wrapped into another row on either board.
    for (const TBoardGame* board :
         {Game.BoardGame(), static_cast<TBoardGame*>(Game.SolutionBoard())}) {
        // Counts every non-empty cell of the 10 by 10 area on each board.
        int letters = 0;
        for (int x = 0; x < 10; ++x)
            for (int y = 0; y < 10; ++y)
                letters += board->GetCellText(x, y).isEmpty() ? 0 : 1;
        EXPECT_EQ(letters, 4) << "C, D, E and P only";
    }
}

TEST_F(WordGameFixture, WithCheckWordsOffShortAndRepeatedWordsAreListed) {
    Game.SetCheckWords(false);
    // With checking off, a one-letter word is listed at index 0.
    EXPECT_EQ(Game.PlaceWord(4, 4, wdRight, "A", false), 0);
    EXPECT_EQ(Game.PlaceWord(0, 0, wdRight, "CAT", false), 1);
    // CAT at a new place is listed again as index 2.
    EXPECT_EQ(Game.PlaceWord(0, 5, wdRight, "CAT", false), 2);
    // Exactly over the listed word of that text: painted, no second entry.
    EXPECT_EQ(Game.PlaceWord(0, 5, wdRight, "CAT", false), -1);
    EXPECT_EQ(Words(), QStringList({"A", "CAT", "CAT"}));
    // Validation still refuses an overlap with a different letter.
    Fake.Answer(mrOk);
    // DOG down from (0,0) puts D on the C, so an error box still appears.
    EXPECT_EQ(Game.PlaceWord(0, 0, wdBottom, "DOG", false), -1);
    EXPECT_EQ(Fake.Messages.back().text, "Invalid word overlap at x:0, y:0");
}

TEST_F(WordGameFixture, DeletingOneOfTwoCrossingWordsKeepsTheSharedLetter) {
    Game.PlaceWord(0, 0, wdRight, "CAT", false);
    Game.PlaceWord(2, 0, wdBottom, "TOP", false);
    Events.clear();
    // Removes CAT by index; TOP keeps the shared T.
    Game.RemoveWordAt(0);
    // Two Modified events come before the Deleted event, and no highlight event.
    EXPECT_EQ(Events, QStringList({"Modified", "Modified", "Deleted CAT"}));
    EXPECT_EQ(Words(), QStringList({"TOP"}));
    EXPECT_EQ(RowText(0, 0, 2), "..T");
    EXPECT_EQ(Game.GetCellState(0, 0), uint32_t(wgcsBlank));
    EXPECT_EQ(ShownColours(0, 0), Role(crBlankSpace));
    EXPECT_EQ(Game.GetCellState(2, 0), uint32_t(wgcsWord));
    // The shared T's use count drops from 2 to 1 on both boards.
    EXPECT_EQ(Game.GetCellUseCount(2, 0), 1);
    EXPECT_EQ(Game.SolutionBoard()->GetCellUseCount(2, 0), 1);
    EXPECT_EQ(Game.SolutionBoard()->GetCellText(1, 0), "");
    // Index 5 is past the list's end and raises EListError.
    EXPECT_THROW(Game.RemoveWordAt(5), EListError);
}

TEST_F(WordGameFixture, DeleteWordRemovesHighlightsWithoutEvent) {
    Game.PlaceWord(0, 0, wdRight, "CAT", false);
    Game.PlaceWord(0, 3, wdRight, "DOG", false);
    // Highlights DOG, index 1, before CAT is deleted.
    Game.HighlightWord(1);
    Events.clear();
    Game.DeleteWordByText("CAT");
    EXPECT_EQ(Events, QStringList({"Modified", "Modified", "Deleted CAT"}));
    // Deleting CAT also takes DOG's highlight off, back to the plain word state and colours,
    // without a highlight event.
    EXPECT_EQ(Game.GetCellState(0, 3), uint32_t(wgcsWord));
    EXPECT_EQ(ShownColours(0, 3), Role(crNormalWord));
    // After CAT is gone, deleting by the text "cat" leaves DOG.
    Game.DeleteWordByText("cat");
    EXPECT_EQ(Words(), QStringList({"DOG"}));
}

// ---------------------------------------------------------------------------
// Changing a word

class ChangeWordTest : public WordGameFixture {
protected:
    // Every change test starts with CAR along row 0 and ROW down column 2, sharing the R at (2,0).
    ChangeWordTest() {
        Game.PlaceWord(0, 0, wdRight, "CAR", false);
        Game.PlaceWord(2, 0, wdBottom, "ROW", false);
        Events.clear();
    }
};

TEST_F(ChangeWordTest, RetypingInPlaceFreesTheWordsOwnCells) {
    Game.PlaceWord(0, 5, wdRight, "BAT", false);
    Events.clear();
    // BAT at index 2 becomes BAN in place. Its own cells count as free, so the N replaces the T
    // with use count 1 and a Changed event names both texts.
    Game.ChangeWord(2, 0, 5, wdRight, "BAN", false);
    EXPECT_EQ(Events, QStringList({"Modified", "Modified", "Changed BAT>BAN"}));
    EXPECT_EQ(RowText(5, 0, 3), "BAN.");
    EXPECT_EQ(Game.GetCellUseCount(2, 5), 1);
    EXPECT_EQ(Game.SolutionBoard()->GetCellText(2, 5), "N");
    EXPECT_EQ(Game.GetWordRec(2).Word, "BAN");
}

TEST_F(ChangeWordTest, MovingOntoItsOwnCells) {
    Game.PlaceWord(0, 6, wdRight, "BAT", false);
    // Moving BAT one column right over its own cells empties (0,6) and gives (1,6) a use count of
    // 1.
    Game.ChangeWord(2, 1, 6, wdRight, "BAT", false);
    EXPECT_EQ(RowText(6, 0, 4), ".BAT.");
    EXPECT_EQ(Game.GetCellUseCount(1, 6), 1);
    EXPECT_EQ(Game.GetWordRec(2).X, 1);
}

TEST_F(ChangeWordTest, RefusedChangesLeaveEverythingAsItWas) {
    // CAR's R is shared with ROW, so CAT may not take that cell.
    const struct {
        int index;
        int x, y;
        TWordDirectionType direction;
        QString word;
        QString message;
    } cases[] = {
        {0, 0, 0, wdRight, "CAT", "Invalid word overlap at x:2, y:0"},
        {0, 0, 0, wdRight, "ROW", "Word already exists in the game"},
        {0, 0, 0, wdRight, "CA", "Length of the word is incorrect"},
        {0, 8, 0, wdRight, "CAR", "Word \"CAR\" will not fit in grid"},
        {1, 2, 0, static_cast<TWordDirectionType>(9), "ROW", "No direction found"},
    };
    // The board's raw data before the attempts; every refusal must leave it byte for byte.
    const QByteArray before = Game.BoardGame()->GridData();
    for (const auto& c : cases) {
        try {
            Game.ChangeWord(c.index, c.x, c.y, c.direction, c.word, false);
            ADD_FAILURE() << "no exception for " << c.word.toStdString();
        } catch (const Exception& e) {
            EXPECT_EQ(e.Message(), c.message) << c.word.toStdString();
        }
    }
    EXPECT_EQ(Game.BoardGame()->GridData(), before);
    EXPECT_EQ(Words(), QStringList({"CAR", "ROW"}));
    EXPECT_TRUE(Events.isEmpty());
    // The last direction stays that of ROW, the last placement.
    EXPECT_EQ(Game.LastDirection(), wdBottom);
    // Index 7 is outside the two-word list and raises EListError.
    EXPECT_THROW(Game.ChangeWord(7, 0, 0, wdRight, "CAR", false), EListError);
}

TEST_F(ChangeWordTest, KeepingTheSharedLetterKeepsItsCount) {
    // RUN keeps the R it shares with CAR, so that cell's count stays 2.
    Game.ChangeWord(1, 2, 0, wdBottom, "RUN", false);
    EXPECT_EQ(Words(), QStringList({"CAR", "RUN"}));
    EXPECT_EQ(Game.GetCellUseCount(2, 0), 2);
    EXPECT_EQ(Game.GetCellText(2, 2), "N");
}

TEST_F(ChangeWordTest, ADummyChangeIsNotRefusedForItsLengthOrText) {
    // A dummy change replaces ROW at index 1 with a second CAR without the duplicate refusal.
    Game.ChangeWord(1, 5, 5, wdRight, "CAR", true);
    EXPECT_EQ(Words(), QStringList({"CAR", "CAR"}));
    // Then CAR becomes AB at row 7 despite its length. Row 0 empties because both words that used
    // the R have moved.
    Game.ChangeWord(0, 0, 7, wdRight, "AB", true);
    EXPECT_EQ(Words(), QStringList({"AB", "CAR"}));
    EXPECT_EQ(RowText(7, 0, 2), "AB.");
    EXPECT_EQ(RowText(0, 0, 2), "...");
}

TEST_F(ChangeWordTest, WithCheckWordsOffOnlyThePositionIsChecked) {
    Game.SetCheckWords(false);
    // With checking off, CAR becomes a second ROW at row 4. The R at (2,0) stays shown for the
    // original ROW.
    Game.ChangeWord(0, 0, 4, wdRight, "ROW", false);
    EXPECT_EQ(Words(), QStringList({"ROW", "ROW"}));
    EXPECT_EQ(RowText(4, 0, 3), "ROW.");
    EXPECT_EQ(RowText(0, 0, 3), "..R.");
    EXPECT_EQ(Game.LastDirection(), wdRight);
}

// ---------------------------------------------------------------------------
// Game state and colours

TEST_F(WordGameFixture, NewGameClearsTheWordsButNotTheCells) {
    Game.PlaceWord(0, 0, wdRight, "CAT", false);
    Events.clear();
    // Sets the fake clock so the game's created text can be checked.
    Fake.Clock = EncodeDate(2024, 3, 5) + EncodeTime(14, 7, 9, 0);
    // A new game clears the word list and the modified flag but keeps the letters on the grid. It
    // raises one Modified event.
    Game.NewGame("Pets", "About pets");
    EXPECT_EQ(Events, QStringList({"Modified"}));
    EXPECT_FALSE(Game.Modified());
    EXPECT_EQ(Game.WordCount(), 0);
    EXPECT_EQ(Game.GetCellText(0, 0), "C");
    EXPECT_EQ(Game.GameTitle(), "Pets");
    EXPECT_EQ(Game.GamePreferences()->GetGameDescription(), "About pets");
    // The created text is the clock's day, month and year digits, a space, then hour, minute and
    // second digits.
    EXPECT_EQ(Game.GamePreferences()->GetGameCreated(), "05032024 140709");
}

TEST_F(WordGameFixture, TitlesAndPropertyTexts) {
    EXPECT_EQ(Game.DefaultGameTitle(), "Custom Word Game");
    EXPECT_EQ(Game.GameTitle(), "Custom Word Game");
    // With no title of its own, the game shows the default title.
    Game.SetDefaultGameTitle("Glyphtrove Game");
    EXPECT_EQ(Game.GameTitle(), "Glyphtrove Game");
    Game.GamePreferences()->SetGameTitle("");
    // An empty title is shown as "<untitled ", the created text, then ">".
    EXPECT_EQ(Game.GameTitle(), "<untitled " + Game.GamePreferences()->GetGameCreated() + ">");
    // PropertyText gives "<not specified>" for an empty text and the text itself otherwise.
    EXPECT_EQ(TCustomWordGame::PropertyText(""), "<not specified>");
    EXPECT_EQ(TCustomWordGame::PropertyText("x"), "x");
}

TEST_F(WordGameFixture, SetGridSizeEmptiesEverythingQuietly) {
    Game.PlaceWord(0, 0, wdRight, "CAT", false);
    Game.PlaceWord(0, 1, wdRight, "DOGGY", true);
    Events.clear();
    Game.NewGame("x", "");
    Events.clear();
    // Resizing after a new game raises no event and leaves the game unmodified.
    Game.SetGridSize(12, 15);
    EXPECT_TRUE(Events.isEmpty());
    EXPECT_FALSE(Game.Modified());
    EXPECT_EQ(Game.ColCount(), 12);
    EXPECT_EQ(Game.SolutionBoard()->RowCount(), 15);
    EXPECT_EQ(Game.SnapshotBoard()->ColCount(), 12);
    // A count the grid refuses leaves the boards at the grid's size too.
    Game.SetColCount(0);
    EXPECT_EQ(Game.SolutionBoard()->ColCount(), 12);
    // Every cell of the new 12 by 15 grid is blank, on the shown board and on the solution board.
    for (int x = 0; x < 12; ++x)
        for (int y = 0; y < 15; ++y) {
            EXPECT_EQ(Game.GetCell(x, y).Text, "");
            EXPECT_EQ(Game.GetCellState(x, y), 0u);
            EXPECT_EQ(ShownColours(x, y), Role(crBlankSpace));
            EXPECT_EQ(Game.SolutionBoard()->GetCellText(x, y), "");
        }
}

TEST_F(WordGameFixture, StateColoursFollowTheFirstMatchingFlag) {
    // The role comes from the first set flag checked in the order 1, 2, 4, 8. For example 3 gives
    // the random-letter role and 10 the dummy role.
    const struct {
        uint32_t state;
        TWordGameColourRole role;
    } cases[] = {{0, crBlankSpace}, {1, crRandomLetter}, {2, crDummyWord},
                 {4, crNormalWord}, {8, crHighlighted},  {9, crRandomLetter},
                 {10, crDummyWord}, {12, crNormalWord},  {3, crRandomLetter}};
    for (const auto& c : cases)
        EXPECT_EQ(Game.GetStateColours(c.state), Role(c.role)) << c.state;
}

TEST_F(WordGameFixture, RecolourAllCellsGoesByTheExactStateAndKeepsIt) {
    Game.PlaceWord(0, 0, wdRight, "CAT", false);
    Game.HighlightWord(0);
    PutLetter(5, 5, "Q", wgcsFiller);
    // Gives the filler cell colours of its own, which recolouring must replace.
    Game.SetCellColours(5, 5, clAqua, clAqua);
    // Recolouring keeps the cell's state, so the highlighted CAT keeps state 12 and gets its
    // colours back from that state.
    Game.RecolourAllCells();
    EXPECT_EQ(Game.GetCellState(0, 0), 12u);
    EXPECT_EQ(ShownColours(0, 0), Role(crNormalWord));
    EXPECT_EQ(ShownColours(5, 5), Role(crRandomLetter));
    // Changing a colour of the properties recolours the grid.
    Game.GamePreferences()->ColourPreferences()->SetNormalWordBackground(clYellow);
    Game.GamePreferences()->SetGameAuthor("me");
    EXPECT_EQ(Game.GetCellColour(1, 0), clYellow);
}

TEST_F(WordGameFixture, FitWordFindsTheBestSharingPlaceWithoutPlacing) {
    Game.PlaceWord(0, 0, wdRight, "CAT", false);
    int x = -1, y = -1;
    TWordDirectionType direction = wdTop;
    // TEA fits by sharing CAT's T: its start is (2,0) going right. Only x, y and the direction are
    // set; nothing is listed or painted.
    EXPECT_TRUE(Game.FitWord(AllWordDirections, "TEA", x, y, direction));
    EXPECT_EQ(x, 2);
    EXPECT_EQ(y, 0);
    EXPECT_EQ(direction, wdRight);
    EXPECT_EQ(Words(), QStringList({"CAT"}));
    EXPECT_EQ(Game.GetCellText(3, 0), "");
    // An empty direction set throws EFitin and leaves x as it was.
    EXPECT_THROW(Game.FitWord(0, "TEA", x, y, direction), EFitin);
    EXPECT_EQ(x, 2);
}

} // namespace
