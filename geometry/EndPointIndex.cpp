#include "geometry/EndPointIndex.h"

#include "framework/DrawContext.h"
#include "framework/GdiObject.h"
#include "geometry/PathElement.h"
#include "geometry/ViewTransform.h"

#include <windows.h>

#include <cmath>
#include <memory>

namespace {

// The index whose range EndPointEntryLess reads: the one sorting on this thread.
thread_local const EndPointIndex* SortingEndPointIndex = nullptr;

// Half the side of the end marker's square, in pixels.
constexpr int EndMarkerHalfSide = 4;

} // namespace

EndPointEntry::EndPointEntry(const Point3& point, int32_t side, const ElementIterator& reference, int32_t ordinal)
    : point(Point3::fromPoint2(point)), side(side), reference(reference), ordinal(ordinal)
{
    this->reference.remember();
}

PathElement* EndPointEntry::element()
{
    return reference.isValid() ? reference.element() : nullptr;
}

EndPointIndex::EndPointIndex(double lo, double hi)
{
    setRange(lo, hi);
}

EndPointIndex::~EndPointIndex()
{
    entries.deleteAllObjects();
}

int EndPointIndex::setRange(double newLo, double newHi)
{
    if (newHi < newLo)
        return 0;
    lo = newLo;
    hi = newHi;
    return 1;
}

void EndPointIndex::reset(double newLo, double newHi)
{
    entries.deleteAllObjects();
    usedFlags.clear();
    found.clear();
    setRange(newLo, newHi);
}

void EndPointIndex::add(const Point3& point, int32_t side, bool newFlag, const ElementIterator& reference)
{
    entries.insertAt(new EndPointEntry(point, side, reference, int32_t(usedFlags.size())), -1);
    if (newFlag)
        usedFlags.push_back(0);
}

void EndPointIndex::sort()
{
    const EndPointIndex* before = SortingEndPointIndex;
    SortingEndPointIndex = this;
    entries.setCondition(&EndPointEntryLess);
    entries.sort();
    SortingEndPointIndex = before;
}

EndPointEntry* EndPointIndex::foundEntry(int k) const
{
    return entries.at(foundIndex(k));
}

int32_t& EndPointIndex::usedFlag(int entryIndex)
{
    EndPointEntry* entry = entries.at(entryIndex);
    return usedFlagOf(*entry);
}

int32_t& EndPointIndex::usedFlagOf(const EndPointEntry& entry)
{
    // An entry added last with newFlag 0 has no flag of its own yet: it gets one.
    while (size_t(entry.ordinal) >= usedFlags.size())
        usedFlags.push_back(0);
    return usedFlags[size_t(entry.ordinal)];
}

bool EndPointIndex::inRange(const Point3& a, const Point3& b) const
{
    double d = a.distanceTo(b);
    return d >= lo && d < hi;
}

bool EndPointIndex::nearInX(const Point3& a, const Point3& b) const
{
    return std::fabs(a.x - b.x) < 2 * hi;
}

bool EndPointIndex::nearInY(const Point3& a, const Point3& b) const
{
    return std::fabs(a.y - b.y) < 2 * hi;
}

int EndPointIndex::lowerBound(const Point3& point) const
{
    int n = entries.count();
    int step = 1;
    while (step < n)
        step *= 2;
    int base = 0;
    int probe = 0;
    while (step > 0) {
        probe = base + step / 2;
        if (probe < n) {
            const Point3& at = entries.at(probe)->point;
            if (nearInX(at, point))
                return probe;
            if (at.x < point.x)
                base += step / 2;
        }
        step /= 2;
    }
    return probe;
}

void EndPointIndex::reseatCircle(EndPointEntry& entry, const Point3& point)
{
    PathElement* element = entry.element();
    if (!element || element->kind != KindCircle)
        return;
    element->setStartPoint(element->closestPoint(point));
}

int EndPointIndex::findNearestFree(const Point3& point)
{
    found.clear();
    int n = entries.count();
    int i = lowerBound(point);
    int j = i - 1;
    while (i < n || j >= 0) {
        if (i < n) {
            if (!isUsed(i)) {
                found.push_back(i);
                break;
            }
            ++i;
        }
        if (j >= 0) {
            if (!isUsed(j)) {
                found.push_back(j);
                break;
            }
            --j;
        }
    }
    if (!found.empty())
        reseatCircle(*entries.at(found[0]), point);
    return foundCount();
}

