// The DXF reader on tiny hand-written drawings: entity geometry, extrusion, text clean-up, layer tools,
// blocks and grids, and the damaged files that must stop the reading with an error naming the line.

#include "exchange/dxf/tests/DxfReaderTestKit.h"

#include "geometry/ArcElement.h"
#include "geometry/CircleElement.h"
#include "geometry/EllipseArcElement.h"
#include "geometry/EllipseElement.h"
#include "geometry/LineElement.h"
#include "geometry/PointElement.h"
#include "geometry/SplineElement.h"
#include "geometry/TextElement.h"

#include <cmath>

namespace {

const char* const ReaderEntitiesStart = "0 SECTION\n2 ENTITIES\n";
const char* const ReaderEnd = "0 ENDSEC\n0 EOF\n";

std::string ReaderEntities(const std::string& body)
{
    return std::string(ReaderEntitiesStart) + body + ReaderEnd;
}

class DxfReaderTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        setup.outlineToolCode = "XX0";   // a default no layer name gives, so a code from the name shows
        setup.textToolCode = "MT1";
        setup.pointToolCode = "PT1";
    }
    DxfReadSetup setup;
};

#define EXPECT_AT(p, px, py)                  \
    do {                                      \
        EXPECT_NEAR((p).x, (px), 1e-9);       \
        EXPECT_NEAR((p).y, (py), 1e-9);       \
    } while (0)

TEST_F(DxfReaderTest, EntityGeometry)
{
    // SOLID corners join 1-2-3-4-1, like 3DFACE.
    auto solid = DxfReadText("solid.dxf",
                             ReaderEntities("0 SOLID\n8 A\n10 0\n20 0\n11 10\n21 0\n12 10\n22 5\n13 0\n23 5\n"
                                            "0 3DFACE\n8 A\n10 0\n20 0\n11 1\n21 0\n12 1\n22 1\n13 0\n23 1\n"),
                             setup);
    ASSERT_EQ(solid->error, 0) << solid->detail;
    auto lines = solid->elements();
    ASSERT_EQ(lines.size(), 8u);
    const double corners[5][2] = {{0, 0}, {10, 0}, {10, 5}, {0, 5}, {0, 0}};
    for (int k = 0; k < 4; ++k) {
        EXPECT_AT(lines[k]->startPoint(), corners[k][0], corners[k][1]);
        EXPECT_AT(lines[k]->endPoint(), corners[k + 1][0], corners[k + 1][1]);
    }

    // Extrusion (0, 0, -1): the arc is seen from below.
    auto arc = DxfReadText("arc.dxf", ReaderEntities("0 ARC\n8 A\n10 10\n20 0\n40 3\n50 0\n51 90\n230 -1\n"), setup);
    auto* a = static_cast<ArcElement*>(arc->elements().at(0));
    EXPECT_EQ(a->kind, KindArc);
    EXPECT_NEAR(a->cx, -10, 1e-9);
    EXPECT_NEAR(a->cy, 0, 1e-9);
    EXPECT_NEAR(a->angleStart, 90, 1e-9);
    EXPECT_NEAR(a->angleEnd, 180, 1e-9);
    EXPECT_EQ(a->clockwise, 0);

    // A bulge of 1 is a half circle to the right of the chord, counter-clockwise from -180 to 0.
    auto bulge = DxfReadText("bulge.dxf",
                             ReaderEntities("0 LWPOLYLINE\n8 A\n90 2\n70 0\n10 0\n20 0\n42 1\n10 2\n20 0\n"), setup);
    auto* b = static_cast<ArcElement*>(bulge->elements().at(0));
    ASSERT_EQ(b->kind, KindArc);
    EXPECT_NEAR(b->cx, 1, 1e-9);
    EXPECT_NEAR(b->cy, 0, 1e-9);
    EXPECT_NEAR(b->r, 1, 1e-9);
    EXPECT_NEAR(b->angleStart, -180, 1e-9);
    EXPECT_NEAR(b->angleEnd, 0, 1e-9);
    EXPECT_EQ(b->clockwise, 0);

    // Parameters 0 to 2 pi: one whole ellipse; a part of one: an elliptic arc.
    auto ellipses = DxfReadText("ellipse.dxf",
                                ReaderEntities("0 ELLIPSE\n8 A\n10 5\n20 5\n11 10\n21 0\n40 0.5\n41 0\n42 6.283185307179586\n"
                                               "0 ELLIPSE\n8 A\n10 5\n20 5\n11 0\n21 4\n40 0.5\n41 0\n42 1.5707963267948966\n"),
                                setup);
    auto two = ellipses->elements();
    ASSERT_EQ(two.size(), 2u);
    EXPECT_EQ(two[0]->kind, KindEllipse);
    EXPECT_NEAR(static_cast<EllipseElement*>(two[0])->rx, 10, 1e-9);
    EXPECT_NEAR(static_cast<EllipseElement*>(two[0])->ry, 5, 1e-9);
    ASSERT_EQ(two[1]->kind, KindEllipseArc);
    EXPECT_NEAR(static_cast<EllipseArcElement*>(two[1])->rotation, 90, 1e-9);
    EXPECT_NEAR(static_cast<EllipseArcElement*>(two[1])->angleEnd, 90, 1e-9);

    // A mirrored polyline (extrusion down) comes in mirrored back, its bulges turning the other way.
    auto mirrored = DxfReadText("mirrored.dxf",
                                ReaderEntities("0 LWPOLYLINE\n8 A\n90 2\n70 0\n10 0\n20 0\n42 1\n10 2\n20 0\n230 -1\n"),
                                setup);
    auto* m = static_cast<ArcElement*>(mirrored->elements().at(0));
    EXPECT_AT(m->startPoint(), 0, 0);
    EXPECT_AT(m->endPoint(), -2, 0);
    EXPECT_NEAR(m->cx, -1, 1e-9);
    EXPECT_EQ(m->clockwise, 1);
    EXPECT_AT(m->midPoint(), -1, -1);   // the arc bulges the way it did seen from below
}

