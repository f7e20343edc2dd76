#include "geometry/ElementIterator.h"

#include "foundation/DynPtrArray.h"
#include "geometry/GeometryHooks.h"
#include "geometry/GeometryInternal.h"
#include "geometry/Island.h"
#include "geometry/IslandPath.h"
#include "geometry/PathElement.h"

#include <cmath>
#include <utility>

namespace {

// Bits that leave out elements by their kind. Without any of them a walk passes every element of the
// paths it visits, so counting can sum whole paths.
constexpr uint32_t ElementKindBits = SkipNotches | SkipNamedNotches | SkipGeometry | SkipPlaceholders | SkipMarks |
                                     SkipMarkers | SkipConnectors;

template <class T> T*& SharedEmptySlot()
{
    static thread_local T* slot = nullptr;
    slot = nullptr;
    return slot;
}

} // namespace

ElementIterator::ElementIterator(uint32_t mask, Island* island) : island(island), mask(mask)
{
    if (island)
        first();
}

ElementIterator::ElementIterator(const ElementIterator& other)
{
    assign(other);
}

ElementIterator& ElementIterator::operator=(const ElementIterator& other)
{
    if (&other != this)
        assign(other);
    return *this;
}

void ElementIterator::assign(const ElementIterator& other)
{
    bool anchored = anchor != nullptr;
    island = other.island;
    pathIndex = other.pathIndex;
    elementIndex = other.elementIndex;
    mask = other.mask;
    if (anchored) {
        anchor = nullptr;
        remember();
    }
}

ElementIterator* ElementIterator::duplicate() const
{
    auto* copy = new ElementIterator(*this);
    if (anchor)
        copy->remember();
    return copy;
}

int ElementIterator::attach(Island* newIsland, bool keepPosition)
{
    island = newIsland;
    if (!(keepPosition && isValid()))
        first();
    return 1;
}

int ElementIterator::detach()
{
    int had = island != nullptr;
    island = nullptr;
    return had;
}

uint32_t ElementIterator::setFilter(uint32_t newMask)
{
    uint32_t old = mask;
    mask = newMask;
    if (island && !passes())
        advance();
    return old;
}

int ElementIterator::setBit(uint32_t b, bool set)
{
    int old = bit(b);
    if (set)
        mask |= b;
    else
        mask &= ~b;
    if (island && !passes())
        advance();
    return old;
}

int ElementIterator::setLeadPathsExcluded(bool excluded)
{
    int old = excludesLeadPaths();
    if (excluded)
        mask |= SkipLeadPaths;
    else
        mask &= ~uint32_t(SkipLeadPaths);
    if (island && !passes())
        advance();
    return old;
}

IslandPath* ElementIterator::currentPath() const
{
    return island ? island->paths.at(pathIndex) : nullptr;
}

bool ElementIterator::pathPasses(const IslandPath* path) const
{
    int k = path->processKind;
    if ((mask & SkipLeadIn) && k == ProcessLeadIn)
        return false;
    if ((mask & SkipLeadOut) && (k == ProcessLeadOut || k == ProcessExtension))
        return false;
    if ((mask & SkipExtensions) && k == ProcessExtension)
        return false;
    if ((mask & SkipJoinedLeads) && k == ProcessJoinedLeads)
        return false;
    return true;
}

bool ElementIterator::islandPasses() const
{
    return island && !((mask & SkipUnselectable) && !island->isSelectable());
}

bool ElementIterator::positionPasses() const
{
    IslandPath* path = currentPath();
    if (!path || !pathPasses(path))
        return false;
    PathElement* element = path->elements.at(elementIndex);
    if (!element)
        return false;
    switch (element->kind) {
    case KindBase:
        return false;
    case KindNotch:
        return !(mask & (SkipNotches | SkipMarkers));
    case KindNamedNotch:
        return !(mask & (SkipNamedNotches | SkipMarkers));
    case KindPlaceholder:
        return !(mask & (SkipPlaceholders | SkipMarkers));
    case KindMark:
        return !(mask & (SkipMarks | SkipMarkers));
    case KindPoint:
        return !(mask & (SkipGeometry | SkipMarkers));
    case KindConnector:
        return !(mask & (SkipGeometry | SkipConnectors));
    case KindLine:
    case KindRectangle:
    case KindCircle:
    case KindArc:
        return !(mask & SkipGeometry);
    default:
        return true;
    }
}

