// The elementary building operations of the model: faces, boxes and prisms, lines, arcs and circles, hole
// and slot patterns, and the faces that join rings, fan a ring to a point or sweep it along a line. Each
// keeps the order in which it makes things: the drawing and the DXF faces follow it.

#include "items/model/Pattern3d.h"

#include "foundation/Point3.h"
#include "items/model/Def3DEllipse.h"
#include "items/model/Def3DLine.h"
#include "items/model/Item.h"

#include <algorithm>
#include <cmath>

#include <memory>
#include <new>

namespace {

// Two points closer than this in every coordinate are one point.
constexpr double NearTolerance = 0.001;

bool Near(const Point3D& a, const Point3D& b)
{
    return a.isNear(b, NearTolerance);
}

// Face edge bits.
enum : int { EdgeFirst = 1, EdgeSecond = 2, EdgeThird = 4, EdgeFourth = 8, EdgesAll = 15 };

// A hole opening's outline lines, and the fan triangles' edge that lies on the ellipse.
constexpr int HoleOpeningViews = 63, HoleOpeningLineStyle = 1, HoleOpeningArcEdge = EdgeSecond;
constexpr double HoleOpeningPi = 3.14159265358979323846;

// The faces of a box by their build bit: which corners make the face, and for each of its four edges the
// face across that edge.
struct BoxFace {
    int bit;
    int corner[4];
    int across[4];
};
// Corners 0 to 3 go round one face, and 5, 4, 7, 6 stand opposite 0, 1, 2, 3, the layout addPrism
// fills in. Edge e runs from corner[e] to the next corner, and across[e] is the bit of the other
// face with that same pair: edge 1-2 of face 1 is also in face 16. The two lists of a row must
// change together.
constexpr BoxFace BoxFaces[] = {
    {1, {0, 1, 2, 3}, {8, 16, 32, 4}},
    {2, {4, 5, 6, 7}, {8, 4, 32, 16}},
    {4, {5, 0, 3, 6}, {8, 1, 32, 2}},
    {8, {5, 4, 1, 0}, {2, 16, 1, 4}},
    {16, {1, 4, 7, 2}, {8, 2, 32, 1}},
    {32, {3, 2, 7, 6}, {1, 16, 2, 4}},
};

// A ring copied and moved up by dz, owned by the caller; null when memory runs out.
std::unique_ptr<Def3DEllipse> RaisedCopy(const Def3DEllipse& ring, double dz)
{
    // The cast relies on clone giving back the same kind of entity as the ring. The shift is made
    // on the copy, so the caller's ring stays where it is.
    std::unique_ptr<Def3DEllipse> copy(static_cast<Def3DEllipse*>(ring.clone()));
    if (copy)
        copy->translate(0, 0, dz);
    return copy;
}

} // namespace

// ------------------------------------------------------------------------------------------------
// Faces

void Pattern3d::addQuadFace(const Point3D& p0, const Point3D& p1, const Point3D& p2, const Point3D& p3, int edgeMask,
                            int outlineMask, int split, int thirdMask)
{
    // With exactFaces set, a request to split is ignored and the quad goes on whole.
    const bool splitting = split && !exactFaces;
    // A face collapsed to a line only hides the connector solid that stands in its place.
    if (connectorsWanted() && !ownerIsKind10() &&
        ((Near(p0, p1) && Near(p2, p3)) || (Near(p1, p2) && Near(p0, p3))))
        return;
    // A quad with a collapsed side is already a triangle, so only one with four real sides is cut,
    // along p0-p2.
    if (splitting && !Near(p0, p1) && !Near(p1, p2) && !Near(p2, p3) && !Near(p3, p0)) {
        const int outline = outlineMask == -1 ? edgeMask : outlineMask;
        // The second triangle starts at p2, so the quad's edges 3 and 4 become its edges 1 and 2:
        // mask 10 gives 2 for each half. The cut itself is the third edge of both triangles and
        // gets no bit, so it is not marked as an edge.
        auto secondHalf = [](int mask) { return ((mask & EdgeThird) ? EdgeFirst : 0) | ((mask & EdgeFourth) ? EdgeSecond : 0); };
        addTriangle(p0, p1, p2, edgeMask & (EdgeFirst | EdgeSecond), outline & (EdgeFirst | EdgeSecond));
        addTriangle(p2, p3, p0, secondHalf(edgeMask), secondHalf(outline));
        return;
    }
    addFace(new (std::nothrow) Def3DFace(p0, p1, p2, p3, edgeMask, outlineMask, 0, exactFaces, thirdMask));
}

