/*
 * Keeps a list of named colour schemes that this object owns, and stores the list as an INI file
 * in the settings folder. The constructor loads the file. It falls back to the six built-in
 * schemes when the file is missing, holds no scheme or fails to load. The destructor writes the
 * list back only when something has changed it. Each scheme is one section named after the scheme,
 * with one foreground and one background integer per colour role. Names are cleaned of characters
 * that would break a section line, and a scheme added under an existing name replaces it.
 */
#include "engine/properties/ColourPresetPropertiesUn.h"

#include "engine/genlib/GenLibUn.h"
#include "platform/core/Exception.h"
#include "platform/files/IniFile.h"
#include "platform/values/Format.h"

#include <QFileInfo>

namespace {

const QString kFileName = "Colour Schemes.dat";
const QString kGeneralSection = "General";
const QString kTitleKey = "Title";
const QString kTitle = "Colour Scheme Presets File";

// The two keys under which one role's foreground and background colour values are stored in a
// scheme's section.
struct TPresetKeys {
    const char* Foreground;
    const char* Background;
};

// The keys of each role, in creation order.
constexpr std::array<TPresetKeys, WordGameColourRoleCount> kRoleKeys = {{
    {"RandomText", "RandomBG"},
    {"HighlightedText", "HighlightedBG"},
    {"WordText", "WordBG"},
    {"NewText", "NewBG"},
    {"OverlapText", "OverlapBG"},
    {"DummyText", "DummyBG"},
    {"DuplicateText", "DuplicateBG"},
    {"BlankText", "BlankBG"},
}};

struct TBuiltInScheme {
    const char* Name;
    TSchemeIndexes Indexes; // in AddScheme's order
};

// LoadDefaults installs these through AddScheme, so their names pass the same cleaning as any
// other name.
constexpr std::array<TBuiltInScheme, 6> kBuiltInSchemes = {{
    {"Default", {0, 15, 9, 15, 2, 15, 15, 9, 8, 15, 7, 15, 15, 13, 7, 7}},
    {"Nighttime", {12, 0, 9, 0, 2, 0, 0, 9, 8, 0, 7, 0, 13, 0, 7, 7}},
    {"Plain Gray", {0, 8, 9, 8, 2, 8, 15, 9, 0, 8, 7, 8, 15, 13, 7, 7}},
    {"Blue Skies", {4, 14, 14, 12, 12, 14, 14, 6, 6, 14, 8, 14, 14, 4, 0, 14}},
    {"Fiery Red", {11, 9, 1, 11, 12, 9, 12, 1, 0, 9, 8, 9, 9, 1, 0, 9}},
    {"Leafy Green", {15, 2, 2, 10, 1, 2, 9, 10, 11, 2, 11, 2, 3, 11, 7, 2}},
}};

// Brackets end a section header, '=' splits a key from its value, and control or separator
// characters would break the line, so none of these can stay in a section name.
bool IsUnsafeInSectionName(QChar c) {
    return c.category() == QChar::Other_Control || c == '[' || c == ']' || c == '=' ||
           c == QChar::LineSeparator || c == QChar::ParagraphSeparator;
}

// Empty when nothing of the name survives.
QString SafeSectionName(const QString& name) {
    // Each unsafe character becomes a space and the ends are then trimmed, so " Dusk]" becomes
    // "Dusk" and "[]" becomes empty.
    QString safe = name;
    for (QChar& c : safe)
        if (IsUnsafeInSectionName(c))
            c = ' ';
    return safe.trimmed();
}

// A key missing from the section falls back to the role's default preset index, so a partial
// section still yields a full scheme.
void ReadScheme(const TIniFile& ini, const QString& section, TWordGameColourPreferences& scheme) {
    for (int role = 0; role < WordGameColourRoleCount; ++role) {
        const auto r = TWordGameColourRole(role);
        // kRoleKeys and DefaultPresetIndexes are both indexed by the role's numeric value.
        const TPresetKeys& keys = kRoleKeys[size_t(role)];
        const TPresetIndexPair& defaults = DefaultPresetIndexes[size_t(role)];
        scheme.SetForeground(
            r, TColor(ini.ReadInteger(section, keys.Foreground, defaults.Foreground)));
        scheme.SetBackground(
            r, TColor(ini.ReadInteger(section, keys.Background, defaults.Background)));
    }
}

// A name set on the scheme object itself bypasses the list's checks; one
// that cannot be a section at all could never be read back and is left out.
void WriteScheme(TIniFile& ini, const TWordGameColourPreferences& scheme) {
    const QString section = SafeSectionName(scheme.SchemeName());
    if (section.isEmpty())
        return;
    // Keys are looked up by role, not by position, so this order only decides how the section is
    // laid out; ReadScheme finds each value by its key whatever the order.
    for (const TWordGameColourRole role : PresetsFileRoleOrder) {
        const TPresetKeys& keys = kRoleKeys[role];
        ini.WriteInteger(section, keys.Foreground, int(scheme.Foreground(role)));
        ini.WriteInteger(section, keys.Background, int(scheme.Background(role)));
    }
}

} // namespace

