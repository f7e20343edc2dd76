// The cost of showing a rectangular bend in the 3D view: the model built by the item (faces after the
// refinement for sorting), then one frame drawn at 1024 x 768 as the view draws it: a copy of the model,
// turned, fitted, sorted and painted, shaded and as outlines.
// Usage: bench_BendModelBench [segment setting]   (default 24)

#include "database/Database.h"
#include "database/TakeoffSettings.h"
#include "foundation/bench/BenchTiming.h"
#include "framework/tests/DrawingTestKit.h"
#include "items/model/Item.h"
#include "items/model/Pattern3d.h"
#include "items/model/View3DSettings.h"

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <memory>

namespace {

// A 600 x 400 bend of throat radius 150 over 90 degrees with 300 of straight duct at both ends; round=1
// lets the refinement cut its faces as it does for round and oval items.
class BendItem : public Item {
public:
    explicit BendItem(int round) : round(round) {}
    int isRoundOrOval() override { return round; }
    void fillModel(Pattern3d* m) override
    {
        m->addRectangularBend(Point3D(0, 0, 0), 600, 400, 150, 300, 90, 0, -1, 0, 0);
    }
    int round;
};

} // namespace

int main(int argc, char** argv)
{
    GetDatabase().takeoff().modelSegments = argc > 1 ? std::max(4, std::atoi(argv[1])) : 24;
    std::printf("bend model: 600 x 400, throat radius 150, 90 degrees, extensions 300, %d segments, 1024 x 768\n",
                GetDatabase().takeoff().modelSegments);
    for (int round : {0, 1}) {
        BendItem item(round);
        if (item.buildModel(0, 0) != 1 || !item.model) {
            std::printf("  the model did not build\n");
            return 1;
        }
        std::printf("  %s: %d faces, %d entities\n", round ? "refined as a round item" : "as built",
                    item.model->faces.count(), item.model->entities.count());
        Surface surface(1024, 768);
        for (int outlines : {0, 1}) {
            View3DSettings view(ViewFree);
            view.drawTarget = &surface.dc();
            view.drawLines = 1;
            view.drawFaces = !outlines;
            view.solidFaces = 0;
            view.annotate = 0;
            int frames = 0;
            const double ms = MeanMilliseconds(1.5, 3, [&] {
                std::unique_ptr<Pattern3d> copy(item.model->clone());
                copy->rotateAll(view.xRotation, view.yRotation, view.zRotation);
                copy->draw(view);
                GdiFlush();
            }, &frames);
            std::printf("    %-9s %8.3f ms per frame (%d frames)\n", outlines ? "outlines" : "shaded", ms, frames);
        }
    }
    return 0;
}
