// Outlines and holes made from a part: the outline of the area the parts take on a sheet (the remnant
// cut), the end holes of seam lines, the outline of a part prepared for output with its allowances as
// path values, and the gaps of all islands in one set.

#include "database/Database.h"
#include "database/Setup.h"
#include "database/TakeoffSettings.h"
#include "geometry/CircleElement.h"
#include "geometry/ElementIterator.h"
#include "geometry/GapSet.h"
#include "geometry/GeometryHooks.h"
#include "geometry/GeometryInternal.h"
#include "geometry/Island.h"
#include "geometry/LineElement.h"
#include "geometry/Part.h"
#include "geometry/PointElement.h"

#include <algorithm>
#include <cmath>
#include <vector>

namespace {

// --- the remnant outline ---------------------------------------------------------------------------

enum : int { SideLeft = 0, SideTop = 1, SideRight = 2, SideBottom = 3, SideAll = 5 };

// A side of a box as the outline keeps it: always from its lower to its higher coordinate along the side.
struct SideLine {
    Point3 start;
    Point3 end;
};

using SideList = std::vector<SideLine>;

bool Upright(int side)
{
    return side == SideLeft || side == SideRight;
}

double Along(int side, const Point3& p)
{
    return Upright(side) ? p.y : p.x;
}

double Across(int side, const Point3& p)
{
    return Upright(side) ? p.x : p.y;
}

Point3 PointOn(int side, double along, double across)
{
    return Upright(side) ? Point3(across, along) : Point3(along, across);
}

SideLine LineOf(int side, double from, double to, double across)
{
    return {PointOn(side, from, across), PointOn(side, to, across)};
}

// The four sides of a box, each into its list.
void AddBoxSides(SideList lists[4], const Extent& b)
{
    lists[SideLeft].push_back({b.min, b.cornerMinXMaxY()});
    lists[SideTop].push_back({b.cornerMinXMaxY(), b.max});
    lists[SideRight].push_back({b.cornerMaxXMinY(), b.max});
    lists[SideBottom].push_back({b.min, b.cornerMaxXMinY()});
}

// Seen from the side, the lines nearest the viewer come first.
bool NearerToViewer(int side, const SideLine& a, const SideLine& b)
{
    switch (side) {
    case SideLeft: return a.start.x < b.start.x;
    case SideTop: return a.start.y > b.start.y;
    case SideRight: return a.start.x > b.start.x;
    default: return a.start.y < b.start.y;
    }
}

// Further from the viewer, into the area the parts take.
bool DeeperThan(int side, double across, double other)
{
    return side == SideLeft || side == SideBottom ? across > other : across < other;
}

// Every line loses the stretch along the side that a line nearer the viewer covers; what is left is the
// silhouette of the parts seen from that side.
void KeepSilhouette(int side, SideList& list)
{
    std::stable_sort(list.begin(), list.end(),
                     [side](const SideLine& a, const SideLine& b) { return NearerToViewer(side, a, b); });
    SideList kept;
    for (size_t k = 0; k < list.size(); ++k) {
        std::vector<std::pair<double, double>> pieces{{Along(side, list[k].start), Along(side, list[k].end)}};
        for (size_t j = 0; j < k && !pieces.empty(); ++j) {
            double a = Along(side, list[j].start), b = Along(side, list[j].end);
            std::vector<std::pair<double, double>> left;
            for (auto [from, to] : pieces) {
                if (b <= from || a >= to) {
                    left.push_back({from, to});
                    continue;
                }
                if (a > from)
                    left.push_back({from, a});
                if (b < to)
                    left.push_back({b, to});
            }
            pieces.swap(left);
        }
        double across = Across(side, list[k].start);
        for (auto [from, to] : pieces)
            kept.push_back(LineOf(side, from, to, across));
    }
    std::stable_sort(kept.begin(), kept.end(), [side](const SideLine& a, const SideLine& b) {
        return Along(side, a.start) < Along(side, b.start);
    });
    list.swap(kept);
}

// A stretch shorter than the gap that reaches further into the parts than its deeper neighbour is a slot
// no remnant can use: that neighbour is carried over it. Depth is measured into the parts from the side
// in view, on every side alike, so that a narrow piece of a part is never cut off the outline.
void FillNarrowSlots(int side, SideList& list, double gap)
{
    bool changed = true;
    while (changed && list.size() >= 2) {
        changed = false;
        for (size_t i = 0; i < list.size(); ++i) {
            SideLine& line = list[i];
            double from = Along(side, line.start), to = Along(side, line.end);
            if (!(to - from < gap))
                continue;
            size_t n;
            if (i == 0) {
                n = 1;
            } else if (i + 1 == list.size()) {
                n = i - 1;
            } else {
                double before = Across(side, list[i - 1].end), after = Across(side, list[i + 1].end);
                bool nextDeeper = side == SideLeft || side == SideBottom ? after >= before : after <= before;
                n = nextDeeper ? i + 1 : i - 1;
            }
            double across = Across(side, line.end);
            double neighbourAcross = Across(side, list[n].end);
            if (!DeeperThan(side, across, neighbourAcross))
                continue;
            double nFrom = std::min(Along(side, list[n].start), from);
            double nTo = std::max(Along(side, list[n].end), to);
            list[n] = LineOf(side, nFrom, nTo, neighbourAcross);
            list.erase(list.begin() + long(i));
            changed = true;
            break;
        }
    }
}

// The walk that turns the lists into one path of straight lines.
class OutlineChain {
public:
    explicit OutlineChain(IslandPath& path) : path(path) {}

