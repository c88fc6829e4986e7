/*
 * Tests the word-game editor window together with its modal dialogs, driving them with mouse
 * clicks and key presses as a user would. Each test gets a fresh fixture: FakeServices stands in
 * for dialogs, file choices and message answers, FakeGameManager is handed to the editor when
 * Preferences or Save needs it, and SetUp opens the editor on a 10 by 10 game. A test queues a
 * script with Fake.OnModal, triggers an editor action, lets that script act inside the dialog the
 * action shows, then checks the editor's status text, word list, grid cells, colours, files or
 * wish list. The wish-list tests often open and cancel the dialog first so that the editor holds a
 * dialog whose wish list refuses the puzzle's words.
 */
#include "EditorTestSupport.h"

#include "designer/controls/ColourEditUn.h"
#include "designer/controls/ColourMemoUn.h"
#include "designer/dialogs/frmFindWordUn.h"
#include "designer/dialogs/frmNewGameUn.h"
#include "designer/dialogs/frmPreferenceUn.h"
#include "designer/dialogs/frmStatisticsUn.h"
#include "designer/dialogs/frmWishListUn.h"
#include "designer/dialogs/frmWordEditorUn.h"
#include "designer/editor/frmGameEditorUn.h"
#include "engine/properties/ColourPresetPropertiesUn.h"
#include "engine/puzzle/GlyphtroveUn.h"
#include "engine/wishlist/WordWishListUn.h"
#include "platform/widgets/ListBox.h"
#include "playwindow/controls/ColourListBoxUn.h"
#include "playwindow/controls/TitleBlockUn.h"
#include "support/FakeServices.h"
#include "support/LargeInputs.h"
#include "support/Screenshot.h"
#include "support/TestFiles.h"
#include "support/XcbKeys.h"

#include <QAction>
#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QScreen>
#include <QScrollBar>
#include <QTabBar>
#include <QTabWidget>
#include <QTest>
#include <QTextBlock>
#include <QToolButton>
#include <gtest/gtest.h>

namespace {

// The editor with the designer's own dialogs, driven as the user drives them.
class EditorWithDialogsTest : public ::testing::Test {
protected:
    // The default title is set before NewGame so that the new game takes it; the title test later
    // expects it as the old title. The event pass lets queued events run before a test starts
    // clicking.
    void SetUp() override {
        Editor.SetDefaultGameTitle("Glyphtrove Game 1");
        Editor.NewGame(10, 10, false);
        QApplication::processEvents();
    }
    // Midpoint of the cell's rectangle in the game control's own coordinates, with integer
    // division: a cell spanning Left 20 to Right 41 gives x = 30.
    QPoint CellCentre(int column, int row) const {
        const TRect rect = Editor.Game()->CellRect(column, row);
        return QPoint((rect.Left + rect.Right) / 2, (rect.Top + rect.Bottom) / 2);
    }
    // Clicks the cell and types the word into the word editor, then OK.
    void TypeWord(int column, int row, const QString& word) {
        // The script must be queued before the click, because the click opens the word editor
        // modally and the typing happens inside it. The word is typed in lower case and the
        // preview is expected to match the word as passed, so callers pass it in upper case.
        // Scripts that press OK themselves return mrNone.
        Fake.OnModal([this, word](QDialog& dialog) {
            auto& editor = dynamic_cast<TfrmWordEditor&>(dialog);
            QTest::keyClicks(editor.cbxWord, word.toLower());
            EXPECT_EQ(Editor.PreviewWord(), word);
            QTest::mouseClick(editor.btnOK, Qt::LeftButton);
            return int(mrNone);
        });
        QTest::mouseClick(Editor.Game(), Qt::LeftButton, Qt::NoModifier, CellCentre(column, row));
    }

