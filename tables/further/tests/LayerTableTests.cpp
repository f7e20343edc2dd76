// The layer table: its file byte for byte with a gap kept, the slot rules, the none record's names, the
// two look-ups by name, a damaged file set aside, what islands draw by their layer records, and the
// layer page's working copy.

#include "tables/further/LayerEditing.h"
#include "tables/further/LayerTable.h"
#include "tables/further/tests/FurtherTablesTestKit.h"

#include "foundation/Colour.h"
#include "foundation/Dictionary.h"
#include "geometry/Island.h"
#include "tables/machines/DxfIndexPalette.h"

#include "foundation/TypeRegistry.h"

#include <gtest/gtest.h>

namespace {

using namespace furthertest;
using dbtest::ReadBytes;
using dbtest::WriteBytes;

Bytes LayerRecordBlock(const char* name, const char* tool, const char* layerName, int32_t colour, int32_t kind)
{
    return Block(LayerToolAssignment::TypeId,
                 {Bytes().str(name).str(tool).str(layerName).i32(colour).i32(1).i32(1).i32(1).i32(colour < 0 ? 0 : 1)
                      .i32(0).i32(kind)});
}

LayerToolAssignment* NewLayerRecord(const char* layerName, const char* tool, int32_t colour, int32_t kind)
{
    auto* r = new LayerToolAssignment(layerName, tool, layerName, colour);
    r->recordKind = kind;
    return r;
}

class LayerTableTest : public FurtherFolderTest {
protected:
    void SetUp() override
    {
        FurtherFolderTest::SetUp();
        static bool registered = [] {
            RegisterLayerTable();
            RegisterType<LayerToolAssignment>(LayerToolAssignment::TypeId);
            return true;
        }();
        (void)registered;
    }
    LayerTable& layers() { return *LayersOf(*db); }
};

TEST_F(LayerTableTest, FileReadsAndWritesByteForByteWithItsGapKept)
{
    const Bytes cut = LayerRecordBlock("Cut", "CT", "Cut", 1, LayerKindCut);
    const Bytes uncut = LayerRecordBlock("Text", "NT0", "Text", -3, LayerKindUncut);
    const Bytes golden = FurtherTableFile(LayerTable::TypeId, {&cut, nullptr, &uncut});
    const String file = path("layers.BRX");
    WriteBytes(file.c_str(), archivetest::AsString(golden));
    WriteBytes(FurtherGoldenPath("layers", ".golden").c_str(), archivetest::AsString(golden));
    ASSERT_TRUE(layers().load(1));
    EXPECT_EQ(layers().count(true), 3);
    EXPECT_EQ(layers().count(false), 2);
    EXPECT_EQ(layers().record(2, true), nullptr);
    EXPECT_STREQ(layers().record(3, true)->layerRef.c_str(), "Text");
    EXPECT_EQ(layers().record(3, true)->colour, -3);
    ASSERT_TRUE(layers().save());
    const std::string rewritten = ReadBytes(file.c_str());
    WriteBytes(FurtherGoldenPath("layers", ".rewritten").c_str(), rewritten);
    EXPECT_EQ(rewritten, archivetest::AsString(golden));

    // Removing the last layer writes no trailing empty slots.
    EXPECT_EQ(layers().removeRecord(3), 1);
    EXPECT_EQ(layers().removeRecord(3), 0);
    ASSERT_TRUE(layers().save());
    EXPECT_EQ(ReadBytes(file.c_str()), archivetest::AsString(FurtherTableFile(LayerTable::TypeId, {&cut})));
}

TEST_F(LayerTableTest, SlotsNamesAndLookUps)
{
    LayerTable& t = layers();
    EXPECT_EQ(t.freeSlot(), 1) << "an empty table appends a slot";
    t.slot(1) = NewLayerRecord("Outline", "CT", 7, LayerKindCut);
    t.add(NewLayerRecord("Marks", "MK", 2, LayerKindCut));
    t.add(NewLayerRecord("Holes", "PU", 3, LayerKindCut));
    EXPECT_EQ(t.freeSlot(), 4) << "no gap: one slot appended";
    EXPECT_EQ(t.count(true), 4);
    t.removeRecord(2);
    EXPECT_EQ(t.freeSlot(), 2) << "the gap is taken first";
    EXPECT_STREQ(t.record(3, false)->layerRef.c_str(), "Holes") << "a removal moves nothing";

    const String none = NoneRecordName(false);
    EXPECT_STREQ(t.record(0, false)->name.c_str(), none.c_str());
    EXPECT_STREQ(t.record(5, false)->name.c_str(), (std::string(none.c_str()) + "*").c_str());
    EXPECT_STREQ(t.record(2, false)->name.c_str(), (std::string(none.c_str()) + "*").c_str());
    EXPECT_EQ(t.record(5, true), nullptr);

    EXPECT_EQ(t.findByName("hOLES"), t.record(3, true));
    EXPECT_EQ(t.findByName(""), nullptr);
    LayerToolAssignment wanted("", "XX", "holes", 3);
    EXPECT_EQ(t.findMatching(&wanted, 0), 0) << "matching counts letter case";
    wanted.layerRef = "Holes";
    EXPECT_EQ(t.findMatching(&wanted, 0), 3);
    EXPECT_EQ(t.findMatching(&wanted, 1), 0) << "mode 1 asks for the same tool";
    wanted.recordKind = LayerKindUncut;
    EXPECT_EQ(t.findMatching(&wanted, 0), 0) << "and the same kind";
    EXPECT_EQ(t.findMatching(nullptr, 0), 0);

    LayerTable copy;
    copy.assign(t);
    EXPECT_EQ(copy.count(true), 4);
    EXPECT_EQ(copy.record(2, true), nullptr);
    EXPECT_NE(copy.record(3, true), t.record(3, true));
    EXPECT_EQ(copy.indexOf(copy.record(3, true)), 3);
    EXPECT_EQ(copy.indexOf(t.record(3, true)), 0);
}

TEST_F(LayerTableTest, ADamagedFileIsReportedAndSetAside)
{
    WriteBytes(path("layers.BRX").c_str(), "not a layer file");
    EXPECT_FALSE(layers().load(1));
    EXPECT_FALSE(messages.shown().empty());
    layers().add(NewLayerRecord("New", "CT", 7, LayerKindCut));
    ASSERT_TRUE(layers().save());
    EXPECT_EQ(ReadBytes(path("layers.BAD").c_str()), "not a layer file");
    ASSERT_TRUE(layers().load(0));
    EXPECT_EQ(layers().count(false), 1);
}

TEST_F(LayerTableTest, IslandsDrawInTheirLayerRecordsColour)
{
    layers().add(NewLayerRecord("Red", "CT", 1, LayerKindCut));
    auto* off = NewLayerRecord("Off", "CT", 5, LayerKindCut);
    off->setEnabled(0);
    layers().add(off);
    Island island;
    Colour colour;
    island.layer = 1;
    ASSERT_TRUE(island.layerColour(0x200, colour));
    EXPECT_TRUE(colour.equals(DxfIndexPalette::colour(1)));
    EXPECT_FALSE(island.layerColour(0x1, colour)) << "without the layer-colour bit the tool colours apply";
    EXPECT_TRUE(island.layerShown());
    island.layer = 7;
    EXPECT_FALSE(island.layerColour(0x200, colour)) << "a missing record keeps the tool colours";
    EXPECT_TRUE(island.layerShown());
    island.layer = 2;
    EXPECT_FALSE(island.layerShown()) << "a switched-off layer hides its islands";
    EXPECT_TRUE(island.layerColour(0x200, colour));
    EXPECT_TRUE(colour.equals(DxfIndexPalette::colour(5)));
}

}  // namespace

