// The corner and element geometry of the editor's fillet, chamfer, offset and notch commands.

#include "editor/CornerGeometry.h"

#include "foundation/Trig.h"
#include "geometry/ArcElement.h"
#include "geometry/ElementIterator.h"
#include "geometry/Island.h"
#include "geometry/LineElement.h"
#include "geometry/Part.h"

#include <cmath>

namespace {

// Compared per axis, so the points may lie up to about 1.41 tolerances apart on the diagonal.
bool CornerSame(const Point3& a, const Point3& b, double tol)
{
    return std::fabs(a.x - b.x) <= tol && std::fabs(a.y - b.y) <= tol;
}

double CornerDirection(const Point3& from, const Point3& to)
{
    return VectorAngle(to.y - from.y, to.x - from.x, true, 0.01);
}

// The arc about c from t1 to t2, turning the shorter way.
ArcElement* ShorterArc(const Point3& c, double r, const Point3& t1, const Point3& t2)
{
    const double a1 = CornerDirection(c, t1), a2 = CornerDirection(c, t2);
    // From 350 to 20 degrees the difference of -330 normalises to 30, so the arc runs
    // counter-clockwise; from 20 to 350 it is 330, so the arc is made clockwise.
    const double ccw = NormaliseAngle(a2 - a1);
    return new ArcElement(c.x, c.y, r, a1, a2, ccw <= 180 ? 0 : 1);
}

// The centre of the fillet on one side: the crossing of the two offset copies that lies on the first
// copy, of two the one nearer the corner.
bool FilletCentreOnSide(const PathElement& first, const PathElement& second, double d, const Point3& corner,
                        double pointTol, Point3& centre)
{
    // The first element ends where the second starts, so the same signed distance puts both copies
    // on the same side of the path through the corner.
    PathElement* a = first.offsetCopy(d);
    PathElement* b = second.offsetCopy(d);
    bool found = false;
    if (a && b) {
        Point3 p1, p2;
        const int n = a->intersect(*b, &p1, &p2, 0);
        if (n > 0) {
            // With a single crossing p2 is not filled in, so it repeats p1 and every later use
            // reads a real point.
            if (n == 1)
                p2 = p1;
            Point3 s1 = p1, s2 = p2;
            const bool on1 = a->distanceTo(p1) < pointTol, on2 = n > 1 && a->distanceTo(p2) < pointTol;
            // Used here as a yes or no test: it answers 1 when either crossing lies on the copy.
            // The snapped values s1 and s2 are dropped and the centre is taken from the raw
            // crossings.
            if (SnapEndsToElement(*a, s1, s2, pointTol)) {
                if (on1 && on2)
                    centre = p1.distanceTo(corner) <= p2.distanceTo(corner) ? p1 : p2;
                else
                    centre = on1 ? p1 : p2;
                found = true;
            }
        }
    }
    delete a;
    delete b;
    return found;
}

}  // namespace

// The closeness test is strict, so a point exactly at the tolerance stays where it is. A zero
// answer means neither point was touched.
int SnapEndsToElement(const PathElement& element, Point3& a, Point3& b, double tolerance)
{
    int snapped = 0;
    for (Point3* p : {&a, &b}) {
        const Point3 q = element.closestPoint(*p);
        if (q.distanceTo(*p) < tolerance) {
            *p = q;
            snapped = 1;
        }
    }
    return snapped;
}

// The tests run in a fixed order and the first match wins: two elements that share both ends and
// already follow each other answer 1 and stay as they are. The pointers are references, so a swap
// exchanges the caller's own variables, and a reversal changes the elements themselves.
int PutCornerInOrder(PathElement*& first, PathElement*& second, double pointTol)
{
    if (CornerSame(first->endPoint(), second->startPoint(), pointTol))
        return 1;
    if (CornerSame(first->startPoint(), second->startPoint(), pointTol)) {
        first->reverse();
        return 2;
    }
    if (CornerSame(first->endPoint(), second->endPoint(), pointTol)) {
        second->reverse();
        return 3;
    }
    if (CornerSame(first->startPoint(), second->endPoint(), pointTol)) {
        std::swap(first, second);
        return 4;
    }
    return 0;
}

