#pragma once
// Joins two rings of points face by face for the pieces whose round section meets a flattened one: there
// the quads twist, and each is laid as two triangles (the diagonal not drawn) so that every face stays flat.

#include "foundation/DynPtrArray.h"
#include "items/model/Point3D.h"
#include "items/model/PointList.h"

class Pattern3d;

// New points (the caller deletes them) copied from a list of values, for the model's ring joins.
DynPtrArray<Point3D> RingPointsFrom(PointList& list);

// count faces (a[i], a[i + 1], b[i + 1], b[i]), as far as both rings reach.
void JoinRingsWithFlatFaces(const DynPtrArray<Point3D>& a, const DynPtrArray<Point3D>& b, Pattern3d& model, int count);
