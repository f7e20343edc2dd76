// The uncut gaps of an island: short stretches the tool leaves standing so that the part stays held in
// the sheet. While the part is edited a gap is only a record (a centre and a width, or the stretch it
// covers with copies of the contour for display); the contour itself changes only on the copy prepared
// for cutting, where each gap mark becomes an "NT0" stretch between a lead-out and a lead-in.

#include "foundation/Trig.h"
#include "geometry/ArcElement.h"
#include "geometry/CircleElement.h"
#include "geometry/GapSet.h"
#include "geometry/GeometryHooks.h"
#include "geometry/GeometryInternal.h"
#include "geometry/Island.h"
#include "geometry/LeadBuilder.h"
#include "geometry/LineElement.h"
#include "geometry/MarkElement.h"

#include <algorithm>
#include <climits>
#include <cmath>

namespace {

// The mark flag that tells a gap mark from the item's own text marks.
constexpr int32_t GapMarkFlag = 32;

// The walk over the contour with the gap marks in it.
constexpr uint32_t MaskContourWithMarks = MaskContour & ~uint32_t(SkipMarks);

// The first point has two meanings: the centre while the gap is only a record, one end of the
// stretch once it is placed.
Point3 GapMiddle(const Gap& gap)
{
    return gap.isPlaced() ? gap.midPoint() : Point3(gap.firstPoint.x, gap.firstPoint.y);
}

// Cuts the element under the iterator at the point (a circle into its two arcs); answers the element that
// now starts there, none past the end of an open island.
PathElement* SplitElementAt(Island& island, ElementIterator& at, const Point3& point)
{
    PathElement* element = at.element();
    if (!element)
        return nullptr;
    if (SamePlace(element->startPoint(), point))
        return element;
    if (SamePlace(element->endPoint(), point)) {
        // The step is made on a copy, so the caller's iterator stays on the element that ends at
        // the point.
        ElementIterator next(at);
        if (next.advance() && !island.isClosed())
            return nullptr;
        return next.element();
    }
    // A circle cannot be shortened by moving its end point, so two arcs take its place. If either
    // arc cannot be made, the circle stays as it was and is itself the answer.
    if (element->kind == KindCircle) {
        PathElement* head = element->pieceTo(point, 1);
        PathElement* tail = element->pieceTo(point, 0);
        if (!head || !tail) {
            delete head;
            delete tail;
            return element;
        }
        at.replaceCurrent(head, true);
        at.path()->elements.insertAt(tail, at.elementIndex + 1);
        island.invalidate(true);
        return tail;
    }
    PathElement* tail = element->pieceTo(point, 0);
    if (!tail)
        return element;
    // The tail has to be made before this, while the element still reaches its old end. The
    // element keeps its identity as the front part, so pointers to it stay good.
    element->setEndPoint(point);
    at.path()->elements.insertAt(tail, at.elementIndex + 1);
    island.invalidate(true);
    return tail;
}

// The element holding the point, looked for backwards from the element before next (from the last element
// when next is none): the first one met is the one a walk back from next came to.
bool FindBackFrom(Island& island, PathElement* next, const Point3& point, ElementIterator& found)
{
    found.attach(&island);
    if (next) {
        if (!found.locateElement(next))
            return false;
        found.retreat();
    } else {
        found.last();
    }
    double reach = 100 * UnitTolerance();
    // The count bounds the search, since on a closed contour a walk back would go round without
    // end.
    for (int left = found.count(); left > 0; --left) {
        if (found.element() && found.element()->distanceTo(point) <= reach)
            return true;
        found.retreat();
    }
    return false;
}

// Moves the elements from the first up to, not including, upTo into a new "NT0" path; round the start of a
// closed island.
IslandPath* TakeStretch(Island& island, PathElement* first, PathElement* upTo, bool closed)
{
    auto* untooled = new IslandPath("NT0", 0);
    ElementIterator move(MaskContour, &island);
    if (!move.locateElement(first))
        return untooled;
    for (int left = move.count(); left > 0 && move.element() != upTo; --left) {
        PathElement*& slot = move.elementSlot();
        // The element changes owner: the old path keeps an empty slot, not a shorter list, so the
        // indexes the iterator walks by do not shift. cutGapsAtMarks clears up the emptied paths
        // at the end.
        untooled->append(slot);
        slot = nullptr;
        // A true answer from advance means the walk has passed the end. An open island stops
        // there; a closed one goes on from its start until upTo is met.
        if (move.advance() && !closed)
            break;
    }
    return untooled;
}

// The stretch of one element from start to end. On a circle it runs on round the circle's own start when
// the gap lies across it.
PathElement* PieceBetween(PathElement& element, const Point3& start, const Point3& end)
{
    if (element.kind == KindCircle) {
        auto& circle = static_cast<CircleElement&>(element);
        // Built from the two directions and the circle's own sense of travel: from 350 to 10
        // degrees on a counter-clockwise circle gives an arc of 20 degrees over the start, which
        // two calls of pieceTo could not give.
        auto* piece = new ArcElement(circle.cx, circle.cy, circle.r, circle.directionOf(start), circle.directionOf(end),
                                     circle.clockwise);
        if (piece->length() < UnitTolerance()) {
            delete piece;
            return nullptr;
        }
        return piece;
    }
    PathElement* tail = element.pieceTo(start, 0);
    if (!tail)
        return nullptr;
    // The first cut drops what lies before the start, the second what lies behind the end. The
    // middle piece belongs to the caller; the tail was only a step on the way.
    PathElement* piece = tail->pieceTo(end, 1);
    delete tail;
    return piece;
}

bool HasElements(const IslandPath* path)
{
    return path && path->count() > 0;
}

// A gap inside the contour: the stretch from v/2 before the mark (at) to v/2 after it moves to an "NT0"
// path between a lead-out and a lead-in. False when a walk finds no way along the contour.
bool CutInnerGap(Island& island, ElementIterator& at, const Point3& place, double v, bool closed)
{
    // Both walks need a place on the contour proper, so they are set up from the mark's position
    // before the mark is taken out below.
    ElementIterator after(at);
    after.setMarksExcluded(true);
    ElementIterator before(after);
    before.retreat();
    at.replaceCurrent(nullptr, true);
    Point3 a = place;
    Point3 b = place;
    // The walks move a and b along the contour, not in a straight line: with v = 10 they end 5
    // before and 5 after the mark.
    if (!before.walkDistance(-v / 2, a) || !after.walkDistance(v / 2, b))
        return false;
    // The far end is cut first. If both points lie on one element, its front part still holds a,
    // and the search back from afterGap comes to it first; the earlier iterator may no longer fit
    // after the insertion.
    PathElement* afterGap = SplitElementAt(island, after, b);
    ElementIterator aPos(MaskContour, &island);
    if (!FindBackFrom(island, afterGap, a, aPos))
        return false;
    PathElement* firstInGap = SplitElementAt(island, aPos, a);
    if (!firstInGap)
        return false;
    // The leads are placed while the contour is still whole, because placeGapLead reads the
    // direction of travel from the elements around the point. The contour loses the stretch only
    // after that.
    IslandPath* leadOut = island.placeGapLead(nullptr, a, 2);
    IslandPath* leadIn = island.placeGapLead(nullptr, b, 1);
    IslandPath* untooled = TakeStretch(island, firstInGap, afterGap, closed);
    ElementIterator insertAt(MaskContour, &island);
    bool placedBefore = afterGap && insertAt.locateElement(afterGap);
    for (IslandPath* path : {leadOut, untooled, leadIn}) {
        // A missing template gives a null path and a failed search an empty one; neither may enter
        // the island.
        if (!HasElements(path)) {
            delete path;
            continue;
        }
        // With no element after the gap, which happens when it reaches the end of an open island,
        // the three paths go to the end of the list in the same order.
        if (placedBefore)
            insertAt.insertPath(path, 0);
        else
            island.paths.insertAt(path, -1);
    }
    return true;
}

// A gap across the start: w from the start and w before the end stay uncut, the front half with the lead-in
// after it, the back half with the lead-out before it. False when a walk finds no way along the contour.
bool CutGapAcrossStart(Island& island, double w)
{
    Point3 islandStart, islandEnd;
    ElementStartPoint(island, islandStart, MaskContour);
    ElementEndPoint(island, islandEnd, MaskContour);
    ElementIterator front(MaskContour, &island);
    Point3 p = islandStart;
    if (!front.walkDistance(w, p))
        return false;
    PathElement* afterFront = SplitElementAt(island, front, p);
    // Made afresh after the front cut, as that cut may have put another element into the list.
    ElementIterator back(MaskContour, &island);
    back.last();
    Point3 q = islandEnd;
    if (!back.walkDistance(-w, q))
        return false;
    PathElement* firstBack = SplitElementAt(island, back, q);
    // The second cut may have replaced an element. The loop below stops only at afterFront, by
    // pointer, so if that were gone it would take the whole contour for the front half.
    ElementIterator check(MaskContour, &island);
    if (afterFront && !check.locateElement(afterFront))
        return false;
    IslandPath* leadIn = island.placeGapLead(nullptr, p, 1);
    IslandPath* leadOut = island.placeGapLead(nullptr, q, 2);

    auto* head = new IslandPath("NT0", 0);
    ElementIterator take(MaskAllPaths, &island);
    if (take.isValid()) {
        for (int left = take.count(); left > 0 && take.element() != afterFront; --left) {
            PathElement*& slot = take.elementSlot();
            // This walk covers all paths, so it meets the old lead pieces before the contour. They
            // lead to a start that is no longer cut and are deleted; contour elements move into
            // the head.
            if (take.path()->isLeadPiece())
                delete slot;
            else
                head->append(slot);
            slot = nullptr;
            if (take.advance())
                break;
        }
    }
    auto* tail = new IslandPath("NT0", 0);
    ElementIterator rest(MaskContour, &island);
    // Collects from the back cut to the end of the contour. An empty tail is dropped further down.
    if (firstBack && firstBack != afterFront && rest.locateElement(firstBack)) {
        for (int left = rest.count(); left > 0; --left) {
            PathElement*& slot = rest.elementSlot();
            tail->append(slot);
            slot = nullptr;
            if (rest.advance())
                break;
        }
    }
    // The index grows only for a path that is really inserted: normally the head gets 0 and the
    // lead-in 1, but without a head the lead-in comes first.
    int front0 = 0;
    for (IslandPath* path : {head, leadIn}) {
        if (HasElements(path))
            island.paths.insertAt(path, front0++);
        else
            delete path;
    }
    // The template can carry the name of the contour path it was copied from. Under "NT0" the
    // lead-out would count as part of the uncut stretch.
    if (leadOut && IsNT0(leadOut->name))
        leadOut->name = "CT";
    for (IslandPath* path : {leadOut, tail}) {
        if (HasElements(path))
            island.paths.insertAt(path, -1);
        else
            delete path;
    }
    return true;
}

} // namespace

