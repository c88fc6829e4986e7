/*
 * Holds the play window's personal settings and the dialog that edits them. TPlayerOptions keeps
 * them as keys in the OPTIONS section of an ini-style file. Each public setter goes through Set,
 * which also marks the values as the user's own, so SaveIfAutoSave will write them.
 * TfrmPlayerOptions owns one TPlayerOptions, which gets its presets through SetColourSchemes.
 * Execute loads the file on first use, copies the options into the controls and runs the dialog
 * modally; the show event then sets the scheme radio buttons, and the controls are copied back
 * only on OK.
 */
#include "playwindow/options/frmPlayOptionsUn.h"

#include "engine/genlib/GenLibUn.h"
#include "platform/core/Exception.h"
#include "platform/core/Guard.h"
#include "platform/core/Services.h"
#include "platform/files/IniFile.h"
#include "platform/widgets/Canvas.h"
#include "platform/widgets/Controls.h"
#include "platform/widgets/RadioGroup.h"
#include "playwindow/controls/ColourListBoxUn.h"

#include <QCheckBox>
#include <QFileInfo>
#include <QGroupBox>
#include <QPushButton>
#include <QRadioButton>
#include <QShowEvent>
#include <QVBoxLayout>

namespace {

const QString kSection = QStringLiteral("OPTIONS");
const QString kDefaultScheme = QStringLiteral("Default");

// Booleans are stored as integers, and any non-zero value reads as true. A missing key returns the
// current value, so that field is left unchanged.
bool ReadBool(const TIniFile& ini, const QString& key, bool current) {
    return ini.ReadInteger(kSection, key, current ? 1 : 0) != 0;
}

// Written as "1" or "0", which ReadBool reads back as integers.
void WriteBool(TIniFile& ini, const QString& key, bool value) {
    ini.WriteString(kSection, key, value ? QStringLiteral("1") : QStringLiteral("0"));
}

} // namespace

// A stored value beyond toAlwaysOff, for example 7, is shown as toDefault (0) but is not replaced
// here.
TTimerOption TimerChoice(TTimerOption Stored) {
    return Stored <= toAlwaysOff ? Stored : toDefault;
}

// The path is fixed at construction; nothing is read until Load.
TPlayerOptions::TPlayerOptions() : FOptionsFileName(SettingsFolder() + "Options.dat") {}

// Negatives are clamped to 0 before the range check, so the -1 from a failed name lookup selects
// preset 0. The throw comes before Set, so a bad index leaves the index, the scheme and FReadOrSet
// unchanged. Without a preset list the scheme pointer becomes null.
void TPlayerOptions::SetColourSchemeIndex(int Value) {
    Value = std::max(0, Value);
    if (FColourSchemes && Value >= FColourSchemes->Count())
        throw EListError(Value);
    Set(FColourSchemeIndex, Value);
    FColourScheme = FColourSchemes ? FColourSchemes->GetScheme(Value) : nullptr;
}

QString TPlayerOptions::ColourSchemeTitle() const {
    return FColourScheme ? FColourScheme->SchemeName() : kDefaultScheme;
}

// Without a preset list this passes -1, which gives index 0 and a null scheme. The handler
// receives the requested Name, not the name of the preset actually chosen.
void TPlayerOptions::SelectSchemeByName(const QString& Name) {
    SetColourSchemeIndex(FColourSchemes ? FColourSchemes->IndexOfScheme(Name) : -1);
    if (OnSchemeNameChanged)
        OnSchemeNameChanged(this, Name);
}

