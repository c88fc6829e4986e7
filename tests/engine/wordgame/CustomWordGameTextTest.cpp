/*
 * Round-trips puzzles through a line-based text format: six property lines (title, description,
 * author, created, modified, version), then the grid rows, an empty line and one word per line,
 * each line ended by CR LF. The fixture keeps two games that share one fake service set, whose
 * folder holds the files and whose clock is set to a fixed moment. Helpers write raw bytes, export
 * a game and read its bytes back, or import a list of lines. The tests compare exported bytes
 * exactly and check how an import rebuilds cells, words and properties. They also compare an
 * import with placing each word by hand, and check that a refused import leaves the puzzle as it
 * was.
 */
#include "engine/wordgame/CustomWordGameUn.h"
#include "tests/engine/wordgame/WordGameFixture.h"

#include "platform/files/TextFile.h"

#include <QFile>
#include <gtest/gtest.h>

namespace {

class TextFileTest : public ::testing::Test {
protected:
    // Both games get the same size, and the clock is fixed so that the stamp an import takes can
    // be compared with DateTimeToStamp(Fake.Clock) in ImportedCellsAndProperties.
    TextFileTest() {
        Game.resize(400, 400);
        Other.resize(400, 400);
        Fake.Clock = EncodeDate(2024, 6, 1) + EncodeTime(9, 30, 0, 0);
    }

    QString Path(const QString& Name) const { return Fake.Folder() + "/" + Name; }

    // ASSERT_TRUE inside a void helper returns from this helper alone on failure, so the calling
    // test goes on; the QFile closes when it leaves scope, before any import opens the same path.
    void WriteFile(const QString& Name, const QByteArray& Bytes) const {
        QFile file(Path(Name));
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        file.write(Bytes);
    }

    // On a failed open the file name is added to the failure message and readAll yields an empty
    // array, so any byte comparison that follows fails as well.
    static QByteArray ReadFile(const QString& FileName) {
        QFile file(FileName);
        EXPECT_TRUE(file.open(QIODevice::ReadOnly)) << FileName;
        return file.readAll();
    }

    // Goes through a real file so that the comparison sees the exact bytes the export writes, line
    // endings included.
    QByteArray ExportBytes(TCustomWordGame& From, const QString& Name) {
        From.ExportToTextFile(Path(Name));
        return ReadFile(Path(Name));
    }

    // Imports lines given without their CR LF endings.
    void Import(const QStringList& Lines) {
        // The join puts no ending after the last line, so one more CR LF is appended; every line
        // is then ended as an exported file ends its lines.
        WriteFile("in.gtx", (Lines.join("\r\n") + "\r\n").toUtf8());
        Game.ImportFromTextFile(Path("in.gtx"));
    }

    // A dot stands for an empty cell, so a row's expected text has one character per column unless
    // a cell holds more than one character.
    static QString Row(const TCustomWordGame& From, int Y) {
        QString text;
        for (int x = 0; x < From.ColCount(); ++x) {
            const QString cell = From.GetCellText(x, Y);
            text += cell.isEmpty() ? QString(".") : cell;
        }
        return text;
    }

    // Each cell's state, use count and text, rows outer.
    static QStringList StatesAndTexts(const TBoardGame& Board) {
        QStringList cells;
        // Rows outer and columns inner, so two boards of the same size give lists in the same
        // order and compare cell for cell.
        for (int y = 0; y < Board.RowCount(); ++y)
            for (int x = 0; x < Board.ColCount(); ++x)
                cells << QString("%1 %2 %3")
                             .arg(Board.GetCellState(x, y))
                             .arg(Board.GetCellUseCount(x, y))
                             .arg(Board.GetCellText(x, y));
        return cells;
    }

    static QStringList Words(const TCustomWordGame& From) {
        QStringList list;
        From.GetWordList(list);
        return list;
    }

