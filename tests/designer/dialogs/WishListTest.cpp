/*
 * Drives the Word Wish List Editor dialog in its modal run and checks both what it shows and what
 * it writes back to a TWordWishList. Each test seeds the list, then registers a user script
 * through User; FakeServices runs that script once the dialog goes modal and records file dialogs
 * and messages for checking afterwards. Execute(&wishes) starts the run. Its result and the list's
 * Lines() then show whether OK committed the memo or Cancel restored the list. Keys go through the
 * XcbKey helpers and mouse actions through QTest, so the memo's own key and mouse filtering is
 * what gets tested.
 */
#include "designer/controls/ColourEditUn.h"
#include "designer/controls/ColourMemoUn.h"
#include "designer/dialogs/frmWishListUn.h"
#include "engine/wishlist/WordWishListUn.h"
#include "playwindow/controls/ColourListBoxUn.h"
#include "support/FakeServices.h"
#include "support/ListedWords.h"
#include "support/Screenshot.h"
#include "support/TestFiles.h"
#include "support/XcbKeys.h"

#include <QAction>
#include <QApplication>
#include <QClipboard>
#include <QGroupBox>
#include <QMenu>
#include <QPushButton>
#include <QTest>
#include <QTextBlock>
#include <QTextDocument>
#include <QToolButton>
#include <gtest/gtest.h>

namespace {

class WishListTest : public ::testing::Test {
protected:
    // Each test starts from this state: the list feeds the memo, the dialog knows the puzzle's
    // words, and the clipboard is empty, which the Paste enabling checks depend on.
    WishListTest() {
        // As the editor binds them: words the list gains show in the memo.
        wishes.OnWordAdded = [this](TObject*, int, const QString& word) {
            dialog.AddWordLine(word);
        };
        // The puzzle words decide which words a commit drops from the memo;
        // FilterBoxCommitsTheMemoAndNarrowsTheWords shows OWL going away.
        dialog.SetPuzzleWords(&puzzleWords);
        // The clipboard is shared by the whole process, so text left by an earlier test would
        // enable Paste and break the copy checks.
        QApplication::clipboard()->clear();
    }
    void Wishes(const QStringList& words) {
        for (const QString& word : words)
            wishes.Add(word);
    }
    // FakeServices calls the script with the QDialog it shows. The cast relies on every modal
    // dialog in these tests being the wish list form, and the script's int goes back as the fake's
    // answer.
    void User(std::function<int(TfrmWordWishList&)> user) {
        fake.OnModal([user = std::move(user)](QDialog& form) {
            return user(static_cast<TfrmWordWishList&>(form));
        });
    }
    // Returns mrNone, so the script's return value adds nothing. How the dialog ends is left to
    // whatever the click did, which lets a test click Import and then stay in the dialog.
    static int Click(QAbstractButton* button) {
        QTest::mouseClick(button, Qt::LeftButton);
        return mrNone;
    }
    // Types each line into the memo, Return between them.
    static void TypeLines(TfrmWordWishList& form, const QStringList& lines) {
        form.memAllWordList->setFocus();
        // Ctrl+End puts the caret after the existing words. TypeLines(form, {"", "yak"}) on a memo
        // holding CAT therefore types nothing, presses Return and then yak, which gives CAT then
        // YAK.
        XcbKeyClick(form.memAllWordList, Qt::Key_End, Qt::ControlModifier);
        for (int i = 0; i < lines.size(); ++i) {
            if (i > 0)
                XcbKeyClick(form.memAllWordList, Qt::Key_Return);
            XcbKeyClicks(form.memAllWordList, lines[i]);
        }
    }
    // Drags the mouse over the memo's first line, as a user selects a word.
    static void SelectFirstLine(TfrmWordWishList& form) {
        TColourMemo* memo = form.memAllWordList;
        // Both points are the centres of caret rectangles, at the start and at the end of the
        // first block. The drag therefore covers exactly that line's text.
        QTextCursor line(memo->document()->firstBlock());
        const QPoint start = memo->cursorRect(line).center();
        line.movePosition(QTextCursor::EndOfBlock);
        const QPoint end = memo->cursorRect(line).center();
        QTest::mousePress(memo->viewport(), Qt::LeftButton, Qt::NoModifier, start);
        QTest::mouseMove(memo->viewport(), end);
        QTest::mouseRelease(memo->viewport(), Qt::LeftButton, Qt::NoModifier, end);
    }
    static void ClickSearchBox(TfrmWordWishList& form) {
        // Clicking into the search box commits the memo to the list, as the filter test shows.
        QTest::mouseClick(form.cedSearch, Qt::LeftButton);
    }