// Fields are assigned directly rather than through Set. While UseDefaultScheme is true the stored
// ColourScheme name is ignored and "Default" is looked up instead.
void TPlayerOptions::ReadFrom(const TIniFile& Ini) {
    FAutoSave = ReadBool(Ini, "AutoSave", FAutoSave);
    FUseDefaultScheme = ReadBool(Ini, "UseDefaultScheme", FUseDefaultScheme);
    const QString scheme = FUseDefaultScheme
                               ? kDefaultScheme
                               : Ini.ReadString(kSection, "ColourScheme", kDefaultScheme);
    FMaximiseWindow = ReadBool(Ini, "MaximiseWindow", FMaximiseWindow);
    FShowStatusbar = ReadBool(Ini, "ShowStatusbar", FShowStatusbar);
    FShowTitle = ReadBool(Ini, "ShowTitle", FShowTitle);
    FShowToolbar = ReadBool(Ini, "ShowToolbar", FShowToolbar);
    FShowWordList = ReadBool(Ini, "ShowWordList", FShowWordList);
    // The stored number is cast unchecked, so an out-of-range value stays in FTimer; only
    // TimerChoice maps it to toDefault.
    FTimer = TTimerOption(Ini.ReadInteger(kSection, "Timer", FTimer));
    // An empty preset list has no preset 0 to fall back on.
    if (!FColourSchemes || FColourSchemes->Count() > 0)
        SelectSchemeByName(scheme);
}

// With no file, OptionsLoaded stays false, so every Execute tries again.
void TPlayerOptions::Load() {
    if (!QFileInfo::exists(FOptionsFileName))
        return;
    try {
        ReadFrom(TIniFile(FOptionsFileName));
        // Reached only when ReadFrom returns. Any Exception skips this, but the options are still
        // marked loaded below, so they are not read again. Other exception types propagate.
        FReadOrSet = true;
    } catch (const Exception&) {
        // A settings file that cannot be read counts as holding nothing.
    }
    FOptionsLoaded = true;
}

// The scheme is saved by name rather than index, so ReadFrom finds it again by name. Nothing
// reaches the disk before UpdateFile.
void TPlayerOptions::Save() {
    TIniFile ini(FOptionsFileName, TIniFile::omEmpty);
    WriteBool(ini, "AutoSave", FAutoSave);
    WriteBool(ini, "UseDefaultScheme", FUseDefaultScheme);
    ini.WriteString(kSection, "ColourScheme", ColourSchemeTitle());
    WriteBool(ini, "MaximiseWindow", FMaximiseWindow);
    WriteBool(ini, "ShowStatusbar", FShowStatusbar);
    WriteBool(ini, "ShowTitle", FShowTitle);
    WriteBool(ini, "ShowToolbar", FShowToolbar);
    WriteBool(ini, "ShowWordList", FShowWordList);
    ini.WriteInteger(kSection, "Timer", FTimer);
    ini.UpdateFile();
}

// The controls are built before FormCreate creates FOptions, so CreateControls must not touch
// FOptions.
TfrmPlayerOptions::TfrmPlayerOptions(QWidget* parent) : QDialog(parent) {
    CreateControls();
    FormCreate();
}

TfrmPlayerOptions::~TfrmPlayerOptions() = default;

void TfrmPlayerOptions::FormCreate() {
    FOptions = std::make_unique<TPlayerOptions>();
}

namespace {

void Hint(QWidget* control, const QString& hint) {
    control->setToolTip(hint);
    control->setStatusTip(hint);
}

// Every check box gets a 150x17 size; callers pass only its position.
QCheckBox* CheckBox(QWidget* parent, const QString& caption, const QString& hint, int x, int y) {
    auto* box = new QCheckBox(caption, parent);
    box->setGeometry(x, y, 150, 17);
    Hint(box, hint);
    return box;
}

} // namespace

