/*
 * Keeps a puzzle board's cells as fixed-size little-endian byte records and shows them in a Qt
 * widget. TBoardGame stores the records row by row in implicitly shared blocks of 256, so a copy
 * made by Assign or AssignTo shares every block until one side writes, and UnsharedCells finds
 * changed cells by comparing block pointers. It also keeps a lazily tidied list of highlighted
 * cells, and rebuilds its flat GridData copy only on request after a write. TCustomGameGrid owns
 * one board, lays its cells out from the widget size, paints every cell into an off-screen image
 * when a full paint is pending, and redraws a single cell into that image after each cell setter;
 * paintEvent only copies the exposed part of the image to the screen. Mouse moves become cell
 * coordinates, reported only when the cell under the pointer changes.
 */
#include "engine/grid/GameGridUn.h"

#include "platform/core/Guard.h"
#include "platform/values/Format.h"

#include <QPaintEvent>
#include <QPainter>
#include <QResizeEvent>
#include <QtEndian>
#include <algorithm>
#include <cstring>

namespace {

// Record layout in GridData, little-endian: Colour, TextColour, text length,
// five UTF-16 code units, ImageIndex, Shaded, Visible, State, UseCount.
constexpr int kColourAt = 0;
constexpr int kTextColourAt = 4;
constexpr int kTextLengthAt = 8;
constexpr int kTextAt = 9;
constexpr int kImageIndexAt = kTextAt + 2 * kMaxCellText;
constexpr int kShadedAt = kImageIndexAt + 4;
constexpr int kVisibleAt = kShadedAt + 1;
constexpr int kStateAt = kVisibleAt + 1;
constexpr int kUseCountAt = kStateAt + 4;
// Fields sit at odd offsets, so a record is 23 + 2 * kMaxCellText bytes with no padding, and every
// 32-bit field goes through qToLittleEndian or qFromLittleEndian rather than a cast.
constexpr int kRecordSize = kUseCountAt + 4;
// Records per block; a write copies at most one block of this many records, and GrowToRecords adds
// whole blocks.
constexpr int kChunkRecords = 256;

void Put32(char* record, int offset, uint32_t value) {
    qToLittleEndian(value, record + offset);
}

uint32_t Get32(const char* record, int offset) {
    return qFromLittleEndian<uint32_t>(record + offset);
}

void EncodeCell(const TGameCellRecord& cell, char* record) {
    // Zeroing first makes the unused text units fixed, so equal cells encode to equal bytes.
    std::memset(record, 0, kRecordSize);
    Put32(record, kColourAt, cell.Colour);
    Put32(record, kTextColourAt, cell.TextColour);
    const QString text = cell.Text.left(kMaxCellText);
    // Text is cut to kMaxCellText code units, so the length byte never exceeds it.
    record[kTextLengthAt] = char(text.size());
    for (int i = 0; i < text.size(); ++i)
        qToLittleEndian(text.at(i).unicode(), record + kTextAt + 2 * i);
    // A negative image index such as -1 is stored as its two's-complement bits and comes back
    // through the int cast in DecodeCell.
    Put32(record, kImageIndexAt, uint32_t(cell.ImageIndex));
    record[kShadedAt] = cell.Shaded ? 1 : 0;
    record[kVisibleAt] = cell.Visible ? 1 : 0;
    Put32(record, kStateAt, cell.State);
    Put32(record, kUseCountAt, uint32_t(cell.UseCount));
}

TGameCellRecord DecodeCell(const char* record) {
    TGameCellRecord cell;
    cell.Colour = Get32(record, kColourAt);
    cell.TextColour = Get32(record, kTextColourAt);
    // The length byte is clamped, so a record holding a larger value still reads no further than
    // the text area.
    const int length = std::min<int>(uint8_t(record[kTextLengthAt]), kMaxCellText);
    if (length > 0) {
        QChar text[kMaxCellText];
        for (int i = 0; i < length; ++i)
            text[i] = QChar(qFromLittleEndian<char16_t>(record + kTextAt + 2 * i));
        cell.Text = QString(text, length);
    }
    cell.ImageIndex = int(Get32(record, kImageIndexAt));
    cell.Shaded = record[kShadedAt] != 0;
    cell.Visible = record[kVisibleAt] != 0;
    cell.State = Get32(record, kStateAt);
    cell.UseCount = int(Get32(record, kUseCountAt));
    return cell;
}

// A block of blank records.
QByteArray BlankChunk() {
    char blank[kRecordSize];
    EncodeCell(TGameCellRecord(), blank);
    // Every record in the block is a copy of one encoded default cell, so a blank block reads like
    // ReadCell's fallback for a missing record.
    QByteArray chunk(kChunkRecords * kRecordSize, Qt::Uninitialized);
    for (int i = 0; i < kChunkRecords; ++i)
        std::memcpy(chunk.data() + i * kRecordSize, blank, kRecordSize);
    return chunk;
}

int64_t CellCount(int cols, int rows) {
    // Zero when either count is not positive, and worked out in 64 bits so a large board's product
    // does not overflow int.
    return cols > 0 && rows > 0 ? int64_t(cols) * rows : 0;
}

QString ClassNameOf(const TPersistent* object) {
    return object ? object->ClassName() : QStringLiteral("nil");
}

constexpr TColor kBevelShadow = 0x808080;
constexpr TColor kBevelLight = 0xC0C0C0;

} // namespace

