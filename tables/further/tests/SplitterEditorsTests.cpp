// The splitter editors: the blade positions matched to the counts, and the positions dialog on the test
// display (its columns by the widest row, the cells' ranges, a count raised and lowered, a row deleted,
// OK writing the positions back and Cancel leaving them).

#include "FurtherTablesTestKit.h"
#include "controls/tests/ControlHost.h"
#include "framework/tests/ModalScript.h"

#include "controls/Multibox.h"
#include "controls/MultiboxCell.h"
#include "database/DatabaseHooks.h"
#include "framework/User.h"
#include "tables/components/Splitter.h"
#include "tables/further/SplitterEditors.h"
#include "tables/materials/ParameterSet.h"

#include <string>
#include <vector>

using namespace furthertest;

namespace {

// The loop runs to the number of positions the row stores, not to its blade count: a row with
// count 150 and one position gives a single value. Comparing the vectors thus tests number and
// values together.
std::vector<double> Positions(const ParameterList& row)
{
    std::vector<double> out;
    for (int k = 0; k < SplitterPositionCount(row); ++k)
        out.push_back(row.valueOf(Splitter::FirstPositionParameter + k));
    return out;
}

class SplitterEditorsTest : public FurtherFolderTest {
protected:
    void SetUp() override
    {
        FurtherFolderTest::SetUp();
        // Registration sits in the initialiser of a function-local static, so it happens once per
        // process however many tests use the fixture.
        static bool registered = [] {
            RegisterParameterSetClasses();
            return true;
        }();
        (void)registered;
    }
};

TEST_F(SplitterEditorsTest, PositionsFollowTheCounts)
{
    ParameterSet set(Splitter::PositionsSetKind);
    ParameterList* raised = AddBladeRow(set, 300, 3, {40});
    ParameterList* lowered = AddBladeRow(set, 600, 1, {20, 50, 80});
    ParameterList* outside = AddBladeRow(set, 900, 150, {10});
    ParameterList* exact = AddBladeRow(set, 1200, 2, {30, 60});
    // The answer is true when at least one row was changed. Counts and stored positions start as 3
    // with 1, 1 with 3, 150 with 1 and 2 with 2, so two rows have to change and two must stay.
    EXPECT_TRUE(SyncSplitterPositions(set));
    EXPECT_EQ(Positions(*raised), (std::vector<double>{40, 0, 0})) << "two zeros added";
    EXPECT_EQ(Positions(*lowered), (std::vector<double>{20})) << "the last two removed";
    EXPECT_EQ(Positions(*outside), (std::vector<double>{10})) << "a count outside 0 to 99 is left alone";
    EXPECT_EQ(Positions(*exact), (std::vector<double>{30, 60}));
    // The row with count 150 still holds one position, yet it does not count as something to
    // match.
    EXPECT_FALSE(SyncSplitterPositions(set)) << "nothing more to match";
    // The raised row gives the 3; the count of 150 must not widen the result.
    EXPECT_EQ(WidestSplitterRow(set), 3);
}

struct SplitterEditorsOnScreen : SplitterEditorsTest {
    ControlHost* host = nullptr;
    // Read while the fixture is constructed, before SetUp raises the rights, so TearDown can put
    // the old ones back.
    unsigned savedRights = TheUser().rights;

