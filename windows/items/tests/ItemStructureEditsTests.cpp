// The item structure's rules on a user-defined item without a window: a dimension a connector uses stays,
// a removal keeps the connectors on the same dimensions, the offered names, the unit option, the seams'
// ends and the buttons each tab allows.

#include "windows/items/ItemStructureEdits.h"

#include "ItemWindowsTestKit.h"
#include "foundation/Dictionary.h"
#include "items/model/Option.h"
#include "items/model/Parameter.h"
#include "items/nonduct/ItemClass1263.h"
#include "jobs/JobItem.h"
#include "tables/components/ConnectorReference.h"
#include "tables/components/SeamReference.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

namespace {

// A rectangular straight made by hand: width, second side and length, two ends sized by the first two,
// one seam between them.
std::unique_ptr<JobItem> FreeStraight()
{
    itemtests::RegisterItemWindowTestClasses();
    auto jobItem = std::make_unique<JobItem>();
    jobItem->categoryBits = JobCategoryRunTimeParameters;
    // The item is attached to the job item before it is built. The tests rely on the connectors
    // and the seam being found on the job item, with the matching pairs on the item itself.
    auto* item = new ItemClass1263(999);
    jobItem->setItem(item);
    item->buildRectangularStraight();
    return jobItem;
}

// Copies the rows into standard strings, so that whole lists can be compared at once and are
// printed readably when they differ.
std::vector<std::string> Rows(JobItem& jobItem, int tab)
{
    std::vector<std::string> out;
    for (const String& row : ItemStructureRows(jobItem, tab))
        out.emplace_back(row.c_str());
    return out;
}

// Positions count from zero: 0 is the width, 1 the second side, 2 the length. A label identifies a
// dimension even after a removal has shifted its position.
std::string LabelOfParameter(const Item& item, int index)
{
    String name;
    item.parameter(index)->displayName(name);
    return name.c_str();
}

}  // namespace

TEST(ItemStructureEdits, ADimensionAConnectorUsesIsRefusedNamingTheConnectorFromOne)
{
    auto jobItem = FreeStraight();
    Item& item = *jobItem->item;
    ASSERT_EQ(item.parameters.count(), 3);
    ASSERT_EQ(item.connectorPairs.size(), 2u);
    // The second end sized by the length instead: the second side is used by the first end only.
    item.connectorPairs[0] = {0, 0};
    // A pair holds the positions of the dimensions that size one end. Position 1 now stands only
    // in the second pair, so the refusal must name connector 2, counted from one. That leaves 0
    // free to mean that no connector is in the way.
    item.connectorPairs[1] = {2, 1};
    const StructureRemoval refused = RemoveStructureRow(*jobItem, StructureParameters, 1);
    EXPECT_EQ(refused.usedByConnector, 2);
    // A refusal selects no row and leaves all three dimensions in place.
    EXPECT_EQ(refused.select, -1);
    EXPECT_EQ(item.parameters.count(), 3);
}

TEST(ItemStructureEdits, ARemovedDimensionLeavesTheConnectorsOnTheSameDimensions)
{
    auto jobItem = FreeStraight();
    Item& item = *jobItem->item;
    // Both ends sized by the length (stored 2), the second side (stored 1) free.
    item.connectorPairs[0] = {2, 0};
    item.connectorPairs[1] = {0, 2};
    // The labels are read before the removal, because position 2 no longer exists after it.
    const std::string length = LabelOfParameter(item, 2);
    const std::string width = LabelOfParameter(item, 0);
    // Taking out position 1 moves the length from 2 to 1, so the pairs {2, 0} and {0, 2} must
    // become {1, 0} and {0, 1}. Pairs left unchanged would point past the end of the two remaining
    // dimensions.
    const StructureRemoval removed = RemoveStructureRow(*jobItem, StructureParameters, 1);
    ASSERT_EQ(removed.usedByConnector, 0);
    // The selection stays at the removed position, where the row that followed now stands.
    EXPECT_EQ(removed.select, 1);
    ASSERT_EQ(item.parameters.count(), 2);
    EXPECT_EQ(LabelOfParameter(item, item.connectorPairs[0].first), length);
    EXPECT_EQ(LabelOfParameter(item, item.connectorPairs[0].second), width);
    EXPECT_EQ(LabelOfParameter(item, item.connectorPairs[1].second), length);
    // The letters follow the closed-up positions; the last row removed selects the new last.
    EXPECT_EQ(Rows(*jobItem, StructureParameters),
              (std::vector<std::string>{"A " + width, "B " + length}));
    // Both ends are put on the width so that position 1 is free to go. One row remains, so the
    // selection falls back to 0.
    item.connectorPairs = {{0, 0}, {0, 0}};
    EXPECT_EQ(RemoveStructureRow(*jobItem, StructureParameters, 1).select, 0);
}