// ---- TBoardGame ----

TBoardGame::TBoardGame(int ColCount, int RowCount) : FColCount(ColCount), FRowCount(RowCount) {
    // Records for every cell exist from the start; a board with a count of zero or less starts
    // with none.
    GrowToRecords(CellCount(ColCount, RowCount));
}

const QByteArray& TBoardGame::GridData() const {
    // The flat copy is rebuilt only after a write or growth marked it stale; otherwise each call
    // returns the same cached array.
    if (FGridDataStale) {
        FGridData.resize(FRecordCount * kRecordSize);
        for (size_t c = 0; c < FChunks.size(); ++c) {
            const int64_t at = int64_t(c) * kChunkRecords * kRecordSize;
            // The last block usually holds more records than the board has, so the copy stops at
            // the array's end: a 7 by 7 board has one 256-record block and takes only its first 49
            // records.
            std::memcpy(FGridData.data() + at, FChunks[c].constData(),
                        size_t(std::min<int64_t>(FChunks[c].size(), FGridData.size() - at)));
        }
        FGridDataStale = false;
    }
    return FGridData;
}

void TBoardGame::GrowToRecords(int64_t count) {
    // Only grows, so a board made smaller keeps its records. New blocks are copies of one shared
    // blank block, so growth allocates no record data until a cell in them is written; 300 records
    // need two blocks.
    if (count <= FRecordCount)
        return;
    // The rest of the last block is still blank.
    static const QByteArray blank = BlankChunk();
    while (int64_t(FChunks.size()) * kChunkRecords < count)
        FChunks.push_back(blank);
    FRecordCount = count;
    FGridDataStale = true;
}

char* TBoardGame::WritableRecord(int64_t index) {
    // Growing here lets a write past the stored records, as after enlarging the board, work
    // without a separate call.
    GrowToRecords(index + 1);
    FGridDataStale = true;
    // A block shared with a copy of the board is copied here, alone.
    return FChunks[size_t(index / kChunkRecords)].data() + index % kChunkRecords * kRecordSize;
}

int64_t TBoardGame::RecordIndex(int col, int row) const {
    // Records are row-major: on a 7-column board cell (2, 1) is record 9.
    const int64_t index = int64_t(col) + int64_t(row) * FColCount;
    return index < 0 ? -1 : index;
}

const char* TBoardGame::StoredRecord(int col, int row) const {
    const int64_t index = RecordIndex(col, row);
    // A cell with no stored record yields null, and its readers fall back to a default cell.
    if (index < 0 || index >= FRecordCount)
        return nullptr;
    return FChunks[size_t(index / kChunkRecords)].constData() + index % kChunkRecords * kRecordSize;
}

TGameCellRecord TBoardGame::ReadCell(int col, int row) const {
    const char* record = StoredRecord(col, row);
    return record ? DecodeCell(record) : TGameCellRecord();
}

TCellLetter TBoardGame::ReadCellLetter(int col, int row) const {
    const char* record = StoredRecord(col, row);
    return record ? LetterOf(record) : TCellLetter();
}

// Lists the half-open cell-index ranges that may differ from Earlier, merging neighbouring blocks:
// if blocks 0 and 1 differ and block 2 is shared, a 700-cell board gives the single range 0..512.
// Any difference in counts gives the whole board as one range.
void TBoardGame::UnsharedCells(const TBoardGame& Earlier,
                               std::vector<std::pair<int64_t, int64_t>>& Ranges) const {
    Ranges.clear();
    const int64_t cells = CellCount(FColCount, FRowCount);
    if (FColCount != Earlier.FColCount || FRowCount != Earlier.FRowCount ||
        FRecordCount != Earlier.FRecordCount) {
        Ranges.emplace_back(0, cells);
        return;
    }
    // A shared block cannot have changed: a write to it copies it first.
    // Cells beyond the stored records read blank on both boards.
    for (size_t c = 0; c < FChunks.size() && int64_t(c) * kChunkRecords < cells; ++c) {
        if (FChunks[c].constData() == Earlier.FChunks[c].constData())
            continue;
        const int64_t first = int64_t(c) * kChunkRecords;
        // The range stops at the cell count, not the block end, so the last block reports only
        // real cells.
        const int64_t end = std::min(first + kChunkRecords, cells);
        if (!Ranges.empty() && Ranges.back().second == first)
            Ranges.back().second = end;
        else
            Ranges.emplace_back(first, end);
    }
}

