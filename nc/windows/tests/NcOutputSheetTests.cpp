// The NC output options: the job's block of numbers (its end, what remains, when it is offered), and the
// page on the test display: the block shown read-only, the numbering's values back when unticked, the pad
// refused outside 1 to 255, OK writing the numbering. With SCREENSHOT_DIR set the page is photographed.

#include "controls/tests/ControlHost.h"
#include "controls/tests/SheetScript.h"
#include "framework/tests/ModalScript.h"
#include "nc/NcFileNaming.h"
#include "nc/windows/NcOutputSheet.h"
#include "nesting/Sheet.h"
#include "nesting/tests/NestingTestKit.h"

#include <gtest/gtest.h>

#include <string>

namespace {

// Checks the block's arithmetic without a window. With a step of 2 or more the end is the current
// number plus the step less one, and the remainder is the end less the current number, so the
// current number itself counts as used: 100 with step 10 gives 100 + 10 - 1 = 109 and 109 - 100 =
// 9.
TEST(NcNumberBlock, EndAndRemainingNumbers)
{
    struct Case {
        int first, current, step, end, remaining;
    } cases[] = {
        {100, 100, 10, 109, 9},
        {100, 105, 0, 105, 0}, // a step below 2 ends the block at the current number
        {100, 105, 1, 105, 0},
        {100, 99, 1, 99, 0},   // a block that holds no number leaves none
    };
    for (const Case& c : cases) {
        NcNumberBlock block{c.first, c.current, c.step};
        EXPECT_EQ(block.end(), c.end) << c.first << "/" << c.current << "/" << c.step;
        EXPECT_EQ(block.remaining(), c.remaining) << c.first << "/" << c.current << "/" << c.step;
    }
}

// Gives the page two sources of numbers that cannot be mistaken for one another: the numbering
// goes on at 42 in steps of 5, the job's block starts at 100 with a step of 10. Whichever values a
// field shows tell which source it was filled from.
class NcOutputOptions : public nesttest::NestingTest {
protected:
    // Made after the base SetUp, whose folder path it is given, and released before the base
    // TearDown.
    std::unique_ptr<NcFileNaming> naming;
    void SetUp() override
    {
        NestingTest::SetUp();
        naming = std::make_unique<NcFileNaming>(folder.path.c_str(), 0);
        naming->minimumFileNumber = 1;
        naming->maximumFileNumber = 9999;
        naming->nextSheetNumber = 42;
        naming->stepValue = 5;
        // First and last are equal, so just the first number of the block is taken: it runs from
        // 100 to 109 and nine numbers remain.
        job.header.ncFirst = 100;
        job.header.ncLast = 100;
        job.header.ncStep = 10;
    }
    void TearDown() override
    {
        naming.reset();
        NestingTest::TearDown();
    }
    // Adds to the sheets already in the job, so calls accumulate: 3 and then 9 make 12. The page
    // needs one number for each of these sheets.
    void addSheets(int n)
    {
        for (int i = 0; i < n; ++i) {
            auto* sheet = new Sheet(-1, -1, nesttest::SheetOutline(1000, 500, ""), nullptr, nullptr);
            sheet->layouts.addLayout(addPart(1, 40), Point3(10, 10), 0, true, 1, 0, 1);
            job.sheets.insertAt(sheet);
        }
    }
};

// Nine numbers remain in the fixture's block, so three sheets fit and twelve do not. The use of
// the block is preset to match its availability.
TEST_F(NcOutputOptions, TheBlockIsOfferedWhenEnoughNumbersRemain)
{
    addSheets(3);
    {
        // The inner scope ends this page before more sheets are added; the second count is taken
        // by a page built afterwards.
        PropertySheet sheet(nullptr, "NC", 0, false);
        NcOutputOptionsPage page(&sheet, naming.get(), &job);
        EXPECT_EQ(page.numbersNeeded(), 3);
        EXPECT_EQ(page.jobNumbersAvailable, 1);
        EXPECT_EQ(page.useJobNumbers, 1);
    }
    addSheets(9);
    PropertySheet sheet(nullptr, "NC", 0, false);
    NcOutputOptionsPage page(&sheet, naming.get(), &job);
    EXPECT_EQ(page.numbersNeeded(), 12);
    EXPECT_EQ(page.jobNumbersAvailable, 0) << "nine numbers left, twelve needed";
    EXPECT_EQ(page.useJobNumbers, 0);
    NcOutputOptionsPage alone(&sheet, naming.get(), nullptr);
    EXPECT_EQ(alone.jobNumbersAvailable, 0) << "without a job there is no block";
}

class NcOutputOptionsOnScreen : public NcOutputOptions {
protected:
    void SetUp() override
    {
        NcOutputOptions::SetUp();
        ControlHostApp();
        OpenTestDictionary();
    }
    // The buffer starts zeroed, so a read that fails gives an empty string; a text longer than 63
    // characters would be cut.
    static std::string itemText(Window* page, int id)
    {
        char text[64] = {};
        GetDlgItemTextA(page->handle(), id, text, sizeof text);
        return text;
    }
    // Edit controls keep their read-only state as a style bit, so it can be read from outside
    // without the page's help.
    static bool readOnly(Window* page, int id)
    {
        return (GetWindowLongA(GetDlgItem(page->handle(), id), GWL_STYLE) & ES_READONLY) != 0;
    }
};

// The step runs inside the sheet's modal loop and just collects what it sees into locals; the
// expectations follow once OK has closed the sheet, when the page's controls are no longer needed.
TEST_F(NcOutputOptionsOnScreen, JobBlockReadOnlyThenTheNumberingAgain)
{
    using P = NcOutputOptionsPage;
    addSheets(3);
    ControlHost host;
    NcOutputSheet sheet(&host, naming.get(), &job);
    std::string shownMinimum, shownMaximum, shownNext, shownStep, againNext, againStep;
    bool lockedFirst = false, freeAfter = false, groupBoxShown = false;
    int okRefused = -1;
    RunSheet(sheet,
             {Once([&] {
                  Window* page = sheet.page(0);
                  shownMinimum = itemText(page, P::ItemMinimum);
                  shownMaximum = itemText(page, P::ItemMaximum);
                  shownNext = itemText(page, P::ItemNext);
                  shownStep = itemText(page, P::ItemStep);
                  lockedFirst = readOnly(page, P::ItemMinimum) && readOnly(page, P::ItemMaximum) &&
                                readOnly(page, P::ItemNext) && readOnly(page, P::ItemStep);
                  groupBoxShown = IsWindowVisible(GetDlgItem(page->handle(), P::ItemGroup)) != 0;
                  SaveScreenshot("nc-output-options");
                  // The click is sent, not posted, so the page has handled it and refilled its
                  // fields before the next line reads them.
                  SendMessageA(GetDlgItem(page->handle(), P::ItemUseJobNumbers), BM_CLICK, 0, 0);
                  againNext = itemText(page, P::ItemNext);
                  againStep = itemText(page, P::ItemStep);
                  freeAfter = !readOnly(page, P::ItemMinimum) && !readOnly(page, P::ItemMaximum) &&
                              !readOnly(page, P::ItemNext) && !readOnly(page, P::ItemStep);
                  SetDlgItemTextA(page->handle(), P::ItemPad, "0");
                  // Validation is called directly, without pressing OK, so the refusal can be seen
                  // while the sheet stays open. The pad is then set to 6, or the closing OK would
                  // be refused too.
                  okRefused = sheet.page(0)->validate();
                  SetDlgItemTextA(page->handle(), P::ItemPad, "6");
                  // Takes effect because the numbering's own fields are editable again after the
                  // untick; it replaces the 42 shown there.
                  SetDlgItemTextA(page->handle(), P::ItemNext, "77");
              })},
             PSBTN_OK);
    EXPECT_EQ(shownMinimum, "100");
    EXPECT_EQ(shownMaximum, "110") << "the block end plus one";
    EXPECT_EQ(shownNext, "100");
    EXPECT_EQ(shownStep, "10");
    EXPECT_TRUE(lockedFirst);
    EXPECT_TRUE(groupBoxShown);
    EXPECT_EQ(againNext, "42");
    EXPECT_EQ(againStep, "5");
    EXPECT_TRUE(freeAfter);
    EXPECT_NE(okRefused, 0) << "a pad of 0 is outside 1 to 255";
    EXPECT_EQ(sheet.useJobNumbers(), 0);
    // Read from the fixture's own object: the sheet was given a pointer to it and OK writes
    // through that.
    EXPECT_EQ(naming->padToLength, 6);
    EXPECT_EQ(naming->nextSheetNumber, 77);
}

} // namespace
