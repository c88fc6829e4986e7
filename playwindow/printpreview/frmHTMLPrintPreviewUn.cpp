/*
 * Shows a small progress window while an HTML page loads in a print engine, then hands the page to
 * the engine's print preview. PrintPuzzlePage exports the puzzle to an HTML file, loads it and
 * calls Execute. Execute pumps messages until the engine is no longer busy or the user cancels,
 * then enables a step timer. Each tick runs one RunStep stage in order (start the preview, hide,
 * stop the timer), and Execute waits until the timer is off. Every wait pumps messages, so a
 * QPointer is checked after each one before the window is touched.
 */
#include "playwindow/printpreview/frmHTMLPrintPreviewUn.h"

#include "engine/puzzle/GlyphtroveUn.h"
#include "platform/core/Exception.h"
#include "platform/core/Guard.h"
#include "platform/core/Services.h"
#include "platform/files/FileHandle.h"
#include "platform/printing/PrintEngine.h"
#include "platform/widgets/Canvas.h"

#include <QFrame>
#include <QKeyEvent>
#include <QLabel>
#include <QPointer>
#include <QProgressBar>
#include <QPushButton>
#include <QShowEvent>
#include <QVBoxLayout>

namespace {

// Interval of the step timer; the full sequence takes three ticks.
constexpr int StepInterval = 2000;

// PreviewTick advances FStep by one after each step, so these values must stay consecutive in the
// order the steps run.
enum TPreviewStep { psPreview, psHide, psStop };

} // namespace

TfrmHTMLPrintPreview::TfrmHTMLPrintPreview(QWidget* parent) : QWidget(parent, Qt::Window) {
    FormCreate();
}

TfrmHTMLPrintPreview::~TfrmHTMLPrintPreview() {
    FormDestroy();
}

void TfrmHTMLPrintPreview::FormCreate() {
    setWindowTitle("Print Preview");
    setFont(FormFont("Arial", 8));
    resize(463, 474);
    CreateControls();
    // The timer starts disabled; only Execute enables it.
    FStepTimer = services().CreateTimer();
    FStepTimer->SetInterval(StepInterval);
    FStepTimer->SetEnabled(false);
    FStepTimer->OnTimer = [this] { PreviewTick(); };
}

// The timer, whose callback captures this, is released while the window still exists.
void TfrmHTMLPrintPreview::FormDestroy() {
    FStepTimer.reset();
}

void TfrmHTMLPrintPreview::CreateControls() {
    Panel1 = new QFrame(this);
    Panel1->setFrameStyle(QFrame::Panel | QFrame::Raised);
    Panel1->setFixedHeight(41);

    btnCancel = new QPushButton("Cancel", Panel1);
    btnCancel->setGeometry(8, 8, 75, 25);
    connect(btnCancel, &QPushButton::clicked, this,
            [this] { Guarded([this] { btnCancelClick(); }); });

    lblMsg = new QLabel("Preparing - Please Wait....", Panel1);
    lblMsg->setGeometry(96, 8, 353, 13);
    lblMsg->setAlignment(Qt::AlignHCenter | Qt::AlignTop);
    QFont bold = FormFont("Arial", 8);
    bold.setBold(true);
    lblMsg->setFont(bold);

    pbProcessing = new QProgressBar(Panel1);
    pbProcessing->setGeometry(96, 24, 353, 13);
    pbProcessing->setRange(0, 100);
    pbProcessing->setValue(0);
    pbProcessing->setTextVisible(false);

    // The engine's progress reports drive pbProcessing. Its control fills the space below the
    // panel through stretch 1.
    wbPreview = services().CreatePrintEngine(this);
    wbPreview->OnProgressChange = [this](int Progress, int ProgressMax) {
        wbPreviewProgressChange(Progress, ProgressMax);
    };

    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);
    layout->addWidget(Panel1);
    layout->addWidget(wbPreview->Control(), 1);
}

void TfrmHTMLPrintPreview::LoadFile(const QString& FileName) {
    wbPreview->Navigate(FileName);
}