namespace {

std::vector<LayerToolChoice> LayerTestTools()
{
    return {{String("Ignored"), String("NT0")}, {String("Default Cutting"), String("CT")},
            {String("Plasma Cutting"), String("CT1")}};
}

TEST_F(LayerTableTest, ThePageShowsATabAtATimeNamesNewLayersAndApplies)
{
    LayerTable table;
    table.add(NewLayerRecord("Outline", "CT9", 7, LayerKindCut));
    table.add(NewLayerRecord("Text", "NT0", 3, LayerKindUncut));
    table.add(NewLayerRecord("Plasma", "CT1", 2, LayerKindCut));
    LayerEditing page(table, LayerTestTools());
    ASSERT_EQ(page.rowCount(), 2);
    EXPECT_EQ(page.rowPositions, (std::vector<int>{1, 3}));
    EXPECT_EQ(page.rowTools, (std::vector<int>{0, 2})) << "an unknown tool code shows the first choice";

    const std::string layer = TheDictionary().text(4040);
    for (int i = 3; i <= 10; ++i)
        page.addRow();
    EXPECT_EQ(std::string(page.rowRecord(2)->layerRef.c_str()), layer + " 3");
    EXPECT_EQ(std::string(page.rowRecord(9)->layerRef.c_str()), layer + "10");
    EXPECT_STREQ(page.rowRecord(2)->tool.c_str(), "NT0") << "a new cut layer takes the first choice";

    page.removeRow(0);
    page.showTab(LayerEditing::TabUncut);
    ASSERT_EQ(page.rowCount(), 1);
    EXPECT_STREQ(page.rowRecord(0)->layerRef.c_str(), "Text");
    page.addRow();
    EXPECT_EQ(std::string(page.rowRecord(1)->layerRef.c_str()), layer + " 2");
    EXPECT_EQ(page.rowRecord(1)->recordKind, LayerKindUncut);
    EXPECT_EQ(page.working.indexOf(page.rowRecord(1)), 1) << "the removed layer's slot is taken first";

    page.apply(table);
    EXPECT_STREQ(table.record(3, true)->tool.c_str(), "CT1");
    EXPECT_STREQ(table.record(1, true)->layerRef.c_str(), (layer + " 2").c_str());
    EXPECT_EQ(table.count(false), 11);
}

}  // namespace
