#include "platform/widgets/ScreenFit.h"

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

// The frame last seen around a window of the program: it stands in when no
// window shown now has one (the play window full screen, the start window
// hidden).
QMargins gLastFrameSeen;

// The frame the window system has put around Window; none until it has one.
// Asked of the window system itself: the widget learns of a frame only
// when the window next moves.
QMargins OwnFrame(const QWidget& Window) {
    const QWindow* handle = Window.windowHandle();
    const QMargins frame = handle && !Frameless(Window) ? handle->frameMargins() : QMargins();
    if (!frame.isNull())
        gLastFrameSeen = frame;
    return frame;
}

bool HasOwnFrame(const QWidget& Window) {
    return !OwnFrame(Window).isNull();
}

void FitAt(QWidget& Window, const QPoint& Corner, bool Place);

// Where a framed window's frame is on the screen, as the window system has
// it (Qt's idea of the place may lag behind).
QRect FrameOnTheScreen(const QWidget& Window) {
    const QMargins frame = OwnFrame(Window);
    return QRect(Window.mapToGlobal(QPoint(0, 0)) - QPoint(frame.left(), frame.top()),
                 Window.size().grownBy(frame));
}

// Fits every top-level window as it is shown, and again once the window
// manager has framed it when its frame was not known then: the title bar
// may have taken it past the screen's edge. The first exposure of a window
// comes after its framing; a frame added later moves or resizes it. A
// window just framed may not be where it goes yet, and a frame added to a
// shown window may push it off the screen: until its frame lies on the
// screen it is put at its place again, a few times at most (a window
// manager that will not have it there has the last word).
class TFrameWatch : public QObject {
public:
    using QObject::QObject;

    void Await(QWidget& Window, const QPoint& Corner) {
        Forget(Window);
        FWaiting.push_back({&Window, Corner, 0});
    }

protected:
    bool eventFilter(QObject* Watched, QEvent* Event) override {
        switch (Event->type()) {
        case QEvent::Expose:
            if (QWidget* window = Find(Watched))
                CheckFramed(*window);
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
            CheckFramed(window);
        return false;
    }

private:
    static constexpr int MaxPlacings = 3;

    struct TWaiting {
        QPointer<QWidget> Window;
        QPoint Corner; // where its frame was put
        int Placings;
    };

    // The waiting window whose window-system window Handle is.
    QWidget* Find(const QObject* Handle) const {
        if (!Handle)
            return nullptr;
        for (const TWaiting& waiting : FWaiting)
            if (waiting.Window && waiting.Window->windowHandle() == Handle)
                return waiting.Window;
        return nullptr;
    }
    void CheckFramed(QWidget& Window) {
        if (!HasOwnFrame(Window))
            return;
        const auto waiting = std::find_if(FWaiting.begin(), FWaiting.end(),
                                          [&](const TWaiting& w) { return w.Window == &Window; });
        if (ScreenRoom(Window).contains(FrameOnTheScreen(Window)) ||
            waiting->Placings == MaxPlacings) {
            Forget(Window);
            return;
        }
        ++waiting->Placings;
        FitAt(Window, waiting->Corner, true);
    }
    void Forget(const QWidget& Window) {
        FWaiting.erase(std::remove_if(FWaiting.begin(), FWaiting.end(),
                                      [&](const TWaiting& waiting) {
                                          return waiting.Window.isNull() ||
                                                 waiting.Window == &Window;
                                      }),
                       FWaiting.end());
    }

    std::vector<TWaiting> FWaiting;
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
    return gLastFrameSeen;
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

namespace {

bool Managed(const QWidget& Window) {
    const Qt::WindowStates managed =
        Qt::WindowMaximized | Qt::WindowFullScreen | Qt::WindowMinimized;
    return !Window.isWindow() || PlacesItself(Window) || (Window.windowState() & managed);
}

// Fits Window with its frame's corner at Corner, or as near as the screen
// allows; with Place, puts it there also where it is there already by
// Qt's account (a window put there before it had a frame may have been
// taken to give its inner area's corner).
void FitAt(QWidget& Window, const QPoint& Corner, bool Place) {
    const QRect room = ScreenRoom(Window);
    if (Managed(Window) || room.isEmpty())
        return;
    const QMargins frame = FrameMargins(Window);
    const QSize fits = RoomForWindow(Window);
    BoundMinimumSize(Window, fits);
    const QSize size = Window.size().boundedTo(fits);
    if (size != Window.size())
        Window.resize(size);
    const QRect outer(Corner, size.grownBy(frame));
    const QPoint inside(qBound(room.left(), outer.left(), room.right() + 1 - outer.width()),
                        qBound(room.top(), outer.top(), room.bottom() + 1 - outer.height()));
    if (Place || inside != Corner)
        MoveFrameTo(Window, inside);
    if (gFrameWatch && !Frameless(Window) && !HasOwnFrame(Window))
        gFrameWatch->Await(Window, inside);
}

} // namespace

void MoveFrameTo(QWidget& Window, const QPoint& Corner) {
    // A move goes to the window system with the size Qt last asked for or
    // heard of. A size reported while the window was being fitted may have
    // reached Qt and not the widget yet: the move would undo the fitted size.
    QWindow* handle = Window.windowHandle();
    if (handle && handle->size() != Window.size())
        handle->resize(Window.size());
    Window.move(Corner);
    // A window that exists already would take the corner for its inner
    // area's. Without a frame known, it is left so: a window placed by its
    // inner area then lies, if anything, higher than asked once framed
    // (and is brought down onto the screen when it is too high).
    if (handle && !FrameMargins(Window).isNull())
        handle->setFramePosition(Corner);
}

void FitWindowToScreen(QWidget& Window) {
    // A framed window on the screen is where the window system has it; any
    // other where it was put.
    const QWindow* handle = Window.windowHandle();
    const bool framed = handle && handle->isVisible() && HasOwnFrame(Window);
    FitAt(Window, framed ? FrameOnTheScreen(Window).topLeft() : Window.pos(), false);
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
