/*
 * Holds the one shared table of handlers and answers unit, tolerance and segment questions through
 * it, with a fallback for each handler not installed.
 */
#include "geometry/GeometryHooks.h"

#include <algorithm>

GeometryHooks& TheGeometryHooks()
{
    static GeometryHooks hooks;
    return hooks;
}

bool UnitsAreMetric()
{
    auto handler = TheGeometryHooks().isMetric;
    return handler ? handler() : true;
}

double UnitTolerance()
{
    return UnitsAreMetric() ? 0.001 : 0.00005;
}

double GeometryTolerance()
{
    auto handler = TheGeometryHooks().setupGeometryTolerance;
    double setup = handler ? handler() : 0;
    // Without a handler, metric gives max(0, 0.01) = 0.01 and imperial 0.0005.
    return std::max(setup, 10 * UnitTolerance());
}

int SegmentsForDiameter(double diameter)
{
    auto handler = TheGeometryHooks().segmentsForDiameter;
    return handler ? handler(diameter) : 48;
}
