/*
 * Drives a shown TGlyphtrovePlayer through Qt mouse events and a fake clock and timer. It checks
 * how drags pick words, how giving up, restarting and starting a new game reset play, how the
 * clock counts through pauses and count-downs, how found-word markers are painted, and how a saved
 * puzzle loads. The Board helper builds a player whose cells are exactly CellSize pixels and logs
 * every word, state and timer event into vectors. It also offers Press, Drag, Tick and PlayFor, so
 * each test reads as a series of player actions. FakeServices supplies the clock, the timers and
 * the folders; the game timer fires only when a test fires it, so play time moves only through
 * Advance, Tick or PlayFor. Most tests place words, call Start to drop the events of starting,
 * act, and then compare the logs.
 */
#include "engine/puzzle/GlyphtrovePlayerUn.h"

#include "support/FakeServices.h"
#include "support/Screenshot.h"

#include <QApplication>
#include <QDialog>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QMouseEvent>
#include <QTest>
#include <gtest/gtest.h>

#include <cstdlib>
#include <functional>
#include <memory>
#include <vector>

namespace {

// Set as the new-word foreground in the marker tests, so painted marker pixels can be compared
// exactly with Board::Rgb of this value.
constexpr TColor NewWordGreen = 0x008000;

// A grid position, column first, as CellRect, PlaceWord and the found-list items take it.
struct Cell {
    int Column;
    int Row;
};

// Converts a TDateTime to whole milliseconds so clock values compare as integers in the
// expectations.
int64_t Ms(TDateTime Value) {
    return DateTimeToMSecs(Value);
}

// Builds a TDateTime of Count seconds; the multiplication is done in int64_t before conversion.
TDateTime Seconds(int Count) {
    return MSecsToDateTime(int64_t(Count) * 1000);
}

// A player on a shown 15 x 15 board of 20-pixel cells, its events logged.
class Board {
public:
    // With grid lines at zero width and no border, a control of Side * CellSize pixels gives cells
    // of exactly CellSize. For example, 15 * 20 = 300 pixels gives 20-pixel cells. The four
    // handlers append to the public logs, which tests then read or clear.
    explicit Board(int Side = 15, int CellSize = 20) {
        Player.SetGridLineWidth(0);
        Player.SetBorderStyle(bsNone);
        Player.SetDrawCellIn3D(false);
        Player.SetWidth(Side * CellSize);
        Player.SetHeight(Side * CellSize);
        Player.SetGridSize(Side, Side);
        Player.OnWordFound = [this](TObject*, const QString& Word) { Found.push_back(Word); };
        Player.OnWordNotFound = [this](TObject*, const QString& Word) { NotFound.push_back(Word); };
        Player.OnGameStateChange = [this](TObject*, TWordGameStateType State) {
            States.push_back(State);
        };
        Player.OnTimer = [this](TObject*, TDateTime Time) { Ticks.push_back(Ms(Time)); };
        // The control must be shown and exposed before mouse events reach it and before Image()
        // holds painted pixels. RecalculateLayout and processEvents then settle the cell geometry
        // for the size set above.
        Player.show();
        EXPECT_TRUE(QTest::qWaitForWindowExposed(&Player));
        Player.RecalculateLayout();
        QApplication::processEvents();
    }

    // The tests treat the first timer the fakes created as the game timer; this assumes one
    // exists.
    FakeTimer& Timer() { return *Fake.Timers.front(); }
    // A second of play passes and the game timer fires.
    void Tick() {
        // Advances the fake clock by a full second before firing, so the handler sees one more
        // second of play. It fires even when the timer is disabled, which lets the tests check
        // what a stray fire does.
        Fake.Advance(1000);
        Timer().Fire();
    }
    // Lets Ms of play pass as a real timer runs, from just after the clock
    // was started or continued: the timer fires each time its interval has
    // passed since it was last started or fired.
    void PlayFor(int64_t Ms) {
        // Worked example: with a 1000 ms interval, PlayFor(2500) fires at +1000 and +2000 and then
        // leaves the clock at +2500. Interval() is read again after every fire, so the steps
        // follow whatever interval the player sets. The loop stops early once a fire disables the
        // timer, for instance when the time runs out.
        const int64_t end = DateTimeToMSecs(Fake.Clock) + Ms;
        int64_t due = DateTimeToMSecs(Fake.Clock) + Timer().Interval();
        while (Timer().Enabled() && due <= end) {
            Fake.Clock = MSecsToDateTime(due);
            Timer().Fire();
            due += Timer().Interval();
        }
        // The clock always ends at the full span, even when fewer fires happened or none at all.
        Fake.Clock = MSecsToDateTime(end);
    }

    void Place(int X, int Y, TWordDirectionType Direction, const QString& Word) {
        // The last argument is always false here, the same value SaveAnimals passes when it places
        // words in a designer.
        Player.PlaceWord(X, Y, Direction, Word, false);
    }

    // Starts the game and forgets the events that starting raised.
    void Start() {
        // StartGame raises state and timer events of its own, so the logs are cleared after it and
        // hold only what the test's later actions cause.
        Player.StartGame();
        ClearLogs();
    }

    void ClearLogs() {
        Found.clear();
        NotFound.clear();
        States.clear();
        Ticks.clear();
    }

    // The integer halves of CellRect give the pixel a press, move or release lands on; a 20-pixel
    // cell at Left 40 gives x = 50.
    QPoint Centre(Cell At) const {
        const TRect rect = Player.CellRect(At.Column, At.Row);
        return QPoint(rect.Left + rect.Width() / 2, rect.Top + rect.Height() / 2);
    }

    // Only the press; a test may then release elsewhere or leave the drag held through other
    // events.
    void Press(Cell At) { QTest::mousePress(&Player, Qt::LeftButton, {}, Centre(At)); }

    // Press on From, move through every cell of Path, release on the last.
    void Drag(Cell From, std::vector<Cell> Path) {
        // Path must not be empty, since the release goes to Path.back(). Each cell in Path gets
        // its own move, so a bent path reaches the player as separate moves.
        Press(From);
        for (const Cell& via : Path)
            QTest::mouseMove(&Player, Centre(via));
        QTest::mouseRelease(&Player, Qt::LeftButton, {}, Centre(Path.back()));
    }
    // The one-move form: press on From, one move to To, release on To.
    void Drag(Cell From, Cell To) { Drag(From, std::vector<Cell>{To}); }

    // Reads the player's painted image, not the screen; a repaint must have happened first, which
    // the tests ensure with processEvents.
    QRgb Pixel(int X, int Y) const { return Player.Image().pixel(X, Y); }
    // Whether a pixel within Reach of (X, Y) shows about Colour: the circle is
    // drawn smoothed, so its edge pixels blend into the cell.
    bool ShowsNear(int X, int Y, TColor Colour, int Reach = 1) const {
        // Scans a (2 * Reach + 1) square around the point, 9 pixels for Reach 1. A pixel matches
        // when each of red, green and blue is within 47 of the wanted colour.
        const QColor wanted = ToQColor(Colour);
        for (int x = X - Reach; x <= X + Reach; ++x)
            for (int y = Y - Reach; y <= Y + Reach; ++y) {
                const QColor seen = QColor::fromRgb(Pixel(x, y));
                if (std::abs(seen.red() - wanted.red()) < 48 &&
                    std::abs(seen.green() - wanted.green()) < 48 &&
                    std::abs(seen.blue() - wanted.blue()) < 48)
                    return true;
            }
        return false;
    }
    // Converts a TColor through the same ToQColor the comparisons use, so the result can be
    // compared with Pixel.
    static QRgb Rgb(TColor Colour) { return ToQColor(Colour).rgb(); }

