/*
 * Answers the height field's offset, 4, from a file-local enum.
 */
namespace {
enum Field { width = 0, height = 4 };
} // namespace

int HeightOffset() { return height; }