void Island::setGaps(double width, int32_t count, int32_t atEnds, const Lead* leadTemplate)
{
    // The old set goes first, and restoreGaps also drops the lead templates built for it. A width
    // or count that is not positive therefore just removes the gaps.
    if (gaps) {
        restoreGaps();
        delete gaps;
        gaps = nullptr;
    }
    if (width > 0 && count > 0) {
        gaps = new GapSet(width, count, atEnds, leadTemplate);
        layoutGaps();
    }
}

// Answers 0 when gaps were laid out, -2 when there is no contour, and -1 when there is no set, it
// is no longer pending or the gaps do not fit.
int Island::layoutGaps()
{
    if (!gaps)
        return -1;
    if (!hasElements(MaskContour))
        return -2;
    double w = gaps->width;
    int n = gaps->count;
    double total = length(MaskContour);
    bool closedIsland = isClosed();
    // One gap at the ends of an open island means one at each end. It also keeps n - 1 from being
    // zero as a divisor below.
    if (n == 1 && gaps->atEnds && !closedIsland)
        n = 2;
    // Example for the cases below: a length of 1000 with 4 gaps of 10 leaves 960 to cut.
    double uncut = total - n * w;
    if (!gaps->pending || w == 0 || n == 0 || !(uncut > 0))
        return -1;

    double h = 0, first = 0;
    int inner = 0;
    if (closedIsland) {
        // In the example h is 240. With a gap at the start the inner centres are 250, 500 and 750;
        // without one they are 125, 375, 625 and 875, half a stretch off the start on both sides.
        h = uncut / n;
        first = gaps->atEnds ? h + w : (h + w) / 2;
        inner = gaps->atEnds ? n - 1 : n;
    } else if (gaps->atEnds) {
        // In the example h is 320 and the inner centres are 335 and 665; the end gaps cover 0 to
        // 10 and 990 to 1000.
        h = uncut / (n - 1);
        first = 1.5 * w + h;
        inner = n - 2;
    } else {
        // In the example h is 192 and the centres are 197, 399, 601 and 803, so a cut stretch of
        // 192 stands before the first gap and after the last.
        h = uncut / (n + 1);
        first = 0.5 * w + h;
        inner = n;
    }

    ElementIterator it(MaskContour, this);
    Point3 at = it.element()->startPoint();
    double walked = 0;
    for (int i = 0; i < inner; ++i) {
        double distance = first + i * (h + w);
        // The iterator goes on from the last centre, so it is given only the difference to the
        // next one.
        it.walkDistance(distance - walked, at);
        walked = distance;
        // A gap record, not yet placed: the first point is the centre and the x of the second
        // point is the width.
        gaps->gaps.insertAt(new Gap(at, Point3(w, 0), gaps->leadTemplate), -1);
    }
    if (gaps->atEnds) {
        // A closed contour gets one gap across its start, in two halves; an open one a gap at each end.
        double width = closedIsland ? w / 2 : w;
        ElementIterator front(MaskContour, this);
        Point3 frontAt = front.element()->startPoint();
        front.walkDistance(width / 2, frontAt);
        // Inserted at the front, and the back one at the end, so the set stays in the order of the
        // contour. With halves of 5 the centres lie 2.5 from the start and 2.5 from the end.
        gaps->gaps.insertAt(new Gap(frontAt, Point3(width, 0), gaps->leadTemplate), 0);
        ElementIterator back(MaskContour, this);
        back.last();
        Point3 backAt = back.element()->endPoint();
        back.walkDistance(-width / 2, backAt);
        gaps->gaps.insertAt(new Gap(backAt, Point3(width, 0), gaps->leadTemplate), -1);
    }
    // Turns the records into placed gaps with pieces to draw. Clearing pending afterwards keeps a
    // later layoutGaps from adding a second series.
    relayoutGaps();
    gaps->pending = 0;
    return 0;
}

