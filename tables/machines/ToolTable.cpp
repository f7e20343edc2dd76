/*
 * Holds a tool table in memory, reads and writes it through an archive, copies it, and answers
 * lookups of a code for a number or a text. A lookup tries the fixed tools first, then the
 * per-material items, and last the rules, where a size or a text key picks the row. Values that
 * depend on material come from a ToolMaterialRecord, which callers get from the select methods and
 * pass to each lookup. Items, rules and rows are tied together by position alone, so the lists of
 * the table and those of its records must stay in step.
 */
#include "tables/machines/ToolTable.h"

#include "foundation/ArchiveLists.h"
#include "tables/machines/MaterialLookup.h"

#include <climits>
#include <cmath>
#include <cstring>

namespace {

// Material thicknesses match within this, in the database's length unit.
constexpr double ThicknessTolerance = 0.0005;
// The starting value of a nearest search. It lies far above the tolerance, so a search that finds
// nothing also fails the tolerance test.
constexpr double NoDifference = 2147483647.0;

// Inside rules codes are compared exactly, and a code may name its rule: "TI05CC01" is item TI05 of rule
// CC01. The parts are kept as pointers into the caller's text, so a lookup allocates nothing.
struct RuleItemCode {
    // Splits at the first "CC": "TI05CC01" gives itemLength 4 and a ruleCode pointing at "CC01",
    // while "TI05" gives length 4 and no rule. A null code counts as empty. The caller's text must
    // outlive this object.
    explicit RuleItemCode(const char* code)
    {
        text = code ? code : "";
        ruleCode = std::strstr(text, "CC");
        itemLength = ruleCode ? std::size_t(ruleCode - text) : std::strlen(text);
    }
    // The lengths are compared first, which keeps memcmp inside both texts and stops "TI0" from
    // matching "TI05".
    bool isItem(const String& code) const
    {
        return std::size_t(code.length()) == itemLength && std::memcmp(code.c_str(), text, itemLength) == 0;
    }
    // A code that names no rule fits every rule, so the order of the rules then decides.
    bool fitsRule(const String& code) const { return !ruleCode || std::strcmp(code.c_str(), ruleCode) == 0; }

    const char* text;
    const char* ruleCode;   // null when the code names no rule
    std::size_t itemLength;
};

// The record's rule tables are found by the position of the rule in the table's own list.
// Reordering one list without the other would pair rules with the wrong values.
const ToolRuleTable* RuleTableAt(const ToolMaterialRecord* record, int rule)
{
    return record ? record->ruleTables.at(rule) : nullptr;
}

const ToolValueRow* RuleRowAt(const ToolMaterialRecord* record, int rule, int row)
{
    const ToolRuleTable* table = RuleTableAt(record, rule);
    return table ? table->rows.at(row) : nullptr;
}

// The last step of every lookup: the rule row that choose finds (by size or by text), read by take.
template <class Choose, class Take> int FromRuleRow(Choose choose, Take take)
{
    // The positions are kept here until choose succeeds. On a miss take is not run, so the
    // caller's value stays as it was.
    int rule = 0;
    int item = 0;
    int row = 0;
    if (!choose(rule, item, row))
        return 0;
    take(rule, item, row);
    return 1;
}

}  // namespace

ToolTable::ToolTable(const char* name) : name(name)
{
}

ToolTable::~ToolTable()
{
    clear();
}

// Empties the lists only; the name, stem, settings and state keep their values.
void ToolTable::clear()
{
    tools.deleteAllObjects();
    texts.clear();
    items.deleteAllObjects();
    numbers.clear();
    materialRecords.deleteAllObjects();
    rules.deleteAllObjects();
}

// One routine serves both directions, so the order of these calls is the stored layout. Moving,
// adding or dropping one changes what existing data is read as.
int ToolTable::io(Archive& archive)
{
    if (archive.isReading())
        clear();
    archive.ioString(name);
    archive.ioInt(setting1);
    archive.ioInt(setting2);
    IoObjectList(archive, tools);
    IoList(archive, texts);
    IoObjectList(archive, items);
    IoList(archive, numbers);
    IoObjectList(archive, materialRecords);
    archive.ioString(stem);
    IoObjectList(archive, rules);
    archive.ioInt(state);
    return archive.endBlock();
}

