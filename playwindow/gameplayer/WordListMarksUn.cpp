#include "playwindow/gameplayer/WordListMarksUn.h"

void TWordListMarks::Reset(const QStringList& Texts) {
    FTexts = Texts;
    FMarked.assign(size_t(Texts.size()), false);
    IndexTexts();
}

// Only a word added outside a load comes here (a load fills the list in one
// step): indexing the list again costs no more than the list box's insert.
void TWordListMarks::Insert(int Index, const QString& Text) {
    FTexts.insert(Index, Text);
    FMarked.insert(FMarked.begin() + Index, false);
    IndexTexts();
}

void TWordListMarks::IndexTexts() {
    FItems.clear();
    for (int i = 0; i < FTexts.size(); ++i)
        FItems[FTexts[i].toCaseFolded()].append(i);
}

void TWordListMarks::UnmarkAll() {
    FMarked.assign(FMarked.size(), false);
}

int TWordListMarks::ItemOf(const QString& Word) const {
    const auto items = FItems.constFind(Word.toCaseFolded());
    if (items == FItems.cend())
        return -1;
    for (const int item : *items)
        if (!Marked(item))
            return item;
    return items->first();
}

QList<std::pair<int, int>> TWordListMarks::MarkedRuns() const {
    QList<std::pair<int, int>> runs;
    for (int i = 0; i < Count(); ++i) {
        if (!Marked(i))
            continue;
        if (!runs.isEmpty() && runs.last().second == i - 1)
            runs.last().second = i;
        else
            runs.append({i, i});
    }
    return runs;
}
