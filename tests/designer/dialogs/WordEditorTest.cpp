/*
 * Drives the Word Editor dialog, which sets a word, one of eight directions and a start cell on a
 * 15 by 15 grid. Execute takes the fixture's word, direction, column and row, and writes them back
 * only on OK. OnWordChange reports every edit made while the dialog is open, whatever the outcome,
 * and the fixture keeps these reports in changes. Scripts registered through User run while the
 * dialog is modal. Other tests hook OnFitWord, OnAddToWishList and OnDummyChange, or give a wish
 * list whose words fill the word box's drop-down.
 */
#include "designer/controls/ColourEditUn.h"
#include "designer/dialogs/frmWordEditorUn.h"
#include "engine/wishlist/WordWishListUn.h"
#include "support/FakeServices.h"
#include "support/Screenshot.h"
#include "support/XcbKeys.h"

#include <QAction>
#include <QApplication>
#include <QCheckBox>
#include <QClipboard>
#include <QComboBox>
#include <QContextMenuEvent>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QPushButton>
#include <QTest>
#include <QToolButton>
#include <gtest/gtest.h>

namespace {

// One OnWordChange report: the cell, the direction and the word that the dialog had at that
// moment.
struct WordChange {
    int column, row;
    TWordDirectionType direction;
    QString word;
};

class WordEditorTest : public ::testing::Test {
protected:
    WordEditorTest() {
        // These limits bound the arrow buttons, so column 15 is the last column the Up arrow
        // allows.
        dialog.SetMaxColumn(15);
        dialog.SetMaxRow(15);
        // Keeps every report in order, and checks that each one comes from this dialog.
        dialog.OnWordChange = [this](TObject* sender, int column, int row,
                                     TWordDirectionType direction, const QString& word) {
            EXPECT_EQ(sender, &dialog);
            changes.push_back({column, row, direction, word});
        };
    }
    void User(std::function<int(TfrmWordEditor&)> user) {
        fake.OnModal([user = std::move(user)](QDialog& form) {
            return user(static_cast<TfrmWordEditor&>(form));
        });
    }
    // Opens the dialog on a new word at (4, 5) to the right.
    bool Run(bool editMode = false) {
        return dialog.Execute(word, direction, column, row, editMode);
    }
    static int Click(QAbstractButton* button) {
        QTest::mouseClick(button, Qt::LeftButton);
        return mrNone;
    }
    // Keys go through the XcbKey helpers, so the dialog's own key filters see them as typed keys.
    static void Type(QWidget* field, const QString& keys) { XcbKeyClicks(field, keys); }
    static void Key(QWidget* field, Qt::Key key, Qt::KeyboardModifiers modifiers = {}) {
        XcbKeyClick(field, key, modifiers);
    }
    // Tests call Last only after an edit, so changes already holds at least one report.
    const WordChange& Last() const { return changes.back(); }

    FakeServices fake;
    QWidget owner;
    TfrmWordEditor dialog{&owner};
    std::vector<WordChange> changes;
    QString word = "";
    TWordDirectionType direction = wdRight;
    int column = 4, row = 5;
};

} // namespace

