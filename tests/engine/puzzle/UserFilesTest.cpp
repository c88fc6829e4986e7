// The files a user names: every writer that replaces one keeps it as the
// user set it up (its mode, its group, the symbolic links leading to it),
// and every reader refuses what is no regular file at once.

#include "engine/puzzle/GlyphtroveUn.h"
#include "platform/files/FileHandle.h"
#include "platform/files/IniFile.h"
#include "support/CopyOnWriteDisk.h"
#include "support/FakeServices.h"
#include "support/FileSizeLimit.h"
#include "support/FileUsers.h"
#include "support/LargeInputs.h"
#include "support/OddFiles.h"
#include "support/TestFiles.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QRegularExpression>
#include <fcntl.h>
#include <functional>
#include <gtest/gtest.h>
#include <optional>
#include <sys/stat.h>
#include <unistd.h>

namespace {

struct TWriter {
    const char* Name;
    const char* Extension;
    std::function<void(TGlyphtroveEditor&, const QString&)> Write;
};

const TWriter kWriters[] = {
    {"game file", "gtg", [](TGlyphtroveEditor& P, const QString& F) { P.SaveToFile(F); }},
    {"text export", "gtx", [](TGlyphtroveEditor& P, const QString& F) { P.ExportToTextFile(F); }},
    {"HTML page", "html",
     [](TGlyphtroveEditor& P, const QString& F) {
         QString used;
         P.ExportHTML(F, used);
     }},
    {"word list", "txt",
     [](TGlyphtroveEditor& P, const QString& F) { P.WishList()->SaveToTextFile(F); }},
    {"settings file", "dat",
     [](TGlyphtroveEditor&, const QString& F) {
         TIniFile ini(F, TIniFile::omEmpty);
         ini.WriteString("OPTIONS", "Timer", "1");
         ini.UpdateFile();
     }},
};

struct stat StatOf(const QString& Name) {
    struct stat info {};
    EXPECT_EQ(stat(QFile::encodeName(Name).constData(), &info), 0) << Name.toStdString();
    return info;
}

mode_t ModeOf(const QString& Name) {
    return StatOf(Name).st_mode & 07777;
}

// A group the test may give a file other than its own: any group for root,
// else one the user belongs to besides the main one (the main one when
// there is none, so the group part then checks nothing).
gid_t OtherGroup() {
    if (geteuid() == 0)
        return getegid() + 4242;
    gid_t groups[64];
    const int count = getgroups(64, groups);
    for (int i = 0; i < count; ++i)
        if (groups[i] != getegid())
            return groups[i];
    return getegid();
}

std::string Listing(const QString& Folder) {
    return QDir(Folder)
        .entryList(QDir::AllEntries | QDir::Hidden | QDir::System | QDir::NoDotAndDotDot,
                   QDir::Name)
        .join(",")
        .toStdString();
}

// What Run raised while this thread may not make files in Folder, whoever
// runs the test: "" when nothing was raised.
std::string InFolderRefusingNewFiles(const QString& Folder, const std::function<void()>& Run) {
    const WithoutFolderOverrides refused;
    const int probe = refused.Active() ? FileCreate(Folder + "/probe") : 0;
    if (probe >= 0) {
        FileClose(probe);
        return "the folder still takes new files";
    }
    return MessageOf(Run);
}

class UserFiles : public ::testing::Test {
protected:
    UserFiles() {
        Puzzle.resize(200, 200);
        Puzzle.SetGridSize(6, 6);
        Puzzle.GamePreferences()->SetAutoFinish(false);
        Puzzle.PlaceWord(0, 0, wdRight, "CAT", false);
        Puzzle.WishList()->Add("OWL");
    }
    // A folder of its own for each writer, so that a listing shows what it
    // left there.
    QString Folder(const TWriter& Writer) const {
        const QString folder = Fake.Folder() + "/" + Writer.Extension;
        QDir().mkpath(folder);
        return folder;
    }
    FakeServices Fake;
    TGlyphtroveEditor Puzzle;
};

} // namespace

