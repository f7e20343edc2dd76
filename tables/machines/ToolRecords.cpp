/*
 * Stores, copies and edits the records that make up a tool table. Each io method runs through its
 * fields in a fixed order, which is the stored layout. An item's position is the link between the
 * parts: position i of an item list is position i in the numbers and texts of the rows that belong
 * to it. A rule table also pairs its keys with rows by position, so the key methods change both
 * together. Copies are deep, made child by child through AppendClones.
 */
#include "tables/machines/ToolRecords.h"

#include "foundation/ArchiveLists.h"
#include "foundation/CommonTexts.h"
#include "foundation/Dictionary.h"
#include "foundation/Hooks.h"
#include "tables/machines/MaterialLookup.h"
#include "tables/machines/ToolTable.h"

namespace {

enum : int { TextDefaultValue = 162, TextLastRangeKept = 2424 };

}  // namespace

const char* DefaultToolText()
{
    return TheDictionary().text(TextDefaultValue);
}

// ------------------------------------------------------------------------------------------------
// Tool, ToolItem, ToolRule

Tool::Tool(const char* code, const char* name, double number, int32_t kind)
    : name(name), code(code), number(number), kind(kind)
{
}

int Tool::io(Archive& archive)
{
    // The stored order is name, number, code, kind, text, which differs from the order of the
    // members; data already stored depends on it.
    archive.ioString(name);
    archive.ioDouble(number);
    archive.ioString(code);
    archive.ioInt(kind);
    archive.ioString(text);
    return archive.endBlock();
}

Tool* Tool::clone() const
{
    Tool* copy = new Tool(code.c_str(), name.c_str(), number, kind);
    // The constructor takes no text, so a value of kind ToolKindText would lose its content
    // without this line.
    copy->text = text;
    return copy;
}

ToolItem::ToolItem(const char* code, const char* name, int32_t kind) : name(name), code(code), kind(kind)
{
}

int ToolItem::io(Archive& archive)
{
    archive.ioString(name);
    archive.ioString(code);
    archive.ioInt(kind);
    return archive.endBlock();
}

ToolItem* ToolItem::clone() const
{
    return new ToolItem(code.c_str(), name.c_str(), kind);
}

ToolRule::ToolRule(const char* code, const char* name, int32_t kind) : name(name), code(code), kind(kind)
{
}

ToolRule::~ToolRule()
{
    items.deleteAllObjects();
}

int ToolRule::io(Archive& archive)
{
    archive.ioString(name);
    archive.ioString(code);
    IoObjectList(archive, items);
    return archive.endBlock();
}

ToolRule* ToolRule::clone() const
{
    ToolRule* copy = new ToolRule(code.c_str(), name.c_str(), 0);
    AppendClones(items, copy->items);
    return copy;
}

// ------------------------------------------------------------------------------------------------
// ToolValueRow

int ToolValueRow::io(Archive& archive)
{
    IoList(archive, numbers);
    IoList(archive, texts);
    return archive.endBlock();
}

ToolValueRow* ToolValueRow::clone() const
{
    ToolValueRow* copy = new ToolValueRow;
    copy->numbers = numbers;
    copy->texts.reserve(numbers.size());
    for (std::size_t i = 0; i < numbers.size(); ++i)
        copy->texts.push_back(i < texts.size() ? texts[i] : String());
    return copy;
}

ToolValueRow* ToolValueRow::like(const ToolValueRow* source, int itemCount)
{
    ToolValueRow* row = new ToolValueRow;
    for (int i = 0; i < itemCount; ++i) {
        // Presence goes by the numbers alone. With a source of two numbers and itemCount 4,
        // positions 0 and 1 are copied and 2 and 3 get 0 and the default text; a copied position
        // without a text becomes an empty one.
        bool has = source && std::size_t(i) < source->numbers.size();
        row->numbers.push_back(has ? source->numbers[std::size_t(i)] : 0.0);
        row->texts.push_back(has ? String(source->text(i)) : String(DefaultToolText()));
    }
    return row;
}

double ToolValueRow::number(int position) const
{
    return position >= 0 && std::size_t(position) < numbers.size() ? numbers[std::size_t(position)] : 0.0;
}

const char* ToolValueRow::text(int position) const
{
    return position >= 0 && std::size_t(position) < texts.size() ? texts[std::size_t(position)].c_str() : "";
}

// ------------------------------------------------------------------------------------------------
// ToolRuleTable

ToolRuleTable::~ToolRuleTable()
{
    rows.deleteAllObjects();
}

int ToolRuleTable::io(Archive& archive)
{
    IoList(archive, keys);
    IoObjectList(archive, rows);
    IoList(archive, textKeys);
    archive.ioInt(byText);
    return archive.endBlock();
}

ToolRuleTable* ToolRuleTable::clone() const
{
    ToolRuleTable* copy = new ToolRuleTable;
    copy->keys = keys;
    copy->textKeys = textKeys;
    copy->byText = byText;
    AppendClones(rows, copy->rows);
    return copy;
}

