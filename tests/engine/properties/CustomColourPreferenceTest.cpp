/*
 * Tests a named list of text preference items, its colour counterpart and their items. Names match
 * exactly, and the first of two equal names wins. Typed setters store Boolean and date/time values
 * as text. The Modified flag is raised only by writes that succeed. Indexes outside the list throw
 * EListError and change nothing. Assign refuses a source of another item kind or null, and
 * AddColour returns each appended item's index. MakeList builds the three-item list that most
 * tests start from.
 */
#include "engine/properties/CustomColourPreferenceUn.h"

#include "platform/core/Exception.h"
#include "support/TestFiles.h"

#include <gtest/gtest.h>

namespace {

// "Game Title" sits at both 0 and 2, so a lookup can be seen to stop at the first match. "Flag"
// sits at 1, so a test can write it by name or by index and read it back at index 1.
TCustomGamePreferences MakeList() {
    TCustomGamePreferences list;
    list.AddItem("Game Title", "one");
    list.AddItem("Flag", "F");
    list.AddItem("Game Title", "two");
    return list;
}

} // namespace

TEST(CustomGamePreferences, NamesMatchExactlyAndTheFirstWins) {
    TCustomGamePreferences list = MakeList();
    EXPECT_FALSE(list.Modified());
    EXPECT_EQ(0, list.IndexOfName("Game Title"));
    // The same name in lower case is not found, so name lookup is case-sensitive.
    EXPECT_EQ(-1, list.IndexOfName("game title"));
    EXPECT_EQ("Preference item \"game title\" not found",
              MessageOf([&] { list.SetValue("game title", "x"); }));
    EXPECT_FALSE(list.Modified());
    list.SetValue("Game Title", "changed");
    EXPECT_EQ("changed", list.GetItem(0)->Value());
    // Only the first "Game Title" took the new text; the duplicate at index 2 still holds "two".
    EXPECT_EQ("two", list.GetItem(2)->Value());
    EXPECT_TRUE(list.Modified());
}

TEST(CustomGamePreferences, TypedWritesStoreTheirTextsAndSetModified) {
    const struct {
        const char* expected;
        std::function<void(TCustomGamePreferences&)> write;
    } cases[] = {
        {"T", [](TCustomGamePreferences& l) { l.SetBoolean("Flag", true); }},
        {"F", [](TCustomGamePreferences& l) { l.SetBoolean("Flag", false); }},
        {"01012000 000000",
         [](TCustomGamePreferences& l) { l.SetDateTime("Flag", EncodeDate(2000, 1, 1)); }},
        {"05032001 140709",
         [](TCustomGamePreferences& l) {
             // The date/time text is day, month and year, a space, then hours, minutes and
             // seconds, each zero-padded: 5 March 2001 at 14:07:09 becomes "05032001 140709".
             l.SetDateTimeAt(1, EncodeDate(2001, 3, 5) + EncodeTime(14, 7, 9, 0));
         }},
        {"F", [](TCustomGamePreferences& l) { l.SetValueAt(1, "F"); }},
    };
    // Each case writes to a fresh list, so Modified comes from that one write alone. The last case
    // writes "F" over the "F" already stored and still expects Modified, so a write raises the
    // flag even when the text does not change.
    for (const auto& c : cases) {
        TCustomGamePreferences list = MakeList();
        c.write(list);
        EXPECT_EQ(c.expected, list.GetItem(1)->Value().toStdString());
        EXPECT_TRUE(list.Modified()) << c.expected;
    }
}

TEST(CustomGamePreferences, IndexesOutsideTheListRaiseAndChangeNothing) {
    TCustomGamePreferences list = MakeList();
    // -1 and 3 lie just outside the three valid indexes, 0 to 2.
    for (const int index : {-1, 3}) {
        EXPECT_THROW(list.GetItem(index), EListError);
        EXPECT_THROW(list.SetValueAt(index, "x"), EListError);
        EXPECT_THROW(list.SetDateTimeAt(index, 0), EListError);
    }
    EXPECT_THROW(list.SetDateTime("Missing", 0), Exception);
    EXPECT_FALSE(list.Modified());
}

TEST(CustomPreferenceItems, AssignCopiesFromItsOwnKindOnly) {
    TCustomGamePreference game("Name", "Value");
    TCustomGamePreference gameSource("Other", "Text");
    game.Assign(&gameSource);
    EXPECT_EQ("Other", game.Name());
    EXPECT_EQ("Text", game.Value());

    TCustomColourPreference colour("Role", clRed, clBlue);
    TCustomColourPreference colourSource("Source", clGreen, clWhite);
    colour.Assign(&colourSource);
    EXPECT_EQ("Source", colour.Name());
    EXPECT_EQ(clGreen, colour.ForegroundColour());
    EXPECT_EQ(clWhite, colour.BackgroundColour());

    EXPECT_EQ("Source is not a TCustomGamePreference object",
              MessageOf([&] { game.Assign(&colour); }));
    EXPECT_EQ("Source is not a TCustomGamePreference object",
              MessageOf([&] { game.Assign(nullptr); }));
    EXPECT_EQ("Source is not a TCustomColourPreference object",
              MessageOf([&] { colour.Assign(&game); }));
    EXPECT_EQ("Source is not a TCustomColourPreference object",
              MessageOf([&] { colour.Assign(nullptr); }));
    EXPECT_EQ("Other", game.Name());
    EXPECT_EQ(clGreen, colour.ForegroundColour());
}

TEST(CustomColourPreferences, AddColourAppendsInOrder) {
    TCustomColourPreferences list;
    // AddColour returns the index of the item it appended: 0 for the first, 1 for the second.
    EXPECT_EQ(0, list.AddColour("A", clRed, clBlue));
    EXPECT_EQ(1, list.AddColour("B", clLime, clAqua));
    EXPECT_EQ("B", list.GetItem(1)->Name());
    EXPECT_EQ(clAqua, list.GetItem(1)->BackgroundColour());
    EXPECT_THROW(list.GetItem(2), EListError);
}
