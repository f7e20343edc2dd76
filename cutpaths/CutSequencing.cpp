#include "cutpaths/CutPathLayouts.h"
#include "cutpaths/CutPathList.h"

#include "database/Database.h"
#include "geometry/ElementIterator.h"
#include "geometry/GeometryHooks.h"
#include "geometry/Island.h"
#include "geometry/IslandPath.h"
#include "geometry/PathElement.h"
#include "tables/machines/Machine.h"
#include "tables/machines/ToolTable.h"

#include <algorithm>
#include <cmath>
#include <limits>
#include <memory>
#include <unordered_map>
#include <unordered_set>
#include <vector>

namespace {

// The machine's values that order a sheet. Tool grouping is the tool order switch, whose list gives the
// table names in cutting order; the sweep is the radio pair beside the sequencing mode.
struct SequencingSetup {
    const Machine& machine;
    int mode;
    bool groupByTool;
    int startCorner;
    bool sweepAcross;
    Point3 start;
    bool feature6;
};

constexpr double SeqNoDistance = 2147483647.0;
const char* const SeqToolTypes[] = {"CT", "MT", "PT", "BT", "DT", "TT", "NT"};

using PathList = std::vector<CutPath*>;

Point3 MachineStart(const Machine& machine)
{
    switch (machine.startCorner) {
    case 1: return Point3(0, machine.sizeY);
    case 2: return Point3(machine.sizeX, 0);
    case 3: return Point3(machine.sizeX, machine.sizeY);
    default: return Point3(0, 0);
    }
}

// The name itself, not a copy: the steps ask it of every path of a sheet of thousands, some several times.
const String& IslandToolName(Island* island)
{
    static const String untooled("NT0");
    if (island)
        for (IslandPath* path : island->paths)
            if (path && !path->name.equalsNoCase("NT0"))
                return path->name;
    return untooled;
}

std::string TypeCode(const String& name)
{
    std::string text = name.c_str();
    return text.substr(0, 2);
}

Point3 IslandStart(Island* island, uint32_t mask)
{
    ElementIterator it(mask, island);
    if (!island || !it.first() || !it.element())
        return Point3();
    return it.element()->startPoint();
}

Point3 IslandEnd(Island* island, uint32_t mask)
{
    ElementIterator it(mask, island);
    if (!island || !it.last() || !it.element())
        return Point3();
    return it.element()->endPoint();
}

Extent IslandBox(Island* island, uint32_t mask)
{
    Extent box;
    if (island)
        island->extents(box, mask);
    return box;
}

// What the steps ask of each path, read from its island once and again only where a step changes the
// island: a sheet of thousands of paths does not stay in the cache from one step to the next, this table
// does. A path's row is its sequence number while the sheet is ordered.
struct PathFacts {
    Island* island = nullptr;
    const String* tool = nullptr;
    Extent box;          // of the contour
    Point3 start, end;   // of every path
    double area = 0;
    int32_t kind = IslandOpen;
    bool cuts = false;   // on a cutting or a bevel tool
};

class FactTable {
public:
    explicit FactTable(size_t count) : rows(count) {}

