// The cost of one build of an item whose pattern the pen draws as many short strokes: a rounded outline
// whose corners are chords of their arcs and whose sides are runs of short lines, the shape developments
// of round fittings hand to finishPart. Printed per build: drawing alone, finishing with the fitting of
// lines only, and with arcs as well, with the element counts before and after.
// Usage: bench_ItemBuilderBench [element count]   (default 10,000)

#include "database/Database.h"
#include "foundation/Trig.h"
#include "foundation/bench/BenchTiming.h"
#include "geometry/ElementIterator.h"
#include "geometry/GeometryClasses.h"
#include "geometry/Island.h"
#include "geometry/Part.h"
#include "items/model/Item.h"

#include <algorithm>
#include <cstdio>
#include <cstdlib>

namespace {

// A 2000 x 1000 outline with corners of radius 200: each corner a quarter circle of chords, each side a
// run of equal lines, about the given number of strokes in all.
class StrokedItem : public Item {
public:
    StrokedItem(int elements, int fit, int fitMode) : elements(elements), fit(fit), fitMode(fitMode) {}
    int category() override { return CategoryRound; }
    void developFlatPattern() override
    {
        resetParts(1);
        const double w = 2000, h = 1000, r = 200;
        int perCorner = std::max(1, elements * 4 / 5 / 4);
        int perSide = std::max(1, elements / 5 / 4);
        beginPart();
        beginIsland(IslandOuter, 1);
        beginPath(1, 0);
        setPenPosition(0, r);
        // Clockwise: up the left, over the top, down the right, back along the foot.
        struct Side {
            double length, angle, cornerFrom;
        } sides[] = {{h - 2 * r, 90, 180}, {w - 2 * r, 0, 90}, {h - 2 * r, 270, 0}, {w - 2 * r, 180, 270}};
        for (const Side& side : sides) {
            for (int i = 0; i < perSide; ++i)
                lineByPolar(side.length / perSide, side.angle);
            // The chords of the quarter circle that turns from this side's direction to the next one's.
            double cx = penX - r * cosd(side.cornerFrom), cy = penY - r * sind(side.cornerFrom);
            for (int i = 1; i <= perCorner; ++i) {
                double a = side.cornerFrom - 90.0 * i / perCorner;
                lineBy(cx + r * cosd(a) - penX, cy + r * sind(a) - penY, 1);
            }
        }
        finishPath();
        finishIsland(0, 0);
        finishPart(fit, fitMode);
    }

    int elements;
    int fit;
    int fitMode;
};

int ElementCount(Item& item)
{
    int count = 0;
    for (Part* part : item.parts)
        for (Island* island : part->islands)
            for (IslandPath* path : island->paths)
                count += path->count();
    return count;
}

} // namespace

int main(int argc, char** argv)
{
    int elements = argc > 1 ? std::max(100, std::atoi(argv[1])) : 10000;
    RegisterGeometryClasses();
    std::printf("item builder: one outline of %d strokes (chords of four r200 corners, runs of short lines)\n",
                elements);
    struct Run {
        const char* name;
        int fit, fitMode;
    } runs[] = {{"drawn, finished without fitting", 0, 0},
                {"finished with the fitting of lines", 1, 0},
                {"finished with the fitting of lines and arcs", 1, 1}};
    for (const Run& run : runs) {
        StrokedItem item(elements, run.fit, run.fitMode);
        int repeats = 0;
        const double ms = MeanMilliseconds(2.0, 3, [&] { item.developFlatPattern(); }, &repeats);
        std::printf("  %-46s %9.3f ms per build (%d builds), %d elements after\n", run.name, ms, repeats,
                    ElementCount(item));
    }
    return 0;
}
