/*
 * Tests the designer's start window: its layout, where it and the game manager window are placed
 * from saved settings, what its buttons open, its status-bar hints, and the exit path that asks
 * about unsaved games. Each test builds the windows through the fixture's Create, which hands the
 * about box and play window to the menu. TearDown destroys them in reverse order and flushes
 * deferred deletes. Saved places live in a settings file redirected into the fake services'
 * folder, so tests write places with Save before Create and read them back with Key after the menu
 * is gone. Message boxes, modal dialogs, help and file pickers go through FakeServices, which
 * records each call and returns scripted answers.
 */
#include "designer/editor/frmGameEditorUn.h"
#include "designer/frmFrontMenuUn.h"
#include "designer/manager/GameManagerUn.h"
#include "designer/manager/frmGameManagerUn.h"
#include "engine/properties/WordGamePropertiesUn.h"
#include "platform/widgets/Canvas.h"
#include "playwindow/about/frmAboutUn.h"
#include "playwindow/gameplayer/frmGamePlayerUn.h"
#include "support/FakeServices.h"
#include "support/Screenshot.h"
#include "support/TestFiles.h"

#include <QAction>
#include <QApplication>
#include <QDir>
#include <QPushButton>
#include <QScreen>
#include <QSettings>
#include <QSignalSpy>
#include <QStatusBar>
#include <QTest>
#include <QToolButton>
#include <gtest/gtest.h>
#include <memory>

namespace {

// The designer's windows made as the program makes them, with the saved
// window places kept in the test's own folder.
class FrontMenuTest : public ::testing::Test {
protected:
    FrontMenuTest() {
        // Redirecting user-scope settings into the fake folder keeps places saved by one test or
        // run out of the next. It has to happen before any window reads its place, which is why it
        // is done in the constructor.
        QSettings::setPath(QSettings::NativeFormat, QSettings::UserScope,
                           Fake.Folder() + "/settings");
    }
    // The about box and play window are handed to the menu before any button is used: About shows
    // the one given here (checked in ButtonsOpenTheirWindows).
    void Create() {
        Menu = std::make_unique<TfrmFrontMenu>();
        AboutBox = std::make_unique<TfrmAboutDesigner>();
        PlayWindow = std::make_unique<TfrmGamePlayer>();
        Menu->SetAboutBox(AboutBox.get());
        Menu->SetPlayWindow(PlayWindow.get());
    }
    // The play window and about box go before the menu that holds pointers to them, and deferred
    // deletes are flushed so no widget outlives the test. Tests also call this by hand to rebuild
    // the windows mid-test; resetting an empty pointer does nothing, so gtest's own later call is
    // harmless.
    void TearDown() override {
        PlayWindow.reset();
        AboutBox.reset();
        Menu.reset();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    }

    // Uses the same organisation and application names as Save, so it reads what the menu wrote.
    // The menu writes its places when it is destroyed, so callers reset it first.
    static QSettings Key() { return QSettings("Fernhallow Software", "GlyphtroveEditor"); }
    // Pairs names[i] with values[i] over the length of names, so values needs at least as many
    // entries; callers pass lists of equal length.
    static void Save(const QStringList& names, const QVariantList& values) {
        QSettings key("Fernhallow Software", "GlyphtroveEditor");
        for (int i = 0; i < names.size(); ++i)
            key.setValue(names[i], values[i]);
    }
    // Read afresh on each call, so every expectation is measured against the screen the test runs
    // on.
    static QSize Screen() { return QGuiApplication::primaryScreen()->geometry().size(); }
    // Where a window goes without a saved place.
    static QPoint Centred(const QWidget& window, int offsetY) {
        // For example, on a 1920x1080 screen the 488x108 menu with offset -100 goes to
        // ((1920-488)/2, (1080-108)/2-100) = (716, 386). The tests use -100 for the menu and +100
        // for the game manager.
        return QPoint((Screen().width() - window.width()) / 2,
                      (Screen().height() - window.height()) / 2 + offsetY);
    }
    // The game manager window is reached through the menu, so it is only valid while Menu is set.
    TfrmGameManager& Manager() { return *Menu->GameManagerWindow(); }

