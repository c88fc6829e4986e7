/*
 * Plays games end to end in the play window. Each test writes a game file with the puzzle editor,
 * opens it with PlayGame, then drives the window by mouse drags on the grid, actions, shortcuts
 * and menus. It checks the grid, word list, status panels, help text, timers and dialogs. The
 * fixture's fake services answer message boxes and modal dialogs from what Answer and OnModal
 * queued, so a hook must be set before the action that opens its dialog. The same fake keeps the
 * timers the window creates; tests move the fake clock with Advance and fire a timer, found by its
 * interval, by hand. Layout tests resize the window and check that the grid, its closing lines and
 * the side panel share the room as designed.
 */
#include "playwindow/gameplayer/frmGamePlayerUn.h"

#include "engine/genlib/GenLibUn.h"
#include "platform/values/Colors.h"
#include "platform/values/Format.h"
#include "platform/widgets/RadioGroup.h"
#include "playwindow/about/frmAboutUn.h"
#include "playwindow/controls/ColourListBoxUn.h"
#include "playwindow/controls/StaticListBoxUn.h"
#include "playwindow/controls/TitleBlockUn.h"
#include "playwindow/gameplayer/PlayHelpTextsUn.h"
#include "playwindow/gameplayer/frmEndGameMsgUn.h"
#include "playwindow/gameplayer/frmWordHintUn.h"
#include "playwindow/options/frmPlayOptionsUn.h"
#include "support/ClosingLines.h"
#include "support/FakeServices.h"
#include "support/LargeInputs.h"
#include "support/Screenshot.h"
#include "support/TestFiles.h"

#include <QAction>
#include <QApplication>
#include <QCheckBox>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QLabel>
#include <QMenu>
#include <QPainter>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QSplitter>
#include <QStatusBar>
#include <QTest>
#include <QTextEdit>
#include <QToolBar>
#include <QToolButton>
#include <QWindow>
#include <functional>
#include <gtest/gtest.h>
#include <memory>
#include <tuple>

namespace {

// Converts to std::string so that failure messages print the text.
std::string S(const QString& Text) {
    return Text.toStdString();
}

// A word with its first cell, column X and row Y, and its direction, in the form PlaceWord takes.
struct Placed {
    const char* Word;
    int X;
    int Y;
    TWordDirectionType Direction;
};

// Eight animals on a 10 x 10 board, one per row from the left.
const std::vector<Placed> Animals = {
    {"CAT", 0, 0, wdRight},   {"DOG", 0, 1, wdRight}, {"HORSE", 0, 2, wdRight},
    {"MOUSE", 0, 3, wdRight}, {"EEL", 0, 4, wdRight}, {"OWL", 0, 5, wdRight},
    {"BEE", 0, 6, wdRight},   {"YAK", 0, 7, wdRight},
};

// The last cell of a placed word.
QPoint LastCell(const Placed& Word) {
    // Steps from the first cell once per letter after the first, by the direction's column and row
    // offsets. For a right-going word with column step 1 and row step 0, HORSE at (0, 2) ends at
    // (4, 2).
    const TDirectionOffset step = GetDirectionOffset(Word.Direction);
    const int steps = int(qstrlen(Word.Word)) - 1;
    return QPoint(Word.X + steps * step.ColumnStep, Word.Y + steps * step.RowStep);
}

// The play window on fake services, with game files written by the engine.
class PlayWindowTest : public ::testing::Test {
protected:
    // Each test starts with a new window that no game has been played in.
    PlayWindowTest() {
        Window = std::make_unique<TfrmGamePlayer>();
        // The tests look at the window in its normal size.
        Window->Options().SetMaximiseWindow(false);
    }

    // Resetting in the body destroys the window before any member, while the fake services it was
    // made with still exist.
    ~PlayWindowTest() override { Window.reset(); }

    using Setup = std::function<void(TWordGameProperties&)>;

    // Side sets the columns, and Rows the rows when it is positive; otherwise the board is square.
    // The file is written into the fake's folder under Name.
    QString MakeGame(const QString& Name, const std::vector<Placed>& Words,
                     const Setup& Configure = {}, int Side = 10, int Rows = 0) {
        TGlyphtroveEditor puzzle;
        puzzle.SetCheckWords(false); // a word may be listed twice
        puzzle.SetGridSize(Side, Rows > 0 ? Rows : Side);
        // The fixed title, description and author give the caption "Animals, Hidden pets by Ann".
        // The game is untimed and has no count-down unless Configure changes that.
        TWordGameProperties& properties = *puzzle.GamePreferences();
        properties.SetGameTitle("Animals");
        properties.SetGameDescription("Hidden pets");
        properties.SetGameAuthor("Ann");
        properties.SetUseTimer(false);
        properties.SetCountDownTimer(0);
        if (Configure)
            Configure(properties);
        for (const Placed& word : Words)
            EXPECT_GE(puzzle.PlaceWord(word.X, word.Y, word.Direction, word.Word, false), 0);
        const QString path = QDir(Fake.Folder()).filePath(Name);
        puzzle.SaveToFile(path);
        return path;
    }

    // Opens the game, waits until the window is exposed on screen and runs pending events, so
    // sizes and layouts have settled before the test measures or clicks.
    void Play(const QString& Path) {
        ASSERT_TRUE(Window->PlayGame(Path));
        ASSERT_TRUE(QTest::qWaitForWindowExposed(Window.get()));
        QApplication::processEvents();
    }

    TGlyphtrovePlayer& Player() { return *Window->Player(); }

    QPoint Centre(QPoint Cell) {
        // The centre of a cell in the grid's own coordinates, with integer halves: a cell 37 wide
        // starting at Left 8 gives 8 + 18 = 26.
        const TRect rect = Player().CellRect(Cell.x(), Cell.y());
        return QPoint(rect.Left + rect.Width() / 2, rect.Top + rect.Height() / 2);
    }

    // Presses on the first letter, moves along and releases on the last.
    void Drag(QPoint From, QPoint To) {
        // All three events go to the grid widget itself, with positions in its coordinates; the
        // move between press and release carries the drag to the last cell.
        QTest::mousePress(&Player(), Qt::LeftButton, {}, Centre(From));
        QTest::mouseMove(&Player(), Centre(To));
        QTest::mouseRelease(&Player(), Qt::LeftButton, {}, Centre(To));
    }
    void Find(const Placed& Word) { Drag(QPoint(Word.X, Word.Y), LastCell(Word)); }

    // The latest timer of the given interval among those the fakes made
    // (earlier ones may have gone with their windows).
    FakeTimer& TimerOf(int Interval) {
        for (auto timer = Fake.Timers.rbegin(); timer != Fake.Timers.rend(); ++timer)
            if ((*timer)->Interval() == Interval)
                return **timer;
        // When no timer matches, the failure is recorded and the oldest timer is returned only so
        // that the call has something to give back.
        ADD_FAILURE() << "no timer of " << Interval << " ms";
        return *Fake.Timers.front();
    }
    // The window's timers are told apart only by their intervals: 1000 ms for the game clock, 3000
    // ms for the help delay and 500 ms for the hint flash.
    FakeTimer& GameClock() { return TimerOf(1000); }
    FakeTimer& HelpDelay() { return TimerOf(3000); }
    FakeTimer& FlashTimer() { return TimerOf(500); }

    // Returns -1 when the word is not listed, and the first item when a word is listed twice.
    int ItemIndex(const QString& Word) const {
        for (int i = 0; i < Window->lbxWords->count(); ++i)
            if (Window->lbxWords->item(i)->text() == Word)
                return i;
        return -1;
    }
    bool Marked(const QString& Word) const {
        // A word counts as marked when its item is selected in the word list.
        return Window->lbxWords->GetSelected(ItemIndex(Word));
    }
    // As the tests use them, panel 1 holds the number of words, panel 3 the words found and panel
    // 4 the completion text.
    QString Panel(int Index) const { return Window->StatusPanel(Index)->text(); }
    QString Help() const { return Window->memHelp->toPlainText(); }

    // Answers the next end-of-game message, keeping what it said.
    void ExpectEndOfGame() {
        // The dynamic_cast throws std::bad_cast, failing the test, if the next modal dialog is not
        // the end-of-game message.
        Fake.OnModal([this](QDialog& dialog) {
            auto& message = dynamic_cast<TfrmEndOfGameMessage&>(dialog);
            EndMainText = message.memMainMsg->toPlainText();
            EndSubText = message.lblSubMsg->text();
            return int(mrOk);
        });
    }

    // Picks Word in the next hint dialog and presses OK (or Cancel), keeping
    // the words it offered and its count.
    void PickHint(const QString& Word, bool Ok = true) {
        // Records the words offered and the hints-left caption before choosing. It clicks the
        // item's centre in the list's viewport, as a user would, so the list's own selection
        // handling runs. mrNone leaves the result that OK or Cancel set.
        Fake.OnModal([this, Word, Ok](QDialog& dialog) {
            auto& hint = dynamic_cast<TfrmWordHint&>(dialog);
            HintWords = hint.lbxWordList->Items().Lines();
            HintsLeftText = hint.pnlHintsLeft->text();
            TColourListBox& list = *hint.lbxWordList;
            const int index = list.Items().IndexOf(Word);
            // Fails the test when the dialog does not offer the word.
            EXPECT_GE(index, 0) << S(Word);
            QTest::mouseClick(list.viewport(), Qt::LeftButton, Qt::NoModifier,
                              list.visualItemRect(list.item(index)).center());
            QTest::mouseClick(Ok ? hint.btnOK : hint.btnCancel, Qt::LeftButton);
            return int(mrNone);
        });
    }

    // Plays the animals and shows HORSE's hint up to its first exchange of
    // colours: the hinted cell with the colours it had before.
    struct TFlashedCell {
        // The cell flashed and the colour and text colour it had before the flash began.
        QPoint Cell;
        TColor Colour, TextColour;
    };
    TFlashedCell FlashTheHorsesHint() {
        Play(MakeGame("animals.gtg", Animals));
        const QPoint horse(Animals[2].X, Animals[2].Y);
        // The colours are read before the hint is taken, while the cell still shows its own.
        const TFlashedCell flashed{horse, Player().GetCellColour(horse.x(), horse.y()),
                                   Player().GetCellTextColour(horse.x(), horse.y())};
        PickHint("HORSE");
        Window->actShowHint->trigger();
        // One fire makes the first exchange, so on return the cell shows its colours swapped; both
        // callers assert that before going on.
        FlashTimer().Fire();
        return flashed;
    }

    // In the next options dialog: picks the timer switch and presses OK.
    void ChooseTimerOption(TTimerOption Option) {
        Fake.OnModal([Option](QDialog& dialog) {
            auto& options = dynamic_cast<TfrmPlayerOptions&>(dialog);
            // The click is aimed 6 pixels from the button's left edge, at half its height, so it
            // lands inside the button whatever the width of its label.
            QTest::mouseClick(options.rgpTimer->Button(Option), Qt::LeftButton, {},
                              QPoint(6, options.rgpTimer->Button(Option)->height() / 2));
            QTest::mouseClick(options.btnOK, Qt::LeftButton);
            return int(mrNone);
        });
    }

