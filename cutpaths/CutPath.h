#pragma once
// One cutting sequence of a nested sheet: the placed islands (by ObjectRef) the machine cuts in one go, the
// links that join them, where cutting starts, the lead and kerf side to apply. The island that results from
// the objects and links is the owner's (not stored).

#include "cutpaths/IslandLink.h"
#include "cutpaths/ObjectRef.h"
#include "foundation/CursorList.h"
#include "foundation/DynPtrArray.h"
#include "foundation/Point3.h"
#include "geometry/Lead.h"

#include <cstdint>

class CutPathLayouts;
class Island;
class ViewTransform;

class CutPath : public Persistent {
public:
    static constexpr int32_t TypeId = 1060007;

    CutPath() = default;
    // Only the kerf side and the lead of the other path.
    explicit CutPath(const CutPath& pathSettings);
    // One object; the kerf side is the first non-zero one among the island's contour paths.
    CutPath(const ObjectRef& ref, Island* island);
    CutPath& operator=(const CutPath&) = delete;
    ~CutPath() override;

    int32_t typeId() const override { return TypeId; }
    int io(Archive& archive) override;
    int size() const;

    // The objects, clones of the links, island, lead, start and kerf side; the rest keeps its defaults.
    CutPath* clone() const;
    void assign(const CutPath& other);

    void setLead(const Lead& value);
    void clearLead();
    void setKerfSide(int32_t value) { kerfSide = value; }
    void setStart(const Point3& point, const ObjectRef& ref, int fixed);
    void clearStartObject() { startObject.clear(); }
    // The start of the island's first contour element when a start object is set and ref is null or it;
    // else (0, 0).
    Point3 startPointOf(const ObjectRef* ref) const;

    bool isSingle() const { return objects.count() == 1; }
    int indexOfObject(const ObjectRef& ref) { return objects.indexOf(ref); }
    bool hasLinks() const { return links.count() > 0; }
    bool isOuter() const;

    // The cached step and repeat count of the path's nest layout; refresh reads them from layouts.
    double pitchOf(const CutPathLayouts* layouts, bool refresh);
    int repeatCountOf(const CutPathLayouts* layouts, bool refresh);

    void move(const CursorList<ObjectRef>& movedObjects, const Point3& offset);
    void rotate(const CursorList<ObjectRef>& movedObjects, const Point3& centre, double angle);
    void mirrorX(const CursorList<ObjectRef>& movedObjects, double axisX);

    // Deletes the link at index and moves its end other than ref, with all still linked to it, to newPath.
    void removeLinkAt(int index, const ObjectRef& ref, CutPath& newPath);
    // Moves ref and everything linked to it (only objects in allowed, when given) to dest.
    void splitOff(const ObjectRef& ref, CutPath& dest, CursorList<ObjectRef>* allowed);
    // One new path in out per linked group of objectList's objects; answers how many.
    int splitAll(CursorList<ObjectRef>& objectList, DynPtrArray<CutPath>& out) const;
    // Every object and link to dest, which takes the lead, start and kerf side too with withSettings.
    void moveAllTo(CutPath& dest, bool withSettings);

    // Replays the links on the islands (one per object, in object order) and finishes the result; the
    // islands are only replaced where a link was built. 1 on success.
    int build(DynPtrArray<Island>& islandsByObject, double maxDistance);
    // Kerf side, start and lead applied to the island; 1 when it changed.
    int finish(const ObjectRef* ref, double maxDistance);

    int draw(ViewTransform& view, int drawLine, const Extent* clipBox);

    double pitch = 0.0;
    int32_t repeatCount = 1;
    CursorList<ObjectRef> objects;
    DynPtrArray<IslandLink> links;   // owning
    ObjectRef startObject{0};
    int32_t startFixed = 0;
    Point3 startPoint;
    Point3 endPoint;
    Lead* lead = nullptr;            // owned; replaces the island's own lead settings
    int32_t kerfSide = 0;
    Island* island = nullptr;        // not owned, not stored
    int32_t sequence = 0;
    int32_t layoutIndex = -1;
};