    // Members are built in declaration order. owner exists before dialog takes it as parent and is
    // destroyed after it, and fake is the first built and the last destroyed.
    FakeServices fake;
    QWidget owner;
    TfrmWordWishList dialog{&owner};
    TWordWishList wishes;
    TListedWords puzzleWords;
};

} // namespace

TEST_F(WishListTest, FormAsLaidOut) {
    EXPECT_EQ(dialog.windowTitle(), "Word Wish List Editor");
    EXPECT_EQ(dialog.size(), QSize(287, 215));
    EXPECT_EQ(dialog.GroupBox1->title(), "&Word Wish List");
    EXPECT_EQ(dialog.cedSearch->text(), "<search criteria>");
    // The memo and the filtered list sit in the same rectangle. At the start only the memo is
    // visible.
    EXPECT_EQ(dialog.memAllWordList->geometry(), dialog.lbxFilteredWordList->geometry());
    EXPECT_TRUE(dialog.lbxFilteredWordList->isHidden());
    EXPECT_TRUE(dialog.lbxFilteredWordList->Sorted());

    // Each action becomes "text|statusTip|shortcut", and a separator becomes "-", so one
    // comparison checks the whole menu in order.
    QStringList menu;
    for (QAction* action : dialog.PopupMenu1->actions())
        menu << (action->isSeparator() ? "-"
                                       : action->text() + "|" + action->statusTip() + "|" +
                                             action->shortcut().toString());
    EXPECT_EQ(menu, QStringList({"&Copy|copy text to clipboard|Ctrl+C",
                                 "&Paste|paste text from clipboard|Ctrl+V", "-",
                                 "F&it Word|try to find a space for the word in the puzzle|Ctrl+F",
                                 "-", "&Import...|import word list from file|Ctrl+I",
                                 "&Export...|export word list to file|Ctrl+E"}));

    // The speed buttons, top to bottom, each with its twin action.
    const std::vector<std::pair<QToolButton*, QAction*>> column = {
        {dialog.btnCopy, dialog.actCopy2},
        {dialog.btnPaste, dialog.actPaste2},
        {dialog.btnFitWord, dialog.actFitWord2},
        {dialog.btnImport, dialog.actImport2},
        {dialog.btnExport, dialog.actExport2}};
    // The speed-button actions have no text, so each button shows only its icon, and the y check
    // confirms the column order.
    for (size_t i = 0; i < column.size(); ++i) {
        EXPECT_EQ(column[i].first->defaultAction(), column[i].second);
        EXPECT_TRUE(column[i].second->text().isEmpty());
        EXPECT_FALSE(column[i].first->icon().isNull());
        if (i > 0) {
            EXPECT_GT(column[i].first->y(), column[i - 1].first->y());
        }
    }
    EXPECT_EQ(dialog.btnOK->text(), "OK");
    EXPECT_EQ(dialog.btnCancel->text(), "Cancel");
}

TEST_F(WishListTest, NoWishListRaises) {
    // Passing no list makes Execute raise before anything is shown; MessageOf returns the raised
    // message.
    EXPECT_EQ(MessageOf([&] { dialog.Execute(nullptr); }), "Wish List object not assigned");
}

