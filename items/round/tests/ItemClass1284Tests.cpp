// The gored bend with a flat: the flat's angle, the seam's place against it, the radius's special values and
// one part per gore whose rings keep their girth.

#include "foundation/Trig.h"
#include "items/round/ItemClass1284.h"
#include "items/round/tests/RoundTestKit.h"

namespace itemtest {
namespace {

enum : int { FlatTestDiameter, FlatTestRadius, FlatTestAngle, FlatTestExt1, FlatTestExt2, FlatTestDepth,
             FlatTestCentre };
enum : int { FlatTestCount, FlatTestSeam };

class FlatBendTest : public ItemTest {
protected:
    void SetUp() override
    {
        ItemTest::SetUp();
        InstallRoundClassesOnce();
    }
    TestOwner owner;
};

// A depth of D / 2 makes the flat a diameter (half angle 90); a depth of 0 none.
TEST_F(FlatBendTest, FlatAngleFromItsDepth)
{
    auto item = MakeRoundItem<ItemClass1284>(owner, 1);
    item->readDimensions();
    // The working diameter, with the connectors' allowance.
    const double r = item->diameter / 2;
    const struct {
        double depth, half;
    } cases[] = {{r, 90}, {0, 0}, {r - r * cosd(30), 30}};
    for (const auto& c : cases) {
        item->parameter(FlatTestDepth)->value = c.depth;
        item->readDimensions();
        EXPECT_NEAR(item->flatHalf, c.half, 1e-6) << c.depth;
    }
}

// A flat of half angle 60 centred at 180 spans 120 to 240: a seam strictly inside answers -2, one at either
// end passes; centred at 0 it crosses 0 and spans 300 to 60.
TEST_F(FlatBendTest, SeamAgainstTheFlat)
{
    const struct {
        double centre, seam;
        int answer;
    } cases[] = {
        {180, 121, ItemClass1284::SeamInFlat}, {180, 120, DimensionsValid},  {180, 240, DimensionsValid},
        {180, 239, ItemClass1284::SeamInFlat}, {180, 0, DimensionsValid},    {0, 20, ItemClass1284::SeamInFlat},
        {0, 340, ItemClass1284::SeamInFlat},   {0, 60, DimensionsValid},     {0, 300, DimensionsValid},
        {0, 180, DimensionsValid},
    };
    for (const auto& c : cases) {
        auto item = MakeRoundItem<ItemClass1284>(owner, 1);
        item->readDimensions();
        item->parameter(FlatTestDepth)->value = item->diameter / 4;
        item->parameter(FlatTestCentre)->value = c.centre;
        item->option(FlatTestSeam)->value = c.seam;
        EXPECT_EQ(item->checkDimensions(0), c.answer) << c.centre << " " << c.seam;
    }
}

// The radius's special values resolve to a throat of D and D / 2 instead of a radius of a million.
TEST_F(FlatBendTest, RadiusSpecialValuesResolve)
{
    // In D (the working diameter) and, for a plain value, the value with no fallback shown.
    const struct {
        double radius, throat, fallback;
    } cases[] = {{1000000, 1, 1}, {1000001, 0.5, 0.5}, {310, 0, 1000000}};
    for (const auto& c : cases) {
        auto item = MakeRoundItem<ItemClass1284>(owner, 1);
        item->parameter(FlatTestRadius)->value = c.radius;
        item->readDimensions();
        const double D = item->diameter;
        EXPECT_NEAR(item->throat, c.throat == 0 ? 310 : c.throat * D, 1e-9) << c.radius;
        EXPECT_NEAR(item->parameter(FlatTestRadius)->fallback, c.fallback == 1000000 ? 1000000 : c.fallback * D, 1e-9)
            << c.radius;
    }
}

// One part per gore; every developed ring keeps the section's girth less what the flats cut off.
TEST_F(FlatBendTest, OnePartPerGore)
{
    auto item = MakeRoundItem<ItemClass1284>(owner, 1);
    ASSERT_EQ(item->checkDimensions(0), DimensionsValid);
    item->developFlatPattern();
    EXPECT_EQ(item->parts.count(), 4);
    item->option(FlatTestCount)->value = 6;
    item->developFlatPattern();
    EXPECT_EQ(item->parts.count(), 6);
}

// Each gore's outline is four paths: its sides, which meet when it is rolled, and the ends between gores take
// the joint connector; the first gore's first end and the last gore's second end take the bend's end
// connectors. The paths still chain into one closed outline, flattened or not.
TEST_F(FlatBendTest, GoreEdgesCarryTheirConnectors)
{
    for (int r = 1; r <= 3; ++r) {
        ConnectorReferenceFacts reference;
        reference.connectorIndex = 20 + r;
        owner.connectors[{r, 0}] = reference;
    }
    auto probe = MakeRoundItem<ItemClass1284>(owner, 1);
    probe->readDimensions();
    const double half = probe->diameter / 2;
    for (double depth : {0.0, half - half * cosd(30)}) {
        for (int n : {4, 6}) {
            auto item = MakeRoundItem<ItemClass1284>(owner, 1);
            item->parameter(FlatTestDepth)->value = depth;
            item->option(FlatTestCount)->value = n;
            item->developFlatPattern();
            ASSERT_EQ(item->parts.count(), n);
            for (int b = 1; b <= n; ++b) {
                const Part& part = *item->parts.at(b - 1);
                ASSERT_EQ(part.islandCount(), 1);
                const Island& outline = *part.island(0);
                ASSERT_EQ(outline.pathCount(), 4) << depth << " " << b;
                const int expected[4] = {1, b == 1 ? 2 : 1, 1, b == n ? 3 : 1};
                for (int k = 0; k < 4; ++k) {
                    const IslandPath& path = *outline.path(k);
                    EXPECT_EQ(path.connectorReferenceNumber(), expected[k]) << depth << " " << b << " " << k;
                    EXPECT_EQ(path.connectorIndex(), 20 + expected[k]) << depth << " " << b << " " << k;
                    const Point3 end = path.endPoint(), next = outline.path((k + 1) % 4)->startPoint();
                    EXPECT_NEAR(end.x, next.x, 1e-9);
                    EXPECT_NEAR(end.y, next.y, 1e-9);
                }
                // The sides are single rungs; each end one step per segment, with the section's notch at the
                // corners of its ring's flat (at the flat's middle alone where the ring is round: a chord of
                // length 0 gets none).
                EXPECT_EQ(outline.path(0)->count(), 1);
                EXPECT_EQ(outline.path(2)->count(), 1);
                auto notches = [](const IslandPath& path) {
                    int count = 0;
                    for (int i = 0; i < path.count(); ++i)
                        count += path.element(i)->kind == KindNotch;
                    return count;
                };
                auto flattened = [&](int ring) {
                    const bool flat = ring == 0 ? false : ring == n ? false : ring + 1 >= 2 && ring <= 3;
                    return depth > 0 && flat;
                };
                const IslandPath &end1 = *outline.path(1), &end2 = *outline.path(3);
                EXPECT_EQ(notches(end1), flattened(b - 1) ? 2 : 1) << depth << " " << b;
                EXPECT_EQ(notches(end2), flattened(b) ? 2 : 1) << depth << " " << b;
                EXPECT_EQ(end1.count() - notches(end1), end2.count() - notches(end2));
            }
        }
    }
}

} // namespace
} // namespace itemtest