TEST_F(DxfReaderTest, TextsAreCleanedAndPlaced)
{
    auto texts = DxfReadText("texts.dxf",
                             ReaderEntities("0 TEXT\n8 T\n1 %%c50 %%d %%p1\n10 1\n20 2\n40 4\n"
                                            "0 MTEXT\n8 T\n1 \\fArial|b0;Plain\n10 3\n20 4\n40 2\n71 3\n"
                                            "0 TEXT\n8 T\n1 \\fArial;\n10 0\n20 0\n40 1\n"),
                             setup);
    ASSERT_EQ(texts->error, 0);
    auto all = texts->elements();
    ASSERT_EQ(all.size(), 2u);   // the third text is empty once its font change is gone
    auto* first = static_cast<TextElement*>(all[0]);
    EXPECT_STREQ(first->text.c_str(), "\xD8" "50 \xB0 \xB1" "1");
    EXPECT_NEAR(first->y, 2 + 2, 1e-9);   // moved half its height up
    EXPECT_EQ(first->alignment, -1);
    auto* second = static_cast<TextElement*>(all[1]);
    EXPECT_STREQ(second->text.c_str(), "Plain");
    EXPECT_EQ(second->alignment, 1);
    EXPECT_NEAR(second->y, 4, 1e-9);

    // From release 2007 on texts are UTF-8: what the code page has arrives, the rest becomes '?'.
    auto utf8 = DxfReadText("utf8.dxf",
                            "0 SECTION\n2 HEADER\n9 $ACADVER\n1 AC1032\n0 ENDSEC\n" +
                                ReaderEntities("0 TEXT\n8 T\n1 \xC3\x98" "20 \xE2\x82\xAC \xE4\xB8\xAD \\U+00B1\n40 1\n"),
                            setup);
    EXPECT_STREQ(static_cast<TextElement*>(utf8->elements().at(0))->text.c_str(), "\xD8" "20 \x80 ? \xB1");
}

