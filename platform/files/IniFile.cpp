/*
 * Holds an INI file in a SimpleIni object behind TIniFile: the constructor loads the whole file
 * once, and UpdateFile writes it back whole through TFileReplacement. On the way in, bytes are
 * decoded by the system's text rule and handed to the parser as UTF-8. On the way out, every name
 * and value is checked against what the format can hold before it is stored, so that the saved
 * file reads back as it was written. Free functions compare names as the INI layer does and find
 * the settings folder.
 */
#include "platform/files/IniFile.h"

#include "platform/core/Exception.h"
#include "platform/core/Services.h"
#include "platform/files/FileHandle.h"
#include "platform/files/FileReplacement.h"
#include "platform/values/Convert.h"
#include "platform/values/Format.h"
#include "platform/values/TextBytes.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QStandardPaths>
#include <list>
#include <string>

#define SI_IMPLEMENTATION
#define SI_NO_CONVERSION
#include <SimpleIni.h>

namespace {

// Larger files are not settings files; reading them would only cost memory.
constexpr qint64 kMaxIniFileSize = 16 * 1024 * 1024;

// Valid UTF-8 as it is; any other bytes re-coded from Windows-1252.
QByteArray ToUtf8(const QByteArray& bytes) {
    // The parser is set up for UTF-8 (TData), so any Windows-1252 input is re-coded before it sees
    // the text.
    return BytesToText(bytes).toUtf8();
}

// A NUL would end the parse early and lose the rest of the file.
QByteArray ReadIniBytes(const QString& fileName) {
    return ReadFileBytes(fileName, kMaxIniFileSize).replace('\0', ' ');
}

// NUL counts as well: names and values reach SimpleIni as C strings through constData, so a NUL
// would cut them short.
bool HasLineBreak(const QString& text) {
    return text.contains('\r') || text.contains('\n') || text.contains(QChar(0));
}

// The parser trims blanks and tabs around names when it loads, so a name with blank ends would
// read back as a different name.
bool HasBlankEnds(const QString& text) {
    auto blank = [](QChar c) { return c == ' ' || c == '\t'; };
    return !text.isEmpty() && (blank(text.front()) || blank(text.back()));
}

void Refuse(const QString& what, const QString& text) {
    throw Exception(Format("%s \"%s\" cannot be stored in an INI file", what, text));
}

// A "]" would end the header line early.
void CheckSection(const QString& section) {
    if (section.isEmpty() || HasLineBreak(section) || section.contains(']') ||
        HasBlankEnds(section))
        Refuse("Section name", section);
}

// A key starting with "[" would read back as a section header, and one starting with ";" or "#" as
// a comment.
void CheckIdent(const QString& ident) {
    if (ident.isEmpty() || HasLineBreak(ident) || ident.contains('=') || HasBlankEnds(ident) ||
        ident.startsWith('[') || ident.startsWith(';') || ident.startsWith('#'))
        Refuse("Key name", ident);
}

// Blanks at the ends are allowed here, though they are trimmed on reading.
void CheckValue(const QString& value) {
    if (HasLineBreak(value))
        Refuse("Value", value);
}

using TNames = CSimpleIniA::TNamesDepend;

// Names are sorted into the order they were loaded or added in. Entries with an empty name are
// left out, such as the nameless section SimpleIni keeps for keys above the first header.
QStringList InLoadOrder(TNames names) {
    names.sort(CSimpleIniA::Entry::LoadOrder());
    QStringList result;
    for (const auto& entry : names)
        if (*entry.pItem)
            result.append(QString::fromUtf8(entry.pItem));
    return result;
}

// An empty name is refused outright rather than taken as the current folder.
bool IsWritableFolder(const QString& folder) {
    const QFileInfo info(folder);
    return !folder.isEmpty() && info.isDir() && info.isWritable();
}

// For example, "/opt/app" becomes "/opt/app/", and "/opt/app/" stays as it is.
QString WithSeparator(const QString& folder) {
    return folder.endsWith('/') ? folder : folder + '/';
}

} // namespace

// Keeps the SimpleIni type out of IniFile.h. The arguments are UTF-8 on, no duplicate keys, and no
// multi-line values.
struct TIniFile::TData {
    CSimpleIniA Ini{true, false, false};
};

