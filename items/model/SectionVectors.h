#pragma once
// Small vector helpers shared by the cross-section sources.

#include "foundation/Trig.h"
#include "items/model/Point3D.h"

// The horizontal unit vector at angle a (degrees).
inline Point3D Across(double a)
{
    return Point3D(cosd(a), sind(a), 0);
}

// The point d along direction from p.
inline Point3D Along(const Point3D& p, const Point3D& direction, double d)
{
    return p.plusPoint(direction.scaled(d));
}