TEST_F(DxfReaderTest, LayerNamesChooseToolsAndIslands)
{
    auto drawing = DxfReadText("layers.dxf",
                               "0 SECTION\n2 TABLES\n0 TABLE\n2 LAYER\n70 2\n0 LAYER\n2 HIDDEN\n62 -3\n0 LAYER\n2 CUT-CT\n62 1\n0 ENDTAB\n0 ENDSEC\n" +
                                   ReaderEntities("0 LINE\n8 CUT-CT\n10 0\n20 0\n11 1\n21 0\n"
                                                  "0 LINE\n8 CUT-CT1\n10 0\n20 0\n11 1\n21 0\n"
                                                  "0 LINE\n8 CUT-CT1\n10 1\n20 0\n11 1\n21 1\n"
                                                  "0 POINT\n8 MARKS\n10 3\n20 3\n"
                                                  // value lines that read like entity names are values
                                                  "0 LINE\n8 LINE\n10 5\n20 5\n11 6\n21 6\n"
                                                  "0 HATCH\n8 H\n2 SOLID\n70 1\n10 0\n20 0\n0 SOLID\n8 S\n10 0\n20 0\n11 1\n21 0\n12 1\n22 1\n13 0\n23 1\n"),
                               setup);
    ASSERT_EQ(drawing->error, 0) << drawing->detail;
    // HIDDEN (off, no island) goes; MARKS had points only and goes too.
    std::vector<std::string> names;
    for (LayerToolAssignment* record : drawing->layers)
        names.push_back(record->name.c_str());
    EXPECT_EQ(names, (std::vector<std::string>{"CUT-CT", "CUT-CT1", "LINE", "S"}));
    auto islandOf = [&](const char* layer) -> Island* {
        for (LayerToolAssignment* record : drawing->layers)
            if (record->name.equals(layer))
                return record->object(DxfOutlineClass);
        return nullptr;
    };
    ASSERT_TRUE(islandOf("CUT-CT") && islandOf("CUT-CT1"));
    EXPECT_STREQ(islandOf("CUT-CT")->path(0)->name.c_str(), "XX0");
    EXPECT_EQ(islandOf("CUT-CT")->kind, IslandOpen);
    EXPECT_STREQ(islandOf("CUT-CT1")->path(0)->name.c_str(), "CT1");
    EXPECT_EQ(islandOf("CUT-CT1")->kind, IslandOuter);
    EXPECT_EQ(islandOf("CUT-CT1")->path(0)->count(), 2);
    // The line on layer LINE and the solid are all that came after the point: the hatch added nothing.
    EXPECT_EQ(drawing->elements().size(), 3u + 1 + 1 + 4);

    // A drawing of points alone keeps no layer record.
    auto points = DxfReadText("points.dxf", ReaderEntities("0 POINT\n8 P\n10 1\n20 1\n0 POINT\n8 P\n10 2\n20 2\n"), setup);
    EXPECT_EQ(points->layers.count(), 0);
    EXPECT_EQ(points->elements().size(), 2u);
}

TEST_F(DxfReaderTest, BlocksAndGrids)
{
    const std::string blocks =
        "0 SECTION\n2 BLOCKS\n"
        "0 BLOCK\n2 SQ\n10 10\n20 0\n0 LINE\n8 C\n10 10\n20 0\n11 20\n21 0\n0 ENDBLK\n"
        "0 BLOCK\n2 cr-sa\n0 LINE\n8 C\n10 0\n20 0\n11 1\n21 0\n0 ENDBLK\n"
        // OUTER inserts MID before MID is defined; MID inserts SQ: depth first, each once.
        "0 BLOCK\n2 OUTER\n0 INSERT\n2 MID\n10 100\n20 0\n0 ENDBLK\n"
        "0 BLOCK\n2 MID\n0 INSERT\n2 SQ\n10 0\n20 0\n41 2\n42 2\n0 ENDBLK\n"
        "0 ENDSEC\n";
    // A 3 x 2 grid at 90 degrees: column steps (0, 100), row steps (-50, 0).
    auto grid = DxfReadText("grid.dxf",
                            blocks + ReaderEntities("0 INSERT\n8 G\n2 SQ\n10 1000\n20 0\n50 90\n70 3\n71 2\n44 100\n45 50\n"
                                                    "0 INSERT\n2 cr-sa\n10 0\n20 0\n"),
                            setup);
    ASSERT_EQ(grid->error, 0) << grid->detail;
    auto copies = grid->elements();
    ASSERT_EQ(copies.size(), 6u);
    for (int r = 0; r < 2; ++r)
        for (int c = 0; c < 3; ++c) {
            // The base point (10, 0) lands on the grid place; the line runs 10 along the turned x axis.
            const Point3 s = copies[r * 3 + c]->startPoint(), e = copies[r * 3 + c]->endPoint();
            EXPECT_AT(s, 1000 - 50.0 * r, 100.0 * c);
            EXPECT_AT(e, 1000 - 50.0 * r, 100.0 * c + 10);
        }
    EXPECT_STREQ(grid->part->name.c_str(), "SQ");

    // Nested three deep and scaled on the way; mirrored by a negative x scale.
    auto nested = DxfReadText("nested.dxf",
                              blocks + ReaderEntities("0 INSERT\n2 OUTER\n10 0\n20 500\n"
                                                      "0 INSERT\n2 SQ\n10 0\n20 0\n41 -1\n"),
                              setup);
    ASSERT_EQ(nested->error, 0) << nested->detail;
    auto lines = nested->elements();
    ASSERT_EQ(lines.size(), 2u);
    EXPECT_AT(lines[0]->startPoint(), 100, 500);
    EXPECT_AT(lines[0]->endPoint(), 120, 500);
    // Mirrored about the insertion's y axis: the base point (10, 0) at the origin, the line to the left.
    Point3 a = lines[1]->startPoint(), b = lines[1]->endPoint();
    EXPECT_NEAR(std::fabs(a.x - b.x), 10, 1e-9);
    EXPECT_NEAR(std::min(a.x, b.x), -10, 1e-9);
    EXPECT_NEAR(std::max(a.x, b.x), 0, 1e-9);
}

