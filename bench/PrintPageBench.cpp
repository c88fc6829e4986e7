#include "bench/BenchPuzzle.h"
#include "engine/puzzle/GlyphtroveUn.h"
#include "platform/printing/PrintEngine.h"
#include "tests/support/LargeInputs.h"

#include <QCoreApplication>
#include <QPrinter>
#include <QTemporaryDir>
#include <QTextDocument>
#include <QWidget>
#include <benchmark/benchmark.h>
#include <functional>

namespace {

// The HTML page of a puzzle, written as the Print actions write it.
class PuzzlePage {
public:
    explicit PuzzlePage(const std::function<void(TCustomGlyphtrove&)>& Place) {
        TCustomGlyphtrove puzzle;
        Place(puzzle);
        puzzle.ExportHTML(Folder.filePath("puzzle.html"), Path);
    }

    SeededServices Seeded;
    QTemporaryDir Folder;
    QString Path;
};

void PlaceLargePuzzle(TCustomGlyphtrove& Puzzle) {
    PlacePuzzleWords(Puzzle, LargePuzzleSide, LargePuzzleWords);
    Puzzle.FillRandomLetters();
}

void PlaceLargestPuzzle(TCustomGlyphtrove& Puzzle) {
    Puzzle.resize(600, 600);
    PlaceLargestGame(Puzzle);
}

// Loads the page into the engine as the print preview does, letting window
// messages run until it is no longer busy.
void LoadPage(THTMLPrintEngine& Engine, const QString& Path) {
    Engine.Navigate(Path);
    while (Engine.Busy())
        QCoreApplication::processEvents(QEventLoop::WaitForMoreEvents);
}

// The page loaded and laid out whole in the preview window's control.
void LoadPageBench(benchmark::State& State, const PuzzlePage& Page) {
    QWidget window;
    window.resize(463, 474);
    THTMLPrintEngine engine(&window);
    engine.Control()->resize(463, 433);
    for (auto _ : State) {
        LoadPage(engine, Page.Path);
        benchmark::DoNotOptimize(engine.Document()->size());
    }
    if (!engine.Document())
        State.SkipWithError("the page did not load");
}

// The page laid out on A4 paper and printed, as the print preview does for
// each of its pages.
void PrintPageBench(benchmark::State& State, const PuzzlePage& Page,
                    QPageLayout::Orientation Orientation = QPageLayout::Portrait) {
    QWidget window;
    THTMLPrintEngine engine(&window);
    LoadPage(engine, Page.Path);
    QPrinter printer(QPrinter::HighResolution);
    printer.setOutputFormat(QPrinter::PdfFormat);
    printer.setPageSize(QPageSize(QPageSize::A4));
    printer.setPageOrientation(Orientation);
    printer.setOutputFileName(Page.Folder.filePath("puzzle.pdf"));
    for (auto _ : State)
        engine.Print(printer);
}

// The preview window resized, its page laid out anew for the new width.
void BM_ResizePreviewLargest(benchmark::State& State) {
    const PuzzlePage page(PlaceLargestPuzzle);
    QWidget window;
    THTMLPrintEngine engine(&window);
    window.show();
    LoadPage(engine, page.Path);
    bool wide = false;
    for (auto _ : State) {
        wide = !wide;
        engine.Control()->resize(wide ? 700 : 463, 433);
        benchmark::DoNotOptimize(engine.Document()->size());
    }
}

void BM_LoadPrintPage30x30(benchmark::State& State) {
    LoadPageBench(State, PuzzlePage(PlaceLargePuzzle));
}

void BM_LoadPrintPageLargest(benchmark::State& State) {
    LoadPageBench(State, PuzzlePage(PlaceLargestPuzzle));
}

void BM_PrintPage30x30(benchmark::State& State) {
    PrintPageBench(State, PuzzlePage(PlaceLargePuzzle));
}

void BM_PrintPageLargest(benchmark::State& State) {
    PrintPageBench(State, PuzzlePage(PlaceLargestPuzzle));
}

void BM_PrintPageLargestLandscape(benchmark::State& State) {
    PrintPageBench(State, PuzzlePage(PlaceLargestPuzzle), QPageLayout::Landscape);
}

} // namespace

BENCHMARK(BM_LoadPrintPage30x30)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_LoadPrintPageLargest)->Unit(benchmark::kMillisecond)->Iterations(1);
BENCHMARK(BM_PrintPage30x30)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_PrintPageLargest)->Unit(benchmark::kMillisecond)->Iterations(1);
BENCHMARK(BM_PrintPageLargestLandscape)->Unit(benchmark::kMillisecond)->Iterations(1);
BENCHMARK(BM_ResizePreviewLargest)->Unit(benchmark::kMillisecond)->Iterations(4);
