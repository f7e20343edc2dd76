#pragma once
// One exact point the part editor offers to snap to: which rule made it, the creator's tag, and where it
// lies; an element-bound point also knows its element and island, so that it can follow them after the
// geometry moved. The canvas owns the records and rebuilds them whenever the geometry they point to goes.

#include "foundation/Point3.h"

#include <cstdint>

class Island;
class PathElement;

// The snap kinds; kind k is offered while bit 2^(k-1) of the snap mask is set.
enum SnapKind : int32_t {
    SnapNone = 0,
    SnapEnd = 1,               // start and end of an element, end of an open island
    SnapMiddle = 2,
    SnapQuadrant = 3,          // of an arc or circle
    SnapCentre = 4,            // of an arc or circle
    SnapIslandCorner = 5,
    SnapIslandCentre = 6,
    SnapBoxCorner = 7,         // of the part's box, or of the picked items' box
    SnapBoxCentre = 8,
    SnapMark = 9,
    SnapGrid = 10,
    SnapNearest = 11,
    SnapIntersection = 12,
    SnapTangent = 13
};
constexpr int SnapKindCount = 13;
constexpr int32_t SnapBit(int kind) { return kind >= 1 && kind <= 15 ? int32_t(1) << (kind - 1) : 0; }

// The tags the canvas gives its snap points: slice-line points carry this one, marks their island index.
constexpr int32_t SnapTagSliceLine = -8;
// The ends of the outline being drawn, offered until it is put into the part or dropped.
constexpr int32_t SnapTagDraft = -9;
// The corners and centre of the picked items' box, which follow the pick.
constexpr int32_t SnapTagSelection = -7;

class SnapPoint {
public:
    // The point's x and y are copied; z is 0.
    SnapPoint(int32_t kind, const Point3& point, int32_t tag);
    virtual ~SnapPoint() = default;
    SnapPoint(const SnapPoint&) = delete;
    SnapPoint& operator=(const SnapPoint&) = delete;

    // Recomputes the point after the geometry moved; P is where the pointer is. The base keeps its point.
    virtual void update(const Point3& p);

    int32_t kind;
    int32_t tag;
    Point3 point;
};

class ElementSnapPoint : public SnapPoint {
public:
    ElementSnapPoint(int32_t kind, const Point3& point, PathElement* element, Island* island, int32_t tag);

    // Ends follow the element's start, middles its middle, centres the circle or arc (other elements keep
    // the point), box corners the corner of the island's contour box nearest P (the first of equally near
    // ones), box centres its centre, marks their position, nearest points P itself.
    void update(const Point3& p) override;

    PathElement* element;   // not owned; may be null
    Island* island;         // not owned; may be null
};
