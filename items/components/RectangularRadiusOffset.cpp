/*
 * Works out the two S-shaped side walls of a rectangular offset and from them lays out its flat
 * pieces and its 3D model. The constructor, applyAllowances and buildModel all go through
 * computeArcs, which turns the sizes into a sweep, a straight and two radii per wall and then
 * tests the walls against each other. wallSide turns these into eight points per wall and face,
 * and the crossing test, the cheeks and the model share those points. After any change of length,
 * collars or radii, computeArcs has to run before wallSide is read. Misfits only raise flags,
 * which develop and buildModel do not consult.
 */
#include "items/components/RectangularRadiusOffset.h"

#include "foundation/Trig.h"
#include "geometry/ArcElement.h"
#include "geometry/Island.h"
#include "geometry/LineElement.h"
#include "geometry/PathElement.h"
#include "items/components/ComponentOutlines.h"
#include "items/model/Def3DEllipse.h"
#include "items/model/DevelopmentRails.h"
#include "items/model/ItemInternal.h"
#include "items/model/Passer.h"
#include "items/model/Pattern3d.h"

#include <algorithm>
#include <cmath>
#include <memory>

namespace {

constexpr int OffsetTitleTop = 1110, OffsetTitleBottom = 1111, OffsetTitleWallA = 1499, OffsetTitleWallB = 1500;
constexpr int OffsetBendNumber = 2;
// In degrees: handed to the angle helpers and also used to recognise a sweep that lies just under
// a full turn.
constexpr double OffsetAngleTol = 0.01;
// The computed radii must give back the offset and the run within this share of the unit scale.
constexpr double OffsetFitTolerance = 0.0004;
// A run shorter than this share of the unit scale has its arcs standing square.
constexpr double OffsetShortRun = 0.004;
// Sweeps under this many degrees are folded into the straight.
constexpr double OffsetSmallestSweep = 0.1;
// The points of a wall's side (wallSide).
enum : int { SideEnd1, SideCollarEnd, SideMiddle1, SideArc1End, SideArc2Start, SideMiddle2, SideArc2End, SideEnd2 };

} // namespace

// Arc length from a sweep in degrees: radius 15 through 36.87 degrees gives about 9.65. A wall
// without a sweep gives 0, which developCheek reads as no arc beginning at the collar line.
double RectangularRadiusOffset::Wall::length1() const
{
    return radius1 * sweep * Pi / 180;
}

double RectangularRadiusOffset::Wall::length2() const
{
    return radius2 * sweep * Pi / 180;
}

// The bottom offset is derived so that the end-2 depth comes out as d2: with d1 = 20, d2 = 14 and
// a depth offset of 2 the bottom face rises by 4. The notches are cloned, so the passer's own
// elements stay untouched and the destructor deletes only the clones. Without a passer the
// connectors, the seam and the notches keep their empty defaults.
RectangularRadiusOffset::RectangularRadiusOffset(Item* owner, double w1, double d1, double w2, double d2,
                                                 double length, double collar1, double collar2, double offset,
                                                 double depthOffset, double radiusA, double radiusB,
                                                 const Passer* passer, int equalRadius)
    : PatternComponent(owner), w1(w1), d1(d1), w2(w2), d2(d2), length(length), collar1(collar1), collar2(collar2),
      depthOffset(depthOffset), bottomOffset(d1 - d2 - depthOffset), givenRadius{radiusA, radiusB},
      equalRadius(equalRadius)
{
    walls[0].offset = offset;
    if (passer) {
        connectorA = passer->int1(0);
        connectorB = passer->int1(1);
        seam = passer->int2(0);
        for (int k = 0; k < 2; ++k)
            if (const PathElement* notch = passer->object(k))
                notches[k] = notch->clone();
    }
    computeArcs();
}

RectangularRadiusOffset::~RectangularRadiusOffset()
{
    for (PathElement*& notch : notches) {
        delete notch;
        notch = nullptr;
    }
}

// ------------------------------------------------------------------------------------------------
// The arcs

