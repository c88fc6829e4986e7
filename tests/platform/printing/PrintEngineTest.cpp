#include "platform/printing/PrintEngine.h"

#include "engine/puzzle/GlyphtroveUn.h"
#include "platform/core/Exception.h"
#include "platform/printing/GridObject.h"
#include "platform/values/TextBytes.h"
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
#include <QProcess>
#include <QRawFont>
#include <QRegularExpression>
#include <QSet>
#include <QTest>
#include <QTextBlock>
#include <QTextBrowser>
#include <QTextCursor>
#include <QTextDocument>
#include <QTextFrame>
#include <QTextLayout>
#include <QTextTable>
#include <QtMath>
#include <algorithm>
#include <gtest/gtest.h>
#include <memory>

namespace {

// Page Index of the printed pages, drawn at Dpi as a printer draws them:
// the page's 96 dpi pixels scaled onto the device's.
QImage PageImage(QTextDocument& pages, int index, int Dpi = 96) {
    const QSizeF size = pages.pageSize();
    const qreal scale = Dpi / 96.0;
    QImage image((size * scale).toSize(), QImage::Format_RGB32);
    image.setDotsPerMeterX(qRound(Dpi / 0.0254));
    image.setDotsPerMeterY(qRound(Dpi / 0.0254));
    image.fill(Qt::white);
    QPainter painter(&image);
    painter.scale(scale, scale);
    painter.translate(0, -index * size.height());
    pages.drawContents(&painter, QRectF(QPointF(0, index * size.height()), size));
    return image;
}

// A window holding the engine's control, as the print preview holds it.
class PrintEngineTest : public ::testing::Test {
protected:
    PrintEngineTest() {
        Window.resize(600, 500);
        Engine = std::make_unique<THTMLPrintEngine>(&Window);
        Engine->Control()->setGeometry(0, 0, 600, 500);
        Engine->OnProgressChange = [this](int progress, int progressMax) {
            Progress.emplace_back(progress, progressMax);
        };
    }

    QTextBrowser& Browser() { return *static_cast<QTextBrowser*>(Engine->Control()); }

    // Loads the page as the print preview waits for it: letting window
    // messages run while the engine is busy.
    void Load(const QString& page) {
        Engine->Navigate(page);
        while (Engine->Busy())
            QCoreApplication::processEvents(QEventLoop::WaitForMoreEvents);
    }

    QString WritePage(const QString& name, const QByteArray& bytes) {
        const QString path = Fake.Folder() + "/" + name;
        WriteBytes(path, bytes);
        return path;
    }

    // The first page as printed on A4 paper without printer margins, drawn
    // at 96 dpi.
    QImage FirstPage() {
        const QPageLayout a4(QPageSize(QPageSize::A4), QPageLayout::Portrait, QMarginsF());
        return PageImage(*Engine->PrintedPages(a4), 0);
    }

