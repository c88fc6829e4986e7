/*
 * Tests the player options: how TPlayerOptions writes and reads Options.dat in the program folder,
 * how a colour scheme is picked by index or name, when auto-save writes, and how the options
 * dialog shows and takes the values. Setting gives each test a fresh FakeServices and the six
 * presets. The tests write raw bytes to the options file, run Load or Save, and compare either the
 * bytes or Describe's one-line summary. Dialog tests drive TfrmPlayerOptions through the fake's
 * modal hook by clicking check boxes, radio buttons and scheme rows. They then check Execute's
 * result, the options afterwards, and whether the file was written.
 */
#include "playwindow/options/frmPlayOptionsUn.h"

#include "platform/widgets/RadioGroup.h"
#include "playwindow/controls/ColourListBoxUn.h"
#include "support/FakeServices.h"
#include "support/FileSizeLimit.h"
#include "support/OddFiles.h"
#include "support/Screenshot.h"
#include "support/TestFiles.h"

#include <QCheckBox>
#include <QDir>
#include <QPushButton>
#include <QRadioButton>
#include <QTest>
#include <gtest/gtest.h>

namespace {

const QString kFixture = QString(GLYPHTROVE_FIXTURES) + "/options/Options.dat";

// Every value in one line, so that a table row states all of them.
std::string Describe(const TPlayerOptions& o) {
    // The fields come in a fixed order, with the scheme index followed by its title, so a row such
    // as "scheme 3 Blue Skies" pins both. Timer is cast to int so a stored value outside the
    // choices, such as 7, prints as a plain number.
    return QString("auto %1 default %2 max %3 status %4 title %5 toolbar %6 words %7 timer %8 "
                   "scheme %9 %10 loaded %11")
        .arg(o.AutoSave())
        .arg(o.UseDefaultScheme())
        .arg(o.MaximiseWindow())
        .arg(o.ShowStatusbar())
        .arg(o.ShowTitle())
        .arg(o.ShowToolbar())
        .arg(o.ShowWordList())
        .arg(int(o.Timer()))
        .arg(o.ColourSchemeIndex())
        .arg(o.ColourSchemeTitle())
        .arg(o.OptionsLoaded())
        .toStdString();
}

// The six built-in presets: Default, Nighttime, Plain Gray, Blue Skies,
// Fiery Red, Leafy Green.
struct Setting {
    // FileName is built from this fake's program folder. The first test checks that this is the
    // path TPlayerOptions itself uses.
    FakeServices fake;
    // The presets are in the order listed above. The tests rely on index 3 being Blue Skies and
    // index 4 being Fiery Red.
    TGlyphtroveGameColourPresetProperties presets;
    QString FileName() { return fake.ProgramFolder() + "/Options.dat"; }
};

} // namespace

TEST(PlayerOptions, SavesTheFileAsWrittenByHand) {
    Setting setting;
    TPlayerOptions options;
    options.SetColourSchemes(&setting.presets);
    EXPECT_EQ(setting.FileName(), options.OptionsFileName());
    // Each setter moves one value away from its default, so the saved file differs from a
    // defaults-only one wherever a key can.
    options.SetUseDefaultScheme(false);
    options.SelectSchemeByName("Blue Skies");
    options.SetMaximiseWindow(false);
    options.SetShowTitle(false);
    options.SetShowWordList(false);
    options.SetTimer(toAlwaysOff);
    // A stale file with an extra key is written first. The byte comparison then shows that Save
    // replaces the whole file rather than merging into it.
    WriteBytes(setting.FileName(), "[OPTIONS]\nStale=1\n");
    options.Save();
    EXPECT_EQ(ReadBytes(kFixture), ReadBytes(setting.FileName()));

    TPlayerOptions fresh; // no preset chosen yet: "Default", even with the scheme in use
    fresh.Save();
    EXPECT_TRUE(ReadBytes(setting.FileName()).contains("\nColourScheme=Default\n"));
}

