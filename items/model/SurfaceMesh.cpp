/*
 * Finds where the rays between two rings of a branch section pierce the faces of a main duct, and
 * turns that curve into a flat outline for the opening. The free functions build on one another:
 * the quad test makes a plane, cuts the segment with it and checks the point against the segment
 * and two triangles. SurfaceMesh::intersect fills hits through IntersectRingRays and then picks
 * the generator lines around the cut. developCutOutline works from those results and finds a hit's
 * column by subtracting firstLine, so intersect has to come first.
 */
#include "items/model/SurfaceMesh.h"

#include "foundation/Trig.h"
#include "geometry/Island.h"
#include "geometry/IslandPath.h"
#include "geometry/LineElement.h"
#include "items/model/CrossSection.h"
#include "items/model/Def3DFace.h"
#include "items/model/Def3DLine.h"
#include "items/model/DevelopmentRails.h"

#include <climits>
#include <cmath>
#include <vector>

namespace {

constexpr double NearTol = 0.001;
constexpr double DeterminantTol = 1e-6;
constexpr double OnSegmentTol = 0.05;
constexpr double InTriangleTol = 0.1;
constexpr double SamePointTol = 1e-9;

// Snaps rounding noise to an exact 0, so the plain comparisons with 0 in PlaneThroughPoints also
// catch determinants that are only nearly zero.
double Zeroed(double v)
{
    return std::fabs(v) < DeterminantTol ? 0 : v;
}

// Face f's corner on generator line f (first) or f + 1, at ring A or ring B.
Point3D LineEnd(const Def3DFace& face, bool farLine, bool ringB)
{
    // The corners run round the quad, so ring A holds 0 and 3 and ring B holds 1 and 2.
    return farLine ? face.corners[ringB ? 2 : 3] : face.corners[ringB ? 1 : 0];
}

} // namespace

double Determinant3(const double m[3][3])
{
    return m[0][0] * (m[1][1] * m[2][2] - m[1][2] * m[2][1]) - m[0][1] * (m[1][0] * m[2][2] - m[1][2] * m[2][0]) +
           m[0][2] * (m[1][0] * m[2][1] - m[1][1] * m[2][0]);
}

// Cramer's rule for n . q = 1 at the three points: each coefficient is the determinant with its
// own column replaced by ones, over the plain one. For (0,0,5), (1,0,5), (0,1,5) D is 5, Da and Db
// are 0 and Dc is 1, so n is (0, 0, 0.2) and the scaled plane is z = 5. The outputs are written
// only on success.
int PlaneThroughPoints(Point3D q0, Point3D q1, Point3D q2, double* a, double* b, double* c, double* d)
{
    const Point3D q[3] = {q0, q1, q2};
    double m[3][3];
    auto fill = [&](int column) {
        for (int r = 0; r < 3; ++r) {
            const double row[3] = {q[r].x, q[r].y, q[r].z};
            for (int k = 0; k < 3; ++k)
                m[r][k] = k == column ? 1.0 : row[k];
        }
        return Zeroed(Determinant3(m));
    };
    // Column -1 matches none, so this is the determinant of the bare coordinates.
    double D = fill(-1);
    const double Da = fill(0), Db = fill(1), Dc = fill(2);
    // A plane through the origin has D = 0, and n . q = 1 has no solution there. The other
    // determinants still give the normal's direction and the constant is taken from q0 below, so
    // any non-zero divisor will do.
    if (D == 0)
        D = 1;
    double n[3] = {Da / D, Db / D, Dc / D};
    double dd = n[0] * q0.x + n[1] * q0.y + n[2] * q0.z;
    int first = -1;
    for (int k = 0; k < 3 && first < 0; ++k)
        if (n[k] != 0)
            first = k;
    // Points that coincide or lie on one line leave no normal.
    if (first < 0)
        return 0;
    const double scale = n[first];
    *a = n[0] / scale;
    *b = n[1] / scale;
    *c = n[2] / scale;
    *d = dd / scale;
    return 1;
}

