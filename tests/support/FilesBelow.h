#pragma once
// Every file below a folder, as a path relative to it with '/': what a copy left there.

#include <filesystem>
#include <set>
#include <string>

inline std::set<std::string> FilesBelow(const std::filesystem::path& folder)
{
    std::set<std::string> files;
    for (const auto& entry : std::filesystem::recursive_directory_iterator(folder))
        if (entry.is_regular_file())
            files.insert(std::filesystem::relative(entry.path(), folder).generic_string());
    return files;
}