    QByteArray PrintToPdf() {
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
    std::vector<std::pair<int, int>> Progress;
};

int PixelsOfColour(const QImage& image, QRgb colour) {
    int count = 0;
    for (int y = 0; y < image.height(); ++y)
        for (int x = 0; x < image.width(); ++x)
            count += (image.pixel(x, y) & 0xffffff) == (colour & 0xffffff);
    return count;
}

// The letter grid of the document; null when it holds none.
const TLetterGrid* GridOf(const QTextDocument& document) {
    for (QTextBlock block = document.begin(); block.isValid(); block = block.next())
        if (const TLetterGrid* grid = TGridObject::GridAt(block))
            return grid;
    return nullptr;
}

// The page's word list: the last table of the document.
QTextTable* WordTable(const QTextDocument& document) {
    QTextTable* last = nullptr;
    for (QTextFrame* frame : document.rootFrame()->childFrames())
        if (auto* table = qobject_cast<QTextTable*>(frame))
            last = table;
    return last;
}

QString CellText(const QTextTableCell& cell) {
    QTextCursor cursor = cell.firstCursorPosition();
    cursor.setPosition(cell.lastCursorPosition().position(), QTextCursor::KeepAnchor);
    return cursor.selectedText();
}

// The words of each row of Table, empty cells left out.
std::vector<QStringList> TableRows(const QTextTable& table) {
    std::vector<QStringList> rows;
    for (int row = 0; row < table.rows(); ++row) {
        rows.emplace_back();
        for (int column = 0; column < table.columns(); ++column)
            if (const QString word = CellText(table.cellAt(row, column)); !word.isEmpty())
                rows.back() << word;
    }
    return rows;
}

// The rows of the word list: of the tables after the grid, which the list
// takes in batches.
std::vector<QStringList> WordRows(const QTextDocument& document) {
    int after = 0;
    for (QTextBlock block = document.begin(); block.isValid(); block = block.next())
        if (TGridObject::GridAt(block))
            after = block.position();
    std::vector<QStringList> rows;
    for (QTextFrame* frame : document.rootFrame()->childFrames()) {
        const auto* table = qobject_cast<QTextTable*>(frame);
        if (table && table->firstPosition() > after)
            for (const QStringList& row : TableRows(*table))
                rows.push_back(row);
    }
    return rows;
}

QStringList Flattened(const std::vector<QStringList>& rows) {
    QStringList all;
    for (const QStringList& row : rows)
        all += row;
    return all;
}

TEST_F(PrintEngineTest, PuzzlePagePrintsToPdfAndPictureScreenshot) {
    const QString page = WritePuzzlePage(Fake.Folder());
    Engine->Navigate(page);
    EXPECT_TRUE(Engine->Busy());
    EXPECT_EQ(Engine->Document(), nullptr) << "nothing to preview while loading";
    while (Engine->Busy())
        QCoreApplication::processEvents(QEventLoop::WaitForMoreEvents);
    ASSERT_FALSE(Progress.empty());
    EXPECT_EQ(Progress.back(), (std::pair<int, int>{100, 100}));
    EXPECT_TRUE(std::is_sorted(Progress.begin(), Progress.end()));
    QTextDocument& document = *Engine->Document();

    const QString text = document.toPlainText();
    EXPECT_TRUE(text.contains("Glyphtrove"));
    EXPECT_TRUE(text.contains("Animals of the World by the Glyphtrove tests"));
    EXPECT_TRUE(text.contains("Twelve animals hide in the grid."));
    const TLetterGrid* grid = GridOf(document);
    ASSERT_NE(grid, nullptr);
    EXPECT_EQ(grid->Columns, 15);
    EXPECT_EQ(grid->Rows.size(), 15u);
    EXPECT_EQ(grid->Rows[0][0].size(), 1);
    QTextTable* words = WordTable(document);
    ASSERT_NE(words, nullptr);
    EXPECT_EQ(words->columns(), 4);
    QStringList sorted = PuzzlePageWords();
    sorted.sort();
    EXPECT_EQ(Flattened(WordRows(document)), sorted);

    // The grid cells in Courier New's fixed pitch, the words in Arial's.
    EXPECT_EQ(grid->Font.family(), "Courier New");
    // x-small, as a browser sizes it.
    EXPECT_EQ(grid->Font.pointSizeF(), 7.5);
    EXPECT_TRUE(QFontInfo(grid->Font).fixedPitch()) << QFontInfo(grid->Font).family().toStdString();
    const QFont word = document.find(sorted[0]).charFormat().font();
    EXPECT_EQ(word.families().value(0, word.family()), "Arial");
    EXPECT_FALSE(QFontInfo(word).fixedPitch());
    EXPECT_EQ(word.pointSizeF(), 7.5);

    const QByteArray bytes = PrintToPdf();
    EXPECT_TRUE(bytes.startsWith("%PDF-"));
    EXPECT_TRUE(bytes.contains("/Type /Page"));
    // The fonts that stand in for the page's, embedded.
    EXPECT_TRUE(bytes.contains("LiberationMono"));
    EXPECT_TRUE(bytes.contains("LiberationSans"));

    const QImage picture = FirstPage();
    KeepScreenshot(picture, "PrintedPuzzlePage");
    EXPECT_GT(PixelsOfColour(picture, qRgb(0, 0, 0)), 2000) << "text and grid lines drawn";
}

TEST_F(PrintEngineTest, PageTextIsUtf8OrElseWindows1252) {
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
        Load(WritePage(QString(c.Name) + ".html", c.Bytes));
        EXPECT_EQ(Engine->Document()->toPlainText(),
                  QString::fromUtf8("Caf\xc3\xa9 \xe2\x82\xac 5"));
    }
}

TEST_F(PrintEngineTest, PageThatCannotBeReadRaisesAndLeavesNothingToPreview) {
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
        EXPECT_EQ(message.substr(0, c.Message.size()), c.Message);
        EXPECT_FALSE(Engine->Busy());
        EXPECT_EQ(Engine->Document(), nullptr);
        EXPECT_TRUE(Browser().toPlainText().isEmpty()) << "the old page is not left showing";
        EXPECT_EQ(MessageOf([&] { Engine->PrintPreview(); }), "No page has been loaded to preview");
    }
    EXPECT_TRUE(Fake.ModalsRun.empty());
}

