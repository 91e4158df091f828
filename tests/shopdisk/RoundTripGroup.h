#pragma once
// A group that holds everything a shop disk can carry and some it cannot, made on the current
// drives, and its trip over a shop disk and back:
// - the tool catalogue: tools of every tool kind (RD SQ SL CR HX HC VC) in every measuring system
//   that a record cannot tell apart (see kToolSizes);
// - the shape catalogue: one shape of every shape kind, tees and tubes among them;
// - job J1, group G1: beam parts in the three measuring systems with every catalogue tool, a
//   channel with and without channel legs, an angle, a flat, a plate, a tee with an off-centre
//   top-flange gage and three tube parts with second-web patterns (H3 on no mult, so converted
//   once a trip); every part with patterns from vertical planes of type A and B, and pairs of
//   patterns of one place, each of a tool a record can't tell from the other's, one tied with a
//   layout (see SaveTiedPairs); mults "M 1" (beams, imperial) and "H 1" (tubes H1 and H2, metric)
//   on PUNCH1.
// The trip: parts written with Create Parts (disk PARTS), mults with their parts (disk MULTS) and
// the shapes as a shape record file, then read back shapes, parts and mults, each answered Yes.
// Documents are flattened into named fields, so that a comparison names the field that differs.

#include "shopdisk/MultDosDisk.h"
#include "shopdisk/PartDosDisk.h"
#include "shopdisk/ShapeDosDisk.h"

#include "machmult/MultDoc.h"
#include "model/ShapeCatalog.h"
#include "model/ShapeDoc.h"
#include "model/ToolDoc.h"
#include "partprog/PartDoc.h"
#include "records/ShapeRecord.h"
#include "shopdb/ShapeAccess.h"

#include "fw/core/MessageService.h"

#include "tests/machmult/SampleMult.h"
#include "tests/shopdisk/ShopDiskGroup.h"

#include <gtest/gtest.h>

#include <array>
#include <cmath>
#include <cstdio>
#include <regex>
#include <string>
#include <vector>

