// The weather cap on struts: the strut angle's range and the angle taken from it, the strut's length by
// the law of sines, the openings' start from the seam, no struts, a cone that cannot be cut in one piece
// refused with -3 and not drawn, and the three-cone pattern's dimensions.

#include "items/branches/ItemClass1255.h"
#include "items/branches/tests/BranchTestKit.h"

#include "foundation/Trig.h"
#include "geometry/Part.h"
#include "items/model/ItemModelHooks.h"
#include "items/model/Pattern3d.h"

#include <gtest/gtest.h>

#include <cmath>

namespace itemtest {
namespace {

using T1255 = ItemClass1255;

bool Seam1255(int index, SeamRecordFacts& out)
{
    if (index != 1)
        return false;
    out.allowance[0] = 25;
    out.allowance[1] = 8;
    return true;
}

class WeatherCapTest : public BranchItemTest {
protected:
    void TearDown() override
    {
        TheItemModelHooks().seamRecord = nullptr;
        BranchItemTest::TearDown();
    }
};

TEST_F(WeatherCapTest, StrutAngleFromItsRange)
{
    struct Case {
        double given, used;
    } cases[] = {{75, 75}, {SpecialValueBase, 73.4954}, {SpecialValueBase + 1, 88.6921}, {SpecialValueBase + 2, 58.2986},
                 {40, 73.4954}, {89.5, 73.4954}};
    for (const Case& c : cases) {
        auto cap = makeBranchItem<T1255>(1);
        cap->parameterValue(T1255::StrutAngle) = c.given;
        cap->readDimensions();
        EXPECT_NEAR(cap->c1, std::atan(170.0 / 105) * 180 / Pi, 1e-9);
        EXPECT_NEAR(cap->c1, 58.30, 0.005);
        EXPECT_NEAR(cap->c2, 88.69, 0.005);
        EXPECT_NEAR(cap->strutAngle, c.used, 1e-3) << c.given;
        if (c.given >= SpecialValueBase)
            EXPECT_NEAR(cap->parameterValueOrFallback(T1255::StrutAngle), c.used, 1e-3) << "shown as the fallback";
        // The strut from the duct's rim (140, 0) at the angle ends on the hood's slope line.
        const double a = cap->strutAngle;
        const double x = 140 + cap->strutLength * cosd(a), y = cap->strutLength * sind(a);
        const double onHood = 170 + 120 * (245 - x) / 245;
        EXPECT_NEAR(y, onHood, 1e-9) << c.given;
    }
}

TEST_F(WeatherCapTest, OpeningsStartFromTheSeam)
{
    struct Case {
        int pieces, count;
        double first;
    } cases[] = {{2, 3, 30}, {2, 2, 90}, {1, 3, 60}, {1, 4, 22.5}, {3, 1, 180}};
    for (const Case& c : cases) {
        const std::vector<double> angles = T1255::openingAngles(c.pieces, c.count);
        ASSERT_EQ(int(angles.size()), c.count);
        EXPECT_NEAR(angles[0], c.first, 1e-12) << c.pieces << " " << c.count;
        EXPECT_NEAR(angles.back() - angles[0], (c.count - 1) * 360.0 / c.count, 1e-9);
    }
    EXPECT_TRUE(T1255::openingAngles(1, 0).empty());
}

// Hood, inner cone, stub and three struts; without struts the struts are gone from parts and model.
TEST_F(WeatherCapTest, StrutsOrNone)
{
    for (int n : {3, 0}) {
        auto cap = makeBranchItem<T1255>(1);
        cap->optionValue(T1255::StrutCount) = n;
        EXPECT_EQ(cap->checkDimensions(0), DimensionsValid);
        cap->developFlatPattern();
        EXPECT_EQ(cap->parts.count(), 3 + n) << n;
        cap->readDimensions();
        EXPECT_EQ(cap->strutLength > 0, n > 0);
    }
}

// A hood so flat that its sector leaves no room for the seam's allowances: -3, and it is not drawn.
TEST_F(WeatherCapTest, AConeThatDoesNotFitIsRefused)
{
    TheItemModelHooks().seamRecord = Seam1255;
    owner.seams[{1, 0}].seamIndex = 1;
    auto cap = makeBranchItem<T1255>(1);
    cap->parameterValue(T1255::HoodHeight) = 30;
    EXPECT_EQ(cap->checkDimensions(0), DimensionsDoNotFit);
    cap->developFlatPattern();
    EXPECT_EQ(cap->parts.count(), 2 + 3) << "inner cone, stub and struts only";
    cap->parameterValue(T1255::HoodHeight) = 120;
    EXPECT_EQ(cap->checkDimensions(0), DimensionsValid);
    cap->parameterValue(T1255::DuctDiameter) = 0;
    EXPECT_EQ(cap->checkDimensions(0), T1255::DuctDiameter);
}

TEST_F(WeatherCapTest, ThreeConePattern)
{
    auto cap = makeBranchItem<T1255>(T1255::ThreeConePattern);
    EXPECT_EQ(cap->parameterSetVersion, T1255::CurrentVersion);
    EXPECT_EQ(cap->options.count(), 14);
    EXPECT_FALSE(cap->isParameterActive(T1255::Gap));
    EXPECT_TRUE(cap->isParameterActive(T1255::HoodEndDiameter));
    EXPECT_EQ(cap->parameter(T1255::HoodDiameter)->label, 76);
    auto plain = makeBranchItem<T1255>(1);
    EXPECT_FALSE(plain->isParameterActive(T1255::HoodEndDiameter));
    EXPECT_FALSE(plain->isOptionActive(T1255::SlotCount));
    EXPECT_TRUE(plain->isOptionActive(T1255::InnerHoleCount));
    EXPECT_DOUBLE_EQ(plain->length(), 170);
}

} // namespace
} // namespace itemtest
