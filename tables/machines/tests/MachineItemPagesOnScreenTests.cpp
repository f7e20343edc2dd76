// A machine's marking text page and remarks page on the test display, driven by control id: the stored
// codes shown by name (a code without one dropped), removed codes offered again only up to the page's last
// offered code, the line joining toggled back and forth, moves, the lists' enabling by each page's switch,
// and what apply stores. With SCREENSHOT_DIR set each page is photographed.

#include "MachineScreenKit.h"

#include "controls/PropertySheet.h"
#include "tables/machines/Machine.h"
#include "tables/machines/MachineItemPages.h"
#include "tables/machines/ToolRecords.h"
#include "tables/machines/ToolTable.h"

#include <prsht.h>

#include <string>
#include <vector>

using namespace machinetest;

namespace {

// Selects the line as a click does: the selection, then the notice to the page.
void SelectLine(HWND page, int id, int index)
{
    HWND list = GetDlgItem(page, id);
    SendMessageA(list, LB_SETCURSEL, WPARAM(index), 0);
    SendMessageA(page, WM_COMMAND, MAKEWPARAM(id, LBN_SELCHANGE), reinterpret_cast<LPARAM>(list));
}

void SelectText(HWND page, int id, const std::string& text)
{
    const auto lines = ListLines(page, id);
    for (std::size_t i = 0; i < lines.size(); ++i)
        if (lines[i] == text)
            return SelectLine(page, id, int(i));
    ADD_FAILURE() << text << " is not listed";
}

bool Holds(const std::vector<std::string>& lines, const std::string& text)
{
    for (const std::string& line : lines)
        if (line == text)
            return true;
    return false;
}

class MachineItemPagesOnScreen : public MachinePageTest {
protected:
    // A machine whose punching table writes texts, so that the marking text page belongs to its sheet.
    void SetUp() override
    {
        MachinePageTest::SetUp();
        machine.name = "Punch";
        auto* table = new ToolTable("Punch text");
        table->stem = "PT1";
        table->tools.insertAt(new Tool("TI22", "Text height", 5.0, 0));
        machine.toolTables.insertAt(table);
        ASSERT_NE(machine.textToolTable(), nullptr);
    }
    Machine machine;
};

TEST_F(MachineItemPagesOnScreen, StoredRemarksShowByNameAndRemovedCodesBeyondTheOfferedOnesStayGone)
{
    machine.remarkItems = {5, 11, 22, 23, 99};
    machine.remarksOff = 0;
    PropertySheet sheet(&host, "Machine", PSH_NOAPPLYNOW, false);
    auto* page = new MachineRemarksPage(&sheet, machine);
    sheet.addPage(page);
    std::vector<std::string> shown, offeredBefore, offeredAfter, chosenAfter;
    bool offOn = true, offOff = false, chosenOff = false, selectedAfterRemove = false, upOnFirst = true;
    ModalScript script;
    script.then([&] { return page->handle() != nullptr && IsWindowVisible(page->handle()); });
    script.then([&] {
        HWND h = page->handle();
        shown = ListLines(h, MachineRemarksPage::ItemChosen);
        offeredBefore = ListLines(h, MachineRemarksPage::ItemOffered);
        SelectLine(h, MachineRemarksPage::ItemChosen, 0);
        upOnFirst = ItemOn(h, MachineRemarksPage::ItemUp);
        SaveScreenshot("machine_remarks_page");
        // "Bottom Left" (22) out: the selection stays on its line, now "End of Header".
        SelectText(h, MachineRemarksPage::ItemChosen, "Bottom Left");
        ClickItem(h, MachineRemarksPage::ItemRemove);
        selectedAfterRemove = SendDlgItemMessageA(h, MachineRemarksPage::ItemChosen, LB_GETCURSEL, 0, 0) == 1;
        // "Machine" (11) joined to the next line, then moved below it.
        SelectLine(h, MachineRemarksPage::ItemChosen, 0);
        ClickItem(h, MachineRemarksPage::ItemJoin);
        ClickItem(h, MachineRemarksPage::ItemDown);
        // "Sheet Width" (17) added at the end.
        SelectText(h, MachineRemarksPage::ItemOffered, "Sheet Width");
        ClickItem(h, MachineRemarksPage::ItemAdd);
        offeredAfter = ListLines(h, MachineRemarksPage::ItemOffered);
        chosenAfter = ListLines(h, MachineRemarksPage::ItemChosen);
        // Remarks off: the lists and buttons rest; on again, they are back.
        SendMessageA(GetDlgItem(h, MachineRemarksPage::ItemOff), BM_CLICK, 0, 0);
        offOn = ItemOn(h, MachineRemarksPage::ItemOffered) || ItemOn(h, MachineRemarksPage::ItemAdd);
        chosenOff = !ItemOn(h, MachineRemarksPage::ItemChosen);
        SendMessageA(GetDlgItem(h, MachineRemarksPage::ItemOff), BM_CLICK, 0, 0);
        offOff = ItemOn(h, MachineRemarksPage::ItemOffered);
        sheet.pressButton(PSBTN_OK);
        return true;
    });
    script.start();
    sheet.run(1);
    EXPECT_FALSE(script.timedOut());
    EXPECT_EQ(shown, (std::vector<std::string>{"Machine", "Bottom Left", "End of Header"}))
        << "codes 5 and 99 have no name and are dropped";
    EXPECT_EQ(offeredBefore.size(), 19u) << "1 to 21 without 5 and the chosen 11";
    EXPECT_FALSE(Holds(offeredBefore, "Bottom Left"));
    EXPECT_FALSE(upOnFirst) << "up rests on the first line";
    EXPECT_TRUE(selectedAfterRemove);
    EXPECT_FALSE(Holds(offeredAfter, "Bottom Left")) << "22 is shown but never offered";
    EXPECT_FALSE(Holds(offeredAfter, "Sheet Width"));
    EXPECT_EQ(offeredAfter.size(), 18u);
    EXPECT_EQ(chosenAfter, (std::vector<std::string>{"End of Header", "Machine+", "Sheet Width"}));
    EXPECT_FALSE(offOn) << "with remarks off the lists and buttons are disabled";
    EXPECT_TRUE(chosenOff);
    EXPECT_TRUE(offOff);
    EXPECT_EQ(machine.remarkItems, (std::vector<int32_t>{23, -11, 17}));
    EXPECT_EQ(machine.remarksOff, 0);
}

TEST_F(MachineItemPagesOnScreen, MarkingTextItemsAreChosenJoinedTwiceAndMovedWhileTheTextIsOn)
{
    machine.markingTextOn = 0;
    machine.markingTextItems = {-7, 8};
    PropertySheet sheet(&host, "Machine", PSH_NOAPPLYNOW, false);
    auto* page = new MachineMarkingTextPage(&sheet, machine);
    sheet.addPage(page);
    bool listsOffWhileOff = false, downOnLast = true, joinOnLast = true;
    std::vector<std::string> afterJoin, afterSecondJoin, chosen;
    ModalScript script;
    script.then([&] { return page->handle() != nullptr && IsWindowVisible(page->handle()); });
    script.then([&] {
        HWND h = page->handle();
        listsOffWhileOff = !ItemOn(h, MachineMarkingTextPage::ItemOffered) && !ItemOn(h, MachineMarkingTextPage::ItemChosen)
                           && !ItemOn(h, MachineMarkingTextPage::ItemRemove);
        SendMessageA(GetDlgItem(h, MachineMarkingTextPage::ItemOn), BM_CLICK, 0, 0);
        SelectText(h, MachineMarkingTextPage::ItemOffered, "Description");
        ClickItem(h, MachineMarkingTextPage::ItemAdd);
        // The new last line: down and the joining toggle rest there.
        downOnLast = ItemOn(h, MachineMarkingTextPage::ItemDown);
        joinOnLast = ItemOn(h, MachineMarkingTextPage::ItemJoin);
        ClickItem(h, MachineMarkingTextPage::ItemUp);
        ClickItem(h, MachineMarkingTextPage::ItemJoin);
        afterJoin = ListLines(h, MachineMarkingTextPage::ItemChosen);
        ClickItem(h, MachineMarkingTextPage::ItemJoin);
        afterSecondJoin = ListLines(h, MachineMarkingTextPage::ItemChosen);
        SaveScreenshot("machine_marking_text_page");
        chosen = ListLines(h, MachineMarkingTextPage::ItemChosen);
        sheet.pressButton(PSBTN_OK);
        return true;
    });
    script.start();
    sheet.run(1);
    EXPECT_FALSE(script.timedOut());
    EXPECT_TRUE(listsOffWhileOff) << "the marking text page's lists rest while its switch is off";
    EXPECT_FALSE(downOnLast);
    EXPECT_FALSE(joinOnLast);
    EXPECT_EQ(afterJoin, (std::vector<std::string>{"Notes+", "Description+", "Folder"}));
    EXPECT_EQ(afterSecondJoin, (std::vector<std::string>{"Notes+", "Description", "Folder"})) << "3 again, plain";
    EXPECT_EQ(machine.markingTextOn, 1);
    EXPECT_EQ(machine.markingTextItems, (std::vector<int32_t>{-7, 3, 8}));
}

}  // namespace
