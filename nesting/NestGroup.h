#pragma once
// A material group as the raster layers read it: the candidate list, ordinary candidates before the
// special ones (another gauge, unlimited quantity), and the counts and smallest part the sheet runs ask
// for. Sheet selection and the rest of the group come with the nesting run.

#include "foundation/Point3.h"
#include "nesting/NestRaster.h"

#include <cstdint>
#include <memory>
#include <utility>
#include <vector>

class PartCandidate;

class NestGroup {
public:
    NestGroup();
    ~NestGroup();
    NestGroup(const NestGroup&) = delete;
    NestGroup& operator=(const NestGroup&) = delete;

    // Takes the candidate: ordinary ones go before the first special one, special ones at the end.
    PartCandidate* addCandidate(std::unique_ptr<PartCandidate> candidate);
    // Takes the candidate at the index (clamped to the list) whatever its kind: the pair pass puts its pairs
    // after the candidates it walks.
    PartCandidate* insertCandidate(int index, std::unique_ptr<PartCandidate> candidate);
    PartCandidate* candidateAt(int index) const;
    const std::vector<PartCandidate*>& candidateList() const { return list; }

    // 255: all. Otherwise the ordinary candidates, and the special ones whose flags the mask admits (bit 2
    // unlimited, bit 1 another gauge).
    int countCandidates(int flags) const;
    // Ordinary candidates that can give n copies; with special too, every special one besides.
    int countAvailable(bool specialToo, int32_t n) const;
    // The smallest (shorter side, longer side) over the candidates that can give a copy, each grown by
    // the gap on every side; (NoCell, NoCell) when none can.
    std::pair<double, double> smallestExtent(double gap) const;

    int32_t kind = 1;

private:
    std::vector<PartCandidate*> list;   // owned
};
