#pragma once
// The geometry of the drawing commands, apart from any window: where an arc's centre may lie over its
// chord, the arc that continues a drawn element tangentially, the centre of an arc of typed radius, the
// lines tangent to two circles, a rectangle with rounded corners, and the height that unrolling a
// cylinder's side view gives a point.

#include "foundation/Point3.h"

class ArcElement;
class IslandPath;

// The point on the perpendicular bisector of the chord p1 p2 that lies as far from the chord's line as
// the pointer does, on the pointer's side (the first candidate on a tie).
Point3 BulgePoint(const Point3& pointer, const Point3& p1, const Point3& p2);

// The arc tangent to the direction (degrees) at s that ends at p, turning to the side of the smaller turn.
// False when p is s or lies straight ahead or behind: the arc keeps its centre then.
bool TangentArcThrough(const Point3& s, double direction, const Point3& p, ArcElement& arc);

// The centre of an arc of radius r over the chord s e: of the two, the one nearer `closeTo` (the first on a
// tie); the chord's midpoint when the radius is too short to reach.
Point3 ArcCentreForRadius(const Point3& s, const Point3& e, double r, const Point3& closeTo);

// A line tangent to two circles (a radius of 0 is a point). The outer tangent, or the inner one when
// `inner` is set and the circles are apart; of two candidates the one whose end is nearer `closeTo`. False
// when the centres coincide or the inner tangent does not exist.
bool TangentLineBetween(const Point3& c1, double r1, const Point3& c2, double r2, bool inner, const Point3& closeTo,
                        Point3& t1, Point3& t2);

// Appends the rectangle with corners a and b and corner radius r (clamped to half the smaller side) to the
// path, clockwise from the top side's left end; sides not longer than tol are left out, and so are the
// corner arcs when r is not above tol. Answers the number of elements appended.
int AppendRoundedRectangle(IslandPath& path, const Point3& a, const Point3& b, double r, double tol);

// The height over the axis that a point at height d gets when the side view of a cylinder of radius R is
// unrolled: R asin(d / R), and R pi / 2 at and beyond the cylinder's edge; the sign is kept.
double UnrolledHeight(double d, double R);
