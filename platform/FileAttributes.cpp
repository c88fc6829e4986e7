#include "platform/FileAttributes.h"

#include <QFile>
#include <cerrno>
#include <cstring>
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

// Sets the old file's attributes on the new one and removes those the new
// one got of its own (an ACL the folder's default ACL gave it). Failures
// show when the two are compared.
void CopyAttributes(int Handle, const TAttributes& Old) {
    if (const std::optional<TAttributes> own = AttributesOf(Handle))
        for (const auto& [name, value] : *own)
            if (!Old.count(name))
                fremovexattr(Handle, name.c_str());
    for (const auto& [name, value] : Old)
        fsetxattr(Handle, name.c_str(), value.data(), value.size(), 0);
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
    // the mode then restores. Where the owner cannot be given back, the
    // group alone may.
    if (fchown(Handle, old.st_uid, old.st_gid) != 0 && fchown(Handle, uid_t(-1), old.st_gid) != 0) {
    }
    const std::optional<TAttributes> attributes = AttributesOf(name);
    if (attributes)
        CopyAttributes(Handle, *attributes);
    // After the ACL, whose mask the group bits are.
    fchmod(Handle, old.st_mode & 07777);
    struct stat now;
    const bool same = attributes && fstat(Handle, &now) == 0 && now.st_uid == old.st_uid &&
                      now.st_gid == old.st_gid && (now.st_mode & 07777) == (old.st_mode & 07777) &&
                      AttributesOf(Handle) == attributes;
    errno = saved;
    return same;
}
