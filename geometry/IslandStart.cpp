// Where cutting of an island begins: the leads its layer asks for, the candidates for a start point, the
// splitting of a path at a point, and moving the start round a closed contour (or turning an open one).
// startOffset remembers how far the start has been moved, so that an operation can put it back.

#include "foundation/Trig.h"
#include "geometry/GeometryHooks.h"
#include "geometry/GeometryInternal.h"
#include "geometry/Island.h"

#include <algorithm>

namespace {

// Empty slots are passed over, so a path without elements also qualifies. rotateStart asks this
// before it treats the first and last path as two halves of one.
bool LinesAndArcsOnly(const IslandPath* path)
{
    for (const PathElement* element : path->elements)
        if (element && element->kind != KindLine && element->kind != KindArc)
            return false;
    return true;
}

// The path's last element slot index that holds an element; -1 when none.
int LastSlot(const IslandPath* path)
{
    for (int i = path->count() - 1; i >= 0; --i)
        if (path->element(i))
            return i;
    return -1;
}

// The counterpart from the front, -1 when none. splitAt compares both with its own slot, so empty
// slots alone never cause a cut.
int FirstSlot(const IslandPath* path)
{
    for (int i = 0; i < path->count(); ++i)
        if (path->element(i))
            return i;
    return -1;
}

} // namespace

// The layer name of the first contour path decides. Without a hook, or when the hook declines,
// existing leads are removed; an island without a contour is left as it is.
void Island::applyLayerLeads()
{
    ElementIterator it(MaskContour, this);
    if (!it.isValid())
        return;
    Lead settings;
    auto layerLead = TheGeometryHooks().layerLead;
    if (!layerLead || !layerLead(it.path()->name.c_str(), 1, kind, settings)) {
        removeLeads();
        return;
    }
    applyLeads(settings);
}

// Answers the distance and sets position to the candidate. When NoValue comes back, position is
// untouched.
double Island::nearestStartCandidate(const Point3& point, ElementIterator& position)
{
    ElementIterator it(MaskContour, this);
    if (!it.isValid())
        return NoValue;
    // An open contour can begin only at one of its two ends; at equal distances the start wins.
    if (!isClosed()) {
        ElementIterator last(it);
        last.last();
        double toStart = point.distanceTo(it.element()->startPoint());
        double toEnd = point.distanceTo(last.element()->endPoint());
        position.assign(toEnd < toStart ? last : it);
        return toEnd < toStart ? toEnd : toStart;
    }
    double best = NoValue;
    ElementIterator bestAt(it);
    do {
        // A bridge link and the element right after it are the joint with another island, not a start.
        ElementIterator before(it);
        before.retreat();
        if (it.path()->isBridgeLink() || before.path()->isBridgeLink())
            continue;
        double d = point.distanceTo(it.element()->startPoint());
        if (d < best) {
            best = d;
            bestAt.assign(it);
        }
    } while (!it.advance());
    if (best < NoValue)
        position.assign(bestAt);
    return best;
}

// Makes the point a boundary between elements and between paths. Afterwards position is on the
// element that begins there (forward) or on the one that ends there. True also comes back when
// nothing had to be divided; false means a foreign or invalid position.
bool Island::splitAt(ElementIterator& position, const Point3& point, bool forward)
{
    ElementIterator at(position);
    if (at.island != this || !at.isValid())
        return false;
    PathElement* element = at.element();
    IslandPath* path = at.path();

    // A circle becomes two pieces: the first takes its slot, the second goes into a new path of
    // the same settings. If either piece is missing, the circle stays whole.
    if (element->kind == KindCircle) {
        if (!SamePlace(element->startPoint(), point)) {
            PathElement* before = element->pieceTo(point, 1);
            PathElement* after = element->pieceTo(point, 0);
            if (before && after) {
                at.replaceCurrent(before, true);
                auto* rest = new IslandPath(*path);
                rest->append(after);
                paths.insertAt(rest, at.pathIndex + 1);
                invalidate(true);
                if (forward)
                    at.advance();
            } else {
                delete before;
                delete after;
            }
        }
        position.assign(at);
        return true;
    }

    if (SamePlace(element->startPoint(), point)) {
        if (!forward)
            at.retreat();
    } else if (SamePlace(element->endPoint(), point)) {
        if (forward)
            at.advance();
    } else if (PathElement* after = element->pieceTo(point, 0)) {
        // The rear piece was taken while the element still had its full length; shortening it
        // first would lose that piece.
        element->setEndPoint(point);
        path->elements.insertAt(after, at.elementIndex + 1);
        invalidate(true);
        if (forward)
            at.advance();
    }

    // The path itself is cut at the point: a new path of the same settings takes what follows.
    path = at.path();
    int index = at.elementIndex;
    // Both directions cut at the same place. With the point between slots 2 and 3, forward stands
    // on 3 and the other way on 2, and from is 3 in both cases. Without elements on the far side
    // there is no cut, so no empty path arises.
    int from = forward ? index : index + 1;
    bool cut = forward ? FirstSlot(path) < index : LastSlot(path) > index;
    if (cut) {
        auto* rest = new IslandPath(*path);
        path->elements.moveRangeTo(from, path->count() - from, rest->elements);
        rest->elements.compact(true);
        path->elements.compact(true);
        paths.insertAt(rest, at.pathIndex + 1);
        if (forward) {
            at.pathIndex += 1;
            at.elementIndex = 0;
        }
        invalidate(true);
    }
    position.assign(at);
    return true;
}

