/*
 * A three-page preferences dialog that edits a game's properties, colours and options, all held in
 * the game properties of a small preview editor. On the Colours page, FColourPreference keeps one
 * foreground and one background palette index per colour role. A palette click or a chosen scheme
 * sets those indexes, writes the matching colours into the preview's properties, repaints the
 * sample words and re-selects the combo line of any scheme that matches. Callers fill colours with
 * LoadColours and options with LoadOptions; Execute loads the text fields, and on OK StoreValues
 * writes the fields and options back into the same properties.
 */
#include "designer/dialogs/frmPreferenceUn.h"

#include "designer/controls/ColourEditUn.h"
#include "designer/dialogs/PrefsPicturesUn.h"
#include "designer/dialogs/frmSchemeNameDlgUn.h"
#include "engine/genlib/GenLibUn.h"
#include "engine/properties/WordGamePropertiesUn.h"
#include "engine/puzzle/GlyphtroveUn.h"
#include "platform/core/Exception.h"
#include "platform/core/Guard.h"
#include "platform/core/Services.h"
#include "platform/values/Convert.h"
#include "platform/widgets/RadioGroup.h"
#include "playwindow/controls/ColourListBoxUn.h"

#include <QAction>
#include <QCheckBox>
#include <QComboBox>
#include <QDateTime>
#include <QFileInfo>
#include <QGroupBox>
#include <QLabel>
#include <QLayout>
#include <QLocale>
#include <QMouseEvent>
#include <QPushButton>
#include <QScrollArea>
#include <QShowEvent>
#include <QStatusBar>
#include <QTabWidget>
#include <QTimeEdit>
#include <QToolBar>
#include <QToolButton>
#include <algorithm>
#include <cstdint>
#include <limits>

namespace {

// This name is always listed first in the combo, where the delete and rename tools are disabled.
const QString DefaultScheme = "Default";
// Shown as the combo's first line when no scheme has the default name.
const QString MissingDefaultLine = "DEFAULT MISSING";
constexpr int DefaultHints = 5;
// The Up arrow stops at this count.
constexpr int MaxHints = 999;
// Typing stops at three digits; a count the program shows may be longer.
constexpr int HintsLength = 3;

// The page help texts, by page index.
const char* const PropertiesPageHint =
    "This is the Properties page. It contains the main inforamtion about the puzzle being "
    "edited. The main property is the Title. This is the caption for display and the main item "
    "that identifies the puzzle. \r\nDo not forget to type in your name as the author!";
const char* const ColoursPageHint =
    "This is the Colour Scheme Editor. It allows you to change various colours to the puzzle. "
    "You can choose a preset scheme or create your own.";
const char* const OptionsPageHint = "This is the Options page. It contains various features that "
                                    "you may finduseful when editing or playing the puzzle.";

// The role list's entries and the colour-set role each edits.
struct TRoleEntry {
    const char* Caption;
    TWordGameColourRole Role;
};
// The list order is fixed: RandomLetterRole and BlankCellRole below are indexes into it, and
// ColourSetRole maps an index to its role.
constexpr std::array<TRoleEntry, TColourPreference::Count> RoleEntries = {{
    {"Normal Word", crNormalWord},
    {"Dummy Word", crDummyWord},
    {"Highlighted Word", crHighlighted},
    {"New Word", crNewWord},
    {"Overlapped Letter", crOverlappedLetter},
    {"Random Letter", crRandomLetter},
    {"Duplicated Word", crDuplicateWord},
    {"Blank Cell", crBlankSpace},
}};
// "Random Letter" and "Blank Cell" are entries 5 and 7 above.
constexpr int RandomLetterRole = 5;
constexpr int BlankCellRole = 7;

// The preview's sample words, placed and painted in this order.
struct TSampleWord {
    const char* Word;
    int Column, Row;
    TWordDirectionType Direction;
    TWordGameColourRole PaintedIn;
};
// On the 10 x 10 preview the words cross. NORMAL runs down column 4 from row 1 and shares its O
// with NEWWORD on row 2, its M with OVERMLAP on row 4 and its L with HIGHLIGHT on row 6; the
// single M repaints that shared M as an overlapped letter. DUMMY runs down the last column, and
// DUPLICATED fills rows 8 and 9.
constexpr std::array<TSampleWord, 8> SampleWords = {{
    {"NORMAL", 4, 1, wdBottom, crNormalWord},
    {"NEWWORD", 0, 2, wdRight, crNewWord},
    {"OVERMLAP", 0, 4, wdRight, crNewWord},
    {"M", 4, 4, wdRight, crOverlappedLetter},
    {"HIGHLIGHT", 0, 6, wdRight, crHighlighted},
    {"DUMMY", 9, 0, wdBottom, crDummyWord},
    {"DUPLICATED", 0, 8, wdRight, crNormalWord},
    {"DUPLICATED", 0, 9, wdRight, crDuplicateWord},
}};

struct TPaletteEntry {
    const char* Hint;
    bool WhiteCaption;
};
// Hints and caption colours by palette index, parallel to StandardColourTable; WhiteCaption draws
// a panel's FG or BG mark in white.
constexpr std::array<TPaletteEntry, StandardColourCount> PaletteEntries = {{
    {"black", true},
    {"maroon", true},
    {"green", true},
    {"olive", true},
    {"navy", true},
    {"purple", true},
    {"teal", false},
    {"gray", false},
    {"silver", false},
    {"red", true},
    {"lime", false},
    {"yellow", false},
    {"blue", true},
    {"fuchsia", false},
    {"aqua", false},
    {"white", false},
}};

bool IsPaletteIndex(int Index) {
    return Index >= 0 && Index < StandardColourCount;
}

// The first palette index of exactly this colour, -1 for none.
int PaletteIndexOf(TColor Colour) {
    const auto found = std::find(StandardColourTable.begin(), StandardColourTable.end(), Colour);
    // Only an exact match counts: a colour not in the table gives -1, which later code treats as a
    // side with no palette colour.
    return found == StandardColourTable.end() ? -1 : int(found - StandardColourTable.begin());
}

// The entry of a role list index.
int RoleEntryOf(TWordGameColourRole Role) {
    // A linear search that gives -1 when no entry has the role.
    for (int i = 0; i < TColourPreference::Count; ++i)
        if (RoleEntries[size_t(i)].Role == Role)
            return i;
    return -1;
}

QTime TimeOfDay(TDateTime Moment) {
    // The double remainder keeps negative values in range: -1 ms gives MSecsPerDay - 1, one
    // millisecond before midnight.
    const int64_t msecs = ((DateTimeToMSecs(Moment) % MSecsPerDay) + MSecsPerDay) % MSecsPerDay;
    return QTime::fromMSecsSinceStartOfDay(int(msecs));
}

// A check box over the top edge of a frame, as its heading.
QCheckBox* FrameHeading(QGroupBox& Frame, const QString& Caption, int Width) {
    auto* heading = new QCheckBox(Caption, &Frame);
    heading->setGeometry(8, 0, Width, 17);
    // The filled background covers the frame's top line behind the caption.
    heading->setAutoFillBackground(true);
    return heading;
}

QLabel* SunkenText(QWidget* Parent, const QRect& Bounds) {
    auto* text = new QLabel(Parent);
    text->setGeometry(Bounds);
    text->setFrameStyle(QFrame::Panel | QFrame::Sunken);
    text->setAlignment(Qt::AlignCenter);
    return text;
}

QLabel* FieldLabel(QWidget* Parent, const QString& Caption, int Left, int Top) {
    auto* label = new QLabel(Caption, Parent);
    label->setGeometry(Left, Top, 80, 14);
    return label;
}

} // namespace

