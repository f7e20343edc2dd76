#pragma once
// The strip strategy: horizontal strips of parts on the cell raster. A strip starts at the left with one
// part whose height sets the strip's; parts of at least three quarters of that height join it on the right,
// each slid left against its neighbour; a full strip drops onto the strip below as far as the profiles let.
// Heights and widths are raster boxes: neighbours share their boundary line, as the raster fit allows.

#include "foundation/IntGeometry.h"
#include "nesting/NestRaster.h"
#include "nesting/NestStrategy.h"

#include <vector>

struct StripEntry {
    int32_t candidate = -1;
    int32_t quad = 0;
    int32_t slide = 0;
    int64_t waste = 0;
    double usage = 0;
    IntRect box;
    int32_t xCell = 0;
};

class StripStrategy : public NestStrategy {
public:
    StripStrategy() : NestStrategy(StrategyKindStrip) {}
    int run(SheetRun& sheetRun, const NestOptions& options, const NestStopFlag* stop, bool isDefault) override;
    String displayName() const override;

    // One strip over rows left (box units) of a width x height free box; answers the rows it adds.
    virtual int32_t fillStrip(int32_t rowsLeft, int32_t width, int32_t height, ProfileArray& running);
    // The strip's bottom (or top) profile per column from the strip's left edge.
    void stripProfile(const std::vector<StripEntry>& entries, int32_t width, ProfileArray& profile, bool top) const;

    int32_t placedCount = 0;
};
