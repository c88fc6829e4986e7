/*
 * Tests of the game editor form, run through the EditorTest fixture. Each test builds or changes a
 * grid with the fixture's helpers (AddWord, Click, SelectLines) and its fakes (Fake, WordEditor,
 * Preferences, Manager). It then checks the word list, the cell states, the status panels and the
 * help panel text. Word editor scripts, queued message answers and ChooseWordAnswers entries are
 * pushed before the click or action that opens the dialog that uses them. Layout tests call
 * QApplication::processEvents after a resize or a new game, so that pending layout has run before
 * any geometry is read.
 */
#include "EditorTestSupport.h"

#include "designer/editor/EditorPicturesUn.h"
#include "designer/editor/EditorTextsUn.h"
#include "platform/values/Colors.h"
#include "playwindow/controls/TitleBlockUn.h"
#include "support/ClosingLines.h"
#include "support/Screenshot.h"

#include "designer/controls/ColourMemoUn.h"
#include <QAction>
#include <QContextMenuEvent>
#include <QFrame>
#include <QLabel>
#include <QMenuBar>
#include <QSplitter>
#include <QStatusBar>
#include <QToolBar>
#include <cstdint>
#include <limits>

namespace {

// Separators become "-" so that a whole menu, separators included, can be compared in order with
// one literal list; a File menu of Reset, a separator and Load gives {"&Reset", "-", "&Load
// Game..."}.
QStringList Captions(const QList<QAction*>& actions) {
    QStringList captions;
    for (QAction* action : actions)
        captions << (action->isSeparator() ? QString("-") : action->text());
    return captions;
}

} // namespace

// Every status panel shows its text whole.
static void ExpectStatusTextsWhole(const TfrmGameEditor& editor) {
    // Searches all QLabel descendants of the status bar, not only its direct children, and
    // measures each text in the label's own font; the text is streamed into the failure so that
    // the overflowing panel can be named.
    for (const QLabel* panel : editor.sbInfo->findChildren<QLabel*>())
        EXPECT_LE(panel->fontMetrics().horizontalAdvance(panel->text()),
                  panel->contentsRect().width())
            << panel->text().toStdString();
}

TEST_F(EditorTest, FormHasItsCaptionPanelsAndStartState) {
    EXPECT_EQ(Editor->windowTitle(), "Glyphtrove Game Editor");
    EXPECT_EQ(Editor->pnlRightPane->width(), 200);
    EXPECT_EQ(Editor->tbPuzzleTitle->height(), 32);
    EXPECT_EQ(Editor->tbWordList->Caption(), "Word List");
    EXPECT_EQ(Editor->tbHelp->Caption(), "Interactive Help");
    EXPECT_EQ(Editor->pnlHelp->height(), 162);
    // Separators are skipped because they have no button to measure; every other toolbar action
    // must have a 25 by 25 widget.
    for (QAction* action : Editor->tbMain->actions())
        if (!action->isSeparator()) {
            EXPECT_EQ(Editor->tbMain->widgetForAction(action)->size(), QSize(25, 25))
                << action->text().toStdString();
        }
    EXPECT_TRUE(Editor->memHelp->isReadOnly());
    // The welcome report, the size, no words and no modified mark.
    EXPECT_EQ(Editor->StatusText(7), "Welcome to Glyphtrove, by Fernhallow Software");
    ExpectStatusTextsWhole(*Editor);
    // The word list, first in the tab order, takes the focus as the window shows.
    EXPECT_EQ(Editor->HelpPanelText(), Help(65308));
    // Panel 0 is the modified mark, 1 and 2 are the word caption and count, 4 and 5 are the size
    // caption and value, and 7 is the report line.
    EXPECT_EQ(Editor->StatusText(0), "");
    EXPECT_EQ(Editor->StatusText(1), "Words");
    EXPECT_EQ(Editor->StatusText(2), "0");
    EXPECT_EQ(Editor->StatusText(4), "Game Size");
    EXPECT_EQ(Editor->StatusText(5), "10 x 10");
    EXPECT_EQ(Editor->pnlGame->minimumSize(), QSize(160, 160));
    // The grid lies 8 pixels inside its panel.
    EXPECT_EQ(Game->geometry(), Editor->pnlGame->rect().adjusted(8, 8, -8, -8));
    EXPECT_FALSE(Editor->actShowAllWords->isEnabled());
    EXPECT_FALSE(Editor->actFindWord->isEnabled());
    EXPECT_FALSE(Editor->actRemoveWord->isEnabled());
    // Help waits for a game manager that has a help file.
    EXPECT_FALSE(Editor->actHelpContents->isEnabled());
    // The help actions are checked one at a time, first with no manager and then with a manager
    // whose Help flag is false; all three are enabled only once a manager with Help set to true is
    // attached.
    Editor->SetGameManager(nullptr);
    EXPECT_FALSE(Editor->actHowToUse->isEnabled());
    Manager.Help = false;
    Editor->SetGameManager(&Manager);
    EXPECT_FALSE(Editor->actShowTutorial->isEnabled());
    Manager.Help = true;
    Editor->SetGameManager(&Manager);
    for (QAction* action : {Editor->actHelpContents, Editor->actHowToUse, Editor->actShowTutorial})
        EXPECT_TRUE(action->isEnabled());
    EXPECT_EQ(Editor->tbPuzzleTitle->Caption(), "Glyphtrove Game 1");
}

