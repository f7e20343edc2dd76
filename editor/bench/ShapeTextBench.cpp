// Time of the TrueType text preview (50 characters of DejaVu Sans at outline quality 15, islands built
// from GDI's outlines) and of drawing 1,000 dimensions of the part editor (outline rebuilt and drawn with
// the text strokes, on a display context).
// Usage: bench_ShapeTextBench [repeats [scribe font]]   (default 5, geometry/fonts/SCRIBE.FNT from the source root)

#include "database/Database.h"
#include "database/DatabaseTableType.h"
#include "editor/TrueTypeText.h"
#include "framework/DrawContext.h"
#include "geometry/ArcElement.h"
#include "geometry/EditorShape.h"
#include "geometry/GeometryClasses.h"
#include "geometry/Island.h"
#include "geometry/ScribeFont.h"
#include "geometry/ViewTransform.h"

#include <windows.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <memory>
#include <vector>

namespace {

// Times two separate stages in one run, text building first and dimension drawing second, and
// prints one line for each. Each stage repeats its work and keeps the fastest pass, so a pass
// slowed by other activity does not affect the figure. Font loading, shape creation and view setup
// stay outside the timed spans.
double Seconds(std::chrono::steady_clock::time_point since)
{
    return std::chrono::duration<double>(std::chrono::steady_clock::now() - since).count();
}

} // namespace

int main(int argc, char** argv)
{
    // atoi gives 0 for text that is no number; raising it to 1 makes both loops run at least once,
    // so best always holds a measured time.
    const int repeats = argc > 1 ? std::max(1, std::atoi(argv[1])) : 5;
    RegisterGeometryClasses();
    if (auto* font = static_cast<ScribeFont*>(GetDatabase().member(MemberScribeFont)))
        font->load(argc > 2 ? argv[2] : "geometry/fonts/SCRIBE.FNT");

    const char* face = "DejaVu Sans";
    // FR_PRIVATE keeps the font to this process, and Windows drops it when the process ends.
    AddFontResourceExA("Z:\\usr\\share\\fonts\\truetype\\dejavu\\DejaVuSans.ttf", FR_PRIVATE, nullptr);
    TextSettings settings;
    TrueTypeTextBuilder builder;
    const char* text = "The quick brown fox jumps over the lazy dog 0123456";
    double best = 1e9;
    int islands = 0;
    for (int r = 0; r < repeats; ++r) {
        // A new array for each pass; it is destroyed after the time is taken, so freeing the
        // islands is not counted.
        DynPtrArray<Island> out;
        auto start = std::chrono::steady_clock::now();
        islands = builder.build(settings, face, text, 15, out);
        best = std::min(best, Seconds(start));
    }
    std::printf("truetype preview, 50 characters at quality 15: %.1f ms (%d islands)\n", best * 1000, islands);

    std::vector<std::unique_ptr<EditorShape>> shapes;
    ShapeAppearance sizes;
    for (int i = 0; i < 1000; ++i) {
        // A grid of 40 columns and 25 rows, 300 apart: i = 85 gives column 5, row 2, so (1500,
        // 600).
        double x = (i % 40) * 300, y = (i / 40) * 300;
        std::unique_ptr<EditorShape> shape;
        switch (i % 4) {
        case 0: shape = std::make_unique<LinearDimension>(Point3(x, y), Point3(x + 200, y + 40)); break;
        case 1: shape = std::make_unique<AlignedDimension>(Point3(x, y), Point3(x + 150, y + 90)); break;
        case 2: shape = std::make_unique<AngularDimension>(Point3(x + 100, y), Point3(x, y + 100), Point3(x, y), 100); break;
        default: shape = std::make_unique<RadialDimension>(ArcElement(x, y, 80, 0, 120, 0)); break;
        }
        shape->setAppearance(sizes);
        shape->refreshText();
        shape->trackPoint(Point3(x + 120, y + 160));
        shapes.push_back(std::move(shape));
    }
    DrawContext dc;
    ViewTransform view;
    // One begin and end pair encloses all passes, which keeps its cost out of the times.
    dc.begin();
    view.fit(&dc, IntRect(0, 0, 1200, 900), Extent::fromBounds(-200, -200, 12200, 7800));
    best = 1e9;
    int drawn = 0;
    for (int r = 0; r < repeats; ++r) {
        // Reset for each pass, so the printed line count is that of one pass.
        drawn = 0;
        auto start = std::chrono::steady_clock::now();
        for (auto& shape : shapes) {
            shape->previewed = 1;   // every paint rebuilds its outline, as while dragging
            drawn += shape->paint(view);
        }
        best = std::min(best, Seconds(start));
    }
    dc.end();
    std::printf("1,000 dimensions rebuilt and drawn: %.1f ms (%d lines)\n", best * 1000, drawn);
    return 0;
}
