// Ready-made solids for the item classes' models: rectangular pieces (mitred boxes, section pieces,
// centred boxes, tapers, bends, flange frames) and round ones (round and conical pieces, ellipsoids). Each
// is built along +x from its origin in a local model, turned there and appended, so it joins whatever
// group the caller has open.

#include "items/model/Pattern3d.h"

#include "foundation/Trig.h"
#include "items/model/CrossSection.h"
#include "items/model/Def3DEllipse.h"
#include "items/model/Def3DLine.h"
#include "items/model/Item.h"

namespace {

// Mitred box styles: the side each leaves out.
enum : int {
    LeaveTop = 0,
    LeavePlusY = 1,
    LeaveBottom = 2,
    LeaveMinusY = 3,
    LeaveEnd = 4,
    LeaveStart = 5,
    LeaveTopAndBottom = 6,
    // Known to addSectionPiece alone, which then makes no sides. addMitredBox does not test for it
    // and would draw every side.
    LeaveAll = 7
};

// Sides of a rectangular bend that openSide may leave out.
enum : int { BendTopCheek = 0, BendThroat = 1, BendBottomCheek = 2, BendHeel = 3 };

constexpr double PieceAngleTolerance = 0.01;

int SegmentsOf(Item* owner)
{
    // Without an owner there is no setting to ask, and the result is 0; the quadrant and the dome
    // then make nothing.
    return owner ? owner->segmentSetting() : 0;
}

} // namespace

// ------------------------------------------------------------------------------------------------
// Rectangular pieces

void Pattern3d::addMitredBox(const Point3D& origin, double width, double height, double length, int style,
                             int openEnds, double groupAngle, int startEdges, double startCut, double endCut)
{
    Pattern3d local(owner);
    TurnedGroup group(local, groupAngle != 0);
    // A cut end still spans the full width across y: its line is longer by 1 / cos of the cut.
    const double k1 = cosd(startCut - 90);
    // A cut of 90 is square and gives a factor of 1. At 45 the factor is 0.707, so a width of 100
    // needs a line of 141.4 to reach across. A cut of 0 or 180 would make the factor zero, so cuts
    // must stay between them.
    const double k2 = cosd(endCut - 90);
    Point3D t[4], b[4];
    // Corners 0 and 1 are the start, at -y and +y; 3 and 2 are the end, at -y and +y. The face
    // calls below rely on this numbering.
    t[0] = origin.plusZ(height / 2).polarXY((width / 2) / k1, startCut + 180);
    t[1] = t[0].polarXY(width / k1, startCut);
    t[3] = origin.plus(length, 0, height / 2).polarXY((width / 2) / k2, endCut + 180);
    t[2] = t[3].polarXY(width / k2, endCut);
    for (int i = 0; i < 4; ++i)
        b[i] = t[i].minusZ(height);
    // Bit i of an edge mask stands for the edge from corner i to the next one. 14 drops the first
    // edge and 7 the last, which is the start edge in each of the four side faces, so a continued
    // piece shows no seam.
    const int continued = startEdges == 0;
    if (style != LeaveTop && style != LeaveTopAndBottom)
        local.addQuadFace(t[0], t[1], t[2], t[3], continued ? 14 : 15, -1, 0, 0);
    if (style != LeaveBottom && style != LeaveTopAndBottom)
        local.addQuadFace(b[0], b[1], b[2], b[3], continued ? 14 : 15, -1, 0, 0);
    if (style != LeaveMinusY)
        local.addQuadFace(t[0], t[3], b[3], b[0], continued ? 7 : 15, -1, 0, 0);
    if (style != LeavePlusY)
        local.addQuadFace(t[1], b[1], b[2], t[2], continued ? 14 : 15, -1, 0, 0);
    // openEnds leaves out both end faces whatever the style; a box closed on six sides needs
    // openEnds 0 and a style of -1.
    if (!openEnds && style != LeaveEnd)
        local.addQuadFace(t[3], b[3], b[2], t[2], 15, -1, 0, 0);
    if (!openEnds && style != LeaveStart)
        local.addQuadFace(b[1], b[0], t[0], t[1], 15, -1, 0, 0);
    group.turn(origin, 0, 0, groupAngle);
    append(local);
}

