#include "geometry/DxfWriter.h"
#include "geometry/GeometryClasses.h"
#include "geometry/LeadBuilder.h"
#include "geometry/Part.h"
#include "geometry/tests/IslandTestKit.h"

#include <filesystem>
#include <fstream>
#include <memory>
#include <sstream>
#include <string>

namespace {

std::string Text(const std::string& file)
{
    auto bytes = FileBytes(file);
    return std::string(bytes.begin(), bytes.end());
}

// The group lines of a file, without their CR LF.
std::string Groups(std::initializer_list<std::pair<int, const char*>> groups)
{
    std::string text;
    char code[8];
    for (const auto& [number, value] : groups) {
        std::snprintf(code, sizeof code, "%3i", number);
        text += std::string(code) + "\r\n" + value + "\r\n";
    }
    return text;
}

DxfLayerList CutLayers(bool properties)
{
    DxfLayerList list;
    list.writeProperties = properties;
    DxfLayer cut;
    cut.name = "CUT 1";
    cut.toolCode = "CT";
    cut.colour = 3;
    cut.on = false;
    cut.lineType = 1;
    list.layers.push_back(cut);
    DxfLayer other = cut;
    other.name = "OTHER LAYER";
    other.kind = 2;   // not a layer of the DXF output
    other.toolCode = "MT";
    list.layers.push_back(other);
    return list;
}

class DxfWriterTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        static bool registered = false;
        if (!registered)
            RegisterGeometryClasses();
        registered = true;
        TheGeometryHooks().shapeLeads = &LeadBuilder::shapeIsland;
    }
    void TearDown() override
    {
        TheGeometryHooks().shapeLeads = nullptr;
        TheDxfWriterHooks().layerList = nullptr;
    }
};

} // namespace

TEST_F(DxfWriterTest, ReleaseTwelveFileLineByLine)
{
    RecordFolder folder;
    std::string file = folder.path("one.dxf");
    DxfLayerList none;
    DxfWriter writer(file.c_str(), &none);
    ASSERT_TRUE(writer.isOpen());
    writer.selectLayerForName("CT");
    writer.writeLine(LineElement(1, 2, 3.5, -4));
    EXPECT_EQ(writer.finish(), 1);

    std::string expected =
        Groups({{0, "SECTION"}, {2, "HEADER"}, {9, "$ACADVER"}, {1, "AC1009"}, {0, "ENDSEC"}, {0, "SECTION"},
                {2, "TABLES"}, {0, "TABLE"}, {2, "LTYPE"}, {70, "2"}, {0, "LTYPE"}, {2, "CONTINUOUS"}, {70, "0"},
                {3, "Solid line"}, {72, "65"}, {73, "0"}, {40, "0.0"}, {0, "LTYPE"}, {2, "CHAINED"}, {70, "0"},
                {3, "Chained line"}, {72, "65"}, {73, "4"}, {40, "24.000000"}, {49, "15.000000"},
                {49, "-3.000000"}, {49, "3.000000"}, {49, "-3.000000"}, {0, "ENDTAB"}, {0, "TABLE"},
                {2, "LAYER"}, {70, "2"}, {0, "ENDTAB"}, {0, "ENDSEC"}, {0, "SECTION"}, {2, "ENTITIES"},
                // A path of no listed layer goes on layer 0 in white, continuous.
                {0, "LINE"}, {8, "0"}, {62, "7"}, {6, "CONTINUOUS"}, {10, "1.000000"}, {20, "2.000000"},
                {30, "0.0"}, {11, "3.500000"}, {21, "-4.000000"}, {31, "0.0"}, {0, "ENDSEC"}, {0, "EOF"}});
    EXPECT_EQ(Text(file), expected);
}

