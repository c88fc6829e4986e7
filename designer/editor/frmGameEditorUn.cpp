/*
 * Builds and runs the puzzle editor's main window: a splitter holding the title block and grid
 * panel beside the word list and help memo, an eight-panel status bar, and one set of actions
 * shared by the menu bar, tool bar and two popup menus. The TGlyphtroveEditor grid reports added,
 * changed, deleted and highlighted words through callbacks that keep lbxWords in line with it, and
 * list clicks highlight words back on the grid. Highlights that select many lines are gathered by
 * SelectHighlightedWords into one selection change. While the word editor is open, a preview of
 * the typed word is painted over the grid, and the filler and dummy letters it covers are kept
 * aside and restored. A right click chooses a cell whose actions stay enabled until the grid popup
 * closes.
 */
#include "designer/editor/frmGameEditorUn.h"

#include "designer/controls/ColourMemoUn.h"
#include "designer/editor/EditorPicturesUn.h"
#include "designer/editor/EditorTextsUn.h"
#include "engine/genlib/DrawTextUn.h"
#include "engine/genlib/GenLibUn.h"
#include "platform/core/Guard.h"
#include "platform/values/Colors.h"
#include "platform/values/StringList.h"
#include "platform/widgets/FormKit.h"
#include "platform/widgets/ListBox.h"
#include "platform/widgets/ScreenFit.h"
#include "playwindow/controls/TitleBlockUn.h"

#include <QAction>
#include <QCloseEvent>
#include <QFrame>
#include <QItemSelection>
#include <QKeyEvent>
#include <QLabel>
#include <QMenu>
#include <QMenuBar>
#include <QScopeGuard>
#include <QSplitter>
#include <QStatusBar>
#include <QToolBar>
#include <QVBoxLayout>
#include <algorithm>
#include <cstdint>
#include <limits>

namespace {

// Status panels.
constexpr int spModified = 0;
// Indexes into FStatusPanels, matching the rows of the table in CreateStatusBar.
constexpr int spWordCount = 2;
constexpr int spGridSize = 5;
// The last panel, which stretches; action reports and placement failures go here.
constexpr int spReport = 7;

// Pixels per cell below which the game panel does not shrink once a size is set.
constexpr int MinCellPixels = 16;
// The grid lies this far inside the game panel on every side.
constexpr int GridMargin = 8;
// Design width of the word list and help pane. With the window's 594 design width and a 3-pixel
// handle, the grid side starts at 391 pixels.
constexpr int RightPaneWidth = 200;
// The tool bar's buttons are square.
constexpr int ToolButtonSize = 25;

// A game file counts its words in a 32-bit integer: the count's panel keeps
// its form width where that shows the largest count whole, else widens.
void WidenForLargestCount(QLabel& Panel) {
    const QString shown = Panel.text();
    // The panel is measured holding the widest count, then given its own text back, so the width
    // fits any count without changing what is shown.
    Panel.setText(QString::number(std::numeric_limits<int32_t>::max()));
    Panel.setFixedWidth(std::max(Panel.minimumWidth(), Panel.sizeHint().width()));
    Panel.setText(shown);
}

} // namespace

// The pictures come first because the title blocks and actions take FImages. The actions are made
// before the menus, tool bar and popups that list them, and FormCreate runs last because it needs
// pnlGame, lbxWords and the actions.
TfrmGameEditor::TfrmGameEditor(QWidget* parent) : QMainWindow(parent) {
    AddEditorPictures(FImages);
    CreateControls();
    CreateActions();
    CreateMenus();
    CreateToolBar();
    CreatePopupMenus();
    FormCreate();
}

// FGame is a child of pnlGame; deleting it takes it off its parent, so Qt does not delete it
// again. The null lets pnlGameResize's check skip it during the rest of teardown.
TfrmGameEditor::~TfrmGameEditor() {
    // The puzzle goes first, then the kept dialogs.
    delete FGame;
    FGame = nullptr;
    FPreferencesDialog.reset();
    FWordEditor.reset();
    FWishListDialog.reset();
}

// --- Building the form

void TfrmGameEditor::CreateControls() {
    setWindowTitle(QStringLiteral("Glyphtrove Game Editor"));
    setFont(FormFont(QStringLiteral("Arial"), 8));
    // The splitter sizes below are worked out from this size: 594 wide and 509 high.
    resize(594, 509);

    sptMain = new QSplitter(Qt::Horizontal, this);
    sptMain->setHandleWidth(3);
    sptMain->setOpaqueResize(false); // resized by a drawn line
    sptMain->setChildrenCollapsible(false);
    sptMain->addWidget(CreateMainPanel());
    sptMain->addWidget(CreateRightPane());
    sptMain->setStretchFactor(0, 1);
    sptMain->setStretchFactor(1, 0);
    // 594 - 200 - 3 = 391 for the grid side and 200 for the pane.
    sptMain->setSizes({594 - RightPaneWidth - 3, RightPaneWidth});
    setCentralWidget(sptMain);
    CreateStatusBar();
}

// pnlGame is watched by this window's eventFilter, which refits the grid on each resize and shows
// the grid's help on mouse moves. Mouse tracking makes moves arrive without a button held.
QWidget* TfrmGameEditor::CreateMainPanel() {
    QVBoxLayout* layout = nullptr;
    pnlMain = NewColumn(this, layout);

    // The caption is set later by UpdateTitleBlock from the game preferences.
    tbPuzzleTitle = new TTitleBlock(pnlMain);
    tbPuzzleTitle->setFixedHeight(32);
    tbPuzzleTitle->SetAlignment(taCenter);
    TFont font = TitleFont(10, true);
    font.SetColor(clHighlightText);
    tbPuzzleTitle->SetFont(font);
    tbPuzzleTitle->SetColour(clHighlight);
    tbPuzzleTitle->SetBorderWidth(3);
    tbPuzzleTitle->SetBorderColour(clBtnShadow);
    tbPuzzleTitle->SetImages(&FImages);
    tbPuzzleTitle->SetImageIndex(epPuzzleTitle);
    tbPuzzleTitle->SetLayout(ilLeft);
    tbPuzzleTitle->setToolTip(QStringLiteral("the puzzle title"));
    layout->addWidget(tbPuzzleTitle);

    pnlGame = new QFrame(pnlMain);
    pnlGame->setAutoFillBackground(true);
    pnlGame->setMinimumSize(244, 244);
    pnlGame->setToolTip(QStringLiteral("the puzzle grid"));
    pnlGame->setMouseTracking(true);
    pnlGame->installEventFilter(this);
    layout->addWidget(pnlGame, 1);
    return pnlMain;
}