bool ElementIterator::passes() const
{
    return islandPasses() && positionPasses();
}

int ElementIterator::isValid()
{
    if (!islandPasses())
        return 0;
    if (anchor)
        return locate();
    return positionPasses() ? 1 : 0;
}

PathElement*& ElementIterator::elementSlot()
{
    if (!isValid())
        return SharedEmptySlot<PathElement>();
    return island->paths.at(pathIndex)->elements.at(elementIndex);
}

IslandPath*& ElementIterator::pathSlot()
{
    if (!isValid())
        return SharedEmptySlot<IslandPath>();
    return island->paths.at(pathIndex);
}

int ElementIterator::remember()
{
    if (!isValid())
        return 0;
    anchor = island->paths.at(pathIndex)->elements.at(elementIndex);
    return 1;
}

int ElementIterator::locate()
{
    return anchor ? find() : 0;
}

int ElementIterator::locateAndForget()
{
    int found = locate();
    if (found)
        anchor = nullptr;
    return found;
}

int ElementIterator::find()
{
    if (!island || !anchor)
        return 0;
    int n = island->paths.count();
    if (n == 0)
        return 0;
    int p = pathIndex < 0 ? 0 : (pathIndex >= n ? n - 1 : pathIndex);
    IslandPath* hinted = island->paths.at(p);
    int hintedCount = hinted ? hinted->count() : 0;
    int e = elementIndex < 0 ? 0 : (elementIndex >= hintedCount ? hintedCount - 1 : elementIndex);

    for (int pi = p; pi < n; ++pi) {
        IslandPath* path = island->paths.at(pi);
        if (!path)
            continue;
        for (int ei = pi == p ? (e < 0 ? 0 : e) : 0; ei < path->count(); ++ei) {
            if (path->elements.at(ei) == anchor) {
                pathIndex = pi;
                elementIndex = ei;
                return 1;
            }
        }
    }
    for (int pi = p; pi >= 0; --pi) {
        IslandPath* path = island->paths.at(pi);
        if (!path)
            continue;
        for (int ei = pi == p ? e : path->count() - 1; ei >= 0; --ei) {
            if (path->elements.at(ei) == anchor) {
                pathIndex = pi;
                elementIndex = ei;
                return 1;
            }
        }
    }
    return 0;
}

int ElementIterator::locateElement(PathElement* element)
{
    if (!element)
        return 0;
    anchor = element;
    int found = find();
    anchor = nullptr;
    return found;
}

bool ElementIterator::forwardInPath()
{
    IslandPath* path = currentPath();
    if (!path)
        return false;
    while (elementIndex < path->count()) {
        ++elementIndex;
        if (positionPasses())
            return true;
    }
    return false;
}

bool ElementIterator::backwardInPath()
{
    IslandPath* path = currentPath();
    if (!path)
        return false;
    if (elementIndex > path->count())
        elementIndex = path->count();
    while (elementIndex >= 0) {
        --elementIndex;
        if (positionPasses())
            return true;
    }
    return false;
}

bool ElementIterator::toLaterPath()
{
    if (!island || island->paths.count() == 0)
        return false;
    int n = island->paths.count();
    if (pathIndex >= n || pathIndex < -1)
        pathIndex = -1;
    while (++pathIndex < n) {
        IslandPath* path = island->paths.at(pathIndex);
        if (!path || path->count() == 0 || !pathPasses(path))
            continue;
        elementIndex = 0;
        if (positionPasses() || forwardInPath())
            return true;
    }
    return false;
}

bool ElementIterator::toEarlierPath()
{
    if (!island)
        return false;
    int n = island->paths.count();
    if (pathIndex < 0 || pathIndex > n)
        pathIndex = n;
    while (--pathIndex >= 0) {
        IslandPath* path = island->paths.at(pathIndex);
        if (!path || path->count() == 0 || !pathPasses(path))
            continue;
        elementIndex = path->count() - 1;
        if (positionPasses() || backwardInPath())
            return true;
    }
    return false;
}

