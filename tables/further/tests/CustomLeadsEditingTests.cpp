// The custom leads page's working list: deleting a lead carries the lead sets' kinds along.

#include "tables/further/CustomLeads.h"

#include "geometry/Lead.h"
#include "tables/machines/LeadTable.h"

#include <gtest/gtest.h>

namespace {

CustomLead* NamedCustomLead(const char* name)
{
    auto* lead = new CustomLead;
    lead->name = name;
    return lead;
}

// A custom lead's kind is 100 plus its index. Removing L1 moves L2 from 102 to 101 and L3 from 103
// to 102, while L0 keeps 100; the new lead then takes index 3.
TEST(CustomLeadsEditingTest, DeletingALeadRenumbersTheKindsBehindIt)
{
    LeadTable table;
    for (const char* name : {"L0", "L1", "L2", "L3"})
        table.customLeads.insertAt(NamedCustomLead(name), -1);
    auto* set = new LeadSet("Plasma");
    set->outerLead.inKind = 101;
    set->outerLead.outKind = 102;
    set->innerLead.inKind = 103;
    set->innerLead.outKind = 100;
    set->otherLead.inKind = 7;     // a built-in kind
    set->otherLead.outKind = 150;  // named no lead before either
    table.sets.insertAt(set, -1);

    CustomLeadsEditing page(table);
    ASSERT_TRUE(page.remove(1));
    EXPECT_FALSE(page.remove(9));
    // New ends up as kind 103, the number L3 had, so a set that named L3 must follow it to 102 and
    // not pick up the new lead.
    page.add(NamedCustomLead("New"));
    const auto reset = page.apply(table);

    ASSERT_EQ(table.customLeads.count(), 4);
    EXPECT_STREQ(table.customLeads.at(1)->name.c_str(), "L2");
    EXPECT_STREQ(table.customLeads.at(3)->name.c_str(), "New");
    EXPECT_EQ(set->outerLead.outKind, 101) << "102 follows its lead to 101";
    EXPECT_STREQ(set->outerLead.outName.c_str(), "L2");
    EXPECT_EQ(set->innerLead.inKind, 102);
    EXPECT_STREQ(set->innerLead.inName.c_str(), "L3");
    EXPECT_EQ(set->innerLead.outKind, 100);
    EXPECT_EQ(set->otherLead.inKind, 7);
    EXPECT_EQ(set->otherLead.outKind, 150);
    EXPECT_EQ(set->outerLead.inKind, Lead().inKind) << "the deleted lead's kind falls back to the default";
    // One entry for the set's single lost lead, with the kind it had before the deletion; 150 is
    // not reported, since it matched no lead to begin with.
    ASSERT_EQ(reset.size(), 1u);
    EXPECT_STREQ(reset[0].setName.c_str(), "Plasma");
    EXPECT_EQ(reset[0].oldKind, 101);
}

}  // namespace