TEST(ItemStructureEdits, OnlyTheOfferedNamesTakeALabelAndOnlyTheUnitNameAddsAnOption)
{
    auto jobItem = FreeStraight();
    Item& item = *jobItem->item;
    const std::string diameter = DictionaryText(ItemClass1263::LabelDiameter);
    // The blanks around the name are trimmed before it is compared. An offered name is stored as
    // its label number with no text of its own, any other name as text with label -1, and a name
    // of blanks alone is refused with -1. The first new row is 3 because the straight already has
    // 0 to 2.
    EXPECT_EQ(AddStructureParameter(*jobItem, ("  " + diameter + " ").c_str()), 3);
    EXPECT_EQ(item.parameter(3)->label, ItemClass1263::LabelDiameter);
    EXPECT_TRUE(item.parameter(3)->text.isEmpty());
    EXPECT_EQ(AddStructureParameter(*jobItem, "Flange"), 4);
    EXPECT_EQ(item.parameter(4)->label, -1);
    EXPECT_STREQ(item.parameter(4)->text.c_str(), "Flange");
    EXPECT_EQ(AddStructureParameter(*jobItem, "   "), -1);

    struct OptionCase {
        std::string name;
        int added;
    };
    const std::string unit = DictionaryText(ItemClass1263::LabelUnitOption);
    // All cases run on the same item, so their order counts: the unit name is added at position 0
    // the first time and refused the second time because it is already there. The name with an "s"
    // added shows that the whole name must match.
    for (const OptionCase& c : std::vector<OptionCase>{{"Flange", -1}, {"", -1}, {unit + "s", -1}, {unit, 0}, {unit, -1}})
        EXPECT_EQ(AddStructureOption(*jobItem, c.name.c_str()), c.added) << c.name;
    ASSERT_EQ(item.options.count(), 1);
    EXPECT_EQ(Rows(*jobItem, StructureOptions), std::vector<std::string>{unit});
}

TEST(ItemStructureEdits, ANewSeamJoinsTheFirstTwoConnectorsOrWhatThereIs)
{
    struct SeamCase {
        int connectors;
        int kind;
        int number;
    };
    // The seam's two fields take the positions of the connectors it joins: 0 and 1 when there are
    // two, 0 twice when there is one, and -1 twice when there is none.
    for (const SeamCase& c : std::vector<SeamCase>{{2, 0, 1}, {1, 0, 0}, {0, -1, -1}}) {
        auto jobItem = FreeStraight();
        // Removing row 0 repeatedly works because the remaining connectors move up. Each removal
        // must shrink the connectors, the second-pass connectors and the item's pairs together,
        // which the assertions below check.
        while (jobItem->connectors.count() > c.connectors)
            RemoveStructureRow(*jobItem, StructureConnectors, 0);
        ASSERT_EQ(jobItem->secondPassConnectors.count(), c.connectors);
        ASSERT_EQ(int(jobItem->item->connectorPairs.size()), c.connectors);
        // The straight already has one seam at 0, so the new one is at 1, in the second-pass list
        // as well.
        EXPECT_EQ(AddStructureSeam(*jobItem), 1) << c.connectors;
        const SeamReference* seam = jobItem->seams.at(1);
        EXPECT_EQ(seam->seamKind, c.kind) << c.connectors;
        EXPECT_EQ(seam->seamNumber, c.number) << c.connectors;
        EXPECT_EQ(jobItem->secondPassSeams.count(), 2);
    }
}