int ElementIterator::first()
{
    pathIndex = 0;
    elementIndex = 0;
    if (!islandPasses())
        return 0;
    if (positionPasses() || forwardInPath() || toLaterPath())
        return 1;
    return 0;
}

int ElementIterator::last()
{
    if (!island)
        return 0;
    pathIndex = island->paths.count() - 1;
    IslandPath* path = island->paths.at(pathIndex);
    if (!path)
        return 0;
    elementIndex = path->count() - 1;
    if (!islandPasses())
        return 0;
    if (positionPasses() || backwardInPath() || toEarlierPath())
        return 1;
    return 0;
}

int ElementIterator::advance()
{
    if (!island)
        return 1;
    ++elementIndex;
    if (islandPasses() && (positionPasses() || forwardInPath() || toLaterPath()))
        return 0;
    first();
    return 1;
}

int ElementIterator::retreat()
{
    if (!island)
        return 1;
    --elementIndex;
    if (islandPasses() && (positionPasses() || backwardInPath() || toEarlierPath()))
        return 0;
    last();
    return 1;
}

ElementIterator& ElementIterator::increment()
{
    advance();
    return *this;
}

ElementIterator ElementIterator::postIncrement()
{
    ElementIterator before(*this);
    advance();
    return before;
}

ElementIterator& ElementIterator::decrement()
{
    retreat();
    return *this;
}

ElementIterator ElementIterator::postDecrement()
{
    ElementIterator before(*this);
    retreat();
    return before;
}

int ElementIterator::nextPath()
{
    if (islandPasses() && toLaterPath())
        return 0;
    first();
    return 1;
}

int ElementIterator::previousPath()
{
    if (islandPasses() && toEarlierPath())
        return 0;
    last();
    return 1;
}

int ElementIterator::isFirstInPath()
{
    if (!isValid())
        return 0;
    ElementIterator other(*this);
    if (other.retreat())
        return 1;
    return other.pathIndex != pathIndex ? 1 : 0;
}

int ElementIterator::isLastInPath()
{
    if (!isValid())
        return 0;
    ElementIterator other(*this);
    if (other.advance())
        return 1;
    return other.pathIndex != pathIndex ? 1 : 0;
}

PathElement* ElementIterator::stepUnderFilter(int direction, uint32_t otherMask)
{
    ElementIterator other(*this);
    other.setFilter(otherMask);
    if (!other.isValid())
        return nullptr;
    if (direction <= 0)
        other.retreat();
    else if (other.pathIndex == pathIndex && other.elementIndex == elementIndex)
        other.advance();
    assign(other);
    return element();
}

int ElementIterator::seek(int n)
{
    if (!first() || n < 0)
        return 0;
    if (mask & ElementKindBits) {
        for (int i = 0; i < n; ++i)
            if (advance())
                return 0;
        return 1;
    }
    int counted = 0;
    for (;;) {
        int rest = currentPath()->count() - elementIndex;
        if (n - counted < rest) {
            elementIndex += n - counted;
            return 1;
        }
        counted += rest;
        if (!toLaterPath())
            return 0;
    }
}

int ElementIterator::count() const
{
    if (mask & ElementKindBits) {
        ElementIterator walker(*this);
        if (!walker.first())
            return 0;
        int n = 1;
        while (!walker.advance())
            ++n;
        return n;
    }
    if (!islandPasses())
        return 0;
    int n = 0;
    for (IslandPath* path : island->paths)
        if (path && pathPasses(path))
            n += path->count();
    return n;
}

int ElementIterator::ordinal()
{
    if (!isValid())
        return -1;
    ElementIterator walker(*this);
    if (!walker.first())
        return -1;
    if (mask & ElementKindBits) {
        int n = 0;
        while (walker.isBefore(*this)) {
            if (walker.advance())
                return -1;
            ++n;
        }
        return walker.equals(*this) ? n : -1;
    }
    int n = 0;
    while (walker.pathIndex < pathIndex) {
        n += walker.currentPath()->count();
        if (!walker.toLaterPath())
            return -1;
    }
    if (walker.pathIndex != pathIndex)
        return -1;
    return n + elementIndex;
}

bool ElementIterator::equals(const ElementIterator& other) const
{
    return island == other.island && pathIndex == other.pathIndex && elementIndex == other.elementIndex;
}

