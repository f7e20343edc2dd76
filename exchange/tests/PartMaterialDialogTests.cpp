// The material dialog after a part import, on the test display: items moved between its two lists, Apply
// giving the chosen material to the items on the right and to their parts, and closing once none is left.

#include "exchange/PartMaterialDialog.h"

#include "controls/tests/ControlHost.h"
#include "exchange/tests/ImportTestKit.h"
#include "framework/tests/ModalScript.h"
#include "jobs/JobItem.h"
#include "jobs/JobPart.h"
#include "jobs/tests/JobRecordKit.h"

#include <windows.h>

#include <memory>
#include <string>
#include <vector>

namespace {

class PartMaterialDialogTest : public importtest::ImportFolderTest {
protected:
    void SetUp() override
    {
        ControlHostApp();
        OpenTestDictionary();
        ImportFolderTest::SetUp();
        for (const char* name : {"Panel", "Bracket", "Cover"}) {
            auto item = std::make_unique<JobItem>();
            item->extraText = name;
            item->addPart(jobtest::RectanglePart(100, 50), -1, -1, 1);
            items.push_back(std::move(item));
        }
    }
    std::vector<JobItem*> pointers()
    {
        std::vector<JobItem*> list;
        for (auto& item : items)
            list.push_back(item.get());
        return list;
    }
    std::vector<std::unique_ptr<JobItem>> items;
};

std::vector<std::string> Lines(HWND dialog, int list)
{
    std::vector<std::string> lines;
    HWND h = GetDlgItem(dialog, list);
    const int count = int(SendMessageA(h, LB_GETCOUNT, 0, 0));
    for (int i = 0; i < count; ++i) {
        char text[128] = "";
        SendMessageA(h, LB_GETTEXT, WPARAM(i), reinterpret_cast<LPARAM>(text));
        lines.push_back(text);
    }
    return lines;
}

void Press(HWND dialog, int button)
{
    SendMessageA(GetDlgItem(dialog, button), BM_CLICK, 0, 0);
}

// Selects the combo entry whose text begins with the given one, as the user's choice would.
void Choose(HWND dialog, int combo, const char* text)
{
    HWND h = GetDlgItem(dialog, combo);
    const int index = int(SendMessageA(h, CB_FINDSTRING, WPARAM(-1), reinterpret_cast<LPARAM>(text)));
    SendMessageA(h, CB_SETCURSEL, WPARAM(index), 0);
    SendMessageA(dialog, WM_COMMAND, MAKEWPARAM(combo, CBN_SELCHANGE), reinterpret_cast<LPARAM>(h));
}

TEST_F(PartMaterialDialogTest, ApplyServesTheRightListAndClosesWhenNothingWaits)
{
    using D = PartMaterialDialog;
    D dialog(nullptr, -1, -1, pointers(), 3);
    std::vector<std::string> startRight, afterMove, waitingAfterApply;
    std::string statusAfterApply;
    bool openAfterFirstApply = false;
    ModalScript script;
    script.then([&] { return dialog.handle() != nullptr; }).then([&] {
        HWND h = dialog.handle();
        startRight = Lines(h, D::ItemReceiving);
        // The bracket waits for another material.
        SendDlgItemMessageA(h, D::ItemReceiving, LB_SETSEL, TRUE, 1);
        Press(h, D::ItemLeft);
        afterMove = Lines(h, D::ItemWaiting);
        Choose(h, D::ItemMaterial, "GALV");
        SaveScreenshot("part-material-dialog");
        Press(h, D::ItemApply);
        openAfterFirstApply = IsWindow(h) && IsWindowVisible(h);
        waitingAfterApply = Lines(h, D::ItemWaiting);
        char status[128] = "";
        GetDlgItemTextA(h, D::ItemStatus, status, sizeof status);
        statusAfterApply = status;
        Press(h, D::ItemAllRight);
        Choose(h, D::ItemMaterial, "ALU");
        Press(h, D::ItemApply);
        return true;
    });
    script.start(40, 8000);
    dialog.run(1);
    EXPECT_FALSE(script.timedOut());
    EXPECT_EQ(startRight, (std::vector<std::string>{"Panel", "Bracket", "Cover"}));
    EXPECT_EQ(afterMove, std::vector<std::string>{"Bracket"});
    EXPECT_TRUE(openAfterFirstApply);
    EXPECT_EQ(waitingAfterApply, std::vector<std::string>{"Bracket"});
    EXPECT_EQ(statusAfterApply.rfind("1/3 ", 0), 0u) << statusAfterApply;
    EXPECT_EQ(items[0]->material, 0);
    EXPECT_EQ(items[0]->gauge, 0);
    EXPECT_EQ(items[0]->parts.at(0)->material, 0);
    EXPECT_EQ(items[2]->material, 0);
    EXPECT_EQ(items[1]->material, 1);
    EXPECT_EQ(items[1]->parts.at(0)->material, 1);
    EXPECT_EQ(items[1]->gauge, 0);
}

TEST_F(PartMaterialDialogTest, MovesKeepTheOrderAndTakeHighestPositionsFirst)
{
    PartMaterialDialog dialog(nullptr, 0, 1, pointers(), 3);
    dialog.moveToWaiting({2, 0});
    ASSERT_EQ(dialog.waiting.size(), 2u);
    EXPECT_EQ(dialog.waiting[0], items[0].get());
    EXPECT_EQ(dialog.waiting[1], items[2].get());
    EXPECT_EQ(dialog.receiving, std::vector<JobItem*>{items[1].get()});
    EXPECT_EQ(dialog.applyMaterial(), 0);
    EXPECT_EQ(items[1]->gauge, 1);
    dialog.moveToReceiving({0, 1, 7});
    EXPECT_EQ(dialog.applyMaterial(), 1);
    EXPECT_EQ(items[2]->gauge, 1);
}

}  // namespace