    FakeServices Fake;
    std::unique_ptr<TfrmGamePlayer> Window;
    // HintWords and HintsLeftText are filled by the PickHint hook; EndMainText and EndSubText by
    // ExpectEndOfGame's hook.
    QStringList HintWords;
    QString HintsLeftText;
    QString EndMainText;
    QString EndSubText;
};

TEST_F(PlayWindowTest, DragsFindWordsUntilTheGameIsCompleted) {
    Play(MakeGame("animals.gtg", Animals));
    EXPECT_EQ(S(Window->tbPuzzleTitle->Caption()), "Animals, Hidden pets by Ann");
    ASSERT_EQ(Window->lbxWords->count(), 8);
    EXPECT_EQ(S(Window->lbxWords->item(0)->text()), "BEE"); // sorted
    // Eight words, none found, so no completion text yet.
    EXPECT_EQ(S(Panel(1)), "8");
    EXPECT_EQ(S(Panel(3)), "0");
    EXPECT_EQ(S(Panel(4)), "no words");
    EXPECT_TRUE(Window->actGiveUp->isEnabled());
    // An untimed game hides the timer panel.
    EXPECT_FALSE(Window->pnlTimer->isVisible());

    Find(Animals[0]);
    EXPECT_TRUE(Marked("CAT"));
    EXPECT_FALSE(Marked("DOG"));
    EXPECT_EQ(S(Panel(3)), "1");
    // One word of eight is 12.5 per cent; the text shows 12, so the half goes to the even number.
    EXPECT_EQ(S(Panel(4)), "12% Completed"); // 12.5 to even
    EXPECT_EQ(Window->HelpShown(), hiWordFound);
    EXPECT_EQ(S(Help()), "The word \"CAT\" has been found and marked successfully.");

    Find(Animals[1]);
    Find(Animals[2]);
    EXPECT_EQ(S(Panel(4)), "38% Completed"); // 37.5 to even

    // A drag from the last letter to the first reads the word backwards.
    Drag(LastCell(Animals[3]), QPoint(Animals[3].X, Animals[3].Y));
    // The start cell is drawn back with its one-pixel outline, however wide
    // the markers drawn meanwhile.
    ASSERT_GE(Player().LineWidth(), 2);
    // The pixel one in from the left edge at half height lies just inside the one-pixel outline,
    // so it shows the cell's fill. A marker line wider than one pixel, still drawn there, would
    // cover it.
    const TRect start = Player().CellRect(LastCell(Animals[3]).x(), LastCell(Animals[3]).y());
    EXPECT_EQ(Player().Image().pixel(start.Left + 1, start.Top + start.Height() / 2),
              ToQColor(Player().GetCellColour(0, 3)).rgb());
    EXPECT_EQ(Window->HelpShown(), hiWordNotFound);
    EXPECT_EQ(S(Help()),
              "The word \"ESUOM\" cannot be found in the word list. Check and try again.");
    // The wrong word leaves the found count at three: CAT, DOG and HORSE.
    EXPECT_EQ(S(Panel(3)), "3");

    // Finds MOUSE, EEL, OWL and BEE, making seven of eight: 87.5 per cent, shown as 88.
    for (size_t i = 3; i + 1 < Animals.size(); ++i)
        Find(Animals[i]);
    EXPECT_EQ(S(Panel(4)), "88% Completed");
    // Set before the last find, because finding it opens the end-of-game message modally within
    // the drag.
    ExpectEndOfGame();
    Find(Animals.back());
    EXPECT_EQ(S(EndMainText), "Completed \"Animals\" - Congratulations");
    EXPECT_EQ(S(EndSubText), "");
    EXPECT_EQ(S(Panel(4)), "100% Completed");
    // Once the game is completed, only the actions that restart or open a game stay enabled among
    // those checked.
    for (QAction* action :
         {Window->actShowHint, Window->actHideFoundWords, Window->actUseTimer, Window->actGiveUp})
        EXPECT_FALSE(action->isEnabled()) << S(action->text());
    EXPECT_TRUE(Window->actRestartPuzzle->isEnabled());
    EXPECT_TRUE(Window->actOpen->isEnabled());
}

TEST_F(PlayWindowTest, ACountDownRunsOutOfTime) {
    // A count-down of three seconds.
    Play(MakeGame("timed.gtg", Animals, [](TWordGameProperties& p) {
        p.SetUseTimer(true);
        p.SetCountDownTimer(EncodeTime(0, 0, 3, 0));
    }));
    EXPECT_TRUE(Window->TimerInUse());
    EXPECT_TRUE(Window->actUseTimer->isChecked());
    EXPECT_TRUE(Window->pnlTimer->isVisible());
    EXPECT_TRUE(Window->tbnTimer->isVisible());
    EXPECT_EQ(S(Window->lblTime->text()), "Time left");
    EXPECT_TRUE(Window->actPause->isVisible());
    EXPECT_FALSE(Window->actContinue->isVisible());

    FakeTimer& clock = GameClock();
    // Each tick moves the fake clock by a second and then fires the game clock, so the clock reads
    // the time that has passed.
    const auto tick = [&] {
        Fake.Advance(1000);
        clock.Fire();
    };
    tick();
    EXPECT_EQ(S(Window->txtTimer->text()), "00:00:03");
    tick();
    EXPECT_EQ(S(Window->txtTimer->text()), "00:00:02");
    // Set before the third tick, which runs the time out and raises the message.
    ExpectEndOfGame();
    tick();
    EXPECT_EQ(S(Window->txtTimer->text()), "00:00:00");
    EXPECT_EQ(S(EndMainText), "Out Of Time");
    EXPECT_EQ(S(EndSubText), "");
    // The end of the time stops the game clock and disables Pause.
    EXPECT_FALSE(Window->actPause->isEnabled());
    EXPECT_FALSE(GameClock().Enabled());
}

// The clock shows a new or restarted game's own start at once, not what the
// last game's clock said.
TEST_F(PlayWindowTest, ANewOrRestartedGameShowsItsStartTimeAtOnce) {
    const QString countDown = MakeGame("countdown.gtg", Animals, [](TWordGameProperties& p) {
        p.SetUseTimer(true);
        p.SetCountDownTimer(EncodeTime(0, 0, 3, 0));
    });
    const QString elapsed =
        MakeGame("elapsed.gtg", Animals, [](TWordGameProperties& p) { p.SetUseTimer(true); });
    Play(countDown);
    // Straight after opening, before any tick, the clock shows the count-down's full three
    // seconds.
    EXPECT_EQ(S(Window->txtTimer->text()), "00:00:03");
    ExpectEndOfGame();
    for (int second = 0; second < 3; ++second) {
        Fake.Advance(1000);
        GameClock().Fire();
    }
    ASSERT_EQ(S(EndMainText), "Out Of Time");
    ASSERT_EQ(S(Window->txtTimer->text()), "00:00:00");

    // Restart asks first; Yes lets it go through.
    Fake.Answer(mrYes);
    Window->actRestartPuzzle->trigger();
    EXPECT_EQ(S(Window->txtTimer->text()), "00:00:03") << "restarted";

    Play(elapsed);
    EXPECT_EQ(S(Window->txtTimer->text()), "00:00:00") << "another game opened";
    // Two seconds of fake time and a single tick show 00:00:02, so the elapsed clock shows the
    // time passed, not the number of ticks.
    Fake.Advance(2000);
    GameClock().Fire();
    ASSERT_EQ(S(Window->txtTimer->text()), "00:00:02");
    Play(countDown);
    EXPECT_EQ(S(Window->txtTimer->text()), "00:00:03") << "a count-down opened";
}

TEST_F(PlayWindowTest, ACompletedTimedGameTellsTheTimeAndTheHintsUsed) {
    // Hints are set to 3 but none is used, so the end text carries no hint count.
    Play(MakeGame("two.gtg", {Animals[0], Animals[1]}, [](TWordGameProperties& p) {
        p.SetUseTimer(true);
        p.SetHints(3);
    }));
    EXPECT_EQ(S(Window->lblTime->text()), "Elapsed time");
    // Sixty-five seconds show as 00:01:05 on the clock and as "1 minute, 5 seconds" in the end
    // message.
    Fake.Advance(65 * 1000);
    GameClock().Fire();
    EXPECT_EQ(S(Window->txtTimer->text()), "00:01:05");
    Find(Animals[0]);
    ExpectEndOfGame();
    Find(Animals[1]);
    EXPECT_EQ(S(EndMainText), "Completed \"Animals\" - Congratulations");
    EXPECT_EQ(S(EndSubText), "Time taken :1 minute, 5 seconds");
}

TEST_F(PlayWindowTest, AWordListedTwiceMarksOneItemPerFind) {
    Play(MakeGame("twice.gtg", {{"CAT", 0, 0, wdRight}, {"DOG", 0, 4, wdRight}},
                  [](TWordGameProperties& p) { p.SetUnusedSpace(usLeftBlank); }));
    // Game files refuse a word listed twice; the puzzle itself can hold one.
    Player().SetCheckWords(false);
    // A second CAT on row 2, placed in the open puzzle; RestartGame rebuilds the list with three
    // items, the two CATs sorted first.
    Player().PlaceWord(0, 2, wdRight, "CAT", false);
    Player().RestartGame();
    ASSERT_EQ(Window->lbxWords->count(), 3);
    // A find marks the first item not yet marked for its word. The CAT on row 2 marks item 0 and
    // the CAT on row 0 then marks item 1. One of three shows 33 per cent and two of three 67.
    Drag(QPoint(0, 2), QPoint(2, 2));
    EXPECT_TRUE(Window->lbxWords->GetSelected(0));
    EXPECT_FALSE(Window->lbxWords->GetSelected(1));
    EXPECT_EQ(S(Panel(4)), "33% Completed");
    Drag(QPoint(0, 0), QPoint(2, 0));
    EXPECT_TRUE(Window->lbxWords->GetSelected(0));
    EXPECT_TRUE(Window->lbxWords->GetSelected(1));
    EXPECT_EQ(S(Panel(4)), "67% Completed");
}

TEST_F(PlayWindowTest, AFailedOpenLeavesTheEmptyGame) {
    const QString bad = QDir(Fake.Folder()).filePath("bad.gtg");
    WriteBytes(bad, "not a game");
    // The first pass fails with nothing loaded before; the second after a timed game with a word
    // found, whose state must all be dropped.
    for (const bool loadedBefore : {false, true}) {
        if (loadedBefore) {
            Play(MakeGame("animals.gtg", Animals,
                          [](TWordGameProperties& p) { p.SetUseTimer(true); }));
            Find(Animals[0]);
        }
        // Answers the error box the bad file raises.
        Fake.Answer(mrOk);
        // The empty board is no game: the window and Play agree on that.
        EXPECT_FALSE(Window->PlayGame(bad));
        ASSERT_FALSE(Fake.Messages.empty());
        EXPECT_EQ(S(Fake.Messages.back().text), S("File \"" + bad + "\" is not a valid game file"));
        EXPECT_FALSE(Window->GameLoaded());
        EXPECT_EQ(Window->lbxWords->count(), 0);
        EXPECT_EQ(S(Window->tbPuzzleTitle->Caption()), "<no game loaded>");
        EXPECT_EQ(S(Panel(1)), "0");
        EXPECT_EQ(S(Panel(3)), "0") << "the words found in the game before are forgotten";
        EXPECT_EQ(S(Panel(4)), "no words");
        EXPECT_EQ(Player().GetWordCount(), 0);
        EXPECT_EQ(Player().FoundList().Count(), 0);
        // The empty board has 15 columns and blank cells.
        EXPECT_EQ(Player().ColCount(), 15);
        EXPECT_EQ(S(Player().GetCellText(0, 0)), "");
        // The game clock is stopped, and each action that plays a game is disabled.
        EXPECT_FALSE(GameClock().Enabled());
        for (QAction* action : {Window->actShowHint, Window->actHideFoundWords, Window->actUseTimer,
                                Window->actPause, Window->actGiveUp})
            EXPECT_FALSE(action->isEnabled()) << S(action->text());
        // So the next Play asks for a file instead of showing the empty board.
        const size_t dialogs = Fake.FileDialogs.size();
        Fake.CancelFileDialog();
        EXPECT_FALSE(Window->PlayGame(QString()));
        EXPECT_EQ(Fake.FileDialogs.size(), dialogs + 1);
    }
    // One error per pass, two in all; the cancelled file dialogs add none.
    EXPECT_EQ(Fake.Messages.size(), 2u);
}

// A failed open during a pause shows the empty game itself, not a pause
// whose Continue is disabled.
TEST_F(PlayWindowTest, AFailedOpenWhilePausedLeavesThePause) {
    Play(MakeGame("timed.gtg", Animals, [](TWordGameProperties& p) { p.SetUseTimer(true); }));
    // The pause is taken on a timed game, since Pause is what the test undoes.
    Window->actPause->trigger();
    ASSERT_TRUE(Window->Paused());
    const QString bad = QDir(Fake.Folder()).filePath("bad.gtg");
    WriteBytes(bad, "not a game");
    Fake.Answer(mrOk);
    EXPECT_FALSE(Window->PlayGame(bad));
    EXPECT_FALSE(Window->Paused());
    EXPECT_FALSE(Window->pnlPause->isVisible());
    EXPECT_TRUE(Player().isVisible());
    EXPECT_FALSE(Window->actContinue->isVisible());
    // The clock caption leaves "Paused at" too.
    EXPECT_EQ(S(Window->lblTime->text()), "Elapsed time");
}

// Use Timer asks before restarting a game with a word found, in both
// directions; No changes nothing, Yes restarts with the timer flipped.
TEST_F(PlayWindowTest, UseTimerAsksOnlyOnceAWordIsFound) {
    struct Case {
        bool TimedBefore;
        bool WordFound;
        int Answer; // mrNone: no question
        bool TimedAfter;
    };
    // Each case gives: a timed game file, whether a word is found first, the answer queued, and
    // whether the timer is on afterwards. Without a found word nothing is asked and the timer
    // simply flips.
    const Case cases[] = {
        {false, true, mrNo, false}, {false, true, mrYes, true},   {true, true, mrNo, true},
        {true, true, mrYes, false}, {false, false, mrNone, true}, {true, false, mrNone, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.TimedBefore << c.WordFound << c.Answer);
        Play(MakeGame("timer.gtg", Animals,
                      [&](TWordGameProperties& p) { p.SetUseTimer(c.TimedBefore); }));
        ASSERT_EQ(Window->TimerInUse(), c.TimedBefore);
        if (c.WordFound)
            Find(Animals[0]);
        // Messages are counted beforehand, so only the question this trigger asks is counted.
        const size_t asked = Fake.Messages.size();
        if (c.Answer != mrNone)
            Fake.Answer(c.Answer);
        Window->actUseTimer->trigger();
        if (c.Answer == mrNone)
            EXPECT_EQ(Fake.Messages.size(), asked);
        else {
            ASSERT_EQ(Fake.Messages.size(), asked + 1);
            EXPECT_EQ(S(Fake.Messages.back().text),
                      S(c.TimedBefore ? sTimerOffQuestion : sTimerOnQuestion));
        }
        EXPECT_EQ(Window->TimerInUse(), c.TimedAfter);
        EXPECT_EQ(Window->actUseTimer->isChecked(), c.TimedAfter);
        EXPECT_EQ(Window->tlbUseTimer->isChecked(), c.TimedAfter);
        EXPECT_EQ(Window->pnlTimer->isVisible(), c.TimedAfter);
        EXPECT_EQ(Player().Timed(), c.TimedAfter);
        // A flip restarts the game and clears CAT's mark, and the help then tells of the new timer
        // state. A refused flip leaves the question's help showing and the mark in place.
        const bool restarted = c.TimedAfter != c.TimedBefore;
        EXPECT_EQ(Marked("CAT"), c.WordFound && !restarted);
        if (restarted)
            EXPECT_EQ(Window->HelpShown(), c.TimedAfter ? hiTimerOn : hiTimerOff);
        else
            EXPECT_EQ(Window->HelpShown(), c.TimedBefore ? hiTimerOffQuestion : hiTimerOnQuestion);
    }
}

TEST_F(PlayWindowTest, PauseHidesTheGridAndLeavesOnlyContinue) {
    Play(MakeGame("timed.gtg", Animals, [](TWordGameProperties& p) { p.SetUseTimer(true); }));
    Window->actPause->trigger();
    EXPECT_TRUE(Window->Paused());
    EXPECT_FALSE(Player().isVisible());
    EXPECT_TRUE(Window->pnlPause->isVisible());
    // The grid itself is paused as well as hidden, and the game clock stops.
    EXPECT_TRUE(Player().GamePaused());
    EXPECT_FALSE(GameClock().Enabled());
    EXPECT_EQ(S(Window->lblTime->text()), "Paused at");
    EXPECT_EQ(Window->HelpShown(), hiPaused);
    // A pause disables everything that plays the game; opening, restarting, options, printing and
    // closing remain.
    for (QAction* action :
         {Window->actShowHint, Window->actHideFoundWords, Window->actShowFoundWords,
          Window->actUseTimer, Window->actPause, Window->actGiveUp})
        EXPECT_FALSE(action->isEnabled()) << S(action->text());
    EXPECT_TRUE(Window->actContinue->isEnabled());
    EXPECT_TRUE(Window->actContinue->isVisible());
    EXPECT_FALSE(Window->actPause->isVisible());
    for (QAction* action : {Window->actOpen, Window->actRestartPuzzle, Window->actShowOptions,
                            Window->actPrint, Window->actClose})
        EXPECT_TRUE(action->isEnabled()) << S(action->text());

    Window->actContinue->trigger();
    EXPECT_FALSE(Window->Paused());
    EXPECT_TRUE(Player().isVisible());
    EXPECT_FALSE(Window->pnlPause->isVisible());
    EXPECT_TRUE(GameClock().Enabled());
    EXPECT_TRUE(Window->actPause->isVisible());
    EXPECT_FALSE(Window->actContinue->isVisible());
    EXPECT_EQ(Window->HelpShown(), hiContinued);

    // A restart during a pause starts the game unpaused.
    Window->actPause->trigger();
    // Restart asks first, even while paused.
    Fake.Answer(mrYes);
    Window->actRestartPuzzle->trigger();
    EXPECT_FALSE(Window->Paused());
    EXPECT_TRUE(Player().isVisible());
    EXPECT_TRUE(Window->actPause->isVisible());
    EXPECT_FALSE(Window->actContinue->isVisible());
}

TEST_F(PlayWindowTest, HelpQueuedByTheMouseShowsEveryThreeSeconds) {
    Play(MakeGame("timed.gtg", Animals, [](TWordGameProperties& p) { p.SetUseTimer(true); }));
    Window->actHideFoundWords->trigger(); // something other than the grid's text shows
    ASSERT_EQ(Window->HelpShown(), hiHideFoundWords);

    // The event-loop passes are counted now, so the final check can show that showing help ran
    // none.
    const int passes = Fake.ProcessMessagesCalls;
    // Moves over the grid, the word list and the clock each queue their help text. Nothing changes
    // until the delay fires.
    QTest::mouseMove(&Player(), Centre(QPoint(4, 4)));
    QTest::mouseMove(&Player(), Centre(QPoint(5, 5)));
    QTest::mouseMove(Window->lbxWords->viewport(), QPoint(10, 10));
    QTest::mouseMove(Window->txtTimer, QPoint(5, 5));
    EXPECT_EQ(Window->HelpShown(), hiHideFoundWords);
    ASSERT_TRUE(HelpDelay().Enabled());
    // Each fire shows the next text in the order queued. The two grid moves queued one text, so
    // the order is grid, word list, then the timer's elapsed text. The delay keeps running while
    // texts wait.
    HelpDelay().Fire();
    EXPECT_EQ(Window->HelpShown(), hiGridMove);
    EXPECT_TRUE(HelpDelay().Enabled());
    // Over the grid again while its text shows: nothing more is queued.
    QTest::mouseMove(&Player(), Centre(QPoint(6, 6)));
    HelpDelay().Fire();
    EXPECT_EQ(Window->HelpShown(), hiWordList);
    EXPECT_TRUE(S(Help()).find("There are still many words to be found.") != std::string::npos);
    HelpDelay().Fire();
    // After the last queued text the delay stops.
    EXPECT_EQ(Window->HelpShown(), hiTimerElapsed);
    EXPECT_FALSE(HelpDelay().Enabled());

    // Any action drops what the mouse queued.
    QTest::mouseMove(Window->lbxWords->viewport(), QPoint(12, 30));
    ASSERT_TRUE(HelpDelay().Enabled());
    // The action's own help replaces the queue at once and stops the delay.
    Window->actShowFoundWords->trigger();
    EXPECT_EQ(Window->HelpShown(), hiShowFoundWords);
    EXPECT_FALSE(HelpDelay().Enabled());
    // Re-enabling and firing by hand shows the queue was emptied, not merely paused.
    HelpDelay().SetEnabled(true);
    HelpDelay().Fire();
    EXPECT_EQ(Window->HelpShown(), hiShowFoundWords);
    // Showing help repaints the memo only; no event-loop pass runs inside.
    EXPECT_EQ(Fake.ProcessMessagesCalls, passes);
}

TEST_F(PlayWindowTest, GiveUpRevealsEveryWordAndGiveUpAndCloseUnloads) {
    Play(MakeGame("animals.gtg", Animals));
    Find(Animals[0]);
    // No to the give-up question leaves the game as it was.
    Fake.Answer(mrNo);
    Window->actGiveUp->trigger();
    EXPECT_FALSE(Player().GivenUp());
    Fake.Answer(mrYes);
    Window->actGiveUp->trigger();
    // The second question carries the give-up text, and Yes marks every word.
    EXPECT_EQ(S(Fake.Messages.back().text), "Give up the game now?");
    EXPECT_TRUE(Player().GivenUp());
    for (const Placed& word : Animals)
        EXPECT_TRUE(Marked(word.Word)) << word.Word;
    EXPECT_EQ(Window->HelpShown(), hiGivenUp);
    EXPECT_FALSE(Window->actGiveUp->isEnabled());

    // A given-up game with a word found is still underway.
    Fake.Answer(mrYes);
    Window->actClose->trigger();
    // Closing with a game underway asks first, and the help names that question.
    EXPECT_EQ(Window->HelpShown(), hiCloseQuestion);
    EXPECT_FALSE(Window->isVisible());
    EXPECT_FALSE(Window->GameLoaded());
    EXPECT_EQ(S(Player().GameTitle()), "<no game loaded>");
    EXPECT_EQ(Window->lbxWords->count(), 0);

    // A later Play without a file asks for one.
    Fake.CancelFileDialog();
    EXPECT_FALSE(Window->PlayGame(QString()));
    ASSERT_EQ(Fake.FileDialogs.size(), 1u);
    // Description and pattern pairs, separated by "|".
    EXPECT_EQ(S(Fake.FileDialogs[0].Filter), "Game File (*.gtg)|*.gtg|All Files (*.*)|*.*");
    EXPECT_EQ(S(Fake.FileDialogs[0].DefaultExt), "gtg");
    EXPECT_FALSE(Window->isVisible());
}

TEST_F(PlayWindowTest, OpenStartsInTheFolderOfTheLastGame) {
    const QString first = MakeGame("first.gtg", Animals);
    const QString second = MakeGame("second.gtg", {Animals[0]});
    Play(first);
    // The file the dialog will return, chosen before Ctrl+O opens it.
    Fake.ChooseFile(second);
    QTest::keyClick(Window.get(), Qt::Key_O, Qt::ControlModifier);
    ASSERT_EQ(Fake.FileDialogs.size(), 1u);
    // The dialog starts in the last game's folder, with a trailing slash, and offers that game's
    // file name.
    EXPECT_EQ(S(Fake.FileDialogs[0].InitialDir), S(QFileInfo(first).absolutePath() + "/"));
    EXPECT_EQ(S(Fake.FileDialogs[0].FileName), "first.gtg");
    // The one-word game replaced the eight-word one.
    EXPECT_EQ(Window->lbxWords->count(), 1);
}

TEST_F(PlayWindowTest, ClosingTheWindowPausesATimedGameAndShowsTheCaller) {
    QWidget caller;
    Window->SetCallerForm(&caller);
    caller.show();
    Play(MakeGame("timed.gtg", Animals, [](TWordGameProperties& p) { p.SetUseTimer(true); }));
    // Playing hides the caller.
    EXPECT_FALSE(caller.isVisible());
    Window->close();
    EXPECT_TRUE(caller.isVisible());
    EXPECT_TRUE(Window->Paused());
    EXPECT_TRUE(Player().GamePaused());
}

// A new frame is no hiding: a timed game runs on and the caller window
// stays hidden.
TEST_F(PlayWindowTest, ScreenModesSwapTheirActionsAndKeepTheGameRunning) {
    QWidget caller;
    Window->SetCallerForm(&caller);
    caller.show();
    Play(MakeGame("timed.gtg", Animals, [](TWordGameProperties& p) { p.SetUseTimer(true); }));
    const auto expectRunning = [&] {
        EXPECT_TRUE(Window->isVisible());
        EXPECT_FALSE(Window->Paused());
        EXPECT_TRUE(GameClock().Enabled());
        EXPECT_FALSE(caller.isVisible());
    };
    EXPECT_TRUE(Window->actFullscreen->isVisible());
    EXPECT_FALSE(Window->actNormalScreen->isVisible());
    // Ctrl+F makes the window frameless and maximised.
    QTest::keyClick(Window.get(), Qt::Key_F, Qt::ControlModifier);
    EXPECT_TRUE(Window->windowFlags() & Qt::FramelessWindowHint);
    EXPECT_TRUE(Window->windowState() & Qt::WindowMaximized);
    EXPECT_EQ(Window->HelpShown(), hiFullScreen);
    EXPECT_FALSE(Window->actFullscreen->isVisible());
    expectRunning();
    QTest::keyClick(Window.get(), Qt::Key_N, Qt::ControlModifier);
    EXPECT_FALSE(Window->windowFlags() & Qt::FramelessWindowHint);
    EXPECT_FALSE(Window->windowState() & Qt::WindowMaximized);
    EXPECT_EQ(Window->HelpShown(), hiNormalWindow);
    EXPECT_TRUE(Window->actFullscreen->isVisible());
    expectRunning();
    // The caller is unhooked because it is a local widget that goes before the fixture's window.
    Window->SetCallerForm(nullptr);
}

// A window that opened full screen has never had a normal size of its own:
// Normal Window gives it the form's size, not the size of the screen.
TEST_F(PlayWindowTest, NormalWindowAfterStartingFullScreenTakesTheFormSize) {
    Window->Options().SetMaximiseWindow(true);
    Play(MakeGame("animals.gtg", Animals));
    ASSERT_TRUE(Window->windowFlags() & Qt::FramelessWindowHint);
    const QSize formSize = Window->size();
    QTest::keyClick(Window.get(), Qt::Key_N, Qt::ControlModifier);
    QApplication::processEvents();
    // 583 x 514 is the form's designed size; formSize, the full-screen size, is printed only when
    // the check fails.
    EXPECT_EQ(Window->size(), QSize(583, 514)) << formSize.width() << "x" << formSize.height();
}

// The window's inner area goes back where it was: a frame's place given
// back to the frameless window would move it by the frame's size.
TEST_F(PlayWindowTest, NormalWindowGoesBackToWhereTheWindowWasBeforeFullScreen) {
    Play(MakeGame("animals.gtg", Animals));
    Window->move(120, 90);
    Window->resize(640, 480);
    QApplication::processEvents();
    const QRect normal = Window->geometry();
    // The second trip shows that the first restore left nothing that shifts the next.
    for (int trip = 1; trip <= 2; ++trip) {
        QTest::keyClick(Window.get(), Qt::Key_F, Qt::ControlModifier);
        QApplication::processEvents();
        ASSERT_NE(Window->size(), QSize(640, 480));
        QTest::keyClick(Window.get(), Qt::Key_N, Qt::ControlModifier);
        QApplication::processEvents();
        EXPECT_EQ(Window->geometry(), normal) << "trip " << trip;
    }
}

// The split changed with the full screen; the normal window gets back its
// own split, not a small grid beside a wide word list.
TEST_F(PlayWindowTest, NormalWindowGivesTheGridBackItsRoom) {
    Play(MakeGame("animals.gtg", Animals));
    const int side = Player().ClientWidth();
    const int right = Window->pnlRight->width();
    QTest::keyClick(Window.get(), Qt::Key_F, Qt::ControlModifier);
    QApplication::processEvents();
    ASSERT_NE(Player().ClientWidth(), side);
    QTest::keyClick(Window.get(), Qt::Key_N, Qt::ControlModifier);
    QApplication::processEvents();
    // Within half a cell: the fit settles on whole cells.
    const int slack = side / 10 / 2;
    EXPECT_GE(Player().ClientWidth(), side - slack);
    EXPECT_LE(Window->pnlRight->width(), right + slack);
}

TEST_F(PlayWindowTest, TheSidePanelTakesTheRoomTheSquareGridLeaves) {
    Play(MakeGame("animals.gtg", Animals));
    // Sizes wider, narrower and square, so the grid's side comes from either the height or the
    // width.
    for (const QSize size : {QSize(583, 514), QSize(800, 500), QSize(700, 700), QSize(900, 600)}) {
        Window->resize(size);
        QApplication::processEvents();
        const int side = Player().ClientWidth();
        // The grid is square whatever the window's shape.
        EXPECT_EQ(side, Player().ClientHeight());
        // The grid's cells, their closing line and the margins; the splitter's
        // handle and the right panel take the rest.
        EXPECT_EQ(Window->pnlGame->width(), side + 1 + 16) << size.width() << "x" << size.height();
        // The 3 pixels are the splitter handle's. For example, at a central width of 583 and a
        // grid side of 400, the game panel is 417 and the right panel 583 - 3 - 417 = 163.
        EXPECT_EQ(Window->pnlRight->width(),
                  Window->centralWidget()->width() - 3 - Window->pnlGame->width());
    }
}

// A game of another size opened in the shown window gets its grid fitted
// too: the last column and row lie inside the game panel, and the side
// panel takes the room left.
TEST_F(PlayWindowTest, AGameOfAnotherSizeShowsItsWholeGrid) {
    // The sizes go up to 30 and back, ending on 10 again, so a smaller game follows a larger one
    // in the same shown window.
    for (const int side : {10, 15, 30, 12, 10}) {
        SCOPED_TRACE(side);
        Play(MakeGame("game.gtg", {{"OWL", 0, 0, wdRight}}, {}, side));
        ASSERT_EQ(Player().ColCount(), side);
        const TRect last = Player().CellRect(side - 1, side - 1);
        // Right + 1 and Bottom + 1 take in the closing line after the last cell, which must stay
        // inside the panel's contents.
        EXPECT_LE(Player().x() + last.Right + 1, Window->pnlGame->contentsRect().right())
            << "panel " << Window->pnlGame->width();
        EXPECT_LE(Player().y() + last.Bottom + 1, Window->pnlGame->contentsRect().bottom());
        EXPECT_EQ(Window->pnlRight->width(),
                  Window->centralWidget()->width() - 3 - (Player().ClientWidth() + 1 + 16));
    }
}

// The side panel took the room a tall or square grid left; a wider game
// opened next in the shown window (Play again, or Open) gets the room back
// and its last column stays inside the game panel, at any window size.
TEST_F(PlayWindowTest, AWiderGameOpenedIntoTheShownWindowShowsItsWholeGrid) {
    struct Board {
        int Cols;
        int Rows;
    };
    // Boards square, wide and tall, in an order where a wider board often follows a narrower one.
    const std::vector<Board> boards = {{10, 10}, {12, 10}, {5, 5},   {30, 5}, {10, 20},
                                       {20, 10}, {30, 30}, {20, 19}, {5, 30}, {12, 11}};
    const auto expectWholeGrid = [&] {
        const TRect last = Player().CellRect(Player().ColCount() - 1, Player().RowCount() - 1);
        EXPECT_LE(Player().x() + last.Right + 1, Window->pnlGame->contentsRect().right())
            << "panel " << Window->pnlGame->width();
        EXPECT_LE(Player().y() + last.Bottom + 1, Window->pnlGame->contentsRect().bottom());
    };
    const QString bad = QDir(Fake.Folder()).filePath("bad.gtg");
    WriteBytes(bad, "not a game");
    for (const QSize size : {QSize(583, 514), QSize(800, 514), QSize(640, 700)}) {
        Window->resize(size);
        for (std::size_t i = 0; i < boards.size(); ++i) {
            const Board board = boards[i];
            SCOPED_TRACE(testing::Message() << board.Cols << "x" << board.Rows << " in "
                                            << size.width() << "x" << size.height());
            const QString game = MakeGame(QString("game%1.gtg").arg(i), {{"OWL", 0, 0, wdRight}},
                                          {}, board.Cols, board.Rows);
            // Even-numbered boards open through Play, odd ones through Open with the file the
            // dialog returns, so both routes are checked.
            if (i % 2 == 0)
                Play(game);
            else {
                Fake.ChooseFile(game);
                Window->actOpen->trigger();
                QApplication::processEvents();
            }
            ASSERT_EQ(Player().ColCount(), board.Cols);
            expectWholeGrid();
        }
        // The empty board after a failed open, in the panel the wide game left.
        SCOPED_TRACE("the empty board");
        // A wide game comes first, then a failed open; the 15-column empty board must fit in the
        // panel the wide game left.
        Play(MakeGame("wide.gtg", {{"OWL", 0, 0, wdRight}}, {}, 30, 5));
        Fake.Answer(mrOk);
        EXPECT_FALSE(Window->PlayGame(bad));
        QApplication::processEvents();
        ASSERT_EQ(Player().ColCount(), 15);
        expectWholeGrid();
    }
}

// The whole grid shows in its panel, its last column's right and its last
// row's bottom closing lines drawn on the screen, after every open, after
// Options (bars hidden and shown again), after a full-screen round trip and
// after resizes; and it never covers the panel's margin or frame.
TEST_F(PlayWindowTest, TheWholeGridShowsInItsPanelAfterEveryChange) {
    struct Board {
        int Cols;
        int Rows;
    };
    const std::vector<Board> boards = {{6, 6}, {12, 12}, {12, 10}, {10, 15}, {30, 5}, {5, 30}};
    // Each call clicks the status bar box in Options and presses OK, so two calls hide the bar and
    // show it again.
    const auto toggleStatusBar = [this] {
        Fake.OnModal([](QDialog& dialog) {
            auto& options = dynamic_cast<TfrmPlayerOptions&>(dialog);
            QCheckBox* box = options.cbxShowStatusBar;
            QTest::mouseClick(box, Qt::LeftButton, {}, QPoint(6, box->height() / 2));
            QTest::mouseClick(options.btnOK, Qt::LeftButton);
            return int(mrNone);
        });
        Window->actShowOptions->trigger();
        QApplication::processEvents();
    };
    const auto expectWholeGrid = [&](const char* when) {
        SCOPED_TRACE(when);
        TGlyphtrovePlayer& grid = Player();
        const QRect place = grid.geometry();
        EXPECT_TRUE(Window->pnlGame->contentsRect().contains(place))
            << place.right() << "," << place.bottom() << " in a panel of "
            << Window->pnlGame->width() << "x" << Window->pnlGame->height();
        ExpectClosingLinesShown(grid, *Window);
    };
    for (const QSize size : {QSize(583, 514), QSize(700, 600), QSize(800, 460)}) {
        Window->resize(size);
        for (const Board board : boards) {
            SCOPED_TRACE(testing::Message() << board.Cols << "x" << board.Rows << " in "
                                            << size.width() << "x" << size.height());
            Play(MakeGame("game.gtg", {{"OWL", 0, 0, wdRight}}, {}, board.Cols, board.Rows));
            ASSERT_EQ(Player().ColCount(), board.Cols);
            expectWholeGrid("opened");
            toggleStatusBar();
            ASSERT_FALSE(Window->sbrInfo->isVisible());
            expectWholeGrid("the status bar hidden");
            toggleStatusBar();
            ASSERT_TRUE(Window->sbrInfo->isVisible());
            expectWholeGrid("the status bar shown again");
            QTest::keyClick(Window.get(), Qt::Key_F, Qt::ControlModifier);
            QApplication::processEvents();
            expectWholeGrid("full screen");
            QTest::keyClick(Window.get(), Qt::Key_N, Qt::ControlModifier);
            QApplication::processEvents();
            expectWholeGrid("back from full screen");
            // The sizes change by -37, then by 1 three times, then by 36, a net gain of 2 each
            // way; each later board starts from the size the last one left.
            for (const int step : {-37, 1, 1, 1, 36}) {
                Window->resize(Window->size() + QSize(step, step));
                QApplication::processEvents();
                expectWholeGrid("resized");
            }
        }
    }
}

TEST_F(PlayWindowTest, AHintFlashesTheFirstLetterOfTheChosenWord) {
    // Two hints, with CAT found first so that the hint dialog leaves it out.
    Play(MakeGame("animals.gtg", Animals, [](TWordGameProperties& p) { p.SetHints(2); }));
    Find(Animals[0]);
    const QPoint horse(Animals[2].X, Animals[2].Y);
    const TColor colour = Player().GetCellColour(horse.x(), horse.y());
    const TColor textColour = Player().GetCellTextColour(horse.x(), horse.y());

    PickHint("HORSE");
    Window->actShowHint->trigger();
    // The dialog offers the words not yet found, sorted; the found CAT is missing.
    EXPECT_EQ(HintWords, QStringList({"BEE", "DOG", "EEL", "HORSE", "MOUSE", "OWL", "YAK"}));
    // The caption shows the count before this hint is spent: 2 here, then 1 as the window's count.
    EXPECT_EQ(S(HintsLeftText), "2 Hints Left");
    EXPECT_TRUE(Window->Flashing());
    EXPECT_EQ(Window->HintsLeft(), 1);
    EXPECT_EQ(Window->HelpShown(), hiHintFlashing);
    EXPECT_TRUE(Window->actShowHint->isEnabled());

    // Show Hint waits for the flash to end.
    Window->actShowHint->trigger();
    EXPECT_EQ(Window->HintsLeft(), 1);

    // Each fire exchanges the cell's colour and text colour. Odd exchanges show them swapped, even
    // ones restore them, and the fourth ends the flash and stops the timer.
    for (int exchange = 1; exchange <= 4; ++exchange) {
        FlashTimer().Fire();
        const bool swapped = exchange % 2 == 1;
        EXPECT_EQ(Player().GetCellColour(horse.x(), horse.y()), swapped ? textColour : colour);
        EXPECT_EQ(Player().GetCellTextColour(horse.x(), horse.y()), swapped ? colour : textColour);
    }
    EXPECT_FALSE(Window->Flashing());
    EXPECT_FALSE(FlashTimer().Enabled());

    // A cancelled dialog uses no hint.
    PickHint("DOG", false);
    Window->actShowHint->trigger();
    EXPECT_EQ(Window->HintsLeft(), 1);

    PickHint("DOG");
    Window->actShowHint->trigger();
    // The caption reads "1 Hints Left" exactly as the dialog writes it.
    EXPECT_EQ(S(HintsLeftText), "1 Hints Left");
    EXPECT_EQ(Window->HintsLeft(), 0);
    // With no hints left, Show Hint is disabled.
    EXPECT_FALSE(Window->actShowHint->isEnabled());

    // A restart ends the flash and gives the hints back.
    ASSERT_TRUE(Window->Flashing());
    Fake.Answer(mrYes);
    Window->actRestartPuzzle->trigger();
    EXPECT_FALSE(Window->Flashing());
    EXPECT_FALSE(FlashTimer().Enabled());
    EXPECT_EQ(Window->HintsLeft(), 2);
    EXPECT_TRUE(Window->actShowHint->isEnabled());

    // So does opening a game.
    PickHint("DOG");
    Window->actShowHint->trigger();
    ASSERT_TRUE(Window->Flashing());
    Play(MakeGame("small.gtg", {{"OWL", 0, 0, wdRight}}, {}, 5));
    EXPECT_FALSE(Window->Flashing());
    EXPECT_FALSE(FlashTimer().Enabled());
    // MakeGame sets no hints for this game, so its count of 5 comes from the puzzle's defaults.
    EXPECT_EQ(Window->HintsLeft(), 5);
}

// The count-down runs out while the hint dialog is open: the word chosen in
// it afterwards gives no hint.
TEST_F(PlayWindowTest, NoHintOnceTheGameHasEnded) {
    Play(MakeGame("countdown.gtg", Animals, [](TWordGameProperties& p) {
        p.SetUseTimer(true);
        p.SetCountDownTimer(EncodeTime(0, 0, 1, 0));
        p.SetHints(3);
    }));
    const QPoint dog(Animals[1].X, Animals[1].Y);
    const TColor colour = Player().GetCellColour(dog.x(), dog.y());
    FakeTimer& clock = GameClock();
    // The hooks answer modal dialogs in the order set: this one takes the hint dialog, and the
    // end-of-game hook set below takes the out-of-time message raised inside it.
    Fake.OnModal([&](QDialog& dialog) {
        Fake.Advance(1000);
        clock.Fire(); // "Out Of Time", answered below
        EXPECT_EQ(Player().GameState(), wgsTimeUp);
        auto& hint = dynamic_cast<TfrmWordHint&>(dialog);
        TColourListBox& list = *hint.lbxWordList;
        QTest::mouseClick(list.viewport(), Qt::LeftButton, Qt::NoModifier,
                          list.visualItemRect(list.item(list.Items().IndexOf("DOG"))).center());
        QTest::mouseClick(hint.btnOK, Qt::LeftButton);
        return int(mrNone);
    });
    ExpectEndOfGame();
    Window->actShowHint->trigger();

    EXPECT_EQ(S(EndMainText), "Out Of Time");
    // No hint is spent, nothing flashes, and DOG's first cell keeps its own colour.
    EXPECT_EQ(Window->HintsLeft(), 3);
    EXPECT_FALSE(Window->Flashing());
    EXPECT_FALSE(FlashTimer().Enabled());
    EXPECT_EQ(Player().GetCellColour(dog.x(), dog.y()), colour);
    EXPECT_NE(Window->HelpShown(), hiHintFlashing);
}

// The timer's restarts end a flash as Restart Puzzle does: the flashed cell
// keeps the colours the new game gave it.
TEST_F(PlayWindowTest, ATimerRestartEndsTheFlash) {
    // Use Timer and the options' timer switch each flip the timer of an untimed game with no word
    // found, so each restarts without a question.
    const std::pair<const char*, std::function<void()>> restarts[] = {
        {"Use Timer", [this] { Window->actUseTimer->trigger(); }},
        {"the options' timer switch",
         [this] {
             ChooseTimerOption(toAlwaysOn);
             Window->actShowOptions->trigger();
         }},
    };
    for (const auto& [name, restart] : restarts) {
        SCOPED_TRACE(name);
        // The option is set back to default each pass, so the second pass starts from the file's
        // untimed game.
        Window->Options().SetTimer(toDefault);
        const auto [horse, colour, textColour] = FlashTheHorsesHint();
        ASSERT_EQ(Player().GetCellColour(horse.x(), horse.y()), textColour) << "not inverted";

        restart();
        ASSERT_TRUE(Window->TimerInUse());
        EXPECT_FALSE(Window->Flashing());
        // The three remaining exchanges would restore the swapped cell. After the restart they
        // must leave the new game's colours untouched.
        for (int exchange = 2; exchange <= 4; ++exchange)
            FlashTimer().Fire();
        EXPECT_EQ(Player().GetCellColour(horse.x(), horse.y()), colour);
        EXPECT_EQ(Player().GetCellTextColour(horse.x(), horse.y()), textColour);
    }
}

// Whatever lays the grid out again while a hint flashes or a drag is held
// recolours every cell; the flash's remaining ticks and the drop still leave
// the cell in its own colours, on the board and in the grid's image.
TEST_F(PlayWindowTest, AFlashAndAHeldDragEndInTheCellsOwnColoursThroughAReLayout) {
    const std::pair<const char*, std::function<void()>> relayouts[] = {
        {"a resize", [this] { Window->resize(Window->size() + QSize(40, 30)); }},
        {"the splitter moved",
         [this] {
             // Drags the splitter's handle 30 pixels to the left, moving the room between the game
             // panel and the side panel.
             QSplitterHandle* handle = Window->Splitter2->handle(1);
             const QPoint middle = handle->rect().center();
             QTest::mousePress(handle, Qt::LeftButton, {}, middle);
             QTest::mouseMove(handle, middle - QPoint(30, 0));
             QTest::mouseRelease(handle, Qt::LeftButton, {}, middle - QPoint(30, 0));
         }},
        {"Options > OK",
         [this] {
             Fake.OnModal([](QDialog& dialog) {
                 QTest::mouseClick(dynamic_cast<TfrmPlayerOptions&>(dialog).btnOK, Qt::LeftButton);
                 return int(mrNone);
             });
             Window->actShowOptions->trigger();
         }},
        {"Ctrl+F", [this] { QTest::keyClick(Window.get(), Qt::Key_F, Qt::ControlModifier); }},
    };
    // Checks the board's colours and the grid image's pixel one in from the cell's left edge at
    // half height.
    const auto expectOwnColours = [this](QPoint Cell, TColor Colour, TColor TextColour) {
        EXPECT_EQ(Player().GetCellColour(Cell.x(), Cell.y()), Colour);
        EXPECT_EQ(Player().GetCellTextColour(Cell.x(), Cell.y()), TextColour);
        const TRect rect = Player().CellRect(Cell.x(), Cell.y());
        EXPECT_EQ(QColor(Player().Image().pixel(rect.Left + 1, rect.Top + rect.Height() / 2)),
                  ToQColor(Colour));
    };
    for (const auto& [name, relayout] : relayouts) {
        SCOPED_TRACE(name);
        const auto [horse, colour, textColour] = FlashTheHorsesHint();
        ASSERT_EQ(Player().GetCellColour(horse.x(), horse.y()), textColour) << "not inverted";
        relayout();
        QApplication::processEvents();
        // The flash's last three exchanges run after the re-layout, which recoloured every cell.
        for (int exchange = 2; exchange <= 4; ++exchange)
            FlashTimer().Fire();
        EXPECT_FALSE(Window->Flashing());
        QApplication::processEvents();
        expectOwnColours(horse, colour, textColour);

        // DO is no word: the start cell gets no marker over it.
        const QPoint dog(Animals[1].X, Animals[1].Y);
        QTest::mousePress(&Player(), Qt::LeftButton, {}, Centre(dog));
        QTest::mouseMove(&Player(), Centre(dog + QPoint(1, 0)));
        // While the drag is held, the start cell shows its colours swapped.
        ASSERT_EQ(Player().GetCellColour(dog.x(), dog.y()), textColour) << "not held";
        relayout();
        QApplication::processEvents();
        ASSERT_TRUE(Player().IsDragging());
        QTest::mouseRelease(&Player(), Qt::LeftButton, {}, Centre(dog + QPoint(1, 0)));
        EXPECT_EQ(S(Help()),
                  "The word \"DO\" cannot be found in the word list. Check and try again.");
        QApplication::processEvents();
        expectOwnColours(dog, colour, textColour);
        // Ctrl+F leaves the window full screen, so it goes back to normal and the next case starts
        // in the same mode.
        if (Window->actNormalScreen->isVisible())
            QTest::keyClick(Window.get(), Qt::Key_N, Qt::ControlModifier);
    }
}

// A drag held while the keyboard runs an action, with the pointer's events
// routed by Qt as the X server's are: a menu or a modal window that takes
// the pointer, or a grid hidden, ends the drag unjudged, and no release
// comes to the grid then; what leaves the grid in play keeps the drag, its
// start cell held through a re-layout, and judges its drop. Either way the
// start cell ends in its own colours.
TEST_F(PlayWindowTest, AHeldDragEndsCleanThroughTheActionsTheKeyboardRuns) {
    // Opens a menu by its Alt key and picks an item by its key in the popup that opened.
    const auto menu = [this](Qt::Key Menu, Qt::Key Item) {
        QTest::keyClick(Window.get(), Menu, Qt::AltModifier);
        QWidget* popup = QApplication::activePopupWidget();
        ASSERT_NE(popup, nullptr) << "no menu";
        QTest::keyClick(popup, Item);
    };
    struct Case {
        const char* Name;
        std::function<void()> Act;
        bool GoesOn;
    };
    const Case cases[] = {
        {"Alt+G P (Pause)", [&] { menu(Qt::Key_G, Qt::Key_P); }, false},
        {"Alt+G R, Yes (Restart)",
         [&] {
             Fake.Answer(mrYes);
             menu(Qt::Key_G, Qt::Key_R);
         },
         false},
        {"Alt+G G (Give Up)", [&] { menu(Qt::Key_G, Qt::Key_G); }, false},
        {"Alt+G S, Cancel (Show Hint)",
         [&] {
             Fake.OnModal([](QDialog&) { return int(mrCancel); });
             menu(Qt::Key_G, Qt::Key_S);
         },
         false},
        {"Alt+G then Escape",
         [&] {
             QTest::keyClick(Window.get(), Qt::Key_G, Qt::AltModifier);
             ASSERT_NE(QApplication::activePopupWidget(), nullptr) << "no menu";
             QTest::keyClick(QApplication::activePopupWidget(), Qt::Key_Escape);
         },
         false},
        {"Ctrl+P (Print)",
         [&] {
             // Printing waits through the preview's step timer. Each wait fires the 2000 ms timer
             // so that printing ends within the key press.
             Fake.OnHandleMessage = [this] { TimerOf(2000).Fire(); };
             QTest::keyClick(Window.get(), Qt::Key_P, Qt::ControlModifier);
         },
         false},
        {"Ctrl+F (Full Screen)",
         [&] { QTest::keyClick(Window.get(), Qt::Key_F, Qt::ControlModifier); }, true},
        {"a resize", [&] { Window->resize(Window->size() + QSize(40, 30)); }, true},
        {"Ctrl+H (Hide Found Words)",
         [&] { QTest::keyClick(Window.get(), Qt::Key_H, Qt::ControlModifier); }, true},
        {"Ctrl+T (Use Timer, a restart without a question)",
         [&] { QTest::keyClick(Window.get(), Qt::Key_T, Qt::ControlModifier); }, true},
    };
    const QPoint first(Animals[2].X, Animals[2].Y), last = LastCell(Animals[2]);
    // Cell centres in window coordinates, because the events go to the window's QWindow and Qt
    // routes them as the window system's would.
    const auto at = [this](QPoint Cell) { return Player().mapTo(Window.get(), Centre(Cell)); };
    // The cell's colours on the board and in the grid's image.
    const auto look = [this](QPoint Cell) {
        const TRect rect = Player().CellRect(Cell.x(), Cell.y());
        return std::make_tuple(
            Player().GetCellColour(Cell.x(), Cell.y()),
            Player().GetCellTextColour(Cell.x(), Cell.y()),
            QColor(Player().Image().pixel(rect.Left + 1, rect.Top + rect.Height() / 2)));
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.Name);
        Play(MakeGame("animals.gtg", Animals,
                      [](TWordGameProperties& Game) { Game.SetUseTimer(true); }));
        QWindow* screen = Window->windowHandle();
        const TColor colour = Player().GetCellColour(first.x(), first.y());
        const TColor textColour = Player().GetCellTextColour(first.x(), first.y());
        // own is the cell's look at rest; held swaps the two colours on the board and in the
        // image.
        const auto own = std::make_tuple(colour, textColour, ToQColor(colour));
        const auto held = std::make_tuple(textColour, colour, ToQColor(textColour));

        // Press and move start the drag from HORSE's first cell; it must be held before the action
        // runs.
        QTest::mousePress(screen, Qt::LeftButton, {}, at(first));
        QTest::mouseMove(screen, at(first + QPoint(1, 0)));
        ASSERT_TRUE(Player().IsDragging());
        QApplication::processEvents();
        ASSERT_EQ(look(first), held);

        c.Act();
        QApplication::processEvents();
        EXPECT_EQ(Player().IsDragging(), c.GoesOn);
        if (c.GoesOn) {
            EXPECT_EQ(look(first), held) << "the held look is lost";
        }
        const QString helpAfterAction = Help();

        QTest::mouseRelease(screen, Qt::LeftButton, {}, at(last));
        QTest::mouseMove(screen, at(last + QPoint(0, 2)));
        const QString judged = Format(HelpText(hiWordFound), "HORSE");
        // An ended drag leaves the help the action showed; a drag that went on is judged at the
        // release and finds HORSE.
        EXPECT_EQ(S(Help()), S(c.GoesOn ? judged : helpAfterAction));
        // Continue after a pause, so that the grid is shown again before its colours are read.
        if (Window->Paused())
            Window->actContinue->trigger();
        QApplication::processEvents();
        EXPECT_FALSE(Player().IsDragging());
        EXPECT_EQ(look(first), own);
        if (Window->actNormalScreen->isVisible())
            QTest::keyClick(Window.get(), Qt::Key_N, Qt::ControlModifier);
        // The print hook is cleared so that later cases' waits fire nothing.
        Fake.OnHandleMessage = nullptr;
    }
}