// Reads only the state, use count, text length and first text unit, without decoding the whole
// record.
TCellLetter TBoardGame::LetterOf(const char* record) {
    TCellLetter letter;
    letter.State = Get32(record, kStateAt);
    letter.UseCount = int(Get32(record, kUseCountAt));
    letter.TextLength = std::min<int>(uint8_t(record[kTextLengthAt]), kMaxCellText);
    if (letter.TextLength > 0)
        letter.First = qFromLittleEndian<char16_t>(record + kTextAt);
    return letter;
}

void TBoardGame::WriteCell(int col, int row, const TGameCellRecord& record) {
    const int64_t index = RecordIndex(col, row);
    // A negative index is ignored; WritableRecord grows the records for any other.
    if (index < 0)
        return;
    char encoded[kRecordSize];
    EncodeCell(record, encoded);
    char* stored = WritableRecord(index);
    // The old state is read before the overwrite so NoteHighlight can tell whether the highlighted
    // flag was just set.
    const uint32_t before = Get32(stored, kStateAt);
    std::memcpy(stored, encoded, kRecordSize);
    NoteHighlight(index, before, record.State);
}

void TBoardGame::NoteHighlight(int64_t index, uint32_t before, uint32_t after) {
    // Only a change from unhighlighted to highlighted adds the index; clearing the flag leaves it
    // listed until TidyHighlighted drops it.
    if (HasFlags(before, wgcsHighlighted) || !HasFlags(after, wgcsHighlighted))
        return;
    // A record whose highlight went stays listed until the list grows this
    // long, so that writing a cell costs no search.
    if (FHighlighted.size() >= FHighlightedTidyAt)
        TidyHighlighted();
    FHighlighted.push_back(index);
}

bool TBoardGame::IsHighlightedRecord(int64_t index) const {
    // The index must be a stored record; every listed index came from a write or Fill, which grew
    // the records to hold it.
    const char* record =
        FChunks[size_t(index / kChunkRecords)].constData() + index % kChunkRecords * kRecordSize;
    return HasFlags(Get32(record, kStateAt), wgcsHighlighted);
}

void TBoardGame::TidyHighlighted() const {
    // Sorting lets std::unique drop the duplicates left when a cell is highlighted, cleared and
    // highlighted again.
    std::sort(FHighlighted.begin(), FHighlighted.end());
    FHighlighted.erase(std::unique(FHighlighted.begin(), FHighlighted.end()), FHighlighted.end());
    FHighlighted.erase(
        std::remove_if(FHighlighted.begin(), FHighlighted.end(),
                       [this](int64_t index) { return !IsHighlightedRecord(index); }),
        FHighlighted.end());
    // The next tidy waits until the list doubles, and for at least 64 entries, so tidying costs
    // amortised constant time per write; 40 survivors set the next tidy at 80.
    FHighlightedTidyAt = std::max<size_t>(64, 2 * FHighlighted.size());
}

std::vector<QPoint> TBoardGame::HighlightedCells() const {
    std::vector<QPoint> cells;
    const int64_t count = CellCount(FColCount, FRowCount);
    TidyHighlighted();
    // Entries beyond the current cell count, left from a larger board, are skipped.
    for (const int64_t index : FHighlighted)
        if (index < count)
            cells.emplace_back(int(index % FColCount), int(index / FColCount));
    // The result is ordered by column and then by row, not in record order.
    std::sort(cells.begin(), cells.end(), [](const QPoint& a, const QPoint& b) {
        return a.x() != b.x() ? a.x() < b.x() : a.y() < b.y();
    });
    return cells;
}

template <typename Change> void TBoardGame::ChangeCell(int col, int row, Change change) {
    // A full read, change and write, so every cell setter passes through WriteCell and its
    // highlight bookkeeping.
    TGameCellRecord cell = ReadCell(col, row);
    change(cell);
    WriteCell(col, row, cell);
}

void TBoardGame::SetCellColour(int col, int row, TColor value) {
    ChangeCell(col, row, [&](TGameCellRecord& cell) { cell.Colour = value; });
}

void TBoardGame::SetCellTextColour(int col, int row, TColor value) {
    ChangeCell(col, row, [&](TGameCellRecord& cell) { cell.TextColour = value; });
}

void TBoardGame::SetCellText(int col, int row, const QString& value) {
    ChangeCell(col, row, [&](TGameCellRecord& cell) { cell.Text = value.left(kMaxCellText); });
}

