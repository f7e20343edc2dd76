#include "items/model/PointRing.h"

#include "foundation/Trig.h"

#include <new>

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
