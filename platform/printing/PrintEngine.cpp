#include "platform/printing/PrintEngine.h"

#include "platform/core/Exception.h"
#include "platform/core/Guard.h"
#include "platform/core/Services.h"
#include "platform/files/FileHandle.h"
#include "platform/printing/GridObject.h"
#include "platform/printing/PageLoad.h"
#include "platform/values/TextBytes.h"

#include <QPageLayout>
#include <QPrintPreviewDialog>
#include <QPrinter>
#include <QScrollBar>
#include <QTextBrowser>
#include <QTextCursor>
#include <QTextDocument>
#include <QTextDocumentFragment>
#include <QTextFrame>
#include <QTimer>
#include <QVariant>

namespace {

// A page larger than this is no printable puzzle.
constexpr qint64 MaxPageSize = 16 * 1024 * 1024;
constexpr int LoadedProgress = 100;

// A document that loads no resource: pictures, style sheets and frames the
// page names stay out, local or remote. Its own provider keeps any provider
// set for the whole program out too; copies made for printing share both.
class TPageDocument : public QTextDocument {
public:
    explicit TPageDocument(QObject* parent) : QTextDocument(parent) {
        setResourceProvider([](const QUrl&) { return QVariant(); });
    }

protected:
    QVariant loadResource(int type, const QUrl& name) override {
        Q_UNUSED(type);
        Q_UNUSED(name);
        return QVariant();
    }
};

QFont DefaultPageFont() {
    QFont font("Arial");
    font.setPointSize(12);
    return font;
}

TPageDocument* NewPageDocument(QObject* Parent) {
    auto* document = new TPageDocument(Parent);
    document->setUndoRedoEnabled(false);
    document->setDefaultFont(DefaultPageFont());
    return document;
}

// The margin a printed page keeps inside the printer's, as a browser keeps
// it.
constexpr qreal PrintMarginCm = 1;
constexpr qreal PixelsPerCm = 96 / 2.54;

} // namespace

THTMLPrintEngine::THTMLPrintEngine(QWidget* Parent) : FBrowser(new QTextBrowser(Parent)) {
    FBrowser->setDocument(NewPageDocument(FBrowser));
    FBrowser->setOpenLinks(false);
    FBrowser->setOpenExternalLinks(false);
    FBrowser->setTextInteractionFlags(Qt::TextSelectableByMouse | Qt::TextSelectableByKeyboard);
    FStepTimer = new QTimer(FBrowser);
    FStepTimer->setInterval(0);
    QObject::connect(FStepTimer, &QTimer::timeout, FBrowser, [this] {
        Guarded([this] {
            try {
                LoadStep();
            } catch (...) {
                // A load that failed is over: nothing waits for it forever.
                FLoad.reset();
                FStepTimer->stop();
                throw;
            }
        });
    });
}

THTMLPrintEngine::~THTMLPrintEngine() {
    delete FStepTimer.data();
}

QTextBrowser& THTMLPrintEngine::Browser() const {
    if (!FBrowser)
        throw Exception("The print engine's window has been closed");
    return *FBrowser;
}

QWidget* THTMLPrintEngine::Control() {
    return &Browser();
}

void THTMLPrintEngine::Navigate(const QString& FileName) {
    QTextBrowser& browser = Browser();
    FLoaded = false;
    FLoad.reset();
    FStepTimer->stop();
    browser.clear();
    const QString html = BytesToText(ReadFileBytes(FileName, MaxPageSize));
    FLoad =
        std::make_unique<TPageLoad>(html, std::unique_ptr<QTextDocument>(NewPageDocument(nullptr)));
    FStepTimer->start();
}

bool THTMLPrintEngine::Busy() const {
    return FLoad != nullptr;
}

void THTMLPrintEngine::LoadStep() {
    if (!FLoad)
        return;
    const bool more = FLoad->Step();
    if (std::unique_ptr<QTextDocument> page = FLoad->TakeDocument())
        Show(std::move(page));
    if (more) {
        const int progressMax = std::max(1, FLoad->ProgressMax());
        ProgressChange(FLoad->Progress() * LoadedProgress / progressMax, LoadedProgress);
        return;
    }
    FStepTimer->stop();
    FLoad.reset();
    FLoaded = true;
    // Last: the handler lets window messages run.
    ProgressChange(LoadedProgress, LoadedProgress);
}

void THTMLPrintEngine::Show(std::unique_ptr<QTextDocument> Page) {
    QTextBrowser& browser = Browser();
    QTextDocument* old = browser.document();
    Page->setParent(&browser);
    browser.setDocument(Page.release());
    delete old;
    // From its top, whatever size the control had before.
    browser.verticalScrollBar()->setValue(0);
}

QTextDocument* THTMLPrintEngine::Document() const {
    return FLoaded && FBrowser ? FBrowser->document() : nullptr;
}

std::unique_ptr<QTextDocument> THTMLPrintEngine::PrintedPages(const QPageLayout& Layout) const {
    QTextDocument* shown = Document();
    if (!shown)
        throw Exception("No page has been loaded to preview");
    // A page document of its own, so that printing loads no resource either.
    std::unique_ptr<QTextDocument> pages(NewPageDocument(nullptr));
    QTextCursor(pages.get()).insertFragment(QTextDocumentFragment(shown));
    TGridObject::Register(*pages);
    QTextFrameFormat root = pages->rootFrame()->frameFormat();
    root.setMargin(PrintMarginCm * PixelsPerCm);
    pages->rootFrame()->setFrameFormat(root);
    pages->setPageSize(Layout.paintRectPixels(96).size());
    TGridObject::FitOnPages(*pages);
    return pages;
}

void THTMLPrintEngine::Print(QPrinter& Printer) const {
    if (Document())
        PrintedPages(Printer.pageLayout())->print(&Printer);
}

void THTMLPrintEngine::PrintPreview() {
    if (!Document())
        throw Exception("No page has been loaded to preview");
    QPrinter printer(QPrinter::HighResolution);
    // On the heap: the dialog goes with its owner should that close meanwhile.
    const QPointer<QPrintPreviewDialog> dialog =
        new QPrintPreviewDialog(&printer, Browser().window());
    QObject::connect(dialog, &QPrintPreviewDialog::paintRequested, FBrowser,
                     [this](QPrinter* target) { Guarded([&] { Print(*target); }); });
    services().ExecModal(*dialog);
    delete dialog;
}