    // The preferences window the editor keeps.
    TfrmPreferences& PreferencesWindow() {
        // Found by type among the editor's children, so it holds the state that earlier
        // Preferences runs or loads left in it.
        auto* window = Editor.findChild<TfrmPreferences*>();
        EXPECT_NE(window, nullptr);
        return *window;
    }
    // Runs Preferences, doing in the dialog what the script does before OK.
    void EditPreferences(const std::function<void(TfrmPreferences&)>& script) {
        // The editor gets the fake game manager before the action runs; the save test does the
        // same before Save opens Preferences.
        Editor.SetGameManager(&Manager);
        Fake.OnModal([script](QDialog& dialog) {
            auto& preferences = dynamic_cast<TfrmPreferences&>(dialog);
            script(preferences);
            QTest::mouseClick(preferences.btnOK, Qt::LeftButton);
            return int(mrNone);
        });
        Editor.actPreferences->trigger();
    }
    // Clicks the second tab (index 1), then presses Down in the presets box until the name shows
    // or the last entry is reached, so the loop always ends. It only moves down, so a scheme above
    // the current entry is never reached and the assertion then fails. Because the assertion sits
    // in a helper, a failure returns only from this function.
    static void ChooseScheme(TfrmPreferences& preferences, const QString& name) {
        QTabBar* tabs = preferences.pgcPreferences->findChild<QTabBar*>();
        QTest::mouseClick(tabs, Qt::LeftButton, Qt::NoModifier, tabs->tabRect(1).center());
        preferences.cbxPresets->setFocus();
        while (preferences.cbxPresets->currentText() != name &&
               preferences.cbxPresets->currentIndex() < preferences.cbxPresets->count() - 1)
            QTest::keyClick(preferences.cbxPresets, Qt::Key_Down);
        ASSERT_EQ(preferences.cbxPresets->currentText(), name);
    }
    // The eight roles' colours, foreground then background.
    static std::vector<TColor> ColoursOf(const TWordGameColourPreferences& colours) {
        // Each role adds two entries, so index 2*role holds its foreground and 2*role+1 its
        // background; two lists compare equal only when every role matches in both colours.
        std::vector<TColor> list;
        for (int role = 0; role < WordGameColourRoleCount; ++role) {
            list.push_back(colours.Foreground(TWordGameColourRole(role)));
            list.push_back(colours.Background(TWordGameColourRole(role)));
        }
        return list;
    }
    const TWordGameColourPreferences& GameColours() {
        return *Editor.Game()->GamePreferences()->ColourPreferences();
    }
    // The preset of that name, as the preferences window holds it.
    const TWordGameColourPreferences& Preset(const QString& name) {
        // Looks the name up in the store that the preferences window keeps and dereferences the
        // scheme at the index it returns.
        TGlyphtroveGameColourPresetProperties& store = PreferencesWindow().PresetStore();
        return *store.GetScheme(store.IndexOfScheme(name));
    }
    // The colours a game takes from the preset of that name.
    std::vector<TColor> SchemeColours(const QString& name) {
        // The preset is copied into a fresh preferences object through AssignFromPreset, the same
        // step a game takes, so the result compares directly with a game's colours.
        TWordGameColourPreferences colours;
        colours.AssignFromPreset(Preset(name));
        return ColoursOf(colours);
    }

    // Members are built in declaration order, so the fake services and manager exist before the
    // editor is constructed, and the editor is destroyed first.
    FakeServices Fake;
    FakeGameManager Manager;
    TfrmGameEditor Editor;
};

// Drags over the memo's first line to choose its word, then presses Fit
// Word.
void FitTheFirstWord(TfrmWordWishList& Dialog) {
    // Press at the start of the first block, drag to its end and release: the whole first line is
    // selected, and Fit Word then acts on it. cursorRect gives viewport coordinates, which is why
    // the mouse events go to the viewport.
    TColourMemo* memo = Dialog.memAllWordList;
    QTextCursor cursor(memo->document()->firstBlock());
    const QPoint start = memo->cursorRect(cursor).center();
    cursor.movePosition(QTextCursor::EndOfBlock);
    const QPoint end = memo->cursorRect(cursor).center();
    QTest::mousePress(memo->viewport(), Qt::LeftButton, Qt::NoModifier, start);
    QTest::mouseMove(memo->viewport(), end);
    QTest::mouseRelease(memo->viewport(), Qt::LeftButton, Qt::NoModifier, end);
    QTest::mouseClick(Dialog.btnFitWord, Qt::LeftButton);
}

} // namespace