    // Declared first so it is destroyed last: the windows still raise message boxes while they are
    // torn down (see Menu.reset in the exit test).
    FakeServices Fake;
    std::unique_ptr<TfrmFrontMenu> Menu;
    std::unique_ptr<TfrmAboutDesigner> AboutBox;
    std::unique_ptr<TfrmGamePlayer> PlayWindow;
};

} // namespace

TEST_F(FrontMenuTest, FormAsLaidOut) {
    Create();
    EXPECT_EQ(Menu->windowTitle(), "Glyphtrove Designer");
    EXPECT_EQ(Menu->size(), QSize(488, 108));
    EXPECT_EQ(Menu->font().family(), "Arial");
    struct Button {
        QToolButton* button;
        int left;
        QString caption, hint, shortcut;
    };
    const std::vector<Button> buttons = {
        {Menu->btnEditor, 8, "&Editor", "start the game manager", "Ctrl+E"},
        {Menu->btnPlay, 104, "&Play", "test your puzzles with the build-in player", "Ctrl+P"},
        {Menu->btnHowToPlay, 200, "&Help", "find instructions on how to use this application",
         "Ctrl+H"},
        {Menu->btnAbout, 296, "&About", "about this application", ""},
        {Menu->btnExit, 392, "&Exit", "exit application", ""}};
    for (const Button& b : buttons) {
        SCOPED_TRACE(b.caption.toStdString());
        EXPECT_EQ(b.button->geometry(), QRect(b.left, 8, 89, 73));
        EXPECT_EQ(b.button->text(), b.caption);
        EXPECT_EQ(b.button->defaultAction()->statusTip(), b.hint);
        EXPECT_EQ(b.button->defaultAction()->shortcut(), QKeySequence(b.shortcut));
        EXPECT_EQ(b.button->font(), FormFont("Arial", 12));
        EXPECT_FALSE(b.button->icon().isNull());
    }
    EXPECT_EQ(Menu->sbInfo->height(), 19);
    // The game manager exists from the start but stays hidden until Editor is pressed.
    EXPECT_FALSE(Manager().isVisible());
}

TEST_F(FrontMenuTest, FirstRunCentresBothWindowsThenSavesTheirPlaces) {
    Create();
    EXPECT_EQ(Menu->pos(), Centred(*Menu, -100));
    EXPECT_EQ(Manager().pos(), Centred(Manager(), 100));
    Menu->move(20, 30);
    Manager().move(40, 50);
    // Destroying the menu is what writes the places, so the file is only checked after this.
    Menu.reset();
    QSettings key = Key();
    // Exactly four keys: the menu's x and y and the game manager's x and y, taken from where each
    // window stands at destruction.
    EXPECT_EQ(key.allKeys().size(), 4);
    const std::vector<std::pair<QString, int>> saved = {
        {"MainX", 20}, {"MainY", 30}, {"GameMgrX", 40}, {"GameMgrY", 50}};
    for (const auto& [name, value] : saved)
        EXPECT_EQ(key.value(name).toInt(), value) << name.toStdString();
}