TEST_F(WordEditorTest, FormAsLaidOut) {
    EXPECT_EQ(dialog.windowTitle(), "Word Editor");
    EXPECT_EQ(dialog.size(), QSize(336, 215));
    EXPECT_EQ(dialog.GroupBox1->title(), "details");
    EXPECT_EQ(dialog.Label1->text(), "&Word");
    EXPECT_EQ(dialog.cbxDummy->text(), "&Dummy Word");
    EXPECT_EQ(dialog.GroupBox2->title(), "&Direction");
    EXPECT_EQ(dialog.GroupBox3->title(), "&Position");
    EXPECT_EQ(dialog.Label2->text(), "&Column");
    EXPECT_EQ(dialog.Label3->text(), "&Row");
    // Before Execute the column field shows 0. The fixture's column 4 appears only once the dialog
    // runs.
    EXPECT_EQ(dialog.coledColumn->text(), "0");
    EXPECT_EQ(dialog.coledColumn->ActiveColour(), clInfoBk);
    EXPECT_EQ(dialog.coledRow->InactiveColour(), clWindow);
    EXPECT_TRUE(dialog.btnRight->isChecked());

    // The eight directions around an empty centre, each 25 x 25.
    const QPoint origin = dialog.btnTopLeft->pos();
    // The buttons form a 3 by 3 grid, 25 pixels to a cell, from btnTopLeft at (0, 0) with the
    // centre left empty. For example, btnBottomRight is expected at origin + (50, 50).
    const struct {
        QToolButton* button;
        int column, row;
    } square[] = {{dialog.btnTop, 1, 0},        {dialog.btnTopRight, 2, 0},
                  {dialog.btnLeft, 0, 1},       {dialog.btnRight, 2, 1},
                  {dialog.btnBottomLeft, 0, 2}, {dialog.btnBottom, 1, 2},
                  {dialog.btnBottomRight, 2, 2}};
    for (const auto& cell : square) {
        EXPECT_EQ(cell.button->size(), QSize(25, 25));
        EXPECT_EQ(cell.button->pos(), origin + QPoint(25 * cell.column, 25 * cell.row));
    }
    // Each field sits between its two arrows, with Down on the left and Up on the right.
    EXPECT_LT(dialog.btnColDown->x(), dialog.coledColumn->x());
    EXPECT_GT(dialog.btnColUp->x(), dialog.coledColumn->x());
    EXPECT_LT(dialog.btnRowDown->x(), dialog.coledRow->x());
    EXPECT_GT(dialog.btnRowUp->x(), dialog.coledRow->x());

    QStringList menu;
    for (QAction* action : dialog.PopupMenu1->actions())
        menu << (action->isSeparator() ? "-"
                                       : action->text() + "|" + action->statusTip() + "|" +
                                             action->shortcut().toString());
    // The menu entries are flattened as "text|statusTip|shortcut", the same way as in the wish
    // list test.
    EXPECT_EQ(menu, QStringList({"&Copy|Copy|Ctrl+C", "&Paste|Paste|Ctrl+V", "-",
                                 "F&it Word|find space in the game for the word|Ctrl+F", "-",
                                 "&Add to Wish List|add word to wish list|Ctrl+A"}));
}

TEST_F(WordEditorTest, OkGivesTheWordDirectionAndCell) {
    User([&](TfrmWordEditor& form) {
        EXPECT_TRUE(form.cbxWord->hasFocus());
        EXPECT_EQ(form.coledColumn->text(), "4");
        EXPECT_EQ(form.coledRow->text(), "5");
        Type(form.cbxWord, "otter");
        Click(form.btnBottomLeft);
        // Up raises the column from 4 to 5, while Up on the row lowers it from 5 to 4.
        Click(form.btnColUp);
        Click(form.btnRowUp);
        form.cbxWord->setFocus();
        // Return in the word box accepts the dialog as OK does, so the script returns mrNone.
        Key(form.cbxWord, Qt::Key_Return);
        return mrNone;
    });
    EXPECT_TRUE(Run());
    EXPECT_EQ(word, "OTTER");
    EXPECT_EQ(direction, wdBottomLeft);
    EXPECT_EQ(column, 5);
    EXPECT_EQ(row, 4);
    const WordChange& last = Last();
    EXPECT_EQ(last.word, "OTTER");
    EXPECT_EQ(last.direction, wdBottomLeft);
    EXPECT_EQ(last.column, 5);
    EXPECT_EQ(last.row, 4);
}

TEST_F(WordEditorTest, CancelLeavesTheArgumentsThoughChangesWereReported) {
    User([&](TfrmWordEditor& form) {
        Type(form.cbxWord, "BADGER");
        Click(form.btnTop);
        Click(form.btnRowDown);
        // BitBtn2 is the cancel button. Run returns false and the fixture fields keep their
        // values, while the reports still show BADGER, wdTop and row 6, since Down moved the row
        // from 5 to 6.
        return Click(form.BitBtn2);
    });
    EXPECT_FALSE(Run());
    EXPECT_EQ(word, "");
    EXPECT_EQ(direction, wdRight);
    EXPECT_EQ(column, 4);
    EXPECT_EQ(row, 5);
    EXPECT_EQ(Last().word, "BADGER");
    EXPECT_EQ(Last().direction, wdTop);
    EXPECT_EQ(Last().row, 6);
}

