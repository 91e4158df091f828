/*
 * Answers 4, because a file-local helper taking long adds one to 3.
 */
namespace {
int Width(long v) { return int(v) + 1; }
} // namespace

int WideWidth() { return Width(3); }
