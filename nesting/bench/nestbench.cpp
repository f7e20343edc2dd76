// The raster nesting engine on shared part sets: the ESICUP strip-packing instances and the duct-shop set
// kept in ../shared/nest-data (run from the project root). Per instance and speed row it prints the cells
// per part and the preparation time, then lays the parts by a raster first fit (largest candidates first,
// findFit, a new sheet when nothing fits) and prints sheets used beside the area bound (or strip length and
// density beside the best known), utilisation and time. Each run's layout goes to a JSON result file:
//   {"status": "ok" | "failed", "message", "placements": [{"part", "copy", "sheet", "rotation", "x", "y"}]}
// a placement mapping a part point p to R(rotation) p + (x, y), R counter-clockwise about the part's own
// origin, the sheet's (or strip's) lower left corner at (0, 0).
//
// Every part keeps the turns its set allows: an ESICUP item its allowed orientations, the duct set its
// rotations. A part that may not turn at all, or only by 180 degrees, is nested with those quads only.
//
// With --autonest the same sets go through the automatic nesting run instead: the duct set as a job of its
// parts on its sheet size (quantities times each --quantities factor), every ESICUP instance as a strip job;
// each strategy of --strategies, pairing and the extra pass on and off as --pairing and --extra list them;
// rotation search off, no machine, sheets of the job's size. A run's time limit reaches it as the END key
// (the search keeps its best fill). It prints sheets beside the bound (or the length and density beside the
// best known), utilisation of all sheets and of all but the least filled, the time to the first sheet, the
// total, peak memory, search nodes and pair tries, and writes the same result file (nestbench-auto-...json).
// A strip is nested lying on its side, its length up a sheet as long as every part in a row; the search
// keeps its box short along it by itself.
//
// With --compare every instance is nested with a new installation's options at each speed row of --rows and
// with the shop's best options (ShopBestOptions, within --limit seconds), and the table gives per run sheets
// (duct set) or density (ESICUP), the area bound or best-known density, the ratio to it and the time. Each
// instance is also written as a job (<instance>.job.json) beside its results, and compare.json lists them:
// nest_compare.py runs this, then the open nester libnest2d on the same jobs, and checks every layout.
//
// With --job JOB.json RESULT.json one job of the form nest_compare.py describes is nested with the shop's
// best options within its time limit; the result file is rewritten whole whenever a better nest is found,
// and a job that cannot be read gets status "failed" with the reason.
//
// Usage: bench_nestbench [--data DIR] [--out DIR] [--rows 0123456] [--limit SECONDS] [--autonest
//        [--strategies search,strip,corner,edge,ripshear] [--pairing 0,1] [--extra 0,1] [--quantities 1,3,5]]
//        [--compare | --write-jobs] [instance ...]
//        bench_nestbench --job JOB.json RESULT.json
// --write-jobs only writes each instance as a job (<instance>.job.json, time limit --limit) into --out.
// The rip-shear strategy nests rip-shear items (no pairs, no extra pass), ESICUP instances on square sheets
// as wide as the strip, and prints the rips made per sheet.

#include "cutpaths/CutPathClasses.h"
#include "database/Database.h"
#include "geometry/GeometryClasses.h"
#include "geometry/Island.h"
#include "geometry/IslandPath.h"
#include "geometry/LineElement.h"
#include "geometry/Part.h"
#include "jobs/Job.h"
#include "jobs/JobClasses.h"
#include "jobs/JobItem.h"
#include "jobs/JobPart.h"
#include "nesting/AutoNestEngine.h"
#include "nesting/NestCandidate.h"
#include "nesting/NestGroup.h"
#include "nesting/NestLayout.h"
#include "nesting/NestOptions.h"
#include "nesting/NestingClasses.h"
#include "nesting/PairSearch.h"
#include "nesting/SearchStrategy.h"
#include "nesting/Sheet.h"
#include "nesting/SheetRun.h"
#include "nesting/bench/NestBenchJson.h"
#include "tables/machines/MachineTables.h"
#include "tables/materials/Gauge.h"
#include "tables/materials/Material.h"
#include "tables/materials/MaterialTable.h"

#include <windows.h>
#include <psapi.h>

#include <algorithm>
#include <chrono>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <map>
#include <memory>
#include <sstream>
#include <string>
#include <thread>
#include <variant>
#include <vector>

