/*
 * Runs the program under test on a private Xvfb server, optionally under openbox, and drives it
 * from outside with xdotool and the tests' own X client binary, as a user would. Every wait in the
 * file goes through WaitUntil, which polls rather than blocks, so a slow machine only stretches a
 * test up to WaitLimitMs. VirtualScreen's display string is copied into each window manager,
 * client and program run when it is built, so the screen must already be running then. ProgramRun
 * also keeps a reference to the screen, which must outlive it. PrintBesideUsersPage changes this
 * process's TMPDIR, and programs started after it inherit the change.
 */
#include "support/EndToEnd.h"

#include "support/Screenshot.h"
#include "support/TestFiles.h"

#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QFileInfo>
#include <QImage>
#include <QJsonDocument>
#include <QStandardPaths>
#include <QThread>
#include <gtest/gtest.h>
#include <iostream>
#include <sys/syscall.h>
#include <unistd.h>

// Ready is tested before the clock, so a condition that already holds returns true even with a
// zero limit. A Ready that is slow can overrun the limit by its own duration. With a 2000 ms limit
// and a quick Ready, that is about a hundred polls 20 ms apart.
bool WaitUntil(const std::function<bool()>& Ready, int LimitMs) {
    QElapsedTimer clock;
    clock.start();
    while (!Ready()) {
        if (clock.elapsed() > LimitMs)
            return false;
        QThread::msleep(20);
    }
    return true;
}

// Each round waits up to WaitLimitMs for its own process. The outer wait's result is ignored:
// output and success always come from the last round.
QString XDoTool(const QString& Display, const QStringList& Arguments, bool* Succeeded) {
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    environment.insert("DISPLAY", Display);
    QString output;
    bool succeeded = false;
    // A window that goes while a search walks the window tree ends the
    // search with an X error, whatever it had found: the search is made
    // again. A search that finds nothing fails too, but quietly.
    const bool search = Arguments.value(0) == "search";
    WaitUntil([&] {
        QProcess tool;
        tool.setProcessEnvironment(environment);
        tool.start("xdotool", Arguments);
        const bool ended = tool.waitForFinished(WaitLimitMs);
        succeeded = ended && tool.exitStatus() == QProcess::NormalExit && tool.exitCode() == 0;
        output = QString::fromUtf8(tool.readAllStandardOutput()).trimmed();
        // Anything other than a search returns true here, so it runs exactly once. Only stderr is
        // searched for the X error; stdout was already taken as output.
        return !search || !tool.readAllStandardError().contains("X Error");
    });
    if (Succeeded)
        *Succeeded = succeeded;
    return output;
}

// Running() is checked before each attempt, so Start runs at most twice and not at all once the
// server answers.
VirtualScreen::VirtualScreen(const QSize& Size) : FSize(Size) {
    // A server that does not come up is given one more try.
    for (int attempt = 0; attempt < 2 && !Running(); ++attempt)
        Start();
}

VirtualScreen::~VirtualScreen() {
    Stop();
}

// A server that is up but never answered a request does not count as running.
bool VirtualScreen::Running() const {
    return FServer.state() == QProcess::Running && FAnswered;
}

// Stop also clears FNumber, which the loop below appends to; without it, a retry would prefix the
// old number.
void VirtualScreen::Start() {
    Stop();
    // Without xdotool nothing can tell whether the server answers.
    const QString xvfb = QStandardPaths::findExecutable("Xvfb");
    if (xvfb.isEmpty() || QStandardPaths::findExecutable("xdotool").isEmpty())
        return;
    // No auto-repeat: a key that xdotool holds down while a busy machine
    // keeps it waiting would come again and again, as no user's brief press
    // does.
    const QString screen = QString("%1x%2x24").arg(FSize.width()).arg(FSize.height());
    // With -displayfd 1 the server picks a free display number and writes it, ended by a newline,
    // to its stdout.
    FServer.start(
        xvfb, {"-displayfd", "1", "-noreset", "-r", "-screen", "0", screen, "-nolisten", "tcp"});
    // This ends at the newline or when the server exits. In the second case FNumber may be empty
    // or partial, and the check below then fails because the server is no longer running.
    if (!WaitUntil([this] {
            FServer.waitForReadyRead(50);
            FNumber += FServer.readAllStandardOutput();
            return FNumber.endsWith('\n') || FServer.state() == QProcess::NotRunning;
        })) {
        ReportFailure("did not name its display");
        return;
    }
    FNumber = FNumber.trimmed();
    // The server answers once getdisplaygeometry succeeds. The final state check rejects a server
    // that exited during the poll, which also ends that poll.
    FAnswered = !FNumber.isEmpty() && WaitUntil([this] {
        bool answered = false;
        XDoTool(Display(), {"getdisplaygeometry"}, &answered);
        return answered || FServer.state() == QProcess::NotRunning;
    }) && FServer.state() == QProcess::Running;
    if (!FAnswered)
        ReportFailure("did not answer");
}

