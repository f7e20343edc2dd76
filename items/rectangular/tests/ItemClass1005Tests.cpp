// The rectangular bend: the pattern rules as one table, the heel worked out from the widths (also for a
// return bend of 180 degrees), the refused angles, the square heel's notch and its share of the heel
// strip's extra length, the strip that falls back to two, the ONorm areas and the costing measure, the
// connection points and the record values, and an older parameter set brought forward.

#include "items/rectangular/ItemClass1005.h"

#include "foundation/Trig.h"
#include "geometry/Island.h"
#include "geometry/IslandPath.h"
#include "geometry/NotchElement.h"
#include "geometry/Part.h"
#include "geometry/PathElement.h"
#include "items/model/ConnectionPoint.h"
#include "items/model/Pattern3d.h"
#include "items/rectangular/tests/RectangularTestKit.h"

#include <cmath>
#include <memory>
#include <set>
#include <vector>

namespace itemtest {
namespace {

enum : int { BendTestW, BendTestD, BendTestW2, BendTestA, BendTestE1, BendTestE2, BendTestR, BendTestHeel };

class BendTest : public RectangularItemTest {
protected:
    std::unique_ptr<ItemClass1005> make(int pattern = 1, const IndexValues& parameters = {},
                                        const IndexValues& options = {})
    {
        return RectangularItemTest::make<ItemClass1005>(pattern, parameters, options);
    }
};

struct PatternRules {
    int pattern;
    std::set<int> hidden;                      // parameters of state 2
    std::vector<std::pair<int, double>> calculated;
    std::set<int> inactiveOptions;             // beyond 0, 1, 2, 10, 11, 12 and 14, inactive for every pattern
    int kind;
    int splitterSets, airturnSets;
};

TEST_F(BendTest, PatternRulesHideAndCalculateTheirDimensionsAndOptions)
{
    const std::vector<PatternRules> table = {
        {1, {8, 9}, {}, {16, 17}, 1, 1, 0},
        {3, {8, 9}, {{3, 90}, {6, 0}, {7, 0}}, {3, 15, 16, 17, 20}, 1, 0, 1},
        {4, {2, 8, 9}, {}, {13, 16, 17, 19}, 1, 1, 0},
        {17, {7, 8, 9}, {}, {13, 16, 17, 19}, 1, 1, 0},
        {20, {8, 9}, {{6, 0}, {7, 0}}, {3, 15, 16, 17, 19}, 1, 0, 1},
        {22, {2, 8, 9}, {}, {16, 17, 19}, 1, 1, 0},
        {23, {8, 9}, {}, {16, 17, 19}, 1, 1, 0},
        {250, {7, 8, 9}, {}, {13, 16, 17, 19}, 1, 1, 0},
        {251, {8, 9}, {{3, 90}, {7, 0}}, {16, 17, 19}, 1, 1, 0},
        {354, {2, 8, 9}, {{3, 90}, {6, 0}, {7, 0}}, {3, 13, 15, 16, 17, 19}, 1, 0, 0},
        {420, {2, 7, 8, 9}, {}, {13, 16, 17}, 1, 1, 0},
        {421, {7, 8, 9}, {}, {13, 16, 17}, 1, 1, 0},
        {425, {8, 9}, {}, {16, 17}, 1, 1, 0},
        {430, {2, 8, 9}, {{3, 90}, {7, 0}}, {16, 17}, 1, 1, 0},
        {431, {8, 9}, {{3, 90}, {7, 0}}, {16, 17}, 1, 1, 0},
        {526, {}, {{3, 90}, {7, 0}}, {13, 16, 17, 19}, 1, 0, 0},
        {761, {9}, {}, {16, 17}, 1, 1, 0},
        {819, {2, 8, 9}, {{6, 0}, {7, 0}}, {3, 15, 16, 17, 19}, 1, 0, 1},
        {878, {7, 8, 9}, {}, {4, 5, 6, 7, 8, 9, 13, 15}, 9, 0, 0},
    };
    // The upgrade runs after the constructor: its rules win (option 13 is active again for 20, 22, 23, 251
    // and 819, whose constructor rules hid it).
    const std::set<int> alwaysInactive = {0, 1, 2, 10, 11, 12, 14};
    for (const PatternRules& rules : table) {
        auto item = make(rules.pattern);
        ASSERT_EQ(item->parameterSetVersion, ItemClass1005::CurrentVersion) << rules.pattern;
        ASSERT_EQ(item->parameters.count(), 10) << rules.pattern;
        ASSERT_EQ(item->options.count(), 21) << rules.pattern;
        for (int n = 0; n < 10; ++n) {
            const Parameter* p = item->parameter(n);
            bool calculated = false;
            for (const auto& [m, value] : rules.calculated)
                if (m == n) {
                    calculated = true;
                    EXPECT_EQ(p->state, ParameterCalculated) << rules.pattern << " dimension " << n;
                    EXPECT_EQ(p->value, value) << rules.pattern << " dimension " << n;
                }
            if (rules.hidden.count(n))
                EXPECT_EQ(p->state, ParameterHidden) << rules.pattern << " dimension " << n;
            else if (!calculated)
                EXPECT_EQ(p->state, ParameterInput) << rules.pattern << " dimension " << n;
        }
        for (int k = 0; k < 21; ++k) {
            const bool inactive = alwaysInactive.count(k) || rules.inactiveOptions.count(k);
            EXPECT_EQ(item->isOptionActive(k), !inactive) << rules.pattern << " option " << k;
        }
        EXPECT_EQ(item->kind(), rules.kind) << rules.pattern;
        EXPECT_EQ(item->wantsSecondPass(), rules.kind == ItemKindOrdinary ? 1 : 0) << rules.pattern;
        EXPECT_EQ(item->splitterSetCount(), rules.splitterSets) << rules.pattern;
        EXPECT_EQ(item->airturnSetCount(), rules.airturnSets) << rules.pattern;
    }
}

TEST_F(BendTest, TheHeelKeepsTheWidthsUpToAReturnBend)
{
    struct Case {
        double w2, angle, heel, h1, h2;
    } cases[] = {
        {600, 90, 700, 100, 100},
        {800, 90, 700, 300, 100},
        // 180 degrees: sin A tan(A/2) is 2 sin^2(A/2) = 2 and the cotangent of 90 is 0.
        {600, 180, 700, 100, 100},
        {800, 180, 800, 100, 100},
        {600, 45, 700, 100, 100},
    };
    for (const Case& c : cases) {
        auto item = make(1, {{BendTestW2, c.w2}, {BendTestA, c.angle}, {BendTestHeel, SpecialValueBase}});
        EXPECT_EQ(item->checkDimensions(0), DimensionsValid) << c.w2 << " " << c.angle;
        item->readDimensions();
        EXPECT_NEAR(item->R, c.heel, 1e-9) << c.w2 << " " << c.angle;
        EXPECT_NEAR(item->h1, c.h1, 1e-9) << c.w2 << " " << c.angle;
        EXPECT_NEAR(item->h2, c.h2, 1e-9) << c.w2 << " " << c.angle;
        ASSERT_EQ(item->buildParts(0, nullptr), 1);
        ASSERT_EQ(item->parts.count(), 4);
        EXPECT_TRUE(AllIslandsClosed(*item)) << c.w2 << " " << c.angle;
        // The throat wrapper: both extensions and the throat's arc.
        Extent box;
        item->parts.at(2)->extents(box, MaskContour);
        EXPECT_NEAR(box.max.x - box.min.x, 200 + 100 * c.angle * Pi / 180, 1e-6);
        ASSERT_EQ(item->buildModel(0, 0), 1);
        EXPECT_TRUE(std::isfinite(item->model->referencePoint.x) && std::isfinite(item->model->referencePoint.y));
    }
    auto item = make(1, {{BendTestW2, 600}, {BendTestHeel, SpecialValueBase}});
    item->readDimensions();
    // The cheek: a quarter of the ring between heel and throat and the two extensions.
    item->buildParts(0, nullptr);
    EXPECT_NEAR(item->parts.at(0)->islands.at(0)->signedArea(), Pi / 4 * (700 * 700 - 100 * 100) + 600 * 200, 1e-3);
}

TEST_F(BendTest, AnglesOutsideOneTo180AreRefusedByTheAngle)
{
    for (double angle : {0.0, 0.5, 181.0, -90.0})
        EXPECT_EQ(make(1, {{BendTestA, angle}})->checkDimensions(0), BendTestA) << angle;
    EXPECT_EQ(make(1, {{BendTestA, 180}})->checkDimensions(0), DimensionsValid);
    // A heel so large that the outlet's heel run falls below 0.
    EXPECT_EQ(make(1, {{BendTestW2, 600}, {BendTestHeel, 900}})->checkDimensions(0), DimensionsRefused);
}

TEST_F(BendTest, ASquareHeelIsOneNotchAndItsRunsShareTheExtraLength)
{
    auto item = make(1, {{BendTestW2, 600}, {BendTestR, 0}, {BendTestHeel, 0}}, {{4, 40}});
    ASSERT_EQ(item->buildParts(0, nullptr), 1);
    const IslandPath* heel = item->parts.at(0)->islands.at(0)->path(0);
    std::vector<double> notches;
    for (int e = 0; e < heel->count(); ++e)
        if (const auto* notch = dynamic_cast<const NotchElement*>(heel->element(e)))
            notches.push_back(notch->opening);
    ASSERT_EQ(notches.size(), 1u);
    EXPECT_NEAR(notches[0], 180, 1e-9) << "at A + 90";
    // The heel strip: both runs (each 700) and half of the 40 each.
    Extent box;
    item->parts.at(3)->extents(box, MaskContour);
    EXPECT_NEAR(box.max.x - box.min.x, 1440, 1e-6);
}

TEST_F(BendTest, AHeelStripTooLargeForEverySheetFallsBackToTwo)
{
    for (bool tooLarge : {false, true}) {
        owner.tooLarge = tooLarge;
        auto item = make(1, {{BendTestW2, 600}, {BendTestHeel, SpecialValueBase}}, {{19, 2}});
        ASSERT_EQ(item->buildParts(0, nullptr), 1);
        ASSERT_EQ(item->parts.count(), tooLarge ? 5 : 4);
        double length = 0;
        for (int i = 3; i < item->parts.count(); ++i) {
            Extent box;
            item->parts.at(i)->extents(box, MaskContour);
            length += box.max.x - box.min.x;
        }
        EXPECT_NEAR(length, 200 + 700 * Pi / 2, 1e-6) << tooLarge;
    }
}

TEST_F(BendTest, OnormAreasAndTheCostingMeasureFollowTheirForms)
{
    takeoff().areaFactorA = 0;
    struct Case {
        int pattern;
        double area;
    } cases[] = {
        {420, (200 + 700 * Pi / 2) * 2000},        // code 20: W2 hidden, m = e + f + (b + h) g pi / 180
        {421, (200 + 900 * Pi / 2) * 2400},        // code 21 with b < d: the outlet's side
        {430, (100 + 1200 + 100) * 2000},          // code 30: e + 2b + f
        {431, (600 + 800 + 200) * 2400.0},         // code 31: b + d + e + f round the outlet
        {1, 0},
    };
    for (const Case& c : cases) {
        auto item = make(c.pattern);
        EXPECT_NEAR(item->onormDerivedValue(), c.area, 1e-6) << c.pattern;
    }
    // The defaults (R 200 against the 700 that keeps the widths): h1 = 800, h2 = 600.
    EXPECT_NEAR(make()->costMeasure(), (600 + 100 + 800 + 100) / 2.0 + 300 * 90 * Pi / 360, 1e-9);
    EXPECT_STREQ(make(250)->onormShortName(), "BO");
    EXPECT_STREQ(make(251)->onormShortName(), "KN");
}

TEST_F(BendTest, ConnectionPointsValuesByKindAndRecords)
{
    auto item = make();
    DynPtrArray<ConnectionPoint> points;
    EXPECT_EQ(item->addConnectionPoints(points), 1);
    ASSERT_EQ(points.count(), 1);
    EXPECT_NEAR(points.at(0)->position, item->costMeasure(), 1e-9);
    EXPECT_EQ(points.at(0)->angle, 90);
    points.deleteAllObjects();

    EXPECT_EQ(item->setValueByKind(2, 60, 0, 1), 1);
    EXPECT_EQ(item->parameterValue(BendTestA), 60);
    EXPECT_EQ(item->setValueByKind(1, 300, 0, 1), 1);
    EXPECT_EQ(item->parameterValue(BendTestD), 300);
    EXPECT_EQ(item->setValueByKind(0, 900, 1, 1), 0);
    EXPECT_EQ(item->connectorKind(0), BendTestE1);
    EXPECT_EQ(item->connectorKind(1), BendTestE2);
    EXPECT_EQ(item->classCode(), 3);

    // Pattern 3's record without air turns switches the first set off; the record's values land.
    auto square = make(3);
    DimensionRecord record;
    record.dimensions[0] = 500;
    record.dimensions[1] = 300;
    record.dimensions[2] = 700;
    record.further[0] = 0;
    for (int i = 1; i < DimensionRecord::FurtherCount; ++i)
        record.further[i] = SpecialValueBase;
    for (double& v : record.options)
        v = SpecialValueBase;
    EXPECT_EQ(square->takeDimensionRecord(record), 1);
    EXPECT_EQ(square->parameterValue(BendTestW), 500);
    EXPECT_EQ(square->parameterValue(BendTestD), 300);
    EXPECT_EQ(square->parameterValue(BendTestW2), 700);
    EXPECT_EQ(owner.switchedOffAirturns, std::vector<int>{0});
    EXPECT_EQ(make(526)->takeDimensionRecord(record), 0);
}

TEST_F(BendTest, AnOlderParameterSetIsBroughtForward)
{
    // A fresh object holds the first set: eight dimensions and fifteen options.
    auto older = std::make_unique<ItemClass1005>(761);
    ASSERT_EQ(older->parameterSetVersion, 1);
    ASSERT_EQ(older->parameters.count(), 8);
    ASSERT_EQ(older->options.count(), 15);
    older->setOwner(&owner);
    older->ensureCalculated();
    EXPECT_EQ(older->parameterSetVersion, ItemClass1005::CurrentVersion);
    ASSERT_EQ(older->parameters.count(), 10);
    EXPECT_EQ(older->parameter(8)->value, 200);
    EXPECT_EQ(older->parameter(8)->state, ParameterInput) << "the offset of pattern 761";
    ASSERT_EQ(older->options.count(), 21);
    EXPECT_EQ(older->option(18)->kind, OptionKindFurther);
    const auto* sides = dynamic_cast<const ChoiceOption*>(older->option(16));
    ASSERT_NE(sides, nullptr);
    EXPECT_EQ(sides->choices, (std::vector<int32_t>{1123, 4219, 4220, 1124}));
    // The offset inlet: W and its run of 100 make the inlet edge's length and angle.
    older->readDimensions();
    EXPECT_NEAR(older->offsetLength, std::hypot(600, 100), 1e-9);
    EXPECT_NEAR(older->offsetAngle, arcsind(100, std::hypot(600, 100), true, 0.01), 1e-9);
}

TEST_F(BendTest, TheModelOnlyPatternHasNoPartsAndNoSeam)
{
    auto item = make(ItemClass1005::ModelOnlyPattern);
    ASSERT_EQ(item->buildParts(0, nullptr), 1);
    EXPECT_EQ(item->parts.count(), 0);
    ASSERT_EQ(item->buildModel(0, 0), 1);
    EXPECT_GT(item->model->faces.count(), 0);
    owner.calls.clear();
    item->declareConnectors();
    for (const std::string& call : owner.calls)
        EXPECT_EQ(call.find("addSeam"), std::string::npos) << call;
}

} // namespace
} // namespace itemtest
