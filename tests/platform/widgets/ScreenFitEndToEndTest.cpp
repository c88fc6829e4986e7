// Both programs scaled to twice their size on a small screen, under a
// window manager: every window they open lies whole on the screen, its
// frame and title bar included, and the forms larger than the screen take
// the room it has.

#include "support/EndToEnd.h"
#include "support/TestFiles.h"

#include <QDir>
#include <QFile>
#include <QJsonObject>
#include <QSettings>
#include <gtest/gtest.h>
#include <string>

namespace {

// 800 x 500 pixels as the programs see it: smaller than the play window's
// form (583 x 514) and the editor's (594 x 509) with their frames.
const QRect SmallScreen(0, 0, 1600, 1000);

std::string Text(const QRect& Rect) {
    return std::to_string(Rect.x()) + "," + std::to_string(Rect.y()) + " " +
           std::to_string(Rect.width()) + "x" + std::to_string(Rect.height());
}

class SmallScreenEndToEnd : public EndToEndTest {
protected:
    SmallScreenEndToEnd()
        : EndToEndTest(SmallScreen.size()), FHadScale(qEnvironmentVariableIsSet("QT_SCALE_FACTOR")),
          FScale(qgetenv("QT_SCALE_FACTOR")) {
        // The programs started meanwhile take it from the test's environment.
        qputenv("QT_SCALE_FACTOR", "2");
    }
    ~SmallScreenEndToEnd() override {
        if (FHadScale)
            qputenv("QT_SCALE_FACTOR", FScale);
        else
            qunsetenv("QT_SCALE_FACTOR");
    }

    // Waits until the window manager has framed Window and its frame lies
    // on the screen, the same on two looks in a row; fails with where the
    // frame was last.
    void ExpectWholeOnScreen(const ProgramRun& Run, const QString& Window,
                             const std::string& What) {
        const X11Client client(Screen);
        QRect frame, last;
        const bool whole = WaitUntil([&] {
            frame = client.Frame(Window);
            const QSize inner = Run.WindowRect(Window).size();
            const bool framed = frame.width() > inner.width() && frame.height() > inner.height();
            const bool settled = framed && SmallScreen.contains(frame) && frame == last;
            last = frame;
            return settled;
        });
        EXPECT_TRUE(whole) << What << ": the frame is at " << Text(frame) << " on a screen of "
                           << Text(SmallScreen);
    }

private:
    bool FHadScale;
    QByteArray FScale;
};

// The play options beside the program: the window opens at its form size,
// or full screen.
bool PrepareOptions(const QString& Folder, bool Maximise) {
    if (!QDir().mkpath(Folder + "/program"))
        return false;
    WriteBytes(Folder + "/program/Options.dat",
               QByteArray("[OPTIONS]\r\nAutoSave=0\r\nMaximiseWindow=") + (Maximise ? "1" : "0") +
                   "\r\nShowStatusbar=1\r\nShowTitle=1\r\nShowToolbar=1\r\nShowWordList=1"
                   "\r\nTimer=1\r\n");
    return true;
}

} // namespace

// The play window opened in a normal window, and one opened full screen
// and then put into a normal window, at the form's size where it fits.
TEST_F(SmallScreenEndToEnd, ThePlayWindowLiesWholeOnTheScreen) {
    const WindowManager manager(Screen, Fake.Folder());
    ASSERT_TRUE(manager.Running()) << "openbox did not start";
    const QString game = Fake.Folder() + "/Garden Birds.gtg";
    ASSERT_TRUE(QFile::copy(QString(GLYPHTROVE_EXAMPLES) + "/Garden Birds.gtg", game));
    for (const bool maximise : {false, true}) {
        const std::string opened = maximise ? "opened full screen" : "opened in a window";
        SCOPED_TRACE(opened);
        ASSERT_TRUE(PrepareOptions(Fake.Folder(), maximise));
        ProgramRun run(Screen, Fake.Folder(), GLYPHTROVE_PLAYER_BINARY, {game});
        const QString playWindow = run.WaitForWindow("Glyphtrove Puzzle Player");
        ASSERT_FALSE(playWindow.isEmpty()) << "the play window did not show";
        ASSERT_TRUE(run.WaitForState([](const QJsonObject& s) {
            return s["playWindow"]["visible"].toBool() && s["gridPaintedAt"].toDouble() > 0;
        })) << "the puzzle was not painted";
        if (maximise) {
            const X11Client client(Screen);
            ASSERT_TRUE(WaitUntil([&] { return client.Frame(playWindow) == SmallScreen; }))
                << "the window did not open full screen";
            run.Type(playWindow, "ctrl+n");
        }
        ExpectWholeOnScreen(run, playWindow, opened);
        KeepScreen(Screen,
                   maximise ? "small-screen-player-after-full-screen" : "small-screen-player");
    }
}

// The start window and the game manager where the user left them, the
// game manager's frame brought back onto the screen; the New Game dialog
// and the editor of the largest grid it offers, reached with the keys.
TEST_F(SmallScreenEndToEnd, TheDesignersWindowsLieWholeOnTheScreen) {
    const WindowManager windowManager(Screen, Fake.Folder());
    ASSERT_TRUE(windowManager.Running()) << "openbox did not start";
    // Both places are taken (each window lies inside the screen by the
    // saved corner); the game manager's frame would end below the screen.
    const QPoint startPlace(30, 20), managerPlace(300, 500 - 143 - 1);
    {
        QSettings key(Fake.Folder() + "/config/Fernhallow Software/GlyphtroveEditor.conf",
                      QSettings::IniFormat);
        key.setValue("MainX", startPlace.x());
        key.setValue("MainY", startPlace.y());
        key.setValue("GameMgrX", managerPlace.x());
        key.setValue("GameMgrY", managerPlace.y());
    }
    ProgramRun run(Screen, Fake.Folder(), GLYPHTROVE_DESIGNER_BINARY, {});
    const X11Client client(Screen);
    const QString startWindow = run.WaitForWindow("Glyphtrove Designer");
    ASSERT_FALSE(startWindow.isEmpty()) << "the start window did not show";
    ExpectWholeOnScreen(run, startWindow, "the start window");
    EXPECT_EQ(client.Frame(startWindow).topLeft(), startPlace * 2) << "the saved place";

    run.Type(startWindow, "ctrl+e");
    const QString manager = run.WaitForWindow("Game Manager");
    ASSERT_FALSE(manager.isEmpty()) << "Ctrl+E did not show the game manager";
    ExpectWholeOnScreen(run, manager, "the game manager");
    EXPECT_EQ(client.Frame(manager).x(), managerPlace.x() * 2) << "the saved left";
    // Up only as far as needed, give or take the pixel a frame's half pixel
    // at twice the size rounds to.
    EXPECT_NEAR(client.Frame(manager).bottom(), SmallScreen.bottom(), 1) << "moved up only so far";

    run.Type(manager, "ctrl+n");
    const QString newGame = run.WaitForWindow("New Game");
    ASSERT_FALSE(newGame.isEmpty()) << "Ctrl+N did not show the New Game dialog";
    ExpectWholeOnScreen(run, newGame, "the New Game dialog");
    run.Type(newGame, "F7");
    run.Type(newGame, "Return");

    const QString editor = run.WaitForWindow("Glyphtrove Game Editor");
    ASSERT_FALSE(editor.isEmpty()) << "no editor for the new game";
    ExpectWholeOnScreen(run, editor, "the editor of a 30 x 30 game");
    KeepScreen(Screen, "small-screen-editor");
}
