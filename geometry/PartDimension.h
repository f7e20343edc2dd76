#pragma once
// Dimensions on a flat part: a measured distance between two anchor points on its elements that also
// drives the geometry. A new value stretches a line, grows a circle or an arc and shifts the elements
// behind it, or moves a whole island, so the part takes the value. The item dimension editor makes them,
// the user-extensible item keeps one per parameter and applies its values through them.

#include "foundation/Archive.h"
#include "foundation/DynPtrArray.h"
#include "foundation/Point3.h"
#include "geometry/ElementIterator.h"
#include "geometry/PathElement.h"

#include <cstdint>
#include <memory>
#include <vector>

class Part;
class PathElement;

// One point of one element of a part, or (point kind 0) the element a dimension drives.
class DimensionAnchor : public Persistent {
public:
    static constexpr int32_t TypeId = 13109944;

    enum : int32_t {
        NoPointKind = 0,
        StartPointKind = 1,
        EndPointKind = 2,
        MidPointKind = 3,
        CentreKind = 4,
        // 5 to 8: the point at 0, 90, 180, 270 degrees from the centre at the radius
        QuadrantKind0 = 5
    };

    DimensionAnchor() = default;
    // Copies the position and attaches to the part.
    DimensionAnchor(Part* part, const ElementIterator& at, int32_t pointKind, double ratio);
    DimensionAnchor(const DimensionAnchor&) = delete;
    DimensionAnchor& operator=(const DimensionAnchor&) = delete;
    ~DimensionAnchor() override;

    int32_t typeId() const override { return TypeId; }
    int io(Archive& archive) override;

    // Without an island number the numbers come from the live position; with one the position is rebuilt
    // on that island of the part. 0 when no valid position results.
    int attach(Part* newPart);
    // By point kind; NoPoint for kind 0 or without an element.
    Point3 point();
    PathElement* element();
    ElementIterator* position();
    DimensionAnchor* clone() const;
    Part* attachedPart() const { return part; }

    int32_t pointKind = NoPointKind;
    int32_t islandNumber = -1;
    int32_t pathPosition = -1;
    int32_t elementPosition = -1;
    double ratio = 0;
    int32_t elementMask = MaskContour;

private:
    std::unique_ptr<ElementIterator> live;   // rebuilt from the numbers, never stored
    Part* part = nullptr;                    // not owned
};

// Points given as shares of their island's box, put back onto their element (1 start, 2 end) after a
// dimension changed the island; a point of (NoValue, NoValue) is fixed and left alone.
class RelativeElementPoints {
public:
    ElementIterator position;
    std::vector<Point3> shares;
    std::vector<int32_t> pointKinds;
};

// The lines a dimension draws and where its parameter's annotation goes.
class DimensionDrawing {
public:
    struct Stroke {
        Point3 from;
        Point3 to;
    };
    std::vector<Stroke> strokes;
    Point3 annotationAt;
};

class PartDimension : public Persistent {
public:
    static constexpr int32_t TypeId = 13109945;

    enum : int32_t { Horizontal = 1, Vertical = 2, Aligned = 3, Radial = 4 };

    PartDimension();
    PartDimension(Part* part, int32_t kind);
    PartDimension(const PartDimension&) = delete;
    PartDimension& operator=(const PartDimension&) = delete;
    ~PartDimension() override;

    int32_t typeId() const override { return TypeId; }
    int io(Archive& archive) override;
    // The anchors, driven anchors and measured fields, on the same part (candidates are not kept).
    PartDimension* clone() const;

    // Attaches both anchors and every driven anchor.
    void setPart(Part* newPart);
    // Copies of the two anchors; newKind 0 keeps the kind. 1 when both anchors exist.
    int defineFromAnchors(const DimensionAnchor* first, const DimensionAnchor* second, const Point3& textPoint,
                          int32_t newKind);
    // Anchors on one element (aligned: its ends; radial: its centre and middle), which it also drives.
    int defineFromElement(const ElementIterator& at, const Point3& textPoint, int32_t newKind);

    bool isComplete() const { return first && second; }
    bool onOneIsland();
    bool onTwoIslands();
    // 1 the first, 2 the second, else the driven anchor at that 0-based index.
    DimensionAnchor* anchor(int n);

    // Whole degrees; -1 without both anchors.
    double directionAngle();
    // 0 without both anchors.
    double measure();
    void placeText(const Point3& textPoint);
    // Appends the element of the first anchor's island that best carries a change along the measure line.
    void findDrivenElement();
    // 1 when the driven elements took the new value; 0 when it equals the current measure.
    int applyValue(double newValue, std::vector<RelativeElementPoints>* points);
    // Moves the island of smaller signed area (the first on a tie) to give the distance.
    int applyValueByMovingIsland(double newValue);
    // The order of an item's dimension list: the greater kind first, then the smaller value.
    bool comesBefore(const PartDimension& other) const;

    // From the first point along the angle (radial: the text angle) for the value; the dimension line is
    // that moved by the text offset (radial: not moved).
    DimensionDrawing::Stroke measureLine();
    DimensionDrawing::Stroke dimensionLine();
    DimensionDrawing drawing();
    // Into an item's pattern: the lines with style 63 in view 2, the parameter's annotation at the middle
    // of the dimension line. PointType is the pattern's point.
    template <class Pattern, class PointType>
    void drawInto(Pattern& pattern, int parameterIndex)
    {
        DimensionDrawing lines = drawing();
        for (const DimensionDrawing::Stroke& stroke : lines.strokes)
            pattern.addLine(PointType(stroke.from.x, stroke.from.y, 0), PointType(stroke.to.x, stroke.to.y, 0), 2,
                            63);
        if (!lines.strokes.empty())
            pattern.annotateDimension(parameterIndex,
                                      PointType(lines.annotationAt.x, lines.annotationAt.y, 0), 63, 0, 0);
    }

    const DynPtrArray<DimensionAnchor>& drivenAnchors() const { return driven; }
    const DynPtrArray<DimensionAnchor>& candidateAnchors() const { return candidates; }

    DimensionAnchor* first = nullptr;    // owned
    DimensionAnchor* second = nullptr;   // owned
    int32_t kind = Aligned;
    Point3 textOffset;
    double value = 0;
    double angle = 0;
    double textAngle = 0;
    double previousValue = 0;

private:
    void clearAnchors();
    Point3 firstPoint() { return first ? first->point() : NoPoint(); }
    Point3 secondPoint() { return second ? second->point() : NoPoint(); }
    void settle(const Point3& textPoint);
    // The displacement of the driven element; the element is changed.
    Point3 displaceDriven(DimensionAnchor& drivenAnchor, double newValue);
    void placeRelativePoints(DimensionAnchor& drivenAnchor, std::vector<RelativeElementPoints>& points);

    DynPtrArray<DimensionAnchor> driven;       // owned
    DynPtrArray<DimensionAnchor> candidates;   // owned, not stored
    Part* part = nullptr;                      // not owned
};
