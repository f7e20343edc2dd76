/*
 * Builds closed rings of points for duct sections and reshapes them in place. The size-based
 * constructors pass through construct and rebuild, which run from the top round four corner arcs
 * to a copy of the first point. Several reshaping steps find points by index: for N segments, a
 * multiple of 4, they count on N + 9 points, with the bottom middle at N / 2 + 4 and the closing
 * copy at N + 8. Tilted rings are plainer, and setFromRing brings such a ring into that layout.
 */
#include "items/model/CrossSection.h"

#include "foundation/Trig.h"
#include "items/model/PointRing.h"
#include "items/model/SectionVectors.h"

#include <algorithm>

namespace {

Point3D Up()
{
    return Point3D(0, 0, 1);
}

} // namespace

// Moves the first n pointers to the end, so the point at index n comes first. A negative n has the
// count added once: -1 in a list of 32 becomes 31 moves and brings the last point to the front.
void RotatePointList(DynPtrArray<Point3D>& list, int n)
{
    if (n < 0)
        n += list.count();
    if (n <= 0 || list.isEmpty())
        return;
    for (int i = 0; i < n; ++i)
        list.insertAt(list.removeAt(0, false));
}

CrossSection::CrossSection(int segmentCount) : segmentCount(segmentCount) {}

CrossSection& CrossSection::operator=(CrossSection&& other) noexcept
{
    if (this == &other)
        return *this;
    points.deleteAllObjects();
    for (Point3D* p : other.points)
        points.insertAt(p);
    // The pointers now stand in this list, so the other is emptied to leave each point with one
    // owner.
    other.points.setSize(0);
    segmentCount = other.segmentCount;
    width = other.width;
    height = other.height;
    radiusAcross = other.radiusAcross;
    radiusUp = other.radiusUp;
    flatWidth = other.flatWidth;
    flatHeight = other.flatHeight;
    angle = other.angle;
    cornerStart = other.cornerStart;
    origin.set(other.origin.x, other.origin.y, other.origin.z);
    kind = other.kind;
    return *this;
}

void CrossSection::append(const Point3D& p)
{
    points.insertAt(new Point3D(p.x, p.y, p.z));
}

void CrossSection::insertCopy(const Point3D& p, int index)
{
    points.insertAt(new Point3D(p.x, p.y, p.z), index);
}

Point3D CrossSection::pointAt(int i) const
{
    const Point3D* p = points.at(i);
    return p ? Point3D(p->x, p->y, p->z) : Point3D();
}

void CrossSection::appendCopyOfFirst()
{
    if (!points.isEmpty())
        append(pointAt(0));
}

void CrossSection::appendCopyOfLast()
{
    if (!points.isEmpty())
        append(pointAt(points.count() - 1));
}

// --- construction from sizes

CrossSection CrossSection::construct(const Point3D& origin, double width, double height, double radiusAcross,
                                     double radiusUp, double angle, int segmentCount, int cornerStart)
{
    CrossSection s(segmentCount);
    s.origin.set(origin.x, origin.y, origin.z);
    s.width = width;
    s.height = height;
    s.radiusAcross = radiusAcross;
    s.radiusUp = radiusUp;
    s.flatWidth = width - 2 * radiusAcross;
    s.flatHeight = height - 2 * radiusUp;
    s.angle = angle;
    s.cornerStart = cornerStart;
    s.rebuild();
    return s;
}

CrossSection CrossSection::constructRectangle(const Point3D& origin, double width, double height, double angle,
                                              int segmentCount)
{
    CrossSection s = construct(origin, width, height, 0, 0, angle, segmentCount, 0);
    s.kind = SectionRectangle;
    return s;
}

CrossSection CrossSection::constructRound(const Point3D& origin, double diameter, double angle, int segmentCount)
{
    CrossSection s = construct(origin, diameter, diameter, diameter / 2, diameter / 2, angle, segmentCount, 0);
    s.kind = SectionRound;
    return s;
}

CrossSection CrossSection::constructOval(const Point3D& origin, double width, double height, double angle,
                                         int segmentCount, int cornerStart)
{
    CrossSection s = construct(origin, width, height, height / 2, height / 2, angle, segmentCount, cornerStart);
    s.kind = SectionOvalLying;
    return s;
}

CrossSection CrossSection::constructOvalTurned(const Point3D& origin, double a, double b, double angle,
                                               int segmentCount)
{
    CrossSection s = construct(origin, b, a, b / 2, b / 2, angle, segmentCount, 0);
    s.kind = SectionOvalStanding;
    return s;
}