namespace {

using nestbench::JsonQuoted;
using nestbench::JsonValue;
using nestbench::ReadJsonFile;

// ---- instances

struct BenchItem {
    int id = 0;
    int demand = 0;
    std::vector<std::vector<Point3>> rings;   // outer first (counter-clockwise), then holes
    double area = 0;
    // The quarter turns the item may take, counted from its base turn: bit k allows base + k * 90 degrees.
    // The base is its smallest allowed angle, so bit 0 is always set; the part is nested turned by it.
    int32_t orientations = 1;
    int baseTurn = 0;
};

struct BenchInstance {
    std::string name;
    bool strip = false;
    double stripHeight = 0;
    double sheetW = 0, sheetH = 0;
    double spacing = 0;
    double timeLimit = 60;
    std::vector<BenchItem> items;
    double bestLength = 0, bestDensity = 0;
    std::string unsupported;
};

// A list of angles in degrees as the item's orientation set; false (with why) for an angle that is no
// quarter turn, which the raster nesting cannot take. An empty or missing list leaves the part as drawn.
bool SetOrientations(const JsonValue* list, BenchItem& item, std::string& why)
{
    int32_t mask = 0;
    if (list && list->kind != JsonValue::Array) {
        why = "rotations are no list";
        return false;
    }
    for (const JsonValue& a : list ? list->items : std::vector<JsonValue>{}) {
        const double turns = a.kind == JsonValue::Number ? a.number / 90 : 0.5;
        if (!std::isfinite(turns) || std::fabs(turns - std::round(turns)) > 1e-9) {
            why = "a rotation that is no multiple of 90 degrees";
            return false;
        }
        mask |= 1 << int(((std::llround(turns) % 4) + 4) % 4);
    }
    if (mask == 0)
        mask = 1;
    int base = 0;
    while (!(mask & (1 << base)))
        ++base;
    item.baseTurn = base * 90;
    item.orientations = 0;
    for (int k = 0; k < 4; ++k)
        if (mask & (1 << ((k + base) & 3)))
            item.orientations |= 1 << k;
    return true;
}

double RingArea(const std::vector<Point3>& ring)
{
    double a = 0;
    for (size_t i = 0; i < ring.size(); ++i) {
        const Point3& p = ring[i];
        const Point3& q = ring[(i + 1) % ring.size()];
        a += p.x * q.y - q.x * p.y;
    }
    return a / 2;
}

std::vector<Point3> RingOf(const JsonValue& points)
{
    std::vector<Point3> ring;
    for (const JsonValue& p : points.items)
        if (p.items.size() >= 2)
            ring.emplace_back(p.items[0].number, p.items[1].number);
    if (ring.size() > 1 && ring.front().x == ring.back().x && ring.front().y == ring.back().y)
        ring.pop_back();
    return ring;
}

Part* PartOfRings(const std::vector<std::vector<Point3>>& rings)
{
    auto* part = new Part;
    for (size_t r = 0; r < rings.size(); ++r) {
        auto* island = new Island(r == 0 ? IslandOuter : IslandInner);
        auto* path = new IslandPath("CT", 0);
        const auto& ring = rings[r];
        for (size_t i = 0; i < ring.size(); ++i)
            path->append(LineElement::fromPoints(ring[i], ring[(i + 1) % ring.size()]));
        island->appendPath(path);
        // As the part checker leaves a part: the outline clockwise, the holes anticlockwise, whichever
        // way the set's rings run (the duct set's outlines run anticlockwise).
        island->invalidate(true);
        island->orient();
        part->appendIsland(island);
    }
    return part;
}

bool ReadEsicup(const std::string& path, const JsonValue* best, BenchInstance& out)
{
    JsonValue root;
    if (!ReadJsonFile(path, root))
        return false;
    out.strip = true;
    out.stripHeight = root.num("strip_height");
    const JsonValue* items = root.find("items");
    if (!items)
        return false;
    for (const JsonValue& it : items->items) {
        BenchItem item;
        item.id = int(it.num("id"));
        item.demand = int(it.num("demand", 1));
        const JsonValue* shape = it.find("shape");
        const JsonValue* data = shape ? shape->find("data") : nullptr;
        if (!data)
            return false;
        item.rings.push_back(RingOf(*data));
        if (RingArea(item.rings[0]) < 0)
            std::reverse(item.rings[0].begin(), item.rings[0].end());
        item.area = RingArea(item.rings[0]);
        std::string why;
        if (!SetOrientations(it.find("allowed_orientations"), item, why))
            out.unsupported = why;
        out.items.push_back(std::move(item));
    }
    if (best)
        if (const JsonValue* b = best->find(out.name.c_str())) {
            out.bestLength = b->num("length");
            out.bestDensity = b->num("density");
        }
    return true;
}

bool ReadDuct(const std::string& path, std::vector<BenchInstance>& out)
{
    JsonValue root;
    if (!ReadJsonFile(path, root))
        return false;
    BenchInstance base;
    base.spacing = root.num("spacing");
    const JsonValue* items = root.find("items");
    const JsonValue* sheets = root.find("sheets");
    if (!items || !sheets)
        return false;
    for (const JsonValue& it : items->items) {
        BenchItem item;
        item.id = int(it.num("id"));
        item.demand = int(it.num("demand", 1));
        std::string why;
        if (!SetOrientations(root.find("rotations"), item, why))
            base.unsupported = why;
        const JsonValue* shape = it.find("shape");
        if (!shape || !shape->find("outer"))
            return false;
        item.rings.push_back(RingOf(*shape->find("outer")));
        item.area = RingArea(item.rings[0]);
        if (const JsonValue* holes = shape->find("holes"))
            for (const JsonValue& h : holes->items) {
                item.rings.push_back(RingOf(h));
                item.area -= std::fabs(RingArea(item.rings.back()));
            }
        base.items.push_back(std::move(item));
    }
    for (const JsonValue& s : sheets->items) {
        BenchInstance one = base;
        one.sheetW = s.items[0].number;
        one.sheetH = s.items[1].number;
        one.name = "duct-" + std::to_string(int(one.sheetW)) + "x" + std::to_string(int(one.sheetH));
        out.push_back(std::move(one));
    }
    return true;
}

// ---- jobs: a part set in, placements out, for any outside harness

// A job's limits: beyond them a job is refused rather than left to run out of memory.
constexpr int MostCopies = 100000;
constexpr int MostRingPoints = 100000;
constexpr double LargestCoordinate = 1e7;

bool FiniteNumber(const JsonValue* v)
{
    return v && v->kind == JsonValue::Number && std::isfinite(v->number);
}

// A ring of a job: at least three finite points inside the working range, first and last not repeated.
bool ReadRing(const JsonValue* points, std::vector<Point3>& ring, std::string& why, const std::string& what)
{
    if (!points || points->kind != JsonValue::Array) {
        why = what + " is no list of points";
        return false;
    }
    if (points->items.size() > size_t(MostRingPoints)) {
        why = what + " has more than " + std::to_string(MostRingPoints) + " points";
        return false;
    }
    for (const JsonValue& p : points->items) {
        if (p.kind != JsonValue::Array || p.items.size() != 2 || !FiniteNumber(&p.items[0]) ||
            !FiniteNumber(&p.items[1]) || std::fabs(p.items[0].number) > LargestCoordinate ||
            std::fabs(p.items[1].number) > LargestCoordinate) {
            why = what + " has a point that is no pair of finite numbers within " + std::to_string(int(LargestCoordinate));
            return false;
        }
    }
    ring = RingOf(*points);
    if (ring.size() < 3 || std::fabs(RingArea(ring)) <= 0) {
        why = what + " encloses no area";
        return false;
    }
    return true;
}

// Reads a job of the form nest_compare.py describes. False, with the reason, for anything it cannot take.
bool ReadJob(const std::string& path, BenchInstance& out, std::string& why)
{
    JsonValue root;
    if (!ReadJsonFile(path, root, &why))
        return false;
    if (root.kind != JsonValue::Object) {
        why = "the job is no JSON object";
        return false;
    }
    const JsonValue* name = root.find("instance");
    out.name = name && name->kind == JsonValue::Text ? name->text : "job";
    const JsonValue* mode = root.find("mode");
    if (!mode || mode->kind != JsonValue::Text || (mode->text != "strip" && mode->text != "sheets")) {
        why = "mode is neither \"strip\" nor \"sheets\"";
        return false;
    }
    out.strip = mode->text == "strip";
    auto positive = [&](const JsonValue* box, const char* key, double& to, const char* what) {
        const JsonValue* v = box && box->kind == JsonValue::Object ? box->find(key) : nullptr;
        if (!FiniteNumber(v) || v->number <= 0 || v->number > LargestCoordinate) {
            why = std::string(what) + " is no positive number within " + std::to_string(int(LargestCoordinate));
            return false;
        }
        to = v->number;
        return true;
    };
    if (out.strip) {
        if (!positive(root.find("strip"), "height", out.stripHeight, "strip.height"))
            return false;
    } else if (!positive(root.find("sheet"), "width", out.sheetW, "sheet.width") ||
               !positive(root.find("sheet"), "height", out.sheetH, "sheet.height")) {
        return false;
    }
    if (const JsonValue* spacing = root.find("spacing")) {
        if (!FiniteNumber(spacing) || spacing->number < 0 || spacing->number > LargestCoordinate) {
            why = "spacing is no number of 0 or more";
            return false;
        }
        out.spacing = spacing->number;
    }
    if (const JsonValue* limit = root.find("time_limit")) {
        if (!FiniteNumber(limit) || limit->number <= 0) {
            why = "time_limit is no positive number of seconds";
            return false;
        }
        out.timeLimit = limit->number;
    }
    const JsonValue* parts = root.find("parts");
    if (!parts || parts->kind != JsonValue::Array || parts->items.empty()) {
        why = "parts is no list of parts";
        return false;
    }
    int copies = 0;
    for (size_t n = 0; n < parts->items.size(); ++n) {
        const JsonValue& p = parts->items[n];
        const std::string what = "part " + std::to_string(n);
        BenchItem item;
        const JsonValue* id = p.kind == JsonValue::Object ? p.find("id") : nullptr;
        if (!FiniteNumber(id) || id->number != std::trunc(id->number) || std::fabs(id->number) > 2147483647.0) {
            why = what + ": id is no whole number";
            return false;
        }
        item.id = int(id->number);
        for (const BenchItem& other : out.items)
            if (other.id == item.id) {
                why = what + ": id " + std::to_string(item.id) + " is given twice";
                return false;
            }
        const JsonValue* quantity = p.find("quantity");
        if (!FiniteNumber(quantity) || quantity->number != std::trunc(quantity->number) || quantity->number < 1 ||
            quantity->number > MostCopies) {
            why = what + ": quantity is no whole number from 1 to " + std::to_string(MostCopies);
            return false;
        }
        item.demand = int(quantity->number);
        copies += item.demand;
        if (copies > MostCopies) {
            why = "more than " + std::to_string(MostCopies) + " copies in all";
            return false;
        }
        std::vector<Point3> outer;
        if (!ReadRing(p.find("outer"), outer, why, what + ": outer"))
            return false;
        if (RingArea(outer) < 0)
            std::reverse(outer.begin(), outer.end());
        item.rings.push_back(outer);
        item.area = RingArea(outer);
        if (const JsonValue* holes = p.find("holes")) {
            if (holes->kind != JsonValue::Array) {
                why = what + ": holes is no list of rings";
                return false;
            }
            for (size_t h = 0; h < holes->items.size(); ++h) {
                std::vector<Point3> hole;
                if (!ReadRing(&holes->items[h], hole, why, what + ": hole " + std::to_string(h)))
                    return false;
                if (RingArea(hole) > 0)
                    std::reverse(hole.begin(), hole.end());
                item.area -= std::fabs(RingArea(hole));
                item.rings.push_back(hole);
            }
        }
        const JsonValue* rotations = p.find("rotations");
        if (!SetOrientations(rotations ? rotations : root.find("rotations"), item, why)) {
            why = what + ": " + why;
            return false;
        }
        out.items.push_back(std::move(item));
    }
    return true;
}

// The instance as a job, for the outside nester to take the same parts with the same spacing. False when
// it could not be written whole.
bool WriteJob(const std::string& path, const BenchInstance& inst, double limitSeconds)
{
    std::ofstream out(path);
    auto ring = [&](const std::vector<Point3>& points) {
        out << "[";
        for (size_t i = 0; i < points.size(); ++i) {
            char text[96];
            std::snprintf(text, sizeof text, "%s[%.9g, %.9g]", i ? ", " : "", points[i].x, points[i].y);
            out << text;
        }
        out << "]";
    };
    out << "{\"instance\": " << JsonQuoted(inst.name) << ", \"mode\": \"" << (inst.strip ? "strip" : "sheets") << "\", ";
    char text[160];
    if (inst.strip)
        std::snprintf(text, sizeof text, "\"strip\": {\"height\": %.9g}, ", inst.stripHeight);
    else
        std::snprintf(text, sizeof text, "\"sheet\": {\"width\": %.9g, \"height\": %.9g}, ", inst.sheetW, inst.sheetH);
    out << text;
    std::snprintf(text, sizeof text, "\"spacing\": %.9g, \"time_limit\": %.9g, \"parts\": [", inst.spacing, limitSeconds);
    out << text;
    for (size_t n = 0; n < inst.items.size(); ++n) {
        const BenchItem& item = inst.items[n];
        out << (n ? ",\n  " : "\n  ") << "{\"id\": " << item.id << ", \"quantity\": " << item.demand << ", \"rotations\": [";
        for (int k = 0, first = 1; k < 4; ++k)
            if (item.orientations & (1 << k)) {
                out << (first ? "" : ", ") << (item.baseTurn + 90 * k) % 360;
                first = 0;
            }
        out << "], \"outer\": ";
        ring(item.rings[0]);
        out << ", \"holes\": [";
        for (size_t h = 1; h < item.rings.size(); ++h) {
            out << (h > 1 ? ", " : "");
            ring(item.rings[h]);
        }
        out << "]}";
    }
    out << "\n]}\n";
    out.flush();
    return bool(out);
}

// The item's geometry as it goes into the run: turned by its base turn, and a quarter turn more for a strip,
// which is nested lying on its side.
Part* PartOfItem(const BenchItem& item, bool onItsSide)
{
    Part* part = PartOfRings(item.rings);
    const double turn = item.baseTurn + (onItsSide ? 90 : 0);
    if (turn != 0)
        part->rotate(Point3(0, 0), turn, false);
    return part;
}

// ---- one run: preparation, then first fit

struct RunPlacement {
    int part, copy, sheet, rotation;
    double x, y;
};

struct RunResult {
    bool ok = true;
    std::string message;
    std::vector<RunPlacement> placements;
    double prepareMs = 0, nestMs = 0;
    double cellsPerPart = 0;
    int sheets = 0;
    std::vector<double> sheetAreaUsed;
    double stripLength = 0;
};

double Since(std::chrono::steady_clock::time_point t0)
{
    return std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - t0).count();
}

