// The flat pieces of the cone-ended round body: pattern 314's cone quarters, quarter rings and strips, the
// sector method of the other round patterns (ring sectors and strips, saddle edges on a round main for 309
// and 319), and pattern 834's sectors with their collars. A piece whose formula leaves the numbers (a
// slope beyond 75 degrees, a main narrower than the body, a body shorter than the main's radius) is not
// drawn: checkDimensions refuses the item by its position.

#include "items/transitions/ItemClass1273.h"

#include "foundation/Trig.h"
#include "geometry/Island.h"
#include "geometry/IslandOffset.h"
#include "geometry/IslandPath.h"
#include "geometry/Part.h"

#include <algorithm>
#include <cmath>
#include <initializer_list>
#include <vector>

namespace cone_ended_parts {

constexpr int Clockwise = 1, CounterClockwise = 0;
constexpr int CutLayer = 0, LeftSide = 1;
constexpr int StripMarks = 1;
constexpr int SectorPattern = 834, QuarterPattern = 314;
bool IsStroke(const PathElement* element)
{
    // Accepts a null element, so callers can pass on whatever the path returns.
    return element && (element->kind == KindLine || element->kind == KindArc);
}

// The last line or arc drawn into the path, else into the island (marks and notches passed over).
PathElement* LastStroke(IslandPath* path, Island* island)
{
    // A path that has just been begun holds no stroke yet; the search then goes back through the
    // island's earlier paths to the edge drawn before it.
    if (path)
        for (int e = path->count(); e-- > 0;)
            if (IsStroke(path->element(e)))
                return path->element(e);
    if (island)
        for (int p = island->pathCount(); p-- > 0;)
            for (int e = island->path(p)->count(); e-- > 0;)
                if (IsStroke(island->path(p)->element(e)))
                    return island->path(p)->element(e);
    return nullptr;
}

// Used to find a strip's opening edge once the outline is complete, when its start may still have
// to move. Gives null for a null island or one without strokes.
PathElement* FirstStroke(Island* island)
{
    if (island)
        for (int p = 0; p < island->pathCount(); ++p)
            for (int e = 0; e < island->path(p)->count(); ++e)
                if (IsStroke(island->path(p)->element(e)))
                    return island->path(p)->element(e);
    return nullptr;
}

} // namespace cone_ended_parts

// Rejects both NaN and infinity, which is how a zero W or a root of a negative number shows up in
// the piece formulas.
bool ItemClass1273::allFinite(std::initializer_list<double> values)
{
    return std::all_of(values.begin(), values.end(), [](double x) { return std::isfinite(x); });
}

// The connector is chosen before the path is begun. Callers pass 1 for edges at the cone and 2 for
// edges at the far end, except the strips of the sector method, which pass 1 at both ends.
void ItemClass1273::beginConnectorTypePath(int connector)
{
    using namespace cone_ended_parts;
    useEndConnector(connector, 0, 1, 0);
    beginConnectorPath(LeftSide, CutLayer);
}

// One mark kind serves both ends of the edge; a start or finish mark of 0 is how callers leave an
// end unmarked.
void ItemClass1273::edge(double length, double angle, int flag, int startMark, int finishMark, int markKind)
{
    drawConnectorEdgeIf(length, angle, 1, markKind, markKind, 1, flag, startMark, finishMark);
}

// The island is closed before the part, and mirroring comes last, on the finished part. Both
// halves can thus share one drawing routine and differ only in titles, flags and this mirror.
void ItemClass1273::finishPiece(int32_t title, double angle, bool mirror)
{
    finishIsland(1, 0);
    setTitle(title);
    setPartAngle(angle);
    finishPart(1, 0);
    if (mirror)
        mirrorPart(-1, 0);
}