QWidget* TfrmGameEditor::CreateRightPane() {
    pnlRightPane = new QWidget(this);
    auto* paneLayout = new QVBoxLayout(pnlRightPane);
    paneLayout->setContentsMargins(0, 0, 0, 0);

    sptRightPane = new QSplitter(Qt::Vertical, pnlRightPane);
    sptRightPane->setHandleWidth(3);
    sptRightPane->setChildrenCollapsible(false);
    paneLayout->addWidget(sptRightPane);

    QVBoxLayout* words = nullptr;
    pnlWordList = NewColumn(sptRightPane, words);
    pnlWordList->setToolTip(QStringLiteral("the word list"));
    tbWordList = new TTitleBlock(pnlWordList);
    tbWordList->setFixedHeight(32);
    tbWordList->SetCaption(QStringLiteral("Word List"));
    tbWordList->SetFont(TitleFont(8, true));
    tbWordList->SetImages(&FImages);
    tbWordList->SetImageIndex(epWordList);
    tbWordList->SetLayout(ilRight);
    tbWordList->setToolTip(QStringLiteral("the word list that the player uses for searching"));
    words->addWidget(tbWordList);
    // Owner drawing is done by lbxWordsDrawItem through OnDrawItem. Multi-select lets several
    // words be highlighted at once, and the custom menu policy makes right clicks raise
    // customContextMenuRequested for lbxWordsContextPopup.
    lbxWords = new TCustomListBox(pnlWordList);
    lbxWords->SetStyle(lbOwnerDrawFixed);
    lbxWords->SetItemHeight(14);
    lbxWords->SetMultiSelect(true);
    lbxWords->setContextMenuPolicy(Qt::CustomContextMenu);
    words->addWidget(lbxWords, 1);
    sptRightPane->addWidget(pnlWordList);

    QVBoxLayout* help = nullptr;
    pnlHelp = NewColumn(sptRightPane, help);
    tbHelp = new TTitleBlock(pnlHelp);
    tbHelp->setFixedHeight(32);
    tbHelp->SetCaption(QStringLiteral("Interactive Help"));
    tbHelp->SetFont(TitleFont(8, true));
    tbHelp->SetImages(&FImages);
    tbHelp->SetImageIndex(epInteractiveHelp);
    tbHelp->SetLayout(ilRight);
    tbHelp->setToolTip(QStringLiteral("context sensitive help that changes as you work"));
    help->addWidget(tbHelp);
    // The memo is written only through ShowHelpText.
    memHelp = new TColourMemo(pnlHelp);
    memHelp->SetReadOnlyColour(clBtnFace);
    memHelp->SetReadOnly(true);
    memHelp->viewport()->setCursor(Qt::ArrowCursor);
    memHelp->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    help->addWidget(memHelp, 1);
    sptRightPane->addWidget(pnlHelp);
    sptRightPane->setStretchFactor(0, 1);
    sptRightPane->setStretchFactor(1, 0);
    // 509 - 162 = 347 pixels start with the word list, and 162 with the help; stretch factors give
    // later height changes to the list.
    sptRightPane->setSizes({509 - 162, 162});
    return pnlRightPane;
}

// Builds one label per FStatusPanels entry from the eight-row table. The loop reads the table by
// index, so FStatusPanels must have no more than eight entries. The texts are only first values:
// UpdateWordCount and NewGame write over "999" and "15 x 15".
void TfrmGameEditor::CreateStatusBar() {
    sbInfo = NewPanelStatusBar(this);
    sbInfo->setToolTip(QStringLiteral("the information bar"));
    struct PanelLayout {
        int Width;
        Qt::Alignment Alignment;
        bool Lowered;
        const char* Text;
    };
    static const PanelLayout panels[8] = {
        {50, Qt::AlignHCenter, true, "modified"}, {40, Qt::AlignRight, false, "Words"},
        {30, Qt::AlignRight, true, "999"},        {20, Qt::AlignLeft, false, ""},
        {60, Qt::AlignRight, false, "Game Size"}, {50, Qt::AlignHCenter, true, "15 x 15"},
        {20, Qt::AlignLeft, false, ""},           {50, Qt::AlignLeft, true, ""},
    };
    for (size_t i = 0; i < FStatusPanels.size(); ++i) {
        auto* panel = new QLabel(QString::fromLatin1(panels[i].Text), sbInfo);
        panel->setAlignment(panels[i].Alignment | Qt::AlignVCenter);
        if (panels[i].Lowered)
            panel->setFrameStyle(QFrame::Panel | QFrame::Sunken);
        const bool last = i + 1 == FStatusPanels.size();
        // The last panel takes what the others leave.
        if (last)
            panel->setMinimumWidth(panels[i].Width);
        else
            panel->setFixedWidth(panels[i].Width);
        sbInfo->addWidget(panel, last ? 1 : 0);
        FStatusPanels[i] = panel;
    }
    // Widened after the fixed width is set, which then serves as the minimum in
    // WidenForLargestCount.
    WidenForLargestCount(*FStatusPanels[spWordCount]);
}

// A null handler, as for Print Preview, gives an action with no function to run; otherwise the
// member function is bound to this window.
QAction* TfrmGameEditor::NewAction(const QString& Caption, const QString& Hint, int Picture,
                                   void (TfrmGameEditor::*Handler)()) {
    std::function<void()> run;
    if (Handler)
        run = [this, Handler] { (this->*Handler)(); };
    return NewFormAction(this, FImages, Caption, Hint, Picture, std::move(run));
}

