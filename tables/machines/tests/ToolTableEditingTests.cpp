// What the tool table windows do to a machine's tables, without the windows: new stems, the marks of one
// tool type's tables, the editor's supported codes and rules, the value list's texts and item edits, the
// exact copy that Cancel restores, the condition questions' answers and the [Tool Names] entries.

#include "MachineTestKit.h"

#include "tables/machines/Machine.h"
#include "tables/machines/ToolBaseFile.h"
#include "tables/machines/ToolConditionQuestion.h"
#include "tables/machines/ToolPluginSupport.h"
#include "tables/machines/ToolRecords.h"
#include "tables/machines/ToolTable.h"
#include "tables/machines/ToolTableEditing.h"

#include <memory>
#include <string>
#include <vector>

using namespace machinetest;

namespace {

// The tool base the tests read. The blank line between MT4 and NT0 is part of the test data, and
// so is the lack of a CC77 entry: both are relied on below.
const char* const EditingToolBase =
    "[Tool Names]\r\n"
    "CT1 Plasma torch\r\n"
    "MT4 Marker\r\n"
    "\r\n"
    "NT0 Nothing\r\n"
    "[Tool Items]\r\n"
    "TI03=Feed,N\r\n"
    "TI05=Kerf,N\r\n"
    "TI07=Pierce time,N\r\n"
    "TI08=Mark speed,N\r\n"
    "TI22=Text height,N\r\n"
    "TI32=Lead in,N\r\n"
    "TI33=Lead out,N\r\n"
    "TI90=Program,W\r\n"
    "\r\n"
    "[Tool Conditions]\r\n"
    "CC01=Island area,N\r\n"
    "CC02=Island perimeter,N\r\n";

// Fixed answers, as a plug-in gives them.
class FixedSupport : public ToolPluginSupport {
public:
    String global = "TI06";
    String detail = "TI03";
    // A condition list names the rule first and then its items, so this is rule CC01 with TI05 and
    // TI07.
    String condition = "CC01,TI05,TI07";
    // Counts the calls, so that a test can tell that the capability was asked for once and not
    // once per code.
    int torchCalls = 0;

