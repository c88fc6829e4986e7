/*
 * Provides a fixed-size dialog base and the helpers that build its standard parts. Subclasses call
 * the builders from their constructors. OkButton and CancelButton end the modal loop with mrOk or
 * mrCancel. StatusBar and StatusPanel lay a bar along the bottom edge, and Action registers
 * shortcut actions on the dialog itself. WordField routes a field's events to the dialog's own
 * eventFilter, and free helpers filter letter keys, make flat tool buttons and load SVG icons.
 */
#include "designer/dialogs/DialogFormUn.h"

#include "designer/controls/ColourEditUn.h"
#include "platform/core/Guard.h"
#include "platform/core/Services.h"
#include "platform/widgets/Canvas.h"
#include "platform/widgets/ImageList.h"

#include <QAction>
#include <QLabel>
#include <QPushButton>
#include <QShowEvent>
#include <QStatusBar>
#include <QToolButton>

TDialogForm::TDialogForm(QWidget* owner, const QString& caption, int clientWidth, int clientHeight)
    : QDialog(owner, Qt::Dialog | Qt::MSWindowsFixedSizeDialogHint) {
    setWindowTitle(caption);
    // The size covers the whole dialog, and StatusBar reads it later to place itself, so it must
    // be set first.
    setFixedSize(clientWidth, clientHeight);
    setFont(FormFont("Arial", 8));
}

void TDialogForm::showEvent(QShowEvent* event) {
    QDialog::showEvent(event);
    // Only a show the program asks for places the window; spontaneous shows come from the window
    // system, such as restoring a minimized window, and leave it where it is.
    if (!event->spontaneous())
        services().PlaceWindow(*this, poOwnerFormCenter);
}

QPushButton* TDialogForm::OkButton(const QRect& bounds, const QString& caption) {
    auto* button = new QPushButton(caption, this);
    button->setGeometry(bounds);
    // As the default button, Enter in the dialog ends it with mrOk.
    button->setDefault(true);
    connect(button, &QPushButton::clicked, this, [this] { done(mrOk); });
    return button;
}

QPushButton* TDialogForm::CancelButton(const QRect& bounds) {
    auto* button = new QPushButton("Cancel", this);
    button->setGeometry(bounds);
    connect(button, &QPushButton::clicked, this, [this] { done(mrCancel); });
    return button;
}

QStatusBar* TDialogForm::StatusBar() {
    constexpr int height = 19;
    auto* bar = new QStatusBar(this);
    bar->setSizeGripEnabled(false);
    // The bar is placed by geometry, not by a layout: 19 pixels high across the full width at the
    // bottom edge, e.g. at y = 300 in a 319-pixel dialog.
    bar->setGeometry(0, this->height() - height, width(), height);
    return bar;
}

QLabel* StatusPanel(QStatusBar& Bar, int Width, Qt::Alignment Alignment) {
    auto* panel = new QLabel(&Bar);
    panel->setFrameStyle(QFrame::Panel | QFrame::Sunken);
    panel->setAlignment(Alignment | Qt::AlignVCenter);
    if (Width > 0)
        panel->setFixedWidth(Width);
    // A positive Width fixes the panel with stretch 0; zero or less gives stretch 1, so the panel
    // takes whatever space the fixed panels leave.
    Bar.addWidget(panel, Width > 0 ? 0 : 1);
    return panel;
}

QAction* TDialogForm::Action(const QString& caption, const QString& hint,
                             const QKeySequence& shortcut, std::function<void()> handler) {
    auto* action = new QAction(caption, this);
    if (!hint.isEmpty()) {
        action->setToolTip(hint);
        action->setStatusTip(hint);
    }
    action->setShortcut(shortcut);
    // Added to the dialog, the action's shortcut works while the dialog is active, even with no
    // menu or button showing it.
    addAction(action);
    // The handler is moved into the connection and runs through Guarded on each trigger.
    connect(action, &QAction::triggered, this,
            [handler = std::move(handler)] { Guarded(handler); });
    return action;
}

TColourEdit* TDialogForm::WordField(QWidget* parent, const QRect& bounds) {
    auto* field = new TColourEdit(parent);
    field->setGeometry(bounds);
    field->SetActiveColour(clInfoBk);
    field->SetInactiveColour(clWindow);
    field->SetReadOnlyColour(clInfoBk);
    field->setAcceptDrops(false);
    // The dialog filters the field's events, so a subclass's eventFilter receives its key presses.
    field->installEventFilter(this);
    return field;
}

// Upper-cases a to z, then clears Key to QChar(0) unless it is A to Z, backspace (8) or a
// character in Extra. E.g. 'q' becomes 'Q', and '1' becomes 0 unless Extra holds '1'.
void LetterKeyPress(QChar& Key, const QString& Extra) {
    if (Key >= 'a' && Key <= 'z')
        Key = Key.toUpper();
    if (!(Key >= 'A' && Key <= 'Z') && Key != QChar(8) && !Extra.contains(Key))
        Key = QChar(0);
}

QToolButton* SpeedButton(QWidget* parent, const QRect& bounds) {
    auto* button = new QToolButton(parent);
    button->setGeometry(bounds);
    button->setAutoRaise(true);
    // NoFocus keeps keyboard focus in the dialog's fields when the button is clicked.
    button->setFocusPolicy(Qt::NoFocus);
    return button;
}

QIcon DialogPicture(const QString& name) {
    // The dialogs resource is registered on the first call only, since a function-local static is
    // initialized once.
    static const bool registered = [] {
        Q_INIT_RESOURCE(dialogs);
        return true;
    }();
    Q_UNUSED(registered);
    // Each call builds a fresh image list holding just this SVG and returns its first picture as
    // an icon.
    TImageList pictures;
    pictures.AddSvg(QString(":/dialogs/%1.svg").arg(name));
    return QIcon(QPixmap::fromImage(pictures.Picture(0)));
}
