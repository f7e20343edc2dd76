// How long the sheet view takes per mouse move to search a sheet of many parts for the nearest element end
// or point on an element (snap flags 1 and 2), alone and with the whole routing of the move (snap, marker,
// cursor), the pointer sweeping the sheet over parts and over the gaps between them.
// Usage: bench_SnapSearchBench [parts] [elements per part]   (default 300 x 200; needs a display)

#include "controls/ScrollBar.h"
#include "controls/bench/BenchHost.h"
#include "foundation/Trig.h"
#include "framework/Application.h"
#include "framework/LayoutRule.h"
#include "geometry/ArcElement.h"
#include "geometry/Island.h"
#include "geometry/IslandPath.h"
#include "geometry/LineElement.h"
#include "geometry/Part.h"
#include "windows/sheets/SheetView.h"

#include <windows.h>

#include <chrono>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <memory>
#include <vector>

namespace {

using Clock = std::chrono::steady_clock;

constexpr double PartSize = 180;
constexpr double Pitch = 200;

// A closed outline of n elements round a square's corners: lines with an arc at every fourth place.
Part* OutlinePart(double x, double y, int n)
{
    auto* path = new IslandPath("CT", 0);
    const double cx = x + PartSize / 2, cy = y + PartSize / 2, r = PartSize / 2;
    for (int i = 0; i < n; ++i) {
        const double a = 360.0 * i / n, b = 360.0 * (i + 1) / n;
        if (i % 4 == 3)
            path->append(new ArcElement(cx, cy, r, a, b, 0));
        else
            path->append(LineElement::fromPoints(Point3(cx + r * cosd(a), cy + r * sind(a)),
                                                 Point3(cx + r * cosd(b), cy + r * sind(b))));
    }
    auto* island = new Island(IslandOuter);
    island->appendPath(path);
    auto* part = new Part;
    part->appendIsland(island);
    return part;
}

// A view that snaps to every part of its sheet, as the nest sheet view does.
class SheetOfParts : public SheetView {
public:
    SheetOfParts(Window* parent, int count, int elements)
        : SheetView(parent, LayoutRule::constructWithRect(IntRect(0, 0, 780, 600)), WS_CHILD | WS_VISIBLE)
    {
        const int columns = int(std::ceil(std::sqrt(count * 4.0 / 3.0)));
        for (int i = 0; i < count; ++i)
            parts.emplace_back(OutlinePart((i % columns) * Pitch, (i / columns) * Pitch, elements));
        sheet = Extent::fromBounds(0, 0, columns * Pitch, ((count + columns - 1) / columns) * Pitch);
        setMarkerEnabled(true);
    }
    SnapResult snap(const Point3& point, double tolerance, int flags) override
    {
        SnapResult result(SnapNone);
        for (const auto& part : parts)
            snapToElements(point, tolerance, flags, part.get(), result);
        return result;
    }
    std::vector<std::unique_ptr<Part>> parts;
    Extent sheet;
};

double Microseconds(Clock::time_point start, int count)
{
    return std::chrono::duration<double, std::micro>(Clock::now() - start).count() / count;
}

} // namespace

int main(int argc, char** argv)
{
    const int count = argc > 1 ? std::max(1, std::atoi(argv[1])) : 300;
    const int elements = argc > 2 ? std::max(4, std::atoi(argv[2])) : 200;
    SetTheApp(new Application(GetModuleHandleA(nullptr)));
    InstallScrollBarHooks();
    BenchHost host("Snap search");
    auto* view = new SheetOfParts(&host, count, elements);
    // Without a display there is no window: the figures would time messages sent to nowhere.
    if (!view->handle()) {
        std::fprintf(stderr, "no window could be made: the benchmark needs a display\n");
        return 1;
    }
    view->setExtents(view->sheet, false, nullptr);
    PumpBenchMessages();
    view->setSnapFlags(SnapEnds | SnapNearest);

    // Pointers on part outlines (a snap is found) and where four parts' corners meet (nothing within the
    // tolerance of a zoomed view).
    std::vector<Point3> onParts, inGaps;
    for (int i = 0; i < 400; ++i) {
        const auto& part = view->parts[size_t(i * 7919) % view->parts.size()];
        Extent box;
        part->extents(box, 751);
        onParts.emplace_back(box.centre().x + PartSize / 2 * cosd(i * 13.0), box.centre().y + PartSize / 2 * sind(i * 13.0));
        inGaps.emplace_back(box.maxX() + (Pitch - PartSize) / 2, box.maxY() + (Pitch - PartSize) / 2);
    }
    std::printf("sheet of %d parts x %d elements (%d elements)\n", count, elements, count * elements);
    const Extent zoomed = Extent::fromBounds(0, 0, 4 * Pitch, 3 * Pitch);
    for (const Extent* shown : std::vector<const Extent*>{&view->sheet, &zoomed}) {
        view->showBox(*shown);
        PumpBenchMessages();
        const double tolerance = std::fabs(view->transform.screenToWorldX(SheetView::DefaultSnapTolerance));
        int found = 0;
        auto searchAll = [&](const std::vector<Point3>& points) {
            const Clock::time_point start = Clock::now();
            for (const Point3& p : points)
                found += view->snap(p, tolerance, SnapEnds | SnapNearest).hasKind() ? 1 : 0;
            return Microseconds(start, int(points.size()));
        };
        const double searchOnParts = searchAll(onParts);
        const double searchInGaps = searchAll(inGaps);
        // The whole mouse move as the window handles it; points outside the view still go through the search.
        auto moveAll = [&](const std::vector<Point3>& points) {
            const Clock::time_point start = Clock::now();
            for (const Point3& p : points) {
                const IntPoint c = view->transform.worldToScreen(p);
                SendMessageA(view->handle(), WM_MOUSEMOVE, 0, MAKELPARAM(c.x, c.y));
            }
            return Microseconds(start, int(points.size()));
        };
        const double moveOnParts = moveAll(onParts);
        const double moveInGaps = moveAll(inGaps);
        std::printf("%s, snap tolerance %.2f world units:\n", shown == &zoomed ? "zoomed to 12 parts" : "whole sheet",
                    tolerance);
        std::printf("  snap search per mouse move: %.1f us over parts, %.1f us between parts (%d of %zu snapped)\n",
                    searchOnParts, searchInGaps, found, onParts.size() + inGaps.size());
        std::printf("  whole mouse move (snap, marker, cursor): %.1f us over parts, %.1f us between parts\n",
                    moveOnParts, moveInGaps);
    }
    return 0;
}
