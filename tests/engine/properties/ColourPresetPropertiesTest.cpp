/*
 * Tests the list of named colour schemes kept in "Colour Schemes.dat" in the program folder.
 * Building the list loads the file, or the six built-in schemes when the file is missing or holds
 * no schemes. Destroying a changed list saves it, and a failed save leaves the old file as it was.
 * The file has a [General] section with an exact Title line, then one section per scheme with the
 * sixteen keys of kKeys. Other tests cover replacing, renaming, deleting, range errors, how names
 * are cleaned before they reach the file, and the checks that refuse names the file would merge.
 */
#include "engine/properties/ColourPresetPropertiesUn.h"

#include "platform/core/Exception.h"
#include "platform/values/Format.h"

#include "support/FakeServices.h"
#include "support/FileSizeLimit.h"
#include "support/OddFiles.h"
#include "support/TestFiles.h"

#include <QDir>
#include <QFile>
#include <gtest/gtest.h>

namespace {

using TPresets = TGlyphtroveGameColourPresetProperties;

// The keys in file order with the role and side each one sets.
const struct {
    // Each file key with the colour role it sets and whether it is the foreground (Text) or
    // background (BG) side; FileValues reads a scheme back in this order.
    const char* key;
    TWordGameColourRole role;
    bool foreground;
} kKeys[16] = {{"WordText", crNormalWord, true},
               {"WordBG", crNormalWord, false},
               {"NewText", crNewWord, true},
               {"NewBG", crNewWord, false},
               {"HighlightedText", crHighlighted, true},
               {"HighlightedBG", crHighlighted, false},
               {"OverlapText", crOverlappedLetter, true},
               {"OverlapBG", crOverlappedLetter, false},
               {"RandomText", crRandomLetter, true},
               {"RandomBG", crRandomLetter, false},
               {"DummyText", crDummyWord, true},
               {"DummyBG", crDummyWord, false},
               {"DuplicateText", crDuplicateWord, true},
               {"DuplicateBG", crDuplicateWord, false},
               {"BlankText", crBlankSpace, true},
               {"BlankBG", crBlankSpace, false}};

using TFileValues = std::array<int, 16>; // in file key order

// The expected values of the six built-in schemes, in the order of kKeys.
const struct {
    const char* name;
    TFileValues values;
} kBuiltIns[6] = {
    {"Default", {0, 15, 2, 15, 9, 15, 15, 9, 8, 15, 7, 15, 15, 13, 7, 7}},
    {"Nighttime", {12, 0, 2, 0, 9, 0, 0, 9, 8, 0, 7, 0, 13, 0, 7, 7}},
    {"Plain Gray", {0, 8, 2, 8, 9, 8, 15, 9, 0, 8, 7, 8, 15, 13, 7, 7}},
    {"Blue Skies", {4, 14, 12, 14, 14, 12, 14, 6, 6, 14, 8, 14, 14, 4, 0, 14}},
    {"Fiery Red", {11, 9, 12, 9, 1, 11, 12, 1, 0, 9, 8, 9, 9, 1, 0, 9}},
    {"Leafy Green", {15, 2, 1, 2, 2, 10, 9, 10, 11, 2, 11, 2, 3, 11, 7, 2}},
};
// A scheme section read from a file starts from the first built-in's values, so keys it lacks or
// cannot parse keep them.
const TFileValues& kReadDefaults = kBuiltIns[0].values;

// Turns a scheme into its sixteen file values, so whole schemes compare in one EXPECT_EQ.
TFileValues FileValues(const TWordGameColourPreferences& scheme) {
    TFileValues values;
    for (size_t i = 0; i < 16; ++i)
        values[i] = int(kKeys[i].foreground ? scheme.Foreground(kKeys[i].role)
                                            : scheme.Background(kKeys[i].role));
    return values;
}

// Returns what GetNames gives back after filling names.
QStringList Names(const TPresets& presets) {
    QStringList names;
    return presets.GetNames(names);
}

const QStringList kBuiltInNames = {"Default",    "Nighttime", "Plain Gray",
                                   "Blue Skies", "Fiery Red", "Leafy Green"};

class ColourPresets : public ::testing::Test {
protected:
    // The scheme file the presets read and write, in the fake services' program folder.
    QString FileName() { return fake.ProgramFolder() + "/Colour Schemes.dat"; }
    void WriteFile(const QByteArray& bytes) {
        QFile file(FileName());
        ASSERT_TRUE(file.open(QIODevice::WriteOnly | QIODevice::Truncate));
        file.write(bytes);
    }
    QByteArray ReadFile() {
        QFile file(FileName());
        // A missing or unreadable file reads as empty bytes.
        return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
    }
    FakeServices fake;
};

// Sixteen distinct indexes in AddScheme's own order, which puts the highlighted pair before the
// new-word pair. In file order they come out as 1, 2, 5, 6, 3, 4, and so on.
const TSchemeIndexes kCustom = {1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12, 13, 14, 15, 0};

} // namespace