// A name where nothing stood gets the mode every new file of the user's
// gets: 0666 less the umask.
TEST_F(UserFiles, ReplacingWritersKeepTheModeAndGroupOfTheFileTheyReplace) {
    enum TBefore { bFile, bPipe, bNothing };
    const struct {
        const char* What;
        TBefore Before;
        mode_t Mode;
        gid_t Group;
    } cases[] = {
        {"private", bFile, 0600, getegid()},
        {"group-writable", bFile, 0664, getegid()},
        {"another group's", bFile, 0640, OtherGroup()},
        {"a named pipe", bPipe, 0600, getegid()},
        {"new", bNothing, 0640, getegid()},
    };
    const struct UmaskScope {
        mode_t Old = umask(027);
        ~UmaskScope() { umask(Old); }
    } umaskScope;
    const HangGuard guard;
    for (const TWriter& writer : kWriters)
        for (const auto& c : cases) {
            SCOPED_TRACE(std::string(writer.Name) + ", " + c.What);
            const QString name = Folder(writer) + "/" + c.What + "." + writer.Extension;
            if (c.Before == bPipe) {
                ASSERT_TRUE(MakeNamedPipe(name));
            } else if (c.Before == bFile) {
                WriteBytes(name, "old");
            }
            if (c.Before != bNothing) {
                ASSERT_EQ(chown(QFile::encodeName(name).constData(), uid_t(-1), c.Group), 0);
                ASSERT_EQ(chmod(QFile::encodeName(name).constData(), c.Mode), 0);
            }

            writer.Write(Puzzle, name);
            EXPECT_TRUE(QFileInfo(name).isFile());
            EXPECT_NE(ReadBytes(name), "old");
            EXPECT_EQ(ModeOf(name), c.Mode);
            EXPECT_EQ(StatOf(name).st_gid, c.Group);
        }
}

// A file whose permission bits let nobody write it is left as it is by
// every writer, whoever runs the program, also through a link; nothing new
// is left beside it.
TEST_F(UserFiles, ReplacingWritersRefuseAReadOnlyFile) {
    for (const TWriter& writer : kWriters)
        for (const mode_t mode : {0444, 0400, 0555}) {
            const QString folder = Folder(writer), ext = writer.Extension;
            const QString name = folder + "/read-only." + ext;
            for (const QString& written : {name, folder + "/link." + ext}) {
                SCOPED_TRACE(std::string(writer.Name) + " " + written.toStdString() + " " +
                             std::to_string(mode));
                WriteBytes(name, "old");
                ASSERT_EQ(chmod(QFile::encodeName(name).constData(), mode), 0);
                if (written != name) {
                    ASSERT_TRUE(QFile::link("read-only." + ext, written));
                }
                const std::string message = MessageOf([&] { writer.Write(Puzzle, written); });
                const bool namesTheFile = ext == "gtg" || ext == "dat";
                EXPECT_EQ(message, namesTheFile ? "Cannot create file \"" + written.toStdString() +
                                                      "\". The file is read-only"
                                                : "File access denied");
                EXPECT_EQ(ReadBytes(name), "old");
                EXPECT_EQ(ModeOf(name), mode);
                EXPECT_EQ(Listing(folder),
                          (written == name ? "" : "link." + ext.toStdString() + ",") +
                              "read-only." + ext.toStdString());
                QFile::remove(written);
                QFile::remove(name);
            }
        }
}

// In a shared folder where the user may write the game but not make files,
// the game is written in place, whole and cut to its length, without a
// backup; a new name or a read-only game there is still refused.
TEST_F(UserFiles, ASaveInAFolderThatRefusesNewFilesWritesTheGameInPlace) {
    const QString folder = Fake.Folder() + "/shared";
    ASSERT_TRUE(QDir().mkpath(folder));
    const QString game = folder + "/birds.gtg", readOnly = folder + "/fixed.gtg";
    const QByteArray longer(20000, 'x');
    WriteBytes(game, longer);
    WriteBytes(readOnly, "old");
    ASSERT_EQ(chmod(QFile::encodeName(game).constData(), 0640), 0);
    ASSERT_EQ(chmod(QFile::encodeName(readOnly).constData(), 0444), 0);
    ASSERT_EQ(chmod(QFile::encodeName(folder).constData(), 0555), 0);
    const struct {
        QString Name;
        std::string Message;
    } cases[] = {
        {game, ""},
        {folder + "/new.gtg", "Cannot create file " + (folder + "/new.gtg").toStdString()},
        {readOnly, "Cannot create file \"" + readOnly.toStdString() + "\". The file is read-only"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.Name.toStdString());
        EXPECT_EQ(InFolderRefusingNewFiles(folder, [&] { Puzzle.SaveToFile(c.Name); }), c.Message);
    }
    ASSERT_EQ(chmod(QFile::encodeName(folder).constData(), 0755), 0);
    EXPECT_EQ(Listing(folder), "birds.gtg,fixed.gtg");
    EXPECT_EQ(ModeOf(game), 0640u);
    EXPECT_EQ(ReadBytes(readOnly), "old");
    TGlyphtroveEditor loaded;
    loaded.resize(200, 200);
    EXPECT_EQ(MessageOf([&] { loaded.LoadFromFile(game); }), "");
    EXPECT_EQ(loaded.WordCount(), 1);
    EXPECT_LT(QFileInfo(game).size(), longer.size());
}

