/*
 * Owns a list of layouts together with the cut paths that name the layouts' islands by id, and
 * keeps the two in step. Adding a layout gives its islands new ids and registers them with the cut
 * paths, removing one takes them out again, and copying renumbers islands, paths and links
 * together. The building methods go the other way: they turn layouts into parts and lead each
 * path's ids back to the built islands. The order of the cut paths is the cutting order, which the
 * sorting and the cut order parts follow. Pieces are taken and given back through the layouts, and
 * several methods undo earlier steps when a later one fails.
 */
#include "nesting/LayoutGroup.h"

#include "database/Database.h"
#include "database/Setup.h"
#include "foundation/Dictionary.h"
#include "foundation/Hooks.h"
#include "geometry/ElementIterator.h"
#include "geometry/Island.h"
#include "geometry/IslandPath.h"
#include "geometry/Part.h"
#include "jobs/JobPart.h"
#include "tables/machines/Machine.h"
#include "tables/machines/ToolTable.h"

#include <algorithm>
#include <climits>
#include <memory>
#include <numeric>
#include <set>
#include <string>
#include <unordered_map>
#include <vector>

namespace {

enum : int { TextLinkCopySetupsDiffer = 3908 };

// Base bytes of a group and of each layout, as the memory display counts them.
constexpr int GroupBaseSize = 176;
constexpr int LayoutBaseSize = 296;
constexpr int SheetExtraSize = 208;

// The index of the first cut path naming each id: one pass instead of a search per island, which at 10,000
// islands is the difference between milliseconds and seconds.
std::unordered_map<int32_t, int> FirstPathOfIds(const CutPathList& cutPaths)
{
    // emplace leaves an existing entry alone, so an id held by paths 2 and 5 stays with 2.
    std::unordered_map<int32_t, int> first;
    for (int i = 0; i < cutPaths.count(); ++i)
        for (const ObjectRef& ref : cutPaths.at(i).objects)
            first.emplace(ref.id, i);
    return first;
}

// Answers -1 for an id in no path; sortByCutOrder relies on that being below every real index.
int PathOfId(const std::unordered_map<int32_t, int>& paths, const ObjectRef& id)
{
    auto found = paths.find(id.id);
    return found == paths.end() ? -1 : found->second;
}

} // namespace

LayoutGroup::~LayoutGroup()
{
    layouts.deleteAllObjects();
}

int LayoutGroup::io(Archive& archive)
{
    // When writing, this is the count that goes out; when reading, ioCount replaces it with the
    // stored one. Both directions run through the same calls, so their order here is the stored
    // format.
    int n = layouts.count();
    if (archive.isReading())
        layouts.deleteAllObjects();
    archive.ioCount(n);
    // The failed() test ends the loop as soon as the archive breaks, whatever count was read. An
    // object that does not come back as a NestLayout is left out, so the list may end up shorter
    // than n.
    for (int i = 0; i < n && !archive.failed(); ++i) {
        if (archive.isWriting())
            archive.writeObject(layouts.at(i));
        else if (NestLayout* layout = archive.readObjectAs<NestLayout>())
            layouts.insertAt(layout);
    }
    archive.endFixedPart();
    archive.ioObject(&cutPaths);
    archive.endFixedPart();
    archive.ioInt(nextIslandId);
    return archive.endBlock();
}

// ------------------------------------------------------------------------------------------------
// Identities

ObjectRef LayoutGroup::mapIslandId(const ObjectRef& id, const CursorList<ObjectRef>& oldIds,
                                   const CursorList<ObjectRef>& newIds)
{
    // The two lists are matched by position: with old ids 4, 9 and new ids 11, 12, the id 9 gives
    // 12. An id that is not listed, or a new list that is too short, gives -1.
    int i = 0;
    for (const ObjectRef& old : oldIds) {
        if (old.equals(id)) {
            int j = 0;
            for (const ObjectRef& mapped : newIds)
                if (j++ == i)
                    return mapped;
            break;
        }
        ++i;
    }
    return ObjectRef(-1);
}

NestLayout* LayoutGroup::layoutWithIsland(const ObjectRef& id) const
{
    for (NestLayout* layout : layouts)
        if (layout->findIsland(id))
            return layout;
    return nullptr;
}

