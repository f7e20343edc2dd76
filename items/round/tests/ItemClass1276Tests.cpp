// The segmented bend with a branch: the gore that carries it, the fit of its foot on the gore's heel, the
// opening cut into that gore, and the measuring switch.

#include "foundation/Trig.h"
#include "geometry/Island.h"
#include "items/components/SegmentedBend.h"
#include "items/components/StraightBranchTap.h"
#include "items/model/CrossSection.h"
#include "items/model/Option.h"
#include "items/round/ItemClass1276.h"
#include "items/round/tests/RoundTestKit.h"

#include <algorithm>
#include <cmath>

namespace itemtest {
namespace {

class GoreBranchTest : public ItemTest {
protected:
    void SetUp() override
    {
        ItemTest::SetUp();
        InstallRoundClassesOnce();
    }
    TestOwner owner;
};

// The branch gore is at most n - 1; a foot exactly as long as the gore's heel passes, a hair longer does not;
// a bend of two half gores has no gore to carry the branch.
TEST_F(GoreBranchTest, GoreAndFootprint)
{
    auto item = MakeRoundItem<ItemClass1276>(owner, 1);
    item->option(ItemClass1276::BranchGore)->value = 9;
    item->readDimensions();
    EXPECT_EQ(item->k, 3);
    const double h = item->bend->halfMitre, heel = 2 * sind(h) * (item->r + item->D) / cosd(h);
    const double fits = heel * sind(item->collarAngle());
    item->parameter(ItemClass1276::BranchDiameter)->value = fits;
    EXPECT_EQ(item->checkDimensions(0), DimensionsValid);
    item->parameter(ItemClass1276::BranchDiameter)->value = fits * (1 + 1e-9);
    EXPECT_EQ(item->checkDimensions(0), ItemClass1276::BranchDiameter);
    // Two half gores leave no whole gore for the branch.
    auto halves = MakeRoundItem<ItemClass1276>(owner, 1);
    halves->option(ItemClass1276::Gores)->value = 2;
    EXPECT_EQ(halves->checkDimensions(0), DimensionsRefused);
}

// The collar's opening lands inside the piece of its gore and nowhere else; the collar's own piece follows
// the gores.
TEST_F(GoreBranchTest, OpeningIsCutIntoItsGore)
{
    auto item = MakeRoundItem<ItemClass1276>(owner, 1);
    item->option(ItemClass1276::OneByOne)->value = 1;
    ASSERT_EQ(item->checkDimensions(0), DimensionsValid);
    item->developFlatPattern();
    ASSERT_EQ(item->parts.count(), 5);
    for (int p = 0; p < 4; ++p) {
        const std::vector<Island*> holes = RoundIslandsOfKind(*item->parts.at(p), IslandInner);
        EXPECT_EQ(holes.size(), p + 1 == item->k ? 1u : 0u) << p;
        if (holes.empty())
            continue;
        const Extent hole = RoundIslandBox(*holes[0]);
        const Extent outline = RoundIslandBox(*RoundIslandsOfKind(*item->parts.at(p), IslandOuter).at(0));
        EXPECT_GT(hole.minX(), outline.minX());
        EXPECT_LT(hole.maxX(), outline.maxX());
        EXPECT_GT(hole.minY(), outline.minY());
        EXPECT_LT(hole.maxY(), outline.maxY());
    }
}

// With the seam at the heel the opening lies across the gore's side edges: it notches both, and the two
// notches take out as much as the whole opening does with the seam at the throat.
TEST_F(GoreBranchTest, OpeningOverTheSeamNotchesBothEdges)
{
    double outline[2] = {0, 0}, hole = 0;
    for (int heel : {0, 1}) {
        auto item = MakeRoundItem<ItemClass1276>(owner, 1);
        item->option(ItemClass1276::OneByOne)->value = 1;
        item->option(ItemClass1276::SeamAngle)->value = heel ? 180 : 0;
        item->developFlatPattern();
        ASSERT_EQ(item->parts.count(), 5);
        const Part& gore = *item->parts.at(item->k - 1);
        const std::vector<Island*> holes = RoundIslandsOfKind(gore, IslandInner);
        ASSERT_EQ(holes.size(), heel ? 0u : 1u);
        if (!heel)
            hole = std::fabs(holes[0]->signedArea());
        outline[heel] = RoundIslandsOfKind(gore, IslandOuter).at(0)->signedArea();
    }
    EXPECT_GT(hole, 1000);
    EXPECT_NEAR(outline[1], outline[0] - hole, 1e-6 * outline[0]);
}

// The defaults develop in strips: the one strip carries the collar's opening inside its outline, gore 2 or 3.
TEST_F(GoreBranchTest, StripCarriesTheOpening)
{
    for (int gore : {2, 3}) {
        auto item = MakeRoundItem<ItemClass1276>(owner, 1);
        item->option(ItemClass1276::BranchGore)->value = gore;
        ASSERT_EQ(item->checkDimensions(0), DimensionsValid);
        item->developFlatPattern();
        ASSERT_EQ(item->parts.count(), 2);
        const std::vector<Island*> holes = RoundIslandsOfKind(*item->parts.at(0), IslandInner);
        ASSERT_EQ(holes.size(), 1u) << gore;
        const Extent hole = RoundIslandBox(*holes[0]);
        const Extent outline = RoundIslandBox(*RoundIslandsOfKind(*item->parts.at(0), IslandOuter).at(0));
        EXPECT_GT(hole.minY(), outline.minY()) << gore;
        EXPECT_LT(hole.maxY(), outline.maxY()) << gore;
        EXPECT_TRUE(RoundIslandsOfKind(*item->parts.at(1), IslandInner).empty());
    }
}

// Pattern 326 hides the one-by-one choice and needs two whole gores; the measuring switch moves the radius by
// D / 2 and back, and relabels it.
TEST_F(GoreBranchTest, AcrossJointPatternAndMeasuringSwitch)
{
    auto across = MakeRoundItem<ItemClass1276>(owner, ItemClass1276::AcrossJointPattern);
    EXPECT_FALSE(across->isOptionActive(ItemClass1276::OneByOne));
    EXPECT_EQ(across->checkDimensions(0), DimensionsValid);
    across->option(ItemClass1276::Gores)->value = 3;
    EXPECT_EQ(across->checkDimensions(0), DimensionsRefused);
    auto item = MakeRoundItem<ItemClass1276>(owner, 1);
    item->radiusToCentre();
    EXPECT_EQ(item->parameter(ItemClass1276::Radius)->value, 400);
    EXPECT_EQ(item->parameter(ItemClass1276::Radius)->label, 116);
    item->radiusToThroat();
    EXPECT_EQ(item->parameter(ItemClass1276::Radius)->value, 200);
    EXPECT_EQ(item->parameter(ItemClass1276::Radius)->label, 6);
}

// The branch's shorter wall over the heel stands the collar height h0, whichever way it leans, on one gore
// and across the joint (the collars' own heights all follow from the one branch axis); the generators
// measured from the branch end down to where they meet the bend. A branch turned into the bend is refused
// by its angle.
TEST_F(GoreBranchTest, ShorterWallStandsTheCollarHeight)
{
    struct Case {
        int pattern;
        double b;
    } cases[] = {{1, 45}, {1, 0}, {1, 80}, {326, 45}, {326, 20}, {326, 70}};
    for (const Case& c : cases) {
        auto item = MakeRoundItem<ItemClass1276>(owner, c.pattern);
        item->parameter(ItemClass1276::BranchAngle)->value = c.b;
        ASSERT_EQ(item->checkDimensions(0), DimensionsValid) << c.pattern << " " << c.b;
        item->readDimensions();
        CrossSection top, base;
        if (item->collar2)
            item->transitionSections(false, top, base);
        else
            item->collar->buildSections(Point3D(), 0, top, base);
        ASSERT_EQ(top.pointCount(), base.pointCount());
        double shortest = 1e300;
        for (int i = 0; i < top.pointCount(); ++i)
            shortest = std::min(shortest, top.pointAt(i).distanceTo(base.pointAt(i)));
        EXPECT_NEAR(shortest, 50, 1e-9) << c.pattern << " " << c.b;
    }
    auto into = MakeRoundItem<ItemClass1276>(owner, 1);
    into->parameter(ItemClass1276::BranchAngle)->value = 150;
    EXPECT_EQ(into->checkDimensions(0), ItemClass1276::BranchAngle);
}

// The combined base takes, point by point, the one farther from the top's point, and base 1's on a tie.
TEST_F(GoreBranchTest, CombinedBaseTakesTheFartherPointAndBaseOneOnATie)
{
    CrossSection top(4), base1(4), base2(4);
    const double t[][3] = {{0, 10, 0}, {1, 10, 0}, {2, 10, 0}};
    const double p1[][3] = {{0, 5, 0}, {1, 2, 0}, {2, 7, 0}};
    const double p2[][3] = {{4, 10, 3}, {1, 4, 0}, {2, 6, 0}};
    for (int i = 0; i < 3; ++i) {
        top.points.insertAt(new Point3D(t[i][0], t[i][1], t[i][2]));
        base1.points.insertAt(new Point3D(p1[i][0], p1[i][1], p1[i][2]));
        base2.points.insertAt(new Point3D(p2[i][0], p2[i][1], p2[i][2]));
    }
    base1.kind = SectionJoinFirst;
    const CrossSection combined = ItemClass1276::CombineBases(base1, base2, top);
    ASSERT_EQ(combined.pointCount(), 3);
    EXPECT_EQ(combined.kind, SectionJoinFirst);
    // A tie (5 and 5) takes base 1's point, then the farther one each time.
    EXPECT_EQ(combined.pointAt(0).z, 0);
    EXPECT_EQ(combined.pointAt(1).y, 2);
    EXPECT_EQ(combined.pointAt(2).y, 6);
}

// Across the joint: the gores one by one even with option 2 off, then the transition; the two gores at the
// joint are notched where the branch meets them (no hole anywhere, the notch lying at the joint edge), and
// the gores away from the branch are those of the plain bend.
TEST_F(GoreBranchTest, AcrossJointNotchesBothGoresAndAddsTheTransition)
{
    for (int gores : {4, 6}) {
        auto across = MakeRoundItem<ItemClass1276>(owner, ItemClass1276::AcrossJointPattern);
        across->option(ItemClass1276::Gores)->value = gores;
        ASSERT_EQ(across->checkDimensions(0), DimensionsValid);
        across->developFlatPattern();
        ASSERT_EQ(across->parts.count(), gores + 1);
        auto single = MakeRoundItem<ItemClass1276>(owner, 1);
        single->option(ItemClass1276::Gores)->value = gores;
        single->option(ItemClass1276::OneByOne)->value = 1;
        single->developFlatPattern();
        for (int p = 0; p < gores + 1; ++p)
            EXPECT_TRUE(RoundIslandsOfKind(*across->parts.at(p), IslandInner).empty()) << gores << " " << p;
        for (int p = 0; p < gores; ++p) {
            Island* notched = RoundIslandsOfKind(*across->parts.at(p), IslandOuter).at(0);
            Island* plain = RoundIslandsOfKind(*single->parts.at(p), IslandOuter).at(0);
            EXPECT_TRUE(notched->isClosed(true)) << p;
            notched->invalidate(true);
            plain->invalidate(true);
            const bool atJoint = p + 1 == across->k || p == across->k;
            if (atJoint)
                EXPECT_LT(notched->signedArea(), plain->signedArea() - 1) << gores << " " << p;
            else
                EXPECT_NEAR(notched->signedArea(), plain->signedArea(), 1e-6) << gores << " " << p;
        }
        // The transition lies flat with its end edge straight along the top and its generators square to
        // it: below every corner of its base edge stands one of the branch's generators in space, from the
        // end down to the combined base, at its true length.
        CrossSection top, base;
        across->transitionSections(false, top, base);
        std::vector<double> generators;
        for (int i = 0; i < top.pointCount(); ++i)
            generators.push_back(top.pointAt(i).distanceTo(base.pointAt(i)));
        Island* transition = RoundIslandsOfKind(*across->parts.at(gores), IslandOuter).at(0);
        const Extent box = RoundIslandBox(*transition);
        int corners = 0;
        for (IslandPath* path : transition->paths)
            for (PathElement* element : path->elements) {
                const Point3 p = element->startPoint();
                if (IsNoPoint(p) || p.y > box.maxY() - 1e-9)
                    continue;
                double nearest = 1e300;
                for (double g : generators)
                    nearest = std::min(nearest, std::fabs(g - (box.maxY() - p.y)));
                EXPECT_LT(nearest, 1e-9 * 400) << gores << " at " << p.x;
                ++corners;
            }
        EXPECT_GE(corners, across->transitionSegments / 2) << gores;
    }
}

} // namespace
} // namespace itemtest
