/*
 * Checks a stock's stored sizes against limits in millimetres and counts the labels along a page
 * side, by arithmetic alone and without keeping any state.
 */
#include "layouts/LabelStockRange.h"

#include <cmath>

namespace {

bool Within(double value, double lowest, double highest)
{
    return std::isfinite(value) && value >= lowest && value <= highest;
}

} // namespace

LabelStockField LabelStockFieldOutOfRange(const LabelStockValues& stock)
{
    // Brings the stored values to the millimetres of the limits: 64 in 1/32 inch becomes 64 *
    // 0.79375 = 50.8.
    const double unit = stock.millimetres ? 1.0 : MmPerThirtySecond;
    struct Rule {
        double value;
        double lowest;
        LabelStockField field;
    };
    const Rule rules[] = {
        {stock.offsetX, -LargestPageMm, LabelStockField::OffsetAcross},
        {stock.offsetY, -LargestPageMm, LabelStockField::OffsetDown},
        {stock.width, SmallestLabelMm, LabelStockField::Width},
        {stock.height, SmallestLabelMm, LabelStockField::Height},
        {stock.pitchX, SmallestLabelMm, LabelStockField::PitchAcross},
        {stock.pitchY, SmallestLabelMm, LabelStockField::PitchDown},
    };
    for (const Rule& rule : rules)
        if (!Within(rule.value * unit, rule.lowest, LargestPageMm))
            return rule.field;
    return LabelStockField::None;
}

int LabelsAlong(double first, double size, double pitch, double last, int limit)
{
    if (!std::isfinite(first) || !std::isfinite(size) || !std::isfinite(pitch) || !std::isfinite(last) || pitch < 1)
        return 0;
    // The first label ends at first + size; each further one a pitch later.
    const double room = last + 0.5 - (first + size);
    if (!(room >= 0))
        return 0;
    // With first 0, size 50, pitch 60 and last 200, room is 150.5 and more is 2: three labels fit,
    // ending at 50, 110 and 170.
    const double more = std::floor(room / pitch);
    // Compared as a double first, because converting a value beyond the range of int is undefined.
    if (!(more < double(limit)))
        return limit;
    return int(more) + 1 > limit ? limit : int(more) + 1;
}