void TfrmGameEditor::CreateActions() {
    using Self = TfrmGameEditor;
    actResetGame =
        NewAction("&Reset", "clear grid and reset game", epReset, &Self::actResetGameExecute);
    actLoadGame =
        NewAction("&Load Game...", "load game from disk", epLoadGame, &Self::actLoadGameExecute);
    actLoadGame->setShortcut(QKeySequence(Qt::CTRL | Qt::Key_O));
    actSaveGame =
        NewAction("Save Game...", "save game to disk", epSaveGame, &Self::actSaveGameExecute);
    actSaveGame->setShortcut(QKeySequence(Qt::CTRL | Qt::Key_S));
    actSaveGameAs = NewAction("Save Game &As...", "save game to disk with new name", epSaveAs,
                              &Self::actSaveGameAsExecute);
    actPrinterSetup = NewAction("Print &Setup...", "show printer setup dialog", epPrintSetup,
                                &Self::actPrinterSetupExecute);
    // Print Setup and Print Preview stay in the File menu but are hidden.
    actPrinterSetup->setVisible(false);
    actPrintPreview =
        NewAction("Print Pre&view", "preview the puzzle before printing", epPrintPreview, nullptr);
    actPrintPreview->setShortcut(QKeySequence(Qt::CTRL | Qt::ALT | Qt::Key_P));
    actPrintPreview->setVisible(false);
    actPrint =
        NewAction("&Print Game...", "print the game on paper", epPrint, &Self::actPrintExecute);
    actPrint->setShortcut(QKeySequence(Qt::CTRL | Qt::Key_P));
    actHideEditor = NewAction("&Hide Editor", "hide the editor from view", epHideEditor,
                              &Self::actHideEditorExecute);
    actHideEditor->setShortcut(QKeySequence(Qt::CTRL | Qt::Key_F4));
    actCloseEditor = NewAction("&Close Editor", "close editor window", epCloseEditor,
                               &Self::actCloseEditorExecute);
    actCloseEditor->setShortcut(QKeySequence(Qt::CTRL | Qt::Key_E));

    actShowAllWords = NewAction("Show &All Words", "highlight all words in the game",
                                epShowAllWords, &Self::actShowAllWordsExecute);
    actShowAllWords->setShortcut(QKeySequence(Qt::CTRL | Qt::Key_A));
    actHideWords =
        NewAction("&Hide Words", "hide highlighted words", epHideWords, &Self::actHideWordsExecute);
    actHideWords->setShortcut(QKeySequence(Qt::CTRL | Qt::Key_H));
    actFindWord = NewAction("&Find Word...", "search for word in the game", epFindWord,
                            &Self::actFindWordExecute);
    actFindWord->setShortcut(QKeySequence(Qt::CTRL | Qt::Key_F));
    actFindPattern = NewAction("Find &Pattern...", "find a pattern of letters in game",
                               epFindPattern, &Self::actFindPatternExecute);
    actFindPattern->setShortcut(QKeySequence(Qt::CTRL | Qt::Key_T));
    actFindDuplicates = NewAction("Find D&uplicates", "find duplicate words", epFindDuplicates,
                                  &Self::actFindDuplicatesExecute);
    actFindDuplicates->setShortcut(QKeySequence(Qt::CTRL | Qt::Key_U));
    actRemoveWord = NewAction("&Remove Word", "remove word from game", epRemoveWord,
                              &Self::actRemoveWordExecute);
    actRemoveWord->setShortcut(QKeySequence(Qt::CTRL | Qt::Key_D));
    actWordEdit =
        NewAction("&Edit...", "edit the highlighted word", epWordEdit, &Self::actWordEditExecute);
    actWordAdd = NewAction("&Add Word", "add highlighted word to word list", epWordAdd,
                           &Self::actWordAddExecute);
    actEraseSelection = NewAction("&Erase Selection", "clear highlighted cell contents",
                                  epEraseSelection, &Self::actEraseSelectionExecute);
    actEraseSelection->setShortcut(QKeySequence(Qt::CTRL | Qt::Key_Delete));
    actMakeDummy = NewAction("&Make Dummy", "convert highlighted cells into dummy cells",
                             epMakeDummy, &Self::actMakeDummyExecute);
    actMakeDummy->setShortcut(QKeySequence(Qt::SHIFT | Qt::Key_Delete));
    actMoveLeft = NewAction("&Left", "move selection to the left", -1, &Self::actMoveExecute);
    actMoveRight = NewAction("&Right", "move selection to the right", -1, &Self::actMoveExecute);
    actMoveUp = NewAction("&Upwards", "move selection upwards", -1, &Self::actMoveExecute);
    actMoveDown = NewAction("&Downwards", "move selection upwards", -1, &Self::actMoveExecute);

    actWishList =
        NewAction("&Word Wish List", "edit word wish list", epWishList, &Self::actWishListExecute);
    actWishList->setShortcut(QKeySequence(Qt::CTRL | Qt::Key_W));
    actGridSize = NewAction("&Change Grid Size...", "change the size of the grid", epGridSize,
                            &Self::actGridSizeExecute);
    actFinish =
        NewAction("&Finish", "finish game with random letters", epFinish, &Self::actFinishExecute);
    actUnfinish = NewAction("&Unfinish", "remove random letters from game", epUnfinish,
                            &Self::actUnfinishExecute);
    actShowStats = NewAction("&Show Statisics", "show word/letter statisics", epStats,
                             &Self::actShowStatsExecute);
    actPreferences = NewAction("&Preferences...", "edit game preferences", epPreferences,
                               &Self::actPreferencesExecute);
    actAutoFit = NewAction("Auto Word Fit", "try to fit as many word in the puzzle grid", -1,
                           &Self::actAutoFitExecute);
    actHideHelpPanel = NewAction(QString(), "close panel", -1, &Self::actHideHelpExecute);

    actHelpContents = NewAction("Help Contents...", "show the help contents", epHelpContents,
                                &Self::actHelpContentsExecute);
    actHowToUse = NewAction("How to use...", "show help on how to use the editor", epHowToUse,
                            &Self::actHowToUseExecute);
    actShowTutorial = NewAction("Tutorial...", "show the tutorial section in the help file",
                                epTutorial, &Self::actShowTutorialExecute);
    actHideHelp = NewAction("Hide Interactive Help", "hide the interactive help section",
                            epHideHelp, &Self::actHideHelpExecute);
    actShowHelp = NewAction("&Show Interactive Help", "show the interactive help section",
                            epShowHelp, &Self::actShowHelpExecute);
    // The help panel starts visible, so only Hide shows; ShowHelpPanel swaps the two.
    actShowHelp->setVisible(false);
    actInteractiveHelp =
        NewAction("Interactive Help", "context sensitive help that changes as you work", -1,
                  &Self::actHideHelpExecute);
    actAbout = NewAction("&About...", "about this application", epAbout, &Self::actAboutExecute);
}

void TfrmGameEditor::CreateMenus() {
    mnuFile = menuBar()->addMenu(QStringLiteral("&File"));
    mnuFile->addAction(actResetGame);
    mnuFile->addSeparator();
    mnuFile->addActions({actLoadGame, actSaveGame, actSaveGameAs});
    mnuFile->addSeparator();
    mnuFile->addActions({actPrinterSetup, actPrintPreview, actPrint});
    mnuFile->addSeparator();
    mnuFile->addActions({actHideEditor, actCloseEditor});

    mnuWord = menuBar()->addMenu(QStringLiteral("&Word"));
    mnuWord->addActions({actShowAllWords, actHideWords});
    mnuWord->addSeparator();
    mnuWord->addActions({actFindWord, actFindPattern, actFindDuplicates});
    mnuWord->addSeparator();
    mnuWord->addAction(actRemoveWord);

    mnuGame = menuBar()->addMenu(QStringLiteral("&Game"));
    mnuGame->addActions({actWishList, actGridSize});
    mnuGame->addSeparator();
    mnuGame->addActions({actFinish, actUnfinish});
    mnuGame->addSeparator();
    mnuGame->addAction(actShowStats);
    mnuGame->addSeparator();
    mnuGame->addAction(actPreferences);

    mnuHelp = menuBar()->addMenu(QStringLiteral("&Help"));
    mnuHelp->addActions({actHelpContents, actHowToUse, actShowTutorial});
    mnuHelp->addSeparator();
    mnuHelp->addActions({actHideHelp, actShowHelp});
    mnuHelp->addSeparator();
    mnuHelp->addAction(actAbout);
}

