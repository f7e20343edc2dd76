/*
 * Carries out the edits of the tool table windows on the machine, its tables and plain vectors of
 * marks. The value edits rely on one layout: a view number picks an item list, and position i of a
 * row, in numbers and in texts, belongs to item i of that list. PrepareEditorRules brings rules
 * and rule tables to matching positions; from then on ViewItems and ViewRows find the partner
 * lists by the same view number. Adding or removing an item therefore changes the list and the
 * rows of the view together. Marks are worked on in their own vector and reach the tables through
 * ApplyToolTableMarks.
 */
#include "tables/machines/ToolTableEditing.h"

#include "database/Units.h"
#include "foundation/Dictionary.h"
#include "tables/machines/Machine.h"
#include "tables/machines/MaterialLookup.h"
#include "tables/machines/ToolBaseFile.h"
#include "tables/machines/ToolPluginSupport.h"
#include "tables/machines/ToolTable.h"

#include <cstring>

namespace {

enum : int {
    TextEditingYes = 66,
    TextEditingNo = 65,
    TextEditingDefault = 1604,
    TextSingleRange = 8812,
};

bool IsConditionCode(const String& code)
{
    return std::strncmp(code.c_str(), "CC", 2) == 0;
}

// Every material record gets tables up to the rule's position, so the tables stand at their rules'
// positions; a table without keys (a record made after its rule) gets the open range, or its rule would
// show no row to add keys to.
void GiveRuleTables(ToolTable& table, int position)
{
    // The open range's row is made with this many values, so a rule's items should be in place
    // before its tables are given.
    auto itemsOf = [&](int k) {
        const ToolRule* rule = table.rules.at(k);
        return rule ? rule->items.count() : 0;
    };
    for (ToolMaterialRecord* record : table.materialRecords) {
        if (!record)
            continue;
        // A rule at position 2 needs three tables. A record with one gets two more, and the one at
        // position 1 stays without keys until its own rule comes through here.
        while (record->ruleTables.count() < position + 1)
            record->ruleTables.insertAt(new ToolRuleTable);
        ToolRuleTable* rules = record->ruleTables.at(position);
        // A table that has a key or a row is left alone, so running this again for the same rule
        // adds nothing.
        if (rules && rules->keys.empty() && rules->textKeys.empty() && rules->rows.isEmpty())
            rules->insertNumberKey(OpenRangeKey, itemsOf(position));
    }
}

// Every row of the view in every material record that has the view's rows.
template <class Visit> void ForEachViewRow(ToolTable& table, int view, Visit visit)
{
    for (ToolMaterialRecord* record : table.materialRecords) {
        DynPtrArray<ToolValueRow>* rows = record ? ViewRows(*record, view) : nullptr;
        if (!rows)
            continue;
        for (ToolValueRow* row : *rows)
            if (row)
                visit(*row);
    }
}

}  // namespace

// This only lengthens. Texts are filled up to the count of numbers, not to itemCount: a row with
// three numbers and one text for two items ends with three of both.
void PadToolValueRow(ToolValueRow& row, int itemCount)
{
    // The sign is tested first because a negative count cast to size_t would be huge.
    if (itemCount > 0 && row.numbers.size() < std::size_t(itemCount))
        row.numbers.resize(std::size_t(itemCount), 0.0);
    while (row.texts.size() < row.numbers.size())
        row.texts.push_back(String(DefaultToolText()));
}

// ------------------------------------------------------------------------------------------------
// The machine's tables

String ToolTableStemList(const Machine& machine)
{
    String list;
    for (const ToolTable* table : machine.toolTables) {
        if (!table)
            continue;
        if (!list.isEmpty())
            list.appendChar(',');
        list.append(table->stem.c_str());
    }
    return list;
}

