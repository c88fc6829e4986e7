/*
 * Runs the word editor: the designer types or picks a word, chooses one of the direction buttons
 * and steps or types a start cell. The event filter routes key, shortcut and middle-click events
 * from the word box and the two number fields to per-field rules. Each of these updates FWord,
 * FColumn, FRow or FDirection and then calls RaiseWordChange, which hands the whole state to
 * OnWordChange. The constructor must create the actions before the controls use them and the
 * direction buttons before FormCreate selects one. Execute loads the wish list into the word box,
 * runs the dialog modally and on OK reads the answer back from the controls.
 */
#include "designer/dialogs/frmWordEditorUn.h"

#include "designer/controls/ColourEditUn.h"
#include "engine/wishlist/WordWishListUn.h"
#include "platform/core/Guard.h"
#include "platform/core/Services.h"
#include "platform/values/Convert.h"
#include "platform/widgets/Controls.h"
#include "platform/widgets/FormKit.h"

#include <QAction>
#include <QButtonGroup>
#include <QCheckBox>
#include <QClipboard>
#include <QComboBox>
#include <QGroupBox>
#include <QGuiApplication>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QPushButton>
#include <QSignalBlocker>
#include <QToolButton>
#include <algorithm>
#include <cstdint>

namespace {

// Side of each direction button and also the grid pitch: button (column, row) sits at 11 + column
// * 25, 22 + row * 25.
constexpr int ButtonSize = 25;
// Side of each stepping button and height of the number fields between them.
constexpr int ArrowSize = 21;

// Only ASCII digits count; other Unicode digits are refused.
bool IsDigit(QChar Key) {
    return Key >= '0' && Key <= '9';
}

// A digit passes while the field's text is a number no greater than Max:
// the text before the digit decides, so one digit past Max still goes in.
void NumberKeyPress(const QLineEdit& Field, int Max, QChar& Key) {
    // Backspace (character 8) always passes; a refused key is turned into the null character.
    if (Key == QChar(8))
        return;
    int value = 0;
    // With Max 20 and the text "2", a '5' passes and gives 25; with "25" every further digit is
    // refused.
    if (!IsDigit(Key) || !TryStrToInt(Field.text(), value) || value > Max)
        Key = QChar(0);
}

// The start cell as the field gives it; an emptied field starts again at 3.
int NumberKeyUp(QLineEdit& Field) {
    if (Field.text().isEmpty())
        Field.setText("3");
    return StrToInt(Field.text());
}

// One arrow step, kept within 0..Max; a text that is no number gives 0.
// The step is taken in a wider type: the text may hold the largest int.
int StepNumber(QLineEdit& Field, int Step, int Max) {
    // A text that is no number skips the step and leaves value at 0, which is written back. With
    // Max 20, "20" plus 1 clamps to 20. The upper bound uses std::max(Max, 0) so that clamp's low
    // bound never exceeds its high bound when Max is negative.
    int value = 0;
    if (TryStrToInt(Field.text(), value))
        value = int(std::clamp<int64_t>(int64_t(value) + Step, 0, std::max(Max, 0)));
    Field.setText(QString::number(value));
    return value;
}

// Unlike StrToInt, a text that is no number quietly gives 0; the arrow rule and the stepping use
// this.
int FieldValue(const QLineEdit& Field) {
    return StrToIntDef(Field.text(), 0);
}

} // namespace

TfrmWordEditor::TfrmWordEditor(QWidget* owner) : TDialogForm(owner, "Word Editor", 336, 215) {
    CreateActions();
    CreateControls();
    FormCreate();
}

