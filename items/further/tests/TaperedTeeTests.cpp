// The tees on tapered mains: the two- and four-branch tees' refusals by the dimension they name, their
// patterns' branches, both measuring conventions and back, percentages of D1, connection points, and their
// dimension records read for every special pattern against the vectors transcribed by hand from the
// catalogue's maps.

#include "items/model/tests/ModelTestKit.h"

#include "database/tests/DatabaseTestKit.h"
#include "items/components/ConeBranchTap.h"
#include "items/components/RoundBranchPiece.h"
#include "items/further/ItemClass1243.h"
#include "items/further/ItemClass1268.h"
#include "items/model/ConnectionPoint.h"
#include "foundation/Trig.h"
#include "items/model/CrossSection.h"
#include "items/model/Def3DLine.h"
#include "items/model/Pattern3d.h"
#include "items/model/DimensionRecord.h"

#include <algorithm>
#include <memory>
#include <vector>

namespace {

class TaperedTeeTest : public itemtest::ItemTest {
protected:
    std::unique_ptr<ItemClass1268> make(int pattern = 1)
    {
        auto item = std::make_unique<ItemClass1268>(pattern);
        item->setOwner(&owner);
        item->ensureCalculated();
        return item;
    }
    std::unique_ptr<ItemClass1243> makeFour(int pattern = 1)
    {
        auto item = std::make_unique<ItemClass1243>(pattern);
        item->setOwner(&owner);
        item->ensureCalculated();
        return item;
    }
    itemtest::TestOwner owner;
};

const int Branch1 = ItemClass1268::blockStart(0), Branch2 = ItemClass1268::blockStart(1);

// Record dimension i holds i; everything else not given.
DimensionRecord NumberedRecord()
{
    DimensionRecord record;
    for (int i = 1; i <= 20; ++i)
        record.dimensions[i - 1] = i;
    return record;
}

std::vector<double> FirstDimensions(Item& item)
{
    std::vector<double> values;
    for (int n = 0; n < 19; ++n)
        values.push_back(item.parameterValue(n));
    return values;
}

} // namespace

