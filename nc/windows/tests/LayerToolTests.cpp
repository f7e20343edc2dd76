// The layer tool dialog's logic without its window: the choices each row starts with, an assignment that
// brings its record's tool, colour and options, the three used-flag buttons, and OK's names.

#include "nc/windows/tests/LayerToolKit.h"

#include "foundation/Dictionary.h"

#include <vector>

namespace {

using layertools::LayerToolTest;

TEST_F(LayerToolTest, RowsStartAtTheLayersNamesAndTheListsFollowTheTables)
{
    LayerToolEditing edit(layers);
    std::vector<std::string> names;
    for (const String& name : edit.assignmentNames)
        names.push_back(name.c_str());
    EXPECT_EQ(names, (std::vector<std::string>{TheDictionary().text(38), "CUT", "ENGRAVE", "IGNORE"}))
        << "cut layers before uncut ones";
    ASSERT_FALSE(edit.toolNames.empty());
    EXPECT_STREQ(edit.toolNames.front().c_str(), "NT0");
    edit.fillRows();
    ASSERT_EQ(edit.rowLayers.size(), 3u);
    EXPECT_EQ(edit.assignmentChoice, (std::vector<int>{1, 0, 0})) << "an unknown or empty name: the first entry";
    EXPECT_STREQ(edit.toolNames[std::size_t(edit.toolChoice[0])].c_str(), "CT1");
    EXPECT_EQ(edit.toolChoice[1], 0);
}

TEST_F(LayerToolTest, AnAssignmentBringsItsRecordsValuesAndTool)
{
    LayerToolEditing edit(layers);
    edit.fillRows();
    edit.assignmentChoice[1] = 2;   // ENGRAVE
    edit.applyAssignment(1);
    const LayerToolAssignment& holes = *layers.at(1);
    EXPECT_STREQ(holes.layerRef.c_str(), "ENGRAVE");
    EXPECT_STREQ(holes.tool.c_str(), "MT1");
    EXPECT_EQ(holes.colour, 3);
    EXPECT_STREQ(edit.toolNames[std::size_t(edit.toolChoice[1])].c_str(), "MT1") << "the tool choice follows";
    EXPECT_STREQ(holes.name.c_str(), "HOLES") << "the DXF layer keeps its own name";

    edit.assignmentChoice[1] = 0;   // none
    edit.applyAssignment(1);
    EXPECT_EQ(edit.toolChoice[1], 0);

    // The buttons over every row.
    layers.at(2)->enabled = 0;
    edit.invertUsed();
    std::vector<int> used;
    for (const LayerToolAssignment* layer : layers)
        used.push_back(layer->enabled);
    EXPECT_EQ(used, (std::vector<int>{0, 0, 1}));
    edit.setAllUsed();
    EXPECT_EQ(layers.at(0)->enabled + layers.at(1)->enabled + layers.at(2)->enabled, 3);
    edit.clearUsed();
    EXPECT_EQ(layers.at(0)->enabled + layers.at(1)->enabled + layers.at(2)->enabled, 0);

    // Cancel: every layer as it was.
    edit.restore();
    EXPECT_STREQ(holes.layerRef.c_str(), "");
    EXPECT_STREQ(holes.tool.c_str(), "");
    EXPECT_EQ(holes.colour, 5);
    EXPECT_EQ(layers.at(0)->enabled + layers.at(1)->enabled + layers.at(2)->enabled, 3);
}

TEST_F(LayerToolTest, AcceptWritesTheChosenNamesOnly)
{
    LayerToolEditing edit(layers);
    edit.fillRows();
    edit.assignmentChoice[2] = 3;
    edit.toolChoice[2] = 0;
    EXPECT_STREQ(layers.at(2)->layerRef.c_str(), "") << "choices reach the records only on OK";
    edit.accept();
    EXPECT_STREQ(layers.at(2)->layerRef.c_str(), "IGNORE");
    EXPECT_STREQ(layers.at(2)->tool.c_str(), "NT0");
    EXPECT_STREQ(layers.at(0)->layerRef.c_str(), "CUT") << "an untouched row keeps its names";
}

} // namespace

namespace {

// A record marked used hands the assignment over to the first real record of the chosen name: the none record
// is always used, so a real record named as the none entry gives its values.
class LayerToolUsedRecord : public layertools::LayerToolTest {
protected:
    // A real record under the none entry's name, with values no other record has.
    void addNoneNamedRecord()
    {
        LayersOf(*db)->add(layertools::TableRecord(TheDictionary().text(38), "MT1", 4, LayerKindCut, 2));
    }
};

TEST_F(LayerToolUsedRecord, TheNoneEntryTakesTheRealRecordOfItsNameWhileTheNoneRecordIsUsed)
{
    addNoneNamedRecord();
    LayerToolEditing edit(layers);
    edit.fillRows();
    edit.assignmentChoice[0] = 0;
    edit.applyAssignment(0);
    const LayerToolAssignment& outline = *layers.at(0);
    EXPECT_EQ(outline.colour, 4);
    EXPECT_STREQ(outline.tool.c_str(), "MT1");
    EXPECT_EQ(outline.option1, 2);
    EXPECT_EQ(outline.option2, 2);
    EXPECT_STREQ(outline.layerRef.c_str(), TheDictionary().text(38));
    EXPECT_STREQ(edit.toolNames[std::size_t(edit.toolChoice[0])].c_str(), "MT1");
}

TEST_F(LayerToolUsedRecord, AnUnusedNoneRecordAndNamedChoicesKeepTheirOwnValues)
{
    addNoneNamedRecord();
    LayerToolEditing edit(layers);
    edit.fillRows();
    LayerToolAssignment* none = edit.assignments.record(0, false);
    ASSERT_NE(none, nullptr);
    none->enabled = 0;
    edit.assignmentChoice[0] = 0;
    edit.applyAssignment(0);
    EXPECT_EQ(layers.at(0)->colour, 7) << "the none record's own colour";
    EXPECT_EQ(layers.at(0)->enabled, 0);
    EXPECT_EQ(edit.toolChoice[0], 0);

    // A named choice finds its record as before, used or not.
    for (int used : {1, 0}) {
        LayersOf(*db)->slot(2)->enabled = used;
        LayerToolEditing named(layers);
        named.fillRows();
        named.assignmentChoice[1] = 2;   // ENGRAVE
        named.applyAssignment(1);
        EXPECT_EQ(layers.at(1)->colour, 3) << "used " << used;
        EXPECT_STREQ(layers.at(1)->tool.c_str(), "MT1") << "used " << used;
    }
}

} // namespace
