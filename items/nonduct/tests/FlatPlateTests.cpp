// The flat plates' checks answer by the rules of each class (the index of the dimension that refuses, or
// the general refusal), their models draw as many sides and holes as the part has, the tray blank's older
// records come up to date, and the tab plate is judged after developing. Shapes, areas and holes are
// checked through itemrun (itemrun_cases.cmake).

#include "items/nonduct/tests/NonDuctTestKit.h"

#include "foundation/Trig.h"
#include "geometry/ElementIterator.h"
#include "geometry/Island.h"
#include "geometry/Part.h"
#include "items/model/Def3DEllipse.h"
#include "items/model/ItemClasses.h"
#include "items/model/Pattern3d.h"
#include "items/nonduct/ItemClass1202.h"
#include "items/nonduct/ItemClass1203.h"
#include "items/nonduct/ItemClass1205.h"
#include "items/nonduct/ItemClass1206.h"
#include "items/nonduct/ItemClass1208.h"
#include "items/nonduct/ItemClass1209.h"
#include "items/nonduct/ItemClass1211.h"
#include "items/nonduct/ItemClass1213.h"
#include "items/nonduct/ItemClass1215.h"
#include "items/nonduct/ItemClass1216.h"
#include "items/nonduct/ItemClass1286.h"
#include "items/nonduct/ItemClass1296.h"
#include "items/nonduct/ItemClass1301.h"
#include "items/nonduct/ItemClass1360.h"
#include "items/nonduct/NonDuctItemClasses.h"

#include <algorithm>
#include <cmath>
#include <initializer_list>
#include <memory>
#include <utility>
#include <vector>

