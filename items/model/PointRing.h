#pragma once
// Round and oval pieces are modelled as rings of points, one ring per cross-section, joined by faces.
// ArcPointRing makes a ring (or part of one) on a tilted circle or ellipse standing in a vertical plane.

#include "foundation/DynPtrArray.h"
#include "items/model/Point3D.h"

// Appends new points (owned by whoever owns out) from startAngle to endAngle (degrees; a negative sweep
// goes round through 360): angle 0 at the top (z = centre.z + radiusV), the ring in the vertical plane
// through the centre along tilt. The share of a full ring of segmentCount segments, or segmentCount
// segments whatever the sweep with padWithMidpoints or fullCount; the end point only with includeEnd.
// padWithMidpoints then appends nine copies of the midpoint of out[segmentCount - 1] and out[0], the
// length of the padded height lists of the round developments.
void ArcPointRing(double radiusH, double radiusV, double tilt, const Point3D& centre, int segmentCount,
                  DynPtrArray<Point3D>* out, double startAngle, double endAngle, int includeEnd, int padWithMidpoints,
                  int fullCount);