// The largest game a file can hold: a word found is struck out, Give Up
// reveals every other word and Restart unmarks them all.
TEST_F(PlayWindowTest, TheLargestGameIsPlayedGivenUpAndRestarted) {
    const QString path = QDir(Fake.Folder()).filePath("largest.gtg");
    SaveLargestGame(path);
    const auto marked = [this] { return int(Window->lbxWords->selectedItems().size()); };
    // Cells of a few pixels, so that a drag can aim at one.
    Window->resize(1300, 1000);
    Play(path);
    ASSERT_EQ(Window->lbxWords->count(), LargestGameWords);
    EXPECT_EQ(marked(), 0);
    // The number of words, read from the word-count panel.
    EXPECT_EQ(S(Panel(1)), "21675");

    // The last word ends the last row.
    const QString lastWord = LargestGameWord(LargestGameWords - 1);
    const int lastRow = GameFileMaxSide - 1;
    // The last three cells of the last row.
    Drag(QPoint(GameFileMaxSide - 3, lastRow), QPoint(GameFileMaxSide - 1, lastRow));
    EXPECT_TRUE(Marked(lastWord));
    EXPECT_EQ(marked(), 1);
    EXPECT_EQ(S(Panel(3)), "1");
    EXPECT_EQ(S(Help()), S(Format(HelpText(hiWordFound), lastWord)));

    Fake.Answer(mrYes);
    Window->actGiveUp->trigger();
    EXPECT_EQ(marked(), LargestGameWords);
    EXPECT_EQ(Player().FoundList().Count(), LargestGameWords);
    EXPECT_EQ(Window->HelpShown(), hiGivenUp);
    // Give Up marks every word, but the found count stays at the one word found by hand.
    EXPECT_EQ(S(Panel(3)), "1");

    Fake.Answer(mrYes);
    Window->actRestartPuzzle->trigger();
    // Restart clears every mark and empties the found list.
    EXPECT_EQ(marked(), 0);
    EXPECT_EQ(Player().FoundList().Count(), 0);
    EXPECT_EQ(Player().FoundWords(), LargestGameWords);
    EXPECT_FALSE(Marked(lastWord));
    EXPECT_EQ(S(Panel(3)), "0");
}

