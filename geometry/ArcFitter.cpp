/*
 * Greedily replaces stretches of consecutive lines and arcs by one line, arc or circle. At part
 * level the source is copied and each island of the copy gets its own fitter, which lists the runs
 * of fittable elements and then fits them in turn. Fitting a run first samples it into vertices,
 * midpoints and directions; the line and arc tests read those samples by vertex index, so they
 * must be filled beforehand. Replaced elements are deleted and their slots nulled, and the empty
 * slots are purged after the last run.
 */
#include "geometry/ArcFitter.h"

#include "foundation/Trig.h"
#include "geometry/ArcElement.h"
#include "geometry/CircleElement.h"
#include "geometry/Island.h"
#include "geometry/LineElement.h"
#include "geometry/Part.h"

#include <cmath>
#include <memory>

namespace {

// Directions of very short pieces keep their true angle: the plain vector angle would round a piece
// shorter than its tolerance in x to straight up or down.
double Direction(const Point3& from, const Point3& to)
{
    return VectorAngle(to.y - from.y, to.x - from.x, true, 0.01);
}

// An angle difference folded into [0, 180].
double AngleApart(double a, double b)
{
    // 350 and 10 lie 340 apart, which folds to 20.
    double d = std::fabs(NormaliseAngle(a) - NormaliseAngle(b));
    return d > 180 ? 360 - d : d;
}

// Folded into [-180, 180].
double SignedTurn(double turn)
{
    // A turn of 270 comes back as -90, a turn to the right.
    turn = NormaliseAngle(turn);
    return turn > 180 ? turn - 360 : turn;
}

// The projection parameter is clamped to the segment, so a point past an end is measured to that
// end: from (13,4) to the segment (0,0)-(10,0) it is 5, not 4. A segment of no length counts as
// its first point.
double DistanceToSegment(const Point3& p, const Point3& a, const Point3& b)
{
    double dx = b.x - a.x, dy = b.y - a.y;
    double squared = dx * dx + dy * dy;
    double t = squared > 0 ? ((p.x - a.x) * dx + (p.y - a.y) * dy) / squared : 0;
    t = t < 0 ? 0 : (t > 1 ? 1 : t);
    return std::hypot(p.x - (a.x + t * dx), p.y - (a.y + t * dy));
}

// A null slot does not fit, so it breaks a run as an element of another kind does.
bool FitsByKind(const PathElement* element)
{
    return element && (element->kind == KindLine || element->kind == KindArc);
}

// A circle through three points far enough apart that no fitting would ever prefer it to a line.
constexpr double LargestRadius = 1e9;

} // namespace

// ------------------------------------------------------------------------------------------------
// IslandFitter

IslandFitter::IslandFitter(Island* island, bool outer, double insideTolerance, double outsideTolerance,
                           double openTolerance, double closeness, int maxTurn)
    : insideTolerance(insideTolerance), outsideTolerance(outsideTolerance), openTolerance(openTolerance),
      closeness(closeness), maxTurn(maxTurn), outer(outer ? 1 : 0), island(island), position(0, island),
      walkEnd(0, island), runStart(0, island), runEnd(0, island)
{
    open = island && island->kind == IslandOpen ? 1 : 0;
}

int IslandFitter::fitIsland(bool fitArcs, bool fitLines)
{
    if (!island)
        return 0;
    position.attach(island);
    if (!position.isValid() || position.count() < minRun)
        return 0;
    // The runs are found first: fitting only empties slots, so their places stay good.
    struct Run {
        int path;
        int first;
        int last;
    };
    std::vector<Run> runs;
    for (int p = 0; p < island->pathCount(); ++p) {
        IslandPath* path = island->path(p);
        if (!path)
            continue;
        int first = -1;
        // Runs one index past the end, where the null element closes a run that reaches the end of
        // the path. Line, line, empty slot, arc gives the run 0 to 1; the lone arc is shorter than
        // minRun and is left alone.
        for (int i = 0; i <= path->count(); ++i) {
            PathElement* element = i < path->count() ? path->element(i) : nullptr;
            if (FitsByKind(element)) {
                if (first < 0)
                    first = i;
                continue;
            }
            if (first >= 0 && i - first >= minRun)
                runs.push_back({p, first, i - 1});
            first = -1;
        }
    }
    for (const Run& run : runs) {
        runStart.attach(island);
        runStart.pathIndex = run.path;
        runStart.elementIndex = run.first;
        runEnd.assign(runStart);
        runEnd.elementIndex = run.last;
        position.assign(runStart);
        fitRun(fitArcs, fitLines);
    }
    // Purging shifts indexes, so it has to wait until every recorded run is fitted.
    island->purgeEmptyPaths(true);
    island->invalidate(true);
    return 1;
}

double IslandFitter::toleranceFor(bool leftOfTravel) const
{
    if (open)
        return openTolerance;
    return leftOfTravel ? insideTolerance : outsideTolerance;
}