TIniFile::TIniFile(const QString& FileName, TOpenMode Mode)
    : FFileName(FileName), FData(std::make_unique<TData>()) {
    // Writes "key=value" with no spaces around "="; this is set before the early return so that
    // empty files save the same way.
    FData->Ini.SetSpaces(false);
    if (Mode == omEmpty || !QFileInfo::exists(FileName))
        return;
    const QByteArray text = ToUtf8(ReadIniBytes(FileName));
    // A negative SI_Error from the parser means the text could not be taken; a missing file never
    // gets this far.
    if (FData->Ini.LoadData(text.constData(), size_t(text.size())) < 0)
        throw EFOpenError(Format("Cannot open file \"%s\". The file cannot be read",
                                 QDir::toNativeSeparators(FileName)));
}

TIniFile::~TIniFile() = default;

QString TIniFile::ReadString(const QString& Section, const QString& Ident,
                             const QString& Default) const {
    // A null default lets a key that is present but empty be told apart from a missing one.
    const char* value =
        FData->Ini.GetValue(Section.toUtf8().constData(), Ident.toUtf8().constData(), nullptr);
    return value ? QString::fromUtf8(value) : Default;
}

int TIniFile::ReadInteger(const QString& Section, const QString& Ident, int Default) const {
    // A missing key passes empty text, which the conversion turns into Default.
    return StrToIntDef(ReadString(Section, Ident, QString()), Default);
}

bool TIniFile::SectionExists(const QString& Section) const {
    return FData->Ini.GetSection(Section.toUtf8().constData()) != nullptr;
}

bool TIniFile::ValueExists(const QString& Section, const QString& Ident) const {
    return FData->Ini.KeyExists(Section.toUtf8().constData(), Ident.toUtf8().constData());
}

QStringList TIniFile::ReadSections() const {
    TNames names;
    FData->Ini.GetAllSections(names);
    return InLoadOrder(names);
}

QStringList TIniFile::ReadSection(const QString& Section) const {
    TNames names;
    FData->Ini.GetAllKeys(Section.toUtf8().constData(), names);
    return InLoadOrder(names);
}

void TIniFile::WriteString(const QString& Section, const QString& Ident, const QString& Value) {
    CheckSection(Section);
    CheckIdent(Ident);
    CheckValue(Value);
    if (FData->Ini.SetValue(Section.toUtf8().constData(), Ident.toUtf8().constData(),
                            Value.toUtf8().constData()) < 0)
        throw Exception("Out of memory");
}

void TIniFile::WriteInteger(const QString& Section, const QString& Ident, int Value) {
    WriteString(Section, Ident, QString::number(Value));
}

void TIniFile::EraseSection(const QString& Section) {
    // A null key deletes the whole section with its keys.
    FData->Ini.Delete(Section.toUtf8().constData(), nullptr);
}

void TIniFile::DeleteKey(const QString& Section, const QString& Ident) {
    FData->Ini.Delete(Section.toUtf8().constData(), Ident.toUtf8().constData());
}

void TIniFile::Clear() {
    FData->Ini.Reset();
}

void TIniFile::UpdateFile() {
    std::string text;
    // The false means no byte-order mark; the encoding is chosen below instead.
    if (FData->Ini.Save(text, false) < 0)
        throw EFCreateError(Format("Cannot create file \"%s\". The data cannot be written",
                                   QDir::toNativeSeparators(FFileName)));
    // The file is read back as one text, so it is written as one: a file of
    // mixed encodings would read as Windows-1252 throughout.
    const QByteArray bytes = TextToBytes(QString::fromUtf8(text.data(), qsizetype(text.size())));
    try {
        // Commits at once with no backup; an EReplaceError's reason and kept-in note become the
        // EFCreateError message.
        TFileReplacement(FFileName).Commit(bytes);
    } catch (const EReplaceError& error) {
        throw EFCreateError(Format("Cannot create file \"%s\". %s%s",
                                   QDir::toNativeSeparators(FFileName), error.Reason(),
                                   error.KeptInNote()));
    }
}

bool SameIniName(const QString& A, const QString& B) {
    if (A.size() != B.size())
        return false;
    // Only A-Z fold, by adding 32: "K" (75) becomes "k" (107), while letters such as "Ä" are
    // compared as they are.
    auto fold = [](QChar c) { return c >= 'A' && c <= 'Z' ? QChar(c.unicode() + 32) : c; };
    for (qsizetype i = 0; i < A.size(); ++i)
        if (fold(A[i]) != fold(B[i]))
            return false;
    return true;
}

QString SettingsFolder() {
    const QString program = services().ProgramFolder();
    // The program folder is used first; the per-user folder is used only when that one cannot be
    // written.
    if (IsWritableFolder(program))
        return WithSeparator(program);
    const QString folder =
        QStandardPaths::writableLocation(QStandardPaths::GenericConfigLocation) + "/Glyphtrove";
    // Creates the folder and any missing parents.
    QDir().mkpath(folder);
    return WithSeparator(folder);
}
