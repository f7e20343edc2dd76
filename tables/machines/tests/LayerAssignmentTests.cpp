// DXF layer assignments without a window: the colour index palette (also left as palette.txt for the
// formula that check_palette.py computes on its own), the record's sign of the colour and its equality,
// the stored forms built by hand, a list whose count promises more than its block holds, and what the
// layer page offers and writes back.

#include "GoldenBytes.h"

#include "database/Setup.h"
#include "foundation/Dictionary.h"
#include "framework/tests/ModalScript.h"
#include "tables/machines/DxfIndexPalette.h"
#include "tables/machines/LayerAssignmentPage.h"
#include "tables/machines/LayerToolAssignment.h"

#include <string>

using namespace machinetest;

namespace {

// Fields go in stored order: three strings, the signed colour, then the six numbers. With {1, 2,
// 1, 1, 0, LayerKindImport} the reading test finds the 2 in option2, the fifth number in flag and
// the sixth in recordKind. The length of sixInts is not checked here, so a caller has to pass six.
Bytes AssignmentBlock(const char* name, const char* tool, const char* layerRef, int32_t colour,
                      std::initializer_list<int32_t> sixInts)
{
    Bytes part;
    part.str(name).str(tool).str(layerRef).i32(colour);
    for (int32_t value : sixInts)
        part.i32(value);
    return Block(LayerToolAssignment::TypeId, {part});
}

// claimed: how many more records the count promises than follow it.
Bytes AssignmentListFile(int claimed = 0)
{
    Bytes part;
    // Only the count is changed by claimed; the two records stay the same. With claimed = 1000 the
    // count says 1002, and after the second record a reader meets the two closing numbers and the
    // end of the block.
    part.i32(2 + claimed)
        .add(AssignmentBlock("CUTS", "CT1", "Outline", 1, {1, 2, 1, 1, 0, LayerKindImport}))
        .add(AssignmentBlock("0", "MT", "Marking tool", -3, {0, 0, 0, 0, 1, LayerKindExport}))
        .i32(0)    // chooseByLayer
        .i32(1);   // listShown
    return Header(1).add(Block(LayerToolAssignmentList::TypeId, {part}));
}

// Gives the channels as decimal text, so a failed comparison prints readable numbers. The lines of
// palette.txt use the same form, so a change of the separators here changes that file too.
std::string Rgb(Colour c)
{
    return std::to_string(c.red()) + "," + std::to_string(c.green()) + "," + std::to_string(c.blue());
}

TEST(DxfIndexPaletteTest, ComputedColoursAndNearestIndexes)
{
    struct Case {
        int index;
        const char* rgb;
    };
    // The last case goes past the table: index 268 has to give the colour of index 12, so a larger
    // index wraps round instead of failing.
    const Case colours[] = {
        {0, "255,255,255"}, {7, "0,0,0"},     {9, "191,191,191"}, {11, "254,127,127"}, {12, "204,0,0"},
        {19, "50,25,25"},   {20, "255,63,0"}, {250, "0,0,0"},     {255, "210,210,210"}, {256 + 12, "204,0,0"},
    };
    for (const Case& c : colours)
        EXPECT_EQ(Rgb(DxfIndexPalette::colour(c.index)), c.rgb) << c.index;
    EXPECT_EQ(DxfIndexPalette::nearestIndex(Colour(250, 5, 5)), 1);
    EXPECT_EQ(DxfIndexPalette::nearestIndex(Colour(0, 0, 0)), 7) << "the first of 7 and 250";
    // 205,1,0 is one step away from 204,0,0 in red and in green, so an inexact colour must still
    // land on index 12.
    EXPECT_EQ(DxfIndexPalette::nearestIndex(Colour(205, 1, 0)), 12);
    // The round trip compares colours and not indexes, because the palette holds duplicates. Black
    // is at 7 and 250: nearestIndex(colour(250)) gives 7, which has the same colour and is not
    // greater than 250, so both checks hold.
    for (int i = 0; i < DxfIndexPalette::Count; ++i) {
        const int found = DxfIndexPalette::nearestIndex(DxfIndexPalette::colour(i));
        EXPECT_TRUE(DxfIndexPalette::colour(found).equals(DxfIndexPalette::colour(i))) << i;
        EXPECT_LE(found, i) << "a palette colour comes back as its first index";
    }

    // Every entry, for the formula computed independently by the test script (a CTest step).
    String folder(BINARY_DIR "/tables/machines/");
    File(folder).createFolder();
    std::string text;
    for (int i = 0; i < DxfIndexPalette::Count; ++i)
        text += std::to_string(i) + " " + Rgb(DxfIndexPalette::colour(i)) + "\n";
    // A failed write stops the test here, so that a missing or old palette.txt is not left for the
    // script with this test passing.
    ASSERT_TRUE(dbtest::WriteBytes(folder.plus("palette.txt").c_str(), text));
}

TEST(LayerToolAssignmentTest, ColourSignEnablingAndEquality)
{
    LayerToolAssignment layer("CUTS", "CT1", "Outline", 7);
    EXPECT_EQ(layer.enabled, 1);
    // setEnabled returns the state before the call, hence 1 when switching off and 0 when
    // switching on again. The state is carried by the sign of colour: 7 becomes -7 and comes back
    // as 7, so the colour number survives being off.
    EXPECT_EQ(layer.setEnabled(0), 1);
    EXPECT_EQ(layer.colour, -7);
    EXPECT_EQ(layer.enabled, 0);
    EXPECT_EQ(layer.setEnabled(1), 0);
    EXPECT_EQ(layer.colour, 7);

    const LayerToolAssignment off("HIDDEN", "CT", "Outline", -2);
    EXPECT_EQ(off.enabled, 0);
    EXPECT_EQ(off.option1 + off.option2 + off.option3, 0) << "a layer that is off starts with its options off";

    struct Case {
        const char* layerRef;
        const char* tool;
        int32_t colour;
        int32_t kind;
        int mode0, mode1;
    };
    // Mode 0 compares the layer reference, with case, and the record kind. Mode 1 also wants the
    // same tool and colour: the row with colour 3 therefore matches in mode 0 and fails in mode 1.
    const Case cases[] = {
        {"Outline", "CT1", 7, LayerKindCut, 1, 1},
        {"Outline", "MT", 7, LayerKindCut, 1, 0},    // another tool: the same layer all the same
        {"Outline", "CT1", 3, LayerKindCut, 1, 0},
        {"outline", "CT1", 7, LayerKindCut, 0, 0},   // case counts
        {"Outline", "CT1", 7, LayerKindImport, 0, 0},
    };
    for (const Case& c : cases) {
        // The name "any" differs from "CUTS" on purpose: the rows that expect 1 show that the name
        // takes no part in equality in either mode.
        LayerToolAssignment other("any", c.tool, c.layerRef, c.colour);
        other.recordKind = c.kind;
        EXPECT_EQ(layer.equals(other, 0), c.mode0) << c.layerRef << " " << c.tool << " " << c.colour;
        EXPECT_EQ(layer.equals(other, 1), c.mode1) << c.layerRef << " " << c.tool << " " << c.colour;
    }

    LayerToolAssignment source("A", "CT", "B", 5);
    source.option1 = 2;
    source.flag = 1;
    source.recordKind = LayerKindExport;
    // The record's own address serves as a marker that the test only compares. The copy must hold
    // the same address in slot 2, not an object of its own, while slot 3, which was never set,
    // gives null.
    source.setObject(2, reinterpret_cast<Island*>(&source));
    std::unique_ptr<LayerToolAssignment> copy(source.copy());
    EXPECT_EQ(copy->option1, 2);
    EXPECT_EQ(copy->flag, 1);
    EXPECT_EQ(copy->equals(source, 1), 1);
    EXPECT_EQ(copy->object(2), source.object(2));
    EXPECT_EQ(copy->object(3), nullptr);
}

// Adds nothing to the base fixture; the class gives the file tests a suite name of their own.
class LayerAssignmentFiles : public MachineFolderTest {};

TEST_F(LayerAssignmentFiles, HandMadeListIsReadAndWrittenBackByteForByte)
{
    const Bytes golden = AssignmentListFile();
    put("LAYERASSIGN.BRX", golden);
    LayerToolAssignmentList list;
    ASSERT_EQ(ReadTableFile(list, path("LAYERASSIGN.BRX").c_str(), 1, nullptr, 1), TableFileRead);
    // The count is asserted, not just expected, because the lines below take records 0 and 1
    // without a further check.
    ASSERT_EQ(list.assignments.count(), 2);
    const LayerToolAssignment& first = *list.assignments.at(0);
    EXPECT_STREQ(first.name.c_str(), "CUTS");
    EXPECT_STREQ(first.tool.c_str(), "CT1");
    EXPECT_STREQ(first.layerRef.c_str(), "Outline");
    EXPECT_EQ(first.option2, 2);
    EXPECT_EQ(first.recordKind, LayerKindImport);
    // The stored -3 must arrive with its sign, since the sign is what says that the layer is off.
    EXPECT_EQ(list.assignments.at(1)->colour, -3);
    EXPECT_EQ(list.assignments.at(1)->flag, 1);
    EXPECT_EQ(list.chooseByLayer, 0);
    EXPECT_EQ(list.listShown, 1);

    {
        // The block ends the archive's life before the file is read back. The result of close is
        // checked as well, so a failure that shows only on closing does not pass unseen.
        Archive archive(path("REWRITTEN.BRX").c_str(), ArchiveWrite, 1);
        EXPECT_EQ(archive.ioObject(&list), 1);
        EXPECT_EQ(archive.close(), 1);
    }
    const std::string rewritten = bytesOf("REWRITTEN.BRX");
    EXPECT_TRUE(rewritten == AsString(golden)) << "written back byte for byte";
    KeepForCmp("layer-assignments", AsString(golden), rewritten);
}

TEST_F(LayerAssignmentFiles, AListPromisingMoreRecordsThanItHoldsIsToldAndKeepsNone)
{
    for (int claimed : {1, 1000}) {
        SCOPED_TRACE(claimed);
        put("LAYERASSIGN.BRX", AssignmentListFile(claimed));
        LayerToolAssignmentList list;
        // The list is not empty before the read. The expected count of 0 therefore covers both
        // this old record and the two whole records that precede the missing ones.
        list.add(new LayerToolAssignment("old", "CT", "", 7));
        // The messages of both rounds collect in the same fixture, so the check compares with the
        // count taken just before this read.
        const std::size_t told = messages.count();
        EXPECT_EQ(ReadTableFile(list, path("LAYERASSIGN.BRX").c_str(), 1, nullptr, 1), TableFileDamaged);
        EXPECT_EQ(messages.count(), told + 1) << "the damaged file is reported once";
        EXPECT_EQ(list.assignments.count(), 0) << "nothing read in part is kept";
    }
}

// What the page offers and writes back, on a database with two machines.
class LayerAssignmentLists : public MachineFolderTest {
protected:
    void SetUp() override
    {
        MachineFolderTest::SetUp();
        OpenTestDictionary();
        ASSERT_EQ(db->loadAll(0), 1);
        auto* first = new Machine;
        // Each pair is a table name and its stem. They are not in the order the page shows, so the
        // expected list proves the sorting by type.
        const std::pair<const char*, const char*> tables[] = {
            {"Plasma", "CT1"}, {"Oxy", "CT2"}, {"Scribe", "MT1"}, {"NULL TOOL", "NT0"}};
        for (auto [name, stem] : tables) {
            auto* table = new ToolTable(name);
            table->stem = stem;
            first->toolTables.insertAt(table);
        }
        auto* second = new Machine;
        auto* again = new ToolTable("Plasma again");
        // The same stem as the first machine's Plasma table under another name: the tool list has
        // to take CT1 once only.
        again->stem = "CT1";
        second->toolTables.insertAt(again);
        // Done after loadAll, so that whatever machines the loading brought in are replaced by the
        // two built here.
        MachinesOf(*db).machines.deleteAllObjects();
        MachinesOf(*db).machines.insertAt(first);
        MachinesOf(*db).machines.insertAt(second);
        db->setup().defaultLayer = "CT2";
    }
    // Builds the expected text of an entry that stands for a whole tool type, such as CT, and not
    // for one table.
    std::string typeText(int type) const
    {
        return std::string(TheDictionary().text(1604)) + " " + Machine::toolTypeName(type).c_str();
    }
};

TEST_F(LayerAssignmentLists, ToolAndLayerListsOfTheOptionsSheet)
{
    DynPtrArray<LayerToolAssignment> layerPage(true);
    auto addLayer = [&](const char* name, int32_t kind) {
        auto* record = new LayerToolAssignment(name, "", name, 7);
        record->recordKind = kind;
        layerPage.insertAt(record);
    };
    addLayer("Scrap", LayerKindUncut);
    addLayer("Outline", LayerKindCut);
    // The null entry must be passed over without a crash and without leaving a blank line in the
    // layer list.
    layerPage.insertAt(nullptr);   // an empty slot of the layer table
    addLayer("Holes", LayerKindCut);
    LayerAssignmentEditing edit(false, &layerPage);
    edit.load(*db);

    std::vector<std::string> tools, values;
    for (const LayerToolChoice& tool : edit.tools) {
        tools.push_back(tool.text.c_str());
        values.push_back(tool.value.c_str());
    }
    const std::string cutting = Machine::toolTypeName(0).c_str(), marking = Machine::toolTypeName(1).c_str();
    // CT2 is the default layer of the set-up and so comes before CT. After that each bare type
    // stem is followed by its tables, and types without a table, such as PT, give the bare stem
    // alone. NT0 appears only as the fixed first entry.
    EXPECT_EQ(values, (std::vector<std::string>{"NT0", "CT2", "CT", "CT1", "MT", "MT1", "PT", "BT", "DT", "TT", "NT"}))
        << "the first default stem first, each stem once, the null tool's table left out";
    EXPECT_EQ(tools[1], "Oxy " + cutting);
    EXPECT_EQ(tools[2], typeText(0));
    EXPECT_EQ(tools[5], "Scribe " + marking);
    EXPECT_EQ(tools[0], TheDictionary().text(43));
    EXPECT_EQ(Texts(edit.layers), (std::vector<std::string>{TheDictionary().text(38), "Outline", "Holes", "Scrap"}))
        << "none, the cut layers, then the uncut ones";

    // A tool or layer not in the lists shows the first entry; writing it back stores that entry.
    LayerToolAssignment stray("X", "ZZ9", "Gone", 7);
    EXPECT_EQ(edit.toolIndex(stray), 0);
    EXPECT_EQ(edit.layerIndex(stray), 0);
    edit.setTool(stray, edit.toolIndex(stray));
    // Position 2 counts from the "none" entry: none, Outline, Holes, Scrap, so the record receives
    // "Holes".
    edit.setLayer(stray, 2);
    EXPECT_STREQ(stray.tool.c_str(), "NT0");
    EXPECT_STREQ(stray.layerRef.c_str(), "Holes");
}

TEST_F(LayerAssignmentLists, TheExportSheetKeepsTheImportListAndTheOtherEntries)
{
    ::Setup& setup = db->setup();
    // A reference to the set-up's own array, so the changes that apply makes are seen through it
    // below.
    DynPtrArray<Persistent>& stored = LayerAssignmentsOf(setup);
    auto add = [&](const char* name, const char* tool, int32_t kind) {
        auto* record = new LayerToolAssignment(name, tool, name, 7);
        record->recordKind = kind;
        stored.insertAt(record);
        return record;
    };
    add("L1", "CT", LayerKindImport);
    add("L2", "CT", LayerKindImport);
    add("CUT", "CT", LayerKindExport)->colour = 3;
    // PT1 is not among the tools exported here. The entry must stay out of the working list and
    // still survive apply.
    add("PEN", "PT1", LayerKindExport);
    // Set to 1 because the working copy gets 0: if apply wrote that value back, the check after it
    // would notice.
    LayerExportChoiceOf(setup) = 1;

    LayerAssignmentEditing edit(true, nullptr);
    edit.load(*db);
    ASSERT_EQ(edit.working.assignments.count(), 3) << "one per exported tool";
    const LayerToolAssignment& nullTool = *edit.working.assignments.at(0);
    EXPECT_STREQ(nullTool.name.c_str(), "0");
    EXPECT_STREQ(nullTool.tool.c_str(), "NT0");
    EXPECT_STREQ(nullTool.layerRef.c_str(), TheDictionary().text(43));
    // The kind of the null tool's entry is neither import nor export, which is why only two of the
    // three working entries are shown.
    EXPECT_EQ(nullTool.recordKind, LayerKindUncut);
    EXPECT_EQ(edit.working.assignments.at(1)->colour, 3) << "the stored export entry of the cutting tool";
    const LayerToolAssignment& marking = *edit.working.assignments.at(2);
    EXPECT_EQ(marking.flag, 1);
    EXPECT_EQ(marking.recordKind, LayerKindExport);
    EXPECT_EQ(marking.colour, 7);
    EXPECT_EQ(edit.shownRecords().size(), 2u) << "the export sheet shows its export entries";
    EXPECT_EQ(edit.working.chooseByLayer, 0);

    edit.working.assignments.at(1)->colour = 30;
    edit.apply(setup);
    std::vector<std::string> names;
    for (Persistent* entry : stored)
        names.push_back(static_cast<LayerToolAssignment*>(entry)->name.c_str());
    // The entries that the sheet did not take over, L1, L2 and PEN, keep their order. The old CUT
    // goes, and the three working entries follow: the null tool "0", CUT and the marking tool "0".
    // CUT is therefore at position 4 below.
    EXPECT_EQ(names, (std::vector<std::string>{"L1", "L2", "PEN", "0", "CUT", "0"}));
    EXPECT_EQ(static_cast<LayerToolAssignment*>(stored.at(4))->colour, 30);
    EXPECT_EQ(LayerExportChoiceOf(setup), 1) << "the export sheet leaves the choice alone";

    // The options sheet works on every entry; a new row belongs to the list shown.
    LayerAssignmentEditing options(false, nullptr);
    options.load(*db);
    EXPECT_EQ(options.working.assignments.count(), 6);
    EXPECT_EQ(options.shownRecords().size(), 2u) << "the import list first";
    options.working.listShown = 1;
    LayerToolAssignment* made = options.addRow();
    // The export list already shows PEN, CUT and the marking tool's "0", so the new row is number
    // 4.
    EXPECT_STREQ(made->name.c_str(), "4");
    EXPECT_EQ(made->colour, 7);
    EXPECT_EQ(made->recordKind, LayerKindExport);
    EXPECT_STREQ(made->tool.c_str(), "NT0");
    EXPECT_STREQ(made->layerRef.c_str(), TheDictionary().text(38));
    made = options.addRow();
    EXPECT_STREQ(made->name.c_str(), "5");
    EXPECT_EQ(made->colour, 8) << "each new row a colour of its own";
    options.removeRecord(options.shownRecords().front());
    options.working.chooseByLayer = 0;
    options.apply(setup);
    // Six entries, two added and one removed leave 7. The removed one comes from the export list,
    // because listShown is still 1.
    EXPECT_EQ(stored.count(), 7);
    EXPECT_EQ(LayerExportChoiceOf(setup), 0);
}

}  // namespace
