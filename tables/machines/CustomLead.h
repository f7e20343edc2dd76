#pragma once
// A lead shape the user draws for cuts the built-in lead kinds cannot describe: a chain of lines and arcs
// that starts at the attach point and leaves it along +x. The lead table keeps the list of them beside its
// lead sets (LEADS.BRX); a lead kind of 100 or more names the one at kind - 100.
//
// The chain is edited through one segment per element (length and angle of a line; radius, start and end
// angle and direction of an arc). Every change keeps the chain joined: the elements after a changed one
// move with its end point.

#include "foundation/Archive.h"
#include "foundation/Point3.h"
#include "foundation/String.h"

#include <cstdint>
#include <vector>

class IslandPath;
class PathElement;

// The editable values of one element of the chain.
struct CustomLeadSegment {
    int32_t lineFlag = 0;    // 1 a line, 0 an arc
    int32_t direction = 0;   // an arc's direction flag (1 clockwise); 0 for a line
    double first = 0;        // a line's length, an arc's radius
    double second = 0;       // a line's angle, an arc's start angle (degrees)
    double third = 0;        // an arc's end angle; 0 for a line
};

class CustomLead : public Persistent {
public:
    static constexpr int32_t TypeId = 3109901;

    // No path, named by the dictionary's word for a new record.
    CustomLead();
    // The path deep, the name, the extent flag and box; the segments start empty.
    CustomLead(const CustomLead& other);
    CustomLead& operator=(const CustomLead&) = delete;
    ~CustomLead() override;

    int32_t typeId() const override { return TypeId; }
    // The has-path flag, the path when there is one, the name. Reading deletes the old path first.
    int io(Archive& archive) override;

    int elementCount() const;
    // None out of range.
    PathElement* element(int index) const;
    // A zeroed segment out of range.
    CustomLeadSegment segment(int index) const;
    // One segment per element from the elements as they are.
    void rebuildSegments();

    // Puts the element (the lead's from now on) at the 0-based position (past the end: appended), making
    // the path when there is none, and moves the elements after it on by its own displacement.
    int insertElement(PathElement* element, int position);
    // Rebuilds the element from its segment, keeping its start point, and moves the later elements by the
    // change of its end point. 0 for a bad index or no path.
    int updateElement(int index);
    // Rebuilds the element at length or radius 0, so the later elements close up on its start, then
    // deletes it and its segment.
    int removeElement(int index);
    // Moves every element from the index on; 0 when the index is out of range.
    int moveElementsFrom(int index, const Point3& displacement);
    // Unless the extent flag is set, the box becomes the union of the element boxes; its corners.
    void extent(Point3& lowerLeft, Point3& upperRight);

    int32_t extentFixed = 0;   // not stored: the box is used as it stands
    Extent box;                // not stored
    std::vector<CustomLeadSegment> segments;   // not stored: rebuilt from the path
    IslandPath* path = nullptr;   // owned; lines and arcs in a chain, none before the first element
    String name;
};