void RectangularRadiusOffset::computeArcs()
{
    // The flags are cleared first because computeWall and testOverlap only ever raise them.
    overlap = unfit = crossing = 0;
    run = length - collar1 - collar2;
    // Wall B has to end w2 away from wall A: with w1 = 20, w2 = 10 and no offset of wall A this is
    // -10, so wall B moves from y = -10 to y = 0 while wall A stays at 10.
    offsetB = w2 + walls[0].offset - w1;
    computeWall(walls[0], walls[0].offset, givenRadius[0], 0);
    computeWall(walls[1], offsetB, givenRadius[1], 1);
    // Taken before testOverlap, so that unfit records only a wall whose own S fails; testOverlap
    // raises the same overlap flag for crossings.
    unfit = overlap;
    testOverlap();
}

void RectangularRadiusOffset::computeWall(Wall& wall, double x, double given, int wallB)
{
    const double ax = std::fabs(x), R = run, u = unitScale();
    // A wall without an offset is one plane: no arcs, and the straight takes the whole run.
    // Leaving here also keeps a zero offset out of the division by 4 * ax below. The offset is
    // written back because walls[0].offset is also the input of the next computeArcs.
    if (x == 0) {
        wall = Wall();
        wall.offset = x;
        wall.straight = R;
        return;
    }
    double r = 0, r2 = 0, sweep = 0, straight = 0;
    if (equalRadius && given >= 0) {
        // Two equal arcs about the middle of the S: the straight is tangent to both through that middle.
        r = r2 = given;
        // Half the offset and half the run lead to the middle of the S; the hypotenuse is the
        // distance from an arc's centre to it. With offset 10, run 20 and radius 5 the middle is
        // 10 from the centre, the half straight is sqrt(100 - 25) = 8.66, the sweep 90 - 60 = 30
        // degrees and the straight 17.32.
        const double d = ax / 2, h = R / 2;
        const double l = VectorAngle(std::fabs(r - d), h, false, OffsetAngleTol);
        const double hypotenuse = h / cosd(l);
        // The middle of the S lies inside the arc's circle, so no tangent can be drawn through it.
        if (r > hypotenuse) {
            overlap = 1;
            return;
        }
        const double o = std::sqrt(hypotenuse * hypotenuse - r * r);
        sweep = (r > d ? 90 - l : l + 90) - arcsind(o, hypotenuse, false, OffsetAngleTol);
        straight = 2 * o;
    } else if (given < 0) {
        // The two arcs (r and r + a) meet without a straight: r from the offset and the run.
        const double a = wallB ? (x >= 0 ? w1 : w2) : (x >= 0 ? w2 : w1);
        // Solves ax = (1 - cos) * S and R = sin * S for the sum of the radii S = a + 2r, which is
        // (ax * ax + R * R) / (2 * ax). With offset 10, run 20 and a = 15, S is 25, so r = 5, r2 =
        // 20 and the sweep is arcsin(20 / 25) = 53.13 degrees. An a larger than S makes r
        // negative, which isValid refuses.
        r = (ax * ax + R * R - 2 * a * ax) / (4 * ax);
        r2 = a + r;
        const double span = a + 2 * r;
        if (span <= 0 || R > span) {
            overlap = 1;
            sweep = 90;
        } else {
            sweep = arcsind(R, span, false, OffsetAngleTol);
        }
        // Past 90 degrees arcsin answers the supplement: the arcs then miss the offset or the run.
        const double t = OffsetFitTolerance * u;
        // Offset 20 over a run of 10 shows the case: the radii add up to 12.5 and arcsin gives
        // 53.13 degrees, which yields an offset of only 5, so the flag goes up.
        if (std::fabs(ax - (1 - cosd(sweep)) * (r + r2)) > t || std::fabs(sind(sweep) * (r + r2) - R) > t)
            overlap = 1;
    } else {
        const double a = wallB ? (x >= 0 ? w2 : w1) : (x >= 0 ? w1 : w2);
        r = given;
        r2 = a + r;
        // A is the sum of the radii, and rest and R are the distances between the arc centres
        // across and along the run. With offset 10, run 20, r = 5 and a = 10, A is 20, rest is -10
        // and o is 22.36; delta is 63.43 and beta -26.57 degrees, so the sweep is 36.87 degrees
        // and the straight 10.
        double A = r + r2;
        double rest = ax - a - 2 * r;
        auto base = [&](double aside) {
            if (std::fabs(R) < OffsetShortRun * u)
                return 90.0;
            const double beta = VectorAngle(std::fabs(aside), R, false, OffsetAngleTol);
            return NormaliseAngle(aside < 0 ? -beta : beta);
        };
        double o = std::hypot(R, rest);
        double beta = base(rest);
        // Arcs too large for the distance between their centres: the second one shrinks to fit the run.
        if (A > o) {
            // Making the radii add up to the run guarantees A <= o, so the arcsine below has a
            // solution. With offset 10, run 20, r = 5 and a = 25, A = 35 exceeds o = 32.02; r2
            // drops from 30 to 15. A given radius larger than the run leaves r2 negative, and
            // isValid then refuses the wall.
            r2 = R - r;
            rest = ax - R;
            o = std::hypot(R, rest);
            beta = base(rest);
            A = R;
        }
        const double delta = arcsind(A, o, false, OffsetAngleTol);
        sweep = NormaliseAngle(delta + beta);
        // A sum of angles that should be 0 can round to just below it and be normalised to nearly
        // a full turn.
        if (std::fabs(sweep - 360) < OffsetAngleTol)
            sweep = 0;
        const double t = tand(delta);
        straight = t != 0 ? A / t : 0;
        // The length of both tiny arcs moves into the straight, so the wall's developed length is
        // kept when the sweep becomes 0.
        if (sweep < OffsetSmallestSweep) {
            straight += A * sweep * Pi / 180;
            sweep = 0;
        }
    }
    wall.offset = x;
    wall.sweep = sweep;
    wall.straight = straight;
    wall.heel = r;
    // Wall A turns outside the first bend when it moves towards -y, wall B inside it.
    const bool outerFirst = wallB ? x < 0 : x >= 0;
    // From here on the radii are ordered by end and no longer by size: in the example with r = 5
    // and r2 = 15, a positive offset gives wall A 15 at end 1 and wall B 5.
    wall.radius1 = outerFirst ? r2 : r;
    wall.radius2 = outerFirst ? r : r2;
}

