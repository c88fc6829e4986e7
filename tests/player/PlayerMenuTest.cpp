/*
 * Drives the player's start window through its command line, its four buttons, its logo and its
 * quit question. Each test builds the menu, play window and about box with Create and attaches the
 * last two to the menu. Most tests then show the menu with ShowMenu, so that the step its first
 * show queued runs, and act through clicks or close calls. The FakeServices member answers message
 * boxes and file dialogs from what the test queued. It records placements, help requests, shell
 * opens and messages, and those lists are what the tests check. TearDown closes a still-visible
 * menu with a queued Yes and then destroys the windows, the menu last.
 */
#include "platform/widgets/Image.h"
#include "player/frmPlayerMenuUn.h"
#include "playwindow/about/frmAboutUn.h"
#include "playwindow/gameplayer/frmGamePlayerUn.h"
#include "support/FakeServices.h"
#include "support/Screenshot.h"
#include "support/TestFiles.h"

#include <QAction>
#include <QApplication>
#include <QDialog>
#include <QDir>
#include <QFile>
#include <QFrame>
#include <QSignalSpy>
#include <QTest>
#include <QToolButton>
#include <gtest/gtest.h>
#include <memory>

namespace {

// The confirmation every close and every Exit click asks; tests compare the last recorded message
// with it.
const char* const QuitQuestion = "Do you wish to quit the Glyphtrove Player now?";

// A valid game file from the examples folder named by GLYPHTROVE_EXAMPLES; tests copy it or hand
// it to the file dialog wherever a real game is needed.
QString Example() {
    return QString(GLYPHTROVE_EXAMPLES) + "/Garden Birds.gtg";
}

// The player's three windows made as the program makes them, with the
// command line given.
class PlayerMenuTest : public ::testing::Test {
protected:
    // The arguments reach only the menu's constructor. The play window and about box are attached
    // afterwards, and the menu's first show and buttons use the ones set here.
    void Create(const QStringList& Arguments) {
        Menu = std::make_unique<TfrmPlayerMenu>(Arguments);
        PlayWindow = std::make_unique<TfrmGamePlayer>();
        AboutBox = std::make_unique<TfrmAboutDesigner>();
        Menu->SetPlayWindow(PlayWindow.get());
        Menu->SetAboutBox(AboutBox.get());
    }

    // Shows the start window and runs the step its first show queued.
    void ShowMenu() {
        Menu->show();
        // Until this pass runs, the step queued by the first show has not happened.
        // FirstShowOpensTheCommandLineGameAndHidesTheStartWindow checks the play window before and
        // after it.
        QApplication::processEvents();
    }

    void PutHelpFileBesideProgram() {
        // The file is placed where the fake reports the program's folder to be. It only counts
        // from the next show of the menu:
        // HelpFileBesideTheProgramEnablesHowToUseAndThePlayWindowsHelp writes it between two shows
        // and sees the actions enabled only after the second.
        WriteBytes(QDir(Fake.ProgramFolder()).filePath("Glyphtrove.hlp"), "<html></html>");
    }

    // Ends the test with the windows closed and gone, as the program ends.
    void TearDown() override {
        if (Menu && Menu->isVisible()) {
            // Closing asks the quit question. A queued Yes lets the close go through instead of
            // leaving the window open with an unanswered question.
            Fake.Answer(mrYes);
            Menu->close();
        }
        // The about box and play window are destroyed before the menu that holds pointers to them.
        AboutBox.reset();
        PlayWindow.reset();
        Menu.reset();
    }

    // Declared first, so it is destroyed after the windows; they are also reset explicitly in
    // TearDown while it still exists.
    FakeServices Fake;
    std::unique_ptr<TfrmPlayerMenu> Menu;
    std::unique_ptr<TfrmGamePlayer> PlayWindow;
    std::unique_ptr<TfrmAboutDesigner> AboutBox;
};

} // namespace