bool IslandFitter::lineFits(int s, int e) const
{
    const Point3& a = vertices[size_t(s)];
    const Point3& b = vertices[size_t(e)];
    // Back from the end in half steps: vertices at whole steps, element middles in between.
    for (int half = 2 * (e - s) - 1; half >= 1; --half) {
        const Point3& p = half % 2 ? midpoints[size_t(s + half / 2)] : vertices[size_t(s + half / 2)];
        // The cross product is positive for a point left of the travel from a to b, which selects
        // the tolerance.
        double side = (b.x - a.x) * (p.y - a.y) - (b.y - a.y) * (p.x - a.x);
        if (DistanceToSegment(p, a, b) > toleranceFor(side > 0))
            return false;
    }
    return true;
}

// The caller owns the arc returned. The samples decide the sense of travel, and the result is
// refused unless its end tangents and end points agree with the run.
ArcElement* IslandFitter::arcThrough(int s, int e, bool wholeContour) const
{
    if (e >= int(vertices.size()))
        return nullptr;
    const Point3& v1 = vertices[size_t(s)];
    const Point3& v2 = vertices[size_t((s + e) / 2)];
    const Point3& v3 = vertices[size_t(e)];
    // Ends that meet give no arc: the bisectors would cross wherever rounding put them, and the arc would
    // have no sweep. A whole contour becomes a circle from the run that stops one vertex short.
    if (v1.distanceTo(v3) <= closeness)
        return nullptr;
    // The crossing of the perpendicular bisectors, measured from the first point.
    double bx = v2.x - v1.x, by = v2.y - v1.y;
    double cx = v3.x - v1.x, cy = v3.y - v1.y;
    double d = 2 * (bx * cy - by * cx);
    // Zero when the three points are collinear, where the bisectors never cross. For (0,0), (1,1),
    // (2,0) d is -4 and the centre comes out at (1,0) with radius 1.
    if (d == 0)
        return nullptr;
    double b2 = bx * bx + by * by, c2 = cx * cx + cy * cy;
    double ux = (cy * b2 - by * c2) / d;
    double uy = (bx * c2 - cx * b2) / d;
    double radius = std::hypot(ux, uy);
    // Written as a negated range so that a radius that is not a number is refused too.
    if (!(radius >= 1e-10 && radius < LargestRadius))
        return nullptr;
    Point3 centre(v1.x + ux, v1.y + uy);

    bool clockwise = SignedTurn(Direction(v2, v3) - Direction(v1, v2)) < 0;
    double a1 = Direction(centre, v1), a2 = Direction(centre, v2), a3 = Direction(centre, v3);
    double startTangent, endTangent;
    if (clockwise) {
        startTangent = NormaliseAngle(a1 - 90);
        endTangent = NormaliseAngle(a3 - 90);
        // Unwinds the angles so that they fall steadily from a1 through a2 to a3. Angles 10, 350
        // and 300 become 10, -10 and -60, so the halves measure 20 and 50 degrees.
        while (a2 > a1)
            a2 -= 360;
        while (a3 > a2)
            a3 -= 360;
        if (!wholeContour && (a1 - a2 > 170 || a2 - a3 > 170))
            return nullptr;
    } else {
        startTangent = NormaliseAngle(a1 + 90);
        endTangent = NormaliseAngle(a3 + 90);
        while (a2 < a1)
            a2 += 360;
        while (a3 < a2)
            a3 += 360;
        if (!wholeContour && (a2 - a1 > 170 || a3 - a2 > 170))
            return nullptr;
    }
    if (AngleApart(startTangent, directions[size_t(s)]) > maxTurn ||
        AngleApart(endTangent, directions[size_t(e - 1)]) > maxTurn)
        return nullptr;
    auto arc = std::make_unique<ArcElement>(centre.x, centre.y, radius, NormaliseAngle(a1), NormaliseAngle(a3),
                                            clockwise ? 1 : 0);
    // The end points are worked out again from the stored angles, as the joints to the
    // neighbouring elements hold only if they land on the vertices.
    if (arc->pointAt(arc->angleStart).distanceTo(v1) > closeness ||
        arc->pointAt(arc->angleEnd).distanceTo(v3) > closeness)
        return nullptr;
    return arc.release();
}

bool IslandFitter::arcFits(const ArcElement& arc, int s, int e) const
{
    Point3 centre = arc.centre();
    auto within = [&](const Point3& p) {
        double h = p.distanceTo(centre) - arc.r;
        // A point this near the circle passes on either side, even when that side's tolerance is
        // smaller.
        if (std::fabs(h) < closeness)
            return true;
        if (open)
            return std::fabs(h) <= openTolerance;
        // Beyond a clockwise arc's radius lies its left side.
        return arc.clockwise ? h >= -outsideTolerance && h <= insideTolerance
                             : h >= -insideTolerance && h <= outsideTolerance;
    };
    // Midpoint k belongs to the element from vertex k to k + 1, so the one at e lies beyond the
    // arc and is not tested.
    for (int k = s; k <= e; ++k)
        if (!within(vertices[size_t(k)]) || (k < e && !within(midpoints[size_t(k)])))
            return false;
    return true;
}