    FakeServices Fake;
    TGlyphtrovePlayer Player;
    // Words reported through OnWordFound, in order.
    std::vector<QString> Found;
    // Words reported through OnWordNotFound; a drop that reads no line shows up here as an empty
    // string.
    std::vector<QString> NotFound;
    // Game states reported through OnGameStateChange, in order.
    std::vector<TWordGameStateType> States;
    // Times reported through OnTimer, in milliseconds.
    std::vector<int64_t> Ticks;
};

Cell LastLetter(Cell First, TWordDirectionType Direction, const QString& Word) {
    // Steps from the first letter by length - 1 direction steps. For a six-letter word from (7, 7)
    // with a step of (1, 0), this gives (12, 7). On a 15 x 15 board, 7 ± 5 stays within 0..14, so
    // PLAYER fits from (7, 7) in every direction.
    const TDirectionOffset step = GetDirectionOffset(Direction);
    const int last = Word.length() - 1;
    return {First.Column + last * step.ColumnStep, First.Row + last * step.RowStep};
}

} // namespace

// Each test below runs once for each of the eight directions listed in the instantiation.
class PlayerDragTest : public ::testing::TestWithParam<TWordDirectionType> {};

TEST_P(PlayerDragTest, DragFromFirstToLastLetterFindsTheWord) {
    Board board;
    const Cell first{7, 7};
    board.Place(first.Column, first.Row, GetParam(), "PLAYER");
    // A second word keeps the game underway after PLAYER is found. FoundWords counts the words
    // still to find: it is 2 here and drops to 1 after the find.
    board.Place(0, 0, wdRight, "GRID");
    board.Start();
    ASSERT_EQ(2, board.Player.FoundWords());

    board.Drag(first, LastLetter(first, GetParam(), "PLAYER"));

    EXPECT_EQ(std::vector<QString>{"PLAYER"}, board.Found);
    EXPECT_TRUE(board.NotFound.empty());
    EXPECT_EQ(1, board.Player.FoundWords());
    EXPECT_TRUE(board.Player.IsWordFound("PLAYER"));
    EXPECT_FALSE(board.Player.IsWordFound("GRID"));
    EXPECT_TRUE(board.Player.IsGameUnderway());
    EXPECT_FALSE(board.Player.IsDragging());
}

TEST_P(PlayerDragTest, DragFromLastToFirstLetterReadsTheWordReversed) {
    Board board;
    const Cell first{7, 7};
    board.Place(first.Column, first.Row, GetParam(), "PLAYER");
    board.Start();

    // The same straight line taken backwards spells REYALP, which is reported as not found and
    // leaves the count at 1.
    board.Drag(LastLetter(first, GetParam(), "PLAYER"), first);

    EXPECT_TRUE(board.Found.empty());
    EXPECT_EQ(std::vector<QString>{"REYALP"}, board.NotFound);
    EXPECT_EQ(1, board.Player.FoundWords());
    EXPECT_FALSE(board.Player.IsGameUnderway());
}

INSTANTIATE_TEST_SUITE_P(EveryDirection, PlayerDragTest,
                         ::testing::Values(wdTopLeft, wdTop, wdTopRight, wdRight, wdBottomRight,
                                           wdBottom, wdBottomLeft, wdLeft));

TEST(Player, ABentDragOrAOneCellDropReadsNothing) {
    // Each case presses at From and then moves through Path; none of the three ends a straight
    // line from the press cell.
    struct Case {
        const char* Name;
        Cell From;
        std::vector<Cell> Path;
    };
    // From (2, 2), an end at (4, 3) is two columns and one row away, and (6, 4) is four and two.
    // Neither lies on one of the eight directions. The third case ends on the press cell, a line
    // of a single cell.
    const std::vector<Case> cases = {
        {"two columns right and one row down", {2, 2}, {{3, 2}, {4, 3}}},
        {"a bend through the word's letters", {2, 2}, {{4, 2}, {6, 4}}},
        {"dropped on the press cell", {2, 2}, {{2, 2}}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.Name);
        // Each case gets a fresh board, so one case's logs and finds cannot carry into the next.
        Board board;
        board.Place(2, 2, wdRight, "HOUSE");
        board.Start();
        board.Drag(c.From, c.Path);
        // A drop that forms no line is still judged: exactly one not-found report comes, with an
        // empty word.
        EXPECT_EQ(std::vector<QString>{""}, board.NotFound);
        EXPECT_TRUE(board.Found.empty());
        EXPECT_EQ(1, board.Player.FoundWords());
    }
}

TEST(Player, AWordListedTwiceIsFoundTwice) {
    Board board;
    board.Player.SetCheckWords(false);
    // OWL is listed twice at two places; finding one leaves the count at 1 and IsWordFound still
    // false until both are found.
    board.Place(1, 1, wdRight, "OWL");
    board.Place(1, 5, wdBottom, "OWL");
    board.Start();
    ASSERT_EQ(2, board.Player.FoundWords());

    // Both look-ups are false after only the first OWL: a word listed twice counts as found only
    // once every listing of it has been found.
    board.Drag({1, 1}, {3, 1});
    EXPECT_EQ(1, board.Player.FoundWords());
    EXPECT_FALSE(board.Player.IsWordFound("OWL"));
    EXPECT_FALSE(board.Player.IsWordFound("owl")) << "look-ups ignore letter case";

    // A lower-case letter in the grid still spells the word.
    board.Player.SetCellText(1, 6, "w");
    board.Drag({1, 5}, {1, 7});
    // The second find is reported as the grid reads it, with the lower-case letter, and it
    // completes the game; the state log holds only the completion.
    EXPECT_EQ((std::vector<QString>{"OWL", "OwL"}), board.Found);
    EXPECT_EQ(0, board.Player.FoundWords());
    EXPECT_TRUE(board.Player.IsWordFound("OWL"));
    EXPECT_EQ(std::vector<TWordGameStateType>{wgsCompleted}, board.States);
}

