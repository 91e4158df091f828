/*
 * Checks job, group and mark names against the one-file-name rule and builds the message shown
 * when a name breaks it.
 */
#include "fw/core/ItemName.h"

#include "fw/core/WinPath.h"

namespace fw {

bool IsItemName(std::string_view name)
{
    return name.size() <= kItemNameLength && WinPath::IsFileName(name) && name.back() != '.' && name.back() != ' ';
}

std::string ItemNameFault(std::string_view name)
{
    // Empty and overlong names get the length message here, so IsItemName below sees only names of
    // 1 to 10 characters.
    if (name.empty() || name.size() > kItemNameLength)
        return "String must be 1 to 10 characters";
    if (IsItemName(name))
        return {};
    return "\"" + std::string(name) + "\" is not a name. " + kItemNameRule;
}

} // namespace fw
