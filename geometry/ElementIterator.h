#pragma once
// Walks the elements of one island: path after path, element after element, visiting only what passes an
// exclusion mask on the path's process kind, the element's kind and the island's selectability. Nearly
// every island operation positions one or more of these and walks, inserts, removes or replaces through
// them. Walking past either end wraps round and reports 1.
//
// A plain value: copied freely, owning nothing. It must not outlive its island. An anchored iterator
// remembers one element and finds it again after edits made through other iterators.

#include "foundation/Point3.h"

#include <cstdint>

class Island;
class IslandPath;
class PathElement;

// Exclusion bits: a set bit leaves out what it names.
enum : uint32_t {
    SkipLeadIn = 0x1,            // paths of process kind 1
    SkipLeadOut = 0x2,           // paths of process kinds 2 and 3
    SkipNotches = 0x4,           // kind 9
    SkipNamedNotches = 0x8,      // kind 10
    SkipGeometry = 0x10,         // kinds 1, 2, 3, 4, 7 and 8
    SkipPlaceholders = 0x20,     // kind 11
    SkipExtensions = 0x40,       // paths of process kind 3
    SkipMarks = 0x80,            // kind 12
    SkipMarkers = 0x100,         // kinds 7, 9, 10, 11 and 12
    SkipJoinedLeads = 0x200,     // paths of process kind 7
    SkipConnectors = 0x400,      // kind 8
    SkipUnselectable = 0x800,    // islands that are not selectable
    SkipLeadPaths = 0x243,
    SkipNotchesAndMarks = 0xAC
};

// The masks in use.
enum : uint32_t {
    MaskContour = 751,           // contour geometry: no lead paths, notches, placeholders or marks
    MaskSelectableAll = 2220,    // every path of selectable islands; no notches, placeholders or marks
    MaskAllPaths = 172,          // every path; no notches, placeholders or marks
    MaskNoLeads = 579,           // no lead paths; every element kind
    MaskSelectableContour = 2799,
    MaskAllWithMarks = 44,
    MaskAll = 0
};

class ElementIterator {
public:
    // Positioned on the first passing element when given an island.
    explicit ElementIterator(uint32_t mask = 0, Island* island = nullptr);
    // Never copies the anchor.
    ElementIterator(const ElementIterator& other);
    ElementIterator& operator=(const ElementIterator& other);

    // Takes island, position and mask; an anchored iterator re-anchors on its new element.
    void assign(const ElementIterator& other);
    // On the heap; anchored when this one is.
    ElementIterator* duplicate() const;
    // Positions on the first element unless asked to keep a valid position. Answers 1.
    int attach(Island* island, bool keepPosition = false);
    int detach();

    // --- the mask; each setter answers the old value and moves on when the position no longer passes
    uint32_t filter() const { return mask; }
    uint32_t setFilter(uint32_t newMask);
    int setLeadPathsExcluded(bool excluded);
    int setNotchesExcluded(bool excluded) { return setBit(SkipNotches, excluded); }
    int setNamedNotchesExcluded(bool excluded) { return setBit(SkipNamedNotches, excluded); }
    int setPlaceholdersExcluded(bool excluded) { return setBit(SkipPlaceholders, excluded); }
    int setMarksExcluded(bool excluded) { return setBit(SkipMarks, excluded); }
    int excludesLeadIn() const { return bit(SkipLeadIn); }
    int excludesLeadOut() const { return bit(SkipLeadOut); }
    int excludesNotches() const { return bit(SkipNotches); }
    int excludesNamedNotches() const { return bit(SkipNamedNotches); }
    int excludesGeometry() const { return bit(SkipGeometry); }
    int excludesPlaceholders() const { return bit(SkipPlaceholders); }
    int excludesExtensions() const { return bit(SkipExtensions); }
    int excludesMarks() const { return bit(SkipMarks); }
    int excludesMarkers() const { return bit(SkipMarkers); }
    int excludesJoinedLeads() const { return bit(SkipJoinedLeads); }
    int excludesConnectors() const { return bit(SkipConnectors); }
    int excludesUnselectable() const { return bit(SkipUnselectable); }
    int excludesLeadPaths() const { return (mask & SkipLeadPaths) != 0; }