ArcElement* FitFilletArc(const PathElement& first, const PathElement& second, double radius, const Point3& corner,
                         double pointTol, double unitTol, Point3& t1, Point3& t2)
{
    const double r = std::fabs(radius);
    if (r <= unitTol)
        return nullptr;
    Point3 c;
    // The corner may turn either way, so the side at +r is tried first and the side at -r only
    // when the first gives no centre.
    if (!FilletCentreOnSide(first, second, r, corner, pointTol, c) &&
        !FilletCentreOnSide(first, second, -r, corner, pointTol, c))
        return nullptr;
    t1 = first.closestPoint(c);
    t2 = second.closestPoint(c);
    // Both tangent points must lie at the radius from the centre; otherwise the arc would not
    // start and end on the elements.
    if (std::fabs(t1.distanceTo(c) - r) > pointTol || std::fabs(t2.distanceTo(c) - r) > pointTol)
        return nullptr;
    if (radius >= 0)
        return ShorterArc(c, r, t1, t2);
    // Bulging the other way: the centre mirrored across the chord, the arc turning the other way.
    const double dx = t1.x - t2.x, dy = t1.y - t2.y, dd = dx * dx + dy * dy;
    // q is how far along the chord from t2 to t1 the centre projects, with 0 standing in when the
    // tangent points coincide. For t1 (10, 0), t2 (0, 10) and c (10, 10) it is 100 / 200 = 0.5, so
    // the foot is (5, 5) and the mirrored centre (0, 0).
    const double q = dd > 0 ? ((c.x - t2.x) * dx + (c.y - t2.y) * dy) / dd : 0;
    const Point3 foot(t2.x + q * dx, t2.y + q * dy);
    const Point3 mirrored(2 * foot.x - c.x, 2 * foot.y - c.y);
    ArcElement* shorter = ShorterArc(mirrored, r, t1, t2);
    shorter->clockwise = shorter->clockwise ? 0 : 1;
    shorter->update();
    return shorter;
}

ArcElement* JoinLinesByHalfCircle(PathElement& first, PathElement& second, double pointTol)
{
    const Point3 e = first.endPoint();
    Point3 f;
    if (!second.perpendicularFoot(e, f) || e.distanceTo(f) <= pointTol)
        return nullptr;
    const Point3 oldStart = second.startPoint();
    // When the start cannot be trimmed to the foot, the old start is put back before the end is
    // moved, so that just one end of the second line changes.
    if (!second.trimStart(f)) {
        second.setStartPoint(oldStart);
        second.setEndPoint(f);
    }
    // The half circle must leave the first line in the direction it was running. A line ending at
    // E (10, 0) with angle 0 gives l = 270. With F at (10, 4), E also lies at 270 from F and the
    // arc turns counter-clockwise; with F at (10, -4) it lies at 90, so l becomes 90 and the arc
    // turns clockwise. Both bulge towards larger x.
    double l = NormaliseAngle(first.endAngle() - 90);
    const double a = CornerDirection(f, e);
    int clockwise = 0;
    if (std::min(DeltaAngle(a, l, false), DeltaAngle(a, l, true)) > 120) {
        l = NormaliseAngle(l + 180);
        clockwise = 1;
    }
    const Point3 m((e.x + f.x) / 2, (e.y + f.y) / 2);
    return new ArcElement(m.x, m.y, e.distanceTo(f) / 2, l, l + 180, clockwise);
}