// A strip long enough for every copy in a row, each along its longer side.
double StripRowLength(const BenchInstance& inst, int factor)
{
    double length = 0;
    for (const BenchItem& item : inst.items) {
        double minx = 1e300, maxx = -1e300, miny = 1e300, maxy = -1e300;
        for (const Point3& p : item.rings[0])
            minx = std::min(minx, p.x), maxx = std::max(maxx, p.x), miny = std::min(miny, p.y), maxy = std::max(maxy, p.y);
        length += std::max(maxx - minx, maxy - miny) * item.demand * factor;
    }
    return length;
}

RunResult RunInstance(const BenchInstance& inst, int row, double limitSeconds)
{
    RunResult result;
    // Parts keep half the spacing each. A strip set without spacing takes its cell from its height, and
    // its parts are still grown by a cell: the rows see a part on their scan lines only, and the growth is
    // what keeps two parts apart between the lines.
    const double cellBase = inst.spacing > 0 ? inst.spacing / 2 : inst.stripHeight / 100;
    const double cell = cellBase * 0.5 / SpeedTable[row].divisor;
    const double gap = inst.spacing > 0 ? inst.spacing / 2 : cell;
    const int step = SpeedTable[row].positionStep;

    // A strip is nested lying on its side, its length up the sheet: the first fit tries the lowest rows
    // first. Parts go in turned by 90 degrees so that orientation k is still a turn of k * 90 degrees.
    double sheetW = inst.sheetW, sheetH = inst.sheetH;
    if (inst.strip) {
        sheetW = inst.stripHeight;
        sheetH = StripRowLength(inst, 1);
        sheetH += 2 * gap + 2 * cell;
    }
    if (!NestRaster::cellRangeFits(sheetW, sheetH, cell)) {
        result.ok = false;
        result.message = "sheet too large for the cell size";
        return result;
    }

    NestGroup group;
    std::map<PartCandidate*, const BenchItem*> itemOf;
    std::map<PartCandidate*, int> nextCopy;
    auto t0 = std::chrono::steady_clock::now();
    for (const BenchItem& item : inst.items) {
        std::unique_ptr<Part> part(PartOfItem(item, inst.strip));
        auto* c = group.addCandidate(std::make_unique<PartCandidate>(*part, item.demand, false, 360));
        c->allowedOrientations = item.orientations;
        itemOf[c] = &item;
        nextCopy[c] = 0;
    }
    const auto [smallW, smallH] = group.smallestExtent(0);
    double cells = 0;
    for (PartCandidate* c : group.candidateList()) {
        c->prepare(gap, cell, Point3(smallW, smallH));
        cells += double(c->quadArea(0));
    }
    result.prepareMs = Since(t0);
    result.cellsPerPart = cells / std::max<size_t>(1, group.candidateList().size());

    std::vector<PartCandidate*> order = group.candidateList();
    std::stable_sort(order.begin(), order.end(),
                     [](PartCandidate* a, PartCandidate* b) { return a->partArea() > b->partArea(); });
    std::unique_ptr<Part> sheetPart(PartOfRings({{Point3(0, 0), Point3(sheetW, 0), Point3(sheetW, sheetH), Point3(0, sheetH)}}));

    t0 = std::chrono::steady_clock::now();
    std::unique_ptr<SheetRun> run;
    int sheetIndex = -1;
    bool placedOnSheet = false;
    auto newSheet = [&] {
        run = std::make_unique<SheetRun>(&group, gap, *sheetPart, std::vector<const Part*>{});
        run->InitRemnantSheet(cell);
        ++sheetIndex;
        result.sheetAreaUsed.push_back(0);
        placedOnSheet = false;
    };
    newSheet();
    auto anyLeft = [&] {
        return std::any_of(order.begin(), order.end(), [](PartCandidate* c) { return c->availableCopies() > 0; });
    };
    while (anyLeft()) {
        if (Since(t0) > limitSeconds * 1000) {
            result.ok = false;
            result.message = "time limit";
            break;
        }
        bool placed = false;
        for (PartCandidate* c : order) {
            if (c->availableCopies() <= 0)
                continue;
            for (int k = 0; k < 4 && !placed; ++k) {
                if (!(c->shapeOrientations & c->allowedOrientations & (1 << k)) || !c->quad(k))
                    continue;
                for (int f = 0; f < run->freeCount() && !placed; ++f) {
                    const RasterPosition fit = run->freeRaster(f)->findFit(*c->quad(k), 0, step);
                    if (!fit.found())
                        continue;
                    SheetPlacement p;
                    p.candidate = c;
                    p.quad = k;
                    p.cell = fit;
                    p.freeIndices = {f};
                    c->takeCopies(1);
                    run->recordPlacement(p, true, 0);
                    Point3 at = c->layoutPositionFor(Point3(fit.x * cell, fit.y * cell), k);
                    if (inst.strip)
                        at = Point3(at.y, inst.stripHeight - at.x);
                    result.placements.push_back({itemOf[c]->id, nextCopy[c]++, sheetIndex,
                                                 (k * 90 + itemOf[c]->baseTurn) % 360, at.x, at.y});
                    result.sheetAreaUsed[size_t(sheetIndex)] += c->partArea();
                    const Extent box = c->extentFor(k);
                    result.stripLength = std::max(result.stripLength, fit.y * cell + box.height() + 2 * gap);
                    placed = true;
                }
            }
            if (placed)
                break;
        }
        if (placed) {
            placedOnSheet = true;
            continue;
        }
        if (!placedOnSheet || inst.strip) {
            result.ok = false;
            result.message = "a part fits no empty sheet";
            break;
        }
        newSheet();
    }
    result.nestMs = Since(t0);
    result.sheets = sheetIndex + 1;
    return result;
}

