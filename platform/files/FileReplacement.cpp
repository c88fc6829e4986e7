#include "platform/files/FileReplacement.h"

#include "platform/files/FileAttributes.h"
#include "platform/files/FileHandle.h"
#include "platform/values/Format.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QRandomGenerator>
#include <cerrno>
#include <cstring>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace {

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

// A new, empty file at Name, write-only, that nobody but this user can
// open before it is given its rights; -1 when it cannot be made.
int CreateNew(const QString& Name) {
    return open(QFile::encodeName(Name).constData(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0600);
}

// Runs Make on free names beside FileName until one is taken, naming it in
// TemporaryName; false when none can be made (errno tells why).
template <typename Make>
bool MakeBeside(const QString& FileName, QString& TemporaryName, Make make) {
    for (int attempt = 0; attempt < NameAttempts; ++attempt) {
        // Beside the file, so that a rename stays within its file system.
        TemporaryName = TemporaryNameBeside(FileName);
        if (make(TemporaryName))
            return true;
        if (errno != EEXIST)
            return false;
    }
    return false;
}

// A new file beside FileName (CreateNew), named in TemporaryName; -1 when
// none can be made (errno tells why).
int CreateBeside(const QString& FileName, QString& TemporaryName) {
    int handle = -1;
    MakeBeside(FileName, TemporaryName, [&](const QString& Name) {
        handle = CreateNew(Name);
        return handle >= 0;
    });
    return handle;
}

// A folder that refuses new files to this user, or a file system that
// takes none.
bool RefusesNewFiles(int ErrorNumber) {
    return ErrorNumber == EACCES || ErrorNumber == EPERM || ErrorNumber == EROFS;
}

// How many names the file has; 0 when there is none.
nlink_t LinkCount(const QString& FileName) {
    struct stat info;
    return stat(QFile::encodeName(FileName).constData(), &info) == 0 ? info.st_nlink : 0;
}

bool WriteWhole(int Handle, const QByteArray& Bytes) {
    return FileWrite(Handle, Bytes.constData(), int(Bytes.size())) == Bytes.size();
}

// The whole content of the file behind Handle, read from its start.
bool ReadWhole(int Handle, QByteArray& Bytes) {
    Bytes.clear();
    if (FileSeek(Handle, 0, soBeginning) != 0)
        return false;
    char block[64 * 1024];
    for (;;) {
        const int got = FileRead(Handle, block, int(sizeof block));
        if (got <= 0)
            return got == 0;
        Bytes.append(block, got);
    }
}

bool ReadWholeFile(const QString& FileName, QByteArray& Bytes) {
    const int handle = FileOpenRegular(FileName, faRead);
    if (handle < 0)
        return false;
    const bool read = ReadWhole(handle, Bytes);
    const int error = errno;
    // Only read: closing cannot lose anything.
    FileClose(handle);
    errno = error;
    return read;
}

// Bytes from the start of the file behind Handle, which then ends there.
bool WriteFromStart(int Handle, const QByteArray& Bytes) {
    return FileSeek(Handle, 0, soBeginning) == 0 && WriteWhole(Handle, Bytes) &&
           FileTruncate(Handle, Bytes.size());
}

// True when what was written is on the disk. The handle is closed either
// way; errno tells why it failed.
bool FlushAndClose(int& Handle) {
    const bool flushed = fsync(Handle) == 0;
    const int error = errno;
    const bool closed = close(Handle) == 0;
    if (!flushed)
        errno = error;
    Handle = -1;
    return flushed && closed;
}

// Fills the new file behind Handle with Bytes, a copy of the file at
// Original, open to whom Original is, and closes it; false when any of it
// failed (errno tells why).
bool FillCopy(int Handle, const QByteArray& Bytes, const QString& Original) {
    // The rights before the bytes: whoever opens the file meanwhile could
    // read on through that handle.
    const bool filled = GiveAccessOf(Handle, Original) && WriteWhole(Handle, Bytes);
    const int error = errno;
    const bool flushed = FlushAndClose(Handle);
    if (!filled)
        errno = error;
    return filled && flushed;
}

// Deletes a file of our own making beside the target, whose loss costs
// nothing: should it stay, it is a hidden copy of content still at hand.
void DropOwnFile(const QString& Name) {
    const int error = errno;
    DeleteFile(Name);
    errno = error;
}

// A complete copy of Bytes, the content of Original, beside it under a
// name of its own, named in CopyName; false when it cannot be made, with
// CopyName empty when not even an empty file could be.
bool CopyBeside(const QByteArray& Bytes, const QString& Original, QString& CopyName) {
    const int handle = CreateBeside(Original, CopyName);
    if (handle < 0) {
        CopyName.clear();
        return false;
    }
    if (FillCopy(handle, Bytes, Original))
        return true;
    DropOwnFile(CopyName);
    return false;
}

// True when the file system in Own's folder refuses renames: then Own, a
// file of our own making, cannot even take a free name. Where it can, Own
// now has that name.
bool RenameRefusedBeside(QString& Own) {
    const int error = errno;
    QString free;
    const bool moved = MakeBeside(Own, free, [&](const QString& Name) {
        if (FileExists(Name)) {
            errno = EEXIST;
            return false;
        }
        return MoveFile(Own, Name);
    });
    const bool refused =
        !moved && (errno == EPERM || errno == EXDEV || errno == ENOSYS || errno == EOPNOTSUPP);
    if (moved)
        Own = free;
    errno = error;
    return refused;
}

// The mode a new file of the user's gets: 0666 less the umask.
mode_t NewFileMode() {
    const mode_t mask = umask(0);
    umask(mask);
    return 0666 & ~mask;
}

} // namespace