TEST_F(WishListTest, TypedLinesBecomeTheWishListOnOk) {
    User([&](TfrmWordWishList& form) {
        EXPECT_TRUE(form.memAllWordList->hasFocus());
        // Alt+G is ignored, Left goes back before the y, Delete removes the y and Backspace
        // removes the x, which leaves AB on the last line.
        TypeLines(form, {"cat", "d-o g", "dog", "abxy"});
        XcbKeyClick(form.memAllWordList, Qt::Key_G, Qt::AltModifier);
        XcbKeyClick(form.memAllWordList, Qt::Key_Left);
        XcbKeyClick(form.memAllWordList, Qt::Key_Delete);
        XcbKeyClick(form.memAllWordList, Qt::Key_Backspace);
        EXPECT_EQ(form.memAllWordList->Lines(), QStringList({"CAT", "DOG", "DOG", "AB"}))
            << "upper case at once; blanks, punctuation and keys with Alt never reach the "
               "memo; Delete and Backspace delete";
        return Click(form.btnOK);
    });
    // On OK the duplicate DOG shows up once and AB does not reach the list, so only CAT and DOG
    // are left.
    EXPECT_TRUE(dialog.Execute(&wishes));
    EXPECT_EQ(wishes.Lines(), QStringList({"CAT", "DOG"}));
    // No word was fitted during this run, so FitResult is negative.
    EXPECT_LT(dialog.FitResult(), 0);
}

TEST_F(WishListTest, CancelPutsTheWishListBackAfterAnImport) {
    Wishes({"CAT"});
    const QString file = fake.Folder() + "/words.txt";
    // The tab splits "dog" and "emu" into separate words. CRLF line ends are accepted too, so the
    // file supplies three words.
    WriteBytes(file, "dog\temu\r\nfox\r\n");
    fake.ChooseFile(file);
    User([&](TfrmWordWishList& form) {
        TypeLines(form, {"", "yak"});
        Click(form.btnImport);
        EXPECT_EQ(form.memAllWordList->Lines(), QStringList({"CAT", "YAK", "DOG", "EMU", "FOX"}))
            << "imported words are added below the uncommitted lines";
        return Click(form.btnCancel);
    });
    // Cancel returns false, and the list goes back to its content from before the dialog, even
    // though the memo showed the imported words.
    EXPECT_FALSE(dialog.Execute(&wishes));
    EXPECT_EQ(wishes.Lines(), QStringList({"CAT"}));
    ASSERT_EQ(fake.FileDialogs.size(), 1u);
    EXPECT_FALSE(fake.FileDialogWasSave[0]);
    EXPECT_EQ(fake.FileDialogs[0].Title, "Import Wish List Text File");
    EXPECT_EQ(fake.FileDialogs[0].Filter, "Import File (*.txt)|*.txt|All Files (*.*)|*.*");
}

TEST_F(WishListTest, ImportErrorIsShownAndTheDialogStaysOpen) {
    Wishes({"CAT"});
    fake.ChooseFile(fake.Folder() + "/missing.txt");
    // Queues the answer for the error message box, so the run does not wait for a user.
    fake.Answer(mrOk);
    User([&](TfrmWordWishList& form) {
        Click(form.btnImport);
        EXPECT_TRUE(form.isVisible());
        return Click(form.btnOK);
    });
    EXPECT_TRUE(dialog.Execute(&wishes));
    ASSERT_EQ(fake.Messages.size(), 1u);
    EXPECT_EQ(fake.Messages[0].type, mtError);
    EXPECT_EQ(wishes.Lines(), QStringList({"CAT"}));
}

TEST_F(WishListTest, BinaryFileIsRefusedByNameAndChangesNothing) {
    Wishes({"CAT"});
    const QString file = fake.Folder() + "/picture.txt";
    // Giving the length explicitly keeps the embedded zero bytes and leaves out the literal's
    // terminating zero: 5 + 4 + 2 + 2 + 5 = 18 bytes.
    WriteBytes(file, QByteArray("dog\r\n\x89PNG\0\0\r\nemu\r\n", 18));
    fake.ChooseFile(file);
    fake.Answer(mrOk);
    User([&](TfrmWordWishList& form) {
        Click(form.btnImport);
        EXPECT_TRUE(form.isVisible());
        // The file is refused as a whole: even "dog", which comes before the bad bytes, does not
        // reach the memo.
        EXPECT_EQ(form.memAllWordList->Lines(), QStringList({"CAT"}));
        return Click(form.btnOK);
    });
    EXPECT_TRUE(dialog.Execute(&wishes));
    ASSERT_EQ(fake.Messages.size(), 1u);
    EXPECT_EQ(fake.Messages[0].type, mtError);
    EXPECT_EQ(fake.Messages[0].text, QString("File \"%1\" is not a word list").arg(file));
    EXPECT_EQ(wishes.Lines(), QStringList({"CAT"}));
}

