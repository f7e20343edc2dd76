/*
 * Places stiffening positions along a duct and stores them with the reference. Placing turns a
 * count into evenly pitched points, each sized by interpolating between the first two ends and
 * given tie bars and a frame by the table's record. recompute derives the counts from the spacing,
 * while replace lays out the count already held; both clear the old positions and go through
 * placeIntermediate, which adds the end positions too. The record index, ends and length must be
 * set before placing, and the length again after a read, as it is not stored.
 */
#include "tables/components/StiffenerReference.h"

#include "database/RecordTable.h"
#include "database/Units.h"
#include "foundation/ArchiveLists.h"
#include "tables/components/Stiffener.h"
#include "tables/components/StiffenerTable.h"

#include <algorithm>
#include <cmath>

namespace {

// The end entries every reference has: the two ends of the stiffened length.
constexpr int StiffenerFixedEnds = 2;
// A size (two doubles) and an end number.
constexpr uint32_t StiffenerEndBytes = 20;

} // namespace

StiffenerReference::StiffenerReference(const StiffenerReference& other)
    : Persistent(), stiffenerIndex(other.stiffenerIndex), placedCount(other.placedCount), spacing(other.spacing),
      pitch(other.pitch), chosenByUser(other.chosenByUser), endNumbers(other.endNumbers),
      endSizes(other.endSizes), length(other.length), sectionLength(other.sectionLength)
{
    // The destructor deletes every position, so each copy needs clones of its own; sharing the
    // pointers would delete them twice.
    for (StiffenerPosition* p : other.positions)
        if (p)
            positions.insertAt(p->clone());
}

StiffenerReference::~StiffenerReference()
{
    positions.deleteAllObjects();
}

int StiffenerReference::io(Archive& archive)
{
    const bool reading = archive.isReading();
    // On reading, reset() comes right after the index and before the rest, as it clears the ends
    // and positions and zeroes placedCount; run later it would wipe values just read.
    archive.ioInt(stiffenerIndex);
    if (reading)
        reset();
    // Entries 0 and 1 are always there; a reference that never had ends writes zero sizes.
    if (endSizes.size() < size_t(StiffenerFixedEnds))
        setEnd(StiffenerFixedEnds - 1, 0, 0, 0);
    for (int i = 0; i < StiffenerFixedEnds; ++i) {
        archive.ioDouble(endSizes[size_t(i)].x);
        archive.ioDouble(endSizes[size_t(i)].y);
    }
    archive.ioDouble(spacing);
    archive.ioDouble(pitch);
    archive.ioInt(placedCount);
    archive.ioInt(chosenByUser);

    // The older layout's positions: never written, dropped when read.
    int legacy = 0;
    archive.ioCount(legacy, 24);
    for (int i = 0; i < legacy && !archive.failed(); ++i) {
        Point3 dropped;
        archive.ioVector3(dropped);
    }
    if (reading)
        legacyPositionsRead = legacy != 0 ? 1 : 0;

    archive.ioDouble(sectionLength);
    IoObjectList(archive, positions);
    for (int i = 0; i < StiffenerFixedEnds; ++i)
        archive.ioInt(endNumbers[size_t(i)]);

    // The count takes in the two ends stored above: only the further ones follow, each checked against the
    // bytes left as Archive::ioCount checks a list.
    int ends = int(std::max(endSizes.size(), size_t(StiffenerFixedEnds)));
    archive.ioInt(ends);
    if (reading && !archive.failed() &&
        (ends < 0 || (ends > StiffenerFixedEnds &&
                      !archive.holds(uint64_t(ends - StiffenerFixedEnds) * StiffenerEndBytes))))
        archive.failDamaged();
    for (int i = StiffenerFixedEnds; i < ends && !archive.failed(); ++i) {
        if (reading)
            setEnd(i, 0, 0, 0);
        archive.ioDouble(endSizes[size_t(i)].x);
        archive.ioDouble(endSizes[size_t(i)].y);
        archive.ioInt(endNumbers[size_t(i)]);
    }
    return archive.endBlock();
}

const Stiffener* StiffenerReference::record() const
{
    return StiffenerRecordOrNull(stiffenerIndex);
}

String StiffenerReference::stiffenerName() const
{
    const Stiffener* stiffener = record();
    return stiffener ? stiffener->description() : NoneRecordName(stiffenerIndex > 0);
}

void StiffenerReference::reset()
{
    clearPositions();
    endSizes.clear();
    endNumbers.clear();
}

void StiffenerReference::clearPositions()
{
    positions.deleteAllObjects();
    placedCount = 0;
}

void StiffenerReference::setEnd(int i, double w, double d, int32_t endNumber)
{
    if (i < 0)
        return;
    // Both vectors grow here, so an index valid for the sizes is valid for the numbers. Setting
    // entry 3 on an empty reference leaves zero entries 0 to 2, which addEndPosition skips for
    // their end number 0.
    if (endSizes.size() <= size_t(i))
        endSizes.resize(size_t(i) + 1, Point3());
    if (endNumbers.size() < endSizes.size())
        endNumbers.resize(endSizes.size(), 0);
    endSizes[size_t(i)] = Point3(w, d);
    endNumbers[size_t(i)] = endNumber;
}

Point3 StiffenerReference::sizeAt(double x) const
{
    const Point3 first = endSizes.empty() ? Point3() : endSizes[0];
    if (length == 0 || endSizes.size() < 2)
        return first;
    const Point3& second = endSizes[1];
    // Linear and not clamped to the ends: with length 1000 and W going from 400 to 200, x = 250
    // gives f = 0.25 and W = 350.
    const double f = x / length;
    return Point3(first.x + (second.x - first.x) * f, first.y + (second.y - first.y) * f);
}