// The fixed button size is set after addActions, since widgetForAction has a widget only for
// actions already on the bar; separators have none and are skipped.
void TfrmGameEditor::CreateToolBar() {
    tbMain = new QToolBar(this);
    tbMain->setMovable(false);
    tbMain->setFloatable(false);
    tbMain->setIconSize(QSize(16, 16));
    tbMain->setToolTip(QStringLiteral("the tool bar"));
    tbMain->addActions({actResetGame, actLoadGame, actSaveGame, actPrint, actHideEditor});
    tbMain->addSeparator();
    tbMain->addActions({actShowAllWords, actHideWords, actFindWord, actFindPattern,
                        actFindDuplicates, actRemoveWord});
    tbMain->addSeparator();
    tbMain->addActions({actFinish, actUnfinish, actPreferences, actWishList});
    for (QAction* action : tbMain->actions())
        if (!action->isSeparator())
            tbMain->widgetForAction(action)->setFixedSize(ToolButtonSize, ToolButtonSize);
    addToolBar(Qt::TopToolBarArea, tbMain);
}

// The word list menu reuses the Word actions. The grid menu carries the cell actions, which
// EndCellChoice and SelectCell enable and disable. Each menu shows its help text as it opens.
void TfrmGameEditor::CreatePopupMenus() {
    pmWordList = new QMenu(this);
    pmWordList->addActions({actShowAllWords, actHideWords});
    pmWordList->addSeparator();
    pmWordList->addAction(actFindWord);
    pmWordList->addSeparator();
    pmWordList->addAction(actRemoveWord);
    connect(pmWordList, &QMenu::aboutToShow, this,
            [this] { Guarded([&] { ShowHelpId(hiWordListPopup); }); });

    pmGrid = new QMenu(this);
    pmGrid->addActions({actWordEdit, actWordAdd});
    pmGrid->addSeparator();
    pmGrid->addActions({actRemoveWord, actEraseSelection, actMakeDummy});
    connect(pmGrid, &QMenu::aboutToShow, this,
            [this] { Guarded([&] { ShowHelpId(hiGridPopup); }); });
    // The menu takes the keys while it is open: the shortcuts it shows work there.
    pmGrid->installEventFilter(this);
    // The action chosen from the menu runs after the menu hides, so the
    // choice ends once it has run; a menu closed without a choice ends it too.
    connect(pmGrid, &QMenu::aboutToHide, this, [this] {
        // The choice number is captured when the menu hides. Example: hiding at choice 4 queues
        // the call; if another right click has made it 5 before the call runs, SelectCell's new
        // choice is left alone.
        QMetaObject::invokeMethod(
            this,
            [this, choice = FCellChoices] {
                // A later right click made a choice of its own.
                if (choice == FCellChoices)
                    Guarded([&] { EndCellChoice(); });
            },
            Qt::QueuedConnection);
    });

    // Right clicks on the list come here because of the custom context menu policy set in
    // CreateRightPane.
    connect(lbxWords, &QWidget::customContextMenuRequested, this,
            [this](const QPoint& pos) { Guarded([&] { lbxWordsContextPopup(pos); }); });
}

// FGame is made in pnlGame inside the margin. Its events are bound before the kept dialogs, which
// hook its wish list. The help actions stay disabled until SetGameManager reports help available,
// and EndCellChoice runs last so the cell actions start disabled.
void TfrmGameEditor::FormCreate() {
    FGameManager = nullptr;
    FGame = new TGlyphtroveEditor(pnlGame);
    // Sized to the panel as it is now; FitGrid sets the real size once the layout gives pnlGame
    // its size.
    FGame->setGeometry(QRect(QPoint(GridMargin, GridMargin), GridRoom()));
    FGame->SetBorderStyle(bsNone);
    FGame->SetGridLineWidth(0);
    // Ctrl held while the mouse crosses cells highlights their words.
    FGame->setMouseTracking(true);
    BindGameEvents();
    CreateKeptDialogs();
    SetLastAction(0);
    ApplyDefaultScheme();
    FDuplicateCount = 0;
    for (QAction* action : {actHelpContents, actShowTutorial, actHowToUse})
        action->setEnabled(false);

    lbxWords->OnDrawItem = [this](TCustomListBox*, int index, const TRect& rect,
                                  TOwnerDrawState state) {
        lbxWordsDrawItem(index, rect, (state & odSelected) != 0);
    };
    // A double click is handled as a click, highlighting the selected words again.
    lbxWords->OnClick = [this](TObject*) { lbxWordsClick(); };
    lbxWords->OnDblClick = [this](TObject*) { lbxWordsClick(); };
    lbxWords->OnEnter = [this](TObject*) { ShowHelpId(hiWordListEnter); };
    // Whatever changes the selection, a click, Show All Words, Find Word or
    // a right click on the grid, Remove Word follows it.
    connect(lbxWords->selectionModel(), &QItemSelectionModel::selectionChanged, this,
            [this] { Guarded([&] { UpdateRemoveAction(); }); });
    EndCellChoice();
}

// These callbacks keep lbxWords a mirror of the grid's words. A rename or deletion finds its line
// by text through LineOf, so with duplicate words the first line is the one changed or removed.
void TfrmGameEditor::BindGameEvents() {
    FGame->OnMouseMove = [this](TObject*, TShiftState shift, int column, int row) {
        GameCellMouseMove(shift, column, row);
    };
    // Appending keeps list line n for the puzzle's word n, which HighlightSelectedWords and
    // SelectFoundWords rely on when they pass a line number to HighlightWord.
    FGame->OnWordAdded = [this](TObject*, const QString& word) { lbxWords->Items().Add(word); };
    FGame->OnWordChanged = [this](TObject*, const QString& oldWord, const QString& newWord) {
        const int line = LineOf(oldWord);
        if (line >= 0)
            lbxWords->item(line)->setText(newWord);
    };
    FGame->OnMouseDown = [this](TObject*, TMouseButton button, TShiftState shift, int x, int y) {
        GameCellMouseDown(button, shift, x, y);
    };
    FGame->OnHideAllWords = [this](TObject*) { GameHideAllWords(); };
    FGame->OnWordDeleted = [this](TObject*, const QString& word) {
        const int line = LineOf(word);
        if (line >= 0)
            lbxWords->Items().Delete(line);
    };
    FGame->OnHighlightWord = [this](TObject*, const QString& word) { GameHighlightWord(word); };
    FGame->OnModified = [this](TObject*) { GameModified(); };
}

