/*
 * Halves an integer, truncating, through a helper private to this file.
 */
namespace {
int Half(int v) { return v / 2; }
} // namespace

int HalfOf(int v) { return Half(v); }
