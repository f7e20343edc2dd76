// The cost detail sheet on the test display: opened on a fixture job, a new total typed and applied
// through the weights dialog, and the sheet closed with OK, all by clicks and keys.

#include "costing/detail/windows/CostDetailDialog.h"
#include "costing/detail/windows/CostSummaryPage.h"
#include "costing/detail/windows/FixedCostsPage.h"
#include "costing/detail/windows/tests/DetailScreenKit.h"

#include "controls/Multibox.h"
#include "database/TablePrintout.h"
#include "database/TableRegistry.h"
#include "jobs/windows/ItemNumberingDialog.h"
#include "tables/materials/CostTable.h"
#include "tables/materials/SupplierItem.h"
#include "tables/materials/SupplierTable.h"
#include "database/tests/ReportFieldKit.h"

#include <windows.h>
#include <commctrl.h>

#include <cstdlib>
#include <optional>
#include <string>

namespace {

// Each test builds a job in the shop, queues steps in a ModalScript, starts it, and then calls
// runSheet, which blocks until a step closes the sheet. The steps work on the live windows
// meanwhile and store what they see in locals of the test. The expectations come after runSheet
// returns, so the steps copy out texts, counts and states while the windows still exist. A step
// that returns false is tried again, which is how the scripts wait for a window.
class CostDetailDialogOnScreenTest : public detailtest::DetailScreenTest {
protected:
    void SetUp() override
    {
        // The base fixture comes up first and goes down last, in TearDown, so this class's
        // registry and hook changes sit inside its lifetime.
        DetailScreenTest::SetUp();
        RegisterCostDetailSettings();
        TableRegistry& registry = GetTableRegistry();
        // Emptied first so that the row list's columns come from these seven fields alone. Their
        // order counts too: the tests expect "Name" as the first heading and read the total in
        // column 6, the last one counted from 0.
        registry.reset();
        const std::pair<int, const char*> fields[] = {{20, "Name"}, {218, "Material"}, {493, "Insulation"},
                                                      {220, "Fabrication"}, {219, "Installation"},
                                                      {133, "Unit price"}, {231, "Total"}};
        for (const auto& [id, caption] : fields)
            registry.add(new reportkit::FixtureField(id, caption, 0));
    }
    void TearDown() override
    {
        // The print hook is shared by the whole process. Left set, it would go on recording in
        // later tests that did not ask for it.
        TheTablePrintHooks().show = nullptr;
        GetTableRegistry().reset();
        DetailScreenTest::TearDown();
    }
    // The script's first steps: the sheet shown, the tab of that index chosen and its page up (the control
    // given there).
    static ModalScript& showPage(ModalScript& script, HWND& sheet, HWND& page, int index, int control)
    {
        // The sheet and page are captured by reference because the steps fill in the caller's
        // variables, which must therefore outlive the run. The index and control are captured by
        // value, since this function has returned before any step runs.
        return script.then([&sheet] { return (sheet = ShownThreadDialog(nullptr)) != nullptr; })
            .then([&sheet, index] {
                // Posted, not sent, so the step ends before the sheet changes its page. WPARAM is
                // the tab's index from 0, the same number the tests pass to dialog.page().
                PostMessageA(sheet, PSM_SETCURSEL, WPARAM(index), 0);
                return true;
            })
            .then([&sheet, &page, control] {
                // Until the tab has changed, the current page may still be the old one or none at
                // all. Looking for a control of the wanted page tells them apart, and the step
                // repeats until it is found.
                page = PropSheet_GetCurrentPageHwnd(sheet);
                return page && GetDlgItem(page, control);
            });
    }
    static ModalScript& showFixedCosts(ModalScript& script, HWND& sheet, HWND& page)
    {
        // The spread button doubles as the sign that page 2 is up.
        return showPage(script, sheet, page, 2, FixedCostsPage::ItemSpread);
    }
    static ModalScript& showSummary(ModalScript& script, HWND& sheet, HWND& page)
    {
        return showPage(script, sheet, page, 0, CostSummaryPage::ItemPanel);
    }
    // What the print window was given: the texts and the grids' rows, one string per grid.
    struct Printed {
        std::string title, text;
        // The first cell of each row, headings included, with an empty string for a row without
        // cells. An inner vector's size is thus the grid's row count: three ducts under a heading
        // give four entries.
        std::vector<std::vector<std::string>> gridFirstCells;
    };
    static Printed& LastPrinted()
    {
        // The hook's lambda captures nothing, so it can reach the record only through something
        // static. As that outlives a test, RecordPrinting clears it before use.
        static Printed printed;
        return printed;
    }
    static void RecordPrinting()
    {
        LastPrinted() = Printed();
        // Takes the place of the print window, so pressing a print button opens nothing that a
        // step would have to close. The texts are copied into std::string because the printout is
        // only borrowed for the call.
        TheTablePrintHooks().show = [](Window*, const TablePrintout& printout) {
            Printed& printed = LastPrinted();
            printed.title = printout.title.c_str();
            printed.text = printout.plainText().c_str();
            for (const TablePrintPiece& piece : printout.pieces)
                if (piece.kind == TablePrintPiece::Grid) {
                    printed.gridFirstCells.emplace_back();
                    for (const auto& row : piece.grid.rows)
                        printed.gridFirstCells.back().push_back(row.empty() ? "" : row[0].c_str());
                }
            return true;
        };
    }
    // The close question: its first message, then whether to go on.
    static bool AskedToClose(const testkit::Messages& shown)
    {
        // rfind with position 0 tests for a prefix: the message must start with the dictionary's
        // text, and more may follow. The count of exactly 1 also fails the check when the question
        // came twice.
        return shown.count() == 1 && shown[0].text.rfind(TheDictionary().text(2876), 0) == 0;
    }
};

TEST_F(CostDetailDialogOnScreenTest, ATypedTotalIsDistributedAndWrittenIntoTheJob)
{
    addDuct(500, 400, 2);
    addDuct(900, 400, 1, 0, 5);
    // The items are costed before the total is read, as the wanted total is derived from it.
    shop.costAllItems(0);
    const double before = shop.totalCost(CostSellingAll);
    ASSERT_GT(before, 0);
    // Rounded to two decimals so that the number compared later is the very one typed. For
    // example, 100.25 gives 150.375, times 100 is 15037.5, rounded 15038, so 150.38 is both typed
    // and expected.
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
            // No tab is chosen here: the sheet opens on the row list page, so the current page
            // already holds the list, the total and the apply button.
            page = PropSheet_GetCurrentPageHwnd(sheet);
            HWND list = GetDlgItem(page, CostRowsPage::ItemList);
            lines = ListView_GetItemCount(list);
            columns = Header_GetItemCount(ListView_GetHeader(list));
            char heading[64] = {};
            HDITEMA item{};
            // The header copies the caption into the caller's buffer, so the mask, the pointer and
            // the size must all be set before the call.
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
            // Apply opens the weights dialog, which is modal. The click is left for later so that
            // this step can end, and the next one waits until a dialog is shown over the sheet.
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
            // Read only after the weights dialog has gone, when the distributed total is back in
            // the edit field.
            shownTotal = WindowText(GetDlgItem(page, CostRowsPage::ItemTotal));
            SaveScreenshot("cost-detail-distributed");
            Click(sheet, IDOK);
            return true;
        });
    // Started before the dialog is built, because runSheet does not return until the script has
    // clicked OK. Nothing after that call could drive the sheet.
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
    // The whole difference falls on the selected row. If the rows stood at 200 and 100 and 450
    // were typed for the job, the first would have to reach 350 while the second keeps its factor
    // of 1.
    EXPECT_EQ(shop.itemAt(1)->attachmentParameters.factors[0], 1.0);
    EXPECT_NEAR(shop.totalCost(CostSellingAll), wanted, 0.005) << "the job total is the typed total";
}