// A line at a time, a large list took minutes: every edit of the memo lays
// out and re-reads its whole text.
TEST_F(WishListTest, ImportedWordsReachTheMemoInOneEdit) {
    Wishes({"CAT"});
    QByteArray bytes;
    QStringList expected{"CAT", "YAK"};
    for (int i = 0; i < 2000; ++i) {
        // Each word is zero-padded to four digits, so i = 7 gives W0007. The file holds it in
        // lower case, and the memo is expected to show it in upper case.
        const QString word = QString("W%1").arg(i, 4, 10, QChar('0'));
        bytes += word.toLower().toLatin1() + "\r\n";
        expected << word;
    }
    const QString file = fake.Folder() + "/words.txt";
    WriteBytes(file, bytes);
    fake.ChooseFile(file);
    int edits = 0;
    User([&](TfrmWordWishList& form) {
        TypeLines(form, {"", "yak"});
        // The handler is connected after the typing, so only the changes made by the import are
        // counted.
        QObject::connect(form.memAllWordList->document(), &QTextDocument::contentsChange, &form,
                         [&edits] { ++edits; });
        Click(form.btnImport);
        EXPECT_EQ(form.memAllWordList->Lines(), expected);
        return Click(form.btnCancel);
    });
    EXPECT_FALSE(dialog.Execute(&wishes));
    EXPECT_LE(edits, 2) << "one append: a new line, then its text";
}

TEST_F(WishListTest, ExportWritesTheWordsTheMemoShows) {
    Wishes({"CAT"});
    const QString file = fake.Folder() + "/out.txt";
    fake.ChooseFile(file);
    User([&](TfrmWordWishList& form) {
        TypeLines(form, {"", "emu"});
        Click(form.btnExport);
        return Click(form.btnOK);
    });
    EXPECT_TRUE(dialog.Execute(&wishes));
    // Export writes the memo's words, uncommitted ones included, with CRLF after each word.
    EXPECT_EQ(ReadBytes(file), "CAT\r\nEMU\r\n") << "typed words are exported too";
    ASSERT_EQ(fake.FileDialogs.size(), 1u);
    EXPECT_TRUE(fake.FileDialogWasSave[0]);
    EXPECT_EQ(fake.FileDialogs[0].Title, "Export Wish List Text File");
    EXPECT_EQ(fake.FileDialogs[0].Filter, "Export File (*.txt)|*.txt|All Files (*.*)|*.*");
    // The save dialog gets no default extension.
    EXPECT_TRUE(fake.FileDialogs[0].DefaultExt.isEmpty());
}

