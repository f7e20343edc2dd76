#pragma once
// The closing pass after a sheet's strategy: every candidate, orientation and free region in turn gets the
// first position where it fits, until nothing fits any more. Not in the strategy list: the run keeps one
// and runs it after the strategy of each sheet.

#include "nesting/NestStrategy.h"

class GapFillPass : public NestStrategy {
public:
    GapFillPass() : NestStrategy(StrategyKindGapFill) {}
    int run(SheetRun& sheetRun, const NestOptions& options, const NestStopFlag* stop, bool isDefault) override;
    String displayName() const override;
};