void ItemClass1273::developFlatPattern()
{
    using namespace cone_ended_parts;
    // Everything below works from the members this call fills, so it has to come first.
    readDimensions();
    resetParts(1);
    if (patternNumber == QuarterPattern) {
        // The cone unrolls to a sector of radius R whose arc equals half the body's girth. W =
        // 100, A = 60 and E1 = 100 give R = 200, phi = 90 and rho = 100.
        const double R = W / cosd(A), phi = 180 * W / R, rho = (E1 / 2) * R / W;
        if (E1 / 2 < W && A >= 0 && A <= 75 && allFinite({R, phi, rho}))
            for (int half = 0; half < 2; ++half)
                drawQuarterPieces(half, R, rho, phi, 1, ConeTitles[half], false);
        // An opening as wide as the body leaves no ring to cut. The cone has the same test on E1,
        // and the strips are drawn either way.
        if (E2 / 2 < W && allFinite({E2}))
            for (int half = 0; half < 2; ++half)
                drawQuarterPieces(half, W, E2 / 2, 180, 2, FarTitles[half], true);
        for (int half = 0; half < 2; ++half)
            drawStraightStrips(half);
    } else if (patternNumber == SectorPattern) {
        // Index 0 is the first half and 1 the second in all three pairs; drawRoundSectorParts
        // relies on that order.
        const int32_t startJoint[2] = {K1[0], K1[1]}, endJoint[2] = {K2[0], K2[1]}, outer[2] = {F[0], F[1]};
        if (A >= 0 && A <= 75)
            drawRoundSectorParts(sectors, W, E2, E1, A, C1, H1, C2, H2, straight, startJoint, endJoint, outer);
    } else if (isArched()) {
        drawArchedPieces();
    } else {
        drawSectorMethod();
    }
}

// Half h of a cone (outer R, inner rho, half sweep phi) or of the far-end ring: two quarters when split.
void ItemClass1273::drawQuarterPieces(int half, double outer, double inner, double phi, int connector,
                                      const int32_t titles[3], bool ring)
{
    using namespace cone_ended_parts;
    const bool splitHalf = split(half);
    const bool open = inner > 0;
    // The sector is placed to end at 270 degrees, with the split line in its middle: phi = 90 puts
    // it between 180 and 270 and splits it at 225. The outline starts and ends at that middle
    // point on the outer arc, so leaving out the split edges gives the whole half in one contour.
    const double g = 270 - phi, radial = outer - inner;
    const int f = F[half];
    // The cone and the ring take the two split flags in opposite order, as their first pieces do
    // not lie on the same side of the split.
    const int firstSplitFlag = ring ? K1[half] : K2[half];
    const int secondSplitFlag = ring ? K2[half] : K1[half];
    // Without an opening the radial edges meet at the centre: marked there only beside a split edge.
    const int innerMark = open || splitHalf ? f : 0;
    const bool mirror = half == 1;

    beginPart();
    beginIsland(IslandOuter, 1);
    beginConnectorTypePath(connector);
    arcBy(outer, g + phi / 2, g, Clockwise);
    finishPath();
    edge(radial, g + 180, f, f, innerMark);
    if (open) {
        beginPath(LeftSide, CutLayer);
        arcBy(inner, g, g + phi / 2, CounterClockwise);
        finishPath();
    }
    if (splitHalf) {
        edge(radial, g + phi / 2, firstSplitFlag, firstSplitFlag, firstSplitFlag);
        finishPiece(titles[1], 90, mirror);
        beginPart();
        beginIsland(IslandOuter, 1);
        edge(radial, g + phi / 2 + 180, secondSplitFlag, secondSplitFlag, secondSplitFlag);
    }
    if (open) {
        beginPath(LeftSide, CutLayer);
        arcBy(inner, g + phi / 2, 270, CounterClockwise);
        finishPath();
    }
    edge(radial, 270, f, innerMark, f);
    beginConnectorTypePath(connector);
    arcBy(outer, 270, 270 - phi / 2, Clockwise);
    finishPath();
    finishPiece(titles[splitHalf ? 2 : 0], 90, mirror);
}