void ToolTable::assign(const ToolTable& other)
{
    // Without this test a self-assignment would delete the objects before they could be cloned.
    if (&other == this)
        return;
    name = other.name;
    stem = other.stem;
    numbers = other.numbers;
    // Each object list is emptied before the clones are appended, so that the old entries don't
    // stay in front of the new ones. The clones belong to this table and can be changed apart from
    // the other's.
    tools.deleteAllObjects();
    AppendClones(other.tools, tools);
    items.deleteAllObjects();
    AppendClones(other.items, items);
    rules.deleteAllObjects();
    AppendClones(other.rules, rules);
    materialRecords.deleteAllObjects();
    AppendClones(other.materialRecords, materialRecords);
    state = other.state;
}

// The caller owns the returned table and must delete it.
ToolTable* ToolTable::clone() const
{
    ToolTable* copy = new ToolTable(name.c_str());
    copy->assign(*this);
    return copy;
}

String ToolTable::fileName() const
{
    String file;
    file.format("%s.BRX", stem.c_str());
    return file;
}

bool ToolTable::isTypePT() const
{
    // Only the first two characters count, and case matters: "PT01" passes, "pt01" does not.
    return std::strncmp(stem.c_str(), "PT", 2) == 0;
}

// ------------------------------------------------------------------------------------------------
// Material selection

ToolMaterialRecord* ToolTable::selectMaterial(int material, int gauge, int create)
{
    MaterialLookup& materials = TheMaterialLookup();
    const char* materialName = nullptr;
    double thickness = 0.0;
    // The lookup is a hook that may be unset. Without it, or when it doesn't know the material,
    // the result is null even if create is set.
    if (!materials.lookup || !materials.lookup(material, gauge, materialName, thickness))
        return nullptr;
    return selectMaterialByName(materialName, thickness, create);
}

ToolMaterialRecord* ToolTable::selectMaterialByName(const char* materialName, double thickness, int create)
{
    double best = NoDifference;
    ToolMaterialRecord* record = nearestMaterialRecord(materialName, thickness, best);
    // The nearest record may still be too far off. For a wanted 1.5, a record of 1.5004 is kept,
    // but one of 1.501 is dropped and counts as no match.
    if (best > ThicknessTolerance)
        record = nullptr;
    if (!record && create)
        record = new ToolMaterialRecord(*this, materialName, thickness);
    return record;
}

ToolMaterialRecord* ToolTable::nearestMaterialRecord(const char* materialName, double thickness, double& best) const
{
    best = NoDifference;
    ToolMaterialRecord* nearest = nullptr;
    const char* wanted = materialName ? materialName : "";
    int wantedLength = int(std::strlen(wanted));
    // Stops at the first record within the tolerance, even if a later one is closer: for 1.5, a
    // record of 1.5004 listed before one of 1.5 is the one returned. Names must match exactly,
    // including case.
    for (int i = 0; i < materialRecords.count() && best > ThicknessTolerance; ++i) {
        ToolMaterialRecord* record = materialRecords.at(i);
        if (!record || record->materialName.length() != wantedLength
            || std::memcmp(record->materialName.c_str(), wanted, std::size_t(wantedLength)) != 0)
            continue;
        double difference = std::fabs(record->thickness - thickness);
        // The strict comparison lets the earlier record win when two are equally far away.
        if (difference < best) {
            best = difference;
            nearest = record;
        }
    }
    return nearest;
}

// Here the nearest record serves as the pattern at any distance: for 2.0, with records of 1.5 and
// 3.0, the 1.5 one is copied. The result is null when no record has this material name.
ToolMaterialRecord* ToolTable::addMaterialRecordLike(const char* materialName, double thickness)
{
    double best = NoDifference;
    const ToolMaterialRecord* source = nearestMaterialRecord(materialName, thickness, best);
    return source ? ToolMaterialRecord::copyFrom(*this, materialName, thickness, *source) : nullptr;
}

// ------------------------------------------------------------------------------------------------
// Lookups