TEST(Player, AnyLineThatSpellsARemainingWordFindsIt) {
    Board board;
    board.Player.GamePreferences()->SetUnusedSpace(3); // blank cells stay blank
    board.Place(3, 2, wdRight, "CAT");
    board.Place(3, 9, wdRight, "DOG");
    board.Start();
    // Confirms the cell two before the C is blank, so the drag below really starts on a blank
    // cell.
    ASSERT_EQ("", board.Player.GetCellText(1, 2).toStdString());

    // Blank cells read as nothing: the drag from two cells before the C spells CAT.
    board.Drag({1, 2}, {5, 2});
    // Letters written elsewhere spell DOG; the marker follows the drag.
    board.Player.SetCellText(10, 4, "D");
    // These cells lie off the placed DOG at (3, 9); the found item below records where the drag
    // ran, (10, 4) to (10, 6).
    board.Player.SetCellText(10, 5, "O");
    board.Player.SetCellText(10, 6, "G");
    board.Drag({10, 4}, {10, 6});

    EXPECT_EQ((std::vector<QString>{"CAT", "DOG"}), board.Found);
    ASSERT_EQ(2, board.Player.FoundList().Count());
    // The found list keeps the order of the finds. CAT's item spans the whole drag, columns 1 to
    // 5, including the two blank cells.
    const TWordFoundItem& cat = board.Player.FoundList().GetItem(0);
    EXPECT_EQ(1, cat.StartColumn);
    EXPECT_EQ(5, cat.EndColumn);
    const TWordFoundItem& dog = board.Player.FoundList().GetItem(1);
    EXPECT_EQ(10, dog.StartColumn);
    EXPECT_EQ(4, dog.StartRow);
    EXPECT_EQ(10, dog.EndColumn);
    EXPECT_EQ(6, dog.EndRow);
    // Asking for an index past the last item throws EListError rather than returning anything.
    EXPECT_THROW(board.Player.FoundList().GetItem(2), EListError);
}

TEST(Player, HeldStartCellShowsSwappedColoursAndTheHandCursor) {
    Board board;
    board.Place(2, 2, wdRight, "HOUSE");
    board.Start();
    const TColor colour = board.Player.GetCellColour(2, 2);
    const TColor textColour = board.Player.GetCellTextColour(2, 2);

    // While the start cell is held, its background and text colours are swapped and the cursor is
    // the pointing hand. The release restores both and judges the drop.
    board.Press({2, 2});
    EXPECT_TRUE(board.Player.IsDragging());
    EXPECT_EQ(Qt::PointingHandCursor, board.Player.cursor().shape());
    EXPECT_EQ(textColour, board.Player.GetCellColour(2, 2));
    EXPECT_EQ(colour, board.Player.GetCellTextColour(2, 2));

    // The release lands on the E of HOUSE without any move in between, and it still reads the
    // whole line from (2, 2).
    QTest::mouseRelease(&board.Player, Qt::LeftButton, {}, board.Centre({6, 2}));
    EXPECT_FALSE(board.Player.IsDragging());
    EXPECT_EQ(Qt::ArrowCursor, board.Player.cursor().shape());
    EXPECT_EQ(colour, board.Player.GetCellColour(2, 2));
    EXPECT_EQ(textColour, board.Player.GetCellTextColour(2, 2));
    EXPECT_EQ(std::vector<QString>{"HOUSE"}, board.Found);
}

TEST(Player, AReleaseOutsideTheControlAbandonsTheDrag) {
    Board board;
    board.Place(2, 2, wdRight, "HOUSE");
    board.Start();
    const TColor colour = board.Player.GetCellColour(2, 2);

    board.Press({2, 2});
    // A point left of the control's edge: the drag ends, the held cell gets its colours back, and
    // neither word handler is called.
    QTest::mouseRelease(&board.Player, Qt::LeftButton, {}, QPoint(-30, 45));

    EXPECT_FALSE(board.Player.IsDragging());
    EXPECT_EQ(colour, board.Player.GetCellColour(2, 2));
    EXPECT_TRUE(board.Found.empty());
    EXPECT_TRUE(board.NotFound.empty());
}

// When the release goes elsewhere (to another client's grab, to the modal
// window Qt hands it to) or the game stops taking drops, the drag ends there
// unjudged; a release that comes to the grid afterwards judges nothing.
TEST(Player, ADragWhoseReleaseGoesElsewhereEndsUnjudged) {
    struct Case {
        const char* Name;
        // Each case makes the drag end without a release reaching the grid, after a press on (2,
        // 2) and a move onto (3, 2).
        std::function<void(Board&)> TakeTheRelease;
    };
    const Case cases[] = {
        {"the next move comes with no button held",
         [](Board& board) {
             // A move event built by hand with no button held: the player sees the button already
             // up.
             QMouseEvent move(QEvent::MouseMove, board.Centre({4, 2}),
                              board.Player.mapToGlobal(board.Centre({4, 2})), Qt::NoButton,
                              Qt::NoButton, Qt::NoModifier);
             QApplication::sendEvent(&board.Player, &move);
         }},
        {"a modal window opens over the grid's",
         [](Board&) {
             // The dialog is shown and then destroyed when the lambda returns; the drag must
             // already be over by then.
             QDialog dialog;
             dialog.setWindowModality(Qt::ApplicationModal);
             dialog.show();
         }},
        {"the grid is hidden", [](Board& board) { board.Player.hide(); }},
        {"the game is given up", [](Board& board) { board.Player.GiveUp(false); }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.Name);
        Board board;
        board.Place(2, 2, wdRight, "HOUSE");
        board.Start();
        const TColor colour = board.Player.GetCellColour(2, 2);
        const TColor textColour = board.Player.GetCellTextColour(2, 2);

        board.Press({2, 2});
        QTest::mouseMove(&board.Player, board.Centre({3, 2}));
        c.TakeTheRelease(board);
        EXPECT_FALSE(board.Player.IsDragging());
        EXPECT_EQ(colour, board.Player.GetCellColour(2, 2));
        EXPECT_EQ(textColour, board.Player.GetCellTextColour(2, 2));

        // Shown again for the hidden case, so the later release can reach the control at all.
        board.Player.show();
        // A release on the E of HOUSE that would have found it if the drag were still open; the
        // empty logs show it was not judged.
        QTest::mouseRelease(&board.Player, Qt::LeftButton, {}, board.Centre({6, 2}));
        EXPECT_TRUE(board.Found.empty());
        EXPECT_TRUE(board.NotFound.empty());
        EXPECT_EQ(1, board.Player.FoundWords());
    }
}

