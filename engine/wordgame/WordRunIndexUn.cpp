/*
 * Follow reads the board's letters and rebuilds two indexes only when the text generation or the
 * size has changed. One index lists the cells of each letter; the other lists, by their three
 * letters, every run of three lettered cells in a line. StartCells takes the narrowest candidate
 * list that the word's first letters allow and checks each candidate with Spells. Candidates come
 * in cell order with direction inner, so a cell that matches in several directions is caught by
 * comparing it with the last cell added.
 */
#include "engine/wordgame/WordRunIndexUn.h"

#include "engine/wordgame/WordDirectionUn.h"

#include <algorithm>

void TWordRunIndex::Follow(const TBoardGame& Board) {
    if (Board.TextGeneration() == FGeneration && Board.ColCount() == FColumns &&
        Board.RowCount() == FRows)
        return;
    FGeneration = Board.TextGeneration();
    FColumns = Board.ColCount();
    FRows = Board.RowCount();
    // A zero or negative dimension gives no cells, so the cell loop and Step's modulo never run on
    // an empty board.
    const int cells = FColumns > 0 && FRows > 0 ? FColumns * FRows : 0;
    FLetters.assign(size_t(cells), -1);
    FLetterCells.clear();
    FTripleRuns.clear();
    for (int cell = 0; cell < cells; ++cell) {
        const TCellLetter letter = Board.ReadCellLetter(cell % FColumns, cell / FColumns);
        if (letter.TextLength != 1)
            continue;
        FLetters[size_t(cell)] = letter.First;
        // Cells are visited in ascending order, so each letter's list stays in cell order.
        FLetterCells[letter.First].push_back(cell);
    }
    // The runs of a key share their first letter: in its cells' order.
    for (const auto& [first, letterCells] : FLetterCells)
        for (const int cell : letterCells)
            for (int direction = 0; direction < WordDirectionCount; ++direction) {
                const int second = Step(cell, direction);
                const int third = second < 0 ? -1 : Step(second, direction);
                // A run whose second or third cell is off the board or holds no letter is not
                // indexed. Such a run can only match a word shorter than three letters or with a
                // wildcard there, and StartCells handles those words another way.
                if (third >= 0 && FLetters[size_t(second)] >= 0 && FLetters[size_t(third)] >= 0)
                    FTripleRuns[TripleKey(first, char16_t(FLetters[size_t(second)]),
                                          char16_t(FLetters[size_t(third)]))]
                        .push_back(cell * WordDirectionCount + direction);
            }
}

int TWordRunIndex::Step(int Cell, int Direction) const {
    const TDirectionOffset step = GetDirectionOffset(TWordDirectionType(Direction));
    const int column = Cell % FColumns + step.ColumnStep;
    const int row = Cell / FColumns + step.RowStep;
    if (column < 0 || column >= FColumns || row < 0 || row >= FRows)
        return -1;
    return column + row * FColumns;
}

bool TWordRunIndex::Spells(const QString& Word, bool Wildcard, int Cell, int Direction) const {
    int cell = Cell;
    for (qsizetype k = 0; k < Word.length(); ++k) {
        // The first letter is checked on Cell itself. A -1 from Step ends the check before
        // FLetters is indexed, so even a wildcard needs its cell inside the board.
        if (k > 0)
            cell = Step(cell, Direction);
        if (cell < 0)
            return false;
        const bool any = Wildcard && Word.at(k) == u'#';
        if (!any && FLetters[size_t(cell)] != Word.at(k).unicode())
            return false;
    }
    return true;
}

void TWordRunIndex::AddWhenSpells(std::vector<TPoint>& Cells, const QString& Word, bool Wildcard,
                                  int Cell, int Direction) const {
    const TPoint point{Cell % FColumns, Cell / FColumns};
    // A cell that spells the word in an earlier direction is listed once.
    if ((Cells.empty() || Cells.back() != point) && Spells(Word, Wildcard, Cell, Direction))
        Cells.push_back(point);
}

std::vector<TPoint> TWordRunIndex::StartCells(const QString& Word, bool Wildcard,
                                              int Directions) const {
    std::vector<TPoint> cells;
    if (Word.isEmpty())
        return cells;
    // With clamping, a negative count tries no direction and a count above WordDirectionCount
    // tries all of them.
    const int directions = std::clamp(Directions, 0, WordDirectionCount);
    const auto any = [&](qsizetype k) { return Wildcard && Word.at(k) == u'#'; };
    // A leading wildcard gives no letter to look up, so every cell is tried.
    if (any(0)) {
        for (int cell = 0; cell < int(FLetters.size()); ++cell)
            for (int direction = 0; direction < directions; ++direction)
                AddWhenSpells(cells, Word, Wildcard, cell, direction);
    } else if (Word.length() < 3 || any(1) || any(2)) {
        const auto letter = FLetterCells.find(Word.at(0).unicode());
        if (letter != FLetterCells.end())
            for (const int cell : letter->second)
                for (int direction = 0; direction < directions; ++direction)
                    AddWhenSpells(cells, Word, Wildcard, cell, direction);
    } else {
        const auto triple = FTripleRuns.find(
            TripleKey(Word.at(0).unicode(), Word.at(1).unicode(), Word.at(2).unicode()));
        if (triple != FTripleRuns.end())
            for (const int run : triple->second)
                if (run % WordDirectionCount < directions)
                    AddWhenSpells(cells, Word, Wildcard, run / WordDirectionCount,
                                  run % WordDirectionCount);
    }
    return cells;
}