void TfrmPlayerOptions::CreateControls() {
    setWindowTitle("Player Options");
    setFont(TFont().Handle());
    setFixedSize(367, 271);
    setWindowFlags(Qt::Dialog | Qt::MSWindowsFixedSizeDialogHint);

    GroupBox1 = new QGroupBox("&Options", this);
    GroupBox1->setGeometry(8, 8, 169, 121);
    cbxMaxWindow =
        CheckBox(GroupBox1, "&Maximise Window", "use the full screen while playing", 10, 20);
    cbxShowToolbar =
        CheckBox(GroupBox1, "Show T&oolbar", "include the toolbar in the player window", 10, 39);
    cbxShowTitle =
        CheckBox(GroupBox1, "Show T&itle", "show the puzzle title in the player window", 10, 58);
    cbxShowStatusBar =
        CheckBox(GroupBox1, "Show Status &Bar",
                 "display the status bar at the bottom of the player window", 10, 77);
    cbxShowWordList = CheckBox(GroupBox1, "Show &Word List",
                               "show the word list on the right of the player window", 10, 96);

    // The item order must match TTimerOption (0 toDefault, 1 toAlwaysOn, 2 toAlwaysOff), because
    // indices are cast straight to and from the enum.
    rgpTimer =
        new TRadioGroup("&Timer", {"&Puzzle File Default", "Always O&n", "Always O&ff"}, this);
    rgpTimer->setGeometry(8, 136, 169, 89);
    rgpTimer->SetItemIndex(0);
    Hint(rgpTimer, "select timer switch");

    GroupBox2 = new QGroupBox("&Colour Scheme", this);
    GroupBox2->setGeometry(184, 8, 175, 217);
    rbUseDefault = new QRadioButton("&Use Default scheme", GroupBox2);
    rbUseDefault->setGeometry(10, 20, 155, 17);
    rbUseDefault->setChecked(true);
    Hint(rbUseDefault, "use the colour scheme retrieved from the puzzle");
    rbSelected = new QRadioButton("Use &Selected", GroupBox2);
    rbSelected->setGeometry(10, 40, 155, 17);
    Hint(rbSelected, "use the selected scheme below");
    lbxColourScheme = new TColourListBox(GroupBox2);
    lbxColourScheme->setGeometry(10, 62, 155, 145);
    lbxColourScheme->SetActiveColour(clWindow);
    lbxColourScheme->SetInactiveColour(clInactiveCaptionText);
    Hint(lbxColourScheme, "select colour scheme");

    // This box is bound to AutoSave in OptionsToControls and ControlsToOptions.
    cbxDefault = CheckBox(this, "&Default", "save settings on exit", 8, 242);
    cbxDefault->setFixedWidth(100);
    cbxDefault->setChecked(true);
    btnOK = new QPushButton("OK", this);
    btnOK->setGeometry(196, 238, 75, 25);
    btnOK->setDefault(true);
    btnCancel = new QPushButton("Cancel", this);
    btnCancel->setGeometry(284, 238, 75, 25);

    // The buttons end the dialog with mrOk or mrCancel, the codes Execute compares ExecModal's
    // result against.
    connect(btnOK, &QPushButton::clicked, this, [this] { done(mrOk); });
    connect(btnCancel, &QPushButton::clicked, this, [this] { done(mrCancel); });
    connect(rbUseDefault, &QRadioButton::clicked, this,
            [this] { Guarded([this] { rbUseDefaultClick(); }); });
    connect(rbSelected, &QRadioButton::clicked, this,
            [this] { Guarded([this] { rbSelectedClick(); }); });
}

// The same pointer goes to the options, and the rows are filled in preset order so that row i is
// preset i. The list is cleared before the null check, so old names never linger.
void TfrmPlayerOptions::SetColourSchemes(TGlyphtroveGameColourPresetProperties* Presets) {
    FOptions->SetColourSchemes(Presets);
    lbxColourScheme->Items().Clear();
    if (!Presets)
        return;
    QStringList names;
    lbxColourScheme->Items().SetLines(Presets->GetNames(names));
}

// If Cancel is pressed, edits in the controls are dropped, because ControlsToOptions runs only on
// OK.
bool TfrmPlayerOptions::Execute() {
    if (!FOptions->OptionsLoaded())
        FOptions->Load();
    OptionsToControls();
    if (services().ExecModal(*this) != mrOk)
        return false;
    ControlsToOptions();
    return true;
}

