#include "cutpaths/CutPath.h"

#include "cutpaths/CutPathLayouts.h"
#include "foundation/Trig.h"
#include "geometry/ElementIterator.h"
#include "geometry/GeometryHooks.h"
#include "geometry/Island.h"
#include "geometry/IslandPath.h"
#include "geometry/PathElement.h"

namespace {

// The ordinary contour: no lead paths, notches, corners or marks.
constexpr uint32_t CutPathContourFilter = 751;

bool RefIsSet(const ObjectRef& ref)
{
    return ref.id > 0;
}

int32_t FirstKerfSide(const Island& island)
{
    for (IslandPath* path : island.paths)
        if (path && path->directionCode != 0)
            return path->directionCode;
    return 0;
}

bool Holds(CursorList<ObjectRef>* list, const ObjectRef& ref)
{
    return !list || list->indexOf(ref) >= 0;
}

}  // namespace

CutPath::CutPath(const CutPath& pathSettings) : Persistent(), kerfSide(pathSettings.kerfSide)
{
    if (pathSettings.lead)
        setLead(*pathSettings.lead);
}

CutPath::CutPath(const ObjectRef& ref, Island* island) : island(island)
{
    objects.insertAt(ref, -1);
    if (island)
        kerfSide = FirstKerfSide(*island);
}

CutPath::~CutPath()
{
    delete lead;
}

int CutPath::io(Archive& archive)
{
    int objectCount = objects.count();
    archive.ioCount(objectCount);
    if (archive.isReading()) {
        objects.clear();
        for (int i = 0; i < objectCount && !archive.failed(); ++i) {
            ObjectRef ref;
            archive.ioObject(&ref);
            objects.insertAt(ref, -1);
        }
    } else {
        for (ObjectRef& ref : objects)
            archive.ioObject(&ref);
    }
    archive.endFixedPart();

    int linkCount = links.count();
    archive.ioCount(linkCount);
    if (archive.isReading()) {
        links.deleteAllObjects();
        for (int i = 0; i < linkCount && !archive.failed(); ++i)
            if (IslandLink* link = archive.readObjectAs<IslandLink>())
                links.insertAt(link);
    } else {
        for (IslandLink* link : links)
            archive.writeObject(link);
    }
    archive.endFixedPart();

    int hasLead = lead ? 1 : 0;
    archive.ioInt(hasLead);
    if (archive.isReading()) {
        clearLead();
        if (hasLead)
            lead = archive.readObjectAs<Lead>();
    } else if (lead) {
        archive.writeObject(lead);
    }

    archive.ioObject(&startObject);
    archive.ioPoint3(startPoint);
    archive.ioInt(kerfSide);
    archive.ioInt(startFixed);
    archive.ioPoint3(endPoint);
    archive.endFixedPart();
    archive.ioInt(sequence);
    archive.ioInt(layoutIndex);
    return archive.endBlock();
}

int CutPath::size() const
{
    int total = objects.count() * int(sizeof(ObjectRef));
    for (IslandLink* link : links)
        total += link->size();
    if (lead)
        total += int(sizeof(Lead));
    return total;
}

CutPath* CutPath::clone() const
{
    auto* copy = new CutPath;
    copy->assign(*this);
    return copy;
}

void CutPath::assign(const CutPath& other)
{
    if (&other == this)
        return;
    objects = other.objects;
    links.deleteAllObjects();
    for (IslandLink* link : other.links)
        links.insertAt(link->clone());
    island = other.island;
    if (other.lead)
        setLead(*other.lead);
    else
        clearLead();
    startObject.assign(other.startObject);
    startPoint.x = other.startPoint.x;
    startPoint.y = other.startPoint.y;
    startFixed = other.startFixed;
    kerfSide = other.kerfSide;
}

void CutPath::setLead(const Lead& value)
{
    if (!lead)
        lead = new Lead;
    if (lead != &value)
        lead->assign(value);
}

void CutPath::clearLead()
{
    delete lead;
    lead = nullptr;
}

void CutPath::setStart(const Point3& point, const ObjectRef& ref, int fixed)
{
    startObject.assign(ref);
    if (fixed) {
        startFixed = 1;
        startPoint = point;
    }
    endPoint = point;
}

Point3 CutPath::startPointOf(const ObjectRef* ref) const
{
    if (!island || !RefIsSet(startObject) || (ref && !ref->equals(startObject)))
        return Point3();
    ElementIterator it(CutPathContourFilter, island);
    if (!it.first() || !it.element())
        return Point3();
    return it.element()->startPoint();
}

bool CutPath::isOuter() const
{
    return island && island->kind == IslandOuter;
}

double CutPath::pitchOf(const CutPathLayouts* layouts, bool refresh)
{
    if (!layouts || objects.isEmpty()) {
        pitch = 0.0;
        repeatCount = 1;
        return pitch;
    }
    if (refresh)
        pitch = layouts->hasLayout(layoutIndex) ? layouts->pitch(layoutIndex) : 0.0;
    return pitch;
}

int CutPath::repeatCountOf(const CutPathLayouts* layouts, bool refresh)
{
    if (!layouts || objects.isEmpty()) {
        pitch = 0.0;
        repeatCount = 1;
        return repeatCount;
    }
    if (refresh)
        repeatCount = layouts->hasLayout(layoutIndex) ? layouts->repeatCount(layoutIndex) : 1;
    return repeatCount;
}

