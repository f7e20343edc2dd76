// The checking run as far as it stands: open ends and the gaps between them.

#include "geometry/PartChecker.h"

#include "framework/DrawContext.h"
#include "geometry/ElementIterator.h"
#include "geometry/GeometryHooks.h"
#include "geometry/Island.h"
#include "geometry/LineElement.h"
#include "geometry/Part.h"
#include "geometry/ViewTransform.h"

#include <algorithm>

namespace {

struct CheckOpenEnd {
    Point3 point;
    Island* island;
    bool taken = false;
};

// The two ends of an island's contour when it has contour elements and is not closed.
bool OpenContourEnds(Island& island, Point3& start, Point3& end)
{
    ElementIterator first(MaskContour, &island);
    if (!first.isValid())
        return false;
    if (island.isClosed(true))
        return false;
    ElementIterator last(first);
    last.last();
    start = first.element()->startPoint();
    end = last.element()->endPoint();
    return true;
}

bool HasContourElement(Part& part)
{
    for (Island* island : part.islands) {
        if (!island)
            continue;
        ElementIterator it(MaskContour, island);
        if (it.isValid())
            return true;
    }
    return false;
}

// Half the side of the boxes at a gap's ends, and the radius of an open end's circle, in pixels.
constexpr int CheckMarkerHalfSize = 4;

}  // namespace

void PartChecker::markAllForCheck()
{
    for (Island* island : part->islands)
        if (island)
            island->checkMark = 1;
}

void PartChecker::clearMarkers()
{
    for (std::vector<CheckMarker>& list : markerLists)
        list.clear();
}

int PartChecker::run(int /*steps*/)
{
    refreshTolerances();
    clearMarkers();
    const double reach = std::max(checkDistance, gapTolerance);
    std::vector<CheckOpenEnd> ends;
    for (Island* island : part->islands) {
        if (!island || !island->checkMark || isCancelled())
            continue;
        Point3 start, end;
        if (OpenContourEnds(*island, start, end)) {
            ends.push_back({start, island});
            ends.push_back({end, island});
        }
    }
    // Each end pairs with the nearest free end within reach; ends of one island count too (an island whose
    // two ends nearly meet has a gap). Nearest in list order among equally near ends.
    for (std::size_t i = 0; i < ends.size(); ++i) {
        if (ends[i].taken)
            continue;
        std::size_t best = ends.size();
        double bestDistance = reach;
        for (std::size_t j = i + 1; j < ends.size(); ++j) {
            if (ends[j].taken)
                continue;
            const double d = ends[i].point.distanceTo(ends[j].point);
            if (d <= bestDistance) {
                bestDistance = d;
                best = j;
            }
        }
        if (best < ends.size()) {
            ends[i].taken = ends[best].taken = true;
            // Ends within the gap tolerance are one point: the contour goes on there.
            if (bestDistance > gapTolerance)
                markerLists[MarkerGaps].push_back({ends[i].point, ends[best].point, ends[i].island, ends[best].island});
        }
    }
    for (const CheckOpenEnd& end : ends)
        if (!end.taken)
            markerLists[MarkerOpenEnds].push_back({end.point, end.point, end.island, nullptr});

    int flags = CheckFlagPassed;
    if (!markerLists[MarkerGaps].empty())
        flags |= CheckFlagGaps;
    if (!HasContourElement(*part))
        flags |= CheckFlagNoCuttingElement;
    return flags;
}

int PartChecker::runRounds(int rounds)
{
    int flags = 0;
    for (int round = 0; round < std::max(rounds, 1) && !isCancelled(); ++round) {
        flags = run(-2);
        if (flags == CheckFlagPassed)
            break;
    }
    return flags;
}

void PartChecker::drawMarkers(int list, ViewTransform& view, const Extent* clip) const
{
    if (list < 0 || list >= MarkerListCount)
        return;
    ViewDrawingScope scope(view);
    DrawContext* dc = scope.context();
    if (!dc)
        return;
    const int h = CheckMarkerHalfSize;
    for (const CheckMarker& marker : markerLists[list]) {
        if (clip) {
            const Extent box = Extent::fromBounds(std::min(marker.from.x, marker.to.x), std::min(marker.from.y, marker.to.y),
                                                  std::max(marker.from.x, marker.to.x), std::max(marker.from.y, marker.to.y));
            if (!box.intersects(*clip))
                continue;
        }
        const IntPoint a = view.worldToScreen(marker.from);
        const IntPoint b = view.worldToScreen(marker.to);
        if (list == MarkerOpenEnds) {
            dc->circle(a, h + 1);
            continue;
        }
        dc->line(a, b);
        dc->outlineRect(IntRect(a.x - h, a.y - h, a.x + h + 1, a.y + h + 1));
        dc->outlineRect(IntRect(b.x - h, b.y - h, b.x + h + 1, b.y + h + 1));
    }
}

void PartChecker::forgetIsland(const Island* island)
{
    if (!island)
        return;
    for (std::vector<CheckMarker>& list : markerLists)
        list.erase(std::remove_if(list.begin(), list.end(),
                                  [island](const CheckMarker& m) { return m.first == island || m.second == island; }),
                   list.end());
}