// Written whole beside the file and then put in its place, so that whoever reads the result while a run goes
// on finds the last complete one; a file that could not be written whole (a full disk) leaves the one before.
bool WriteResult(const std::string& path, const RunResult& r)
{
    const std::string partial = path + ".part";
    {
        std::ofstream out(partial);
        out << "{\"status\": \"" << (r.ok ? "ok" : "failed") << "\", \"message\": " << JsonQuoted(r.message)
            << ", \"placements\": [";
        for (size_t i = 0; i < r.placements.size(); ++i) {
            const RunPlacement& p = r.placements[i];
            char line[256];
            std::snprintf(line, sizeof line, "%s\n  {\"part\": %d, \"copy\": %d, \"sheet\": %d, \"rotation\": %d, \"x\": %.6f, \"y\": %.6f}",
                          i ? "," : "", p.part, p.copy, p.sheet, p.rotation, p.x, p.y);
            out << line;
        }
        out << "\n]}\n";
        out.flush();
        if (!out) {
            out.close();
            DeleteFileA(partial.c_str());
            std::printf("%s could not be written\n", path.c_str());
            return false;
        }
    }
    return MoveFileExA(partial.c_str(), path.c_str(), MOVEFILE_REPLACE_EXISTING) != 0;
}

// ---- the automatic nesting run on a job of the set's parts

struct AutoNestSetting {
    int row = 6;        // of the speed table: the raster divisor and the position step
    int strategy = 0;   // index in the run's list: 0 search, 1 strip, 2 corner, 3 edge, 4 rip shear
    bool pairing = false;
    bool extraPass = false;
    bool pairSingles = false;
    double pairEfficiency = 80;   // a new installation's
    int machineChoice = -1;       // -1: a new installation's (2)
    // A strip laid along the sheet's width rather than up it (lying on its side).
    bool alongWidth = false;
    // A strip on a sheet this many times as long as the strip is wide, less than three, as a shop stocks
    // strip lengths: there by area (2) stays by area, where on a longer sheet it keeps the box short along
    // it. 0: a sheet as long as every part in a row.
    double shortSheet = 0;
    int quantityFactor = 1;
};

// Short strip sheets' lengths over the strip's width, under the three at which by area turns along it:
// the first among the machine choices, the others after every other setting.
constexpr double ShortStripSheets[] = {2.9, 2.0, 1.5};

const char* const AutoNestStrategyKeys[5] = {"search", "strip", "corner", "edge", "ripshear"};
constexpr int AutoNestStrategyRipShear = 4;

// The rip-shear strategy nests sheets, so a strip instance runs on square sheets as wide as its strip.
bool RunsAsStrip(const BenchInstance& inst, int strategy)
{
    return inst.strip && strategy != AutoNestStrategyRipShear;
}

struct AutoNestResult {
    RunResult run;
    double firstSheetMs = 0;
    double peakMb = 0;
    int64_t searchNodes = 0;   // of the last sheet's search
    int32_t searchFills = 0;   // complete fills it scored
    int64_t pairTries = 0;
    int repeated = 0;
    int rips = 0;       // rip islands over all sheets
};

double PeakMegabytes()
{
    PROCESS_MEMORY_COUNTERS counters{};
    counters.cb = sizeof counters;
    return GetProcessMemoryInfo(GetCurrentProcess(), &counters, sizeof counters) ? counters.PeakWorkingSetSize / 1048576.0
                                                                                 : 0;
}

// One database for every run: one material whose one gauge stocks the run's sheet size.
Database& BenchDatabase()
{
    static Database* db = [] {
        RegisterGeometryClasses();
        RegisterMachineTables();
        RegisterJobClasses();
        RegisterCutPathClasses();
        RegisterNestingClasses();
        RegisterMaterialTable();
        auto* d = new Database;
        SetCurrentDatabase(d);
        auto* material = new Material(MaterialSheet);
        material->name = "BENCH";
        material->gauges.insertAt(new Gauge(1.0, 0), -1);
        MaterialsOf(*d)->addMaterial(material);
        return d;
    }();
    return *db;
}

struct AutoNestProbe {
    std::chrono::steady_clock::time_point start;
    double firstSheetMs = -1;
};

// The raster cell of a run: the options' own rule, half the part gap over the row's divisor. A set without
// spacing has no gap to take it from, so its cell is a two-hundredth of the strip's height over the divisor.
double BenchCell(const BenchInstance& inst, int row)
{
    const double base = inst.spacing > 0 ? inst.spacing : inst.stripHeight / 100;
    return base * 0.5 / SpeedTable[row].divisor;
}

