// The radiused boot: its flat points keep their 3D distances (the flat boot too, without dividing by 0), the
// quarter-arc outer wall, the side outlet's notch and the separate opening, and the refused short wall.

#include "items/rectangular/ItemClass1299.h"

#include "foundation/Trig.h"
#include "geometry/Island.h"
#include "items/components/tests/OutlinePieceKit.h"
#include "items/model/tests/DrawingTestKit.h"

#include <cmath>
#include <memory>
#include <utility>
#include <vector>

namespace itemtest {
namespace {

enum : int { BootTestW, BootTestD, BootTestL, BootTestA, BootTestB, BootTestOff, BootTestE, BootTestT };

class RadiusedBootTest : public ItemTest {
protected:
    using Values = std::vector<std::pair<int, double>>;
    std::unique_ptr<ItemClass1299> make(const Values& parameters = {})
    {
        auto item = std::make_unique<ItemClass1299>(1);
        item->setOwner(&owner);
        item->ensureCalculated();
        for (const auto& [n, value] : parameters)
            item->parameter(n)->value = value;
        return item;
    }
    TestOwner owner;
};

// Each flat point is laid out by triangles of true lengths: the table of 3D distances d(i, j) it keeps, for
// the defaults, a deep and short boot, and the flat boot whose edges stand square (90 degrees).
TEST_F(RadiusedBootTest, FlatPointsKeepTheir3DDistances)
{
    // (flat i, flat j, 3D point i, 3D point j)
    const int pairs[][4] = {{1, 2, 6, 7},  {2, 3, 7, 8},  {1, 3, 6, 8},  {2, 4, 7, 14}, {1, 4, 6, 14},
                            {1, 5, 6, 10}, {6, 10, 1, 5}, {6, 7, 1, 2},  {7, 8, 2, 3},  {6, 8, 1, 3},
                            {7, 9, 2, 13}, {6, 9, 1, 13}, {1, 6, 6, 1},  {5, 10, 10, 5}};
    const Values cases[] = {
        {}, {{BootTestD, 600}, {BootTestL, 450}, {BootTestOff, 50}}, {{BootTestOff, 0}, {BootTestB, 400}}};
    for (const Values& values : cases) {
        auto item = make(values);
        ASSERT_EQ(item->checkDimensions(0), DimensionsValid);
        TakeMathError();
        item->developFlatPattern();
        EXPECT_EQ(TakeMathError(), 0) << "nothing divides by 0";
        for (const auto& pair : pairs)
            EXPECT_NEAR(item->flat[pair[0]].distanceTo(item->flat[pair[1]]),
                        item->points[pair[2]].distanceTo(item->points[pair[3]]), 1e-6 * 600)
                << "F" << pair[0] << " F" << pair[1];
        ASSERT_EQ(item->parts.count(), 2);
        DumpOutlines("boot_body", *item->parts.at(0));
    }
    // The flat boot: the inner wall's far end lies straight above its end-1 edge.
    auto flat = make({{BootTestOff, 0}, {BootTestB, 400}});
    flat->developFlatPattern();
    EXPECT_NEAR(flat->flat[5].x, flat->flat[1].x, 1e-9);
    EXPECT_NEAR(flat->flat[10].x, flat->flat[6].x, 1e-9);
}

// With L = W there is no straight: the outer wall is the quarter arc alone.
TEST_F(RadiusedBootTest, QuarterArcOuterWall)
{
    auto item = make({{BootTestL, 400}});
    item->readDimensions();
    EXPECT_EQ(item->k, 0);
    ASSERT_EQ(item->buildParts(0, nullptr), 1);
    ASSERT_EQ(item->parts.count(), 2);
    Extent e;
    item->parts.at(1)->extents(e, MaskContour);
    // The arc, then the extension at end 1.
    EXPECT_NEAR(e.maxX() - e.minX(), 400 * Pi / 2 + 50, 1e-6);
}

// t = 0: the outlet is a notch in the inner wall's end; t > 0: an opening a x b of its own, t below the end.
TEST_F(RadiusedBootTest, SideOutletNotchOrOpening)
{
    auto notch = make({{BootTestT, 0}});
    notch->developFlatPattern();
    const Part& notched = *notch->parts.at(0);
    EXPECT_EQ(notched.islandCount(), 1);
    EXPECT_EQ(CountOutlineElements(notched, KindNotch), 2);

    auto opening = make({{BootTestT, 60}});
    opening->developFlatPattern();
    const Part& opened = *opening->parts.at(0);
    ASSERT_EQ(opened.islandCount(), 2);
    const Island* hole = opened.island(0)->kind == IslandInner ? opened.island(0) : opened.island(1);
    Extent e;
    const_cast<Island*>(hole)->extents(e, MaskContour);
    EXPECT_NEAR(e.maxX() - e.minX(), 200, 1e-9);
    EXPECT_NEAR(e.maxY() - e.minY(), 200, 1e-9);
    EXPECT_NEAR(e.maxY(), 400 - 60, 1e-9);
    EXPECT_NEAR(e.minX(), opening->flat[5].x, 1e-9);
}

TEST_F(RadiusedBootTest, LengthShorterThanTheRadiusIsRefused)
{
    EXPECT_EQ(make({{BootTestW, 500}})->checkDimensions(0), BootTestL);
    EXPECT_EQ(make({{BootTestW, 400}})->checkDimensions(0), DimensionsValid);
}

} // namespace
} // namespace itemtest
