#include "platform/files/FileReplacement.h"
#include "platform/files/FileHandle.h"
#include "support/FakeServices.h"
#include "support/FileSizeLimit.h"
#include "support/TestFiles.h"

#include <QDir>
#include <gtest/gtest.h>
#include <optional>
#include <sys/stat.h>

namespace {

QString Listing(const QString& Folder) {
    return QDir(Folder)
        .entryList(QDir::AllEntries | QDir::Hidden | QDir::System | QDir::NoDotAndDotDot,
                   QDir::Name)
        .join(",");
}

} // namespace

// Until it is committed the new file is nowhere to be seen at the name, and
// the step before the swap still finds the old file there.
TEST(FileReplacement, TakesTheNameOnlyWhenCommitted) {
    FakeServices fake;
    const QString folder = fake.Folder() + "/files", path = folder + "/data.bin";
    ASSERT_TRUE(QDir().mkpath(folder));
    WriteBytes(path, "old bytes");
    { const TFileReplacement unfinished(path); }
    EXPECT_EQ(ReadBytes(path), "old bytes");
    EXPECT_EQ(Listing(folder).toStdString(), "data.bin");

    TFileReplacement file(path);
    EXPECT_FALSE(file.InPlace());
    QByteArray beforeSwap;
    int filesBeforeSwap = 0;
    {
        const FileFaults swap([&](TFileCall Call, const QString& NewName) {
            if (Call == fcRename && NewName == path) {
                beforeSwap = ReadBytes(path);
                filesBeforeSwap = Listing(folder).count(',') + 1;
            }
            return 0;
        });
        file.Commit("new");
    }
    EXPECT_EQ(beforeSwap, "old bytes");
    EXPECT_EQ(filesBeforeSwap, 2);
    EXPECT_EQ(ReadBytes(path), "new");
    EXPECT_EQ(Listing(folder).toStdString(), "data.bin");
}

// Whatever stops the swap, the name keeps what it held and the new file is
// gone.
TEST(FileReplacement, AFailedCommitLeavesNothingOfItsOwn) {
    FakeServices fake;
    const QString folder = fake.Folder() + "/files";
    ASSERT_TRUE(QDir().mkpath(folder + "/taken"));
    WriteBytes(folder + "/data.bin", "old bytes");
    const struct {
        QString Name;
        bool SwapFails;
    } cases[] = {
        {"data.bin", true},
        {"taken", false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.Name.toStdString());
        const FileFaults faults([&](TFileCall Call, const QString&) {
            return c.SwapFails && Call == fcRename ? EIO : 0;
        });
        try {
            TFileReplacement file(folder + "/" + c.Name);
            file.Commit("new");
            ADD_FAILURE() << "committed";
        } catch (const EReplaceError& error) {
            EXPECT_EQ(error.Step(), EReplaceError::rsRename);
        }
        EXPECT_EQ(Listing(folder).toStdString(), "data.bin,taken");
        EXPECT_EQ(ReadBytes(folder + "/data.bin"), "old bytes");
        EXPECT_TRUE(QDir(folder + "/taken").isEmpty());
    }
}

// A file with a second name is written in place, so that both names keep
// holding one file. The old content is there when KeepOld runs; the room
// for the new one is made before it is written, also where the file system
// cannot reserve ahead, so a full disk leaves the old content whole and of
// its old length.
TEST(FileReplacement, AFileWrittenInPlaceKeepsItsOldContentWhenTheDiskIsFull) {
    FakeServices fake;
    const QString folder = fake.Folder() + "/files", path = folder + "/data.bin";
    ASSERT_TRUE(QDir().mkpath(folder));
    const QByteArray old(1000, 'o');
    const struct {
        const char* What;
        bool Reserves;
        int NewSize;
        rlim_t Room;
        bool Fits;
    } cases[] = {
        {"larger, reserved", true, 3000, RLIM_INFINITY, true},
        {"larger, written as zeros", false, 3000, RLIM_INFINITY, true},
        {"shorter", false, 500, 1000, true},
        {"full, reserved", true, 3000, 2000, false},
        {"full, no room past the old end", false, 3000, 1000, false},
        {"full part way", false, 3000, 2000, false},
        {"full at the last byte", false, 3000, 2999, false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.What);
        QDir(folder).removeRecursively();
        ASSERT_TRUE(QDir().mkpath(folder));
        WriteBytes(path, old);
        ASSERT_TRUE(LinkFile(path, folder + "/other.bin"));
        const QByteArray bytes(c.NewSize, 'n');
        QByteArray kept;
        std::string message;
        {
            std::optional<NoReservation> noReservation;
            if (!c.Reserves)
                noReservation.emplace();
            const FileSizeLimit room(c.Room);
            TFileReplacement file(path);
            EXPECT_TRUE(file.InPlace());
            const FileFaults firstWrite([&](TFileCall Call, const QString&) {
                if (Call == fcWrite && kept.isEmpty())
                    kept = ReadBytes(path);
                return 0;
            });
            message = MessageOf([&] { file.Commit(bytes); });
        }
        EXPECT_EQ(kept, old);
        EXPECT_EQ(message, c.Fits ? "" : "Cannot replace file " + path.toStdString());
        EXPECT_EQ(ReadBytes(path), c.Fits ? bytes : old);
        EXPECT_EQ(ReadBytes(folder + "/other.bin"), ReadBytes(path));
        EXPECT_EQ(Listing(folder).toStdString(), "data.bin,other.bin");
    }
}

// On a file system that refuses renames the file is written in place, a
// new one made at its name with the mode of a new file; nothing of the
// replacement's own is left beside it.
TEST(FileReplacement, WhereRenamesAreRefusedTheFileIsWrittenInPlace) {
    FakeServices fake;
    const QString folder = fake.Folder() + "/files";
    const struct UmaskScope {
        mode_t Old = umask(027);
        ~UmaskScope() { umask(Old); }
    } umaskScope;
    for (const bool existing : {true, false}) {
        SCOPED_TRACE(existing ? "over a file" : "a new file");
        QDir(folder).removeRecursively();
        ASSERT_TRUE(QDir().mkpath(folder));
        const QString path = folder + "/data.bin";
        if (existing) {
            WriteBytes(path, "old bytes");
            ASSERT_EQ(chmod(QFile::encodeName(path).constData(), 0604), 0);
        }
        {
            const FileFaults refused(
                [](TFileCall Call, const QString&) { return Call == fcRename ? EPERM : 0; });
            TFileReplacement file(path);
            EXPECT_EQ(MessageOf([&] { file.Commit("new"); }), "");
        }
        EXPECT_EQ(ReadBytes(path), "new");
        struct stat info {};
        ASSERT_EQ(stat(QFile::encodeName(path).constData(), &info), 0);
        EXPECT_EQ(info.st_mode & 07777, existing ? 0604u : 0640u);
        EXPECT_EQ(Listing(folder).toStdString(), "data.bin");
    }
}
