#pragma once
// Small helpers that the item's build and builder sources share. For the sources of this folder.

#include "database/Database.h"
#include "database/TakeoffSettings.h"

inline const TakeoffSettings& Takeoff()
{
    return GetDatabase().takeoff();
}

inline bool ThicknessMode()
{
    return Takeoff().thicknessMode != 0;
}

// The pass side that lies inside.
constexpr int InsideSide = 1;

// The layer kind and compensation side of the builder's own cut paths (notch paths, strips).
constexpr int CutLayer = 0;
constexpr int LeftSide = 1;
