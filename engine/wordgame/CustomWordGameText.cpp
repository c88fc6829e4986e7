// The game export file ("gtx"): six property lines, the grid one row per
// line, an empty line, then the listed words. Positions are not stored; the
// import finds each word in the grid again.
#include "engine/wordgame/CustomWordGameUn.h"

#include "engine/wordgame/TextGameUn.h"
#include "platform/core/Exception.h"
#include "platform/values/Format.h"
#include "platform/values/TextBytes.h"

#include <QHash>
#include <QSet>
#include <QStringList>

namespace {

const QString BlankCellChar = QStringLiteral("_");
const QString HiddenCellChar = QStringLiteral(" ");

// A property line must stay one line, or every later line would shift.
QString SingleLine(QString Text) {
    Text.replace("\r\n", " ");
    Text.replace('\r', ' ');
    Text.replace('\n', ' ');
    return Text;
}

// Exactly one character per cell, so that every row keeps the grid's width.
QString TextCellChar(const TCustomWordGame& Game, int Column, int Row) {
    const TGameCellRecord cell = Game.GetCell(Column, Row);
    if (cell.State == wgcsBlank)
        return BlankCellChar;
    if (!cell.Visible)
        return HiddenCellChar;
    return cell.Text.isEmpty() ? BlankCellChar : CellCharacters(cell.Text).first();
}

// A game file keeps a cell's letter as one byte of the code page: a letter
// that no byte reads back as would come back from it as another.
bool IsStorableLetter(const QString& Char) {
    return Char.size() == 1 && CodePageByte(Char.at(0)) > 0;
}

// A hand-written file's letters take the case the program's own cells and
// words have, in every language: a letter whose capital is one letter that
// a game file can store becomes it. Others (ß, µ) stay as they are.
QString UpperCaseStorableLetters(const QString& Text) {
    QString upper = Text;
    for (QChar& letter : upper) {
        const QChar capital = letter.toUpper();
        if (CodePageByte(capital) > 0)
            letter = capital;
    }
    return upper;
}

QString CodePoint(const QString& Char) {
    return QString::number(Char.toUcs4().value(0), 16).toUpper().rightJustified(4, '0');
}

// Checked before the import changes anything, so a refused file leaves the
// puzzle as it was.
void CheckStorableLetters(const TTextGame& Text, const QString& FileName) {
    for (size_t row = 0; row < Text.Rows.size(); ++row)
        for (const QString& cell : Text.Rows[row])
            if (!IsStorableLetter(cell))
                throw Exception(Format("Line %d of \"%s\" holds \"%s\" (U+%s), a letter that a "
                                       "game file cannot store",
                                       TextPropertyCount + 1 + int(row), FileName, cell,
                                       CodePoint(cell)));
}

// Cells take letters as the program's own cells hold them: upper case.
void ImportTextCell(TCustomWordGame& Game, int Column, int Row, const QString& Char) {
    if (!Game.BoardGame()->IsValidCell(Column, Row))
        return; // the control refused the size
    TGameCellRecord cell = Game.GetCell(Column, Row);
    cell.UseCount = 0;
    cell.ImageIndex = -1;
    cell.Shaded = false;
    cell.Visible = Char != HiddenCellChar;
    cell.State = Char == BlankCellChar ? wgcsBlank : wgcsDummy;
    cell.Text = Char == BlankCellChar || Char == HiddenCellChar ? QString()
                                                                : UpperCaseStorableLetters(Char);
    Game.WriteCell(Column, Row, cell);
}

// The lines that can be words, upper-cased as the cells are.
QStringList ImportableWords(const QStringList& Lines, int MaxCells) {
    QStringList words;
    for (const QString& line : Lines) {
        const QString word = UpperCaseStorableLetters(line);
        if (IsImportableWord(word, MaxCells))
            words << word;
    }
    return words;
}

// Whether a word still to come is sure to be found in the grid and placed
// there: its look-up takes off the highlights of those before it, and its
// placement takes the board's snapshot again. Such a word lies in the grid
// and is neither listed yet nor the word in turn, whose placement could
// list it.
class TLaterPlacements {
public:
    // Words found in the grid only.
    explicit TLaterPlacements(const QStringList& Words) {
        for (const QString& word : Words)
            ++FLater[word];
        FUnlisted = int(FLater.size());
    }
    // Word's turn has come.
    void Pass(const QString& Word) {
        if (--FLater[Word] == 0 && !FListed.contains(Word))
            --FUnlisted;
    }
    void NoteListed(const QString& Word) {
        if (FListed.contains(Word))
            return;
        FListed.insert(Word);
        if (FLater.value(Word) > 0)
            --FUnlisted;
    }
    // Whether such a word comes after Word, whose turn it is.
    bool SureAfter(const QString& Word) const {
        const bool laterTwin = FLater.value(Word) > 0 && !FListed.contains(Word);
        return FUnlisted - (laterTwin ? 1 : 0) > 0;
    }

private:
    QHash<QString, int> FLater;
    QSet<QString> FListed;
    // The texts still to come that are not listed.
    int FUnlisted = 0;
};

// A word already listed, or one whose placement raises, is left out and the
// import goes on with the next. A word's highlights that a later look-up
// takes off before anything draws or copies them are left out too.
void ImportTextWord(TCustomWordGame& Game, const QString& Word, const std::vector<TGridRun>& Runs,
                    TLaterPlacements& Later) {
    if (!Runs.empty())
        Later.Pass(Word);
    if (Game.IndexOfWord(Word) >= 0)
        return;
    try {
        Game.PlaceWordFromRuns(Word, Runs, !Later.SureAfter(Word));
    } catch (const Exception&) {
    }
    if (Game.IndexOfWord(Word) >= 0)
        Later.NoteListed(Word);
}

} // namespace

