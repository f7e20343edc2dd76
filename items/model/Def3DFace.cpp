/*
 * Builds quadrilateral faces, turns them into triangles where neighbouring corners meet, and
 * stores, rotates, sorts and cuts them. Corner order ties the methods together: the edge bits, the
 * direction of the normal and the grid of subdivide all count from P0 round the face. The
 * constructor and rotateAbout keep the centre in step with the corners. The normal is computed
 * only on demand, so computeNormal has to run before compareNormalZ means anything, and again
 * after a turn.
 */
#include "items/model/Def3DFace.h"

#include "foundation/Point3.h"
#include "geometry/DxfWriter.h"
#include "items/model/LineList.h"

#include <new>

namespace {

// Two corners closer than this in every coordinate are one corner.
constexpr double CornerTolerance = 0.001;

} // namespace

Def3DFace::Def3DFace(const Point3D& p0, const Point3D& p1, const Point3D& p2, const Point3D& p3, int edgeMask,
                     int outlineMask, int passTag, int keepAsGiven, int thirdMask)
    : edgeMask(edgeMask), outlineMask(outlineMask == -1 ? edgeMask : outlineMask), thirdMask(thirdMask),
      passTag(passTag), corners{p0, p1, p2, p3}
{
    if (!keepAsGiven) {
        // The first of the four corners that meets its successor is dropped; the triangle starts at the
        // corner after the pair and repeats it as the fourth.
        for (int dropped = 1; dropped <= 4; ++dropped) {
            const Point3D& a = corners[dropped - 1];
            const Point3D& b = corners[dropped % 4];
            if (!a.isNear(b, CornerTolerance))
                continue;
            // Copies come first, because a and b refer into corners and the assignments below
            // overwrite entries that are still needed. With P1 near P2 (dropped 2) the triangle
            // becomes P2, P3, P0, P2.
            const Point3D first = corners[dropped % 4];
            const Point3D second = corners[(dropped + 1) % 4];
            const Point3D third = corners[(dropped + 2) % 4];
            corners[0] = first;
            corners[1] = second;
            corners[2] = third;
            corners[3] = first;
            // this-> picks the members over the parameters of the same name: the outlineMask
            // parameter may still be -1 here, while the member already holds the resolved mask.
            this->edgeMask = triangleEdgeCode(this->edgeMask, dropped);
            this->outlineMask = triangleEdgeCode(this->outlineMask, dropped);
            this->thirdMask = triangleEdgeCode(this->thirdMask, dropped);
            break;
        }
    }
    computeCentre();
}

int Def3DFace::io(Archive& archive)
{
    for (Point3D& corner : corners)
        archive.ioObject(&corner);
    // The centre is read back as stored, not recomputed from the corners.
    archive.ioObject(&centre);
    archive.ioInt(edgeMask);
    archive.ioInt(outlineMask);
    archive.ioInt(passTag);
    return archive.endBlock();
}

void Def3DFace::computeCentre()
{
    // A triangle's repeated corner counts twice, so its centre leans towards P0: (0,0), (4,0),
    // (0,4), (0,0) gives (1,1), not the centroid at 4/3.
    centre.set((corners[0].x + corners[1].x + corners[2].x + corners[3].x) / 4,
               (corners[0].y + corners[1].y + corners[2].y + corners[3].y) / 4,
               (corners[0].z + corners[1].z + corners[2].z + corners[3].z) / 4);
}

void Def3DFace::computeNormal()
{
    normal.set(0, 0, 0);
    for (int i0 = 0; i0 < 4; ++i0) {
        const Point3D& a = corners[i0];
        const Point3D& b = corners[(i0 + 1) % 4];
        const Point3D& c = corners[(i0 + 2) % 4];
        const Point3D d1 = b.minus(a), d2 = c.minus(b), d3 = c.minus(a);
        // Three distinct corners on one straight line pass this test but give a zero cross
        // product, so the loop goes on to the next triple.
        if (!d1.isWithin(CornerTolerance) && !d2.isWithin(CornerTolerance) && !d3.isWithin(CornerTolerance))
            normal = d1.cross(d2);
        if (normal.x != 0 || normal.y != 0 || normal.z != 0)
            break;
    }
    normal.normalise(false);
}

int Def3DFace::triangleEdgeCode(int code, int dropped)
{
    // Code 10 (P1-P2 and P3-P0) with dropped 1 gives 1 | 4 = 5; with dropped 2 the old bit 2
    // belongs to the edge of no length and is lost, leaving 2.
    auto bit = [code](int oldBit, int newBit) { return (code & oldBit) ? newBit : 0; };
    switch (dropped) {
    case 1: return bit(2, 1) | bit(4, 2) | bit(8, 4);
    case 2: return bit(4, 1) | bit(8, 2) | bit(1, 4);
    case 3: return bit(8, 1) | bit(1, 2) | bit(2, 4);
    case 4: return bit(1, 1) | bit(2, 2) | bit(4, 4);
    default: return 0;
    }
}

