#pragma once
// The closing pass after a sheet's strategy: every candidate, orientation and free region in turn gets the
// first position where it fits, until nothing fits any more. Not in the strategy list: the run keeps one
// and runs it after the strategy of each sheet.

#include "nesting/NestStrategy.h"

#include <memory>

struct SheetPlacement;

class GapFillPass : public NestStrategy {
public:
    GapFillPass() : NestStrategy(StrategyKindGapFill) {}
    int run(SheetRun& sheetRun, const NestOptions& options, const NestStopFlag* stop, bool isDefault) override;
    String displayName() const override;

    // The next placement from the candidate at index on (the index is left on the candidate that gave it),
    // the previous placement hinting where to look first; none when nothing fits.
    std::unique_ptr<SheetPlacement> nextPlacement(int& index, const SheetPlacement* previous);
};
