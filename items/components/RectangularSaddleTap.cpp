/*
 * Derives the wall sizes of a rectangular branch on a round main and uses them for flat pieces,
 * the opening in the main and a 3D model. recompute() turns the inputs into angles, drops and runs
 * that the other methods read, so it must run again after a change to branchLength, extension or
 * angle. developStub and openingOutline first take the end connector's allowance off through
 * adjustForConnector, which acts once; buildModel does so only if the model setting asks for
 * connectors. The pieces drawn directly go right along the top, down, back along the foot and up,
 * so the order of drawing calls matters.
 */
#include "items/components/RectangularSaddleTap.h"

#include "foundation/Point3.h"
#include "foundation/Trig.h"
#include "geometry/Island.h"
#include "geometry/Part.h"
#include "items/components/RunWrap.h"
#include "items/model/CrossSection.h"
#include "items/model/Def3DEllipse.h"
#include "items/model/ItemInternal.h"
#include "items/model/Passer.h"
#include "items/model/Pattern3d.h"
#include "items/model/PointRing.h"
#include "items/model/RoundDevelopment.h"

#include <cmath>
#include <memory>
#include <vector>

namespace {

enum : int {
    MessageSaddleWrap = 1056,
    MessageSaddleUprightCheek = 1108,
    MessageSaddleSlopedCheek = 1109,
    MessageSaddleFrontA = 1110,
    MessageSaddleFrontB = 1111
};
enum : int { SaddlePlane = 0, SaddleTriangulated = 1, SaddleElliptic = 2 };
constexpr double SaddleAngleTol = 0.01;
constexpr int SaddleArcViews = 63;
constexpr int SaddleCounterClockwise = 0;
// Face edge codes: every edge, and the three outline edges of a wall piece.
constexpr int SaddleAllEdges = 15, SaddleWallEdges = 7;

// The arc segments of a sweep on a full turn of n.
int SaddleArcSegments(double sweep, int n)
{
    // The cast drops the fraction, so a short sweep could come out as no segment; the lower limit
    // of 1 prevents that. With n = 72, a sweep of 180 gives 36 segments, and a sweep of 3 gives
    // 0.6, hence 1.
    return std::max(1, int(n * NormaliseAngle(sweep) / 360));
}

// A round arc of the main (radius R) from a to b, standing across the main at x.
std::unique_ptr<Def3DArc> SaddleMainArc(const Point3D& onAxis, double R, double a, double b, int n)
{
    auto arc = std::make_unique<Def3DArc>(onAxis, R, a, b, SaddleArcViews, SaddleArcSegments(b - a, n), 0, 0, 0);
    arc->rotateAbout(onAxis, 0, 270, 0);
    return arc;
}

} // namespace

// The initialiser list forces extraDrop to 0 for the triangulated sub-kind, so later formulas can
// subtract it without testing subKind. recompute() reads the section, the placement and centred,
// and therefore comes after all three are set.
RectangularSaddleTap::RectangularSaddleTap(Item* owner, double D, double w, double d, double L, double angle,
                                           double position, double offset, double rotation, double extension,
                                           double extraDrop, int subKind, double mainLength, int endConnector,
                                           int missMode)
    : BranchTap(owner), radius(D / 2), extension(extension), extraDrop(subKind == SaddleTriangulated ? 0 : extraDrop),
      subKind(subKind), mainLength(mainLength), endConnector(endConnector), missMode(missMode)
{
    setSection(D, w, d, 0);
    setPlacement(L, angle, position, offset, rotation);
    // Kept as a flag because recompute() overwrites position: once that has happened, NotGiven can
    // no longer be recognised there.
    centred = position == NotGiven ? 1 : 0;
    // Stays 0 unless the branch is deeper than the main; D = 200 and d = 240 give 20 on each side.
    // The drawing methods test this field to choose between vertical and leaning sides.
    overhang = d > D ? (d - D) / 2 : 0;
    tapKind = TapKindRectangularSaddle;
    recompute();
    setRollAngle(offset, radius);
}