TEST_F(WordEditorTest, WordBoxTakesLettersAndDigitsOnly) {
    User([&](TfrmWordEditor& form) {
        // The dash and the space are dropped and letters are upper-cased, which gives AB7.
        Type(form.cbxWord, "a- b7");
        Key(form.cbxWord, Qt::Key_G, Qt::AltModifier);
        EXPECT_EQ(form.cbxWord->currentText(), "AB7") << "a key with Alt types nothing";
        Key(form.cbxWord, Qt::Key_Backspace);
        EXPECT_EQ(form.cbxWord->currentText(), "AB");
        Key(form.cbxWord, Qt::Key_Home);
        Key(form.cbxWord, Qt::Key_Delete);
        EXPECT_EQ(form.cbxWord->currentText(), "B");
        // Every edit is reported, deletes included.
        EXPECT_EQ(Last().word, "B");
        return int(mrCancel);
    });
    Run();
}

TEST_F(WordEditorTest, EnablingFollowsTheWordLength) {
    User([&](TfrmWordEditor& form) {
        // Four digits give the enabled state of OK, Fit Word, Add to Wish List and Copy, in that
        // order.
        const auto state = [&form] {
            return QString("%1%2%3%4")
                .arg(form.btnOK->isEnabled())
                .arg(form.actFitWord->isEnabled())
                .arg(form.actAddToWishList->isEnabled())
                .arg(form.actCopy->isEnabled());
        };
        EXPECT_EQ(state(), "0000") << "no word";
        Type(form.cbxWord, "AB");
        EXPECT_EQ(state(), "0001") << "two letters: only Copy";
        Type(form.cbxWord, "C");
        EXPECT_EQ(state(), "1111");
        // Two Backspaces leave the single letter A.
        for (int i = 0; i < 2; ++i)
            Key(form.cbxWord, Qt::Key_Backspace);
        Click(form.cbxDummy);
        EXPECT_TRUE(form.cbxWord->hasFocus()) << "the word box takes the focus back";
        // Checking the dummy box does not re-evaluate the buttons. The next key in the word box,
        // here End, does.
        EXPECT_EQ(state(), "0001") << "the dummy switch waits for the next change";
        Key(form.cbxWord, Qt::Key_End);
        EXPECT_EQ(state(), "1111") << "one letter is enough for a dummy word";
        Click(form.cbxDummy);
        return int(mrCancel);
    });
    std::vector<bool> dummy;
    // The handler is assigned before Run, so it sees both clicks on the switch: on, then off.
    dialog.OnDummyChange = [&](TObject*, bool checked) { dummy.push_back(checked); };
    Run();
    EXPECT_EQ(dummy, (std::vector<bool>{true, false}));
}

TEST_F(WordEditorTest, PasteKeepsTheWordCharactersInOrder) {
    QApplication::clipboard()->setText("ab-12 cd");
    User([&](TfrmWordEditor& form) {
        Type(form.cbxWord, "XYZ");
        Key(form.cbxWord, Qt::Key_V, Qt::ControlModifier);
        // The paste replaces XYZ completely and drops the dash and the spaces, as typed keys would
        // be.
        EXPECT_EQ(form.cbxWord->currentText(), "AB12CD") << "the whole text replaced";
        EXPECT_EQ(Last().word, "AB12CD");
        Key(form.cbxWord, Qt::Key_Home);
        // Ctrl+C with only the caret at Home still copies the whole word.
        Key(form.cbxWord, Qt::Key_C, Qt::ControlModifier);
        return int(mrCancel);
    });
    Run();
    EXPECT_EQ(QApplication::clipboard()->text(), "AB12CD");
}

TEST_F(WordEditorTest, PopupMenuRunsTheActions) {
    QApplication::clipboard()->setText("weasel");
    User([&](TfrmWordEditor& form) {
        // The right mouse button on the word box.
        QWidget* box = form.cbxWord->lineEdit();
        // The event is sent to the combo box's line edit, which is where a right click would
        // arrive.
        QContextMenuEvent click(QContextMenuEvent::Mouse, QPoint(5, 5),
                                box->mapToGlobal(QPoint(5, 5)));
        QApplication::sendEvent(box, &click);
        EXPECT_TRUE(form.PopupMenu1->isVisible());
        QTest::mouseClick(form.PopupMenu1, Qt::LeftButton, Qt::NoModifier,
                          form.PopupMenu1->actionGeometry(form.actPaste).center());
        EXPECT_EQ(form.cbxWord->currentText(), "WEASEL");
        return int(mrCancel);
    });
    Run();
}