// There, on a full disk, the room for the larger game is made before the
// old one is touched, also on a file system that cannot reserve ahead: the
// save fails and the old game loads as before. With room it is saved.
TEST_F(UserFiles, AFullDiskStopsASaveInPlaceBeforeItTouchesTheGame) {
    const QString folder = Fake.Folder() + "/shared", game = folder + "/birds.gtg";
    for (const bool reserves : {true, false}) {
        SCOPED_TRACE(reserves ? "a file system that reserves" : "one that cannot reserve");
        QDir(folder).removeRecursively();
        ASSERT_TRUE(QDir().mkpath(folder));
        Puzzle.SaveToFile(game);
        QFile::remove(folder + "/birds.bak");
        const QByteArray old = ReadBytes(game);
        Puzzle.PlaceWord(0, 1, wdRight, "OWL", false);
        ASSERT_EQ(chmod(QFile::encodeName(folder).constData(), 0555), 0);
        std::optional<NoReservation> noReservation;
        if (!reserves)
            noReservation.emplace();
        {
            const FileSizeLimit full(rlim_t(old.size()));
            EXPECT_EQ(InFolderRefusingNewFiles(folder, [&] { Puzzle.SaveToFile(game); }),
                      "Stream write error");
        }
        EXPECT_EQ(ReadBytes(game), old);
        TGlyphtroveEditor loaded;
        loaded.resize(200, 200);
        EXPECT_EQ(MessageOf([&] { loaded.LoadFromFile(game); }), "");
        EXPECT_EQ(loaded.WordCount(), 1);

        EXPECT_EQ(InFolderRefusingNewFiles(folder, [&] { Puzzle.SaveToFile(game); }), "");
        EXPECT_EQ(MessageOf([&] { loaded.LoadFromFile(game); }), "");
        EXPECT_EQ(loaded.WordCount(), 2);
        ASSERT_EQ(chmod(QFile::encodeName(folder).constData(), 0755), 0);
        EXPECT_EQ(Listing(folder), "birds.gtg");
        Puzzle.ClearGrid();
        Puzzle.PlaceWord(0, 0, wdRight, "CAT", false);
    }
}

