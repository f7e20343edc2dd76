#include "foundation/Trig.h"

#include "foundation/CursorList.h"
#include "foundation/Point3.h"

#include <algorithm>
#include <cfenv>
#include <cfloat>
#include <cmath>
#include <cstdlib>
#include <numeric>

namespace {

// Each thread keeps its own flag, so a nesting run on a worker cannot fail or clear an item
// calculation on the user-interface thread.
thread_local int mathErrorFlag = 0;

// Below this the arc constructions see no turn, no radius or no chord.
constexpr double ArcEpsilon = 1e-10;

double DirectionScaled(double dy, double dx)
{
    return VectorAngle(dy * 100, dx * 100, true, 0.01);
}

}  // namespace

// ---- error flag

void MathError(const char* /*operation*/)
{
    mathErrorFlag = 1;
}

int TakeMathError()
{
    int flag = mathErrorFlag;
    mathErrorFlag = 0;
    return flag;
}

// ---- trigonometry

double NormaliseAngle(double a)
{
    if (a >= 0 && a < 360)
        return a;
    double r;
    // Within two turns either way fmod's remainder is one subtraction, and that subtraction is exact (its
    // operands lie within a factor of two), so these give fmod's own bits without its slow loop. -360 itself
    // is left to fmod, which answers -0 there.
    if (a >= 360 && a < 720) {
        r = a - 360;
    } else if (a < 0 && a > -360) {
        r = a;
    } else if (a < -360 && a > -720) {
        r = a + 360;
    } else {
        if (!std::isfinite(a)) {
            MathError("NormaliseAngle");
            return 0;
        }
        // fmod is exact, so this equals stepping by 360 without looping over huge angles.
        r = std::fmod(a, 360.0);
    }
    if (r < 0)
        r += 360;
    // A tiny negative angle rounds up to 360 when lifted.
    if (r >= 360)
        r = 0;
    return r;
}

double DegToRad(double a)
{
    return NormaliseAngle(a) * DegreesToRadians;
}

double RadToDeg(double r)
{
    return r * RadiansToDegrees;
}

// The quarter turns answer exact values, so cosd(90) is 0 and tand can see the pole.
double sind(double a)
{
    double n = NormaliseAngle(a);
    if (n == 0 || n == 180)
        return 0;
    if (n == 90)
        return 1;
    if (n == 270)
        return -1;
    return std::sin(n * DegreesToRadians);
}

double cosd(double a)
{
    double n = NormaliseAngle(a);
    if (n == 90 || n == 270)
        return 0;
    if (n == 0)
        return 1;
    if (n == 180)
        return -1;
    return std::cos(n * DegreesToRadians);
}

double tand(double a)
{
    double c = cosd(a);
    if (c == 0) {
        MathError("tand");
        return 0;
    }
    return sind(a) / c;
}

double VectorAngle(double dy, double dx, bool scaleSmall, double tol)
{
    if (scaleSmall && dx != 0 && std::fabs(dx) < tol) {
        dy *= tol / std::fabs(dx);
        dx = dx < 0 ? -tol : tol;
    }
    // dx == 0 also catches -0 with a zero tolerance, which atan would turn the wrong way.
    if (std::fabs(dx) < tol || dx == 0) {
        if (dy > 0)
            return 90;
        if (dy < 0)
            return 270;
        return 0;
    }
    double g = dy == 0 ? 0 : RadToDeg(std::atan(dy / dx));
    if (dx < 0)
        g += 180;
    if (g < 0)
        g += 360;
    if (g >= 360)
        g -= 360;
    return g;
}

double arcsind(double x, double h, bool scaleSmall, double tol)
{
    if (std::fabs(h) < std::fabs(x)) {
        MathError("arcsind");
        return 0;
    }
    double y2 = h * h - x * x;
    int s = SignWithTolerance(y2, tol);
    if (s == 0)
        s = 1;
    return s * VectorAngle(x, CheckedSqrt(std::fabs(y2)), scaleSmall, tol);
}

double arccosd(double x, double h, bool scaleSmall, double tol)
{
    if (std::fabs(x) > h)
        return 0;
    double y2 = h * h - x * x;
    int s = SignWithTolerance(y2, tol);
    if (s == 0)
        s = 1;
    return s * VectorAngle(CheckedSqrt(std::fabs(y2)), x, scaleSmall, tol);
}

double MirrorAngle(double a)
{
    return 180 - NormaliseAngle(a);
}

double DeltaAngle(double a, double b, bool clockwise)
{
    double na = NormaliseAngle(a), nb = NormaliseAngle(b);
    return clockwise ? NormaliseAngle(na - nb) : NormaliseAngle(nb - na);
}

double SweepAngle(double a, double b, bool clockwise)
{
    return clockwise ? NormaliseAngle(a - b) : NormaliseAngle(b - a);
}

