#pragma once
// Shared by the part checker and output preparation tests: a database of the test's own whose set-up the
// test sets and whose machine list answers the seven tool types, fixture contours built element by
// element (lines, arcs, circles, texts on the tool layers), and the record of drawings left behind for the
// outside check (check_part_checker.py: shapely and ezdxf).

#include "database/Database.h"
#include "database/DatabaseTableType.h"
#include "database/Setup.h"
#include "geometry/ArcElement.h"
#include "geometry/CircleElement.h"
#include "geometry/GeometryInternal.h"
#include "geometry/LineElement.h"
#include "geometry/MarkElement.h"
#include "geometry/Part.h"
#include "geometry/PartChecker.h"
#include "geometry/tests/IslandTestKit.h"

#include <cstring>
#include <filesystem>
#include <fstream>
#include <initializer_list>
#include <memory>
#include <sstream>
#include <string>
#include <vector>

// The tool types as the machine list answers them: the first two characters of a layer name.
inline const DatabaseTableType& ToolTypesOnly()
{
    static MachineListAnswers answers = [] {
        MachineListAnswers a;
        a.toolTypeIndex = [](const char* stem, int flag) {
            static const char* codes[] = {"CT", "MT", "PT", "BT", "DT", "TT", "NT"};
            if (stem && std::strlen(stem) >= 2)
                for (int type = 0; type < 7; ++type)
                    if (std::strncmp(stem, codes[type], 2) == 0)
                        return type;
            return flag ? 7 : 6;
        };
        a.toolTypeCode = [](int type) {
            static const char* codes[] = {"CT", "MT", "PT", "BT", "DT", "TT", "NT"};
            return type >= 0 && type < 7 ? codes[type] : "";
        };
        return a;
    }();
    static DatabaseTableType type = [] {
        DatabaseTableType t;
        t.machineList = &answers;
        return t;
    }();
    return type;
}

class CheckerTest : public UnitsTest {
protected:
    void SetUp() override
    {
        UnitsTest::SetUp();
        RegisterIslandTypes();
        SetCurrentDatabase(&database);
        RegisterDatabaseTable(MemberMachines, &ToolTypesOnly());
    }
    void TearDown() override
    {
        RegisterDatabaseTable(MemberMachines, nullptr);
        SetCurrentDatabase(nullptr);
        UnitsTest::TearDown();
    }

    // The set-up of the checks: the check distance (kept at least the gap tolerance, as the set-up's reading
    // does) and whether gaps are closed.
    void useCheckDistance(double distance, bool closeGaps)
    {
        database.setup().checkTolerance = std::max(distance, GeometryTolerance());
        database.setup().checkGaps = closeGaps ? 1 : 0;
    }
    static double gap() { return GeometryTolerance(); }

    Database database;
};

// A clockwise rectangle of four lines from the lower left corner.
inline Island* CheckerRectangle(double x, double y, double w, double h, const char* layer = "CT",
                               int32_t kind = IslandOpen)
{
    auto* island = new Island(kind);
    island->appendPath(LinePath({Point3(x, y), Point3(x, y + h), Point3(x + w, y + h), Point3(x + w, y)}, true, layer));
    return island;
}

inline Island* CheckerCircle(double cx, double cy, double r, const char* layer = "CT", int32_t kind = IslandOpen)
{
    auto* island = new Island(kind);
    auto* path = new IslandPath(layer);
    path->append(new CircleElement(cx, cy, r, 0, 0));
    island->appendPath(path);
    return island;
}

// A text (a mark) on a layer: an island with nothing to cut.
inline Island* CheckerText(double x, double y, const char* text, const char* layer)
{
    auto* island = new Island(IslandOpen);
    auto* path = new IslandPath(layer);
    path->append(new MarkElement(Point3(x, y), text, 0, 0));
    island->appendPath(path);
    return island;
}

