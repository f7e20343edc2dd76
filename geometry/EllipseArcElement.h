#pragma once
// The elliptical arc (kind 6): a stretch of an ellipse between two parametric angles, in either sense.

#include "geometry/PathElement.h"

class EllipseArcElement : public PathElement {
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
    Point3 startPoint() const override { return pointAt(angleStart); }
    Point3 endPoint() const override { return pointAt(angleEnd); }
    Point3 midPoint() const override;
    void move(const Point3& offset) override;
    // As the arc's, on the parametric angles in the ellipse's own axes.
    Point3 closestPoint(const Point3& p) const override;
    bool expandInto(DynPtrArray<PathElement>& list, int& index, int segments) const override;
    void update() override;
    void draw(ViewTransform& view, const Extent* clip, const Point3* offset) override;

    Point3 pointAt(double angle) const;

    double cx = 0;
    double cy = 0;
    double rx = 0;
    double ry = 0;
    double angleStart = 0;
    double angleEnd = 0;
    double rotation = 0;
    int32_t clockwise = 0;
};