CrossSection CrossSection::constructOvalByFlats(const Point3D& origin, double r1, double r2, double angle,
                                                int segmentCount, double flatW, double flatH)
{
    CrossSection s = construct(origin, 2 * r1 + flatW, 2 * r2 + flatH, r1, r2, angle, segmentCount, 0);
    s.kind = flatW != 0 ? SectionOvalLying : flatH != 0 ? SectionOvalStanding : SectionRound;
    return s;
}

// A radius of -1 means half the smaller side: 600 by 200 gives 100, which leaves no flat up and
// makes a lying oval, while 300 by 300 makes a round. cornerStart is passed on only for the lying
// oval.
CrossSection MakeRoundedCrossSection(const Point3D& origin, double width, double height, double radius, double angle,
                                     int segmentCount, int cornerStart)
{
    // Exact comparisons: only sizes that were given as a round or an oval become one.
    if (radius == -1)
        radius = (width < height ? width : height) / 2;
    const bool noFlatAcross = width - 2 * radius == 0;
    const bool noFlatUp = height - 2 * radius == 0;
    if (noFlatAcross && noFlatUp)
        return CrossSection::constructRound(origin, 2 * radius, angle, segmentCount);
    if (noFlatAcross)
        return CrossSection::constructOvalTurned(origin, height, 2 * radius, angle, segmentCount);
    if (noFlatUp)
        return CrossSection::constructOval(origin, width, 2 * radius, angle, segmentCount, cornerStart);
    if (radius == 0)
        return CrossSection::constructRectangle(origin, width, height, angle, segmentCount);
    return CrossSection::construct(origin, width, height, radius, radius, angle, segmentCount, 0);
}

// Makes the points anew from the stored sizes, so changes made to the ring itself, such as
// respaced flats, are not carried over.
CrossSection CrossSection::clone() const
{
    CrossSection s = construct(origin, width, height, radiusAcross, radiusUp, angle, segmentCount, cornerStart);
    s.kind = kind;
    return s;
}

// Only appends, so the list must be empty beforehand; construct starts from a new section and
// turnHalf clears the list first.
void CrossSection::rebuild()
{
    const Point3D a = Across(angle);
    const Point3D back = Across(angle + 180);
    const Point3D up = Up();
    const int N = segmentCount;
    const Point3D top = Along(origin, up, height / 2);
    const Point3D first = cornerStart ? Along(top, a, flatWidth / 2) : top;
    append(first);
    // The arc centres are reached from one another by the flats. For a 600 by 200 oval with radii
    // of 100, c1 and c2 fall together 200 to one side of the origin, c3 and c4 200 to the other.
    const Point3D c1 = Along(Along(top, a, flatWidth / 2), up, -radiusUp);
    ArcPointRing(radiusAcross, radiusUp, angle, c1, N, &points, 0, 90, 1, 0, 0);
    append(Along(origin, a, width / 2));
    const Point3D c2 = Along(c1, up, -flatHeight);
    ArcPointRing(radiusAcross, radiusUp, angle, c2, N, &points, 90, 180, 1, 0, 0);
    const Point3D bottom = Along(origin, up, -height / 2);
    append(cornerStart ? Along(bottom, a, flatWidth / 2) : bottom);
    const Point3D c3 = Along(c2, back, flatWidth);
    ArcPointRing(radiusAcross, radiusUp, angle, c3, N, &points, 180, 270, 1, 0, 0);
    append(Along(origin, back, width / 2));
    const Point3D c4 = Along(c3, up, flatHeight);
    ArcPointRing(radiusAcross, radiusUp, angle, c4, N, &points, 270, 360, 1, 0, 0);
    append(first);
}

// --- plain rings

namespace {

// The plain ring of N + 1 points from arc angle a0 over the sweep a1 - a0 ([0, 360), 0 a full turn), with
// further copies after point N / 2 and after the two ends, and a closing clone.
void AppendTiltedRing(CrossSection& s, const Point3D& centre, double radiusH, double radiusV, double a0, double a1,
                      int middleRepeat, double tilt, int close, int endRepeat)
{
    const int N = s.segmentCount;
    // From 270 to 90 the difference of -180 becomes a sweep of 180, which 24 segments take in
    // steps of 7.5 degrees over the top.
    double sweep = NormaliseAngle(a1 - a0);
    if (sweep == 0)
        sweep = 360;
    const double step = N > 0 ? sweep / N : 0;
    double a = a0;
    for (int i = 0; i <= N; ++i) {
        const Point3D p = Along(Along(centre, Across(tilt), radiusH * sind(a)), Up(), radiusV * cosd(a));
        int copies = 1;
        if (i == N / 2)
            copies += middleRepeat;
        if (i == 0 || i == N)
            copies += endRepeat;
        for (int k = 0; k < copies; ++k)
            s.points.insertAt(new Point3D(p.x, p.y, p.z));
        a += step;
        if (a == 360)
            a = 0;
    }
    // A full turn already ends where it began, so this adds one more copy there; a part sweep gets
    // a closing edge.
    if (close)
        s.appendCopyOfFirst();
}

} // namespace

