// Compiles only after HalfOwner.cpp in one unit.
int QuarterOf(int v) { return Half(Half(v)); }
