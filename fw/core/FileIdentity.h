#pragma once
// Which file a name stood for at one moment: its device and inode, its size, the time it was last
// written and the time its status last changed. Another file put in the name's place (a save's
// rename, a copy) or the file rewritten in place has another identity, even one given the same
// inode, size and time of last write: no user can set the status time, which every change moves.
// A rename moves it too, so a save takes the identity of the file it placed after its rename.

#include "fw/core/FwCoreExport.h"

#include <cstdint>
#include <filesystem>
#include <optional>

struct stat;

namespace fw {

struct FW_CORE_EXPORT FileIdentity {
    std::uint64_t device = 0;
    std::uint64_t inode = 0;
    std::uint64_t size = 0;
    std::int64_t modifiedSeconds = 0;
    std::int64_t modifiedNanoseconds = 0;
    std::int64_t changedSeconds = 0;
    std::int64_t changedNanoseconds = 0;

    bool operator==(const FileIdentity&) const = default;
    // Whether this is the file of identity written as it was written: the same file, size and last
    // write, its status changed since or not (a rename changes it).
    bool IsAsWritten(const FileIdentity& written) const;

    // The identity of a file of that status (as stat(2) gives it).
    static FileIdentity Of(const struct ::stat& status);
    // The identity of an open file; nothing when the system does not tell it.
    static std::optional<FileIdentity> Of(int fd);
    // The identity of the file a Linux path names, at the end of its links (follow) or the name
    // itself; nothing where no file is or the system does not tell it.
    static std::optional<FileIdentity> At(const std::filesystem::path& native, bool follow);
    // The same for name in the folder open at folder (a descriptor).
    static std::optional<FileIdentity> At(int folder, const std::filesystem::path& name, bool follow);
};

} // namespace fw
