// The play window's form: its controls, actions, menus and tool bar, the
// layout of the grid beside the side panel, and showing and hiding.

#include "playwindow/gameplayer/frmGamePlayerUn.h"

#include "engine/genlib/IntegerListUn.h"
#include "engine/properties/ColourPresetPropertiesUn.h"
#include "platform/core/Guard.h"
#include "platform/widgets/FormKit.h"
#include "playwindow/controls/StaticListBoxUn.h"
#include "playwindow/controls/TitleBlockUn.h"
#include "playwindow/gameplayer/PlayHelpTextsUn.h"
#include "playwindow/gameplayer/PlayPicturesUn.h"
#include "playwindow/options/frmPlayOptionsUn.h"

#include <QAction>
#include <QHBoxLayout>
#include <QLabel>
#include <QMenu>
#include <QMenuBar>
#include <QPlainTextEdit>
#include <QResizeEvent>
#include <QSplitter>
#include <QStatusBar>
#include <QToolBar>
#include <QToolButton>
#include <QVBoxLayout>

namespace {

// Gap between the game panel's edge and the puzzle control on every side: GridRoom takes it off
// twice per axis, and FitSidePanel adds it back through the control's x and y.
constexpr int GridMargin = 8;
// The side panel's width at the first show only; after that its width comes from FitSidePanel or
// from the width remembered for the normal window.
constexpr int RightPanelWidth = 180;
// Extra pixels on each side of the clock's text, inside its sunken frame.
constexpr int TimerBoxPadding = 2;

QFont ArialFont(int points) {
    return FormFont(QStringLiteral("Arial"), points);
}

// Used for the clock's box and for the status panels marked as bevelled.
void SunkenLabelFrame(QLabel* label) {
    label->setFrameStyle(QFrame::Panel | QFrame::Sunken);
}

} // namespace

// The order matters: pictures go into FImages before any title block or action takes an index into
// it, CreateControls makes tbMain before CreateToolBar fills it with the actions, and FormCreate
// comes last because it puts the puzzle control into pnlGame and writes the welcome text into
// memHelp.
TfrmGamePlayer::TfrmGamePlayer(QWidget* parent)
    : QMainWindow(parent), FHelpIds(std::make_unique<TIntegerList>()) {
    AddPlayPictures(FImages);
    CreateControls();
    CreateActions();
    CreateMenus();
    CreateToolBar();
    FormCreate();
}

TfrmGamePlayer::~TfrmGamePlayer() {
    // The control goes first, so none of its events reaches a window whose
    // members are going.
    delete FPlayer;
    // Cleared so that ResizeGrid, which checks for null, does nothing if it is reached after the
    // control is gone.
    FPlayer = nullptr;
}

// The options live in the options dialog, so this is valid only once FormCreate has made
// FOptionsDialog.
TPlayerOptions& TfrmGamePlayer::Options() const {
    return FOptionsDialog->Options();
}

// Builds one column: the tool bar row, the puzzle title, then a splitter with the game panel on
// the left and the side panel on the right, and below them the status bar. The 514 of the form's
// height is also the base of the help panel's split in CreateRightPanel.
void TfrmGamePlayer::CreateControls() {
    setWindowTitle(QStringLiteral("Glyphtrove Puzzle Player"));
    setFont(ArialFont(8));
    resize(583, 514);

    QVBoxLayout* column = nullptr;
    QWidget* client = NewColumn(this, column);
    column->addWidget(CreateToolbarPanel());

    tbPuzzleTitle = new TTitleBlock(client);
    tbPuzzleTitle->setFixedHeight(32);
    tbPuzzleTitle->SetCaption(QStringLiteral("Puzzle Title"));
    tbPuzzleTitle->SetAlignment(taCenter);
    tbPuzzleTitle->SetFont(TitleFont(12, true));
    tbPuzzleTitle->SetBorderWidth(3);
    tbPuzzleTitle->SetBorderColour(clBtnShadow);
    tbPuzzleTitle->SetColour(clHighlight);
    tbPuzzleTitle->SetImages(&FImages);
    tbPuzzleTitle->SetImageIndex(ppPuzzleTitle);
    tbPuzzleTitle->SetLayout(ilLeft);
    column->addWidget(tbPuzzleTitle);

    // With opaque resize off, the panels change size only when the handle is let go, so
    // splitterMoved and the grid's relayout happen once per drag; the game panel takes any change
    // of the window's width, because the side panel's stretch factor is 0.
    Splitter2 = new QSplitter(Qt::Horizontal, client);
    Splitter2->setHandleWidth(3);
    Splitter2->setOpaqueResize(false);
    Splitter2->setChildrenCollapsible(false);
    CreateGamePanel();
    Splitter2->addWidget(pnlGame);
    Splitter2->addWidget(CreateRightPanel());
    Splitter2->setStretchFactor(0, 1);
    Splitter2->setStretchFactor(1, 0);
    connect(Splitter2, &QSplitter::splitterMoved, this, [this] { Guarded([&] { ResizeGrid(); }); });
    column->addWidget(Splitter2, 1);
    setCentralWidget(client);

    CreateStatusBar();
}