void TBoardGame::SetCellImageIndex(int col, int row, int value) {
    ChangeCell(col, row, [&](TGameCellRecord& cell) { cell.ImageIndex = value; });
}

void TBoardGame::SetCellShaded(int col, int row, bool value) {
    ChangeCell(col, row, [&](TGameCellRecord& cell) { cell.Shaded = value; });
}

void TBoardGame::SetCellVisible(int col, int row, bool value) {
    ChangeCell(col, row, [&](TGameCellRecord& cell) { cell.Visible = value; });
}

void TBoardGame::SetCellState(int col, int row, uint32_t value) {
    ChangeCell(col, row, [&](TGameCellRecord& cell) { cell.State = value; });
}

void TBoardGame::SetCellUseCount(int col, int row, int value) {
    ChangeCell(col, row, [&](TGameCellRecord& cell) { cell.UseCount = value; });
}

void TBoardGame::Fill(const QString& Text, TColor Colour, TColor TextColour, int ImageIndex,
                      uint32_t State, bool Shaded, bool Visible) {
    TGameCellRecord cell;
    // UseCount stays at the default record's value for every cell.
    cell.Text = Text.left(kMaxCellText);
    cell.Colour = Colour;
    cell.TextColour = TextColour;
    cell.ImageIndex = ImageIndex;
    cell.State = State;
    cell.Shaded = Shaded;
    cell.Visible = Visible;
    char record[kRecordSize];
    EncodeCell(cell, record);
    const int64_t count = CellCount(FColCount, FRowCount);
    // Each WritableRecord call also copies its block when it is shared, so a snapshot taken before
    // Fill stays unchanged.
    for (int64_t i = 0; i < count; ++i)
        std::memcpy(WritableRecord(i), record, kRecordSize);
    // The copies above bypass NoteHighlight, so the tidy drops entries no longer highlighted; when
    // State has the flag every cell is then listed, and any duplicates go at the next tidy.
    TidyHighlighted();
    if (HasFlags(State, wgcsHighlighted))
        for (int64_t i = 0; i < count; ++i)
            FHighlighted.push_back(i);
}

void TBoardGame::Assign(TPersistent* Source) {
    auto* board = dynamic_cast<TBoardGame*>(Source);
    if (!board)
        throw EGameGrid(Format("Cannot assign data from a %s class", ClassNameOf(Source)));
    CopyRecords(*board, *this);
}

void TBoardGame::AssignTo(TPersistent* Dest) {
    auto* board = dynamic_cast<TBoardGame*>(Dest);
    if (!board)
        throw EGameGrid(Format("Cannot assign data to a %s class", ClassNameOf(Dest)));
    CopyRecords(*this, *board);
}

// Copies the records and highlight list; the column and row counts stay as To already had them.
void TBoardGame::CopyRecords(const TBoardGame& From, TBoardGame& To) {
    // Blocks the two boards share already are left alone: a snapshot taken
    // after every change costs the blocks that changed.
    To.FChunks.resize(From.FChunks.size());
    for (size_t c = 0; c < From.FChunks.size(); ++c)
        if (To.FChunks[c].constData() != From.FChunks[c].constData())
            To.FChunks[c] = From.FChunks[c];
    To.FRecordCount = From.FRecordCount;
    // To's flat copy is rebuilt on its next GridData call.
    To.FGridDataStale = true;
    To.FHighlighted = From.FHighlighted;
    To.FHighlightedTidyAt = From.FHighlightedTidyAt;
}

// ---- TCustomGameGrid ----

TCustomGameGrid::TCustomGameGrid(QWidget* AOwner) : QWidget(AOwner) {
    Font().SetSize(10);
    Font().SetBold(true);
    FBoardGame = std::make_unique<TBoardGame>(7, 7);
    FLayoutDirty = true;
    // Updates stay off while the board and properties are set, so setters that invalidate only
    // when enabled leave the half-built widget alone.
    FUpdatesEnabled = false;
    FGridLineWidth = 1;
    FImageList = nullptr;
    FSquareCells = true;
    FBorderStyle = bsSingle;
    FBackgroundColour = FColor;
    FShadedFillColour = 0x808080;
    FDisableWhenShaded = true;
    FDrawCellIn3D = false;
    SetColCount(7);
    SetRowCount(7);
    ResetMouseCell();
    FUpdatesEnabled = true;
    // Every cell starts showing "0" in the widget's own colours, with no image.
    FillCells("0", Color(), Font().Color(), -1, 0, false, true);
    setMouseTracking(true);
    setAttribute(Qt::WA_OpaquePaintEvent);
}

TCustomGameGrid::~TCustomGameGrid() = default;

void TCustomGameGrid::SetColCount(int value) {
    // A count of zero or less is ignored, and so is any count while the widget has no width; only
    // FLayoutDirty is set, so the new layout is worked out at the next paint.
    if (value <= 0 || Width() <= 0)
        return;
    FBoardGame->SetColCount(value);
    FLayoutDirty = true;
}

