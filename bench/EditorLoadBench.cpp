#include "designer/editor/frmGameEditorUn.h"
#include "engine/puzzle/GlyphtroveUn.h"
#include "engine/wishlist/WordWishListUn.h"
#include "platform/widgets/ListBox.h"
#include "tests/support/LargeInputs.h"

#include <QCoreApplication>
#include <QTemporaryDir>
#include <benchmark/benchmark.h>

namespace {

// An editor window, shown, as the game manager makes one.
class EditorWindow {
public:
    EditorWindow() {
        Editor.SetDefaultGameTitle("Glyphtrove Game 1");
        Editor.NewGame(15, 15, false);
        Editor.show();
        QCoreApplication::processEvents();
    }
    QString FilePath(const QString& Name) const { return Folder.filePath(Name); }

    QTemporaryDir Folder;
    TfrmGameEditor Editor;
};

// Load Game of a 15 x 15 game whose wish list holds 100,000 words.
void BM_EditorLoadWishes(benchmark::State& State) {
    EditorWindow window;
    const QString file = window.FilePath("wishes.gtg");
    {
        TCustomGlyphtrove puzzle;
        puzzle.SetGridSize(15, 15);
        TStringList words(LargeWordList());
        puzzle.WishList()->Assign(&words);
        puzzle.SaveToFile(file);
    }
    for (auto _ : State)
        window.Editor.LoadGameFile(file);
    if (window.Editor.Game()->WishList()->Count() != LargestWordList)
        State.SkipWithError("the wish list lost words");
}

// Load Game of the largest game: 255 x 255 cells, 21,675 words.
void BM_EditorLoadLargest(benchmark::State& State) {
    EditorWindow window;
    const QString file = window.FilePath("largest.gtg");
    SaveLargestGame(file);
    for (auto _ : State)
        window.Editor.LoadGameFile(file);
    if (window.Editor.lbxWords->count() != LargestGameWords)
        State.SkipWithError("the word list lost words");
}

} // namespace

// The first load into a fresh editor: a load adds to the wish list it finds.
BENCHMARK(BM_EditorLoadWishes)->Unit(benchmark::kMillisecond)->Iterations(1);
BENCHMARK(BM_EditorLoadLargest)->Unit(benchmark::kMillisecond)->Iterations(3);
