// The word game: editing single cells and the selection.
#include "engine/wordgame/CustomWordGameUn.h"

#include "engine/genlib/GenLibUn.h"
#include "engine/wordgame/CustomWordGameCells.h"
#include "platform/values/Format.h"

#include <vector>

using namespace WordGameCells;

// ---------------------------------------------------------------------------
// Cell editing

int TCustomWordGame::AddWordFromCells(int X, int Y, uint32_t State) {
    // Returns -1 when (X, Y) lies outside the grid or lacks State. Otherwise the first direction,
    // in enum order, whose neighbouring cell also has State decides the result: the word is read
    // from there, and later directions are never tried, even when that word is refused.
    if (!BoardGame()->IsValidCell(X, Y) || !CellHasState(X, Y, State))
        return -1;
    for (int d = 0; d < WordDirectionCount; ++d) {
        const auto direction = TWordDirectionType(d);
        const TDirectionOffset step = GetDirectionOffset(direction);
        int column = X + step.ColumnStep;
        int row = Y + step.RowStep;
        if (!BoardGame()->IsValidCell(column, row) || !CellHasState(column, row, State))
            continue;
        QString word;
        column = X;
        row = Y;
        // The word starts with the letter at (X, Y) itself. It stops at the grid edge or at the
        // first cell without State.
        while (BoardGame()->IsValidCell(column, row) && CellHasState(column, row, State)) {
            word += GetCellText(column, row);
            StepCell(column, row, step.ColumnStep, step.RowStep);
        }
        // A "#" in a word stands for any cell, so a cell showing one makes no
        // word that the game's own files could give back.
        return word.length() >= 2 && !word.contains('#') ? PlaceWord(X, Y, direction, word, false)
                                                         : -1;
    }
    // Reached only when no neighbour in any direction shares State, so a lone cell never forms a
    // word.
    return -1;
}

// Places the stored run unchanged when it passes through (X, Y) and still shows on the board with
// State on every cell. Otherwise it falls back to reading a word from the cells.
int TCustomWordGame::AddWordFromRun(const TWordRec& Run, int X, int Y, uint32_t State) {
    if (!WordPassesCell(Run, X, Y) || !RunShowsWithState(Run, State))
        return AddWordFromCells(X, Y, State);
    return PlaceWord(Run.X, Run.Y, Run.Direction, Run.Word, false);
}

bool TCustomWordGame::RunShowsWithState(const TWordRec& Run, uint32_t State) const {
    // Wildcard is off, so a "#" in the stored word must show literally. Once shows is false,
    // CellHasState is no longer called, so cells outside the grid are never queried.
    bool shows = RunMatches(Run.X, Run.Y, Run.Direction, Run.Word, false);
    ForEachLetterCell(
        Run.X, Run.Y, Run.Direction, Run.Word.length(),
        [&](int, int column, int row) { shows = shows && CellHasState(column, row, State); });
    return shows;
}

bool TCustomWordGame::ConfirmDeleteWord(const QString& Text) const {
    return ConfirmMessage(Format("Delete \"%s\"?", Text));
}

// Returns true when the user refuses a deletion; that refusal ends the loop, and earlier deletions
// stay.
bool TCustomWordGame::DeleteWordsAtCell(int X, int Y) {
    CollectWordsAtCell(X, Y);
    // Handlers of the events below may query the cell again.
    const QStringList matches = FWordMatches;
    bool declined = false;
    for (int k = 0; !declined && k < matches.count(); ++k) {
        // Each word is looked up by its text every time, because deleting a word shifts the
        // indices of the later entries. A word that is already gone is skipped.
        const int index = IndexOfWord(matches.at(k));
        if (index < 0)
            continue;
        // The word is highlighted before the question, so the user sees which word is meant.
        HighlightWord(index);
        if (ConfirmDeleteWord(matches.at(k)))
            DeleteWord(index);
        else
            declined = true;
    }
    return declined;
}

// Declined is written only for word cells. For any other cell it keeps the caller's value, and the
// cell is cleared.
void TCustomWordGame::DeleteAtCell(int X, int Y, bool& Declined) {
    if (!BoardGame()->IsValidCell(X, Y))
        return;
    if (CellHasState(X, Y, wgcsWord)) {
        Declined = DeleteWordsAtCell(X, Y);
        return;
    }
    ClearCell(X, Y);
    RedrawCell(X, Y);
}

void TCustomWordGame::ClearCell(int X, int Y) {
    if (!BoardGame()->IsValidCell(X, Y))
        return;
    // The cell gets no text, the blank-space colours, the blank state and a use count of 0. The
    // solution board is left as it is.
    WriteCell(X, Y, LetterRecord(QString(), RoleColours(crBlankSpace), wgcsBlank, 0));
    SetModified();
}

