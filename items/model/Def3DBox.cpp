/*
 * Builds and keeps the small frame of a connector mark. The axis points and normalPoint are
 * positions one unit away from origin, not directions: a turn has to carry them together with
 * origin, and a direction is found by subtracting origin.
 */
#include "items/model/Def3DBox.h"

#include <new>

Def3DBox::Def3DBox(const Point3D& origin, double angle, int endIndex, const Point3D& anchor, int reversed, int mode)
    : origin(origin), anchor(anchor), endIndex(endIndex)
{
    if (mode == 1)
        axisPoint1 = origin.minusZ(1);
    else if (mode == 2)
        axisPoint1 = origin.plusZ(1);
    else
        axisPoint1 = origin.polarXY(1, reversed ? angle - 180 : angle);
    axisPoint2 = origin.polarXY(1, angle + 90);
    // For angle 0, mode 0 and no reversal, axis 1 is +x and axis 2 is +y, so y cross x makes the
    // normal -z. Exchanging the operands would flip it.
    Point3D normal = axisPoint2.minus(origin).cross(axisPoint1.minus(origin));
    normal.normalise(false);
    normalPoint = origin.plusPoint(normal);
}

void Def3DBox::constructFromPoints(const Point3D& o, const Point3D& a1, const Point3D& a2, const Point3D& a,
                                   const Point3D& n, int end)
{
    origin = o;
    axisPoint1 = a1;
    axisPoint2 = a2;
    anchor = a;
    normalPoint = n;
    endIndex = end;
}

int Def3DBox::io(Archive& archive)
{
    archive.ioObject(&origin);
    archive.ioObject(&axisPoint1);
    archive.ioObject(&axisPoint2);
    archive.ioInt(endIndex);
    archive.ioObject(&normalPoint);
    return archive.endBlock();
}

void Def3DBox::rotateAbout(const Point3D& centre, double ax, double ay, double az)
{
    origin.rotateAbout(centre, ax, ay, az);
    axisPoint1.rotateAbout(centre, ax, ay, az);
    axisPoint2.rotateAbout(centre, ax, ay, az);
    anchor.rotateAbout(centre, ax, ay, az);
    normalPoint.rotateAbout(centre, ax, ay, az);
}

Def3D* Def3DBox::clone() const
{
    auto* copy = new (std::nothrow) Def3DBox;
    if (copy) {
        // constructFromPoints leaves style alone, so it is copied separately.
        copy->style = style;
        copy->constructFromPoints(origin, axisPoint1, axisPoint2, anchor, normalPoint, endIndex);
    }
    return copy;
}
