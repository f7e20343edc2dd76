// Time of drawing a sheet of 2,000 contours (1,000 parts with a hole, 40 elements each) with the sheet
// picture, into a 1600 x 800 memory bitmap, with traverses and pierce marks on; then again with the marks
// for the machine on as well (every island's direction, the traverses' arrow heads and end dots, and two
// stitches on every outer contour).
// Usage: bench_SheetPictureBench [repeats]   (default 5)

#include "framework/DrawContext.h"
#include "geometry/Island.h"
#include "geometry/IslandPath.h"
#include "geometry/LineElement.h"
#include "geometry/Part.h"
#include "nesting/Sheet.h"
#include "nesting/SheetPicture.h"

#include <windows.h>

#include <algorithm>
#include <cmath>
#include <chrono>
#include <cstdio>
#include <cstdlib>

namespace {

// A closed ring of n lines round (x, y).
Island* SheetBenchRing(int kind, double x, double y, double r, int n)
{
    auto* island = new Island(kind);
    auto* path = new IslandPath("CT");
    for (int i = 0; i < n; ++i) {
        const double a = 6.283185307179586 * i / n, b = 6.283185307179586 * (i + 1) / n;
        path->append(new LineElement(x + r * std::cos(a), y + r * std::sin(a), x + r * std::cos(b), y + r * std::sin(b)));
    }
    island->appendPath(path);
    return island;
}

} // namespace

int main(int argc, char** argv)
{
    const int repeats = argc > 1 ? std::max(1, std::atoi(argv[1])) : 5;
    auto* parts = new PartList;
    for (int i = 0; i < 1000; ++i) {
        auto* part = new Part;
        const double x = 50 + (i % 50) * 60, y = 50 + (i / 50) * 60;
        part->appendIsland(SheetBenchRing(IslandOuter, x, y, 25, 20));
        part->appendIsland(SheetBenchRing(IslandInner, x, y, 10, 20));
        parts->add(part);
    }
    Part* outline = new Part;
    auto* edge = new Island(IslandOuter);
    auto* path = new IslandPath("CT");
    path->append(new LineElement(0, 0, 3000, 0));
    path->append(new LineElement(3000, 0, 3000, 1250));
    path->append(new LineElement(3000, 1250, 0, 1250));
    path->append(new LineElement(0, 1250, 0, 0));
    edge->appendPath(path);
    outline->appendIsland(edge);
    Sheet sheet(-1, -1, outline, parts, nullptr);

    BITMAPINFO info{};
    info.bmiHeader.biSize = sizeof(info.bmiHeader);
    info.bmiHeader.biWidth = 1600;
    info.bmiHeader.biHeight = -800;
    info.bmiHeader.biPlanes = 1;
    info.bmiHeader.biBitCount = 32;
    HDC memory = CreateCompatibleDC(nullptr);
    void* bits = nullptr;
    HBITMAP bitmap = CreateDIBSection(memory, &info, DIB_RGB_COLORS, &bits, nullptr, 0);
    HGDIOBJ old = SelectObject(memory, bitmap);
    DrawContext dc;
    dc.begin(memory);
    SheetPictureSettings settings;
    settings.showTraverses = 1;
    settings.showPierces = 1;
    settings.showStitches = 0;
    auto bestOf = [&](const SheetPictureSettings& chosen) {
        SheetPicture picture(&sheet, &chosen);
        double best = 1e9;
        for (int r = 0; r < repeats; ++r) {
            auto start = std::chrono::steady_clock::now();
            picture.DrawSheet(&dc, IntRect(0, 0, 1600, 800));
            GdiFlush();
            best = std::min(best, std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count());
        }
        return best;
    };
    const double plain = bestOf(settings);
    for (int i = 0; i < parts->count(); ++i)
        parts->part(i)->island(0)->setGaps(3, 2, 0, nullptr);
    SheetPictureSettings marked = settings;
    marked.islandAnnotations = 1;
    marked.showArrows = 1;
    marked.showStitches = 1;
    const double withMarks = bestOf(marked);
    dc.end();
    SelectObject(memory, old);
    DeleteObject(bitmap);
    DeleteDC(memory);
    std::printf("DrawSheet of 2,000 contours (40,000 elements) into 1600 x 800: %.1f ms\n", plain * 1000);
    std::printf("  with filled marks, arrows and 2,000 stitches: %.1f ms\n", withMarks * 1000);
    return 0;
}
