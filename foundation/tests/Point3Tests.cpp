#include "foundation/Point3.h"

#include "foundation/CursorList.h"
#include "foundation/Trig.h"

#include <gtest/gtest.h>

#include <cmath>
#include <utility>
#include <vector>

TEST(Point3, EqualityUsesTheLeftPointsTolerance)
{
    Point3 origin;
    EXPECT_TRUE(origin.equals(Point3(0.01, -0.01)));
    EXPECT_EQ(origin.z, 0.01);   // the default tolerance stays with the point
    EXPECT_FALSE(Point3().equals(Point3(0.011, 0)));

    Point3 loose(0, 0, 0.5), tight(0.3, 0, 0.1);
    EXPECT_TRUE(loose.equals(tight));
    EXPECT_FALSE(tight.equals(loose));   // not symmetric
    EXPECT_TRUE(tight.notEquals(loose));

    EXPECT_EQ(tight.setTolerance(2), 0.1);
    EXPECT_TRUE(tight.equals(loose));
}

namespace {

// Returns that the compiler may or may not elide: a named local, a choice of two, a parameter.
Point3 NamedReturn(double z)
{
    Point3 p(1, 2, z);
    return p;
}
Point3 ChosenReturn(bool first, const Point3& a, const Point3& b)
{
    return first ? a : b;
}
Point3 ParameterReturn(Point3 p)
{
    return p;
}

} // namespace

// Copies and moves are whole points, so a point keeps its tolerance however it travels; the plane copy
// that leaves the tolerance behind is asked for by name.
TEST(Point3, CopiesKeepTheToleranceAndThePlaneCopyDropsIt)
{
    Point3 p(1, 2, 0.5);
    Point3 copy(p);
    EXPECT_TRUE(copy.x == 1 && copy.y == 2 && copy.z == 0.5);
    Point3 moved(std::move(copy));
    EXPECT_EQ(moved.z, 0.5);
    Point3 assigned;
    assigned = p;
    EXPECT_EQ(assigned.z, 0.5);
    EXPECT_EQ(Point3::fromPoint2(p).z, 0);
    EXPECT_EQ(Point3::fromPoint2(p).y, 2);

    EXPECT_EQ(NamedReturn(0.25).z, 0.25);
    EXPECT_EQ(ChosenReturn(false, p, Point3(3, 4, 0.125)).z, 0.125);
    EXPECT_EQ(ParameterReturn(p).z, 0.5);

    std::vector<Point3> vector;
    for (int i = 0; i < 40; ++i)   // growing moves the elements
        vector.push_back(Point3(i, i, 0.01 * (i + 1)));
    EXPECT_EQ(vector[0].z, 0.01);
    EXPECT_EQ(vector[39].z, 0.4);

    CursorList<Point3> list;
    list.insertAt(p, -1);
    list.insertAt(Point3(5, 6, 0.75), 0);
    EXPECT_EQ(list.at(0).z, 0.75);
    EXPECT_EQ(list.at(1).z, 0.5);
    CursorList<Point3> listCopy;
    listCopy.copyFrom(list);
    EXPECT_EQ(listCopy.at(1).z, 0.5);

    Point3 kept(0, 0, 0.25);
    kept.assignXY(Point3(3, 4, 9));
    EXPECT_EQ(kept.x, 3);
    EXPECT_EQ(kept.y, 4);
    EXPECT_EQ(kept.z, 0.25);
}

TEST(Point3, Arithmetic)
{
    Point3 a(1, 2, 0.5), b(3, -4, 0.5);
    Point3 sum = a.plus(b), difference = a.minus(b), scaled = a.times(3), divided = b.dividedBy(2);
    EXPECT_TRUE(sum.x == 4 && sum.y == -2 && sum.z == 0);
    EXPECT_TRUE(difference.x == -2 && difference.y == 6 && difference.z == 0);
    EXPECT_TRUE(scaled.x == 3 && scaled.y == 6);
    EXPECT_TRUE(divided.x == 1.5 && divided.y == -2);

    a.add(b).scale(2).subtract(Point3(1, 1)).divide(7);
    EXPECT_EQ(a.x, 1);
    EXPECT_EQ(a.y, -5.0 / 7);
    EXPECT_EQ(a.z, 0.5);   // in place keeps the tolerance

    Point3 fromInt = Point3::fromIntPoint(IntPoint(-3, 7));
    EXPECT_TRUE(fromInt.x == -3 && fromInt.y == 7);
    EXPECT_TRUE(Point3::fromValue(2).x == 2 && Point3::fromValue(2).y == 2);
}

