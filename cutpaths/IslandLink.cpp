/*
 * Finds the islands of a link's two objects, lets the link's own kind build the geometry between
 * them, and merges their paths once that succeeds. The transforms keep the link points in step
 * with objects that are moved, turned or mirrored.
 */
#include "cutpaths/IslandLink.h"

#include "cutpaths/CutPathList.h"
#include "database/Setup.h"
#include "foundation/Trig.h"

int IslandLink::io(Archive& archive)
{
    archive.ioObject(&obj1);
    archive.ioObject(&obj2);
    archive.ioInt(linkType);
    return archive.endBlock();
}

int IslandLink::buildGeometry(Island*, Island*, int)
{
    return 0;
}

int IslandLink::applyTo(CutPathList& list, int showMessages)
{
    CutPath* first = list.pathAt(list.findPath(obj1));
    CutPath* second = list.pathAt(list.findPath(obj2));
    if (!first || !second)
        return 0;
    Island* islandA = first->island;
    int built = buildGeometry(islandA, second->island, showMessages);
    // The merge waits for a nonzero result, so a refused link leaves the list unchanged.
    if (built)
        list.mergePaths(this, islandA);
    return built;
}

// A link that joins an object to itself moves both of its points.
template <class Settings>
void PointLink<Settings>::moveEnd(const ObjectRef& ref, const Point3& offset)
{
    if (obj1.equals(ref))
        p1.add(offset);
    if (obj2.equals(ref))
        p2.add(offset);
}

template <class Settings>
void PointLink<Settings>::rotate(const ObjectRef& ref, const Point3& centre, double angle)
{
    if (obj1.equals(ref))
        RotatePoint(p1.x, p1.y, centre, angle);
    if (obj2.equals(ref))
        RotatePoint(p2.x, p2.y, centre, angle);
}

template <class Settings>
void PointLink<Settings>::mirrorX(const ObjectRef& ref, double axisX)
{
    // With axisX = 10, a point at x = 4 goes to 2 * 10 - 4 = 16; y stays.
    if (obj1.equals(ref))
        p1.x = 2 * axisX - p1.x;
    if (obj2.equals(ref))
        p2.x = 2 * axisX - p2.x;
}

// The template bodies above are visible only here, so each settings type needs its own
// instantiation.
template class PointLink<ChainSettings>;
template class PointLink<BridgeSettings>;

void ChLink::takeSetupSettings(const Setup& setup)
{
    // The cast gives null for a null pointer or another type, and the link then keeps its current
    // settings.
    if (auto* defaults = dynamic_cast<const LinkSettings*>(setup.chainSettings))
        settings.assign(*defaults);
}

void BrLink::takeSetupSettings(const Setup& setup)
{
    if (auto* defaults = dynamic_cast<const LinkSettings*>(setup.bridgeSettings))
        settings.assign(*defaults);
}
