/*
 * Tests TBoardGame, a grid of cell records whose raw store GridData() returns as bytes. Cells are
 * written whole by WriteCell or field by field by setters, and read back by ReadCell. Reading
 * outside the store gives a default record without growing it, while writing past the store grows
 * it with blank records. Assign copies a whole grid from another board and raises EGameGrid for
 * any other class or for null. HighlightedCells lists highlighted cells column by column and
 * follows every write, fill, copy and change of the counts.
 */
#include "engine/grid/GameGridUn.h"

#include <functional>
#include <gtest/gtest.h>
#include <vector>

namespace {

// Compares the records field by field, so a failure names the field that differs; texts go through
// std::string so gtest can print them.
void ExpectSameCell(const TGameCellRecord& expected, const TGameCellRecord& actual) {
    EXPECT_EQ(expected.Colour, actual.Colour);
    EXPECT_EQ(expected.TextColour, actual.TextColour);
    EXPECT_EQ(expected.Text.toStdString(), actual.Text.toStdString());
    EXPECT_EQ(expected.ImageIndex, actual.ImageIndex);
    EXPECT_EQ(expected.Shaded, actual.Shaded);
    EXPECT_EQ(expected.Visible, actual.Visible);
    EXPECT_EQ(expected.State, actual.State);
    EXPECT_EQ(expected.UseCount, actual.UseCount);
}

// A record that differs from its neighbours in every field.
TGameCellRecord DistinctCell(int col, int row) {
    // For (2,3) this gives Colour 515, TextColour 196610, Text "C3", ImageIndex -1, Shaded false
    // (2+3 is odd), Visible true, State 2 and UseCount 7.
    TGameCellRecord cell;
    cell.Colour = TColor(col * 256 + row);
    cell.TextColour = TColor(row * 65536 + col);
    cell.Text = QString(QChar('A' + col % 26)) + QString::number(row);
    cell.ImageIndex = col - row;
    cell.Shaded = (col + row) % 2 == 0;
    cell.Visible = col % 3 != 0;
    cell.State = uint32_t(col % 16);
    cell.UseCount = row * 3 - col;
    return cell;
}

// Walks rows outer and columns inner over the board's current counts.
void FillDistinct(TBoardGame& board) {
    for (int row = 0; row < board.RowCount(); ++row)
        for (int col = 0; col < board.ColCount(); ++col)
            board.WriteCell(col, row, DistinctCell(col, row));
}

// Exposes the protected mirror of Assign.
class OpenBoard : public TBoardGame {
public:
    using TBoardGame::AssignTo;
    using TBoardGame::TBoardGame;
};

} // namespace

// Outside the anonymous namespace so that its class name reads plainly.
class BoardTestStranger : public TPersistent {};

// Fill, SetCellText and WriteCell all cut text to five characters, and an empty text stays empty.
TEST(BoardGame, CellTextIsCutToFiveCharacters) {
    TBoardGame board(3, 3);
    board.Fill("ABCDEFG", clRed, clBlue, -1, 0, false, true);
    EXPECT_EQ("ABCDE", board.GetCellText(2, 2).toStdString());
    board.SetCellText(1, 1, "ABCDEFG");
    EXPECT_EQ("ABCDE", board.GetCellText(1, 1).toStdString());
    board.SetCellText(1, 1, "");
    EXPECT_TRUE(board.GetCellText(1, 1).isEmpty());
    TGameCellRecord cell;
    cell.Text = "VWXYZ!";
    board.WriteCell(0, 0, cell);
    EXPECT_EQ("VWXYZ", board.ReadCell(0, 0).Text.toStdString());
}

TEST(BoardGame, FillWritesEveryCellAfterTheCountsGrow) {
    TBoardGame board(7, 4);
    // The extra columns make the test show that Fill reaches all 10 by 4 cells, not just the 7
    // columns the board was made with.
    board.SetColCount(10);
    board.Fill("0", clRed, clBlue, -1, 0, false, true);
    TGameCellRecord expected;
    expected.Text = "0";
    expected.Colour = clRed;
    expected.TextColour = clBlue;
    expected.Visible = true;
    for (int row = 0; row < 4; ++row)
        for (int col = 0; col < 10; ++col)
            ExpectSameCell(expected, board.ReadCell(col, row));
}