TEST_F(ColourPresets, WithoutAFileTheBuiltInsLoadAndNothingIsWritten) {
    {
        // Folder() is the program folder with a trailing slash. The list is not modified, so
        // destroying it writes nothing and no file appears.
        const TPresets presets;
        EXPECT_EQ(fake.ProgramFolder() + "/", presets.Folder());
        EXPECT_FALSE(presets.Modified());
        ASSERT_EQ(kBuiltInNames, Names(presets));
        for (int i = 0; i < 6; ++i)
            EXPECT_EQ(kBuiltIns[i].values, FileValues(*presets.GetScheme(i))) << kBuiltIns[i].name;
    }
    EXPECT_FALSE(QFile::exists(FileName()));
}

TEST_F(ColourPresets, AddSchemeTakesIndexesInItsOwnOrderAndReplacesByName) {
    TPresets presets;
    // Adding under an existing name removes that scheme and appends the new one. There are still
    // six, with Nighttime last at index 5, and the returned pointer is that entry. Traced through
    // kCustom: position 0 gives normal foreground 1, position 3 highlighted background 4, position
    // 4 new-word foreground 5, position 7 overlap background 8, position 8 random foreground 9,
    // and position 15 blank background 0.
    TWordGameColourPreferences* added = presets.AddScheme("Nighttime", kCustom);
    EXPECT_TRUE(presets.Modified());
    EXPECT_EQ(6, presets.Count());
    EXPECT_EQ(added, presets.GetScheme(5));
    EXPECT_EQ(QStringList(
                  {"Default", "Plain Gray", "Blue Skies", "Fiery Red", "Leafy Green", "Nighttime"}),
              Names(presets));
    EXPECT_EQ(1u, added->GetNormalWordForeground());
    EXPECT_EQ(4u, added->GetHighlightedBackground());
    EXPECT_EQ(5u, added->GetNewWordForeground());
    EXPECT_EQ(8u, added->GetOverlappedLetterBackground());
    EXPECT_EQ(9u, added->GetRandomLetterForeground());
    EXPECT_EQ(0u, added->GetBlankSpaceBackground());
}

TEST_F(ColourPresets, RenameDeleteAndLookUp) {
    TPresets presets;
    // A rename to a name already in use is allowed here and leaves two schemes named "Default".
    // IndexOfScheme returns the first match and is case-sensitive; once index 0 is deleted, it
    // finds the renamed scheme at 2.
    presets.RenameScheme(3, "Default");
    EXPECT_EQ("Default", presets.GetSchemeName(3));
    EXPECT_EQ(0, presets.IndexOfScheme("Default"));
    EXPECT_EQ(-1, presets.IndexOfScheme("default"));
    presets.DeleteScheme(0);
    EXPECT_EQ(2, presets.IndexOfScheme("Default"));
    // After the delete only indexes 0 to 4 exist, so 5 is out of range, as -1 is.
    EXPECT_THROW(presets.DeleteScheme(5), EListError);
    EXPECT_THROW(presets.GetScheme(-1), EListError);
    EXPECT_THROW(presets.RenameScheme(5, "x"), EListError);
}