// The first two places a value is sought: the fixed tool of the code, else the position of the per-material
// item of the code in the record's first row. Codes compare ignoring case here.
int ToolTable::directPlace(const char* code, const ToolMaterialRecord* record, const Tool*& tool,
                           const ToolValueRow*& row) const
{
    for (const Tool* candidate : tools)
        if (candidate && candidate->code.equalsNoCase(code)) {
            tool = candidate;
            // This 0 is also the position of the first item, so callers must test tool before they
            // use the result as a position.
            return 0;
        }
    // Without a record or its first row the item loop doesn't run. A result of 0 or more with no
    // tool therefore guarantees a row that callers may read.
    row = record ? record->rows.at(0) : nullptr;
    for (int j = 0; row && j < items.count(); ++j)
        if (items.at(j) && items.at(j)->code.equalsNoCase(code))
            return j;
    return -1;
}

int ToolTable::findDirect(const char* code, double& value, const ToolMaterialRecord* record) const
{
    const Tool* tool = nullptr;
    const ToolValueRow* row = nullptr;
    int item = directPlace(code, record, tool, row);
    // On a miss neither branch runs and value is left alone, which lets the callers go on to the
    // rules.
    if (tool)
        value = tool->number;
    else if (item >= 0)
        value = row->number(item);
    return tool || item >= 0;
}

int ToolTable::findDirectText(const char* code, String& value, const ToolMaterialRecord* record) const
{
    const Tool* tool = nullptr;
    const ToolValueRow* row = nullptr;
    int item = directPlace(code, record, tool, row);
    if (tool)
        value = tool->text;
    else if (item >= 0)
        value = row->text(item);
    return tool || item >= 0;
}

int ToolTable::resolveRuleItem(const char* code, const ToolMaterialRecord* record, int& rule, int& item) const
{
    if (!record || rules.isEmpty())
        return 0;
    // "TI05CC01" is sought only in rules coded CC01, whereas plain "TI05" is sought in all of
    // them, in order.
    RuleItemCode wanted(code);
    for (int i = 0; i < rules.count(); ++i) {
        const ToolRule* candidate = rules.at(i);
        if (!candidate || !wanted.fitsRule(candidate->code))
            continue;
        for (int j = 0; j < candidate->items.count(); ++j) {
            const ToolItem* ruleItem = candidate->items.at(j);
            if (!ruleItem || !wanted.isItem(ruleItem->code))
                continue;
            // The first rule that holds the item decides, even when this material has no table for it.
            if (!RuleTableAt(record, i))
                return 0;
            // Set only on success. The item position is also the column to read in a rule row.
            rule = i;
            item = j;
            return 1;
        }
    }
    return 0;
}

int ToolTable::ruleRowByNumber(const char* code, double size, const ToolMaterialRecord* record, int& rule,
                               int& item, int& row) const
{
    int i = 0;
    int j = 0;
    if (!resolveRuleItem(code, record, i, j))
        return 0;
    // Needs no null test, because resolveRuleItem succeeds only when this record has a table for
    // the rule.
    const std::vector<double>& keys = RuleTableAt(record, i)->keys;
    // Each key is the upper limit of its row, so the keys must ascend. With keys 1, 2 and 4, size
    // 2 gives row 1, size 2.5 gives row 2, and size 5 finds nothing.
    for (std::size_t k = 0; k < keys.size(); ++k)
        if (size <= keys[k]) {
            rule = i;
            item = j;
            row = int(k);
            return 1;
        }
    return 0;
}

int ToolTable::ruleRowByText(const char* code, const char* key, const ToolMaterialRecord* record, int& rule,
                             int& item, int& row) const
{
    int i = 0;
    int j = 0;
    if (!resolveRuleItem(code, record, i, j))
        return 0;
    // Text keys match whole and with case, unlike the size ranges, so their order matters only
    // between duplicates, where the first wins. A null key is sought as an empty one.
    const std::vector<String>& keys = RuleTableAt(record, i)->textKeys;
    const char* wanted = key ? key : "";
    for (std::size_t k = 0; k < keys.size(); ++k)
        if (std::strcmp(keys[k].c_str(), wanted) == 0) {
            rule = i;
            item = j;
            row = int(k);
            return 1;
        }
    return 0;
}

