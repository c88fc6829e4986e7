/*
 * The program's start window, built at a fixed size with controls placed by hand. The constructor
 * registers its pictures, creates the controls and keeps the file named on the command line. Each
 * show the program makes (not one the window system reports) centres the window, hands it to the
 * play window and checks for the help file. The first such show also queues the opening of the
 * command-line file, so it runs after the show is done. Closing asks for confirmation and emits
 * Closed only on Yes; the play window and about box must be set before the window shows.
 */
#include "player/frmPlayerMenuUn.h"

#include "engine/genlib/GenLibUn.h"
#include "platform/core/Guard.h"
#include "platform/values/Colors.h"
#include "platform/widgets/Canvas.h"
#include "platform/widgets/FormKit.h"
#include "platform/widgets/Image.h"
#include "playwindow/about/frmAboutUn.h"
#include "playwindow/gameplayer/frmGamePlayerUn.h"

#include <QAction>
#include <QCloseEvent>
#include <QFileInfo>
#include <QFrame>
#include <QShowEvent>
#include <QToolButton>

namespace {

// The context passed with the help file when How to use is chosen.
constexpr int PlayerHelpContext = 19;

} // namespace

TfrmPlayerMenu::TfrmPlayerMenu(const QStringList& Arguments, QWidget* parent) : QWidget(parent) {
    // Registers the resource bundle holding the button pictures; it must come before
    // CreateControls loads them.
    Q_INIT_RESOURCE(player);
    setWindowTitle("Glyphtrove Player - by Fernhallow Software");
    // There is no maximise button, which suits the fixed size set below.
    setWindowFlags(Qt::Window | Qt::CustomizeWindowHint | Qt::WindowTitleHint |
                   Qt::WindowSystemMenuHint | Qt::WindowMinimizeButtonHint |
                   Qt::WindowCloseButtonHint);
    setFont(FormFont("Arial", 8));
    // With the back panel at (8, 8) and 361 by 313, this leaves a 7-pixel margin on the right and
    // at the bottom: 376 - 369 = 7 and 328 - 321 = 7.
    setFixedSize(376, 328);
    CreateControls();
    FormCreate(Arguments);
}

TfrmPlayerMenu::~TfrmPlayerMenu() = default;

QAction* TfrmPlayerMenu::CreateAction(const QString& Caption, const QString& Hint,
                                      const QString& Picture, void (TfrmPlayerMenu::*Handler)()) {
    // The picture is added to the window's image list, and the action calls Handler on this window
    // through the member pointer.
    return NewFormAction(this, ImageList, Caption, Hint, ImageList.AddSvg(Picture),
                         [this, Handler] { (this->*Handler)(); });
}

// Buttons are 81 wide at Lefts 8, 96, 184 and 272, leaving gaps of 7; the last one ends at 353,
// inside the 361-wide panel.
QToolButton* TfrmPlayerMenu::CreateButton(QAction* Action, int Left) {
    auto* button = new QToolButton(pnlBack);
    button->setDefaultAction(Action);
    // The caption keeps its "&", so Alt and the letter press the button.
    button->setText(Action->text());
    button->setAutoRaise(true);
    button->setToolButtonStyle(Qt::ToolButtonTextUnderIcon);
    button->setIconSize(QSize(32, 32));
    button->setFont(FormFont("Arial", 10));
    // The buttons never take the keyboard focus.
    button->setFocusPolicy(Qt::NoFocus);
    button->setGeometry(Left, 240, 81, 65);
    return button;
}