int LayoutGroup::sameCopySetup(const ObjectRef& id1, const ObjectRef& id2) const
{
    const NestLayout* first = layoutWithIsland(id1);
    const NestLayout* second = layoutWithIsland(id2);
    // An id that no layout holds counts as a different setup, so addLink refuses a link to it.
    return first && second ? first->sameCopySetup(second) : 0;
}

int LayoutGroup::largestIslandId() const
{
    // Starting from 0 makes the next id 1 when no island is left, the same start that clear sets.
    int largest = 0;
    for (const NestLayout* layout : layouts)
        for (const PlacedIsland* island : layout->placedIslands)
            largest = std::max(largest, int(island->id.id));
    return largest;
}

// ------------------------------------------------------------------------------------------------
// Adding and removing

int LayoutGroup::addLayout(JobPart* part, const Point3& position, double angle, bool takeQuantity, int copies,
                           double pitch, int automaticPitch)
{
    auto* layout = new NestLayout(part, position, angle);
    layout->copies = copies;
    layout->pitch = pitch;
    layout->automaticPitch = automaticPitch;
    // Pieces are taken before any id is drawn or path made, so a refusal only has to delete the
    // layout and the group stays as it was.
    if (takeQuantity && !layout->takeQuantity()) {
        delete layout;
        return 0;
    }
    // The ids must be in place before registerIslands, which adds the paths under them.
    for (PlacedIsland* island : layout->placedIslands)
        island->id = newIslandId();
    registerIslands(*layout);
    layouts.insertAt(layout);
    return 1;
}

int LayoutGroup::addLayoutFromList(const NestPartList& list, const Point3& position, double angle, int copies,
                                   double pitch, int automaticPitch)
{
    // The pieces come with the list, so no takeQuantity follows. With 3 copies the list is
    // multiplied by 3 only where copies count as pieces, else by 1; the layout itself has 3 copies
    // in both cases.
    auto* layout = new NestLayout(list, CopiesCountAsPieces() ? copies : 1, position, angle);
    layout->copies = copies;
    layout->pitch = pitch;
    layout->automaticPitch = automaticPitch;
    for (PlacedIsland* island : layout->placedIslands)
        island->id = newIslandId();
    registerIslands(*layout);
    layouts.insertAt(layout);
    return 1;
}

void LayoutGroup::registerIslands(NestLayout& layout)
{
    // Placed island i and source island i are taken as the same island, so both must keep the same
    // order.
    for (int i = 0; i < layout.placedIslands.count(); ++i)
        cutPaths.addPath(layout.placedIslands.at(i)->id, layout.sourceIsland(i));
}

int LayoutGroup::unregisterIslands(NestLayout& layout)
{
    // A missing island does not stop the loop: the others are still taken out, and the 0 only
    // reports that one was not found.
    int all = 1;
    for (const PlacedIsland* island : layout.placedIslands)
        if (!cutPaths.removeObject(island->id))
            all = 0;
    return all;
}

int LayoutGroup::removeLayout(int index, bool giveBack)
{
    NestLayout* layout = layouts.at(index);
    // An excluded layout is refused here; its islands have already left the cut paths.
    if (!layout || layout->excluded)
        return 0;
    // Giving back comes first because it can fail, and up to this point nothing in the group has
    // changed.
    if (giveBack && !layout->returnQuantity())
        return 0;
    // The paths are cleaned while the layout still exists, since its island ids are needed to find
    // them; removeAt then deletes it.
    unregisterIslands(*layout);
    layout->dropLeadsAndMarks();
    layouts.removeAt(index, true);
    // With the last layout gone, clear also drops whatever cut paths remain and starts the ids at
    // 1 again.
    if (layouts.count() == 0) {
        clear(false);
        return 1;
    }
    // Ids freed at the top are used again, those in the middle are not. With ids 1 to 9, removing
    // the layout that holds 8 and 9 sets the next id to 8; removing the one that holds 3 leaves it
    // at 10.
    const int largest = largestIslandId();
    if (largest < nextIslandId)
        nextIslandId = largest + 1;
    return 1;
}

int LayoutGroup::excludeLayout(int index)
{
    NestLayout* layout = layouts.at(index);
    if (!layout || !unregisterIslands(*layout))
        return 0;
    // The layout stays in the list, so the indices of the others do not shift; buildCutPathParts
    // passes it over by this flag.
    layout->excluded = 1;
    return 1;
}

