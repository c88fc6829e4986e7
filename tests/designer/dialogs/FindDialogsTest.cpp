/*
 * Tests three word-search dialogs. Find word narrows a word list as letters are typed, find word
 * pattern reports the typed pattern after every key, and word match lets one word be chosen from a
 * radio group. Each dialog is run through Execute, which goes modal. The FakeServices OnModal hook
 * then runs the test's function on the shown form instead of waiting for a person. The function
 * either returns a result that ends the dialog, or closes the dialog itself by a click or key and
 * returns mrNone. Typing goes through the Xcb key helpers, and clicks through Click.
 */
#include "designer/controls/ColourEditUn.h"
#include "designer/dialogs/frmFindWordUn.h"
#include "designer/dialogs/frmWordMatchUn.h"
#include "designer/dialogs/frmWordPatternSearchUn.h"
#include "platform/widgets/RadioGroup.h"
#include "playwindow/controls/StaticListBoxUn.h"
#include "support/FakeServices.h"
#include "support/Screenshot.h"
#include "support/XcbKeys.h"

#include <QGroupBox>
#include <QLabel>
#include <QPushButton>
#include <QRadioButton>
#include <QStatusBar>
#include <QTest>
#include <gtest/gtest.h>

namespace {

// The fake's hook only knows QDialog; this casts it to the form type the test expects. That cast
// holds because every test sets the hook just before calling Execute on a dialog of that same
// type.
template <typename Form> void User(FakeServices& fake, std::function<int(Form&)> user) {
    fake.OnModal(
        [user = std::move(user)](QDialog& dialog) { return user(static_cast<Form&>(dialog)); });
}

// A radio button laid out wider than its label may only react on its mark and text, so the click
// goes near the left edge. It returns mrNone so that "return Click(...)" leaves the result to
// whatever the clicked button does.
int Click(QAbstractButton* button) {
    // Near the left edge, where a radio button's mark and text are.
    QTest::mouseClick(button, Qt::LeftButton, Qt::NoModifier, QPoint(8, button->height() / 2));
    return mrNone;
}

class FindWordTest : public ::testing::Test {
protected:
    // Every test starts with these four words; a test may replace them before calling Execute.
    FindWordTest() { dialog.SetWordList(TStringList({"ARM", "CAR", "ROAD", "BARN"})); }
    void User(std::function<int(TfrmFindWord&)> user) { ::User(fake, std::move(user)); }
    // What the list box shows right now, read line by line.
    static QStringList Shown(TfrmFindWord& form) { return form.slbxWordList->Items().Lines(); }

    FakeServices fake;
    // Declared before dialog, so the dialog is destroyed first and takes itself out of owner's
    // children; in the other order, owner would delete its child and then the member would be
    // destroyed a second time.
    QWidget owner;
    TfrmFindWord dialog{&owner};
};

} // namespace

TEST_F(FindWordTest, FormAsLaidOut) {
    EXPECT_EQ(dialog.windowTitle(), "find word");
    EXPECT_EQ(dialog.size(), QSize(279, 323));
    EXPECT_EQ(dialog.grpWordMatch->title(), "word match");
    EXPECT_EQ(dialog.grpWordMatch->geometry(), QRect(8, 8, 185, 57));
    EXPECT_EQ(dialog.grpWordList->title(), "word list");
    EXPECT_EQ(dialog.grpWordList->geometry(), QRect(8, 72, 185, 217));
    EXPECT_EQ(dialog.slbxWordList->ItemHeight(), 14);
    EXPECT_EQ(dialog.slbxWordList->Color(), clBtnFace);
    EXPECT_EQ(dialog.coledWord->ActiveColour(), clInfoBk);
    EXPECT_EQ(dialog.coledWord->InactiveColour(), clWindow);
    EXPECT_EQ(dialog.btnOK->geometry(), QRect(200, 16, 73, 25));
    EXPECT_EQ(dialog.btnCancel->geometry(), QRect(200, 48, 73, 25));
    EXPECT_EQ(dialog.pnlCount->width(), 60);
    EXPECT_EQ(dialog.pnlHint->width(), 200);
    EXPECT_EQ(dialog.pnlHint->text(), "type search criteria into word match");
}