TEST_F(CostDetailDialogOnScreenTest, CancellingAfterWorkAsksAndNoKeepsTheSheet)
{
    addDuct(500, 400, 2);
    shop.costAllItems(0);
    // Optional so that a step can swap the answer while the sheet is running. Each set of answers
    // counts its own messages, so AskedToClose can expect exactly one for the No and again one for
    // the Yes.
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
            // The same handle must still be shown, so a sheet closed and opened anew would not
            // pass. The result for the first question is kept in a bool here because the answers
            // are replaced just below.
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
    // Added after the two ducts, so the fixed cost is item 2 in the checks at the end.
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
            // Read one step after the click, and before OK, since the text goes away with the
            // page.
            spreadText = ItemText(page, FixedCostsPage::ItemSpreadText);
            SaveScreenshot("fixed-costs-spread");
            Click(sheet, IDOK);
            return true;
        });
    script.start();
    CostDetailDialog dialog(nullptr, shop, nullptr, "");
    // The page objects exist as soon as the dialog is built, before their windows do. The pointer
    // stays usable after runSheet because the dialog lives to the end of the test.
    auto* fixed = dynamic_cast<FixedCostsPage*>(dialog.page(2));
    ASSERT_NE(fixed, nullptr);
    EXPECT_TRUE(dialog.runSheet());
    EXPECT_TRUE(script.finished());
    EXPECT_EQ(fixed->lines().size(), 1u);
    EXPECT_GT(shop.costFactor, 1.0);
    EXPECT_EQ(shop.itemAt(2)->attachmentParameters.factors[4], 0.0) << "the fixed cost is carried by the others";
    EXPECT_EQ(shop.itemAt(0)->attachmentParameters.factors[4], shop.costFactor);
    // The factor makes up for the fixed cost that now counts 0. With ducts worth 320 and a fixed
    // cost of 80, the factor is 400 / 320 = 1.25, and 1.25 x 320 gives the 400 of before.
    EXPECT_NEAR(shop.totalCost(CostSellingAll), before, 0.005);
    EXPECT_NE(spreadText.find(" @ "), std::string::npos) << spreadText;
}

