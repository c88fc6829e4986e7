#pragma once
// The largest inputs the readers accept, shared by the tests, the benchmarks
// and tools/make-large-inputs: a game of 255 x 255 cells holding 21,675
// words, and a word list of 100,000 words.

#include "engine/puzzle/GameFileUn.h"
#include "engine/puzzle/GlyphtroveUn.h"

#include <QFile>
#include <QStringList>
#include <random>
#include <stdexcept>
#include <vector>

constexpr int LargestGameWords = GameFileMaxSide * (GameFileMaxSide / 3);
constexpr int LargestWordList = 100000;

// Word Number of the largest game: three letters or digits, all distinct.
inline QString LargestGameWord(int Number) {
    const QString alphabet = "ABCDEFGHIJKLMNOPQRSTUVWXYZ0123456789";
    const int base = int(alphabet.size());
    return QString(alphabet[Number / (base * base)]) + alphabet[Number / base % base] +
           alphabet[Number % base];
}

// Sizes Puzzle 255 x 255 and fills every row with 85 words of three letters
// side by side, left to right.
inline void PlaceLargestGame(TCustomGlyphtrove& Puzzle) {
    Puzzle.SetGridSize(GameFileMaxSide, GameFileMaxSide);
    int number = 0;
    for (int row = 0; row < GameFileMaxSide; ++row)
        for (int column = 0; column + 3 <= GameFileMaxSide; column += 3, ++number)
            Puzzle.PlaceWord(column, row, wdRight, LargestGameWord(number), false);
    if (Puzzle.WordCount() != LargestGameWords)
        throw std::runtime_error("a word of the largest game was not listed");
}

// The games of the largest size that the searches meet: the largest game,
// whose three-letter runs are all distinct, and two of long words whose
// letters repeat: two letters alike, or as often as in English text.
enum class TLargeGrid { LargestGame, TwoLetters, EnglishLetters };

constexpr int LetterGridWordLength = 15;

// Sizes Puzzle 255 x 255 and fills every row with 17 words of 15 letters
// drawn at random from Letters by Weights, side by side, left to right. A
// word drawn again lies there as dummy letters, unlisted.
inline void PlaceLetterGridGame(TCustomGlyphtrove& Puzzle, const QString& Letters,
                                const std::vector<double>& Weights) {
    Puzzle.SetGridSize(GameFileMaxSide, GameFileMaxSide);
    std::mt19937 random(23);
    std::discrete_distribution<int> pick(Weights.begin(), Weights.end());
    for (int row = 0; row < GameFileMaxSide; ++row)
        for (int column = 0; column + LetterGridWordLength <= GameFileMaxSide;
             column += LetterGridWordLength) {
            QString word;
            for (int k = 0; k < LetterGridWordLength; ++k)
                word += Letters[pick(random)];
            Puzzle.PlaceWord(column, row, wdRight, word, Puzzle.IndexOfWord(word) >= 0);
        }
}

inline void PlaceLargeGrid(TCustomGlyphtrove& Puzzle, TLargeGrid Grid) {
    switch (Grid) {
    case TLargeGrid::LargestGame:
        PlaceLargestGame(Puzzle);
        break;
    case TLargeGrid::TwoLetters:
        PlaceLetterGridGame(Puzzle, "AB", {1, 1});
        break;
    case TLargeGrid::EnglishLetters:
        // Per thousand letters of English text.
        PlaceLetterGridGame(Puzzle, "ABCDEFGHIJKLMNOPQRSTUVWXYZ",
                            {82, 15, 28, 43, 127, 22, 20, 61, 70, 2,  8, 40, 24,
                             67, 75, 19, 1,  60,  63, 91, 28, 10, 24, 2, 20, 1});
        break;
    }
}

// Saves the largest game, or another of the large grids, as the game file
// FileName; the number of its words.
inline int SaveLargestGame(const QString& FileName, TLargeGrid Grid = TLargeGrid::LargestGame) {
    TCustomGlyphtrove puzzle;
    puzzle.resize(600, 600);
    PlaceLargeGrid(puzzle, Grid);
    puzzle.SaveToFile(FileName);
    return puzzle.WordCount();
}

// Exports the largest game's HTML page into Folder; its path.
inline QString ExportLargestGamePage(const QString& Folder) {
    TCustomGlyphtrove puzzle;
    puzzle.resize(600, 600);
    PlaceLargestGame(puzzle);
    QString page;
    puzzle.ExportHTML(Folder + "/largest.html", page);
    return page;
}

// Count distinct words of 5 to 10 lower-case letters and a number, in a
// fixed random order (or sorted), the same on every run.
inline QStringList LargeWordList(int Count = LargestWordList, bool Sorted = false) {
    std::mt19937 random(19);
    std::uniform_int_distribution<int> letter('a', 'z');
    std::uniform_int_distribution<int> length(5, 10);
    QStringList words;
    words.reserve(Count);
    for (int i = 0; i < Count; ++i) {
        QString word;
        for (int n = length(random); n > 0; --n)
            word += QChar(letter(random));
        words << word + QString::number(i);
    }
    if (Sorted)
        words.sort();
    else
        std::shuffle(words.begin(), words.end(), random);
    return words;
}

// Writes Words as a text word list, one a CR LF line.
inline void WriteWordListFile(const QString& FileName, const QStringList& Words) {
    QFile file(FileName);
    if (!file.open(QIODevice::WriteOnly | QIODevice::Truncate) ||
        file.write((Words.join("\r\n") + "\r\n").toLatin1()) < 0)
        throw std::runtime_error("cannot write " + FileName.toStdString());
}
