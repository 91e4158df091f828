#pragma once
// The names of jobs and groups and of the parts and mults in them: each names a folder or a file,
// so it is one file name of at most 10 characters that reads back as it was typed.

#include "fw/core/FwCoreExport.h"

#include <cstddef>
#include <string>
#include <string_view>

namespace fw {

// Longest job, group or mark name.
inline constexpr std::size_t kItemNameLength = 10;
// The rule as the program tells it.
inline constexpr const char* kItemNameRule =
    "Job, group and mark must be names of 1 to 10 characters without \\ / : * ? \" < > | or \"..\", "
    "ending in neither a dot nor a blank.";

// At most kItemNameLength characters that can stand as one file name (WinPath::IsFileName), the
// last neither a dot nor a blank: a file name ending so is not kept as typed on every system (and
// a legacy field drops trailing blanks), so it would name another file.
FW_CORE_EXPORT bool IsItemName(std::string_view name);
// Empty when name is an item name; else the message: "String must be 1 to 10 characters" for an
// empty or longer one, otherwise one that names it and the rule.
FW_CORE_EXPORT std::string ItemNameFault(std::string_view name);

} // namespace fw