TEST_F(EditorWithDialogsTest, WordsTypedInTheWordEditorArePlacedAndListed) {
    // HERON runs right from column 1 on row 3, so its fifth letter N lands in column 1 + 4 = 5.
    // Status panel 7 reports the last action.
    TypeWord(1, 1, "OWL");
    TypeWord(1, 3, "HERON");
    EXPECT_EQ(Editor.lbxWords->Items().Lines(), QStringList({"OWL", "HERON"}));
    EXPECT_EQ(Editor.Game()->GetCellText(5, 3), "N");
    EXPECT_EQ(Editor.StatusText(7), "Word added");
}

TEST_F(EditorWithDialogsTest, FindWordHighlightsTheWordsLeftInTheDialog) {
    TypeWord(1, 1, "OWL");
    TypeWord(1, 3, "HERON");
    TypeWord(1, 5, "EMU");
    // A lower-case "o" matches OWL and HERON but not EMU, giving two found words and two selected
    // list lines. Cell (2,1) is the W of OWL and is highlighted, while (2,5) is the M of EMU and
    // is not.
    Fake.OnModal([](QDialog& dialog) {
        auto& find = dynamic_cast<TfrmFindWord&>(dialog);
        QTest::keyClicks(find.coledWord, "o");
        QTest::mouseClick(find.btnOK, Qt::LeftButton);
        return int(mrNone);
    });
    Editor.actFindWord->trigger();
    EXPECT_EQ(Editor.StatusText(7), "2 words found in the game");
    EXPECT_EQ(Editor.lbxWords->selectedItems().size(), 2);
    EXPECT_TRUE(Editor.Game()->CellHasState(2, 1, wgcsHighlighted));
    EXPECT_FALSE(Editor.Game()->CellHasState(2, 5, wgcsHighlighted));
}

TEST_F(EditorWithDialogsTest, StatisticsAndGridSizeRunTheirDialogs) {
    TypeWord(1, 1, "OWL");
    // The statistics dialog is only checked for its type and closed with mrOk.
    Fake.OnModal([](QDialog& dialog) {
        EXPECT_NE(dynamic_cast<TfrmStatistics*>(&dialog), nullptr);
        return int(mrOk);
    });
    Editor.actShowStats->trigger();
    EXPECT_EQ(Editor.StatusText(7), "Statistics shown");
    // The grid already holds a word, so a Yes is queued to answer the message that Change Grid
    // Size shows; the resize then empties the word list.
    Fake.Answer(mrYes);
    Fake.OnModal([](QDialog& dialog) {
        auto& size = dynamic_cast<TfrmNewGame&>(dialog);
        QTest::mouseClick(size.btnOK, Qt::LeftButton);
        return int(mrNone);
    });
    Editor.actGridSize->trigger();
    EXPECT_EQ(Editor.StatusText(7), "Game size changed");
    EXPECT_TRUE(Editor.lbxWords->Items().Lines().isEmpty());
}

