#include "cutpaths/CutPathList.h"

#include "cutpaths/CutPathLayouts.h"
#include "foundation/File.h"
#include "foundation/TypeRegistry.h"
#include "geometry/Island.h"
#include "geometry/Part.h"

#include <windows.h>

#include <algorithm>
#include <atomic>
#include <string>

namespace {

constexpr uint32_t CutPathListExtentFilter = 579;   // every element, no lead paths
constexpr uint32_t RemnantHalfFilter = 2220;

// Records of nesting this folder does not know: a block it cannot read comes back as kept bytes, so a list
// read before nesting registers its classes still writes them back whole.
void IoRecordList(Archive& archive, DynPtrArray<Persistent>& records)
{
    int count = records.count();
    archive.ioCount(count);
    if (archive.isReading()) {
        records.deleteAllObjects();
        for (int i = 0; i < count && !archive.failed(); ++i)
            if (Persistent* record = archive.readObjectOrKeep())
                records.insertAt(record);
        return;
    }
    for (Persistent* record : records)
        archive.writeObject(record);
}

template <class T>
void IoOptional(Archive& archive, T*& object)
{
    int present = object ? 1 : 0;
    archive.ioInt(present);
    if (archive.isReading()) {
        delete object;
        object = nullptr;
        if (present)
            object = static_cast<T*>(archive.readObjectOrKeep());
    } else if (object) {
        archive.writeObject(object);
    }
}

// The settings record is written inline: an empty block stands for none.
void IoInlineRecord(Archive& archive, Persistent*& record)
{
    if (archive.isWriting()) {
        if (record)
            archive.ioObject(record);
        else if (archive.beginWriteBlock(nullptr))
            archive.endBlock();
        return;
    }
    if (Persistent* read = archive.readObjectOrKeep()) {
        delete record;
        record = read;
    }
}

template <class T>
void SwapSlots(DynPtrArray<T>& a, DynPtrArray<T>& b)
{
    DynPtrArray<T> held(false);
    a.moveRangeTo(0, a.count(), held);
    b.moveRangeTo(0, b.count(), a);
    held.moveRangeTo(0, held.count(), b);
}

const CutPath& EmptyCutPath()
{
    static const CutPath empty;
    return empty;
}

}  // namespace

Persistent* CopyStoredRecord(Persistent* record)
{
    if (!record)
        return nullptr;
    static std::atomic<unsigned> serial{0};
    char folder[MAX_PATH] = {};
    if (!GetTempPathA(MAX_PATH, folder))
        return nullptr;
    std::string path = std::string(folder) + "cutrec" + std::to_string(GetCurrentProcessId()) + "_" +
                       std::to_string(serial++) + ".tmp";
    Persistent* copy = nullptr;
    {
        Archive out(path.c_str(), ArchiveWrite);
        if (out.failed() || !out.writeObject(record) || !out.close()) {
            DeleteFileA(path.c_str());
            return nullptr;
        }
    }
    {
        Archive in(path.c_str(), ArchiveRead);
        if (!in.failed())
            copy = in.readObjectOrKeep();
        if (in.failed()) {
            delete copy;
            copy = nullptr;
        }
    }
    DeleteFileA(path.c_str());
    return copy;
}

CutPathList::~CutPathList()
{
    clear();
    extraRecords.deleteAllObjects();
    delete settings;
}

int CutPathList::io(Archive& archive)
{
    int count = paths.count();
    archive.ioCount(count);
    if (archive.isReading()) {
        paths.deleteAllObjects();
        for (int i = 0; i < count && !archive.failed(); ++i)
            if (CutPath* path = archive.readObjectAs<CutPath>())
                paths.insertAt(path);
    } else {
        for (CutPath* path : paths)
            archive.writeObject(path);
    }
    archive.endFixedPart();
    IoRecordList(archive, layoutRecords);
    IoOptional(archive, remnantPart);
    if (remnantPart && !dynamic_cast<Part*>(static_cast<Persistent*>(remnantPart))) {
        delete static_cast<Persistent*>(remnantPart);
        remnantPart = nullptr;
        archive.failDamaged();
    }
    IoOptional(archive, extraObject);
    IoRecordList(archive, extraRecords);
    IoInlineRecord(archive, settings);
    archive.ioInt(remnantSplit);
    return archive.endBlock();
}