void VirtualScreen::ReportFailure(const char* What) {
    std::cerr << "Xvfb " << What << ":\n"
              << FServer.readAllStandardError().toStdString() << std::endl;
}

// After kill, the second wait reaps the process. Clearing FNumber leaves Display() as ":" until
// the next Start.
void VirtualScreen::Stop() {
    if (FServer.state() != QProcess::NotRunning) {
        FServer.terminate();
        if (!FServer.waitForFinished(WaitLimitMs))
            FServer.kill();
        FServer.waitForFinished(WaitLimitMs);
    }
    FNumber.clear();
    FAnswered = false;
}

// Without openbox or a running screen nothing starts and FStarted stays false, so Running() is
// false.
WindowManager::WindowManager(const VirtualScreen& Screen, const QString& Folder) {
    const QString openbox = QStandardPaths::findExecutable("openbox");
    if (openbox.isEmpty() || !Screen.Running())
        return;
    // It runs the start-up command once it manages the screen.
    const QString started = Folder + "/window-manager-started";
    // HOME and XDG_CONFIG_HOME point into Folder, so openbox reads no configuration of the user
    // running the tests.
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    environment.insert("DISPLAY", Screen.Display());
    environment.insert("HOME", Folder);
    environment.insert("XDG_CONFIG_HOME", Folder + "/config");
    FManager.setProcessEnvironment(environment);
    FManager.setProcessChannelMode(QProcess::ForwardedErrorChannel);
    FManager.start(openbox, {"--sm-disable", "--startup", "touch " + started});
    // FStarted needs all three steps: the process started, the marker file appeared (or openbox
    // exited), and openbox is still running.
    FStarted = FManager.waitForStarted(WaitLimitMs) && WaitUntil([&] {
                   return QFileInfo::exists(started) || FManager.state() == QProcess::NotRunning;
               }) &&
               FManager.state() == QProcess::Running;
}

WindowManager::~WindowManager() {
    if (FManager.state() != QProcess::NotRunning) {
        FManager.terminate();
        if (!FManager.waitForFinished(WaitLimitMs))
            FManager.kill();
        FManager.waitForFinished(WaitLimitMs);
    }
}

bool WindowManager::Running() const {
    return FStarted && FManager.state() == QProcess::Running;
}

// Only FTool's environment is set here. Run reuses it for every one-off helper process, and Own
// starts FTool itself.
X11Client::X11Client(const VirtualScreen& Screen) {
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    environment.insert("DISPLAY", Screen.Display());
    environment.insert("QT_QPA_PLATFORM", "xcb");
    FTool.setProcessEnvironment(environment);
}

X11Client::~X11Client() {
    Disown();
}

// The "own" helper stays running to hold the selection, until Disown or the destructor kills it.
// Success is its first output line reading "owned"; a helper that exits first fails.
bool X11Client::Own(const QString& Text) {
    Disown();
    FTool.start(GLYPHTROVE_X11CLIENT_BINARY, {"own", Text});
    return WaitUntil([this] {
               FTool.waitForReadyRead(50);
               return FTool.canReadLine() || FTool.state() == QProcess::NotRunning;
           }) &&
           FTool.readLine().trimmed() == "owned";
}

QString X11Client::Clipboard() const {
    return Run({"clipboard"});
}

bool X11Client::Shot(const QString& File) const {
    bool succeeded = false;
    Run({"shot", File}, &succeeded);
    return succeeded;
}

