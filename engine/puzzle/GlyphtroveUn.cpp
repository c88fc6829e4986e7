/*
 * Serves the puzzle base shared by the player and the editor: it fills the grid's unused cells
 * with filler letters, clears them again, applies colour schemes, exports an HTML page and reads
 * and writes game files. A save hides the words, may fill blanks, stamps the modified date and
 * builds the whole file in a memory buffer. Only after that does a file replacement commit the
 * buffer and keep the old game as a backup. A load reads the whole file into a TGameFile with
 * ReadGameFile, tries its words on a scratch board, and only then changes the puzzle.
 * FRandomLettersUsed, FModified and FFileName carry the state these steps share.
 */
#include "engine/puzzle/GlyphtroveUn.h"

#include "engine/genlib/GenLibUn.h"
#include "engine/htmlexport/HTMLExportUn.h"
#include "engine/typestream/TypeStreamUn.h"
#include "platform/core/Services.h"
#include "platform/files/FileHandle.h"
#include "platform/files/FileReplacement.h"
#include "platform/values/TextBytes.h"

#include <QDir>
#include <QFileInfo>

namespace {

// The random-letters mode draws each filler letter from these 26 capitals, each equally likely.
const char* const AlphabetLetters = "ABCDEFGHIJKLMNOPQRSTUVWXYZ";
// A fragment is drawn from the words at most this often looking for one
// longer than its run.
constexpr int MaxFragmentDraws = 20;

// The print page is named after the game file, or "tmp" for a game never
// saved.
QString PageName(const QString& GameFile) {
    // completeBaseName drops only the last extension, so a game file "a.b.c" gives the page
    // "a.b.html".
    return (GameFile.isEmpty() ? QStringLiteral("tmp") : QFileInfo(GameFile).completeBaseName()) +
           ".html";
}

bool IsWordDirection(int Direction) {
    // The file's raw integer is checked against the enum's range from wdTopLeft to wdLeft before
    // it is cast, so no out-of-range value reaches TWordDirectionType.
    return Direction >= wdTopLeft && Direction <= wdLeft;
}

// Visits the file's cells, which it holds column by column.
template <typename Visit> void ForEachFileCell(const TGameFile& File, Visit visit) {
    // Cells must hold Columns x Rows entries. With 3 columns and 2 rows, cell (2, 1) is entry
    // 2*2+1 = 5, the last of six.
    for (int column = 0; column < File.Columns; ++column)
        for (int row = 0; row < File.Rows; ++row)
            visit(column, row, File.Cells[size_t(column) * size_t(File.Rows) + size_t(row)]);
}

// The cell code of the game file: the character code of the first letter. A
// letter of the code page beyond Latin-1 (a Euro sign, an S with caron) is
// written as its byte there, so that it reads back as itself.
int CellCode(const QString& Text) {
    // A blank cell is written as code 0.
    if (Text.isEmpty())
        return 0;
    // A negative result means the character has no byte in the code page, and its UTF-16 unit is
    // written instead. Only the first character of a cell's text is kept.
    const int byte = CodePageByte(Text.at(0));
    return byte >= 0 ? byte : Text.at(0).unicode();
}

// The old game's place: beside it, with the extension "bak".
QString BackupNameOf(const QString& FileName) {
    QString backup;
    ChangeFileExtension(FileName, "bak", backup);
    return backup;
}

// The game's own messages for a save that failed.
[[noreturn]] void RaiseSaveError(const EReplaceError& Error, const QString& FileName) {
    // Step() tells which stage of the replacement failed. The backup message names the backup of
    // the link's target, because that is where the backup is made.
    switch (Error.Step()) {
    case EReplaceError::rsReadOnly:
        throw EFCreateError(Format("Cannot create file \"%s\". %s",
                                   QDir::toNativeSeparators(FileName), Error.Reason()));
    case EReplaceError::rsWrite:
        throw EWriteError();
    case EReplaceError::rsKeepOld:
        throw Exception(Format("The game was not saved: its backup \"%s\" could not be made. %s",
                               QDir::toNativeSeparators(BackupNameOf(FileLinkTarget(FileName))),
                               Error.Reason()));
    default:
        throw EFCreateError(Format("Cannot create file %s", FileName));
    }
}

} // namespace

