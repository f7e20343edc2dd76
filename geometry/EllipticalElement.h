#pragma once
// What the full ellipse and the elliptical arc share: a centre, two radii along the ellipse's own axes, the
// rotation of those axes, the parametric start angle and the sense. The point at angle a is
// (rx cos a, ry sin a) in the ellipse's own axes, turned by the rotation about the centre.

#include "geometry/PathElement.h"

class EllipticalElement : public PathElement {
public:
    Point3 startPoint() const override { return pointAt(angleStart); }
    // Moves the centre and the box.
    void move(const Point3& offset) override;
    // Degenerate unless both radii are above 0.
    void update() override;

    Point3 pointAt(double angle) const;

    double cx = 0;
    double cy = 0;
    double rx = 0;
    double ry = 0;
    double angleStart = 0;   // parametric
    double rotation = 0;     // direction of the ellipse's own x axis
    int32_t clockwise = 0;

protected:
    EllipticalElement() = default;
    EllipticalElement(double cx, double cy, double rx, double ry, double angleStart, double rotation,
                      int32_t clockwise)
        : cx(cx), cy(cy), rx(rx), ry(ry), angleStart(angleStart), rotation(rotation), clockwise(clockwise)
    {
    }
    // The parametric angle of the point's direction from the centre, in the ellipse's own axes.
    double ownAngleOf(const Point3& p) const;
};