// An open menu with an item under the mouse: Words, Game Size and the other
// panels stay; no hint takes their place.
TEST_F(EditorTest, AMenuItemsHintLeavesTheStatusPanelsInPlace) {
    // The menu popup and the mouse moves below need real, exposed windows, so the editor is shown
    // and waited for first.
    Editor->show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(Editor.get()));
    QMenu* menu = Editor->mnuGame;
    menu->popup(Editor->mapToGlobal(QPoint(40, 40)));
    ASSERT_TRUE(QTest::qWaitForWindowExposed(menu));
    QAction* item = nullptr;
    // Picks the first real item that has a status tip, because only such an item could push a hint
    // into the status bar.
    for (QAction* action : menu->actions())
        if (!action->isSeparator() && !action->statusTip().isEmpty()) {
            item = action;
            break;
        }
    ASSERT_NE(item, nullptr);
    const QPoint centre = menu->actionGeometry(item).center();
    // The first move lands two pixels above the centre and the second lands on it, so the menu
    // receives a real movement onto the item and makes it active.
    QTest::mouseMove(menu, centre - QPoint(0, 2));
    QTest::mouseMove(menu, centre);
    EXPECT_EQ(menu->activeAction(), item);
    // An empty current message means no temporary status tip was written over the panels.
    EXPECT_TRUE(Editor->sbInfo->currentMessage().isEmpty())
        << Editor->sbInfo->currentMessage().toStdString();
    for (QLabel* panel :
         Editor->sbInfo->findChildren<QLabel*>(QString(), Qt::FindDirectChildrenOnly))
        EXPECT_TRUE(panel->isVisible()) << panel->text().toStdString();
    // Eight direct-child panels, matching the StatusText indices 0 to 7 that the tests read.
    EXPECT_EQ(Editor->sbInfo->findChildren<QLabel*>(QString(), Qt::FindDirectChildrenOnly).size(),
              8);
    // Closes the popup so that it does not outlive the test.
    menu->hide();
}

TEST_F(EditorTest, WindowIsCentredOnTheDesktopWhenFirstShown) {
    // Fake.Placements records each placement request in order; the first must be the editor
    // itself, centred on the desktop.
    ASSERT_FALSE(Fake.Placements.empty());
    EXPECT_EQ(Fake.Placements[0].first, Editor.get());
    EXPECT_EQ(Fake.Placements[0].second, poDesktopCenter);
}

TEST_F(EditorTest, WordListMenuSelectsTheLineUnderTheMouseAndKeepsTheOthers) {
    AddWord("CAT", 0, 0, wdRight);
    AddWord("DOG", 0, 2, wdRight);
    AddWord("EMU", 0, 4, wdRight);
    // CAT's line is selected before the context menu is requested on EMU's line, so the check
    // below shows that the earlier selection is kept.
    SelectLines({0});
    const QRect rect = Editor->lbxWords->visualItemRect(Editor->lbxWords->item(2));
    // The event position is in viewport coordinates and its global position is mapped from the
    // viewport, which is the widget the list's mouse handling reads.
    QContextMenuEvent request(QContextMenuEvent::Mouse, rect.center(),
                              Editor->lbxWords->viewport()->mapToGlobal(rect.center()));
    QApplication::sendEvent(Editor->lbxWords->viewport(), &request);
    EXPECT_TRUE(Editor->pmWordList->isVisible());
    Editor->pmWordList->hide();
    // Two lines: CAT from before and EMU under the mouse; their middle letters at (1,0) and (1,4)
    // are highlighted, while DOG is not part of the selection.
    EXPECT_EQ(Editor->lbxWords->selectedItems().size(), 2);
    EXPECT_TRUE(Game->CellHasState(1, 0, wgcsHighlighted));
    EXPECT_TRUE(Game->CellHasState(1, 4, wgcsHighlighted));
    EXPECT_EQ(Editor->HelpPanelText(), Help(65251));
    // The mouse over the panel around the grid explains the grid.
    QTest::mouseMove(Editor->pnlGame, QPoint(2, 2));
    EXPECT_EQ(Editor->HelpPanelText(), Help(65307));
}

TEST_F(EditorTest, MenusBarAndPopupsHoldTheirActionsInOrder) {
    EXPECT_EQ(Captions(Editor->mnuFile->actions()),
              QStringList({"&Reset", "-", "&Load Game...", "Save Game...", "Save Game &As...", "-",
                           "Print &Setup...", "Print Pre&view", "&Print Game...", "-",
                           "&Hide Editor", "&Close Editor"}));
    EXPECT_EQ(Captions(Editor->mnuWord->actions()),
              QStringList({"Show &All Words", "&Hide Words", "-", "&Find Word...",
                           "Find &Pattern...", "Find D&uplicates", "-", "&Remove Word"}));
    EXPECT_EQ(Captions(Editor->mnuGame->actions()),
              QStringList({"&Word Wish List", "&Change Grid Size...", "-", "&Finish", "&Unfinish",
                           "-", "&Show Statisics", "-", "&Preferences..."}));
    EXPECT_EQ(Captions(Editor->mnuHelp->actions()),
              QStringList({"Help Contents...", "How to use...", "Tutorial...", "-",
                           "Hide Interactive Help", "&Show Interactive Help", "-", "&About..."}));
    EXPECT_EQ(Captions(Editor->tbMain->actions()),
              QStringList({"&Reset", "&Load Game...", "Save Game...", "&Print Game...",
                           "&Hide Editor", "-", "Show &All Words", "&Hide Words", "&Find Word...",
                           "Find &Pattern...", "Find D&uplicates", "&Remove Word", "-", "&Finish",
                           "&Unfinish", "&Preferences...", "&Word Wish List"}));
    EXPECT_EQ(
        Captions(Editor->pmWordList->actions()),
        QStringList({"Show &All Words", "&Hide Words", "-", "&Find Word...", "-", "&Remove Word"}));
    EXPECT_EQ(Captions(Editor->pmGrid->actions()),
              QStringList({"&Edit...", "&Add Word", "-", "&Remove Word", "&Erase Selection",
                           "&Make Dummy"}));
    // Four top-level menus: File, Word, Game and Help.
    EXPECT_EQ(Editor->menuBar()->actions().size(), 4);
    // Print setup, print preview and Show Interactive Help are in the menus but hidden; Show
    // Interactive Help appears only once the help panel is hidden.
    EXPECT_FALSE(Editor->actPrinterSetup->isVisible());
    EXPECT_FALSE(Editor->actPrintPreview->isVisible());
    EXPECT_FALSE(Editor->actShowHelp->isVisible());
}