// The end-of-game text tells the hints used, with an "s" for more than one.
TEST_F(PlayWindowTest, TheEndOfGameTellsTheHintsUsed) {
    const std::vector<Placed> words = {Animals[0], Animals[1], Animals[2]};
    struct Case {
        int Hints;
        const char* Text;
    };
    // Each case plays a new three-word game, using 0, 1 or 2 hints before finding all three words.
    for (const Case& c : {Case{0, "Completed \"Animals\" - Congratulations"},
                          Case{1, "Completed \"Animals\" - Congratulations. You used 1 hint"},
                          Case{2, "Completed \"Animals\" - Congratulations. You used 2 hints"}}) {
        Play(MakeGame("hints.gtg", words));
        // Each hint is flashed to its end, four exchanges, before the next is asked for, since
        // Show Hint waits while a flash runs.
        for (int i = 0; i < c.Hints; ++i) {
            PickHint(words[size_t(i)].Word);
            Window->actShowHint->trigger();
            for (int exchange = 0; exchange < 4; ++exchange)
                FlashTimer().Fire();
        }
        Find(words[0]);
        Find(words[1]);
        ExpectEndOfGame();
        Find(words[2]);
        EXPECT_EQ(S(EndMainText), c.Text);
    }
}

TEST_F(PlayWindowTest, APuzzleWithoutHintsStartsWithShowHintDisabled) {
    Play(MakeGame("nohints.gtg", Animals, [](TWordGameProperties& p) { p.SetHints(0); }));
    EXPECT_FALSE(Window->actShowHint->isEnabled());
    EXPECT_EQ(Window->HintsLeft(), 0);
}