void CutPath::move(const CursorList<ObjectRef>& movedObjects, const Point3& offset)
{
    for (const ObjectRef& moved : movedObjects)
        if (moved.equals(startObject))
            startPoint.add(offset);
    for (IslandLink* link : links)
        for (const ObjectRef& moved : movedObjects)
            if (link->involves(moved))
                link->moveEnd(moved, offset);
}

void CutPath::rotate(const CursorList<ObjectRef>& movedObjects, const Point3& centre, double angle)
{
    for (const ObjectRef& moved : movedObjects)
        if (moved.equals(startObject))
            RotatePoint(startPoint.x, startPoint.y, centre, angle);
    for (IslandLink* link : links)
        for (const ObjectRef& moved : movedObjects)
            if (link->involves(moved))
                link->rotate(moved, centre, angle);
}

void CutPath::mirrorX(const CursorList<ObjectRef>& movedObjects, double axisX)
{
    for (const ObjectRef& moved : movedObjects)
        if (moved.equals(startObject))
            startPoint.x = 2 * axisX - startPoint.x;
    for (IslandLink* link : links)
        for (const ObjectRef& moved : movedObjects)
            if (link->involves(moved))
                link->mirrorX(moved, axisX);
}

void CutPath::removeLinkAt(int index, const ObjectRef& ref, CutPath& newPath)
{
    if (index < 0 || index >= links.count())
        return;
    IslandLink* link = links.at(index);
    ObjectRef otherEnd = link->obj1.equals(ref) ? link->obj2 : link->obj1;
    links.removeAt(index, true);
    splitOff(otherEnd, newPath, nullptr);
}

void CutPath::splitOff(const ObjectRef& ref, CutPath& dest, CursorList<ObjectRef>* allowed)
{
    int at = objects.indexOf(ref);
    if (at < 0)
        return;
    objects.removeAt(at);
    dest.objects.insertAt(ref, -1);
    if (RefIsSet(startObject) && startObject.equals(ref)) {
        dest.setStart(startPoint, ref, startFixed);
        clearStartObject();
        if (lead) {
            dest.setLead(*lead);
            clearLead();
        }
    }
    for (int i = 0; i < links.count();) {
        IslandLink* link = links.at(i);
        if (!link->involves(ref)) {
            ++i;
            continue;
        }
        ObjectRef other = link->obj1.equals(ref) ? link->obj2 : link->obj1;
        if (!Holds(allowed, other)) {
            ++i;
            continue;
        }
        dest.links.insertAt(links.removeAt(i, false));
        splitOff(other, dest, allowed);
        i = 0;
    }
}

int CutPath::splitAll(CursorList<ObjectRef>& objectList, DynPtrArray<CutPath>& out) const
{
    CutPath* work = clone();
    int made = 0;
    for (const ObjectRef& ref : objectList) {
        if (work->objects.indexOf(ref) < 0)
            continue;
        auto* part = new CutPath(*this);
        work->splitOff(ref, *part, &objectList);
        out.insertAt(part);
        ++made;
    }
    delete work;
    return made;
}

void CutPath::moveAllTo(CutPath& dest, bool withSettings)
{
    for (const ObjectRef& ref : objects)
        dest.objects.insertAt(ref, -1);
    objects.clear();
    while (links.count() > 0)
        dest.links.insertAt(links.removeAt(0, false));
    if (!withSettings)
        return;
    if (lead)
        dest.setLead(*lead);
    else
        dest.clearLead();
    dest.startPoint = startPoint;
    dest.startObject.assign(startObject);
    dest.kerfSide = kerfSide;
}

int CutPath::build(DynPtrArray<Island>& islandsByObject, double maxDistance)
{
    for (IslandLink* link : links) {
        int i1 = objects.indexOf(link->obj1);
        int i2 = objects.indexOf(link->obj2);
        Island* first = i1 >= 0 && i1 < islandsByObject.count() ? islandsByObject.at(i1) : nullptr;
        Island* second = i2 >= 0 && i2 < islandsByObject.count() ? islandsByObject.at(i2) : nullptr;
        if (!first || !second || first == second || !link->buildGeometry(first, second, 0))
            return 0;
        for (Island*& entry : islandsByObject)
            if (entry == second)
                entry = first;
    }
    island = islandsByObject.count() > 0 ? islandsByObject.at(0) : nullptr;
    finish(nullptr, maxDistance);
    return 1;
}

int CutPath::finish(const ObjectRef* ref, double maxDistance)
{
    if (!island)
        return 0;
    int changed = 0;
    bool kerfChanged = false;
    if (kerfSide != FirstKerfSide(*island)) {
        for (IslandPath* path : island->paths)
            if (path && path->directionCode != 0)
                path->directionCode = kerfSide;
        island->invalidate(true);
        kerfChanged = true;
        changed = 1;
    }
    Point3 current = startPointOf(ref);
    Point3 target = startFixed ? startPoint : endPoint;
    const double tolerance = UnitTolerance();
    if (current.distanceTo(target) > tolerance) {
        if (island->moveStartTo(target, nullptr, false, maxDistance))
            changed = 1;
    } else if (startFixed) {
        clearStartObject();
    }
    if (!island->hasChainLink() && lead) {
        island->applyLeads(*lead);
        changed = 1;
    } else if (kerfChanged) {
        island->reapplyLeads();
    }
    return changed;
}