// One automatic nesting run of the instance. END is pressed after endAfter seconds (the search places its
// best fill so far and the run goes on), the stop flag is set after stopAfter (the run then places nothing).
AutoNestResult RunAutoNest(const BenchInstance& inst, const AutoNestSetting& setting, double endAfter,
                           double stopAfter)
{
    AutoNestResult result;
    RunResult& r = result.run;
    Database& db = BenchDatabase();
    const int row = setting.row;
    const double cell = BenchCell(inst, row);

    const bool ripShear = setting.strategy == AutoNestStrategyRipShear;
    const bool alongWidth = inst.strip && !ripShear && setting.alongWidth;
    // Turned by a quarter: a strip on its side, and the rip-shear strategy's square sheets of the strip.
    const bool turned = inst.strip && !alongWidth;
    double sheetW = inst.sheetW, sheetH = inst.sheetH;
    if (inst.strip) {
        sheetW = inst.stripHeight;
        sheetH = ripShear ? inst.stripHeight : StripRowLength(inst, setting.quantityFactor) + 4 * cell;
        if (setting.shortSheet > 0 && !ripShear)
            sheetH = std::min(sheetH, setting.shortSheet * inst.stripHeight);
        if (alongWidth)
            std::swap(sheetW, sheetH);
    }
    MaterialsOf(db)->gauge(0, 0)->sheetSizes = {Size(sheetW, sheetH)};

    NestOptions& options = InstalledNestOptions();
    options = NestOptions();
    options.partGap = inst.spacing;
    options.edgeMargin = 0;
    options.sheetSource = 0;
    options.autoNest.rasterDivisor = SpeedTable[row].divisor;
    options.autoNest.positionStep = SpeedTable[row].positionStep;
    options.autoNest.rasterCell = cell;
    options.autoNest.rotationSearch = 0;
    options.autoNest.machineName = "";
    // Parts cut apart make a rip-shear group, which the run nests with the rip-shear strategy.
    options.autoNest.strategy = ripShear ? 0 : setting.strategy;
    options.autoNest.strategySwitch = ripShear ? 1 : 0;
    options.stockValue = 0;
    options.autoNest.pairing = setting.pairing ? 1 : 0;
    options.autoNest.pairSingles = setting.pairSingles ? 1 : 0;
    options.autoNest.pairEfficiency = setting.pairEfficiency;
    options.autoNest.extraPass = setting.extraPass ? 1 : 0;
    options.autoNest.finalStep = 1;
    options.autoNest.perPartStep = 0;
    // A new installation's machine choice (2) as it is: on a strip the search keeps its box short along it.
    if (setting.machineChoice >= 0)
        options.autoNest.machineChoice = setting.machineChoice;

    Job job;
    job.lockingEnabled = 0;
    std::map<const JobPart*, const BenchItem*> itemOf;
    for (const BenchItem& item : inst.items) {
        auto* jobItem = new JobItem;
        jobItem->itemType = 1;
        jobItem->itemName = std::to_string(item.id).c_str();
        Part* part = PartOfItem(item, turned);
        auto* jobPart = new JobPart(jobItem, part, 0, 0, 1, item.demand * setting.quantityFactor, 0);
        jobPart->number = 1;
        jobPart->checkFlags = 1;
        // A part cut apart from the nest goes into a rip-shear group.
        if (ripShear)
            jobPart->partKind = PartKindSeparate;
        if (item.orientations != 15)
            jobPart->rotationStep = 0;
        jobItem->parts.insertAt(jobPart);
        job.items.insertAt(jobItem);
        itemOf[jobPart] = &item;
    }

    AutoNestEngine engine(&job, &options);
    ScriptedKeySource keys;
    engine.keys = &keys;
    AutoNestProbe probe;
    engine.probeContext = &probe;
    engine.sheetProbe = [](AutoNestEngine&, int, int sheets, void* context) {
        auto* p = static_cast<AutoNestProbe*>(context);
        if (sheets == 1 && p->firstSheetMs < 0)
            p->firstSheetMs = Since(p->start);
    };
    std::atomic<int> stop{0};
    std::atomic<int> done{0};
    std::thread limit([&] {
        const auto start = std::chrono::steady_clock::now();
        auto waitUntil = [&](double seconds) {
            const auto until = start + std::chrono::duration<double>(seconds);
            while (!done.load() && std::chrono::steady_clock::now() < until)
                std::this_thread::sleep_for(std::chrono::milliseconds(20));
            return !done.load();
        };
        if (waitUntil(endAfter))
            keys.press();
        if (waitUntil(stopAfter))
            stop = 1;
    });
    // The count is process-wide: each run counts from zero.
    const int64_t triesBefore = PairTryCount().load();
    probe.start = std::chrono::steady_clock::now();
    engine.reset();
    if (engine.start(nullptr)) {
        // The set's turns reach each candidate as its allowed orientations: a part that may not turn at all,
        // or only by 180 degrees, gets only those quads.
        for (int g = 0; g < engine.groups.count(); ++g)
            for (PartCandidate* c : engine.groups.at(g)->candidateList())
                if (const JobPart* first = c->parts.count() > 0 ? c->parts.at(0) : nullptr)
                    c->allowedOrientations &= itemOf[first]->orientations;
        engine.work(&stop);
    }
    const bool stopped = stop.load() != 0;
    engine.finish(stopped);
    r.nestMs = Since(probe.start);
    done = 1;
    limit.join();
    result.firstSheetMs = probe.firstSheetMs >= 0 ? probe.firstSheetMs : r.nestMs;
    result.peakMb = PeakMegabytes();
    result.repeated = engine.repeatedSheets;
    result.pairTries = PairTryCount().load() - triesBefore;
    if (auto* search = dynamic_cast<SearchStrategy*>(engine.strategies.empty() ? nullptr : engine.strategies[0].get()))
        result.searchNodes = search->nodesMade, result.searchFills = search->fillsScored;
    if (stopped) {
        r.ok = false;
        r.message = "time limit: the run was stopped";
    } else if (!engine.placementFaults.isEmpty()) {
        // The run's own last look found parts to move: no shop cuts that nest as it lies.
        r.ok = false;
        r.message = std::string("parts to move: ") + engine.placementFaults.c_str();
    } else if (keys.pressed.load()) {
        r.message = "time limit: END placed the search's best fill so far";
    }

    std::map<int, int> copyOf;
    for (int s = 0; s < job.sheets.count(); ++s) {
        auto* sheet = dynamic_cast<Sheet*>(job.sheets.at(s));
        if (!sheet)
            continue;
        result.rips += sheet->ripPart() ? sheet->ripPart()->islandCount() : 0;
        r.sheetAreaUsed.push_back(0);
        for (int l = 0; l < sheet->layouts.count(); ++l) {
            NestLayout* layout = sheet->layoutAt(l);
            const JobPart* part = layout->part();
            if (!part)
                continue;
            const BenchItem* item = itemOf[part];
            Point3 at = layout->position;
            const Extent box = layout->extent(false);
            if (turned) {
                at = Point3(at.y, inst.stripHeight - at.x);
                if (!ripShear)
                    r.stripLength = std::max(r.stripLength, box.maxY());
            } else if (alongWidth) {
                r.stripLength = std::max(r.stripLength, box.maxX());
            }
            const int rotation = int(std::lround(layout->angle + item->baseTurn)) % 360;
            r.placements.push_back({item->id, copyOf[item->id]++, r.sheets, rotation, at.x, at.y});
            r.sheetAreaUsed.back() += std::fabs(const_cast<JobPart*>(part)->area());
        }
        ++r.sheets;
    }
    int wanted = 0;
    for (const BenchItem& item : inst.items)
        wanted += item.demand * setting.quantityFactor;
    // A strip is one sheet: parts on a second (a short sheet too short for them) lie on the first's.
    if (r.ok && inst.strip && !ripShear && r.sheets > 1) {
        r.ok = false;
        r.message = "the parts take " + std::to_string(r.sheets) + " sheets of the strip";
    }
    if (r.ok && int(r.placements.size()) != wanted) {
        r.ok = false;
        r.message = "not every part was placed:";
        for (const BenchItem& item : inst.items)
            if (copyOf[item.id] < item.demand * setting.quantityFactor)
                r.message += " part " + std::to_string(item.id) + " (" +
                             std::to_string(item.demand * setting.quantityFactor - copyOf[item.id]) + " left)";
    }
    // The next run starts from nothing: the sheets go with their pieces.
    for (int s = job.sheets.count() - 1; s >= 0; --s)
        job.sheets.removeAt(s, true);
    return result;
}

// ---- figures of a run, and the shop's best options

double ItemArea(const BenchInstance& inst, int factor = 1)
{
    double area = 0;
    for (const BenchItem& item : inst.items)
        area += item.area * item.demand * factor;
    return area;
}

// Sheets no layout can do with fewer: the parts' area over the sheet's.
int AreaBound(const BenchInstance& inst, int factor = 1)
{
    return int(std::ceil(ItemArea(inst, factor) / (inst.sheetW * inst.sheetH) - 1e-9));
}