// A game as large as a file may hold: Change Grid Size opens at the
// dialog's largest size, Ctrl+L narrows it by one, and the new grid and the
// window keep to the dialog's range and the screen.
TEST_F(EditorWithDialogsTest, ChangeGridSizeOfTheLargestGameKeepsToTheDialogsRange) {
    // SetGridSize does not mark the game modified, as the assertion checks, so no save prompt
    // comes before the size dialog.
    Editor.Game()->SetGridSize(255, 255);
    ASSERT_FALSE(Editor.Game()->Modified());
    QString opened;
    Fake.OnModal([&](QDialog& dialog) {
        auto& size = dynamic_cast<TfrmNewGame&>(dialog);
        // The label is read as the dialog opens: 255 columns appear as 30 x 30, the dialog's
        // largest size. Ctrl+L then takes one column off, giving the 29 by 30 grid and the "29 x
        // 30" text in status panel 5.
        opened = size.lblSize->text();
        // The editor, shown just before, may have taken the activation back.
        QApplication::setActiveWindow(&size);
        XcbKeyClick(&size, Qt::Key_L, Qt::ControlModifier);
        QTest::mouseClick(size.btnOK, Qt::LeftButton);
        return int(mrNone);
    });
    Editor.actGridSize->trigger();
    QApplication::processEvents();
    EXPECT_EQ(opened, "30 x 30");
    EXPECT_EQ(Editor.Game()->ColCount(), 29);
    EXPECT_EQ(Editor.Game()->RowCount(), 30);
    EXPECT_EQ(Editor.StatusText(5), "29 x 30");
    const QRect screen = Editor.screen()->availableGeometry();
    EXPECT_LE(Editor.width(), screen.width());
    EXPECT_LE(Editor.height(), screen.height());
}

TEST_F(EditorWithDialogsTest, TheDefaultSchemeColoursEveryNewEditor) {
    // The scheme file is written after the fixture's editor was built, so only the editor made
    // next reads it. Its Default section sets the normal word's text and background to entries 12
    // and 11 of StandardColourTable.
    WriteBytes(Fake.ProgramFolder() + "/Colour Schemes.dat",
               "[General]\r\nTitle=Colour Scheme Presets File\r\n[Sunny]\r\n"
               "[Default]\r\nWordText=12\r\nWordBG=11\r\n");
    TfrmGameEditor editor;
    const TWordGameColourPreferences& colours =
        *editor.Game()->GamePreferences()->ColourPreferences();
    EXPECT_EQ(colours.Foreground(crNormalWord), StandardColourTable[12]);
    EXPECT_EQ(colours.Background(crNormalWord), StandardColourTable[11]);
    EXPECT_EQ(ColoursOf(GameColours()), SchemeColours("Default"))
        << "the editor made before the file keeps the built-in scheme";
}

TEST_F(EditorWithDialogsTest, PreferencesTitleTypedInTheDialogBecomesTheEditorsTitle) {
    QString oldTitle;
    // Records the title that the editor reports as the old one when the title changes.
    Editor.OnTitleChanged = [&](TObject*, const QString& old, TWordGameProperties*) {
        oldTitle = old;
    };
    EditPreferences([](TfrmPreferences& preferences) {
        // Selecting all first makes the typed text replace the default title rather than add to
        // it.
        preferences.coledTitle->setFocus();
        preferences.coledTitle->selectAll();
        QTest::keyClicks(preferences.coledTitle, "Owl Walk");
    });
    EXPECT_EQ(Editor.GetGameTitle(), "Owl Walk");
    EXPECT_EQ(Editor.tbPuzzleTitle->Caption(), "Owl Walk");
    EXPECT_EQ(oldTitle, "Glyphtrove Game 1");
    EXPECT_EQ(Editor.StatusText(7), "Preferences edited");
}

TEST_F(EditorWithDialogsTest, LoadingAGameHandsItsColoursAndOptionsToThePreferences) {
    TypeWord(1, 1, "OWL");
    TWordGameProperties& properties = *Editor.Game()->GamePreferences();
    // Including the colour scheme makes the game file carry Blue Skies, and the hint count 7
    // travels with it.
    properties.SetIncludeColourScheme(true);
    properties.ColourPreferences()->AssignFromPreset(Preset("Blue Skies"));
    properties.SetHints(7);
    const QString file = Fake.Folder() + "/skies.gtg";
    Editor.Game()->SaveToFile(file);

    // A second editor with its own title and a 5 by 5 game, so every value checked afterwards has
    // to come from the file.
    TfrmGameEditor loaded;
    loaded.SetDefaultGameTitle("Glyphtrove Game 2");
    loaded.NewGame(5, 5, false);
    Fake.ChooseFile(file, 1);
    loaded.actLoadGame->trigger();
    // The preferences window is read without being opened: loading alone must have set its preset,
    // hint count and check box.
    auto& preferences = *loaded.findChild<TfrmPreferences*>();
    EXPECT_EQ(preferences.cbxPresets->currentText(), "Blue Skies");
    EXPECT_EQ(preferences.edHintsAllowed->text(), "7");
    EXPECT_TRUE(preferences.cbxIncludeColourScheme->isChecked());
}

