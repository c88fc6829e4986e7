/*
 * Tests the HTML page export of a word puzzle. Each test places one word per grid row in the
 * fixture's puzzle, runs the exporter into a file in the fake services' folder, and reads the page
 * back. Pages are checked line by line in order: a fixed head and style sheet, the title line, the
 * grid as one table row per grid row, and the sorted word list four to a row. A credit line and
 * the closing tags follow. Every line ends in CR LF, and non-ASCII text is written as decimal
 * entities. Other tests cover refusals that must leave the exporter not busy, and SetFileName
 * removing the file under the old name.
 */
#include "engine/htmlexport/HTMLExportUn.h"

#include "engine/puzzle/GlyphtroveUn.h"
#include "platform/files/TextFile.h"
#include "support/FakeServices.h"

#include <QFile>
#include <QStringList>
#include <gtest/gtest.h>

namespace {

// The title passed to the exporter; HeadLines expects it in the page title and in the header
// paragraph.
const char* const AppTitle = "Glyphtrove Designer v.1.00b";

// The lines of the page's head and style sheet, as every page starts.
QStringList HeadLines() {
    return {
        "<HTML>",
        "<HEAD>",
        "<META NAME=\"GENERATOR\" Content=\"Fernhallow Tessellex 1.10\">",
        "<TITLE>Fernhallow Software Glyphtrove Designer v.1.00b</TITLE>",
        "<STYLE>",
        "BODY",
        "{",
        "    FONT-FAMILY: Arial;",
        "}",
        ".header",
        "{",
        "    FONT-SIZE: x-large;",
        "    FONT-FAMILY: Arial;",
        "    TEXT-ALIGN: center",
        "}",
        ".title",
        "{",
        "    FONT-SIZE: large;",
        "    FONT-FAMILY: Arial;",
        "    TEXT-ALIGN: center",
        "}",
        ".description",
        "{",
        "    FONT-SIZE: medium;",
        "    FONT-FAMILY: Arial;",
        "    TEXT-ALIGN: center",
        "}",
        ".grid",
        "{",
        "    BORDER-RIGHT: thin solid;",
        "    PADDING-RIGHT: 1pt;",
        "    BORDER-TOP: thin solid;",
        "    PADDING-LEFT: 1pt;",
        "    PADDING-BOTTOM: 1pt;",
        "    MARGIN: 1pt;",
        "    BORDER-LEFT: thin solid;",
        "    WIDTH: 8pt;",
        "    LINE-HEIGHT: 180%;",
        "    PADDING-TOP: 1pt;",
        "    BORDER-BOTTOM: thin solid;",
        "    LETTER-SPACING: normal;",
        "    HEIGHT: 8pt;",
        "    TEXT-ALIGN: center",
        "}",
        ".words",
        "{",
        "    BORDER-RIGHT: 0pt;",
        "    BORDER-TOP: 0pt;",
        "    FONT-SIZE: x-small;",
        "    BORDER-LEFT: 0pt;",
        "    BORDER-BOTTOM: 0pt;",
        "    FONT-FAMILY: Arial;",
        "    TEXT-ALIGN: left",
        "}",
        ".gridtext",
        "{",
        "    BORDER-RIGHT: medium none;",
        "    BORDER-TOP: medium none;",
        "    FONT-SIZE: x-small;",
        "    BORDER-LEFT: medium none;",
        "    BORDER-BOTTOM: medium none;",
        "    FONT-FAMILY: \"Courier New\";",
        "    TEXT-ALIGN: center",
        "}",
        "</STYLE>",
        "</HEAD>",
        "<BODY>",
        "<P class=header>Glyphtrove Designer v.1.00b</P>",
    };
}

// The opening lines of the grid table and of the word table. Both tables close with the same
// "</TABLE></P>" line.
const char* const GridTableLine =
    "<TABLE style=\"WIDTH: 80%\" borderColor=black cellSpacing=1 borderColorDark=gray "
    "cellPadding=1 width=\"80%\" align=center borderColorLight=silver border=1>";
const char* const WordTableLine =
    "<P><TABLE cellSpacing=1 cellPadding=1 width=\"90%\" align=center border=0>";

class HTMLExportTest : public ::testing::Test {
protected:
    // Fake is declared before Puzzle and PageFile, so it is built first and its folder can be read
    // here.
    HTMLExportTest() {
        Puzzle.resize(400, 400);
        PageFile = Fake.Folder() + "/page.html";
    }

    // One word per row, rightwards from column 0.
    void MakePuzzle(int Columns, const QStringList& Words) {
        // The grid is Columns wide and one row high per word, and each word is placed rightwards
        // from the row's first cell.
        Puzzle.SetGridSize(Columns, int(Words.size()));
        for (int row = 0; row < Words.size(); ++row)
            Puzzle.PlaceWord(0, row, wdRight, Words[row], false);
    }