bool TCustomWordGame::DeleteHighlightedCells() {
    // Deleting a word takes every highlight off, so the selection is taken
    // as it stands when the operation starts.
    std::vector<TPoint> selection;
    for (int row = 0; row < RowCount(); ++row)
        for (int column = 0; column < ColCount(); ++column)
            if (CellHasState(column, row, wgcsHighlighted))
                selection.push_back({column, row});
    // A selected cell whose only word was deleted at an earlier step is no longer a word cell, so
    // it is simply cleared. The first refusal stops the rest of the selection.
    bool declined = false;
    for (const TPoint& cell : selection) {
        DeleteAtCell(cell.X, cell.Y, declined);
        if (declined)
            break;
    }
    return declined;
}

// While any cell is highlighted, the selection is used and (X, Y) is ignored.
bool TCustomWordGame::MakeDummy(int X, int Y) {
    if (HighlightedCellCount() > 0)
        return MakeHighlightedCellsDummy();
    bool declined = false;
    MakeCellDummy(X, Y, declined);
    return declined;
}

void TCustomWordGame::MakeCellDummy(int X, int Y, bool& Declined) {
    // Only word cells and filler cells change. Blank and dummy cells are left as they are.
    Declined = false;
    if (!BoardGame()->IsValidCell(X, Y))
        return;
    if (CellHasState(X, Y, wgcsWord)) {
        // The cell is in word state, but no listed word passes through it, so nothing is done.
        if (CollectWordsAtCell(X, Y) <= 0)
            return;
        // The letter is read before the deletion, because removing a word blanks the cells that
        // only it used.
        const QString letter = GetCellText(X, Y);
        Declined = DeleteWordsAtCell(X, Y);
        if (Declined)
            return;
        SetCellText(X, Y, letter);
        SetCellStateColours(X, Y, wgcsDummy);
        // Zero steps write the single letter to this one cell of the solution board.
        WriteDummyLetters(X, Y, letter, 0, 0);
    } else if (CellHasState(X, Y, wgcsFiller)) {
        MakeFillerLetterDummy(X, Y);
    }
}

void TCustomWordGame::MakeFillerLetterDummy(int X, int Y) {
    if (!BoardGame()->IsValidCell(X, Y))
        return;
    const QString letter = GetCellText(X, Y);
    WriteCell(X, Y, LetterRecord(letter, RoleColours(crDummyWord), wgcsDummy, 0));
    WriteDummyLetters(X, Y, letter, 0, 0);
    RedrawCell(X, Y);
    SetModified();
}

// After the word's removal its letters that no other word holds come back as
// dummy letters, on the shown board and in the solution board.
void TCustomWordGame::MakeWordLettersDummy(const TWordRec& Rec) {
    // Only cells left blank by the removal take a letter back. Cells still used by another word
    // keep their word state, and WriteDummyLetters skips them too.
    ForEachLetterCell(
        Rec.X, Rec.Y, Rec.Direction, Rec.Word.length(), [&](int k, int column, int row) {
            if (!BoardGame()->IsValidCell(column, row) || GetCellState(column, row) != wgcsBlank)
                return;
            SetCellText(column, row, LetterAt(Rec.Word, k));
            SetCellStateColours(column, row, wgcsDummy);
        });
    const TDirectionOffset step = GetDirectionOffset(Rec.Direction);
    WriteDummyLetters(Rec.X, Rec.Y, Rec.Word, step.ColumnStep, step.RowStep);
}

// Scans in row order. Unlike MakeCellDummy, it does not highlight each word before asking. The
// first refusal stops the whole scan, and deletions made before it stay.
bool TCustomWordGame::MakeHighlightedCellsDummy() {
    bool declined = false;
    for (int row = 0; !declined && row < RowCount(); ++row)
        for (int column = 0; !declined && column < ColCount(); ++column) {
            if (!CellHasState(column, row, wgcsHighlighted))
                continue;
            if (!CellHasState(column, row, wgcsWord)) {
                MakeCellDummy(column, row, declined);
                continue;
            }
            CollectWordsAtCell(column, row);
            const QStringList matches = FWordMatches;
            for (int k = 0; !declined && k < matches.count(); ++k) {
                const int index = IndexOfWord(matches.at(k));
                if (index < 0)
                    continue;
                if (!ConfirmDeleteWord(matches.at(k))) {
                    declined = true;
                    continue;
                }
                const TWordRec rec = GetWordRec(index);
                // The record is copied first, because RemoveWordAt deletes the entry that
                // MakeWordLettersDummy still needs.
                RemoveWordAt(index);
                MakeWordLettersDummy(rec);
            }
        }
    return declined;
}
