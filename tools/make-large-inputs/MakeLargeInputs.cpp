// Writes the largest inputs the programs accept, to try them in the real
// programs and to time them:
//   largest.gtg   255 x 255 cells, 21,675 words
//   largest.gtx   its text export
//   wishes.gtg    a 15 x 15 game whose wish list holds 100,000 words
//   words.txt     a word list of 100,000 words
//
//   glyphtrove_make_large_inputs <folder>

#include "engine/puzzle/GlyphtroveUn.h"
#include "engine/wishlist/WordWishListUn.h"
#include "platform/core/Exception.h"
#include "tests/support/LargeInputs.h"

#include <QApplication>
#include <QDir>
#include <cstdio>

namespace {

void MakeLargestGame(const QDir& Folder) {
    TCustomGlyphtrove puzzle;
    puzzle.NewGame("Largest", "255 x 255 cells, 21,675 words");
    PlaceLargestGame(puzzle);
    puzzle.SaveToFile(Folder.filePath("largest.gtg"));
    puzzle.ExportToTextFile(Folder.filePath("largest.gtx"));
}

void MakeWishListGame(const QDir& Folder, const QStringList& Words) {
    TCustomGlyphtrove puzzle;
    puzzle.NewGame("Wishes", "100,000 words in the wish list");
    puzzle.SetGridSize(15, 15);
    TStringList wishes;
    for (const QString& word : Words)
        wishes.Add(word);
    puzzle.WishList()->Assign(&wishes);
    puzzle.SaveToFile(Folder.filePath("wishes.gtg"));
}

} // namespace

int main(int argc, char** argv) {
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication application(argc, argv);
    if (argc != 2) {
        std::fprintf(stderr, "usage: %s <folder>\n", argv[0]);
        return 2;
    }
    const QDir folder(QString::fromLocal8Bit(argv[1]));
    try {
        const QStringList words = LargeWordList();
        MakeLargestGame(folder);
        MakeWishListGame(folder, words);
        WriteWordListFile(folder.filePath("words.txt"), words);
    } catch (const Exception& error) {
        std::fprintf(stderr, "%s\n", qPrintable(error.Message()));
        return 1;
    } catch (const std::exception& error) {
        std::fprintf(stderr, "%s\n", error.what());
        return 1;
    }
    return 0;
}
