// Lofts between two cross-sections, the straight runs built on them and the connector solids at duct ends.
// A loft pairs the points of its two sections index by index (the standard layout of CrossSection), so
// the faces of every side and corner, and the lines along the duct, are found by index alone.

#include "items/model/Pattern3d.h"

#include "items/model/CrossSection.h"
#include "items/model/Def3DBox.h"
#include "items/model/Item.h"
#include "items/model/ItemOwner.h"

#include <algorithm>
#include <cmath>
#include <new>

namespace {

// The fixed-view masks of one loft type: the outline quarters of each end (none when the type outlines
// no such end) and the lines at the middles of the four sides.
struct LoftMasks {
    // a and b are read only when their outline flag is set, but middles is used for every type.
    bool outlineA;
    int a[4];
    bool outlineB;
    int b[4];
    int middles[4];
};

LoftMasks MasksOfLoftType(int type)
{
    // Types 0 and 1 outline the first section alone, 2 and 3 both. Another type gets no outlines;
    // its lines along the duct are still added, the middle ones with mask 0.
    switch (type) {
    case 0:
    case 1:
        return {true, {39, 46, 56, 49}, false, {0, 0, 0, 0}, {54, 9, 54, 9}};
    case 2:
        return {true, {39, 46, 56, 49}, true, {23, 30, 56, 53}, {54, 9, 54, 9}};
    case 3:
        return {true, {55, 62, 62, 55}, true, {55, 62, 62, 55}, {36, 9, 36, 9}};
    default:
        return {false, {0, 0, 0, 0}, false, {0, 0, 0, 0}, {0, 0, 0, 0}};
    }
}

// The tangent lines between a flat and a corner, by side: they show wherever that side is seen edge on.
constexpr int TangentMasks[4] = {19, 22, 26, 50};

// This compares unit directions, not positions, so it acts as a small angle, about 0.06 degrees,
// whatever the size of the duct.
constexpr double LoftNearTolerance = 0.001;

Point3D UnitDirection(const Point3D& from, const Point3D& to)
{
    Point3D d = to.minus(from);
    d.normalise(true);
    return d;
}

bool Bends(const Point3D& p0, const Point3D& p1, const Point3D& p2)
{
    return !UnitDirection(p0, p1).isNear(UnitDirection(p1, p2), LoftNearTolerance);
}

// The two flats of a side lie skew (a leg turned against the crotch it leaves): no one plane holds them.
bool Skew(const Point3D& a0, const Point3D& a2, const Point3D& b0, const Point3D& b2)
{
    // Three of the points give a plane, and the dot product is the distance of b2 from it. The
    // limit grows with the flat, 5e-7 for a length of 500, and stops shrinking below a length of
    // 1.
    Point3D normal = b0.minus(a0).cross(a2.minus(a0));
    normal.normalise(true);
    const double size = std::max(a2.minus(a0).length(), b2.minus(a0).length());
    return std::fabs(b2.minus(a0).dot(normal)) > 1e-9 * std::max(size, 1.0);
}

bool Rounded(const CrossSection& s)
{
    return s.radiusAcross != 0 || s.radiusUp != 0;
}

// Where the connector solid of a run stands.
enum : int { ConnectorHalfWay = 0, ConnectorAtFarEnd = 2 };

} // namespace

// ------------------------------------------------------------------------------------------------
// Lofts