TEST_F(ColourPresets, SavedFileReadsBackWithTheSameSchemes) {
    {
        // Leaving this scope destroys the changed list, which saves it.
        TPresets presets;
        presets.AddScheme("Mine", kCustom);
        presets.DeleteScheme(1);
    }
    const QByteArray bytes = ReadFile();
    EXPECT_TRUE(bytes.startsWith("[General]\nTitle=Colour Scheme Presets File\n"));
    EXPECT_TRUE(bytes.contains("[Mine]\nWordText=1\nWordBG=2\nNewText=5\nNewBG=6\n"
                               "HighlightedText=3\nHighlightedBG=4\nOverlapText=7\n"));
    const TPresets again;
    EXPECT_FALSE(again.Modified());
    EXPECT_EQ(
        QStringList({"Default", "Plain Gray", "Blue Skies", "Fiery Red", "Leafy Green", "Mine"}),
        Names(again));
    // Deleting Nighttime at index 1 moved Fiery Red to index 3, and Mine stays last.
    EXPECT_EQ(kBuiltIns[4].values, FileValues(*again.GetScheme(3)));
    EXPECT_EQ(TFileValues({1, 2, 5, 6, 3, 4, 7, 8, 9, 10, 11, 12, 13, 14, 15, 0}),
              FileValues(*again.GetScheme(5)));
}

TEST_F(ColourPresets, ReadingTakesSectionsInFileOrderAfterTheFirst) {
    // The first section is skipped, and the rest become schemes in file order, "General" among
    // them when it is not first. An empty section takes the read defaults.
    WriteFile("[First]\nWordText=3\n\n[Zulu]\nBlankBG=1\nWordText=12\nNewBG=oops\n"
              "HighlightedText=99\n\n[General]\nTitle=Colour Scheme Presets File\n\n"
              "[alpha]\n");
    const TPresets presets;
    ASSERT_EQ(QStringList({"Zulu", "General", "alpha"}), Names(presets));
    // For Zulu, BlankBG=1 sets file index 15, WordText=12 sets index 0 and HighlightedText=99 sets
    // index 4. "oops" leaves NewBG at its default.
    TFileValues zulu = kReadDefaults;
    zulu[15] = 1;
    zulu[0] = 12;
    zulu[4] = 99; // kept as it is: no range test
    EXPECT_EQ(zulu, FileValues(*presets.GetScheme(0)));
    EXPECT_EQ(kReadDefaults, FileValues(*presets.GetScheme(1)));
    EXPECT_EQ(kReadDefaults, FileValues(*presets.GetScheme(2)));
}

TEST_F(ColourPresets, FilesWithoutSchemesGiveTheBuiltIns) {
    // An empty file and a file holding only the title section both leave the built-ins, and the
    // list counts as unmodified.
    for (const QByteArray& bytes : {QByteArray(), QByteArray("[General]\nTitle=Colour Scheme "
                                                             "Presets File\n")}) {
        WriteFile(bytes);
        const TPresets presets;
        EXPECT_EQ(kBuiltInNames, Names(presets));
        EXPECT_FALSE(presets.Modified());
    }
}

TEST_F(ColourPresets, AFileWithAnotherTitleIsReportedAndLeftAlone) {
    // The title differs only in case and is still refused. One error message is shown, the
    // built-ins load, and destroying the list leaves the file's bytes untouched.
    const QByteArray bytes = "[General]\nTitle=colour scheme presets file\n[Mine]\nWordText=1\n";
    WriteFile(bytes);
    // Supplies the reply to the error message the load raises.
    fake.Answer(mrOk);
    {
        const TPresets presets;
        ASSERT_EQ(1u, fake.Messages.size());
        EXPECT_EQ("Colour scheme file is not valid", fake.Messages[0].text);
        EXPECT_EQ(mtError, fake.Messages[0].type);
        EXPECT_EQ(kBuiltInNames, Names(presets));
    }
    EXPECT_EQ(bytes, ReadFile());
}

