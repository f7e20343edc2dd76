// The round breeches with a developed main: the heights it derives, its seam index, the crotch sections
// of equal legs, the three surfaces developed with their true lengths, and the refusals that keep the
// derived height from dividing by the tangent of 0.

#include "foundation/Trig.h"
#include "geometry/Island.h"
#include "geometry/Part.h"
#include "items/components/DevelopedSurface.h"
#include "items/model/ConnectionPoint.h"
#include "items/model/Option.h"
#include "items/model/Passer.h"
#include "items/model/Pattern3d.h"
#include "items/transitions/ItemClass1367.h"
#include "items/transitions/tests/BodyItemTestKit.h"

#include <gtest/gtest.h>

#include <cmath>

namespace itemtest {
namespace {

class DevelopedBreechesTest : public ItemTest {
protected:
    std::unique_ptr<ItemClass1367> breeches(const BodyValues& values = {})
    {
        return MakeBodyItem<ItemClass1367>(1, owner, values);
    }
    TestOwner owner;
};

double OuterAreaOf(Part& part)
{
    for (int i = 0; i < part.islandCount(); ++i)
        if (part.island(i) && part.island(i)->kind == IslandOuter)
            return std::fabs(part.island(i)->signedArea());
    return 0;
}

} // namespace

TEST_F(DevelopedBreechesTest, HeightsNotGivenAreDerived)
{
    auto b = breeches({{ItemClass1367::OverallHeight, 1e6}, {ItemClass1367::CrotchHeight, 1e6}});
    b->readDimensions();
    EXPECT_EQ(b->C, 140 - 50);
    // Each leg: sin 45 (200 + 450 - 450 + 200) above the common point; the higher one counts.
    EXPECT_NEAR(b->T, 140 + std::sqrt(0.5) * 400 - 50, 1e-9);
    b->parameterValue(ItemClass1367::Leg2Diameter) = 600;
    b->readDimensions();
    EXPECT_NEAR(b->T, 140 + std::sqrt(0.5) * 600 - 50, 1e-9);
    EXPECT_EQ(b->checkDimensions(0), DimensionsValid);
    // Level legs reach their radius above the common point.
    b->parameterValue(ItemClass1367::Leg1Angle) = 90;
    b->parameterValue(ItemClass1367::Leg2Angle) = 90;
    b->readDimensions();
    EXPECT_NEAR(b->T, 140 + 300 - 50, 1e-9);
    EXPECT_EQ(b->checkDimensions(0), DimensionsValid);
    // Given, they are kept.
    auto given = breeches();
    given->readDimensions();
    EXPECT_EQ(given->T, 475);
    EXPECT_EQ(given->C, 175);
}

TEST_F(DevelopedBreechesTest, SeamIndexByOption)
{
    auto b = breeches();
    const int expected[] = {14, 42, 0, 28};
    for (int k = 0; k < 4; ++k) {
        b->optionValue(ItemClass1367::SeamPlace) = k;
        EXPECT_EQ(b->seamIndex(48), expected[k]) << k;
    }
}

// Equal legs: the legs' crotch sections mirror each other about the main's axis, and so do their parts.
TEST_F(DevelopedBreechesTest, EqualLegsAreSymmetric)
{
    auto b = breeches();
    b->readDimensions();
    ItemClass1367::Sections s = b->sections(48);
    const CrossSection leg1 = s.O.blend(s.U), leg2 = s.O.blend(s.V);
    ASSERT_EQ(leg1.pointCount(), leg2.pointCount());
    for (int i = 0; i < leg1.pointCount(); ++i) {
        const Point3D p = leg1.pointAt(i);
        bool mirrored = false;
        for (int j = 0; j < leg2.pointCount() && !mirrored; ++j)
            mirrored = leg2.pointAt(j).isNear(Point3D(-p.x, p.y, p.z), 1e-9);
        EXPECT_TRUE(mirrored) << i;
    }
    b->developFlatPattern();
    ASSERT_EQ(b->parts.count(), 3);
    EXPECT_NEAR(OuterAreaOf(*b->parts.at(0)), OuterAreaOf(*b->parts.at(1)), 1e-6 * OuterAreaOf(*b->parts.at(0)));
}

// Each surface laid flat keeps its true lengths: every rung, rail edge and one diagonal of every cell as in
// 3D, but the main's round end, whose edges take the girth step pi D0 / n so that the end is pi D0 long.
TEST_F(DevelopedBreechesTest, TheSurfacesKeepTheirTrueLengths)
{
    for (const BodyValues& values :
         {BodyValues{}, BodyValues{{ItemClass1367::Leg1Angle, 30}, {ItemClass1367::Leg2Diameter, 300}},
          BodyValues{{ItemClass1367::OverallHeight, 1e6}, {ItemClass1367::CrotchHeight, 1e6}}}) {
        auto b = breeches(values);
        ASSERT_EQ(b->checkDimensions(0), DimensionsValid);
        const int n = 48;
        ItemClass1367::Sections s = b->sections(n);
        CrossSection c2 = s.O.blend(s.V), c1 = s.O.blend(s.U);
        s.U.turnHalf();
        CrossSection c0 = s.U.blend(s.V);
        const struct {
            CrossSection *end, *crotch;
            double step;
        } surfaces[] = {{&s.S2, &c2, 0}, {&s.S1, &c1, 0}, {&s.S0, &c0, Pi * b->D0 / n}};
        for (const auto& f : surfaces) {
            Passer passer;
            DevelopedSurface surface(b.get(), f.end, f.crotch, {0}, &passer, 0, 0);
            surface.girthStepA = f.step;
            surface.pieceStart = 0;
            surface.pieceEnd = f.end->pointCount() - 1;
            surface.developPiece();
            const auto& a = surface.flatA;
            const auto& fb = surface.flatB;
            ASSERT_EQ(int(a.size()), f.end->pointCount());
            const double tol = 1e-6 * b->D0;
            double girth = 0;
            for (size_t k = 0; k < a.size(); ++k) {
                const Point3D A = f.end->pointAt(int(k)), B = f.crotch->pointAt(int(k));
                EXPECT_NEAR(Distance(a[k], fb[k], 0), A.distanceTo(B), tol) << k;
                if (k == 0)
                    continue;
                const Point3D A0 = f.end->pointAt(int(k) - 1), B0 = f.crotch->pointAt(int(k) - 1);
                EXPECT_NEAR(Distance(fb[k - 1], fb[k], 0), B0.distanceTo(B), tol) << k;
                const double edgeA = Distance(a[k - 1], a[k], 0);
                girth += edgeA;
                if (f.step == 0)
                    EXPECT_NEAR(edgeA, A0.distanceTo(A), tol) << k;
                const double d1 = std::fabs(Distance(a[k - 1], fb[k], 0) - A0.distanceTo(B));
                const double d2 = std::fabs(Distance(a[k], fb[k - 1], 0) - A.distanceTo(B0));
                EXPECT_LT(std::min(d1, d2), tol) << k;
            }
            if (f.step > 0)
                EXPECT_NEAR(girth, Pi * b->D0, 1e-6 * b->D0);
        }
    }
}

// A leg along the main's end (angle 0) would divide the derived height by tan 0: refused by that angle,
// and nothing is developed or modelled.
TEST_F(DevelopedBreechesTest, AFlatLegIsRefused)
{
    for (int angle : {ItemClass1367::Leg1Angle, ItemClass1367::Leg2Angle}) {
        auto b = breeches({{angle, 0}, {ItemClass1367::OverallHeight, 1e6}});
        EXPECT_EQ(b->checkDimensions(0), angle);
        b->developFlatPattern();
        EXPECT_EQ(b->parts.count(), 0);
        b->buildModel(0, 1);
        EXPECT_EQ(b->model->faces.count(), 0);
    }
    auto low = breeches({{ItemClass1367::OverallHeight, 100}});
    EXPECT_EQ(low->checkDimensions(0), ItemClass1367::OverallHeight);
}

TEST_F(DevelopedBreechesTest, MeasuresAndConnectionPoints)
{
    auto b = breeches();
    EXPECT_EQ(b->costMeasure(), 140 + 450 + 450);
    EXPECT_EQ(b->secondLength(), 400);
    DynPtrArray<ConnectionPoint> points;
    EXPECT_EQ(b->addConnectionPoints(points), 1);
    ASSERT_EQ(points.count(), 3);
    EXPECT_EQ(points.at(0)->position, 140);
    EXPECT_EQ(points.at(1)->reference, 2);
    EXPECT_EQ(points.at(2)->position, 450);
}

} // namespace itemtest
