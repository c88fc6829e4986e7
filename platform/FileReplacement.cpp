#include "platform/FileReplacement.h"

#include "platform/Exception.h"
#include "platform/FileAttributes.h"
#include "platform/FileHandle.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QRandomGenerator>
#include <QSaveFile>
#include <cerrno>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace {

const char ReadOnlyReason[] = "The file is read-only";

// Names are drawn until one is free; a user's file is never opened.
constexpr int NameAttempts = 100;

// Hidden, and short whatever the file is called, so that a long name still
// leaves room for it.
QString TemporaryNameBeside(const QString& FileName) {
    static const char Letters[] = "abcdefghijklmnopqrstuvwxyzABCDEFGHIJKLMNOPQRSTUVWXYZ0123456789";
    QString name = QStringLiteral(".glyphtrove-");
    for (int i = 0; i < 8; ++i)
        name += QLatin1Char(Letters[QRandomGenerator::system()->bounded(int(sizeof Letters) - 1)]);
    return QFileInfo(FileName).path() + '/' + name;
}

// A new, empty file beside FileName, write-only, named in TemporaryName;
// -1 when none can be made (errno tells why).
int CreateBeside(const QString& FileName, QString& TemporaryName) {
    for (int attempt = 0; attempt < NameAttempts; ++attempt) {
        // Beside the file, so that the rename stays within its file system.
        TemporaryName = TemporaryNameBeside(FileName);
        // The mode a new file of the user's gets: 0666 less the umask.
        const int handle = open(QFile::encodeName(TemporaryName).constData(),
                                O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0666);
        if (handle >= 0 || errno != EEXIST)
            return handle;
    }
    return -1;
}

// How many names the file has; 0 when there is none.
nlink_t LinkCount(const QString& FileName) {
    struct stat info;
    return stat(QFile::encodeName(FileName).constData(), &info) == 0 ? info.st_nlink : 0;
}

bool WriteWhole(int Handle, const QByteArray& Bytes) {
    return FileWrite(Handle, Bytes.constData(), int(Bytes.size())) == Bytes.size();
}

bool CopyBytes(int From, int To) {
    char block[64 * 1024];
    for (;;) {
        const int got = FileRead(From, block, int(sizeof block));
        if (got <= 0)
            return got == 0;
        if (FileWrite(To, block, got) != got)
            return false;
    }
}

// True when what was written is on the disk. The handle is closed either
// way.
bool FlushAndClose(int& Handle) {
    const bool flushed = fsync(Handle) == 0;
    const bool closed = close(Handle) == 0;
    Handle = -1;
    return flushed && closed;
}

} // namespace

TFileReplacement::TFileReplacement(const QString& FileName)
    : FFileName(FileName), FTargetName(FileLinkTarget(FileName)) {
    if (FTargetName.isEmpty())
        throw EFCreateError(Format("Cannot create file %s", FileName));
    if (IsReadOnlyFile(FTargetName))
        throw EFCreateError(Format("Cannot create file \"%s\". %s",
                                   QDir::toNativeSeparators(FileName), ReadOnlyReason));
    if (!CreateBesideTarget())
        OpenTargetInPlace();
    if (FHandle < 0)
        throw EFCreateError(Format("Cannot create file %s", FileName));
}

TFileReplacement::~TFileReplacement() {
    if (FHandle >= 0)
        close(FHandle);
    if (!FCommitted && !FInPlace)
        DeleteFile(FTemporaryName);
}

// False where the file is to be written in place: the folder refuses new
// files, or the new file would not be the same as the old one.
bool TFileReplacement::CreateBesideTarget() {
    FHandle = CreateBeside(FTargetName, FTemporaryName);
    if (FHandle < 0)
        return errno != EACCES && errno != EPERM;
    if (TakeFileAttributes(FHandle, FTargetName) && LinkCount(FTargetName) <= 1)
        return true;
    close(FHandle);
    FHandle = -1;
    DeleteFile(FTemporaryName);
    return false;
}

void TFileReplacement::OpenTargetInPlace() {
    // Locked as any writer of a game file, so that a reader never sees it
    // half written.
    FHandle = FileOpen(FTargetName, faWrite);
    FInPlace = FHandle >= 0;
}

void TFileReplacement::Commit(const QByteArray& Bytes, const std::function<void()>& KeepOld) {
    if (FInPlace) {
        CommitInPlace(Bytes, KeepOld);
        return;
    }
    // The bytes reach the disk before the name moves, so that a crash leaves
    // the old file or the whole new one at the name, never an empty one.
    const bool written = WriteWhole(FHandle, Bytes);
    if (!FlushAndClose(FHandle) || !written)
        throw EWriteError();
    KeepOld();
    if (!MoveFile(FTemporaryName, FTargetName))
        throw EFCreateError(Format("Cannot create file %s", FFileName));
    FCommitted = true;
}

void TFileReplacement::CommitInPlace(const QByteArray& Bytes,
                                     const std::function<void()>& KeepOld) {
    KeepOld();
    if (!FileReserve(FHandle, Bytes.size()))
        throw EWriteError();
    // An older content that was longer must not trail the new one.
    const bool written = WriteWhole(FHandle, Bytes) && FileTruncate(FHandle, Bytes.size());
    if (!FlushAndClose(FHandle) || !written)
        throw EWriteError();
    FCommitted = true;
}

bool CopyFileAs(const QString& FileName, const QString& CopyName) {
    const int from = FileOpenRegular(FileName, faRead);
    if (from < 0)
        return false;
    QString temporary;
    int to = CreateBeside(CopyName, temporary);
    if (to < 0) {
        FileClose(from);
        return false;
    }
    TakeFileAttributes(to, FileName);
    const bool copied = CopyBytes(from, to);
    FileClose(from);
    if (FlushAndClose(to) && copied && MoveFile(temporary, CopyName))
        return true;
    DeleteFile(temporary);
    return false;
}

bool OpenSaveFile(QSaveFile& File) {
    // Refused whoever runs the program, as a game file is.
    if (IsReadOnlyFile(File.fileName())) {
        errno = EACCES;
        return false;
    }
    if (!File.open(QIODevice::WriteOnly | QIODevice::Unbuffered))
        return false;
    // QSaveFile follows links and copies the mode only as far as the
    // user's own access: root's new file of a 0444 one was 0644, and the
    // group was lost.
    TakeFileAttributes(File.handle(), File.fileName());
    return true;
}

QString SaveFileErrorString(const QSaveFile& File) {
    if (!File.isOpen() && IsReadOnlyFile(File.fileName()))
        return ReadOnlyReason;
    return File.errorString();
}
