/*
 * Builds and wires the small pieces forms are made of: a title font, a column panel, actions, a
 * status bar, a close check, key routing for letter fields and a typed-only combo box. Every
 * handler a caller passes in runs inside Guarded, and the close check and key routing fall back to
 * a fixed answer when it fails.
 */
#include "platform/widgets/FormKit.h"

#include "platform/core/Guard.h"
#include "platform/widgets/Controls.h"

#include <QCloseEvent>
#include <QComboBox>
#include <QIcon>
#include <QMainWindow>
#include <QPixmap>
#include <QStatusBar>
#include <QVBoxLayout>

namespace {

// Takes the status tips that reach its window, before the window puts them
// into its status bar.
class StatusTipSink : public QObject {
public:
    using QObject::QObject;

protected:
    // True stops the event here: a status tip that reaches the window itself never gets to
    // QMainWindow's own handling, so the status bar panels are never replaced; every other event
    // passes on.
    bool eventFilter(QObject* Watched, QEvent* Event) override {
        return Watched == parent() && Event->type() == QEvent::StatusTip;
    }
};

} // namespace

TFont TitleFont(int points, bool bold) {
    TFont font;
    font.SetName(QStringLiteral("Arial"));
    font.SetSize(points);
    font.SetBold(bold);
    return font;
}

// The layout is created with panel as its parent, so it is installed on panel and owned by it.
QWidget* NewColumn(QWidget* Parent, QVBoxLayout*& Layout) {
    auto* panel = new QWidget(Parent);
    Layout = new QVBoxLayout(panel);
    Layout->setContentsMargins(0, 0, 0, 0);
    Layout->setSpacing(0);
    return panel;
}

QAction* NewFormAction(QWidget* Form, const TImageList& Images, const QString& Caption,
                       const QString& Hint, int Picture, std::function<void()> Handler) {
    auto* action = new QAction(Caption, Form);
    action->setStatusTip(Hint);
    action->setToolTip(Hint);
    // Only a negative Picture means no icon; an index past the image list gets a null image from
    // Picture.
    if (Picture >= 0)
        action->setIcon(QIcon(QPixmap::fromImage(Images.Picture(Picture))));
    // Handler is moved into the lambda, which the connection keeps; with Form as context the
    // connection ends when the form is destroyed.
    if (Handler)
        QObject::connect(action, &QAction::triggered, Form,
                         [Handler = std::move(Handler)] { Guarded(Handler); });
    Form->addAction(action);
    return action;
}

QStatusBar* NewPanelStatusBar(QMainWindow* Window) {
    auto* bar = new QStatusBar(Window);
    bar->setSizeGripEnabled(false);
    // Parented to the window, the sink is destroyed with it.
    Window->installEventFilter(new StatusTipSink(Window));
    Window->setStatusBar(bar);
    return bar;
}

bool AcceptCloseIf(QCloseEvent* Event, const std::function<bool()>& Query) {
    // Starts false, so a Query that fails inside the guard refuses the close.
    bool allowed = false;
    Guarded([&] { allowed = Query(); });
    Event->setAccepted(allowed);
    return allowed;
}

bool RouteFieldKeys(QObject& Field, QEvent& Event, const std::function<void(QChar& Key)>& KeyPress,
                    const std::function<void()>& KeyUp) {
    // Every event except a once-per-press key release goes to ApplyKeyRule, auto-repeat releases
    // and non-key events included; it alone decides what it takes.
    if (!IsKeyUp(Event))
        return ApplyKeyRule(Field, Event, KeyPress);
    // KeyUp is called without a check, so it must not be empty.
    KeyUp();
    // A release is never consumed, so the field still receives it.
    return false;
}

bool FilterFieldKeys(const QObject* Field, QObject* Watched, QEvent* Event,
                     const std::function<void(QChar& Key)>& KeyPress,
                     const std::function<void()>& KeyUp) {
    bool consumed = false;
    // Events of any other watched object leave consumed false and pass on.
    if (Watched == Field)
        Guarded([&] { consumed = RouteFieldKeys(*Watched, *Event, KeyPress, KeyUp); });
    return consumed;
}

QComboBox* NewTypedComboBox(QWidget* Parent, const QRect& Geometry) {
    auto* box = new QComboBox(Parent);
    box->setGeometry(Geometry);
    box->setEditable(true);
    box->setInsertPolicy(QComboBox::NoInsert);
    box->setCompleter(nullptr);
    return box;
}
