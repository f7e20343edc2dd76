// The cone-ended body: the checks in their order (the last failing one decides), what readDimensions makes
// of the special values, an older record brought up to date, and the round pieces against their closed
// forms: slant radius W / cos A, half sweep 180 cos A, outer arcs of pi W per half, strips of girth pi W.
// Dimensions the checks refuse draw no piece they would spoil.

#include "items/transitions/ItemClass1273.h"

#include "foundation/Trig.h"
#include "geometry/ArcElement.h"
#include "geometry/Island.h"
#include "geometry/IslandPath.h"
#include "geometry/Part.h"
#include "items/model/Def3DLine.h"
#include "items/model/Pattern3d.h"
#include "items/model/tests/ItemRecordKit.h"
#include "items/model/tests/ItemTestKit.h"
#include "items/transitions/tests/BodyItemTestKit.h"

#include <cmath>
#include <memory>
#include <string>
#include <vector>

#include <windows.h>

namespace itemtest {
namespace {

using ConeEnded = ItemClass1273;

class ConeEndedBodyTest : public ItemTest {
protected:
    using Values = BodyValues;
    std::unique_ptr<ConeEnded> make(int pattern, const Values& values = {})
    {
        return MakeBodyItem<ConeEnded>(pattern, owner, values);
    }
    std::unique_ptr<ConeEnded> develop(int pattern, const Values& values = {})
    {
        auto item = make(pattern, values);
        item->developFlatPattern();
        return item;
    }
    static std::vector<std::string> titles(ConeEnded& item)
    {
        std::vector<std::string> names;
        for (int i = 0; i < item.parts.count(); ++i)
            names.emplace_back(item.parts.at(i)->name.c_str());
        return names;
    }
    // The arcs of a part's outline of the radius, summed by length.
    static double arcLength(Part& part, double radius)
    {
        double sum = 0;
        Island* island = part.island(0);
        for (int p = 0; p < island->pathCount(); ++p)
            for (int e = 0; e < island->path(p)->count(); ++e)
                if (auto* arc = dynamic_cast<ArcElement*>(island->path(p)->element(e));
                    arc && std::fabs(arc->radius() - radius) < 1e-9)
                    sum += arc->length();
        return sum;
    }
    static bool allFinite(ConeEnded& item)
    {
        for (int i = 0; i < item.parts.count(); ++i) {
            Extent box;
            item.parts.at(i)->island(0)->extents(box, MaskContour);
            for (double x : {box.minX(), box.minY(), box.maxX(), box.maxY()})
                if (!std::isfinite(x))
                    return false;
        }
        return true;
    }
    TestOwner owner;
};

TEST_F(ConeEndedBodyTest, ChecksRunInOrderAndTheLastFailingOneDecides)
{
    const struct {
        const char* name;
        int pattern;
        bool imperial;
        Values values;
        int answer;
    } cases[] = {
        {"round defaults", 309, false, {}, DimensionsValid},
        {"arched defaults", 313, false, {}, DimensionsValid},
        {"every pattern's defaults", 314, false, {}, DimensionsValid},
        {"834 defaults", 834, false, {}, DimensionsValid},
        {"imperial defaults", 316, true, {}, DimensionsValid},
        {"slope 75", 309, false, {{ConeEnded::Slope, 75}}, DimensionsValid},
        {"slope 76", 309, false, {{ConeEnded::Slope, 76}}, ConeEnded::Slope},
        {"negative slope", 313, false, {{ConeEnded::Slope, -1}}, ConeEnded::Slope},
        {"316 depth M / 2", 316, false, {{ConeEnded::Depth, 200}}, DimensionsValid},
        {"316 depth above M / 2", 316, false, {{ConeEnded::Depth, 200.001}}, ConeEnded::Depth},
        {"309 body shorter than the main's radius", 309, false, {{ConeEnded::Length, 210}}, ConeEnded::Length},
        {"314 has no main: the same length passes", 314, false, {{ConeEnded::Length, 210}}, DimensionsValid},
        {"313 opening leaves less than the unit", 313, false, {{ConeEnded::ConeOpening, 390}},
         ConeEnded::ConeOpening},
        {"313 opening special value counts as stored", 313, false, {{ConeEnded::ConeOpening, SpecialValueBase + 1}},
         ConeEnded::ConeOpening},
        {"saddle override above L", 309, false, {{ConeEnded::SaddleOverride, 301}}, ConeEnded::SaddleOverride},
        {"negative saddle override", 319, false, {{ConeEnded::SaddleOverride, -1}}, ConeEnded::SaddleOverride},
        {"main narrower than the body", 309, false, {{ConeEnded::MainDiameter, 399}}, ConeEnded::MainDiameter},
        {"radius below the unit and slope 76: the slope", 309, false, {{ConeEnded::Radius, 10}, {ConeEnded::Slope, 76}},
         ConeEnded::Slope},
        {"slope 76 and a short body: the length", 309, false, {{ConeEnded::Slope, 76}, {ConeEnded::Length, 210}},
         ConeEnded::Length},
        {"radius of one inch", 314, true, {{ConeEnded::Radius, 1}}, DimensionsValid},
        {"radius below one millimetre unit", 314, false, {{ConeEnded::Radius, 24}}, ConeEnded::Radius},
    };
    for (const auto& c : cases) {
        GetDatabase().setup().unitSystem = c.imperial ? 1 : 0;
        auto item = make(c.pattern, c.values);
        EXPECT_EQ(item->checkDimensions(0), c.answer) << c.name;
    }
    auto hidden = make(314);
    hidden->parameter(ConeEnded::Depth)->value = 3e9;
    EXPECT_EQ(hidden->checkDimensions(0), ConeEnded::Depth);
}

TEST_F(ConeEndedBodyTest, SpecialValuesReadAsTheLengthsTheyStandFor)
{
    auto item = make(313, {{ConeEnded::FirstSplit, SpecialValueBase + 1}, {ConeEnded::SecondSplit, 500},
                           {ConeEnded::ConeOpening, SpecialValueBase + 1}, {ConeEnded::FarOpening, SpecialValueBase + 1}});
    item->readDimensions();
    EXPECT_EQ(item->S1, 100);   // D / 2
    EXPECT_EQ(item->S2, 200);   // at most D
    EXPECT_EQ(item->E1, 400);   // 2W
    EXPECT_EQ(item->E2, 400);   // E1
    EXPECT_EQ(item->parameter(ConeEnded::FirstSplit)->fallback, 100);
    EXPECT_EQ(item->straight, 300);   // 313 has no main
    // Round patterns hide D: any split given splits at 0; not given is no split; the far end is open.
    auto round = make(309, {{ConeEnded::FirstSplit, 50}});
    round->readDimensions();
    EXPECT_EQ(round->S1, 0);
    EXPECT_EQ(round->S2, -1);
    EXPECT_EQ(round->E1, 0);
    EXPECT_EQ(round->E2, 410);
    EXPECT_EQ(round->straight, 100);
    auto oval = make(318);
    oval->readDimensions();
    EXPECT_EQ(oval->straight, 100);   // L - W
    // Collars: following the openings, clamped to W, none from W on.
    auto sectors = make(834, {{ConeEnded::ConeOpening, 200}, {ConeEnded::FarCollarRadius, 250},
                              {ConeEnded::SectorCount, 3.7}});
    sectors->readDimensions();
    EXPECT_EQ(sectors->C1, 100);
    EXPECT_EQ(sectors->C2, -1);
    EXPECT_EQ(sectors->sectors, 3);
}

TEST_F(ConeEndedBodyTest, AnOlderRecordGainsTheLaterParametersAndTheLength300)
{
    ConeEnded item(309);
    item.setOwner(&owner);
    ASSERT_EQ(item.parameters.count(), 8);
    ASSERT_EQ(item.options.count(), 6);
    item.parameter(ConeEnded::Length)->value = 250;
    item.ensureCalculated();
    EXPECT_EQ(item.parameterSetVersion, ConeEnded::CurrentVersion);
    ASSERT_EQ(item.parameters.count(), 15);
    ASSERT_EQ(item.options.count(), 8);
    EXPECT_EQ(item.parameter(ConeEnded::Length)->value, 300);
    EXPECT_EQ(item.parameter(ConeEnded::MainDiameter)->value, 400);
    // 309 hides the depth, the far opening, the collars and the options it does not read.
    for (int n : {int(ConeEnded::Depth), int(ConeEnded::FarOpening), int(ConeEnded::ConeCollarRadius),
                  int(ConeEnded::SectorCount)})
        EXPECT_FALSE(item.isParameterActive(n)) << n;
    EXPECT_TRUE(item.isParameterActive(ConeEnded::MainDiameter));
    EXPECT_FALSE(item.isOptionActive(ConeEnded::CentreEdges));
    auto* edges = dynamic_cast<ChoiceOption*>(item.option(ConeEnded::FirstEdges));
    ASSERT_NE(edges, nullptr);
    EXPECT_EQ(edges->choices, (std::vector<int32_t>{38, 1352, 1353, 2601}));
    // 834 keeps its collars and sectors, and hides the splits.
    auto sectors = make(834);
    EXPECT_EQ(sectors->parameter(ConeEnded::SectorCount)->value, 4);
    EXPECT_EQ(sectors->parameter(ConeEnded::FarCollarHeight)->value, 100);
    EXPECT_EQ(sectors->parameter(ConeEnded::ConeCollarRadius)->value, SpecialValueBase);
    EXPECT_FALSE(sectors->isParameterActive(ConeEnded::FirstSplit));
}

// 314 with A = 30, an opening of 100 and an unsplit half: cone pieces of slant W / cos A with an outer arc
// of pi W per half, rings of radius W, strips pi W by L.
TEST_F(ConeEndedBodyTest, QuarterPiecesTakeTheirClosedForms)
{
    auto item = develop(314, {{ConeEnded::Slope, 30}, {ConeEnded::ConeOpening, 100}, {ConeEnded::FarOpening, 80}});
    ASSERT_EQ(item->parts.count(), 6);
    const double R = 200 / cosd(30);
    for (int i : {0, 1}) {
        EXPECT_NEAR(arcLength(*item->parts.at(i), R), Pi * 200, 1e-6);
        EXPECT_NEAR(arcLength(*item->parts.at(i), 50 / cosd(30)), Pi * 50, 1e-6);
        EXPECT_NEAR(arcLength(*item->parts.at(i + 2), 200), Pi * 200, 1e-6);
    }
    Extent box;
    item->parts.at(4)->island(0)->extents(box, MaskContour);
    EXPECT_NEAR(box.width(), Pi * 200, 1e-6);
    EXPECT_NEAR(box.height(), 300, 1e-6);
    // The first half split: two quarters per end and strip, the second half one.
    auto split = develop(314, {{ConeEnded::FirstSplit, 0}});
    EXPECT_EQ(split->parts.count(), 9);
    EXPECT_NEAR(arcLength(*split->parts.at(0), 200) + arcLength(*split->parts.at(1), 200), Pi * 200, 1e-6);
    // An opening as large as the body: no cone pieces at all.
    auto open = develop(314, {{ConeEnded::ConeOpening, 400}});
    EXPECT_EQ(open->parts.count(), 4);
}

// The sector method: sweep 180 cos A per half (split halves in two sectors summing to it), strips of the half
// girth; 309's far end is open, so no rings.
TEST_F(ConeEndedBodyTest, SectorsAndStripsOfTheRoundPatterns)
{
    auto item = develop(309, {{ConeEnded::Slope, 40}});
    ASSERT_EQ(item->parts.count(), 4);
    const double R = 200 / cosd(40);
    EXPECT_NEAR(arcLength(*item->parts.at(0), R), Pi * 200, 1e-6);
    EXPECT_NEAR(arcLength(*item->parts.at(1), R), Pi * 200, 1e-6);
    auto split = develop(309, {{ConeEnded::FirstSplit, 0}, {ConeEnded::Slope, 40}});
    ASSERT_EQ(split->parts.count(), 6);
    EXPECT_NEAR(arcLength(*split->parts.at(0), R) + arcLength(*split->parts.at(1), R), Pi * 200, 1e-6);
    // Other round patterns draw their far-end plate sectors too.
    auto plate = develop(1);
    EXPECT_EQ(plate->parts.count(), 6);
}

// 834: per half N sectors of the ring, the cone and three strips; H1 = 0 leaves the cone-end collar out.
TEST_F(ConeEndedBodyTest, SectorPartsCountTheirSectors)
{
    auto item = develop(834, {{ConeEnded::ConeOpening, 200}, {ConeEnded::FarOpening, 100}});
    EXPECT_EQ(item->parts.count(), 2 * 4 * 5);
    auto noCollar = develop(834, {{ConeEnded::ConeOpening, 200}, {ConeEnded::FarOpening, 100},
                                  {ConeEnded::ConeCollarHeight, 0}, {ConeEnded::SectorCount, 6}});
    EXPECT_EQ(noCollar->parts.count(), 2 * 6 * 4);
}

// Dimensions the checks refuse are drawn before the check: nothing that is no number reaches a part.
TEST_F(ConeEndedBodyTest, RefusedDimensionsDrawNothingThatIsNoNumber)
{
    const struct {
        int pattern;
        Values values;
        int orientation;
    } cases[] = {
        {314, {{ConeEnded::Slope, 95}}, 0},
        {309, {{ConeEnded::Slope, -120}}, 0},
        {309, {{ConeEnded::MainDiameter, 100}}, 1},
        {319, {{ConeEnded::MainDiameter, 100}}, 0},
        {309, {{ConeEnded::Length, 100}}, 0},
        {834, {{ConeEnded::Slope, 90}}, 0},
    };
    for (const auto& c : cases) {
        auto item = make(c.pattern, c.values);
        item->optionValue(ConeEnded::MainOrientation) = c.orientation;
        item->developFlatPattern();
        EXPECT_TRUE(allFinite(*item)) << c.pattern;
        EXPECT_NE(item->checkDimensions(0), DimensionsValid) << c.pattern;
    }
}

// The model takes a slope above 75 as 75 and keeps it; the flat pieces of such a slope are not drawn.
TEST_F(ConeEndedBodyTest, ModelClampsTheSlopeAndStoresIt)
{
    auto item = make(314, {{ConeEnded::Slope, 80}});
    ASSERT_TRUE(item->buildModel(1, 0));
    EXPECT_EQ(item->A, 75);
    auto fine = make(314, {{ConeEnded::Slope, 60}});
    ASSERT_TRUE(fine->buildModel(1, 0));
    EXPECT_EQ(fine->A, 60);
}

// The lengths of the model's lines: the measuring lines of the dimensions among them.
std::vector<double> ModelLineLengths(const Item& item)
{
    std::vector<double> lengths;
    if (!item.model)
        return lengths;
    for (Def3D* entity : item.model->entities)
        if (auto* line = dynamic_cast<Def3DLine*>(entity))
            lengths.push_back(std::hypot(line->to.x - line->from.x, line->to.y - line->from.y, line->to.z - line->from.z));
    return lengths;
}

TEST_F(ConeEndedBodyTest, ModelDimensionsShowWhatTheyMeasure)
{
    struct Case {
        int pattern;
        std::vector<std::pair<int, double>> values;
        std::vector<double> measured;
    };
    // 309 (W 200, L 300, main 400, opening 100): the radius, L' + M / 2 = 300 and the opening's half 50;
    // 316 (D 200, A 20, closed): the radius, the depth, L' = 100 and the slant 200 / cos 20.
    const std::vector<Case> cases = {
        {309, {{ConeEnded::Slope, 30}, {ConeEnded::ConeOpening, 100}}, {200, 300, 50}},
        {316, {{ConeEnded::Slope, 20}}, {200, 200, 100, 200 / std::cos(20 * Pi / 180)}},
    };
    for (const Case& c : cases) {
        auto item = make(c.pattern, c.values);
        ASSERT_TRUE(item->buildModel(1, 0)) << c.pattern;
        const std::vector<double> lengths = ModelLineLengths(*item);
        for (double want : c.measured) {
            int found = 0;
            for (double n : lengths)
                found += std::abs(n - want) < 1e-9 * want;
            EXPECT_GT(found, 0) << c.pattern << ": no line of " << want;
        }
    }
}

// The first record of pattern 314: eight dimensions and six options.
Bytes ConeEndedVersionOne()
{
    const int32_t plain = UnitKindPlain, input = ParameterInput;
    return ItemFile(
        1273, 314, 1,
        {LengthParameter(69, 0, 200), LengthParameter(1, 1, 200), LengthParameter(3, 2, 0, {}, input, plain),
         LengthParameter(120, 3, 200), LengthParameter(194, 4, SpecialValueBase, {65}),
         LengthParameter(194, 5, SpecialValueBase, {65, 553, 1810}),
         LengthParameter(2804, 6, SpecialValueBase, {65, 1190}), LengthParameter(2805, 7, SpecialValueBase, {65, 1190})},
        {ChoiceOptionBlock(2806, 0, 0, {38, 1352, 1353}, OptionKindChoice),
         ChoiceOptionBlock(2807, 1, 0, {38, 1352, 1353}, OptionKindChoice),
         RangeOptionBlock(RangeOption::TypeId, 58, 2, 0, -1, 1000, OptionKindNumber, UnitKindPlain, {}, 2),
         RangeOptionBlock(RangeOption::TypeId, 60, 3, 180, -1, 180, OptionKindNumber),
         RangeOptionBlock(RangeOption::TypeId, 59, 4, 0, -1, 1000, OptionKindNumber, UnitKindPlain, {}, 2),
         RangeOptionBlock(RangeOption::TypeId, 61, 5, 30, -1, 180, OptionKindNumber)});
}

// The current record of 314: the length 300; the depth, the main, the saddle override and 834's collars and
// sectors hidden; option 6 hidden, option 7 added; the edge options with their fourth choice.
Bytes ConeEndedVersionFour()
{
    const int32_t plain = UnitKindPlain, input = ParameterInput, hidden = ParameterHidden;
    return ItemFile(
        1273, 314, 4,
        {LengthParameter(69, 0, 200), LengthParameter(1, 1, 0, {}, hidden), LengthParameter(3, 2, 0, {}, input, plain),
         LengthParameter(120, 3, 300), LengthParameter(194, 4, SpecialValueBase, {65}),
         LengthParameter(194, 5, SpecialValueBase, {65, 553, 1810}),
         LengthParameter(2804, 6, SpecialValueBase, {65, 1190}), LengthParameter(2805, 7, SpecialValueBase, {65, 1190}),
         LengthParameter(1087, 8, 0, {}, hidden), LengthParameter(3312, 9, 0, {}, hidden),
         LengthParameter(3416, 10, 0, {553}, hidden), LengthParameter(3415, 11, 0, {}, hidden),
         LengthParameter(3418, 12, 0, {553}, hidden), LengthParameter(3417, 13, 0, {}, hidden),
         LengthParameter(3419, 14, 0, {}, hidden, plain)},
        {ChoiceOptionBlock(2806, 0, 0, {38, 1352, 1353, 2601}, OptionKindChoice),
         ChoiceOptionBlock(2807, 1, 0, {38, 1352, 1353, 2601}, OptionKindChoice),
         RangeOptionBlock(RangeOption::TypeId, 58, 2, 0, -1, 1000, OptionKindNumber, UnitKindPlain, {}, 2),
         RangeOptionBlock(RangeOption::TypeId, 60, 3, 180, -1, 180, OptionKindNumber),
         RangeOptionBlock(RangeOption::TypeId, 59, 4, 0, -1, 1000, OptionKindNumber, UnitKindPlain, {}, 2),
         RangeOptionBlock(RangeOption::TypeId, 61, 5, 30, -1, 180, OptionKindNumber),
         ChoiceOptionBlock(98, 6, 0, {1189, 1709}, OptionKindInactive),
         ChoiceOptionBlock(1156, 7, 0, {1189, 1191, 2601, 38}, OptionKindChoice)});
}

// The upgraded record and the golden one go to files beside each other: CTest compares them with cmp.
TEST_F(ConeEndedBodyTest, FirstRecordIsBroughtUpToDateAndWritesTheGoldenBytes)
{
    InstallTransitionClassesOnce();
    const std::string folder = std::string(BINARY_DIR) + "/items/transitions/golden/";
    CreateDirectoryA(folder.c_str(), nullptr);
    const std::string older = folder + "1273-version-1.bin", golden = folder + "1273-version-4.golden",
                      written = folder + "1273-version-4.rewritten";
    archivetest::WriteFileBytes(older, ConeEndedVersionOne());
    archivetest::WriteFileBytes(golden, ConeEndedVersionFour());
    std::unique_ptr<Item> item;
    {
        Archive archive(older.c_str(), ArchiveRead);
        item.reset(archive.readObjectAs<Item>());
        ASSERT_FALSE(archive.failed());
    }
    ASSERT_NE(dynamic_cast<ConeEnded*>(item.get()), nullptr);
    item->ensureCalculated();
    EXPECT_EQ(item->parameterSetVersion, ConeEnded::CurrentVersion);
    {
        Archive archive(written.c_str(), ArchiveWrite);
        ASSERT_EQ(archive.writeObject(item.get()), 1);
        ASSERT_EQ(archive.close(), 1);
    }
    const auto bytes = archivetest::ReadFileBytes(written);
    const Bytes expected = ConeEndedVersionFour();
    EXPECT_EQ(std::string(bytes.begin(), bytes.end()), std::string(expected.v.begin(), expected.v.end()));
}

} // namespace
} // namespace itemtest
