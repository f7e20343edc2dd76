// The rectangular taper: its offsets and their special values, the length from the slope angle, the checks
// that refuse a slope of 0 or 90 degrees and straights longer than the taper, the splitters, and the
// development that falls back to more pieces while a part fits no sheet.

#include "items/rectangular/ItemClass1217.h"

#include "foundation/Trig.h"
#include "geometry/Part.h"
#include "geometry/PartChecker.h"
#include "items/components/RectangularTaperWalls.h"
#include "items/rectangular/tests/RectangularTestKit.h"

#include <cmath>
#include <memory>
#include <utility>
#include <vector>

namespace itemtest {
namespace {

enum : int { W1, D1, W2, D2, Length, Straight1, Straight2, WidthOffset, DepthOffset, SlopeAngle };
enum : int { OnePiece = 4, TwoPieces = 5, AngleGiven = 28, SteepestWithoutSplitters = 30 };

class TaperTest : public RectangularItemTest {
protected:
    using Values = IndexValues;
    std::unique_ptr<ItemClass1217> make(const Values& parameters = {}, const Values& options = {})
    {
        return RectangularItemTest::make<ItemClass1217>(1, parameters, options);
    }
};

TEST_F(TaperTest, OffsetsOfTheWallsAndWhatSpecialValuesStandFor)
{
    auto item = make();
    item->readDimensions();
    item->makeWalls();
    const double offsets[] = {-100, 100, 200, 50};
    for (int wall = 0; wall < 4; ++wall)
        EXPECT_NEAR(item->walls->offset(wall), offsets[wall], 1e-12) << wall;
    EXPECT_NEAR(item->largestOffset, 200, 1e-12);
    EXPECT_NEAR(item->slopeAngle, std::atan(200.0 / 500) * RadiansToDegrees, 1e-9);
    EXPECT_EQ(item->passState, 0);

    // Special value n of the width offset: 0 the whole difference, 1 none, 2 centred; shown as the fallback.
    const double shown[] = {150, 0, 75};
    for (int n = 0; n < 3; ++n) {
        auto special = make({{WidthOffset, SpecialValueBase + n}});
        special->readDimensions();
        EXPECT_NEAR(special->offsetW, shown[n], 1e-12) << n;
        EXPECT_NEAR(special->parameter(WidthOffset)->fallback, shown[n], 1e-12) << n;
    }
}

// With the angle given the length follows from the largest offset; a slope of 0 or 90 degrees (or below 0)
// gives none and is refused as parameter 9, and straights longer than the taper as parameter 4.
TEST_F(TaperTest, LengthFromTheAngleAndTheChecksOfSlopeAndStraights)
{
    auto fromAngle = make({{DepthOffset, 100}, {SlopeAngle, 45}}, {{AngleGiven, 1}});
    EXPECT_EQ(fromAngle->checkDimensions(0), DimensionsValid);
    EXPECT_NEAR(fromAngle->largestOffset, 100, 1e-12);
    EXPECT_NEAR(fromAngle->L, 100 + 100 + 100, 1e-9);
    EXPECT_NEAR(fromAngle->parameterValue(Length), 300, 1e-9);
    EXPECT_EQ(fromAngle->parameter(Length)->state, ParameterSecondary);

    struct Case {
        const char* name;
        Values parameters;
        Values options;
        int answer;
    } cases[] = {
        {"angle 0", {{SlopeAngle, 0}}, {{AngleGiven, 1}}, SlopeAngle},
        {"angle 90", {{SlopeAngle, 90}}, {{AngleGiven, 1}}, SlopeAngle},
        {"negative angle", {{SlopeAngle, -10}}, {{AngleGiven, 1}}, SlopeAngle},
        {"angle not read when the length is given", {{SlopeAngle, 90}}, {}, DimensionsValid},
        {"straights longer than the taper", {{Length, 150}}, {}, Length},
        {"straights as long as the taper", {{Length, 200}, {WidthOffset, 0}, {DepthOffset, 0}}, {}, DimensionsValid},
        {"negative straight", {{Straight1, -1}}, {}, Straight1},
        {"width below its minimum", {{W2, 4}}, {}, W2},
    };
    for (const Case& c : cases)
        EXPECT_EQ(make(c.parameters, c.options)->checkDimensions(0), c.answer) << c.name;
}

TEST_F(TaperTest, SplittersOnlyWhenTheSlopeIsSteeperThanAllowed)
{
    auto never = make();
    never->readDimensions();
    EXPECT_EQ(never->splitters, 0) << "option 30 left at 180";

    // A slope of 21.8 degrees across the bottom (the depth offset 200 is the largest): each quarter of the
    // depth difference (25) less still steeper than 15 degrees adds a splitter.
    auto steep = make({}, {{SteepestWithoutSplitters, 15}});
    steep->readDimensions();
    EXPECT_EQ(steep->splitters, 1);
    EXPECT_EQ(steep->splitterOrientation, 1);
    EXPECT_EQ(steep->splitterCount, 3);
    auto shallow = make({}, {{SteepestWithoutSplitters, 18}});
    shallow->readDimensions();
    EXPECT_EQ(shallow->splitterCount, 2);
    shallow->developFlatPattern();
    EXPECT_EQ(shallow->parts.count(), 4 + 2);
}

// Three flat walls, both permissions, and no sheet that takes any piece: one piece (a U piece and the sloping
// wall), then two (an L piece and two walls), then four, four again, and once more as chosen; then it stops.
TEST_F(TaperTest, FallsBackToMorePiecesWhileAPartFitsNoSheet)
{
    auto item = make({{W2, 500}, {WidthOffset, 0}, {DepthOffset, 0}}, {{OnePiece, 1}, {TwoPieces, 1}});
    owner.tooLarge = true;
    item->developFlatPattern();
    EXPECT_EQ(owner.trials, (std::vector<int>{2, 3, 4}));
    EXPECT_EQ(item->parts.count(), 2) << "the last development is the one chosen";

    item->readDimensions();
    item->makeWalls();
    item->passState = 0;
    std::vector<int> developed;
    do {
        developed.push_back(item->walls->pieceCount());
        item->resetParts(1);
        item->walls->developFlatPattern();
        item->walls->copyPiecesToOwner();
    } while (item->nextPass());
    EXPECT_EQ(developed, (std::vector<int>{1, 2, 4, 4, 1}));

    // Parts that fit are developed once.
    owner.tooLarge = false;
    owner.trials.clear();
    item->developFlatPattern();
    EXPECT_EQ(owner.trials, (std::vector<int>{2}));
}

// The developed pieces pass the part editor's check (gaps, crossings, unenclosed islands, inner order,
// overlays) for both patterns, as the catalogue makes them from the defaults.
TEST_F(TaperTest, DevelopedPiecesPassThePartCheck)
{
    for (int pattern : {1, 2}) {
        auto item = RectangularItemTest::make<ItemClass1217>(pattern);
        item->developFlatPattern();
        ASSERT_GT(item->parts.count(), 0) << pattern;
        for (int k = 0; k < item->parts.count(); ++k) {
            std::unique_ptr<Part> copy(item->parts.at(k)->clone());
            PartChecker checker(copy.get());
            checker.markAll();
            EXPECT_EQ(checker.checkStandard(), CheckClean) << "pattern " << pattern << " part " << k;
        }
    }
}

} // namespace
} // namespace itemtest
