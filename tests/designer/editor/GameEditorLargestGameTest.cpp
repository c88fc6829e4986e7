#include "EditorTestSupport.h"

#include "tests/support/LargeInputs.h"

#include <QAction>
#include <QHash>
#include <QSet>

namespace {

// The editor on the largest game, brought in as the designer's own export:
// the import, Find Duplicates and Find Word each end in the state they owe.
class EditorLargestGameTest : public EditorTest {
protected:
    void SetUp() override {
        EditorTest::SetUp();
        TCustomGlyphtrove puzzle;
        PlaceLargestGame(puzzle);
        puzzle.GetWordList(ExportedWords);
        Export = Fake.Folder() + "/largest.gtx";
        puzzle.ExportToTextFile(Export);
    }

    QSet<QString> SelectedLines() const {
        QSet<QString> lines;
        for (const QListWidgetItem* item : Editor->lbxWords->selectedItems())
            lines.insert(item->text());
        return lines;
    }
    // How many runs of three cells spell each text, in every direction:
    // the game's words all have three letters.
    QHash<QString, int> ThreeCellRuns() const {
        QHash<QString, int> runs;
        for (int row = 0; row < Game->RowCount(); ++row)
            for (int column = 0; column < Game->ColCount(); ++column)
                for (int d = 0; d < WordDirectionCount; ++d) {
                    const TDirectionOffset step = GetDirectionOffset(TWordDirectionType(d));
                    const int x = column + 2 * step.ColumnStep;
                    const int y = row + 2 * step.RowStep;
                    if (x < 0 || x >= Game->ColCount() || y < 0 || y >= Game->RowCount())
                        continue;
                    QString text;
                    for (int k = 0; k < 3; ++k)
                        text +=
                            Game->GetCellText(column + k * step.ColumnStep, row + k * step.RowStep);
                    ++runs[text];
                }
        return runs;
    }
    bool WordHighlighted(int Index) const {
        const TWordRec rec = Game->GetWordRec(Index);
        const TDirectionOffset step = GetDirectionOffset(rec.Direction);
        for (int k = 0; k < rec.Word.size(); ++k)
            if (!Game->CellHasState(rec.X + k * step.ColumnStep, rec.Y + k * step.RowStep,
                                    wgcsHighlighted))
                return false;
        return true;
    }

    QStringList ExportedWords;
    QString Export;
};

} // namespace

TEST_F(EditorLargestGameTest, ImportDuplicatesAndFindWordEndInTheirState) {
    Fake.ChooseFile(Export, 2);
    Editor->actLoadGame->trigger();
    EXPECT_EQ(Lines(), ExportedWords);
    ExpectListInStep();
    EXPECT_EQ(Editor->StatusText(2), QString::number(LargestGameWords));

    // The lines selected are exactly the words that lie in the grid twice.
    Editor->actFindDuplicates->trigger();
    QSet<QString> duplicated;
    const QHash<QString, int> runs = ThreeCellRuns();
    for (const QString& word : ExportedWords)
        if (runs.value(word) > 1)
            duplicated.insert(word);
    EXPECT_EQ(Editor->DuplicateCount(), duplicated.size());
    EXPECT_TRUE(SelectedLines() == duplicated);

    // Find Word with "A": every word holding an A, and no other, selected
    // and highlighted.
    FindWordAnswers.push_back([](const QStringList& words, QStringList& found) {
        found = words.filter("A", Qt::CaseSensitive);
        return true;
    });
    Editor->actFindWord->trigger();
    const QStringList withA = ExportedWords.filter("A", Qt::CaseSensitive);
    EXPECT_EQ(withA.size(), 2423);
    EXPECT_TRUE(SelectedLines() == QSet<QString>(withA.begin(), withA.end()));
    int highlighted = 0;
    for (int i = 0; i < Game->WordCount(); ++i)
        highlighted += WordHighlighted(i) && Game->GetWordText(i).contains('A') ? 1 : 0;
    EXPECT_EQ(highlighted, withA.size());
    EXPECT_EQ(Editor->StatusText(7), "2423 words found in the game");
}