TWordGameColourRole ColourSetRole(int Role) {
    // at() throws std::out_of_range for an index outside the list.
    return RoleEntries.at(size_t(Role)).Role;
}

TColourPreference::TColourPreference() {
    // Each item starts with its own index as its role.
    for (int r = 0; r < Count; ++r)
        FItems[size_t(r)].Role = uint8_t(r);
}

TfrmPreferences::TfrmPreferences(QWidget* owner)
    : TDialogForm(owner, "Game Preferences", 463, 314) {
    RegisterPrefsPictures();
    pgcPreferences = new QTabWidget(this);
    pgcPreferences->setGeometry(4, 4, 361, 286);
    CreatePropertiesPage();
    CreateColoursPage();
    CreateOptionsPage();
    btnOK = OkButton(QRect(378, 27, 75, 25));
    btnCancel = CancelButton(QRect(378, 59, 75, 25));
    StatusBar1 = StatusBar();
    FormCreate();
    // Connected last, so adding the first tab and FormCreate's setCurrentIndex raise no page hint.
    connect(pgcPreferences, &QTabWidget::currentChanged, this,
            [this](int page) { Guarded([this, page] { pgcPreferencesChange(page); }); });
}

TfrmPreferences::~TfrmPreferences() = default;

void TfrmPreferences::CreatePropertiesPage() {
    tsProperties = new QWidget;
    pgcPreferences->addTab(tsProperties, "&Properties");
    grpPropertyDetails = new QGroupBox("Details", tsProperties);
    grpPropertyDetails->setGeometry(4, 2, 345, 256);
    // Each field sits 16 pixels below its label, which becomes the field's buddy so that the
    // label's & key focuses the field.
    const auto edit = [this](const QString& caption, int top, QLabel*& label) {
        label = FieldLabel(grpPropertyDetails, caption, 10, top);
        auto* field = new TColourEdit(grpPropertyDetails);
        field->setGeometry(10, top + 16, 325, 21);
        field->SetActiveColour(clInfoBk);
        field->SetInactiveColour(clWindow);
        label->setBuddy(field);
        return field;
    };
    coledTitle = edit("&Title", 18, lblTitle);
    coledDescription = edit("&Description", 60, lblDescription);
    coledAuthor = edit("&Author", 102, lblAuthor);
    const auto stamp = [this](const QString& caption, int left, int top, int width,
                              QLabel*& label) {
        label = FieldLabel(grpPropertyDetails, caption, left, top);
        // Read-only text for the stamps and the version; LoadTextFields fills it.
        return SunkenText(grpPropertyDetails, QRect(left, top + 16, width, 21));
    };
    txtCreated = stamp("Created", 10, 150, 215, lblCreated);
    txtVersion = stamp("Version", 235, 150, 100, lblVersion);
    txtModified = stamp("Modified", 10, 194, 215, lblModified);
}

