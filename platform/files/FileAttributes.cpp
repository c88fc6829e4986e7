#include "platform/files/FileAttributes.h"

#include <QFile>
#include <cerrno>
#include <cstring>
#include <endian.h>
#include <map>
#include <optional>
#include <string>
#include <sys/stat.h>
#include <sys/xattr.h>
#include <unistd.h>

namespace {

// Extended attributes by name; the ACL is one of them
// ("system.posix_acl_access").
using TAttributes = std::map<std::string, std::string>;

// What the system answers for a list of names or a value: the bytes, or
// nothing when it cannot tell. Asked twice, first for the size, and again
// while the answer grows between the two.
template <typename Call> std::optional<std::string> Answer(Call call) {
    for (int attempt = 0; attempt < 8; ++attempt) {
        const ssize_t size = call(nullptr, 0);
        if (size < 0)
            return std::nullopt;
        std::string bytes(size_t(size), '\0');
        const ssize_t got = call(bytes.data(), bytes.size());
        if (got >= 0) {
            bytes.resize(size_t(got));
            return bytes;
        }
        if (errno != ERANGE)
            return std::nullopt;
    }
    return std::nullopt;
}

// A file system without extended attributes has none; nothing when they
// cannot be read.
template <typename List, typename Get>
std::optional<TAttributes> ReadAttributes(List list, Get get) {
    const std::optional<std::string> names = Answer(list);
    if (!names)
        return errno == ENOTSUP ? std::optional<TAttributes>(TAttributes()) : std::nullopt;
    TAttributes attributes;
    // Each name ends in a zero byte.
    for (const char* at = names->c_str(); at < names->c_str() + names->size();
         at += strlen(at) + 1) {
        const std::string name = at;
        const std::optional<std::string> value =
            Answer([&](char* buffer, size_t size) { return get(name.c_str(), buffer, size); });
        if (!value)
            return std::nullopt;
        attributes[name] = *value;
    }
    return attributes;
}

std::optional<TAttributes> AttributesOf(const QByteArray& Name) {
    return ReadAttributes(
        [&](char* buffer, size_t size) { return listxattr(Name.constData(), buffer, size); },
        [&](const char* attribute, char* buffer, size_t size) {
            return getxattr(Name.constData(), attribute, buffer, size);
        });
}

std::optional<TAttributes> AttributesOf(int Handle) {
    return ReadAttributes(
        [&](char* buffer, size_t size) { return flistxattr(Handle, buffer, size); },
        [&](const char* attribute, char* buffer, size_t size) {
            return fgetxattr(Handle, attribute, buffer, size);
        });
}

const char AclName[] = "system.posix_acl_access";

// Sets the old file's attributes on the new one and removes those the new
// one got of its own (an ACL the folder's default ACL gave it). A call the
// system refuses is not looked at here: the difference it leaves shows when
// the two files are compared.
void CopyAttributes(int Handle, const TAttributes& Old) {
    if (const std::optional<TAttributes> own = AttributesOf(Handle))
        for (const auto& [name, value] : *own)
            if (!Old.count(name))
                fremovexattr(Handle, name.c_str());
    for (const auto& [name, value] : Old)
        fsetxattr(Handle, name.c_str(), value.data(), value.size(), 0);
}

// True when the new file has the old one's owner and group.
bool TakeOwner(int Handle, const struct stat& Old) {
    // Where the owner cannot be given back, the group alone may; what took
    // is read back below.
    if (fchown(Handle, Old.st_uid, Old.st_gid) != 0 && fchown(Handle, uid_t(-1), Old.st_gid) != 0) {
    }
    struct stat now;
    return fstat(Handle, &now) == 0 && now.st_uid == Old.st_uid && now.st_gid == Old.st_gid;
}

// --- Access by ACL entries, in the system's stored form: a version, then
// entries of a tag, permission bits and an id, all little-endian.

constexpr uint32_t AclVersion = 2;
constexpr uint16_t UserObj = 0x01, User = 0x02, GroupObj = 0x04, Group = 0x08, Mask = 0x10,
                   Other = 0x20;
constexpr uint32_t NoId = uint32_t(-1);

// Permission bits by (tag, id), in the order the system wants them.
using TAcl = std::map<std::pair<uint16_t, uint32_t>, uint16_t>;

TAcl AclOfMode(mode_t Mode) {
    return {{{UserObj, NoId}, uint16_t((Mode >> 6) & 7)},
            {{GroupObj, NoId}, uint16_t((Mode >> 3) & 7)},
            {{Other, NoId}, uint16_t(Mode & 7)}};
}

// The file's ACL as its entries, the mask already applied to those it
// limits; its mode's when it has no ACL.
TAcl EffectiveAcl(const std::optional<std::string>& Stored, mode_t Mode) {
    if (!Stored || Stored->size() < 4)
        return AclOfMode(Mode);
    TAcl acl;
    for (size_t at = 4; at + 8 <= Stored->size(); at += 8) {
        uint16_t tag, perm;
        uint32_t id;
        memcpy(&tag, Stored->data() + at, 2);
        memcpy(&perm, Stored->data() + at + 2, 2);
        memcpy(&id, Stored->data() + at + 4, 4);
        acl[{le16toh(tag), le32toh(id)}] = le16toh(perm);
    }
    const auto mask = acl.find({Mask, NoId});
    if (mask == acl.end())
        return acl;
    for (auto& [key, perm] : acl)
        if (key.first == User || key.first == Group || key.first == GroupObj)
            perm &= mask->second;
    acl.erase(mask);
    return acl;
}

// The copy's ACL: its owner (the saver) may read and write it, the old
// file's owner and group keep their access by name, the copy's own group
// only what it had, and the mask lets each entry through.
TAcl GrantedAcl(const TAcl& Old, const struct stat& OldFile, const struct stat& Copy) {
    TAcl granted{{{UserObj, NoId}, 6}, {{GroupObj, NoId}, 0}};
    const auto put = [&](uint16_t Tag, uint32_t Id, uint16_t Perm) { granted[{Tag, Id}] |= Perm; };
    for (const auto& [key, perm] : Old) {
        switch (key.first) {
        case UserObj:
            if (OldFile.st_uid == Copy.st_uid)
                granted[{UserObj, NoId}] = perm;
            else
                put(User, OldFile.st_uid, perm | 4);
            break;
        case User:
            if (key.second != Copy.st_uid)
                put(User, key.second, perm);
            break;
        case GroupObj:
        case Group: {
            const gid_t group = key.first == GroupObj ? OldFile.st_gid : key.second;
            if (group == Copy.st_gid)
                put(GroupObj, NoId, perm);
            else
                put(Group, group, perm);
            break;
        }
        default:
            put(key.first, key.second, perm);
        }
    }
    uint16_t mask = 0;
    for (const auto& [key, perm] : granted)
        if (key.first == User || key.first == Group || key.first == GroupObj)
            mask |= perm;
    granted[{Mask, NoId}] = mask;
    return granted;
}

std::string StoredAcl(const TAcl& Acl) {
    std::string stored;
    const auto append = [&](auto Value) {
        stored.append(reinterpret_cast<const char*>(&Value), sizeof Value);
    };
    append(htole32(AclVersion));
    for (const auto& [key, perm] : Acl) {
        append(htole16(key.first));
        append(htole16(perm));
        append(htole32(key.second));
    }
    return stored;
}

} // namespace