// Order matters here: the drops need the wall angles, the ellipse values need the drops, and a
// centred position needs the section and angle. With angle 45, L = 300, ext = 50 and w = 200 the
// footprint is 250 + 200 = 450.
void RectangularSaddleTap::recompute()
{
    const double R = radius, L = branchLength, ext = extension, e = extraDrop;
    footprint = tand(angle) * (L - ext) + width;
    // A front that misses the main takes the angle 0 or the tangent angle: never the miss marker.
    const int mode = missMode == 1 ? 1 : 0;
    wallAngle1 = MainCircleMeetAngle(R, depth / 2, R + L, offset, 0, mode);
    // The back is solved as a front with the offset negated, then mirrored about the top of the
    // circle. With R = 100, depth 120 and no offset the two angles are about 53.13 and 126.87.
    wallAngle2 = 180 - MainCircleMeetAngle(R, depth / 2, R + L, -offset, 0, mode);
    // Height from the main's top line down to where the wall meets the circle, plus the extra
    // drop. A sine of 0.8 with R = 100 gives 20 + e. Since e is already inside, formulas for
    // upright edges subtract it again.
    drop1 = R - R * sind(wallAngle1) + e;
    drop2 = R - R * sind(wallAngle2) + e;
    slant = Length3(L - ext - e, footprint - width, 0);
    if (subKind == SaddleElliptic) {
        // Slanted length of the drop in the cheek's plane; the run below is its share along the
        // main. A drop of 20 at 45 degrees gives about 28.28 and 20. The other sub-kinds hold
        // zeros, so shared formulas can add these fields unconditionally.
        ellipseDrop1 = drop1 / cosd(angle);
        ellipseDrop2 = drop2 / cosd(angle);
        ellipseRun1 = tand(angle) * drop1;
        ellipseRun2 = tand(angle) * drop2;
    } else {
        ellipseDrop1 = ellipseDrop2 = ellipseRun1 = ellipseRun2 = 0;
    }
    // Centres the whole footprint, not just the top: a main of 1000 and a footprint of 450 give
    // position 275. It is worked out again on each run because a changed L or extension can change
    // the footprint.
    if (centred)
        position = ((mainLength - width) - tand(angle) * (L - ext)) / 2;
}

void RectangularSaddleTap::adjustForConnector(int restore)
{
    // Development and opening both call this on the same tap; without the flag the allowance would
    // come off twice and the opening would no longer match the stub.
    if (connectorAdjusted)
        return;
    const double x = connectorAllowance(endConnector);
    branchLength -= std::fabs(x);
    // The extension absorbs the allowance as far as it reaches. With L = 300 and ext = 50, an
    // allowance of 10 leaves 290 and 40, so L - ext stays 250 and the footprint is unchanged; an
    // allowance of 60 leaves 240 and 0, and the footprint shrinks.
    extension = x >= extension ? 0 : extension - x;
    recompute();
    if (restore) {
        extension += x;
        branchLength += x;
    }
    connectorAdjusted = 1;
}

void RectangularSaddleTap::setArcNotches(double spacing, double value)
{
    notchSpacing = spacing;
    notchValue = value;
}

// Returns 1 only if the footprint lies within the main's length, the branch is not too short and
// the walls reach the main. Feet that end exactly at the main's end are accepted.
int RectangularSaddleTap::fitsOnMain(const RunWrap& main)
{
    const double Rm = main.roundRadius(), Lm = main.length;
    if (position < 0 || position + footprint > Lm || branchLength < 0.2 * unitScale())
        return 0;
    // Tests the wall farther from the axis. With a main radius of 100 and offset 30, a depth of
    // 120 reaches 90 and meets the main, while a depth of 160 reaches 110 and misses.
    const bool misses = Rm < std::fabs(offset) + depth / 2;
    // Four pieces of the other sloped cheeks may stand over a main they miss, when centred on it.
    if (misses && !(subKind != SaddlePlane && !onePiece && offset == 0))
        return 0;
    return 1;
}

// ------------------------------------------------------------------------------------------------
// The flat walls

double RectangularSaddleTap::setback() const
{
    // The horizontal distance from the main's widest point in to the end of the foot arc. With R =
    // 100 and wallAngle1 = 60 it is 50. Added to an overhang of 20, it gives the 70 by which a
    // side moves inwards between a top corner at 120 and an arc end at 50.
    return overhang != 0 && missMode == 0 ? (1 - cosd(wallAngle1)) * radius : 0;
}

void RectangularSaddleTap::beginPiece(int title)
{
    setTitle(title);
    beginPart();
    beginIsland(IslandOuter, 1);
}