void TfrmPreferences::CreateColoursPage() {
    tsColours = new QWidget;
    pgcPreferences->addTab(tsColours, "&Colours");
    grpColourDetails = new QGroupBox("Details", tsColours);
    grpColourDetails->setGeometry(4, 2, 345, 256);
    cbxPresets = new QComboBox(grpColourDetails);
    cbxPresets->setGeometry(8, 16, 121, 21);
    CreateSchemeTools();

    collbxColourType = new TColourListBox(grpColourDetails);
    collbxColourType->setGeometry(8, 42, 121, 106);
    collbxColourType->SetItemHeight(13);
    collbxColourType->SetActiveColour(clInfoBk);
    collbxColourType->SetInactiveColour(clWindow);
    for (const TRoleEntry& entry : RoleEntries)
        collbxColourType->Items().Add(entry.Caption);
    // A click selects a role and shows its palette marks.
    collbxColourType->OnClick = [this](TObject*) { collbxColourTypeClick(); };
    CreatePalette();

    connect(cbxPresets, &QComboBox::activated, this,
            [this] { Guarded([this] { cbxPresetsChange(); }); });
}

void TfrmPreferences::CreateSchemeTools() {
    tbrSchemes = new QToolBar(grpColourDetails);
    tbrSchemes->setGeometry(136, 15, 200, 24);
    tbrSchemes->setIconSize(QSize(16, 16));
    tbrSchemes->setMovable(false);
    const auto tool = [this](const QString& hint, const QString& picture,
                             std::function<void()> handler) {
        QAction* action = Action(QString(), hint, QKeySequence(), std::move(handler));
        action->setIcon(DialogPicture(picture));
        tbrSchemes->addAction(action);
        return action;
    };
    actColourStore = tool("store colour scheme", "store", [this] { actColourStoreExecute(); });
    tbrSchemes->addSeparator();
    actColourDelete =
        tool("remove colour scheme from list", "delete", [this] { actColourDeleteExecute(); });
    tbrSchemes->addSeparator();
    actColourRename = tool("rename colour scheme", "rename", [this] { actColourRenameExecute(); });
    tbrSchemes->addSeparator();
    actColoursRevert =
        tool("reload colour schemes", "revert", [this] { actColoursRevertExecute(); });
    tbrSchemes->addSeparator();
    actColoursDefaults = tool("clear colour schemes and use defaults", "defaults",
                              [this] { actColoursDefaultsExecute(); });
}

void TfrmPreferences::CreatePalette() {
    constexpr int step = 24, size = 21, margin = 3;
    pnlPalette = new QFrame(grpColourDetails);
    pnlPalette->setFrameStyle(QFrame::Panel | QFrame::Sunken);
    // 4 * 24 + 6 - 3 = 99 pixels square: four 21-pixel panels spaced 24 apart and starting 3 in
    // end at 96, which leaves a 3-pixel margin.
    pnlPalette->setGeometry(8, 151, 4 * step + 2 * margin - (step - size),
                            4 * step + 2 * margin - (step - size));
    // Listed in palette order, so each name gets the panel of its colour.
    QLabel** named[] = {&pnlBlack, &pnlMaroon,  &pnlGreen,  &pnlOlive, &pnlNavy, &pnlpurple,
                        &pnlTeal,  &pnlGray,    &pnlSilver, &pnlRed,   &pnlLime, &pnlYellow,
                        &pnlBlue,  &pnlFuchsia, &pnlAqua,   &pnlWhite};
    QFont captionFont = font();
    captionFont.setBold(true);
    for (int index = 0; index < StandardColourCount; ++index) {
        auto* panel = new QLabel(pnlPalette);
        // Index i lands in column i % 4 and row i / 4, e.g. index 5 at (27, 27).
        panel->setGeometry(margin + (index % 4) * step, margin + (index / 4) * step, size, size);
        panel->setFrameStyle(QFrame::Panel | QFrame::Raised);
        panel->setAlignment(Qt::AlignCenter);
        panel->setAutoFillBackground(true);
        panel->setFont(captionFont);
        const TPaletteEntry& entry = PaletteEntries[size_t(index)];
        QPalette colours = panel->palette();
        colours.setColor(QPalette::Window, ToQColor(StandardColourTable[size_t(index)]));
        colours.setColor(QPalette::WindowText, entry.WhiteCaption ? Qt::white : Qt::black);
        panel->setPalette(colours);
        panel->setToolTip(entry.Hint);
        // The dialog filters each panel's mouse presses, and eventFilter finds the panel's index
        // through FPanels.
        panel->installEventFilter(this);
        *named[index] = panel;
        FPanels[size_t(index)] = panel;
    }
}