int CutPathList::size() const
{
    int total = 0;
    for (CutPath* path : paths)
        total += int(sizeof(CutPath)) + path->size();
    total += layoutRecords.count() * int(sizeof(Persistent));
    if (extraObject)
        total += int(sizeof(Persistent));
    if (remnantPart)
        total += int(sizeof(Part));
    return total;
}

const CutPath& CutPathList::at(int index) const
{
    if (index < 0 || index >= paths.count())
        return EmptyCutPath();
    return *paths.at(index);
}

int CutPathList::findPath(const ObjectRef& ref) const
{
    for (int i = 0; i < paths.count(); ++i)
        if (paths.at(i)->objects.indexOf(ref) >= 0)
            return i;
    return -1;
}

int CutPathList::findPathByIsland(const Island* island) const
{
    for (int i = 0; i < paths.count(); ++i)
        if (paths.at(i)->island == island)
            return i;
    return -1;
}

CutPath* CutPathList::addPath(const ObjectRef& ref, Island* island)
{
    return paths.insertAt(new CutPath(ref, island));
}

int CutPathList::removeObject(const ObjectRef& ref)
{
    removeLinks(ref, nullptr, -1);
    int at = findPath(ref);
    if (at < 0)
        return 0;
    if (paths.at(at)->objects.count() == 1)
        paths.removeAt(at, true);
    return 1;
}

int CutPathList::removeLinks(const ObjectRef& ref, const ObjectRef* ref2, int type)
{
    int removed = 0;
    for (int p = 0; p < paths.count(); ++p) {
        CutPath* path = paths.at(p);
        if (path->objects.indexOf(ref) < 0)
            continue;
        for (int j = 0; j < path->links.count();) {
            IslandLink* link = path->links.at(j);
            bool joins = !ref2 || (link->obj1.equals(ref) && link->obj2.equals(*ref2)) ||
                         (link->obj2.equals(ref) && link->obj1.equals(*ref2));
            if ((type != -1 && type != link->linkType) || !link->involves(ref) || !joins) {
                ++j;
                continue;
            }
            auto* split = new CutPath(*path);
            paths.insertAt(split, p + 1);
            path->removeLinkAt(j, ref, *split);
            ++removed;
            j = 0;
        }
    }
    return removed;
}

void CutPathList::mergePaths(IslandLink* link, Island* island)
{
    int i1 = findPath(link->obj1);
    int i2 = findPath(link->obj2);
    if (i1 < 0 || i2 < 0 || i1 == i2)
        return;
    int giver = i1 < i2 ? i1 : i2;
    int taker = i1 < i2 ? i2 : i1;
    CutPath* from = paths.at(giver);
    CutPath* into = paths.at(taker);
    from->moveAllTo(*into, i1 <= i2);
    into->links.insertAt(link);
    into->island = island;
    paths.removeAt(giver, true);
}

int CutPathList::movePath(int from, int to, const CutPathLayouts* layouts, bool keepPartTogether)
{
    CutPath* moving = pathAt(from);
    if (!moving || !moving->island)
        return 0;
    if (from == to)
        return 1;
    DynPtrArray<CutPath> block(false);
    auto collectEnclosed = [&](int index, DynPtrArray<CutPath>& into) {
        CutPath* outer = paths.at(index);
        for (const ObjectRef& ref : outer->objects) {
            CursorList<ObjectRef> enclosed;
            layouts->collectEnclosedObjects(ref, enclosed);
            for (const ObjectRef& hole : enclosed) {
                int at = findPath(hole);
                if (at >= 0 && at != index && into.indexOf(paths.at(at)) < 0)
                    into.insertAt(paths.at(at));
            }
        }
    };
    if (moving->isOuter() && layouts && keepPartTogether) {
        collectEnclosed(from, block);
        CutPath* target = pathAt(to);
        if (target && target->isOuter() && to != from) {
            DynPtrArray<CutPath> targetHoles(false);
            collectEnclosed(to, targetHoles);
            for (CutPath* hole : targetHoles)
                to = std::min(to, paths.indexOf(hole));
        }
    }
    if (block.count() > 0) {
        block.insertAt(moving);
        for (CutPath* path : block) {
            int at = paths.indexOf(path);
            if (at < to)
                --to;
            paths.removeAt(at, false);
        }
        to = std::max(0, std::min(to, paths.count()));
        for (int i = 0; i < block.count(); ++i)
            paths.insertAt(block.at(i), to + i);
        return 1;
    }
    paths.removeAt(from, false);
    paths.insertAt(moving, from < to ? to - 1 : to);
    return 1;
}