String UniqueToolTableStem(const Machine& machine, const char* stem)
{
    String made(stem);
    // The number goes onto the given stem, not onto the last try: with CT1 and CT1#2 taken, the
    // answer is CT1#3.
    for (int n = 2; machine.findToolTable(made.c_str(), false) >= 0; ++n)
        made.format("%s#%i", stem, n);
    return made;
}

// The pointers lead to the machine's own tables, not to copies. Marks gathered along this list can
// go back through ApplyToolTableMarks, which pairs the two by index.
std::vector<ToolTable*> ToolTablesOfTypeIn(const Machine& machine, int type)
{
    std::vector<ToolTable*> tables;
    for (ToolTable* table : machine.toolTables)
        if (table && Machine::toolTypeIndex(table->stem.c_str(), 0) == type)
            tables.push_back(table);
    return tables;
}

void RemoveFromToolOrder(Machine& machine, const char* stem)
{
    for (auto at = machine.toolOrder.begin(); at != machine.toolOrder.end(); ++at)
        if (at->equals(stem)) {
            // The erase invalidates the iterator, so the loop has to end here.
            machine.toolOrder.erase(at);
            return;
        }
}

// ------------------------------------------------------------------------------------------------
// Marks

int ToolTableMark(const Machine& machine, const ToolTable& table, bool isNew, bool typeHadTables)
{
    if (isNew && !typeHadTables)
        return 2;
    // A negative index becomes huge in this cast, and the size check below then rejects it, as it
    // does when the default list is still too short.
    const std::size_t type = std::size_t(Machine::toolTypeIndex(table.stem.c_str(), 0));
    // Applying marks does not clear a default stem, so the stem can still name a table that has
    // been switched off. The state is asked first to keep such a table shown as off.
    if (table.state != 0 && type < machine.defaultToolStems.size()
        && table.stem.equals(machine.defaultToolStems[type]))
        return 2;
    // A stored state outside 0 to 2 is shown as available.
    return table.state >= 0 && table.state <= 2 ? table.state : 1;
}

// A click steps 0, 1, 2 and back to 0, then the other marks are adjusted so that a type with one
// default keeps no more than one. From {2,1} a click on the first gives {0,2}, a click on the
// second {1,2}. From {0,0} a click on the first gives {2,0} at once.
void CycleToolTableMarks(std::vector<int>& marks, int index, const std::function<bool()>& leaveWithoutDefault)
{
    if (index < 0 || std::size_t(index) >= marks.size())
        return;
    const std::size_t self = std::size_t(index);
    const int old = marks[self];
    const int now = (old + 1) % 3;
    marks[self] = now;
    if (now == 2)
        for (std::size_t i = 0; i < marks.size(); ++i)
            if (i != self && marks[i] == 2)
                marks[i] = 1;
    bool tookOver = false;
    // The first available table inherits the default; one that is off is not switched on for it.
    if (old == 2)
        for (std::size_t i = 0; i < marks.size() && !tookOver; ++i)
            if (i != self && marks[i] == 1) {
                marks[i] = 2;
                tookOver = true;
            }
    // The clicked table was off before, so no default was given up by this click. If no other
    // table is the default, an available one has to be, and the click goes on to 2.
    if (now == 1) {
        bool hasDefault = false;
        for (int mark : marks)
            hasDefault = hasDefault || mark == 2;
        if (!hasDefault)
            marks[self] = 2;
    }
    // Asked last, when it is certain that no other table took over. From {2,0} a click on the
    // first asks, and false restores {2,0}; without a callback the type is left with no default.
    if (old == 2 && marks[self] == 0 && !tookOver && leaveWithoutDefault && !leaveWithoutDefault())
        marks[self] = 2;
}

void ApplyToolTableMarks(Machine& machine, int type, const std::vector<ToolTable*>& tables,
                         const std::vector<int>& marks)
{
    for (std::size_t i = 0; i < tables.size() && i < marks.size(); ++i) {
        // The state is stored whatever the type is. The machine's default stem changes just for a
        // mark of 2, so without one the former stem stays.
        tables[i]->state = marks[i];
        if (marks[i] == 2 && type >= 0 && type < ToolTypeCount) {
            if (machine.defaultToolStems.size() < std::size_t(ToolTypeCount))
                machine.defaultToolStems.resize(std::size_t(ToolTypeCount));
            machine.defaultToolStems[std::size_t(type)] = tables[i]->stem;
        }
    }
}

