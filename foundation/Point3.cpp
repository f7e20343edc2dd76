/*
 * Computes with points, boxes and polar vectors in the plane; a point's third component takes no
 * part in the arithmetic and serves only as match tolerance. New points and boxes built from
 * coordinates start with tolerance 0, while moving or inflating a box in place leaves its
 * tolerances alone. Directions and distances come from angleTo and distanceTo, on which
 * pointTowards and triangleCorner build.
 */
#include "foundation/Point3.h"

#include "foundation/Trig.h"

#include <cmath>
#include <cstdint>
#include <utility>

namespace {

// Truncates toward zero; beyond the integer range the nearest end, so wild coordinates cannot wrap.
int32_t TruncateToInt(double v)
{
    // The negated test also catches a NaN, which fails every ordered comparison and becomes 0;
    // casting it or an out-of-range double would be undefined. So 3e9 gives 2147483647 and -2.9
    // gives -2.
    if (!(v > -2147483648.0))
        return v != v ? 0 : INT32_MIN;
    if (v >= 2147483647.0)
        return INT32_MAX;
    return int32_t(v);
}

}  // namespace

// ---- Point3

IntPoint Point3::toIntPoint() const
{
    return IntPoint(TruncateToInt(x), TruncateToInt(y));
}

PolarVector Point3::toPolar() const
{
    return PolarVector(VectorAngle(y, x, true, 0.01), std::sqrt(x * x + y * y));
}

Point3 Point3::offsetPolar(double distance, double angle) const
{
    return Point3(x + distance * cosd(angle), y + distance * sind(angle), 0);
}

bool Point3::equals(const Point3& other)
{
    if (z == 0)
        z = 0.01;
    return std::fabs(other.x - x) <= z && std::fabs(other.y - y) <= z;
}

double Point3::setTolerance(double value)
{
    double old = z;
    z = value;
    return old;
}

double Point3::distanceTo(const Point3& other) const
{
    return Distance(*this, other, 0);
}

Point3 Point3::interpolate(const Point3& other, double fraction) const
{
    return Point3(x + (other.x - x) * fraction, y + (other.y - y) * fraction, 0);
}

Point3 Point3::pointTowards(const Point3& other, double distance) const
{
    double d = distanceTo(other);
    if (d == 0)
        return Point3(x, y, 0);
    // The fraction is not clamped: with the other point 20 away, distance 5 gives 0.25, while
    // distance 30 gives 1.5 and overshoots it.
    return interpolate(other, distance / d);
}

Point3 Point3::triangleCorner(double a, const Point3& other, double b, bool side) const
{
    double d = distanceTo(other);
    double phi = angleTo(other);
    // The angle needed is the one at this point, between sides a and d and opposite b; for a 3, b
    // 4 and d 5 it is about 53.13 degrees.
    double angle = TriangleAngle(b, a, d, 0);
    return offsetPolar(a, side ? phi + angle : phi - angle);
}

double Point3::angleTo(const Point3& other) const
{
    return VectorAngle(other.y - y, other.x - x, true, 0.01);
}

// ---- Extent

Extent Extent::fromBounds(double minX, double minY, double maxX, double maxY)
{
    return Extent(Point3(minX, minY), Point3(maxX, maxY));
}

Extent Extent::fromPointAndSize(const Point3& corner, const Size& size)
{
    return Extent(corner, Point3(corner.x + size.x, corner.y + size.y));
}

Extent& Extent::assign(const Extent& other)
{
    min.assignXY(other.min);
    max.assignXY(other.max);
    return *this;
}

IntRect Extent::toIntRect() const
{
    return IntRect(TruncateToInt(min.x), TruncateToInt(min.y), TruncateToInt(max.x), TruncateToInt(max.y));
}

void Extent::clear()
{
    min.x = min.y = max.x = max.y = 0;
}

double Extent::setTolerance(double t)
{
    // Putting the answer back later gives both corners the mean: 0.02 and 0.04 return as 0.03
    // each.
    double old = (min.z + max.z) / 2;
    min.z = max.z = t;
    return old;
}

bool Extent::contains(const Point3& p, double margin) const
{
    return min.x <= p.x + margin && min.y <= p.y + margin && p.x - margin <= max.x && p.y - margin <= max.y;
}

Extent& Extent::inflate(double margin)
{
    min.x -= margin;
    min.y -= margin;
    max.x += margin;
    max.y += margin;
    return *this;
}

Extent& Extent::offset(const Point3& vector)
{
    min.add(vector);
    max.add(vector);
    return *this;
}

Extent Extent::intersection(const Extent& other) const
{
    // Boxes spanning x 0 to 4 and 6 to 9 give min.x 6 and max.x 4, the crossed result that
    // intersects reads as apart.
    return fromBounds(std::fmax(min.x, other.min.x), std::fmax(min.y, other.min.y), std::fmin(max.x, other.max.x),
                      std::fmin(max.y, other.max.y));
}

Extent Extent::united(const Extent& other) const
{
    // The two early answers are whole copies with their tolerances; the merged box below starts
    // with 0.
    if (isEmpty())
        return other;
    if (other.isEmpty())
        return *this;
    return fromBounds(std::fmin(min.x, other.min.x), std::fmin(min.y, other.min.y), std::fmax(max.x, other.max.x),
                      std::fmax(max.y, other.max.y));
}

bool Extent::normalise()
{
    if (min.x > max.x)
        std::swap(min.x, max.x);
    if (min.y > max.y)
        std::swap(min.y, max.y);
    return !isEmpty();
}

// ---- PolarVector

PolarVector& PolarVector::add(const PolarVector& other)
{
    // Each part adds on its own and the angle is not wrapped: 350 plus 20 degrees stays 370.
    length += other.length;
    angle += other.angle;
    return *this;
}

Point3 PolarVector::toPoint() const
{
    return Point3(length * cosd(angle), length * sind(angle), 0);
}