    // Runs a full export. Busy must be false once Execute returns. The file is then read back as
    // raw bytes.
    QByteArray Export() {
        TGlyphtroveHTMLExport exporter;
        exporter.SetTitle(AppTitle);
        exporter.SetFileName(PageFile);
        exporter.SetGame(&Puzzle);
        exporter.Execute();
        EXPECT_FALSE(exporter.Busy());
        QFile file(PageFile);
        EXPECT_TRUE(file.open(QIODevice::ReadOnly));
        return file.readAll();
    }

    // The page's lines; every line must end with CR LF.
    QStringList ExportLines() {
        // Splitting on CR LF leaves an empty piece after the final line end, which removeLast
        // drops; a bare LF would stay inside a line and fail the line comparisons.
        const QByteArray bytes = Export();
        EXPECT_TRUE(bytes.endsWith("\r\n"));
        QStringList lines = QString::fromLatin1(bytes).split("\r\n");
        lines.removeLast();
        return lines;
    }

    // The lines between the word table's opening and closing lines.
    QStringList WordTableRows() {
        const QStringList lines = ExportLines();
        // lastIndexOf picks the word table's closing line, because the grid table closes with the
        // same text earlier. If the opening line is missing, indexOf gives -1 and from becomes 0.
        const int from = int(lines.indexOf(WordTableLine)) + 1;
        const int to = int(lines.lastIndexOf("</TABLE></P>"));
        return lines.mid(from, to - from);
    }