TEST_F(PlayerMenuTest, FormIsLaidOutAsDesigned) {
    Create({"Player"});
    EXPECT_EQ("Glyphtrove Player - by Fernhallow Software", Menu->windowTitle().toStdString());
    EXPECT_EQ(QSize(376, 328), Menu->size());
    // Equal minimum and maximum sizes keep the start window at its fixed designed size.
    EXPECT_EQ(Menu->minimumSize(), Menu->maximumSize());
    EXPECT_EQ(QRect(8, 8, 361, 313), Menu->pnlBack->geometry());
    EXPECT_EQ(QRect(8, 8, 345, 25), Menu->pnlTitle->geometry());
    EXPECT_EQ("Glyphtrove Player v.1.00", Menu->pnlTitle->text().toStdString());
    EXPECT_EQ(QColor(0, 0, 128), Menu->pnlTitle->palette().color(QPalette::WindowText));
    EXPECT_EQ(QRect(80, 32, 201, 121), Menu->Image1->geometry());
    EXPECT_EQ(Qt::PointingHandCursor, Menu->Image1->cursor().shape());
    EXPECT_FALSE(Menu->Image1->pixmap().isNull());

    struct Button {
        QToolButton* button;
        QAction* action;
        int left;
        const char* caption;
        const char* hint;
    } buttons[] = {
        {Menu->btnPlayer, Menu->actPlayer, 8, "&Player", "start the player"},
        {Menu->btnHowToUse, Menu->actHowToUse, 96, "How to use", "find how to use the player"},
        {Menu->btnInfo, Menu->actInfo, 184, "Infomation",
         "find more information about the author and its products"},
        {Menu->btnExit, Menu->actExit, 272, "Exit", "exit this application"},
    };
    // The image list holds one 32 x 32 picture per button, and picture i belongs to buttons[i] in
    // the loop below.
    ASSERT_EQ(4, Menu->ImageList.Count());
    for (int i = 0; i < 4; ++i) {
        const Button& b = buttons[i];
        // Names the failing button in any failure message inside this pass of the loop.
        SCOPED_TRACE(b.caption);
        EXPECT_EQ(QRect(b.left, 240, 81, 65), b.button->geometry());
        // Each button takes its caption, hint and icon from its action. The texts are therefore
        // read from the action, and the button's default action must be that action. The caption
        // "Infomation" is checked exactly as it is spelt.
        EXPECT_EQ(b.action, b.button->defaultAction());
        EXPECT_EQ(b.caption, b.action->text().toStdString());
        EXPECT_EQ(b.hint, b.action->toolTip().toStdString());
        EXPECT_EQ(b.hint, b.action->statusTip().toStdString());
        EXPECT_EQ(Qt::ToolButtonTextUnderIcon, b.button->toolButtonStyle());
        EXPECT_TRUE(b.button->autoRaise());
        EXPECT_EQ(QSize(32, 32), Menu->ImageList.Picture(i).size());
        EXPECT_FALSE(b.action->icon().isNull());
    }
}

TEST_F(PlayerMenuTest, Screenshot) {
    PutHelpFileBesideProgram();
    Create({"Player"});
    ShowMenu();
    // Showing the menu asks the services to place it; the latest placement request must be the
    // menu's, centred on the desktop.
    ASSERT_FALSE(Fake.Placements.empty());
    EXPECT_EQ(Menu.get(), Fake.Placements.back().first);
    EXPECT_EQ(poDesktopCenter, Fake.Placements.back().second);
    TakeScreenshot(*Menu, "PlayerMenu");
}

TEST_F(PlayerMenuTest, OnlyTheFirstArgumentIsTheStartupFile) {
    // Each case pairs a command line with the startup file it should give: no argument gives an
    // empty name, and a third argument is ignored.
    const struct {
        QStringList arguments;
        const char* startupFile;
    } cases[] = {
        {{"Player"}, ""},
        {{"Player", "/puzzles/a.gtg"}, "/puzzles/a.gtg"},
        {{"Player", "/puzzles/a.gtg", "/puzzles/b.gtg"}, "/puzzles/a.gtg"},
    };
    for (const auto& c : cases) {
        // A bare menu, without play window or about box, read straight after construction and
        // never shown.
        TfrmPlayerMenu menu(c.arguments);
        EXPECT_EQ(c.startupFile, menu.StartupFileName().toStdString());
    }
}