void RectangularSaddleTap::finishPiece()
{
    finishIsland(1, 0);
    finishPart(1, 0);
}

void RectangularSaddleTap::notch()
{
    addSeamMarkerNotch(-1);
}

void RectangularSaddleTap::beginSide(int side)
{
    useSeam(seam, side, 1, 0);
    beginSeamPath(LeftSide, CutLayer);
}

void RectangularSaddleTap::finishSide()
{
    finishPath();
    addMarkElement(0);
}

// The allowance is set while the path is still open, and the split follows finishPath because it
// works on the path just completed. The mark comes last so that it stands after the divided path.
void FinishWallFootPath(Item& item, double value, double spacing, double notch)
{
    item.setPathExtraAllowance(value);
    item.finishPath();
    item.splitCurrentPath(spacing, notch);
    item.addMarkElement(0);
}

void RectangularSaddleTap::drawFootArc(double from, double to)
{
    beginPath(LeftSide, CutLayer);
    arcBy(radius, from, to, SaddleCounterClockwise);
    FinishWallFootPath(*this, bottomValue, notchSpacing, notchValue);
}

// Straight feet take footValue and are never divided, whereas the arcs take bottomValue and the
// notch spacing.
void RectangularSaddleTap::drawFootLine(double length)
{
    beginPath(LeftSide, CutLayer);
    lineByPolar(length, 180);
    FinishWallFootPath(*this, footValue, 0, 0);
}

// Gives the lean g from the vertical and the sloping length m, so that sin(g) * m is the run along
// the main. The triangulated cheek has no separate drop, so its slope goes down to the foot: run
// 250, height 250 and j = 20 give m of about 368. The other sub-kinds share slant for both sides.
void RectangularSaddleTap::slopeOf(double j, double& g, double& m) const
{
    const double run = footprint - width;
    if (subKind == SaddleTriangulated) {
        g = VectorAngle(run, j + branchLength - extension, false, SaddleAngleTol);
        m = Length3(branchLength - extension + j, run, 0);
    } else {
        g = VectorAngle(run, branchLength - extension - extraDrop, false, SaddleAngleTol);
        m = slant;
    }
}

void RectangularSaddleTap::developStub(Passer* passer)
{
    // The passer's values must be in place before adjustForConnector, which looks up the allowance
    // of endConnector.
    if (passer) {
        endConnector = passer->int1(0);
        seam = passer->int2(0);
        bottomValue = passer->doubleAt(0);
        footValue = passer->doubleAt(1);
    }
    adjustForConnector(0);
    resetParts(1);
    // The wrap holds the front, the back and the upright cheek in one part; the sloped cheek is a
    // part of its own either way.
    if (onePiece) {
        drawWrap();
    } else {
        drawFront(0);
        drawFront(1);
        drawUprightCheek();
    }
    if (subKind == SaddleTriangulated)
        drawTriangulatedCheek();
    else
        drawSlopedCheek();
}

void RectangularSaddleTap::drawSlopedCheek()
{
    const double f = overhang, q = setback(), ext = extension;
    beginPiece(MessageSaddleSlopedCheek);
    drawConnectorEdge(depth, 0, endConnector, 1, 1, 0, 1, 0, 1, 1);
    beginSide(1);
    lineByPolar(ext, 270);
    if (ext > 0)
        notch();
    // The side moves inwards by the overhang and setback while it descends along the slope.
    // ellipseDrop1 is 0 except for the elliptic cheek, whose plane carries on down to the foot
    // instead of turning into a vertical drop.
    lineBy(-f - q, -(ellipseDrop1 + slant));
    if (subKind != SaddleElliptic) {
        if (drop1 > 0)
            notch();
        lineByPolar(drop1, 270);
    }
    finishSide();
    if (subKind == SaddlePlane) {
        // The outline closes because the arc rises or falls by R * (sin a2 - sin a1), which is
        // exactly drop1 - drop2, the difference between the two sides.
        drawFootArc(wallAngle1, wallAngle2);
    } else {
        beginPath(LeftSide, CutLayer);
        // The main's circle is stretched only along the slope: at 45 degrees and R = 100 the half
        // axes are 100 across and about 141.4 along. The stretch matches that of ellipseDrop1 and
        // ellipseDrop2, so the sides still meet the curve.
        ellipseArcSegments(radius, radius / cosd(angle), patternSegmentSetting() / 2, wallAngle1, wallAngle2,
                           SaddleCounterClockwise);
        FinishWallFootPath(*this, bottomValue, notchSpacing, notchValue);
    }
    beginSide(0);
    if (subKind != SaddleElliptic) {
        // The left side is climbed, so the drop comes before its notch and the slope after it, the
        // reverse of the right side. A notch is left out where the drop has no length, as it would
        // sit on the corner.
        lineByPolar(drop2, 90);
        if (drop2 > 0)
            notch();
    }
    lineBy(-q - f, ellipseDrop2 + slant);
    if (ext > 0)
        notch();
    lineByPolar(ext, 90);
    finishSide();
    finishPiece();
}