    FakeServices Fake;
    TCustomGlyphtrove Puzzle;
    QString PageFile;
};

TEST_F(HTMLExportTest, PageOfASmallPuzzleLineForLine) {
    const QStringList words{"EMU", "YAK", "BAT", "OWL", "ANT", "PIG", "COW", "ELK", "APE"};
    // Nine three-letter words in a 3-column grid give nine grid rows of three cells, each holding
    // the letter at that position of its word.
    MakePuzzle(3, words);
    Puzzle.GamePreferences()->SetGameTitle("Pets");

    QStringList expected = HeadLines();
    expected << "<P class=title>Pets"
             << "<P>" << GridTableLine;
    for (const QString& word : words) {
        expected << "<TR class=grid>";
        for (const QChar letter : word)
            expected << QString("<TD class=gridtext><P align=center>%1</P></TD>").arg(letter);
        expected << "</TR>";
    }
    // The word list is sorted and split four to a row. The ninth word opens a third row, and the
    // table closes right after it without a "</TR>".
    expected << "</TABLE></P>" << WordTableLine;
    expected << "<TR>"
             << "<TD class=words align=left>ANT</TD>"
             << "<TD class=words align=left>APE</TD>"
             << "<TD class=words align=left>BAT</TD>"
             << "<TD class=words align=left>COW</TD>"
             << "</TR>"
             << "<TR>"
             << "<TD class=words align=left>ELK</TD>"
             << "<TD class=words align=left>EMU</TD>"
             << "<TD class=words align=left>OWL</TD>"
             << "<TD class=words align=left>PIG</TD>"
             << "</TR>"
             << "<TR>"
             << "<TD class=words align=left>YAK</TD>"
             << "</TABLE></P>";

    const QStringList lines = ExportLines();
    // Three lines follow the expected ones: the credit line, "</BODY>" and "</HTML>".
    ASSERT_EQ(lines.size(), expected.size() + 3);
    for (int i = 0; i < expected.size(); ++i)
        EXPECT_EQ(lines[i].toStdString(), expected[i].toStdString()) << "line " << i + 1;
    // The credit line: one paragraph in font size 1, then the end of the page.
    EXPECT_TRUE(lines[expected.size()].startsWith("<P><FONT size=1>"));
    EXPECT_TRUE(lines[expected.size()].endsWith("</FONT></P>"));
    EXPECT_EQ(lines.mid(expected.size() + 1), QStringList({"</BODY>", "</HTML>"}));

    QStringList order;
    Puzzle.GetWordList(order);
    EXPECT_EQ(order, words) << "the puzzle's own word order stays";
}

TEST_F(HTMLExportTest, AuthorDescriptionAndTextsOutsideAscii) {
    MakePuzzle(3, {"GNU"});
    // The cell record is read, changed only in its text and written back, so the other fields of
    // (2,0), the last letter of "GNU", stay as placed.
    Puzzle.WriteCell(2, 0, [&] {
        TGameCellRecord cell = Puzzle.GetCell(2, 0);
        cell.Text = QString::fromUtf8("\xc3\x89"); // É
        return cell;
    }());
    TWordGameProperties& properties = *Puzzle.GamePreferences();
    properties.SetGameTitle("Cats & <Dogs>");
    properties.SetGameAuthor(QString::fromUtf8("Ren\xc3\xa9"));
    properties.SetGameDescription(QString::fromUtf8("Pets \xe2\x82\xac 100%s"));

    const QByteArray bytes = Export();
    // Every byte must lie from 0x0a to 0x7f, so non-ASCII characters in the title, author,
    // description and cells all come out as entities.
    for (const char c : bytes)
        ASSERT_GE(uint8_t(c), 0x0a) << "only ASCII and line ends";
    for (const char c : bytes)
        ASSERT_LT(uint8_t(c), 0x80);
    const QStringList lines = QString::fromLatin1(bytes).split("\r\n");
    // The title line directly follows the header paragraph. With an author it reads title, " by ",
    // author, then "</P>"; without one, as in the first test, it is the bare title. The "&" and
    // "<" of the title and the literal "%s" of the description pass through unchanged.
    const int at = int(lines.indexOf("<P class=header>Glyphtrove Designer v.1.00b</P>")) + 1;
    EXPECT_EQ(lines[at], "<P class=title>Cats & <Dogs> by Ren&#233;</P>");
    EXPECT_EQ(lines[at + 1], "<P class=description>Pets &#8364; 100%s</P>");
    EXPECT_EQ(lines[at + 2], "<P>");
    EXPECT_TRUE(lines.contains("<TD class=gridtext><P align=center>&#201;</P></TD>"));
}

TEST_F(HTMLExportTest, WordTableRowsByFours) {
    // Each case gives the words and the exact lines between the word table lines. No words give no
    // rows. Four words give one closed row. Five give the sorted first four, then an unclosed row
    // holding "EEE".
    const struct {
        QStringList Words;
        QStringList Rows;
    } cases[] = {
        {{}, {}},
        {{"AAA", "BBB", "CCC", "DDD"},
         {"<TR>", "<TD class=words align=left>AAA</TD>", "<TD class=words align=left>BBB</TD>",
          "<TD class=words align=left>CCC</TD>", "<TD class=words align=left>DDD</TD>", "</TR>"}},
        {{"EEE", "AAA", "BBB", "CCC", "DDD"},
         {"<TR>", "<TD class=words align=left>AAA</TD>", "<TD class=words align=left>BBB</TD>",
          "<TD class=words align=left>CCC</TD>", "<TD class=words align=left>DDD</TD>", "</TR>",
          "<TR>", "<TD class=words align=left>EEE</TD>"}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.Words.join(",").toStdString());
        // The fixture's puzzle is rebuilt by MakePuzzle for each case before the export.
        MakePuzzle(3, c.Words);
        EXPECT_EQ(WordTableRows(), c.Rows);
    }
}

// An export whose grid step starts the export again, as a re-entrant call
// during a running export would.
class TReentrantExport : public TGlyphtroveHTMLExport {
protected:
    // Calls Execute while the outer Execute is still running, so the inner call meets the busy
    // state.
    void WriteGrid() override { Execute(); }
};

// The busy refusal must come out of the outer Execute and still leave Busy false. Without a game
// the refusal happens before any file exists. A missing folder raises EInOutError and also leaves
// Busy false.
TEST_F(HTMLExportTest, RefusalsLeaveNothingBusy) {
    MakePuzzle(3, {"OWL"});
    TReentrantExport reentrant;
    reentrant.SetFileName(PageFile);
    reentrant.SetGame(&Puzzle);
    try {
        reentrant.Execute();
        ADD_FAILURE() << "no busy refusal";
    } catch (const Exception& error) {
        EXPECT_EQ(error.Message(), "Currently busy, please wait until completed");
    }
    EXPECT_FALSE(reentrant.Busy());

    TGlyphtroveHTMLExport noGame;
    noGame.SetFileName(Fake.Folder() + "/none.html");
    try {
        noGame.Execute();
        ADD_FAILURE() << "no refusal without a game";
    } catch (const Exception& error) {
        EXPECT_EQ(error.Message(), "Word game not assigned");
    }
    EXPECT_FALSE(QFile::exists(Fake.Folder() + "/none.html"));

    TGlyphtroveHTMLExport noFolder;
    noFolder.SetFileName(Fake.Folder() + "/missing/page.html");
    noFolder.SetGame(&Puzzle);
    EXPECT_THROW(noFolder.Execute(), EInOutError);
    EXPECT_FALSE(noFolder.Busy());
}

// The first export writes PageFile. A second exporter that only names that file and then names
// another removes it, even though it never wrote the file.
TEST_F(HTMLExportTest, SetFileNameDeletesTheFileOfTheOldName) {
    MakePuzzle(3, {"OWL"});
    Export();
    ASSERT_TRUE(QFile::exists(PageFile));
    TGlyphtroveHTMLExport exporter;
    exporter.SetFileName(PageFile);
    exporter.SetFileName(Fake.Folder() + "/other.html");
    EXPECT_FALSE(QFile::exists(PageFile));
}

} // namespace
