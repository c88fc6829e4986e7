/*
 * Each word is split at its wildcards into pieces, and the pieces are added to a trie whose
 * children are kept sorted by letter. The nodes are then linked to their fail nodes breadth first.
 * Find copies the board's letters into one flat array and feeds each maximal line in each
 * direction through the automaton. A word of one piece is reported as soon as that piece ends. A
 * word of several pieces is reported once all of them have matched for the same start on the same
 * line. Words made only of wildcards skip the automaton and are placed at every start where they
 * fit.
 */
#include "engine/wordgame/GridWordFinderUn.h"

#include <algorithm>
#include <deque>
#include <tuple>

namespace {

constexpr QChar AnyCell = u'#';

} // namespace

// std::tie compares lexicographically: a run at Y 1, X 9 sorts before one at Y 2, X 0.
bool RowOrder(const TGridRun& A, const TGridRun& B) {
    return std::tie(A.Y, A.X, A.Direction) < std::tie(B.Y, B.X, B.Direction);
}

bool ColumnOrder(const TGridRun& A, const TGridRun& B) {
    return std::tie(A.X, A.Y, A.Direction) < std::tie(B.X, B.Y, B.Direction);
}

// FNodes(1) creates the root, node 0, which Child, Next and LinkFailures all expect to exist. A
// word's index is its position in Words, so duplicate words get separate result lists.
TGridWordFinder::TGridWordFinder(const QStringList& Words, bool Wildcard) : FNodes(1) {
    for (int word = 0; word < int(Words.size()); ++word)
        AddWord(word, Words[word], Wildcard);
    LinkFailures();
}

void TGridWordFinder::AddWord(int Word, const QString& Text, bool Wildcard) {
    // The full length, wildcards included, is kept because a run must fit the whole word, not only
    // its pieces.
    FLengths.push_back(int(Text.size()));
    FPieceCounts.push_back(0);
    int start = 0;
    // The loop runs one past the end so the last piece is flushed. For "ab#c" with Wildcard, k 2
    // closes "ab" at offset 0 and start becomes 3; k 4 then closes "c" at offset 3, giving 2
    // pieces. Adjacent wildcards leave k equal to start and add nothing.
    for (int k = 0; k <= int(Text.size()); ++k) {
        if (k < int(Text.size()) && !(Wildcard && Text.at(k) == AnyCell))
            continue;
        if (k > start) {
            AddPiece(Word, Text.mid(start, k - start), start);
            ++FPieceCounts.back();
        }
        start = k + 1;
    }
    // An empty word has no pieces and no wild entry, so it is never found.
    if (!Text.isEmpty() && FPieceCounts.back() == 0)
        FWildWords.push_back(Word);
}

void TGridWordFinder::AddPiece(int Word, const QString& Text, int Offset) {
    int node = 0;
    for (const QChar letter : Text) {
        int child = Child(node, letter.unicode());
        if (child < 0) {
            child = int(FNodes.size());
            auto& children = FNodes[size_t(node)].Children;
            // The insertion comes before emplace_back, which may reallocate FNodes and leave the
            // children reference dangling. Inserting at lower_bound keeps Children sorted for the
            // binary search in Child.
            children.insert(
                std::lower_bound(children.begin(), children.end(), std::pair{letter.unicode(), 0}),
                {letter.unicode(), child});
            FNodes.emplace_back();
            // A node's depth is the length of the piece ending there; AddRunsEndingAt uses it to
            // find the piece's first cell.
            FNodes.back().Depth = FNodes[size_t(node)].Depth + 1;
        }
        node = child;
    }
    // The same piece in two words, or twice in one word (as in "a#a"), puts two entries on one
    // node.
    FNodes[size_t(node)].Ends.push_back({Word, Offset});
}

void TGridWordFinder::LinkFailures() {
    // Breadth first, so that a node's fail link, always shallower, is set
    // before the node's children need it. The root's children fail to it.
    std::deque<int> queue;
    for (const auto& [letter, child] : FNodes[0].Children)
        queue.push_back(child);
    while (!queue.empty()) {
        const int node = queue.front();
        queue.pop_front();
        for (const auto& [letter, child] : FNodes[size_t(node)].Children) {
            // A child fails to where its parent's fail node goes on the same letter; the root's
            // children keep the default Fail 0.
            const int fail = Next(FNodes[size_t(node)].Fail, letter);
            TNode& linked = FNodes[size_t(child)];
            linked.Fail = fail;
            // Output skips fail nodes that end no piece, so ScanLine visits only nodes that do.
            linked.Output = FNodes[size_t(fail)].Ends.empty() ? FNodes[size_t(fail)].Output : fail;
            queue.push_back(child);
        }
    }
}

int TGridWordFinder::Child(int Node, char16_t Letter) const {
    const auto& children = FNodes[size_t(Node)].Children;
    const auto child = std::lower_bound(children.begin(), children.end(), std::pair{Letter, 0});
    return child != children.end() && child->first == Letter ? child->second : -1;
}