TEST(PlayerOptions, ASchemeNameIsWrittenInWindows1252WhereThatHoldsIt) {
    const struct {
        QString name;
        QByteArray line;
    } cases[] = {{"Caf\u00e9", "\nColourScheme=Caf\xE9\n"},
                 {"\u0152uvre \u20ac", "\nColourScheme=\x8Cuvre \x80\n"},
                 {"\u014ctsu", "\nColourScheme=\xC5\x8Ctsu\n"}};
    // Each name must be saved as the expected bytes, and a fresh Load must bring back the same
    // title, so writing and reading agree on the encoding.
    for (const auto& c : cases) {
        Setting setting;
        // The extra scheme has empty properties. Only its name matters here.
        setting.presets.AddScheme(c.name, {});
        TPlayerOptions options;
        options.SetColourSchemes(&setting.presets);
        options.SetUseDefaultScheme(false);
        options.SelectSchemeByName(c.name);
        options.Save();
        const QByteArray bytes = ReadBytes(setting.FileName());
        EXPECT_TRUE(bytes.contains(c.line)) << bytes.toStdString();
        TPlayerOptions again;
        again.SetColourSchemes(&setting.presets);
        again.Load();
        EXPECT_EQ(again.ColourSchemeTitle(), c.name);
    }
}

TEST(PlayerOptions, LoadCases) {
    // The state when nothing was read: every switch on, timer 0, and the first preset, Default.
    const std::string defaults =
        "auto 1 default 1 max 1 status 1 title 1 toolbar 1 words 1 timer 0 scheme 0 Default";
    const struct {
        const char* what;
        QByteArray bytes; // null: no file
        std::string expected;
    } cases[] = {
        {"no file", QByteArray(), defaults + " loaded 0"},
        {"empty", "", defaults + " loaded 1"},
        {"the saved file", ReadBytes(kFixture),
         "auto 1 default 0 max 0 status 1 title 0 toolbar 1 words 0 timer 2 scheme 3 Blue Skies "
         "loaded 1"},
        {"scheme not read while the default is used",
         "[OPTIONS]\nUseDefaultScheme=1\nColourScheme=Nighttime\n", defaults + " loaded 1"},
        {"a preset that is gone", "[OPTIONS]\nUseDefaultScheme=0\nColourScheme=Gone\n",
         "auto 1 default 0 max 1 status 1 title 1 toolbar 1 words 1 timer 0 scheme 0 Default "
         "loaded 1"},
        {"names match exactly", "[OPTIONS]\nUseDefaultScheme=0\nColourScheme=blue skies\n",
         "auto 1 default 0 max 1 status 1 title 1 toolbar 1 words 1 timer 0 scheme 0 Default "
         "loaded 1"},
        {"hexadecimal, unparsed, odd timer, any case",
         "[options]\nautosave=0x0\nMaximiseWindow=0X0\nShowTitle=yes\nShowToolbar=\nTimer=7\n",
         "auto 0 default 1 max 0 status 1 title 1 toolbar 1 words 1 timer 7 scheme 0 Default "
         "loaded 1"},
        {"no section", "AutoSave=0\nTimer=2\n", defaults + " loaded 1"},
        {"binary bytes", QByteArray("\x00\xFF\xFE[OPT\x01IONS\n\x80=\x00\x9F", 15),
         defaults + " loaded 1"},
        {"a 10 MB line", QByteArray(10 * 1024 * 1024, 'x'), defaults + " loaded 1"},
    };
    // A null bytes value writes no file. That is how "no file" differs from "empty", and why it
    // ends with loaded 0 rather than loaded 1.
    for (const auto& c : cases) {
        Setting setting;
        if (!c.bytes.isNull())
            WriteBytes(setting.FileName(), c.bytes);
        TPlayerOptions options;
        options.SetColourSchemes(&setting.presets);
        // No row may throw, including the binary bytes and the single 10 MB line.
        EXPECT_NO_THROW(options.Load()) << c.what;
        // Traced for the hexadecimal row: 0x0 and 0X0 read as 0; "yes" and an empty value leave
        // their defaults; section and key names match in any case; Timer keeps 7 even though it is
        // not one of the choices.
        EXPECT_EQ(c.expected, Describe(options)) << c.what;
    }

    // A folder where the file should be, or a named pipe that would hold the
    // read up until another program writes to it.
    const HangGuard guard;
    // A folder or a pipe at the file's path still counts as loaded, with every default, unlike a
    // missing file, which gives loaded 0.
    for (const bool pipe : {false, true}) {
        Setting unreadable;
        ASSERT_TRUE(pipe ? MakeNamedPipe(unreadable.FileName())
                         : QDir().mkpath(unreadable.FileName()));
        TPlayerOptions options;
        options.SetColourSchemes(&unreadable.presets);
        EXPECT_NO_THROW(options.Load());
        EXPECT_EQ(defaults + " loaded 1", Describe(options)) << (pipe ? "pipe" : "folder");
    }
}

