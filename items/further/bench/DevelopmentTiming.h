#pragma once
// One line of a fitting's flat-pattern benchmark: the item given its parameter and option values, then one
// developFlatPattern per round, its part count, median and 95th percentile.

#include "foundation/bench/BenchTiming.h"
#include "items/model/Item.h"
#include "items/model/Option.h"
#include "items/model/Parameter.h"

#include <cstdio>
#include <utility>
#include <vector>

inline void ReportDevelopments(const char* name, Item& item, const std::vector<std::pair<int, double>>& values,
                               const std::vector<std::pair<int, double>>& options, double seconds)
{
    item.ensureCalculated();
    for (const auto& [n, value] : values)
        item.parameter(n)->value = value;
    for (const auto& [k, value] : options)
        item.option(k)->value = value;
    int parts = 0;
    const RoundSpread spread = MillisecondsSpread(seconds, 3, [&] {
        item.developFlatPattern();
        parts = item.parts.count();
    });
    std::printf("  %-48s %4d parts  median %9.3f ms  p95 %9.3f ms  (%d rounds)\n", name, parts, spread.median,
                spread.p95, spread.rounds);
}