QWidget* TfrmGamePlayer::CreateToolbarPanel() {
    // A fixed 25-pixel row: the tool bar at a fixed width on the left, a stretch, then the clock
    // panel pushed to the right edge.
    pnlToolbar = new QWidget(this);
    pnlToolbar->setFixedHeight(25);
    auto* row = new QHBoxLayout(pnlToolbar);
    row->setContentsMargins(0, 0, 0, 0);
    row->setSpacing(0);

    tbMain = new QToolBar(pnlToolbar);
    tbMain->setFixedWidth(360);
    tbMain->setIconSize(QSize(16, 16));
    tbMain->setToolButtonStyle(Qt::ToolButtonIconOnly);
    tbMain->setMovable(false);
    tbMain->setFloatable(false);
    row->addWidget(tbMain);
    row->addStretch(1);

    pnlTimer = new QWidget(pnlToolbar);
    // setMinimumWidth after setFixedWidth lowers only the minimum, so the layout may squeeze the
    // panel to 116 but never widen it past 120.
    pnlTimer->setFixedWidth(120);
    pnlTimer->setMinimumWidth(116);
    // Mouse tracking delivers moves with no button held; the panel and both labels are filtered,
    // so a move anywhere over the clock reaches pnlTimerMouseMove.
    pnlTimer->setMouseTracking(true);
    auto* timerRow = new QHBoxLayout(pnlTimer);
    timerRow->setContentsMargins(0, 2, 2, 2);
    timerRow->setSpacing(2);
    lblTime = new QLabel(QStringLiteral("Elapsed time"), pnlTimer);
    lblTime->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    // The caption gives way, never the clock: the two together would ask
    // for more than the panel has and push the clock's box past its edge.
    lblTime->setSizePolicy(QSizePolicy::Ignored, QSizePolicy::Preferred);
    txtTimer = new QLabel(QStringLiteral("00:00:00"), pnlTimer);
    SunkenLabelFrame(txtTimer);
    txtTimer->setAlignment(Qt::AlignCenter);
    // Sized to the sample text "00:00:00" plus the frame and padding on both sides; for example,
    // an advance of 50 with a 1-pixel frame gives 50 + 2 + 4 = 56.
    txtTimer->setFixedWidth(txtTimer->fontMetrics().horizontalAdvance(txtTimer->text()) +
                            2 * txtTimer->frameWidth() + 2 * TimerBoxPadding);
    for (QLabel* label : {lblTime, txtTimer}) {
        label->setMouseTracking(true);
        label->installEventFilter(this);
    }
    timerRow->addWidget(lblTime, 1);
    timerRow->addWidget(txtTimer);
    pnlTimer->installEventFilter(this);
    // Hidden until a timer is in use; the tbnTimer separator is tied to it.
    pnlTimer->hide();
    row->addWidget(pnlTimer);
    return pnlToolbar;
}

