/*
 * Tests THTMLPrintEngine the way the print preview drives it. A fixture puts the engine's control
 * in a window and records every progress report. Pages are loaded by calling Navigate and then
 * pumping events until Busy turns false. The tests then check the loaded Document, the tables
 * TTextTables finds in its blocks, the paginated copy PrintedPages returns for a page layout, and
 * the PDF bytes from Print. Helpers draw one printed page to an image at a chosen dpi, count
 * pixels of a colour, and find where the grid lands across the pages. Loading must finish before
 * Document, PrintedPages or Print are used, because Document stays null while the engine is busy.
 */
#include "platform/PrintEngine.h"

#include "engine/puzzle/GlyphtroveUn.h"
#include "platform/Exception.h"
#include "platform/TextTables.h"
#include "support/FakeServices.h"
#include "support/LargeInputs.h"
#include "support/OddFiles.h"
#include "support/PuzzlePage.h"
#include "support/Screenshot.h"
#include "support/TestFiles.h"

#include <QAbstractTextDocumentLayout>
#include <QCoreApplication>
#include <QDesktopServices>
#include <QFontInfo>
#include <QPageLayout>
#include <QPainter>
#include <QPrintPreviewDialog>
#include <QPrintPreviewWidget>
#include <QPrinter>
#include <QTest>
#include <QTextBlock>
#include <QTextBrowser>
#include <QTextCursor>
#include <QTextDocument>
#include <QTextFrame>
#include <QTextLayout>
#include <algorithm>
#include <gtest/gtest.h>
#include <memory>

namespace {

// Page Index of the printed pages, drawn at Dpi as a printer draws them:
// the page's 96 dpi pixels scaled onto the device's.
QImage PageImage(QTextDocument& pages, int index, int Dpi = 96) {
    // pageSize is in the document's 96 dpi units, so the image is that size times Dpi/96. For
    // example, at 1200 dpi the scale is 12.5 and a page 800 wide becomes 10000 pixels.
    const QSizeF size = pages.pageSize();
    const qreal scale = Dpi / 96.0;
    QImage image((size * scale).toSize(), QImage::Format_RGB32);
    // 96 dpi gives 96 / 0.0254 ≈ 3779.5, rounded to 3780 dots per metre, so text laid out against
    // the image uses the same resolution the pixels are drawn at.
    image.setDotsPerMeterX(qRound(Dpi / 0.0254));
    image.setDotsPerMeterY(qRound(Dpi / 0.0254));
    image.fill(Qt::white);
    QPainter painter(&image);
    painter.scale(scale, scale);
    // The paginated document is one tall strip. Shifting up by index page heights and clipping to
    // that page's rectangle draws only page index. For example, with index 2 and height 1000, it
    // translates by -2000 and draws y 2000 to 3000.
    painter.translate(0, -index * size.height());
    pages.drawContents(&painter, QRectF(QPointF(0, index * size.height()), size));
    return image;
}

// A window holding the engine's control, as the print preview holds it.
class PrintEngineTest : public ::testing::Test {
protected:
    // The control fills the window. Each (progress, progressMax) pair is appended in arrival
    // order, so tests can check that progress never goes back and ends at 100 of 100.
    PrintEngineTest() {
        Window.resize(600, 500);
        Engine = std::make_unique<THTMLPrintEngine>(&Window);
        Engine->Control()->setGeometry(0, 0, 600, 500);
        Engine->OnProgressChange = [this](int progress, int progressMax) {
            Progress.emplace_back(progress, progressMax);
        };
    }

    // Gives tests the engine's control as the QTextBrowser they read, measure and click.
    QTextBrowser& Browser() { return *static_cast<QTextBrowser*>(Engine->Control()); }

    // Loads the page as the print preview waits for it: letting window
    // messages run while the engine is busy.
    void Load(const QString& page) {
        // Navigate returns while loading goes on. WaitForMoreEvents blocks until an event arrives
        // instead of spinning, and the loop ends once Busy is false.
        Engine->Navigate(page);
        while (Engine->Busy())
            QCoreApplication::processEvents(QEventLoop::WaitForMoreEvents);
    }