EReplaceError::EReplaceError(TStep Step, int ErrorNumber, const QString& FileName,
                             const QString& KeptIn)
    : Exception(Format("Cannot replace file %s", FileName)), FStep(Step),
      FErrorNumber(ErrorNumber != 0 ? ErrorNumber : EIO), FFileName(FileName), FKeptIn(KeptIn) {}

QString EReplaceError::KeptInNote() const {
    return FKeptIn.isEmpty()
               ? QString()
               : Format(". The old content is kept in \"%s\"", QDir::toNativeSeparators(FKeptIn));
}

QString EReplaceError::Reason() const {
    return FStep == rsReadOnly ? QStringLiteral("The file is read-only")
                               : QString::fromLocal8Bit(strerror(FErrorNumber));
}

TFileReplacement::TFileReplacement(const QString& FileName)
    : FFileName(FileName), FTargetName(FileLinkTarget(FileName)) {
    if (FTargetName.isEmpty())
        throw EReplaceError(EReplaceError::rsOpen, ELOOP, FileName);
    if (IsReadOnlyFile(FTargetName))
        throw EReplaceError(EReplaceError::rsReadOnly, EACCES, FileName);
    if (!CreateBesideTarget())
        OpenTargetInPlace();
    if (FHandle < 0)
        Fail(EReplaceError::rsOpen, errno);
}

TFileReplacement::~TFileReplacement() {
    // Only read or abandoned here: nothing of the user's is lost on close.
    if (FHandle >= 0)
        close(FHandle);
    if (!FCommitted && !FInPlace)
        DropOwnFile(FTemporaryName);
}

void TFileReplacement::Fail(EReplaceError::TStep Step, int ErrorNumber,
                            const QString& KeptIn) const {
    throw EReplaceError(Step, ErrorNumber, FFileName, KeptIn);
}

// False where the file is to be written in place: the folder refuses new
// files, or the new file would not be the same as the old one.
bool TFileReplacement::CreateBesideTarget() {
    FHandle = CreateBeside(FTargetName, FTemporaryName);
    if (FHandle < 0)
        return !RefusesNewFiles(errno);
    // Where nothing stands the file is the user's new one, with the mode
    // of one; it is still empty, so nobody can read anything through it.
    const bool same = FileExists(FTargetName)
                          ? TakeFileAttributes(FHandle, FTargetName) && LinkCount(FTargetName) <= 1
                          : fchmod(FHandle, NewFileMode()) == 0;
    if (same)
        return true;
    // Empty: nothing of the user's is lost however the close ends.
    close(FHandle);
    FHandle = -1;
    DropOwnFile(FTemporaryName);
    return false;
}

void TFileReplacement::OpenTargetInPlace() {
    // Read too, for the copy of the old content. Locked as any writer of a
    // game file, so that a reader never sees it half written.
    FHandle = FileOpen(FTargetName, faReadWrite);
    FInPlace = FHandle >= 0;
}

void TFileReplacement::Commit(const QByteArray& Bytes, const QString& BackupName) {
    if (FInPlace) {
        CommitInPlace(Bytes, BackupName);
        return;
    }
    // The bytes reach the disk before the name moves, so that a crash leaves
    // the old file or the whole new one at the name, never an empty one.
    const bool written = WriteWhole(FHandle, Bytes);
    const int error = errno;
    if (!FlushAndClose(FHandle) || !written)
        Fail(EReplaceError::rsWrite, written ? errno : error);
    if (!KeepOldBeside(BackupName)) {
        ServeInPlace(Bytes, BackupName);
        return;
    }
    if (MoveFile(FTemporaryName, FTargetName)) {
        FCommitted = true;
        return;
    }
    const int refusal = errno;
    if (!RenameRefusedBeside(FTemporaryName))
        Fail(EReplaceError::rsRename, refusal);
    ServeInPlace(Bytes, BackupName);
}

