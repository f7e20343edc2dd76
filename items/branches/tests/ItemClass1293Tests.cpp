// The oval main with up to four branches: flares past the tangent stop just short of it, the calculated
// positions by kind, the checks of a too-deep or straddling branch, the round main's seam and the version
// steps of a new item.

#include "items/branches/ItemClass1293.h"
#include "items/branches/tests/BranchTestKit.h"

#include "foundation/Trig.h"
#include "items/components/BranchTap.h"
#include "items/components/RunWrap.h"
#include "items/components/TwinFlaredBranchTap.h"
#include "items/model/DimensionRecord.h"
#include "items/model/ItemValues.h"

#include <gtest/gtest.h>

#include <cmath>

namespace itemtest {
namespace {

using T1293 = ItemClass1293;
// Index of the first branch's first parameter, its width. The Branch constants are offsets added
// to it, and used bare it sets the width or is the answer that faults it.
const int Branch1293 = T1293::groupStart(0);

class OvalFourBranchesTest : public BranchItemTest {};

// A directly constructed object stays at version 2, while the kit's factory returns one already
// brought to CurrentVersion. The counts hold for the stepped-up item, so a step that adds a
// parameter or option must change them here.
TEST_F(OvalFourBranchesTest, NewItemsStartAtVersionTwoAndTakeEveryLaterStep)
{
    EXPECT_EQ(T1293(1).parameterSetVersion, 2);
    auto item = makeBranchItem<T1293>(1);
    EXPECT_EQ(item->parameterSetVersion, T1293::CurrentVersion);
    EXPECT_EQ(item->parameters.count(), 38);
    EXPECT_EQ(item->options.count(), 23);
    // Neck and KeepTwo exist in each pattern but are active only in some, so each is checked once
    // hidden and once shown.
    EXPECT_FALSE(item->isParameterActive(T1293::Neck));
    EXPECT_TRUE(makeBranchItem<T1293>(135)->isParameterActive(T1293::Neck));
    EXPECT_FALSE(item->isOptionActive(T1293::KeepTwo));
    EXPECT_TRUE(makeBranchItem<T1293>(118)->isOptionActive(T1293::KeepTwo));
}

TEST_F(OvalFourBranchesTest, FlaresPastTheTangentStopShortOfIt)
{
    for (int kind : {T1293::KindFlared, T1293::KindTwinFlared}) {
        auto item = makeBranchItem<T1293>(1);
        // A depth of 200 makes the main oval.
        item->parameterValue(T1293::MainDepth) = 200;
        item->optionValue(T1293::kindOption(0)) = kind;
        item->parameterValue(Branch1293 + T1293::BranchOffset) = 10;
        item->parameterValue(Branch1293 + T1293::BranchDepth) = 100;
        item->parameterValue(Branch1293 + T1293::BranchAngle) = 80;
        item->readDimensions();
        ASSERT_GE(item->collars.count(), 1);
        // Both kinds are read through the same component type. The cast is unchecked, so either
        // kind has to build a TwinFlaredBranchTap.
        const auto& tap = static_cast<const TwinFlaredBranchTap&>(*item->collars.at(0));
        // R comes from the item; h repeats the branch depth set above and l the default branch
        // length, so R + l is the height of the branch end over the round's centre.
        const double R = item->R, h = 100, l = 50;
        const double t1 = NormaliseAngle(T1293::tangentAngle(R, h / 2, R + l, 10));
        // The asked 80 must lie beyond the tangent, otherwise the limit would not act and the next
        // check would prove nothing.
        ASSERT_LT(t1, 80);
        EXPECT_NEAR(tap.flare1, t1 - 0.01, 1e-9) << kind;
        // The second wall sees the offset from the other side, hence -10 in place of 10.
        if (kind == T1293::KindTwinFlared)
            EXPECT_NEAR(tap.flare2, NormaliseAngle(T1293::tangentAngle(R, h / 2, R + l, -10)) - 0.01, 1e-9);
        // Below the limit the angle is the branch's own.
        item->parameterValue(Branch1293 + T1293::BranchAngle) = 5;
        item->readDimensions();
        EXPECT_DOUBLE_EQ(static_cast<const TwinFlaredBranchTap&>(*item->collars.at(0)).flare1, 5) << kind;
    }
    // The tangent closed form: a branch of half depth b at height c touches the circle where its line does.
    const double r = 100, b = 50, c = 200, angle = T1293::tangentAngle(r, b, c, 0);
    // Distance from the circle's centre to the branch edge. With 100, 50 and 200 it is about
    // 206.16, and the angle is 90 - 14.04 - 60.98, about 14.98 degrees from upright.
    const double along = std::hypot(c, b);
    EXPECT_NEAR(angle, 90 - std::atan2(b, c) * RadiansToDegrees - std::acos(r / along) * RadiansToDegrees, 1e-12);
}

// A position of SpecialValueBase asks for the branch to be centred: half of what the main's length
// leaves after the opening's length along it, which each kind works out differently.
TEST_F(OvalFourBranchesTest, CalculatedPositionsByKind)
{
    // L, w and l must match pattern 1's defaults, since only the angle is set below. At 30 degrees
    // the openings are 400, 286.60 and 257.74 long, giving positions of 150, 206.70 and 221.13.
    const double L = 700, w = 200, l = 50, a = 30;
    struct Case {
        int kind;
        double expected;
    } cases[] = {{T1293::KindStraight, (L - w / std::sin(a * DegreesToRadians)) / 2},
                 {T1293::KindShoe, (L - w - l / std::tan(a * DegreesToRadians)) / 2},
                 {T1293::KindTapered, (L - w - 2 * l * std::tan(a * DegreesToRadians)) / 2}};
    for (const Case& c : cases) {
        auto item = makeBranchItem<T1293>(1);
        item->optionValue(T1293::kindOption(0)) = c.kind;
        item->parameterValue(Branch1293 + T1293::BranchAngle) = a;
        item->parameterValue(Branch1293 + T1293::BranchPosition) = SpecialValueBase;
        item->readDimensions();
        // The calculated value must be readable from the parameter as well as reach the collar.
        EXPECT_NEAR(item->parameterValueOrFallback(Branch1293 + T1293::BranchPosition), c.expected, 1e-9) << c.kind;
        EXPECT_NEAR(item->collars.at(0)->position, c.expected, 1e-9) << c.kind;
    }
}

TEST_F(OvalFourBranchesTest, Checks)
{
    // The answer is DimensionsValid, DimensionsRefused or the number of the parameter at fault, so
    // the 0 for the main's depth names parameter 0. In the last case a 200 wide branch starting at
    // 650 runs past the 700 long main.
    struct Case {
        int pattern;
        std::vector<std::pair<int, double>> values;
        int answer;
    } cases[] = {
        {1, {}, DimensionsValid},
        {135, {}, Branch1293 + T1293::BranchDepth},                       // width not above depth
        {135, {{Branch1293, 250}}, DimensionsValid},
        {1, {{T1293::MainDepth, 400}}, 0},                        // deeper than wide
        {1, {{Branch1293 + T1293::BranchDepth, 250}}, Branch1293},                // a straight collar deeper than wide
        {1, {{Branch1293 + T1293::BranchRotation, 180}}, Branch1293 + T1293::BranchRotation},
        {1, {{T1293::groupStart(1) + T1293::BranchRotation, 170}}, T1293::groupStart(1) + T1293::BranchRotation},
        {1, {{Branch1293 + T1293::BranchPosition, 650}}, DimensionsRefused},
    };
    for (const Case& c : cases) {
        auto item = makeBranchItem<T1293>(c.pattern);
        for (const auto& [n, v] : c.values)
            item->parameterValue(n) = v;
        // Two cases change no value, so the message prints -1 instead of indexing an empty vector.
        EXPECT_EQ(item->checkDimensions(0), c.answer) << c.pattern << " " << (c.values.empty() ? -1 : c.values[0].first);
    }
}

TEST_F(OvalFourBranchesTest, DimensionRecordFillsItsPlaces)
{
    auto item = makeBranchItem<T1293>(1);
    DimensionRecord record;
    // Dimensions outside the list below stay marked as not given.
    for (double& v : record.dimensions)
        v = SpecialValueBase;
    // Pairs of one-based record dimension and value. The values all differ, so two swapped places
    // would show.
    const std::pair<int, double> given[] = {{1, 400}, {2, 250}, {5, 900}, {17, 20}, {18, 30}, {4, 160},
                                            {10, 120}, {11, 60}, {12, 40}, {6, 300}, {8, 15}, {19, 25}};
    for (const auto& [i, v] : given)
        record.dimensions[i - 1] = v;
    record.further[0] = 1;
    record.further[1] = 2;
    EXPECT_EQ(item->takeDimensionRecord(record), 1);
    // Parameter numbers in the order of the pairs above: dimension 5 with 900 lands in parameter
    // 2, dimension 19 with 25 in parameter 12. Both lists must keep the same order and length.
    const int places[] = {0, 1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 12};
    for (size_t i = 0; i < std::size(places); ++i)
        EXPECT_EQ(item->parameterValue(places[i]), given[i].second) << places[i];
    EXPECT_EQ(item->optionValue(T1293::MainAllowance), 1);
    EXPECT_EQ(item->optionValue(T1293::allowanceOption(0)), 2);
}

// The same two options reach the main differently by its shape. A round main gets the seam angle
// as its only cut, even with three pieces asked for; an oval one gets a seam code, and a piece
// option of 3 arrives as a count of 4.
TEST_F(OvalFourBranchesTest, RoundMainTakesTheSeamInItsSplitList)
{
    auto item = makeBranchItem<T1293>(1);
    item->optionValue(T1293::MainSeam) = 40;
    item->optionValue(T1293::MainPieces) = 3;
    item->developFlatPattern();
    // Ends the test on failure, because the cast that follows is valid only for a round main.
    ASSERT_TRUE(item->main->isRound());
    EXPECT_EQ(static_cast<RoundRunWrap&>(*item->main).cutAngles, std::vector<double>{40});
    auto oval = makeBranchItem<T1293>(1);
    oval->parameterValue(T1293::MainDepth) = 200;
    oval->optionValue(T1293::MainSeam) = SpecialValueBase + 1;
    oval->optionValue(T1293::MainPieces) = 3;
    oval->developFlatPattern();
    ASSERT_FALSE(oval->main->isRound());
    EXPECT_EQ(static_cast<OvalRunWrap&>(*oval->main).seamCode, 1001);
    EXPECT_EQ(static_cast<OvalRunWrap&>(*oval->main).pieceCount, 4);
}

} // namespace
} // namespace itemtest
