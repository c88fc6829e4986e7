/*
 * Test doubles for the editor's dialogs, and a fixture that opens a real editor window wired to
 * them. SetUp installs factory lambdas through SetEditorDialogs before it builds the editor. Each
 * factory creates a fake and keeps a raw pointer to it in the fixture, so a test can queue scripts
 * on the fakes, or on the fixture's answer deques, before it triggers an action. Each dialog run
 * takes the front script of its queue. An empty queue records a test failure and answers false or
 * a value-initialised result. TearDown destroys the editor and then puts DesignerEditorDialogs
 * back.
 */
#pragma once

#include "designer/editor/EditorDialogWiringUn.h"
#include "designer/editor/EditorDialogsUn.h"
#include "designer/editor/EditorTextsUn.h"
#include "designer/editor/frmGameEditorUn.h"
#include "engine/properties/WordGamePropertiesUn.h"
#include "platform/widgets/ListBox.h"
#include "support/FakeServices.h"

#include <QApplication>
#include <QMenu>
#include <QTest>
#include <deque>
#include <functional>
#include <gtest/gtest.h>
#include <vector>

// The word editor as a test drives it: each Execute runs the next script,
// which may "type" through OnWordChange and answers OK or Cancel.
class FakeWordEditor : public IWordEditorDialog {
public:
    // One snapshot per Execute or SetWordData: the arguments passed, plus the Dummy, MaxColumn and
    // MaxRow state the editor had set through the setters at that moment. Tests read it to see
    // where the editor opened or placed a word.
    struct Call {
        QString Word;
        TWordDirectionType Direction;
        int Column, Row;
        bool EditMode, Dummy;
        int MaxColumn, MaxRow;
    };
    using Script = std::function<bool(FakeWordEditor& editor, QString& Word,
                                      TWordDirectionType& Direction, int& Column, int& Row)>;

    // The call is recorded before the script runs, so Calls also holds unexpected runs. The script
    // may rewrite the by-reference arguments, which the editor then reads as the dialog's answer.
    // The returned bool stands for OK (true) or Cancel (false).
    bool Execute(QString& Word, TWordDirectionType& Direction, int& Column, int& Row,
                 bool EditMode) override {
        Calls.push_back({Word, Direction, Column, Row, EditMode, Dummy, MaxColumn, MaxRow});
        if (Scripts.empty()) {
            ADD_FAILURE() << "unexpected word editor";
            return false;
        }
        // The script is popped before it runs, so the queue has already moved on if the script
        // opens the word editor again.
        Script script = std::move(Scripts.front());
        Scripts.pop_front();
        return script(*this, Word, Direction, Column, Row);
    }
    void SetWordData(int Column, int Row, TWordDirectionType Direction,
                     const QString& Word) override {
        // EditMode is recorded as false here. The word is also passed to Type, so OnWordChange
        // fires as if it had been typed and the editor's preview follows the data it set.
        WordData.push_back({Word, Direction, Column, Row, false, Dummy, MaxColumn, MaxRow});
        Type(Column, Row, Direction, Word);
    }
    void SetDummy(bool Checked) override { Dummy = Checked; }
    void SetWishList(TWordWishList* List) override { WishList = List; }
    void SetMaxColumn(int Value) override { MaxColumn = Value; }
    void SetMaxRow(int Value) override { MaxRow = Value; }

    // What typing into the dialog raises.
    void Type(int Column, int Row, TWordDirectionType Direction, const QString& Word) {
        // With no handler assigned, typing raises nothing. The sender is always null.
        if (OnWordChange)
            OnWordChange(nullptr, Column, Row, Direction, Word);
    }
    void ClickDummy(bool State) {
        // The flag is set before the event, so a handler that reads Dummy already sees the new
        // state.
        SetDummy(State);
        if (OnDummyChange)
            OnDummyChange(nullptr, State);
    }

    // Types the word at the cell and the direction given, then presses OK.
    static Script Enter(const QString& word, TWordDirectionType direction) {
        // The incoming Direction is ignored, and Column and Row are left untouched. The word is
        // typed and returned from the cell the editor opened the dialog on. For example, a left
        // click on (0, 2) with Enter("DOG", wdRight) yields DOG going right from (0, 2).
        return [word, direction](FakeWordEditor& editor, QString& Word,
                                 TWordDirectionType& Direction, int& Column, int& Row) {
            editor.Type(Column, Row, direction, word);
            Word = word;
            Direction = direction;
            return true;
        };
    }

    // Scripts are consumed front first, one per Execute. Calls grows on every Execute and WordData
    // on every SetWordData, and neither is ever cleared.
    std::deque<Script> Scripts;
    std::vector<Call> Calls;
    std::vector<Call> WordData;
    bool Dummy = false;
    int MaxColumn = 0, MaxRow = 0;
    // The pointer is stored exactly as the editor passes it and is not owned here.
    TWordWishList* WishList = nullptr;
};