void TfrmPlayerMenu::CreateControls() {
    // The panel's lowered outer and raised inner bevel: two nested frames.
    pnlBack = new QFrame(this);
    pnlBack->setGeometry(8, 8, 361, 313);
    pnlBack->setFrameStyle(QFrame::Panel | QFrame::Sunken);
    auto* innerBevel = new QFrame(pnlBack);
    // Inset one pixel on each side of the outer frame, so each bevel's edge stays visible.
    innerBevel->setGeometry(1, 1, 359, 311);
    innerBevel->setFrameStyle(QFrame::Panel | QFrame::Raised);

    pnlTitle = new QLabel("Glyphtrove Player v.1.00", pnlBack);
    pnlTitle->setGeometry(8, 8, 345, 25);
    pnlTitle->setFrameStyle(QFrame::Panel | QFrame::Sunken);
    pnlTitle->setAlignment(Qt::AlignCenter);
    pnlTitle->setFont(FormFont("Arial", 10));
    QPalette titlePalette = pnlTitle->palette();
    titlePalette.setColor(QPalette::WindowText, ToQColor(clNavy));
    pnlTitle->setPalette(titlePalette);

    Image1 = new TImage(pnlBack);
    Image1->setGeometry(80, 32, 201, 121);
    // The about box's logo at its own size, centred in the wider frame.
    Image1->SetPicture(QPixmap::fromImage(LogoPicture()));
    Image1->setCursor(Qt::PointingHandCursor);
    Image1->setToolTip("Visit the Fernhallow Software home page");
    Image1->OnClick = [this](TObject*) { Image1Click(); };

    actPlayer = CreateAction("&Player", "start the player", ":/player/player.svg",
                             &TfrmPlayerMenu::actPlayerExecute);
    actHowToUse = CreateAction("How to use", "find how to use the player", ":/player/howto.svg",
                               &TfrmPlayerMenu::actHowToUseExecute);
    actInfo = CreateAction("Infomation", "find more information about the author and its products",
                           ":/player/info.svg", &TfrmPlayerMenu::actInfoExecute);
    actExit = CreateAction("Exit", "exit this application", ":/player/exit.svg",
                           &TfrmPlayerMenu::actExitExecute);
    btnPlayer = CreateButton(actPlayer, 8);
    btnHowToUse = CreateButton(actHowToUse, 96);
    btnInfo = CreateButton(actInfo, 184);
    btnExit = CreateButton(actExit, 272);
}

// Arguments[0] is the program's name. With no second argument the startup name stays empty, and
// the first show opens nothing.
void TfrmPlayerMenu::FormCreate(const QStringList& Arguments) {
    // Further arguments are ignored; there are no switches.
    if (Arguments.size() > 1)
        FStartupFileName = Arguments[1];
}

void TfrmPlayerMenu::showEvent(QShowEvent* event) {
    QWidget::showEvent(event);
    // Shows the window system reports, such as a restore from minimised, neither move the window
    // nor repeat the checks.
    if (event->spontaneous())
        return;
    services().PlaceWindow(*this, poDesktopCenter);
    Guarded([this] { FormShow(); });
    if (!FShownBefore) {
        FShownBefore = true;
        // Queued so the file opens only after the window has finished showing; the flag means this
        // happens for the first show only.
        QMetaObject::invokeMethod(
            this, [this] { Guarded([this] { FormPaint(); }); }, Qt::QueuedConnection);
    }
}

void TfrmPlayerMenu::FormShow() {
    // Dereferences the play window, which is why it must be set before the first show.
    FPlayWindow->SetCallerForm(this);
    CheckHelpFile();
}

void TfrmPlayerMenu::CheckHelpFile() {
    const QString path = HelpFileBesideProgram();
    const bool available = QFileInfo::exists(path);
    FPlayWindow->SetHelpAvailable(available);
    // With no help file the action is disabled, so How to use cannot be chosen. A path found on an
    // earlier check is still kept.
    actHowToUse->setEnabled(available);
    if (available)
        FHelpFile = path;
}

void TfrmPlayerMenu::FormPaint() {
    if (FStartupFileName.isEmpty())
        return;
    // Forgotten before the open, so a file that fails is never tried again.
    const QString name = FStartupFileName;
    FStartupFileName.clear();
    FPlayWindow->PlayGame(name);
}

void TfrmPlayerMenu::closeEvent(QCloseEvent* event) {
    // Closed is emitted only when the close was accepted.
    if (AcceptCloseIf(event, [this] { return FormCloseQuery(); }))
        emit Closed();
}

bool TfrmPlayerMenu::FormCloseQuery() {
    return ConfirmMessage("Do you wish to quit the Glyphtrove Player now?");
}

void TfrmPlayerMenu::actPlayerExecute() {
    // An empty name means no file is given to the play window.
    FPlayWindow->PlayGame(QString());
}

void TfrmPlayerMenu::actHowToUseExecute() {
    services().ShowHelp(FHelpFile, PlayerHelpContext);
}

void TfrmPlayerMenu::actInfoExecute() {
    FAboutBox->ShowAbout();
}

void TfrmPlayerMenu::actExitExecute() {
    close();
}

void TfrmPlayerMenu::Image1Click() {
    OpenHomePage();
}
