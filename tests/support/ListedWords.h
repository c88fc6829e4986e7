#pragma once
// Words already in a puzzle, as a wish list looks them up.

#include "engine/wishlist/WordWishListUn.h"

#include <QStringList>
#include <utility>

class TListedWords : public TPuzzleWordLookup {
public:
    explicit TListedWords(QStringList Words = {}) : Words(std::move(Words)) {}
    bool Contains(const QString& Word) const override {
        return Words.contains(Word, Qt::CaseInsensitive);
    }

    QStringList Words;
};
