#pragma once
// The NC tests' fixture: a scratch database and working folder with the dictionary open, the built test
// plug-ins by path, and the log the bad plug-ins keep in the environment.

#include "database/tests/DatabaseTestKit.h"
#include "geometry/Island.h"
#include "geometry/IslandPath.h"
#include "geometry/Part.h"
#include "geometry/PathElement.h"
#include "tables/machines/Machine.h"
#include "tables/machines/ToolTable.h"

#include <windows.h>

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <fstream>
#include <string>
#include <vector>

namespace nctest {

// A built plug-in: "basepost" beside the others, "bad/<name>" for the bad set.
inline String PluginPath(const char* name)
{
    String path(BINARY_DIR "/plugins/");
    path.append(name);
    path.append(".VPL");
    return path;
}

// A machine that writes through recpost, which records every call it receives: NC files of extension "NC",
// a 3000 x 1500 table and one plasma tool table of stem "CT1". The caller owns it.
inline Machine* RecpostMachine(const char* name)
{
    auto* machine = new Machine;
    machine->name = name;
    machine->pluginPath = PluginPath("recpost");
    machine->ncExtension = "NC";
    machine->sizeX = 3000;
    machine->sizeY = 1500;
    auto* cut = new ToolTable("Plasma");
    cut->stem = "CT1";
    machine->toolTables.insertAt(cut);
    return machine;
}

inline std::string BadLog()
{
    char text[8192];
    DWORD n = GetEnvironmentVariableA("BADPOST_LOG", text, sizeof text);
    return n > 0 && n < sizeof text ? std::string(text, n) : std::string();
}

inline void ClearBadLog()
{
    SetEnvironmentVariableA("BADPOST_LOG", nullptr);
}

class NcTest : public dbtest::DatabaseFolderTest {
protected:
    void SetUp() override
    {
        DatabaseFolderTest::SetUp();
        ClearBadLog();
    }
};

// A 3000 x 1500 table writing two decimals, for programs read back through a plug-in the test names.
class TableTest : public NcTest {
protected:
    Machine machine;
    void SetUp() override
    {
        NcTest::SetUp();
        machine.name = "Table";
        machine.sizeX = 3000;
        machine.sizeY = 1500;
        machine.ncDecimals = 1; // two decimals
    }
};

// Puts one of userpost's fixture MACHINE.CFG files ("essi" or "rs274") into the machine's folder.
inline void CopyUserPostConfig(Machine& machine, const char* dialect)
{
    String folder = machine.folderPath();
    CreateDirectoryA(folder.c_str(), nullptr);
    std::string from = std::string(SOURCE_DIR "/plugins/userpost/tests/") + dialect + "/MACHINE.CFG";
    ASSERT_TRUE(CopyFileA(from.c_str(), folder.plus("MACHINE.CFG").c_str(), FALSE)) << from;
}

// The points of an element, arcs and circles flattened to chords that stray at most 0.0001.
inline void FlattenElement(PathElement& element, std::vector<Point3>& points)
{
    if (element.kind == KindLine) {
        points.push_back(element.startPoint());
        points.push_back(element.endPoint());
        return;
    }
    if (element.kind != KindArc && element.kind != KindCircle)
        return;
    const double r = element.radius();
    const double length = element.length();
    const double step = 2 * std::acos(std::max(-1.0, 1 - 0.0001 / std::max(r, 1e-9)));
    const int n = std::max(2, int(std::ceil(length / std::max(r * step, 1e-9))));
    for (int i = 0; i <= n; ++i) {
        PathElement* piece = element.pieceAtDistance(length * i / n, 1);
        points.push_back(i == 0 ? element.startPoint() : (piece ? piece->endPoint() : element.endPoint()));
        delete piece;
    }
}

// For the outside readers: the program as out.B3, the contours it cuts (one a line, "x y x y ...") as
// out.contours and the tally's cut length as out.length.
inline void WriteForOutsideReaders(const String& program, const std::string& out,
                                   const std::vector<std::vector<Point3>>& contours, double cutLength)
{
    CopyFileA(program.c_str(), (out + ".B3").c_str(), FALSE);
    std::ofstream shapes(out + ".contours");
    shapes.precision(9);
    for (const auto& points : contours) {
        for (const Point3& p : points)
            shapes << p.x << ' ' << p.y << ' ';
        shapes << '\n';
    }
    std::ofstream(out + ".length") << std::fixed << cutLength << '\n';
}

// A part's contours as segments ("x1 y1 x2 y2" a line, arcs as chords), for shapely beside the tests.
inline void WritePartSegments(Part& part, const std::string& path)
{
    std::ofstream segments(path);
    segments.precision(9);
    for (int i = 0; i < part.islandCount(); ++i) {
        for (IslandPath* each : part.island(i)->paths) {
            for (PathElement* element : each->elements) {
                std::vector<Point3> points;
                FlattenElement(*element, points);
                for (size_t k = 1; k < points.size(); ++k)
                    segments << points[k - 1].x << ' ' << points[k - 1].y << ' ' << points[k].x << ' ' << points[k].y
                             << '\n';
            }
        }
    }
}

}