TEST_F(WordEditorTest, ColumnAndRowKeys) {
    User([&](TfrmWordEditor& form) {
        TColourEdit* field = form.coledColumn;
        field->setFocus();
        field->selectAll();
        // Emptying the field does not leave it empty: it shows 3 and reports column 3.
        Key(field, Qt::Key_Backspace);
        EXPECT_EQ(field->text(), "3") << "an emptied field starts again at 3";
        EXPECT_EQ(Last().column, 3);
        Type(field, "x5-");
        EXPECT_EQ(field->text(), "35") << "digits only";
        field->setText("1");
        // On 1, the keys 5 and 5 are taken and 6 is refused, so the field shows 155.
        Type(field, "556");
        EXPECT_EQ(field->text(), "155") << "the text before the digit decides";
        EXPECT_EQ(Last().column, 155);
        Key(field, Qt::Key_Home);
        Key(field, Qt::Key_Delete);
        EXPECT_EQ(field->text(), "55");
        EXPECT_EQ(Last().column, 55);

        field = form.coledRow;
        field->setFocus();
        field->setText("");
        Type(field, "7");
        // The 7 is refused because the field is empty. The field shows 3 once the key comes up.
        EXPECT_EQ(field->text(), "3") << "no digit into an empty field; key-up gives 3";
        return int(mrCancel);
    });
    Run();
}

TEST_F(WordEditorTest, ArrowsStayWithinTheGrid) {
    User([&](TfrmWordEditor& form) {
        // The dialog opens at column 15 and row 0. Up is disabled at the column limit, and Up on
        // the row is disabled at row 0 because it lowers the row.
        EXPECT_FALSE(form.btnColUp->isEnabled()) << "column 15 of 15";
        EXPECT_TRUE(form.btnColDown->isEnabled());
        EXPECT_FALSE(form.btnRowUp->isEnabled()) << "row 0";
        EXPECT_TRUE(form.btnRowDown->isEnabled());
        Click(form.btnRowDown);
        EXPECT_EQ(form.coledRow->text(), "1");
        EXPECT_TRUE(form.btnRowUp->isEnabled());
        Click(form.btnRowUp);
        EXPECT_EQ(form.coledRow->text(), "0");

        form.coledColumn->setText("99");
        Click(form.btnColDown);
        // From the text 99, Down gives the limit 15 rather than 98.
        EXPECT_EQ(form.coledColumn->text(), "15") << "clamped to MaxColumn";
        form.coledColumn->setText("x");
        Click(form.btnColDown);
        // A text that is no number counts as 0, and Down is then disabled at the bottom.
        EXPECT_EQ(form.coledColumn->text(), "0") << "a text that is no number";
        EXPECT_FALSE(form.btnColDown->isEnabled());
        EXPECT_EQ(Last().column, 0);
        return int(mrCancel);
    });
    column = 15;
    row = 0;
    Run();
}

// The field's own menu can paste any number; the arrows step from it
// without overflow.
TEST_F(WordEditorTest, ArrowsStepFromTheLargestNumbers) {
    User([&](TfrmWordEditor& form) {
        form.coledColumn->setText("2147483647");
        Click(form.btnColUp);
        // From the largest int, Up on the column gives 15. From the smallest int, Up on the row
        // gives 0.
        EXPECT_EQ(form.coledColumn->text(), "15");
        form.coledRow->setText("-2147483648");
        Click(form.btnRowUp);
        EXPECT_EQ(form.coledRow->text(), "0");
        return int(mrCancel);
    });
    column = 3;
    row = 3;
    Run();
}

// A start cell pasted through the field's own menu as text that is no
// number: OK shows the conversion error and keeps the dialog and its word.
TEST_F(WordEditorTest, OkRefusesACellThatIsNoNumber) {
    fake.Answer(mrOk);
    User([&](TfrmWordEditor& form) {
        Type(form.cbxWord, "HEDGEHOG");
        form.coledRow->setText("2b");
        // OK shows the conversion message, answered by the queued mrOk, and the dialog stays open
        // with its word.
        Click(form.btnOK);
        EXPECT_TRUE(form.isVisible());
        form.coledRow->setText("2");
        return Click(form.btnOK);
    });
    EXPECT_TRUE(Run());
    ASSERT_EQ(fake.Messages.size(), 1u);
    EXPECT_EQ(fake.Messages[0].text, "'2b' is not a valid integer value");
    EXPECT_EQ(word, "HEDGEHOG");
    EXPECT_EQ(row, 2);
}