    // Reads the path's island into its row.
    void read(CutPath& path)
    {
        PathFacts& f = rows[size_t(path.sequence)];
        Island* island = path.island;
        f.island = island;
        f.tool = &IslandToolName(island);
        const std::string code = TypeCode(*f.tool);
        f.cuts = code == "CT" || code == "BT";
        f.box = IslandBox(island, MaskContour);
        f.start = IslandStart(island, MaskAllPaths);
        f.end = IslandEnd(island, MaskAllPaths);
        f.area = island ? island->signedArea() : 0.0;
        f.kind = island ? island->kind : IslandOpen;
    }
    const PathFacts& of(const CutPath* path) const { return rows[size_t(path->sequence)]; }

private:
    std::vector<PathFacts> rows;
};

// Restarts the island at the element whose start is nearest to target when that is nearer than its start.
bool RestartTowards(CutPath& path, const Point3& target, const Point3& compareTo, bool strictly)
{
    Island* island = path.island;
    if (!island)
        return false;
    ElementIterator position(MaskContour, island);
    double distance = island->nearestStartCandidate(target, position);
    if (distance >= SeqNoDistance || !position.element())
        return false;
    Point3 candidate = position.element()->startPoint();
    double current = IslandStart(island, 1).distanceTo(compareTo);
    double better = candidate.distanceTo(compareTo);
    if (strictly ? !(better < current) : !(better < current))
        return false;
    if (!island->rotateStart(position, false))
        return false;
    path.setStart(candidate, path.objects.at(0), 0);
    return true;
}

void StartAtCorner(CutPath& path, const SequencingSetup& s)
{
    if (!path.island)
        return;
    Extent box = IslandBox(path.island, MaskAllPaths);
    Point3 target;
    switch (s.startCorner) {
    case 1: target = box.cornerMaxXMinY(); break;
    case 2: target = box.cornerMinXMaxY(); break;
    case 3: target = box.minCorner(); break;
    default: target = box.maxCorner(); break;
    }
    RestartTowards(path, target, target, false);
}

void StartTowardsCentre(CutPath& path, const Point3& centre)
{
    if (!path.island)
        return;
    Point3 a(IslandBox(path.island, MaskAllPaths).centre().x, centre.y);
    RestartTowards(path, centre, a, true);
}

int AssignMarkingToolTo(Island* island, const Machine& machine)
{
    if (!island)
        return 0;
    const String& tool = IslandToolName(island);
    int value = 0;
    auto tableNamed = [&](const String& name) -> ToolTable* {
        int index = machine.findToolTable(name.c_str(), name.length() == 2);
        return index >= 0 ? machine.toolTable(index) : nullptr;
    };
    if (std::string(tool.c_str()).find("CT") != std::string::npos) {
        if (ToolTable* table = tableNamed(tool)) {
            table->findToolInt("TI74", value, 0, nullptr);
            if (value != 0) {
                double limit = 0;
                table->findTool("TI06", limit, 0, nullptr);
                Extent box = IslandBox(island, MaskContour);
                if (box.width() >= limit || box.height() >= limit)
                    value = 0;
            }
        }
    }
    if (std::string(tool.c_str()).find("DT") != std::string::npos)
        if (ToolTable* table = tableNamed(tool))
            table->findToolInt("TI112", value, 0, nullptr);
    if (value == 0)
        return 0;
    int marking = machine.firstToolTableOfType(1);
    String name = marking >= 0 ? machine.toolTable(marking)->stem : String("MT");
    island->renamePaths(name.c_str());
    return 1;
}

// Contours whose boxes do not meet neither enclose nor cross each other: the box test keeps the pairwise
// look at a sheet of thousands of paths cheap. Only a pair that may enclose or cross is looked at in its islands.
bool EnclosedBlocks(const PathFacts& outer, const PathFacts& other)
{
    Island* i = outer.island;
    Island* j = other.island;
    if (!i || !j || !outer.box.intersects(other.box))
        return false;
    if (outer.kind == IslandOuter && other.kind == IslandOpen &&
        i->crossesIsland(*j, 0.0, nullptr, nullptr, nullptr, nullptr))
        return true;
    // The kept areas first: a hole asked about the contour round it is answered without the contour walk.
    return std::fabs(other.area) < std::fabs(outer.area) && i->encloses(*j, true);
}

// As above for paths read afresh from their islands.
bool EnclosedBlocks(CutPath& outer, CutPath& other, const Extent& outerBox, const Extent& otherBox)
{
    auto facts = [](CutPath& path, const Extent& box) {
        PathFacts f;
        f.island = path.island;
        f.box = box;
        f.area = path.island ? path.island->signedArea() : 0.0;
        f.kind = path.island ? path.island->kind : IslandOpen;
        return f;
    };
    return EnclosedBlocks(facts(outer, outerBox), facts(other, otherBox));
}

bool FiniteBox(const Extent& box)
{
    return std::isfinite(box.minX()) && std::isfinite(box.minY()) && std::isfinite(box.maxX()) &&
           std::isfinite(box.maxY());
}

// Finite contour boxes in a grid of cells about as wide as a typical box, so the boxes that may meet one are
// found in the cells it covers, in time that grows with the sheet and not faster. A box over very many cells
// (a contour round much of the sheet) stands in a list of its own that every question reads.
class BoxGrid {
public:
    BoxGrid(const std::vector<const PathFacts*>& rows, const std::vector<int>& numbers) : seen(rows.size(), -1)
    {
        std::vector<double> sides;
        for (int k : numbers) {
            const Extent& b = rows[size_t(k)]->box;
            if (!b.isValid())
                continue;
            minX = sides.empty() ? b.minX() : std::min(minX, b.minX());
            minY = sides.empty() ? b.minY() : std::min(minY, b.minY());
            maxX = sides.empty() ? b.maxX() : std::max(maxX, b.maxX());
            maxY = sides.empty() ? b.maxY() : std::max(maxY, b.maxY());
            sides.push_back(std::max(b.width(), b.height()));
        }
        if (sides.empty())
            return;
        std::nth_element(sides.begin(), sides.begin() + long(sides.size() / 2), sides.end());
        const double span = std::max({maxX - minX, maxY - minY, 1e-9});
        size = std::max(span / std::max(1.0, std::floor(std::sqrt(double(sides.size())))), sides[sides.size() / 2]);
        // At most about one cell per box across, as size is at least the span over the root of the count.
        auto count = [this](double length) {
            const double cells = std::floor(length / size) + 1;
            return std::isfinite(cells) ? int(std::clamp(cells, 1.0, 65536.0)) : 1;
        };
        columns = count(maxX - minX);
        lines = count(maxY - minY);
        std::vector<std::pair<int, int>> placed;   // cell, number
        for (int k : numbers) {
            const Extent& b = rows[size_t(k)]->box;
            if (!b.isValid())
                continue;
            int x0, y0, x1, y1;
            cover(b, x0, y0, x1, y1);
            if (double(x1 - x0 + 1) * double(y1 - y0 + 1) > WideCells) {
                wide.push_back(k);
                continue;
            }
            for (int y = y0; y <= y1; ++y)
                for (int x = x0; x <= x1; ++x)
                    placed.push_back({y * columns + x, k});
        }
        firstOf.assign(size_t(columns) * size_t(lines) + 1, 0);
        for (const auto& p : placed)
            ++firstOf[size_t(p.first) + 1];
        for (size_t c = 1; c < firstOf.size(); ++c)
            firstOf[c] += firstOf[c - 1];
        numbersInCells.resize(placed.size());
        std::vector<int> filled(firstOf.begin(), firstOf.end() - 1);
        for (const auto& p : placed)
            numbersInCells[size_t(filled[size_t(p.first)]++)] = p.second;
    }

