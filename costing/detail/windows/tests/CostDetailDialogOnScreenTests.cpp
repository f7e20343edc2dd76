// The cost detail sheet on the test display: opened on a fixture job, a new total typed and applied
// through the weights dialog, and the sheet closed with OK, all by clicks and keys.

#include "costing/detail/windows/CostDetailDialog.h"
#include "costing/detail/windows/FixedCostsPage.h"
#include "costing/detail/windows/tests/DetailScreenKit.h"

#include "controls/Multibox.h"
#include "database/TableRegistry.h"
#include "database/tests/ReportFieldKit.h"

#include <windows.h>
#include <commctrl.h>

#include <optional>
#include <string>

namespace {

class CostDetailDialogOnScreenTest : public detailtest::DetailScreenTest {
protected:
    void SetUp() override
    {
        DetailScreenTest::SetUp();
        RegisterCostDetailSettings();
        TableRegistry& registry = GetTableRegistry();
        registry.reset();
        const std::pair<int, const char*> fields[] = {{20, "Name"}, {218, "Material"}, {493, "Insulation"},
                                                      {220, "Fabrication"}, {219, "Installation"},
                                                      {133, "Unit price"}, {231, "Total"}};
        for (const auto& [id, caption] : fields)
            registry.add(new reportkit::FixtureField(id, caption, 0));
    }
    void TearDown() override
    {
        GetTableRegistry().reset();
        DetailScreenTest::TearDown();
    }
    // The script's first steps: the sheet shown, its fixed costs tab chosen and its page up.
    static ModalScript& showFixedCosts(ModalScript& script, HWND& sheet, HWND& page)
    {
        return script.then([&sheet] { return (sheet = ShownThreadDialog(nullptr)) != nullptr; })
            .then([&sheet] {
                PostMessageA(sheet, PSM_SETCURSEL, 0, 0);
                return true;
            })
            .then([&sheet, &page] {
                page = PropSheet_GetCurrentPageHwnd(sheet);
                return page && GetDlgItem(page, FixedCostsPage::ItemSpread);
            });
    }
    // The close question: its first message, then whether to go on.
    static bool AskedToClose(const testkit::Messages& shown)
    {
        return shown.count() == 1 && shown[0].text.rfind(TheDictionary().text(2876), 0) == 0;
    }
};

TEST_F(CostDetailDialogOnScreenTest, ATypedTotalIsDistributedAndWrittenIntoTheJob)
{
    addDuct(500, 400, 2);
    addDuct(900, 400, 1, 0, 5);
    shop.costAllItems(0);
    const double before = shop.totalCost(CostSellingAll);
    ASSERT_GT(before, 0);
    const double wanted = std::round(before * 1.5 * 100) / 100;
    String typed;
    typed.format("%.2f", wanted);

    testkit::Messages yes(IDYES);   // should the list open with nothing selected: every row
    HWND sheet = nullptr, page = nullptr;
    int lines = 0, columns = 0;
    std::string firstHeading, shownTotal, weightsTitle;
    bool blinking = false;
    ModalScript script;
    script.then([&] { return (sheet = ShownThreadDialog(nullptr)) != nullptr; })
        .then([&] {
            page = PropSheet_GetCurrentPageHwnd(sheet);
            HWND list = GetDlgItem(page, CostRowsPage::ItemList);
            lines = ListView_GetItemCount(list);
            columns = Header_GetItemCount(ListView_GetHeader(list));
            char heading[64] = {};
            HDITEMA item{};
            item.mask = HDI_TEXT;
            item.pszText = heading;
            item.cchTextMax = sizeof heading;
            Header_GetItem(ListView_GetHeader(list), 0, &item);
            firstHeading = heading;
            SaveScreenshot("cost-detail-rows");
            Type(GetDlgItem(page, CostRowsPage::ItemTotal), typed.c_str());
            return true;
        })
        .then([&] {
            blinking = true;
            SaveScreenshot("cost-detail-typed");
            ClickLater(GetDlgItem(page, CostRowsPage::ItemApply));
            return true;
        })
        .then([&] { return ShownThreadDialog(sheet) != nullptr; })
        .then([&] {
            weightsTitle = WindowText(ShownThreadDialog(sheet));
            SaveScreenshot("cost-detail-weights");
            Click(ShownThreadDialog(sheet), IDOK);
            return true;
        })
        .then([&] { return ShownThreadDialog(sheet) == nullptr; })
        .then([&] {
            shownTotal = WindowText(GetDlgItem(page, CostRowsPage::ItemTotal));
            SaveScreenshot("cost-detail-distributed");
            Click(sheet, IDOK);
            return true;
        });
    script.start();
    CostDetailDialog dialog(nullptr, shop, nullptr, "");
    const bool accepted = dialog.runSheet();
    EXPECT_TRUE(script.finished());
    EXPECT_TRUE(accepted);
    EXPECT_EQ(lines, 2);
    EXPECT_EQ(columns, 7) << "the seven default columns";
    EXPECT_EQ(firstHeading, "Name");
    EXPECT_TRUE(blinking);
    EXPECT_EQ(weightsTitle, TheDictionary().text(2833));
    String expected;
    expected.formatNumber(wanted, 2, 2, false, false);
    EXPECT_EQ(shownTotal, expected.c_str());
    // The list opens with its first line selected: that row alone takes the new total.
    EXPECT_NE(shop.itemAt(0)->attachmentParameters.factors[0], 1.0);
    EXPECT_EQ(shop.itemAt(1)->attachmentParameters.factors[0], 1.0);
    EXPECT_NEAR(shop.totalCost(CostSellingAll), wanted, 0.005) << "the job total is the typed total";
}

TEST_F(CostDetailDialogOnScreenTest, CancellingAfterWorkAsksAndNoKeepsTheSheet)
{
    addDuct(500, 400, 2);
    shop.costAllItems(0);
    std::optional<testkit::Messages> answers;
    answers.emplace(IDNO);
    HWND sheet = nullptr;
    bool stillOpen = false, asked = false;
    ModalScript script;
    script.then([&] { return (sheet = ShownThreadDialog(nullptr)) != nullptr; })
        .then([&] {
            Click(sheet, IDCANCEL);
            return true;
        })
        .then([&] {
            stillOpen = ShownThreadDialog(nullptr) == sheet;
            asked = AskedToClose(*answers);
            SaveScreenshot("cost-detail-kept");
            // Yes this time: the sheet goes.
            answers.reset();
            answers.emplace(IDYES);
            Click(sheet, IDCANCEL);
            return true;
        });
    script.start();
    CostDetailDialog dialog(nullptr, shop, nullptr, "");
    EXPECT_FALSE(dialog.runSheet());
    EXPECT_TRUE(script.finished());
    EXPECT_TRUE(stillOpen);
    EXPECT_TRUE(asked);
    EXPECT_TRUE(AskedToClose(*answers));
}

TEST_F(CostDetailDialogOnScreenTest, FixedCostsAreSpreadAndTheJobTotalStays)
{
    addDuct(500, 400, 2);
    addDuct(900, 400, 1, 0, 5);
    shop.addItem(FixedCost(80, "Crane hire"), false, false);
    shop.costAllItems(0);
    const double before = shop.totalCost(CostSellingAll);
    HWND sheet = nullptr;
    std::string spreadText;
    ModalScript script;
    HWND page = nullptr;
    showFixedCosts(script, sheet, page)
        .then([&] {
            SaveScreenshot("fixed-costs");
            Click(page, FixedCostsPage::ItemSpread);
            return true;
        })
        .then([&] {
            spreadText = ItemText(page, FixedCostsPage::ItemSpreadText);
            SaveScreenshot("fixed-costs-spread");
            Click(sheet, IDOK);
            return true;
        });
    script.start();
    CostDetailDialog dialog(nullptr, shop, nullptr, "");
    auto* fixed = dynamic_cast<FixedCostsPage*>(dialog.page(0));
    ASSERT_NE(fixed, nullptr);
    EXPECT_TRUE(dialog.runSheet());
    EXPECT_TRUE(script.finished());
    EXPECT_EQ(fixed->lines().size(), 1u);
    EXPECT_GT(shop.costFactor, 1.0);
    EXPECT_EQ(shop.itemAt(2)->attachmentParameters.factors[4], 0.0) << "the fixed cost is carried by the others";
    EXPECT_EQ(shop.itemAt(0)->attachmentParameters.factors[4], shop.costFactor);
    EXPECT_NEAR(shop.totalCost(CostSellingAll), before, 0.005);
    EXPECT_NE(spreadText.find(" @ "), std::string::npos) << spreadText;
}

TEST_F(CostDetailDialogOnScreenTest, AFixedCostIsRemovedFromTheRevisionAndAnotherAdded)
{
    shop.revisions.insertAt(shop.newRevision(0));
    ASSERT_EQ(shop.setCurrentRevision(1), 1);
    addDuct(500, 400, 2);
    shop.addItem(FixedCost(80, "Crane hire"), true, false);
    shop.costAllItems(0);
    testkit::Messages yes(IDYES);
    HWND sheet = nullptr, grid = nullptr;
    size_t linesAfterDelete = 9, linesAfterAdd = 9;
    FixedCostsPage* fixed = nullptr;
    ModalScript script;
    HWND page = nullptr;
    showFixedCosts(script, sheet, page)
        .then([&] {
            grid = GetDlgItem(page, FixedCostsPage::ItemGrid);
            // What the grid posts for a click on the first line's delete button.
            PostMessageA(grid, MsgCellChanged, FixedCostsPage::ColumnDelete, 0);
            return true;
        })
        .then([&] {
            linesAfterDelete = fixed->lines().size();
            PostMessageA(grid, MsgCellChanged, FixedCostsPage::ColumnDescription, 0);   // the add line
            return true;
        })
        .then([&] {
            linesAfterAdd = fixed->lines().size();
            SaveScreenshot("fixed-costs-added");
            Click(sheet, IDOK);
            return true;
        });
    script.start();
    CostDetailDialog dialog(nullptr, shop, nullptr, "");
    fixed = dynamic_cast<FixedCostsPage*>(dialog.page(0));
    ASSERT_NE(fixed, nullptr);
    EXPECT_TRUE(dialog.runSheet());
    EXPECT_TRUE(script.finished());
    ASSERT_GE(yes.count(), 1u);
    EXPECT_EQ(yes[0].text.rfind(TheDictionary().text(2977), 0), 0u) << "asked for the revision";
    EXPECT_EQ(linesAfterDelete, 0u);
    EXPECT_EQ(linesAfterAdd, 1u);
    ASSERT_EQ(shop.itemCount(), 3) << "the removed item stays for the revision history";
    EXPECT_TRUE(shop.itemAt(1)->isAbsentInRevision(1));
    EXPECT_TRUE(shop.itemAt(2)->isFixedCostItem());
    EXPECT_STREQ(shop.itemAt(2)->extraText.c_str(), TheDictionary().text(136));
}

} // namespace
