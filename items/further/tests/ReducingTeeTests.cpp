// The reducing tee: the main's split lists on a development of 24 segments, as the catalogue gives them for
// every piece count and seam layout, and the refusals by the dimension they name.

#include "items/model/tests/ModelTestKit.h"

#include "database/tests/DatabaseTestKit.h"
#include "items/further/ItemClass1264.h"

#include <memory>
#include <vector>

namespace {

class ReducingTeeTest : public itemtest::ItemTest {
protected:
    std::unique_ptr<ItemClass1264> make()
    {
        auto item = std::make_unique<ItemClass1264>(1);
        item->setOwner(&owner);
        item->ensureCalculated();
        return item;
    }
    itemtest::TestOwner owner;
};

} // namespace

// n = 24: the outline has 32 points, the quarter points doubled, so 90, 180 and 270 degrees are 8, 16 and
// 24; the others are the indexes of their angles.
TEST_F(ReducingTeeTest, MainSplitListsByPieceCountAndLayout)
{
    const int n = 24;
    auto at = [n](double a) { return Item::segmentIndexForAngle(a, n, 0); };
    struct Case {
        int pieces, layout;
        std::vector<int32_t> splits;
    };
    const Case cases[] = {
        {0, 0, {}},
        {1, 0, {8}},
        {1, 1, {24}},
        {2, 0, {8, 24}},
        {2, 1, {8, 24}},
        {3, 0, {8, at(210), at(330)}},
        {3, 1, {at(30), at(150), 24}},
        {4, 0, {0, 8, 16, 24}},
        {4, 1, {0, 8, 16, 24}},
    };
    auto item = make();
    for (const Case& c : cases) {
        item->optionValue(ItemClass1264::MainPieces) = c.pieces;
        item->optionValue(ItemClass1264::SeamLayout) = c.layout;
        EXPECT_EQ(item->mainSplits(n), c.splits) << c.pieces << " pieces, layout " << c.layout;
    }
}

// Each refusal names its dimension; a branch angle of 0 lies in the main's side and has no foot.
TEST_F(ReducingTeeTest, RefusalsNameTheirDimension)
{
    struct Case {
        int parameter;
        double value;
        int answer;
    };
    const Case cases[] = {
        {ItemClass1264::MainDiameter1, 0, ItemClass1264::MainDiameter1},
        {ItemClass1264::MainDiameter2, 400, ItemClass1264::MainDiameter1},
        {ItemClass1264::MainLength, 0, ItemClass1264::MainLength},
        {ItemClass1264::BranchDiameter, 0, ItemClass1264::BranchDiameter},
        {ItemClass1264::BranchDiameter, -50, ItemClass1264::BranchDiameter},
        {ItemClass1264::BranchDiameter, 320, ItemClass1264::BranchDiameter},
        {ItemClass1264::BranchPosition, 600, ItemClass1264::BranchPosition},
        {ItemClass1264::BranchAngle, 0, ItemClass1264::BranchAngle},
        {ItemClass1264::BranchAngle, 45, DimensionsValid},
    };
    for (const Case& c : cases) {
        auto item = make();
        item->parameterValue(c.parameter) = c.value;
        EXPECT_EQ(item->checkDimensions(0), c.answer) << "parameter " << c.parameter << " = " << c.value;
    }
}