int TGridWordFinder::Next(int Node, char16_t Letter) const {
    // Fail links are followed until some node has a child for Letter. If even the root has none,
    // the result is the root, so an unknown letter restarts matching.
    for (int node = Node;; node = FNodes[size_t(node)].Fail) {
        const int child = Child(node, Letter);
        if (child >= 0)
            return child;
        if (node == 0)
            return 0;
    }
}

std::vector<std::vector<TGridRun>> TGridWordFinder::Find(const TBoardGame& Board) const {
    std::vector<std::vector<TGridRun>> runs(FLengths.size());
    const int columns = Board.ColCount();
    const int rows = Board.RowCount();
    const TLetters letters = ReadLetters(Board);
    const auto inside = [&](int x, int y) { return x >= 0 && x < columns && y >= 0 && y < rows; };
    for (int d = 0; d < WordDirectionCount; ++d) {
        const TDirectionOffset step = GetDirectionOffset(TWordDirectionType(d));
        // A line starts at each cell whose cell one step back lies outside.
        for (int y = 0; y < rows; ++y)
            for (int x = 0; x < columns; ++x) {
                // For a horizontal step only cells in the first column start a line; a diagonal
                // gets lines starting on two edges. Each cell then lies on exactly one line per
                // direction.
                if (inside(x - step.ColumnStep, y - step.RowStep))
                    continue;
                TLine line{x, y, TWordDirectionType(d), 0};
                while (inside(x + line.Length * step.ColumnStep, y + line.Length * step.RowStep))
                    ++line.Length;
                ScanLine(letters, columns, line, runs);
                AddWildRuns(line, runs);
            }
    }
    return runs;
}

TGridWordFinder::TLetters TGridWordFinder::ReadLetters(const TBoardGame& Board) {
    // Clamping a negative count to zero gives an empty array instead of a huge allocation.
    const int columns = std::max(Board.ColCount(), 0);
    const int rows = std::max(Board.RowCount(), 0);
    TLetters letters(size_t(columns) * size_t(rows), NoLetter);
    for (int y = 0; y < rows; ++y)
        for (int x = 0; x < columns; ++x) {
            const TCellLetter letter = Board.ReadCellLetter(x, y);
            // A cell whose TextLength is not 1 stays NoLetter, so neither an empty cell nor one
            // with several characters matches a letter.
            if (letter.TextLength == 1)
                letters[size_t(y) * size_t(columns) + size_t(x)] = letter.First;
        }
    return letters;
}

void TGridWordFinder::ScanLine(const TLetters& Letters, int Columns, const TLine& Line,
                               std::vector<std::vector<TGridRun>>& Runs) const {
    // The counts belong to this line only, so pieces found on another line never complete a start
    // here.
    TPiecesFound found;
    int node = 0;
    for (int position = 0; position < Line.Length; ++position) {
        const TGridRun cell = RunAt(Line, position);
        const int32_t letter = Letters[size_t(cell.Y) * size_t(Columns) + size_t(cell.X)];
        if (letter == NoLetter) {
            // No piece holds a cell without a letter or with several.
            node = 0;
            continue;
        }
        node = Next(node, char16_t(letter));
        const TNode& at = FNodes[size_t(node)];
        // Walking the Output chain reports every piece that ends at this position, including
        // shorter pieces that are suffixes of the current match.
        for (int end = at.Ends.empty() ? at.Output : node; end >= 0;
             end = FNodes[size_t(end)].Output)
            AddRunsEndingAt(end, position, Line, found, Runs);
    }
}

void TGridWordFinder::AddRunsEndingAt(int Node, int Position, const TLine& Line,
                                      TPiecesFound& Found,
                                      std::vector<std::vector<TGridRun>>& Runs) const {
    for (const TPiece& piece : FNodes[size_t(Node)].Ends) {
        // Piece "c" of "ab#c" sits at offset 3 with depth 1; ending at position 7 it gives start 7
        // + 1 - 1 - 3 = 4, the cell of "a". Starts before the line, or words that would run past
        // its end, are skipped.
        const int start = Position + 1 - FNodes[size_t(Node)].Depth - piece.Offset;
        if (start < 0 || start + FLengths[size_t(piece.Word)] > Line.Length)
            continue;
        const int pieces = FPieceCounts[size_t(piece.Word)];
        // The key holds the word in the high 32 bits and the start in the low 32. Each piece ends
        // at a fixed distance from its start and is counted once per position, so the count
        // reaches the piece count, and the run is pushed, exactly once.
        if (pieces == 1 || ++Found[uint64_t(piece.Word) << 32 | uint32_t(start)] == pieces)
            Runs[size_t(piece.Word)].push_back(RunAt(Line, start));
    }
}

void TGridWordFinder::AddWildRuns(const TLine& Line,
                                  std::vector<std::vector<TGridRun>>& Runs) const {
    // These words are added on every line whatever its letters, since a wildcard matches any cell.
    for (const int word : FWildWords)
        for (int start = 0; start + FLengths[size_t(word)] <= Line.Length; ++start)
            Runs[size_t(word)].push_back(RunAt(Line, start));
}

TGridRun TGridWordFinder::RunAt(const TLine& Line, int Position) {
    const TDirectionOffset step = GetDirectionOffset(Line.Direction);
    return {Line.X + Position * step.ColumnStep, Line.Y + Position * step.RowStep, Line.Direction};
}