bool X11Client::Unclip() const {
    bool succeeded = false;
    Run({"unclip"}, &succeeded);
    return succeeded;
}

bool X11Client::KeyboardGrabbed() const {
    // Any answer but "free" counts as grabbed, including the empty output of a helper that failed
    // to run.
    return Run({"grabbed"}).trimmed() != "free";
}

void X11Client::Disown() {
    if (FTool.state() != QProcess::NotRunning) {
        FTool.kill();
        FTool.waitForFinished(5000);
    }
}

// Each call is a new helper process with the display of the screen. Unlike ::XDoTool, the output
// is not trimmed.
QString X11Client::Run(const QStringList& Arguments, bool* Succeeded) const {
    QProcess tool;
    tool.setProcessEnvironment(FTool.processEnvironment());
    tool.start(GLYPHTROVE_X11CLIENT_BINARY, Arguments);
    const bool ended = tool.waitForFinished(WaitLimitMs);
    if (Succeeded)
        *Succeeded = ended && tool.exitStatus() == QProcess::NormalExit && tool.exitCode() == 0;
    return QString::fromUtf8(tool.readAllStandardOutput());
}

// An empty file name means screenshots were not asked for, and nothing is taken.
void KeepScreen(const VirtualScreen& Screen, const QString& Name) {
    const QString file = ScreenshotFile(Name);
    if (file.isEmpty())
        return;
    // Shots until two in a row are alike: the windows have finished drawing.
    const X11Client client(Screen);
    QImage last;
    // The first shot only fills last, so at least two shots are taken. A failed shot keeps
    // polling, and each round overwrites the file, so it ends holding the settled screen.
    EXPECT_TRUE(WaitUntil([&] {
        if (!client.Shot(file))
            return false;
        const QImage shot(file);
        const bool alike = !last.isNull() && shot == last;
        last = shot;
        return alike;
    })) << Name.toStdString()
        << ": the screen did not settle";
}

ProgramRun::ProgramRun(const VirtualScreen& Screen, const QString& Folder, const QString& Binary,
                       const QStringList& Arguments, const QStringList& Unset,
                       const std::optional<TUser>& As)
    : FScreen(Screen), FDisplay(Screen.Display()), FFolder(Folder),
      FStateFile(Folder + "/state.json") {
    // Names in Unset are removed after the inserts, so the program can also be run without DISPLAY
    // or the state file variable set above.
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    environment.insert("DISPLAY", FDisplay);
    environment.insert("QT_QPA_PLATFORM", "xcb");
    environment.insert("HOME", Folder);
    environment.insert("XDG_CONFIG_HOME", ConfigFolder());
    environment.insert("XDG_RUNTIME_DIR", Folder);
    environment.insert("GLYPHTROVE_STATE_FILE", FStateFile);
    for (const QString& name : Unset)
        environment.remove(name);
    FProgram.setProcessEnvironment(environment);
    FProgram.setProcessChannelMode(QProcess::ForwardedChannels);
    const QFileInfo built(Binary);
    // The program runs from ProgramFolder, not the build tree, beside a copy of the help file
    // taken from the binary's own folder.
    const QString program = ProgramFolder() + "/" + built.fileName();
    QDir().mkpath(ProgramFolder());
    QFile::copy(built.filePath(), program);
    QFile::copy(built.dir().filePath("Glyphtrove.hlp"), ProgramFolder() + "/Glyphtrove.hlp");
    if (As) {
        // Raw calls: the child of a threaded process runs no more than these
        // before it starts the program.
        FProgram.setChildProcessModifier([user = *As] {
            if (syscall(SYS_setgroups, 1, &user.Gid) != 0 ||
                syscall(SYS_setresgid, user.Gid, user.Gid, user.Gid) != 0 ||
                syscall(SYS_setresuid, user.Uid, user.Uid, user.Uid) != 0)
                _exit(127);
        });
    }
    FProgram.start(program, Arguments);
}

ProgramRun::~ProgramRun() {
    if (FProgram.state() != QProcess::NotRunning) {
        FProgram.kill();
        FProgram.waitForFinished(5000);
    }
}

