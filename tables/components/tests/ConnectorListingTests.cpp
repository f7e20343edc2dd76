// What the connector list, picker and cell show without a window: the group headings of the list (none
// without groups; one grouped record brings its heading and the no-group heading), the picker's natural
// order, the cell's texts, Combine's rows and the printout's blocks.

#include "ComponentTestKit.h"

#include "controls/ReportRows.h"
#include "database/TablePrintout.h"
#include "foundation/Dictionary.h"
#include "tables/components/ConnectorListing.h"

#include <memory>

using namespace componenttest;

namespace {

// The fixture works on the connector table of the base class through two helpers. Records are
// named in the tests by table index, which starts at 1 and follows the order of the add calls, so
// inserting a call in the middle of a test shifts the indices after it.
class ConnectorListingTest : public ComponentFolderTest {
protected:
    // A record of the kind named so, with the group, in the table's first free slot; answers its index.
    int add(int kind, const char* name, const char* group = "")
    {
        // The casts give the branches one type, as the conditional operator needs. A kind that is
        // neither rectangular nor circular makes an oval.
        Connector* record = kind == ConnectorRectangular ? static_cast<Connector*>(new RectangularConnector(name))
                          : kind == ConnectorCircular    ? static_cast<Connector*>(new CircularConnector(name))
                                                         : static_cast<Connector*>(new OvalConnector(name));
        record->group = group;
        // The table is handed the raw pointer and the tests never delete it. Later they reach the
        // record again through its index.
        return connectors().add(record);
    }
    static std::vector<std::string> shownRows(ReportListModel& list)
    {
        std::vector<std::string> out;
        // Headings get the prefix "# ", so one comparison of strings checks the texts, the order
        // and which rows are headings.
        for (int i = 0; i < list.rowCount(); ++i)
            out.push_back(std::string(list.row(i)->isGroup() ? "# " : "") + list.row(i)->text.c_str());
        return out;
    }
};

TEST_F(ConnectorListingTest, TheListShowsGroupHeadingsOnlyWhenSomeRecordHasAGroup)
{
    add(ConnectorRectangular, "F30");
    add(ConnectorRectangular, "F20");
    add(ConnectorCircular, "R1", "Round only");
    ReportListModel list;
    ConnectorGroups groups = FillConnectorRows(list, connectors(), ConnectorRectangular, ConnectorPageDimensions);
    EXPECT_FALSE(groups.showsHeadings()) << "the grouped record is of another kind";
    EXPECT_EQ(shownRows(list), (std::vector<std::string>{"F30", "F20"})) << "slot order, no headings";

    // Index 2 is F20. Giving it a group is enough to put F30, which has none, under a heading of
    // its own ahead of the named groups.
    connectors().recordOrNull(2)->group = "Flanges";
    // The same list is filled again and then holds just the rows of this call, so a fill replaces
    // the earlier rows.
    groups = FillConnectorRows(list, connectors(), ConnectorRectangular, ConnectorPageDimensions);
    const std::string noGroup = DictionaryText(4644);
    EXPECT_EQ(shownRows(list), (std::vector<std::string>{"# " + noGroup, "F30", "# Flanges", "F20"}));

    // Every record grouped: no no-group heading; the groups in natural order, ignoring case.
    connectors().recordOrNull(1)->group = "group 10";
    // "Group 9" and "group 10" test two rules at once: compared character by character without
    // case, "group 10" would come first because 1 is less than 9. As numbers, 9 goes before 10.
    add(ConnectorRectangular, "F40", "Group 9");
    FillConnectorRows(list, connectors(), ConnectorRectangular, ConnectorPageDimensions);
    EXPECT_EQ(shownRows(list),
              (std::vector<std::string>{"# Flanges", "F20", "# Group 9", "F40", "# group 10", "F30"}));
}

TEST_F(ConnectorListingTest, ThePickerOrdersNamesNaturallyAndTheCellNamesWhatItHolds)
{
    add(ConnectorRectangular, "A10");
    add(ConnectorRectangular, "a2");
    add(ConnectorCircular, "A1");
    add(ConnectorRectangular, "B");
    // The result holds table indices, not positions: a2 is record 2, A10 is record 1 and B is
    // record 4. Kind 0 lets every kind in, which puts the circular A1, record 3, in front.
    EXPECT_EQ(ConnectorsByName(connectors(), ConnectorRectangular), (std::vector<int>{2, 1, 4}));
    EXPECT_EQ(ConnectorsByName(connectors(), 0), (std::vector<int>{3, 2, 1, 4}));

    connectors().recordOrNull(4)->origin = "JOB7";
    const std::string none = DictionaryText(38);
    // A cell index need not name a record. Index 0 gives the plain text for none, 9 lies beyond
    // the four records and gets a star after it, and the two negative values have texts of their
    // own. An origin follows the name in braces.
    struct Case {
        int index;
        std::string text;
    } cases[] = {{1, "A10"}, {4, "B {JOB7}"}, {0, none}, {9, none + "*"}, {-100000, DictionaryText(2463)},
                 {-1000000, DictionaryText(44)}};
    for (const Case& c : cases)
        EXPECT_EQ(ConnectorIndexText(connectors(), c.index).c_str(), c.text) << c.index;
}

TEST_F(ConnectorListingTest, CombiningPutsTheRowsOfEachRecordUnderItsNameNumber)
{
    // The number is the first run of digits in the name, so X7Y8 gives 7 and not 78. A name
    // without digits, or an empty one, gives 0.
    struct Case {
        const char* name;
        int number;
    } names[] = {{"FLANGE 30", 30}, {"F40", 40}, {"NONE", 0}, {"X7Y8", 7}, {"", 0}};
    for (const Case& c : names)
        EXPECT_EQ(ConnectorNameNumber(String(c.name)), c.number) << c.name;

    auto first = std::make_unique<RectangularConnector>("TDC 40");
    auto second = std::make_unique<RectangularConnector>("TDC 30");
    for (Connector* r : {static_cast<Connector*>(first.get()), static_cast<Connector*>(second.get())}) {
        // A new record already has one draw row, and the next lines write into it without adding
        // any.
        ASSERT_EQ(r->drawParameters->listCount(), 1);
        r->drawParameters->list(0)->value(DrawConditionFirst) = DrawRowAnySize;
        // The value marks where a row came from: TDC 40 gets 4 and TDC 30 gets 3.
        r->drawParameters->list(0)->value(DrawValueFirst) = ConnectorNameNumber(r->name) / 10.0;
    }
    first->group = "Flanges";
    // The sources go in as 40, then 30, yet the combined rows come out as 30, then 40, so rows are
    // sorted by limit. The caller owns the result.
    std::unique_ptr<Connector> combined(CombineConnectors({first.get(), second.get()}));
    ASSERT_TRUE(combined);
    EXPECT_STREQ(combined->name.c_str(), "COMBINED");
    EXPECT_EQ(combined->kind, ConnectorRectangular);
    EXPECT_STREQ(combined->group.c_str(), "Flanges") << "a clone of the first";
    ASSERT_EQ(combined->drawParameters->listCount(), 2);
    EXPECT_EQ(combined->drawParameters->list(0)->valueOf(DrawConditionFirst), 30);
    EXPECT_EQ(combined->drawParameters->list(0)->valueOf(DrawValueFirst), 3);
    EXPECT_EQ(combined->drawParameters->list(1)->valueOf(DrawConditionFirst), 40);
    EXPECT_EQ(combined->drawParameters->list(1)->valueOf(DrawValueFirst), 4);
    EXPECT_EQ(first->drawParameters->list(0)->valueOf(DrawConditionFirst), DrawRowAnySize) << "sources unchanged";

    // A row with a limit of its own keeps it; one record alone combines nothing.
    second->drawParameters->list(0)->value(DrawConditionFirst) = 500;
    // With its name number the second source would give 30 and stay first. It keeps 500 and so
    // moves behind 40.
    combined.reset(CombineConnectors({first.get(), second.get()}));
    EXPECT_EQ(combined->drawParameters->list(0)->valueOf(DrawConditionFirst), 40);
    EXPECT_EQ(combined->drawParameters->list(1)->valueOf(DrawConditionFirst), 500);
    EXPECT_EQ(CombineConnectors({first.get()}), nullptr);
}

TEST_F(ConnectorListingTest, ColumnsFollowKindAndPageAndSortByValue)
{
    const int f = add(ConnectorRectangular, "F");
    const int r = add(ConnectorCircular, "R");
    auto& flange = static_cast<RectangularConnector&>(*connectors().recordOrNull(f));
    flange.sizeB = 30;
    flange.maximumOn = 1;
    EXPECT_EQ(ConnectorColumnCount(ConnectorRectangular, ConnectorPageDimensions), 13);
    EXPECT_EQ(ConnectorColumnCount(ConnectorCircular, ConnectorPageDimensions), 7);
    EXPECT_EQ(ConnectorColumnCount(ConnectorOval, ConnectorPageDrawing), 5);
    EXPECT_STREQ(ConnectorColumnHeading(ConnectorRectangular, ConnectorPageDimensions, 1).c_str(), DictionaryText(199));
    // The literal is split after \xAB because a hex escape takes in all hex digits that follow it,
    // and the F of Flange is one.
    EXPECT_STREQ(ConnectorColumnHeading(ConnectorCircular, ConnectorPageDrawing, 1).c_str(),
                 "\xAB" "Flange Colour" "\xBB");
    EXPECT_STREQ(ConnectorCellText(flange, ConnectorPageDimensions, 11).c_str(), DictionaryText(66)) << "maximum on";
    EXPECT_STREQ(ConnectorCellText(flange, ConnectorPageDimensions, 0).c_str(), "F");
    // Column 20 is past the seven columns of this kind and page, and gives an empty text.
    EXPECT_STREQ(ConnectorCellText(*connectors().recordOrNull(r), ConnectorPageDimensions, 20).c_str(), "");

    // Size B sorts by value, not by its text: 5 before 30.
    RectangularConnector smaller("S");
    smaller.sizeB = 5;
    EXPECT_LT(CompareConnectorRows(smaller, flange, ConnectorPageDimensions, 1), 0);
    EXPECT_GT(CompareConnectorRows(flange, smaller, ConnectorPageDimensions, 1), 0);
}

TEST_F(ConnectorListingTest, ThePrintoutHasOneBlockAndPageBreakPerRecord)
{
    add(ConnectorRectangular, "F1");
    add(ConnectorOval, "O1");
    TablePrintout out(DictionaryText(186));
    PrintConnectors(out, {connectors().recordOrNull(1), connectors().recordOrNull(2)});
    // Each record adds three pieces, with its grid second and its page break third, so piece 3
    // opens the second record.
    ASSERT_EQ(out.pieces.size(), 6u);
    EXPECT_EQ(out.pieces[2].kind, TablePrintPiece::PageBreak);
    EXPECT_EQ(out.pieces[2].value, 1);
    String heading;
    heading.format("\n%s \"%s\"", DictionaryText(132), "O1");
    EXPECT_STREQ(out.pieces[3].text.c_str(), heading.c_str());
    const TablePrintGrid& rect = out.pieces[1].grid;
    // This has to stop the test on failure, since row 13 is read below. The dimension rows fill
    // rows 1 to 12, which leaves the first cell of row 13 empty while its ancillary cell still has
    // text.
    ASSERT_EQ(rect.rows.size(), 14u) << "the heading row and the 13 ancillary rows beside 12 dimension rows";
    EXPECT_STREQ(rect.rows[1][0].c_str(), DictionaryText(199));
    EXPECT_STREQ(rect.rows[13][3].c_str(), DictionaryText(3682));
    EXPECT_STREQ(rect.rows[13][0].c_str(), "");
}

}  // namespace