void Island::relayoutGaps()
{
    if (!gaps)
        return;
    // One placed gap is enough to call restoreGaps, which converts all of them. After this loop
    // every gap holds its centre and width, as the addGap calls below need.
    for (Gap* gap : gaps->gaps) {
        if (gap && gap->isPlaced()) {
            restoreGaps();
            break;
        }
    }
    DynPtrArray<Gap> collected;
    for (Gap* gap : gaps->gaps)
        if (gap)
            collected.insertAt(gap, -1);
    // Only the list is emptied; the old gaps live on in collected, because addGap puts new ones
    // into this same set. They are deleted at the very end.
    gaps->gaps.setSize(0);
    // Gaps are cut in the direction the tool will travel.
    bool turned = needsReversalForDirection();
    if (turned) {
        reverse(false);
        // The list is turned together with the contour, so the gaps are added in the order in
        // which the tool meets them.
        std::reverse(collected.begin(), collected.end());
    }
    // No position is handed on, so addGap does not reverse the island itself; that has been done
    // here once for all gaps. The lead comes from the layer hook again, not from the old gap.
    for (Gap* gap : collected)
        addGap(gap->firstPoint, gap->secondPoint.x, nullptr);
    if (turned)
        reverse(false);
    collected.deleteAllObjects();
}

