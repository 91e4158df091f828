#pragma once
// For a test run as root: a file that a colleague (child_process::kUid, a member of group
// child_process::kGid) may write but does not own. The file is another user's (kOwner), of the
// colleague's group and group-writable (0660); its folder, of that group, is one the group's
// members may write in (set-gid, 2775); the drives' root above it may be passed through.

#include "tests/fw/ChildProcess.h"

#include <gtest/gtest.h>

#include <filesystem>

#include <sys/stat.h>

namespace colleague {

// The file's owner: neither root nor the colleague.
inline constexpr uid_t kOwner = 1001;

// Gives file and its folder, below the drives' root, as above; a fatal failure when they could
// not be given (call through ASSERT_NO_FATAL_FAILURE).
inline void ShareFile(const std::filesystem::path& root, const std::filesystem::path& file)
{
    const std::filesystem::path folder = file.parent_path();
    ASSERT_EQ(::chmod(root.c_str(), 0755), 0);
    ASSERT_EQ(::chown(folder.c_str(), 0, child_process::kGid), 0);
    ASSERT_EQ(::chmod(folder.c_str(), 02775), 0);
    ASSERT_EQ(::chown(file.c_str(), kOwner, child_process::kGid), 0);
    ASSERT_EQ(::chmod(file.c_str(), 0660), 0);
}

} // namespace colleague
