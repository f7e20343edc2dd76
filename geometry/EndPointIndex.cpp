#include "geometry/EndPointIndex.h"

#include "framework/DrawContext.h"
#include "framework/GdiObject.h"
#include "geometry/PathElement.h"
#include "geometry/ViewTransform.h"

#include <windows.h>

#include <algorithm>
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
    flatValid = false;
    entries.deleteAllObjects();
    usedFlags.clear();
    found.clear();
    setRange(newLo, newHi);
}

void EndPointIndex::add(const Point3& point, int32_t side, bool newFlag, const ElementIterator& reference)
{
    flatValid = false;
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
    flatValid = false;
}

void EndPointIndex::refreshFlat()
{
    if (plainScan || flatCurrent())
        return;
    const int n = entries.count();
    flatPoints.resize(size_t(n));
    flatOrdinals.resize(size_t(n));
    for (int i = 0; i < n; ++i) {
        const EndPointEntry* entry = entries.at(i);
        flatPoints[size_t(i)] = entry ? entry->point : NoPoint();
        flatOrdinals[size_t(i)] = entry ? entry->ordinal : -1;
    }
    const size_t blocks = size_t((n + FlatBlock - 1) / FlatBlock);
    blockMinX.assign(blocks, 0);
    blockMaxX.assign(blocks, 0);
    for (size_t b = 0; b < blocks; ++b) {
        double low = flatPoints[b * FlatBlock].x, high = low;
        bool numbers = true;
        for (size_t i = b * FlatBlock; i < std::min(size_t(n), (b + 1) * FlatBlock); ++i) {
            const double x = flatPoints[i].x;
            numbers = numbers && !std::isnan(x);
            low = std::min(low, x);
            high = std::max(high, x);
        }
        blockMinX[b] = numbers ? low : std::nan("");
        blockMaxX[b] = numbers ? high : std::nan("");
    }
    grids.clear();
    flatValid = true;
    flatCount = n;
    flatStorage = entries.data();
}

namespace {

// Points, windows and ranges past this many units from the origin go without cells.
constexpr double CellReach = 1e9;
// Cell numbers stay below this, so they fit their integers.
constexpr double CellNumberReach = 1e15;

// Two cells may share a key: a search takes every entry of the key once and the tests sort the rest out.
unsigned long long CellKey(long long cx, long long cy)
{
    return (static_cast<unsigned long long>(cx) * 0x9E3779B97F4A7C15ULL) ^ static_cast<unsigned long long>(cy);
}

} // namespace

void EndPointIndex::runAbout(const Point3& point, int start, int& before, int& after) const
{
    const int n = entries.count();
    // A block whose extreme x are both near has every x near: the distance grows with x either way.
    auto blockNear = [&](int b) {
        const double low = blockMinX[size_t(b)], high = blockMaxX[size_t(b)];
        return !std::isnan(low) && std::fabs(low - point.x) < 2 * hi && std::fabs(high - point.x) < 2 * hi;
    };
    int i = start;
    while (i < n) {
        if (i % FlatBlock == 0 && i + FlatBlock <= n && blockNear(i / FlatBlock)) {
            i += FlatBlock;
            continue;
        }
        if (!nearInX(flatPoints[size_t(i)], point))
            break;
        ++i;
    }
    after = i;
    i = start - 1;
    while (i >= 0) {
        if ((i + 1) % FlatBlock == 0 && blockNear(i / FlatBlock)) {
            i -= FlatBlock;
            continue;
        }
        if (!nearInX(flatPoints[size_t(i)], point))
            break;
        --i;
    }
    before = i;
}

const EndPointIndex::CellGrid& EndPointIndex::gridFor(int level)
{
    auto made = grids.find(level);
    if (made != grids.end())
        return made->second;
    CellGrid& grid = grids[level];
    grid.side = std::ldexp(1.0, level);
    std::vector<unsigned long long> keys(static_cast<size_t>(flatCount), 0);
    for (int i = 0; i < flatCount && grid.usable; ++i) {
        const Point3& p = flatPoints[size_t(i)];
        grid.usable = std::fabs(p.x) < CellReach && std::fabs(p.y) < CellReach &&
                      std::fabs(p.x) / grid.side < CellNumberReach && std::fabs(p.y) / grid.side < CellNumberReach;
        if (grid.usable) {
            keys[size_t(i)] = CellKey((long long)std::floor(p.x / grid.side), (long long)std::floor(p.y / grid.side));
            ++grid.spans[keys[size_t(i)]].second;
        }
    }
    if (!grid.usable)
        return grid;
    // Counted, then placed: each cell's members follow one another in entry order.
    int offset = 0;
    for (auto& [key, span] : grid.spans) {
        span.first = offset;
        offset += span.second;
        span.second = span.first;
    }
    grid.members.assign(size_t(flatCount), 0);
    for (int i = 0; i < flatCount; ++i)
        grid.members[size_t(grid.spans[keys[size_t(i)]].second++)] = i;
    return grid;
}

