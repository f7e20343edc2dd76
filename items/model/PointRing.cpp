#include "items/model/PointRing.h"

#include "foundation/Trig.h"
#include "items/model/Pattern3d.h"

#include <new>

namespace {

// The cross edges of a face: bit 2 at i + 1, bit 8 at i.
enum : int { CrossEdgeAfter = 2, CrossEdgeBefore = 8, CrossEdges = CrossEdgeAfter | CrossEdgeBefore };

// The cross edges a band of half width e around index c takes from face i: both inside the band, the inner
// one at each border face.
int BandCut(int i, int c, int e)
{
    int cut = 0;
    if (c - e < i && i < c + e - 1)
        cut |= CrossEdges;
    if (i == c + e - 1)
        cut |= CrossEdgeBefore;
    if (i == c - e)
        cut |= CrossEdgeAfter;
    return cut;
}

// The band around 0 wraps round the end of the ring.
int WrappedBandCut(int i, int count, int e)
{
    int cut = 0;
    if (i < e - 1 || i > count - e)
        cut |= CrossEdges;
    if (i == e - 1)
        cut |= CrossEdgeBefore;
    if (i == count - e)
        cut |= CrossEdgeAfter;
    return cut;
}

} // namespace

void ArcPointRing(double radiusH, double radiusV, double tilt, const Point3D& centre, int segmentCount,
                  DynPtrArray<Point3D>* out, double startAngle, double endAngle, int includeEnd, int padWithMidpoints,
                  int fullCount)
{
    if (!out)
        return;
    double sweep = endAngle - startAngle;
    if (sweep < 0)
        sweep += 360;
    int n = int(segmentCount * sweep / 360);
    if (padWithMidpoints || fullCount)
        n = segmentCount;
    const double step = n > 0 ? sweep / n : 0;
    const int points = includeEnd ? n + 1 : n;
    const double ct = cosd(tilt), st = sind(tilt);
    double a = startAngle;
    for (int i = 0; i < points; ++i) {
        const double sa = sind(a), ca = cosd(a);
        out->insertAt(new (std::nothrow) Point3D(centre.x + radiusH * sa * ct, centre.y + radiusH * sa * st,
                                                 centre.z + radiusV * ca));
        a += step;
        if (a == 360)
            a = 0;
    }
    if (!padWithMidpoints)
        return;
    const Point3D* last = out->at(segmentCount - 1);
    const Point3D* first = out->at(0);
    const Point3D middle = last && first ? MidPoint3D(*last, *first) : Point3D();
    for (int i = 0; i < 9; ++i)
        out->insertAt(new (std::nothrow) Point3D(middle.x, middle.y, middle.z));
}

void JoinRingsWithSeamEdges(DynPtrArray<Point3D>* ringA, DynPtrArray<Point3D>* ringB, Pattern3d* model, int count,
                            int edgeMask, int outlineMask, int seamWidthA, int seamWidthB)
{
    if (!ringA || !ringB || !model)
        return;
    if (count == -1)
        count = ringA->count() - 1;
    for (int i = 0; i < count; ++i) {
        const Point3D* a0 = ringA->at(i);
        const Point3D* a1 = ringA->at(i + 1);
        const Point3D* b0 = ringB->at(i);
        const Point3D* b1 = ringB->at(i + 1);
        if (!a0 || !a1 || !b0 || !b1)
            break;
        // The bands clear bits rather than subtract them: a mask without the cross edges, or a face in two
        // overlapping bands, must not turn into a negative code that draws edges never asked for.
        int cut = 0;
        if (seamWidthA) {
            const int e = seamWidthA / 2;
            cut = WrappedBandCut(i, count, e) | BandCut(i, count / 2, e);
        } else if (seamWidthB) {
            const int e = seamWidthB / 2;
            cut = BandCut(i, count / 4, e) | BandCut(i, count * 3 / 4, e);
        }
        model->addQuadFace(*a0, *a1, *b1, *b0, edgeMask & ~cut, outlineMask, 0, 0);
    }
}
