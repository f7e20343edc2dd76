#pragma once
// The geometry of the editor's corner and element commands, apart from any window: the fillet arc that
// fits two elements meeting at a corner, the chamfer cut of two elements, an element's offset copy towards
// a point, two elements joined where they meet, and the element of a part nearest a point. The canvas's
// fillet, chamfer, offset and notch commands call these with the picked elements and the typed values.
//
// Tolerances are passed: `pointTol` compares points (the canvas's), `unitTol` refuses sizes (the units').

#include "foundation/Point3.h"

class ArcElement;
class ElementIterator;
class LineElement;
class Part;
class PathElement;

// Each of the two points that lies closer than the tolerance to the element is replaced by the element's
// point nearest it; 1 when either was.
int SnapEndsToElement(const PathElement& element, Point3& a, Point3& b, double tolerance);

// How two elements meet at a corner, and the first made to end there where the second starts:
// 0 they do not share an end; 1 in order; 2 the first reversed; 3 the second reversed; 4 the two swapped.
int PutCornerInOrder(PathElement*& first, PathElement*& second, double pointTol);

// The arc of the radius tangent to both elements (the first ending where the second starts, at the
// corner) that runs from the first to the second the shorter way round; a negative radius bulges the arc
// the other way across its chord. The tangent points go to t1 and t2. None when the radius is within the
// units' tolerance or no centre fits. The caller owns the arc.
ArcElement* FitFilletArc(const PathElement& first, const PathElement& second, double radius, const Point3& corner,
                         double pointTol, double unitTol, Point3& t1, Point3& t2);

// The half circle that joins the end E of the first line to the foot F of the perpendicular from E on the
// second line's full line (the second's start moved there, else its end). None when there is no foot or E
// lies on the second line. The caller owns the arc.
ArcElement* JoinLinesByHalfCircle(PathElement& first, PathElement& second, double pointTol);

// The chamfer of two elements picked near p1 and p2: both trimmed to their crossing X (within them, else
// on their extensions) at the ends facing X, lines then shortened by d1 and d2 (arcs not), and the line
// from the first's cut to the second's answered (the caller owns it; none when the cuts coincide). With
// angle > 0, d2 follows from d1 and the angle the chamfer makes with the first element. Without trim
// both elements keep the ends they had. None, and nothing changed, when an element is not longer than its
// distance or the two do not meet.
LineElement* ChamferElements(PathElement& e1, PathElement& e2, const Point3& p1, const Point3& p2, double d1, double d2,
                             double angle, bool trim, double unitTol);

// Of the element's two parallel copies at the distance, the one nearer the point (the caller owns it);
// with dropSource the element is deleted.
PathElement* OffsetTowards(PathElement* element, const Point3& point, double distance, bool dropSource);

// The first element's end and the second's start set to where the two meet (on their extensions too; of
// two crossings the one nearer the point). 0 when they do not meet.
int JoinAtIntersection(PathElement& first, PathElement& second, const Point3& point);

// The contour element of the part other than the given one that lies nearest the point; its position goes
// to `position`. 1 when it lies within the tolerance.
int NearestOtherElement(Part& part, const PathElement* element, const Point3& point, ElementIterator& position,
                        double unitTol);

// The position of the element in the part (any path); 0 when the part does not hold it.
int LocateInPart(Part& part, const PathElement* element, ElementIterator& position);