// Save asks for a title first when the game has the default one; a game
// file whose creation text is no date must not stop it.
TEST_F(EditorWithDialogsTest, SaveOfAGameWhoseCreationTextIsNoDateShowsItAndSaves) {
    TypeWord(1, 1, "OWL");
    // The creation text is kept as given and shown unchanged in the Created field.
    Editor.Game()->GamePreferences()->SetGameCreated("Christmas 2024");
    const QString file = Fake.Folder() + "/odd.gtg";
    Editor.Game()->SaveToFile(file);
    Fake.ChooseFile(file, 1);
    // Loading the saved file leaves the default title, which is what makes Save open Preferences
    // first; the assertion guards that precondition.
    Editor.actLoadGame->trigger();
    ASSERT_EQ(Editor.GetGameTitle(), "Glyphtrove Game 1");
    // Bytes of the file before the save; the backup written next to it must equal them exactly.
    const QByteArray before = ReadBytes(file);

    Editor.SetGameManager(&Manager);
    Fake.OnModal([](QDialog& dialog) {
        auto& preferences = dynamic_cast<TfrmPreferences&>(dialog);
        EXPECT_EQ(preferences.txtCreated->text(), "Christmas 2024");
        preferences.coledAuthor->setFocus();
        QTest::keyClicks(preferences.coledAuthor, "Ann");
        QTest::mouseClick(preferences.btnOK, Qt::LeftButton);
        return int(mrNone);
    });
    Editor.actSaveGame->trigger();
    // No message was raised, neither about the creation text nor about the save.
    EXPECT_TRUE(Fake.Messages.empty());
    EXPECT_EQ(Editor.StatusText(7), "Game file saved");
    EXPECT_FALSE(Editor.Game()->Modified());
    EXPECT_EQ(ReadBytes(Fake.Folder() + "/odd.bak"), before);
    EXPECT_TRUE(ReadBytes(file).contains("Ann"));
}

TEST_F(EditorWithDialogsTest, ScreenshotOfTheEditorAfterPreferencesChangedItsColours) {
    TypeWord(1, 1, "OWL");
    TypeWord(1, 3, "HERON");
    TypeWord(6, 0, "EMU");
    // The editor's word list takes the highlighted background, while the game panel and an empty
    // cell take the normal word background of the chosen scheme.
    EditPreferences([](TfrmPreferences& preferences) { ChooseScheme(preferences, "Blue Skies"); });
    EXPECT_EQ(ColoursOf(GameColours()), SchemeColours("Blue Skies"));
    EXPECT_EQ(Editor.lbxWords->Color(), GameColours().Background(crHighlighted));
    EXPECT_EQ(Editor.pnlGame->palette().color(QPalette::Window),
              ToQColor(GameColours().Background(crNormalWord)));
    EXPECT_EQ(Editor.Game()->GetCellColour(0, 0), GameColours().Background(crNormalWord))
        << "an empty cell";
    // The preferences dialog shows the game's scheme the next time it opens.
    EditPreferences([](TfrmPreferences& preferences) {
        EXPECT_EQ(preferences.cbxPresets->currentText(), "Blue Skies");
    });
    const QRect line = Editor.lbxWords->visualItemRect(Editor.lbxWords->item(1));
    QTest::mouseClick(Editor.lbxWords->viewport(), Qt::LeftButton, Qt::NoModifier, line.center());
    TakeScreenshot(Editor, "editor-preferences-colours");
}