// Outside the grid a point has no cell; the line from the start cell toward
// "no cell" must not read as the diagonal up-left of it.
TEST(Player, ADropOutsideTheGridsCellsFindsNothing) {
    struct Case {
        const char* Name;
        std::function<void(Board&)> EndDrag;
        std::vector<QString> NotFound;
    };
    // The 6 x 6 grid of 21-pixel cells covers 126 x 126 of the 130 x 150 control.
    const auto releaseAt = [](int X, int Y) {
        // Every case first moves onto (2, 5) inside the grid, then moves to the outside point and
        // releases there.
        return [X, Y](Board& board) {
            QTest::mouseMove(&board.Player, board.Centre({2, 5}));
            QTest::mouseMove(&board.Player, QPoint(X, Y));
            QTest::mouseRelease(&board.Player, Qt::LeftButton, {}, QPoint(X, Y));
        };
    };
    const std::vector<Case> cases = {
        // Abandoned, as a release outside the control is.
        {"released just below the last row", releaseAt(52, 128), {}},
        {"released right of the last column", releaseAt(128, 52), {}},
        {"released below and right of the grid", releaseAt(128, 140), {}},
        // Dropped outside the grid and judged.
        {"the time runs out", [](Board& board) { board.Tick(); }, {""}}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.Name);
        Board board(6, 20);
        // Widening to 130 x 150 leaves square cells of 21 pixels. With 6 * 21 = 126, pixels 126
        // and beyond hold no cell. Each release point has x or y of 128, just past the last row or
        // column.
        board.Player.SetWidth(130);
        board.Player.SetHeight(150);
        board.Player.RecalculateLayout();
        QApplication::processEvents();
        ASSERT_EQ(126, board.Player.ClientHeight());
        // CAT runs up-left from (2, 2) to (0, 0), so a drop outside that was read as an up-left
        // line would find it; FoundWords staying 2 shows it was not.
        board.Place(2, 2, wdTopLeft, "CAT");
        board.Place(0, 5, wdRight, "DOG");
        board.Player.SetTimed(true);
        board.Player.SetCountDown(true);
        board.Player.SetTimeLeft(Seconds(1));
        board.Start();
        const TColor colour = board.Player.GetCellColour(2, 2);
        const TColor textColour = board.Player.GetCellTextColour(2, 2);

        board.Press({2, 2});
        c.EndDrag(board);

        EXPECT_TRUE(board.Found.empty());
        EXPECT_EQ(c.NotFound, board.NotFound);
        EXPECT_EQ(2, board.Player.FoundWords());
        EXPECT_EQ(0, board.Player.FoundList().Count());
        EXPECT_FALSE(board.Player.IsDragging());
        EXPECT_EQ(colour, board.Player.GetCellColour(2, 2));
        EXPECT_EQ(textColour, board.Player.GetCellTextColour(2, 2));
        // Running out of time must not count as completion, and no case finds a word.
        EXPECT_NE(wgsCompleted, board.Player.GameState());
    }
}

TEST(Player, APressOutsideTheBoardStartsNoSelection) {
    Board board(15, 20);
    // Height stays 300, so the cells stay 20 pixels and end at x = 299. The press at x = 350 lands
    // right of every cell.
    board.Player.SetWidth(400); // the grid covers 300 of the 400 pixels
    board.Place(2, 2, wdRight, "HOUSE");
    board.Start();
    QTest::mousePress(&board.Player, Qt::LeftButton, {}, QPoint(350, 10));
    EXPECT_FALSE(board.Player.IsDragging());
}

TEST(Player, GivingUpStopsTheClockAndEndsSelecting) {
    Board board;
    board.Place(2, 2, wdRight, "HOUSE");
    board.Place(2, 4, wdRight, "GARDEN");
    board.Place(9, 1, wdBottom, "FENCE");
    board.Player.SetTimed(true);
    board.Start();
    // GARDEN is found first, so one word of three is off the count before the player gives up.
    board.Drag({2, 4}, {7, 4});
    board.ClearLogs();

    // Giving up without revealing stops the timer and keeps the state at in progress; no find is
    // reported and the count stays at 2.
    board.Player.GiveUp(false);
    EXPECT_TRUE(board.Player.GivenUp());
    EXPECT_FALSE(board.Timer().Enabled());
    EXPECT_TRUE(board.Found.empty());
    EXPECT_EQ(wgsInProgress, board.Player.GameState());
    EXPECT_EQ(2, board.Player.FoundWords());

    const TColor colour = board.Player.GetCellColour(2, 2);
    // After giving up, a press neither holds the cell nor is judged on release.
    board.Drag({2, 2}, {6, 2});
    EXPECT_FALSE(board.Player.IsDragging());
    EXPECT_EQ(colour, board.Player.GetCellColour(2, 2));
    EXPECT_TRUE(board.Found.empty());
    EXPECT_TRUE(board.NotFound.empty());

    // Revealing reports each word still unfound, in placement order, through OnWordFound. They
    // join the found list after GARDEN, but the count of words to find stays 2.
    board.Player.GiveUp(true);
    EXPECT_EQ((std::vector<QString>{"HOUSE", "FENCE"}), board.Found);
    EXPECT_EQ(2, board.Player.FoundWords());
    ASSERT_EQ(3, board.Player.FoundList().Count());
    const TWordFoundItem& fence = board.Player.FoundList().GetItem(2);
    EXPECT_EQ(9, fence.StartColumn);
    EXPECT_EQ(1, fence.StartRow);
    EXPECT_EQ(9, fence.EndColumn);
    EXPECT_EQ(5, fence.EndRow);

    // A restart clears the given-up flag and the found list and puts all three words back to find;
    // a drag then finds HOUSE again.
    board.Player.RestartGame();
    EXPECT_FALSE(board.Player.GivenUp());
    EXPECT_EQ(3, board.Player.FoundWords());
    EXPECT_EQ(0, board.Player.FoundList().Count());
    board.Drag({2, 2}, {6, 2});
    EXPECT_EQ(2, board.Player.FoundWords());
}

TEST(Player, GivingUpRevealsEachListedOccurrenceOnce) {
    Board board;
    board.Player.SetCheckWords(false);
    board.Place(1, 1, wdRight, "OWL");
    board.Place(1, 5, wdBottom, "OWL");
    board.Start();
    // The bottom OWL is found before giving up, so only the other listing remains to be revealed.
    board.Drag({1, 5}, {1, 7});
    board.ClearLogs();

    board.Player.GiveUp(true);
    // One reveal for the one unfound listing, which brings the list to two items.
    EXPECT_EQ(std::vector<QString>{"OWL"}, board.Found);
    EXPECT_EQ(2, board.Player.FoundList().Count());
}

TEST(Player, GivingUpRevealsThePlacementOfAWordListedTwiceThatIsStillUnfound) {
    Board board;
    board.Player.SetCheckWords(false);
    board.Place(1, 1, wdRight, "OWL");
    board.Place(1, 5, wdBottom, "OWL");
    board.Start();
    board.Drag({1, 1}, {3, 1});
    board.ClearLogs();

    board.Player.GiveUp(true);
    EXPECT_EQ(std::vector<QString>{"OWL"}, board.Found);
    ASSERT_EQ(2, board.Player.FoundList().Count());
    // Item 1 is the reveal. It carries the bottom listing's placement, (1, 5) to (1, 7), not the
    // placement of the OWL already found.
    const TWordFoundItem& revealed = board.Player.FoundList().GetItem(1);
    EXPECT_EQ(1, revealed.StartColumn);
    EXPECT_EQ(5, revealed.StartRow);
    EXPECT_EQ(1, revealed.EndColumn);
    EXPECT_EQ(7, revealed.EndRow);
}

TEST(Player, ADragHeldThroughARestartIsStillJudgedAndItsCellRestored) {
    Board board;
    board.Place(2, 2, wdRight, "HOUSE");
    board.Player.SetTimed(true);
    board.Start();
    const TColor colour = board.Player.GetCellColour(2, 2);
    const TColor textColour = board.Player.GetCellTextColour(2, 2);

    // The press comes before the restart and its release after it; the drop is still judged
    // against the restarted game.
    board.Press({2, 2});
    board.Player.RestartGame(); // the timer switched on from the keyboard
    EXPECT_TRUE(board.Player.IsDragging());
    EXPECT_EQ(textColour, board.Player.GetCellColour(2, 2)) << "still shown held";
    QTest::mouseRelease(&board.Player, Qt::LeftButton, {}, board.Centre({6, 2}));

    EXPECT_EQ(std::vector<QString>{"HOUSE"}, board.Found);
    EXPECT_EQ(colour, board.Player.GetCellColour(2, 2));
    EXPECT_EQ(textColour, board.Player.GetCellTextColour(2, 2));
}

