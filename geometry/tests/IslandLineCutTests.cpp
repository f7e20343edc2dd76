// Trimming islands to a box, edge by edge: parts over one and two edges, across two opposite edges, an arc
// and a circle crossing an edge, a hole, parts wholly outside, touching an edge from either side, and a U
// whose arms remain as two pieces, in both units. The pieces are written out for shapely to compare with the
// part's intersection with the box (check_box_trims.py).

#include "geometry/ArcElement.h"
#include "geometry/CircleElement.h"
#include "geometry/IslandLineCut.h"
#include "geometry/LineElement.h"
#include "geometry/tests/IslandTestKit.h"

#include <cmath>
#include <fstream>
#include <functional>
#include <memory>
#include <string>

namespace {

class IslandLineCutTest : public UnitsTest {
protected:
    void SetUp() override
    {
        UnitsTest::SetUp();
        RegisterIslandTypes();
    }
};

Island* TrimRect(double x1, double y1, double x2, double y2, int32_t kind = IslandOuter)
{
    auto* island = new Island(kind);
    island->appendPath(LinePath({Point3(x1, y1), Point3(x1, y2), Point3(x2, y2), Point3(x2, y1)}, true, "CT"));
    island->orient();
    return island;
}

// A slot from (x1, y) to (x2, y) with half circles of radius r at its ends.
Island* TrimSlot(double x1, double x2, double y, double r)
{
    auto* island = new Island(IslandOuter);
    auto* path = new IslandPath("CT");
    path->append(new LineElement(x1, y - r, x2, y - r));
    path->append(new ArcElement(x2, y, r, 270, 90, 0));
    path->append(new LineElement(x2, y + r, x1, y + r));
    path->append(new ArcElement(x1, y, r, 90, 270, 0));
    island->appendPath(path);
    island->orient();
    return island;
}

Island* TrimDisc(double x, double y, double r, int32_t kind = IslandOuter)
{
    auto* island = new Island(kind);
    auto* path = new IslandPath("CT");
    path->append(new CircleElement(x, y, r, 0, kind == IslandOuter ? 1 : 0));
    island->appendPath(path);
    island->orient();
    return island;
}

int TrimCountKind(Island& island, int kind)
{
    int n = 0;
    for (IslandPath* path : island.paths)
        for (PathElement* element : path->elements)
            n += element && element->kind == kind && path->processKind == ProcessContour;
    return n;
}

} // namespace