int LayoutGroup::removeLayoutsOfPart(const JobPart* part, bool giveBack, int n)
{
    int removed = 0;
    // The index moves on only when nothing was removed, because the next layout slides into the
    // freed place. A negative n means no limit, and a layout that holds the part among others goes
    // as a whole.
    for (int i = 0; i < layouts.count() && (n < 0 || removed < n);) {
        if (layouts.at(i)->parts.indexOfPart(part) >= 0 && removeLayout(i, giveBack)) {
            ++removed;
            continue;
        }
        ++i;
    }
    return removed;
}

int LayoutGroup::clear(bool giveBackFirst)
{
    if (giveBackFirst) {
        for (int i = 0; i < layouts.count(); ++i) {
            // All or nothing: when layout i cannot give its pieces back, layouts 0 to i - 1 take
            // theirs again and the group is kept.
            if (layouts.at(i)->returnQuantity())
                continue;
            for (int j = 0; j < i; ++j)
                layouts.at(j)->takeQuantity();
            return 0;
        }
    }
    layouts.deleteAllObjects();
    cutPaths.clear();
    nextIslandId = 1;
    return 1;
}

// ------------------------------------------------------------------------------------------------
// Pieces

int LayoutGroup::reserveAll(bool dropOnFailure, NestPartList* listA, NestPartList* listB)
{
    // Entry i of each list belongs to layout i, so lists of another length are refused before any
    // piece is taken. The removals below use the same index in all three to keep them in line.
    if ((listA && listA->count() != layouts.count()) || (listB && listB->count() != layouts.count()))
        return 0;
    int reserved = 0;
    for (int i = 0; i < layouts.count();) {
        if (layouts.at(i)->takeQuantity()) {
            ++reserved;
            ++i;
            continue;
        }
        // Without dropping, one failure undoes the whole call: the layouts before this one return
        // what they just took.
        if (!dropOnFailure) {
            for (int j = 0; j < i; ++j)
                layouts.at(j)->returnQuantity();
            return 0;
        }
        if (listA)
            listA->entries.removeAt(i, true);
        if (listB)
            listB->entries.removeAt(i, true);
        // Nothing is given back, since this layout never got its pieces.
        removeLayout(i, false);
    }
    return reserved;
}

int LayoutGroup::returnAll()
{
    for (NestLayout* layout : layouts)
        layout->returnQuantity();
    return layouts.count();
}

bool LayoutGroup::storeIndices(const Job& job)
{
    bool all = true;
    // The call stands before the && so that every layout is handled even after one has failed; the
    // other way round the first failure would skip the rest. restoreParts does the same.
    for (NestLayout* layout : layouts)
        all = layout->storeIndices(job) && all;
    return all;
}

bool LayoutGroup::restoreParts(const Job& job, int fileVersion)
{
    bool all = true;
    for (NestLayout* layout : layouts)
        all = layout->restoreParts(job, fileVersion) && all;
    return all;
}

// ------------------------------------------------------------------------------------------------
// Copying

LayoutGroup* LayoutGroup::clone() const
{
    auto* copy = new LayoutGroup;
    for (const NestLayout* layout : layouts)
        copy->layouts.insertAt(layout->clone());
    // The islands keep their ids in a clone, so the cut paths and the id counter can be taken over
    // unchanged, unlike in copyLayouts.
    copy->cutPaths.assign(cutPaths);
    copy->nextIslandId = nextIslandId;
    return copy;
}

void LayoutGroup::swap(LayoutGroup& other)
{
    // The layouts change sides by three moves of pointers, without cloning. Cut paths and id
    // counter must go with them, because the ids mean something only within their own group.
    DynPtrArray<NestLayout> held(false);
    layouts.moveRangeTo(0, layouts.count(), held);
    other.layouts.moveRangeTo(0, other.layouts.count(), layouts);
    held.moveRangeTo(0, held.count(), other.layouts);
    cutPaths.swap(other.cutPaths);
    std::swap(nextIslandId, other.nextIslandId);
}

namespace {

// The old ids to the new, as mapIslandId answers them: the first old id of a value wins, others map to -1.
using IdMap = std::unordered_map<int32_t, int32_t>;

// An id that was not copied becomes -1 instead of staying, since in the target the old number
// could belong to an unrelated island.
void MapRef(ObjectRef& ref, const IdMap& ids)
{
    auto found = ids.find(ref.id);
    ref.id = found == ids.end() ? -1 : found->second;
}

} // namespace