TEST_F(FindWordTest, TypedLettersNarrowTheList) {
    User([&](TfrmFindWord& form) {
        EXPECT_EQ(Shown(form), QStringList({"ARM", "CAR", "ROAD", "BARN"}));
        EXPECT_EQ(form.pnlCount->text(), "4 words");
        EXPECT_TRUE(form.coledWord->hasFocus());
        // Lower-case keys arrive upper-cased. "AR" is found inside ARM, CAR and BARN but not ROAD,
        // so the word is matched anywhere, not only at its start.
        XcbKeyClicks(form.coledWord, "ar");
        EXPECT_EQ(form.coledWord->text(), "AR");
        EXPECT_EQ(Shown(form), QStringList({"ARM", "CAR", "BARN"}));
        EXPECT_EQ(form.pnlCount->text(), "3 words");
        XcbKeyClicks(form.coledWord, "m");
        EXPECT_EQ(Shown(form), QStringList({"ARM"}));
        EXPECT_EQ(form.pnlCount->text(), "1 word");
        // No word contains "ARMX", which leaves the list empty and OK disabled; Backspace brings
        // back "ARM" and OK with it.
        XcbKeyClicks(form.coledWord, "x");
        EXPECT_EQ(Shown(form), QStringList());
        EXPECT_EQ(form.pnlCount->text(), "none");
        EXPECT_FALSE(form.btnOK->isEnabled());
        XcbKeyClick(form.coledWord, Qt::Key_Backspace);
        EXPECT_TRUE(form.btnOK->isEnabled());
        // Return accepts the dialog, and ResultList holds the words shown at that moment.
        XcbKeyClick(form.coledWord, Qt::Key_Return);
        return mrNone;
    });
    EXPECT_TRUE(dialog.Execute());
    EXPECT_EQ(dialog.ResultList().Lines(), QStringList({"ARM"}));
}

TEST_F(FindWordTest, OnlyLettersCanBeTyped) {
    User([&](TfrmFindWord& form) {
        // The digit, dash, space and dot are dropped, leaving "RO", which only ROAD contains.
        XcbKeyClicks(form.coledWord, "r1-o .");
        EXPECT_EQ(form.coledWord->text(), "RO");
        EXPECT_EQ(Shown(form), QStringList({"ROAD"}));
        XcbKeyClick(form.coledWord, Qt::Key_Home);
        XcbKeyClick(form.coledWord, Qt::Key_Delete);
        EXPECT_EQ(form.coledWord->text(), "O") << "Delete deletes";
        EXPECT_EQ(Shown(form), QStringList({"ROAD"}));
        XcbKeyClick(form.coledWord, Qt::Key_Delete);
        EXPECT_EQ(Shown(form), QStringList({"ARM", "CAR", "ROAD", "BARN"}))
            << "an empty field shows every word";
        return Click(form.btnOK);
    });
    EXPECT_TRUE(dialog.Execute());
    EXPECT_EQ(dialog.ResultList().Count(), 4);
}

TEST_F(FindWordTest, MatchingIsCaseSensitiveOnTheUpperCasedInput) {
    dialog.SetWordList(TStringList({"Road", "ROAD"}));
    User([&](TfrmFindWord& form) {
        // "oa" becomes "OA", which appears in ROAD but not in Road, so the list is filtered after
        // upper-casing and without ignoring case.
        XcbKeyClicks(form.coledWord, "oa");
        EXPECT_EQ(Shown(form), QStringList({"ROAD"}));
        return Click(form.btnCancel);
    });
    // Cancel both returns false and leaves ResultList empty.
    EXPECT_FALSE(dialog.Execute());
    EXPECT_EQ(dialog.ResultList().Count(), 0);
}