QWidget* TfrmGamePlayer::CreateRightPanel() {
    QVBoxLayout* column = nullptr;
    // The side panel holds a vertical splitter: the word list on top, the interactive help below.
    pnlRight = NewColumn(this, column);

    Splitter1 = new QSplitter(Qt::Vertical, pnlRight);
    Splitter1->setHandleWidth(3);
    Splitter1->setChildrenCollapsible(false);
    column->addWidget(Splitter1);

    QVBoxLayout* words = nullptr;
    pnlWords = NewColumn(Splitter1, words);
    tbWordList = new TTitleBlock(pnlWords);
    tbWordList->setFixedHeight(28);
    tbWordList->SetCaption(QStringLiteral("Word List"));
    tbWordList->SetFont(TitleFont(10, true));
    tbWordList->SetImages(&FImages);
    tbWordList->SetImageIndex(ppWordList);
    tbWordList->SetLayout(ilRight);
    words->addWidget(tbWordList);
    // Sorted and owner-drawn at variable height, with drawing and measuring passed to the member
    // handlers by item index. Multi-select is on because the list's selection shows the found-word
    // marks.
    lbxWords = new TStaticListBox(pnlWords);
    lbxWords->setMinimumWidth(100);
    lbxWords->SetColor(clBtnFace);
    lbxWords->SetFont(TitleFont(9, true));
    lbxWords->SetMultiSelect(true);
    lbxWords->SetExtendedSelect(false);
    lbxWords->SetSorted(true);
    lbxWords->SetStyle(lbOwnerDrawVariable);
    lbxWords->OnDrawItem = [this](TCustomListBox*, int index, const TRect& rect, TOwnerDrawState) {
        lbxWordsDrawItem(index, rect);
    };
    lbxWords->OnMeasureItem = [this](TCustomListBox*, int index, int& height) {
        lbxWordsMeasureItem(index, height);
    };
    // A scroll area receives its mouse events on the viewport, so the filter sits there, and
    // eventFilter compares against lbxWords->viewport().
    lbxWords->setMouseTracking(true);
    lbxWords->viewport()->setMouseTracking(true);
    lbxWords->viewport()->installEventFilter(this);
    words->addWidget(lbxWords, 1);
    Splitter1->addWidget(pnlWords);

    QVBoxLayout* help = nullptr;
    pnlHelp = NewColumn(Splitter1, help);
    tbHelp = new TTitleBlock(pnlHelp);
    tbHelp->SetCaption(QStringLiteral("Interactive Help"));
    tbHelp->SetFont(TitleFont(8, false));
    tbHelp->SetImages(&FImages);
    tbHelp->SetImageIndex(ppInteractiveHelp);
    tbHelp->SetLayout(ilRight);
    // Watched for a double-click, which eventFilter turns into Hide Interactive Help.
    tbHelp->installEventFilter(this);
    help->addWidget(tbHelp);
    memHelp = new QPlainTextEdit(pnlHelp);
    memHelp->setReadOnly(true);
    // With the scroll bar always shown, the text's wrap width stays the same whatever the length
    // of the help text.
    memHelp->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    QPalette memoColours = memHelp->palette();
    // The memo's background takes the same button-face colour as the word list.
    memoColours.setColor(QPalette::Base, ToQColor(clBtnFace));
    memHelp->setPalette(memoColours);
    help->addWidget(memHelp, 1);
    Splitter1->addWidget(pnlHelp);
    Splitter1->setStretchFactor(0, 1);
    Splitter1->setStretchFactor(1, 0);
    // 514 - 167 gives the word list 347 and the help 167; QSplitter shares any difference from its
    // real height in those proportions, and afterwards the stretch factors give every change in
    // height to the word list.
    Splitter1->setSizes({514 - 167, 167});
    return pnlRight;
}

void TfrmGamePlayer::CreateGamePanel() {
    // The panel is sunken, at least 244 square. The puzzle control made in FormCreate is placed by
    // hand, not through this layout; only the pause label fills the panel through the layout, and
    // only while it is shown.
    pnlGame = new QFrame(this);
    pnlGame->setFrameStyle(QFrame::Panel | QFrame::Sunken);
    pnlGame->setMinimumSize(244, 244);
    auto* fill = new QVBoxLayout(pnlGame);
    fill->setContentsMargins(0, 0, 0, 0);
    pnlPause = new QLabel(QStringLiteral("Game Paused"), pnlGame);
    pnlPause->setAlignment(Qt::AlignCenter);
    pnlPause->setFont(ArialFont(14));
    pnlPause->setAutoFillBackground(true);
    pnlPause->hide();
    fill->addWidget(pnlPause);
}

