// The drawing of the path elements through a view, and their screen polylines for hit tests.

#include "foundation/IntGeometry.h"
#include "foundation/Trig.h"
#include "framework/DrawContext.h"
#include "geometry/ArcElement.h"
#include "geometry/CircleElement.h"
#include "geometry/EllipseArcElement.h"
#include "geometry/EllipseElement.h"
#include "geometry/GeometryHooks.h"
#include "geometry/LineElement.h"
#include "geometry/PointElement.h"
#include "geometry/ViewTransform.h"

#include <windows.h>

#include <algorithm>
#include <cmath>

namespace {

// The element's box, moved by the offset, meets the clip box (always, without one).
bool MeetsClip(PathElement& element, const Extent* clip, const Point3* offset)
{
    // The extent is recomputed on each call, even without a clip box, so the test below never sees
    // a box from before an edit. This writes to the element, which is why it is not const.
    element.computeExtent();
    if (!clip)
        return true;
    Extent box(element.extent);
    // Only the local copy of the box is moved; the element's own extent stays where the geometry
    // is.
    if (offset)
        box.offset(*offset);
    return box.intersects(*clip);
}

// The context to draw the element into: none for a degenerate element, one whose box (moved by the offset)
// misses the clip box, or a view without a context. The scope holds the context begun meanwhile.
DrawContext* ContextFor(PathElement& element, const ViewDrawingScope& scope, const Extent* clip, const Point3* offset)
{
    // The order matters: a degenerate element or a missing context ends the test before any extent
    // is computed.
    if (element.isDegenerate() || !scope.context() || !MeetsClip(element, clip, offset))
        return nullptr;
    return scope.context();
}

// The start of an element's screen polyline: false when it adds no points, answer then being what
// appendScreenPoints gives (1 for a degenerate element, 0 when the clip box misses it). The start point goes
// only into an empty list, so a chain shares its joints.
bool BeginScreenPoints(PathElement& element, ViewTransform& view, IntPointArray& points, const Extent* clip, int& answer)
{
    answer = element.isDegenerate() ? 1 : 0;
    if (element.isDegenerate() || !MeetsClip(element, clip, nullptr))
        return false;
    if (points.isEmpty())
        points.addPoint(view.worldToScreen(element.startPoint()));
    answer = 1;
    return true;
}

// The z value is dropped with or without an offset, so drawing takes place in the plane z = 0.
Point3 Moved(const Point3& p, const Point3* offset)
{
    return offset ? Point3(p.x + offset->x, p.y + offset->y, 0) : Point3(p.x, p.y, 0);
}

} // namespace

// ------------------------------------------------------------------------------------------------
// The base

int PathElement::appendScreenPoints(ViewTransform&, IntPointArray&, const Extent*)
{
    // The answer 1 comes with no points added, as for a degenerate element, so it does not tell a
    // caller that the list has grown.
    return 1;
}

void PathElement::draw(ViewTransform&, const Extent*, const Point3*) {}

void PathElement::drawLabel(ViewTransform& view)
{
    if (!label || isDegenerate() || label->text.isEmpty())
        return;
    ViewDrawingScope scope(view);
    DrawContext* dc = scope.context();
    if (!dc)
        return;
    IntPoint at = view.worldToScreen(midPoint());
    // The text is centred on the middle point by half its pixel size. The halves are whole
    // numbers: a text 41 pixels wide starts 20 to the left.
    IntPoint size = dc->textExtent(label->text);
    at.x -= size.x / 2;
    at.y -= size.y / 2;
    dc->textOut(at, label->text.c_str());
}

void PathElement::drawArrowHead(ViewTransform& view, double size, const Extent* clip)
{
    // A size within the tolerance would only give strokes too short to draw.
    if (size <= UnitTolerance())
        return;
    Point3 tip = endPoint();
    double direction = endAngle();
    // Each stroke runs back from the tip, 30 degrees off the reversed end direction. With an end
    // angle of 0 and size 10 they end 8.66 behind the tip and 5 to either side. The size is in
    // world units, so the head zooms with the view.
    for (double turn : {-150.0, 150.0}) {
        double a = direction + turn;
        LineElement stroke(tip.x, tip.y, tip.x + size * cosd(a), tip.y + size * sind(a));
        stroke.draw(view, clip, nullptr);
    }
}

// ------------------------------------------------------------------------------------------------
// Lines and rectangles

int LineElement::appendScreenPoints(ViewTransform& view, IntPointArray& points, const Extent* clip)
{
    int answer;
    // The end point alone is added when the list already holds points; an empty list gets both
    // ends.
    if (BeginScreenPoints(*this, view, points, clip, answer))
        points.addPoint(view.worldToScreen(x2, y2));
    return answer;
}