void TCustomGameGrid::SetRowCount(int value) {
    if (value <= 0 || Height() <= 0)
        return;
    FBoardGame->SetRowCount(value);
    FLayoutDirty = true;
}

// Unlike SetColCount and SetRowCount, this applies both counts whatever the widget's size.
void TCustomGameGrid::SetBoardSize(int Columns, int Rows) {
    if (Columns <= 0 || Rows <= 0)
        return;
    FBoardGame->SetColCount(Columns);
    FBoardGame->SetRowCount(Rows);
    FLayoutDirty = true;
}

void TCustomGameGrid::SetWidth(int value) {
    // resize raises resizeEvent, which also invalidates the image.
    resize(value, height());
    FLayoutDirty = true;
}

void TCustomGameGrid::SetHeight(int value) {
    resize(width(), value);
    FLayoutDirty = true;
}

void TCustomGameGrid::SetBackgroundColour(TColor value) {
    FBackgroundColour = value;
    InvalidateWhenEnabled();
}

void TCustomGameGrid::SetBorderStyle(TBorderStyle value) {
    FBorderStyle = value;
    Invalidate();
}

void TCustomGameGrid::SetGridLineWidth(int value) {
    FGridLineWidth = value;
    InvalidateWhenEnabled();
}

void TCustomGameGrid::SetLineColour(TColor value) {
    FLineColour = value;
    InvalidateWhenEnabled();
}

void TCustomGameGrid::SetSquareCells(bool value) {
    FSquareCells = value;
    Invalidate();
}

void TCustomGameGrid::SetDrawCellIn3D(bool value) {
    FDrawCellIn3D = value;
    Invalidate();
}

void TCustomGameGrid::SetShadedFillColour(TColor value) {
    FShadedFillColour = value;
    InvalidateWhenEnabled();
}

void TCustomGameGrid::SetShadedLineColour(TColor value) {
    FShadedLineColour = value;
    InvalidateWhenEnabled();
}

void TCustomGameGrid::SetDisableWhenShaded(bool value) {
    FDisableWhenShaded = value;
    InvalidateWhenEnabled();
}

void TCustomGameGrid::SetStretched(bool value) {
    FStretched = value;
    InvalidateWhenEnabled();
}

void TCustomGameGrid::SetGraphicPostion(TGameGridGraphicPosition value) {
    FGraphicPostion = value;
    InvalidateWhenEnabled();
}

void TCustomGameGrid::SetTransparent(bool value) {
    FTransparent = value;
    InvalidateWhenEnabled();
}

void TCustomGameGrid::SetFont(const TFont& value) {
    Font() = value;
    Invalidate();
}

void TCustomGameGrid::SetColor(TColor value) {
    FColor = value;
    Invalidate();
}

template <typename Change> void TCustomGameGrid::ChangeCell(int col, int row, Change change) {
    // The board changes first and the cell is then redrawn from the board, so the image shows the
    // stored value.
    change(*FBoardGame);
    RedrawCell(col, row);
}

void TCustomGameGrid::SetCellText(int col, int row, const QString& value) {
    ChangeCell(col, row, [&](TBoardGame& board) { board.SetCellText(col, row, value); });
}

void TCustomGameGrid::SetCellColour(int col, int row, TColor value) {
    ChangeCell(col, row, [&](TBoardGame& board) { board.SetCellColour(col, row, value); });
}

void TCustomGameGrid::SetCellTextColour(int col, int row, TColor value) {
    ChangeCell(col, row, [&](TBoardGame& board) { board.SetCellTextColour(col, row, value); });
}

void TCustomGameGrid::SetCellShaded(int col, int row, bool value) {
    ChangeCell(col, row, [&](TBoardGame& board) { board.SetCellShaded(col, row, value); });
}

void TCustomGameGrid::SetCellImageIndex(int col, int row, int value) {
    // Without an image list the index is not stored at all.
    if (!FImageList)
        return;
    ChangeCell(col, row, [&](TBoardGame& board) { board.SetCellImageIndex(col, row, value); });
}

void TCustomGameGrid::SetCellState(int col, int row, uint32_t value) {
    ChangeCell(col, row, [&](TBoardGame& board) { board.SetCellState(col, row, value); });
}

void TCustomGameGrid::SetCellUseCount(int col, int row, int value) {
    ChangeCell(col, row, [&](TBoardGame& board) { board.SetCellUseCount(col, row, value); });
}

void TCustomGameGrid::SetCellVisible(int col, int row, bool value) {
    ChangeCell(col, row, [&](TBoardGame& board) { board.SetCellVisible(col, row, value); });
}