TEST_F(FindWordTest, NoWordsNoOk) {
    dialog.SetWordList(TStringList());
    User([&](TfrmFindWord& form) {
        EXPECT_EQ(form.pnlCount->text(), "none");
        EXPECT_FALSE(form.btnOK->isEnabled());
        // With OK disabled, Return does not close the dialog.
        XcbKeyClick(form.coledWord, Qt::Key_Return);
        EXPECT_TRUE(form.isVisible());
        XcbKeyClick(form.coledWord, Qt::Key_Escape);
        EXPECT_FALSE(form.isVisible()) << "Escape reaches the dialog past the letter rule";
        return mrNone;
    });
    EXPECT_FALSE(dialog.Execute());
}

TEST_F(FindWordTest, Screenshot) {
    User([&](TfrmFindWord& form) {
        XcbKeyClicks(form.coledWord, "AR");
        TakeScreenshot(form, "find-word");
        return int(mrCancel);
    });
    dialog.Execute();
}

TEST(FindWordPattern, EveryKeyReleaseReportsThePattern) {
    FakeServices fake;
    QWidget owner;
    TfrmFindWordPattern dialog(&owner);
    QStringList reported;
    // The callback gets the dialog as sender and the text after each key release.
    dialog.OnPatternChange = [&](TObject* sender, const QString& pattern) {
        EXPECT_EQ(sender, &dialog);
        reported << pattern;
    };
    EXPECT_EQ(dialog.windowTitle(), "find word pattern");
    EXPECT_EQ(dialog.size(), QSize(280, 95));
    EXPECT_EQ(dialog.grpPattern->title(), "enter word pattern");
    EXPECT_EQ(dialog.lblNote->text(), "note. use '#' for any cell");
    EXPECT_TRUE(dialog.lblNote->font().italic());
    // Set before Execute to show that each use clears the field.
    dialog.coledWord->setText("OLD");
    User<TfrmFindWordPattern>(fake, [&](TfrmFindWordPattern& form) {
        EXPECT_EQ(form.coledWord->text(), "") << "each use starts empty";
        XcbKeyClicks(form.coledWord, "c#7tx");
        XcbKeyClick(form.coledWord, Qt::Key_Backspace);
        XcbKeyClick(form.coledWord, Qt::Key_Home);
        XcbKeyClick(form.coledWord, Qt::Key_Delete);
        return Click(form.btnOK);
    });
    EXPECT_TRUE(dialog.Execute());
    // Traced key by key: c gives C, # gives C#, the refused 7 still reports C#, t gives C#T, x
    // gives C#TX, Backspace gives C#T, Home changes nothing and reports C#T again, and Delete at
    // the start gives #T. That is eight reports, one per key.
    EXPECT_EQ(reported, QStringList({"C", "C#", "C#", "C#T", "C#TX", "C#T", "C#T", "#T"}));
    EXPECT_EQ(dialog.Pattern(), "#T");

    User<TfrmFindWordPattern>(fake,
                              [&](TfrmFindWordPattern& form) { return Click(form.btnCancel); });
    EXPECT_FALSE(dialog.Execute());
}

TEST(FindWordPattern, Screenshot) {
    FakeServices fake;
    QWidget owner;
    TfrmFindWordPattern dialog(&owner);
    User<TfrmFindWordPattern>(fake, [&](TfrmFindWordPattern& form) {
        XcbKeyClicks(form.coledWord, "c##t");
        TakeScreenshot(form, "find-word-pattern");
        return int(mrCancel);
    });
    dialog.Execute();
}

TEST(WordMatch, OkOnlyOnceAWordIsChosen) {
    FakeServices fake;
    QWidget owner;
    TfrmWordMatch dialog(&owner);
    EXPECT_EQ(dialog.windowTitle(), "word matches found");
    EXPECT_EQ(dialog.size(), QSize(280, 119));
    EXPECT_EQ(dialog.rgpSelection->title(), "&select word to edit");
    EXPECT_EQ(dialog.rgpSelection->geometry(), QRect(8, 8, 177, 105));
    User<TfrmWordMatch>(fake, [&](TfrmWordMatch& form) {
        EXPECT_EQ(form.rgpSelection->Count(), 3);
        EXPECT_FALSE(form.btnOK->isEnabled());
        // Choosing any item enables OK; changing the choice to index 1 decides what Execute
        // returns.
        Click(form.rgpSelection->Button(2));
        EXPECT_TRUE(form.btnOK->isEnabled());
        Click(form.rgpSelection->Button(1));
        return Click(form.btnOK);
    });
    // Execute returns the index of the chosen word.
    EXPECT_EQ(dialog.Execute({"CAT", "COT", "TOE"}), 1);

    User<TfrmWordMatch>(fake, [&](TfrmWordMatch& form) {
        EXPECT_EQ(form.rgpSelection->Count(), 2) << "the items of this use only";
        EXPECT_FALSE(form.btnOK->isEnabled()) << "none chosen at first";
        Click(form.rgpSelection->Button(0));
        // Cancel gives -1 even though an item was chosen.
        return Click(form.btnCancel);
    });
    EXPECT_EQ(dialog.Execute({"EEL", "ELK"}), -1);
}