void RectangularRadiusOffset::testOverlap()
{
    // The walls' arcs and straights in the plan; an arc of one wall crossed by an arc or the straight of the
    // other cannot be built.
    std::vector<std::unique_ptr<PathElement>> arcs[2], straights[2];
    for (int b = 0; b < 2; ++b) {
        const Wall& wall = walls[b];
        // The top face is enough, since only x and y are used and both faces share one plan.
        const std::vector<Point3D> side = wallSide(b, 0);
        auto arcOf = [&](int from, int middle, int to) {
            Point3 centre;
            double radius = 0, start = 0, end = 0;
            bool clockwise = false;
            auto plan = [&](int i) { return Point3(side[size_t(i)].x, side[size_t(i)].y); };
            // With no sweep the three points coincide and define no circle, so such a wall
            // contributes only its straight.
            if (wall.sweep > 0 && ArcThroughThreePoints(plan(from), plan(middle), plan(to), centre, radius, start, end,
                                                        clockwise))
                arcs[b].push_back(
                    std::make_unique<ArcElement>(centre.x, centre.y, radius, start, end, clockwise ? 1 : 0));
        };
        arcOf(SideCollarEnd, SideMiddle1, SideArc1End);
        arcOf(SideArc2Start, SideMiddle2, SideArc2End);
        const Point3D& a = side[SideArc1End];
        const Point3D& c = side[SideArc2Start];
        if (wall.straight > 0)
            straights[b].push_back(std::make_unique<LineElement>(a.x, a.y, c.x, c.y));
    }
    for (int b = 0; b < 2; ++b)
        for (const auto& arc : arcs[b]) {
            // A pair of arcs is the same seen from either wall, so it is tested on the first pass
            // only; the arcs against the other wall's straight need both passes.
            for (const auto& other : arcs[1 - b])
                if (b == 0 && arc->intersect(*other, nullptr, nullptr, 1) > 0)
                    overlap = crossing = 1;
            for (const auto& straight : straights[1 - b])
                if (arc->intersect(*straight, nullptr, nullptr, 1) > 0)
                    overlap = crossing = 1;
        }
}