// A named pipe would hold the read up until another program writes to it:
// it is refused at once as a file that cannot be read.
TEST_F(ColourPresets, ANamedPipeIsReportedAtOnceAndTheBuiltInsLoad) {
    ASSERT_TRUE(MakeNamedPipe(FileName()));
    fake.Answer(mrOk);
    const HangGuard guard;
    const TPresets presets;
    ASSERT_EQ(1u, fake.Messages.size());
    // The message names the path and gives "Permission denied" as the reason.
    EXPECT_EQ("Cannot open file \"" + FileName() + "\". Permission denied", fake.Messages[0].text);
    EXPECT_EQ(mtError, fake.Messages[0].type);
    EXPECT_EQ(kBuiltInNames, Names(presets));
}

TEST_F(ColourPresets, LoadFromFileLetsItsErrorThrough) {
    TPresets presets;
    WriteFile("[General]\nTitle=Something Else\n");
    // Unlike loading on construction, LoadFromFile throws instead of reporting, and it leaves the
    // list with no schemes.
    EXPECT_THROW(presets.LoadFromFile(), Exception);
    EXPECT_EQ(0, presets.Count());
}

TEST_F(ColourPresets, AFailedSaveKeepsTheOldFile) {
    {
        TPresets presets;
        presets.AddScheme("Mine", kCustom);
    }
    const QByteArray old = ReadFile();
    ASSERT_FALSE(old.isEmpty());
    {
        const FileSizeLimit limit(64);
        TPresets presets;
        presets.AddScheme("Another", kCustom);
        // With FileSizeLimit(64) in force the save throws EFCreateError.
        EXPECT_THROW(presets.SaveToFile(), EFCreateError);
        // Destroying the changed list tries again and reports the failure.
        fake.Answer(mrOk);
    }
    ASSERT_EQ(1u, fake.Messages.size());
    EXPECT_EQ(mtError, fake.Messages[0].type);
    // The old file keeps its bytes and no other file is left in the folder.
    EXPECT_EQ(old, ReadFile());
    EXPECT_EQ(QStringList({"Colour Schemes.dat"}),
              QDir(fake.ProgramFolder()).entryList(QDir::Files));
}

TEST_F(ColourPresets, SchemeNamesAreKeptSafeForTheFile) {
    {
        TPresets presets;
        // Names are cleaned on the way in: CR, LF, tab, the brackets and "=" each become a space,
        // and the ends are trimmed. So " Line\r\nBreak " becomes "Line  Break". A name that cleans
        // to nothing throws, and a failed rename keeps the old name. The count of 8 is the six
        // built-ins plus the two added.
        presets.AddScheme(" Line\r\nBreak ", kCustom);
        presets.AddScheme("[Brackets]=x", kCustom);
        presets.RenameScheme(0, "Tab\there");
        EXPECT_THROW(presets.AddScheme(" [] ", kCustom), Exception);
        EXPECT_THROW(presets.RenameScheme(1, "\n"), Exception);
        EXPECT_EQ("Nighttime", presets.GetSchemeName(1));
        EXPECT_EQ(8, presets.Count());
        EXPECT_EQ("Tab here", presets.GetSchemeName(0));
        EXPECT_EQ("Line  Break", presets.GetSchemeName(6));
        EXPECT_EQ("Brackets  x", presets.GetSchemeName(7));
        EXPECT_EQ(6, presets.IndexOfScheme("Line  Break"));
    }
    const TPresets again;
    EXPECT_EQ(QStringList({"Tab here", "Nighttime", "Plain Gray", "Blue Skies", "Fiery Red",
                           "Leafy Green", "Line  Break", "Brackets  x"}),
              Names(again));
    EXPECT_EQ(TFileValues({1, 2, 5, 6, 3, 4, 7, 8, 9, 10, 11, 12, 13, 14, 15, 0}),
              FileValues(*again.GetScheme(7)));
}