// Each refusal names its dimension; a widening main is a tee too, and a square branch (0 degrees from
// upright) is the commonest one. Pattern 908 stands the branch at 180 less its angle: 0 and 180 lie along
// the main.
TEST_F(TaperedTeeTest, RefusalsNameTheirDimension)
{
    struct Case {
        int pattern;
        std::vector<std::pair<int, double>> values;
        int answer;
    };
    const Case cases[] = {
        {1, {}, DimensionsValid},
        {1, {{ItemClass1268::MainDiameter1, 0}}, ItemClass1268::MainDiameter1},
        {1, {{ItemClass1268::MainLength, 0}}, ItemClass1268::MainLength},
        {1, {{ItemClass1268::Extension1, -1}}, ItemClass1268::Extension1},
        {1, {{ItemClass1268::MainDiameter2, 300}}, ItemClass1268::MainDiameter1},
        {1, {{ItemClass1268::MainDiameter1, 200}, {ItemClass1268::MainDiameter2, 300}, {Branch1 + 1, 300},
             {Branch2 + 1, 300}, {Branch1, 150}, {Branch2, 150}},
         DimensionsValid},
        {1, {{Branch1 + ItemClass1268::BranchAngle, 0}, {Branch1 + ItemClass1268::BranchHeight, 300}}, DimensionsValid},
        {1, {{Branch1 + ItemClass1268::BranchAngle, 90}}, Branch1 + ItemClass1268::BranchAngle},
        {1, {{Branch2 + ItemClass1268::BranchAngle, -90}}, Branch2 + ItemClass1268::BranchAngle},
        {1, {{Branch1 + ItemClass1268::BranchPosition, 0}}, Branch1 + ItemClass1268::BranchPosition},
        {1, {{Branch2 + ItemClass1268::BranchPosition, 400}}, Branch2 + ItemClass1268::BranchPosition},
        {1, {{Branch1 + ItemClass1268::BranchHeight, 100}}, Branch1 + ItemClass1268::BranchHeight},
        // The branch of 200 stands on a radius of about 125: an offset of 20 either way keeps it on the
        // main's side; at 60 its side generators pass beside the main, at 500 its axis does.
        {1, {{Branch2 + ItemClass1268::BranchSideOffset, 20}}, DimensionsValid},
        {1, {{Branch1 + ItemClass1268::BranchSideOffset, -20}}, DimensionsValid},
        {1, {{Branch2 + ItemClass1268::BranchSideOffset, 60}}, Branch2 + ItemClass1268::BranchSideOffset},
        {1, {{Branch1 + ItemClass1268::BranchSideOffset, -500}}, Branch1 + ItemClass1268::BranchSideOffset},
        // No branch of any size: the main alone.
        {1, {{Branch1, 0}, {Branch2, 0}}, DimensionsValid},
        {ItemClass1268::FromSidePattern, {{Branch1 + ItemClass1268::BranchAngle, 90}}, DimensionsValid},
        {ItemClass1268::FromSidePattern, {{Branch1 + ItemClass1268::BranchAngle, 0}}, Branch1 + ItemClass1268::BranchAngle},
        {ItemClass1268::FromSidePattern, {{Branch2 + ItemClass1268::BranchAngle, 180}}, Branch2 + ItemClass1268::BranchAngle},
    };
    for (const Case& c : cases) {
        auto item = make(c.pattern);
        if (c.pattern == ItemClass1268::FromSidePattern)
            for (int k : {Branch1, Branch2}) {
                item->parameterValue(k + ItemClass1268::BranchAngle) = 90;
                item->parameterValue(k + ItemClass1268::BranchHeight) = 50;
            }
        std::string what = "pattern " + std::to_string(c.pattern);
        for (const auto& [n, value] : c.values) {
            item->parameterValue(n) = value;
            what += ", " + std::to_string(n) + " = " + std::to_string(value);
        }
        EXPECT_EQ(item->checkDimensions(0), c.answer) << what;
    }
}

// Pattern 74 keeps one branch: its offset and turn are calculated (0 and 90), the second block and its
// measuring choice hidden, and only the first branch's connector declared.
TEST_F(TaperedTeeTest, OneBranchPatternHidesTheSecondBranch)
{
    auto one = make(ItemClass1268::OneBranchPattern);
    EXPECT_EQ(one->parameter(Branch1 + ItemClass1268::BranchSideOffset)->state, ParameterCalculated);
    EXPECT_EQ(one->parameterValue(Branch1 + ItemClass1268::BranchTurn), 90);
    EXPECT_EQ(one->parameter(Branch1 + ItemClass1268::BranchTurn)->state, ParameterCalculated);
    for (int n = Branch2; n < Branch2 + ItemClass1268::BranchBlock; ++n)
        EXPECT_FALSE(one->isParameterActive(n)) << n;
    EXPECT_FALSE(one->isOptionActive(ItemClass1268::BranchMeasure2));
    EXPECT_EQ(one->checkDimensions(0), DimensionsValid);
    EXPECT_EQ(one->branches.size(), 1u);
    one->declareConnectors();
    auto two = make();
    two->declareConnectors();
    ASSERT_EQ(two->connectorPairs.size(), one->connectorPairs.size() + 1);
    EXPECT_EQ(two->connectorPairs.back().first, Branch2);
    EXPECT_EQ(one->connectorPairs.back().first, Branch1);
}

