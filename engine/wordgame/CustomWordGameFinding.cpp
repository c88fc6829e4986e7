// The word game: finding words in the grid, highlighting them and showing duplicates.
#include "engine/wordgame/CustomWordGameUn.h"

#include "engine/genlib/PointListUn.h"
#include "engine/wordgame/CustomWordGameCells.h"
#include "engine/wordgame/GridWordFinderUn.h"

#include <algorithm>

using namespace WordGameCells;

// ---------------------------------------------------------------------------
// Finding, highlighting and duplicates

void TCustomWordGame::HideAllWords(bool FireEvent, bool Recolour) {
    // With Recolour on, every cell is visited: highlighted cells lose the flag, and every other
    // cell has its own colours set again. Otherwise only the cells the board reports as
    // highlighted are touched.
    if (Recolour) {
        for (int column = 0; column < ColCount(); ++column)
            for (int row = 0; row < RowCount(); ++row) {
                const uint32_t state = GetCellState(column, row);
                if (HasState(state, wgcsHighlighted)) {
                    HideHighlightedCell(column, row, state);
                } else {
                    const TCellColours colours = GetCellColours(column, row);
                    SetCellColours(column, row, colours.Background, colours.Foreground);
                }
            }
    } else {
        // Only the highlighted cells change: the board knows them.
        for (const QPoint& cell : BoardGame()->HighlightedCells())
            HideHighlightedCell(cell.x(), cell.y(), GetCellState(cell.x(), cell.y()));
    }
    // OnHideAllWords fires only when FireEvent is set.
    if (FireEvent && OnHideAllWords)
        OnHideAllWords(this);
}

void TCustomWordGame::HideHighlightedCell(int X, int Y, uint32_t State) {
    // State, colours and text in one write and one redraw.
    TGameCellRecord cell = GetCell(X, Y);
    // Both callers pass only states that hold wgcsHighlighted, so subtracting it removes just that
    // flag. The colours then follow the remaining state.
    cell.State = State - wgcsHighlighted;
    const TCellColours colours = GetStateColours(cell.State);
    cell.TextColour = colours.Foreground;
    cell.Colour = colours.Background;
    // A blank cell also loses any letter it showed while highlighted.
    if (cell.State == wgcsBlank)
        cell.Text.clear();
    WriteCell(X, Y, cell);
    RedrawCell(X, Y);
}

// Highlighting merges the flag into each cell's present state, while wgcsWord replaces the state.
// Use counts never change here, because IncrementUse is false.
void TCustomWordGame::PaintWordState(int Index, uint32_t State) {
    const TWordRec rec = FWordList->GetWordRec(Index);
    const TDirectionOffset step = GetDirectionOffset(rec.Direction);
    const TCellColours colours = GetStateColours(State);
    PaintWordCells(rec.X, rec.Y, step.ColumnStep, step.RowStep, State, State == wgcsHighlighted,
                   false, rec.Word, colours.Foreground, colours.Background);
}

void TCustomWordGame::ShowWord(int Index) {
    PaintWordState(Index, wgcsWord);
}

// Each word is painted first, and then there is one repaint of the whole grid.
void TCustomWordGame::ShowAllWords() {
    for (int i = 0; i < FWordList->Count(); ++i)
        PaintWordState(i, wgcsWord);
    Repaint();
}

// Unlike HighlightWord, this fires no OnHighlightWord event for each word.
void TCustomWordGame::HighlightAllWords() {
    for (int i = 0; i < FWordList->Count(); ++i)
        PaintWordState(i, wgcsHighlighted);
}

void TCustomWordGame::HighlightWord(int Index) {
    PaintWordState(Index, wgcsHighlighted);
    if (OnHighlightWord)
        OnHighlightWord(this, GetWordText(Index));
}

// Sets the cells to wgcsWord without merging, in the given colours rather than the state's
// colours.
void TCustomWordGame::PaintWordColours(int Index, TColor TextColour, TColor Colour) {
    const TWordRec rec = FWordList->GetWordRec(Index);
    const TDirectionOffset step = GetDirectionOffset(rec.Direction);
    PaintWordCells(rec.X, rec.Y, step.ColumnStep, step.RowStep, wgcsWord, false, false, rec.Word,
                   TextColour, Colour);
}