TEST_F(CostDetailDialogOnScreenTest, AFixedCostIsRemovedFromTheRevisionAndAnotherAdded)
{
    // A second revision is inserted and made current before any item is added, so that the
    // deletion happens in revision 1 and the item is marked absent there instead of being dropped
    // from the job.
    shop.revisions.insertAt(shop.newRevision(0));
    ASSERT_EQ(shop.setCurrentRevision(1), 1);
    addDuct(500, 400, 2);
    shop.addItem(FixedCost(80, "Crane hire"), true, false);
    shop.costAllItems(0);
    testkit::Messages yes(IDYES);
    HWND sheet = nullptr, grid = nullptr;
    // 9 is neither of the expected counts, 0 and 1, so a step that did not run cannot pass for a
    // right result.
    size_t linesAfterDelete = 9, linesAfterAdd = 9;
    // The steps hold this by reference. It is filled in once the dialog is built, which is in time
    // because the steps run inside runSheet.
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
            // Row 0 again: with the one fixed cost deleted, the add line has moved up to the top
            // of the grid. The message carries the column in WPARAM and the row in LPARAM.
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
    fixed = dynamic_cast<FixedCostsPage*>(dialog.page(2));
    ASSERT_NE(fixed, nullptr);
    EXPECT_TRUE(dialog.runSheet());
    EXPECT_TRUE(script.finished());
    ASSERT_GE(yes.count(), 1u);
    EXPECT_EQ(yes[0].text.rfind(TheDictionary().text(2977), 0), 0u) << "asked for the revision";
    EXPECT_EQ(linesAfterDelete, 0u);
    EXPECT_EQ(linesAfterAdd, 1u);
    // The duct, the removed fixed cost and the added one. The removed item keeps its place at
    // index 1, so the new one is found at index 2.
    ASSERT_EQ(shop.itemCount(), 3) << "the removed item stays for the revision history";
    EXPECT_TRUE(shop.itemAt(1)->isAbsentInRevision(1));
    EXPECT_TRUE(shop.itemAt(2)->isFixedCostItem());
    EXPECT_STREQ(shop.itemAt(2)->extraText.c_str(), TheDictionary().text(136));
}