// Positions typed to the branch's centre line come back unchanged when the job item's flag goes on and
// then off; the component places the branch at the same foot either way; an automatic position stays.
TEST_F(TaperedTeeTest, MeasuringConventionsRoundTrip)
{
    struct Case {
        double D1, D2, L, angle1, position1, angle2, position2;
    } cases[] = {{300, 200, 600, 45, 168, 45, 168}, {400, 250, 800, 30, 120, 0, 300}, {250, 300, 700, 60, 90, -20, 250}};
    for (const Case& c : cases) {
        auto item = make();
        const double values[][2] = {{c.angle1, c.position1}, {c.angle2, c.position2}};
        item->parameterValue(ItemClass1268::MainDiameter1) = c.D1;
        item->parameterValue(ItemClass1268::MainDiameter2) = c.D2;
        item->parameterValue(ItemClass1268::MainLength) = c.L;
        for (int i = 0; i < 2; ++i) {
            item->parameterValue(ItemClass1268::blockStart(i) + ItemClass1268::BranchAngle) = values[i][0];
            item->parameterValue(ItemClass1268::blockStart(i) + ItemClass1268::BranchPosition) = values[i][1];
        }
        item->readDimensions();
        std::vector<double> feet;
        for (const auto& branch : item->branches)
            feet.push_back(branch.piece->foot);
        owner.setting = 1;
        item->radiusToCentre();
        item->readDimensions();
        for (size_t i = 0; i < feet.size(); ++i)
            EXPECT_NEAR(item->branches[i].piece->foot, feet[i], 1e-6) << c.D1 << " branch " << i;
        owner.setting = 0;
        item->radiusToThroat();
        for (int i = 0; i < 2; ++i)
            EXPECT_NEAR(item->parameterValue(ItemClass1268::blockStart(i) + ItemClass1268::BranchPosition),
                        values[i][1], 1e-6)
                << c.D1 << " branch " << i;
    }
    auto automatic = make();
    automatic->parameterValue(Branch1 + ItemClass1268::BranchPosition) = SpecialValueBase;
    owner.setting = 1;
    automatic->radiusToCentre();
    owner.setting = 0;
    automatic->radiusToThroat();
    EXPECT_EQ(automatic->parameterValue(Branch1 + ItemClass1268::BranchPosition), SpecialValueBase);
}

// Record dimension i holds i: each dimension ends with the number of the record dimension the map reads
// into it (inactive and calculated ones keep their values: pattern 74's offset 0, turn 90, hidden 0).
TEST_F(TaperedTeeTest, DimensionRecordByPattern)
{
    const std::vector<double> otherwise = {1, 3, 5, 17, 18, 4, 11, 12, 6, 8, 8, 19, 13, 14, 15, 16, 8, 8, 20};
    struct Case {
        int pattern;
        std::vector<double> values;
    };
    const Case cases[] = {
        {1, otherwise},
        {52, otherwise},
        {53, otherwise},
        {54, {1, 2, 12, 17, 18, 3, 4, 5, 6, 8, 8, 19, 13, 14, 15, 16, 8, 8, 20}},
        {74, {1, 3, 5, 17, 18, 4, 11, 12, 6, 0, 90, 19, 0, 0, 0, 0, 0, 0, 0}},
        {92, {1, 3, 5, 17, 18, 4, 11, 12, 6, 8, 8, 8, 13, 14, 15, 16, 8, 8, 20}},
        {169, {1, 3, 5, 17, 18, 4, 11, 12, 6, 8, 8, 8, 13, 14, 15, 16, 8, 8, 20}},
        {173, otherwise},
        {323, {1, 3, 5, 17, 18, 6, 200, 7, 10, 8, 8, 19, 8, 200, 9, 10, 8, 8, 19}},
        {341, {1, 3, 5, 17, 18, 4, 10, 12, 6, 8, 8, 19, 13, 14, 15, 16, 8, 8, 20}},
        {908, otherwise},
    };
    for (const Case& c : cases) {
        auto item = make(c.pattern);
        EXPECT_EQ(item->takeDimensionRecord(NumberedRecord()), 1);
        EXPECT_EQ(FirstDimensions(*item), c.values) << "pattern " << c.pattern;
    }
    // Record values: the pieces, and for pattern 54 a non-zero fourth value clears the second position;
    // further values into the measuring and seam options.
    auto item = make(54);
    DimensionRecord record;
    record.options[0] = 2;
    record.options[1] = 0;
    record.options[2] = 1;
    record.options[3] = 1;
    record.further[0] = 1;
    record.further[6] = 2;
    record.further[7] = 90;
    item->takeDimensionRecord(record);
    EXPECT_EQ(item->optionValue(ItemClass1268::MainPieces), 2);
    EXPECT_EQ(item->optionValue(ItemClass1268::BranchPieces), 0);
    EXPECT_EQ(item->parameterValue(Branch1 + ItemClass1268::BranchHeight), 0);
    EXPECT_EQ(item->parameterValue(Branch2 + ItemClass1268::BranchPosition), 0);
    EXPECT_EQ(item->optionValue(ItemClass1268::BranchMeasure1), 1);
    EXPECT_EQ(item->optionValue(ItemClass1268::Measure2), 2);
    EXPECT_EQ(item->optionValue(ItemClass1268::MainSeamAngle), 90);
}