TEST(PlayerOptions, ChoosingASchemeByIndexOrName) {
    Setting setting;
    TPlayerOptions options;
    // Even before any preset list is given, the title already reads "Default".
    EXPECT_EQ("Default", options.ColourSchemeTitle());
    options.SetColourSchemes(&setting.presets);
    std::vector<QString> named;
    options.OnSchemeNameChanged = [&](TObject*, const QString& name) { named.push_back(name); };
    options.SelectSchemeByName("Fiery Red");
    // Fiery Red is the fifth preset, so its index is 4, and ColourScheme gives what GetScheme(4)
    // gives.
    EXPECT_EQ(4, options.ColourSchemeIndex());
    EXPECT_EQ(setting.presets.GetScheme(4), options.ColourScheme());
    // A negative index falls back to 0 without an exception. Index 6, one past the last preset,
    // throws with the index in its message and leaves the index at 0.
    options.SetColourSchemeIndex(-5);
    EXPECT_EQ("Default", options.ColourSchemeTitle());
    EXPECT_EQ(0, options.ColourSchemeIndex());
    EXPECT_EQ("List index out of bounds (6)", MessageOf([&] { options.SetColourSchemeIndex(6); }));
    EXPECT_EQ(0, options.ColourSchemeIndex());
    // Only the choice by name was announced. Falling back to index 0 raised no
    // OnSchemeNameChanged.
    EXPECT_EQ(std::vector<QString>{"Fiery Red"}, named);

    // With no preset at all there is nothing to choose, and loading says nothing.
    WriteBytes(setting.FileName(), "[OPTIONS]\nUseDefaultScheme=0\nColourScheme=Nighttime\n");
    // The presets are cleared after the file names Nighttime, so Load finds no scheme at all. It
    // still marks the options as loaded and leaves ColourScheme null.
    setting.presets.Clear();
    TPlayerOptions empty;
    empty.SetColourSchemes(&setting.presets);
    EXPECT_NO_THROW(empty.Load());
    EXPECT_EQ(nullptr, empty.ColourScheme());
    EXPECT_TRUE(empty.OptionsLoaded());
}

TEST(PlayerOptions, AutoSaveWritesOnlyWhenSetAndReportsAFailureOnce) {
    Setting setting;
    TfrmPlayerOptions dialog;
    dialog.Options().SetAutoSave(false);
    // With AutoSave off, nothing is written, not even a new file.
    dialog.SaveIfAutoSave();
    EXPECT_FALSE(QFileInfo::exists(setting.FileName()));

    dialog.Options().SetAutoSave(true);
    dialog.SaveIfAutoSave();
    const QByteArray saved = ReadBytes(setting.FileName());
    // The file did not exist before this save, so it is made from the defaults, starting with
    // AutoSave=1.
    EXPECT_TRUE(saved.startsWith("[OPTIONS]\nAutoSave=1\n"));

    dialog.Options().SetShowTitle(false);
    // The error box is answered with OK in advance, so the failed save does not wait on the fake.
    setting.fake.Answer(mrOk);
    {
        // The limit holds only inside this block, so the read below is not affected. Under it, the
        // save must fail and be reported as exactly one error message.
        const FileSizeLimit limit(16);
        EXPECT_NO_THROW(dialog.SaveIfAutoSave());
    }
    ASSERT_EQ(1u, setting.fake.Messages.size());
    EXPECT_TRUE(setting.fake.Messages[0].text.startsWith("Cannot create file \""))
        << setting.fake.Messages[0].text.toStdString();
    EXPECT_EQ(mtError, setting.fake.Messages[0].type);
    // The earlier file must survive the failed write unchanged, so Save cannot have cut it short
    // before the write failed.
    EXPECT_EQ(saved, ReadBytes(setting.FileName())) << "the old file stays whole";
}