void Pattern3d::addSectionPiece(const Point3D& origin, double width, double height, double length, int endMarks,
                                int style, double az, double ay, double ax, double startCut, double endCut,
                                int startEdges)
{
    Pattern3d local(owner);
    TurnedGroup group(local, az != 0 || ay != 0 || ax != 0);
    // Style -1 lofts the full section between two rectangles, and startEdges has no effect there.
    // The other styles go through addMitredBox with open ends, so LeaveEnd and LeaveStart give the
    // four sides.
    if (style == -1) {
        const CrossSection a = CrossSection::constructRectangle(origin, width / cosd(startCut - 90), height, startCut, 12);
        const CrossSection b =
            CrossSection::constructRectangle(origin.plusX(length), width / cosd(endCut - 90), height, endCut, 12);
        local.loftCrossSections(a, b, 3, 0, 0, 0, 0);
    } else if (style != LeaveAll) {
        local.addMitredBox(origin, width, height, length, style, 1, 0, startEdges, startCut, endCut);
    }
    // End marks are runs of length 0 at the two ends, facing opposite ways. They are made even for
    // LeaveAll, which has no sides.
    if (endMarks) {
        local.addRectangularRun(0, origin, width, height, 90, 3, 0, 0, 1, 1);
        local.addRectangularRun(0, origin.plusX(length), width, height, 270, 3, 0, 0, 2, 1);
    }
    group.turn(origin, ax, ay, az);
    append(local);
}

void Pattern3d::addSectionPieceContinued(const Point3D& origin, double width, double height, double length,
                                         int endMarks, int style, double az, double ay, double ax, double startCut,
                                         double endCut)
{
    addSectionPiece(origin, width, height, length, endMarks, style, az, ay, ax, startCut, endCut, 0);
}

void Pattern3d::addSectionPieceBetween(const Point3D& a, const Point3D& b, double width, double height)
{
    // The direction comes from x and y alone, while the length is the full distance, so a and b
    // belong at one height. From (0, 0) to (300, 400) the piece is 500 long.
    addSectionPiece(a, width, height, a.distanceTo(b), 0, -1, VectorAngle(b.y - a.y, b.x - a.x, false, PieceAngleTolerance),
                    0, 0, 90, 90, 1);
}

void Pattern3d::addCentredBox(const Point3D& centre, double length, double width, double height, double tilt,
                              const Point3D* pivot)
{
    Pattern3d local(owner);
    TurnedGroup group(local, tilt != 0);
    // addMitredBox builds from the middle of the start face, so the box starts half a length
    // before its centre.
    local.addMitredBox(centre.minusX(length / 2), width, height, length, -1, 0, 0, 1, 90, 90);
    group.turn(pivot ? *pivot : centre, 0, tilt, 0);
    append(local);
}

void Pattern3d::addBlock(const Point3D& centre, double sx, double sy, double sz, double turn, const Point3D* pivot)
{
    const Point3D front = centre.plus(-sx / 2, -sy / 2, sz / 2);
    const Point3D top[4] = {front, front.plusX(sx), front.plus(sx, sy, 0), front.plusY(sy)};
    // The lower four corners do not follow the order of the upper ones: they lie below 1, 0, 3 and
    // 2. addBox gets them in this order, so keep it when changing the corners.
    Point3D corners[8] = {top[0], top[1], top[2], top[3], top[1].minusZ(sz), top[0].minusZ(sz),
                          top[3].minusZ(sz), top[2].minusZ(sz)};
    // The corners themselves are turned, so the block needs no local model and goes straight into
    // this one.
    if (turn != 0)
        for (Point3D& p : corners)
            p.rotateAbout(pivot ? *pivot : centre, 0, turn, 0);
    addBox(corners, AllBoxFaces, AllBoxFaces);
}

void Pattern3d::addRectangularTaper(const Point3D& a, double w1, double h1, const Point3D& b, double w2, double h2,
                                    double angle, int showEnds)
{
    // In both sections 0 and 1 are the upper corners at +y and -y, and 2 and 3 the ones below
    // them.
    const Point3D a0 = a.plus(0, w1 / 2, h1 / 2), a1 = a0.minusY(w1), a2 = a0.minusZ(h1), a3 = a1.minusZ(h1);
    const Point3D b0 = b.plus(0, w2 / 2, h2 / 2), b1 = b0.minusY(w2), b2 = b0.minusZ(h2), b3 = b1.minusZ(h2);
    Pattern3d local;
    local.beginGroup();
    // Mask 5 draws just the four edges running from a to b; 15 adds the outlines at both ends. No
    // end face is made in either case.
    const int mask = showEnds ? 15 : 5;
    local.addQuadFace(a0, b0, b1, a1, mask, -1, 0, 0);
    local.addQuadFace(a2, b2, b0, a0, mask, -1, 0, 0);
    local.addQuadFace(a2, b2, b3, a3, mask, -1, 0, 0);
    local.addQuadFace(a1, b1, b3, a3, mask, -1, 0, 0);
    local.rotateGroup(a, 0, 0, angle);
    append(local);
}

