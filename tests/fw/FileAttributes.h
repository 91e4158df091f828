#pragma once
// Extended attributes for tests: access ACLs made by hand in the raw form the system keeps them
// in, and attributes read and set by name.

#include <cerrno>
#include <cstdint>
#include <filesystem>
#include <initializer_list>
#include <optional>
#include <string>

#include <sys/xattr.h>

namespace file_attributes {

constexpr const char* kAccessAcl = "system.posix_acl_access";
constexpr const char* kDefaultAcl = "system.posix_acl_default";

// ACL entry tags and the id of the entries that name no one.
enum Tag : std::uint16_t { userObj = 0x01, user = 0x02, groupObj = 0x04, group = 0x08, mask = 0x10, other = 0x20 };
constexpr std::uint32_t kNoOne = 0xFFFFFFFF;

struct AclEntry {
    Tag tag;
    std::uint16_t rights;   // 4 read, 2 write, 1 execute
    std::uint32_t id = kNoOne;
};

// An ACL's bytes: a little-endian version 2, then each entry's tag, rights and id (entries in the
// order the system keeps them: by tag, named ones by id).
inline std::string Acl(std::initializer_list<AclEntry> entries)
{
    std::string bytes;
    const auto put = [&](std::uint32_t value, int size) {
        for (int i = 0; i < size; ++i)
            bytes += char(value >> (8 * i) & 0xFF);
    };
    put(2, 4);
    for (const AclEntry& entry : entries) {
        put(entry.tag, 2);
        put(entry.rights, 2);
        put(entry.id, 4);
    }
    return bytes;
}

// The bytes of a file's attribute; nothing when it has none of that name.
inline std::optional<std::string> Get(const std::filesystem::path& file, const char* name)
{
    std::string value(65536, '\0');
    const ssize_t size = ::lgetxattr(file.c_str(), name, value.data(), value.size());
    if (size < 0)
        return std::nullopt;
    value.resize(std::size_t(size));
    return value;
}

// Sets an attribute; the errno of a refusal, 0 when set.
inline int Set(const std::filesystem::path& file, const char* name, const std::string& value)
{
    return ::lsetxattr(file.c_str(), name, value.data(), value.size(), 0) == 0 ? 0 : errno;
}

} // namespace file_attributes
