#pragma once
// Whether a raster covers cell (x, y): rows are scan lines and spans closed, so a cell is covered when the
// scan lines below and above it both cover it.
inline bool RasterCoversCell(const NestRaster& raster, int32_t x, int32_t y)
{
    auto covers = [&](int32_t row) {
        const SpanList* list = raster.rowAtY(row);
        if (!list)
            return false;
        for (const CellSpan& s : list->all())
            if (s.start + raster.originX <= x && x + 1 <= s.end + raster.originX)
                return true;
        return false;
    };
    return covers(y) && covers(y + 1);
}

// Checks a sheet run's placements cell by cell: every copy inside the usable cells (and inside the given
// free raster of the sheet as it was, occupied parts taken out), and no cell taken twice. With linesApart no
// stretch of a scan line is covered by two copies either: an outline is only known on its lines, so two
// copies sharing a line may overlap between the lines.

#include "nesting/NestCandidate.h"
#include "nesting/NestGroup.h"
#include "nesting/SheetRun.h"
#include "nesting/tests/NestingTestKit.h"

#include <gtest/gtest.h>

#include <map>
#include <memory>
#include <set>
#include <utility>
#include <vector>

namespace nesttest {

inline ::testing::AssertionResult PlacementsApartAndInside(const SheetRun& run, const NestRaster* free = nullptr,
                                                           bool linesApart = false)
{
    std::set<std::pair<int32_t, int32_t>> taken;
    std::map<std::pair<int32_t, int32_t>, int> onLines;
    const IntRect usable = run.usableCellBox;
    int index = 0;
    for (const auto& p : run.placementList()) {
        const NestRaster* quad = p->candidate ? p->candidate->quad(p->quad) : nullptr;
        if (!quad)
            return ::testing::AssertionFailure() << "placement " << index << " without a quad";
        auto covers = [&](int r, int32_t x) {
            const SpanList* row = quad->rowAt(r);
            if (!row)
                return false;
            for (const CellSpan& s : row->all())
                if (s.start <= x && x + 1 <= s.end)
                    return true;
            return false;
        };
        for (int32_t k = 0; k < p->copies && linesApart; ++k)
            for (int r = 0; r < quad->rowCount(); ++r)
                if (const SpanList* row = quad->rowAt(r))
                    for (const CellSpan& s : row->all())
                        for (int32_t x = s.start; x < s.end; ++x) {
                            const int32_t cx = p->cell.x + quad->originX + x;
                            const int32_t cy = p->cell.y + k * p->pitch + quad->originY + r;
                            const auto [at, fresh] = onLines.insert({{cx, cy}, index});
                            if (!fresh && at->second != index)
                                return ::testing::AssertionFailure()
                                       << "placement " << index << " copy " << k << " shares a line at " << cx << ","
                                       << cy << " with placement " << at->second;
                        }
        for (int32_t k = 0; k < p->copies; ++k)
            for (int r = 0; r + 1 < quad->rowCount(); ++r)
                if (const SpanList* row = quad->rowAt(r))
                    for (const CellSpan& s : row->all())
                        for (int32_t x = s.start; x < s.end; ++x) {
                            if (!covers(r + 1, x))
                                continue;
                            const int32_t cx = p->cell.x + quad->originX + x;
                            const int32_t cy = p->cell.y + k * p->pitch + quad->originY + r;
                            if (cx < usable.left || cx >= usable.right || cy < usable.top || cy >= usable.bottom)
                                return ::testing::AssertionFailure()
                                       << "placement " << index << " copy " << k << " leaves the sheet at " << cx
                                       << "," << cy;
                            if (free && !RasterCoversCell(*free, cx, cy))
                                return ::testing::AssertionFailure()
                                       << "placement " << index << " copy " << k << " is on a taken cell at " << cx
                                       << "," << cy;
                            if (!taken.insert({cx, cy}).second)
                                return ::testing::AssertionFailure()
                                       << "placement " << index << " copy " << k << " overlaps at " << cx << "," << cy;
                        }
        ++index;
    }
    return ::testing::AssertionSuccess();
}

// A group of geometry candidates and a sheet run over a plain (or occupied) rectangular sheet, with the
// options the strategy tests run on: no part gap, every row tried.
class StrategyTest : public NestingTest {
protected:
    PartCandidate* add(std::unique_ptr<Part> shape, int copies, double cell, int32_t orientations = 15)
    {
        shapes.push_back(std::move(shape));
        PartCandidate* c = group->addCandidate(std::make_unique<PartCandidate>(*shapes.back(), copies, false, 360));
        c->prepare(0, cell, Point3());
        c->allowedOrientations = orientations;
        return c;
    }
    PartCandidate* addRectangle(double w, double h, int copies, double cell, int32_t orientations = 15)
    {
        return add(std::unique_ptr<Part>(MakeRectanglePart(Extent::fromBounds(0, 0, w, h), IslandOuter, "CT", 0)),
                   copies, cell, orientations);
    }
    SheetRun& sheetRun(double w, double h, double cell, const std::vector<Extent>& occupied = {})
    {
        outline.reset(SheetOutline(w, h, "S"));
        std::vector<const Part*> parts;
        for (const Extent& e : occupied) {
            shapes.emplace_back(MakeRectanglePart(e, IslandOuter, "CT", 0));
            parts.push_back(shapes.back().get());
        }
        run = std::make_unique<SheetRun>(group.get(), 0, *outline, parts);
        run->InitRemnantSheet(cell);
        return *run;
    }
    NestOptions chosen()
    {
        NestOptions o = options();
        o.partGap = 0;
        o.autoNest.positionStep = 1;
        return o;
    }
    void freshGroup()
    {
        run.reset();
        group = std::make_unique<NestGroup>();
    }

    std::vector<std::unique_ptr<Part>> shapes;
    std::unique_ptr<Part> outline;
    std::unique_ptr<SheetRun> run;
    std::unique_ptr<NestGroup> group = std::make_unique<NestGroup>();
};

} // namespace nesttest