// The fourth corner repeats a, which turns the four-cornered face into a triangle: bit 1 is a-b, 2
// is b-c and 4 is c-a. Triangles with two corners in one place have no area and are dropped.
void Pattern3d::addTriangle(const Point3D& a, const Point3D& b, const Point3D& c, int edgeMask, int outlineMask)
{
    if (Near(a, b) || Near(b, c) || Near(a, c))
        return;
    addFace(new (std::nothrow) Def3DFace(a, b, c, a, edgeMask, outlineMask, 0, exactFaces, 0));
}

// Puts an opening in the place of a face. Mode 1 leaves just the four sides as lines; other modes
// fill the area between the sides and an ellipse touching their middles, with a fan of triangles
// from each corner.
void Pattern3d::addHoleOpening(Def3DFace* face, int mode)
{
    if (!face)
        return;
    const Point3D p[4] = {face->corners[0], face->corners[1], face->corners[2], face->corners[3]};
    std::unique_ptr<Def3DFace> owned;
    // A face that belongs to this pattern is taken out of both lists and deleted when owned goes
    // out of scope on return, so the caller must not use it afterwards. A face not in the list is
    // left to the caller.
    if (faces.indexOf(face) >= 0) {
        groupFaces.removeValue(face);
        owned.reset(faces.removeAt(faces.indexOf(face), false));
    }
    if (mode == 1) {
        for (int i = 0; i < 4; ++i)
            addLine(p[i], p[(i + 1) % 4], HoleOpeningViews, HoleOpeningLineStyle);
        return;
    }
    // The half axes are half of the sides p0-p1 and p0-p3. A 4 by 2 face with p0 at (0, 0) gives
    // the centre (2, 1) and half axes 2 and 1. This assumes opposite sides are parallel.
    const Point3D centre = MidPoint3D(p[0], p[2]);
    const Point3D halfA = p[1].minus(p[0]).scaled(0.5), halfB = p[3].minus(p[0]).scaled(0.5);
    // Quarter q runs from the angle 90 q to 90 (q + 1); its nearest corner is centre +-halfA +-halfB.
    const Point3D nearest[4] = {p[2], p[3], p[0], p[1]};
    // A setting of 24 gives 6 steps a quarter, 24 triangles in all. Without an owner, or with a
    // setting under 4, the division gives 0, and the lower limit of 1 keeps one triangle for each
    // corner.
    const int quarter = std::max(1, (owner ? owner->segmentSetting() : 0) / 4);
    // The last point of a quarter has the same angle as the first of the next, so neighbouring
    // fans meet at the middle of a side and leave no gap.
    auto at = [&](int q, int j) {
        const double a = (90.0 * q + 90.0 * j / quarter) * HoleOpeningPi / 180;
        return centre.plusPoint(halfA.scaled(std::cos(a))).plusPoint(halfB.scaled(std::sin(a)));
    };
    for (int q = 0; q < 4; ++q)
        for (int i = 0; i < quarter; ++i)
            addTriangle(nearest[q], at(q, i), at(q, i + 1), HoleOpeningArcEdge, -1);
}

// An outlined face shows its four edges; another face shows just those it shares with an outlined
// one. For face 1 with outlined 40 (8 and 32), edges 1 and 3 match, which gives mask 5. An unknown
// bit gives 0.
int Pattern3d::boxFaceEdges(int bit, int outlined)
{
    for (const BoxFace& face : BoxFaces) {
        if (face.bit != bit)
            continue;
        if (outlined & bit)
            return EdgesAll;
        int mask = 0;
        for (int edge = 0; edge < 4; ++edge)
            if (outlined & face.across[edge])
                mask |= 1 << edge;
        return mask;
    }
    return 0;
}