// The wish list is owned here for the puzzle's lifetime. FHeaderID is the header this puzzle's
// game files carry.
TCustomGlyphtrove::TCustomGlyphtrove(QWidget* AOwner)
    : TCustomWordGame(AOwner), FWishList(std::make_unique<TWordWishList>()) {
    SetDefaultGameTitle("Glyphtrove Game");
    FHeaderID = GlyphtroveHeaderID;
}

TCustomGlyphtrove::~TCustomGlyphtrove() = default;

void TCustomGlyphtrove::SetRandomLettersUsed(bool Value) {
    // The flag is cleared first. FillRandomLetters sets it true at its end, and ClearRandomLetters
    // leaves it false, so the flag ends equal to Value.
    FRandomLettersUsed = false;
    if (Value)
        FillRandomLetters();
    else
        ClearRandomLetters();
}

// --- Filler letters

void TCustomGlyphtrove::FillRandomLetters() {
    services().Randomize();
    {
        const TGridUpdate update(*this);
        // The unused-space preference picks the mode. Any other value, such as left blank, writes
        // no letters, yet the flag below still becomes true.
        switch (GamePreferences()->GetUnusedSpace()) {
        case usRandomLetters:
            FillEmptyCells(AlphabetLetters);
            break;
        case usWordLetters:
            FillFromWordLetters();
            break;
        case usPartialWords:
            FillWordFragments();
            break;
        default:
            break;
        }
    }
    FRandomLettersUsed = true;
}

// Only cells with empty text are filled. Each one takes the filler state, which lets
// ClearRandomLetters find it again later. Alphabet must not be empty, and FillFromWordLetters
// checks this before calling.
void TCustomGlyphtrove::FillEmptyCells(const QString& Alphabet) {
    const TWordGameColourPreferences* colours = GamePreferences()->ColourPreferences();
    for (int column = 0; column < ColCount(); ++column)
        for (int row = 0; row < RowCount(); ++row) {
            TGameCellRecord cell = GetCell(column, row);
            if (!cell.Text.isEmpty())
                continue;
            // k picks the one-letter slice at that index. With Alphabet "AB", each cell gets "A"
            // or "B".
            const int k = services().Random(Alphabet.length());
            cell.TextColour = colours->GetRandomLetterForeground();
            cell.Colour = colours->GetRandomLetterBackground();
            cell.Text = Alphabet.mid(k, 1);
            cell.State = wgcsFiller;
            WriteCell(column, row, cell);
            RedrawCell(column, row);
        }
}

// Every distinct character of the words is kept once, in the order first seen: "CAT" and "ACE"
// give "CATE". The comparison is case-sensitive, and a letter gets no more weight for being
// common.
QString TCustomGlyphtrove::WordLetters() const {
    QString alphabet;
    for (int i = 0; i < WordCount(); ++i)
        for (const QChar letter : GetWordText(i))
            if (!alphabet.contains(letter))
                alphabet.append(letter);
    return alphabet;
}

void TCustomGlyphtrove::FillFromWordLetters() {
    const QString alphabet = WordLetters();
    // With no words the alphabet is empty and the blank cells stay blank.
    if (!alphabet.isEmpty())
        FillEmptyCells(alphabet);
}

// Each blank cell is tried in every direction, and any run longer than one cell gets a fragment.
// Later fragments write only into cells still blank, so earlier ones win. The last pass fills the
// remaining single cells from the word letters.
void TCustomGlyphtrove::FillWordFragments() {
    for (int row = 0; row < RowCount(); ++row)
        for (int column = 0; column < ColCount(); ++column)
            for (int d = 0; d < WordDirectionCount; ++d) {
                const auto direction = TWordDirectionType(d);
                const int run = EmptyRunLength(column, row, direction);
                if (run > 1)
                    FillFragment(run, column, row, direction);
            }
    FillFromWordLetters();
}