void LinePlaneIntersection(double a, double b, double c, double d, Point3D s0, Point3D s1, Point3D* out)
{
    const double n0 = a * s0.x + b * s0.y + c * s0.z;
    double denominator = a * s1.x + b * s1.y + c * s1.z - n0;
    // Avoids dividing by zero for a segment parallel to the plane. t becomes a million times the
    // gap d - n0, which throws the point off the segment unless the gap is minute; a segment lying
    // in the plane gets t = 0, its own start, which PointOnSegment turns down.
    if (denominator == 0)
        denominator = 1e-6;
    const double t = (d - n0) / denominator;
    out->set(s0.x + t * (s1.x - s0.x), s0.y + t * (s1.y - s0.y), s0.z + t * (s1.z - s0.z));
}

int PointOnSegment(Point3D x, Point3D s0, Point3D s1)
{
    if (x.equals(s0) || x.equals(s1))
        return 0;
    // Compares the way through x with the direct way. A point past an end by e makes a detour of
    // 2e, so up to 0.025 beyond an end still passes. x should already lie on the line, because a
    // sideways shift adds little: 0.4 off the middle of a segment 10 long adds about 0.03.
    return std::fabs(s0.distanceTo(s1) - (x.distanceTo(s0) + x.distanceTo(s1))) < OnSegmentTol;
}

double TriangleArea(Point3D a, Point3D b, Point3D c)
{
    const double ab = a.distanceTo(b), bc = b.distanceTo(c), ca = c.distanceTo(a);
    const double s = (ab + bc + ca) / 2;
    // In a flat triangle rounding can push a side past half the perimeter, and the root would be
    // of a negative number. The negated form also answers 0 for NaN distances. Sides 3, 4 and 5
    // give s = 6 and area 6.
    if (!(ab < s && bc < s && ca < s))
        return 0;
    return std::sqrt(s * (s - ab) * (s - bc) * (s - ca));
}

int PointInTriangle(Point3D x, Point3D t0, Point3D t1, Point3D t2)
{
    // Inside the triangle the three parts add up to the whole, outside to more. The tolerance is
    // an area, not a distance. A triangle without area accepts points on its own line, so the
    // caller has to rule that out.
    const double parts = TriangleArea(x, t0, t1) + TriangleArea(x, t1, t2) + TriangleArea(x, t0, t2);
    return std::fabs(parts - TriangleArea(t0, t1, t2)) < InTriangleTol;
}

int SegmentQuadIntersection(Point3D p0, Point3D p1, Point3D p2, Point3D p3, Point3D s0, Point3D s1, Point3D* out)
{
    if (s0.distanceTo(s1) == 0)
        return 0;
    // Two opposite sides without length fold the quad to a line, which has no area to hit.
    if ((p0.isNear(p1, NearTol) && p2.isNear(p3, NearTol)) || (p1.isNear(p2, NearTol) && p3.isNear(p0, NearTol)))
        return 0;
    // One collapsed side is allowed: p3 replaces a doubled corner so that the plane has three
    // distinct points. With p0 and p1 equal the triangle is p3, p1, p2, the whole face.
    Point3D q0 = p0, q1 = p1, q2 = p2;
    if (q0.isNear(q1, NearTol))
        q0 = p3;
    else if (q1.isNear(q2, NearTol))
        q2 = p3;
    double a = 0, b = 0, c = 0, d = 0;
    if (!PlaneThroughPoints(q0, q1, q2, &a, &b, &c, &d))
        return 0;
    LinePlaneIntersection(a, b, c, d, s0, s1, out);
    const Point3D x(out->x, out->y, out->z);
    if (!PointOnSegment(x, s0, s1))
        return 0;
    if (PointInTriangle(x, q0, q1, q2))
        return 1;
    // The other half of the quad. The area check matters when p3 falls on p2 or p0. The point lies
    // on the first triangle's plane, so a warped face is matched here only as far as the area
    // tolerance allows.
    return TriangleArea(p0, p2, p3) > 0 && PointInTriangle(x, p0, p2, p3);
}

int LineFaceIntersection(const Def3DLine& line, const Def3DFace& face, Point3D* out)
{
    const Point3D* p = face.corners;
    return SegmentQuadIntersection(p[0], p[1], p[2], p[3], line.from, line.to, out);
}