void RectangularSaddleTap::drawUprightCheek()
{
    const double f = overhang, q = setback(), ext = extension, L = branchLength, e = extraDrop;
    beginPiece(MessageSaddleUprightCheek);
    drawConnectorEdge(depth, 0, endConnector, 1, 1, 0, 1, 0, 1, 1);
    beginSide(1);
    if (f > 0) {
        lineByPolar(ext, 270);
        if (ext > 0)
            notch();
        // Subtracting e cancels the one inside drop2, so an upright edge measures L + R - R *
        // sin(a2) whatever the extra drop is.
        lineBy(-f - q, -(drop2 + L - e - ext));
    } else {
        lineByPolar(drop2 + L - e, 270);
    }
    finishSide();
    // This cheek is drawn with the a2 side on the right, so the angles are mirrored: 50 and 110
    // become an arc from 70 to 130.
    drawFootArc(180 - wallAngle2, 180 - wallAngle1);
    if (f > 0) {
        beginSide(0);
        lineBy(-q - f, L + drop2 - e - ext);
        if (ext > 0)
            notch();
        lineByPolar(ext, 90);
        finishSide();
    } else {
        drawSeamLine(drop1 + L - e, 90, seam, 1, 0, 0);
        addMarkElement(0);
    }
    finishPiece();
}

// Draws either long wall in the same hand: the upright edge on the right, the sloped edge on the
// left. second picks the a2 sizes and mirrors the finished shape.
void RectangularSaddleTap::drawFront(int second)
{
    const double f = overhang, q = setback(), ext = extension, L = branchLength, e = extraDrop;
    const double j = second ? drop2 : drop1;
    const double b = second ? ellipseDrop2 : ellipseDrop1;
    const double c = second ? ellipseRun2 : ellipseRun1;
    double g = 0, m0 = 0;
    slopeOf(j, g, m0);
    // When the wall leans inwards its true length is longer than its height: 240 of height with 70
    // sideways gives 250. Without overhang both q and f are 0 and this is the plain height.
    const double upright = Length3(j + L - e - ext, q + f, 0);
    beginPiece(second ? MessageSaddleFrontB : MessageSaddleFrontA);
    drawConnectorEdge(width, 0, endConnector, 0, 0, 1, 1, 0, 1, 1);
    beginSide(0);
    if (f > 0) {
        lineByPolar(ext, 270);
        if (ext > 0)
            notch();
        lineByPolar(upright, 270);
    } else {
        lineByPolar(j + L - e, 270);
    }
    finishSide();
    drawFootLine(c + footprint);
    beginSide(1);
    if (subKind == SaddlePlane) {
        lineByPolar(j, 90);
        notch();
    }
    const double m = m0 + b;
    if (f > 0)
        lineBy(sind(g) * m, upright);
    else
        lineByPolar(m, 90 - g);
    if (ext > 0)
        notch();
    lineByPolar(ext, 90);
    finishSide();
    finishIsland(1, 0);
    // Mirroring falls between finishing the island and finishing the part, so finishPiece(), which
    // does both at once, is not used here.
    if (second)
        mirrorPart(-1, 0);
    finishPart(1, 0);
}