TEST_F(EditorTest, ActionsCarryShortcutsHintsAndPictures) {
    struct Row {
        QAction* action;
        const char* caption;
        const char* shortcut;
        const char* hint;
    };
    // Each row gives an action's caption, its shortcut (empty for none, since an empty key
    // sequence prints as "") and the one hint that must serve as both tooltip and status tip.
    const Row rows[] = {
        {Editor->actResetGame, "&Reset", "", "clear grid and reset game"},
        {Editor->actLoadGame, "&Load Game...", "Ctrl+O", "load game from disk"},
        {Editor->actSaveGame, "Save Game...", "Ctrl+S", "save game to disk"},
        {Editor->actSaveGameAs, "Save Game &As...", "", "save game to disk with new name"},
        {Editor->actPrinterSetup, "Print &Setup...", "", "show printer setup dialog"},
        {Editor->actPrintPreview, "Print Pre&view", "Ctrl+Alt+P",
         "preview the puzzle before printing"},
        {Editor->actPrint, "&Print Game...", "Ctrl+P", "print the game on paper"},
        {Editor->actHideEditor, "&Hide Editor", "Ctrl+F4", "hide the editor from view"},
        {Editor->actCloseEditor, "&Close Editor", "Ctrl+E", "close editor window"},
        {Editor->actShowAllWords, "Show &All Words", "Ctrl+A", "highlight all words in the game"},
        {Editor->actHideWords, "&Hide Words", "Ctrl+H", "hide highlighted words"},
        {Editor->actFindWord, "&Find Word...", "Ctrl+F", "search for word in the game"},
        {Editor->actFindPattern, "Find &Pattern...", "Ctrl+T", "find a pattern of letters in game"},
        {Editor->actFindDuplicates, "Find D&uplicates", "Ctrl+U", "find duplicate words"},
        {Editor->actRemoveWord, "&Remove Word", "Ctrl+D", "remove word from game"},
        {Editor->actWordEdit, "&Edit...", "", "edit the highlighted word"},
        {Editor->actWordAdd, "&Add Word", "", "add highlighted word to word list"},
        {Editor->actEraseSelection, "&Erase Selection", "Ctrl+Del",
         "clear highlighted cell contents"},
        {Editor->actMakeDummy, "&Make Dummy", "Shift+Del",
         "convert highlighted cells into dummy cells"},
        {Editor->actMoveLeft, "&Left", "", "move selection to the left"},
        {Editor->actMoveRight, "&Right", "", "move selection to the right"},
        {Editor->actMoveUp, "&Upwards", "", "move selection upwards"},
        {Editor->actMoveDown, "&Downwards", "", "move selection upwards"},
        {Editor->actWishList, "&Word Wish List", "Ctrl+W", "edit word wish list"},
        {Editor->actGridSize, "&Change Grid Size...", "", "change the size of the grid"},
        {Editor->actFinish, "&Finish", "", "finish game with random letters"},
        {Editor->actUnfinish, "&Unfinish", "", "remove random letters from game"},
        {Editor->actShowStats, "&Show Statisics", "", "show word/letter statisics"},
        {Editor->actPreferences, "&Preferences...", "", "edit game preferences"},
        {Editor->actAutoFit, "Auto Word Fit", "", "try to fit as many word in the puzzle grid"},
        {Editor->actHideHelpPanel, "", "", "close panel"},
        {Editor->actHelpContents, "Help Contents...", "", "show the help contents"},
        {Editor->actHowToUse, "How to use...", "", "show help on how to use the editor"},
        {Editor->actShowTutorial, "Tutorial...", "", "show the tutorial section in the help file"},
        {Editor->actHideHelp, "Hide Interactive Help", "", "hide the interactive help section"},
        {Editor->actShowHelp, "&Show Interactive Help", "", "show the interactive help section"},
        {Editor->actInteractiveHelp, "Interactive Help", "",
         "context sensitive help that changes as you work"},
        {Editor->actAbout, "&About...", "", "about this application"},
    };
    for (const Row& row : rows) {
        // The hint is streamed into the caption and shortcut failures so that the failing row can
        // be told apart.
        EXPECT_EQ(row.action->text(), row.caption) << row.hint;
        EXPECT_EQ(row.action->shortcut().toString(), row.shortcut) << row.hint;
        EXPECT_EQ(row.action->toolTip(), row.hint);
        EXPECT_EQ(row.action->statusTip(), row.hint);
    }
    for (QAction* action : Editor->tbMain->actions()) {
        if (!action->isSeparator()) {
            EXPECT_FALSE(action->icon().isNull()) << action->text().toStdString();
        }
    }
    // AddEditorPictures must fill a fresh list with exactly EditorPictureCount pictures, none of
    // them null.
    TImageList list;
    AddEditorPictures(list);
    ASSERT_EQ(list.Count(), EditorPictureCount);
    for (int i = 0; i < EditorPictureCount; ++i)
        EXPECT_FALSE(list.Picture(i).isNull()) << i;
}

TEST_F(EditorTest, LeftClickOpensTheWordEditorAtTheCellAndPlacesTheWord) {
    // The editor must be opened with the grid's last direction, so wdBottom set here must come
    // back in call.Direction.
    Game->SetLastDirection(wdBottom);
    AddWord("CAT", 2, 3, wdBottom);
    ASSERT_EQ(WordEditor->Calls.size(), 1u);
    const FakeWordEditor::Call& call = WordEditor->Calls[0];
    // A new word opens with an empty word, not in edit mode, and with bounds equal to the default
    // 10 by 10 grid.
    EXPECT_EQ(call.Word, "");
    EXPECT_EQ(call.Column, 2);
    EXPECT_EQ(call.Row, 3);
    EXPECT_EQ(call.Direction, wdBottom);
    EXPECT_FALSE(call.EditMode);
    EXPECT_EQ(call.MaxColumn, 10);
    EXPECT_EQ(call.MaxRow, 10);
    EXPECT_EQ(Lines(), QStringList({"CAT"}));
    // CAT starts at row 3 and runs downward, so its T lands at row 3 + 2 = 5 in column 2.
    EXPECT_EQ(Game->GetCellText(2, 5), "T");
    EXPECT_EQ(Editor->StatusText(7), "Word added");
    EXPECT_EQ(Editor->HelpPanelText(), Help(65267));
    EXPECT_EQ(Editor->StatusText(2), "1");
    EXPECT_EQ(Editor->StatusText(0), "Modified");
    EXPECT_TRUE(Editor->actShowAllWords->isEnabled());
}