int LayoutGroup::copyLayouts(LayoutGroup& target, const CursorList<int32_t>& indices, bool giveBackSource,
                             bool takeQuantities, int copiesLimit)
{
    // Drops to 0 when any source cannot give back or any copy cannot take its pieces; the
    // remaining indices are still worked through, so 0 does not mean that nothing was copied.
    int result = 1;
    std::vector<NestLayout*> appended;
    for (const int32_t index : CursorList<int32_t>(indices)) {
        NestLayout* source = layouts.at(index);
        if (!source)
            continue;
        // The source gives back first, so that its pieces are free again when the copy takes its
        // own below.
        if (giveBackSource && !source->returnQuantity()) {
            result = 0;
        } else {
            NestLayout* copy = source->clone();
            copy->parts.clearCounts();
            // Capped before the pieces are taken: 5 copies with a limit of 2 become 2, and INT_MAX
            // leaves the count alone.
            copy->copies = std::min(copy->copies, copiesLimit);
            if (!takeQuantities) {
                appended.push_back(target.layouts.insertAt(copy));
            } else if (copy->takeQuantity()) {
                copy->parts.sortByCount();
                appended.push_back(target.layouts.insertAt(copy));
            } else {
                delete copy;
                result = 0;
            }
        }
        if (giveBackSource || takeQuantities)
            source->parts.sortByCount();
    }

    // One map serves all the copied layouts, because a cut path can hold islands of several of
    // them. It has to be complete before the first path is rewritten.
    IdMap ids;
    for (NestLayout* layout : appended)
        for (PlacedIsland* island : layout->placedIslands) {
            const int32_t old = island->id.id;
            island->id = target.newIslandId();
            ids.emplace(old, island->id.id);
        }

    // Each cut path yields one path per linked group of the copied islands it holds, under the new ids.
    const int sourcePaths = cutPaths.count();
    // The count is fixed before the loop because the target may be this very group, as in
    // setLayoutCopies; the paths appended below must not be walked as sources.
    for (int p = 0; p < sourcePaths; ++p) {
        const CutPath& path = cutPaths.at(p);
        CursorList<ObjectRef> held;
        for (const ObjectRef& ref : path.objects)
            if (ids.count(ref.id))
                held.insertAt(ref, -1);
        // None of the copied islands is in this path, so it has nothing to pass on.
        if (held.isEmpty())
            continue;
        DynPtrArray<CutPath> made;
        path.splitAll(held, made);
        for (CutPath* copy : made) {
            for (ObjectRef& ref : copy->objects)
                MapRef(ref, ids);
            for (IslandLink* link : copy->links) {
                MapRef(link->obj1, ids);
                MapRef(link->obj2, ids);
            }
            // Only a positive id names a start object; any other value is kept as it is instead of
            // being mapped to -1.
            if (copy->startObject.id > 0)
                MapRef(copy->startObject, ids);
            // The pointer came from a build of the source group and says nothing about the copy,
            // which gets its island at the next build.
            copy->island = nullptr;
            target.cutPaths.paths.insertAt(copy);
        }
    }
    return result;
}

// ------------------------------------------------------------------------------------------------
// Copies

int LayoutGroup::copiesLimit(int index, const Machine* machine) const
{
    const NestLayout* layout = layouts.at(index);
    const JobPart* part = layout ? layout->part() : nullptr;
    // 0 means there is no machine or layout to ask, INT_MAX that nothing sets a limit.
    if (!machine || !layout)
        return 0;
    int limit = INT_MAX;
    if (!part || !part->geometry)
        return limit;
    // A set, so that a table used by many contours is asked only once.
    std::set<int> tables;
    for (Island* island : part->geometry->islands) {
        if (!island || !island->isSelectable())
            continue;
        for (ElementIterator it(MaskContour, island); it.isValid();) {
            IslandPath* path = it.path();
            if (path && !path->name.equalsNoCase("NT0")) {
                // A bare code ("CT") stands for the machine's table of that type.
                const int table = machine->findToolTable(path->name.c_str(), path->name.length() <= 2);
                if (table >= 0)
                    tables.insert(table);
            }
            // The walk answers non-zero once it has come round.
            if (it.advance())
                break;
        }
    }
    for (int table : tables) {
        const ToolTable* tools = machine->toolTable(table);
        if (!tools || tools->state == 0)
            continue;
        double value = 1;
        tools->findDirect("TI34", value, nullptr);
        // The smallest positive value wins: tables giving 6 and 4 limit the layout to 4 copies.
        // The fraction is cut off, and 0 or less sets no limit.
        const int copies = int(value);
        if (copies > 0)
            limit = std::min(limit, copies);
    }
    return limit;
}