    // Each number whose box may meet the box, once.
    template <class Visit>
    void visit(const Extent& box, Visit visit)
    {
        ++question;
        if (columns == 0 || !box.isValid())
            return;
        for (int k : wide)
            visit(k);
        int x0, y0, x1, y1;
        cover(box, x0, y0, x1, y1);
        for (int y = y0; y <= y1; ++y)
            for (int x = x0; x <= x1; ++x) {
                const size_t c = size_t(y) * size_t(columns) + size_t(x);
                for (int n = firstOf[c]; n < firstOf[c + 1]; ++n)
                    if (const int k = numbersInCells[size_t(n)]; seen[size_t(k)] != question) {
                        seen[size_t(k)] = question;
                        visit(k);
                    }
            }
    }

private:
    static constexpr double WideCells = 64;

    // The cells a box covers, clamped to the grid; floor keeps the order of the coordinates, so two boxes
    // that meet share a cell.
    void cover(const Extent& b, int& x0, int& y0, int& x1, int& y1) const
    {
        auto cell = [this](double v, double from, int count) {
            return int(std::clamp(std::floor((v - from) / size), 0.0, double(count - 1)));
        };
        x0 = cell(b.minX(), minX, columns);
        x1 = cell(b.maxX(), minX, columns);
        y0 = cell(b.minY(), minY, lines);
        y1 = cell(b.maxY(), minY, lines);
    }