int TCustomWordGame::HighlightedCellCount() const {
    int count = 0;
    for (int row = 0; row < RowCount(); ++row)
        for (int column = 0; column < ColCount(); ++column)
            if (CellHasState(column, row, wgcsHighlighted))
                ++count;
    return count;
}

// Whether Word spells out from (X, Y) by Direction with every cell inside the
// grid; with Wildcard a "#" stands for any cell. An empty word spells nothing.
bool TCustomWordGame::RunMatches(int X, int Y, TWordDirectionType Direction, const QString& Word,
                                 bool Wildcard) const {
    // An empty word yields false. The lambda never runs, because Length is 0.
    bool matches = !Word.isEmpty();
    ForEachLetterCell(X, Y, Direction, Word.length(), [&](int k, int column, int row) {
        if (!matches)
            return;
        const QChar letter = Word.at(k);
        const bool any = Wildcard && letter == u'#';
        // A cell outside the grid fails even for a "#".
        if (!BoardGame()->IsValidCell(column, row)) {
            matches = false;
        } else if (!any) {
            // The cell's text is exactly the letter: read without building it.
            const TCellLetter cell = BoardGame()->ReadCellLetter(column, row);
            // The comparison is case-sensitive and needs a one-character text. Example: a cell
            // showing "A" matches 'A', while a cell showing "AB", "a" or nothing does not.
            matches = cell.TextLength == 1 && cell.First == letter.unicode();
        }
    });
    return matches;
}

int TCustomWordGame::FindWordInGrid(const QString& Word, int& X, int& Y,
                                    TWordDirectionType& Direction) {
    // With one word the finder gives back one list of runs, taken with front().
    std::vector<TGridRun> runs = TGridWordFinder({Word}, true).Find(*BoardGame()).front();
    // Returns the number of distinct start cells. X, Y and Direction are left unchanged when no
    // run is found.
    const int count = OrderRuns(Word, runs, X, Y, Direction);
    HighlightRuns(Word, runs);
    return count;
}

int TCustomWordGame::OrderRuns(const QString& Word, std::vector<TGridRun>& Runs, int& X, int& Y,
                               TWordDirectionType& Direction) {
    // As MatchWordAt meets them at each cell in turn, rows outer.
    if (Word.length() == 1)
        Runs.erase(std::remove_if(Runs.begin(), Runs.end(),
                                  [](const TGridRun& run) { return run.Direction != wdTopLeft; }),
                   Runs.end());
    std::sort(Runs.begin(), Runs.end(), RowOrder);
    // A run counts only when its start differs from the run before it. Example: runs starting at
    // (2,1), (2,1) and (5,3), in that order, count 2.
    int count = 0;
    for (size_t i = 0; i < Runs.size(); ++i)
        if (i == 0 || Runs[i - 1].X != Runs[i].X || Runs[i - 1].Y != Runs[i].Y)
            ++count;
    // The last run in row order is reported, just as MatchWordAt leaves Direction at the last
    // match it meets.
    if (!Runs.empty()) {
        X = Runs.back().X;
        Y = Runs.back().Y;
        Direction = Runs.back().Direction;
    }
    return count;
}

void TCustomWordGame::HighlightRuns(const QString& Word, const std::vector<TGridRun>& Runs) {
    for (const TGridRun& run : Runs)
        HighlightRun(run.X, run.Y, run.Direction, Word);
}

void TCustomWordGame::HighlightRun(int X, int Y, TWordDirectionType Direction,
                                   const QString& Word) {
    const TDirectionOffset step = GetDirectionOffset(Direction);
    const TCellColours colours = RoleColours(crHighlighted);
    PaintWordCells(X, Y, step.ColumnStep, step.RowStep, wgcsHighlighted, true, false, Word,
                   colours.Foreground, colours.Background);
}

