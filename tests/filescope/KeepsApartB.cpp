/*
 * Returns a fifth of an integer as text; its macro is undefined afterwards.
 */
#include <string>

using std::string;

#define FIFTH(v) ((v) / 5)
namespace {
int Fifth(int v) { return FIFTH(v); }
} // namespace
#undef FIFTH

string FifthOf(int v) { return std::to_string(Fifth(v)); }