void Pattern3d::loftCrossSections(const CrossSection& a, const CrossSection& b, int type, int split, int noEdges,
                                  int hideEnds, int connectorEnds)
{
    // One section with a flat or a radius is enough, so a shape that changes from square to round
    // still gets its corner faces and tangent lines.
    const bool flatW = a.flatWidth != 0 || b.flatWidth != 0;
    const bool flatH = a.flatHeight != 0 || b.flatHeight != 0;
    const bool rounded = Rounded(a) || Rounded(b);
    const LoftMasks masks = MasksOfLoftType(type);
    const int n = a.segmentCount;
    // Points are paired by index: sections of different counts have nothing to pair.
    if (b.segmentCount != n || a.pointCount() < n + 9 || b.pointCount() < n + 9)
        return;
    // With n = 24, side 0 has points 31, 0, 1, corner 0 runs from 1 to 7, side 1 has 7, 8, 9 and
    // corner 1 runs from 9 to 15. With n = 0 the corners shrink to nothing and the sides follow
    // each other: 7, 0, 1, then 1, 2, 3. The indexes fit together only when n is a multiple of 4.
    const int q = n / 4;
    auto A = [&](int i) { return a.pointAt(i); };
    auto B = [&](int i) { return b.pointAt(i); };
    auto flatSide = [&](int i0, int i1, int i2) {
        addFlatSideFaces(A(i0), A(i1), A(i2), B(i0), B(i1), B(i2), hideEnds, connectorEnds);
    };
    // Between two sections without any radius there is no corner surface to fill.
    auto corner = [&](int k) {
        if (rounded)
            addCornerFaces(k, a, b, split, noEdges, connectorEnds);
    };

    // Exact faces keep side 0 as two faces that start and end the list, meeting at its middle.
    if (exactFaces)
        addQuadFace(A(0), B(0), B(1), A(1), 0, -1, 0, 0);
    else
        flatSide(n + 7, 0, 1);
    // Corners and sides alternate round the section, and this sets the order of the faces in the
    // list.
    corner(0);
    flatSide(q + 1, q + 2, q + 3);
    corner(1);
    flatSide(n / 2 + 3, n / 2 + 4, n / 2 + 5);
    corner(2);
    flatSide(3 * n / 4 + 5, 3 * n / 4 + 6, 3 * n / 4 + 7);
    corner(3);
    if (exactFaces)
        addQuadFace(A(n + 7), B(n + 7), B(0), A(0), 0, -1, 0, 0);

    if (masks.outlineA)
        addSectionOutline(a, masks.a);
    if (masks.outlineB)
        addSectionOutline(b, masks.b);

    // Lines go in after both outlines, each joining the points with the same index in the two
    // sections.
    auto along = [&](int i, int mask) { addLine(A(i), B(i), mask, StyleModelLine); };
    along(0, masks.middles[0]);
    // The tangent lines stand at both ends of a flat, beside its middle line; without a flat there
    // is nothing to mark there.
    if (flatW) {
        along(1, TangentMasks[0]);
        along(n + 7, TangentMasks[0]);
    }
    along(q + 2, masks.middles[1]);
    if (flatH) {
        along(q + 1, TangentMasks[1]);
        along(q + 3, TangentMasks[1]);
    }
    along(n / 2 + 4, masks.middles[2]);
    if (flatW) {
        along(n / 2 + 3, TangentMasks[2]);
        along(n / 2 + 5, TangentMasks[2]);
    }
    along(3 * n / 4 + 6, masks.middles[3]);
    if (flatH) {
        along(3 * n / 4 + 5, TangentMasks[3]);
        along(3 * n / 4 + 7, TangentMasks[3]);
    }
}

void Pattern3d::loftRunSections(const CrossSection& a, const CrossSection& b, int type)
{
    // connectorEnds is the one option set: when connectors are wanted, the edge at b is hidden on
    // straight flats and corners and the edge at a is kept.
    loftCrossSections(a, b, type, 0, 0, 0, 1);
}

void Pattern3d::addSectionOutline(const CrossSection& s, const int masks[4])
{
    const int n = s.segmentCount;
    const int q = n / 4;
    if (s.pointCount() < n + 9)
        return;
    // Each quarter runs from the middle of one side to the middle of the next in q + 2 lines. With
    // n = 24 the first covers points 0 to 8 and the last 24 to 32, so the highest index is n + 8
    // and n + 9 points are needed.
    for (int k = 0; k < 4; ++k) {
        const int start = (k * n) / 4 + 2 * k;
        for (int i = start; i <= start + q + 1; ++i)
            addLine(s.pointAt(i), s.pointAt(i + 1), masks[k], StyleModelLine);
    }
}

void Pattern3d::addFlatSideFaces(const Point3D& a0, const Point3D& a1, const Point3D& a2, const Point3D& b0,
                                 const Point3D& b1, const Point3D& b2, int hideEnds, int connectorEnds)
{
    if (connectorsWanted() && ownerIsKind10())
        return;
    // Edge bit 2 (P1-P2) and 8 (P3-P0) are the two section edges; hiding them leaves the lines along
    // the duct.
    const int hidden = hideEnds ? 10 : (connectorEnds && connectorsWanted()) ? 2 : 0;
    const int third = connectorEnds ? 10 : 0;
    // A side whose three points lie in line on both sections is made as one quad; a bend at either
    // middle, or exact faces, needs two.
    const bool straight = !Bends(a0, a1, a2) && !Bends(b0, b1, b2);
    if (straight && !exactFaces) {
        addQuadFace(a0, b0, b2, a2, 15 - hidden, -1, splitSkewFlats && Skew(a0, a2, b0, b2) ? 1 : 0, third);
        return;
    }
    const int splitFirst = splitSkewFlats && Skew(a0, a1, b0, b1) ? 1 : 0;
    const int splitSecond = splitSkewFlats && Skew(a1, a2, b1, b2) ? 1 : 0;
    // The halves meet along a1-b1. Masks 11 and 14 leave that line out, as edge 3 of the first
    // half and edge 1 of the second, so no edge shows in the middle of the side.
    addQuadFace(a0, b0, b1, a1, hidden | 11, hideEnds ? 0 : 11, splitFirst, third);
    addQuadFace(a1, b1, b2, a2, hidden | 14, hideEnds ? 0 : 14, splitSecond, third);
}

