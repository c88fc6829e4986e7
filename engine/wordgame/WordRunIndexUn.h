#pragma once
// Where a word can start on a board, found without a pass over the board for
// every word: the board's letters are read once, and each three letters in
// a line lead to the runs that begin with them.

#include "engine/grid/GameGridUn.h"
#include "platform/Point.h"

#include <QString>
#include <cstdint>
#include <unordered_map>
#include <vector>

class TWordRunIndex {
public:
    // Reads the board's letters again when its text or its size changed
    // since the last reading.
    void Follow(const TBoardGame& Board);

    // The cells from which Word spells out in at least one of the first
    // Directions directions, every letter on a cell inside the board whose
    // text is that letter; with Wildcard a "#" stands for any cell. Rows
    // outer, columns inner. An empty word starts nowhere.
    std::vector<TPoint> StartCells(const QString& Word, bool Wildcard, int Directions) const;

private:
    // A cell number is column + row * columns; a run is cell * 8 + direction.
    bool Spells(const QString& Word, bool Wildcard, int Cell, int Direction) const;
    void AddWhenSpells(std::vector<TPoint>& Cells, const QString& Word, bool Wildcard, int Cell,
                       int Direction) const;
    // The cell one step from Cell, or -1 outside the board.
    int Step(int Cell, int Direction) const;
    static uint64_t TripleKey(char16_t First, char16_t Second, char16_t Third) {
        return uint64_t(First) << 32 | uint64_t(Second) << 16 | Third;
    }

    uint64_t FGeneration = 0;
    int FColumns = 0;
    int FRows = 0;
    // The letter of each cell whose text is one character; -1 for others.
    std::vector<int32_t> FLetters;
    // The cells of each letter, in cell order.
    std::unordered_map<char16_t, std::vector<int>> FLetterCells;
    // The runs of three letters by their letters, in run order.
    std::unordered_map<uint64_t, std::vector<int>> FTripleRuns;
};
