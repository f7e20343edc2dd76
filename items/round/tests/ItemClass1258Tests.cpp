// The hipped end cap: the hip's run from the ridge height and the hip angle, the slope part with a ridge or
// the two triangles without one, the hips, and the skirt lines that a skirt of 0 leaves out.

#include "geometry/PathElement.h"
#include "items/round/ItemClass1258.h"
#include "items/round/tests/RoundTestKit.h"

#include <cmath>

namespace itemtest {
namespace {

enum : int { HipTestWidth, HipTestDepth, HipTestRise, HipTestAngle, HipTestSkirt };

class HippedCapTest : public ItemTest {
protected:
    void SetUp() override
    {
        ItemTest::SetUp();
        InstallRoundClassesOnce();
    }
    TestOwner owner;
};

// Areas by hand: the slope part is two trapezoids (or a triangle) of the slope height a = sqrt(t^2 + (D/2)^2)
// on skirts of W x s; a hip is a triangle of height h = sqrt(e^2 + t^2) over D on its skirt.
TEST_F(HippedCapTest, SlopesAndHipsFromTheRun)
{
    struct Case {
        double width, angle, skirt;
        double run;
        int slopeParts;
    } cases[] = {
        {600, 45, 50, 200, 1},    // a ridge of 200
        {400, 45, 50, 200, 2},    // the hips meet: two triangles
        {600, 90, 50, 0, 1},      // vertical hips: the ridge is the whole length
        {600, 60, 0, 200 / std::sqrt(3.0), 1},
        {600, 0, 50, 300, 2},     // a flat hip runs as far as the cap allows
        {600, 20, 50, 300, 2},
    };
    const double D = 400, t = 200, a = std::hypot(t, D / 2);
    for (const Case& c : cases) {
        auto item = MakeRoundItem<ItemClass1258>(owner, 1);
        item->parameter(HipTestWidth)->value = c.width;
        item->parameter(HipTestAngle)->value = c.angle;
        item->parameter(HipTestSkirt)->value = c.skirt;
        ASSERT_EQ(item->checkDimensions(0), DimensionsValid) << c.angle;
        item->developFlatPattern();
        EXPECT_NEAR(item->run, c.run, 1e-9) << c.angle;
        ASSERT_EQ(item->parts.count(), c.slopeParts + 2) << c.width << " " << c.angle;
        const double W = c.width, s = c.skirt, e = c.run;
        const double slopes = c.slopeParts == 1 ? 2 * (W - e) * a + 2 * W * s : 2 * (e * a + W * s);
        double slopeArea = 0;
        for (int i = 0; i < c.slopeParts; ++i)
            slopeArea += std::fabs(item->parts.at(i)->island(0)->signedArea());
        EXPECT_NEAR(slopeArea, slopes, 1e-6) << c.width << " " << c.angle;
        const double hip = D * std::hypot(e, t) / 2 + D * s;
        for (int i = c.slopeParts; i < c.slopeParts + 2; ++i)
            EXPECT_NEAR(std::fabs(item->parts.at(i)->island(0)->signedArea()), hip, 1e-6) << c.angle;
    }
}

// Without a skirt the slope part's seam edges start with the slope itself, no fold before it; the hips
// keep their two folds (their skirt lines of 0 draw nothing).
TEST_F(HippedCapTest, NoSkirtLeavesOutTheSkirtLines)
{
    for (double skirt : {50.0, 0.0}) {
        auto item = MakeRoundItem<ItemClass1258>(owner, 1);
        item->parameter(HipTestSkirt)->value = skirt;
        item->developFlatPattern();
        const IslandPath* slopeEdge = item->parts.at(0)->island(0)->path(0);
        ASSERT_GT(slopeEdge->count(), 0);
        const Point3 end = slopeEdge->element(0)->endPoint();
        if (skirt > 0) {
            EXPECT_NEAR(end.x, 0, 1e-9);
            EXPECT_NEAR(end.y, skirt, 1e-9);
        } else {
            EXPECT_NEAR(end.x, 200, 1e-9);
        }
        const IslandPath* hipEdge = item->parts.at(1)->island(0)->path(0);
        int notches = 0;
        for (const PathElement* element : hipEdge->elements)
            notches += element && element->kind == KindNotch ? 1 : 0;
        EXPECT_EQ(notches, 2) << skirt;
    }
}

} // namespace
} // namespace itemtest