void Island::addGap(const Point3& centre, double width, ElementIterator* position)
{
    if (!gaps)
        gaps = new GapSet;
    bool turned = false;
    uint32_t oldMask = 0;
    if (position && position->isValid() && needsReversalForDirection()) {
        turned = true;
        // Reversing changes the indexes the position holds, so it remembers its element and looks
        // it up again after each turn. The filter is lifted meanwhile and put back last.
        oldMask = position->setFilter(0);
        position->remember();
        reverse(false);
        position->locate();
    }
    if (Gap* gap = makeGap(centre, width, position))
        gaps->gaps.insertAt(gap, -1);
    if (turned) {
        reverse(false);
        position->locateAndForget();
        position->setFilter(oldMask);
    }
}

Gap* Island::makeGap(const Point3& centre, double width, ElementIterator* position)
{
    ElementIterator at(MaskContour, this);
    if (position && position->isValid()) {
        // Only the indexes are taken over, while the walk keeps its contour filter; a position on
        // a path that is not contour gives no gap.
        at.pathIndex = position->pathIndex;
        at.elementIndex = position->elementIndex;
        if (!at.isValid())
            return nullptr;
    } else if (!(distanceTo(centre, &at, false) < NoValue)) {
        return nullptr;
    }
    // A centre picked beside the contour counts where it meets it.
    Point3 middle = at.element()->closestPoint(centre);
    // Both ends are walked from the same middle, half the width each way along the contour. The
    // iterators end on the elements that hold the ends, which cutGap needs to pick its pieces.
    ElementIterator startAt(at);
    ElementIterator endAt(at);
    Point3 start = middle;
    Point3 end = middle;
    startAt.walkDistance(-width / 2, start);
    endAt.walkDistance(width / 2, end);
    return cutGap(start, end, startAt, endAt);
}