// The timer switch of the options asks, for the direction of the change,
// once a word is found; No leaves the check, the panel and the clock.
TEST_F(PlayWindowTest, TheOptionsTimerSwitchAsksInTheDirectionOfTheChange) {
    struct Case {
        bool TimedFile;
        TTimerOption Option;
        bool WordFound;
        int Answer; // mrNone: no question
        bool TimedAfter;
    };
    // The last case picks Default for a timed file: the timer stays as the file has it, nothing is
    // asked and CAT keeps its mark.
    const Case cases[] = {
        {false, toAlwaysOn, true, mrNo, false},   {false, toAlwaysOn, true, mrYes, true},
        {true, toAlwaysOff, true, mrNo, true},    {true, toAlwaysOff, true, mrYes, false},
        {false, toAlwaysOn, false, mrNone, true}, {true, toDefault, true, mrNone, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.TimedFile << int(c.Option) << c.WordFound << c.Answer);
        Window->Options().SetTimer(toDefault);
        Play(MakeGame("timer.gtg", Animals,
                      [&](TWordGameProperties& p) { p.SetUseTimer(c.TimedFile); }));
        if (c.WordFound)
            Find(Animals[0]);
        const size_t asked = Fake.Messages.size();
        ChooseTimerOption(c.Option);
        if (c.Answer != mrNone)
            Fake.Answer(c.Answer);
        Window->actShowOptions->trigger();
        EXPECT_EQ(Window->Options().Timer(), c.Option);
        if (c.Answer == mrNone)
            EXPECT_EQ(Fake.Messages.size(), asked);
        else {
            ASSERT_EQ(Fake.Messages.size(), asked + 1);
            EXPECT_EQ(S(Fake.Messages.back().text),
                      S(c.TimedFile ? sTimerOffQuestion : sTimerOnQuestion));
        }
        EXPECT_EQ(Window->TimerInUse(), c.TimedAfter);
        EXPECT_EQ(Window->actUseTimer->isChecked(), c.TimedAfter);
        EXPECT_EQ(Window->pnlTimer->isVisible(), c.TimedAfter);
        EXPECT_EQ(Player().Timed(), c.TimedAfter);
        EXPECT_EQ(GameClock().Enabled(), c.TimedAfter);
        // CAT stays marked only when the timer did not change, because a change restarts the game.
        EXPECT_EQ(Marked("CAT"), c.WordFound && c.TimedAfter == c.TimedFile);
    }
}