    QString WritePage(const QString& name, const QByteArray& bytes) {
        // The page goes into the fake services' folder, and the full path is returned for Load or
        // Navigate.
        const QString path = Fake.Folder() + "/" + name;
        WriteBytes(path, bytes);
        return path;
    }

    // The first page as printed on A4 paper without printer margins, drawn
    // at 96 dpi.
    QImage FirstPage() {
        // Empty margins make the body the whole sheet. The unique_ptr PrintedPages returns is a
        // temporary that lives to the end of this statement, so the document outlives the
        // PageImage call.
        const QPageLayout a4(QPageSize(QPageSize::A4), QPageLayout::Portrait, QMarginsF());
        return PageImage(*Engine->PrintedPages(a4), 0);
    }

    QByteArray PrintToPdf() {
        // The PDF goes to a fixed name in the fake folder and is read back after Print, so tests
        // can search its bytes for markers.
        QPrinter printer(QPrinter::HighResolution);
        printer.setOutputFormat(QPrinter::PdfFormat);
        printer.setPageSize(QPageSize(QPageSize::A4));
        const QString pdf = Fake.Folder() + "/page.pdf";
        printer.setOutputFileName(pdf);
        Engine->Print(printer);
        return ReadBytes(pdf);
    }

    FakeServices Fake;
    QWidget Window;
    std::unique_ptr<THTMLPrintEngine> Engine;
    // The (progress, max) pairs in the order the engine reported them.
    std::vector<std::pair<int, int>> Progress;
};

// Masking with 0xffffff compares only the colour bits, so an opaque pixel matches the colour that
// qRgb gives whatever its alpha byte holds.
int PixelsOfColour(const QImage& image, QRgb colour) {
    int count = 0;
    for (int y = 0; y < image.height(); ++y)
        for (int x = 0; x < image.width(); ++x)
            count += (image.pixel(x, y) & 0xffffff) == (colour & 0xffffff);
    return count;
}

// The tables the document's lines hold, in page order.
std::vector<const TTextTable*> TablesOf(const QTextDocument& document) {
    std::vector<const TTextTable*> tables;
    for (QTextBlock block = document.begin(); block.isValid(); block = block.next()) {
        // A table covers a run of consecutive blocks that all map to the same table. Pushing only
        // when it differs from the last entry collapses each run to one entry. A table that came
        // back after a different one would be listed again.
        const TTextTable* table = TTextTables::TableAt(block);
        if (table && (tables.empty() || tables.back() != table))
            tables.push_back(table);
    }
    return tables;
}

TEST_F(PrintEngineTest, PuzzlePagePrintsToPdfAndPictureScreenshot) {
    const QString page = WritePuzzlePage(Fake.Folder());
    Engine->Navigate(page);
    // Straight after Navigate the engine must be busy and offer no Document. Only after the event
    // loop drains does the document exist.
    EXPECT_TRUE(Engine->Busy());
    EXPECT_EQ(Engine->Document(), nullptr) << "nothing to preview while loading";
    while (Engine->Busy())
        QCoreApplication::processEvents(QEventLoop::WaitForMoreEvents);
    ASSERT_FALSE(Progress.empty());
    EXPECT_EQ(Progress.back(), (std::pair<int, int>{100, 100}));
    // std::is_sorted on pairs compares the progress value first, so this checks that progress
    // never decreased.
    EXPECT_TRUE(std::is_sorted(Progress.begin(), Progress.end()));
    QTextDocument& document = *Engine->Document();

    const QString text = document.toPlainText();
    EXPECT_TRUE(text.contains("Glyphtrove"));
    EXPECT_TRUE(text.contains("Animals of the World by the Glyphtrove tests"));
    EXPECT_TRUE(text.contains("Twelve animals hide in the grid."));
    const std::vector<const TTextTable*> tables = TablesOf(document);
    // Exactly two tables are expected: the 15 x 15 grid with one character per cell, then the
    // four-column word list.
    ASSERT_EQ(tables.size(), 2u);
    const TTextTable& grid = *tables[0];
    const TTextTable& words = *tables[1];
    EXPECT_TRUE(grid.Grid);
    EXPECT_EQ(grid.Columns, 15);
    EXPECT_EQ(grid.Rows.size(), 15u);
    EXPECT_EQ(grid.Rows[0][0].size(), 1);
    EXPECT_FALSE(words.Grid);
    EXPECT_EQ(words.Columns, 4);
    QStringList listed;
    // Joining the rows reads the word table left to right, top to bottom, which must equal the
    // puzzle's words in sorted order.
    for (const QStringList& row : words.Rows)
        listed += row;
    QStringList sorted = PuzzlePageWords();
    sorted.sort();
    EXPECT_EQ(listed, sorted);

    // The grid cells in Courier New's fixed pitch, the words in Arial's.
    const QFont cell = grid.Look.Font;
    EXPECT_EQ(cell.family(), "Courier New");
    // QFontInfo reports the font actually matched, so fixedPitch checks the substitute. The
    // matched family is streamed on failure to show which one it was.
    EXPECT_TRUE(QFontInfo(cell).fixedPitch()) << QFontInfo(cell).family().toStdString();
    const QFont word = words.Look.Font;
    // Takes the first entry of the family list, falling back to family() when the list is empty.
    EXPECT_EQ(word.families().value(0, word.family()), "Arial");
    EXPECT_FALSE(QFontInfo(word).fixedPitch());

    const QByteArray bytes = PrintToPdf();
    EXPECT_TRUE(bytes.startsWith("%PDF-"));
    EXPECT_TRUE(bytes.contains("/Type /Page"));
    // The fonts that stand in for the page's, embedded.
    EXPECT_TRUE(bytes.contains("LiberationMono"));
    EXPECT_TRUE(bytes.contains("LiberationSans"));

    const QImage picture = FirstPage();
    KeepScreenshot(picture, "PrintedPuzzlePage");
    // More than 2000 black pixels on the first page shows that letters and grid lines were really
    // drawn.
    EXPECT_GT(PixelsOfColour(picture, qRgb(0, 0, 0)), 2000) << "text and grid lines drawn";
}

TEST_F(PrintEngineTest, PageTextIsUtf8OrElseWindows1252) {
    // The same text spelled three ways: as raw UTF-8, as single-byte Windows-1252, and as numeric
    // character references. All three must decode to the one string built from the UTF-8 bytes.
    const struct {
        const char* Name;
        QByteArray Bytes;
    } cases[] = {
        {"utf8", "<HTML><BODY><P>Caf\xc3\xa9 \xe2\x82\xac 5</P></BODY></HTML>"},
        {"cp1252", "<HTML><BODY><P>Caf\xe9 \x80 5</P></BODY></HTML>"},
        {"references", "<HTML><BODY><P>Caf&#233; &#8364; 5</P></BODY></HTML>"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.Name);
        // Each case reloads the same engine, so every page replaces the one before it.
        Load(WritePage(QString(c.Name) + ".html", c.Bytes));
        EXPECT_EQ(Engine->Document()->toPlainText(),
                  QString::fromUtf8("Caf\xc3\xa9 \xe2\x82\xac 5"));
    }
}

TEST_F(PrintEngineTest, PageThatCannotBeReadRaisesAndLeavesNothingToPreview) {
    // A readable page is loaded first, so each failing Navigate below must be seen to clear it
    // rather than leave it showing.
    Load(WritePage("good.html", "<P>Old page</P>"));
    const QString missing = Fake.Folder() + "/missing.html", pipe = Fake.Folder() + "/pipe.html";
    ASSERT_TRUE(MakeNamedPipe(pipe));
    const struct {
        QString Path;
        std::string Message;
    } cases[] = {
        {missing, "Cannot open file \"" + missing.toStdString() + "\". No such file or directory"},
        {Fake.Folder(), "Cannot open file \"" + Fake.Folder().toStdString() + "\"."},
        {pipe, "Cannot open file \"" + pipe.toStdString() + "\". Permission denied"},
    };
    const HangGuard guard;
    for (const auto& c : cases) {
        SCOPED_TRACE(c.Path.toStdString());
        const std::string message = MessageOf([&] { Engine->Navigate(c.Path); });
        // Only the expected prefix is compared, since the system's text may go on after it. A
        // shorter message fails because substr then returns the whole message.
        EXPECT_EQ(message.substr(0, c.Message.size()), c.Message);
        EXPECT_FALSE(Engine->Busy());
        EXPECT_EQ(Engine->Document(), nullptr);
        EXPECT_TRUE(Browser().toPlainText().isEmpty()) << "the old page is not left showing";
        EXPECT_EQ(MessageOf([&] { Engine->PrintPreview(); }), "No page has been loaded to preview");
    }
    // No modal dialog may run, so PrintPreview must raise before opening any preview.
    EXPECT_TRUE(Fake.ModalsRun.empty());
}

// Receives the desktop's "open this address" requests.
class TUrlRecorder : public QObject {
    Q_OBJECT
public:
    // Every URL handed to Open, in the order received.
    std::vector<QUrl> Opened;
public slots:
    // The slot's name must match the "Open" string given to setUrlHandler, which calls it by name.
    void Open(const QUrl& url) { Opened.push_back(url); }
};

// The page links a style sheet that would paint the body green, a script that would write text,
// and a magenta picture by relative, absolute local and loopback addresses, plus a link. The test
// passes only if none of these takes effect.
TEST_F(PrintEngineTest, PageRunsNoScriptFetchesNothingAndFollowsNoLink) {
    QImage magenta(64, 64, QImage::Format_RGB32);
    magenta.fill(qRgb(255, 0, 255));
    ASSERT_TRUE(magenta.save(Fake.Folder() + "/pic.png"));
    WriteBytes(Fake.Folder() + "/style.css", "BODY { background-color: #00ff00 }");
    // File URL bytes ready to splice into the HTML.
    const QByteArray folder = QUrl::fromLocalFile(Fake.Folder()).toEncoded();
    const QString page = WritePage(
        "unsafe.html",
        "<HTML><HEAD><LINK rel=stylesheet type=\"text/css\" href=\"" + folder +
            "/style.css\"></HEAD><BODY>\n"
            "<SCRIPT>document.write('SCRIPT RAN')</SCRIPT>\n"
            "<P>Local <IMG src=\"pic.png\"> <IMG src=\"" +
            folder +
            "/pic.png\"> remote <IMG src=\"http://127.0.0.1:9/remote.png\"></P>\n"
            "<P><A href=\"https://www.fernhallow.example/glyphtrove/\">Glyphtrove</A></P>\n"
            "</BODY></HTML>");

    std::vector<QUrl> asked;
    // Every resource the document asks for is recorded and refused with an empty QVariant. The
    // list must stay empty.
    QTextDocument::setDefaultResourceProvider([&](const QUrl& url) {
        asked.push_back(url);
        return QVariant();
    });
    TUrlRecorder recorder;
    QDesktopServices::setUrlHandler("https", &recorder, "Open");
    std::vector<QUrl> clicked;
    QObject::connect(&Browser(), &QTextBrowser::anchorClicked,
                     [&](const QUrl& url) { clicked.push_back(url); });

    // The window is shown after loading, so the viewport grab reflects the painted control. The
    // screen and the print are checked alike.
    Load(page);
    Window.show();
    const QImage shown = Browser().viewport()->grab().toImage();
    const QImage printed = FirstPage();

    const QString text = Engine->Document()->toPlainText();
    EXPECT_FALSE(text.contains("SCRIPT RAN"));
    EXPECT_FALSE(text.contains("document.write"));
    EXPECT_TRUE(text.contains("Local"));
    for (const QImage& image : {shown, printed}) {
        EXPECT_EQ(PixelsOfColour(image, qRgb(255, 0, 255)), 0) << "local picture loaded";
        EXPECT_EQ(PixelsOfColour(image, qRgb(0, 255, 0)), 0) << "style sheet loaded";
    }
    // A 64-pixel-wide image object in the PDF would carry this width entry.
    EXPECT_FALSE(PrintToPdf().contains("/Width 64")) << "local picture printed";
    // gtest evaluates the streamed message only on failure, and the list is non-empty then, so
    // front() is called only when it has an element.
    EXPECT_TRUE(asked.empty()) << asked.front().toString().toStdString();

    // Click the link itself.
    QTextCursor link = Engine->Document()->find("Glyphtrove");
    ASSERT_FALSE(link.isNull());
    // find selects the whole word. Moving three characters in puts the cursor inside the anchor
    // rather than at its edge, and anchorAt confirms that the click point lies on the link.
    link.setPosition(link.selectionStart() + 3);
    const QPoint at = Browser().cursorRect(link).center();
    ASSERT_EQ(Browser().anchorAt(at), "https://www.fernhallow.example/glyphtrove/");
    QTest::mouseClick(Browser().viewport(), Qt::LeftButton, Qt::NoModifier, at);
    // A click must raise no anchorClicked, reach no desktop handler, navigate nowhere and leave
    // the text unchanged.
    EXPECT_TRUE(clicked.empty());
    EXPECT_TRUE(recorder.Opened.empty());
    EXPECT_TRUE(Browser().source().isEmpty());
    EXPECT_EQ(Engine->Document()->toPlainText(), text);

    // Restores the global hooks so later tests see the default handlers again.
    QDesktopServices::unsetUrlHandler("https");
    QTextDocument::setDefaultResourceProvider(nullptr);
}

TEST_F(PrintEngineTest, PrintPreviewOpensWithoutAPrintDialogScreenshot) {
    Load(WritePuzzlePage(Fake.Folder()));
    int pages = 0;
    // The fake runs this callback in place of the dialog's own loop. updatePreview lays out the
    // pages so that pageCount is meaningful.
    Fake.OnModal([&](QDialog& dialog) {
        EXPECT_EQ(dialog.windowTitle(), "Print Preview");
        dialog.resize(800, 700);
        auto* preview = dialog.findChild<QPrintPreviewWidget*>();
        EXPECT_NE(preview, nullptr);
        if (preview) {
            preview->updatePreview();
            pages = preview->pageCount();
        }
        TakeScreenshot(dialog, "PrintPreviewDialog");
        return int(mrNone);
    });
    Engine->PrintPreview();
    // ModalsRun names every modal shown; the only one must be the preview, with no print dialog
    // before it.
    EXPECT_EQ(Fake.ModalsRun, std::vector<QString>{"QPrintPreviewDialog"});
    EXPECT_GE(pages, 1);
}

// Writes the page of a Side x Side puzzle of WordCount words, each six
// letters, down the rows from the left and again from the middle.
QString WriteSquarePuzzlePage(const QString& Folder, int Side, int WordCount,
                              const QString& Description = "Words in rows.") {
    TCustomGlyphtrove puzzle;
    // 20 pixels per cell.
    puzzle.resize(20 * Side, 20 * Side);
    puzzle.SetGridSize(Side, Side);
    for (int i = 0; i < WordCount; ++i) {
        const QString word = QString("WORD") + QChar('A' + i / 26) + QChar('A' + i % 26);
        // Word i is named "WORD" plus two letters from i / 26 and i % 26. The first argument is 0
        // for the first Side words and Side/2 after that, and the second is i % Side. For example,
        // with Side 20 and i 21, the word is "WORDAV" at (10, 1).
        puzzle.PlaceWord(i / Side * (Side / 2), i % Side, wdRight, word, false);
    }
    puzzle.FillRandomLetters();
    puzzle.GamePreferences()->SetGameTitle("Square");
    puzzle.GamePreferences()->SetGameAuthor("the tests");
    puzzle.GamePreferences()->SetGameDescription(Description);
    QString page;
    // Returns the string that ExportHTML left in page.
    puzzle.ExportHTML(Folder + QString("/square%1.html").arg(Side), page);
    return page;
}

// Where the printed grid lies: its first and last page (from 0) and its
// rectangle on the first.
struct TGridPlace {
    // -1 on both pages means that no grid block was found.
    int FirstPage = -1, LastPage = -1;
    QRectF Rect;
};

// Only the first block belonging to a grid table is measured.
TGridPlace GridPlace(QTextDocument& pages) {
    const qreal pageHeight = pages.pageSize().height();
    for (QTextBlock block = pages.begin(); block.isValid(); block = block.next()) {
        const TTextTable* table = TTextTables::TableAt(block);
        if (!table || !table->Grid)
            continue;
        QRectF rect = pages.documentLayout()->blockBoundingRect(block);
        // The block's rectangle spans the full text width; narrowing it to the first line's
        // natural text rectangle gives the width actually drawn.
        const QRectF line = block.layout()->lineAt(0).naturalTextRect();
        rect.setLeft(rect.left() + line.left());
        rect.setWidth(line.width());
        // The last page comes from bottom - 1, so a grid ending exactly on a page boundary counts
        // on the earlier page. For example, with page height 1000 and a rectangle from 950 to
        // 1000, both first and last are 0.
        const int first = int(rect.top() / pageHeight);
        // The rectangle is shifted into the first page's own coordinates.
        return {first, int((rect.bottom() - 1) / pageHeight),
                rect.translated(0, -first * pageHeight)};
    }
    return {};
}

// Printed as the print preview prints: each grid whole on one page, its
// cells square, shrunk only where it does not fit; a 20 x 20 puzzle of 25
// words on one page upright.
TEST_F(PrintEngineTest, GridPrintsWholeOnAPageWithSquareCells) {
    const QString page20 = WriteSquarePuzzlePage(Fake.Folder(), 20, 25);
    const QString page30 = WriteSquarePuzzlePage(Fake.Folder(), 30, 40);
    const auto portrait = QPageLayout::Portrait, landscape = QPageLayout::Landscape;
    const struct {
        const QString& Page;
        int Side;
        QPageSize::PageSizeId Paper;
        QPageLayout::Orientation Orientation;
        int Pages;
        int GridPage;
    } cases[] = {
        {page20, 20, QPageSize::A4, portrait, 1, 0},
        {page20, 20, QPageSize::Letter, portrait, 1, 0},
        {page20, 20, QPageSize::A4, landscape, 2, 0},
        {page20, 20, QPageSize::Letter, landscape, 2, 0},
        {page30, 30, QPageSize::A4, portrait, 1, 0},
        {page30, 30, QPageSize::Letter, portrait, 1, 0},
        {page30, 30, QPageSize::A4, landscape, 2, 0},
        {page30, 30, QPageSize::Letter, landscape, 2, 0},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::Message()
                     << c.Side << " x " << c.Side << ", " << QPageSize::name(c.Paper).toStdString()
                     << ", " << (c.Orientation == portrait ? "portrait" : "landscape"));
        Load(c.Page);
        QPrinter printer(QPrinter::HighResolution);
        printer.setPageSize(QPageSize(c.Paper));
        printer.setPageOrientation(c.Orientation);
        // The printer's page layout, including its default margins, decides the printed page size.
        const std::unique_ptr<QTextDocument> pages = Engine->PrintedPages(printer.pageLayout());

        EXPECT_EQ(pages->pageCount(), c.Pages);
        const TGridPlace grid = GridPlace(*pages);
        EXPECT_EQ(grid.FirstPage, c.GridPage);
        EXPECT_EQ(grid.LastPage, c.GridPage) << "split across pages";
        EXPECT_LE(grid.Rect.bottom(), pages->pageSize().height()) << "beyond the page";
        const qreal cellWidth = grid.Rect.width() / c.Side,
                    cellHeight = grid.Rect.height() / c.Side;
        // Cells must be square within 5% and at least 10 units (96 dpi pixels) tall.
        EXPECT_NEAR(cellHeight / cellWidth, 1.0, 0.05) << cellWidth << " x " << cellHeight;
        EXPECT_GE(cellHeight, 10) << "letters too small to read";
        if (c.Paper == QPageSize::A4)
            KeepScreenshot(PageImage(*pages, grid.FirstPage),
                           QString("PrintedGrid%1%2")
                               .arg(c.Side)
                               .arg(c.Orientation == portrait ? "Portrait" : "Landscape"));
    }
}