template <class Take> int EndPointIndex::scanNear(const Point3& point, Take take)
{
    found.clear();
    int n = entries.count();
    int start = lowerBound(point);
    for (int i = start; i < n && nearInX(entries.at(i)->point, point); ++i)
        take(i);
    for (int i = start - 1; i >= 0 && nearInX(entries.at(i)->point, point); --i)
        take(i);
    return foundCount();
}

int EndPointIndex::collectInRange(const Point3& point)
{
    return scanNear(point, [&](int i) {
        EndPointEntry* entry = entries.at(i);
        if (isUsed(i) || !inRange(entry->point, point))
            return;
        found.push_back(i);
        reseatCircle(*entry, point);
    });
}

int EndPointIndex::collectInBox(const Point3& point, const Extent& box)
{
    return scanNear(point, [&](int i) {
        if (box.contains(entries.at(i)->point))
            found.push_back(i);
    });
}

int EndPointIndex::dropDuplicates(const Point3&, bool keepTwo)
{
    std::vector<int> setAside;
    for (size_t k = 1; k < found.size(); ++k) {
        PathElement* later = entries.at(found[k])->element();
        if (!later)
            continue;
        bool copy = false;
        for (size_t e = 0; e < k && !copy; ++e) {
            PathElement* earlier = entries.at(found[e])->element();
            if (!earlier || earlier == later)
                continue;
            copy = earlier->sameAs(*later);
            if (!copy) {
                later->reverse();
                copy = earlier->sameAs(*later);
                later->reverse();
            }
        }
        if (!copy)
            continue;
        usedFlag(found[k]) = 1;
        setAside.push_back(found[k]);
        found.erase(found.begin() + long(k));
        --k;
    }
    if (setAside.empty())
        return 0;
    if (found.size() > (keepTwo ? 2u : 1u)) {
        found.assign(1, setAside.front());
        for (int index : setAside)
            usedFlag(index) = 0;
        return 0;
    }
    return int(setAside.size());
}

int EndPointEntryLess(const EndPointEntry* a, const EndPointEntry* b)
{
    const EndPointIndex* index = SortingEndPointIndex;
    if (index && index->inRange(a->point, b->point) && a->point.y != b->point.y)
        return a->point.y < b->point.y;
    return a->point.x <= b->point.x;
}

void DrawEndMarker(const Point3& point, ViewTransform& view, const Extent* clip)
{
    if (clip && !clip->contains(point))
        return;
    ViewDrawingScope scope(view);
    DrawContext* dc = scope.context();
    if (!dc)
        return;
    IntPoint c = view.worldToScreen(point);
    auto* pen = new Pen(Colour(255, 255, 0), PS_SOLID, 1);
    Brush* brush = Brush::constructStock(NULL_BRUSH);
    dc->pushPen(pen);
    dc->pushBrush(brush);
    dc->rectangle(IntRect(c.x - EndMarkerHalfSide, c.y - EndMarkerHalfSide, c.x + EndMarkerHalfSide,
                          c.y + EndMarkerHalfSide));
    delete dc->popBrush();
    delete dc->popPen();
}

BandOrder& TheBandOrder()
{
    thread_local BandOrder order;
    return order;
}

bool CompareByDirection(int direction, const Point3& a, const Point3& b)
{
    switch (direction) {
    case 0: return a.y <= b.y;
    case 1: return a.y >= b.y;
    case 2: return a.x <= b.x;
    case 3: return a.x >= b.x;
    default: return true;
    }
}

int BandLess(const EndPointEntry* a, const EndPointEntry* b)
{
    const BandOrder& order = TheBandOrder();
    bool sameBand = false;
    if (order.bands)
        sameBand = order.primary == 0 || order.primary == 1 ? order.bands->nearInY(a->point, b->point)
                                                            : order.bands->nearInX(a->point, b->point);
    return CompareByDirection(sameBand ? order.primary : order.secondary, a->point, b->point);
}

int BandLessReversed(const EndPointEntry* a, const EndPointEntry* b)
{
    return CompareByDirection(TheBandOrder().primary, b->point, a->point);
}

int SecondaryLess(const EndPointEntry* a, const EndPointEntry* b)
{
    return CompareByDirection(TheBandOrder().secondary, a->point, b->point);
}