// build picks the faces to make, while outlined affects their edges alone, so a face left out can
// still mark the edges of its neighbours. Faces go straight to addFace, without the collapse and
// split rules of addQuadFace.
void Pattern3d::addBox(const Point3D corners[8], int outlined, int build)
{
    for (const BoxFace& face : BoxFaces) {
        if (!(build & face.bit))
            continue;
        const int* c = face.corner;
        addFace(new (std::nothrow) Def3DFace(corners[c[0]], corners[c[1]], corners[c[2]], corners[c[3]],
                                             boxFaceEdges(face.bit, outlined), -1, 0, 0, 0));
    }
}

void Pattern3d::addPrism(const Point3& t0, const Point3& t1, const Point3& t2, const Point3& t3, double depth,
                         int outlined, int build)
{
    const Point3D top[4] = {Point3D::fromPoint3(t0), Point3D::fromPoint3(t1), Point3D::fromPoint3(t2),
                            Point3D::fromPoint3(t3)};
    // The lower corners are not in the order of the upper ones: 4 lies under 1, 5 under 0, 6 under
    // 3 and 7 under 2. BoxFaces depends on exactly this numbering.
    const Point3D corners[8] = {top[0], top[1], top[2], top[3], top[1].minusZ(depth), top[0].minusZ(depth),
                                top[3].minusZ(depth), top[2].minusZ(depth)};
    addBox(corners, outlined, build);
}

// Pass forward as nonzero when the two lines run in opposite directions, and as zero when they run
// the same way. The wrong choice makes the sides of the quad cross.
void Pattern3d::addFaceBetweenLines(const Def3DLine& a, const Def3DLine& b, int edgeMask, int forward)
{
    if (forward)
        addQuadFace(a.from, a.to, b.from, b.to, edgeMask, -1, 0, 0);
    else
        addQuadFace(a.from, a.to, b.to, b.from, edgeMask, -1, 0, 0);
}

// Repeating a.from closes the quad to a triangle: bit 1 is the line itself, 2 and 4 the sides to
// the apex.
void Pattern3d::addFaceToApex(const Def3DLine& a, const Point3D& apex, int edgeMask)
{
    addQuadFace(a.from, a.to, apex, a.from, edgeMask, -1, 0, 0);
}

// ------------------------------------------------------------------------------------------------
// Lines, arcs and circles

void Pattern3d::addLine(const Point3D& from, const Point3D& to, int viewMask, int style)
{
    addEntity(new (std::nothrow) Def3DLine(from, to, viewMask, style));
}

void Pattern3d::addArc(const Point3D& at, double radius, double startAngle, double endAngle, int viewMask,
                       int segments, int style)
{
    addEntity(new (std::nothrow) Def3DArc(at, radius, startAngle, endAngle, viewMask, segments, 1, style, SpacingEqualAngles));
}

void Pattern3d::addArcDefault(const Point3D& at, double radius, double startAngle, double endAngle)
{
    addArc(at, radius, startAngle, endAngle, 0, 2, 4);
}

void Pattern3d::addCircle(double radius, const Point3D& at, int viewMask, int segments)
{
    // A radius of zero or less draws nothing, yet rows that call this still step on to their next
    // place.
    if (radius > 0)
        addEntity(new (std::nothrow) Def3DCircle(at, radius, 0, viewMask, segments, StyleModelLine));
}

// ------------------------------------------------------------------------------------------------
// Hole and slot patterns

void Pattern3d::addCircleRing(double pitchRadius, const Point3D& at, double radius, double startAngle, int count,
                              int viewMask, int segments)
{
    // The test avoids a division by zero. Four circles from 45 degrees stand at 45, 135, 225 and
    // 315.
    const double step = count ? 360.0 / count : 0;
    for (int i = 0; i < count; ++i)
        addEntity(new (std::nothrow)
                      Def3DCircle(at.polarXY(pitchRadius, startAngle + i * step), radius, 0, viewMask, segments, StyleModelLine));
}

