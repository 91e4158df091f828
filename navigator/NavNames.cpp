/*
 * Trims leading and trailing white space from item names.
 */
#include "navigator/NavNames.h"

#include "fw/core/Text1252.h"

namespace nav {

std::string TrimName(std::string_view name) { return std::string(fw::Trim(name, fw::kWhiteSpace)); }

} // namespace nav
