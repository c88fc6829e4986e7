/*
 * A list box over QListWidget whose rows are all painted by its own code: the delegate asks it for
 * each row's height and hands each row to DrawItem, which renders the row into an off-screen image
 * through the platform canvas and copies that to the view. TListBoxStrings edits the widget's
 * items directly; it and SetItemIndex raise FProgramChanges while they work, so the selection
 * changes they cause raise no OnClick. FFormFocus holds the focus as the form sees it and decides
 * when OnEnter and OnExit fire, each followed by FormFocusChanged.
 */
#include "platform/widgets/ListBox.h"

#include "platform/core/Exception.h"
#include "platform/core/Guard.h"
#include "platform/values/StringList.h"

#include <QFocusEvent>
#include <QPainter>
#include <QStyledItemDelegate>
#include <algorithm>

// Hands painting and row heights to the list box.
class TListBoxDelegate : public QStyledItemDelegate {
public:
    explicit TListBoxDelegate(TCustomListBox& owner) : QStyledItemDelegate(&owner), FOwner(owner) {}

    void paint(QPainter* painter, const QStyleOptionViewItem& option,
               const QModelIndex& index) const override {
        TOwnerDrawState state = 0;
        if (option.state & QStyle::State_Selected)
            state |= odSelected;
        if (!(option.state & QStyle::State_Enabled))
            state |= odDisabled;
        // Focused only while the list itself has the keyboard focus, not merely for the current
        // row of an unfocused list.
        if ((option.state & QStyle::State_HasFocus) && FOwner.hasFocus())
            state |= odFocused;
        // The base delegate's painting is never called; DrawItem covers the whole row rect.
        Guarded([&] { FOwner.DrawItem(*painter, option.rect, index.row(), state); });
    }

    QSize sizeHint(const QStyleOptionViewItem& option, const QModelIndex& index) const override {
        int height = FOwner.FItemHeight;
        // FItemHeight stays the height when RowHeight fails inside the guard.
        Guarded([&] { height = FOwner.RowHeight(index.row()); });
        return QSize(option.rect.width(), height);
    }

private:
    TCustomListBox& FOwner;
};

namespace {

// Blocks the user-change notification while the program changes the list.
class ProgramChange {
public:
    // A counter, so changes can overlap; notification returns only when every one has ended.
    explicit ProgramChange(int& counter) : FCounter(counter) { ++FCounter; }
    ~ProgramChange() { --FCounter; }

private:
    int& FCounter;
};

} // namespace

int TListBoxStrings::Count() const {
    return FOwner.count();
}

QString TListBoxStrings::Strings(int Index) const {
    // Checked first, because item would give null for a bad index.
    FOwner.CheckIndex(Index);
    return FOwner.item(Index)->text();
}

int TListBoxStrings::Add(const QString& S) {
    ProgramChange change(FOwner.FProgramChanges);
    int row = Count();
    if (FOwner.Sorted()) {
        // After any equal entries, as a sorted list box inserts.
        int low = 0;
        // Binary search for the first entry greater than S: with "apple", "Cherry" and S "banana",
        // middle 1 "Cherry" is greater so row becomes 1, then middle 0 "apple" is not so low
        // becomes 1, and S goes in at 1.
        while (low < row) {
            const int middle = low + (row - low) / 2;
            if (AnsiCompareText(FOwner.item(middle)->text(), S) <= 0)
                low = middle + 1;
            else
                row = middle;
        }
    }
    FOwner.insertItem(row, S);
    return row;
}

void TListBoxStrings::Delete(int Index) {
    FOwner.CheckIndex(Index);
    ProgramChange change(FOwner.FProgramChanges);
    // takeItem removes the item and hands it over, so it must be deleted here.
    delete FOwner.takeItem(Index);
}

void TListBoxStrings::Clear() {
    ProgramChange change(FOwner.FProgramChanges);
    FOwner.clear();
}

int TListBoxStrings::IndexOf(const QString& S) const {
    for (int i = 0; i < Count(); ++i)
        if (AnsiCompareText(FOwner.item(i)->text(), S) == 0)
            return i;
    return -1;
}

QStringList TListBoxStrings::Lines() const {
    QStringList lines;
    for (int i = 0; i < Count(); ++i)
        lines << FOwner.item(i)->text();
    return lines;
}