// A grid sent to the next page, the space above it too small to hold it at
// half its size, fits whole on that page below its paragraph's space, and
// the words follow it there: no page is left all but empty.
TEST_F(PrintEngineTest, AGridSentToTheNextPageFitsThere) {
    const QString description =
        QString("A long description of this puzzle, which goes on and on. ").repeated(32);
    Load(WriteSquarePuzzlePage(Fake.Folder(), 30, 40, description));
    QPrinter printer(QPrinter::HighResolution);
    printer.setPageSize(QPageSize(QPageSize::A4));
    printer.setPageOrientation(QPageLayout::Landscape);
    const std::unique_ptr<QTextDocument> pages = Engine->PrintedPages(printer.pageLayout());

    const TGridPlace grid = GridPlace(*pages);
    EXPECT_EQ(grid.FirstPage, 1);
    EXPECT_EQ(grid.LastPage, 1) << "split across pages";
    // The lowest y the body may use is the page height less the root frame's bottom margin.
    const qreal bodyBottom =
        pages->pageSize().height() - pages->rootFrame()->frameFormat().bottomMargin();
    EXPECT_LE(grid.Rect.bottom(), bodyBottom) << "into the page's margin";
    EXPECT_EQ(pages->pageCount(), 3);
}

// The page of the largest game loads in steps to its end: every word and
// cell in it, the grid shrunk onto the first A4 page, the words on the rest.
TEST_F(PrintEngineTest, LargestPageLoadsWhole) {
    const QString page = ExportLargestGamePage(Fake.Folder());
    Load(page);

    EXPECT_GT(Progress.size(), 3u) << "loaded in steps";
    EXPECT_EQ(Progress.back(), (std::pair<int, int>{100, 100}));
    const std::vector<const TTextTable*> tables = TablesOf(*Engine->Document());
    ASSERT_EQ(tables.size(), 2u);
    EXPECT_EQ(tables[0]->Rows.size(), 255u);
    EXPECT_EQ(tables[0]->Columns, 255);
    // 5419 rows holding 21675 words fits 5418 full rows of four plus a last row of three.
    EXPECT_EQ(tables[1]->Rows.size(), 5419u);
    qsizetype words = 0;
    for (const QStringList& row : tables[1]->Rows)
        words += row.size();
    EXPECT_EQ(words, 21675);
    EXPECT_EQ(tables[1]->Rows.back().size(), 3) << "the last row of three words, left open";

    QPrinter printer(QPrinter::HighResolution);
    printer.setPageSize(QPageSize(QPageSize::A4));
    const std::unique_ptr<QTextDocument> pages = Engine->PrintedPages(printer.pageLayout());
    const TGridPlace grid = GridPlace(*pages);
    EXPECT_EQ(grid.FirstPage, 0);
    EXPECT_EQ(grid.LastPage, 0);
    // The grid takes the first page and the long word list fills the rest, 122 pages in all.
    EXPECT_EQ(pages->pageCount(), 122);
}

} // namespace

