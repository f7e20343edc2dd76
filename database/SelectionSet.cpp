#include "database/SelectionSet.h"

#include "database/FieldElement.h"
#include "database/FilterTerm.h"
#include "database/ReportField.h"
#include "database/TableRegistry.h"

#include <algorithm>
#include <numeric>

namespace {
// Job item catalogues (mode 0): the "on" fields first, in order, then the others.
const int PartsListCatalogue[] = {
    3, 1, 20, 1, 29, 1, 5026, 1, 229, 1, 5019, 1, 174, 1, 8, 1,
    236, 0, 40, 0, 480, 0, 438, 0, 433, 0, 219, 0, 220, 0, 387, 0, 218, 0, 359, 0, 329, 0, 328, 0, 19, 0,
    5, 0, 9, 0, 330, 0, 112, 0, 113, 0, 202, 0, 242, 0, 401, 0, 5025, 0, 0};
const int Category32Class166[] = {
    29, 1, 28, 1, 19, 1, 5, 1, 33, 1, 229, 1, 20, 1,
    236, 0, 438, 0, 219, 0, 387, 0, 220, 0, 218, 0, 8, 0, 359, 0, 174, 0, 3, 0, 329, 0, 328, 0, 5019, 0,
    5025, 0, 5026, 0, 0};
const int Category32Class837[] = {
    29, 1, 28, 1, 19, 1, 33, 1, 229, 1, 20, 1,
    236, 0, 438, 0, 219, 0, 387, 0, 220, 0, 5, 0, 218, 0, 8, 0, 359, 0, 174, 0, 3, 0, 329, 0, 328, 0,
    5019, 0, 5025, 0, 5026, 0, 0};
const int Category32Class838[] = {
    29, 1, 28, 1, 19, 1, 5, 1, 242, 1, 229, 1, 20, 1,
    236, 0, 438, 0, 219, 0, 387, 0, 220, 0, 218, 0, 8, 0, 359, 0, 174, 0, 3, 0, 329, 0, 328, 0, 5019, 0,
    5025, 0, 5026, 0, 0};
const int Category32Other[] = {
    29, 1, 28, 1, 229, 1, 20, 1, 218, 1, 329, 1, 219, 1,
    236, 0, 438, 0, 387, 0, 220, 0, 5, 0, 8, 0, 359, 0, 174, 0, 3, 0, 328, 0, 19, 0, 33, 0, 259, 0, 5019, 0,
    5025, 0, 5026, 0, 0};
const int PartItemCatalogue[] = {
    20, 1, 29, 1, 5, 1, 17, 1, 174, 1, 8, 1, 330, 1,
    236, 0, 40, 0, 480, 0, 438, 0, 433, 0, 219, 0, 387, 0, 220, 0, 9, 0, 218, 0, 359, 0, 3, 0, 329, 0, 328, 0,
    229, 0, 5019, 0, 5025, 0, 5026, 0, 0};
const int JobItemCatalogue[] = {
    20, 1, 29, 1, 229, 1, 19, 1, 5, 1, 9, 1, 330, 1, 17, 1, 174, 1, 8, 1, 112, 1, 113, 1, 202, 1, 242, 1, 401, 1,
    236, 0, 40, 0, 480, 0, 438, 0, 28, 0, 433, 0, 219, 0, 220, 0, 387, 0, 218, 0, 359, 0, 3, 0, 329, 0, 328, 0,
    5019, 0, 5025, 0, 5026, 0, 0};

const CatalogueEntry* FindEntry(const std::vector<CatalogueEntry>& entries, int fieldId)
{
    for (const CatalogueEntry& entry : entries)
        if (entry.fieldId == fieldId)
            return &entry;
    return nullptr;
}

FilterTerm* ColumnFor(const CatalogueEntry& entry, int mode)
{
    if (mode == CatalogueWidths)
        return new FilterTerm(entry.fieldId, entry.width, entry.alignment);
    auto* column = new FilterTerm(entry.fieldId);
    if (mode == CatalogueFilters || mode == CatalogueFilters5)
        column->filterMode = entry.filterMode;
    return column;
}
}