double ToolTable::ruleNumber(int rule, int item, int row, const ToolMaterialRecord* record) const
{
    const ToolValueRow* values = RuleRowAt(record, rule, row);
    // A missing table or row reads as 0.0, which a caller can't tell from a stored zero.
    return values ? values->number(item) : 0.0;
}

String ToolTable::ruleText(int rule, int item, int row, const ToolMaterialRecord* record) const
{
    const ToolValueRow* values = RuleRowAt(record, rule, row);
    return String(values ? values->text(item) : "");
}

int ToolTable::findTool(const char* code, double& value, double size, const ToolMaterialRecord* record) const
{
    // The || stops at a direct hit, so size plays no part for a fixed tool or a per-material item,
    // and a rule item with the same code is hidden by them.
    return findDirect(code, value, record)
        || FromRuleRow([&](int& rule, int& item, int& row) {
               return ruleRowByNumber(code, size, record, rule, item, row);
           }, [&](int rule, int item, int row) { value = ruleNumber(rule, item, row, record); });
}

int ToolTable::findToolInt(const char* code, int& value, int size, const ToolMaterialRecord* record) const
{
    double number = value;
    if (!findTool(code, number, double(size), record))
        return 0;
    // Toward zero, as a stored integer item is read; a value beyond the int range is held at its end.
    if (!(number == number))
        number = 0.0;
    // The range is tested before the cast, since converting a double outside the int range is
    // undefined: 3e9 becomes INT_MAX, and -2.7 becomes -2.
    value = number >= double(INT_MAX) ? INT_MAX : number <= double(INT_MIN) ? INT_MIN : int(number);
    return 1;
}

int ToolTable::findToolByText(const char* code, double& value, const char* key, const ToolMaterialRecord* record) const
{
    return findDirect(code, value, record)
        || FromRuleRow([&](int& rule, int& item, int& row) {
               return ruleRowByText(code, key, record, rule, item, row);
           }, [&](int rule, int item, int row) { value = ruleNumber(rule, item, row, record); });
}

// Follows the same order as findTool but reads the text side of the tool or row.
int ToolTable::findText(const char* code, String& value, double size, const ToolMaterialRecord* record) const
{
    return findDirectText(code, value, record)
        || FromRuleRow([&](int& rule, int& item, int& row) {
               return ruleRowByNumber(code, size, record, rule, item, row);
           }, [&](int rule, int item, int row) { value = ruleText(rule, item, row, record); });
}

int ToolTable::findTextByText(const char* code, String& value, const char* key, const ToolMaterialRecord* record) const
{
    return findDirectText(code, value, record)
        || FromRuleRow([&](int& rule, int& item, int& row) {
               return ruleRowByText(code, key, record, rule, item, row);
           }, [&](int rule, int item, int row) { value = ruleText(rule, item, row, record); });
}

const ToolRuleTable* ToolTable::ruleTableOfCode(int rule, const char* ruleCode, const ToolMaterialRecord* record) const
{
    const ToolRule* candidate = rules.at(rule);
    // Rule codes are compared ignoring case here, while resolveRuleItem compares them exactly.
    return candidate && candidate->code.equalsNoCase(ruleCode) ? RuleTableAt(record, rule) : nullptr;
}

int ToolTable::collectRuleKeys(const char* ruleCode, std::vector<double>& keys, const ToolMaterialRecord* record) const
{
    // Keys are added behind what the caller already holds, and the result counts only the new
    // ones. Several rules with the same code all contribute, and duplicates stay.
    std::size_t before = keys.size();
    for (int i = 0; i < rules.count(); ++i)
        if (const ToolRuleTable* table = ruleTableOfCode(i, ruleCode, record))
            for (double key : table->keys)
                if (key < OpenRangeKey)
                    keys.push_back(key);
    return int(keys.size() - before);
}

int ToolTable::collectRuleTextKeys(const char* ruleCode, std::vector<String>& keys,
                                   const ToolMaterialRecord* record) const
{
    std::size_t before = keys.size();
    for (int i = 0; i < rules.count(); ++i)
        if (const ToolRuleTable* table = ruleTableOfCode(i, ruleCode, record))
            keys.insert(keys.end(), table->textKeys.begin(), table->textKeys.end());
    return int(keys.size() - before);
}
