// The flanged box: the end pieces a material thickness smaller on each side inside the wrapper (W x D
// without a job item), and the wrapper closing on its start, its two ends mirror images.

#include "items/rectangular/ItemClass1353.h"

#include "geometry/Island.h"
#include "items/rectangular/tests/RectangularTestKit.h"

#include <cmath>

namespace itemtest {
namespace {

using T1353 = ItemClass1353;

class FlangedBoxTest : public RectangularItemTest {};

Extent FlangedBoxExtent(Part* part)
{
    Extent box;
    part->extents(box, MaskContour);
    return box;
}

TEST_F(FlangedBoxTest, EndPiecesInsideTheWrapperAndAWrapperThatCloses)
{
    const double fold = 16.4 + 25 + 21.8, flange = 18.4;
    for (bool withOwner : {false, true}) {
        auto item = make<T1353>(1, {}, {}, withOwner);
        const double t2 = withOwner ? 2 * 0.8 : 0;
        item->developFlatPattern();
        ASSERT_EQ(item->parts.count(), 3);
        EXPECT_TRUE(AllIslandsClosed(*item)) << withOwner;
        for (int i = 0; i < 2; ++i) {
            Extent box = FlangedBoxExtent(item->parts.at(i));
            EXPECT_NEAR(box.max.x - box.min.x, 400 - t2 + 2 * flange, 1e-9) << withOwner << " piece " << i;
            EXPECT_NEAR(box.max.y - box.min.y, fold + 200 - t2 + flange, 1e-9) << withOwner << " piece " << i;
        }
        // The wrapper: tab, allowance, depth, width, depth, allowance, tab across; L along.
        Extent wrapper = FlangedBoxExtent(item->parts.at(2));
        EXPECT_NEAR(wrapper.max.x - wrapper.min.x, 2 * 16.4 + 2 * 13.7 + 2 * 200 + 400, 1e-9);
        EXPECT_NEAR(wrapper.max.y - wrapper.min.y, 600, 1e-9);
        EXPECT_NEAR(wrapper.min.x + wrapper.max.x, 2 * (2 * 200 + 400) / 2, 1e-9) << "symmetric about its middle";
        EXPECT_NEAR(std::fabs(item->parts.at(2)->island(0)->signedArea()),
                    (2 * 200 + 400 + 2 * 13.7) * 600 + 2 * 16.4 * (600 - 2 * 21.8), 1e-6);
    }
}

} // namespace
} // namespace itemtest
