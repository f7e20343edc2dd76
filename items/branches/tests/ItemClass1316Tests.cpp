// The reducer with rings of openings: the openings' angles round the cone, positions along the wall
// turned into the axis's, a new ring's count a plain number in both unit systems, a ring of no openings
// refused by its count and cut nowhere, and rings outside the cone or too wide for it refused.

#include "items/branches/ItemClass1316.h"
#include "items/branches/tests/BranchTestKit.h"

#include "foundation/Trig.h"
#include "geometry/Island.h"
#include "geometry/Part.h"
#include "items/model/Parameter.h"

#include <gtest/gtest.h>

#include <cmath>

namespace itemtest {
namespace {

using T1316 = ItemClass1316;

class RingsReducerTest : public BranchItemTest {
protected:
    // A reducer from 600 to 300 over 900.
    std::unique_ptr<T1316> reducer()
    {
        auto item = makeBranchItem<T1316>(1);
        item->parameterValue(ReducingMain::Diameter1) = 600;
        item->parameterValue(ReducingMain::Diameter2) = 300;
        item->parameterValue(ReducingMain::Length) = 900;
        return item;
    }
    static int holes(Part& part)
    {
        int n = 0;
        for (int i = 0; i < part.islandCount(); ++i)
            n += part.islands.at(i)->kind == IslandInner ? 1 : 0;
        return n;
    }
};

TEST_F(RingsReducerTest, OpeningsAtEqualStepsFromTheFirstAngle)
{
    auto item = reducer();
    item->addOpeningGroup(T1316::TypeCircle);
    const int n = T1316::groupStart(0);
    struct Case {
        double count, first;
        std::vector<double> angles;
    } cases[] = {{4, 90, {90, 180, 270, 360}}, {1, 90, {90}}, {3, 0, {0, 120, 240}}, {0, 90, {}}, {-2, 90, {}},
                 {0.5, 90, {}}, {361, 0, {}}};
    for (const Case& c : cases) {
        item->parameterValue(n + T1316::OpeningCount) = c.count;
        item->parameterValue(n + T1316::FirstAngle) = c.first;
        const std::vector<double> angles = item->openingAngles(0);
        ASSERT_EQ(angles.size(), c.angles.size()) << c.count;
        for (size_t i = 0; i < angles.size(); ++i)
            EXPECT_NEAR(angles[i], c.angles[i], 1e-9) << c.count;
    }
}

TEST_F(RingsReducerTest, APositionAlongTheWallIsItsCosineAlongTheAxis)
{
    auto item = reducer();
    item->addOpeningGroup(T1316::TypeBranchMouth);
    item->parameterValue(T1316::groupStart(0) + T1316::RingPosition) = 500;
    item->readDimensions();
    const double phi = std::atan(150.0 / 900) * 180 / Pi;
    EXPECT_NEAR(item->main.phi, phi, 1e-9);
    EXPECT_NEAR(item->axialCentre(0), 500 * cosd(phi), 1e-9);
    item->optionValue(T1316::AlongAxis) = 1;
    item->readDimensions();
    EXPECT_NEAR(item->axialCentre(0), 500, 1e-9);
    EXPECT_DOUBLE_EQ(item->length(), 900);
}

TEST_F(RingsReducerTest, ANewRingsCountIsAPlainNumberInBothUnitSystems)
{
    for (int imperial : {0, 1}) {
        GetDatabase().setup().unitSystem = imperial;
        auto item = reducer();
        item->addOpeningGroup(T1316::TypeRectangle);
        const int n = T1316::groupStart(0);
        EXPECT_DOUBLE_EQ(item->parameterValue(n + T1316::OpeningCount), 1) << imperial;
        EXPECT_EQ(item->parameter(n + T1316::OpeningCount)->unitKind, UnitKindPlain);
        EXPECT_DOUBLE_EQ(item->parameterValue(n + T1316::OpeningSize), imperial ? 4 : 100);
        EXPECT_DOUBLE_EQ(item->parameterValue(n + T1316::RingPosition), imperial ? 20 : 500);
        EXPECT_DOUBLE_EQ(item->optionValue(T1316::FirstTypeOption), T1316::TypeRectangle);
    }
    GetDatabase().setup().unitSystem = 0;
}

// A ring of no openings is answered by its count and cuts nothing; rings off the cone by their position,
// openings wider than the cone by their size.
TEST_F(RingsReducerTest, ChecksByRing)
{
    struct Case {
        int type;
        double size, second, position, count;
        int answer;   // offset in the group, or -1
    } cases[] = {{1, 100, 0, 500, 4, -1},
                 {0, 100, 0, 500, 4, -1},
                 {2, 100, 80, 500, 4, -1},
                 {1, 100, 0, 500, 0, T1316::OpeningCount},
                 {0, 100, 0, -10, 2, T1316::RingPosition},
                 {1, 100, 0, 880, 2, T1316::RingPosition},
                 {1, 700, 0, 450, 1, T1316::OpeningSize},
                 {2, 100, 700, 450, 1, T1316::OpeningSecondSide}};
    for (const Case& c : cases) {
        auto item = reducer();
        item->addOpeningGroup(c.type);
        const int n = T1316::groupStart(0);
        item->parameterValue(n + T1316::OpeningSize) = c.size;
        item->parameterValue(n + T1316::OpeningSecondSide) = c.second;
        item->parameterValue(n + T1316::RingPosition) = c.position;
        item->parameterValue(n + T1316::OpeningCount) = c.count;
        item->parameterValue(n + T1316::FirstAngle) = 45;   // clear of the seam at 0
        const int expected = c.answer < 0 ? DimensionsValid : n + c.answer;
        EXPECT_EQ(item->checkDimensions(0), expected) << c.type << " " << c.position << " " << c.count;
        if (expected != DimensionsValid && c.answer != T1316::OpeningCount)
            continue;
        item->developFlatPattern();
        ASSERT_EQ(item->parts.count(), 1);
        EXPECT_EQ(holes(*item->parts.at(0)), int(c.count)) << c.type;
    }
    // From 90 in steps of 90 the fourth lands on the seam: it notches both radial edges instead.
    for (int type : {0, 1, 2}) {
        auto item = reducer();
        item->addOpeningGroup(type);
        item->parameterValue(T1316::groupStart(0) + T1316::OpeningCount) = 4;
        item->parameterValue(T1316::groupStart(0) + T1316::OpeningSecondSide) = 80;
        item->developFlatPattern();
        ASSERT_EQ(item->parts.count(), 1);
        EXPECT_EQ(holes(*item->parts.at(0)), 3) << type;
    }
}

TEST_F(RingsReducerTest, ACountBeyondTheRecordIsClamped)
{
    auto item = reducer();
    item->addOpeningGroup(0);
    item->classInts[0] = 1000000;
    EXPECT_EQ(item->groupCount(), 1);
    item->readDimensions();
    EXPECT_EQ(item->rings.size(), 1u);
}

} // namespace
} // namespace itemtest
