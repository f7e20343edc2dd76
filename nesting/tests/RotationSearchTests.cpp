// The rotation search of a candidate: a part that may turn freely is turned to its smallest box, and the
// turn is added to every committed angle; a part with a restricted rotation stays as it is.

#include "nesting/NestCandidate.h"

#include "geometry/tests/IslandTestKit.h"
#include "nesting/tests/NestingTestKit.h"

#include <gtest/gtest.h>

#include <cmath>
#include <numbers>

namespace {

class RotationSearchTest : public nesttest::NestingTest {};

TEST_F(RotationSearchTest, AFreePartTurnsToItsSmallestBoxAndARestrictedOneStays)
{
    // A 200 x 50 rectangle standing 30 degrees off the axes.
    const double c = std::cos(std::numbers::pi / 6), s = std::sin(std::numbers::pi / 6);
    auto at = [&](double x, double y) { return Point3(x * c - y * s, x * s + y * c); };
    const struct {
        double rotationStep;
        bool search;
        bool turned;
    } cases[] = {{360, true, true}, {360, false, false}, {45, true, false}};
    for (const auto& k : cases) {
        auto* item = new JobItem;
        auto* jobPart = new JobPart(item, PartOf({PolygonIsland(IslandOuter, {at(0, 0), at(200, 0), at(200, 50),
                                                                              at(0, 50)})})
                                              .release(),
                                    0, 0, 1, 2, 0);
        jobPart->rotationStep = k.rotationStep;
        item->parts.insertAt(jobPart);
        job.items.insertAt(item);
        PartCandidate candidate(jobPart, Point3(2500, 1250), 0);
        ASSERT_TRUE(candidate.prepare(0, 2.0, k.search, Point3()));
        const Extent box = candidate.extentFor(0);
        if (k.turned) {
            // Back on the axes within the search's last step.
            EXPECT_NEAR(box.width() * box.height(), 200 * 50, 200 * 50 * 0.05);
            EXPECT_NEAR(std::remainder(30 + candidate.baseAngle, 90.0), 0, 1.0);
        } else {
            EXPECT_GT(box.width() * box.height(), 200 * 50 * 1.5);
            EXPECT_EQ(candidate.baseAngle, 0);
        }
    }
}

} // namespace
