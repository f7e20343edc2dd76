// The custom-field page of an item on the test display: only optional definitions are offered, a field
// every item gets shows with "*" and cannot be removed, a field already there only beeps, the first entry
// cannot move up nor the last down, and OK writes the copy back.

#include "tables/materials/tests/MaterialTestKit.h"

#include "controls/ListBox.h"
#include "controls/ListView.h"
#include "controls/PropertySheet.h"
#include "controls/tests/ControlHost.h"
#include "framework/tests/ModalScript.h"
#include "tables/materials/CustomFieldEditors.h"

#include <commctrl.h>

namespace {

CustomFieldDefinition* ItemPageDefinition(const char* name, int number, int type, int optional)
{
    auto* definition = new CustomFieldDefinition(type);
    definition->name.assign(name);
    definition->defaultValue.fieldNumber = number;
    definition->optional = optional;
    return definition;
}

bool ItemPageButtonOn(Window* page, int id)
{
    return IsWindowEnabled(GetDlgItem(page->handle(), id)) != 0;
}

void ItemPageSelectDefinition(ListView& view, int row)
{
    ListView_SetItemState(view.handle(), -1, 0, LVIS_SELECTED);
    ListView_SetItemState(view.handle(), row, LVIS_SELECTED | LVIS_FOCUSED, LVIS_SELECTED | LVIS_FOCUSED);
}

} // namespace

TEST(CustomFieldItemPageOnScreen, OffersOptionalFieldsAndKeepsTheRequiredOnes)
{
    dbtest::Prepare();
    static bool images = ControlHostApp()->loadImageCache() >= 0;
    (void)images;
    ControlHost host(IntRect(40, 40, 640, 480));
    CustomFieldDefinitions definitions;
    definitions.definitions.insertAt(ItemPageDefinition("Site", 1, CustomFieldText, 1));
    definitions.definitions.insertAt(ItemPageDefinition("Batch", 2, CustomFieldInteger, 0));
    definitions.definitions.insertAt(ItemPageDefinition("Due week", 3, CustomFieldNumber, 1));
    CustomFieldValues values;
    values.values.insertAt(new CustomFieldValue(definitions.definitions.at(1)->defaultValue, 0));

    PropertySheet sheet(&host, "Item", PSH_NOAPPLYNOW, false);
    auto* page = new CustomFieldItemPage(&sheet, definitions, values);
    sheet.addPage(page);
    int offered = 0, afterAdd = 0, afterSecondAdd = 0;
    std::string required, added;
    bool requiredKept = false, firstNotUp = false, lastNotDown = false, addOff = false;
    ModalScript script;
    script.then([&] { return page->handle() && page->definitionList() && page->valueList(); })
        .then([&] {
            offered = page->definitionList()->itemCount();
            required = page->valueList()->itemText(0).c_str();
            page->valueList()->select(0, true);
            page->updateButtons();
            requiredKept = !ItemPageButtonOn(page, CustomFieldItemPage::RemoveId) && !page->removeSelected();
            ListView_SetItemState(page->definitionList()->handle(), -1, 0, LVIS_SELECTED);
            page->updateButtons();
            addOff = !ItemPageButtonOn(page, CustomFieldItemPage::AddId);
            ListView_SetItemState(page->definitionList()->handle(), -1, LVIS_SELECTED, LVIS_SELECTED);
            page->updateButtons();
            addOff = addOff && !ItemPageButtonOn(page, CustomFieldItemPage::AddId);
            ItemPageSelectDefinition(*page->definitionList(), 0);
            SendMessageA(page->handle(), WM_COMMAND, MAKEWPARAM(CustomFieldItemPage::AddId, BN_CLICKED), 0);
            afterAdd = page->workingValues().values.count();
            added = page->valueList()->itemText(page->valueList()->currentIndex()).c_str();
            EXPECT_FALSE(page->addChosen()) << "a field already there only beeps";
            afterSecondAdd = page->workingValues().values.count();
            page->valueList()->select(0, true);
            page->updateButtons();
            firstNotUp = !ItemPageButtonOn(page, CustomFieldItemPage::UpId);
            page->valueList()->select(1, true);
            page->updateButtons();
            lastNotDown = !ItemPageButtonOn(page, CustomFieldItemPage::DownId);
            SaveScreenshot("custom-field-item-page");
            sheet.pressButton(PSBTN_OK);
            return true;
        });
    script.start();
    sheet.run(1);
    EXPECT_TRUE(script.finished());
    EXPECT_EQ(offered, 2) << "only the optional definitions";
    EXPECT_EQ(required, "Batch*");
    EXPECT_TRUE(requiredKept) << "a field every item gets cannot be removed";
    EXPECT_TRUE(addOff) << "add needs exactly one chosen definition";
    EXPECT_EQ(afterAdd, 2);
    EXPECT_EQ(added, "Site");
    EXPECT_EQ(afterSecondAdd, 2);
    EXPECT_TRUE(firstNotUp);
    EXPECT_TRUE(lastNotDown);
    ASSERT_EQ(values.values.count(), 2) << "OK wrote the copy back";
    EXPECT_EQ(values.values.at(1)->fieldNumber, 1);
}

// The page shares its sheet with the item's record form: a value typed there into a field the page keeps
// is the item's after OK, a field the page removed goes, and a field it added takes its default.
TEST(CustomFieldItemPageOnScreen, AValueTypedOnAnotherPageOfTheSheetIsKept)
{
    dbtest::Prepare();
    ControlHost host(IntRect(40, 40, 640, 480));
    CustomFieldDefinitions definitions;
    definitions.definitions.insertAt(ItemPageDefinition("Site", 1, CustomFieldText, 1));
    definitions.definitions.insertAt(ItemPageDefinition("Tag", 2, CustomFieldText, 1));
    definitions.definitions.insertAt(ItemPageDefinition("Due week", 3, CustomFieldText, 1));
    definitions.definitions.at(2)->defaultValue.setText("week 1");
    CustomFieldValues values;
    for (int kept : {0, 1})
        values.values.insertAt(new CustomFieldValue(definitions.definitions.at(kept)->defaultValue, 0));

    PropertySheet sheet(&host, "Item", PSH_NOAPPLYNOW, false);
    auto* page = new CustomFieldItemPage(&sheet, definitions, values);
    sheet.addPage(page);
    ModalScript script;
    script.then([&] { return page->handle() && page->definitionList() && page->valueList(); })
        .then([&] {
            // Site typed on the record form meanwhile; Tag removed and Due week added here.
            values.findByNumber(1)->setText("north yard");
            page->valueList()->select(1, true);
            EXPECT_TRUE(page->removeSelected());
            ItemPageSelectDefinition(*page->definitionList(), 2);
            EXPECT_TRUE(page->addChosen());
            sheet.pressButton(PSBTN_OK);
            return true;
        });
    script.start();
    sheet.run(1);
    EXPECT_TRUE(script.finished());
    ASSERT_EQ(values.values.count(), 2);
    ASSERT_NE(values.findByNumber(1), nullptr);
    EXPECT_STREQ(values.findByNumber(1)->asText().c_str(), "north yard");
    EXPECT_EQ(values.findByNumber(2), nullptr);
    ASSERT_NE(values.findByNumber(3), nullptr);
    EXPECT_STREQ(values.findByNumber(3)->asText().c_str(), "week 1");
}