// Answers -1 when the layout was removed, the number of layouts added when it was split, and 0
// otherwise. Raising the count answers 0 whether or not the pieces were found, so the caller has
// to look at copies to know.
int LayoutGroup::setLayoutCopies(int index, int count, const NestPartList* jobParts)
{
    NestLayout* layout = layouts.at(index);
    if (!layout || count == layout->copies)
        return 0;
    const int c = layout->copies;
    if (count == 0)
        return removeLayout(index, true) ? -1 : 0;
    if (count > c) {
        // The extra pieces are first sought among the job's parts, if given, and only then through
        // changeQuantity; copies rises only when one of them succeeds.
        if ((jobParts && layout->parts.addTaken(*jobParts, count - c)) || layout->changeQuantity(count - c))
            layout->copies = count;
        return 0;
    }
    if (count < 0)
        return 0;
    // Splitting: the layout keeps the first count copies; the rest go to layouts right after it, one per
    // further run of count copies and one for what is left.
    const int d = c / count;
    // From 7 copies to 3, d is 2 and r is 1: the layout keeps 3, one new layout gets 3 and one
    // gets 1, so 2 are added. With a pitch of 10 they stand 30 and 60 further along y.
    const int r = c % count;
    layout->changeQuantity(count - c);
    // Must be set before splitting off, because each split-off layout is a clone and inherits this
    // count; INT_MAX then leaves it whole and r cuts it down for the remainder.
    layout->copies = count;
    const double step = count * layout->pitch;
    double y = layout->position.y + step;
    int added = 0;
    int place = index;
    auto splitOffCopy = [&](int limit, bool take) {
        CursorList<int32_t> one;
        one.insertAt(index, -1);
        const int before = layouts.count();
        copyLayouts(*this, one, false, take, limit);
        // No new layout means the copy could not take its pieces; y and place stay, so the next
        // one uses this position.
        if (layouts.count() == before)
            return;
        // copyLayouts appends at the end, so the new layout is lifted out without being deleted
        // and put back right behind the previous one. Insertions come after index, which therefore
        // still names the layout being split.
        NestLayout* made = layouts.removeAt(layouts.count() - 1, false);
        made->position.y = y;
        // Measures carried over from the original belong to its old position.
        made->resetMeasures();
        made->splitOff = 1;
        y += step;
        layouts.insertAt(made, ++place);
        ++added;
    };
    // The remainder takes pieces only as the others do: outside strips by layout a split-off layout never
    // gives a piece back, so one taken here would stay placed for good.
    const bool take = CopiesCountAsPieces();
    for (int i = 0; i < d - 1; ++i)
        splitOffCopy(INT_MAX, take);
    if (r > 0)
        splitOffCopy(r, take);
    return added;
}

// ------------------------------------------------------------------------------------------------
// Cutting order

bool LayoutGroup::indexCutPaths()
{
    bool all = true;
    const auto paths = FirstPathOfIds(cutPaths);
    // A path that joins islands of several layouts ends up with the index of the last of them. The
    // answer is false when any island is in no path.
    for (int i = 0; i < layouts.count(); ++i)
        for (const PlacedIsland* island : layouts.at(i)->placedIslands) {
            CutPath* path = cutPaths.pathAt(PathOfId(paths, island->id));
            if (path)
                path->layoutIndex = i;
            else
                all = false;
        }
    return all;
}

void LayoutGroup::sortByCutOrder()
{
    const int n = layouts.count();
    if (n < 2)
        return;
    // A layout's key is the highest path index among its islands, the moment it is finished. With
    // islands in paths 0 and 5 it sorts behind one whose only island is in path 2. Layouts without
    // a path keep -1 and come first.
    std::vector<int> keys(size_t(n), -1);
    const auto paths = FirstPathOfIds(cutPaths);
    for (int i = 0; i < n; ++i)
        for (const PlacedIsland* island : layouts.at(i)->placedIslands)
            keys[size_t(i)] = std::max(keys[size_t(i)], PathOfId(paths, island->id));
    std::vector<int> order(static_cast<size_t>(n));
    std::iota(order.begin(), order.end(), 0);
    // Stable, so layouts with equal keys keep their present order.
    std::stable_sort(order.begin(), order.end(), [&](int a, int b) { return keys[size_t(a)] < keys[size_t(b)]; });
    std::vector<NestLayout*> sorted;
    for (int i : order)
        sorted.push_back(layouts.at(i));
    // The pointers are written back only after all were collected, as writing in place would
    // overwrite ones still to be read. The paths' layoutIndex keeps the old places until
    // indexCutPaths or a build sets it again.
    for (int i = 0; i < n; ++i)
        layouts.at(i) = sorted[size_t(i)];
}

