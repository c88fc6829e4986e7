#include "platform/FileReplacement.h"
#include "platform/FileHandle.h"
#include "support/FakeServices.h"
#include "support/FileSizeLimit.h"
#include "support/TestFiles.h"

#include <QDir>
#include <gtest/gtest.h>
#include <optional>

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
    file.Commit("new", [&] {
        beforeSwap = ReadBytes(path);
        EXPECT_EQ(Listing(folder).count(',') + 1, 2);
    });
    EXPECT_EQ(beforeSwap, "old bytes");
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
        bool BeforeSwapRaises;
        std::string Message;
    } cases[] = {
        {"data.bin", true, "refused"},
        {"taken", false, "Cannot create file " + (folder + "/taken").toStdString()},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.Name.toStdString());
        EXPECT_EQ(MessageOf([&] {
                      TFileReplacement file(folder + "/" + c.Name);
                      file.Commit("new", [&] {
                          if (c.BeforeSwapRaises)
                              throw Exception("refused");
                      });
                  }),
                  c.Message);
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
            message = MessageOf([&] { file.Commit(bytes, [&] { kept = ReadBytes(path); }); });
        }
        EXPECT_EQ(kept, old);
        EXPECT_EQ(message, c.Fits ? "" : "Stream write error");
        EXPECT_EQ(ReadBytes(path), c.Fits ? bytes : old);
        EXPECT_EQ(ReadBytes(folder + "/other.bin"), ReadBytes(path));
        EXPECT_EQ(Listing(folder).toStdString(), "data.bin,other.bin");
    }
}