// A missing, unreadable or not-yet-valid state file gives an empty object, so a Ready predicate
// sees no keys rather than an error.
QJsonObject ProgramRun::State() const {
    QFile file(FStateFile);
    if (!file.open(QIODevice::ReadOnly))
        return {};
    return QJsonDocument::fromJson(file.readAll()).object();
}

// The file is read again on each poll.
bool ProgramRun::WaitForState(const std::function<bool(const QJsonObject&)>& Ready) const {
    return WaitUntil([&] { return Ready(State()); });
}

QString ProgramRun::XDoTool(const QStringList& Arguments) const {
    return ::XDoTool(FDisplay, Arguments);
}

// The name is anchored with "^", so an empty Name matches every visible window, which is what
// Shown relies on. Empty output gives an empty list rather than one empty id.
QStringList ProgramRun::VisibleWindows(const QString& Name) const {
    const QString found = XDoTool({"search", "--onlyvisible", "--name", "^" + Name});
    return found.isEmpty() ? QStringList() : found.split('\n');
}

QString ProgramRun::WaitForWindow(const QString& Name) const {
    return WaitForAnotherWindow(Name, QString());
}

// Window ids are never empty, so an empty Not excludes nothing. The first match in xdotool's order
// is taken, and an empty result means none appeared in time.
QString ProgramRun::WaitForAnotherWindow(const QString& Name, const QString& Not) const {
    QString found;
    WaitUntil([&] {
        for (const QString& id : VisibleWindows(Name))
            if (id != Not) {
                found = id;
                break;
            }
        return !found.isEmpty();
    });
    return found;
}

bool ProgramRun::WaitForWindowGone(const QString& Name) const {
    return WaitUntil([&] { return VisibleWindows(Name).isEmpty(); });
}

QPoint ProgramRun::WindowOrigin(const QString& Window) const {
    return WindowRect(Window).topLeft();
}

bool ProgramRun::Shown(const QString& Window) const {
    return VisibleWindows(QString()).contains(Window);
}

QRect ProgramRun::WaitForSettledRect(const QString& Window) const {
    return WaitForSettledWindow(Window, QString(), nullptr).Place;
}

// Settled means two polls in a row with the same non-empty place and the same report. Ready must
// hold on that report, and when Key is given, its width and height must match the place. For
// example, a 800x600 place needs Key's object to hold "width": 800 and "height": 600.
TSettledWindow
ProgramRun::WaitForSettledWindow(const QString& Window, const QString& Key,
                                 const std::function<bool(const QJsonObject&)>& Ready) const {
    const auto sizeReported = [&](const TSettledWindow& Now) {
        const QJsonObject reported = Now.State[Key].toObject();
        return reported["width"].toInt() == Now.Place.width() &&
               reported["height"].toInt() == Now.Place.height();
    };
    TSettledWindow last, settled;
    WaitUntil([&] {
        // The state file is only read when Key is given. Otherwise the reports compare as equal
        // empty objects.
        const TSettledWindow now{Shown(Window) ? WindowRect(Window) : QRect(),
                                 Key.isEmpty() ? QJsonObject() : State()};
        const bool unchanged = now.Settled() && now.Place == last.Place && now.State == last.State;
        // Any change restarts the comparison from this poll. On timeout, settled keeps its
        // default, with an empty place, so Settled() is false.
        last = now;
        if (!unchanged || (Ready && !Ready(now.State)) || (!Key.isEmpty() && !sizeReported(now)))
            return false;
        settled = now;
        return true;
    });
    return settled;
}

// Parses the --shell output lines such as "X=10" and "WIDTH=800". Lines for other keys are
// ignored, and a failed call gives a null rectangle. moveLeft and moveTop keep the size, so the
// order of the lines does not matter.
QRect ProgramRun::WindowRect(const QString& Window) const {
    const QStringList lines = XDoTool({"getwindowgeometry", "--shell", Window}).split('\n');
    QRect rect;
    for (const QString& line : lines) {
        const QString value = line.section('=', 1);
        if (line.startsWith("X="))
            rect.moveLeft(value.toInt());
        else if (line.startsWith("Y="))
            rect.moveTop(value.toInt());
        else if (line.startsWith("WIDTH="))
            rect.setWidth(value.toInt());
        else if (line.startsWith("HEIGHT="))
            rect.setHeight(value.toInt());
    }
    return rect;
}