// Builds the gap from copies only and leaves the contour as it is. The gap owns its pieces, and
// the caller owns the gap.
Gap* Island::cutGap(const Point3& start, const Point3& end, const ElementIterator& startPosition,
                    const ElementIterator& endPosition)
{
    ElementIterator first(startPosition);
    ElementIterator last(endPosition);
    Lead settings;
    bool withLead = false;
    // The layer of the path where the gap starts decides about leads; without a hook or a match
    // the gap has none.
    if (auto layerLead = TheGeometryHooks().layerLead)
        if (IslandPath* path = first.path())
            withLead = layerLead(path->name.c_str(), 2, kind, settings);
    auto* gap = new Gap(start, end, withLead ? &settings : nullptr);

    if (first.isValid() && last.isValid()) {
        if (first.equals(last)) {
            // Both ends on one element: a single piece is the whole gap.
            if (PathElement* piece = PieceBetween(*first.element(), start, end))
                gap->elements.insertAt(piece, -1);
        } else {
            // Over several elements the gap is the rest of the first, whole copies of those
            // between and the front of the last. The walk is bounded by the element count in case
            // it never meets the last one.
            if (PathElement* head = first.element()->pieceTo(start, 0))
                gap->elements.insertAt(head, -1);
            ElementIterator walk(first);
            for (int guard = walk.count(); guard > 0; --guard) {
                walk.advance();
                if (walk.equals(last))
                    break;
                gap->elements.insertAt(walk.element()->clone(), -1);
            }
            if (PathElement* tail = last.element()->pieceTo(end, 1))
                gap->elements.insertAt(tail, -1);
        }
    }

    if (gap->lead) {
        buildGapLeadTemplates(*gap->lead);
        IslandPath* leadOut = placeGapLead(&first, start, 2);
        IslandPath* leadIn = placeGapLead(&last, end, 1);
        // The mark parts the contour copies in front of it from the lead pieces behind it.
        gap->elements.insertAt(new MarkElement(), -1);
        Point3 islandStart, islandEnd;
        ElementStartPoint(*this, islandStart, MaskContour);
        ElementEndPoint(*this, islandEnd, MaskContour);
        // A gap that reaches the end of the island has nothing to lead into, and one that begins
        // at its start has nothing to lead out of.
        if (leadIn && !SamePlace(end, islandEnd))
            for (int i = leadIn->count() - 1; i >= 0; --i)
                if (PathElement* element = leadIn->elements.removeAt(i, false))
                    gap->elements.insertAt(element, -1);
        if (leadOut && !SamePlace(start, islandStart))
            for (int i = leadOut->count() - 1; i >= 0; --i)
                if (PathElement* element = leadOut->elements.removeAt(i, false))
                    gap->elements.insertAt(element, -1);
        delete leadIn;
        delete leadOut;
    }
    for (PathElement* element : gap->elements)
        if (element)
            element->computeExtent();
    return gap;
}

// Answers the first gap in the list with a piece closer than the distance, not the nearest one.
// Lead pieces count too, whereas a gap that is only laid out has no pieces and is not found.
int Island::findGapNear(const Point3& point, double distance)
{
    if (!gaps)
        return -1;
    for (int i = 0; i < gaps->gaps.count(); ++i) {
        Gap* gap = gaps->gaps.at(i);
        if (!gap)
            continue;
        for (PathElement* element : gap->elements)
            if (element && element->distanceTo(point) < distance)
                return i;
    }
    return -1;
}

bool Island::removeGap(int index)
{
    // This also takes the -1 with which findGapNear reports that nothing was hit.
    if (index < 0 || !gaps || index >= gaps->gaps.count())
        return false;
    gaps->gaps.removeAt(index, true);
    if (gaps->gaps.count() == 0) {
        // No gap is left to restore here; the call is made for the lead templates, which it
        // deletes.
        restoreGaps();
        delete gaps;
        gaps = nullptr;
    }
    return true;
}

bool Island::removeGapNear(const Point3& point, double distance)
{
    return removeGap(findGapNear(point, distance));
}

