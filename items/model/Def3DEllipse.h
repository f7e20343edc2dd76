#pragma once
// The curves of the model: ellipses, arcs, circles and sloped arcs. Each keeps a flat description (centre,
// two radii, start and end angle in the x-y plane, its bounding corners and end points) and a polyline of
// segments that follows the curve in 3D. The fixed views draw the flat description as a true arc; the free
// view draws the segments.
//
// After construction the segments run from startPoint to endPoint; turns keep the segments and the four
// reference points in step, and only the constructors, tessellate and reverse change the segment list.

#include "foundation/DynPtrArray.h"
#include "items/model/Def3DLine.h"

// Def3DEllipse::spacingMode.
enum : int {
    SpacingEqualAngles = 0,
    SpacingSineAlongX = 1,     // points at x fractions sin t of the way, t in 90 / n steps
    SpacingCosineAlongX = 2    // at 1 - cos t of the way
};

class Def3DEllipse : public Def3D {
public:
    static constexpr int32_t TypeId = 1509;

    // Centre and reference points at the origin, no segments; reading or clone fills the rest.
    Def3DEllipse() = default;
    Def3DEllipse(const Point3D& centre, double radiusX, double radiusY, double startAngle, double endAngle, int viewMask,
                 int segmentCount, int closed, int style, int spacingMode);
    ~Def3DEllipse() override;
    Def3DEllipse(const Def3DEllipse&) = delete;
    Def3DEllipse& operator=(const Def3DEllipse&) = delete;

    int32_t typeId() const override { return TypeId; }
    // viewMask, segmentCount, centre, the radii and angles, reversed, style, closed, the segment count and
    // each segment as an object, corner1, corner2, startPoint, endPoint, spacingMode; the block closes.
    // The same for every class of the family.
    int io(Archive& archive) override;

    void rotateAbout(const Point3D& centre, double ax, double ay, double az) override;
    void translate(double dx, double dy, double dz) override;
    void draw(View3DSettings* view) override;
    void dump() override;
    void extendExtents(Point3D& min, Point3D& max) override;
    // A Def3DEllipse, whatever the class cloned, with every field and a copy of every segment.
    Def3D* clone() const override;
    int entityKind() const override { return EntityEllipse; }
    // Rebuilds the segments from the flat description; a sweep of 0 is a full turn when closed is set.
    virtual void tessellate(int closed);

    // corner1, corner2, startPoint and endPoint from the centre, radii and angles.
    void referencePoints();
    // Reverses the segment order and each segment's ends; with toggle flips `reversed` and answers it.
    int reverse(int toggle);
    // Appends a new copy of the first segment's from, then of every segment's to: the curve's points in
    // order. The caller owns them.
    void appendPoints(DynPtrArray<Point3D>& points) const;
    // The first segment's from and the last segment's to; the origin without segments.
    Point3D firstPoint() const;
    Point3D lastPoint() const;

    int32_t viewMask = 0;
    DynPtrArray<Def3DLine> segments;   // owning
    int32_t segmentCount = 0;
    Point3D centre;
    double radiusX = 0;
    double radiusY = 0;
    double startAngle = 0;
    double endAngle = 0;
    int32_t reversed = 0;
    int32_t closed = 0;
    Point3D corner1;       // (centre.x - radiusX, centre.y + radiusY)
    Point3D corner2;       // (centre.x + radiusX, centre.y - radiusY)
    Point3D startPoint;
    Point3D endPoint;
    int32_t spacingMode = SpacingEqualAngles;

protected:
    // The ellipse's own dump after the prefix of a derived class.
    void dumpEllipse();
    void copyInto(Def3DEllipse& copy) const;
};

class Def3DArc : public Def3DEllipse {
public:
    static constexpr int32_t TypeId = 1503;

    Def3DArc() = default;
    Def3DArc(const Point3D& centre, double radius, double startAngle, double endAngle, int viewMask, int segmentCount,
             int closed, int style, int spacingMode);

    int32_t typeId() const override { return TypeId; }
    void dump() override;
    int entityKind() const override { return EntityArc; }
};

// A full turn from the start angle back to it.
class Def3DCircle : public Def3DArc {
public:
    static constexpr int32_t TypeId = 1507;

    Def3DCircle() = default;
    Def3DCircle(const Point3D& centre, double radius, double startAngle, int viewMask, int segmentCount, int style);

    int32_t typeId() const override { return TypeId; }
    void dump() override;
    int entityKind() const override { return EntityCircle; }
};

// An arc whose segments climb in z from rampStart.z to rampEnd.z: in equal steps, or (byX) in proportion to
// each segment start's x between the two ramp points. The reference points keep the centre's z.
class Def3DArc2 : public Def3DArc {
public:
    static constexpr int32_t TypeId = 1508;

    Def3DArc2() = default;
    Def3DArc2(const Point3D& centre, const Point3D& rampStart, const Point3D& rampEnd, double radius, double startAngle,
              double endAngle, int viewMask, int segmentCount, int byX);

    int32_t typeId() const override { return TypeId; }
};
