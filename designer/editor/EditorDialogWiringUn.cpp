/*
 * Builds the TEditorDialogs set through which the editor opens its dialogs. The three long-lived
 * dialogs are each wrapped in a link class. The link creates the concrete window with new, deletes
 * it in its destructor, forwards each interface call to it, and re-raises the window's events
 * through the interface's own handlers. The one-use dialogs are free functions that build the
 * dialog on the stack, run it and return its result. TPuzzleWordIndex mirrors the lines of the
 * editor's word list box as counted keys, so the wish list can ask whether a word is already in
 * the puzzle.
 */
#include "designer/editor/EditorDialogWiringUn.h"

#include "designer/dialogs/frmFindWordUn.h"
#include "designer/dialogs/frmNewGameUn.h"
#include "designer/dialogs/frmPreferenceUn.h"
#include "designer/dialogs/frmStatisticsUn.h"
#include "designer/dialogs/frmWishListUn.h"
#include "designer/dialogs/frmWordEditorUn.h"
#include "designer/dialogs/frmWordMatchUn.h"
#include "designer/dialogs/frmWordPatternSearchUn.h"
#include "engine/wishlist/WordWishListUn.h"
#include "platform/values/StringList.h"
#include "platform/widgets/ListBox.h"

#include <QAbstractItemModel>
#include <memory>
#include <string>
#include <unordered_map>
#include <vector>

namespace {

// The word editor window, kept for the editor's life, behind its interface.
class TWordEditorLink : public IWordEditorDialog {
public:
    explicit TWordEditorLink(QWidget* owner) : FDialog(new TfrmWordEditor(owner)) {
        // Each lambda reads the link's handler when the event fires, so a handler set on the
        // interface after construction is still used. When no handler is set, the event is
        // dropped.
        FDialog->OnWordChange = [this](TObject* sender, int column, int row,
                                       TWordDirectionType direction, const QString& word) {
            if (OnWordChange)
                OnWordChange(sender, column, row, direction, word);
        };
        FDialog->OnDummyChange = [this](TObject* sender, bool checked) {
            if (OnDummyChange)
                OnDummyChange(sender, checked);
        };
        // The interface reports an int Result, 1 for a place found and 0 for none, while the
        // dialog wants a bool. Result starts at 0, so with no handler found is false; a handler
        // setting 1 gives true.
        FDialog->OnFitWord = [this](TObject* sender, const QString& word, bool& found) {
            int result = 0;
            if (OnFitWord)
                OnFitWord(sender, word, result);
            found = result > 0;
        };
        FDialog->OnAddToWishList = [this](TObject* sender, const QString& word) {
            if (OnAddToWishList)
                OnAddToWishList(sender, word);
        };
    }
    // The link owns the window it created with new in its constructor.
    ~TWordEditorLink() override { delete FDialog; }

    bool Execute(QString& Word, TWordDirectionType& Direction, int& Column, int& Row,
                 bool EditMode) override {
        return FDialog->Execute(Word, Direction, Column, Row, EditMode);
    }
    void SetWordData(int Column, int Row, TWordDirectionType Direction,
                     const QString& Word) override {
        FDialog->SetWordData(Column, Row, Direction, Word);
    }
    void SetDummy(bool Checked) override { FDialog->SetDummy(Checked); }
    void SetWishList(TWordWishList* List) override { FDialog->SetWishList(List); }
    void SetMaxColumn(int Value) override { FDialog->SetMaxColumn(Value); }
    void SetMaxRow(int Value) override { FDialog->SetMaxRow(Value); }

private:
    TfrmWordEditor* FDialog;
};

// The preferences window, kept for the editor's life, behind its interface.
class TPreferencesLink : public IPreferencesDialog {
public:
    explicit TPreferencesLink(QWidget* owner) : FDialog(new TfrmPreferences(owner)) {
        FDialog->OnPreferenceHint = [this](TObject* sender, const QString& text) {
            if (OnPreferenceHint)
                OnPreferenceHint(sender, text);
        };
    }
    ~TPreferencesLink() override { delete FDialog; }

