#include "starter/StarterShapes.h"

#include "fw/core/Number.h"
#include "records/ShapeRecord.h"

#include <cmath>
#include <numbers>
#include <stdexcept>

namespace {

// Pounds per foot of one square inch of steel section (489.024 pounds per cubic foot), as the
// program weighs plates.
constexpr double kPoundsPerSquareInchFoot = 489.024 / 144.0;
constexpr double kMillimetre = 1.0 / 25.4;
constexpr double kPoundsPerFootOfKilogramsPerMetre = 0.3048 / 0.45359237;

enum Units { imperial = 0, metric = 2 };

// A size text in inches: "3", "3/8", "3-1/2", "12.5".
double Inches(const std::string& text)
{
    const std::size_t dash = text.find('-');
    if (dash != std::string::npos)
        return Inches(text.substr(0, dash)) + Inches(text.substr(dash + 1));
    const std::size_t slash = text.find('/');
    if (slash != std::string::npos)
        return std::stod(text.substr(0, slash)) / std::stod(text.substr(slash + 1));
    return std::stod(text);
}

// The number after the last 'X' of a size text: the nominal weight of "12X26".
double NominalWeight(const std::string& size) { return std::stod(size.substr(size.rfind('X') + 1)); }

double RoundTo(double value, double step) { return std::round(value / step) * step; }

// The usual gage of a beam flange of that width.
double BeamGage(double flangeWidth)
{
    struct Step {
        double upTo, gage;
    };
    static constexpr Step steps[] = {{4.5, 2.25}, {5.25, 2.75}, {5.75, 3.0}, {6.75, 3.5}, {7.75, 4.0}};
    for (const Step& step : steps)
        if (flangeWidth <= step.upTo)
            return step.gage;
    return 5.5;
}

// The usual gage of a channel flange: six tenths of its width, to the nearest eighth.
double ChannelGage(double flangeWidth) { return RoundTo(0.6 * flangeWidth, 0.125); }

// The usual gage of an angle leg.
double AngleGage(double leg)
{
    struct Step {
        double leg, gage;
    };
    static constexpr Step steps[] = {{2.0, 1.125}, {2.5, 1.375}, {3.0, 1.75}, {3.5, 2.0},
                                     {4.0, 2.5},   {5.0, 3.0},   {6.0, 3.5}};
    for (const Step& step : steps)
        if (leg <= step.leg)
            return step.gage;
    return 4.0;
}

struct Section {
    const char* size;
    double depth, web, flangeWidth, flangeThickness;   // inches
};

// W sections: depth, web thickness, flange width, flange thickness; the weight is the size's.
constexpr Section kBeams[] = {
    {"4X13", 4.16, 0.280, 4.06, 0.345},   {"6X9", 5.90, 0.170, 3.94, 0.215},    {"6X12", 6.03, 0.230, 4.00, 0.280},
    {"6X15", 5.99, 0.230, 5.99, 0.260},   {"6X20", 6.20, 0.260, 6.02, 0.365},   {"8X10", 7.89, 0.170, 3.94, 0.205},
    {"8X13", 7.99, 0.230, 4.00, 0.255},   {"8X18", 8.14, 0.230, 5.25, 0.330},   {"8X24", 7.93, 0.245, 6.50, 0.400},
    {"8X31", 8.00, 0.285, 8.00, 0.435},   {"10X12", 9.87, 0.190, 3.96, 0.210},  {"10X22", 10.2, 0.240, 5.75, 0.360},
    {"10X33", 9.73, 0.290, 7.96, 0.435},  {"12X14", 11.9, 0.200, 3.97, 0.225},  {"12X19", 12.2, 0.235, 4.01, 0.350},
    {"12X26", 12.2, 0.230, 6.49, 0.380},  {"12X40", 11.9, 0.295, 8.01, 0.515},  {"14X22", 13.7, 0.230, 5.00, 0.335},
    {"14X30", 13.8, 0.270, 6.73, 0.385},  {"14X48", 13.8, 0.340, 8.03, 0.595},  {"16X26", 15.7, 0.250, 5.50, 0.345},
    {"16X31", 15.9, 0.275, 5.53, 0.440},  {"18X35", 17.7, 0.300, 6.00, 0.425},  {"18X50", 18.0, 0.355, 7.50, 0.570},
    {"21X44", 20.7, 0.350, 6.50, 0.450},  {"24X55", 23.6, 0.395, 7.01, 0.505},
};

// C sections: depth, web thickness, flange width, average flange thickness.
constexpr Section kChannels[] = {
    {"3X4.1", 3.00, 0.170, 1.41, 0.273},   {"4X5.4", 4.00, 0.184, 1.58, 0.296},  {"5X6.7", 5.00, 0.190, 1.75, 0.320},
    {"6X8.2", 6.00, 0.200, 1.92, 0.343},   {"6X10.5", 6.00, 0.314, 2.03, 0.343}, {"8X11.5", 8.00, 0.220, 2.26, 0.390},
    {"8X13.75", 8.00, 0.303, 2.34, 0.390}, {"10X15.3", 10.0, 0.240, 2.60, 0.436}, {"10X20", 10.0, 0.379, 2.74, 0.436},
    {"12X20.7", 12.0, 0.282, 2.94, 0.501}, {"12X25", 12.0, 0.387, 3.05, 0.501},  {"15X33.9", 15.0, 0.400, 3.40, 0.650},
};

// WT sections cut from a W section of the list: the tee's size and the beam's.
struct Tee {
    const char* size;
    const char* beam;
};
constexpr Tee kTees[] = {{"4X9", "8X18"},    {"5X11", "10X22"}, {"6X13", "12X26"}, {"6X20", "12X40"},
                         {"7X15", "14X30"},  {"8X13", "16X26"}, {"9X17.5", "18X35"}};

// Angles (long leg, short leg, thickness), tubes (depth, width, wall), flats and plates
// (thickness, width), as size texts in inches.
struct Nominal {
    const char* first;
    const char* second;
    const char* third;
};
constexpr Nominal kAngles[] = {
    {"2", "2", "1/4"},     {"2-1/2", "2-1/2", "1/4"}, {"3", "3", "1/4"}, {"3", "3", "3/8"},
    {"3-1/2", "3-1/2", "3/8"}, {"4", "4", "1/4"},     {"4", "4", "3/8"}, {"4", "4", "1/2"},
    {"5", "5", "3/8"},     {"6", "6", "3/8"},         {"6", "6", "1/2"}, {"4", "3", "3/8"},
    {"5", "3-1/2", "3/8"}, {"6", "4", "3/8"},
};
constexpr Nominal kTubes[] = {
    {"3", "3", "1/4"}, {"4", "4", "1/4"}, {"4", "4", "3/8"}, {"5", "5", "1/4"}, {"6", "6", "1/4"},
    {"6", "6", "3/8"}, {"6", "3", "1/4"}, {"6", "4", "1/4"}, {"8", "4", "1/4"}, {"8", "8", "3/8"},
};
constexpr Nominal kFlats[] = {
    {"1/4", "2", nullptr}, {"1/4", "3", nullptr}, {"3/8", "3", nullptr},
    {"3/8", "4", nullptr}, {"1/2", "4", nullptr}, {"1/2", "6", nullptr},
};
constexpr Nominal kPlates[] = {
    {"1/4", "12", nullptr}, {"3/8", "12", nullptr}, {"1/2", "12", nullptr}, {"3/4", "18", nullptr},
};

// Metric W and C sections in millimetres, with their mass in kilograms per metre as named.
constexpr Section kMetricBeams[] = {
    {"200X35.9", 201, 6.2, 165, 10.2}, {"250X32.7", 258, 6.1, 146, 9.1}, {"310X38.7", 310, 5.8, 165, 9.7}};
constexpr Section kMetricChannels[] = {{"200X17.1", 203, 5.6, 57.4, 9.9}};

// The size of a file name ("4X4X0.375") and the tables' designation ("4X4X3/8").
std::string SizeOf(const Nominal& n)
{
    std::string size = fw::FormatGeneral(Inches(n.first)) + "X" + fw::FormatGeneral(Inches(n.second));
    return n.third ? size + "X" + fw::FormatGeneral(Inches(n.third)) : size;
}
std::string FormalOf(const char* type, const Nominal& n)
{
    std::string formal = std::string(type) + n.first + "X" + n.second;
    return n.third ? formal + "X" + n.third : formal;
}

// An angle's section: two legs of a thickness, without fillets.
double AngleArea(double a, double b, double t) { return t * (a + b - t); }

// A square or rectangular tube's section with corners of outside radius twice the wall.
double TubeArea(double d, double b, double t) { return 2.0 * t * (d + b - 8.0 * t) + 3.0 * std::numbers::pi * t * t; }

StarterShape Beam(const Section& s)
{
    return {"W", s.size, s.depth, s.web, s.flangeWidth, s.flangeThickness, BeamGage(s.flangeWidth),
            NominalWeight(s.size), shapeBeam, imperial, std::string("W") + s.size};
}

StarterShape Channel(const Section& s)
{
    return {"C", s.size, s.depth, s.web, s.flangeWidth, s.flangeThickness, ChannelGage(s.flangeWidth),
            NominalWeight(s.size), shapeChannel, imperial, std::string("C") + s.size};
}

StarterShape TeeOf(const Tee& tee)
{
    for (const Section& s : kBeams)
        if (std::string(s.size) == tee.beam)
            return {"WT", tee.size, s.depth / 2, s.web, s.flangeWidth, s.flangeThickness, BeamGage(s.flangeWidth),
                    NominalWeight(s.size) / 2, shapeT, imperial, std::string("WT") + tee.size};
    throw std::logic_error(std::string("no beam ") + tee.beam + " for the tee");
}

StarterShape Angle(const Nominal& n)
{
    const double a = Inches(n.first), b = Inches(n.second), t = Inches(n.third);
    return {"L", SizeOf(n), a, t, b, t, AngleGage(a), AngleArea(a, b, t) * kPoundsPerSquareInchFoot, shapeAngle,
            imperial, FormalOf("L", n)};
}

StarterShape Tube(const Nominal& n)
{
    const double d = Inches(n.first), b = Inches(n.second), t = Inches(n.third);
    return {"HS", SizeOf(n), d, t, b, t, b / 2, TubeArea(d, b, t) * kPoundsPerSquareInchFoot, shapeTube, imperial,
            FormalOf("HSS", n)};
}

// Flats and plates: the depth is the width, the web thickness the thickness.
StarterShape Sheet(const char* type, int kind, const Nominal& n)
{
    const double t = Inches(n.first), w = Inches(n.second);
    return {type, SizeOf(n), w, t, 0, 0, 0, t * w * kPoundsPerSquareInchFoot, kind, imperial, FormalOf(type, n)};
}

// A metric section: millimetres to inches, kilograms per metre to pounds per foot, the gage to
// the nearest 5 millimetres.
StarterShape Metric(const char* type, int kind, const Section& s, double gageInches)
{
    return {type,
            s.size,
            s.depth * kMillimetre,
            s.web * kMillimetre,
            s.flangeWidth * kMillimetre,
            s.flangeThickness * kMillimetre,
            RoundTo(gageInches * 25.4, 5.0) * kMillimetre,
            NominalWeight(s.size) * kPoundsPerFootOfKilogramsPerMetre,
            kind,
            metric,
            std::string(type) + s.size};
}

// A metric flat or plate of thickness and width in millimetres; a plate's size starts with 'M',
// as the program reads a metric plate size.
StarterShape MetricSheet(const char* type, int kind, double t, double w)
{
    const std::string size = (kind == shapePlate ? "M" : "") + std::to_string(int(t)) + "X" + std::to_string(int(w));
    return {type, size, w * kMillimetre, t * kMillimetre, 0, 0, 0,
            t * w * kMillimetre * kMillimetre * kPoundsPerSquareInchFoot, kind, metric, type + size};
}

// A metric equal-leg angle of leg and thickness in millimetres.
StarterShape MetricAngle(double leg, double t)
{
    const double a = leg * kMillimetre, th = t * kMillimetre;
    const std::string size = std::to_string(int(leg)) + "X" + std::to_string(int(leg)) + "X" + std::to_string(int(t));
    return {"L", size, a, th, a, th, RoundTo(AngleGage(a) * 25.4, 5.0) * kMillimetre,
            AngleArea(a, a, th) * kPoundsPerSquareInchFoot, shapeAngle, metric, "L" + size};
}

} // namespace