TEST_F(CostDetailDialogOnScreenTest, TheSummaryPageFollowsItsChoicesAndTheJobsPageFollows)
{
    CostRecord* roof = costs().record(costs().addNew(), true);
    roof->name = "Roof";
    // Searched for only after the record has been given its name, as the search goes by it. The
    // duct then refers to the record by this index.
    const int roofIndex = costs().findByName("Roof");
    addDuct(500, 400, 2)->costIndex = roofIndex;
    addDuct(900, 400, 1);
    shop.addItem(FixedCost(70), false, false);
    // Set before the costing below, so that the costs shown and printed are worked out with the
    // mark-up.
    costs().materialMarkupPercent = 20;
    shop.costAllItems(0);
    RecordPrinting();

    testkit::Messages answers(IDYES);
    HWND sheet = nullptr, page = nullptr;
    int lines = 0, columns = 0;
    // Both start as the opposite of what is expected, so a skipped step shows up as a failure.
    bool ratesWithFixed = true, ratesWithAll = false, selectionShown = false;
    std::string fabricationHours, editorTitle, labourTitle;
    CostSummaryPage* summary = nullptr;
    std::vector<int> chosenBefore;
    ModalScript script;
    // A button's dialog opened, its caption kept and its picture taken, and cancelled.
    auto openAndCancel = [&](int button, std::string& title, const char* shot) {
        // This only adds steps to the script; nothing is clicked yet. The button and the picture's
        // name are captured by value because they are gone when the steps run, while the title
        // must be a reference to the test's own string.
        script.then([&page, button] {
                  ClickLater(GetDlgItem(page, button));
                  return true;
              })
            .then([&sheet] { return ShownThreadDialog(sheet) != nullptr; })
            .then([&sheet, &title, shot] {
                title = WindowText(ShownThreadDialog(sheet));
                SaveScreenshot(shot);
                Click(ShownThreadDialog(sheet), IDCANCEL);
                return true;
            })
            .then([&sheet] { return ShownThreadDialog(sheet) == nullptr; });
    };
    showSummary(script, sheet, page)
        .then([&] {
            HWND list = GetDlgItem(page, CostSummaryPage::ItemList);
            lines = ListView_GetItemCount(list);
            columns = Header_GetItemCount(ListView_GetHeader(list));
            fabricationHours = ItemText(page, CostSummaryPage::ItemFabricationHours);
            SaveScreenshot("cost-summary");
            // From "All" one up to the fixed-cost group.
            HWND group = GetDlgItem(page, CostSummaryPage::ItemGroup);
            SetFocus(group);
            PostKey(group, VK_UP);
            return true;
        })
        .then([&] {
            // The key was posted in the step before, so the group box has had the chance to handle
            // it by now. Reading the button's state in that same step would be too early.
            ratesWithFixed = IsWindowEnabled(GetDlgItem(page, CostSummaryPage::ItemCostRates)) != 0;
            SaveScreenshot("cost-summary-fixed-group");
            HWND group = GetDlgItem(page, CostSummaryPage::ItemGroup);
            PostKey(group, VK_DOWN);
            return true;
        })
        .then([&] {
            ratesWithAll = IsWindowEnabled(GetDlgItem(page, CostSummaryPage::ItemCostRates)) != 0;
            // Copied before the selection dialog opens, to show afterwards that cancelling it left
            // the set as it was.
            chosenBefore = summary->chosenDifficulties;
            // From "all" one up to the chosen set: the selection dialog opens.
            HWND picker = GetDlgItem(page, CostSummaryPage::ItemDifficulty);
            SetFocus(picker);
            PostKey(picker, VK_UP);
            return true;
        })
        .then([&] { return ShownThreadDialog(sheet) != nullptr; })
        .then([&] {
            HWND chooser = ShownThreadDialog(sheet);
            // The fixture's database has a single difficulty record, hence one line in the list.
            selectionShown = SendMessageA(GetDlgItem(chooser, DifficultySelectDialog::ItemList), LB_GETCOUNT, 0, 0) == 1;
            SaveScreenshot("cost-summary-difficulties");
            Click(chooser, IDCANCEL);
            return true;
        })
        .then([&] { return ShownThreadDialog(sheet) == nullptr; });
    // Steps run in the order they are added, so these come after the chain above. By then the
    // group is back on "All", where the rates button is enabled.
    openAndCancel(CostSummaryPage::ItemCostRates, editorTitle, "cost-summary-rate-editor");
    openAndCancel(CostSummaryPage::ItemLabourRates, labourTitle, "cost-summary-labour-rates");
    script.then([&] {
            Click(page, CostSummaryPage::ItemPrint);
            return true;
        })
        .then([&] {
            PostMessageA(sheet, PSM_SETCURSEL, 1, 0);
            return true;
        })
        .then([&] {
            // Kept in a local so that the summary page's handle in page is not overwritten. The
            // wait for the list makes sure that the job's page has really been created before the
            // sheet closes.
            HWND jobPage = PropSheet_GetCurrentPageHwnd(sheet);
            return jobPage && GetDlgItem(jobPage, ItemNumberingDialog::ListId);
        })
        .then([&] {
            SaveScreenshot("cost-detail-job-page");
            Click(sheet, IDOK);
            return true;
        });
    script.start();
    CostDetailDialog dialog(nullptr, shop, nullptr, "");
    summary = dynamic_cast<CostSummaryPage*>(dialog.page(0));
    ASSERT_NE(summary, nullptr);
    EXPECT_TRUE(dialog.runSheet());
    EXPECT_TRUE(script.finished());
    EXPECT_GE(lines, 2) << "a line per cost class: the ducts and the fixed cost";
    EXPECT_EQ(columns, 9);
    EXPECT_NE(fabricationHours.find(TheDictionary().text(2712)), std::string::npos) << fabricationHours;
    EXPECT_FALSE(ratesWithFixed) << "the fixed-cost group has no rates to edit";
    EXPECT_TRUE(ratesWithAll);
    EXPECT_TRUE(selectionShown) << "every difficulty record listed";
    // Cancelling the selection leaves the picker on the chosen set; just the set itself is
    // unchanged.
    EXPECT_EQ(summary->difficultyChoice, CostSummaryPage::DifficultyChosen);
    EXPECT_EQ(summary->chosenDifficulties, chosenBefore) << "cancelled: the set stays";
    EXPECT_EQ(editorTitle, TheDictionary().text(8285));
    EXPECT_EQ(labourTitle, TheDictionary().text(8286));
    ASSERT_EQ(summary->panel->cells.size(), 5u) << "headings, three groups, totals";
    EXPECT_STREQ(summary->panel->cells[0][0].c_str(), TheDictionary().text(3079));
    EXPECT_NE(dynamic_cast<ItemNumberingDialog*>(dialog.page(1)), nullptr) << "the job's own page";
    const Printed& printed = LastPrinted();
    EXPECT_EQ(printed.title, TheDictionary().text(3144));
    EXPECT_NE(printed.text.find(TheDictionary().text(2742)), std::string::npos) << "the final mark-up without split mode";
    ASSERT_EQ(printed.gridFirstCells.size(), 2u) << "the summary lines and the cost group table";
    // The same five rows as the panel on the page: headings, three groups and totals.
    EXPECT_EQ(printed.gridFirstCells[1].size(), 5u);
}