TEST(ItemStructureEdits, AConnectorIsDeclaredAndChangedOnBothSides)
{
    auto jobItem = FreeStraight();
    Item& item = *jobItem->item;
    // The round end is sized by the length at position 2, with -1 in the second place. It becomes
    // connector 2 counted from zero, which its row shows as "C3".
    EXPECT_EQ(AddStructureConnector(*jobItem, StructureKindRound, {2, -1}), 2);
    ASSERT_EQ(item.connectorPairs.size(), 3u);
    EXPECT_EQ(item.connectorPairs[2].first, 2);
    EXPECT_EQ(jobItem->connectors.at(2)->sectionType, StructureKindRound);
    EXPECT_EQ(jobItem->secondPassConnectors.count(), 3);
    const std::vector<std::string> rows = Rows(*jobItem, StructureConnectors);
    ASSERT_EQ(rows.size(), 3u);
    EXPECT_NE(rows[2].find(std::string("C3 ") + DictionaryText(142)), std::string::npos) << rows[2];

    // Declaring over an existing position replaces the section type in both connector lists and
    // the pair on the item, and returns that position. Position 5 lies beyond the three connectors
    // and gives -1.
    EXPECT_EQ(DeclareStructureConnector(*jobItem, 0, StructureKindOval, {1, 0}), 0);
    EXPECT_EQ(item.connectorPairs[0].first, 1);
    EXPECT_EQ(jobItem->connectors.at(0)->sectionType, StructureKindOval);
    EXPECT_EQ(jobItem->secondPassConnectors.at(0)->sectionType, StructureKindOval);
    EXPECT_EQ(DeclareStructureConnector(*jobItem, 5, StructureKindOval, {1, 0}), -1);
}

TEST(ItemStructureEdits, MovesExchangePositionsAndARenameToTheLabelClearsTheOwnText)
{
    auto jobItem = FreeStraight();
    Item& item = *jobItem->item;
    const std::string width = LabelOfParameter(item, 0);
    // A move returns the new position. It changes the order of the rows but not the item's own
    // parameter order, so row 1 now shows parameter 0. That is why the renames below address row 1
    // and check parameter 0.
    EXPECT_EQ(MoveStructureParameter(*jobItem, 0, 1), 1);
    EXPECT_EQ(StructureParameterAt(*jobItem, 1), item.parameter(0));
    // The first row cannot go up and the last cannot go down; both give -1.
    EXPECT_EQ(MoveStructureParameter(*jobItem, 0, -1), -1);
    EXPECT_EQ(MoveStructureParameter(*jobItem, 2, 1), -1);

    EXPECT_EQ(RenameStructureParameter(*jobItem, 1, " Inner width "), 1);
    EXPECT_STREQ(item.parameter(0)->text.c_str(), "Inner width");
    // Typing the label's own wording drops the separate text, so the name comes from the label
    // again.
    RenameStructureParameter(*jobItem, 1, width.c_str());
    EXPECT_TRUE(item.parameter(0)->text.isEmpty());
}

TEST(ItemStructureEdits, EachTabEnablesItsButtons)
{
    struct ButtonCase {
        int tab;
        int selected;
        int rows;
        ItemStructureButtons expected;
    };
    // The flags run add, remove, edit, up, down. Removing needs a selected row, and editing is
    // offered for dimensions and connectors but not for options or seams. Only dimensions can be
    // moved: of three rows, row 0 has no up and row 2 no down.
    const std::vector<ButtonCase> cases = {
        {StructureParameters, -1, 3, {true, false, false, false, false}},
        {StructureParameters, 0, 3, {true, true, true, false, true}},
        {StructureParameters, 1, 3, {true, true, true, true, true}},
        {StructureParameters, 2, 3, {true, true, true, true, false}},
        {StructureOptions, 0, 2, {true, true, false, false, false}},
        {StructureConnectors, 1, 2, {true, true, true, false, false}},
        {StructureConnectors, -1, 2, {true, false, false, false, false}},
        {StructureSeams, 0, 1, {true, true, false, false, false}},
    };
    for (const ButtonCase& c : cases) {
        const ItemStructureButtons b = ItemStructureButtonStates(c.tab, c.selected, c.rows);
        // As vectors the five flags are compared in one step, and a mismatch prints them all.
        const std::vector<bool> got = {b.add, b.remove, b.edit, b.up, b.down};
        const std::vector<bool> want = {c.expected.add, c.expected.remove, c.expected.edit, c.expected.up,
                                        c.expected.down};
        EXPECT_EQ(got, want) << c.tab << " " << c.selected;
    }
}
