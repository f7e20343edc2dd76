#pragma once
// Shared by the contour work tests: stand-ins for what the tables answer (a machine's kerf widths and
// switches, seams with their notch settings, notch records), small islands built edge by edge, and the
// recorder that leaves every result contour, its expected polygon and its DXF drawing for the outside
// check (check_contour_work.py).

#include "geometry/DxfWriter.h"
#include "geometry/IslandOffset.h"
#include "geometry/NotchRecord.h"
#include "geometry/tests/IslandTestKit.h"

#include <filesystem>
#include <fstream>
#include <map>
#include <string>
#include <vector>

// A machine as the tool-table look-up sees it: kerf widths by layer, and its two switches.
struct FakeMachine {
    std::map<std::string, double> kerfWidths;
    bool preKerfed = true;
    bool relievesAcuteCorners = false;
    mutable int material = -2, gauge = -2;   // what the last look-up was asked for

    const Machine* asMachine() const { return reinterpret_cast<const Machine*>(this); }
    static const FakeMachine& of(const Machine& machine) { return reinterpret_cast<const FakeMachine&>(machine); }
};

// A seam as the seam look-ups see it.
struct FakeSeam {
    double allowance[2] = {0, 0};
    double endValue[2] = {0, 0};
    bool hasNotch = false;
    int notch = 32002;
    double angleSide1 = 90, angleSide0 = 90;
};

class FakeNotch : public NotchRecord {
public:
    FakeNotch(int kind, std::vector<Point3> profile, double angle = 90) : kind(kind), profile(std::move(profile)), taper(angle) {}
    int32_t typeId() const override { return 0; }
    int io(Archive&) override { return 1; }
    int notchKind() const override { return kind; }
    double angle(int) const override { return taper; }
    int pointCount(int) const override { return int(profile.size()); }
    Point3 point(int index, int) const override { return profile[size_t(index)]; }
    bool shapesSide(bool) const override { return kind != 0 && !profile.empty(); }
    bool marksSide(bool forSideM) const override { return kind == 1 || (kind == 3 && !forSideM); }

    int kind;
    std::vector<Point3> profile;
    double taper;
};

// Installs the stand-ins for one test and takes them out again.
class ContourTables {
public:
    ContourTables()
    {
        Current() = this;
        GeometryHooks& hooks = TheGeometryHooks();
        hooks.toolKerfWidth = [](const Machine& machine, const char* layer, int material, int gauge) {
            const FakeMachine& fake = FakeMachine::of(machine);
            fake.material = material;
            fake.gauge = gauge;
            auto found = fake.kerfWidths.find(layer);
            return found == fake.kerfWidths.end() ? 0.0 : found->second;
        };
        hooks.machinePreKerfed = [](const Machine& machine) { return FakeMachine::of(machine).preKerfed; };
        hooks.machineHasTools = [](const Machine& machine) { return !FakeMachine::of(machine).kerfWidths.empty(); };
        hooks.machineRelievesAcuteCorners = [](const Machine& machine) {
            return FakeMachine::of(machine).relievesAcuteCorners;
        };
        hooks.seamRecord = [](int index) -> const Seam* {
            auto& seams = Current()->seams;
            auto found = seams.find(index);
            return found == seams.end() ? nullptr : reinterpret_cast<const Seam*>(&found->second);
        };
        hooks.seamAllowance = [](const Seam& seam, int side) {
            return side == 0 || side == 1 ? Of(seam).allowance[side] : 0.0;
        };
        hooks.seamEndValue = [](const Seam& seam, int side) {
            return side == 0 || side == 1 ? Of(seam).endValue[side] : 0.0;
        };
        hooks.seamNotchSetting = [](const Seam& seam, int& notch, double& angleSide1, double& angleSide0) {
            const FakeSeam& fake = Of(seam);
            notch = fake.notch;
            angleSide1 = fake.angleSide1;
            angleSide0 = fake.angleSide0;
            return fake.hasNotch;
        };
        hooks.notchRecord = [](int index) -> const NotchRecord* {
            auto& notches = Current()->notches;
            auto found = notches.find(index);
            return found == notches.end() ? nullptr : &found->second;
        };
    }
    ~ContourTables()
    {
        GeometryHooks& hooks = TheGeometryHooks();
        hooks.toolKerfWidth = nullptr;
        hooks.machinePreKerfed = nullptr;
        hooks.machineHasTools = nullptr;
        hooks.machineRelievesAcuteCorners = nullptr;
        hooks.seamRecord = nullptr;
        hooks.seamAllowance = nullptr;
        hooks.seamEndValue = nullptr;
        hooks.seamNotchSetting = nullptr;
        hooks.notchRecord = nullptr;
        Current() = nullptr;
    }
    ContourTables(const ContourTables&) = delete;
    ContourTables& operator=(const ContourTables&) = delete;

