#pragma once
// The drawing routine tests' fixture (an item on a test owner with fixture seam and connector records)
// and the outline dump.
//
// The dump writes the outlines the drawing tests build to one text file per test program run, for the shapely
// check (check_drawn_outlines.py): every island as a ring of points (arcs and circles as fine chords),
// with its kind, and the outer area the test expects. The tests measure with their own code too; the
// file lets a library we did not write measure the same rings.
//
// Format: "case NAME EXPECTED_OUTER_AREA|-", then per island "ring KIND" and one "x y" line per point.

#include "items/model/tests/ItemTestKit.h"

#include "foundation/DynPtrArray.h"
#include "geometry/Island.h"
#include "geometry/IslandPath.h"
#include "geometry/Part.h"
#include "geometry/PathElement.h"

#include <cstdio>
#include <memory>
#include <string>
#include <vector>

namespace itemtest {

// Each test program that dumps names its own file (the folder's tests define OUTLINE_DUMP_FILE).
#ifndef OUTLINE_DUMP_FILE
#define OUTLINE_DUMP_FILE "/items/model/drawn_outlines.txt"
#endif

inline FILE* OutlineFile()
{
    static FILE* file = std::fopen((std::string(BINARY_DIR) + OUTLINE_DUMP_FILE).c_str(), "wb");
    return file;
}

inline void WritePoint(FILE* out, const Point3& p)
{
    std::fprintf(out, "%.9f %.9f\n", p.x, p.y);
}

// expectedOuterArea < 0: not compared.
inline void DumpOutlines(const char* name, const Part& part, double expectedOuterArea = -1)
{
    FILE* out = OutlineFile();
    if (!out)
        return;
    if (expectedOuterArea < 0)
        std::fprintf(out, "case %s -\n", name);
    else
        std::fprintf(out, "case %s %.6f\n", name, expectedOuterArea);
    for (int i = 0; i < part.islandCount(); ++i) {
        const Island* island = part.island(i);
        if (!island || island->kind == IslandOpen)
            continue;
        std::fprintf(out, "ring %d\n", int(island->kind));
        bool first = true;
        for (int p = 0; p < island->pathCount(); ++p) {
            const IslandPath* path = island->path(p);
            for (int e = 0; path && e < path->count(); ++e) {
                const PathElement* element = path->element(e);
                if (!element)
                    continue;
                if (element->kind == KindLine) {
                    if (first)
                        WritePoint(out, element->startPoint());
                    WritePoint(out, element->endPoint());
                    first = false;
                } else if (element->kind == KindArc || element->kind == KindCircle) {
                    DynPtrArray<PathElement> chords;
                    element->polygonise(0.00001, chords);
                    for (PathElement* chord : chords) {
                        if (first)
                            WritePoint(out, chord->startPoint());
                        WritePoint(out, chord->endPoint());
                        first = false;
                        delete chord;
                    }
                    chords.setSize(0);
                }
            }
        }
    }
    std::fflush(out);
}

// Seam records: 1 with allowances 10 and 10 and 5 thicknesses, 2 with 25 and 8. Connector records: 3 with allowance 12,
// value 0 of 40 and tabs; 4 with allowance 20, folded panels, further values 30 and 5.
inline bool FixtureSeamRecord(int index, SeamRecordFacts& out)
{
    if (index == 1) {
        out.allowance[0] = out.allowance[1] = 10;
        out.thicknessFactor = 5;
        return true;
    }
    if (index == 2) {
        out.allowance[0] = 25;
        out.allowance[1] = 8;
        return true;
    }
    return false;
}

inline bool FixtureConnectorRecord(int index, ConnectorRecordFacts& out)
{
    if (index == 3) {
        out.allowance = 12;
        out.values[0] = 40;
        out.tabs = 1;
        return true;
    }
    if (index == 4) {
        out.allowance = 20;
        out.foldLines = 1;
        out.furtherValue = 30;
        out.secondFurtherValue = 5;
        return true;
    }
    return false;
}

// Seam references 1 (record 1) and 2 (record 2); connector references 1 (record 3, tab kind) and 2
// (record 4).
class DrawingTest : public ItemTest {
protected:
    void SetUp() override
    {
        ItemTest::SetUp();
        TheItemModelHooks().seamRecord = FixtureSeamRecord;
        TheItemModelHooks().connectorRecord = FixtureConnectorRecord;
        owner.seams[{1, 0}].seamIndex = 1;
        owner.seams[{2, 0}].seamIndex = 2;
        owner.connectors[{1, 0}].connectorIndex = 3;
        owner.connectors[{1, 0}].kind = 1;
        owner.connectors[{2, 0}].connectorIndex = 4;
        item = std::make_unique<Item>(&owner);
    }
    void TearDown() override
    {
        item.reset();
        ItemTest::TearDown();
    }
    void setImperial(bool imperial) { GetDatabase().setup().unitSystem = imperial ? 1 : 0; }
    Part* lastPart() { return item->parts.at(item->parts.count() - 1); }
    // The centres of the circle holes of the part being built, in order.
    std::vector<Point3> holeCentres()
    {
        std::vector<Point3> centres;
        Part* part = item->currentPart;
        for (int i = 0; part && i < part->islandCount(); ++i) {
            IslandPath* path = part->island(i)->path(0);
            if (path && path->count() == 1 && path->element(0)->kind == KindCircle)
                centres.push_back(path->element(0)->centre());
        }
        return centres;
    }
    Point3 pen() const { return Point3(item->penX, item->penY); }

    TestOwner owner;
    std::unique_ptr<Item> item;
};

} // namespace itemtest