TEST_F(CostDetailDialogOnScreenTest, TheRowListGroupsByAFieldAndHoldsARowFromItsMenu)
{
    // The width grows inside the call, giving ducts of 500, 600 and 700. The two under "Roof" are
    // items 0 and 2, and their different sizes give the different totals that the sorting check
    // needs.
    double width = 400;
    for (const char* text : {"Roof", "Wall", "Roof"})
        addDuct(width += 100, 400, 1)->extraText = text;
    shop.costAllItems(0);
    // Registered before the dialog is built. No step picks a grouping, so the list has to come up
    // grouped by this description on its own.
    GetTableRegistry().add(new detailtest::DescriptionField(285, "Description"));
    shop.header.reference = "Q-17";
    RecordPrinting();

    HWND sheet = nullptr, page = nullptr, list = nullptr;
    int groupedLines = 0, ungroupedLines = 0, heldImage = -1;
    std::string firstHeading, secondHeading, firstCommand, sortedHeadings;
    bool descending = false;
    // The list is captured by reference and is still null here; the first page step fills it in
    // before any line is read.
    auto lineText = [&](int line) {
        char text[64] = {};
        ListView_GetItemText(list, line, 0, text, sizeof text);
        return std::string(text);
    };
    ModalScript script;
    script.then([&] { return (sheet = ShownThreadDialog(nullptr)) != nullptr; })
        .then([&] {
            page = PropSheet_GetCurrentPageHwnd(sheet);
            list = GetDlgItem(page, CostRowsPage::ItemList);
            // The lines expected are: 0 the heading "Roof", 1 and 2 its rows, 3 the heading
            // "Wall", 4 its row. The fixed line numbers used from here on rest on this layout.
            groupedLines = ListView_GetItemCount(list);
            firstHeading = lineText(0);
            secondHeading = lineText(3);
            // The first row under the first heading, clicked and then right-clicked.
            RECT line{};
            ListView_GetItemRect(list, 1, &line, LVIR_LABEL);
            POINT at{(line.left + line.right) / 2, (line.top + line.bottom) / 2};
            ClientToScreen(list, &at);
            // A drag that starts and ends at one point is a plain click. It selects the row, so
            // the menu opened by the right click applies to that row.
            DragMouse(IntPoint(at.x, at.y), IntPoint(at.x, at.y));
            RightClick(IntPoint(at.x, at.y));
            return true;
        })
        .then([&] {
            SaveScreenshot("cost-rows-menu");
            PressKey('H');
            return true;
        })
        .then([&] {
            // Image 0 marks a held row. The step repeats until the list shows it, so the picture
            // and the next menu come after the hold has taken effect.
            LVITEMA item{};
            item.mask = LVIF_IMAGE;
            item.iItem = 1;
            ListView_GetItem(list, &item);
            return (heldImage = item.iImage) == 0;
        })
        .then([&] {
            SaveScreenshot("cost-rows-grouped-held");
            // Every line selected, the held row first among them: its menu offers release.
            ListView_SetItemState(list, -1, LVIS_SELECTED, LVIS_SELECTED);
            RECT line{};
            ListView_GetItemRect(list, 1, &line, LVIR_LABEL);
            POINT at{(line.left + line.right) / 2, (line.top + line.bottom) / 2};
            ClientToScreen(list, &at);
            RightClick(IntPoint(at.x, at.y));
            return true;
        })
        .then([&] {
            // "#32768" is the Windows class name of popup menus. The step waits until one is
            // visible, then asks it for its menu handle to read the first entry by position.
            HWND menuWindow = FindWindowA("#32768", nullptr);
            if (!menuWindow || !IsWindowVisible(menuWindow))
                return false;
            char text[64] = {};
            GetMenuStringA(reinterpret_cast<HMENU>(SendMessageA(menuWindow, MN_GETHMENU, 0, 0)), 0, text, sizeof text,
                           MF_BYPOSITION);
            firstCommand = text;
            // Closes the menu without choosing anything, so the row stays held and the sheet can
            // take input again.
            PressKey(VK_ESCAPE);
            return true;
        });
    // The total column clicked twice: descending, the groups and their headings stay in place.
    DWORD clickedAt = 0;
    // The same step is added twice. The time of the last click lives outside the loop, so the
    // second step sees when the first one clicked: with a double-click time of 500 ms it waits a
    // full second.
    for (int click = 0; click < 2; ++click)
        script.then([&] {
            // Two clicks, not a double click.
            if (clickedAt && GetTickCount() - clickedAt < 2 * GetDoubleClickTime())
                return false;
            clickedAt = GetTickCount();
            HWND header = ListView_GetHeader(list);
            RECT r{};
            // Column 6 is the total. The rectangle is relative to the header and not the list, so
            // it is the header that converts it to screen coordinates.
            Header_GetItemRect(header, 6, &r);
            POINT at{(r.left + r.right) / 2, (r.top + r.bottom) / 2};
            ClientToScreen(header, &at);
            DragMouse(IntPoint(at.x, at.y), IntPoint(at.x, at.y));
            return true;
        });
    script.then([&] {
            sortedHeadings = lineText(0) + "|" + lineText(3);
            char total[2][32] = {};
            ListView_GetItemText(list, 1, 6, total[0], sizeof total[0]);
            ListView_GetItemText(list, 2, 6, total[1], sizeof total[1]);
            descending = std::atof(total[0]) > std::atof(total[1]);
            return true;
        })
        .then([&] {
            // The last choice of the combo: no grouping.
            HWND groupBy = GetDlgItem(page, CostRowsPage::ItemGroupBy);
            SetFocus(groupBy);
            // End jumps to the last entry however many fields the box offers.
            PostKey(groupBy, VK_END);
            return true;
        })
        .then([&] {
            ungroupedLines = ListView_GetItemCount(list);
            SaveScreenshot("cost-rows-ungrouped");
            Click(page, CostRowsPage::ItemPrint);
            return true;
        })
        .then([&] {
            Click(sheet, IDOK);
            return true;
        });
    script.start();
    CostDetailDialog dialog(nullptr, shop, nullptr, "");
    EXPECT_TRUE(dialog.runSheet());
    EXPECT_TRUE(script.finished());
    EXPECT_EQ(groupedLines, 5) << "two headings and three rows";
    EXPECT_EQ(firstHeading, "Roof");
    EXPECT_EQ(secondHeading, "Wall");
    EXPECT_EQ(heldImage, 0) << "the held row is marked";
    EXPECT_EQ(firstCommand, TheDictionary().text(2874)) << "release, as the first selected row is held";
    EXPECT_EQ(sortedHeadings, "Roof|Wall") << "sorting keeps the groups under their headings";
    EXPECT_TRUE(descending) << "the second click turns the order round within the group";
    EXPECT_EQ(ungroupedLines, 3);
    const Printed& printed = LastPrinted();
    EXPECT_EQ(printed.title, TheDictionary().text(8283));
    EXPECT_NE(printed.text.find("Q-17"), std::string::npos) << printed.text;
    EXPECT_NE(printed.text.find(TheDictionary().text(38)), std::string::npos) << "grouped by nothing: " << printed.text;
    ASSERT_EQ(printed.gridFirstCells.size(), 1u);
    EXPECT_EQ(printed.gridFirstCells[0], (std::vector<std::string>{"Name", "Duct", "Duct", "Duct"}));
    EXPECT_EQ(shop.itemAt(0)->attachmentParameters.extraFlag, 1) << "the hold written into the job";
    EXPECT_EQ(shop.itemAt(1)->attachmentParameters.extraFlag, 0);
    EXPECT_EQ(shop.itemAt(2)->attachmentParameters.extraFlag, 0);
}

