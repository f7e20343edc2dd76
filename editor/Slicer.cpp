// The slicer's vertical, horizontal and radial lines.

#include "editor/Slicer.h"

#include "foundation/Trig.h"
#include "geometry/ArcElement.h"
#include "geometry/CircleElement.h"
#include "geometry/ElementIterator.h"
#include "geometry/GeometryHooks.h"
#include "geometry/Island.h"
#include "geometry/LineElement.h"
#include "geometry/Part.h"

#include <cmath>

// Makes the lines that cut a part into n strips or sectors. The extents are taken once here, after
// invalidating the part, and every later request measures from that box. Each request first
// deletes the lines of the one before, so a pointer taken from the list does not outlive it.
// Either mark list may be null; when given, it is refilled with the positions of its parallel
// lines.
Slicer::Slicer(Part& part, std::vector<double>* verticalMarks, std::vector<double>* horizontalMarks)
    : part(part), verticalMarks(verticalMarks), horizontalMarks(horizontalMarks)
{
    part.invalidate(false, false, true);
    part.extents(box, MaskSelectableContour);
}

Slicer::~Slicer()
{
    clear();
}

void Slicer::clear()
{
    lines.deleteAllObjects();
}

int Slicer::verticalLines(int n)
{
    clear();
    // Cleared before n is tested, so that asking for a single strip also removes the old marks.
    if (verticalMarks)
        verticalMarks->clear();
    if (n <= 1)
        return 0;
    const double w = std::fabs(box.width());
    const double x0 = std::min(box.minX(), box.maxX());
    const double t = UnitTolerance();
    for (int k = 1; k < n; ++k) {
        // n strips need n - 1 lines: a box from 0 to 100 with n = 4 gives 25, 50 and 75.
        const double x = x0 + k * w / n;
        lines.insertAt(new LineElement(x, box.maxY() + 1000 * t, x, box.minY() - 1000 * t));
        if (verticalMarks)
            verticalMarks->push_back(x);
    }
    return lines.count();
}

int Slicer::horizontalLines(int n)
{
    clear();
    if (horizontalMarks)
        horizontalMarks->clear();
    if (n <= 1)
        return 0;
    const double h = std::fabs(box.height());
    const double y0 = std::min(box.minY(), box.maxY());
    const double t = UnitTolerance();
    for (int k = 1; k < n; ++k) {
        const double y = y0 + k * h / n;
        // Reaches past the box at both ends so that the cut crosses the outline instead of
        // stopping on it.
        lines.insertAt(new LineElement(box.minX() - 100 * t, y, box.maxX() + 100 * t, y));
        if (horizontalMarks)
            horizontalMarks->push_back(y);
    }
    return lines.count();
}

namespace {

// The smaller of the two ways round from one angle to the other.
double AngleGap(double a, double b)
{
    return std::min(DeltaAngle(a, b, false), DeltaAngle(b, a, false));
}

}  // namespace

int Slicer::radialLines(int n)
{
    clear();
    if (n < 2)
        return 0;
    const double d = box.width() / 1000;
    const double limit = box.width() / 10;
    double bestWeight = -1;
    Point3 centre(0, 0);
    double endAngle = 360, sweep = 360, radius = 0;
    bool clockwise = false, anyIsland = false;
    for (Island* island : part.islands) {
        if (!island)
            continue;
        anyIsland = true;
        std::vector<PathElement*> elements;
        ElementIterator it(MaskContour, island);
        if (it.isValid())
            do
                elements.push_back(it.element());
            while (!it.advance());
        for (PathElement* e : elements) {
            if (auto* circle = dynamic_cast<CircleElement*>(e)) {
                if (circle->r > limit && circle->r > bestWeight) {
                    bestWeight = circle->r;
                    centre = Point3(circle->cx, circle->cy);
                    endAngle = 360;
                    sweep = 360;
                    radius = 0;
                    clockwise = false;
                }
                continue;
            }
            auto* arc = dynamic_cast<ArcElement*>(e);
            if (!arc)
                continue;
            double start = arc->angleStart, end = arc->angleEnd;
            // Pieces of one arc split by a small gap count as one arc.
            for (PathElement* other : elements) {
                auto* o = dynamic_cast<ArcElement*>(other);
                if (!o || o == arc || o->clockwise != arc->clockwise ||
                    Point3(o->cx, o->cy).distanceTo(Point3(arc->cx, arc->cy)) > d)
                    continue;
                // With this arc from 0 to 88 and another from 90 to 180, the gap of 2 moves end to
                // 180, and the two weigh as one half circle.
                if (AngleGap(o->angleEnd, start) < 5)
                    start = o->angleStart;
                else if (AngleGap(o->angleStart, end) < 5)
                    end = o->angleEnd;
            }
            double s = DeltaAngle(start, end, arc->clockwise != 0);
            if (s == 0)
                s = 360;
            // An arc counts by its radius times its share of the turn, so a half circle of radius
            // 80 equals a circle of radius 40. Equal weights keep the first one found.
            const double weight = s * arc->r / 360;
            if (weight > limit && weight > bestWeight) {
                bestWeight = weight;
                centre = Point3(arc->cx, arc->cy);
                endAngle = end;
                sweep = s;
                radius = arc->r;
                clockwise = arc->clockwise != 0;
            }
        }
    }
    if (!anyIsland)
        sweep = 360;
    if (sweep < 5)
        sweep = 360;
    const double step = clockwise ? -sweep / n : sweep / n;
    // An arc's centre may lie outside the box; adding the radius to the diagonal lets the ray
    // still reach the far side.
    const double ray = std::sqrt(box.width() * box.width() + box.height() * box.height()) + radius;
    const bool full = sweep > 359;
    // An open sweep needs no rays at its two ends: 180 degrees with n = 3 gives two rays 60 apart,
    // while a full turn needs all three.
    const int count = full ? n : n - 1;
    double angle = endAngle;
    for (int k = 0; k < count; ++k) {
        angle -= step;
        auto* line = new LineElement(centre.x, centre.y, centre.x + ray * cosd(angle), centre.y + ray * sind(angle));
        // The first ray runs to the centre and the second starts there, so the two can chain into
        // one cut across the part; a lone ray would end at the centre.
        if (full && k == 0)
            line->reverse();
        lines.insertAt(line);
    }
    return lines.count();
}
