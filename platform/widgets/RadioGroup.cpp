/*
 * A group box with one radio button per item in a vertical layout; FGroup keeps them exclusive and
 * gives each the id of its position, so the checked id is the item index.
 */
#include "platform/widgets/RadioGroup.h"

#include "platform/core/Guard.h"

#include <QVBoxLayout>
#include <algorithm>

TRadioGroup::TRadioGroup(const QString& Caption, const QStringList& Items, QWidget* parent)
    : QGroupBox(Caption, parent) {
    new QVBoxLayout(this);
    SetItems(Items);
    // idClicked comes from clicks only; setChecked in SetItemIndex raises no OnClick.
    connect(&FGroup, &QButtonGroup::idClicked, this, [this] {
        Guarded([this] {
            if (OnClick)
                OnClick();
        });
    });
}

void TRadioGroup::SetItems(const QStringList& Items) {
    // Deleting a button also takes it out of FGroup and the layout.
    for (QRadioButton* button : FButtons)
        delete button;
    FButtons.clear();
    for (const QString& item : Items) {
        auto* button = new QRadioButton(item, this);
        // The id is the button's index in FButtons.
        FGroup.addButton(button, int(FButtons.size()));
        FButtons.push_back(button);
        layout()->addWidget(button);
    }
}

int TRadioGroup::ItemIndex() const {
    return FGroup.checkedId();
}

void TRadioGroup::SetItemIndex(int Value) {
    // With three buttons, 7 becomes 2; with none, any value becomes -1 and checks nothing.
    Value = std::min(Value, int(FButtons.size()) - 1);
    if (Value >= 0) {
        FButtons[size_t(Value)]->setChecked(true);
        return;
    }
    // Exclusive buttons cannot all be unchecked while the group is exclusive.
    FGroup.setExclusive(false);
    for (QRadioButton* button : FButtons)
        button->setChecked(false);
    FGroup.setExclusive(true);
}