// "Timer=7" in the options file means what the dialog shows for it: the
// puzzle decides. OK in the dialog without a change changes nothing.
TEST_F(PlayWindowTest, ATimerOptionBeyondTheChoicesLeavesTheClockToThePuzzle) {
    for (const bool timedFile : {true, false}) {
        SCOPED_TRACE(timedFile ? "timed puzzle" : "untimed puzzle");
        // Written before Play; by the time Play returns, the window holds the value read from it.
        WriteBytes(Window->Options().OptionsFileName(), "[OPTIONS]\nMaximiseWindow=0\nTimer=7\n");
        Play(MakeGame("timer.gtg", Animals,
                      [&](TWordGameProperties& p) { p.SetUseTimer(timedFile); }));
        ASSERT_EQ(Window->Options().Timer(), 7);
        EXPECT_EQ(Window->TimerInUse(), timedFile);
        Find(Animals[0]);
        const size_t asked = Fake.Messages.size();
        Fake.OnModal([](QDialog& dialog) {
            auto& options = dynamic_cast<TfrmPlayerOptions&>(dialog);
            // The dialog shows the out-of-range value as Default.
            EXPECT_EQ(options.rgpTimer->ItemIndex(), int(toDefault));
            QTest::mouseClick(options.btnOK, Qt::LeftButton);
            return int(mrNone);
        });
        Window->actShowOptions->trigger();

        // OK without a change keeps 7 rather than writing Default back.
        EXPECT_EQ(Window->Options().Timer(), 7);
        EXPECT_EQ(Fake.Messages.size(), asked) << "no question";
        EXPECT_EQ(Window->TimerInUse(), timedFile);
        EXPECT_EQ(Player().Timed(), timedFile);
        EXPECT_TRUE(Marked("CAT")) << "the game goes on";
    }
}

