// Chop lines: straight lines across or along a sheet at regular spacing, of which only the pieces lying in
// the skeleton (between and around the parts) are cut, so that the skeleton comes off the table in pieces.
//
// The machine record keeps the chop-line settings as its web-cut fields: web cut on, by count, the counts
// and spacings along x and y, and the web cut value as the end margin.

#include "nesting/ChopLine.h"
#include "nesting/Sheet.h"

#include "database/Units.h"
#include "geometry/ElementIterator.h"
#include "geometry/Island.h"
#include "geometry/LineElement.h"
#include "geometry/Part.h"
#include "tables/machines/Machine.h"

#include <algorithm>
#include <cmath>
#include <memory>
#include <vector>

namespace {

// The part chop lines are computed against: the rip piece, else a copy of the sheet outline.
std::unique_ptr<Part> ChopOutlinePart(const Sheet& sheet)
{
    if (Part* piece = sheet.ripPiece())
        return std::unique_ptr<Part>(piece);
    return std::unique_ptr<Part>(sheet.outline ? sheet.outline->clone() : nullptr);
}

struct ChopHit {
    Point3 point;
    double along = 0;           // distance from the probe's start
    Island* island = nullptr;   // not owned
    Point3 offset;              // where the island's copy lies
    double area = 0;
};

// Where the probe meets the island's contour (moved by the offset), each place once, in order along the
// probe. For a part, only the places where the probe passes from outside the part to inside or back: a
// corner it only touches is no hit, a corner it passes through is one.
void CollectHits(Island& island, LineElement& probe, const char* layers, const Point3& offset, bool part,
                 std::vector<ChopHit>& hits)
{
    const bool moved = offset.x != 0 || offset.y != 0;
    DynPtrArray<ContourHit> found;
    island.elementCrossings(probe, 2147483647.0, &found, layers, moved ? &offset : nullptr);
    const Point3 start = probe.startPoint();
    const Point3 end = probe.endPoint();
    const double length = start.distanceTo(end);
    const Point3 unit((end.x - start.x) / length, (end.y - start.y) / length);
    const double t = 10 * CurrentUnits().tolerance();
    std::vector<double> places;
    for (ContourHit* hit : found)
        if (hit)
            places.push_back(start.distanceTo(hit->point));
    found.deleteAllObjects();
    // Corners lying on the probe: a contour may count a corner for neither of its two pieces.
    for (IslandPath* path : island.paths) {
        if (!path)
            continue;
        if (layers) {
            String layer(path->name);
            layer.keepRange(1, 2);
            if (String(layers).find(layer.c_str()) <= 0)
                continue;
        }
        for (int i = 0; i < path->count(); ++i) {
            const PathElement* element = path->element(i);
            if (!element)
                continue;
            const Point3 p = element->startPoint().plus(offset);
            const double u = (p.x - start.x) * unit.x + (p.y - start.y) * unit.y;
            const double off = std::fabs((p.x - start.x) * unit.y - (p.y - start.y) * unit.x);
            if (off <= t && u >= 0 && u <= length)
                places.push_back(u);
        }
    }
    std::sort(places.begin(), places.end());
    const double area = part ? std::fabs(island.signedArea()) : 0;
    double last = -1e300;
    for (double u : places) {
        if (u - last <= t)
            continue;
        last = u;
        if (part) {
            const Point3 before(start.x + unit.x * (u - 5 * t) - offset.x, start.y + unit.y * (u - 5 * t) - offset.y);
            const Point3 after(start.x + unit.x * (u + 5 * t) - offset.x, start.y + unit.y * (u + 5 * t) - offset.y);
            if (island.containsPoint(before, nullptr) == island.containsPoint(after, nullptr))
                continue;
        }
        hits.push_back({Point3(start.x + unit.x * u, start.y + unit.y * u), u, &island, offset, area});
    }
}

bool ValuesWithin(const std::vector<double>& used, double value, double tolerance)
{
    for (double v : used)
        if (std::fabs(v - value) <= tolerance)
            return true;
    return false;
}

} // namespace