void TfrmWordEditor::CreateActions() {
    // Ctrl+A here is Add to Wish List, not select-all. IsActionShortcut only claims it while the
    // action is enabled, so for a short word Ctrl+A reaches the field again.
    actCopy = Action("&Copy", "Copy", QKeySequence("Ctrl+C"), [this] { actCopyExecute(); });
    actPaste = Action("&Paste", "Paste", QKeySequence("Ctrl+V"), [this] { actPasteExecute(); });
    actFitWord = Action("F&it Word", "find space in the game for the word", QKeySequence("Ctrl+F"),
                        [this] { actFitWordExecute(); });
    actAddToWishList = Action("&Add to Wish List", "add word to wish list", QKeySequence("Ctrl+A"),
                              [this] { actAddToWishListExecute(); });
    actCopy->setIcon(DialogPicture("copy"));
    actPaste->setIcon(DialogPicture("paste"));
    actFitWord->setIcon(DialogPicture("fitword"));
    actAddToWishList->setIcon(DialogPicture("addwish"));
    PopupMenu1 = new QMenu(this);
    PopupMenu1->addActions({actCopy, actPaste});
    PopupMenu1->addSeparator();
    PopupMenu1->addAction(actFitWord);
    PopupMenu1->addSeparator();
    PopupMenu1->addAction(actAddToWishList);
}

void TfrmWordEditor::CreateControls() {
    GroupBox1 = new QGroupBox("details", this);
    GroupBox1->setGeometry(8, 4, 233, 83);
    Label1 = new QLabel("&Word", GroupBox1);
    Label1->setGeometry(10, 18, 60, 14);
    cbxWord = NewTypedComboBox(GroupBox1, QRect(10, 34, 213, 21));
    // Dropped text would pass by the word's key rule.
    cbxWord->lineEdit()->setAcceptDrops(false);
    // The custom policy replaces the combo box's own menu with PopupMenu1, shown where the click
    // happened.
    cbxWord->setContextMenuPolicy(Qt::CustomContextMenu);
    Label1->setBuddy(cbxWord);
    cbxDummy = new QCheckBox("&Dummy Word", GroupBox1);
    cbxDummy->setGeometry(10, 60, 120, 17);

    CreateDirectionButtons();
    CreatePositionControls();
    btnOK = new QPushButton("OK", this);
    btnOK->setGeometry(256, 12, 73, 25);
    btnOK->setDefault(true);
    BitBtn2 = CancelButton(QRect(256, 44, 73, 25));

    // The word box's own line edit gets the mouse, and with it the middle-click paste.
    for (QWidget* field :
         std::initializer_list<QWidget*>{cbxWord, cbxWord->lineEdit(), coledColumn, coledRow})
        field->installEventFilter(this);
    connect(cbxWord, &QComboBox::customContextMenuRequested, this,
            [this](const QPoint& at) { PopupMenu1->popup(cbxWord->mapToGlobal(at)); });
    // editTextChanged also fires for programmatic changes. SetWordText blocks it and calls
    // WordChange itself, so WordChange runs once per change.
    connect(cbxWord, &QComboBox::editTextChanged, this,
            [this] { Guarded([this] { WordChange(); }); });
    // clicked is emitted only for user clicks, not for setChecked, so SetDummy never raises
    // OnDummyChange.
    connect(cbxDummy, &QCheckBox::clicked, this, [this] { Guarded([this] { cbxDummyClick(); }); });
    connect(btnOK, &QPushButton::clicked, this, [this] { Guarded([this] { btnOKClick(); }); });
}

void TfrmWordEditor::CreateDirectionButtons() {
    GroupBox2 = new QGroupBox("&Direction", this);
    GroupBox2->setGeometry(8, 92, 97, 115);
    // Exclusive, so checking one direction button unchecks the one before.
    auto* group = new QButtonGroup(this);
    group->setExclusive(true);
    // The buttons form a 3x3 compass with the centre cell (1, 1) left empty. The button field is a
    // reference, so the loop assigns the member pointers themselves.
    const struct {
        QToolButton*& button;
        TWordDirectionType direction;
        int column, row;
        const char* picture;
        const char* hint;
    } buttons[] = {
        {btnTopLeft, wdTopLeft, 0, 0, "arrow-topleft", "up and to the left"},
        {btnTop, wdTop, 1, 0, "arrow-top", "up"},
        {btnTopRight, wdTopRight, 2, 0, "arrow-topright", "up and to the right"},
        {btnRight, wdRight, 2, 1, "arrow-right", "to the right"},
        {btnBottomRight, wdBottomRight, 2, 2, "arrow-bottomright", "down and to the right"},
        {btnBottom, wdBottom, 1, 2, "arrow-bottom", "down"},
        {btnBottomLeft, wdBottomLeft, 0, 2, "arrow-bottomleft", "down and to the left"},
        {btnLeft, wdLeft, 0, 1, "arrow-left", "to the left"},
    };
    for (const auto& b : buttons) {
        b.button = SpeedButton(GroupBox2, QRect(11 + b.column * ButtonSize, 22 + b.row * ButtonSize,
                                                ButtonSize, ButtonSize));
        b.button->setCheckable(true);
        b.button->setIcon(DialogPicture(b.picture));
        b.button->setToolTip(QString("word runs %1").arg(b.hint));
        group->addButton(b.button);
        // SelectDirection dereferences the entry for any direction below WordDirectionCount, so
        // each such direction it receives needs a row in this table.
        FDirectionButtons[b.direction] = b.button;
        // Copied out so the lambda captures the value rather than an element of the local table,
        // which is gone once this method returns.
        const TWordDirectionType direction = b.direction;
        connect(b.button, &QToolButton::clicked, this,
                [this, direction] { Guarded([this, direction] { SelectDirection(direction); }); });
    }
}

