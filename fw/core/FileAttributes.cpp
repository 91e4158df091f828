#include "fw/core/FileAttributes.h"

#include <algorithm>
#include <cerrno>
#include <cstdint>
#include <optional>
#include <string_view>
#include <system_error>
#include <utility>

#include <sys/stat.h>
#include <sys/xattr.h>
#include <unistd.h>

namespace fw::fileattributes {

namespace fs = std::filesystem;

namespace {

// The extended attribute that holds a file's access ACL.
constexpr const char* kAccessAcl = "system.posix_acl_access";
// The most bytes the system gives as a file's list of attribute names or as one value.
constexpr std::size_t kMaxAttributeBytes = 65536;

struct Attribute {
    std::string name;
    std::string value;
};

// The file capabilities, which a replacement never carries: like the set-id bits they give more
// than access.
constexpr std::string_view kCapabilities = "security.capability";

// Whether a replacement carries an attribute of the replaced file: its access ACL, the user's and
// the trusted attributes (only root may read and give these) and the security modules' labels.
// It names the others it leaves out as not kept.
bool IsCarried(std::string_view name)
{
    return name == kAccessAcl || name.starts_with("user.") || name.starts_with("trusted.") ||
           name.starts_with("security.");
}

// The line that names what a replacement did not carry because the system would not list the
// replaced file's attributes (error: why; E2BIG: their names pass what it lists at once).
std::string Unlisted(int error)
{
    return "every attribute but the ACL: the system would not list them (" +
           (error == E2BIG ? std::string("their names pass its limit of 64 KiB") : std::generic_category().message(error)) +
           ")";
}

// Adds the attribute name of file to attributes, or its name to unkept when its value may not be
// read; nothing when the file has no attribute of that name. value: a buffer for the largest value.
void ReadAttribute(const fs::path& file, const std::string& name, std::string& value, std::vector<Attribute>& attributes,
                   std::vector<std::string>& unkept)
{
    const ssize_t size = ::lgetxattr(file.c_str(), name.c_str(), value.data(), value.size());
    if (size >= 0)
        attributes.push_back({name, value.substr(0, std::size_t(size))});
    else if (errno != ENODATA && errno != ENOTSUP)
        unkept.push_back(name);
}

// The attributes of a file that a replacement carries (read by its path, which needs no right to
// read the file for the list and the ACL); the names of those it leaves out or may not read go to
// unkept. Where the system will not list them the ACL is read by its name. A file system without
// attributes has none.
std::vector<Attribute> CarriedAttributes(const fs::path& file, std::vector<std::string>& unkept)
{
    std::vector<Attribute> attributes;
    ssize_t length = ::llistxattr(file.c_str(), nullptr, 0);   // most files have none: no buffers then
    int error = errno;
    if (length == 0 || (length < 0 && error == ENOTSUP))
        return attributes;
    std::string list(kMaxAttributeBytes, '\0');
    if (length > 0) {
        length = ::llistxattr(file.c_str(), list.data(), list.size());
        error = errno;
    }
    std::string value(kMaxAttributeBytes, '\0');
    if (length < 0) {
        unkept.push_back(Unlisted(error));
        ReadAttribute(file, kAccessAcl, value, attributes, unkept);
        return attributes;
    }
    for (std::string_view names(list.data(), std::size_t(length)); !names.empty();) {
        const std::string name(names.substr(0, names.find('\0')));
        names.remove_prefix(std::min(names.size(), name.size() + 1));
        if (name == kCapabilities)
            continue;
        if (IsCarried(name))
            ReadAttribute(file, name, value, attributes, unkept);
        else
            unkept.push_back(name);
    }
    return attributes;
}

// Gives the file fd an attribute unless it has that value already (a security label the system
// gave it); false when refused.
bool GiveAttribute(int fd, const Attribute& attribute)
{
    std::string value(attribute.value.size() + 1, '\0');   // one byte more tells a longer value
    const ssize_t size = ::fgetxattr(fd, attribute.name.c_str(), value.data(), value.size());
    if (size >= 0 && std::string_view(value.data(), std::size_t(size)) == attribute.value)
        return true;
    return ::fsetxattr(fd, attribute.name.c_str(), attribute.value.data(), attribute.value.size(), 0) == 0;
}

// What the mode cannot show of an access ACL in its raw form (little-endian: a 4-byte version 2,
// then entries of a 2-byte tag, 2-byte permissions and 4-byte id): the owning group's own rights
// (its entry; the mode's group bits are the ACL's mask), and whether it holds more than the
// owner's, the owning group's and the others' rights. One not of that form grants the group
// nothing and counts as holding more.
struct AclGroup {
    mode_t rights = 0;
    bool extended = true;
};

AclGroup GroupOfAcl(std::string_view acl)
{
    constexpr std::uint16_t kUserObj = 0x01, kGroupObj = 0x04, kOther = 0x20;
    constexpr std::size_t kHeader = 4, kEntry = 8;
    const auto word = [&](std::size_t at) { return std::uint16_t(std::uint8_t(acl[at]) | std::uint8_t(acl[at + 1]) << 8); };
    AclGroup group;
    if (acl.size() < kHeader || (acl.size() - kHeader) % kEntry != 0 || word(0) != 2 || word(2) != 0)
        return group;
    group.extended = false;
    for (std::size_t at = kHeader; at < acl.size(); at += kEntry) {
        const std::uint16_t tag = word(at);
        if (tag == kGroupObj)
            group.rights = word(at + 2) & 07;
        else if (tag != kUserObj && tag != kOther)
            group.extended = true;
    }
    return group;
}

// Gives the replacement fd the replaced file's access ACL, or none when that had none (not even
// one the folder's default ACL gave the new file). It comes after the mode, which rewrites an
// ACL's mask. Where the ACL is refused the owning group keeps its own rights, never the mask's;
// false when that loses more than the mode can show.
bool GiveAccessAcl(int fd, const std::optional<std::string>& acl, mode_t mode)
{
    if (!acl)
        return ::fremovexattr(fd, kAccessAcl) == 0 || errno == ENODATA || errno == ENOTSUP;
    if (::fsetxattr(fd, kAccessAcl, acl->data(), acl->size(), 0) == 0)
        return true;
    const AclGroup group = GroupOfAcl(*acl);
    ::fchmod(fd, (mode & ~mode_t(070)) | group.rights << 3);
    return !group.extended;
}

} // namespace

std::vector<std::string> TakeModeAndAttributes(int fd, const fs::path& file, const struct stat& replaced)
{
    std::vector<std::string> unkept;
    std::optional<std::string> acl;
    // The attributes come before the mode, which may take this owner's right to write them.
    for (Attribute& attribute : CarriedAttributes(file, unkept)) {
        if (attribute.name == kAccessAcl)
            acl = std::move(attribute.value);
        else if (!GiveAttribute(fd, attribute))
            unkept.push_back(attribute.name);
    }
    const mode_t mode = replaced.st_mode & 0777;
    ::fchmod(fd, mode);
    if (!GiveAccessAcl(fd, acl, mode))
        unkept.push_back(kAccessAcl);
    return unkept;
}

} // namespace fw::fileattributes