void Pattern3d::addRectangularBend(const Point3D& origin, double width, double height, double throatRadius,
                                   double extension, double bendAngle, double turn, int openSide, int straightThroat,
                                   int heelStyle)
{
    const int n = SegmentsOf(owner);
    const double r = throatRadius, a = bendAngle;
    const Point3D ct = origin.plusZ(height / 2), cb = origin.minusZ(height / 2);
    // origin is the centre of the arcs, at half height. pe and ps are the middles of the end and
    // start openings, where the extensions are attached.
    Point3D pe = origin.polarXY(width / 2 + r, a);
    Point3D ps = origin.plusX(width / 2 + r);
    // The heel radius. A width of 400 with a throat of 100 gives 500, and the centre line runs at
    // 300.
    const double k = width + r;
    auto ring = [&](const Point3D& c, double radius) { return Def3DArc(c, radius, 0, a, 63, n, 1, StyleModelLine, 0); };
    const Def3DArc throatTop = ring(ct, r), throatBottom = ring(cb, r), heelTop = ring(ct, k), heelBottom = ring(cb, k);

    // Heel corners lie where tangents to the heel arc meet. For 90 degrees and k = 500, style 1
    // has corners at 22.5 and 67.5, 541.2 from the centre, which gives three flats. Other cornered
    // styles use 45 for both, so q1 and q2 fall together at 707.1. alpha must stay below 90, where
    // the cosine reaches zero.
    const double alpha = a / (heelStyle == 1 ? 4 : 2);
    const Point3D q1 = ct.polarXY(k / cosd(alpha), alpha), q2 = ct.polarXY(k / cosd(alpha), a - alpha);
    const Point3D q1b = q1.minusZ(height), q2b = q2.minusZ(height);
    const Point3D ms = ct.plusX(r), me = ct.polarXY(r, a), msb = ms.minusZ(height), meb = me.minusZ(height);
    auto line = [](const Point3D& p, const Point3D& q) { return Def3DLine(p, q, 63, StyleModelLine); };
    const Def3DLine chordTop = line(ms, me), chordBottom = line(msb, meb);
    const Def3DLine startTop = line(ct.plusX(k), q1), startBottom = line(cb.plusX(k), q1b);
    const Def3DLine endTop = line(ct.polarXY(k, a), q2), endBottom = line(cb.polarXY(k, a), q2b);
    const Def3DLine middleTop = line(q1, q2), middleBottom = line(q1b, q2b);

    Pattern3d local(owner);
    TurnedGroup group(local, turn != 0);
    const bool cornerHeel = heelStyle != 0;
    if (openSide != BendThroat) {
        if (straightThroat)
            local.addFaceBetweenLines(chordTop, chordBottom, 15, 0);
        else
            local.joinRings(throatTop, throatBottom, 10, 0, 0, 0, 0, 0);
    }
    if (openSide != BendHeel) {
        if (cornerHeel) {
            local.addFaceBetweenLines(startTop, startBottom, 15, 0);
            local.addFaceBetweenLines(endTop, endBottom, 15, 0);
            // With a single corner the middle line has no length, so only style 1 has this third
            // flat.
            if (heelStyle == 1)
                local.addFaceBetweenLines(middleTop, middleBottom, 15, 0);
        } else {
            local.joinRings(heelTop, heelBottom, 10, 0, 0, 0, 0, 0);
        }
    }
    // A cheek closes the area between throat and heel, and each of the four pairings of round and
    // straight edges needs its own faces. The top and bottom cheeks differ only in the lines
    // passed in.
    auto cheek = [&](const Def3DArc& throat, const Def3DArc& heel, const Def3DLine& start, const Def3DLine& end,
                     const Def3DLine& middle, const Def3DLine& chord, const Point3D& mStart, const Point3D& mEnd) {
        if (!cornerHeel && !straightThroat) {
            local.joinRings(throat, heel, 10, 0, 0, 0, 0, 0);
        } else if (!straightThroat) {
            // The throat arc is swept to the middle line, or to the single corner when that line
            // has no length. This leaves a triangle at each end, between the outer heel line and
            // the throat's end point, which the next two calls fill.
            local.addSweptFaces(throat, middle, 0, 1, 0);
            local.addFaceToApex(start, mStart, 5);
            local.addFaceToApex(end, mEnd, 5);
        } else if (!cornerHeel) {
            local.addSweptFaces(heel, chord, 0, 1, 0);
        } else {
            local.addFaceToApex(start, mStart, 5);
            local.addFaceToApex(end, mEnd, 5);
            local.addFaceBetweenLines(middle, chord, 5, 0);
        }
    };
    if (openSide != BendTopCheek)
        cheek(throatTop, heelTop, startTop, endTop, middleTop, chordTop, ms, me);
    if (openSide != BendBottomCheek)
        cheek(throatBottom, heelBottom, startBottom, endBottom, middleBottom, chordBottom, msb, meb);
    // The bend is turned before the extensions join local. They carry turn in their own angles, so
    // their attachment points are turned here by hand; adding them to the group earlier would turn
    // them twice.
    if (turn != 0) {
        group.turn(origin, 0, 0, turn);
        pe.rotateAbout(origin, 0, 0, turn);
        ps.rotateAbout(origin, 0, 0, turn);
    }
    // The start extension runs the other way: its +y side is the heel, so throat and heel change places.
    const int startStyle = openSide == BendThroat ? BendHeel : openSide == BendHeel ? BendThroat : openSide;
    // openSide serves directly as a box style, since the numbers of both enums agree. This
    // extension leaves along the tangent, at a + 90, with its +y side towards the centre, so
    // LeavePlusY opens the throat side.
    local.addSectionPieceContinued(pe, width, height, extension, 0, openSide, a + turn + 90, 0, 0, 90, 90);
    local.addSectionPieceContinued(ps, width, height, extension, 0, startStyle, turn + 270, 0, 0, 90, 90);
    append(local);
}

