/*
 * Shows the designer's main menu, a fixed-size tool window whose five actions each drive a toolbar
 * button over a status bar. The constructor builds the controls first and then FormCreate, which
 * checks for the help file, creates the game manager window as its child and restores both
 * windows' places from settings. The destructor saves those places again. While it lives, it
 * filters every application event so that status tips from any window appear in its status bar.
 * Closing hides all editors and asks the game manager whether each may close; Closed is emitted
 * only when that allows it.
 */
#include "designer/frmFrontMenuUn.h"

#include "designer/manager/GameManagerUn.h"
#include "designer/manager/frmGameManagerUn.h"
#include "platform/core/Guard.h"
#include "platform/widgets/Canvas.h"
#include "platform/widgets/FormKit.h"
#include "playwindow/about/frmAboutUn.h"
#include "playwindow/gameplayer/frmGamePlayerUn.h"

#include <QAction>
#include <QApplication>
#include <QCloseEvent>
#include <QFileInfo>
#include <QFrame>
#include <QGuiApplication>
#include <QScreen>
#include <QSettings>
#include <QStatusBar>
#include <QStatusTipEvent>
#include <QToolButton>
#include <QVBoxLayout>
#include <array>
#include <optional>

namespace {

// Passed as the context to ShowHelp by the Help action.
constexpr int HelpContentsContext = 2;

// The saved places, in the order they are read and written.
constexpr std::array<const char*, 4> PositionNames = {"MainX", "MainY", "GameMgrX", "GameMgrY"};

// The caller owns the returned object; both callers hold it in a unique_ptr so it is deleted, and
// its values written, when they return.
QSettings* OpenPositionsKey() {
    return new QSettings("Fernhallow Software", "GlyphtroveEditor");
}

// Sets the coordinates it has of a window once the window manager has
// placed it, at its first show, and keeps the place it chose on the others.
class TAxisPlacer : public QObject {
public:
    // Parented to the window, so it is deleted with the window if the window never shows.
    TAxisPlacer(QWidget& Window, std::optional<int> X, std::optional<int> Y)
        : QObject(&Window), FWindow(Window), FX(X), FY(Y) {
        Window.installEventFilter(this);
    }

protected:
    bool eventFilter(QObject*, QEvent* Event) override {
        if (Event->type() == QEvent::Show) {
            // Removed at the first Show, so later shows keep whatever place the window has then.
            FWindow.removeEventFilter(this);
            // Queued so the move runs after the show has finished and the window manager has
            // placed the window; value_or keeps that chosen coordinate on an axis that has none.
            QMetaObject::invokeMethod(
                &FWindow,
                [window = &FWindow, x = FX, y = FY] {
                    window->move(x.value_or(window->x()), y.value_or(window->y()));
                },
                Qt::QueuedConnection);
            // The placer's work ends here; returning false lets the Show event go on to the
            // window.
            deleteLater();
        }
        return false;
    }

private:
    QWidget& FWindow;
    std::optional<int> FX, FY;
};

} // namespace

TfrmFrontMenu::TfrmFrontMenu(QWidget* parent) : QWidget(parent) {
    Q_INIT_RESOURCE(frontmenu);
    setWindowTitle("Glyphtrove Designer");
    // A tool window's border: a caption and a close box, no resizing.
    setWindowFlags(Qt::Tool | Qt::CustomizeWindowHint | Qt::WindowTitleHint |
                   Qt::WindowCloseButtonHint);
    setFont(FormFont("Arial", 8));
    // Height 108 is the 89-pixel button panel plus the 19-pixel status bar stacked with no margins
    // or spacing.
    setFixedSize(488, 108);
    CreateControls();
    FormCreate();
}

TfrmFrontMenu::~TfrmFrontMenu() {
    FormDestroy();
}

QAction* TfrmFrontMenu::CreateAction(const QString& Caption, const QString& Hint,
                                     const QString& Picture, void (TfrmFrontMenu::*Handler)()) {
    // The member-function pointer is called through the lambda, so each action runs its own
    // Execute method on this window.
    QAction* action = NewFormAction(this, ImageList, Caption, Hint, ImageList.AddSvg(Picture),
                                    [this, Handler] { (this->*Handler)(); });
    // The button's caption keeps its "&", so Alt and the letter press it.
    action->setIconText(Caption);
    return action;
}

