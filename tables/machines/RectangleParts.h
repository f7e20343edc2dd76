#pragma once
// Rectangular islands and parts: the outlines of sheets, remnants and previews.

#include "foundation/Point3.h"

#include <cstdint>

class Island;
class Part;

// An island of the kind holding one path (name and direction code) of four lines over the box, clockwise
// from the lower left corner: up, along the top, down, and back along the bottom. The caller owns it.
Island* MakeRectangleIsland(const Extent& box, int32_t islandKind, const char* pathName, int32_t pathCode);
// A new part holding that one island.
Part* MakeRectanglePart(const Extent& box, int32_t islandKind, const char* pathName, int32_t pathCode);