void TCustomGameGrid::FillCells(const QString& Text, TColor Colour, TColor TextColour,
                                int ImageIndex, uint32_t State, bool Shaded, bool Visible) {
    // Only the board changes; the image is not redrawn until something invalidates it.
    FBoardGame->Fill(Text, Colour, TextColour, ImageIndex, State, Shaded, Visible);
}

bool TCustomGameGrid::PrepareCellDrawing() {
    if (!FUpdatesEnabled)
        return false;
    // A widget whose size changed gets a new blank image, and then the whole image is repainted
    // rather than one cell.
    if (PrepareImage())
        Invalidate();
    // The whole image is painted before it is next shown: a cell drawn now
    // would only be drawn over.
    return !FFullPaintPending;
}

void TCustomGameGrid::RedrawCell(int col, int row) {
    if (!PrepareCellDrawing())
        return;
    DrawCell(col, row);
    const TRect rect = CellRect(col, row);
    // Only the cell's rectangle on screen is refreshed, from the image just drawn into.
    update(rect.Left, rect.Top, rect.Width(), rect.Height());
}

void TCustomGameGrid::EndUpdate() {
    // Turns updates back on and repaints everything, covering changes made while they were off.
    FUpdatesEnabled = true;
    Invalidate();
}

void TCustomGameGrid::RecalculateLayout() {
    FLayoutDirty = true;
    // The image is painted at once rather than at the next paint event, so it is current before
    // update shows it.
    PaintImage();
    update();
}

TRect TCustomGameGrid::CellRect(int col, int row) const {
    TRect rect;
    // Each cell starts one pixel in and leaves FGridLineWidth pixels for the line: with 30-pixel
    // cells and a 1-pixel line, column 2 runs from 61 to 90.
    rect.Left = col * FCellWidth + 1;
    rect.Top = row * FCellHeight + 1;
    rect.Right = rect.Left + FCellWidth - FGridLineWidth;
    rect.Bottom = rect.Top + FCellHeight - FGridLineWidth;
    return rect;
}

QSize TCustomGameGrid::DrawnExtent() const {
    // The far corner of the last cell, so it follows the current layout's cell size.
    const TRect last = CellRect(ColCount() - 1, RowCount() - 1);
    return QSize(last.Right, last.Bottom);
}

bool TCustomGameGrid::TakeDrawnExtent(const QSize& Room) {
    // Grows the widget toward the drawn extent but no larger than Room, and never shrinks it; true
    // when every cell then fits. Resizing changes the cell size, so the extent is measured again
    // after the new layout.
    const QSize taken = size().expandedTo(DrawnExtent()).boundedTo(Room);
    if (taken != size()) {
        resize(taken);
        RecalculateLayout();
    }
    const QSize extent = DrawnExtent();
    return extent.width() <= taken.width() && extent.height() <= taken.height();
}

void TCustomGameGrid::ShrinkForClosingLines() {
    const QSize extent = DrawnExtent();
    // Each side that the drawn extent overruns loses one pixel, and the layout is then worked out
    // again for the smaller size.
    resize(width() - (extent.width() > width() ? 1 : 0),
           height() - (extent.height() > height() ? 1 : 0));
    RecalculateLayout();
}

QPoint TCustomGameGrid::CellAtPoint(int X, int Y) const {
    const QPoint none(-1, -1);
    if (X < 0 || X >= FClientWidth || Y < 0 || Y >= FClientHeight)
        return none;
    // The counts may have changed since the last layout: only a cell of the
    // board as it is now counts.
    const int colWidth = ColCount() > 0 ? FClientWidth / ColCount() : 0;
    const int rowHeight = RowCount() > 0 ? FClientHeight / RowCount() : 0;
    if (colWidth <= 0 || rowHeight <= 0)
        return none;
    // A client width of 210 on 7 columns gives 30-pixel columns, so X = 65 falls in column 2.
    const QPoint cell(X / colWidth, Y / rowHeight);
    return FBoardGame->IsValidCell(cell.x(), cell.y()) ? cell : none;
}

void TCustomGameGrid::Invalidate() {
    // Marks the whole image for repainting; paintEvent repaints it before copying it to the
    // screen.
    FFullPaintPending = true;
    update();
}

void TCustomGameGrid::InvalidateWhenEnabled() {
    if (FUpdatesEnabled)
        Invalidate();
}

// ---- layout and painting ----

