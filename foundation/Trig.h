#pragma once
// Degree trigonometry and the small maths helpers of fittings, flat patterns, nests and drawings.
// Angles are degrees, counter-clockwise from +x, and results are mostly normalised to [0, 360).
// An impossible argument never fails: it raises the maths-error flag and answers 0. Item calculations
// clear the flag before they develop an item and count a raised flag afterwards as a failed calculation.

class Point3;
template <class T> class CursorList;

// Constants of the unit conversions; kept to these digits so results match older files.
constexpr double Pi = 3.141592653589793;
constexpr double DegreesToRadians = 0.017453292519943295;
constexpr double RadiansToDegrees = 57.29577951308232;
constexpr double InversePi = 0.3183098861837907;

// Maths-error flag. One flag per thread: automatic nesting runs beside item calculations, and each
// calculation clears, computes and reads back its own flag.
void MathError(const char* operation);
int TakeMathError();

// Trigonometry in degrees.
double NormaliseAngle(double a);
double DegToRad(double a);
double RadToDeg(double r);
double sind(double a);
double cosd(double a);
double tand(double a);
double VectorAngle(double dy, double dx, bool scaleSmall, double tol);
double arcsind(double x, double h, bool scaleSmall, double tol);
double arccosd(double x, double h, bool scaleSmall, double tol);
double MirrorAngle(double a);
double DeltaAngle(double a, double b, bool clockwise);
double SweepAngle(double a, double b, bool clockwise);
bool AngleInSweep(double a, double start, double end, bool reversed);
void RotateXY(double& x, double& y, double a);
void RotatePoint(double& x, double& y, const Point3& centre, double a);
void PolarPoint(double& outX, double& outY, double x, double y, double r, double a);
void EllipsePoint(double& outX, double& outY, double cx, double cy, double rx, double ry, double angle,
                  double rotation);

// Lengths, triangles and arcs.
double Square(double x);
double CheckedSqrt(double x);
double Length3(double dx, double dy, double dz);
double Distance(const Point3& p, const Point3& q, double threshold);
double TriangleAngle(double a, double b, double c, double defaultAngle);
double TriangleSide(double angle, double b, double c);
double QuadraticRoot(double a, double b, double c, bool plus);
double ArcLength(double r, double angle);
double ArcAngle(double r, double length);
double ArcLengthOfSweep(double r, double a, double b, bool clockwise);
double ChordLength(double r, double a, double b, bool clockwise);
double ChordAngle(double r, double chord);
double SegmentAngle(double r, double height);
double ChordOfSegment(double r, double height);
double OvalEqualPerimeterDiameter(double w, double h);
// Shoelace area of the closed polygon, the last point joined to the first.
double PolygonArea(CursorList<Point3>& points);
// Both answer 1 with the arc found, 0 when there is none (the outputs are then unspecified).
int ArcThroughThreePoints(const Point3& p1, const Point3& p2, const Point3& p3, Point3& centre, double& radius,
                          double& startAngle, double& endAngle, bool& clockwise);
int ArcFromChordAndLength(const Point3& p1, const Point3& p2, double length, bool side, Point3& centre,
                          double& radius, double& startAngle, double& endAngle, bool& clockwise);

// Numbers.
int SignWithTolerance(double x, double tol);
double RoundHalfUp(double x);
// Mode 1 rounds up anything above 1e-7, mode 2 truncates, any other mode rounds half up.
double RoundMode(double x, int mode);
double RoundTo(double x, int decimals, int mode);
// Answers the sixteenths too; a fraction that rounds up to a whole inch gives 16, not a carry.
int SplitSixteenths(double x, double& whole, int& sixteenths);
bool IsEven(int n);
bool IsOdd(int n);
bool InRange(double x, double low, double high);
bool NearlyEqual(double a, double b, double tol);
// IsOneOf(x, a, b, ..., IsOneOfEnd): the values before the end marker. The marker may be left out; the
// list then ends with the arguments, so a forgotten marker cannot read past them.
constexpr int IsOneOfEnd = 0x7fffffff;
template <class... Values> bool IsOneOf(int x, Values... values)
{
    const int list[] = {int(values)..., IsOneOfEnd};
    for (int v : list) {
        if (v == IsOneOfEnd)
            return false;
        if (v == x)
            return true;
    }
    return false;
}
int LeastCommonMultiple(int a, int b);
// True when no element lies within tol of x; x is then appended when add is set.
bool AddDistinctValue(CursorList<double>& values, double x, double tol, bool add);
double FloatingPointReset();
// 1 when a > b, 0 when equal, -1 otherwise (also when either is not a number).
int CompareDoubles(double a, double b);