// Pattern 314's body strips of half h: the girth by the straight length, two quarters when split.
void ItemClass1273::drawStraightStrips(int half)
{
    using namespace cone_ended_parts;
    if (!(straight > 0) || !(W > 0) || !allFinite({straight, W}))
        return;
    const bool splitHalf = split(half);
    // Half the girth, or a quarter when split: W = 100 gives about 314.2 or 157.1.
    const double G = splitHalf ? W * Pi / 2 : W * Pi;
    const bool coneSurface = E1 / 2 < W, farSurface = E2 / 2 < W;
    const int f = F[half];
    const int32_t* titles = StripTitles[half];
    // The strips mirror the first half, whereas the cone quarters and rings mirror the second.
    const bool mirror = half == 0;
    // An end without a cone or ring has nothing to connect to and gets a plain cut edge. The end
    // marks of the length edges follow the same rule.
    auto girthEdge = [&](double angle, bool surface, int connector) {
        if (surface)
            beginConnectorTypePath(connector);
        else
            beginPath(LeftSide, CutLayer);
        lineByPolar(G, angle);
        finishPath();
    };
    beginPart();
    beginIsland(IslandOuter, 1);
    girthEdge(0, coneSurface, 1);
    edge(straight, 270, f, coneSurface ? f : 0, farSurface ? f : 0, StripMarks);
    girthEdge(180, farSurface, 2);
    if (splitHalf) {
        edge(straight, 90, K1[half], K1[half], K1[half], StripMarks);
        finishPiece(titles[1], 0, mirror);
        beginPart();
        beginIsland(IslandOuter, 1);
        edge(straight, 270, K2[half], K2[half], K2[half], StripMarks);
        girthEdge(180, farSurface, 2);
    }
    // This edge runs back from the far end to the cone end, so its two marks are in the opposite
    // order to those of the first edge.
    edge(straight, 90, f, farSurface ? f : 0, coneSurface ? f : 0, StripMarks);
    if (splitHalf)
        girthEdge(0, coneSurface, 1);
    finishPiece(titles[splitHalf ? 2 : 0], 0, mirror);
}

// The saddle edge of a strip's far end on the main: from girth angle U to V, offsets of the main's surface
// r - sqrt(r^2 - (W sin t)^2) along the strip. Answers the last offset (or -x0, see below).
double ItemClass1273::drawSaddleEdge(double x0, double U, double V, int n, double sx, double sy)
{
    using namespace cone_ended_parts;
    const double r = M / 2, step = 360.0 / n, girthStep = 2 * Pi * W / n;
    // Girth angles become step numbers in whole-number arithmetic: with n = 16, 90 gives 4 and 180
    // gives 8.
    const int first = int(U) * n / 360, last = int(V) * n / 360;
    double p = x0;
    // The edge before the saddle was drawn to the nominal length, which includes x0. If the saddle
    // starts at 90 with x0 at 0, that edge must grow by the full depth; if it starts at 0 with x0
    // above 0, it must shrink by x0. Otherwise its end is left as it is.
    const bool lengthen = (x0 == 0 && U == 90) || (x0 > 0 && U == 0);
    if (x0 == 0 && U == 90)
        p = r - std::sqrt(r * r - W * W);
    else if (x0 > 0 && U == 0)
        p = -x0;
    if (lengthen) {
        // Moving the end of a finished line leaves the pen behind, so the pen is set to the new
        // end before the saddle goes on from there.
        if (PathElement* element = LastStroke(currentPath, currentIsland); element && element->kind == KindLine) {
            ExtendLineElement(element, p, 1);
            setPenPosition(element->endPoint().x, element->endPoint().y);
        }
    }
    // After shortening, the saddle starts at offset 0, not at -x0.
    p = std::max(p, 0.0);
    if (parameterValue(SaddleOverride) > 0)
        setPathExtraAllowance(parameterValue(SaddleOverride));
    // Each line moves by the difference from the offset before, so the steps add up to the last
    // offset. With r = 100, W = 60 and n = 8 the first quarter has offsets 9.45 and 20, drawn as
    // steps of 9.45 and 10.55.
    double previous = p;
    for (int k = first; k < last; ++k) {
        const double s = W * sind((k + 1) * step);
        const double offset = r - std::sqrt(r * r - s * s);
        lineBy((offset - previous) * sx, girthStep * sy);
        previous = offset;
    }
    // At 180 the main's surface is back at offset 0 while the nominal length still includes x0, so
    // the caller is told to take x0 off the closing edge.
    if (x0 > 0 && (V == 180 || V == 0))
        return -x0;
    return previous;
}

