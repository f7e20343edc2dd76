#include "geometry/PartChecker.h"

#include "foundation/Trig.h"
#include "geometry/ElementIterator.h"
#include "geometry/GeometryHooks.h"
#include "geometry/GeometryInternal.h"
#include "geometry/Island.h"
#include "geometry/Part.h"

namespace {

// A clearance this share of the best one still wins with a longer element: a long edge takes a lead
// better than a short one with a little more room.
constexpr double ClearanceShare = 0.95;

// Only lines, arcs and circles have a length to measure. An island made of other kinds (a point, a
// rectangle, an ellipse, a connector box) is never "too short": it would be lost, not cleaned.
bool TooShort(Island& island, double tolerance)
{
    double total = 0;
    ElementIterator it(MaskAllPaths, &island);
    if (!it.isValid())
        return true;
    do {
        PathElement* element = it.element();
        if (!HasLength(element))
            return false;
        total += element->length();
    } while (!it.advance());
    return total < tolerance;
}

PathElement* FirstContourElement(Island& island)
{
    ElementIterator it(MaskContour, &island);
    return it.element();
}

// The hole's best start: the element whose lead, laid from its middle into the hole, has the most room.
bool BestHoleStart(Island& island, ElementIterator& winner)
{
    double leadLength = island.lead.inLength;
    double best = 0;
    double bestLength = 0;
    bool found = false;
    ElementIterator it(MaskContour, &island);
    if (!it.isValid())
        return false;
    do {
        PathElement* element = it.element();
        Point3 middle = element->midPoint();
        PathElement* piece = element->pieceTo(middle, 1);
        if (!piece)
            continue;
        double direction = piece->endAngle();
        delete piece;
        Point3 leadPoint;
        PolarPoint(leadPoint.x, leadPoint.y, middle.x, middle.y, leadLength, direction + 90);
        if (island.containsPoint(leadPoint, nullptr))
            continue;
        double clearance = island.distanceTo(leadPoint, nullptr, false);
        double length = element->length();
        if (!found || clearance > best || (clearance > ClearanceShare * best && length > bestLength)) {
            winner = it;
            best = clearance;
            bestLength = length;
            found = true;
        }
    } while (!it.advance());
    return found;
}

Point3 BoxCorner(const Extent& box, int corner)
{
    switch (corner) {
    case 1: return box.cornerMinXMaxY();
    case 2: return box.cornerMaxXMinY();
    case 3: return box.maxCorner();
    default: return box.minCorner();
    }
}

} // namespace

PartChecker::PartChecker(Part* part, int* cancelFlag) : part(part), cancelFlag(cancelFlag)
{
    if (!this->part) {
        this->part = new Part;
        ownsPart = true;
    }
    refreshTolerances();
}

PartChecker::~PartChecker()
{
    if (ownsPart)
        delete part;
}

void PartChecker::refreshTolerances()
{
    gapTolerance = GeometryTolerance();
}

int PartChecker::removeShortElements(bool thenRemoveEmpty)
{
    refreshTolerances();
    for (Island* island : part->islands) {
        if (!island || !island->checkMark || isCancelled())
            continue;
        ElementIterator it(MaskShortElements, island);
        if (!it.isValid())
            continue;
        int n = it.count();
        for (int k = 0; k < n && it.isValid(); ++k) {
            PathElement* element = it.element();
            if (HasLength(element) && element->length() < gapTolerance)
                it.remove(0);
            else
                it.advance();
        }
    }
    if (thenRemoveEmpty)
        removeEmptyIslands();
    return 0;
}

int PartChecker::removeEmptyIslands()
{
    int removed = 0;
    double tolerance = UnitTolerance();
    for (int i = part->islands.count() - 1; i >= 0; --i) {
        Island* island = part->islands.at(i);
        if (island && island->hasElements(MaskContour) && !TooShort(*island, tolerance))
            continue;
        part->islands.removeAt(i, true);
        ++removed;
    }
    if (removed)
        part->invalidate(false, true, false);
    return removed;
}

int PartChecker::placeStart(Island& island, int corner)
{
    if (island.kind == IslandOpen || !island.isClosed())
        return 0;
    ElementIterator first(MaskContour, &island);
    if (!first.isValid() || first.path()->name.find("CT") != 1)
        return 0;
    PathElement* before = first.element();
    Point3 startBefore = before->startPoint();

    if (island.kind == IslandInner) {
        ElementIterator winner(MaskContour, &island);
        if (!BestHoleStart(island, winner))
            return 0;
        PathElement* element = winner.element();
        if (element->kind != KindCircle)
            island.moveStartTo(element->midPoint(), &winner, false, 0);
        else if (element != before)
            island.rotateStart(winner, false);
    } else {
        Extent box;
        island.extents(box, MaskAllPaths);
        ElementIterator nearest(MaskContour, &island);
        if (!(island.nearestStartCandidate(BoxCorner(box, corner), nearest) < NoValue) || nearest.element() == before)
            return 0;
        island.rotateStart(nearest, false);
    }
    PathElement* after = FirstContourElement(island);
    return after != before || !SamePlace(after->startPoint(), startBefore) ? 1 : 0;
}
