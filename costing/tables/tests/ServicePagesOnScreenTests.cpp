// The service record page, its record combo box and line dialog, and the terminal assignment dialog on the
// test display: what is enabled with no record, new and delete records, a cancelled and a kept new line,
// the several-values entries, and terminal numbers that the lists do not hold kept through OK.

#include "CostTablesKit.h"

#include "controls/PropertySheet.h"
#include "controls/tests/ControlHost.h"
#include "costing/ServiceOptions.h"
#include "costing/tables/ServiceRecordPage.h"
#include "costing/tables/TerminalAssignmentDialog.h"
#include "foundation/Dictionary.h"
#include "framework/LayoutRule.h"
#include "jobs/JobItem.h"

#include <gtest/gtest.h>

#include <windows.h>

#include <string>

using namespace costtablestest;

namespace {

class ServicePagesOnScreen : public CostTablesTest {
protected:
    ControlHost* host = nullptr;

    void SetUp() override
    {
        CostTablesTest::SetUp();
        static bool registered = (RegisterNumberedEntries(), RegisterServiceOptions(), true);
        (void)registered;
        static bool images = ControlHostApp()->loadImageCache() >= 0;
        (void)images;
        messages.listen();
        host = new ControlHost(IntRect(40, 40, 700, 600));
    }
    void TearDown() override
    {
        delete host;
        PumpMessages(5);
        CostTablesTest::TearDown();
    }
    static void answerWith(int answer) { testkit::Messages chosen(answer); }
    static void postClick(HWND dialog, int id)
    {
        PostMessageA(dialog, WM_COMMAND, MAKEWPARAM(id, BN_CLICKED), reinterpret_cast<LPARAM>(GetDlgItem(dialog, id)));
    }
    static bool enabled(HWND dialog, int id) { return IsWindowEnabled(GetDlgItem(dialog, id)) != 0; }
    static std::string comboText(HWND combo, int index)
    {
        char text[128] = {};
        SendMessageA(combo, CB_GETLBTEXT, WPARAM(index), reinterpret_cast<LPARAM>(text));
        return text;
    }
    static std::string selectedText(HWND dialog, int id)
    {
        HWND combo = GetDlgItem(dialog, id);
        return comboText(combo, int(SendMessageA(combo, CB_GETCURSEL, 0, 0)));
    }
    // The page's three record controls: combo box, delete, new line.
    static std::string states(HWND page)
    {
        std::string out;
        for (int id : {ServiceRecordPage::ItemRecords, ServiceRecordPage::ItemDeleteRecord, ServiceRecordPage::ItemNewLine})
            out += enabled(page, id) ? '1' : '0';
        return out;
    }
};

TEST_F(ServicePagesOnScreen, RecordsAreMadeAndDeletedAndANewLineCancelledLeavesNone)
{
    NumberedEntryList codes;
    codes.setName(0, "Fabrication");
    codes.setName(100, "Louvres");
    ServiceRecordList target;
    PropertySheet sheet(host, "Service", PSH_NOAPPLYNOW, false);
    auto* page = new ServiceRecordPage(&sheet, target, &codes, -1);
    sheet.addPage(page);
    std::string empty, afterNew, afterThird, afterDeleteLast, afterDeleteAll;
    size_t linesAfterCancel = 99, linesAfterOk = 99;
    int currentAfterDelete = -2;
    // The line dialog the page runs: the sheet is a dialog window too.
    const auto lineDialog = [&] { return ShownThreadDialog(sheet.handle()); };
    ModalScript script;
    script.then([&] { return page->handle() != nullptr; })
        .then([&] {
            empty = states(page->handle());
            ClickItem(page->handle(), ServiceRecordPage::ItemNewRecord);
            afterNew = states(page->handle());
            ClickItem(page->handle(), ServiceRecordPage::ItemNewRecord);
            ClickItem(page->handle(), ServiceRecordPage::ItemNewRecord);
            afterThird = std::to_string(page->current);
            SaveScreenshot("service-record-page");
            postClick(page->handle(), ServiceRecordPage::ItemNewLine);
            return true;
        })
        .then([&] { return lineDialog() != nullptr; })
        .then([&] {
            SaveScreenshot("service-line-dialog");
            postClick(lineDialog(), IDCANCEL);
            return true;
        })
        .then([&] { return lineDialog() == nullptr; })
        .then([&] {
            linesAfterCancel = page->working().recordByNumber(2)->lines.size();
            postClick(page->handle(), ServiceRecordPage::ItemNewLine);
            return true;
        })
        .then([&] { return lineDialog() != nullptr; })
        .then([&] {
            postClick(lineDialog(), IDOK);
            return true;
        })
        .then([&] { return lineDialog() == nullptr; })
        .then([&] {
            linesAfterOk = page->working().recordByNumber(2)->lines.size();
            // The last record (2) goes: the one before it is shown.
            answerWith(IDYES);
            ClickItem(page->handle(), ServiceRecordPage::ItemDeleteRecord);
            currentAfterDelete = page->current;
            afterDeleteLast = states(page->handle());
            ClickItem(page->handle(), ServiceRecordPage::ItemDeleteRecord);
            ClickItem(page->handle(), ServiceRecordPage::ItemDeleteRecord);
            afterDeleteAll = states(page->handle()) + std::to_string(page->current);
            answerWith(IDNO);
            ClickItem(page->handle(), ServiceRecordPage::ItemNewRecord);
            ClickItem(page->handle(), ServiceRecordPage::ItemDeleteRecord);
            sheet.pressButton(PSBTN_OK);
            return true;
        });
    script.start();
    sheet.run(1);
    EXPECT_TRUE(script.finished());
    EXPECT_EQ(empty, "000") << "no record: the combo box, delete and new line are disabled";
    EXPECT_EQ(afterNew, "111");
    EXPECT_EQ(afterThird, "2");
    EXPECT_EQ(linesAfterCancel, 0u) << "a cancelled new line is taken out again";
    EXPECT_EQ(linesAfterOk, 1u);
    EXPECT_EQ(currentAfterDelete, 1);
    EXPECT_EQ(afterDeleteLast, "111");
    EXPECT_EQ(afterDeleteAll, "000-1");
    // No to the question kept the record made last, and OK copied it back.
    ASSERT_EQ(target.count(), 1);
    EXPECT_EQ(target.records[0].number, 0) << "the list was empty again: numbering starts over";
    EXPECT_STREQ(target.records[0].name.c_str(), TheDictionary().text(136));
}

TEST_F(ServicePagesOnScreen, ANameTypedIntoTheComboBoxRenamesTheRecordAndTheLinesShowTheirCodes)
{
    NumberedEntryList codes;
    codes.setName(100, "Louvres");
    ServiceRecordList target;
    target.records = {ServiceRecord(3, "Supply")};
    target.records[0].origin = "JOB7";
    target.records[0].lines.resize(1);
    target.records[0].lines[0].code = 100;
    target.records[0].lines[0].text1 = "Cut";
    PropertySheet sheet(host, "Service", PSH_NOAPPLYNOW, false);
    auto* page = new ServiceRecordPage(&sheet, target, &codes, -1);
    sheet.addPage(page);
    std::string origin, row, listed;
    bool acceptEnabled = false, acceptAfter = true;
    ModalScript script;
    script.then([&] { return page->handle() != nullptr; })
        .then([&] {
            char text[64] = {};
            GetDlgItemTextA(page->handle(), ServiceRecordPage::ItemOrigin, text, sizeof text);
            origin = text;
            // Not a drop-down list: the name alone, without the origin.
            listed = comboText(GetDlgItem(page->handle(), ServiceRecordPage::ItemRecords), 0);
            acceptEnabled = enabled(page->handle(), ServiceRecordPage::ItemAcceptOrigin);
            ServiceLineListView* list = page->lineList();
            row = list->cellText(0, 0).c_str() + std::string("|") + list->cellText(0, 1).c_str() + "|" +
                  list->cellText(0, 3).c_str();
            answerWith(IDYES);
            ClickItem(page->handle(), ServiceRecordPage::ItemAcceptOrigin);
            acceptAfter = enabled(page->handle(), ServiceRecordPage::ItemAcceptOrigin);
            SetDlgItemTextA(page->handle(), ServiceRecordPage::ItemRecords, "Supply air");
            sheet.pressButton(PSBTN_OK);
            return true;
        });
    script.start();
    sheet.run(1);
    EXPECT_TRUE(script.finished());
    EXPECT_EQ(origin, "JOB7");
    EXPECT_EQ(listed, "Supply");
    EXPECT_TRUE(acceptEnabled);
    EXPECT_FALSE(acceptAfter);
    EXPECT_EQ(row, "Louvres|Cut|7");
    ASSERT_EQ(target.count(), 1);
    EXPECT_STREQ(target.records[0].name.c_str(), "Supply air");
    EXPECT_TRUE(target.records[0].origin.isEmpty());
    EXPECT_EQ(page->current, 3);
}

// A line code that a merge copied shows its origin after its name.
class NumberedEntryOriginOnScreen : public ServicePagesOnScreen {};

TEST_F(NumberedEntryOriginOnScreen, TheLineListShowsACopiedCodesOrigin)
{
    NumberedEntryList codes;
    codes.setName(100, "Louvres");
    codes.setName(101, "Grilles");
    codes.entryPointer(1)->origin = "JOB7";
    ServiceRecordList target;
    target.records = {ServiceRecord(3, "Supply")};
    target.records[0].lines.resize(2);
    target.records[0].lines[0].code = 100;
    target.records[0].lines[1].code = 101;
    PropertySheet sheet(host, "Service", PSH_NOAPPLYNOW, false);
    auto* page = new ServiceRecordPage(&sheet, target, &codes, 3);
    sheet.addPage(page);
    std::string rows;
    ModalScript script;
    script.then([&] { return page->handle() != nullptr; })
        .then([&] {
            ServiceLineListView* list = page->lineList();
            for (int row = 0; row < 2; ++row)
                rows += list->cellText(row, 0).c_str() + std::string("|");
            sheet.pressButton(PSBTN_CANCEL);
            return true;
        });
    script.start();
    sheet.run(1);
    EXPECT_TRUE(script.finished());
    EXPECT_EQ(rows, "Grilles (JOB7)|Louvres|") << "sorted by the code's name";
}

TEST_F(ServicePagesOnScreen, ADropDownListShowsOriginsNoneAndSeveralValues)
{
    ServiceRecordList list;
    list.records = {ServiceRecord(0, "Supply"), ServiceRecord(4, "Extract")};
    list.records[1].origin = "JOB7";
    struct Case {
        bool withNone;
        int number;
        std::vector<std::string> items;
        std::string selected;
    } cases[] = {
        {true, 4, {"None", "Supply", "Extract (JOB7)"}, "Extract (JOB7)"},
        {false, -100000, {"Supply", "Extract (JOB7)", "Not given"}, "Not given"},
        {true, -1, {"None", "Supply", "Extract (JOB7)"}, "None"},
    };
    int id = 600;
    for (const Case& c : cases) {
        int number = c.number;
        auto* combo = new ServiceRecordComboBox(host, LayoutRule::constructWithRect(IntRect(10, 10, 210, 200)),
                                                WS_CHILD | WS_VISIBLE, id++, &number, &list, c.withNone);
        std::vector<std::string> items;
        for (int i = 0; i < combo->count(); ++i)
            items.push_back(combo->itemText(i).c_str());
        EXPECT_EQ(items, c.items) << c.number;
        EXPECT_EQ(std::string(combo->itemText(combo->getCurSel()).c_str()), c.selected) << c.number;
        combo->save();
        EXPECT_EQ(number, c.number) << "untouched, the choice stays";
        delete combo;
    }
}

TEST_F(ServicePagesOnScreen, TerminalNumbersTheItemsShareShowAndOthersAreKept)
{
    ServiceOptions options;
    options.clear();
    options.terminals.buttons = TerminalLists::parse("Bench = 1\nSaw = 2\nSaw again = 2\n");
    options.terminals.products = TerminalLists::parse("Grille = 7\n");
    JobItem a, b, c;
    a.terminalButton = 1;
    b.terminalButton = 1;
    c.terminalButton = 2;
    for (JobItem* item : {&a, &b, &c}) {
        item->terminalProduct = 99;
        item->serviceCode = 2;
    }
    struct Run {
        std::vector<JobItem*> items;
        std::string button, product;
        int choosesProduct;   // a product item's index chosen before OK, -1 none
    } runs[] = {
        {{&a, &b, &c}, "Not given", "*00000099*", -1},
        {{&c}, "Saw", "*00000099*", 1},
    };
    std::vector<std::string> productItems;
    for (Run& run : runs) {
        TerminalAssignmentDialog dialog(host, run.items, &options);
        std::string button, product;
        ModalScript script;
        script.then([&] { return dialog.handle() != nullptr; })
            .then([&] {
                HWND h = dialog.handle();
                button = selectedText(h, TerminalAssignmentDialog::ItemButton);
                product = selectedText(h, TerminalAssignmentDialog::ItemProduct);
                HWND products = GetDlgItem(h, TerminalAssignmentDialog::ItemProduct);
                productItems.clear();
                for (int i = 0; i < int(SendMessageA(products, CB_GETCOUNT, 0, 0)); ++i)
                    productItems.push_back(comboText(products, i));
                if (run.choosesProduct >= 0)
                    SendMessageA(products, CB_SETCURSEL, WPARAM(run.choosesProduct), 0);
                SaveScreenshot("terminal-assignment");
                postClick(h, IDOK);
                return true;
            });
        script.start();
        dialog.run(1);
        EXPECT_TRUE(script.finished());
        EXPECT_EQ(button, run.button);
        EXPECT_EQ(product, run.product);
    }
    EXPECT_EQ(productItems, (std::vector<std::string>{"None", "Grille", "*00000099*"}));
    // Several values left untouched keep each item's own; a shared value left untouched stays.
    EXPECT_EQ(a.terminalButton, 1);
    EXPECT_EQ(b.terminalButton, 1);
    EXPECT_EQ(c.terminalButton, 2);
    EXPECT_EQ(a.terminalProduct, 99);
    EXPECT_EQ(c.terminalProduct, 7) << "the second run chose Grille";
    EXPECT_EQ(c.serviceCode, 2);
}

TEST_F(ServicePagesOnScreen, WithoutListsOnlyNoneAndTheHeldNumberAreOffered)
{
    ServiceOptions options;   // no lists read
    JobItem item;
    item.terminalButton = 12;
    std::vector<JobItem*> items{&item};
    TerminalAssignmentDialog dialog(host, items, &options);
    std::vector<std::string> buttons;
    ModalScript script;
    script.then([&] { return dialog.handle() != nullptr; })
        .then([&] {
            HWND list = GetDlgItem(dialog.handle(), TerminalAssignmentDialog::ItemButton);
            for (int i = 0; i < int(SendMessageA(list, CB_GETCOUNT, 0, 0)); ++i)
                buttons.push_back(comboText(list, i));
            postClick(dialog.handle(), IDCANCEL);
            return true;
        });
    script.start();
    dialog.run(1);
    EXPECT_TRUE(script.finished());
    EXPECT_EQ(buttons, (std::vector<std::string>{"None", "*00000012*"}));
    EXPECT_EQ(item.terminalButton, 12);
}

} // namespace