// Receives the desktop's "open this address" requests.
class TUrlRecorder : public QObject {
    Q_OBJECT
public:
    std::vector<QUrl> Opened;
public slots:
    void Open(const QUrl& url) { Opened.push_back(url); }
};

TEST_F(PrintEngineTest, PageRunsNoScriptFetchesNothingAndFollowsNoLink) {
    QImage magenta(64, 64, QImage::Format_RGB32);
    magenta.fill(qRgb(255, 0, 255));
    ASSERT_TRUE(magenta.save(Fake.Folder() + "/pic.png"));
    WriteBytes(Fake.Folder() + "/style.css", "BODY { background-color: #00ff00 }");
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
    QTextDocument::setDefaultResourceProvider([&](const QUrl& url) {
        asked.push_back(url);
        return QVariant();
    });
    TUrlRecorder recorder;
    QDesktopServices::setUrlHandler("https", &recorder, "Open");
    std::vector<QUrl> clicked;
    QObject::connect(&Browser(), &QTextBrowser::anchorClicked,
                     [&](const QUrl& url) { clicked.push_back(url); });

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
    EXPECT_FALSE(PrintToPdf().contains("/Width 64")) << "local picture printed";
    EXPECT_TRUE(asked.empty()) << asked.front().toString().toStdString();

    // Click the link itself.
    QTextCursor link = Engine->Document()->find("Glyphtrove");
    ASSERT_FALSE(link.isNull());
    link.setPosition(link.selectionStart() + 3);
    const QPoint at = Browser().cursorRect(link).center();
    ASSERT_EQ(Browser().anchorAt(at), "https://www.fernhallow.example/glyphtrove/");
    QTest::mouseClick(Browser().viewport(), Qt::LeftButton, Qt::NoModifier, at);
    EXPECT_TRUE(clicked.empty());
    EXPECT_TRUE(recorder.Opened.empty());
    EXPECT_TRUE(Browser().source().isEmpty());
    EXPECT_EQ(Engine->Document()->toPlainText(), text);

    QDesktopServices::unsetUrlHandler("https");
    QTextDocument::setDefaultResourceProvider(nullptr);
}

TEST_F(PrintEngineTest, PrintPreviewOpensWithoutAPrintDialogScreenshot) {
    Load(WritePuzzlePage(Fake.Folder()));
    int pages = 0;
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
    EXPECT_EQ(Fake.ModalsRun, std::vector<QString>{"QPrintPreviewDialog"});
    EXPECT_GE(pages, 1);
}

// Writes the page of a Side x Side puzzle of WordCount words, each six
// letters, down the rows from the left and again from the middle.
QString WriteSquarePuzzlePage(const QString& Folder, int Side, int WordCount,
                              const QString& Description = "Words in rows.") {
    TCustomGlyphtrove puzzle;
    puzzle.resize(20 * Side, 20 * Side);
    puzzle.SetGridSize(Side, Side);
    for (int i = 0; i < WordCount; ++i) {
        const QString word = QString("WORD") + QChar('A' + i / 26) + QChar('A' + i % 26);
        puzzle.PlaceWord(i / Side * (Side / 2), i % Side, wdRight, word, false);
    }
    puzzle.FillRandomLetters();
    puzzle.GamePreferences()->SetGameTitle("Square");
    puzzle.GamePreferences()->SetGameAuthor("the tests");
    puzzle.GamePreferences()->SetGameDescription(Description);
    QString page;
    puzzle.ExportHTML(Folder + QString("/square%1.html").arg(Side), page);
    return page;
}

// Where the printed grid lies: its first and last page (from 0) and its
// rectangle on the first.
struct TGridPlace {
    int FirstPage = -1, LastPage = -1;
    QRectF Rect;
};