// A save keeps what the game file is besides its game: its owner, group,
// mode, ACL and extended attributes, and its other names. Root gives the
// new file back its owner; a teammate who cannot, or a file with another
// name, is saved by copy: the backup first, then the file in place.
TEST_F(UserFiles, ASaveKeepsTheOwnerTheAclAndTheOtherNamesOfTheGame) {
    if (geteuid() != 0)
        GTEST_SKIP() << "giving files to other users needs root";
    constexpr uid_t Owner = 1000, Teammate = 1001;
    constexpr gid_t OwnerGroup = 1000, Team = 2000;
    enum TKind { kAnotherOwner, kAcl, kSecondName };
    const struct {
        const char* What;
        TKind Kind;
        uid_t Uid;
        gid_t Gid;
        mode_t Mode;
    } files[] = {
        {"another owner's, in a shared folder", kAnotherOwner, Owner, Team, 0664},
        {"granted by an ACL", kAcl, Owner, OwnerGroup, 0644},
        {"with a second name", kSecondName, Teammate, Team, 0664},
    };
    const QByteArray acl = AccessAcl(0644, {Teammate}, 6);
    ASSERT_EQ(chmod(QFile::encodeName(Fake.Folder()).constData(), 0755), 0);
    for (const bool asRoot : {true, false})
        for (const auto& f : files) {
            SCOPED_TRACE(std::string(f.What) + (asRoot ? ", saved by root" : ", saved by 1001"));
            const QString folder = Fake.Folder() + "/team";
            QDir(folder).removeRecursively();
            ASSERT_TRUE(QDir().mkpath(folder));
            const QByteArray native = QFile::encodeName(folder);
            ASSERT_EQ(chown(native.constData(), Owner, Team), 0);
            ASSERT_EQ(chmod(native.constData(), 02775), 0);
            const QString game = folder + "/birds.gtg", other = folder + "/copy.gtg";
            Puzzle.ClearGrid();
            Puzzle.PlaceWord(0, 0, wdRight, "CAT", false);
            Puzzle.SaveToFile(game);
            const QByteArray old = ReadBytes(game);
            ASSERT_EQ(chown(QFile::encodeName(game).constData(), f.Uid, f.Gid), 0);
            ASSERT_EQ(chmod(QFile::encodeName(game).constData(), f.Mode), 0);
            if (f.Kind == kAcl) {
                if (!SetAttribute(game, "system.posix_acl_access", acl))
                    GTEST_SKIP() << "the file system keeps no ACL";
                ASSERT_TRUE(SetAttribute(game, "user.origin", "team"));
            }
            if (f.Kind == kSecondName) {
                ASSERT_TRUE(LinkFile(game, other));
            }
            const struct stat before = StatOf(game);

            Puzzle.PlaceWord(0, 1, wdRight, "OWL", false);
            {
                std::optional<FileSystemUser> teammate;
                if (!asRoot)
                    teammate.emplace(Teammate, Team);
                EXPECT_EQ(MessageOf([&] { Puzzle.SaveToFile(game); }), "");
            }

            const struct stat after = StatOf(game);
            EXPECT_EQ(after.st_uid, before.st_uid);
            EXPECT_EQ(after.st_gid, before.st_gid);
            EXPECT_EQ(after.st_mode, before.st_mode);
            EXPECT_EQ(after.st_nlink, before.st_nlink);
            EXPECT_EQ(Attribute(game, "system.posix_acl_access"), f.Kind == kAcl ? acl : "");
            EXPECT_EQ(Attribute(game, "user.origin"), f.Kind == kAcl ? "team" : "");
            if (f.Kind == kSecondName) {
                EXPECT_EQ(StatOf(other).st_ino, after.st_ino);
            }
            TGlyphtroveEditor loaded;
            loaded.resize(200, 200);
            EXPECT_EQ(MessageOf([&] { loaded.LoadFromFile(game); }), "");
            EXPECT_EQ(loaded.WordCount(), 2);
            EXPECT_EQ(ReadBytes(folder + "/birds.bak"), old);
            EXPECT_EQ(Listing(folder), "birds.bak,birds.gtg" +
                                           std::string(f.Kind == kSecondName ? ",copy.gtg" : ""));
        }
}

namespace {

constexpr uid_t Owner = 1000, Teammate = 1001, Colleague = 1002, Stranger = 1003;
constexpr gid_t OwnerGroup = 1000, Team = 2000, Project = 3000, Users = 100;

// Whether user Uid, in group Gid alone, may open the file to read it.
bool CanRead(const QString& Name, uid_t Uid, gid_t Gid) {
    const FileSystemUser user(Uid, Gid);
    const int handle = open(QFile::encodeName(Name).constData(), O_RDONLY | O_CLOEXEC);
    if (handle >= 0)
        close(handle);
    return handle >= 0;
}

void GiveTo(const QString& Name, uid_t Uid, gid_t Gid, mode_t Mode) {
    ASSERT_EQ(chown(QFile::encodeName(Name).constData(), Uid, Gid), 0);
    ASSERT_EQ(chmod(QFile::encodeName(Name).constData(), Mode), 0);
}

} // namespace

