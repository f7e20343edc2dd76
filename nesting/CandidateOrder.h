#pragma once
// The order of a group's candidates: ordinary ones before special ones (limited before unlimited), then,
// with a sheet, those with fewer quads fitting the sheet first, then by the sort code (0 larger area first,
// 1 lower shape class first; bit 128 reverses that last step). One comparison object carries the mode and
// the sheet, so sorts on different threads cannot disturb each other. A strict order for std::stable_sort:
// equal candidates keep their places.

#include "foundation/Point3.h"

#include <cstdint>

class PartCandidate;
class Sheet;

class CompareCandidates {
public:
    enum : int32_t { ByArea = 0, ByShape = 1, Reverse = 128 };

    explicit CompareCandidates(int32_t mode, const Sheet* sheet = nullptr);
    // Whether a comes before b.
    bool operator()(const PartCandidate* a, const PartCandidate* b) const;

    int32_t mode = ByArea;
    bool withSheet = false;
    Extent sheetBox;
};