TEST(Player, ADragHeldWhileASmallerPuzzleStartsTouchesNoCellOfIt) {
    Board board;
    board.Start();
    // The press is made on a 15 x 15 grid at column 7, a column the 5 x 5 puzzle started next
    // lacks.
    board.Press({7, 0});
    board.Player.SetGridSize(5, 5);
    board.Place(0, 0, wdRight, "OWL");
    board.Player.StartGame();
    const TColor colour = board.Player.GetCellColour(2, 1);

    // The release lands in the new grid's first cell. It is judged, with an empty word, and the
    // colours of the new grid's cells are left as they were.
    QTest::mouseRelease(&board.Player, Qt::LeftButton, {}, QPoint(5, 5));

    EXPECT_FALSE(board.Player.IsDragging());
    EXPECT_EQ(colour, board.Player.GetCellColour(2, 1));
    EXPECT_EQ(std::vector<QString>{""}, board.NotFound);
}

TEST(PlayerClock, ElapsedTimeLeavesOutAPause) {
    Board board;
    board.Place(2, 2, wdRight, "HOUSE");
    board.Player.SetTimed(true);
    board.Fake.Clock = EncodeDate(2024, 5, 1) + EncodeTime(9, 0, 0, 0);
    const TDateTime started = board.Fake.Clock;
    board.Start();
    ASSERT_TRUE(board.Timer().Enabled());

    // Five seconds pass before the first fire, which reports 5000.
    board.Fake.Advance(5000);
    board.Timer().Fire();
    // Pausing disables the timer; the 10 seconds that follow must not count as play.
    board.Player.SetGamePaused(true);
    EXPECT_TRUE(board.Player.GamePaused());
    EXPECT_FALSE(board.Timer().Enabled());
    board.Fake.Advance(10000);
    // Continuing enables the timer again. After two more seconds of play the fire reports 7000,
    // not 17000.
    board.Player.SetGamePaused(false);
    EXPECT_FALSE(board.Player.GamePaused());
    EXPECT_TRUE(board.Timer().Enabled());
    board.Fake.Advance(2000);
    board.Timer().Fire();

    EXPECT_EQ((std::vector<int64_t>{5000, 7000}), board.Ticks);
    // The pause moves TimeStarted forward by its whole 10 seconds, so elapsed time still measures
    // from it.
    EXPECT_EQ(Ms(started) + 10000, Ms(board.Player.TimeStarted()));
}

// The clock stands still only while the game is paused: the part of a
// second played before each pause counts, however often the player pauses.
TEST(PlayerClock, ManyShortPausesKeepTheClockOnTheTimePlayed) {
    struct Case {
        const char* Name;
        bool CountDown;
        std::vector<int64_t> Ticks; // one on each whole second of the 7.8 s played
        int64_t LeftAfterPauses;
        int64_t LeftAtTheEnd;
    };
    // 7.8 s of play gives seven whole seconds, so seven ticks. The count-down ticks report the
    // time before each step down, so they run from 30000 to 24000. Time left after the pauses is
    // 30000 - 7000 = 23000, while the elapsed case keeps its 30000.
    const std::vector<Case> cases = {
        {"elapsed time", false, {1000, 2000, 3000, 4000, 5000, 6000, 7000}, 30000, 30000},
        {"count-down from 30 s",
         true,
         {30000, 29000, 28000, 27000, 26000, 25000, 24000},
         23000,
         22050},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.Name);
        Board board;
        board.Place(2, 2, wdRight, "HOUSE");
        board.Player.SetTimed(true);
        board.Player.SetCountDown(c.CountDown);
        board.Player.SetTimeLeft(Seconds(30));
        board.Fake.Clock = EncodeDate(2024, 5, 1) + EncodeTime(9, 0, 0, 0);
        board.Start();

        // Twelve rounds of 650 ms of play, each followed by a 100 ms pause, make 7800 ms played
        // and 1200 ms paused.
        for (int i = 0; i < 12; ++i) {
            board.PlayFor(650);
            board.Player.PauseGame();
            board.Fake.Advance(100);
            board.Player.ContinueGame();
        }
        EXPECT_EQ(c.Ticks, board.Ticks);
        EXPECT_EQ(c.LeftAfterPauses, Ms(board.Player.TimeLeft()));

        // Another 150 ms brings play to 7950 ms. Completion takes that exact figure for TimeTaken
        // and, counting down, leaves 30000 - 7950 = 22050. The text shows only the 7 whole
        // seconds.
        board.PlayFor(150);
        board.Drag({2, 2}, {6, 2});
        ASSERT_EQ(wgsCompleted, board.Player.GameState());
        EXPECT_EQ(7950, Ms(board.Player.TimeTaken()));
        EXPECT_EQ(c.LeftAtTheEnd, Ms(board.Player.TimeLeft()));
        EXPECT_EQ("Time taken :7 seconds", board.Player.GetTimeTakenText().toStdString());
    }
}

TEST(PlayerClock, ContinuingRunsTheClockOnlyForATimedGameInProgress) {
    Board board;
    board.Place(2, 2, wdRight, "HOUSE");
    board.Start();
    // Continuing an untimed game leaves the timer off.
    board.Player.PauseGame();
    board.Player.ContinueGame();
    EXPECT_FALSE(board.Timer().Enabled()) << "an untimed game";

    board.Player.SetTimed(true);
    // A second Start with timing on. Finding HOUSE completes that game, after which continuing
    // must not restart the clock either.
    board.Start();
    board.Drag({2, 2}, {6, 2});
    ASSERT_EQ(wgsCompleted, board.Player.GameState());
    board.Player.PauseGame();
    board.Player.ContinueGame();
    EXPECT_FALSE(board.Timer().Enabled()) << "a completed game";
}

TEST(PlayerClock, RestartingWhilePausedRunsTheClockOfTheNewGame) {
    // The play window shows a restarted game as running: its clock must run,
    // although the pause flag stays set.
    Board board;
    board.Place(2, 2, wdRight, "HOUSE");
    board.Player.SetTimed(true);
    board.Player.SetCountDown(true);
    board.Player.SetTimeLeft(Seconds(2));
    board.Start();
    // One tick from two seconds leaves one second. Five paused seconds then pass before the
    // restart.
    board.Tick();
    board.Player.PauseGame();
    board.Fake.Advance(5000);

    board.Player.RestartGame();
    // The restart takes the current clock as its start, whatever time passed in the pause.
    EXPECT_EQ(Ms(board.Fake.Clock), Ms(board.Player.TimeStarted()));
    EXPECT_TRUE(board.Player.GamePaused());
    EXPECT_TRUE(board.Timer().Enabled());
    board.ClearLogs();
    board.Tick();
    board.Tick();

    // The new game counts down from the two seconds set before. The first tick reports 2000 and
    // the second reports 1000, then 0 as the time runs out; time up is the only state reported.
    EXPECT_EQ((std::vector<int64_t>{2000, 1000, 0}), board.Ticks);
    EXPECT_EQ(std::vector<TWordGameStateType>{wgsTimeUp}, board.States);
}

