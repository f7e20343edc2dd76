/*
 * Turns a list of path points into the rings and faces of a ribbed hose and writes the hose's
 * length back from the result. Path edits clear pathClean, and removeHairpins does its work only
 * while it is clear. fillModel needs its steps in order: readDimensions fetches the sizes and
 * seeds a path that is too short, removeHairpins tidies the points, smoothPath fills
 * resampledPath, and the rings are then set along that list. Because smoothPath overwrites the
 * Length parameter, length() and the connection point follow the path once a model has been built.
 */
#include "items/further/ItemClass1333.h"

#include "database/Units.h"
#include "geometry/SplineElement.h"
#include "items/model/ConnectionPoint.h"
#include "items/model/Option.h"
#include "items/model/Parameter.h"
#include "items/model/Pattern3d.h"

#include <algorithm>
#include <cmath>

namespace {

constexpr int HoseSplineDegree = 4;
constexpr int HoseRingPoints = 8;
// The cosine of about 8 degrees: two legs leaving a point at a smaller angle than this count as
// doubling back.
constexpr double HoseHairpinCosine = 0.99;
constexpr int HoseBandEdges = 10, HoseBandOutline = 15;

double HoseDistance(const Point3D& a, const Point3D& b)
{
    return std::sqrt((a.x - b.x) * (a.x - b.x) + (a.y - b.y) * (a.y - b.y) + (a.z - b.z) * (a.z - b.z));
}

// p turned by the rotation that takes +z onto the unit vector d: about z x d by the angle between them;
// along -z a half turn about y.
Point3D HoseTurned(const Point3D& p, const Point3D& d)
{
    // d must have unit length, as c serves as the cosine and s as the sine of the angle; the clamp
    // only absorbs rounding.
    const double c = std::clamp(d.z, -1.0, 1.0);
    // z x d = (-d.y, d.x, 0).
    const double kx = -d.y, ky = d.x;
    const double s = std::hypot(kx, ky);
    // Below this the axis is too short to divide by, so d counts as lying along z.
    if (s < 0.001)
        return c > 0 ? p : Point3D(-p.x, p.y, -p.z);
    const double ux = kx / s, uy = ky / s;
    // Rodrigues: p cos + (u x p) sin + u (u . p)(1 - cos), with u = (ux, uy, 0).
    const double dot = ux * p.x + uy * p.y;
    const double cx = uy * p.z, cy = -ux * p.z, cz = ux * p.y - uy * p.x;
    // With d = (1, 0, 0), c is 0 and u is (0, 1, 0): (100, 0, 0) goes to (0, 0, -100), while (0,
    // 100, 0), lying on the axis, stays.
    return Point3D(p.x * c + cx * s + ux * dot * (1 - c), p.y * c + cy * s + uy * dot * (1 - c), p.z * c + cz * s);
}

} // namespace

ItemClass1333::ItemClass1333(int32_t patternNumber)
{
    if (patternNumber == 0)
        return;
    addLength(Diameter, 200, 76);
    addLength(Length, 2000, 120);
    addOption(new RangeOption(FirstValue, 10, -50, 100));
    addOption(new RangeOption(SecondValue, 50, 0, 500));
    addOption(new RangeOption(RibPitch, 50, 0.01, 500));
    addOption(new RangeOption(RibRatio, 1.1, 0.1, 2));
    this->patternNumber = patternNumber;
}

ItemClass1333::~ItemClass1333()
{
    thirdPoints.clear();
    resampledPath.clear();
    smoothedPath.clear();
}

void ItemClass1333::declareConnectors()
{
    for (int end = 0; end < 2; ++end)
        declareConnector(Diameter, Diameter, 2, -1, "", 1);
}

int ItemClass1333::addConnectionPoints(DynPtrArray<ConnectionPoint>& list)
{
    list.insertAt(new ConnectionPoint(0, 1, 2, parameterValue(Length), 0), -1);
    return 1;
}