void TfrmGameEditor::CreateKeptDialogs() {
    const TEditorDialogs& dialogs = EditorDialogs();
    FWordEditor = dialogs.WordEditor(this);
    // The dialogs are made once and reused for every opening, so their callbacks are bound here
    // for the window's lifetime.
    FWordEditor->OnWordChange = [this](TObject*, int column, int row, TWordDirectionType direction,
                                       const QString& word) {
        // A fit from the wish list shows its place in the closed word editor
        // too; on the grid that place stays highlighted, not previewed.
        if (FWordEditorOpen)
            SetPreview(column, row, word, direction);
    };
    FWordEditor->OnDummyChange = [this](TObject*, bool state) { WordEditorDummyChange(state); };
    FWordEditor->OnFitWord = [this](TObject* sender, const QString& word, int& result) {
        FitWord(sender, word, result);
    };
    FWordEditor->OnAddToWishList = [this](TObject*, const QString& word) {
        FGame->WishList()->Add(word);
    };
    // The word editor and the wish list dialog work on the same wish list, the game's own.
    FWordEditor->SetWishList(FGame->WishList());

    FPreferencesDialog = dialogs.Preferences(this);
    FPreferencesDialog->OnPreferenceHint = [this](TObject*, const QString& text) {
        ShowHelpText(text);
    };

    FWishListDialog = dialogs.WishList(this);
    FWishListDialog->OnFitWord = [this](TObject* sender, const QString& word, int& result) {
        FitWord(sender, word, result);
    };
    FWishListDialog->SetPuzzleWords(*lbxWords);
    TWordWishList* wishList = FGame->WishList();
    // Wish list changes from either dialog are forwarded to the wish list dialog so its lines stay
    // in step.
    wishList->OnWordAdded = [this](TObject*, int, const QString& word) {
        FWishListDialog->AddWordLine(word);
    };
    wishList->OnWordChanged = [this](TObject* sender, const QString& oldWord,
                                     const QString& newWord) {
        FWishListDialog->NoteWishListChange(sender, oldWord, newWord);
    };
    wishList->OnWordRemoved = [this](TObject* sender, int index, const QString& word) {
        FWishListDialog->NoteWordDeleted(sender, index, word);
    };
}

// A negative index or a missing scheme leaves the game's colours as they are.
void TfrmGameEditor::ApplyDefaultScheme() {
    const int index = FPreferencesDialog->SelectDefaultScheme();
    const TWordGameColourPreferences* scheme =
        index >= 0 ? FPreferencesDialog->Scheme(index) : nullptr;
    if (scheme)
        FGame->GamePreferences()->ColourPreferences()->AssignFromPreset(*scheme);
}

// --- For the game manager

void TfrmGameEditor::NewGame(int Columns, int Rows, bool Load) {
    // The list is emptied before the grid is resized, so the count shown and the words agree.
    // Example: 15 x 15 asks for a 240 x 240 panel at 16 pixels per cell. With Load true the open
    // dialog runs before the window shows, and the window shows even if that dialog is cancelled.
    ClearWordList();
    FGame->SetGridSize(Columns, Rows);
    ClearModifiedMark();
    // The pane keeps the width the user dragged it to; at first, its design width.
    const int paneWidth = FLayoutSettled ? pnlRightPane->width() : RightPaneWidth;
    // On a small screen the cells may come out smaller.
    SetMinimumSizeWithinScreen(*pnlGame, QSize(Columns, Rows) * MinCellPixels);
    WidenForGrid(paneWidth);
    // A window wide enough already keeps its panel, fitted to the last board.
    FitGrid();
    SetStatusText(spGridSize, Format("%d x %d", Columns, Rows));
    // The count follows the emptied list, also when the window is shown already.
    UpdateWordCount();
    if (Load)
        actLoadGameExecute();
    show();
}

// Example: a 594-wide window, 3-pixel handle and 200-pixel pane leave 391 for the grid side; if
// pnlMain needs 500, the window grows to 703 and the pane keeps 200. Once shown, the window is
// kept on screen by FitWindowToScreen.
void TfrmGameEditor::WidenForGrid(int PaneWidth) {
    // A grid too wide for the window widens the window, not at the pane's cost.
    const int handle = sptMain->handleWidth();
    const int mainWidth =
        std::max(pnlMain->minimumSizeHint().width(), width() - handle - PaneWidth);
    resize(QSize(mainWidth + handle + PaneWidth, height()).expandedTo(minimumSizeHint()));
    sptMain->setSizes({mainWidth, PaneWidth});
    if (isVisible())
        FitWindowToScreen(*this);
}

// A null manager is ignored, keeping any manager set earlier and the help actions as they were.
void TfrmGameEditor::SetGameManager(TGameManagerLink* Manager) {
    if (!Manager)
        return;
    FGameManager = Manager;
    const bool available = Manager->HelpAvailable();
    for (QAction* action : {actHelpContents, actHowToUse, actShowTutorial})
        action->setEnabled(available);
}

void TfrmGameEditor::SetDefaultGameTitle(const QString& Title) {
    FGame->SetDefaultGameTitle(Title);
    // Setting the default title sets the title, which the title block shows.
    UpdateTitleBlock();
}

QString TfrmGameEditor::GetDefaultGameTitle() const {
    return FGame->DefaultGameTitle();
}

QString TfrmGameEditor::GetGameTitle() const {
    return FGame->GamePreferences()->GetGameTitle();
}

void TfrmGameEditor::UpdateTitleBlock() {
    tbPuzzleTitle->SetCaption(GetGameTitle());
}

// The list's background takes the highlighted background and the grid and its panel the normal
// word background. The panel needs its palette set because it fills its own background.
// OnTitleChanged gets the title from before the change.
void TfrmGameEditor::ApplyGameProperties(const QString& OldTitle) {
    UpdateTitleBlock();
    const TWordGameColourPreferences* colours = FGame->GamePreferences()->ColourPreferences();
    lbxWords->SetColor(colours->GetHighlightedBackground());
    FGame->SetBackgroundColour(colours->GetNormalWordBackground());
    QPalette palette = pnlGame->palette();
    palette.setColor(QPalette::Window, ToQColor(colours->GetNormalWordBackground()));
    pnlGame->setPalette(palette);
    if (OnTitleChanged)
        OnTitleChanged(this, OldTitle, FGame->GamePreferences());
}

// --- Status and help

void TfrmGameEditor::SetStatusText(int Index, const QString& Text) {
    FStatusPanels.at(size_t(Index))->setText(Text);
}

QString TfrmGameEditor::StatusText(int Index) const {
    return FStatusPanels.at(size_t(Index))->text();
}

void TfrmGameEditor::ShowHelpText(const QString& Text) {
    // A memo breaks its lines at CR LF.
    memHelp->setPlainText(QString(Text).replace(QLatin1String("\r\n"), QLatin1String("\n")));
    // Shown at once, without running queued input in the middle of the
    // operation that shows it.
    memHelp->viewport()->repaint();
}

void TfrmGameEditor::ShowHelpId(int Id) {
    ShowHelpText(EditorHelpText(Id));
}

QString TfrmGameEditor::HelpPanelText() const {
    return memHelp->toPlainText();
}

// SetLastAction records the code in FLastAction, which GameCellMouseDown tests; ReportAction only
// shows it. Both read FWordTally and FDuplicateCount, so callers set those first.
void TfrmGameEditor::SetLastAction(uint8_t Code) {
    FLastAction = Code;
    ReportAction(Code);
}

void TfrmGameEditor::ReportAction(uint8_t Code) {
    SetStatusText(spReport, ActionMessage(Code, FWordTally, FDuplicateCount));
    ShowHelpText(ActionHelpText(Code, FWordTally, FDuplicateCount));
}