void RectangularSaddleTap::drawWrap()
{
    const double ext = extension;
    double g1 = 0, m1 = 0, g2 = 0, m2 = 0;
    slopeOf(drop1, g1, m1);
    slopeOf(drop2, g2, m2);
    beginPiece(MessageSaddleWrap);
    // Three top edges in a row: the a1 wall, the upright cheek and the a2 wall. The foot is drawn
    // back in the opposite order, and both outer sides are the sloped edges that join the sloped
    // cheek.
    drawConnectorEdge(width, 0, endConnector, 0, 0, 1, 1, 0, 1, 1);
    drawConnectorEdge(depth, 0, endConnector, 1, 1, 0, 1, 0, 1, 1);
    drawConnectorEdge(width, 0, endConnector, 0, 0, 1, 1, 0, 1, 1);
    beginSide(0);
    lineByPolar(ext, 270);
    // In the wrap this notch is set even when the extension is 0, unlike in the separate pieces.
    notch();
    lineByPolar(m2 + ellipseDrop2, g2 + 270);
    if (subKind == SaddlePlane) {
        notch();
        lineByPolar(drop2, 270);
    }
    finishSide();
    drawFootLine(ellipseRun2 + footprint);
    drawFootArc(180 - wallAngle2, 180 - wallAngle1);
    drawFootLine(ellipseRun1 + footprint);
    beginSide(1);
    if (subKind == SaddlePlane) {
        lineByPolar(drop1, 90);
        notch();
    }
    lineByPolar(m1 + ellipseDrop1, 90 - g1);
    notch();
    lineByPolar(ext, 90);
    finishSide();
    finishPiece();
}

void RectangularSaddleTap::drawTriangulatedCheek()
{
    const int n = patternSegmentSetting();
    const double R = radius, d = depth, ext = extension;
    // Ring 1: the top edge across the depth, each end repeated so the rungs fan from it; ring 2: the main's
    // arc below it (its middle twice, where the rungs cross from one end of the top to the other), about
    // the main's axis: the slope's run out, L - ext below the top line and -offset across.
    PointList top, foot;
    for (int i = 0; i <= n / 2; ++i)
        top.insertAt(Point3D(0, 0, d / 2));
    for (int i = 0; i <= n / 2; ++i)
        top.insertAt(Point3D(0, 0, -d / 2));
    const CrossSection arc = CrossSection::constructTiltedRound(
        Point3D(footprint - width, -(R + branchLength - ext), -offset), 2 * R, wallAngle1, wallAngle2, n, 1, 90, 0, 0);
    for (const Point3D* p : arc.points)
        foot.insertAt(p ? *p : Point3D());
    std::vector<double> angles;
    std::vector<Point3> flat;
    developTriangulated(top, foot, 0, n + 1, 0, 0, 0, &angles, &flat, nullptr, 0, 0, 0);
    const int made = parts.count() - 1;
    // Two rings of n + 2 points, for an even n, make 2n + 4 flat points; the indices below rely on
    // that count. With fewer, the part made by the triangulation stays as it is.
    if (made < 0 || flat.size() < size_t(2 * n + 4))
        return;
    // The fold lines stay; the outline is drawn again with its tooling, in a part titled as the cheek.
    std::unique_ptr<Part> developed(parts.at(made));
    // The list gives the part up without deleting it because the unique_ptr now owns it; it has to
    // live until its islands are copied below.
    parts.removeAt(made, false);
    setTitle(MessageSaddleSlopedCheek);
    beginPart();
    for (int i = 0; i + 1 < developed->islandCount(); ++i)
        addIslandCopy(developed->island(i), 0, 0);
    // The index wraps round, so the last foot element ends at point 0, where the outline began.
    auto point = [&](int k) { return flat[size_t(k % int(flat.size()))]; };
    auto element = [&](int k) { lineAlongSegment(point(k), point(k + 1)); };
    // For n = 16, points 1 to 9 are one top corner and 10 to 18 the other, so the top edge runs
    // from t = 9 to 10. Element 0 climbs one side, element 18 descends the other, and elements 19
    // to 35 follow the foot.
    const int t = n / 2 + 1;
    const double topAngle = angles[size_t(t)];
    beginIsland(IslandOuter, 1);
    setPenPosition(point(0).x, point(0).y);
    beginSide(1);
    element(0);
    notch();
    // The extension leaves the top edge at a right angle; the second side returns by the same
    // length at topAngle - 90.
    lineByPolar(ext, topAngle + 90);
    finishPath();
    useEndConnector(endConnector, 0, 1, 0);
    connectorNotchPath(1, 1, 0, 0);
    beginConnectorPath(LeftSide, CutLayer);
    lineAlongSegment(point(t), point(t + 1));
    finishPath();
    connectorNotchPath(0, 1, 0, 0);
    beginSide(0);
    lineByPolar(ext, topAngle - 90);
    notch();
    element(n + 2);
    finishPath();
    beginPath(LeftSide, CutLayer);
    for (int k = n + 3; k <= 2 * n + 3; ++k) {
        element(k);
        // This is the zero-length element between the two copies of the arc's middle point, 27 to
        // 28 for n = 16, so the mark stands at the middle of the foot.
        if (k == 3 * n / 2 + 3 && notchSpacing == 0)
            addSectionSizedElement(0, 0);
    }
    setPathExtraAllowance(bottomValue);
    finishPath();
    splitCurrentPath(notchSpacing, notchValue);
    finishPiece();
}