void LineElement::draw(ViewTransform& view, const Extent* clip, const Point3* offset)
{
    ViewDrawingScope scope(view);
    DrawContext* dc = ContextFor(*this, scope, clip, offset);
    if (!dc)
        return;
    IntPoint a = view.worldToScreen(Moved(startPoint(), offset));
    IntPoint b = view.worldToScreen(Moved(endPoint(), offset));
    // Zoomed out, both ends can fall on one pixel; the line is then shown as that single pixel.
    if (a.equals(b))
        dc->setPixelInPenColour(a);
    else
        dc->line(a, b);
}

void RectangleElement::draw(ViewTransform& view, const Extent* clip, const Point3* offset)
{
    ViewDrawingScope scope(view);
    DrawContext* dc = ContextFor(*this, scope, clip, offset);
    if (!dc)
        return;
    IntPoint a = view.worldToScreen(Moved(Point3(x1, y1), offset));
    IntPoint b = view.worldToScreen(Moved(Point3(x2, y2), offset));
    // Only two opposite corners are transformed and they are not sorted here, so the first may be
    // the greater on either axis.
    dc->rectangle(IntRect(a.x, a.y, b.x, b.y));
}

// ------------------------------------------------------------------------------------------------
// Circles and arcs: screen polylines in 6 degree steps, drawings in chords of about five pixels

int CircleElement::appendScreenPoints(ViewTransform& view, IntPointArray& points, const Extent* clip)
{
    int answer;
    if (!BeginScreenPoints(*this, view, points, clip, answer))
        return answer;
    // Whole steps counted from the start, so rounding cannot add a point just short of the close.
    for (int i = 1; 6 * i < 360; ++i)
        points.addPoint(view.worldToScreen(pointAt(clockwise ? angleStart - 6.0 * i : angleStart + 6.0 * i)));
    points.addPoint(view.worldToScreen(startPoint()));
    return 1;
}

void CircleElement::draw(ViewTransform& view, const Extent* clip, const Point3* offset)
{
    if (isDegenerate() || !MeetsClip(*this, clip, offset))
        return;
    Point3 c = Moved(centre(), offset);
    // A radius that is not positive but still passed the degenerate test leaves one pixel at the
    // centre.
    if (r > 0) {
        DrawEllipticArc(view, c, 0, 360, false, 0, r, r, clip, true);
        return;
    }
    ViewDrawingScope scope(view);
    if (scope.context())
        scope.context()->setPixelInPenColour(view.worldToScreen(c));
}

int ArcElement::appendScreenPoints(ViewTransform& view, IntPointArray& points, const Extent* clip)
{
    int answer;
    if (!BeginScreenPoints(*this, view, points, clip, answer))
        return answer;
    double s = angleStart, e = angleEnd;
    if (!clockwise) {
        // An arc across the zero direction gets its end raised by a full turn, so the loop can
        // count upwards. From 350 to 20 the end becomes 380 and the points lie at 356, 362, 368
        // and 374. Equal angles add no steps, just the end point.
        if (e < s)
            e += 360;
        for (int i = 1; s + 6.0 * i < e; ++i)
            points.addPoint(view.worldToScreen(pointAt(s + 6.0 * i)));
    } else {
        // Here the start is raised instead, as the loop counts down: from 20 to 350 it begins at
        // 380 and gives 374, 368, 362 and 356.
        if (s < e)
            s += 360;
        for (int i = 1; s - 6.0 * i > e; ++i)
            points.addPoint(view.worldToScreen(pointAt(s - 6.0 * i)));
    }
    // The stored end point is used, not one computed from the angle, so the next element of a
    // chain joins without a rounding gap.
    points.addPoint(view.worldToScreen(endPt));
    return 1;
}

void ArcElement::draw(ViewTransform& view, const Extent* clip, const Point3* offset)
{
    ViewDrawingScope scope(view);
    DrawContext* dc = ContextFor(*this, scope, clip, offset);
    if (!dc)
        return;
    IntPoint start = view.worldToScreen(Moved(startPt, offset));
    IntPoint end = view.worldToScreen(Moved(endPt, offset));
    IntPoint middle = view.worldToScreen(Moved(midPoint(), offset));
    // The middle is compared too, because a nearly closed arc can have both ends on one pixel and
    // still sweep a large visible curve.
    if (start.equals(end) && start.equals(middle)) {
        dc->setPixelInPenColour(start);
        return;
    }
    DrawEllipticArc(view, Moved(centre(), offset), angleStart, angleEnd, clockwise != 0, 0, r, r, clip, false);
    // A screen line leaves out its last pixel; the arc's end belongs to it.
    dc->setPixelInPenColour(end);
}