// ------------------------------------------------------------------------------------------------
// The editor

namespace {

// Rows are paired by position, so both lists have to come from the same table; surplus and absent
// rows are passed over.
void CopyRowTexts(const DynPtrArray<ToolValueRow>& from, DynPtrArray<ToolValueRow>& to)
{
    for (int r = 0; r < from.count() && r < to.count(); ++r)
        if (from.at(r) && to.at(r))
            to.at(r)->texts = from.at(r)->texts;
}

// The texts, settings and row texts that assign leaves, from a table of the same shape.
void CopyWhatAssignLeaves(const ToolTable& from, ToolTable& to)
{
    to.setting1 = from.setting1;
    to.setting2 = from.setting2;
    to.texts = from.texts;
    for (int m = 0; m < from.materialRecords.count() && m < to.materialRecords.count(); ++m) {
        const ToolMaterialRecord* source = from.materialRecords.at(m);
        ToolMaterialRecord* target = to.materialRecords.at(m);
        if (!source || !target)
            continue;
        CopyRowTexts(source->rows, target->rows);
        for (int k = 0; k < source->ruleTables.count() && k < target->ruleTables.count(); ++k)
            if (source->ruleTables.at(k) && target->ruleTables.at(k))
                CopyRowTexts(source->ruleTables.at(k)->rows, target->ruleTables.at(k)->rows);
    }
}

}  // namespace

// The caller gets a new table to own. The clone has to come first, as the second step fills in
// existing rows and creates none.
ToolTable* ExactToolTableCopy(const ToolTable& table)
{
    ToolTable* copy = table.clone();
    CopyWhatAssignLeaves(table, *copy);
    return copy;
}

void RestoreToolTable(ToolTable& table, const ToolTable& backup)
{
    // Material records, rules and items are replaced by clones here, so pointers into them from
    // before the call must be fetched again.
    table.assign(backup);
    CopyWhatAssignLeaves(backup, table);
}

String EditorSupportedCodes(ToolPluginSupport* plugin, const char* stem, const char* stemList)
{
    if (!plugin)
        return String();
    String codes = plugin->globalSupport(stem);
    ToolBaseFile::defaultToolItems(stem, stemList, codes);
    plugin->multiTorchCapability();
    codes.append(",TI34");
    codes.appendChar(',');
    codes.append(plugin->detailSupport(stem).c_str());
    return codes;
}

