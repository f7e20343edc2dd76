// The raster nesting engine on shared part sets: the ESICUP strip-packing instances and the duct-shop set
// kept in ../shared/nest-data (run from the project root). Per instance and speed row it prints the cells
// per part and the preparation time, then lays the parts by a raster first fit (largest candidates first,
// findFit, a new sheet when nothing fits) and prints sheets used beside the area bound (or strip length and
// density beside the best known), utilisation and time. Each run's layout goes to a JSON result file:
//   {"status": "ok" | "failed", "message", "placements": [{"part", "copy", "sheet", "rotation", "x", "y"}]}
// a placement mapping a part point p to R(rotation) p + (x, y), the sheet's lower left corner at (0, 0).
//
// With --autonest the same sets go through the automatic nesting run instead: the duct set as a job of its
// parts on its sheet size (quantities times each --quantities factor), every ESICUP instance as a strip job;
// each strategy of --strategies, pairing and the extra pass on and off as --pairing and --extra list them;
// rotation search off, no machine, sheets of the job's size. A run's time limit reaches it as the END key
// (the search keeps its best fill). It prints sheets beside the bound (or the length and density beside the
// best known), utilisation of all sheets and of all but the least filled, the time to the first sheet, the
// total, peak memory, search nodes and pair tries, and writes the same result file (nestbench-auto-...json).
//
// Usage: bench_nestbench [--data DIR] [--out DIR] [--rows 0123456] [--limit SECONDS] [--autonest
//        [--strategies search,strip,corner,edge,ripshear] [--pairing 0,1] [--extra 0,1] [--quantities 1,3,5]]
// The rip-shear strategy nests rip-shear items (no pairs, no extra pass), ESICUP instances on square sheets
// as wide as the strip, and prints the rips made per sheet.
//        [instance ...]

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

// ---- a small JSON reader: enough for the data sets (objects, arrays, numbers, strings, literals)

struct JsonValue {
    enum Kind { Null, Bool, Number, Text, Array, Object } kind = Null;
    double number = 0;
    std::string text;
    std::vector<JsonValue> items;
    std::vector<std::pair<std::string, JsonValue>> members;

    const JsonValue* find(const char* key) const
    {
        for (const auto& [name, value] : members)
            if (name == key)
                return &value;
        return nullptr;
    }
    double num(const char* key, double fallback = 0) const
    {
        const JsonValue* v = find(key);
        return v && v->kind == Number ? v->number : fallback;
    }
};

class JsonReader {
public:
    explicit JsonReader(std::string text) : s(std::move(text)) {}
    bool read(JsonValue& out)
    {
        ok = true;
        value(out);
        space();
        return ok && at == s.size();
    }

private:
    void space()
    {
        while (at < s.size() && (s[at] == ' ' || s[at] == '\n' || s[at] == '\r' || s[at] == '\t'))
            ++at;
    }
    void value(JsonValue& v)
    {
        space();
        if (at >= s.size()) {
            ok = false;
            return;
        }
        const char c = s[at];
        if (c == '{') {
            v.kind = JsonValue::Object;
            ++at;
            space();
            if (at < s.size() && s[at] == '}') {
                ++at;
                return;
            }
            while (ok) {
                JsonValue key;
                space();
                string(key);
                space();
                if (at >= s.size() || s[at] != ':') {
                    ok = false;
                    return;
                }
                ++at;
                JsonValue member;
                value(member);
                v.members.emplace_back(key.text, std::move(member));
                space();
                if (at < s.size() && s[at] == ',') {
                    ++at;
                    continue;
                }
                if (at < s.size() && s[at] == '}') {
                    ++at;
                    return;
                }
                ok = false;
            }
        } else if (c == '[') {
            v.kind = JsonValue::Array;
            ++at;
            space();
            if (at < s.size() && s[at] == ']') {
                ++at;
                return;
            }
            while (ok) {
                JsonValue item;
                value(item);
                v.items.push_back(std::move(item));
                space();
                if (at < s.size() && s[at] == ',') {
                    ++at;
                    continue;
                }
                if (at < s.size() && s[at] == ']') {
                    ++at;
                    return;
                }
                ok = false;
            }
        } else if (c == '"') {
            string(v);
        } else if (s.compare(at, 4, "true") == 0 || s.compare(at, 5, "false") == 0 || s.compare(at, 4, "null") == 0) {
            v.kind = s[at] == 'n' ? JsonValue::Null : JsonValue::Bool;
            v.number = s[at] == 't';
            at += s[at] == 'f' ? 5 : 4;
        } else {
            char* end = nullptr;
            v.kind = JsonValue::Number;
            v.number = std::strtod(s.c_str() + at, &end);
            if (end == s.c_str() + at)
                ok = false;
            at = size_t(end - s.c_str());
        }
    }
    void string(JsonValue& v)
    {
        if (at >= s.size() || s[at] != '"') {
            ok = false;
            return;
        }
        v.kind = JsonValue::Text;
        ++at;
        while (at < s.size() && s[at] != '"') {
            if (s[at] == '\\' && at + 1 < s.size()) {
                ++at;
                v.text += s[at] == 'n' ? '\n' : s[at] == 't' ? '\t' : s[at];
                if (s[at] == 'u')
                    at += 4;
            } else {
                v.text += s[at];
            }
            ++at;
        }
        if (at >= s.size())
            ok = false;
        ++at;
    }

