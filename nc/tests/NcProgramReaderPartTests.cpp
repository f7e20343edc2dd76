// Parts and job items made of programs read back: through zovizpost (a program it wrote itself), and part
// files of other systems through the three input filters, text and binary.

#include "database/Units.h"
#include "geometry/Island.h"
#include "geometry/IslandPath.h"
#include "geometry/Part.h"
#include "geometry/PathElement.h"
#include "geometry/TextElement.h"
#include "jobs/JobItem.h"
#include "jobs/JobPart.h"
#include "nc/NcProgramReader.h"
#include "nc/PostProcessorModule.h"
#include "nc/tests/NcTestKit.h"
#include "plugins/common/PluginAbi.h"
#include "tables/machines/Machine.h"
#include "tables/materials/tests/MaterialTestKit.h"

#include <gtest/gtest.h>

#include <cmath>
#include <fstream>
#include <iterator>
#include <memory>
#include <string>
#include <vector>

namespace {

class NcReaderPartTest : public nctest::TableTest {
protected:
    // The reader of the plug-in, or a failed assertion.
    std::unique_ptr<NcProgramReader> readerOf(const char* plugin)
    {
        machine.pluginPath = nctest::PluginPath(plugin);
        auto reader = std::make_unique<NcProgramReader>(&machine, false);
        EXPECT_EQ(reader->plugin().created(), 1) << plugin;
        return reader;
    }
    static std::vector<String> FileLines(const char* path)
    {
        std::vector<String> lines;
        EXPECT_TRUE(NcProgramReader::readProgramLines(path, lines)) << path;
        // As the part import: the end mark after the file's own lines.
        lines.emplace_back("END*OF*FILE");
        return lines;
    }
    static std::vector<unsigned char> FileBytes(const char* path)
    {
        std::ifstream in(path, std::ios::binary);
        return std::vector<unsigned char>((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    }
    static int Elements(const Island& island)
    {
        int n = 0;
        for (IslandPath* path : island.paths)
            n += path->count();
        return n;
    }
};

TEST_F(NcReaderPartTest, RipCutContoursAreLeftOut)
{
    auto reader = readerOf("zovizpost");
    std::vector<String> lines = {"G90",        "(RIP CUT)",  "G00X0Y0",    "M04",        "G01X100Y0", "M03",
                                 "G00X10Y10", "M04",        "G01X20Y10", "G01X20Y20", "G01X10Y20", "G01X10Y10",
                                 "M03"};
    reader->parseText(lines, nullptr, false);
    reader->buildElements();
    int material = 7, gauge = 8, quantity = 3;
    std::unique_ptr<Part> part(reader->makePart(material, gauge, quantity, false, 1));
    ASSERT_NE(part, nullptr);
    ASSERT_EQ(part->islandCount(), 1) << "the rip cut is no contour of the part";
    EXPECT_EQ(Elements(*part->island(0)), 4);
    EXPECT_EQ(part->island(0)->kind, IslandOuter) << "a cut with a kerf";
    EXPECT_EQ(material, 7) << "no material named: as it came in";
    EXPECT_EQ(quantity, 3);

    // The item: quantity 1 by default, its part of the same area.
    std::unique_ptr<JobItem> item(reader->makeItem(false));
    ASSERT_NE(item, nullptr);
    EXPECT_EQ(item->quantity, 1);
    ASSERT_EQ(item->parts.count(), 1);
    EXPECT_NEAR(std::fabs(item->parts.at(0)->geometry->area()), std::fabs(part->area()), 1e-9);
    EXPECT_NEAR(std::fabs(part->area()), 100, 1e-6);

    // A program that cuts nothing makes no part.
    std::vector<String> none = {"G90", "G00X10Y10"};
    reader->parseText(none, nullptr, false);
    EXPECT_EQ(reader->makeItem(false), nullptr);
}

// A program zovizpost writes itself, with the material remarks, read back through it: the contours it was
// asked to cut (written for shapely beside the program), the material and gauge, quantity 1.
TEST_F(NcReaderPartTest, AProgramZovizpostWroteComesBackAsItsPart)
{
    auto reader = readerOf("zovizpost");
    PostProcessorModule* m = reader->module();
    ASSERT_NE(m, nullptr);
    const std::string out = BINARY_DIR "/nc/zoviz-part";
    const String program = String((out + ".B3").c_str());
    ASSERT_EQ(m->PPLFileCreate(program.c_str(), 0), 1);
    m->callWithValues("PPLProgramStart", nullptr, {1});
    m->PPLRemark("MATERIAL %s", "MILD STEEL");
    m->PPLRemark("GAUGE %1.3f", 1.5);
    // A 200 by 100 plate with a rounded corner and a round hole, cut as two contours.
    struct Step {
        char kind; // t traverse, l line, a anticlockwise arc, c clockwise circle, o tool on, f tool off
        double x, y, cx, cy;
    };
    const std::vector<Step> steps = {
        {'t', 50, 50, 0, 0},   {'o', 0, 0, 0, 0},      {'c', 0, 0, 60, 50}, {'f', 0, 0, 0, 0},
        {'t', 0, 0, 0, 0},     {'o', 0, 0, 0, 0},      {'l', 180, 0, 0, 0}, {'a', 200, 20, 180, 20},
        {'l', 200, 100, 0, 0}, {'l', 0, 100, 0, 0},    {'l', 0, 0, 0, 0},   {'f', 0, 0, 0, 0},
    };
    m->PPLToolSelect("CT1");
    for (const Step& s : steps) {
        switch (s.kind) {
        case 't': m->PPLTraverseTo(s.x, s.y); break;
        case 'l': m->PPLLineTo(s.x, s.y); break;
        case 'a': m->PPLAnticlockwiseArcTo(s.x, s.y, s.cx, s.cy); break;
        case 'c': m->PPLClockwiseCircle(s.cx, s.cy); break;
        case 'o': m->PPLToolOn(); break;
        case 'f': m->PPLToolOff(); break;
        }
    }
    m->PPLProgramEnd(0, 0, 0);
    ASSERT_EQ(m->PPLFileClose(), 1);
    {
        // The contours as asked, flattened as the reader's are: the hole's circle and the plate.
        std::ofstream contours(out + ".contours");
        contours.precision(9);
        // Chords of at most 0.0001 from the arcs.
        for (int i = 0; i <= 2000; ++i) {
            const double a = 2 * 3.14159265358979323846 * i / 2000;
            contours << 60 + 10 * std::cos(a) << ' ' << 50 + 10 * std::sin(a) << ' ';
        }
        contours << "\n0 0 180 0 ";
        for (int i = 0; i <= 500; ++i) {
            const double a = -3.14159265358979323846 / 2 + 3.14159265358979323846 / 2 * i / 500;
            contours << 180 + 20 * std::cos(a) << ' ' << 20 + 20 * std::sin(a) << ' ';
        }
        contours << "200 100 0 100 0 0\n";
    }

    std::vector<String> lines;
    ASSERT_TRUE(NcProgramReader::readProgramLines(program.c_str(), lines));
    ASSERT_GT(reader->parseText(lines, nullptr, false), 10);
    reader->buildElements();
    int material = -1, gauge = -1, quantity = 1;
    std::unique_ptr<Part> part(reader->makePart(material, gauge, quantity, true, 1));
    ASSERT_NE(part, nullptr);
    ASSERT_EQ(part->islandCount(), 2);
    EXPECT_STREQ(reader->materialDescription().c_str(), ("MILD STEEL x " + std::string(DisplayNumber(1.5).c_str())).c_str());
    EXPECT_EQ(quantity, 1);
    // No material of that name in this database: the indices stay as they came in.
    material = gauge = -1;
    std::unique_ptr<Part> again(reader->makePart(material, gauge, quantity, false, 1));
    EXPECT_EQ(material, -1);
    // With it, the remarks' material and gauge.
    static const bool registered = (RegisterMaterialTable(), true);
    (void)registered;
    ASSERT_NE(MaterialsOf(*db), nullptr);
    materialtest::Fill(*MaterialsOf(*db), {materialtest::MakeMaterial("GALV", {{0.8}}),
                                           materialtest::MakeMaterial("MILD STEEL", {{1.0}, {1.5}, {2.0}})});
    std::unique_ptr<Part> resolved(reader->makePart(material, gauge, quantity, false, 1));
    EXPECT_EQ(material, 1);
    EXPECT_EQ(gauge, 1);
    nctest::WritePartSegments(*part, out + ".part-segments");
}

// The CAM part list through campost, as the part import reads it: its texts, numbers and contours.
TEST_F(NcReaderPartTest, ACamPartListBecomesAnItem)
{
    auto reader = readerOf("campost");
    EXPECT_STREQ(reader->module()->PPLToolSupport().c_str(), "*FILTER*");
    std::vector<String> lines = FileLines(SOURCE_DIR "/plugins/tests/fixtures/part.CAM");
    ASSERT_GT(reader->parseText(lines, nullptr, false), 15);
    std::unique_ptr<JobItem> item(reader->makeItem(true));
    ASSERT_NE(item, nullptr);
    EXPECT_EQ(item->quantity, 12);
    EXPECT_STREQ(item->itemName.c_str(), "M17");
    EXPECT_STREQ(item->orderNumber.c_str(), "C1234");
    EXPECT_STREQ(reader->materialDescription().c_str(), ("S275 x " + std::string(DisplayNumber(3).c_str())).c_str());
    ASSERT_EQ(item->parts.count(), 1);
    Part* part = item->parts.at(0)->geometry;
    ASSERT_EQ(part->islandCount(), 3) << "the profile and two holes";
    EXPECT_EQ(Elements(*part->island(0)), 4);
    // The profile's 100 square, and the holes' centres 40 below its top (the file's y turned over).
    Extent box;
    part->island(0)->extents(box, 0);
    EXPECT_NEAR(box.maxX() - box.minX(), 100, 1e-6);
    EXPECT_NEAR(box.maxY() - box.minY(), 100, 1e-6);
    Extent hole;
    part->island(1)->extents(hole, 0);
    EXPECT_NEAR(box.maxY() - (hole.minY() + hole.maxY()) / 2, 30, 1e-6);
}

// VEXA3 records through vexa3post: one command a line, the opening tool on at every parse.
TEST_F(NcReaderPartTest, AVexa3FileBecomesAPart)
{
    auto reader = readerOf("vexa3post");
    const std::vector<unsigned char> bytes = FileBytes(SOURCE_DIR "/plugins/tests/fixtures/square.CMP");
    for (int pass = 0; pass < 2; ++pass) {
        std::vector<String> lines;
        ASSERT_EQ(reader->parseBinary(bytes, nullptr, &lines), 6) << "the type-3 record yields nothing";
        ASSERT_EQ(lines.size(), 6u);
        EXPECT_STREQ(lines[5].c_str(), "*");
        EXPECT_EQ(reader->command(0)->code, 2) << "every file opens with its tool on, pass " << pass;
        EXPECT_EQ(reader->commandRange(3, false), 3) << "each command its own line";
        int material = -1, gauge = -1, quantity = 1;
        reader->buildElements();
        std::unique_ptr<Part> part(reader->makePart(material, gauge, quantity, false, 1));
        ASSERT_NE(part, nullptr);
        ASSERT_EQ(part->islandCount(), 1);
        EXPECT_EQ(Elements(*part->island(0)), 5);
        EXPECT_NEAR(std::fabs(part->area()), 10000 - 100 + 3.14159265358979 * 25, 1e-3);
    }
    // Cut anywhere, the file ends cleanly with the records before the cut.
    const std::pair<size_t, int> cuts[] = {{0, 0}, {20, 1}, {37 + 20, 2}, {bytes.size() - 1, 5}};
    for (const auto& [n, expected] : cuts) {
        const std::vector<unsigned char> cut(bytes.begin(), bytes.begin() + static_cast<long>(n));
        EXPECT_EQ(reader->parseBinary(cut, nullptr), expected) << n;
    }
}

// A CAD drawing through cadpost: the cut geometry and the text each a contour of their own tool.
TEST_F(NcReaderPartTest, ACadDrawingBecomesAPart)
{
    auto reader = readerOf("cadpost");
    EXPECT_GT(reader->parseBinary(FileBytes(SOURCE_DIR "/plugins/tests/fixtures/named.CAD"), nullptr), 7);
    reader->buildElements();
    int material = -1, gauge = -1, quantity = 1;
    std::unique_ptr<Part> part(reader->makePart(material, gauge, quantity, false, 1));
    ASSERT_NE(part, nullptr);
    ASSERT_EQ(part->islandCount(), 2);
    EXPECT_STREQ(part->island(0)->paths.at(0)->name.c_str(), "CT");
    EXPECT_EQ(Elements(*part->island(0)), 3) << "two lines and the arc";
    EXPECT_STREQ(part->island(1)->paths.at(0)->name.c_str(), "MT");
    EXPECT_EQ(part->island(1)->kind, IslandOpen) << "a marking tool takes no kerf";
    EXPECT_NE(dynamic_cast<TextElement*>(part->island(1)->paths.at(0)->element(0)), nullptr);

    EXPECT_EQ(reader->parseBinary(FileBytes(SOURCE_DIR "/plugins/tests/fixtures/headered.CAD"), nullptr), 6);
}

}