void TfrmPreferences::CreateOptionsPage() {
    tsOptions = new QWidget;
    pgcPreferences->addTab(tsOptions, "&Options");
    sbxOptions = new QScrollArea(tsOptions);
    sbxOptions->setGeometry(0, 0, 355, 260);
    sbxOptions->setFrameStyle(QFrame::NoFrame);
    auto* content = new QWidget;
    content->setFixedSize(353, 260);
    grpOptionDetails = new QGroupBox("Details", content);
    grpOptionDetails->setGeometry(4, 2, 341, 256);
    const auto check = [this](const QString& caption, int top) {
        auto* box = new QCheckBox(caption, grpOptionDetails);
        box->setGeometry(10, top, 320, 17);
        return box;
    };
    cbxAutoFinsh = check("&Automatically finish the puzzle on exit", 18);
    cbxIncludeColourScheme = check("&Include the colour scheme into the puzzle file", 36);
    cbxRemoveUsedWords = check("&Remove used words from wish list", 54);
    cbxGiveIn = check("Player can '&Give In' (shown words)", 72);
    CreateTimerFrame();
    CreateHintsFrame();
    // The item index equals the stored UnusedSpace value, which SetOptionControls and StoreValues
    // pass straight through.
    rgpUnusedSpaces =
        new TRadioGroup("&Unused spaces",
                        {"Random letters (A-Z)", "Random letters (from the word list)",
                         "Use partial words", "Left blank"},
                        grpOptionDetails);
    rgpUnusedSpaces->setGeometry(10, 152, 321, 100);
    // Four items stacked closely, so that each keeps its whole height.
    rgpUnusedSpaces->layout()->setContentsMargins(8, 1, 8, 1);
    rgpUnusedSpaces->layout()->setSpacing(0);
    sbxOptions->setWidget(content);
}

void TfrmPreferences::CreateTimerFrame() {
    grpTimer = new QGroupBox(grpOptionDetails);
    grpTimer->setGeometry(10, 92, 150, 58);
    cbxUseTimer = FrameHeading(*grpTimer, "Use Timer", 76);
    cbxCountDown = new QCheckBox("CountDown", grpTimer);
    cbxCountDown->setGeometry(10, 17, 90, 17);
    dtpTime = new QTimeEdit(grpTimer);
    dtpTime->setGeometry(10, 35, 90, 21);
    dtpTime->setDisplayFormat("HH:mm:ss");
    // Toggling either box works out again which timer controls are enabled.
    connect(cbxUseTimer, &QCheckBox::toggled, this, [this] { ApplyTimerRule(); });
    connect(cbxCountDown, &QCheckBox::toggled, this, [this] { ApplyTimerRule(); });
}

void TfrmPreferences::CreateHintsFrame() {
    grpHints = new QGroupBox(grpOptionDetails);
    grpHints->setGeometry(170, 92, 161, 58);
    chkUseHints = FrameHeading(*grpHints, "Use Hints", 76);
    lblHintsAllowed = FieldLabel(grpHints, "Hints allowed", 10, 18);
    btnHintDown = SpeedButton(grpHints, QRect(10, 35, 21, 21));
    btnHintDown->setIcon(DialogPicture("arrow-left"));
    edHintsAllowed = new TColourEdit(grpHints);
    edHintsAllowed->setGeometry(34, 35, 41, 21);
    // Its Paste would pass by the box's key rule.
    edHintsAllowed->setContextMenuPolicy(Qt::NoContextMenu);
    edHintsAllowed->setAlignment(Qt::AlignRight);
    edHintsAllowed->SetActiveColour(clInfoBk);
    edHintsAllowed->SetInactiveColour(clWindow);
    edHintsAllowed->setAcceptDrops(false);
    // Its key presses reach eventFilter, which applies edHintsAllowedKeyPress.
    edHintsAllowed->installEventFilter(this);
    btnHintUp = SpeedButton(grpHints, QRect(78, 35, 21, 21));
    btnHintUp->setIcon(DialogPicture("arrow-right"));
    connect(btnHintDown, &QToolButton::clicked, this,
            [this] { Guarded([this] { btnHintDownClick(); }); });
    connect(btnHintUp, &QToolButton::clicked, this,
            [this] { Guarded([this] { btnHintUpClick(); }); });
}

void TfrmPreferences::FormCreate() {
    pgcPreferences->setCurrentIndex(0);
    // The preview holds the game properties that BuildPreview and LoadColourTypes read, so it is
    // made before either of them runs.
    FPreview = new TGlyphtroveEditor(grpColourDetails);
    FPreview->setGeometry(136, 42, 193, 193);
    FPreview->SetBorderStyle(bsNone);
    FPreview->SetGridSize(10, 10);
    FPreview->SetCheckWords(false);
    FPresets = std::make_unique<TGlyphtroveGameColourPresetProperties>();
    FillSchemeCombo();
    SetOptionControls(true, true, DefaultHints, usRandomLetters, 0, false, true, true, true);
    // The samples must be placed before LoadColourTypes, whose RefreshPreview paints them.
    BuildPreview();
    LoadColourTypes();
    FPreview->FillRandomLetters();
}

void TfrmPreferences::showEvent(QShowEvent* event) {
    TDialogForm::showEvent(event);
    if (!event->spontaneous())
        Guarded([this] { FormShow(); });
}

void TfrmPreferences::FormShow() {
    RefreshPreview();
}

// Every read and write of game properties in this dialog goes through the preview's own
// preferences.
TWordGameProperties* TfrmPreferences::GetGameProperties() const {
    return FPreview->GamePreferences();
}