void TCustomGameGrid::CalculateLayout() {
    // For a 210 by 150 widget with 7 columns and 5 rows, columns are 30 wide and rows 30 high, so
    // the square size is 30; with 6 rows it would be 25, and square cells would take 25 both ways.
    const int colWidth = ColCount() > 0 ? Width() / ColCount() : 0;
    const int rowHeight = RowCount() > 0 ? Height() / RowCount() : 0;
    FSquareSize = std::min(colWidth, rowHeight);
    FCellWidth = FSquareCells ? FSquareSize : colWidth;
    FCellHeight = FSquareCells ? FSquareSize : rowHeight;
    // The client area keeps its last value while the widget is too small for any cell.
    if (FSquareSize > 0) {
        FClientWidth = ColCount() * FCellWidth;
        FClientHeight = RowCount() * FCellHeight;
    }
    FitFont();
    FLayoutDirty = false;
}

// Shrinks the point size until "WW" fits the cell's width and the cell
// height until it fits the cell's height; neither goes below 2.
void TCustomGameGrid::FitFont() {
    TFont& font = Font();
    int size = FCellWidth;
    int height = FCellHeight;
    font.SetSize(size);
    font.SetHeight(height);
    bool widthDone = false;
    bool heightDone = false;
    // Each pass measures "WW" once, then lowers the point size and the height by one where each
    // still overflows, so the two settle independently.
    while (!(widthDone && heightDone)) {
        const QSize extent = FCanvas.TextExtent(QStringLiteral("WW"));
        if (extent.width() > FCellWidth - 1 && size > 2)
            font.SetSize(--size);
        else
            widthDone = true;
        if (extent.height() > FCellHeight - 1 && height > 2)
            font.SetHeight(--height);
        else
            heightDone = true;
    }
}

bool TCustomGameGrid::PrepareImage() {
    // Returns true only when a new image was made, which its callers take as a need for a full
    // repaint.
    if (FImage.size() == size())
        return false;
    FImage = QImage(size(), QImage::Format_RGB32);
    // A zero-sized widget gives a null image, which is not filled.
    if (!FImage.isNull())
        FImage.fill(ToQColor(FBackgroundColour));
    return true;
}

void TCustomGameGrid::PaintImage() {
    PrepareImage();
    // The pending flag is cleared here because Paint redraws every cell.
    FFullPaintPending = false;
    Paint();
}

void TCustomGameGrid::Paint() {
    if (FLayoutDirty)
        CalculateLayout();
    TPen& pen = FCanvas.Pen();
    pen.SetMode(pmCopy);
    pen.SetWidth(1);
    // The outline of a single border is drawn in the line colour.
    pen.SetColor(FBorderStyle == bsNone ? FBackgroundColour : FLineColour);
    FCanvas.Brush().SetStyle(bsSolid);
    FCanvas.Brush().SetColor(FBackgroundColour);
    const TCanvasPaint painting(FCanvas);
    // The frame fills the whole widget with the background first, so the gaps between cells and
    // the space past the last cell show it.
    FCanvas.Rectangle(0, 0, Width(), Height());
    for (int col = 0; col < ColCount(); ++col)
        for (int row = 0; row < RowCount(); ++row)
            DrawCell(col, row);
}

void TCustomGameGrid::DrawCell(int col, int row) {
    const TRect rect = CellRect(col, row);
    const TGameCellRecord cell = GetCell(col, row);
    TColor fill = FBackgroundColour;
    TColor line = FBackgroundColour;
    // Shading wins over visibility; a cell neither shaded nor visible is drawn in the background
    // colour with a background-coloured line.
    if (cell.Shaded) {
        fill = FShadedFillColour;
        line = FShadedLineColour;
    } else if (cell.Visible) {
        fill = cell.Colour;
        line = FLineColour;
    }
    const TCanvasPaint painting(FCanvas);
    FCanvas.Brush().SetStyle(bsSolid);
    FCanvas.Brush().SetColor(fill);
    FCanvas.Pen().SetColor(line);
    FCanvas.Rectangle(rect);
    // The bevel is a darker line along the left and top edges and a lighter one along the right
    // and bottom, just inside the outline.
    if (FDrawCellIn3D) {
        FCanvas.Pen().SetColor(kBevelShadow);
        FCanvas.MoveTo(rect.Left + 1, rect.Bottom - 2);
        FCanvas.LineTo(rect.Left + 1, rect.Top + 1);
        FCanvas.LineTo(rect.Right - 2, rect.Top + 1);
        FCanvas.Pen().SetColor(kBevelLight);
        FCanvas.LineTo(rect.Right - 2, rect.Bottom - 2);
        FCanvas.LineTo(rect.Left + 1, rect.Bottom - 2);
    }
    // With DisableWhenShaded on, a shaded cell shows no image or text.
    if (FDisableWhenShaded && cell.Shaded)
        return;
    DrawCellImage(rect, cell);
    DrawCellText(rect, cell);
}