// Six fixed-width labels from the table: the captions "Total" and "Found" each stand before a
// sunken value panel, then come a completion panel and a last blank one. StatusPanel(index) hands
// them out.
void TfrmGamePlayer::CreateStatusBar() {
    sbrInfo = NewPanelStatusBar(this);
    struct PanelLayout {
        int Width;
        Qt::Alignment Alignment;
        bool Bevel;
        const char* Text;
    };
    static const PanelLayout panels[6] = {
        {30, Qt::AlignRight, false, "Total"},
        {50, Qt::AlignLeft, true, ""},
        {40, Qt::AlignRight, false, "Found"},
        {50, Qt::AlignLeft, true, ""},
        {100, Qt::AlignHCenter, true, "100% Completed"},
        {50, Qt::AlignLeft, true, ""},
    };
    // The loop runs over FStatusPanels, six entries, the same count as the table; the two must
    // change together.
    for (size_t i = 0; i < FStatusPanels.size(); ++i) {
        auto* panel = new QLabel(QString::fromLatin1(panels[i].Text), sbrInfo);
        panel->setFixedWidth(panels[i].Width);
        panel->setAlignment(panels[i].Alignment | Qt::AlignVCenter);
        if (panels[i].Bevel)
            SunkenLabelFrame(panel);
        sbrInfo->addWidget(panel);
        FStatusPanels[i] = panel;
    }
}

QAction* TfrmGamePlayer::NewAction(const QString& caption, const QString& hint, int imageIndex,
                                   void (TfrmGamePlayer::*handler)()) {
    // The member-function pointer is wrapped in a lambda, so every action calls its handler on
    // this window; the picture comes from FImages by imageIndex.
    return NewFormAction(this, FImages, caption, hint, imageIndex,
                         [this, handler] { (this->*handler)(); });
}

// A doubled "&&" in a caption shows one literal ampersand. Paired actions such as Hide/Show Found
// Words and Show/Hide Interactive Help start with one of the pair hidden, as the screen-mode pair
// is handled in SetScreenMode.
void TfrmGamePlayer::CreateActions() {
    using Self = TfrmGamePlayer;
    actOpen = NewAction("&Open...", "open a Glyphtrove game file", ppOpen, &Self::actOpenExecute);
    actOpen->setShortcut(QKeySequence(Qt::CTRL | Qt::Key_O));
    actClose = NewAction("Give Up && &Close", "close the game", ppClose, &Self::actCloseExecute);
    actClose->setShortcut(QKeySequence(Qt::CTRL | Qt::Key_E));
    actShowHint = NewAction("&Show Hint...", "show hint where a word is located", ppShowHint,
                            &Self::actShowHintExecute);
    actRestartPuzzle = NewAction("&Restart Puzzle", "restart the puzzle", ppRestartPuzzle,
                                 &Self::actRestartPuzzleExecute);
    actShowOptions =
        NewAction("&Options...", "show options", ppShowOptions, &Self::actShowOptionsExecute);
    actHideFoundWords = NewAction("&Hide Found Words", "hide found words in the grid",
                                  ppHideFoundWords, &Self::actHideFoundWordsExecute);
    actHideFoundWords->setShortcut(QKeySequence(Qt::CTRL | Qt::Key_H));
    actShowFoundWords = NewAction("&Show Found Words", "show found words in the grid",
                                  ppShowFoundWords, &Self::actShowFoundWordsExecute);
    actShowFoundWords->setShortcut(QKeySequence(Qt::CTRL | Qt::Key_S));
    actShowFoundWords->setVisible(false);
    actPrint = NewAction("&Print...", "print the puzzle", ppPrint, &Self::actPrintExecute);
    actPrint->setShortcut(QKeySequence(Qt::CTRL | Qt::Key_P));
    actUseTimer = NewAction("Use &Timer", "time the game", ppUseTimer, &Self::actUseTimerExecute);
    actUseTimer->setShortcut(QKeySequence(Qt::CTRL | Qt::Key_T));
    actUseTimer->setCheckable(true);
    actAbout = NewAction("&About...", "show information about this application", ppAbout,
                         &Self::actAboutExecute);
    actGiveUp = NewAction("&Give Up", "give up the puzzle and show all the words", ppGiveUp,
                          &Self::actGiveUpExecute);
    actPause =
        NewAction("&Pause Game", "pause the game and the timer", ppPause, &Self::actPauseExecute);
    actContinue = NewAction("&Continue Game", "continue the game with the timer", ppContinue,
                            &Self::actContinueExecute);
    actFullscreen =
        NewAction("Full Screen", "use full screen", ppFullscreen, &Self::actFullscreenExecute);
    actFullscreen->setShortcut(QKeySequence(Qt::CTRL | Qt::Key_F));
    actNormalScreen = NewAction("Normal Window", "return from full screen", ppNormalScreen,
                                &Self::actNormalScreenExecute);
    actNormalScreen->setShortcut(QKeySequence(Qt::CTRL | Qt::Key_N));
    actHelpContents = NewAction("Show Contents...", "show the help contents", ppHelpContents,
                                &Self::actHelpContentsExecute);
    actShowHelp = NewAction("Show Interactive Help", "display the interactive help system",
                            ppShowHelp, &Self::actShowHelpExecute);
    actShowHelp->setVisible(false);
    actHideHelp = NewAction("Hide Interactive Help", "hide the interactive help system", ppHideHelp,
                            &Self::actHideHelpExecute);
    actHelpPlayer = NewAction("Player Help...", "show help on how to use the player", ppHelpPlayer,
                              &Self::actHelpPlayerExecute);
}