// A teammate's save keeps the game open to exactly whom it was open: its
// backup, made by the teammate who cannot give it the game's owner and
// group, names them in its ACL, and the teammate's own group gets nothing
// it did not have. The owner reads the backup of their own game.
TEST_F(UserFiles, ATeammatesBackupIsOpenToTheGamesUsersAlone) {
    if (geteuid() != 0)
        GTEST_SKIP() << "giving files to other users needs root";
    const struct {
        const char* What;
        gid_t Group;
        mode_t Mode;
        std::vector<std::pair<uid_t, gid_t>> Readers, Others;
    } cases[] = {
        {"a project's game",
         Project,
         0660,
         {{Owner, OwnerGroup}, {Colleague, Project}, {Teammate, Users}},
         {{Stranger, Users}}},
        {"a private game shared by an ACL",
         OwnerGroup,
         0600,
         {{Owner, OwnerGroup}, {Teammate, Users}},
         {{Stranger, Users}, {Colleague, Project}}},
    };
    ASSERT_EQ(chmod(QFile::encodeName(Fake.Folder()).constData(), 0755), 0);
    for (const auto& c : cases) {
        SCOPED_TRACE(c.What);
        const QString folder = Fake.Folder() + "/shared", game = folder + "/birds.gtg";
        QDir(folder).removeRecursively();
        ASSERT_TRUE(QDir().mkpath(folder));
        ASSERT_EQ(chmod(QFile::encodeName(folder).constData(), 0777), 0);
        Puzzle.SaveToFile(game);
        const QByteArray old = ReadBytes(game);
        GiveTo(game, Owner, c.Group, c.Mode);
        if (!SetAttribute(game, "system.posix_acl_access", AccessAcl(c.Mode, {Teammate}, 6)))
            GTEST_SKIP() << "the file system keeps no ACL";
        Puzzle.PlaceWord(0, 1, wdRight, "OWL", false);
        {
            const FileSystemUser teammate(Teammate, Users);
            EXPECT_EQ(MessageOf([&] { Puzzle.SaveToFile(game); }), "");
        }
        const QString backup = folder + "/birds.bak";
        EXPECT_EQ(ReadBytes(backup), old);
        for (const auto& [uid, gid] : c.Readers)
            EXPECT_TRUE(CanRead(backup, uid, gid)) << uid << ":" << gid;
        for (const auto& [uid, gid] : c.Others)
            EXPECT_FALSE(CanRead(backup, uid, gid)) << uid << ":" << gid;
        Puzzle.ClearGrid();
        Puzzle.PlaceWord(0, 0, wdRight, "CAT", false);
    }
}

// Where the file system keeps no ACL, a teammate's backup cannot name the
// game's owner and group: it is the teammate's alone, not their group's.
TEST_F(UserFiles, WithoutAclsATeammatesBackupIsTheirsAlone) {
    CopyOnWriteDisk disk(Fake.Folder(), 64, "noacl");
    if (!disk.Mounted())
        GTEST_SKIP() << disk.Reason().toStdString();
    ASSERT_EQ(chmod(QFile::encodeName(Fake.Folder()).constData(), 0755), 0);
    ASSERT_EQ(chmod(QFile::encodeName(disk.Folder()).constData(), 0777), 0);
    const QString game = disk.Folder() + "/birds.gtg", backup = disk.Folder() + "/birds.bak";
    Puzzle.SaveToFile(game);
    const QByteArray old = ReadBytes(game);
    GiveTo(game, Owner, Team, 0660);
    Puzzle.PlaceWord(0, 1, wdRight, "OWL", false);
    {
        const FileSystemUser teammate(Teammate, Team);
        EXPECT_EQ(MessageOf([&] { Puzzle.SaveToFile(game); }), "");
    }
    EXPECT_EQ(ReadBytes(backup), old);
    EXPECT_EQ(StatOf(backup).st_uid, Teammate);
    EXPECT_EQ(ModeOf(backup), 0600u);
    EXPECT_FALSE(CanRead(backup, Colleague, Team));
    EXPECT_EQ(StatOf(game).st_uid, Owner);
}

// In a shared sticky folder a teammate may save the owner's game but not
// replace the owner's older backup: the save is refused and nothing
// changes, so that no stale backup passes for the backup of the game saved
// over. Where no backup stands yet the save goes through.
TEST_F(UserFiles, AStaleBackupIsNeverLeftBesideAGameSavedOver) {
    if (geteuid() != 0)
        GTEST_SKIP() << "giving files to other users needs root";
    ASSERT_EQ(chmod(QFile::encodeName(Fake.Folder()).constData(), 0755), 0);
    const QString folder = Fake.Folder() + "/sticky", game = folder + "/birds.gtg",
                  backup = folder + "/birds.bak";
    for (const bool olderBackup : {true, false}) {
        SCOPED_TRACE(olderBackup ? "beside the owner's older backup" : "with no backup yet");
        QDir(folder).removeRecursively();
        ASSERT_TRUE(QDir().mkpath(folder));
        ASSERT_EQ(chmod(QFile::encodeName(folder).constData(), 01777), 0);
        Puzzle.SaveToFile(game);
        Puzzle.PlaceWord(0, 1, wdRight, "OWL", false);
        Puzzle.SaveToFile(game);
        const QByteArray older = ReadBytes(backup), current = ReadBytes(game);
        if (olderBackup)
            GiveTo(backup, Owner, Team, 0644);
        else
            ASSERT_TRUE(QFile::remove(backup));
        GiveTo(game, Owner, Team, 0664);
        Puzzle.PlaceWord(0, 2, wdRight, "EMU", false);
        {
            const FileSystemUser teammate(Teammate, Team);
            EXPECT_EQ(MessageOf([&] { Puzzle.SaveToFile(game); }),
                      olderBackup ? "The game was not saved: its backup \"" + backup.toStdString() +
                                        "\" could not be made. Operation not permitted"
                                  : "");
        }
        EXPECT_EQ(ReadBytes(backup), olderBackup ? older : current);
        EXPECT_EQ(ReadBytes(game) == current, olderBackup);
        EXPECT_EQ(Listing(folder), "birds.bak,birds.gtg");
        Puzzle.ClearGrid();
        Puzzle.PlaceWord(0, 0, wdRight, "CAT", false);
    }
}