void RectangularRadiusOffset::applyAllowances(int addBack)
{
    takeCollarAllowances(connectorA, connectorB, length, collar1, collar2, addBack);
    // The run depends on the length and the collars just changed, so the old sweeps and straights
    // no longer hold.
    computeArcs();
}

int RectangularRadiusOffset::isValid()
{
    const double u = unitScale();
    if (w1 < u || w2 < u || d1 < u || d2 < u || length < u)
        return 0;
    if (collar1 < 0 || collar2 < 0)
        return 0;
    // Catches radii that computeWall made negative as well as negative ones among the results in
    // general; the check reads the arcs from the last computeArcs.
    for (const Wall& wall : walls)
        if (wall.radius1 < 0 || wall.radius2 < 0)
            return 0;
    return 1;
}

bool RectangularRadiusOffset::wallsRefused()
{
    // Tests unfit and not overlap, so walls that merely cross each other pass here. A run of
    // exactly 0 passes too.
    if (unfit || !isValid() || run < 0)
        return true;
    for (const Wall& wall : walls)
        if (wall.straight < 0)
            return true;
    return false;
}

// ------------------------------------------------------------------------------------------------
// Points

double RectangularRadiusOffset::faceDepth(int bottom, double x) const
{
    // x is a model coordinate, so the base and the first collar are taken off. The clamp keeps
    // both collars level, with the whole change of depth between them: with d1 = 20, a depth
    // offset of 4 and a run of 40, the top stands at 10 - 1 = 9 when x is 10 past the collar.
    // Without a run the depth changes in one step at the collar line.
    const double along = x - origin.x - collar1;
    const double share = run > 0 ? std::clamp(along / run, 0.0, 1.0) : (along > 0 ? 1 : 0);
    return origin.z + (bottom ? -d1 / 2 + bottomOffset * share : d1 / 2 - depthOffset * share);
}

std::vector<Point3D> RectangularRadiusOffset::wallSide(int wallB, int bottom) const
{
    const Wall& wall = walls[wallB];
    // Towards -y for a positive offset.
    const double sign = wall.offset >= 0 ? -1 : 1;
    const double y0 = wallB ? -w1 / 2 : w1 / 2;
    const double t = wall.sweep;
    // An arc from a point heading along `heading`, turning by `turned` to the side `turn` (1 left, -1 right).
    auto onArc = [&](const Point3& from, double radius, double heading, double turn, double turned) {
        // The centre lies square to the heading on the side of the turn, and adding 180 looks back
        // from it to the start point. Starting at (0, 0) with heading 0, radius 5 and a right turn
        // of 30 degrees, the centre is (0, -5), the angle is 60 and the point is (2.5, -0.67).
        const double toCentre = heading + turn * 90;
        const Point3 centre(from.x + radius * cosd(toCentre), from.y + radius * sind(toCentre));
        const double a = toCentre + 180 + turn * turned;
        return Point3(centre.x + radius * cosd(a), centre.y + radius * sind(a));
    };
    std::vector<Point3> plan(8);
    plan[SideEnd1] = Point3(0, y0);
    plan[SideCollarEnd] = Point3(collar1, y0);
    // The first arc leaves the collar's line towards the offset, the second one turns back to it.
    plan[SideMiddle1] = onArc(plan[SideCollarEnd], wall.radius1, 0, sign, t / 2);
    plan[SideArc1End] = onArc(plan[SideCollarEnd], wall.radius1, 0, sign, t);
    plan[SideArc2Start] =
        Point3(plan[SideArc1End].x + wall.straight * cosd(t), plan[SideArc1End].y + sign * wall.straight * sind(t));
    // The second arc starts with the heading the first one ended with and turns back by the same
    // sweep, so the end-2 collar runs parallel to x again.
    plan[SideMiddle2] = onArc(plan[SideArc2Start], wall.radius2, sign * t, -sign, t / 2);
    plan[SideArc2End] = onArc(plan[SideArc2Start], wall.radius2, sign * t, -sign, t);
    plan[SideEnd2] = Point3(plan[SideArc2End].x + collar2, plan[SideArc2End].y);
    std::vector<Point3D> side;
    for (const Point3& p : plan) {
        const double x = origin.x + p.x;
        side.emplace_back(x, origin.y + p.y, faceDepth(bottom, x));
    }
    return side;
}

