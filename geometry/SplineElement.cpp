/*
 * Turns a rational B-spline into a short chain of simple elements and answers for the curve
 * through that chain. computeExtent does the work: it samples the curve evenly in the parameter,
 * joins the samples by lines, has the fitter merge them and keeps clones as pieces. extentValid
 * covers box and pieces together, so the const readers first run computeExtent, and a change to
 * points or knots must drop both or shift both. Single evaluations and samplePoints go straight to
 * the curve and build no pieces.
 */
#include "geometry/SplineElement.h"

#include "foundation/Trig.h"
#include "geometry/ArcFitter.h"
#include "geometry/GeometryHooks.h"
#include "geometry/Island.h"
#include "geometry/LineElement.h"

#include <algorithm>
#include <cmath>
#include <vector>

namespace {

// The flattening's piece length: 1.25 mm, or 0.05 inch.
double PieceLength()
{
    return UnitsAreMetric() ? 1.25 : 0.05;
}

// The curve's values in arrays, for the many evaluations of one flattening or sampling.
class SplineCurve {
public:
    explicit SplineCurve(const SplineElement& spline) : degree(spline.degree)
    {
        for (const SplinePoint& p : spline.controlPoints)
            points.push_back(p);
        for (double k : spline.knots)
            knots.push_back(k);
    }

    // At least one basis function of order degree + 1 must fit the knots, so degree 3 needs five
    // of them. Control points are not looked at here; at() checks for those itself.
    bool usable() const
    {
        return !knots.empty() && degree >= 0 && degree <= MaxSplineDegree && int(knots.size()) > degree + 1;
    }

    double basis(int i, int k, double u) const
    {
        // The highest knot read below is i + k, so this test keeps every access within the vector.
        if (k <= 0 || i < 0 || size_t(i) + size_t(k) >= knots.size())
            return 0;
        // The triangle of Cox-de Boor, from order 1 up: the same values as the recursion, without its
        // doubling calls.
        std::vector<double> n(static_cast<size_t>(k), 0.0);
        // Each interval includes its lower knot and excludes its upper one. Repeated knots thus
        // give empty intervals, and at the last knot all entries are 0.
        for (int r = 0; r < k; ++r)
            n[size_t(r)] = knot(i + r) <= u && u < knot(i + r + 1) ? 1 : 0;
        for (int q = 2; q <= k; ++q) {
            // Going upwards lets the triangle be worked in place: n[r + 1] still holds its value
            // of order q - 1 when n[r] is overwritten.
            for (int r = 0; r + q <= k; ++r) {
                int j = i + r;
                // Repeated knots make a denominator 0, and Ratio then drops the term. With knots
                // 0, 0, 1, 1, i = 0, k = 2 and u = 0.25, a is 0 and b is 0.75, so the result is
                // 0.75.
                double a = Ratio(u - knot(j), knot(j + q - 1) - knot(j));
                double b = Ratio(knot(j + q) - u, knot(j + q) - knot(j + 1));
                n[size_t(r)] = a * n[size_t(r)] + b * n[size_t(r) + 1];
            }
        }
        return n[0];
    }

    // Sums over the control points whose basis can be non-zero at u; false where the weights vanish.
    bool at(double u, SplinePoint& out) const
    {
        if (!usable() || points.empty())
            return false;
        // The knot span holding u: the basis functions of order degree + 1 are zero outside the degree + 1
        // control points before it.
        auto above = std::upper_bound(knots.begin(), knots.end(), u);
        int span = int(above - knots.begin()) - 1;
        // The parameter lies before the first knot.
        if (span < 0)
            return false;
        double sx = 0, sy = 0, sz = 0, sw = 0;
        // A record may hold more knots than its control points call for, so the upper end is held
        // to the points there are.
        int last = std::min(span, int(points.size()) - 1);
        for (int i = std::max(0, span - degree); i <= last; ++i) {
            const SplinePoint& p = points[size_t(i)];
            double n = basis(i, degree + 1, u) * p.weight;
            sx += n * p.x;
            sy += n * p.y;
            sz += n * p.z;
            sw += n;
        }
        // The sum is 0 at the last knot, where no basis function is left, and dividing by it would
        // give no usable point.
        if (sw == 0 || !std::isfinite(sw))
            return false;
        out = SplinePoint(sx / sw, sy / sw, sz / sw, 1.0);
        return true;
    }

    Point3 point(double u) const
    {
        SplinePoint p;
        return at(u, p) ? Point3(p.x, p.y) : NoPoint();
    }

    // The length of the control polygon in the plane.
    double polygonLength() const
    {
        double total = 0;
        for (size_t i = 1; i < points.size(); ++i)
            total += std::hypot(points[i].x - points[i - 1].x, points[i].y - points[i - 1].y);
        return total;
    }

    double knot(int i) const { return knots[size_t(i)]; }
    double firstKnot() const { return knots.front(); }
    double lastKnot() const { return knots.back(); }