TEST_F(EditorTest, LeftClickOutsideTheBoardDoesNothing) {
    // The click hits the widget's bottom-right pixel. That pixel is outside the board only when
    // the last cell's rectangle ends short of it, so the no-call check is made only in that case;
    // the empty list holds in both cases.
    QTest::mouseClick(Game, Qt::LeftButton, Qt::NoModifier,
                      QPoint(Game->width() - 1, Game->height() - 1));
    const TRect last = Game->CellRect(9, 9);
    if (last.Right < Game->width() - 1 || last.Bottom < Game->height() - 1) {
        EXPECT_TRUE(WordEditor->Calls.empty());
    }
    EXPECT_TRUE(Lines().isEmpty());
}

TEST_F(EditorTest, TheDummyStateIsKeptFromOneNewWordToTheNext) {
    // The script ticks the dummy box, types XYZ from the clicked cell and accepts, so the letters
    // stay in the grid as dummy cells.
    WordEditor->Scripts.push_back([](FakeWordEditor& editor, QString& word,
                                     TWordDirectionType& direction, int& column, int& row) {
        editor.ClickDummy(true);
        editor.Type(column, row, direction, "XYZ");
        word = "XYZ";
        return true;
    });
    Click(0, 0);
    // A dummy word is never listed and reports that it cannot be added.
    EXPECT_TRUE(Lines().isEmpty());
    EXPECT_EQ(Editor->StatusText(7), "Cannot add word \"XYZ\"");
    EXPECT_EQ(Editor->HelpPanelText(), Help(65310));
    // Typed rightward from (0,0), the Y of XYZ is at (1,0).
    EXPECT_EQ(Game->GetCellText(1, 0), "Y");
    EXPECT_TRUE(Game->CellHasState(1, 0, wgcsDummy));
    // The second script cancels at once; it exists only to record the call, whose Dummy flag shows
    // that the tick carried over to the next new word.
    WordEditor->Scripts.push_back(
        [](FakeWordEditor&, QString&, TWordDirectionType&, int&, int&) { return false; });
    Click(0, 5);
    EXPECT_TRUE(WordEditor->Calls.back().Dummy);
}

TEST_F(EditorTest, PreviewFollowsTypingAndCancelRestoresTheCells) {
    AddWord("DOG", 0, 0, wdRight);
    WordEditor->Scripts.push_back(
        [this](FakeWordEditor& editor, QString&, TWordDirectionType&, int& column, int& row) {
            // Typing downward from DOG's D, the preview writes each letter as it is typed: "DA"
            // puts A at (0,1), and "DART" reaches T at (0,3).
            editor.Type(column, row, wdBottom, "DA");
            EXPECT_EQ(Game->GetCellText(0, 1), "A");
            editor.Type(column, row, wdBottom, "DART");
            EXPECT_EQ(Editor->PreviewWord(), "DART");
            EXPECT_EQ(Game->GetCellText(0, 3), "T");
            TakeScreenshot(*Editor, "editor-word-preview");
            // Returning false cancels, so the preview is undone: D stays, rows 1 to 3 of column 0
            // go blank, and the list still holds only DOG.
            return false;
        });
    Click(0, 0);
    EXPECT_EQ(Game->GetCellText(0, 0), "D");
    EXPECT_EQ(Game->GetCellText(0, 1), "");
    EXPECT_EQ(Game->GetCellText(0, 3), "");
    EXPECT_EQ(Lines(), QStringList({"DOG"}));
}

TEST_F(EditorTest, ACancelledPreviewOverFillerLettersGivesThemBack) {
    AddWord("CAT", 0, 0, wdRight);
    // Finish fills every free cell with filler letters; the letter at (3,5) is saved so that it
    // can be compared after the preview is cancelled.
    Editor->actFinish->trigger();
    const QString before = Game->GetCellText(3, 5);
    ASSERT_FALSE(before.isEmpty());
    WordEditor->Scripts.push_back(
        [this](FakeWordEditor& editor, QString&, TWordDirectionType&, int& column, int& row) {
            // OWLS from (0,5) rightward puts its S on the saved filler cell at (3,5) while the
            // preview is shown.
            editor.Type(column, row, wdRight, "OWLS");
            EXPECT_EQ(Game->GetCellText(3, 5), "S");
            return false;
        });
    Click(0, 5);
    // After the cancel, both the letter and the filler state come back.
    EXPECT_EQ(Game->GetCellText(3, 5), before);
    EXPECT_TRUE(Game->CellHasState(3, 5, wgcsFiller));
}

TEST_F(EditorTest, AnErrorInsideTheWordEditorIsShownWithTheWordAndThePreviewErased) {
    WordEditor->Scripts.push_back([](FakeWordEditor& editor, QString& word,
                                     TWordDirectionType& direction, int& column, int& row) {
        // The script types the word into the preview and then throws, so the editor must both
        // report the error and erase what was typed.
        editor.Type(column, row, direction, "100%d");
        word = "100%d";
        throw Exception("Bad %s word");
        return true;
    });
    // Queues the answer for the error box that the exception brings up.
    Fake.Answer(mrOk);
    Click(4, 4);
    ASSERT_EQ(Fake.Messages.size(), 1u);
    // The shown text is the exception message followed by the word in parentheses, with both "%s"
    // and "%d" kept literally, so neither string is used as a format.
    EXPECT_EQ(Fake.Messages[0].text, "Bad %s word (100%d)");
    // Typed rightward from (4,4), the word's second character was at (5,4); that cell is blank
    // again.
    EXPECT_EQ(Game->GetCellText(5, 4), "");
}