// ------------------------------------------------------------------------------------------------
// Flat pieces

void RectangularRadiusOffset::develop()
{
    // Has to come before any piece is drawn, because the cheeks and strips read the reduced
    // collars and the new arcs. Each call takes the allowances off the stored sizes again.
    applyAllowances(0);
    resetParts(1);
    setTitle(OffsetTitleTop);
    developTopCheek(0);
    setTitle(OffsetTitleBottom);
    developBottomCheek(0);
    setTitle(OffsetTitleWallA);
    developStrip(0);
    setTitle(OffsetTitleWallB);
    developStrip(1);
}

void RectangularRadiusOffset::developTopCheek(int outlineOnly)
{
    developCheek(0, outlineOnly);
}

void RectangularRadiusOffset::developBottomCheek(int outlineOnly)
{
    developCheek(1, outlineOnly);
}

void RectangularRadiusOffset::developCheek(int bottom, int outlineOnly)
{
    const std::vector<Point3D> sideA = wallSide(0, bottom), sideB = wallSide(1, bottom);
    // Wall A's side laid above wall B's: the end-1 edge runs up from wall B, the outline clockwise. The
    // collar lines are rungs, so each triangle lies in one plane of the face.
    const Rails flat = LayOutRails(sideA, sideB, 0, int(sideA.size()) - 1, RailSteps(), unitScale());
    // Stored before the outlineOnly exit and before the mirroring below, so outline() gives the
    // unmirrored points in both uses. Each cheek overwrites those of the one before.
    developed = flat.a;
    developed.insert(developed.end(), flat.b.begin(), flat.b.end());
    if (outlineOnly)
        return;
    const double x = bottom ? bottomOffset : depthOffset;
    const bool sloped = x != 0;
    // The seam numbers pair the cheeks with the strips: the top cheek uses 1 along wall A and 2
    // along wall B, the bottom cheek 3 and 4. developStrip passes the same numbers and has to
    // change with them.
    const int letter = bottom ? 3 : 1;
    auto a = [&](int i) { return flat.a[size_t(i)]; };
    auto b = [&](int i) { return flat.b[size_t(i)]; };
    // A flat cheek marks a collar line only where no arc begins; a sloped one bends there, and always marks it.
    auto collarNotch = [&](bool arcThere, double collar) {
        if (sloped ? notches[0] != nullptr : !arcThere && collar != 0 && notches[0])
            addElement(notches[0], 1);
    };

    beginPart();
    beginIsland(IslandOuter, 1);
    OutlineTracer trace(*this);
    setPenPosition(0, 0);
    if (sloped)
        drawEdgeWithConnectors(b(0).distanceTo(a(0)), 90, connectorA, 0, 0, 1, 1, 1, 1, 0, -1, 0, 1, 1);
    else
        trace.connectorEdge(b(0), a(0), connectorA);
    useSeam(seam, 0, 1, letter);
    beginSeamPath(LeftSide, CutLayer);
    trace.start(a(0));
    trace.line(a(SideCollarEnd));
    collarNotch(walls[0].length1() > 0, collar1);
    trace.arc(a(SideCollarEnd), a(SideMiddle1), a(SideArc1End));
    trace.lineWithoutNotch(a(SideArc2Start));
    trace.arc(a(SideArc2Start), a(SideMiddle2), a(SideArc2End));
    collarNotch(walls[0].length2() > 0, collar2);
    trace.lineWithoutNotch(a(SideEnd2));
    finishPath();
    trace.connectorEdge(a(SideEnd2), b(SideEnd2), connectorB);
    // Wall B is traced back from end 2 to end 1 to close the outline, so its second arc and
    // collar2 come before the first arc and collar1.
    useSeam(seam, 0, 1, letter + 1);
    beginSeamPath(LeftSide, CutLayer);
    trace.start(b(SideEnd2));
    trace.line(b(SideArc2End));
    collarNotch(walls[1].length2() > 0, collar2);
    trace.arc(b(SideArc2End), b(SideMiddle2), b(SideArc2Start));
    trace.lineWithoutNotch(b(SideArc1End));
    trace.arc(b(SideArc1End), b(SideMiddle1), b(SideCollarEnd));
    collarNotch(walls[1].length1() > 0, collar1);
    trace.lineWithoutNotch(b(SideEnd1));
    finishPath();
    finishIsland(1, 0);
    // The bend is the slope of the plate against its level collars: a depth change of 5 over a run
    // of 5 gives 45 degrees.
    if (sloped)
        addBend(-x, -VectorAngle(x, run, false, OffsetAngleTol), OffsetBendNumber, 0);
    finishPart(0, 0);
    // Both cheeks are laid out from the same plan seen from above; mirroring the finished part
    // turns the bottom one over.
    if (bottom)
        mirrorPart(-1, 0);
}