bool AngleInSweep(double a, double start, double end, bool reversed)
{
    a = NormaliseAngle(a);
    start = NormaliseAngle(start);
    end = NormaliseAngle(end);
    if (reversed)
        std::swap(start, end);
    if (end < start) {
        if (a < end)
            a += 360;
        end += 360;
    }
    if (start == end) {
        // A sweep of nothing still holds its own angle.
        start -= 0.01;
        end += 0.01;
    }
    return start <= a && a <= end;
}

void RotateXY(double& x, double& y, double a)
{
    double c = cosd(a), s = sind(a);
    double nx = x * c - y * s;
    double ny = x * s + y * c;
    x = nx;
    y = ny;
}

void RotatePoint(double& x, double& y, const Point3& centre, double a)
{
    double dx = x - centre.x, dy = y - centre.y;
    RotateXY(dx, dy, a);
    x = centre.x + dx;
    y = centre.y + dy;
}

void PolarPoint(double& outX, double& outY, double x, double y, double r, double a)
{
    outX = x + r * cosd(a);
    outY = y + r * sind(a);
}

void EllipsePoint(double& outX, double& outY, double cx, double cy, double rx, double ry, double angle,
                  double rotation)
{
    double dx = rx * cosd(angle), dy = ry * sind(angle);
    RotateXY(dx, dy, rotation);
    outX = cx + dx;
    outY = cy + dy;
}

// ---- lengths, triangles and arcs

double Square(double x)
{
    return x * x;
}

// Slightly negative values are rounding noise of a zero and give 0 quietly.
double CheckedSqrt(double x)
{
    if (x > 0)
        return std::sqrt(x);
    if (x >= -0.1 && x <= 0)
        return 0;
    MathError("Sqrt<0");
    return 0;
}

double Length3(double dx, double dy, double dz)
{
    return CheckedSqrt(dx * dx + dy * dy + dz * dz);
}

double Distance(const Point3& p, const Point3& q, double threshold)
{
    double adx = std::fabs(p.x - q.x), ady = std::fabs(p.y - q.y);
    if (adx <= threshold)
        return ady;
    if (ady <= threshold)
        return adx;
    return std::sqrt(adx * adx + ady * ady);
}

double TriangleAngle(double a, double b, double c, double defaultAngle)
{
    if (!(a > 0 && b > 0 && c > 0))
        return defaultAngle;
    // The absolute tolerance of arccosd suits sides of at least 1.
    while (a < 1 || b < 1 || c < 1) {
        a *= 10;
        b *= 10;
        c *= 10;
    }
    return arccosd(b * b + c * c - a * a, 2 * b * c, true, 0.01);
}

double TriangleSide(double angle, double b, double c)
{
    return CheckedSqrt(b * b + c * c - 2 * b * c * cosd(angle));
}

double QuadraticRoot(double a, double b, double c, bool plus)
{
    if (a == 0) {
        MathError("QuadraticRoot");
        return 0;
    }
    double root = CheckedSqrt(b * b - 4 * a * c);
    return ((plus ? root : -root) - b) / (2 * a);
}

double ArcLength(double r, double angle)
{
    return r * angle * Pi / 180;
}

double ArcAngle(double r, double length)
{
    if (r == 0) {
        MathError("ArcAngle");
        return 0;
    }
    return length * 180 / (r * Pi);
}

double ArcLengthOfSweep(double r, double a, double b, bool clockwise)
{
    return ArcLength(r, SweepAngle(a, b, clockwise));
}

double ChordLength(double r, double a, double b, bool clockwise)
{
    return 2 * r * sind(SweepAngle(a, b, clockwise) / 2);
}

double ChordAngle(double r, double chord)
{
    return 2 * arcsind(chord / 2, r, true, 0.01);
}

double SegmentAngle(double r, double height)
{
    return 2 * arccosd(r - height, r, true, 0.01);
}

double ChordOfSegment(double r, double height)
{
    return 2 * r * sind(SegmentAngle(r, height) / 2);
}

double OvalEqualPerimeterDiameter(double w, double h)
{
    double larger = std::max(w, h), smaller = std::min(w, h);
    double d = (2 * (larger - smaller) + Pi * smaller) / Pi;
    return d > 0 ? d : 0;
}