    void start(const Point3& p) { current = p; }
    const Point3& point() const { return current; }

    // Takes the line out of its list: joined from the current point, then drawn from its nearer end.
    void step(SideList& list, size_t index)
    {
        SideLine line = list[index];
        list.erase(list.begin() + long(index));
        bool reversed = line.end.distanceTo(current) < line.start.distanceTo(current);
        Point3 from = reversed ? line.end : line.start;
        Point3 to = reversed ? line.start : line.end;
        lineTo(from);
        lineTo(to);
    }

    // A straight line from the current point, unless it is already there.
    void lineTo(const Point3& p)
    {
        if (!SamePlace(current, p))
            path.append(LineElement::fromPoints(current, p));
        current = p;
    }

private:
    IslandPath& path;
    Point3 current;
};

Point3 NearerEnd(const SideLine& line, const Point3& p)
{
    return line.end.distanceTo(p) < line.start.distanceTo(p) ? line.end : line.start;
}

// The searches of the walk all round; -1 when the list holds no such line.
int FindByEnd(const SideList& list, const Point3& p)
{
    for (size_t i = 0; i < list.size(); ++i) {
        Point3 here(p);
        if (here.equals(NearerEnd(list[i], p)))
            return int(i);
    }
    return -1;
}

// Of the lines sharing the coordinate, the nearest: the lists run along x and y ascending, and the walk
// comes back along the bottom and down the right side the other way, where the first line sharing the
// coordinate would be the far one and the outline would cross itself.
int FindByCoordinate(const SideList& list, const Point3& p, bool xFirst)
{
    for (int pass = 0; pass < 2; ++pass) {
        bool byX = (pass == 0) == xFirst;
        int best = -1;
        double nearest = 0;
        for (size_t i = 0; i < list.size(); ++i) {
            Point3 end = NearerEnd(list[i], p);
            double d = end.distanceTo(p);
            if ((byX ? end.x == p.x : end.y == p.y) && (best < 0 || d < nearest)) {
                best = int(i);
                nearest = d;
            }
        }
        if (best >= 0)
            return best;
    }
    return -1;
}

// One search of the walk: by end in a list, or by coordinate (x first or y first) in a list.
struct Search {
    int list;
    int how;   // 0 by end, 1 x then y, 2 y then x
};

// From the current list, where the walk all round looks for its next line.
const Search WalkSearches[4][5] = {
    {{SideTop, 0}, {SideBottom, 0}, {SideLeft, 0}, {SideTop, 1}, {SideLeft, 2}},      // from the left
    {{SideLeft, 0}, {SideRight, 0}, {SideTop, 0}, {SideRight, 2}, {SideTop, 1}},      // from the top
    {{SideTop, 0}, {SideBottom, 0}, {SideRight, 0}, {SideBottom, 1}, {SideRight, 2}}, // from the right
    {{SideLeft, 0}, {SideRight, 0}, {SideBottom, 0}, {SideLeft, 2}, {SideBottom, 1}}, // from the bottom
};

void WalkAllRound(SideList lists[4], OutlineChain& chain)
{
    if (lists[SideLeft].empty())
        return;
    chain.start(lists[SideLeft].front().start);
    chain.step(lists[SideLeft], 0);
    int current = SideLeft;
    for (;;) {
        int foundList = -1, found = -1;
        for (const Search& search : WalkSearches[current]) {
            const SideList& list = lists[search.list];
            found = search.how == 0 ? FindByEnd(list, chain.point())
                                    : FindByCoordinate(list, chain.point(), search.how == 1);
            if (found >= 0) {
                foundList = search.list;
                break;
            }
        }
        if (found < 0)
            return;
        chain.step(lists[foundList], size_t(found));
        current = foundList;
    }
}

// --- end holes ---------------------------------------------------------------------------------------

// The seam's allowance of one side of a path's seam tag.
double SeamSideAllowance(const IslandPath& path, int side)
{
    const Seam* seam = path.seamRecord();
    auto allowance = TheGeometryHooks().seamAllowance;
    return seam && allowance ? allowance(*seam, side) : 0;
}

// The one line of a path that holds exactly one; none otherwise.
PathElement* OnlyLine(const IslandPath& path)
{
    PathElement* line = nullptr;
    for (PathElement* element : path.elements) {
        if (!element || element->kind != KindLine)
            continue;
        if (line)
            return nullptr;
        line = element;
    }
    return line;
}

// The places of the two end holes along a seam line; false when the line has no room for them.
bool EndHolePlaces(const IslandPath& path, PathElement& line, double diameter, Point3& first, Point3& second)
{
    const TakeoffSettings& takeoff = GetDatabase().takeoff();
    double length = line.length();
    double inset = takeoff.seamValue2;
    if (inset == 0) {
        if (takeoff.seamMode <= 0)
            return false;
        inset = length / takeoff.seamMode;
    }
    double middle = length - 2 * inset;
    double r = diameter / 2;
    if (!(SeamSideAllowance(path, 0) > r && r < SeamSideAllowance(path, 1) && inset > r && diameter < middle))
        return false;
    Point3 start = line.startPoint();
    double direction = line.startAngle();
    first = start.offsetPolar(inset, direction);
    second = start.offsetPolar(inset + middle, direction);
    return true;
}

String HoleLayerName()
{
    String code = GetDatabase().toolTypeCode(0);
    // Without machine tables the code of tool type 0 is still the cutting layer's.
    return code.isEmpty() ? String("CT") : code;
}

} // namespace

