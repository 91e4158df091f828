// Doubles an integer through a macro that parenthesizes its argument.
#define TWICE(x) ((x) * 2)

int Doubled(int v) { return TWICE(v); }