    double minX = 0, minY = 0, maxX = 0, maxY = 0, size = 1;
    int columns = 0, lines = 0;
    std::vector<int> firstOf, numbersInCells, wide;
    std::vector<int> seen;
    int question = 0;
};

// Every cut contour comes after the contours it encloses.
void EnclosedFirstPlain(PathList& list)
{
    std::unordered_map<const CutPath*, Extent> boxes;
    for (CutPath* path : list)
        boxes[path] = IslandBox(path->island, MaskContour);
    for (int i = 0; i + 1 < int(list.size());) {
        std::string code = TypeCode(IslandToolName(list[size_t(i)]->island));
        int blocker = -1;
        if (code == "CT" || code == "BT")
            for (int j = int(list.size()) - 1; j > i && blocker < 0; --j)
                if (EnclosedBlocks(*list[size_t(i)], *list[size_t(j)], boxes[list[size_t(i)]], boxes[list[size_t(j)]]))
                    blocker = j;
        if (blocker < 0) {
            ++i;
            continue;
        }
        CutPath* moving = list[size_t(i)];
        list.erase(list.begin() + i);
        list.insert(list.begin() + blocker, moving);
    }
}

// As EnclosedFirstPlain, but the paths whose boxes meet are found in a grid of boxes and tried from the last
// place back, so the blocker found is the same one.
void EnclosedFirst(PathList& list, const FactTable& facts)
{
    if (CutPathList::plainSearch) {
        EnclosedFirstPlain(list);
        return;
    }
    const int n = int(list.size());
    // Numbers are places in the list as given; at[k] is where number k stands now, slot[p] who stands at p.
    const size_t size = list.size();
    std::vector<const PathFacts*> row(size);
    std::vector<int> at(size), slot(size), treed, always;
    for (int k = 0; k < n; ++k) {
        row[size_t(k)] = &facts.of(list[size_t(k)]);
        at[size_t(k)] = slot[size_t(k)] = k;
        // A box with a non-finite corner meets others by rules no grid follows: it is always tried.
        (FiniteBox(row[size_t(k)]->box) ? treed : always).push_back(k);
    }
    BoxGrid grid(row, treed);
    std::vector<int> nearby;
    for (int i = 0; i + 1 < n;) {
        const int k = slot[size_t(i)];
        int blocker = -1;
        if (row[size_t(k)]->cuts) {
            nearby.clear();
            if (FiniteBox(row[size_t(k)]->box)) {
                grid.visit(row[size_t(k)]->box, [&](int t) {
                    if (at[size_t(t)] > i)
                        nearby.push_back(at[size_t(t)]);
                });
                for (int a : always)
                    if (at[size_t(a)] > i)
                        nearby.push_back(at[size_t(a)]);
            } else {
                for (int j = i + 1; j < n; ++j)
                    nearby.push_back(j);
            }
            std::sort(nearby.begin(), nearby.end(), std::greater<int>());
            for (int j : nearby)
                if (EnclosedBlocks(*row[size_t(k)], *row[size_t(slot[size_t(j)])])) {
                    blocker = j;
                    break;
                }
        }
        if (blocker < 0) {
            ++i;
            continue;
        }
        // Only the stretch up to the blocker moves: a whole-list erase and insert per move made a sheet of
        // thousands of paths quadratic.
        std::rotate(list.begin() + i, list.begin() + i + 1, list.begin() + blocker + 1);
        for (int p = i; p < blocker; ++p) {
            slot[size_t(p)] = slot[size_t(p) + 1];
            at[size_t(slot[size_t(p)])] = p;
        }
        slot[size_t(blocker)] = k;
        at[size_t(k)] = blocker;
    }
}

bool Differs(CutPath& p, CutPath& q, double tolerance)
{
    if (p.repeatCount != q.repeatCount)
        return true;
    return p.repeatCount > 1 && std::fabs(p.pitch - q.pitch) >= tolerance;
}

struct BandEntry {
    Point3 point;
    int position;
};

double Along(const Point3& p, int direction)
{
    return direction < 2 ? p.y : p.x;
}

bool Before(const BandEntry& a, const BandEntry& b, int direction)
{
    double va = Along(a.point, direction), vb = Along(b.point, direction);
    return direction % 2 == 0 ? va < vb : va > vb;
}

template <class Carried>
void BandOrder(PathList& list, const SequencingSetup& s, std::vector<Carried>* carried)
{
    if (list.size() < 2)
        return;
    int yDir = 0, xDir = 2;
    switch (s.startCorner) {
    case 1: yDir = 1; xDir = 2; break;
    case 2: yDir = 0; xDir = 3; break;
    case 3: yDir = 1; xDir = 3; break;
    default: break;
    }
    const int secondary = s.sweepAcross ? yDir : xDir;
    const int primary = s.sweepAcross ? xDir : yDir;
    std::vector<BandEntry> entries;
    for (int i = 0; i < int(list.size()); ++i) {
        Island* island = list[size_t(i)]->island;
        if (s.mode == 0) {
            Extent box = IslandBox(island, MaskAllPaths);
            Point3 corner;
            switch (s.startCorner) {
            case 0: corner = box.minCorner(); break;
            case 1: corner = box.cornerMinXMaxY(); break;
            case 2: corner = box.cornerMaxXMinY(); break;
            case 3: corner = box.maxCorner(); break;
            default: continue;
            }
            entries.push_back({corner, i});
        } else {
            entries.push_back({IslandStart(island, 1), i});
        }
    }
    if (entries.size() < 2)
        return;
    std::stable_sort(entries.begin(), entries.end(),
                     [&](const BandEntry& a, const BandEntry& b) { return Before(a, b, secondary); });
    size_t gaps = entries.size() - 1;
    size_t used = gaps > 2 ? gaps - 2 : gaps;
    double sum = 0;
    for (size_t i = 0; i < used; ++i)
        sum += entries[i].point.distanceTo(entries[i + 1].point);
    const double width = used > 0 ? sum / double(used) / 3.0 : 0.0;

    std::vector<BandEntry> ordered;
    size_t a = 0;
    bool firstBand = true;
    while (a < entries.size()) {
        size_t end = a + 1;
        while (end < entries.size() &&
               std::fabs(Along(entries[end].point, secondary) - Along(entries[a].point, secondary)) <= width)
            ++end;
        std::vector<BandEntry> band(entries.begin() + long(a), entries.begin() + long(end));
        std::stable_sort(band.begin(), band.end(),
                         [&](const BandEntry& x, const BandEntry& y) { return Before(x, y, primary); });
        if (!firstBand && band.size() > 1) {
            const Point3& previous = ordered.back().point;
            bool fartherFirst = previous.distanceTo(band.front().point) > previous.distanceTo(band.back().point);
            if (fartherFirst != (s.mode == 1))
                std::reverse(band.begin(), band.end());
        }
        ordered.insert(ordered.end(), band.begin(), band.end());
        firstBand = false;
        a = end;
    }
    PathList rearranged;
    std::vector<Carried> values;
    for (const BandEntry& entry : ordered) {
        rearranged.push_back(list[size_t(entry.position)]);
        if (carried)
            values.push_back((*carried)[size_t(entry.position)]);
    }
    const std::unordered_set<CutPath*> taken(rearranged.begin(), rearranged.end());
    for (size_t i = 0; i < list.size(); ++i)
        if (!taken.count(list[i])) {
            rearranged.push_back(list[i]);
            if (carried)
                values.push_back((*carried)[i]);
        }
    list = rearranged;
    if (carried)
        *carried = values;
}

bool OrientRun(PathList& list, Point3& reference)
{
    if (list.empty())
        return false;
    bool reversed = false;
    if (IslandStart(list.front()->island, MaskAllPaths).distanceTo(reference) >
        IslandStart(list.back()->island, MaskAllPaths).distanceTo(reference)) {
        std::reverse(list.begin(), list.end());
        reversed = true;
    }
    reference = IslandEnd(list.back()->island, MaskAllPaths);
    return reversed;
}

// The remaining paths' start points (and the ends of open paths that may be cut backwards) in a grid of
// cells, so the nearest one is found by looking outwards from the reference instead of at every path.
// The winner is the one the plain search keeps: the least distance, then the earliest place in the group,
// then the start before the end.
class NearestGrid {
public:
    struct Entry {
        Point3 point;
        int number;   // the path's place in the group as given
        bool end;
    };