// Up to eight words can run through one cell, and a word can be as long as
// the grid is wide: each keeps a whole, readable line of its own, the dialog
// growing beyond its usual size when they need it.
TEST(WordMatch, EveryWordKeepsAWholeLineOfItsOwn) {
    FakeServices fake;
    QWidget owner;
    const QStringList lists[] = {
        {"CAT", "COT", "TOE"},
        {"ANT", "BEE", "COD", "DOE", "EEL", "FOX", "GNU", "HEN"},
        {"WWWWWWWWWWWWWWWWWWWWWWWWWWWWWW", "OWL"},
    };
    // Each list gets a new dialog, so sizes from one list cannot carry into the next.
    for (const QStringList& words : lists) {
        TfrmWordMatch dialog(&owner);
        User<TfrmWordMatch>(fake, [&](TfrmWordMatch& form) {
            TRadioGroup& group = *form.rgpSelection;
            const QRect inside = group.contentsRect();
            // Each radio line must be at least as tall as its font and as wide as its size hint,
            // lie inside the group's frame, and start below the previous line.
            for (int i = 0; i < group.Count(); ++i) {
                QRadioButton& button = *group.Button(i);
                const QRect line = button.geometry();
                EXPECT_GE(line.height(), button.fontMetrics().height()) << i;
                EXPECT_GE(line.width(), button.sizeHint().width()) << i;
                EXPECT_TRUE(inside.contains(line)) << i;
                if (i > 0) {
                    EXPECT_GT(line.top(), group.Button(i - 1)->geometry().bottom()) << i;
                }
            }
            EXPECT_LT(group.geometry().bottom(), form.height());
            // OK and Cancel sit to the right of the group and still inside the form, however far
            // the group grows.
            for (QPushButton* button : {form.btnOK, form.btnCancel}) {
                EXPECT_GT(button->x(), group.geometry().right());
                EXPECT_LT(button->geometry().right(), form.width());
            }
            // Three short words still give the usual size and button place.
            if (words.size() == 3) {
                EXPECT_EQ(form.size(), QSize(280, 119));
                EXPECT_EQ(form.btnOK->geometry(), QRect(200, 16, 73, 25));
            }
            // The last item is chosen so that Execute's return value can be checked against
            // words.size() - 1.
            Click(group.Button(words.size() - 1));
            return Click(form.btnOK);
        });
        EXPECT_EQ(dialog.Execute(words), words.size() - 1);
    }
}

TEST(WordMatch, Screenshot) {
    FakeServices fake;
    QWidget owner;
    TfrmWordMatch dialog(&owner);
    User<TfrmWordMatch>(fake, [&](TfrmWordMatch& form) {
        Click(form.rgpSelection->Button(1));
        TakeScreenshot(form, "word-match");
        return int(mrCancel);
    });
    dialog.Execute({"HEDGEHOG", "HERON", "OTTER"});
    // A second dialog with eight words, one of them thirty letters long, captures the grown
    // layout.
    TfrmWordMatch crowded(&owner);
    User<TfrmWordMatch>(fake, [&](TfrmWordMatch& form) {
        TakeScreenshot(form, "word-match-crowded");
        return int(mrCancel);
    });
    crowded.Execute({"HEDGEHOG", "PNEUMONOULTRAMICROSCOPICSILICO", "OTTER", "BADGER", "STOAT",
                     "WEASEL", "VOLE", "MOLE"});
}
