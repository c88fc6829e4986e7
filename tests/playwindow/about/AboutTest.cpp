/*
 * Checks the about box by running it through ShowAbout with the fake's modal hook, which inspects
 * and clicks the dialog while it is up and returns a result in place of a user. The tests cover
 * its title, size and texts, the logo that opens the home page, the error shown when the shell
 * fails, its desktop-centre placement and a screenshot.
 */
#include "playwindow/about/frmAboutUn.h"

#include "platform/widgets/Image.h"
#include "support/FakeServices.h"
#include "support/Screenshot.h"

#include <QLabel>
#include <QPushButton>
#include <QTest>
#include <gtest/gtest.h>

TEST(AboutBox, ShowsTheTextsAndOpensTheHomePageFromTheLogo) {
    FakeServices fake;
    TfrmAboutDesigner about;
    bool closedWithOk = false;
    fake.OnModal([&](QDialog& dialog) {
        EXPECT_EQ("About this application", dialog.windowTitle());
        EXPECT_EQ(QSize(271, 254), dialog.size());
        EXPECT_EQ("Glyphtrove", about.txtAppTitle->text());
        EXPECT_EQ("Fernhallow Software", about.StaticText2->text());
        EXPECT_EQ(Qt::PointingHandCursor, about.Image1->cursor().shape());
        EXPECT_FALSE(about.Image1->pixmap().isNull());

        // A click on the logo opens the home page through the shell but leaves the box up.
        QTest::mouseClick(about.Image1, Qt::LeftButton);
        EXPECT_EQ(std::vector<QString>{"https://www.fernhallow.example/glyphtrove/"},
                  fake.ShellOpened);
        EXPECT_TRUE(dialog.isVisible()) << "the box stays open";
        QTest::mouseClick(about.btnOK, Qt::LeftButton);
        // The result is read inside the hook, right after OK, because the hook itself returns
        // mrNone.
        closedWithOk = dialog.result() == mrOk;
        return mrNone;
    });
    about.ShowAbout();
    EXPECT_TRUE(closedWithOk);
    using Placement = std::pair<QWidget*, TPosition>;
    // Showing the box makes exactly one placement request: the box itself, centred on the desktop.
    EXPECT_EQ(std::vector<Placement>{Placement(&about, poDesktopCenter)}, fake.Placements);
}

TEST(AboutBox, AHomePageThatWillNotOpenIsReported) {
    FakeServices fake;
    // This shell result makes the open fail. Only the failure's being reported as a non-empty
    // error is checked, not its wording.
    fake.ShellResult = 2;
    fake.Answer(mrOk);
    TfrmAboutDesigner about;
    fake.OnModal([&](QDialog&) {
        QTest::mouseClick(about.Image1, Qt::LeftButton);
        return int(mrOk);
    });
    about.ShowAbout();
    ASSERT_EQ(1u, fake.Messages.size());
    EXPECT_EQ(mtError, fake.Messages[0].type);
    EXPECT_FALSE(fake.Messages[0].text.isEmpty());
}

TEST(AboutBox, Screenshot) {
    FakeServices fake;
    TfrmAboutDesigner about;
    fake.OnModal([&](QDialog& dialog) {
        TakeScreenshot(dialog, "AboutBox");
        return int(mrOk);
    });
    about.ShowAbout();
}
