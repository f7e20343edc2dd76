#include "geometry/GeometryHooks.h"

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

int SegmentsForDiameter(double diameter)
{
    auto handler = TheGeometryHooks().segmentsForDiameter;
    return handler ? handler(diameter) : 48;
}
