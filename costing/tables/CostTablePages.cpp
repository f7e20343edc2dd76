#include "costing/tables/CostTablePages.h"

#include "costing/tables/CostEditorKit.h"
#include "costing/tables/CostPickers.h"
#include "costing/tables/CostRecordsPage.h"
#include "costing/tables/CostSettingsPages.h"
#include "costing/tables/NotesPage.h"
#include "costing/tables/ServiceRecordPage.h"
#include "database/Database.h"
#include "database/FormRecord.h"
#include "database/PanelGroup.h"
#include "database/RecordFormPanel.h"
#include "foundation/Dictionary.h"
#include "tables/materials/CostTable.h"

#include <windows.h>

namespace {

enum : int { FormNotesTitle = 172 };
constexpr int NoteField = 8;
constexpr int CostField = 229;
constexpr unsigned FormPickerStyle = WS_CHILD | WS_TABSTOP | WS_VSCROLL | CBS_DROPDOWNLIST;

bool BuildNoteField(FormFieldBuild& b)
{
    String* text = b.record.textField(NoteField);
    if (!text)
        return false;
    b.add(new NoteComboBox(&b.panel, b.rule(), WS_CHILD | WS_TABSTOP | CBS_DROPDOWN, b.nextId++, text, nullptr), true);
    return true;
}

bool BuildCostField(FormFieldBuild& b)
{
    int* index = b.record.intField(CostField);
    if (!index)
        return false;
    b.add(new CostRecordComboBox(&b.panel, b.rule(), FormPickerStyle, b.nextId++, index, nullptr, true, false, false),
          true);
    return true;
}

int OpenNotes(RecordFormPanel& panel, FormRecord&)
{
    const bool accepted = RunFormTableSheet(panel, [](PropertySheet* sheet) -> CaptionedDialog* {
        return new NotesPage(sheet, nullptr, TheDictionary().text(FormNotesTitle));
    });
    return accepted ? 1 : -1;
}

int OpenCostRecords(RecordFormPanel& panel, FormRecord& record)
{
    int* index = record.intField(CostField);
    int chosen = index ? *index : 0;
    const bool accepted = RunFormTableSheet(
        panel, [&](PropertySheet* sheet) -> CaptionedDialog* { return new CostRecordsPage(sheet, nullptr, chosen); },
        [&](CaptionedDialog& page) {
            chosen = static_cast<CostRecordsPage&>(page).currentRecord();
            return true;
        });
    if (!accepted)
        return -1;
    if (CostTable* costs = CostsOf(GetDatabase()); costs && MayChangeCostTables())
        costs->save();
    if (index)
        *index = chosen;
    return 1;
}

ServiceOptions* CurrentServiceOptions()
{
    return ServiceOptionsOf(GetDatabase());
}

bool BuildServiceRecordField(FormFieldBuild& b)
{
    int* number = b.record.intField(FieldServiceRecord);
    ServiceOptions* options = CurrentServiceOptions();
    if (!number || !options)
        return false;
    b.add(new ServiceRecordComboBox(&b.panel, b.rule(), FormPickerStyle, b.nextId++, number, &options->records, true),
          true);
    return true;
}

// The service record page alone on the database's records; the record it showed becomes the item's.
int OpenServiceRecords(RecordFormPanel& panel, FormRecord& record)
{
    ServiceOptions* options = CurrentServiceOptions();
    int* number = record.intField(FieldServiceRecord);
    if (!options)
        return -1;
    int chosen = number ? *number : -1;
    const bool accepted = RunFormTableSheet(
        panel,
        [&](PropertySheet* sheet) -> CaptionedDialog* {
            return new ServiceRecordPage(sheet, options->records, &options->lists[1], chosen);
        },
        [&](CaptionedDialog& page) {
            chosen = static_cast<ServiceRecordPage&>(page).current;
            return true;
        });
    if (!accepted)
        return -1;
    if (MayChangeCostTables())
        options->save();
    if (number)
        *number = chosen;
    return 1;
}

void RefillCostPicker(Control& editor)
{
    if (auto* picker = dynamic_cast<CostRecordComboBox*>(&editor))
        picker->refill();
}

}  // namespace

void AddCostTablePages(PropertySheet& sheet, CostTable* table, int initialRecord, int notesCaption)
{
    sheet.addPage(new CostRecordsPage(&sheet, table, initialRecord));
    sheet.addPage(new MaterialPricingPage(&sheet, table));
    sheet.addPage(new MarkupPage(&sheet, table));
    sheet.addPage(new EquivalentLengthPage(&sheet, table));
    sheet.addPage(new ItemCostViewPage(&sheet, table));
    sheet.addPage(new NotesPage(&sheet, table ? &table->notes : nullptr, TheDictionary().text(notesCaption)));
}

void RegisterCostFormFields()
{
    const FormFieldRow rows[] = {
        {NoteField, &BuildNoteField, &OpenNotes, nullptr},
        {CostField, &BuildCostField, &OpenCostRecords, &RefillCostPicker},
        {FieldServiceRecord, &BuildServiceRecordField, &OpenServiceRecords, nullptr},
    };
    for (const FormFieldRow& row : rows)
        RegisterFormField(row);
}
