/*
 * Turns a sheet's usable outline into cell rasters of free space, cuts placed parts out of them,
 * and passes the recorded placements to their candidates as layouts. InitRemnantSheet comes first:
 * it sets cellSize and fills the free list that the later steps index. recordPlacement then
 * subtracts a placement and can have splitRegions replace the cut raster by its connected regions.
 * Placements refer to free rasters by list position, and a split may erase, replace or append
 * entries, so the order of those changes matters. commit works from the placements and the strip
 * settings, without consulting the free rasters.
 */
#include "nesting/SheetRun.h"

#include "foundation/Dictionary.h"
#include "geometry/GeometryHooks.h"
#include "geometry/Island.h"
#include "geometry/Part.h"
#include "nesting/NestGroup.h"
#include "nesting/NestLayout.h"
#include "nesting/NestOptions.h"
#include "nesting/NestViewSenders.h"
#include "nesting/Sheet.h"
#include "tables/machines/RectangleParts.h"
#include "nesting/NestRasteriser.h"

#include <algorithm>
#include <cmath>
#include <numeric>

namespace {

// Status while a remnant's occupied parts are taken out of its free space, and while the free space is
// split into its regions.
constexpr const char* InitialisingRemnantText = "Initialising Remnant Sheet";
constexpr int TextFindingFreeRegions = 1028;
// Placements as they are recorded, in the progress view.
constexpr uint32_t RecordedPlacementColour = 0xFFFFFF;

Extent SheetRunBox(const Part& part, uint32_t mask = OutlineMask)
{
    Extent box;
    const_cast<Part&>(part).extents(box, mask);
    return box;
}

// Spans of a raster in row order, each with the component it belongs to: spans of consecutive rows that
// overlap by at least one cell are joined.
struct RegionSpan {
    int32_t y;
    CellSpan span;
};

// Union-find lookup: a root is its own parent. Each step first points i at its grandparent, which
// shortens the chain for later lookups, so parent is modified even by a plain query.
int FindRegion(std::vector<int>& parent, int i)
{
    while (parent[size_t(i)] != i) {
        parent[size_t(i)] = parent[size_t(parent[size_t(i)])];
        i = parent[size_t(i)];
    }
    return i;
}

} // namespace

SheetRun::SheetRun(NestGroup* group, double gap, const Part& usable, const std::vector<const Part*>& occupied,
                   int machineKind)
    : machineKind(machineKind), gap(gap), group(group), outline(usable.clone())
{
    for (const Part* p : occupied)
        if (p) {
            obstacles.emplace_back(GrownPartCopy(*p, gap));
            // The flag is carried over to the grown copy because InitRemnantSheet reads it there
            // to decide whether the obstacle is cut out.
            obstacles.back()->included = p->included;
        }
    rectangular = ShapeClassOf(*outline) == ShapeRectangular ? 1 : 0;
    // With a gap of 10, a rectangle is inset by 10 and any other shape by 15. The shape is
    // classified before turning, and outline and inner are then turned alike so that they stay
    // aligned.
    inner.reset(GrownPartCopy(*outline, -(rectangular ? gap : 1.5 * gap)));
    OrientForMachine(*outline, machineKind);
    OrientForMachine(*inner, machineKind);
}

namespace {

// The edge margin applies only to the whole outline; a first strip is taken as its plain box. If
// no inset copy comes back, the outline stays at full size, and a sheet without an outline yields
// an empty part.
std::unique_ptr<Part> UsableOutline(Sheet& sheet)
{
    if (sheet.stripCount() == 1 || CopiesCountAsPieces()) {
        std::unique_ptr<Part> whole(sheet.outline ? sheet.outline->clone() : new Part);
        const double margin = InstalledNestOptions().edgeMargin;
        if (margin > 0)
            if (Part* inset = GrownPartCopy(*whole, -margin))
                whole.reset(inset);
        return whole;
    }
    return std::unique_ptr<Part>(MakeRectanglePart(sheet.stripBox(0), IslandOuter, "CT", 0));
}

std::vector<const Part*> OccupiedParts(const Sheet& sheet)
{
    std::vector<const Part*> parts;
    if (sheet.occupiedParts)
        for (int i = 0; i < sheet.occupiedParts->count(); ++i)
            parts.push_back(sheet.occupiedParts->part(i));
    return parts;
}

} // namespace

