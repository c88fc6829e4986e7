#pragma once

#include <QByteArray>
#include <QFile>
#include <QString>
#include <cstdint>
#include <linux/capability.h>
#include <sys/fsuid.h>
#include <sys/syscall.h>
#include <sys/xattr.h>
#include <unistd.h>
#include <vector>

// Saves as other users would make them, in the test's own thread: file
// access is checked with a thread's file-system ids and capabilities, so no
// child process (and no widget code after a fork) is needed.

// While it lives, the calling thread opens and makes files as user Uid in
// group Gid: the system drops root's overrides with the ids. Root only;
// Active() tells whether it took.
class FileSystemUser {
public:
    FileSystemUser(uid_t Uid, gid_t Gid) {
        FActive = geteuid() == 0;
        if (!FActive)
            return;
        setfsgid(Gid);
        setfsuid(Uid);
    }
    ~FileSystemUser() {
        if (!FActive)
            return;
        setfsuid(0);
        setfsgid(getegid());
    }
    FileSystemUser(const FileSystemUser&) = delete;
    FileSystemUser& operator=(const FileSystemUser&) = delete;
    bool Active() const { return FActive; }

private:
    bool FActive = false;
};

// While it lives, the calling thread may not make files in a folder whose
// permission bits refuse it, root included. Active() false when the
// capabilities could not be dropped.
class WithoutFolderOverrides {
public:
    WithoutFolderOverrides() {
        if (syscall(SYS_capget, &FHeader, FOld) != 0)
            return;
        __user_cap_data_struct reduced[2] = {FOld[0], FOld[1]};
        for (const int capability : {CAP_DAC_OVERRIDE, CAP_DAC_READ_SEARCH, CAP_FOWNER})
            reduced[0].effective &= ~(1u << capability);
        FActive = syscall(SYS_capset, &FHeader, reduced) == 0;
    }
    ~WithoutFolderOverrides() {
        if (FActive)
            syscall(SYS_capset, &FHeader, FOld);
    }
    WithoutFolderOverrides(const WithoutFolderOverrides&) = delete;
    WithoutFolderOverrides& operator=(const WithoutFolderOverrides&) = delete;
    bool Active() const { return FActive; }

private:
    __user_cap_header_struct FHeader{_LINUX_CAPABILITY_VERSION_3, 0};
    __user_cap_data_struct FOld[2]{};
    bool FActive = false;
};

// A POSIX access ACL as the system stores it in "system.posix_acl_access":
// the owner, group and others with Mode's bits, and named users granted
// Named's bits (the mask).
struct TAclEntry {
    uint16_t Tag;
    uint16_t Perm;
    uint32_t Id;
};

inline QByteArray AccessAcl(mode_t Mode, const std::vector<uid_t>& Users, uint16_t Named) {
    constexpr uint32_t Version = 2, NoId = uint32_t(-1);
    constexpr uint16_t UserObj = 0x01, User = 0x02, GroupObj = 0x04, Mask = 0x10, Other = 0x20;
    std::vector<TAclEntry> entries{{UserObj, uint16_t((Mode >> 6) & 7), NoId}};
    for (const uid_t user : Users)
        entries.push_back({User, Named, uint32_t(user)});
    entries.push_back({GroupObj, uint16_t((Mode >> 3) & 7), NoId});
    entries.push_back({Mask, uint16_t(Named | ((Mode >> 3) & 7)), NoId});
    entries.push_back({Other, uint16_t(Mode & 7), NoId});
    QByteArray value(reinterpret_cast<const char*>(&Version), sizeof Version);
    for (const TAclEntry& entry : entries) {
        value.append(reinterpret_cast<const char*>(&entry.Tag), sizeof entry.Tag);
        value.append(reinterpret_cast<const char*>(&entry.Perm), sizeof entry.Perm);
        value.append(reinterpret_cast<const char*>(&entry.Id), sizeof entry.Id);
    }
    return value;
}

// An extended attribute of the file at Name; empty when it has none.
inline QByteArray Attribute(const QString& Name, const char* Attribute) {
    char value[4096];
    const ssize_t size =
        getxattr(QFile::encodeName(Name).constData(), Attribute, value, sizeof value);
    return size > 0 ? QByteArray(value, int(size)) : QByteArray();
}

inline bool SetAttribute(const QString& Name, const char* Attribute, const QByteArray& Value) {
    return setxattr(QFile::encodeName(Name).constData(), Attribute, Value.constData(),
                    size_t(Value.size()), 0) == 0;
}
