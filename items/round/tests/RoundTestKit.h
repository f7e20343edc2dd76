#pragma once
// What the tests of the round folder's item classes share: the classes installed once, an item of a class
// made for a pattern in a test owner and calculated, and the outlines of its parts.

#include "geometry/ElementIterator.h"
#include "geometry/Island.h"
#include "geometry/IslandPath.h"
#include "geometry/Part.h"
#include "items/model/tests/ItemTestKit.h"
#include "items/round/RoundItemClasses.h"

#include <cmath>
#include <memory>
#include <vector>

namespace itemtest {

inline void InstallRoundClassesOnce()
{
    static bool installed = [] {
        InstallRoundItemClasses();
        RegisterItemClasses();
        return true;
    }();
    (void)installed;
}

// The item before anything is set: calculated, its upgrade steps and presentation applied.
template <class T> std::unique_ptr<T> MakeRoundItem(TestOwner& owner, int pattern)
{
    auto item = std::make_unique<T>(pattern);
    item->setOwner(&owner);
    item->ensureCalculated();
    return item;
}

// The box of an island's contour.
inline Extent RoundIslandBox(Island& island)
{
    Extent box;
    island.extents(box, MaskContour);
    return box;
}

// The islands of one kind of a part, in order.
inline std::vector<Island*> RoundIslandsOfKind(const Part& part, int kind)
{
    std::vector<Island*> found;
    for (Island* island : part.islands)
        if (island && island->kind == kind)
            found.push_back(island);
    return found;
}

// The distance between two points in space.
inline double RoundDistance(const Point3D& a, const Point3D& b)
{
    return std::sqrt((a.x - b.x) * (a.x - b.x) + (a.y - b.y) * (a.y - b.y) + (a.z - b.z) * (a.z - b.z));
}

} // namespace itemtest
