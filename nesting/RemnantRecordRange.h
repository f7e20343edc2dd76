#pragma once
// The working range of a stored remnant record and of its sheet's outline. Plain C++ only, so that what a
// damaged ".rem" file can hold is fuzzed natively too.

#include <cstdint>

// The record's stored values: the material's thickness, the copies in stock, the share already cut away
// and the sheet's size.
struct RemnantRecordValues {
    double thickness = 0;
    int32_t count = 0;
    double usedPercent = 0;
    double width = 0, height = 0;
};

enum class RemnantRecordField { None, Thickness, Count, UsedPercent, Width, Height };

// The first field outside its range: a thickness and sizes from 0 within the coordinate limit, a count from
// 0, a used share of 0 to 100 %; a value that is not finite is outside.
RemnantRecordField RemnantRecordFieldOutOfRange(const RemnantRecordValues& record);

// Whether an outline's box lies within the coordinate limit (no sheet anyone cuts lies past it).
bool RemnantOutlineWithinRange(double minX, double minY, double maxX, double maxY);
