#include "platform/files/FileAttributes.h"
#include "support/FakeServices.h"
#include "support/FileUsers.h"
#include "support/TestFiles.h"

#include <QDir>
#include <fcntl.h>
#include <gtest/gtest.h>
#include <optional>
#include <sys/stat.h>

namespace {

struct stat StatOf(const QString& Name) {
    struct stat info {};
    EXPECT_EQ(stat(QFile::encodeName(Name).constData(), &info), 0) << Name.toStdString();
    return info;
}

} // namespace

// A new file made in a folder whose default ACL gives it one takes the old
// file's owner, group, mode, ACL and attributes, and loses what the old file
// has not. A user who cannot give the owner back is told so, and the new
// file stays as it was made: the old mode and ACL would open it to the
// wrong users. A copy of the old file made by that user gets the old
// owner's access by an ACL entry instead.
TEST(FileAttributes, TheNewFileTakesWhatTheOldOneCarries) {
    if (geteuid() != 0)
        GTEST_SKIP() << "giving files to other users needs root";
    FakeServices fake;
    const QString folder = fake.Folder() + "/files", old = folder + "/old.gtg";
    ASSERT_TRUE(QDir().mkpath(folder));
    ASSERT_EQ(chmod(QFile::encodeName(fake.Folder()).constData(), 0755), 0);
    ASSERT_EQ(chmod(QFile::encodeName(folder).constData(), 0777), 0);
    const QByteArray acl = AccessAcl(0640, {1001}, 6);
    if (!SetAttribute(folder, "system.posix_acl_default", AccessAcl(0755, {1002}, 7)))
        GTEST_SKIP() << "the file system keeps no ACL";
    const struct {
        const char* What;
        bool WithAcl;
        uid_t Taker;
        bool Copy;
        bool Same;
    } cases[] = {
        {"an ACL, taken by root", true, 0, false, true},
        {"no ACL, taken by root", false, 0, false, true},
        {"an ACL, taken by another user", true, 1001, false, false},
        {"an ACL, a copy by another user", true, 1001, true, true},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.What);
        QFile::remove(old);
        WriteBytes(old, "old");
        ASSERT_EQ(chown(QFile::encodeName(old).constData(), 1000, 2000), 0);
        ASSERT_EQ(chmod(QFile::encodeName(old).constData(), 02640), 0);
        if (c.WithAcl) {
            ASSERT_TRUE(SetAttribute(old, "system.posix_acl_access", acl));
            ASSERT_TRUE(SetAttribute(old, "user.origin", "team"));
        } else {
            removexattr(QFile::encodeName(old).constData(), "system.posix_acl_access");
        }
        const QString fresh = folder + "/new.gtg";
        QFile::remove(fresh);
        bool same = false;
        {
            std::optional<FileSystemUser> user;
            if (c.Taker != 0)
                user.emplace(c.Taker, 2000);
            const int handle = open(QFile::encodeName(fresh).constData(),
                                    O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0600);
            ASSERT_GE(handle, 0);
            same = c.Copy ? GiveAccessOf(handle, old) : TakeFileAttributes(handle, old);
            close(handle);
        }
        EXPECT_EQ(same, c.Same);
        const struct stat was = StatOf(old), now = StatOf(fresh);
        EXPECT_EQ(now.st_uid, c.Taker == 0 ? was.st_uid : c.Taker);
        EXPECT_EQ(now.st_gid, was.st_gid);
        const QByteArray freshAcl = Attribute(fresh, "system.posix_acl_access");
        if (c.Taker == 0) {
            EXPECT_EQ(now.st_mode, was.st_mode);
            EXPECT_EQ(freshAcl, c.WithAcl ? acl : "");
        } else if (c.Copy) {
            // The taker reads and writes; the owner 1000 keeps rw by name,
            // 1001's entry is the owner's now, the group keeps read.
            EXPECT_EQ(freshAcl, AccessAcl(0640, {1000}, 6));
        } else {
            // As made: private, the folder's default entries masked out.
            EXPECT_EQ(now.st_mode & 0777, 0600u);
        }
        EXPECT_EQ(Attribute(fresh, "user.origin"), c.WithAcl && c.Same ? "team" : "");
    }
}
