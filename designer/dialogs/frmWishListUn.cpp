/*
 * Edits a word wish list in a modal dialog: a memo holds all the words, and a search field swaps
 * the memo for a sorted list of matching words. Execute loads the memo from the given
 * TWordWishList and keeps a backup. Edits live in the memo and reach the list only through
 * CommitMemo (on entering the search field, on export, before fitting) or at the end; Cancel
 * restores the backup. Words the list gains while GatherNewWords runs are collected through
 * AddWordLine instead of being appended to the memo one by one. Fit Word closes the dialog with
 * mrFitWord, after which Execute commits the memo and passes the cleaned selected word to
 * OnFitWord. Each command has a captioned menu action with a shortcut and a twin without one for
 * the button column.
 */
#include "designer/dialogs/frmWishListUn.h"

#include "designer/controls/ColourEditUn.h"
#include "designer/controls/ColourMemoUn.h"
#include "designer/dialogs/PrefsPicturesUn.h"
#include "engine/wishlist/WordWishListUn.h"
#include "platform/core/Exception.h"
#include "platform/core/Guard.h"
#include "platform/core/Services.h"
#include "platform/widgets/Controls.h"
#include "platform/widgets/FormKit.h"
#include "playwindow/controls/ColourListBoxUn.h"

#include <QAction>
#include <QClipboard>
#include <QFrame>
#include <QGroupBox>
#include <QGuiApplication>
#include <QKeyEvent>
#include <QMenu>
#include <QPushButton>
#include <QScopeGuard>
#include <QScrollBar>
#include <QToolButton>

namespace {

// Shown in the search field while it is empty and unfocused; ApplyFilter treats this text like an
// empty field.
const QString SearchPrompt = "<search criteria>";

} // namespace

// Line breaks pass through unchanged, so pasted text keeps one word per line; every other
// character goes through WordCharacters on its own.
QString FilterClipboardText(const QString& Text) {
    QString kept;
    for (const QChar ch : Text)
        kept += ch == '\r' || ch == '\n' ? QString(ch) : WordCharacters(QString(ch));
    return kept;
}

TfrmWordWishList::TfrmWordWishList(QWidget* owner)
    : TDialogForm(owner, "Word Wish List Editor", 287, 215) {
    // Registered before CreateActions, which looks up the button pictures by name through
    // DialogPicture.
    RegisterPrefsPictures();
    // Actions come before controls because the button column and the popup menu take them; the two
    // update calls then set the enabled states from the empty memo and the current clipboard.
    CreateActions();
    CreateControls();
    UpdateActions();
    UpdatePasteActions();
}

void TfrmWordWishList::CreateActions() {
    // Makes a captioned action with the shortcut for the popup menu and a captionless twin for the
    // button column. Both run the same handler and show the same picture, but each has its own
    // enabled state, so the two of a pair are enabled or disabled separately.
    const auto pair = [this](QAction*& action, QAction*& twin, const QString& caption,
                             const QString& hint, const QKeySequence& shortcut,
                             const QString& picture, std::function<void()> handler) {
        action = Action(caption, hint, shortcut, handler);
        // The twin has no shortcut of its own: two actions on one key would
        // make the key ambiguous and neither would run.
        twin = Action(QString(), hint, QKeySequence(), handler);
        action->setIcon(DialogPicture(picture));
        twin->setIcon(action->icon());
    };
    pair(actCopy, actCopy2, "&Copy", "copy text to clipboard", QKeySequence("Ctrl+C"), "copy",
         [this] { actCopyExecute(); });
    pair(actPaste, actPaste2, "&Paste", "paste text from clipboard", QKeySequence("Ctrl+V"),
         "paste", [this] { actPasteExecute(); });
    pair(actFitWord, actFitWord2, "F&it Word", "try to find a space for the word in the puzzle",
         QKeySequence("Ctrl+F"), "fitword", [this] { actFitWord2Execute(); });
    pair(actImport, actImport2, "&Import...", "import word list from file", QKeySequence("Ctrl+I"),
         "import", [this] { actImport2Execute(); });
    pair(actExport, actExport2, "&Export...", "export word list to file", QKeySequence("Ctrl+E"),
         "export", [this] { actExport2Execute(); });

    // The popup holds the captioned actions, whose shortcuts IsActionShortcut checks.
    PopupMenu1 = new QMenu(this);
    PopupMenu1->addActions({actCopy, actPaste});
    PopupMenu1->addSeparator();
    PopupMenu1->addAction(actFitWord);
    PopupMenu1->addSeparator();
    PopupMenu1->addActions({actImport, actExport});
}