TEST_F(DxfWriterTest, LayersArcsAndCircles)
{
    RecordFolder folder;
    struct Case {
        bool properties;
        std::string table;    // between the LAYER table's count and its end
        std::string layer;    // the layer part of an entity on "CT"
    };
    const Case cases[] = {
        {true,
         Groups({{0, "LAYER"}, {100, "AcDbLayerTableRecord"}, {2, "CUT_1"}, {70, "0"}, {62, "-3"}, {6, "CHAINED"},
                 {0, "LAYER"}, {100, "AcDbLayerTableRecord"}, {2, "OTHER_LAYER"}, {70, "0"}, {62, "-3"},
                 {6, "CHAINED"}}),
         Groups({{8, "CUT_1"}})},
        {false, "", Groups({{8, "CUT_1"}, {62, "3"}, {6, "CHAINED"}})},
    };
    for (const Case& c : cases) {
        std::string file = folder.path(c.properties ? "props.dxf" : "plain.dxf");
        DxfLayerList layers = CutLayers(c.properties);
        DxfWriter writer(file.c_str(), &layers);
        IslandPath cut("CT");
        writer.selectLayerForPath(cut);
        writer.writeArc(ArcElement(1, 2, 3, 90, 0, 1));
        writer.writeCircle(CircleElement(-1, -2, 4.25, 30, 1));
        writer.selectLayerForName("MT");   // listed, but not for output
        writer.writeArc(ArcElement(0, 0, 1, 10, 20, 0));
        EXPECT_EQ(writer.finish(), 1);
        std::string text = Text(file);
        EXPECT_NE(text.find(Groups({{2, "LAYER"}, {70, "2"}}) + c.table + Groups({{0, "ENDTAB"}})), std::string::npos)
            << c.properties;
        // The clockwise arc from 90 to 0 is the counter-clockwise one from 0 to 90.
        EXPECT_NE(text.find(Groups({{0, "ARC"}}) + c.layer +
                            Groups({{10, "1.000000"}, {20, "2.000000"}, {30, "0.000000"}, {40, "3.000000"},
                                    {50, "0.000000"}, {51, "90.000000"}})),
                  std::string::npos);
        EXPECT_NE(text.find(Groups({{0, "CIRCLE"}}) + c.layer +
                            Groups({{10, "-1.000000"}, {20, "-2.000000"}, {30, "0.000000"}, {40, "4.250000"}})),
                  std::string::npos);
        EXPECT_NE(text.find(Groups({{0, "ARC"}, {8, "0"}})), std::string::npos);
        EXPECT_NE(text.find(Groups({{50, "10.000000"}, {51, "20.000000"}})), std::string::npos);
    }
}

TEST_F(DxfWriterTest, FailedOrAbandonedWriterLeavesNoBrokenFile)
{
    RecordFolder folder;
    std::string missing = folder.path("no such folder/part.dxf");
    {
        DxfWriter writer(missing.c_str());
        EXPECT_FALSE(writer.isOpen());
        writer.writeLine(LineElement(0, 0, 1, 1));
        EXPECT_EQ(writer.finish(), 0);
    }
    EXPECT_FALSE(std::filesystem::exists(missing));

    std::string file = folder.path("good.dxf");
    {
        DxfWriter writer(file.c_str());
        writer.writeLine(LineElement(0, 0, 1, 1));
        ASSERT_EQ(writer.finish(), 1);
    }
    std::string good = Text(file);
    {
        DxfWriter writer(file.c_str());
        writer.writeLine(LineElement(5, 5, 6, 6));
        // Dropped without finish: the drawing that was there stays.
    }
    EXPECT_EQ(Text(file), good);
    EXPECT_EQ(std::distance(std::filesystem::directory_iterator(folder.folder), {}), 1) << "no temporary left";

    // The part's own output refuses the same way and leaves the part alone.
    std::unique_ptr<Part> part(new Part);
    part->appendIsland(PolygonIsland(IslandOuter, SquareCorners(0, 0, 10, true)));
    EXPECT_EQ(part->writeDxf(missing.c_str(), false), 0);
}