TEST(BoardGame, FieldSettersChangeOnlyTheirField) {
    TBoardGame board(4, 4);
    FillDistinct(board);
    TGameCellRecord expected = DistinctCell(2, 3);
    // Each setter must change only its own field of (2,3). Cell (3,2) has the coordinates swapped
    // and must stay as written, which catches a setter that mixes up col and row.
    board.SetCellColour(2, 3, clLime);
    board.SetCellTextColour(2, 3, clNavy);
    board.SetCellImageIndex(2, 3, 7);
    board.SetCellShaded(2, 3, !expected.Shaded);
    board.SetCellVisible(2, 3, !expected.Visible);
    board.SetCellState(2, 3, 12);
    board.SetCellUseCount(2, 3, 99);
    expected.Colour = clLime;
    expected.TextColour = clNavy;
    expected.ImageIndex = 7;
    expected.Shaded = !expected.Shaded;
    expected.Visible = !expected.Visible;
    expected.State = 12;
    expected.UseCount = 99;
    ExpectSameCell(expected, board.ReadCell(2, 3));
    ExpectSameCell(DistinctCell(3, 2), board.ReadCell(3, 2));
}

TEST(BoardGame, StateMasks) {
    TBoardGame board(2, 1);
    board.Fill("", clWhite, clBlack, -1, 0, false, true);
    // CellHasState and CellHasState2 must agree in every case. A mask matches only when every bit
    // in it is set in the state. So 12 matches, but 4 combined with wgcsFiller does not, even
    // though 4 is set.
    board.SetCellState(1, 0, wgcsWord | wgcsHighlighted);
    struct Case {
        int col;
        uint32_t mask;
        bool has;
    } cases[] = {
        {0, wgcsBlank, true},  {1, wgcsBlank, true},
        {1, wgcsWord, true},   {1, 8, true},
        {1, 12, true},         {1, wgcsFiller, false},
        {1, wgcsDummy, false}, {1, 4 | wgcsFiller, false},
        {0, wgcsWord, false},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(c.has, board.CellHasState(c.col, 0, c.mask)) << c.col << " " << c.mask;
        EXPECT_EQ(c.has, board.CellHasState2(c.col, 0, c.mask)) << c.col << " " << c.mask;
    }
}

TEST(BoardGame, IsValidCellBounds) {
    // The board is 3 columns by 2 rows, so valid cells are 0 <= col < 3 and 0 <= row < 2.
    TBoardGame board(3, 2);
    EXPECT_TRUE(board.IsValidCell(0, 0));
    EXPECT_TRUE(board.IsValidCell(2, 1));
    EXPECT_FALSE(board.IsValidCell(3, 0));
    EXPECT_FALSE(board.IsValidCell(0, 2));
    EXPECT_FALSE(board.IsValidCell(-1, 0));
    EXPECT_FALSE(board.IsValidCell(0, -1));
}

TEST(BoardGame, ReadingOutsideTheStoredRecordsGivesABlankRecord) {
    TBoardGame board(3, 3);
    board.Fill("X", clRed, clBlue, 2, 4, true, true);
    const int storedSize = board.GridData().size();
    // The counts now reach (9,2), but the store still holds only 3 by 3 records, so ReadCell gives
    // a default record there, as it does for negative coordinates.
    board.SetColCount(10); // records not yet filled for the new size
    const TGameCellRecord blank;
    ExpectSameCell(blank, board.ReadCell(9, 2));
    ExpectSameCell(blank, board.ReadCell(-1, 0));
    ExpectSameCell(blank, board.ReadCell(0, -5));
    EXPECT_EQ(storedSize, board.GridData().size()) << "reading must not grow the store";
}

TEST(BoardGame, WritingBeyondTheStoreGrowsItWithBlankRecords) {
    TBoardGame board(2, 2);
    board.Fill("A", clRed, clBlue, -1, 0, false, true);
    // Rows 2 and 3 join the counts without records. Writing (1,3) grows the store, puts blank
    // records in the gap such as (0,2), and keeps the filled 2 by 2 cells.
    board.SetRowCount(4);
    board.WriteCell(1, 3, DistinctCell(1, 3));
    ExpectSameCell(DistinctCell(1, 3), board.ReadCell(1, 3));
    ExpectSameCell(TGameCellRecord(), board.ReadCell(0, 2));
    EXPECT_EQ("A", board.GetCellText(1, 1).toStdString());
}