TGridPlace GridPlace(QTextDocument& pages) {
    const qreal pageHeight = pages.pageSize().height();
    for (QTextBlock block = pages.begin(); block.isValid(); block = block.next()) {
        if (!TGridObject::GridAt(block))
            continue;
        QRectF rect = pages.documentLayout()->blockBoundingRect(block);
        const QRectF line = block.layout()->lineAt(0).naturalTextRect();
        rect.setLeft(rect.left() + line.left());
        rect.setWidth(line.width());
        const int first = int(rect.top() / pageHeight);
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
        {page20, 20, QPageSize::A4, landscape, 1, 0},
        {page20, 20, QPageSize::Letter, landscape, 1, 0},
        {page30, 30, QPageSize::A4, portrait, 1, 0},
        {page30, 30, QPageSize::Letter, portrait, 1, 0},
        {page30, 30, QPageSize::A4, landscape, 1, 0},
        {page30, 30, QPageSize::Letter, landscape, 1, 0},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::Message()
                     << c.Side << " x " << c.Side << ", " << QPageSize::name(c.Paper).toStdString()
                     << ", " << (c.Orientation == portrait ? "portrait" : "landscape"));
        Load(c.Page);
        QPrinter printer(QPrinter::HighResolution);
        printer.setPageSize(QPageSize(c.Paper));
        printer.setPageOrientation(c.Orientation);
        const std::unique_ptr<QTextDocument> pages = Engine->PrintedPages(printer.pageLayout());

        EXPECT_EQ(pages->pageCount(), c.Pages);
        const TGridPlace grid = GridPlace(*pages);
        EXPECT_EQ(grid.FirstPage, c.GridPage);
        EXPECT_EQ(grid.LastPage, c.GridPage) << "split across pages";
        EXPECT_LE(grid.Rect.bottom(), pages->pageSize().height()) << "beyond the page";
        const qreal cellWidth = grid.Rect.width() / c.Side,
                    cellHeight = grid.Rect.height() / c.Side;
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
        QString("A long description of this puzzle, which goes on and on. ").repeated(46);
    Load(WriteSquarePuzzlePage(Fake.Folder(), 30, 40, description));
    QPrinter printer(QPrinter::HighResolution);
    printer.setPageSize(QPageSize(QPageSize::A4));
    printer.setPageOrientation(QPageLayout::Landscape);
    const std::unique_ptr<QTextDocument> pages = Engine->PrintedPages(printer.pageLayout());

    const TGridPlace grid = GridPlace(*pages);
    EXPECT_EQ(grid.FirstPage, 1);
    EXPECT_EQ(grid.LastPage, 1) << "split across pages";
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
    const TLetterGrid* letters = GridOf(*Engine->Document());
    ASSERT_NE(letters, nullptr);
    EXPECT_EQ(letters->Rows.size(), 255u);
    EXPECT_EQ(letters->Columns, 255);
    const std::vector<QStringList> rows = WordRows(*Engine->Document());
    EXPECT_EQ(rows.size(), 5419u);
    EXPECT_EQ(Flattened(rows).size(), 21675);
    ASSERT_FALSE(rows.empty());
    EXPECT_EQ(rows.back().size(), 3) << "the last row of three words, left open";

    QPrinter printer(QPrinter::HighResolution);
    printer.setPageSize(QPageSize(QPageSize::A4));
    const std::unique_ptr<QTextDocument> pages = Engine->PrintedPages(printer.pageLayout());
    const TGridPlace grid = GridPlace(*pages);
    EXPECT_EQ(grid.FirstPage, 0);
    EXPECT_EQ(grid.LastPage, 0);
    EXPECT_EQ(pages->pageCount(), 81);
}

// A puzzle page written into the test's folder, and the words it lists.
struct TPageFile {
    QString Path;
    QStringList Words;
};

TPageFile ExportPage(TCustomGlyphtrove& puzzle, const QString& path) {
    TPageFile page;
    puzzle.ExportHTML(path, page.Path);
    puzzle.GetWordList(page.Words);
    return page;
}

TPageFile GardenBirdsPage(const QString& Folder) {
    TCustomGlyphtrove puzzle;
    puzzle.resize(400, 400);
    puzzle.LoadFromFile(QString(GLYPHTROVE_EXAMPLES) + "/Garden Birds.gtg");
    return ExportPage(puzzle, Folder + "/birds.html");
}