int IslandFitter::fitRun(bool fitArcs, bool fitLines)
{
    if (!runStart.isValid() || !runEnd.isValid() || runStart.island != island || runEnd.island != island)
        return 0;
    // The slots of the run, in travel order: the fitted elements take the place of the first they replace.
    std::vector<PathElement**> slots;
    // Collects the addresses of the element pointers, so the paths must not be purged or resized
    // until the slots have been rewritten.
    ElementIterator walk(runStart);
    walk.setFilter(0);
    for (;;) {
        slots.push_back(&walk.elementSlot());
        if (walk.equals(runEnd) || walk.advance())
            break;
    }
    int n = int(slots.size());
    vertices.clear();
    midpoints.clear();
    directions.clear();
    for (PathElement** slot : slots) {
        vertices.push_back((*slot)->startPoint());
        midpoints.push_back((*slot)->midPoint());
        directions.push_back(Direction(vertices.back(), midpoints.back()));
    }
    // n elements give n + 1 vertices, so an end index e means that elements s to e - 1 are
    // replaced.
    vertices.push_back((*slots.back())->endPoint());
    directions.push_back(Direction(vertices.back(), midpoints.back()));

    // A run that is the whole of a closed contour may become one circle.
    ElementIterator all(0, island);
    bool wholeContour = all.count() == n && vertices.front().distanceTo(vertices.back()) <= closeness;

    int s = 0;
    while (n - s >= minRun) {
        int bestLine = -1, bestArc = -1;
        std::unique_ptr<ArcElement> arc;
        int failed = 0;
        // Tries ever further ends and keeps the furthest that fits. A failure does not stop the
        // search at once: after a fit at e = 5, ends 6 to 13 may fail before it gives up, and a
        // fit at 9 restarts the count.
        for (int e = s + minRun; e <= n && e - s <= maxSpan && failed < lookAhead; ++e) {
            bool fitted = false;
            if (fitLines && lineFits(s, e)) {
                bestLine = e;
                fitted = true;
            }
            if (fitArcs) {
                std::unique_ptr<ArcElement> candidate(arcThrough(s, e, wholeContour));
                if (candidate && arcFits(*candidate, s, e)) {
                    bestArc = e;
                    arc = std::move(candidate);
                    fitted = true;
                }
            }
            failed = fitted ? 0 : failed + 1;
        }

        PathElement* fitted = nullptr;
        int end = s;
        // The arc wins only if it reaches further than the line; at the same end the line is
        // taken.
        if (bestLine < 0 || bestArc > bestLine) {
            if (bestArc < 0) {
                // Nothing fits from here, so this element stays as it is and the search starts at
                // the next vertex.
                ++s;
                continue;
            }
            // The arc reaches the last vertex before the close, so the circle takes over the
            // closing element as well and uses up the whole run.
            if (wholeContour && s == 0 && bestArc == n - 1) {
                fitted = new CircleElement(arc->cx, arc->cy, arc->r, arc->angleStart, arc->clockwise);
                end = n;
            } else {
                fitted = arc.release();
                end = bestArc;
            }
        } else {
            fitted = LineElement::fromPoints(vertices[size_t(s)], vertices[size_t(bestLine)]);
            end = bestLine;
        }
        // The samples are copies of the points, so later tests do not need the deleted elements.
        // The slot owns the new element.
        delete *slots[size_t(s)];
        *slots[size_t(s)] = fitted;
        for (int k = s + 1; k < end; ++k) {
            delete *slots[size_t(k)];
            *slots[size_t(k)] = nullptr;
        }
        // The next piece starts at the vertex where this one ended, which keeps the chain joined.
        s = end;
    }
    island->invalidate(true);
    return 1;
}

// ------------------------------------------------------------------------------------------------
// ArcFitter

ArcFitter::ArcFitter(Part* source, double insideTolerance, double outsideTolerance, double openTolerance,
                     double closeness, int maxTurn)
    : insideTolerance(insideTolerance), outsideTolerance(outsideTolerance), openTolerance(openTolerance),
      closeness(closeness), maxTurn(maxTurn), source(source)
{
}

// The fitters point into the result's islands, so they go before it.
ArcFitter::~ArcFitter()
{
    islands.deleteAllObjects();
    delete result;
    delete source;
}

// Each call starts again from the unchanged source and deletes the previous result, so pointers
// into that result do not outlast the call.
int ArcFitter::run(bool fitArcs, bool fitLines)
{
    islands.deleteAllObjects();
    delete result;
    result = source ? source->clone(0) : nullptr;
    if (!result)
        return 0;
    for (int i = 0; i < result->islandCount(); ++i) {
        Island* island = result->island(i);
        if (!island)
            continue;
        // The source's island decides the kind; the copy's own kind serves if the source has none
        // at that index.
        Island* original = source->island(i);
        bool outer = original ? original->kind == IslandOuter : island->kind == IslandOuter;
        auto* fitter = new IslandFitter(island, outer, insideTolerance, outsideTolerance, openTolerance, closeness,
                                        maxTurn);
        islands.insertAt(fitter, -1);
        fitter->fitIsland(fitArcs, fitLines);
    }
    result->invalidate(true, true, false);
    return 0;
}