// The list is enabled here. FormShow runs after this, once the dialog is shown, and disables the
// list when the default scheme is used or otherwise reselects the row by title.
void TfrmPlayerOptions::OptionsToControls() {
    rgpTimer->SetItemIndex(TimerChoice(FOptions->Timer()));
    lbxColourScheme->setEnabled(true);
    lbxColourScheme->SetItemIndex(std::max(0, FOptions->ColourSchemeIndex()));
    cbxMaxWindow->setChecked(FOptions->MaximiseWindow());
    cbxShowToolbar->setChecked(FOptions->ShowToolbar());
    cbxShowTitle->setChecked(FOptions->ShowTitle());
    cbxShowStatusBar->setChecked(FOptions->ShowStatusbar());
    cbxShowWordList->setChecked(FOptions->ShowWordList());
    cbxDefault->setChecked(FOptions->AutoSave());
}

void TfrmPlayerOptions::ControlsToOptions() {
    // The choice left as shown keeps the stored value as it is.
    const auto timer = TTimerOption(rgpTimer->ItemIndex());
    // For example, a stored 7 is shown as row 0; leaving row 0 matches TimerChoice(7), so 7 is
    // kept, while choosing row 1 stores toAlwaysOn.
    if (timer != TimerChoice(FOptions->Timer()))
        FOptions->SetTimer(timer);
    // With no selection, row 0 is used. The index is kept even when the default scheme is chosen.
    // Each setter below calls Set, so OK always marks the options for SaveIfAutoSave.
    if (lbxColourScheme->ItemIndex() < 0)
        lbxColourScheme->SetItemIndex(0);
    FOptions->SetColourSchemeIndex(lbxColourScheme->ItemIndex());
    FOptions->SetMaximiseWindow(cbxMaxWindow->isChecked());
    FOptions->SetShowToolbar(cbxShowToolbar->isChecked());
    FOptions->SetShowTitle(cbxShowTitle->isChecked());
    FOptions->SetShowStatusbar(cbxShowStatusBar->isChecked());
    FOptions->SetShowWordList(cbxShowWordList->isChecked());
    FOptions->SetAutoSave(cbxDefault->isChecked());
    FOptions->SetUseDefaultScheme(rbUseDefault->isChecked());
}

void TfrmPlayerOptions::showEvent(QShowEvent* event) {
    QDialog::showEvent(event);
    // Spontaneous show events come from the window system, so placement and FormShow run only when
    // the program shows the dialog.
    if (event->spontaneous())
        return;
    Guarded([this] {
        services().PlaceWindow(*this, poOwnerFormCenter);
        FormShow();
    });
}

// rbSelectedClick enables and focuses the list before the row is chosen by title. A title not in
// the list, such as "Default", falls back to row 0.
void TfrmPlayerOptions::FormShow() {
    SelectFirst(*this);
    if (FOptions->UseDefaultScheme()) {
        rbUseDefault->setChecked(true);
        lbxColourScheme->setEnabled(false);
        return;
    }
    rbSelectedClick();
    lbxColourScheme->SetItemIndex(
        std::max(0, lbxColourScheme->Items().IndexOf(FOptions->ColourSchemeTitle())));
}

void TfrmPlayerOptions::rbUseDefaultClick() {
    rbUseDefault->setChecked(true);
    lbxColourScheme->setEnabled(false);
}

void TfrmPlayerOptions::rbSelectedClick() {
    rbSelected->setChecked(true);
    lbxColourScheme->setEnabled(true);
    lbxColourScheme->setFocus(Qt::OtherFocusReason);
}

void TfrmPlayerOptions::SaveIfAutoSave() {
    if (!FOptions->AutoSave() || !FOptions->ReadOrSet())
        return;
    try {
        FOptions->Save();
    } catch (const Exception& error) {
        ErrorMessage(error.Message());
    }
}
