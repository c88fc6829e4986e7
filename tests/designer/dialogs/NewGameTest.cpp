/*
 * Tests the new-game and change-size dialog by registering a user function with the fake services
 * and then calling ExecuteNewGame or ExecuteChangeSize, which shows the fixture's dialog and runs
 * that function on it. The function clicks and types on the shown form, may capture what it sees,
 * and returns a modal result. After the call returns, the test checks the width, height and load
 * flag that Execute wrote back through its references. Each test registers its function before the
 * Execute call that should run it, and the same dialog object serves every call within a test.
 */
#include "designer/dialogs/frmNewGameUn.h"
#include "support/FakeServices.h"
#include "support/Screenshot.h"
#include "support/XcbKeys.h"

#include <QAction>
#include <QGroupBox>
#include <QLabel>
#include <QMenu>
#include <QPushButton>
#include <QTest>
#include <QToolButton>
#include <gtest/gtest.h>

namespace {

// Shared fixture: one dialog parented to a bare widget, plus the fake services that take over the
// modal loop.
class NewGameTest : public ::testing::Test {
protected:
    // Runs the user's part inside the dialog; its result decides unless mrNone.
    void User(std::function<int(TfrmNewGame&)> user) {
        // The fake hands over a plain QDialog, so the cast assumes the modal it runs is this
        // fixture's TfrmNewGame.
        fake.OnModal([user = std::move(user)](QDialog& dialog) {
            return user(static_cast<TfrmNewGame&>(dialog));
        });
    }
    // Returns mrNone so that when the click is the last action, whatever result the click itself
    // set on the dialog stands.
    static int Click(QAbstractButton* button) {
        QTest::mouseClick(button, Qt::LeftButton);
        return mrNone;
    }
    static bool Enabled(QToolButton* button) { return button->isEnabled(); }

    FakeServices fake;
    QWidget owner;
    // Declared after owner, so it is built after its parent and destroyed before it.
    TfrmNewGame dialog{&owner};
};

} // namespace

// Checks the static layout, including each preset's text with its mnemonic ampersand and its
// function-key shortcut.
TEST_F(NewGameTest, FormAsLaidOut) {
    EXPECT_EQ(dialog.size(), QSize(240, 119));
    EXPECT_EQ(dialog.font().family(), "Arial");
    EXPECT_EQ(dialog.grpGridSize->title(), "New Game &Size");
    EXPECT_EQ(dialog.lblSize->text(), "15 x 15");
    EXPECT_EQ(dialog.btnLoad->text(), "&Load...");
    EXPECT_EQ(dialog.btnPreset->toolTip(), "select from a preset size");
    EXPECT_EQ(dialog.btnUp->toolTip(), "increase height by 1");
    EXPECT_EQ(dialog.btnDown->toolTip(), "decrease the height by 1");
    EXPECT_EQ(dialog.btnRight->toolTip(), "increase width by 1");
    EXPECT_EQ(dialog.btnLeft->toolTip(), "decrease the width by 1");
    QStringList presets;
    for (QAction* action : dialog.pmPresets->actions())
        presets << action->text() + " " + action->shortcut().toString();
    EXPECT_EQ(presets, QStringList({"&5 x 5 (min) F2", "1&0 x 10 F3", "&15 x 15 (default) F4",
                                    "20 x 20 F5", "25 x 25 F6", "&30 x 30 (max) F7"}));
}

// Starting at 15 x 15, two right clicks make the width 17 and one down click makes the height 14,
// so the label reads "17 x 14" (width first). The caller passes load true, and choosing Create
// must clear it.
TEST_F(NewGameTest, CreateTakesTheSizeChosenWithTheArrows) {
    QString caption, okCaption;
    User([&](TfrmNewGame& form) {
        caption = form.windowTitle();
        okCaption = form.btnOK->text();
        EXPECT_TRUE(form.btnLoad->isVisible());
        EXPECT_EQ(form.lblSize->text(), "15 x 15");
        Click(form.btnRight);
        Click(form.btnRight);
        Click(form.btnDown);
        EXPECT_EQ(form.lblSize->text(), "17 x 14");
        return Click(form.btnOK);
    });
    int width = 15, height = 15;
    bool load = true;
    EXPECT_TRUE(dialog.ExecuteNewGame(width, height, load));
    EXPECT_EQ(caption, "New Game");
    EXPECT_EQ(okCaption, "&Create");
    EXPECT_FALSE(load);
    EXPECT_EQ(width, 17);
    EXPECT_EQ(height, 14);
}