TEST_F(CostDetailDialogOnScreenTest, TheSheetOpensWhereItWasClosedLastTime)
{
    addDuct(500, 400, 1);
    shop.costAllItems(0);
    testkit::ScratchFolder folder;
    // The file name is appended without a separator, so the folder's path has to end in one.
    const std::string path = std::string(folder.path.c_str()) + "CDETAIL.BRX";
    const IntRect area = WorkArea();
    CostDetailSettings stored;
    stored.setDefaults();
    // A rectangle of 400 by 300, set off by 37 and 41 from the corner of the work area: odd
    // distances that a default position is unlikely to hit. Being relative to the work area, it
    // stays on the screen wherever that begins.
    stored.windowRect = IntRect(area.left + 37, area.top + 41, area.left + 437, area.top + 341);
    ASSERT_EQ(stored.save(path.c_str(), area), 1);

    RECT shown{};
    ModalScript script;
    script.then([&] {
        HWND sheet = ShownThreadDialog(nullptr);
        if (!sheet)
            return false;
        GetWindowRect(sheet, &shown);
        Click(sheet, IDOK);
        return true;
    });
    script.start();
    CostDetailDialog dialog(nullptr, shop, nullptr, path.c_str());
    EXPECT_TRUE(dialog.runSheet());
    EXPECT_TRUE(script.finished());
    EXPECT_EQ(shown.left, area.left + 37);
    EXPECT_EQ(shown.top, area.top + 41);
    CostDetailSettings again;
    ASSERT_EQ(again.load(path.c_str(), area), 1);
    EXPECT_EQ(again.windowRect.left, area.left + 37) << "closed where it stood";
}