TEST(Point3, ToIntPointTruncatesTowardZero)
{
    struct Case { double x, y; int32_t ix, iy; } cases[] = {
        {-1.7, 2.7, -1, 2}, {0.999, -0.999, 0, 0}, {1e12, -1e12, INT32_MAX, INT32_MIN}, {NAN, 5, 0, 5},
    };
    for (const Case& c : cases) {
        IntPoint p = Point3(c.x, c.y).toIntPoint();
        EXPECT_EQ(p.x, c.ix) << c.x;
        EXPECT_EQ(p.y, c.iy) << c.y;
    }
}

TEST(Point3, DirectionsAndDistances)
{
    struct Case { Point3 to; double angle, distance; } cases[] = {
        {{0, -1}, 270, 1}, {{-1, 0}, 180, 1}, {{1, 0}, 0, 1}, {{3, 3}, 45, std::sqrt(18.0)}, {{0, 0}, 0, 0},
    };
    for (const Case& c : cases) {
        EXPECT_NEAR(Point3().angleTo(c.to), c.angle, 1e-12) << c.to.x << "," << c.to.y;
        EXPECT_NEAR(Point3().distanceTo(c.to), c.distance, 1e-12);
    }

    PolarVector polar = Point3(0, -2).toPolar();
    EXPECT_EQ(polar.length, 2);
    EXPECT_EQ(polar.angle, 270);

    Point3 moved = Point3(1, 1).offsetPolar(2, 90);
    EXPECT_EQ(moved.x, 1);
    EXPECT_EQ(moved.y, 3);
}

TEST(Point3, PointsBetweenAndBeside)
{
    Point3 a(0, 0), b(4, 2);
    Point3 mid = a.interpolate(b, 0.5);
    EXPECT_TRUE(mid.x == 2 && mid.y == 1);
    Point3 towards = Point3(1, 1).pointTowards(Point3(4, 5), 2.5);
    EXPECT_NEAR(towards.x, 2.5, 1e-12);
    EXPECT_NEAR(towards.y, 3, 1e-12);
    Point3 nowhere = Point3(1, 1).pointTowards(Point3(1, 1), 3);
    EXPECT_TRUE(nowhere.x == 1 && nowhere.y == 1);

    // 3-4-5 triangle: 3 from the origin and 5 from (4, 0) is straight up or down.
    Point3 left = Point3().triangleCorner(3, Point3(4, 0), 5, true);
    Point3 right = Point3().triangleCorner(3, Point3(4, 0), 5, false);
    EXPECT_NEAR(left.x, 0, 1e-12);
    EXPECT_NEAR(left.y, 3, 1e-12);
    EXPECT_NEAR(right.x, 0, 1e-12);
    EXPECT_NEAR(right.y, -3, 1e-12);
}

TEST(Point3, PolarVectorTakesAngleFirst)
{
    PolarVector v(90, 2);
    EXPECT_EQ(v.angle, 90);
    EXPECT_EQ(v.length, 2);
    Point3 p = v.toPoint();
    EXPECT_TRUE(p.x == 0 && p.y == 2 && p.z == 0);
    v.add(PolarVector(90, 1));
    EXPECT_EQ(v.angle, 180);
    EXPECT_EQ(v.length, 3);
}

TEST(Size, WidthHeightAndArea)
{
    Size s = Size::fromWH(3, 4);
    EXPECT_EQ(s.width(), 3);
    EXPECT_EQ(s.height(), 4);
    EXPECT_EQ(s.area(), 12);
    EXPECT_EQ(Size::fromBoth(2).area(), 4);
    EXPECT_EQ(Size().area(), 0);
}

TEST(Extent, Measures)
{
    Extent box = Extent::fromBounds(1, 2, 5, 8);
    EXPECT_EQ(box.width(), 4);
    EXPECT_EQ(box.height(), 6);
    EXPECT_EQ(box.area(), 24);
    EXPECT_TRUE(box.centre().x == 3 && box.centre().y == 5);
    EXPECT_TRUE(box.cornerMaxXMinY().x == 5 && box.cornerMaxXMinY().y == 2);
    EXPECT_TRUE(box.cornerMinXMaxY().x == 1 && box.cornerMinXMaxY().y == 8);
    EXPECT_TRUE(box.size().width() == 4 && box.size().height() == 6);

    Extent placed = Extent::fromPointAndSize(Point3(-1, -1), Size(2, 3));
    EXPECT_TRUE(placed.maxX() == 1 && placed.maxY() == 2);
    placed.minX() = -2;
    EXPECT_EQ(placed.width(), 3);

    IntRect r = Extent::fromBounds(-1.7, 0.2, 3.9, 4.999).toIntRect();
    EXPECT_TRUE(r.equals(IntRect(-1, 0, 3, 4)));

    box.inflate(1).offset(Point3(10, 0));
    EXPECT_TRUE(box.minX() == 10 && box.minY() == 1 && box.maxX() == 16 && box.maxY() == 9);
    box.clear();
    EXPECT_TRUE(box.isEmpty());
}

