#include "items/further/OvalFittings.h"

#include "items/model/Item.h"

const int32_t OvalOffsetWidthNames[] = {1123, 1124, 837, -1};
const int32_t OvalOffsetDepthNames[] = {1121, 1122, 837, -1};
const int32_t OvalEndMeasures[] = {113, 114, 115, -1};
const int32_t OvalPieceChoices[] = {991, 992, 990, -1};

double OvalFlushOffset(Item& item, int n, double difference)
{
    double offset = item.parameterValue(n);
    switch (item.parameterSpecialIndex(n)) {
    case 0:
        offset = difference;
        break;
    case 1:
        offset = 0;
        break;
    case 2:
        offset = difference / 2;
        break;
    default:
        break;
    }
    item.setParameterFallback(n, offset);
    return offset;
}

int OvalPieceCount(Item& item, int k)
{
    if (!item.isOptionActive(k))
        return 2;
    switch (int(item.optionValue(k))) {
    case 0:
        return 2;
    case 1:
        return 4;
    default:
        return 1;
    }
}
