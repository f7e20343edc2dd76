#pragma once
// Checks a sheet run's placements cell by cell: every copy inside the usable cells and no cell taken twice.
// Raster rows are scan lines and spans closed, so parts may share a boundary line: a cell counts as taken
// when the scan lines below and above it both cover it.

#include "nesting/NestCandidate.h"
#include "nesting/SheetRun.h"

#include <gtest/gtest.h>

#include <set>
#include <utility>

namespace nesttest {

inline ::testing::AssertionResult PlacementsApartAndInside(const SheetRun& run)
{
    std::set<std::pair<int32_t, int32_t>> taken;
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
                            if (!taken.insert({cx, cy}).second)
                                return ::testing::AssertionFailure()
                                       << "placement " << index << " copy " << k << " overlaps at " << cx << "," << cy;
                        }
        ++index;
    }
    return ::testing::AssertionSuccess();
}

} // namespace nesttest