int ToolRuleTable::insertNumberKey(double value, int itemCount)
{
    if (byText)
        return -1;
    int i = 0;
    // Stops at the first upper bound not below the value. With the keys 10, 20 and OpenRangeKey,
    // the value 15 stops at 1, giving 10, 15, 20 and OpenRangeKey, and the new row copies the one
    // that served 10 to 20.
    while (std::size_t(i) < keys.size() && value > keys[std::size_t(i)])
        ++i;
    if (std::size_t(i) < keys.size() && keys[std::size_t(i)] == value)
        return i;
    keys.insert(keys.begin() + i, value);
    // The new range is cut out of the one it splits, so it starts with that range's values.
    rows.insertAt(ToolValueRow::like(rows.at(i), itemCount), i);
    byText = 0;
    return i;
}

int ToolRuleTable::insertTextKey(const char* text, int itemCount)
{
    String key(text);
    int i = 0;
    // Natural order compares runs of digits as numbers, so M8 comes before M10.
    while (std::size_t(i) < textKeys.size() && key.compareNatural(textKeys[std::size_t(i)].c_str(), true) > 0)
        ++i;
    if (std::size_t(i) >= textKeys.size() || !textKeys[std::size_t(i)].equals(key)) {
        textKeys.insert(textKeys.begin() + i, key);
        rows.insertAt(ToolValueRow::like(rows.at(i), itemCount), i);
    }
    // Set even when the key was there already; from now on insertNumberKey answers -1, and with
    // keys empty the check for the last range in removeKey does not apply.
    byText = 1;
    keys.clear();
    return i;
}

int ToolRuleTable::removeKey(int k)
{
    // The empty test comes first because size() - 1 wraps round on an empty list. With two keys, k
    // = 1 is refused and k = 0 goes, answering 1.
    if (!keys.empty() && std::size_t(k) == keys.size() - 1) {
        // Without its open-ended last range a size above every key would find no row.
        Dictionary& dictionary = TheDictionary();
        FoundationMessage(dictionary.text(TextLastRangeKept), dictionary.text(TextInformationTitle),
                          HookOk | HookIconInformation);
        return 0;
    }
    std::size_t position = std::size_t(k);
    if (byText) {
        if (k < 0 || position >= textKeys.size())
            return 0;
        textKeys.erase(textKeys.begin() + k);
    } else {
        if (k < 0 || position >= keys.size())
            return 0;
        keys.erase(keys.begin() + k);
    }
    if (k < rows.count())
        rows.removeAt(k, true);
    // A text-keyed table has no number keys and answers 0 here.
    return int(keys.size());
}

// ------------------------------------------------------------------------------------------------
// ToolMaterialRecord

ToolMaterialRecord::ToolMaterialRecord(ToolTable& table, const char* materialName, double thickness)
    : materialName(materialName), thickness(thickness)
{
    addItemRow(table.items.count());
    // The new tables have no keys and no rows yet; their count has to match the rules so that
    // positions agree.
    for (int i = 0; i < table.rules.count(); ++i)
        ruleTables.insertAt(new ToolRuleTable);
    // The record enters itself into the table, so it has to be created with new and must not be
    // deleted while the table lists it.
    table.materialRecords.insertAt(this);
}

ToolMaterialRecord::~ToolMaterialRecord()
{
    rows.deleteAllObjects();
    ruleTables.deleteAllObjects();
}

int ToolMaterialRecord::io(Archive& archive)
{
    archive.ioString(materialName);
    archive.ioDouble(thickness);
    IoObjectList(archive, rows);
    IoObjectList(archive, ruleTables);
    return archive.endBlock();
}

ToolMaterialRecord* ToolMaterialRecord::copyFrom(ToolTable& table, const char* materialName, double thickness,
                                                 const ToolMaterialRecord& source)
{
    // The clone brings source's name and thickness, which are overwritten before the table gets
    // the record.
    ToolMaterialRecord* record = source.clone();
    record->materialName = materialName;
    record->thickness = thickness;
    table.materialRecords.insertAt(record);
    return record;
}

ToolMaterialRecord* ToolMaterialRecord::clone() const
{
    ToolMaterialRecord* copy = new ToolMaterialRecord;
    copy->materialName = materialName;
    copy->thickness = thickness;
    AppendClones(rows, copy->rows);
    AppendClones(ruleTables, copy->ruleTables);
    return copy;
}

void ToolMaterialRecord::addItemRow(int itemCount)
{
    rows.insertAt(ToolValueRow::like(nullptr, itemCount));
}

String ToolMaterialRecord::gaugeText() const
{
    MaterialLookup& materials = TheMaterialLookup();
    int material = -1;
    int gauge = -1;
    String text;
    // Either hook may be unset. findGauge has to come before gaugeText, since it fills in the two
    // positions that gaugeText is asked about.
    if (materials.findGauge && materials.gaugeText
        && materials.findGauge(materialName.c_str(), thickness, material, gauge)
        && materials.gaugeText(material, gauge, text))
        return text;
    return String("0");
}
