/*
 * Answers 3 through a file-local identity helper that takes an int.
 */
namespace {
int Width(int v) { return v; }
} // namespace

int NarrowWidth() { return Width(3); }