// The temporary outline lives until the delegated constructor has returned, which is long enough
// because that constructor clones it.
SheetRun::SheetRun(NestGroup* group, double gap, Sheet& target, int machineKind)
    : SheetRun(group, gap, *UsableOutline(target), OccupiedParts(target), machineKind)
{
    sheet = &target;
    layoutMode = CopiesCountAsPieces();
}

SheetRun::~SheetRun() = default;

int SheetRun::commit()
{
    int added = 0;
    for (const auto& p : placements) {
        if (!p->candidate)
            continue;
        int copies = 1;
        double pitch = 0;
        // In layout mode the repeat comes from the placement, whose pitch is in cells: 40 cells of
        // 0.5 give 20. Otherwise a strip mode repeats each placement over all strips at the strip
        // length, and without one there is a single copy.
        if (layoutMode) {
            copies = p->copies;
            pitch = p->pitch * cellSize;
        } else if (sheet && sheet->stripSettings.mode != 0) {
            copies = sheet->stripCount();
            pitch = sheet->stripLength();
        }
        if (p->hasWorldPosition()) {
            // A world position is the outline's own corner, not its quad's.
            const Point3 excess = p->candidate->quadCornerExcess(p->quad);
            added += p->candidate->commitToSheet(*this, Point3(p->world.x - excess.x, p->world.y - excess.y),
                                                 p->quad, copies, pitch);
        } else {
            added += p->candidate->commitAtCell(*this, p->cell, p->quad, copies, pitch);
        }
    }
    return added;
}

