// Rip shear: a straight (or silhouette-following) cut separating the nested area of a sheet from a free
// strip wide enough to be worth taking off. The rips are the islands of the sheet's rip part: each a
// cutting path "CT" (the rip itself) and a closing path "NT0" round the kept area, which is never cut.

#include "nesting/ChopLine.h"
#include "nesting/Sheet.h"

#include "cutpaths/CutPathList.h"
#include "database/Database.h"
#include "geometry/Island.h"
#include "geometry/IslandPath.h"
#include "geometry/LineElement.h"
#include "geometry/Part.h"
#include "tables/machines/Machine.h"
#include "tables/machines/RectangleParts.h"
#include "tables/machines/ToolTable.h"

#include <algorithm>
#include <cmath>
#include <memory>
#include <vector>

namespace {

// Low bounds start far above and high bounds far below usual coordinates, so the first box given
// to Grow replaces them whole. IsEmptyBox recognises the box by these crossed bounds; a box of
// zero width still counts as filled.
constexpr double EmptyMin = 999999999.0;

Extent EmptyBox()
{
    return Extent::fromBounds(EmptyMin, EmptyMin, -EmptyMin, -EmptyMin);
}

bool IsEmptyBox(const Extent& box)
{
    return box.minX() > box.maxX() || box.minY() > box.maxY();
}

void Grow(Extent& box, const Extent& other)
{
    box = Extent::fromBounds(std::min(box.minX(), other.minX()), std::min(box.minY(), other.minY()),
                             std::max(box.maxX(), other.maxX()), std::max(box.maxY(), other.maxY()));
}

// The inset of a machine's rips: tool TI02 of its "CT" table for the sheet's stock; none for the rip-shear
// machine itself, which cuts edge to edge.
double RipInset(const Machine& machine, int material, int gauge)
{
    if (machine.name.equalsNoCase("RIP SHEAR"))
        return 0;
    // The machine's cutting table: "CT" names the tool type.
    const int index = machine.findToolTable("CT", true);
    ToolTable* table = index >= 0 ? machine.toolTable(index) : nullptr;
    // A missing table or tool gives 0 as well, which ripPass takes as a cut right up to the
    // sheet's edge and not as a failure.
    if (!table)
        return 0;
    double k = 0;
    if (!table->findTool("TI02", k, 0.0, table->selectMaterial(material, gauge, 0)))
        return 0;
    return k;
}

using RipPolygon = std::vector<Point3>;

// The corners of an island made of straight pieces, in travel order.
RipPolygon IslandCorners(Island& island)
{
    // Only start points are collected, so the last piece must end where the first begins, and an
    // arc would count as its chord. A closed rectangle of four lines gives four points, the count
    // cutBackByRipPiece looks for.
    RipPolygon points;
    for (IslandPath* path : island.paths)
        for (int i = 0; path && i < path->count(); ++i)
            if (PathElement* element = path->element(i))
                points.push_back(element->startPoint());
    return points;
}

// Sutherland-Hodgman against one side of the box: keep where coordinate axis (0 x, 1 y) times sign is at
// most limit times sign.
RipPolygon ClipSide(const RipPolygon& in, int axis, double limit, double sign)
{
    RipPolygon out;
    const size_t n = in.size();
    // The sign lets one test serve both directions. With limit 10 and sign -1, x = 12 gives -2 and
    // is kept, while x = 7 gives 3 and is dropped; sign 1 turns that round.
    auto inside = [&](const Point3& p) { return ((axis == 0 ? p.x : p.y) - limit) * sign <= 1e-9; };
    for (size_t i = 0; i < n; ++i) {
        const Point3& a = in[i];
        const Point3& b = in[(i + 1) % n];
        const bool ia = inside(a), ib = inside(b);
        if (ia)
            out.push_back(a);
        if (ia != ib) {
            const double ca = axis == 0 ? a.x : a.y, cb = axis == 0 ? b.x : b.y;
            // One end is inside and the other outside, so ca and cb differ and the divisor is not
            // zero. From x = 7 to x = 12 with limit 10, t is 3 / 5 = 0.6.
            const double t = (limit - ca) / (cb - ca);
            out.push_back(Point3(a.x + (b.x - a.x) * t, a.y + (b.y - a.y) * t));
        }
    }
    return out;
}

RipPolygon ClipToBox(RipPolygon polygon, const Extent& box)
{
    // Each pass clips what the one before it left. A polygon wholly outside one side becomes empty
    // there and stays empty through the rest, which RipIsland sees as fewer than three corners.
    polygon = ClipSide(polygon, 0, box.minX(), -1);
    polygon = ClipSide(polygon, 0, box.maxX(), 1);
    polygon = ClipSide(polygon, 1, box.minY(), -1);
    polygon = ClipSide(polygon, 1, box.maxY(), 1);
    // Repeated corners leave no piece.
    RipPolygon clean;
    for (const Point3& p : polygon)
        if (clean.empty() || std::fabs(clean.back().x - p.x) > 1e-9 || std::fabs(clean.back().y - p.y) > 1e-9)
            clean.push_back(p);
    // The loop above compares neighbours only in list order; the last and first corners are
    // neighbours too, as the ring closes between them.
    while (clean.size() > 1 && std::fabs(clean.front().x - clean.back().x) <= 1e-9 &&
           std::fabs(clean.front().y - clean.back().y) <= 1e-9)
        clean.pop_back();
    return clean;
}

// A piece from a to b running along the box's edge: not cut.
bool OnBoxEdge(const Point3& a, const Point3& b, const Extent& box)
{
    // Both ends must lie on the same side of the box. A piece across a corner, from the left edge
    // to the top edge, has both ends on the border and is still a cut.
    const double t = 1e-7;
    auto same = [t](double u, double v) { return std::fabs(u - v) <= t; };
    return (same(a.x, box.minX()) && same(b.x, box.minX())) || (same(a.x, box.maxX()) && same(b.x, box.maxX())) ||
           (same(a.y, box.minY()) && same(b.y, box.minY())) || (same(a.y, box.maxY()) && same(b.y, box.maxY()));
}

// The rip island of a kept area cut back to the box: its pieces inside the box on "CT", those along the
// box's edges on "NT0", starting with a cut. None when nothing is left to cut.
Island* RipIsland(const RipPolygon& keptArea, const Extent& box)
{
    const RipPolygon polygon = ClipToBox(keptArea, box);
    const size_t n = polygon.size();
    if (n < 3)
        return nullptr;
    std::vector<bool> cut(n);
    // The value n means that no cut piece was found. The lowest cut index need not begin its run:
    // with flags cut, edge, edge, cut it is 0, and the walk backwards below moves it to 3, so
    // pieces 3 and 0 share one "CT" path instead of being split over the ring's seam.
    size_t first = n;
    for (size_t i = 0; i < n; ++i) {
        cut[i] = !OnBoxEdge(polygon[i], polygon[(i + 1) % n], box);
        if (cut[i] && first == n)
            first = i;
    }
    if (first == n)
        return nullptr;
    // Start at the beginning of a run of cut pieces.
    for (size_t step = 0; step < n && cut[(first + n - 1) % n]; ++step)
        first = (first + n - 1) % n;
    auto* island = new Island(IslandOpen);
    IslandPath* path = nullptr;
    bool pathCuts = false;
    for (size_t s = 0; s < n; ++s) {
        const size_t i = (first + s) % n;
        // A new path starts wherever the flag changes, so a kept area touching the box in several
        // places gives alternating "CT" and "NT0" paths in travel order.
        if (!path || pathCuts != cut[i]) {
            path = new IslandPath(cut[i] ? "CT" : "NT0");
            pathCuts = cut[i];
            island->appendPath(path);
        }
        path->append(LineElement::fromPoints(polygon[i], polygon[(i + 1) % n]));
    }
    // The ring is oriented while it is marked as an outer contour and then goes back to open, the
    // kind a rip carries. Each change of kind is followed by invalidate, so nothing worked out
    // under the former kind is used.
    island->kind = IslandOuter;
    island->invalidate(true);
    island->orient();
    island->kind = IslandOpen;
    island->invalidate(true);
    return island;
}

RipPolygon ClosedPolygon(const std::vector<Point3>& ripLine, const std::vector<Point3>& corners)
{
    RipPolygon polygon = ripLine;
    polygon.insert(polygon.end(), corners.begin(), corners.end());
    return polygon;
}

} // namespace

