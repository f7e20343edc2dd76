// Part attributes: the rays an angle range adds for a radial split, and the list following its part through
// moves, turns, mirrors, copies and files.

#include "geometry/PartAttribute.h"

#include "foundation/Trig.h"
#include "geometry/LineElement.h"
#include "geometry/Part.h"
#include "geometry/tests/IslandTestKit.h"

#include <cmath>
#include <memory>

namespace {

std::unique_ptr<Part> AttributeSquare()
{
    RegisterIslandTypes();
    return PartOf({PolygonIsland(IslandOuter, SquareCorners(0, 0, 100, true))});
}

// Null when the part has no attribute list or the entry is not an angle range. The range stays
// owned by the part's list and can be changed even through a const part.
PartAngleRange* RangeOf(const Part& part, int i = 0)
{
    const auto* list = dynamic_cast<const PartAttributeList*>(part.attributes);
    return list ? dynamic_cast<PartAngleRange*>(list->at(i)) : nullptr;
}

TEST(PartAttributeTest, AnAngleRangeAddsEvenRaysUntilTheyGrowTooFine)
{
    auto part = AttributeSquare();
    PartAngleRange quarter(Point3(0, 0), 0, 90);
    // The n rays cut the sweep into n + 1 equal steps: 90 / 2 = 45, 90 / 3 = 30, 90 / 18 = 5. For
    // 18 rays the step would be 90 / 19 = 4.74 degrees, and then no ray is added at all, rather
    // than fewer.
    struct Case {
        int n;
        int rays;
        double firstAngle;
    } cases[] = {{1, 1, 45}, {2, 2, 30}, {17, 17, 5}, {18, 0, 0}, {101, 0, 0}};
    for (const Case& c : cases) {
        DynPtrArray<LineElement> rays;
        EXPECT_EQ(quarter.addRays(*part, rays, c.n), c.rays) << c.n;
        ASSERT_EQ(rays.count(), c.rays) << c.n;
        if (c.rays == 0)
            continue;
        LineElement* first = rays.at(0);
        EXPECT_NEAR(first->startAngle(), c.firstAngle, 1e-9) << c.n;
        EXPECT_NEAR(first->length(), std::hypot(100, 100), 1e-9) << "as long as the part's diagonal";
        // The last ray lies one step short of the end angle: 90 - 5 = 85 for 17 rays.
        EXPECT_NEAR(rays.at(c.rays - 1)->startAngle(), 90 - c.firstAngle, 1e-9) << c.n;
    }
}

TEST(PartAttributeTest, MirroringARangeReversesItsSweep)
{
    PartAngleRange range(Point3(10, 5), 10, 80);
    // Flipping x takes an angle a to 180 - a, so 10 becomes 170 and 80 becomes 100. The two also
    // change places, which keeps the start below the end.
    range.mirror(0);
    EXPECT_NEAR(range.startAngle, 100, 1e-12);
    EXPECT_NEAR(range.endAngle, 170, 1e-12);
    EXPECT_NEAR(range.centre.x, -10, 1e-12);
    range.rotate(Point3(0, 0), 90);
    EXPECT_NEAR(range.startAngle, 190, 1e-12) << "turns are not normalised";
    EXPECT_NEAR(range.centre.x, -5, 1e-9);
    EXPECT_NEAR(range.centre.y, -10, 1e-9);
}

// The part forwards its moves, turns and mirrors to its list; copies own theirs; the order of a list counts;
// a file of two ranges reads back as two equal ranges and writes the same bytes again.
TEST(PartAttributeTest, TheListFollowsItsPartAndItsFile)
{
    auto part = AttributeSquare();
    part->addAttribute(Point3(50, 50), 0, 90);
    part->addAttribute(Point3(0, 0), 180, 270);
    // The first range's centre goes from (50, 50) to (60, 50), turns to (-50, 60) and mirrors to
    // (50, 60). Its angles 0 and 90 turn to 90 and 180, and the mirror brings them back to 0 and
    // 90.
    part->move(Point3(10, 0));
    part->rotate(Point3(0, 0), 90, true);
    part->mirror(Point3(0, 0), false);
    PartAngleRange* first = RangeOf(*part);
    ASSERT_NE(first, nullptr);
    EXPECT_NEAR(first->centre.x, 50, 1e-9);
    EXPECT_NEAR(first->centre.y, 60, 1e-9);
    EXPECT_NEAR(first->startAngle, 0, 1e-9);
    EXPECT_NEAR(first->endAngle, 90, 1e-9);

    std::unique_ptr<Part> copy(part->clone());
    ASSERT_NE(RangeOf(*copy), nullptr);
    EXPECT_NE(RangeOf(*copy), first);
    EXPECT_TRUE(copy->attributes->equals(*part->attributes));
    EXPECT_TRUE(copy->sameAs(*part));
    // If the copy shared its ranges with the part, this change would show in both lists and they
    // would still be equal.
    RangeOf(*copy)->startAngle += 1;
    EXPECT_FALSE(copy->attributes->equals(*part->attributes));

    // The same two ranges, the second one first, so that only the order differs.
    PartAttributeList swapped;
    swapped.addAngleRangeCounted(RangeOf(*part, 1)->centre, RangeOf(*part, 1)->startAngle, RangeOf(*part, 1)->endAngle);
    EXPECT_EQ(swapped.addAngleRangeCounted(first->centre, first->startAngle, first->endAngle), 2);
    EXPECT_TRUE(swapped.differs(static_cast<const PartAttributeList&>(*part->attributes))) << "another order";

    RecordFolder files;
    ASSERT_TRUE(WriteRecord(files.path("first.bin"), part.get()));
    // Starts at -1 so that the 0 expected below has to come from the reader.
    int error = -1;
    std::unique_ptr<Part> read(ReadRecord<Part>(files.path("first.bin"), error));
    ASSERT_NE(read, nullptr);
    EXPECT_EQ(error, 0);
    ASSERT_NE(RangeOf(*read, 1), nullptr);
    EXPECT_TRUE(read->attributes->equals(*part->attributes));
    ASSERT_TRUE(WriteRecord(files.path("second.bin"), read.get()));
    EXPECT_EQ(FileBytes(files.path("first.bin")), FileBytes(files.path("second.bin")));
}

} // namespace
