#pragma once
// Where a branch duct meets a main duct: the branch's generator lines are shot at the faces of the main
// duct's model, and the mesh keeps the hits, the main-duct generator lines the cut curve crosses, and the
// curve laid out flat in the development of that part of the main duct (the opening the main duct's
// developed surface cuts out).
//
// The main-duct faces come in loft order: face k lies between generator lines k and k + 1, its corners
// P0 (ring A) and P1 (ring B) on line k, P2 (ring B) and P3 (ring A) on line k + 1.

#include "foundation/CursorList.h"
#include "foundation/DynPtrArray.h"
#include "foundation/Point3.h"
#include "items/model/Point3D.h"

class CrossSection;
class Def3DFace;
class Def3DLine;
class Island;

// --- the 3D tests under the mesh; coincidence is Point3D::isNear within 0.001
// 1 when the segment s0-s1 meets the quad p0..p3; out receives the point on the quad's plane (x, y, z
// only, so a Vertex3D keeps its indices), and may be overwritten even when the answer is 0. A segment
// ending exactly on the quad does not count.
int SegmentQuadIntersection(Point3D p0, Point3D p1, Point3D p2, Point3D p3, Point3D s0, Point3D s1, Point3D* out);
int LineFaceIntersection(const Def3DLine& line, const Def3DFace& face, Point3D* out);
// The plane a x + b y + c z = d through three points, divided by its first non-zero coefficient; 0 when
// the points fix no plane.
int PlaneThroughPoints(Point3D q0, Point3D q1, Point3D q2, double* a, double* b, double* c, double* d);
// By the first row.
double Determinant3(const double m[3][3]);
void LinePlaneIntersection(double a, double b, double c, double d, Point3D s0, Point3D s1, Point3D* out);
// Strictly between the ends (within 0.05 of the segment's length).
int PointOnSegment(Point3D x, Point3D s0, Point3D s1);
int PointInTriangle(Point3D x, Point3D t0, Point3D t1, Point3D t2);
// Heron's formula; 0 for a degenerate triangle.
double TriangleArea(Point3D a, Point3D b, Point3D c);

// Ray i runs from a's point i to b's point i. out receives, ray by ray, the crossings of the strip between
// the last ray and this one with the main duct's generator lines (withCrossings), then the ray's nearest
// hit. False, as soon as a ray misses every face.
bool IntersectRingRays(const CrossSection& a, const CrossSection& b, const DynPtrArray<Def3DFace>& faces,
                       DynPtrArray<Vertex3D>& out, int withCrossings);

class SurfaceMesh {
public:
    SurfaceMesh() = default;
    SurfaceMesh(const SurfaceMesh&) = delete;
    SurfaceMesh& operator=(const SurfaceMesh&) = delete;
    ~SurfaceMesh();

    // Shoots the branch rays and, when every ray hit, collects the crossed generator lines.
    bool intersect(const CrossSection& branchA, const CrossSection& branchB, const DynPtrArray<Def3DFace>& mainFaces);
    // The smallest crossed generator (2147483647 for none) and one past the largest (-2147483647 for no hits).
    int minGenerator() const;
    int generatorLimit() const;
    bool crossesGenerator(int g) const;
    // The generator lines from minGenerator - 1 to generatorLimit + 1, wrapped round the face count. A mesh
    // without crossings (the cut lies within one face) takes the two lines of that face.
    void collectGeneratorLines(const DynPtrArray<Def3DFace>& mainFaces);
    // Copies of the ray hits (the cut curve's points, in ray order) in place of what out held.
    void copyHitPoints(DynPtrArray<Vertex3D>& out) const;
    // The cut curve laid out flat in the development of the collected generator lines: a closed inner island
    // on "CT" whose path value is -cutAllowance / 2. The caller owns it. unit is the owning item's unit
    // scale (the layout's tolerances are multiples of it).
    Island* developCutOutline(double unit);

    DynPtrArray<Vertex3D> hits;        // owning: indexA the crossed generator (-1 for a ray hit), indexB
                                       // 1 + the face a ray hit (-1 for a crossing)
    DynPtrArray<Point3D> ringA;        // owning: ring-A ends of the collected generator lines
    DynPtrArray<Point3D> ringB;        // owning
    CursorList<Point3> developedA;     // the flat images of ringA
    CursorList<Point3> developedB;
    double cutAllowance = 0;
    int firstLine = 0;                 // the generator line collected first (column 0)
};
