/*
 * Keeps the word list, the two off-screen boards and the control's basic state in step, and
 * colours cells by their state. TCustomWordList stores records in the order they are added and
 * keeps two hashes beside them: the first index of each word and the indexes starting at each
 * cell. Add indexes only the new record; Delete, SetWordRec and Clear rebuild both hashes.
 * TCustomWordGame creates its preferences, boards, list and placer once, and makes the solution
 * and snapshot boards follow each size change of the grid. Colours come from the preference roles
 * chosen by a cell's state.
 */
#include "engine/wordgame/CustomWordGameUn.h"

#include "engine/wordgame/CustomWordGameCells.h"
#include "engine/wordgame/FitInUn.h"
#include "platform/values/Format.h"

#include <algorithm>

using namespace WordGameCells;

// The code shifts each letter by the distance from 'a' to 'A' (32), so 'q' (0x71) becomes 'Q'
// (0x51); 'é' and 'ß' stay as they are.
QString UpperCaseWord(const QString& Word) {
    QString result = Word;
    for (QChar& c : result)
        if (c >= QLatin1Char('a') && c <= QLatin1Char('z'))
            c = QChar(c.unicode() - ('a' - 'A'));
    return result;
}

// ---------------------------------------------------------------------------
// TCustomWordList

TCustomWordList::~TCustomWordList() {
    FItems.clear();
}

// An appended record has the highest index, so indexing just that record keeps both hashes right.
int TCustomWordList::Add(const QString& Word, int X, int Y, TWordDirectionType Direction) {
    auto rec = std::make_unique<TWordRec>();
    rec->Word = UpperCaseWord(Word);
    rec->X = X;
    rec->Y = Y;
    rec->Direction = Direction;
    FItems.push_back(std::move(rec));
    IndexItem(Count() - 1);
    return Count() - 1;
}

// Erasing shifts every later record down by one, so the hashes are rebuilt rather than patched.
void TCustomWordList::Delete(int Index) {
    CheckIndex(Index);
    FItems.erase(FItems.begin() + Index);
    Reindex();
}

// With the same word listed twice, this gives the lower index, which IndexItem keeps.
int TCustomWordList::IndexOf(const QString& Word) const {
    return FFirstIndexOf.value(Word, -1);
}

void TCustomWordList::Clear() {
    FItems.clear();
    Reindex();
}

TWordRec TCustomWordList::GetWordRec(int Index) const {
    CheckIndex(Index);
    return *FItems[Index];
}

// The new record may carry another word or start cell, so both hashes are rebuilt.
void TCustomWordList::SetWordRec(int Index, const TWordRec& Rec) {
    CheckIndex(Index);
    *FItems[Index] = Rec;
    Reindex();
}

void TCustomWordList::GetWords(QStringList& List) const {
    List.clear();
    for (const auto& rec : FItems)
        List.append(rec->Word);
}

// Returns an empty list when no word starts at (X, Y).
QList<int> TCustomWordList::WordsStartingAt(int X, int Y) const {
    return FStartingAt.values(CellKey(X, Y));
}

void TCustomWordList::IndexItem(int Index) {
    const TWordRec& rec = *FItems[size_t(Index)];
    // The min keeps the earliest index of a repeated word: with "CAT" at 2 and again at 5, min(5,
    // 2) keeps 2. Reindex also relies on it, though it already runs upward.
    FFirstIndexOf.insert(rec.Word, std::min(Index, FFirstIndexOf.value(rec.Word, Index)));
    // A multi-hash keeps every insert, so two words starting at one cell both stay findable.
    FStartingAt.insert(CellKey(rec.X, rec.Y), Index);
}

void TCustomWordList::Reindex() {
    FFirstIndexOf.clear();
    FStartingAt.clear();
    for (int i = 0; i < Count(); ++i)
        IndexItem(i);
}

// The range is 0 to Count() - 1; on an empty list every index throws.
void TCustomWordList::CheckIndex(int Index) const {
    if (Index < 0 || Index >= Count())
        throw EListError(Index);
}

// ---------------------------------------------------------------------------
// TMemoryWordGame

TMemoryWordGame::TMemoryWordGame(TCustomWordGame* Owner)
    : TBoardGame(Owner->ColCount(), Owner->RowCount()), FOwner(Owner) {}