namespace {

// Base members are built before form, so presets already exists when the constructor hands its
// address to the dialog.
struct Dialog : Setting {
    TfrmPlayerOptions form;
    Dialog() { form.SetColourSchemes(&presets); }
    // Near the left end, where a check box or radio button has its mark.
    void Click(QWidget* control) {
        QTest::mouseClick(control, Qt::LeftButton, {}, QPoint(6, control->height() / 2));
    }
    // Clicks the centre of the preset row at index, as a user picks a scheme.
    void ClickScheme(int index) {
        TColourListBox& list = *form.lbxColourScheme;
        QTest::mouseClick(list.viewport(), Qt::LeftButton, {},
                          list.visualItemRect(list.item(index)).center());
    }
};

} // namespace

TEST(PlayerOptionsDialog, OkTakesWhatTheUserSetAfterShowingTheFile) {
    Dialog d;
    // The saved fixture is copied in so the dialog opens on values that differ from the defaults.
    WriteBytes(d.FileName(), ReadBytes(kFixture));
    d.fake.OnModal([&](QDialog&) {
        // The file is read before the controls are filled.
        EXPECT_EQ("Player Options", d.form.windowTitle());
        EXPECT_EQ(QSize(367, 271), d.form.size());
        EXPECT_FALSE(d.form.cbxMaxWindow->isChecked());
        EXPECT_FALSE(d.form.cbxShowTitle->isChecked());
        EXPECT_TRUE(d.form.cbxShowStatusBar->isChecked());
        // Timer=2 in the file selects the third radio button. UseDefaultScheme=0 checks rbSelected
        // and enables the list, and row 3 is Blue Skies.
        EXPECT_EQ(2, d.form.rgpTimer->ItemIndex());
        EXPECT_TRUE(d.form.rbSelected->isChecked());
        EXPECT_TRUE(d.form.lbxColourScheme->isEnabled());
        EXPECT_EQ(3, d.form.lbxColourScheme->ItemIndex());

        // These clicks turn the title back on, pick timer 1 and Fiery Red, and toggle cbxDefault.
        // The expected line shows that click took auto-save from 1 to 0, while the scheme stays
        // selected.
        d.Click(d.form.cbxShowTitle);
        d.Click(d.form.rgpTimer->Button(1));
        d.ClickScheme(4);
        d.Click(d.form.cbxDefault);
        d.Click(d.form.btnOK);
        return mrNone;
    });
    EXPECT_TRUE(d.form.Execute());
    EXPECT_EQ("auto 0 default 0 max 0 status 1 title 1 toolbar 1 words 0 timer 1 scheme 4 "
              "Fiery Red loaded 1",
              Describe(d.form.Options()));
}

