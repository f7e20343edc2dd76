// The curves of the model: how their segments follow the flat description, how turns keep the flat
// description counter-clockwise, and what their copies are.

#include "items/model/Def3DEllipse.h"

#include "foundation/Trig.h"

#include <gtest/gtest.h>

#include <cmath>
#include <memory>

namespace {

constexpr double Near = 1e-9;

void ExpectAt(const Point3D& p, double x, double y, double z, const char* what)
{
    EXPECT_NEAR(p.x, x, Near) << what;
    EXPECT_NEAR(p.y, y, Near) << what;
    EXPECT_NEAR(p.z, z, Near) << what;
}

TEST(Def3DEllipse, SegmentsFollowTheSweep)
{
    // A circle of 16 segments closes at its start angle.
    const Point3D c(1, 2, 3);
    Def3DCircle circle(c, 10, 30, 63, 16, 1);
    ASSERT_EQ(circle.segments.count(), 16);
    const Point3D atStart = c.plus(10 * cosd(30), 10 * sind(30), 0);
    ExpectAt(circle.firstPoint(), atStart.x, atStart.y, atStart.z, "circle start");
    ExpectAt(circle.lastPoint(), atStart.x, atStart.y, atStart.z, "circle end");
    for (int i = 1; i < 16; ++i)
        EXPECT_TRUE(circle.segments.at(i - 1)->to.equals(circle.segments.at(i)->from)) << i;

    // From 30 to 30 without closing: no sweep, every segment of length 0.
    Def3DArc still(c, 10, 30, 30, 1, 4, 0, 1, SpacingEqualAngles);
    ASSERT_EQ(still.segments.count(), 4);
    for (Def3DLine* s : still.segments)
        EXPECT_EQ(s->from.distanceTo(s->to), 0.0);

    // From 350 to 10 the sweep is 20 degrees through 0.
    Def3DArc small(Point3D(), 1, 350, 10, 1, 4, 0, 1, SpacingEqualAngles);
    ExpectAt(small.segments.at(1)->to, 1, 0, 0, "through 0");
    ExpectAt(small.lastPoint(), cosd(10), sind(10), 0, "at 10");

    // No segments at all for a count of 0.
    Def3DArc none(c, 10, 0, 90, 1, 0, 0, 1, SpacingEqualAngles);
    EXPECT_EQ(none.segments.count(), 0);
    EXPECT_TRUE(none.firstPoint().equals(Point3D()));
}

TEST(Def3DEllipse, SpacingModesCrowdAlongX)
{
    // A quarter from 0 to 90: x runs from 100 to 0, and each mode places x at its law's fraction of the way.
    struct Case { int mode; double (*fraction)(double t); } cases[] = {
        {SpacingSineAlongX, [](double t) { return sind(t); }},
        {SpacingCosineAlongX, [](double t) { return 1 - cosd(t); }},
        {SpacingEqualAngles, [](double t) { return 1 - cosd(t); }},   // equal angles: x = cos a
    };
    for (const Case& k : cases) {
        Def3DArc arc(Point3D(), 100, 0, 90, 1, 4, 0, 1, k.mode);
        ASSERT_EQ(arc.segments.count(), 4);
        for (int i = 1; i <= 4; ++i) {
            const double t = 22.5 * i;
            const double expected = 100 - 100 * k.fraction(t);
            EXPECT_NEAR(arc.segments.at(i - 1)->to.x, expected, 1e-6) << "mode " << k.mode << " point " << i;
            EXPECT_GE(arc.segments.at(i - 1)->to.y, -1e-9);
        }
    }
}

TEST(Def3DEllipse, TurnsKeepTheFlatDescriptionCounterClockwise)
{
    struct Case { double ax, ay, az, start, end; } cases[] = {
        {0, 180, 0, 90, 180}, {180, 0, 0, 270, 0}, {0, 0, 180, 180, 270}, {0, 0, 90, 180, 90}};
    for (const Case& k : cases) {
        Def3DArc arc(Point3D(), 5, 0, 90, 1, 4, 0, 1, SpacingEqualAngles);
        arc.rotateAbout(Point3D(), k.ax, k.ay, k.az);
        EXPECT_NEAR(arc.startAngle, k.start, Near) << k.ax << " " << k.ay << " " << k.az;
        EXPECT_NEAR(arc.endAngle, k.end, Near) << k.ax << " " << k.ay << " " << k.az;
        EXPECT_EQ(arc.radiusX, 5.0);
        EXPECT_EQ(arc.radiusY, 5.0);
    }
    // The segments turn with the description: a half turn about z about a centre off the curve.
    Def3DArc arc(Point3D(1, 0, 0), 1, 0, 90, 1, 2, 0, 1, SpacingEqualAngles);
    arc.rotateAbout(Point3D(0, 0, 0), 0, 0, 180);
    ExpectAt(arc.centre, -1, 0, 0, "centre");
    ExpectAt(arc.firstPoint(), -2, 0, 0, "first");
    ExpectAt(arc.lastPoint(), -1, -1, 0, "last");
}

TEST(Def3DEllipse, ClonesReversalAndPoints)
{
    Def3DCircle circle(Point3D(0, 0, 0), 2, 0, 7, 8, 2);
    std::unique_ptr<Def3D> copy(circle.clone());
    ASSERT_NE(copy, nullptr);
    EXPECT_EQ(copy->typeId(), Def3DEllipse::TypeId);
    EXPECT_EQ(copy->entityKind(), EntityEllipse);
    auto* ellipse = static_cast<Def3DEllipse*>(copy.get());
    ASSERT_EQ(ellipse->segments.count(), 8);
    EXPECT_NE(ellipse->segments.at(0), circle.segments.at(0));
    EXPECT_EQ(ellipse->style, 2);
    EXPECT_EQ(ellipse->viewMask, 7);
    EXPECT_EQ(ellipse->closed, 1);
    copy->translate(10, 0, 0);
    ExpectAt(circle.firstPoint(), 2, 0, 0, "original stays");
    ExpectAt(ellipse->firstPoint(), 12, 0, 0, "copy moved");
    ExpectAt(ellipse->centre, 10, 0, 0, "copy's centre moved");

    Def3DArc arc(Point3D(), 1, 0, 90, 1, 3, 0, 1, SpacingEqualAngles);
    const Point3D first = arc.firstPoint(), last = arc.lastPoint();
    EXPECT_EQ(arc.reverse(1), 1);
    EXPECT_TRUE(arc.firstPoint().equals(last));
    EXPECT_TRUE(arc.lastPoint().equals(first));
    EXPECT_EQ(arc.reverse(0), 1);
    EXPECT_EQ(arc.startAngle, 0.0);

    DynPtrArray<Point3D> points;
    arc.appendPoints(points);
    ASSERT_EQ(points.count(), 4);
    EXPECT_TRUE(points.at(0)->equals(first));
    EXPECT_TRUE(points.at(3)->equals(last));
    points.deleteAllObjects();
}

TEST(Def3DArc2, SegmentsClimbFromRampStartToRampEnd)
{
    Def3DArc2 even(Point3D(0, 0, 7), Point3D(0, 0, 0), Point3D(0, 0, 100), 10, 0, 180, 1, 4, 0);
    ASSERT_EQ(even.segments.count(), 4);
    for (int i = 0; i < 4; ++i) {
        EXPECT_NEAR(even.segments.at(i)->from.z, 25.0 * i, Near) << i;
        EXPECT_NEAR(even.segments.at(i)->to.z, 25.0 * (i + 1), Near) << i;
    }
    EXPECT_EQ(even.startPoint.z, 7.0);

    // By x: a half circle from x 10 back to x -10 climbs with x from the ramp start at x 10.
    Def3DArc2 byX(Point3D(), Point3D(10, 0, 0), Point3D(-10, 0, 60), 10, 0, 180, 1, 4, 1);
    for (int i = 0; i < 4; ++i) {
        const Def3DLine& s = *byX.segments.at(i);
        EXPECT_NEAR(s.from.z, 60 * (s.from.x - 10) / -20, Near) << i;
        EXPECT_NEAR(s.to.z, i == 3 ? 60 : byX.segments.at(i + 1)->from.z, Near) << i;
    }
}

} // namespace