TGlyphtroveGameColourPresetProperties::TGlyphtroveGameColourPresetProperties()
    : FFolder(SettingsFolder()) {
    try {
        if (QFileInfo::exists(FileName()))
            LoadFromFile();
        if (FSchemes.empty())
            LoadDefaults();
    } catch (const std::exception& error) {
        LoadDefaults();
        ErrorMessage(QString::fromUtf8(error.what()));
    }
    // Clear, Append and AddScheme all set FModified while loading; clearing it here means the
    // destructor rewrites the file only after a later change.
    FModified = false;
}

// Errors are reported rather than thrown, because an exception leaving a destructor would end the
// program.
TGlyphtroveGameColourPresetProperties::~TGlyphtroveGameColourPresetProperties() {
    if (!FModified)
        return;
    try {
        SaveToFile();
    } catch (const std::exception& error) {
        // The old file is still in place; the changes of this list are lost.
        ErrorMessage(QString::fromUtf8(error.what()));
    }
}

QString TGlyphtroveGameColourPresetProperties::FileName() const {
    // The folder text is joined directly to the file name; no separator is added here.
    return FFolder + kFileName;
}

void TGlyphtroveGameColourPresetProperties::Clear() {
    FSchemes.clear();
    FModified = true;
}

void TGlyphtroveGameColourPresetProperties::Append(
    std::unique_ptr<TWordGameColourPreferences> Scheme) {
    FSchemes.push_back(std::move(Scheme));
    FModified = true;
}

void TGlyphtroveGameColourPresetProperties::CheckIndex(int Index) const {
    if (Index < 0 || Index >= Count())
        throw EListError(Index);
}

TWordGameColourPreferences*
TGlyphtroveGameColourPresetProperties::AddScheme(const QString& Name,
                                                 const TSchemeIndexes& Indexes) {
    auto scheme = std::make_unique<TWordGameColourPreferences>();
    // The name is cleaned first, so a name that cleans to empty raises before the list changes,
    // and the lookup below compares the cleaned name.
    scheme->SetSchemeName(SanitiseSchemeName(Name));
    // Indexes holds foreground then background for each role of AddSchemeRoleOrder: role i uses
    // Indexes[2*i] and Indexes[2*i+1], so for i = 1 that is Indexes[2] and Indexes[3].
    for (size_t i = 0; i < AddSchemeRoleOrder.size(); ++i) {
        scheme->SetForeground(AddSchemeRoleOrder[i], TColor(Indexes[2 * i]));
        scheme->SetBackground(AddSchemeRoleOrder[i], TColor(Indexes[2 * i + 1]));
    }
    // An existing scheme with exactly this name is removed and the new one appended, so replacing
    // a scheme moves it to the end of the list.
    const int existing = IndexOfScheme(scheme->SchemeName());
    if (existing >= 0)
        DeleteScheme(existing);
    // The list owns the scheme; the returned pointer stays valid until that scheme is deleted or
    // the list is cleared.
    TWordGameColourPreferences* added = scheme.get();
    Append(std::move(scheme));
    return added;
}

void TGlyphtroveGameColourPresetProperties::DeleteScheme(int Index) {
    CheckIndex(Index);
    // The erased scheme is destroyed, so any pointer to it got from GetScheme or AddScheme no
    // longer points to a scheme.
    FSchemes.erase(FSchemes.begin() + Index);
    FModified = true;
}