void Pattern3d::addFlangeFrame(const Point3D& origin, double width, double depth, double m1, double m2, double m3,
                               double m4, double tilt, double connectorAngle)
{
    const Point3D p0 = origin.plus(-width / 2, depth / 2, 0), p1 = p0.plusX(width), p2 = p1.minusY(depth),
                  p3 = p2.minusX(width);
    // The outer rectangle adds m1 at +y, m2 at -y, m3 at +x and m4 at -x to the opening, so the
    // four margins may differ.
    const Point3D q0 = p0.plus(-m4, m1, 0), q1 = q0.plusX(width + m3 + m4), q2 = q1.minusY(depth + m1 + m2),
                  q3 = q2.minusX(width + m3 + m4);
    Pattern3d local(owner);
    local.beginGroup();
    // Inner and outer edges only: the mitre joints of the frame are not drawn.
    local.addQuadFace(p0, q0, q1, p1, 10, -1, 0, 0);
    local.addQuadFace(p1, q1, q2, p2, 10, -1, 0, 0);
    local.addQuadFace(p2, q2, q3, p3, 10, -1, 0, 0);
    local.addQuadFace(p3, q3, q0, p0, 10, -1, 0, 0);
    local.endGroup();
    if (tilt != 0)
        local.rotateGroup(origin, 0, tilt, 0);
    // An angle of -1 means no connector. It is added after the tilt, so tilt does not move it.
    if (connectorAngle != -1)
        local.addConnectorSolid(origin, connectorAngle, 0, 0, 0, 0, 0);
    append(local);
}

// ------------------------------------------------------------------------------------------------
// Round pieces

void Pattern3d::addRoundCone(const Point3D& origin, double d1, double d2, double length, double az, int connectorEnd,
                             double ay, double collar)
{
    const int n = SegmentsOf(owner);
    // The section at origin has d1, which the collar shares; d2 belongs to the end at length.
    const CrossSection a = CrossSection::constructRound(origin, d1, 90, n);
    const CrossSection b = CrossSection::constructRound(origin.plusX(length), d2, 90, n);
    Pattern3d local(owner);
    TurnedGroup group(local, az != 0 || ay != 0);
    local.loftCrossSections(a, b, 3, 0, 0, 0, 0);
    // Angle 90 runs the collar along -x, its connector at the far end.
    local.addRoundRunSimple(collar, origin, d1, 90, n, connectorEnd);
    group.turn(origin, 0, ay, az);
    append(local);
}

void Pattern3d::addRoundConeDefault(const Point3D& origin, double diameter, double length, double az, double ay)
{
    addRoundCone(origin, diameter, diameter, length, az, -1, ay, 0);
}