bool TfrmPreferences::Execute() {
    LoadTextFields();
    UpdateSchemeCombo();
    // With no role selected, the first is selected so that the palette shows marks.
    if (collbxColourType->ItemIndex() < 0)
        collbxColourType->SetItemIndex(0);
    ShowRoleMarks(collbxColourType->ItemIndex());
    // Cancel leaves the text and option fields unstored; colours changed in the dialog are already
    // in the properties.
    if (services().ExecModal(*this) != mrOk)
        return false;
    StoreValues();
    return true;
}

// --- The preview and the roles

void TfrmPreferences::BuildPreview() {
    FPreview->ClearGrid();
    const TWordGameColourPreferences& colours = *GetGameProperties()->ColourPreferences();
    // Every cell starts blank in the random-letter colours, and the samples are placed over them.
    FPreview->FillAllCells(QString(), colours.Background(crRandomLetter),
                           colours.Foreground(crRandomLetter), -1, wgcsBlank, false, true);
    for (size_t i = 0; i < SampleWords.size(); ++i) {
        const TSampleWord& sample = SampleWords[i];
        // PlaceWord's result is kept for each sample, and RefreshPreview skips a negative one.
        FSampleWords[i] =
            FPreview->PlaceWord(sample.Column, sample.Row, sample.Direction, sample.Word, false);
    }
}

TGlyphtroveEditor* TfrmPreferences::FillPreviewUnusedCells() {
    FPreview->FillRandomLetters();
    return FPreview;
}

TGlyphtroveEditor* TfrmPreferences::ClearPreviewUnusedCells() {
    FPreview->ClearRandomLetters();
    return FPreview;
}

void TfrmPreferences::LoadColourTypes() {
    const TWordGameColourPreferences& colours = *GetGameProperties()->ColourPreferences();
    for (int r = 0; r < TColourPreference::Count; ++r) {
        // Indexes are rebuilt from the actual colours; a colour outside the palette gives -1 on
        // that side, so it gets no mark.
        TColourType& entry = FColourPreference.Items(r);
        entry.Role = uint8_t(r);
        entry.ForegroundIndex = PaletteIndexOf(colours.Foreground(ColourSetRole(r)));
        entry.BackgroundIndex = PaletteIndexOf(colours.Background(ColourSetRole(r)));
    }
    RefreshPreview();
}

// A side whose index is not in the palette keeps its colour.
void TfrmPreferences::ApplyColourType(const TColourType& Entry) {
    TWordGameColourPreferences& colours = *GetGameProperties()->ColourPreferences();
    const TWordGameColourRole role = ColourSetRole(Entry.Role);
    if (IsPaletteIndex(Entry.ForegroundIndex))
        colours.SetForeground(role, StandardColourTable[size_t(Entry.ForegroundIndex)]);
    if (IsPaletteIndex(Entry.BackgroundIndex))
        colours.SetBackground(role, StandardColourTable[size_t(Entry.BackgroundIndex)]);
}

void TfrmPreferences::RefreshPreview() {
    const TWordGameColourPreferences& colours = *GetGameProperties()->ColourPreferences();
    // Cells first take their base colours, then samples repaint in array order, so later samples
    // win shared cells: HIGHLIGHT's L on row 6 and the single M on row 4 both cover NORMAL's
    // letters.
    FPreview->RecolourAllCells();
    for (size_t i = 0; i < SampleWords.size(); ++i) {
        if (FSampleWords[i] < 0)
            continue;
        const TWordGameColourRole role = SampleWords[i].PaintedIn;
        FPreview->PaintWordColours(FSampleWords[i], colours.Foreground(role),
                                   colours.Background(role));
    }
}

void TfrmPreferences::ShowRoleMarks(int Role) {
    // An out-of-range role, such as -1 for no selection, leaves the marks as they are.
    if (Role < 0 || Role >= TColourPreference::Count)
        return;
    const TColourType& entry = FColourPreference.Items(Role);
    ShowPanelMarks(entry.ForegroundIndex, entry.BackgroundIndex);
}

void TfrmPreferences::ShowPanelMarks(int Foreground, int Background) {
    // Old marks are cleared before the new ones are set; if both sides use one colour, "BG"
    // overwrites "FG" on that panel.
    for (const int marked : {FMarkedForeground, FMarkedBackground})
        if (IsPaletteIndex(marked))
            Panel(marked)->clear();
    FMarkedForeground = Foreground;
    FMarkedBackground = Background;
    if (IsPaletteIndex(Foreground))
        Panel(Foreground)->setText("FG");
    if (IsPaletteIndex(Background))
        Panel(Background)->setText("BG");
}

void TfrmPreferences::SelectColour(int Index, TMouseButton Button, TShiftState Shift) {
    const int role = collbxColourType->ItemIndex();
    // With no role selected, or for the middle button, nothing changes.
    if (role < 0 || Button == mbMiddle)
        return;
    const bool ctrl = Shift & ssCtrl;
    // A left click sets the foreground and a right click the background; Ctrl swaps them, so Ctrl
    // with a left click sets the background.
    const bool foreground = (Button == mbLeft) != ctrl;
    TColourType& entry = FColourPreference.Items(role);
    (foreground ? entry.ForegroundIndex : entry.BackgroundIndex) = Index;
    ApplyColourType(entry);
    ShowPanelMarks(entry.ForegroundIndex, entry.BackgroundIndex);
    RefreshPreview();
    // The combo then shows a scheme only if the changed indexes still match one.
    UpdateSchemeCombo();
}

