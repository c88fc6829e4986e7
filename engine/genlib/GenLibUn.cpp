/*
 * Gathers small helpers built on the platform services object: message-box prompts, shell opening
 * with its error text, time differences split into days, hours, minutes and seconds or written as
 * text, temporary folder and file names, special-folder lookup, extension replacement, and running
 * a program from a Windows-style command line. The prompts and ShellOpenFile pass straight to
 * services(). The time helpers all go through DateTimeToSeconds and SplitSeconds. CreateTempFile
 * and GetTempDirectory build on TempFilePath, which raises when services() reports no temporary
 * folder. RunProcess splits its command line with the local tokenizer, then either detaches the
 * program or waits for it through QProcess, raising at the first step that fails.
 */
#include "engine/genlib/GenLibUn.h"

#include "platform/core/Exception.h"
#include "platform/core/Services.h"

#include <QDir>
#include <QFileInfo>
#include <QProcess>
#include <QStandardPaths>
#include <QTemporaryFile>
#include <cerrno>

bool ConfirmMessage(const QString& Text) {
    // Any answer but Yes, a closed box included, gives false.
    return services().MessageDlg(Text, mtConfirmation, mbYes | mbNo) == mrYes;
}

bool ConfirmCancelMessage(const QString& Text, bool& Cancelled) {
    const int answer = services().MessageDlg(Text, mtConfirmation, mbYes | mbNo | mbCancel);
    // Any result other than Yes or No counts as cancelled, so a caller can tell "No" apart from
    // "stop".
    Cancelled = answer != mrYes && answer != mrNo;
    return answer == mrYes;
}

void ErrorMessage(const QString& Text) {
    services().MessageDlg(Text, mtError, mbOK);
}

namespace {

// Turns a shell result of 32 or below into a description; a code the table lacks reads "unknown
// error".
QString ShellErrorText(int Code) {
    switch (Code) {
    case 0:
        return "The operating system is out of memory or resources";
    case 2:
        return "The specified file was not found";
    case 3:
        return "The specified path was not found";
    case 5:
        return "The operating system denied access to the specified file";
    case 8:
        return "There was not enough memory to complete the operation";
    case 11:
        return "The .EXE file is invalid (non-Win32 .EXE or error in .EXE image)";
    case 26:
        return "A sharing violation occurred";
    case 27:
        return "The filename association is incomplete or invalid";
    case 28:
        return "The DDE transaction could not be completed because the request timed out";
    case 29:
        return "The DDE transaction failed";
    case 30:
        return "The DDE transaction could not be completed because other DDE transactions were "
               "being processed";
    case 31:
        return "There is no application associated with the given filename extension";
    case 32:
        return "The specified dynamic-link library was not found";
    }
    return "unknown error";
}

// Integer division peels off each unit: 90061 gives 1 day and a rest of 3661, then 1 hour, 1
// minute and 1 second. Days is taken first so the rest stays in 64 bits.
void SplitSeconds(int64_t Total, int& Days, int& Hours, int& Minutes, int& Seconds) {
    Days = int(Total / 86400);
    const int64_t rest = Total - int64_t(Days) * 86400;
    Hours = int(rest / 3600);
    Minutes = int((rest - Hours * 3600) / 60);
    Seconds = int((rest - Hours * 3600) % 60);
}

// A comma goes before the part only when Text already holds one, and zero adds nothing, so skipped
// parts leave no stray comma.
void AppendPart(QString& Text, int Value, const char* Unit) {
    if (Value == 0)
        return;
    if (!Text.isEmpty())
        Text += ", ";
    Text += Format("%d %s", Value, QString(Unit));
    if (Value > 1)
        Text += "s";
}

// Negative for a moment still to come or a negative duration (whose time
// of day the date-time scale would count forward).
int64_t ElapsedSeconds(bool SinceNow, TDateTime Moment) {
    if (SinceNow)
        return DateTimeToSeconds(services().Now()) - DateTimeToSeconds(Moment);
    // With SinceNow false the moment is itself a duration; a negative one gives -1, which
    // ElapsedTimeText turns into "".
    return Moment < 0 ? -1 : DateTimeToSeconds(Moment);
}

// The folder of a Windows shell-folder identifier, where Linux has one.
QString ShellFolderPath(int Identifier) {
    switch (Identifier) {
    case 0x00: // desktop
    case 0x10: // desktop folder
        return QStandardPaths::writableLocation(QStandardPaths::DesktopLocation);
    case 0x02: // programs
    case 0x0B: // start menu
        return QStandardPaths::writableLocation(QStandardPaths::ApplicationsLocation);
    case 0x05: // personal: the documents folder
        return services().DocumentsFolder();
    case 0x14: // fonts
        return QStandardPaths::writableLocation(QStandardPaths::FontsLocation);
    case 0x1A: // application data
        return QStandardPaths::writableLocation(QStandardPaths::GenericConfigLocation);
    case 0x20: // internet cache
        return QStandardPaths::writableLocation(QStandardPaths::GenericCacheLocation);
    }
    return QString();
}

} // namespace