int ArcThroughThreePoints(const Point3& p1, const Point3& p2, const Point3& p3, Point3& centre, double& radius,
                          double& startAngle, double& endAngle, bool& clockwise)
{
    // The circumcentre in coordinates relative to p1; any pair of chords will do, horizontal ones too.
    double bx = p2.x - p1.x, by = p2.y - p1.y;
    double cx = p3.x - p1.x, cy = p3.y - p1.y;
    double cross = bx * cy - by * cx;
    // Collinear (or coinciding) points, judged by the sine of the turn at p2 so the scale does not matter.
    if (std::fabs(cross) <= ArcEpsilon * std::hypot(bx, by) * std::hypot(p3.x - p2.x, p3.y - p2.y))
        return 0;
    double b2 = bx * bx + by * by, c2 = cx * cx + cy * cy;
    double d = 2 * cross;
    centre = Point3(p1.x + (cy * b2 - by * c2) / d, p1.y + (bx * c2 - cx * b2) / d, 0);
    radius = Length3(centre.x - p1.x, centre.y - p1.y, 0);
    if (radius < ArcEpsilon)
        return 0;

    double v = DirectionScaled(p3.y - p2.y, p3.x - p2.x) - DirectionScaled(p2.y - p1.y, p2.x - p1.x);
    while (v > 180)
        v -= 360;
    while (v <= -180)
        v += 360;
    if (std::fabs(v) < ArcEpsilon)
        return 0;
    clockwise = v < 0;
    startAngle = DirectionScaled(p1.y - centre.y, p1.x - centre.x);
    endAngle = DirectionScaled(p3.y - centre.y, p3.x - centre.x);
    return 1;
}

int ArcFromChordAndLength(const Point3& p1, const Point3& p2, double length, bool side, Point3& centre,
                          double& radius, double& startAngle, double& endAngle, bool& clockwise)
{
    double chord = Distance(p1, p2, 0);
    double r = chord / length;
    // A chord as long as the arc (or longer) has no arc; beyond 1 the series below breaks down.
    if (!(r >= 0.01 && r < 1))
        return 0;
    double u = 1 - r;
    // Half angle t of the arc from sin t / t = r, by the series solution the patterns were made with.
    double q = QuadraticRoot(1, -10, 60 * u, false);
    double t = (CheckedSqrt(6 * u) + CheckedSqrt(q)) / 2;
    if (!(t > 0))
        return 0;
    radius = (length / 2) / t;
    double arcAngle = RadToDeg(2 * t);
    double direction = p1.angleTo(p2) + (side ? -90 : 90);
    double sagitta = (1 - cosd(arcAngle / 2)) * radius;
    Point3 middle = p1.interpolate(p2, 0.5).offsetPolar(sagitta, direction);
    return ArcThroughThreePoints(p1, middle, p2, centre, radius, startAngle, endAngle, clockwise);
}

// ---- numbers

int SignWithTolerance(double x, double tol)
{
    if (std::fabs(x) < tol)
        return 0;
    return x > 0 ? 1 : -1;
}

// Truncates first, so negative values never round away from zero.
double RoundHalfUp(double x)
{
    double t = std::trunc(x);
    return x - t >= 0.5 ? t + 1 : t;
}

double RoundMode(double x, int mode)
{
    double t = std::trunc(x);
    if (mode == 1)
        return x - t > 1e-7 ? t + 1 : t;
    if (mode == 2)
        return t;
    return RoundHalfUp(x);
}

double RoundTo(double x, int decimals, int mode)
{
    static const double scales[] = {1, 10, 100, 1000, 10000, 100000, 1000000};
    if (decimals < 1)
        return RoundMode(x, mode);
    double s = scales[std::min(decimals, 6)];
    double t = std::trunc(x);
    return t + RoundMode((x - t) * s, mode) / s;
}

int SplitSixteenths(double x, double& whole, int& sixteenths)
{
    whole = std::trunc(x);
    sixteenths = int(RoundHalfUp((x - whole) * 16));
    return sixteenths;
}

bool IsEven(int n)
{
    return n % 2 == 0;
}

bool IsOdd(int n)
{
    return n % 2 != 0;
}

bool InRange(double x, double low, double high)
{
    return low <= x && x <= high;
}

bool NearlyEqual(double a, double b, double tol)
{
    return std::fabs(a - b) < tol;
}

// Negative arguments count by their size.
int LeastCommonMultiple(int a, int b)
{
    long long la = std::llabs(a), lb = std::llabs(b);
    if (la == 0 || lb == 0)
        return 0;
    return int(la / std::gcd(la, lb) * lb);
}

double FloatingPointReset()
{
    _fpreset();
    std::fesetenv(FE_DFL_ENV);
    volatile double minusOne = -1;
    return std::sqrt(minusOne);
}

int CompareDoubles(double a, double b)
{
    if (a > b)
        return 1;
    if (a == b)
        return 0;
    return -1;
}

// ---- lists

double PolygonArea(CursorList<Point3>& points)
{
    int n = points.count();
    if (n < 3)
        return 0;
    double sum = 0;
    const Point3* first = nullptr;
    const Point3* previous = nullptr;
    for (const Point3& p : points) {
        if (previous)
            sum += previous->x * p.y - p.x * previous->y;
        else
            first = &p;
        previous = &p;
    }
    sum += previous->x * first->y - first->x * previous->y;
    return std::fabs(sum) / 2;
}

bool AddDistinctValue(CursorList<double>& values, double x, double tol, bool add)
{
    for (double v : values)
        if (NearlyEqual(v, x, tol))
            return false;
    if (add)
        values.insertAt(x, -1);
    return true;
}