void TfrmPreferences::collbxColourTypeClick() {
    const int role = collbxColourType->ItemIndex();
    // Random letters are shown while their role is picked and removed for blank cells, so that the
    // chosen colours can be seen; other roles leave the grid as it is.
    if (role == RandomLetterRole)
        FPreview->FillRandomLetters();
    else if (role == BlankCellRole)
        FPreview->ClearRandomLetters();
    ShowRoleMarks(role);
}

// --- Colour schemes

void TfrmPreferences::FillSchemeCombo() {
    cbxPresets->clear();
    QStringList names;
    FPresets->GetNames(names);
    names.removeAll(DefaultScheme);
    std::stable_sort(names.begin(), names.end(),
                     [](const QString& a, const QString& b) { return AnsiCompareText(a, b) < 0; });
    const bool hasDefault = FPresets->IndexOfScheme(DefaultScheme) >= 0;
    names.prepend(hasDefault ? DefaultScheme : MissingDefaultLine);
    cbxPresets->addItems(names);
    if (!hasDefault)
        ErrorMessage("Default colour scheme is missing");
}

int TfrmPreferences::FindMatchingScheme() const {
    // The first scheme whose every role equals the current indexes on both sides wins; the inner
    // loop stops at the first difference.
    for (int i = 0; i < FPresets->Count(); ++i) {
        const TWordGameColourPreferences& scheme = *FPresets->GetScheme(i);
        bool same = true;
        for (int r = 0; r < TColourPreference::Count && same; ++r) {
            const TColourType& entry = FColourPreference.Items(r);
            same = int(scheme.Foreground(ColourSetRole(r))) == entry.ForegroundIndex &&
                   int(scheme.Background(ColourSetRole(r))) == entry.BackgroundIndex;
        }
        if (same)
            return i;
    }
    return -1;
}

void TfrmPreferences::UpdateSchemeCombo() {
    const int match = FindMatchingScheme();
    int line = -1;
    if (match >= 0)
        line = cbxPresets->findText(FPresets->GetSchemeName(match), Qt::MatchFixedString);
    // With no match the line is -1, which leaves the combo with no current line.
    cbxPresets->setCurrentIndex(line);
    const bool chosen = cbxPresets->currentIndex() > 0;
    actColourDelete->setEnabled(chosen);
    actColourRename->setEnabled(chosen);
    actColoursRevert->setEnabled(FPresets->Modified());
    actColourStore->setEnabled(true);
}

void TfrmPreferences::cbxPresetsChange() {
    ApplyScheme(cbxPresets->currentText());
}

void TfrmPreferences::ApplyScheme(const QString& Name) {
    const int i = FPresets->IndexOfScheme(Name);
    if (i < 0)
        throw Exception::CreateFmt("Scheme \"%s\" not found", Name);
    const TWordGameColourPreferences& scheme = *FPresets->GetScheme(i);
    for (int r = 0; r < TColourPreference::Count; ++r) {
        TColourType& entry = FColourPreference.Items(r);
        entry.ForegroundIndex = int(scheme.Foreground(ColourSetRole(r)));
        entry.BackgroundIndex = int(scheme.Background(ColourSetRole(r)));
        ApplyColourType(entry);
    }
    RefreshPreview();
    FPreview->update();
    UpdateSchemeCombo();
}

int TfrmPreferences::SelectDefaultScheme() {
    const int i = FPresets->IndexOfScheme(DefaultScheme);
    // Without a default, scheme 0's name is used, but the returned index is still -1.
    const QString name = i >= 0 ? DefaultScheme : FPresets->GetSchemeName(0);
    cbxPresets->setCurrentIndex(cbxPresets->findText(name, Qt::MatchFixedString));
    ApplyScheme(name);
    return i;
}

// A side outside the palette is stored as the "Default" scheme's index,
// which is what such a side reads as anyway.
void TfrmPreferences::StoreScheme(const QString& Name) {
    TSchemeIndexes indexes{};
    for (size_t i = 0; i < AddSchemeRoleOrder.size(); ++i) {
        const TWordGameColourRole role = AddSchemeRoleOrder[i];
        const TColourType& entry = FColourPreference.Items(RoleEntryOf(role));
        const TPresetIndexPair& fallback = DefaultPresetIndexes[size_t(role)];
        // Pairs follow AddSchemeRoleOrder: role i's foreground goes at 2i and its background at 2i
        // + 1, so the third role fills indexes 4 and 5.
        indexes[2 * i] =
            IsPaletteIndex(entry.ForegroundIndex) ? entry.ForegroundIndex : fallback.Foreground;
        indexes[2 * i + 1] =
            IsPaletteIndex(entry.BackgroundIndex) ? entry.BackgroundIndex : fallback.Background;
    }
    FPresets->AddScheme(Name, indexes);
}

void TfrmPreferences::actColourStoreExecute() {
    TfrmColourSchemeName dialog(this);
    QStringList names;
    dialog.SetSchemeNames(FPresets->GetNames(names));
    // The name dialog starts from the current scheme's name.
    QString name = cbxPresets->currentText();
    if (!dialog.Execute(name))
        return;
    // The name is checked before storing, and the combo is then rebuilt so the new name takes its
    // sorted place.
    FPresets->CheckNewSchemeName(name);
    StoreScheme(name);
    FillSchemeCombo();
    UpdateSchemeCombo();
}