PartList* Sheet::placeCutPathIslands()
{
    // Null here means the sheet has its own part list and nothing was placed for the caller.
    // ripShear uses that to decide whether there are islands to clear again afterwards; a list
    // that is returned belongs to the caller.
    if (partList)
        return nullptr;
    return layouts.buildCutOrderParts(2, nullptr, 0.0);
}

Part* Sheet::ripPiece() const
{
    return layouts.cutPaths.remnantShape();
}

// Puts a rectangle, grown by the part gap, round each outer cut path, its copies and the included
// occupied parts, and takes the outline of them all. Copies stand one pitch apart in y: three
// copies at pitch 50 lie at 0, 50 and 100. The result belongs to the caller; it is null when there
// is nothing to go round, and ripPass then falls back to a straight cut.
Part* Sheet::placedSilhouette(int side, double step, const Extent& sheetBox)
{
    const double gap = InstalledNestOptions().partGap;
    auto boxes = std::make_unique<Part>();
    for (CutPath* cut : layouts.cutPaths.paths) {
        if (!cut || !cut->island || cut->island->kind != IslandOuter)
            continue;
        Extent box;
        cut->island->extents(box, MaskAllPaths);
        box.inflate(gap);
        const NestLayout* layout = layouts.layout(cut->layoutIndex);
        const int n = layout ? std::max(1, int(layout->copies)) : 1;
        for (int c = 0; c < n; ++c) {
            Extent copy = box;
            copy.offset(Point3(0, c * (layout ? layout->pitch : 0)));
            boxes->appendIsland(MakeRectangleIsland(copy, IslandOuter, "CT", 0));
        }
    }
    if (occupiedParts)
        for (int p = 0; p < occupiedParts->count(); ++p)
            if (Part* occupied = occupiedParts->part(p); occupied && occupied->included) {
                Extent box;
                occupied->extents(box, MaskSelectableAll);
                box.inflate(gap);
                boxes->appendIsland(MakeRectangleIsland(box, IslandOuter, "CT", 0));
            }
    if (boxes->islandCount() == 0)
        return nullptr;
    return boxes->remnantOutline(side, sheetBox, step);
}