int ShellOpenFile(const QString& FileName, const QString& Parameters, QString& ErrorText) {
    const int code = services().ShellOpen(FileName, Parameters);
    // Only codes above 32 succeed, so ErrorText is emptied for them and filled from the table
    // otherwise.
    ErrorText = code > 32 ? QString() : ShellErrorText(code);
    return code;
}

int64_t DateTimeToSeconds(TDateTime Moment) {
    // Integer division truncates toward zero, so 1999 ms gives 1 second and -1999 ms gives -1.
    return DateTimeToMSecs(Moment) / 1000;
}

void DateTimeDifference(TDateTime A, TDateTime B, int& Days, int& Hours, int& Minutes,
                        int& Seconds) {
    // Both moments are cut to whole seconds before subtracting, so the parts count whole-second
    // steps, not the exact gap.
    SplitSeconds(DateTimeToSeconds(B) - DateTimeToSeconds(A), Days, Hours, Minutes, Seconds);
}

QString ElapsedTimeText(bool SinceNow, TDateTime Moment) {
    const int64_t total = ElapsedSeconds(SinceNow, Moment);
    // Zero, a moment still to come and a negative duration all give the empty text.
    if (total <= 0)
        return QString();
    int days, hours, minutes, seconds;
    // For example, 3605 seconds splits into 0 days, 1 hour, 0 minutes and 5 seconds, which the
    // calls below write as "1 hour, 5 seconds".
    SplitSeconds(total, days, hours, minutes, seconds);
    QString text;
    AppendPart(text, days, "day");
    AppendPart(text, hours, "hour");
    AppendPart(text, minutes, "minute");
    AppendPart(text, seconds, "second");
    return text;
}

QString GetTempDirectory() {
    try {
        // An empty name leaves just the folder with its trailing '/'.
        return TempFilePath(QString());
    } catch (const Exception& error) {
        ErrorMessage(error.Message());
        return QString();
    }
}

QString TempFilePath(const QString& Name) {
    // Cleared first so the number in the error message comes from the folder lookup and not from
    // an earlier call.
    errno = 0;
    QString folder = services().TempFolder();
    if (folder.isEmpty())
        throw Exception::CreateFmt("Cannot find a valid TEMP directory (%d)", errno);
    if (!folder.endsWith('/'))
        folder += '/';
    return folder + Name;
}

QString CreateTempFile(const QString& Name) {
    const QFileInfo name(Name);
    // The extension keeps its dot only when there is one: "notes" gives the template
    // "notes-XXXXXX", and "archive.tar.gz" gives "archive.tar-XXXXXX.gz", since only the last
    // suffix moves after the random part.
    const QString extension = name.suffix().isEmpty() ? QString() : "." + name.suffix();
    QTemporaryFile file(TempFilePath(name.completeBaseName() + "-XXXXXX" + extension));
    // The file must outlive the QTemporaryFile object, which would otherwise delete it when this
    // function returns.
    file.setAutoRemove(false);
    if (!file.open())
        throw EFCreateError(Format("Cannot create file %s", file.fileTemplate()));
    return file.fileName();
}

void GetSpecialFolder(int Kind, QString& Path) {
    // Entries 0..11, 12..23 and 24..29 of the shell's identifiers.
    const int index = Kind & 0x7F;
    Path.clear();
    // The top bit of Kind is dropped, so 0x85 and 5 both give the documents folder; 16 maps to
    // identifier 0x14, the fonts folder, while 13 maps to 0x11, which has no case and leaves Path
    // empty.
    if (index < 12)
        Path = ShellFolderPath(index);
    else if (index < 24)
        Path = ShellFolderPath(index - 12 + 0x10);
    else if (index < 30)
        Path = ShellFolderPath(index - 24 + 0x1D);
}

void ChangeFileExtension(const QString& FileName, const QString& Extension, QString& Result) {
    // Only a dot in the file's own name starts an extension, not one in a
    // folder name ("my.puzzles/animals").
    const int lastDot = FileName.lastIndexOf('.');
    // "notes" has no dot and gets ".txt" appended; "a/b.html" has its dot after the last '/' and
    // becomes "a/b.txt"; a name ending in a dot keeps that dot and gains just the extension.
    if (lastDot < 0 || lastDot < FileName.lastIndexOf('/'))
        Result = FileName + "." + Extension;
    else
        Result = FileName.left(lastDot + 1) + Extension;
}

