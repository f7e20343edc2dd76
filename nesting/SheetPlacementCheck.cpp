/*
 * Finds layouts that reach over the sheet's edge or overlap one another, and words the findings as
 * text. Each copy of a layout is placed, reduced to its outlines and flattened into closed rings,
 * which are then tested against the sheet and pair by pair. The tests run from cheap to costly:
 * boxes, crossing edges, then points inside the material. They share one small distance, the hair,
 * so that parts which merely touch pass. Faults hold layout indices, so their text has to be made
 * while the sheet's layouts are unchanged.
 */
#include "nesting/SheetPlacementCheck.h"

#include "database/Units.h"
#include "foundation/Dictionary.h"
#include "geometry/ContourPoints.h"
#include "geometry/ElementIterator.h"
#include "geometry/Island.h"
#include "geometry/PathElement.h"
#include "geometry/Part.h"
#include "jobs/JobItem.h"
#include "jobs/JobPart.h"
#include "nesting/AutoNestTexts.h"
#include "nesting/NestLayout.h"
#include "nesting/Sheet.h"

#include <algorithm>
#include <cmath>
#include <memory>

namespace {

using Ring = std::vector<Point3>;

// Twice the signed area of the triangle, positive when b lies left of the line from o to a.
// Divided by the length of that line it is b's distance from it: (0, 0), (4, 0), (1, 3) give 12,
// and 12 / 4 is 3.
double Cross(const Point3& o, const Point3& a, const Point3& b)
{
    return (a.x - o.x) * (b.y - o.y) - (a.y - o.y) * (b.x - o.x);
}

double SegmentDistance(const Point3& p, const Point3& a, const Point3& b)
{
    const double dx = b.x - a.x, dy = b.y - a.y;
    const double l = dx * dx + dy * dy;
    // Clamped below, so a point beyond an end is measured to that end: from (7, 4) to the edge (0,
    // 0)-(4, 0), t is 1.75, becomes 1, and the distance is 5. An edge without length counts as its
    // first point.
    double t = l > 0 ? ((p.x - a.x) * dx + (p.y - a.y) * dy) / l : 0;
    t = std::max(0.0, std::min(1.0, t));
    return std::hypot(p.x - a.x - t * dx, p.y - a.y - t * dy);
}

// One copy of a layout as it is cut: its rings (outlines and holes alike) and their box.
struct CheckedCopy {
    int layout = -1;
    std::unique_ptr<Part> part;
    Extent box;
    std::vector<Ring> rings;