TEST_F(WishListTest, FilterBoxCommitsTheMemoAndNarrowsTheWords) {
    Wishes({"CAT", "BAT", "ATE", "DOG", "R2D2"});
    puzzleWords.Words << "OWL";
    User([&](TfrmWordWishList& form) {
        TypeLines(form, {"", "owl"});
        // The click commits the memo: OWL is dropped because the puzzle already has it, and the
        // rest are sorted.
        ClickSearchBox(form);
        EXPECT_EQ(form.memAllWordList->Lines(), QStringList({"ATE", "BAT", "CAT", "DOG", "R2D2"}))
            << "committed: sorted, and the puzzle's word is gone";
        EXPECT_EQ(form.cedSearch->text(), "");
        // The 2 is dropped, so the filter becomes AT. The list then shows the words that contain
        // AT, and DOG and R2D2 are left out.
        XcbKeyClicks(form.cedSearch, "a2t");
        XcbKeyClick(form.cedSearch, Qt::Key_G, Qt::AltModifier);
        EXPECT_EQ(form.cedSearch->text(), "AT") << "no digits and no keys with Alt in the filter";
        EXPECT_TRUE(form.memAllWordList->isHidden());
        EXPECT_EQ(form.lbxFilteredWordList->Items().Lines(), QStringList({"ATE", "BAT", "CAT"}));
        // Home and then Delete remove the A, which leaves T.
        XcbKeyClick(form.cedSearch, Qt::Key_Home);
        XcbKeyClick(form.cedSearch, Qt::Key_Delete);
        EXPECT_EQ(form.cedSearch->text(), "T") << "Delete deletes";
        XcbKeyClick(form.cedSearch, Qt::Key_End);
        XcbKeyClick(form.cedSearch, Qt::Key_Backspace);
        EXPECT_FALSE(form.memAllWordList->isHidden()) << "an empty filter shows the memo";
        // Leaving the empty box puts the placeholder text back.
        XcbKeyClick(form.cedSearch, Qt::Key_Tab);
        EXPECT_EQ(form.cedSearch->text(), "<search criteria>");
        return Click(form.btnOK);
    });
    EXPECT_TRUE(dialog.Execute(&wishes));
    EXPECT_EQ(wishes.Lines(), QStringList({"ATE", "BAT", "CAT", "DOG", "R2D2"}));
}

TEST_F(WishListTest, PasteFiltersTheClipboardText) {
    QApplication::clipboard()->setText("red, green\nblue");
    User([&](TfrmWordWishList& form) {
        EXPECT_TRUE(form.actPaste2->isEnabled());
        form.memAllWordList->setFocus();
        XcbKeyClick(form.memAllWordList, Qt::Key_V, Qt::ControlModifier);
        // The comma and the space are dropped, while the newline still separates the lines.
        EXPECT_EQ(form.memAllWordList->Lines(), QStringList({"REDGREEN", "BLUE"}));
        return Click(form.btnOK);
    });
    EXPECT_TRUE(dialog.Execute(&wishes));
    // After the paste the clipboard holds the filtered text.
    EXPECT_EQ(QApplication::clipboard()->text(), "REDGREEN\nBLUE");
    // The committed list is sorted, which puts BLUE first.
    EXPECT_EQ(wishes.Lines(), QStringList({"BLUE", "REDGREEN"}));
}

TEST_F(WishListTest, FitWordHandsTheSelectedWordToTheEditor) {
    Wishes({"CAT", "DOG"});
    std::vector<QString> fitted;
    // The handler's result is stored in FitResult. The sender is the dialog itself.
    dialog.OnFitWord = [&](TObject* sender, const QString& word, int& result) {
        EXPECT_EQ(sender, &dialog);
        fitted.push_back(word);
        result = 1;
    };
    User([&](TfrmWordWishList& form) {
        // Fit Word and Copy stay disabled while nothing is selected in the memo.
        EXPECT_FALSE(form.actFitWord->isEnabled());
        EXPECT_FALSE(form.actCopy->isEnabled());
        SelectFirstLine(form);
        EXPECT_TRUE(form.actFitWord->isEnabled());
        XcbKeyClick(form.memAllWordList, Qt::Key_C, Qt::ControlModifier);
        EXPECT_EQ(QApplication::clipboard()->text(), "CAT");
        // The Fit Word button closes the dialog, and Execute still returns true. The selected CAT
        // goes to OnFitWord, and the list is left as it was.
        return Click(form.btnFitWord);
    });
    EXPECT_TRUE(dialog.Execute(&wishes));
    EXPECT_EQ(fitted, std::vector<QString>({"CAT"}));
    EXPECT_EQ(dialog.FitResult(), 1);
    EXPECT_EQ(wishes.Lines(), QStringList({"CAT", "DOG"}));

    // The next run starts without a candidate: Fit Word closes like OK.
    User([&](TfrmWordWishList& form) { return Click(form.btnFitWord); });
    EXPECT_TRUE(dialog.Execute(&wishes));
    EXPECT_EQ(fitted.size(), 1u);
    EXPECT_EQ(dialog.FitResult(), -1);
}