TEST_F(EditorTest, AWordTypedAcrossAnotherWordsLetterIsRefusedAndLeavesItWhole) {
    AddWord("CAT", 0, 0, wdRight);
    AddWord("EMU", 0, 2, wdRight);
    // A new word: the preview's letters do not pass for the grid's own.
    Fake.Answer(mrOk);
    // DOG downward from (0,0) would put D on CAT's C and G on EMU's E at (0,2); both differ, so
    // the word is refused with a message and neither letter is changed.
    AddWord("DOG", 0, 0, wdBottom);
    ASSERT_EQ(Fake.Messages.size(), 1u);
    EXPECT_EQ(Fake.Messages[0].text,
              "Word has overlapped incorrectly with at least one other word (DOG)");
    EXPECT_EQ(Lines(), QStringList({"CAT", "EMU"}));
    EXPECT_EQ(Game->GetCellText(0, 0), "C");
    EXPECT_EQ(Game->GetCellText(0, 2), "E");
    // A changed word likewise.
    Click(0, 2, Qt::RightButton);
    // EEL upward from (0,2) puts E at (0,2), E at (0,1) and L on CAT's C at (0,0); the message
    // names that cell as x:0, y:0.
    WordEditor->Scripts.push_back(FakeWordEditor::Enter("EEL", wdTop));
    Fake.Answer(mrOk);
    Editor->actWordEdit->trigger();
    ASSERT_EQ(Fake.Messages.size(), 2u);
    EXPECT_EQ(Fake.Messages[1].text, "Invalid word overlap at x:0, y:0");
    EXPECT_EQ(Lines(), QStringList({"CAT", "EMU"}));
    EXPECT_EQ(Game->GetCellText(0, 0), "C");
    EXPECT_EQ(Game->GetCellText(0, 1), "");
    // EMU is left whole, so its M is still at (1,2) and the preview's E at (0,1) is gone.
    EXPECT_EQ(Game->GetCellText(1, 2), "M");
    ExpectListInStep();
    // A word may still change its own letters in place, and a new word may
    // share a letter that matches.
    Click(0, 2, Qt::RightButton);
    // ELK rightward from (0,2) covers EMU's own cells, which a changed word may overwrite: its L
    // replaces the M at (1,2).
    WordEditor->Scripts.push_back(FakeWordEditor::Enter("ELK", wdRight));
    Editor->actWordEdit->trigger();
    EXPECT_EQ(Lines(), QStringList({"CAT", "ELK"}));
    EXPECT_EQ(Game->GetCellText(1, 2), "L");
    // ALL downward from (1,0) puts A on CAT's A and its last L on ELK's L at (1,2); both match, so
    // the word is added.
    AddWord("ALL", 1, 0, wdBottom);
    EXPECT_EQ(Lines(), QStringList({"CAT", "ELK", "ALL"}));
    EXPECT_EQ(Game->GetCellText(1, 1), "L");
    ExpectListInStep();
}

TEST_F(EditorTest, AWordMayTakeTheCellsOfFillerAndDummyLettersButNoWordsLetter) {
    AddWord("CAT", 0, 0, wdRight);
    // The final argument places XYZ as dummy cells on row 7, which EWE and EMBER cross below.
    Game->PlaceWord(0, 7, wdRight, "XYZ", true);
    Editor->actFinish->trigger();
    const QString filler = Game->GetCellText(4, 5);
    // OWLS from (0,5) covers filler cells only, so it is accepted and its S turns the filler at
    // (3,5) into a word cell.
    AddWord("OWLS", 0, 5, wdRight);
    EXPECT_EQ(Lines(), QStringList({"CAT", "OWLS"}));
    EXPECT_EQ(Game->GetCellText(3, 5), "S");
    EXPECT_TRUE(Game->CellHasState(3, 5, wgcsWord));
    // The filler letter past the word's end is left as it was.
    EXPECT_EQ(Game->GetCellText(4, 5), filler);
    EXPECT_TRUE(Game->CellHasState(4, 5, wgcsFiller));
    // Across the dummy Y: the word takes its cell.
    AddWord("EWE", 1, 6, wdBottom);
    EXPECT_EQ(Lines(), QStringList({"CAT", "OWLS", "EWE"}));
    EXPECT_EQ(Game->GetCellText(1, 7), "W");
    EXPECT_TRUE(Game->CellHasState(1, 7, wgcsWord));
    // Across the dummy Z, a filler and then the L of OWLS: refused, and
    // every letter it crossed comes back.
    const QString crossed = Game->GetCellText(2, 6);
    Fake.Answer(mrOk);
    // EMBER upward from (2,8) runs E (2,8), M over the dummy Z (2,7), B over a filler (2,6) and E
    // over OWLS's L at (2,5); the last clash refuses the whole word.
    AddWord("EMBER", 2, 8, wdTop);
    ASSERT_EQ(Fake.Messages.size(), 1u);
    EXPECT_EQ(Lines(), QStringList({"CAT", "OWLS", "EWE"}));
    // The cells crossed before the clash get back both their letters and their states.
    EXPECT_EQ(Game->GetCellText(2, 7), "Z");
    EXPECT_TRUE(Game->CellHasState(2, 7, wgcsDummy));
    EXPECT_EQ(Game->GetCellText(2, 6), crossed);
    EXPECT_TRUE(Game->CellHasState(2, 6, wgcsFiller));
    EXPECT_EQ(Game->GetCellText(2, 5), "L");
    ExpectListInStep();
}

TEST_F(EditorTest, WordListStaysInStepThroughAddChangeAndDelete) {
    AddWord("CAT", 0, 0, wdRight);
    AddWord("DOG", 0, 2, wdRight);
    AddWord("EMU", 0, 4, wdRight);
    ExpectListInStep();
    // Edit DOG from the grid menu into BIRD.
    Click(1, 2, Qt::RightButton);
    WordEditor->Scripts.push_back(FakeWordEditor::Enter("BIRD", wdRight));
    Editor->actWordEdit->trigger();
    // BIRD takes DOG's place in the list instead of being appended.
    EXPECT_EQ(Lines(), QStringList({"CAT", "BIRD", "EMU"}));
    EXPECT_TRUE(WordEditor->Calls.back().EditMode);
    EXPECT_EQ(WordEditor->Calls.back().Word, "DOG");
    EXPECT_EQ(Editor->StatusText(7), "Word modified");
    ExpectListInStep();
    // Remove the first word through the list.
    SelectLines({0});
    // Confirms the removal prompt that Remove Word brings up.
    Fake.Answer(mrYes);
    Editor->actRemoveWord->trigger();
    EXPECT_EQ(Lines(), QStringList({"BIRD", "EMU"}));
    ExpectListInStep();
    EXPECT_EQ(Editor->StatusText(7), "1 word removed from the game");
    EXPECT_EQ(Editor->HelpPanelText(), Help(65289));
}

