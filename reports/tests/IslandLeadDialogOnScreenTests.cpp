// The island lead dialog on the test display, driven by control id: a custom lead kind turns the value
// edit off and a built-in one back on, a lead the island cannot take brings the notice and the island's
// own lead back, Cancel leaves the island as it was stored and OK applies the lead. With SCREENSHOT_DIR set
// the dialog is photographed.

#include "foundation/tests/ArchiveTestKit.h"
#include "framework/MessageBox.h"
#include "framework/tests/ModalScript.h"
#include "controls/tests/ControlHost.h"
#include "geometry/Island.h"
#include "geometry/tests/IslandTestKit.h"
#include "reports/pages/IslandLeadDialog.h"
#include "tables/machines/LeadTable.h"
#include "tables/machines/tests/MachineTestKit.h"

#include <gtest/gtest.h>

#include <windows.h>

#include <functional>
#include <memory>

using namespace machinetest;
using archivetest::Bytes;
using archivetest::ObjectBlock;

namespace {
class IslandLeadDialogOnScreen : public MachineFolderTest {
protected:
    void SetUp() override
    {
        MachineFolderTest::SetUp();
        ASSERT_EQ(db->loadAll(0), 1);
        OpenTestDictionary();
        auto* hook = new CustomLead;
        hook->name = "Hook";
        hook->path = StraightLeadShape(4);
        LeadsOf(*db).customLeads.insertAt(hook);
        previous = SetUnattended(true, &shown);
    }
    void TearDown() override
    {
        SetUnattended(previous, nullptr);
        PumpMessages(5);
        MachineFolderTest::TearDown();
    }

    // Runs the dialog, calls look once it is there, then presses the button (1 OK, 2 Cancel).
    void run(IslandLeadDialog& dialog, const std::function<void(HWND)>& look, int button)
    {
        ModalScript script;
        script.then([&] { return dialog.handle() != nullptr && IsWindowVisible(dialog.handle()); }).then([&] {
            look(dialog.handle());
            SendMessageA(dialog.handle(), WM_COMMAND, MAKEWPARAM(button, BN_CLICKED),
                         reinterpret_cast<LPARAM>(GetDlgItem(dialog.handle(), button)));
            return true;
        });
        script.start(40, 8000);
        dialog.run(1);
        EXPECT_TRUE(script.finished());
    }

    // A kind chosen in a kind list by its item data, as a user's choice (the list tells the dialog).
    static void ChooseKind(HWND dialog, int list, int kind)
    {
        HWND box = GetDlgItem(dialog, list);
        const int n = int(SendMessageA(box, CB_GETCOUNT, 0, 0));
        for (int i = 0; i < n; i++)
            if (SendMessageA(box, CB_GETITEMDATA, WPARAM(i), 0) == kind) {
                SendMessageA(box, CB_SETCURSEL, WPARAM(i), 0);
                SendMessageA(dialog, WM_COMMAND, MAKEWPARAM(list, CBN_SELCHANGE), reinterpret_cast<LPARAM>(box));
                return;
            }
        ADD_FAILURE() << "no kind " << kind;
    }

    ControlHost host{IntRect(20, 20, 700, 500)};
    String shown;
    bool previous = false;
};
} // namespace

TEST_F(IslandLeadDialogOnScreen, ACustomKindTurnsTheValueEditOffAndCancelLeavesTheIsland)
{
    std::unique_ptr<Island> island(PolygonIsland(IslandOuter, SquareCorners(0, 0, 100, true)));
    Lead lead;
    lead.inKind = 1;
    lead.inLength = 5;
    island->applyLeads(lead);
    const Bytes before = ObjectBlock(*island);
    IslandLeadDialog dialog(&host, island.get());
    bool onFirst = false, offWithCustom = true, onAgain = false;
    run(dialog, [&](HWND h) {
        onFirst = IsWindowEnabled(GetDlgItem(h, IslandLeadDialog::ItemInValue)) != 0;
        ChooseKind(h, IslandLeadDialog::ItemInKind, CustomLeadKind);
        offWithCustom = IsWindowEnabled(GetDlgItem(h, IslandLeadDialog::ItemInValue)) != 0;
        SaveScreenshot("island-lead-dialog");
        ChooseKind(h, IslandLeadDialog::ItemInKind, 1);
        onAgain = IsWindowEnabled(GetDlgItem(h, IslandLeadDialog::ItemInValue)) != 0;
    }, IDCANCEL);
    EXPECT_TRUE(onFirst);
    EXPECT_FALSE(offWithCustom);
    EXPECT_TRUE(onAgain);
    EXPECT_FALSE(dialog.accepted);
    EXPECT_EQ(ObjectBlock(*island).v, before.v) << "Cancel changed the island";
}

TEST_F(IslandLeadDialogOnScreen, ALeadTheIslandCannotTakeIsToldAndPutBack)
{
    // An island without elements takes no lead at all: it holds none after any is applied.
    Island island(IslandOuter);
    IslandLeadDialog dialog(&host, &island);
    int kindAfter = -1;
    run(dialog, [&](HWND h) {
        SetWindowTextA(GetDlgItem(h, IslandLeadDialog::ItemInValue), "5");
        EXPECT_TRUE(shown.isEmpty()) << "no lead asked for yet";
        ChooseKind(h, IslandLeadDialog::ItemInKind, 1);
        const int at = int(SendMessageA(GetDlgItem(h, IslandLeadDialog::ItemInKind), CB_GETCURSEL, 0, 0));
        kindAfter = int(SendMessageA(GetDlgItem(h, IslandLeadDialog::ItemInKind), CB_GETITEMDATA, WPARAM(at), 0));
    }, IDCANCEL);
    EXPECT_NE(std::string(shown.c_str()).find(TheDictionary().text(591)), std::string::npos) << shown.c_str();
    EXPECT_EQ(kindAfter, 0);
    EXPECT_EQ(dialog.lead().inKind, 0);
    EXPECT_EQ(island.lead.inKind, 0);
}

TEST_F(IslandLeadDialogOnScreen, OkAppliesTheLeadToTheIsland)
{
    std::unique_ptr<Island> island(PolygonIsland(IslandOuter, SquareCorners(0, 0, 100, true)));
    const int pathsBefore = island->pathCount();
    ModalScript script;
    bool accepted = false;
    script.then([&] {
        HWND dialog = FindWindowA(nullptr, TheDictionary().text(264));
        if (!dialog || !IsWindowVisible(dialog))
            return false;
        ChooseKind(dialog, IslandLeadDialog::ItemInKind, 1);
        HWND value = GetDlgItem(dialog, IslandLeadDialog::ItemInValue);
        SetWindowTextA(value, "7");
        SendMessageA(dialog, WM_COMMAND, MAKEWPARAM(IDOK, BN_CLICKED), reinterpret_cast<LPARAM>(GetDlgItem(dialog, IDOK)));
        return true;
    });
    script.start(40, 8000);
    accepted = EditIslandLead(&host, *island);
    EXPECT_TRUE(script.finished());
    EXPECT_TRUE(accepted);
    EXPECT_EQ(island->lead.inKind, 1);
    EXPECT_DOUBLE_EQ(island->lead.inLength, 7);
    EXPECT_GT(island->pathCount(), pathsBefore);
}