    void SetUp() override
    {
        SplitterEditorsTest::SetUp();
        host = new ControlHost(IntRect(40, 40, 700, 520));
        TheDatabaseHooks().hasRights = [](unsigned mask) { return TheUser().hasRights(mask); };
        TheUser().rights = RightsAll;
    }
    void TearDown() override
    {
        TheUser().rights = savedRights;
        // The host is destroyed first and the queue pumped afterwards, so messages left by its
        // windows are handled before the base fixture is torn down.
        delete host;
        PumpMessages(5);
        SplitterEditorsTest::TearDown();
    }
    static std::string Heading(Multibox* grid, int column) { return grid->columns.at(column)->heading.c_str(); }
};

TEST_F(SplitterEditorsOnScreen, ThePositionsDialogEditsACopyAndWritesItOnOk)
{
    Splitter splitter("Vanes");
    splitter.positionsInPercent = 1;
    AddBladeRow(*splitter.positions, 300, 2, {30, 60});
    AddBladeRow(*splitter.positions, 600, 5, {10, 20, 30, 40, 50});
    AddBladeRow(*splitter.positions, 900, 1, {50});

    SplitterPositionsDialog dialog(host, splitter);
    std::vector<std::string> headings;
    int cellsOfFirstRow = 0;
    bool countRefuses150 = false, positionRefuses101 = false, distanceTakes101 = false;
    std::vector<double> raised;
    int rowsAfterDelete = -1;
    // The dialog's run does not return until it closes, so the script works from inside it. Steps
    // that return a condition wait for it, the others act and return true; the results go into the
    // locals above and are checked after the run.
    ModalScript script;
    script.then([&] { return dialog.grid() && dialog.grid()->handle(); })
        .then([&] {
            Multibox* grid = dialog.grid();
            for (int c = 0; c < grid->columnCount(); ++c)
                headings.push_back(Heading(grid, c));
            // Columns 3 to 7 are the five positions the widest row needs. Where a row has fewer
            // blades the grid answers its default cell, so counting the other cells gives the
            // row's own positions.
            for (int c = 3; c < 8; ++c)
                cellsOfFirstRow += grid->cell(c, 0) != grid->defaultCell() ? 1 : 0;
            countRefuses150 = !grid->cell(2, 0)->inRangeDouble(150) && grid->cell(2, 0)->inRangeDouble(99);
            positionRefuses101 = !grid->cell(3, 0)->inRangeDouble(101) && grid->cell(3, 0)->inRangeDouble(100);
            SaveScreenshot("splitter-positions");
            // The third row's count from 1 to 3, then F7: two positions of 0 appear.
            dialog.copy().list(2)->value(Splitter::BladeCountParameter) = 3;
            grid->load();
            SetFocus(grid->handle());
            // The key is posted and handled after this step has returned, hence the separate step
            // that waits for three positions.
            PostKey(grid->handle(), VK_F7);
            return true;
        })
        .then([&] { return SplitterPositionCount(*dialog.copy().list(2)) == 3; })
        .then([&] {
            // Taken before row 0 is deleted, because the third row then moves from list(2) to
            // list(1).
            raised = Positions(*dialog.copy().list(2));
            dialog.setPercentMode(false);
            distanceTakes101 = dialog.grid()->cell(3, 0)->inRangeDouble(101);
            dialog.deleteRow(0, true);
            rowsAfterDelete = dialog.copy().listCount();
            ClickItem(dialog.handle(), IDOK);
            return true;
        });
    script.start();
    dialog.run(1);
    EXPECT_TRUE(script.finished());
    // Nine columns: three in front, five positions and the last one. The texts at 1 and 2 are
    // compared with themselves, so their wording is not tested.
    EXPECT_EQ(headings, (std::vector<std::string>{"", headings[1], headings[2], "#1", "#2", "#3", "#4", "#5", ""}));
    EXPECT_EQ(cellsOfFirstRow, 2) << "the row with 2 blades shows 2 position cells";
    EXPECT_TRUE(countRefuses150);
    EXPECT_TRUE(positionRefuses101) << "per cent stop at 100";
    EXPECT_TRUE(distanceTakes101);
    EXPECT_EQ(raised, (std::vector<double>{50, 0, 0}));
    EXPECT_EQ(rowsAfterDelete, 2);
    ASSERT_EQ(splitter.positions->listCount(), 2) << "OK writes the edited copy";
    EXPECT_EQ(splitter.positionsInPercent, 0);
    EXPECT_EQ(Positions(*splitter.positions->list(1)), (std::vector<double>{50, 0, 0}));
}

TEST_F(SplitterEditorsOnScreen, CancelLeavesTheSplitterAlone)
{
    Splitter splitter("Vanes");
    AddBladeRow(*splitter.positions, 300, 1, {50});
    SplitterPositionsDialog dialog(host, splitter);
    ModalScript script;
    script.then([&] { return dialog.grid() && dialog.grid()->handle(); })
        .then([&] {
            // The deletion empties the copy; the splitter's own single row has to survive it.
            dialog.deleteRow(0, true);
            ClickItem(dialog.handle(), IDCANCEL);
            return true;
        });
    script.start();
    dialog.run(1);
    EXPECT_TRUE(script.finished());
    EXPECT_EQ(splitter.positions->listCount(), 1);
}

}  // namespace