void TfrmHTMLPrintPreview::Execute() {
    // Every wait runs window messages, and the owner may delete this window
    // during any of them.
    const QPointer<TfrmHTMLPrintPreview> alive(this);
    FCancelled = false;
    btnCancel->setEnabled(true);
    btnCancel->setText("&Cancel");
    SetStatus("Preparing - Please Wait....");
    if (!alive)
        return;
    // Modal to the whole application while it runs, so that its owner can
    // neither close nor print again meanwhile.
    setWindowModality(Qt::ApplicationModal);
    show();
    // The wait ends when loading finishes, when the user cancels, or when the window is deleted.
    while (alive && wbPreview->Busy() && !FCancelled)
        services().HandleMessage();
    if (!alive)
        return;
    if (!FCancelled) {
        // The bar is filled even if the engine's last report was lower.
        pbProcessing->setValue(pbProcessing->maximum());
        services().ProcessMessages();
        if (!alive)
            return;
        // The steps restart at psPreview on every run. The loop ends when psStop, or a failed
        // step, disables the timer.
        FStep = psPreview;
        FStepTimer->SetEnabled(true);
        while (alive && FStepTimer->Enabled())
            services().HandleMessage();
        if (!alive)
            return;
    }
    // A cancelled load skips the steps and comes straight here.
    EndExecute();
}

void TfrmHTMLPrintPreview::EndExecute() {
    hide();
    setWindowModality(Qt::NonModal);
}

// Pumps messages so the label repaints during long waits; this can delete the window, which is why
// callers check alive.
void TfrmHTMLPrintPreview::SetStatus(const QString& Text) {
    lblMsg->setText(Text);
    services().ProcessMessages();
}

void TfrmHTMLPrintPreview::btnCancelClick() {
    btnCancel->setEnabled(false);
    btnCancel->setText("Cancelling");
    FCancelled = true;
}

// A ProgressMax of 0 or below keeps the old maximum, and Progress is clamped into range. For
// example, Progress 150 with ProgressMax 100 sets the value to 100, and Progress -1 gives 0.
void TfrmHTMLPrintPreview::wbPreviewProgressChange(int Progress, int ProgressMax) {
    if (ProgressMax > 0)
        pbProcessing->setMaximum(ProgressMax);
    pbProcessing->setValue(qBound(pbProcessing->minimum(), Progress, pbProcessing->maximum()));
    services().ProcessMessages();
}

// FInStep stops a tick that arrives while a step is still pumping messages from starting a second
// step. On success FStep advances; on failure the timer stops and the error is raised inside
// Guarded. If the window is deleted during a step, nothing more is touched.
void TfrmHTMLPrintPreview::PreviewTick() {
    Guarded([this] {
        if (FInStep)
            return;
        const QPointer<TfrmHTMLPrintPreview> alive(this);
        FInStep = true;
        try {
            RunStep();
        } catch (...) {
            // Reported once: the steps end rather than retry at every tick.
            if (alive) {
                FInStep = false;
                FStepTimer->SetEnabled(false);
            }
            throw EExternalException("Cannot start a print preview using web browser");
        }
        if (!alive)
            return;
        FInStep = false;
        ++FStep;
    });
}

void TfrmHTMLPrintPreview::RunStep() {
    const QPointer<TfrmHTMLPrintPreview> alive(this);
    // A cancel skips only the preview call; the later steps still hide the window and stop the
    // timer.
    switch (FStep) {
    case psPreview:
        if (FCancelled)
            return;
        SetStatus("Connecting to default web browser...");
        if (alive)
            wbPreview->PrintPreview();
        return;
    case psHide:
        SetStatus("Previewing...");
        if (alive)
            hide();
        return;
    case psStop:
        FStepTimer->SetEnabled(false);
        return;
    }
}

void TfrmHTMLPrintPreview::showEvent(QShowEvent* event) {
    QWidget::showEvent(event);
    if (!event->spontaneous())
        Guarded([this] { services().PlaceWindow(*this, poDesktopCenter); });
}

void TfrmHTMLPrintPreview::keyPressEvent(QKeyEvent* event) {
    // Cancel is the window's cancel button.
    if (event->key() == Qt::Key_Escape && event->modifiers() == Qt::NoModifier) {
        btnCancel->click();
        return;
    }
    QWidget::keyPressEvent(event);
}

// release deletes the window only if it still exists, and the exported file only when ExportHTML
// gave it a name. It runs on both paths, and the failure path rethrows the original exception.
void PrintPuzzlePage(QWidget* Owner, TCustomGlyphtrove& Puzzle) {
    // On the heap: it goes with its owner should that close during the waits.
    const QPointer<TfrmHTMLPrintPreview> preview = new TfrmHTMLPrintPreview(Owner);
    QString page;
    const auto release = [&] {
        delete preview.data();
        if (!page.isEmpty())
            DeleteFile(page);
    };
    try {
        Puzzle.ExportHTML(QString(), page);
        preview->LoadFile(page);
        preview->Execute();
    } catch (...) {
        release();
        throw;
    }
    release();
}