void TfrmWordWishList::CreateControls() {
    GroupBox1 = new QGroupBox("&Word Wish List", this);
    GroupBox1->setGeometry(8, 4, 193, 203);

    // The word area comes first in the tab order, so the dialog opens on it
    // rather than committing the words through the filter box at once.
    const QRect wordArea(10, 44, 145, 149);
    memAllWordList = new TColourMemo(GroupBox1);
    memAllWordList->setGeometry(wordArea);
    memAllWordList->SetActiveColour(clInfoBk);
    memAllWordList->SetInactiveColour(clWindow);
    memAllWordList->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    memAllWordList->setAcceptDrops(false);
    memAllWordList->setContextMenuPolicy(Qt::CustomContextMenu);
    // Copying the active highlight colours into the inactive group keeps the memo's selection
    // visible after focus moves to a button or the search field, where Copy and Fit Word still act
    // on it.
    QPalette palette = memAllWordList->palette();
    for (const auto role : {QPalette::Highlight, QPalette::HighlightedText})
        palette.setColor(QPalette::Inactive, role, palette.color(QPalette::Active, role));
    memAllWordList->setPalette(palette);

    // Shares the memo's rectangle: ApplyFilter shows one of the two and hides the other, and
    // SelectedText, HasSelection and FocusWords follow whichever one shows.
    lbxFilteredWordList = new TColourListBox(GroupBox1);
    lbxFilteredWordList->setGeometry(wordArea);
    lbxFilteredWordList->SetSorted(true);
    lbxFilteredWordList->SetActiveColour(clInfoBk);
    lbxFilteredWordList->SetInactiveColour(clWindow);
    lbxFilteredWordList->hide();

    cedSearch = new TColourEdit(GroupBox1);
    cedSearch->setGeometry(10, 19, 145, 21);
    // Starts on the prompt; cedSearchEnter and cedSearchExit swap it for an empty field and back.
    cedSearch->setText(SearchPrompt);
    cedSearch->SetActiveColour(clInfoBk);
    cedSearch->SetInactiveColour(clWindow);
    cedSearch->setAcceptDrops(false);
    cedSearch->setContextMenuPolicy(Qt::NoContextMenu);

    CreateButtonColumn();
    btnOK = OkButton(QRect(208, 8, 73, 25));
    btnCancel = CancelButton(QRect(208, 40, 73, 25));

    // The viewport gets its own filter because a QPlainTextEdit receives its mouse events on the
    // viewport, not on itself.
    memAllWordList->installEventFilter(this);
    memAllWordList->viewport()->installEventFilter(this);
    cedSearch->installEventFilter(this);
    connect(memAllWordList, &QWidget::customContextMenuRequested, this,
            [this](const QPoint& at) { PopupMenu1->popup(memAllWordList->mapToGlobal(at)); });
    connect(memAllWordList, &QPlainTextEdit::selectionChanged, this,
            [this] { Guarded([this] { UpdateActions(); }); });
    connect(memAllWordList, &QPlainTextEdit::textChanged, this,
            [this] { Guarded([this] { UpdateActions(); }); });
    // Whenever the system clipboard changes, Paste is re-enabled only if it holds text.
    connect(QGuiApplication::clipboard(), &QClipboard::dataChanged, this,
            [this] { Guarded([this] { UpdatePasteActions(); }); });
    lbxFilteredWordList->OnClick = [this](TObject*) { lbxFilteredWordListClick(); };
    cedSearch->OnEnter = [this](TObject*) { cedSearchEnter(); };
    cedSearch->OnExit = [this](TObject*) { cedSearchExit(); };
}

void TfrmWordWishList::CreateButtonColumn() {
    // Buttons of 23 by 22 pixels step down by 24 from top 19, and a 2-pixel rule separates the
    // groups: Copy at 19, Paste at 43, rule at 70, Fit Word at 77, rule at 104, Import at 111,
    // Export at 135.
    constexpr int left = 162, width = 23, height = 22;
    const auto button = [&](QAction* action, int top) {
        QToolButton* speed = SpeedButton(GroupBox1, QRect(left, top, width, height));
        speed->setDefaultAction(action);
        return speed;
    };
    const auto rule = [&](int top) {
        auto* line = new QFrame(GroupBox1);
        line->setFrameStyle(QFrame::HLine | QFrame::Sunken);
        line->setGeometry(left, top, width, 2);
    };
    btnCopy = button(actCopy2, 19);
    btnPaste = button(actPaste2, 43);
    rule(70);
    btnFitWord = button(actFitWord2, 77);
    rule(104);
    btnImport = button(actImport2, 111);
    btnExport = button(actExport2, 135);
}

