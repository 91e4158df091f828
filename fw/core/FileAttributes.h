#pragma once
// What a save's new file takes of the file it replaces: its owner and group, its permission bits
// and its extended attributes.

#include <filesystem>
#include <string>
#include <vector>

struct stat;

namespace fw::fileattributes {

// The owner, group, permission bits and attributes of the replaced file (replaced: its status;
// file: a path that reaches it) go to its replacement fd: the owner and group where this process
// may give them (else it keeps its own, as a new file would), the set-id and sticky bits never,
// the attributes byte for byte. Answers the names of the attributes it could not carry.
std::vector<std::string> TakeOwnerModeAndAttributes(int fd, const std::filesystem::path& file, const struct ::stat& replaced);

} // namespace fw::fileattributes
