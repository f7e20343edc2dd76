// The colour table: its file, the keys it gains on loading, its look-ups, and parts drawn in its colours.

#include "GoldenBytes.h"

#include "framework/DibImage.h"
#include "geometry/DisplayFlags.h"
#include "geometry/GeometryHooks.h"
#include "geometry/Part.h"
#include "geometry/PartBend.h"
#include "geometry/tests/PanelPartKit.h"
#include "geometry/tests/ViewTestKit.h"
#include "tables/machines/ColourTable.h"

#include <memory>

using namespace machinetest;

namespace {

// The 26 keys in the order a table gains them.
const std::vector<std::string> DefaultKeys = {
    "TC_CT_O", "TC_CT_I", "TC_CT_C", "TC_MT", "TC_PT", "TC_BT", "TC_DT", "TC_TT", "TC_NT",
    "TC_SL",   "TC_MV",   "TC_ST",   "NC_SH", "NC_UR", "TW_CH", "TW_BR", "PC_SL", "PC_GP",
    "PC_DP",   "PC_GR",   "PC_OE",   "PC_DM", "MP_LO", "MP_HI", "MP_MD", "PSK_INSUL"};

std::vector<std::string> Keys(const ColourTable& table)
{
    std::vector<std::string> keys;
    for (const String* name : table.names)
        keys.push_back(name ? name->c_str() : "(none)");
    return keys;
}

// The stored table: three lists with their own counts in one part of the block.
Bytes ColourFile(std::initializer_list<const char*> names, std::initializer_list<int32_t> labels,
                 std::initializer_list<Colour> colours)
{
    Bytes part;
    part.add(Strings(names)).add(Ints(labels)).i32(int32_t(colours.size()));
    for (const Colour& colour : colours)
        part.u32(colour.value);
    return Header(ColourTable::FileType).add(Block(ColourTable::TypeId, {part}));
}

class ColourTableTest : public MachineFolderTest {
protected:
    void SetUp() override
    {
        MachineFolderTest::SetUp();
        rights = true;
        TheDatabaseHooks().hasRights = [](unsigned) { return rights; };
    }
    inline static bool rights = true;
};

TEST_F(ColourTableTest, WritesReadsAndWritesAgainAsTheGoldenBytes)
{
    ColourTable table;
    table.add("TC_CT_O", 1009, Colour(0, 0, 255));
    table.names.insertAt(nullptr, -1);   // an absent key is written as an empty text
    table.labels.push_back(5);
    table.colours.push_back(Colour(255, 0, 0));
    table.colours.push_back(Colour(1, 2, 3));   // lists of other lengths stay as they are
    Bytes golden = ColourFile({"TC_CT_O", ""}, {1009, 5}, {Colour(0, 0, 255), Colour(255, 0, 0), Colour(1, 2, 3)});
    EXPECT_EQ(table.save(), 1);
    EXPECT_EQ(bytesOf(ColourTable::FileName), AsString(golden));

    ColourTable back;
    EXPECT_EQ(back.load(0), 1);
    EXPECT_EQ(Keys(back).size(), 2u + 25u) << "the 25 keys it lacked were added and saved";
    EXPECT_EQ(back.colours.size(), 3u + 25u);
    EXPECT_TRUE(back.colourAt(2).equals(Colour(1, 2, 3)));

    // Read as stored, written back: the same bytes.
    put(ColourTable::FileName, golden);
    ColourTable same;
    ASSERT_EQ(ReadTableFile(same, path(ColourTable::FileName).c_str(), ColourTable::FileType, nullptr, 1),
              TableFileRead);
    EXPECT_EQ(same.save(), 1);
    EXPECT_EQ(bytesOf(ColourTable::FileName), AsString(golden));
    KeepForCmp("colours", AsString(golden), bytesOf(ColourTable::FileName));
    EXPECT_EQ(messages.count(), 0u);
}

TEST_F(ColourTableTest, AnOlderFileGainsTheMissingKeysSavedOnlyWithTheRightToChangeTables)
{
    // An older ".INF" file of two keys, one of them the shop's own.
    Bytes old = ColourFile({"nc_sh", "MY_KEY"}, {768, 9999}, {Colour(9, 9, 9), Colour(5, 6, 7)});
    for (bool allowed : {false, true}) {
        SCOPED_TRACE(allowed);
        rights = allowed;
        put("COLOURS.INF", old);
        DeleteFileA(path(ColourTable::FileName).c_str());
        ColourTable table;
        EXPECT_EQ(table.load(1), 1);
        std::vector<std::string> keys = Keys(table);
        ASSERT_EQ(keys.size(), 27u) << "the two it had and the 25 it lacked";
        EXPECT_EQ(keys[0], "nc_sh");
        EXPECT_EQ(keys[1], "MY_KEY");
        EXPECT_EQ(keys[2], "TC_CT_O");
        EXPECT_EQ(keys[26], "PSK_INSUL");
        EXPECT_TRUE(table.colourByName("NC_SH").equals(Colour(9, 9, 9))) << "the shop's colour stays";
        EXPECT_TRUE(table.colourByName("TC_MT").equals(Colour(255, 128, 0)));
        EXPECT_EQ(table.labels[14], 1029) << "NC_UR's label";
        EXPECT_TRUE(exists(ColourTable::FileName)) << "the older name was taken over";
        ColourTable onDisk;
        ASSERT_EQ(ReadTableFile(onDisk, path(ColourTable::FileName).c_str(), 2, nullptr, 1), TableFileRead);
        EXPECT_EQ(onDisk.count(), allowed ? 27 : 2);
    }
    EXPECT_EQ(messages.count(), 0u);
}

TEST_F(ColourTableTest, MissingEmptyAndDamagedFiles)
{
    ColourTable missing;
    EXPECT_EQ(missing.load(0), 0);
    EXPECT_EQ(Keys(missing), DefaultKeys);
    EXPECT_TRUE(exists(ColourTable::FileName)) << "the defaults are written at once";
    EXPECT_EQ(messages.count(), 0u);

    // A file that ends after its header holds no table: no fault, the defaults.
    put(ColourTable::FileName, Header(ColourTable::FileType));
    ColourTable empty;
    EXPECT_EQ(empty.load(1), 1);
    EXPECT_EQ(empty.count(), 26);
    EXPECT_EQ(messages.count(), 0u);

    // A damaged one is told about and set aside before the defaults are written in its place.
    Bytes damaged = ColourFile({"TC_CT_O"}, {1009}, {Colour(0, 0, 255)});
    damaged.v.resize(damaged.v.size() - 6);
    put(ColourTable::FileName, damaged);
    ColourTable fromDamaged;
    EXPECT_EQ(fromDamaged.load(0), 0);
    EXPECT_EQ(messages.count(), 1u);
    EXPECT_EQ(Keys(fromDamaged), DefaultKeys) << "nothing half-read stays";
    EXPECT_EQ(bytesOf("COLOURS.BAD"), AsString(damaged));
    EXPECT_EQ(fromDamaged.count(), 26);

    // Without the right nothing is written, and with no database folder neither.
    rights = false;
    EXPECT_EQ(fromDamaged.save(), 0);
    rights = true;
    TheProgramPaths().reset();
    EXPECT_EQ(fromDamaged.save(), 0);
}

TEST_F(ColourTableTest, LookUpsAndTheToolSubTable)
{
    ColourTable table;
    table.supplyDefaults();
    table.add("tc_ct_o", 1, Colour(1, 1, 1));
    EXPECT_TRUE(table.colourByName("tc_ct_o").equals(Colour(0, 0, 255))) << "the first of two";
    EXPECT_TRUE(table.colourByName("Pc_Dm").equals(Colour(255, 0, 55)));
    EXPECT_TRUE(table.colourByName("NO_SUCH").equals(Colour(0, 0, 0)));
    table.names.insertAt(new String("SHORT"), -1);   // a key without a colour
    EXPECT_TRUE(table.colourByName("SHORT").equals(Colour(0, 0, 0)));
    EXPECT_TRUE(table.colourAt(-1).equals(Colour(0, 0, 0)));
    EXPECT_EQ(table.addIfMissing("ps_insul_x", 3, Colour()), 1);
    EXPECT_EQ(table.addIfMissing("PSK_insul", 3, Colour()), 0);

    std::unique_ptr<ColourTable> tools(table.subTable("TC"));
    EXPECT_EQ(Keys(*tools), (std::vector<std::string>{"CT_O", "CT_I", "CT_C", "MT", "PT", "BT", "DT", "TT", "NT",
                                                      "SL", "MV", "ST"}))
        << "\"tc_ct_o\" is not of the prefix: case counts";
    EXPECT_TRUE(tools->colourByName("ct_i").equals(Colour(255, 0, 0)));
    EXPECT_EQ(tools->labels[11], 2622);
    std::unique_ptr<ColourTable> sheets(table.subTable("NC_anything"));
    EXPECT_EQ(Keys(*sheets), (std::vector<std::string>{"SH", "UR"}));
}

TEST_F(ColourTableTest, TheDatabaseLoadsItAndPartsDrawInItsColours)
{
    ASSERT_EQ(db->loadAll(0), 1);
    ColourTable& colours = ColoursOf(*db);
    EXPECT_EQ(colours.count(), 26);
    auto shop = TheGeometryHooks().colourTable;
    ASSERT_NE(shop, nullptr);
    EXPECT_EQ(shop(), static_cast<const DrawingColours*>(&colours));

    RegisterIslandTypes();
    Part part;
    part.appendIsland(PolygonIsland(IslandOuter, SquareCorners(0, 0, 150, true)));
    part.appendIsland(PolygonIsland(IslandInner, SquareCorners(40, 40, 50, false)));
    std::unique_ptr<ColourTable> tools(colours.subTable("TC"));
    Canvas canvas(200, 200);
    ViewTransform view;
    MapUnitsToPixels(view, canvas, 20, 180);
    part.draw(&view, nullptr, tools.get(), 1, 1, 0, 1025);
    EXPECT_TRUE(canvas.at(20, 100).equals(Colour(0, 0, 255)));
    EXPECT_TRUE(canvas.at(60, 110).equals(Colour(255, 0, 0)));
    colours.colours[0] = Colour(0, 128, 0);
    tools.reset(colours.subTable("TC"));
    part.draw(&view, nullptr, tools.get(), 1, 1, 0, 1025);
    EXPECT_TRUE(canvas.at(20, 100).equals(Colour(0, 128, 0)));
}

// A duct panel as a part view shows it: its seams and connectors labelled, leads at the start, gaps left
// uncut, a hole and a slot, the bends as the caption. Saved for a look (part_picture.bmp).
TEST_F(ColourTableTest, APartWithGapsLeadsAndLabels)
{
    ASSERT_EQ(db->loadAll(0), 1);
    LeadShaperInstalled shaper;
    LabelFixtures fixtures;
    ColourTable& colours = ColoursOf(*db);
    std::unique_ptr<ColourTable> tools(colours.subTable("TC"));
    Island* outer = nullptr;
    std::unique_ptr<Part> panel(DuctPanelPart(&outer));
    Part& part = *panel;
    ASSERT_EQ(outer->lead.inKind, 1) << "the leads were applied";

    const int width = 640, height = 400;
    Canvas canvas(width, height);
    DrawContext& dc = canvas.dc();
    canvas.fill(colours.colourByName("NC_SH"));
    dc.setBkColor(colours.colourByName("NC_SH"));
    ViewTransform view(&part);
    IntRect area(0, 0, width, height);
    ASSERT_EQ(view.fitPart(&part, &dc, area, 12), 1);
    part.draw(&view, nullptr, tools.get(), 1, 1, 0, 1025);
    dc.setTextColor(Colour(255, 255, 255));
    dc.setBkMode(TRANSPARENT);
    DisplayFlags flags;
    EXPECT_EQ(view.collectAnnotations(&part, AsJobItem(PanelJobItem), flags, true), 4);
    EXPECT_EQ(view.setCaption(&part), 1);
    view.drawAnnotations();
    view.drawOuterStartMarkers(&part, 1.5);

    // The outline in the outer cutting colour, the hole in the inner one, gaps left in the background.
    IntPoint left = view.worldToScreen(0, 100);
    EXPECT_TRUE(canvas.at(left.x, left.y).equals(Colour(0, 0, 255)));
    IntPoint holeTop = view.worldToScreen(50, 60);
    EXPECT_TRUE(InkNear(canvas, holeTop.x, holeTop.y, Colour(255, 0, 0), 1));
    int gapPixels = 0;
    for (Gap* gap : outer->gaps->gaps) {
        IntPoint p = view.worldToScreen(gap->midPoint());
        gapPixels += canvas.at(p.x, p.y).equals(colours.colourByName("NC_SH")) ? 1 : 0;
    }
    EXPECT_EQ(gapPixels, 4);
    EXPECT_GT(CountColour(canvas, Colour(255, 255, 255)), 200) << "the labels and the caption";

    String file(BINARY_DIR "/tables/machines/part_picture.bmp");
    DibImage image;
    EXPECT_EQ(image.fromBitmap(file.c_str(), static_cast<HBITMAP>(canvas.display->bitmap()->handle), 24), 1);
}

} // namespace
