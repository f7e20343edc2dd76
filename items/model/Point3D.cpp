/*
 * Does the arithmetic of item geometry: moving, turning, scaling and comparing points, and finding
 * where two lines come closest. Copies made through moved, scaled or dividedBy start from the
 * receiver and keep its style, while results built from bare coordinates, as in cross or
 * MidPoint3D, start with the default one. rotateAbout runs through rotateAboutUnskewed, which
 * shifts to the origin, turns about x, y and z in that order and shifts back.
 */
#include "items/model/Point3D.h"

#include "database/Database.h"
#include "database/Setup.h"
#include "foundation/DebugLog.h"
#include "foundation/Point3.h"
#include "foundation/Trig.h"

#include <cmath>
#include <cstdint>
#include <new>

namespace {

// Converting a double outside the int range is undefined in C++, so the limits are tested before
// the cast. NaN compares false with both limits and needs its own test. 2.9 gives 2, -2.9 gives -2
// and 3e9 gives INT32_MAX.
int32_t TruncatedInt(double v)
{
    if (std::isnan(v))
        return 0;
    if (v >= 2147483647.0)
        return INT32_MAX;
    if (v <= -2147483648.0)
        return INT32_MIN;
    return int32_t(v);
}

} // namespace

Point3D Point3D::direction(const Point3D& a, const Point3D& b, bool unit)
{
    Point3D d = b.minus(a);
    if (unit)
        d.normalise(false);
    return d;
}

Point3D Point3D::fromPoint3(const Point3& q)
{
    return Point3D(q.x, q.y, 0);
}

int Point3D::io(Archive& archive)
{
    archive.ioDouble(x);
    archive.ioDouble(y);
    archive.ioDouble(z);
    return archive.endBlock();
}

void Point3D::rotateAbout(const Point3D& centre, double ax, double ay, double az)
{
    rotateAboutUnskewed(centre, ax, ay, az, 0);
}

void Point3D::rotateAboutUnskewed(const Point3D& centre, double ax, double ay, double az, int mode)
{
    // The centre is copied first: it may be this very point.
    const double cx = centre.x, cy = centre.y, cz = centre.z;
    translate(-cx, -cy, -cz);
    // The division cancels the cosine that the later turn brings in: with ay = 60, x = 10 becomes
    // 20, rotateX leaves it alone, and rotateY halves it back to 10 before adding the share of z.
    if (mode == 1)
        x /= cosd(ay);
    else if (mode == 2)
        y /= cosd(ax);
    rotateX(ax);
    rotateY(ay);
    rotateZ(az);
    translate(cx, cy, cz);
}

void Point3D::translate(double dx, double dy, double dz)
{
    x += dx;
    y += dy;
    z += dz;
}

void Point3D::dump()
{
    if (std::isnan(x) || std::isnan(y) || std::isnan(z))
        return;
    TheDebugLog().printf("x=%7.2f y=%7.2f z=%7.2f", x, y, z);
}

void Point3D::extendExtents(Point3D& min, Point3D& max)
{
    // fmin and fmax answer the other operand when one is NaN, so an undefined coordinate leaves
    // the box as it was.
    min.set(std::fmin(min.x, x), std::fmin(min.y, y), std::fmin(min.z, z));
    max.set(std::fmax(max.x, x), std::fmax(max.y, y), std::fmax(max.z, z));
}

Def3D* Point3D::clone() const
{
    return new (std::nothrow) Point3D(*this);
}

Point3D Point3D::scaled(double k) const
{
    Point3D p(*this);
    p.set(x * k, y * k, z * k);
    return p;
}

Point3D Point3D::dividedBy(double d) const
{
    Point3D p(*this);
    p.set(x / d, y / d, z / d);
    return p;
}

IntPoint Point3D::toIntPoint() const
{
    return IntPoint(TruncatedInt(x), TruncatedInt(y));
}

Point3D Point3D::polarXY(double r, double a) const
{
    return moved(r * cosd(a), r * sind(a), 0);
}

Point3D Point3D::polarYZ(double r, double a) const
{
    return moved(0, r * sind(a), r * cosd(a));
}

Point3D Point3D::polarXZ(double r, double a) const
{
    return moved(r * cosd(a), 0, -r * sind(a));
}

Point3D Point3D::cross(const Point3D& p) const
{
    Point3D c(y * p.z - z * p.y, z * p.x - x * p.z, x * p.y - y * p.x);
    // The limit applies to the product's length, not to the angle, so two very short vectors take
    // the fallback even when square to each other.
    if (c.length() >= 0.001)
        return c;
    // Parallel vectors span no plane: answer an axis square to p, or nudge p off the line and try again.
    Point3D q(p.x, p.y, p.z);
    q.normalise(false);
    if (std::fabs(q.y) < 0.01)
        return Point3D(0, 1, 0);
    if (std::fabs(q.x) < 0.01)
        return Point3D(1, 0, 0);
    if (std::fabs(q.z) < 0.01)
        return Point3D(0, 0, 1);
    // q has unit length here, so the nudge is about 0.00001 and the product comes out very short;
    // its direction is what counts.
    q.x += 0.00001 * q.length();
    return Point3D(y * q.z - z * q.y, z * q.x - x * q.z, x * q.y - y * q.x);
}

