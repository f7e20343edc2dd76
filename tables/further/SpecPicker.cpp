#include "tables/further/SpecPicker.h"

#include "database/Database.h"
#include "database/FormRecord.h"
#include "database/MaterialSection.h"
#include "database/RecordFormPanel.h"
#include "foundation/Dictionary.h"
#include "framework/LayoutRule.h"
#include "controls/PropertySheet.h"
#include "tables/further/SpecRows.h"
#include "tables/further/SpecificationPage.h"
#include "tables/further/SpecTable.h"
#include "tables/materials/MaterialPickers.h"
#include "tables/materials/MaterialTable.h"
#include "tables/materials/ParameterSet.h"

#include <windows.h>

#include <algorithm>

namespace {

enum : int { TextSpecPickerNone = 38, TextSpecPickerNew = 136 };

constexpr unsigned SpecPickerStyle = WS_CHILD | WS_TABSTOP | WS_VSCROLL | CBS_DROPDOWNLIST;

}  // namespace

std::vector<int> SpecificationChoices(const SpecTable& table, int kind, const std::vector<SpecFilter>& filters,
                                      const std::vector<String>* allowedNames)
{
    std::vector<ParameterFact> facts;
    for (const SpecFilter& f : filters)
        facts.push_back({f.id, f.value});
    std::vector<int> out;
    for (int i = 1; i <= table.count(true); ++i) {
        const ParameterSet* set = table.recordOrNull(i);
        if (!set || (kind != -1 && set->kind != kind))
            continue;
        if (!facts.empty() && !set->hasMatchAll(facts.data(), int(facts.size())))
            continue;
        if (allowedNames && std::none_of(allowedNames->begin(), allowedNames->end(),
                                         [&](const String& name) { return name.equals(set->name); }))
            continue;
        out.push_back(i);
    }
    std::stable_sort(out.begin(), out.end(), [&](int a, int b) {
        return table.record(a).name.compareNatural(table.record(b).name.c_str(), true) < 0;
    });
    return out;
}

bool SpecificationFitsMaterial(const SpecTable& table, int index, int material)
{
    if (index < 1)
        return true;
    const ParameterSet* set = table.recordOrNull(index);
    return set && set->hasMatch(SpecRowMaterial, material);
}

String ProposeSpecificationName(const SpecTable& table)
{
    auto taken = [&](const String& name) {
        for (int i = 1; i <= table.count(true); ++i)
            if (const ParameterSet* set = table.recordOrNull(i); set && set->name.equals(name))
                return true;
        return false;
    };
    const String base(TheDictionary().text(TextSpecPickerNew));
    if (!taken(base))
        return base;
    for (int n = 2; n <= 998; ++n) {
        String name;
        name.format("%s%i", base.c_str(), n);
        if (!taken(name))
            return name;
    }
    return base;
}

SpecComboBox::SpecComboBox(Window* parent, int itemId, int* index, SpecTable* table, int kind, bool offerNone)
    : MarkedComboBox(parent, itemId, index), table(table), kind(kind), offerNone(offerNone)
{
    setByData(true);
    refill(true);
}

SpecComboBox::SpecComboBox(Window* parent, LayoutRule* rule, unsigned style, int controlId, int* index,
                           SpecTable* table, int kind, bool offerNone)
    : MarkedComboBox(parent, rule, style, controlId, index), table(table), kind(kind), offerNone(offerNone)
{
    setByData(true);
    refill(true);
}

SpecComboBox::~SpecComboBox() = default;

const SpecTable* SpecComboBox::shownTable() const
{
    return table ? table : SpecificationsOf(GetDatabase());
}

void SpecComboBox::setTable(SpecTable* given, int newKind, bool refillNow)
{
    table = given;
    kind = newKind;
    if (refillNow)
        refill(true);
}

int SpecComboBox::addFilter(int id, double value)
{
    const bool there = std::any_of(filters.begin(), filters.end(),
                                   [&](const SpecFilter& f) { return f.id == id && f.value == value; });
    if (!there)
        filters.push_back({id, value});
    return int(filters.size());
}

int SpecComboBox::removeFilter(int id)
{
    const size_t before = filters.size();
    filters.erase(std::remove_if(filters.begin(), filters.end(), [&](const SpecFilter& f) { return f.id == id; }),
                  filters.end());
    return int(before - filters.size());
}

void SpecComboBox::setAllowedNames(const std::vector<String>& names)
{
    allowed = names;
    namesGiven = true;
}

