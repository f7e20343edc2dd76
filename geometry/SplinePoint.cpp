/*
 * Carries one control point through the archive, coordinates before weight.
 */
#include "geometry/SplinePoint.h"

int SplinePoint::io(Archive& archive)
{
    archive.ioDouble(x);
    archive.ioDouble(y);
    archive.ioDouble(z);
    archive.ioDouble(weight);
    return archive.endBlock();
}
