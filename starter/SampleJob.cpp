/*
 * Builds the sample parts as rows of plain data and saves each one through a part document, then
 * saves one mult through a mult document. SavePart sets the header, adds every hole group through
 * AddHoles and every stencil, saves, and then opens and saves the file once more. SaveMult adds
 * two of part B1 to mult M1. Every refusal becomes a std::runtime_error naming the part or mult,
 * so SaveSampleJob stops at the first one and leaves the parts saved before it.
 */
#include "starter/SampleJob.h"

#include "fw/core/Component.h"
#include "machmult/MultDoc.h"
#include "model/Pattern.h"
#include "model/PartShape.h"
#include "model/PartTool.h"
#include "model/RefPlane.h"
#include "model/ShapeCatalog.h"
#include "partprog/PartDoc.h"

#include <memory>
#include <stdexcept>
#include <string>
#include <vector>

namespace {

// Multiplying a length in millimetres by this gives inches, so the metric part is written in the
// same unit as the others: P1's 600 mm becomes 600 / 25.4 ≈ 23.62.
constexpr double kJobMm = 1.0 / 25.4;
// Measuring-system codes, stored in each header, plane, pattern and tool.
constexpr int kImperial = 0, kDecimal = 1, kMetric = 2;

// A reference plane; one at the far end measures X backward from the part's end.
struct Plane {
    // startX counts from the near end; for a far-end plane AddHoles turns it into length - startX.
    double startX, startU, rise, run;
    bool farEnd;
    char type;
};

// The table fills these fields by position: face, plane, x, u, incrementX, incrementU, countX,
// countU, sizeA, sizeB, tool, orientation, toolSystem. B1's first row gives 2 × 3 = 6 holes, 3
// apart each way, starting at x 3, u 3.1.
struct Holes {
    FaceCode face;
    Plane plane;
    double x, u, incrementX, incrementU;
    std::int16_t countX, countU;
    double sizeA, sizeB;
    const char* tool;
    std::int16_t orientation;
    std::int16_t toolSystem;
};

struct Stencil {
    double x, u;
    const char* text;
};

// Row order: mark, quantity, length, type, size, grade, measuring system, hole groups, stencils;
// the measuring system also governs the planes and patterns.
struct SamplePart {
    const char* mark;
    std::int16_t quantity;
    double length;
    const char* type;
    const char* size;
    const char* grade;
    std::int16_t measuringSystem;
    std::vector<Holes> holes;
    std::vector<Stencil> stencils;
};

// Planes at either end, patterns above ('A'), below ('B') or centred on them ('C').
constexpr Plane kNearA{0, 0, 0, 0, false, 'A'};
constexpr Plane kFarA{0, 0, 0, 0, true, 'A'};
Plane Centred(double u) { return {0, u, 0, 0, false, 'C'}; }
Plane Below(double u, bool farEnd = false) { return {0, u, 0, 0, farEnd, 'B'}; }

std::vector<SamplePart> SampleParts()
{
    // Among the rows, web2 is used only by tube H1.
    constexpr FaceCode web = faceWeb, top = faceTopFlange, bottom = faceBottomFlange, web2 = faceWeb2;
    // Hole diameters in sixteenths of an inch: d13 is 0.8125.
    const double d13 = 13.0 / 16, d15 = 15.0 / 16, d11 = 11.0 / 16;
    return {
        {"B1", 4, 222, "W", "12X26", "A992", kImperial,
         {{web, kNearA, 3, 3.1, 3, 3, 2, 3, d13, 0, "RD", 0, kImperial},
          {web, kFarA, 3, 4.6, 0, 3, 1, 2, d13, 1, "SL", 90, kImperial},
          {top, Centred(3.245), 12, 1.75, 6, 0, 2, 1, d15, 0, "RD", 0, kImperial},
          {bottom, Below(6.49), 12, 1.5, 6, 0, 2, 1, d15, 0, "RD", 0, kImperial}},
         {{24, 3, "B1"}}},
        {"B2", 2, 192, "W", "12X26", "A992", kImperial,
         {{web, {12, 3, 3, 12, false, 'A'}, 0, 0, 3, 3, 4, 2, d13, 0, "RD", 0, kImperial},
          {top, kFarA, 6, 1.5, 0, 0, 1, 1, d13, 0, "RD", 0, kImperial},
          {bottom, kFarA, 6, 1.5, 0, 0, 1, 1, d13, 0, "RD", 0, kImperial}},
         {{36, 3, "B2"}}},
        {"C1", 2, 120, "C", "8X11.5", "A36", kImperial,
         {{web, kNearA, 4, 2, 6, 4, 3, 2, d11, 0, "RD", 0, kImperial},
          {top, kNearA, 6, 1.375, 12, 0, 2, 1, 0.75, 0, "SQ", 0, kImperial},
          {bottom, kNearA, 6, 1.375, 12, 0, 2, 1, d11, 0, "RD", 0, kImperial}},
         {{30, 1, "C1"}}},
        {"A1", 6, 75, "L", "4X4X0.375", "A36", kImperial,
         {{web, kNearA, 2, 2.5, 3, 0, 2, 1, d13, 0, "RD", 0, kImperial},
          {top, kFarA, 2, 2.5, 0, 0, 1, 1, d13, 1, "SL", 0, kImperial}},
         {{12, 1, "A1"}}},
        {"F1", 4, 18, "FB", "0.5X4", "A36", kImperial,
         {{web, Centred(2), 3, 1, 12, 0, 2, 1, 1, 0, "SQ", 0, kImperial}},
         {{9, 2, "F1"}}},
        {"P1", 1, 600 * kJobMm, "PL", "M10X200", "A572", kMetric,
         {{web, kNearA, 50 * kJobMm, 50 * kJobMm, 125 * kJobMm, 100 * kJobMm, 5, 2, 22 * kJobMm, 0, "RD", 0, kMetric},
          {web, Below(200 * kJobMm, true), 300 * kJobMm, 40 * kJobMm, 0, 0, 1, 1, 20 * kJobMm, 0, "SQ", 0, kMetric},
          {web, Centred(100 * kJobMm), 150 * kJobMm, 0, 300 * kJobMm, 0, 2, 1, 18 * kJobMm, 22 * kJobMm, "SL", 0, kMetric}},
         {{100 * kJobMm, 100 * kJobMm, "P1"}}},
        {"T1", 2, 96, "WT", "6X13", "A992", kDecimal,
         {{top, Centred(3.245), 6, 1.75, 12, 0, 8, 1, 0.8125, 0, "RD", 0, kDecimal},
          {web, kNearA, 24, 3, 24, 0, 3, 1, 0.6875, 0, "RD", 0, kDecimal}},
         {{48, 2, "T1"}}},
        {"H1", 2, 144, "HS", "6X4X0.25", "A500", kImperial,
         {{top, kNearA, 12, 2, 24, 0, 5, 1, d11, 0, "RD", 0, kImperial},
          {web, kNearA, 12, 3, 24, 0, 5, 1, d11, 0, "RD", 0, kImperial},
          {bottom, kFarA, 12, 2, 24, 0, 5, 1, d11, 0, "RD", 0, kImperial},
          {web2, Below(6), 12, 3, 24, 0, 5, 1, d11, 0, "RD", 0, kImperial}},
         {{6, 2, "H1"}}},
    };
}

// A failed status becomes an exception that carries the framework's error text.
void Check(fw::HRESULT status, const std::string& what)
{
    if (fw::FAILED(status))
        throw std::runtime_error(what + " was refused: " + fw::GetErrorInfo());
}

// Adds the holes as the part programming window does: the reference plane and the pattern in the
// part's measuring system, the tool of the sizes, type and measuring system given.
void AddHoles(CPartDoc& doc, const SamplePart& p, const Holes& h, const std::string& name)
{
    const Plane& q = h.plane;
    CRefPlane plane;
    plane.SetUnits(p.measuringSystem);
    // For a far-end plane, X is the length minus startX and runs in the '-' direction. For B1's
    // kFarA that gives 222 - 0 = 222, so its pattern is measured backward from the end.
    plane.Set(q.farEnd ? p.length - q.startX : q.startX, q.startU, q.farEnd ? '-' : '+', '+', q.rise, q.run, q.type);
    const CPartTool tool(h.sizeA, h.sizeB, h.tool, h.orientation, h.toolSystem);
    auto pattern = std::make_unique<CPattern>(h.x, h.u, h.countX, h.incrementX, h.countU, h.incrementU, CPattern::hole,
                                              &plane, &tool, p.measuringSystem);
    // GetPartShape is not null here, because SavePart already threw when it was.
    if (!doc.AddPattern(pattern, *doc.GetPartShape()->GetFaceList(h.face)))
        throw std::runtime_error(name + "'s " + h.tool + " holes were refused");
}

void SavePart(const SamplePart& p)
{
    CPartDoc doc;
    // The automation interface of the same document, used for the stencils and the save.
    IPartDoc& part = doc;
    const std::string name = "part " + std::string(p.mark);
    // The header goes in as the Part Information window gives it: its type field holds the type
    // padded to the record's two characters ("W "), as the window's list of types does.
    PartRecord header;
    header.jobId = kSampleJob;
    header.group = kSampleGroup;
    header.mark = p.mark;
    header.quantity = std::uint32_t(p.quantity);
    header.length.SetUnits(p.measuringSystem);
    header.length.SetValue(p.length);
    header.shapeDesctp = ShapeCatalog::PadType(p.type);
    header.shapeDesc = p.size;
    header.grade = p.grade;
    header.measuringSystem = p.measuringSystem;
    // A null shape means the catalogue has no shape for this type and size, which refuses the part
    // as surely as a refused header does.
    if (!doc.SetPartRecord(header) || !doc.GetPartShape())
        throw std::runtime_error(name + " was refused: its header or shape " + header.shapeDesctp + header.shapeDesc);
    for (const Holes& h : p.holes)
        AddHoles(doc, p, h, name);
    for (const Stencil& s : p.stencils)
        Check(part.SetWebStencil(s.x, s.u, s.text), name + "'s stencil " + s.text);
    Check(part.SavePart(), name);
    // Reading a part gives each hole's tool the measuring system of its tool file; the part is
    // read and saved once more so that its file is what the program saves after opening it.
    CPartDoc reread;
    // Any load problem on reading the file back counts as failure, just as a refused open or save
    // does.
    if (!reread.OnOpenDocument(doc.GetPathName()) || !reread.GetLoadProblems().empty() || !reread.SaveDocument())
        throw std::runtime_error(name + " could not be read and saved again");
}

void SaveMult()
{
    CMultDoc doc;
    IMultDoc& mult = doc;
    const std::string job(kSampleJob), group(kSampleGroup);
    // The mult interface reports success as 0, unlike the HRESULT checked by Check.
    const auto check = [](std::int32_t status, const std::string& what) {
        if (status != 0)
            throw std::runtime_error(what + " was refused: " + fw::GetErrorInfo());
    };
    check(mult.MultConvert(job, group, "M1", 1, 1, 480, 0.125, "W", "12X26", "A992", "BEAM1", "", "", kImperial),
          "mult M1");
    check(mult.AddPart(job, group, "B1", 2), "part B1 on mult M1");
    check(mult.SaveMult(), "mult M1");
}

} // namespace

// Parts are saved in table order and the mult comes last, so B1 is already saved when the mult
// names it.
void SaveSampleJob()
{
    for (const SamplePart& part : SampleParts())
        SavePart(part);
    SaveMult();
}
