/*
 * Lays quad faces between two point rings, measuring for each whether its fourth corner leaves the
 * plane of the other three, and copies point lists into the owned arrays such joins take.
 */
#include "items/round/FlatRingFaces.h"

#include "items/model/Pattern3d.h"

#include <algorithm>
#include <cmath>

void JoinRingsWithFlatFaces(const DynPtrArray<Point3D>& a, const DynPtrArray<Point3D>& b, Pattern3d& model, int count)
{
    for (int i = 0; i < count && i + 1 < a.count() && i + 1 < b.count(); ++i) {
        const Point3D &p0 = *a.at(i), &p1 = *a.at(i + 1), &p2 = *b.at(i + 1), &p3 = *b.at(i);
        const double ux = p1.x - p0.x, uy = p1.y - p0.y, uz = p1.z - p0.z;
        const double vx = p3.x - p0.x, vy = p3.y - p0.y, vz = p3.z - p0.z;
        const double wx = p2.x - p0.x, wy = p2.y - p0.y, wz = p2.z - p0.z;
        const double nx = uy * vz - uz * vy, ny = uz * vx - ux * vz, nz = ux * vy - uy * vx;
        const double normal = std::sqrt(nx * nx + ny * ny + nz * nz);
        const double size = std::sqrt(wx * wx + wy * wy + wz * wz);
        // Distance of p2 from the plane through p0, p1 and p3. When two corners coincide the
        // normal is zero; the quad then counts as flat and nothing is divided by zero.
        const double off = normal > 0 ? std::fabs(nx * wx + ny * wy + nz * wz) / normal : 0;
        model.addQuadFace(p0, p1, p2, p3, 15, -1, off > 1e-9 * std::max(size, 1.0) ? 1 : 0, 0);
    }
}

DynPtrArray<Point3D> RingPointsFrom(PointList& list)
{
    DynPtrArray<Point3D> points;
    for (int i = 0; i < list.count(); ++i)
        points.insertAt(new Point3D(list.at(i)));
    return points;
}
