// Gap closing and loop removal: after the paths of an island have been moved by different distances,
// neighbours stand apart at convex corners, cross at concave ones and step where the distance changes. The
// walk visits every junction and makes the contour continuous again; removeLoops then cuts away what
// crossing neighbours enclose.

#include "geometry/ArcElement.h"
#include "geometry/ContourWork.h"
#include "geometry/MarkElement.h"

#include <algorithm>
#include <cmath>
#include <memory>

namespace {

// Steps a bar from one position to another without passing its end.
struct ProgressRun {
    // A count of 0 or less gives a step of 0 and avoids the division. From 0 to 10 in 5 steps,
    // each advance adds 2.
    ProgressRun(ContourProgress* bar, double begin, double end, int steps)
        : bar(bar), position(begin), end(end), step(steps > 0 ? (end - begin) / steps : 0)
    {
    }
    void advance()
    {
        // The cap is needed because inserted elements give the walk more rounds than were planned.
        position = std::min(position + step, end);
        if (bar)
            bar->setPosition(position);
    }
    // A walk may stop before its planned steps are used, so the bar is set to its end outright.
    void finish()
    {
        if (bar)
            bar->setPosition(end);
    }
    // Borrowed, and may be null; position is then still counted.
    ContourProgress* bar;
    double position, end, step;
};

// Corner marks (placed at the pen) give the corner to which steps between allowances are bridged.
bool IsCornerMark(const PathElement* e)
{
    // The kind is tested before the cast, which is valid for marks only.
    return e && e->kind == KindMark && (static_cast<const MarkElement*>(e)->markFlags & MarkAtPen) != 0;
}

// The taper marks of a path (start or end): the value and position of the last one; each is used up.
bool TakeTaperMark(IslandPath& path, int32_t bit, double& angle, Point3& point)
{
    // When no mark carries the bit, angle and point keep the caller's values, so they may be read
    // only after a true answer.
    bool found = false;
    for (PathElement* e : path.elements)
        if (e && e->kind == KindMark && (static_cast<MarkElement*>(e)->markFlags & bit)) {
            auto* mark = static_cast<MarkElement*>(e);
            angle = mark->value;
            point = mark->position;
            // Used up: the landed marks carry flag 1 from their construction, so the bit itself goes.
            mark->markFlags &= ~bit;
            found = true;
        }
    return found;
}

// Meets a's end and b's start at their crossing; both are set back when either refuses the trim.
int JoinAt(PathElement& a, PathElement& b, Point3& point, int bounded, LineDirections& directions)
{
    // Nearly parallel elements would cross far away or not at all, so they are refused before
    // anything is computed. With bounded 1 the crossing must lie on both elements; with 0 they are
    // extended to meet.
    if (Parallel(directions.end(a), directions.start(b), ParallelAngle))
        return 0;
    Point3 first = NoPoint(), second = NoPoint();
    const int n = a.intersect(b, &first, &second, bounded);
    if (n <= 0)
        return 0;
    // A line and an arc can cross twice; the crossing nearer to the junction is the one to use.
    if (n > 1)
        NearerPointFirst(first, second, a.endPoint(), b.startPoint());
    // Both trims are attempted even if the first refuses, so both old ends have to be remembered
    // to undo a half-done join.
    const Point3 oldEnd = a.endPoint(), oldStart = b.startPoint();
    first = Point3::fromPoint2(first);
    const bool endTaken = a.trimEnd(first);
    const bool startTaken = b.trimStart(first);
    if (!endTaken || !startTaken) {
        a.setEndPoint(oldEnd);
        b.setStartPoint(oldStart);
        return 0;
    }
    // Written on success only.
    point = first;
    return 1;
}

// The arc about the centre from p to q the short way round.
PathElement* ShortArc(const Point3& centre, const Point3& p, const Point3& q)
{
    // The radius comes from p alone and q only gives the end angle, so q has to lie equally far
    // from the centre. The negated test also refuses a radius that is not a number.
    const double radius = Distance(centre, p, 0);
    if (!(radius > UnitTolerance()))
        return nullptr;
    const double start = VectorAngle(p.y - centre.y, p.x - centre.x, false, 0.01);
    const double end = VectorAngle(q.y - centre.y, q.x - centre.x, false, 0.01);
    // From 0 to 90 degrees the two sweeps are 270 and 90, so the arc runs counter-clockwise. An
    // exact half circle is a tie and also gets flag 0.
    const bool clockwise = SweepAngle(start, end, true) < SweepAngle(start, end, false);
    return new ArcElement(centre.x, centre.y, radius, start, end, clockwise ? 1 : 0);
}

// The arc that leaves a's end along its direction and arrives at b's start along b's: its centre lies where
// the normals at those two points meet.
PathElement* FilletBetween(const PathElement& a, const PathElement& b, LineDirections& directions)
{
    // With a ending at (0, 0) heading 0 degrees and b starting at (5, 5) heading 90, the normals
    // are x = 0 and y = 5. They meet at (0, 5), which gives a radius of 5.
    const Point3 p = a.endPoint(), q = b.startPoint();
    // Each direction once: neither element changes between the two uses.
    const double across = directions.end(a) + 90, into = directions.start(b) + 90;
    // The length of 1 is immaterial, as the two are intersected unbounded; only their directions
    // count. Parallel normals have no crossing and give no arc.
    LineElement normalA(p.x, p.y, p.x + cosd(across), p.y + sind(across));
    LineElement normalB(q.x, q.y, q.x + cosd(into), q.y + sind(into));
    Point3 first = NoPoint(), second = NoPoint();
    const int n = normalA.intersect(normalB, &first, &second, 0);
    if (n <= 0)
        return nullptr;
    if (n > 1)
        NearerPointFirst(first, second, q, p);
    return ShortArc(Point3::fromPoint2(first), p, q);
}

// ExtendLineElement with the line's direction taken from the walk's record.
void ExtendLine(PathElement& line, double distance, int atEnd, LineDirections& directions)
{
    // A negative distance shortens the line. The direction at the end serves both ends, so this
    // holds for straight lines only.
    if (distance == 0)
        return;
    line.computeExtent();
    line.extendAlong(distance, atEnd, directions.end(line));
}

bool WithinBox(const PathElement& arc, const Point3& p, const Point3& q)
{
    PathElement& e = const_cast<PathElement&>(arc);
    e.computeExtent();
    // An arc is refused only when its box reaches 1.5 times the gap in both directions. For a gap
    // of 2 by 2, a box of 3 by 3 is refused and one of 3 by 2.5 passes.
    const double gapX = std::fabs(p.x - q.x), gapY = std::fabs(p.y - q.y);
    return !(e.extent.width() >= 1.5 * gapX && e.extent.height() >= 1.5 * gapY);
}

// One walk of the gap closing: the record and the element the walk began at, which moves on when a step
// deletes it.
class GapWalk {
public:
    explicit GapWalk(IslandOffset& record) : record(record) {}