    TWordGameProperties* GetGameProperties() override { return FDialog->GetGameProperties(); }
    bool Execute() override { return FDialog->Execute(); }
    void LoadOptions(const TWordGameProperties& Properties) override {
        FDialog->LoadOptions(Properties);
    }
    void LoadColours(const TWordGameColourPreferences& Colours) override {
        FDialog->LoadColours(Colours);
    }
    int SelectDefaultScheme() override { return FDialog->SelectDefaultScheme(); }
    const TWordGameColourPreferences* Scheme(int Index) const override {
        // The scheme comes from the dialog's preset store rather than from a method of the dialog
        // itself.
        return FDialog->PresetStore().GetScheme(Index);
    }
    void FillPreviewUnusedCells() override { FDialog->FillPreviewUnusedCells(); }
    void ClearPreviewUnusedCells() override { FDialog->ClearPreviewUnusedCells(); }

private:
    TfrmPreferences* FDialog;
};

// The words of the editor's word list box as the wish list looks them up:
// each line's key, and how many lines hold each key, kept in step with every
// change of the box's rows and texts as it happens, one line at a time.
class TPuzzleWordIndex : public TPuzzleWordLookup {
public:
    TPuzzleWordIndex() = default;
    // Copying is deleted because the connections capture this and would go on updating the
    // original object.
    TPuzzleWordIndex(const TPuzzleWordIndex&) = delete;
    TPuzzleWordIndex& operator=(const TPuzzleWordIndex&) = delete;
    ~TPuzzleWordIndex() { Unfollow(); }

    // Follows Model's lines while Context lives.
    void Follow(const QAbstractItemModel& Model, const QObject& Context) {
        // Drops any earlier model's connections first; otherwise two models would both write into
        // the same FKeys and FCounts.
        Unfollow();
        FModel = &Model;
        const auto whole = [this] { Refill(); };
        // Each connection uses Context as its receiver, so Qt drops it when Context is destroyed.
        // Insertions, removals and text changes are applied row by row. Moves, layout changes and
        // resets rebuild everything, because rows change place in bulk.
        FFollowing = {
            QObject::connect(
                &Model, &QAbstractItemModel::rowsInserted, &Context,
                [this](const QModelIndex&, int first, int last) { Insert(first, last); }),
            QObject::connect(
                &Model, &QAbstractItemModel::rowsAboutToBeRemoved, &Context,
                [this](const QModelIndex&, int first, int last) { Remove(first, last); }),
            QObject::connect(&Model, &QAbstractItemModel::dataChanged, &Context,
                             [this](const QModelIndex& topLeft, const QModelIndex& bottomRight) {
                                 Change(topLeft.row(), bottomRight.row());
                             }),
            QObject::connect(&Model, &QAbstractItemModel::rowsMoved, &Context, whole),
            QObject::connect(&Model, &QAbstractItemModel::layoutChanged, &Context, whole),
            QObject::connect(&Model, &QAbstractItemModel::modelReset, &Context, whole),
        };
        // Builds the starting state from the rows the model already holds.
        Refill();
    }

    bool Contains(const QString& Word) const override {
        // Words are compared by their AnsiTextKey, so two texts with the same key count as the
        // same word.
        return FCounts.count(AnsiTextKey(Word)) > 0;
    }

private:
    void Unfollow() {
        for (const QMetaObject::Connection& connection : FFollowing)
            QObject::disconnect(connection);
        FFollowing.clear();
    }
    std::u32string LineKey(int Row) const {
        // Only column 0's display text of a row is used.
        return AnsiTextKey(FModel->index(Row, 0).data(Qt::DisplayRole).toString());
    }
    void Tally(const std::u32string& Key, int Step) {
        // The count is kept per key, so a word held by several lines stays present until its last
        // line goes. Example: a key in two lines has count 2; removing one leaves 1 and Contains
        // stays true; removing the other reaches 0 and the key is erased.
        const int count = (FCounts[Key] += Step);
        if (count == 0)
            FCounts.erase(Key);
    }
    void Refill() {
        FKeys.clear();
        FCounts.clear();
        // For an empty model the range runs from 0 to -1, so Insert adds nothing.
        Insert(0, FModel->rowCount() - 1);
    }
    void Insert(int First, int Last) {
        std::vector<std::u32string> keys;
        for (int row = First; row <= Last; ++row) {
            keys.push_back(LineKey(row));
            Tally(keys.back(), 1);
        }
        // Keys are inserted at First so that each FKeys index stays equal to its model row.
        // Example: rows 2 and 3 inserted into five lines take positions 2 and 3, and the old rows
        // 2 to 4 move to 4 to 6.
        FKeys.insert(FKeys.begin() + First, keys.begin(), keys.end());
    }
    void Remove(int First, int Last) {
        // Runs before the rows leave the model and uses the stored keys, so each count drops by
        // exactly what was tallied for that line.
        for (int row = First; row <= Last; ++row)
            Tally(FKeys[size_t(row)], -1);
        FKeys.erase(FKeys.begin() + First, FKeys.begin() + Last + 1);
    }
    void Change(int First, int Last) {
        for (int row = First; row <= Last; ++row) {
            // The old key of each changed row is counted down before the new text is read and
            // counted up. So a line changed from one word to another moves its single count
            // across, and the old key is erased if no other line held it.
            Tally(FKeys[size_t(row)], -1);
            FKeys[size_t(row)] = LineKey(row);
            Tally(FKeys[size_t(row)], 1);
        }
    }