TEST_F(PlayerMenuTest, FirstShowOpensTheCommandLineGameAndHidesTheStartWindow) {
    const QString game = Fake.Folder() + "/birds.gtg";
    ASSERT_TRUE(QFile::copy(Example(), game));
    // The third argument names a file that is never written; only the second argument is opened.
    Create({"Player", game, Fake.Folder() + "/second.gtg"});
    Menu->show();
    // The open waits for the window to have shown.
    EXPECT_FALSE(PlayWindow->isVisible());
    QApplication::processEvents();
    // The name is cleared once used, so later shows of the menu do not open the game again.
    EXPECT_TRUE(Menu->StartupFileName().isEmpty());
    EXPECT_TRUE(PlayWindow->isVisible());
    EXPECT_FALSE(Menu->isVisible());
    // The menu becomes the play window's caller, which is why hiding the play window below brings
    // the menu back.
    EXPECT_EQ(Menu.get(), PlayWindow->CallerForm());
    PlayWindow->hide();
    EXPECT_TRUE(Menu->isVisible());
}

TEST_F(PlayerMenuTest, PlayAsksForAGameAndACancelKeepsTheStartWindow) {
    Create({"Player"});
    ShowMenu();
    // The first Play click meets a cancelled dialog and changes nothing. The second meets a chosen
    // example game, which opens in the play window and hides the menu.
    Fake.CancelFileDialog();
    QTest::mouseClick(Menu->btnPlayer, Qt::LeftButton);
    EXPECT_EQ(1u, Fake.FileDialogs.size());
    EXPECT_TRUE(Menu->isVisible());
    EXPECT_FALSE(PlayWindow->isVisible());

    Fake.ChooseFile(Example());
    QTest::mouseClick(Menu->btnPlayer, Qt::LeftButton);
    EXPECT_TRUE(PlayWindow->isVisible());
    EXPECT_FALSE(Menu->isVisible());
}

// Once the bad file has been reported the name is gone: showing the window
// again, as uncovering or restoring it does, reports nothing more, and the
// window still answers its buttons.
TEST_F(PlayerMenuTest, BadCommandLineFileGivesOneErrorAndTheWindowStaysUsable) {
    const QString bad = Fake.Folder() + "/bad.gtg";
    WriteBytes(bad, "this is no game");
    Create({"Player", bad});
    // Answers the error box that the bad file raises during the show.
    Fake.Answer(mrOk);
    ShowMenu();
    ASSERT_EQ(1u, Fake.Messages.size());
    EXPECT_EQ(mtError, Fake.Messages[0].type);
    // The message names the file by the full path given on the command line, in double quotes.
    EXPECT_EQ(QString("File \"%1\" is not a valid game file").arg(bad).toStdString(),
              Fake.Messages[0].text.toStdString());
    EXPECT_TRUE(Menu->isVisible());
    EXPECT_FALSE(PlayWindow->isVisible());

    // Hiding and showing again, then a repaint with its events processed, gives the menu every
    // chance to report the file a second time. The single recorded message shows it does not.
    Menu->hide();
    ShowMenu();
    Menu->update();
    QApplication::processEvents();
    EXPECT_EQ(1u, Fake.Messages.size());

    // No to the quit question keeps the window open, showing its buttons still work after the
    // error.
    Fake.Answer(mrNo);
    QTest::mouseClick(Menu->btnExit, Qt::LeftButton);
    EXPECT_EQ(QuitQuestion, Fake.Messages.back().text.toStdString());
    EXPECT_TRUE(Menu->isVisible());
}

