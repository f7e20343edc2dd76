#pragma once
// The end points of path elements, sorted mainly by x and searched by halving, so that chaining a drawing,
// pairing open ends and finding overlays never compare every end with every other. A distance range
// [lo, hi) says which neighbours count; each element has one used flag, shared by its two ends, so an
// element is taken once.
//
// Every search relies on the entries having been sorted (sort) with the range then in force: callers sort
// again after every change of the range.

#include "foundation/DynPtrArray.h"
#include "foundation/Point3.h"
#include "geometry/ElementIterator.h"

#include <cstdint>
#include <unordered_map>
#include <vector>

class PathElement;
class ViewTransform;

// Which end of its element an entry stands for.
enum : int32_t { EndAtStart = 0, EndAtEnd = 1, EndWholeElement = 2 };

class EndPointEntry {
public:
    EndPointEntry(const Point3& point, int32_t side, const ElementIterator& reference, int32_t ordinal);

    // The element the reference names; none when the reference no longer holds one.
    PathElement* element();

    Point3 point;
    int32_t side;
    ElementIterator reference;   // anchored on the element, so it follows edits of its island
    int32_t ordinal;             // the slot of the element's used flag
};

class EndPointIndex {
public:
    EndPointIndex(double lo, double hi);
    EndPointIndex(const EndPointIndex&) = delete;
    EndPointIndex& operator=(const EndPointIndex&) = delete;
    ~EndPointIndex();

    // Refused (0, the range kept) when hi < lo.
    int setRange(double lo, double hi);
    // Deletes the entries and flags; the range as setRange sets it.
    void reset(double lo, double hi);
    // The entry takes the next used flag; with newFlag a free flag is appended after it. An element adds
    // its start with newFlag 0 and then its end with newFlag 1, so both share one flag.
    void add(const Point3& point, int32_t side, bool newFlag, const ElementIterator& reference);
    // By EndPointEntryLess under the current range (DynPtrArray's sort: the order is not strict).
    void sort();

    int count() const { return entries.count(); }
    EndPointEntry* entry(int index) const { return entries.at(index); }
    int foundCount() const { return int(found.size()); }
    // The entry of the k-th found index; none out of range.
    EndPointEntry* foundEntry(int k) const;
    int foundIndex(int k) const { return k >= 0 && k < foundCount() ? found[size_t(k)] : -1; }
    // The flag slots, so callers can set them.
    int32_t& usedFlag(int entryIndex);
    int32_t& usedFlagOf(const EndPointEntry& entry);
    bool isUsed(int entryIndex) { return usedFlag(entryIndex) != 0; }

    // An entry within 2 hi in x of the point when the halving meets one, else where the x order would place
    // the point; 0 for an empty index.
    int lowerBound(const Point3& point) const;
    // The free entry nearest the point in list order (not in distance) becomes the only one found. Answers
    // 0 or 1.
    int findNearestFree(const Point3& point);
    // Every free entry in range of the point. Answers the count.
    int collectInRange(const Point3& point);
    // Every entry whose point lies in the box, used or not.
    int collectInBox(const Point3& point, const Extent& box);
    // Drops from the found entries the later copies of an element found earlier (the same or reversed),
    // marking them used. When that would leave more than one (two with keepTwo), the first copy is the only
    // one found instead and the copies are free again. Answers the copies dropped and still used.
    int dropDuplicates(const Point3& point, bool keepTwo);

    bool inRange(const Point3& a, const Point3& b) const;
    bool nearInX(const Point3& a, const Point3& b) const;
    bool nearInY(const Point3& a, const Point3& b) const;

