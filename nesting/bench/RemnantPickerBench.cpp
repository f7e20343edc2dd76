// How long the remnant picker takes to bring its records in line with a remnant folder of 2,000 files: the
// first scan reads every file's record, the second finds every write time unchanged and reads none.
// Usage: bench_RemnantPickerBench [count]

#include "nesting/RemnantPicker.h"
#include "nesting/bench/RemnantBenchStore.h"

#include <cstdio>
#include <cstdlib>

int main(int argc, char** argv)
{
    const int n = argc > 1 ? std::atoi(argv[1]) : 2000;
    RemnantBenchStore bench("remnant-bench");
    const double written = bench.write(n);

    RemnantPicker picker;
    double t0 = RemnantBenchNow();
    picker.refresh(false);
    const double first = RemnantBenchNow() - t0;
    t0 = RemnantBenchNow();
    picker.refresh(false);
    const double second = RemnantBenchNow() - t0;

    std::printf("remnant files written: %d in %.1f ms\n", n, written * 1000);
    std::printf("picker refresh, first scan:  %.1f ms (%d records)\n", first * 1000, picker.records.count());
    std::printf("picker refresh, second scan: %.1f ms\n", second * 1000);
    return 0;
}
