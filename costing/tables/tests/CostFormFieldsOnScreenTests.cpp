// The record form's note picker (field 8) and difficulty record picker (field 229) on the test display:
// both show the item's values, the cost link adds a record that the item then takes, and the picker
// filled again from the table lists a record added elsewhere while keeping the item's choice.

#include "CostTablesKit.h"

#include "controls/ComboBox.h"
#include "controls/ScrollBar.h"
#include "controls/tests/ControlHost.h"
#include "costing/tables/CostTablePages.h"
#include "costing/tables/CostRecordDialogs.h"
#include "costing/tables/CostRecordsPage.h"
#include "costing/tables/ServiceRecordPage.h"
#include "costing/ServiceOptions.h"
#include "database/FilterTerm.h"
#include "database/RecordFormPanel.h"
#include "database/SelectionSet.h"
#include "database/TableRegistry.h"
#include "database/tests/BlankFormRecord.h"
#include "database/tests/ReportFieldKit.h"
#include "framework/LayoutRule.h"
#include "jobs/JobItem.h"

#include <gtest/gtest.h>

#include <windows.h>
#include <commctrl.h>

using namespace costtablestest;

namespace {

class CostedRecord : public BlankFormRecord {
public:
    int costIndex = 2;
    String note;
    String* textField(int fieldId) override { return fieldId == 8 ? &note : nullptr; }
    int* intField(int fieldId) override { return fieldId == 229 ? &costIndex : nullptr; }
};

class CostFormFieldsOnScreen : public CostTablesTest {
protected:
    ControlHost* host = nullptr;
    RecordFormPanel* panel = nullptr;
    CostedRecord item;
    JobItem job;
    SelectionSet columns;