    void remove(ElementIterator& at)
    {
        // closeGaps ends its round when it meets startElement again. If that element went without
        // the marker moving on, the comparison would use a dead pointer. When no other element
        // follows, the marker becomes null and the walk ends.
        PathElement* gone = at.element();
        if (gone && gone == startElement) {
            ElementIterator next = NextOf(at);
            startElement = next.element() != gone ? next.element() : nullptr;
        }
        EmptySlot(at);
    }

    int taperMarkedCorners(ElementIterator& a, ElementIterator& b);
    int bridgeAtCornerMark(ElementIterator& a, ElementIterator& b);
    int repairJunction(ElementIterator& a, ElementIterator& b, bool allowanceMode);
    int arcBridge(ElementIterator& a, ElementIterator& b, const Point3& hint);

    IslandOffset& record;
    PathElement* startElement = nullptr;
    LineDirections directions;
};

// Works only where two different paths meet. The answer is the number of taper lines made, and
// anything above 0 tells closeGaps to leave this junction to them.
int GapWalk::taperMarkedCorners(ElementIterator& a, ElementIterator& b)
{
    IslandPath* pa = a.path();
    IslandPath* pb = b.path();
    PathElement* first = a.element();
    PathElement* second = b.element();
    if (!pa || !pb || pa == pb || !first || !second)
        return 0;
    const double t = UnitTolerance();
    int made = 0;
    double angle = 0;
    Point3 point;
    if (TakeTaperMark(*pa, MarkAtEnd, angle, point)) {
        const double allowance = IslandOffset::pathAllowance(*pa);
        if (allowance > t && first->kind == KindLine) {
            // An allowance of 2 at 45 degrees gives a run of 2, but a line of length 3 gives up
            // only half, 1.5. The line is then shortened by the run and a slanted one leads from
            // its new end to the mark.
            const double run = std::min(std::fabs(allowance) / tand(angle), first->length() / 2);
            ExtendLineElement(first, -run, 1);
            pa->append(LineElement::fromPoints(first->endPoint(), point));
            ++made;
        }
    }
    if (TakeTaperMark(*pb, MarkAtStart, angle, point)) {
        const double allowance = IslandOffset::pathAllowance(*pb);
        if (allowance > t && second->kind == KindLine) {
            // The mirror image at the start of the second path: its first line loses the run at
            // its beginning and the slanted line goes in front of it.
            const double run = std::min(std::fabs(allowance) / tand(angle), second->length() / 2);
            ExtendLineElement(second, -run, 0);
            pb->elements.insertAt(LineElement::fromPoints(point, second->startPoint()), 0);
            ++made;
        }
    }
    return made;
}

int GapWalk::bridgeAtCornerMark(ElementIterator& a, ElementIterator& b)
{
    // Three answers steer closeGaps: 1 asks for a straight line across the step, -1 means a corner
    // mark was used and the junction is finished, 0 passes it on to the crossing and the repair.
    if (!record.allowanceMode)
        return 0;
    PathElement* first = a.element();
    PathElement* second = b.element();
    IslandPath* pa = a.path();
    IslandPath* pb = b.path();
    const double allowanceA = IslandOffset::pathAllowance(*pa), allowanceB = IslandOffset::pathAllowance(*pb);
    Point3 bridge = NoPoint();
    const bool negative = allowanceA < 0 || allowanceB < 0;
    if (negative) {
        // Clones, because the edges themselves must not move. Only a side with a positive
        // allowance is set back; a negative one stays where it is, and the crossing of the two
        // becomes the corner.
        std::unique_ptr<PathElement> backA(first->clone()), backB(second->clone());
        if (allowanceA > 0)
            backA->offsetSideways(-allowanceA);
        if (allowanceB > 0)
            backB->offsetSideways(-allowanceB);
        Point3 p1 = NoPoint(), p2 = NoPoint();
        // A crossing on the elements themselves is preferred; extending them is the second choice.
        int n = backA->intersect(*backB, &p1, &p2, 1);
        if (n <= 0)
            n = backA->intersect(*backB, &p1, &p2, 0);
        if (n > 1)
            NearerPointFirst(p1, p2, first->endPoint(), second->startPoint());
        if (n > 0)
            bridge = Point3::fromPoint2(p1);
    }

    // The walk's own iterator passes over marks, so a copy with the wider filter looks at what
    // lies between the two elements.
    ElementIterator between(a);
    between.setFilter(MaskAll);
    between.advance();
    const bool adjacent = between.element() == second;
    // Nothing lies between and the allowances differ, so there is a step without a corner mark to
    // shape it. Seam tags are excepted and go on to the other repairs.
    if (adjacent && std::fabs(allowanceA - allowanceB) > UnitTolerance() && !pa->isSeamTag() && !pb->isSeamTag())
        return 1;

    int result = 0;
    // The count of wraps ends the search should the second element not turn up.
    for (int wraps = 0; !adjacent && wraps < 2 && between.element() && between.element() != second;) {
        PathElement* mark = between.element();
        if (!IsCornerMark(mark)) {
            wraps += between.advance();
            continue;
        }
        Point3 corner = static_cast<MarkElement*>(mark)->position;
        if (negative && !IsNoPoint(bridge)) {
            // An element that cannot be trimmed is flagged rather than deleted here, so a and b
            // still stand on existing elements.
            if (!first->trimEnd(bridge))
                first->setFlag(ElementZeroLength);
            if (!second->trimStart(bridge))
                second->setFlag(ElementZeroLength);
            static_cast<MarkElement*>(mark)->setPosition(bridge);
            corner = bridge;
        }
        // Up to two lines lead over the corner. A side that already ends there needs none, which
        // also keeps zero-length lines out.
        PathElement* toCorner = SamePlace(first->endPoint(), corner) ? nullptr : LineElement::fromPoints(first->endPoint(), corner);
        PathElement* fromCorner =
            SamePlace(corner, second->startPoint()) ? nullptr : LineElement::fromPoints(corner, second->startPoint());
        if (toCorner && fromCorner) {
            Point3 p1 = NoPoint(), p2 = NoPoint();
            // If the line leaving the corner crosses the first element, that element is cut at the
            // crossing and the line towards the corner is dropped. The other branch does the same
            // for the second element. A crossing at the element's own end is no shortcut and does
            // not count.
            if (first->intersect(*fromCorner, &p1, &p2, 1) > 0 && !SamePlace(p1, first->endPoint())) {
                first->setEndPoint(p1);
                fromCorner->setStartPoint(p1);
                delete toCorner;
                toCorner = nullptr;
            } else if (toCorner->intersect(*second, &p1, &p2, 1) > 0 && !SamePlace(p1, second->startPoint())) {
                toCorner->setEndPoint(p1);
                second->setStartPoint(p1);
                delete fromCorner;
                fromCorner = nullptr;
            }
        }
        PathElement* replacement = fromCorner ? fromCorner : toCorner;
        // The mark's slot takes the line leaving the corner, and the line towards it goes in
        // front, giving first, toCorner, fromCorner, second. With neither line the mark is
        // replaced by nothing.
        between.replaceCurrent(replacement, true);
        if (replacement && toCorner && fromCorner)
            between.insert(toCorner, 0);
        result = -1;
        wraps += between.advance();
    }
    return result;
}

int GapWalk::arcBridge(ElementIterator& a, ElementIterator& b, const Point3& hint)
{
    PathElement* first = a.element();
    PathElement* second = b.element();
    const Point3 p = first->endPoint(), q = second->startPoint();
    const double gap = Distance(p, q, 0);
    if (gap < ClosedGap)
        return 1;
    // Below 0.1 a straight line is used instead of an arc.
    if (gap < 0.1) {
        InsertLineBefore(b, p, q);
        return 1;
    }
    if (IsNoPoint(hint)) {
        // Without a hint the gap is spanned by a half circle about its middle: from (0, 0) to (4,
        // 0) the centre is (2, 0) and the radius 2. An arc that is not inserted still belongs to
        // this method and is deleted.
        const Point3 centre((p.x + q.x) / 2, (p.y + q.y) / 2);
        PathElement* half = ShortArc(centre, p, q);
        if (half && WithinBox(*half, p, q))
            b.insert(half, 0);
        else
            delete half;
        return 0;
    }
    PathElement* fillet = FilletBetween(*first, *second, directions);
    if (!fillet)
        return 0;
    // An arc that swings far beyond the gap would distort the contour, so it is dropped and the
    // gap remains.
    if (!WithinBox(*fillet, p, q)) {
        delete fillet;
        return 0;
    }
    b.insert(fillet, 0);
    return 1;
}

int GapWalk::repairJunction(ElementIterator& a, ElementIterator& b, bool allowanceMode)
{
    // The cases below are tried in order and the first that fits ends the repair with 1; 0 means
    // none did. The iterators are references because case 5 may move them, so closeGaps reads
    // their elements again afterwards.
    PathElement* first = a.element();
    PathElement* second = b.element();
    if (!first || !second)
        return 0;
    const double t = UnitTolerance();
    const double dA = std::fabs(record.edgeDistance(*a.path())), dB = std::fabs(record.edgeDistance(*b.path()));
    // Kept because a join moves both ends, while the spike test and the rounding still need the
    // places before it.
    const Point3 oldEnd = first->endPoint(), oldStart = second->startPoint();
    const double gap = Distance(oldEnd, oldStart, 0);

    // 1. Kerf compensation first tries the crossing of the two unbounded.
    Point3 meeting;
    if (record.kerfMode && !allowanceMode && JoinAt(*first, *second, meeting, 0, directions)) {
        // For a gap of 1, a crossing 1.5 from both old ends is accepted at once, and one 2.5 from
        // either is examined as a possible spike.
        const bool far = Distance(meeting, oldEnd, 0) > 2 * gap || Distance(meeting, oldStart, 0) > 2 * gap;
        if (!far || record.allowanceMode)
            return 1;
        // 7. A far crossing at a sharp outside corner is a spike the kerf cannot follow: round it.
        const double toEnd = Distance(meeting, oldEnd, 0), toStart = Distance(meeting, oldStart, 0);
        // Besides the sharp turn, the crossing has to lie well beyond what the edges were moved:
        // with both moved by 1, a crossing 2 away from both old ends qualifies, as 2 > 1.5.
        const bool spike = DeltaAngle(directions.end(*first) + 180, directions.start(*second), true) > 280 &&
                           ((toEnd > 10 * dA && toStart > 10 * dB) || (toEnd > 1.5 * dA && toStart > 1.5 * dB));
        if (spike) {
            // The join has already brought both elements to the crossing. Drawing two lines back
            // by the same amount, the shorter of the two distances, leaves both ends equally far
            // from it, which is what lets one circle touch both: distances of 3 and 5 give 3 on
            // each side.
            const double cut = std::min(toEnd, toStart);
            if (first->kind == KindLine)
                ExtendLine(*first, -cut, 1, directions);
            else
                first->setEndPoint(oldEnd);
            if (second->kind == KindLine)
                ExtendLine(*second, -cut, 0, directions);
            else
                second->setStartPoint(oldStart);
            arcBridge(a, b, meeting);
        }
        return 1;
    }

    // 2. A gap within ten point matches is snapped.
    if (gap < 10 * t) {
        // A line can take the small shift. If neither element is a line, their shapes are left
        // alone and a tiny line fills the gap.
        if (first->kind == KindLine)
            first->setEndPoint(oldStart);
        else if (second->kind == KindLine)
            second->setStartPoint(oldEnd);
        else
            InsertLineBefore(b, oldEnd, oldStart);
        return 1;
    }

    // 3. An arc meets its neighbour along its tangent.
    const bool tangentA = first->kind == KindArc && (second->kind == KindArc || allowanceMode);
    const bool tangentB = second->kind == KindArc && (first->kind == KindArc || allowanceMode);
    if (tangentA || tangentB) {
        // Only the direction of the helper lines matters, as they are joined unbounded, but they
        // need some length; hence at least 1.
        const double reach = std::max(gap, 1.0);
        std::unique_ptr<PathElement> leave(
            tangentA ? LineElement::fromPoints(oldEnd, oldEnd.offsetPolar(reach, first->endAngle())) : nullptr);
        std::unique_ptr<PathElement> arrive(
            tangentB ? LineElement::fromPoints(oldStart.offsetPolar(-reach, second->startAngle()), oldStart) : nullptr);
        // A side without a helper takes part itself, so the join trims the real element there.
        PathElement& from = leave ? *leave : *first;
        PathElement& to = arrive ? *arrive : *second;
        if (JoinAt(from, to, meeting, 0, directions)) {
            // The leaving tangent goes in before the arriving one, which puts them in contour
            // order. Helpers that found no crossing are deleted by their owners.
            if (leave)
                b.insert(leave.release(), 0);
            if (arrive)
                b.insert(arrive.release(), 0);
            return 1;
        }
    }

    // 4. A plain convex corner of two edges moved alike: removeLoops joins it at the crossing.
    const double r = std::min(dA, dB);
    // Steps back from the first edge's end to the corner it came from, then out along the second
    // edge's normal. With r = 1, an end at (0, 1) heading 0 leads back to (0, 0), and a second
    // edge heading 270 must then start at (1, 0). If it does, both edges left one corner by the
    // same distance, and the gap is deliberately left open.
    const double a1 = directions.end(*first) + 90, a2 = directions.start(*second) + 90;
    if (r > 0 && NormaliseAngle(a1 - a2) < 270) {
        const Point3 centre = oldEnd.offsetPolar(r, a1 + 180);
        if (SamePlace(centre.offsetPolar(r, a2), oldStart))
            return 1;
    }

    // 5. The crossing of the two unbounded, notch pieces giving way to their neighbours.
    for (int round = 0; round < 10; ++round) {
        // Read again each round, since removing a notch piece moves a or b to another neighbour.
        first = a.element();
        second = b.element();
        if (!first || !second || first == second)
            break;
        if (JoinAt(*first, *second, meeting, 0, directions))
            return 1;
        if (first->hasFlag(ElementNotchPiece)) {
            // The iterator moves to the neighbour before the slot is emptied, and the copy keeps
            // the place to be emptied.
            ElementIterator gone(a);
            a = PreviousOf(a);
            remove(gone);
        } else if (second->hasFlag(ElementNotchPiece)) {
            ElementIterator gone(b);
            b = NextOf(b);
            remove(gone);
        } else {
            break;
        }
    }
    first = a.element();
    second = b.element();
    if (!first || !second)
        return 0;

    // 6. Nearly one direction: the two meet half-way, or a line bridges the step.
    const double turn = DeltaAngle(directions.end(*first), directions.start(*second), false);
    // The smaller way round is compared, so a turn of 359.5 degrees counts as 0.5. From 1 degree
    // on, the junction is given up.
    if (std::min(turn, 360 - turn) >= 1)
        return 0;
    const Point3 end = first->endPoint(), start = second->startPoint();
    const double angleA = directions.end(*first), angleB = directions.start(*second);
    const Point3 middle((end.x + start.x) / 2, (end.y + start.y) / 2);
    // The move to the middle is a trial. It stays only if neither direction changes by more than
    // the unit tolerance; otherwise both ends go back and a line fills the step.
    first->setEndPoint(middle);
    second->setStartPoint(middle);
    auto kept = [t](double before, double after) {
        const double d = DeltaAngle(before, after, false);
        return std::min(d, 360 - d) <= t;
    };
    if (!kept(angleA, directions.end(*first)) || !kept(angleB, directions.start(*second))) {
        first->setEndPoint(end);
        second->setStartPoint(start);
        InsertLineBefore(b, end, start);
    }
    return 1;
}

} // namespace

