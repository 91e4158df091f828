#pragma once
// Symbolic links of another user's (uid 1000), made as root with lchown, for the tests that saves,
// copies and conversions refuse them. Such a test skips where it does not run as root.

#include <cerrno>
#include <filesystem>
#include <string>
#include <system_error>

#include <pwd.h>
#include <unistd.h>

namespace other_user {

constexpr uid_t kUid = 1000;
constexpr gid_t kGid = 1000;

// Why links of another user's cannot be made here; empty when they can.
inline std::string Unavailable()
{
    return ::geteuid() == 0 ? std::string() : "only root can give a link to uid 1000";
}

// Makes link -> target, owned by uid 1000.
inline void MakeLink(const std::filesystem::path& target, const std::filesystem::path& link)
{
    std::filesystem::create_symlink(target, link);
    if (::lchown(link.c_str(), kUid, kGid) != 0)
        throw std::filesystem::filesystem_error("lchown", link, std::error_code(errno, std::generic_category()));
}

// Moves folder aside and puts a link of uid 1000's to target in its place, as another user who
// may write in the folder above can.
inline void SwapForLink(const std::filesystem::path& folder, const std::filesystem::path& aside,
                        const std::filesystem::path& target)
{
    std::filesystem::rename(folder, aside);
    MakeLink(target, folder);
}

// The owner as the program names it: the user's name, else the uid.
inline std::string Name()
{
    const passwd* user = ::getpwuid(kUid);
    return user ? user->pw_name : std::to_string(kUid);
}

} // namespace other_user