TEST_F(EditorTest, ClickingLinesHighlightsExactlyTheirWords) {
    AddWord("CAT", 0, 0, wdRight);
    AddWord("DOG", 0, 2, wdRight);
    AddWord("EMU", 0, 4, wdRight);
    SelectLines({0, 2});
    EXPECT_TRUE(Game->CellHasState(1, 0, wgcsHighlighted));
    EXPECT_FALSE(Game->CellHasState(1, 2, wgcsHighlighted));
    EXPECT_TRUE(Game->CellHasState(1, 4, wgcsHighlighted));
    EXPECT_EQ(Editor->HelpPanelText(), "2 words have been highlighted in the puzzle grid.");
    EXPECT_TRUE(Editor->actRemoveWord->isEnabled());
    // A plain click on one line leaves only that word highlighted.
    const QRect rect = Editor->lbxWords->visualItemRect(Editor->lbxWords->item(1));
    QTest::mouseClick(Editor->lbxWords->viewport(), Qt::LeftButton, Qt::NoModifier, rect.center());
    EXPECT_FALSE(Game->CellHasState(1, 0, wgcsHighlighted));
    EXPECT_TRUE(Game->CellHasState(1, 2, wgcsHighlighted));
    EXPECT_FALSE(Game->CellHasState(1, 4, wgcsHighlighted));
}

TEST_F(EditorTest, RightClickOnACrossingHighlightsBothWordsAndSetsTheMenu) {
    // CAT along row 1 and ACE down column 1 cross on the shared A at (1,1).
    AddWord("CAT", 0, 1, wdRight);
    AddWord("ACE", 1, 1, wdBottom);
    Click(1, 1, Qt::RightButton);
    // The menu shows its own help once it pops up.
    EXPECT_EQ(Editor->HelpPanelText(), Help(65252));
    // Both words light up: CAT's C at (0,1) and ACE's E at (1,3), and both of their lines are
    // selected.
    EXPECT_TRUE(Game->CellHasState(0, 1, wgcsHighlighted));
    EXPECT_TRUE(Game->CellHasState(1, 3, wgcsHighlighted));
    EXPECT_EQ(Editor->lbxWords->selectedItems().size(), 2);
    EXPECT_TRUE(Editor->actWordEdit->isEnabled());
    // The menu is set from the cell as it was before the click highlighted it.
    EXPECT_FALSE(Editor->actWordAdd->isEnabled());
    EXPECT_TRUE(Editor->actRemoveWord->isEnabled());
    // Edit offers the choice; cancelling it reports nothing.
    ChooseWordAnswers.push_back([](const QStringList& words) {
        EXPECT_EQ(words.size(), 2);
        return -1;
    });
    const QString before = Editor->StatusText(7);
    Editor->actWordEdit->trigger();
    EXPECT_EQ(Editor->StatusText(7), before);
    // An empty cell: no words, nothing to edit or erase.
    Click(8, 8, Qt::RightButton);
    EXPECT_FALSE(Game->CellHasState(0, 1, wgcsHighlighted));
    for (QAction* action : {Editor->actWordEdit, Editor->actWordAdd, Editor->actEraseSelection,
                            Editor->actMakeDummy, Editor->actRemoveWord})
        EXPECT_FALSE(action->isEnabled()) << action->text().toStdString();
}

TEST_F(EditorTest, GridMenuActionsWorkOnlyOnTheCellARightClickChose) {
    AddWord("CAT", 0, 0, wdRight);
    // The editor is made the active window so that the key events below can reach its shortcuts.
    QApplication::setActiveWindow(Editor.get());
    const std::vector<QAction*> gridActions = {Editor->actWordEdit, Editor->actWordAdd,
                                               Editor->actEraseSelection, Editor->actMakeDummy};
    // Their shortcuts, typed as the X server delivers Delete.
    const auto typeShortcuts = [this] {
        // Shift+Del is Make Dummy and Ctrl+Del is Erase Selection; the key carries the DEL
        // character as its text.
        for (Qt::KeyboardModifier modifier : {Qt::ShiftModifier, Qt::ControlModifier})
            QTest::sendKeyEvent(QTest::Click, Editor.get(), Qt::Key_Delete, QString("\x7f"),
                                modifier);
    };
    // Checks that no grid action is enabled and that typing their shortcuts changes nothing: no
    // message, and CAT still listed with its first cell a word cell.
    const auto expectUntouched = [&](const char* when) {
        SCOPED_TRACE(when);
        for (QAction* action : gridActions)
            EXPECT_FALSE(action->isEnabled()) << action->text().toStdString();
        typeShortcuts();
        EXPECT_TRUE(Fake.Messages.empty());
        EXPECT_EQ(Lines(), QStringList({"CAT"}));
        EXPECT_TRUE(Game->CellHasState(0, 0, wgcsWord));
    };
    expectUntouched("before any right click");

    // A right click chooses its cell; the menu closed without a choice ends it.
    Click(1, 0, Qt::RightButton);
    EXPECT_TRUE(Editor->actMakeDummy->isEnabled());
    EXPECT_TRUE(Editor->actRemoveWord->isEnabled());
    // Lets the closing menu be handled, which ends the cell choice made by the right click.
    QApplication::processEvents();
    expectUntouched("after the menu closed");
    // Remove Word follows the list again: the click selected CAT's line.
    EXPECT_TRUE(Editor->actRemoveWord->isEnabled());
    // Hiding the words clears the list selection, and Remove Word follows it and is disabled.
    Editor->actHideWords->trigger();
    EXPECT_FALSE(Editor->actRemoveWord->isEnabled());

    // Chosen from the menu, the action runs on the chosen cell, then ends the choice.
    Game->PlaceWord(5, 5, wdRight, "DOT", true);
    Click(5, 5, Qt::RightButton);
    Editor->actEraseSelection->trigger();
    EXPECT_EQ(Editor->StatusText(7), "Cells made blank");
    EXPECT_EQ(Game->GetCellText(5, 5), "");
    QApplication::processEvents();
    expectUntouched("after the chosen action ran");

    // The shortcut the open menu shows works there, on its cell.
    QTest::mouseClick(Game, Qt::RightButton, Qt::NoModifier, CellCentre(2, 0));
    ASSERT_TRUE(Editor->pmGrid->isVisible());
    // Queues a yes for the prompt that Make Dummy raises here; afterwards CAT is no longer listed
    // and its cell (2,0) is a dummy.
    Fake.Answer(mrYes);
    QTest::sendKeyEvent(QTest::Click, Editor->pmGrid, Qt::Key_Delete, QString("\x7f"),
                        Qt::ShiftModifier);
    EXPECT_FALSE(Editor->pmGrid->isVisible());
    EXPECT_TRUE(Lines().isEmpty());
    EXPECT_TRUE(Game->CellHasState(2, 0, wgcsDummy));
    EXPECT_EQ(Editor->StatusText(7), "Selection made into dummy state");
}