// The four-branch tee's patterns: how many branches each keeps, at which turns, with the main's first seam
// and the branch connectors declared; no active branch and a branch along the main are refused.
TEST_F(TaperedTeeTest, FourBranchPatternsAndRefusals)
{
    struct Case {
        int pattern;
        std::vector<double> turns;
        double seam;
    } cases[] = {{1, {90, 180, 270, 0}, 45}, {52, {90}, 270}, {169, {90, 180, 270}, 0}, {54, {90, 270}, 270},
                 {323, {90, 270}, 180}, {92, {90, 0, 270, 180}, 45}};
    for (const Case& c : cases) {
        auto tee = makeFour(c.pattern);
        EXPECT_EQ(tee->checkDimensions(0), DimensionsValid) << c.pattern;
        std::vector<double> turns;
        for (const auto& branch : tee->branches)
            turns.push_back(branch.piece->rotation);
        EXPECT_EQ(turns, c.turns) << c.pattern;
        EXPECT_EQ(tee->main->seamAngles, std::vector<double>{c.seam}) << c.pattern;
        tee->declareConnectors();
        EXPECT_EQ(tee->connectorPairs.size(), 2 + c.turns.size()) << c.pattern;
        DynPtrArray<ConnectionPoint> points;
        EXPECT_EQ(tee->addConnectionPoints(points), 1);
        ASSERT_EQ(points.count(), 1 + int(c.turns.size())) << c.pattern;
        EXPECT_EQ(points.at(0)->position, 700 + 50);
        // The branch end's reach: its footprint's slant d / sin a, half its extension and its length (pattern
        // 323's first length is automatic: the run from its foot to the main's end).
        const double length = c.pattern == 323 ? (700 - 250 - tee->branches.front().piece->footprint) / cosd(45) : 100;
        EXPECT_NEAR(points.at(1)->position, 200 / sind(45) + 25 + length, 1e-9) << c.pattern;
        points.deleteAllObjects();
    }
    auto pattern52 = makeFour(52);
    EXPECT_EQ(pattern52->parameter(ItemClass1243::blockStart(0) + ItemClass1243::BranchTurn)->state, ParameterCalculated);
    EXPECT_FALSE(pattern52->isParameterActive(ItemClass1243::blockStart(1)));

    auto none = makeFour();
    for (int i = 0; i < ItemClass1243::BranchCount; ++i)
        none->parameterValue(ItemClass1243::blockStart(i)) = 0;
    EXPECT_EQ(none->checkDimensions(0), DimensionsRefused);
    for (double angle : {0.0, 180.0, -10.0}) {
        auto flat = makeFour();
        flat->parameterValue(ItemClass1243::blockStart(2) + ItemClass1243::BranchAngle) = angle;
        EXPECT_EQ(flat->checkDimensions(0), ItemClass1243::blockStart(2) + ItemClass1243::BranchAngle) << angle;
    }
    auto widening = makeFour();
    widening->parameterValue(ItemClass1243::MainDiameter2) = 400;
    EXPECT_EQ(widening->checkDimensions(0), ItemClass1243::MainDiameter1);
}