// Cone sectors come first, then far-end rings, then one strip for each ring entry. The sectors are
// tabulated before drawing because the strips take their girth from the ring entries.
void ItemClass1273::drawSectorMethod()
{
    using namespace cone_ended_parts;
    const bool saddle = hasSaddle();
    const double q = saddle && optionValue(MainOrientation) == 1 ? 90 : 0;
    const int n = std::max(4, diameterRowValue(2 * W));
    const bool coneSurface = E1 / 2 < W, farSurface = E2 / 2 < W;
    const double R = W / cosd(A), phi = 180 * W / R, rho1 = (E1 / 2) * R / W;
    // Saddle edges need a main at least as wide as the body.
    const double r = M / 2;
    const bool saddleDrawable = !saddle || (r >= W && std::isfinite(r));
    // Worked out apart from saddleDrawable, so a slope out of range drops only the cone sectors
    // and a main that is too narrow drops only the strips.
    const bool coneDrawable = A >= 0 && A <= 75 && allFinite({R, phi, rho1});

    struct Entry {
        double sweep, inner;
        int32_t title;
        bool cone;
    };
    std::vector<Entry> entries;
    std::vector<int32_t> strips;
    for (int half = 0; half < 2; ++half) {
        const int32_t* t = ConeTitles[half];
        if (split(half)) {
            entries.push_back({phi / 2, rho1, half == 0 ? t[2] : t[2], true});
            entries.push_back({phi / 2, rho1, t[1], true});
        } else {
            entries.push_back({phi, rho1, t[0], true});
        }
    }
    // From here on, each far-end entry has its strip title pushed along with it, so strips[i -
    // firstFar] belongs to entries[i]. A change to the loop below must keep both lists in step.
    const size_t firstFar = entries.size();
    for (int half = 0; half < 2; ++half) {
        const int32_t* t = FarTitles[half];
        if (split(half)) {
            entries.push_back({90, E2 / 2, half == 0 ? t[1] : t[1], false});
            entries.push_back({90, E2 / 2, t[2], false});
            strips.push_back(StripTitles[half][1]);
            strips.push_back(StripTitles[half][2]);
        } else {
            entries.push_back({180, E2 / 2, t[0], false});
            strips.push_back(StripTitles[half][0]);
        }
    }
    double d0 = 0;
    // Nominal saddle depth when the main is turned, cut to a whole number: r = 100 and W = 50 give
    // 13.40, kept as 13. The lost fraction is made up when the strip is closed.
    if (saddle && q == 90 && saddleDrawable)
        d0 = std::trunc(std::fabs(r - std::sqrt(r * r - W * W)));

    // t is the flag of the edge going in and u of the edge coming out. Centre-line edges get 1 in
    // the first half and 0 in the second; at a split one neighbour takes K1 and the other K2.
    auto sectorFlags = [&](int32_t title, int& t, int& u) {
        switch (title) {
        case 2817: case 2819: t = 1; u = 1; break;
        case 2818: case 2820: t = 0; u = 0; break;
        case 2812: t = 1; u = K1[0]; break;
        case 2815: t = 1; u = K2[0]; break;
        case 2813: t = K2[0]; u = 1; break;
        case 2810: t = K1[0]; u = 1; break;
        case 2811: t = K1[1]; u = 0; break;
        case 2816: t = K2[1]; u = 0; break;
        case 2814: t = 0; u = K2[1]; break;
        case 2809: t = 0; u = K1[1]; break;
        default: t = u = 0;
        }
    };
    for (const Entry& e : entries) {
        const double outer = e.cone ? R : W;
        if (e.cone && !coneDrawable)
            continue;
        // Written as a negated comparison so that a NaN opening is skipped too.
        if (!(e.inner < outer) || !allFinite({outer, e.inner, e.sweep}))
            continue;
        int t = 0, u = 0;
        sectorFlags(e.title, t, u);
        beginPart();
        beginIsland(IslandOuter, 1);
        beginConnectorTypePath(e.cone ? 1 : 2);
        // The sector hangs below the x axis: clockwise along the outer arc to -sweep, in along
        // that radius, back round the opening and out along the axis.
        arcBy(outer, 0, -e.sweep, Clockwise);
        finishPath();
        edge(outer - e.inner, 180 - e.sweep, t, t, 0);
        if (e.inner > 0) {
            beginPath(LeftSide, CutLayer);
            arcBy(e.inner, -e.sweep, 0, CounterClockwise);
            finishPath();
        } else {
            addMarkElement(0);
        }
        edge(outer - e.inner, 0, u, 0, u);
        finishPiece(e.title, 0, false);
    }

    // Placed after the sectors, so these are still drawn when the strips cannot be.
    if (!(straight > 0) || !saddleDrawable || !std::isfinite(straight))
        return;
    for (size_t i = firstFar; i < entries.size(); ++i) {
        const int32_t title = strips[i - firstFar];
        const bool firstHalf = title == 1519 || title == 2800 || title == 2802;
        // The girth follows from the ring's sweep even if the ring itself was skipped: 180 gives
        // pi * W, 90 half of that.
        const double G = entries[i].sweep * W * Pi / 180;
        int w = 0, v = 0;
        switch (title) {
        case 1519: w = F[0]; v = 1; break;
        case 1518: w = F[1]; break;
        case 2800: w = 1; v = K1[0]; break;
        case 2801: v = K1[1]; break;
        case 2802: w = K2[0]; v = 1; break;
        case 2803: w = K2[1]; break;
        }
        // The offset depends on the square of the sine and repeats every 180 degrees, so a quarter
        // at 180 to 270 can be given as 0 to 90. Turning the main by 90 swaps which quarter of a
        // half starts at 0 and which at 90.
        auto range = [&](double& U, double& V) {
            double X = 0;
            if (title == 1518 || title == 1519) {
                U = q;
                V = q + 180;
                return;
            }
            if ((title == 2801 && q == 90) || (title == 2803 && q == 0) || (title == 2800 && q == 0) ||
                (title == 2802 && q == 90))
                X = 90;
            U = X;
            V = X + 90;
        };
        beginPart();
        beginIsland(IslandOuter, 1);
        edge(d0 + straight, 0, w, w, w, StripMarks);
        double sR = 0, sL = 0;
        // The halves lie head to tail: the first has its cone end on the right and its far end on
        // the left, the second the other way round. A saddle is drawn only where there is no
        // far-end ring, that is when E2 / 2 is at least W.
        if ((firstHalf && coneSurface) || (!firstHalf && farSurface)) {
            beginConnectorTypePath(1);
            lineBy(0, -G);
        } else {
            beginPath(LeftSide, CutLayer);
            if (saddle && !firstHalf) {
                double U = 0, V = 0;
                range(U, V);
                sR = drawSaddleEdge(d0, U, V, n, 1, -1);
            } else {
                lineBy(0, -G);
            }
        }
        finishPath();
        // With the main turned the saddle starts at the truncated depth d0, and its end lies its fraction
        // beyond d0: the edge back takes that fraction up (d0 itself is already in it), so the outline closes.
        if (d0 > 0 && title != 2801)
            sR = sR > 0 ? sR - d0 : 0;
        edge(d0 + sR + straight, 180, v, v, v, StripMarks);
        if ((firstHalf && farSurface) || (!firstHalf && coneSurface)) {
            beginConnectorTypePath(1);
            lineBy(0, G);
        } else {
            beginPath(LeftSide, CutLayer);
            if (saddle && firstHalf) {
                double U = 0, V = 0;
                range(U, V);
                sL = drawSaddleEdge(d0, U, V, n, -1, 1);
            } else {
                lineBy(0, G);
            }
        }
        finishPath();
        // The closing correction works only on a straight opening edge; an arc found first is
        // ignored.
        PathElement* first = FirstStroke(currentIsland);
        if (first && first->kind != KindLine)
            first = nullptr;
        // The strip is closed by moving the start of its first edge: outwards by the last offset
        // when d0 is 0, or inwards by d0 when the saddle ended at offset 0.
        if (first && ((sL > 0 && d0 == 0) || (sL < 0 && d0 > 0)))
            ExtendLineElement(first, sL, 0);
        // The saddle depth is truncated to whole units: the saddle then ends short of the first edge's start
        // by the fraction, which the first edge takes up so that the outline closes.
        double penX = 0, penY = 0;
        penPosition(penX, penY);
        if (first) {
            // With straight = 300, d0 = 13 and a true depth of 13.40, the first half's saddle ends
            // 0.40 left of the start, and the first edge grows by that much. The limits on height
            // and size keep the step to rounding gaps, so a larger mismatch is not stretched shut.
            const Point3 start = first->startPoint();
            const double gap = start.x - penX;
            if (gap != 0 && std::fabs(start.y - penY) < 1e-9 && std::fabs(gap) < unitScale())
                ExtendLineElement(first, gap, 0);
        }
        finishPiece(title, 90, false);
    }
}