// Fill takes the background before the text colour, so the two arguments are passed in the other
// order.
void TMemoryWordGame::FillBlank(TColor TextColour, TColor Colour) {
    Fill(QString(), Colour, TextColour, -1, 0, false, true);
}

void TMemoryWordGame::AddWordLetters(int X, int Y, TWordDirectionType Direction,
                                     const QString& Word, uint32_t State) {
    // The lambda gets the letter's place k and its cell. Because letters off the board are
    // skipped, a word that runs past the edge writes only its on-board part. Each write adds one
    // to UseCount, so a cell shared by two crossing words ends with 2.
    ForEachLetterCell(X, Y, Direction, Word.length(), [&](int k, int column, int row) {
        if (!IsValidCell(column, row))
            return;
        TGameCellRecord cell = ReadCell(column, row);
        cell.Text = LetterAt(Word, k);
        cell.State = State;
        cell.UseCount = cell.UseCount + 1;
        WriteCell(column, row, cell);
    });
}

// ---------------------------------------------------------------------------
// TCustomWordGame: life and state

TCustomWordGame::TCustomWordGame(QWidget* AOwner) : TCustomGameGrid(AOwner) {
    SetDrawCellIn3D(true);
    FGamePreferences = std::make_unique<TWordGameProperties>("Custom Word Game");
    // Any change to the preferences recolours every cell.
    FGamePreferences->OnChange = [this](TObject*) { RecolourAllCells(); };
    FSolution = std::make_unique<TMemoryWordGame>(this);
    FSnapshot = std::make_unique<TMemoryWordGame>(this);
    FWordList = std::make_unique<TCustomWordList>();
    // The placer gets the size the grid has at construction.
    FPlacer = std::make_unique<TFitIn>(ColCount(), RowCount());
    FLastDirection = wdRight;
    FGamePreferences->Touch();
    FModified = false;
    FCheckWords = true;
}

TCustomWordGame::~TCustomWordGame() {
    FWordList->Clear();
    // Cleared so that a change reported while the control is going away does not call
    // RecolourAllCells on it.
    FGamePreferences->OnChange = nullptr;
}

void TCustomWordGame::SetColCount(int Value) {
    TCustomGameGrid::SetColCount(Value);
    // The boards follow the grid's count, which ignores values it refuses.
    FSolution->SetColCount(ColCount());
    FSnapshot->SetColCount(ColCount());
}

void TCustomWordGame::SetRowCount(int Value) {
    TCustomGameGrid::SetRowCount(Value);
    FSolution->SetRowCount(RowCount());
    FSnapshot->SetRowCount(RowCount());
}

void TCustomWordGame::SetBoardSize(int Columns, int Rows) {
    TCustomGameGrid::SetBoardSize(Columns, Rows);
    FSolution->SetColCount(ColCount());
    FSolution->SetRowCount(RowCount());
    FSnapshot->SetColCount(ColCount());
    FSnapshot->SetRowCount(RowCount());
}

// The grid is cleared only after both counts are set, so the blank fill and the snapshot cover the
// new size.
void TCustomWordGame::SetGridSize(int Columns, int Rows) {
    SetColCount(Columns);
    SetRowCount(Rows);
    ClearGrid();
}

QString TCustomWordGame::DefaultGameTitle() const {
    return FGamePreferences->GetDefaultTitle();
}

void TCustomWordGame::SetDefaultGameTitle(const QString& Value) {
    FGamePreferences->SetDefaultTitle(Value);
    FGamePreferences->SetGameTitle(Value);
}

QString TCustomWordGame::GetGameTitle() const {
    const QString title = FGamePreferences->GetGameTitle();
    if (!title.isEmpty())
        return title;
    // An empty title reads, for example, "<untitled " followed by the creation stamp and ">".
    return Format("<untitled %s>", FGamePreferences->GetGameCreated());
}

QString TCustomWordGame::PropertyText(const QString& Text) {
    return Text.isEmpty() ? QString("<not specified>") : Text;
}

// This fires OnModified; ClearModified does not.
void TCustomWordGame::SetModified() {
    FModified = true;
    if (OnModified)
        OnModified(this);
}

