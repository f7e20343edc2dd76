#pragma once
// The working ranges of the numbers of the barcode settings ("barcode.brx"). Plain C++ only, so the check
// every stored record passes on loading is fuzzed natively.

#include <cstdint>

struct BarcodeSettingsValues {
    int32_t type = 0;
    double ratio = 2.5, gain = 0, barHeight = 24, widthFactor = 1, angle = 0;
    int32_t fontSize = 0;
};

// The fields in the order the record stores them; None when every one is within its range.
enum class BarcodeSettingsField { None, Type, Ratio, Gain, FontSize, BarHeight, WidthFactor, Angle };

// The first field outside its range: a type of the table or none (0 to 15), a ratio of 2 to 3 and a gain of
// -70 to 70 per cent as the settings page offers them, a font of 0 (the library's own) to 999 points, a bar
// height of 0 (the library's own) to 1000 points, a width factor of 0 to 100 and an angle of at most ten
// turns either way; a value that is not finite is outside.
BarcodeSettingsField BarcodeSettingsFieldOutOfRange(const BarcodeSettingsValues& values);