void Point3D::rotateX(double a)
{
    const double c = cosd(a), s = sind(a);
    const double ny = y * c - z * s;
    z = z * c + y * s;
    y = ny;
}

void Point3D::rotateY(double a)
{
    const double c = cosd(a), s = sind(a);
    const double nx = x * c + z * s;
    z = z * c - x * s;
    x = nx;
}

void Point3D::rotateZ(double a)
{
    const double c = cosd(a), s = sind(a);
    const double nx = x * c - y * s;
    y = y * c + x * s;
    x = nx;
}

void Point3D::normalise(bool zeroFirst)
{
    if (zeroFirst)
        zeroSmall(0.001);
    // Measured after zeroSmall: with zeroFirst, a vector whose coordinates are all below 0.001 is
    // zero by now and stays zero.
    const double l = length();
    if (l != 0)
        set(x / l, y / l, z / l);
}

void Point3D::zeroSmall(double tol)
{
    if (std::fabs(x) < tol)
        x = 0;
    if (std::fabs(y) < tol)
        y = 0;
    if (std::fabs(z) < tol)
        z = 0;
}

double Point3D::distanceTo(const Point3D& p) const
{
    return minus(p).length();
}

double Point3D::length() const
{
    return std::sqrt(x * x + y * y + z * z);
}

bool Point3D::isWithin(double tol) const
{
    return std::fabs(x) < tol && std::fabs(y) < tol && std::fabs(z) < tol;
}

// Without this override a copy would be a plain Point3D and lose indexA and indexB.
Def3D* Vertex3D::clone() const
{
    return new (std::nothrow) Vertex3D(*this);
}

Point3D Basis3D::apply(const Point3D& v) const
{
    return axis1.scaled(v.x).plusPoint(axis2.scaled(v.y)).plusPoint(axis3.scaled(v.z));
}

Basis3D Basis3D::compose(const Basis3D& other) const
{
    Basis3D b;
    b.axis1 = apply(other.axis1);
    b.axis2 = apply(other.axis2);
    b.axis3 = apply(other.axis3);
    return b;
}

Basis3D Basis3D::transposed() const
{
    Basis3D b;
    b.axis1.set(axis1.x, axis2.x, axis3.x);
    b.axis2.set(axis1.y, axis2.y, axis3.y);
    b.axis3.set(axis1.z, axis2.z, axis3.z);
    return b;
}

Point3D MidPoint3D(const Point3D& a, const Point3D& b)
{
    return Point3D((a.x + b.x) / 2, (a.y + b.y) / 2, (a.z + b.z) / 2);
}

void SwapPoints3D(Point3D& a, Point3D& b)
{
    Point3D held;
    held.assign(a);
    a.assign(b);
    b.assign(held);
}

int ClosestPointsOfLines(Point3D* onFirst, const Point3D& p1, const Point3D& d1, Point3D* onSecond, const Point3D& p2,
                         const Point3D& d2, int checkZero)
{
    if (checkZero) {
        if (d1.length() == 0) {
            onFirst->set(p1.x, p1.y, p1.z);
            onSecond->set(p1.x, p1.y, p1.z);
            return 1;
        }
        if (d2.length() == 0) {
            onFirst->set(p2.x, p2.y, p2.z);
            onSecond->set(p2.x, p2.y, p2.z);
            return 1;
        }
    }
    // The vector joining the two points must be square to both d1 and d2; that gives s, then t.
    // For p1 = (0, 0, 0), d1 = (1, 0, 0), p2 = (3, 2, 5), d2 = (0, 1, 0): num = -2, den = 1, s =
    // -2, t = 3, so the points are (3, 0, 0) and (3, 0, 5).
    const Point3D w = p2.minus(p1);
    const double a = d1.dot(w), b = d1.dot(d2), c = d1.dot(d1), e = d2.dot(d2), f = d2.dot(d1), g = d2.dot(w);
    const double num = f * a - g * c;
    const double den = e * c - f * b;
    // den grows with the squared lengths of both directions, so the parallel test depends on how
    // long d1 and d2 are, not on their angle alone.
    if (c == 0 || std::fabs(den) <= GetDatabase().setup().units().tolerance())
        return 0;
    const double s = num / den;
    const double t = (s * b + a) / c;
    onFirst->set(p1.x + t * d1.x, p1.y + t * d1.y, p1.z + t * d1.z);
    onSecond->set(p2.x + s * d2.x, p2.y + s * d2.y, p2.z + s * d2.z);
    return 1;
}