IslandPath* NewToolingPath()
{
    return new IslandPath(GetDatabase().setup().defaultLayer.c_str(), 0);
}

Part* Part::remnantOutline(int side, const Extent& sheetBox, double gap)
{
    double m = GetDatabase().sheetMargin();
    Extent s(sheetBox);
    s.inflate(2 * m);

    SideList lists[4];
    bool anyOuter = false;
    for (Island* island : islands) {
        if (!island || island->kind != IslandOuter || !island->isSelectable())
            continue;
        anyOuter = true;
        Extent b;
        island->extents(b, MaskContour);
        // Sides close to the sheet's edge reach out to the widened sheet: no remnant fits between.
        if (sheetBox.minX() + gap > b.minX())
            b.minX() = s.minX();
        if (sheetBox.minY() + gap > b.minY())
            b.minY() = s.minY();
        if (sheetBox.maxX() - gap < b.maxX())
            b.maxX() = s.maxX();
        if (sheetBox.maxY() - gap < b.maxY())
            b.maxY() = s.maxY();
        AddBoxSides(lists, b);
    }
    if (!anyOuter) {
        Extent b;
        extents(b, MaskContour);
        AddBoxSides(lists, b);
    }
    if (side != SideAll) {
        lists[SideLeft].push_back({s.cornerMaxXMinY(), s.max});
        lists[SideTop].push_back({s.min, s.cornerMaxXMinY()});
        lists[SideRight].push_back({s.min, s.cornerMinXMaxY()});
        lists[SideBottom].push_back({s.cornerMinXMaxY(), s.max});
    }
    for (int k = 0; k < 4; ++k) {
        if (side == k || side == SideAll) {
            KeepSilhouette(k, lists[k]);
            FillNarrowSlots(k, lists[k], gap);
        }
    }

    auto* outline = new Part;
    auto* island = new Island(IslandOuter);
    IslandPath* path = NewToolingPath();
    island->appendPath(path);
    outline->appendIsland(island);
    OutlineChain chain(*path);
    if (side == SideAll) {
        WalkAllRound(lists, chain);
    } else if (side >= SideLeft && side <= SideBottom && !lists[side].empty()) {
        chain.start(lists[side].front().start);
        Point3 pathStart = chain.point();
        while (!lists[side].empty())
            chain.step(lists[side], 0);
        // Round the far side of the sheet, a margin beyond the widened sheet.
        Extent c(s);
        c.inflate(m);
        const Point3 corners[4][2] = {{c.max, c.cornerMaxXMinY()},
                                      {c.cornerMaxXMinY(), c.min},
                                      {c.cornerMinXMaxY(), c.min},
                                      {c.max, c.cornerMinXMaxY()}};
        chain.lineTo(corners[side][0]);
        chain.lineTo(corners[side][1]);
        chain.lineTo(pathStart);
    }
    island->invalidate(true);
    island->isClosed(true);
    if (side == SideRight || side == SideBottom)
        island->reverse(false);
    outline->invalidate(true, true, false);
    return outline;
}