// The count includes the start cell and stops at a non-blank cell or the board's edge. For
// example, a blank start followed by two blanks and then a letter gives 3. Column and Row are
// copies, so StepCell moves only the local position.
int TCustomGlyphtrove::EmptyRunLength(int Column, int Row, TWordDirectionType Direction) const {
    if (GetCellState(Column, Row) != wgcsBlank)
        return 0;
    const TDirectionOffset step = GetDirectionOffset(Direction);
    int run = 1;
    StepCell(Column, Row, step.ColumnStep, step.RowStep);
    while (IsInsideBoard(Column, Row) && GetCellState(Column, Row) == wgcsBlank) {
        ++run;
        StepCell(Column, Row, step.ColumnStep, step.RowStep);
    }
    return run;
}

// Up to 20 words are drawn, looking for one longer than Run. The last word drawn is used even if
// it is not longer.
void TCustomGlyphtrove::FillFragment(int Run, int Column, int Row, TWordDirectionType Direction) {
    if (WordCount() == 0)
        return;
    QString word = GetWordText(services().Random(WordCount()));
    for (int draws = 1; word.length() <= Run && draws < MaxFragmentDraws; ++draws)
        word = GetWordText(services().Random(WordCount()));
    const int length = word.length();
    // start is 1-based. A word of more than 4 letters starts at 1 plus a draw below length - 3, so
    // a 6-letter word starts somewhere from 1 to 3. A shorter word starts at 1.
    const int start = length > 4 ? 1 + services().Random(length - 3) : 1;
    int count = Run;
    // A word that starts at 1 and fits the run is cut short by 1 to 3 letters, so a whole word is
    // never written as filler. For "CAT" in a run of 5, count is 2, 1 or 0, and 0 writes nothing.
    if (start == 1 && length <= Run)
        count = length - (1 + services().Random(3));
    if (count > 0)
        WriteFragment(word.mid(start - 1, count), Column, Row, Direction);
}

// Each letter uses up one step, even where the cell is outside the board or already holds a
// letter. Only blank cells inside the board are written, so a placed word is never overwritten.
void TCustomGlyphtrove::WriteFragment(const QString& Fragment, int Column, int Row,
                                      TWordDirectionType Direction) {
    const TCellColours colours = GetStateColours(wgcsFiller);
    const TDirectionOffset step = GetDirectionOffset(Direction);
    for (const QChar letter : Fragment) {
        if (IsInsideBoard(Column, Row) && GetCellState(Column, Row) == wgcsBlank) {
            WriteCell(Column, Row, LetterRecord(letter, colours, wgcsFiller, 0));
        }
        StepCell(Column, Row, step.ColumnStep, step.RowStep);
    }
}

// Only cells in the filler state go back to blank text, blank state and blank-space colours. Word
// letters keep their look.
void TCustomGlyphtrove::ClearRandomLetters() {
    {
        const TWordGameColourPreferences* colours = GamePreferences()->ColourPreferences();
        const TGridUpdate update(*this);
        for (int column = 0; column < ColCount(); ++column)
            for (int row = 0; row < RowCount(); ++row) {
                if (!CellHasState(column, row, wgcsFiller))
                    continue;
                SetCellTextColour(column, row, colours->GetBlankSpaceForeground());
                SetCellColour(column, row, colours->GetBlankSpaceBackground());
                SetCellText(column, row, QString());
                SetCellState(column, row, wgcsBlank);
            }
    }
    FRandomLettersUsed = false;
}

// --- Colours, export, placing

void TCustomGlyphtrove::ApplyColourScheme(const TWordGameColourPreferences& Colours,
                                          bool IsPreset) {
    TWordGameColourPreferences* own = GamePreferences()->ColourPreferences();
    // A preset uses AssignFromPreset and any other scheme uses a full Assign. Repaint then redraws
    // every cell in the new colours.
    if (IsPreset)
        own->AssignFromPreset(Colours);
    else
        own->Assign(Colours);
    Repaint();
}

void TCustomGlyphtrove::ExportHTML(const QString& Path, QString& ResultPath) {
    // Not beside the game file: a page of that name there is the user's.
    ResultPath = Path.isEmpty() ? CreateTempFile(PageName(FFileName)) : Path;
    {
        TGlyphtroveHTMLExport exporter;
        exporter.SetTitle(ApplicationTitle());
        exporter.SetFileName(ResultPath);
        exporter.SetGame(this);
        exporter.Execute();
    }
    services().ProcessMessages();
}