// The menus reuse the same QAction objects as the tool bar, so enabling, hiding or checking an
// action changes both at once.
void TfrmGamePlayer::CreateMenus() {
    mnuFile = menuBar()->addMenu(QStringLiteral("&File"));
    mnuFile->addActions({actOpen, actPrint, actClose});
    mnuGame = menuBar()->addMenu(QStringLiteral("&Game"));
    mnuGame->addActions({actGiveUp, actRestartPuzzle});
    mnuGame->addSeparator();
    mnuGame->addActions({actPause, actContinue});
    mnuGame->addSeparator();
    mnuGame->addActions(
        {actUseTimer, actHideFoundWords, actShowFoundWords, actFullscreen, actNormalScreen});
    mnuGame->addSeparator();
    mnuGame->addAction(actShowHint);
    mnuGame->addSeparator();
    mnuGame->addAction(actShowOptions);
    mnuHelp = menuBar()->addMenu(QStringLiteral("&Help"));
    mnuHelp->addActions({actHelpContents, actHelpPlayer});
    mnuHelp->addSeparator();
    mnuHelp->addActions({actShowHelp, actHideHelp});
    mnuHelp->addSeparator();
    mnuHelp->addAction(actAbout);
    // An open menu holds the pointer, so a drag held on the grid is over:
    // its release will not be the grid's.
    for (QMenu* menu : {mnuFile, mnuGame, mnuHelp})
        connect(menu, &QMenu::aboutToShow, this,
                [this] { Guarded([&] { FPlayer->CancelSelection(); }); });
}

void TfrmGamePlayer::CreateToolBar() {
    tbMain->addActions({actOpen, actPrint, actClose});
    tbMain->addSeparator();
    tbMain->addActions({actRestartPuzzle, actGiveUp});
    tbMain->addSeparator();
    tbMain->addActions(
        {actUseTimer, actShowHint, actHideFoundWords, actShowFoundWords, actPause, actContinue});
    // The button Qt made for the checkable Use Timer action; qobject_cast gives null if that
    // widget is not a tool button.
    tlbUseTimer = qobject_cast<QToolButton*>(tbMain->widgetForAction(actUseTimer));
    tbMain->addSeparator();
    tbMain->addAction(actShowOptions);
    // The separator's action is kept so it can be shown and hidden along with the clock panel.
    tbnTimer = tbMain->addSeparator();
    tbnTimer->setVisible(false);
    tbMain->addActions({actFullscreen, actNormalScreen});
}