TEST(Extent, CopiesAndTolerances)
{
    Extent box = Extent::fromBounds(0, 0, 1, 1);
    box.min.z = 0.2;
    box.max.z = 0.4;
    EXPECT_NEAR(box.setTolerance(0.5), 0.3, 1e-15);
    EXPECT_TRUE(box.min.z == 0.5 && box.max.z == 0.5);
    Extent copy(box);
    EXPECT_TRUE(copy.min.z == 0.5 && copy.max.z == 0.5) << "a copy is the whole box";
    EXPECT_EQ(copy.maxX(), 1);
    copy.setTolerance(0.1);
    copy.assign(Extent::fromBounds(2, 3, 4, 5));
    EXPECT_TRUE(copy.minX() == 2 && copy.maxY() == 5);
    EXPECT_TRUE(copy.min.z == 0.1 && copy.max.z == 0.1);
}

TEST(Extent, ContainsWithMargin)
{
    Extent box = Extent::fromBounds(0, 0, 10, 5);
    struct Case { Point3 p; double margin; bool inside; } cases[] = {
        {{10, 5}, 0, true},  {{0, 2}, 0, true},      {{10.1, 2}, 0, false}, {{10.1, 2}, 0.2, true},
        {{-1, -1}, 0.5, false}, {{5, 2}, -3, false},   {{5, 2.5}, -2, true},
    };
    for (const Case& c : cases)
        EXPECT_EQ(box.contains(c.p, c.margin), c.inside) << c.p.x << "," << c.p.y << " margin " << c.margin;
}

TEST(Extent, IntersectionAndUnion)
{
    Extent a = Extent::fromBounds(0, 0, 2, 2);
    struct Case { Extent b; bool intersects; } cases[] = {
        {Extent::fromBounds(1, 1, 3, 3), true}, {Extent::fromBounds(2, 0, 4, 2), true},   // touching
        {Extent::fromBounds(2, 2, 3, 3), true},  {Extent::fromBounds(2.1, 0, 4, 2), false},
        {Extent::fromBounds(0, -3, 2, -0.5), false},
    };
    for (const Case& c : cases)
        EXPECT_EQ(a.intersects(c.b), c.intersects) << c.b.minX() << "," << c.b.minY();
    Extent overlap = a.intersection(Extent::fromBounds(1, -1, 5, 1));
    EXPECT_TRUE(overlap.minX() == 1 && overlap.minY() == 0 && overlap.maxX() == 2 && overlap.maxY() == 1);
    EXPECT_FALSE(a.intersection(Extent::fromBounds(5, 5, 6, 6)).isValid());

    // Empty boxes and single points take no part in a union.
    Extent point = Extent::fromBounds(5, 5, 5, 5);
    Extent u = point.united(Extent::fromBounds(0, 0, 1, 1));
    EXPECT_TRUE(u.minX() == 0 && u.minY() == 0 && u.maxX() == 1 && u.maxY() == 1);
    u = Extent::fromBounds(0, 0, 1, 1).united(point);
    EXPECT_TRUE(u.maxX() == 1 && u.maxY() == 1);
    u = a.united(Extent::fromBounds(-1, 1, 1, 4));
    EXPECT_TRUE(u.minX() == -1 && u.minY() == 0 && u.maxX() == 2 && u.maxY() == 4);
    // A line (zero width) is not empty and counts.
    u = a.united(Extent::fromBounds(5, 0, 5, 1));
    EXPECT_EQ(u.maxX(), 5);
}

TEST(Extent, Normalise)
{
    struct Case { Extent box; double minX, minY, maxX, maxY; bool notEmpty; } cases[] = {
        {Extent::fromBounds(3, 0, 1, 2), 1, 0, 3, 2, true},
        {Extent::fromBounds(1, 5, 3, -1), 1, -1, 3, 5, true},
        {Extent::fromBounds(2, 2, 2, 2), 2, 2, 2, 2, false},
    };
    for (Case& c : cases) {
        EXPECT_EQ(c.box.normalise(), c.notEmpty);
        EXPECT_TRUE(c.box.minX() == c.minX && c.box.minY() == c.minY && c.box.maxX() == c.maxX &&
                    c.box.maxY() == c.maxY);
        EXPECT_TRUE(c.box.isValid());
    }
}