    // Game is the puzzle most tests import into; Other is a second puzzle used as the source of an
    // export or as the hand-built twin that an import is compared against.
    FakeServices Fake;
    TTestWordGame Game;
    TTestWordGame Other;
};

// With no description or author both lines stay empty; the blank second row is written as
// underscores, and an empty line separates the grid from the one listed word.
TEST_F(TextFileTest, ExportOfPetsByteForByte) {
    Game.SetGridSize(3, 2);
    Game.PlaceWord(0, 0, wdRight, "CAT", false);
    TWordGameProperties& properties = *Game.GamePreferences();
    properties.SetGameTitle("Pets");
    properties.SetGameCreated("05032001 140709");
    properties.SetGameModified("06032001 080000");
    EXPECT_EQ(ExportBytes(Game, "pets.gtx"), QByteArray("Pets\r\n"
                                                        "\r\n"
                                                        "\r\n"
                                                        "05032001 140709\r\n"
                                                        "06032001 080000\r\n"
                                                        "1.1.0\r\n"
                                                        "CAT\r\n"
                                                        "___\r\n"
                                                        "\r\n"
                                                        "CAT\r\n"));
}

// A line whose characters all lie in the Windows code page is written in it,
// as the original writes it; any other line in UTF-8. Both read back.
TEST_F(TextFileTest, ExportWritesEachLineInTheCodePageWhereItFits) {
    // Only the first 19 bytes are compared: the title line (6 bytes), the description line (11)
    // and the empty author line (2). Reading the file back into Other must decode the two
    // differently encoded lines to the same strings.
    Game.SetGridSize(3, 2);
    Game.PlaceWord(0, 0, wdRight, "CAT", false);
    TWordGameProperties& properties = *Game.GamePreferences();
    properties.SetGameTitle(QString::fromUtf8("Caf\xC3\xA9"));
    properties.SetGameDescription(QString::fromUtf8("\xCE\xA9 and \xC3\xA9"));
    properties.SetGameCreated("05032001 140709");
    properties.SetGameModified("06032001 080000");
    EXPECT_EQ(ExportBytes(Game, "cafe.gtx").left(19).toHex(' ').toStdString(),
              QByteArray("Caf\xE9\r\n\xCE\xA9 and \xC3\xA9\r\n\r\n").toHex(' ').toStdString());

    Other.ImportFromTextFile(Path("cafe.gtx"));
    EXPECT_EQ(Other.GamePreferences()->GetGameTitle(), properties.GetGameTitle());
    EXPECT_EQ(Other.GamePreferences()->GetGameDescription(), properties.GetGameDescription());
}

// Letters, crossings, a dummy, a filler, a hidden and a blank cell, and
// two cells whose text is not one letter.
void MakeRichPuzzle(TTestWordGame& Game) {
    // On the 6 by 5 grid HORSE and HEN share the H at (0,0), EMU runs down-left from the E at
    // (4,0) through (3,1) to (2,2), and YAK runs up the last column from (5,4) to (5,2).
    Game.SetGridSize(6, 5);
    Game.PlaceWord(0, 0, wdRight, "HORSE", false);
    Game.PlaceWord(0, 0, wdBottom, "HEN", false);
    Game.PlaceWord(4, 0, wdBottomLeft, "EMU", false);
    Game.PlaceWord(5, 4, wdTop, "YAK", false);
    // Reads the whole cell record, changes text, state and visibility, and writes it back, so the
    // record's other fields keep their values.
    const auto put = [&](int x, int y, const QString& text, uint32_t state, bool visible) {
        TGameCellRecord cell = Game.GetCell(x, y);
        cell.Text = text;
        cell.State = state;
        cell.Visible = visible;
        Game.WriteCell(x, y, cell);
    };
    put(1, 4, "Q", wgcsDummy, true);
    put(2, 4, "Z", wgcsFiller, true);
    put(3, 4, "", wgcsDummy, false);
    put(4, 4, "", wgcsHighlighted, true); // a matched empty cell: no letter
    put(0, 4, "XY", wgcsDummy, true);     // more than one character
    TWordGameProperties& properties = *Game.GamePreferences();
    properties.SetGameTitle("Farm");
    // The CR LF inside the description comes out as one space in the export below, so the
    // description stays on one line and the file keeps its six property lines.
    properties.SetGameDescription("Animals\r\nof the farm");
    properties.SetGameAuthor("Ann");
    properties.SetGameCreated("01012020 101010");
    properties.SetGameModified("02022020 202020");
    properties.SetGameVersion("1.0.3");
}

TEST_F(TextFileTest, ExportImportExportKeepsTheLines) {
    MakeRichPuzzle(Other);
    const QByteArray first = ExportBytes(Other, "first.gtx");
    // In the last row the two-letter cell is written as its first character, the hidden cell as a
    // space and the matched empty cell as an underscore, so every row keeps one character per
    // column.
    EXPECT_EQ(first, QByteArray("Farm\r\n"
                                "Animals of the farm\r\n"
                                "Ann\r\n"
                                "01012020 101010\r\n"
                                "02022020 202020\r\n"
                                "1.0.3\r\n"
                                "HORSE_\r\n"
                                "E__M__\r\n"
                                "N_U__K\r\n"
                                "_____A\r\n"
                                "XQZ _Y\r\n"
                                "\r\n"
                                "HORSE\r\n"
                                "HEN\r\n"
                                "EMU\r\n"
                                "YAK\r\n"));

    // The second export equals the first although states change on the way, as the checks below
    // show: the filler comes back as a dummy and the matched empty cell as a blank.
    Game.ImportFromTextFile(Path("first.gtx"));
    EXPECT_EQ(ExportBytes(Game, "second.gtx"), first);
    EXPECT_EQ(Words(Game), Words(Other));
    EXPECT_TRUE(Game.Modified());
    EXPECT_EQ(Game.GetCellState(2, 4), uint32_t(wgcsDummy)) << "a filler comes back as a dummy";
    EXPECT_FALSE(Game.GetCellVisible(3, 4));
    EXPECT_EQ(Game.GetCellState(4, 4), uint32_t(wgcsBlank));
    // Words keep their list order, and each comes back with the same start and direction; HORSE
    // and HEN share the start (0,0) and differ only in direction.
    for (int i = 0; i < Game.WordCount(); ++i) {
        const TWordRec was = Other.GetWordRec(i), now = Game.GetWordRec(i);
        EXPECT_EQ(std::make_tuple(now.X, now.Y, now.Direction),
                  std::make_tuple(was.X, was.Y, was.Direction))
            << now.Word.toStdString();
    }
}

// The six property lines every import below starts with.
QStringList Head() {
    return {"Title", "Desc", "Author", "", "", "1.1.0"};
}

TEST_F(TextFileTest, ImportRebuildsGridAndWords) {
    // In the second case CATS lies down the first column, which has four rows, and is still
    // dropped, so the upper length limit is the column count, three, and not the longer side.
    const struct {
        const char* Name;
        QStringList Body;
        QStringList Rows;
        QStringList Words;
    } cases[] = {
        {"a word listed twice or holding # is dropped and the import goes on",
         {"CAT", "OWL", "W__", "", "C#T", "CAT", "CAT", "OWL", "COW"},
         {"CAT", "OWL", "W.."},
         {"CAT", "OWL", "COW"}},
        {"short and overlong words are dropped even when they lie in the grid",
         {"CAB", "ATE", "TEA", "SEA", "", "AT", "CATS", "CAB"},
         {"CAB", "ATE", "TEA", "SEA"},
         {"CAB"}},
        {"a file ending after the grid rows has no words", {"CAT", "DOG"}, {"CAT", "DOG"}, {}},
        {"a shorter row leaves blank cells at its end",
         {"ABCD", "AB", "", "ABCD"},
         {"ABCD", "AB.."},
         {"ABCD"}},
        {"a blank gives a hidden cell, an underscore a blank one",
         {"AB CD", "_____"},
         {"AB.CD", "....."},
         {}},
        {"a letter of the code page beyond ASCII is one cell, upper-cased",
         {"A\u20acB", "_\u00e9_"},
         {"A\u20acB", ".\u00c9."},
         {}},
        {"letters are upper-cased and a word is listed once in any letter case",
         {"owl", "COW", "", "owl", "owl", "OWL", "COW"},
         {"OWL", "COW"},
         {"OWL", "COW"}},
        {"lines that are no words are dropped",
         {"OWL", "", "", "OW", "owl", "OWL"},
         {"OWL"},
         {"OWL"}},
    };
    // Every case imports into the same Game, so each import must replace what the previous case
    // left behind.
    for (const auto& c : cases) {
        SCOPED_TRACE(c.Name);
        Import(Head() + c.Body);
        // ASSERT stops this case on a wrong row count, because the row loop below indexes c.Rows
        // by the game's row count.
        ASSERT_EQ(Game.RowCount(), c.Rows.size());
        for (int y = 0; y < Game.RowCount(); ++y)
            EXPECT_EQ(Row(Game, y), c.Rows[y]) << "row " << y;
        EXPECT_EQ(Words(Game), c.Words);
        EXPECT_TRUE(Game.Modified());
    }
}

TEST_F(TextFileTest, ImportedCellsAndProperties) {
    // The created line "<not specified>" is replaced by a stamp of the fake clock, while the empty
    // modified line stays empty.
    Import({"Title", "Desc", "Author", "<not specified>", "", "2.0.1", "AB CD", "E___"});
    // The column count is taken from the longest row, five; the four-character second row is
    // padded with blanks, which the export below writes as E____.
    EXPECT_EQ(Game.ColCount(), 5);
    const struct {
        int X, Y;
        uint32_t State;
        bool Visible;
        const char* Text;
    } cells[] = {{0, 0, wgcsDummy, true, "A"},
                 {2, 0, wgcsDummy, false, ""},
                 {4, 0, wgcsDummy, true, "D"},
                 {1, 1, wgcsBlank, true, ""},
                 {4, 1, wgcsBlank, true, ""}};
    for (const auto& c : cells) {
        SCOPED_TRACE(testing::Message() << c.X << "," << c.Y);
        EXPECT_EQ(Game.GetCellState(c.X, c.Y), c.State);
        EXPECT_EQ(Game.GetCellVisible(c.X, c.Y), c.Visible);
        EXPECT_EQ(Game.GetCellText(c.X, c.Y), c.Text);
        // No words are listed, so no imported cell is in use by a word.
        EXPECT_EQ(Game.GetCellUseCount(c.X, c.Y), 0);
    }
    const TWordGameProperties& properties = *Game.GamePreferences();
    EXPECT_EQ(properties.GetGameTitle(), "Title");
    EXPECT_EQ(properties.GetGameDescription(), "Desc");
    EXPECT_EQ(properties.GetGameAuthor(), "Author");
    EXPECT_EQ(properties.GetGameCreated(), DateTimeToStamp(Fake.Clock));
    EXPECT_EQ(properties.GetGameModified(), "");
    EXPECT_EQ(properties.GetGameVersion(), "2.0.1");
    // Splitting on LF leaves each CR on its piece; mid(6, 2) skips the six property lines and
    // takes the two grid rows.
    EXPECT_EQ(ExportBytes(Game, "again.gtx").split('\n').mid(6, 2),
              QList<QByteArray>({"AB CD\r", "E____\r"}));
}

TEST_F(TextFileTest, WordLyingTwiceIsPlacedAtTheLastOccurrence) {
    // CAT lies on row 0 and on row 2; the word is placed at the later occurrence, so only row 2
    // carries the word state.
    Import(Head() + QStringList{"CAT", "___", "CAT", "", "CAT"});
    ASSERT_EQ(Game.WordCount(), 1);
    const TWordRec rec = Game.GetWordRec(0);
    EXPECT_EQ(std::make_tuple(rec.X, rec.Y, rec.Direction), std::make_tuple(0, 2, wdRight));
    EXPECT_EQ(Game.GetCellState(0, 2), uint32_t(wgcsWord));
    EXPECT_EQ(Game.GetCellState(0, 0) & wgcsWord, 0u);
}

TEST_F(TextFileTest, ImportEndsAsPlacingEachWordFromTheGridInTurnEnds) {
    // Words that lie many times, palindromes, words inside words.
    const QStringList grid = {"CATTAC", "ABABAB", "CATXYZ", "LEVELQ", "AAAAAA"};
    const struct {
        const char* Name;
        QStringList Words;
    } cases[] = {
        {"all found", {"CAT", "TAC", "ABA", "LEVEL", "AAA"}},
        {"the last one missing", {"CAT", "ABA", "DOG"}},
        {"the last one listed already", {"CAT", "ABA", "CAT"}},
        {"the last one twice", {"ABA", "CAT", "CAT"}},
        {"a missing word again", {"DOG", "CAT", "DOG"}},
        {"a word inside a listed one, twice", {"LEVEL", "EVE", "CAT", "EVE"}},
        {"lines that are no words", {"ABA", "cat", "BAB", "AB", "ABABABA", "A#A"}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.Name);
        // Game reads the grid and the word list in one import, while Other below gets the grid
        // alone and has its words placed one at a time.
        Import(Head() + grid + QStringList{""} + c.Words);
        // The same grid, each word then placed from it as a user would.
        WriteFile("grid.gtx", ((Head() + grid).join("\r\n") + "\r\n").toUtf8());
        Other.ImportFromTextFile(Path("grid.gtx"));
        // The filter follows the import's rules: lines are upper-cased, and lines shorter than
        // three, longer than the column count, holding # or already listed are skipped. A word
        // that cannot be placed throws and is passed over, which the comparisons then expect the
        // import to do too.
        for (const QString& line : c.Words) {
            const QString word = line.toUpper();
            if (word.size() < 3 || word.size() > grid[0].size() || word.contains('#') ||
                Other.IndexOfWord(word) >= 0)
                continue;
            try {
                Other.PlaceWordFromGrid(word);
            } catch (const Exception&) {
            }
        }
        // Other is recoloured once after all placements, before its boards are compared with the
        // imported game's.
        Other.RecolourAllCells();
        EXPECT_EQ(Words(Game), Words(Other));
        for (int i = 0; i < Game.WordCount() && i < Other.WordCount(); ++i) {
            const TWordRec a = Game.GetWordRec(i), b = Other.GetWordRec(i);
            EXPECT_EQ(std::make_tuple(a.X, a.Y, a.Direction),
                      std::make_tuple(b.X, b.Y, b.Direction))
                << a.Word.toStdString();
        }
        EXPECT_TRUE(Game.BoardGame()->GridData() == Other.BoardGame()->GridData())
            << "the cells shown differ";
        EXPECT_TRUE(Game.SolutionBoard()->GridData() == Other.SolutionBoard()->GridData());
        // What is read of the snapshot: its colours are never read.
        EXPECT_EQ(StatesAndTexts(*Game.SnapshotBoard()), StatesAndTexts(*Other.SnapshotBoard()));
        // Highlights left by the last search stay until the next hide, so their count must match
        // as well.
        EXPECT_EQ(Game.HighlightedCellCount(), Other.HighlightedCellCount());
    }
}

// A file holding only a title has no grid lines: every word goes and every cell becomes blank, the
// title is still read, and the absent version line gives an empty version.
TEST_F(TextFileTest, FileWithoutGridLinesEmptiesThePuzzle) {
    MakeRichPuzzle(Game);
    Import({"Only a title"});
    EXPECT_EQ(Game.WordCount(), 0);
    for (int y = 0; y < Game.RowCount(); ++y)
        for (int x = 0; x < Game.ColCount(); ++x)
            EXPECT_EQ(Game.GetCellState(x, y), uint32_t(wgcsBlank));
    EXPECT_EQ(Game.GamePreferences()->GetGameTitle(), "Only a title");
    EXPECT_EQ(Game.GamePreferences()->GetGameVersion(), "");
}

TEST_F(TextFileTest, RefusedImportLeavesThePuzzleUnchanged) {
    MakeRichPuzzle(Game);
    const QByteArray before = ExportBytes(Game, "before.gtx");
    // Both files go beyond any grid the game accepts, so both imports throw; the export after each
    // still equals the one taken before, so nothing in the puzzle is changed before the file is
    // refused.
    const struct {
        const char* Name;
        QByteArray Bytes;
    } files[] = {
        {"a row wider than any grid", "T\r\n\r\n\r\n\r\n\r\n\r\n" + QByteArray(256, 'A') + "\r\n"},
        {"more rows than any grid",
         "T\r\n\r\n\r\n\r\n\r\n\r\n" + QByteArray("AB\r\n").repeated(256)},
    };
    for (const auto& f : files) {
        SCOPED_TRACE(f.Name);
        WriteFile("big.gtx", f.Bytes);
        EXPECT_THROW(Game.ImportFromTextFile(Path("big.gtx")), Exception);
        EXPECT_EQ(ExportBytes(Game, "after.gtx"), before);
    }
    // A missing file throws EInOutError and also leaves the puzzle as it was; exporting into a
    // folder that does not exist throws the same type.
    EXPECT_THROW(Game.ImportFromTextFile(Path("missing.gtx")), EInOutError);
    EXPECT_EQ(ExportBytes(Game, "after.gtx"), before);
    EXPECT_THROW(Game.ExportToTextFile(Path("no/such/folder.gtx")), EInOutError);
}

} // namespace