// The options reach the file only from what was read from it or set: a
// run that holds nothing but the defaults leaves the user's file as it was,
// byte for byte, and makes none where there was none.
TEST(PlayerOptionsDialog, TheFileIsWrittenOnlyFromWhatWasReadOrSet) {
    const QByteArray users =
        "[OPTIONS]\r\nAutoSave=1\r\nMaximiseWindow=0\r\nShowToolbar=0\r\nTimer=2\r\n";
    // Once the file has been read, it is rewritten in full with LF line ends and all nine keys.
    // The keys the user left out are written at their defaults.
    const QByteArray usersSaved =
        "[OPTIONS]\nAutoSave=1\nUseDefaultScheme=1\nColourScheme=Default\nMaximiseWindow=0\n"
        "ShowStatusbar=1\nShowTitle=1\nShowToolbar=0\nShowWordList=1\nTimer=2\n";
    const QByteArray defaultsSaved =
        "[OPTIONS]\nAutoSave=1\nUseDefaultScheme=1\nColourScheme=Default\nMaximiseWindow=1\n"
        "ShowStatusbar=1\nShowTitle=1\nShowToolbar=1\nShowWordList=1\nTimer=0\n";
    // Beyond what a settings file may hold: it cannot be read.
    QByteArray tooLarge = users;
    // The 17 MB of spaces after the text put it past the size Load will read, so that case counts
    // as nothing read.
    tooLarge.append(17 * 1024 * 1024, ' ');
    const auto nothing = [](Dialog&) {};
    const auto load = [](Dialog& d) { d.form.Options().Load(); };
    // close makes a step that opens the dialog and clicks OK or Cancel in it.
    const auto close = [](int button) {
        return [button](Dialog& d) {
            d.fake.OnModal([&d, button](QDialog&) {
                d.Click(button == mrOk ? d.form.btnOK : d.form.btnCancel);
                return mrNone;
            });
            d.form.Execute();
        };
    };
    const struct {
        const char* what;
        QByteArray before; // null: no file
        std::function<void(Dialog&)> run;
        QByteArray after; // null: as before
    } cases[] = {
        {"nothing read or set", users, nothing, QByteArray()},
        {"nothing read or set, no file", QByteArray(), nothing, QByteArray()},
        {"a file that cannot be read", tooLarge, load, QByteArray()},
        {"the dialog cancelled, no file", QByteArray(), close(mrCancel), QByteArray()},
        {"the file read", users, load, usersSaved},
        {"the dialog cancelled after reading the file", users, close(mrCancel), usersSaved},
        {"the dialog's OK, no file", QByteArray(), close(mrOk), defaultsSaved},
    };
    for (const auto& c : cases) {
        Dialog d;
        if (!c.before.isNull())
            WriteBytes(d.FileName(), c.before);
        c.run(d);
        d.form.SaveIfAutoSave(); // as the program ends
        // A null after means the file must end exactly as it began, which includes not existing.
        const QByteArray expected = c.after.isNull() ? c.before : c.after;
        // A missing file reads as a null array here. Qt compares null and empty arrays as equal,
        // so the existence check below is what tells "no file" from an empty one.
        const QByteArray now = PeekBytes(d.FileName()).value_or(QByteArray());
        EXPECT_TRUE(now == expected) << c.what << ": " << now.left(300).toStdString();
        EXPECT_EQ(QFileInfo::exists(d.FileName()), !expected.isNull()) << c.what;
        EXPECT_TRUE(d.fake.Messages.empty()) << c.what;
    }
}

TEST(PlayerOptionsDialog, CancelLeavesTheOptions) {
    Dialog d;
    const std::string before = Describe(d.form.Options());
    d.fake.OnModal([&](QDialog&) {
        EXPECT_TRUE(d.form.rbUseDefault->isChecked());
        EXPECT_FALSE(d.form.lbxColourScheme->isEnabled());
        d.Click(d.form.cbxMaxWindow);
        d.Click(d.form.rbSelected);
        d.ClickScheme(2);
        QTest::keyClick(&d.form, Qt::Key_Escape);
        return mrNone;
    });
    EXPECT_FALSE(d.form.Execute());
    EXPECT_EQ(before, Describe(d.form.Options()));
    using Placement = std::pair<QWidget*, TPosition>;
    // The fake records where the dialog was placed: once, centred on its owner form.
    EXPECT_EQ(std::vector<Placement>{Placement(&d.form, poOwnerFormCenter)}, d.fake.Placements);
    EXPECT_FALSE(d.form.Options().OptionsLoaded()) << "no file to load";
}

TEST(PlayerOptionsDialog, UseSelectedThenCancelShowsTheDefaultAgain) {
    Dialog d;
    d.fake.OnModal([&](QDialog&) {
        d.Click(d.form.rbSelected);
        EXPECT_TRUE(d.form.lbxColourScheme->isEnabled());
        EXPECT_TRUE(d.form.lbxColourScheme->hasFocus());
        // clWindow is the list's colour while it has the focus.
        EXPECT_EQ(clWindow, d.form.lbxColourScheme->Color());
        d.ClickScheme(1);
        d.Click(d.form.btnCancel);
        return mrNone;
    });
    EXPECT_FALSE(d.form.Execute());
    d.fake.OnModal([&](QDialog&) {
        // After a Cancel, the radio buttons show the stored default choice again, not the clicks
        // made before it.
        EXPECT_TRUE(d.form.rbUseDefault->isChecked());
        EXPECT_FALSE(d.form.rbSelected->isChecked());
        EXPECT_FALSE(d.form.lbxColourScheme->isEnabled());
        QTest::keyClick(&d.form, Qt::Key_Return); // the default button: OK
        return mrNone;
    });
    EXPECT_TRUE(d.form.Execute());
    EXPECT_TRUE(d.form.Options().UseDefaultScheme());
    // OK with no change keeps the default scheme at index 0.
    EXPECT_EQ(0, d.form.Options().ColourSchemeIndex());
}