    int degree;
    std::vector<SplinePoint> points;
    std::vector<double> knots;

private:
    static double Ratio(double a, double b) { return b == 0 ? 0 : a / b; }
};

// The number of steps for a length at a step, at least 48; false when the curve would need more than
// the cap (the step is then lengthened to fit the cap).
bool StepCount(double length, double& step, int& n)
{
    // A length of 100 at a step of 1.25 gives 81 pieces; a length of 10 gives 9, which the minimum
    // raises to 48. A step of 0 or less also ends at 48.
    double wanted = step > 0 ? length / step + 1 : 0;
    // Written as a negation so that a NaN length lands here too, before the conversion to int.
    if (!(wanted <= MaxSplinePieces)) {
        n = MaxSplinePieces;
        step = std::isfinite(length) ? length / (n - 1) : step;
        return false;
    }
    n = std::max(48, int(wanted));
    return true;
}

} // namespace

SplineElement::SplineElement()
{
    kind = KindSpline;
}

SplineElement::~SplineElement()
{
    pieces.deleteAllObjects();
}

// Clearing extentValid makes the next computeExtent build box and pieces anew.
void SplineElement::dropPieces()
{
    pieces.deleteAllObjects();
    extentValid = 0;
}

// Reading and writing share one order of fields, so moving a call changes the record. A read first
// discards what was derived from the old curve.
int SplineElement::io(Archive& archive)
{
    if (archive.isReading()) {
        dropPieces();
        faulty = false;
    }
    archive.ioInt(degree);
    int n = controlPoints.count();
    archive.ioCount(n);
    if (archive.isWriting()) {
        for (SplinePoint& p : controlPoints) {
            SplinePoint copy(p);
            archive.ioObject(&copy);
        }
    } else {
        controlPoints.clear();
        // Stopping at the first failure keeps a damaged count from filling the list with empty
        // points.
        for (int i = 0; i < n && !archive.failed(); ++i) {
            SplinePoint p;
            if (!archive.ioObject(&p))
                break;
            controlPoints.insertAt(p, -1);
        }
    }
    int m = knots.count();
    archive.ioCount(m, 8);
    if (archive.isWriting()) {
        for (double& k : knots)
            archive.ioDouble(k);
    } else {
        knots.clear();
        for (int i = 0; i < m && !archive.failed(); ++i) {
            double k = 0;
            archive.ioDouble(k);
            knots.insertAt(k, -1);
        }
    }
    archive.endFixedPart();
    ioBase(archive);
    return archive.endBlock();
}

int SplineElement::addControlPoint(const SplinePoint& point)
{
    controlPoints.insertAt(point, -1);
    clearFlag(ElementZeroLength);
    dropPieces();
    return controlPoints.count() - 1;
}

int SplineElement::addKnot(double value)
{
    knots.insertAt(value, -1);
    dropPieces();
    return knots.count() - 1;
}

// Each call copies all points and knots into a new SplineCurve. Loops over many parameters should
// build one curve and keep it, as computeExtent does.
double SplineElement::basis(int i, int k, double u) const
{
    return SplineCurve(*this).basis(i, k, u);
}

Point3 SplineElement::evaluate(double u) const
{
    return SplineCurve(*this).point(u);
}

SplinePoint SplineElement::evaluatePoint(double u) const
{
    SplinePoint p;
    if (!SplineCurve(*this).at(u, p))
        return SplinePoint(NoValue, NoValue, 0, 1.0);
    return p;
}

Point3 SplineElement::startPoint() const
{
    return knots.isEmpty() ? NoPoint() : evaluate(knots.head()->value);
}

Point3 SplineElement::endPoint() const
{
    return knots.isEmpty() ? NoPoint() : evaluate(knots.tail()->value - UnitTolerance() / 2);
}

Point3 SplineElement::midPoint() const
{
    return knots.isEmpty() ? NoPoint() : evaluate(knots.tail()->value * 0.5);
}