std::vector<CatalogueEntry> ReadCatalogue(const int* catalogue, int mode)
{
    std::vector<CatalogueEntry> entries;
    if (!catalogue)
        return entries;
    const int* p = catalogue;
    if (mode == CataloguePairs) {
        for (; p[0] > 0; p += 2) {
            CatalogueEntry entry;
            entry.fieldId = p[0];
            entry.on = p[1] != 0;
            entries.push_back(entry);
        }
        return entries;
    }
    if (mode != CatalogueWidths && mode != CatalogueFilters && mode != CatalogueFilters5)
        return entries;
    while (*p > 0) {
        int caption = *p++;
        if (mode == CatalogueWidths) {
            for (; p[0] > 0; p += 4) {
                CatalogueEntry entry;
                entry.caption = caption;
                entry.fieldId = p[0];
                entry.width = p[1] * 0.01; // stored in hundredths
                entry.alignment = p[2];
                entry.on = p[3] != 0;
                entries.push_back(entry);
            }
        } else {
            for (; p[0] >= 0; p += 3) {
                CatalogueEntry entry;
                entry.caption = caption;
                entry.filterMode = p[0];
                entry.fieldId = p[1];
                entry.on = p[2] != 0;
                entries.push_back(entry);
            }
        }
        ++p; // the group's end mark
    }
    return entries;
}

// ---------------------------------------------------------------------------------------------------------

SelectionSet::~SelectionSet()
{
    deleteColumns();
}

void SelectionSet::deleteColumns()
{
    columns.deleteAllObjects();
}

void SelectionSet::copyFrom(const SelectionSet& other)
{
    if (&other == this)
        return;
    deleteColumns();
    for (const FilterTerm* column : other.columns)
        if (column)
            columns.insertAt(column->clone());
    catalogue = other.catalogue;
    mode = other.mode;
}

void SelectionSet::setOwner(const int* table, int layout)
{
    catalogue = table;
    mode = layout;
}

int SelectionSet::rebuild()
{
    deleteColumns();
    if (!catalogue)
        return 0;
    TableRegistry& registry = GetTableRegistry();
    for (const CatalogueEntry& entry : ReadCatalogue(catalogue, mode))
        if (entry.on && registry.find(entry.fieldId))
            columns.insertAt(ColumnFor(entry, mode));
    return columns.count();
}

int SelectionSet::setFieldIds(const std::vector<int>& ids)
{
    deleteColumns();
    TableRegistry& registry = GetTableRegistry();
    for (int id : ids)
        if (registry.find(id))
            columns.insertAt(new FilterTerm(id));
    return columns.count();
}

int SelectionSet::fieldIds(std::vector<int>& out) const
{
    for (const FilterTerm* column : columns)
        if (column)
            out.push_back(column->fieldId);
    return columns.count();
}

bool SelectionSet::contains(int fieldId) const
{
    for (const FilterTerm* column : columns)
        if (column && column->fieldId == fieldId)
            return true;
    return false;
}

bool SelectionSet::removeField(int fieldId)
{
    for (int i = 0; i < columns.count(); ++i)
        if (columns.at(i) && columns.at(i)->fieldId == fieldId)
            return removeAt(i);
    return false;
}

bool SelectionSet::addField(int fieldId, int position)
{
    ReportField* prototype = GetTableRegistry().find(fieldId);
    if (!catalogue || !prototype)
        return false;
    // A plain list shows a single-valued field once; multi-valued fields may repeat (one per instance).
    if (!allowsRepeats() && !prototype->isMultiValue() && contains(fieldId))
        return false;
    std::vector<CatalogueEntry> entries = ReadCatalogue(catalogue, mode);
    const CatalogueEntry* entry = FindEntry(entries, fieldId);
    if (mode != CataloguePairs && !entry)
        return false;
    CatalogueEntry defaults;
    defaults.fieldId = fieldId;
    FilterTerm* column = ColumnFor(entry && mode != CataloguePairs ? *entry : defaults, mode);
    if (prototype->isMultiValue())
        column->record()->instanceIndex = 0;
    columns.insertAt(column, position);
    return true;
}

bool SelectionSet::removeAt(int index)
{
    if (index < 0 || index >= columns.count())
        return false;
    columns.removeAt(index, true);
    return true;
}

bool SelectionSet::move(int index, int delta)
{
    int to = index + delta;
    if (index < 0 || index >= columns.count() || to < 0 || to >= columns.count() || delta == 0)
        return false;
    FilterTerm* column = columns.removeAt(index, false);
    columns.insertAt(column, to);
    return true;
}

void SelectionSet::bind()
{
    context.clear();
    for (FilterTerm* column : columns)
        if (column)
            column->bind(&context);
}

