#pragma once
// Where lines, circles and arcs meet. The kinds' intersect operations dispatch here: a line computes
// line-line itself and leaves the other pairs to the circle or arc, a circle computes every pair with a
// line, circle or arc, and an arc computes arc-line and arc-arc and leaves arc-circle to the circle.
//
// The counted points go to the out points in order; when only the second candidate of a pair counts it goes
// to the first out point. A null out point is skipped. Bounded: only points on both elements count.

class Point3;
class PathElement;
class LineElement;

// The line through start and end against the circle: how many points, 0 when the line is degenerate or
// misses. Two: first is the crossing further along the line's direction. One, in first (and second): the
// line touches the circle, also when it passes within the unit tolerance of it or its two crossings lie
// closer together than that; the point is the foot of the perpendicular from the centre.
int LineCircleIntersection(const Point3& centre, double r, const Point3& start, const Point3& end, Point3& first,
                           Point3& second);

// Two circles: 0 when one lies inside the other, they touch, or they are apart; otherwise 1 with the angles
// of the two crossings on each circle. Crossing A lies left of the line from c1 towards c2.
int CircleCircleIntersection(const Point3& c1, double r1, const Point3& c2, double r2, double& angleA1,
                             double& angleA2, double& angleB1, double& angleB2);

int IntersectLines(LineElement& line, LineElement& other, Point3* first, int bounded);

// A circle or arc (circular) against a line, circle or arc.
int IntersectCircular(PathElement& circular, PathElement& other, Point3* first, Point3* second, int bounded);