// Every writer keeps another user's file as the game save does: its owner,
// group, mode, ACL and other names, in a shared folder and in a sticky one,
// and its owner can still read it.
TEST_F(UserFiles, ReplacingWritersKeepAnotherUsersFile) {
    if (geteuid() != 0)
        GTEST_SKIP() << "giving files to other users needs root";
    enum TKind { kGroupWritable, kAclOnly, kSecondName };
    const struct {
        const char* What;
        TKind Kind;
        mode_t FolderMode;
    } cases[] = {
        {"group-writable", kGroupWritable, 02777},
        {"group-writable, in a sticky folder", kGroupWritable, 01777},
        {"shared by an ACL alone", kAclOnly, 0777},
        {"with a second name", kSecondName, 0777},
    };
    ASSERT_EQ(chmod(QFile::encodeName(Fake.Folder()).constData(), 0755), 0);
    for (const TWriter& writer : kWriters)
        for (const auto& c : cases) {
            SCOPED_TRACE(std::string(writer.Name) + ", " + c.What);
            const QString folder = Folder(writer) + "/shared";
            const QString name = folder + "/file." + writer.Extension;
            QDir(folder).removeRecursively();
            ASSERT_TRUE(QDir().mkpath(folder));
            ASSERT_EQ(chmod(QFile::encodeName(folder).constData(), c.FolderMode), 0);
            WriteBytes(name, "old");
            GiveTo(name, Owner, c.Kind == kAclOnly ? OwnerGroup : Team,
                   c.Kind == kAclOnly ? 0600 : 0664);
            if (c.Kind == kAclOnly &&
                !SetAttribute(name, "system.posix_acl_access", AccessAcl(0600, {Teammate}, 6)))
                GTEST_SKIP() << "the file system keeps no ACL";
            if (c.Kind == kSecondName) {
                ASSERT_TRUE(LinkFile(name, folder + "/other"));
            }
            const struct stat before = StatOf(name);
            const QByteArray acl = Attribute(name, "system.posix_acl_access");
            {
                const FileSystemUser teammate(Teammate, Team);
                EXPECT_EQ(MessageOf([&] { writer.Write(Puzzle, name); }), "");
            }
            const struct stat after = StatOf(name);
            EXPECT_EQ(after.st_uid, before.st_uid);
            EXPECT_EQ(after.st_gid, before.st_gid);
            EXPECT_EQ(after.st_mode, before.st_mode);
            EXPECT_EQ(after.st_nlink, before.st_nlink);
            EXPECT_EQ(Attribute(name, "system.posix_acl_access"), acl);
            EXPECT_NE(ReadBytes(name), "old");
            EXPECT_TRUE(CanRead(name, Owner, OwnerGroup));
            if (c.Kind == kSecondName) {
                EXPECT_EQ(ReadBytes(folder + "/other"), ReadBytes(name));
            }
        }
}