// Makes BackupName the old file, as a second name of it or a copy beside,
// taking the backup's name at once. False when the file system refuses
// renames; raises rsKeepOld when the backup cannot be made or replaced.
bool TFileReplacement::KeepOldBeside(const QString& BackupName) {
    if (BackupName.isEmpty() || BackupName == FTargetName || !FileExists(FTargetName) ||
        QFileInfo(BackupName).isDir())
        return true;
    QString kept;
    QByteArray old;
    const bool made =
        MakeBeside(FTargetName, kept,
                   [&](const QString& Name) { return LinkFile(FTargetName, Name); }) ||
        (ReadWholeFile(FTargetName, old) && CopyBeside(old, FTargetName, kept));
    if (!made)
        Fail(EReplaceError::rsKeepOld, errno);
    if (MoveFile(kept, BackupName))
        return true;
    const int error = errno;
    const bool refused = RenameRefusedBeside(kept);
    DropOwnFile(kept);
    if (!refused)
        Fail(EReplaceError::rsKeepOld, error);
    return false;
}

// Where renames are refused: the file takes the new content in place, a
// new one made at its name.
void TFileReplacement::ServeInPlace(const QByteArray& Bytes, const QString& BackupName) {
    DropOwnFile(FTemporaryName);
    const bool created = !FileExists(FTargetName);
    if (created) {
        FHandle = open(QFile::encodeName(FTargetName).constData(),
                       O_RDWR | O_CREAT | O_EXCL | O_CLOEXEC, NewFileMode());
        FInPlace = FHandle >= 0;
    } else {
        OpenTargetInPlace();
    }
    if (FHandle < 0)
        Fail(EReplaceError::rsOpen, errno);
    try {
        CommitInPlace(Bytes, BackupName);
    } catch (const EReplaceError&) {
        if (created)
            DropOwnFile(FTargetName);
        throw;
    }
}

void TFileReplacement::CommitInPlace(const QByteArray& Bytes, const QString& BackupName) {
    QByteArray old;
    if (!ReadWhole(FHandle, old))
        Fail(EReplaceError::rsKeepOld, errno);
    const QString copy = KeepOldInPlace(old, BackupName);
    // The room is made first, so that a full disk mostly stops the save
    // before a byte changes; but copy-on-write, network and FUSE file
    // systems can still fail a write after it, so the old content is
    // written back on any failure.
    if (!FileReserve(FHandle, Bytes.size())) {
        const int error = errno;
        // Nothing was written: only a length the reservation left needs
        // mending, and the copy holds the content should that fail.
        FailInPlace(error, FileTruncate(FHandle, old.size()), copy);
    }
    const bool written = WriteFromStart(FHandle, Bytes) && fsync(FHandle) == 0;
    const int error = errno;
    if (!written) {
        FailInPlace(error, WriteFromStart(FHandle, old) && fsync(FHandle) == 0, copy);
    }
    FCommitted = true;
    const int handle = FHandle;
    FHandle = -1;
    // Flushed above: a close that fails loses nothing.
    close(handle);
    if (!copy.isEmpty())
        DropOwnFile(copy);
}

// Raises rsWrite for a write in place that failed. Where the old content
// is back in the file, a copy of its own made of it goes; else the copy
// stays and the error names it.
void TFileReplacement::FailInPlace(int ErrorNumber, bool Restored, const QString& Copy) const {
    if (Restored && !Copy.isEmpty())
        DropOwnFile(Copy);
    Fail(EReplaceError::rsWrite, ErrorNumber, Restored ? QString() : Copy);
}

// A complete, flushed copy of Old, the target's content, before a byte of
// it changes: the backup, or else a copy of its own whose name is returned
// (to go once the new content is in). Empty too where the folder refuses new
// files: the old content is then in memory alone.
QString TFileReplacement::KeepOldInPlace(const QByteArray& Old, const QString& BackupName) {
    const bool toBackup = !BackupName.isEmpty() && BackupName != FTargetName;
    if (toBackup && QFileInfo(BackupName).isDir())
        return QString();
    QString copy;
    if (!CopyBeside(Old, FTargetName, copy)) {
        if (copy.isEmpty() && RefusesNewFiles(errno))
            return QString();
        Fail(EReplaceError::rsKeepOld, errno);
    }
    if (!toBackup || MoveFile(copy, BackupName))
        return toBackup ? QString() : copy;
    const int error = errno;
    const bool refused = RenameRefusedBeside(copy);
    DropOwnFile(copy);
    if (!refused)
        Fail(EReplaceError::rsKeepOld, error);
    PutBackupWithoutRename(Old, BackupName);
    return QString();
}

// Where nothing can be renamed the backup is made new under its own name:
// the old one goes first, so that a backup that was a second name of the
// target never takes the new content.
void TFileReplacement::PutBackupWithoutRename(const QByteArray& Old, const QString& BackupName) {
    if (!DeleteFile(BackupName) && errno != ENOENT)
        Fail(EReplaceError::rsKeepOld, errno);
    const int handle = CreateNew(BackupName);
    if (handle < 0)
        Fail(EReplaceError::rsKeepOld, errno);
    if (!FillCopy(handle, Old, FTargetName)) {
        const int error = errno;
        DropOwnFile(BackupName);
        Fail(EReplaceError::rsKeepOld, error);
    }
}
