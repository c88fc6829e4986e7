/*
 * A label that centres its picture and raises OnClick, through Guarded, for a left click released
 * inside it.
 */
#include "platform/widgets/Image.h"

#include "platform/core/Guard.h"

#include <QMouseEvent>

TImage::TImage(QWidget* parent) : QLabel(parent) {
    setAlignment(Qt::AlignCenter);
}

void TImage::mouseReleaseEvent(QMouseEvent* event) {
    QLabel::mouseReleaseEvent(event);
    // A release outside the control's rect raises nothing.
    if (event->button() != Qt::LeftButton || !rect().contains(event->position().toPoint()))
        return;
    Guarded([this] {
        if (OnClick)
            OnClick(nullptr);
    });
}