TEST(PlayerClock, ContinuingAGameRestartedWhilePausedKeepsTheTimeSinceTheRestart) {
    Board board;
    board.Place(2, 2, wdRight, "HOUSE");
    board.Player.SetTimed(true);
    board.Fake.Clock = EncodeDate(2024, 5, 1) + EncodeTime(9, 0, 0, 0);
    board.Start();
    board.Player.PauseGame();
    board.Fake.Advance(5000);
    // Restarted while paused, so the timer runs and its fire eight seconds later reports 8000
    // since the restart.
    board.Player.RestartGame();
    const int64_t restarted = Ms(board.Fake.Clock);
    board.Fake.Advance(8000);
    board.Timer().Fire();

    // Continuing here must not move TimeStarted, because the pause before the restart was never
    // played time. Two more seconds report 10000.
    board.Player.ContinueGame();
    board.Fake.Advance(2000);
    board.Timer().Fire();

    EXPECT_EQ(restarted, Ms(board.Player.TimeStarted()));
    EXPECT_EQ((std::vector<int64_t>{8000, 10000}), board.Ticks);
}

TEST(PlayerClock, CountDownFromThreeSecondsTimesUpOnTheThirdTick) {
    Board board;
    board.Place(2, 2, wdRight, "HOUSE");
    board.Player.SetTimed(true);
    board.Player.SetCountDown(true);
    board.Player.SetTimeLeft(EncodeTime(0, 0, 3, 0));
    board.Start();
    const TColor colour = board.Player.GetCellColour(3, 5);
    const TColor textColour = board.Player.GetCellTextColour(3, 5);
    // (3, 5) holds no letter of HOUSE; the press only keeps a drag open into the time-up.
    board.Press({3, 5}); // held through the end of the game

    board.Tick();
    board.Tick();
    EXPECT_TRUE(board.States.empty());
    // The third tick from three seconds ends the game. It reports 1000 and then 0, and time up,
    // after the first two ticks reported 3000 and 2000 and no state.
    board.Tick();

    EXPECT_EQ((std::vector<int64_t>{3000, 2000, 1000, 0}), board.Ticks);
    EXPECT_EQ(std::vector<TWordGameStateType>{wgsTimeUp}, board.States);
    EXPECT_EQ(std::vector<QString>{""}, board.NotFound) << "the held drag is dropped outside";
    EXPECT_FALSE(board.Player.IsDragging());
    EXPECT_FALSE(board.Timer().Enabled());
    EXPECT_EQ(colour, board.Player.GetCellColour(3, 5));
    EXPECT_EQ(textColour, board.Player.GetCellTextColour(3, 5));

    // A release after the time is up adds no second report. A fresh drag over HOUSE then finds
    // nothing because selection has stopped.
    QTest::mouseRelease(&board.Player, Qt::LeftButton, {}, board.Centre({3, 5}));
    EXPECT_EQ(1u, board.NotFound.size()) << "the drop was already taken";
    EXPECT_EQ(colour, board.Player.GetCellColour(3, 5));
    board.Drag({2, 2}, {6, 2});
    EXPECT_TRUE(board.Found.empty()) << "no selection after the time is up";
}

TEST(PlayerClock, FindingTheLastWordWithOneSecondLeftCompletesTheGame) {
    Board board;
    board.Place(2, 2, wdRight, "HOUSE");
    board.Player.SetTimed(true);
    board.Player.SetCountDown(true);
    board.Player.SetTimeLeft(EncodeTime(0, 0, 2, 0));
    board.Start();
    const TColor colour = board.Player.GetCellColour(2, 2);
    const TColor textColour = board.Player.GetCellTextColour(2, 2);
    board.Tick();
    // The last second runs out just as the word is dropped, before its tick.
    board.Fake.Advance(1000);
    // The drop is taken before the find is reported and the game ends.
    std::vector<bool> draggingSeen;
    // Both handlers are replaced here, so Found stays empty in this test; draggingSeen records
    // whether the drag was still open when each report came.
    board.Player.OnWordFound = [&](TObject*, const QString&) {
        draggingSeen.push_back(board.Player.IsDragging());
    };
    board.Player.OnGameStateChange = [&](TObject*, TWordGameStateType State) {
        board.States.push_back(State);
        draggingSeen.push_back(board.Player.IsDragging());
    };

    board.Drag({2, 2}, {6, 2});

    // False at both reports: the drag is closed before the find and the completion are announced.
    // Of the logged times, 2000 is the one tick and 1000 and 0 come with the completing drop;
    // TimeTaken is the full two seconds.
    EXPECT_EQ((std::vector<bool>{false, false}), draggingSeen);
    EXPECT_EQ(std::vector<TWordGameStateType>{wgsCompleted}, board.States);
    EXPECT_EQ((std::vector<int64_t>{2000, 1000, 0}), board.Ticks);
    EXPECT_TRUE(board.NotFound.empty());
    EXPECT_EQ(colour, board.Player.GetCellColour(2, 2));
    EXPECT_EQ(textColour, board.Player.GetCellTextColour(2, 2));
    EXPECT_EQ(2000, Ms(board.Player.TimeTaken()));
    EXPECT_FALSE(board.Player.IsGameUnderway());
}

TEST(PlayerClock, WithoutATimerHandlerTheCountDownStandsStill) {
    Board board;
    board.Place(2, 2, wdRight, "HOUSE");
    // With no timer handler, a fire neither counts the clock down nor ends the game.
    board.Player.OnTimer = nullptr;
    board.Player.SetTimed(true);
    board.Player.SetCountDown(true);
    board.Player.SetTimeLeft(Seconds(1));
    board.Start();
    board.Tick();
    EXPECT_EQ(1000, Ms(board.Player.TimeLeft()));
    EXPECT_TRUE(board.States.empty());
}

TEST(PlayerClock, StartingTakesTheTimeOfDayOfTheCountDown) {
    Board board;
    // Starting keeps only the time-of-day part of the count-down, so the whole day drops off and
    // 150000 ms remain.
    board.Player.SetTimeLeft(1 + EncodeTime(0, 2, 30, 0)); // one day and 150 s
    board.Player.SetTimed(true);
    board.Start();
    EXPECT_EQ(150000, Ms(board.Player.TimeLeft()));

    // An untimed start leaves the timer off and takes the 9 seconds as set, without the
    // time-of-day step being shown to matter.
    board.Player.SetTimed(false);
    board.Player.SetTimeLeft(Seconds(9));
    board.Start();
    EXPECT_EQ(9000, Ms(board.Player.TimeLeft())) << "an untimed start keeps the clock";
    EXPECT_FALSE(board.Timer().Enabled());
}

