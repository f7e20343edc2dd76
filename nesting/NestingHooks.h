#pragma once
// Services the nesting needs from above its layer. The machine coordinate transform belongs to the
// plug-ins' common code, which every post-processor carries and which sits above all layers: TWMAIN fills
// these at start-up with that transform, so a sheet's picked machine origin means what its NC program
// means. Until then (and in tests that install nothing) the origin operations refuse.

#include "foundation/Point3.h"

struct NestingHooks {
    // A drawing point of a sheet (origin bottom left) to machine coordinates for a home corner (0 bottom
    // left, 1 top left, 2 bottom right, 3 top right) and a sheet width and length, rounded to the
    // transform's resolution; and a machine point back to the drawing.
    Point3 (*toMachine)(int homeCorner, double width, double length, const Point3& drawing) = nullptr;
    Point3 (*fromMachine)(int homeCorner, double width, double length, const Point3& machine) = nullptr;
};
NestingHooks& TheNestingHooks();