int ItemClass1333::setValueByKind(int valueKind, double value, int a, int end)
{
    if (a == 0 && end == 1) {
        if (valueKind == 0)
            return setParameterChecked(Diameter, value);
        if (valueKind == 3)
            return setParameterChecked(Length, value);
    }
    return Item::setValueByKind(valueKind, value, a, end);
}

bool ItemClass1333::samePoint(const Point3D& a, const Point3D& b) const
{
    // Compared axis by axis, so two points can be about 1.7 tolerances apart and still count as
    // one.
    const double t = CurrentUnits().tolerance();
    return std::fabs(a.x - b.x) <= t && std::fabs(a.y - b.y) <= t && std::fabs(a.z - b.z) <= t;
}

// The answer tells that the path awaits cleaning, not that p went in: a repeat of the last point
// still gives 1 if an earlier change is pending. With removeNear set, p moves to the end: A, B, C
// given A again becomes B, C, A.
int ItemClass1333::addPathPoint(const Point3D& p, int removeNear)
{
    if (removeNear)
        removePathPointsNear(p);
    if (points.count() == 0 || !samePoint(points.last(), p)) {
        points.insertAt(p);
        pathClean = 0;
    }
    return pathClean == 0;
}

int ItemClass1333::removePathPointsNear(const Point3D& p)
{
    // Runs from the end so that a removal does not shift the points still to be tested.
    for (int i = points.count() - 1; i >= 0; --i)
        if (samePoint(points.at(i), p)) {
            points.removeAt(i);
            pathClean = 0;
        }
    return pathClean == 0;
}

void ItemClass1333::removeHairpins()
{
    if (pathClean)
        return;
    int j = 0;
    while (j + 2 < points.count()) {
        // Both legs point away from the middle point, so a straight run gives -1 and a full
        // reversal 1. For (0, 0, 0), (100, 0, 0), (20, 0, 0), (0, 50, 0) the first test gives 1
        // and leaves (0, 0, 0), (0, 50, 0).
        Point3D u = points.at(j).minus(points.at(j + 1));
        Point3D v = points.at(j + 2).minus(points.at(j + 1));
        u.normalise(false);
        v.normalise(false);
        if (u.dot(v) > HoseHairpinCosine) {
            // The higher index goes first, or the second removal would hit the wrong point. j
            // stays, as a new triple now starts there.
            points.removeAt(j + 2);
            points.removeAt(j + 1);
        } else {
            ++j;
        }
    }
    pathClean = 1;
}

void ItemClass1333::readDimensions()
{
    ensureCalculated();
    diameter = parameterValue(Diameter);
    hoseLength = parameterValue(Length);
    firstValue = optionValue(FirstValue);
    secondValue = optionValue(SecondValue);
    ribPitch = optionValue(RibPitch);
    ribRatio = optionValue(RibRatio);
    // The Length parameter shapes the path only here; a path of two or more points keeps its own
    // shape. A length of 2000 seeds x = 0, 1000 and 2000.
    if (points.count() < 2) {
        points.clear();
        for (double x : {0.0, hoseLength / 2, hoseLength})
            addPathPoint(Point3D(x, 0, 0), 0);
        removeHairpins();
    }
}