void TfrmWordEditor::CreatePositionControls() {
    GroupBox3 = new QGroupBox("&Position", this);
    GroupBox3->setGeometry(112, 92, 129, 115);
    // Each field between the button on its left and the one on its right.
    const auto row = [this](const QString& caption, int top, TColourEdit*& field,
                            QToolButton*& left, QToolButton*& right, const char* leftPicture,
                            const char* rightPicture) {
        auto* label = new QLabel(caption, GroupBox3);
        label->setGeometry(10, top, 60, 14);
        left = SpeedButton(GroupBox3, QRect(10, top + 16, ArrowSize, ArrowSize));
        left->setIcon(DialogPicture(leftPicture));
        field = new TColourEdit(GroupBox3);
        field->setGeometry(35, top + 16, 59, ArrowSize);
        field->setText("0");
        field->SetActiveColour(clInfoBk);
        field->SetInactiveColour(clWindow);
        field->setAcceptDrops(false);
        right = SpeedButton(GroupBox3, QRect(98, top + 16, ArrowSize, ArrowSize));
        right->setIcon(DialogPicture(rightPicture));
        label->setBuddy(field);
        return label;
    };
    // The column's left button steps down and its right button steps up.
    Label2 = row("&Column", 20, coledColumn, btnColDown, btnColUp, "arrow-left", "arrow-right");
    Label3 = row("&Row", 64, coledRow, btnRowDown, btnRowUp, "arrow-bottom", "arrow-top");
    const auto onClick = [this](QToolButton* button, std::function<void()> step) {
        connect(button, &QToolButton::clicked, this, [step = std::move(step)] { Guarded(step); });
    };
    onClick(btnColDown, [this] { StepColumn(-1); });
    onClick(btnColUp, [this] { StepColumn(1); });
    // Row numbers grow downward: the button with the upward arrow subtracts 1, and the one with
    // the downward arrow adds 1.
    onClick(btnRowUp, [this] { StepRow(-1); });
    onClick(btnRowDown, [this] { StepRow(1); });
}

void TfrmWordEditor::FormCreate() {
    // Needs FDirectionButtons filled by CreateDirectionButtons; OnWordChange is still empty here,
    // so nothing is reported.
    SelectDirection(wdRight);
}

bool TfrmWordEditor::Execute(QString& Word, TWordDirectionType& Direction, int& Column, int& Row,
                             bool EditMode) {
    // Set before SetWordText raises OnWordChange, so that first report carries this call's cell
    // and direction rather than the previous Execute's.
    FWord = Word;
    FDirection = Direction;
    FColumn = Column;
    FRow = Row;
    // The word box is refilled at each Execute, ordered by AnsiCompareText. Without a wish list it
    // keeps the items it had.
    if (FWishList) {
        QStringList words = FWishList->Lines();
        std::sort(words.begin(), words.end(),
                  [](const QString& a, const QString& b) { return AnsiCompareText(a, b) < 0; });
        // Keeps clear and addItems from firing editTextChanged, which would report intermediate
        // texts through OnWordChange.
        const QSignalBlocker quiet(cbxWord);
        cbxWord->clear();
        cbxWord->addItems(words);
    }
    cbxDummy->setVisible(!EditMode);
    SetWordText(Word);
    SetWordData(Column, Row, Direction, Word);
    // Any result other than mrOk, Cancel included, leaves the arguments untouched.
    if (services().ExecModal(*this) != mrOk)
        return false;
    Word = cbxWord->currentText();
    Direction = FDirection;
    // Read from the fields, which the typing and stepping rules keep in step with FColumn and
    // FRow.
    Column = StrToInt(coledColumn->text());
    Row = StrToInt(coledRow->text());
    return true;
}

