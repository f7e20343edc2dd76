// The gored round bend: the parameters a new item grows through its versions, the gore sizes and the two
// radius conventions, its checks and the automatic grouping of the gores against the sheets.

#include "foundation/Trig.h"
#include "geometry/Island.h"
#include "items/components/SegmentedBend.h"
#include "items/model/Def3DFace.h"
#include "items/model/Def3DLine.h"
#include "items/model/Pattern3d.h"
#include "foundation/Archive.h"
#include "items/model/tests/ItemRecordKit.h"
#include "items/round/ItemClass1009.h"
#include "items/round/tests/RoundTestKit.h"

#include <algorithm>
#include <cmath>
#include <map>
#include <random>
#include <vector>

namespace itemtest {
namespace {

enum : int { GoredTestDiameter, GoredTestRadius, GoredTestAngle, GoredTestExt1, GoredTestExt2, GoredTestDiameter2,
             GoredTestShift, GoredTestTail };
enum : int { GoredTestCount = 0, GoredTestOneByOne = 3, GoredTestAutoGroup = 9, GoredTestGroupFirst = 14,
             GoredTestGroupLast = 15, GoredTestJoint = 16, GoredTestPieces = 2, GoredTestAllInOne = 18 };

class GoredBendTest : public ItemTest {
protected:
    void SetUp() override
    {
        ItemTest::SetUp();
        InstallRoundClassesOnce();
    }
    TestOwner owner;
};

// A new item of an unnamed pattern climbs from version 1 to the current one: 10 parameters and 23 options,
// the hidden ones hidden, the shift calculated 0, the third joint kind message 38.
TEST_F(GoredBendTest, NewItemUpgradesToTheCurrentVersion)
{
    auto item = MakeRoundItem<ItemClass1009>(owner, 1);
    EXPECT_EQ(item->parameterSetVersion, ItemClass1009::CurrentVersion);
    ASSERT_EQ(item->parameters.count(), 10);
    ASSERT_EQ(item->options.count(), 23);
    for (int k : {4, 5, 7, 8, 11, 12, 13, 17, 20})
        EXPECT_FALSE(item->isOptionActive(k)) << "option " << k;
    for (int k : {0, 1, 2, 3, 6, 9, 10, 14, 15, 16, 18, 19, 21, 22})
        EXPECT_TRUE(item->isOptionActive(k)) << "option " << k;
    EXPECT_FALSE(item->isParameterActive(GoredTestDiameter2));
    EXPECT_FALSE(item->isParameterActive(GoredTestTail));
    EXPECT_EQ(item->parameter(GoredTestShift)->state, 3);
    EXPECT_EQ(item->parameter(GoredTestShift)->value, 0);
    EXPECT_EQ(item->optionValue(2), 1);
    auto* joint = dynamic_cast<ChoiceOption*>(item->option(GoredTestJoint));
    ASSERT_TRUE(joint);
    ASSERT_EQ(joint->choices.size(), 3u);
    EXPECT_EQ(joint->choices[2], 38);
    // The centreline family and the model-only patterns.
    auto centre = MakeRoundItem<ItemClass1009>(owner, 97);
    EXPECT_EQ(centre->parameter(GoredTestRadius)->label, 116);
    EXPECT_TRUE(centre->isParameterActive(GoredTestDiameter2));
    EXPECT_FALSE(centre->isOptionActive(GoredTestAutoGroup));
    auto model = MakeRoundItem<ItemClass1009>(owner, 2523);
    EXPECT_EQ(model->kind(), ItemKindModelOnly);
    EXPECT_EQ(model->category(), CategoryRoundAlternative);
    EXPECT_TRUE(model->isOptionActive(20));
    EXPECT_FALSE(model->isOptionActive(1));
}

// The record of the first parameter set, as the constructor of that set wrote it: five dimensions and
// fourteen options, the pieces round not yet given.
Bytes GoredVersionOne()
{
    const int32_t noYes[] = {65, 66}, measures[] = {113, 114, 115};
    return ItemFile(
        1009, 1, 1,
        {LengthParameter(76, 0, 400), LengthParameter(6, 1, 200), LengthParameter(3, 2, 90, {}, ParameterInput, 0),
         LengthParameter(5, 3, 50), LengthParameter(4, 4, 50)},
        {RangeOptionBlock(IntegerOption::TypeId, 78, 0, 4, 2, 20, OptionKindInteger),
         RangeOptionBlock(RangeOption::TypeId, 98, 1, 0, 0, 360, OptionKindNumber),
         RangeOptionBlock(IntegerOption::TypeId, 99, 2, 0, 1, 6, OptionKindInteger),
         ChoiceOptionBlock(100, 3, 0, {noYes[0], noYes[1]}, OptionKindChoice),
         RangeOptionBlock(IntegerOption::TypeId, 101, 4, 0, 0, 10, OptionKindInteger),
         RangeOptionBlock(IntegerOption::TypeId, 102, 5, -1, -1, 40, OptionKindInteger),
         ChoiceOptionBlock(112, 6, 0, {measures[0], measures[1], measures[2]}, OptionKindChoice),
         RangeOptionBlock(RangeOption::TypeId, 105, 7, 0, 0, 100, OptionKindNumber),
         RangeOptionBlock(IntegerOption::TypeId, 106, 8, 30, 0, 90, OptionKindInteger),
         ChoiceOptionBlock(107, 9, 0, {noYes[0], noYes[1]}, OptionKindChoice),
         RangeOptionBlock(IntegerOption::TypeId, 108, 10, 0, 0, 90, OptionKindInteger),
         RangeOptionBlock(RangeOption::TypeId, 109, 11, 0, 0, 100, OptionKindNumber, UnitKindPlain, {}, 1),
         RangeOptionBlock(IntegerOption::TypeId, 110, 12, 4, 1, 99, OptionKindInteger),
         RangeOptionBlock(IntegerOption::TypeId, 111, 13, 0, 0, 99, OptionKindInteger)});
}

// A first-set record read from a file climbs to the current set as a new item does; the current record it
// then writes reads back and writes again byte for byte (cmp).
TEST_F(GoredBendTest, FirstRecordUpgradesAndTheCurrentOneRoundTrips)
{
    CreateDirectoryA((std::string(BINARY_DIR) + "/items/round/golden").c_str(), nullptr);
    const std::string older = std::string(BINARY_DIR) + "/items/round/golden/1009-version-1.bin";
    // The current record written once and, read back, written again: CTest compares the two with cmp.
    const std::string folder = std::string(BINARY_DIR) + "/items/round/golden/";
    const std::string once = folder + "1009-version-11.golden", twice = folder + "1009-version-11.rewritten";
    archivetest::WriteFileBytes(older, GoredVersionOne());
    std::unique_ptr<Item> item;
    {
        Archive archive(older.c_str(), ArchiveRead);
        item.reset(archive.readObjectAs<Item>());
        ASSERT_FALSE(archive.failed());
    }
    ASSERT_NE(dynamic_cast<ItemClass1009*>(item.get()), nullptr);
    item->ensureCalculated();
    EXPECT_EQ(item->parameterSetVersion, ItemClass1009::CurrentVersion);
    EXPECT_EQ(item->parameters.count(), 10);
    EXPECT_EQ(item->options.count(), 23);
    for (int k : {4, 5, 7, 8, 11, 12, 13, 17, 20})
        EXPECT_FALSE(item->isOptionActive(k)) << "option " << k;
    EXPECT_FALSE(item->isParameterActive(GoredTestDiameter2));
    EXPECT_FALSE(item->isParameterActive(GoredTestTail));
    EXPECT_EQ(item->parameter(GoredTestShift)->state, 3);
    EXPECT_EQ(item->optionValue(2), 1);
    for (const std::string& path : {once, twice}) {
        Archive archive(path.c_str(), ArchiveWrite);
        ASSERT_EQ(archive.writeObject(item.get()), 1);
        ASSERT_EQ(archive.close(), 1);
        Archive again(path.c_str(), ArchiveRead);
        item.reset(again.readObjectAs<Item>());
        ASSERT_NE(item, nullptr);
        item->ensureCalculated();
    }
    EXPECT_EQ(archivetest::ReadFileBytes(once), archivetest::ReadFileBytes(twice));
}

// Defaults (D 400, r 200, A 90, 4 gores): half gores of 15 degrees; the whole gore's length at the throat,
// centreline and heel; the centreline arc as the cost measure.
TEST_F(GoredBendTest, DefaultGoreSizes)
{
    auto item = MakeRoundItem<ItemClass1009>(owner, 1);
    ASSERT_EQ(item->checkDimensions(0), DimensionsValid);
    item->readDimensions();
    ASSERT_TRUE(item->bend);
    const double h = item->bend->halfMitre;
    EXPECT_NEAR(h, 15, 1e-12);
    EXPECT_NEAR(2 * tand(h) * 200, 107.180, 5e-4);
    EXPECT_NEAR(2 * tand(h) * item->bend->centreRadius, 214.359, 5e-4);
    EXPECT_NEAR(2 * tand(h) * item->bend->heelRadius, 321.539, 5e-4);
    EXPECT_NEAR(item->costMeasure(), 628.319, 5e-4);
    item->developFlatPattern();
    EXPECT_EQ(item->parts.count(), 1);   // the gores in one strip
    item->option(GoredTestOneByOne)->value = 1;
    item->developFlatPattern();
    EXPECT_EQ(item->parts.count(), 4);
}

// The joints between gores are costed on connector reference 1: two joint edges for each of the n - 1
// joints, on the side of the pass that builds.
TEST_F(GoredBendTest, JointConnectorCountsTwoEdgesPerJoint)
{
    for (int n : {2, 4, 7}) {
        owner.connectorQuantities.clear();
        auto item = MakeRoundItem<ItemClass1009>(owner, 1);
        item->option(GoredTestCount)->value = n;
        item->readDimensions();
        ASSERT_EQ(owner.connectorQuantities.count({1, 0}), 1u) << n;
        EXPECT_EQ((owner.connectorQuantities[{1, 0}]), 2 * n - 2) << n;
        EXPECT_EQ(owner.connectorQuantities.size(), 1u) << n;
    }
}

// Laid flat gore by gore, a whole gore of the defaults spans the girth pi D = 1256.637 (its steps arcs, not
// chords), and at every girth position phi from the throat its generator is 2 (R - D / 2 cos phi) tan h long:
// the cut curve, within 1e-6 of the size, on 4 gores and on 6 gores of 60 degrees.
TEST_F(GoredBendTest, WholeGoreFollowsItsCutCurve)
{
    for (int gores : {4, 6}) {
        auto item = MakeRoundItem<ItemClass1009>(owner, 1);
        item->option(GoredTestCount)->value = gores;
        item->option(GoredTestOneByOne)->value = 1;
        if (gores == 6)
            item->parameter(GoredTestAngle)->value = 60;
        ASSERT_EQ(item->checkDimensions(0), DimensionsValid);
        item->developFlatPattern();
        ASSERT_EQ(item->parts.count(), gores);
        const double R = item->bend->centreRadius, t = tand(item->bend->halfMitre), D = 400;
        Island* outline = RoundIslandsOfKind(*item->parts.at(1), IslandOuter).at(0);
        const Extent box = RoundIslandBox(*outline);
        EXPECT_NEAR(box.maxX() - box.minX(), Pi * D, 1e-6 * D) << gores;
        // The generator at each girth position: the lowest and highest corner standing there.
        std::map<long long, std::pair<double, double>> spans;
        for (IslandPath* path : outline->paths)
            for (PathElement* element : path->elements) {
                const Point3 p = element->startPoint();
                if (IsNoPoint(p))
                    continue;   // a mark
                auto [it, fresh] = spans.try_emplace(std::llround((p.x - box.minX()) * 1e6), p.y, p.y);
                it->second.first = std::min(it->second.first, p.y);
                it->second.second = std::max(it->second.second, p.y);
            }
        ASSERT_GE(spans.size(), 24u) << gores;
        // Opened at the throat or at the heel: the shorter of the two readings of phi.
        const double atSeam = spans.begin()->second.second - spans.begin()->second.first;
        const double phi0 = std::fabs(atSeam - 2 * (R - D / 2) * t) < std::fabs(atSeam - 2 * (R + D / 2) * t) ? 0 : Pi;
        for (const auto& [x, span] : spans) {
            const double phi = phi0 + x * 1e-6 / (D / 2);
            EXPECT_NEAR(span.second - span.first, 2 * (R - D / 2 * std::cos(phi)) * t, 1e-6 * D)
                << gores << " at " << x * 1e-6;
        }
    }
}

// Pattern 231 replaces the last gore by a straight tail: gores one by one, n - 1 gores and the tail.
TEST_F(GoredBendTest, TailPieceReplacesTheLastGore)
{
    auto item = MakeRoundItem<ItemClass1009>(owner, 231);
    EXPECT_TRUE(item->isParameterActive(GoredTestTail));
    EXPECT_TRUE(item->isParameterActive(GoredTestDiameter2));
    item->parameter(GoredTestTail)->value = 150;
    item->option(GoredTestOneByOne)->value = 1;
    ASSERT_EQ(item->checkDimensions(0), DimensionsValid);
    item->developFlatPattern();
    EXPECT_EQ(item->parts.count(), 4);
}

// Pattern 231's model stops the gores at the last joint and runs the tail from there: at 90 degrees the
// outlet end stands the tail's length past Q (centre C, radius R) and the extension further on, square to the
// outlet; without the tail the model ends at R + E2.
TEST_F(GoredBendTest, TailPieceInTheModel)
{
    const double tail = 150;
    auto reach = [&](int pattern) {
        auto item = MakeRoundItem<ItemClass1009>(owner, pattern);
        if (pattern == 231)
            item->parameter(GoredTestTail)->value = tail;
        item->buildModel(0, 1);
        Point3D low(1e300, 1e300, 1e300), high(-1e300, -1e300, -1e300);
        if (item->model)
            for (const Def3DFace* face : item->model->faces)
                face->extendExtents(low, high);
        item->readDimensions();
        return std::make_pair(high.x, item->bend->centreRadius + item->parameterValue(GoredTestExt2));
    };
    const auto [withTail, end231] = reach(231);
    EXPECT_NEAR(withTail, end231 + tail, 1e-6);
    const auto [plain, end1] = reach(1);
    EXPECT_NEAR(plain, end1, 1e-6);
}

// The outlet's extension line starts where the last piece ends: at the tail's end T for pattern 231, at the
// gores' end Q otherwise. The model's reference point is the corner of the two centrelines, and the point
// list holds the first leg's end there (the corner lies tan(A / 2) R up the inlet's centreline).
TEST_F(GoredBendTest, OutletLineReferencePointAndLegEnd)
{
    const double tail = 150;
    for (int pattern : {1, 231}) {
        for (double A : {90.0, 60.0}) {
            auto item = MakeRoundItem<ItemClass1009>(owner, pattern);
            item->parameter(GoredTestAngle)->value = A;
            if (pattern == 231)
                item->parameter(GoredTestTail)->value = tail;
            item->buildModel(0, 1);
            ASSERT_TRUE(item->model);
            item->readDimensions();
            const double R = item->bend->centreRadius, E2 = item->parameterValue(GoredTestExt2);
            const Point3D Q = Point3D(R, 0, 0).polarXY(R, 180 - A);
            const Point3D T = pattern == 231 ? Q.polarXY(tail, 90 - A) : Q;
            std::vector<const Def3DLine*> extensions;
            for (const Def3D* entity : item->model->entities)
                if (entity->entityKind() == EntityLine && entity->style == 63)
                    extensions.push_back(static_cast<const Def3DLine*>(entity));
            ASSERT_EQ(extensions.size(), 2u) << pattern << " " << A;
            const Def3DLine& outlet = *extensions[1];
            EXPECT_NEAR(outlet.from.distanceTo(T), 0, 1e-9) << pattern << " " << A;
            EXPECT_NEAR(outlet.to.distanceTo(T.polarXY(E2, 90 - A)), 0, 1e-9) << pattern << " " << A;
            const Point3D corner(0, tand(A / 2) * R, 0);
            EXPECT_NEAR(item->model->referencePoint.distanceTo(corner), 0, 1e-9) << pattern << " " << A;
            // The point list is refilled, not grown, by a second build.
            item->buildModel(0, 1);
            ASSERT_EQ(item->points.count(), 1);
            EXPECT_NEAR(item->points.at(0).distanceTo(corner), 0, 1e-9);
            EXPECT_EQ(item->points.at(0).style, -1);
        }
    }
}

// The radius's special values and the fallback shown in either convention; a mitre's convention switch moves
// the extensions instead of the radius.
TEST_F(GoredBendTest, RadiusSpecialValuesAndConventions)
{
    struct Case {
        double radius;
        int centreline;
        double throat, fallback;
    } cases[] = {
        {1000000, 0, 400, 400}, {1000001, 0, 200, 200}, {1000000, 1, 400, 600}, {1000001, 1, 200, 400},
        {500, 1, 300, 1000000}, {300, 0, 300, 1000000},
    };
    for (const Case& c : cases) {
        owner.setting = c.centreline;
        auto item = MakeRoundItem<ItemClass1009>(owner, 1);
        item->parameter(GoredTestRadius)->value = c.radius;
        item->readDimensions();
        EXPECT_NEAR(item->throat, c.throat, 1e-9) << c.radius << " " << c.centreline;
        EXPECT_NEAR(item->parameter(GoredTestRadius)->fallback, c.fallback, 1e-9) << c.radius;
    }
    owner.setting = 0;
    auto mitre = MakeRoundItem<ItemClass1009>(owner, 1);
    mitre->option(GoredTestCount)->value = 2;
    mitre->parameter(GoredTestRadius)->value = 0;
    ASSERT_TRUE(mitre->isMitre());
    mitre->radiusToCentre();
    const double shift = tand(45) * 200;
    EXPECT_NEAR(mitre->parameterValue(GoredTestExt1), 50 + shift, 1e-9);
    EXPECT_NEAR(mitre->parameterValue(GoredTestExt2), 50 + shift, 1e-9);
    EXPECT_EQ(mitre->parameterValue(GoredTestRadius), 0);
    EXPECT_EQ(mitre->parameter(GoredTestRadius)->label, 116);
    mitre->radiusToThroat();
    EXPECT_NEAR(mitre->parameterValue(GoredTestExt1), 50, 1e-9);
    // A bend that is not a mitre moves its radius by half the diameter.
    auto bend = MakeRoundItem<ItemClass1009>(owner, 1);
    bend->radiusToCentre();
    EXPECT_EQ(bend->parameterValue(GoredTestRadius), 400);
    EXPECT_EQ(bend->parameterValue(GoredTestExt1), 50);
}

// With the radius from the leg lengths (option 22) the radius follows the shorter leg and the longer leg's
// surplus goes to its extension; measured with the extensions, they come off the legs first.
TEST_F(GoredBendTest, RadiusFromLegLengths)
{
    struct Case {
        int legs;
        double leg1, leg2, radius, extension1, extension2;
    } cases[] = {
        {1, 400, 400, 200, 50, 50},   // tan 45 = 1: J = 400, r = 400 - D / 2
        {1, 400, 500, 200, 50, 150},  // the second leg 100 longer
        {1, 600, 400, 200, 250, 50},  // the first leg 200 longer
        {2, 450, 450, 200, 50, 50},   // both legs less the extensions of 50
    };
    for (const Case& c : cases) {
        auto item = MakeRoundItem<ItemClass1009>(owner, 1);
        item->option(22)->value = c.legs;
        item->parameter(8)->value = c.leg1;
        item->parameter(9)->value = c.leg2;
        item->readDimensions();
        EXPECT_NEAR(item->throat, c.radius, 1e-9) << c.leg1 << " " << c.leg2;
        EXPECT_NEAR(item->parameterValue(GoredTestRadius), c.radius, 1e-9);
        EXPECT_EQ(item->parameter(GoredTestRadius)->state, 1);
        EXPECT_NEAR(item->extension1, c.extension1, 1e-9);
        EXPECT_NEAR(item->extension2, c.extension2, 1e-9);
    }
}

// The checks answer the first dimension out of range; an extension may reach back to the half gore's throat
// only on the model-only pattern 2523.
TEST_F(GoredBendTest, ChecksNameTheDimension)
{
    struct Case {
        int pattern, parameter;
        double value;
        int answer;
    } cases[] = {
        {1, GoredTestDiameter, 0, GoredTestDiameter},
        {1, GoredTestAngle, 0.5, GoredTestAngle},
        {1, GoredTestAngle, 361, GoredTestAngle},
        {1, GoredTestRadius, 4.9, GoredTestRadius},
        {1, GoredTestRadius, 5, DimensionsValid},
        {2523, GoredTestRadius, -1, DimensionsValid},
    };
    for (const Case& c : cases) {
        auto item = MakeRoundItem<ItemClass1009>(owner, c.pattern);
        item->parameter(c.parameter)->value = c.value;
        EXPECT_EQ(item->checkDimensions(0), c.answer) << c.pattern << " " << c.parameter << " " << c.value;
    }
    for (int pattern : {1, 2523}) {
        auto item = MakeRoundItem<ItemClass1009>(owner, pattern);
        item->readDimensions();
        item->parameter(GoredTestExt1)->value = -item->bend->throatHalfStraight;
        EXPECT_EQ(item->checkDimensions(0), pattern == 2523 ? int(DimensionsValid) : int(GoredTestExt1)) << pattern;
    }
}

// With every part too large the grouping tries 1-1, 1-2, 1-3, 1-4, 2-2, 2-3, 2-4, 3-3, 3-4, 4-4, then the
// gores one by one, and stops there; a part that fits stops it at once and keeps the group that fitted.
TEST_F(GoredBendTest, AutomaticGroupingEnds)
{
    auto item = MakeRoundItem<ItemClass1009>(owner, 1);
    item->option(GoredTestAutoGroup)->value = 1;
    owner.tooLarge = true;
    item->developFlatPattern();
    EXPECT_EQ(item->developments, 12);   // the first try, ten groups, the gores one by one
    EXPECT_EQ(item->parts.count(), 4);
    EXPECT_EQ(item->optionValue(GoredTestGroupFirst), 0);
    EXPECT_EQ(item->optionValue(GoredTestGroupLast), 0);

    owner.tooLarge = false;
    auto fits = MakeRoundItem<ItemClass1009>(owner, 1);
    fits->option(GoredTestAutoGroup)->value = 1;
    fits->developFlatPattern();
    EXPECT_EQ(fits->developments, 1);
    // 100 gores still end: the pairs of a hundred gores and the one-by-one round.
    owner.tooLarge = true;
    auto many = MakeRoundItem<ItemClass1009>(owner, 1);
    many->option(GoredTestAutoGroup)->value = 1;
    many->option(GoredTestCount)->value = 20;
    many->developFlatPattern();
    EXPECT_EQ(many->developments, 1 + 20 * 21 / 2 + 1);
}

// Sheets of one size: a part fits when its contour's box fits either way round (a box equal to the sheet fits).
class SheetOwner : public TestOwner {
public:
    bool partsTooLarge(const DynPtrArray<Part>& tried, std::vector<int32_t>& indexes) override
    {
        for (int i = 0; i < tried.count(); ++i) {
            const Extent box = PartBox(*tried.at(i));
            const double w = box.max.x - box.min.x, h = box.max.y - box.min.y;
            if (!((w <= width && h <= height) || (h <= width && w <= height)))
                indexes.push_back(i);
        }
        return !indexes.empty();
    }
    static Extent PartBox(const Part& part)
    {
        std::unique_ptr<Part> copy(part.clone());
        Extent box;
        copy->extents(box, MaskContour);
        return box;
    }
    double width = 1e9, height = 1e9;
};

struct GroupingCase {
    int pattern, gores, pieces, allInOne, oneByOne;
};

// What a grouping leaves: the groupings tried, the group kept and each part's box and islands.
struct GroupingResult {
    int tried = 0, developed = 0, first = 0, last = 0;
    std::vector<double> boxes;
    std::vector<int> islands;
};

GroupingResult Group(SheetOwner& owner, const GroupingCase& c, bool everyGrouping, int autoGroup = 1, int first = 0,
                     int last = 0)
{
    auto item = std::make_unique<ItemClass1009>(c.pattern);
    item->setOwner(&owner);
    item->ensureCalculated();
    item->option(GoredTestCount)->value = c.gores;
    item->option(GoredTestPieces)->value = c.pieces;
    item->option(GoredTestAllInOne)->value = c.allInOne;
    if (item->isOptionActive(GoredTestOneByOne))
        item->option(GoredTestOneByOne)->value = c.oneByOne;
    item->option(GoredTestAutoGroup)->value = autoGroup;
    item->option(GoredTestGroupFirst)->value = first;
    item->option(GoredTestGroupLast)->value = last;
    item->developEveryGrouping = everyGrouping;
    item->developFlatPattern();
    GroupingResult r{item->developments, item->groupingsDeveloped, int(item->optionValue(GoredTestGroupFirst)),
                     int(item->optionValue(GoredTestGroupLast)), {}, {}};
    for (int i = 0; i < item->parts.count(); ++i) {
        const Extent box = SheetOwner::PartBox(*item->parts.at(i));
        r.boxes.insert(r.boxes.end(), {box.min.x, box.min.y, box.max.x, box.max.y});
        r.islands.push_back(item->parts.at(i)->islandCount());
    }
    return r;
}

// Skipping the groupings that hold a run of gores already found too large keeps the grouping chosen and its
// parts as developing every grouping does: on sheets that fit everything, nothing, the box of one grouping's
// largest part exactly (a tie) and random sizes between a single gore's part and the whole bend's strip.
TEST_F(GoredBendTest, SkippedGroupingsChooseAsEveryGroupingDeveloped)
{
    const GroupingCase cases[] = {
        {1, 4, 1, 0, 0}, {1, 7, 1, 0, 0}, {1, 12, 2, 0, 0}, {1, 3, 1, 1, 0}, {1, 2, 1, 0, 0}, {1, 1, 1, 0, 0},
        {1, 6, 1, 0, 1}, {231, 6, 1, 0, 0}, {231, 3, 2, 0, 0}, {83, 5, 1, 0, 0}, {97, 5, 1, 0, 0},
    };
    std::mt19937 random(7);
    for (const GroupingCase& c : cases) {
        SheetOwner owner;
        const GroupingResult whole = Group(owner, c, true, 0);
        owner.width = owner.height = 0;
        const GroupingResult single = Group(owner, c, true);
        std::vector<std::pair<double, double>> sheets = {{1e9, 1e9}, {0, 0}};
        double small = 1e9, large = 0;
        for (const GroupingResult* r : {&whole, &single})
            for (size_t i = 0; i + 3 < r->boxes.size(); i += 4) {
                const double w = r->boxes[i + 2] - r->boxes[i], h = r->boxes[i + 3] - r->boxes[i + 1];
                small = std::min(small, std::max(w, h));
                large = std::max(large, std::max(w, h));
            }
        // The largest part of the groups 1-2 and 2-3 exactly.
        for (int last : {2, 3}) {
            owner.width = owner.height = 1e9;
            const GroupingResult group = Group(owner, c, true, 0, last - 1, last);
            double w = 0, h = 0;
            for (size_t i = 0; i + 3 < group.boxes.size(); i += 4) {
                w = std::max(w, group.boxes[i + 2] - group.boxes[i]);
                h = std::max(h, group.boxes[i + 3] - group.boxes[i + 1]);
            }
            sheets.emplace_back(w, h);
        }
        std::uniform_real_distribution<double> between(small * 0.9, large * 1.1);
        for (int k = 0; k < 6; ++k)
            sheets.emplace_back(between(random), between(random));
        for (const auto& [w, h] : sheets) {
            owner.width = w;
            owner.height = h;
            const GroupingResult plain = Group(owner, c, true), skipping = Group(owner, c, false);
            const std::string where = "pattern " + std::to_string(c.pattern) + ", " + std::to_string(c.gores) +
                                      " gores, sheet " + std::to_string(w) + " x " + std::to_string(h);
            EXPECT_EQ(skipping.tried, plain.tried) << where;
            EXPECT_EQ(skipping.first, plain.first) << where;
            EXPECT_EQ(skipping.last, plain.last) << where;
            EXPECT_EQ(skipping.boxes, plain.boxes) << where;
            EXPECT_EQ(skipping.islands, plain.islands) << where;
            EXPECT_LE(skipping.developed, plain.developed) << where;
        }
    }
    // Nothing fits at 12 gores: the whole bend, 1-1 ... 1-11, the gores one by one; no other is developed.
    SheetOwner none;
    none.width = none.height = 0;
    const GroupingResult tiny = Group(none, {1, 12, 1, 0, 0}, false);
    EXPECT_EQ(tiny.tried, 1 + 12 * 13 / 2 + 1);
    EXPECT_EQ(tiny.developed, 12 + 1);
}

} // namespace
} // namespace itemtest