void TCustomWordGame::NewGame(const QString& Title, const QString& Description) {
    FGamePreferences->Touch();
    FGamePreferences->SetGameDescription(Description);
    FGamePreferences->SetGameTitle(Title);
    // ClearWords fires OnModified, and the next line then resets FModified. The listeners hear of
    // a change, yet the new game counts as unmodified.
    ClearWords();
    FModified = false;
}

void TCustomWordGame::ClearWords() {
    FWordList->Clear();
    SetModified();
}

void TCustomWordGame::ClearGrid() {
    // The list is emptied without SetModified.
    FWordList->Clear();
    const TCellColours blank = RoleColours(crBlankSpace);
    // Every shown cell becomes blank, both in state and in the blank-space colours.
    FillCells(QString(), blank.Background, blank.Foreground, -1, wgcsBlank, false, true);
    FSolution->FillBlank(blank.Foreground, blank.Background);
    // The snapshot copies the blank board, so later placements are compared with an empty grid.
    SaveBoardSnapshot();
    Repaint();
}

void TCustomWordGame::Repaint() {
    Invalidate();
    repaint();
}

void TCustomWordGame::SaveBoardSnapshot() {
    FSnapshot->Assign(BoardGame());
}

void TCustomWordGame::WriteCell(int X, int Y, const TGameCellRecord& Record) {
    BoardGame()->WriteCell(X, Y, Record);
}

bool TCustomWordGame::CellHasState(int X, int Y, uint32_t State) const {
    return BoardGame()->CellHasState(X, Y, State);
}

TGameCellRecord TCustomWordGame::LetterRecord(const QString& Text, const TCellColours& Colours,
                                              uint32_t State, int UseCount) const {
    TGameCellRecord cell;
    cell.Colour = Colours.Background;
    cell.TextColour = Colours.Foreground;
    cell.Text = Text;
    cell.ImageIndex = -1;
    cell.Shaded = false;
    cell.Visible = true;
    cell.State = State;
    cell.UseCount = UseCount;
    return cell;
}

// ---------------------------------------------------------------------------
// Colours by state

TCellColours TCustomWordGame::RoleColours(TWordGameColourRole Role) const {
    const TWordGameColourPreferences* colours = FGamePreferences->ColourPreferences();
    return {colours->Foreground(Role), colours->Background(Role)};
}

// The roles are tried from filler through dummy and word to highlighted, and the first state that
// passes decides the colours. A state with none of them takes the blank-space colours.
TCellColours TCustomWordGame::GetStateColours(uint32_t State) const {
    if (HasState(State, wgcsFiller))
        return RoleColours(crRandomLetter);
    if (HasState(State, wgcsDummy))
        return RoleColours(crDummyWord);
    if (HasState(State, wgcsWord))
        return RoleColours(crNormalWord);
    if (HasState(State, wgcsHighlighted))
        return RoleColours(crHighlighted);
    return RoleColours(crBlankSpace);
}

TCellColours TCustomWordGame::GetCellColours(int X, int Y) const {
    return GetStateColours(GetCellState(X, Y));
}

void TCustomWordGame::SetCellColours(int X, int Y, TColor Colour, TColor TextColour) {
    SetCellColour(X, Y, Colour);
    SetCellTextColour(X, Y, TextColour);
}

void TCustomWordGame::SetCellStateColours(int X, int Y, uint32_t State) {
    SetCellState(X, Y, State);
    const TCellColours colours = GetStateColours(State);
    SetCellColours(X, Y, colours.Background, colours.Foreground);
}

void TCustomWordGame::RecolourAllCells() {
    // The update object stays alive for the whole loop.
    const TGridUpdate update(*this);
    for (int column = 0; column < ColCount(); ++column)
        for (int row = 0; row < RowCount(); ++row) {
            TWordGameColourRole role = crNormalWord;
            // The state must match exactly. Any other value, combined flags included, keeps
            // crNormalWord.
            switch (GetCellState(column, row)) {
            case wgcsBlank:
                role = crBlankSpace;
                break;
            case wgcsFiller:
                role = crRandomLetter;
                break;
            case wgcsDummy:
                role = crDummyWord;
                break;
            }
            const TCellColours colours = RoleColours(role);
            SetCellColours(column, row, colours.Background, colours.Foreground);
        }
}

void TCustomWordGame::RecalculateLayout() {
    // The cells are recoloured before the base grid lays itself out again.
    RecolourAllCells();
    TCustomGameGrid::RecalculateLayout();
}