    // On the material: inside an odd number of rings, and further than the hair from each.
    bool holds(const Point3& p, double hair) const
    {
        // Edges run between neighbouring points only, so a ring has to repeat its first point at
        // the end, as ContourRing sees to.
        bool inside = false;
        for (const Ring& ring : rings)
            for (size_t i = 1; i < ring.size(); ++i) {
                const Point3& a = ring[i - 1];
                const Point3& b = ring[i];
                if (SegmentDistance(p, a, b) <= hair)
                    return false;
                // A ray to the right flips the state at each edge it crosses, so a point in a hole
                // flips twice and ends outside. Asking for one end above and the other not counts
                // a shared corner once and skips level edges, which keeps the division from
                // meeting zero.
                if ((a.y > p.y) != (b.y > p.y) && p.x < a.x + (p.y - a.y) * (b.x - a.x) / (b.y - a.y))
                    inside = !inside;
            }
        return inside;
    }
};

// Two edges that cross each other's line strictly (by more than the hair): parts that only touch, along
// a common line or at a corner, do not.
bool EdgesCross(const Point3& a, const Point3& b, const Point3& c, const Point3& d, double hair)
{
    const double lab = a.distanceTo(b), lcd = c.distanceTo(d);
    // The distances below are divided by these lengths.
    if (lab <= 0 || lcd <= 0)
        return false;
    const double c1 = Cross(a, b, c) / lab, c2 = Cross(a, b, d) / lab;
    const double c3 = Cross(c, d, a) / lcd, c4 = Cross(c, d, b) / lcd;
    return ((c1 > hair && c2 < -hair) || (c1 < -hair && c2 > hair)) &&
           ((c3 > hair && c4 < -hair) || (c3 < -hair && c4 > hair));
}

// Points of the copy just inside its material: each edge's middle moved the hair times four inward (the
// side of the edge that holds material), so that one copy lying wholly on or in another is found too.
std::vector<Point3> InnerPoints(const CheckedCopy& copy, double hair)
{
    std::vector<Point3> points;
    for (const Ring& ring : copy.rings)
        for (size_t i = 1; i < ring.size(); ++i) {
            const Point3& a = ring[i - 1];
            const Point3& b = ring[i];
            const double l = a.distanceTo(b);
            // Very short edges give no point; this also keeps the length positive for the division
            // below.
            if (l <= 8 * hair)
                continue;
            const Point3 mid((a.x + b.x) / 2, (a.y + b.y) / 2);
            // Four hairs clear the one-hair limit in holds. The ring's direction is not known, so
            // both sides are tried: with a hair of 0.1, the edge (0, 0)-(10, 0) offers (5, 0.4)
            // and then (5, -0.4).
            const Point3 normal(-(b.y - a.y) / l * 4 * hair, (b.x - a.x) / l * 4 * hair);
            for (const Point3& p : {Point3(mid.x + normal.x, mid.y + normal.y), Point3(mid.x - normal.x, mid.y - normal.y)})
                if (copy.holds(p, hair)) {
                    points.push_back(p);
                    break;
                }
        }
    return points;
}

bool Overlap(const CheckedCopy& a, const CheckedCopy& b, double hair)
{
    for (const Ring& r : a.rings)
        for (size_t i = 1; i < r.size(); ++i)
            for (const Ring& q : b.rings)
                for (size_t j = 1; j < q.size(); ++j)
                    if (EdgesCross(r[i - 1], r[i], q[j - 1], q[j], hair))
                        return true;
    // Finds what crossing edges miss: a copy wholly within another's material, or exactly on top
    // of it. Both directions are needed, since a large copy's points may all lie outside a small
    // one inside it. A part in a hole passes, as the hole is not material.
    for (const Point3& p : InnerPoints(a, hair))
        if (b.holds(p, hair))
            return true;
    for (const Point3& p : InnerPoints(b, hair))
        if (a.holds(p, hair))
            return true;
    return false;
}

// Only the outlines count: leads, extensions and open cuts lie where the outline lets them.
void KeepOutlines(Part& part)
{
    // Runs backwards because removing an island shifts those after it.
    for (int i = part.islandCount() - 1; i >= 0; --i) {
        Island* island = part.island(i);
        if (!island)
            continue;
        if (!island->isSelectable() || (island->kind != IslandOuter && island->kind != IslandInner)) {
            part.islands.removeAt(i, true);
            continue;
        }
        island->removeJoinedLeadPaths();
        island->removeLeadInPaths();
        island->removeLeadOutPaths();
        island->removeExtensionPaths();
    }
    part.invalidate(false, true, true);
}

bool Within(const Extent& box, const Extent& area)
{
    // Equality counts as within, so a part flush with the edge passes.
    return box.minX() >= area.minX() && box.minY() >= area.minY() && box.maxX() <= area.maxX() &&
           box.maxY() <= area.maxY();
}

bool Meets(const Extent& a, const Extent& b)
{
    // Strict, so boxes from 0 to 10 and from 10 to 20 do not meet.
    return a.minX() < b.maxX() && b.minX() < a.maxX() && a.minY() < b.maxY() && b.minY() < a.maxY();
}

String PartName(NestLayout& layout)
{
    String text;
    const JobPart* part = layout.part();
    if (!part)
        return text;
    if (part->owner)
        text.format("%s - %s", part->owner->fullName().c_str(), part->label().c_str());
    else
        text = part->label();
    return text;
}

} // namespace