void Pattern3d::addCornerFaces(int k, const CrossSection& a, const CrossSection& b, int split, int noEdges,
                               int connectorEnds)
{
    const int n = a.segmentCount;
    const bool flatW = a.flatWidth > 0 || b.flatWidth > 0;
    const bool flatH = a.flatHeight > 0 || b.flatHeight > 0;
    // Corner k lies between side k and the next one. Sides 0 and 2 are widths, 1 and 3 heights, so
    // an even corner has the width before it and the height after it.
    const bool before = k % 2 == 0 ? flatW : flatH;
    const bool after = k % 2 == 0 ? flatH : flatW;
    // With n = 24 and k = 1 this gives c = 9 and end = 15: six faces, the last using points 14 and
    // 15.
    const int c = k * n / 4 + 2 * k + 1;
    const int end = c + n / 4;
    for (int i = c; i < end; ++i) {
        // Bits 2 and 8 are the section edges at b and a. The first and last face add the line
        // along the duct where the corner meets a flat, so the facets between show no such lines.
        int e = 10;
        if (i == c && before)
            e |= 1;
        if (i == end - 1 && after)
            e |= 4;
        // The order matters: noEdges wins over the connector case, and both replace the bits set
        // above.
        if (noEdges)
            e = 0;
        else if (connectorEnds && connectorsWanted())
            e = 8;
        addQuadFace(a.pointAt(i), b.pointAt(i), b.pointAt(i + 1), a.pointAt(i + 1), e, 15, split,
                    connectorEnds ? 10 : 0);
    }
}

// ------------------------------------------------------------------------------------------------
// Straight runs

void Pattern3d::addStraightRun(double length, const Point3D& origin, double width, double height, double radius,
                               double angle, int segments, int loftType, int swap, double groupAngle,
                               int connectorEnd, int connectorPlace, int connectorFlag)
{
    // The run is built in a pattern of its own, so that the turn by groupAngle moves this run
    // alone and not what the pattern already holds. The turn must come before the append.
    Pattern3d local(owner);
    TurnedGroup group(local, groupAngle != 0);
    // A run of no length where connectors show as solids is only its connector.
    if (length > 0 || !connectorsWanted() || ownerIsKind10()) {
        // The duct runs at right angles to its section: with angle 0 the far section stands length
        // away in the direction of 90 degrees.
        CrossSection a = MakeRoundedCrossSection(origin, width, height, radius, angle, segments, 0);
        CrossSection b = MakeRoundedCrossSection(origin.polarXY(length, angle + 90), width, height, radius, angle,
                                                 segments, 0);
        // Swapping exchanges the roles of the ends: loft types 0 and 1 outline only the first
        // section passed, and the connector option hides the edge at the second.
        if (swap)
            local.loftRunSections(b, a, loftType);
        else
            local.loftRunSections(a, b, loftType);
    }
    // Ends count from 1, so 0 asks for no connector. A place that is neither half way nor the far
    // end leaves the solid at the origin.
    if (connectorsWanted() && connectorEnd > 0) {
        Point3D at = origin;
        if (connectorPlace == ConnectorHalfWay)
            at = origin.polarXY(length / 2, angle + 90);
        else if (connectorPlace == ConnectorAtFarEnd)
            at = origin.polarXY(length, angle + 90);
        local.addConnectorSolid(at, angle, connectorEnd, connectorFlag, 0, 0, 0);
    }
    group.turn(origin, 0, 0, groupAngle);
    append(local);
}

void Pattern3d::addRectangularRun(double length, const Point3D& origin, double width, double height, double angle,
                                  int loftType, int swap, double groupAngle, int connectorEnd, int connectorFlag)
{
    // Radius 0 and 0 segments give a section of sides only, whose corners produce no faces.
    addStraightRun(length, origin, width, height, 0, angle, 0, loftType, swap, groupAngle, connectorEnd,
                   ConnectorAtFarEnd, connectorFlag);
}

