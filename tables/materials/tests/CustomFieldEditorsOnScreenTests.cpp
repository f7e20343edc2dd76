// The custom field definitions page on the test display: the item grid's optional column can be edited and
// the job grid's cannot, a type changed there and back converts the default, new rows take the next
// number, delete asks, and without the right to change tables nothing is written back.

#include "tables/materials/tests/MaterialPageKit.h"

#include "controls/MultiboxCell.h"
#include "controls/PropertySheet.h"
#include "framework/tests/ModalScript.h"
#include "tables/materials/CustomFieldEditors.h"

namespace {

struct CustomFieldEditorsOnScreenTest : materialtest::OnScreenPageTest<RegisterCustomFields> {
    CustomFieldDefinitions itemList;
    CustomFieldDefinitions jobList;

    void SetUp() override
    {
        OnScreenPageTest::SetUp();
        for (int number : {1, 4, 2}) {
            auto* definition = new CustomFieldDefinition(CustomFieldNumber);
            definition->defaultValue.fieldNumber = number;
            definition->defaultValue.assignDouble(2.5);
            definition->name.format("Field %i", number);
            itemList.definitions.insertAt(definition);
            jobList.definitions.insertAt(definition->clone());
        }
    }
};

} // namespace

TEST_F(CustomFieldEditorsOnScreenTest, GridsEditTypesNumbersAndRowsAndOkWritesBack)
{
    CustomFieldDefinitionsPage* shown = nullptr;
    bool itemOptionalOn = false, jobOptionalOff = false;
    int added = -1, addedNumber = 0;
    double asWhole = 0, backToNumber = 0;
    int rowsAfterDelete = 0;
    PropertySheet sheet(host, "Set-up", PSH_NOAPPLYNOW, false);
    shown = new CustomFieldDefinitionsPage(&sheet, itemList, jobList);
    sheet.addPage(shown);
    ModalScript script;
    script.then([&] { return shown->handle() && shown->itemGrid() && shown->jobGrid(); })
        .then([&] {
            CustomFieldGrid& items = *shown->itemGrid();
            CustomFieldGrid& jobs = *shown->jobGrid();
            itemOptionalOn = items.cell(CustomFieldGrid::ColumnOptional, 0)->isEnabled();
            jobOptionalOff = !jobs.cell(CustomFieldGrid::ColumnOptional, 0)->isEnabled();
            items.changeType(0, CustomFieldInteger);
            asWhole = items.working().definitions.at(0)->defaultValue.asDouble();
            items.changeType(0, CustomFieldNumber);
            backToNumber = items.working().definitions.at(0)->defaultValue.asDouble();
            added = items.addDefinition();
            addedNumber = items.working().definitions.at(added)->number();
            SaveScreenshot("custom-field-definitions");
            testkit::Messages yes(AnswerYes);
            EXPECT_TRUE(jobs.deleteDefinition(2, true));
            EXPECT_EQ(yes.count(), 1u) << "delete asks first";
            rowsAfterDelete = jobs.working().definitions.count();
            return true;
        })
        .then([&] {
            sheet.pressButton(PSBTN_OK);
            return true;
        });
    script.start();
    sheet.run(1);
    EXPECT_TRUE(script.finished());
    EXPECT_TRUE(itemOptionalOn) << "the item grid's optional column can be edited";
    EXPECT_TRUE(jobOptionalOff) << "the job grid's cannot";
    EXPECT_DOUBLE_EQ(asWhole, 2.0) << "2.5 as a whole number";
    EXPECT_DOUBLE_EQ(backToNumber, 2.0) << "and back to a number";
    EXPECT_EQ(added, 3);
    EXPECT_EQ(addedNumber, 5) << "a new definition in 1, 4, 2 gets 5";
    EXPECT_EQ(rowsAfterDelete, 2);
    ASSERT_EQ(itemList.definitions.count(), 4) << "OK wrote the item grid back";
    EXPECT_EQ(itemList.definitions.at(0)->defaultValue.type, CustomFieldNumber);
    EXPECT_EQ(jobList.definitions.count(), 2);
}

TEST_F(CustomFieldEditorsOnScreenTest, WithoutTheRightOkWritesNothingBack)
{
    TheUser().rights = RightsAll & ~unsigned(RightChangeShared);
    PropertySheet sheet(host, "Set-up", PSH_NOAPPLYNOW, false);
    auto* page = new CustomFieldDefinitionsPage(&sheet, itemList, jobList);
    sheet.addPage(page);
    bool readOnly = false;
    ModalScript script;
    script.then([&] { return page->handle() && page->itemGrid(); })
        .then([&] {
            readOnly = page->isReadOnly() && page->itemGrid()->isReadOnly() && page->jobGrid()->isReadOnly();
            EXPECT_EQ(page->itemGrid()->addDefinition(), -1);
            page->itemGrid()->changeType(0, CustomFieldText);
            EXPECT_EQ(page->itemGrid()->working().definitions.at(0)->defaultValue.type, CustomFieldNumber);
            SaveScreenshot("custom-field-definitions-read-only");
            sheet.pressButton(PSBTN_OK);
            return true;
        });
    script.start();
    sheet.run(1);
    EXPECT_TRUE(script.finished());
    EXPECT_TRUE(readOnly);
    ASSERT_EQ(itemList.definitions.count(), 3);
    EXPECT_EQ(itemList.definitions.at(0)->defaultValue.type, CustomFieldNumber) << "nothing written back";
}