    explicit NearestGrid(std::vector<Entry> entries) { build(std::move(entries)); }

    void remove(int number)
    {
        live -= cellsOf[size_t(number)];
        cellsOf[size_t(number)] = 0;
        // A grid of mostly empty cells makes the outward walk long: rebuilt at a quarter of its entries.
        if (live > 0 && live * 4 < built) {
            std::vector<Entry> rest;
            for (const Entry& e : entries)
                if (cellsOf[size_t(e.number)] > 0)
                    rest.push_back(e);
            build(std::move(rest));
        }
    }

    // The winner nearest the reference among paths placed at or after first (by at); false when none is
    // nearer than limit.
    bool nearest(const Point3& reference, double limit, const std::vector<int>& at, Entry& winner, double& best) const
    {
        best = limit;
        bool found = false;
        int winnerPlace = 0;
        auto consider = [&](const Entry& e) {
            if (cellsOf[size_t(e.number)] == 0)
                return;
            double d = e.point.distanceTo(reference);
            int place = at[size_t(e.number)];
            if (d < best || (found && d == best && (place < winnerPlace || (place == winnerPlace && !e.end)))) {
                best = d;
                winner = e;
                winnerPlace = place;
                found = true;
            }
        };
        int cx = cellX(reference.x), cy = cellY(reference.y);
        const int reach = std::max({cx, columns - 1 - cx, cy, rows - 1 - cy});
        for (int r = 0; r <= reach; ++r) {
            // Every point outside the square of the cells nearer than r lies beyond one of its sides that is
            // not the grid's own border, so at least this far away.
            constexpr double Beyond = std::numeric_limits<double>::infinity();
            double left = cx - r + 1 <= 0 ? Beyond : reference.x - (x0 + (cx - r + 1) * size);
            double right = cx + r - 1 >= columns - 1 ? Beyond : x0 + (cx + r) * size - reference.x;
            double below = cy - r + 1 <= 0 ? Beyond : reference.y - (y0 + (cy - r + 1) * size);
            double above = cy + r - 1 >= rows - 1 ? Beyond : y0 + (cy + r) * size - reference.y;
            double bound = std::max(0.0, std::min({left, right, below, above}));
            if (r > 0 && found && bound > best + slack)
                break;
            for (int y = cy - r; y <= cy + r; ++y) {
                if (y < 0 || y >= rows)
                    continue;
                const bool edgeRow = y == cy - r || y == cy + r;
                for (int x = cx - r; x <= cx + r; x += edgeRow ? 1 : 2 * r) {
                    if (x >= 0 && x < columns) {
                        const size_t c = size_t(y * columns + x);
                        for (int k = firstOf[c]; k < firstOf[c + 1]; ++k)
                            consider(entries[size_t(k)]);
                    }
                    if (r == 0)
                        break;
                }
            }
        }
        return found;
    }

private:
    // The entries lie cell after cell in one list (firstOf[c] is where cell c's begin), and a removed path's
    // entries stay where they are, passed over: a list per cell, erased from, cost a block per cell and a
    // far jump per look on a sheet of thousands.
    void build(std::vector<Entry> given)
    {
        double minX = 0, minY = 0, maxX = 0, maxY = 0;
        for (size_t k = 0; k < given.size(); ++k) {
            const Point3& p = given[k].point;
            minX = k ? std::min(minX, p.x) : p.x;
            minY = k ? std::min(minY, p.y) : p.y;
            maxX = k ? std::max(maxX, p.x) : p.x;
            maxY = k ? std::max(maxY, p.y) : p.y;
        }
        const double span = std::max({maxX - minX, maxY - minY, 1e-9});
        const int side = std::max(1, int(std::sqrt(double(given.size()) / 2)));
        size = span / side;
        x0 = minX;
        y0 = minY;
        columns = std::max(1, std::min(side, int((maxX - minX) / size) + 1));
        rows = std::max(1, std::min(side, int((maxY - minY) / size) + 1));
        int numbers = 0;
        for (const Entry& e : given)
            numbers = std::max(numbers, e.number + 1);
        cellsOf.assign(std::max(cellsOf.size(), size_t(numbers)), 0);
        firstOf.assign(size_t(columns * rows) + 1, 0);
        std::vector<int> cellOfEntry(given.size());
        for (size_t k = 0; k < given.size(); ++k) {
            cellOfEntry[k] = cellY(given[k].point.y) * columns + cellX(given[k].point.x);
            ++firstOf[size_t(cellOfEntry[k]) + 1];
        }
        for (size_t c = 1; c < firstOf.size(); ++c)
            firstOf[c] += firstOf[c - 1];
        entries.resize(given.size());
        std::vector<int> filled(firstOf.begin(), firstOf.end() - 1);
        for (size_t k = 0; k < given.size(); ++k)
            entries[size_t(filled[size_t(cellOfEntry[k])]++)] = given[k];
        // A start and an end in one cell count once there: each path counts the cells it stands in.
        std::vector<int> seenIn(cellsOf.size(), -1);
        for (size_t c = 0; c + 1 < firstOf.size(); ++c)
            for (int k = firstOf[c]; k < firstOf[c + 1]; ++k)
                if (const size_t number = size_t(entries[size_t(k)].number); seenIn[number] != int(c)) {
                    seenIn[number] = int(c);
                    ++cellsOf[number];
                }
        // The cells' edges are computed and may miss a point by a rounding step.
        slack = 1e-9 * (1 + std::fabs(x0) + std::fabs(y0) + span);
        live = 0;
        for (int n : cellsOf)
            live += n;
        built = live;
    }
    int cellX(double x) const { return int(std::clamp(std::floor((x - x0) / size), 0.0, double(columns - 1))); }
    int cellY(double y) const { return int(std::clamp(std::floor((y - y0) / size), 0.0, double(rows - 1))); }

