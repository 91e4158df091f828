#pragma once
// The order of the length columns of the multing lists (a stock choice's Stock Length and Kerf, a
// part's length): by whole sixteenths of an inch, the length times 16 cut toward zero. Lengths in
// the same sixteenth sort as equal, so a stable sort keeps them as they stood, and a length a
// sixteenth or more above another always sorts after it, whatever order the rows started in.

// Below 0 when a goes first, 0 when both are in the same sixteenth, above 0 when b goes first.
int CompareBySixteenths(double a, double b);