// The list had the focus when the dialog closed: closed, and open again with
// the list disabled, it shows its unfocused colour.
TEST(PlayerOptionsDialog, TheSchemeListLosesItsFocusColourWhenTheDialogCloses) {
    Dialog d;
    TColourListBox& list = *d.form.lbxColourScheme;
    d.fake.OnModal([&](QDialog&) {
        d.Click(d.form.rbSelected);
        EXPECT_TRUE(list.hasFocus());
        EXPECT_EQ(clWindow, list.Color());
        QTest::keyClick(&list, Qt::Key_Escape);
        return mrNone;
    });
    EXPECT_FALSE(d.form.Execute());
    // The colour changes when the dialog closes, not only when it next opens.
    EXPECT_EQ(clInactiveCaptionText, list.Color()) << "closed";
    d.fake.OnModal([&](QDialog&) {
        EXPECT_FALSE(list.isEnabled());
        EXPECT_EQ(clInactiveCaptionText, list.Color()) << "open again";
        // A pixel near the viewport's bottom-right corner checks that the painted colour matches
        // Color() too.
        EXPECT_EQ(ToQColor(clInactiveCaptionText).rgb(),
                  list.viewport()->grab().toImage().pixel(list.viewport()->width() - 2,
                                                          list.viewport()->height() - 2));
        d.Click(d.form.btnCancel);
        return mrNone;
    });
    EXPECT_FALSE(d.form.Execute());
}

// A stored switch beyond the three choices leaves the clock to the puzzle:
// the dialog shows "Puzzle File Default", and OK without a change keeps the
// value as stored; another choice replaces it.
TEST(PlayerOptionsDialog, ATimerValueBeyondTheChoicesShowsAsThePuzzleDefault) {
    Dialog d;
    WriteBytes(d.FileName(), "[OPTIONS]\nTimer=7\n");
    d.form.Options().Load();
    EXPECT_EQ(7, d.form.Options().Timer()) << "kept as read";
    d.fake.OnModal([&](QDialog&) {
        // 7 is none of the choices, so the first button, Puzzle File Default, is shown.
        EXPECT_EQ(0, d.form.rgpTimer->ItemIndex());
        QTest::keyClick(&d.form, Qt::Key_Return);
        return mrNone;
    });
    EXPECT_TRUE(d.form.Execute());
    EXPECT_EQ(7, d.form.Options().Timer()) << "OK without a change";
    d.form.Options().Save();
    EXPECT_TRUE(ReadBytes(d.FileName()).endsWith("\nTimer=7\n"));

    d.fake.OnModal([&](QDialog&) {
        // toAlwaysOff is used directly as a button index, so the timer values line up with the
        // radio positions.
        d.Click(d.form.rgpTimer->Button(toAlwaysOff));
        d.Click(d.form.btnOK);
        return mrNone;
    });
    EXPECT_TRUE(d.form.Execute());
    EXPECT_EQ(toAlwaysOff, d.form.Options().Timer());
}

TEST(PlayerOptionsDialog, Screenshot) {
    Dialog d;
    d.fake.OnModal([&](QDialog& dialog) {
        // There are two shots: the disabled list under the default scheme, then with row 3 picked.
        TakeScreenshot(dialog, "PlayerOptions");
        d.Click(d.form.rbSelected);
        d.ClickScheme(3);
        TakeScreenshot(dialog, "PlayerOptionsSelected");
        return int(mrCancel);
    });
    d.form.Execute();
}