void Island::restoreGaps()
{
    if (gaps) {
        for (Gap* gap : gaps->gaps) {
            // A gap only laid out is uncut already: its points are its centre and its width.
            if (!gap || !gap->isPlaced())
                continue;
            // Middle and length are both read before the points get their other meaning: a
            // straight gap from x = 95 to 105 becomes the centre 100 and the width 10.
            Point3 middle = gap->midPoint();
            double covered = gap->length();
            gap->firstPoint = Point3(middle.x, middle.y);
            gap->secondPoint = Point3(covered, 0);
            gap->elements.deleteAllObjects();
        }
    }
    // Without templates the next buildGapLeadTemplates starts anew, which is how changed lead
    // settings come into effect.
    delete gapLeadIn;
    delete gapLeadOut;
    gapLeadIn = gapLeadOut = nullptr;
}

void Island::dropStrayGaps()
{
    if (!gaps)
        return;
    // A set may still be empty because it was never laid out. Without this it would be taken for a
    // set with nothing left and deleted at the end.
    if (gaps->gaps.count() == 0)
        layoutGaps();
    Extent box;
    extents(box, MaskContour);
    double reach = 100 * UnitTolerance();
    // Run backwards, so that a removal does not shift the gaps still to be checked.
    for (int i = gaps->gaps.count() - 1; i >= 0; --i) {
        Gap* gap = gaps->gaps.at(i);
        if (!gap)
            continue;
        Point3 middle = GapMiddle(*gap);
        int pathIndex = -1, elementIndex = -1;
        if (!box.contains(middle, reach) || nearestPathElement(middle, pathIndex, elementIndex) > reach)
            gaps->gaps.removeAt(i, true);
    }
    if (gaps->gaps.count() == 0) {
        restoreGaps();
        delete gaps;
        gaps = nullptr;
    }
}

void Island::shareGaps(Island& other, bool check)
{
    if (!gaps && !other.gaps)
        return;
    // Their gaps are copied before ours are added to them; a later copy would bring our own gaps
    // back to us as duplicates.
    GapSet* theirs = other.gaps ? other.gaps->clone() : nullptr;
    if (gaps) {
        if (other.gaps) {
            for (Gap* gap : gaps->gaps)
                if (gap)
                    other.gaps->gaps.insertAt(gap->clone(), -1);
        } else {
            other.gaps = gaps->clone();
        }
    }
    if (theirs) {
        if (gaps) {
            for (Gap* gap : theirs->gaps)
                gaps->gaps.insertAt(gap, -1);
            // The gaps have moved into our set, so the list is emptied before its holder is
            // deleted.
            theirs->gaps.setSize(0);
            delete theirs;
        } else {
            gaps = theirs;
        }
    }
    // After the exchange both islands hold all the gaps; the check leaves each with those that lie
    // on its own contour.
    if (check) {
        dropStrayGaps();
        other.dropStrayGaps();
    }
}

void Island::pinGaps()
{
    if (!gaps)
        return;
    if (gaps->gaps.count() == 0)
        layoutGaps();
    // The gaps keep their places as centres and widths, and with pending cleared they are no
    // longer worked out from the count.
    restoreGaps();
    gaps->pending = 0;
}

void Island::mergeLeadRecords(Island& other)
{
    // The other lead is taken only if this island has neither a lead-in nor a lead-out of its own.
    if (!lead.hasLeadIn() && !lead.hasLeadOut())
        lead.assign(other.lead);
    if (!other.gaps)
        return;
    if (!gaps) {
        gaps = other.gaps;
        other.gaps = nullptr;
    } else {
        for (int i = 0; i < other.gaps->gaps.count(); ++i)
            if (Gap* gap = other.gaps->gaps.at(i))
                gaps->gaps.insertAt(gap, -1);
        // The pointers are now in our set; emptying the list first keeps the delete from taking
        // the gaps with it.
        other.gaps->gaps.setSize(0);
        delete other.gaps;
        other.gaps = nullptr;
    }
    // The other island has no set any more, so this only drops its lead templates.
    other.restoreGaps();
    // The moved gaps still hold pieces of the other contour; they are cut again here on this one.
    relayoutGaps();
}