TEST_F(EditorWithDialogsTest, AWordAddedInTheWishListIsFittedByTheEditor) {
    TypeWord(1, 1, "OWL");
    Fake.OnModal([](QDialog& dialog) {
        // HERON is typed into the memo as its first line, then fitted. Afterwards it remains in
        // the wish list, and the word editor's column and row fields give the cell checked for
        // highlighting.
        auto& wishes = dynamic_cast<TfrmWordWishList&>(dialog);
        TColourMemo* memo = wishes.memAllWordList;
        memo->setFocus();
        QTest::keyClicks(memo, "HERON");
        FitTheFirstWord(wishes);
        return int(mrNone);
    });
    Editor.actWishList->trigger();
    TGlyphtroveEditor& game = *Editor.Game();
    EXPECT_EQ(game.WishList()->Lines(), QStringList({"HERON"}));
    EXPECT_EQ(Editor.StatusText(7), "Word fit successful");
    auto& wordEditor = *Editor.findChild<TfrmWordEditor*>();
    const int column = wordEditor.coledColumn->text().toInt();
    const int row = wordEditor.coledRow->text().toInt();
    EXPECT_TRUE(game.CellHasState(column, row, wgcsHighlighted));

    // Words placed later are refused by the wish list too.
    TypeWord(1, 5, "EMU");
    // Add returns -1 for a refused word and an index of at least 0 for an accepted one.
    EXPECT_EQ(game.WishList()->Add("EMU"), -1);
    EXPECT_GE(game.WishList()->Add("YAK"), 0);
}

namespace {

// Words as the wish list holds them: upper-cased and sorted.
QStringList LargeWishes(const QStringList& words) {
    // Upper-cases each word and sorts the result, so the list compares equal to the wish list's
    // own order.
    QStringList wishes;
    for (const QString& word : words)
        wishes << word.toUpper();
    wishes.sort();
    return wishes;
}

// Lists this long are compared without printing them all.
testing::AssertionResult SameWords(const QStringList& actual, const QStringList& expected) {
    if (actual == expected)
        return testing::AssertionSuccess();
    // first becomes the length of the common prefix: actual [A, B, C] against expected [A, X]
    // gives 1. Only the sizes and that index are printed.
    qsizetype first = 0;
    while (first < actual.size() && first < expected.size() && actual[first] == expected[first])
        ++first;
    return testing::AssertionFailure() << actual.size() << " words, not " << expected.size()
                                       << "; the first difference at " << first;
}

// Runs the wish-list dialog once and cancels it: the dialog then holds the
// editor's wish list and hands it the puzzle's words to refuse.
void OpenAndCancelTheWishList(FakeServices& fake, TfrmGameEditor& editor) {
    // The script returns mrCancel without touching the dialog.
    fake.OnModal([](QDialog&) { return int(mrCancel); });
    editor.actWishList->trigger();
}

} // namespace

TEST_F(EditorWithDialogsTest, AHundredThousandImportedWordsPassOkTheFilterAndCancel) {
    const QStringList words = LargeWordList();
    const QStringList wishes = LargeWishes(words);
    const QString file = Fake.Folder() + "/words.txt";
    WriteWordListFile(file, words);
    Fake.ChooseFile(file);
    Fake.OnModal([](QDialog& dialog) {
        auto& form = dynamic_cast<TfrmWordWishList&>(dialog);
        // Import reads the file chosen above and OK keeps the words in the game's wish list.
        QTest::mouseClick(form.btnImport, Qt::LeftButton);
        QTest::mouseClick(form.btnOK, Qt::LeftButton);
        return int(mrNone);
    });
    Editor.actWishList->trigger();
    TWordWishList& list = *Editor.Game()->WishList();
    EXPECT_TRUE(SameWords(list.Lines(), wishes));

    Fake.OnModal([&](QDialog& dialog) {
        auto& form = dynamic_cast<TfrmWordWishList&>(dialog);
        EXPECT_TRUE(SameWords(form.memAllWordList->Lines(), wishes));
        // The editor, active again since the first run, hands the focus
        // over only now: a click before would not reach the filter box.
        EXPECT_TRUE(QTest::qWaitFor([&] { return QApplication::activeWindow() == &form; }));
        QTest::mouseClick(form.cedSearch, Qt::LeftButton);
        // The filter is typed in lower case but checked against the upper-case words containing
        // QZ, so the dialog's filter ignores case. Cancel afterwards must leave the wish list as
        // it was.
        XcbKeyClicks(form.cedSearch, "qz");
        const QStringList filtered = form.lbxFilteredWordList->Items().Lines();
        EXPECT_TRUE(SameWords(filtered, wishes.filter("QZ")));
        QTest::mouseClick(form.btnCancel, Qt::LeftButton);
        return int(mrNone);
    });
    Editor.actWishList->trigger();
    EXPECT_TRUE(SameWords(list.Lines(), wishes));
}

