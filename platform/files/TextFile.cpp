/*
 * Reads lines from a file through a C stdio stream, and gathers written lines in memory until
 * Close hands them to TFileReplacement. System error numbers are mapped to run-time library codes
 * and messages through one table.
 */
#include "platform/files/TextFile.h"

#include "platform/files/FileHandle.h"
#include "platform/files/FileReplacement.h"
#include "platform/values/TextBytes.h"

#include <cerrno>
#include <cstdlib>
#include <memory>

namespace {

const char Utf8Bom[] = "\xEF\xBB\xBF";

struct TIoFault {
    int errorNumber;
    int code;
    const char* message;
};

const TIoFault kIoFaults[] = {
    {ENOENT, 2, "File not found"},
    {ENOTDIR, 3, "Invalid filename"},
    {ENAMETOOLONG, 3, "Invalid filename"},
    {EMFILE, 4, "Too many open files"},
    {ENFILE, 4, "Too many open files"},
    {EACCES, 5, "File access denied"},
    {EPERM, 5, "File access denied"},
    {EROFS, 5, "File access denied"},
    {EISDIR, 5, "File access denied"},
    {ENOSPC, 101, "Disk full"},
    {EDQUOT, 101, "Disk full"},
    {EFBIG, 101, "Disk full"},
};

// Returns null for any number not in the table; callers then fall back to the raw number.
const TIoFault* FindFault(int errorNumber) {
    for (const TIoFault& fault : kIoFaults)
        if (fault.errorNumber == errorNumber)
            return &fault;
    return nullptr;
}

int IoErrorCode(int errorNumber) {
    const TIoFault* fault = FindFault(errorNumber);
    return fault ? fault->code : errorNumber;
}

// For example, ENOSPC gives "Disk full", while EIO, which is not in the table, gives "I/O error"
// followed by its number.
QString IoErrorMessage(int errorNumber) {
    const TIoFault* fault = FindFault(errorNumber);
    return fault ? QString(fault->message) : Format("I/O error %d", errorNumber);
}

// The error number of the failure just seen, never 0.
int LastErrorNumber() {
    // errno is cleared before each call, so a failure that leaves it unset still yields a non-zero
    // code.
    return errno != 0 ? errno : EIO;
}

} // namespace

EInOutError::EInOutError(int errorNumber, const QString& Note)
    : Exception(IoErrorMessage(errorNumber) + Note), FErrorCode(IoErrorCode(errorNumber)) {}

TTextFileReader::TTextFileReader(const QString& FileName) {
    errno = 0;
    const int handle = FileOpenRegular(FileName, faRead);
    if (handle < 0)
        throw EInOutError(LastErrorNumber());
    FFile = fdopen(handle, "rb");
    // The FILE does not own the handle yet, so it is closed here after errno has been saved.
    if (!FFile) {
        const int errorNumber = LastErrorNumber();
        FileClose(handle);
        throw EInOutError(errorNumber);
    }
}

TTextFileReader::~TTextFileReader() {
    std::fclose(FFile);
}

bool TTextFileReader::Eof() {
    errno = 0;
    // Peeks one byte and pushes it back, so the next ReadLn still sees it.
    const int c = std::fgetc(FFile);
    if (c == EOF && std::ferror(FFile))
        throw EInOutError(LastErrorNumber());
    if (c == EOF)
        return true;
    std::ungetc(c, FFile);
    return false;
}

QString TTextFileReader::ReadLn() {
    char* buffer = nullptr;
    size_t capacity = 0;
    errno = 0;
    const ssize_t length = getline(&buffer, &capacity, FFile);
    // Frees getline's buffer on every path, including the throw.
    std::unique_ptr<char, decltype(&std::free)> owned(buffer, &std::free);
    if (length < 0) {
        if (std::ferror(FFile))
            throw EInOutError(LastErrorNumber());
        return QString(); // at the end, as the run-time library's ReadLn
    }
    QByteArray line(buffer, qsizetype(length));
    // "abc\r\n" becomes "abc" after both chops; a last line "abc\r" with no LF also loses its CR.
    if (line.endsWith('\n'))
        line.chop(1);
    if (line.endsWith('\r'))
        line.chop(1);
    if (FFirstLine && line.startsWith(Utf8Bom))
        line.remove(0, 3);
    FFirstLine = false;
    return BytesToText(line);
}

TTextFileWriter::TTextFileWriter(const QString& FileName) {
    try {
        FFile = std::make_unique<TFileReplacement>(FileName);
    } catch (const EReplaceError& error) {
        // Only the error number is kept, so for example ENOENT becomes code 2.
        throw EInOutError(error.ErrorNumber());
    }
}

TTextFileWriter::~TTextFileWriter() = default;

void TTextFileWriter::WriteLn(const QString& Line) {
    QByteArray bytes = TextToBytes(Line) + "\r\n";
    // The reader takes a leading byte-order mark off the first line, so a
    // first line whose own bytes begin with one gets a mark to lose.
    if (FFirstLine && bytes.startsWith(Utf8Bom))
        bytes.prepend(Utf8Bom);
    FFirstLine = false;
    FText += bytes;
}

void TTextFileWriter::Close() {
    try {
        // Commits with no backup; a note on where the old content lies follows the message.
        FFile->Commit(FText);
    } catch (const EReplaceError& error) {
        throw EInOutError(error.ErrorNumber(), error.KeptInNote());
    }
}