TEST_F(PlayWindowTest, PrintingPreviewsAPageOfItsOwnAndLeavesTheUsersFilesAlone) {
    const QString folder = QDir(Fake.Folder()).filePath("puzzles");
    ASSERT_TRUE(QDir().mkpath(folder));
    const QString game = MakeGame("animals.gtg", Animals);
    const QString moved = QDir(folder).filePath("animals.gtg");
    ASSERT_TRUE(QFile::copy(game, moved));
    const QString usersPage = QDir(folder).filePath("animals.html");
    WriteBytes(usersPage, "the user's own page");
    Play(moved);
    // Each wait of the preview lets its step timer tick; the preview and its
    // engine go when printing ends, so what it was asked is kept here.
    std::vector<QString> navigated;
    int previews = 0;
    QByteArray shown;
    Fake.OnHandleMessage = [&] {
        navigated = Fake.PrintEngines.back()->Navigated;
        previews = Fake.PrintEngines.back()->Previews;
        if (navigated.size() == 1)
            shown = ReadBytes(navigated[0]);
        TimerOf(2000).Fire();
    };
    const auto expectPrinted = [&](const char* Case) {
        ASSERT_EQ(navigated.size(), 1u) << Case;
        // The page goes to the temp directory under a name that starts with the game's, and is
        // deleted once previewed.
        EXPECT_TRUE(navigated[0].startsWith(GetTempDirectory())) << Case << S(navigated[0]);
        EXPECT_TRUE(QFileInfo(navigated[0]).fileName().startsWith("animals-"))
            << Case << S(navigated[0]);
        EXPECT_TRUE(shown.contains("<TD class=gridtext>")) << Case;
        EXPECT_EQ(previews, 1) << Case;
        // Read, previewed, then gone: pages do not pile up.
        EXPECT_FALSE(QFile::exists(navigated[0])) << Case << S(navigated[0]);
    };

    Window->actPrint->trigger();
    expectPrinted("beside the user's page");
    EXPECT_EQ(Window->HelpShown(), hiPrint);
    EXPECT_EQ(ReadBytes(usersPage), "the user's own page");
    // The game's folder ends holding only the game and the user's page.
    EXPECT_EQ(QDir(folder).entryList(QDir::Files), QStringList({"animals.gtg", "animals.html"}));

    // A game whose folder has gone prints all the same.
    ASSERT_TRUE(QDir(folder).removeRecursively());
    shown.clear();
    Window->actPrint->trigger();
    expectPrinted("without the game's folder");

    // Without that folder either: the error box says so, and no page goes
    // to the working folder in its stead.
    const QString work = QDir(Fake.Folder()).filePath("work");
    ASSERT_TRUE(QDir().mkpath(work));
    const QString previous = QDir::currentPath();
    ASSERT_TRUE(QDir::setCurrent(work));
    // With no temp folder the print must fail rather than write to the working folder, which is
    // made current here to catch such a page.
    Fake.TempFolderMissing = true;
    navigated.clear();
    Fake.Answer(mrOk);
    Window->actPrint->trigger();
    // The working folder is restored before the checks, so that a failed check does not leave
    // later tests running in it.
    QDir::setCurrent(previous);
    ASSERT_FALSE(Fake.Messages.empty());
    EXPECT_EQ(Fake.Messages.back().type, mtError);
    EXPECT_TRUE(Fake.Messages.back().text.startsWith("Cannot find a valid TEMP directory ("))
        << S(Fake.Messages.back().text);
    EXPECT_TRUE(navigated.empty());
    EXPECT_TRUE(QDir(work).isEmpty()) << S(QDir(work).entryList().join(", "));
}