// One island whose single path holds the elements in the given order.
inline Island* CheckerElements(std::initializer_list<PathElement*> elements, const char* layer = "CT")
{
    auto* island = new Island(IslandOpen);
    auto* path = new IslandPath(layer);
    for (PathElement* element : elements)
        path->append(element);
    island->appendPath(path);
    return island;
}

inline int CheckerContourCount(Island& island)
{
    ElementIterator it(MaskContour, &island);
    return it.isValid() ? it.count() : 0;
}

// Every element's end meets the next one's start, the last the first.
inline bool RunsHeadToTail(Island& island)
{
    ElementIterator it(MaskContour, &island);
    if (!it.isValid())
        return false;
    double t = GeometryTolerance();
    do {
        ElementIterator next(it);
        next.advance();
        if (it.element()->endPoint().distanceTo(next.element()->startPoint()) > t)
            return false;
    } while (!it.advance());
    return true;
}

// The elements in all paths of the part; withLength: only lines, arcs and circles.
inline int ElementTotal(Part& part, bool withLength = false)
{
    int n = 0;
    for (Island* island : part.islands)
        if (island)
            for (IslandPath* path : island->paths)
                if (path)
                    for (PathElement* element : path->elements)
                        n += element && (!withLength || HasLength(element)) ? 1 : 0;
    return n;
}

// Drawings left for check_part_checker.py, one file per unit system: for each drawing its DXF file (which
// ezdxf must audit clean, with the element count), the input elements as polylines (which shapely
// polygonizes) and the closed contours the checker made with their kinds.
class CheckerRecord {
public:
    static CheckerRecord& forUnits(bool metric)
    {
        static CheckerRecord records[2] = {CheckerRecord(true), CheckerRecord(false)};
        return records[metric ? 0 : 1];
    }

    // The input before the checker runs: every element as a polyline of fine chords.
    void input(const std::string& name, Part& part)
    {
        out << "DRAWING " << name << "\n";
        std::vector<std::vector<Point3>> lines;
        for (Island* island : part.islands) {
            ElementIterator it(MaskContour, island);
            if (!it.isValid())
                continue;
            do
                lines.push_back(Polyline(*it.element()));
            while (!it.advance());
        }
        out << "SEGMENTS " << lines.size() << "\n";
        for (auto& points : lines) {
            out << points.size();
            for (const Point3& p : points)
                out << " " << p.x << " " << p.y;
            out << "\n";
        }
    }

    // The result: its closed contours and the part's DXF drawing.
    void result(const std::string& name, Part& part)
    {
        std::vector<Island*> closed;
        for (Island* island : part.islands)
            if (island && island->isClosed(true))
                closed.push_back(island);
        out << "CONTOURS " << closed.size() << "\n";
        for (Island* island : closed) {
            std::ostringstream ring;
            ring.precision(17);
            WriteFineRing(ring, *island, Chord());
            out << "C " << island->kind << " " << ring.str();
        }
        std::string file = folder + "/" + name + (metric ? "_metric" : "_imperial") + ".dxf";
        part.writeDxf(file.c_str(), true);
        out << "DXF " << file << " " << ElementTotal(part, true) << "\n";
    }

private:
    explicit CheckerRecord(bool metric) : metric(metric)
    {
        folder = std::string(BINARY_DIR) + "/geometry/checker";
        std::filesystem::create_directories(folder);
        out.open(folder + (metric ? "/drawings_metric.txt" : "/drawings_imperial.txt"));
        out.precision(17);
    }
    double Chord() const { return metric ? 0.001 : 0.00005; }
    std::vector<Point3> Polyline(PathElement& element) const
    {
        std::vector<Point3> points{element.startPoint()};
        DynPtrArray<PathElement> chords(true);
        if (element.isCircular() && element.polygonise(Chord(), chords) > 0) {
            for (PathElement* chord : chords)
                points.push_back(chord->endPoint());
            chords.deleteAllObjects();
        } else {
            points.push_back(element.endPoint());
        }
        // The chords end where the element ends, so neighbours share their nodes exactly.
        points.back() = element.endPoint();
        return points;
    }
    bool metric;
    std::string folder;
    std::ofstream out;
};