void RectangularRadiusOffset::developStrip(int wallB)
{
    const Wall& wall = walls[wallB];
    // With both offsets 0, d2 equals d1, so one depth describes the whole strip.
    const bool flat = depthOffset == 0 && bottomOffset == 0;
    Passer passer;
    passer.addInt1(connectorA);
    passer.addInt1(connectorB);
    passer.addInt2(seam);
    passer.addObject(notches[1]);
    // Bottom and then top edge for wall A, top and then bottom for wall B. The two depth offsets
    // given to drawSlopedStripPart follow the same order, so both have to be swapped together.
    passer.addInt4(wallB ? 2 : 3);
    passer.addInt4(wallB ? 4 : 1);
    std::vector<double> segments;
    // A level strip carries its collars as segments of its own; a sloped one gets them as separate
    // arguments, so adding them here as well would count them twice.
    if (flat)
        segments.push_back(collar1);
    segments.push_back(wall.length1());
    segments.push_back(wall.straight);
    segments.push_back(wall.length2());
    if (flat) {
        segments.push_back(collar2);
        passer.addInt5(1);
        passer.addInt3(1);
        passer.addInt3(1);
        drawStripPart(d1, segments, &passer, 0, -1, 2, 0);
    } else {
        drawSlopedStripPart(d1, d2, segments, wallB ? depthOffset : bottomOffset, wallB ? bottomOffset : depthOffset,
                            collar1, collar2, &passer, 0, 2);
    }
    // The two bends of an S share one sweep with opposite signs, since the wall ends parallel to
    // its start. Wall A lists its end-2 bend first.
    if (wallB) {
        addBendLine(wall.radius1, wall.sweep, OffsetBendNumber);
        addBendLine(wall.radius2, -wall.sweep, OffsetBendNumber);
    } else {
        addBendLine(wall.radius2, -wall.sweep, OffsetBendNumber);
        addBendLine(wall.radius1, wall.sweep, OffsetBendNumber);
    }
}

// ------------------------------------------------------------------------------------------------
// The 3D model