    double lo = 0;
    double hi = 0;
    DynPtrArray<EndPointEntry> entries{true};
    std::vector<int32_t> usedFlags;   // one per element, 0 free, 1 used
    std::vector<int> found;           // entry indexes of the last search
    // The searches read every entry's point and flag through the entry itself instead of the flat copy
    // they keep (for comparison with the copy).
    bool plainScan = false;

private:
    // The entries' points and flag slots side by side in entry order: a search walks a strip of a drawing
    // of 100,000 elements, and one entry object after another on the heap cost it more than the tests.
    // Entries never move their points; the copy is made again after add, sort and reset, and when the
    // list no longer has the length or storage it had (an entry removed from outside). A new range keeps
    // it: the overlay search sets one for every element.
    std::vector<Point3> flatPoints;
    std::vector<int32_t> flatOrdinals;
    bool flatValid = false;
    int flatCount = 0;
    EndPointEntry* const* flatStorage = nullptr;
    void refreshFlat();
    bool flatCurrent() const;
    const Point3& pointAt(int entryIndex) const;
    bool usedAt(int entryIndex);
    // A search takes entries only from the unbroken run of entries near the point in x about where the
    // halving lands; on a drawing of parts in rows and columns that run is a whole column. The run's ends
    // are found a block at a time (blocks of entries whose x all lie near), and the entries worth a look
    // come from the cells of a grid under the search's window, so most of the column is never read; taken
    // in the run's order they give what the walk of the whole run gives. Grids are made as searches ask
    // for them, one for each side (a power of two at least the window's larger size), since the overlay
    // search's window changes with every element.
    static constexpr int FlatBlock = 32;
    std::vector<double> blockMinX, blockMaxX;   // NaN when a block's x are not all numbers
    struct CellGrid {
        double side = 0;
        bool usable = true;   // every point lies within the keys' reach
        std::unordered_map<unsigned long long, std::pair<int, int>> spans;   // a cell's stretch of members
        std::vector<int> members;   // entry indexes cell by cell, each cell's in order
    };
    std::unordered_map<int, CellGrid> grids;
    std::vector<int> candidates;
    const CellGrid& gridFor(int level);
    // The ends (exclusive) of the run about start, within which the search walks.
    void runAbout(const Point3& point, int start, int& before, int& after) const;
    // The run's entries in the cells under the strip and [y0, y1], in the walk's order (from start up, then
    // down); false when no grid can hold the window.
    bool cellCandidates(const Point3& point, int start, double y0, double y1);
    // A circle's start moves to its point nearest the search point, so a chain can begin anywhere on it.
    void reseatCircle(EndPointEntry& entry, const Point3& point);
    // The entries near the point in x about where the halving lands, handed to take in the walk's order; y0 and
    // y1 bound the y of every entry take can accept (y0 > y1: no bound).
    template <class Take> int scanNear(const Point3& point, double y0, double y1, Take take);
};

// Sort condition of the entries: points in range of each other stand in y order, all others in x order. It
// reads the range of the index being sorted, and is a range test (<=), not a strict ordering.
int EndPointEntryLess(const EndPointEntry* a, const EndPointEntry* b);

// The outline of an 8-pixel square about the point's screen place in yellow; nothing when a clip box is
// given and does not hold the point.
void DrawEndMarker(const Point3& point, ViewTransform& view, const Extent* clip);

// --- band orderings of the cut sequencing: it sets the shared values, then sorts
struct BandOrder {
    int primary = 0;     // 0 y up, 1 y down, 2 x right, 3 x left
    int secondary = 0;
    const EndPointIndex* bands = nullptr;   // its range gives the band width
};
BandOrder& TheBandOrder();

// a before b along the direction: 0 a.y <= b.y, 1 a.y >= b.y, 2 a.x <= b.x, 3 a.x >= b.x, else true.
bool CompareByDirection(int direction, const Point3& a, const Point3& b);
// In one band the primary direction decides, across bands the secondary.
int BandLess(const EndPointEntry* a, const EndPointEntry* b);
int BandLessReversed(const EndPointEntry* a, const EndPointEntry* b);
int SecondaryLess(const EndPointEntry* a, const EndPointEntry* b);
