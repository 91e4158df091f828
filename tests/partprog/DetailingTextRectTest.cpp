/*
 * Tests the label objects (CDetailingTextRect and its U form) that carry a dimension's value when
 * it does not fit on its own dimension line. Each owner is a single dimension object made by the
 * Built helper, or all objects come from CDetailingManager::DetailPattern. The cases check which
 * objects get labels, where a label's rectangle sits relative to its owner and which way it grows,
 * how MoveOut takes it past the owner, and that an empty value gives no label.
 */
#include "DetailingTestSupport.h"

#include "partprog/DetailLineList.h"
#include "partprog/DetailingDimRect.h"
#include "partprog/DetailingManager.h"
#include "partprog/DetailingTextRect.h"

#include <gtest/gtest.h>

namespace detailtest {

namespace {

// Plane at (10, 2) inches, pattern starting 1 inch from it both ways: the plane-to-first
// dimensions are 16 units long and their values ("1\"", 20 units wide) do not fit.
TEST(DetailingTextRect, OnlyValuesThatDoNotFitGetALabel)
{
    fw::RecordingDrawContext dc;
    CDetailLineList list;
    const auto pattern = MakePattern(kGrid, {10, 2});
    CDetailingManager().DetailPattern(*pattern, dc, kFace, list);
    std::string labelled;
    // Each label adds its kind number and axis, so "2X" means kind 2 along X. Every other object
    // must fit only when it is originToPlane or kind 3 along X.
    for (int k = 0; k < list.GetCount(); ++k) {
        const CDetailingObject& o = list.GetAt(k);
        if (o.IsLabel())
            labelled += std::to_string(o.GetKind()) + (o.IsAlongX() ? "X " : "U ");
        else
            EXPECT_EQ(o.Fits(), o.GetKind() == CDetailingObject::originToPlane || (o.GetKind() == 3 && o.IsAlongX()))
                << o.GetKind() << o.IsAlongX();
    }
    // "1\"" on 16 units in X and U, "1@1\"" on 16 units in U.
    EXPECT_EQ(labelled, "2X 2U 3U ");
}

TEST(DetailingTextRect, RectangleOfAnXLabel)
{
    fw::RecordingDrawContext dc;
    const auto pattern = MakePattern(kGrid, {10, 2});
    const auto owner = Built<CDetailingDimRectRefTo1st>(*pattern, dc);   // (160,-16) ... (176,-16)
    CDetailingTextRect label;
    ASSERT_TRUE(label.InitLabel(*owner));
    // The label lies 16 to 32 units below the owner's y of -16, and it starts at x 168, halfway
    // along the owner's 160..176.
    EXPECT_EQ(CornersText(label.GetRect()), "(168,-32) (168,-48) (190,-48) (190,-32)");
    EXPECT_EQ(label.GetText(), "1\"");
    EXPECT_EQ(label.GetKind(), CDetailingObject::planeToFirst);
    EXPECT_TRUE(label.IsLabel());
    EXPECT_TRUE(label.IsAlongX());
    // The label itself fits even though its owner's value did not.
    EXPECT_TRUE(label.Fits());
    // The label keeps a pointer to its owner and takes the owner's single member pattern.
    EXPECT_EQ(label.GetOwner(), owner.get());
    ASSERT_EQ(label.GetMembers().size(), 1u);
    EXPECT_EQ(label.GetMembers()[0].pattern, pattern.get());
}

TEST(DetailingTextRect, RectangleOfAULabel)
{
    fw::RecordingDrawContext dc;
    const auto pattern = MakePattern(kGrid, {10, 2});
    const auto owner = Built<CDetailingDimRectRefTo1stU>(*pattern, dc);   // (160,32) (144,32) (144,48) (160,48)
    CDetailingTextRectU label;
    ASSERT_TRUE(label.InitLabel(*owner));
    // The U label sits to the left of the owner's 144..160, at x 100..122, in the owner's own band
    // of y 32..48.
    EXPECT_EQ(CornersText(label.GetRect()), "(100,48) (100,32) (122,32) (122,48)");
    EXPECT_FALSE(label.IsAlongX());
}

TEST(DetailingTextRect, NegativeXDirectionGrowsAndMovesTowardSmallerX)
{
    fw::RecordingDrawContext dc;
    const auto pattern = MakePattern(kGrid, {30, 2, 'A', '-', '+'});
    const auto owner = Built<CDetailingDimRectRefTo1st>(*pattern, dc);
    CDetailingTextRect label;
    ASSERT_TRUE(label.InitLabel(*owner));
    // With X direction '-', corner 3 lies at a smaller X than corner 0, so the label extends
    // toward smaller X and MoveOut shifts it further that way.
    EXPECT_LT(label.GetRect().GetCorner(3).GetX(), label.GetRect().GetCorner(0).GetX());
    const double before = label.GetRect().GetCorner(0).GetX();
    label.MoveOut();
    EXPECT_LT(label.GetRect().GetCorner(0).GetX(), before);
}

TEST(DetailingTextRect, MovingOutEndsALevelBeyondTheOwner)
{
    fw::RecordingDrawContext dc;
    const auto pattern = MakePattern(kGrid, {10, 2});
    const auto x = Built<CDetailingDimRectRefTo1st>(*pattern, dc);
    const auto u = Built<CDetailingDimRectRefTo1stU>(*pattern, dc);
    CDetailingTextRect xLabel;
    CDetailingTextRectU uLabel;
    ASSERT_TRUE(xLabel.InitLabel(*x) && uLabel.InitLabel(*u));
    for (int k = 0; k < 3; ++k) {   // also after the owners moved out past their labels
        x->MoveOut();
        u->MoveOut();
    }
    xLabel.MoveOut();
    uLabel.MoveOut();
    // An X label must end below the owner's lowest y by more than the owner's level, and a U label
    // to its left by the same margin.
    EXPECT_LT(xLabel.GetRect().MaxY(), x->GetRect().MinY() - x->GetLevel());
    EXPECT_LT(uLabel.GetRect().GetCorner(0).GetX(), u->GetRect().MinX() - u->GetLevel());
    EXPECT_FALSE(xLabel.Overlaps(*x));
    EXPECT_FALSE(uLabel.Overlaps(*u));
    EXPECT_TRUE(xLabel.IsClearOfCover());
    EXPECT_TRUE(uLabel.IsClearOfCover());
}

TEST(DetailingTextRect, EmptyValueGivesNoLabel)
{
    fw::RecordingDrawContext dc;
    // 1/1000 inch: a distance (not 0) whose imperial text is empty.
    const auto pattern = MakePattern({}, {0.001, 0});
    const auto owner = Built<CDetailingDimRectOrgToRef>(*pattern, dc);
    ASSERT_TRUE(owner);
    EXPECT_EQ(owner->GetText(), "");
    CDetailingTextRect label;
    // A failed InitLabel leaves the label without an owner.
    EXPECT_FALSE(label.InitLabel(*owner));
    EXPECT_EQ(label.GetOwner(), nullptr);
}

} // namespace

} // namespace detailtest
