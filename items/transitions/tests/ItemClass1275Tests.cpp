// The body with a half-round end: where the rectangle is split (on the point whenever the end is pointed,
// at most at 2R otherwise), the checks by their ranges, the version step, and the wrapper strips that go
// once round both faces.

#include "items/transitions/ItemClass1275.h"

#include "foundation/Trig.h"
#include "geometry/Island.h"
#include "items/model/tests/ItemTestKit.h"
#include "items/transitions/tests/BodyItemTestKit.h"

#include <cmath>
#include <memory>
#include <string>
#include <utility>
#include <vector>

namespace itemtest {
namespace {

using HalfRound = ItemClass1275;

class HalfRoundEndTest : public ItemTest {
protected:
    using Values = BodyValues;
    std::unique_ptr<HalfRound> make(int pattern, const Values& values = {})
    {
        return MakeBodyItem<HalfRound>(pattern, owner, values);
    }
    TestOwner owner;
};

TEST_F(HalfRoundEndTest, SplitFallsOnThePointOrWhereGivenUpToTwiceTheRadius)
{
    const struct {
        int pattern;
        double given;
        double split;
    } cases[] = {
        {1, SpecialValueBase, -1},   // not given: none, pointed or not
        {1, 100, 200},               // pointed: on the point, whatever was given
        {1, 500, 200},
        {368, 150, 150},             // square end: where given
        {368, 500, 400},             // at most at 2R
        {368, SpecialValueBase, -1},
    };
    for (const auto& c : cases) {
        auto item = make(c.pattern, {{HalfRound::SplitPosition, c.given}});
        item->readDimensions();
        EXPECT_EQ(item->split, c.split) << c.pattern << " " << c.given;
        const double shown = c.given >= SpecialValueBase ? -1 : SpecialValueBase;
        EXPECT_EQ(item->parameter(HalfRound::SplitPosition)->fallback, shown);
    }
    // 368 hides the angle: its end is square.
    auto square = make(368);
    EXPECT_FALSE(square->isParameterActive(HalfRound::PointAngle));
    square->readDimensions();
    EXPECT_EQ(square->angle, 0);
}

TEST_F(HalfRoundEndTest, ChecksByRange)
{
    const struct {
        const char* name;
        bool imperial;
        Values values;
        int answer;
    } cases[] = {
        {"valid", false, {}, DimensionsValid},
        {"radius below the unit scale", false, {{HalfRound::Radius, 24}}, HalfRound::Radius},
        {"radius of one inch", true, {{HalfRound::Radius, 1}}, DimensionsValid},
        {"negative straight", false, {{HalfRound::Straight, -1}}, HalfRound::Straight},
        {"no straight", false, {{HalfRound::Straight, 0}}, DimensionsValid},
        {"depth below the unit scale", false, {{HalfRound::Depth, 10}}, HalfRound::Depth},
        {"angle above 80", false, {{HalfRound::PointAngle, 81}}, HalfRound::PointAngle},
        {"negative angle", false, {{HalfRound::PointAngle, -1}}, HalfRound::PointAngle},
        {"first failure reported", false, {{HalfRound::PointAngle, 81}, {HalfRound::Straight, -1}},
         HalfRound::Straight},
    };
    for (const auto& c : cases) {
        GetDatabase().setup().unitSystem = c.imperial ? 1 : 0;
        auto item = make(1, c.values);
        EXPECT_EQ(item->checkDimensions(0), c.answer) << c.name;
    }
}

TEST_F(HalfRoundEndTest, VersionTwoAddsTheCrossEdgeOptionAndTheFourthEdgeChoice)
{
    auto item = make(1);
    EXPECT_EQ(item->parameterSetVersion, HalfRound::CurrentVersion);
    ASSERT_EQ(item->options.count(), 5);
    auto* edges = dynamic_cast<ChoiceOption*>(item->option(HalfRound::EdgeFlags));
    ASSERT_NE(edges, nullptr);
    EXPECT_EQ(edges->choices, (std::vector<int32_t>{38, 1352, 1353, 2601}));
    auto* cross = dynamic_cast<ChoiceOption*>(item->option(HalfRound::CrossEdgeConnectors));
    ASSERT_NE(cross, nullptr);
    EXPECT_EQ(cross->choices, (std::vector<int32_t>{65, 1352, 1353}));
}

// One wrapper for the two faces: the strip round the half-disc, and the one along the sides and the end
// (two for a split rectangle), each as wide as the depth.
TEST_F(HalfRoundEndTest, StripsGoOnceRoundBothFaces)
{
    auto length = [](Part& part) {
        Extent box;
        part.island(0)->extents(box, MaskContour);
        return box.height();
    };
    auto item = make(368);
    item->developFlatPattern();
    ASSERT_EQ(item->parts.count(), 6);
    EXPECT_NEAR(length(*item->parts.at(4)), 200 * Pi, 1e-9);
    EXPECT_NEAR(length(*item->parts.at(5)), 2 * 200 + 2 * 200, 1e-9);
    auto pointed = make(1, {{HalfRound::SplitPosition, 50}});
    pointed->developFlatPattern();
    ASSERT_EQ(pointed->parts.count(), 9);
    const double d = std::hypot(tand(5) * 200, 200);
    EXPECT_NEAR(length(*pointed->parts.at(7)), d + 200, 1e-9);
    EXPECT_NEAR(length(*pointed->parts.at(8)), d + 200, 1e-9);
    // Split at 2R: nothing is left for the second piece of each face, its strip still wraps the side.
    auto beyond = make(368, {{HalfRound::SplitPosition, 500}});
    beyond->developFlatPattern();
    ASSERT_EQ(beyond->parts.count(), 7);
    EXPECT_NEAR(length(*beyond->parts.at(5)), 400 + 200, 1e-9);
    EXPECT_NEAR(length(*beyond->parts.at(6)), 200, 1e-9);
}

} // namespace
} // namespace itemtest
