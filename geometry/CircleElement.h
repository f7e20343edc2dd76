#pragma once
// The full circle (kind 3): one start angle where the circle begins and ends, run counter-clockwise
// (clockwise 0) or clockwise.

#include "geometry/CircularElement.h"

class CircleElement : public CircularElement {
public:
    static constexpr int32_t TypeId = 613;

    CircleElement();
    CircleElement(double cx, double cy, double r, double angleStart, int32_t clockwise);

    int32_t typeId() const override { return TypeId; }
    int io(Archive& archive) override;

    // Every 9 degrees from the start around the whole circle in its direction, closed at the start.
    void appendPoints(CursorList<Point3>& points) const override;
    void computeExtent() override;
    // Unequal scales make an ellipse.
    PathElement* transformedCopy(const ElementTransform& transform) const override;
    PathElement* clone() const override;
    bool touchesCoordinate(double value, int axis) override;
    bool pointOnRight(const Point3& p, int direction) override;
    double coordinateAt(const Point3& p, int direction) override;
    int intersect(PathElement& other, Point3* first, Point3* second, int bounded) override;
    bool containsPoint(const Point3& p) override;
    Point3 startPoint() const override { return pointAt(angleStart); }
    void setStartPoint(const Point3& p) override;
    Point3 endPoint() const override { return pointAt(angleStart); }
    Point3 midPoint() const override;
    double radius(double newRadius = KeepRadius) override;
    void setEndPoint(const Point3& p) override { setStartPoint(p); }
    double endAngle() const override { return startAngle(); }
    void rotate(const Point3& about, double angle) override;
    PathElement* offsetCopy(double d) const override;
    // A counter-clockwise circle shrinks by d, a clockwise one grows.
    void offsetSideways(double d) override;
    double areaTerm() override;
    // The clockwise flag stays: mirroring and reversing together keep the turning.
    int mirrorX(double x) override;
    int reverse() override;
    Point3 closestPoint(const Point3& p) const override;
    // Pieces of a circle are arcs.
    PathElement* pieceTo(const Point3& p, int keepFirst) override;
    PathElement* pieceAtDistance(double distance, int keepFirst) override;
    double length() override;
    void update() override;
    void writeDxf(DxfWriter& writer) const override;
    int appendScreenPoints(ViewTransform& view, IntPointArray& points, const Extent* clip) override;
    void draw(ViewTransform& view, const Extent* clip, const Point3* offset) override;

    // The points where the tangents from the point touch the circle; false from a point on or inside it.
    bool tangentPoints(const Point3& p, Point3* first, Point3* second);
    // Both ends of the other element lie outside a counter-clockwise circle (inside a clockwise one).
    bool bothEndsOnRight(const PathElement& other);
};
