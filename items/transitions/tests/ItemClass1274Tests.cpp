// The body with independent halves: pattern 369's rounded ends and splits from its width, length and insets,
// 390's radii and split distance, the checks with their metric and imperial limits, the notches at the
// joints of the wrapper's long edges, and a default body that has no opening.

#include "items/transitions/ItemClass1274.h"

#include "geometry/Island.h"
#include "geometry/IslandPath.h"
#include "geometry/NotchElement.h"
#include "items/model/tests/ItemTestKit.h"
#include "items/transitions/tests/BodyItemTestKit.h"
#include "items/transitions/RectBody.h"

#include <memory>
#include <string>
#include <utility>
#include <vector>

namespace itemtest {
namespace {

using Halves = ItemClass1274;

class IndependentHalvesTest : public ItemTest {
protected:
    using Values = BodyValues;
    std::unique_ptr<Halves> make(int pattern, const Values& values = {}, int splitMode = 0)
    {
        auto item = MakeBodyItem<Halves>(pattern, owner, values);
        item->option(Halves::SplitMode)->value = splitMode;
        return item;
    }
    TestOwner owner;
};

// W 400, L 1000 and no insets: both radii 200, straights 600; option 2 splits the left halves (1) or both (2)
// 300 from their far end.
TEST_F(IndependentHalvesTest, RoundedEndsFromWidthLengthAndInsets)
{
    const Values stadium = {{Halves::Width, 400}, {Halves::LeftStraight, 1000}, {Halves::LeftHalf, 0},
                            {Halves::RightHalf, 0}};
    const struct {
        int mode;
        double sl, sr;
        int pieces;
    } modes[] = {{0, -1, -1, 4}, {1, 300, -1, 6}, {2, 300, 300, 8}};
    for (const auto& m : modes) {
        auto item = make(369, stadium, m.mode);
        item->readDimensions();
        EXPECT_EQ(item->wl, 200);
        EXPECT_EQ(item->wr, 200);
        for (double r : {item->r1l, item->r2l, item->r1r, item->r2r})
            EXPECT_EQ(r, 200);
        EXPECT_EQ(item->Ll, 600);
        EXPECT_EQ(item->Lr, 600);
        EXPECT_EQ(item->sl, m.sl) << m.mode;
        EXPECT_EQ(item->sr, m.sr) << m.mode;
        EXPECT_EQ(item->checkDimensions(0), DimensionsValid);
        item->fillModel(nullptr);
        ASSERT_EQ(item->body->count(), m.pieces) << m.mode;
        if (m.mode > 0) {
            EXPECT_EQ(item->body->piece(2)->splitState, LowerLeft);
            EXPECT_EQ(item->body->piece(2)->length, 300);
            EXPECT_EQ(item->body->piece(2)->endRadius, 200);
        }
    }
    // Insets of 50 and 30: radii 150 and 170.
    auto inset = make(369, {{Halves::Width, 400}, {Halves::LeftStraight, 1000}, {Halves::LeftHalf, 50},
                            {Halves::RightHalf, 30}});
    inset->readDimensions();
    EXPECT_EQ(inset->r1l, 150);
    EXPECT_EQ(inset->r2r, 170);
    EXPECT_EQ(inset->Ll, 700);
    EXPECT_EQ(inset->Lr, 660);
}

TEST_F(IndependentHalvesTest, RadiiAndSplitDistanceOfPatterns390And828)
{
    for (int pattern : {390, 828}) {
        auto item = make(pattern,
                         {{Halves::LeftStraight, 1000}, {Halves::LeftStartRadius, 100}, {Halves::RightStartRadius, 80},
                          {Halves::FarOpening, 300}},
                         1);
        item->readDimensions();
        EXPECT_EQ(item->r1l, 80);
        EXPECT_EQ(item->r1r, 80);
        EXPECT_EQ(item->r2l, 100);
        EXPECT_EQ(item->Ll, 820);
        EXPECT_EQ(item->sl, 200);
        EXPECT_EQ(item->sr, -1);
        // Position 10 is the split distance here, never an opening.
        EXPECT_EQ(item->o1, 0);
        EXPECT_EQ(item->o2, 0);
        EXPECT_FALSE(item->isParameterActive(Halves::NearOpening));
    }
    // Elsewhere an opening not given (1e6) is none, not an opening of a million.
    auto plain = make(1);
    plain->readDimensions();
    EXPECT_EQ(plain->o1, 0);
    EXPECT_EQ(plain->o2, 0);
    auto given = make(1, {{Halves::FarOpening, 100}});
    given->readDimensions();
    EXPECT_EQ(given->o1, 50);
}

TEST_F(IndependentHalvesTest, ChecksAndTheirLimitsInBothUnits)
{
    const struct {
        const char* name;
        bool imperial;
        int pattern;
        Values values;
        int answer;
    } cases[] = {
        {"valid", false, 1, {}, DimensionsValid},
        {"half-width below 1.0 mm x 25", false, 1, {{Halves::LeftHalf, 0.99}}, Halves::Width},
        {"half-width of 1.0", false, 1, {{Halves::RightHalf, 1.0}}, DimensionsValid},
        {"half-width below 0.04 inch", true, 1, {{Halves::RightHalf, 0.039}}, Halves::Width},
        {"half-width of 0.04 inch", true, 1, {{Halves::RightHalf, 0.04}}, DimensionsValid},
        {"depth below the limit", false, 1, {{Halves::Depth, 0.5}, {Halves::LeftHalf, 0.5}}, Halves::Depth},
        {"negative straight", false, 1, {{Halves::RightStraight, -1}}, Halves::LeftStraight},
        {"default insets wider than the half", false, 369, {}, Halves::RightHalf},
        {"inset 1 wider than the half", false, 369, {{Halves::LeftHalf, 250}}, Halves::LeftHalf},
        {"both insets wider: the second reports", false, 369, {{Halves::LeftHalf, 250}, {Halves::RightHalf, 250}},
         Halves::RightHalf},
        {"negative inset: radius above the half", false, 369, {{Halves::LeftHalf, -10}}, Halves::Width},
        {"length shorter than the ends", false, 369, {{Halves::LeftStraight, 300}}, Halves::LeftStraight},
        {"left radius above its half", false, 390, {{Halves::LeftStraight, 1000}, {Halves::LeftStartRadius, 250}},
         Halves::LeftHalf},
        {"right radius above its half", false, 390,
         {{Halves::LeftStraight, 1000}, {Halves::LeftHalf, 300}, {Halves::RightStartRadius, 250}}, Halves::RightHalf},
        // Angles the body cannot be drawn with; 80 is the steepest.
        {"square start angle", false, 1, {{Halves::LeftStartAngle, 90}}, Halves::LeftStartAngle},
        {"negative end angle", false, 1, {{Halves::RightEndAngle, -5}}, Halves::RightEndAngle},
        {"slope above 80", false, 1, {{Halves::RightSlope, 85}}, Halves::RightSlope},
        {"angles of 80", false, 1, {{Halves::LeftEndAngle, 80}, {Halves::LeftSlope, 80}}, DimensionsValid},
        {"an earlier rule first", false, 1, {{Halves::LeftSlope, 85}, {Halves::RightStraight, -1}},
         Halves::LeftStraight},
        // Each rule that fails overrides the one before: the negative straight is what is reported.
        {"radius and straight", false, 390, {{Halves::LeftStartRadius, 250}}, Halves::LeftStraight},
    };
    for (const auto& c : cases) {
        GetDatabase().setup().unitSystem = c.imperial ? 1 : 0;
        // 369 from a stadium 400 wide and 1000 long, unless the case starts from the defaults.
        const Values stadium = {{Halves::Width, 400}, {Halves::LeftStraight, 1000}, {Halves::LeftHalf, 0},
                                {Halves::RightHalf, 0}};
        auto item = make(c.pattern, c.pattern == 369 && !c.values.empty() ? stadium : Values{});
        for (const auto& [n, value] : c.values)
            item->parameter(n)->value = value;
        EXPECT_EQ(item->checkDimensions(0), c.answer) << c.name;
    }
}

TEST_F(IndependentHalvesTest, WrapperLongEdgesAreNotchedBetweenTheirSections)
{
    takeoff().notchSizeRect = 5;
    takeoff().notchValueRect = 60;
    auto item = make(1, {{Halves::LeftStartRadius, 50}, {Halves::LeftStartAngle, 20}, {Halves::LeftEndRadius, 40}});
    item->developFlatPattern();
    ASSERT_EQ(item->parts.count(), 6);
    // The left strip's long edges: edge line, corner, straight, corner, edge line with a notch between each.
    std::vector<std::string> edges;
    for (const IslandPath* path : item->parts.at(5)->island(0)->paths) {
        std::string kinds;
        for (PathElement* element : path->elements) {
            kinds += element->kind == KindLine ? "L" : element->kind == KindNotch ? "N" : "?";
            if (element->kind == KindNotch) {
                EXPECT_EQ(static_cast<NotchElement*>(element)->size, 5);
                EXPECT_EQ(static_cast<NotchElement*>(element)->opening, 60);
            }
        }
        if (kinds.size() > 1)
            edges.push_back(kinds);
    }
    EXPECT_EQ(edges, (std::vector<std::string>{"LNLNLNLNL", "LNLNLNLNL"}));
}

} // namespace
} // namespace itemtest
