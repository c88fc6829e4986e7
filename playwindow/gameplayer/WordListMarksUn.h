#pragma once

#include <QHash>
#include <QList>
#include <QString>
#include <QStringList>
#include <utility>
#include <vector>

// The play window's word list as the game marks it: which items are marked
// found, and which items show a word, found without a scan of the list.
class TWordListMarks {
public:
    // The items' texts in list order, none marked.
    void Reset(const QStringList& Texts);
    // An unmarked item inserted at Index; the items from Index on move down.
    void Insert(int Index, const QString& Text);
    int Count() const { return int(FMarked.size()); }
    bool Marked(int Index) const { return FMarked.at(size_t(Index)); }
    void SetMarked(int Index, bool Value) { FMarked.at(size_t(Index)) = Value; }
    void UnmarkAll();
    // The first unmarked item showing Word (letter case ignored), else the
    // first showing it; -1 when none does.
    int ItemOf(const QString& Word) const;
    // The marked items as runs of neighbours: first and last item of each.
    QList<std::pair<int, int>> MarkedRuns() const;

private:
    void IndexTexts();

    QStringList FTexts;
    std::vector<bool> FMarked;
    // The items of each case-folded text, in list order.
    QHash<QString, QList<int>> FItems;
};
