// The distribution weights and booked amount dialogs on the test display, driven by mouse clicks and
// typed keys.

#include "costing/detail/tests/CostDetailKit.h"
#include "costing/detail/windows/DistributionDialogs.h"

#include "controls/tests/ControlHost.h"
#include "framework/tests/ModalScript.h"

#include <windows.h>
#include <commctrl.h>

#include <string>

namespace {

class DistributionDialogsOnScreenTest : public detailtest::CostDetailTest {
protected:
    void SetUp() override
    {
        CostDetailTest::SetUp();
        ControlHostApp()->loadImageCache();
        OpenTestDictionary();
        messages.listen();
    }
    static HWND shownDialog() { return ShownThreadDialog(nullptr); }
    static void Click(HWND dialog, int id)
    {
        const IntRect r = ScreenRect(GetDlgItem(dialog, id));
        // Left of centre: a check box is clicked on its box and text, not beyond them.
        const IntPoint at(r.left + 6, (r.top + r.bottom) / 2);
        DragMouse(at, at);
    }
    static void Type(HWND edit, const char* text)
    {
        // Posted behind the focus change, whose handler selects as it likes.
        SetFocus(edit);
        PostMessageA(edit, EM_SETSEL, 0, -1);
        // Key strokes only: the modal loop translates them into the characters.
        for (const char* c = text; *c; ++c)
            PostKey(edit, VkKeyScanA(*c) & 0xff);
    }
    static std::string ItemText(HWND dialog, int id) { return WindowText(GetDlgItem(dialog, id)); }
};

TEST_F(DistributionDialogsOnScreenTest, WeightsWithNothingCheckedAreRefused)
{
    DistributionWeights weights;
    std::string shares, none, materialOnly;
    bool trackDisabled = false, stayedOpen = false;
    ModalScript script;
    script.then([&] { return shownDialog() != nullptr; })
        .then([&] {
            HWND dialog = shownDialog();
            shares = ItemText(dialog, DistributionWeightsDialog::PercentIds[KindMaterial]);
            SaveScreenshot("distribution-weights");
            for (int k : {KindMaterial, KindFabrication, KindInstallation})
                Click(dialog, DistributionWeightsDialog::CheckIds[k]);
            return true;
        })
        .then([&] {
            HWND dialog = shownDialog();
            none = ItemText(dialog, DistributionWeightsDialog::PercentIds[KindMaterial]);
            trackDisabled = !IsWindowEnabled(GetDlgItem(dialog, DistributionWeightsDialog::TrackIds[KindFabrication]));
            SaveScreenshot("distribution-weights-none");
            Click(dialog, IDOK);
            return true;
        })
        .then([&] {
            HWND dialog = shownDialog();
            stayedOpen = dialog != nullptr;
            if (!dialog)
                return true;
            Click(dialog, DistributionWeightsDialog::CheckIds[KindMaterial]);
            return true;
        })
        .then([&] {
            HWND dialog = shownDialog();
            materialOnly = ItemText(dialog, DistributionWeightsDialog::PercentIds[KindMaterial]);
            Click(dialog, IDOK);
            return true;
        });
    script.start();
    DistributionWeightsDialog dialog(nullptr, weights);
    dialog.run(1);
    EXPECT_TRUE(script.finished());
    EXPECT_EQ(shares, "33.33%");
    EXPECT_EQ(none, "0.00%");
    EXPECT_TRUE(trackDisabled);
    EXPECT_TRUE(stayedOpen);
    EXPECT_TRUE(messages.showed(2881));
    EXPECT_EQ(materialOnly, "100.00%");
    EXPECT_EQ(weights.flags[KindMaterial], 1);
    EXPECT_EQ(weights.flags[KindFabrication], 0);
    EXPECT_EQ(weights.flags[KindInstallation], 0);
}

TEST_F(DistributionDialogsOnScreenTest, BookingTheWholeRemainderBooksTheRowTotal)
{
    addDuct(500, 400, 2);
    open();
    table.row(0)->extraAmount = 10;
    const double total = table.rowTotal(0, CostAll);
    String whole;
    whole.format("%.2f", total - 10);
    String tooMuch;
    tooMuch.format("%.2f", total - 10 + 0.05);
    std::string remainingShown, typedShown;
    bool refusedStayed = false;
    ModalScript script;
    script.then([&] { return shownDialog() != nullptr; })
        .then([&] {
            Type(GetDlgItem(shownDialog(), BookedAmountDialog::ItemNew), tooMuch.c_str());
            return true;
        })
        .then([&] {
            Click(shownDialog(), IDOK);
            return true;
        })
        .then([&] {
            refusedStayed = shownDialog() != nullptr;
            Type(GetDlgItem(shownDialog(), BookedAmountDialog::ItemNew), whole.c_str());
            return true;
        })
        .then([&] {
            HWND dialog = shownDialog();
            remainingShown = ItemText(dialog, BookedAmountDialog::ItemRemaining);
            typedShown = ItemText(dialog, BookedAmountDialog::ItemNew);
            SaveScreenshot("booked-amount");
            Click(dialog, IDOK);
            return true;
        });
    script.start();
    BookedAmountDialog dialog(nullptr, table, 0);
    dialog.run(1);
    EXPECT_TRUE(script.finished());
    EXPECT_TRUE(refusedStayed);
    EXPECT_EQ(remainingShown, "0.00");
    EXPECT_EQ(typedShown, whole.c_str());
    EXPECT_EQ(dialog.accepted, 1);
    EXPECT_EQ(table.row(0)->booked(), total) << "exactly the row total";
}

} // namespace