struct Figures {
    int sheets = 0;
    double utilisation = 0;     // of all sheets
    double butLeast = 0;        // of all sheets but the least filled
    double density = 0;         // strip: the parts' area over the strip's used length
};

Figures FiguresOf(const BenchInstance& inst, const RunResult& r)
{
    Figures f;
    f.sheets = r.sheets;
    if (inst.strip) {
        f.density = r.stripLength > 0 ? ItemArea(inst) / (inst.stripHeight * r.stripLength) : 0;
        return f;
    }
    const double sheetArea = inst.sheetW * inst.sheetH;
    std::vector<double> used = r.sheetAreaUsed;
    std::sort(used.begin(), used.end());
    double all = 0;
    for (double u : used)
        all += u;
    f.utilisation = used.empty() ? 0 : all / (sheetArea * double(used.size()));
    f.butLeast = used.size() > 1 ? (all - used.front()) / (sheetArea * double(used.size() - 1)) : f.utilisation;
    return f;
}

// What a shop calls the better nest: every part placed; then fewer sheets, and of as many sheets the one
// leaving the least filled sheet emptiest (the others the fuller); on a strip the shorter length.
bool BetterNest(const BenchInstance& inst, const RunResult& a, const RunResult& b)
{
    if (a.ok != b.ok)
        return a.ok;
    if (inst.strip)
        return a.stripLength > 0 && (b.stripLength <= 0 || a.stripLength < b.stripLength - 1e-9);
    if (a.sheets != b.sheets)
        return a.sheets < b.sheets;
    return FiguresOf(inst, a).butLeast > FiguresOf(inst, b).butLeast + 1e-12;
}

// A run that ends within the seconds: a search still going shortly before places its best fill, a run still
// going at the end (pairs, fills, the sheets after) is stopped and counts for nothing.
AutoNestResult RunWithin(const BenchInstance& inst, const AutoNestSetting& setting, double seconds)
{
    const double grace = std::min(1.0, 0.05 * seconds);
    return RunAutoNest(inst, setting, seconds - grace, seconds);
}

std::string SettingName(const AutoNestSetting& s)
{
    char text[160], sheet[32] = "";
    if (s.shortSheet > 0)
        std::snprintf(sheet, sizeof sheet, " short %.1f", s.shortSheet);
    std::snprintf(text, sizeof text, "row %d %s%s%s%s pe %.0f%s%s%s", s.row, AutoNestStrategyKeys[s.strategy],
                  s.pairing ? " pairs" : "", s.pairSingles ? "+singles" : "", s.extraPass ? " extra" : "",
                  s.pairEfficiency, s.machineChoice >= 0 ? (" mc " + std::to_string(s.machineChoice)).c_str() : "",
                  s.alongWidth ? " along" : "", sheet);
    return text;
}

// The options a shop would set for the best yield, tried in turn, the quick ones first so that a complete
// nest is at hand early: the speed switch on (the installation's), the pair efficiency at 100 so that no pair
// and no complete fill of the search is taken before the best one, pairs with single copies too, the extra
// pass, every machine choice (which way the search keeps its box small; by area on a strip on a short
// sheet), finer speed rows as time allows, a strip laid either way on the sheet; the strip strategy beside
// the search, and on sheets the rectangle strategies. The rotation search stays off: the data allow quarter
// turns only, and it turns parts to any angle.
std::vector<AutoNestSetting> ShopBestOptions(const BenchInstance& inst)
{
    std::vector<AutoNestSetting> list;
    auto add = [&](int row, int strategy, bool pairing, bool singles, bool extra, int machineChoice, bool along) {
        AutoNestSetting s;
        s.row = row;
        s.strategy = strategy;
        s.pairing = pairing;
        s.pairSingles = singles;
        s.extraPass = extra;
        s.pairEfficiency = 100;
        s.machineChoice = machineChoice;
        s.alongWidth = along;
        // By area on a strip as long as every part in a row is the choice along it over again: by area
        // goes on a short sheet.
        s.shortSheet = inst.strip && machineChoice == 2 ? ShortStripSheets[0] : 0;
        list.push_back(s);
    };
    // Pairs on a duct shop's sheets cost seconds per row: its rows stop at the middle of the table.
    const std::vector<int> rows = inst.strip ? std::vector<int>{6, 5, 4, 3, 2, 1, 0} : std::vector<int>{6, 5, 4, 3};
    const std::vector<bool> ways = inst.strip ? std::vector<bool>{false, true} : std::vector<bool>{false};
    // The machine choice that keeps the box small along a strip (or by area on sheets) comes first.
    auto choicesFor = [&](bool along) {
        return !inst.strip ? std::vector<int>{2, 0, 1} : along ? std::vector<int>{0, 2, 1} : std::vector<int>{1, 2, 0};
    };
    // The search with pairs, single copies and the extra pass each on or off (everything on when asked).
    auto searches = [&](int row, int choice, bool along, bool allOn) {
        if (allOn)
            add(row, 0, true, true, true, choice, along);
        add(row, 0, false, false, true, choice, along);
        add(row, 0, true, false, true, choice, along);
        add(row, 0, false, false, false, choice, along);
    };
    // First the search with everything on at every row, coarse to fine, each way; then the other settings.
    for (int row : rows)
        for (bool along : ways)
            add(row, 0, true, true, true, choicesFor(along)[0], along);
    for (int row : rows)
        for (bool along : ways) {
            const std::vector<int> choices = choicesFor(along);
            for (int choice : choices)
                searches(row, choice, along, choice != choices[0]);
            add(row, 1, true, true, true, -1, along);
            add(row, 1, false, false, false, -1, along);
            if (!inst.strip && row == 6)
                for (int strategy : {2, 3})
                    add(row, strategy, false, false, false, -1, along);
        }
    // Last, as time allows, by area on shorter strip sheets: the sheet's length changes where the search
    // looks, and these come after every setting above, so that they only add to what it finds.
    if (inst.strip)
        for (size_t k = 1; k < std::size(ShortStripSheets); ++k)
            for (int row : rows)
                for (bool along : ways) {
                    const size_t first = list.size();
                    searches(row, 2, along, true);
                    for (size_t i = first; i < list.size(); ++i)
                        list[i].shortSheet = ShortStripSheets[k];
                }
    return list;
}

struct BestRun {
    RunResult run;
    AutoNestSetting setting;
    bool found = false;
    double foundMs = 0;     // since the start, when the best of them was done
    double totalMs = 0;
    int runs = 0;
};

// The shop's best options one after the other within the time limit, the best nest kept; onBetter is told
// of each nest better than those before it.
template <class OnBetter>
BestRun RunShopBest(const BenchInstance& inst, double limitSeconds, OnBetter onBetter)
{
    BestRun best;
    const auto start = std::chrono::steady_clock::now();
    for (const AutoNestSetting& setting : ShopBestOptions(inst)) {
        const double left = limitSeconds - Since(start) / 1000;
        if (left <= 0)
            break;
        const AutoNestResult a = RunWithin(inst, setting, left);
        ++best.runs;
        if (!best.found || BetterNest(inst, a.run, best.run)) {
            best.run = a.run;
            best.setting = setting;
            best.found = true;
            best.foundMs = Since(start);
            onBetter(best);
        }
    }
    best.totalMs = Since(start);
    return best;
}

std::vector<BenchInstance> ReadSharedData(std::string data)
{
    std::vector<BenchInstance> instances;
    if (!ReadDuct(data + "/duct/duct-shop.json", instances))
        std::printf("duct set not read from %s/duct/duct-shop.json\n", data.c_str());
    JsonValue best;
    const bool haveBest = ReadJsonFile(data + "/esicup/best_known.json", best);
    const JsonValue* bestInstances = haveBest ? best.find("instances") : nullptr;
    for (const char* name : {"albano", "blaz1", "dagli", "fu", "jakobs1", "jakobs2", "mao", "marques", "shapes0",
                             "shapes1", "shirts", "swim", "trousers"}) {
        BenchInstance inst;
        inst.name = name;
        if (ReadEsicup(data + "/esicup/" + name + ".json", bestInstances, inst))
            instances.push_back(std::move(inst));
        else
            std::printf("%s: not read\n", name);
    }
    return instances;
}