// Rebuilds each rip inside the sheet box drawn in by k and drops those with nothing left to cut.
// The new islands are gathered apart first, because RipIsland still needs the corners of the old
// ones, which are deleted before the new ones move in.
void Sheet::clipRips(double k, const Extent& sheetBox, Part& rips) const
{
    Extent inset = sheetBox;
    inset.inflate(-k);
    DynPtrArray<Island> kept;
    for (Island* island : rips.islands) {
        if (!island)
            continue;
        if (Island* rip = RipIsland(IslandCorners(*island), inset))
            kept.insertAt(rip);
    }
    rips.islands.deleteAllObjects();
    for (Island* island : kept)
        rips.appendIsland(island);
    // The islands now belong to rips, so the helper array lets go of them without deleting them.
    while (kept.count() > 0)
        kept.removeAt(kept.count() - 1, false);
}

int Sheet::orientRips(Part& part, const Machine* machine) const
{
    // Without a machine, or with a start corner not listed below, the corner stays at the origin,
    // the bottom left.
    Point3 corner;
    if (machine) {
        switch (machine->startCorner) {
        case CornerTopLeft: corner = Point3(0, machine->sizeY); break;
        case CornerBottomRight: corner = Point3(machine->sizeX, 0); break;
        case CornerTopRight: corner = Point3(machine->sizeX, machine->sizeY); break;
        default: break;
        }
    }
    int found = 0;
    for (Island* island : part.islands) {
        if (!island)
            continue;
        island->kind = IslandOpen;
        island->orient();
        IslandPath* firstCut = nullptr;
        IslandPath* lastCut = nullptr;
        for (IslandPath* path : island->paths) {
            if (!path || path->count() == 0 || path->name.equalsNoCase("NT0"))
                continue;
            if (!firstCut)
                firstCut = path;
            lastCut = path;
        }
        if (!firstCut)
            continue;
        found = 1;
        // The cut's ends are taken over all its paths: the start of the first and the end of the
        // last that is not "NT0". On a machine 3000 by 1500 starting bottom right, a rip from (10,
        // 800) to (2990, 800) ends nearer to (3000, 0) and is turned round; at equal distance it
        // stays as it is.
        const Point3 s = firstCut->element(0)->startPoint();
        const Point3 e = lastCut->element(lastCut->count() - 1)->endPoint();
        if (e.distanceTo(corner) < s.distanceTo(corner))
            island->reverse(false);
    }
    return found;
}