void SplineElement::computeExtent()
{
    if (extentValid)
        return;
    extent = Extent();
    pieces.deleteAllObjects();
    SplineCurve curve(*this);
    // A spline without knots is merely empty, while one with knots that cannot be evaluated is
    // faulty.
    faulty = !knots.isEmpty() && !curve.usable();
    if (knots.isEmpty() || !curve.usable()) {
        // The empty result counts as valid too, so later readers do not try again.
        extentValid = 1;
        return;
    }
    // Both ends are drawn in by the tolerance, since the curve has no value at the last knot
    // itself.
    double t = UnitTolerance();
    double u0 = curve.firstKnot() + t;
    double u1 = curve.lastKnot() - t;
    double span = u1 - u0;
    double h = PieceLength();
    int n = 0;
    // A damaged or crafted record may ask for any number of pieces: longer pieces keep it to the cap.
    if (!StepCount(curve.polygonLength(), h, n))
        faulty = true;
    double step = span / n;

    std::vector<Point3> points;
    // Samples without a value are skipped, and so are exact repeats, which would become lines of
    // no length.
    auto add = [&points, &curve](double u) {
        Point3 p = curve.point(u);
        if (!IsNoPoint(p) && (points.empty() || p.x != points.back().x || p.y != points.back().y))
            points.push_back(p);
    };
    // Parameters not in ascending order, or a range narrower than the two insets, give no positive
    // step; then only the sample at u1 is tried.
    for (int i = 0; i < n && step > 0 && u0 + i * step < u1; ++i)
        add(u0 + i * step);
    add(u1);

    // The fitter treats runs within one path, so the lines share one path of an open island.
    Island island(IslandOpen);
    auto* path = new IslandPath("NT0", 0);
    island.appendPath(path);
    bool have = false;
    for (size_t i = 1; i < points.size(); ++i) {
        LineElement* line = LineElement::fromPoints(points[i - 1], points[i]);
        // The box is gathered from the flattened lines, before fitting, and not from the pieces
        // kept in the end.
        line->computeExtent();
        extent = have ? extent.united(line->extent) : line->extent;
        have = true;
        path->append(line);
    }
    // The tolerances follow the piece length: 1.25 gives 0.125, 0.0625 and 0.125. If StepCount
    // lengthened h to meet the cap, they grow with it.
    IslandFitter fitter(&island, false, 0.1 * h, 0.05 * h, 0.1 * h, 0.000001, 30);
    fitter.fitIsland(true, true);
    // The island is local to this call, so the pieces must be clones of what the fitter left in
    // it.
    ElementIterator it(MaskAll, &island);
    if (it.isValid()) {
        do
            pieces.insertAt(it.element()->clone(), -1);
        while (!it.advance());
    }
    extentValid = 1;
}

void SplineElement::appendPoints(CursorList<Point3>& points) const
{
    mutableSelf().computeExtent();
    for (const PathElement* piece : pieces)
        if (piece)
            piece->appendPoints(points);
}

void SplineElement::appendPointCopies(DynPtrArray<Point3>& points) const
{
    mutableSelf().computeExtent();
    for (const PathElement* piece : pieces)
        if (piece)
            piece->appendPointCopies(points);
}

// The list receives clones, so the spline's own pieces stay with it and can still be dropped
// freely.
bool SplineElement::expandInto(DynPtrArray<PathElement>& list, int&, int) const
{
    mutableSelf().computeExtent();
    for (const PathElement* piece : pieces)
        if (piece)
            list.insertAt(piece->clone(), -1);
    return true;
}

void SplineElement::move(const Point3& offset)
{
    for (SplinePoint& p : controlPoints) {
        p.x += offset.x;
        p.y += offset.y;
    }
    // Without a valid chain there is nothing to shift; the next computeExtent starts from the
    // moved control points. With one, shifting spares a new fitting.
    if (!extentValid)
        return;
    for (PathElement* piece : pieces)
        if (piece)
            piece->move(offset);
    extent.offset(offset);
}

PathElement* SplineElement::transformedCopy(const ElementTransform& transform) const
{
    // The clone comes without pieces, so changing its points and knots directly leaves nothing
    // stale behind.
    auto* copy = static_cast<SplineElement*>(clone());
    // Weights and knots scaled alike leave the curve as it is; a negative factor would turn the knot
    // vector round, so they take its size only.
    double factor = std::fabs(transform.scaleX);
    for (SplinePoint& p : copy->controlPoints) {
        Point3 image = transform.map(Point3(p.x, p.y));
        p.x = image.x;
        p.y = image.y;
        p.z *= transform.scaleX;
        p.weight *= factor;
    }
    for (double& k : copy->knots)
        k *= factor;
    return copy;
}

PathElement* SplineElement::clone() const
{
    auto* copy = new SplineElement;
    copy->degree = degree;
    for (const SplinePoint& p : controlPoints)
        copy->controlPoints.insertAt(p, -1);
    for (double k : knots)
        copy->knots.insertAt(k, -1);
    copyBaseTo(copy);
    // This must follow copyBaseTo: the copy has no pieces, and a valid mark would make
    // computeExtent return at once and leave it empty.
    copy->extentValid = 0;
    return copy;
}

void SplineElement::samplePoints(CursorList<SplinePoint>& list, double step) const
{
    list.clear();
    SplineCurve curve(*this);
    if (knots.isEmpty() || !curve.usable())
        return;
    double t = UnitTolerance();
    double u0 = curve.firstKnot() + t;
    double u1 = curve.lastKnot() - t;
    double span = u1 - u0;
    int n = 0;
    // The answer is not needed: a curve beyond the cap is sampled at longer steps, and the faulty
    // mark stays untouched.
    StepCount(curve.polygonLength(), step, n);
    auto add = [&list, &curve](double u) {
        SplinePoint p;
        if (curve.at(u, p))
            list.insertAt(p, -1);
    };
    add(u0);
    // The two ends are added apart from the loop, so n steps give up to n + 1 points, 49 for the
    // minimum of 48.
    for (int i = 1; i < n && span > 0 && u0 + i * span / n < u1; ++i)
        add(u0 + i * span / n);
    add(u1);
}