// Whether the instance is among those asked for (all when none is named) and can be nested; says why not.
bool Chosen(const BenchInstance& inst, const std::vector<std::string>& wanted)
{
    if (!wanted.empty() && std::find(wanted.begin(), wanted.end(), inst.name) == wanted.end())
        return false;
    if (!inst.unsupported.empty()) {
        std::printf("%-16s not supported: %s\n", inst.name.c_str(), inst.unsupported.c_str());
        return false;
    }
    return true;
}

// --job: a job in, the best placements found within its time limit out. The result file is rewritten as
// better nests turn up; a job that cannot be read answers "failed" with the reason.
int RunJob(const std::string& jobPath, const std::string& resultPath)
{
    BenchInstance inst;
    std::string why;
    RunResult failed;
    failed.ok = false;
    if (!ReadJob(jobPath, inst, why)) {
        failed.message = "the job cannot be read: " + why;
        WriteResult(resultPath, failed);
        std::printf("%s\n", failed.message.c_str());
        return 1;
    }
    const double cell = BenchCell(inst, 0);
    const double longest = inst.strip ? StripRowLength(inst, 1) : std::max(inst.sheetW, inst.sheetH);
    if (!NestRaster::cellRangeFits(longest, longest, cell)) {
        failed.message = "the sheet or strip is too large for the raster cell its spacing gives";
        WriteResult(resultPath, failed);
        std::printf("%s\n", failed.message.c_str());
        return 1;
    }
    const BestRun best = RunShopBest(inst, inst.timeLimit, [&](const BestRun& b) { WriteResult(resultPath, b.run); });
    if (!best.found) {
        failed.message = "no nest within the time limit";
        WriteResult(resultPath, failed);
    }
    const Figures f = FiguresOf(inst, best.run);
    if (inst.strip)
        std::printf("%s: length %.6g, density %.1f%%, %s, after %.1f s of %d runs (%s)\n", inst.name.c_str(),
                    best.run.stripLength, 100 * f.density, best.run.ok ? "every part placed" : best.run.message.c_str(),
                    best.foundMs / 1000, best.runs, SettingName(best.setting).c_str());
    else
        std::printf("%s: %d sheets (bound %d), %s, after %.1f s of %d runs (%s)\n", inst.name.c_str(), f.sheets,
                    AreaBound(inst), best.run.ok ? "every part placed" : best.run.message.c_str(), best.foundMs / 1000,
                    best.runs, SettingName(best.setting).c_str());
    return best.found && best.run.ok ? 0 : 1;
}

// --compare: every instance with each speed row of a new installation's options and with the shop's best
// options; per instance the job it was, every result, and compare.json listing them for nest_compare.py.
int RunCompare(const std::vector<BenchInstance>& instances, const std::vector<std::string>& wanted,
               const std::string& rows, const std::string& outDir, double limit)
{
    std::string manifest = "{\"instances\": [";
    int listed = 0;
    std::printf("%-16s %-34s %9s %9s %6s %9s  %s\n", "instance", "run", "result", "bound", "ratio", "time s", "");
    std::printf("%-16s %-34s %9s %9s\n", "", "", "(sheets or", "(area or");
    std::printf("%-16s %-34s %9s %9s\n", "", "", "density)", "best known)");
    for (const BenchInstance& inst : instances) {
        if (!Chosen(inst, wanted))
            continue;
        const std::string jobName = inst.name + ".job.json";
        if (!WriteJob(outDir + "/" + jobName, inst, limit)) {
            std::printf("%s could not be written\n", jobName.c_str());
            return 1;
        }
        char head[256];
        if (inst.strip)
            std::snprintf(head, sizeof head, "\"best_density\": %.9g, \"best_length\": %.9g", inst.bestDensity,
                          inst.bestLength);
        else
            std::snprintf(head, sizeof head, "\"bound_sheets\": %d", AreaBound(inst));
        manifest += std::string(listed++ ? ",\n " : "\n ") + "{\"instance\": " + JsonQuoted(inst.name) +
                    ", \"job\": " + JsonQuoted(jobName) + ", " + head + ", \"runs\": [";
        int runCount = 0;
        auto report = [&](const std::string& label, const std::string& detail, const RunResult& r, double ms) {
            const std::string file = inst.name + "-" + label + ".json";
            WriteResult(outDir + "/" + file, r);
            const Figures f = FiguresOf(inst, r);
            char value[32], bound[32];
            double ratio = 0;
            if (inst.strip) {
                std::snprintf(value, sizeof value, "%.1f%%", 100 * f.density);
                std::snprintf(bound, sizeof bound, "%.1f%%", 100 * inst.bestDensity);
                ratio = inst.bestDensity > 0 ? f.density / inst.bestDensity : 0;
            } else {
                std::snprintf(value, sizeof value, "%d", f.sheets);
                std::snprintf(bound, sizeof bound, "%d", AreaBound(inst));
                ratio = f.sheets > 0 ? double(AreaBound(inst)) / f.sheets : 0;
            }
            std::printf("%-16s %-34s %9s %9s %6.3f %9.2f  %s%s\n", inst.name.c_str(), detail.c_str(), value, bound,
                        ratio, ms / 1000, r.ok ? "" : "FAILED: ", r.ok ? "" : r.message.c_str());
            std::fflush(stdout);
            char entry[512];
            std::snprintf(entry, sizeof entry, "%s{\"label\": %s, \"detail\": %s, \"result\": %s, \"seconds\": %.3f, \"ok\": %s}",
                          runCount++ ? ", " : "", JsonQuoted(label).c_str(), JsonQuoted(detail).c_str(),
                          JsonQuoted(file).c_str(), ms / 1000, r.ok ? "true" : "false");
            manifest += entry;
        };
        for (char rc : rows) {
            const int row = rc - '0';
            if (row < 0 || row > 6)
                continue;
            // A new installation's options at this speed row: the search, pairs on, pair efficiency 80.
            AutoNestSetting setting;
            setting.row = row;
            setting.pairing = true;
            const AutoNestResult a = RunWithin(inst, setting, limit);
            report("row" + std::to_string(row), "row " + std::to_string(row) + " (installation)", a.run, a.run.nestMs);
        }
        const BestRun best = RunShopBest(inst, limit, [](const BestRun&) {});
        char detail[160];
        // Its time is when the best nest was done; the settings after it ran on to the limit.
        std::snprintf(detail, sizeof detail, "best of %d in %.0f s: %s", best.runs, best.totalMs / 1000,
                      SettingName(best.setting).c_str());
        report("best", detail, best.run, best.foundMs);
        manifest += "]}";
    }
    manifest += "\n]}\n";
    std::ofstream list(outDir + "/compare.json");
    list << manifest;
    list.flush();
    if (!list) {
        std::printf("compare.json could not be written\n");
        return 1;
    }
    return 0;
}

} // namespace

