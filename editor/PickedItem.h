#pragma once
// One thing a command of the part editor holds: an element of a path, a whole island, or a dimension or
// label shape of the part. The editing commands act on every picked item through these operations and
// never ask what they hold; each leaves alone an item protected by its layer.

#include "foundation/Point3.h"

#include <cstdint>

class DrawingColours;
class ElementIterator;
class ElementTransform;
class IntPolylineList;
class Island;
class Part;
class PartRecord;
class PathElement;
class ViewTransform;

enum PickedKind : int { PickedElement = 2, PickedIsland = 3, PickedShape = 5 };

class PickedItem {
public:
    // For an element the iterator (owned) remembers its element; an island's iterator (owned) stands on
    // the island; a shape is the part's (not owned).
    PickedItem(int kind, void* thing);
    ~PickedItem();
    PickedItem(const PickedItem&) = delete;
    PickedItem& operator=(const PickedItem&) = delete;

    void release();
    bool isEmpty() const { return thing == nullptr; }
    // An element or island on another layer than the reference that is uncut or hidden.
    int isProtected(int32_t layer);
    // Kinds 2 and 3: the iterator on its remembered element; else none.
    ElementIterator* iterator();
    PathElement* element();
    Island* island() const;
    PartRecord* shape() const { return kind == PickedShape ? static_cast<PartRecord*>(thing) : nullptr; }

    int move(const Point3& offset, int32_t layer);
    int rotate(const Point3& centre, double angle, int32_t layer);
    // The element or island mirrored about the line through the point at the axis angle (a copy when
    // asked, which the caller owns); none when protected or not an element or island.
    void* mirror(const Point3& point, double axisAngle, bool copy, int32_t layer);
    void scaleElement(const ElementTransform& transform, int32_t layer);
    int segmentArc(double tolerance, ElementIterator* target, int32_t layer);
    // Takes the thing out of the part (an island out of the part's list and deleted, an element out of its
    // path; a shape stays in the part's list, hidden) and empties the item.
    int erase(int32_t layer, Part* part);
    // A new item on the same thing; a protected one gives an empty item.
    PickedItem* clone(int32_t layer);
    void extents(Extent& box);
    // The item's screen polylines appended to the list (an element to its last polyline, a new one after a
    // break; an island only when it meets the clip box); nothing for a protected item.
    int appendOutline(ViewTransform& view, IntPolylineList& list, const Extent* clip, int32_t layer);
    // Drawn in the colour of its island's cut side, or with the context's pen when erasing. Lead and
    // extension paths only with allElements; an island drawn whole with the pen source (none when erasing).
    // A shape: its own drawing, or when erasing its outline and text strokes in the context's pen.
    int draw(ViewTransform& view, const DrawingColours* pens, int erase, int allElements);

    int kind;
    void* thing;

private:
    int drawShape(ViewTransform& view, int erase);
};

// The picks' order: by kind, elements by island, path and element index.
int ComparePickedItems(PickedItem* a, PickedItem* b);