int Sheet::chopLineCount() const
{
    return layouts.cutPaths.layoutRecords.count();
}

ChopLine* Sheet::chopLineAt(int index) const
{
    const auto& records = layouts.cutPaths.layoutRecords;
    if (index < 0 || index >= records.count())
        return nullptr;
    return dynamic_cast<ChopLine*>(records.at(index));
}

int Sheet::addChopLine(ChopLine* line)
{
    const int index = chopLineCount();
    layouts.cutPaths.layoutRecords.insertAt(line);
    return index;
}

int Sheet::removeChopLine(int index)
{
    if (index < 0 || index >= chopLineCount())
        return -1;
    layouts.cutPaths.layoutRecords.removeAt(index, true);
    return index;
}

int Sheet::chopLineNear(bool across, double position, double tolerance) const
{
    int best = -1;
    double bestDistance = tolerance;
    for (int i = 0; i < chopLineCount(); ++i) {
        const ChopLine* line = chopLineAt(i);
        if (!line || (line->across != 0) != across)
            continue;
        const double d = std::fabs(line->position - position);
        if (d < bestDistance) {
            bestDistance = d;
            best = i;
        }
    }
    return best;
}

int Sheet::placeChopLine(bool across, double position, double tolerance)
{
    const int replaced = chopLineNear(across, position, tolerance);
    if (replaced >= 0)
        removeChopLine(replaced);
    return addChopLine(new ChopLine(position, across));
}

void Sheet::resetChopLines()
{
    for (int i = 0; i < chopLineCount(); ++i)
        if (ChopLine* line = chopLineAt(i))
            line->reset();
}

void Sheet::buildChopLines(const Machine* machine)
{
    if (machine && machine->webCutOn) {
        std::unique_ptr<Part> part = ChopOutlinePart(*this);
        const double tolerance = CurrentUnits().isMetric() ? 25.0 : 1.0;
        deleteChopLines();
        annotations.deleteAllObjects();
        std::vector<double> usedY, usedX;
        for (int i = 0; part && i < part->islandCount(); ++i) {
            Island* island = part->island(i);
            if (!island)
                continue;
            Extent box;
            island->extents(box, MaskAllPaths);
            double dx = machine->webCutSpacingX, dy = machine->webCutSpacingY;
            if (machine->webCutByCount) {
                dx = machine->webCutCountX != 0 ? box.width() / machine->webCutCountX : 0;
                dy = machine->webCutCountY != 0 ? box.height() / machine->webCutCountY : 0;
            }
            const double margin = machine->webCutValue;
            // A spacing too small for the sheet would make lines without end: no line is closer than the
            // tolerance to another anyway.
            if (std::fabs(dy) > 0 && std::isfinite(dy) && box.height() / std::fabs(dy) < 100000)
                for (double y = box.minY() + std::fabs(dy); y < box.maxY() - margin; y += std::fabs(dy))
                    if (!ValuesWithin(usedY, y, tolerance)) {
                        usedY.push_back(y);
                        addChopLine(new ChopLine(y, true));
                    }
            if (std::fabs(dx) > 0 && std::isfinite(dx) && box.width() / std::fabs(dx) < 100000)
                for (double x = box.minX() + std::fabs(dx); x < box.maxX() - margin; x += std::fabs(dx))
                    if (!ValuesWithin(usedX, x, tolerance)) {
                        usedX.push_back(x);
                        addChopLine(new ChopLine(x, false));
                    }
        }
    }
    computeChopLines(true);
    // The part list is rebuilt on demand; its use count is left as it is. The cut paths lose the islands
    // it held with it.
    if (partList) {
        delete partList;
        partList = nullptr;
        layouts.clearCutPathIslands();
    }
}

