#pragma once
// The tools of the starter catalogue: round, slot and square punches of the usual bolt-hole
// sizes in feet-inch-fraction, round drills in decimal inch, and round, slot and square tools in
// millimetres. The tool file holds the shape (type code), not whether a punch or a drill makes it.

#include <string>
#include <vector>

struct StarterTool {
    double sizeA;   // inches
    double sizeB;   // inches; 0 for a tool of one size
    std::string type;
    int orientation;
    int measuringSystem;
};

std::vector<StarterTool> StarterTools();
