#pragma once
// What the full circle and the circular arc share: a centre, a radius, the angle where they start and their
// sense, and the answers that follow from the circle alone, wherever the sweep of an arc may end.

#include "geometry/PathElement.h"

class CircularElement : public PathElement {
public:
    Point3 centre() const override { return Point3(cx, cy); }
    // The tangent at the start angle, a quarter turn on in the element's sense.
    double startAngle() const override;
    // Moves the centre and the box.
    void move(const Point3& offset) override;
    double normalAngle(const Point3& p) const override;
    int sideOfPoint(const Point3& p) const override;
    // On the full circle, whatever the sweep.
    bool perpendicularFoot(const Point3& p, Point3& out) const override;

    Point3 pointAt(double angle) const;
    double directionOf(const Point3& p) const;

    double cx = 0;
    double cy = 0;
    double r = 0;
    double angleStart = 0;   // where a circle begins and ends, where an arc begins
    int32_t clockwise = 0;

protected:
    CircularElement() = default;
    CircularElement(double cx, double cy, double r, double angleStart, int32_t clockwise)
        : cx(cx), cy(cy), r(r), angleStart(angleStart), clockwise(clockwise)
    {
    }
};