// A 20 x 20 puzzle of 25 words, 12 of them 14 to 16 letters long, each long
// one on a row of its own.
TPageFile LongWordsPage(const QString& Folder) {
    const QStringList longWords = {"ACKNOWLEDGEMENT", "CONSTELLATIONS",   "INTERNATIONALLY",
                                   "CHARACTERISTICS", "RESPONSIBILITIES", "ENVIRONMENTALLY",
                                   "TRANSFORMATIONS", "ACCOMMODATIONS",   "CIRCUMSTANTIAL",
                                   "EXTRAORDINARILY", "INCOMPREHENSIBLE", "MISUNDERSTANDING"};
    const QStringList shortWords = {"ROBIN", "EAGLE", "HERON", "CRANE", "SWIFT", "GOOSE", "STORK",
                                    "RAVEN", "FINCH", "CRAKE", "EGRET", "QUAIL", "SNIPE"};
    TCustomGlyphtrove puzzle;
    puzzle.resize(400, 400);
    puzzle.SetGridSize(20, 20);
    for (int i = 0; i < longWords.size(); ++i)
        puzzle.PlaceWord(0, i, wdRight, longWords[i], false);
    for (int i = 0; i < shortWords.size(); ++i)
        puzzle.PlaceWord(i < 8 ? 0 : 10, 12 + i % 8, wdRight, shortWords[i], false);
    puzzle.FillRandomLetters();
    puzzle.GamePreferences()->SetGameTitle("Long Words");
    return ExportPage(puzzle, Folder + "/long.html");
}

TPageFile SquarePage(const QString& Folder, int Side, int WordCount) {
    TPageFile page{WriteSquarePuzzlePage(Folder, Side, WordCount), {}};
    for (int i = 0; i < WordCount; ++i)
        page.Words << QString("WORD") + QChar('A' + i / 26) + QChar('A' + i % 26);
    return page;
}

TPageFile LargestPage(const QString& Folder) {
    TPageFile page{ExportLargestGamePage(Folder), {}};
    for (int i = 0; i < LargestGameWords; ++i)
        page.Words << LargestGameWord(i);
    return page;
}

// The text of a PDF file as pdftotext reads it, pages ended by form feeds:
// in the order it is drawn, as laying out 65,025 letters of a grid as text
// takes pdftotext minutes.
QString PdfText(const QString& pdf) {
    QProcess reader;
    reader.start("pdftotext", {"-raw", "-enc", "UTF-8", pdf, "-"});
    if (!reader.waitForFinished(-1) || reader.exitCode() != 0)
        ADD_FAILURE() << "pdftotext failed on " << pdf.toStdString();
    return QString::fromUtf8(reader.readAllStandardOutput());
}

const QString FooterText = "Made with Glyphtrove from Fernhallow Software";

// Page Index drawn at 96 dpi has no ink below its body, where nothing but
// the margin lies.
bool InkBelowTheBody(QTextDocument& pages, int index) {
    const QImage image = PageImage(pages, index);
    const int bodyBottom =
        qCeil(pages.pageSize().height() - pages.rootFrame()->frameFormat().bottomMargin());
    for (int y = bodyBottom + 1; y < image.height(); ++y) {
        const auto* line = reinterpret_cast<const QRgb*>(image.constScanLine(y));
        if (std::any_of(line, line + image.width(), [](QRgb pixel) { return qGray(pixel) < 128; }))
            return true;
    }
    return false;
}

class PrintedPagesTest : public PrintEngineTest {
protected:
    // Prints the loaded page on Paper as the print preview prints it and
    // checks the PDF: every word whole, the footer, and Sheets pages when
    // given; and each page drawn: nothing below its body.
    void ExpectPrinted(const TPageFile& page, QPageSize::PageSizeId paper,
                       QPageLayout::Orientation orientation, int sheets) {
        QPrinter printer(QPrinter::HighResolution);
        printer.setOutputFormat(QPrinter::PdfFormat);
        printer.setPageSize(QPageSize(paper));
        printer.setPageOrientation(orientation);
        const QString pdf = Fake.Folder() + "/printed.pdf";
        printer.setOutputFileName(pdf);
        Engine->Print(printer);
        const QString text = PdfText(pdf);
        const QStringList tokens = text.split(QRegularExpression("\\s+"), Qt::SkipEmptyParts);
        const QSet<QString> printed(tokens.begin(), tokens.end());
        int missing = 0;
        for (const QString& word : page.Words)
            if (!printed.contains(word) && ++missing <= 5)
                ADD_FAILURE() << word.toStdString() << " is not printed whole";
        EXPECT_EQ(missing, 0);
        EXPECT_TRUE(text.simplified().contains(FooterText)) << "no footer";
        const std::unique_ptr<QTextDocument> pages = Engine->PrintedPages(printer.pageLayout());
        EXPECT_EQ(text.count('\f'), pages->pageCount());
        if (sheets > 0) {
            EXPECT_EQ(pages->pageCount(), sheets);
        }
        for (int index = 0; index < pages->pageCount(); ++index)
            EXPECT_FALSE(InkBelowTheBody(*pages, index)) << "page " << index + 1;
    }
};

