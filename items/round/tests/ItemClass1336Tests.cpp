// The bend of equal gores: the gore's angle and chord, the strips of gores and where they are split round
// the girth, the radius conventions and the checks.

#include "foundation/Trig.h"
#include "items/round/ItemClass1336.h"
#include "items/round/tests/RoundTestKit.h"

namespace itemtest {
namespace {

enum : int { EqualTestDiameter, EqualTestRadius, EqualTestAngle };
enum : int { EqualTestCount, EqualTestSeam, EqualTestPieces, EqualTestOneByOne };

class EqualGoresTest : public ItemTest {
protected:
    void SetUp() override
    {
        ItemTest::SetUp();
        InstallRoundClassesOnce();
    }
    TestOwner owner;
};

// n 4, A 90, R 400: gores of 22.5 degrees with a chord of 156.072; one strip whose sides are 4 chords long
// (no kerf without a machine) and as wide as the girth of a gore's middle; one by one, four parts.
TEST_F(EqualGoresTest, FourGoresInOneStrip)
{
    auto item = MakeRoundItem<ItemClass1336>(owner, 1);
    ASSERT_EQ(item->checkDimensions(0), DimensionsValid);
    item->readDimensions();
    EXPECT_NEAR(item->goreAngle, 22.5, 1e-12);
    EXPECT_NEAR(item->goreChord(), 156.072, 5e-4);
    item->developFlatPattern();
    ASSERT_EQ(item->parts.count(), 1);
    std::vector<Island*> outline = RoundIslandsOfKind(*item->parts.at(0), IslandOuter);
    ASSERT_EQ(outline.size(), 1u);
    const Extent box = RoundIslandBox(*outline[0]);
    EXPECT_NEAR(box.max.x - box.min.x, item->girthBetween(-90, 270), 1e-6);
    // An even count: both ends bulge alike and every point of the strip is 4 chords long; the outline's box
    // reaches a bulge further.
    const double bulge = item->goreChord() / 2 - item->halfGoreLength(180);
    EXPECT_NEAR(box.max.y - box.min.y, 4 * item->goreChord() + 2 * std::fabs(bulge), 1e-6);
    EXPECT_EQ(RoundIslandsOfKind(*item->parts.at(0), IslandOpen).size(), 3u);
    // The two extensions are left to the job item as strips of the diameter.
    ASSERT_EQ(owner.stripRecords.size(), 2u);
    for (const ConnectorStrip& strip : owner.stripRecords) {
        EXPECT_NEAR(strip.diameter, item->diameter, 1e-9);
        EXPECT_NEAR(strip.width, 50, 1e-9);
    }
    item->option(EqualTestOneByOne)->value = 1;
    item->developFlatPattern();
    EXPECT_EQ(item->parts.count(), 4);
}

bool EqualTestCutTool(int, int, double& value)
{
    value = 4;
    return true;
}

// With a cutting tool of 4 every gore still keeps its chord: the three kerfs between the four gores lengthen
// the strip's sides to 4 h + 3 t.
TEST_F(EqualGoresTest, KerfsLieBetweenTheGores)
{
    TheItemModelHooks().cutToolDimension = EqualTestCutTool;
    auto item = MakeRoundItem<ItemClass1336>(owner, 1);
    ASSERT_EQ(item->checkDimensions(0), DimensionsValid);
    item->developFlatPattern();
    ASSERT_EQ(item->parts.count(), 1);
    const Extent box = RoundIslandBox(*RoundIslandsOfKind(*item->parts.at(0), IslandOuter).at(0));
    const double bulge = item->goreChord() / 2 - item->halfGoreLength(180);
    EXPECT_NEAR(box.max.y - box.min.y, 4 * item->goreChord() + 3 * 4 + 2 * std::fabs(bulge), 1e-6);
}

// The strip's edges carry what joins them: every cut and both sides (which meet when it is rolled) the
// joint connector, reference 1, costed twice for each of the n - 1 joints; the top and bottom edges the
// connectors of ends 1 and 2 (references 2 and 3); for an odd count too, and for each piece of a split girth.
TEST_F(EqualGoresTest, StripEdgesCarryTheirConnectors)
{
    for (int r = 1; r <= 3; ++r) {
        ConnectorReferenceFacts reference;
        reference.connectorIndex = 10 + r;
        owner.connectors[{r, 0}] = reference;
    }
    for (int n : {4, 5}) {
        for (int pieces : {1, 3}) {
            auto item = MakeRoundItem<ItemClass1336>(owner, 1);
            item->option(EqualTestCount)->value = n;
            item->option(EqualTestPieces)->value = pieces;
            item->developFlatPattern();
            EXPECT_EQ((owner.connectorQuantities[{1, 0}]), 2 * n - 2) << n;
            ASSERT_EQ(item->parts.count(), pieces) << n;
            for (int p = 0; p < pieces; ++p) {
                const Part& part = *item->parts.at(p);
                std::vector<Island*> outline = RoundIslandsOfKind(part, IslandOuter);
                ASSERT_EQ(outline.size(), 1u);
                ASSERT_EQ(outline[0]->pathCount(), 4) << n;
                const int expected[4] = {1, 2, 1, 3};
                for (int k = 0; k < 4; ++k) {
                    EXPECT_EQ(outline[0]->path(k)->connectorReferenceNumber(), expected[k]) << n << " " << k;
                    EXPECT_EQ(outline[0]->path(k)->connectorIndex(), 10 + expected[k]) << n << " " << k;
                }
                std::vector<Island*> cuts = RoundIslandsOfKind(part, IslandOpen);
                ASSERT_EQ(int(cuts.size()), n - 1);
                for (const Island* cut : cuts) {
                    ASSERT_EQ(cut->pathCount(), 1);
                    EXPECT_EQ(cut->path(0)->connectorReferenceNumber(), 1);
                }
                // The four paths still close one outline: each starts where the last ended.
                for (int k = 0; k < 4; ++k) {
                    const Point3 end = outline[0]->path(k)->endPoint();
                    const Point3 next = outline[0]->path((k + 1) % 4)->startPoint();
                    EXPECT_NEAR(end.x, next.x, 1e-9);
                    EXPECT_NEAR(end.y, next.y, 1e-9);
                }
            }
        }
    }
}

// Seven pieces split at multiples of 360 / 7 from the seam: the last ends a whole turn after the first
// begins, and the pieces' widths add up to the whole girth.
TEST_F(EqualGoresTest, SevenPiecesSplitEvenly)
{
    auto item = MakeRoundItem<ItemClass1336>(owner, 1);
    item->option(EqualTestPieces)->value = 7;
    item->readDimensions();
    double first = 0, last = 0, unused = 0;
    item->pieceAngles(1, 7, first, unused);
    item->pieceAngles(7, 7, unused, last);
    EXPECT_NEAR(last - first, 360, 1e-12);
    for (int i = 1; i <= 7; ++i) {
        double a = 0, b = 0;
        item->pieceAngles(i, 7, a, b);
        EXPECT_NEAR(a, -90 + (i - 1) * 360.0 / 7, 1e-12) << i;
    }
    item->developFlatPattern();
    ASSERT_EQ(item->parts.count(), 7);
    double total = 0;
    for (Part* part : item->parts) {
        const Extent box = RoundIslandBox(*RoundIslandsOfKind(*part, IslandOuter).at(0));
        total += box.max.x - box.min.x;
    }
    EXPECT_NEAR(total, item->girthBetween(-90, 270), 1e-6);
}

// The radius's special values and the centreline convention; a throat of exactly 0.2 unit scales fails.
TEST_F(EqualGoresTest, RadiusConventionsAndChecks)
{
    struct Case {
        double radius;
        int centreline;
        double throat, fallback;
    } cases[] = {{1000000, 0, 400, 400}, {1000001, 0, 200, 200}, {1000000, 1, 400, 600}, {600, 1, 400, 1000000}};
    for (const Case& c : cases) {
        owner.setting = c.centreline;
        auto item = MakeRoundItem<ItemClass1336>(owner, 1);
        item->parameter(EqualTestRadius)->value = c.radius;
        item->readDimensions();
        EXPECT_NEAR(item->throat, c.throat, 1e-9) << c.radius;
        EXPECT_NEAR(item->parameter(EqualTestRadius)->fallback, c.fallback, 1e-9) << c.radius;
    }
    owner.setting = 0;
    auto item = MakeRoundItem<ItemClass1336>(owner, 1);
    item->parameter(EqualTestRadius)->value = 0.2 * item->unitScale();
    EXPECT_EQ(item->checkDimensions(0), EqualTestRadius);
    item->parameter(EqualTestRadius)->value = 0.21 * item->unitScale();
    EXPECT_EQ(item->checkDimensions(0), DimensionsValid);
    item->radiusToCentre();
    EXPECT_NEAR(item->parameterValue(EqualTestRadius), 0.21 * item->unitScale() + 200, 1e-9);
    EXPECT_EQ(item->parameter(EqualTestRadius)->label, 116);
}

} // namespace
} // namespace itemtest