// Bound to the grid's OnModified; ClearModifiedMark blanks the panel on a reset, load, save or new
// game.
void TfrmGameEditor::GameModified() {
    SetStatusText(spModified, QStringLiteral("Modified"));
}

void TfrmGameEditor::ClearModifiedMark() {
    SetStatusText(spModified, QString());
}

// Hide and Show swap visibility so only the one that applies appears in the Help menu.
void TfrmGameEditor::ShowHelpPanel(bool Visible) {
    pnlHelp->setVisible(Visible);
    actHideHelp->setVisible(Visible);
    actShowHelp->setVisible(!Visible);
}

// --- The word list

void TfrmGameEditor::lbxWordsDrawItem(int Index, const TRect& Rect, bool Selected) {
    const TWordGameColourPreferences* colours = FGame->GamePreferences()->ColourPreferences();
    const TColor foreground = colours->GetHighlightedForeground();
    const TColor background = colours->GetHighlightedBackground();
    TCanvas& canvas = lbxWords->Canvas();
    canvas.Brush().SetColor(Selected ? foreground : background);
    canvas.Font().SetColor(Selected ? background : foreground);
    DrawTextInRect(canvas, Rect, lbxWords->Items()[Index], 0, 1);
}

void TfrmGameEditor::lbxWordsClick() {
    HighlightSelectedWords();
    UpdateRemoveAction();
}

// A right click on a line adds that line to the selection and highlights all selected words before
// the menu opens; on empty space the menu opens with the selection unchanged.
void TfrmGameEditor::lbxWordsContextPopup(const QPoint& Pos) {
    QListWidgetItem* item = lbxWords->itemAt(Pos);
    if (item) {
        SelectLine(lbxWords->row(item), true);
        lbxWordsClick();
    }
    pmWordList->popup(lbxWords->viewport()->mapToGlobal(Pos));
}

void TfrmGameEditor::UpdateRemoveAction() {
    // While a right-clicked cell is chosen, Remove Word takes its words.
    actRemoveWord->setEnabled(FCellChosen
                                  ? FGame->CellHasState(FSelectedColumn, FSelectedRow, wgcsWord)
                                  : AnyLineSelected());
}

// Show All Words and Find Word both need at least one word.
void TfrmGameEditor::UpdateWordCount() {
    const int count = lbxWords->Items().Count();
    actShowAllWords->setEnabled(count > 0);
    actFindWord->setEnabled(count > 0);
    UpdateRemoveAction();
    SetStatusText(spWordCount, QString::number(count));
}

// Outside a batch the line is searched in the list; inside one, the map built by
// SelectHighlightedWords answers each word without a scan.
int TfrmGameEditor::LineOf(const QString& Word) const {
    if (!FGathered)
        return lbxWords->Items().IndexOf(Word);
    const auto line = FGathered->FirstLine.find(AnsiTextKey(Word));
    return line == FGathered->FirstLine.end() ? -1 : line->second;
}

void TfrmGameEditor::SelectLine(int Index, bool Selected) {
    // A selection made here is no click of the user's.
    const QSignalBlocker blocker(lbxWords);
    lbxWords->item(Index)->setSelected(Selected);
}

// Inside a batch the line is only noted, and SelectHighlightedWords selects all noted lines at its
// end.
void TfrmGameEditor::SelectWordLine(int Index) {
    if (FGathered)
        FGathered->Lines.push_back(Index);
    else
        SelectLine(Index, true);
}

// The scope guard selects the gathered lines and ends the batch even if Body throws. The lines are
// moved out before FGathered is reset, and LineOf falls back to the list once it is.
void TfrmGameEditor::SelectHighlightedWords(const std::function<void()>& Body) {
    // One look-up and one selection change for all the words: line by line,
    // each would cost the whole list.
    FGathered.emplace();
    const QStringList lines = WordLines();
    // Filled from the last line to the first, so for a repeated word the lowest line wins: with
    // lines CAT, DOG, CAT the key for CAT ends at 0.
    for (int line = int(lines.size()) - 1; line >= 0; --line)
        FGathered->FirstLine[AnsiTextKey(lines[line])] = line;
    const auto selectGathered = qScopeGuard([this] {
        std::vector<int> gathered = std::move(FGathered->Lines);
        FGathered.reset();
        SelectLines(std::move(gathered));
    });
    Body();
}

// Lines are sorted and deduplicated, then runs of neighbours become single ranges. Example: 7, 3,
// 4, 4, 5, 9 becomes 3–5, 7 and 9 in three ranges. The lines are added to the existing selection,
// not put in its place; the blocker stops the list's own signals, while the selection model still
// signals UpdateRemoveAction.
void TfrmGameEditor::SelectLines(std::vector<int> Lines) {
    std::sort(Lines.begin(), Lines.end());
    Lines.erase(std::unique(Lines.begin(), Lines.end()), Lines.end());
    const QAbstractItemModel& model = *lbxWords->model();
    QItemSelection selection;
    for (size_t first = 0; first < Lines.size();) {
        size_t last = first;
        while (last + 1 < Lines.size() && Lines[last + 1] == Lines[last] + 1)
            ++last;
        selection.select(model.index(Lines[first], 0), model.index(Lines[last], 0));
        first = last + 1;
    }
    if (selection.isEmpty())
        return;
    const QSignalBlocker blocker(lbxWords);
    lbxWords->selectionModel()->select(selection, QItemSelectionModel::Select);
}

bool TfrmGameEditor::AnyLineSelected() const {
    return !lbxWords->selectedItems().isEmpty();
}

QStringList TfrmGameEditor::WordLines() const {
    return lbxWords->Items().Lines();
}

// Blocked so emptying the list is not taken as a click of the user's.
void TfrmGameEditor::ClearWordList() {
    const QSignalBlocker blocker(lbxWords);
    lbxWords->Items().Clear();
}

// Rebuilds the list from the game's own word list, as KeepInStep does after a load that threw.
void TfrmGameEditor::RefillWordList() {
    QStringList words;
    FGame->GetWordList(words);
    const QSignalBlocker blocker(lbxWords);
    lbxWords->Items().SetLines(words);
    UpdateWordCount();
}

// --- Highlighting

void TfrmGameEditor::HideHighlights() {
    // The second argument is true only while duplicates are marked, and the count then returns to
    // 0 so later hides leave them be.
    FGame->HideAllWords(true, FDuplicateCount > 0);
    FDuplicateCount = 0;
}

// Bound to the grid's OnHideAllWords. The fitted word is forgotten so Add Word cannot use a place
// that is no longer shown, and lines gathered so far in a batch are dropped because the highlights
// they came from are gone.
void TfrmGameEditor::GameHideAllWords() {
    FFittedWord = TWordRec();
    if (FGathered)
        FGathered->Lines.clear();
    if (AnyLineSelected()) {
        const QSignalBlocker blocker(lbxWords);
        lbxWords->clearSelection();
    }
}