TEST_F(DxfReaderTest, DamagedDrawingsStopWithTheirError)
{
    struct Case {
        const char* name;
        std::string content;   // written as it stands
        int error;
        const char* detail;    // a piece of the detail
        size_t elements;       // what the part holds afterwards
    };
    const std::string line = "0\nLINE\n8\nA\n10\n0\n20\n0\n11\n1\n21\n0\n";
    const std::string start = "0\nSECTION\n2\nENTITIES\n";
    const Case cases[] = {
        {"no EOF line", start + line + line + "0\nENDSEC\n", DxfDamaged, "EOF", 2},
        // The line being read when the damage came is dropped with it.
        {"group code ABC", start + line + "ABC\n5\n" + line + "0\nENDSEC\n0\nEOF\n", DxfDamaged, "line 17: \"ABC\"", 0},
        {"value line missing", start + line + "0\nLINE\n8\nA\n10\n", DxfDamaged, "value of group code 10", 1},
        {"infinite number", start + line + "0\nLINE\n8\nA\n10\n1e999\n20\n0\n0\nENDSEC\n0\nEOF\n", DxfDamaged,
         "no finite number", 1},
        // Finite but past the geometry's working range: an island of infinite area, once.
        {"vertex at 1e308",
         start + line + "0\nPOLYLINE\n8\nA\n66\n1\n70\n1\n0\nVERTEX\n8\nA\n10\n0\n20\n0\n0\nVERTEX\n8\nA\n10\n1e308\n"
                        "20\n0\n0\nVERTEX\n8\nA\n10\n0\n20\n5\n0\nSEQEND\n0\nENDSEC\n0\nEOF\n",
         DxfDamaged, "line 38: \"1e308\" lies beyond the working range", 1},
        {"circle of radius 1e23", start + line + "0\nCIRCLE\n8\nA\n10\n0\n20\n0\n40\n1e23\n0\nENDSEC\n0\nEOF\n",
         DxfDamaged, "beyond the working range", 1},
        {"insertion scaled by -1e100",
         "0\nSECTION\n2\nBLOCKS\n0\nBLOCK\n2\nA\n" + line + "0\nENDBLK\n0\nENDSEC\n" + start +
             "0\nINSERT\n2\nA\n41\n-1e100\n0\nENDSEC\n0\nEOF\n",
         DxfDamaged, "beyond the working range", 0},
        {"empty file", "", DxfDamaged, "EOF", 0},
        {"binary drawing", std::string("AutoCAD Binary DXF\r\n\x1a\0\x00\x00", 24) + "\x01\x02", DxfDamaged,
         "no group code", 0},
        {"unknown block", start + "0\nINSERT\n2\nNONE\n0\nENDSEC\n0\nEOF\n", DxfUnknownBlock, "no block", 0},
        {"block inserting itself",
         "0\nSECTION\n2\nBLOCKS\n0\nBLOCK\n2\nA\n0\nINSERT\n2\nB\n0\nENDBLK\n0\nBLOCK\n2\nB\n0\nINSERT\n2\nA\n0\nENDBLK\n"
         "0\nENDSEC\n" + start + "0\nENDSEC\n0\nEOF\n",
         DxfUnknownBlock, "inserts itself", 0},
        {"grid of a billion", "0\nSECTION\n2\nBLOCKS\n0\nBLOCK\n2\nA\n" + line + "0\nENDBLK\n0\nENDSEC\n" + start +
                                  "0\nINSERT\n2\nA\n70\n100000\n71\n10000\n0\nENDSEC\n0\nEOF\n",
         DxfDamaged, "more copies", 0},
    };
    for (const Case& c : cases) {
        auto result = DxfReadFile(DxfWriteTestFile("damaged.dxf", c.content), setup);
        EXPECT_EQ(result->error, c.error) << c.name;
        EXPECT_NE(result->detail.find(c.detail), std::string::npos) << c.name << ": " << result->detail;
        EXPECT_EQ(result->elements().size(), c.elements) << c.name;
    }
    // A count that no vertex list matches is not believed: the vertices read are the polyline.
    auto counted = DxfReadText("count.dxf",
                               ReaderEntities("0 LWPOLYLINE\n8 A\n90 2000000000\n70 0\n10 0\n20 0\n10 5\n20 0\n10 5\n20 5\n"),
                               setup);
    EXPECT_EQ(counted->error, 0);
    EXPECT_EQ(counted->elements().size(), 2u);

    auto missing = DxfReadFile(DxfTestFolder() + "/not there.dxf", setup);
    EXPECT_EQ(missing->error, DxfFileNotOpened);
}

}  // namespace
