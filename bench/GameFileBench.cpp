/*
 * Times the game file's save and load, the HTML export and the repaint of a puzzle control.
 * PuzzleFiles builds a seeded 30 x 30 puzzle with forty words and two wish-list words, then saves
 * it. HostileFile saves the largest game instead. After timing, each load benchmark compares the
 * loaded word count with the count in the puzzle that wrote the file.
 */
#include "bench/BenchPuzzle.h"
#include "engine/puzzle/GlyphtroveUn.h"
#include "tests/support/LargeInputs.h"

#include <QCoreApplication>
#include <QTemporaryDir>
#include <benchmark/benchmark.h>
#include <memory>

namespace {

// The game file and the HTML page of the filled 30 x 30 puzzle.
class PuzzleFiles {
public:
    PuzzleFiles() {
        PlacePuzzleWords(Puzzle, LargePuzzleSide, LargePuzzleWords);
        Puzzle.FillRandomLetters();
        Puzzle.WishList()->Add("MOLE");
        Puzzle.WishList()->Add("GRASSHOPPER");
        Puzzle.SaveToFile(GameFile());
    }
    QString GameFile() const { return Folder.filePath("puzzle.gtg"); }
    QString PageFile() const { return Folder.filePath("puzzle.html"); }

    // Seeded is declared first, so it is built before the constructor fills random letters and
    // every run gets the same letters. It is also destroyed last, after Puzzle.
    SeededServices Seeded;
    QTemporaryDir Folder;
    TCustomGlyphtrove Puzzle;
};

// A valid game file at the limits: 255 x 255 cells, 21,675 words.
class HostileFile {
public:
    HostileFile() {
        Puzzle.resize(600, 600);
        PlaceLargestGame(Puzzle);
        Puzzle.SaveToFile(GameFile());
    }
    QString GameFile() const { return Folder.filePath("hostile.gtg"); }

    SeededServices Seeded;
    QTemporaryDir Folder;
    TCustomGlyphtrove Puzzle;
};

void BM_SaveToFile(benchmark::State& State) {
    PuzzleFiles files;
    for (auto _ : State)
        files.Puzzle.SaveToFile(files.GameFile());
}

void BM_LoadFromFile(benchmark::State& State) {
    PuzzleFiles files;
    TCustomGlyphtrove loaded;
    loaded.resize(600, 600);
    for (auto _ : State)
        benchmark::DoNotOptimize(loaded.LoadFromFile(files.GameFile()));
    // Checked once, after the loop: every iteration loads into the same object, so the last load's
    // word count stands for all of them.
    if (loaded.WordCount() != files.Puzzle.WordCount())
        State.SkipWithError("the loaded puzzle lost words");
}

void BM_LoadHostileFile(benchmark::State& State) {
    HostileFile file;
    TCustomGlyphtrove loaded;
    loaded.resize(600, 600);
    for (auto _ : State)
        benchmark::DoNotOptimize(loaded.LoadFromFile(file.GameFile()));
    if (loaded.WordCount() != file.Puzzle.WordCount())
        State.SkipWithError("the loaded puzzle lost words");
    // Reported as a counter, so the output shows how many words the hostile file gave back.
    State.counters["words"] = loaded.WordCount();
}

void BM_ExportHTML(benchmark::State& State) {
    PuzzleFiles files;
    QString page;
    for (auto _ : State)
        files.Puzzle.ExportHTML(files.PageFile(), page);
}

// The whole control painted into its image and onto the screen.
void BM_Repaint(benchmark::State& State) {
    PuzzleFiles files;
    // Shown and its events run before timing, so each Repaint paints a control that is already on
    // the screen.
    files.Puzzle.show();
    QCoreApplication::processEvents();
    for (auto _ : State)
        files.Puzzle.Repaint();
    if (!files.Puzzle.isVisible())
        State.SkipWithError("the puzzle is not on the screen");
}

} // namespace

BENCHMARK(BM_SaveToFile)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_LoadFromFile)->Unit(benchmark::kMillisecond);
// Only three iterations, since each one loads the largest game.
BENCHMARK(BM_LoadHostileFile)->Unit(benchmark::kMillisecond)->Iterations(3);
BENCHMARK(BM_ExportHTML)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_Repaint)->Unit(benchmark::kMillisecond);