// b is read at a's indices, so it needs at least as many points. When a ray misses, out keeps what
// the earlier rays added; a ring without points answers true with out empty.
bool IntersectRingRays(const CrossSection& a, const CrossSection& b, const DynPtrArray<Def3DFace>& faces,
                       DynPtrArray<Vertex3D>& out, int withCrossings)
{
    out.deleteAllObjects();
    int prevFace = -1;
    bool allHit = true;
    for (int i = 0; i < a.pointCount() && allHit; ++i) {
        const Point3D s0 = a.pointAt(i), s1 = b.pointAt(i);
        Vertex3D best;
        double bestDistance = 2147483647.0;
        bool hit = false;
        int lastFace = -1;
        for (int j = 0; j < faces.count(); ++j) {
            const Def3DFace* face = faces.at(j);
            Vertex3D cur;
            if (!face || !SegmentQuadIntersection(face->corners[0], face->corners[1], face->corners[2],
                                                  face->corners[3], s0, s1, &cur))
                continue;
            hit = true;
            // A ray may pierce several faces, and the one nearest to ring a is kept. At equal
            // distances, as on an edge shared by two faces, the lower face index stays.
            if (s0.distanceTo(cur) < bestDistance) {
                best.set(cur.x, cur.y, cur.z);
                best.indexA = -1;
                // Counted from 1, this is also the number of the face's far generator line, which
                // developCutOutline uses to find the column.
                best.indexB = j + 1;
                bestDistance = s0.distanceTo(cur);
                lastFace = j;
            }
        }
        if (!hit) {
            allHit = false;
            break;
        }
        if (withCrossings && i > 0 && prevFace >= 0 && lastFace != prevFace) {
            // The strip between the two rays against each generator edge of the faces it passes over.
            const Point3D q0 = a.pointAt(i), q1 = a.pointAt(i - 1), q2 = b.pointAt(i - 1), q3 = b.pointAt(i);
            const int step = prevFace < lastFace ? 1 : -1;
            for (int k = prevFace; k != lastFace; k += step) {
                const Def3DFace* face = faces.at(k);
                if (!face)
                    continue;
                for (int edge = 0; edge < 2; ++edge) {
                    // out takes ownership of a crossing that is found; one that is not must be
                    // freed here.
                    auto* crossing = new Vertex3D;
                    if (SegmentQuadIntersection(q0, q1, q2, q3, LineEnd(*face, edge == 1, false),
                                                LineEnd(*face, edge == 1, true), crossing)) {
                        crossing->indexA = k + edge;
                        crossing->indexB = -1;
                        out.insertAt(crossing);
                    } else {
                        delete crossing;
                    }
                }
            }
        }
        prevFace = lastFace;
        out.insertAt(static_cast<Vertex3D*>(best.clone()));
    }
    return allHit;
}

// ------------------------------------------------------------------------------------------------

SurfaceMesh::~SurfaceMesh()
{
    hits.deleteAllObjects();
    ringA.deleteAllObjects();
    ringB.deleteAllObjects();
}

bool SurfaceMesh::intersect(const CrossSection& branchA, const CrossSection& branchB,
                            const DynPtrArray<Def3DFace>& mainFaces)
{
    // On a miss hits is already replaced, while ringA, ringB and firstLine still hold what an
    // earlier call collected.
    if (!IntersectRingRays(branchA, branchB, mainFaces, hits, 1))
        return false;
    collectGeneratorLines(mainFaces);
    return true;
}

int SurfaceMesh::minGenerator() const
{
    int low = INT_MAX;
    for (const Vertex3D* hit : hits)
        if (hit && hit->indexA >= 0 && hit->indexA < low)
            low = hit->indexA;
    return low;
}

int SurfaceMesh::generatorLimit() const
{
    int high = -INT_MAX;
    for (const Vertex3D* hit : hits)
        if (hit && hit->indexA >= 0 && hit->indexA + 1 > high)
            high = hit->indexA + 1;
    return high;
}

bool SurfaceMesh::crossesGenerator(int g) const
{
    for (const Vertex3D* hit : hits)
        if (hit && hit->indexA == g)
            return true;
    return false;
}