int SheetRun::InitRemnantSheet(double c)
{
    cellSize = c;
    const auto [w, h] = group ? group->smallestExtent(0) : std::pair<double, double>{NoCell, NoCell};
    if (w != NoCell && h != NoCell) {
        smallestPartCells[0] = CellsOfLength(w, c);
        smallestPartCells[1] = CellsOfLength(h, c);
        grownPartCells[0] = CellsOfLength(w + 2 * gap, c);
        grownPartCells[1] = CellsOfLength(h + 2 * gap, c);
    } else {
        // With no smallest part to measure, only the gap sets the grown size, and
        // smallestPartCells keeps the values it had.
        grownPartCells[0] = grownPartCells[1] = CellsOfLength(gap, c);
    }
    const Extent box = SheetRunBox(*outline);
    const Extent innerBox = SheetRunBox(*inner);
    // A cell so fine that the sheet's cells leave the 32-bit range would wrap every position: refused,
    // with no free space, for the caller to say so.
    free.clear();
    // The span is measured from the origin unless the box begins below it, so the sheet's offset
    // counts too: a box from 100 to 300 is tested as 300, one from -50 to 300 as 350.
    if (!NestRaster::cellRangeFits(box.maxX() - std::min(0.0, box.minX()), box.maxY() - std::min(0.0, box.minY()), c))
        return 0;
    const IntPoint corner(CellsOfLength(box.minX(), c), CellsOfLength(box.minY(), c));
    const IntPoint full(CellsOfLength(box.width(), c), CellsOfLength(box.height(), c));
    const IntPoint innerSize(CellsOfLength(innerBox.width(), c), CellsOfLength(innerBox.height(), c));
    // Centres the inner cells within the outline's cells. With 101 cells outside, 96 inside and
    // the corner at 0, the halved difference truncates to 2, so the box runs from 2 to 98 and the
    // odd cell falls on the far side.
    const IntPoint o((full.x - innerSize.x) / 2 + corner.x, (full.y - innerSize.y) / 2 + corner.y);
    usableCellBox = IntRect(o.x, o.y, o.x + innerSize.x, o.y + innerSize.y);

    auto raster = std::make_unique<NestRaster>(c);
    if (rectangular) {
        raster = std::make_unique<NestRaster>(c, innerSize.x, innerSize.y);
        raster->originX = o.x;
        raster->originY = o.y;
    } else {
        // Rasterised with the outline's corner on the origin, then put back at the corner's cells.
        std::unique_ptr<Part> moved(inner->clone());
        // The shift uses the outline's corner, not the inner part's, so the inset survives. It is
        // a whole number of cells, which lets the raster be put back exactly by adding the corner
        // to its origin.
        moved->move(Point3(-corner.x * c, -corner.y * c));
        NestRasteriser rows(moved.get(), c, full.x, full.y, true);
        rows.setElementMask(OutlineMask);
        rows.run(raster.get());
        raster->originX += corner.x;
        raster->originY += corner.y;
    }
    int subtracted = 0;
    NestProgressView* view = CurrentNestView();
    const String beforeObstacles = obstacles.empty() ? String() : NestViewSetStatus(view, InitialisingRemnantText);
    for (const auto& obstacle : obstacles) {
        // A part the remnant's outline leaves out is not cut from its free space either.
        if (!obstacle->included)
            continue;
        std::unique_ptr<Part> copy(obstacle->clone());
        OrientForMachine(*copy, machineKind);
        // The outline was turned to the machine about the origin, so the obstacle turned the same way
        // already stands where it belongs (mirroring its box once more inside the outline moved it).
        Extent e = SheetRunBox(*copy);
        const double x0 = e.minX(), x1 = e.maxX(), y0 = e.minY(), y1 = e.maxY();
        copy->move(Point3(-e.minX(), -e.minY()));
        NestRaster taken(c);
        NestRasteriser rows(copy.get(), c, CellsOfLength(x1 - x0, c), CellsOfLength(y1 - y0, c), true);
        rows.setElementMask(OutlineMask);
        rows.run(&taken);
        // The obstacle was rasterised with its corner on the origin, so its real corner is
        // supplied here in cells, truncated toward zero: 12.7 with cells of 0.5 becomes 25.
        raster->subtractPart(taken, int32_t(std::trunc(x0 / c)), int32_t(std::trunc(y0 / c)), 0);
        ++subtracted;
    }
    if (!obstacles.empty())
        NestViewSetStatus(view, beforeObstacles.c_str());
    // The full size is that of the outline, not of the inset shape, and splitRegions copies it to
    // every region.
    raster->fullWidth = full.x;
    raster->fullHeight = full.y;
    free.push_back(std::move(raster));
    // Without a subtracted obstacle the free space stays one raster and no area limit is applied.
    // After a split the list can be empty, and the result is still 1.
    if (subtracted > 0) {
        String text;
        text.format("%s", DictionaryText(TextFindingFreeRegions));
        const String beforeSplit = NestViewSetStatus(view, text.c_str());
        splitRegions(0, smallestFreeArea());
        NestViewSetStatus(view, beforeSplit.c_str());
    }
    return 1;
}

int SheetRun::subtractPlacement(const SheetPlacement& p)
{
    if (!p.candidate)
        return 0;
    const NestRaster* quad = p.candidate->quad(p.quad);
    if (!quad)
        return 0;
    // One more than the whole cells in the gap: a gap of 10 with cells of 4 gives 3.5, truncated
    // to 3.
    const int32_t minimum = int32_t(std::trunc(gap / cellSize + 1));
    int walked = 0;
    for (int i = 0; i < p.copies; ++i) {
        if (i >= int(p.freeIndices.size()))
            break;
        // Copy i lies i pitches further along y and is cut from its own raster. An index of -1
        // yields no raster, so that copy is skipped.
        NestRaster* target = freeRaster(p.freeIndices[size_t(i)]);
        if (!target)
            continue;
        walked += target->subtractPart(*quad, p.cell.x, p.cell.y + i * p.pitch, minimum);
    }
    return walked;
}