namespace {

const int32_t FlatPlateClasses[] = {1202, 1203, 1205, 1206, 1208, 1209, 1211, 1213, 1215, 1216,
                                    1286, 1287, 1294, 1295, 1296, 1301, 1360};

class FlatPlateTest : public nonducttest::NonDuctItemTest {
protected:
    static int count(const Pattern3d& model, int kind)
    {
        int n = 0;
        for (const Def3D* e : model.entities)
            n += e->entityKind() == kind ? 1 : 0;
        return n;
    }
};

TEST_F(FlatPlateTest, EveryClassIsInstalledAsAFlatSheetMetalItemWithoutConnectors)
{
    for (int32_t id : FlatPlateClasses) {
        std::unique_ptr<Item> empty(MakeItemOfClass(id, 0));
        ASSERT_TRUE(empty) << id;
        EXPECT_EQ(empty->classId(), id);
        EXPECT_EQ(empty->parameters.count(), 0) << id;
        // The model's flags are not stored: the empty object that reading fills has them too.
        EXPECT_EQ(empty->modelHintA, 1) << id;
        EXPECT_EQ(empty->modelHintB, 1) << id;
        std::unique_ptr<Item> item = make(id, 1, {});
        EXPECT_EQ(item->category(), CategorySheetMetal) << id;
        EXPECT_EQ(item->kind(), ItemKindOrdinary) << id;
        EXPECT_EQ(item->hasDuctEnds(), 0) << id;
        EXPECT_EQ(item->drawsLinesInFlatViews(), 0) << id;
        EXPECT_EQ(item->refinesModelFaces(), 0) << id;
        item->declareConnectors();
        EXPECT_TRUE(item->connectorPairs.empty()) << id;
        EXPECT_EQ(item->checkDimensions(1), DimensionsValid) << id << " at its defaults";
    }
}

// The dimension records' maps: 1206 takes each ring six places after the last, 1205's pattern 207 takes
// its offsets from places 5 and 6, the others their places in order.
TEST_F(FlatPlateTest, DimensionRecordsFillTheirParameters)
{
    DimensionRecord record;
    for (int i = 1; i <= DimensionRecord::DimensionCount; ++i)
        record.dimensions[i - 1] = 1000 + i;
    std::unique_ptr<Item> rings = make(1206, 1, {});
    rings->takeDimensionRecord(record);
    const int ringPlaces[] = {1, 2, 3, 4, 7, 8, 9, 10, 13, 14, 15, 16};
    for (int n = 0; n < 12; ++n)
        EXPECT_EQ(rings->parameterValue(n), 1000 + ringPlaces[n]) << n;
    std::unique_ptr<Item> disc = make(1205, 207, {});
    disc->takeDimensionRecord(record);
    EXPECT_EQ(disc->parameterValue(1), 1003);
    EXPECT_EQ(disc->parameterValue(2), 1005);
    EXPECT_EQ(disc->parameterValue(3), 1006);
    std::unique_ptr<Item> link = make(1301, 1, {});
    record.dimensions[2] = SpecialValueBase;   // not given: parameter 2 stays
    link->takeDimensionRecord(record);
    EXPECT_EQ(link->parameterValue(1), 1002);
    EXPECT_EQ(link->parameterValue(2), 200);
    EXPECT_EQ(link->parameterValue(4), 1005);
}

TEST_F(FlatPlateTest, ChecksAnswerTheDimensionThatRefusesOrTheGeneralRefusal)
{
    struct Case {
        int32_t classId;
        int pattern;
        std::initializer_list<std::pair<int, double>> values;
        int answer;
    } cases[] = {
        // The four-sided plate's angles and where C meets the base.
        {1202, 1, {{3, 10}, {4, 170}}, DimensionsValid},
        {1202, 1, {{3, 170}}, DimensionsValid},
        {1202, 1, {{3, 9.9}}, 3},
        {1202, 1, {{4, 170.1}}, 4},
        {1202, 1, {{1, -1}}, 1},
        {1202, 1, {{3, 100}, {4, 80}, {2, 100000}}, DimensionsValid},
        {1202, 1, {{3, 70}, {4, 45}, {2, 182.4}}, DimensionsRefused},
        {1202, 1, {{3, 70}, {4, 45}, {2, 182.3}}, DimensionsValid},
        {1202, 1, {{0, 0}}, DimensionsValid},
        // The polygon: t 14.53 fits; corners that meet; rounded corners on more than 12 sides.
        {1203, 1, {}, DimensionsValid},
        {1203, 1, {{1, 60}, {2, 3}}, DimensionsRefused},
        {1203, 1, {{2, 13}}, DimensionsRefused},
        {1203, 1, {{1, 0}, {2, 13}}, DimensionsValid},
        {1203, 1, {{2, 2}}, 2},
        {1203, 1, {{2, 0}}, 2},
        {1203, 1, {{1, 0}, {2, 60}}, DimensionsValid},
        {1203, 1, {{1, 0}, {2, 1e9}}, 2},
        {1203, 1, {{0, 24.9}}, 0},
        {1203, 1, {{1, -1}}, 1},
        // The disc: e 50 + r 50 within 125; the hole reaching out; d up to D less a tenth of the unit.
        {1205, 1, {}, DimensionsValid},
        {1205, 1, {{1, 160}}, DimensionsRefused},
        {1205, 205, {{1, 250}}, 1},
        {1205, 205, {{1, 247.5}}, DimensionsValid},
        {1205, 205, {{1, 247.6}}, 1},
        {1205, 1, {{1, 0}}, DimensionsValid},
        {1205, 1, {{0, 24}}, 0},
        // The rings.
        {1206, 1, {}, DimensionsValid},
        {1206, 1, {{2, 70}}, DimensionsValid},
        {1206, 1, {{4, 0}, {5, 0}, {7, 0}, {8, 0}, {9, 0}, {11, 0}}, DimensionsValid},
        {1206, 1, {{4, 376}}, 4},
        {1206, 1, {{4, 375}}, DimensionsValid},
        {1206, 1, {{4, 0}, {7, 0}}, 4},
        {1206, 1, {{0, 0}, {3, 0}, {4, 0}, {7, 0}, {8, 0}, {11, 0}}, DimensionsRefused},
        {1206, 1, {{0, 150}, {3, 300}, {4, 0}, {7, 0}, {8, 0}, {11, 0}}, 0},
        {1206, 1, {{6, 0}}, 6},
        {1206, 1, {{10, 0}, {8, 0}, {11, 0}}, 10},
        {1206, 1, {{2, 0.5}}, 2},
        {1206, 1, {{2, 1}, {1, 2}}, DimensionsValid},
        {1206, 1, {{3, 490}}, 3},
        {1206, 1, {{1, 50}}, 1},
        {1206, 1, {{2, 5}}, 2},
        // The rounded rectangle.
        {1208, 1, {{2, 0}}, DimensionsValid},
        {1208, 1, {{0, 95}}, DimensionsValid},
        {1208, 1, {{0, 94.9}}, 0},
        {1208, 1, {{1, 70}}, DimensionsValid},
        {1208, 1, {{1, 69.9}}, 1},
        {1208, 1, {{2, -1}}, 2},
        // The tray blank: holes across a cut-away corner either side; the bolt circle over the flanges.
        {1209, 1, {{4, 480}, {5, 20}}, DimensionsRefused},
        {1209, 1, {{4, 20}, {5, 20}}, DimensionsRefused},
        {1209, 1, {{4, 20}, {5, 200}}, DimensionsValid},
        {1209, 1, {{4, 480}, {5, 200}}, DimensionsValid},
        {1209, 1, {{4, 560}, {5, 200}}, DimensionsRefused},
        {1209, 833, {}, DimensionsValid},
        {1209, 833, {{16, 390}}, DimensionsValid},
        {1209, 833, {{16, 391}}, ItemClass1209::BoltCircleRefused},
        {1209, 1, {{0, 24}}, 0},
        {1209, 833, {{18, -1}}, 18},
        {1209, 833, {{18, 3601}}, 18},
        // Holes and bolt holes that would cross one another in the part.
        {1209, 1, {{7, 200}}, DimensionsRefused},
        {1209, 1, {{7, 226}}, DimensionsValid},
        {1209, 833, {{16, 110}}, ItemClass1209::BoltCircleRefused},
        {1209, 833, {{16, 122}}, DimensionsValid},
        {1209, 833, {{18, 48}}, 18},
        {1209, 833, {{18, 47}}, DimensionsValid},
        {1209, 833, {{17, 0}, {18, 3000}}, DimensionsValid},
        // The lug.
        {1211, 1, {}, DimensionsValid},
        {1211, 1, {{0, 150}, {1, 200}, {2, 150}}, DimensionsRefused},
        {1211, 1, {{3, 150}}, DimensionsRefused},
        {1211, 1, {{3, 0}}, DimensionsValid},
        {1211, 1, {{3, -1}}, 3},
        // The ring sector.
        {1213, 1, {{1, 359.9}}, DimensionsValid},
        {1213, 1, {{1, 360}}, 1},
        {1213, 1, {{1, 0}}, 1},
        {1213, 1, {{0, 0}}, DimensionsValid},
        {1213, 1, {{0, -10}}, 0},
        {1213, 1, {{2, -10}}, 2},
        {1213, 1, {{2, 0}}, 2},
        // The tab plate checks only the grid's size before it is developed.
        {1296, 1, {{5, 10}}, DimensionsValid},
        {1296, 1, {{10, 1000}, {11, 1000}}, DimensionsRefused},
        // The link plate.
        {1301, 1, {}, DimensionsValid},
        {1301, 1, {{0, 180}, {2, 100}}, DimensionsValid},
        {1301, 1, {{4, 210}}, DimensionsRefused},
        {1301, 1, {{0, 180}, {1, 600}, {2, 100}, {3, 200}, {4, 210}}, DimensionsRefused},
        {1301, 1, {{2, 600}}, 2},
        {1301, 1, {{3, 180}}, 3},
        {1301, 1, {{2, 0}, {3, 0}}, DimensionsValid},
        {1301, 1, {{4, 162.5}}, 4},
        {1301, 1, {{0, 0}}, 0},
        {1301, 1, {{2, -1}}, 2},
    };
    for (const Case& c : cases) {
        std::unique_ptr<Item> item = make(c.classId, c.pattern, c.values);
        ASSERT_TRUE(item) << c.classId;
        std::string values;
        for (const auto& [n, value] : c.values)
            values += " " + std::to_string(n) + "=" + std::to_string(value);
        EXPECT_EQ(item->checkDimensions(0), c.answer) << c.classId << " pattern " << c.pattern << values;
    }
}

TEST_F(FlatPlateTest, WorkingValuesFollowTheGeometry)
{
    std::unique_ptr<Item> polygon = make(1203, 1, {});
    auto* p = static_cast<ItemClass1203*>(polygon.get());
    p->readDimensions();
    EXPECT_DOUBLE_EQ(p->a, 108);
    EXPECT_NEAR(p->t, 14.5309, 1e-4);

    // The lug's tangent from the base's left end meets the radius to its point at a right angle.
    std::unique_ptr<Item> lug = make(1211, 1, {});
    auto* l = static_cast<ItemClass1211*>(lug.get());
    l->readDimensions();
    EXPECT_FALSE(l->noTangents);
    EXPECT_DOUBLE_EQ(l->cx, 200);
    EXPECT_DOUBLE_EQ(l->cy, 150);
    EXPECT_DOUBLE_EQ(l->k, 250);
    EXPECT_NEAR(l->t1x * (l->t1x - l->cx) + l->t1y * (l->t1y - l->cy), 0, 1e-9);
    EXPECT_NEAR(std::hypot(l->t1x - l->cx, l->t1y - l->cy), 150, 1e-9);

    // Equal ends: the straight sides are vertical and as long as the centres are apart.
    std::unique_ptr<Item> link = make(1301, 1, {{0, 180}, {2, 100}});
    auto* k = static_cast<ItemClass1301*>(link.get());
    k->readDimensions();
    EXPECT_DOUBLE_EQ(k->theta, 90);
    EXPECT_NEAR(k->dx, 0, 1e-12);
    EXPECT_NEAR(k->dy, 350, 1e-12);

    // The disc's placed hole lies 50 from the centre: 30 left and 40 up.
    std::unique_ptr<Item> disc = make(1205, 1, {});
    auto* d = static_cast<ItemClass1205*>(disc.get());
    d->readDimensions();
    EXPECT_DOUBLE_EQ(d->dx, -30);
    EXPECT_DOUBLE_EQ(d->dy, 40);
}

TEST_F(FlatPlateTest, PolygonModelsDrawEverySideWhateverTheirCount)
{
    for (int n : {13, 60, 200}) {
        std::unique_ptr<Item> item = make(1203, 1, {{1, 0}, {2, n}});
        ASSERT_EQ(item->checkDimensions(0), DimensionsValid);
        item->buildParts(0, nullptr);
        item->buildModel(0, 1);
        ASSERT_TRUE(item->model);
        // n sides and the side's dimension line; sharp corners have no arcs.
        EXPECT_EQ(count(*item->model, EntityLine), n + 1) << n;
        EXPECT_EQ(count(*item->model, EntityArc), 0) << n;
        ASSERT_EQ(item->parts.count(), 1);
    }
    std::unique_ptr<Item> rounded = make(1203, 1, {});
    rounded->buildModel(0, 1);
    EXPECT_EQ(count(*rounded->model, EntityArc), 5);
    EXPECT_EQ(count(*rounded->model, EntityLine), 6);
}

// The model's bolt holes: as many as the part cuts on every ring (pitch 70: five, at 70 ... 350).
TEST_F(FlatPlateTest, RingModelsCountTheirBoltHolesByTheWholePitchAngle)
{
    std::unique_ptr<Item> item = make(1206, 1, {{2, 70}});
    item->buildModel(0, 1);
    // Six ring circles, then 5 + 4 + 3 bolt holes.
    EXPECT_EQ(count(*item->model, EntityCircle), 6 + 5 + 4 + 3);
}

// The model is the shop's check of the part: its bolt holes stand where the part cuts them, at the pitch
// angle and its multiples up to 360 (pitch 70: 70, 140, 210, 280 and 350, not every 72 degrees from 0), on
// the pitch circle midway across the ring; the defaults, which divide 360, as before.
TEST_F(FlatPlateTest, RingModelsDrawTheirBoltHolesWhereThePartCutsThem)
{
    struct Hole {
        double radius, angle;
    };
    // In [0, 360), a hole at 360 degrees at 0.
    auto angleOf = [](double x, double y) {
        const double a = NormaliseAngle(RadToDeg(std::atan2(y, x)));
        return a > 360 - 1e-6 ? 0.0 : a;
    };
    auto sorted = [](std::vector<Hole> holes) {
        std::sort(holes.begin(), holes.end(), [](const Hole& a, const Hole& b) {
            return std::fabs(a.radius - b.radius) > 1e-6 ? a.radius < b.radius : a.angle < b.angle;
        });
        return holes;
    };
    for (double pitch : {60.0, 70.0, 360.0 / 7, 100.0}) {
        SCOPED_TRACE(pitch);
        std::unique_ptr<Item> item = make(1206, 1, {{2, pitch}});
        ASSERT_EQ(item->checkDimensions(0), DimensionsValid);
        item->developFlatPattern();
        ASSERT_EQ(item->parts.count(), 1);
        Part& part = *item->parts.at(0);
        // The centre is the largest circle's; every other island that is no ring circle is a bolt hole.
        Extent whole;
        part.island(part.islandCount() - 1)->extents(whole, MaskContour);
        const Point3 centre((whole.min.x + whole.max.x) / 2, (whole.min.y + whole.max.y) / 2);
        std::vector<Hole> cut, drawn;
        for (int i = 0; i < part.islandCount(); ++i) {
            Extent box;
            part.island(i)->extents(box, MaskContour);
            const Point3 at((box.min.x + box.max.x) / 2, (box.min.y + box.max.y) / 2);
            const double r = std::hypot(at.x - centre.x, at.y - centre.y);
            if (r > 1e-6)
                cut.push_back({r, angleOf(at.x - centre.x, at.y - centre.y)});
        }
        item->buildModel(0, 1);
        for (const Def3D* e : item->model->entities) {
            if (e->entityKind() != EntityCircle)
                continue;
            const auto* circle = static_cast<const Def3DCircle*>(e);
            const double r = std::hypot(circle->centre.x, circle->centre.y);
            if (r > 1e-6)
                drawn.push_back({r, angleOf(circle->centre.x, circle->centre.y)});
        }
        cut = sorted(cut);
        drawn = sorted(drawn);
        ASSERT_EQ(drawn.size(), cut.size());
        for (size_t k = 0; k < cut.size(); ++k) {
            EXPECT_NEAR(drawn[k].radius, cut[k].radius, 1e-6) << k;
            EXPECT_NEAR(drawn[k].angle, cut[k].angle, 1e-6) << k;
        }
    }
}

// Model arcs run anticlockwise: the link plate's ends are the arcs outside its tangents, over the top of the
// first end and under the second (the other way round they would lie inside the plate).
TEST_F(FlatPlateTest, LinkPlateModelsDrawTheOuterArcsOfTheirEnds)
{
    for (auto values : {std::initializer_list<std::pair<int, double>>{},
                        std::initializer_list<std::pair<int, double>>{{0, 180}, {1, 600}, {2, 100}, {3, 200}}}) {
        std::unique_ptr<Item> item = make(1301, 1, values);
        auto* link = static_cast<ItemClass1301*>(item.get());
        link->buildModel(0, 1);
        std::vector<const Def3DArc*> arcs;
        for (const Def3D* e : link->model->entities)
            if (e->entityKind() == EntityArc)
                arcs.push_back(static_cast<const Def3DArc*>(e));
        ASSERT_EQ(arcs.size(), 2u);
        const double first = -link->r0 * cosd(link->theta), second = -link->L - link->r1 * cosd(link->theta);
        DynPtrArray<Point3D> points;
        arcs[0]->appendPoints(points);
        for (const Point3D* p : points)
            EXPECT_GE(p->y, first - 1e-9) << "the first end's arc dips below its tangent points";
        points.deleteAllObjects();
        arcs[1]->appendPoints(points);
        for (const Point3D* p : points)
            EXPECT_LE(p->y, second + 1e-9) << "the second end's arc rises above its tangent points";
        points.deleteAllObjects();
    }
}

TEST_F(FlatPlateTest, TrayBlanksComeUpToDateFromTheirFirstVersion)
{
    for (int pattern : {1, ItemClass1209::CoverPattern}) {
        ItemClass1209 tray(pattern);
        EXPECT_EQ(tray.parameters.count(), 15);
        EXPECT_EQ(tray.options.count(), 0);
        tray.ensureCalculated();
        EXPECT_EQ(tray.parameterSetVersion, ItemClass1209::CurrentVersion);
        ASSERT_EQ(tray.parameters.count(), 19);
        ASSERT_EQ(tray.options.count(), 1);
        const bool cover = pattern == ItemClass1209::CoverPattern;
        for (int n = ItemClass1209::TopFlange; n <= ItemClass1209::BoltCount; ++n)
            EXPECT_EQ(tray.isParameterActive(n), cover) << n << " pattern " << pattern;
        EXPECT_EQ(tray.isOptionActive(0), cover);
        // The cover has only its centred hole.
        for (int n = 4; n <= 14; ++n)
            EXPECT_EQ(tray.isParameterActive(n), !cover) << n << " pattern " << pattern;
    }
    // A record of version 3 that carries a stray second option loses it.
    ItemClass1209 old(ItemClass1209::CoverPattern);
    old.parameterSetVersion = 3;
    old.addParameter(new Parameter(ItemClass1209::TopFlange, 50, 199, UnitKindLength));
    old.addParameter(new Parameter(ItemClass1209::BoltCircle, 150, 203, UnitKindLength));
    old.addParameter(new Parameter(ItemClass1209::BoltHole, 10, 194, UnitKindLength));
    old.addParameter(new Parameter(ItemClass1209::BoltCount, 12, 202, UnitKindPlain));
    const int32_t choices[] = {66, 65, -1};
    old.addOption(new ChoiceOption(ItemClass1209::OutsideSizes, 1, 4149, choices));
    old.addOption(new ChoiceOption(1, 0, 4149, choices));
    old.ensureCalculated();
    ASSERT_EQ(old.options.count(), 1);
    EXPECT_EQ(old.optionValue(ItemClass1209::OutsideSizes), 1);
    EXPECT_EQ(old.parameters.count(), 19);
}

TEST_F(FlatPlateTest, TheCoverTakesItsSizesOutsideTheFlangesByDefault)
{
    std::unique_ptr<Item> cover = make(1209, ItemClass1209::CoverPattern, {});
    auto* tray = static_cast<ItemClass1209*>(cover.get());
    tray->readDimensions();
    EXPECT_TRUE(tray->inside);
    EXPECT_DOUBLE_EQ(tray->W, 400);
    EXPECT_DOUBLE_EQ(tray->H, 300);
    EXPECT_DOUBLE_EQ(tray->holeX[0], 200);
    EXPECT_DOUBLE_EQ(tray->holeY[0], 150);
    tray->optionValue(ItemClass1209::OutsideSizes) = 1;
    tray->readDimensions();
    EXPECT_FALSE(tray->inside);
    EXPECT_DOUBLE_EQ(tray->W, 500);
    EXPECT_EQ(tray->checkDimensions(0), DimensionsValid);
    tray->parameter(0)->value = 300;
    tray->parameter(1)->value = 200;
    tray->parameter(16)->value = 300;
    EXPECT_EQ(tray->checkDimensions(0), ItemClass1209::BoltCircleRefused);
}

TEST_F(FlatPlateTest, TheTabPlateIsJudgedByItsDevelopedPart)
{
    struct Case {
        std::initializer_list<std::pair<int, double>> values;
        int built;
        int holes;
    } cases[] = {
        {{}, 1, 4},
        // The mend: a count of 0 draws no hole at all.
        {{{10, 0}}, 1, 0},
        {{{11, 0}}, 1, 0},
        {{{11, 1}}, 1, 2},
        // Wholly outside the outline, and across its edge.
        {{{5, 10}}, 0, 4},
        {{{5, 124}}, 0, 4},
    };
    for (const Case& c : cases) {
        std::unique_ptr<Item> item = make(1296, 1, c.values);
        EXPECT_EQ(item->validatesAfterBuild(), 1);
        EXPECT_EQ(item->checkDimensions(0), DimensionsValid);
        EXPECT_EQ(item->buildParts(0, nullptr), c.built);
        ASSERT_EQ(item->parts.count(), 1);
        EXPECT_EQ(item->parts.at(0)->islandCount(), c.holes + 1);
        EXPECT_EQ(item->checkDimensions(1), c.built ? DimensionsValid : DimensionsRefused);
    }
}

// The frame flange's rows: the defaults' pitches, three holes a row, pattern 220's table, and the mended
// rows of fewer than two holes, which leave the other rows on their own sides.
TEST_F(FlatPlateTest, FrameFlangeRowsTakeTheirPitchesFromTheCountsOrTheSmallestPitch)
{
    struct Case {
        int pattern;
        std::initializer_list<std::pair<int, double>> values;
        int n1;
        double e1, g1;
    } cases[] = {
        {1, {}, 6, 100, 100},
        {ItemClass1216::PitchTablePattern, {}, 6, 100, 100},
        {ItemClass1216::PitchTablePattern, {{ItemClass1216::EndPitchL, 90}}, 6, 100, 100},
        {ItemClass1216::PitchTablePattern, {{ItemClass1216::EndPitchL, 600}}, 2, 500, 500},
    };
    for (const Case& c : cases) {
        std::unique_ptr<Item> item = make(1216, c.pattern, c.values);
        auto* frame = static_cast<ItemClass1216*>(item.get());
        frame->readDimensions();
        EXPECT_EQ(frame->N1, c.n1);
        EXPECT_NEAR(frame->e1, c.e1, 1e-9);
        EXPECT_NEAR(frame->g1, c.g1, 1e-9);
    }
    std::unique_ptr<Item> item = make(1216, 1, {});
    auto* frame = static_cast<ItemClass1216*>(item.get());
    frame->readDimensions();
    EXPECT_NEAR(frame->g2, 100.0 / 3, 1e-9);
    frame->optionValue(ItemClass1216::HolesL) = 3;
    frame->readDimensions();
    EXPECT_NEAR(frame->e1, 250, 1e-9);
    // One hole along L: no holes there, and each W row on its own side (five holes each, none twice).
    frame->optionValue(ItemClass1216::HolesL) = 1;
    EXPECT_EQ(frame->buildParts(0, nullptr), 1);
    ASSERT_EQ(frame->parts.count(), 1);
    Part* part = frame->parts.at(0);
    EXPECT_EQ(part->islandCount(), 1 + 10 + 1);
    int right = 0;
    for (int i = 0; i < part->islandCount(); ++i) {
        Extent box;
        part->island(i)->extents(box, MaskContour);
        if (part->island(i)->kind == IslandInner && box.min.x > 300)
            ++right;
    }
    EXPECT_EQ(right, 5);
    EXPECT_EQ(frame->checkDimensions(0), DimensionsValid);
    frame->optionValue(ItemClass1216::HolesL) = -1;
    EXPECT_EQ(frame->checkDimensions(0), DimensionsRefused);
    std::unique_ptr<Item> table = make(1216, ItemClass1216::PitchTablePattern, {{ItemClass1216::EndPitchW, 0}});
    EXPECT_EQ(table->checkDimensions(0), ItemClass1216::EndPitchW);
}

// The bracket plate: any pattern but 126 takes I, J and K as given (the mend: 127 is 125), an incline that
// would divide by 0 answers its run or rise in both modes, and pattern 126 with the incline across the
// rows fails after developing.
TEST_F(FlatPlateTest, BracketPlatesDevelopAsPattern125AndRefuseAFlatIncline)
{
    for (int pattern : {125, 127, 1}) {
        std::unique_ptr<Item> item = make(1286, pattern, {});
        auto* bracket = static_cast<ItemClass1286*>(item.get());
        bracket->readDimensions();
        EXPECT_DOUBLE_EQ(bracket->I, 108) << pattern;
        EXPECT_DOUBLE_EQ(bracket->J, 214) << pattern;
        EXPECT_DOUBLE_EQ(bracket->K, 16) << pattern;
        EXPECT_EQ(bracket->buildParts(0, nullptr), 1) << pattern;
    }
    // Pattern 126 from the defaults' distance (93.75) and total height (322) gives their K back.
    std::unique_ptr<Item> derived = make(1286, 126, {{8, 322}, {10, (108 + 16) * sind(VectorAngle(305, 264, false, 0.01))}});
    auto* bracket = static_cast<ItemClass1286*>(derived.get());
    bracket->readDimensions();
    EXPECT_NEAR(bracket->K, 16, 1e-9);
    EXPECT_NEAR(bracket->T, 322, 1e-9);
    struct Case {
        std::initializer_list<std::pair<int, double>> values;
        int before, after;
    } cases[] = {
        {{{2, 0}}, ItemClass1286::Run, ItemClass1286::Run},
        {{{3, 0}}, ItemClass1286::Rise, ItemClass1286::Rise},
        {{{2, 0.001}}, ItemClass1286::Run, ItemClass1286::Run},
        {{{8, 322}, {10, 40}}, DimensionsValid, DimensionsRefused},
    };
    for (const Case& c : cases) {
        std::unique_ptr<Item> item = make(1286, 126, c.values);
        EXPECT_EQ(item->checkDimensions(0), c.before);
        item->buildParts(0, nullptr);
        EXPECT_EQ(item->checkDimensions(1), c.after);
    }
}

// The saddle plate at its defaults: beta exactly 45, phi 45 and the bolts at 240, 270 and 300 only; a
// cradle reaching the bottom edge or taking in the top corners answers the cradle height (the mend).
TEST_F(FlatPlateTest, SaddlePlatesPunchOnlyTheBoltsWithinTheCradle)
{
    std::unique_ptr<Item> item = make(1360, 1, {});
    auto* saddle = static_cast<ItemClass1360*>(item.get());
    saddle->readDimensions();
    EXPECT_NEAR(saddle->beta, 45, 1e-9);
    EXPECT_NEAR(saddle->phi, 45, 1e-9);
    EXPECT_NEAR(saddle->s, std::sqrt(2.0) * 300 - 300, 1e-9);
    std::vector<double> punched;
    for (int i = 0; i < saddle->np; ++i)
        if (saddle->boltPunched(i))
            punched.push_back(saddle->boltAngle(i));
    EXPECT_EQ(punched, (std::vector<double>{240, 270, 300}));
    EXPECT_EQ(saddle->buildParts(0, nullptr), 1);
    ASSERT_EQ(saddle->parts.count(), 1);
    EXPECT_EQ(saddle->parts.at(0)->islandCount(), 1 + 2 + 3);
    struct Case {
        std::initializer_list<std::pair<int, double>> values;
        int answer;
    } cases[] = {
        {{{1, 0}}, ItemClass1360::CradleHeight},
        {{{1, -10}}, ItemClass1360::CradleHeight},
        {{{1, 50}, {3, 400}}, ItemClass1360::CradleHeight},
        {{{2, 250}}, DimensionsValid},
        // The mend: a centre below the sides' tops (h -70) solves the triangle with the signed elevation.
        {{{2, 550}, {3, 280}}, DimensionsValid},
        {{{2, 550}}, ItemClass1360::CradleHeight},
        {{{3, 0}}, ItemClass1360::CradleRadius},
        {{{0, 0}}, ItemClass1360::Width},
    };
    for (const Case& c : cases)
        EXPECT_EQ(make(1360, 1, c.values)->checkDimensions(0), c.answer);
    // The shoulder of that low centre is short: the 45-degree line meets the circle 62.9 from the corner.
    std::unique_ptr<Item> low = make(1360, 1, {{2, 550}, {3, 280}});
    auto* lowSaddle = static_cast<ItemClass1360*>(low.get());
    lowSaddle->readDimensions();
    EXPECT_LT(lowSaddle->beta, 0);
    const double b = (0 - 300 + 550 - 480) * std::sqrt(0.5), c = 300.0 * 300 + 70 * 70 - 280.0 * 280;
    EXPECT_NEAR(lowSaddle->s, -b - std::sqrt(b * b - c), 1e-9);
}

// The ring flange: the first hole one pitch round with parameter 5 hidden (215), half a pitch when it is
// listed and not given; four segments cut 1.5 common steps round (45 degrees), each turned to end on the
// 180-degree line; two of four developed; the checks' answers.
TEST_F(FlatPlateTest, RingFlangesCutTheirSegmentsMidwayBetweenHoles)
{
    for (auto [pattern, first] : {std::pair{ItemClass1215::SlotsPattern, 30.0}, std::pair{1, 15.0}}) {
        std::unique_ptr<Item> item = make(1215, pattern, {});
        auto* flange = static_cast<ItemClass1215*>(item.get());
        flange->readDimensions();
        EXPECT_DOUBLE_EQ(flange->f[0], first) << pattern;
        EXPECT_DOUBLE_EQ(flange->parameterValueOrFallback(ItemClass1215::FirstAngle1), pattern == 1 ? first : 0);
    }
    std::unique_ptr<Item> item = make(1215, ItemClass1215::SlotsPattern, {});
    auto* flange = static_cast<ItemClass1215*>(item.get());
    flange->optionValue(ItemClass1215::Segments) = 4;
    flange->readDimensions();
    EXPECT_DOUBLE_EQ(flange->c0, 45);
    ASSERT_EQ(flange->buildParts(0, nullptr), 1);
    ASSERT_EQ(flange->parts.count(), 4);
    for (int i = 0; i < 4; ++i) {
        Part* segment = flange->parts.at(i);
        // Three whole holes and the outline; the later cut edge on the 180-degree line.
        ASSERT_EQ(segment->islandCount(), 4) << i;
        Extent box;
        segment->island(3)->extents(box, MaskContour);
        EXPECT_NEAR(box.min.x, -300, 1e-6) << i;
        EXPECT_NEAR(box.max.x, 0, 1e-6) << i;
        EXPECT_NEAR(box.min.y, 0, 1e-6) << i;
        EXPECT_NEAR(segment->island(3)->signedArea(), Pi * (300 * 300 - 200 * 200) / 4, 1e-3) << i;
    }
    std::unique_ptr<Item> two = make(1215, 1, {{5, 30}, {9, 30}});
    two->optionValue(ItemClass1215::Segments) = 4;
    two->optionValue(ItemClass1215::SegmentsDeveloped) = 2;
    ASSERT_EQ(two->buildParts(0, nullptr), 1);
    EXPECT_EQ(two->parts.count(), 2);
    struct Case {
        int pattern;
        std::initializer_list<std::pair<int, double>> values;
        int answer;
    } cases[] = {
        {1, {}, DimensionsValid},
        {1, {{1, 600}}, DimensionsRefused},
        {1, {{2, 590}}, DimensionsRefused},
        {1, {{6, 590}}, ItemClass1215::SecondCircleRefused},
        {1, {{6, 410}}, ItemClass1215::SecondCircleRefused},
        // Without second holes the second circle is not checked.
        {1, {{6, 590}, {7, 0}}, DimensionsValid},
        {1, {{4, 1e7}}, ItemClass1215::Count1},
        {ItemClass1215::PiecesPattern, {}, DimensionsValid},
    };
    for (const Case& c : cases)
        EXPECT_EQ(make(1215, c.pattern, c.values)->checkDimensions(0), c.answer);
}

// Curved slots of one circle must stay apart: N slots of length L on the pitch radius P each span
// L 180 / (P pi) degrees and their half-round ends of the half width h, so neighbours meet at the length
// whose gap 360 / N - span has the chord 2 P sin(gap / 2) = 2 h. Just below it the slots are cut, just above
// the slot length is refused (10 on circle 1, 11 on circle 2); a single slot is refused when its own ends
// meet round the circle, and a slot longer than its share of the circle whatever its width. (That the
// accepted slots lie apart is measured through itemrun.)
TEST_F(FlatPlateTest, RingFlangeSlotsThatMeetTheirNeighboursAreRefused)
{
    // The length at which the slots of a circle touch.
    auto touching = [](double P, double h, int N) { return (360.0 / N - 2 * RadToDeg(std::asin(h / P))) * P * Pi / 180; };
    const double L1 = touching(275, 7.5, 12), L2 = touching(225, 7.5, 12), single = touching(275, 7.5, 1);
    struct Case {
        int pattern;
        std::initializer_list<std::pair<int, double>> values;
        int answer;
    } cases[] = {
        {ItemClass1215::SlotsPattern, {{10, L1 - 0.01}}, DimensionsValid},
        {ItemClass1215::SlotsPattern, {{10, L1 + 0.01}}, ItemClass1215::SlotLength1},
        {ItemClass1215::SlotsPattern, {{10, 2 * L1}}, ItemClass1215::SlotLength1},
        {ItemClass1215::TwoSlotsPattern, {{10, 40}, {11, L2 - 0.01}}, DimensionsValid},
        {ItemClass1215::TwoSlotsPattern, {{10, 40}, {11, L2 + 0.01}}, ItemClass1215::SlotLength2},
        {ItemClass1215::TwoSlotsPattern, {{10, L1 + 0.01}, {11, L2 + 0.01}}, ItemClass1215::SlotLength1},
        {ItemClass1215::SlotsPattern, {{4, 1}, {10, single - 0.01}}, DimensionsValid},
        {ItemClass1215::SlotsPattern, {{4, 1}, {10, single + 0.01}}, ItemClass1215::SlotLength1},
    };
    for (const Case& c : cases) {
        std::unique_ptr<Item> item = make(1215, c.pattern, c.values);
        EXPECT_EQ(item->checkDimensions(0), c.answer) << c.pattern << " " << c.values.begin()[c.values.size() - 1].second;
    }
}

} // namespace
