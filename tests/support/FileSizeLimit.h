#pragma once

#include "platform/files/FileHandle.h"

#include <QFile>

#include <cerrno>
#include <csignal>
#include <sys/resource.h>

// Makes every write that would grow a file beyond Bytes fail (EFBIG) while
// it lives: a way to make a save fail even for root, who ignores
// permissions.
class FileSizeLimit {
public:
    explicit FileSizeLimit(rlim_t bytes) {
        FOldHandler = std::signal(SIGXFSZ, SIG_IGN);
        getrlimit(RLIMIT_FSIZE, &FOld);
        rlimit limit = FOld;
        limit.rlim_cur = bytes;
        setrlimit(RLIMIT_FSIZE, &limit);
    }
    ~FileSizeLimit() {
        setrlimit(RLIMIT_FSIZE, &FOld);
        std::signal(SIGXFSZ, FOldHandler);
    }
    FileSizeLimit(const FileSizeLimit&) = delete;
    FileSizeLimit& operator=(const FileSizeLimit&) = delete;

private:
    rlimit FOld{};
    void (*FOldHandler)(int);
};

// While it lives, the file layer meets a file system that cannot reserve
// room ahead (ext2, NFSv3, many FUSE file systems): fallocate fails with
// EOPNOTSUPP.
class NoReservation {
public:
    NoReservation() : FOld(SetFileAllocate(Unsupported)) {}
    ~NoReservation() { SetFileAllocate(FOld); }
    NoReservation(const NoReservation&) = delete;
    NoReservation& operator=(const NoReservation&) = delete;

private:
    static int Unsupported(int, int, int64_t, int64_t) {
        errno = EOPNOTSUPP;
        return -1;
    }
    TFileAllocate FOld;
};

// While it lives, the file layer meets a file system whose writes, links
// and renames fail as Fault says (SetFileFault).
class FileFaults {
public:
    explicit FileFaults(TFileFault Fault) : FOld(SetFileFault(std::move(Fault))) {}
    ~FileFaults() { SetFileFault(std::move(FOld)); }
    FileFaults(const FileFaults&) = delete;
    FileFaults& operator=(const FileFaults&) = delete;

private:
    TFileFault FOld;
};

// Makes writes fail from the Nth on (only the Nth when Once), as a full
// copy-on-write disk or a network file system does after the room was
// made; the first failing write may first cut CutShort to half its length,
// as a write that stopped part way leaves a file.
inline TFileFault FailWrites(int Nth, bool Once, const QString& CutShort = QString()) {
    int count = 0;
    return [=](TFileCall Call, const QString&) mutable {
        if (Call != fcWrite || ++count < Nth || (Once && count > Nth))
            return 0;
        if (count == Nth && !CutShort.isEmpty())
            QFile(CutShort).resize(QFile(CutShort).size() / 2);
        return ENOSPC;
    };
}