// Every word whole, on one sheet whatever the paper and its orientation, as a
// browser prints these puzzles.
TEST_F(PrintedPagesTest, PuzzlesPrintEveryWordWholeOnOneSheet) {
    const TPageFile birds = GardenBirdsPage(Fake.Folder()),
                    longWords = LongWordsPage(Fake.Folder()),
                    square30 = SquarePage(Fake.Folder(), 30, 40);
    ASSERT_EQ(birds.Words.size(), 12);
    const auto portrait = QPageLayout::Portrait, landscape = QPageLayout::Landscape;
    const struct {
        const char* Name;
        const TPageFile& Page;
        QPageSize::PageSizeId Paper;
        QPageLayout::Orientation Orientation;
    } cases[] = {
        {"Garden Birds", birds, QPageSize::A4, portrait},
        {"Garden Birds", birds, QPageSize::A4, landscape},
        {"Garden Birds", birds, QPageSize::Letter, landscape},
        {"long words", longWords, QPageSize::A4, portrait},
        {"long words", longWords, QPageSize::Letter, portrait},
        {"long words", longWords, QPageSize::A4, landscape},
        {"long words", longWords, QPageSize::Letter, landscape},
        {"30 x 30", square30, QPageSize::A4, portrait},
        {"30 x 30", square30, QPageSize::A4, landscape},
        {"30 x 30", square30, QPageSize::Letter, landscape},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::Message()
                     << c.Name << ", " << QPageSize::name(c.Paper).toStdString() << ", "
                     << (c.Orientation == portrait ? "portrait" : "landscape"));
        Load(c.Page.Path);
        ExpectPrinted(c.Page, c.Paper, c.Orientation, 1);
    }
    Load(longWords.Path);
    for (const auto orientation : {portrait, landscape}) {
        QPrinter printer(QPrinter::HighResolution);
        printer.setPageSize(QPageSize(QPageSize::A4));
        printer.setPageOrientation(orientation);
        KeepScreenshot(PageImage(*Engine->PrintedPages(printer.pageLayout()), 0),
                       orientation == portrait ? "PrintedLongWordsPortrait"
                                               : "PrintedLongWordsLandscape");
    }
}

// The largest game across A4: its grid whole, then every one of its words and
// the footer on the pages after.
TEST_F(PrintedPagesTest, LargestGamePrintsEveryWordAcrossThePage) {
    const TPageFile page = LargestPage(Fake.Folder());
    Load(page.Path);
    ExpectPrinted(page, QPageSize::A4, QPageLayout::Landscape, 0);
}

// Runs of ink along a line of Image from From, Count pixels in Step: the
// width of each.
std::vector<int> InkRuns(const QImage& Image, QPoint From, QPoint Step, int Count) {
    std::vector<int> runs;
    bool inRun = false;
    for (QPoint at = From; Count-- > 0; at += Step) {
        const bool ink = qGray(Image.pixel(at)) < 128;
        if (ink && !inRun)
            runs.push_back(0);
        if (ink)
            ++runs.back();
        inRun = ink;
    }
    return runs;
}

