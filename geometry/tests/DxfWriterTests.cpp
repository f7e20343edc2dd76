#include "geometry/DxfWriter.h"
#include "foundation/Trig.h"
#include "geometry/Part.h"
#include "geometry/tests/IslandTestKit.h"

#include <cmath>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <functional>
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
    void SetUp() override { RegisterIslandTypes(); }
    void TearDown() override { TheDxfWriterHooks().layerList = nullptr; }
    LeadShaperInstalled shaper;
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
                {2, "LAYER"}, {70, "2"}, {0, "LAYER"}, {100, "AcDbLayerTableRecord"}, {2, "0"}, {70, "0"},
                {62, "7"}, {6, "CONTINUOUS"}, {0, "ENDTAB"}, {0, "ENDSEC"}, {0, "SECTION"}, {2, "ENTITIES"},
                // A path of no listed layer goes on layer 0 in white, continuous.
                {0, "LINE"}, {8, "0"}, {62, "7"}, {6, "CONTINUOUS"}, {10, "1.000000000"}, {20, "2.000000000"},
                {30, "0.0"}, {11, "3.500000000"}, {21, "-4.000000000"}, {31, "0.0"}, {0, "ENDSEC"}, {0, "EOF"}});
    EXPECT_EQ(Text(file), expected);
}

TEST_F(DxfWriterTest, LayersArcsAndCircles)
{
    RecordFolder folder;
    struct Case {
        bool properties;
        std::string layer;    // the layer part of an entity on "CT"
    };
    // Either way the table lists every layer an entity may name, layer 0 first.
    const std::string table =
        Groups({{0, "LAYER"}, {100, "AcDbLayerTableRecord"}, {2, "0"}, {70, "0"}, {62, "7"}, {6, "CONTINUOUS"},
                {0, "LAYER"}, {100, "AcDbLayerTableRecord"}, {2, "CUT_1"}, {70, "0"}, {62, "-3"}, {6, "CHAINED"},
                {0, "LAYER"}, {100, "AcDbLayerTableRecord"}, {2, "OTHER_LAYER"}, {70, "0"}, {62, "-3"},
                {6, "CHAINED"}});
    const Case cases[] = {
        {true, Groups({{8, "CUT_1"}})},
        {false, Groups({{8, "CUT_1"}, {62, "3"}, {6, "CHAINED"}})},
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
        const Point3 corners[4] = {Point3(0, 0, 1), Point3(1, 0, 1), Point3(1, 1, 1), Point3(0, 1, 1.5)};
        writer.write3DFace(corners);
        EXPECT_EQ(writer.finish(), 1);
        std::string text = Text(file);
        EXPECT_NE(text.find(Groups({{2, "LAYER"}, {70, "2"}}) + table + Groups({{0, "ENDTAB"}})), std::string::npos)
            << c.properties;
        // The clockwise arc from 90 to 0 is the counter-clockwise one from 0 to 90.
        EXPECT_NE(text.find(Groups({{0, "ARC"}}) + c.layer +
                            Groups({{10, "1.000000000"}, {20, "2.000000000"}, {30, "0.000000"}, {40, "3.000000000"},
                                    {50, "0.000000000000"}, {51, "90.000000000000"}})),
                  std::string::npos);
        EXPECT_NE(text.find(Groups({{0, "CIRCLE"}}) + c.layer +
                            Groups({{10, "-1.000000000"}, {20, "-2.000000000"}, {30, "0.000000"}, {40, "4.250000000"}})),
                  std::string::npos);
        EXPECT_NE(text.find(Groups({{0, "ARC"}, {8, "0"}})), std::string::npos);
        EXPECT_NE(text.find(Groups({{50, "10.000000000000"}, {51, "20.000000000000"}})), std::string::npos);
        EXPECT_NE(text.find(Groups({{0, "3DFACE"}, {8, "0"}})), std::string::npos);
        EXPECT_NE(text.find(Groups({{10, "0.0000000"}, {20, "0.0000000"}, {30, "1.0000000"}, {11, "1.0000000"},
                                    {21, "0.0000000"}, {31, "1.0000000"}, {12, "1.0000000"}, {22, "1.0000000"},
                                    {32, "1.0000000"}, {13, "0.0000000"}, {23, "1.0000000"}, {33, "1.5000000"}})),
                  std::string::npos);
    }
}