// The word box text is left as it is; FWord alone takes Word, and ApplyEnablingRule judges that.
// SelectDirection then reports the new state through OnWordChange.
void TfrmWordEditor::SetWordData(int Column, int Row, TWordDirectionType Direction,
                                 const QString& Word) {
    coledColumn->setText(QString::number(Column));
    coledRow->setText(QString::number(Row));
    FColumn = Column;
    FRow = Row;
    FDirection = Direction;
    FWord = Word;
    SelectDirection(Direction);
    ApplyEnablingRule();
    ApplyArrowRule();
}

void TfrmWordEditor::SetDummy(bool Checked) {
    // Also while the edit form hides the box: the next new-word form shows
    // the state the word will be placed with.
    cbxDummy->setChecked(Checked);
}

bool TfrmWordEditor::eventFilter(QObject* watched, QEvent* event) {
    bool consumed = false;
    Guarded([&] {
        // Events on the inner line edit only get the middle-click check; the key rules are
        // attached to the combo box itself.
        if (watched == cbxWord->lineEdit()) {
            // A middle click pastes the X11 selection as Paste does the clipboard.
            if (IsSelectionPaste(*event)) {
                PasteWord(SelectionText());
                consumed = true;
            }
        } else if (event->type() == QEvent::ShortcutOverride) {
            // The form's actions come before the fields' own copy and paste.
            consumed = IsActionShortcut(*event);
        } else if (IsKeyUp(*event)) {
            if (watched == cbxWord)
                WordChange();
            else if (watched == coledColumn)
                coledColumnKeyUp();
            else if (watched == coledRow)
                coledRowKeyUp();
        } else if (watched == cbxWord) {
            // ApplyKeyRule hands the typed character to the rule, which may change or refuse it;
            // consumed tells the base filter to stop.
            consumed = ApplyKeyRule(*watched, *event, [this](QChar& Key) { cbxWordKeyPress(Key); });
        } else if (watched == coledColumn) {
            consumed =
                ApplyKeyRule(*watched, *event, [this](QChar& Key) { coledColumnKeyPress(Key); });
        } else if (watched == coledRow) {
            consumed =
                ApplyKeyRule(*watched, *event, [this](QChar& Key) { coledRowKeyPress(Key); });
        }
    });
    // Events no rule consumed go on to the base form's filter.
    return consumed || TDialogForm::eventFilter(watched, event);
}

bool TfrmWordEditor::IsActionShortcut(const QEvent& event) const {
    // Compared against single-key shortcuts; only an enabled action counts.
    const QKeySequence pressed(static_cast<const QKeyEvent&>(event).keyCombination());
    for (const QAction* action : {actCopy, actPaste, actFitWord, actAddToWishList})
        if (action->isEnabled() && action->shortcut() == pressed)
            return true;
    return false;
}

// WordCharacters keeps letters and digits and upper-cases them, so 'e' becomes 'E' and '-' is
// refused.
void TfrmWordEditor::cbxWordKeyPress(QChar& Key) {
    if (Key == QChar(8))
        return;
    const QString kept = WordCharacters(QString(Key));
    Key = kept.isEmpty() ? QChar(0) : kept.front();
}

void TfrmWordEditor::coledColumnKeyPress(QChar& Key) {
    NumberKeyPress(*coledColumn, FMaxColumn, Key);
}

void TfrmWordEditor::coledRowKeyPress(QChar& Key) {
    NumberKeyPress(*coledRow, FMaxRow, Key);
}

// Runs on every key release, navigation keys included, so FColumn follows the field's text after
// each key.
void TfrmWordEditor::coledColumnKeyUp() {
    FColumn = NumberKeyUp(*coledColumn);
    RaiseWordChange();
}

