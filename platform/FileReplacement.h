#pragma once

#include <QByteArray>
#include <QString>
#include <functional>

class QSaveFile;

// The new content of a file, put at its name so that the file stays what it
// was besides its bytes, and a failed write never costs the old content.
//
// As a rule the content is written beside the file under a name of its own
// and takes the file's name only once it is complete and on the disk, with
// the old file's owner, group, mode, ACL and extended attributes: a write
// that fails or is cut short never touches the file at the name.
//
// Where that new file would not be the same file (the owner cannot be given
// back, the ACL or an attribute not copied, the file has other names that
// would keep the old content) or the folder refuses new files, the file is
// written in place instead, as careful editors do. There the old content is
// kept first, and the room for the new one is made before a byte of the old
// changes: a full disk stops the save with the old content whole.
class TFileReplacement {
public:
    // Raises EFCreateError "Cannot create file "%s". The file is read-only"
    // for a file that IsReadOnlyFile, and "Cannot create file %s"
    // (FileName) when no file can be made in the target's folder nor the
    // target written in place, or FileName's links loop.
    explicit TFileReplacement(const QString& FileName);
    ~TFileReplacement();
    TFileReplacement(const TFileReplacement&) = delete;
    TFileReplacement& operator=(const TFileReplacement&) = delete;

    // The name the new content takes: FileName, or the file its symbolic
    // links lead to, so that a save through a link leaves the link in place.
    const QString& TargetName() const { return FTargetName; }
    // True when the file is written in place: the old content then stays
    // only where KeepOld copies it.
    bool InPlace() const { return FInPlace; }

    // Puts Bytes at the name, on the disk, and runs KeepOld while the old
    // file still stands whole at the name: beside, once the new file is
    // written and flushed, just before it takes the name; in place, before
    // anything of the file changes. Raises EWriteError when writing or
    // flushing fails (in place, the room for Bytes is made first, and
    // where it cannot be the file is left as it was) and EFCreateError
    // "Cannot create file %s" when the new file cannot take the name.
    void Commit(const QByteArray& Bytes, const std::function<void()>& KeepOld);

private:
    bool CreateBesideTarget();
    void OpenTargetInPlace();
    void CommitInPlace(const QByteArray& Bytes, const std::function<void()>& KeepOld);

    QString FFileName;
    QString FTargetName;
    QString FTemporaryName;
    int FHandle = -1;
    bool FInPlace = false;
    bool FCommitted = false;
};

// Makes CopyName a copy of the file at FileName, its bytes and what
// TakeFileAttributes gives: written beside CopyName and flushed before it
// takes that name, so that a file there stays until the copy is whole.
// False when the copy could not be made.
bool CopyFileAs(const QString& FileName, const QString& CopyName);

// Opens File, write-only, on a new file for its name with the attributes of
// the file it replaces (TakeFileAttributes). Unbuffered, so that a short
// write fails at once: a buffered QSaveFile can lose the error of its final
// flush and commit a truncated file. False when it cannot be opened, with
// errno EACCES for a file that IsReadOnlyFile.
bool OpenSaveFile(QSaveFile& File);
// Why opening, writing or committing File failed.
QString SaveFileErrorString(const QSaveFile& File);