void TListBoxStrings::SetLines(const QStringList& Lines) {
    QStringList lines = Lines;
    // The stable sort keeps equal entries in their given order, as Add puts a new entry after its
    // equals.
    if (FOwner.Sorted())
        std::stable_sort(lines.begin(), lines.end(), [](const QString& a, const QString& b) {
            return AnsiCompareText(a, b) < 0;
        });
    // Clear blocks notification on its own; the counter below covers addItems.
    Clear();
    ProgramChange change(FOwner.FProgramChanges);
    FOwner.addItems(lines);
}

TCustomListBox::TCustomListBox(QWidget* parent) : QListWidget(parent) {
    // Parented to the list box, the delegate is destroyed with it.
    setItemDelegate(new TListBoxDelegate(*this));
    setVerticalScrollMode(QAbstractItemView::ScrollPerItem);
    setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    // Uniform sizes let Qt take one row's height for all; SetStyle turns this off for
    // lbOwnerDrawVariable.
    setUniformItemSizes(true);
    setEditTriggers(QAbstractItemView::NoEditTriggers);
    setFont(FFont.Handle());
    SetColor(FColor);
    ApplySelectionMode();
    connect(this, &QListWidget::itemSelectionChanged, this,
            &TCustomListBox::SelectionChangedByUser);
    connect(this, &QListWidget::itemDoubleClicked, this, [this] {
        Guarded([this] {
            if (OnDblClick)
                OnDblClick(this);
        });
    });
}

TCustomListBox::~TCustomListBox() = default;

void TCustomListBox::SelectionChangedByUser() {
    // A selection change made by the program raises no OnClick.
    if (FProgramChanges > 0)
        return;
    Guarded([this] {
        if (OnClick)
            OnClick(this);
    });
}

void TCustomListBox::CheckIndex(int Index) const {
    if (Index < 0 || Index >= count())
        throw EListError(Index);
}

void TCustomListBox::SetSorted(bool Value) {
    if (Value == FSorted)
        return;
    FSorted = Value;
    if (FSorted)
        FItems.SetLines(FItems.Lines());
}

int TCustomListBox::ItemIndex() const {
    // With multiple selection this is the current row, which need not be selected.
    if (FMultiSelect)
        return currentRow();
    const QList<QListWidgetItem*> selected = selectedItems();
    return selected.isEmpty() ? -1 : row(selected.first());
}

void TCustomListBox::SetItemIndex(int Value) {
    // Blocks OnClick for the selection changes made here.
    ProgramChange change(FProgramChanges);
    const bool valid = Value >= 0 && Value < count();
    if (FMultiSelect) {
        // NoUpdate moves the current row only, leaving the selection as it was; an index outside
        // the list does nothing.
        if (valid)
            setCurrentRow(Value, QItemSelectionModel::NoUpdate);
        return;
    }
    if (valid)
        setCurrentRow(Value, QItemSelectionModel::ClearAndSelect);
    else
        clearSelection();
}

void TCustomListBox::SetMultiSelect(bool Value) {
    FMultiSelect = Value;
    ApplySelectionMode();
}

void TCustomListBox::SetExtendedSelect(bool Value) {
    FExtendedSelect = Value;
    ApplySelectionMode();
}

void TCustomListBox::ApplySelectionMode() {
    if (!FMultiSelect)
        setSelectionMode(QAbstractItemView::SingleSelection);
    else if (FExtendedSelect)
        setSelectionMode(QAbstractItemView::ExtendedSelection);
    else
        setSelectionMode(QAbstractItemView::MultiSelection);
}

void TCustomListBox::SetItemHeight(int Value) {
    // Heights below 1 become 1.
    FItemHeight = std::max(1, Value);
    Relayout();
}

void TCustomListBox::SetStyle(TListBoxStyle Value) {
    FStyle = Value;
    setUniformItemSizes(FStyle != lbOwnerDrawVariable);
    Relayout();
}

void TCustomListBox::SetColor(TColor Value) {
    FColor = Value;
    QPalette colours = palette();
    // Base is the background role of item views; DrawItem fills with FColor as well.
    colours.setColor(QPalette::Base, ToQColor(FColor));
    setPalette(colours);
    viewport()->update();
}

