#pragma once
// The numbers that name NC programs (NC.INI and LATHE.INI): the range each stored value is read within, and
// the counter's arithmetic. Plain C++ only, so that what a damaged file can hold is fuzzed natively too.

#include <vector>

// The options page allows no more digits than this; a larger pad in the file is refused.
constexpr int NcNamingMaximumPad = 255;

struct NcNamingValues {
    int minimum = 1;
    int maximum = 99999999;
    int pad = 1;
    int next = 1;
    int step = 1;
    int group = 1;
};

// A stored value outside its range, with the key it is stored under; the fallback has taken its place.
struct NcNamingRefusal {
    const char* key;
    int value, lowest, highest, fallback;
};

// Puts the default in place of every value no program name can be made of ("-00001", or a pad of thousands
// of zeros), and answers what it refused, in the file's order.
std::vector<NcNamingRefusal> RefuseNcNamingValues(NcNamingValues& values);
// Exchanges reversed limits and restarts a counter outside them at the minimum.
void KeepNcNumberInRange(NcNamingValues& values);
// A counter worked out in 64 bits: one beyond the 32-bit range restarts at the minimum.
void SetNextNcNumber(NcNamingValues& values, long long next);
// Back onto the step grid after a run that started at base.
void AlignNextNcNumber(NcNamingValues& values, int base);
