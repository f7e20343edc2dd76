// The round main with one or two branches: the branch pieces as stored in older sets (5 and 6 read as 3 and
// 4), the tap alone (871) without its main, the reducer's outlet on end 2, no branch refused and a square
// branch refused by its angle.

#include "items/branches/ItemClass1239.h"
#include "items/branches/tests/BranchTestKit.h"

#include "geometry/Part.h"
#include "items/components/RoundBranchPiece.h"
#include "items/model/Option.h"

#include <gtest/gtest.h>

namespace itemtest {
namespace {

using B1239 = ItemClass1239;

class OneOrTwoTest : public BranchItemTest {};

TEST_F(OneOrTwoTest, StoredBranchPiecesReadAsTheirChoices)
{
    struct Case {
        double stored, read;
        int pieces;
    } cases[] = {{0, 0, 0}, {1, 1, 1}, {2, 2, 2}, {3, 3, 4}, {4, 4, 5}, {5, 3, 4}, {6, 4, 5}, {7, 3, 4}};
    for (const Case& c : cases) {
        ItemClass1239 item(1);
        item.setOwner(&owner);
        item.option(B1239::BranchPieces)->value = c.stored;
        item.ensureCalculated();
        EXPECT_EQ(item.optionValue(B1239::BranchPieces), c.read) << c.stored;
        EXPECT_EQ(item.branchPieceCount(), c.pieces) << c.stored;
        EXPECT_EQ(static_cast<ChoiceOption*>(item.option(B1239::BranchPieces))->choices,
                  (std::vector<int32_t>{1132, 990, 991, 992, 4095}));
    }
}

TEST_F(OneOrTwoTest, TapAloneHasNoMain)
{
    auto item = makeBranchItem<ItemClass1239>(871);
    EXPECT_FALSE(item->isParameterActive(B1239::MainLength));
    EXPECT_FALSE(item->isOptionActive(B1239::MainPieces));
    EXPECT_EQ(item->length(), item->parameterValue(B1239::groupStart(0) + B1239::GroupExtension));
    EXPECT_EQ(item->primaryDrawFlag(), 2);
    EXPECT_EQ(item->checkDimensions(0), DimensionsValid);
    item->developFlatPattern();
    // The collar and its end's strip: no main piece.
    for (int i = 0; i < item->parts.count(); ++i)
        EXPECT_NE(std::string(item->parts.at(i)->name.c_str()), "Round duct");
    auto tee = makeBranchItem<ItemClass1239>(1);
    EXPECT_EQ(tee->primaryDrawFlag(), 1);
    EXPECT_EQ(tee->length(), 700);
}

TEST_F(OneOrTwoTest, ReducerOnlyForItsPattern)
{
    auto with = makeBranchItem<ItemClass1239>(890);
    with->readDimensions();
    ASSERT_NE(with->reducer, nullptr);
    EXPECT_TRUE(with->isParameterActive(B1239::OutletDiameter));
    auto without = makeBranchItem<ItemClass1239>(1);
    without->readDimensions();
    EXPECT_EQ(without->reducer, nullptr);
    EXPECT_FALSE(without->isParameterActive(B1239::OutletDiameter));
}

TEST_F(OneOrTwoTest, RefusedSizes)
{
    struct Case {
        std::vector<std::pair<int, double>> values;
        int answer;
    } cases[] = {
        {{}, DimensionsValid},
        {{{B1239::groupStart(0), 0}, {B1239::groupStart(1), 0}}, DimensionsRefused},
        {{{B1239::groupStart(1) + B1239::GroupAngle, 90}}, B1239::groupStart(1) + B1239::GroupAngle},
        {{{B1239::groupStart(0) + B1239::GroupPosition, 650}}, B1239::groupStart(0)},
        {{{B1239::MainExtension1, -1}}, B1239::MainExtension1},
    };
    for (const Case& c : cases) {
        auto item = makeBranchItem<ItemClass1239>(1);
        for (const auto& [n, v] : c.values)
            item->parameterValue(n) = v;
        EXPECT_EQ(item->checkDimensions(0), c.answer) << c.values.size();
        item->developFlatPattern();
        if (c.answer != DimensionsValid) {
            EXPECT_EQ(item->parts.count(), 0);
        }
    }
}

} // namespace
} // namespace itemtest
