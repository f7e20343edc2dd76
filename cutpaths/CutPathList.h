#pragma once
// The cut paths of one sheet layout in cutting order, which NC output follows, with the records of nesting
// the layout group keeps beside them (opaque here: stored and copied through the class registry).

#include "cutpaths/CutPath.h"
#include "foundation/DynPtrArray.h"
#include "foundation/Point3.h"

#include <cstdint>

class CutPathLayouts;
class Island;
class Machine;
class Part;
class ViewTransform;

class CutPathList : public Persistent {
public:
    static constexpr int32_t TypeId = 1060008;

    CutPathList() = default;
    CutPathList(const CutPathList&) = delete;
    CutPathList& operator=(const CutPathList&) = delete;
    ~CutPathList() override;

    int32_t typeId() const override { return TypeId; }
    int io(Archive& archive) override;
    int size() const;

    int count() const { return paths.count(); }
    // Out of range: one constant empty path (no objects, no links, no island) that nobody may change, so
    // that readers on any thread can look at it.
    const CutPath& at(int index) const;
    CutPath* pathAt(int index) const { return index >= 0 && index < paths.count() ? paths.at(index) : nullptr; }
    int findPath(const ObjectRef& ref) const;
    int findPathByIsland(const Island* island) const;
    CutPath* addPath(const ObjectRef& ref, Island* island);
    int removeObject(const ObjectRef& ref);
    // Links of type (-1 any) that involve ref (and ref2 when given); their groups split into new paths.
    int removeLinks(const ObjectRef& ref, const ObjectRef* ref2, int type);
    int removeChainLinks(const ObjectRef& ref, const ObjectRef* ref2) { return removeLinks(ref, ref2, LinkChain); }
    int removeBridgeLinks(const ObjectRef& ref, const ObjectRef* ref2) { return removeLinks(ref, ref2, LinkBridge); }
    // After link's geometry was built into island: the paths of its two objects become one.
    void mergePaths(IslandLink* link, Island* island);
    // The manual cut order: the path at from goes to to, an outer path's holes with it and before it.
    int movePath(int from, int to, const CutPathLayouts* layouts, bool keepPartTogether);

    void move(const CursorList<ObjectRef>& movedObjects, const Point3& offset);
    void rotate(const CursorList<ObjectRef>& movedObjects, const Point3& centre, double angle);
    void mirrorX(const CursorList<ObjectRef>& movedObjects, double axisX);
    void moveIslands(const Point3& offset);
    int draw(ViewTransform& view, int drawLine, const Extent* clipBox);

    Extent computeExtents();
    // The smaller half of the remnant part (a copy, the caller's), or a copy of the whole; null without one.
    Part* remnantShape() const;

    void swap(CutPathList& other);
    void assign(const CutPathList& other);
    void clear();

    // Puts the paths into cutting order for the machine; 0 when nothing was ordered.
    int sequence(const Machine* machine, const CutPathLayouts* layouts);
    // sequence compares every pair of paths instead of searching box trees and grids: the answers those
    // are checked against, and the benchmark's figure before them.
    static bool plainSearch;

    Extent extents;
    DynPtrArray<CutPath> paths;               // owning, in cutting order
    Persistent* extraObject = nullptr;        // owned
    DynPtrArray<Persistent> layoutRecords;    // owning
    Part* remnantPart = nullptr;              // owned
    int32_t remnantSplit = 0;                 // leading islands of remnantPart that form its first half
    DynPtrArray<Persistent> extraRecords;     // owning
    Persistent* settings = nullptr;           // owned; written inline, as an empty block when absent
};

// Moves a small cutting hole or a drill hole to the machine's marking tool where its tool table asks for it;
// 1 when it moved.
int AssignMarkingTool(Island* island, const Machine& machine);

// A copy of a record of a class this folder does not know, through its stored form; null when it cannot be
// written and read back.
Persistent* CopyStoredRecord(Persistent* record);