void Island::markGaps()
{
    if (!gaps)
        return;
    if (gaps->gaps.count() == 0)
        layoutGaps();
    for (Gap* gap : gaps->gaps) {
        // A mark needs placed end points and a length along the contour, so a single mere record
        // has the whole set laid anew.
        if (gap && !gap->isPlaced()) {
            relayoutGaps();
            break;
        }
    }
    double t = UnitTolerance();
    Point3 islandStart, islandEnd;
    ElementStartPoint(*this, islandStart, MaskContour);
    ElementEndPoint(*this, islandEnd, MaskContour);
    for (Gap* gap : gaps->gaps) {
        if (!gap)
            continue;
        double covered = gap->length();
        // A length a hair below a whole number is that number: the NC output prints gap lengths.
        if (covered + 10 * t - std::trunc(covered) > 1 - t)
            covered = std::trunc(covered + 10 * t);
        Point3 start(islandStart.x, islandStart.y, covered / 10);
        Point3 end(islandEnd.x, islandEnd.y, covered / 10);
        ElementIterator at(MaskContour, this);
        // The sign of the mark's value tells cutGapsAtMarks the case: negative for a gap at the
        // start or end of the island, positive for one inside it.
        if (start.equals(gap->firstPoint)) {
            at.insert(new MarkElement(islandStart, "", GapMarkFlag, -covered), 0);
        } else if (end.equals(gap->secondPoint)) {
            at.last();
            at.insert(new MarkElement(islandEnd, "", GapMarkFlag, -covered), INT_MAX);
        } else {
            Point3 middle = gap->midPoint();
            // The split makes a joint at the middle for the mark to stand in. If the contour
            // cannot be split there, the gap gets no mark.
            if (!at.splitAtPoint(middle))
                continue;
            at.insert(new MarkElement(middle, "", GapMarkFlag, covered), 0);
        }
        invalidate(true);
    }
}

// Answers how many cuts were made, 0 when there is no set or no mark, and -1 when a cut failed and
// the contour was put back.
int Island::cutGapsAtMarks()
{
    if (!gaps)
        return 0;
    for (Gap* gap : gaps->gaps) {
        if (gap) {
            // The first gap in the set supplies the lead settings for all; if it has none, no
            // templates are built here.
            if (gap->lead)
                buildGapLeadTemplates(*gap->lead);
            break;
        }
    }
    double t = UnitTolerance();
    DynPtrArray<PathElement> marks(false);
    ElementIterator walk(MaskContourWithMarks, this);
    // The marks are collected before anything is cut, from the last to the first, because the cuts
    // rearrange the very paths this walk runs over.
    if (walk.last()) {
        do {
            PathElement* element = walk.element();
            if (element->kind == KindMark && static_cast<MarkElement*>(element)->markFlags == GapMarkFlag)
                marks.insertAt(element, -1);
        } while (!walk.retreat());
    }
    if (marks.count() == 0)
        return 0;

    // A gap that finds no place on the contour must not cut a stretch of some other length: the contour is
    // put back whole and the caller hears of it.
    DynPtrArray<IslandPath> kept;
    for (IslandPath* path : paths)
        kept.insertAt(path ? path->clone() : nullptr, -1);
    // Asked once, before the first cut takes stretches out of the contour.
    bool closed = isClosed();
    int made = 0;
    bool acrossStartDone = false;
    for (PathElement* element : marks) {
        auto* mark = static_cast<MarkElement*>(element);
        ElementIterator at(MaskContourWithMarks, this);
        // An earlier cut may have taken this mark away. The pointer is only compared here, and the
        // mark is read only once it has been found.
        if (!at.locateElement(mark))
            continue;
        // Value and place are copied now, since the mark is removed before or during the cut.
        double v = mark->value;
        Point3 place(mark->position.x, mark->position.y);
        // One cut across the start deals with both ends, so of the two negative marks that
        // markGaps sets, the second is only removed.
        if (std::fabs(v) <= t || (v < -t && acrossStartDone)) {
            at.replaceCurrent(nullptr, true);
            continue;
        }
        bool cut = false;
        if (v > t) {
            cut = CutInnerGap(*this, at, place, v, closed);
        } else {
            acrossStartDone = true;
            at.replaceCurrent(nullptr, true);
            cut = CutGapAcrossStart(*this, -v);
        }
        if (!cut) {
            paths.deleteAllObjects();
            // The copies go back into the island as its own paths; kept is then emptied without
            // deleting them, as they have just one owner.
            paths.appendAll(kept);
            kept.setSize(0);
            invalidate(true);
            return -1;
        }
        ++made;
        invalidate(true);
    }
    kept.deleteAllObjects();
    // Emptied slots and paths are cleared only after the last cut, so that they do not disturb the
    // walks in between.
    purgeEmptyPaths(true);
    invalidate(true);
    return made;
}