TEST_F(EditorTest, RightClickOnAFillerLetterOffersEraseAndMakeDummyOnly) {
    AddWord("CAT", 0, 0, wdRight);
    Editor->actFinish->trigger();
    EXPECT_EQ(Editor->StatusText(7), "Finished the game, ready to play!");
    // Preferences counts the preview calls: one fill for one Finish, and later one clear for one
    // Unfinish.
    EXPECT_EQ(Preferences->PreviewFills, 1);
    ASSERT_TRUE(Game->CellHasState(5, 5, wgcsFiller));
    TakeScreenshot(*Editor, "editor-filler-letters");
    // A filler cell belongs to no word, so only Erase Selection and Make Dummy are offered.
    Click(5, 5, Qt::RightButton);
    EXPECT_TRUE(Editor->actEraseSelection->isEnabled());
    EXPECT_TRUE(Editor->actMakeDummy->isEnabled());
    EXPECT_FALSE(Editor->actWordEdit->isEnabled());
    EXPECT_FALSE(Editor->actWordAdd->isEnabled());
    EXPECT_FALSE(Editor->actRemoveWord->isEnabled());
    Editor->actMakeDummy->trigger();
    EXPECT_TRUE(Game->CellHasState(5, 5, wgcsDummy));
    EXPECT_EQ(Editor->StatusText(7), "Selection made into dummy state");
    Editor->actUnfinish->trigger();
    // After Unfinish, the filler at (6,6) is gone.
    EXPECT_FALSE(Game->CellHasState(6, 6, wgcsFiller));
    EXPECT_EQ(Preferences->PreviewClears, 1);
    EXPECT_EQ(Editor->StatusText(7), "Game made unfinished");
}

TEST_F(EditorTest, CtrlMovingAcrossCellsHighlightsTheirWords) {
    AddWord("CAT", 0, 0, wdRight);
    AddWord("DOG", 0, 4, wdRight);
    // A plain move over a cell highlights nothing.
    QTest::mouseMove(Game, CellCentre(1, 0));
    EXPECT_FALSE(Game->CellHasState(1, 0, wgcsHighlighted));
    // QTest::mouseMove cannot carry a modifier, so the Ctrl move is built as a QMouseEvent and
    // sent straight to the grid.
    QMouseEvent move(QEvent::MouseMove, CellCentre(1, 4), Game->mapToGlobal(CellCentre(1, 4)),
                     Qt::NoButton, Qt::NoButton, Qt::ControlModifier);
    QApplication::sendEvent(Game, &move);
    EXPECT_TRUE(Game->CellHasState(2, 4, wgcsHighlighted));
    EXPECT_FALSE(Game->CellHasState(2, 0, wgcsHighlighted));
    EXPECT_EQ(Editor->HelpPanelText(), Help(65278));
    // DOVE downward from (0,4) shares DOG's D, so that cell holds two words.
    AddWord("DOVE", 0, 4, wdBottom);
    const auto ctrlMoveTo = [this](int column, int row) {
        QMouseEvent move(QEvent::MouseMove, CellCentre(column, row),
                         Game->mapToGlobal(CellCentre(column, row)), Qt::NoButton, Qt::NoButton,
                         Qt::ControlModifier);
        QApplication::sendEvent(Game, &move);
    };
    ctrlMoveTo(0, 4);
    EXPECT_EQ(Editor->HelpPanelText(), "There are 2 words found in this cell.");
    // V of DOVE lies at (0,6), two rows below the shared D.
    EXPECT_TRUE(Game->CellHasState(0, 6, wgcsHighlighted));
    ctrlMoveTo(7, 7);
    // Moving onto an empty cell reports no words and drops the earlier highlight.
    EXPECT_EQ(Editor->HelpPanelText(), "There are no words in this cell.");
    EXPECT_FALSE(Game->CellHasState(0, 6, wgcsHighlighted));
}

TEST_F(EditorTest, ResizingKeepsTheGridInsideItsPanel) {
    Editor->resize(800, 700);
    QApplication::processEvents();
    // The grid may leave a pixel of its room to its closing lines.
    const QRect room = Editor->pnlGame->rect().adjusted(8, 8, -8, -8);
    EXPECT_EQ(Game->pos(), room.topLeft());
    EXPECT_NEAR(Game->width(), room.width(), 1);
    EXPECT_NEAR(Game->height(), room.height(), 1);
    Editor->resize(200, 200);
    QApplication::processEvents();
    // At 200 by 200 the window cannot hold the panel, which keeps its 160 by 160 minimum.
    EXPECT_GE(Editor->pnlGame->width(), 160);
    EXPECT_GE(Editor->pnlGame->height(), 160);
}

