// The part rasteriser: the crossing table's order and clamping, the turned variant against the part
// turned, and five outlines written out for PIL's polygon fill and shapely (rasterise_check.py).

#include "nesting/NestRasteriser.h"

#include "geometry/ArcElement.h"
#include "geometry/CircleElement.h"
#include "geometry/Part.h"
#include "foundation/Trig.h"
#include "geometry/tests/IslandTestKit.h"
#include "nesting/tests/NestingTestKit.h"

#include <gtest/gtest.h>

#include <cmath>
#include <fstream>
#include <map>

namespace {

// Runs the part rasteriser on small shapes and checks its results in two ways. The crossing table
// and the cell rounding are compared with literal values. Five outlines are then rasterised, and
// their fine rings and covered cells written to a text file for the outside check. For each
// outline the column variant must also equal the row variant of a turned copy of the part. Rasters
// are compared through a map in absolute cells, so differing origins do not matter.
constexpr double RasterCheckCell = 2.0;

TEST(CrossingTableTest, RepeatsCountOnceStartsComeFirstAndCrossingsAreClamped)
{
    CrossingTable table;
    table.reset(2);
    EXPECT_TRUE(table.add(0, ScanCrossing{false, 5}));
    EXPECT_TRUE(table.add(0, ScanCrossing{true, 5}));
    EXPECT_FALSE(table.add(0, ScanCrossing{false, 5}));
    EXPECT_TRUE(table.add(0, ScanCrossing{true, 2}));
    EXPECT_FALSE(table.add(2, ScanCrossing{true, 2}));
    // Sorted by column, and at equal columns a start precedes an end, whatever the order of
    // adding.
    EXPECT_EQ(table.line(0), (std::vector<ScanCrossing>{{true, 2}, {true, 5}, {false, 5}}));

    // A part sticking out of the box on both sides: its crossings land on the first and last column.
    auto part = PartOf({PolygonIsland(IslandOuter, {Point3(-5, 0), Point3(25, 0), Point3(25, 4), Point3(-5, 4)})});
    // Ten cells of 1.0 hold x from 0 to 10, while the part runs from -5 to 25. The rasteriser is a
    // named object because its crossings are read after the run.
    NestRasteriser rasteriser(part.get(), 1.0, 10, 4, true);
    NestRaster out;
    rasteriser.run(&out);
    EXPECT_EQ(rasteriser.crossings().line(2), (std::vector<ScanCrossing>{{true, 0}, {false, 10}}));
    EXPECT_EQ(out.rowAt(0)->all(), (std::vector<CellSpan>{{0, 10}}));
    // A value exactly on a cell border counts as reaching past it on both sides: 4.0 / 2.0 is 2,
    // yet the lower cell is 1 and the upper 3. Off the border, 4.5 / 2.0 = 2.25 simply rounds down
    // to 2.
    EXPECT_EQ(LowerCell(4.0, 2.0), 1);
    EXPECT_EQ(LowerCell(4.5, 2.0), 2);
    EXPECT_EQ(UpperCell(4.0, 2.0), 3);
}

// Spans by absolute row, shifted by the raster's origin: row k = 2 with originY 3 gets key 5.
// Missing and empty rows get no key, so blank padding cannot make two equal pictures differ.
std::map<int, std::vector<CellSpan>> RasterRows(const NestRaster& raster)
{
    std::map<int, std::vector<CellSpan>> out;
    for (int k = 0; k < raster.rowCount(); ++k)
        if (const SpanList* row = raster.rowAt(k); row && !row->isEmpty())
            for (const CellSpan& s : row->all())
                out[raster.originY + k].push_back(CellSpan{s.start + raster.originX, s.end + raster.originX});
    return out;
}

struct RasterShape {
    const char* name;
    std::unique_ptr<Part> part;
};

// Elements are appended in the order given, so list them so that each starts where the one before
// ends.
Island* ArcIsland(int32_t kind, const std::vector<PathElement*>& elements)
{
    auto* island = new Island(kind);
    auto* path = new IslandPath("CT");
    for (PathElement* element : elements)
        path->append(element);
    island->appendPath(path);
    return island;
}

// Outlines with their lower corner at the origin.
std::vector<RasterShape> RasterShapes()
{
    std::vector<RasterShape> shapes;
    shapes.push_back({"circle", PartOf({ArcIsland(IslandOuter, {new CircleElement(30, 30, 30, 0, 0)})})});
    shapes.push_back({"ell", PartOf({PolygonIsland(IslandOuter, {Point3(0, 0), Point3(61, 0), Point3(61, 21),
                                                                 Point3(21, 21), Point3(21, 51), Point3(0, 51)})})});
    shapes.push_back({"holed", PartOf({PolygonIsland(IslandOuter, SquareCorners(0, 0, 80, false)),
                                       PolygonIsland(IslandInner, SquareCorners(30.5, 25, 21, true))})});
    // A gore: straight base and sides, the top an arc about a centre far below.
    const double goreRadius = std::hypot(30.0, 80.0);
    // The angle of the arc's right end (70, 30) seen from its centre (40, -50), about 69.4
    // degrees; the left end (10, 30) mirrors it at 180 minus that.
    const double goreAngle = std::atan2(80.0, 30.0) * 180 / Pi;
    std::vector<PathElement*> gore = {new LineElement(0, 0, 80, 0), new LineElement(80, 0, 70, 30),
                                      new ArcElement(40, -50, goreRadius, goreAngle, 180 - goreAngle, 0),
                                      new LineElement(10, 30, 0, 0)};
    shapes.push_back({"gore", PartOf({ArcIsland(IslandOuter, gore)})});
    // A cone sector: an annulus piece from 30 to 150 degrees.
    const auto at = [](double r, double a) {
        return Point3(100 + r * std::cos(a * Pi / 180), r * std::sin(a * Pi / 180));
    };
    std::vector<PathElement*> ring = {LineElement::fromPoints(at(40, 30), at(100, 30)),
                                      new ArcElement(100, 0, 100, 30, 150, 0),
                                      LineElement::fromPoints(at(100, 150), at(40, 150)),
                                      new ArcElement(100, 0, 40, 150, 30, 1)};
    auto sector = PartOf({ArcIsland(IslandOuter, ring)});
    const Extent box = PartBox(*sector);
    // The sector's lowest points are the inner arc's ends at y = 40 sin 30 = 20, so it must be
    // moved down and left to start at the origin as the raster box does.
    sector->move(Point3(-box.minX(), -box.minY()));
    shapes.push_back({"sector", std::move(sector)});
    return shapes;
}

TEST(NestRasteriserTest, OutlinesForTheOutsideCheckAndTheTurnedVariant)
{
    nesttest::RegisterNestingTestClasses();
    std::ofstream out(std::string(BINARY_DIR) + "/nesting/rasterised.txt");
    for (RasterShape& shape : RasterShapes()) {
        const Extent box = PartBox(*shape.part);
        // Rounded up so that a part cell at the edge still fits: the ell, 61 by 51, gets 31 by 26
        // cells.
        const int32_t w = int32_t(std::ceil(box.width() / RasterCheckCell));
        const int32_t h = int32_t(std::ceil(box.height() / RasterCheckCell));
        NestRaster rows;
        NestRasteriser(shape.part.get(), RasterCheckCell, w, h, true).run(&rows);
        EXPECT_EQ(rows.fullWidth, w) << shape.name;
        EXPECT_EQ(rows.fullHeight, h) << shape.name;

        out << "shape " << shape.name << " " << RasterCheckCell << "\n";
        for (int n = 0; n < shape.part->islandCount(); ++n) {
            out << "ring " << shape.part->island(n)->kind << " ";
            WriteFineRing(out, *shape.part->island(n), 0.01);
        }
        int cells = 0;
        for (const auto& [y, spans] : RasterRows(rows))
            for (const CellSpan& s : spans)
                cells += s.length();
        // The total goes before the cell list, so a reader knows how many lines follow.
        out << "cells " << cells << "\n";
        for (const auto& [y, spans] : RasterRows(rows))
            for (const CellSpan& s : spans)
                for (int x = s.start; x < s.end; ++x)
                    out << x << " " << y << "\n";

        // The column variant is the row variant of the part turned a quarter counter-clockwise inside the
        // box of h cells.
        NestRaster columns;
        // Takes the same w and h as the row run; the swap shows only in the resulting full sizes.
        NestRasteriser(shape.part.get(), RasterCheckCell, w, h, false).run(&columns);
        EXPECT_EQ(columns.fullWidth, h) << shape.name;
        EXPECT_EQ(columns.fullHeight, w) << shape.name;
        std::unique_ptr<Part> turned(shape.part->clone());
        turned->rotate(Point3(0, 0), 90, false);
        // The turn sends (x, y) to (-y, x), left of the origin. The shift is by whole cells, not
        // the part's own height: the ell moves by 26 * 2 = 52, not 51, which keeps both grids
        // aligned.
        turned->move(Point3(h * RasterCheckCell, 0));
        NestRaster turnedRows;
        NestRasteriser(turned.get(), RasterCheckCell, h, w, true).run(&turnedRows);
        EXPECT_EQ(RasterRows(columns), RasterRows(turnedRows)) << shape.name;
    }
    // The stream does not create the folder, so a missing one, or a failed write, shows here.
    ASSERT_TRUE(out.good());
}

TEST(NestRasteriserTest, AStopFlagLeavesTheOutputUnfilled)
{
    auto part = PartOf({PolygonIsland(IslandOuter, SquareCorners(0, 0, 10, false))});
    const int stop = 1;
    NestRaster out;
    // A row put in beforehand makes an untouched output recognisable: the ten-unit square would
    // cover more than one row.
    out.addSpanAt(CellSpan{0, 3}, 0);
    NestRasteriser(part.get(), 1.0, 10, 10, true, &stop).run(&out);
    EXPECT_EQ(out.rowCount(), 1);
    // A null part also returns without touching the output.
    NestRasteriser(nullptr, 1.0, 10, 10, true).run(&out);
    EXPECT_EQ(out.rowCount(), 1);
}

} // namespace
