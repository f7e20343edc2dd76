#pragma once
// The values that an outside source (the tagged-text job import) hands an item to fill its dimensions
// from: 20 dimension values, 5 option values and 10 further values, addressed from 1. A value of 1e6 is
// not given.

#include "items/model/ItemValues.h"

class DimensionRecord {
public:
    static constexpr int DimensionCount = 20;
    static constexpr int OptionCount = 5;
    static constexpr int FurtherCount = 10;

    DimensionRecord() { clear(); }

    // Every value 0.
    void clear()
    {
        for (double& v : dimensions)
            v = 0;
        for (double& v : options)
            v = 0;
        for (double& v : further)
            v = 0;
    }

    // Value n (1-based) of each list; a number outside the list reads as not given.
    double dimension(int n) const { return n >= 1 && n <= DimensionCount ? dimensions[n - 1] : SpecialValueBase; }
    double optionValue(int n) const { return n >= 1 && n <= OptionCount ? options[n - 1] : SpecialValueBase; }
    double furtherValue(int n) const { return n >= 1 && n <= FurtherCount ? further[n - 1] : SpecialValueBase; }

    double dimensions[DimensionCount];
    double options[OptionCount];
    double further[FurtherCount];
};