int main(int argc, char** argv)
{
    std::string data = "../shared/nest-data";
    std::string outDir = ".";
    std::string rows = "0123456";
    double limit = 120;
    bool autonest = false, compare = false, writeJobs = false;
    std::string jobPath, resultPath;
    std::vector<int> strategies{0, 1, 2, 3}, pairings{0, 1}, extras{0, 1}, factors{1, 3, 5};
    auto numbers = [](const std::string& text, const char* const* keys, int keyCount) {
        std::vector<int> out;
        std::stringstream in(text);
        std::string word;
        while (std::getline(in, word, ',')) {
            int value = std::atoi(word.c_str());
            for (int k = 0; k < keyCount; ++k)
                if (word == keys[k])
                    value = k;
            out.push_back(value);
        }
        return out;
    };
    std::vector<std::string> wanted;
    for (int i = 1; i < argc; ++i) {
        const std::string a = argv[i];
        if (a == "--autonest")
            autonest = true;
        else if (a == "--compare")
            compare = true;
        else if (a == "--job" && i + 2 < argc)
            jobPath = argv[++i], resultPath = argv[++i];
        else if (a == "--write-jobs")
            writeJobs = true;
        else if (a == "--strategies" && i + 1 < argc)
            strategies = numbers(argv[++i], AutoNestStrategyKeys, 5);
        else if (a == "--pairing" && i + 1 < argc)
            pairings = numbers(argv[++i], nullptr, 0);
        else if (a == "--extra" && i + 1 < argc)
            extras = numbers(argv[++i], nullptr, 0);
        else if (a == "--quantities" && i + 1 < argc)
            factors = numbers(argv[++i], nullptr, 0);
        else if (a == "--data" && i + 1 < argc)
            data = argv[++i];
        else if (a == "--out" && i + 1 < argc)
            outDir = argv[++i];
        else if (a == "--rows" && i + 1 < argc)
            rows = argv[++i];
        else if (a == "--limit" && i + 1 < argc)
            limit = std::atof(argv[++i]);
        else
            wanted.push_back(a);
    }
    if (!jobPath.empty())
        return RunJob(jobPath, resultPath);
    // A worktree sits one folder deeper than the main checkout.
    if (!std::ifstream(data + "/README.md") && std::ifstream("../" + data + "/README.md"))
        data = "../" + data;
    const std::vector<BenchInstance> instances = ReadSharedData(data);
    if (compare)
        return RunCompare(instances, wanted, rows, outDir, limit);
    if (writeJobs) {
        for (const BenchInstance& inst : instances)
            if (Chosen(inst, wanted) && !WriteJob(outDir + "/" + inst.name + ".job.json", inst, limit)) {
                std::printf("%s.job.json could not be written\n", inst.name.c_str());
                return 1;
            }
        return 0;
    }
    for (const BenchInstance& inst : instances) {
        if (!Chosen(inst, wanted))
            continue;
        double itemArea = 0;
        int count = 0;
        for (const BenchItem& item : inst.items) {
            itemArea += item.area * item.demand;
            count += item.demand;
        }
        if (autonest) {
            for (char rc : rows) {
                const int row = rc - '0';
                if (row < 0 || row > 6)
                    continue;
                const RunResult base = RunInstance(inst, row, limit);
                for (int factor : inst.strip ? std::vector<int>{1} : factors)
                    for (int strategy : strategies)
                        for (int pairing : pairings)
                            for (int extra : extras) {
                                AutoNestSetting setting;
                                setting.row = row;
                                setting.strategy = strategy;
                                setting.pairing = pairing != 0;
                                setting.extraPass = extra != 0;
                                setting.quantityFactor = factor;
                                // The limit presses END; the run goes on to its end.
                                const AutoNestResult a = RunAutoNest(inst, setting, limit, 1e6);
                                const RunResult& r = a.run;
                                if (strategy == AutoNestStrategyRipShear && (pairing || extra))
                                    continue;   // no raster, no pairs, no extra pass
                                const char* key = strategy >= 0 && strategy < 5 ? AutoNestStrategyKeys[strategy] : "?";
                                WriteResult(outDir + "/nestbench-auto-" + inst.name + "-x" + std::to_string(factor) +
                                                "-" + key + "-p" + std::to_string(pairing) + "e" +
                                                std::to_string(extra) + "-row" + std::to_string(row) + ".json",
                                            r);
                                std::printf("%-16s x%d row %d %-6s p%d e%d  ", inst.name.c_str(), factor, row, key,
                                            pairing, extra);
                                if (RunsAsStrip(inst, strategy)) {
                                    const double density = r.stripLength > 0 ? itemArea / (inst.stripHeight * r.stripLength) : 0;
                                    std::printf("length %9.3f (best %9.3f, first fit %9.3f)  density %5.1f%% (best %5.1f%%)",
                                                r.stripLength, inst.bestLength, base.stripLength, 100 * density,
                                                100 * inst.bestDensity);
                                } else {
                                    const double sheetArea = inst.strip ? inst.stripHeight * inst.stripHeight
                                                                        : inst.sheetW * inst.sheetH;
                                    const int bound = int(std::ceil(factor * itemArea / sheetArea - 1e-9));
                                    std::vector<double> used = r.sheetAreaUsed;
                                    std::sort(used.begin(), used.end());
                                    double all = 0;
                                    for (double u : used)
                                        all += u;
                                    const double utilAll = used.empty() ? 0 : all / (sheetArea * used.size());
                                    const double utilButLeast =
                                        used.size() > 1 ? (all - used.front()) / (sheetArea * (used.size() - 1)) : utilAll;
                                    std::printf("sheets %3d (bound %3d, first fit x1 %3d)  util %5.1f%%  but least %5.1f%%",
                                                r.sheets, bound, base.sheets, 100 * utilAll, 100 * utilButLeast);
                                    if (strategy == AutoNestStrategyRipShear)
                                        std::printf("  rips/sheet %4.2f", r.sheets ? double(a.rips) / r.sheets : 0.0);
                                }
                                std::printf("  first %8.0f ms  total %8.0f ms  peak %6.1f MB  nodes %9lld  fills %6d  pair tries %7lld  repeats %d%s%s\n",
                                            a.firstSheetMs, r.nestMs, a.peakMb, static_cast<long long>(a.searchNodes),
                                            a.searchFills, static_cast<long long>(a.pairTries),
                                            a.repeated, r.ok ? "" : "  ", r.ok ? "" : r.message.c_str());
                                std::fflush(stdout);
                            }
            }
            continue;
        }
        for (char rc : rows) {
            const int row = rc - '0';
            if (row < 0 || row > 6)
                continue;
            const RunResult r = RunInstance(inst, row, limit);
            WriteResult(outDir + "/nestbench-" + inst.name + "-row" + std::to_string(row) + ".json", r);
            std::printf("%-16s row %d  %3d parts  cells/part %9.0f  prepare %8.0f ms  ", inst.name.c_str(), row, count,
                        r.cellsPerPart, r.prepareMs);
            if (!r.ok) {
                std::printf("FAILED (%s) after %.0f ms, %zu placed\n", r.message.c_str(), r.nestMs, r.placements.size());
                continue;
            }
            if (inst.strip) {
                const double density = itemArea / (inst.stripHeight * r.stripLength);
                std::printf("length %9.3f (best %9.3f)  density %5.1f%% (best %5.1f%%)  %8.0f ms\n", r.stripLength,
                            inst.bestLength, 100 * density, 100 * inst.bestDensity, r.nestMs);
            } else {
                const double sheetArea = inst.sheetW * inst.sheetH;
                const int bound = int(std::ceil(itemArea / sheetArea - 1e-9));
                std::vector<double> used = r.sheetAreaUsed;
                std::sort(used.begin(), used.end());
                double all = 0;
                for (double u : used)
                    all += u;
                const double utilAll = all / (sheetArea * used.size());
                const double utilButLeast =
                    used.size() > 1 ? (all - used.front()) / (sheetArea * (used.size() - 1)) : utilAll;
                std::printf("sheets %2d (bound %2d)  util %5.1f%%  but least %5.1f%%  %8.0f ms\n", r.sheets, bound,
                            100 * utilAll, 100 * utilButLeast, r.nestMs);
            }
            std::fflush(stdout);
        }
    }
    return 0;
}