int IslandOffset::closeGaps(ElementIterator& start, int strict, ContourProgress* progress, double end, double begin)
{
    // A record without an island takes the one the iterator stands on.
    if (!island)
        island = start.island;
    ElementIterator it(start);
    it.setFilter(MaskContour);
    if (!it.isValid()) {
        if (progress)
            progress->setPosition(end);
        return 1;
    }
    // Counted before the walk starts, and it sizes both the bar and the guard: 10 elements allow
    // 104 rounds, enough for added junctions yet still finite.
    const int n = it.count();
    ProgressRun bar(progress, begin, end, n + 1);
    GapWalk walk(*this);
    // The round is complete when the walk returns here; GapWalk::remove moves the marker if this
    // element is deleted.
    walk.startElement = it.element();
    int result = 1;
    int revisit = 0;
    // Each junction is visited once round, and a few again after a gap; inserted elements add junctions.
    for (int guard = 4 * n + 64; guard > 0; --guard) {
        // The walk's place follows its element through the insertions the steps make.
        it.remember();
        ElementIterator next = NextOf(it);
        PathElement* first = it.element();
        PathElement* second = next.element();
        if (!first || !second)
            break;
        const Point3 p = first->endPoint(), q = second->startPoint();
        // A stroke's two ends are no junction.
        const bool strokeEnds = island->kind == IslandOpen && it.isAfter(next);
        // A contour of one element, such as a full circle, has itself as neighbour and is left
        // out, as are gaps too small to matter.
        if (first != second && !strokeEnds && !SamePlace(p, q) && Distance(p, q, 0) > ClosedGap) {
            // The next two advances skip the stop test, so a gap closed just before the starting
            // element carries the walk past it and the changed junctions there are looked at
            // again.
            revisit = 2;
            // From the most specific to the most general: taper marks, a corner mark, a crossing
            // on the elements, then the repair cases. Marks come first because they prescribe a
            // shape that a plain crossing would override.
            if (walk.taperMarkedCorners(it, next) == 0) {
                const int h = walk.bridgeAtCornerMark(it, next);
                if (h > 0) {
                    // The ends read at the top of the round still hold, as an answer of 1 comes
                    // back before anything is changed.
                    InsertLineBefore(next, p, q);
                } else if (h == 0) {
                    Point3 meeting;
                    if (!JoinAt(*first, *second, meeting, 1, walk.directions) &&
                        !walk.repairJunction(it, next, allowanceMode != 0)) {
                        // Reported even when the line below closes the gap: 0 means that at least
                        // one junction had no proper join. Without strict, and with both paths
                        // moved alike, the gap stays open for removeLoops.
                        result = 0;
                        PathElement* a = it.element();
                        PathElement* b = next.element();
                        if (a && b && (strict || edgeDistance(*it.path()) != edgeDistance(*next.path())))
                            InsertLineBefore(next, a->endPoint(), b->startPoint());
                    }
                }
            }
        }
        bar.advance();
        // Counterpart of remember at the top of the round: steps may have put elements in front of
        // this one, so its place has to be found again before advancing.
        it.locateAndForget();
        if (!it.isValid())
            break;
        it.advance();
        if (revisit > 0) {
            --revisit;
            continue;
        }
        if (!walk.startElement || it.element() == walk.startElement)
            break;
    }
    // Left until the walk is over, because the iterators depend on the paths and slots staying in
    // place.
    island->purgeEmptyPaths(true);
    island->invalidate(true);
    bar.finish();
    return result;
}

