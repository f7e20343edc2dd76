#pragma once
// Where the pointer of a sheet view snapped to: an element's end, the nearest point on an element or a
// ruler division, with its distance from the pointer. The kinds double as the bits of a view's snap flags
// that ask for them.

#include "foundation/IntGeometry.h"
#include "foundation/Point3.h"
#include "foundation/String.h"

class DrawContext;

enum : int { SnapNone = 0, SnapEnds = 1, SnapNearest = 2, SnapRuler = 4 };

class SnapResult {
public:
    // The distance of a result that has not snapped.
    static constexpr double NoDistance = 2147483647.0;

    explicit SnapResult(int kind = SnapNone) : kind(kind) {}

    bool hasKind() const { return kind != SnapNone; }
    // Takes the candidate when it lies nearer than the tolerance and nearer than what was taken so far;
    // true when it did.
    bool offer(int candidateKind, const Point3& candidate, double candidateDistance, double tolerance);
    // The name the tooltip gives the kind.
    String kindName() const;
    // The kind's symbol around the screen point, in a solid pen of width 1 of the kind's colour; nothing
    // for a result that has not snapped.
    void drawSymbol(DrawContext& context, const IntPoint& at) const;

    int kind = SnapNone;
    Point3 point;
    double distance = NoDistance;
};