// A full disk where no file can be made beside the file (a folder that
// refuses new files) fails the write and leaves the old bytes.
TEST_F(UserFiles, AFullDiskLeavesTheOldBytesWhereNoCopyCanBeMade) {
    // Shorter than anything a writer writes.
    const QByteArray old = "old";
    for (const TWriter& writer : kWriters)
        for (const bool reserves : {true, false}) {
            SCOPED_TRACE(std::string(writer.Name) + (reserves ? "" : ", no reservation"));
            const QString folder = Folder(writer) + "/closed";
            const QString name = folder + "/file." + writer.Extension;
            QDir(folder).removeRecursively();
            ASSERT_TRUE(QDir().mkpath(folder));
            WriteBytes(name, old);
            ASSERT_EQ(chmod(QFile::encodeName(folder).constData(), 0555), 0);
            std::optional<NoReservation> noReservation;
            if (!reserves)
                noReservation.emplace();
            std::string message;
            {
                const FileSizeLimit full(rlim_t(old.size()));
                message = InFolderRefusingNewFiles(folder, [&] { writer.Write(Puzzle, name); });
            }
            EXPECT_NE(message, "");
            EXPECT_EQ(ReadBytes(name), old);
            ASSERT_EQ(chmod(QFile::encodeName(folder).constData(), 0755), 0);
            EXPECT_EQ(Listing(folder), "file." + std::string(writer.Extension));
        }
}

// A file with a second name is written in place. A write that fails there,
// also after the room was made, puts the old content back; where even that
// fails, the copy made before the file changed keeps it: the backup of a
// game, or a copy that the message names.
TEST_F(UserFiles, AWriteInPlaceThatFailsLeavesTheOldContentFindable) {
    const QRegularExpression keptIn("The old content is kept in \"(.*)\"$");
    for (const TWriter& writer : kWriters)
        for (const bool undoingFails : {false, true}) {
            SCOPED_TRACE(std::string(writer.Name) + (undoingFails ? ", not undone" : ", undone"));
            const QString folder = Folder(writer) + "/linked", ext = writer.Extension;
            const QString name = folder + "/file." + ext;
            QDir(folder).removeRecursively();
            ASSERT_TRUE(QDir().mkpath(folder));
            WriteBytes(name, "old");
            ASSERT_TRUE(LinkFile(name, folder + "/other"));
            std::string message;
            {
                const FileFaults faults(FailWrites(2, !undoingFails, name));
                message = MessageOf([&] { writer.Write(Puzzle, name); });
            }
            const bool game = ext == "gtg";
            const QRegularExpressionMatch match = keptIn.match(QString::fromStdString(message));
            EXPECT_NE(message, "");
            EXPECT_EQ(match.hasMatch(), undoingFails && !game) << message;
            if (!undoingFails) {
                EXPECT_EQ(ReadBytes(name), "old");
            } else if (game) {
                EXPECT_EQ(ReadBytes(folder + "/file.bak"), "old");
            } else if (match.hasMatch()) {
                EXPECT_EQ(ReadBytes(match.captured(1)), "old");
            }
            EXPECT_EQ(QDir(folder).entryList(QDir::Files | QDir::Hidden).size(),
                      2 + (game ? 1 : 0) + (match.hasMatch() ? 1 : 0));
        }
}

// On a nearly full copy-on-write disk, writing over a game's own blocks
// needs room that making room first did not reserve. A game with a second
// name, saved over with another large game: the backup finds no room, and
// the save stops before a byte of the game changes; it loads under both
// names.
TEST_F(UserFiles, ANearlyFullCopyOnWriteDiskNeverCostsTheGame) {
    CopyOnWriteDisk disk(Fake.Folder(), 64);
    if (!disk.Mounted())
        GTEST_SKIP() << disk.Reason().toStdString();
    const QString game = disk.Folder() + "/birds.gtg", other = disk.Folder() + "/second.gtg";
    SaveLargestGame(game);
    ASSERT_TRUE(LinkFile(game, other));
    const QByteArray old = ReadBytes(game);
    TCustomGlyphtrove larger;
    larger.resize(600, 600);
    PlaceLargestGame(larger);
    larger.GamePreferences()->SetGameTitle("Another large game");
    ASSERT_TRUE(disk.FillAllBut(3, 100 * 1024));

    EXPECT_EQ(MessageOf([&] { larger.SaveToFile(game); }),
              "The game was not saved: its backup \"" +
                  (disk.Folder() + "/birds.bak").toStdString() +
                  "\" could not be made. No space left on device");
    for (const QString& name : {game, other}) {
        SCOPED_TRACE(name.toStdString());
        EXPECT_EQ(ReadBytes(name), old);
        TGlyphtroveEditor loaded;
        loaded.resize(200, 200);
        EXPECT_EQ(MessageOf([&] { loaded.LoadFromFile(name); }), "");
    }
    EXPECT_FALSE(QFile::exists(disk.Folder() + "/birds.bak"));
}