TEST_F(WishListTest, FilteredWordCanBeCopiedAndFitted) {
    Wishes({"CAT", "BAT", "DOG"});
    QString fitted;
    dialog.OnFitWord = [&](TObject*, const QString& word, int& result) {
        fitted = word;
        result = 0;
    };
    User([&](TfrmWordWishList& form) {
        ClickSearchBox(form);
        XcbKeyClicks(form.cedSearch, "at");
        TColourListBox* list = form.lbxFilteredWordList;
        // With the filter AT, the sorted list holds BAT and then CAT, so item(1) is CAT.
        QTest::mouseClick(list->viewport(), Qt::LeftButton, Qt::NoModifier,
                          list->visualItemRect(list->item(1)).center());
        EXPECT_TRUE(form.actCopy2->isEnabled());
        Click(form.btnCopy);
        EXPECT_EQ(QApplication::clipboard()->text(), "CAT") << "the word chosen in the list";
        return Click(form.btnFitWord);
    });
    EXPECT_TRUE(dialog.Execute(&wishes));
    EXPECT_EQ(fitted, "CAT");
    // The handler's 0 is stored as it is, so a zero result stays apart from the -1 that no fit
    // gives.
    EXPECT_EQ(dialog.FitResult(), 0);
}

TEST_F(WishListTest, MemoKeysAndEnabling) {
    Wishes({"CAT"});
    User([&](TfrmWordWishList& form) {
        EXPECT_TRUE(form.actExport->isEnabled());
        EXPECT_FALSE(form.actPaste->isEnabled()) << "nothing on the clipboard";
        QApplication::clipboard()->setText("owl");
        // Paste enabling is updated when the clipboard changes, not only when the dialog opens.
        EXPECT_TRUE(form.actPaste->isEnabled() && form.actPaste2->isEnabled())
            << "Paste follows the clipboard while the dialog is open";
        QApplication::clipboard()->clear();
        EXPECT_FALSE(form.actPaste2->isEnabled());
        XcbKeyClick(form.memAllWordList, Qt::Key_A, Qt::ControlModifier);
        // Ctrl+A is ignored, so select the memo through selectAll instead.
        EXPECT_FALSE(form.memAllWordList->textCursor().hasSelection()) << "Ctrl+A is dropped";
        form.memAllWordList->selectAll();
        XcbKeyClick(form.memAllWordList, Qt::Key_Backspace);
        // With the memo empty, the menu's Export turns off, while its twin on the speed button
        // stays enabled.
        EXPECT_FALSE(form.actExport->isEnabled()) << "nothing to export";
        EXPECT_TRUE(form.actExport2->isEnabled()) << "the speed button stays";
        XcbKeyClick(form.memAllWordList, Qt::Key_Tab);
        EXPECT_TRUE(form.btnOK->hasFocus() || form.cedSearch->hasFocus())
            << "Tab moves on and types nothing";
        EXPECT_EQ(form.memAllWordList->toPlainText(), "");
        return Click(form.btnOK);
    });
    EXPECT_TRUE(dialog.Execute(&wishes));
    // OK commits the empty memo, which leaves the list with no words.
    EXPECT_EQ(wishes.Count(), 0);
}

TEST_F(WishListTest, Screenshot) {
    Wishes({"BADGER", "HEDGEHOG", "OTTER", "WEASEL", "STOAT"});
    User([&](TfrmWordWishList& form) {
        SelectFirstLine(form);
        // Takes two images: the full list with BADGER selected, then the list filtered by E.
        TakeScreenshot(form, "wish-list");
        ClickSearchBox(form);
        XcbKeyClicks(form.cedSearch, "e");
        TakeScreenshot(form, "wish-list-filtered");
        return Click(form.btnCancel);
    });
    // The result is not checked; Cancel only ends the run.
    dialog.Execute(&wishes);
}
