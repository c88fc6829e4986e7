#include "platform/widgets/ScreenFit.h"

#include <QMainWindow>
#include <QStatusBar>
#include <QTest>
#include <QWidget>
#include <QWindow>
#include <gtest/gtest.h>
#include <string>

namespace {

// Where the window's frame is, or will be once it is framed like the
// program's other windows.
QRect Outer(const QWidget& Window) {
    return QRect(Window.pos(), Window.size().grownBy(FrameMargins(Window)));
}

std::string Text(const QRect& Rect) {
    return std::to_string(Rect.x()) + "," + std::to_string(Rect.y()) + " " +
           std::to_string(Rect.width()) + "x" + std::to_string(Rect.height());
}

// A window laid out as a form is: a panel over a status bar.
struct LaidOutWindow {
    QMainWindow Window;
    QWidget* Panel = new QWidget;
    LaidOutWindow() {
        Window.setCentralWidget(Panel);
        Window.setStatusBar(new QStatusBar);
    }
};

} // namespace

// A window larger than the screen takes the screen's room, frame included;
// one that fits keeps its size, and moves only as far as its frame must to
// lie on the screen.
TEST(ScreenFit, AWindowKeepsItsSizeAndPlaceWhereTheyFit) {
    const QRect room = ScreenRoom(QWidget());
    ASSERT_FALSE(room.isEmpty());
    const QSize large = room.size() * 2;
    const struct {
        const char* what;
        QRect asked;
        bool fixed;
        bool keepsSize, keepsPlace;
    } cases[] = {
        {"fits", {room.topLeft() + QPoint(40, 30), QSize(300, 200)}, false, true, true},
        {"larger", {room.topLeft(), large}, false, false, true},
        {"larger and fixed", {room.topLeft(), large}, true, false, true},
        {"past the right and bottom",
         {room.bottomRight() - QPoint(100, 50), QSize(300, 200)},
         false,
         true,
         false},
        {"above and left", {room.topLeft() - QPoint(60, 40), QSize(300, 200)}, false, true, false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        QWidget window;
        if (c.fixed)
            window.setFixedSize(c.asked.size());
        else
            window.resize(c.asked.size());
        window.move(c.asked.topLeft());
        FitWindowToScreen(window);
        EXPECT_TRUE(room.contains(Outer(window)))
            << Text(Outer(window)) << " on a screen of " << Text(room);
        EXPECT_EQ(window.size() == c.asked.size(), c.keepsSize);
        EXPECT_EQ(window.pos() == c.asked.topLeft(), c.keepsPlace);
        EXPECT_LE(window.minimumHeight(), window.height());
    }
}

// A layout asking for more than the screen has gets a smaller minimum for
// its window; once it asks for less again, its own minimum holds.
TEST(ScreenFit, TheMinimumOfALayoutIsBoundedOnlyWhileItIsTooLarge) {
    LaidOutWindow form;
    const QSize room = RoomForWindow(form.Window);
    form.Panel->setMinimumSize(room * 2);
    FitWindowToScreen(form.Window);
    EXPECT_LE(form.Window.minimumWidth(), room.width());
    EXPECT_LE(form.Window.minimumHeight(), room.height());
    EXPECT_LE(form.Window.height(), room.height());

    form.Panel->setMinimumSize(100, 80);
    FitWindowToScreen(form.Window);
    EXPECT_EQ(form.Window.minimumSize(), form.Window.minimumSizeHint());
    EXPECT_LT(form.Window.minimumHeight(), room.height() / 2);
}

// A panel's minimum gives way where its window's would not fit the screen;
// a minimum that fits is kept as it is.
TEST(ScreenFit, APanelsMinimumGivesWayToTheScreen) {
    LaidOutWindow form;
    const QSize room = RoomForWindow(form.Window);
    SetMinimumSizeWithinScreen(*form.Panel, QSize(120, 90));
    EXPECT_EQ(form.Panel->minimumSize(), QSize(120, 90));

    // The panel gives up what the window would need beyond the screen, no more.
    SetMinimumSizeWithinScreen(*form.Panel, room + QSize(500, 400));
    EXPECT_EQ(form.Window.minimumSizeHint(), room);
}

// A size the window system reports reaches the window's handle before the
// widget; a move meanwhile must not send that size back as the window's.
TEST(ScreenFit, AMoveKeepsTheSizeJustFitted) {
    const QRect room = ScreenRoom(QWidget());
    QWidget window;
    window.setGeometry(QRect(room.topLeft() + QPoint(40, 30), QSize(300, 200)));
    window.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&window));
    QWindow& handle = *window.windowHandle();
    handle.resize(QSize(360, 240));
    MoveFrameTo(window, room.topLeft() + QPoint(20, 10));
    EXPECT_EQ(handle.size(), QSize(300, 200));
    QCoreApplication::processEvents();
    EXPECT_EQ(window.size(), QSize(300, 200));
}