bool Island::rotateStart(ElementIterator& position, bool keepOffset)
{
    if (position.island != this)
        return false;
    ElementIterator at(position);
    // Lead elements are not counted, so the ordinal still finds the same element once the leads
    // have been removed.
    at.mask = MaskNoLeads;
    int b = at.ordinal();
    int c = at.count();
    if (b < 0 || b >= c || c <= 1)
        return false;
    bool closedIsland = isClosed();
    // An open contour is either left or turned whole. Of 5 elements, ordinals 0 and 1 change
    // nothing, while 2 to 4 turn it and b becomes 4.
    if (!closedIsland) {
        if (b < c / 2)
            return true;
        b = c - 1;
    }
    if (b == 0)
        return true;

    Lead kept(lead);
    removeLeads();

    if (closedIsland) {
        ElementIterator target(MaskNoLeads, this);
        target.seek(b);
        int p = target.pathIndex;
        int e = target.elementIndex;
        IslandPath* firstPath = paths.at(0);
        IslandPath* lastPath = paths.at(paths.count() - 1);
        // A split not recorded in splitStart is recognised by its traces: matching settings at
        // both ends, and nothing but lines and arcs.
        if (!splitStart && paths.count() > 1 && firstPath && lastPath && lastPath->sameSettings(*firstPath) &&
            LinesAndArcsOnly(firstPath) && LinesAndArcsOnly(lastPath))
            splitStart = 1;
        if (splitStart && p > 0) {
            // The last path is the front half of the first: they are joined again before the first moves.
            bool inBack = p == paths.count() - 1;
            IslandPath* front = paths.at(0);
            IslandPath* back = paths.at(paths.count() - 1);
            // The back elements go in ahead of the front ones, which restores travel order. Slot e
            // therefore stays right for a start that lay in the back path.
            back->elements.moveRangeTo(0, back->count(), front->elements, 0);
            paths.removeAt(paths.count() - 1, true);
            splitStart = 0;
            // A start in that front half now lies at the head of the joined path.
            if (inBack)
                p = 0;
        }
        std::rotate(paths.begin(), paths.begin() + p, paths.end());
        // Elements ahead of the new start must be cut last. With e = 2, slots 0 and 1 move to the
        // end of the last path, which is a new one unless the split exists already. A single path
        // is just rotated in itself.
        if (e > 0) {
            if (!splitStart && paths.count() > 1) {
                paths.insertAt(new IslandPath(*paths.at(0)), -1);
                splitStart = 1;
            }
            IslandPath* front = paths.at(0);
            IslandPath* back = paths.at(paths.count() - 1);
            if (front == back)
                std::rotate(front->elements.begin(), front->elements.begin() + e, front->elements.end());
            else
                front->elements.moveRangeTo(0, e, back->elements);
        }
        // Offsets add up round the contour: with 8 elements, 6 and then 5 give 3. Rotating by
        // another 5 brings it back to 0.
        startOffset = (startOffset + b) % c;
    } else {
        reverse(true);
        // Turning twice restores the original direction, so the offset switches between 0 and b.
        startOffset = startOffset == 0 ? b : 0;
    }
    // The new start becomes the reference, with nothing to put back. The paths themselves stay
    // divided.
    if (!keepOffset) {
        startOffset = 0;
        splitStart = 0;
    }
    invalidate(true);
    applyLeads(kept);
    // The slots position referred to may have moved, so it is set to the first element again.
    position.attach(this);
    position.first();
    return true;
}

bool Island::rotateStartAt(int pathIndex, int elementIndex, bool keepOffset)
{
    ElementIterator position(MaskNoLeads, this);
    position.pathIndex = pathIndex;
    position.elementIndex = elementIndex;
    return rotateStart(position, keepOffset);
}

// Uses the given element, or else the one nearest the point, and drops the point onto it. An
// element end closer than snapDistance is taken instead, which avoids a tiny leftover piece; 0
// turns snapping off.
bool Island::moveStartTo(const Point3& point, ElementIterator* given, bool keepOffset, double snapDistance)
{
    ElementIterator position(MaskContour, this);
    if (given) {
        if (given->island != this)
            return false;
        position.assign(*given);
    } else if (!(distanceTo(point, &position, false) < NoValue)) {
        return false;
    }
    PathElement* element = position.element();
    if (!element)
        return false;
    Point3 place = element->closestPoint(point);
    Point3 end = element->nearerEnd(point);
    if (end.distanceTo(place) < snapDistance)
        place = end;

    if ((kind == IslandInner || kind == IslandOuter) && !hasChainLink()) {
        if (!splitAt(position, place, true))
            return false;
        // The result answers for the split alone: rotateStart declines a contour of one element,
        // and that still counts as success here.
        rotateStart(position, keepOffset);
        return true;
    }

    ElementIterator first(MaskContour, this);
    ElementIterator last(first);
    last.last();
    if (!first.isValid())
        return false;
    Point3 start = first.element()->startPoint();
    Point3 finish = last.element()->endPoint();
    // Tested before the finish, so nothing is turned when both ends lie at the place.
    if (SamePlace(start, place))
        return true;
    // At equal distances the finish wins. The last element's ordinal lies in the rear half, so
    // rotateStart turns an open contour.
    if (SamePlace(finish, place) || !(place.distanceTo(start) < place.distanceTo(finish)))
        return rotateStart(last, keepOffset);
    return true;
}