// Boxes the outer cut paths with their copies, adds the part gap and hands that box with the
// sheet's to ripPass, first for the directions not marked as second and then for those that are.
// An earlier rip is cleared before anything is checked, so a null machine or an empty sheet leaves
// none behind. The result is 1 when either pass made a rip.
int Sheet::ripShear(const Machine* machine)
{
    clearRipPart();
    resetChopLines();
    if (!machine)
        return 0;
    const double gap = InstalledNestOptions().partGap;
    layouts.indexCutPaths();
    std::unique_ptr<PartList> placed(placeCutPathIslands());
    // Clears the islands again on every way out of the function, but only if this call placed
    // them. It is declared after the placed list and so is destroyed before it, while the list
    // still exists.
    struct Unplace {
        LayoutGroup& group;
        bool on;
        ~Unplace()
        {
            if (on)
                group.clearCutPathIslands();
        }
    } unplace{layouts, placed != nullptr};
    Extent partsBox = EmptyBox();
    for (CutPath* cut : layouts.cutPaths.paths) {
        if (!cut || !cut->island || cut->island->kind != IslandOuter)
            continue;
        Extent box;
        cut->island->extents(box, MaskAllPaths);
        Grow(partsBox, box);
        const NestLayout* layout = layouts.layout(cut->layoutIndex);
        // Counting starts at 1 because the first copy's box has already been added.
        for (int c = 1; layout && c < layout->copies; ++c) {
            Extent copy = box;
            copy.offset(Point3(0, c * layout->pitch));
            Grow(partsBox, copy);
        }
    }
    // Nothing placed: there is no nested area to rip a strip from.
    if (IsEmptyBox(partsBox))
        return 0;
    partsBox.inflate(gap);
    // ripPass writes to the box it is given when it rips in a single direction, so the box round
    // the parts is copied here for the second pass to measure from.
    const Extent keptCopy = partsBox;
    Extent sheetBox = extent(false);
    const MachineRipSettings& rip = machine->rip;
    const int first = ripPass(machine, sheetBox, partsBox, rip.ripY && !rip.ripYSecond, rip.ripX && !rip.ripXSecond);
    // ripPass appends to the rip part, so this count marks where the second pass's islands begin:
    // after one rip in the first pass, index 0 is the first pass's and index 1 onwards the
    // second's.
    if (first)
        layouts.cutPaths.remnantSplit = ripPart() ? ripPart()->islandCount() : 0;
    Extent secondParts = partsBox;
    if (first) {
        sheetBox = partsBox;
        secondParts = keptCopy;
    }
    const int second = ripPass(machine, sheetBox, secondParts, rip.ripY && rip.ripYSecond, rip.ripX && rip.ripXSecond);
    return first || second ? 1 : 0;
}

// Measures the free strip beyond the parts in each wanted direction and builds the rip where the
// strip is wider than its limit. With the sheet's top at 1500, parts up to 1100 and a limit of
// 300, the strip is 400 and is ripped at y = 1100; a strip of exactly 300 is not. A result of 0
// leaves the rip part and partsBox untouched.
int Sheet::ripPass(const Machine* machine, const Extent& sheetBox, Extent& partsBox, bool ripY, bool ripX)
{
    if (!machine || (!ripY && !ripX))
        return 0;
    const MachineRipSettings& rip = machine->rip;
    const double yRip = rip.ripYAtBottom ? partsBox.minY() : partsBox.maxY();
    const double yStrip = rip.ripYAtBottom ? yRip - sheetBox.minY() : sheetBox.maxY() - yRip;
    const double xRip = rip.ripXAtRight ? partsBox.maxX() : partsBox.minX();
    const double xStrip = rip.ripXAtRight ? sheetBox.maxX() - xRip : xRip - sheetBox.minX();
    ripY = ripY && yStrip > rip.ripYLimit;
    ripX = ripX && xStrip > rip.ripXLimit;
    if (!ripY && !ripX)
        return 0;
    const double k = RipInset(*machine, materialIndex, gaugeIndex);
    // An inset of half the sheet or more leaves nothing to cut within.
    if (!(k >= 0) || 2 * k >= std::min(sheetBox.width(), sheetBox.height()))
        return 0;

    // These starting values do not reach placedSilhouette. It is called only for a single
    // direction with its profile set, and one of the two branches below has then filled in both
    // side and step.
    int side = 5;
    double step = InstalledNestOptions().edgeMargin;
    if (ripY && rip.ripYProfile) {
        side = rip.ripYAtBottom ? 3 : 1;
        step = rip.ripYLimit;
    }
    if (ripX && rip.ripXProfile) {
        side = rip.ripXAtRight ? 2 : 0;
        step = rip.ripXLimit;
    }
    std::unique_ptr<Part> rips;
    const bool both = ripY && ripX;
    // A silhouette is followed only when one direction is ripped. With both, the cut is always the
    // straight corner built below, whatever the profile settings say.
    if ((ripY && !ripX && rip.ripYProfile) || (ripX && !ripY && rip.ripXProfile)) {
        Extent outlineBox = sheetBox;
        if (outline)
            outline->extents(outlineBox, MaskAllPaths);
        rips.reset(placedSilhouette(side, step, outlineBox));
        if (rips && rips->islandCount() == 0)
            rips.reset();
    }
    if (!rips) {
        const double x0 = sheetBox.minX() + k, x1 = sheetBox.maxX() - k;
        const double y0 = sheetBox.minY() + k, y1 = sheetBox.maxY() - k;
        std::vector<Point3> line, corners;
        // The corners are those of the kept side, opposite the strip, and follow on from the
        // line's end so that line and corners make one ring. A rip at the bottom keeps what lies
        // above it, hence y1.
        if (ripY && !ripX) {
            line = {Point3(x0, yRip), Point3(x1, yRip)};
            corners = rip.ripYAtBottom ? std::vector<Point3>{Point3(x1, y1), Point3(x0, y1)}
                                       : std::vector<Point3>{Point3(x1, y0), Point3(x0, y0)};
        } else if (ripX && !ripY) {
            line = {Point3(xRip, y0), Point3(xRip, y1)};
            corners = rip.ripXAtRight ? std::vector<Point3>{Point3(x0, y1), Point3(x0, y0)}
                                      : std::vector<Point3>{Point3(x1, y1), Point3(x1, y0)};
        } else {
            // Both rips make one cut with a bend. With the strips at the right and top, no inset,
            // a sheet from (0, 0) and parts up to (2000, 1000), the line runs (0, 1000), (2000,
            // 1000), (2000, 0), and the corner (0, 0) closes the kept area.
            const double xFar = rip.ripXAtRight ? x0 : x1;
            const double yFar = rip.ripYAtBottom ? y1 : y0;
            line = {Point3(xFar, yRip), Point3(xRip, yRip), Point3(xRip, yFar)};
            corners = {Point3(rip.ripXAtRight ? x0 : x1, rip.ripYAtBottom ? y1 : y0)};
        }
        rips = std::make_unique<Part>();
        auto* island = new Island(IslandOpen);
        auto* cutPath = new IslandPath("CT");
        for (size_t i = 0; i + 1 < line.size(); ++i)
            cutPath->append(LineElement::fromPoints(line[i], line[i + 1]));
        island->appendPath(cutPath);
        auto* closing = new IslandPath("NT0");
        const RipPolygon polygon = ClosedPolygon(line, corners);
        // Starts at the cut's last point and wraps to its first. Two line points and two corners
        // give three closing pieces, from indices 1, 2 and 3. cutBackByRipPiece needs the first of
        // them to leave from the cut's end.
        for (size_t i = line.size() - 1; i < polygon.size(); ++i)
            closing->append(LineElement::fromPoints(polygon[i], polygon[(i + 1) % polygon.size()]));
        island->appendPath(closing);
        rips->appendIsland(island);
    }
    clipRips(k, sheetBox, *rips);
    // Direction is settled after the clipping, since clipRips replaces the islands and any
    // direction given earlier would be lost.
    orientRips(*rips, machine);
    if (rips->islandCount() == 0)
        return 0;
    // The rip part is made only once there is an island to put in it, so a pass that comes to
    // nothing leaves no empty part. A second pass adds to the one already there.
    if (!ripPart())
        layouts.cutPaths.remnantPart = new Part;
    for (Island* island : rips->islands)
        ripPart()->appendIsland(island);
    // The islands have passed to the rip part; they are taken out here undeleted, or the local
    // part would destroy them on return.
    while (rips->islands.count() > 0)
        rips->islands.removeAt(rips->islands.count() - 1, false);
    if (!both)
        partsBox = sheetBox;
    return 1;
}