// Supported rules found in the table get their tabs first, in table order; then the support list
// is read field by field and conditions without a tab are appended. The table itself is changed,
// so a caller that may have to undo this needs a copy from before.
std::vector<int> PrepareEditorRules(ToolTable& table, const char* conditionSupport, ToolBaseFile& base)
{
    const String supported(conditionSupport ? conditionSupport : "");
    std::vector<int> tabs;
    // Going backwards keeps the positions still to be visited right. The code below reads the
    // rules without a null check and depends on this.
    for (int i = table.rules.count() - 1; i >= 0; --i)
        if (!table.rules.at(i))
            table.rules.removeAt(i, true);
    for (int i = 0; i < table.rules.count(); ++i) {
        const ToolRule* rule = table.rules.at(i);
        if (rule->code.isEmpty() || supported.find(rule->code.c_str()) <= 0)
            continue;
        tabs.push_back(i);
        GiveRuleTables(table, i);
    }
    auto hasTab = [&](const String& code) {
        for (int position : tabs)
            if (table.rules.at(position)->code.equals(code))
                return true;
        return false;
    };

    // "CC01,TI05,TI07,CC02,...": a condition the table lacks comes with the items that follow it.
    String list(supported);
    ToolRule* receiving = nullptr;
    int receivingAt = -1;
    for (;;) {
        const String field = list.takeField(',');
        if (field.isEmpty())
            break;
        // Suppose "CC01,TI05,TI07,CC02" and no tab for CC01. The new rule collects TI05 and TI07,
        // and reaching CC02 closes it: its tables are made then, after the items, so its first row
        // has a value for both.
        if (IsConditionCode(field)) {
            if (receiving)
                GiveRuleTables(table, receivingAt);
            // Stays null for a condition that has a tab or that the base file does not know, so
            // the items after it are skipped.
            receiving = nullptr;
            if (hasTab(field))
                continue;
            String name;
            int kind = 0;
            if (!base.readEntry(ToolBaseFile::ToolConditions, field.c_str(), name, kind))
                continue;
            receiving = table.rules.insertAt(new ToolRule(field.c_str(), name.c_str(), kind));
            receivingAt = table.rules.count() - 1;
            tabs.push_back(receivingAt);
        } else if (receiving) {
            base.readToolItems(field.c_str(), receiving->items, 1);
        }
    }
    // The last new rule gets its tables now too, so its tab shows its rows at once.
    if (receiving)
        GiveRuleTables(table, receivingAt);
    return tabs;
}

// The fixed tools get items made from their code, name and kind. Nothing in the result points into
// the table, and a code used by two rules appears twice.
void ToolItemsInUse(const ToolTable& table, DynPtrArray<ToolItem>& out)
{
    for (const Tool* tool : table.tools)
        if (tool)
            out.insertAt(new ToolItem(tool->code.c_str(), tool->name.c_str(), tool->kind));
    AppendClones(table.items, out);
    for (const ToolRule* rule : table.rules)
        if (rule)
            AppendClones(rule->items, out);
}

// The first place found wins, in the order tools, items, rules. The answer is one more than the
// view number of the same list: the rule at position 0 is view 1 and answers 2.
int ToolItemPlace(const ToolTable& table, const char* code)
{
    for (const Tool* tool : table.tools)
        if (tool && tool->code.equals(code))
            return 0;
    for (const ToolItem* item : table.items)
        if (item && item->code.equals(code))
            return 1;
    for (int r = 0; r < table.rules.count(); ++r)
        if (const ToolRule* rule = table.rules.at(r))
            for (const ToolItem* item : rule->items)
                if (item && item->code.equals(code))
                    return r + 2;
    return -1;
}

// ------------------------------------------------------------------------------------------------
// The value list

void AddRecordsForEveryMaterial(ToolTable& table)
{
    MaterialLookup& materials = TheMaterialLookup();
    // The lookups are hooks that may be unset; the table then stays as it is.
    if (!materials.lookup || !materials.materialCount || !materials.gaugeCount)
        return;
    const int materialCount = materials.materialCount();
    for (int m = 0; m < materialCount; ++m) {
        const int gaugeCount = materials.gaugeCount(m);
        for (int g = 0; g < gaugeCount; ++g) {
            const char* name = nullptr;
            double thickness = 0.0;
            // The create flag is 0, so the question itself adds no record.
            if (!materials.lookup(m, g, name, thickness) || table.selectMaterial(m, g, 0))
                continue;
            new ToolMaterialRecord(table, name, thickness);
        }
    }
}

DynPtrArray<ToolItem>* ViewItems(ToolTable& table, int view)
{
    if (view == 0)
        return &table.items;
    ToolRule* rule = table.rules.at(view - 1);
    return rule ? &rule->items : nullptr;
}

ToolRuleTable* ViewRuleTable(const ToolMaterialRecord& record, int view)
{
    return view > 0 ? record.ruleTables.at(view - 1) : nullptr;
}