std::vector<StarterShape> StarterShapes()
{
    std::vector<StarterShape> shapes;
    for (const Section& s : kBeams)
        shapes.push_back(Beam(s));
    for (const Section& s : kChannels)
        shapes.push_back(Channel(s));
    for (const Tee& tee : kTees)
        shapes.push_back(TeeOf(tee));
    for (const Nominal& n : kAngles)
        shapes.push_back(Angle(n));
    for (const Nominal& n : kTubes)
        shapes.push_back(Tube(n));
    for (const Nominal& n : kFlats)
        shapes.push_back(Sheet("FB", shapeFlat, n));
    for (const Nominal& n : kPlates)
        shapes.push_back(Sheet("PL", shapePlate, n));
    for (const Section& s : kMetricBeams)
        shapes.push_back(Metric("W", shapeBeam, s, BeamGage(s.flangeWidth * kMillimetre)));
    for (const Section& s : kMetricChannels)
        shapes.push_back(Metric("C", shapeChannel, s, ChannelGage(s.flangeWidth * kMillimetre)));
    shapes.push_back(MetricAngle(75, 6));
    shapes.push_back(MetricSheet("FB", shapeFlat, 10, 100));
    shapes.push_back(MetricSheet("PL", shapePlate, 10, 200));
    return shapes;
}