namespace {

bool IsBlank(QChar C) {
    return C == ' ' || C == '\t';
}

void SkipBlanks(const QString& Line, int& Pos) {
    while (Pos < Line.size() && IsBlank(Line[Pos]))
        ++Pos;
}

// The program name ends at the first blank, or at the closing quote when it
// starts with one; backslashes are path separators there, not escapes.
QString TakeProgramName(const QString& Line, int& Pos) {
    QString name;
    if (Pos < Line.size() && Line[Pos] == '"') {
        ++Pos;
        while (Pos < Line.size() && Line[Pos] != '"')
            name += Line[Pos++];
        // An unclosed quote takes the rest of the line as the name; only a closing quote is
        // stepped over.
        if (Pos < Line.size())
            ++Pos;
        return name;
    }
    while (Pos < Line.size() && !IsBlank(Line[Pos]))
        name += Line[Pos++];
    return name;
}

// One argument: 2n backslashes before a quote give n and the quote toggles
// quoting, 2n+1 give n and a literal quote; a doubled quote inside quotes
// is one literal quote; other backslashes stand as they are.
QString TakeArgument(const QString& Line, int& Pos) {
    QString argument;
    bool quoted = false;
    // The argument ends at the first unquoted blank or at the end of Line; blanks inside quotes
    // become part of it.
    while (Pos < Line.size() && (quoted || !IsBlank(Line[Pos]))) {
        int backslashes = 0;
        while (Pos < Line.size() && Line[Pos] == '\\') {
            ++backslashes;
            ++Pos;
        }
        if (Pos < Line.size() && Line[Pos] == '"') {
            // x\"y has one backslash before the quote, so it gives no backslash and a literal
            // quote, x"y; x\\"y gives one backslash and opens quoting.
            argument += QString(backslashes / 2, '\\');
            if (backslashes % 2 == 1) {
                argument += '"';
            } else if (quoted && Pos + 1 < Line.size() && Line[Pos + 1] == '"') {
                argument += '"';
                ++Pos;
            } else {
                quoted = !quoted;
            }
            ++Pos;
        } else {
            argument += QString(backslashes, '\\');
            // A blank after backslashes outside quotes is left for the loop test to end the
            // argument on.
            if (Pos < Line.size() && (quoted || !IsBlank(Line[Pos])))
                argument += Line[Pos++];
        }
    }
    return argument;
}

// The result always has at least one element, the program name, even for an empty or all-blank
// Line; "C:\Program Files\x.exe" -a "b c" gives the name and the two arguments -a and b c.
QStringList SplitCommandLine(const QString& Line) {
    QStringList parts;
    int pos = 0;
    SkipBlanks(Line, pos);
    parts << TakeProgramName(Line, pos);
    // Blanks are skipped before each argument, so runs of blanks and trailing blanks give no empty
    // arguments.
    for (SkipBlanks(Line, pos); pos < Line.size(); SkipBlanks(Line, pos))
        parts << TakeArgument(Line, pos);
    return parts;
}

} // namespace

void CheckProcessStep(bool Succeeded, const QString& Message) {
    if (!Succeeded)
        throw Exception(Message);
}

int RunProcess(const QString& CommandLine, bool Wait) {
    static const QString CreateProcessError = "Error during CreateProcess";
    QStringList arguments = SplitCommandLine(CommandLine);
    // SplitCommandLine always yields a first element, so takeFirst never meets an empty list; an
    // empty name is checked next.
    const QString program = arguments.takeFirst();
    CheckProcessStep(!program.isEmpty(), CreateProcessError);
    if (!Wait) {
        CheckProcessStep(QProcess::startDetached(program, arguments), CreateProcessError);
        return 0;
    }
    QProcess process;
    // The child writes to this process's own output and error streams, and reads end-of-file at
    // once from the null device rather than waiting on input.
    process.setProcessChannelMode(QProcess::ForwardedChannels);
    process.setStandardInputFile(QProcess::nullDevice());
    process.start(program, arguments);
    CheckProcessStep(process.waitForStarted(-1), CreateProcessError);
    CheckProcessStep(process.waitForFinished(-1), "Error in WaitForSingleObject");
    // A program ended by a signal has no exit code to read.
    CheckProcessStep(process.exitStatus() == QProcess::NormalExit, "Error in GetExitCodeProcess");
    const int exitCode = process.exitCode();
    process.close();
    CheckProcessStep(process.state() == QProcess::NotRunning, "Error in process Close Handle");
    return exitCode;
}