// Execute counts the run, then hands Properties to the front script. That is the same object
// GetGameProperties returns, so edits made in a script are what the editor reads back.
// SelectDefaultScheme answers -1 and Scheme answers null, so no colour scheme is ever offered. The
// other overrides only count their calls.
class FakePreferences : public IPreferencesDialog {
public:
    TWordGameProperties* GetGameProperties() override { return &Properties; }
    bool Execute() override {
        // Runs is counted before the empty check, so an unexpected run still shows in the count.
        ++Runs;
        if (Scripts.empty()) {
            ADD_FAILURE() << "unexpected preferences dialog";
            return false;
        }
        auto script = std::move(Scripts.front());
        Scripts.pop_front();
        return script(Properties);
    }
    void LoadOptions(const TWordGameProperties&) override { ++OptionsLoaded; }
    void LoadColours(const TWordGameColourPreferences&) override { ++ColoursLoaded; }
    int SelectDefaultScheme() override { return -1; }
    const TWordGameColourPreferences* Scheme(int) const override { return nullptr; }
    void FillPreviewUnusedCells() override { ++PreviewFills; }
    void ClearPreviewUnusedCells() override { ++PreviewClears; }

    TWordGameProperties Properties{"Preferences"};
    std::deque<std::function<bool(TWordGameProperties&)>> Scripts;
    int Runs = 0, OptionsLoaded = 0, ColoursLoaded = 0, PreviewFills = 0, PreviewClears = 0;
};

// Stands in for the wish list editor. Execute records the list being edited and then runs
// OnExecute, whose return value is the dialog's answer; without OnExecute it answers true.
class FakeWishListDialog : public IWishListDialog {
public:
    bool Execute(TWordWishList* List) override {
        Edited = List;
        // Result is reset on every Execute, so FitResult reads -1 unless Fit ran during this run.
        Result = -1;
        if (OnExecute)
            return OnExecute(*this);
        return true;
    }
    void SetPuzzleWords(const TCustomListBox& Words) override { PuzzleWords = &Words; }
    void AddWordLine(const QString& Word) override { Lines.push_back(Word); }
    void NoteWishListChange(TObject*, const QString&, const QString&) override {}
    void NoteWordDeleted(TObject*, int, const QString&) override {}
    int FitResult() const override { return Result; }
    // What Fit Word in the dialog does.
    void Fit(const QString& word) {
        // The editor's OnFitWord handler writes its outcome into Result by reference. The tests
        // read 1 for a word that was placed and 0 for no place.
        if (OnFitWord)
            OnFitWord(nullptr, word, Result);
    }

    std::function<bool(FakeWishListDialog&)> OnExecute;
    TWordWishList* Edited = nullptr;
    const TCustomListBox* PuzzleWords = nullptr;
    QStringList Lines;
    int Result = -1;
};

class FakeGameManager : public TGameManagerLink {
public:
    bool HelpAvailable() const override { return Help; }
    // Linear scan that returns the first registered editor whose title matches, or null if none
    // does.
    TfrmGameEditor* FindEditorByTitle(const QString& Title) const override {
        for (TfrmGameEditor* editor : Editors)
            if (editor->GetGameTitle() == Title)
                return editor;
        return nullptr;
    }
    // Help is what HelpAvailable answers.
    bool Help = true;
    std::vector<TfrmGameEditor*> Editors;
};

// An editor window with fake dialogs, a 10 x 10 puzzle, shown.
class EditorTest : public ::testing::Test {
protected:
    // Takes and runs the front script of one of the fixture's answer deques. R and P are deduced
    // from the deque's std::function type. The arguments are passed on as lvalues, so a reference
    // such as columns reaches the script and the script's change reaches the editor. On an empty
    // deque it records a failure and returns R(), which is false for bool and 0 for int.
    template <typename R, typename... P, typename... Args>
    static R Next(std::deque<std::function<R(P...)>>& scripts, Args&&... args) {
        if (scripts.empty()) {
            ADD_FAILURE() << "unexpected dialog";
            return R();
        }
        std::function<R(P...)> script = std::move(scripts.front());
        scripts.pop_front();
        return script(args...);
    }

