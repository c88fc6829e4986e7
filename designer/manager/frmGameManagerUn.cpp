/*
 * Manages the list of games in progress, one line per editor held by its TGameManager, with line i
 * always showing editor i. Actions are created first, and then buttons that trigger whichever
 * action is stored in their "action" property. The show/hide button switches between Show and Hide
 * according to whether the selected editor is visible. Action handlers and list clicks run inside
 * Guarded. AddEditor hooks each editor's title change, close request and hidden callbacks into
 * this window, and CloseEditor clears those callbacks again.
 */
#include "designer/manager/frmGameManagerUn.h"

#include "designer/dialogs/frmNewGameUn.h"
#include "designer/editor/frmGameEditorUn.h"
#include "designer/manager/GameManagerUn.h"
#include "engine/properties/WordGamePropertiesUn.h"
#include "platform/core/Guard.h"
#include "platform/widgets/Canvas.h"
#include "platform/widgets/ListBox.h"

#include <QAction>
#include <QGroupBox>
#include <QPushButton>

TfrmGameManager::TfrmGameManager(QWidget* parent) : QWidget(parent, Qt::Window) {
    setWindowTitle("Game Manager");
    // A dialog border: fixed size, no maximise.
    setWindowFlags(Qt::Window | Qt::CustomizeWindowHint | Qt::WindowTitleHint |
                   Qt::WindowSystemMenuHint | Qt::WindowCloseButtonHint |
                   Qt::MSWindowsFixedSizeDialogHint);
    setFont(FormFont("Arial", 8));
    setFixedSize(280, 143);
    // Order matters: SetButtonAction in CreateControls reads the actions, and UpdateButtons in
    // FormCreate reads the list and buttons.
    CreateActions();
    CreateControls();
    FormCreate();
}

TfrmGameManager::~TfrmGameManager() {
    FormDestroy();
}

QAction* TfrmGameManager::NewAction(const QString& Caption, const QString& Hint,
                                    const QKeySequence& Shortcut,
                                    void (TfrmGameManager::*Handler)()) {
    auto* action = new QAction(Caption, this);
    action->setToolTip(Hint);
    action->setStatusTip(Hint);
    action->setShortcut(Shortcut);
    // Window context keeps Ctrl+E and Ctrl+H here apart from the same shortcuts on the front menu.
    action->setShortcutContext(Qt::WindowShortcut);
    // An exception from a handler, such as one rethrown by RunOnNewEditor, ends in Guarded rather
    // than in the event loop.
    connect(action, &QAction::triggered, this,
            [this, Handler] { Guarded([&] { (this->*Handler)(); }); });
    // A QAction's shortcut only works once the action is added to a widget.
    addAction(action);
    return action;
}

void TfrmGameManager::CreateActions() {
    actShowGame = NewAction("&Show", "show selected game", QKeySequence(Qt::CTRL | Qt::Key_S),
                            &TfrmGameManager::actShowGameExecute);
    actCloseGame = NewAction("&Close", "close selected game", QKeySequence(Qt::CTRL | Qt::Key_E),
                             &TfrmGameManager::actCloseGameExecute);
    actNewGame = NewAction("&New...", "create a new game", QKeySequence(Qt::CTRL | Qt::Key_N),
                           &TfrmGameManager::actNewGameExecute);
    actLoadGame = NewAction("&Load...", "load a game file", QKeySequence(Qt::CTRL | Qt::Key_O),
                            &TfrmGameManager::actLoadGameExecute);
    actHideGame =
        NewAction("&Hide", "hide the highlighted game", QKeySequence(Qt::CTRL | Qt::Key_H),
                  &TfrmGameManager::actHideGameExecute);
}

QPushButton* TfrmGameManager::NewButton(int Top) {
    auto* button = new QPushButton(this);
    button->setGeometry(192, Top, 81, 25);
    // The action is looked up at click time, so rebinding by SetButtonAction takes effect without
    // reconnecting; a button with no action does nothing.
    connect(button, &QPushButton::clicked, this, [button] {
        if (QAction* action = button->property("action").value<QAction*>())
            action->trigger();
    });
    return button;
}