TEST_F(EditorWithDialogsTest, TheWishListRefusesThePuzzlesWordsThroughEveryChangeOfThem) {
    OpenAndCancelTheWishList(Fake, Editor);
    // Steps run in order on the same game, so each one starts from the words the previous steps
    // left. A word in Taken is really added, so it stays in the wish list for later steps.
    struct Step {
        const char* Name;
        std::function<void(TGlyphtroveEditor&)> Change;
        QStringList Refused, Taken;
    };
    const Step steps[] = {
        {"placed",
         [](TGlyphtroveEditor& game) {
             // Lower-case "gnu" below is refused as well, so the refusal ignores case.
             game.PlaceWord(0, 0, wdRight, "OWL", false);
             game.PlaceWord(0, 2, wdRight, "EMU", false);
             game.PlaceWord(0, 4, wdRight, "GNU", false);
         },
         {"OWL", "EMU", "gnu"},
         {"YAK"}},
        {"renamed",
         [](TGlyphtroveEditor& game) { game.ChangeWord(0, 0, 0, wdRight, "COW", false); },
         {"COW", "EMU"},
         {"OWL"}},
        {"deleted",
         [](TGlyphtroveEditor& game) { game.DeleteWordByText("EMU"); },
         {"COW", "GNU"},
         {"EMU"}},
        {"cleared",
         [this](TGlyphtroveEditor&) { Editor.NewGame(10, 10, false); },
         {},
         {"COW", "GNU"}},
    };
    for (const Step& step : steps) {
        step.Change(*Editor.Game());
        // Fetched again on every step, so a step that starts a new game is checked against the
        // wish list the editor then holds.
        TWordWishList& wishes = *Editor.Game()->WishList();
        for (const QString& word : step.Refused)
            EXPECT_EQ(wishes.Add(word), -1) << step.Name << ": " << word.toStdString();
        for (const QString& word : step.Taken)
            EXPECT_GE(wishes.Add(word), 0) << step.Name << ": " << word.toStdString();
    }
}

TEST_F(EditorWithDialogsTest, AGameWithAHundredThousandWishesLoadsThemAllAndFitsOne) {
    const QStringList wishes = LargeWishes(LargeWordList());
    const QString file = Fake.Folder() + "/wishes.gtg";
    {
        // The puzzle lives only inside this block, so the file is fully written before the editor
        // loads it. OWL is both placed and wished for.
        TCustomGlyphtrove puzzle;
        puzzle.SetGridSize(15, 15);
        puzzle.PlaceWord(0, 0, wdRight, "OWL", false);
        TStringList words(wishes + QStringList{"OWL"});
        puzzle.WishList()->Assign(&words);
        puzzle.SaveToFile(file);
    }
    OpenAndCancelTheWishList(Fake, Editor);
    auto& dialog = *Editor.findChild<TfrmWordWishList*>();
    int memoEdits = 0;
    // Counts every change to the hidden dialog's memo while the game loads; none is expected.
    QObject::connect(dialog.memAllWordList->document(), &QTextDocument::contentsChange, &dialog,
                     [&memoEdits] { ++memoEdits; });
    Editor.LoadGameFile(file);
    TWordWishList& list = *Editor.Game()->WishList();
    // The expected list lacks OWL, so loading dropped the placed word from the wishes.
    EXPECT_TRUE(SameWords(list.Lines(), wishes)) << ": the puzzle's word is refused";
    EXPECT_EQ(memoEdits, 0) << "the hidden dialog takes its words when it opens";

    Fake.OnModal([&](QDialog&) {
        EXPECT_TRUE(SameWords(dialog.memAllWordList->Lines(), wishes));
        FitTheFirstWord(dialog);
        return int(mrNone);
    });
    Editor.actWishList->trigger();
    EXPECT_EQ(Editor.StatusText(7), "Word fit successful");
    EXPECT_TRUE(SameWords(list.Lines(), wishes));
}

