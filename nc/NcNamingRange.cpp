/*
 * Repairs the counter's settings and moves the counter, working in place on the caller's
 * NcNamingValues. The range check looks at each value alone; reversed limits and a counter outside
 * them are left to KeepNcNumberInRange, which AlignNextNcNumber runs last.
 */
#include "nc/NcNamingRange.h"

#include <climits>

std::vector<NcNamingRefusal> RefuseNcNamingValues(NcNamingValues& values)
{
    struct Range {
        const char* key;
        int* field;
        int lowest, highest, fallback;
    };
    const Range ranges[] = {
        {"MINIMUM FILE NUMBER", &values.minimum, 0, INT_MAX, 1},
        {"MAXIMUM FILE NUMBER", &values.maximum, 0, INT_MAX, 99999999},
        {"PAD TO LENGTH", &values.pad, 0, NcNamingMaximumPad, 1},
        {"NEXT SHEET NUMBER", &values.next, 0, INT_MAX, 1},
        {"STEP VALUE", &values.step, 0, INT_MAX, 1},
        {"WRITE NC FOR GROUP", &values.group, 0, 1, 1},
    };
    std::vector<NcNamingRefusal> refused;
    for (const Range& range : ranges) {
        if (*range.field >= range.lowest && *range.field <= range.highest)
            continue;
        // Recorded before the fallback overwrites the field, so the refusal still carries the
        // value that was stored.
        refused.push_back({range.key, *range.field, range.lowest, range.highest, range.fallback});
        *range.field = range.fallback;
    }
    return refused;
}

void KeepNcNumberInRange(NcNamingValues& values)
{
    if (values.maximum < values.minimum) {
        const int lowest = values.maximum;
        values.maximum = values.minimum;
        values.minimum = lowest;
    }
    if (values.next < values.minimum || values.next > values.maximum)
        values.next = values.minimum;
}

void SetNextNcNumber(NcNamingValues& values, long long next)
{
    // Past the 32-bit range the counter would wrap to a negative number: it restarts as past the maximum.
    if (next > INT_MAX || next < INT_MIN)
        values.next = values.minimum;
    else
        values.next = static_cast<int>(next);
}

void AlignNextNcNumber(NcNamingValues& values, int base)
{
    if (values.step < 1)
        values.step = 1;
    const long long s = values.next;
    const long long b = base;
    const long long step = values.step;
    // The first value at or above the counter that lies a whole number of steps from base. With
    // step 5, counter 10 and base 3 give 3 + 11 / 5 * 5 = 13; counter 4 and base 20 give 4 + 16 %
    // 5 = 5.
    const long long aligned = b > s ? s + (b - s) % step : b + (s - b + step - 1) / step * step;
    SetNextNcNumber(values, aligned);
    KeepNcNumberInRange(values);
}
