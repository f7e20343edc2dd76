// The side-by-side breeches: the crotch dimension's shown value, the fold records of the cheeks and
// panels, and the refusals (itemrun's check_side_breeches.py measures the shapes).

#include "items/transitions/ItemClass1228.h"

#include "geometry/Part.h"
#include "geometry/PartBend.h"
#include "items/model/Parameter.h"
#include "items/model/tests/ItemTestKit.h"
#include "items/transitions/tests/BodyItemTestKit.h"

#include <cmath>
#include <memory>

namespace itemtest {
namespace {

class SideBreechesTest : public ItemTest {
protected:
    std::unique_ptr<ItemClass1228> make(const BodyValues& values = {}) { return MakeBodyItem<ItemClass1228>(1, owner, values); }
    TestOwner owner;
};

TEST_F(SideBreechesTest, TheCrotchNotGivenShowsWhatEnteringItKeeps)
{
    auto item = make();
    item->readDimensions();
    // The diagonals of the defaults cross 480 from the start of the body (120 back from the outlets).
    EXPECT_NEAR(item->C, 120, 1e-9);
    EXPECT_NEAR(item->parameter(ItemClass1228::Crotch)->fallback, 480, 1e-9);
    // Entering the value shown leaves the crotch where it was.
    auto entered = make({{ItemClass1228::Crotch, item->parameter(ItemClass1228::Crotch)->fallback}});
    entered->readDimensions();
    EXPECT_NEAR(entered->C, item->C, 1e-9);
    EXPECT_NEAR(entered->phi, item->phi, 1e-9);
}

TEST_F(SideBreechesTest, FoldsTurnWithinAHalfCircleAndAreLevelWithoutOffsets)
{
    auto item = make();
    ASSERT_EQ(item->buildParts(0, nullptr), 1);
    ASSERT_EQ(item->parts.count(), 5);
    // Each cheek, each side panel and the crotch panel folds once; a negative offset (T -50) turns a few
    // degrees, not nearly a whole turn.
    for (int i = 0; i < 5; ++i) {
        const PartBendList* bends = item->parts.at(i)->bends;
        ASSERT_NE(bends, nullptr) << i;
        ASSERT_EQ(bends->bends.count(), 1) << i;
        EXPECT_LE(std::fabs(bends->bends.at(0)->angle), 180) << i;
    }
    EXPECT_NEAR(item->parts.at(1)->bends->bends.at(0)->angle, std::atan2(50.0, 600.0) * 180 / 3.14159265358979323846, 1e-9);

    auto flat = make({{ItemClass1228::OutletDepth, 400}, {ItemClass1228::DepthOffset, 0}});
    ASSERT_EQ(flat->buildParts(0, nullptr), 1);
    for (int i = 0; i < 2; ++i)
        EXPECT_EQ(flat->parts.at(i)->bends->bends.at(0)->angle, 0) << "cheek " << i << " is flat";
}

TEST_F(SideBreechesTest, ACrotchOffTheBodyOrNoBodyIsRefusedByTheLength)
{
    struct Case {
        double k, e1, e2;
        int expected;
    } cases[] = {
        {SpecialValueBase, 50, 50, DimensionsValid},
        {300, 50, 50, DimensionsValid},
        {600, 50, 50, DimensionsValid},              // at the outlets
        {601, 50, 50, ItemClass1228::Length},        // beyond the body
        {-1, 50, 50, ItemClass1228::Length},         // before it
        {SpecialValueBase, 400, 400, ItemClass1228::Length},   // collars longer than the fitting
        {SpecialValueBase, 350, 350, ItemClass1228::Length},   // no body at all: nothing to divide by
    };
    for (const Case& c : cases) {
        auto item = make({{ItemClass1228::Crotch, c.k}, {ItemClass1228::Collar1, c.e1}, {ItemClass1228::Collar2, c.e2}});
        EXPECT_EQ(item->checkDimensions(0), c.expected) << c.k << " " << c.e1 << " " << c.e2;
    }
}

} // namespace
} // namespace itemtest