TEST_F(CostDetailDialogOnScreenTest, ASupplierLinesItemsMoveToTheSupplierChosenFromItsMenu)
{
    SupplierTable& suppliers = *SuppliersOf(*db);
    int indexes[2] = {};
    const char* names[2] = {"Acme", "Bolt"};
    // Both suppliers get an entry with the same code, so that the duct's "Flange" has a
    // counterpart to move to at the second one.
    for (int k = 0; k < 2; ++k) {
        auto* supplier = new Supplier(names[k]);
        auto* entry = new SupplierItem;
        entry->code = "Flange";
        supplier->addItem(entry);
        indexes[k] = suppliers.add(supplier);
    }
    JobItem* bought = addDuct(500, 400, 1, 0, 0, "Flange");
    bought->excludedFromCutting = 1;
    bought->supplierIndex = indexes[0];
    // 1 stands for the only entry added to the supplier. The final check finds 1 again, this time
    // within the second supplier's list.
    bought->supplierItemIndex = 1;
    addDuct(900, 400, 1);
    shop.costAllItems(0);

    HWND sheet = nullptr, page = nullptr, chooser = nullptr;
    CostSummaryPage* summary = nullptr;
    std::string chooserTitle;
    ModalScript script;
    showSummary(script, sheet, page)
        .then([&] {
            HWND list = GetDlgItem(page, CostSummaryPage::ItemList);
            int line = 0;
            // A supplier's line carries the supplier's index in its data pointer, so the line is
            // found by that value and not by its place in the list. The item count ends the search
            // when no line matches.
            while (line < summary->list->itemCount() &&
                   reinterpret_cast<intptr_t>(summary->list->itemAt(line)->data) != indexes[0])
                ++line;
            RECT r{};
            ListView_GetItemRect(list, line, &r, LVIR_LABEL);
            POINT at{(r.left + r.right) / 2, (r.top + r.bottom) / 2};
            ClientToScreen(list, &at);
            DragMouse(IntPoint(at.x, at.y), IntPoint(at.x, at.y));
            RightClick(IntPoint(at.x, at.y));
            return true;
        })
        .then([&] {
            SaveScreenshot("cost-summary-supplier-menu");
            // With nothing highlighted when the menu opens, Down goes to its first entry and
            // Return runs it.
            PressKey(VK_DOWN);
            PressKey(VK_RETURN);
            return true;
        })
        .then([&] { return (chooser = ShownThreadDialog(sheet)) != nullptr; })
        .then([&] {
            chooserTitle = WindowText(chooser);
            HWND combo = GetDlgItem(chooser, ChooseSupplierDialog::ItemSuppliers);
            SetFocus(combo);
            // One step down from the supplier preselected in the box, which is expected to land on
            // the second supplier.
            PostKey(combo, VK_DOWN);
            return true;
        })
        .then([&] {
            SaveScreenshot("cost-summary-choose-supplier");
            Click(chooser, IDOK);
            return true;
        })
        .then([&] { return ShownThreadDialog(sheet) == nullptr; })
        .then([&] {
            Click(sheet, IDOK);
            return true;
        });
    script.start();
    CostDetailDialog dialog(nullptr, shop, nullptr, "");
    summary = dynamic_cast<CostSummaryPage*>(dialog.page(0));
    ASSERT_NE(summary, nullptr);
    EXPECT_TRUE(dialog.runSheet());
    EXPECT_TRUE(script.finished());
    EXPECT_EQ(chooserTitle, TheDictionary().text(3141));
    EXPECT_EQ(bought->supplierIndex, indexes[1]) << "moved with its matching supplier item";
    EXPECT_EQ(bought->supplierItemIndex, 1);
}