CrossSection CrossSection::constructTiltedRound(const Point3D& centre, double diameter, double a0, double a1,
                                                int segmentCount, int middleRepeat, double tilt, int close,
                                                int endRepeat)
{
    CrossSection s(segmentCount);
    s.radiusAcross = s.radiusUp = diameter / 2;
    AppendTiltedRing(s, centre, diameter / 2, diameter / 2, a0, a1, std::max(middleRepeat, 0), tilt, close,
                     std::max(endRepeat, 0));
    return s;
}

CrossSection CrossSection::constructTiltedEllipse(const Point3D& centre, double radiusH, double radiusV, double a0,
                                                  double a1, int segmentCount, int middleDuplicate, double tilt,
                                                  int close)
{
    CrossSection s(segmentCount);
    AppendTiltedRing(s, centre, radiusH, radiusV, a0, a1, middleDuplicate ? 1 : 0, tilt, close, 0);
    return s;
}

// --- operations

void CrossSection::shiftStart(int n)
{
    if (points.isEmpty())
        return;
    // The closing copy must go before the turn, or it would end up inside the ring; a new one is
    // made from the new first point.
    removePoint(points.count() - 1);
    RotatePointList(points, n);
    appendCopyOfFirst();
}

// Joins this ring up to its bottom middle with the rest of the other: with 24 segments, points 0
// to 16 and 17 to 32. Different segment counts give a section without points.
CrossSection CrossSection::blend(const CrossSection& other) const
{
    CrossSection s(0);
    // Marks of 1 or 0 for whether either section has a flat, not lengths.
    s.flatWidth = flatWidth != 0 || other.flatWidth != 0 ? 1 : 0;
    s.flatHeight = flatHeight != 0 || other.flatHeight != 0 ? 1 : 0;
    if (segmentCount != other.segmentCount)
        return s;
    const int N = segmentCount;
    s.segmentCount = N;
    for (int i = 0; i <= N / 2 + 4; ++i)
        s.append(pointAt(i));
    for (int i = N / 2 + 5; i <= N + 8; ++i)
        s.append(other.pointAt(i));
    if (kind == other.kind)
        s.kind = kind;
    return s;
}

void CrossSection::turnHalf()
{
    angle = NormaliseAngle(angle + 180);
    points.deleteAllObjects();
    rebuild();
}

void CrossSection::rotate(const Point3D& centre, double ax, double ay, double az, int round)
{
    const int N = segmentCount;
    const int m = N + 8;
    // The repeated points go, highest index first so that the lower indexes still hold. With 24
    // segments, removing 32, 31, 25, 23, 17, 15, 9, 7 and 1 leaves 24 single points.
    if (round)
        for (int i : {m, m - 1, 3 * m / 4 + 1, 3 * m / 4 - 1, m / 2 + 1, m / 2 - 1, m / 4 + 1, m / 4 - 1, 1})
            removePoint(i);
    for (Point3D* p : points)
        if (p)
            p->rotateAbout(centre, ax, ay, az);
    origin.rotateAbout(centre, ax, ay, az);
    if (!round)
        return;
    // Moves the start by the whole steps in ay: 90 degrees on 24 segments is 6, and a fraction is
    // cut off.
    RotatePointList(points, int(N * ay / 360));
    // Read before the repeats return, because each insertion shifts the indexes behind it; the
    // quarters are filled from the back for the same reason. Nine copies bring 24 points back to
    // 33.
    const Point3D p0 = pointAt(0), p1 = pointAt(N / 4), p2 = pointAt(N / 2), p3 = pointAt(3 * N / 4);
    append(p0);
    append(p0);
    for (const auto& [p, at] : {std::pair{p3, 3 * N / 4}, std::pair{p2, N / 2}, std::pair{p1, N / 4}}) {
        insertCopy(p, at);
        insertCopy(p, at);
    }
    insertCopy(p0, 0);
}

void CrossSection::translate(double dx, double dy, double dz)
{
    for (Point3D* p : points)
        if (p)
            p->translate(dx, dy, dz);
}