// Width and height each range from 5 to 30; up and down change the height, right and left the
// width. For 30 x 5, right is off at the maximum width and down is off at the minimum height,
// while up and left stay on.
TEST_F(NewGameTest, ArrowsStopAtTheLimits) {
    const struct {
        int width, height;
        bool up, down, right, left;
    } cases[] = {
        {5, 5, true, false, true, false},
        {30, 30, false, true, false, true},
        {30, 5, true, false, false, true},
        {12, 20, true, true, true, true},
    };
    for (const auto& c : cases) {
        User([&](TfrmNewGame& form) {
            EXPECT_EQ(Enabled(form.btnUp), c.up) << c.width << "x" << c.height;
            EXPECT_EQ(Enabled(form.btnDown), c.down) << c.width << "x" << c.height;
            EXPECT_EQ(Enabled(form.btnRight), c.right) << c.width << "x" << c.height;
            EXPECT_EQ(Enabled(form.btnLeft), c.left) << c.width << "x" << c.height;
            // Ends each run with BitBtn2; the change-size call then reports false.
            return Click(form.BitBtn2);
        });
        int width = c.width, height = c.height;
        EXPECT_FALSE(dialog.ExecuteChangeSize(width, height));
    }
}

// From 25 x 10, ten rounds of Ctrl+R and Ctrl+D reach 30 x 5 after five rounds; the other five do
// nothing. Ctrl+L then gives width 29 and Ctrl+U height 6, which OK returns.
TEST_F(NewGameTest, WidthAndHeightMoveApartWithTheShortcuts) {
    User([&](TfrmNewGame& form) {
        for (int i = 0; i < 10; ++i) {
            QTest::keyClick(&form, Qt::Key_R, Qt::ControlModifier);
            QTest::keyClick(&form, Qt::Key_D, Qt::ControlModifier);
        }
        EXPECT_EQ(form.lblSize->text(), "30 x 5");
        EXPECT_FALSE(Enabled(form.btnRight));
        EXPECT_FALSE(Enabled(form.btnDown));
        QTest::keyClick(&form, Qt::Key_R, Qt::ControlModifier);
        EXPECT_EQ(form.lblSize->text(), "30 x 5") << "no step past the limit";
        QTest::keyClick(&form, Qt::Key_L, Qt::ControlModifier);
        QTest::keyClick(&form, Qt::Key_U, Qt::ControlModifier);
        return Click(form.btnOK);
    });
    int width = 25, height = 10;
    EXPECT_TRUE(dialog.ExecuteChangeSize(width, height));
    EXPECT_EQ(width, 29);
    EXPECT_EQ(height, 6);
}

// A loaded game may be up to 255 x 255: the dialog opens at the nearest
// size of its own range, steps within it and changes to sizes within it.
TEST_F(NewGameTest, AGameOutsideTheRangeOpensAtTheNearestSizeWithin) {
    // Each case gives a size passed in, the label expected on opening, a Ctrl key step, the label
    // after it and the size OK returns. For 2 x 255 the dialog opens at 5 x 30, and Ctrl+D gives 5
    // x 29.
    const struct {
        int width, height;
        const char* opened;
        Qt::Key key;
        const char* stepped;
        int newWidth, newHeight;
    } cases[] = {
        {255, 255, "30 x 30", Qt::Key_L, "29 x 30", 29, 30},
        {255, 255, "30 x 30", Qt::Key_U, "30 x 30", 30, 30},
        {2, 255, "5 x 30", Qt::Key_D, "5 x 29", 5, 29},
        {1, 1, "5 x 5", Qt::Key_L, "5 x 5", 5, 5},
        {31, 4, "30 x 5", Qt::Key_R, "30 x 5", 30, 5},
    };
    for (const auto& c : cases) {
        // Names the starting size in any failure from this pass of the loop.
        SCOPED_TRACE(std::to_string(c.width) + " x " + std::to_string(c.height));
        User([&](TfrmNewGame& form) {
            EXPECT_EQ(form.lblSize->text(), c.opened);
            XcbKeyClick(&form, c.key, Qt::ControlModifier);
            EXPECT_EQ(form.lblSize->text(), c.stepped);
            return Click(form.btnOK);
        });
        int width = c.width, height = c.height;
        EXPECT_TRUE(dialog.ExecuteChangeSize(width, height));
        EXPECT_EQ(width, c.newWidth);
        EXPECT_EQ(height, c.newHeight);
    }
}