bool ProgramRun::WaitForPopupsClosed() const {
    const X11Client client(FScreen);
    return WaitUntil([&] { return !client.KeyboardGrabbed(); });
}

// Each round asks for the focus again and gives it two seconds to arrive; the outer wait bounds
// the whole.
bool ProgramRun::Focus(const QString& Window) const {
    // Asked again while it has not come: a synchronous ask would wait for
    // ever on a window that the program gives the keyboard elsewhere first.
    return WaitUntil([&] {
        XDoTool({"windowfocus", Window});
        return WaitUntil([&] { return XDoTool({"getwindowfocus"}) == Window; }, 2000);
    });
}

// The keys are typed even if the focus never came.
void ProgramRun::Type(const QString& Window, const QString& Keys) const {
    Focus(Window);
    XDoTool({"key", "--clearmodifiers", Keys});
}

// Each round waits up to a third of WaitLimitMs for the copy to arrive. Emptying the clipboard
// before copying means a clipboard that already held Text cannot pass the check.
bool ProgramRun::EnterText(const QString& Window, const QString& Text) const {
    const X11Client client(FScreen);
    // A round is given time that a busy machine does not use up; typed
    // again, it replaces the whole field, so a slow round does no harm.
    return WaitUntil([&] {
        if (!Focus(Window))
            return false;
        XDoTool({"key", "--clearmodifiers", "ctrl+a"});
        XDoTool({"type", "--delay", "20", Text});
        if (!client.Unclip())
            return false;
        XDoTool({"key", "--clearmodifiers", "ctrl+a", "ctrl+c"});
        return WaitUntil([&] { return client.Clipboard() == Text; }, WaitLimitMs / 3);
    });
}

// Returns false if the dialog never takes the focus or the name field never reads back File. The
// final Return is sent without confirming that the dialog accepted the file.
bool ProgramRun::ChooseFile(const QString& Dialog, const QString& File, int Filters) const {
    if (!Focus(Dialog))
        return false;
    // The filter first, with the name field ("File &name:") empty: a name
    // can open the field's list of completions, at a time of the list's own
    // while the folder is read, and that list takes the Tab meant to reach
    // the filter.
    if (Filters > 0) {
        // Alt+N reaches the name field, Ctrl+A and BackSpace empty it, and Tab moves to the
        // filter. With Filters 2 the keys end "Tab Down Down".
        QStringList keys = {"key", "--clearmodifiers", "alt+n", "ctrl+a", "BackSpace", "Tab"};
        for (int i = 0; i < Filters; ++i)
            keys << "Down";
        XDoTool(keys);
    }
    // Alt+N returns to the name field, since the focus is still on the filter.
    XDoTool({"key", "--clearmodifiers", "alt+n"});
    if (!EnterText(Dialog, File))
        return false;
    XDoTool({"key", "--clearmodifiers", "Return"});
    return true;
}

// False when no error box appeared in time. The screen is kept before Return, while the box still
// shows.
bool ProgramRun::CloseErrorBox(const QString& Shot) const {
    const QString box = WaitForWindow("Error");
    if (box.isEmpty())
        return false;
    KeepScreen(FScreen, Shot);
    Type(box, "Return");
    return WaitForWindowGone("Error");
}

void ProgramRun::Click(QPoint Point, int Button) const {
    // A synchronous move to where the pointer already is waits for ever:
    // it goes next to the point first.
    XDoTool({"mousemove", QString::number(Point.x() + 1), QString::number(Point.y() + 1),
             "mousemove", "--sync", QString::number(Point.x()), QString::number(Point.y()), "click",
             QString::number(Button)});
}

// Each move waits until the pointer arrives. The midpoint is an integer average, so From (100,100)
// to (300,200) passes through (200,150).
void ProgramRun::Drag(QPoint From, QPoint To) const {
    const QPoint middle = (From + To) / 2;
    XDoTool({"mousemove", "--sync", QString::number(From.x()), QString::number(From.y()),
             "mousedown", "1", "mousemove", "--sync", QString::number(middle.x()),
             QString::number(middle.y()), "mousemove", "--sync", QString::number(To.x()),
             QString::number(To.y()), "mouseup", "1"});
}

