/*
 * Implements the runtime's string list on a QStringList: every comparison goes through
 * CompareStrings, which picks the case-sensitive or case-insensitive comparer. A sorted list keeps
 * its order by inserting at the position Find returns, while Sort, SetSorted and SetCaseSensitive
 * restore that order whenever the rule changes.
 */
#include "platform/values/StringList.h"

#include "platform/core/Exception.h"

#include <algorithm>
#include <iterator>

int AnsiCompareText(const QString& A, const QString& B) {
    return QString::compare(A, B, Qt::CaseInsensitive);
}

std::u32string AnsiTextKey(const QString& Text) {
    // Folded as the case-insensitive comparison folds: unit by unit, a low
    // surrogate together with the high one before it.
    std::u32string key;
    key.reserve(size_t(Text.size()));
    char16_t last = 0;
    for (const QChar unit : Text) {
        char32_t code = unit.unicode();
        // A low surrogate right after a high one adds the folded full code point; the high
        // surrogate has already added its own entry.
        if (unit.isLowSurrogate() && QChar::isHighSurrogate(last))
            code = QChar::surrogateToUcs4(last, unit.unicode());
        last = unit.unicode();
        key += QChar::toCaseFolded(code);
    }
    return key;
}

int AnsiCompareStr(const QString& A, const QString& B) {
    const int byLetter = AnsiCompareText(A, B);
    if (byLetter != 0)
        return byLetter;
    // Code points put upper case first; a locale puts lower case first.
    return -QString::compare(A, B, Qt::CaseSensitive);
}

TStringList::TStringList(const QStringList& Lines) : FItems(Lines) {}

void TStringList::CheckIndex(int Index) const {
    if (Index < 0 || Index >= Count())
        throw EListError(Index);
}

const QString& TStringList::Strings(int Index) const {
    CheckIndex(Index);
    return FItems[Index];
}

int TStringList::Add(const QString& S) {
    if (!FSorted) {
        FItems.append(S);
        return Count() - 1;
    }
    // Find sets index even when S is absent, to where S belongs; an equal entry is inserted before
    // the existing ones unless FDuplicates is dupIgnore.
    int index;
    if (Find(S, index) && FDuplicates == dupIgnore)
        return index;
    FItems.insert(index, S);
    return index;
}

void TStringList::AddStrings(const QStringList& Lines) {
    for (const QString& line : Lines)
        Add(line);
}

void TStringList::Delete(int Index) {
    CheckIndex(Index);
    FItems.removeAt(Index);
}

void TStringList::Clear() {
    FItems.clear();
}

void TStringList::Exchange(int Index1, int Index2) {
    CheckIndex(Index1);
    CheckIndex(Index2);
    FItems.swapItemsAt(Index1, Index2);
}

int TStringList::IndexOf(const QString& S) const {
    if (FSorted) {
        int index;
        return Find(S, index) ? index : -1;
    }
    // An unsorted list is scanned from the start, so the first match under the current case rule
    // wins.
    for (int i = 0; i < Count(); ++i)
        if (CompareStrings(FItems[i], S) == 0)
            return i;
    return -1;
}

bool TStringList::Find(const QString& S, int& Index) const {
    // The first position whose entry does not compare below S.
    const auto first = std::lower_bound(
        FItems.begin(), FItems.end(), S,
        [this](const QString& item, const QString& key) { return CompareStrings(item, key) < 0; });
    Index = int(first - FItems.begin());
    return first != FItems.end() && CompareStrings(*first, S) == 0;
}

void TStringList::Sort() {
    // Stable, so entries that compare equal keep their relative order.
    std::stable_sort(FItems.begin(), FItems.end(), [this](const QString& a, const QString& b) {
        return CompareStrings(a, b) < 0;
    });
}

void TStringList::SetSorted(bool Value) {
    if (Value && !FSorted)
        Sort();
    FSorted = Value;
}

void TStringList::SetCaseSensitive(bool Value) {
    FCaseSensitive = Value;
    // The order depends on the case rule, so a sorted list is sorted again.
    if (FSorted)
        Sort();
}

int TStringList::CompareStrings(const QString& A, const QString& B) const {
    return FCaseSensitive ? AnsiCompareStr(A, B) : AnsiCompareText(A, B);
}

void TStringList::MergeSorted(const QStringList& Entries) {
    QStringList merged;
    merged.reserve(FItems.size() + Entries.size());
    // Both this list and Entries must already be sorted by the current rule; on a tie the existing
    // entry comes first.
    std::merge(FItems.begin(), FItems.end(), Entries.begin(), Entries.end(),
               std::back_inserter(merged),
               [this](const QString& a, const QString& b) { return CompareStrings(a, b) < 0; });
    FItems = std::move(merged);
}

void TStringList::Assign(TPersistent* Source) {
    auto* source = dynamic_cast<TStringList*>(Source);
    if (!source) {
        TPersistent::Assign(Source);
        return;
    }
    // Copied first because Source may be this list, which Clear would empty; AddStrings then goes
    // through Add, so a sorted list places each line.
    const QStringList lines = source->FItems; // Source may be this list
    Clear();
    AddStrings(lines);
}
