/*
 * Checks a string list that keeps insertion order unless sorted, looks items up ignoring case by
 * default, and drops or accepts duplicates when sorted.
 */
#include "platform/values/StringList.h"
#include "platform/core/Exception.h"

#include <gtest/gtest.h>

TEST(StringList, UnsortedKeepsOrderAndDuplicates) {
    TStringList list;
    for (const char* s : {"ROAD", "arm", "ROAD"})
        list.Add(s);
    EXPECT_EQ((QStringList{"ROAD", "arm", "ROAD"}), list.Lines());
    EXPECT_EQ(1, list.IndexOf("ARM")); // look-ups ignore case by default
    list.SetCaseSensitive(true);
    EXPECT_EQ(-1, list.IndexOf("ARM"));
    list.Exchange(0, 1);
    // After the swap the list is arm, ROAD, ROAD, and deleting index 2 drops the last copy.
    list.Delete(2);
    EXPECT_EQ((QStringList{"arm", "ROAD"}), list.Lines());
}

TEST(StringList, SortedInsertsInOrderAndIgnoresDuplicates) {
    TStringList list;
    list.SetSorted(true);
    for (const char* s : {"PEAR", "APPLE", "FIG", "7UP"})
        list.Add(s);
    EXPECT_EQ((QStringList{"7UP", "APPLE", "FIG", "PEAR"}), list.Lines());
    // With case ignored "apple" matches APPLE, so Add returns its index 1 and the count stays 4.
    EXPECT_EQ(1, list.Add("apple"));
    EXPECT_EQ(4, list.Count());
    int index = -1;
    EXPECT_FALSE(list.Find("GRAPE", index));
    // A miss still reports where the text would go: GRAPE sorts after FIG, at index 3.
    EXPECT_EQ(3, index);
    EXPECT_EQ(2, list.IndexOf("fig"));
    list.SetDuplicates(dupAccept);
    list.Add("FIG");
    EXPECT_EQ((QStringList{"7UP", "APPLE", "FIG", "FIG", "PEAR"}), list.Lines());
}

TEST(StringList, SortingAnUnsortedList) {
    TStringList list(QStringList{"b", "B", "a", "A"});
    list.SetCaseSensitive(true);
    list.SetSorted(true);
    // Case-sensitive ordering puts each lower-case letter just before its capital, not all
    // capitals first.
    EXPECT_EQ((QStringList{"a", "A", "b", "B"}), list.Lines());
}

TEST(StringList, AssignCopiesStringListsOnly) {
    TStringList source(QStringList{"ONE", "TWO"});
    TStringList target(QStringList{"OLD"});
    target.Assign(&source);
    EXPECT_EQ(source.Lines(), target.Lines());
    // Assigning a list to itself leaves its lines unchanged.
    target.Assign(&target);
    EXPECT_EQ(source.Lines(), target.Lines());
    TPersistent other;
    EXPECT_THROW(target.Assign(&other), Exception);
}

TEST(StringList, IndexOutsideRaisesListError) {
    TStringList list(QStringList{"ONE"});
    EXPECT_THROW(list.Strings(1), EListError);
    EXPECT_THROW(list.Strings(-1), EListError);
    EXPECT_THROW(list.Delete(1), EListError);
    EXPECT_THROW(list.Exchange(0, 1), EListError);
    // The failed Delete and Exchange leave the single line in place.
    EXPECT_EQ(1, list.Count());
}

TEST(StringList, LocaleLikeComparison) {
    // Lower case sorts before the upper case of the same letter, and digits sort before letters.
    EXPECT_LT(AnsiCompareStr("a", "A"), 0);
    EXPECT_LT(AnsiCompareStr("A", "b"), 0);
    EXPECT_LT(AnsiCompareStr("0", "A"), 0);
    EXPECT_EQ(0, AnsiCompareStr("Ab", "Ab"));
    EXPECT_EQ(0, AnsiCompareText("Ab", "aB"));
}

TEST(StringList, TextKeysAreEqualExactlyWhenTheTextsCompareEqual) {
    // Letters whose case pairs are not one to one, and letters outside the
    // first plane (Deseret), where a pair of units makes one letter.
    const QStringList texts = {
        "CAT", "cat", "CAt",        "CA",         "CATS",       "Straße", "STRASSE", "strasse",
        "ẞ",   "ß",   "ΣΟΦΟΣ",      "σοφος",      "σοφοσ",      "K",      "\u212A",  "k",
        "ſ",   "s",   "S",          "İ",          "i",          "I",      "ı",       "ÉTÉ",
        "été", "Ete", "\U00010400", "\U00010428", "\U00010401", ""};
    // Every ordered pair is checked, each text paired with itself included. Two keys must match
    // exactly when AnsiCompareText calls the texts equal, even for ß, final sigma, the Kelvin sign
    // and two-unit letters.
    for (const QString& a : texts)
        for (const QString& b : texts)
            EXPECT_EQ(AnsiCompareText(a, b) == 0, AnsiTextKey(a) == AnsiTextKey(b))
                << a.toStdString() << " / " << b.toStdString();
}