// Every matching direction is highlighted, and Direction ends at the last one. When nothing
// matches, Direction is wdTopLeft. "#" matches any cell here.
bool TCustomWordGame::MatchWordAt(int X, int Y, const QString& Word,
                                  TWordDirectionType& Direction) {
    Direction = wdTopLeft;
    const int directions = Word.length() == 1 ? 1 : WordDirectionCount;
    bool matched = false;
    for (int d = 0; d < directions; ++d) {
        const auto direction = TWordDirectionType(d);
        if (!RunMatches(X, Y, direction, Word, true))
            continue;
        HighlightRun(X, Y, direction, Word);
        Direction = direction;
        matched = true;
    }
    return matched;
}

int TCustomWordGame::PlaceWordFromGrid(const QString& Word) {
    return PlaceWordFromRuns(Word, TGridWordFinder({Word}, true).Find(*BoardGame()).front(), true);
}

// Runs is taken by value, because OrderRuns filters and reorders it. Highlights are cleared
// without the event. The result is -1 when the word is not in the grid; otherwise the word is
// placed as a real word at the last run.
int TCustomWordGame::PlaceWordFromRuns(const QString& Word, std::vector<TGridRun> Runs,
                                       bool Highlight) {
    HideAllWords(false, false);
    int x = 0;
    int y = 0;
    TWordDirectionType direction = wdTopLeft;
    if (OrderRuns(Word, Runs, x, y, direction) == 0)
        return -1;
    if (Highlight)
        HighlightRuns(Word, Runs);
    return PlaceWord(x, y, direction, Word, false);
}

// Paints the cells from (X1, Y1) to (X2, Y2), both included, each step
// moving every coordinate one cell toward the end.
void TCustomWordGame::PaintCellRun(int X1, int Y1, int X2, int Y2, const TCellColours& Colours) {
    // toward gives the sign of the remaining distance. Example: (0,0) to (2,1) paints (0,0), (1,1)
    // and (2,1), so an uneven run goes diagonally first and then straight. Cells outside the grid
    // are skipped, but stepping goes on.
    const auto toward = [](int from, int to) { return from < to ? 1 : (from > to ? -1 : 0); };
    int column = X1;
    int row = Y1;
    while (true) {
        if (BoardGame()->IsValidCell(column, row))
            SetCellColours(column, row, Colours.Background, Colours.Foreground);
        if (column == X2 && row == Y2)
            break;
        StepCell(column, row, toward(column, X2), toward(row, Y2));
    }
}

int TCustomWordGame::ShowDuplicateWords() {
    // Cells are painted again and again; the grid is drawn once after them.
    const TGridUpdate update(*this);
    // Clearing the highlights fires OnHideAllWords here.
    HideAllWords(true, false);
    const TCellColours duplicate = RoleColours(crDuplicateWord);
    QStringList words;
    for (int i = 0; i < FWordList->Count(); ++i)
        words << GetWordText(i);
    // Every word's runs from one pass over the grid.
    const std::vector<std::vector<TGridRun>> runs =
        TGridWordFinder(words, false).Find(*BoardGame());
    int result = 0;
    for (int i = 0; i < int(words.size()); ++i) {
        TPointList starts;
        TPointList ends;
        // One run or none means the word is not duplicated. Returns the count of words found more
        // than once.
        if (ListRuns(words[i], runs[size_t(i)], starts, ends) <= 1)
            continue;
        ++result;
        for (int k = 0; k < starts.Count(); ++k) {
            const TPoint first = starts.GetPoint(k);
            const TPoint last = ends.GetPoint(k);
            PaintCellRun(first.X, first.Y, last.X, last.Y, duplicate);
        }
        // Highlighting repaints the word's own listed position in highlight colours over the
        // duplicate colour, so only its other occurrences keep crDuplicateWord.
        HighlightWord(i);
    }
    return result;
}

int TCustomWordGame::CountWordOccurrences(const QString& Word, TPointList& Starts,
                                          TPointList& Ends) const {
    return ListRuns(Word, TGridWordFinder({Word}, false).Find(*BoardGame()).front(), Starts, Ends);
}

// Both lists are emptied first. After sorting, Starts[k] and Ends[k] belong to the same run.
// Example: four letters from (2,3) with steps (1,1) end at (5,6).
int TCustomWordGame::ListRuns(const QString& Word, std::vector<TGridRun> Runs, TPointList& Starts,
                              TPointList& Ends) {
    Starts = TPointList();
    Ends = TPointList();
    std::sort(Runs.begin(), Runs.end(), ColumnOrder);
    for (const TGridRun& run : Runs) {
        Starts.AddPoint(run.X, run.Y);
        Ends.Add(LastCell(run.X, run.Y, run.Direction, Word.length()));
    }
    return int(Runs.size());
}