bool EndPointIndex::cellCandidates(const Point3& point, int start, double y0, double y1)
{
    candidates.clear();
    if (!(hi > 0) || !(hi < CellReach) || !(std::fabs(point.x) < CellReach) || !(std::fabs(y0) < CellReach) ||
        !(std::fabs(y1) < CellReach) || !(y0 <= y1))
        return false;
    const double window = std::max(4 * hi, y1 - y0);
    const int level = std::clamp(int(std::ceil(std::log2(window))), -40, 40);
    const CellGrid& grid = gridFor(level);
    if (!grid.usable)
        return false;
    const double side = grid.side;
    if (!(std::fabs(point.x) / side + 2 * hi / side < CellNumberReach) ||
        !(std::max(std::fabs(y0), std::fabs(y1)) / side < CellNumberReach))
        return false;
    // One cell more on every side: the tests near a cell's edge round either way.
    const long long x0 = (long long)std::floor((point.x - 2 * hi) / side) - 1;
    const long long x1 = (long long)std::floor((point.x + 2 * hi) / side) + 1;
    const long long c0 = (long long)std::floor(y0 / side) - 1, c1 = (long long)std::floor(y1 / side) + 1;
    int before = 0, after = 0;
    runAbout(point, start, before, after);
    for (long long cx = x0; cx <= x1; ++cx)
        for (long long cy = c0; cy <= c1; ++cy) {
            auto span = grid.spans.find(CellKey(cx, cy));
            if (span == grid.spans.end())
                continue;
            for (int k = span->second.first; k < span->second.second; ++k)
                if (const int i = grid.members[size_t(k)]; i > before && i < after)
                    candidates.push_back(i);
        }
    std::sort(candidates.begin(), candidates.end());
    candidates.erase(std::unique(candidates.begin(), candidates.end()), candidates.end());
    // From start up, then from start down.
    auto split = std::lower_bound(candidates.begin(), candidates.end(), start);
    std::reverse(candidates.begin(), split);
    std::rotate(candidates.begin(), split, candidates.end());
    return true;
}

bool EndPointIndex::flatCurrent() const
{
    return !plainScan && flatValid && flatCount == entries.count() && flatStorage == entries.data();
}

const Point3& EndPointIndex::pointAt(int entryIndex) const
{
    return flatCurrent() ? flatPoints[size_t(entryIndex)] : entries.at(entryIndex)->point;
}

bool EndPointIndex::usedAt(int entryIndex)
{
    if (flatCurrent()) {
        const int32_t ordinal = flatOrdinals[size_t(entryIndex)];
        if (ordinal >= 0 && size_t(ordinal) < usedFlags.size())
            return usedFlags[size_t(ordinal)] != 0;
    }
    return isUsed(entryIndex);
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
            const Point3& at = pointAt(probe);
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
    refreshFlat();
    found.clear();
    int n = entries.count();
    int i = lowerBound(point);
    int j = i - 1;
    while (i < n || j >= 0) {
        if (i < n) {
            if (!usedAt(i)) {
                found.push_back(i);
                break;
            }
            ++i;
        }
        if (j >= 0) {
            if (!usedAt(j)) {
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

template <class Take> int EndPointIndex::scanNear(const Point3& point, double y0, double y1, Take take)
{
    refreshFlat();
    found.clear();
    int n = entries.count();
    int start = lowerBound(point);
    if (!plainScan && y0 <= y1 && cellCandidates(point, start, y0, y1)) {
        for (int i : candidates)
            take(i);
        return foundCount();
    }
    for (int i = start; i < n && nearInX(pointAt(i), point); ++i)
        take(i);
    for (int i = start - 1; i >= 0 && nearInX(pointAt(i), point); --i)
        take(i);
    return foundCount();
}

int EndPointIndex::collectInRange(const Point3& point)
{
    return scanNear(point, point.y - hi, point.y + hi, [&](int i) {
        if (usedAt(i) || !inRange(pointAt(i), point))
            return;
        found.push_back(i);
        reseatCircle(*entries.at(i), point);
    });
}

int EndPointIndex::collectInBox(const Point3& point, const Extent& box)
{
    return scanNear(point, box.minY(), box.maxY(), [&](int i) {
        if (box.contains(pointAt(i)))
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