// ------------------------------------------------------------------------------------------------
// Ellipses and points

void EllipseElement::draw(ViewTransform& view, const Extent* clip, const Point3* offset)
{
    if (isDegenerate() || !MeetsClip(*this, clip, offset))
        return;
    DrawEllipticArc(view, Moved(Point3(cx, cy), offset), 0, 360, false, rotation, rx, ry, clip, true);
}

void EllipseArcElement::draw(ViewTransform& view, const Extent* clip, const Point3* offset)
{
    if (isDegenerate() || !MeetsClip(*this, clip, offset))
        return;
    DrawEllipticArc(view, Moved(Point3(cx, cy), offset), angleStart, angleEnd, clockwise != 0, rotation, rx, ry,
                    clip, false);
}

void PointElement::draw(ViewTransform& view, const Extent* clip, const Point3* offset)
{
    ViewDrawingScope scope(view);
    DrawContext* dc = ContextFor(*this, scope, clip, offset);
    if (!dc)
        return;
    IntPoint at = view.worldToScreen(Moved(Point3(x, y), offset));
    // A zero mark means no character, and the point is its pixel alone. The background mode is set
    // back afterwards because the context outlives this call.
    if (mark) {
        const char text[2] = {mark, 0};
        IntPoint size = dc->textExtent(text);
        int previousMode = dc->setBkMode(TRANSPARENT);
        dc->textOut(IntPoint(at.x - size.x / 2, at.y - size.y / 2), text);
        dc->setBkMode(previousMode);
    }
    dc->setPixelInPenColour(at);
}

// ------------------------------------------------------------------------------------------------

void DrawEllipticArc(ViewTransform& view, const Point3& centre, double startAngle, double endAngle, bool clockwise,
                     double rotation, double rx, double ry, const Extent* clip, bool full)
{
    ViewDrawingScope scope(view);
    DrawContext* dc = scope.context();
    if (!dc)
        return;
    // The length is the mean radius times the angle, exact for a circle and approximate for an
    // ellipse. It only sets the number of chords, so the approximation does not move any point.
    double lo = 0, hi = 360, length = (rx + ry) * Pi;
    if (!full) {
        AngleSpan(startAngle, endAngle, clockwise, lo, hi);
        length = DegToRad(hi - lo) * (rx + ry) / 2;
    }
    double pixels = std::fabs(view.toDeviceX(length));
    // The size is checked before the conversion, since a double too large for int has no defined
    // result; a NaN also fails the check and gives 1000. A length of 300 pixels gives 60 chords, 6
    // degrees each on a full circle. Tiny curves keep 4 chords, and huge ones stop at 1000.
    int n = pixels < 1e9 ? int(pixels) / 5 : 1000;
    n = std::clamp(n, 4, 1000);
    double step = (hi - lo) / n;

    auto worldAt = [&](double a) {
        double x, y;
        EllipsePoint(x, y, centre.x, centre.y, rx, ry, a, rotation);
        return Point3(x, y, 0);
    };
    // Clipping is decided for each chord by its world box, so a large circle seen close up sends
    // few lines to the context.
    auto chordMeetsClip = [&](const Point3& p, const Point3& q) {
        if (!clip)
            return true;
        return Extent::fromBounds(std::min(p.x, q.x), std::min(p.y, q.y), std::max(p.x, q.x), std::max(p.y, q.y))
            .intersects(*clip);
    };

    Point3 previousWorld = worldAt(lo);
    IntPoint previousScreen = view.worldToScreen(previousWorld);
    for (double a = lo;;) {
        double next = a + step;
        // The first test ends the walk when the step is zero or too small to change the angle,
        // which would otherwise loop forever. The negated comparison also stops on NaN. With 60
        // chords over 0 to 360 the last angle here is about 354, and the rest is left to the
        // closing chord.
        if (next == a || !(next < hi))
            break;
        a = next;
        Point3 world = worldAt(a);
        IntPoint screen = view.worldToScreen(world);
        if (chordMeetsClip(previousWorld, world) && !screen.equals(previousScreen))
            dc->line(previousScreen, screen);
        // Both points move on even when the chord was skipped, so the next one starts at its true
        // neighbour and not at the last chord drawn.
        previousWorld = world;
        previousScreen = screen;
    }
    // The closing chord is drawn even between equal pixels, so a tiny circle still leaves its dot.
    Point3 last = worldAt(hi);
    // The last point is computed from the end angle itself, so rounding added up over the steps
    // cannot leave the curve open.
    if (chordMeetsClip(previousWorld, last))
        dc->line(previousScreen, view.worldToScreen(last));
}