TEST_F(PlayerMenuTest, HelpFileBesideTheProgramEnablesHowToUseAndThePlayWindowsHelp) {
    Create({"Player"});
    ShowMenu();
    // No help file exists yet, so How to use and both help actions of the play window start
    // disabled.
    EXPECT_FALSE(Menu->actHowToUse->isEnabled());
    EXPECT_FALSE(Menu->btnHowToUse->isEnabled());
    EXPECT_FALSE(PlayWindow->actHelpContents->isEnabled());
    EXPECT_FALSE(PlayWindow->actHelpPlayer->isEnabled());

    // The help file appears only now; the next show of the menu looks again and enables the
    // actions in both windows.
    PutHelpFileBesideProgram();
    Menu->hide();
    ShowMenu();
    const QString helpFile = QDir(Fake.ProgramFolder()).filePath("Glyphtrove.hlp");
    EXPECT_TRUE(Menu->actHowToUse->isEnabled());
    EXPECT_TRUE(PlayWindow->actHelpContents->isEnabled());
    EXPECT_TRUE(PlayWindow->actHelpPlayer->isEnabled());
    EXPECT_EQ(helpFile, Menu->HelpFile());
    QTest::mouseClick(Menu->btnHowToUse, Qt::LeftButton);
    ASSERT_EQ(1u, Fake.HelpShown.size());
    EXPECT_EQ(helpFile, Fake.HelpShown[0].first);
    // How to use opens the help file at context 19, the same context the play window's
    // actHelpPlayer uses in HelpActionsOpenTheHelpFileAtTheirContexts.
    EXPECT_EQ(19, Fake.HelpShown[0].second);
}

TEST_F(PlayerMenuTest, ClosingAsksTheQuitQuestionEveryTime) {
    Create({"Player"});
    ShowMenu();
    // Counts emissions of Closed, which should come only when a close goes through.
    QSignalSpy closed(Menu.get(), &TfrmPlayerMenu::Closed);
    Fake.Answer(mrNo);
    Menu->close();
    EXPECT_TRUE(Menu->isVisible());
    EXPECT_EQ(0, closed.count());

    Fake.Answer(mrNo);
    QTest::mouseClick(Menu->btnExit, Qt::LeftButton);
    EXPECT_TRUE(Menu->isVisible());

    Fake.Answer(mrYes);
    QTest::mouseClick(Menu->btnExit, Qt::LeftButton);
    EXPECT_FALSE(Menu->isVisible());
    EXPECT_EQ(1, closed.count());
    // Three attempts give three identical questions with Yes and No buttons: a refusal is not
    // remembered, so each close asks again.
    ASSERT_EQ(3u, Fake.Messages.size());
    for (const auto& message : Fake.Messages) {
        EXPECT_EQ(QuitQuestion, message.text.toStdString());
        EXPECT_EQ(mtConfirmation, message.type);
        EXPECT_EQ(mbYes | mbNo, message.buttons);
    }
}

TEST_F(PlayerMenuTest, InformationShowsTheAboutBox) {
    Create({"Player"});
    ShowMenu();
    QDialog* shown = nullptr;
    // The hook returns a result in place of running the dialog, so the test sees which dialog the
    // Information button opened and goes on without a user.
    Fake.OnModal([&](QDialog& dialog) {
        shown = &dialog;
        return int(mrOk);
    });
    QTest::mouseClick(Menu->btnInfo, Qt::LeftButton);
    EXPECT_EQ(AboutBox.get(), shown);
}

TEST_F(PlayerMenuTest, LogoOpensTheHomePageAndReportsAFailure) {
    Create({"Player"});
    ShowMenu();
    QTest::mouseClick(Menu->Image1, Qt::LeftButton);
    // A successful open records the page and shows no message.
    EXPECT_EQ(std::vector<QString>{"https://www.fernhallow.example/glyphtrove/"}, Fake.ShellOpened);
    EXPECT_TRUE(Fake.Messages.empty());

    // A failing shell result makes the menu report an error. The text checked is the one the menu
    // gives for the value set here.
    Fake.ShellResult = 31;
    Fake.Answer(mrOk);
    QTest::mouseClick(Menu->Image1, Qt::LeftButton);
    ASSERT_EQ(1u, Fake.Messages.size());
    EXPECT_EQ("There is no application associated with the given filename extension",
              Fake.Messages[0].text.toStdString());
}
