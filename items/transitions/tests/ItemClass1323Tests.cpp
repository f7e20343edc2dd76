// The round breeches with radial legs: the crotch layout, the legs' turns, and outlines free of elements
// of no length.

#include "foundation/Trig.h"
#include "geometry/Island.h"
#include "geometry/IslandPath.h"
#include "geometry/Part.h"
#include "geometry/PathElement.h"
#include "items/transitions/ItemClass1323.h"
#include "items/transitions/tests/BodyItemTestKit.h"

#include <cmath>

namespace itemtest {
namespace {

class RadialBreechesTest : public ItemTest {
protected:
    TestOwner owner;
};

// Four equal legs share the chord of a quarter: each takes it at 90 degrees, its crotch points chordHalf off
// the middle plane and half the gap inside the sectors' boundary; three legs stand 120 degrees apart.
TEST_F(RadialBreechesTest, CrotchLayout)
{
    auto four = MakeBodyItem<ItemClass1323>(1, owner, {});
    four->readDimensions();
    four->layOutCrotch();
    EXPECT_EQ(four->legCount, 4);
    for (int k = 1; k <= 4; ++k)
        EXPECT_NEAR(four->crotchAngle[k], 90, 1e-9) << k;
    EXPECT_NEAR(four->K.z, -four->chordHalf, 1e-9);
    // Signed distance from the lower boundary (at -45 degrees in the xz plane) into the sector.
    EXPECT_NEAR(four->K.x * sind(45) + four->K.z * cosd(45), 20, 1e-9);
    EXPECT_NEAR(four->K.distanceTo(four->Kn), 40, 1e-9);
    EXPECT_NEAR(four->legTurn(2) - four->legTurn(1), -90, 1e-12);
    auto three = MakeBodyItem<ItemClass1323>(ItemClass1323::ThreeLegPattern, owner, {});
    three->readDimensions();
    EXPECT_EQ(three->legCount, 3);
    EXPECT_FALSE(three->isParameterActive(4));
    EXPECT_EQ(three->D[4], 0);
    EXPECT_NEAR(three->legTurn(1) - three->legTurn(2), 120, 1e-12);
}

// The crotch fans meet in one apex and the sectors' boundaries repeat their points; no element of no length
// reaches a path, and there are two panels a leg.
TEST_F(RadialBreechesTest, NoElementOfNoLength)
{
    for (int pattern : {1, int(ItemClass1323::ThreeLegPattern)}) {
        auto item = MakeBodyItem<ItemClass1323>(pattern, owner, {});
        ASSERT_EQ(item->checkDimensions(0), DimensionsValid);
        item->developFlatPattern();
        ASSERT_EQ(item->parts.count(), 2 * item->legCount) << pattern;
        int lines = 0;
        for (Part* part : item->parts)
            for (Island* island : part->islands)
                for (IslandPath* path : island->paths)
                    for (PathElement* element : path->elements)
                        if (element->kind == KindLine) {
                            ++lines;
                            EXPECT_GT(element->length(), 1e-6) << pattern;
                        }
        EXPECT_GT(lines, 0);
    }
}

} // namespace
} // namespace itemtest