QToolButton* TfrmFrontMenu::CreateButton(QAction* Action, int Left) {
    auto* button = new QToolButton(pnlButtons);
    button->setDefaultAction(Action);
    button->setToolButtonStyle(Qt::ToolButtonTextUnderIcon);
    button->setIconSize(QSize(32, 32));
    button->setFont(FormFont("Arial", 12));
    // Buttons are 89 wide at lefts 8, 104, 200, 296 and 392, a step of 96, so the last ends at 481
    // inside the 488-pixel width.
    button->setGeometry(Left, 8, 89, 73);
    return button;
}

void TfrmFrontMenu::CreateControls() {
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);
    pnlButtons = new QFrame(this);
    pnlButtons->setFrameStyle(QFrame::Panel | QFrame::Sunken);
    pnlButtons->setFixedHeight(89);
    layout->addWidget(pnlButtons);
    sbInfo = new QStatusBar(this);
    sbInfo->setFixedHeight(19);
    sbInfo->setSizeGripEnabled(false);
    layout->addWidget(sbInfo);

    actEditor = CreateAction("&Editor", "start the game manager", ":/frontmenu/editor.svg",
                             &TfrmFrontMenu::actEditorExecute);
    actEditor->setShortcut(QKeySequence(Qt::CTRL | Qt::Key_E));
    actPlay = CreateAction("&Play", "test your puzzles with the build-in player",
                           ":/frontmenu/play.svg", &TfrmFrontMenu::actPlayExecute);
    actPlay->setShortcut(QKeySequence(Qt::CTRL | Qt::Key_P));
    actHowToPlay = CreateAction("&Help", "find instructions on how to use this application",
                                ":/frontmenu/help.svg", &TfrmFrontMenu::actHowToPlayExecute);
    actHowToPlay->setShortcut(QKeySequence(Qt::CTRL | Qt::Key_H));
    actAbout = CreateAction("&About", "about this application", ":/frontmenu/about.svg",
                            &TfrmFrontMenu::actAboutExecute);
    actExit = CreateAction("&Exit", "exit application", ":/frontmenu/exit.svg",
                           &TfrmFrontMenu::actExitExecute);
    btnEditor = CreateButton(actEditor, 8);
    btnPlay = CreateButton(actPlay, 104);
    btnHowToPlay = CreateButton(actHowToPlay, 200);
    btnAbout = CreateButton(actAbout, 296);
    btnExit = CreateButton(actExit, 392);
}

// CreateControls must have run, because CheckHelpFile enables actHowToPlay; the help check comes
// before the game manager is made so its result can be passed on.
void TfrmFrontMenu::FormCreate() {
    CheckHelpFile();
    FGameManagerWindow = new TfrmGameManager(this);
    FGameManagerWindow->GameManager()->SetHelpAvailable(FHelpAvailable);
    // Needs FGameManagerWindow, which is placed along with this window.
    LoadWindowPositions();
    // Installed on the application object, so eventFilter sees events sent to every object, not
    // only this window's.
    qApp->installEventFilter(this);
}

void TfrmFrontMenu::FormDestroy() {
    // Removed first, so no status tip reaches this window while it is being torn down.
    qApp->removeEventFilter(this);
    // While the game manager window, destroyed with this one, still exists.
    SaveWindowPositions();
}

void TfrmFrontMenu::CheckHelpFile() {
    const QString path = HelpFileBesideProgram();
    // FHelpFile is set only when the file exists, so it stays empty otherwise.
    FHelpAvailable = QFileInfo::exists(path);
    actHowToPlay->setEnabled(FHelpAvailable);
    if (FHelpAvailable)
        FHelpFile = path;
}