TEST(DxfNumbers, SixDecimalsAsPrintfWritesThem)
{
    std::vector<double> values = {0, -0.0, 1, -1, 0.5, 2.5, 1e-7, -1e-7, 5e-7, -5e-7, 1.5e-6, 2.5e-6, 0.1234565,
                                  123.4567895, -98765.4321, 99999999.999999, 1e8, -1e8, 3e12, 1.0 / 3, -2.0 / 3,
                                  std::nan(""), INFINITY, -INFINITY};
    // And a spread of ordinary coordinates.
    double v = 0.000123;
    for (int i = 0; i < 2000; ++i, v = v * -1.37 + 0.731)
        values.push_back(std::fmod(v, 1e6));
    for (double value : values) {
        char mine[64], theirs[64];
        int n = FormatSixDecimals(value, mine, sizeof mine);
        std::snprintf(theirs, sizeof theirs, "%.6f", value);
        EXPECT_STREQ(mine, theirs) << value;
        EXPECT_EQ(n, int(std::strlen(theirs)));
        // The entities' coordinates keep nine, through the same formatter.
        n = FormatDecimals(value, 9, mine, sizeof mine);
        std::snprintf(theirs, sizeof theirs, "%.9f", value);
        EXPECT_STREQ(mine, theirs) << value;
        EXPECT_EQ(n, int(std::strlen(theirs)));
    }
}

