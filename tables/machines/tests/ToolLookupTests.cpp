// Tool value lookups: fixed tools, per-material items and rule tables; material selection; rule table edits;
// and lookups from two threads at once.

#include "MachineTestKit.h"

#include "tables/machines/Machine.h"
#include "tables/machines/ToolTable.h"

#include <atomic>
#include <memory>
#include <thread>
#include <tuple>

using namespace machinetest;

namespace {

// The code doubles as the name. Items keep the order of the list, and that order is the column
// order of the rule's rows: with {"TI06", "TI07"}, a row {6.0, 7.0} gives TI07 the value 7.0.
ToolRule* Rule(const char* code, std::initializer_list<const char*> itemCodes)
{
    ToolRule* rule = new ToolRule(code, code, 0);
    for (const char* item : itemCodes)
        rule->items.insertAt(new ToolItem(item, item, 0));
    return rule;
}

// A row needs as many texts as numbers, because both are read by item position. The filler "t"
// lets a text lookup show that it really landed in a rule row.
ToolValueRow* Row(std::initializer_list<double> numbers)
{
    ToolValueRow* row = new ToolValueRow;
    row->numbers = numbers;
    row->texts.assign(numbers.size(), String("t"));
    return row;
}

// Tools TI32, TI04 and TI05; items TI04, TI03 and TI90; rule CC1 over TI06 and TI07 keyed 20, 50 and the
// open range, rule CC2 over TI07 alone.
std::unique_ptr<ToolTable> LookupTable()
{
    // Tools, items and rules have to be in place before the record is built, because the record's
    // row and rule tables are used below without being created here.
    auto table = std::make_unique<ToolTable>("Plasma");
    table->stem = "CT1";
    table->tools.insertAt(new Tool("TI32", "Start", 7.0, ToolKindNumber));
    table->tools.insertAt(new Tool("TI04", "Kerf", 1.5, ToolKindNumber));
    table->tools.insertAt(new Tool("TI05", "Passes", 2.9, ToolKindInteger));
    table->items.insertAt(new ToolItem("TI04", "Kerf", ToolKindNumber));
    table->items.insertAt(new ToolItem("TI03", "Feed", ToolKindNumber));
    table->items.insertAt(new ToolItem("TI90", "Program", ToolKindText));
    table->rules.insertAt(Rule("CC1", {"TI06", "TI07"}));
    table->rules.insertAt(Rule("CC2", {"TI07"}));

    // The record enters table->materialRecords by being constructed with the table; no insertAt
    // follows, and the table owns it from then on.
    ToolMaterialRecord* record = new ToolMaterialRecord(*table, "Mild Steel", 1.0004);
    // The values stand in item order: 9.9 for TI04, 2500 for TI03, 0 for TI90. The 9.9 differs
    // from the 1.5 of the tool TI04, so a lookup shows which of the two it took.
    record->rows.at(0)->numbers = {9.9, 2500.0, 0.0};
    record->rows.at(0)->texts = {String(""), String(""), String("P7")};
    ToolRuleTable& sized = *record->ruleTables.at(0);
    // Keys are inclusive upper bounds in rising order, and keys[i] belongs to rows.at(i). Size 25
    // is above 20 but not above 50, so it takes row 1 with {6.1, 7.1}.
    sized.keys = {20.0, 50.0, OpenRangeKey};
    sized.rows.insertAt(Row({6.0, 7.0}));
    sized.rows.insertAt(Row({6.1, 7.1}));
    sized.rows.insertAt(Row({6.2, 7.2}));
    // CC2 gives 70 for TI07 where CC1 gives 7.0 to 7.2, so the value alone tells which rule
    // answered.
    ToolRuleTable& second = *record->ruleTables.at(1);
    second.keys = {OpenRangeKey};
    second.rows.insertAt(Row({70.0}));
    return table;
}

// The search order is fixed tools, then the items of the material record, then the rule rows
// picked by size. The table of cases holds one code for each stage and the misses around it.
TEST(ToolLookup, FindsFixedToolsThenMaterialItemsThenRuleRows)
{
    Prepare();
    std::unique_ptr<ToolTable> table = LookupTable();
    const ToolMaterialRecord* steel = table->materialRecords.at(0);
    struct Case {
        const char* code;
        double size;
        bool withRecord;
        int found;
        double value;
        const char* why;
    } cases[] = {
        {"TI04", 0, true, 1, 1.5, "a code that is both a tool and an item: the tool wins"},
        {"ti32", 0, false, 1, 7.0, "tools compare ignoring case"},
        {"TI03", 0, true, 1, 2500.0, "a per-material item"},
        {"ti03", 0, true, 1, 2500.0, "items compare ignoring case"},
        {"TI03", 0, false, 0, -1.0, "no material record: no per-material value"},
        {"TI06", 10, true, 1, 6.0, "size 10 against keys 20, 50, open"},
        {"TI06", 25, true, 1, 6.1, "size 25"},
        {"TI06", 100, true, 1, 6.2, "size 100: the open range"},
        {"TI06", 20, true, 1, 6.0, "a size equal to a key takes its row"},
        {"TI06", 3e9, true, 0, -1.0, "above every key"},
        {"ti06", 10, true, 0, -1.0, "rules compare exactly: lower case finds nothing"},
        {"TI07", 10, true, 1, 7.0, "the first rule holding the item"},
        {"TI07CC2", 10, true, 1, 70.0, "the code names its rule after CC"},
        {"TI07CC9", 10, true, 0, -1.0, "a rule that is not there"},
        {"TI99", 0, true, 0, -1.0, "nothing of that code"},
    };
    for (const Case& c : cases) {
        // The start value is set again for each case, so that a miss can be told from a value left
        // over by the case before.
        double value = -1.0;
        EXPECT_EQ(table->findTool(c.code, value, c.size, c.withRecord ? steel : nullptr), c.found) << c.why;
        EXPECT_DOUBLE_EQ(value, c.value) << c.why << " (a miss leaves the value untouched)";
    }

    int passes = 0;
    EXPECT_EQ(table->findToolInt("TI05", passes, 0, nullptr), 1);
    EXPECT_EQ(passes, 2) << "2.9 is truncated toward zero";
    // A negative value separates truncation from rounding down: -2.9 must give -2, where a floor
    // would give -3. Index 2 is TI05, the third tool inserted.
    table->tools.at(2)->number = -2.9;
    table->findToolInt("TI05", passes, 0, nullptr);
    EXPECT_EQ(passes, -2);

    String text("untouched");
    // TI90 is the third item, so its text is texts[2], "P7". The number at the same position plays
    // no part.
    EXPECT_EQ(table->findText("ti90", text, 0.0, steel), 1);
    EXPECT_STREQ(text.c_str(), "P7");
    EXPECT_EQ(table->findText("TI06", text, 30.0, steel), 1);
    EXPECT_STREQ(text.c_str(), "t");
    // All three outputs start at -1, a value no hit can leave. TI07 is item 1 in CC1 but item 0 in
    // CC2, so the 0 below shows that the item position counts within the rule that was found.
    int rule = -1, item = -1, row = -1;
    EXPECT_EQ(table->ruleRowByNumber("TI07CC2", 5.0, steel, rule, item, row), 1);
    EXPECT_EQ(rule, 1);
    EXPECT_EQ(item, 0);
    EXPECT_EQ(row, 0);
}

// A rule table is keyed either by numbers or by texts, and byText says which. Text keys pick the
// row of the equal text, without ranges or an open end.
TEST(ToolLookup, TextKeyedRulesAndCollectedKeys)
{
    Prepare();
    std::unique_ptr<ToolTable> table = LookupTable();
    ToolMaterialRecord* steel = table->materialRecords.at(0);
    ToolRuleTable& byText = *steel->ruleTables.at(1);
    // The table is changed over in place: the number keys and their rows go first, so that the new
    // text keys and rows pair up from position 0, Hole with 71 and Slot with 72.
    byText.keys.clear();
    byText.rows.deleteAllObjects();
    byText.byText = 1;
    byText.textKeys = {String("Hole"), String("Slot")};
    byText.rows.insertAt(Row({71.0}));
    byText.rows.insertAt(Row({72.0}));

    double value = 0.0;
    EXPECT_EQ(table->findToolByText("TI07CC2", value, "Slot", steel), 1);
    EXPECT_DOUBLE_EQ(value, 72.0);
    EXPECT_EQ(table->findToolByText("TI07CC2", value, "slot", steel), 0) << "text keys compare exactly";
    String text;
    EXPECT_EQ(table->findTextByText("TI07CC2", text, "Hole", steel), 1);
    EXPECT_STREQ(text.c_str(), "t");

    std::vector<double> keys;
    // The rule code is matched ignoring case here, unlike the item codes of rules in findTool,
    // where "ti06" finds nothing. The result is the number of keys collected, 2 of the 3 stored.
    EXPECT_EQ(table->collectRuleKeys("cc1", keys, steel), 2);
    EXPECT_EQ(keys, (std::vector<double>{20.0, 50.0})) << "the open range is no key to offer";
    std::vector<String> textKeys;
    EXPECT_EQ(table->collectRuleTextKeys("CC2", textKeys, steel), 2);
    // Keys belong to a material record, so without one there is nothing to collect, even though
    // the rule CC1 exists in the table.
    EXPECT_EQ(table->collectRuleKeys("CC1", keys, nullptr), 0);
}

TEST(ToolLookup, MaterialSelectionByNameAndThickness)
{
    Prepare();
    // Each material has a name and its gauges as pairs of thickness and gauge number. Selection by
    // index and gaugeText below depend on this table.
    TestMaterialTable materials({{"Mild Steel", {{1.0, 20}, {2.0, 14}}}, {"Alu", {{1.0, 18}}}});
    std::unique_ptr<ToolTable> table = LookupTable();
    ToolMaterialRecord* steel = table->materialRecords.at(0);
    // The three bare new expressions leak nothing: each record puts itself into the table, which
    // the count of 4 confirms. The two Alu records lie 0.25 above and 0.25 below 1.0, to force a
    // tie.
    new ToolMaterialRecord(*table, "Stainless", 1.0006);
    new ToolMaterialRecord(*table, "Alu", 1.25);
    new ToolMaterialRecord(*table, "Alu", 0.75);
    EXPECT_EQ(table->materialRecords.count(), 4);

    EXPECT_EQ(table->selectMaterialByName("Mild Steel", 1.0, 0), steel) << "1.0004 is within 0.0005 of 1.0";
    EXPECT_EQ(table->selectMaterialByName("mild steel", 1.0, 0), nullptr) << "names compare exactly";
    EXPECT_EQ(table->selectMaterialByName("Stainless", 1.0, 0), nullptr) << "1.0006 is not";
    EXPECT_EQ(table->materialRecords.count(), 4) << "a selection without the create flag adds nothing";

    // The last argument receives the distance, not the thickness. The nearest search has no
    // tolerance, so it returns a record 0.25 away which selectMaterialByName refuses.
    double best = 0.0;
    ToolMaterialRecord* nearest = table->nearestMaterialRecord("Alu", 1.0, best);
    EXPECT_EQ(nearest, table->materialRecords.at(2)) << "of two at the same distance the first";
    EXPECT_DOUBLE_EQ(best, 0.25);
    EXPECT_EQ(table->selectMaterialByName("Alu", 1.0, 0), nullptr);

    // The Stainless record of 1.0006 is 0.0006 away and does not count as 1.0, so the create flag
    // makes a fifth record instead of returning that one.
    ToolMaterialRecord* made = table->selectMaterialByName("Stainless", 1.0, 1);
    ASSERT_NE(made, nullptr);
    EXPECT_EQ(table->materialRecords.count(), 5);
    EXPECT_EQ(made->rows.at(0)->numbers.size(), 3u) << "a row for the table's three items";
    EXPECT_STREQ(made->rows.at(0)->texts[0].c_str(), DefaultToolText());
    EXPECT_EQ(made->ruleTables.count(), 2) << "a table per rule";

    EXPECT_EQ(table->selectMaterial(0, 0, 0), steel) << "material 0, gauge 0 is Mild Steel 1.0";
    EXPECT_EQ(table->selectMaterial(0, 5, 0), nullptr) << "a gauge the material table does not have";

    // The new record takes its values from a record of the same material name at another
    // thickness. With no Brass record there is nothing to copy, so the result is null and nothing
    // is made.
    ToolMaterialRecord* like = table->addMaterialRecordLike("Mild Steel", 3.0);
    ASSERT_NE(like, nullptr);
    EXPECT_DOUBLE_EQ(like->thickness, 3.0);
    EXPECT_EQ(like->rows.at(0)->numbers, steel->rows.at(0)->numbers);
    EXPECT_EQ(table->addMaterialRecordLike("Brass", 1.0), nullptr);

    EXPECT_STREQ(steel->gaugeText().c_str(), "20");
    // The gauge text is looked up in the material table at each call, not kept in the record. Once
    // Mild Steel is erased, the same record shows "0".
    TestMaterials().erase(TestMaterials().begin());
    EXPECT_STREQ(steel->gaugeText().c_str(), "0") << "the material was deleted";
}

// Keys and rows must stay parallel through each edit, and the open range has to remain so that any
// size above the last key still finds a row.
TEST(RuleTableEdits, KeysSplitRangesAndTheOpenRangeStays)
{
    Prepare();
    // Catches the messages shown during the test, so that the refusal to remove the open range can
    // be checked by its number.
    Messages messages;
    ToolRuleTable table;
    EXPECT_EQ(table.insertNumberKey(OpenRangeKey, 1), 0);
    EXPECT_DOUBLE_EQ(table.rows.at(0)->numbers[0], 0.0);
    EXPECT_STREQ(table.rows.at(0)->texts[0].c_str(), DefaultToolText());
    table.rows.at(0)->numbers[0] = 2.0;
    table.rows.at(0)->texts[0] = "open";
    // Key 20 goes in front of the open range, so the result is position 0 and the open row moves
    // to 1. Row 0 starts as a copy of it and is then set to 1.0, to keep the two apart.
    EXPECT_EQ(table.insertNumberKey(20.0, 1), 0);
    table.rows.at(0)->numbers[0] = 1.0;

    // 30 lies above 20 and so splits the open range. The new row 1 copies the open row's 2.0 and
    // "open", not the 1.0 of the row for 20.
    EXPECT_EQ(table.insertNumberKey(30.0, 1), 1);
    EXPECT_EQ(table.keys, (std::vector<double>{20.0, 30.0, OpenRangeKey}));
    EXPECT_DOUBLE_EQ(table.rows.at(1)->numbers[0], 2.0) << "the new range starts as the range it split";
    EXPECT_STREQ(table.rows.at(1)->texts[0].c_str(), "open");
    EXPECT_EQ(table.insertNumberKey(30.0, 1), 1) << "an existing key";
    EXPECT_EQ(table.rows.count(), 3) << "adds no row";

    EXPECT_EQ(table.removeKey(2), 0);
    EXPECT_TRUE(messages.showed(2424));
    EXPECT_EQ(table.keys.size(), 3u) << "the open range stays";
    // A successful removal returns the number of keys left, here 30 and the open range. The row of
    // key 20 goes with its key, so row 0 is now the one for 30, with 2.0.
    EXPECT_EQ(table.removeKey(0), 2);
    EXPECT_EQ(table.rows.count(), 2);
    EXPECT_DOUBLE_EQ(table.rows.at(0)->numbers[0], 2.0);

    ToolRuleTable byText;
    EXPECT_EQ(byText.insertTextKey("Hole2", 1), 0);
    EXPECT_EQ(byText.insertTextKey("Hole10", 1), 1) << "natural order: 2 before 10";
    EXPECT_EQ(byText.insertTextKey("hole2", 1), 0) << "equal ignoring case goes before";
    // An exact match is found before anything is inserted, so the second "hole2" returns its
    // position and the table stays at three rows.
    EXPECT_EQ(byText.insertTextKey("hole2", 1), 0) << "the same text again";
    EXPECT_EQ(Texts(byText.textKeys), (std::vector<std::string>{"hole2", "Hole2", "Hole10"}));
    EXPECT_EQ(byText.rows.count(), 3);
    EXPECT_EQ(byText.byText, 1);
    EXPECT_EQ(byText.insertNumberKey(5.0, 1), -1) << "a text-keyed table takes no number key";
    // The result counts number keys, which a text-keyed table does not have. So 0 is no refusal
    // here, unlike for the open range above; the sizes of textKeys tell that the row went.
    EXPECT_EQ(byText.removeKey(2), 0) << "no number keys left";
    EXPECT_EQ(byText.textKeys.size(), 2u) << "a text table's last row may go";
}

// Nesting and NC output read one machine's tables from several workers at once: each works on its own
// material, and neither may ever read the other's values.
TEST(ToolLookup, TwoThreadsOnDifferentMaterialsOfOneMachineKeepTheirOwnValues)
{
    Prepare();
    TestMaterialTable materials({{"Mild Steel", {{1.0, 20}}}, {"Stainless", {{2.0, 14}}}});
    Machine machine;
    // The machine owns the table after insertAt. The raw pointer is kept to fill the records and
    // to count them at the end, while the machine is still alive.
    ToolTable* table = new ToolTable("Plasma");
    table->stem = "CT1";
    table->items.insertAt(new ToolItem("TI04", "Kerf", ToolKindNumber));
    table->rules.insertAt(Rule("CC1", {"TI07"}));
    machine.toolTables.insertAt(table);
    machine.ensureDefaultTools();
    for (auto [name, thickness, kerf, pierce] :
         {std::tuple{"Mild Steel", 1.0, 1.2, 10.0}, std::tuple{"Stainless", 2.0, 2.4, 20.0}}) {
        ToolMaterialRecord* record = new ToolMaterialRecord(*table, name, thickness);
        record->rows.at(0)->numbers = {kerf};
        record->ruleTables.at(0)->keys = {OpenRangeKey};
        record->ruleTables.at(0)->rows.insertAt(Row({pierce}));
    }

    std::atomic<bool> go{false};
    std::atomic<int> wrong{0};
    // The worker captures locals by reference, so both threads must be joined before the test
    // returns.
    auto worker = [&](int material, double kerf, double pierce) {
        ToolTable& shared = *machine.toolTable(machine.findToolTable("CT1", true));
        // Both threads wait here until they have been started, so that their loops overlap.
        // Without the wait the first could be far ahead before the second begins.
        while (!go.load())
            std::this_thread::yield();
        for (int i = 0; i < 100000; ++i) {
            // The create flag is 0: a selection that added a record would change the shared array
            // under the other thread.
            const ToolMaterialRecord* record = shared.selectMaterial(material, 0, 0);
            double k = 0.0;
            double p = 0.0;
            // Exact comparison is right here, because the expected numbers are the same literals
            // that were stored and no arithmetic comes between. Reading the other material's
            // record would give 2.4 instead of 1.2, or 20 instead of 10.
            if (!shared.findTool("TI04", k, 0.0, record) || k != kerf || !shared.findTool("TI07", p, 5.0, record)
                || p != pierce)
                wrong.fetch_add(1);
        }
    };
    std::thread a(worker, 0, 1.2, 10.0);
    std::thread b(worker, 1, 2.4, 20.0);
    go.store(true);
    a.join();
    b.join();
    EXPECT_EQ(wrong.load(), 0);
    EXPECT_EQ(table->materialRecords.count(), 2) << "the lookups changed nothing";
}

}  // namespace
