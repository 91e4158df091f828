#include "navigator/NavNames.h"

#include "fw/core/Text1252.h"
#include "fw/core/WinPath.h"

namespace nav {

std::string TrimName(std::string_view name) { return std::string(fw::Trim(name, fw::kWhiteSpace)); }

std::string CheckFileName(std::string_view name)
{
    if (name.empty())
        return "The name is empty.";
    if (const std::string bad = fw::WinPath::BadNameCharacters(name); !bad.empty())
        return "The name \"" + std::string(name) + "\" may not hold the characters " + bad + ".";
    if (!fw::WinPath::IsFileName(name))
        return "\"" + std::string(name) + "\" cannot be used as a name.";
    return {};
}

std::string CheckFolderName(std::string_view name)
{
    if (name.empty() || name.size() > kMaxFolderName)
        return "String must be 1 to 10 characters";
    return CheckFileName(name);
}

} // namespace nav
