#pragma once
// Outlines of developed pieces drawn through plane points, and faces of a model laid between two chains of
// 3D points. The elbows, offsets and the fittings that lay their walls flat from true 3D lengths share them:
// their developed points never fall on the builder's pen steps, so each piece goes from point to point.

#include "foundation/Point3.h"
#include "items/model/Point3D.h"

#include <vector>

class Def3DEllipse;
class Item;
class PathElement;
class Pattern3d;

// Lines and arcs from point to point on the item's current path. A piece is one line, one arc, or a run of
// lines begun by line() and continued by lineWithoutNotch(); the notch given (a clone of it) stands between
// two pieces. Pieces too short for the builder are left out and bring no notch.
class OutlineTracer {
public:
    explicit OutlineTracer(Item& item, const PathElement* notch = nullptr) : item(item), notch(notch) {}

    // The pen to p; the next piece is the first of a path.
    void start(const Point3& p);
    void line(const Point3& to);
    void lineWithoutNotch(const Point3& to);
    // The arc from the pen's point through middle to to; a line when the three points make no arc.
    void arc(const Point3& from, const Point3& middle, const Point3& to);
    // A duct-end edge from one point to the other with connector end's tag (corner values 0, side 1, mode 1,
    // corner notches at both ends); the pen ends at to.
    void connectorEdge(const Point3& from, const Point3& to, int end);

private:
    bool beginPiece(const Point3& to);

    Item& item;
    const PathElement* notch;
    bool drawn = false;
};

// A curve's points in order, from its first segment's start to its last segment's end.
std::vector<Point3D> CurvePoints(const Def3DEllipse& curve);
// The face through four corners, in two triangles (a warped wall stays flat in each); corners that meet
// their neighbour drop out, and a face left with fewer than three corners adds nothing.
void AddWallFace(Pattern3d& model, const Point3D& p0, const Point3D& p1, const Point3D& p2, const Point3D& p3,
                 int edgeMask);
// Triangles (no edges drawn) between two chains of points running the same way, each step taking the
// shorter diagonal; triangles whose corners meet add nothing.
void FillBetweenChains(Pattern3d& model, const std::vector<Point3D>& a, const std::vector<Point3D>& b);
