#include "windows/jobs/DuplicateItemsDialog.h"

#include "controls/Button.h"
#include "controls/ComboBox.h"
#include "controls/EditBox.h"
#include "costing/tables/CostRecordOrdering.h"
#include "database/Database.h"
#include "foundation/Dictionary.h"
#include "framework/MessageBox.h"
#include "tables/materials/CostTable.h"
#include "windows/jobs/DetailListView.h"

#include <string>

#include "jobs/Job.h"
#include "jobs/JobItem.h"

#include <windows.h>

namespace {
enum : int {
    MsgCaption = 3264, MsgListNames = 4248, MsgNamesFor = 4249, MsgCopiesMade = 4250, MsgTooFewNames = 4251
};
}  // namespace

namespace {

bool NameTakenByOther(const Job& job, const JobItem* item, const String& name)
{
    for (const JobItem* other : job.items)
        if (other && other != item && other->itemName.equalsNoCase(name.c_str()))
            return true;
    return false;
}

}  // namespace

std::vector<JobItem*> ClashingCopyNames(const Job& job, const std::vector<JobItem*>& copies)
{
    std::vector<JobItem*> clashing;
    for (JobItem* copy : copies)
        if (copy && job.items.indexOf(copy) >= 0 && NameTakenByOther(job, copy, copy->itemName))
            clashing.push_back(copy);
    return clashing;
}

void GiveFreeNames(const Job& job, const std::vector<JobItem*>& clashing)
{
    for (JobItem* copy : clashing)
        while (NameTakenByOther(job, copy, copy->itemName))
            copy->itemName = CountNameOn(copy->itemName);
}

String CountNameOn(const String& name)
{
    const std::string text = name.c_str();
    size_t digits = text.size();
    while (digits > 0 && text[digits - 1] >= '0' && text[digits - 1] <= '9')
        --digits;
    if (digits == text.size())
        return String((text + "1").c_str());
    std::string number = text.substr(digits);
    // Counted up as decimal text, so that a long run of digits never overflows and its width stays.
    int at = int(number.size()) - 1;
    while (at >= 0 && number[size_t(at)] == '9')
        number[size_t(at--)] = '0';
    if (at < 0)
        number.insert(number.begin(), '1');
    else
        ++number[size_t(at)];
    return String((text.substr(0, digits) + number).c_str());
}

std::vector<String> NameListFields(const String& list)
{
    std::vector<String> out;
    const std::string text = list.c_str();
    size_t from = 0;
    for (;;) {
        const size_t comma = text.find(',', from);
        String field(text.substr(from, comma == std::string::npos ? std::string::npos : comma - from).c_str());
        field.trim(0);
        out.push_back(field);
        if (comma == std::string::npos)
            break;
        from = comma + 1;
    }
    return out;
}

int NonEmptyNames(const String& list)
{
    int count = 0;
    for (const String& field : NameListFields(list))
        count += field.isEmpty() ? 0 : 1;
    return count;
}

DuplicateItemsDialog::DuplicateItemsDialog(Window* parent, int viewFlags, int& costTable, int& namingMode,
                                           String& name, int& nextItemNumber, int& copies, int itemCount)
    : FormDialog(parent, ResourceRef(TemplateId), 1, 1), viewFlags(viewFlags), costTable(costTable),
      namingMode(namingMode), name(name), nextItemNumber(nextItemNumber), copies(copies), itemCount(itemCount)
{
    setFlags(DialogCentre);
}

int DuplicateItemsDialog::onInit(WindowMessage&)
{
    loading = true;
    setText(DictionaryText(MsgCaption));
    copiesEdit = new SpinEdit(this, ItemCopies, &copies, 1, 2147483647, 1);
    tableBox = new ComboBox(this, ItemCostTable);
    if (CostTable* table = CostsOf(GetDatabase()))
        for (const PickerEntry& entry : CostRecordEntries(*table, true, true, false))
            tableBox->addString(entry.text.c_str(), entry.data);
    if (tableBox->selectData(costTable) < 0)
        tableBox->selectData(-1);
    namingGroup = new RadioGroup(this, ItemNaming, ItemKeepNames, ItemListNames, &namingMode);
    namingGroup->onClick(this, &DuplicateItemsDialog::onNaming);
    startEdit = new EditBox(this, ItemStartName);
    listEdit = new EditBox(this, ItemNameList);
    startEdit->setText(name);
    listEdit->setText(name);
    auto* numberEdit = new IntEdit(this, ItemNextNumber, &nextItemNumber, 0, 2147483647);
    // Item numbers are chosen by hand only where the job keeps revisions.
    numberEdit->enable((viewFlags & DetailRevisions) != 0);
    copiesEdit->onChange(this, &DuplicateItemsDialog::onTyped);
    listEdit->onChange(this, &DuplicateItemsDialog::onTyped);
    loading = false;
    applyMode();
    return 1;
}

int DuplicateItemsDialog::typedCopies()
{
    return copiesEdit ? atoi(copiesEdit->text().c_str()) : copies;
}

String DuplicateItemsDialog::listButtonText()
{
    const int wanted = typedCopies() * itemCount;
    String text;
    if (namingMode == NamingList)
        text.format("%s (%i/%i %s)", DictionaryText(MsgListNames), NonEmptyNames(listEdit ? listEdit->text() : name),
                    wanted, DictionaryText(MsgNamesFor));
    else
        text.format("%s (%i %s)", DictionaryText(MsgListNames), wanted, DictionaryText(MsgCopiesMade));
    return text;
}

void DuplicateItemsDialog::applyMode()
{
    // Only the edit of the chosen mode is bound, so that the other one neither saves nor is checked.
    startEdit->bindString(namingMode == NamingNumbered ? &name : nullptr);
    listEdit->bindString(namingMode == NamingList ? &name : nullptr);
    startEdit->enable(namingMode == NamingNumbered);
    listEdit->enable(namingMode == NamingList);
    SetDlgItemTextA(handle(), ItemListNames, listButtonText().c_str());
}

int DuplicateItemsDialog::onNaming(WindowMessage&)
{
    namingGroup->save();
    applyMode();
    return 0;
}

int DuplicateItemsDialog::onTyped(WindowMessage&)
{
    if (!loading)
        SetDlgItemTextA(handle(), ItemListNames, listButtonText().c_str());
    return 0;
}

int DuplicateItemsDialog::validate()
{
    namingGroup->save();
    if (namingMode == NamingList && NonEmptyNames(listEdit->text()) < typedCopies() * itemCount) {
        MessageAnswer answer;
        ShowMessageBox(answer, this, DictionaryText(MsgTooFewNames), DictionaryText(MsgCaption),
                       MB_OK | MB_ICONERROR);
        listEdit->setFocus(false);
        return 1;
    }
    const int kept = FormDialog::validate();
    if (kept)
        return kept;
    const int chosen = tableBox->getCurSel();
    costTable = chosen >= 0 ? int(tableBox->itemData(chosen)) : -1;
    return 0;
}