// ------------------------------------------------------------------------------------------------
// The opening

Island* RectangularSaddleTap::openingOutline()
{
    adjustForConnector(0);
    const double D = mainDiameter, R = radius;
    if (subKind != SaddleElliptic) {
        // Length of the foot arc unrolled on the main: a sweep of 90 degrees on a diameter of 200
        // gives about 157.1.
        const double arc = NormaliseAngle(wallAngle2 - wallAngle1) * D * Pi / 360;
        drawRoundedRectangle(arc, footprint, 0, 0, 1, 0, 0, 0);
        return takeLooseIsland();
    }
    // The upright cheek's foot across the far end, then the sloped cheek's ellipse from a1 to a2.
    const Point3D far(footprint, 0, 0);
    PointList outline;
    outline.insertAt(far.polarYZ(R, wallAngle2));
    outline.insertAt(far.polarYZ(R, wallAngle1));
    DynPtrArray<Point3D> ellipse;
    ArcPointRing(R / cosd(angle), R, 90 - angle, Point3D(-tand(angle) * R, 0, 0), 2 * patternSegmentSetting(), &ellipse,
                 wallAngle1, wallAngle2, 1, 0, 0);
    for (const Point3D* p : ellipse)
        outline.insertAt(p ? *p : Point3D());
    ellipse.deleteAllObjects();
    // The last point, at a2 on the near side, is repeated in front, so the ring closes from there
    // to the far end's a2 point.
    outline.insertAt(outline.last(), 0);
    Island* island = developCylinderRing(outline, D, 1, 0);
    if (island)
        island->reverse(true);
    return island;
}

void RectangularSaddleTap::cutOpening(RunWrap& main, double x)
{
    std::unique_ptr<Island> outline(openingOutline());
    if (!outline)
        return;
    outline->setPathValue(-x / 2, false);
    const double turn = overhang != 0 && missMode == 0 ? 2 * (wallAngle2 - 180) : 0;
    // The outline starts where the a2 wall begins, which for the elliptic cheek lies ellipseRun2
    // before position. Across the main it is placed by the a2 foot: R = 100 and a2 of about 126.87
    // give -60.
    main.placeOpening(outline.get(), position - ellipseRun2, cosd(wallAngle2) * radius, turn + rotation);
}

// ------------------------------------------------------------------------------------------------
// The model

