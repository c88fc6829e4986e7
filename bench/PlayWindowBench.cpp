#include "bench/BenchPuzzle.h"
#include "playwindow/controls/StaticListBoxUn.h"
#include "playwindow/gameplayer/frmGamePlayerUn.h"
#include "playwindow/options/frmPlayOptionsUn.h"
#include "tests/support/LargeInputs.h"

#include <QAction>
#include <QApplication>
#include <QTemporaryDir>
#include <benchmark/benchmark.h>
#include <memory>

namespace {

// Every question is answered Yes; the folders the window uses lie in a
// temporary folder.
class PlayServices : public SeededServices {
public:
    int MessageDlg(const QString&, TMsgDlgType, TMsgDlgButtons) override { return mrYes; }
    QString DocumentsFolder() override { return Folder.path(); }
    QString ProgramFolder() override { return Folder.path(); }

    QTemporaryDir Folder;
};

// The largest valid game file: 255 x 255 cells, 21,675 words; or another
// grid of that size.
class LargestGameFile {
public:
    explicit LargestGameFile(TLargeGrid Grid = TLargeGrid::LargestGame)
        : Words(SaveLargestGame(FileName(), Grid)) {}
    QString FileName() const { return Services.Folder.filePath("largest.gtg"); }

    PlayServices Services;
    int Words;
};

// A play window that has opened the largest game, on the screen.
std::unique_ptr<TfrmGamePlayer> OpenWindow(const LargestGameFile& Game) {
    auto window = std::make_unique<TfrmGamePlayer>();
    window->Options().SetMaximiseWindow(false);
    window->PlayGame(Game.FileName());
    QApplication::processEvents();
    return window;
}

int MarkedWords(const TfrmGamePlayer& Window) {
    return int(Window.lbxWords->selectedItems().size());
}

// From the call to the window painted with the game. The argument is the
// grid (TLargeGrid): the largest game, two letters, English letters.
void BM_PlayWindowOpenLargestGame(benchmark::State& State) {
    LargestGameFile game{TLargeGrid(State.range(0))};
    for (auto _ : State) {
        State.PauseTiming();
        auto window = std::make_unique<TfrmGamePlayer>();
        window->Options().SetMaximiseWindow(false);
        State.ResumeTiming();
        window->PlayGame(game.FileName());
        QApplication::processEvents();
        State.PauseTiming();
        if (window->lbxWords->count() != game.Words)
            State.SkipWithError("the word list is not the game's");
        window.reset();
        State.ResumeTiming();
    }
}

// The game opened again in the window that shows it.
void BM_PlayWindowReopenLargestGame(benchmark::State& State) {
    LargestGameFile game;
    auto window = OpenWindow(game);
    for (auto _ : State) {
        window->PlayGame(game.FileName());
        QApplication::processEvents();
    }
    if (window->lbxWords->count() != LargestGameWords)
        State.SkipWithError("the word list is not the game's");
}

// Game > Give Up on the untouched game: every word is revealed.
void BM_PlayWindowGiveUpLargestGame(benchmark::State& State) {
    LargestGameFile game;
    for (auto _ : State) {
        State.PauseTiming();
        auto window = OpenWindow(game);
        State.ResumeTiming();
        window->actGiveUp->trigger();
        QApplication::processEvents();
        State.PauseTiming();
        if (MarkedWords(*window) != LargestGameWords)
            State.SkipWithError("a word was not revealed");
        window.reset();
        State.ResumeTiming();
    }
}

// Game > Restart Puzzle > Yes after Give Up: every word is unmarked.
void BM_PlayWindowRestartLargestGame(benchmark::State& State) {
    LargestGameFile game;
    for (auto _ : State) {
        State.PauseTiming();
        auto window = OpenWindow(game);
        window->actGiveUp->trigger();
        QApplication::processEvents();
        State.ResumeTiming();
        window->actRestartPuzzle->trigger();
        QApplication::processEvents();
        State.PauseTiming();
        if (MarkedWords(*window) != 0)
            State.SkipWithError("a word stayed marked");
        window.reset();
        State.ResumeTiming();
    }
}

// One word found by a drag from its first letter to its last, struck out in
// the word list; each iteration finds the next word.
void BM_PlayWindowFindWordLargestGame(benchmark::State& State) {
    LargestGameFile game;
    auto window = OpenWindow(game);
    // Cells of a few pixels, so that a cell's centre lies inside it.
    window->resize(1300, 1000);
    QApplication::processEvents();
    TGlyphtrovePlayer& player = *window->Player();
    const auto centre = [&player](int Column, int Row) {
        const TRect rect = player.CellRect(Column, Row);
        return QPoint(rect.Left + rect.Width() / 2, rect.Top + rect.Height() / 2);
    };
    int number = 0;
    for (auto _ : State) {
        const TWordRec word = player.GetWordRec(number++);
        const QPoint first = centre(word.X, word.Y);
        const QPoint last = centre(word.X + 2, word.Y);
        player.StartSelection(first.x(), first.y());
        player.EndSelection(last.x(), last.y());
        QApplication::processEvents();
    }
    if (MarkedWords(*window) != number)
        State.SkipWithError("a drag found no word");
}

} // namespace

BENCHMARK(BM_PlayWindowOpenLargestGame)
    ->DenseRange(0, 2)
    ->Unit(benchmark::kMillisecond)
    ->Iterations(3);
BENCHMARK(BM_PlayWindowReopenLargestGame)->Unit(benchmark::kMillisecond)->Iterations(3);
BENCHMARK(BM_PlayWindowGiveUpLargestGame)->Unit(benchmark::kMillisecond)->Iterations(3);
BENCHMARK(BM_PlayWindowRestartLargestGame)->Unit(benchmark::kMillisecond)->Iterations(3);
BENCHMARK(BM_PlayWindowFindWordLargestGame)->Unit(benchmark::kMillisecond)->Iterations(200);