const int* SelectionSet::catalogueFor(const JobItemFacts& item)
{
    if (item.hasPartsList)
        return PartsListCatalogue;
    if (item.category32) {
        switch (item.itemClassId) {
        case 166: return Category32Class166;
        case 837: return Category32Class837;
        case 838: return Category32Class838;
        default: return Category32Other;
        }
    }
    if (item.partItem || item.category16)
        return PartItemCatalogue;
    return JobItemCatalogue;
}

int SelectionSet::io(Archive& archive)
{
    int count = columns.count();
    archive.ioCount(count);
    if (archive.isWriting()) {
        for (FilterTerm* column : columns)
            archive.writeObject(column);
        return archive.endBlock();
    }
    deleteColumns();
    for (int i = 0; i < count && !archive.failed(); ++i)
        if (FilterTerm* column = archive.readObjectAs<FilterTerm>())
            columns.insertAt(column);
    return archive.endBlock();
}

// ---------------------------------------------------------------------------------------------------------

SortOrder::~SortOrder()
{
    fields.deleteAllObjects();
}

void SortOrder::setKeys(const std::vector<int>& list)
{
    keys = list;
}

void SortOrder::setKeys(const int* zeroTerminated)
{
    keys.clear();
    for (const int* p = zeroTerminated; p && *p; ++p)
        keys.push_back(*p);
}

void SortOrder::makeFields()
{
    fields.deleteAllObjects();
    TableRegistry& registry = GetTableRegistry();
    for (int key : keys) {
        ReportField* field = registry.openCopy(key < 0 ? -key : key);
        if (field)
            field->setContext(&context);
        fields.insertAt(field);
    }
}

void SortOrder::sortObjects(void** objects, int count, void (*show)(RecordContext&, void*))
{
    if (count < 2 || keys.empty())
        return;
    makeFields();
    // Each object's values under every key, read once with the context pointed at it.
    struct Value {
        double number = 0;
        String text;
    };
    std::vector<std::vector<Value>> values(static_cast<size_t>(count), std::vector<Value>(keys.size()));
    for (int i = 0; i < count; ++i) {
        show(context, objects[i]);
        for (size_t k = 0; k < keys.size(); ++k) {
            ReportField* field = fields.at(int(k));
            if (!field)
                continue;
            if (field->isNumeric())
                values[size_t(i)][k].number = field->numericValue(-1, 0, UnitCode(UnitCodeUnset), 0);
            else
                field->valueText(values[size_t(i)][k].text, -1, 0, UnitCode(UnitCodeUnset), 0);
        }
    }
    auto before = [&](int a, int b) {
        for (size_t k = 0; k < keys.size(); ++k) {
            ReportField* field = fields.at(int(k));
            if (!field)
                continue; // an unknown field compares every object equal
            const Value& x = values[size_t(a)][k];
            const Value& y = values[size_t(b)][k];
            int order = field->isNumeric() ? (x.number < y.number ? -1 : x.number > y.number ? 1 : 0)
                                           : x.text.compareNatural(y.text.c_str(), true);
            if (keys[k] < 0)
                order = -order;
            if (order != 0)
                return order < 0;
        }
        return false;
    };
    std::vector<int> order(static_cast<size_t>(count));
    std::iota(order.begin(), order.end(), 0);
    std::stable_sort(order.begin(), order.end(), before);
    std::vector<void*> sorted(static_cast<size_t>(count));
    for (int i = 0; i < count; ++i)
        sorted[size_t(i)] = objects[order[size_t(i)]];
    std::copy(sorted.begin(), sorted.end(), objects);
    context.clear();
}

bool SortOrder::sortItems(DynPtrArray<JobItem>& items)
{
    sortObjects(reinterpret_cast<void**>(items.data()), items.count(),
                [](RecordContext& c, void* object) { c.setRecord(object); });
    return true;
}

bool SortOrder::sortSheets(DynPtrArray<Sheet>& sheets)
{
    sortObjects(reinterpret_cast<void**>(sheets.data()), sheets.count(),
                [](RecordContext& c, void* object) { c.setSheet(static_cast<Sheet*>(object)); });
    return true;
}

bool SortOrder::sortSheets(std::vector<Sheet*>& sheets)
{
    sortObjects(reinterpret_cast<void**>(sheets.data()), int(sheets.size()),
                [](RecordContext& c, void* object) { c.setSheet(static_cast<Sheet*>(object)); });
    return true;
}