    double x0 = 0, y0 = 0, size = 1, slack = 0;
    int columns = 1, rows = 1;
    std::vector<Entry> entries;
    std::vector<int> firstOf;
    // How many cells each path stands in; 0 once it is removed.
    std::vector<int> cellsOf;
    int live = 0, built = 0;
};

// Below this many paths a look at every one costs less than a grid.
constexpr size_t NearestGridFrom = 32;

void NearestNeighbour(PathList& group, Point3& reference, bool allowReverse, const SequencingSetup& s,
                      FactTable& facts)
{
    if (group.empty())
        return;
    // The plain search reads the islands themselves: it checks the rows too.
    auto startOf = [&facts](CutPath* path) {
        return CutPathList::plainSearch ? IslandStart(path->island, MaskAllPaths) : facts.of(path).start;
    };
    auto endOf = [&facts](CutPath* path) {
        return CutPathList::plainSearch ? IslandEnd(path->island, MaskAllPaths) : facts.of(path).end;
    };
    if (s.feature6) {
        Point3 mean;
        for (CutPath* path : group)
            mean.add(startOf(path));
        reference = mean.dividedBy(double(group.size()));
    }
    std::unique_ptr<NearestGrid> grid;
    std::vector<int> at, slot;
    if (!CutPathList::plainSearch && group.size() >= NearestGridFrom) {
        std::vector<NearestGrid::Entry> entries;
        auto add = [&entries](const Point3& p, int number, bool end) {
            // A non-finite point is never nearer than anything, as in the plain search.
            if (std::isfinite(p.x) && std::isfinite(p.y))
                entries.push_back({p, number, end});
        };
        for (size_t k = 0; k < group.size(); ++k) {
            Island* island = group[k]->island;
            add(startOf(group[k]), int(k), false);
            if (allowReverse && island && !island->isClosed())
                add(endOf(group[k]), int(k), true);
            at.push_back(int(k));
            slot.push_back(int(k));
        }
        grid = std::make_unique<NearestGrid>(std::move(entries));
    }
    for (size_t i = 0; i < group.size(); ++i) {
        double best = SeqNoDistance;
        size_t winner = i;
        bool winnerReversed = false;
        if (grid && std::isfinite(reference.x) && std::isfinite(reference.y)) {
            NearestGrid::Entry entry;
            if (grid->nearest(reference, SeqNoDistance, at, entry, best)) {
                winner = size_t(at[size_t(entry.number)]);
                winnerReversed = entry.end;
            }
        } else {
            for (size_t k = i; k < group.size(); ++k) {
                Island* island = group[k]->island;
                double d = startOf(group[k]).distanceTo(reference);
                if (d < best) {
                    best = d;
                    winner = k;
                    winnerReversed = false;
                }
                if (allowReverse && island && !island->isClosed()) {
                    double e = endOf(group[k]).distanceTo(reference);
                    if (e < best) {
                        best = e;
                        winner = k;
                        winnerReversed = true;
                    }
                }
            }
        }
        if (winnerReversed && group[winner]->island) {
            group[winner]->island->reverse(true);
            facts.read(*group[winner]);
        }
        std::swap(group[i], group[winner]);
        if (grid) {
            std::swap(slot[i], slot[winner]);
            at[size_t(slot[i])] = int(i);
            at[size_t(slot[winner])] = int(winner);
            grid->remove(slot[i]);
        }
        Point3 f = endOf(group[i]);
        reference = f.plus(f.minus(reference).dividedBy(20.0));
    }
}

void RefineStartPoints(PathList& list, const SequencingSetup& s)
{
    std::vector<double> best(list.size(), SeqNoDistance);
    BandOrder(list, s, &best);
    for (int pass = 0; pass < 100; ++pass) {
        bool changed = false;
        for (size_t e = 0; e < list.size(); ++e) {
            Point3 end = IslandEnd(list[e]->island, 1);
            std::vector<size_t> order;
            for (size_t j = e; j-- > 0;)
                order.push_back(j);
            for (size_t j = e + 1; j < list.size(); ++j)
                order.push_back(j);
            for (size_t j : order) {
                CutPath& other = *list[j];
                if (!other.island)
                    continue;
                best[j] = std::min(best[j], IslandStart(other.island, 1).distanceTo(end));
                ElementIterator position(MaskContour, other.island);
                if (other.island->nearestStartCandidate(end, position) >= SeqNoDistance || !position.element())
                    continue;
                Point3 candidate = position.element()->startPoint();
                double d = candidate.distanceTo(end);
                if (d < best[j] && other.island->rotateStart(position, false)) {
                    other.setStart(candidate, other.startObject, 0);
                    best[j] = d;
                    changed = true;
                }
            }
        }
        if (!changed)
            break;
    }
}

std::vector<PathList> SplitByTool(const PathList& all, const Machine& machine, const FactTable& facts)
{
    std::vector<PathList> groups;
    PathList untooled;
    std::vector<bool> placed(all.size(), false);
    // Each path's tool is read once: the passes below go over every path once per tool type.
    std::vector<const String*> tools(all.size());
    std::vector<std::string> codes(all.size());
    for (size_t i = 0; i < all.size(); ++i) {
        tools[i] = facts.of(all[i]).tool;
        codes[i] = TypeCode(*tools[i]);
    }
    for (int type = 0; type < 7; ++type) {
        int first = machine.firstToolTableOfType(type);
        if (first >= 0 && !machine.toolTable(first)->stem.equalsNoCase("NT0"))
            continue;
        for (size_t i = 0; i < all.size(); ++i)
            if (!placed[i] && codes[i] == SeqToolTypes[type]) {
                untooled.push_back(all[i]);
                placed[i] = true;
            }
    }
    if (!untooled.empty())
        groups.push_back(untooled);
    for (const String& name : machine.toolOrder) {
        std::string type = TypeCode(name);
        int typeIndex = Machine::toolTypeIndex(name.c_str(), 0);
        int firstIndex = machine.firstToolTableOfType(typeIndex);
        String firstName = firstIndex >= 0 ? machine.toolTable(firstIndex)->stem : String();
        PathList group;
        for (size_t i = 0; i < all.size(); ++i) {
            if (placed[i] || codes[i] != type)
                continue;
            const String& tool = *tools[i];
            bool joins = type == "CT" ? name.equalsNoCase(firstName.c_str())
                                      : (tool.equalsNoCase(name.c_str()) ||
                                         (name.equalsNoCase(firstName.c_str()) &&
                                          machine.findToolTable(tool.c_str(), false) < 0));
            if (joins) {
                group.push_back(all[i]);
                placed[i] = true;
            }
        }
        if (!group.empty())
            groups.push_back(group);
    }
    // A path whose tool matches no group still needs a place in the order, and its contour test: it gets a
    // last group of its own.
    PathList rest;
    for (size_t i = 0; i < all.size(); ++i)
        if (!placed[i])
            rest.push_back(all[i]);
    if (!rest.empty())
        groups.push_back(rest);
    return groups;
}

// Cuts a sorted group into runs: a new run starts where breaks says the next path differs from the last.
template <class Breaks>
void AppendRuns(const PathList& group, std::vector<PathList>& result, Breaks breaks)
{
    PathList current;
    for (CutPath* path : group) {
        if (!current.empty() && breaks(*path, *current.back())) {
            result.push_back(current);
            current.clear();
        }
        current.push_back(path);
    }
    if (!current.empty())
        result.push_back(current);
}

std::vector<PathList> SplitByLayoutKind(std::vector<PathList>& groups, const CutPathLayouts* layouts)
{
    const double same = 10.0 * UnitTolerance();
    std::vector<PathList> result;
    for (PathList& group : groups) {
        bool allSingle = true;
        for (CutPath* path : group) {
            path->repeatCountOf(layouts, true);
            path->pitchOf(layouts, true);
            allSingle = allSingle && path->repeatCount == group.front()->repeatCount && path->repeatCount <= 1;
        }
        // Single cuts of one repeat count are all alike to the sort below, which would leave them as they are.
        if (!allSingle)
            std::stable_sort(group.begin(), group.end(), [&](CutPath* a, CutPath* b) {
                if (a->repeatCount != b->repeatCount)
                    return a->repeatCount > b->repeatCount;
                if (a->repeatCount > 1 && std::fabs(a->pitch - b->pitch) >= same)
                    return a->pitch < b->pitch;
                return false;
            });
        AppendRuns(group, result, [](CutPath& next, CutPath& last) { return Differs(next, last, 1.0); });
    }
    return result;
}

std::vector<PathList> SplitByLayoutIndex(std::vector<PathList>& groups)
{
    std::vector<PathList> result;
    for (PathList& group : groups) {
        auto before = [](CutPath* a, CutPath* b) { return a->layoutIndex < b->layoutIndex; };
        // Mostly one layout: a sorted group is left as the stable sort would leave it.
        if (!std::is_sorted(group.begin(), group.end(), before))
            std::stable_sort(group.begin(), group.end(), before);
        AppendRuns(group, result, [](CutPath& next, CutPath& last) { return next.layoutIndex != last.layoutIndex; });
    }
    return result;
}

CutPath* Representative(PathList& group, const FactTable& facts)
{
    CutPath* best = nullptr;
    double bestArea = 0;
    for (CutPath* path : group) {
        double area = facts.of(path).area;
        if (!best || area > bestArea) {
            best = path;
            bestArea = area;
        }
    }
    return best;
}

}  // namespace