void TGlyphtroveGameColourPresetProperties::RenameScheme(int Index, const QString& Name) {
    // Only cleans the name; clashes with other schemes are checked by CheckNewSchemeName, not
    // here.
    GetScheme(Index)->SetSchemeName(SanitiseSchemeName(Name));
    FModified = true;
}

TWordGameColourPreferences* TGlyphtroveGameColourPresetProperties::GetScheme(int Index) const {
    CheckIndex(Index);
    return FSchemes[size_t(Index)].get();
}

QString TGlyphtroveGameColourPresetProperties::GetSchemeName(int Index) const {
    return GetScheme(Index)->SchemeName();
}

// Compares exactly, case included, and returns the first match.
int TGlyphtroveGameColourPresetProperties::IndexOfScheme(const QString& Name) const {
    for (int i = 0; i < Count(); ++i)
        if (FSchemes[size_t(i)]->SchemeName() == Name)
            return i;
    return -1;
}

QStringList& TGlyphtroveGameColourPresetProperties::GetNames(QStringList& List) const {
    List.clear();
    for (const auto& scheme : FSchemes)
        List.append(scheme->SchemeName());
    return List;
}

void TGlyphtroveGameColourPresetProperties::LoadFromFile() {
    Clear();
    const TIniFile ini(FileName());
    // A missing Title reads back as kTitle itself, so only a file whose title differs is refused.
    if (ini.ReadString(kGeneralSection, kTitleKey, kTitle) != kTitle)
        throw Exception("Colour scheme file is not valid");
    const QStringList sections = ini.ReadSections();
    // The first section holds the title, whatever its name.
    for (int i = 1; i < sections.size(); ++i) {
        auto scheme = std::make_unique<TWordGameColourPreferences>();
        // The section name becomes the scheme's name as it stands, without passing through
        // SanitiseSchemeName.
        scheme->SetSchemeName(sections[i]);
        ReadScheme(ini, sections[i], *scheme);
        Append(std::move(scheme));
    }
}

void TGlyphtroveGameColourPresetProperties::SaveToFile() {
    TIniFile ini(FileName(), TIniFile::omEmpty);
    // The General section is written before any scheme, so it is the first section, the one
    // LoadFromFile skips.
    ini.WriteString(kGeneralSection, kTitleKey, kTitle);
    // WriteScheme skips a scheme whose name cleans to empty.
    for (const auto& scheme : FSchemes)
        WriteScheme(ini, *scheme);
    ini.UpdateFile();
}

void TGlyphtroveGameColourPresetProperties::LoadDefaults() {
    // Clear and AddScheme leave FModified set; the constructor clears it after its own call.
    Clear();
    for (const TBuiltInScheme& scheme : kBuiltInSchemes)
        AddScheme(scheme.Name, scheme.Indexes);
}

void TGlyphtroveGameColourPresetProperties::CheckNewSchemeName(const QString& Name,
                                                               int Index) const {
    // Checks the cleaned name, as AddScheme and RenameScheme would store it; a name that cannot be
    // cleaned raises here first.
    const QString name = SanitiseSchemeName(Name);
    if (SameIniName(name, kGeneralSection))
        throw Exception(Format("The name \"%s\" is used by the colour scheme file itself. "
                               "Please choose another name.",
                               name));
    // Index names a scheme being renamed, which may keep its own name. With a negative Index, the
    // scheme with exactly this name is left out of the check, since AddScheme would replace it.
    // For example, with Index -1 and "Dusk" at index 2, kept is 2 and only the other entries are
    // compared.
    const int kept = Index >= 0 ? Index : IndexOfScheme(name);
    for (int i = 0; i < Count(); ++i)
        if (i != kept && SameIniName(GetSchemeName(i), name))
            throw Exception(Format("There is already a colour scheme named \"%s\". Please "
                                   "choose another name.",
                                   GetSchemeName(i)));
}

QString TGlyphtroveGameColourPresetProperties::SanitiseSchemeName(const QString& Name) {
    const QString safe = SafeSectionName(Name);
    // The message quotes the name as given, not the cleaned one.
    if (safe.isEmpty())
        throw Exception(Format("\"%s\" is not a valid colour scheme name", Name));
    return safe;
}