int SheetRun::recordPlacement(const SheetPlacement& p, bool split, int64_t minimumArea)
{
    const int walked = subtractPlacement(p);
    // The record is a copy, so marking indices below leaves the caller's placement unchanged. A
    // placement without a candidate cuts nothing but is still recorded; commit passes over it.
    auto record = std::make_unique<SheetPlacement>(p);
    if (split) {
        std::vector<int32_t> indices = record->freeIndices;
        // Highest index first, because an erased entry moves those behind it down: for 1 and 3,
        // erasing 1 first would leave 3 naming the former 4. New regions go to the end and disturb
        // no lower index. Duplicates are dropped so that no raster is split twice.
        std::sort(indices.begin(), indices.end(), std::greater<>());
        indices.erase(std::unique(indices.begin(), indices.end()), indices.end());
        for (int32_t index : indices) {
            if (index < 0 || !splitRegions(index, minimumArea))
                continue;
            for (int32_t& used : record->freeIndices)
                if (used == index)
                    used = -1;
        }
    }
    NestSearchOption shown;
    shown.candidate = record->candidate;
    shown.quad = record->quad;
    shown.corner = record->cell;
    shown.copies = record->copies;
    shown.step = record->pitch;
    NestViewDrawOption(CurrentNestView(), RecordedPlacementColour, shown);
    placements.push_back(std::move(record));
    return walked;
}

// Answers true when entry k was erased or now starts at another row, which tells recordPlacement
// to retire the index; false also covers an index without a raster.
bool SheetRun::splitRegions(int k, int64_t minimumArea)
{
    NestRaster* r = freeRaster(k);
    if (!r)
        return false;
    std::vector<RegionSpan> spans;
    std::vector<int> rowStart;   // first span index of each stored row, plus the end
    for (int row = 0; row < r->rowCount(); ++row) {
        rowStart.push_back(int(spans.size()));
        if (const SpanList* list = r->rowAt(row))
            for (const CellSpan& s : list->all())
                spans.push_back(RegionSpan{r->originY + row, s});
    }
    // The extra entry gives the last row an end. A row without spans has equal start and end, so
    // nothing is joined across it.
    rowStart.push_back(int(spans.size()));
    std::vector<int> parent(spans.size());
    std::iota(parent.begin(), parent.end(), 0);
    for (int row = 1; row < r->rowCount(); ++row) {
        // Both rows are sorted: a forward walk meets every overlapping pair.
        int a = rowStart[size_t(row - 1)];
        int b = rowStart[size_t(row)];
        const int aEnd = rowStart[size_t(row)];
        const int bEnd = rowStart[size_t(row + 1)];
        while (a < aEnd && b < bEnd) {
            if (SpanOverlap(spans[size_t(a)].span, spans[size_t(b)].span) > 0)
                parent[size_t(FindRegion(parent, a))] = FindRegion(parent, b);
            // The span that ends first can meet nothing further in the other row. With 0-10 and
            // 20-30 above 5-25, the walk joins the first pair, steps a, then joins the second,
            // making one region of all three.
            if (spans[size_t(a)].span.end < spans[size_t(b)].span.end)
                ++a;
            else
                ++b;
        }
    }
    // Regions in the order of their first span.
    std::vector<int> regionOf(spans.size(), -1);
    std::vector<std::unique_ptr<NestRaster>> regions;
    std::vector<int> rootRegion(spans.size(), -1);
    for (size_t i = 0; i < spans.size(); ++i) {
        const int root = FindRegion(parent, int(i));
        if (rootRegion[size_t(root)] < 0) {
            rootRegion[size_t(root)] = int(regions.size());
            // Spans are in row order, so the first one met for a root lies in the region's
            // lowest-numbered row, and the region can start there.
            auto region = std::make_unique<NestRaster>(*r, 0, spans[i].y - r->originY);
            region->fullWidth = r->fullWidth;
            region->fullHeight = r->fullHeight;
            regions.push_back(std::move(region));
        }
        regions[size_t(rootRegion[size_t(root)])]->addSpanAt(spans[i].span, spans[i].y);
    }
    std::vector<std::unique_ptr<NestRaster>> kept;
    for (auto& region : regions) {
        region->normalise(true);
        if (region->area >= minimumArea)
            kept.push_back(std::move(region));
    }
    const int32_t formerOriginY = r->originY;
    if (kept.empty()) {
        free.erase(free.begin() + k);
        return true;
    }
    // Compared before the assignment below, which destroys the raster r points to. The first kept
    // region takes over entry k, whatever its size.
    const bool moved = kept.front()->originY != formerOriginY;
    free[size_t(k)] = std::move(kept.front());
    for (size_t i = 1; i < kept.size(); ++i)
        free.push_back(std::move(kept[i]));
    return moved;
}