// True only if the program exits within WaitLimitMs. The program is not killed here.
bool ProgramRun::Ended() {
    return FProgram.waitForFinished(WaitLimitMs);
}

// An ASSERT ends the test before its body, so no test runs against a missing tool or server.
void EndToEndTest::SetUp() {
    ASSERT_FALSE(QStandardPaths::findExecutable("xdotool").isEmpty()) << "xdotool is not installed";
    ASSERT_TRUE(Screen.Running()) << "Xvfb did not start";
}

namespace {

// Written beside the game so PrintAndCheck can compare it afterwards byte for byte.
const QByteArray UsersPageBytes = "<HTML>the user's own page</HTML>";

} // namespace

// The old TMPDIR is saved, along with whether it was set at all, so the destructor can restore
// either case. ProgramRun copies this process's environment when it is built, so this object must
// be built before the program run it should affect.
PrintBesideUsersPage::PrintBesideUsersPage(const QString& Folder)
    : FGames(Folder + "/games"), FTemporary(Folder + "/tmp"), FPreviousTemporary(qgetenv("TMPDIR")),
      FHadTemporary(qEnvironmentVariableIsSet("TMPDIR")) {
    EXPECT_TRUE(QDir().mkpath(FGames) && QDir().mkpath(FTemporary));
    EXPECT_TRUE(QFile::copy(QString(GLYPHTROVE_EXAMPLES) + "/Garden Birds.gtg", Game()));
    WriteBytes(UsersPage(), UsersPageBytes);
    qputenv("TMPDIR", QFile::encodeName(FTemporary));
}

PrintBesideUsersPage::~PrintBesideUsersPage() {
    if (FHadTemporary)
        qputenv("TMPDIR", FPreviousTemporary);
    else
        qunsetenv("TMPDIR");
}

QStringList PrintBesideUsersPage::Pages() const {
    // The folder name carries this process's user id; for uid 1000 it is "tmp/glyphtrove-1000".
    const QDir privateFolder(FTemporary + QString("/glyphtrove-%1").arg(getuid()));
    return privateFolder.entryList({"*.html"}, QDir::Files);
}

void PrintBesideUsersPage::PrintAndCheck(const ProgramRun& Run, const QString& Window,
                                         const QString& Shot) const {
    Run.Type(Window, "ctrl+p");
    const QString preview = Run.WaitForWindow("Print Preview");
    ASSERT_FALSE(preview.isEmpty()) << "Ctrl+P showed no print preview";
    const QString dialog = Run.WaitForAnotherWindow("Print Preview", preview);
    ASSERT_FALSE(dialog.isEmpty()) << "the print preview opened no preview dialog";
    // The pages are listed while the preview is still open. After Escape, the page is expected to
    // be removed.
    const QStringList pages = Pages();
    KeepScreen(Run.Screen(), Shot);
    Run.Type(dialog, "Escape");
    ASSERT_TRUE(Run.WaitForWindowGone("Print Preview")) << "the print preview stayed";

    EXPECT_EQ(ReadBytes(UsersPage()), UsersPageBytes);
    // The listing must hold exactly the game and the user's page, so any file the print wrote
    // beside the game fails the test.
    EXPECT_EQ(QDir(FGames).entryList(QDir::Files),
              QStringList({"Garden Birds.gtg", "Garden Birds.html"}));
    ASSERT_EQ(pages.size(), 1) << pages.join(", ").toStdString();
    EXPECT_TRUE(pages[0].startsWith("Garden Birds-")) << pages[0].toStdString();
    EXPECT_TRUE(WaitUntil([&] { return Pages().isEmpty(); }))
        << "the page stayed in the temporary folder";
}

// The helper prints the frame as four space-separated numbers (x, y, width, height). A failed run
// or any other shape gives an empty rectangle.
QRect X11Client::Frame(const QString& Window) const {
    bool succeeded = false;
    const QStringList place = Run({"frame", Window}, &succeeded).split(' ');
    if (!succeeded || place.size() != 4)
        return QRect();
    return QRect(place[0].toInt(), place[1].toInt(), place[2].toInt(), place[3].toInt());
}
