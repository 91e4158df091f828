/*
 * Answers the row limit 10, a constant private to this file.
 */
namespace {
constexpr int MAXROWS = 10;
} // namespace

int RowsA() { return MAXROWS; }