// Clicks the 30 x 30 entry at the centre of its menu geometry, then F2 gives 5 x 5 with down and
// left off, and F5 picks 20 x 20, which OK returns.
TEST_F(NewGameTest, PresetsFromTheMenuAndTheFunctionKeys) {
    User([&](TfrmNewGame& form) {
        Click(form.btnPreset);
        EXPECT_TRUE(form.pmPresets->isVisible());
        QTest::mouseClick(form.pmPresets, Qt::LeftButton, Qt::NoModifier,
                          form.pmPresets->actionGeometry(form.act30x30).center());
        EXPECT_EQ(form.lblSize->text(), "30 x 30");
        EXPECT_FALSE(Enabled(form.btnUp));
        EXPECT_FALSE(Enabled(form.btnRight));
        QTest::keyClick(&form, Qt::Key_F2);
        EXPECT_EQ(form.lblSize->text(), "5 x 5");
        EXPECT_FALSE(Enabled(form.btnDown));
        EXPECT_FALSE(Enabled(form.btnLeft));
        QTest::keyClick(&form, Qt::Key_F5);
        return Click(form.btnOK);
    });
    int width = 15, height = 15;
    bool load = false;
    EXPECT_TRUE(dialog.ExecuteNewGame(width, height, load));
    EXPECT_EQ(width, 20);
    EXPECT_EQ(height, 20);
}

// Choosing Load returns true with load set, and the width the right arrow changed is not written
// back.
TEST_F(NewGameTest, LoadKeepsTheSizePassedIn) {
    User([&](TfrmNewGame& form) {
        Click(form.btnRight);
        return Click(form.btnLoad);
    });
    int width = 15, height = 15;
    bool load = false;
    EXPECT_TRUE(dialog.ExecuteNewGame(width, height, load));
    EXPECT_TRUE(load);
    EXPECT_EQ(width, 15);
    EXPECT_EQ(height, 15);
}

// In change-size mode the caption and OK text differ and Load is hidden. Escape closes the dialog,
// so the function returns mrNone and the size passed in stays 8 x 9 despite the up click.
TEST_F(NewGameTest, ChangeSizeCancelledWithEscapeChangesNothing) {
    QString caption, okCaption;
    bool loadShown = true;
    User([&](TfrmNewGame& form) {
        caption = form.windowTitle();
        okCaption = form.btnOK->text();
        loadShown = form.btnLoad->isVisible();
        Click(form.btnUp);
        QTest::keyClick(&form, Qt::Key_Escape);
        return mrNone;
    });
    int width = 8, height = 9;
    EXPECT_FALSE(dialog.ExecuteChangeSize(width, height));
    EXPECT_EQ(caption, "Change Game Size");
    EXPECT_EQ(okCaption, "&Change");
    EXPECT_FALSE(loadShown);
    EXPECT_EQ(width, 8);
    EXPECT_EQ(height, 9);
}

// Captures the form in both modes, cancelling each; the second opens at 30 x 5 so the arrows at
// their limits show in the image.
TEST_F(NewGameTest, Screenshot) {
    User([&](TfrmNewGame& form) {
        TakeScreenshot(form, "new-game");
        return int(mrCancel);
    });
    int width = 15, height = 15;
    bool load = false;
    dialog.ExecuteNewGame(width, height, load);
    User([&](TfrmNewGame& form) {
        TakeScreenshot(form, "change-game-size");
        return int(mrCancel);
    });
    width = 30;
    height = 5;
    dialog.ExecuteChangeSize(width, height);
}
