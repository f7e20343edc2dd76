// How long labels take: the Arial length of 10,000 text elements (each measures its text on a screen
// context), and 10,000 ten-character labels turned into strokes of the shipped scribe font.
// Usage: bench_TextMarkingBench [SCRIBE.FNT]   (default: geometry/fonts/SCRIBE.FNT from the checkout)

#include "foundation/DynPtrArray.h"
#include "geometry/GeometryClasses.h"
#include "geometry/Island.h"
#include "geometry/ScribeFont.h"
#include "geometry/TextElement.h"

#include <chrono>
#include <cstdio>

namespace {

double TextBenchNow()
{
    return std::chrono::duration<double>(std::chrono::steady_clock::now().time_since_epoch()).count();
}

} // namespace

int main(int argc, char** argv)
{
    RegisterGeometryClasses();
    const char* fontPath = argc > 1 ? argv[1] : "geometry/fonts/SCRIBE.FNT";
    ScribeFont font;
    if (font.load(fontPath) == 0) {
        std::fprintf(stderr, "no glyphs in %s\n", fontPath);
        return 1;
    }
    char text[16];
    const int n = 10000;

    double t0 = TextBenchNow(), sum = 0;
    for (int i = 0; i < n; ++i) {
        std::snprintf(text, sizeof text, "PART-%05d", i);
        TextElement element(text, i, 0, 10, 0, 0, 1);
        element.computeExtent();
        sum += element.extent.width();
    }
    double extents = TextBenchNow() - t0;

    t0 = TextBenchNow();
    long islands = 0;
    for (int i = 0; i < n; ++i) {
        std::snprintf(text, sizeof text, "A%04d/B#%02d", i, i % 100);
        TextElement element(text, 100, 200, 8, -1, 30, 0.8);
        DynPtrArray<Island> strokes;
        islands += font.textElementStrokes(element, strokes);
    }
    double scribed = TextBenchNow() - t0;

    std::printf("text extents:    %d in %.1f ms (%.2f us each; widths sum %.0f)\n", n, extents * 1000,
                extents * 1e6 / n, sum);
    std::printf("scribed labels:  %d of ten characters in %.1f ms (%.2f us each; %ld stroke islands)\n", n,
                scribed * 1000, scribed * 1e6 / n, islands);
    return 0;
}