void TfrmFrontMenu::LoadWindowPositions() {
    // -1 marks a value not read; PlaceWindow treats any negative value as "centre on this axis".
    std::array<int, 4> values = {-1, -1, -1, -1};
    const std::unique_ptr<QSettings> key(OpenPositionsKey());
    // The first value missing or no number ends the reading.
    for (size_t i = 0; i < PositionNames.size(); ++i) {
        const QVariant value = key->value(PositionNames[i]);
        bool isNumber = false;
        const int number = value.toInt(&isNumber);
        if (!value.isValid() || !isNumber)
            break;
        // For example, MainX stored and MainY missing gives {MainX, -1, -1, -1}: this window keeps
        // its stored x with a centred y, and the game manager is centred on both axes.
        values[i] = number;
    }
    // The main window goes 100 pixels above centre and the game manager 100 below, so on first run
    // they do not overlap.
    PlaceWindow(*this, values[0], values[1], -100);
    PlaceWindow(*FGameManagerWindow, values[2], values[3], 100);
}

void TfrmFrontMenu::SaveWindowPositions() {
    const std::unique_ptr<QSettings> key(OpenPositionsKey());
    const std::array<int, 4> values = {x(), y(), FGameManagerWindow->x(), FGameManagerWindow->y()};
    for (size_t i = 0; i < PositionNames.size(); ++i)
        key->setValue(PositionNames[i], values[i]);
}

// For example, a 1920x1080 screen and a 488x140 frame with no stored place give X = (1920-488)/2 =
// 716 and Y = (1080-140)/2 - 100 = 370.
void TfrmFrontMenu::PlaceWindow(QWidget& Window, int X, int Y, int OffsetY) {
    const QSize screen = QGuiApplication::primaryScreen()->geometry().size();
    const QSize window = Window.frameGeometry().size();
    if (X < 0)
        X = (screen.width() - window.width()) / 2;
    if (Y < 0)
        Y = (screen.height() - window.height()) / 2 + OffsetY;
    // Strict bounds: a window whose right edge would touch the screen edge counts as not fitting.
    const bool xFits = 0 <= X && X < screen.width() - window.width();
    const bool yFits = 0 <= Y && Y < screen.height() - window.height();
    // A coordinate off the screen is left to the window manager: a window
    // the program moves is put where it says, on both axes.
    if (xFits && yFits)
        Window.move(X, Y);
    else if (xFits || yFits)
        new TAxisPlacer(Window, xFits ? std::optional<int>(X) : std::nullopt,
                        yFits ? std::optional<int>(Y) : std::nullopt);
}

void TfrmFrontMenu::ShowHint(const QString& Hint) {
    sbInfo->showMessage(Hint);
}

// Returns the base class result, so the StatusTip event still reaches its own target.
bool TfrmFrontMenu::eventFilter(QObject* watched, QEvent* event) {
    // Every hint of the application, whichever window it comes from.
    if (event->type() == QEvent::StatusTip)
        ShowHint(static_cast<QStatusTipEvent*>(event)->tip());
    return QWidget::eventFilter(watched, event);
}

void TfrmFrontMenu::closeEvent(QCloseEvent* event) {
    // Closed is emitted only when AcceptCloseIf returns true.
    if (AcceptCloseIf(event, [this] { return FormCloseQuery(); }))
        emit Closed();
}

bool TfrmFrontMenu::FormCloseQuery() {
    // Editors are hidden before the save questions, and CanCloseAll stops at the first editor that
    // refuses.
    FGameManagerWindow->GameManager()->HideAll();
    return FGameManagerWindow->CanCloseAll();
}

void TfrmFrontMenu::actEditorExecute() {
    FGameManagerWindow->show();
    FGameManagerWindow->raise();
    FGameManagerWindow->activateWindow();
}

void TfrmFrontMenu::actPlayExecute() {
    // Requires SetPlayWindow to have been called; FPlayWindow is not checked.
    FPlayWindow->PlayGame(QString());
}

void TfrmFrontMenu::actHowToPlayExecute() {
    services().ShowHelp(FHelpFile, HelpContentsContext);
}

void TfrmFrontMenu::actAboutExecute() {
    // Requires SetAboutBox to have been called; FAboutBox is not checked.
    FAboutBox->ShowAbout();
}

void TfrmFrontMenu::actExitExecute() {
    // Goes through closeEvent, so Exit is subject to the same close query as the close box.
    close();
}