bool LayoutGroup::hasCutPathIslands() const
{
    // The first path stands for all, since a build and clearCutPathIslands each go through every
    // path.
    return cutPaths.count() > 0 && cutPaths.at(0).island != nullptr;
}

void LayoutGroup::clearCutPathIslands()
{
    for (CutPath* path : cutPaths.paths)
        path->island = nullptr;
}

IslandLink* LayoutGroup::addLink(IslandLink* link, const ObjectRef& id1, const ObjectRef& id2)
{
    // The link is owned from here on, so a refusal frees it and the caller must not use its
    // pointer again; only the returned one counts.
    std::unique_ptr<IslandLink> made(link);
    if (!sameCopySetup(id1, id2)) {
        FoundationMessage(DictionaryText(TextLinkCopySetupsDiffer), "", HookOk | HookIconInformation);
        return nullptr;
    }
    made->obj1 = id1;
    made->obj2 = id2;
    if (!made->applyTo(cutPaths, 1))
        return nullptr;
    return made.release();
}

IslandLink* LayoutGroup::addChLink(const ObjectRef& id1, const Point3& point1, const ObjectRef& id2,
                                   const Point3& point2)
{
    auto* link = new ChLink;
    link->p1 = point1;
    link->p2 = point2;
    // The cast gives null when there are no defaults or they are of another type; the link then
    // keeps the settings it was made with.
    if (auto* defaults = dynamic_cast<ChainSettings*>(GetDatabase().setup().chainSettings))
        link->settings.assign(*defaults);
    return addLink(link, id1, id2);
}

IslandLink* LayoutGroup::addBrLink(const ObjectRef& id1, const Point3& point1, const ObjectRef& id2,
                                   const Point3& point2)
{
    auto* link = new BrLink;
    link->p1 = point1;
    link->p2 = point2;
    if (auto* defaults = dynamic_cast<BridgeSettings*>(GetDatabase().setup().bridgeSettings))
        link->settings.assign(*defaults);
    return addLink(link, id1, id2);
}

int LayoutGroup::removeChLink(const ObjectRef& id1, const ObjectRef& id2)
{
    return cutPaths.removeChainLinks(id1, &id2);
}

int LayoutGroup::removeBrLink(const ObjectRef& id1, const ObjectRef& id2)
{
    return cutPaths.removeBridgeLinks(id1, &id2);
}

// ------------------------------------------------------------------------------------------------
// Building

PartList* LayoutGroup::buildParts(int mode, const CursorList<int32_t>* indices, const Machine* machine,
                                  bool withCutPaths)
{
    auto* list = new PartList;
    // No index list means all layouts, an empty one means none. With a list, the place in the
    // result no longer equals the layout's index.
    CursorList<int32_t> wanted;
    if (indices)
        wanted = *indices;
    for (int i = 0; i < layouts.count(); ++i) {
        if (indices && wanted.indexOf(i) < 0)
            continue;
        list->add(layouts.at(i)->buildPart(mode, machine, withCutPaths ? &cutPaths : nullptr));
    }
    return list;
}

PartList* LayoutGroup::buildCutPathParts(int mode, const Machine* machine, double value)
{
    // Built without an index list so that part h belongs to layout h, which the lookup below
    // depends on. Only the first copy is built; buildCutOrderParts adds the repeats itself.
    std::unique_ptr<PartList> built(buildParts(mode & ~LayoutModeAllCopies, nullptr, machine, false));
    // Each id's first layout that takes part in cutting, and its island there.
    struct Holder {
        int layout;
        const PlacedIsland* island;
    };
    std::unordered_map<int32_t, Holder> holders;
    for (int h = 0; h < layouts.count(); ++h)
        if (!layouts.at(h)->excluded)
            for (const PlacedIsland* island : layouts.at(h)->placedIslands)
                holders.emplace(island->id.id, Holder{h, island});
    for (CutPath* path : cutPaths.paths) {
        path->island = nullptr;
        DynPtrArray<Island> islands(false);
        for (const ObjectRef& ref : path->objects) {
            // Stays null when no layout holds the id and is inserted all the same, so that islands
            // runs parallel to the path's objects.
            Island* found = nullptr;
            auto holder = holders.find(ref.id);
            if (holder != holders.end()) {
                if (Part* part = built->part(holder->second.layout))
                    found = part->island(holder->second.island->builtIndex);
                path->layoutIndex = holder->second.layout;
            }
            islands.insertAt(found);
        }
        path->build(islands, value);
    }
    return built.release();
}