TEST_P(IslandLineCutTest, PartsTrimmedToTheBoxForShapely)
{
    LeadShaperInstalled shaper;
    // Every cut contour gets a straight lead-in of 2 again.
    TheGeometryHooks().layerLead = [](const char*, int, int, Lead& out) {
        out.inKind = 1;
        out.inLength = UnitsAreMetric() ? 2 : 0.08;
        return true;
    };
    const double u = metric ? 1 : 0.04;
    const Extent box = Extent::fromBounds(0, 0, 100 * u, 50 * u);
    struct Case {
        const char* name;
        std::function<Island*()> make;
        int pieces;         // -1: left as it was
        int arcsAtLeast;    // arcs (not chords) among the pieces' contour elements
        bool shapely = true;
    };
    const std::vector<Case> cases = {
        {"inside", [u] { return TrimRect(10 * u, 10 * u, 30 * u, 20 * u); }, -1, 0},
        {"one-edge", [u] { return TrimRect(-20 * u, 10 * u, 30 * u, 30 * u); }, 1, 0},
        {"two-edges", [u] { return TrimRect(80 * u, 35 * u, 120 * u, 70 * u); }, 1, 0},
        {"opposite-edges", [u] { return TrimRect(-10 * u, 20 * u, 110 * u, 30 * u); }, 1, 0},
        // Only the box's own edge is left of it, and that is not cut.
        {"round-the-box", [u] { return TrimRect(-10 * u, -10 * u, 110 * u, 60 * u); }, 0, 0, false},
        {"arc-over-edge", [u] { return TrimSlot(70 * u, 95 * u, 25 * u, 10 * u); }, 1, 2},
        {"circle-over-edge", [u] { return TrimDisc(50 * u, -5 * u, 15 * u); }, 1, 1},
        {"circle-over-corner", [u] { return TrimDisc(100 * u, 50 * u, 12 * u); }, 1, 1},
        {"hole-over-edge", [u] { return TrimRect(40 * u, 40 * u, 60 * u, 60 * u, IslandInner); }, 1, 0},
        {"round-hole-over-edge", [u] { return TrimDisc(0, 25 * u, 8 * u, IslandInner); }, 1, 1},
        {"wholly-outside", [u] { return TrimRect(110 * u, 10 * u, 130 * u, 20 * u); }, 0, 0},
        {"touching-from-outside", [u] { return TrimRect(100 * u, 10 * u, 120 * u, 20 * u); }, 0, 0},
        {"touching-from-inside", [u] { return TrimRect(80 * u, 10 * u, 100 * u, 20 * u); }, 1, 0},
        {"corner-touching", [u] { return TrimRect(100 * u, 50 * u, 110 * u, 60 * u); }, 0, 0},
        {"circle-touching", [u] { return TrimDisc(50 * u, 60 * u, 10 * u); }, 0, 0},
        {"u-arms-inside", [u] {
             auto* island = new Island(IslandOuter);
             island->appendPath(LinePath({Point3(20 * u, -20 * u), Point3(20 * u, 30 * u), Point3(30 * u, 30 * u),
                                          Point3(30 * u, -10 * u), Point3(60 * u, -10 * u), Point3(60 * u, 30 * u),
                                          Point3(70 * u, 30 * u), Point3(70 * u, -20 * u)},
                                         true, "CT"));
             island->orient();
             return island;
         }, 2, 0},
    };

    std::ofstream out(std::string(BINARY_DIR) + "/geometry/box_trims_" + (metric ? "metric" : "imperial") + ".txt");
    out.precision(17);
    const double chord = metric ? 0.001 : 0.00005;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        std::unique_ptr<Island> island(c.make());
        DynPtrArray<Island> pieces(true);
        const bool trimmed = TrimIslandToBox(*island, box, pieces);
        if (c.pieces < 0) {
            EXPECT_FALSE(trimmed);
            EXPECT_EQ(pieces.count(), 0);
            continue;
        }
        EXPECT_TRUE(trimmed);
        ASSERT_EQ(pieces.count(), c.pieces);
        if (!c.shapely)
            continue;
        out << "CASE " << c.name << "\nBOX " << box.minX() << " " << box.minY() << " " << box.maxX() << " "
            << box.maxY() << "\n";
        out << "SOURCE " << island->kind << " ";
        WriteFineRing(out, *island, chord);
        int arcs = 0;
        for (Island* piece : pieces) {
            EXPECT_EQ(piece->kind, island->kind);
            EXPECT_FALSE(piece->needsReversal()) << "oriented as its kind";
            ASSERT_GT(piece->pathCount(), 0);
            // The cut starts on a stretch that is cut; the sheet's edge is not. A hole's lead lies in the
            // hole, on the sheet.
            EXPECT_STRNE(piece->path(0)->name.c_str(), "NT0");
            if (piece->kind == IslandInner)
                EXPECT_EQ(piece->path(0)->processKind, ProcessLeadIn);
            // A lead built where a cut stretch meets the edge would pierce off the sheet: it is left off.
            for (IslandPath* path : piece->paths)
                for (PathElement* element : path->elements) {
                    if (path->processKind == ProcessContour || !element)
                        continue;
                    element->computeExtent();
                    const Extent& e = element->extent;
                    EXPECT_TRUE(e.minX() >= box.minX() - 1e-9 && e.maxX() <= box.maxX() + 1e-9 &&
                                e.minY() >= box.minY() - 1e-9 && e.maxY() <= box.maxY() + 1e-9)
                        << "a lead of kind " << path->processKind << " leaves the box";
                }
            arcs += TrimCountKind(*piece, KindArc) + TrimCountKind(*piece, KindCircle);
            out << "RESULT " << piece->kind << " ";
            WriteFineRing(out, *piece, chord);
            for (IslandPath* path : piece->paths)
                for (PathElement* element : path->elements)
                    if (path->processKind == ProcessContour && path->name.equalsNoCase("NT0"))
                        out << "UNCUT " << element->startPoint().x << " " << element->startPoint().y << " "
                            << element->endPoint().x << " " << element->endPoint().y << "\n";
        }
        EXPECT_GE(arcs, c.arcsAtLeast) << "arcs stay arcs";
        out << "END\n";
    }
}

TEST_P(IslandLineCutTest, AStrokeKeepsItsStretchesOnTheBox)
{
    // A stroke across the box from outside to outside, with a bend beyond the right edge.
    const double u = metric ? 1 : 0.04;
    const Extent box = Extent::fromBounds(0, 0, 100 * u, 50 * u);
    auto* stroke = new Island(IslandOpen);
    stroke->appendPath(LinePath({Point3(-10 * u, 25 * u), Point3(120 * u, 25 * u), Point3(120 * u, 40 * u),
                                 Point3(50 * u, 40 * u)},
                                false, "MT"));
    std::unique_ptr<Island> island(stroke);
    DynPtrArray<Island> pieces(true);
    ASSERT_TRUE(TrimIslandToBox(*island, box, pieces));
    ASSERT_EQ(pieces.count(), 2);
    double length = 0;
    for (Island* piece : pieces) {
        EXPECT_EQ(piece->kind, IslandOpen);
        EXPECT_TRUE(piece->primaryName().equalsNoCase("MT"));
        length += piece->length(MaskContour);
        Extent reach;
        piece->extents(reach, MaskContour);
        EXPECT_GE(reach.minX(), -1e-9);
        EXPECT_LE(reach.maxX(), 100 * u + 1e-9);
    }
    EXPECT_NEAR(length, 150 * u, 1e-9) << "100 across and 50 back in, no closing stretch";
}

TEST_P(IslandLineCutTest, DamagedValuesLeaveTheIslandAsItIs)
{
    const Extent box = Extent::fromBounds(0, 0, 100, 50);
    std::unique_ptr<Island> island(TrimRect(-20, 10, 30, 30));
    island->path(0)->element(1)->setEndPoint(Point3(std::nan(""), 30));
    island->invalidate(true);
    DynPtrArray<Island> pieces(true);
    EXPECT_FALSE(TrimIslandToBox(*island, box, pieces));
    std::unique_ptr<Island> sound(TrimRect(-20, 10, 30, 30));
    EXPECT_FALSE(TrimIslandToBox(*sound, Extent::fromBounds(0, 0, INFINITY, 50), pieces));
    EXPECT_EQ(pieces.count(), 0);
}

INSTANTIATE_UNITS(IslandLineCutTest);