void TfrmPreferences::actColourDeleteExecute() {
    const QString text = cbxPresets->currentText();
    if (!ConfirmMessageFmt("Remove \"%s\" from the colour scheme?", text))
        return;
    const int i = FPresets->IndexOfScheme(text);
    // Index 0 is never deleted, and a name that is not found also stops here.
    if (i <= 0)
        return;
    FPresets->DeleteScheme(i);
    // Only that one line is removed, and the rest of the combo keeps its order.
    cbxPresets->removeItem(cbxPresets->findText(text, Qt::MatchFixedString));
    UpdateSchemeCombo();
}

void TfrmPreferences::actColourRenameExecute() {
    const QString old = cbxPresets->currentText();
    TfrmColourSchemeName dialog(this);
    QString name = old;
    if (!dialog.Execute(name))
        return;
    const int i = FPresets->IndexOfScheme(old);
    // As with delete, index 0 or a name that is not found stops the rename.
    if (i <= 0)
        return;
    FPresets->CheckNewSchemeName(name, i);
    FPresets->RenameScheme(i, name);
    FillSchemeCombo();
    UpdateSchemeCombo();
}

void TfrmPreferences::actColoursRevertExecute() {
    // Nothing is reloaded without changes or without the user's confirmation.
    if (!FPresets->Modified() ||
        !ConfirmMessage("Reload all colour schemes? You will lose any recent changes!"))
        return;
    ReloadSchemes();
    FillSchemeCombo();
    UpdateSchemeCombo();
}

// Without a schemes file (none saved yet) the store would be left empty, and
// saved so; it takes the built-in schemes instead, as it does when created.
void TfrmPreferences::ReloadSchemes() {
    const bool saved = QFileInfo::exists(FPresets->FileName());
    if (saved)
        FPresets->LoadFromFile();
    // A saved file that yields no schemes also falls back to the built-in ones.
    if (!saved || FPresets->Count() == 0)
        FPresets->LoadDefaults();
}

void TfrmPreferences::actColoursDefaultsExecute() {
    if (!ConfirmMessage("Clear all schemes and use default schemes?"))
        return;
    // This replaces the schemes in memory and, unlike revert, runs even when nothing was modified.
    FPresets->LoadDefaults();
    FillSchemeCombo();
    UpdateSchemeCombo();
}

void TfrmPreferences::LoadColours(const TWordGameColourPreferences& Colours) {
    // The colours are copied into the preview's properties, then the indexes, the preview and the
    // combo follow them.
    GetGameProperties()->ColourPreferences()->Assign(Colours);
    LoadColourTypes();
    RefreshPreview();
    UpdateSchemeCombo();
}

// --- Properties page

void TfrmPreferences::LoadTextFields() {
    const TWordGameProperties& properties = *GetGameProperties();
    const QString created = FormatStamp(properties.GetGameCreated());
    const QString modified = FormatStamp(properties.GetGameModified());
    coledTitle->setText(properties.GetGameTitle());
    coledDescription->setText(properties.GetGameDescription());
    coledAuthor->setText(properties.GetGameAuthor());
    txtVersion->setText(properties.GetGameVersion());
    txtCreated->setText(created);
    txtModified->setText(modified);
}

// The long date and the short time of the user's locale. A text that is not
// a stamp (a game file may hold any text) is shown as it is.
QString TfrmPreferences::FormatStamp(const QString& Stamp) {
    TDateTime moment = 0;
    try {
        moment = TWordGameProperties::StrToStamp(Stamp);
    } catch (const EConvertError&) {
        return Stamp;
    }
    int year = 0, month = 0, day = 0, hour = 0, minute = 0, second = 0, msec = 0;
    DecodeDate(moment, year, month, day);
    DecodeTime(moment, hour, minute, second, msec);
    // The fields are decoded separately so that the default locale formats a date and a time; the
    // short format decides whether the seconds show.
    const QLocale locale;
    return locale.toString(QDate(year, month, day), QLocale::LongFormat) + " " +
           locale.toString(QTime(hour, minute, second), QLocale::ShortFormat);
}

// --- Options page

void TfrmPreferences::SetOptionControls(bool AutoFinish, bool IncludeColourScheme, int Hints,
                                        uint8_t UnusedSpace, TDateTime CountDownTime,
                                        bool CountDown, bool UseTimer, bool GiveIn,
                                        bool RemoveUsedWords) {
    cbxAutoFinsh->setChecked(AutoFinish);
    cbxIncludeColourScheme->setChecked(IncludeColourScheme);
    cbxRemoveUsedWords->setChecked(RemoveUsedWords);
    cbxGiveIn->setChecked(GiveIn);
    cbxUseTimer->setChecked(UseTimer);
    cbxCountDown->setChecked(CountDown);
    // The count-down length is shown as a time of day within one day.
    dtpTime->setTime(TimeOfDay(CountDownTime));
    rgpUnusedSpaces->SetItemIndex(UnusedSpace);
    // Use Hints is checked for a positive count, and the box shows the count either way.
    chkUseHints->setChecked(Hints > 0);
    edHintsAllowed->setText(QString::number(Hints));
    // Called directly because setChecked emits toggled only on a change, so an unchanged box would
    // leave the enabled states stale.
    ApplyTimerRule();
}

