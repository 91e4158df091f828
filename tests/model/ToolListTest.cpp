/*
 * Tests of CToolList, the owning list of tools. They cover sorted insertion by short name and then
 * zone code, refusal of duplicates, creation of zone tools from plain tools, and lookups by name,
 * by name and code, and by a matching tool. They also cover whole-list copy, set difference and
 * archiving. Small helpers build CZoneTool objects from a size, a type code, a zone code and a
 * range, insert them while asserting success, and flatten a list into "shortname/code" strings so
 * a whole ordering is checked in one expectation. The archive test builds its expected bytes with
 * the shared model test helpers and then loads those same bytes back, whole, cut short and
 * corrupted.
 */
#include "model/ModelClasses.h"
#include "model/ToolList.h"

#include "ModelTestSupport.h"

#include <gtest/gtest.h>

#include <vector>

namespace modeltest {

namespace {

// The short name comes from the copied plain tool, built with second size and orientation zero, so
// only size and type code shape it. The range defaults to (0, 0), which the Find test relies on
// when it matches the plain tool at the list's tail by an equal zone.
std::unique_ptr<CZoneTool> ZoneTool(double size, const char* code, int faceCode, double low = 0, double high = 0)
{
    auto tool = std::make_unique<CZoneTool>();
    tool->CopyFrom(CPartTool(size, 0, code, 0));
    tool->SetZoneCode(faceCode);
    tool->GetZone().SetRange(low, high);
    return tool;
}

// ASSERT_TRUE in a void helper returns only from the helper, so the test itself goes on after a
// failed insert. InsertSorted takes the pointer by reference, and a later test shows it left null
// once the list owns the tool.
void InsertTool(CToolList& list, std::unique_ptr<CZoneTool> tool)
{
    ASSERT_TRUE(list.InsertSorted(tool));
}

// "name/code" of every element, in order.
std::vector<std::string> Names(const CToolList& list)
{
    std::vector<std::string> names;
    // Iteration yields CPartTool references, so the name and code are read through the base class;
    // a plain tool reports code 0.
    for (const CPartTool& tool : list)
        names.push_back(tool.GetShortName() + "/" + std::to_string(tool.GetZoneCode()));
    return names;
}

} // namespace

// Short names compare as text: "13_16RD" precedes "1RD" because after the shared '1' the character
// '3' sorts before 'R'. Ties on name go by zone code, 17 before 19. The tool renamed "1RD" with
// SetShortName is found again by that name, so the list works from the name as set, not as built.
TEST(ToolList, InsertsByShortNameThenCode)
{
    CToolList list;
    auto named = ZoneTool(1.0, "RD", 19);
    named->SetShortName("1RD");
    InsertTool(list, std::move(named));
    InsertTool(list, ZoneTool(13.0 / 16, "RD", 17));
    auto tool = ZoneTool(13.0 / 16, "RD", 19);
    // On success the list takes ownership, the caller's pointer is nulled, and the returned
    // position is that of the new element.
    const auto pos = list.InsertSorted(tool);
    ASSERT_TRUE(pos);
    EXPECT_EQ(tool, nullptr);
    EXPECT_EQ(list.GetAt(pos)->GetZoneCode(), 19);
    EXPECT_EQ(Names(list), (std::vector<std::string>{"13_16RD/17", "13_16RD/19", "1RD/19"}));
    EXPECT_EQ(list.GetAt(list.FindByName("1RD"))->GetZoneCode(), 19);
}

// A tool is identified by short name plus zone code alone, so the second tool's different range
// (5, 6) does not make it distinct. AddZoneTool with the same name and code is refused in the same
// way and adds nothing.
TEST(ToolList, RefusesASecondToolOfTheSameNameAndCode)
{
    CToolList list;
    InsertTool(list, ZoneTool(13.0 / 16, "RD", 19, 1, 2));
    auto second = ZoneTool(13.0 / 16, "RD", 19, 5, 6);
    EXPECT_FALSE(list.InsertSorted(second));
    ASSERT_NE(second, nullptr);   // the caller keeps it
    EXPECT_EQ(list.GetCount(), 1u);
    EXPECT_FALSE(list.AddZoneTool(CPartTool(13.0 / 16, 0, "RD", 0), 19, 0, 0));
    EXPECT_EQ(list.GetCount(), 1u);
}

// AddZoneTool gets 4.0 and then 1.5 and stores the zone ordered, low 1.5 and high 4.0. The copy
// keeps the plain tool's measuring system 1, and its short name is built from the tool's own
// fields, here "0.5in.X1in.SL90".
TEST(ToolList, AddZoneToolCopiesTheToolWithZoneAndCode)
{
    CToolList list;
    const auto pos = list.AddZoneTool(CPartTool(0.5, 1.0, "SL", 90, 1), 35, 4.0, 1.5);
    ASSERT_TRUE(pos);
    const auto* tool = dynamic_cast<const CZoneTool*>(list.GetAt(pos));
    ASSERT_NE(tool, nullptr);
    EXPECT_EQ(tool->GetZoneCode(), 35);
    EXPECT_EQ(tool->GetZone().GetLow().GetValue(), 1.5);
    EXPECT_EQ(tool->GetZone().GetHigh().GetValue(), 4.0);
    EXPECT_EQ(tool->GetMeasuringSystem(), 1);
    EXPECT_EQ(tool->GetShortName(), "0.5in.X1in.SL90");
}

// FindByName returns the first element with the name, which is code 17 of the two "13_16RD" tools,
// and it matches case exactly. Find(tool) accepts an element of the same short name when either
// the code or the zone agrees. Code 19 with range (8, 9) matches by code, and code 33 with range
// (4, 3) matches the stored (3, 4) because ranges compare ordered. Code 33 with (5, 6) matches
// neither, and size 1.0 gives a different name.
TEST(ToolList, FindsByNameCodeAndTool)
{
    CToolList list;
    list.AddTail(std::make_unique<CPartTool>(0.5, 0, "RD", 0));   // a plain tool: zone (0, 0), code 0
    InsertTool(list, ZoneTool(13.0 / 16, "RD", 17, 1, 2));
    InsertTool(list, ZoneTool(13.0 / 16, "RD", 19, 3, 4));

    EXPECT_EQ(list.GetAt(list.FindByName("13_16RD"))->GetZoneCode(), 17);
    EXPECT_EQ(list.GetAt(list.FindByNameAndCode("13_16RD", 19))->GetZoneCode(), 19);
    EXPECT_FALSE(list.FindByNameAndCode("13_16RD", 18));
    EXPECT_FALSE(list.FindByName("13_16rd"));

    EXPECT_EQ(list.GetAt(list.Find(*ZoneTool(13.0 / 16, "RD", 19, 8, 9)))->GetZoneCode(), 19);   // same code
    EXPECT_EQ(list.GetAt(list.Find(*ZoneTool(13.0 / 16, "RD", 33, 4, 3)))->GetZoneCode(), 19);   // equal zone
    EXPECT_FALSE(list.Find(*ZoneTool(13.0 / 16, "RD", 33, 5, 6)));
    EXPECT_FALSE(list.Find(*ZoneTool(1.0, "RD", 17, 1, 2)));
    // The plain 0.5 tool stays at the tail because sorted insertion puts both "13_16RD" tools
    // ahead of "1_2RD", '3' sorting before '_'. It is found by its code 0 despite range (7, 8) and
    // by its (0, 0) range despite code 17, but not with code 17 and range (0, 1).
    EXPECT_EQ(list.Find(*ZoneTool(0.5, "RD", 0, 7, 8)), list.GetTailPosition());
    EXPECT_EQ(list.Find(*ZoneTool(0.5, "RD", 17, 0, 0)), list.GetTailPosition());
    EXPECT_FALSE(list.Find(*ZoneTool(0.5, "RD", 17, 0, 1)));
}

// CopyFrom discards the target's own tool and fills the target with new CZoneTool copies in source
// order. The plain tool becomes a zone tool with code 0, and the zone tool keeps code 33 and range
// (1, 2). Different heads show the elements are new objects, not shared with the source.
TEST(ToolList, CopyFromReplacesWithZoneToolCopies)
{
    CToolList source;
    source.AddTail(std::make_unique<CPartTool>(0.5, 0, "RD", 0));
    source.AddTail(ZoneTool(1.0, "SQ", 33, 1, 2));
    CToolList target;
    target.AddTail(ZoneTool(2.0, "RD", 17));
    target.CopyFrom(source);
    EXPECT_EQ(Names(target), (std::vector<std::string>{"1_2RD/0", "1-SQ/33"}));
    for (const CPartTool& tool : target)
        EXPECT_TRUE(tool.IsKindOf<CZoneTool>());
    EXPECT_TRUE(static_cast<const CZoneTool*>(target.GetTail())->GetZone().IsEqual(CZone(1, 2)));
    EXPECT_NE(target.GetHead(), source.GetHead());
}

// NotIn returns a new list of this list's tools that the other list lacks. 0.5 RD 17 is present by
// its code, and 1.0 RD 19 (1, 2) counts as present against the other's 1.0 RD 35 (2, 1) by its
// ordered range. Only 1-SQ/33 is left. Against an empty list every tool is kept, and an empty list
// keeps nothing.
TEST(ToolList, NotInCopiesWhatTheOtherListLacks)
{
    CToolList list, other, empty;
    InsertTool(list, ZoneTool(0.5, "RD", 17));
    InsertTool(list, ZoneTool(1.0, "RD", 19, 1, 2));
    InsertTool(list, ZoneTool(1.0, "SQ", 33));
    InsertTool(other, ZoneTool(0.5, "RD", 17));
    InsertTool(other, ZoneTool(1.0, "RD", 35, 2, 1));

    EXPECT_EQ(Names(*list.NotIn(other)), (std::vector<std::string>{"1-SQ/33"}));
    EXPECT_EQ(Names(*list.NotIn(empty)), Names(list));
    EXPECT_TRUE(empty.NotIn(list)->IsEmpty());
    // RemoveAll on a list that is already empty leaves it empty without failing.
    empty.RemoveAll();
    EXPECT_TRUE(empty.IsEmpty());
}

TEST(ToolList, ArchivesTaggedTools)
{
    // Registers the model classes so that loading can create objects from the class names written
    // in the stream.
    RegisterModelClasses();
    CToolList list;
    list.AddTail(std::make_unique<CPartTool>(1.0, 0, "RD", 0));
    list.AddTail(ZoneTool(1.0, "RD", 17, 1, 2));
    list.AddTail(ZoneTool(1.0, "RD", 18, 1, 2));
    // A plain tool's fields come first in both forms. A zone tool adds its code and its low and
    // high bounds, and only the first element of each class carries the class name.
    const Bytes plainForm = Cat({Dim(k1), Dim(k0), Str("RD"), Le32(0), Str("1-RD")});
    const Bytes bytes = Cat({{0x03, 0x00}, NewClass("CPartTool"), plainForm, NewClass("CZoneTool"), plainForm,
                             Le32(17), Dim(k1), Dim(k2), {0x03, 0x80}, plainForm, Le32(18), Dim(k1), Dim(k2)});
    EXPECT_EQ(StoreDirect(list), bytes);

    CToolList loaded;
    LoadDirect(loaded, bytes);
    EXPECT_EQ(Names(loaded), Names(list));
    EXPECT_FALSE(loaded.GetHead()->IsKindOf<CZoneTool>());
    // Every shortened prefix of the valid bytes must be refused when loaded.
    ExpectTruncationsRejected(bytes, [](fw::Archive& ar) { CToolList().Serialize(ar); });

    const auto load = [](fw::Archive& ar) { CToolList().Serialize(ar); };
    // An element of a class that is not a tool is refused as a bad class, and a null element as a
    // bad value. The last stream runs out of bytes and ends in end of file.
    EXPECT_EQ(LoadError(Cat({{0x01, 0x00}, NewClass("CZone"), Dim(k1), Dim(k2)}), load), fw::ArchiveException::badClass);
    EXPECT_EQ(LoadError(Bytes{0x01, 0x00, 0x00, 0x00}, load), fw::ArchiveException::badValue);   // a null tool
    EXPECT_EQ(LoadError(Bytes{0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0x7F, 0x00, 0x00}, load), fw::ArchiveException::endOfFile);
}

} // namespace modeltest