// The drawings that the ezdxf check reads back: every part also says, line by line, what the file must
// hold (geometry_ezdxf_parts).
namespace {

class Expectation {
public:
    void file(const std::string& path, const std::vector<std::string>& layers)
    {
        out << "FILE " << path << "\nLAYERS";
        for (const std::string& layer : layers)
            out << " " << layer;
        out << "\n";
    }
    void entities(Part& part, bool keepLeads, const char* (*layerOf)(const IslandPath&))
    {
        out.precision(9);
        for (Island* island : part.islands) {
            for (IslandPath* path : island->paths) {
                if (!keepLeads && path->isLeadPiece())
                    continue;
                const char* layer = layerOf(*path);
                for (PathElement* element : path->elements) {
                    Point3 s = element->startPoint();
                    Point3 e = element->endPoint();
                    if (element->kind == KindLine) {
                        out << "LINE " << layer << " " << s.x << " " << s.y << " " << e.x << " " << e.y << "\n";
                    } else if (element->kind == KindArc) {
                        auto* arc = static_cast<ArcElement*>(element);
                        out << "ARC " << layer << " " << arc->cx << " " << arc->cy << " " << arc->r << " " << s.x
                            << " " << s.y << " " << e.x << " " << e.y << " " << arc->clockwise << "\n";
                    } else if (element->kind == KindCircle) {
                        auto* circle = static_cast<CircleElement*>(element);
                        out << "CIRCLE " << layer << " " << circle->cx << " " << circle->cy << " " << circle->r
                            << "\n";
                    }
                }
            }
        }
    }
    void end() { out << "END\n"; }
    void save(const std::string& path) { std::ofstream(path) << out.str(); }

private:
    std::ostringstream out;
};

// A rounded outline (a clockwise corner arc) with leads, a round hole, a slot of two counter-clockwise arcs
// and a bend line on no tool.
Part* DrawingPart()
{
    auto* part = new Part;
    part->name = "PANEL";
    auto* outline = new Island(IslandOuter);
    auto* edge = new IslandPath("CT");
    edge->append(new LineElement(0, 0, 0, 100));
    edge->append(new LineElement(0, 100, 80, 100));
    edge->append(new ArcElement(80, 80, 20, 90, 0, 1));
    edge->append(new LineElement(100, 80, 100, 0));
    edge->append(new LineElement(100, 0, 0, 0));
    outline->appendPath(edge);
    Lead lead;
    lead.inKind = 1;
    lead.inLength = 5;
    lead.outKind = 3;
    lead.outLength = 5;
    outline->applyLeads(lead);
    part->appendIsland(outline);

    part->appendIsland(RoundHoleIsland());
    part->appendIsland(SlotIsland());

    auto* bend = new Island(IslandOpen);
    bend->appendPath(LinePath({Point3(0, 70), Point3(100, 70)}, false, "NT0"));
    part->appendIsland(bend);
    return part;
}

const char* OwnLayer(const IslandPath& path)
{
    return path.name.c_str();
}

const char* ListedLayer(const IslandPath& path)
{
    return path.name.equals(String("CT")) ? "CUT_1" : "0";
}

} // namespace

TEST_F(DxfWriterTest, PartsForTheDxfCheck)
{
    std::string folder = std::string(BINARY_DIR) + "/geometry/dxf";
    std::filesystem::remove_all(folder);
    std::filesystem::create_directories(folder);
    Expectation expected;
    std::unique_ptr<Part> part(DrawingPart());
    int pathsBefore = part->island(0)->pathCount();

    // One file per part name, numbered when an item has several.
    std::string plain = folder + "/PANEL.DXF";
    ASSERT_EQ(part->writeDxf(plain.c_str(), false), 1);
    EXPECT_EQ(part->island(0)->pathCount(), pathsBefore) << "the part keeps its leads";
    expected.file(plain, {"CT", "PT", "MT", "NT0"});
    expected.entities(*part, false, &OwnLayer);
    expected.end();

    std::string withLeads = folder + "/PANEL-2.DXF";
    ASSERT_EQ(part->writeDxf(withLeads.c_str(), true), 1);
    expected.file(withLeads, {"CT", "PT", "MT", "NT0"});
    expected.entities(*part, true, &OwnLayer);
    expected.end();

    // With the database's layer list: only the listed tool gets its layer, the rest goes on layer 0.
    static DxfLayerList listed = CutLayers(true);
    TheDxfWriterHooks().layerList = [](DxfLayerList& out) {
        out = listed;
        return true;
    };
    std::string mapped = folder + "/PANEL-3.DXF";
    ASSERT_EQ(part->writeDxf(mapped.c_str(), false), 1);
    expected.file(mapped, {"CUT_1", "OTHER_LAYER"});
    expected.entities(*part, false, &ListedLayer);
    expected.end();

    // Several parts into one writer.
    std::string sheet = folder + "/SHEET.DXF";
    std::unique_ptr<Part> moved(DrawingPart());
    moved->move(Point3(150, 0));
    {
        DxfWriter writer(sheet.c_str());
        part->writeDxfTo(writer, false);
        moved->writeDxfTo(writer, false);
        ASSERT_EQ(writer.finish(), 1);
    }
    expected.file(sheet, {"CUT_1", "OTHER_LAYER"});
    expected.entities(*part, false, &ListedLayer);
    expected.entities(*moved, false, &ListedLayer);
    expected.end();
    expected.save(folder + "/expected.txt");
}