// Gives the cell area of quad 0's used box for the last candidate in the group that still has a
// copy: 30 by 20 gives 600, and splitRegions then drops regions below 600. With no such candidate
// it is 0, which sets no lower limit.
int64_t SheetRun::smallestFreeArea() const
{
    if (!group)
        return 0;
    for (int i = group->countCandidates(255) - 1; i >= 0; --i) {
        PartCandidate* c = group->candidateAt(i);
        if (!c || !c->takeCopies(1))
            continue;
        // The copy was taken only to test availability and goes straight back, leaving the count
        // as it was.
        c->returnCopies(1);
        const NestRaster* q = c->quad(0);
        return q ? int64_t(q->usedWidth) * q->usedHeight : 0;
    }
    return 0;
}

// All or nothing: copies are reserved for every placement before any is added to the other run. If
// the third reservation fails, the first two are returned and the other run is untouched. Only
// placements are copied; the other run's free rasters are not cut.
bool SheetRun::repeatOn(SheetRun& other)
{
    std::vector<std::pair<PartCandidate*, int32_t>> taken;
    bool ok = true;
    for (const auto& p : placements) {
        const int32_t n = layoutMode ? p->copies : 1;
        const bool inGroup = group && p->candidate && p->candidate->isIn(group->candidateList());
        if (!inGroup || !p->candidate->takeCopies(n)) {
            ok = false;
            break;
        }
        taken.emplace_back(p->candidate, n);
    }
    if (!ok) {
        for (auto& [candidate, n] : taken)
            candidate->returnCopies(n);
        return false;
    }
    for (const auto& p : placements)
        other.placements.push_back(std::make_unique<SheetPlacement>(*p));
    return true;
}

// Compares bounding boxes within the unit tolerance, not contours. The strict form also requires
// the same position and no obstacles on either run.
bool SheetRun::isEquivalent(const SheetRun& other, bool strict) const
{
    constexpr uint32_t EquivalenceMask = 172;
    const Extent a = SheetRunBox(*outline, EquivalenceMask);
    const Extent b = SheetRunBox(*other.outline, EquivalenceMask);
    const double tolerance = UnitTolerance();
    const bool sameSize = std::fabs(a.width() - b.width()) <= tolerance && std::fabs(a.height() - b.height()) <= tolerance;
    if (!strict)
        return sameSize;
    return sameSize && std::fabs(a.minX() - b.minX()) <= tolerance && std::fabs(a.minY() - b.minY()) <= tolerance &&
           obstacles.empty() && other.obstacles.empty();
}

IntRect SheetRun::freeBox(int k) const
{
    const NestRaster* r = freeRaster(k);
    if (!r)
        return IntRect();
    return IntRect(r->originX, r->originY, r->originX + r->usedWidth, r->originY + r->usedHeight);
}
