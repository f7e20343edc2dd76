// The record form's material (field 5) and lining (field 9) on the test display: the pickers sit on the item's
// members and only offer materials of their kind, and each caption opens the material editor at the item's
// material of that kind.

#include "MaterialPageKit.h"
#include "database/tests/BlankFormRecord.h"
#include "database/tests/ReportFieldKit.h"
#include "framework/tests/ModalScript.h"

#include "controls/ComboBox.h"
#include "controls/PropertySheet.h"
#include "controls/ScrollBar.h"
#include "database/FilterTerm.h"
#include "database/PanelGroup.h"
#include "database/RecordFormPanel.h"
#include "database/SelectionSet.h"
#include "database/TableRegistry.h"
#include "foundation/Dictionary.h"
#include "tables/materials/MaterialDialog.h"
#include "tables/materials/MaterialPickers.h"

#include <gtest/gtest.h>

#include <windows.h>
#include <commctrl.h>

using namespace materialtest;

namespace {

// Hands out the addresses of its own members, so the panel reads and writes them directly and a
// test can compare them after save(). The starting values matter: gauge 1 makes the second gauge
// the selected one, and material 0 and lining material 1 differ, so a picker bound to the wrong
// field shows up.
class MaterialFormItem : public BlankFormRecord {
public:
    int material = 0;
    int gauge = 1;
    int side = 1;
    int liningMaterial = 1;
    int liningGauge = 0;
    int locked = 0;
    // A field id without a member here gives null, so the panel can reach five values and no more.
    int* intField(int fieldId) override
    {
        switch (fieldId) {
        case 5: return &material;
        case FormGaugeIndex: return &gauge;
        case 9: return &side;
        case FormSecondMaterialIndex: return &liningMaterial;
        case FormSecondGaugeIndex: return &liningGauge;
        default: return nullptr;
        }
    }
    // The flag of the material lock stays 0 here; other tables have none.
    int* lockFlag(int table, int) override { return table == LockMaterial ? &locked : nullptr; }
};

struct MaterialFormFieldsOnScreen : OnScreenPageTest<RegisterMaterialTable> {
    RecordFormPanel* panel = nullptr;
    MaterialFormItem item;
    SelectionSet columns;

