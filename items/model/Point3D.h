#pragma once
// The 3D point of item models, used as a value everywhere (passed and returned by copy; the copy keeps the
// style). Only the value core lives here so far: the entity family it belongs to (its drawing, rotation
// and the vector arithmetic) comes with the 3D model.

#include "foundation/Archive.h"

#include <cstdint>

class Point3D : public Persistent {
public:
    static constexpr int32_t TypeId = 1501;

    Point3D() = default;
    Point3D(double x, double y, double z) : x(x), y(y), z(z) {}

    int32_t typeId() const override { return TypeId; }
    // x, y and z, then the block closes; the style is not stored.
    int io(Archive& archive) override;

    void set(double nx, double ny, double nz)
    {
        x = nx;
        y = ny;
        z = nz;
    }
    void assign(const Point3D& other) { *this = other; }
    // Exact equality of the coordinates.
    bool equals(const Point3D& other) const { return x == other.x && y == other.y && z == other.z; }

    // 1 ordinary model line, 2 annotation line, 0x8/0x10/0x20 dimension line.
    int style = 1;
    double x = 0;
    double y = 0;
    double z = 0;
};