TEST(PlayerMarkers, AFoundWordIsCircledAndLinedInTheNewWordColour) {
    Board board(15, 30);
    board.Place(2, 3, wdRight, "HOUSE");
    board.Place(9, 9, wdBottom, "PATH");
    board.Start();
    // Set after Start and before the find, so the colour in force when the marker is painted is
    // the one checked.
    board.Player.GamePreferences()->ColourPreferences()->SetNewWordForeground(NewWordGreen);
    const QPoint start = board.Centre({2, 3});
    const QPoint end = board.Centre({6, 3});
    // The circle's radius is taken from the font size, with abs so that the sign of the size does
    // not matter; it must exceed 8 for the offsets below to fall outside the line's start.
    const int radius = std::abs(board.Player.Font().Size());
    ASSERT_GT(radius, 8);
    const QRgb green = Board::Rgb(NewWordGreen);
    // The point halfway between 8 pixels right of the first centre and the last centre lies on the
    // line whatever its width. Before the find it must not already be green.
    const auto lineMiddle = [&] { return board.Pixel((start.x() + 8 + end.x()) / 2, start.y()); };
    ASSERT_NE(green, lineMiddle());

    board.Drag({2, 3}, {6, 3});
    QApplication::processEvents();

    EXPECT_EQ(green, lineMiddle());
    // The line reaches one pixel short of the last letter's centre, while 4 pixels right of the
    // first centre lies inside the 8-pixel gap.
    EXPECT_EQ(green, board.Pixel(end.x() - 1, end.y()));
    EXPECT_NE(green, board.Pixel(start.x() + 4, start.y())) << "the line starts 8 pixels out";
    EXPECT_TRUE(board.ShowsNear(start.x(), start.y() - radius, NewWordGreen)) << "circle top";
    EXPECT_TRUE(board.ShowsNear(start.x() - radius, start.y(), NewWordGreen)) << "circle left";
    EXPECT_TRUE(board.ShowsNear(start.x(), start.y() + radius, NewWordGreen)) << "circle bottom";
    // Four pixels beyond the bottom of the circle is clear, so the circle is not a filled disc of
    // larger radius.
    EXPECT_FALSE(board.ShowsNear(start.x(), start.y() + radius + 4, NewWordGreen));

    // Hiding found words removes both line and circle on the next repaint, and showing them again
    // brings them back.
    board.Player.SetHideFoundWords(true);
    QApplication::processEvents();
    EXPECT_NE(green, lineMiddle());
    EXPECT_FALSE(board.ShowsNear(start.x(), start.y() - radius, NewWordGreen));

    board.Player.SetHideFoundWords(false);
    QApplication::processEvents();
    EXPECT_EQ(green, lineMiddle()) << "markers come back with a repaint";
}

TEST(PlayerMarkers, AFindWhileHiddenDrawsNoMarkerButGivingUpDoes) {
    Board board;
    board.Place(2, 3, wdRight, "HOUSE");
    board.Place(2, 8, wdRight, "GARDEN");
    board.Start();
    board.Player.SetHideFoundWords(true);
    QApplication::processEvents();
    // Uses the player's own new-word colour rather than setting one, so this test also covers the
    // default colour.
    const QRgb green =
        Board::Rgb(board.Player.GamePreferences()->ColourPreferences()->GetNewWordForeground());
    // The same midpoint rule as above, for a row and the column of its last letter; GARDEN on row
    // 8 ends at column 7.
    const auto middle = [&](int Row, int LastColumn) {
        return board.Pixel((board.Centre({2, Row}).x() + 8 + board.Centre({LastColumn, Row}).x()) /
                               2,
                           board.Centre({2, Row}).y());
    };

    // Found while hidden, so no marker is drawn. The words revealed on giving up get markers even
    // though hiding is still on.
    board.Drag({2, 3}, {6, 3});
    QApplication::processEvents();
    EXPECT_NE(green, middle(3, 6));

    board.Player.GiveUp(true);
    QApplication::processEvents();
    EXPECT_EQ(green, middle(8, 7));
}

TEST(PlayerMarkers, LineWidthFollowsTheCellWidthWithHalvesToEven) {
    struct Case {
        int Side;
        int CellWidth;
        int LineWidth;
    };
    // The cell width is the side over 5. Each line width fits the cell width over 20, rounded half
    // to even: 50 / 20 = 2.5 gives 2, 70 / 20 = 3.5 gives 4, 10 / 20 = 0.5 gives 0, 29 / 20 = 1.45
    // gives 1, and 31 / 20 = 1.55 gives 2.
    const std::vector<Case> cases = {{150, 30, 2}, {250, 50, 2}, {350, 70, 4},
                                     {50, 10, 0},  {145, 29, 1}, {155, 31, 2}};
    Board board(5, 20);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.Side);
        board.Player.SetWidth(c.Side);
        board.Player.SetHeight(c.Side);
        board.Player.RecalculateLayout();
        EXPECT_EQ(c.CellWidth, board.Player.CellWidth());
        EXPECT_EQ(c.LineWidth, board.Player.LineWidth());
    }

    // With AutoLineWidth off, resizing keeps the 2 of the last case instead of working one out.
    board.Player.SetAutoLineWidth(false);
    board.Player.SetWidth(250);
    board.Player.SetHeight(250);
    board.Player.RecalculateLayout();
    EXPECT_EQ(2, board.Player.LineWidth()) << "width stays without AutoLineWidth";
}

TEST(PlayerMarkers, OnResizeFollowsTheControlsOwnHandling) {
    Board board;
    int resizes = 0;
    // The handler must receive the player as sender and run once for one width change.
    board.Player.OnResize = [&](TObject* Sender) {
        EXPECT_EQ(&board.Player, Sender);
        ++resizes;
    };
    board.Player.SetWidth(200);
    EXPECT_EQ(1, resizes);
}

TEST(Player, PuzzleFolderUnderDocumentsOrHome) {
    FakeServices fake;
    TGlyphtrovePlayer player;
    // A player that was never shown or sized starts with line width 2 and AutoLineWidth on.
    EXPECT_EQ(2, player.LineWidth());
    EXPECT_TRUE(player.AutoLineWidth());
    const QString documents = player.GetPuzzleFolder();
    // The puzzle folder is "My Puzzles" under the fake documents folder, and asking for it leaves
    // that folder existing.
    EXPECT_EQ(fake.DocumentsFolder() + "/My Puzzles", documents);
    EXPECT_TRUE(QFileInfo(documents).isDir());

    // With no documents folder, the home folder is used instead, and the folder is made there.
    fake.Documents = "";
    const QString home = player.GetPuzzleFolder();
    EXPECT_EQ(fake.HomeFolder() + "/My Puzzles", home);
    EXPECT_TRUE(QFileInfo(home).isDir());
}

TEST(Player, NewGameStopsTheClockAndForgetsTheWordsFoundBefore) {
    Board board(15, 30);
    board.Place(2, 2, wdRight, "HOUSE");
    board.Place(2, 4, wdRight, "MOUSE");
    board.Player.SetTimed(true);
    board.Start();
    board.Player.GamePreferences()->ColourPreferences()->SetNewWordForeground(NewWordGreen);
    ASSERT_TRUE(board.Timer().Enabled());
    board.Drag({2, 2}, {6, 2});
    QApplication::processEvents();
    // The midpoint of the HOUSE line, checked green first so the later change proves the old
    // marker was wiped.
    const QPoint lineMiddle = (board.Centre({2, 2}) + board.Centre({6, 2})) / 2;
    ASSERT_EQ(Board::Rgb(NewWordGreen), board.Pixel(lineMiddle.x(), lineMiddle.y()));

    // Starting a new game stops the clock, empties the words and the found list, and repaints
    // without the old markers.
    board.Player.NewGame("<no game loaded>", "");
    QApplication::processEvents();

    EXPECT_FALSE(board.Timer().Enabled());
    EXPECT_EQ(0, board.Player.WordCount());
    // No game holds no words to find, so the play window counts none found.
    EXPECT_EQ(0, board.Player.FoundWords());
    EXPECT_EQ(0, board.Player.FoundList().Count());
    EXPECT_NE(Board::Rgb(NewWordGreen), board.Pixel(lineMiddle.x(), lineMiddle.y()))
        << "no marker of the old game";
}

