// The round duct with the rectangular shoe: the shoe's profile at the defaults (S, g, zt, dz, the five
// straight steps and the extension, also when the circle has few segments) and the checks' answers in
// their order.

#include "items/model/tests/ItemTestKit.h"

#include "geometry/Island.h"
#include "geometry/IslandPath.h"
#include "geometry/PathElement.h"
#include "geometry/Part.h"
#include "foundation/Trig.h"
#include "items/further/ItemClass1303.h"
#include "items/model/ItemModelHooks.h"

#include <algorithm>
#include <cmath>
#include <memory>
#include <utility>
#include <vector>

namespace {

class ShoeTest : public itemtest::ItemTest {
protected:
    std::unique_ptr<ItemClass1303> make(std::vector<std::pair<int, double>> values = {})
    {
        auto item = std::make_unique<ItemClass1303>(1);
        item->setOwner(&owner);
        item->upgradeParameters();
        for (const auto& [n, value] : values)
            item->parameter(n)->value = value;
        return item;
    }
    // The outline of part n: its outer island.
    static Island* outlineOf(Item& item, int n)
    {
        Part* part = item.parts.at(n);
        for (int i = 0; part && i < part->islandCount(); ++i)
            if (part->island(i)->kind == IslandOuter)
                return part->island(i);
        return nullptr;
    }
    static std::vector<double> elementLengths(Island& island)
    {
        std::vector<double> lengths;
        for (IslandPath* path : island.paths)
            for (PathElement* e : path->elements)
                if (e->length() > 1e-9)
                    lengths.push_back(e->length());
        return lengths;
    }
    itemtest::TestOwner owner;
};

TEST_F(ShoeTest, TheDefaultProfileFollowsTheDuctThenRunsAcrossToTheBranch)
{
    auto shoe = make();
    shoe->readDimensions();
    EXPECT_DOUBLE_EQ(shoe->S, 370);
    EXPECT_DOUBLE_EQ(shoe->g, 150);
    EXPECT_NEAR(shoe->zt, 200 + std::sqrt(50.0 * 350.0), 1e-9);
    EXPECT_NEAR(shoe->zt, 332.29, 0.005);
    EXPECT_NEAR(shoe->dz, 7.54, 0.005);
    for (int n : {2, 4, 12, 36, 90}) {
        const auto steps = shoe->shoeProfile(n);
        ASSERT_GE(steps.size(), 7u) << n;
        const size_t last = steps.size() - 1;
        // The circle up to zt (inner height on the circle, rising), then six points at g: zt, four wall
        // steps, S; then E beyond.
        EXPECT_DOUBLE_EQ(steps[last].s, shoe->S + shoe->E) << n;
        EXPECT_DOUBLE_EQ(steps[last - 1].s, shoe->S) << n;
        EXPECT_DOUBLE_EQ(steps[last - 6].s, shoe->zt) << n;
        for (size_t i = last - 6; i <= last; ++i)
            EXPECT_DOUBLE_EQ(steps[i].inner, shoe->g) << n << " " << i;
        for (size_t i = last - 6; i + 1 < last; ++i)
            EXPECT_NEAR(steps[i + 1].s - steps[i].s, shoe->dz, 1e-9) << n << " " << i;
        for (size_t i = 0; i < last - 6; ++i) {
            const double c = steps[i].s - shoe->R;
            EXPECT_NEAR(c * c + steps[i].inner * steps[i].inner, shoe->R * shoe->R, 1e-6) << n << " " << i;
            EXPECT_LT(steps[i].s, shoe->zt);
            EXPECT_NEAR(steps[i].outer, std::sqrt(steps[i].s * (2 * shoe->S - steps[i].s)), 1e-9);
        }
        EXPECT_DOUBLE_EQ(steps[last].outer, shoe->S);
    }
}

TEST_F(ShoeTest, ChecksAnswerTheFirstFaultInOrder)
{
    using D = ItemClass1303::Dimension;
    const struct {
        std::vector<std::pair<int, double>> values;
        int answer;
    } cases[] = {
        {{}, -1},
        {{{D::Lean, 0}}, -1},
        {{{D::Lean, 89}, {D::DuctLength, 4000}, {D::Position, 2000}, {D::Diameter, 40}, {D::CentreHeight, 115}}, -1},
        // The footprint fits about the axis, but the shoe's side-line end lies before the duct's start.
        {{{D::Lean, 89}, {D::DuctLength, 22000}, {D::Position, 11000}}, D::Position},
        {{{D::Lean, 89}, {D::DuctLength, 23000}, {D::Position, 11700}}, -1},
        {{{D::Lean, 89.01}}, D::Lean},
        {{{D::Lean, -1}}, D::Lean},
        {{{D::Diameter, 0}}, D::Diameter},
        {{{D::Diameter, 800}}, D::CentreHeight},
        {{{D::BranchWidth, 960}}, D::BranchWidth},
        {{{D::DuctLength, 800}, {D::Position, 400}}, D::DuctLength},
        {{{D::Position, 300}}, D::Position},
        {{{D::Position, 700}}, D::Position},
        {{{D::BranchHeight, 600}}, D::BranchHeight},
        {{{D::CentreHeight, 400}}, D::BranchHeight},
        // S 370 and g 300: zt = 200 + sqrt(100 x 500) lies beyond S.
        {{{D::CentreHeight, 335}, {D::BranchHeight, 70}}, D::BranchHeight},
        {{{D::ShoeThickness, -0.1}}, D::ShoeThickness},
        {{{D::ShoeThickness, 190}}, D::ShoeThickness},
        {{{D::Extension, -1}}, D::Extension},
    };
    for (const auto& c : cases) {
        auto shoe = make(c.values);
        EXPECT_EQ(shoe->checkDimensions(0), c.answer) << (c.values.empty() ? -1 : c.values[0].first);
    }
}

TEST_F(ShoeTest, TheWrapperOpeningCoversOnlyWhereTheInnerWallLiesOnTheDuct)
{
    for (double lean : {0.0, 30.0, 45.0}) {
        auto shoe = make({{ItemClass1303::Lean, lean}});
        ASSERT_EQ(shoe->checkDimensions(0), -1) << lean;
        shoe->developFlatPattern();
        ASSERT_GE(shoe->parts.count(), 1) << lean;
        Part* wrapper = shoe->parts.at(0);
        Island* outline = nullptr;
        for (int i = 0; i < wrapper->islandCount(); ++i)
            if (wrapper->island(i)->kind == IslandOuter)
                outline = wrapper->island(i);
        ASSERT_NE(outline, nullptr) << lean;
        // The opening is the shoe's inner width less both cheeks, sheared along the duct, and as long round
        // the duct as the arc from the side line to zt.
        const double R = shoe->R, D = 2 * R;
        const double m = shoe->W - 2 * shoe->k / cosd(lean);
        const double girth = R * (Pi - std::acos((shoe->zt - R) / R));
        EXPECT_NEAR(std::fabs(outline->signedArea()), Pi * D * shoe->L - m * girth, 1e-6 * Pi * D * shoe->L)
            << lean;
        // The opening starts where its ring lies: the first cheek's inner face on the side line.
        double first = shoe->L;
        for (IslandPath* path : outline->paths)
            for (PathElement* e : path->elements)
                for (const Point3 p : {e->startPoint(), e->endPoint()})
                    if (p.x > 1e-6 && p.x < shoe->L - 1e-6)
                        first = std::fmin(first, p.x);
        const double d = shoe->P - shoe->W / 2 - R * tand(lean);
        EXPECT_NEAR(first, d + shoe->k / cosd(lean), 1e-6) << lean;
    }
}

// Seam 1's allowance a straightens the last 2a of each opening side beside the far edge into one element in
// place of those it covers; without a seam record the sides stay as they are.
TEST_F(ShoeTest, TheOpeningsSidesEndStraightForTheirSeam)
{
    TheItemModelHooks().seamRecord = [](int index, SeamRecordFacts& out) {
        if (index != 1)
            return false;
        out.allowance[0] = 25;
        out.allowance[1] = 8;
        return true;
    };
    std::vector<int> plainCounts;
    for (int seamIndex : {0, 1}) {
        SCOPED_TRACE(seamIndex);
        for (int side : {0, 1})
            owner.seams[{1, side}].seamIndex = seamIndex;
        auto shoe = make();
        shoe->developFlatPattern();
        Island* wrapper = outlineOf(*shoe, 0);
        ASSERT_NE(wrapper, nullptr);
        ASSERT_GE(wrapper->pathCount(), 5);
        EXPECT_TRUE(wrapper->isClosed(true));
        for (int n : {1, 3}) {
            IslandPath& sidePath = *wrapper->path(n);
            // Side 1 runs from the seam edge to the far edge, side 3 back.
            const bool fromStart = n == 3;
            PathElement* last = sidePath.element(fromStart ? 0 : sidePath.count() - 1);
            if (seamIndex == 0) {
                plainCounts.push_back(sidePath.count());
                EXPECT_LT(last->length(), 16) << n << ": the steps beside the far edge are short";
                continue;
            }
            EXPECT_LT(sidePath.count(), plainCounts[n == 1 ? 0 : 1]) << n;
            EXPECT_GE(last->length(), 16 - 1e-9) << n;
            // The straight stretch still meets the far edge where the side did.
            IslandPath& farEdge = *wrapper->path(2);
            const Point3 meet = fromStart ? farEdge.element(farEdge.count() - 1)->endPoint()
                                          : farEdge.element(0)->startPoint();
            EXPECT_LT((fromStart ? last->startPoint() : last->endPoint()).distanceTo(meet), 1e-6) << n;
        }
    }
}

TEST_F(ShoeTest, TheShoePartsMatchTheModelsWallsAndTakeTheGaugeNearestK)
{
    TheItemModelHooks().nearestGauge = [](int material, double thickness, int& gauge) {
        gauge = thickness > 1 ? 3 : 1;
        return material == 1;
    };
    for (double lean : {0.0, 30.0, 45.0, 89.0}) {
        auto shoe = make({{ItemClass1303::Lean, lean}, {ItemClass1303::ShoeThickness, 1.2}});
        if (lean > 80) {
            shoe->parameter(ItemClass1303::DuctLength)->value = 23000;
            shoe->parameter(ItemClass1303::Position)->value = 11700;
        }
        ASSERT_EQ(shoe->checkDimensions(0), -1) << lean;
        shoe->developFlatPattern();
        ASSERT_EQ(shoe->parts.count(), 5) << lean;
        EXPECT_EQ(shoe->parts.at(0)->jobValue1, -1) << lean;
        for (int n = 1; n < 5; ++n) {
            EXPECT_EQ(shoe->parts.at(n)->jobValue1, 3) << lean << " " << n;
            ASSERT_NE(outlineOf(*shoe, n), nullptr) << lean << " " << n;
            EXPECT_TRUE(outlineOf(*shoe, n)->isClosed(true)) << lean << " " << n;
        }
        const double c = cosd(lean), m = shoe->m, q = shoe->S - shoe->zt + shoe->E;
        const auto& steps = shoe->profile;
        // The outer panel: its sides are the outer wall's steps in space, its ends m wide; each step a
        // parallelogram m along the duct.
        std::vector<double> sides, expected;
        double panel = 0;
        for (size_t i = 0; i + 1 < steps.size(); ++i) {
            const double ds = steps[i + 1].s - steps[i].s, dy = steps[i + 1].outer - steps[i].outer;
            const double chord = std::hypot(ds / c, dy);
            expected.insert(expected.end(), {chord, chord});
            panel += m * std::hypot(ds, dy);
        }
        Island& outer = *outlineOf(*shoe, 1);
        for (double length : elementLengths(outer))
            if (std::fabs(length - m) > 1e-6)
                sides.push_back(length);
        std::sort(sides.begin(), sides.end());
        std::sort(expected.begin(), expected.end());
        ASSERT_EQ(sides.size(), expected.size()) << lean;
        for (size_t i = 0; i < sides.size(); ++i)
            EXPECT_NEAR(sides[i], expected[i], 0.0002 * 25) << lean << " " << i;
        EXPECT_NEAR(std::fabs(outer.signedArea()), panel, 1e-6 * panel) << lean;
        // Its seams: the side line's rung (4), the sides against the cheeks (6, 5), the branch's edge between.
        ASSERT_GE(outer.pathCount(), 4) << lean;
        EXPECT_EQ(outer.path(0)->endSelector, 4) << lean;
        EXPECT_EQ(outer.path(1)->endSelector, 6) << lean;
        EXPECT_EQ(outer.path(outer.pathCount() - 1)->endSelector, 5) << lean;
        // The cheeks: the region between the outer and inner walls in the cheek's plane, one the mirror of
        // the other; their outer edges as long as the panel's sides.
        double cheek = 0;
        for (size_t i = 0; i + 1 < steps.size(); ++i)
            cheek += (steps[i + 1].s - steps[i].s) / c *
                     ((steps[i].outer - steps[i].inner) + (steps[i + 1].outer - steps[i + 1].inner)) / 2;
        EXPECT_NEAR(std::fabs(outlineOf(*shoe, 2)->signedArea()), cheek, 1e-6 * cheek) << lean;
        EXPECT_NEAR(std::fabs(outlineOf(*shoe, 3)->signedArea()), cheek, 1e-6 * cheek) << lean;
        // The inner panel: m by the straight stretch from zt, E included.
        EXPECT_NEAR(std::fabs(outlineOf(*shoe, 4)->signedArea()), m * q, 1e-6 * m * q) << lean;
    }
}

} // namespace
