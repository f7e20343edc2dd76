// A job item's custom field values in the record form: each value of an optional definition gets the
// editor of its type, and what is typed there is saved into the item's value.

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
    // Optional definitions of each type, numbered past the value count, attached to the item by hand.
    struct Case {
        int type;
        int number;
        const char* shown;
        const char* typed;
        const char* saved;
    };
    const Case cases[] = {
        {CustomFieldText, 1, "North", "South yard", "South yard"},
        {CustomFieldInteger, 3, "7", "42", "42"},
        {CustomFieldNumber, 6, "2.5", "12.25", "12.25"},
    };
    JobItem item;
    for (const Case& c : cases) {
        CustomFieldDefinition definition(c.type);
        definition.optional = 1;
        definition.defaultValue.fieldNumber = c.number;
        definition.defaultValue.assignText(c.shown);
        item.customValues.values.insertAt(new CustomFieldValue(definition.defaultValue, 0));
    }

    SelectionSet columns;
    columns.columns.insertAt(new FilterTerm(438));
    auto* panel = new RecordFormPanel(host, LayoutRule::constructWithRect(IntRect(10, 10, 500, 240)), &item, -1,
                                      &columns, nullptr, -1);
    panel->show(SW_SHOW);
    panel->load();
    PumpMessages(10);

    ASSERT_EQ(panel->groupList().count(), 3) << "one row per value";
    EXPECT_NE(dynamic_cast<SpinEdit*>(panel->groupList().at(1)->editors.at(0)), nullptr)
        << "a whole number edits in a spin edit";
    for (int i = 0; i < 3; ++i) {
        auto* editor = dynamic_cast<EditBox*>(panel->groupList().at(i)->editors.at(0));
        ASSERT_NE(editor, nullptr);
        EXPECT_STREQ(editor->text().c_str(), cases[i].shown) << i;
        SetWindowTextA(editor->handle(), cases[i].typed);
    }
    PumpMessages(10);
    SaveScreenshot("job-item-custom-field");
    EXPECT_EQ(panel->save(), 1);
    for (int i = 0; i < 3; ++i) {
        EXPECT_STREQ(item.customValues.values.at(i)->asText().c_str(), cases[i].saved) << i;
        EXPECT_EQ(item.customValues.values.at(i)->type, cases[i].type) << i;
    }
    delete panel;
}
