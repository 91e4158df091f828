/*
 * Answers the row limit 20, a constant private to this file.
 */
namespace {
constexpr int MAXROWS = 20;
} // namespace

int RowsB() { return MAXROWS; }
