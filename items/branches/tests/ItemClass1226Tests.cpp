// The round branch fitting with collars: its checks, its ends, where its main's first seam stands, and the
// variants that change what is made (twenty collars, no reducer without a length, a tap without its main).

#include "items/branches/ItemClass1226.h"
#include "items/branches/tests/BranchTestKit.h"

#include "foundation/Trig.h"
#include "geometry/ElementIterator.h"
#include "geometry/Island.h"
#include "geometry/Part.h"
#include "items/components/RoundBranchPiece.h"
#include "items/components/RunWrap.h"
#include "items/components/StraightBranchTap.h"

#include <algorithm>
#include <cmath>
#include <memory>
#include <vector>

namespace itemtest {
namespace {

class Collared1226Test : public BranchItemTest {
protected:
    std::unique_ptr<ItemClass1226> make(int pattern) { return makeBranchItem<ItemClass1226>(pattern); }
};

TEST_F(Collared1226Test, ChecksAnswerThePlaceAtFault)
{
    struct Case {
        int pattern;
        std::vector<std::pair<int, double>> values;
        int answer;
    } cases[] = {
        {1, {}, DimensionsValid},
        // An angle of 0 is a square branch.
        {1, {{6, 0}, {13, 0}}, DimensionsValid},
        {1, {{6, 90}, {13, 15}, {1, 1500}}, DimensionsValid},
        // At 15 degrees a branch of 200 takes 773 of the main.
        {1, {{13, 15}}, 11},
        // A branch as wide as the main still stands on it; a wider one does not.
        {42, {{4, 300}, {6, 90}}, DimensionsValid},
        {42, {{4, 320}}, 4},
        {1, {{11, 400}}, 11},
        // Past the main's end.
        {1, {{7, 650}}, 4},
        {42, {{4, 0}}, DimensionsRefused},
        {1, {{1, 0}}, 1},
        // The saddle-cut variant's own defaults: the duct no smaller than the pipe.
        {392, {}, DimensionsValid},
        {392, {{4, 150}, {0, 200}}, 4},
        {392, {{4, 300}, {0, 200}, {8, 250}}, 8},
    };
    // Pattern 1 stands for every number without a meaning of its own (0 is the empty object reading fills).
    for (const Case& c : cases) {
        auto item = make(c.pattern);
        for (auto [n, v] : c.values)
            item->parameterValue(n) = v;
        EXPECT_EQ(item->checkDimensions(0), c.answer) << c.pattern << " " << c.values.size();
    }
}

TEST_F(Collared1226Test, OutletEndCategoryAndLength)
{
    ItemClass1226 stored(0);
    EXPECT_EQ(stored.primaryDrawFlag(), 1);
    auto tap = make(875);
    EXPECT_EQ(tap->primaryDrawFlag(), 2);
    EXPECT_EQ(tap->length(), tap->parameterValue(5));
    EXPECT_FALSE(tap->isParameterActive(1));
    EXPECT_FALSE(tap->isOptionActive(0));
    EXPECT_EQ(make(2000)->category(), CategoryRound);
    EXPECT_EQ(make(2001)->category(), CategoryRoundAlternative);
}

// A fine job item may build its connectors apart: the tee then leaves their lengths out of the main, the
// branch and the branch's position. Any other owner neither offers the choice nor takes anything off.
TEST_F(Collared1226Test, ConnectorLengthsTakenOffOnlyForAFineJobItem)
{
    owner.connectorLengths = {{{1, 0}, 10}, {{2, 0}, 20}, {{3, 0}, 5}};
    auto measures = [](ItemClass1226& item, double takeOff) {
        item.optionValue(23) = takeOff;
        item.readDimensions();
        return std::vector<double>{item.mainLength, item.collars.at(0)->branchLength, item.collars.at(0)->position,
                                   item.mainRun->length};
    };
    auto ordinary = make(42);
    EXPECT_FALSE(ordinary->isOptionActive(23));
    EXPECT_EQ(measures(*ordinary, 1), measures(*ordinary, 0));

    owner.kind = ItemKindFine;
    auto fine = make(42);
    EXPECT_TRUE(fine->isOptionActive(23));
    const std::vector<double> whole = measures(*fine, 0), apart = measures(*fine, 1);
    EXPECT_EQ(whole[0] - apart[0], 30);   // both main ends
    EXPECT_EQ(whole[1] - apart[1], 5);    // the branch's own end
    EXPECT_EQ(whole[2] - apart[2], 10);   // measured from end 1
    EXPECT_EQ(whole[3] - apart[3], 30);
    EXPECT_EQ(measures(*fine, 0), whole);
}

TEST_F(Collared1226Test, FirstMainSeamAtTheBranchOrOppositeIt)
{
    struct Case {
        int pattern;
        double option5, rotation, seam;
    } cases[] = {
        {851, SpecialValueBase + 1, 90, 270},
        {851, SpecialValueBase, 90, 90},
        {851, 30, 90, 30},
        {42, 0, 90, 90},
        {47, 0, 90, 270},
        {1, 0, 90, 0},
    };
    for (const Case& c : cases) {
        auto item = make(c.pattern);
        item->optionValue(5) = c.option5;
        item->parameterValue(9) = c.rotation;
        item->readDimensions();
        ASSERT_NE(item->mainRun, nullptr);
        ASSERT_FALSE(item->mainRun->cutAngles.empty());
        EXPECT_NEAR(item->mainRun->cutAngles.front(), c.seam, 1e-9) << c.pattern << " " << c.option5;
    }
}

TEST_F(Collared1226Test, VariantsMakeWhatTheyName)
{
    auto twenty = make(830);
    EXPECT_EQ(twenty->parameters.count(), 147);
    EXPECT_EQ(twenty->options.count(), 24);
    for (int g = 0; g < 20; ++g)
        twenty->parameterValue(ItemClass1226::groupStart(g)) = 100;
    twenty->parameterValue(1) = 3000;
    twenty->readDimensions();
    EXPECT_EQ(twenty->collars.count(), 20);

    auto plain = make(160);
    plain->parameterValue(19) = 0;
    plain->readDimensions();
    EXPECT_EQ(plain->reducer, nullptr);
    EXPECT_EQ(plain->mainRun->allowanceB, 50);
    plain->parameterValue(19) = 100;
    plain->readDimensions();
    ASSERT_NE(plain->reducer, nullptr);
    EXPECT_EQ(plain->mainRun->allowanceB, 0);

    // One branch: the second group out, no fourth end.
    auto one = make(42);
    EXPECT_FALSE(one->isParameterActive(11));
    one->readDimensions();
    EXPECT_EQ(one->collars.count(), 1);
}

TEST_F(Collared1226Test, CentredBranchAndCentreLineMeasures)
{
    auto item = make(42);
    item->parameterValue(6) = 90;
    item->parameterValue(7) = SpecialValueBase;
    item->readDimensions();
    // A branch of 200 on a main 700 long: its near side at 250.
    EXPECT_NEAR(item->collars.at(0)->position, 250, 1e-9);
    EXPECT_NEAR(item->parameterValueOrFallback(7), 250, 1e-9);
    // Measured to the centre line, the given length and position come back to the surface: 200 on the axis
    // is 50 from the surface, 350 on the axis is 250 at the near side.
    owner.setting = 1;
    item->parameterValue(5) = 200;
    item->parameterValue(7) = 350;
    item->readDimensions();
    EXPECT_NEAR(item->collars.at(0)->branchLength, 50, 1e-9);
    EXPECT_NEAR(item->collars.at(0)->position, 250, 1e-9);
    item->radiusToThroat();
    EXPECT_NEAR(item->parameterValue(5), 50, 1e-9);
    EXPECT_NEAR(item->parameterValue(7), 250, 1e-9);
}

TEST_F(Collared1226Test, DimensionRecordFillsTheTee)
{
    DimensionRecord record;
    std::fill(record.dimensions, record.dimensions + DimensionRecord::DimensionCount, SpecialValueBase);
    std::fill(record.options, record.options + DimensionRecord::OptionCount, SpecialValueBase);
    std::fill(record.further, record.further + DimensionRecord::FurtherCount, SpecialValueBase);
    record.dimensions[0] = 400;   // the main diameter
    record.dimensions[4] = 1000;  // its length
    record.dimensions[3] = 250;   // the first branch
    record.options[0] = 2;        // main pieces
    record.options[2] = 1;        // the first branch centred
    record.further[7] = 45;       // the main's second seam
    auto item = make(1);
    EXPECT_EQ(item->takeDimensionRecord(record), 1);
    EXPECT_EQ(item->parameterValue(0), 400);
    EXPECT_EQ(item->parameterValue(1), 1000);
    EXPECT_EQ(item->parameterValue(4), 250);
    EXPECT_EQ(item->parameterValue(7), SpecialValueBase);
    EXPECT_EQ(item->optionValue(0), 2);
    EXPECT_EQ(item->optionValue(2), 45);
    EXPECT_EQ(item->parameterValue(11), 200);
}

// The item develops before it validates: what cannot be built draws nothing, never an outline of NaN or at
// infinity, and the check names it.
TEST_F(Collared1226Test, DegenerateBranchesDrawNothingUnsound)
{
    struct Case {
        int pattern;
        std::vector<std::pair<int, double>> values;
        bool valid;
    } cases[] = {
        {1, {{6, 0}, {13, 0}}, true},
        {42, {{6, 180}}, false},
        {42, {{4, 400}}, false},
        {1, {{7, 650}}, false},
        {42, {{4, 400}, {6, 90}}, false},
        {875, {{4, 400}, {6, 90}}, true},
        {1, {{0, 0}}, false},
    };
    for (const Case& c : cases) {
        auto item = make(c.pattern);
        for (auto [n, v] : c.values)
            item->parameterValue(n) = v;
        TakeMathError();
        item->buildParts(0, nullptr);
        for (Part* part : item->parts)
            for (Island* island : part->islands) {
                if (!island)
                    continue;
                Extent box;
                island->extents(box, MaskContour);
                EXPECT_TRUE(std::isfinite(box.minX()) && std::isfinite(box.maxX()) && std::isfinite(box.minY()) &&
                            std::isfinite(box.maxY()))
                    << c.pattern;
            }
        EXPECT_EQ(item->validate(0, 0) == 1, c.valid) << c.pattern << " " << c.values.front().first;
    }
}

} // namespace
} // namespace itemtest