bool CutPathList::plainSearch = false;

int AssignMarkingTool(Island* island, const Machine& machine)
{
    return AssignMarkingToolTo(island, machine);
}

int CutPathList::sequence(const Machine* machine, const CutPathLayouts* layouts)
{
    if (!machine)
        machine = GetDatabase().currentMachine();
    if (paths.count() < 2 || !machine || machine->sequencingOff)
        return 0;
    SequencingSetup s{*machine, machine->sequencingMode, machine->toolOrderOn != 0, machine->startCorner,
                      machine->ncOption4 != 0, MachineStart(*machine),
                      std::string(machine->enabledFeatures.c_str()).find("FT6") != std::string::npos};

    PathList all(paths.begin(), paths.end());
    for (size_t i = 0; i < all.size(); ++i)
        all[i]->sequence = int32_t(i);
    FactTable facts(all.size());
    // Each path is started, given its tool and read into its row in one visit, while its island is at hand;
    // the start towards the centre needs every start at its corner first.
    Point3 centre;
    if (s.mode == 2) {
        for (CutPath* path : all)
            StartAtCorner(*path, s);
        centre = computeExtents().centre();
    }
    for (CutPath* path : all) {
        if (s.mode == 0)
            path->setStart(path->startPointOf(nullptr), path->objects.at(0), 0);
        else if (s.mode == 2)
            StartTowardsCentre(*path, centre);
        else
            StartAtCorner(*path, s);
        AssignMarkingToolTo(path->island, *machine);
        facts.read(*path);
        // The search by tool asks every island whether it is closed; it is walked for that now, not again
        // out of the cache there.
        if (s.groupByTool && path->island)
            path->island->isClosed();
    }

    std::vector<PathList> groups;
    if (s.groupByTool)
        groups = SplitByTool(all, *machine, facts);
    else
        groups.push_back(all);
    groups = SplitByLayoutKind(groups, layouts);
    int result = groups.empty() ? 0 : 1;
    bool anyLinks = false;
    for (CutPath* path : all)
        anyLinks = anyLinks || path->hasLinks();
    if (!anyLinks) {
        groups = SplitByLayoutIndex(groups);
        result = groups.empty() ? 0 : 1;
    }

    Point3 reference = s.start;
    size_t base = 0;
    PathList representatives;
    // Where each representative's group stands now, and whose group stands at each place: the groups are
    // swapped into the representatives' order without searching them.
    std::unordered_map<const CutPath*, size_t> groupOf;
    PathList representativeAt(groups.size(), nullptr);
    for (size_t i = 0; i < groups.size(); ++i) {
        representatives.push_back(Representative(groups[i], facts));
        representativeAt[i] = representatives.back();
        if (representatives.back())
            groupOf[representatives.back()] = i;
        bool runEnds = i + 1 == groups.size() ||
                       (s.groupByTool &&
                        !facts.of(groups[i].front()).tool->equalsNoCase(facts.of(groups[i + 1].front()).tool->c_str())) ||
                       Differs(*groups[i + 1].front(), *groups[i].front(), 1.0);
        if (!runEnds)
            continue;
        if (s.mode == 2) {
            RefineStartPoints(representatives, s);
            for (CutPath* path : representatives)
                facts.read(*path);
        }
        BandOrder<double>(representatives, s, nullptr);
        if (s.mode == 0 || s.mode == 2)
            OrientRun(representatives, reference);
        EnclosedFirst(representatives, facts);
        for (size_t m = 0; m < representatives.size(); ++m) {
            if (plainSearch) {
                for (size_t k = base + m; k <= i; ++k)
                    if (std::find(groups[k].begin(), groups[k].end(), representatives[m]) != groups[k].end()) {
                        std::swap(groups[base + m], groups[k]);
                        break;
                    }
            } else if (auto found = groupOf.find(representatives[m]); found != groupOf.end()) {
                const size_t k = found->second;
                if (k >= base + m && k <= i) {
                    std::swap(groups[base + m], groups[k]);
                    std::swap(representativeAt[base + m], representativeAt[k]);
                    if (representativeAt[k])
                        groupOf[representativeAt[k]] = k;
                    groupOf[representatives[m]] = base + m;
                }
            }
            PathList& group = groups[base + m];
            if (s.groupByTool)
                NearestNeighbour(group, reference, true, s, facts);
            EnclosedFirst(group, facts);
        }
        base = i + 1;
        representatives.clear();
    }

    PathList ordered;
    for (PathList& group : groups)
        ordered.insert(ordered.end(), group.begin(), group.end());
    // One group has had its enclosed contours put first already, and a second pass over that order finds
    // nothing to move.
    if ((s.groupByTool || anyLinks) && (groups.size() > 1 || plainSearch))
        EnclosedFirst(ordered, facts);
    for (size_t i = 0; i < ordered.size(); ++i)
        ordered[i]->sequence = int32_t(i);
    for (int i = 0; i < paths.count() && i < int(ordered.size()); ++i)
        paths.at(i) = ordered[size_t(i)];
    return result;
}
