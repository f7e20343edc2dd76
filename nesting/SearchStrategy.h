#pragma once
// The search strategy: a depth-first search over placement sequences on the sheet's free rectangles. Each
// step puts every quad of every candidate with copies left at the lower-left corner of every free
// rectangle, nudged down or left against what is placed, and goes on with the best; a complete fill below
// the pair efficiency sends the search back to the nearest step that kept alternatives. END keeps the best
// fill found so far.

#include "nesting/NestStrategy.h"

class SearchStrategy : public NestStrategy {
public:
    SearchStrategy() : NestStrategy(StrategyKindSearch) {}
    ~SearchStrategy() override;
    int run(SheetRun& sheetRun, const NestOptions& options, const NestStopFlag* stop, bool isDefault) override;
    String displayName() const override;
};
