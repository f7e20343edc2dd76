#pragma once
// The working range of a label stock and the count of labels that fit along one side of a page. Plain C++
// only, so that the check every stock passes on loading is fuzzed natively too.

// The largest page the print set-up can ask of a printer: a user paper size is handed over in tenths of a
// millimetre in a 16-bit field.
constexpr double LargestPageMm = 3276.7;
// A label smaller than this is no label anyone prints on.
constexpr double SmallestLabelMm = 1.0;
constexpr double MmPerThirtySecond = 25.4 / 32.0;

// The stored values of a stock, in its own unit (millimetres, or 1/32 inch when millimetres is 0).
struct LabelStockValues {
    double offsetX = 0, offsetY = 0;
    double width = 0, height = 0;
    double pitchX = 0, pitchY = 0;
    int millimetres = 1;
};

// The fields in the order the stock stores them; None when every one is within its range.
enum class LabelStockField { None, OffsetAcross, OffsetDown, Width, Height, PitchAcross, PitchDown };

// The first field outside the working range: a label side and a pitch of 1 mm up to the largest page, an
// offset within the largest page either way; a value that is not finite is outside.
LabelStockField LabelStockFieldOutOfRange(const LabelStockValues& stock);

// How many labels of size, one every pitch from first, end on or before last (with the half millimetre
// the printers' rounding is given): by division, so that no value, however damaged, makes a long count.
// 0 for a pitch below 1 or anything not finite; never more than limit.
int LabelsAlong(double first, double size, double pitch, double last, int limit);