TEST_F(ColourPresets, NamesSetOnASchemeDirectlyCannotBreakTheFile) {
    {
        TPresets presets;
        // SetSchemeName on a scheme goes around the list's cleaning, yet the saved file still
        // gives "Bad  Name". The scheme named only "\r\n" does not come back, and the deleted
        // Leafy Green is gone too.
        presets.GetScheme(0)->SetSchemeName("Bad]\nName");
        presets.GetScheme(1)->SetSchemeName("\r\n");
        presets.DeleteScheme(5);
    }
    const TPresets again;
    EXPECT_EQ(QStringList({"Bad  Name", "Plain Gray", "Blue Skies", "Fiery Red"}), Names(again));
}

TEST_F(ColourPresets, ASchemeNameIsWrittenInWindows1252WhereThatHoldsIt) {
    const struct {
        QString name;
        QByteArray section;
    } cases[] = {{"Caf\u00e9", "\n[Caf\xE9]\nWordText=1\n"},
                 {"\u014ctsu", "\n[\xC5\x8Ctsu]\nWordText=1\n"}};
    for (const auto& c : cases) {
        {
            TPresets presets;
            // LoadDefaults puts the built-ins back whatever the last round saved, so the added
            // scheme lands at index 6 each time.
            presets.LoadDefaults();
            presets.AddScheme(c.name, kCustom);
        }
        const QByteArray bytes = ReadFile();
        EXPECT_TRUE(bytes.contains(c.section)) << bytes.toStdString();
        const TPresets again;
        EXPECT_EQ(again.GetSchemeName(6), c.name);
        EXPECT_EQ(FileValues(*again.GetScheme(6))[0], 1);
    }
}

// Store and Rename ask before a name goes in: one the file would merge with
// another scheme's section or with its title is refused.
TEST_F(ColourPresets, CheckNewSchemeNameRefusesNamesTheFileWouldMerge) {
    // Build the two refusal messages the cases expect.
    const auto taken = [](const char* name) {
        return Format("There is already a colour scheme named \"%s\". Please choose another "
                      "name.",
                      QString(name))
            .toStdString();
    };
    const auto reserved = [](const char* name) {
        return Format("The name \"%s\" is used by the colour scheme file itself. Please choose "
                      "another name.",
                      QString(name))
            .toStdString();
    };
    TPresets presets;
    presets.AddScheme("Caf\u00e9", kCustom);
    const struct {
        QString name;
        int index; // the scheme renamed, -1 for one added
        std::string message;
    } cases[] = {
        {"Nighttime", -1, ""}, // replaces that scheme
        {"nighttime", -1, taken("Nighttime")},
        {"Nighttime", 2, taken("Nighttime")},
        {"NIGHTTIME", 1, ""}, // its own name
        {"[Plain GRAY]", 0, taken("Plain Gray")},
        {"general", -1, reserved("general")},
        {" General\n", 3, reserved("General")},
        {"Generals", -1, ""},
        {"Caf\u00c9", -1, ""},
    };
    for (const auto& c : cases)
        EXPECT_EQ(MessageOf([&] { presets.CheckNewSchemeName(c.name, c.index); }), c.message)
            << c.name.toStdString();
    // A name that cleans to nothing is refused with some message.
    EXPECT_FALSE(MessageOf([&] { presets.CheckNewSchemeName("\n"); }).empty());
}

TEST_F(ColourPresets, ASchemeNamedGeneralSharesTheTitleSection) {
    {
        TPresets presets;
        // AddScheme takes "General" without the check, and its keys land in the title section, so
        // the file reads back with no schemes and the built-ins load.
        presets.AddScheme("General", kCustom);
    }
    const TPresets again;
    EXPECT_EQ(kBuiltInNames, Names(again));
}
