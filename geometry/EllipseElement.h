#pragma once
// The full ellipse (kind 5), made by the DXF reader and by unequal scaling of circles. Angles on it are
// parametric: the point at angle a is (rx cos a, ry sin a) in the ellipse's own axes, turned by the rotation
// about the centre. The part import replaces ellipses by chains of circular arcs.

#include "geometry/EllipticalElement.h"

class EllipseElement : public EllipticalElement {
public:
    static constexpr int32_t TypeId = 615;

    EllipseElement();
    EllipseElement(double cx, double cy, double rx, double ry, double angleStart, double rotation,
                   int32_t clockwise);

    int32_t typeId() const override { return TypeId; }
    // The clockwise flag is not stored: a read ellipse runs counter-clockwise.
    int io(Archive& archive) override;

    // Every 9 degrees of the parametric angle around the whole ellipse, closed at the start.
    void appendPoints(CursorList<Point3>& points) const override;
    void computeExtent() override;
    // The start angle is kept: it is measured in the ellipse's own axes, which turn with the rotation.
    PathElement* transformedCopy(const ElementTransform& transform) const override;
    PathElement* clone() const override;
    Point3 endPoint() const override { return pointAt(angleStart); }
    Point3 midPoint() const override;
    // The point at the parametric angle of the point's direction in the ellipse's own axes.
    Point3 closestPoint(const Point3& p) const override;
    // A chain of circular arcs through the ellipse.
    bool expandInto(DynPtrArray<PathElement>& list, int& index, int segments) const override;
    void draw(ViewTransform& view, const Extent* clip, const Point3* offset) override;
};

// Inserts at ++index the arcs through the points of an ellipse at n even steps of the parametric angle
// from b to f; the elliptical arc's expansion shares it.
void InsertEllipseArcs(DynPtrArray<PathElement>& list, int& index, double cx, double cy, double rx, double ry,
                       double rotation, double b, double f, int n);