void TfrmGamePlayer::FormCreate() {
    // The control is a child of pnlGame, placed GridMargin in from each edge of the panel's
    // current size, with an empty 15 by 15 board until a game loads.
    FPlayer = new TGlyphtrovePlayer(pnlGame);
    FPlayer->setGeometry(GridMargin, GridMargin, pnlGame->width() - 2 * GridMargin,
                         pnlGame->height() - 2 * GridMargin);
    FPlayer->SetBorderStyle(bsNone);
    FPlayer->SetDrawCellIn3D(false);
    FPlayer->SetGridLineWidth(0);
    FPlayer->SetGridSize(EmptyBoardSide, EmptyBoardSide);
    BindPlayerEvents();

    FOptionsDialog = std::make_unique<TfrmPlayerOptions>(this);
    FColourPresets = std::make_unique<TGlyphtroveGameColourPresetProperties>();
    FOptionsDialog->SetColourSchemes(FColourPresets.get());

    FGameLoaded = false;
    // At 500 ms per tick, FlashFirstLetter's count of 4 gives three visible phases (counts 3 on, 2
    // off, 1 on), and the fourth tick ends the flash: about two seconds.
    FFlashTimer = services().CreateTimer();
    FFlashTimer->SetEnabled(false);
    FFlashTimer->SetInterval(500);
    FFlashTimer->OnTimer = [this] { Guarded([&] { FlashTimerTick(); }); };
    tmrHelpDelay = services().CreateTimer();
    tmrHelpDelay->SetEnabled(false);
    // Queued help texts come out one every three seconds, counted from the first of a burst.
    tmrHelpDelay->SetInterval(3000);
    tmrHelpDelay->OnTimer = [this] { Guarded([&] { tmrHelpDelayTimer(); }); };
    // -1 marks no text as shown, so SetHelp does not skip the welcome text as one already shown.
    FHelpShown = -1;
    SetHelp(hiWelcome, HelpText(hiWelcome));
    // No game is loaded yet, so the game actions start disabled.
    EnableGameActions(false);
}

// Adapts the control's event signatures to the window's handlers, dropping the sender, buttons and
// coordinates. A resize of the control refits the side panel, and FitSidePanel's own flag stops a
// nested call.
void TfrmGamePlayer::BindPlayerEvents() {
    FPlayer->OnWordAdded = [this](TObject*, const QString& word) { PlayerWordAdded(word); };
    FPlayer->OnMouseDown = [this](TObject*, TMouseButton, TShiftState, int, int) {
        PlayerMouseDown();
    };
    FPlayer->OnMouseMove = [this](TObject*, TShiftState, int, int) { PlayerMouseMove(); };
    FPlayer->OnWordFound = [this](TObject*, const QString& word) { PlayerWordFound(word); };
    FPlayer->OnWordNotFound = [this](TObject*, const QString& text) { PlayerWordNotFound(text); };
    FPlayer->OnTimer = [this](TObject*, TDateTime time) { PlayerTimer(time); };
    FPlayer->OnGameStarted = [this](TObject*) { PlayerGameStarted(); };
    FPlayer->OnGameStateChange = [this](TObject*, TWordGameStateType state) {
        PlayerGameStateChange(state);
    };
    FPlayer->OnResize = [this](TObject*) { FitSidePanel(); };
}

// Gives the control the whole room inside the margins, then lets FitBoard lay the board out and
// trim the side panel to what is drawn.
void TfrmGamePlayer::ResizeGrid() {
    if (!FPlayer)
        return;
    FPlayer->setGeometry(QRect(QPoint(GridMargin, GridMargin), GridRoom()));
    FitBoard();
}

// A board of other counts is laid out at once in the grid's room: the side
// panel was fitted to the last board and, left so, cuts off a wider one.
void TfrmGamePlayer::FitBoard() {
    // A hidden window fits its board when it shows: a board laid out before
    // would be painted whole for nothing.
    if (!isVisible() || FBoardFitDeferred)
        return;
    // The layout is recalculated first so that FitSidePanel reads the new board's drawn extent,
    // not the old one.
    FPlayer->RecalculateLayout();
    FitSidePanel();
    if (FPlayer->TakeDrawnExtent(GridRoom()))
        return;
    // The room's height, or a side panel at its narrowest, cannot give the
    // closing lines their pixel.
    FPlayer->ShrinkForClosingLines();
    FitSidePanel();
    FPlayer->TakeDrawnExtent(GridRoom());
}

QSize TfrmGamePlayer::GridRoom() const {
    // For example, a 300×260 game panel leaves a 284×244 room.
    return pnlGame->size() - QSize(2 * GridMargin, 2 * GridMargin);
}