void TCustomGameGrid::DrawCellImage(const TRect& rect, const TGameCellRecord& cell) {
    if (cell.ImageIndex < 0 || !FImageList)
        return;
    const QImage picture = FImageList->Picture(cell.ImageIndex);
    if (picture.isNull())
        return;
    if (FStretched) {
        FCanvas.StretchDraw(rect, picture, FTransparent);
        return;
    }
    // The spare room is negative for a picture larger than the cell. Centred, a 29-pixel cell and
    // a 20-pixel picture give x = 4.
    const int spareX = rect.Width() - picture.width();
    const int spareY = rect.Height() - picture.height();
    int x = 0;
    int y = 0;
    switch (FGraphicPostion) {
    case gggpTopLeft:
        break;
    case gggpTopRight:
        x = spareX;
        break;
    case gggpBottomLeft:
        y = spareY;
        break;
    case gggpBottomRight:
        x = spareX;
        y = spareY;
        break;
    case gggpCentered:
        x = spareX / 2;
        y = spareY / 2;
        break;
    }
    FCanvas.Draw(rect.Left + x, rect.Top + y, picture, FTransparent);
}

void TCustomGameGrid::DrawCellText(const TRect& rect, const TGameCellRecord& cell) {
    if (cell.Text.isEmpty())
        return;
    // The font colour is set for each cell before measuring, so the cell's own text colour is
    // used.
    Font().SetColor(cell.TextColour);
    const QSize extent = FCanvas.TextExtent(cell.Text);
    // Centred from the measured extent: text 10 pixels wide in a 29-pixel cell starts 9 pixels in.
    FCanvas.TextOut(rect.Left + (rect.Width() - extent.width()) / 2,
                    rect.Top + (rect.Height() - extent.height()) / 2, cell.Text);
}

// ---- events ----

void TCustomGameGrid::paintEvent(QPaintEvent* event) {
    Guarded([&] {
        // A full repaint is also forced when the widget's size no longer matches the image.
        if (FFullPaintPending || FImage.size() != size())
            PaintImage();
        QPainter painter(this);
        // Only the exposed rectangle is copied from the image, so a single-cell update copies just
        // that cell.
        painter.drawImage(event->rect(), FImage, event->rect());
    });
}

void TCustomGameGrid::resizeEvent(QResizeEvent* event) {
    // A resize to the same size is ignored, so it raises no OnResize.
    if (event->size() == event->oldSize())
        return;
    Guarded([&] {
        QWidget::resizeEvent(event);
        // A size given by a Qt layout lays the cells out as SetWidth does.
        FLayoutDirty = true;
        Invalidate();
        if (OnResize)
            OnResize(this);
    });
}

void TCustomGameGrid::MouseDown(TMouseButton Button, TShiftState Shift, int X, int Y) {
    if (OnMouseDown)
        OnMouseDown(this, Button, Shift, X, Y);
}

void TCustomGameGrid::MouseMove(TShiftState Shift, int X, int Y) {
    const QPoint cell = CellAtPoint(X, Y);
    // The handler gets cell coordinates, (-1, -1) off the board, and only when the cell under the
    // pointer changes; MouseDown and MouseUp pass pixel coordinates instead.
    if (cell != FLastMouseCell && OnMouseMove)
        OnMouseMove(this, Shift, cell.x(), cell.y());
    FLastMouseCell = cell;
}

void TCustomGameGrid::MouseUp(TMouseButton Button, TShiftState Shift, int X, int Y) {
    if (OnMouseUp)
        OnMouseUp(this, Button, Shift, X, Y);
}

void TCustomGameGrid::mousePressEvent(QMouseEvent* event) {
    // Buttons that HasMouseButton rejects are dropped before any handler runs.
    if (!HasMouseButton(event->button()))
        return;
    Guarded([&] {
        const QPoint at = event->position().toPoint();
        MouseDown(MouseButtonOf(event->button()), ShiftStateOf(*event), at.x(), at.y());
    });
}

void TCustomGameGrid::mouseMoveEvent(QMouseEvent* event) {
    Guarded([&] {
        const QPoint at = event->position().toPoint();
        MouseMove(ShiftStateOf(*event), at.x(), at.y());
    });
}

void TCustomGameGrid::mouseReleaseEvent(QMouseEvent* event) {
    if (!HasMouseButton(event->button()))
        return;
    Guarded([&] {
        const QPoint at = event->position().toPoint();
        MouseUp(MouseButtonOf(event->button()), ShiftStateOf(*event), at.x(), at.y());
    });
}

void TCustomGameGrid::focusInEvent(QFocusEvent* event) {
    Guarded([&] {
        // The base focus handling runs before OnEnter, inside the same Guarded call.
        QWidget::focusInEvent(event);
        if (OnEnter)
            OnEnter(this);
    });
}

void TCustomGameGrid::focusOutEvent(QFocusEvent* event) {
    Guarded([&] {
        QWidget::focusOutEvent(event);
        if (OnExit)
            OnExit(this);
    });
}
