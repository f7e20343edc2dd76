#pragma once
// The straight piece of every contour (kind 1), and the older two-corner box (kind 2) that files may still
// hold: the system reads, draws and copies rectangles but makes none.

#include "geometry/PathElement.h"

// What the line and the box share: two points, a line's ends or a box's corners, stored as they are, and
// their box.
class TwoPointElement : public PathElement {
public:
    int io(Archive& archive) override;
    void computeExtent() override;

    double x1 = 0;
    double y1 = 0;
    double x2 = 0;
    double y2 = 0;

protected:
    TwoPointElement() = default;
    TwoPointElement(double x1, double y1, double x2, double y2) : x1(x1), y1(y1), x2(x2), y2(y2) {}
};

class LineElement : public TwoPointElement {
public:
    static constexpr int32_t TypeId = 611;

    LineElement();
    LineElement(double x1, double y1, double x2, double y2);
    static LineElement* fromPoints(const Point3& start, const Point3& end);

    int32_t typeId() const override { return TypeId; }

    void appendPoints(CursorList<Point3>& points) const override;
    PathElement* transformedCopy(const ElementTransform& transform) const override;
    PathElement* clone() const override;
    bool touchesCoordinate(double value, int axis) override;
    bool pointOnRight(const Point3& p, int direction) override;
    double coordinateAt(const Point3& p, int direction) override;
    int intersect(PathElement& other, Point3* first, Point3* second, int bounded) override;
    bool containsPoint(const Point3& p) override;
    Point3 startPoint() const override { return Point3(x1, y1); }
    void setStartPoint(const Point3& p) override;
    bool trimStart(const Point3& p) override;
    Point3 endPoint() const override { return Point3(x2, y2); }
    Point3 midPoint() const override { return Point3((x1 + x2) / 2, (y1 + y2) / 2); }
    void setEndPoint(const Point3& p) override;
    bool trimEnd(const Point3& p) override;
    double startAngle() const override;
    double endAngle() const override { return startAngle(); }
    void move(const Point3& offset) override;
    void rotate(const Point3& about, double angle) override;
    PathElement* offsetCopy(double d) const override;
    void offsetSideways(double d) override;
    double areaTerm() override { return (y2 + y1) * (x2 - x1) / 2; }
    int mirrorX(double x) override;
    int reverse() override;
    Point3 closestPoint(const Point3& p) const override;
    PathElement* pieceTo(const Point3& p, int keepFirst) override;
    PathElement* pieceAtDistance(double distance, int keepFirst) override;
    // Recomputed, stored and answered.
    double length() override;
    // Anywhere along the line.
    double normalAngle(const Point3& p) const override;
    int sideOfPoint(const Point3& p) const override;
    void update() override;
    bool perpendicularFoot(const Point3& p, Point3& out) const override;
    void writeDxf(DxfWriter& writer) const override;
    int appendScreenPoints(ViewTransform& view, IntPointArray& points, const Extent* clip) override;
    void draw(ViewTransform& view, const Extent* clip, const Point3* offset) override;

    double cachedLength = 0;   // derived; not stored, so a read line holds 0 until length or update runs

private:
    bool trimTo(const Point3& p, bool atStart, double threshold);
};

class RectangleElement : public TwoPointElement {
public:
    static constexpr int32_t TypeId = 612;

    RectangleElement();
    RectangleElement(double x1, double y1, double x2, double y2);

    int32_t typeId() const override { return TypeId; }

    // The four corners (x1, y1), (x1, y2), (x2, y2), (x2, y1).
    void appendPoints(CursorList<Point3>& points) const override;
    void appendPointCopies(DynPtrArray<Point3>& points) const override;
    // Maps both corners; the image stays axis-parallel.
    PathElement* transformedCopy(const ElementTransform& transform) const override;
    PathElement* clone() const override;
    void update() override;
    void draw(ViewTransform& view, const Extent* clip, const Point3* offset) override;

    double diagonal = 0;   // derived
};