// An arc's ends, worked out from the centre, radius and angles as a reader takes them from the file, are
// where the arc ends in the program, for radii from a hand's breadth to kilometres: its neighbours' ends are
// written to nine decimals, and the arc must meet them well within a millionth.
TEST_F(DxfWriterTest, ArcEndsStayOnTheirNeighboursAtAnyRadius)
{
    RecordFolder folder;
    for (double r : {12.345678, 1020.017647, 25500.441173, 2.5e6}) {
        ArcElement arc(r + 0.123457, 471.212077, r, 178.941195 + 1e-7 / 7, 181.058805 - 3e-7 / 7, 0);
        const std::string file = folder.path("arc.dxf");
        {
            DxfWriter writer(file.c_str());
            writer.writeArc(arc);
            ASSERT_EQ(writer.finish(), 1);
        }
        const std::string text = Text(file);
        std::istringstream in(text.substr(text.find("ARC\r\n") + 5));
        std::string code, value;
        double group[60] = {};
        while (std::getline(in, code) && std::getline(in, value)) {
            const int n = std::atoi(code.c_str());
            if (n == 0 && value.rfind("ENDSEC", 0) == 0)
                break;
            if (n >= 10 && n < 60)
                group[n] = std::atof(value.c_str());
        }
        const double pi = 3.14159265358979323846;
        for (int end = 0; end < 2; ++end) {
            const double a = group[50 + end] * pi / 180;
            const Point3 read(group[10] + group[40] * std::cos(a), group[20] + group[40] * std::sin(a));
            const Point3 own = end == 0 ? arc.startPoint() : arc.endPoint();
            EXPECT_LT(read.distanceTo(own), 2e-6) << "radius " << r << " end " << end << " read " << group[10] << " "
                                                  << group[20] << " " << group[40] << " " << group[50 + end];
        }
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

// The file as group code and value pairs.
std::vector<std::pair<int, std::string>> GroupPairs(const std::string& text)
{
    std::vector<std::pair<int, std::string>> pairs;
    std::istringstream in(text);
    std::string code, value;
    while (std::getline(in, code) && std::getline(in, value)) {
        if (!value.empty() && value.back() == '\r')
            value.pop_back();
        pairs.emplace_back(std::stoi(code), value);
    }
    return pairs;
}

struct Drawing {
    std::vector<std::string> tableLayers;
    std::vector<std::string> entities;       // kind
    std::vector<std::string> entityLayers;   // group 8 of each entity
};

Drawing ReadDrawing(const std::string& file)
{
    Drawing drawing;
    auto pairs = GroupPairs(Text(file));
    bool inEntities = false;
    for (size_t i = 0; i + 1 < pairs.size(); ++i) {
        const auto& [code, value] = pairs[i];
        if (code == 2 && value == "ENTITIES")
            inEntities = true;
        else if (!inEntities && code == 0 && value == "LAYER" && pairs[i + 2].first == 2)
            drawing.tableLayers.push_back(pairs[i + 2].second);
        else if (inEntities && code == 0 && value != "ENDSEC" && value != "EOF")
            drawing.entities.push_back(value);
        else if (inEntities && code == 8)
            drawing.entityLayers.push_back(value);
    }
    return drawing;
}

// The ends of each line and arc as a reader works them out from the file: a line's two points, an arc's
// ends from its centre, radius and angles (the counter-clockwise form the file holds).
std::vector<std::pair<Point3, Point3>> EntityEnds(const std::string& text)
{
    std::vector<std::pair<Point3, Point3>> ends;
    const auto pairs = GroupPairs(text.substr(text.find("ENTITIES\r\n") + 10));
    const double pi = 3.14159265358979323846;
    for (size_t i = 0; i < pairs.size(); ++i) {
        if (pairs[i].first != 0 || (pairs[i].second != "LINE" && pairs[i].second != "ARC"))
            continue;
        double group[60] = {};
        for (size_t k = i + 1; k < pairs.size() && pairs[k].first != 0; ++k)
            if (pairs[k].first >= 10 && pairs[k].first < 60)
                group[pairs[k].first] = std::atof(pairs[k].second.c_str());
        if (pairs[i].second == "LINE") {
            ends.emplace_back(Point3(group[10], group[20]), Point3(group[11], group[21]));
            continue;
        }
        auto at = [&](double degrees) {
            return Point3(group[10] + group[40] * std::cos(degrees * pi / 180),
                          group[20] + group[40] * std::sin(degrees * pi / 180));
        };
        ends.emplace_back(at(group[50]), at(group[51]));
    }
    return ends;
}

// A regular polygon with rounded corners, drawn as a plate is: clockwise from the origin going left, each
// side a line, each corner a clockwise arc.
Island* RoundedPolygon(int n, double side, double r, Point3 origin)
{
    const double a = (2.0 * n - 4) * 90 / n, t = r / std::tan(a / 2 * 3.14159265358979323846 / 180);
    auto* path = new IslandPath("CT");
    Point3 pen = origin;
    double heading = 180;
    for (int i = 0; i < n; ++i) {
        const Point3 end = pen.offsetPolar(side - 2 * t, heading);
        path->append(new LineElement(pen.x, pen.y, end.x, end.y));
        const double next = NormaliseAngle(heading - (180 - a));
        auto* arc = ArcElement::fromStartPoint(end, r, heading + 90, next + 90, 1);
        path->append(arc);
        pen = arc->endPoint();
        heading = next;
    }
    auto* island = new Island(IslandOuter);
    island->appendPath(path);
    return island;
}

// Read back, every line and arc of an outline meets the next one within a hundred-millionth: an outline
// chains closed far inside a millionth. With six decimals of the coordinates, an arc's rounded centre and
// radius put its ends up to two millionths off the rounded ends of the lines beside it (the polygon plate
// in inches, and a third of these, missed a millionth).
TEST_F(DxfWriterTest, OutlinesReadBackChainClosedWellWithinAMillionth)
{
    struct Case {
        int sides;
        double side, radius;
        Point3 origin;
    };
    const Case cases[] = {
        {5, 200, 20, Point3(243.761138, 0)},                       // the polygon plate's defaults
        {5, 200 / 25.4, 20 / 25.4, Point3(9.7504458, 0)},          // and in inches
        {7, 123.456789, 17.3, Point3(0.1234567, -5.4321)},
        {12, 2222.2, 333.3, Point3(-1234.5678901, 9876.54321)},
        {3, 95000.5, 24000.25, Point3(150000.0000004, -2e5)},     // radii of metres, far from the origin
        {9, 3.3, 0.1, Point3(1e-7, 2e-7)},
    };
    RecordFolder folder;
    for (const Case& c : cases) {
        Part part;
        part.appendIsland(RoundedPolygon(c.sides, c.side, c.radius, c.origin));
        const std::string file = folder.path("outline.dxf");
        ASSERT_EQ(part.writeDxf(file.c_str(), true), 1);
        const auto ends = EntityEnds(Text(file));
        ASSERT_EQ(ends.size(), size_t(2 * c.sides));
        double worst = 0;
        for (size_t i = 0; i < ends.size(); ++i) {
            const auto& [from, to] = ends[i];
            const auto& [nextFrom, nextTo] = ends[(i + 1) % ends.size()];
            // Lines run clockwise as drawn, arcs counter-clockwise as the file holds them.
            const double joint = std::min({to.distanceTo(nextFrom), to.distanceTo(nextTo), from.distanceTo(nextFrom),
                                           from.distanceTo(nextTo)});
            worst = std::max(worst, joint);
        }
        EXPECT_LE(worst, 1e-8) << c.sides << " sides of " << c.side;
    }
}

// Path names as users type them in the part editor: the file holds layer names readers accept, each once,
// and every entity on a layer of the table.
TEST_F(DxfWriterTest, PathNamesBecomeLayerNamesReadersAccept)
{
    struct Case {
        const char* path;
        const char* layer;
    };
    const Case cases[] = {
        {"A:B", "A_B"}, {"T/1", "T_1"}, {"<x>", "_x_"}, {"back\\slash", "back_slash"}, {"say \"so\"", "say__so_"},
        {"a;b?c*d|e=f`g", "a_b_c_d_e_f_g"}, {"CT", "CT"}, {"ct", "CT"}, {"Ct", "CT"}, {"A/B", "A_B"},
    };
    Part part;
    for (const Case& c : cases) {
        auto* island = new Island(IslandOpen);
        island->appendPath(LinePath({Point3(0, 0), Point3(10, 0)}, false, c.path));
        part.appendIsland(island);
    }
    RecordFolder folder;
    std::string file = folder.path("names.dxf");
    ASSERT_EQ(part.writeDxf(file.c_str(), true), 1);
    Drawing drawing = ReadDrawing(file);
    EXPECT_EQ(drawing.tableLayers, (std::vector<std::string>{"0", "A_B", "T_1", "_x_", "back_slash", "say__so_",
                                                              "a_b_c_d_e_f_g", "CT"}));
    ASSERT_EQ(drawing.entityLayers.size(), std::size(cases));
    for (size_t i = 0; i < std::size(cases); ++i)
        EXPECT_EQ(drawing.entityLayers[i], cases[i].layer) << cases[i].path;
}

TEST_F(DxfWriterTest, ElementsOfNoSizeAreNotWritten)
{
    // An inner corner arc offset past its centre collapses to a point (radius below 0).
    auto* collapsed = new ArcElement(0, 0, 1, 0, 90, 0);
    collapsed->offsetSideways(2);
    ASSERT_TRUE(collapsed->isDegenerate());
    auto* path = new IslandPath("CT");
    path->append(new LineElement(0, 0, 10, 0));
    path->append(new LineElement(10, 0, 10, 0));
    path->append(collapsed);
    path->append(new CircleElement(5, 5, 0, 0, 0));
    path->append(new ArcElement(0, 0, 5, 30, 30, 0));
    path->append(new LineElement(10, 0, 10, 10));
    auto* island = new Island(IslandOpen);
    island->appendPath(path);
    Part part;
    part.appendIsland(island);
    RecordFolder folder;
    std::string file = folder.path("collapsed.dxf");
    ASSERT_EQ(part.writeDxf(file.c_str(), true), 1);
    EXPECT_EQ(ReadDrawing(file).entities, (std::vector<std::string>{"LINE", "LINE"}));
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
    void entities(Part& part, bool keepLeads, const std::function<std::string(const IslandPath&)>& layerOf)
    {
        out.precision(9);
        for (Island* island : part.islands) {
            for (IslandPath* path : island->paths) {
                if (!keepLeads && path->isLeadPiece())
                    continue;
                std::string layer = layerOf(*path);
                for (PathElement* element : path->elements) {
                    if (element->isDegenerate())
                        continue;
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

std::string OwnLayer(const IslandPath& path)
{
    return path.name.c_str();
}

std::string ListedLayer(const IslandPath& path)
{
    return path.name.equals(String("CT")) ? "CUT_1" : "0";
}

// Path names readers refuse as layer names, case twins, and elements of no size among the others.
Part* OddNamesPart()
{
    auto* part = new Part;
    part->name = "ODD";
    const char* names[] = {"A:B", "T/1", "x=y", "CT", "ct"};
    for (int i = 0; i < int(std::size(names)); ++i) {
        auto* island = new Island(IslandOpen);
        auto* path = new IslandPath(names[i]);
        double y = 10 * i;
        path->append(new LineElement(0, y, 10, y));
        path->append(new LineElement(10, y, 10, y));
        auto* collapsed = new ArcElement(10, y + 2, 1, 270, 0, 0);
        collapsed->offsetSideways(2);
        path->append(collapsed);
        path->append(new ArcElement(10, y + 2, 2, 270, 0, 0));
        path->append(new CircleElement(20, y, 0, 0, 0));
        island->appendPath(path);
        part->appendIsland(island);
    }
    return part;
}

std::string OddLayer(const IslandPath& path)
{
    std::string name = path.name.c_str();
    if (name == "ct")
        return "CT";
    for (char& c : name)
        if (std::strchr(":/=", c))
            c = '_';
    return name;
}

// A toothed outline of 10,000 lines and arcs on two tools, with a round hole.
Part* LargePart()
{
    auto* part = new Part;
    part->name = "LARGE";
    auto* outline = new Island(IslandOuter);
    IslandPath* path = nullptr;
    const int teeth = 5000;
    for (int i = 0; i < teeth; ++i) {
        if (i % 1000 == 0) {
            path = new IslandPath(i % 2000 ? "MT" : "CT");
            outline->appendPath(path);
        }
        double x = 2.0 * i;
        path->append(new LineElement(x, 0, x + 1, 0));
        path->append(new ArcElement(x + 1.5, 0, 0.5, 180, 0, 1));
    }
    outline->appendPath(LinePath({Point3(2.0 * teeth, 0), Point3(2.0 * teeth, -50), Point3(0, -50), Point3(0, 0)},
                                 false, "CT"));
    part->appendIsland(outline);
    part->appendIsland(RoundHoleIsland());
    return part;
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
    TheDxfWriterHooks().layerList = nullptr;

    // Names readers refuse, case twins and collapsed elements.
    std::unique_ptr<Part> odd(OddNamesPart());
    std::string oddFile = folder + "/ODD.DXF";
    ASSERT_EQ(odd->writeDxf(oddFile.c_str(), true), 1);
    expected.file(oddFile, {"A_B", "T_1", "x_y", "CT"});
    expected.entities(*odd, true, &OddLayer);
    expected.end();

    // A part of 10,000 elements and more.
    std::unique_ptr<Part> large(LargePart());
    std::string largeFile = folder + "/LARGE.DXF";
    ASSERT_EQ(large->writeDxf(largeFile.c_str(), true), 1);
    expected.file(largeFile, {"CT", "MT", "PT"});
    expected.entities(*large, true, &OwnLayer);
    expected.end();
    expected.save(folder + "/expected.txt");
}