void TfrmWordEditor::coledRowKeyUp() {
    FRow = NumberKeyUp(*coledRow);
    RaiseWordChange();
}

// The arrow rule runs after the step. With FMaxColumn 10, stepping 9 up gives 10 and disables the
// up button.
void TfrmWordEditor::StepColumn(int Step) {
    StepNumber(*coledColumn, Step, FMaxColumn);
    ApplyArrowRule();
    FColumn = FieldValue(*coledColumn);
    RaiseWordChange();
}

void TfrmWordEditor::StepRow(int Step) {
    StepNumber(*coledRow, Step, FMaxRow);
    ApplyArrowRule();
    FRow = FieldValue(*coledRow);
    RaiseWordChange();
}

void TfrmWordEditor::SelectDirection(TWordDirectionType Direction) {
    // Guards the FDirectionButtons index; even reselecting the current direction raises
    // OnWordChange.
    if (Direction >= WordDirectionCount)
        return;
    FDirection = Direction;
    FDirectionButtons[Direction]->setChecked(true);
    RaiseWordChange();
}

// The blocker is scoped so signals are back on before WordChange runs.
void TfrmWordEditor::SetWordText(const QString& Text) {
    {
        const QSignalBlocker quiet(cbxWord);
        cbxWord->setEditText(Text);
    }
    WordChange();
}

void TfrmWordEditor::WordChange() {
    FWord = cbxWord->currentText();
    ApplyEnablingRule();
    RaiseWordChange();
}

void TfrmWordEditor::RaiseWordChange() {
    if (OnWordChange)
        OnWordChange(this, FColumn, FRow, FDirection, FWord);
}

void TfrmWordEditor::ApplyEnablingRule() {
    // A dummy word may be one character, a real word needs three. "AB" enables OK, Fit Word and
    // Add to Wish List only while Dummy is checked; Copy needs any text.
    const int minimum = cbxDummy->isChecked() ? 1 : 3;
    const bool longEnough = FWord.size() >= minimum;
    btnOK->setEnabled(longEnough);
    actFitWord->setEnabled(longEnough);
    actAddToWishList->setEnabled(longEnough);
    actCopy->setEnabled(!FWord.isEmpty());
}

// A field holding no number counts as 0, which disables its down button.
void TfrmWordEditor::ApplyArrowRule() {
    const int column = FieldValue(*coledColumn);
    const int row = FieldValue(*coledRow);
    btnColDown->setEnabled(column > 0);
    btnColUp->setEnabled(column < FMaxColumn);
    btnRowUp->setEnabled(row > 0);
    btnRowDown->setEnabled(row < FMaxRow);
}

void TfrmWordEditor::cbxDummyClick() {
    SetDummy(cbxDummy->isChecked());
    if (OnDummyChange)
        OnDummyChange(this, cbxDummy->isChecked());
    // Focus goes back to the word box so typing continues after the click.
    cbxWord->setFocus(Qt::OtherFocusReason);
}

void TfrmWordEditor::btnOKClick() {
    // A start cell that is no number (pasted with the field's own menu) is
    // shown as an error and the dialog stays open, so the word is not lost.
    StrToInt(coledColumn->text());
    StrToInt(coledRow->text());
    done(mrOk);
}

void TfrmWordEditor::actCopyExecute() {
    QGuiApplication::clipboard()->setText(cbxWord->currentText());
}

void TfrmWordEditor::actPasteExecute() {
    PasteWord(QGuiApplication::clipboard()->text());
}

void TfrmWordEditor::PasteWord(const QString& Text) {
    SetWordText(WordCharacters(Text));
}

// The handler's Result is not read here, and the dialog stays open.
void TfrmWordEditor::actFitWordExecute() {
    bool result = false;
    if (OnFitWord)
        OnFitWord(this, cbxWord->currentText(), result);
}

void TfrmWordEditor::actAddToWishListExecute() {
    const QString word = cbxWord->currentText();
    // A short word is kept out by the action's enabling rule; this only stops an empty text or a
    // missing list.
    if (!FWishList || word.isEmpty())
        return;
    FWishList->Add(word);
    // Raised after Add without checking what the wish list made of the word.
    if (OnAddToWishList)
        OnAddToWishList(this, word);
}
