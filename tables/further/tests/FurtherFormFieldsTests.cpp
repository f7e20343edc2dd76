// The record form's fields 113 (air turn), 242 (support and its count) and 361 (damper) on the test
// display: each shows its picker on the job item's reference, choosing a record changes the reference,
// and each caption link opens its table's page, as the splitter field 112's opens the splitter page.

#include "FurtherTablesTestKit.h"
#include "controls/tests/ControlHost.h"
#include "database/tests/BlankFormRecord.h"
#include "database/tests/ReportFieldKit.h"
#include "framework/tests/ModalScript.h"

#include "controls/ComboBox.h"
#include "controls/PropertySheet.h"
#include "controls/ScrollBar.h"
#include "database/DatabaseHooks.h"
#include "database/FilterTerm.h"
#include "database/RecordFormPanel.h"
#include "database/SelectionSet.h"
#include "database/TableRegistry.h"
#include "framework/User.h"
#include "tables/further/FurtherEditors.h"
#include "tables/further/FurtherPickers.h"
#include "tables/components/SplitterTable.h"

#include <commctrl.h>

using namespace furthertest;

namespace {

// A job item with one air turn, one damper and the supports reference.
class ReferencesItem : public BlankFormRecord {
public:
    int airturn = 0;
    int damper = 0;
    int support = 0;
    int splitter = 0;
    int supportCount = 4;
    // Hands out the address of the item's own int, so a record chosen in the panel's picker shows
    // up directly in these members, where the test reads it back. Only entry 0 exists: a second
    // entry, or a field outside the four, gets null.
    int* referenceIndex(int fieldId, int entry) override
    {
        if (entry != 0)
            return nullptr;
        switch (fieldId) {
        case 113: return &airturn;
        case 242: return &support;
        case 361: return &damper;
        case 112: return &splitter;
        default: return nullptr;
        }
    }
    // Only field 242 carries a count, which is why its group is expected to hold two editors.
    int* intField(int fieldId) override { return fieldId == 242 ? &supportCount : nullptr; }
};

// Builds the panel afresh for each test over four registered fields. The panel receives pointers
// to item and columns, which are members here and so outlive the host that TearDown deletes.
struct FurtherFormFieldsOnScreen : FurtherFolderTest {
    ControlHost* host = nullptr;
    RecordFormPanel* panel = nullptr;
    ReferencesItem item;
    SelectionSet columns;
    // Read while the fixture is constructed, before SetUp grants all rights, so TearDown can put
    // the earlier value back.
    unsigned savedRights = TheUser().rights;