int Sheet::computeChopLines(bool force)
{
    if (chopLineCount() == 0)
        return 0;
    std::unique_ptr<Part> part = ChopOutlinePart(*this);
    if (!part)
        return 0;
    layouts.indexCutPaths();
    // Cut paths already bound to islands (a view's working parts) are where their parts lie: binding them
    // afresh would take them from their owner.
    bool bound = false;
    for (CutPath* cut : layouts.cutPaths.paths)
        bound = bound || (cut && cut->island);
    std::unique_ptr<PartList> placed(bound ? nullptr : placeCutPathIslands());
    int any = 0;
    for (int i = 0; i < chopLineCount(); ++i)
        if (ChopLine* line = chopLineAt(i))
            if (computeChopLine(*line, force, *part))
                any = 1;
    if (placed)
        layouts.clearCutPathIslands();
    return any;
}

int Sheet::computeChopLine(ChopLine& line, bool force, Part& outlinePart)
{
    if (!outline || (line.computed && !force))
        return 0;
    line.reset();
    const Extent box = extent(false);
    std::unique_ptr<LineElement> probe(
        line.across ? new LineElement(box.minX() - 100, line.position, box.maxX() + 100, line.position)
                    : new LineElement(line.position, box.minY() - 100, line.position, box.maxY() + 100));

    std::vector<ChopHit> partHits;
    for (CutPath* cut : layouts.cutPaths.paths) {
        if (!cut || !cut->island || cut->island->kind != IslandOuter)
            continue;
        const NestLayout* layout = layouts.layout(cut->layoutIndex);
        const int n = layout ? std::max(1, int(layout->copies)) : 1;
        for (int c = 0; c < n; ++c)
            CollectHits(*cut->island, *probe, "CT,BT", Point3(0, c * (layout ? layout->pitch : 0)), true, partHits);
    }
    if (occupiedParts)
        for (int p = 0; p < occupiedParts->count(); ++p)
            if (Part* occupied = occupiedParts->part(p); occupied && occupied->included)
                for (Island* island : occupied->islands)
                    if (island)
                        CollectHits(*island, *probe, "CT,BT", Point3(), true, partHits);
    // A hit on an island that lies inside an island met before (a hole, a part in a hole) does not count.
    std::stable_sort(partHits.begin(), partHits.end(),
                     [](const ChopHit& a, const ChopHit& b) { return a.area > b.area; });
    std::vector<ChopHit> hits;
    for (const ChopHit& hit : partHits) {
        bool inside = false;
        for (const ChopHit& earlier : hits) {
            if (earlier.island == hit.island)
                continue;
            if (earlier.area <= hit.area)
                continue;
            // Only an island whose box holds the other's can hold it.
            Extent outerBox, innerBox;
            earlier.island->extents(outerBox, MaskSelectableContour);
            hit.island->extents(innerBox, MaskSelectableContour);
            outerBox.offset(earlier.offset);
            innerBox.offset(hit.offset);
            outerBox.inflate(10 * CurrentUnits().tolerance());
            if (!outerBox.contains(innerBox.min) || !outerBox.contains(innerBox.max))
                continue;
            std::unique_ptr<Island> outer(earlier.island->clone());
            outer->move(earlier.offset);
            std::unique_ptr<Island> inner(hit.island->clone());
            inner->move(hit.offset);
            if (outer->encloses(*inner, true)) {
                inside = true;
                break;
            }
        }
        if (!inside)
            hits.push_back(hit);
    }
    for (Island* island : outlinePart.islands)
        if (island)
            CollectHits(*island, *probe, nullptr, Point3(), false, hits);

    std::stable_sort(hits.begin(), hits.end(), [](const ChopHit& a, const ChopHit& b) { return a.along < b.along; });
    // Two hits at one place (a part meeting another, or the sheet's edge): the line runs on there.
    for (size_t i = 0; i + 1 < hits.size();) {
        if (hits[i].point.equals(hits[i + 1].point))
            hits.erase(hits.begin() + long(i), hits.begin() + long(i) + 2);
        else
            ++i;
    }
    int made = 0;
    for (size_t j = 0; j + 1 < hits.size(); j += 2) {
        line.segments.insertAt(LineElement::fromPoints(hits[j].point, hits[j + 1].point));
        made = 1;
    }
    line.computed = 1;
    return made;
}
