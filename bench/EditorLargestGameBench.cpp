// The designer's editor window on the largest game: Find Duplicates, the
// import of the game's own text export, and Find Word with the filter "A".
#include "designer/editor/EditorDialogWiringUn.h"
#include "designer/editor/EditorDialogsUn.h"
#include "designer/editor/frmGameEditorUn.h"
#include "engine/matching/StringMatchUn.h"
#include "platform/ListBox.h"
#include "tests/support/LargeInputs.h"

#include <QAction>
#include <QTemporaryDir>
#include <benchmark/benchmark.h>
#include <memory>

namespace {

// The largest game as a game file and as its text export.
struct LargestGameFiles {
    LargestGameFiles() {
        TCustomGlyphtrove puzzle;
        puzzle.NewGame("Largest", "");
        PlaceLargestGame(puzzle);
        puzzle.SaveToFile(Game);
        puzzle.ExportToTextFile(Export);
    }
    QTemporaryDir Folder;
    QString Game = Folder.filePath("largest.gtg");
    QString Export = Folder.filePath("largest.gtx");
};

const LargestGameFiles& Files() {
    static const LargestGameFiles files;
    return files;
}

// An editor window holding the largest game; its find-word dialog answers
// what the dialog shows for the filter "A", as after Return.
class LargestGameEditor {
public:
    LargestGameEditor() {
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
        Editor->LoadGameFile(Files().Game);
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
    LargestGameEditor window;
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
    LargestGameEditor window;
    for (auto _ : State)
        window.Editor->ImportGameText(Files().Export);
    State.counters["words"] = double(window.Editor->Game()->WordCount());
}

} // namespace

BENCHMARK(BM_EditorFindDuplicates)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_EditorFindWordA)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_EditorImportExport)->Unit(benchmark::kMillisecond);