bool TfrmWordWishList::Execute(TWordWishList* WishList) {
    // A null list throws before any state changes, so the previous FWishList stays.
    if (!WishList)
        throw Exception("Wish List object not assigned");
    TStringList backup;
    FWishList = WishList;
    // Hands the puzzle words kept from SetPuzzleWords to the list given now.
    SetPuzzleWords(FPuzzleWords);
    FCandidate.clear();
    // Reset before each showing; FitCandidate passes this value to OnFitWord.
    FFitResult = -1;
    LoadMemo();
    UpdatePasteActions();
    // The backup is taken after the memo is loaded. CommitMemo and imports write into the list
    // while the dialog shows, so Cancel must restore it.
    backup.Assign(FWishList);
    // Reapplies any search text left from the previous showing, so the dialog may open on the
    // filtered list.
    ApplyFilter();
    FocusWords();
    // mrFitWord comes from actFitWord2Execute; any other result, such as Cancel or closing the
    // window, restores the backup and returns false.
    switch (services().ExecModal(*this)) {
    case mrOk:
        SetWishListFromMemo();
        return true;
    case mrFitWord:
        // Commits the memo and calls OnFitWord after the dialog has closed; the memo lines are
        // then stored as for OK.
        FitCandidate();
        SetWishListFromMemo();
        return true;
    default:
        SetWishList(backup);
        return false;
    }
}

void TfrmWordWishList::SetPuzzleWords(const TPuzzleWordLookup* Words) {
    // Kept so that each later Execute passes it to the list it is given; with no list yet, it is
    // only stored.
    FPuzzleWords = Words;
    if (FWishList)
        FWishList->SetWordList(Words);
}

// While GatherNewWords runs, lines go to its list; otherwise they are appended to the memo only
// while the dialog shows, and are dropped while it is hidden.
void TfrmWordWishList::AddWordLine(const QString& Word) {
    if (FNewWords)
        FNewWords->append(Word);
    else if (isVisible())
        memAllWordList->appendPlainText(Word);
}

void TfrmWordWishList::GatherNewWords(QStringList& Words, const std::function<void()>& Body) {
    FNewWords = &Words;
    // The scope guard clears FNewWords even when Body throws, so later lines never reach a list
    // that has gone out of scope.
    const auto restore = qScopeGuard([this] { FNewWords = nullptr; });
    Body();
}

bool TfrmWordWishList::eventFilter(QObject* watched, QEvent* event) {
    // Stays false unless a branch sets it; an event that is not consumed goes on to
    // TDialogForm::eventFilter.
    bool consumed = false;
    Guarded([&] {
        // The viewport is tested first, since its events are not the memo's own.
        if (watched == memAllWordList->viewport()) {
            if (event->type() == QEvent::MouseButtonRelease)
                memAllWordListMouseUp();
            // A middle click pastes the X11 selection as Paste does the clipboard.
            if (IsSelectionPaste(*event)) {
                PasteWords(SelectionText());
                // Consuming the middle click keeps the memo from inserting the unfiltered
                // selection itself.
                consumed = true;
            }
        } else if (event->type() == QEvent::ShortcutOverride) {
            // The form's copy and paste come before the fields' own.
            consumed = IsActionShortcut(*event);
        } else if (watched == memAllWordList) {
            consumed =
                ApplyKeyRule(*watched, *event, [this](QChar& Key) { memAllWordListKeyPress(Key); });
        } else if (watched == cedSearch) {
            consumed = RouteFieldKeys(
                *watched, *event, [this](QChar& Key) { cedSearchKeyPress(Key); },
                [this] { cedSearchKeyUp(); });
        }
    });
    return consumed || TDialogForm::eventFilter(watched, event);
}

bool TfrmWordWishList::IsActionShortcut(const QEvent& event) const {
    // Only the five captioned actions carry shortcuts, so only they are compared; for example,
    // Ctrl+C with no selection matches the disabled Copy and is left to the field.
    const QKeySequence pressed(static_cast<const QKeyEvent&>(event).keyCombination());
    for (const QAction* action : {actCopy, actPaste, actFitWord, actImport, actExport})
        if (action->isEnabled() && action->shortcut() == pressed)
            return true;
    return false;
}

