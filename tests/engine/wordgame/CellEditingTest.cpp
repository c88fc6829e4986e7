/*
 * Tests the cell-editing operations of the custom word game: reading a listed word from
 * highlighted runs of letters, deleting and clearing cells, and turning cells or whole words into
 * dummy letters. Each test lays letters and highlights with the fixture's PutLetter and Select
 * helpers. Where a confirmation may appear, it queues yes or no answers on the fake services
 * first, in the order the questions will come. It then checks the shown board, the solution board,
 * the word list, the ordered event names and the questions asked. Cells outside the 10-column grid
 * are also checked, and must leave both boards and the events untouched.
 */
#include "engine/wordgame/CustomWordGameUn.h"
#include "tests/engine/wordgame/WordGameFixture.h"

#include "platform/core/Exception.h"

#include <gtest/gtest.h>

namespace {

// Fixture that adds readers for the confirmation questions and for the solution board, which keeps
// its own letters apart from the shown board.
class CellEditingTest : public WordGameFixture {
protected:
    // Collects the text of every message the fake services showed, in order. It fails the test if
    // any message is not a confirmation, so an unexpected error box during an edit is caught.
    QStringList Questions() const {
        QStringList texts;
        for (const auto& m : Fake.Messages) {
            EXPECT_EQ(m.type, mtConfirmation);
            texts << m.text;
        }
        return texts;
    }
    // Reads the solution board rather than the shown one; ClearCell below changes only the shown
    // board, so the two can differ.
    uint32_t SolutionState(int x, int y) const { return Game.SolutionBoard()->GetCellState(x, y); }
    QString SolutionText(int x, int y) const { return Game.SolutionBoard()->GetCellText(x, y); }
};

TEST_F(CellEditingTest, AddWordFromCellsNeedsAHighlightedNeighbour) {
    PutLetter(4, 4, "A", wgcsDummy);
    Select({{4, 4}});
    // (4,4) is highlighted but has no highlighted neighbour, so no run of two or more letters can
    // be read from it.
    EXPECT_EQ(Game.AddWordFromCells(4, 4, wgcsHighlighted), -1);
    // A blank, unhighlighted corner cell is refused the same way.
    EXPECT_EQ(Game.AddWordFromCells(0, 0, wgcsHighlighted), -1);
    // A cell off the grid gives -1 too, and none of the three calls lists anything.
    EXPECT_EQ(Game.AddWordFromCells(-1, 12, wgcsHighlighted), -1);
    EXPECT_EQ(Game.WordCount(), 0);
}

TEST_F(CellEditingTest, AddWordFromCellsReadsTheRunInTheFirstDirection) {
    // Lays H, O, U, S, E as filler letters across columns 2 to 6 of row 3.
    for (int x = 2; x <= 6; ++x)
        PutLetter(x, 3, QString("HOUSE").at(x - 2), wgcsFiller);
    Select({{2, 3}, {3, 3}, {4, 3}, {5, 3}, {6, 3}});
    // The call returns the new word's index, lists HOUSE running right, and turns its cells into
    // word cells; (6,3), the last letter, is checked.
    EXPECT_EQ(Game.AddWordFromCells(2, 3, wgcsHighlighted), 0);
    EXPECT_EQ(Game.GetWordRec(0).Word, "HOUSE");
    EXPECT_EQ(Game.GetWordRec(0).Direction, wdRight);
    EXPECT_EQ(Game.GetCellState(6, 3), uint32_t(wgcsWord));

    // With a highlighted neighbour up and to the left, that direction comes first.
    Game.SetCheckWords(false);
    PutLetter(6, 4, "X", wgcsDummy);
    PutLetter(7, 4, "Y", wgcsDummy);
    PutLetter(5, 3, "S", wgcsDummy);
    Select({{6, 4}, {7, 4}, {5, 3}});
    // (6,4) has highlighted neighbours to its right at (7,4) and up-left at (5,3). The run read is
    // X then S going top-left, and it gets index 1 after HOUSE.
    EXPECT_EQ(Game.AddWordFromCells(6, 4, wgcsHighlighted), 1);
    EXPECT_EQ(Game.GetWordRec(1).Word, "XS");
    EXPECT_EQ(Game.GetWordRec(1).Direction, wdTopLeft);
}

// A known run is listed where it lies only while the cell is one of its
// cells and all of them still show its letters highlighted; otherwise the
// run is read from the cell as AddWordFromCells does.
TEST_F(CellEditingTest, AddWordFromRunListsTheRunOnlyWhileItShowsHighlighted) {
    // Each case gives the run passed in, whether (2,3) is highlighted, and the record expected at
    // index 0.
    const TWordRec house{"HOUSE", 2, 3, wdRight};
    const struct {
        const char* why;
        TWordRec run;
        bool firstCellHighlighted;
        TWordRec expected;
    } cases[] = {
        {"the run itself", house, true, house},
        {"no run", TWordRec(), true, {"USE", 4, 3, wdRight}},
        {"a run elsewhere", {"HOUSE", 2, 5, wdRight}, true, {"USE", 4, 3, wdRight}},
        {"other letters", {"HORSE", 2, 3, wdRight}, true, {"USE", 4, 3, wdRight}},
        {"a cell no longer highlighted", house, false, {"USE", 4, 3, wdRight}},
    };
    for (const auto& c : cases) {
        // Rebuilds the row for each case, so every case lists its word as index 0.
        Game.ClearGrid();
        for (int x = 2; x <= 6; ++x)
            PutLetter(x, 3, QString("HOUSE").at(x - 2), wgcsFiller);
        // (3,3) to (6,3) are always highlighted; (2,3) only when the case says so.
        Select({{3, 3}, {4, 3}, {5, 3}, {6, 3}});
        if (c.firstCellHighlighted)
            Select({{2, 3}});
        // In the fallback cases the run is read from (4,3) forward: U at 4, S at 5 and E at 6 give
        // "USE" at (4,3) going right. The letters before the cell are not included.
        ASSERT_EQ(Game.AddWordFromRun(c.run, 4, 3, wgcsHighlighted), 0) << c.why;
        const TWordRec listed = Game.GetWordRec(0);
        EXPECT_EQ(listed.Word, c.expected.Word) << c.why;
        EXPECT_EQ(QPoint(listed.X, listed.Y), QPoint(c.expected.X, c.expected.Y)) << c.why;
        EXPECT_EQ(listed.Direction, c.expected.Direction) << c.why;
    }
}

// A "#" keeps whatever its cell shows when a word is painted, so a word
// read off a cell showing one is refused: it could not be found again.
TEST_F(CellEditingTest, AddWordFromCellsRefusesARunThroughACellShowingTheAnyCellMark) {
    for (int x = 0; x < 5; ++x)
        PutLetter(x, 2, QString("T#GER").at(x), wgcsDummy);
    int x = 0, y = 0;
    TWordDirectionType direction = wdRight;
    // The text with its "#" is found once in the grid, so the run is there to be found by search.
    EXPECT_EQ(Game.FindWordInGrid("T#GER", x, y, direction), 1);
    Events.clear();
    // Reading the run from its first cell is still refused: -1, nothing listed, no event, and the
    // "#" stays shown at (1,2).
    EXPECT_EQ(Game.AddWordFromCells(0, 2, wgcsHighlighted), -1);
    EXPECT_EQ(Game.WordCount(), 0);
    EXPECT_TRUE(Events.isEmpty());
    EXPECT_EQ(Game.GetCellText(1, 2), "#");
}

// Filler, dummy, highlighted-but-empty and blank cells are each cleared without a question.
TEST_F(CellEditingTest, DeleteAtCellClearsEveryCellThatIsNoWordLetter) {
    PutLetter(1, 1, "F", wgcsFiller);
    PutLetter(2, 2, "D", wgcsDummy);
    PutLetter(3, 3, "", wgcsHighlighted);
    for (auto [x, y] : {std::pair{1, 1}, {2, 2}, {3, 3}, {4, 4}}) {
        Events.clear();
        // Set beforehand so the check shows the call leaves the flag unchanged for a cell with no
        // word letter.
        bool declined = true;
        Game.DeleteAtCell(x, y, declined);
        EXPECT_TRUE(declined) << "left as it was";
        EXPECT_EQ(Game.GetCellText(x, y), "");
        EXPECT_EQ(Game.GetCellState(x, y), 0u);
        EXPECT_EQ(ShownColours(x, y), Role(crBlankSpace));
        // Each clear raises exactly one Modified event.
        EXPECT_EQ(Events, QStringList({"Modified"}));
    }
    EXPECT_TRUE(Fake.Messages.empty());
}

// CAT and TOP share the T at (2,0). Yes deletes CAT, then No keeps TOP and stops the offers.
TEST_F(CellEditingTest, DeleteWordsAtCellOffersEachWordUntilOneIsDeclined) {
    Game.PlaceWord(0, 0, wdRight, "CAT", false);
    Game.PlaceWord(2, 0, wdBottom, "TOP", false);
    Events.clear();
    Fake.Answer(mrYes);
    Fake.Answer(mrNo);
    // The call returns true here even though the second offer was declined.
    EXPECT_TRUE(Game.DeleteWordsAtCell(2, 0));
    EXPECT_EQ(Questions(), QStringList({"Delete \"CAT\"?", "Delete \"TOP\"?"}));
    // Each word is highlighted before it is offered. Deleting CAT raises two Modified events
    // before its Deleted event.
    EXPECT_EQ(Events, QStringList({"Highlight CAT", "Modified", "Modified", "Deleted CAT",
                                   "Highlight TOP"}));
    EXPECT_EQ(Words(), QStringList({"TOP"}));
    EXPECT_EQ(Game.GetCellState(2, 1), 12u) << "the declined word stays highlighted";
    // C and A are cleared, while the shared T stays for TOP.
    EXPECT_EQ(RowText(0, 0, 2), "..T");
}

TEST_F(CellEditingTest, DeleteAtCellOnAWordLetterAsksAndReportsTheAnswer) {
    Game.PlaceWord(0, 0, wdRight, "CAT", false);
    Fake.Answer(mrYes);
    bool declined = true;
    // A yes answer sets the flag to false, removes CAT and empties all three of its cells.
    Game.DeleteAtCell(1, 0, declined);
    EXPECT_FALSE(declined);
    EXPECT_EQ(Game.WordCount(), 0);
    EXPECT_EQ(RowText(0, 0, 2), "...");
}

// Both CAT cells are selected; once the first removes CAT, the second is blank and asks nothing.
TEST_F(CellEditingTest, DeleteHighlightedCellsVisitsTheWholeSelection) {
    Game.PlaceWord(0, 0, wdRight, "CAT", false);
    Game.PlaceWord(0, 5, wdRight, "DOG", false);
    // The filler letter at (9,9) is in the selection too, and is cleared without a question.
    PutLetter(9, 9, "F", wgcsFiller);
    // Two cells of CAT: once CAT is gone the second is a blank cell.
    Select({{1, 0}, {2, 0}, {1, 5}, {9, 9}});
    Fake.Answer(mrYes);
    Fake.Answer(mrYes);
    Game.DeleteHighlightedCells();
    // One question per word, in the order of the selection.
    EXPECT_EQ(Questions(), QStringList({"Delete \"CAT\"?", "Delete \"DOG\"?"}));
    EXPECT_EQ(Game.WordCount(), 0);
    EXPECT_EQ(RowText(5, 0, 2), "...");
    EXPECT_EQ(Game.GetCellText(9, 9), "");
}

TEST_F(CellEditingTest, DeleteHighlightedCellsStopsAtTheFirstNo) {
    Game.PlaceWord(0, 0, wdRight, "CAT", false);
    Game.PlaceWord(0, 5, wdRight, "DOG", false);
    PutLetter(9, 9, "F", wgcsFiller);
    PutLetter(5, 0, "G", wgcsFiller);
    // The filler at (5,0) comes first in the selection, then DOG's first letter, then the filler
    // at (9,9).
    Select({{5, 0}, {0, 5}, {9, 9}});
    Fake.Answer(mrNo);
    Game.DeleteHighlightedCells();
    // Only DOG is asked about; CAT was never selected.
    EXPECT_EQ(Questions(), QStringList({"Delete \"DOG\"?"}));
    EXPECT_EQ(Game.GetCellText(5, 0), "") << "cleared before the No";
    EXPECT_EQ(Words(), QStringList({"CAT", "DOG"}));
    // The No ends the walk, so (9,9), after DOG in the selection, keeps its filler letter.
    EXPECT_EQ(Game.GetCellText(9, 9), "F");
}

TEST_F(CellEditingTest, MakeDummyOnAWordCellKeepsOnlyThatLetter) {
    Game.PlaceWord(0, 0, wdRight, "CAT", false);
    Fake.Answer(mrYes);
    // With yes, CAT is deleted and only the letter of the given cell, A at (1,0), is kept as a
    // dummy on both boards; C and T are blanked.
    Game.MakeDummy(1, 0);
    EXPECT_EQ(Game.WordCount(), 0);
    EXPECT_EQ(RowText(0, 0, 2), ".A.");
    EXPECT_EQ(Game.GetCellState(1, 0), uint32_t(wgcsDummy));
    EXPECT_EQ(ShownColours(1, 0), Role(crDummyWord));
    EXPECT_EQ(Game.GetCellState(0, 0), 0u);
    EXPECT_EQ(SolutionText(1, 0), "A");
    EXPECT_EQ(SolutionState(1, 0), uint32_t(wgcsDummy));
    // A preview drawn over the dummy letter and erased leaves it.
    Game.PaintTypedWord(0, 0, wdRight, "DOG", false, true, true);
    Game.PaintTypedWord(0, 0, wdRight, "DOG", false, false, true);
    EXPECT_EQ(RowText(0, 0, 2), ".A.");
}

TEST_F(CellEditingTest, MakeCellDummyDeclinedChangesNoLetter) {
    Game.PlaceWord(0, 0, wdRight, "CAT", false);
    Fake.Answer(mrNo);
    bool declined = false;
    // Declining sets the flag to true and leaves CAT listed.
    Game.MakeCellDummy(1, 0, declined);
    EXPECT_TRUE(declined);
    EXPECT_EQ(Words(), QStringList({"CAT"}));
    // The offered word was highlighted for the question and stays so after No, as in the
    // DeleteWordsAtCell test.
    EXPECT_EQ(Game.GetCellState(1, 0), 12u);
}

TEST_F(CellEditingTest, MakeDummyOnAHighlightedWordKeepsAllItsLetters) {
    Game.PlaceWord(0, 0, wdRight, "CAT", false);
    Game.PlaceWord(2, 0, wdBottom, "TOP", false);
    Game.HighlightWord(0);
    // CAT goes; its shared T then still carries TOP and is offered too.
    Fake.Answer(mrYes);
    Fake.Answer(mrNo);
    // With a word highlighted, the highlighted word is turned into dummy letters whatever cell is
    // passed; (7,7) holds nothing.
    Game.MakeDummy(7, 7);
    EXPECT_EQ(Questions(), QStringList({"Delete \"CAT\"?", "Delete \"TOP\"?"}));
    EXPECT_EQ(Words(), QStringList({"TOP"}));
    // All three letters of CAT stay shown: C and A become dummies on both boards.
    EXPECT_EQ(RowText(0, 0, 2), "CAT");
    for (int x = 0; x < 2; ++x) {
        EXPECT_EQ(Game.GetCellState(x, 0), uint32_t(wgcsDummy));
        EXPECT_EQ(SolutionState(x, 0), uint32_t(wgcsDummy));
        EXPECT_EQ(ShownColours(x, 0), Role(crDummyWord));
    }
    EXPECT_EQ(SolutionText(0, 0), "C");
    // Because TOP was declined, the T at (2,0) keeps its word flag.
    EXPECT_TRUE(Game.CellHasState(2, 0, wgcsWord));
}

TEST_F(CellEditingTest, MakeDummyOnAHighlightedWordAnsweredYesForAll) {
    Game.PlaceWord(0, 0, wdRight, "CAT", false);
    Game.PlaceWord(2, 0, wdBottom, "TOP", false);
    // Highlights both words, so both are offered and every letter of each is kept.
    Game.HighlightAllWords();
    Fake.Answer(mrYes);
    Fake.Answer(mrYes);
    Game.MakeDummy(0, 0);
    EXPECT_EQ(Game.WordCount(), 0);
    // Both answers are yes, so the whole of CAT and TOP, P at (2,2) included, stays as dummy
    // letters and no word remains.
    EXPECT_EQ(RowText(0, 0, 2), "CAT");
    EXPECT_EQ(Game.GetCellText(2, 2), "P");
    EXPECT_EQ(Game.GetCellState(2, 0), uint32_t(wgcsDummy));
    EXPECT_EQ(Game.GetCellState(2, 2), uint32_t(wgcsDummy));
    EXPECT_EQ(SolutionText(2, 2), "P");
    // Turning the highlighted words into dummies leaves no highlighted cell.
    EXPECT_EQ(Game.HighlightedCellCount(), 0);
}

TEST_F(CellEditingTest, MakeDummyOverASelectionOfFillerAndWordCells) {
    PutLetter(5, 0, "F", wgcsFiller);
    Game.PlaceWord(0, 3, wdRight, "DOG", false);
    Select({{5, 0}, {1, 3}});
    Fake.Answer(mrYes);
    // The selection is used instead of the passed cell (9,9). The filler at (5,0) becomes a dummy
    // with no question, and DOG is asked about once.
    Game.MakeDummy(9, 9);
    EXPECT_EQ(Questions(), QStringList({"Delete \"DOG\"?"}));
    EXPECT_EQ(Game.GetCellState(5, 0), uint32_t(wgcsDummy));
    EXPECT_EQ(SolutionText(5, 0), "F");
    // All of DOG's letters stay shown, and the solution board keeps them as dummies.
    EXPECT_EQ(RowText(3, 0, 2), "DOG");
    EXPECT_EQ(Game.GetCellState(0, 3), uint32_t(wgcsDummy));
    EXPECT_EQ(SolutionText(2, 3), "G");
    EXPECT_EQ(Game.WordCount(), 0);
}

TEST_F(CellEditingTest, MakeDummyOnFillerBlankAndDummyCells) {
    PutLetter(1, 1, "F", wgcsFiller);
    PutLetter(2, 2, "D", wgcsDummy);
    // A filler letter becomes a dummy on both boards with one Modified event and no question.
    Game.MakeDummy(1, 1);
    EXPECT_EQ(Game.GetCellText(1, 1), "F");
    EXPECT_EQ(Game.GetCellState(1, 1), uint32_t(wgcsDummy));
    EXPECT_EQ(ShownColours(1, 1), Role(crDummyWord));
    EXPECT_EQ(SolutionText(1, 1), "F");
    EXPECT_EQ(SolutionState(1, 1), uint32_t(wgcsDummy));
    EXPECT_EQ(Events, QStringList({"Modified"}));
    // A preview drawn down from the cell and then erased leaves the F.
    Game.PaintTypedWord(1, 1, wdBottom, "DOG", false, true, true);
    Game.PaintTypedWord(1, 1, wdBottom, "DOG", false, false, true);
    EXPECT_EQ(Game.GetCellText(1, 1), "F");
    Events.clear();
    // Takes the board's raw grid data, so the next two calls can be shown to change no byte.
    const QByteArray before = Game.BoardGame()->GridData();
    // An existing dummy and a blank cell are left alone, with no event.
    Game.MakeDummy(2, 2);
    Game.MakeDummy(5, 5);
    EXPECT_EQ(Game.BoardGame()->GridData(), before);
    EXPECT_TRUE(Events.isEmpty());
}

TEST_F(CellEditingTest, CellsOutsideTheGridAreLeftAlone) {
    // Column 10 of a 10-column grid would name the record of cell (0, 1).
    PutLetter(0, 1, "F", wgcsFiller);
    const QByteArray before = Game.BoardGame()->GridData();
    const QByteArray solution = Game.SolutionBoard()->GridData();
    // Covers a cell past the last column, one with negative coordinates and one past the last row.
    for (auto [x, y] : {std::pair{10, 0}, {-1, -1}, {0, 10}}) {
        // Each of the four operations is tried on each off-grid cell, and the flag must stay true.
        bool declined = true;
        Game.DeleteAtCell(x, y, declined);
        EXPECT_TRUE(declined);
        Game.ClearCell(x, y);
        Game.MakeDummy(x, y);
        Game.MakeFillerLetterDummy(x, y);
    }
    EXPECT_EQ(Game.BoardGame()->GridData(), before);
    EXPECT_EQ(Game.SolutionBoard()->GridData(), solution);
    EXPECT_TRUE(Events.isEmpty()) << Events;
}

TEST_F(CellEditingTest, ClearCellLeavesTheSolutionBoard) {
    Game.PlaceWord(0, 0, wdRight, "CAT", false);
    // Clearing empties the shown cell and its use count. The solution board keeps the C, and the
    // game becomes modified.
    Game.ClearCell(0, 0);
    EXPECT_EQ(Game.GetCellText(0, 0), "");
    EXPECT_EQ(Game.GetCellUseCount(0, 0), 0);
    EXPECT_EQ(SolutionText(0, 0), "C");
    EXPECT_TRUE(Game.Modified());
}

} // namespace
