#pragma once
// What the tool table windows do to a machine's tables, without a window: new stems, the marks of the
// tables of one tool type (off, available, default), the codes the editor offers, the rules the editor
// shows, the items in use, and the value list's records, texts and row edits. The windows
// (MachineToolTablesWindow.h, ToolRulesEditor.h, ToolValuesList.h) call these.

#include "foundation/DynPtrArray.h"
#include "foundation/String.h"

#include <functional>
#include <vector>

class Machine;
class ToolBaseFile;
class ToolItem;
class ToolMaterialRecord;
class ToolPluginSupport;
class ToolRuleTable;
class ToolTable;
class ToolValueRow;

// --- the machine's tables
// The stems of the machine's tables, comma-separated, in machine order.
String ToolTableStemList(const Machine& machine);
// The stem itself when no table of the machine has it, else "%s#%i" of it with 2, 3 ... until none has.
String UniqueToolTableStem(const Machine& machine, const char* stem);
// The tables of that type, in machine order.
std::vector<ToolTable*> ToolTablesOfTypeIn(const Machine& machine, int type);
// Removes the table's stem from the machine's tool order (the first equal entry).
void RemoveFromToolOrder(Machine& machine, const char* stem);

// --- marks: 0 off, 1 available, 2 the default table of its type
// The mark a table shows when it goes into the tree: 2 for a new table that is its type's first, 2 for a
// table not off whose stem is the type's default stem, else its state.
int ToolTableMark(const Machine& machine, const ToolTable& table, bool isNew, bool typeHadTables);
// One click on the mark of tables[index] among the marks of its type's tables. When the default is
// unmarked and no other table takes over, leaveWithoutDefault is asked; false keeps it the default.
void CycleToolTableMarks(std::vector<int>& marks, int index, const std::function<bool()>& leaveWithoutDefault);
// The marks go into the tables' states, and the table marked 2 becomes the machine's default of the type.
void ApplyToolTableMarks(Machine& machine, int type, const std::vector<ToolTable*>& tables,
                         const std::vector<int>& marks);

// --- the editor
// A copy of the table equal to it in every stored byte (a clone drops texts beyond a row's numbers), and
// the table made equal to such a copy again.
ToolTable* ExactToolTableCopy(const ToolTable& table);
void RestoreToolTable(ToolTable& table, const ToolTable& backup);
// The codes whose presence enables the editor's item commands: the plug-in's global support for the
// stem, the default tool items, TI34, and its detail support. Empty without a plug-in.
String EditorSupportedCodes(ToolPluginSupport* plugin, const char* stem, const char* stemList);
// Opens the table for the editor: drops absent rules, gives every supported rule its tables in every
// material record, appends the supported rules the table lacks (from TOOLBASE.TXT) with their items.
// Answers the positions of the rules that get a tab, in tab order.
std::vector<int> PrepareEditorRules(ToolTable& table, const char* conditionSupport, ToolBaseFile& base);
// The tools (as items), then clones of the table's items, then of each rule's items.
void ToolItemsInUse(const ToolTable& table, DynPtrArray<ToolItem>& out);
// Where an item of that code is: 0 the tools, 1 the per-material items, rule position + 2; -1 nowhere.
int ToolItemPlace(const ToolTable& table, const char* code);

// --- the value list (view 0: the per-material items, n > 0: the rule at position n - 1)
// A record for every material and gauge of the material table that the table lacks.
void AddRecordsForEveryMaterial(ToolTable& table);
// The view's item list (null for a view without a rule).
DynPtrArray<ToolItem>* ViewItems(ToolTable& table, int view);
// The record's row list of the view: its rows, or the rows of its table of the rule; null when it has none.
ToolRuleTable* ViewRuleTable(const ToolMaterialRecord& record, int view);
DynPtrArray<ToolValueRow>* ViewRows(ToolMaterialRecord& record, int view);
// The key text of row `row` of a rule table: the text key, "<=" and the key, ">" and the key before the
// open range, or the single-range text.
String RuleKeyText(const ToolRuleTable& rules, int row);
// A row with fewer values than items gets zeros (and default texts) appended.
void PadToolValueRow(ToolValueRow& row, int itemCount);
// The text of an item's value in a row, by the item's kind.
String ToolValueText(const ToolValueRow& row, int position, int kind);
// Appends a clone of the item to the view and a zero and the default text to every matching row.
void AddViewItem(ToolTable& table, const ToolItem& item, int view);
// Removes the view's first item of that exact code with its values from every matching row; 0 when none.
int RemoveViewItem(ToolTable& table, const char* code, int view);
// The copied numbers over the same positions of the row (its texts stay).
void PasteToolValues(const std::vector<double>& numbers, ToolValueRow& row);
