#include "items/further/TaperedTeeRecord.h"

#include "items/model/DimensionRecord.h"
#include "items/model/Item.h"

#include <algorithm>
#include <iterator>

namespace {

// One step of the dimension record's map: record dimension `record` into dimension `dimension`, for the
// patterns listed in `only` (none listed: every pattern) except those in `except`. The steps run in order,
// so a later step overwrites an earlier one.
struct TaperedTeeRecordStep {
    int record, dimension;
    int32_t only[3], except[3];
};

const TaperedTeeRecordStep TaperedTeeRecordMap[] = {
    {1, 0, {}, {}},
    {17, 3, {}, {}},
    {18, 4, {}, {}},
    {2, 1, {54}, {}},
    {3, 1, {}, {54}},
    {12, 2, {54}, {}},
    {5, 2, {}, {54}},
    {3, 5, {54}, {}},
    {4, 6, {54}, {}},
    {5, 7, {54}, {}},
    {6, 8, {54}, {}},
    {6, 5, {323}, {}},
    {7, 7, {323}, {}},
    {10, 8, {323}, {}},
    {4, 5, {}, {54, 323}},
    {10, 6, {341}, {}},
    {11, 6, {}, {54, 323, 341}},
    {12, 7, {}, {54, 323}},
    {6, 8, {}, {54, 323}},
    {8, 9, {}, {}},
    {8, 10, {}, {}},
    {19, 11, {}, {}},
    {8, 12, {323}, {}},
    {9, 14, {323}, {}},
    {10, 15, {323}, {}},
    {19, 18, {323}, {}},
    {13, 12, {}, {323}},
    {14, 13, {}, {323}},
    {15, 14, {}, {323}},
    {16, 15, {}, {323}},
    {20, 18, {}, {323}},
    {8, 16, {}, {}},
    {8, 17, {}, {}},
    {4, 5, {92, 169}, {}},
    {11, 6, {92, 169}, {}},
    {12, 7, {92, 169}, {}},
    {6, 8, {92, 169}, {}},
    {8, 9, {92, 169}, {}},
    {8, 10, {92, 169}, {}},
    {8, 11, {92, 169}, {}},
};

bool TaperedTeeListed(const int32_t (&list)[3], int32_t pattern)
{
    return std::find(std::begin(list), std::end(list), pattern) != std::end(list);
}

bool TaperedTeeStepApplies(const TaperedTeeRecordStep& step, int32_t pattern)
{
    if (step.only[0] != 0 && !TaperedTeeListed(step.only, pattern))
        return false;
    return !TaperedTeeListed(step.except, pattern);
}

} // namespace

void TakeTaperedTeeRecordDimensions(Item& item, const DimensionRecord& record)
{
    for (const TaperedTeeRecordStep& step : TaperedTeeRecordMap)
        if (TaperedTeeStepApplies(step, item.patternNumber))
            item.takeRecordDimension(step.record, step.dimension, record);
}
