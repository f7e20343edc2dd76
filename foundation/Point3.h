#pragma once
// The plane geometry values of flat parts, nests, drawings and developments: a point with a third
// component that doubles as its match tolerance, a size, an axis-aligned box and a polar vector.
// Angles are degrees counter-clockwise from +x (see foundation/Trig.h).

#include "foundation/IntGeometry.h"

class PolarVector;

class Point3 {
public:
    double x = 0;
    double y = 0;
    double z = 0;   // the tolerance of equals(); 0 means 0.01

    Point3() = default;
    Point3(double x, double y, double z = 0) : x(x), y(y), z(z) {}
    // Copies and moves take all three values, so a point keeps its tolerance however it is returned or
    // stored; the plane copy that leaves the tolerance behind is fromPoint2.
    Point3(const Point3& other) = default;
    Point3& operator=(const Point3& other) = default;

    static Point3 fromValue(double v) { return Point3(v, v, 0); }
    static Point3 fromXY(double x, double y) { return Point3(x, y, 0); }
    // The plane copy: x and y of another point, z = 0.
    static Point3 fromPoint2(const Point3& p) { return Point3(p.x, p.y, 0); }
    static Point3 fromIntPoint(const IntPoint& p) { return Point3(p.x, p.y, 0); }

    // Keeps this point's tolerance.
    Point3& assignXY(const Point3& other) { x = other.x; y = other.y; return *this; }

    Point3 plus(const Point3& other) const { return Point3(x + other.x, y + other.y, 0); }
    Point3 minus(const Point3& other) const { return Point3(x - other.x, y - other.y, 0); }
    Point3 times(double factor) const { return Point3(x * factor, y * factor, 0); }
    Point3 dividedBy(double factor) const { return Point3(x / factor, y / factor, 0); }
    Point3& add(const Point3& other) { x += other.x; y += other.y; return *this; }
    Point3& subtract(const Point3& other) { x -= other.x; y -= other.y; return *this; }
    Point3& scale(double factor) { x *= factor; y *= factor; return *this; }
    Point3& divide(double factor) { x /= factor; y /= factor; return *this; }

    // Each coordinate truncated toward zero.
    IntPoint toIntPoint() const;
    PolarVector toPolar() const;
    Point3 offsetPolar(double distance, double angle) const;

    // Within this point's tolerance on x and y; a tolerance of 0 becomes 0.01 and stays with the point,
    // so the test need not be symmetric.
    bool equals(const Point3& other);
    bool notEquals(const Point3& other) { return !equals(other); }
    // Answers the old tolerance.
    double setTolerance(double value);

    double distanceTo(const Point3& other) const;
    Point3 interpolate(const Point3& other, double fraction) const;
    // Towards a coinciding point there is no direction: the answer is this point.
    Point3 pointTowards(const Point3& other, double distance) const;
    // The point at distance a from this point and b from the other, on the left of this→other when
    // side is set.
    Point3 triangleCorner(double a, const Point3& other, double b, bool side) const;
    // Direction to the other point in [0, 360).
    double angleTo(const Point3& other) const;
};

// Width and height in the places of x and y.
class Size : public Point3 {
public:
    Size() = default;
    Size(double w, double h) : Point3(w, h, 0) {}
    static Size fromBoth(double v) { return Size(v, v); }
    static Size fromWH(double w, double h) { return Size(w, h); }
    double& width() { return x; }
    double& height() { return y; }
    double width() const { return x; }
    double height() const { return y; }
    double area() const { return x * y; }
};

class Extent {
public:
    Point3 min;   // each corner's z is that corner's tolerance
    Point3 max;

    Extent() = default;
    // A box made from two corners starts with both tolerances at 0; copies are whole boxes.
    Extent(const Point3& minCorner, const Point3& maxCorner)
        : min(Point3::fromPoint2(minCorner)), max(Point3::fromPoint2(maxCorner)) {}
    Extent(const Extent& other) = default;
    Extent& operator=(const Extent& other) = default;

    static Extent fromBounds(double minX, double minY, double maxX, double maxY);
    static Extent fromPointAndSize(const Point3& corner, const Size& size);
    // Copies x and y of both corners; the tolerances stay.
    Extent& assign(const Extent& other);

    double& minX() { return min.x; }
    double& minY() { return min.y; }
    double& maxX() { return max.x; }
    double& maxY() { return max.y; }
    double minX() const { return min.x; }
    double minY() const { return min.y; }
    double maxX() const { return max.x; }
    double maxY() const { return max.y; }
    Point3& minCorner() { return min; }
    Point3& maxCorner() { return max; }
    const Point3& minCorner() const { return min; }
    const Point3& maxCorner() const { return max; }
    Point3 cornerMaxXMinY() const { return Point3(max.x, min.y, 0); }
    Point3 cornerMinXMaxY() const { return Point3(min.x, max.y, 0); }

    double width() const { return max.x - min.x; }
    double height() const { return max.y - min.y; }
    double area() const { return height() * width(); }
    Size size() const { return Size(width(), height()); }
    Point3 centre() const { return Point3((min.x + max.x) / 2, (min.y + max.y) / 2, 0); }
    IntRect toIntRect() const;

    // Both corners coincide in x and y (a point counts as empty).
    bool isEmpty() const { return min.x == max.x && min.y == max.y; }
    bool isValid() const { return max.x >= min.x && max.y >= min.y; }
    void clear();
    // Answers the mean of the two old tolerances.
    double setTolerance(double t);

    // The border belongs to the box; a positive margin widens it.
    bool contains(const Point3& p, double margin = 0) const;
    Extent& inflate(double margin);
    Extent& offset(const Point3& vector);
    // May be invalid when the boxes are apart.
    Extent intersection(const Extent& other) const;
    // Touching boxes intersect.
    bool intersects(const Extent& other) const { return intersection(other).isValid(); }
    // An empty box (or a single point) takes no part.
    Extent united(const Extent& other) const;
    // Answers true when the box is not empty.
    bool normalise();
};

class PolarVector {
public:
    double length = 0;
    double angle = 0;   // degrees

    PolarVector() = default;
    PolarVector(double angle, double length) : length(length), angle(angle) {}

    PolarVector& add(const PolarVector& other);
    Point3 toPoint() const;
};