// Every size the New Game dialog offers shows its whole grid in the panel:
// the last column's right and the last row's bottom closing lines are on
// the screen, at the form size, at other sizes and after resizes, and the
// grid never covers the panel's margin.
TEST_F(EditorTest, EveryNewGameShowsItsWholeGridInItsPanel) {
    struct Board {
        int Cols;
        int Rows;
    };
    // Square, tall, wide and off-by-two boards, each tried in three window sizes.
    const std::vector<Board> boards = {{5, 5},  {12, 12}, {15, 15}, {30, 30},
                                       {5, 30}, {30, 5},  {12, 10}, {10, 12}};
    const auto expectWholeGrid = [&](const char* when) {
        SCOPED_TRACE(when);
        const QRect room = Editor->pnlGame->rect().adjusted(8, 8, -8, -8);
        EXPECT_TRUE(room.contains(Game->geometry()))
            << Game->geometry().right() << "," << Game->geometry().bottom() << " in a panel of "
            << Editor->pnlGame->width() << "x" << Editor->pnlGame->height();
        ExpectClosingLinesShown(*Game, *Editor);
    };
    for (const QSize size : {QSize(594, 509), QSize(700, 600), QSize(800, 460)})
        for (const Board board : boards) {
            SCOPED_TRACE(testing::Message() << board.Cols << "x" << board.Rows << " in "
                                            << size.width() << "x" << size.height());
            // A fresh window, as the game manager opens one for each new game.
            Editor = std::make_unique<TfrmGameEditor>();
            Game = Editor->Game();
            Editor->resize(size);
            Editor->NewGame(board.Cols, board.Rows, false);
            QApplication::processEvents();
            ASSERT_EQ(Game->ColCount(), board.Cols);
            expectWholeGrid("new");
            // The steps sum to 2 and pass through sizes one pixel apart; from 594 wide they give
            // 557, 558, 559, 560 and then 596.
            for (const int step : {-37, 1, 1, 1, 36}) {
                Editor->resize(Editor->size() + QSize(step, step));
                QApplication::processEvents();
                expectWholeGrid("resized");
            }
        }
}

// A new size in a shown window, whose panel keeps its size, is fitted too.
TEST_F(EditorTest, ANewSizeInTheShownWindowShowsItsWholeGrid) {
    for (const int side : {12, 15, 5}) {
        SCOPED_TRACE(side);
        // Sizes go up and then down in the same editor, so a grid shrinking from 15 to 5 is
        // checked as well.
        Editor->NewGame(side, side, false);
        QApplication::processEvents();
        // The last cell's right and bottom edges must lie within the grid widget, or the final row
        // or column would be cut off.
        const TRect last = Game->CellRect(side - 1, side - 1);
        EXPECT_LE(last.Right, Game->width());
        EXPECT_LE(last.Bottom, Game->height());
    }
}

TEST_F(EditorTest, ALargeGridWidensTheWindowAndKeepsTheRightPaneWhole) {
    Editor->NewGame(30, 30, false);
    QApplication::processEvents();
    // The panel's minimum grows with the grid; both minimums come to 16 pixels per column: 160 for
    // 10 and 480 for 30.
    EXPECT_EQ(Editor->pnlGame->minimumSize(), QSize(480, 480));
    EXPECT_GE(Editor->pnlGame->width(), 480);
    EXPECT_GE(Editor->pnlGame->height(), 480);
    EXPECT_EQ(Editor->pnlRightPane->width(), 200);
    EXPECT_EQ(Editor->StatusText(5), "30 x 30");
    ExpectStatusTextsWhole(*Editor);
}

// The largest game counts 21,675 words; a game file's count is a 32-bit
// integer. Either shows whole.
TEST_F(EditorTest, TheWordCountShowsEveryCountAGameFileCanHold) {
    // The largest 32-bit count, 2147483647, has ten digits, the widest text the Words panel must
    // hold.
    for (const int count : {21675, std::numeric_limits<int32_t>::max()}) {
        SCOPED_TRACE(count);
        Editor->SetStatusText(2, QString::number(count));
        QApplication::processEvents();
        ExpectStatusTextsWhole(*Editor);
    }
}

TEST_F(EditorTest, TheRightPaneCanBeDraggedNarrowerThanItsDesignWidth) {
    ASSERT_EQ(Editor->pnlRightPane->width(), 200);
    // Handle 1 is the splitter handle between the grid side and the right pane.
    QSplitterHandle* handle = Editor->sptMain->handle(1);
    const QPoint grip = handle->rect().center();
    // Dragging 80 pixels right narrows the pane from 200 to 120, and dragging 30 pixels back
    // widens it to 150, below 160.
    for (int step : {80, -30}) {
        const int width = Editor->pnlRightPane->width();
        QTest::mousePress(handle, Qt::LeftButton, Qt::NoModifier, grip);
        QTest::mouseMove(handle, grip + QPoint(step, 0));
        QTest::mouseRelease(handle, Qt::LeftButton, Qt::NoModifier, grip + QPoint(step, 0));
        // The grip is where the press was, give or take the pixel it was held by.
        EXPECT_NEAR(Editor->pnlRightPane->width(), width - step, 1);
    }
    ASSERT_LT(Editor->pnlRightPane->width(), 160);
    // A new grid too wide for the window widens it and keeps the pane as dragged.
    const int dragged = Editor->pnlRightPane->width();
    Editor->NewGame(30, 30, false);
    QApplication::processEvents();
    EXPECT_GE(Editor->pnlGame->width(), 480);
    // The window grows to give the grid its 480 pixels, and the pane keeps the width it was
    // dragged to.
    EXPECT_EQ(Editor->pnlRightPane->width(), dragged);
}

TEST_F(EditorTest, HelpPanelHidesAndShowsAgain) {
    // Interactive Help toggles the panel, and the hide and show actions swap their visibility with
    // it.
    Editor->actInteractiveHelp->trigger();
    EXPECT_FALSE(Editor->pnlHelp->isVisible());
    EXPECT_FALSE(Editor->actHideHelp->isVisible());
    EXPECT_TRUE(Editor->actShowHelp->isVisible());
    Editor->actShowHelp->trigger();
    EXPECT_TRUE(Editor->pnlHelp->isVisible());
    EXPECT_TRUE(Editor->actHideHelp->isVisible());
    EXPECT_FALSE(Editor->actShowHelp->isVisible());
}

TEST_F(EditorTest, ScreenshotOfAPuzzleBeingBuilt) {
    Editor->SetGameManager(&Manager);
    Editor->UpdateTitleBlock();
    // GLYPH and HIDDEN share the H at (4,0); TROVE runs down column 9, and HIDDEN's diagonal ends
    // at (9,5), just below TROVE's E at (9,4).
    AddWord("GLYPH", 0, 0, wdRight);
    AddWord("TROVE", 9, 0, wdBottom);
    AddWord("PUZZLE", 1, 8, wdRight);
    AddWord("HIDDEN", 4, 0, wdBottomRight);
    // Selects TROVE's line so that the screenshot shows one word highlighted.
    SelectLines({1});
    TakeScreenshot(*Editor, "editor-puzzle-being-built");
}