bool TakeFileAttributes(int Handle, const QString& FileName) {
    const int saved = errno;
    const QByteArray name = QFile::encodeName(FileName);
    struct stat old;
    if (stat(name.constData(), &old) != 0) {
        errno = saved;
        return true;
    }
    // Owner and group first: changing them can clear the set-ID bits that
    // the mode then restores. Without them the old file's mode and ACL would
    // open the new one to the wrong users.
    if (!TakeOwner(Handle, old)) {
        errno = saved;
        return false;
    }
    const std::optional<TAttributes> attributes = AttributesOf(name);
    if (attributes)
        CopyAttributes(Handle, *attributes);
    // After the ACL, whose mask the group bits are. A refused mode shows in
    // the comparison.
    fchmod(Handle, old.st_mode & 07777);
    struct stat now;
    const bool same = attributes && fstat(Handle, &now) == 0 && now.st_uid == old.st_uid &&
                      now.st_gid == old.st_gid && (now.st_mode & 07777) == (old.st_mode & 07777) &&
                      AttributesOf(Handle) == attributes;
    errno = saved;
    return same;
}

bool GiveAccessOf(int Handle, const QString& FileName) {
    if (TakeFileAttributes(Handle, FileName))
        return true;
    const QByteArray name = QFile::encodeName(FileName);
    struct stat old, copy;
    std::optional<TAttributes> attributes = AttributesOf(name);
    if (stat(name.constData(), &old) != 0 || fstat(Handle, &copy) != 0 || !attributes)
        return false;
    std::optional<std::string> acl;
    if (const auto stored = attributes->find(AclName); stored != attributes->end()) {
        acl = stored->second;
        attributes->erase(stored);
    }
    CopyAttributes(Handle, *attributes);
    const std::string granted = StoredAcl(GrantedAcl(EffectiveAcl(acl, old.st_mode), old, copy));
    if (fsetxattr(Handle, AclName, granted.data(), granted.size(), 0) == 0)
        return true;
    // No ACL here: the copy is the saver's alone. An ACL it may have got
    // from the folder goes with the mode's group bits, the mask.
    return fchmod(Handle, 0600) == 0;
}
