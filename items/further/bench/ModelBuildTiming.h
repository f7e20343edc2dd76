#pragma once
// One line of a model-only item's benchmark: the model built once per round (the calculation done, the
// parameters ordered, the faces built), its face count, median and 95th percentile.

#include "foundation/bench/BenchTiming.h"
#include "items/model/Item.h"
#include "items/model/Pattern3d.h"

#include <cstdio>
#include <string>

inline void ReportModelBuilds(const std::string& name, Item& item, double seconds)
{
    int faces = 0;
    const RoundSpread spread = MillisecondsSpread(seconds, 3, [&] {
        item.buildModel(0, 0);
        faces = item.model ? item.model->faces.count() : 0;
    });
    std::printf("  %-44s %7d faces  median %9.3f ms  p95 %9.3f ms  (%d rounds)\n", name.c_str(), faces, spread.median,
                spread.p95, spread.rounds);
}