bool TCustomGlyphtrove::FitWordAnyDirection(const QString& Word, int& Column, int& Row,
                                            TWordDirectionType& Direction) {
    return FitWord(AllWordDirections, Word, Column, Row, Direction);
}

bool TCustomGlyphtrove::IsInsideBoard(int Column, int Row) const {
    // Runs and fragments use this check to stop at the board's edge.
    return BoardGame()->IsValidCell(Column, Row);
}

// --- Game files

int TCustomGlyphtrove::LoadFromFile(const QString& FileName) {
    // The stream is opened before the try, so a file that cannot be opened raises the stream's own
    // error instead of the message below.
    TFileTypeStream stream(FileName, tsmRead);
    try {
        {
            // The cells are drawn once, when the game is in.
            const TGridUpdate update(*this);
            LoadFromStream(FileName, &stream);
        }
        // The flag comes from the file through ApplyPlaySettings. Letters the file stored stay as
        // they are, and only the cells it left blank are filled in the current mode.
        if (FRandomLettersUsed)
            FillRandomLetters();
        else
            Repaint();
        FModified = false;
        // The stream position after reading is the number of bytes the game used, which is
        // returned to the caller.
        const int bytesRead = stream.GetPosition();
        FFileName = FileName;
        return bytesRead;
    } catch (...) {
        // Every error from reading, checking or applying, including the corrupt-file and
        // newer-version messages, becomes this one message. FFileName is set only on success.
        throw Exception(Format("File \"%s\" is not a valid game file", FileName));
    }
}

void TCustomGlyphtrove::SaveToFile(const QString& FileName) {
    // The old game goes to the backup, whole and on the disk, before the
    // game file changes; any failure leaves the old game in the file or,
    // where even writing it back failed, in the backup. Where the backup
    // cannot be made or replaced nothing changes. Through a link, the file
    // it leads to is the one replaced and backed up.
    try {
        // Made first, so that a refused file leaves the game as it was.
        TFileReplacement file(FileName);
        {
            // Recolouring every cell is a bulk change: one repaint, not one a
            // cell.
            const TGridUpdate update(*this);
            HideAllWords(true, true);
        }
        // Auto-finish fills the blanks before writing, so the saved grid holds filler letters and
        // the saved flag is true.
        if (GamePreferences()->GetAutoFinish())
            FillRandomLetters();
        GamePreferences()->StampModified();
        // Serialising into memory means a failure there leaves the file on disk untouched, because
        // only Commit writes to it.
        TBufferTypeStream buffer(tsmWrite);
        SaveToStream(&buffer);
        // The backup is named from the link's target, so it sits beside the real file.
        file.Commit(buffer.Bytes(), BackupNameOf(file.TargetName()));
    } catch (const EReplaceError& error) {
        // Only replacement errors are translated here; any other error passes through unchanged.
        // FModified and FFileName change only after a commit that succeeded.
        RaiseSaveError(error, FileName);
    }
    FModified = false;
    FFileName = FileName;
}

void TCustomGlyphtrove::SaveToStream(TTypeStream* Stream) {
    // The order written here must be the order ReadGameFile reads. The colour block appears only
    // when the colour-scheme flag written in the play settings is set, which tells the reader
    // whether it is there.
    Stream->WriteString(GlyphtroveHeaderID);
    Stream->WriteInteger(GameFileMajorVersion);
    Stream->WriteInteger(GameFileMinorVersion);
    WriteProperties(Stream);
    WritePlaySettings(Stream);
    if (GamePreferences()->GetIncludeColourScheme())
        WriteColours(Stream);
    WriteCells(Stream);
    WriteWords(Stream);
    WriteWishList(Stream);
}

void TCustomGlyphtrove::WriteProperties(TTypeStream* Stream) const {
    const TWordGameProperties* properties = GamePreferences();
    Stream->WriteString(properties->GetGameTitle());
    Stream->WriteString(properties->GetGameDescription());
    Stream->WriteString(properties->GetGameAuthor());
    Stream->WriteString(properties->GetGameCreated());
    Stream->WriteString(properties->GetGameModified());
    // An empty string fills the sixth string slot of the property block.
    Stream->WriteString(QString()); // reserved
}

