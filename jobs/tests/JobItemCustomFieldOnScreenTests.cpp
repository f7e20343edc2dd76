// A job item's custom field values in the record form: a value of an optional definition gets its editor
// row, and what is typed there is saved into the item's value.

#include "controls/tests/ControlHost.h"
#include "database/tests/DatabaseTestKit.h"
#include "database/tests/ReportFieldKit.h"
#include "framework/tests/ModalScript.h"

#include "controls/EditBox.h"
#include "database/FilterTerm.h"
#include "database/PanelGroup.h"
#include "database/RecordFormPanel.h"
#include "database/TableRegistry.h"
#include "jobs/JobItem.h"
#include "tables/materials/CustomFields.h"

namespace {

struct JobItemCustomFieldOnScreenTest : dbtest::DatabaseFolderTest {
    ControlHost* host = nullptr;

    void SetUp() override
    {
        DatabaseFolderTest::SetUp();
        ControlHostApp();
        host = new ControlHost(IntRect(40, 40, 560, 300));
        GetTableRegistry().reset();
        GetTableRegistry().add(new reportkit::FixtureField(438, "Extra", 0, true));
    }
    void TearDown() override
    {
        GetTableRegistry().reset();
        delete host;
        PumpMessages(5);
        DatabaseFolderTest::TearDown();
    }
};

} // namespace

TEST_F(JobItemCustomFieldOnScreenTest, TheItemsOptionalFieldIsEditedInTheRecordForm)
{
    // One optional whole-number definition, numbered 3 (past the value count), attached to the item by hand.
    CustomFieldDefinition site(CustomFieldInteger);
    site.name.assign("Due week");
    site.optional = 1;
    site.defaultValue.fieldNumber = 3;
    site.defaultValue.assignInt(7);
    JobItem item;
    item.customValues.values.insertAt(new CustomFieldValue(site.defaultValue, 0));

    SelectionSet columns;
    columns.columns.insertAt(new FilterTerm(438));
    auto* panel = new RecordFormPanel(host, LayoutRule::constructWithRect(IntRect(10, 10, 500, 240)), &item, -1,
                                      &columns, nullptr, -1);
    panel->show(SW_SHOW);
    panel->load();
    PumpMessages(10);

    ASSERT_EQ(panel->groupList().count(), 1) << "one row for the one value";
    auto* editor = dynamic_cast<SpinEdit*>(panel->groupList().at(0)->editors.at(0));
    ASSERT_NE(editor, nullptr) << "a whole number edits in a spin edit";
    EXPECT_STREQ(editor->text().c_str(), "7");
    SetFocus(editor->handle());
    SetWindowTextA(editor->handle(), "42");
    PumpMessages(10);
    SaveScreenshot("job-item-custom-field");
    EXPECT_EQ(panel->save(), 1);
    EXPECT_EQ(item.customValues.values.at(0)->asInt(), 42);
    EXPECT_EQ(item.customValues.values.at(0)->type, CustomFieldInteger);
    delete panel;
}