namespace {

// Where a point on the box's edge lies along its perimeter, clockwise from the lower left corner (up the left
// edge, along the top, down the right, back along the bottom).
double PerimeterPlace(const Point3& p, const Extent& box)
{
    // The edges are tested in order, so a corner goes to the first that matches. In a box 200 wide
    // and 100 high, (0, 40) gives 40, (50, 100) gives 150, (200, 30) gives 370 and (50, 0) gives
    // 550. A point on none of the first three edges is taken to be on the bottom.
    const double t = 1e-6, w = box.width(), h = box.height();
    if (std::fabs(p.x - box.minX()) <= t)
        return p.y - box.minY();
    if (std::fabs(p.y - box.maxY()) <= t)
        return h + p.x - box.minX();
    if (std::fabs(p.x - box.maxX()) <= t)
        return h + w + box.maxY() - p.y;
    return 2 * h + w + box.maxX() - p.x;
}

// Outline minus rip area for outlines that are not plain rectangles (notches, arc edges): both borders are
// split where they meet; the outline's pieces outside the rip area and the rip border's pieces inside the
// outline close into the kept side. Arcs stay arcs. Null when the rip does not cross the outline.
constexpr double ClipTolerance = 1e-6;

struct RipSegment {
    Point3 a, b;
};

double SegmentDistance(const Point3& p, const RipSegment& s)
{
    const double dx = s.b.x - s.a.x, dy = s.b.y - s.a.y, len2 = dx * dx + dy * dy;
    // A segment without length gets t = 0, so the distance is measured to its start. The clamp
    // keeps the nearest point between the two ends.
    double t = len2 > 0 ? ((p.x - s.a.x) * dx + (p.y - s.a.y) * dy) / len2 : 0;
    t = std::clamp(t, 0.0, 1.0);
    return std::hypot(p.x - (s.a.x + t * dx), p.y - (s.a.y + t * dy));
}

// Strictly inside the rip area (even-odd), or on its border.
int RegionSide(const Point3& p, const std::vector<RipSegment>& region)
{
    // Counts border crossings to the right of the point, after points on the border have been
    // answered with 0. The one-sided comparison counts a corner shared by two segments once and
    // passes over level segments, whose height would be a zero divisor. In a square from 0 to 10,
    // (5, 5) has one crossing and (-5, 5) has two.
    bool inside = false;
    for (const RipSegment& s : region) {
        if (SegmentDistance(p, s) <= ClipTolerance)
            return 0;
        if ((s.a.y > p.y) != (s.b.y > p.y) && p.x < s.a.x + (p.y - s.a.y) * (s.b.x - s.a.x) / (s.b.y - s.a.y))
            inside = !inside;
    }
    return inside ? 1 : -1;
}

// The element cut at the points on it, in order along it.
std::vector<PathElement*> SplitElement(PathElement& element, const std::vector<Point3>& points)
{
    // Points off the element, or so near its far end that nothing would be cut off, are ignored.
    // The pieces are new objects the caller must delete; the element itself is left whole.
    std::vector<std::pair<double, Point3>> along;
    for (const Point3& p : points) {
        if (element.closestPoint(p).distanceTo(p) > ClipTolerance)
            continue;
        std::unique_ptr<PathElement> head(element.pieceTo(p, 1));
        if (head && head->length() < element.length() - ClipTolerance)
            along.push_back({head->length(), p});
    }
    // Each cut is made on what the one before left over, so the cuts must go from the start
    // onwards. On a line of length 10, cuts at 7 and 3 are taken as 3 and 7 and give pieces of 3,
    // 4 and 3.
    std::sort(along.begin(), along.end(), [](const auto& x, const auto& y) { return x.first < y.first; });
    std::vector<PathElement*> pieces;
    std::unique_ptr<PathElement> rest(element.clone());
    for (const auto& cut : along) {
        if (!rest)
            break;
        if (PathElement* head = rest->pieceTo(cut.second, 1))
            pieces.push_back(head);
        rest.reset(rest->pieceTo(cut.second, 0));
    }
    if (rest)
        pieces.push_back(rest.release());
    return pieces;
}

// Leaves both islands as they are and returns a new one that the caller owns. The rip's elements
// are taken as straight segments, while the outline's keep their own shape.
Island* ClipOutlineByRip(Island& outer, Island& rip, const char* pathName)
{
    std::vector<RipSegment> region;
    for (IslandPath* path : rip.paths)
        for (int i = 0; path && i < path->count(); ++i)
            if (PathElement* e = path->element(i))
                region.push_back({e->startPoint(), e->endPoint()});
    std::vector<PathElement*> border;
    for (IslandPath* path : outer.paths)
        for (int i = 0; path && i < path->count(); ++i)
            if (PathElement* e = path->element(i))
                border.push_back(e);
    if (region.size() < 3 || border.empty())
        return nullptr;

    std::vector<std::unique_ptr<PathElement>> kept;
    bool crossed = false;
    for (PathElement* e : border) {
        std::vector<Point3> cuts;
        for (const RipSegment& s : region) {
            LineElement line(s.a.x, s.a.y, s.b.x, s.b.y);
            Point3 first, second;
            const int n = e->intersect(line, &first, &second, 1);
            if (n >= 1)
                cuts.push_back(first);
            if (n >= 2)
                cuts.push_back(second);
            // A corner of the rip area can touch the element without being among the reported
            // intersections, as where the two run along each other. Corners lying elsewhere do no
            // harm, as SplitElement drops points off the element.
            cuts.push_back(s.a);
        }
        for (PathElement* piece : SplitElement(*e, cuts)) {
            std::unique_ptr<PathElement> owned(piece);
            // The piece was split wherever the borders meet, so its midpoint speaks for the whole
            // of it. A piece on the rip's border gives 0 and is dropped like one inside.
            if (RegionSide(owned->midPoint(), region) < 0)
                kept.push_back(std::move(owned));
            else
                crossed = true;
        }
    }
    for (const RipSegment& s : region) {
        LineElement line(s.a.x, s.a.y, s.b.x, s.b.y);
        std::vector<Point3> cuts;
        for (PathElement* e : border) {
            Point3 first, second;
            const int n = line.intersect(*e, &first, &second, 1);
            if (n >= 1)
                cuts.push_back(first);
            if (n >= 2)
                cuts.push_back(second);
            cuts.push_back(e->startPoint());
        }
        for (PathElement* piece : SplitElement(line, cuts)) {
            std::unique_ptr<PathElement> owned(piece);
            const Point3 m = owned->midPoint();
            bool onBorder = false;
            for (PathElement* e : border)
                onBorder = onBorder || e->closestPoint(m).distanceTo(m) <= ClipTolerance;
            // Stretches the two borders share were dropped from the outline above and are left out
            // here too, so they bound nothing in the result.
            if (!onBorder && outer.containsPoint(m, nullptr))
                kept.push_back(std::move(owned));
        }
    }
    if (!crossed || kept.empty())
        return nullptr;

    // Close the pieces into loops, end to start (turning a piece round where needed); the largest is kept.
    const double join = 1e-4;
    std::unique_ptr<Island> best;
    double bestArea = 0;
    // Each round takes at least one piece out, so the loop ends. The join distance is wider than
    // the clip tolerance, so ends worked out separately from the two borders still meet. A chain
    // that finds no next piece is thrown away with its island.
    while (!kept.empty()) {
        auto* path = new IslandPath(pathName);
        auto island = std::make_unique<Island>(IslandOuter);
        island->appendPath(path);
        const Point3 start = kept.back()->startPoint();
        Point3 end = kept.back()->endPoint();
        path->append(kept.back().release());
        kept.pop_back();
        while (end.distanceTo(start) > join) {
            auto next = std::find_if(kept.begin(), kept.end(), [&](const auto& e) {
                return e->startPoint().distanceTo(end) <= join || e->endPoint().distanceTo(end) <= join;
            });
            if (next == kept.end())
                break;
            if ((*next)->startPoint().distanceTo(end) > join)
                (*next)->reverse();
            end = (*next)->endPoint();
            path->append(next->release());
            kept.erase(next);
        }
        if (end.distanceTo(start) > join)
            continue;
        island->invalidate(true);
        const double area = std::fabs(island->signedArea());
        // The comparison starts from 0, so a loop without area is never chosen, and null is
        // returned if no other closes.
        if (area > bestArea) {
            bestArea = area;
            best = std::move(island);
        }
    }
    if (best)
        best->orient();
    return best.release();
}

} // namespace