void Def3DFace::rotateAbout(const Point3D& c, double ax, double ay, double az)
{
    // The pivot is copied because c may refer to one of this face's own corners, which the loop
    // moves.
    const Point3D about(c.x, c.y, c.z);
    for (Point3D& corner : corners)
        corner.rotateAbout(about, ax, ay, az);
    centre.rotateAbout(about, ax, ay, az);
}

void Def3DFace::extendExtents(Point3D& min, Point3D& max) const
{
    for (Point3D corner : corners)
        corner.extendExtents(min, max);
}

Def3DFace* Def3DFace::clone() const
{
    // Copying a triangle is stable: its fourth corner equals its first, so the constructor finds
    // dropped 4, which keeps the corners and bits 1, 2 and 4. The normal is not carried over.
    return new (std::nothrow)
        Def3DFace(corners[0], corners[1], corners[2], corners[3], edgeMask, outlineMask, passTag, 0, thirdMask);
}

void Def3DFace::swapCorners()
{
    // This reverses the direction round the face, so a normal computed afterwards points the other
    // way.
    SwapPoints3D(corners[0], corners[1]);
    SwapPoints3D(corners[2], corners[3]);
}

void Def3DFace::writeDxf(DxfWriter& writer) const
{
    // Each corner made in place: a copied plane point would leave its z behind.
    const Point3 points[4] = {Point3(corners[0].x, corners[0].y, corners[0].z),
                              Point3(corners[1].x, corners[1].y, corners[1].z),
                              Point3(corners[2].x, corners[2].y, corners[2].z),
                              Point3(corners[3].x, corners[3].y, corners[3].z)};
    writer.write3DFace(points);
}

int Def3DFace::compareCentreZ(const Def3DFace* a, const Def3DFace* b)
{
    return a && b && b->centre.z > a->centre.z;
}

int Def3DFace::compareNormalZ(const Def3DFace* a, const Def3DFace* b)
{
    return a && b && b->normal.z > a->normal.z;
}

void Def3DFace::subdivide(LineList& rows, LineList& columns, DynPtrArray<Def3DFace>& out) const
{
    const int nR = rows.count();
    const int nC = columns.count();
    if (nR < 2 && nC < 2)
        return;
    // The grid lines from edge to edge: the face's own edges bound each family.
    auto rowLine = [&](int i) {
        // Index 0 and index nR + 1 are the face's own edges, both running from the P0-P3 side to
        // the P1-P2 side; the given lines lie between them and must be listed in that order, since
        // each band spans two consecutive indices.
        if (i == 0)
            return Def3DLine(corners[0], corners[1], 0, StyleModelLine);
        if (i == nR + 1)
            return Def3DLine(corners[3], corners[2], 0, StyleModelLine);
        return rows.at(i - 1);
    };
    auto columnLine = [&](int j) {
        if (j == 0)
            return Def3DLine(corners[0], corners[3], 0, StyleModelLine);
        if (j == nC + 1)
            return Def3DLine(corners[1], corners[2], 0, StyleModelLine);
        return columns.at(j - 1);
    };
    auto meet = [](const Def3DLine& a, const Def3DLine& b) {
        Point3D onA, onB;
        // Two lines in space seldom cross exactly, so the middle of their closest points stands
        // for the crossing. Neighbouring cells pass the same row and column line in the same order
        // and so get identical corners.
        ClosestPointsOfLines(&onA, a.from, Point3D::direction(a.from, a.to, true), &onB, b.from,
                             Point3D::direction(b.from, b.to, true), 1);
        return MidPoint3D(onA, onB);
    };
    for (int i = 0; i <= nR; ++i) {
        const Def3DLine top = rowLine(i), bottom = rowLine(i + 1);
        for (int j = 0; j <= nC; ++j) {
            const Def3DLine left = columnLine(j), right = columnLine(j + 1);
            // With two row lines and one column line the first cell gets 1 | 8 = 9 and the last 2
            // | 4 = 6; a cell inside the grid gets 0.
            const int boundary = (i == 0 ? 1 : 0) | (j == nC ? 2 : 0) | (i == nR ? 4 : 0) | (j == 0 ? 8 : 0);
            out.insertAt(new Def3DFace(meet(top, left), meet(top, right), meet(bottom, right), meet(bottom, left),
                                       edgeMask & boundary, outlineMask & boundary, 0, 0, 0));
        }
    }
}