void RectangularRadiusOffset::buildModel(const Point3D& base, double turn, int connector1, int connector2,
                                         Pattern3d* target)
{
    Pattern3d* model = target ? target : owningItem->model;
    if (!model)
        return;
    // Set before any points are computed, because wallSide and faceDepth measure from it. The
    // origin, and with the setting on also the connectors, length and collars, stay changed after
    // the call.
    origin = base;
    if (connectorsInModelSetting()) {
        connectorA = connector1;
        connectorB = connector2;
        applyAllowances(1);
    } else {
        computeArcs();
    }
    const int n = std::max(segmentSetting(), 2);
    Pattern3d local(owningItem);
    local.beginGroup();
    std::vector<Point3D> chains[2][2];   // [face][wall], end 1 to end 2
    for (int b = 0; b < 2; ++b) {
        const Wall& wall = walls[b];
        const std::vector<Point3D> top = wallSide(b, 0), bottom = wallSide(b, 1);
        for (int f = 0; f < 2; ++f)
            chains[f][b].push_back((f ? bottom : top)[SideEnd1]);
        // Each arc on both faces as an arc entity; the wall's surface between them.
        auto arc = [&](int from, int to, double radius) {
            for (int f = 0; f < 2; ++f)
                chains[f][b].push_back((f ? bottom : top)[size_t(from)]);
            // A wall without this arc still adds its end point, so the chain runs on without a
            // gap.
            if (wall.sweep <= 0 || radius <= 0) {
                for (int f = 0; f < 2; ++f)
                    chains[f][b].push_back((f ? bottom : top)[size_t(to)]);
                return;
            }
            Def3DArc2* rings[2] = {};
            for (int f = 0; f < 2; ++f) {
                const std::vector<Point3D>& side = f ? bottom : top;
                Point3 centre;
                double r = 0, start = 0, end = 0;
                bool clockwise = false;
                // The arc's middle is read as from + 1, so in the side's point order each middle
                // must directly follow the start of its arc.
                ArcThroughThreePoints(Point3(side[size_t(from)].x, side[size_t(from)].y),
                                      Point3(side[size_t(from + 1)].x, side[size_t(from + 1)].y),
                                      Point3(side[size_t(to)].x, side[size_t(to)].y), centre, r, start, end, clockwise);
                // Counter-clockwise from the arc's first point along its own sense, z in proportion to x.
                const double a0 = clockwise ? end : start, a1 = clockwise ? start : end;
                const Point3D& p0 = side[size_t(clockwise ? to : from)];
                const Point3D& p1 = side[size_t(clockwise ? from : to)];
                rings[f] = new Def3DArc2(Point3D(centre.x, centre.y, p0.z), p0, p1, radius, a0, a1, AllViews, n,
                                         p0.x != p1.x ? 1 : 0);
                local.addEntity(rings[f]);
                std::vector<Point3D> ordered = CurvePoints(*rings[f]);
                // The entity runs counter-clockwise, while the chain has to run from end 1 to end
                // 2. The first point is then left out because it was pushed above.
                if (clockwise)
                    std::reverse(ordered.begin(), ordered.end());
                chains[f][b].insert(chains[f][b].end(), ordered.begin() + 1, ordered.end());
            }
            local.joinRingsPlain(*rings[0], *rings[1], 0, 1);
        };
        arc(SideCollarEnd, SideArc1End, wall.radius1);
        arc(SideArc2Start, SideArc2End, wall.radius2);
        for (int f = 0; f < 2; ++f)
            chains[f][b].push_back((f ? bottom : top)[SideEnd2]);
        // The collars and the straight.
        const int straights[][2] = {{SideEnd1, SideCollarEnd}, {SideArc1End, SideArc2Start}, {SideArc2End, SideEnd2}};
        for (const auto& s : straights)
            AddWallFace(local, top[size_t(s[0])], top[size_t(s[1])], bottom[size_t(s[1])], bottom[size_t(s[0])], 15);
    }
    // The cheeks between the walls' sides, and their outlines.
    for (int f = 0; f < 2; ++f) {
        FillBetweenChains(local, chains[f][0], chains[f][1]);
        for (int b = 0; b < 2; ++b)
            for (size_t i = 0; i + 1 < chains[f][b].size(); ++i)
                local.addLine(chains[f][b][i], chains[f][b][i + 1], AllViews, StyleModelLine);
    }
    // The ends: runs of no length carry the connectors.
    local.addRectangularRun(0, origin, w1, d1, 90, 3, 0, 0, connectorA, 0);
    // The centre of the end-2 opening: halfway between the walls, and in height halfway between
    // the faces. A top drop of 4 with a level bottom lowers it by 2.
    const double yEnd = (wallSide(0, 0)[SideEnd2].y + wallSide(1, 0)[SideEnd2].y) / 2;
    const Point3D end2(origin.x + length, yEnd, origin.z + (bottomOffset - depthOffset) / 2);
    local.addRectangularRun(0, end2, w2, d2, 270, 3, 0, 0, connectorB, 0);
    local.endGroup();
    // The geometry is computed along x, so the finished group is turned as a whole, before it is
    // appended to the model.
    if (turn != 0)
        local.rotateGroup(origin, 0, 0, turn);
    model->append(local);
}
