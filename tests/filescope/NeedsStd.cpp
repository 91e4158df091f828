/*
 * Returns the fixed text "bye" as a std::string.
 */
#include <string>

std::string Farewell() { return "bye"; }