void ItemClass1333::smoothPath()
{
    smoothedPath.clear();
    resampledPath.clear();
    const int n = points.count();
    if (n == 0)
        return;
    SplineElement spline;
    spline.degree = HoseSplineDegree;
    for (int i = 0; i < 4; ++i)
        spline.addKnot(0);
    // Three points give the knots 0 four times, 1/3, 2/3, 1 and then 1 four times more.
    double knot = 0;
    for (int k = 0; k < n; ++k) {
        const Point3D p = points.at(k);
        spline.addControlPoint(SplinePoint(p.x, p.y, p.z, 1));
        knot += 1.0 / n;
        spline.addKnot(knot);
    }
    for (int i = 0; i < 4; ++i)
        spline.addKnot(knot);
    // The step is half the rib pitch, but never so fine that the model holds more rings than it may.
    double polygon = 0;
    for (int k = 1; k < n; ++k)
        polygon += HoseDistance(points.at(k - 1), points.at(k));
    double step = ribPitch / 2;
    // The negated test also catches a pitch that is not a number. A path 2000 long at pitch 0.01
    // would need 400000 steps of 0.005, so the step becomes 0.02; the 1e-6 keeps it above zero for
    // a path of no length.
    if (!(step > 0) || polygon / step > MostRings)
        step = std::max(polygon / MostRings, 1e-6);
    spline.samplePoints(smoothedPath, step);

    Point3D current = points.at(0);
    // The distance covered since the last point placed; it stays below step.
    double carried = 0;
    resampledPath.insertAt(current);
    for (int i = 1; i < smoothedPath.count(); ++i) {
        const SplinePoint& q = smoothedPath.at(i);
        const Point3D next(q.x, q.y, q.z);
        // Each pass either moves on to the next sample or appends a point s along: bounded by the
        // ring cap, whatever the samples.
        while (resampledPath.count() < MostRings) {
            const double d = HoseDistance(current, next);
            if (carried + d < step) {
                carried += d;
                current = next;
                break;
            }
            // d cannot be zero here, since carried alone is below step. With step 25, carried 10
            // and d 30, k is 0.5 and the point lands 15 along; the remaining 15 is handled in the
            // next pass.
            const double k = (step - carried) / d;
            current = Point3D(current.x + (next.x - current.x) * k, current.y + (next.y - current.y) * k,
                              current.z + (next.z - current.z) * k);
            resampledPath.insertAt(current);
            carried = 0;
        }
    }
    // The path's own end closes the list, so the last interval need not be a full step and may
    // have no length.
    resampledPath.insertAt(points.last());
    double measured = 0;
    for (int i = 1; i < resampledPath.count(); ++i)
        measured += HoseDistance(resampledPath.at(i - 1), resampledPath.at(i));
    parameterValue(Length) = measured;
    hoseLength = measured;
}

void ItemClass1333::fillModel(Pattern3d* model)
{
    if (!model)
        return;
    readDimensions();
    removeHairpins();
    smoothPath();
    const double r = diameter / 2;
    // Tested after smoothPath, so the length is brought up to date even when a hose without a
    // diameter draws nothing.
    if (!(r > 0))
        return;
    Point3D plain[HoseRingPoints], rib[HoseRingPoints];
    for (int k = 0; k < HoseRingPoints; ++k) {
        const double a = k * 2 * 3.14159265358979323846 / HoseRingPoints;
        plain[k] = Point3D(r * std::cos(a), r * std::sin(a), 0);
        rib[k] = Point3D(r * ribRatio * std::cos(a), r * ribRatio * std::sin(a), 0);
    }
    const int count = resampledPath.count();
    Point3D previous[HoseRingPoints], ring[HoseRingPoints];
    Point3D d(1, 0, 0);
    int rings = 0;
    // A ring at every resampled point, the last one turned as the last interval: the hose reaches the
    // path's end.
    for (int i = 0; i < count; ++i) {
        const Point3D at = resampledPath.at(i);
        if (i + 1 < count) {
            Point3D next = resampledPath.at(i + 1).minus(at);
            // Coinciding points give no direction; the ring is left out and d keeps its last
            // value.
            if (next.length() <= 0)
                continue;
            next.normalise(false);
            d = next;
        }
        // Counting the rings placed, not the points, keeps plain and rib alternating past a
        // skipped point. With the defaults the radii are 100 and 110 and a rib comes every 50.
        const Point3D* source = rings % 2 == 0 ? plain : rib;
        for (int k = 0; k < HoseRingPoints; ++k)
            ring[k] = HoseTurned(source[k], d).plusPoint(at);
        if (rings > 0)
            for (int k = 0; k < HoseRingPoints; ++k) {
                // Wraps from corner 7 back to 0, which closes the band.
                const int k1 = (k + 1) % HoseRingPoints;
                model->addQuadFace(previous[k], previous[k1], ring[k1], ring[k], HoseBandEdges, HoseBandOutline, 0, 0);
            }
        std::copy(ring, ring + HoseRingPoints, previous);
        ++rings;
    }
}