void TfrmPreferences::LoadOptions(const TWordGameProperties& Properties) {
    const TDateTime duration = Properties.GetCountDownTimer();
    // A zero duration means no count-down.
    SetOptionControls(Properties.GetAutoFinish(), Properties.GetIncludeColourScheme(),
                      Properties.GetHints(), Properties.GetUnusedSpace(), duration,
                      DateTimeToMSecs(duration) != 0, Properties.GetUseTimer(),
                      Properties.GetCanGiveIn(), Properties.GetRemoveUsedWords());
}

void TfrmPreferences::ApplyTimerRule() {
    cbxCountDown->setEnabled(cbxUseTimer->isChecked());
    // E.g. with Use Timer off, both controls are disabled whatever CountDown shows.
    dtpTime->setEnabled(cbxUseTimer->isChecked() && cbxCountDown->isChecked());
}

// The box holds no fewer than 0 hints, though a game file may give a
// negative count.
int TfrmPreferences::HintsValue() const {
    int value = 0;
    // E.g. "-3" gives 0, and text that TryStrToInt rejects gives 5.
    return TryStrToInt(edHintsAllowed->text(), value) ? std::max(value, 0) : DefaultHints;
}

// Up stops at the most that can be typed; down only at 0. Taken in a wider
// type: a game file may give the largest int.
void TfrmPreferences::StepHints(int Step) {
    int value = 0;
    if (TryStrToInt(edHintsAllowed->text(), value)) {
        const int64_t most = Step > 0 ? MaxHints : std::numeric_limits<int>::max();
        // E.g. 999 stepped up stays 999 and 0 stepped down stays 0, while 1500 steps down to 1499
        // but up to 999.
        value = int(std::clamp<int64_t>(int64_t(value) + Step, 0, most));
    } else {
        value = DefaultHints;
    }
    edHintsAllowed->setText(QString::number(value));
}

void TfrmPreferences::btnHintDownClick() {
    StepHints(-1);
}

void TfrmPreferences::btnHintUpClick() {
    StepHints(1);
}

void TfrmPreferences::edHintsAllowedKeyPress(QChar& Key) {
    // Backspace always passes.
    if (Key == QChar(8))
        return;
    // A typed digit replaces the selection.
    const qsizetype kept = edHintsAllowed->text().size() - edHintsAllowed->selectedText().size();
    // E.g. "123" with "3" selected keeps 2 characters, so a digit is allowed; with nothing
    // selected, a fourth digit is refused.
    if (!(Key >= '0' && Key <= '9') || kept >= HintsLength)
        Key = QChar(0);
}

void TfrmPreferences::StoreValues() {
    // Colours are not written here, because ApplyColourType has already written them into these
    // same properties.
    TWordGameProperties& properties = *GetGameProperties();
    properties.SetGameTitle(coledTitle->text());
    properties.SetGameDescription(coledDescription->text());
    properties.SetGameAuthor(coledAuthor->text());
    properties.SetAutoFinish(cbxAutoFinsh->isChecked());
    properties.SetIncludeColourScheme(cbxIncludeColourScheme->isChecked());
    properties.SetRemoveUsedWords(cbxRemoveUsedWords->isChecked());
    properties.SetUnusedSpace(uint8_t(rgpUnusedSpaces->ItemIndex()));
    properties.SetUseTimer(cbxUseTimer->isChecked());
    // An unchecked count-down stores 0; a checked one stores the time's milliseconds since
    // midnight as a duration.
    properties.SetCountDownTimer(
        cbxCountDown->isChecked() ? MSecsToDateTime(dtpTime->time().msecsSinceStartOfDay()) : 0);
    // With Use Hints off, 0 is stored whatever the box holds.
    properties.SetHints(chkUseHints->isChecked() ? HintsValue() : 0);
    properties.SetCanGiveIn(cbxGiveIn->isChecked());
}

// --- Events

bool TfrmPreferences::eventFilter(QObject* watched, QEvent* event) {
    bool consumed = false;
    // The hints box's key events may be consumed; palette presses are handled but are still passed
    // on to the base filter.
    Guarded([&] {
        if (watched == edHintsAllowed) {
            consumed =
                ApplyKeyRule(*watched, *event, [this](QChar& Key) { edHintsAllowedKeyPress(Key); });
            return;
        }
        const auto panel = std::find(FPanels.begin(), FPanels.end(), watched);
        if (panel == FPanels.end() || event->type() != QEvent::MouseButtonPress)
            return;
        const auto& press = static_cast<const QMouseEvent&>(*event);
        // Buttons that HasMouseButton rejects are ignored.
        if (HasMouseButton(press.button()))
            SelectColour(int(panel - FPanels.begin()), MouseButtonOf(press.button()),
                         ShiftStateOf(press));
    });
    return consumed || TDialogForm::eventFilter(watched, event);
}

void TfrmPreferences::pgcPreferencesChange(int Page) {
    static const char* const hints[] = {PropertiesPageHint, ColoursPageHint, OptionsPageHint};
    // Pages 0 to 2 index the hint texts, and with no handler set nothing happens.
    if (OnPreferenceHint && Page >= 0 && Page < 3)
        OnPreferenceHint(this, hints[Page]);
}