std::vector<SheetPlacementFault> FindSheetPlacementFaults(Sheet& sheet)
{
    std::vector<SheetPlacementFault> faults;
    const double hair = 10 * CurrentUnits().geometryTolerance();
    Extent area = sheet.extent(true);
    // Widened by the hair, so rounding at the edge is not reported.
    area.inflate(hair);
    // With the edge options applied parts may reach over the edge: output trims them to the sheet.
    const bool overEdge = sheet.edgeSettings.applied != 0;
    std::vector<CheckedCopy> copies;
    for (int l = 0; l < sheet.layouts.count(); ++l) {
        NestLayout* layout = sheet.layoutAt(l);
        if (!layout || layout->excluded)
            continue;
        // Gathered over all copies, so a layout is reported outside once at most.
        bool outside = false;
        // A copy count of zero is still checked as one.
        for (int k = 0; k < std::max(1, int(layout->copies)); ++k) {
            CheckedCopy copy;
            copy.layout = l;
            copy.part.reset(layout->placedCopy(k));
            if (!copy.part)
                continue;
            KeepOutlines(*copy.part);
            // Flattened to a tenth of the hair, to keep the error of curved edges well below what
            // the tests tolerate.
            for (Island* island : copy.part->islands)
                if (island)
                    copy.rings.push_back(ContourRing(*island, hair / 10));
            if (copy.rings.empty())
                continue;
            copy.part->extents(copy.box, MaskContour);
            outside = outside || (!overEdge && !Within(copy.box, area));
            copies.push_back(std::move(copy));
        }
        if (outside)
            faults.push_back({l, -1});
    }
    // The copies of one layout stand a pitch apart: each pair is tested like any other.
    for (size_t i = 0; i < copies.size(); ++i)
        for (size_t j = i + 1; j < copies.size(); ++j) {
            CheckedCopy& a = copies[i];
            CheckedCopy& b = copies[j];
            if (!Meets(a.box, b.box))
                continue;
            // Copies are stored in layout order, so a pair never turns up reversed and one
            // direction is enough. Three overlapping copies of layout 2 give a single fault, 2
            // with 2.
            const bool known = std::any_of(faults.begin(), faults.end(), [&](const SheetPlacementFault& f) {
                return f.layout == a.layout && f.other == b.layout;
            });
            if (known)
                continue;
            if (Overlap(a, b, hair))
                faults.push_back({a.layout, b.layout});
        }
    return faults;
}

String SheetPlacementFaultLines(Sheet& sheet, const char* sheetName, const std::vector<SheetPlacementFault>& faults)
{
    String lines;
    for (const SheetPlacementFault& fault : faults) {
        NestLayout* layout = sheet.layoutAt(fault.layout);
        NestLayout* other = fault.other >= 0 ? sheet.layoutAt(fault.other) : nullptr;
        if (!layout)
            continue;
        if (other)
            lines.appendFormat("%s: %s %s %s\n", sheetName, PartName(*layout).c_str(),
                               DictionaryText(TextNestCheckOverlaps), PartName(*other).c_str());
        else
            lines.appendFormat("%s: %s %s\n", sheetName, PartName(*layout).c_str(), DictionaryText(TextNestCheckOutside));
    }
    return lines;
}

String SheetPlacementName(const Sheet& sheet, int place)
{
    String text;
    // A negative sheet number gives way to the caller's place; zero is kept.
    text.format("%s %d (%s)", DictionaryText(TextNestCheckSheet), sheet.sheetNumber >= 0 ? sheet.sheetNumber : place,
                sheet.name().c_str());
    return text;
}

std::vector<Point3> ContourRing(Island& island, double tolerance)
{
    Ring points = ContourPoints(island, tolerance);
    // Closes the ring for the edge loops. A smaller gap is left alone, being below the hair.
    if (points.size() > 1 && points.front().distanceTo(points.back()) > tolerance)
        points.push_back(points.front());
    return points;
}
