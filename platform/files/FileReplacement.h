#pragma once

#include "platform/core/Exception.h"

#include <QByteArray>
#include <QString>
#include <cstdint>

// Why a replacement failed: the step, and the system's error number. The
// writers of the program's files turn it into their own messages.
class EReplaceError : public Exception {
public:
    enum TStep : uint8_t {
        rsReadOnly, // the file's permission bits let nobody, or not this user, write it
        rsOpen,     // no file can be made beside it nor the file written in place
        rsWrite,    // writing or flushing the new content failed
        rsRename,   // the new file cannot take the name
        rsKeepOld,  // no copy of the old content can be made, or the backup not replaced
    };
    EReplaceError(TStep Step, int ErrorNumber, const QString& FileName,
                  const QString& KeptIn = QString());
    TStep Step() const { return FStep; }
    int ErrorNumber() const { return FErrorNumber; }
    // The file the step failed on.
    const QString& FileName() const { return FFileName; }
    // Why, in words: "The file is read-only" or the system's text.
    QString Reason() const;
    // Where the old content lies when even writing it back failed, to
    // follow a message: the copy made before the file changed. Empty where
    // the old content is in the file, or in the backup.
    QString KeptInNote() const;

private:
    TStep FStep;
    int FErrorNumber;
    QString FFileName;
    QString FKeptIn;
};

// The new content of a file, put at its name so that the file stays what it
// was besides its bytes, and no failure costs the old content.
//
// As a rule the content is written beside the file under a name of its own,
// private to the user until it has the old file's owner, group, mode, ACL
// and extended attributes, and takes the file's name only once it is
// complete and on the disk: a write that fails or is cut short never touches
// the file at the name.
//
// Where that new file would not be the same file (the owner cannot be given
// back, the ACL or an attribute not copied, the file has other names that
// would keep the old content), where the file system refuses renames, or the
// folder refuses new files, the file is written in place instead, as careful
// editors do. There a complete copy of the old content is made and flushed
// first: the backup, or a copy of its own that goes once the new content is
// in. Only where the folder refuses new files is the old content held in
// memory alone. Any failure after the first changed byte writes the old
// content back; should even that fail, the copy keeps it.
class TFileReplacement {
public:
    // Raises EReplaceError rsReadOnly for a file that IsReadOnlyFile, and
    // rsOpen when no file can be made in the target's folder nor the target
    // opened in place, or FileName's links loop.
    explicit TFileReplacement(const QString& FileName);
    ~TFileReplacement();
    TFileReplacement(const TFileReplacement&) = delete;
    TFileReplacement& operator=(const TFileReplacement&) = delete;

    // The name the new content takes: FileName, or the file its symbolic
    // links lead to, so that a save through a link leaves the link in place.
    const QString& TargetName() const { return FTargetName; }
    // True when the file is to be written in place.
    bool InPlace() const { return FInPlace; }

    // Puts Bytes at the name, on the disk. A BackupName (not the target's
    // own name, nor a folder's) then holds the old content, replaced as a
    // whole: where the old backup cannot be replaced, or there is no room
    // for it, nothing changes. Raises EReplaceError: rsWrite when writing or
    // flushing fails, rsRename when the new file cannot take the name,
    // rsKeepOld when the old content cannot be kept.
    void Commit(const QByteArray& Bytes, const QString& BackupName = QString());

private:
    bool CreateBesideTarget();
    void OpenTargetInPlace();
    bool KeepOldBeside(const QString& BackupName);
    void ServeInPlace(const QByteArray& Bytes, const QString& BackupName);
    void CommitInPlace(const QByteArray& Bytes, const QString& BackupName);
    QString KeepOldInPlace(const QByteArray& Old, const QString& BackupName);
    void PutBackupWithoutRename(const QByteArray& Old, const QString& BackupName);
    [[noreturn]] void Fail(EReplaceError::TStep Step, int ErrorNumber,
                           const QString& KeptIn = QString()) const;
    [[noreturn]] void FailInPlace(int ErrorNumber, bool Restored, const QString& Copy) const;

    QString FFileName;
    QString FTargetName;
    QString FTemporaryName;
    int FHandle = -1;
    bool FInPlace = false;
    bool FCommitted = false;
};
