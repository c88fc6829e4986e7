#pragma once

#include <QDir>
#include <QFile>
#include <QProcess>
#include <QString>
#include <QStringList>
#include <unistd.h>

// A small btrfs file system in an image file, mounted on a loop device
// while it lives: a copy-on-write disk, where writing over a file's blocks
// needs new room that fallocate does not reserve. Mounted() false, with
// Reason() saying why, where the system offers no such disk (no root, no
// btrfs-progs, a kernel or sandbox without loop mounts).
class CopyOnWriteDisk {
public:
    // Options as mount takes them ("noacl": a file system without ACLs).
    CopyOnWriteDisk(const QString& Folder, int MiB, const QString& Options = "defaults")
        : FFolder(Folder + "/mnt") {
        const QString image = Folder + "/btrfs.img";
        QDir().mkpath(FFolder);
        if (geteuid() != 0) {
            FReason = "mounting a disk image needs root";
            return;
        }
        QFile file(image);
        if (!file.open(QIODevice::WriteOnly) || !file.resize(qint64(MiB) << 20)) {
            FReason = "no room for the disk image";
            return;
        }
        file.close();
        if (!Run("mkfs.btrfs", {"-q", "--mixed", "-f", image})) {
            FReason = "mkfs.btrfs (btrfs-progs) is missing or failed: " + FOutput;
            return;
        }
        FMounted = Run("mount", {"-o", "loop," + Options, image, FFolder});
        if (!FMounted)
            FReason = "this kernel or sandbox mounts no btrfs loop image: " + FOutput;
    }
    ~CopyOnWriteDisk() {
        if (FMounted)
            Run("umount", {FFolder});
    }
    CopyOnWriteDisk(const CopyOnWriteDisk&) = delete;
    CopyOnWriteDisk& operator=(const CopyOnWriteDisk&) = delete;

    bool Mounted() const { return FMounted; }
    const QString& Reason() const { return FReason; }
    const QString& Folder() const { return FFolder; }

    // Fills the disk with files of its own, Piece bytes each, until nothing
    // is left, then deletes Pieces of them; false when it could not.
    bool FillAllBut(int Pieces, qint64 Piece) {
        const QByteArray bytes(Piece, 'f');
        int made = 0;
        for (bool room = true; room; ++made) {
            QFile filler(FFolder + QString("/filler%1").arg(made));
            room = filler.open(QIODevice::WriteOnly) && filler.write(bytes) == bytes.size() &&
                   filler.flush();
        }
        for (int piece = 0; piece < Pieces; ++piece)
            if (!QFile::remove(FFolder + QString("/filler%1").arg(piece)))
                return false;
        // Freed room counts once the file system has committed.
        sync();
        return made > Pieces;
    }

private:
    bool Run(const QString& Program, const QStringList& Arguments) {
        QProcess process;
        process.setProcessChannelMode(QProcess::MergedChannels);
        process.start(Program, Arguments);
        const bool ran = process.waitForFinished(60000);
        FOutput = QString::fromLocal8Bit(process.readAll()).trimmed();
        return ran && process.exitStatus() == QProcess::NormalExit && process.exitCode() == 0;
    }
    QString FFolder;
    QString FReason;
    QString FOutput;
    bool FMounted = false;
};