    // --- validity and access
    // Anchored: whether the anchor is still in the island (the position follows it).
    int isValid();
    // The current slots, through which an element or path can be read or replaced; a shared empty slot
    // when not valid.
    PathElement*& elementSlot();
    IslandPath*& pathSlot();
    // The current element or path; none when not valid.
    PathElement* element() { return elementSlot(); }
    IslandPath* path() { return pathSlot(); }
    int remember();
    int locate();
    int locateAndForget();
    // Searches the anchor from the current indices, forward first, then backward.
    int find();
    // Positions on the element wherever edits have moved it; 0 when the island no longer holds it. The
    // iterator ends unanchored.
    int locateElement(PathElement* element);
    bool isAnchored() const { return anchor != nullptr; }

    // --- walking
    int first();
    int last();
    int advance();
    int retreat();
    ElementIterator& increment();
    ElementIterator postIncrement();
    ElementIterator& decrement();
    ElementIterator postDecrement();
    int nextPath();
    int previousPath();
    int isFirstInPath();
    int isLastInPath();
    // One step under another mask, which this iterator then keeps; answers the element reached.
    PathElement* stepUnderFilter(int direction, uint32_t otherMask);
    // On the n-th passing element from 0; 1 when it exists.
    int seek(int n);
    int count() const;
    // The place of the current element in the walk; -1 when not valid or not reached.
    int ordinal();

    // --- comparison of positions
    bool equals(const ElementIterator& other) const;
    bool notEqual(const ElementIterator& other) const { return !equals(other); }
    bool isBefore(const ElementIterator& other) const;
    bool isAfter(const ElementIterator& other) const { return other.isBefore(*this); }
    bool isAtOrBefore(const ElementIterator& other) const { return !isAfter(other); }
    bool isAtFirst() const;

    // --- editing (0 when not valid)
    // Stores the element (none allowed) in the current slot; the position stays.
    int replaceCurrent(PathElement* element, bool deleteOld);
    // Into the current path: n = 0 before the current element, 1 before the next passing one, a large n
    // after the path's last passing element, -1 before the previous one. The iterator keeps its element.
    int insert(PathElement* element, int n);
    // Deletes the current element (n = 0) or the one n passing places away within the current path.
    int remove(int n);
    // Puts the path into the island before the element n passing places back, splitting that element's
    // path when it is not its first. The iterator keeps its element.
    int insertPath(IslandPath* newPath, int n);
    // Moves the point (on the current line, arc or circle) along the contour by the distance, backwards
    // when negative, and the iterator with it.
    int walkDistance(double distance, Point3& point);
    // Splits the island's element nearest the point there; the iterator ends on the piece after it.
    int splitAtPoint(const Point3& point);
    // Replaces the current arc or circle by lines within the tolerance; end (when given) receives the
    // position after them.
    int polygonise(double tolerance, ElementIterator* end);

    Island* island = nullptr;       // not owned
    uint32_t mask = 0;
    PathElement* anchor = nullptr;  // not owned
    int pathIndex = 0;
    int elementIndex = 0;

private:
    int bit(uint32_t b) const { return (mask & b) != 0; }
    int setBit(uint32_t b, bool set);
    // The position test without the anchor: the island and then the position.
    bool passes() const;
    bool islandPasses() const;
    bool positionPasses() const;
    bool pathPasses(const IslandPath* path) const;
    bool forwardInPath();
    bool backwardInPath();
    bool toLaterPath();
    bool toEarlierPath();
    IslandPath* currentPath() const;
    void touchIsland();
};