TEST_F(PlayWindowTest, OptionsAreSavedOnlyWhenTheProgramAsks) {
    const QString file = Window->Options().OptionsFileName();
    Window->Options().SetShowTitle(false);
    Window->SaveOptions();
    EXPECT_TRUE(QFile::exists(file));

    // A file that cannot be replaced gives one error box.
    ASSERT_TRUE(QFile::remove(file));
    // A folder at the options file's path makes the write fail.
    ASSERT_TRUE(QDir().mkpath(file));
    Fake.Answer(mrOk);
    Window->SaveOptions();
    ASSERT_EQ(Fake.Messages.size(), 1u);
    EXPECT_EQ(Fake.Messages.back().type, mtError);

    // The window's destruction saves nothing and shows nothing.
    Window.reset();
    EXPECT_EQ(Fake.Messages.size(), 1u);
}

TEST_F(PlayWindowTest, HelpActionsOpenTheHelpFileAtTheirContexts) {
    Play(MakeGame("animals.gtg", Animals));
    Window->actHelpContents->trigger();
    Window->actHelpPlayer->trigger();
    ASSERT_EQ(Fake.HelpShown.size(), 2u);
    EXPECT_TRUE(Fake.HelpShown[0].first.endsWith("/Glyphtrove.hlp"));
    // Contents opens the help file at context 2, and the player's topic at context 19.
    EXPECT_EQ(Fake.HelpShown[0].second, 2);
    EXPECT_EQ(Fake.HelpShown[1].second, 19);
    // Turning help off disables both help actions.
    Window->SetHelpAvailable(false);
    EXPECT_FALSE(Window->actHelpContents->isEnabled());
    EXPECT_FALSE(Window->actHelpPlayer->isEnabled());

    bool aboutShown = false;
    Fake.OnModal([&](QDialog& dialog) {
        aboutShown = dynamic_cast<TfrmAboutDesigner*>(&dialog) != nullptr;
        return int(mrOk);
    });
    Window->actAbout->trigger();
    EXPECT_TRUE(aboutShown);

    // A double click on the help heading hides the panel; the menu brings it back.
    QTest::mouseDClick(Window->tbHelp, Qt::LeftButton);
    EXPECT_FALSE(Window->pnlHelp->isVisible());
    EXPECT_TRUE(Window->actShowHelp->isVisible());
    EXPECT_FALSE(Window->actHideHelp->isVisible());
    Window->actShowHelp->trigger();
    EXPECT_TRUE(Window->pnlHelp->isVisible());
    EXPECT_TRUE(Window->actHideHelp->isVisible());
}

TEST_F(PlayWindowTest, ShortcutsReachTheGameActions) {
    Play(MakeGame("animals.gtg", Animals));
    Find(Animals[0]);
    // Ctrl+H hides the found words and swaps Hide for Show in the menus; Ctrl+S shows them again.
    QTest::keyClick(Window.get(), Qt::Key_H, Qt::ControlModifier);
    EXPECT_TRUE(Player().HideFoundWords());
    EXPECT_FALSE(Window->actHideFoundWords->isVisible());
    EXPECT_TRUE(Window->actShowFoundWords->isVisible());
    EXPECT_EQ(Window->HelpShown(), hiHideFoundWords);
    QTest::keyClick(Window.get(), Qt::Key_S, Qt::ControlModifier);
    EXPECT_FALSE(Player().HideFoundWords());
    EXPECT_EQ(Window->HelpShown(), hiShowFoundWords);
    // Ctrl+T after a find asks first; No keeps the game untimed.
    Fake.Answer(mrNo);
    QTest::keyClick(Window.get(), Qt::Key_T, Qt::ControlModifier);
    ASSERT_EQ(Fake.Messages.size(), 1u);
    EXPECT_FALSE(Window->TimerInUse());
}

// The options hide parts of the window and put a preset's colours on the
// puzzle, which the list and the title blocks then take.
TEST_F(PlayWindowTest, OptionsShapeTheWindowAndColourThePuzzle) {
    TPlayerOptions& options = Window->Options();
    options.SetShowWordList(false);
    options.SetShowStatusbar(false);
    options.SetShowToolbar(false);
    options.SetShowTitle(false);
    options.SetUseDefaultScheme(false);
    options.SetColourSchemeIndex(1);
    Play(MakeGame("animals.gtg", Animals));
    EXPECT_FALSE(Window->tbWordList->isVisible());
    EXPECT_TRUE(Window->lbxWords->isVisible()); // only the heading goes
    EXPECT_FALSE(Window->sbrInfo->isVisible());
    EXPECT_FALSE(Window->pnlToolbar->isVisible());
    EXPECT_FALSE(Window->tbPuzzleTitle->isVisible());

    TWordGameColourPreferences expected;
    // The expected colours come from the same preset, copied into fresh preferences.
    expected.AssignFromPreset(*options.ColourScheme());
    const TWordGameColourPreferences& colours = *Player().GamePreferences()->ColourPreferences();
    EXPECT_EQ(colours.GetHighlightedBackground(), expected.GetHighlightedBackground());
    EXPECT_EQ(Window->lbxWords->Color(), expected.GetHighlightedBackground());
    EXPECT_EQ(Window->lbxWords->Font().Color(), expected.GetHighlightedForeground());
    for (TTitleBlock* block : {Window->tbPuzzleTitle, Window->tbWordList, Window->tbHelp}) {
        EXPECT_EQ(block->Colour(), expected.GetNewWordBackground());
        EXPECT_EQ(block->Font().Color(), expected.GetNewWordForeground());
    }
}

// A picture of the window with a dialog drawn over its middle.
// Hovering a tool bar button or a menu item, as the mouse does: the status
// bar keeps its six panels and shows no hint in their place.
TEST_F(PlayWindowTest, HintsLeaveTheStatusPanelsInPlace) {
    Play(MakeGame("animals.gtg", Animals));
    // Hovering must not put a status tip in place of the panels: the bar's message stays empty and
    // all six panels stay visible.
    const auto expectPanels = [&](const char* where) {
        EXPECT_TRUE(Window->sbrInfo->currentMessage().isEmpty())
            << where << ": " << S(Window->sbrInfo->currentMessage());
        for (int i = 0; i < 6; ++i)
            EXPECT_TRUE(Window->StatusPanel(i)->isVisible()) << where << ": panel " << i;
    };
    QWidget* button = Window->tbMain->widgetForAction(Window->actRestartPuzzle);
    QTest::mouseMove(button, button->rect().center());
    EXPECT_TRUE(button->underMouse());
    expectPanels("tool bar button");

    QMenu* menu = Window->mnuGame;
    menu->popup(Window->mapToGlobal(QPoint(40, 40)));
    ASSERT_TRUE(QTest::qWaitForWindowExposed(menu));
    const QPoint item = menu->actionGeometry(Window->actRestartPuzzle).center();
    // The first move is just off the item's centre, so the move to the centre is movement onto the
    // item and makes it active.
    QTest::mouseMove(menu, item - QPoint(0, 2));
    QTest::mouseMove(menu, item);
    EXPECT_EQ(menu->activeAction(), Window->actRestartPuzzle);
    expectPanels("menu item");
    menu->hide();
}

// The clock's box stays whole inside its panel, wide enough to centre its
// digits, in either screen mode and with each caption.
TEST_F(PlayWindowTest, TheTimerBoxKeepsItsSizeInBothScreenModes) {
    Play(MakeGame("timed.gtg", Animals, [](TWordGameProperties& p) { p.SetUseTimer(true); }));
    // The width of the eight characters 00:00:00 in the box's font.
    const int digits = Window->txtTimer->fontMetrics().horizontalAdvance("00:00:00");
    // Normal, full screen, then normal again, so the box is checked on the way back as well.
    for (QAction* mode :
         {Window->actNormalScreen, Window->actFullscreen, Window->actNormalScreen}) {
        mode->trigger();
        QApplication::processEvents();
        for (QAction* caption : {Window->actPause, Window->actContinue}) {
            // Pause and then Continue, so both clock captions are checked in each mode.
            caption->trigger();
            SCOPED_TRACE(S(mode->text() + ", " + Window->lblTime->text()));
            ASSERT_TRUE(Window->txtTimer->isVisible());
            const QRect box = Window->txtTimer->geometry();
            EXPECT_TRUE(Window->pnlTimer->rect().contains(box))
                << box.x() << "+" << box.width() << " in " << Window->pnlTimer->width();
            const QRect onWindow(Window->txtTimer->mapTo(Window.get(), QPoint(0, 0)), box.size());
            EXPECT_TRUE(Window->rect().contains(onWindow));
            // More than the digits plus 2 pixels of room inside the box's frame.
            EXPECT_GT(Window->txtTimer->contentsRect().width(), digits + 2);
            EXPECT_TRUE(Window->txtTimer->alignment() & Qt::AlignHCenter);
        }
    }
}

// Centres the dialog's image on the window's. With a 583 x 514 window under the 274 x 138 message,
// it is drawn at ((583 - 274) / 2, (514 - 138) / 2) = (154, 188).
QImage WithDialogOver(QWidget& Window, QWidget& Dialog) {
    QImage image = Window.grab().toImage();
    const QImage over = Dialog.grab().toImage();
    QPainter painter(&image);
    painter.drawImage((image.width() - over.width()) / 2, (image.height() - over.height()) / 2,
                      over);
    return image;
}

TEST_F(PlayWindowTest, ScreenshotsInPlayPausedGivenUpAndAtTheEnd) {
    Play(MakeGame("animals.gtg", Animals, [](TWordGameProperties& p) { p.SetUseTimer(true); }));
    Find(Animals[0]);
    Find(Animals[2]);
    Drag(QPoint(0, 9), QPoint(9, 0));
    // Eighty-three seconds of fake time and a tick, so the clock in the picture shows time passed.
    Fake.Advance(83 * 1000);
    GameClock().Fire();
    TakeScreenshot(*Window, "play-window-in-play");

    Window->actPause->trigger();
    TakeScreenshot(*Window, "play-window-paused");
    Window->actContinue->trigger();

    Fake.Answer(mrYes);
    Window->actGiveUp->trigger();
    TakeScreenshot(*Window, "play-window-given-up");

    Fake.Answer(mrYes);
    Window->actRestartPuzzle->trigger();
    // All words but the last are found and 95 more seconds pass. The hook then captures the window
    // with the end-of-game message over it, before answering it.
    for (size_t i = 0; i + 1 < Animals.size(); ++i)
        Find(Animals[i]);
    Fake.Advance(95 * 1000);
    Fake.OnModal([this](QDialog& dialog) {
        KeepScreenshot(WithDialogOver(*Window, dialog), "play-window-end-of-game");
        return int(mrOk);
    });
    Find(Animals.back());
}

} // namespace
