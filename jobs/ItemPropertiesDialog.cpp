#include "jobs/ItemPropertiesDialog.h"

#include "database/RecordFormPanel.h"
#include "foundation/Dictionary.h"
#include "framework/LayoutRule.h"
#include "jobs/JobItem.h"

namespace {
constexpr int TextItemProperties = 8383;
}

ItemRecordPage::ItemRecordPage(PropertySheet* sheet, const char* caption, JobItem* item, uint32_t permissions,
                               const std::vector<int>& fieldIds)
    : CaptionedDialog(sheet, ResourceRef(TemplateId), caption), item(item), permissions(permissions)
{
    // The record form shows only the fields it knows; the others stay in the caller's list.
    fields.setFieldIds(fieldIds);
}

int ItemRecordPage::onInit(WindowMessage&)
{
    RECT client{};
    GetClientRect(handle(), &client);
    panel = new RecordFormPanel(this, LayoutRule::constructWithRect(IntRect(4, 4, client.right - 4, client.bottom - 4)),
                                item, int(permissions), &fields, nullptr, -1);
    panel->show(SW_SHOW);
    panel->load();
    return 1;
}

int ItemRecordPage::validate()
{
    if (panel && (!panel->validate() || !panel->save()))
        return 1;
    return CaptionedDialog::validate();
}

ItemPropertiesDialog::ItemPropertiesDialog(Window* parent, const std::vector<JobItem*>& items, uint32_t permissions,
                                           const std::vector<int>& databaseList)
    : PropertySheet(parent, DictionaryText(TextItemProperties), PSH_NOAPPLYNOW, false),
      edit(items, permissions, databaseList)
{
    if (!edit.fields().empty()) {
        page = new ItemRecordPage(this, edit.working().itemName.c_str(), &edit.working(), edit.permissions(),
                                  edit.fieldIds());
        addPage(page);
    }
}

int ItemPropertiesDialog::apply(Window* window)
{
    edit.apply(window);
    return 0;
}
