// The oval transition with two branches: each branch's opening is cut into the main's pieces whatever the
// seam layout, an opening across a seam in shares, one on each piece and each within it, which add up to
// the whole opening; an opening that cannot be placed refuses the build instead of going missing.

#include "items/further/tests/FurtherItemTest.h"

#include "geometry/Island.h"
#include "geometry/IslandPath.h"
#include "geometry/Part.h"
#include "items/further/ItemClass1345.h"
#include "items/model/Option.h"
#include "items/model/Parameter.h"

#include <cmath>
#include <vector>

namespace {

class BranchedOvalTest : public FurtherItemTest {
protected:
    // The standing main of 200 x 400 centred both ways, in two pieces, with the seam layout given.
    std::unique_ptr<ItemClass1345> standing(int layout)
    {
        auto item = make<ItemClass1345>(895);
        for (auto [n, value] : {std::pair{0, 200.0}, {1, 400.0}, {2, 200.0}, {3, 400.0}, {5, 1000002.0}, {6, 1000002.0}})
            item->parameter(n)->value = value;
        item->option(ItemClass1345::MainPieces)->value = 2;
        item->option(ItemClass1345::SeamLayout)->value = layout;
        item->applyOptionStates();
        return item;
    }
};

struct Opening {
    double area = 0;
    const Island* island = nullptr;
    const Island* outline = nullptr;
};

// The closed inner islands of every part that has an outline: the openings and their shares.
std::vector<Opening> Openings(const Item& item)
{
    std::vector<Opening> found;
    for (const Part* part : item.parts) {
        const Island* outline = nullptr;
        for (const Island* island : part->islands)
            if (island->kind == IslandOuter)
                outline = island;
        for (Island* island : part->islands)
            if (island->kind == IslandInner && outline)
                found.push_back({std::fabs(island->signedArea()), island, outline});
    }
    return found;
}

// How far the point lies outside the outline: 0 inside or on it.
double OutsideBy(const Island& outline, const Point3& p)
{
    if (const_cast<Island&>(outline).containsPoint(p, nullptr))
        return 0;
    double best = 1e300;
    for (const IslandPath* path : outline.paths)
        for (const PathElement* element : path->elements)
            best = std::min(best, element->distanceTo(p));
    return best;
}

} // namespace

// Layout 1 keeps both openings inside the pieces: the whole opening's area. The default layout (0) puts a
// seam through both openings, and 2 and 3 put seams elsewhere: every opening is there, whole or in shares
// on both sides of its seam, each share within its own piece and the shares adding up to the whole.
TEST_F(BranchedOvalTest, EveryOpeningIsCutWhateverTheSeamLayout)
{
    auto whole = standing(1);
    ASSERT_EQ(whole->checkDimensions(0), DimensionsValid);
    whole->developFlatPattern();
    const std::vector<Opening> two = Openings(*whole);
    ASSERT_EQ(two.size(), 2u);
    ASSERT_NEAR(two[0].area, two[1].area, two[0].area * 1e-6) << "the branches are alike";
    const double opening = two[0].area;
    ASSERT_GT(opening, 0);
    for (int layout : {0, 1, 2, 3}) {
        SCOPED_TRACE(layout);
        auto item = standing(layout);
        ASSERT_EQ(item->checkDimensions(0), DimensionsValid);
        item->developFlatPattern();
        const std::vector<Opening> shares = Openings(*item);
        ASSERT_GE(shares.size(), 2u);
        double total = 0;
        for (const Opening& share : shares) {
            total += share.area;
            for (const IslandPath* path : share.island->paths)
                for (const PathElement* element : path->elements)
                    EXPECT_LT(OutsideBy(*share.outline, element->startPoint()), 0.01) << "a share leaves its piece";
        }
        EXPECT_NEAR(total, 2 * opening, 2 * opening * 0.001);
    }
}