LineElement* ChamferElements(PathElement& e1, PathElement& e2, const Point3& p1, const Point3& p2, double d1, double d2,
                             double angle, bool trim, double unitTol)
{
    // Written as a negated comparison, so an element exactly as long as its distance is refused as
    // well.
    if (!(e1.length() > d1) || !(e2.length() > d2))
        return nullptr;
    Point3 x, other;
    if (e1.intersect(e2, &x, &other, 1) <= 0 && e1.intersect(e2, &x, &other, 0) <= 0)
        return nullptr;
    // Nearly parallel elements can cross extremely far away; such a crossing is refused here,
    // before either element has been changed.
    if (std::fabs(x.x) > 2147483647.0 || std::fabs(x.y) > 2147483647.0)
        return nullptr;
    const Point3 q1 = e1.closestPoint(p1), q2 = e2.closestPoint(p2);
    if (angle > 0) {
        const double a1 = CornerDirection(q1, x), a2 = CornerDirection(x, q2);
        const double delta = std::min(DeltaAngle(a1, a2, false), DeltaAngle(a1, a2, true));
        const double beta = 180 - angle - delta;
        if (beta > 10 * unitTol)
            d2 = d1 * sind(angle) / sind(beta);
    }
    // The cuts are found by really moving the ends, so the old ends are kept for the case without
    // trim.
    const Point3 s1 = e1.startPoint(), f1 = e1.endPoint(), s2 = e2.startPoint(), f2 = e2.endPoint();
    // Each element is cut at its end that faces the crossing: the end the picked point does not hold.
    auto cut = [&x](PathElement& e, const Point3& picked, double d) {
        const Point3 s = e.startPoint(), f = e.endPoint();
        // For a line, the sign tells whether the crossing lies ahead of the picked point in the
        // line's own direction. With a line from (0, 0) to (10, 0) picked at (3, 0) and X at (8,
        // 0), the product is 50, so the end is moved. An arc moves whichever end is nearer X.
        const bool atEnd = e.kind == KindLine
                               ? (f.x - s.x) * (x.x - picked.x) + (f.y - s.y) * (x.y - picked.y) > 0
                               : f.distanceTo(x) <= s.distanceTo(x);
        if (atEnd)
            e.setEndPoint(x);
        else
            e.setStartPoint(x);
        if (e.kind != KindLine)
            return x;
        // Read again after the end has moved to X. The cut then steps back from X towards the far
        // end: with X at (8, 0), the far end at (0, 0) and d = 2, it lands at (6, 0).
        const Point3 away = atEnd ? e.startPoint() : e.endPoint();
        const double len = away.distanceTo(x);
        const Point3 c(x.x + (away.x - x.x) * d / len, x.y + (away.y - x.y) * d / len);
        if (atEnd)
            e.setEndPoint(c);
        else
            e.setStartPoint(c);
        return c;
    };
    const Point3 c1 = cut(e1, q1, d1), c2 = cut(e2, q2, d2);
    if (!trim) {
        e1.setStartPoint(s1);
        e1.setEndPoint(f1);
        e2.setStartPoint(s2);
        e2.setEndPoint(f2);
    }
    // With trim the elements stay cut to the crossing even when no line is answered, as happens
    // with both distances 0.
    if (c1.distanceTo(c2) <= unitTol)
        return nullptr;
    return LineElement::fromPoints(c1, c2);
}

// Either copy may be missing, in which case the other is taken; at equal distances the positive
// one is kept. The copy not chosen is deleted here. The source goes with dropSource even if no
// copy could be made, so the caller must not use its pointer afterwards.
PathElement* OffsetTowards(PathElement* element, const Point3& point, double distance, bool dropSource)
{
    PathElement* left = element->offsetCopy(distance);
    PathElement* right = element->offsetCopy(-distance);
    PathElement* nearer = left;
    if (!left || (right && right->distanceTo(point) < left->distanceTo(point)))
        nearer = right;
    delete (nearer == left ? right : left);
    if (dropSource)
        delete element;
    return nearer;
}

int JoinAtIntersection(PathElement& first, PathElement& second, const Point3& point)
{
    Point3 a, b;
    const int n = first.intersect(second, &a, &b, 0);
    if (n <= 0)
        return 0;
    // The second crossing is looked at only when there are two, since b is not filled in
    // otherwise.
    const Point3 x = n > 1 && b.distanceTo(point) < a.distanceTo(point) ? b : a;
    first.setEndPoint(x);
    second.setStartPoint(x);
    return 1;
}

// The first element in island order wins a tie, as only a strictly smaller distance replaces the
// best. The position is written at each improvement, so it may have changed even when the answer
// is 0.
int NearestOtherElement(Part& part, const PathElement* element, const Point3& point, ElementIterator& position,
                        double unitTol)
{
    double best = NoValue;
    for (Island* island : part.islands) {
        if (!island)
            continue;
        ElementIterator it(MaskContour, island);
        if (!it.isValid())
            continue;
        do {
            PathElement* e = it.element();
            if (e == element)
                continue;
            const double d = e->distanceTo(point);
            if (d < best) {
                best = d;
                position = it;
            }
            // Good enough already, so the rest of this island is skipped.
            if (best <= unitTol)
                break;
        } while (!it.advance());
    }
    return best <= unitTol ? 1 : 0;
}

// Finds the element by its pointer, not by its shape, so an equal copy does not match. The
// position is left alone when nothing is found.
int LocateInPart(Part& part, const PathElement* element, ElementIterator& position)
{
    for (Island* island : part.islands) {
        if (!island)
            continue;
        for (int p = 0; p < island->pathCount(); ++p) {
            IslandPath* path = island->path(p);
            const int at = path ? path->elements.indexOf(element) : -1;
            if (at >= 0) {
                // Made with MaskAll and then filled in by hand, so that it can stand on an element
                // of any path.
                position = ElementIterator(MaskAll, nullptr);
                position.island = island;
                position.pathIndex = p;
                position.elementIndex = at;
                return 1;
            }
        }
    }
    return 0;
}