// Text and tips are copied once; the action's enabled state is not mirrored, which is why
// UpdateButtons enables actions and buttons separately.
void TfrmGameManager::SetButtonAction(QPushButton* Button, QAction* Action) {
    Button->setProperty("action", QVariant::fromValue(Action));
    Button->setText(Action->text());
    Button->setToolTip(Action->toolTip());
    Button->setStatusTip(Action->statusTip());
}

void TfrmGameManager::CreateControls() {
    grpGames = new QGroupBox("Games In &Progress", this);
    grpGames->setGeometry(8, 8, 177, 127);
    lbxGames = new TCustomListBox(grpGames);
    lbxGames->setGeometry(8, 18, 161, 101);
    lbxGames->setToolTip("games currently in progress");
    lbxGames->setStatusTip("games currently in progress");
    lbxGames->OnClick = [this](TObject*) { Guarded([this] { lbxGamesClick(); }); };
    lbxGames->OnDblClick = [this](TObject*) { Guarded([this] { lbxGamesDblClick(); }); };

    btnShowHideGame = NewButton(16);
    btnCloseGame = NewButton(48);
    btnNewGame = NewButton(80);
    btnLoadGame = NewButton(112);
    SetButtonAction(btnShowHideGame, actShowGame);
    SetButtonAction(btnCloseGame, actCloseGame);
    SetButtonAction(btnNewGame, actNewGame);
    SetButtonAction(btnLoadGame, actLoadGame);
    FShowHideAction = actShowGame;
}

void TfrmGameManager::FormCreate() {
    FNewGameWidth = 15;
    FNewGameHeight = 15;
    // Deleted explicitly in FormDestroy, where its destructor closes every editor; deleting it
    // also detaches it from this parent.
    FGameManager = new TGameManager(this);
    UpdateButtons();
}

void TfrmGameManager::FormDestroy() {
    delete FGameManager;
    FGameManager = nullptr;
}

// With no selection, only the enabled states change and the show/hide button keeps its last
// action. For a visible selected editor, the button becomes "&Hide", bound to actHideGame.
void TfrmGameManager::UpdateButtons() {
    const int selected = lbxGames->ItemIndex();
    const bool any = selected >= 0;
    btnShowHideGame->setEnabled(any);
    actCloseGame->setEnabled(any);
    btnCloseGame->setEnabled(any);
    if (!any)
        return;
    FShowHideAction = FGameManager->GetEditor(selected)->isVisible() ? actHideGame : actShowGame;
    SetButtonAction(btnShowHideGame, FShowHideAction);
}

bool TfrmGameManager::CanCloseAll() {
    return FGameManager->CanCloseAll();
}

void TfrmGameManager::actShowGameExecute() {
    const int selected = lbxGames->ItemIndex();
    if (selected >= 0) {
        TfrmGameEditor* editor = FGameManager->GetEditor(selected);
        editor->show();
        editor->raise();
        editor->activateWindow();
    }
    UpdateButtons();
}

void TfrmGameManager::actHideGameExecute() {
    const int selected = lbxGames->ItemIndex();
    if (selected >= 0)
        FGameManager->GetEditor(selected)->hide();
    UpdateButtons();
}

void TfrmGameManager::actCloseGameExecute() {
    const int selected = lbxGames->ItemIndex();
    // The line goes only when CloseEditor returns true; a save question the user cancels keeps
    // both the editor and its line.
    if (selected >= 0 && FGameManager->CloseEditor(selected, false))
        DeleteLine(selected);
    UpdateButtons();
}

void TfrmGameManager::actNewGameExecute() {
    int width = FNewGameWidth, height = FNewGameHeight;
    bool load = false;
    bool chosen = false;
    {
        // Scoped so the dialog is destroyed before the new editor is created.
        TfrmNewGame dialog(this);
        chosen = dialog.ExecuteNewGame(width, height, load);
    }
    if (chosen)
        NewGame(width, height, load);
}