bool ElementIterator::isBefore(const ElementIterator& other) const
{
    return pathIndex < other.pathIndex || (pathIndex == other.pathIndex && elementIndex < other.elementIndex);
}

bool ElementIterator::isAtFirst() const
{
    ElementIterator fresh(mask, island);
    return fresh.equals(*this);
}

void ElementIterator::touchIsland()
{
    // Edits change the contour under the island's cached box and area.
    if (island)
        island->invalidate(true);
}

int ElementIterator::replaceCurrent(PathElement* newElement, bool deleteOld)
{
    if (!isValid())
        return 0;
    PathElement*& slot = island->paths.at(pathIndex)->elements.at(elementIndex);
    PathElement* old = slot;
    slot = newElement;
    // The anchor must never name an element that left the island.
    if (anchor == old)
        anchor = newElement;
    if (deleteOld)
        delete old;
    touchIsland();
    return 1;
}

int ElementIterator::insert(PathElement* newElement, int n)
{
    if (!isValid())
        return 0;
    ElementIterator scout(*this);
    ElementIterator firstPlace(mask, island);
    ElementIterator lastPlace(mask, island);
    lastPlace.last();
    int at = elementIndex;
    if (n >= 0) {
        for (int k = 0; k < n; ++k) {
            if (scout.equals(lastPlace)) {
                at = scout.elementIndex + 1;
                break;
            }
            scout.advance();
            if (scout.pathIndex != pathIndex) {
                scout.retreat();
                at = scout.elementIndex + 1;
                break;
            }
            at = scout.elementIndex;
        }
    } else {
        for (int k = 0; k < -n; ++k) {
            if (scout.equals(firstPlace)) {
                at = scout.elementIndex;
                break;
            }
            scout.retreat();
            if (scout.pathIndex != pathIndex) {
                scout.advance();
                at = scout.elementIndex;
                break;
            }
            at = scout.elementIndex;
        }
    }
    currentPath()->elements.insertAt(newElement, at);
    if (at <= elementIndex)
        ++elementIndex;
    touchIsland();
    return 1;
}

int ElementIterator::remove(int n)
{
    if (!isValid())
        return 0;
    ElementIterator scout(*this);
    ElementIterator firstPlace(mask, island);
    ElementIterator lastPlace(mask, island);
    lastPlace.last();
    int steps = n >= 0 ? n : -n;
    for (int k = 0; k < steps; ++k) {
        if (scout.equals(n >= 0 ? lastPlace : firstPlace))
            break;
        ElementIterator step(scout);
        if (n >= 0)
            step.advance();
        else
            step.retreat();
        if (step.pathIndex != pathIndex)
            break;
        scout = step;
    }

    int at = scout.elementIndex;
    IslandPath* path = currentPath();
    bool anchoredOnVictim = anchor && anchor == path->elements.at(at);
    if (anchoredOnVictim)
        anchor = nullptr;
    path->elements.removeAt(at, true);
    if (at < elementIndex) {
        --elementIndex;
    } else if (at == elementIndex && !passes()) {
        if (!(islandPasses() && (forwardInPath() || toLaterPath())))
            first();
    }
    if (anchoredOnVictim)
        remember();
    touchIsland();
    return 1;
}

int ElementIterator::insertPath(IslandPath* newPath, int n)
{
    if (!newPath || !isValid())
        return 0;
    ElementIterator scout(*this);
    for (int k = 0; k < n; ++k)
        scout.retreat();
    bool scoutAtOrBefore = scout.isAtOrBefore(*this);
    IslandPath* scoutPath = scout.currentPath();
    int split = scout.elementIndex;
    if (split != 0) {
        // The new path of the same settings takes the shorter side, so that the longer side keeps its array
        // and walking along a long path inserting paths costs no more than the elements walked.
        auto* piece = new IslandPath(*scoutPath);
        if (split < scoutPath->count() - split) {
            scoutPath->elements.moveRangeTo(0, split, piece->elements);
            // The front keeps what a copy does not take over.
            std::swap(piece->shortEdge, scoutPath->shortEdge);
            std::swap(piece->useConnectorAllowanceB, scoutPath->useConnectorAllowanceB);
            std::swap(piece->basePoint, scoutPath->basePoint);
            island->paths.insertAt(piece, scout.pathIndex);
        } else {
            scoutPath->elements.moveRangeTo(split, scoutPath->count() - split, piece->elements);
            island->paths.insertAt(piece, scout.pathIndex + 1);
        }
        island->paths.insertAt(newPath, scout.pathIndex + 1);
    } else {
        island->paths.insertAt(newPath, scout.pathIndex);
    }
    if (scoutAtOrBefore) {
        bool inSplitPath = split != 0 && pathIndex == scout.pathIndex;
        pathIndex += split != 0 ? 2 : 1;
        if (inSplitPath)
            elementIndex -= split;
    }
    touchIsland();
    return 1;
}