// With the database asking for percentage dimensions and option 16 at 50, D2 and every branch diameter
// are calculated as half of D1.
TEST_F(TaperedTeeTest, FourBranchPercentagesOfTheFirstDiameter)
{
    takeoff().percentageDimensions = 1;
    auto tee = makeFour();
    tee->optionValue(ItemClass1243::Percentage) = 50;
    tee->readDimensions();
    EXPECT_EQ(tee->parameterValue(ItemClass1243::MainDiameter2), 200);
    EXPECT_EQ(tee->parameter(ItemClass1243::MainDiameter2)->state, ParameterCalculated);
    ASSERT_EQ(tee->branches.size(), 4u);
    for (const auto& branch : tee->branches)
        EXPECT_EQ(branch.piece->d, 200) << branch.index;
    takeoff().percentageDimensions = 0;
}

// The four-branch tee's lengths and positions measured to the centre lines come back when the flag goes on
// and off; the component stands the branch on the same foot either way; automatic values stay.
TEST_F(TaperedTeeTest, FourBranchConventionsRoundTrip)
{
    for (int pattern : {1, 173}) {
        auto tee = makeFour(pattern);
        const int k = ItemClass1243::blockStart(0);
        tee->parameterValue(k + ItemClass1243::BranchAngle) = 60;
        tee->parameterValue(ItemClass1243::blockStart(1) + ItemClass1243::BranchPosition) = SpecialValueBase;
        std::vector<double> before;
        for (int n = 0; n < 33; ++n)
            before.push_back(tee->parameterValue(n));
        tee->readDimensions();
        const double foot = tee->branches.front().piece->foot, length = tee->branches.front().piece->length;
        owner.setting = 1;
        tee->radiusToCentre();
        EXPECT_NE(tee->parameterValue(k + ItemClass1243::BranchPosition), before[k + ItemClass1243::BranchPosition]);
        tee->readDimensions();
        EXPECT_NEAR(tee->branches.front().piece->foot, foot, 1e-6) << pattern;
        EXPECT_NEAR(tee->branches.front().piece->length, length, 1e-6) << pattern;
        owner.setting = 0;
        tee->radiusToThroat();
        for (int n = 0; n < 33; ++n)
            EXPECT_NEAR(tee->parameterValue(n), before[n], 1e-6) << pattern << " dimension " << n;
    }
}

// The four-branch tee reads the two-branch tee's map; its patterns' hidden and calculated dimensions keep
// their values.
TEST_F(TaperedTeeTest, FourBranchDimensionRecordByPattern)
{
    const double X = SpecialValueBase;
    const std::vector<double> otherwise = {1, 3, 5, 17, 18, 4, 11, 12, 6, 8, 8, 19, 13, 14, 15, 16, 8, 8, 20};
    const std::vector<double> oneBranch = {1, 3, 5, 17, 18, 4, 11, 12, 6, 0, 90, 19, 0, 0, 0, 0, 0, 0, 0};
    struct Case {
        int pattern;
        std::vector<double> values;
    };
    const Case cases[] = {
        {1, otherwise},
        {52, oneBranch},
        {53, {1, 3, 5, 17, 18, 4, 11, 12, 6, 8, 90, 19, 0, 0, 0, 0, 0, 0, 0}},
        {54, {1, 2, 12, 17, 18, 3, 4, 5, 6, 0, 90, 19, 13, 14, 15, 16, 0, 270, 20}},
        {92, {1, 3, 5, 17, 18, 4, 11, 12, 6, 0, 8, 8, 13, 14, 15, 16, 0, 8, 20}},
        {169, {1, 3, 5, 17, 18, 4, 11, 12, 6, 8, 8, 8, 13, 14, 15, 16, 8, 8, 20}},
        {173, oneBranch},
        {323, {1, 3, 5, 17, 18, 6, X, 7, 10, 0, 90, 19, 8, X, 9, 10, 0, 270, 19}},
        {341, {1, 3, 5, 17, 18, 4, X, 12, 6, 0, 90, 19, 0, 0, 0, 0, 0, 0, 0}},
    };
    for (const Case& c : cases) {
        auto tee = makeFour(c.pattern);
        EXPECT_EQ(tee->takeDimensionRecord(NumberedRecord()), 1);
        EXPECT_EQ(FirstDimensions(*tee), c.values) << "pattern " << c.pattern;
    }
    // Pattern 52 turns its seam by record option 6 and takes its range angle from option 7.
    auto tee = makeFour(52);
    DimensionRecord record;
    record.further[5] = 1;
    record.further[6] = 30;
    record.options[2] = 1;
    tee->takeDimensionRecord(record);
    EXPECT_EQ(tee->optionValue(ItemClass1243::SeamAngle1), 90);
    EXPECT_EQ(tee->optionValue(ItemClass1243::BranchRangeAngle), 30);
    EXPECT_EQ(tee->parameterValue(ItemClass1243::blockStart(0) + ItemClass1243::BranchLength), X);
}

