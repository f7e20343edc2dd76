// TOOLBASE.TXT: sections, keys and kind letters; the default codes, the merge of code lists and a new
// table composed from a post-processor's capability answers.

#include "MachineTestKit.h"

#include "tables/machines/ToolBaseFile.h"
#include "tables/machines/ToolRecords.h"
#include "tables/machines/ToolTable.h"

using namespace machinetest;

namespace {

const char* const ToolBaseText =
    "[Tool Names]\r\n"
    "CT1=Plasma torch, fine\r\n"
    "MT4=Marker\r\n"
    "\r\n"
    "[Tool Items]\r\n"
    "TI04=Kerf,N\r\n"
    "TI03 = Feed rate , I\r\n"
    "TI90=Program,w\r\n"
    "TI33=End time\r\n"
    "TI32=Start time,N\r\n"
    "TI34=Torches,I\r\n"
    "TI06=Small size,N\r\n"
    "\r\n"
    "TI99=After the blank line,N\r\n"
    "\r\n"
    "[tool conditions]\r\n"
    "CC1=Island area,N\r\n"
    "CC4=Feature";

class ToolBase : public MachineFolderTest {
protected:
    void SetUp() override
    {
        MachineFolderTest::SetUp();
        put("TOOLBASE.TXT", std::string(ToolBaseText));
    }
};

TEST_F(ToolBase, EntriesGiveNamesAndKindsUpToTheFirstBlankLine)
{
    ToolBaseFile file(1);
    ASSERT_TRUE(file.isOpen());
    struct Case {
        const char* section;
        const char* key;
        int found;
        const char* name;
        int kind;
    } cases[] = {
        {ToolBaseFile::ToolItems, "TI04", 1, "Kerf", ToolKindNumber},
        {ToolBaseFile::ToolItems, "TI03", 1, "Feed rate", ToolKindInteger},
        {ToolBaseFile::ToolItems, "TI90", 1, "Program", ToolKindText},
        {ToolBaseFile::ToolItems, "TI33", 1, "End time", ToolKindNumber},
        {ToolBaseFile::ToolItems, "ti04", 0, "", -1},
        {ToolBaseFile::ToolItems, "TI99", 0, "", -1},
        {ToolBaseFile::ToolConditions, "CC4", 1, "Feature", ToolKindNumber},
        {"[Features]", "FT6", 0, "", -1},
    };
    for (const Case& c : cases) {
        String name;
        int kind = -1;
        EXPECT_EQ(file.readEntry(c.section, c.key, name, kind), c.found) << c.key;
        EXPECT_STREQ(name.c_str(), c.name) << c.key;
        EXPECT_EQ(kind, c.kind) << c.key;
    }
    String value;
    EXPECT_EQ(file.findKey(ToolBaseFile::ToolNames, "CT1", value), 1);
    EXPECT_STREQ(value.c_str(), "Plasma torch") << "the first comma field";
    EXPECT_EQ(messages.count(), 0u);

    for (auto [letter, kind] : {std::pair{"I", 1}, std::pair{"b", 2}, std::pair{"T", 3}, std::pair{"a", 4},
                                std::pair{"W", 5}, std::pair{"N", 0}, std::pair{"", 0}})
        EXPECT_EQ(ToolBaseFile::kindOfLetter(letter), kind) << letter;
}

TEST_F(ToolBase, CodeListsBecomeItems)
{
    ToolBaseFile file(0);
    DynPtrArray<ToolItem> items;
    EXPECT_EQ(file.readToolItems("TI04,CC1,TI99,TI03,,TI90", items, 0), 2) << "the list ends at its empty field";
    ASSERT_EQ(items.count(), 2);
    EXPECT_STREQ(items.at(1)->code.c_str(), "TI03");
    EXPECT_EQ(file.readToolItems("TI90", items, 1), 1);
    EXPECT_EQ(items.count(), 3);
    EXPECT_EQ(file.readToolItems("TI04", items, 0), 1);
    EXPECT_EQ(items.count(), 1) << "without append the array starts empty";
    items.deleteAllObjects();

    struct Case {
        const char* stem;
        const char* stems;
        const char* codes;
        const char* result;
    } cases[] = {
        {"CT1", "NT0,CT1,MT4", "TI03,TI06", "TI03,TI06,TI32,TI33,TI74"},
        {"CT1", "NT0,CT1", "TI03,TI06", "TI03,TI06,TI32,TI33"},
        {"CT1", "CT1,MT4", "TI03", "TI03,TI32,TI33"},
        {"DT1", "DT1,MT4", "", "TI32,TI33,TI112"},
    };
    for (const Case& c : cases) {
        String codes(c.codes);
        ToolBaseFile::defaultToolItems(c.stem, c.stems, codes);
        EXPECT_STREQ(codes.c_str(), c.result) << c.stem << " on " << c.stems;
    }

    DynPtrArray<ToolItem> supported;
    DynPtrArray<ToolItem> inUse;
    DynPtrArray<ToolItem> offered;
    for (const char* code : {"TI10", "TI9", "TI02"})
        supported.insertAt(new ToolItem(code, code, 0));
    inUse.insertAt(new ToolItem("TI09", "TI09", 0));
    ToolBaseFile::mergeLists(supported, inUse, offered);
    ASSERT_EQ(offered.count(), 2) << "TI9 and TI09 are one code";
    EXPECT_STREQ(offered.at(0)->code.c_str(), "TI02");
    EXPECT_STREQ(offered.at(1)->code.c_str(), "TI10");
    EXPECT_NE(offered.at(0), supported.at(0)) << "clones";
    for (auto* list : {&supported, &inUse, &offered})
        list->deleteAllObjects();
}

TEST_F(ToolBase, ANewTableIsComposedFromTheCapabilityAnswers)
{
    ToolBaseFile file(0);
    ToolTable table("Plasma");
    table.stem = "CT1";
    file.composeTable(table, "TI04,TI34,TI06", "TI03,TI90", "CC1,TI06,CC9,TI04,CC4,TI03,TI90", "NT0,CT1,MT4");
    std::vector<std::string> tools;
    for (Tool* tool : table.tools)
        tools.push_back(tool->code.c_str());
    EXPECT_EQ(tools, (std::vector<std::string>{"TI04", "TI34", "TI06", "TI32", "TI33"}))
        << "TI74 is not named in the tool base file";
    double torches = 0.0;
    EXPECT_EQ(table.findTool("TI34", torches, 0.0, nullptr), 1);
    EXPECT_DOUBLE_EQ(torches, 1.0);
    ASSERT_EQ(table.items.count(), 2);
    EXPECT_EQ(table.items.at(1)->kind, ToolKindText);
    ASSERT_EQ(table.rules.count(), 2) << "a condition the file does not name brings no rule";
    EXPECT_STREQ(table.rules.at(0)->name.c_str(), "Island area");
    EXPECT_EQ(table.rules.at(0)->items.count(), 2) << "CC9, which the file lacks, leaves CC1 receiving TI04";
    EXPECT_STREQ(table.rules.at(1)->code.c_str(), "CC4");
    EXPECT_EQ(table.rules.at(1)->items.count(), 2);
}

TEST_F(ToolBase, AMissingFileIsShownWithItsPathOnlyWhenAsked)
{
    ASSERT_TRUE(DeleteFileA(path("TOOLBASE.TXT").c_str()));
    {
        ToolBaseFile quiet(0);
        EXPECT_FALSE(quiet.isOpen());
        String value;
        EXPECT_EQ(quiet.findKey(ToolBaseFile::ToolItems, "TI04", value), 0);
    }
    EXPECT_EQ(messages.count(), 0u);
    ToolBaseFile reported(1);
    ASSERT_EQ(messages.count(), 1u);
    EXPECT_NE(messages[0].text.find("TOOLBASE.TXT"), std::string::npos);
    EXPECT_EQ(messages[0].caption, TheDictionary().text(844));
    ToolTable table("Empty");
    reported.composeTable(table, "TI04", "TI03", "CC1,TI06", "");
    EXPECT_EQ(table.tools.count() + table.items.count() + table.rules.count(), 0) << "nothing to name them by";
}

}  // namespace