TEST(Player, TimeTakenTextOnlyForATimedGame) {
    Board board;
    board.Place(2, 2, wdRight, "HOUSE");
    board.Start();
    // 65 seconds pass before the find, but the game is untimed, so there is no time text at all.
    board.Fake.Advance(65000);
    board.Drag({2, 2}, {6, 2});
    EXPECT_EQ("", board.Player.GetTimeTakenText());
}

namespace {

// Saves a 15 x 15 puzzle of three words with the engine; returns its path.
QString SaveAnimals(const QString& Folder, bool UseTimer, TDateTime CountDown) {
    // A designer of 300 x 300 pixels with 15 x 15 cells. The three words run right, down and
    // up-right, and the timer settings are written into the file with them.
    TCustomGlyphtrove designer;
    designer.SetWidth(300);
    designer.SetHeight(300);
    designer.SetGridSize(15, 15);
    designer.PlaceWord(1, 1, wdRight, "TIGER", false);
    designer.PlaceWord(3, 3, wdBottom, "HORSE", false);
    designer.PlaceWord(5, 12, wdTopRight, "CAMEL", false);
    designer.GamePreferences()->SetUseTimer(UseTimer);
    designer.GamePreferences()->SetCountDownTimer(CountDown);
    const QString path = Folder + "/animals.gtg";
    designer.SaveToFile(path);
    return path;
}

} // namespace

TEST(PlayerGame, ALoadedPuzzleIsPlayedToTheEndByDrags) {
    Board board;
    // A zero count-down saves a timed game that counts elapsed time.
    const QString path = SaveAnimals(board.Fake.Folder(), true, 0);
    board.Fake.Clock = EncodeDate(2024, 5, 1) + EncodeTime(9, 0, 0, 0);
    int started = 0;
    board.Player.OnGameStarted = [&](TObject* Sender) {
        EXPECT_EQ(&board.Player, Sender);
        ++started;
    };

    // Loading starts the game by itself, with one OnGameStarted and one in-progress state. The
    // test requires only that the return value exceed 30.
    EXPECT_GT(board.Player.LoadFromFile(path), 30);
    EXPECT_EQ(1, started);
    EXPECT_EQ(std::vector<TWordGameStateType>{wgsInProgress}, board.States);
    EXPECT_TRUE(board.Player.Timed());
    EXPECT_FALSE(board.Player.CountDown());
    EXPECT_EQ(3, board.Player.GetWordCount());
    EXPECT_EQ(3, board.Player.FoundWords());
    EXPECT_TRUE(board.Timer().Enabled());
    board.ClearLogs();

    board.Fake.Advance(20000);
    // TIGER is dragged through every cell of its row, one move each, so Drag's multi-cell path is
    // covered.
    board.Drag({1, 1}, {{2, 1}, {3, 1}, {4, 1}, {5, 1}});
    EXPECT_TRUE(board.Player.IsGameUnderway());
    board.Fake.Advance(30000);
    board.Drag({3, 3}, {3, 7});
    board.Fake.Advance(15000);
    // CAMEL runs up-right, from (5, 12) to (9, 8).
    board.Drag({5, 12}, {9, 8});

    EXPECT_EQ((std::vector<QString>{"TIGER", "HORSE", "CAMEL"}), board.Found);
    EXPECT_TRUE(board.NotFound.empty());
    EXPECT_EQ(std::vector<TWordGameStateType>{wgsCompleted}, board.States);
    EXPECT_EQ(0, board.Player.FoundWords());
    EXPECT_FALSE(board.Player.IsGameUnderway());
    EXPECT_FALSE(board.Timer().Enabled());
    // 20 + 30 + 15 seconds gives the 65000 ms taken, shown as one minute and five seconds; the
    // only timer report is the one that comes with completion.
    EXPECT_EQ(65000, Ms(board.Player.TimeTaken()));
    EXPECT_EQ("Time taken :1 minute, 5 seconds", board.Player.GetTimeTakenText());
    EXPECT_EQ(std::vector<int64_t>{65000}, board.Ticks) << "the completing tick";
}

TEST(PlayerGame, LoadingTakesTheTimerSettingsOfTheFile) {
    Board board;
    // A five-minute count-down saved in the file is loaded as 300000 ms; one tick reports 300000
    // and leaves 299000.
    const QString path = SaveAnimals(board.Fake.Folder(), true, EncodeTime(0, 5, 0, 0));
    board.Player.LoadFromFile(path);
    EXPECT_TRUE(board.Player.Timed());
    EXPECT_TRUE(board.Player.CountDown());
    EXPECT_EQ(300000, Ms(board.Player.TimeLeft()));
    board.Tick();
    EXPECT_EQ(std::vector<int64_t>{300000}, board.Ticks);
    EXPECT_EQ(299000, Ms(board.Player.TimeLeft()));
}

TEST(PlayerGame, AFailedLoadStartsNoGame) {
    Board board;
    board.Place(2, 2, wdRight, "HOUSE");
    board.Start();
    const QString path = board.Fake.Folder() + "/broken.gtg";
    QFile file(path);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    // Bytes the loader cannot read as a game: loading throws and OnGameStarted is never called.
    file.write("not a game");
    file.close();
    int started = 0;
    board.Player.OnGameStarted = [&](TObject*) { ++started; };
    EXPECT_THROW(board.Player.LoadFromFile(path), Exception);
    EXPECT_EQ(0, started);
}

TEST(PlayerGame, ScreenshotOfAPlayedPuzzle) {
    Board board(15, 32);
    board.Place(1, 1, wdRight, "GLYPH");
    board.Place(13, 2, wdBottom, "TROVE");
    board.Place(2, 12, wdTopRight, "PUZZLE");
    board.Place(10, 14, wdLeft, "LETTER");
    board.Place(12, 13, wdTopLeft, "MARKER");
    board.Start();
    board.Drag({1, 1}, {5, 1});
    board.Drag({13, 2}, {13, 6});
    board.Drag({2, 12}, {7, 7});
    QApplication::processEvents();
    // Three of the five words are found, so two remain to find.
    ASSERT_EQ(2, board.Player.FoundWords());

    // The screenshot's pixels are read back, so the check holds for what was captured, not just
    // for the player's image.
    const QImage shot = TakeScreenshot(board.Player, "player-three-found");
    const TColor marker =
        board.Player.GamePreferences()->ColourPreferences()->GetNewWordForeground();
    // The midpoint of the TROVE line in column 13, between rows 2 and 6, falls on the marker.
    const QPoint middle = (board.Centre({13, 2}) + board.Centre({13, 6})) / 2;
    EXPECT_EQ(Board::Rgb(marker), shot.pixel(middle));
}