int SpecComboBox::refill(bool reloadValue)
{
    clear();
    if (const SpecTable* source = shownTable())
        for (int index : SpecificationChoices(*source, kind, filters, namesGiven ? &allowed : nullptr))
            addString(source->record(index).displayName().c_str(), index);
    if (offerNone)
        insertString(TheDictionary().text(TextSpecPickerNone), 0, 0);
    if (reloadValue)
        load();
    return count();
}

int SpecComboBox::selectedIndex()
{
    const int at = getCurSel();
    return at < 0 ? -1 : int(itemData(at));
}

int SpecComboBox::firstIndex()
{
    const int first = offerNone ? 1 : 0;
    return count() > first ? int(itemData(first)) : (offerNone ? 1 : 0) - 1;
}

int SpecComboBox::select(int index)
{
    const int at = findData(index);
    setCurSel(at);
    return at;
}

void SpecComboBox::linkMaterials(MarkedComboBox* materials)
{
    if (materials)
        pairWith(*materials);
    else
        unpair();
}

int SpecComboBox::isMatch(intptr_t data)
{
    const SpecTable* source = shownTable();
    if (!partner || !source)
        return 1;
    const int at = partner->getCurSel();
    if (at < 0)
        return 1;
    return SpecificationFitsMaterial(*source, int(data), int(partner->itemData(at))) ? 1 : 0;
}

void InstallSpecificationPickerHooks()
{
    RegisterSpecificationFormField();
    MaterialPickerHooks& hooks = TheMaterialPickerHooks();
    hooks.makeSpecificationPicker = [](Window* parent, int id, int* specification) -> Control* {
        return new SpecComboBox(parent, LayoutRule::constructWithRect(IntRect()), SpecPickerStyle, id, specification,
                                nullptr, 0, true);
    };
    hooks.setSpecificationValue = [](Control* picker, int key, int value) {
        if (auto* box = dynamic_cast<SpecComboBox*>(picker)) {
            box->removeFilter(key);
            box->addFilter(key, value);
        }
    };
    hooks.refreshSpecifications = [](Control* picker) {
        auto* box = dynamic_cast<SpecComboBox*>(picker);
        if (!box)
            return;
        box->refill(true);
        // The item's specification no longer offered: the first that is takes its place.
        if (box->selectedIndex() < 0)
            box->select(std::max(box->firstIndex(), 0));
    };
    hooks.selectedSpecification = [](Control* picker) {
        auto* box = dynamic_cast<SpecComboBox*>(picker);
        return box ? std::max(box->selectedIndex(), 0) : 0;
    };
    hooks.restrictMaterials = [](Control* picker, int specification, int categoryBits) {
        auto* box = dynamic_cast<MaterialComboBox*>(picker);
        const SpecTable* table = SpecificationsOf(GetDatabase());
        if (!box || !table)
            return;
        const ParameterSet* set = specification > 0 ? table->recordOrNull(specification) : nullptr;
        box->fill(set, MaterialSheet, set ? categoryBits : -1);
    };
}

// ------------------------------------------------------------------------------------------------
// The record form's specification row

namespace {

constexpr int SpecificationFormField = 19;

bool BuildSpecificationFormField(FormFieldBuild& b)
{
    int* specification = b.record.intField(SpecificationFormField);
    if (!specification)
        return false;
    auto* picker = new SpecComboBox(&b.panel, b.rule(), SpecPickerStyle, b.nextId++, specification, nullptr, 0, true);
    picker->addFilter(SpecKeyCategory, b.record.itemCategoryBits());
    if (const int* itemClass = b.record.intField(FormSpecificationClass))
        picker->addFilter(SpecKeyClass, *itemClass);
    picker->refill(true);
    b.add(picker);
    if (MaterialSection* section = b.panel.materialSection()) {
        picker->linkMaterials(dynamic_cast<MarkedComboBox*>(section->materialPicker));
        section->useSpecificationPicker(picker);
    }
    return true;
}

// The caption link: the specification page over the current database's table, at the item's specification.
int OpenSpecificationFormField(RecordFormPanel& panel, FormRecord& record)
{
    const int* specification = record.intField(SpecificationFormField);
    const int start = specification ? *specification : 0;
    const bool accepted = RunFormTableSheet(
        panel, [&](PropertySheet* sheet) -> CaptionedDialog* { return new SpecificationPage(sheet, nullptr, start); },
        [](CaptionedDialog& page) { return static_cast<SpecificationPage&>(page).accepted(); });
    return accepted ? 1 : 0;
}

}  // namespace

void RegisterSpecificationFormField()
{
    RegisterFormField({SpecificationFormField, &BuildSpecificationFormField, &OpenSpecificationFormField});
}
