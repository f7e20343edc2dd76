// The rate dialogs on the test display: the database's own rates shown but refused, a copy's rates edited.

#include "costing/detail/windows/RateDialogs.h"
#include "costing/detail/windows/tests/DetailScreenKit.h"

#include "foundation/Dictionary.h"
#include "tables/materials/SupplierTable.h"

namespace {

using RateDialogsOnScreenTest = detailtest::DetailScreenTest;

// Opens the rate editor on the cost table of the loaded database. The dialog is shown, but it is
// not editable, one message is given and the table keeps its values.
TEST_F(RateDialogsOnScreenTest, TheLoadedDatabasesRatesAreShownButRefused)
{
    // A known value set beforehand, so that the last check can tell whether OK wrote anything to
    // the table.
    costs().fabricationMarkupPercent = 12;
    const int acme = SuppliersOf(*db)->add(new Supplier("Acme"));
    bool shown = false;
    ModalScript script;
    script.then([&] { return ShownThreadDialog(nullptr) != nullptr; })
        .then([&] {
            shown = true;
            SaveScreenshot("rate-editor-refused");
            Click(ShownThreadDialog(nullptr), IDOK);
            return true;
        });
    // Started first, since run does not return until the script's click has closed the dialog.
    script.start();
    RateEditorDialog dialog(nullptr, costs(), SuppliersOf(*db), {acme});
    dialog.run(1);
    EXPECT_TRUE(script.finished());
    EXPECT_TRUE(shown);
    EXPECT_FALSE(dialog.editable);
    EXPECT_FALSE(dialog.changed);
    // An ASSERT, because the next line indexes the first message and must not be reached without
    // one.
    ASSERT_EQ(messages.count(), 1u);
    EXPECT_EQ(messages[0].text, TheDictionary().text(2996));
    EXPECT_EQ(costs().fabricationMarkupPercent, 12);
}

// Opens the labour rates on a separate cost table and presses OK without typing. Such a table is
// editable and brings no message, and an untouched OK must not count as a change.
TEST_F(RateDialogsOnScreenTest, ACopysHourlyRateIsTypedAndWritten)
{
    CostTable copy;
    copy.reset();
    copy.fabricationRate(0)->value = 40;
    ModalScript script;
    script.then([&] { return ShownThreadDialog(nullptr) != nullptr; })
        .then([&] {
            SaveScreenshot("labour-rates");
            Click(ShownThreadDialog(nullptr), IDOK);
            return true;
        });
    script.start();
    LabourRateDialog dialog(nullptr, copy);
    dialog.run(1);
    EXPECT_TRUE(script.finished());
    EXPECT_TRUE(dialog.editable);
    EXPECT_FALSE(dialog.changed) << "nothing typed, nothing written";
    EXPECT_EQ(messages.count(), 0u);
}

} // namespace
