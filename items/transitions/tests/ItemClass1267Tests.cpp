// The body with shaped ends: its first record brought up to date (golden bytes built by hand), the order of
// its checks, what its dimensions stand for (openings given as diameters, split positions), the panel
// corner that must be as long as the wrapper along it, the left pieces' allowance, and the titles and
// order of split pieces.

#include "items/transitions/ItemClass1267.h"

#include "foundation/Trig.h"
#include "geometry/ArcElement.h"
#include "geometry/Island.h"
#include "geometry/IslandPath.h"
#include "items/model/tests/ItemRecordKit.h"
#include "items/model/tests/ItemTestKit.h"
#include "items/transitions/tests/BodyItemTestKit.h"
#include "items/transitions/RectBody.h"
#include "items/transitions/TransitionItemClasses.h"

#include <windows.h>

#include <algorithm>
#include <cmath>
#include <memory>
#include <string>
#include <utility>
#include <vector>

namespace itemtest {
namespace {

using Shaped = ItemClass1267;

class ShapedEndsTest : public ItemTest {
protected:
    using Values = BodyValues;
    void SetUp() override
    {
        ItemTest::SetUp();
        InstallTransitionClassesOnce();
    }
    std::unique_ptr<Shaped> make(int pattern, const Values& values = {})
    {
        return MakeBodyItem<Shaped>(pattern, owner, values);
    }
    static std::string goldenPath(const char* name)
    {
        return std::string(BINARY_DIR) + "/items/transitions/golden/" + name;
    }
    TestOwner owner;
};

// A panel's outline less the centre line it stands on: what its wrapper strip must be as long as.
double PanelWrappedLength(Part& part)
{
    Island& outline = *part.island(0);
    Extent box;
    outline.extents(box, MaskContour);
    return outline.length(MaskContour) - box.height();
}

// The long edge of a strip as wide as the depth.
double ShapedStripLength(Part& part)
{
    Extent box;
    part.island(0)->extents(box, MaskContour);
    return box.height();
}

// The first record of pattern 317: sixteen input dimensions, the openings' and splits' "none", seven options.
Bytes ShapedVersionOne()
{
    const std::vector<int32_t> none = {65};
    return ItemFile(
        1267, 317, 1,
        {LengthParameter(69, 0, 200), LengthParameter(50, 1, 200), LengthParameter(210, 2, 200),
         LengthParameter(1, 3, 200), LengthParameter(1185, 4, 200), LengthParameter(120, 5, 250),
         LengthParameter(3, 6, 0),
         LengthParameter(69, 7, 0), LengthParameter(3, 8, 0), LengthParameter(69, 9, 0),
         LengthParameter(194, 10, SpecialValueBase, none), LengthParameter(1459, 11, 0),
         LengthParameter(194, 12, SpecialValueBase, none), LengthParameter(1459, 13, 0),
         LengthParameter(2804, 14, SpecialValueBase, none), LengthParameter(2805, 15, SpecialValueBase, none)},
        {ChoiceOptionBlock(2806, 0, 0, {38, 1352, 1353}, OptionKindChoice),
         ChoiceOptionBlock(2807, 1, 0, {38, 1352, 1353}, OptionKindChoice),
         ChoiceOptionBlock(2808, 2, 0, {65, 66}, OptionKindChoice),
         RangeOptionBlock(RangeOption::TypeId, 58, 3, 0, -1, 1000, OptionKindNumber, UnitKindPlain, {}, 2),
         RangeOptionBlock(RangeOption::TypeId, 60, 4, 180, -1, 180, OptionKindNumber),
         RangeOptionBlock(RangeOption::TypeId, 59, 5, 0, -1, 1000, OptionKindNumber, UnitKindPlain, {}, 2),
         RangeOptionBlock(RangeOption::TypeId, 61, 6, 30, -1, 180, OptionKindNumber)});
}

// The current record of 317: the half-widths, the second straight, the end angle, the radii and the
// openings' positions hidden; the openings with "the same", the splits with "at the middle"; option 7 (the
// left pieces' allowance, hidden) and option 8 added; the edge options with their fourth choice.
Bytes ShapedVersionTwo()
{
    const int32_t hidden = ParameterHidden;
    return ItemFile(
        1267, 317, 2,
        {LengthParameter(69, 0, 200), LengthParameter(50, 1, 0, {}, hidden), LengthParameter(210, 2, 0, {}, hidden),
         LengthParameter(1, 3, 200), LengthParameter(1185, 4, 0, {}, hidden), LengthParameter(120, 5, 250),
         LengthParameter(3, 6, 0), LengthParameter(69, 7, 0, {}, hidden), LengthParameter(3, 8, 0, {}, hidden),
         LengthParameter(69, 9, 0, {}, hidden), LengthParameter(194, 10, SpecialValueBase, {65}),
         LengthParameter(1459, 11, 0, {}, hidden), LengthParameter(194, 12, SpecialValueBase, {65, 553}),
         LengthParameter(1459, 13, 0, {}, hidden), LengthParameter(2804, 14, SpecialValueBase, {65, 1190}),
         LengthParameter(2805, 15, SpecialValueBase, {65, 1190})},
        {ChoiceOptionBlock(2806, 0, 0, {38, 1352, 1353, 2601}, OptionKindChoice),
         ChoiceOptionBlock(2807, 1, 0, {38, 1352, 1353, 2601}, OptionKindChoice),
         ChoiceOptionBlock(2808, 2, 0, {65, 66}, OptionKindChoice),
         RangeOptionBlock(RangeOption::TypeId, 58, 3, 0, -1, 1000, OptionKindNumber, UnitKindPlain, {}, 2),
         RangeOptionBlock(RangeOption::TypeId, 60, 4, 180, -1, 180, OptionKindNumber),
         RangeOptionBlock(RangeOption::TypeId, 59, 5, 0, -1, 1000, OptionKindNumber, UnitKindPlain, {}, 2),
         RangeOptionBlock(RangeOption::TypeId, 61, 6, 30, -1, 180, OptionKindNumber),
         RangeOptionBlock(RangeOption::TypeId, 139, 7, 0, 0, 1000, OptionKindInactive),
         ChoiceOptionBlock(3727, 8, 0, {65, 1352, 1353}, OptionKindChoice)});
}

std::string ShapedRecordText(const std::vector<uint8_t>& bytes)
{
    return std::string(bytes.begin(), bytes.end());
}

// The upgraded record and the golden one go to files beside each other: CTest compares them with cmp.
TEST_F(ShapedEndsTest, FirstRecordGainsOptionsSevenAndEightAndWritesTheGoldenBytes)
{
    CreateDirectoryA(goldenPath("").c_str(), nullptr);
    const std::string older = goldenPath("1267-version-1.bin"), golden = goldenPath("1267-version-2.golden"),
                      written = goldenPath("1267-version-2.rewritten");
    archivetest::WriteFileBytes(older, ShapedVersionOne());
    archivetest::WriteFileBytes(golden, ShapedVersionTwo());
    std::unique_ptr<Item> item;
    {
        Archive archive(older.c_str(), ArchiveRead);
        item.reset(archive.readObjectAs<Item>());
        ASSERT_FALSE(archive.failed());
    }
    ASSERT_NE(dynamic_cast<Shaped*>(item.get()), nullptr);
    item->ensureCalculated();
    EXPECT_EQ(item->parameterSetVersion, Shaped::CurrentVersion);
    EXPECT_EQ(item->options.count(), 9);
    {
        Archive archive(written.c_str(), ArchiveWrite);
        ASSERT_EQ(archive.writeObject(item.get()), 1);
        ASSERT_EQ(archive.close(), 1);
    }
    EXPECT_EQ(ShapedRecordText(archivetest::ReadFileBytes(written)), ShapedRecordText(ShapedVersionTwo().v));

    // A new item is the current record already.
    auto fresh = make(317);
    EXPECT_EQ(fresh->parameterSetVersion, Shaped::CurrentVersion);
    EXPECT_EQ(fresh->options.count(), 9);
}

TEST_F(ShapedEndsTest, ChecksInTheirOrder)
{
    const int angle8 = Shaped::EndAngle;
    const struct {
        const char* name;
        int pattern;
        Values values;
        bool endAngleShown;
        int answer;
    } cases[] = {
        {"valid", 369, {}, false, DimensionsValid},
        {"start radius above the narrower half", 369, {{Shaped::StartRadius, 250}, {Shaped::Straight, -1}}, false,
         Shaped::LeftHalf},
        {"negative length before the end radius", 369, {{Shaped::Straight, -1}, {Shaped::EndRadius, 250}}, false,
         Shaped::Straight},
        {"end radius above the narrower half", 369, {{Shaped::EndRadius, 201}}, false, Shaped::LeftHalf},
        {"far opening as wide as the half", 314, {{Shaped::FarOpening, 400}, {Shaped::NearOpening, 400}}, false,
         Shaped::FarOpening},
        {"near opening as wide as the half", 314, {{Shaped::NearOpening, 400}, {Shaped::StartAngle, 90}}, false,
         Shaped::NearOpening},
        {"start angle above 80", 369, {{Shaped::StartAngle, 81}}, true, Shaped::StartAngle},
        {"start angle below 0", 369, {{Shaped::StartAngle, -1}}, false, Shaped::StartAngle},
        {"start angle of 80", 369, {{Shaped::StartAngle, 80}}, false, DimensionsValid},
        {"end angle, when shown", 369, {{angle8, 81}}, true, Shaped::EndAngle},
        {"end angle, hidden", 369, {{angle8, 81}}, false, DimensionsValid},
    };
    for (const auto& c : cases) {
        auto item = make(c.pattern);
        if (c.endAngleShown)
            item->setParameterPrimary(angle8);
        for (const auto& [n, value] : c.values)
            item->parameter(n)->value = value;
        EXPECT_EQ(item->checkDimensions(0), c.answer) << c.name;
    }
}

TEST_F(ShapedEndsTest, OpeningsAreDiametersAndSplitsAreMeasuredFromTheStart)
{
    // The openings' fallbacks show the diameter the item works with (not a quarter of it).
    auto openings = make(314, {{Shaped::FarOpening, 100}, {Shaped::NearOpening, SpecialValueBase + 1}});
    openings->readDimensions();
    EXPECT_EQ(openings->o1, 50);
    EXPECT_EQ(openings->o2, 50);
    EXPECT_EQ(openings->parameter(Shaped::NearOpening)->fallback, 100);
    auto none = make(314);
    none->readDimensions();
    EXPECT_EQ(none->o1, 0);
    EXPECT_EQ(none->o2, 0);
    EXPECT_EQ(none->p1, -none->L / 2);

    const struct {
        double given;
        double split;
    } splits[] = {{SpecialValueBase, -1}, {SpecialValueBase + 1, 100}, {50, 150}, {200, 0}, {500, 0}};
    for (const auto& s : splits) {
        auto item = make(1, {{Shaped::LeftSplit, s.given}, {Shaped::RightSplit, s.given}});
        item->readDimensions();
        EXPECT_EQ(item->sL, s.split) << s.given;
        EXPECT_EQ(item->sR, s.split) << s.given;
        const double shown = s.given >= SpecialValueBase ? s.split : SpecialValueBase;
        EXPECT_EQ(item->parameter(Shaped::LeftSplit)->fallback, shown);
    }
    // Beyond the length only the end corner is cut off: pattern 1 has one (radius W), 369 none.
    auto corner = make(1, {{Shaped::LeftSplit, 500}});
    corner->fillModel(nullptr);
    ASSERT_EQ(corner->body->count(), 6);
    EXPECT_EQ(corner->body->piece(2)->length, 0);
    EXPECT_EQ(corner->body->piece(2)->endRadius, 200);
    auto square = make(369, {{Shaped::LeftSplit, 500}});
    square->fillModel(nullptr);
    EXPECT_EQ(square->body->count(), 4);
}

// The panel's opening stands where the body puts it for the model: in the middle of 314's disc (both corners
// of radius W about it), not on the disc's rim at the part's origin.
TEST_F(ShapedEndsTest, OpeningsNotchThePanelWhereTheModelHasThem)
{
    auto item = make(314, {{Shaped::FarOpening, 100}});
    item->developFlatPattern();
    ASSERT_EQ(item->parts.count(), 6);
    for (int panel : {2, 3}) {
        std::vector<Point3> corners, opening;
        for (const IslandPath* path : item->parts.at(panel)->island(0)->paths)
            for (PathElement* element : path->elements)
                if (element && element->kind == KindArc)
                    (element->radius() == 200 ? corners : opening).push_back(element->centre());
        ASSERT_FALSE(corners.empty()) << panel;
        ASSERT_FALSE(opening.empty()) << panel;
        for (const Point3& centre : opening)
            EXPECT_NEAR(centre.distanceTo(corners.front()), 0, 1e-9) << panel;
        // The disc less half the opening.
        EXPECT_NEAR(item->parts.at(panel)->island(0)->signedArea(), Pi * 200 * 200 / 2 - Pi * 50 * 50 / 2, 1e-6);
    }
    // The near face has none.
    EXPECT_NEAR(item->parts.at(0)->island(0)->signedArea(), Pi * 200 * 200 / 2, 1e-6);
}

// The corner of a start angle a1 with radius r1 on a half aw wide: the wrapper runs an edge line of
// (aw - r1 (1 - sin a1)) / cos a1 and a corner arc of (90 - a1); the panel must run the same way, where a
// quarter arc after a line to (aw - r1) would leave it 2.7 short at aw 200, r1 50, a1 30.
TEST_F(ShapedEndsTest, PanelCornerIsAsLongAsTheWrapperAlongIt)
{
    const double aw = 200, r1 = 50;
    for (double a1 : {30.0, 0.0}) {
        const double wrapper = (aw - r1 * (1 - sind(a1))) / cosd(a1) + r1 * (90 - a1) / 180 * Pi;
        const double quarterArc = std::hypot(aw - r1, tand(a1) * (aw - r1)) + r1 * Pi / 2;
        if (a1 == 30) {
            EXPECT_NEAR(wrapper, 254.4, 0.05);
            EXPECT_NEAR(quarterArc, 251.7, 0.05);
        } else {
            EXPECT_NEAR(wrapper, quarterArc, 1e-9);
        }
        auto item = make(369, {{Shaped::StartAngle, a1}, {Shaped::StartRadius, r1}});
        item->developFlatPattern();
        ASSERT_EQ(item->parts.count(), 6);
        // The near right panel's first path: the edge line and the corner.
        const IslandPath& edge = *item->parts.at(0)->island(0)->path(0);
        ASSERT_GE(edge.count(), 2);
        ASSERT_EQ(edge.element(1)->kind, KindArc);
        EXPECT_NEAR(edge.element(0)->length() + edge.element(1)->length(), wrapper, 1e-9) << a1;
        // Panels 0 to 3 (near right, near left, far right, far left) against strips 4 (right) and 5 (left).
        for (int panel : {0, 1, 2, 3}) {
            Part& strip = *item->parts.at(4 + panel % 2);
            EXPECT_NEAR(PanelWrappedLength(*item->parts.at(panel)), ShapedStripLength(strip), 1e-9)
                << a1 << " " << panel;
        }
    }
}

TEST_F(ShapedEndsTest, OnlyLeftPiecesTakeTheAllowanceAndOnlyOnRadiiLargerThanIt)
{
    auto item = make(369, {{Shaped::StartRadius, 12}, {Shaped::EndRadius, 50}});
    item->setOptionState(Shaped::LeftAllowance, OptionKindNumber);
    item->option(Shaped::LeftAllowance)->value = 12.5;
    item->developFlatPattern();
    ASSERT_EQ(item->parts.count(), 6);
    auto radii = [](Part& part) {
        std::vector<double> found;
        for (const IslandPath* path : part.island(0)->paths)
            for (PathElement* element : path->elements)
                if (element && element->kind == KindArc)
                    found.push_back(element->radius());
        return found;
    };
    EXPECT_EQ(radii(*item->parts.at(0)), (std::vector<double>{12, 50}));     // near right
    EXPECT_EQ(radii(*item->parts.at(3)).size(), 2u);
    std::vector<double> left = radii(*item->parts.at(1));
    ASSERT_EQ(left.size(), 2u);
    EXPECT_EQ(std::min(left[0], left[1]), 12);                                  // 12 stays below 12.5
    EXPECT_EQ(std::max(left[0], left[1]), 62.5);
    Extent box;
    item->parts.at(1)->island(0)->extents(box, MaskContour);
    EXPECT_NEAR(box.width(), 212.5, 1e-9);
    // The left strip grows with its panel.
    EXPECT_NEAR(PanelWrappedLength(*item->parts.at(1)), ShapedStripLength(*item->parts.at(5)), 1e-9);
    EXPECT_NEAR(PanelWrappedLength(*item->parts.at(0)), ShapedStripLength(*item->parts.at(4)), 1e-9);
}

TEST_F(ShapedEndsTest, SplitPiecesTakeTheirTitlesInBodyOrder)
{
    auto item = make(1, {{Shaped::LeftSplit, 50}, {Shaped::RightSplit, 150}});
    item->developFlatPattern();
    EXPECT_EQ(item->titles, (std::vector<int32_t>{2811, 2812, 2813, 2814, 2809, 2810, 2815, 2816}));
    ASSERT_EQ(item->parts.count(), 12);
    const char* strips[] = {"Wrapper, right upper piece", "Wrapper, left upper piece", "Wrapper, left lower piece",
                            "Wrapper, right lower piece"};
    for (int k = 0; k < 4; ++k)
        EXPECT_EQ(std::string(item->parts.at(8 + k)->name.c_str()), strips[k]);
    EXPECT_EQ(std::string(item->parts.at(2)->name.c_str()), "Front face, left lower piece");
    // Lower pieces of 150 (left, given 50 from the start) and 50 (right).
    EXPECT_EQ(item->body->piece(2)->length, 150);
    EXPECT_EQ(item->body->piece(3)->length, 50);
    for (int i = 0; i < 8; ++i)
        EXPECT_EQ(item->parts.at(i)->auxValue, 90) << i;
    auto flat = make(349);
    flat->developFlatPattern();
    EXPECT_EQ(flat->parts.at(0)->auxValue, 0);
}

} // namespace
} // namespace itemtest