// The game panel takes what the grid draws, made square, and its margins;
// the right panel all the rest. Moving the splitter resizes the game panel
// only, never the grid, so this cannot feed back into itself.
void TfrmGamePlayer::FitSidePanel() {
    // setSizes below resizes the game panel, and so the control, which can call back here through
    // OnResize; the flag ends that nested call.
    if (FFittingSidePanel)
        return;
    // A control with no client height has drawn nothing yet, so there is no extent to fit.
    if (FPlayer->ClientHeight() <= 0)
        return;
    const QSize drawn = FPlayer->DrawnExtent();
    // The larger side of the drawn area, plus its margin twice, gives the game panel's width. For
    // example, drawn 400×360 with x = 8 gives 416; in a 600-wide splitter with a 3-pixel handle,
    // the side panel gets 600 - 3 - 416 = 181.
    const int extent = drawn.width() < drawn.height() ? drawn.height() + 2 * FPlayer->y()
                                                      : drawn.width() + 2 * FPlayer->x();
    FFittingSidePanel = true;
    SetRightPanelWidth(Splitter2->width() - Splitter2->handleWidth() - extent);
    FFittingSidePanel = false;
}

void TfrmGamePlayer::SetRightPanelWidth(int width) {
    // The game panel gets whatever is left: a 600-wide splitter with a 3-pixel handle and a width
    // of 180 gives {417, 180}.
    Splitter2->setSizes({Splitter2->width() - Splitter2->handleWidth() - width, width});
}

// The bars shown or hidden take their room at once, so the grid fits the
// panel they leave: laid out later, the panel would cut the grid off or
// leave it short.
void TfrmGamePlayer::FitGridAroundBars() {
    // The inner layout goes first, then the main window's, so the game panel's new size is settled
    // before ResizeGrid reads it.
    centralWidget()->layout()->activate();
    layout()->activate();
    ResizeGrid();
}

void TfrmGamePlayer::resizeEvent(QResizeEvent* event) {
    QMainWindow::resizeEvent(event);
    Guarded([&] { ResizeGrid(); });
}

void TfrmGamePlayer::showEvent(QShowEvent* event) {
    QMainWindow::showEvent(event);
    // Spontaneous shows come from the window system, such as restoring from a minimise; only shows
    // the program makes run FormShow.
    if (!event->spontaneous())
        Guarded([this] { FormShow(); });
}

void TfrmGamePlayer::FormShow() {
    // The right panel starts at its form width; the panels have their sizes
    // by now and the grid takes its own.
    if (!FShownBefore) {
        // Runs on the first show only: the window is centred on the desktop, and that position is
        // kept for later returns from full screen.
        services().PlaceWindow(*this, poDesktopCenter);
        // A window that opens full screen goes back here.
        if (!FNormalPos)
            FNormalPos = geometry().topLeft();
        SetRightPanelWidth(RightPanelWidth);
    }
    FShownBefore = true;
    // Every show refits the grid, since FitBoard does nothing while the window is hidden.
    ResizeGrid();
    // The caller is hidden while this window shows, and FormHide shows it again.
    HideCallerForm();
}

void TfrmGamePlayer::hideEvent(QHideEvent* event) {
    QMainWindow::hideEvent(event);
    if (!event->spontaneous())
        Guarded([this] { FormHide(); });
}

void TfrmGamePlayer::FormHide() {
    // Hiding the window triggers Pause.
    actPause->trigger();
    ShowCallerForm();
}

void TfrmGamePlayer::ShowCallerForm() {
    if (FCallerForm)
        FCallerForm->show();
}

void TfrmGamePlayer::HideCallerForm() {
    if (FCallerForm)
        FCallerForm->hide();
}

// Mouse moves over the word list or the clock queue their help and are still passed on. A
// double-click on the help title hides the help and is consumed.
bool TfrmGamePlayer::eventFilter(QObject* watched, QEvent* event) {
    if (event->type() == QEvent::MouseMove) {
        if (watched == lbxWords->viewport())
            Guarded([&] { lbxWordsMouseMove(); });
        else if (watched == pnlTimer || watched == lblTime || watched == txtTimer)
            Guarded([&] { pnlTimerMouseMove(); });
    } else if (event->type() == QEvent::MouseButtonDblClick && watched == tbHelp) {
        actHideHelp->trigger();
        return true;
    }
    return QMainWindow::eventFilter(watched, event);
}
