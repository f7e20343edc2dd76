// The round branch on a bend: what the harness cases cannot reach: every saddle point on the bend's torus
// (a branch as wide as the bend touching the side lines), the split indexes from the seam, the upgrade of a
// first-version object, the model-only patterns.

#include "items/further/tests/FurtherItemTest.h"

#include "items/further/ItemClass1313.h"
#include "items/model/CrossSection.h"

#include <cmath>
#include <memory>

namespace {

class BendBranchTest : public FurtherItemTest {
protected:
    std::unique_ptr<ItemClass1313> make(int pattern) { return FurtherItemTest::make<ItemClass1313>(pattern); }
};

// On the heel and on the side, with a branch narrower than the bend and as wide: each saddle point on the
// torus (tube radius r about the circle Rb), the generators along the branch's axis; with d = D
// on the heel the saddle reaches z = -r and z = r, the bend's side lines.
TEST_F(BendBranchTest, SaddleLiesOnTheBend)
{
    const int n = 48;
    for (int side : {0, 1})
        for (double d : {200.0, 300.0}) {
            auto item = make(1);
            item->option(5)->value = side;
            item->parameter(2)->value = d;
            item->readDimensions();
            CrossSection end, saddle;
            item->buildSections(n, end, saddle);
            ASSERT_EQ(saddle.pointCount(), n + 9);
            double lowest = 0, highest = 0;
            for (int i = 0; i < saddle.pointCount(); ++i) {
                const Point3D s = saddle.pointAt(i), e = end.pointAt(i);
                const double rho = std::hypot(s.x, s.y);
                EXPECT_NEAR(std::hypot(rho - 450, s.z), 150, 1e-6) << side << " " << d << " " << i;
                // The generator runs along the branch's axis: 135 degrees in the plane, or up z.
                const Point3D g = e.minus(s);
                if (side)
                    EXPECT_NEAR(std::hypot(g.x, g.y), 0, 1e-9) << i;
                else
                    EXPECT_NEAR(g.z, 0, 1e-9) << i;
                lowest = std::min(lowest, s.z);
                highest = std::max(highest, s.z);
            }
            if (!side && d == 300) {
                EXPECT_NEAR(lowest, -150, 1e-9);
                EXPECT_NEAR(highest, 150, 1e-9);
            }
        }
}

TEST_F(BendBranchTest, ChecksAndPieces)
{
    const struct {
        double bend, radius, branch;
        int answer;
    } checks[] = {{300, 450, 300, DimensionsValid},
                  {300, 450, 301, 2},
                  {300, 150, 200, 1},
                  {300, 151, 200, DimensionsValid}};
    for (const auto& c : checks) {
        auto item = make(1);
        item->parameter(0)->value = c.bend;
        item->parameter(1)->value = c.radius;
        item->parameter(2)->value = c.branch;
        EXPECT_EQ(item->checkDimensions(0), c.answer) << c.branch << " " << c.radius;
    }
    // Four pieces a quarter of the outline apart from the seam's index; one piece only at the seam.
    const int n = 48, c = n + 8;
    auto item = make(1);
    item->option(2)->value = 3;
    item->option(4)->value = 90;
    const std::vector<int32_t> split = item->splitIndexes(n);
    ASSERT_EQ(split.size(), 4u);
    for (int k = 1; k < 4; ++k)
        EXPECT_EQ((split[k] - split[0] + c) % c, k * c / 4) << k;
    item->developFlatPattern();
    EXPECT_EQ(item->parts.count(), 4);
    item->option(2)->value = 0;
    EXPECT_EQ(item->splitIndexes(n).size(), 1u);
    item->developFlatPattern();
    EXPECT_EQ(item->parts.count(), 1);
}

// Made from a first-version record: the bend's straights come in at 0, hidden outside the model-only
// pattern, whose options of the development are hidden instead.
TEST_F(BendBranchTest, FirstVersionAndModelOnly)
{
    const struct {
        int pattern, kind, category;
        bool straightsShown;
    } cases[] = {{1, ItemKindOrdinary, CategoryRound, false},
                 {1999, ItemKindOrdinary, CategoryRound, false},
                 {2000, ItemKindModelOnly, CategoryRoundAlternative, false},
                 {2857, ItemKindModelOnly, CategoryRoundAlternative, true}};
    for (const auto& c : cases) {
        auto item = make(c.pattern);
        EXPECT_EQ(item->parameterSetVersion, ItemClass1313::CurrentVersion);
        ASSERT_EQ(item->parameters.count(), 6);
        EXPECT_EQ(item->parameterValue(4), 0);
        EXPECT_EQ(item->parameterValue(5), 0);
        EXPECT_EQ(item->isParameterActive(4), c.straightsShown) << c.pattern;
        EXPECT_EQ(item->kind(), c.kind) << c.pattern;
        EXPECT_EQ(item->category(), c.category) << c.pattern;
    }
}

} // namespace
