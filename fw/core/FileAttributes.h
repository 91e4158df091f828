#pragma once
// What a save's new file takes of the file it replaces: its permission bits and its extended
// attributes (its owner and group it has already, or the save writes in place).

#include <filesystem>
#include <string>
#include <vector>

struct stat;

namespace fw::fileattributes {

// The permission bits and attributes of the replaced file (replaced: its status; file: a path that
// reaches it) go to its replacement fd, which has its owner and group already: the set-id and
// sticky bits never, the attributes byte for byte. Answers the names of the attributes it could
// not carry.
std::vector<std::string> TakeModeAndAttributes(int fd, const std::filesystem::path& file, const struct ::stat& replaced);

} // namespace fw::fileattributes