Point3D Pattern3d::addCircleRow(const Point3D& start, double radius, int count, double endPitch, double middlePitch,
                                double angle, int viewMask, int segments, int lastToo)
{
    // The first and last gaps use endPitch and those between middlePitch: with count 5 the gaps
    // are end, middle, middle, end. The result is the place of the last hole, drawn or not, so a
    // caller can carry on from there; a count of 0 or 1 gives back start.
    Point3D p = start;
    for (int i = 1; i < count; ++i) {
        addCircle(radius, p, viewMask, segments);
        p = p.polarXY(i == 1 || i == count - 1 ? endPitch : middlePitch, angle);
    }
    // As the part's rows: no last hole in a row of none.
    if (lastToo && count > 0)
        addCircle(radius, p, viewMask, segments);
    return p;
}

void Pattern3d::addCircleGrid(const Point3D& origin, int rows, int perRow, double rowPitch, double pitch, double diameter,
                              int segments)
{
    Point3D p = origin;
    for (int row = 0; row < rows; ++row) {
        addCircleRow(p, diameter / 2, perRow, pitch, pitch, 90, 63, segments, 1);
        p = p.plusX(rowPitch);
    }
}

void Pattern3d::addSlotRing(double pitchRadius, const Point3D& at, double halfWidth, double slotLength,
                            double startAngle, int count, int viewMask, int segments)
{
    // The slot's length on the pitch circle as an angle.
    const double v = slotLength * 180 / (pitchRadius * 3.14159265358979323846);
    // Slots are spaced evenly by their middles, beginning at startAngle. slotLength is measured
    // between the centres of the two round ends, so these ends add to it: with radius 100, a
    // length of 31.416 gives v = 18 degrees. pitchRadius must not be zero.
    const double step = count ? 360.0 / count : 0;
    const int arcSegments = segments / 4;
    auto arc = [&](const Point3D& c, double r, double from, double to) {
        addEntity(new (std::nothrow) Def3DArc(c, r, from, to, viewMask, arcSegments, 1, StyleModelLine, SpacingEqualAngles));
    };
    double a = startAngle;
    for (int i = 0; i < count; ++i, a += step) {
        arc(at, pitchRadius - halfWidth, a - v / 2, a + v / 2);
        arc(at, pitchRadius + halfWidth, a - v / 2, a + v / 2);
        // The two caps are half circles about the slot's ends, with end points on the radius there
        // at pitchRadius plus and minus halfWidth, where the long arcs stop. For a = 0 and v = 18
        // they run from 171 to -9 and from 9 to 189.
        arc(at.polarXY(pitchRadius, a - v / 2), halfWidth, a - v / 2 + 180, a - v / 2);
        arc(at.polarXY(pitchRadius, a + v / 2), halfWidth, a + v / 2, a + v / 2 + 180);
    }
}

// ------------------------------------------------------------------------------------------------
// Ring faces

void Pattern3d::joinRings(const Def3DEllipse& a, const Def3DEllipse& b, int edgeMask, int firstSeam, int lastSeam,
                          int reverse, int allEdges, int split)
{
    const int n = a.segments.count();
    for (int i = 0; i < n; ++i) {
        const Def3DLine* sa = a.segments.at(i);
        // Reversed rings pair from opposite ends: with 8 segments, 0 of a meets 7 of b.
        const Def3DLine* sb = b.segments.at(reverse ? n - 1 - i : i);
        // A second ring shorter than the first ends the faces where it ends.
        if (!sa || !sb)
            break;
        // In these quads edges 2 and 4 lie on the rings, and 1 and 3 run between them. A seam
        // replaces the caller's mask, not adds to it.
        int mask = edgeMask;
        if ((i == 0 && firstSeam) || (i == n - 1 && lastSeam))
            mask = EdgeFirst;
        const int outline = allEdges ? EdgesAll : -1;
        if (reverse)
            addQuadFace(sa->from, sb->to, sb->from, sa->to, mask, outline, split, 0);
        else
            addQuadFace(sa->from, sb->from, sb->to, sa->to, mask, outline, split, 0);
    }
}