DynPtrArray<ToolValueRow>* ViewRows(ToolMaterialRecord& record, int view)
{
    if (view == 0)
        return &record.rows;
    ToolRuleTable* rules = ViewRuleTable(record, view);
    return rules ? &rules->rows : nullptr;
}

String RuleKeyText(const ToolRuleTable& rules, int row)
{
    if (rules.byText)
        return row >= 0 && std::size_t(row) < rules.textKeys.size() ? rules.textKeys[std::size_t(row)] : String();
    const int count = int(rules.keys.size());
    if (row < 0 || row >= count)
        return String();
    String text;
    // With keys 2, 5 and the open range the rows read "<=" 2, "<=" 5 and ">" 5. The last key's own
    // value is not shown; the key before it gives the lower bound, and a single row has none.
    if (row < count - 1) {
        text = "<=";
        text.append(DisplayNumber(rules.keys[std::size_t(row)]).c_str());
    } else if (count == 1) {
        text = TheDictionary().text(TextSingleRange);
    } else {
        text = ">";
        text.append(DisplayNumber(rules.keys[std::size_t(row - 1)]).c_str());
    }
    return text;
}

String ToolValueText(const ToolValueRow& row, int position, int kind)
{
    const double number = row.number(position);
    String text;
    switch (kind) {
    case ToolKindInteger:
        // Rounded for display alone; the stored number keeps its fraction.
        text.format("%1.0f", number);
        break;
    case ToolKindYesNo:
        text = TheDictionary().text(number != 0.0 ? TextEditingYes : TextEditingNo);
        break;
    case ToolKindThreeWay: {
        static const int choices[3] = {TextEditingDefault, TextEditingYes, TextEditingNo};
        // The number, cut to a whole one, is the index into the choices: 0 default, 1 yes, 2 no.
        // Outside that range the text stays empty.
        if (number >= 0.0 && number < 3.0)
            text = TheDictionary().text(choices[int(number)]);
        break;
    }
    case ToolKindText:
        text = row.text(position);
        break;
    default:
        text = DisplayNumber(number);
        break;
    }
    return text;
}

void AddViewItem(ToolTable& table, const ToolItem& item, int view)
{
    DynPtrArray<ToolItem>* items = ViewItems(table, view);
    if (!items)
        return;
    // The count before the insert is the new item's position in the rows.
    const std::size_t before = std::size_t(items->count());
    items->insertAt(item.clone());
    ForEachViewRow(table, view, [&](ToolValueRow& row) {
        // A short row first gets its missing values, so the new one lands at the item's position.
        PadToolValueRow(row, int(before));
        // Values beyond the old items are cut off. With two items before, rows of one and of four
        // values both come to two here and get the new value third.
        row.numbers.resize(before);
        row.texts.resize(before);
        row.numbers.push_back(0.0);
        row.texts.push_back(String(DefaultToolText()));
    });
}

int RemoveViewItem(ToolTable& table, const char* code, int view)
{
    DynPtrArray<ToolItem>* items = ViewItems(table, view);
    if (!items)
        return 0;
    int position = -1;
    for (int i = 0; i < items->count() && position < 0; ++i)
        if (items->at(i) && items->at(i)->code.equals(code))
            position = i;
    if (position < 0)
        return 0;
    // The code is not read after this, so it may be the text of the very item that goes.
    items->removeAt(position, true);
    ForEachViewRow(table, view, [&](ToolValueRow& row) {
        // Numbers and texts are tested apart, since either may be too short to have a value at
        // this position.
        if (std::size_t(position) < row.numbers.size())
            row.numbers.erase(row.numbers.begin() + position);
        if (std::size_t(position) < row.texts.size())
            row.texts.erase(row.texts.begin() + position);
    });
    return 1;
}

void PasteToolValues(const std::vector<double>& numbers, ToolValueRow& row)
{
    // Never past the row's own values: rows of one view have as many as its items.
    for (std::size_t i = 0; i < numbers.size() && i < row.numbers.size(); ++i)
        row.numbers[i] = numbers[i];
}
