// The lead set page's data logic without a window: the kind list's entries with a custom lead found again
// by name or kept as "*old name*", a lead that keeps its shape when its custom lead has gone, and the
// question asked before a set is deleted.

#include "MachineTestKit.h"

#include "foundation/Dictionary.h"
#include "framework/tests/ModalScript.h"
#include "tables/machines/LeadSetPage.h"
#include "tables/machines/Machine.h"
#include "tables/machines/ToolDefaults.h"
#include "tables/machines/ToolTable.h"

#include <memory>
#include <string>

using namespace machinetest;

namespace {

CustomLead* NamedCustomLead(const char* name, double length)
{
    auto* lead = new CustomLead;
    lead->name = name;
    lead->path = StraightLeadShape(length);
    return lead;
}

double ShapeLength(const IslandPath* shape)
{
    if (!shape || shape->count() == 0)
        return -1;
    return shape->element(0)->endPoint().x - shape->element(0)->startPoint().x;
}

class LeadSetEditingTest : public MachineFolderTest {
protected:
    void SetUp() override
    {
        MachineFolderTest::SetUp();
        OpenTestDictionary();
        customs.insertAt(NamedCustomLead("Hook", 4));
        customs.insertAt(NamedCustomLead("Tail", 6));
    }
    DynPtrArray<CustomLead> customs{true, 8};
};

TEST_F(LeadSetEditingTest, ACustomKindIsFoundByItsNameOrKeptAsAnExtraEntry)
{
    struct Case {
        int32_t kind;
        const char* name;
        double storedLength;   // the lead's stored shape
        int32_t kindAfter;
        const char* extraName;  // null: no extra entry
    };
    const Case cases[] = {
        {101, "tail", 9, 101, nullptr},    // found ignoring case
        {101, "Hook", 9, 100, nullptr},    // the list moved: the kind follows the name
        {100, "Gone", 9, 102, "*Gone*"},   // removed or renamed: past the list, with the stored shape
        {3, "Hook", 9, 3, nullptr},        // a built-in kind is left alone
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Lead lead;
        lead.outKind = c.kind;
        lead.outName = c.name;
        lead.outShape = StraightLeadShape(c.storedLength);
        std::unique_ptr<CustomLead> extra(LeadKindCombo::findCustomKind(lead, false, &customs));
        EXPECT_EQ(lead.outKind, c.kindAfter);
        ASSERT_EQ(extra != nullptr, c.extraName != nullptr);
        if (!extra)
            continue;
        EXPECT_STREQ(extra->name.c_str(), c.extraName);
        EXPECT_DOUBLE_EQ(ShapeLength(extra->path), 9) << "the extra entry carries the stored shape";

        std::vector<LeadKindEntry> entries = LeadKindCombo::entries(&customs, extra.get());
        ASSERT_EQ(entries.size(), 9u);
        EXPECT_STREQ(entries[0].text.c_str(), TheDictionary().text(38));
        EXPECT_EQ(entries[5].kind, 5);
        EXPECT_STREQ(entries[6].text.c_str(), "Hook");
        EXPECT_EQ(entries[7].kind, 101);
        EXPECT_STREQ(entries[8].text.c_str(), "*Gone*");
        EXPECT_EQ(entries[8].kind, 102);
    }
}

TEST_F(LeadSetEditingTest, ALeadWhoseCustomLeadHasGoneKeepsItsNameAndShape)
{
    LeadTable table;
    auto* set = new LeadSet("Plasma");
    Lead& outer = set->outerLead;
    outer.inKind = 101;     // Tail: resolved afresh from the list
    outer.outKind = 102;    // past the list: keeps what it stored
    outer.outName = "Gone";
    outer.outShape = StraightLeadShape(9);
    table.insertSet(set, -1);

    LeadSetEditing edit(table, 7, &customs);
    EXPECT_EQ(edit.current, 0) << "a current position without a set becomes 0";
    edit.resolveCurrent();
    const Lead& resolved = edit.currentSet()->outerLead;
    EXPECT_STREQ(resolved.inName.c_str(), "Tail");
    EXPECT_DOUBLE_EQ(ShapeLength(resolved.inShape), 6);
    EXPECT_STREQ(resolved.outName.c_str(), "Gone");
    EXPECT_DOUBLE_EQ(ShapeLength(resolved.outShape), 9);

    // The lead's own resolution empties such a side: what the page keeps away from.
    Lead plain(outer);
    plain.resolveCustomLeads(edit.shapes());
    EXPECT_EQ(plain.outShape, nullptr);
}

TEST_F(LeadSetEditingTest, TheDeleteQuestionNamesTheStemsThatStartWithTheSet)
{
    ASSERT_EQ(db->loadAll(0), 1);
    Machine machine;
    auto* plasma = new ToolTable("Plasma fine");
    plasma->stem = "CT1";
    machine.toolTables.insertAt(plasma);
    ToolDefaults& defaults = ToolDefaultsOf(*db);
    defaults.add("CT1", "fine", "Other", "Other", 1, 1);
    defaults.add("MT", "Fine", "Other", "Other", 1, 1);
    defaults.add("CT2", "Thick", "Fine", "Fine", 1, 1);   // only the first set counts

    LeadTable table;
    table.insertSet(new LeadSet("Fine"), -1);
    table.insertSet(new LeadSet("Unused"), -1);
    LeadSetEditing edit(table, 0, &customs);
    Dictionary& dictionary = TheDictionary();
    const std::string expected = std::string(dictionary.text(266)) + " \"Fine\"?\n " + dictionary.text(2799) + "\n " +
                                 Machine::toolTypeName(0).c_str() + ": Plasma fine\n" + dictionary.text(1604) + " " +
                                 Machine::toolTypeName(1).c_str();
    EXPECT_EQ(std::string(edit.deleteQuestion(defaults, &machine).c_str()), expected);
    edit.current = 1;
    EXPECT_EQ(std::string(edit.deleteQuestion(defaults, &machine).c_str()),
              std::string(dictionary.text(266)) + " \"Unused\"?");
}

}  // namespace