void TCustomGlyphtrove::WritePlaySettings(TTypeStream* Stream) const {
    const TWordGameProperties* properties = GamePreferences();
    // The column and row counts come before the cells, so the reader knows how many code and state
    // pairs follow.
    Stream->WriteInteger(ColCount());
    Stream->WriteInteger(RowCount());
    Stream->WriteBoolean(FRandomLettersUsed);
    Stream->WriteBoolean(properties->GetIncludeColourScheme());
    Stream->WriteBoolean(properties->GetAutoFinish());
    Stream->WriteInteger(properties->GetUnusedSpace());
    Stream->WriteBoolean(properties->GetUseTimer());
    Stream->WriteDateTime(properties->GetCountDownTimer());
    Stream->WriteInteger(properties->GetHints());
    Stream->WriteBoolean(properties->GetCanGiveIn());
}

void TCustomGlyphtrove::WriteColours(TTypeStream* Stream) const {
    const TWordGameColourPreferences* colours = GamePreferences()->ColourPreferences();
    // GameFileRoleOrder fixes the order of the colour pairs, foreground before background for each
    // role. ApplyColours reads them back in the same order.
    for (const TWordGameColourRole role : GameFileRoleOrder) {
        Stream->WriteInteger(int32_t(colours->Foreground(role)));
        Stream->WriteInteger(int32_t(colours->Background(role)));
    }
}

// The cells are written column by column, two integers each, which is the layout ForEachFileCell
// reads.
void TCustomGlyphtrove::WriteCells(TTypeStream* Stream) const {
    for (int column = 0; column < ColCount(); ++column)
        for (int row = 0; row < RowCount(); ++row) {
            Stream->WriteInteger(CellCode(GetCellText(column, row)));
            Stream->WriteInteger(int32_t(GetCellState(column, row)));
        }
}

void TCustomGlyphtrove::WriteWords(TTypeStream* Stream) const {
    // The count comes before the words so the reader knows how many follow.
    Stream->WriteInteger(WordCount());
    for (int i = 0; i < WordCount(); ++i) {
        const TWordRec word = GetWordRec(i);
        Stream->WriteString(word.Word);
        Stream->WriteInteger(word.X);
        Stream->WriteInteger(word.Y);
        Stream->WriteInteger(word.Direction);
    }
}

void TCustomGlyphtrove::WriteWishList(TTypeStream* Stream) const {
    // The wish list comes last, as a count followed by that many strings.
    Stream->WriteInteger(FWishList->Count());
    for (int i = 0; i < FWishList->Count(); ++i)
        Stream->WriteString(FWishList->Strings(i));
}

// The file is read in full and checked before anything is applied, so a failure in either of the
// first two steps leaves the open puzzle unchanged.
void TCustomGlyphtrove::LoadFromStream(const QString& FileName, TTypeStream* Stream) {
    const TGameFile file = ReadGameFile(FileName, Stream);
    CheckStoredWords(file);
    ApplyGameFile(file);
}

// Tries the words on the file's own cells, so that a word PlaceWord would
// refuse fails the load before anything of the puzzle changes. Without the
// checks PlaceWord refuses nothing.
void TCustomGlyphtrove::CheckStoredWords(const TGameFile& File) const {
    if (!CheckWords())
        return;
    // The scratch board is sized from the file and holds only each cell's text and state.
    TBoardGame board(File.Columns, File.Rows);
    ForEachFileCell(File, [&](int Column, int Row, const TGameFileCell& Cell) {
        TGameCellRecord record;
        record.Text = Cell.Letter;
        record.State = Cell.State;
        board.WriteCell(Column, Row, record);
    });
    TPlacementTrial trial(board);
    // Words with a direction outside the eight are skipped here, and ApplyWords reports them
    // instead.
    for (const TGameFileWord& word : File.Words)
        if (IsWordDirection(word.Direction))
            trial.Place(word.X, word.Y, TWordDirectionType(word.Direction), word.Word);
}