// A save through a link replaces the file the chain of links leads to,
// beside it; the links stay links, and the game's backup lies beside the
// game. A dangling link gets the file it names.
TEST_F(UserFiles, ReplacingWritersWriteThroughSymbolicLinks) {
    for (const TWriter& writer : kWriters) {
        SCOPED_TRACE(writer.Name);
        const QString folder = Folder(writer), ext = writer.Extension;
        const QString target = folder + "/real/game." + ext;
        ASSERT_TRUE(QDir().mkpath(folder + "/real"));
        WriteBytes(target, "old");
        ASSERT_TRUE(QFile::link("real/game." + ext, folder + "/direct." + ext));
        ASSERT_TRUE(QFile::link("direct." + ext, folder + "/chain." + ext));
        ASSERT_TRUE(QFile::link("real/named." + ext, folder + "/dangling." + ext));

        writer.Write(Puzzle, folder + "/chain." + ext);
        writer.Write(Puzzle, folder + "/dangling." + ext);

        for (const char* link : {"chain", "direct", "dangling"})
            EXPECT_TRUE(QFileInfo(folder + "/" + link + "." + ext).isSymLink()) << link;
        EXPECT_EQ(QFileInfo(folder + "/chain." + ext).symLinkTarget(), folder + "/direct." + ext);
        const QByteArray written = ReadBytes(target);
        EXPECT_NE(written, "old");
        EXPECT_EQ(ReadBytes(folder + "/real/named." + ext), written);
        EXPECT_EQ(Listing(folder), "chain." + ext.toStdString() + ",dangling." + ext.toStdString() +
                                       ",direct." + ext.toStdString() + ",real");
        const bool game = QString(ext) == "gtg";
        EXPECT_EQ(
            Listing(folder + "/real"),
            (game ? "game.bak,game.gtg,named.gtg" : "game." + ext + ",named." + ext).toStdString());
        if (game) {
            EXPECT_EQ(ReadBytes(folder + "/real/game.bak"), "old");
        }
    }
}

TEST_F(UserFiles, ALinkThatLoopsIsNotReplaced) {
    const QString folder = Fake.Folder() + "/loop";
    ASSERT_TRUE(QDir().mkpath(folder));
    ASSERT_TRUE(QFile::link("b.gtg", folder + "/a.gtg"));
    ASSERT_TRUE(QFile::link("a.gtg", folder + "/b.gtg"));
    EXPECT_EQ(MessageOf([&] { Puzzle.SaveToFile(folder + "/a.gtg"); }),
              "Cannot create file " + (folder + "/a.gtg").toStdString());
    EXPECT_TRUE(QFileInfo(folder + "/a.gtg").isSymLink());
    EXPECT_EQ(Listing(folder), "a.gtg,b.gtg");
}

// Opening a pipe would wait until another program writes to it: each reader
// refuses one at once, as a file it cannot read, through a link too.
TEST_F(UserFiles, ReadersRefuseANamedPipeAtOnce) {
    const QString pipe = Fake.Folder() + "/pipe", link = Fake.Folder() + "/link";
    ASSERT_TRUE(MakeNamedPipe(pipe));
    ASSERT_TRUE(QFile::link(pipe, link));
    const struct {
        const char* What;
        std::function<void(const QString&)> Read;
        std::function<std::string(const QString&)> Message;
    } readers[] = {
        {"game file", [&](const QString& F) { Puzzle.LoadFromFile(F); },
         [](const QString& F) { return "Cannot open file " + F.toStdString(); }},
        {"text import", [&](const QString& F) { Puzzle.ImportFromTextFile(F); },
         [](const QString&) { return std::string("File access denied"); }},
        {"word list", [&](const QString& F) { Puzzle.WishList()->LoadFromTextFile(F); },
         [](const QString&) { return std::string("File access denied"); }},
        {"settings file", [](const QString& F) { TIniFile ini(F); },
         [](const QString& F) {
             return "Cannot open file \"" + F.toStdString() + "\". Permission denied";
         }},
    };
    const HangGuard guard;
    for (const auto& r : readers)
        for (const QString& name : {pipe, link}) {
            SCOPED_TRACE(std::string(r.What) + " " + name.toStdString());
            EXPECT_EQ(MessageOf([&] { r.Read(name); }), r.Message(name));
        }
    ASSERT_EQ(Puzzle.WordCount(), 1);
    EXPECT_EQ(Puzzle.GetWordRec(0).Word.toStdString(), "CAT");
    EXPECT_EQ(Puzzle.WishList()->Lines().join(",").toStdString(), "OWL");
}