namespace roundtrip {

using shopdisktest::Tool;

inline const std::string kGroup = "C:\\Kestrom\\Jobs\\J1\\G1\\";

struct ShapeSpec {
    const char* type;
    const char* desc;
    int kind;
    int measuringSystem;
    double depth, webThickness, flangeWidth, flangeThickness, gage, weight;
};
inline const ShapeSpec kShapes[] = {
    {"W ", "12X26", shapeBeam, 1, 12.22, 0.23, 6.49, 0.38, 3.5, 26.0},
    {"C ", "10X20", shapeChannel, 0, 10.0, 0.379, 2.739, 0.436, 1.5, 20.0},
    {"L ", "4X3X3_8", shapeAngle, 0, 4.0, 0.375, 3.0, 0.375, 2.5, 8.5},
    {"FB", "4X1_2", shapeFlat, 2, 4.0, 0.5, 0.0, 0.0, 0.0, 6.8},
    {"PL", "1_2X10", shapePlate, 0, 10.0, 0.5, 0.0, 0.0, 0.0, 17.0},
    {"WT", "6X13", shapeT, 0, 6.11, 0.23, 6.49, 0.38, 3.5, 13.0},
    {"HS", "6X4X1_4", shapeTube, 2, 6.0, 0.233, 4.0, 0.233, 0.0, 14.53},
};

// The tool types of the catalogue, one per tool kind, and the sizes each kind has a tool of. A
// record holds a tool's sizes as shown (to a 64th, or metric) and not its measuring system, so
// that it tells these apart only by the file a converted part replaces: 1 x 1-1/4 in. in each
// system (1 in., 1 in. decimal, 25.4 mm), and 0.55 x 1.3 in. decimal beside the imperial
// 35/64 x 1-19/64 in. it is shown as; and 22 x 30 mm, which a record holds as millimetres.
inline const char* const kToolTypes[] = {"RD", "SQ", "SL", "CR", "HX", "HC", "VC"};
struct ToolSize {
    int measuringSystem;
    double a, b;
};
inline const ToolSize kToolSizes[] = {
    {0, 1.0, 1.25}, {1, 1.0, 1.25}, {2, 1.0, 1.25}, {1, 0.55, 1.3}, {0, 35.0 / 64, 83.0 / 64}, {2, 22.0 / 25.4, 30.0 / 25.4},
};

// The short names of the catalogue's tools, by size, then kind.
inline std::vector<std::string> SaveCatalogue()
{
    for (const ShapeSpec& s : kShapes) {
        CShapeDoc shape;
        shape.SetShapeData(s.type, s.desc, s.depth, s.webThickness, s.flangeWidth, s.flangeThickness, s.gage, s.weight,
                           std::string(s.type) + s.desc, s.kind, s.measuringSystem);
        // It replaces the fixture's shape of that name.
        shape.SetOwnFile(ShapeCatalog::GetShapeFilePath(ShapeCatalog::PadType(s.type) + s.desc));
        EXPECT_TRUE(shape.OnSaveDocument("")) << s.type << s.desc;
    }
    std::vector<std::string> tools;
    for (const ToolSize& size : kToolSizes)
        for (const char* type : kToolTypes) {
            CToolDoc tool;
            const bool round = std::string(type) == "RD";
            tool.SetToolData(size.a, round ? 0 : size.b, type, 0, size.measuringSystem);
            EXPECT_TRUE(tool.OnSaveDocument("")) << type << size.a;
            tools.push_back(tool.GetShortName());
        }
    return tools;
}

struct PartSpec {
    const char* mark;
    const char* type;
    const char* desc;
    int measuringSystem;
    int channelLeg;
    double length;
};
inline const PartSpec kParts[] = {
    {"B0", "W ", "12X26", 0, 0, 240.0},    {"B1", "W ", "12X26", 1, 0, 121.3},
    {"B2", "W ", "12X26", 2, 0, 200.0},    {"C0", "C ", "10X20", 0, 0, 150.5},
    {"C1", "C ", "10X20", 1, 1, 150.5},    {"L0", "L ", "4X3X3_8", 0, 0, 96.0},
    {"F2", "FB", "4X1_2", 2, 0, 60.0},     {"PL0", "PL", "1_2X10", 0, 0, 30.25},
    {"T0", "WT", "6X13", 0, 0, 144.0},     {"H1", "HS", "6X4X1_4", 1, 0, 180.0},
    {"H2", "HS", "6X4X1_4", 2, 0, 90.0},     {"H3", "HS", "6X4X1_4", 0, 0, 72.0},
};

// Adds a pattern of the tool (none for a layout without one) on the face with a plane at
// (planeU, '+') in the part's measuring system, as the face views make it, and gives back whether
// the part took it.
inline bool Put(CPartDoc& part, CPatternList& face, int operation, double startX, double startU, double planeU,
                const CPartTool* tool, int system)
{
    CRefPlane plane;
    plane.SetUnits(system);
    plane.Set(0, planeU, '+', '+', 0, 0, 'A');
    auto pattern = std::make_unique<CPattern>(startX, startU, 2, 3.25, 1, 0.0, operation, &plane, tool, system);
    return part.AddPattern(pattern, face);
}

// Adds a hole pattern of the tool on the face from a vertical plane (a rise, no run) of the type,
// as a stored part may hold one.
inline bool PutFromVerticalPlane(CPartDoc& part, CPatternList& face, double startX, char type, const CPartTool& tool,
                                 int system)
{
    CRefPlane plane;
    plane.SetUnits(system);
    plane.SetStored(startX, 1.5, '+', '+', type == 'A' ? 2.0 : -2.0, 0, type);
    auto pattern = std::make_unique<CPattern>(1.0, 0.5, 3, 1.25, 2, 0.75, CPattern::hole, &plane, &tool, system);
    return part.AddPattern(pattern, face);
}

// The round tools of 1 in. in each measuring system (1 in., 1 in. decimal, 25.4 mm), by system.
using LookAlikes = std::array<std::string, 3>;

// Adds pairs of hole patterns of one place, which tie in the face's sorted list, of look-alike
// tools of two systems: on the web from an 'H' plane (whose patterns all tie, started apart) of
// the imperial and the decimal tool, and grids sharing their lower-left corner (of different
// counts along X) of the decimal and the metric tool, after a layout at that corner, which the
// two holes then go ahead of; on a top flange grids of the metric and the imperial tool; on a
// tube's second web grids of the imperial and the metric tool.
inline void SaveTiedPairs(CPartDoc& part, const LookAlikes& tools, int system)
{
    CPartShape& shape = *part.GetPartShape();
    const struct {
        CPatternList* face;
        char planeType;
        double startX;
        int first, second;   // systems of the tools
    } pairs[] = {
        {&shape.GetWebList(), 'H', 12.0, 0, 1},
        {&shape.GetWebList(), 'A', 14.0, 1, 2},
        {&shape.GetTopFlangeList(), 'A', 6.0, 2, 0},
        {&shape.GetWeb2List(), 'A', 16.0, 0, 2},
    };
    ASSERT_TRUE(Put(part, shape.GetWebList(), CPattern::frontLayout, 14.0, 1.25, 0, nullptr, system));
    const int kind = shape.GetKind();
    const bool topFlange = kind == shapeBeam || kind == shapeChannel || kind == shapeT || kind == shapeTube ||
                           kind == shapeAngle;
    for (const auto& pair : pairs) {
        if ((pair.face == &shape.GetTopFlangeList() && !topFlange) ||
            (pair.face == &shape.GetWeb2List() && kind != shapeTube))
            continue;
        ASSERT_TRUE(shopdisktest::AddTiedPair(part, *pair.face, pair.planeType, pair.startX,
                                              *Tool(tools[std::size_t(pair.first)]),
                                              *Tool(tools[std::size_t(pair.second)]), system))
            << pair.planeType << pair.first << pair.second;
    }
}

// Saves the part: on the web a hole pattern of each tool given, patterns from vertical planes, a
// layout and a stencil mark; holes on the flanges the shape has and, on tubes, on the second web;
// the pairs of patterns of one place (SaveTiedPairs).
inline void SavePart(const PartSpec& spec, const std::vector<std::string>& tools, const LookAlikes& lookAlikes)
{
    CPartDoc part;
    PartRecord& h = part.Header();
    h.jobId = "J1";
    h.group = "G1";
    h.mark = spec.mark;
    h.quantity = 3;
    h.measuringSystem = spec.measuringSystem;
    h.channelLeg = spec.channelLeg;
    h.length.SetUnits(spec.measuringSystem);
    h.length = spec.length;
    h.grade = "A572";
    h.fabCode = "FC7";
    h.measureWebDepth = 1;
    h.remarkA = "remark A of " + std::string(spec.mark);
    h.remarkB = "remark B";
    ASSERT_TRUE(part.BuildShape(spec.type, spec.desc)) << spec.mark;
    h.shapeDesctp = spec.type;
    h.shapeDesc = spec.desc;
    CPartShape& shape = *part.GetPartShape();
    const int system = spec.measuringSystem;
    double x = 2.5;
    for (const std::string& name : tools) {
        const auto tool = Tool(name);
        ASSERT_TRUE(Put(part, shape.GetWebList(), CPattern::hole, x, 1.125, 0, tool.get(), system))
            << spec.mark << name;
        x += 8.0;
    }
    ASSERT_TRUE(Put(part, shape.GetWebList(), CPattern::frontLayout, 1.0, 2.0, 0, nullptr, system)) << spec.mark;
    const auto slot = Tool(tools.back());
    for (const char type : {'A', 'B'}) {
        ASSERT_TRUE(PutFromVerticalPlane(part, shape.GetWebList(), x, type, *slot, system)) << spec.mark << type;
        x += 8.0;
    }
    const int kind = shape.GetKind();
    if (kind == shapeBeam || kind == shapeChannel || kind == shapeT || kind == shapeTube || kind == shapeAngle) {
        ASSERT_TRUE(Put(part, shape.GetTopFlangeList(), CPattern::hole, 4.0, 1.25, 0, slot.get(), system)) << spec.mark;
    }
    if (kind == shapeBeam || kind == shapeChannel || kind == shapeTube) {
        ASSERT_TRUE(Put(part, shape.GetBottomFlangeList(), CPattern::hole, 5.5, 0.75, 0, slot.get(), system))
            << spec.mark;
    }
    if (kind == shapeTube) {
        ASSERT_TRUE(Put(part, shape.GetWeb2List(), CPattern::hole, 6.0, 1.5, 0, slot.get(), system)) << spec.mark;
        ASSERT_TRUE(Put(part, shape.GetWeb2List(), CPattern::frontLayout, 9.0, 2.5, 0, nullptr, system)) << spec.mark;
    }
    SaveTiedPairs(part, lookAlikes, system);
    auto stencil = std::make_unique<CStencilPattern>(6.0, 2.0, "J1-" + std::string(spec.mark), system);
    ASSERT_TRUE(part.AddStencil(stencil)) << spec.mark;
    ASSERT_TRUE(part.OnSaveDocument(part.GetPartFilePath())) << spec.mark;
}

inline void SaveMult(const std::string& mark, const char* type, const char* desc, int measuringSystem,
                     const std::vector<std::string>& parts)
{
    CMultDoc mult;
    MultRecord data = multtest::SampleMultRecord("PUNCH1");
    data.mark = mark;
    data.measuringSystem = measuringSystem;
    data.shapeDesctp = type;
    data.shapeDesc = desc;
    data.kerf = 0.1875;
    data.grade = "A572";
    data.remarkA = "mult remark A";
    data.remarkB = "mult remark B";
    ASSERT_TRUE(mult.SetMultData(data)) << mark;
    for (const std::string& part : parts)
        ASSERT_EQ(mult.AddPart("J1", "G1", part, 1), 0) << mark << " " << part;
    ASSERT_TRUE(mult.OnSaveDocument(mult.BuildMultPath())) << mark;
}

// The catalogue and the group. The beam parts carry every catalogue tool, the others a few.
inline void SaveGroup()
{
    const std::vector<std::string> tools = SaveCatalogue();
    const std::size_t kinds = std::size(kToolTypes);   // the round tool is the first of each size
    const LookAlikes lookAlikes = {tools[0], tools[kinds], tools[2 * kinds]};
    std::size_t next = 0;
    for (const PartSpec& spec : kParts) {
        if (std::string(spec.type) == "W ") {
            SavePart(spec, tools, lookAlikes);
        } else {
            SavePart(spec, {tools[next % tools.size()], tools[(next + 8) % tools.size()]}, lookAlikes);
            next += 3;
        }
    }
    SaveMult("M", "W ", "12X26", 0, {"B0", "B1", "B2"});
    SaveMult("H", "HS", "6X4X1_4", 2, {"H1", "H2"});
}

// The part and mult files of the group, the catalogue's shapes.
inline std::vector<std::string> PartPaths()
{
    std::vector<std::string> paths;
    for (const PartSpec& spec : kParts)
        paths.push_back(kGroup + spec.mark + ".prt");
    return paths;
}
inline const std::vector<std::string> kMultPaths = {kGroup + "M 1.mlt", kGroup + "H 1.mlt"};

// Writes the disks: every part (PARTS), the mults with their parts (MULTS), the shapes. Gives back
// what the writers said.
inline std::vector<std::string> WriteDisks()
{
    fw::ScriptedMessages told(fw::ScriptedMessageService::WhenUnscripted::AnswerDefault);
    CPartDosDisk::CreateDosDisk('D', "PARTS", {kGroup + "*.prt"});
    CMultDosDisk::CreateDosDisk('D', "MULTS", {kGroup + "*.mlt"});
    CShapeAccess access;
    EXPECT_TRUE(access.Open("D:\\SHAPE\\SHAPES.REC"));
    for (const ShapeSpec& s : kShapes) {
        CShapeDoc shape;
        LoadProblems problems;
        EXPECT_EQ(shape.LoadShape(s.type, s.desc, problems), 1) << s.type << s.desc;
        auto record = access.NewRecord();
        const std::vector<std::uint8_t> image = ShapeRecordImage::Encode(shape.GetShapeData());
        std::copy(image.begin(), image.end(), record->buffer.begin());
        access.Add(std::move(record));
    }
    access.Close();
    std::vector<std::string> texts;
    for (const fw::ShownMessage& shown : told->Shown())
        texts.push_back(shown.text);
    return texts;
}

// Reads the disks back over the group, answering Yes; gives back the end lists.
inline std::vector<std::string> ReadDisksBack()
{
    fw::ScriptedMessages answers;
    for (int run = 0; run < 3; ++run)
        answers->Answer(fw::IDYES).Answer(fw::IDOK);
    CShapeDosDisk::ReadDosDisk("D:\\SHAPE\\SHAPES.REC");
    CPartDosDisk::ReadDosDisk("D:\\PART\\PARTS.REC");
    CMultDosDisk::ReadDosDisk("D:\\MULT\\MULTS.REC");
    std::vector<std::string> ends;
    for (const fw::ShownMessage& shown : answers->Shown())
        if (shown.text.starts_with("The conversion"))
            ends.push_back(shown.text);
    return ends;
}

// One field of a document: its name, its text and, for a number, its value.
struct Field {
    std::string name;
    std::string text;
    double number = NAN;
};
using Fields = std::vector<Field>;

inline std::string Exact(double value)
{
    char text[32];
    std::snprintf(text, sizeof text, "%.17g", value);
    return text;
}

class Flattener {
public:
    Fields fields;