// Both halves are built from n equal sectors, and each step of the inner loop adds one ring
// sector, one cone sector, two collar strips and one body strip. The pieces differ only in the
// flags on their two joint edges.
void ItemClass1273::drawRoundSectorParts(int n, double R0, double d1, double d2, double s, double Ra, double Ha,
                                         double Rb, double Hb, double H0, const int32_t startJoint[2],
                                         const int32_t endJoint[2], const int32_t outer[2])
{
    using namespace cone_ended_parts;
    // An n below 1 must stop here, as the sweep divides by it; n = 3 gives sectors of 60 degrees.
    if (n < 1 || !allFinite({R0, d1, d2, s, Ra, Ha, Rb, Hb, H0}))
        return;
    const double sweep = 180.0 / n;
    const int none = 0;
    for (int pass = 0; pass < 2; ++pass) {
        for (int i = 0; i < n; ++i) {
            // The ring takes its flags from the opposite half to the cone; the collars and the
            // body strip use the cone's flags.
            const int ring = pass == 0 ? 1 : 0, cone = pass == 0 ? 0 : 1;
            // Only the first and last sector of a half touch the centre line and take the outer
            // flag; joints between sectors take the start or end flag. With n = 1 both edges are
            // outer.
            const int j1 = i == 0 ? outer[ring] : startJoint[ring];
            const int j2 = i == n - 1 ? outer[ring] : endJoint[ring];
            const int k1 = i == 0 ? outer[cone] : startJoint[cone];
            const int k2 = i == n - 1 ? outer[cone] : endJoint[cone];
            // The title is set before each draw call here, whereas finishPiece sets it after the
            // outline has been drawn.
            setTitle(pass == 0 ? 3405 : 3406);
            drawConeSegmentPart(R0, d1 / 2, 0, sweep, 4, j2, 2, j1, pass);
            setTitle(pass == 0 ? 3408 : 3407);
            drawConeSegmentPart(R0, d2 / 2, s, sweep, 3, k2, 1, k1, pass);
            setTitle(pass == 0 ? 3410 : 3409);
            drawArcStripPart(Ra, Ha, sweep, none, k2, 3, k1, pass);
            setTitle(pass == 0 ? 3412 : 3411);
            drawArcStripPart(Rb, Hb, sweep, 4, k2, none, k1, pass);
            setTitle(pass == 0 ? 3414 : 3413);
            drawArcStripPart(R0, H0, sweep, 1, k2, 2, k1, pass);
        }
    }
}
