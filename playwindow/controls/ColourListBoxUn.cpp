/*
 * Colours a list box by whether its form has the focus and lets a handler change or swallow typed
 * characters before the type-ahead search.
 */
#include "playwindow/controls/ColourListBoxUn.h"

#include "platform/core/Guard.h"

#include <QHideEvent>
#include <QKeyEvent>

TColourListBox::TColourListBox(QWidget* parent) : TCustomListBox(parent) {
    SetColor(clInactiveCaptionText);
}

void TColourListBox::SetActiveColour(TColor Value) {
    FActiveColour = Value;
    Repaint();
}

void TColourListBox::SetInactiveColour(TColor Value) {
    FInactiveColour = Value;
    Repaint();
}

void TColourListBox::Repaint() {
    SetColor(FormFocus() ? FActiveColour : FInactiveColour);
    viewport()->update();
}

void TColourListBox::hideEvent(QHideEvent* event) {
    TCustomListBox::hideEvent(event);
    if (!event->spontaneous())
        ForgetFormFocus();
}

void TColourListBox::keyPressEvent(QKeyEvent* event) {
    QChar key = KeyCharOf(*event);
    if (key.isNull() || !OnKeyPress) {
        TCustomListBox::keyPressEvent(event);
        return;
    }
    const QChar typed = key;
    // The handler gets a copy of the character. If it leaves it as it was, the list handles the
    // key as usual. If it is replaced by a printable one, that character searches. If it is
    // swallowed as #0, nothing is searched, and the key is still accepted.
    Guarded([&] { OnKeyPress(this, key); });
    if (key == typed) {
        TCustomListBox::keyPressEvent(event);
        return;
    }
    if (key.isPrint())
        keyboardSearch(QString(key));
    event->accept();
}