// Each quarter adds its q + 1 points and one more copy of its end, so 24 segments turn the 25
// points of a plain full ring into 33. Besides the points, only the radii are taken over.
void CrossSection::setFromRing(const CrossSection& other)
{
    const int q = segmentCount / 4;
    points.deleteAllObjects();
    auto o = [&other](int i) { return other.pointAt(i); };
    append(o(0));
    for (int quarter = 0; quarter < 4; ++quarter) {
        for (int i = quarter * q; i <= (quarter + 1) * q; ++i)
            append(o(i));
        append(o((quarter + 1) * q));
    }
    radiusAcross = other.radiusAcross;
    radiusUp = other.radiusUp;
}

// Puts h - 1 evenly spaced points in place of the middle of the top and the bottom flat. A nonzero
// m also removes the arc ends beside each middle, and repeats the new start and bottom middle.
void CrossSection::respaceFlats(int m)
{
    const bool doubled = m != 0;
    if (m == 0)
        m = segmentCount;
    const int N = segmentCount;
    const int h = m / 2;
    const int count = points.count();
    // a and b bound the top flat, c and d the bottom one; they are read first because the removals
    // below shift the indexes.
    const Point3D a = pointAt(N + 7), b = pointAt(1);
    const Point3D c = pointAt((N + 8) / 2 - 1), d = pointAt((N + 8) / 2 + 1);
    const Point3D stepTop = h ? b.minus(a).dividedBy(h) : Point3D();
    const Point3D stepBottom = h ? d.minus(c).dividedBy(h) : Point3D();
    int k = (count - 1) / 2;
    removePoint(k);
    if (doubled) {
        removePoint(k);
        removePoint(k - 1);
        k -= 1;
    }
    // Counting down while inserting at one index leaves the points in order from c to d.
    for (int t = h - 1; t >= 1; --t)
        insertCopy(c.plusPoint(stepBottom.scaled(t)), k);
    for (int pass = 0; pass < (doubled ? 2 : 1); ++pass) {
        removePoint(0);
        removePoint(points.count() - 1);
    }
    for (int t = h - 1; t >= 1; --t)
        insertCopy(a.plusPoint(stepTop.scaled(t)), 0);
    appendCopyOfFirst();
    // The list now begins one step from a, so with h as 12 five moves bring the sixth point, the
    // middle of the top flat, to the front.
    shiftStart(h / 2 - 1);
    if (doubled) {
        insertCopy(pointAt(0), 0);
        appendCopyOfFirst();
        const int k2 = (points.count() - 1) / 2;
        const Point3D middle = pointAt(k2);
        insertCopy(middle, k2);
        insertCopy(middle, k2);
    }
    segmentCount = m;
}

void CrossSection::fitObliqueArc(double d1, double d2, double offset, double theta, const Point3D& centre, int middle)
{
    const double a = d1 / 2, b = d2 / 2;
    const double alpha1 = arccosd(b + offset, a, false, 0.01);
    const double alpha2 = arccosd(offset - b, a, false, 0.01);
    const int h = segmentCount / 2;
    const double s = sind(theta);
    DynPtrArray<Point3D> arc;
    // An oblique cut stretches the radius across to a / sin theta, twice a at 30 degrees; a sine
    // of 0 gives 0 instead of a division.
    ArcPointRing(s != 0 ? a / s : 0, a, theta, centre, h, &arc, alpha1, alpha2, 1, 0, 1);
    auto arcPoint = [&arc](int i) {
        const Point3D* p = arc.at(i);
        return p ? Point3D(p->x, p->y, p->z) : Point3D();
    };
    if (middle) {
        const int k = (points.count() - 1) / 2;
        removePoint(k);
        for (int i = 1; i <= h - 1; ++i)
            insertCopy(arcPoint(i), k + i - 1);
    } else {
        removePoint(0);
        removePoint(points.count() - 1);
        // Inserting at the front reverses the arc, so its last inner point comes first; after
        // closing, the shift brings its middle to the start.
        for (int i = 1; i <= h - 1; ++i)
            insertCopy(arcPoint(i), 0);
        appendCopyOfFirst();
        shiftStart(h / 2 - 1);
    }
    // The section holds its own copies, so the arc's points are freed here.
    arc.deleteAllObjects();
}

// Gives n + 1 points, or n + 3 with repeated ends. With n as 0 only p is added, once or twice, and
// q has no effect.
void CrossSection::appendLine(const Point3D& p, const Point3D& q, int n, int repeatEnds)
{
    const Point3D step = n ? q.minus(p).dividedBy(n) : Point3D();
    for (int i = 0; i <= n; ++i) {
        const Point3D point = p.plusPoint(step.scaled(i));
        append(point);
        if (repeatEnds && (i == 0 || i == n))
            append(point);
    }
}