void SurfaceMesh::collectGeneratorLines(const DynPtrArray<Def3DFace>& mainFaces)
{
    ringA.deleteAllObjects();
    ringB.deleteAllObjects();
    const int n = mainFaces.count();
    if (n == 0)
        return;
    int from = minGenerator() - 1, to = generatorLimit() + 1;
    if (minGenerator() == INT_MAX) {
        // Every ray hit one face: its own two generator lines frame the cut.
        from = to = -1;
        for (const Vertex3D* hit : hits)
            if (hit && hit->indexB > 0)
                from = hit->indexB - 1, to = hit->indexB;
        if (from < 0)
            return;
    }
    // Kept before wrapping, so it can be -1; columns are counted from this unwrapped number.
    firstLine = from;
    for (int g = from; g <= to; ++g) {
        const int c = g < 0 ? g + n : g >= n ? g - n : g;
        const Def3DFace* face = mainFaces.at(c);
        if (!face)
            continue;
        ringA.insertAt(new Point3D(LineEnd(*face, false, false)));
        ringB.insertAt(new Point3D(LineEnd(*face, false, true)));
    }
}

void SurfaceMesh::copyHitPoints(DynPtrArray<Vertex3D>& out) const
{
    out.deleteAllObjects();
    for (const Vertex3D* hit : hits)
        if (hit && hit->indexB >= 0)
            out.insertAt(static_cast<Vertex3D*>(hit->clone()));
}

Island* SurfaceMesh::developCutOutline(double unit)
{
    developedA.clear();
    developedB.clear();
    auto* island = new Island(IslandInner);
    auto* path = new IslandPath("CT", 0);
    std::vector<Point3D> a, b;
    for (int i = 0; i < ringA.count() && i < ringB.count(); ++i) {
        a.push_back(*ringA.at(i));
        b.push_back(*ringB.at(i));
    }
    if (!a.empty()) {
        const Rails rails = LayOutRails(a, b, 0, int(a.size()) - 1, RailSteps(), unit);
        for (size_t i = 0; i < rails.a.size(); ++i) {
            developedA.insertAt(rails.a[i]);
            developedB.insertAt(rails.b[i]);
        }
    }
    const int columns = developedA.count();
    std::vector<Point3> flat;
    for (const Vertex3D* hit : hits) {
        if (!hit)
            continue;
        // A crossing lies on its own generator line; a ray hit lies in the face before the line it names.
        const bool crossing = hit->indexA >= 0;
        const int k = (crossing ? hit->indexA : hit->indexB) - firstLine;
        if (!crossing && hit->indexB < 0)
            continue;
        if (k < 0 || k >= columns)
            continue;
        const double dA = hit->distanceTo(*ringA.at(k)), dB = hit->distanceTo(*ringB.at(k));
        const Point3 pA = developedA.at(k), pB = developedB.at(k);
        const double rung = std::hypot(pA.x - pB.x, pA.y - pB.y);
        if (crossing) {
            // A crossing with dA 25 on a rung 100 long lies a quarter of the way from A to B. A
            // rung without length gives the A end.
            const double t = rung > 0 ? dA / rung : 0;
            flat.push_back(Point3(pA.x + (pB.x - pA.x) * t, pA.y + (pB.y - pA.y) * t));
        } else {
            // Rebuilds the hit from B as the tip of a triangle with sides dA, dB and the rung,
            // turning from the direction of A. The angle is added, which puts hits on one fixed
            // side of the rung; that has to be the side of the face before the line.
            const double angle = VectorAngle(pA.y - pB.y, pA.x - pB.x, false, 0.01) + TriangleAngle(dA, dB, rung, 0);
            flat.push_back(Point3(pB.x + dB * cosd(angle), pB.y + dB * sind(angle)));
        }
    }
    // A crossing where a ray hits a generator line gives the same point twice; one line joins them.
    const Point3 first = flat.empty() ? Point3(0, 0) : flat.front();
    // Moves only when a line is drawn, so a run of tiny steps is measured from the last kept point
    // and leaves no gap.
    Point3 last = first;
    for (size_t i = 1; i < flat.size(); ++i) {
        if (std::hypot(flat[i].x - last.x, flat[i].y - last.y) <= SamePointTol)
            continue;
        path->append(new LineElement(last.x, last.y, flat[i].x, flat[i].y));
        last = flat[i];
    }
    path->append(new LineElement(last.x, last.y, first.x, first.y));
    island->appendPath(path);
    // Ray order follows the branch ring, which may run either way round; the opening runs as every hole
    // does (counter-clockwise).
    if (island->signedArea() > 0)
        island->reverse(false);
    island->setPathValue(-cutAllowance / 2, true);
    return island;
}
