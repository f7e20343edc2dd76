#pragma once
// Round and oval pieces are modelled as rings of points, one ring per cross-section, joined by faces.
// ArcPointRing makes a ring (or part of one) on a tilted circle or ellipse standing in a vertical plane;
// JoinRingsWithSeamEdges joins two rings and leaves out the cross edges inside flat stretches (the flat
// sides of an oval, seam bands) so that they show no lines across.

#include "foundation/DynPtrArray.h"
#include "items/model/Point3D.h"

class Pattern3d;

// Appends new points (owned by whoever owns out) from startAngle to endAngle (degrees; a negative sweep
// goes round through 360): angle 0 at the top (z = centre.z + radiusV), the ring in the vertical plane
// through the centre along tilt. The share of a full ring of segmentCount segments, or segmentCount
// segments whatever the sweep with padWithMidpoints or fullCount; the end point only with includeEnd.
// padWithMidpoints then appends nine copies of the midpoint of out[segmentCount - 1] and out[0], the
// length of the padded height lists of the round developments.
void ArcPointRing(double radiusH, double radiusV, double tilt, const Point3D& centre, int segmentCount,
                  DynPtrArray<Point3D>* out, double startAngle, double endAngle, int includeEnd, int padWithMidpoints,
                  int fullCount);

// Adds count faces (ringA[i], ringA[i + 1], ringB[i + 1], ringB[i]) through addQuadFace; count -1 is
// ringA's size - 1, and both rings need count + 1 points. With a seam width (A's, else B's) two bands of
// faces lose their cross edges (bits 2 and 8): around 0 and count / 2 for A, around count / 4 and
// 3 count / 4 for B; the cross edges at a band's borders stay. outlineMask -1: the edge mask.
void JoinRingsWithSeamEdges(DynPtrArray<Point3D>* ringA, DynPtrArray<Point3D>* ringB, Pattern3d* model, int count,
                            int edgeMask, int outlineMask, int seamWidthA, int seamWidthB);
