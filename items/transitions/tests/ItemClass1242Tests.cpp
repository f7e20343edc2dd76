// The round breeches with two angled legs: its seam index, the offsets it derives, the variants' hidden
// dimensions, the dimension record it takes, the legs developed with their true lengths, and the layouts
// it refuses because a denominator of theirs is 0.

#include "foundation/Trig.h"
#include "items/components/DevelopedSurface.h"
#include "items/model/ConnectionPoint.h"
#include "items/model/DimensionRecord.h"
#include "items/model/Option.h"
#include "items/model/Passer.h"
#include "items/model/Pattern3d.h"
#include "items/transitions/ItemClass1242.h"
#include "items/transitions/tests/BodyItemTestKit.h"

#include <gtest/gtest.h>

#include <cmath>

namespace itemtest {
namespace {

class AngledBreechesTest : public ItemTest {
protected:
    std::unique_ptr<ItemClass1242> breeches(int pattern, const BodyValues& values = {})
    {
        return MakeBodyItem<ItemClass1242>(pattern, owner, values);
    }
    TestOwner owner;
};

} // namespace

TEST_F(AngledBreechesTest, SeamIndexByOption)
{
    auto b = breeches(1);
    const int expected[] = {14, 42, 0, 28};
    for (int k = 0; k < 4; ++k) {
        b->optionValue(ItemClass1242::SeamPlace) = k;
        EXPECT_EQ(b->seamIndex(48), expected[k]) << k;
    }
}

TEST_F(AngledBreechesTest, OffsetsAndAcrossNotGivenAreDerived)
{
    // Pattern 869 sets its legs apart by position 15: x1 = (600 - 100 - 100) / 2 + 200 - 200.
    auto apart = breeches(869, {{ItemClass1242::Leg1Offset, 1e6}, {ItemClass1242::LegDistance, 600}});
    apart->readDimensions();
    EXPECT_EQ(apart->x1, 200);
    EXPECT_EQ(apart->parameterValueOrFallback(ItemClass1242::Leg1Offset), 200);
    EXPECT_EQ(apart->x2, 600 + 100 + 100 - 200 - 400);
    EXPECT_EQ(apart->checkDimensions(0), DimensionsValid);
    // Pattern 73: z2 not given is z1.
    auto across = breeches(73, {{ItemClass1242::Leg1Across, 30}, {ItemClass1242::Leg2Across, 1e6}});
    across->readDimensions();
    EXPECT_EQ(across->z2, 30);
    EXPECT_EQ(across->checkDimensions(0), DimensionsValid);
    // Elsewhere z1 and z2 are calculated, 0.
    auto plain = breeches(1);
    EXPECT_FALSE(plain->isParameterInput(ItemClass1242::Leg1Across));
    EXPECT_FALSE(plain->isParameterActive(ItemClass1242::LegDistance));
}

TEST_F(AngledBreechesTest, VariantsHideTheirDimensions)
{
    struct Case {
        int pattern;
        std::vector<int> hidden, shown;
    } cases[] = {
        {863, {4, 5, 6, 7, 8, 9, 10, 15}, {0, 1, 2, 3, 11}},
        {99, {3, 4, 5, 8, 9, 10, 11, 15}, {0, 1, 2, 6, 7}},
        {100, {4, 5, 9, 10, 15}, {3, 8, 11}},
        {73, {3, 8, 11, 15}, {4, 5, 9, 10, 16, 17}},
        {869, {3, 8, 9, 10, 11}, {4, 5, 15, 16, 17}},
        {1, {11, 15}, {3, 4, 5, 8, 9, 10}},
    };
    for (const Case& c : cases) {
        auto b = breeches(c.pattern);
        for (int n : c.hidden)
            EXPECT_FALSE(b->isParameterActive(n)) << c.pattern << " " << n;
        for (int n : c.shown)
            EXPECT_TRUE(b->isParameterActive(n)) << c.pattern << " " << n;
    }
    // 863: one leg's dimensions for both legs, and their end connectors alike.
    auto b = breeches(863, {{ItemClass1242::Leg1Diameter, 250}});
    ASSERT_EQ(b->checkDimensions(0), DimensionsValid);
    EXPECT_EQ(b->D2, b->D1);
    EXPECT_EQ(b->h2, b->h1);
    EXPECT_EQ(b->x2, b->x1);
    EXPECT_EQ(b->parameter(ItemClass1242::Leg1Diameter)->label, 97);
}

TEST_F(AngledBreechesTest, ADimensionRecordFillsItsPlaces)
{
    DimensionRecord record;
    for (int i = 1; i <= DimensionRecord::DimensionCount; ++i)
        record.dimensions[i - 1] = 1000 + i;
    record.options[0] = 1;
    record.options[1] = 2;
    record.options[2] = 0;
    record.options[3] = 1;
    auto b = breeches(100);
    EXPECT_EQ(b->takeDimensionRecord(record), 1);
    // Record dimensions by place: 1 -> 0, 2 -> 1, 5 -> 2, 3 -> 3, 8 -> 11, 12 -> 6, 15 -> 7, 13 -> 8,
    // 17 -> 12, 18 -> 13, 19 -> 14 (pattern 100 hides 4, 5, 9 and 10).
    const int map[][2] = {{1, 0}, {2, 1}, {5, 2}, {3, 3}, {12, 6}, {15, 7}, {13, 8}, {8, 11}, {17, 12}, {18, 13}, {19, 14}};
    for (const auto& m : map)
        EXPECT_EQ(b->parameterValue(m[1]), 1000 + m[0]) << m[1];
    // Pattern 100: record options 2 to 4 into options 0 to 2, record dimension 1 into option 3.
    EXPECT_EQ(b->optionValue(ItemClass1242::MainSize), 2);
    EXPECT_EQ(b->optionValue(ItemClass1242::Leg1Size), 0);
    EXPECT_EQ(b->optionValue(ItemClass1242::Leg2Size), 1);
    auto other = breeches(1);
    other->takeDimensionRecord(record);
    EXPECT_EQ(other->optionValue(ItemClass1242::MainSize), 1);
    EXPECT_EQ(other->optionValue(ItemClass1242::Leg1Size), 2);
    EXPECT_EQ(other->parameterValue(ItemClass1242::Leg1Height), 1003);
    EXPECT_EQ(other->parameterValue(ItemClass1242::Leg2Offset), 1014);
}

// Both legs laid flat keep their true lengths: every rung, rail edge and one diagonal of every cell as in
// 3D, for every variant.
TEST_F(AngledBreechesTest, TheLegsKeepTheirTrueLengths)
{
    for (int pattern : {1, 73, 99, 100, 863, 869}) {
        auto b = breeches(pattern, pattern == 73 ? BodyValues{{ItemClass1242::Leg1Across, 40}} : BodyValues{});
        ASSERT_EQ(b->checkDimensions(0), DimensionsValid) << pattern;
        const int n = 48;
        ItemClass1242::Sections s = b->sections(n);
        ASSERT_EQ(s.SC.pointCount(), n + 9) << pattern;
        CrossSection c2 = s.SC.blend(s.S0);
        s.S0.turnHalf();
        CrossSection c1 = s.SC.blend(s.S0);
        for (const auto& [end, crotch] : {std::pair{&s.S2, &c2}, std::pair{&s.S1, &c1}}) {
            Passer passer;
            DevelopedSurface surface(b.get(), end, crotch, {0}, &passer, 0, 0);
            surface.pieceStart = 0;
            surface.pieceEnd = end->pointCount() - 1;
            surface.developPiece();
            const auto& fa = surface.flatA;
            const auto& fb = surface.flatB;
            ASSERT_EQ(int(fa.size()), end->pointCount());
            const double tol = 1e-6 * b->D0;
            double girth = 0;
            for (size_t k = 0; k < fa.size(); ++k) {
                const Point3D A = end->pointAt(int(k)), B = crotch->pointAt(int(k));
                EXPECT_NEAR(Distance(fa[k], fb[k], 0), A.distanceTo(B), tol) << pattern << " " << k;
                if (k == 0)
                    continue;
                const Point3D A0 = end->pointAt(int(k) - 1), B0 = crotch->pointAt(int(k) - 1);
                EXPECT_NEAR(Distance(fa[k - 1], fa[k], 0), A0.distanceTo(A), tol) << pattern << " " << k;
                girth += Distance(fa[k - 1], fa[k], 0);
                EXPECT_NEAR(Distance(fb[k - 1], fb[k], 0), B0.distanceTo(B), tol) << pattern << " " << k;
                const double d1 = std::fabs(Distance(fa[k - 1], fb[k], 0) - A0.distanceTo(B));
                const double d2 = std::fabs(Distance(fa[k], fb[k - 1], 0) - A.distanceTo(B0));
                EXPECT_LT(std::min(d1, d2), tol) << pattern << " " << k;
            }
            // The end's girth: pi D, short by the chords' error of n segments.
            const double D = end == &s.S1 ? b->D1 : b->D2, step = Pi / n;
            EXPECT_LE(girth, Pi * D + tol) << pattern;
            EXPECT_GE(girth, Pi * D * (1 - step * step / 6)) << pattern;
        }
    }
}

// Layouts whose triangle closes on itself divide by a sine or tangent of 0: refused, nothing developed.
TEST_F(AngledBreechesTest, LayoutsWithoutACrotchAreRefused)
{
    struct Case {
        int pattern;
        BodyValues values;
    } cases[] = {
        // Offset legs standing straight up over the main's sides: the crotch triangle's angles sum to 180.
        {73, {{ItemClass1242::Leg1Angle, 0}, {ItemClass1242::Leg2Angle, 0}, {ItemClass1242::Leg1Offset, -200},
              {ItemClass1242::Leg2Offset, -200}}},
        {1, {{ItemClass1242::MainDiameter, 0}}},
    };
    for (const Case& c : cases) {
        auto b = breeches(c.pattern, c.values);
        EXPECT_NE(b->checkDimensions(0), DimensionsValid) << c.pattern;
        b->developFlatPattern();
        EXPECT_EQ(b->parts.count(), 0);
        b->buildModel(0, 1);
        EXPECT_EQ(b->model->faces.count(), 0);
    }
}

TEST_F(AngledBreechesTest, MeasuresAndConnectionPoints)
{
    auto b = breeches(1);
    b->readDimensions();
    EXPECT_NEAR(b->costMeasure(), std::hypot(b->x1, b->h1) + std::hypot(b->x2, b->h2), 1e-9);
    DynPtrArray<ConnectionPoint> points;
    EXPECT_EQ(b->addConnectionPoints(points), 1);
    ASSERT_EQ(points.count(), 3);
    EXPECT_NEAR(points.at(0)->position, 25 + b->H, 1e-9);
    EXPECT_NEAR(points.at(2)->position, std::hypot(b->x2, b->h2) + 25, 1e-9);
    EXPECT_EQ(b->secondLength(), 45);
}

} // namespace itemtest