// Takes the nested area enclosed by each rip out of the remnant's outline in one of three ways: a
// new straight-edged outline for a rectangle, a clipped contour for other shapes, or a hole when
// neither applies. The result is 1 when at least one rip was applied; without rips or an outline
// the remnant is not touched.
int Sheet::cutBackByRipPiece(Sheet& remnant) const
{
    std::unique_ptr<Part> piece(ripPiece());
    if (!piece || piece->islandCount() == 0 || !remnant.outline)
        return 0;
    Extent box;
    remnant.outline->extents(box, MaskAllPaths);
    Island* sheetIsland = remnant.outline->island(0);
    bool rectangle = remnant.outline->islandCount() == 1 && sheetIsland && IslandCorners(*sheetIsland).size() == 4;
    // An arc edge makes no rectangle, however many corners it has.
    for (int p = 0; rectangle && p < sheetIsland->paths.count(); ++p)
        for (int i = 0; sheetIsland->path(p) && i < sheetIsland->path(p)->count(); ++i)
            rectangle = rectangle && sheetIsland->path(p)->element(i) && sheetIsland->path(p)->element(i)->kind == KindLine;
    bool cut = false;
    for (Island* rip : piece->islands) {
        if (!rip)
            continue;
        // The cut's points in travel order: the first start, then the end of each piece. The
        // closing pieces are left out and only serve to find the kept side.
        std::vector<Point3> chain;
        Point3 nextAfterEnd;
        bool haveNext = false;
        for (IslandPath* path : rip->paths)
            for (int i = 0; path && i < path->count(); ++i) {
                PathElement* e = path->element(i);
                if (!path->name.equalsNoCase("NT0")) {
                    if (chain.empty())
                        chain.push_back(e->startPoint());
                    chain.push_back(e->endPoint());
                }
            }
        // The closing path's step away from the cut's end shows which way round the kept area lies.
        for (IslandPath* path : rip->paths)
            for (int i = 0; path && !haveNext && !chain.empty() && i < path->count(); ++i)
                if (path->name.equalsNoCase("NT0") && path->element(i)->startPoint().distanceTo(chain.back()) < 1e-6) {
                    nextAfterEnd = path->element(i)->endPoint();
                    haveNext = true;
                }
        auto onEdge = [&box](const Point3& p) {
            const double t = 1e-6;
            return std::fabs(p.x - box.minX()) <= t || std::fabs(p.x - box.maxX()) <= t ||
                   std::fabs(p.y - box.minY()) <= t || std::fabs(p.y - box.maxY()) <= t;
        };
        // Only the first rip applied can take this way, because box and rectangle describe the
        // outline as it was before any cut. Both ends must reach the edge, or there is no way
        // round it from one to the other.
        if (!cut && rectangle && haveNext && chain.size() >= 2 && onEdge(chain.front()) && onEdge(chain.back())) {
            // The free side: from the cut's end round the sheet's edge the other way to its start.
            const double perimeter = 2 * (box.width() + box.height());
            const double from = PerimeterPlace(chain.back(), box);
            const double to = PerimeterPlace(chain.front(), box);
            const double away = PerimeterPlace(nextAfterEnd, box);
            // One step along an edge is shorter than half the perimeter, so a smaller clockwise
            // distance means the kept area lies clockwise. In a box 200 by 100 with a cut from (0,
            // 60) to (200, 60) and the closing path going on to (200, 0), from is 340 and away
            // 400; 60 is below 300, so the free side is walked the other way.
            const bool keptClockwise = std::fmod(away - from + perimeter, perimeter) < perimeter / 2;
            const Point3 corners[4] = {Point3(box.minX(), box.minY()), Point3(box.minX(), box.maxY()),
                                       Point3(box.maxX(), box.maxY()), Point3(box.maxX(), box.minY())};
            const double places[4] = {0, box.height(), box.height() + box.width(), 2 * box.height() + box.width()};
            std::vector<std::pair<double, Point3>> passed;
            for (int c = 0; c < 4; ++c) {
                // Distance from the cut's end to the corner walking the free way.
                const double d = keptClockwise ? std::fmod(from - places[c] + perimeter, perimeter)
                                               : std::fmod(places[c] - from + perimeter, perimeter);
                const double span = keptClockwise ? std::fmod(from - to + perimeter, perimeter)
                                                  : std::fmod(to - from + perimeter, perimeter);
                // Corners within the span from the cut's end to its start belong to the free side;
                // one that coincides with an end is already in the chain. In the same box the span
                // is 280: (200, 100) at 40 and (0, 100) at 240 pass, and the other two, at 340 and
                // 540, do not.
                if (d > 1e-6 && d < span - 1e-6)
                    passed.push_back({d, corners[c]});
            }
            std::sort(passed.begin(), passed.end(), [](const auto& a, const auto& b) { return a.first < b.first; });
            RipPolygon polygon = chain;
            for (const auto& corner : passed)
                polygon.push_back(corner.second);
            auto* island = new Island(IslandOuter);
            auto* path = new IslandPath(sheetIsland->paths.count() > 0 && sheetIsland->path(0)
                                            ? sheetIsland->path(0)->name.c_str()
                                            : "CT");
            for (size_t i = 0; i < polygon.size(); ++i)
                path->append(LineElement::fromPoints(polygon[i], polygon[(i + 1) % polygon.size()]));
            island->appendPath(path);
            island->invalidate(true);
            island->orient();
            // This deletes the island sheetIsland points to, so its path name has to be read
            // before. cut and rectangle are both true from here on, which keeps later rips out of
            // the two branches that use the pointer and makes them holes.
            remnant.outline->islands.deleteAllObjects();
            remnant.outline->appendIsland(island);
            cut = true;
            continue;
        }
        if (!rectangle && sheetIsland) {
            const String name = sheetIsland->paths.count() > 0 && sheetIsland->path(0) ? sheetIsland->path(0)->name
                                                                                      : String("CT");
            if (Island* kept = ClipOutlineByRip(*sheetIsland, *rip, name.c_str())) {
                // The old contour goes only after the clipped one has been built from it.
                // sheetIsland then follows the new one, so that a further rip cuts the outline
                // already cut back.
                remnant.outline->islands.removeAt(0, true);
                remnant.outline->islands.insertAt(kept, 0);
                sheetIsland = kept;
                cut = true;
                continue;
            }
        }
        // A rip inside the sheet's edge keeps its area as a hole of the remnant.
        Island* hole = rip->clone();
        // The hole is a copy because the rip itself is deleted with piece on return. Renaming
        // gives the cut and its closing path one name, so the whole ring counts as the hole's
        // contour.
        hole->kind = IslandInner;
        hole->renamePaths("CT");
        hole->invalidate(true);
        hole->orient();
        remnant.outline->appendIsland(hole);
        cut = true;
    }
    remnant.outline->removeLeads();
    remnant.outline->invalidate(true, true, false);
    // Occupied parts the remnant no longer holds take no part.
    if (remnant.occupiedParts)
        for (int p = 0; p < remnant.occupiedParts->count(); ++p) {
            Part* part = remnant.occupiedParts->part(p);
            if (!part || !part->included)
                continue;
            // The middle of the part's box decides: a box from (100, 20) to (140, 60) is tested at
            // (120, 40). A part reaching over the new edge stays in while its centre is inside;
            // the others are only switched off and remain in the list.
            Extent partBox;
            part->extents(partBox, MaskSelectableAll);
            const Point3 centre((partBox.minX() + partBox.maxX()) / 2, (partBox.minY() + partBox.maxY()) / 2);
            if (!remnant.outline->containsPoint(centre, false))
                part->included = 0;
        }
    return cut ? 1 : 0;
}