    void SetUp() override
    {
        FurtherFolderTest::SetUp();
        TheDatabaseHooks().hasRights = [](unsigned mask) { return TheUser().hasRights(mask); };
        TheUser().rights = RightsAll;
        // Two supports against one air turn and one damper make field 242 differ from the others:
        // its picker holds three entries instead of two, and its last choice is 2 instead of 1.
        for (const char* name : {"S1", "S2"}) {
            auto* s = new SupportRecord;
            s->name = name;
            supports().add(s);
        }
        auto* a = new Airturn;
        a->name = "Vanes";
        airturns().add(a);
        auto* d = new Damper;
        d->name = "D1";
        dampers().add(d);
        TableRegistry& registry = GetTableRegistry();
        // The registry is shared by the whole process, so it is emptied before the four fields go
        // in, and again in TearDown.
        registry.reset();
        registry.add(new reportkit::FixtureField(113, "Air turn", 0, true));
        registry.add(new reportkit::FixtureField(242, "Support", 0));
        registry.add(new reportkit::FixtureField(361, "Damper", 0, true));
        registry.add(new reportkit::FixtureField(112, "Splitter", 0, true));
        // The static limits this to one run per process, while the form fields below are
        // registered in every SetUp because the reset above comes each time.
        static const bool splitters = (RegisterSplitterTable(), true);
        (void)splitters;
        RegisterFurtherFormFields();
        InstallScrollBarHooks();
        host = new ControlHost(IntRect(20, 20, 620, 470));
        for (int id : {113, 242, 361, 112})
            columns.columns.insertAt(new FilterTerm(id));
        panel = new RecordFormPanel(host, LayoutRule::constructWithRect(IntRect(10, 10, 590, 440)), &item, -1,
                                    &columns, nullptr, -1);
        panel->show(SW_SHOW);
        PumpMessages(10);
    }
    void TearDown() override
    {
        TheUser().rights = savedRights;
        // The host window goes before the registry is emptied, so no panel is on screen while its
        // fields disappear.
        delete host;
        GetTableRegistry().reset();
        PumpMessages(5);
        FurtherFolderTest::TearDown();
    }
    // Null when the field has no group on the panel, so a caller must check before using the
    // result.
    const PanelGroup* group(int fieldId)
    {
        const int at = panel->groupOfField(fieldId);
        return at >= 0 ? panel->groupList().at(at) : nullptr;
    }
};

TEST_F(FurtherFormFieldsOnScreen, EachReferenceShowsItsPickerAndChoosingARecordChangesIt)
{
    struct Expected {
        int field;
        int items;   // the none entry and the records
        int lockTable;
    };
    for (const Expected& e : {Expected{113, 2, LockAirTurn}, Expected{242, 3, LockSupport}, Expected{361, 2, LockDamper}}) {
        const PanelGroup* g = group(e.field);
        ASSERT_NE(g, nullptr) << e.field;
        auto* picker = dynamic_cast<ComboBox*>(g->editors.at(0));
        ASSERT_NE(picker, nullptr) << e.field;
        EXPECT_EQ(picker->count(), e.items) << e.field;
        EXPECT_EQ(g->lockTable, e.lockTable) << e.field;
        EXPECT_TRUE(panel->fieldHasTable(e.field)) << "the caption is a link";
        // CB_SETCURSEL sends the parent no selection notice, so save() is called by hand to carry
        // the choice into the item. The last entry is taken: for field 242, 3 entries give index
        // 2.
        SendMessageA(picker->handle(), CB_SETCURSEL, WPARAM(e.items - 1), 0);
        picker->save();
    }
    // Entry 0 is the none entry, so the index chosen equals the record's number: index 2 in the
    // support picker stores 2.
    EXPECT_EQ(item.airturn, 1);
    EXPECT_EQ(item.support, 2);
    EXPECT_EQ(item.damper, 1);
    // Needs no null check: the loop's ASSERT has already ended the test if group 242 is missing.
    EXPECT_EQ(group(242)->editors.count(), 2) << "the support count beside the picker";
}

TEST_F(FurtherFormFieldsOnScreen, EachLinkOpensItsPage)
{
    for (int field : {113, 242, 361, 112}) {
        EXPECT_TRUE(panel->fieldHasTable(field)) << field;
        std::string shownPage;
        ModalScript script;
        script
            .then([&] {
                // With no popup open, GetLastActivePopup returns the root window itself, so a
                // non-null sheet proves nothing. The page and its list control are checked too
                // before the step goes on.
                HWND sheet = GetLastActivePopup(GetAncestor(host->handle(), GA_ROOT));
                HWND page = sheet ? PropSheet_GetCurrentPageHwnd(sheet) : nullptr;
                if (!page || !GetDlgItem(page, RecordTablePage::ListId))
                    return false;
                char title[128] = {};
                GetWindowTextA(sheet, title, sizeof title);
                shownPage = title;
                PropSheet_PressButton(sheet, PSBTN_CANCEL);
                return true;
            });
        // Started before openFieldTable, because that call returns only once the sheet has closed;
        // the step must run while it is open.
        script.start();
        EXPECT_FALSE(panel->openFieldTable(field)) << "cancelled: the item is unchanged";
        EXPECT_TRUE(script.finished()) << field;
        // The title is copied only after the table's page was found, so an empty string means the
        // link opened no such page.
        EXPECT_FALSE(shownPage.empty()) << field;
    }
}

}  // namespace
