#pragma once
// Names the navigator makes folders and files with: new jobs and groups and renamed parts follow
// the one rule of job, group and mark names (fw/core/ItemName.h).

#include <string>
#include <string_view>

namespace nav {

// Leading and trailing white space dropped, inner blanks kept.
std::string TrimName(std::string_view name);

} // namespace nav