// Across the middle of an empty grid and down it, at the screen's resolution
// and at a printer's: every line shows, the closing ones as thick as the
// inner ones.
TEST_F(PrintEngineTest, GridClosingLinesAreAsThickAsItsInnerLines) {
    TCustomGlyphtrove puzzle;
    puzzle.resize(400, 400);
    puzzle.SetGridSize(15, 15);
    QString path;
    puzzle.ExportHTML(Fake.Folder() + "/empty.html", path);
    Load(path);
    QPrinter printer(QPrinter::HighResolution);
    printer.setPageSize(QPageSize(QPageSize::A4));
    const std::unique_ptr<QTextDocument> pages = Engine->PrintedPages(printer.pageLayout());
    const TGridPlace grid = GridPlace(*pages);
    for (const int dpi : {96, 300}) {
        SCOPED_TRACE(testing::Message() << dpi << " dpi");
        const QImage page = PageImage(*pages, grid.FirstPage, dpi);
        const QRect rect = QRectF(grid.Rect.topLeft() * dpi / 96, grid.Rect.size() * dpi / 96)
                               .toAlignedRect()
                               .adjusted(-4, -4, 4, 4);
        const QPoint middle = rect.center();
        const struct {
            const char* Name;
            std::vector<int> Runs;
        } scans[] = {
            {"across", InkRuns(page, {rect.left(), middle.y()}, {1, 0}, rect.width())},
            {"down", InkRuns(page, {middle.x(), rect.top()}, {0, 1}, rect.height())},
        };
        for (const auto& scan : scans) {
            SCOPED_TRACE(scan.Name);
            ASSERT_EQ(scan.Runs.size(), 16u) << testing::PrintToString(scan.Runs);
            EXPECT_EQ(*std::min_element(scan.Runs.begin(), scan.Runs.end()),
                      *std::max_element(scan.Runs.begin(), scan.Runs.end()))
                << testing::PrintToString(scan.Runs);
        }
    }
}

// A description's table as Qt's rich text shows it: bold, colour, alignment
// and cell colour kept, a long cell wrapped whole, a line break between two
// words.
TEST_F(PrintEngineTest, DescriptionMarkupPrintsAsRichText) {
    const QString longCell = "This cell holds a sentence long enough to wrap onto a second line "
                             "in its column of the printed page";
    Load(WriteSquarePuzzlePage(
        Fake.Folder(), 10, 5,
        "<TABLE border=1 width=\"100%\"><TR><TD bgcolor=#ffff00 align=right><B>Bold</B> "
        "<FONT color=#ff0000>Red</FONT></TD><TD>" +
            longCell + "</TD><TD>First<BR>Second</TD></TR></TABLE>"));
    QPrinter printer(QPrinter::HighResolution);
    printer.setPageSize(QPageSize(QPageSize::A4));
    const std::unique_ptr<QTextDocument> pages = Engine->PrintedPages(printer.pageLayout());

    const QString text = pages->toPlainText();
    EXPECT_TRUE(text.contains("First\nSecond")) << text.toStdString();
    EXPECT_TRUE(text.contains(longCell));
    const QTextCursor bold = pages->find("Bold");
    ASSERT_FALSE(bold.isNull());
    EXPECT_EQ(bold.charFormat().fontWeight(), QFont::Bold);
    EXPECT_TRUE(bold.blockFormat().alignment() & Qt::AlignRight);
    const QTextCursor wrapped = pages->find(longCell);
    ASSERT_FALSE(wrapped.isNull());
    EXPECT_GT(wrapped.block().layout()->lineCount(), 1);

    const QImage page = PageImage(*pages, 0);
    KeepScreenshot(page, "PrintedDescriptionTable");
    int yellow = 0, red = 0;
    for (int y = 0; y < page.height(); ++y)
        for (int x = 0; x < page.width(); ++x) {
            const QColor colour = page.pixelColor(x, y);
            yellow += colour == QColor(255, 255, 0);
            red += colour.red() > 200 && colour.green() < 80 && colour.blue() < 80;
        }
    EXPECT_GT(yellow, 200) << "cell colour";
    EXPECT_GT(red, 10) << "text colour";
}

// The smallest rectangle holding the ink of Image.
QRect InkBox(const QImage& Image) {
    QRect box;
    for (int y = 0; y < Image.height(); ++y)
        for (int x = 0; x < Image.width(); ++x)
            if (qGray(Image.pixel(x, y)) < 128)
                box |= QRect(x, y, 1, 1);
    return box;
}

