#pragma once
// The layouts of a nest sheet with the sheet's cut path list. The group hands out the island identities
// that tie the cut paths to the placed islands and keeps both, and the job's pieces, in step as layouts
// are added, removed, copied and split; it builds the layouts' parts layout by layout or in cutting order.

#include "cutpaths/CutPathLayouts.h"
#include "cutpaths/CutPathList.h"
#include "nesting/NestLayout.h"

#include <cstdint>

class IslandLink;
class PartList;
class ViewTransform;

class LayoutGroup : public Persistent, public CutPathLayouts {
public:
    static constexpr int32_t TypeId = 1060009;

    LayoutGroup() = default;
    LayoutGroup(const LayoutGroup&) = delete;
    LayoutGroup& operator=(const LayoutGroup&) = delete;
    ~LayoutGroup() override;

    int32_t typeId() const override { return TypeId; }
    int io(Archive& archive) override;

    int count() const { return layouts.count(); }
    NestLayout* layout(int index) const { return layouts.at(index); }

    // --- identities
    ObjectRef newIslandId() { return ObjectRef(nextIslandId++); }
    // The new id at the place of id among the old ones; -1 when it is not there.
    static ObjectRef mapIslandId(const ObjectRef& id, const CursorList<ObjectRef>& oldIds,
                                 const CursorList<ObjectRef>& newIds);
    NestLayout* layoutWithIsland(const ObjectRef& id) const;
    int sameCopySetup(const ObjectRef& id1, const ObjectRef& id2) const;

    // --- adding and removing
    int addLayout(JobPart* part, const Point3& position, double angle, bool takeQuantity, int copies, double pitch,
                  int automaticPitch);
    int addLayoutFromList(const NestPartList& list, const Point3& position, double angle, int copies, double pitch,
                          int automaticPitch);
    void registerIslands(NestLayout& layout);
    int unregisterIslands(NestLayout& layout);
    int removeLayout(int index, bool giveBack);
    int excludeLayout(int index);
    int removeLayoutsOfPart(const JobPart* part, bool giveBack, int n);
    int clear(bool giveBackFirst);

    // --- pieces
    int reserveAll(bool dropOnFailure, NestPartList* listA, NestPartList* listB);
    int returnAll();
    bool storeIndices(const Job& job);
    bool restoreParts(const Job& job, int fileVersion);

    // --- copying
    LayoutGroup* clone() const;
    void swap(LayoutGroup& other);
    int copyLayouts(LayoutGroup& target, const CursorList<int32_t>& indices, bool giveBackSource, bool takeQuantities,
                    int copiesLimit);

    // --- copies
    // The fewest copies any enabled tool table of the layout's paths allows ("TI34"); unlimited when none.
    int copiesLimit(int index, const Machine* machine) const;
    int setLayoutCopies(int index, int count, const NestPartList* jobParts);

    // --- cutting order
    bool indexCutPaths();
    void sortByCutOrder();
    bool hasCutPathIslands() const;
    void clearCutPathIslands();
    IslandLink* addChLink(const ObjectRef& id1, const Point3& point1, const ObjectRef& id2, const Point3& point2);
    IslandLink* addBrLink(const ObjectRef& id1, const Point3& point1, const ObjectRef& id2, const Point3& point2);
    int removeChLink(const ObjectRef& id1, const ObjectRef& id2);
    int removeBrLink(const ObjectRef& id1, const ObjectRef& id2);

    // --- building
    // One entry per layout asked for, null where its part could not be built; the caller's.
    PartList* buildParts(int mode, const CursorList<int32_t>* indices, const Machine* machine, bool withCutPaths);
    // One part per layout (null where none could be built), with every cut path's island one of theirs;
    // the caller's, who detaches the cut paths (clearCutPathIslands) before freeing them.
    PartList* buildCutPathParts(int mode, const Machine* machine, double value);
    // The islands in cutting order, grouped into parts by kind and tool; the caller's, who clears the cut
    // paths' islands afterwards (clearCutPathIslands).
    PartList* buildCutOrderParts(int mode, const Machine* machine, double value);
    void moveAll(const Point3& offset);
    int collectParts(DynPtrArray<JobPart>& parts) const;
    int drawCutPaths(ViewTransform& view, int drawLine, const Extent* clip);
    // The memory display's count; withSheet adds what the sheet holding the group keeps for it.
    int memorySize(bool withSheet = false) const;

    // --- what the cut paths ask of the layouts
    bool hasLayout(int layoutIndex) const override { return layouts.at(layoutIndex) != nullptr; }
    double pitch(int layoutIndex) const override;
    int repeatCount(int layoutIndex) const override;
    void collectEnclosedObjects(const ObjectRef& ref, CursorList<ObjectRef>& enclosed) const override;

    int32_t nextIslandId = 1;
    DynPtrArray<NestLayout> layouts;   // owning, in layout order
    CutPathList cutPaths;

private:
    IslandLink* addLink(IslandLink* link, const ObjectRef& id1, const ObjectRef& id2);
    int largestIslandId() const;
};