void Pattern3d::addQuadrantPiece(const Point3D& origin, double d1, double d2, double length, double az,
                                 int connectorEnd)
{
    const int n = SegmentsOf(owner);
    // The quarter arc from the top to +y in n - 1 steps, then the centre: the loft layout of n segments
    // takes them with flats of no length, so the two radii close the outline.
    auto quadrant = [n](const Point3D& centre, double diameter) {
        CrossSection arc = CrossSection::constructTiltedRound(centre, diameter, 0, 90, n - 1, 0, 90, 0, 0);
        arc.points.insertAt(new Point3D(centre.x, centre.y, centre.z));
        CrossSection s(n);
        s.setFromRing(arc);
        return s;
    };
    // Checked before quadrant is called, because the arc takes n - 1 steps.
    if (n < 4)
        return;
    const CrossSection a = quadrant(origin, d1);
    const CrossSection b = quadrant(origin.plusX(length), d2);
    Pattern3d local(owner);
    TurnedGroup group(local, az != 0);
    // A negative connectorEnd leaves the connector out.
    if (connectorEnd >= 0)
        local.addConnectorSolid(origin, 90, connectorEnd, 0, 0, 0, 0);
    local.loftCrossSections(a, b, 3, 0, 0, 0, 0);
    group.turn(origin, 0, 0, az);
    append(local);
}

void Pattern3d::addOvalDomeSegment(const Point3D& origin, double twiceHeight, double d1, double d2, int segments,
                                   int steps, double* firstSize, double* lastSize)
{
    const int n = segments > 0 ? segments : SegmentsOf(owner);
    const int k = steps > 0 ? steps : n;
    // Both sizes are written before the checks below, so the caller gets them even when no surface
    // is built.
    if (firstSize)
        *firstSize = d1;
    if (lastSize)
        *lastSize = 0;
    // A base without size has no surface; the section layout needs a few segments.
    if (n < 4 || k <= 0 || !(d1 > 0) || !(d2 > 0))
        return;
    const double h = twiceHeight / 2;
    auto section = [&](int j) {
        // Equal steps of angle from the base to the crown, which lies h towards -x. With d1 = 400,
        // twiceHeight = 200 and 2 steps, the middle section is 282.8 wide at -70.7, and the crown
        // is at -100.
        const double t = 90.0 * j / k;
        const double w = d1 * cosd(t), v = d2 * cosd(t);
        const Point3D centre = origin.minusX(h * sind(t));
        // The crown: a section of no size, every point on the axis.
        if (j == k)
            return CrossSection::constructRound(centre, 0, 90, n);
        return MakeRoundedCrossSection(centre, w, v, std::min(w, v) / 2, 90, n, 0);
    };
    Pattern3d local(owner);
    CrossSection previous = section(0);
    for (int j = 1; j <= k; ++j) {
        CrossSection next = section(j);
        local.loftCrossSections(previous, next, 3, 0, 0, 0, 0);
        // Each section is the end of one ring and the start of the next, so it is moved on instead
        // of being built again.
        previous = std::move(next);
    }
    append(local);
}

void Pattern3d::addEllipsoidPiece(const Point3D& origin, double length, double width, double height, double e1,
                                  double e2, int segments, double* yFirst, double* zFirst, double* yLast,
                                  double* zLast, int slabs)
{
    const int s = segments > 0 ? segments : SegmentsOf(owner);
    const int k = slabs > 0 ? slabs : s;
    // Nothing is written to the four result pointers in this case, so callers should set their own
    // defaults.
    if (k <= 0)
        return;
    const double rx = length / 2, ry = width / 2, rz = height / 2;
    // e1 is cut off at the -x end and e2 at the +x end; 0 keeps the full tip. With length 200 and
    // e2 = 50, tStart is arccos(50 / 100) = 60, which puts the first section at x = 50.
    const double tEnd = 180 - arccosd(rx - e1, rx, false, PieceAngleTolerance);
    const double tStart = arccosd(rx - e2, rx, false, PieceAngleTolerance);
    const double step = (tEnd - tStart) / k;
    // The slabs run from +x to -x in equal angles, so they get thinner along x towards the tips.
    // They are lofted straight into this model, without a turn.
    for (int i = 0; i < k; ++i) {
        const double t0 = tStart + i * step, t1 = tStart + (i + 1) * step;
        const CrossSection first = CrossSection::constructOvalByFlats(origin.plusX(rx * cosd(t0)), ry * sind(t0),
                                                                      rz * sind(t0), 90, s, 0, 0);
        const CrossSection second = CrossSection::constructOvalByFlats(origin.plusX(rx * cosd(t1)), ry * sind(t1),
                                                                       rz * sind(t1), 90, s, 0, 0);
        loftCrossSections(first, second, 3, 0, 1, 0, 0);
        // The results are half sizes at the cut ends, first at +x and last at -x. A width of 100
        // with tStart at 60 gives a yFirst of 43.3.
        if (i == 0) {
            if (yFirst)
                *yFirst = ry * sind(t0);
            if (zFirst)
                *zFirst = rz * sind(t0);
        }
        if (i == k - 1) {
            if (yLast)
                *yLast = ry * sind(t1);
            if (zLast)
                *zLast = rz * sind(t1);
        }
    }
}
