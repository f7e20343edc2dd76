// The distribution weights and booked amount dialogs on the test display, driven by mouse clicks and
// typed keys.

#include "costing/detail/windows/DistributionDialogs.h"
#include "costing/detail/windows/tests/DetailScreenKit.h"

#include <windows.h>
#include <commctrl.h>

#include <string>

namespace {

// Each step looks the dialog up again through shownDialog, so a dialog that has closed in the
// meantime reads as null instead of a stale handle. That is how the tests below tell a refused OK
// from an accepted one.
class DistributionDialogsOnScreenTest : public detailtest::DetailScreenTest {
protected:
    static HWND shownDialog() { return ShownThreadDialog(nullptr); }
};

// Clears the three kinds, has OK refused, then checks material alone and is accepted. The
// percentages are read in the step after the clicks, once the dialog has had its turn to handle
// them.
TEST_F(DistributionDialogsOnScreenTest, WeightsWithNothingCheckedAreRefused)
{
    DistributionWeights weights;
    std::string shares, none, materialOnly;
    bool trackDisabled = false, stayedOpen = false;
    ModalScript script;
    script.then([&] { return shownDialog() != nullptr; })
        .then([&] {
            HWND dialog = shownDialog();
            // Three kinds of equal weight are on at the start, so material's share is 100 / 3,
            // shown as 33.33%.
            shares = ItemText(dialog, DistributionWeightsDialog::PercentIds[KindMaterial]);
            SaveScreenshot("distribution-weights");
            // The boxes start checked, so one click on each clears it. With no weight left the
            // shares must read 0.00%, although there is no sum to divide by.
            for (int k : {KindMaterial, KindFabrication, KindInstallation})
                Click(dialog, DistributionWeightsDialog::CheckIds[k]);
            return true;
        })
        .then([&] {
            HWND dialog = shownDialog();
            none = ItemText(dialog, DistributionWeightsDialog::PercentIds[KindMaterial]);
            trackDisabled = !IsWindowEnabled(GetDlgItem(dialog, DistributionWeightsDialog::TrackIds[KindFabrication]));
            SaveScreenshot("distribution-weights-none");
            // OK with nothing checked must bring up message 2881 and leave the dialog open; the
            // next step looks for it.
            Click(dialog, IDOK);
            return true;
        })
        .then([&] {
            HWND dialog = shownDialog();
            stayedOpen = dialog != nullptr;
            // If the dialog has closed there is nothing to click; stayedOpen is false by then and
            // fails the test below.
            if (!dialog)
                return true;
            // Material is now the only weight, so its share is 1 of 1, 100.00%, and this time OK
            // is accepted.
            Click(dialog, DistributionWeightsDialog::CheckIds[KindMaterial]);
            return true;
        })
        .then([&] {
            HWND dialog = shownDialog();
            materialOnly = ItemText(dialog, DistributionWeightsDialog::PercentIds[KindMaterial]);
            Click(dialog, IDOK);
            return true;
        });
    // The script has to be started before run, which stays in the dialog's modal loop until the
    // dialog closes; the steps take place inside that loop.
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

// Tries an amount slightly above what is left of the row, which is refused, then exactly what is
// left, which must book the row in full.
TEST_F(DistributionDialogsOnScreenTest, BookingTheWholeRemainderBooksTheRowTotal)
{
    addDuct(500, 400, 2);
    open();
    // Ten are booked beforehand, so the amount still open is the total less 10. With a total of
    // 250.00 the fitting entry is 240.00 and the refused one 240.05.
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
            // Typing only posts its keys, so they reach the edit after the typing step has
            // returned. OK therefore waits for a step of its own, or it would act on the old text.
            Click(shownDialog(), IDOK);
            return true;
        })
        .then([&] {
            refusedStayed = shownDialog() != nullptr;
            // Type selects the whole text first, so this amount replaces the refused one and is
            // not appended to it.
            Type(GetDlgItem(shownDialog(), BookedAmountDialog::ItemNew), whole.c_str());
            return true;
        })
        .then([&] {
            HWND dialog = shownDialog();
            // The remaining amount follows the typing, before OK: with the whole remainder entered
            // nothing is left.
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
    // The typed text has only two decimals, yet the booked sum must equal the unrounded total.
    // With a total of 250.004 the entry is 240.00, and 10 + 240.00 would fall 0.004 short of it.
    EXPECT_EQ(table.row(0)->booked(), total) << "exactly the row total";
}

// With two rows chosen only the total can be set. OK then asks for the weights in a second dialog,
// and the new total is spread over both rows.
TEST_F(DistributionDialogsOnScreenTest, SeveralRowsTakeANewTotalThroughTheWeights)
{
    addDuct(500, 400, 2);
    addDuct(900, 400, 1, 0, 5);
    open();
    const double before = table.computeTotal();
    String wanted;
    wanted.format("%.2f", before + 100);
    bool byKindOff = false, totalOpen = false, weightsShown = false;
    HWND adjust = nullptr;
    DistributionWeights weights;
    ModalScript script;
    // The handle is kept because a second dialog opens later; passing it to ShownThreadDialog
    // tells the weights dialog from this one.
    script.then([&] { return (adjust = shownDialog()) != nullptr; })
        .then([&] {
            byKindOff = !IsWindowEnabled(GetDlgItem(adjust, AdjustRowsDialog::ItemByKind)) &&
                        !IsWindowEnabled(GetDlgItem(adjust, AdjustRowsDialog::ItemByUnitPrice));
            // ES_READONLY is read from the window style, because a read-only edit still counts as
            // enabled and IsWindowEnabled would not show the difference.
            totalOpen = !(GetWindowLongA(GetDlgItem(adjust, AdjustRowsDialog::ItemTotal), GWL_STYLE) & ES_READONLY);
            Type(GetDlgItem(adjust, AdjustRowsDialog::ItemTotal), wanted.c_str());
            return true;
        })
        .then([&] {
            SaveScreenshot("adjust-rows-total");
            // Return, posted: OK runs the weights dialog's own modal loop, which must not start inside this
            // step.
            PostKey(GetDlgItem(adjust, AdjustRowsDialog::ItemTotal), VK_RETURN);
            return true;
        })
        .then([&] { return ShownThreadDialog(adjust) != nullptr; })
        .then([&] {
            weightsShown = true;
            SaveScreenshot("adjust-rows-weights");
            // Accepting the weights as they stand lets the OK pending in the adjust dialog finish,
            // so no further step has to close that one.
            Click(ShownThreadDialog(adjust), IDOK);
            return true;
        });
    script.start();
    AdjustRowsDialog dialog(nullptr, table, weights, {0, 1});
    dialog.run(1);
    EXPECT_TRUE(script.finished());
    EXPECT_TRUE(byKindOff);
    EXPECT_TRUE(totalOpen);
    EXPECT_TRUE(weightsShown);
    EXPECT_EQ(dialog.accepted, 1);
    // The wanted total was typed with two decimals and can be half a cent off: 812.344 + 100 is
    // typed as 912.34. The tolerance covers just that rounding.
    EXPECT_NEAR(table.computeTotal(), before + 100, 0.005);
    // The hold box was not touched here, and both rows end up held; the next test clears it and
    // expects the opposite.
    EXPECT_TRUE(table.row(0)->held() && table.row(1)->held());
}

// For a single row the values can be set by kind. Installation is open to typing and fabrication
// stays read-only, and the unit total must follow the typed value at once.
TEST_F(DistributionDialogsOnScreenTest, OneRowByKindOpensOnlyTheKindsItHas)
{
    addDuct(900, 400, 1, 0, 5);
    // The 10 percent is the factor 1.1 in the unit total expected below.
    costs().finalMarkupPercent = 10;
    open();
    bool fabricationShut = false, installationOpen = false;
    std::string unitTotalShown;
    DistributionWeights weights;
    ModalScript script;
    script.then([&] { return shownDialog() != nullptr; })
        .then([&] {
            Click(shownDialog(), AdjustRowsDialog::ItemByKind);
            return true;
        })
        .then([&] {
            HWND dialog = shownDialog();
            auto readOnly = [dialog](int id) { return (GetWindowLongA(GetDlgItem(dialog, id), GWL_STYLE) & ES_READONLY) != 0; };
            fabricationShut = readOnly(AdjustRowsDialog::ItemFabrication);
            installationOpen = !readOnly(AdjustRowsDialog::ItemInstallation);
            Type(GetDlgItem(dialog, AdjustRowsDialog::ItemInstallation), "8");
            return true;
        })
        .then([&] {
            HWND dialog = shownDialog();
            unitTotalShown = ItemText(dialog, AdjustRowsDialog::ItemUnitTotal);
            SaveScreenshot("adjust-rows-by-kind");
            // The box starts checked, so this click clears it and the row must not be held after
            // OK.
            Click(dialog, AdjustRowsDialog::ItemHold);
            return true;
        })
        .then([&] {
            Click(shownDialog(), IDOK);
            return true;
        });
    script.start();
    AdjustRowsDialog dialog(nullptr, table, weights, {0});
    // Taken before run, so that the expected total rests on the material value the row had before
    // the dialog wrote to it.
    const double material = table.materialValue(0, CostAll);
    dialog.run(1);
    EXPECT_TRUE(script.finished());
    EXPECT_TRUE(fabricationShut);
    EXPECT_TRUE(installationOpen);
    String expected;
    // The markup applies to the sum of both kinds: a material value of 50 gives (50 + 8) * 1.1 =
    // 63.80. The installation value itself stays at 8, without markup, as checked below.
    expected.formatNumber((material + 8) * 1.1, 2, 2, true, false);
    EXPECT_EQ(unitTotalShown, expected.c_str());
    EXPECT_EQ(dialog.accepted, 1);
    EXPECT_NEAR(table.installationValue(0, CostAll), 8, 1e-6);
    EXPECT_FALSE(table.row(0)->held()) << "the hold box was cleared";
}

} // namespace
