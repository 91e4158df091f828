#pragma once
// The shapes of the starter catalogue: common American sections (W, C, L, HSS as "HS", WT, flat
// bar and plate) and a few metric ones. Dimensions are typed in from public steel tables (W and
// C sections), derived from them (WT: half a W), or computed from the nominal sizes (angles,
// tubes, flats and plates, whose weight is their section area times the weight of steel). A file
// name cannot hold '/', so sizes write fractions of an inch as decimals.

#include <string>
#include <vector>

struct StarterShape {
    std::string type;   // designation type: "W", "C", "L", "HS", "WT", "FB", "PL"
    std::string size;   // the size text of the file name, fractions as decimals: "12X26", "4X4X0.375"
    double depth;       // inches (width of a flat or plate)
    double webThickness;
    double flangeWidth;
    double flangeThickness;
    double flangeGage;
    double weight;      // pounds per foot
    int kind;           // ShapeKind
    int measuringSystem;
    std::string formal;   // as the tables name it: "W12X26", "L4X4X3/8"
};

std::vector<StarterShape> StarterShapes();
