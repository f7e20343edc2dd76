#pragma once
// The circular arc (kind 4): from angleStart to angleEnd about the centre, counter-clockwise (clockwise 0)
// or clockwise. The angles may lie outside [0, 360) until the box is computed, which normalises them.

#include "foundation/CursorList.h"
#include "foundation/Trig.h"
#include "geometry/CircularElement.h"

// The angular range of a sweep as lo < hi: the two angles, exchanged for a clockwise sweep, with hi lifted
// by whole turns above lo (equal angles give a whole turn).
void AngleSpan(double startAngle, double endAngle, bool clockwise, double& lo, double& hi);

// The angle itself when it lies in the sweep, else the end of the sweep nearer across the gap.
double NearestInSweep(double angle, double startAngle, double endAngle, bool clockwise);

// Appends the points of a sweep in 9 degree steps and its exact end; pointAt maps an angle to a point. The
// angles are normalised first: a stored angle many turns off must not make endless steps.
template <class PointAt>
void AppendSweepPoints(CursorList<Point3>& points, double startAngle, double endAngle, bool clockwise, PointAt pointAt)
{
    double s = NormaliseAngle(startAngle);
    double e = NormaliseAngle(endAngle);
    if (!clockwise) {
        if (e < s)
            e += 360;
        for (int i = 0; s + 9.0 * i < e; ++i)
            points.insertAt(pointAt(s + 9.0 * i), -1);
    } else {
        if (s < e)
            s += 360;
        for (int i = 0; s - 9.0 * i > e; ++i)
            points.insertAt(pointAt(s - 9.0 * i), -1);
    }
    points.insertAt(pointAt(e), -1);
}

// Appends the points of a whole turn from the start angle in 9 degree steps and the closing point. Whole
// steps are counted from the start, so that rounding cannot add a point just short of the close.
template <class PointAt>
void AppendTurnPoints(CursorList<Point3>& points, double startAngle, bool clockwise, PointAt pointAt)
{
    if (!clockwise) {
        for (int i = 0; 9.0 * i < 360; ++i)
            points.insertAt(pointAt(startAngle + 9.0 * i), -1);
        points.insertAt(pointAt(startAngle + 360), -1);
    } else {
        for (int i = 0; 9.0 * i < 360; ++i)
            points.insertAt(pointAt(startAngle + 360 - 9.0 * i), -1);
        points.insertAt(pointAt(startAngle), -1);
    }
}

class ArcElement : public CircularElement {
public:
    static constexpr int32_t TypeId = 614;

    ArcElement();
    ArcElement(double cx, double cy, double r, double angleStart, double angleEnd, int32_t clockwise);
    // The arc that starts at the point: its centre lies r back along the start angle's direction.
    static ArcElement* fromStartPoint(const Point3& start, double r, double angleStart, double angleEnd,
                                      int32_t clockwise);

    int32_t typeId() const override { return TypeId; }
    int io(Archive& archive) override;

    // Every 9 degrees from the start towards the end, then the end point.
    void appendPoints(CursorList<Point3>& points) const override;
    void computeExtent() override;
    // Unequal scales make an elliptical arc.
    PathElement* transformedCopy(const ElementTransform& transform) const override;
    PathElement* clone() const override;
    bool touchesCoordinate(double value, int axis) override;
    bool pointOnRight(const Point3& p, int direction) override;
    double coordinateAt(const Point3& p, int direction) override;
    int intersect(PathElement& other, Point3* first, Point3* second, int bounded) override;
    // Loose: the point lies in the box and in the sweep; its distance from the centre is not tested.
    bool containsPoint(const Point3& p) override;
    Point3 startPoint() const override;
    void setStartPoint(const Point3& p) override;
    // True when the sweep changed by less than half a turn.
    bool trimStart(const Point3& p) override;
    Point3 endPoint() const override;
    Point3 midPoint() const override;
    double radius(double newRadius = KeepRadius) override;
    void setEndPoint(const Point3& p) override;
    bool trimEnd(const Point3& p) override;
    double endAngle() const override;
    // The cached end points move with the centre.
    void move(const Point3& offset) override;
    void rotate(const Point3& about, double angle) override;
    // An arc that would vanish gives the offset chord instead.
    PathElement* offsetCopy(double d) const override;
    // An arc whose radius the offset takes to 0 or below collapses to the one point at distance |d| from
    // both former end points.
    void offsetSideways(double d) override;
    double areaTerm() override;
    int mirrorX(double x) override;
    int reverse() override;
    // Off the sweep: the end nearer across the gap.
    Point3 closestPoint(const Point3& p) const override;
    PathElement* pieceTo(const Point3& p, int keepFirst) override;
    PathElement* pieceAtDistance(double distance, int keepFirst) override;
    double length() override;
    void update() override;
    void writeDxf(DxfWriter& writer) const override;
    int appendScreenPoints(ViewTransform& view, IntPointArray& points, const Extent* clip) override;
    void draw(ViewTransform& view, const Extent* clip, const Point3* offset) override;

    // The tangent points from the point that lie within the sweep.
    bool tangentPoints(const Point3& p, Point3* first, Point3* second);
    // The angle swept in the arc's own sense, [0, 360).
    double sweep() const;
    // The radius went to 0 or below and the arc stands for one point (startPt).
    bool isCollapsed() const { return !(r > 0) && collapsed; }

    double angleEnd = 0;
    // Cached end points, written by computeExtent and the point setters; read by the ray and piece
    // operations.
    Point3 startPt;
    Point3 endPt;

private:
    bool trimTo(const Point3& p, bool atStart);
    // The end points as computeExtent worked them out, with the fields they came from: the contour passes
    // ask an arc for its ends many times between changes, and each answer costs a sine and a cosine. Kept
    // apart from startPt and endPt, which the setters fill with the points they were given.
    struct KeptEnds {
        double cx, cy, r, angleStart, angleEnd;
        Point3 start, end;
    };
    bool keptEndsHold() const;
    KeptEnds kept{};
    bool keptValid = false;
    bool collapsed = false;
};