TEST_F(FrontMenuTest, SavedPlacesAreReadUpToTheFirstMissingOrBadValue) {
    const QStringList names = {"MainX", "MainY", "GameMgrX", "GameMgrY"};
    // For example, 1920 - 488 = 1432: the first left edge at which the menu would reach past the
    // screen's right side.
    const int lastX = Screen().width() - 488;
    struct Case {
        const char* name;
        QVariantList values;
        QPoint menu;    // (-1, -1): centred
        QPoint manager; // likewise
    };
    const std::vector<Case> cases = {
        {"start window only", {10, 20}, {10, 20}, {-1, -1}},
        {"all four", {10, 20, 30, 40}, {10, 20}, {30, 40}},
        {"a bad first value", {"left", 20, 30, 40}, {-1, -1}, {-1, -1}},
        {"a bad third value", {10, 20, "x", 40}, {10, 20}, {-1, -1}},
        {"zero is on the screen", {0, 0}, {0, 0}, {-1, -1}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Each case starts from a settings file holding only its own values, not the places saved
        // by the previous case's teardown.
        QFile::remove(Key().fileName());
        Save(names.mid(0, c.values.size()), c.values);
        Create();
        EXPECT_EQ(Menu->pos(), c.menu.x() < 0 ? Centred(*Menu, -100) : c.menu);
        EXPECT_EQ(Manager().pos(), c.manager.x() < 0 ? Centred(Manager(), 100) : c.manager);
        // Destroys the windows so the next case builds them again from its own saved values.
        TearDown();
    }
    // The right limit is exclusive: the window keeps its own left there,
    // and takes the saved top once shown.
    QFile::remove(Key().fileName());
    // Right at the limit the x is refused, yet the y is still applied once the window is shown.
    Save({"MainX", "MainY"}, {lastX, 20});
    Create();
    Menu->show();
    QApplication::processEvents();
    EXPECT_EQ(Menu->pos().y(), 20);
    EXPECT_NE(Menu->pos().x(), lastX);
    // This value would be replaced when the teardown below saves the menu's current place, so the
    // file is cleared and the value written again before the next Create.
    Save({"MainX", "MainY"}, {lastX - 1, 20});
    TearDown();
    QFile::remove(Key().fileName());
    Save({"MainX", "MainY"}, {lastX - 1, 20});
    Create();
    // One pixel inside the limit the place is taken at once, without showing the window.
    EXPECT_EQ(Menu->pos(), QPoint(lastX - 1, 20));
}

TEST_F(FrontMenuTest, ASavedPlaceOffTheScreenIsLeftToTheWindowManager) {
    const QSize screen = Screen();
    // The menu's x and y are both off the screen; for the game manager only x = 30 fits, while its
    // y lies off the screen.
    Save({"MainX", "MainY", "GameMgrX", "GameMgrY"},
         {screen.width() + 50, screen.height(), 30, screen.height() - 143});
    Create();
    // Neither coordinate fits: the program asks for no place, and the
    // window manager places the window.
    EXPECT_FALSE(Menu->testAttribute(Qt::WA_Moved));
    // One fits: it is applied once the window is shown, the other is the
    // window manager's.
    Manager().show();
    QApplication::processEvents();
    EXPECT_EQ(Manager().x(), 30);
    EXPECT_NE(Manager().y(), screen.height() - 143);
}

// The help file is written before Create because both the menu and the game manager decide at
// construction whether help is there.
TEST_F(FrontMenuTest, ButtonsOpenTheirWindows) {
    WriteBytes(QDir(Fake.ProgramFolder()).filePath("Glyphtrove.hlp"), "<html></html>");
    Create();
    Menu->show();
    QApplication::processEvents();
    EXPECT_TRUE(Menu->HelpAvailable());
    EXPECT_TRUE(Menu->GameManagerWindow()->GameManager()->HelpAvailable());

    // Keyboard shortcuts only fire in the active window, so it is set again before each key press.
    QApplication::setActiveWindow(Menu.get());
    QTest::keyClick(Menu.get(), Qt::Key_E, Qt::ControlModifier);
    EXPECT_TRUE(Manager().isVisible());

    // Play with no game played yet asks for one.
    Fake.CancelFileDialog();
    QApplication::setActiveWindow(Menu.get());
    QTest::keyClick(Menu.get(), Qt::Key_P, Qt::ControlModifier);
    EXPECT_EQ(Fake.FileDialogs.size(), 1u);
    EXPECT_FALSE(PlayWindow->isVisible());

    QTest::mouseClick(Menu->btnHowToPlay, Qt::LeftButton);
    ASSERT_EQ(Fake.HelpShown.size(), 1u);
    EXPECT_EQ(Fake.HelpShown[0],
              std::make_pair(QDir(Fake.ProgramFolder()).filePath("Glyphtrove.hlp"), 2));

    QDialog* shown = nullptr;
    // The hook records which dialog went modal and returns OK at once, so the click does not
    // block.
    Fake.OnModal([&](QDialog& dialog) {
        shown = &dialog;
        return int(mrOk);
    });
    QTest::mouseClick(Menu->btnAbout, Qt::LeftButton);
    EXPECT_EQ(shown, AboutBox.get());
}

TEST_F(FrontMenuTest, NoHelpFileNoHelpButton) {
    Create();
    EXPECT_FALSE(Menu->HelpAvailable());
    EXPECT_FALSE(Menu->btnHowToPlay->isEnabled());
    // The game manager takes its help state from the same lookup, so it is off too.
    EXPECT_FALSE(Menu->GameManagerWindow()->GameManager()->HelpAvailable());
    EXPECT_TRUE(Menu->HelpFile().isEmpty());
}

TEST_F(FrontMenuTest, TheStatusBarShowsTheHintUnderTheMouse) {
    Create();
    Menu->show();
    QApplication::processEvents();
    QTest::mouseMove(Menu->btnPlay);
    EXPECT_EQ(Menu->sbInfo->currentMessage(), "test your puzzles with the build-in player");
    QTest::mouseMove(Menu->btnExit);
    EXPECT_EQ(Menu->sbInfo->currentMessage(), "exit application");
    // The hints of the other windows show there too.
    Manager().show();
    QApplication::processEvents();
    QTest::mouseMove(Manager().btnNewGame);
    // The game manager's hints also reach the menu's status bar.
    EXPECT_EQ(Menu->sbInfo->currentMessage(), "create a new game");
}

TEST_F(FrontMenuTest, ExitHidesTheEditorsAndAsksAboutEachModifiedGame) {
    Create();
    Menu->show();
    TfrmGameManager& manager = Manager();
    // GetEditor(0) below is the editor this call opens.
    manager.NewGame(10, 10, false);
    TfrmGameEditor* editor = manager.GameManager()->GetEditor(0);
    editor->Game()->GamePreferences()->SetGameTitle("Birds");
    editor->Game()->SetModified();
    QSignalSpy closed(Menu.get(), &TfrmFrontMenu::Closed);

    // Cancel keeps the menu open and emits no Closed, but the editors stay hidden, because hiding
    // them comes before the question.
    Fake.Answer(mrCancel);
    QTest::mouseClick(Menu->btnExit, Qt::LeftButton);
    EXPECT_EQ(closed.count(), 0);
    EXPECT_TRUE(Menu->isVisible());
    EXPECT_FALSE(editor->isVisible());
    ASSERT_EQ(Fake.Messages.size(), 1u);
    EXPECT_EQ(Fake.Messages[0].text, "Game \"Birds\" not saved. Save Now?");
    EXPECT_EQ(Fake.Messages[0].buttons, mbYes | mbNo | mbCancel);

    Fake.Answer(mrNo);
    QTest::mouseClick(Menu->btnExit, Qt::LeftButton);
    EXPECT_EQ(closed.count(), 1);
    // As the program ends, the game still modified is asked once more.
    Fake.Answer(mrNo);
    Menu.reset();
    ASSERT_EQ(Fake.Messages.size(), 3u);
    EXPECT_EQ(Fake.Messages[2].buttons, mbYes | mbNo);
}

TEST_F(FrontMenuTest, Screenshot) {
    Create();
    Menu->show();
    // Puts a hint into the status bar so the screenshot shows text there.
    Menu->ShowHint("start the game manager");
    TakeScreenshot(*Menu, "FrontMenu");
    Manager().NewGame(15, 15, false);
    // Hides the editor that NewGame opened, so the second screenshot shows the game manager alone.
    Manager().GameManager()->HideAll();
    TakeScreenshot(Manager(), "GameManagerFromTheStartWindow");
}