void TfrmGameManager::NewGame(int Width, int Height, bool Load) {
    TfrmGameEditor* editor = FGameManager->NewEditor();
    // If NewGame throws, RunOnNewEditor closes the editor and rethrows before AddEditor, so no
    // line is added for it.
    RunOnNewEditor(editor, [&] { editor->NewGame(Width, Height, Load); });
    AddEditor(editor);
}

void TfrmGameManager::RunOnNewEditor(TfrmGameEditor* Editor, const std::function<void()>& Run) {
    try {
        Run();
    } catch (...) {
        // A file that cannot be read: the editor made for it goes again, so
        // lines and editors stay in step, and the error is shown.
        FGameManager->CloseEditor(FGameManager->IndexOfEditor(Editor), true);
        // Rethrown to the Guarded wrapper around the action handler.
        throw;
    }
}

void TfrmGameManager::actLoadGameExecute() {
    TfrmGameEditor* editor = FGameManager->NewEditor();
    bool loaded = false;
    RunOnNewEditor(editor, [&] { loaded = editor->LoadGame(); });
    if (loaded) {
        AddEditor(editor);
        editor->show();
    } else {
        // For example, with two lines and the new editor at index 2, LineOfEditor returns -1, so
        // no line is deleted.
        RemoveEditor(editor);
    }
}

// The line is appended last, matching NewEditor, which pushes the editor last, and keeping line i
// equal to editor i.
void TfrmGameManager::AddEditor(TfrmGameEditor* Editor) {
    lbxGames->Items().Add(Editor->GetGameTitle());
    Editor->OnTitleChanged = [this](TObject* sender, const QString& oldTitle,
                                    TWordGameProperties* properties) {
        GameTitleChanged(sender, oldTitle, properties);
    };
    Editor->OnCloseRequest = [this](TObject* sender) { GameCloseRequest(sender); };
    Editor->OnHidden = [this](TObject* sender) { GameHidden(sender); };
}

// The line is found before CloseEditor, which erases the editor from the manager so that its index
// could not be found afterwards.
void TfrmGameManager::RemoveEditor(TfrmGameEditor* Editor) {
    const int line = LineOfEditor(Editor);
    if (FGameManager->CloseEditor(FGameManager->IndexOfEditor(Editor), false) && line >= 0)
        DeleteLine(line);
    UpdateButtons();
}

int TfrmGameManager::LineOfEditor(const TfrmGameEditor* Editor) const {
    // Line i shows editor i; titles may repeat, or differ in letter case
    // only, so a title would find another game's line. The editor made for
    // a load is last in the list and has no line until the load succeeds.
    const int index = FGameManager->IndexOfEditor(Editor);
    // A null editor, as from a failed dynamic_cast, gives IndexOfEditor -1, and -1 is below any
    // count, so the result is -1 there too.
    return index < lbxGames->Items().Count() ? index : -1;
}

void TfrmGameManager::DeleteLine(int Line) {
    // Read before the delete, which shifts the indices of later lines.
    const bool selected = lbxGames->ItemIndex() == Line;
    lbxGames->Items().Delete(Line);
    // The list would select the next game in its place, and a second Close
    // would then close a game the user never chose.
    if (selected)
        lbxGames->SetItemIndex(-1);
}

void TfrmGameManager::GameTitleChanged(TObject* Sender, const QString&,
                                       TWordGameProperties* Properties) {
    const int line = LineOfEditor(dynamic_cast<TfrmGameEditor*>(Sender));
    if (line >= 0)
        lbxGames->item(line)->setText(Properties->GetGameTitle());
}

void TfrmGameManager::GameCloseRequest(TObject* Sender) {
    RemoveEditor(dynamic_cast<TfrmGameEditor*>(Sender));
}

void TfrmGameManager::GameHidden(TObject*) {
    UpdateButtons();
}

void TfrmGameManager::lbxGamesClick() {
    UpdateButtons();
}

void TfrmGameManager::lbxGamesDblClick() {
    // UpdateButtons first binds FShowHideAction to the clicked game's state, so a double-click
    // toggles the game's visibility.
    UpdateButtons();
    FShowHideAction->trigger();
}