void TCustomGlyphtrove::ApplyGameFile(const TGameFile& File) {
    FVersion = TWordGameProperties::FormatVersion(File.Major, File.Minor);
    ApplyProperties(File);
    // The board is resized first. ClearGrid and ClearWords then empty the new board, so nothing of
    // the old game remains.
    SetBoardSize(File.Columns, File.Rows);
    ApplyPlaySettings(File);
    ClearGrid();
    ClearWords();
    // The scheme is applied before the cells, so GetCellColours in ApplyCells reads the file's
    // colours.
    if (File.IncludeColourScheme)
        ApplyColours(File);
    ApplyCells(File);
    ApplyWords(File);
    for (const QString& wish : File.Wishes)
        FWishList->Add(wish);
}

void TCustomGlyphtrove::ApplyProperties(const TGameFile& File) {
    TWordGameProperties* properties = GamePreferences();
    properties->SetGameTitle(File.Title);
    properties->SetGameDescription(File.Description);
    properties->SetGameAuthor(File.Author);
    properties->SetGameCreated(PropertyText(File.Created));
    properties->SetGameModified(PropertyText(File.Modified));
}

void TCustomGlyphtrove::ApplyPlaySettings(const TGameFile& File) {
    TWordGameProperties* properties = GamePreferences();
    FRandomLettersUsed = File.RandomLettersUsed;
    properties->SetIncludeColourScheme(File.IncludeColourScheme);
    properties->SetAutoFinish(File.AutoFinish);
    // Stored values outside the filling modes become left blank, so a stored 7, for example, gives
    // usLeftBlank. The test assumes usRandomLetters to usPartialWords are contiguous.
    properties->SetUnusedSpace(File.UnusedSpace >= usRandomLetters &&
                                       File.UnusedSpace <= usPartialWords
                                   ? uint8_t(File.UnusedSpace)
                                   : uint8_t(usLeftBlank));
    properties->SetUseTimer(File.UseTimer);
    properties->SetCountDownTimer(File.CountDown);
    properties->SetHints(File.Hints);
    properties->SetCanGiveIn(File.CanGiveIn);
}

void TCustomGlyphtrove::ApplyColours(const TGameFile& File) {
    TWordGameColourPreferences* colours = GamePreferences()->ColourPreferences();
    // File.Colours must hold two entries for each role in GameFileRoleOrder. ReadGameFile fills it
    // only when the colour-scheme flag is set, which is why the caller checks that flag.
    auto colour = File.Colours.begin();
    for (const TWordGameColourRole role : GameFileRoleOrder) {
        colours->SetForeground(role, *colour++);
        colours->SetBackground(role, *colour++);
    }
}

void TCustomGlyphtrove::ApplyCells(const TGameFile& File) {
    const TGridUpdate update(*this);
    ForEachFileCell(File, [&](int Column, int Row, const TGameFileCell& Cell) {
        // The letter goes into both the shown board and the solution board.
        SetCellText(Column, Row, Cell.Letter);
        SolutionBoard()->SetCellText(Column, Row, Cell.Letter);
        SetCellState(Column, Row, Cell.State);
        // The state is set just above, so the colours read here follow the cell's new state.
        const TCellColours colours = GetCellColours(Column, Row);
        SetCellColours(Column, Row, colours.Background, colours.Foreground);
    });
}

// A direction outside the eight steps nowhere: the word is left out with the
// placement's own message, and the editor's last direction stays one of the
// eight.
void TCustomGlyphtrove::ApplyWords(const TGameFile& File) {
    for (const TGameFileWord& word : File.Words) {
        if (IsWordDirection(word.Direction))
            PlaceWord(word.X, word.Y, TWordDirectionType(word.Direction), word.Word, false);
        else
            ErrorMessage("No direction found");
    }
}

// --- The editor's puzzle

int TGlyphtroveEditor::AddWordToList(const QString& Word, int X, int Y,
                                     TWordDirectionType Direction) {
    // The base adds the word first. With the "remove used words" preference on, the same text is
    // then taken out of the wish list.
    const int index = TCustomGlyphtrove::AddWordToList(Word, X, Y, Direction);
    if (GamePreferences()->GetRemoveUsedWords())
        WishList()->RemoveWord(Word);
    return index;
}