void CutPathList::move(const CursorList<ObjectRef>& movedObjects, const Point3& offset)
{
    for (CutPath* path : paths)
        path->move(movedObjects, offset);
}

void CutPathList::rotate(const CursorList<ObjectRef>& movedObjects, const Point3& centre, double angle)
{
    for (CutPath* path : paths)
        path->rotate(movedObjects, centre, angle);
}

void CutPathList::mirrorX(const CursorList<ObjectRef>& movedObjects, double axisX)
{
    for (CutPath* path : paths)
        path->mirrorX(movedObjects, axisX);
}

void CutPathList::moveIslands(const Point3& offset)
{
    for (CutPath* path : paths)
        if (path->island)
            path->island->move(offset);
}

int CutPathList::draw(ViewTransform& view, int drawLine, const Extent* clipBox)
{
    int drawn = 0;
    for (CutPath* path : paths)
        drawn |= path->draw(view, drawLine, clipBox);
    return drawn;
}

Extent CutPathList::computeExtents()
{
    extents.clear();
    bool any = false;
    for (CutPath* path : paths) {
        if (!path->island)
            continue;
        Extent box;
        path->island->extents(box, CutPathListExtentFilter);
        extents = any ? extents.united(box) : box;
        any = true;
    }
    return extents;
}

Part* CutPathList::remnantShape() const
{
    if (!remnantPart)
        return nullptr;
    Extent halves[2];
    bool any[2] = {false, false};
    for (int i = 0; i < remnantPart->islandCount(); ++i) {
        Island* island = remnantPart->island(i);
        if (!island)
            continue;
        int half = i < remnantSplit ? 0 : 1;
        Extent box;
        island->extents(box, RemnantHalfFilter);
        halves[half] = any[half] ? halves[half].united(box) : box;
        any[half] = true;
    }
    bool empty0 = !any[0] || halves[0].isEmpty();
    bool empty1 = !any[1] || halves[1].isEmpty();
    Part* copy = remnantPart->clone();
    if (!copy || empty0 || empty1)
        return copy;
    bool keepFirst = halves[1].area() >= halves[0].area();
    // The copy keeps the islands of the smaller half only.
    int islands = copy->islandCount();
    for (int i = islands - 1; i >= 0; --i) {
        bool first = i < remnantSplit;
        if (first != keepFirst)
            copy->islands.removeAt(i, true);
    }
    return copy;
}

void CutPathList::swap(CutPathList& other)
{
    SwapSlots(paths, other.paths);
    SwapSlots(layoutRecords, other.layoutRecords);
    std::swap(extraObject, other.extraObject);
    std::swap(remnantPart, other.remnantPart);
}

void CutPathList::assign(const CutPathList& other)
{
    if (&other == this)
        return;
    clear();
    for (CutPath* path : other.paths)
        paths.insertAt(path->clone());
    for (Persistent* record : other.layoutRecords)
        if (Persistent* copy = CopyStoredRecord(record))
            layoutRecords.insertAt(copy);
    extraObject = CopyStoredRecord(other.extraObject);
    remnantPart = other.remnantPart ? other.remnantPart->clone() : nullptr;
}

void CutPathList::clear()
{
    delete remnantPart;
    remnantPart = nullptr;
    layoutRecords.deleteAllObjects();
    delete extraObject;
    extraObject = nullptr;
    paths.deleteAllObjects();
}