int IslandOffset::removeLoops(ContourProgress* progress, double end, double begin)
{
    ElementIterator it(MaskContour, island);
    if (!island || !it.isValid()) {
        if (progress)
            progress->setPosition(end);
        return 1;
    }
    const int n = it.count();
    // Twelve steps more than there are elements, so a closed contour is followed past its start
    // and cuts made there are seen again. With 20 elements that is 32 steps and a search depth of
    // 8.
    const int steps = n + 12;
    ProgressRun bar(progress, begin, end, steps);
    const int depth = steps / 4;
    // A possible cut: from gets the point as its end, to gets it as its start, and what lies
    // between them goes. The lower the score, the better.
    struct Candidate {
        ElementIterator from, to;
        Point3 point;
        double score;
    };
    for (int s = 0; s < steps && it.isValid(); ++s) {
        ElementIterator next = NextOf(it);
        PathElement* a = it.element();
        PathElement* b = next.element();
        const bool strokeEnds = island->kind == IslandOpen && it.isAfter(next);
        if (a && b && a != b && !strokeEnds && !SamePlace(a->endPoint(), b->startPoint()) && !MarkedForRemoval(a) &&
            !MarkedForRemoval(b)) {
            // Allowances of 5 and 1 give 2 * 5 * 2 = 20. The floor of 2 on each side keeps the
            // limit at 8 or more.
            const double limit = 2 * std::max(2.0, std::fabs(pathAllowance(*it.path()))) *
                                 std::max(2.0, std::fabs(pathAllowance(*next.path())));
            Point3 point;
            double change1 = 0, change2 = 0;
            // When the neighbours themselves meet, moving the two ends is enough and nothing has
            // to be removed.
            if (BestCornerIntersection(point, change1, change2, *a, *b)) {
                a->setEndPoint(point);
                b->setStartPoint(point);
            } else {
                // The nearest elements within each path that meet the other side of the junction.
                std::vector<Candidate> forward, backward;
                auto score = [](PathElement& from, PathElement& to, const Point3& p, int i, double& out) {
                    // Tried on clones, as most candidates are only compared. The score multiplies
                    // the distance in elements by the length each side loses: 2 elements away with
                    // losses of 3 and 0.5 gives 3. A refused trim rules the candidate out.
                    std::unique_ptr<PathElement> x(from.clone()), y(to.clone());
                    const double lengthX = x->length(), lengthY = y->length();
                    if (!x->trimEnd(p) || !y->trimStart(p))
                        return false;
                    out = i * std::fabs(x->length() - lengthX) * std::fabs(y->length() - lengthY);
                    return true;
                };
                // Forward from b for an element that meets a, backward from a for one that meets b.
                auto search = [&](ElementIterator walker, bool ahead, std::vector<Candidate>& found) {
                    // The walker is a copy, so the walk's own place stays put. The search ends at
                    // the path's boundary, so a cut does not swallow elements beyond the two paths
                    // at the junction.
                    for (int i = 1; i <= depth; ++i) {
                        if (ahead ? walker.isLastInPath() : walker.isFirstInPath())
                            break;
                        if (ahead)
                            walker.advance();
                        else
                            walker.retreat();
                        PathElement* e = walker.element();
                        if (e == (ahead ? a : b))
                            break;
                        PathElement& from = ahead ? *a : *e;
                        PathElement& to = ahead ? *e : *b;
                        Point3 p1 = NoPoint(), p2 = NoPoint();
                        double value = 0;
                        if (from.intersect(to, &p1, &p2, 1) > 0 && score(from, to, p1, i, value))
                            found.push_back({ahead ? it : walker, ahead ? walker : next, Point3::fromPoint2(p1), value});
                    }
                };
                search(next, true, forward);
                search(it, false, backward);
                const Candidate* chosen = nullptr;
                // With candidates on both sides, the lowest score below the limit wins, and if
                // none is below it the junction stays as it is. With one side only, the first
                // found, which is the nearest, is taken without regard to the limit.
                if (!forward.empty() && !backward.empty()) {
                    for (const auto* list : {&forward, &backward})
                        for (const Candidate& c : *list)
                            if (c.score < limit && (!chosen || c.score < chosen->score))
                                chosen = &c;
                } else if (!forward.empty()) {
                    chosen = &forward.front();
                } else if (!backward.empty()) {
                    chosen = &backward.front();
                }
                if (chosen) {
                    ElementIterator from(chosen->from), to(chosen->to);
                    from.element()->setEndPoint(chosen->point);
                    to.element()->setStartPoint(chosen->point);
                    // If from is the third element and to the sixth, the fourth and fifth are
                    // emptied. Their slots remain, so the iterators can still step over them, and
                    // the guard bounds the run should the target not be reached.
                    ElementIterator between = NextOf(from);
                    for (int guard = (int)(forward.size() + backward.size()) + 11;
                         guard > 0 && between.element() != to.element(); --guard) {
                        EmptySlot(between);
                        between.advance();
                    }
                    // After a backward cut the old place is one of the emptied slots, so the walk
                    // goes on from the element that was kept.
                    it = from;
                }
            }
        }
        bar.advance();
        it.advance();
    }
    removeFlaggedElements();
    bar.finish();
    return 1;
}

int IslandOffset::finishIsland(ElementIterator& start)
{
    if (!island)
        island = start.island;
    // Flagged elements go first, or the gap walk would join neighbours to something about to
    // vanish. A new iterator follows because start may stand on one of them; start only supplies
    // the island.
    removeFlaggedElements();
    ElementIterator it(MaskContour, island);
    if (!island || !it.isValid())
        return 0;
    closeGaps(it, 0, nullptr, 0, 0);
    // Relies on closeGaps having run: what is still open by then is a junction left for this step
    // to cut at a crossing.
    removeLoops(nullptr, 0, 0);
    removeFlaggedElements();
    // Allowances are applied once.
    for (IslandPath* path : island->paths)
        if (path)
            path->allowanceFlag = 0;
    // Means that there was a contour to work on, not that all gaps closed; the two steps' own
    // answers are not passed on.
    return 1;
}

int IslandOffset::finishCurrentIsland()
{
    // Needs a current island; without one there is nothing to finish and the answer is 0.
    if (!island)
        return 0;
    ElementIterator it(MaskAllPaths, island);
    return finishIsland(it);
}