#include "PrintEngineTest.moc"

// On the printer every letter of the grid stands in its own cell, as on the
// screen: the printer's resolution moves none of them.
TEST_F(PrintEngineTest, GridLettersStayInTheirCellsAtThePrintersResolution) {
    Load(WriteSquarePuzzlePage(Fake.Folder(), 20, 25));
    QPrinter printer(QPrinter::HighResolution);
    printer.setPageSize(QPageSize(QPageSize::A4));
    const std::unique_ptr<QTextDocument> pages = Engine->PrintedPages(printer.pageLayout());
    const TGridPlace grid = GridPlace(*pages);
    // Grid coordinates are in 96 dpi units; scale converts them to the printer's pixels. For
    // example, 1200 dpi gives 12.5.
    const qreal scale = printer.resolution() / 96.0;
    const QImage page = PageImage(*pages, grid.FirstPage, printer.resolution());

    // One cell's width in device pixels. The sampled square runs from a quarter to three quarters
    // of the cell, so a 30-pixel cell is tested over 15 pixels starting 7.5 in, which keeps border
    // lines out of the count.
    const qreal cell = grid.Rect.width() / 20 * scale;
    const QPointF origin = grid.Rect.topLeft() * scale;
    for (int column = 0; column < 20; ++column) {
        // The middle half of the first row's cell, clear of its borders.
        const QRect middle = QRectF(origin + QPointF((column + 0.25) * cell, 0.25 * cell),
                                    QSizeF(cell / 2, cell / 2))
                                 .toRect();
        // Pixels darker than mid-grey count as ink, and each first-row cell must hold at least
        // one.
        int ink = 0;
        for (int y = middle.top(); y <= middle.bottom(); ++y)
            for (int x = middle.left(); x <= middle.right(); ++x)
                ink += qGray(page.pixel(x, y)) < 128;
        EXPECT_GT(ink, 0) << "no letter in column " << column;
    }
}
