#pragma once
// Where words lie on a board, found for many words at once: one automaton
// (Aho-Corasick) over the letters of all the words reads every line of the
// board once in each direction. The cost grows with the board, the words'
// letters and the runs found, never with the words times the cells, however
// few letters the board is made of.

#include "engine/grid/GameGridUn.h"
#include "engine/wordgame/WordDirectionUn.h"

#include <QStringList>
#include <cstdint>
#include <unordered_map>
#include <utility>
#include <vector>

// A run of cells that spells a word: its first cell and its direction.
struct TGridRun {
    int X;
    int Y;
    TWordDirectionType Direction;
};

// Rows outer, then columns, then directions: the order of a pass that tries
// each cell in reading order.
bool RowOrder(const TGridRun& A, const TGridRun& B);
// Columns outer, then rows, then directions.
bool ColumnOrder(const TGridRun& A, const TGridRun& B);

class TGridWordFinder {
public:
    // A letter of a word matches a cell whose text is exactly that letter
    // (case counts); with Wildcard a "#" in a word matches any cell, one
    // without a letter or with several included. An empty word matches
    // nowhere.
    TGridWordFinder(const QStringList& Words, bool Wildcard);

    // For each word, in the words' order, every run of Board that spells it
    // with all its cells inside the board, in any of the eight directions.
    std::vector<std::vector<TGridRun>> Find(const TBoardGame& Board) const;

private:
    // A piece of a word between wildcards, at Offset letters from its start.
    struct TPiece {
        int Word;
        int Offset;
    };
    struct TNode {
        int Fail = 0;
        // The nearest node along the fail links that ends a piece; -1 none.
        int Output = -1;
        int Depth = 0;
        // The pieces that end here.
        std::vector<TPiece> Ends;
        // By letter, in letter order.
        std::vector<std::pair<char16_t, int>> Children;
    };
    // One line of the board in one direction.
    struct TLine {
        int X;
        int Y;
        TWordDirectionType Direction;
        int Length;
    };
    // The letter of each cell, row after row; NoLetter for a cell without
    // one or with several.
    using TLetters = std::vector<int32_t>;
    static constexpr int32_t NoLetter = -1;

    void AddWord(int Word, const QString& Text, bool Wildcard);
    void AddPiece(int Word, const QString& Text, int Offset);
    void LinkFailures();
    // The child of Node by Letter; -1 for none.
    int Child(int Node, char16_t Letter) const;
    int Next(int Node, char16_t Letter) const;

    // The pieces found along a line of the words of several pieces, by
    // word (high half) and start.
    using TPiecesFound = std::unordered_map<uint64_t, int>;

    static TLetters ReadLetters(const TBoardGame& Board);
    void ScanLine(const TLetters& Letters, int Columns, const TLine& Line,
                  std::vector<std::vector<TGridRun>>& Runs) const;
    // The runs of the pieces that end at Node, Position letters along Line:
    // a word of one piece at once, one of several once all are found.
    void AddRunsEndingAt(int Node, int Position, const TLine& Line, TPiecesFound& Found,
                         std::vector<std::vector<TGridRun>>& Runs) const;
    // The words whose every letter is a wildcard: they lie at every start
    // from which they fit.
    void AddWildRuns(const TLine& Line, std::vector<std::vector<TGridRun>>& Runs) const;
    static TGridRun RunAt(const TLine& Line, int Position);

    std::vector<int> FLengths;     // each word's length
    std::vector<int> FPieceCounts; // each word's pieces
    std::vector<int> FWildWords;   // the words of wildcards alone
    std::vector<TNode> FNodes;
};