void Pattern3d::joinRingsOutlined(const Def3DEllipse& a, const Def3DEllipse& b, int edgeMask, int split)
{
    joinRings(a, b, edgeMask, 0, 0, 0, 1, split);
}

void Pattern3d::joinRingsPlain(const Def3DEllipse& a, const Def3DEllipse& b, int edgeMask, int split)
{
    joinRings(a, b, edgeMask, 0, 0, 0, 0, split);
}

void Pattern3d::joinRingsReversed(const Def3DEllipse& a, const Def3DEllipse& b, int edgeMask, int split)
{
    joinRings(a, b, edgeMask, 0, 0, 1, 0, split);
}

void Pattern3d::extrudeRing(const Def3DEllipse& ring, double dz)
{
    // The raised ring is a temporary that lends its points and is freed here; it is not added to
    // the pattern. Without memory for it no faces are made.
    if (auto raised = RaisedCopy(ring, dz))
        joinRings(ring, *raised, EdgeSecond | EdgeFourth, 0, 0, 0, 0, 0);
}

void Pattern3d::joinRingsRaised(const Def3DEllipse& a, const Def3DEllipse& b, double dz)
{
    auto ra = RaisedCopy(a, dz);
    auto rb = RaisedCopy(b, dz);
    if (ra && rb)
        joinRings(*ra, *rb, EdgeSecond | EdgeFourth, 0, 0, 0, 0, 0);
}

void Pattern3d::addFanToPoint(const Def3DEllipse& ring, const Point3D& apex, int endFlags, int allEdges)
{
    const int n = ring.segments.count();
    for (int i = 0; i < n; ++i) {
        const Def3DLine* s = ring.segments.at(i);
        // Edge 2 is the ring segment, and edges 1 and 3 run to the apex. With 8 segments and
        // endFlags 5 the first mask is 3, the last 6 and the rest 2.
        int mask = EdgeSecond;
        if (i == 0 && (endFlags & 1))
            mask = EdgeFirst | EdgeSecond;
        else if (i == n - 1 && (endFlags & 4))
            mask = EdgeSecond | EdgeThird;
        addTriangle(apex, s->from, s->to, mask, allEdges ? EdgesAll : -1);
    }
}

void Pattern3d::addSweptFaces(const Def3DEllipse& ring, const Def3DLine& guide, int markEnds, int showGuide,
                              int allEdges)
{
    const int n = ring.segments.count();
    if (n == 0)
        return;
    // The guide is cut into as many equal steps as the ring has segments, so each segment faces
    // one step. The test for an empty ring must come first, as n divides here.
    const Point3D step = guide.to.minus(guide.from).dividedBy(n);
    Point3D g = guide.from;
    for (int i = 0; i < n; ++i) {
        const Def3DLine* s = ring.segments.at(i);
        const Point3D next = g.plusPoint(step);
        int mask = EdgeSecond | EdgeFourth;
        if (markEnds && i == 0)
            mask |= EdgeFirst;
        else if (markEnds && i == n - 1)
            mask |= EdgeThird;
        // Edge 4 lies on the guide. allEdges overrides both markEnds and showGuide.
        if (allEdges)
            mask = EdgesAll;
        else if (!showGuide)
            mask &= ~EdgeFourth;
        addQuadFace(g, s->from, s->to, next, mask, -1, 0, 0);
        g = next;
    }
}

void Pattern3d::sweepRaised(const Def3DEllipse& ring, const Def3DLine& guide, double dz)
{
    auto raised = RaisedCopy(ring, dz);
    if (!raised)
        return;
    // Ring and guide are both moved as copies, so the caller's stay in place.
    Def3DLine guideCopy(guide.from, guide.to, guide.viewMask, guide.style);
    guideCopy.translate(0, 0, dz);
    addSweptFaces(*raised, guideCopy, 0, 0, 0);
}
