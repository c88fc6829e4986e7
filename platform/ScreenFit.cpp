#include "platform/ScreenFit.h"

#include <QApplication>
#include <QEvent>
#include <QGuiApplication>
#include <QLayout>
#include <QPointer>
#include <QScreen>
#include <QWidget>
#include <QWindow>
#include <algorithm>
#include <vector>

namespace {

// Windows that place themselves: menus, tool tips.
bool PlacesItself(const QWidget& Window) {
    const Qt::WindowType type = Window.windowType();
    return type == Qt::Popup || type == Qt::ToolTip || type == Qt::Desktop;
}

bool Frameless(const QWidget& Window) {
    return PlacesItself(Window) || Window.windowFlags().testFlag(Qt::FramelessWindowHint);
}

// The frame the window system has put around Window; none until it has one.
// Asked of the window system itself: the widget learns of a frame only
// when the window next moves.
QMargins OwnFrame(const QWidget& Window) {
    const QWindow* handle = Window.windowHandle();
    return handle && !Frameless(Window) ? handle->frameMargins() : QMargins();
}

bool HasOwnFrame(const QWidget& Window) {
    return !OwnFrame(Window).isNull();
}

// Fits every top-level window as it is shown, and again once the window
// manager has framed it when its frame was not known then: the title bar
// may have taken it past the screen's edge. The first exposure of a window
// comes after its framing; a frame added later moves or resizes it.
class TFrameWatch : public QObject {
public:
    using QObject::QObject;

    void Await(QWidget& Window) {
        Forget(Window);
        FWaiting.emplace_back(&Window);
    }

protected:
    bool eventFilter(QObject* Watched, QEvent* Event) override {
        switch (Event->type()) {
        case QEvent::Expose:
            if (QWidget* window = Find(Watched))
                FitOnceFramed(*window);
            return false;
        case QEvent::Show:
        case QEvent::Hide:
        case QEvent::Move:
        case QEvent::Resize:
            break;
        default:
            return false;
        }
        if (!Watched->isWidgetType())
            return false;
        auto& window = *static_cast<QWidget*>(Watched);
        if (!window.isWindow() || PlacesItself(window))
            return false;
        if (Event->type() == QEvent::Show && !Event->spontaneous())
            FitWindowToScreen(window);
        else if (Event->type() == QEvent::Hide)
            Forget(window);
        else if (Event->spontaneous() && Find(window.windowHandle()))
            FitOnceFramed(window);
        return false;
    }

private:
    // The waiting window whose window-system window Handle is.
    QWidget* Find(const QObject* Handle) const {
        if (!Handle)
            return nullptr;
        for (const QPointer<QWidget>& waiting : FWaiting)
            if (waiting && waiting->windowHandle() == Handle)
                return waiting;
        return nullptr;
    }
    void FitOnceFramed(QWidget& Window) {
        if (!HasOwnFrame(Window))
            return;
        Forget(Window);
        FitWindowToScreen(Window);
    }
    void Forget(const QWidget& Window) {
        FWaiting.erase(std::remove_if(FWaiting.begin(), FWaiting.end(),
                                      [&](const QPointer<QWidget>& waiting) {
                                          return waiting.isNull() || waiting == &Window;
                                      }),
                       FWaiting.end());
    }

    std::vector<QPointer<QWidget>> FWaiting;
};

QPointer<TFrameWatch> gFrameWatch;

// Marks a window whose layout asks for more than its screen has.
constexpr char MinimumCapped[] = "glyphtroveMinimumCapped";

// Keeps Window's minimum size within Fits. A window laid out by its layout
// has the layout's minimum as its own: only while that is too large is the
// window given a smaller one, which it gives back when the layout's fits
// again.
void BoundMinimumSize(QWidget& Window, const QSize& Fits) {
    QLayout* layout = Window.layout();
    if (layout) {
        if (Window.property(MinimumCapped).toBool()) {
            Window.setMinimumSize(0, 0);
            Window.setProperty(MinimumCapped, false);
        }
        layout->invalidate();
        layout->activate();
    }
    if (Window.minimumWidth() <= Fits.width() && Window.minimumHeight() <= Fits.height())
        return;
    Window.setMinimumSize(Window.minimumSize().boundedTo(Fits));
    if (layout)
        Window.setProperty(MinimumCapped, true);
}

} // namespace

QMargins FrameMargins(const QWidget& Window) {
    if (Frameless(Window))
        return QMargins();
    if (HasOwnFrame(Window))
        return OwnFrame(Window);
    for (const QWidget* other : QApplication::topLevelWidgets())
        if (other != &Window && other->isVisible() && HasOwnFrame(*other))
            return OwnFrame(*other);
    return QMargins();
}

QRect ScreenRoom(const QWidget& Window) {
    const QScreen* screen = Window.screen();
    if (!screen)
        screen = QGuiApplication::primaryScreen();
    return screen ? screen->availableGeometry() : QRect();
}

QSize RoomForWindow(const QWidget& Window) {
    return ScreenRoom(Window).size().shrunkBy(FrameMargins(Window)).expandedTo(QSize(0, 0));
}

void FitWindowToScreen(QWidget& Window) {
    const Qt::WindowStates managed =
        Qt::WindowMaximized | Qt::WindowFullScreen | Qt::WindowMinimized;
    const QRect room = ScreenRoom(Window);
    if (!Window.isWindow() || PlacesItself(Window) || (Window.windowState() & managed) ||
        room.isEmpty())
        return;
    const QMargins frame = FrameMargins(Window);
    const QSize fits = RoomForWindow(Window);
    BoundMinimumSize(Window, fits);
    const QSize size = Window.size().boundedTo(fits);
    if (size != Window.size())
        Window.resize(size);
    // A framed window on the screen is where the window system has it; the
    // place of any other is its frame's as last asked for.
    QWindow* handle = Window.windowHandle();
    const bool framed = handle && handle->isVisible() && HasOwnFrame(Window);
    const QRect outer(framed ? handle->framePosition() : Window.pos(), size.grownBy(frame));
    const QPoint inside(qBound(room.left(), outer.left(), room.right() + 1 - outer.width()),
                        qBound(room.top(), outer.top(), room.bottom() + 1 - outer.height()));
    if (inside != outer.topLeft()) {
        if (framed)
            handle->setFramePosition(inside);
        else
            Window.move(inside);
    }
    if (gFrameWatch && !Frameless(Window) && !HasOwnFrame(Window))
        gFrameWatch->Await(Window);
}

void SetMinimumSizeWithinScreen(QWidget& Panel, const QSize& Wanted) {
    Panel.setMinimumSize(Wanted);
    QWidget& window = *Panel.window();
    // Every layout from the panel up to the window takes the new minimum in.
    for (QWidget* widget = &Panel; widget != &window; widget = widget->parentWidget())
        widget->updateGeometry();
    const QSize excess = (window.minimumSizeHint() - RoomForWindow(window)).expandedTo(QSize(0, 0));
    if (!excess.isNull())
        Panel.setMinimumSize((Wanted - excess).expandedTo(QSize(0, 0)));
}

void KeepWindowsOnScreen() {
    if (!gFrameWatch)
        qApp->installEventFilter(gFrameWatch = new TFrameWatch(qApp));
}
