/*
 * Checks the numbers of a barcode record against fixed limits and names the first one that fails.
 */
#include "barcodes/BarcodeSettingsRange.h"

#include <cmath>

namespace {

bool Within(double value, double lowest, double highest)
{
    // The finite test turns away infinities and values that are not numbers; both limits count as
    // inside.
    return std::isfinite(value) && value >= lowest && value <= highest;
}

} // namespace

BarcodeSettingsField BarcodeSettingsFieldOutOfRange(const BarcodeSettingsValues& v)
{
    struct Rule {
        double value, lowest, highest;
        BarcodeSettingsField field;
    };
    // The order decides which field is reported: with a ratio of 5 and an angle of 9999, the
    // answer is Ratio. Type goes up to 15, one past the last table row, because 15 is the valid
    // choice of no barcode.
    const Rule rules[] = {
        {double(v.type), 0, 15, BarcodeSettingsField::Type},
        {v.ratio, 2, 3, BarcodeSettingsField::Ratio},
        {v.gain, -70, 70, BarcodeSettingsField::Gain},
        {double(v.fontSize), 0, 999, BarcodeSettingsField::FontSize},
        {v.barHeight, 0, 1000, BarcodeSettingsField::BarHeight},
        {v.widthFactor, 0, 100, BarcodeSettingsField::WidthFactor},
        {v.angle, -3600, 3600, BarcodeSettingsField::Angle},
    };
    for (const Rule& rule : rules)
        if (!Within(rule.value, rule.lowest, rule.highest))
            return rule.field;
    return BarcodeSettingsField::None;
}
