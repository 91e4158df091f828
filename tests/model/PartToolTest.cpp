/*
 * Checks the part tool classes against fixed expectations. It covers how a two-letter type code
 * picks the stored code, the kind number and the concrete class that CopyOfKind builds. It also
 * covers how sizes and orientation become the short name and description in each measuring system,
 * and how equality and CopyFrom treat kind, flags and system. The zone tool tests check the zone
 * code and range it adds on top. The archive tests write an object, compare its bytes with a
 * golden form built from the support helpers, read it back, and require truncated or corrupted
 * input to fail with a specific archive error.
 */
#include "model/ModelClasses.h"
#include "model/PartTool.h"
#include "model/ZoneTool.h"

#include "ModelTestSupport.h"

#include <gtest/gtest.h>

namespace modeltest {

TEST(PartTool, TypeCodeGivesKindAndClass)
{
    // Each row holds the code given, the code the tool keeps after upper-casing, its kind and the
    // class CopyOfKind must build. RT shares kind 1 with SQ; ER, SL, VE and HE share kind 2; RD,
    // OV and an empty code all fall to kind 0.
    const struct {
        const char* code;
        const char* stored;
        int kind;
        const char* className;
    } cases[] = {
        {"SQ", "SQ", 1, "CPartToolSQ"}, {"RT", "RT", 1, "CPartToolSQ"}, {"rt", "RT", 1, "CPartToolSQ"},
        {"ER", "ER", 2, "CPartToolER"}, {"SL", "SL", 2, "CPartToolER"}, {"VE", "VE", 2, "CPartToolER"},
        {"he", "HE", 2, "CPartToolER"}, {"CR", "CR", 3, "CPartToolCR"}, {"HX", "HX", 4, "CPartToolHX"},
        {"HC", "HC", 5, "CPartToolHC"}, {"VC", "VC", 6, "CPartToolVC"}, {"RD", "RD", 0, "CPartToolRD"},
        {"OV", "OV", 0, "CPartToolRD"}, {"", "", 0, "CPartToolRD"},     {"Sq", "SQ", 1, "CPartToolSQ"},
    };
    for (const auto& c : cases) {
        const CPartTool tool(1.0, 0.0, c.code, 0);
        EXPECT_EQ(tool.GetType(), c.stored) << c.code;
        EXPECT_EQ(tool.GetKind(), c.kind) << c.code;
        // CopyOfKind builds the concrete class for the kind, and the copy must keep both kind and
        // stored code, so a code such as RT survives inside a CPartToolSQ.
        const auto copy = CPartTool::CopyOfKind(tool);
        EXPECT_STREQ(copy->GetRuntimeClass()->className, c.className) << c.code;
        EXPECT_EQ(copy->GetKind(), c.kind) << c.code;
        EXPECT_EQ(copy->GetType(), c.stored) << c.code;
    }
    EXPECT_EQ(CPartToolVC().GetKind(), 6);
    // A kind class built by default carries its kind but an empty code.
    EXPECT_EQ(CPartToolVC().GetType(), "");
    // A zone tool reports kind -1, outside the 0 to 6 range of the concrete classes.
    EXPECT_EQ(CZoneTool().GetKind(), -1);
    // Kinds outside 0 to 6 fall back to the round class, the same as kind 0.
    EXPECT_STREQ(CPartTool::CreateOfKind(-1)->GetRuntimeClass()->className, "CPartToolRD");
    EXPECT_STREQ(CPartTool::CreateOfKind(7)->GetRuntimeClass()->className, "CPartToolRD");
}

TEST(PartTool, ShortNameAndDescription)
{
    // In system 0 a fraction uses '_' for its slash in the short name and '-' for the inch mark,
    // so 1.5 gives 1-1_2RD and 1"1/2 RD. A nonzero orientation is appended with its sign.
    const struct {
        double a, b;
        const char* code;
        int orientation, system;
        const char* shortName;
        const char* description;
    } cases[] = {
        {13.0 / 16, 0, "RD", 0, 0, "13_16RD", "13/16 RD"},
        {13.0 / 16, 0, "rd", 45, 0, "13_16RD45", "13/16 RD45"},
        {0, 0, "RD", 0, 0, "RD", " RD"},
        {0, 0, "RD", 45, 0, "RD45", " RD45"},
        {1.5, 0, "RD", 0, 0, "1-1_2RD", "1\"1/2 RD"},
        {0.5, 1, "SL", 0, 0, "1_2X1-SL", "1/2 X 1\" SL"},
        {0, 1, "SL", 0, 0, "1-SL", "1\" SL"},              // no 'X' without size A
        {14, 0, "SQ", -90, 0, "12-SQ-90", "1'2\" SQ-90"},   // no '-' for the foot mark
        {12, 0, "SQ", 0, 0, "1SQ", "1' SQ"},
        {0.8125, 0, "RD", 0, 1, "0.8125in.RD", "0.8125 in. RD"},
        {0.8125, 0.5, "SL", 90, 1, "0.8125in.X0.5in.SL90", "0.8125 in. X 0.5 in. SL90"},
        {0.8125, 0, "RD", 0, 2, "20.64mmRD", "20.64 mm RD"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.shortName);
        // In the mm row, 0.8125 inch times 25.4 is 20.6375, shown to two places as 20.64.
        const CPartTool tool(c.a, c.b, c.code, c.orientation, c.system);
        EXPECT_EQ(tool.GetShortName(), c.shortName);
        EXPECT_EQ(tool.GetDescription(), c.description);
        EXPECT_EQ(tool.GetToolRecord().GetShortName(), c.shortName);
        // Size A keeps the unit letter 'E' in every row, the decimal-inch and mm rows included;
        // only the text follows the system.
        EXPECT_EQ(tool.GetSizeA().GetUnitLetter(), 'E');
    }
}

TEST(PartTool, MeasuringSystemDefaultsToImperial)
{
    const CPartTool tool(0.5, 0, "RD", 0);
    EXPECT_EQ(tool.GetMeasuringSystem(), 0);
    EXPECT_EQ(tool.GetMachineUnits(), 1);
    EXPECT_EQ(CPartToolRD().GetMeasuringSystem(), 0);
    // Measuring system to machine units: 0 gives 1, 1 gives 3, 2 gives 2, and anything else, here
    // 3 or -1, gives 0.
    const struct {
        int system, units;
    } cases[] = {{0, 1}, {1, 3}, {2, 2}, {3, 0}, {-1, 0}};
    for (const auto& c : cases)
        EXPECT_EQ(CPartTool(0.5, 0, "RD", 0, c.system).GetMachineUnits(), c.units) << c.system;
}

TEST(PartTool, EqualityComparesSizesCodeAndOrientation)
{
    // Sizes compare exactly, so an A size off by 1e-7 already differs, while the code compares
    // after upper-casing.
    const CPartTool tool(0.5, 1.0, "SL", 90, 0);
    EXPECT_TRUE(tool.IsEqual(CPartTool(0.5, 1.0, "sl", 90, 2)));   // system and short name do not count
    EXPECT_FALSE(tool.IsEqual(CPartTool(0.5000001, 1.0, "SL", 90)));
    EXPECT_FALSE(tool.IsEqual(CPartTool(0.5, 1.5, "SL", 90)));
    EXPECT_FALSE(tool.IsEqual(CPartTool(0.5, 1.0, "ER", 90)));
    EXPECT_FALSE(tool.IsEqual(CPartTool(0.5, 1.0, "SL", 0)));
}

TEST(PartTool, CopyFromTakesDataButNotKindOrFlags)
{
    // The source carries system 2 and an orientation flag, and the target is checked against both
    // after the copy.
    CPartTool source(0.5, 1.0, "SL", 90, 2);
    source.SetOrientationFlag(1);
    CPartToolHC target;
    target.CopyFrom(source);
    EXPECT_TRUE(target.IsEqual(source));
    EXPECT_EQ(target.GetMeasuringSystem(), 2);
    EXPECT_EQ(target.GetShortName(), source.GetShortName());
    // The target keeps its own HC kind though the source code is SL, and it ends with no
    // orientation flag set.
    EXPECT_EQ(target.GetKind(), CPartTool::kindHC);
    EXPECT_FALSE(target.AnyOrientationFlag());
}

TEST(ZoneTool, CopiesAndCompares)
{
    const CPartTool tool(13.0 / 16, 0, "RD", 0);
    CZoneTool a;
    a.CopyFrom(tool);
    a.SetZoneCode(19);
    a.GetZone().SetRange(1, 2.5);

    CZoneTool copy;
    // Copying from another zone tool brings the zone code and range along with the tool data.
    copy.CopyFrom(a);
    EXPECT_EQ(copy.GetZoneCode(), 19);
    EXPECT_TRUE(copy.GetZone().IsEqual(CZone(1, 2.5)));
    EXPECT_EQ(copy.GetShortName(), "13_16RD");

    CZoneTool plain;
    // The CPartTool overload takes only tool data, so code and zone stay at their defaults
    // although the source really is a zone tool.
    plain.CopyFrom(static_cast<const CPartTool&>(a));   // as a plain tool: no zone, no code
    EXPECT_EQ(plain.GetZoneCode(), 0);
    EXPECT_TRUE(plain.GetZone().IsEqual(CZone()));
    EXPECT_EQ(tool.GetZoneCode(), 0);

    const auto variant = [&](int code, double low, double high, double size) {
        CZoneTool t;
        t.CopyFrom(CPartTool(size, 0, "RD", 0));
        t.SetZoneCode(code);
        t.GetZone().SetRange(low, high);
        return t;
    };
    // With equal tool data, two zone tools count as equal when either their codes or their zones
    // match. The range set as (2.5, 1) matches (1, 2.5).
    EXPECT_TRUE(a.IsEqual(variant(19, 5, 6, 13.0 / 16)));    // same code, any zone
    EXPECT_TRUE(a.IsEqual(variant(17, 2.5, 1, 13.0 / 16)));   // other code, equal zone
    // Differs holds when both code and zone differ, or when the tool data itself differs.
    EXPECT_TRUE(a.Differs(variant(17, 1, 3, 13.0 / 16)));
    EXPECT_TRUE(a.Differs(variant(19, 1, 2.5, 0.5)));         // other tool
}

namespace {

// Field forms that follow the class tag: size A, size B, code, orientation and short name. The
// zone tool form adds the zone code and the range, low then high.
const Bytes kSquareToolForm = Cat({Dim(k1), Dim(k0_5), Str("SQ"), Le32(90), Str("1-X1_2SQ90")});
const Bytes kZoneToolForm =
    Cat({Dim(k0_8125), Dim(k0), Str("RD"), Le32(0), Str("13_16RD"), Le32(19), Dim(k1), Dim(k2_5)});

} // namespace

TEST(PartTool, GoldenArchiveOfAKindClass)
{
    RegisterModelClasses();
    // The lower-case sq is written as SQ, with the short name built from 1 by 0.5 at 90 degrees.
    const auto tool = CPartTool::CopyOfKind(CPartTool(1.0, 0.5, "sq", 90));
    fw::Archive out;
    out.WriteObject(tool.get());
    EXPECT_EQ(out.Bytes(), Cat({NewClass("CPartToolSQ"), kSquareToolForm}));

    fw::Archive in(out.TakeBytes());
    const auto loaded = in.ReadObject<CPartTool>();
    // The read must consume the whole buffer, leaving no trailing bytes.
    EXPECT_TRUE(in.AtEnd());
    EXPECT_STREQ(loaded->GetRuntimeClass()->className, "CPartToolSQ");
    EXPECT_TRUE(loaded->IsEqual(*tool));
    EXPECT_EQ(loaded->GetShortName(), "1-X1_2SQ90");
    // Every shorter prefix of these bytes must fail to load rather than yield a partial tool.
    ExpectTruncationsRejected(Cat({NewClass("CPartToolSQ"), kSquareToolForm}),
                              [](fw::Archive& ar) { ar.ReadObject<CPartTool>(); });
}

TEST(ZoneTool, GoldenArchive)
{
    RegisterModelClasses();
    CZoneTool tool;
    tool.CopyFrom(CPartTool(13.0 / 16, 0, "RD", 0));
    tool.SetZoneCode(19);
    // The range is set high then low, yet the golden bytes hold 1 then 2.5.
    tool.GetZone().SetRange(2.5, 1);
    fw::Archive out;
    out.WriteObject(&tool);
    EXPECT_EQ(out.Bytes(), Cat({NewClass("CZoneTool"), kZoneToolForm}));

    fw::Archive in(out.TakeBytes());
    // Read through the base type, the object must still come back as a CZoneTool.
    const auto loaded = in.ReadObject<CPartTool>();
    const auto* zoneTool = dynamic_cast<const CZoneTool*>(loaded.get());
    ASSERT_NE(zoneTool, nullptr);
    EXPECT_EQ(zoneTool->GetZoneCode(), 19);
    EXPECT_TRUE(zoneTool->GetZone().IsEqual(CZone(1, 2.5)));
    EXPECT_EQ(zoneTool->GetShortName(), "13_16RD");
    // Only the field form is truncated here, and Serialize reads it directly without a class tag.
    ExpectTruncationsRejected(kZoneToolForm, [](fw::Archive& ar) { CZoneTool().Serialize(ar); });
}

TEST(PartTool, ArchiveRejectsCorruptedInput)
{
    RegisterModelClasses();
    const auto load = [](fw::Archive& ar) { ar.ReadObject<CPartTool>(); };
    // A length that is not a number, and a string that runs past the end.
    EXPECT_EQ(LoadError(Cat({NewClass("CPartToolSQ"), Dim(kNaN), Dim(k0), Str("SQ"), Le32(0), Str("")}), load),
              fw::ArchiveException::badValue);
    // The string's length prefix is larger than the two characters that follow it.
    EXPECT_EQ(LoadError(Cat({NewClass("CPartToolSQ"), Dim(k1), Dim(k0), {0x09, 'S', 'Q'}}), load),
              fw::ArchiveException::endOfFile);
    // A class that is not a tool, and one of another schema.
    EXPECT_EQ(LoadError(Cat({NewClass("CZone"), Dim(k1), Dim(k2)}), load), fw::ArchiveException::badClass);
    Bytes otherSchema = Cat({NewClass("CPartToolSQ"), kSquareToolForm});
    // A single changed byte near the start of an otherwise good archive must be reported as
    // badSchema, not as a value or end-of-file error.
    otherSchema[2] = 2;
    EXPECT_EQ(LoadError(otherSchema, load), fw::ArchiveException::badSchema);
}

} // namespace modeltest