bool TCustomWordGame::WordPassesCell(const TWordRec& Rec, int X, int Y) const {
    bool passes = false;
    // Every cell of the run is compared, with no early exit, and cells outside the grid count too.
    ForEachLetterCell(Rec.X, Rec.Y, Rec.Direction, Rec.Word.length(),
                      [&](int, int column, int row) { passes |= column == X && row == Y; });
    return passes;
}

// FWordMatches gets the text of each listed word through the cell, in list order, and the count is
// returned.
int TCustomWordGame::CollectWordsAtCell(int X, int Y) {
    FWordMatches.clear();
    for (int i = 0; i < FWordList->Count(); ++i) {
        const TWordRec rec = FWordList->GetWordRec(i);
        if (WordPassesCell(rec, X, Y))
            FWordMatches.append(rec.Word);
    }
    return FWordMatches.count();
}

void TCustomWordGame::PaintTypedWord(int X, int Y, TWordDirectionType Direction,
                                     const QString& Word, bool Dummy, bool Draw,
                                     bool NewWordColours) {
    // The board may have changed since the last placement: a dummy preview is
    // erased to the cells as they were when it was drawn.
    if (Dummy && Draw)
        SaveBoardSnapshot();
    bool inside = true;
    // From the first cell outside the grid on, nothing more is painted.
    ForEachLetterCell(X, Y, Direction, Word.length(), [&](int k, int column, int row) {
        inside = inside && BoardGame()->IsValidCell(column, row);
        if (inside)
            PaintTypedCell(column, row, LetterAt(Word, k), Dummy, Draw, NewWordColours);
    });
}

// Four cases: dummy and Draw paints a dummy preview; dummy alone restores the cell from the
// snapshot; Draw alone paints a typed preview; neither erases a typed preview using the solution
// board. A dummy never touches a cell that is now a word cell.
void TCustomWordGame::PaintTypedCell(int X, int Y, const QString& Letter, bool Dummy, bool Draw,
                                     bool NewWordColours) {
    TGameCellRecord cell = GetCell(X, Y);
    const bool wordCell = HasState(cell.State, wgcsWord);
    TCellColours colours;
    if (Dummy && wordCell)
        return;
    if (Dummy && Draw) {
        cell.Text = Letter;
        cell.State = wgcsDummy;
        colours = RoleColours(crDummyWord);
    } else if (Dummy) {
        // Word state taken from the snapshot becomes dummy, because the cell is no longer a word
        // cell now.
        cell.State = FSnapshot->GetCellState(X, Y);
        if (HasState(cell.State, wgcsWord))
            cell.State = wgcsDummy;
        cell.Text = FSnapshot->GetCellText(X, Y);
        colours = GetStateColours(cell.State);
    } else if (Draw) {
        // A word cell that already shows a different letter is painted in the overlap colours
        // rather than taking the new colours or the highlight.
        if (!cell.Text.isEmpty() && cell.Text != Letter && wordCell) {
            colours = RoleColours(crOverlappedLetter);
        } else if (NewWordColours) {
            colours = RoleColours(crNewWord);
        } else {
            colours = RoleColours(crHighlighted);
            cell.State |= wgcsHighlighted;
        }
        cell.Text = Letter;
    } else {
        // A cell that is blank on both boards also has its solution letter cleared.
        if (cell.State == wgcsBlank && FSolution->GetCellState(X, Y) == wgcsBlank)
            FSolution->SetCellText(X, Y, QString());
        // A cell cleared on the shown board alone keeps its old letter in the
        // solution board; a blank cell takes no letter back.
        const uint32_t plain = cell.State & ~wgcsHighlighted;
        cell.Text = plain == wgcsBlank ? QString() : FSolution->GetCellText(X, Y);
        colours = GetStateColours(plain);
    }
    cell.TextColour = colours.Foreground;
    cell.Colour = colours.Background;
    WriteCell(X, Y, cell);
    RedrawCell(X, Y);
}
