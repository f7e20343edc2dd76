#pragma once
// The 3D point of item models and the vector arithmetic of the whole item model. A point is used as a value
// everywhere (passed and returned by copy; the copy keeps the style), and it is also an entity of the
// model. Operations named as values (plusX, scaled, polarXY ...) answer a new point and leave the receiver
// unchanged; the others change the receiver.

#include "foundation/IntGeometry.h"
#include "items/model/Def3D.h"

#include <cstdint>

class Point3;

class Point3D : public Def3D {
public:
    static constexpr int32_t TypeId = 1501;

    Point3D() = default;
    Point3D(double x, double y, double z) : x(x), y(y), z(z) {}
    // b - a, made unit length when unit is set.
    static Point3D direction(const Point3D& a, const Point3D& b, bool unit);
    // x and y of a plane point, z 0.
    static Point3D fromPoint3(const Point3& q);

    int32_t typeId() const override { return TypeId; }
    // x, y and z, then the block closes; the style is not stored.
    int io(Archive& archive) override;

    // --- the entity protocol
    void rotateAbout(const Point3D& centre, double ax, double ay, double az) override;
    void translate(double dx, double dy, double dz) override;
    // "x=%7.2f y=%7.2f z=%7.2f"; nothing when a coordinate is not a number.
    void dump() override;
    void extendExtents(Point3D& min, Point3D& max) override;
    Def3D* clone() const override;
    int entityKind() const override { return EntityPoint; }

    void set(double nx, double ny, double nz)
    {
        x = nx;
        y = ny;
        z = nz;
    }
    // Style and coordinates.
    void assign(const Point3D& other)
    {
        style = other.style;
        set(other.x, other.y, other.z);
    }

    // --- copies
    Point3D plusX(double d) const { return moved(d, 0, 0); }
    Point3D minusX(double d) const { return moved(-d, 0, 0); }
    Point3D plusY(double d) const { return moved(0, d, 0); }
    Point3D minusY(double d) const { return moved(0, -d, 0); }
    Point3D plusZ(double d) const { return moved(0, 0, d); }
    Point3D minusZ(double d) const { return moved(0, 0, -d); }
    Point3D plus(double dx, double dy, double dz) const { return moved(dx, dy, dz); }
    Point3D plusPoint(const Point3D& p) const { return moved(p.x, p.y, p.z); }
    // this - p.
    Point3D minus(const Point3D& p) const { return moved(-p.x, -p.y, -p.z); }
    Point3D scaled(double k) const;
    Point3D scaledByInt(int n) const { return scaled(double(n)); }
    Point3D dividedBy(double d) const;
    // (x + r cos a, y + r sin a, z).
    Point3D polarXY(double r, double a) const;
    // (x, y + r sin a, z + r cos a).
    Point3D polarYZ(double r, double a) const;
    // (x + r cos a, y, z - r sin a).
    Point3D polarXZ(double r, double a) const;
    // this x p; for (nearly) parallel vectors a fallback perpendicular to p.
    Point3D cross(const Point3D& p) const;
    // x and y, each truncated toward zero; beyond the int range the nearest int, a coordinate that is not
    // a number 0 (a model scaled for the screen must never make a wild conversion).
    IntPoint toIntPoint() const;

    // --- in place
    // y becomes 2 p.y - y.
    void mirrorY(const Point3D& p) { y = 2 * p.y - y; }
    void rotateX(double a);
    void rotateY(double a);
    void rotateZ(double a);
    // As rotateAbout, but after the move to the centre mode 1 divides x by cos ay and mode 2 divides y by
    // cos ax.
    void rotateAboutUnskewed(const Point3D& centre, double ax, double ay, double az, int mode);
    // With zeroFirst, zeroSmall(0.001) first; then unit length, unless the length is exactly 0.
    void normalise(bool zeroFirst);
    // Each coordinate smaller than tol in magnitude becomes 0.
    void zeroSmall(double tol);

    // --- measures and tests
    double distanceTo(const Point3D& p) const;
    double length() const;
    double dot(const Point3D& p) const { return x * p.x + y * p.y + z * p.z; }
    // |x|, |y| and |z| all below tol.
    bool isWithin(double tol) const;
    bool isNear(const Point3D& p, double tol) const { return p.minus(*this).isWithin(tol); }
    // Exact equality of the coordinates.
    bool equals(const Point3D& other) const { return x == other.x && y == other.y && z == other.z; }

    double x = 0;
    double y = 0;
    double z = 0;

private:
    Point3D moved(double dx, double dy, double dz) const
    {
        Point3D p(*this);
        p.set(x + dx, y + dy, z + dz);
        return p;
    }
};

// A point that remembers which face and which ray made it (the surface intersection's hits). The indices
// are not stored: the stored form is the point's.
class Vertex3D : public Point3D {
public:
    static constexpr int32_t TypeId = 121902;

    Vertex3D() = default;
    Vertex3D(double x, double y, double z) : Point3D(x, y, z) {}

    int32_t typeId() const override { return TypeId; }
    Def3D* clone() const override;

    int32_t indexA = -1;
    int32_t indexB = -1;
};

// Three axis vectors; a plain value.
class Basis3D {
public:
    // v.x axis1 + v.y axis2 + v.z axis3.
    Point3D apply(const Point3D& v) const;
    // The basis whose axes are apply of this basis to each axis of other.
    Basis3D compose(const Basis3D& other) const;
    // Axis i's coordinate j becomes axis j's coordinate i.
    Basis3D transposed() const;

    Point3D axis1;
    Point3D axis2;
    Point3D axis3;
};

// (a + b) / 2, coordinate by coordinate.
Point3D MidPoint3D(const Point3D& a, const Point3D& b);
// Exchanges style and coordinates.
void SwapPoints3D(Point3D& a, Point3D& b);

// The closest points of the lines p1 + t d1 and p2 + s d2. With checkZero, a zero direction answers its
// line's point in both outputs. 0 for parallel lines (within the units' tolerance), the outputs unchanged;
// 1 when found.
int ClosestPointsOfLines(Point3D* onFirst, const Point3D& p1, const Point3D& d1, Point3D* onSecond, const Point3D& p2,
                         const Point3D& d2, int checkZero);