void Island::buildGapLeadTemplates(const Lead& settings)
{
    // Built once and then reused: other settings have no effect until restoreGaps has dropped the
    // templates.
    if (gapLeadIn || gapLeadOut)
        return;
    ElementIterator first(MaskContour, this);
    Island sample(kind);
    auto* path = first.isValid() ? new IslandPath(*first.path()) : new IslandPath("NT0");
    path->processKind = ProcessContour;
    // The sample is a closed half disc that starts and ends at the origin, heading along the x
    // axis at both. Leads built on it thus fit direction 0 at point (0, 0), and placeGapLead has
    // only to move and turn them.
    path->append(new LineElement(0, 0, 100, 0));
    path->append(new ArcElement(0, 0, 100, 0, 180, 0));
    path->append(new LineElement(-100, 0, 0, 0));
    sample.appendPath(path);
    Lead applied(settings);
    if (applied.inKind >= CustomLeadKind)
        applied.inLength = applied.inShape ? applied.inShape->length() : 0;
    if (applied.outKind >= CustomLeadKind)
        applied.outLength = applied.outShape ? applied.outShape->length() : 0;
    ElementIterator at(MaskContour, &sample);
    LeadBuilder builder(at, applied, true, path->directionCode == 2 || reversed, true);
    int n = sample.pathCount();
    // The builder has put its paths around the sample contour. A first path other than the contour
    // is the lead-in, a last one the lead-out; clearing the slot keeps the sample from deleting
    // it.
    IslandPath*& head = sample.paths.at(0);
    if (head && head != path) {
        gapLeadIn = head;
        head = nullptr;
    }
    IslandPath*& end = sample.paths.at(n - 1);
    if (end && end != path) {
        gapLeadOut = end;
        end = nullptr;
    }
}

// Takes 1 for the lead-in and 2 for the lead-out. The copy belongs to the caller; null means that
// there is no such template or that the point finds no place on the contour.
IslandPath* Island::placeGapLead(ElementIterator* position, const Point3& point, int which)
{
    IslandPath* source = which == 1 ? gapLeadIn : which == 2 ? gapLeadOut : nullptr;
    if (!source)
        return nullptr;
    ElementIterator found(MaskContour, this);
    // The position is only a hint and counts only if it is on this island and within the tolerance
    // of the point. Otherwise the contour is searched.
    if (position && position->island == this && position->isValid() &&
        position->element()->distanceTo(point) <= UnitTolerance()) {
        found.pathIndex = position->pathIndex;
        found.elementIndex = position->elementIndex;
    }
    if (!found.isValid() || found.element()->distanceTo(point) > UnitTolerance())
        if (!(distanceTo(point, &found, false) < NoValue))
            return nullptr;
    PathElement* element = found.element();
    PathElement* before = nullptr;
    PathElement* after = nullptr;
    PathElement* pieceBefore = nullptr;
    PathElement* pieceAfter = nullptr;
    // At a joint the direction comes from the neighbour: a lead-in at the end of an element looks
    // to the next one, a lead-out at the start of an element to the one before.
    if (which == 1 && SamePlace(element->endPoint(), point)) {
        before = element;
        ElementIterator next(found);
        next.advance();
        after = next.element();
    } else if (which == 2 && SamePlace(element->startPoint(), point)) {
        ElementIterator previous(found);
        previous.retreat();
        before = previous.element();
        after = element;
    } else {
        // Within an element two temporary pieces give the directions on either side of the point.
        pieceBefore = element->pieceTo(point, 1);
        pieceAfter = element->pieceTo(point, 0);
        before = pieceBefore;
        after = pieceAfter;
    }
    double t = UnitTolerance();
    // Here -1 stands for no direction; a piece no longer than the tolerance is not asked, and the
    // other side then serves for both.
    double angleBefore = before && before->length() > t ? before->endAngle() : -1;
    double angleAfter = after && after->length() > t ? after->startAngle() : -1;
    // A direction of 0 degrees is a direction too.
    if (angleAfter < 0 && angleBefore >= 0)
        angleAfter = angleBefore;
    if (angleBefore < 0 && angleAfter >= 0)
        angleBefore = angleAfter;
    // Only the temporary pieces are deleted, since before and after may point at elements of the
    // contour itself.
    delete pieceBefore;
    delete pieceAfter;

    IslandPath* copy = source->clone();
    copy->move(point);
    // A lead-in follows the contour after the point, a lead-out the contour before it. For the
    // point (50, 20) and 90 degrees, a lead-in starting at (-5, 0) moves to (45, 20) and turns to
    // (50, 15).
    double turn = which == 1 ? angleAfter : angleBefore;
    if (turn >= 0)
        for (PathElement* piece : copy->elements)
            if (piece)
                piece->rotate(point, turn);
    return copy;
}