    std::string s;
    size_t at = 0;
    bool ok = true;
};

bool ReadJsonFile(const std::string& path, JsonValue& out)
{
    std::ifstream in(path, std::ios::binary);
    if (!in)
        return false;
    std::stringstream buffer;
    buffer << in.rdbuf();
    return JsonReader(buffer.str()).read(out);
}

// ---- instances

struct BenchItem {
    int id = 0;
    int demand = 0;
    std::vector<std::vector<Point3>> rings;   // outer first (counter-clockwise), then holes
    double area = 0;
};

struct BenchInstance {
    std::string name;
    bool strip = false;
    double stripHeight = 0;
    double sheetW = 0, sheetH = 0;
    double spacing = 0;
    double rotationLimit = 360;
    std::vector<BenchItem> items;
    double bestLength = 0, bestDensity = 0;
    std::string unsupported;
};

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
    bool quarter = false, half = false;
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
        std::vector<int> angles;
        if (const JsonValue* o = it.find("allowed_orientations"))
            for (const JsonValue& a : o->items)
                angles.push_back(int(std::lround(a.number)));
        std::sort(angles.begin(), angles.end());
        if (angles == std::vector<int>{0, 90, 180, 270})
            quarter = true;
        else if (angles == std::vector<int>{0, 180})
            half = true;
        else
            out.unsupported = "orientations other than 0/180 and 0/90/180/270";
        out.items.push_back(std::move(item));
    }
    if (quarter && half)
        out.unsupported = "mixed orientation sets";
    out.rotationLimit = half ? 45 : 360;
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

    // A strip is nested lying on its side: the search fills the lowest rows first, which along a strip is
    // its start. Parts go in turned by 90 degrees so that orientation k is still a turn of k * 90 degrees.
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
    std::map<PartCandidate*, int> itemOf;
    std::map<PartCandidate*, int> nextCopy;
    auto t0 = std::chrono::steady_clock::now();
    for (const BenchItem& item : inst.items) {
        std::unique_ptr<Part> part(PartOfRings(item.rings));
        if (inst.strip)
            part->rotate(Point3(0, 0), 90, false);
        auto* c = group.addCandidate(std::make_unique<PartCandidate>(*part, item.demand, false, inst.rotationLimit));
        itemOf[c] = item.id;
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
                    result.placements.push_back({itemOf[c], nextCopy[c]++, sheetIndex, k * 90, at.x, at.y});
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

void WriteResult(const std::string& path, const RunResult& r)
{
    std::ofstream out(path);
    out << "{\"status\": \"" << (r.ok ? "ok" : "failed") << "\", \"message\": \"" << r.message
        << "\", \"placements\": [";
    for (size_t i = 0; i < r.placements.size(); ++i) {
        const RunPlacement& p = r.placements[i];
        char line[256];
        std::snprintf(line, sizeof line, "%s\n  {\"part\": %d, \"copy\": %d, \"sheet\": %d, \"rotation\": %d, \"x\": %.6f, \"y\": %.6f}",
                      i ? "," : "", p.part, p.copy, p.sheet, p.rotation, p.x, p.y);
        out << line;
    }
    out << "\n]}\n";
}

// ---- the automatic nesting run on a job of the set's parts

struct AutoNestSetting {
    int strategy = 0;   // index in the run's list: 0 search, 1 strip, 2 corner, 3 edge, 4 rip shear
    bool pairing = false;
    bool extraPass = false;
    int quantityFactor = 1;
};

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
    int64_t searchNodes = 0;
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

AutoNestResult RunAutoNest(const BenchInstance& inst, int row, const AutoNestSetting& setting, double limitSeconds)
{
    AutoNestResult result;
    RunResult& r = result.run;
    Database& db = BenchDatabase();
    const double cellBase = inst.spacing > 0 ? inst.spacing / 2 : inst.stripHeight / 100;
    const double cell = cellBase * 0.5 / SpeedTable[row].divisor;

    const bool ripShear = setting.strategy == AutoNestStrategyRipShear;
    double sheetW = inst.sheetW, sheetH = inst.sheetH;
    if (inst.strip) {
        sheetW = inst.stripHeight;
        sheetH = ripShear ? inst.stripHeight : StripRowLength(inst, setting.quantityFactor) + 4 * cell;
    }
    MaterialsOf(db)->gauge(0, 0)->sheetSizes = {Size(sheetW, sheetH)};

    NestOptions& options = InstalledNestOptions();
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
    options.autoNest.extraPass = setting.extraPass ? 1 : 0;
    options.autoNest.finalStep = 1;
    options.autoNest.perPartStep = 0;

    Job job;
    job.lockingEnabled = 0;
    std::map<const JobPart*, int> itemOf;
    for (const BenchItem& item : inst.items) {
        auto* jobItem = new JobItem;
        jobItem->itemType = 1;
        jobItem->itemName = std::to_string(item.id).c_str();
        Part* part = PartOfRings(item.rings);
        if (inst.strip)
            part->rotate(Point3(0, 0), 90, false);
        auto* jobPart = new JobPart(jobItem, part, 0, 0, 1, item.demand * setting.quantityFactor, 0);
        jobPart->number = 1;
        jobPart->checkFlags = 1;
        // A part cut apart from the nest goes into a rip-shear group.
        if (ripShear)
            jobPart->partKind = PartKindSeparate;
        if (inst.rotationLimit < 90)
            jobPart->rotationStep = 0;
        jobItem->parts.insertAt(jobPart);
        job.items.insertAt(jobItem);
        itemOf[jobPart] = item.id;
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
    // The time limit presses END: the search places its best fill so far and the run goes on to its end.
    std::thread limit([&] {
        const auto until = std::chrono::steady_clock::now() + std::chrono::duration<double>(limitSeconds);
        while (!done.load() && std::chrono::steady_clock::now() < until)
            std::this_thread::sleep_for(std::chrono::milliseconds(20));
        if (!done.load())
            keys.press();
    });
    // The count is process-wide: each run counts from zero.
    const int64_t triesBefore = PairTryCount().load();
    probe.start = std::chrono::steady_clock::now();
    engine.reset();
    if (engine.start(nullptr))
        engine.work(&stop);
    engine.finish(false);
    r.nestMs = Since(probe.start);
    done = 1;
    limit.join();
    result.firstSheetMs = probe.firstSheetMs >= 0 ? probe.firstSheetMs : r.nestMs;
    result.peakMb = PeakMegabytes();
    result.repeated = engine.repeatedSheets;
    result.pairTries = PairTryCount().load() - triesBefore;
    if (auto* search = dynamic_cast<SearchStrategy*>(engine.strategies.empty() ? nullptr : engine.strategies[0].get()))
        result.searchNodes = search->nodesMade;
    if (keys.pressed.load()) {
        r.ok = false;
        r.message = "time limit (END pressed)";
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
            const int id = itemOf[part];
            Point3 at = layout->position;
            const Extent box = layout->extent(false);
            if (inst.strip) {
                at = Point3(at.y, inst.stripHeight - at.x);
                if (!ripShear)
                    r.stripLength = std::max(r.stripLength, box.maxY());
            }
            r.placements.push_back({id, copyOf[id]++, r.sheets, int(std::lround(layout->angle)), at.x, at.y});
            r.sheetAreaUsed.back() += std::fabs(const_cast<JobPart*>(part)->area());
        }
        ++r.sheets;
    }
    int wanted = 0;
    for (const BenchItem& item : inst.items)
        wanted += item.demand * setting.quantityFactor;
    if (r.ok && int(r.placements.size()) != wanted) {
        r.ok = false;
        r.message = "not every part was placed";
    }
    // The next run starts from nothing: the sheets go with their pieces.
    for (int s = job.sheets.count() - 1; s >= 0; --s)
        job.sheets.removeAt(s, true);
    return result;
}

} // namespace

int main(int argc, char** argv)
{
    std::string data = "../shared/nest-data";
    std::string outDir = ".";
    std::string rows = "0123456";
    double limit = 120;
    bool autonest = false;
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
    // A worktree sits one folder deeper than the main checkout.
    if (!std::ifstream(data + "/README.md") && std::ifstream("../" + data + "/README.md"))
        data = "../" + data;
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
    for (const BenchInstance& inst : instances) {
        if (!wanted.empty() && std::find(wanted.begin(), wanted.end(), inst.name) == wanted.end())
            continue;
        if (!inst.unsupported.empty()) {
            std::printf("%-16s not supported: %s\n", inst.name.c_str(), inst.unsupported.c_str());
            continue;
        }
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
                                const AutoNestSetting setting{strategy, pairing != 0, extra != 0, factor};
                                const AutoNestResult a = RunAutoNest(inst, row, setting, limit);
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
                                std::printf("  first %8.0f ms  total %8.0f ms  peak %6.1f MB  nodes %9lld  pair tries %7lld  repeats %d%s%s\n",
                                            a.firstSheetMs, r.nestMs, a.peakMb, static_cast<long long>(a.searchNodes),
                                            static_cast<long long>(a.pairTries),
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
