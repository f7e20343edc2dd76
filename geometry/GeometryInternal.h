#pragma once
// Small helpers that several geometry sources share, kept in one place. For the sources of this folder:
// other folders reach the same answers through the classes' own operations.

#include "foundation/Archive.h"
#include "foundation/ArchiveLists.h"
#include "foundation/IntGeometry.h"
#include "foundation/Point3.h"
#include "foundation/String.h"
#include "foundation/Trig.h"
#include "geometry/GeometryHooks.h"
#include "geometry/PathElement.h"

#include <cstdint>

class IslandPath;

// A new empty path for made outlines and profiles: on the set-up's default layer (the current tool
// table). PartOutlines.cpp.
IslandPath* NewToolingPath();

// The two points match within the unit tolerance.
inline bool SamePlace(const Point3& a, const Point3& b)
{
    Point3 here(a.x, a.y, UnitTolerance());
    return here.equals(b);
}

// "NT0" names the paths of no tool layer; every test of it ignores case.
inline bool IsNT0(const String& name)
{
    return name.equalsNoCase("NT0");
}

// Lines, arcs and circles: the kinds that have a length and a direction along them.
inline bool HasLength(const PathElement* element)
{
    return element && (element->kind == KindLine || element->kind == KindArc || element->kind == KindCircle);
}

inline bool IsLineOrArc(const PathElement* element)
{
    return element && (element->kind == KindLine || element->kind == KindArc);
}

// The point turned about the centre by the angle (degrees).
inline Point3 TurnedAbout(const Point3& p, const Point3& centre, double angle)
{
    double x = p.x, y = p.y;
    RotatePoint(x, y, centre, angle);
    return Point3(x, y);
}

// Both absent, or both present and equal.
template <class T> bool SameOptional(const T* a, const T* b)
{
    if (!a || !b)
        return !a && !b;
    return a->equals(*b);
}

template <class T> T* CloneOptional(const T* record)
{
    return record ? record->clone() : nullptr;
}