void TfrmGameEditor::GameHighlightWord(const QString& Word) {
    const int line = LineOf(Word);
    if (line >= 0)
        SelectWordLine(line);
}

void TfrmGameEditor::HighlightSelectedWords() {
    // Every highlight is hidden first, so the grid ends up showing only the selected words.
    FGame->HideAllWords(false, false);
    int selected = 0;
    // The selected rows at once: asking each line costs the whole selection.
    std::vector<int> rows;
    for (const QModelIndex& index : lbxWords->selectionModel()->selectedIndexes())
        rows.push_back(index.row());
    std::sort(rows.begin(), rows.end());
    rows.erase(std::unique(rows.begin(), rows.end()), rows.end());
    // Each row is passed as a word index; the batch gathers the lines OnHighlightWord reports,
    // which are already selected.
    SelectHighlightedWords([&] {
        for (const int row : rows) {
            FGame->HighlightWord(row);
            ++selected;
        }
    });
    ShowHelpTextFmt(EditorHelpText(hiWordsHighlighted), selected);
}

// Words without a line are skipped; each found word's line is both selected and passed to
// HighlightWord as the word index.
void TfrmGameEditor::SelectFoundWords(const QStringList& Words) {
    HideHighlights();
    SelectHighlightedWords([&] {
        for (const QString& word : Words) {
            const int line = LineOf(word);
            if (line < 0)
                continue;
            SelectWordLine(line);
            FGame->HighlightWord(line);
        }
    });
}

void TfrmGameEditor::HighlightWordsAtCell(int Column, int Row) {
    HideHighlights();
    if (!FGame->CellHasState(Column, Row, wgcsWord)) {
        ShowHelpId(hiNoWordsInCell);
        return;
    }
    const int count = FGame->CollectWordsAtCell(Column, Row);
    const QStringList matches = FGame->WordMatches();
    // Bounded by both the count and the matches, whichever is shorter.
    for (int i = 0; i < count && i < matches.size(); ++i) {
        const int index = FGame->IndexOfWord(matches[i]);
        if (index >= 0)
            FGame->HighlightWord(index);
    }
    if (count < 2)
        ShowHelpId(hiOneWordInCell);
    else
        ShowHelpTextFmt(EditorHelpText(hiWordsInCell), count);
}

// --- Mouse on the grid

void TfrmGameEditor::GameCellMouseDown(TMouseButton Button, TShiftState, int X, int Y) {
    const QPoint cell = FGame->CellAtPoint(X, Y);
    const int column = cell.x();
    const int row = cell.y();
    if (Button == mbLeft) {
        AddWordAtCell(column, row);
    } else if (Button == mbRight) {
        const QPoint screen = FGame->mapToGlobal(QPoint(X, Y));
        SelectCell(column, row);
        if (FLastAction != 15)
            HighlightWordsAtCell(column, row);
        pmGrid->popup(screen - QPoint(8, 8));
    }
}

// The choice number goes up so a queued end from an earlier menu leaves this choice alone.
// UpdateWordCount runs after FCellChosen is set, so Remove Word follows the cell. Edit needs a
// word cell used at least once, Add a highlighted cell, Erase a dummy, filler or word cell, and
// Make Dummy a word or filler cell.
void TfrmGameEditor::SelectCell(int Column, int Row) {
    FSelectedColumn = Column;
    FSelectedRow = Row;
    FCellChosen = true;
    ++FCellChoices;
    UpdateWordCount();
    const bool random = FGame->CellHasState(Column, Row, wgcsFiller);
    const bool dummy = FGame->CellHasState(Column, Row, wgcsDummy);
    const bool word = FGame->CellHasState(Column, Row, wgcsWord);
    const bool highlighted = FGame->CellHasState(Column, Row, wgcsHighlighted);
    actWordEdit->setEnabled(word && FGame->BoardGame()->GetCellUseCount(Column, Row) >= 1);
    actWordAdd->setEnabled(highlighted);
    actEraseSelection->setEnabled(dummy || random || word);
    actMakeDummy->setEnabled(word || random);
}

// Called at startup and after each grid menu closes.
void TfrmGameEditor::EndCellChoice() {
    // Their shortcuts reach them anywhere in the window: without a chosen
    // cell they would work on one the user never chose.
    FCellChosen = false;
    for (QAction* action : {actWordEdit, actWordAdd, actEraseSelection, actMakeDummy})
        action->setEnabled(false);
    UpdateRemoveAction();
}

void TfrmGameEditor::GameCellMouseMove(TShiftState Shift, int Column, int Row) {
    // Only with Ctrl held does a move over the grid change the highlights.
    if (Shift & ssCtrl) {
        HideHighlights();
        HighlightWordsAtCell(Column, Row);
    }
}

// FGame is null before FormCreate makes it and after the destructor deletes it.
void TfrmGameEditor::pnlGameResize() {
    if (!FGame)
        return;
    FitGrid();
    // The layout that comes with the first show is no resize of the user's.
    if (FLayoutSettled)
        HighlightSelectedWords();
}

// Example: a 400 x 300 panel leaves 384 x 284 for the grid.
QSize TfrmGameEditor::GridRoom() const {
    return pnlGame->size() - QSize(2 * GridMargin, 2 * GridMargin);
}

// If the extent the recalculated layout draws fits the room, the grid is done; otherwise it
// shrinks for its closing lines and takes the extent again.
void TfrmGameEditor::FitGrid() {
    const QSize room = GridRoom();
    FGame->setGeometry(QRect(QPoint(GridMargin, GridMargin), room));
    FGame->RecalculateLayout();
    if (FGame->TakeDrawnExtent(room))
        return;
    FGame->ShrinkForClosingLines();
    FGame->TakeDrawnExtent(room);
}

// Clicks outside the board do nothing. The cleared preview word means the first erase has nothing
// to clear. The editor opens with the grid's last direction and the dummy state of the last word,
// and a failure's message is shown with the typed word added.
void TfrmGameEditor::AddWordAtCell(int Column, int Row) {
    if (!FGame->IsInsideBoard(Column, Row))
        return;
    IWordEditorDialog& editor = *FWordEditor;
    HideHighlights();
    FPreviewWord.clear();
    TWordDirectionType direction = FGame->LastDirection();
    editor.SetDummy(FDummyWord);
    editor.SetMaxColumn(FGame->ColCount());
    editor.SetMaxRow(FGame->RowCount());
    QString word;
    int column = Column;
    int row = Row;
    try {
        if (RunWordEditor(word, direction, column, row, false))
            PlaceNewWord(column, row, word, direction);
        else
            ErasePreview();
    } catch (const Exception& error) {
        // The message is shown as it stands, whatever characters it holds.
        ErrorMessage(error.Message() + Format(" (%s)", word));
        ErasePreview();
    }
}