TEST_F(CostDetailDialogOnScreenTest, TheSplitMarkupModeSummarisesBySourceWithTheInsulationColumn)
{
    addDuct(500, 400, 2);
    addDuct(900, 400, 1);
    // The mode has to be set before the job is costed and the dialog built. It turns the 9 columns
    // of the normal summary into 11.
    costs().splitMarkupMode = 1;
    costs().materialMarkupPercent = 20;
    shop.costAllItems(0);

    HWND sheet = nullptr, page = nullptr;
    int columns = 0;
    std::vector<std::string> names;
    CostSummaryPage* summary = nullptr;
    ModalScript script;
    showSummary(script, sheet, page)
        .then([&] {
            HWND list = GetDlgItem(page, CostSummaryPage::ItemList);
            columns = Header_GetItemCount(ListView_GetHeader(list));
            // The names are collected from top to bottom and compared as a whole vector, so the
            // order of the lines is checked along with their texts.
            for (int line = 0; line < ListView_GetItemCount(list); ++line) {
                char text[64] = {};
                ListView_GetItemText(list, line, 0, text, sizeof text);
                names.emplace_back(text);
            }
            SaveScreenshot("cost-summary-split");
            Click(sheet, IDOK);
            return true;
        });
    script.start();
    CostDetailDialog dialog(nullptr, shop, nullptr, "");
    summary = dynamic_cast<CostSummaryPage*>(dialog.page(0));
    EXPECT_TRUE(dialog.runSheet());
    EXPECT_TRUE(script.finished());
    EXPECT_EQ(columns, 11);
    Dictionary& dictionary = TheDictionary();
    EXPECT_EQ(names, (std::vector<std::string>{dictionary.text(134), dictionary.text(2704), dictionary.text(2705),
                                               dictionary.text(3075)}));
    ASSERT_NE(summary, nullptr);
    ASSERT_FALSE(summary->panel->cells.empty());
    EXPECT_EQ(summary->panel->cells[0].size(), 9u) << "the insulation column in the split mark-up mode";
}

TEST_F(CostDetailDialogOnScreenTest, AMaximisedSheetStretchesItsListsAndIsRememberedSo)
{
    addDuct(500, 400, 1);
    shop.costAllItems(0);
    testkit::ScratchFolder folder;
    const std::string path = std::string(folder.path.c_str()) + "CDETAIL.BRX";

    HWND sheet = nullptr, page = nullptr;
    int rowsBefore = 0, rowsAfter = 0, summaryAfter = 0;
    // Window rectangles are in screen coordinates, so the difference of the sides is the width
    // wherever the sheet stands.
    auto width = [](HWND control) {
        RECT r{};
        GetWindowRect(control, &r);
        return int(r.right - r.left);
    };
    ModalScript script;
    script.then([&] { return (sheet = ShownThreadDialog(nullptr)) != nullptr; })
        .then([&] {
            page = PropSheet_GetCurrentPageHwnd(sheet);
            rowsBefore = width(GetDlgItem(page, CostRowsPage::ItemList));
            PostMessageA(sheet, WM_SYSCOMMAND, SC_MAXIMIZE, 0);
            return true;
        })
        .then([&] {
            // The maximise command was posted, so it may not have been carried out yet. Measuring
            // waits until the sheet is really zoomed, or the old width would be read.
            if (!IsZoomed(sheet))
                return false;
            rowsAfter = width(GetDlgItem(page, CostRowsPage::ItemList));
            SaveScreenshot("cost-detail-maximised");
            return true;
        });
    // The summary page is opened for the first time only now, after the sheet has grown, so its
    // window is created at a size that differs from its template's.
    showSummary(script, sheet, page)
        .then([&] {
            summaryAfter = width(GetDlgItem(page, CostSummaryPage::ItemList));
            SaveScreenshot("cost-summary-maximised");
            Click(sheet, IDOK);
            return true;
        });
    script.start();
    {
        // The inner block ends the dialog's life before the settings are read back from the file
        // below.
        CostDetailDialog dialog(nullptr, shop, nullptr, path.c_str());
        EXPECT_TRUE(dialog.runSheet());
    }
    EXPECT_TRUE(script.finished());
    EXPECT_GT(rowsAfter, rowsBefore + 100) << "the row list follows the sheet";
    // The two lists are as wide in their templates.
    EXPECT_GT(summaryAfter, rowsBefore + 100) << "a page first shown after the sheet grew fits it too";
    CostDetailSettings again;
    ASSERT_EQ(again.load(path.c_str(), WorkArea()), 1);
    EXPECT_EQ(again.maximised, 1);
    EXPECT_FALSE(again.hasRect()) << "a maximised sheet keeps no rectangle";
}

} // namespace