int ElementIterator::walkDistance(double distance, Point3& point)
{
    if (!isValid())
        return 0;
    PathElement* current = element();
    double reach = 100 * UnitTolerance();
    if (!HasLength(current) || current->distanceTo(point) > reach)
        return 0;
    bool forward = distance >= 0;
    double left = std::fabs(distance);
    PathElement* piece = current->pieceTo(point, forward ? 1 : 0);
    double covered = piece ? piece->length() : 0;
    delete piece;
    double available = current->length() - covered;

    // A contour of nothing but zero-length elements would be walked round for ever. The elements are
    // counted only when such a run is met: a walk costs what it walks, not the whole contour.
    ElementIterator start(*this);
    int idleSteps = 0;
    int idleLimit = -1;
    while (left >= available + reach) {
        left -= available;
        if (forward)
            advance();
        else
            retreat();
        current = element();
        if (!current) {
            assign(start);
            return 0;
        }
        available = current->length();
        covered = 0;
        if (available > 0) {
            idleSteps = 0;
            continue;
        }
        if (idleLimit < 0)
            idleLimit = count() + 1;
        if (++idleSteps > idleLimit) {
            assign(start);
            return 0;
        }
    }

    Point3 reached;
    if (forward) {
        piece = current->pieceAtDistance(covered + left, 1);
        reached = piece ? piece->endPoint() : current->endPoint();
    } else {
        piece = current->pieceAtDistance(current->length() - (covered + left), 0);
        reached = piece ? piece->startPoint() : current->startPoint();
    }
    delete piece;
    point.x = reached.x;
    point.y = reached.y;
    return 1;
}

int ElementIterator::splitAtPoint(const Point3& point)
{
    if (!island)
        return 0;
    ElementIterator nearest(MaskContour, island);
    if (!(island->distanceTo(point, &nearest, false) < NoValue))
        return 0;
    PathElement* keptAnchor = anchor;
    anchor = nullptr;
    pathIndex = nearest.pathIndex;
    elementIndex = nearest.elementIndex;
    PathElement* current = element();
    if (!current) {
        anchor = keptAnchor;
        return 0;
    }
    PathElement* before = current->pieceTo(point, 1);
    if (before) {
        PathElement* after = current->pieceTo(point, 0);
        if (after) {
            insert(before, 0);
            if (keptAnchor == current)
                keptAnchor = after;
            replaceCurrent(after, true);
        } else {
            delete before;
            if (advance() && !island->isClosed())
                retreat();
        }
    }
    anchor = keptAnchor;
    return 1;
}

int ElementIterator::polygonise(double tolerance, ElementIterator* end)
{
    bool anchored = anchor != nullptr;
    if (anchored)
        locateAndForget();
    if (!isValid())
        return 0;
    PathElement* current = element();
    int slot = elementIndex;
    int n = 0;
    if (current->isCircular()) {
        DynPtrArray<PathElement> lines(false);
        n = current->polygonise(tolerance, lines);
        if (n > 0) {
            // The lines take the curve's place in the chain, one after the other.
            IslandPath* path = currentPath();
            path->elements.at(slot) = lines.at(0);
            delete current;
            lines.moveRangeTo(1, n - 1, path->elements, slot + 1);
            touchIsland();
        }
    }
    if (end) {
        *end = *this;
        end->elementIndex = slot + (n > 0 ? n - 1 : 0);
        end->advance();
    }
    if (anchored)
        remember();
    return 1;
}