PartList* LayoutGroup::buildCutOrderParts(int mode, const Machine* machine, double value)
{
    std::unique_ptr<PartList> built(buildCutPathParts(mode, machine, value));
    auto* result = new PartList;
    std::set<const Island*> taken;
    Part* current = nullptr;
    const Island* previous = nullptr;
    String previousNames;
    for (CutPath* path : cutPaths.paths) {
        Island* island = path->island;
        // Paths that got no island are passed over, and an island that several paths lead to is
        // taken once, as two parts must not own it.
        if (!island || taken.count(island))
            continue;
        taken.insert(island);
        const String names = island->primaryName();
        // A part gathers a run of neighbouring paths with the same kind and name. Names A, A, B, A
        // of one kind give three parts, because joining the last A to the first would change the
        // cutting order.
        if (!current || island->kind != previous->kind || !names.equals(previousNames)) {
            current = new Part;
            result->add(current);
        }
        // Done before the copies are cloned, so that they inherit the direction.
        if ((mode & LayoutModeKindMask) == OutputForMachine) {
            island->orient();
            island->applyDirection();
        }
        current->appendIsland(island);
        previous = island;
        previousNames = names;
        const int n = path->repeatCountOf(this, true);
        const double step = path->pitchOf(this, true);
        if ((mode & LayoutModeAllCopies) && n > 1) {
            // Each copy is cloned from the one before and moved by one step, so the offsets add
            // up: 3 copies at a pitch of 50 stand at 0, 50 and 100.
            Island* last = island;
            for (int i = 1; i < n; ++i) {
                Island* copy = last->clone();
                copy->move(Point3(0, step));
                current->appendIsland(copy);
                last = copy;
            }
        }
    }
    // The islands now belong to the result; the parts they came from go with what nobody took.
    for (int h = 0; h < built->count(); ++h)
        if (Part* part = built->part(h))
            for (Island*& slot : part->islands)
                if (taken.count(slot))
                    slot = nullptr;
    return result;
}

void LayoutGroup::moveAll(const Point3& offset)
{
    for (NestLayout* layout : layouts)
        layout->move(&cutPaths, offset);
}

int LayoutGroup::collectParts(DynPtrArray<JobPart>& parts) const
{
    int added = 0;
    for (const NestLayout* layout : layouts)
        added += layout->parts.collectParts(parts);
    return added;
}

int LayoutGroup::drawCutPaths(ViewTransform& view, int drawLine, const Extent* clip)
{
    return cutPaths.draw(view, drawLine, clip);
}

int LayoutGroup::memorySize(bool withSheet) const
{
    // An estimate built from fixed base sizes plus what the cut paths and layouts report, not a
    // measured amount.
    int size = GroupBaseSize + cutPaths.size() + (withSheet ? SheetExtraSize : 0);
    for (const NestLayout* layout : layouts)
        size += LayoutBaseSize + layout->memorySize();
    return size;
}

// ------------------------------------------------------------------------------------------------
// The cut paths' questions

double LayoutGroup::pitch(int layoutIndex) const
{
    const NestLayout* layout = layouts.at(layoutIndex);
    // An index without a layout answers a pitch of 0 here and a single copy in repeatCount, which
    // amounts to no repetition.
    return layout ? layout->pitch : 0.0;
}

int LayoutGroup::repeatCount(int layoutIndex) const
{
    const NestLayout* layout = layouts.at(layoutIndex);
    return layout ? layout->copies : 1;
}

void LayoutGroup::collectEnclosedObjects(const ObjectRef& ref, CursorList<ObjectRef>& enclosed) const
{
    // When no layout holds the id, the list is left as it came in.
    if (const NestLayout* layout = layoutWithIsland(ref))
        layout->collectEnclosedIslands(ref, enclosed, true);
}