void RectangularSaddleTap::buildModel(const Point3D& given, int connectorEnd, int branchNumber)
{
    Pattern3d* model = owningItem->model;
    if (!model)
        return;
    if (connectorsInModelSetting())
        adjustForConnector(1);
    const double R = radius, L = branchLength, ext = extension, e = extraDrop, w = width;
    const int ns = segmentSetting();
    const Point3D origin = originOnMain(given);
    const Point3D A = origin.plusX(position);
    const Point3D B = A.plusX(footprint);
    const double top = R + L, zf = offset + depth / 2, zb = offset - depth / 2;
    const double y1 = R * sind(wallAngle1), y2 = R * sind(wallAngle2);
    const double cheekX = B.x - w;   // the sloped cheek's top
    auto at = [&](double x, double y, double z) { return Point3D(x, origin.y + y, origin.z + z); };
    model->beginGroup();

    // The upright cheek: its foot arc at the far end swept up to its top edge.
    {
        auto foot = SaddleMainArc(B, R, wallAngle1, wallAngle2, ns);
        // The edge goes from zf to zb just as the arc goes from a1 to a2, so the ends of the swept
        // faces correspond.
        const Def3DLine edge(at(B.x, top, zf), at(B.x, top, zb), SaddleArcViews, 0);
        model->addSweptFaces(*foot, edge, 1, 1, 0);
    }
    // The sloped cheek: its straight band, then by sub-kind.
    if (ext > 0)
        model->addQuadFace(at(cheekX, top, zf), at(cheekX, top, zb), at(cheekX, top - ext, zb), at(cheekX, top - ext, zf),
                           SaddleAllEdges, -1, 0, 0);
    const Point3D cornerF = at(cheekX, top - ext, zf), cornerB = at(cheekX, top - ext, zb);
    double nearX1 = A.x, nearX2 = A.x;   // where the walls' feet begin at the near end
    if (subKind == SaddlePlane) {
        const double ledge = R + e;
        model->addQuadFace(cornerF, cornerB, at(A.x, ledge, zb), at(A.x, ledge, zf), SaddleAllEdges, -1, 0, 0);
        auto foot = SaddleMainArc(A, R, wallAngle1, wallAngle2, ns);
        const Def3DLine edge(at(A.x, ledge, zf), at(A.x, ledge, zb), SaddleArcViews, 0);
        model->addSweptFaces(*foot, edge, 1, 1, 0);
    } else if (subKind == SaddleTriangulated) {
        // Splits the arc between the top corners: angles of 53.13 and 126.87 meet at 90. One fan
        // goes to each corner, and the face with a repeated point fills the triangle left between
        // them.
        const double middle = (wallAngle1 + wallAngle2) / 2;
        auto first = SaddleMainArc(A, R, wallAngle1, middle, ns);
        auto second = SaddleMainArc(A, R, middle, wallAngle2, ns);
        model->addFanToPoint(*first, cornerF, 1, 0);
        model->addFanToPoint(*second, cornerB, 4, 0);
        model->addQuadFace(cornerF, cornerB, first->lastPoint(), first->lastPoint(), 13, -1, 0, 0);
    } else {
        // The plane through the top edge and the main's top line at the near foot cuts the main in an ellipse.
        auto foot = std::make_unique<Def3DEllipse>(A.minusX(tand(angle) * R), R, R / cosd(angle), wallAngle1,
                                                   wallAngle2, SaddleArcViews, SaddleArcSegments(wallAngle2 - wallAngle1, ns),
                                                   0, 0, 0);
        foot->rotateAbout(foot->centre, 0, 270, -angle);
        const Def3DLine edge(cornerF, cornerB, SaddleArcViews, 0);
        model->addSweptFaces(*foot, edge, 1, 1, 0);
        nearX1 = A.x - ellipseRun1;
        nearX2 = A.x - ellipseRun2;
    }
    // The front (a1) and the back (a2): the band, the slanted part and, for the plane cheek, the drop.
    const int sides = overhang != 0 ? SaddleAllEdges : SaddleWallEdges;
    for (int k = 0; k < 2; ++k) {
        const double z = k == 0 ? zf : zb, yFoot = k == 0 ? y1 : y2, nearX = k == 0 ? nearX1 : nearX2;
        if (ext > 0)
            model->addQuadFace(at(cheekX, top, z), at(B.x, top, z), at(B.x, top - ext, z), at(cheekX, top - ext, z),
                               SaddleAllEdges, -1, 0, 0);
        // For the plane cheek the slanted part stops at the ledge R + e, and a separate face
        // covers the drop to the foot; the other cheeks go straight down to the foot.
        const double slopeFoot = subKind == SaddlePlane ? R + e : yFoot;
        model->addQuadFace(at(cheekX, top - ext, z), at(B.x, top - ext, z), at(B.x, slopeFoot, z),
                           at(nearX, slopeFoot, z), sides, -1, 0, 0);
        if (subKind == SaddlePlane && slopeFoot > yFoot)
            model->addQuadFace(at(A.x, slopeFoot, z), at(B.x, slopeFoot, z), at(B.x, yFoot, z), at(A.x, yFoot, z), 2,
                               -1, 0, 0);
    }
    const Point3D M = at(B.x - w / 2, top, offset);
    model->addConnectorSolid(M, 0.0, connectorEnd, 0, 0, 0, 0.0);
    model->addNumberLabel(M, branchNumber);
    model->endGroup();
    // The turn applies to the finished group, so it follows endGroup(), with the near end of the
    // footprint as its pivot.
    turnGroup(A);
}