TEST(BoardGame, AssignCopiesEveryFieldOfEveryCell) {
    TBoardGame source(15, 15);
    FillDistinct(source);
    TBoardGame copy(15, 15);
    copy.Fill("", clWhite, clBlack, -1, 0, false, true);
    // The copy already holds other content, so Assign must overwrite all of it; this is checked
    // both on the raw bytes and on each record.
    copy.Assign(&source);
    EXPECT_EQ(source.GridData(), copy.GridData());
    for (int row = 0; row < 15; ++row)
        for (int col = 0; col < 15; ++col)
            ExpectSameCell(DistinctCell(col, row), copy.ReadCell(col, row));

    // The second half goes through the protected AssignTo. The sender copies source after its text
    // change at (4,4) and then pushes its grid into mirror.
    OpenBoard mirror(15, 15);
    mirror.Fill("", clWhite, clBlack, -1, 0, false, true);
    source.SetCellText(4, 4, "Q");
    OpenBoard sender(15, 15);
    sender.Assign(&source);
    sender.AssignTo(&mirror);
    EXPECT_EQ(source.GridData(), mirror.GridData());
}

TEST(BoardGame, HighlightedCellsFollowEveryWriteFillAndCopy) {
    TBoardGame board(4, 3);
    // Takes HighlightedCells as (col,row) pairs so whole lists can be compared.
    const auto cells = [&board] {
        std::vector<std::pair<int, int>> list;
        for (const QPoint& cell : board.HighlightedCells())
            list.emplace_back(cell.x(), cell.y());
        return list;
    };
    using Cells = std::vector<std::pair<int, int>>;
    // States 12, 8 and 10 make a cell highlighted, but 4 does not, so (1,1) is left out of the
    // list below.
    board.SetCellState(3, 0, 12);
    board.SetCellState(0, 2, 8);
    board.SetCellState(1, 1, 4);
    board.SetCellState(0, 1, 10);
    // Columns outer, rows inner.
    EXPECT_EQ(cells(), (Cells{{0, 1}, {0, 2}, {3, 0}}));
    // Clearing (0,2) drops it from the list, and setting (3,0) to the state it already has must
    // not list it twice.
    board.SetCellState(0, 2, 0);
    board.SetCellState(3, 0, 12);
    // On, off and on again, many times: listed once.
    for (int i = 0; i < 200; ++i) {
        board.SetCellState(2, 2, 8);
        board.SetCellState(2, 2, 0);
    }
    // The toggling ends on state 9, which leaves (2,2) listed once.
    board.SetCellState(2, 2, 9);
    EXPECT_EQ(cells(), (Cells{{0, 1}, {2, 2}, {3, 0}}));
    TBoardGame copy(4, 3);
    // The copy gets its own list. Clearing (0,1) in the copy leaves the original with three
    // entries, and filling the original later leaves the copy with two.
    copy.Assign(&board);
    copy.SetCellState(0, 1, 2);
    EXPECT_EQ(cells(), (Cells{{0, 1}, {2, 2}, {3, 0}}));
    board.Fill("", clWhite, clBlack, -1, 0, false, true);
    EXPECT_TRUE(cells().empty());
    EXPECT_EQ(copy.HighlightedCells().size(), 2u);
    // Filling with state 8 as the fifth argument highlights all 4 by 3 = 12 cells.
    board.Fill("", clWhite, clBlack, -1, 8, false, true);
    EXPECT_EQ(cells().size(), 12u);
    // A cell the counts no longer reach is no cell of the grid.
    board.SetRowCount(2);
    // With 4 columns and 2 rows, 8 cells are left.
    EXPECT_EQ(cells().size(), 8u);
}

// A refused Assign or AssignTo, in either direction, raises EGameGrid naming the other class, or
// "nil" for null. The board's bytes are left unchanged.
TEST(BoardGame, AssignRefusesOtherObjectsAndNothing) {
    TBoardGame board(3, 3);
    board.Fill("K", clRed, clBlue, -1, 0, false, true);
    const QByteArray before = board.GridData();
    BoardTestStranger other;
    OpenBoard open(3, 3);
    struct Case {
        std::function<void()> call;
        const char* message;
    } cases[] = {
        {[&] { board.Assign(&other); }, "Cannot assign data from a BoardTestStranger class"},
        {[&] { board.Assign(nullptr); }, "Cannot assign data from a nil class"},
        {[&] { other.Assign(&board); }, "Cannot assign data to a BoardTestStranger class"},
        {[&] { open.AssignTo(nullptr); }, "Cannot assign data to a nil class"},
    };
    for (const Case& c : cases) {
        try {
            c.call();
            // Reached only when the call threw nothing.
            ADD_FAILURE() << "no error for: " << c.message;
        } catch (const EGameGrid& error) {
            EXPECT_EQ(c.message, error.Message().toStdString());
        }
    }
    EXPECT_EQ(before, board.GridData());
}
