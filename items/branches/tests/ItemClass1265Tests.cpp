// The eccentric reducer with one branch: the seams' angles for each piece count and side, the branch's
// position worked out when not given and shown as the fallback, the checks by dimension, and the cone
// developed with the branch's opening (a hole away from the seam, notches with the seam through it).

#include "items/branches/ItemClass1265.h"
#include "items/branches/tests/BranchTestKit.h"

#include "geometry/ElementIterator.h"
#include "geometry/Island.h"
#include "geometry/Part.h"
#include "items/components/ReducerElbowBranchTap.h"
#include "items/components/RoundBranchPiece.h"

#include <gtest/gtest.h>

#include <vector>

namespace itemtest {
namespace {

using T1265 = ItemClass1265;

class EccentricReducerTest : public BranchItemTest {};

TEST_F(EccentricReducerTest, SeamAnglesByPiecesAndSide)
{
    struct Case {
        int pieces, side;
        std::vector<double> angles;
    } cases[] = {{3, 0, {90, 210, 330}}, {3, 1, {30, 150, 270}}, {1, 0, {90}}, {1, 1, {270}}, {2, 0, {90, 270}},
                 {2, 1, {90, 270}},      {4, 1, {0, 90, 180, 270}}, {0, 0, {}}};
    for (const Case& c : cases) {
        auto item = makeBranchItem<T1265>(1);
        item->optionValue(T1265::ConePieces) = c.pieces;
        item->optionValue(T1265::SeamSide) = c.side;
        item->readDimensions();
        EXPECT_EQ(item->cone->seamAngles, c.angles) << c.pieces << " " << c.side;
        EXPECT_EQ(item->cone->splitIndexes.size(), c.angles.size());
    }
    // The indexes on N segments (N + 8 outline places): a quarter, three quarters, and 210 degrees.
    const T1265::Seams s = T1265::seamsFor(3, 0, 48);
    EXPECT_EQ(s.indexes, (std::vector<int32_t>{14, Item::segmentIndexForAngle(210, 48, 0),
                                               Item::segmentIndexForAngle(330, 48, 0)}));
    EXPECT_EQ(T1265::seamsFor(1, 1, 48).indexes, (std::vector<int32_t>{42}));
}

TEST_F(EccentricReducerTest, APositionNotGivenIsWorkedOutAndShown)
{
    auto item = makeBranchItem<T1265>(1);
    item->parameterValue(T1265::BranchPosition) = SpecialValueBase;
    item->readDimensions();
    const double worked = item->branch->position;
    EXPECT_GT(worked, 0);
    EXPECT_NEAR(item->parameterValueOrFallback(T1265::BranchPosition), worked, 1e-9);
    EXPECT_NEAR(worked, (item->branch->axisLength - item->branch->footprint) / 2, 1e-9) << "centred";
    EXPECT_EQ(item->checkDimensions(0), DimensionsValid);
    EXPECT_DOUBLE_EQ(item->length(), 820);
}

TEST_F(EccentricReducerTest, ChecksByDimension)
{
    struct Case {
        int n;
        double value;
        int answer;
    } cases[] = {{T1265::Diameter2, 10, T1265::Diameter2},      {T1265::Diameter2, 500, T1265::Diameter1},
                 {T1265::BranchPosition, -300, T1265::BranchPosition}, {T1265::BranchPosition, 900, T1265::BranchPosition},
                 {T1265::BranchLength, 20, T1265::BranchLength}, {T1265::ConeLength, 820, DimensionsValid}};
    for (const Case& c : cases) {
        auto item = makeBranchItem<T1265>(1);
        item->parameterValue(c.n) = c.value;
        EXPECT_EQ(item->checkDimensions(0), c.answer) << c.n << " " << c.value;
        // Developed before it is validated: nothing that is no number, no opening for a branch off the cone.
        item->developFlatPattern();
        for (Part* part : item->parts) {
            Extent e;
            part->extents(e, MaskContour);
            EXPECT_TRUE(std::isfinite(e.min.x) && std::isfinite(e.max.x)) << c.n;
        }
    }
}

// The seam on the 270-degree side leaves the opening whole inside the cone's blank; on the top (90) it
// runs through the opening, which notches both of its edges.
TEST_F(EccentricReducerTest, TheOpeningOnTheCone)
{
    for (int side : {1, 0}) {
        auto item = makeBranchItem<T1265>(1);
        item->optionValue(T1265::SeamSide) = side;
        item->developFlatPattern();
        ASSERT_GE(item->parts.count(), 2);
        Part& cone = *item->parts.at(0);
        int holes = 0;
        for (int i = 0; i < cone.islandCount(); ++i)
            holes += cone.islands.at(i)->kind == IslandInner ? 1 : 0;
        EXPECT_EQ(holes, side == 1 ? 1 : 0) << side;
    }
}

} // namespace
} // namespace itemtest
