#pragma once
// The strip strategy: horizontal strips of parts on the cell raster. A strip starts at the left with one
// part whose height sets the strip's; parts of at least three quarters of that height join it on the right,
// each slid left against its neighbour; a full strip drops onto the strips below as far as the profiles let.

#include "nesting/NestRaster.h"
#include "nesting/NestStrategy.h"

class StripStrategy : public NestStrategy {
public:
    StripStrategy() : NestStrategy(StrategyKindStrip) {}
    int run(SheetRun& sheetRun, const NestOptions& options, const NestStopFlag* stop, bool isDefault) override;
    String displayName() const override;

    int32_t placedCount = 0;
};