void TCustomListBox::SetFont(const TFont& Value) {
    FFont = Value;
    setFont(FFont.Handle());
    Relayout();
}

void TCustomListBox::Relayout() {
    // Makes the view ask the delegate for row heights again at its next layout pass.
    scheduleDelayedItemsLayout();
    viewport()->update();
}

int TCustomListBox::TopIndex() const {
    // The row under the viewport's top-left corner; 0 for an empty list.
    const QModelIndex top = indexAt(QPoint(1, 1));
    return top.isValid() ? top.row() : 0;
}

void TCustomListBox::SetTopIndex(int Value) {
    // Outside the list or already at the top: nothing scrolls.
    if (Value < 0 || Value >= count() || Value == TopIndex())
        return;
    scrollTo(model()->index(Value, 0), QAbstractItemView::PositionAtTop);
}

int TCustomListBox::RowHeight(int Index) {
    int height = FItemHeight;
    // OnMeasureItem starts from FItemHeight and may change it; in the other styles every row is
    // FItemHeight high.
    if (FStyle == lbOwnerDrawVariable && OnMeasureItem)
        OnMeasureItem(this, Index, height);
    return height;
}

void TCustomListBox::DrawItem(QPainter& painter, const QRect& rect, int Index,
                              TOwnerDrawState State) {
    // Skipped, so no empty image is made.
    if (rect.isEmpty())
        return;
    // A new image the size of the row, drawn in local coordinates from 0,0, so OnDrawItem need not
    // know where the row sits in the view.
    FItemImage = QImage(rect.size(), QImage::Format_RGB32);
    // What an item leaves unpainted shows the list's erased background.
    FItemImage.fill(ToQColor(FColor));
    // The font is reset for each item, so a colour set for the last selected row does not carry
    // over.
    FCanvas.Font() = FFont;
    FCanvas.Brush().SetStyle(bsSolid);
    FCanvas.Brush().SetColor(FColor);
    if (State & odSelected) {
        FCanvas.Brush().SetColor(clHighlight);
        FCanvas.Font().SetColor(clHighlightText);
    } else if (State & odDisabled) {
        FCanvas.Font().SetColor(clGrayText);
    }
    const TRect local{0, 0, rect.width(), rect.height()};
    // lbStandard always draws plain text, as does an owner-drawn style with no OnDrawItem.
    if (FStyle != lbStandard && OnDrawItem)
        OnDrawItem(this, Index, local, State);
    else
        DrawPlainItem(Index, local);
    painter.drawImage(rect.topLeft(), FItemImage);
}

void TCustomListBox::DrawPlainItem(int Index, const TRect& Rect) {
    FCanvas.FillRect(Rect);
    const QString text = FItems.Strings(Index);
    // Two pixels in from the left and centred in height: a 16-pixel row with text 13 high puts it
    // at (16 - 13) / 2 = 1.
    FCanvas.TextOut(Rect.Left + 2, Rect.Top + (Rect.Height() - FCanvas.TextHeight(text)) / 2, text);
}

void TCustomListBox::focusInEvent(QFocusEvent* event) {
    QListWidget::focusInEvent(event);
    // Already set after a focus-out that did not count (lost activation, popup), so OnEnter does
    // not fire again on return.
    if (FFormFocus)
        return;
    FFormFocus = true;
    Guarded([this] {
        if (OnEnter)
            OnEnter(this);
    });
    FormFocusChanged();
}

void TCustomListBox::focusOutEvent(QFocusEvent* event) {
    QListWidget::focusOutEvent(event);
    // A focus-out that does not count keeps FFormFocus, and the matching focus-in stays silent.
    if (CountsAsFocusChange(event->reason()))
        LoseFormFocus();
}

void TCustomListBox::ForgetFormFocus() {
    // No change when the form focus is already gone, so FormFocusChanged runs once per loss.
    if (!FFormFocus)
        return;
    FFormFocus = false;
    FormFocusChanged();
}

void TCustomListBox::LoseFormFocus() {
    if (!FFormFocus)
        return;
    FFormFocus = false;
    // FFormFocus is cleared before OnExit, so the handler already sees the focus as lost.
    Guarded([this] {
        if (OnExit)
            OnExit(this);
    });
    FormFocusChanged();
}
