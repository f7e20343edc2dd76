// The seam list's rules without a window: which seams each notch set lists, the new seam of each set, the
// notch value that means "the allowance" in the list and the printout, and the ancillary mode's sort by
// the cost rate's index rather than its name.

#include "FurtherTablesTestKit.h"

#include "foundation/Dictionary.h"
#include "tables/components/NotchTable.h"
#include "tables/components/SeamTable.h"
#include "tables/further/ComponentEditors.h"
#include "tables/materials/CostTable.h"

#include <memory>

using namespace furthertest;

namespace {

struct SeamEditorsTest : FurtherFolderTest {
    void SetUp() override
    {
        FurtherFolderTest::SetUp();
        static bool registered = [] {
            RegisterSeamTable();
            RegisterNotchTable();
            RegisterCostTable();
            return true;
        }();
        (void)registered;
    }
    // The text of the column with the heading in the list of the set and mode.
    static std::string Shown(const Seam& seam, int notchSet, int mode, int heading)
    {
        for (const RecordListColumn<Seam>& c : SeamListColumns(notchSet, mode))
            if (c.heading == heading)
                return c.text(seam).c_str();
        return "(no column)";
    }
};

TEST_F(SeamEditorsTest, EachNotchSetListsItsOwnSeamsAndMakesItsOwnNewSeam)
{
    Seam plain("Pittsburgh", 10, 5);
    std::unique_ptr<Seam> cornered(MakeListedSeam(1));
    EXPECT_TRUE(SeamListed(plain, 0));
    EXPECT_FALSE(SeamListed(plain, 1));
    EXPECT_FALSE(SeamListed(*cornered, 0)) << "a seam with a corner notch is hidden in notch set 0";
    EXPECT_TRUE(SeamListed(*cornered, 1));

    ASSERT_TRUE(cornered->seamNotch);
    EXPECT_EQ(cornered->seamNotch->notch, 32002);
    EXPECT_EQ(cornered->seamNotch->angleM, 90);
    EXPECT_EQ(cornered->seamNotch->angleF, 90);
    EXPECT_STREQ(cornered->name.c_str(), DictionaryText(136));
    std::unique_ptr<Seam> bare(MakeListedSeam(0));
    EXPECT_FALSE(bare->hasNotch());

    EXPECT_EQ(SeamListColumns(0, SeamModeValues).size(), 8u);
    EXPECT_EQ(SeamListColumns(1, SeamModeValues).size(), 11u) << "the corner notch's angles and notch";
    EXPECT_EQ(SeamListColumns(1, SeamModeAncillaries).size(), 4u);
    EXPECT_EQ(Shown(*cornered, 1, SeamModeValues, 1525), DisplayNumber(90).c_str());
}

TEST_F(SeamEditorsTest, TheAllowanceNotchValueShowsItsNameInTheListAndThePrintout)
{
    Seam seam("Snap", 8, 4);
    seam.notchValueM = SeamNotchValueOfAllowance;
    seam.notchValueF = 3;
    const std::string named = DictionaryText(1148);
    EXPECT_EQ(Shown(seam, 0, SeamModeValues, 58), named);
    EXPECT_EQ(Shown(seam, 0, SeamModeValues, 59), DisplayNumber(3).c_str());

    const PrintedTableRecord printed = PrintedSeam(seam, 0);
    String heading;
    heading.format("\n%s \"%s\"", DictionaryText(131), "Snap");
    EXPECT_STREQ(printed.heading.c_str(), heading.c_str());
    ASSERT_EQ(printed.block.rows.size(), 8u) << "the heading row and seven values";
    EXPECT_STREQ(printed.block.rows[4][0].c_str(), DictionaryText(58));
    EXPECT_EQ(printed.block.rows[4][1].c_str(), named);
}

TEST_F(SeamEditorsTest, TheAncillaryModeSortsTheCostColumnsByIndex)
{
    CostTable* costs = CostsOf(*db);
    ASSERT_NE(costs, nullptr);
    Seam a("A", 1, 1);
    Seam b("B", 1, 1);
    a.costA = 3;
    b.costA = 1;
    const std::vector<RecordListColumn<Seam>> columns = SeamListColumns(0, SeamModeAncillaries);
    ASSERT_EQ(columns[2].heading, 2858);
    EXPECT_GT(columns[2].compare(a, b), 0) << "rate 3 after rate 1, whatever they are called";
    EXPECT_LT(columns[2].compare(b, a), 0);
    EXPECT_STREQ(columns[2].text(a).c_str(), costs->fabricationRateName(3).c_str());
    a.costB = b.costB = 2;
    EXPECT_EQ(columns[3].compare(a, b), 0);
}

}  // namespace