TEST_F(WordEditorTest, EditModeHidesTheDummySwitch) {
    dialog.SetDummy(true);
    User([&](TfrmWordEditor& form) {
        EXPECT_FALSE(form.cbxDummy->isVisible());
        // OX has only two letters, yet OK is enabled because the dummy state still lowers the
        // minimum length to one.
        EXPECT_TRUE(form.btnOK->isEnabled()) << "the hidden switch still sets the minimum";
        EXPECT_TRUE(form.actFitWord->isEnabled());
        return int(mrCancel);
    });
    word = "OX";
    direction = wdLeft;
    EXPECT_FALSE(Run(true));
    // Execute sets the direction button from the direction it was given.
    EXPECT_TRUE(dialog.btnLeft->isChecked());
}

// The editor turns the dummy state off when a word is edited and gives it
// to the dialog, still hidden, before the next new word: the new-word form
// must show the state the word will be placed with.
TEST_F(WordEditorTest, DummyStateGivenWhileHiddenShowsInTheNextNewWordForm) {
    dialog.SetDummy(true);
    User([](TfrmWordEditor&) { return int(mrCancel); });
    EXPECT_FALSE(Run(true));
    dialog.SetDummy(false);
    User([](TfrmWordEditor& form) {
        EXPECT_TRUE(form.cbxDummy->isVisible());
        EXPECT_FALSE(form.cbxDummy->isChecked());
        return int(mrCancel);
    });
    // The cancelled edit run leaves the switch hidden. The state set afterwards shows in the next
    // new-word run, where the switch is visible again.
    EXPECT_FALSE(Run());
}

TEST_F(WordEditorTest, FitWordAndWishList) {
    TWordWishList wishes;
    // The list is given in lower case. The drop-down is expected to show MOLE and STOAT in upper
    // case and in that order.
    wishes.Add("stoat");
    wishes.Add("mole");
    dialog.SetWishList(&wishes);
    QStringList added;
    dialog.OnAddToWishList = [&](TObject*, const QString& text) { added << text; };
    dialog.OnFitWord = [&](TObject* sender, const QString& text, bool& result) {
        EXPECT_EQ(text, "VOLE");
        result = true;
        // The editor shows where it found room.
        static_cast<TfrmWordEditor*>(sender)->SetWordData(7, 8, wdBottom, text);
    };
    User([&](TfrmWordEditor& form) {
        QStringList listed;
        for (int i = 0; i < form.cbxWord->count(); ++i)
            listed << form.cbxWord->itemText(i);
        EXPECT_EQ(listed, QStringList({"MOLE", "STOAT"}));
        Type(form.cbxWord, "vole");
        // Ctrl+A adds VOLE: OnAddToWishList gets it, and the list set through SetWishList holds it
        // afterwards, although the handler only records it.
        Key(form.cbxWord, Qt::Key_A, Qt::ControlModifier);
        Key(form.cbxWord, Qt::Key_F, Qt::ControlModifier);
        EXPECT_EQ(form.coledColumn->text(), "7");
        EXPECT_TRUE(form.btnBottom->isChecked());
        // OK returns the cell and the direction set by SetWordData, not the 4, 5 and right that
        // the dialog opened with.
        return Click(form.btnOK);
    });
    EXPECT_TRUE(Run());
    EXPECT_EQ(added, QStringList({"VOLE"}));
    EXPECT_EQ(wishes.Lines(), QStringList({"MOLE", "STOAT", "VOLE"}));
    EXPECT_EQ(column, 7);
    EXPECT_EQ(row, 8);
    EXPECT_EQ(direction, wdBottom);
}

// The word is what the user typed: a listed word that begins with it is not
// filled in.
TEST_F(WordEditorTest, TypedWordIsNotCompletedFromTheList) {
    TWordWishList wishes;
    wishes.Add("mole");
    dialog.SetWishList(&wishes);
    User([&](TfrmWordEditor& form) {
        Type(form.cbxWord, "mol");
        // MOLE in the list is not filled in: the word box keeps the three letters that were typed.
        EXPECT_EQ(form.cbxWord->currentText(), "MOL");
        EXPECT_EQ(Last().word, "MOL");
        return Click(form.btnOK);
    });
    EXPECT_TRUE(Run());
    EXPECT_EQ(word, "MOL");
}

TEST_F(WordEditorTest, Screenshot) {
    User([&](TfrmWordEditor& form) {
        Type(form.cbxWord, "HEDGEHOG");
        Click(form.btnBottomRight);
        // Captures the form with HEDGEHOG typed and bottom-right chosen. The run is then cancelled
        // and its result is not checked.
        TakeScreenshot(form, "word-editor");
        return int(mrCancel);
    });
    Run();
}