TEST_F(EditorWithDialogsTest, TheLargestGameListsEveryWordAndTheWishListRefusesThem) {
    const QString file = Fake.Folder() + "/largest.gtg";
    SaveLargestGame(file);
    OpenAndCancelTheWishList(Fake, Editor);
    Editor.LoadGameFile(file);
    QStringList words;
    // The word list must hold every word of the largest game, in the same order as the editor's
    // list box.
    Editor.Game()->GetWordList(words);
    ASSERT_EQ(words.size(), LargestGameWords);
    EXPECT_TRUE(SameWords(Editor.lbxWords->Items().Lines(), words));

    TWordWishList& list = *Editor.Game()->WishList();
    const QString first = LargestGameWord(0), last = LargestGameWord(LargestGameWords - 1);
    // The first word in lower case and the last word are both refused, while a word outside the
    // puzzle is accepted.
    EXPECT_EQ(list.Add(first.toLower()), -1);
    EXPECT_EQ(list.Add(last), -1);
    EXPECT_GE(list.Add("HERON"), 0);
    // A word taken off the puzzle may be wished for again.
    Editor.Game()->DeleteWordByText(last);
    EXPECT_GE(list.Add(last), 0);
}

// More words than the memo shows: it opens at the first, after a load has
// given the hidden dialog the words and after the memo was left at its end.
TEST_F(EditorWithDialogsTest, TheWishListOpensAtItsFirstWord) {
    // True only when the memo is scrolled to the top and the text at the viewport's top-left
    // corner belongs to the first block.
    const auto firstLineShown = [](TColourMemo* memo) {
        return memo->verticalScrollBar()->value() == 0 &&
               memo->cursorForPosition(QPoint(1, 1)).blockNumber() == 0;
    };
    // Both counts exceed the lines the memo shows. The zero-padded names WORD00 to WORD24 keep
    // numeric order once sorted.
    for (const int count : {16, 25}) {
        TWordWishList& wishes = *Editor.Game()->WishList();
        wishes.Clear();
        for (int i = 0; i < count; ++i)
            wishes.Add(QString("WORD%1").arg(i, 2, 10, QChar('0')));
        Fake.OnModal([&](QDialog& dialog) {
            TColourMemo* memo = dynamic_cast<TfrmWordWishList&>(dialog).memAllWordList;
            EXPECT_EQ(memo->document()->blockCount(), count);
            EXPECT_TRUE(firstLineShown(memo)) << count << " words";
            // Ctrl+End leaves the memo scrolled to its end; the second opening must still show the
            // first word.
            XcbKeyClick(memo, Qt::Key_End, Qt::ControlModifier);
            EXPECT_FALSE(firstLineShown(memo));
            return int(mrCancel);
        });
        Editor.actWishList->trigger();
        Fake.OnModal([&](QDialog& dialog) {
            TColourMemo* memo = dynamic_cast<TfrmWordWishList&>(dialog).memAllWordList;
            EXPECT_TRUE(firstLineShown(memo)) << count << " words, opened again";
            return int(mrCancel);
        });
        Editor.actWishList->trigger();
    }
}