    String toolSupport() override { return String("CT,MT"); }
    String globalSupport(const char*) override { return global; }
    String detailSupport(const char*) override { return detail; }
    String conditionSupport(const char*) override { return condition; }
    String questionSupport() override { return String("CC01"); }
    void multiTorchCapability() override { ++torchCalls; }
    void collectToolSupport(const char*, DynPtrArray<ToolItem>&) override {}
    bool supportsCondition(const char*, const ToolItem& item) override
    {
        return condition.find(item.code.c_str()) > 0;
    }
};

// The state uses the same numbers as the marks: 0 is off, 1 available, 2 the default of its tool
// type.
ToolTable* TableOf(const char* name, const char* stem, int state = 1)
{
    auto* table = new ToolTable(name);
    table->stem = stem;
    table->state = state;
    return table;
}

// A comma follows each code, the last one too, so expected strings end in one, as in "TI05,TI07,".
// An empty list gives an empty string.
std::string Codes(const DynPtrArray<ToolItem>& items)
{
    std::string codes;
    for (const ToolItem* item : items)
        codes += std::string(item->code.c_str()) + ",";
    return codes;
}

class ToolTableEditing : public MachineFolderTest {
protected:
    void SetUp() override
    {
        // The base fixture is set up first, then the tool base is put into its folder. Tests that
        // open a ToolBaseFile rely on that file being there.
        MachineFolderTest::SetUp();
        put("TOOLBASE.TXT", std::string(EditingToolBase));
    }
    // Gives the stored form of a table, so that two states can be compared by what would reach the
    // disk, including parts no field check would cover.
    std::string writtenBytes(ToolTable& table, const char* name)
    {
        {
            // The inner block ends the archive's life before the file is read back; otherwise
            // bytes still held by the archive could be missing from the result.
            Archive archive(path(name).c_str(), ArchiveWrite, 0);
            archive.writeObject(&table);
        }
        return bytesOf(name);
    }
};

// The plain stem counts as the first, so numbering starts at #2. With CT1 and CT1#2 taken the next
// is CT1#3, while MT4, taken once, gives MT4#2.
TEST(ToolTableStems, ANewStemTakesTheFirstFreeNumber)
{
    Machine machine;
    machine.toolTables.insertAt(TableOf("Fine", "CT1"));
    machine.toolTables.insertAt(TableOf("Fine again", "CT1#2"));
    machine.toolTables.insertAt(TableOf("Marker", "MT4"));
    EXPECT_STREQ(UniqueToolTableStem(machine, "CT1").c_str(), "CT1#3");
    EXPECT_STREQ(UniqueToolTableStem(machine, "MT4").c_str(), "MT4#2");
    EXPECT_STREQ(UniqueToolTableStem(machine, "DT1").c_str(), "DT1") << "a stem nobody has stays";
    EXPECT_STREQ(ToolTableStemList(machine).c_str(), "CT1,CT1#2,MT4");

    // CT1 stands in the order twice on purpose. Removing it leaves MT4 and the second CT1, so a
    // removal of all equal entries would fail the size check.
    machine.toolOrder = {String("MT4"), String("CT1"), String("CT1")};
    RemoveFromToolOrder(machine, "CT1");
    ASSERT_EQ(machine.toolOrder.size(), 2u);
    EXPECT_STREQ(machine.toolOrder[1].c_str(), "CT1") << "only the first equal entry goes";
}

// A click turns a mark on or off, and the others are adjusted so that at most one is 2. An
// unmarked default passes to the first available table: {2,0,1,1} clicked at 0 becomes {0,0,2,1}.
TEST(ToolTableMarks, ClicksStepTheMarksAsTheTypeNeedsThem)
{
    struct Case {
        const char* what;
        std::vector<int> before;
        int clicked;
        bool leaveWithoutDefault;
        std::vector<int> after;
        bool asked;
    } cases[] = {
        {"marking A default leaves the default B available", {1, 2}, 0, true, {2, 1}, false},
        {"unmarking the default A makes the available B the default", {2, 1}, 0, true, {0, 2}, false},
        {"unmarking the only default, answered No, keeps it", {2, 0}, 0, false, {2, 0}, true},
        {"unmarking the only default, answered Yes, leaves none", {2, 0}, 0, true, {0, 0}, true},
        {"a table made available where none is default becomes it", {0, 0}, 1, true, {0, 2}, false},
        {"a table made available beside a default stays available", {2, 0}, 1, true, {2, 1}, false},
        {"the first available table takes over, the rest stay", {2, 0, 1, 1}, 0, true, {0, 0, 2, 1}, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        std::vector<int> marks = c.before;
        bool asked = false;
        // The callback stands for the question to the user. It is called only when the default is
        // unmarked and no other table is available to take over; answering false leaves the marks
        // as they were.
        CycleToolTableMarks(marks, c.clicked, [&] {
            asked = true;
            return c.leaveWithoutDefault;
        });
        EXPECT_EQ(marks, c.after);
        EXPECT_EQ(asked, c.asked);
    }
}

TEST(ToolTableMarks, TheTreeShowsTheDefaultStemAndGivesItBack)
{
    Machine machine;
    // One entry per tool type, found by position. Index 0 belongs to the CT tables, which is why
    // the test changes and checks that entry.
    machine.defaultToolStems = {String("CT2"), String("MT"), String("PT"), String("BT"), String("DT"), String("TT"),
                                String("NT0")};
    ToolTable* first = TableOf("One", "CT1", 1);
    ToolTable* second = TableOf("Two", "CT2", 1);
    ToolTable* off = TableOf("Off", "CT3", 0);
    machine.toolTables.insertAt(first);
    machine.toolTables.insertAt(second);
    machine.toolTables.insertAt(off);
    // The default is recognised by its stem and not by the state: both tables have state 1, but
    // only CT2 equals entry 0 and so shows as 2.
    EXPECT_EQ(ToolTableMark(machine, *first, false, true), 1);
    EXPECT_EQ(ToolTableMark(machine, *second, false, false), 2) << "the default stem";
    // CT3 is now named as the default, but its table has state 0, and that wins: the mark is 0.
    machine.defaultToolStems[0] = "CT3";
    EXPECT_EQ(ToolTableMark(machine, *off, false, true), 0) << "an off table is no default";
    // This table is not in the machine. With the third argument true the stored stems do not
    // decide: the mark is 2 when the last argument is false and 1 when it is true.
    ToolTable drill("Drill");
    drill.stem = "DT1";
    EXPECT_EQ(ToolTableMark(machine, drill, true, false), 2) << "a type's first new table";
    EXPECT_EQ(ToolTableMark(machine, drill, true, true), 1);

    // Marks pair with the tables by position and become their states. The stem of the table marked
    // 2 is written to entry 0, replacing the CT3 set above.
    ApplyToolTableMarks(machine, 0, {first, second, off}, {2, 1, 0});
    EXPECT_EQ(first->state, 2);
    EXPECT_EQ(second->state, 1);
    EXPECT_STREQ(machine.defaultToolStems[0].c_str(), "CT1");
}

// The order of the result is fixed: the global codes, the added TI32, TI33, TI74 and TI34, then
// the detail codes. TI74 depends on the machine's stem list holding a marking table, here MT4.
TEST_F(ToolTableEditing, TheEditorOffersTheGlobalDefaultTorchAndDetailCodes)
{
    FixedSupport plugin;
    EXPECT_STREQ(EditorSupportedCodes(&plugin, "CT1", "CT1,MT4").c_str(), "TI06,TI32,TI33,TI74,TI34,TI03");
    // Checked directly after the first call, because the counter is not reset between calls.
    EXPECT_EQ(plugin.torchCalls, 1) << "the multiple torch capability is asked once";
    EXPECT_STREQ(EditorSupportedCodes(&plugin, "CT1", "CT1").c_str(), "TI06,TI32,TI33,TI34,TI03")
        << "no TI74 without a marking table";
    EXPECT_TRUE(EditorSupportedCodes(nullptr, "CT1", "CT1").isEmpty()) << "no plug-in, no item commands";
}

TEST_F(ToolTableEditing, OpeningAddsTheSupportedConditionWithItsItemsAndTables)
{
    TestMaterialTable materials({{"Mild Steel", {{1.0, 20}, {2.0, 14}}}});
    ToolTable table("Plasma");
    table.stem = "CT1";
    // The records are made while the table has no rules, so the rule tables checked below can only
    // come from PrepareEditorRules.
    AddRecordsForEveryMaterial(table);
    ASSERT_EQ(table.materialRecords.count(), 2);
    ToolBaseFile base(1);
    // CC01 is looked up in the tool base, which supplies the name "Island area"; the codes after
    // it become its items. The result holds positions in table.rules, one for each tab.
    std::vector<int> tabs = PrepareEditorRules(table, "CC01,TI05,TI07", base);
    ASSERT_EQ(table.rules.count(), 1);
    EXPECT_STREQ(table.rules.at(0)->name.c_str(), "Island area");
    EXPECT_EQ(Codes(table.rules.at(0)->items), "TI05,TI07,");
    EXPECT_EQ(tabs, std::vector<int>{0});
    for (const ToolMaterialRecord* record : table.materialRecords) {
        ASSERT_EQ(record->ruleTables.count(), 1) << "the new rule's tables come at once";
        const ToolRuleTable* rules = record->ruleTables.at(0);
        // A new rule table starts with the open range alone, so that any size finds a row from the
        // beginning.
        EXPECT_EQ(rules->keys, std::vector<double>{OpenRangeKey});
        ASSERT_EQ(rules->rows.count(), 1);
        EXPECT_EQ(rules->rows.at(0)->numbers.size(), 2u) << "a value per item";
    }
    // Opened again: nothing more.
    tabs = PrepareEditorRules(table, "CC01,TI05,TI07", base);
    EXPECT_EQ(table.rules.count(), 1);
    EXPECT_EQ(table.materialRecords.at(0)->ruleTables.count(), 1);
    EXPECT_EQ(tabs, std::vector<int>{0});
}

// Rule tables in a record pair with the table's rules by position. Dropping the unsupported CC01
// would move CC02 to position 0 and give it the wrong table, so only the tabs are filtered.
TEST_F(ToolTableEditing, OnlyTheRulesThePlugInSupportsGetTabsAndTablesStayInPlace)
{
    TestMaterialTable materials({{"Mild Steel", {{1.0, 20}}}});
    ToolTable table("Plasma");
    table.stem = "CT1";
    table.rules.insertAt(new ToolRule("CC01", "Island area", 0));
    table.rules.insertAt(new ToolRule("CC02", "Island perimeter", 0));
    table.rules.at(1)->items.insertAt(new ToolItem("TI08", "Mark speed", 0));
    AddRecordsForEveryMaterial(table);
    ToolBaseFile base(1);
    const std::vector<int> tabs = PrepareEditorRules(table, "CC02,TI08", base);
    EXPECT_EQ(tabs, std::vector<int>{1}) << "one tab, for CC02";
    EXPECT_EQ(table.rules.count(), 2) << "the unsupported rule stays in the table";
    const ToolMaterialRecord* record = table.materialRecords.at(0);
    ASSERT_EQ(record->ruleTables.count(), 2) << "CC02's table stands at CC02's position";
    // View 0 is the item list and the rules follow from 1, so view 2 is CC02. Its single item
    // gives one value; the table of CC01, which has no items, would give none.
    EXPECT_EQ(ViewRuleTable(*record, 2)->rows.at(0)->numbers.size(), 1u);
    // The place is counted differently from the view: TI08 belongs to view 2 and has place 3.
    EXPECT_EQ(ToolItemPlace(table, "TI08"), 3);
    EXPECT_EQ(ToolItemPlace(table, "ti08"), -1) << "rule codes compare exactly";
}

TEST(ToolValueTexts, KeysAndValuesShowAsTheListShowsThem)
{
    // The keys are inserted from the open range downwards, so the order checked next comes from
    // insertNumberKey and not from the order of the calls.
    ToolRuleTable rules;
    for (double key : {OpenRangeKey, 50.0, 20.0})
        rules.insertNumberKey(key, 1);
    EXPECT_EQ(rules.keys, (std::vector<double>{20.0, 50.0, OpenRangeKey}));
    EXPECT_STREQ(RuleKeyText(rules, 0).c_str(), "<=20.0");
    EXPECT_STREQ(RuleKeyText(rules, 1).c_str(), "<=50.0");
    // The open range has no bound of its own to show, so its text is built from the key before it,
    // 50. With a single open range there is no such key and a dictionary text is used.
    EXPECT_STREQ(RuleKeyText(rules, 2).c_str(), ">50.0");
    ToolRuleTable single;
    single.insertNumberKey(OpenRangeKey, 1);
    EXPECT_STREQ(RuleKeyText(single, 0).c_str(), TheDictionary().text(8812)) << "one open range";
    ToolRuleTable texts;
    texts.insertTextKey("Slot", 1);
    EXPECT_STREQ(RuleKeyText(texts, 0).c_str(), "Slot");

    // One row serves all the cases: the kind passed with the position decides how the value is
    // shown, not the row itself. Position 4 shows "P100" as a text but nothing as a three-way
    // value, since 7 is none of its choices.
    ToolValueRow row;
    row.numbers = {2.6, 1.0, 0.0, 2.0, 7.0};
    row.texts = {String(), String(), String(), String(), String("P100")};
    struct Case {
        int position;
        int kind;
        const char* text;
    } cases[] = {
        {0, ToolKindInteger, "3"},   {0, ToolKindNumber, "2.6"},  {1, ToolKindYesNo, TheDictionary().text(66)},
        {2, ToolKindYesNo, TheDictionary().text(65)},  {3, ToolKindThreeWay, TheDictionary().text(65)},
        {4, ToolKindThreeWay, ""},   {4, ToolKindText, "P100"},   {9, ToolKindNumber, "0.0"},
    };
    for (const Case& c : cases)
        EXPECT_STREQ(ToolValueText(row, c.position, c.kind).c_str(), c.text) << c.position << " kind " << c.kind;
}

TEST_F(ToolTableEditing, ItemsComeAndGoWithTheirValuesInEveryRow)
{
    TestMaterialTable materials({{"Mild Steel", {{1.0, 20}}}, {"Stainless", {{1.5, 16}}}});
    ToolTable table("Plasma");
    table.stem = "CT1";
    table.items.insertAt(new ToolItem("TI90", "Program", ToolKindText));
    table.items.insertAt(new ToolItem("TI91", "Gas", ToolKindText));
    AddRecordsForEveryMaterial(table);
    ASSERT_EQ(table.materialRecords.count(), 2);
    for (ToolMaterialRecord* record : table.materialRecords)
        record->rows.at(0)->texts = {String("P1"), String("Air")};
    // One record's row was stored short: the new item still lands at its own position.
    table.materialRecords.at(1)->rows.at(0)->numbers.resize(1);
    // With only one value left, simply appending would put the new item's value at position 1,
    // which belongs to TI91. The row has to be filled up to the two old items first and so ends
    // with three values.
    table.materialRecords.at(1)->rows.at(0)->texts.resize(1);

    AddViewItem(table, ToolItem("TI03", "Feed", ToolKindNumber), 0);
    EXPECT_EQ(Codes(table.items), "TI90,TI91,TI03,");
    for (const ToolMaterialRecord* record : table.materialRecords) {
        const ToolValueRow* row = record->rows.at(0);
        ASSERT_EQ(row->numbers.size(), 3u);
        ASSERT_EQ(row->texts.size(), 3u);
        EXPECT_STREQ(row->texts[2].c_str(), DefaultToolText());
    }

    // The item and the value at its position are removed together in the rows. "Air" moves from
    // position 1 to 0, just as TI91 does in the item list.
    EXPECT_EQ(RemoveViewItem(table, "TI90", 0), 1);
    EXPECT_EQ(Codes(table.items), "TI91,TI03,");
    const ToolValueRow* row = table.materialRecords.at(0)->rows.at(0);
    EXPECT_STREQ(row->texts[0].c_str(), "Air") << "the texts after the removed item stay with their items";
    EXPECT_EQ(RemoveViewItem(table, "ti91", 0), 0) << "the code must match exactly";
    EXPECT_EQ(RemoveViewItem(table, "TI91", 5), 0) << "no such view";

    // Pasting never writes past a row's own values.
    ToolValueRow shorter;
    shorter.numbers = {1.0};
    // The row's length sets the limit: with one value in the row, 7 is taken and 8 and 9 are
    // dropped. The row does not grow.
    PasteToolValues({7.0, 8.0, 9.0}, shorter);
    EXPECT_EQ(shorter.numbers, std::vector<double>{7.0});
}

TEST_F(ToolTableEditing, TheExactCopyRestoresEveryStoredByte)
{
    TestMaterialTable materials({{"Mild Steel", {{1.0, 20}}}});
    ToolTable table("Plasma");
    table.stem = "CT1";
    table.setting1 = 3;
    table.texts = {String("note")};
    table.tools.insertAt(new Tool("TI32", "Lead in", 1.5, 0));
    table.items.insertAt(new ToolItem("TI03", "Feed", 0));
    AddRecordsForEveryMaterial(table);
    // A stored row with a text beyond its numbers: a plain clone drops it.
    table.materialRecords.at(0)->rows.at(0)->texts.push_back(String("beyond"));
    // Taken after the extra text is added and before the copy is made, so the comparison covers
    // the copying as well as the restoring.
    const std::string before = writtenBytes(table, "before.BRX");

    // The copy belongs to the caller, and the unique_ptr deletes it even after it has been used
    // for restoring.
    std::unique_ptr<ToolTable> backup(ExactToolTableCopy(table));
    // The edits touch different parts: a list of objects, a value row deep in a record, a string
    // and a plain number. A restore that skipped one of them would change the bytes.
    table.tools.insertAt(new Tool("TI22", "Text height", 0.0, 0));
    table.materialRecords.at(0)->rows.at(0)->texts.clear();
    table.name = "Renamed";
    table.setting1 = 9;
    // The contents are put back into the same table object, so pointers to the table itself stay
    // usable after a restore.
    RestoreToolTable(table, *backup);
    EXPECT_TRUE(writtenBytes(table, "after.BRX") == before);
}

// With text choices the answer is a position in the list, cut to a whole number: 1.9 gives
// position 1, "B". Positions outside the list, such as 2 or -1, give an empty text.
TEST(ToolConditionQuestions, AnswersReadAsTextsOrNumbers)
{
    const std::vector<String> choices = {String("A"), String("B")};
    struct Case {
        double answer;
        const char* text;
    } cases[] = {{1.0, "B"}, {1.9, "B"}, {0.0, "A"}, {2.0, ""}, {-1.0, ""}};
    for (const Case& c : cases) {
        ToolConditionQuestion question("Area", "CC01 CT1", c.answer, choices);
        EXPECT_EQ(question.byText, 1);
        EXPECT_STREQ(question.answerText().c_str(), c.text) << c.answer;
    }
    // The type of the list decides the mode, so the vector is spelled out as double. Here the
    // answer is the value itself and not a position, and 35 need not be one of the choices.
    ToolConditionQuestion numbers("Area", "CC01 CT1", 35.0, std::vector<double>{20.0, 50.0});
    EXPECT_EQ(numbers.byText, 0);
    EXPECT_EQ(numbers.numberChoices.size(), 2u);
    EXPECT_STREQ(numbers.answerText().c_str(), "35.0") << "a typed answer outside the choices is kept";
}

// Reading stops at the [Tool Items] heading, so three names are found. The stem ends at the first
// space and the rest is the text, which may hold spaces itself, as in "Plasma torch".
TEST_F(ToolTableEditing, ToolNamesAreReadUpToTheNextSection)
{
    ToolBaseFile base(1);
    std::vector<ToolBaseFile::ToolName> names;
    EXPECT_EQ(base.readToolNames(names), 3);
    ASSERT_EQ(names.size(), 3u);
    EXPECT_STREQ(names[0].stem.c_str(), "CT1");
    EXPECT_STREQ(names[0].text.c_str(), "Plasma torch");
    EXPECT_STREQ(names[2].stem.c_str(), "NT0") << "a blank line does not end the section";
}

TEST_F(ToolTableEditing, AConditionTheFileLacksLeavesTheRuleBeforeItReceiving)
{
    ToolBaseFile base(1);
    ToolTable table("Plasma");
    table.stem = "CT1";
    // CC01 opens the first rule and takes TI05. CC77 is not in the tool base and opens nothing, so
    // CC01 is still the receiving rule when TI07 comes; CC02 then opens the second rule for TI08.
    base.composeTable(table, "", "", "CC01,TI05,CC77,TI07,CC02,TI08", "CT1");
    ASSERT_EQ(table.rules.count(), 2);
    EXPECT_EQ(Codes(table.rules.at(0)->items), "TI05,TI07,");
    EXPECT_EQ(Codes(table.rules.at(1)->items), "TI08,");
    ToolTable orphan("Orphan");
    orphan.stem = "CT1";
    // TI05 comes when no rule is open yet and has nowhere to go. Only TI07, after CC01, is kept.
    base.composeTable(orphan, "", "", "TI05,CC01,TI07", "CT1");
    EXPECT_EQ(Codes(orphan.rules.at(0)->items), "TI07,") << "items before any rule are dropped";
}

}  // namespace