// The offset saddle is traced generator by generator from the branch end; at a vanishing offset it must
// land on the saddle the join on the cone builds, point for point, for narrowing and widening mains, square
// and leaning branches. An offset as large as the radius, one whose side generators pass beside the cone,
// or one whose saddle runs past the main's end does not fit.
TEST_F(TaperedTeeTest, OffsetSaddleTraceMeetsTheJoinOnTheCone)
{
    struct Case {
        double D1, D2, L, d, length, b, foot;
    };
    const Case cases[] = {
        {400, 250, 700, 200, 250, 45, 200},
        {400, 250, 700, 100, 150, 90, 300},
        {300, 200, 600, 150, 200, 60, 150},
        {250, 400, 700, 200, 250, 45, 200},
        {16, 10, 28, 8, 10, 45, 8},
    };
    auto item = makeFour();
    for (const Case& c : cases) {
        ConeStraightBranch plain(item.get(), c.D1, c.D2, c.L, c.d, c.length, c.b, c.foot, 0, 90, 0, 0, 0);
        ConeStraightBranch traced(item.get(), c.D1, c.D2, c.L, c.d, c.length, c.b, c.foot, 0, 90, 0, 0, 0);
        traced.sideOffset = 1e-9;
        const Point3D farFoot(plain.F, plain.radiusAt(plain.F), 0);
        CrossSection end0, saddle0, end1, saddle1;
        plain.buildSections(farFoot, 24, end0, saddle0);
        ASSERT_TRUE(traced.buildSections(farFoot, 24, end1, saddle1));
        ASSERT_EQ(saddle0.pointCount(), saddle1.pointCount());
        for (int i = 0; i < saddle0.pointCount(); ++i) {
            const Point3D p = saddle0.pointAt(i), q = saddle1.pointAt(i);
            EXPECT_NEAR(p.x, q.x, 1e-6 * c.D1) << c.D1 << " " << c.b << " point " << i;
            EXPECT_NEAR(p.y, q.y, 1e-6 * c.D1) << c.D1 << " " << c.b << " point " << i;
            EXPECT_NEAR(p.z, q.z, 1e-6 * c.D1) << c.D1 << " " << c.b << " point " << i;
        }
        EXPECT_TRUE(traced.sideOffsetFits(c.L));
        const double radius = std::min(plain.radiusAt(plain.foot), plain.radiusAt(plain.F));
        traced.sideOffset = -radius;
        EXPECT_FALSE(traced.sideOffsetFits(c.L)) << c.D1 << " " << c.b;
        // Inside the radius, but the side generators pass beside the cone.
        traced.sideOffset = radius - c.d / 4;
        EXPECT_FALSE(traced.sideOffsetFits(c.L)) << c.D1 << " " << c.b;
        traced.sideOffset = 0.9 * (radius - c.d / 2);
        EXPECT_TRUE(traced.sideOffsetFits(c.L)) << c.D1 << " " << c.b;
        // The saddle must end before the main does: at a vanishing offset it reaches the far foot.
        traced.sideOffset = 1e-9;
        EXPECT_FALSE(traced.sideOffsetFits(traced.F - 1e-3 * c.D1)) << c.D1 << " " << c.b;
        EXPECT_TRUE(traced.sideOffsetFits(traced.F + 1e-3 * c.D1)) << c.D1 << " " << c.b;
    }
}

