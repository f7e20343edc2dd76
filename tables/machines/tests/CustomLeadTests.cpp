// The custom lead record: its chain kept joined through inserts, updates and removals, its segments, its
// box and its copy.

#include "MachineTestKit.h"

#include "foundation/Dictionary.h"
#include "geometry/ArcElement.h"
#include "geometry/IslandPath.h"
#include "geometry/LineElement.h"
#include "geometry/tests/GeometryTestSupport.h"
#include "tables/machines/CustomLead.h"

#include <memory>

namespace {

struct CustomLeadTest : ::testing::Test {
    void SetUp() override { machinetest::Prepare(); }

    // Lines of the lengths along +x, then up: (0,0)-(a,0), (a,0)-(a,b), (a,b)-(a+c,b).
    static CustomLead* Stair(double a, double b, double c)
    {
        auto* lead = new CustomLead;
        lead->insertElement(new LineElement(0, 0, a, 0), 0);
        lead->insertElement(new LineElement(a, 0, a, b), 1);
        lead->insertElement(new LineElement(a, b, a + c, b), 2);
        return lead;
    }
};

TEST_F(CustomLeadTest, ANewLeadHasNoPathUntilItsFirstElement)
{
    CustomLead lead;
    EXPECT_STREQ(lead.name.c_str(), TheDictionary().text(136));
    EXPECT_EQ(lead.path, nullptr);
    EXPECT_EQ(lead.elementCount(), 0);
    EXPECT_EQ(lead.element(0), nullptr);
    EXPECT_EQ(lead.segment(0).lineFlag, 0);
    EXPECT_EQ(lead.updateElement(0), 0);
    EXPECT_EQ(lead.removeElement(0), 0);
    EXPECT_EQ(lead.moveElementsFrom(0, Point3(1, 1)), 0);

    EXPECT_EQ(lead.insertElement(new LineElement(0, 0, 0, 0), 0), 1);
    ASSERT_NE(lead.path, nullptr);
    EXPECT_STREQ(lead.path->name.c_str(), "") << "the path is made with an empty name";
    ASSERT_EQ(lead.elementCount(), 1);
    EXPECT_POINT(lead.element(0)->startPoint(), 0, 0);
    EXPECT_POINT(lead.element(0)->endPoint(), 0, 0);
    CustomLeadSegment first = lead.segment(0);
    EXPECT_EQ(first.lineFlag, 1);
    EXPECT_DOUBLE_EQ(first.first, 0);
}

TEST_F(CustomLeadTest, EditsKeepTheChainJoined)
{
    // A line set to length 10 at 90 degrees lifts every later element by 10 (its end moved from (4,0) to
    // (0,10)).
    {
        std::unique_ptr<CustomLead> lead(Stair(4, 3, 2));
        lead->segments[0].first = 10;
        lead->segments[0].second = 90;
        ASSERT_EQ(lead->updateElement(0), 1);
        EXPECT_POINT(lead->element(0)->endPoint(), 0, 10);
        EXPECT_POINT(lead->element(1)->startPoint(), 0, 10);
        EXPECT_POINT(lead->element(2)->endPoint(), 2, 13);
    }
    // An arc of radius 0 at start angle 270 given radius 5: its centre 5 above its start, its end at 90
    // degrees from the centre; the line after it follows the end.
    {
        CustomLead lead;
        lead.insertElement(new LineElement(0, 0, 4, 0), 0);
        lead.insertElement(new ArcElement(4, 0, 0, 270, 90, 0), 1);
        lead.insertElement(new LineElement(4, 0, 6, 0), 2);
        lead.rebuildSegments();
        CustomLeadSegment arc = lead.segment(1);
        EXPECT_EQ(arc.lineFlag, 0);
        EXPECT_DOUBLE_EQ(arc.second, 270);
        EXPECT_DOUBLE_EQ(arc.third, 90);
        lead.segments[1].first = 5;
        ASSERT_EQ(lead.updateElement(1), 1);
        ASSERT_EQ(lead.element(1)->kind, KindArc);
        EXPECT_POINT(lead.element(1)->centre(), 4, 5);
        EXPECT_POINT(lead.element(1)->startPoint(), 4, 0);
        EXPECT_POINT(lead.element(1)->endPoint(), 4, 10);
        EXPECT_POINT(lead.element(2)->startPoint(), 4, 10);
        EXPECT_POINT(lead.element(2)->endPoint(), 6, 10);
    }
    // Removing the middle of three joins the third onto the first's end.
    {
        std::unique_ptr<CustomLead> lead(Stair(4, 3, 2));
        lead->rebuildSegments();
        ASSERT_EQ(lead->removeElement(1), 1);
        ASSERT_EQ(lead->elementCount(), 2);
        EXPECT_EQ(lead->segments.size(), 2u);
        EXPECT_POINT(lead->element(1)->startPoint(), 4, 0);
        EXPECT_POINT(lead->element(1)->endPoint(), 6, 0);
        EXPECT_EQ(lead->removeElement(2), 0);
        EXPECT_EQ(lead->updateElement(-1), 0);
    }
    // Inserting in front moves what follows by the new element's displacement.
    {
        std::unique_ptr<CustomLead> lead(Stair(4, 3, 2));
        lead->insertElement(new LineElement(0, 0, 0, -1), 0);
        ASSERT_EQ(lead->elementCount(), 4);
        EXPECT_POINT(lead->element(1)->startPoint(), 0, -1);
        EXPECT_POINT(lead->element(3)->endPoint(), 6, 2);
        EXPECT_EQ(lead->segment(0).second, 270);
        lead->insertElement(new LineElement(6, 2, 6, 3), 99);
        EXPECT_EQ(lead->elementCount(), 5) << "past the end: appended";
    }
}

TEST_F(CustomLeadTest, BoxAndCopy)
{
    std::unique_ptr<CustomLead> lead(Stair(4, 3, 2));
    Point3 low, high;
    lead->extent(low, high);
    EXPECT_POINT(low, 0, 0);
    EXPECT_POINT(high, 6, 3);
    lead->extentFixed = 1;
    lead->moveElementsFrom(0, Point3(10, 10));
    lead->extent(low, high);
    EXPECT_POINT(high, 6, 3) << "a fixed box is used as it stands";

    lead->name = "Stair";
    lead->rebuildSegments();
    CustomLead copy(*lead);
    EXPECT_STREQ(copy.name.c_str(), "Stair");
    ASSERT_EQ(copy.elementCount(), 3);
    EXPECT_NE(copy.element(0), lead->element(0)) << "a deep copy";
    EXPECT_TRUE(copy.segments.empty());
    EXPECT_EQ(copy.extentFixed, 1);
    copy.extent(low, high);
    EXPECT_POINT(high, 6, 3);
}

}  // namespace