    void SetUp() override
    {
        CostTablesTest::SetUp();
        static bool images = ControlHostApp()->loadImageCache() >= 0;
        (void)images;
        messages.listen();
        addRecords({1, 2});
        notes().add("Seal all joints");
        notes().add("Galvanised");
        item.note = "Painted";
        TableRegistry& registry = GetTableRegistry();
        registry.reset();
        registry.add(new reportkit::FixtureField(8, "Note", 0));
        registry.add(new reportkit::FixtureField(229, "Difficulty", 0));
        RegisterCostFormFields();
        InstallScrollBarHooks();
        host = new ControlHost(IntRect(20, 20, 620, 470));
        for (int id : {8, 229})
            columns.columns.insertAt(new FilterTerm(id));
        panel = new RecordFormPanel(host, LayoutRule::constructWithRect(IntRect(10, 10, 590, 440)), &item, -1,
                                    &columns, nullptr, -1);
        panel->show(SW_SHOW);
        PumpMessages(10);
    }
    void TearDown() override
    {
        delete host;
        GetTableRegistry().reset();
        PumpMessages(5);
        CostTablesTest::TearDown();
    }
    ComboBox* picker(int fieldId, RecordFormPanel* on = nullptr)
    {
        on = on ? on : panel;
        const int at = on->groupOfField(fieldId);
        const PanelGroup* group = at >= 0 ? on->groupList().at(at) : nullptr;
        return group ? dynamic_cast<ComboBox*>(group->editors.at(0)) : nullptr;
    }
    static HWND shownSheet(HWND root) { return GetLastActivePopup(root); }
};

TEST_F(CostFormFieldsOnScreen, BothPickersShowTheItemsValues)
{
    ComboBox* costs = picker(229);
    ComboBox* notesPicker = picker(8);
    ASSERT_NE(costs, nullptr);
    ASSERT_NE(notesPicker, nullptr);
    EXPECT_EQ(costs->count(), 3);   // none and two records
    EXPECT_EQ(int(costs->itemData(costs->getCurSel())), 2);
    EXPECT_EQ(notesPicker->count(), 2);
    EXPECT_STREQ(notesPicker->windowText().c_str(), "Painted");
    EXPECT_TRUE(panel->fieldHasTable(229));
    EXPECT_TRUE(panel->fieldHasTable(8));
    SaveScreenshot("cost-form-fields");

    // A note chosen from the list goes into the item's text.
    SendMessageA(notesPicker->handle(), CB_SETCURSEL, 1, 0);
    SetWindowTextA(notesPicker->handle(), "Galvanised");
    notesPicker->save();
    EXPECT_STREQ(item.note.c_str(), "Galvanised");
}

// The job item's own fields: its difficulty record and its note text.
TEST_F(CostFormFieldsOnScreen, OnAJobItemThePickersShowItsRecordAndNote)
{
    job.costIndex = 1;
    job.notes = "Galvanised";
    auto* onJob = new RecordFormPanel(host, LayoutRule::constructWithRect(IntRect(10, 10, 590, 440)), &job, -1,
                                      &columns, nullptr, -1);
    onJob->show(SW_SHOW);
    PumpMessages(5);
    ComboBox* costs = picker(229, onJob);
    ComboBox* notesPicker = picker(8, onJob);
    ASSERT_NE(costs, nullptr);
    ASSERT_NE(notesPicker, nullptr);
    EXPECT_EQ(int(costs->itemData(costs->getCurSel())), 1);
    EXPECT_STREQ(notesPicker->windowText().c_str(), "Galvanised");
    SendMessageA(costs->handle(), CB_SETCURSEL, 2, 0);
    costs->save();
    EXPECT_EQ(job.costIndex, 2);
}

TEST_F(CostFormFieldsOnScreen, ARecordAddedElsewhereIsListedAndTheItemKeepsItsChoice)
{
    const int added = costs().addNew();
    costs().record(added, true)->name = "Heavy";
    EXPECT_EQ(picker(229)->count(), 3);
    ASSERT_TRUE(panel->refreshCostChoice(true, false));
    EXPECT_EQ(picker(229)->count(), 4);
    EXPECT_EQ(int(picker(229)->itemData(picker(229)->getCurSel())), 2);
}

TEST_F(CostFormFieldsOnScreen, TheCostLinkAddsARecordThatTheItemTakes)
{
    HWND root = GetAncestor(host->handle(), GA_ROOT);
    ModalScript script;
    script
        .then([&] {
            HWND sheet = shownSheet(root);
            HWND page = sheet && sheet != root ? PropSheet_GetCurrentPageHwnd(sheet) : nullptr;
            if (!page || !GetDlgItem(page, CostRecordsPage::ItemNew))
                return false;
            PostMessageA(page, WM_COMMAND, MAKEWPARAM(CostRecordsPage::ItemNew, BN_CLICKED),
                         reinterpret_cast<LPARAM>(GetDlgItem(page, CostRecordsPage::ItemNew)));
            return true;
        })
        .then([&] {
            HWND dialog = shownSheet(root);
            if (!dialog || !GetDlgItem(dialog, CostRecordDialog::ItemFactor))
                return false;
            SetDlgItemTextA(dialog, CostRecordDialog::ItemName, "Heavy");
            PostMessageA(dialog, WM_COMMAND, MAKEWPARAM(IDOK, BN_CLICKED), reinterpret_cast<LPARAM>(GetDlgItem(dialog, IDOK)));
            return true;
        })
        .then([&] {
            HWND sheet = shownSheet(root);
            if (!sheet || GetDlgItem(sheet, CostRecordDialog::ItemFactor))
                return false;
            PropSheet_PressButton(sheet, PSBTN_OK);
            return true;
        });
    script.start();
    EXPECT_TRUE(panel->openFieldTable(229));
    EXPECT_TRUE(script.finished());
    EXPECT_EQ(item.costIndex, 3);
    ComboBox* costsPicker = picker(229);
    ASSERT_NE(costsPicker, nullptr);
    EXPECT_EQ(costsPicker->count(), 4);
    EXPECT_EQ(int(costsPicker->itemData(costsPicker->getCurSel())), 3);
    EXPECT_TRUE(exists("Cost.BRX"));
}

// The job item's service record on the record form: a drop-down list of the database's records with the
// none entry and their origins, and a caption link that opens the service record page alone, whose record
// the item then names.
class JobItemServiceRecordOnScreen : public CostFormFieldsOnScreen {
protected:
    void SetUp() override
    {
        CostFormFieldsOnScreen::SetUp();
        static bool registered = (RegisterNumberedEntries(), RegisterServiceOptions(), true);
        (void)registered;
        GetTableRegistry().add(new reportkit::FixtureField(FieldServiceRecord, "Service record", 0));
        ServiceOptions& options = *ServiceOptionsOf(GetDatabase());
        options.records.records = {ServiceRecord(0, "Extract"), ServiceRecord(3, "Supply")};
        options.records.records[1].origin = "JOB7";
        recordColumns.columns.insertAt(new FilterTerm(FieldServiceRecord));
        job.serviceRecord = 3;
        onJob = new RecordFormPanel(host, LayoutRule::constructWithRect(IntRect(10, 10, 590, 440)), &job, -1,
                                    &recordColumns, nullptr, -1);
        onJob->show(SW_SHOW);
        PumpMessages(5);
    }
    void TearDown() override
    {
        ServiceOptionsOf(GetDatabase())->records.records.clear();
        CostFormFieldsOnScreen::TearDown();
    }
    SelectionSet recordColumns;
    RecordFormPanel* onJob = nullptr;
};

TEST_F(JobItemServiceRecordOnScreen, TheComboBoxListsTheRecordsAndThePageButtonPicksOne)
{
    ComboBox* records = picker(FieldServiceRecord, onJob);
    ASSERT_NE(records, nullptr);
    ASSERT_EQ(records->count(), 3) << "none and two records";
    EXPECT_EQ(int(records->itemData(0)), -1);
    EXPECT_EQ(int(records->itemData(records->getCurSel())), 3);
    EXPECT_STREQ(records->windowText().c_str(), "Supply (JOB7)");
    EXPECT_TRUE(onJob->fieldHasTable(FieldServiceRecord));
    SendMessageA(records->handle(), CB_SETCURSEL, 0, 0);
    records->save();
    EXPECT_EQ(job.serviceRecord, -1);

    // The link opens the page alone; a new record made there becomes the item's.
    HWND root = GetAncestor(host->handle(), GA_ROOT);
    ModalScript script;
    script
        .then([&] {
            HWND sheet = shownSheet(root);
            HWND page = sheet && sheet != root ? PropSheet_GetCurrentPageHwnd(sheet) : nullptr;
            if (!page || !GetDlgItem(page, ServiceRecordPage::ItemNewRecord))
                return false;
            SendMessageA(page, WM_COMMAND, MAKEWPARAM(ServiceRecordPage::ItemNewRecord, BN_CLICKED),
                         reinterpret_cast<LPARAM>(GetDlgItem(page, ServiceRecordPage::ItemNewRecord)));
            PropSheet_PressButton(sheet, PSBTN_OK);
            return true;
        });
    script.start();
    EXPECT_TRUE(onJob->openFieldTable(FieldServiceRecord));
    EXPECT_TRUE(script.finished());
    ASSERT_EQ(ServiceOptionsOf(GetDatabase())->records.count(), 3);
    EXPECT_EQ(job.serviceRecord, 4) << "the new record, one above the greatest";
    ComboBox* after = picker(FieldServiceRecord, onJob);
    ASSERT_NE(after, nullptr);
    EXPECT_EQ(after->count(), 4);
    EXPECT_EQ(int(after->itemData(after->getCurSel())), 4);
    EXPECT_TRUE(exists("Service.BRX"));
}

}  // namespace