    // The fake pointers are filled in when the editor calls the factories, and tests use
    // WordEditor and WishList right after SetUp. Each editor built later calls the factories again
    // and overwrites these pointers.
    void SetUp() override {
        TEditorDialogs dialogs;
        dialogs.WordEditor = [this](QWidget*) {
            auto editor = std::make_unique<FakeWordEditor>();
            WordEditor = editor.get();
            return editor;
        };
        dialogs.Preferences = [this](QWidget*) {
            auto preferences = std::make_unique<FakePreferences>();
            Preferences = preferences.get();
            return preferences;
        };
        dialogs.WishList = [this](QWidget*) {
            auto wishList = std::make_unique<FakeWishListDialog>();
            WishList = wishList.get();
            return wishList;
        };
        // The answer changes columns and rows in place. The bool means OK or Cancel.
        dialogs.ChangeSize = [this](QWidget*, int& columns, int& rows) {
            return Next(ChangeSizeAnswers, columns, rows);
        };
        dialogs.FindWord = [this](QWidget*, const QStringList& words, QStringList& found) {
            return Next(FindWordAnswers, words, found);
        };
        dialogs.FindPattern = [this](QWidget*, const std::function<void(const QString&)>& change) {
            return Next(FindPatternAnswers, change);
        };
        dialogs.ChooseWord = [this](QWidget*, const QStringList& words) {
            return Next(ChooseWordAnswers, words);
        };
        // The statistics window returns nothing; only the word lists it was shown are kept.
        dialogs.ShowStatistics = [this](QWidget*, const QStringList& words) {
            StatisticsShown.push_back(words);
        };
        SetEditorDialogs(dialogs);
        // Built after SetEditorDialogs, so it gets the fakes rather than the designer's dialogs.
        Editor = std::make_unique<TfrmGameEditor>();
        Editor->SetDefaultGameTitle("Glyphtrove Game 1");
        // Every test starts from an empty 10 x 10 puzzle. Game is read after NewGame.
        Editor->NewGame(10, 10, false);
        Game = Editor->Game();
        // The window is shown and active, as the user sees it.
        QApplication::processEvents();
        // Only listed here. The editor has no game manager until a test calls SetGameManager.
        Manager.Editors.push_back(Editor.get());
    }
    void TearDown() override {
        // The editor goes before the designer's dialogs are restored. Any editor built after this
        // test gets real dialogs again.
        Editor.reset();
        SetEditorDialogs(DesignerEditorDialogs());
    }

    // The centre of a cell in the puzzle control's pixels.
    QPoint CellCentre(int column, int row) const {
        // Integer midpoint of the cell rectangle: a cell with Left 32 and Right 64 gives an x of
        // 48.
        const TRect rect = Game->CellRect(column, row);
        return QPoint((rect.Left + rect.Right) / 2, (rect.Top + rect.Bottom) / 2);
    }
    void Click(int column, int row, Qt::MouseButton button = Qt::LeftButton,
               Qt::KeyboardModifiers modifiers = Qt::NoModifier) {
        QTest::mouseClick(Game, button, modifiers, CellCentre(column, row));
        // A right click leaves the grid menu open.
        Editor->pmGrid->hide();
    }
    // Places a word by clicking its first cell and entering it in the word editor.
    void AddWord(const QString& word, int column, int row, TWordDirectionType direction) {
        // Queued before the click, because a left click opens the word editor and that run takes
        // the front script.
        WordEditor->Scripts.push_back(FakeWordEditor::Enter(word, direction));
        Click(column, row);
    }
    // A help text as the panel shows it: CR LF is a line break.
    static QString Help(int id) { return EditorHelpText(id).replace("\r\n", "\n"); }
    // The word list box's lines, in display order.
    QStringList Lines() const { return Editor->lbxWords->Items().Lines(); }
    // Line i of the list is word i of the puzzle.
    void ExpectListInStep() const {
        // Game->GetWordList fills words in the puzzle's own order. Comparing it with the lines
        // checks both content and order.
        QStringList words;
        Game->GetWordList(words);
        EXPECT_EQ(Lines(), words);
    }
    void SelectLines(const std::vector<int>& lines) {
        // A plain click on the first, Ctrl held for the others.
        Qt::KeyboardModifiers modifiers = Qt::NoModifier;
        for (int line : lines) {
            const QRect rect = Editor->lbxWords->visualItemRect(Editor->lbxWords->item(line));
            // Clicks the middle of the item's rectangle in the list viewport, as a user would.
            QTest::mouseClick(Editor->lbxWords->viewport(), Qt::LeftButton, modifiers,
                              rect.center());
            modifiers = Qt::ControlModifier;
        }
    }

    // Message-box answers are queued with Answer. The texts shown, the help calls and the modal
    // dialogs run are recorded in Messages, HelpShown and ModalsRun.
    FakeServices Fake;
    FakeGameManager Manager;
    std::unique_ptr<TfrmGameEditor> Editor;
    // Raw pointers into objects the fixture does not own. They are valid while the editor that
    // made them lives.
    TGlyphtroveEditor* Game = nullptr;
    FakeWordEditor* WordEditor = nullptr;
    FakePreferences* Preferences = nullptr;
    FakeWishListDialog* WishList = nullptr;
    // One answer queue per function-style dialog, each consumed through Next.
    std::deque<std::function<bool(int&, int&)>> ChangeSizeAnswers;
    std::deque<std::function<bool(const QStringList&, QStringList&)>> FindWordAnswers;
    std::deque<std::function<bool(const std::function<void(const QString&)>&)>> FindPatternAnswers;
    std::deque<std::function<int(const QStringList&)>> ChooseWordAnswers;
    // Each list of words passed to ShowStatistics, one entry per call.
    std::vector<QStringList> StatisticsShown;
};
