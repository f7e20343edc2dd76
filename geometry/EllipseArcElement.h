#pragma once
// The elliptical arc (kind 6): a stretch of an ellipse between two parametric angles, in either sense.

#include "geometry/EllipticalElement.h"

class EllipseArcElement : public EllipticalElement {
public:
    static constexpr int32_t TypeId = 616;

    EllipseArcElement();
    EllipseArcElement(double cx, double cy, double rx, double ry, double angleStart, double angleEnd,
                      double rotation, int32_t clockwise);

    int32_t typeId() const override { return TypeId; }
    int io(Archive& archive) override;

    // Every 9 degrees of the parametric angle from the start towards the end, then the end point.
    void appendPoints(CursorList<Point3>& points) const override;
    // Sampled at every whole degree of the parametric angle.
    void computeExtent() override;
    PathElement* transformedCopy(const ElementTransform& transform) const override;
    PathElement* clone() const override;
    Point3 endPoint() const override { return pointAt(angleEnd); }
    Point3 midPoint() const override;
    // As the arc's, on the parametric angles in the ellipse's own axes.
    Point3 closestPoint(const Point3& p) const override;
    bool expandInto(DynPtrArray<PathElement>& list, int& index, int segments) const override;
    void draw(ViewTransform& view, const Extent* clip, const Point3* offset) override;

    double angleEnd = 0;
};