void TfrmWordWishList::memAllWordListKeyPress(QChar& Key) {
    // Ctrl+C, Ctrl+V and Ctrl+X, Return and the digits besides the letters.
    static const QString extra =
        QString("0123456789") + QChar(3) + QChar(22) + QChar(24) + QChar(13);
    LetterKeyPress(Key, extra);
}

void TfrmWordWishList::memAllWordListMouseUp() {
    const QString selected = SelectedText();
    // A release with an empty selection keeps the earlier candidate; UpdateActions then sets Fit
    // Word from the selection.
    if (!selected.isEmpty())
        SetCandidate(selected);
    UpdateActions();
}

void TfrmWordWishList::lbxFilteredWordListClick() {
    const int index = lbxFilteredWordList->ItemIndex();
    // A click on no item (ItemIndex -1) keeps the earlier candidate.
    if (index >= 0)
        SetCandidate(lbxFilteredWordList->Items()[index]);
    UpdateActions();
}

void TfrmWordWishList::SetCandidate(const QString& Text) {
    FCandidate = Text;
    actFitWord->setEnabled(!Text.isEmpty());
}

// The selected text of the word area that shows: the memo's selection or
// the filtered list's selected word.
QString TfrmWordWishList::SelectedText() const {
    if (!lbxFilteredWordList->isHidden()) {
        const int index = lbxFilteredWordList->ItemIndex();
        return index >= 0 ? lbxFilteredWordList->Items()[index] : QString();
    }
    // QTextCursor::selectedText separates lines with U+2029; replacing it with '\n' gives the
    // copied text and the candidate ordinary line breaks.
    return memAllWordList->textCursor().selectedText().replace(QChar::ParagraphSeparator, '\n');
}

bool TfrmWordWishList::HasSelection() const {
    if (!lbxFilteredWordList->isHidden())
        return lbxFilteredWordList->ItemIndex() >= 0;
    return memAllWordList->textCursor().hasSelection();
}

// Runs at every edit of the memo: its cost must not grow with the text.
void TfrmWordWishList::UpdateActions() {
    const bool selection = HasSelection();
    // Export is enabled whenever the memo has text, even while the filtered list shows.
    actExport->setEnabled(!memAllWordList->document()->isEmpty());
    actCopy->setEnabled(selection);
    actCopy2->setEnabled(selection);
    actFitWord->setEnabled(selection);
}

void TfrmWordWishList::UpdatePasteActions() {
    const bool canPaste = !QGuiApplication::clipboard()->text().isEmpty();
    actPaste->setEnabled(canPaste);
    actPaste2->setEnabled(canPaste);
}

void TfrmWordWishList::LoadMemo() {
    memAllWordList->SetLines(FWishList->Lines());
    // The memo shows its first line, whatever it showed before.
    memAllWordList->moveCursor(QTextCursor::Start);
    memAllWordList->verticalScrollBar()->setValue(0);
    LoadFilter();
}

void TfrmWordWishList::LoadFilter() {
    // The filter works on the list's committed words, so it is reloaded whenever the list changes:
    // after a commit, an import or a new Execute.
    FFilter.Assign(FWishList);
    UpdateActions();
}

void TfrmWordWishList::SetWishListFromMemo() {
    TStringList lines(memAllWordList->Lines());
    SetWishList(lines);
}

// The memo is loaded anew from the list after a commit, and is no longer
// shown after OK or Cancel: the words the list gains are not appended to it.
void TfrmWordWishList::SetWishList(TStringList& Words) {
    QStringList added;
    GatherNewWords(added, [&] { FWishList->Assign(&Words); });
}

void TfrmWordWishList::CommitMemo() {
    // Does nothing before the first Execute, for example when the search field gains focus with no
    // list set.
    if (!FWishList)
        return;
    const QStringList lines = memAllWordList->Lines();
    TStringList words(lines);
    SetWishList(words);
    // Setting the text costs as much as the whole list: a memo that shows
    // the committed words already keeps its text.
    if (FWishList->Lines() == lines)
        LoadFilter();
    else
        LoadMemo();
}

void TfrmWordWishList::FitCandidate() {
    // Commits first, so the list holds the memo's words when OnFitWord runs.
    CommitMemo();
    // OnFitWord is not called when no handler is set or when cleaning leaves nothing.
    if (OnFitWord && CleanCandidate())
        OnFitWord(this, FCandidate, FFitResult);
}

// Keeps only ASCII digits and capital letters: "ab-C1 D" becomes "C1D" and returns true, while
// "abc" becomes empty and returns false.
bool TfrmWordWishList::CleanCandidate() {
    QString kept;
    for (const QChar ch : FCandidate)
        if ((ch >= '0' && ch <= '9') || (ch >= 'A' && ch <= 'Z'))
            kept += ch;
    FCandidate = kept;
    return !FCandidate.isEmpty();
}