    void Text(const std::string& name, const std::string& text) { fields.push_back({name, text}); }
    void Number(const std::string& name, double value) { fields.push_back({name, Exact(value), value}); }
    void Length(const std::string& name, const CDimension& length)
    {
        Number(name, length.GetValue());
        Text(name + ".unit", std::string(1, length.GetUnitLetter()));
    }
    void Box(const std::string& name, const FaceBox& box)
    {
        Number(name + ".box.minX", box.minX);
        Number(name + ".box.minU", box.minU);
        Number(name + ".box.maxX", box.maxX);
        Number(name + ".box.maxU", box.maxU);
    }
    void Tool(const std::string& name, const CPartTool& tool)
    {
        Length(name + ".sizeA", tool.GetSizeA());
        Length(name + ".sizeB", tool.GetSizeB());
        Text(name + ".type", tool.GetType());
        Number(name + ".orientation", tool.GetOrientation());
        Number(name + ".measuringSystem", tool.GetMeasuringSystem());
        Text(name + ".shortName", tool.GetShortName());
        Number(name + ".kind", tool.GetKind());
        Number(name + ".zoneCode", tool.GetZoneCode());
        for (int flag = 0; flag < 3; ++flag)
            Number(name + ".flag" + std::to_string(flag), tool.GetOrientationFlag(flag));
    }
    void Pattern(const std::string& name, const CPattern& p)
    {
        Length(name + ".startX", p.GetStartX());
        Length(name + ".startU", p.GetStartU());
        Number(name + ".countX", p.GetCountX());
        Number(name + ".countU", p.GetCountU());
        Length(name + ".incrementX", p.GetIncrementX());
        Length(name + ".incrementU", p.GetIncrementU());
        Number(name + ".operation", p.GetOperation());
        const CRefPlane& plane = p.GetRefPlane();
        Length(name + ".plane.startX", plane.GetStartX());
        Length(name + ".plane.startU", plane.GetStartU());
        Text(name + ".plane.directions", {plane.GetXDirection(), plane.GetUDirection()});
        Length(name + ".plane.rise", plane.GetRise());
        Length(name + ".plane.run", plane.GetRun());
        Text(name + ".plane.type", std::string(1, plane.GetPatternType()));
        Number(name + ".toolKind", p.GetToolKind());
        if (p.GetTool())
            Tool(name + ".tool", *p.GetTool());
        else
            Text(name + ".tool", "none");
        Box(name, p.GetBox());
    }
    void Header(const std::string& name, const PartRecord& h)
    {
        Text(name + ".job", h.jobId);
        Text(name + ".group", h.group);
        Text(name + ".mark", h.mark);
        Number(name + ".quantity", h.quantity);
        Length(name + ".length", h.length);
        Text(name + ".shape", h.shapeDesctp + h.shapeDesc);
        Text(name + ".grade", h.grade);
        Text(name + ".fabCode", h.fabCode);
        Number(name + ".measureWebDepth", h.measureWebDepth);
        Text(name + ".remarkA", h.remarkA);
        Text(name + ".remarkB", h.remarkB);
        Number(name + ".measuringSystem", h.measuringSystem);
        Number(name + ".channelLeg", h.channelLeg);
    }
    void Shape(const std::string& name, const ShapeRecord& r)
    {
        Text(name + ".type", r.desctp);
        Text(name + ".desc", r.desc);
        Length(name + ".depth", r.depth);
        Length(name + ".webThickness", r.webThickness);
        Length(name + ".flangeWidth", r.flangeWidth);
        Length(name + ".flangeThickness", r.flangeThickness);
        Length(name + ".flangeGage", r.flangeGage);
        Number(name + ".weight", r.weight);
        Text(name + ".formal", r.formal);
        Number(name + ".kind", r.kind);
        Number(name + ".measuringSystem", r.measuringSystem);
    }
};

// Every field of the part file: header, section and kind of its shape, every pattern of every
// face, every stencil mark.
inline Fields PartFields(const std::string& path)
{
    Flattener f;
    CPartDoc part;
    part.DeleteContents();
    EXPECT_EQ(part.ReadFile(path).status, CSmartDoc::ReadOutcome::read) << path;
    f.Header("header", part.Header());
    const CPartShape* shape = part.GetPartShape();
    if (!shape) {
        f.Text("shape", "none");
        return f.fields;
    }
    f.Shape("shape", shape->GetShapeRecord());
    f.Number("shape.channelLeg", shape->GetChannelLegFlag());
    CPartShape& faces = *part.GetPartShape();
    const std::pair<const char*, CPatternList*> lists[] = {{"web", &faces.GetWebList()},
                                                           {"topFlange", &faces.GetTopFlangeList()},
                                                           {"bottomFlange", &faces.GetBottomFlangeList()},
                                                           {"web2", &faces.GetWeb2List()}};
    for (const auto& [face, list] : lists) {
        f.Number(std::string(face) + ".count", double(list->GetCount()));
        int i = 0;
        for (const CPattern& p : *list)
            f.Pattern(std::string(face) + "[" + std::to_string(i++) + "]", p);
    }
    f.Number("stencils.count", double(faces.GetStencilList().GetCount()));
    int i = 0;
    for (const CStencilPattern& s : faces.GetStencilList()) {
        const std::string name = "stencils[" + std::to_string(i++) + "]";
        f.Length(name + ".x", s.GetX());
        f.Length(name + ".u", s.GetU());
        f.Text(name + ".text", s.GetText());
        f.Box(name, s.GetBox());
    }
    return f.fields;
}

// Every field of the mult file: its header and, per part, its header, counts, place and tools.
inline Fields MultFields(const std::string& path)
{
    Flattener f;
    CMultDoc mult;
    EXPECT_TRUE(mult.LoadMult(path)) << path;
    const MultRecord& h = mult.Header();
    f.Text("job", h.job);
    f.Text("group", h.group);
    f.Text("mark", h.mark);
    f.Number("sequence", h.sequence);
    f.Number("quantity", h.quantity);
    f.Length("length", h.length);
    f.Length("kerf", h.kerf);
    f.Length("drop", h.drop);
    f.Text("shape", h.shapeDesctp + h.shapeDesc);
    f.Text("grade", h.grade);
    f.Text("machine", h.machine);
    f.Text("remarkA", h.remarkA);
    f.Text("remarkB", h.remarkB);
    f.Number("measuringSystem", h.measuringSystem);
    f.Number("parts.count", double(mult.GetParts().GetCount()));
    int i = 0;
    for (const CMultPart& part : mult.GetParts()) {
        const std::string name = "parts[" + std::to_string(i++) + "]";
        f.Header(name, part.GetHeader());
        f.Number(name + ".quantityUsed", part.GetQuantityUsed());
        f.Number(name + ".quantityFit", part.GetQuantityFit());
        f.Length(name + ".offset", part.GetPartOffset());
        f.Number(name + ".codeLetters", part.GetCodeLetter1() * 256 + part.GetCodeLetter2());
        f.Number(name + ".listIndex", part.GetListIndex());
        f.Number(name + ".imageIndex", part.GetImageIndex());
        f.Number(name + ".toolsFit", part.GetToolsFit());
        f.Text(name + ".path", part.GetPartPath());
        f.Number(name + ".tools.count", double(part.GetTools().GetCount()));
        int t = 0;
        for (const CPartTool& tool : part.GetTools())
            f.Tool(name + ".tools[" + std::to_string(t++) + "]", tool);
    }
    return f.fields;
}

inline Fields ShapeFields(const ShapeSpec& spec)
{
    Flattener f;
    CShapeDoc shape;
    LoadProblems problems;
    EXPECT_EQ(shape.LoadShape(spec.type, spec.desc, problems), 1) << spec.type << spec.desc;
    f.Shape("shape", shape.GetShapeData());
    return f.fields;
}

// A difference the record format forces: the fields it may touch (a pattern over the field
// names), why, and whether the value read back is still the written one as that format holds it.
struct Allowance {
    const char* fields;
    const char* why;
    bool (*holds)(const Field& written, const Field& readBack);
};

// Whether b lies within n units in the last place of a.
inline bool WithinUlps(double a, double b, int n)
{
    double low = a, high = a;
    for (int i = 0; i < n; ++i) {
        low = std::nextafter(low, -INFINITY);
        high = std::nextafter(high, INFINITY);
    }
    return b >= low && b <= high;
}

// Compares field by field; a difference not allowed names the document, the field and both values.
inline void ExpectSameFields(const std::string& document, const Fields& written, const Fields& readBack,
                             const std::vector<Allowance>& allowed)
{
    const std::size_t common = std::min(written.size(), readBack.size());
    for (std::size_t i = 0; i < common; ++i) {
        const Field& w = written[i];
        const Field& r = readBack[i];
        if (w.name != r.name) {
            ADD_FAILURE() << document << ": field " << w.name << " is read back as " << r.name;
            return;
        }
        if (w.text == r.text)
            continue;
        bool forced = false;
        for (const Allowance& a : allowed)
            forced = forced || (std::regex_search(w.name, std::regex(a.fields)) && a.holds(w, r));
        if (!forced)
            ADD_FAILURE() << document << ": " << w.name << " written " << w.text << ", read back " << r.text;
    }
    EXPECT_EQ(written.size(), readBack.size()) << document << ": the number of fields";
}

} // namespace roundtrip