    void SetUp() override
    {
        OnScreenPageTest::SetUp();
        OpenTestDictionary();
        // The insulation stands between the two sheet materials on purpose: Black is number 2 in
        // the table but the second row of a list of sheet materials, so mixing up row and number
        // would fail.
        Fill(materials(), {MakeMaterial("Galv", {{0.8, 22}, {1.0, 20}}),
                           MakeMaterial("Felt", {{25}, {50}}, MaterialInsulation),
                           MakeMaterial("Black", {{2.0}})});
        TableRegistry& registry = GetTableRegistry();
        // The registry is shared by whoever calls GetTableRegistry(), so it is emptied first and
        // again in TearDown; otherwise the fields of one test would still be there in the next.
        registry.reset();
        registry.add(new reportkit::FixtureField(5, "Material", 0));
        registry.add(new reportkit::FixtureField(9, "Lining", 0));
        RegisterMaterialFormFields();
        InstallScrollBarHooks();
        // The columns name the fields the panel is to show; group() below finds one group for each
        // of them.
        for (int id : {5, 9})
            columns.columns.insertAt(new FilterTerm(id));
        panel = new RecordFormPanel(host, LayoutRule::constructWithRect(IntRect(10, 10, 590, 440)), &item, -1,
                                    &columns, nullptr, -1);
        panel->show(SW_SHOW);
        PumpMessages(10);
    }
    void TearDown() override
    {
        GetTableRegistry().reset();
        OnScreenPageTest::TearDown();
    }
    // Looks the group up anew at each call. An accepted editor sheet rebuilds the groups, so a
    // pointer taken before openFieldTable() must not be used after it. A field without a group
    // gives null, which the tests check before going on.
    const PanelGroup* group(int fieldId)
    {
        const int at = panel->groupOfField(fieldId);
        return at >= 0 ? panel->groupList().at(at) : nullptr;
    }
    // CB_GETLBTEXT is told no buffer length, so the entries read here must stay under 128 bytes. A
    // bad index copies nothing and the zeroed buffer gives an empty text.
    static std::string itemText(Control* box, int index)
    {
        char text[128] = {};
        SendMessageA(box->handle(), CB_GETLBTEXT, WPARAM(index), LPARAM(text));
        return text;
    }
    // The row in the list, not a material number; CB_ERR, which is -1, when no row is selected.
    static int selection(Control* box) { return int(SendMessageA(box->handle(), CB_GETCURSEL, 0, 0)); }
};

TEST_F(MaterialFormFieldsOnScreen, ThePickersSitOnTheItemAndOfferTheirKindOnly)
{
    const PanelGroup* material = group(5);
    ASSERT_NE(material, nullptr);
    ASSERT_EQ(material->editors.count(), 2) << "material, then its gauge";
    EXPECT_EQ(material->lockTable, LockMaterial);
    EXPECT_EQ(material->editBit, 0x2);
    Control* materials = material->editors.at(0);
    Control* gauges = material->editors.at(1);
    EXPECT_EQ(SendMessageA(materials->handle(), CB_GETCOUNT, 0, 0), 2) << "the sheet materials, no none entry";
    EXPECT_EQ(SendMessageA(gauges->handle(), CB_GETCOUNT, 0, 0), 2);
    // The item's gauge 1 is Galv's second, 1.0, and so row 1.
    EXPECT_EQ(selection(gauges), 1);

    const PanelGroup* lining = group(9);
    ASSERT_NE(lining, nullptr);
    ASSERT_EQ(lining->editors.count(), 2) << "the side, then the lining's material and gauge";
    EXPECT_EQ(lining->columnMode, SplitThird);
    EXPECT_EQ(lining->editBit, 0x10);
    Control* sides = lining->editors.at(0);
    // Asserted, since the rows 0 and 2 are read next. The row is also the side's number: side 1
    // selects row 1, and row 2 is saved as side 2.
    ASSERT_EQ(SendMessageA(sides->handle(), CB_GETCOUNT, 0, 0), 3);
    EXPECT_EQ(itemText(sides, 0), TheDictionary().text(184));
    EXPECT_EQ(itemText(sides, 2), TheDictionary().text(114));
    EXPECT_EQ(selection(sides), 1);
    Control* pairs = lining->editors.at(1);
    EXPECT_EQ(SendMessageA(pairs->handle(), CB_GETCOUNT, 0, 0), 3) << "none and the insulation's two gauges";

    // Choosing the other sheet material takes its gauge list; the lining goes outside.
    auto* materialBox = dynamic_cast<MaterialComboBox*>(materials);
    ASSERT_NE(materialBox, nullptr);
    // Takes the number in the table, not the row: the list has just the rows 0 and 1, and 2 names
    // Black.
    EXPECT_TRUE(materialBox->select(2));
    // CB_SETCURSEL sends no CBN_SELCHANGE to the parent, so the new side can reach the item only
    // because save() reads the control.
    SendMessageA(sides->handle(), CB_SETCURSEL, 2, 0);
    EXPECT_TRUE(panel->save());
    EXPECT_EQ(item.material, 2);
    // The gauge was 1, which Black does not have, so it has to move along with the material.
    EXPECT_EQ(item.gauge, 0) << "Black's only gauge";
    EXPECT_EQ(item.side, 2);
    EXPECT_EQ(item.liningMaterial, 1);
    EXPECT_TRUE(panel->fieldHasTable(5));
    EXPECT_TRUE(panel->fieldHasTable(9));
}

TEST_F(MaterialFormFieldsOnScreen, EachCaptionOpensTheEditorOfItsKindAtTheItemsMaterial)
{
    // shown and title start as the expected or blank values and are overwritten by the script with
    // what the sheet really showed.
    struct Case {
        int field;
        bool ok;
        int shown;
        std::string title;
    };
    // Taken by value so that the script can write into it. Field 5 is cancelled at material 0 and
    // field 9 accepted at material 1, which covers both answers and both kinds.
    for (Case c : {Case{5, false, 0, {}}, Case{9, true, 1, {}}}) {
        ModalScript script;
        // Runs while openFieldTable() is inside the sheet's modal loop, hence the references to
        // locals that outlive the call. It returns false as long as the editor's page is not
        // there.
        script.then([&] {
            // Without an open popup this gives the root window itself, so it is the cast of the
            // page below that tells whether the editor is up.
            HWND sheet = GetLastActivePopup(GetAncestor(host->handle(), GA_ROOT));
            HWND pageWindow = sheet ? PropSheet_GetCurrentPageHwnd(sheet) : nullptr;
            auto* page = dynamic_cast<MaterialDialog*>(WindowFromHandle(pageWindow));
            if (!page)
                return false;
            c.shown = page->shownMaterial();
            char title[128] = {};
            GetWindowTextA(sheet, title, sizeof title);
            c.title = title;
            // The macro posts its message, so the sheet is still open when this step returns; page
            // and title are read before it all the same, as they go with the sheet.
            PropSheet_PressButton(sheet, c.ok ? PSBTN_OK : PSBTN_CANCEL);
            return true;
        });
        script.start();
        // The expected number is saved before the script can overwrite it. The -1 then makes a
        // script that did not reach the page fail the comparison.
        const int expectedShown = c.shown;
        c.shown = -1;
        EXPECT_EQ(panel->openFieldTable(c.field), c.ok) << "accepted, the item counts as changed";
        EXPECT_TRUE(script.finished()) << c.field;
        EXPECT_EQ(c.shown, expectedShown) << c.field;
        EXPECT_EQ(c.title, TheDictionary().text(3782)) << c.field;
    }
    EXPECT_NE(group(5), nullptr) << "rebuilt after the accepted sheet";
}

}  // namespace