void Pattern3d::addRoundRun(double length, const Point3D& origin, double diameter, double angle, int segments,
                            int loftType, int swap, double groupAngle, int connectorEnd, int connectorFlag)
{
    // A square whose corner radius is half its side has no flat left and is a circle.
    addStraightRun(length, origin, diameter, diameter, diameter / 2, angle, segments, loftType, swap, groupAngle,
                   connectorEnd, ConnectorAtFarEnd, connectorFlag);
}

void Pattern3d::addRoundRunSimple(double length, const Point3D& origin, double diameter, double angle, int segments,
                                  int connectorEnd)
{
    // Loft type 3 outlines both ends of the run.
    addRoundRun(length, origin, diameter, angle, segments, 3, 0, 0, connectorEnd, 0);
}

void Pattern3d::addOvalRun(double length, const Point3D& origin, double width, double height, int alongWidth,
                           double angle, int segments, int loftType, int swap, int connectorEnd)
{
    if (alongWidth)
        addOvalRunAlongWidth(length, origin, width, height, angle, segments, loftType, swap, connectorEnd);
    else
        addOvalRunAlongHeight(length, origin, width, height, angle, segments, loftType, swap, connectorEnd);
}

void Pattern3d::addOvalRunAlongWidth(double length, const Point3D& origin, double width, double height, double angle,
                                     int segments, int loftType, int swap, int connectorEnd)
{
    addStraightRun(length, origin, width, height, height / 2, angle, segments, loftType, swap, 0, connectorEnd,
                   ConnectorAtFarEnd, 0);
}

void Pattern3d::addOvalRunAlongHeight(double length, const Point3D& origin, double width, double height,
                                      double angle, int segments, int loftType, int swap, int connectorEnd)
{
    // Width and height change places, but the radius stays half of height, the short measure in
    // both layouts. An oval of 600 by 200 becomes a section of 200 by 600 with radius 100.
    addStraightRun(length, origin, height, width, height / 2, angle, segments, loftType, swap, 0, connectorEnd,
                   ConnectorAtFarEnd, 0);
}

void Pattern3d::addRunFromPiece(const StraightPiece& piece, double angle, const Point3D& origin, double groupAngle,
                                int connectorEnd, int connectorPlace)
{
    // unitScale is the least length of the run, so a piece shorter than that is drawn one unit
    // long. Without an owner the limit and the segment count are both 0.
    const double unit = owner ? owner->unitScale() : 0;
    const int segments = owner ? owner->segmentSetting() : 0;
    addStraightRun(piece.length > unit ? piece.length : unit, origin, piece.width, piece.height, piece.radius, angle,
                   segments, 3, 0, groupAngle, connectorEnd, connectorPlace, 0);
}

// ------------------------------------------------------------------------------------------------
// Connector solids

void Pattern3d::addConnectorSolid(const Point3D& at, double angle, int end, int reverse, int resetMode, int vertical,
                                  double tilt)
{
    // The second pass of a double-walled item builds the same ends again.
    if (!connectorsWanted() || owner->secondPass)
        return;
    ConnectorReferenceFacts reference;
    const bool found = owner->connectorReference(end, reference);
    // The reset clears the owner's stored mode and the local copy. It has to come before the test
    // below, or the solid would still be moved by the old mode.
    if (found && resetMode) {
        owner->resetConnectorMode(end);
        reference.mode = 0;
    }
    Point3D position = at;
    // The box moves along the run by half of the connector's third parameter, 20 for a value of
    // 40, while the unmoved point is still passed to the box.
    if (found && reference.mode != 0)
        position = at.polarXY(owner->connectorParameter3(end) / 2, angle + 90);
    // The box keeps its end counted from 0, unlike the callers; turnConnectorBox adds the 1 back.
    auto* box = new (std::nothrow) Def3DBox(position, angle, end - 1, at, reverse, vertical);
    if (!box)
        return;
    // The tilt is about the box's own origin, after any move along the run, so it turns the solid
    // in place.
    if (tilt != 0)
        box->rotateAbout(Point3D(box->origin.x, box->origin.y, box->origin.z), 0, tilt, 0);
    addEntity(box);
}

void Pattern3d::turnConnectorBox(int end, double angle)
{
    for (Def3D* entity : entities) {
        // The kind must be checked before the cast, since the list also holds lines and arcs.
        if (entity->entityKind() != EntityConnectorMark)
            continue;
        auto* box = static_cast<Def3DBox*>(entity);
        if (box->endIndex + 1 != end)
            continue;
        // Only the first box of that end is turned; without a match nothing changes.
        box->rotateAbout(Point3D(box->origin.x, box->origin.y, box->origin.z), 0, 0, angle);
        return;
    }
}