    const QAbstractItemModel* FModel = nullptr;
    // One key per model row, in row order.
    std::vector<std::u32string> FKeys;
    // For each key, the number of lines holding it; no key has count 0.
    std::unordered_map<std::u32string, int> FCounts;
    // Kept so that Unfollow can disconnect them.
    std::vector<QMetaObject::Connection> FFollowing;
};

// The wish-list window, kept for the editor's life, behind its interface.
// The dialog and the wish list look the puzzle's words up in an index that
// follows the editor's word list box, so the wish list refuses the words
// placed since it last opened.
class TWishListLink : public IWishListDialog {
public:
    // Fit Word results from the wish-list dialog pass straight through to the interface's handler,
    // whose int result the dialog then reads back.
    explicit TWishListLink(QWidget* owner) : FDialog(new TfrmWordWishList(owner)) {
        FDialog->OnFitWord = [this](TObject* sender, const QString& word, int& result) {
            if (OnFitWord)
                OnFitWord(sender, word, result);
        };
    }
    // The dialog goes first, with the connections that follow the box.
    ~TWishListLink() override { delete FDialog; }

    bool Execute(TWordWishList* List) override { return FDialog->Execute(List); }
    void SetPuzzleWords(const TCustomListBox& Words) override {
        // The dialog is the context, so the index stops following the box when the dialog is
        // destroyed. Calling this again re-follows the newly given box.
        FPuzzleWords.Follow(*Words.model(), *FDialog);
        // The dialog gets a pointer to the member index, which lives as long as the link.
        FDialog->SetPuzzleWords(&FPuzzleWords);
    }
    void AddWordLine(const QString& Word) override { FDialog->AddWordLine(Word); }
    void NoteWishListChange(TObject* Sender, const QString& OldWord,
                            const QString& NewWord) override {
        FDialog->NoteWishListChange(Sender, OldWord, NewWord);
    }
    void NoteWordDeleted(TObject* Sender, int Index, const QString& Word) override {
        FDialog->NoteWordDeleted(Sender, Index, Word);
    }
    int FitResult() const override { return FDialog->FitResult(); }

private:
    TfrmWordWishList* FDialog;
    TPuzzleWordIndex FPuzzleWords;
};

bool ChangeSize(QWidget* owner, int& columns, int& rows) {
    TfrmNewGame dialog(owner);
    // The caller's references go straight to ExecuteChangeSize, so the caller sees whatever values
    // that method writes.
    return dialog.ExecuteChangeSize(columns, rows);
}

bool FindWord(QWidget* owner, const QStringList& words, QStringList& found) {
    TfrmFindWord dialog(owner);
    dialog.SetWordList(TStringList(words));
    const bool accepted = dialog.Execute();
    // found is overwritten from the dialog's result list even when the user cancels; only the
    // return value tells OK apart.
    found = dialog.ResultList().Lines();
    return accepted;
}

bool FindPattern(QWidget* owner, const std::function<void(const QString&)>& patternChange) {
    TfrmFindWordPattern dialog(owner);
    // Capturing patternChange by reference holds only because the dialog is created and destroyed
    // within this call.
    dialog.OnPatternChange = [&patternChange](TObject*, const QString& pattern) {
        patternChange(pattern);
    };
    return dialog.Execute();
}

int ChooseWord(QWidget* owner, const QStringList& words) {
    TfrmWordMatch dialog(owner);
    // Returns the chosen index, or -1 when the dialog closes without OK.
    return dialog.Execute(words);
}

void ShowStatistics(QWidget* owner, const QStringList& words) {
    TfrmStatistics dialog(owner);
    dialog.Execute(TStringList(words));
}

} // namespace

// Each factory for a kept dialog builds a new link on every call; the one-use entries are the
// plain functions above.
TEditorDialogs DesignerEditorDialogs() {
    TEditorDialogs dialogs;
    dialogs.WordEditor = [](QWidget* owner) { return std::make_unique<TWordEditorLink>(owner); };
    dialogs.Preferences = [](QWidget* owner) { return std::make_unique<TPreferencesLink>(owner); };
    dialogs.WishList = [](QWidget* owner) { return std::make_unique<TWishListLink>(owner); };
    dialogs.ChangeSize = ChangeSize;
    dialogs.FindWord = FindWord;
    dialogs.FindPattern = FindPattern;
    dialogs.ChooseWord = ChooseWord;
    dialogs.ShowStatistics = ShowStatistics;
    return dialogs;
}