int Part::addHole(const Point3& point, double radius)
{
    auto* hole = new Island(IslandInner);
    auto* path = new IslandPath(HoleLayerName().c_str(), 1);
    if (radius > UnitTolerance())
        path->append(new CircleElement(point.x, point.y, radius, 0, 0));
    else
        path->append(new PointElement(point.x, point.y, 0));
    hole->appendPath(path);
    islands.insertAt(hole, 0);
    invalidate(false, true, false);
    return 1;
}

int Part::addEndHoles()
{
    double diameter = GetDatabase().takeoff().seamValue1;
    std::vector<Point3> places;
    for (Island* island : islands) {
        if (!island || island->kind != IslandOuter)
            continue;
        for (IslandPath* path : island->paths) {
            if (!path || !path->endHoleRequest)
                continue;
            path->endHoleRequest = 0;
            PathElement* line = OnlyLine(*path);
            if (!line || !path->isSeamTag())
                continue;
            // A seam line too short for its holes goes without them; the other lines still get theirs.
            Point3 first, second;
            if (!EndHolePlaces(*path, *line, diameter, first, second))
                continue;
            places.push_back(first);
            places.push_back(second);
        }
    }
    for (const Point3& place : places)
        addHole(place, diameter / 2);
    return int(places.size());
}

int Part::prepareOutline(double valueA, double valueB)
{
    const TakeoffSettings& takeoff = GetDatabase().takeoff();
    for (int i = 0; i < islands.count(); ++i) {
        Island* island = islands.at(i);
        if (!island)
            continue;
        island->removeLeads();
        island->removeElementsOfKind(KindNotch);
        island->removeElementsOfKind(KindPlaceholder);
        island->removeElementsOfKind(KindMark);
        island->resetNamedNotches();
        if (island->kind == IslandOuter && island->isSelectable()) {
            ElementIterator it(MaskAllPaths, island);
            if (!it.isValid())
                continue;
            do {
                IslandPath* path = it.path();
                double value;
                if (path->isSeamTag())
                    value = path->tagSubIndex() == 0 ? valueA : path->tagSubIndex() == 1 ? valueB : 0;
                else if (path->isConnectorTag())
                    value = path->connectorAllowanceC() + takeoff.partValue + path->pathValue;
                else
                    continue;
                path->tableIndex = -1;
                path->setPathValue(value);
            } while (!it.nextPath());
            continue;
        }
        if (takeoff.partOption != 0 && island->keepFlag)
            continue;
        islands.removeAt(i, true);
        --i;
    }
    invalidate(true, true, false);
    // The allowances just set are raised at once, with the loops they leave cut away.
    PartPreparation how;
    how.withLoopRemoval = 1;
    prepare(how);
    return 1;
}

GapSet* Part::collectGaps()
{
    GapSet* set = nullptr;
    for (Island* island : islands) {
        if (!island || !island->isSelectable() || !island->gaps || island->gaps->gaps.count() == 0)
            continue;
        if (!set)
            set = new GapSet(0, 0, 0, nullptr);
        for (Gap* gap : island->gaps->gaps)
            if (gap)
                set->gaps.insertAt(gap->clone(), -1);
    }
    return set;
}
