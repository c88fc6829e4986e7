// The designer's editor window on the largest game and on the grids of long
// words over few letters: Find Duplicates, the import of the game's own text
// export, and Find Word with the filter "A". The benchmark's argument is the
// grid (TLargeGrid).
#include "designer/editor/EditorDialogWiringUn.h"
#include "designer/editor/EditorDialogsUn.h"
#include "designer/editor/frmGameEditorUn.h"
#include "engine/matching/StringMatchUn.h"
#include "platform/widgets/ListBox.h"
#include "tests/support/LargeInputs.h"

#include <QAction>
#include <QTemporaryDir>
#include <benchmark/benchmark.h>
#include <map>
#include <memory>

namespace {

// A large grid as a game file and as its text export.
struct LargeGridFiles {
    explicit LargeGridFiles(TLargeGrid Grid) {
        TCustomGlyphtrove puzzle;
        puzzle.NewGame("Largest", "");
        PlaceLargeGrid(puzzle, Grid);
        puzzle.SaveToFile(Game);
        puzzle.ExportToTextFile(Export);
    }
    QTemporaryDir Folder;
    QString Game = Folder.filePath("largest.gtg");
    QString Export = Folder.filePath("largest.gtx");
};

const LargeGridFiles& Files(const benchmark::State& State) {
    static std::map<int64_t, LargeGridFiles> files;
    const int64_t grid = State.range(0);
    return files.try_emplace(grid, TLargeGrid(grid)).first->second;
}

// An editor window holding a large grid; its find-word dialog answers
// what the dialog shows for the filter "A", as after Return.
class LargestGameEditor {
public:
    explicit LargestGameEditor(const LargeGridFiles& Files) {
        TEditorDialogs dialogs = DesignerEditorDialogs();
        dialogs.FindWord = [](QWidget*, const QStringList& words, QStringList& found) {
            TStringMatch match;
            match.AddStrings(words);
            match.Match("A");
            found = match.MatchList().Lines();
            return true;
        };
        SetEditorDialogs(dialogs);
        Editor = std::make_unique<TfrmGameEditor>();
        Editor->NewGame(15, 15, false);
        Editor->LoadGameFile(Files.Game);
    }
    ~LargestGameEditor() {
        Editor.reset();
        SetEditorDialogs(DesignerEditorDialogs());
    }
    LargestGameEditor(const LargestGameEditor&) = delete;
    LargestGameEditor& operator=(const LargestGameEditor&) = delete;

    std::unique_ptr<TfrmGameEditor> Editor;
};

// Runs Action once per iteration; Hide Words after each, untimed, so every
// run starts from a grid without highlights.
void TimeEditorAction(benchmark::State& State, QAction* (*Action)(TfrmGameEditor&)) {
    LargestGameEditor window(Files(State));
    TfrmGameEditor& editor = *window.Editor;
    for (auto _ : State) {
        Action(editor)->trigger();
        State.PauseTiming();
        State.counters["selected"] = double(editor.lbxWords->selectedItems().size());
        editor.actHideWords->trigger();
        State.ResumeTiming();
    }
}

void BM_EditorFindDuplicates(benchmark::State& State) {
    TimeEditorAction(State, [](TfrmGameEditor& editor) { return editor.actFindDuplicates; });
}

void BM_EditorFindWordA(benchmark::State& State) {
    TimeEditorAction(State, [](TfrmGameEditor& editor) { return editor.actFindWord; });
}

void BM_EditorImportExport(benchmark::State& State) {
    const LargeGridFiles& files = Files(State);
    LargestGameEditor window(files);
    for (auto _ : State)
        window.Editor->ImportGameText(files.Export);
    State.counters["words"] = double(window.Editor->Game()->WordCount());
}

} // namespace

// Largest game, two letters, English letters.
BENCHMARK(BM_EditorFindDuplicates)->DenseRange(0, 2)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_EditorFindWordA)->DenseRange(0, 2)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_EditorImportExport)->DenseRange(0, 2)->Unit(benchmark::kMillisecond);
