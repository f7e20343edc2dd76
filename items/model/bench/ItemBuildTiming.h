#pragma once
// The item benchmarks' one report: an item's development and its 3D model timed round by round, the median
// and 95th percentile printed with the parts and faces each round made.

#include "foundation/bench/BenchTiming.h"
#include "items/model/Item.h"
#include "items/model/Pattern3d.h"

#include <cstdio>

inline void ReportItemBuilds(const char* name, Item& item, double seconds)
{
    int parts = 0, faces = 0;
    const RoundSpread development = MillisecondsSpread(seconds, 5, [&] {
        item.buildParts(0, nullptr);
        parts = item.parts.count();
    });
    const RoundSpread model = MillisecondsSpread(seconds, 5, [&] {
        item.buildModel(0, 0);
        faces = item.model ? item.model->faces.count() : 0;
    });
    std::printf("  %-46s development %3d parts  median %7.3f ms  p95 %7.3f ms  (%d rounds)\n", name, parts,
                development.median, development.p95, development.rounds);
    std::printf("  %-46s model %5d faces        median %7.3f ms  p95 %7.3f ms  (%d rounds)\n", "", faces,
                model.median, model.p95, model.rounds);
}