// Two letters that the grid's fixed-pitch font lacks come from another font:
// each drawn as itself, not as one empty box.
TEST_F(PrintEngineTest, GridLetterMissingFromTheFixedFontFallsBack) {
    const QFont fixed("Courier New");
    ASSERT_FALSE(QRawFont::fromFont(fixed).supportsCharacter(0x10D0))
        << QFontInfo(fixed).family().toStdString();
    TCustomGlyphtrove puzzle;
    puzzle.resize(400, 400);
    puzzle.SetGridSize(5, 5);
    QString path;
    puzzle.ExportHTML(Fake.Folder() + "/georgian.html", path);
    QByteArray html = ReadBytes(path);
    const QByteArray empty = "<TD class=gridtext><P align=center></P></TD>";
    for (const char* letter : {"&#4304;", "&#4305;"}) {
        const qsizetype at = html.indexOf(empty);
        ASSERT_GE(at, 0);
        html.replace(at, empty.size(),
                     "<TD class=gridtext><P align=center>" + QByteArray(letter) + "</P></TD>");
    }
    Load(WritePage("georgian.html", html));
    QPrinter printer(QPrinter::HighResolution);
    printer.setPageSize(QPageSize(QPageSize::A4));
    const std::unique_ptr<QTextDocument> pages = Engine->PrintedPages(printer.pageLayout());
    const TGridPlace grid = GridPlace(*pages);
    const QImage page = PageImage(*pages, grid.FirstPage, 300);
    KeepScreenshot(page, "PrintedGridFallbackLetters");
    const qreal cell = grid.Rect.width() / 5 * 300 / 96;
    const QPointF origin = grid.Rect.topLeft() * 300 / 96;
    // The inner part of each cell, clear of its lines.
    const auto inside = [&](int column) {
        return page.copy(QRectF(origin + QPointF((column + 0.15) * cell, 0.15 * cell),
                                QSizeF(0.7 * cell, 0.7 * cell))
                             .toRect());
    };
    const QRect first = InkBox(inside(0)), second = InkBox(inside(1));
    EXPECT_GT(first.height(), 5) << "no letter drawn";
    // The second letter rises above the first, where a missing letter's
    // boxes would be alike.
    EXPECT_GT(second.height() - first.height(), 3)
        << first.height() << " and " << second.height() << " pixels high";
}

// The word list built in steps lays out as Qt's own parse of the same table.
TEST_F(PrintEngineTest, WordListBuiltInStepsLaysOutAsQtParsesIt) {
    const QString path = WriteSquarePuzzlePage(Fake.Folder(), 30, 60);
    Load(path);
    QTextDocument parsed;
    parsed.setDefaultFont(Engine->Document()->defaultFont());
    // With the word list's size as a browser reads it, which Qt's style
    // sheets lack.
    parsed.setHtml(BytesToText(ReadBytes(path)).replace("x-small", "7.5pt"));
    QTextDocument& built = *Engine->Document();
    ASSERT_EQ(WordRows(built), TableRows(*WordTable(parsed)));
    for (QTextDocument* document : {&built, &parsed})
        document->setTextWidth(600);
    EXPECT_EQ(built.documentLayout()->frameBoundingRect(WordTable(built)).size(),
              parsed.documentLayout()->frameBoundingRect(WordTable(parsed)).size());
    // A cell's word: its font, and its place in its table.
    const auto wordIn = [](QTextDocument& document, QPoint cell) {
        QTextTable* table = WordTable(document);
        QTextCursor word = table->cellAt(cell.y(), cell.x()).firstCursorPosition();
        const QPointF origin = document.documentLayout()->frameBoundingRect(table).topLeft();
        const QRectF rect = document.documentLayout()->blockBoundingRect(word.block());
        word.movePosition(QTextCursor::NextCharacter);
        return std::make_pair(word.charFormat().font(), rect.translated(-origin));
    };
    for (const QPoint cell : {QPoint(0, 0), QPoint(3, 10), QPoint(1, 14)}) {
        SCOPED_TRACE(testing::Message() << "row " << cell.y() << ", column " << cell.x());
        EXPECT_EQ(wordIn(built, cell), wordIn(parsed, cell));
    }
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
    const qreal scale = printer.resolution() / 96.0;
    const QImage page = PageImage(*pages, grid.FirstPage, printer.resolution());

    const qreal cell = grid.Rect.width() / 20 * scale;
    const QPointF origin = grid.Rect.topLeft() * scale;
    for (int column = 0; column < 20; ++column) {
        // The middle half of the first row's cell, clear of its borders.
        const QRect middle = QRectF(origin + QPointF((column + 0.25) * cell, 0.25 * cell),
                                    QSizeF(cell / 2, cell / 2))
                                 .toRect();
        int ink = 0;
        for (int y = middle.top(); y <= middle.bottom(); ++y)
            for (int x = middle.left(); x <= middle.right(); ++x)
                ink += qGray(page.pixel(x, y)) < 128;
        EXPECT_GT(ink, 0) << "no letter in column " << column;
    }
}
