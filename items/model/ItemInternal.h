#pragma once
// Small helpers that the item's build and builder sources share. For the sources of this folder and of
// the pattern components, which are items themselves.

#include "database/Database.h"
#include "database/TakeoffSettings.h"
#include "foundation/Trig.h"

#include <cmath>

inline const TakeoffSettings& Takeoff()
{
    return GetDatabase().takeoff();
}

// The angle whose tangent is x, in degrees (x may be infinite: 90).
inline double AtanDegrees(double x)
{
    return std::atan(x) * RadiansToDegrees;
}

// A duct-end edge's notch value when the edge has none of its own.
constexpr double NoNotchValue = -2147483647.0;

inline bool ThicknessMode()
{
    return Takeoff().thicknessMode != 0;
}

// The pass side that lies inside.
constexpr int InsideSide = 1;

// The layer kind and compensation side of the builder's own cut paths (notch paths, strips).
constexpr int CutLayer = 0;
constexpr int LeftSide = 1;