    std::map<int, FakeSeam> seams;
    std::map<int, FakeNotch> notches;

private:
    static ContourTables*& Current()
    {
        static ContourTables* current = nullptr;
        return current;
    }
    static const FakeSeam& Of(const Seam& seam) { return reinterpret_cast<const FakeSeam&>(seam); }
};

// One straight edge on its own path; a value gives it a pending allowance of that much (no tag).
inline IslandPath* EdgePath(const Point3& from, const Point3& to, double value = 0, const char* layer = "CT",
                            int32_t kerfSide = 0)
{
    auto* path = new IslandPath(layer, kerfSide);
    path->append(LineElement::fromPoints(from, to));
    if (value != 0)
        path->setPathValue(value);
    return path;
}

// A seam edge: tagged with seam 1 of the given side, its allowance pending.
inline IslandPath* SeamEdge(const Point3& from, const Point3& to, int seam = 1, int side = 0)
{
    auto* path = new IslandPath("CT");
    path->append(LineElement::fromPoints(from, to));
    path->setSeamTag(seam, side, 1, 1, 0);
    return path;
}

// An island of one path per corner pair, clockwise for an outline.
inline Island* EdgeIsland(int32_t kind, const std::vector<IslandPath*>& edges)
{
    auto* island = new Island(kind);
    for (IslandPath* edge : edges)
        island->appendPath(edge);
    return island;
}

inline int CountKind(Island& island, int kind, uint32_t flag = 0)
{
    int n = 0;
    for (IslandPath* path : island.paths)
        for (PathElement* e : path->elements)
            n += e && e->kind == kind && (!flag || e->hasFlag(flag));
    return n;
}

// The corners of the island's contour in travel order, collinear and repeated points kept.
inline std::vector<Point3> Corners(Island& island)
{
    std::vector<Point3> points;
    for (ElementIterator it(MaskContour, &island); it.isValid();) {
        points.push_back(it.element()->startPoint());
        if (it.advance())
            break;
    }
    return points;
}

// Leaves each result for check_contour_work.py: the fine ring, the expected polygon, the area tolerance and
// a DXF drawing of the island that the script reads back with ezdxf.
class ContourRecorder {
public:
    static void record(const std::string& name, Island& island, const std::vector<Point3>& expected, bool metric)
    {
        const std::string units = metric ? "metric" : "imperial";
        const std::string folder = std::string(BINARY_DIR) + "/geometry/contour_work";
        static bool fresh = (reset(), true);
        (void)fresh;
        std::filesystem::create_directories(folder);
        const std::string dxf = folder + "/" + name + "_" + units + ".dxf";
        {
            DxfWriter writer(dxf.c_str());
            island.writeDxf(writer);
            writer.finish();
        }
        std::ofstream out(folder + "/cases_" + units + ".txt", std::ios::app);
        out.precision(10);
        out << "CASE " << name << " " << UnitTolerance() << " " << dxf << "\n";
        out << "EXPECTED " << expected.size() << "\n";
        for (const Point3& p : expected)
            out << p.x << " " << p.y << "\n";
        out << "RESULT ";
        WriteFineRing(out, island, UnitTolerance());
    }
    // The cases file starts empty in every run.
    static void reset()
    {
        const std::string folder = std::string(BINARY_DIR) + "/geometry/contour_work";
        std::error_code ignored;
        std::filesystem::remove(folder + "/cases_metric.txt", ignored);
        std::filesystem::remove(folder + "/cases_imperial.txt", ignored);
    }
};

inline ::testing::AssertionResult SameCorners(const char*, const char*, const std::vector<Point3>& got,
                                             const std::vector<Point3>& expected)
{
    auto text = [](const std::vector<Point3>& points) {
        std::string s;
        for (const Point3& p : points)
            s += "(" + std::to_string(p.x) + ", " + std::to_string(p.y) + ") ";
        return s;
    };
    bool same = got.size() == expected.size();
    for (size_t i = 0; same && i < got.size(); ++i)
        same = std::fabs(got[i].x - expected[i].x) <= PointTolerance && std::fabs(got[i].y - expected[i].y) <= PointTolerance;
    if (same)
        return ::testing::AssertionSuccess();
    return ::testing::AssertionFailure() << "corners " << text(got) << "\nexpected " << text(expected);
}

#define EXPECT_CORNERS(island, ...) EXPECT_PRED_FORMAT2(SameCorners, Corners(island), (std::vector<Point3>{__VA_ARGS__}))
