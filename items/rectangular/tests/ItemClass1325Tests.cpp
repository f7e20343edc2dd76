// The in-line component shown as a model only: a version-1 object brought up to the whole set, which
// options each pattern offers, the support frame's bearers, the rings of pattern 166, the end outlines of
// an unbladed damper, and no parts ever.

#include "items/rectangular/ItemClass1325.h"

#include "geometry/Part.h"
#include "items/model/Def3DFace.h"
#include "items/model/Def3DLine.h"
#include "items/model/Option.h"
#include "items/model/Parameter.h"
#include "items/model/Pattern3d.h"
#include "items/model/tests/ItemRecordKit.h"
#include "items/rectangular/tests/RectangularTestKit.h"

#include <windows.h>

#include <cmath>
#include <memory>
#include <set>
#include <string>

namespace itemtest {
namespace {

class InlineComponentTest : public RectangularItemTest {
protected:
    std::unique_ptr<ItemClass1325> make(int pattern, const IndexValues& parameters = {},
                                        const IndexValues& options = {})
    {
        return RectangularItemTest::make<ItemClass1325>(pattern, parameters, options);
    }
    // The x positions of the lines of style 63 that stand across the body (from and to at one x).
    static std::set<double> ringPositions(const Pattern3d& model)
    {
        std::set<double> xs;
        for (const Def3D* e : model.entities)
            if (const auto* line = dynamic_cast<const Def3DLine*>(e))
                if (line->style == 63 && std::fabs(line->from.x - line->to.x) < 1e-9)
                    xs.insert(std::round(line->from.x * 1000) / 1000);
        return xs;
    }
};

TEST_F(InlineComponentTest, AVersionOneObjectGetsTheWholeSetAndEachPatternItsOptions)
{
    auto item = make(1);
    EXPECT_EQ(item->parameterSetVersion, ItemClass1325::CurrentVersion);
    EXPECT_EQ(item->parameters.count(), 11);
    EXPECT_EQ(item->options.count(), 8);
    EXPECT_EQ(item->kind(), ItemKindModelOnly);
    EXPECT_EQ(item->category(), CategoryRectangular);
    EXPECT_EQ(make(507)->option(4)->value, 1) << "three blades by default";
    EXPECT_EQ(static_cast<ChoiceOption*>(item->option(2))->choices.size(), 4u);
    // Which options stay active, by pattern.
    const struct {
        int pattern;
        std::set<int> active;
    } cases[] = {{507, {0, 3, 4}}, {514, {0, 3, 4}}, {518, {1}}, {519, {}}, {166, {}}, {877, {2, 5, 6, 7}}, {1, {}}};
    for (const auto& c : cases) {
        auto it = make(c.pattern);
        for (int k = 0; k < 8; ++k)
            EXPECT_EQ(it->isOptionActive(k), c.active.count(k) == 1) << "pattern " << c.pattern << " option " << k;
        EXPECT_EQ(it->isParameterActive(7), c.pattern == 877) << c.pattern;
    }
}

TEST_F(InlineComponentTest, BearersAlongTheFrameKeepClearOfItsEnd)
{
    // L 1000, spacing 300: X = 850, three bearers (850 - 600 = 250 is not below the width 25).
    EXPECT_EQ(ItemClass1325::BearerCount(1000, 300, 25), 3);
    // The last one would stand closer to the end than its own width.
    EXPECT_EQ(ItemClass1325::BearerCount(910, 300, 25), 3);
    EXPECT_EQ(ItemClass1325::BearerCount(1060, 300, 125), 3);
    EXPECT_EQ(ItemClass1325::BearerCount(1000, 0, 25), 0);
    EXPECT_EQ(ItemClass1325::BearerCount(1000, -300, 25), 0);
    EXPECT_EQ(ItemClass1325::BearerCount(1e12, 1, 0), ItemClass1325::MostBearers);
}

TEST_F(InlineComponentTest, PatternOneSixtySixRingsTheBodyAtEveryUnit)
{
    auto item = make(166);
    ASSERT_EQ(item->buildModel(0, 0), 1);
    const std::set<double> xs = ringPositions(*item->model);
    ASSERT_EQ(xs.size(), 39u);
    EXPECT_DOUBLE_EQ(*xs.begin(), 25);
    EXPECT_DOUBLE_EQ(*xs.rbegin(), 975);
    // The band of pattern 535 at 0.4 and 0.6 of the length, four lines each.
    auto band = make(535);
    ASSERT_EQ(band->buildModel(0, 0), 1);
    EXPECT_EQ(ringPositions(*band->model), (std::set<double>{400, 600}));
    // A length of a million units stops at the cap instead of filling memory.
    auto longOne = make(166, {{2, 1e9}});
    ASSERT_EQ(longOne->buildModel(0, 0), 1);
    EXPECT_EQ(ringPositions(*longOne->model).size(), size_t(ItemClass1325::MostRings - 1));
}

TEST_F(InlineComponentTest, NoPartsAndTheFrameStyleDrawsNoBody)
{
    for (int pattern : {507, 514, 518, 519, 535, 166, 877, 1}) {
        auto item = make(pattern);
        item->resetParts(0);
        ASSERT_EQ(item->buildParts(0, nullptr), 1) << pattern;
        EXPECT_EQ(item->parts.count(), 0) << pattern;
    }
    // The frame alone: three bearers and two rails, each a lofted bar of four sides.
    auto frame = make(877, {}, {{2, 1}});
    ASSERT_EQ(frame->buildModel(0, 0), 1);
    EXPECT_EQ(frame->model->faces.count(), 5 * 4);
    // Only the end outlines for a damper without blades: faces of no length, at either end.
    auto bare = make(507, {}, {{4, 0}});
    ASSERT_EQ(bare->buildModel(0, 0), 1);
    for (const Def3DFace* face : bare->model->faces)
        for (const Point3D& corner : face->corners)
            EXPECT_TRUE(corner.x == 0 || corner.x == 1000) << corner.x;
}

// The model-only classes keep the base's flat pattern: it drops whatever parts and part name were left.
TEST_F(InlineComponentTest, TheBaseFlatPatternLeavesNoParts)
{
    auto item = make(1);
    item->parts.insertAt(new Part(), -1);
    item->parts.insertAt(new Part(), -1);
    item->partName.assign("left over");
    item->Item::developFlatPattern();
    EXPECT_EQ(item->parts.count(), 0);
    EXPECT_STREQ(item->partName.c_str(), "");
}

TEST_F(InlineComponentTest, EveryDimensionMustReachAFifthOfTheUnit)
{
    EXPECT_EQ(make(1)->checkDimensions(0), DimensionsValid);
    EXPECT_EQ(make(1, {{1, 4}})->checkDimensions(0), 1);
    EXPECT_EQ(make(1, {{0, 4}, {2, 0}})->checkDimensions(0), 0);
    EXPECT_EQ(make(1, {{2, 5}})->checkDimensions(0), DimensionsValid);
}

// The first set held W, D and L only; the current one of the plain box keeps the frame's dimensions and
// every option hidden.
Bytes InlineRecord1325(bool current)
{
    std::vector<Bytes> parameters = {LengthParameter(50, 0, 400), LengthParameter(1, 1, 400),
                                     LengthParameter(120, 2, 1000)};
    std::vector<Bytes> options;
    if (current) {
        for (const auto& [label, n] : std::vector<std::pair<int32_t, int32_t>>{
                 {4538, 3}, {4539, 4}, {4540, 5}, {4541, 6}, {4542, 7}, {4615, 8}, {4616, 9}, {4617, 10}})
            parameters.push_back(LengthParameter(label, n, 0, {}, ParameterHidden));
        const int32_t hidden = OptionKindInactive;
        options = {ChoiceOptionBlock(16, 0, 0, {3980, 3981, 3982}, hidden),
                   ChoiceOptionBlock(16, 1, 0, {4050, 4051}, hidden),
                   ChoiceOptionBlock(16, 2, 0, {4238, 4239, 4240, 4614}, hidden),
                   ChoiceOptionBlock(16, 3, 0, {237, 2601}, hidden),
                   ChoiceOptionBlock(16, 4, 0, {237, 3162}, hidden),
                   ChoiceOptionBlock(500, 5, 0, {65, 1920, 34}, hidden),
                   RangeOptionBlock(RangeOption::TypeId, 1934, 6, 0, 0, 2147483647.0, hidden),
                   RangeOptionBlock(RangeOption::TypeId, 1935, 7, 0, 0, 2147483647.0, hidden)};
    }
    return ItemFile(1325, 1, current ? ItemClass1325::CurrentVersion : 1, parameters, options);
}

TEST_F(InlineComponentTest, AFirstSetRecordUpgradesToTheCurrentRecordByteForByte)
{
    const std::string folder = std::string(BINARY_DIR) + "/items/rectangular/golden/";
    CreateDirectoryA(folder.c_str(), nullptr);
    const Bytes older = InlineRecord1325(false), current = InlineRecord1325(true);
    EXPECT_EQ(UpgradeBesideGolden(folder, "1325-version-1", "1325-version-10", older, current), current.v);
}

} // namespace
} // namespace itemtest
