#pragma once
// The connector mark at one duct end of the model: an origin with two unit axes in the end's plane and its
// normal. The view draws the marks of two chosen ends, one as a cross and one as a filled triangle, at a
// fixed size on screen. A mark neither moves with a translation nor widens the model's extents.

#include "items/model/Point3D.h"

class Def3DBox : public Def3D {
public:
    static constexpr int32_t TypeId = 1510;

    Def3DBox() = default;
    // axisPoint1: origin - z for mode 1, origin + z for mode 2, else one unit along angle (angle - 180 when
    // reversed); axisPoint2: one unit along angle + 90; normalPoint: origin plus the unit normal
    // (axis2 x axis1).
    Def3DBox(const Point3D& origin, double angle, int endIndex, const Point3D& anchor, int reversed, int mode);
    void constructFromPoints(const Point3D& origin, const Point3D& axisPoint1, const Point3D& axisPoint2,
                             const Point3D& anchor, const Point3D& normalPoint, int endIndex);

    int32_t typeId() const override { return TypeId; }
    // origin, axisPoint1, axisPoint2 (nested point blocks), endIndex, normalPoint; then the block closes.
    // The anchor is not stored.
    int io(Archive& archive) override;

    void rotateAbout(const Point3D& centre, double ax, double ay, double az) override;
    void draw(View3DSettings* view) override;
    Def3D* clone() const override;
    int entityKind() const override { return EntityConnectorMark; }

    Point3D origin;
    Point3D axisPoint1;
    Point3D axisPoint2;
    Point3D anchor;
    Point3D normalPoint;
    int32_t endIndex = 0;   // the 0-based duct end
};