std::pair<int, int> StiffenerReference::barCountsFor(const Point3& size) const
{
    const Stiffener* stiffener = record();
    if (!stiffener)
        return {0, 0};
    const double w = size.x, d = size.y;
    const int bw = stiffener->barsForSize(w), bd = stiffener->barsForSize(d);
    // On a narrow size only the longer side keeps its bars: a narrow 300 x 900 gives {0, bd}.
    // Equal sides fall through and keep both counts.
    if (!stiffener->isNarrow(w, d))
        return {bw, bd};
    if (w < d)
        return {0, bd};
    if (w > d)
        return {bw, 0};
    return {bw, bd};
}

bool StiffenerReference::addEndPosition(int entry)
{
    const Stiffener* stiffener = record();
    if (!stiffener || entry < 0 || size_t(entry) >= endSizes.size() || size_t(entry) >= endNumbers.size() ||
        endNumbers[size_t(entry)] == 0)
        return false;
    const Point3& size = endSizes[size_t(entry)];
    const std::pair<int, int> bars = stiffener->hasEndBars() ? barCountsFor(size) : std::pair<int, int>(0, 0);
    const bool frame = stiffener->hasEndFrame();
    if (bars.first == 0 && bars.second == 0 && !frame)
        return false;
    auto* p = new StiffenerPosition;
    p->kind = StiffenerPosition::AtEnd;
    p->endNumber = endNumbers[size_t(entry)];
    p->size = Point3(size.x, size.y);
    p->position = 0;
    p->barsW = bars.first;
    p->barsD = bars.second;
    p->barOffset = stiffener->endBarOffset;
    p->frame = frame ? 1 : 0;
    positions.insertAt(p);
    return true;
}

// A run of 1200 with n = 3 gives d = 400 and points at start + 200, 600 and 1000, so the outer
// points lie half a pitch inside the run. With n = 0 only end positions can be added.
int StiffenerReference::placeIntermediate(int n, double run, double start)
{
    const Stiffener* stiffener = record();
    if (!stiffener)
        return 0;
    const int before = positions.count();
    const double d = n != 0 ? run / n : 0;
    // A start other than 0 means a later section: it adds end positions for entries 0 and 1 again
    // and leaves the first section's pitch alone. At 0 every end entry is tried, further ones
    // included.
    if (start != 0) {
        addEndPosition(0);
        addEndPosition(1);
    } else {
        if (d != 0)
            pitch = d;
        for (size_t i = 0; i < endSizes.size(); ++i)
            addEndPosition(int(i));
    }
    double e = start + d / 2;
    for (int i = 0; i < n; ++i, e += d) {
        const Point3 size = sizeAt(e);
        const std::pair<int, int> bars = stiffener->hasBars() ? barCountsFor(size) : std::pair<int, int>(0, 0);
        const bool frame = stiffener->hasFrame();
        if (bars.first == 0 && bars.second == 0 && !frame)
            continue;
        auto* p = new StiffenerPosition;
        p->kind = StiffenerPosition::Intermediate;
        p->endNumber = endNumbers.empty() ? 0 : endNumbers[0];
        p->size = size;
        p->position = e;
        p->barsW = bars.first;
        p->barsD = bars.second;
        p->barOffset = stiffener->barOffset;
        p->frame = frame ? 1 : 0;
        positions.insertAt(p);
    }
    // Counts the points asked for, even those skipped for want of bars and frame, so that
    // replace() can ask for the same number again; the return value counts the positions really
    // added, ends included.
    placedCount += n;
    return positions.count() - before;
}

int StiffenerReference::countFor(double run) const
{
    if (spacing == 0)
        return 0;
    // Truncated to whole spacings; the test below, written as !(k >= 1), also turns NaN into 0.
    const double k = std::trunc(run / spacing);
    // A count past the int range is no run a duct has.
    if (!(k >= 1) || k > 2147483647.0)
        return 0;
    const int count = int(k);
    // A run ending less than 100 tolerances past its last whole spacing loses that one: with
    // spacing 500, a run of 2000 gives k = 4 and, for a positive tolerance, a count of 3.
    return run - 100 * CurrentUnits().tolerance() < k * spacing ? count - 1 : count;
}

void StiffenerReference::replace()
{
    // Taken before clearPositions(), which zeroes placedCount.
    const int n = placedCount;
    clearPositions();
    placeIntermediate(n, length, 0);
}

int StiffenerReference::recompute()
{
    clearPositions();
    if (spacing == 0) {
        placedCount = 0;
        pitch = 0;
        return 0;
    }
    if (sectionLength > 0) {
        // A length of 2500 in sections of 1000 gives m = 2 full sections starting at 0 and 1000,
        // then a rest of 500 placed from 2000.
        const double sections = std::trunc(length / sectionLength);
        const int m = sections >= 0 && sections < 1000000.0 ? int(sections) : 0;
        const int k = countFor(sectionLength);
        int total = 0;
        double start = 0;
        if (k > 0 && m > 0) {
            for (int i = 0; i < m; ++i) {
                total += placeIntermediate(k, sectionLength, start);
                start += sectionLength;
            }
        }
        const double rest = length - m * sectionLength;
        const int h = countFor(rest);
        return h == 0 ? total : total + placeIntermediate(h, rest, start);
    }
    return placeIntermediate(countFor(length), length, 0);
}

bool StiffenerReference::hasCoilValue() const
{
    const Stiffener* stiffener = record();
    return stiffener && stiffener->coilValue != Stiffener::NoCoilValue;
}

double StiffenerReference::coilValue() const
{
    return hasCoilValue() ? record()->coilValue : 0;
}