// The lines of a model, in the order added.
std::vector<const Def3DLine*> ModelLines(const Item& item)
{
    std::vector<const Def3DLine*> lines;
    for (const Def3D* entity : item.model->entities)
        if (entity->entityKind() == EntityLine)
            lines.push_back(static_cast<const Def3DLine*>(entity));
    return lines;
}

// Under the variant bit the four-branch tee's model adds each branch's centre line, from the main's axis to
// the branch's end, turned with the branch about the main's axis; the dimensions come out of the model as
// they went in, in either convention.
TEST_F(TaperedTeeTest, FourBranchCentreLinesTurnWithTheirBranches)
{
    const double turns[] = {0, 90, 180};
    for (int setting : {0, 1}) {
        owner.setting = 0;
        auto tee = makeFour(1);
        for (int i = 0; i < 3; ++i)
            tee->parameterValue(ItemClass1243::blockStart(i) + ItemClass1243::BranchTurn) = turns[i];
        tee->parameterValue(ItemClass1243::blockStart(3)) = 0;
        // The same branches measured to the centre.
        owner.setting = setting;
        if (setting)
            tee->radiusToCentre();
        tee->buildModel(0, 1);
        const size_t plain = ModelLines(*tee).size();
        std::vector<double> before;
        for (int n = 0; n < 33; ++n)
            before.push_back(tee->parameterValue(n));
        tee->stateBits |= 2;
        tee->buildModel(0, 1);
        for (int n = 0; n < 33; ++n)
            EXPECT_EQ(tee->parameterValue(n), before[n]) << setting << " dimension " << n;
        const std::vector<const Def3DLine*> lines = ModelLines(*tee);
        ASSERT_EQ(lines.size(), plain + 3) << setting;
        ASSERT_EQ(tee->branches.size(), 3u);
        for (int i = 0; i < 3; ++i) {
            const ConeBranchTap& piece = *tee->branches[size_t(i)].piece;
            const Def3DLine& line = *lines[plain + size_t(i)];
            EXPECT_NEAR(line.from.y, 0, 1e-9) << setting << " branch " << i;
            EXPECT_NEAR(line.from.z, 0, 1e-9) << setting << " branch " << i;
            // The centre of the branch's end: its far side runs from the far foot at its angle, and the end
            // reaches half the diameter back across; turned to the branch's rotation.
            const double half = piece.d / 2;
            const double x = piece.F + piece.length * cosd(piece.b) - half * sind(piece.b);
            const double r = piece.radiusAt(piece.F) + piece.length * sind(piece.b) + half * cosd(piece.b);
            EXPECT_NEAR(line.to.x, x, 1e-6) << setting << " branch " << i;
            EXPECT_NEAR(line.to.y, r * sind(turns[i]), 1e-6) << setting << " branch " << i;
            EXPECT_NEAR(line.to.z, -r * cosd(turns[i]), 1e-6) << setting << " branch " << i;
        }
    }
}

// Measured to the centre, the cone-sized branch's model shows the main's axis up to where the branch's axis
// crosses it and the branch's axis inside the main: two lines more than measured to the edge.
TEST_F(TaperedTeeTest, ConeSizedBranchShowsWhereItsCentreMeasuresStart)
{
    size_t counts[2] = {};
    for (int setting : {0, 1}) {
        owner.setting = 0;
        auto tee = makeFour(ItemClass1243::SizedByConePattern);
        owner.setting = setting;
        if (setting)
            tee->radiusToCentre();
        tee->buildModel(0, 1);
        counts[setting] = ModelLines(*tee).size();
    }
    EXPECT_EQ(counts[1], counts[0] + 2);
}
