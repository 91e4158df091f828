/*
 * Answers the height offset 2 from an enum kept file-local.
 */
namespace {
enum Column {
    depth = 0, height = 2,
};
} // namespace

int ColumnHeight() { return height; }