// The flag is true only while Execute runs, and the scope guard clears it even if Execute throws,
// so OnWordChange previews only during editing.
bool TfrmGameEditor::RunWordEditor(QString& Word, TWordDirectionType& Direction, int& Column,
                                   int& Row, bool EditMode) {
    FWordEditorOpen = true;
    const auto closed = qScopeGuard([this] { FWordEditorOpen = false; });
    return FWordEditor->Execute(Word, Direction, Column, Row, EditMode);
}

void TfrmGameEditor::PlaceNewWord(int Column, int Row, const QString& Word,
                                  TWordDirectionType Direction) {
    // A dummy word is not checked against the grid, so its preview may stay.
    if (!FDummyWord)
        MakeRoomForTypedWord();
    // Covered letters are restored after placing, so cells the word did not take, or a failed
    // placement left blank, get their letters back.
    const int index = FGame->PlaceWord(Column, Row, Direction, Word, FDummyWord);
    RestoreCoveredLetters();
    if (index < 0) {
        SetStatusText(spReport, Format("Cannot add word \"%s\"", Word));
        ShowHelpId(hiCannotAddWord);
        return;
    }
    UpdateWordCount();
    SetLastAction(20);
}

// --- The live preview

void TfrmGameEditor::SetPreview(int Column, int Row, const QString& Word,
                                TWordDirectionType Direction) {
    // The old preview is erased with the old fields before they are replaced; in the other order
    // the new place would be cleared and the old one left painted.
    ErasePreview();
    FPreviewColumn = Column;
    FPreviewRow = Row;
    FPreviewWord = Word;
    FPreviewDirection = Direction;
    DrawPreview();
}

void TfrmGameEditor::ErasePreview() {
    ClearPreviewLetters();
    RestoreCoveredLetters();
}

void TfrmGameEditor::ClearPreviewLetters() {
    FGame->PaintTypedWord(FPreviewColumn, FPreviewRow, FPreviewDirection, FPreviewWord, FDummyWord,
                          false, true);
}

// Clears the preview, then blanks the dummy cells it covered so the word can take them;
// RestoreCoveredLetters later fills back any the word left blank.
void TfrmGameEditor::MakeRoomForTypedWord() {
    ClearPreviewLetters();
    // Erasing gave the dummy letters back; like the filler letters they give
    // way to the word, as its preview showed.
    for (const TCoveredLetter& letter : FCoveredLetters)
        if (FGame->CellHasState(letter.Column, letter.Row, wgcsDummy))
            FGame->SetCellText(letter.Column, letter.Row, QString());
}

void TfrmGameEditor::DrawPreview() {
    // The covered letters are kept before painting, since the preview overwrites those cells.
    KeepCoveredLetters();
    FGame->PaintTypedWord(FPreviewColumn, FPreviewRow, FPreviewDirection, FPreviewWord, FDummyWord,
                          true, true);
}

// Steps from the preview's start in its direction for the word's length, stopping at the first
// cell off the board, and keeps the whole record of each filler or dummy cell. Example: a 4-letter
// word going right from column 13 of a 15-wide grid checks columns 13 and 14, then stops.
void TfrmGameEditor::KeepCoveredLetters() {
    FCoveredLetters.clear();
    const TDirectionOffset step = GetDirectionOffset(FPreviewDirection);
    int column = FPreviewColumn;
    int row = FPreviewRow;
    for (int k = 0; k < FPreviewWord.length(); ++k) {
        if (!FGame->BoardGame()->IsValidCell(column, row))
            break;
        if (FGame->CellHasState(column, row, wgcsFiller) ||
            FGame->CellHasState(column, row, wgcsDummy))
            FCoveredLetters.push_back({column, row, FGame->GetCell(column, row)});
        StepCell(column, row, step.ColumnStep, step.RowStep);
    }
}

void TfrmGameEditor::RestoreCoveredLetters() {
    // Filler letters live on the shown board alone, so erasing the preview
    // leaves their cells blank, as does making room for a word that then
    // failed; they get their letters back here.
    for (const TCoveredLetter& letter : FCoveredLetters) {
        // Only the kind the cell had when kept is checked.
        const uint32_t kind = letter.Cell.State & (wgcsFiller | wgcsDummy);
        // A cell that lost that kind, or holds text again, is left as it is.
        if (!FGame->CellHasState(letter.Column, letter.Row, kind) ||
            !FGame->GetCellText(letter.Column, letter.Row).isEmpty())
            continue;
        FGame->WriteCell(letter.Column, letter.Row, letter.Cell);
        FGame->RedrawCell(letter.Column, letter.Row);
    }
    // Emptied so a second call restores nothing.
    FCoveredLetters.clear();
}

void TfrmGameEditor::WordEditorDummyChange(bool State) {
    // The erase must run with the old dummy state, because ClearPreviewLetters paints with
    // FDummyWord; the preview is then drawn again with the new state.
    ErasePreview();
    FDummyWord = State;
    DrawPreview();
}

// Only enabled menu actions with a shortcut are matched. Returning true consumes the key, and
// false lets the menu handle it as usual.
bool TfrmGameEditor::RunGridShortcut(const QKeyEvent& Key) {
    const QKeySequence typed(Key.keyCombination());
    for (QAction* action : pmGrid->actions())
        if (action->isEnabled() && !action->shortcut().isEmpty() && action->shortcut() == typed) {
            // As a click on the item: the menu closes, then the action runs.
            pmGrid->hide();
            action->trigger();
            return true;
        }
    return false;
}

// --- Window events

void TfrmGameEditor::showEvent(QShowEvent* event) {
    QMainWindow::showEvent(event);
    if (event->spontaneous())
        return;
    Guarded([&] { UpdateWordCount(); });
    if (!FLayoutSettled) {
        services().PlaceWindow(*this, poDesktopCenter);
        QMetaObject::invokeMethod(
            this, [this] { FLayoutSettled = true; }, Qt::QueuedConnection);
    }
}

void TfrmGameEditor::hideEvent(QHideEvent* event) {
    QMainWindow::hideEvent(event);
    // Only hides the program makes, such as actHideEditorExecute's, reach OnHidden.
    if (!event->spontaneous() && OnHidden)
        Guarded([&] { OnHidden(this); });
}

void TfrmGameEditor::closeEvent(QCloseEvent* event) {
    // AskSaveChanges returns false when the user cancels or a save fails, and the window then
    // stays open.
    AcceptCloseIf(event, [this] { return AskSaveChanges(false); });
}

bool TfrmGameEditor::eventFilter(QObject* watched, QEvent* event) {
    // Keys typed while the grid menu is open go to its shortcuts first.
    if (watched == pmGrid && event->type() == QEvent::KeyPress)
        return RunGridShortcut(*static_cast<QKeyEvent*>(event));
    // Resizes and mouse moves on pnlGame are acted on, then passed on, not consumed.
    if (watched == pnlGame) {
        if (event->type() == QEvent::Resize)
            Guarded([&] { pnlGameResize(); });
        else if (event->type() == QEvent::MouseMove)
            Guarded([&] { ShowHelpId(hiGridMouse); });
    }
    return QMainWindow::eventFilter(watched, event);
}
