#pragma once
// What the sheet's cut-path tools find under the pointer: a point on an island's contour and the element it
// lies on. The rules differ by tool: the start and chain tools may only take an open stroke (or a chained
// island) at its ends, since a chain joined to the middle of an element would be cut through the part; the
// cut order tools look at where each cut starts; the bridge tool never takes an open stroke.

#include "foundation/Point3.h"
#include "geometry/ElementIterator.h"
#include "geometry/PathElement.h"

#include <functional>
#include <span>

class Island;

// The sheet tools' types as the hit rules tell them apart.
enum : int {
    PickCutOrder = 2, PickCutStart = 5, PickBridge = 7, PickChain = 8, PickLead = 11, PickCutOrderSecond = 13
};

struct SheetPick {
    Point3 point;
    ElementIterator position{MaskSelectableContour};

    Island* island() const { return position.island; }
    bool isValid() { return position.island && position.isValid(); }
    bool differs(const SheetPick& other) const
    {
        return position.notEqual(other.position) || point.distanceTo(other.point) > 1e-9;
    }
    void clear()
    {
        position.detach();
        point = Point3();
    }
};

class IslandLink;

// A link found under the pointer: its two ends as picks (a chain fills only the end picked, a bridge both)
// and the link itself.
struct LinkPick {
    SheetPick a;
    SheetPick b;
    IslandLink* link = nullptr;

    bool hasLink() const { return link != nullptr; }
    void clear()
    {
        a.clear();
        b.clear();
        link = nullptr;
    }
    bool equals(const LinkPick& other, double tolerance) const
    {
        return link == other.link && !a.position.notEqual(other.a.position) && !b.position.notEqual(other.b.position) &&
               a.point.distanceTo(other.a.point) <= tolerance && b.point.distanceTo(other.b.point) <= tolerance;
    }
};

// Which islands the link tools may pick; none: every island.
using IslandFilter = std::function<bool(Island&)>;

// The distance from the pick's point to the island under the tool's rules, NoValue for no hit; on a hit the
// pick takes the island, the element and the point found. The pick is left as it was otherwise.
double NearestOnIsland(Island* island, SheetPick& pick, double maxDistance, int toolType, const Island* excluded,
                       const IslandFilter& filter = {});
// The strictly nearest over the islands, the first on ties.
double NearestOverIslands(std::span<Island* const> islands, SheetPick& pick, double maxDistance, int toolType,
                          const Island* excluded, const IslandFilter& filter = {});