void TCustomWordGame::ExportToTextFile(const QString& FileName) {
    TTextGame text;
    const TWordGameProperties& properties = *FGamePreferences;
    text.Properties = {properties.GetGameTitle(),    properties.GetGameDescription(),
                       properties.GetGameAuthor(),   properties.GetGameCreated(),
                       properties.GetGameModified(), properties.GetGameVersion()};
    for (QString& property : text.Properties)
        property = SingleLine(property);
    for (int row = 0; row < RowCount(); ++row) {
        QStringList cells;
        for (int column = 0; column < ColCount(); ++column)
            cells << TextCellChar(*this, column, row);
        text.Rows.push_back(cells);
    }
    GetWordList(text.Words);
    WriteTextGame(text, FileName);
}

void TCustomWordGame::ImportFromTextFile(const QString& FileName) {
    const TTextGame text = ReadTextGame(FileName);
    CheckStorableLetters(text, FileName);
    SetGridSize(text.Width, int(text.Rows.size()));
    NewGame(text.Properties[tpTitle], text.Properties[tpDescription]);
    FGamePreferences->SetGameAuthor(text.Properties[tpAuthor]);
    FGamePreferences->SetGameCreated(text.Properties[tpCreated]);
    FGamePreferences->SetGameModified(text.Properties[tpModified]);
    FGamePreferences->SetGameVersion(text.Properties[tpVersion]);
    for (size_t row = 0; row < text.Rows.size(); ++row)
        for (int column = 0; column < text.Rows[row].size(); ++column)
            ImportTextCell(*this, column, int(row), text.Rows[row][column]);
    // Placing a word found in the grid leaves every letter as it was, so one
    // search of the grid serves all the words.
    const QStringList words = ImportableWords(text.Words, ColCount());
    const std::vector<std::vector<TGridRun>> runs = TGridWordFinder(words, true).Find(*BoardGame());
    {
        // Each word repaints its cells; the grid is drawn once after them all.
        const TGridUpdate update(*this);
        QStringList found;
        for (int i = 0; i < int(words.size()); ++i)
            if (!runs[size_t(i)].empty())
                found << words[i];
        TLaterPlacements later(found);
        for (int i = 0; i < int(words.size()); ++i)
            ImportTextWord(*this, words[i], runs[size_t(i)], later);
    }
    RecolourAllCells();
    FModified = true;
}