void TfrmWordWishList::cedSearchEnter() {
    // Committing on entry means the filter then searches what the memo shows, including unsaved
    // edits.
    CommitMemo();
    if (cedSearch->text() == SearchPrompt)
        cedSearch->clear();
}

void TfrmWordWishList::cedSearchExit() {
    if (cedSearch->text().isEmpty())
        cedSearch->setText(SearchPrompt);
}

void TfrmWordWishList::cedSearchKeyPress(QChar& Key) {
    // No extra characters are passed, unlike the memo's digits, control keys and Return.
    LetterKeyPress(Key);
}

void TfrmWordWishList::cedSearchKeyUp() {
    // The filter runs at each key release, so the list follows every letter typed or erased.
    ApplyFilter();
}

void TfrmWordWishList::ApplyFilter() {
    const QString text = cedSearch->text();
    // An empty field or the prompt shows the memo; any other text shows the matches, so erasing
    // the last letter switches back to the memo.
    if (!text.isEmpty() && text != SearchPrompt)
        FilterWords(text);
    else
        ShowMemo();
}

void TfrmWordWishList::FilterWords(const QString& Text) {
    FFilter.Match(Text);
    // Only the matches are listed; picking one sets the candidate through
    // lbxFilteredWordListClick.
    lbxFilteredWordList->Items().SetLines(FFilter.MatchList().Lines());
    lbxFilteredWordList->show();
    memAllWordList->hide();
    UpdateActions();
}

void TfrmWordWishList::ShowMemo() {
    memAllWordList->show();
    lbxFilteredWordList->hide();
    UpdateActions();
}

void TfrmWordWishList::FocusWords() {
    if (lbxFilteredWordList->isHidden())
        memAllWordList->setFocus();
    else
        lbxFilteredWordList->setFocus();
}

void TfrmWordWishList::actCopyExecute() {
    // Copies from whichever word area shows.
    QGuiApplication::clipboard()->setText(SelectedText());
}

void TfrmWordWishList::actPasteExecute() {
    // The clipboard is overwritten with the filtered text that was inserted, so a later paste
    // elsewhere gets the cleaned words.
    QGuiApplication::clipboard()->setText(PasteWords(QGuiApplication::clipboard()->text()));
}

QString TfrmWordWishList::PasteWords(const QString& Text) {
    const QString words = FilterClipboardText(Text);
    // Inserts at the memo's cursor even while the filtered list shows; nothing reaches the list
    // until a commit.
    memAllWordList->insertPlainText(words);
    UpdateActions();
    return words;
}

void TfrmWordWishList::actFitWord2Execute() {
    // Only closes the dialog; Execute does the fitting after ExecModal returns mrFitWord.
    done(mrFitWord);
}

void TfrmWordWishList::actImport2Execute() {
    TFileDialogOptions options;
    options.Title = "Import Wish List Text File";
    options.Filter = "Import File (*.txt)|*.txt|All Files (*.*)|*.*";
    // A cancelled file dialog or a missing list leaves the memo and the filter as they were.
    if (!services().OpenFileDialog(this, options) || !FWishList)
        return;
    ImportWords(options.FileName);
    // The list now holds the imported words, so the filter is reloaded and reapplied to the
    // current search text.
    LoadFilter();
    ApplyFilter();
}

// The memo takes the imported words in one edit: a line at a time, each
// edit would lay out and re-read the whole text again.
void TfrmWordWishList::ImportWords(const QString& FileName) {
    QStringList imported;
    // The guard appends the gathered lines even if LoadFromTextFile throws partway, so the memo
    // gets the words gathered before the failure.
    const auto show = qScopeGuard([&] {
        if (!imported.isEmpty())
            memAllWordList->appendPlainText(imported.join('\n'));
    });
    GatherNewWords(imported, [&] { FWishList->LoadFromTextFile(FileName); });
}

void TfrmWordWishList::actExport2Execute() {
    TFileDialogOptions options;
    options.Title = "Export Wish List Text File";
    options.Filter = "Export File (*.txt)|*.txt|All Files (*.*)|*.*";
    if (!services().SaveFileDialog(this, options) || !FWishList)
        return;
    // The file holds the words the memo shows, not those of the last commit.
    CommitMemo();
    FWishList->SaveToTextFile(options.FileName);
    UpdateActions();
}
