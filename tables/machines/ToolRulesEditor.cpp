/*
 * Lets the user add, move and remove the items of one machine's tool table and edit their values.
 * The editor changes the caller's table directly and keeps a copy, from which restore puts it back
 * on Cancel. Fixed tool values show in the upper grid, the items of records and rules in the list
 * below. Three numberings meet here: a place counts tools, items, then rules; a view counts items,
 * then rules; a tab counts items, then the rules in tabRules. Commands go from a button through
 * ToolItemChooser to addAt or removeFrom.
 */
#include "tables/machines/ToolRulesEditor.h"

#include "controls/ComboBox.h"
#include "controls/Multibox.h"
#include "controls/MultiboxCell.h"
#include "database/DatabaseHooks.h"
#include "database/Units.h"
#include "foundation/CommonTexts.h"
#include "foundation/Dictionary.h"
#include "foundation/Hooks.h"
#include "framework/Bitmap.h"
#include "tables/machines/Machine.h"
#include "tables/machines/ToolBaseFile.h"
#include "tables/machines/ToolPluginSupport.h"
#include "tables/machines/ToolTable.h"
#include "tables/machines/ToolTableEditing.h"
#include "tables/machines/ToolValuesList.h"

#include <windows.h>
#include <commctrl.h>

namespace {

// The numbers are dictionary texts except the last two, which are bitmap resources for the yes/no
// cells.
enum : int {
    TextEditorMachine = 951,
    TextEditorTable = 952,
    TextEditorItems = 797,
    TextEditorTools = 798,
    TextEditorNoTools = 38,
    TextEditorName = 173,
    TextEditorValue = 4784,
    TextEditorNothing = 682,
    TextEditorNotInRule = 3729,
    TextEditorMove = 8810,
    TextEditorRemove = 1946,
    TextEditorDefault = 1604,
    TextEditorYes = 66,
    TextEditorNo = 65,
    TextChooserDestination = 2600,
    EditorUnchecked = 1008,
    EditorChecked = 1009,
};

constexpr double EditorValueLimit = 2147483647.0;

void EditorError(int message)
{
    Dictionary& dictionary = TheDictionary();
    FoundationMessage(dictionary.text(message), dictionary.text(TextErrorCaption), HookOk | HookIconError);
}

void InsertTab(HWND tabs, int index, const char* text)
{
    TCITEMA item{};
    item.mask = TCIF_TEXT;
    item.pszText = const_cast<char*>(text);
    SendMessageA(tabs, TCM_INSERTITEMA, WPARAM(index), LPARAM(&item));
}

// The display area of a tab control in its parent's client coordinates.
RECT TabArea(HWND parent, HWND tabs)
{
    RECT r;
    GetWindowRect(tabs, &r);
    // The screen rectangle is mapped as two points, and TCM_ADJUSTRECT with FALSE then shrinks it
    // from the whole control to the area inside its tabs.
    MapWindowPoints(nullptr, parent, reinterpret_cast<POINT*>(&r), 2);
    SendMessageA(tabs, TCM_ADJUSTRECT, FALSE, LPARAM(&r));
    return r;
}

}  // namespace

// ------------------------------------------------------------------------------------------------
// ToolRulesEditor

ToolRulesEditor::ToolRulesEditor(Window* parent, Machine& edited, ToolTable& editedTable)
    : FormDialog(parent, ResourceRef(TemplateId), 1, 1), machine(edited), table(editedTable),
      backup(ExactToolTableCopy(editedTable))
{
    // The backup is already taken at this point, before onInit adds records and prepares the
    // rules, so a restore undoes those changes too.
    setFlags(DialogCentre);
}

ToolRulesEditor::~ToolRulesEditor()
{
    // The grid's cells point at the texts and images here.
    delete grid;
    grid = nullptr;
}

int ToolRulesEditor::onInit(WindowMessage&)
{
    Dictionary& dictionary = TheDictionary();
    mayChange = UserHasRights(RightChangeTables);
    const char* stem = table.stem.c_str();
    String title;
    title.format("%s [%s], %s [%s - %s]", dictionary.text(TextEditorMachine), machine.name.c_str(),
                 dictionary.text(TextEditorTable), Machine::toolTypeName(Machine::toolTypeIndex(stem, 0)).c_str(),
                 table.name.c_str());
    setText(title.c_str());

    plugin = LoadToolPlugin(machine);
    supportedCodes = EditorSupportedCodes(plugin.get(), stem, ToolTableStemList(machine).c_str());
    // Without a plug-in, supported codes or the right to change tables, the three buttons are
    // disabled while the table can still be viewed.
    const bool commands = plugin && !supportedCodes.isEmpty() && mayChange;
    for (int item : {int(ItemAdd), int(ItemMove), int(ItemRemove)})
        EnableWindow(GetDlgItem(handle(), item), commands);
    onButton(this, &ToolRulesEditor::onAddButton, ItemAdd);
    onButton(this, &ToolRulesEditor::onMoveButton, ItemMove);
    onButton(this, &ToolRulesEditor::onRemoveButton, ItemRemove);

    // The records of every material first, so that the supported rules give each of them its tables.
    AddRecordsForEveryMaterial(table);
    ToolBaseFile base(1);
    // The text returned by conditionSupport lives until the end of this statement, so its c_str()
    // is valid for the call. The result holds positions in table.rules, which selectTab and
    // tabOfView use as such.
    tabRules = PrepareEditorRules(table, plugin ? plugin->conditionSupport(stem).c_str() : "", base);
    HWND lower = GetDlgItem(handle(), ItemLowerTabs);
    InsertTab(lower, 0, dictionary.text(TextEditorItems));
    for (std::size_t i = 0; i < tabRules.size(); ++i)
        InsertTab(lower, int(i) + 1, table.rules.at(tabRules[i])->name.c_str());
    onNotify(this, &ToolRulesEditor::onLowerTab, ItemLowerTabs, unsigned(TCN_SELCHANGE));
    InsertTab(GetDlgItem(handle(), ItemUpperTabs), 0, dictionary.text(TextEditorTools));

    // The name lists and images have to exist before rebuildGrid, which hands their addresses to
    // the cells.
    for (const ToolTable* other : machine.toolTables)
        if (other)
            tableNames.insertAt(new String(other->name));
    for (int text : {TextEditorDefault, TextEditorYes, TextEditorNo})
        threeWay.insertAt(new String(dictionary.text(text)));
    unchecked = std::make_unique<Bitmap>(ResourceRef(EditorUnchecked));
    checked = std::make_unique<Bitmap>(ResourceRef(EditorChecked));
    grid = new Multibox(this, ItemToolsGrid, nullptr);
    rebuildGrid();

    values = new ToolValuesList(this, WS_VISIBLE | WS_TABSTOP, table, plugin.get());
    layOut();
    return 1;
}

void ToolRulesEditor::rebuildGrid()
{
    Dictionary& dictionary = TheDictionary();
    grid->clear();
    if (table.tools.isEmpty()) {
        grid->columns.insertAt(new MultiboxColumn(100.0, -1, dictionary.text(TextEditorNoTools)), -1);
    } else {
        grid->columns.insertAt(new MultiboxColumn(40.0, -1, dictionary.text(TextEditorName)), -1);
        grid->columns.insertAt(new MultiboxColumn(20.0, -1, dictionary.text(TextEditorValue)), -1);
        grid->insertRows(0, table.tools.count());
        int decimals = 0;
        CurrentUnits().decimals(&decimals, nullptr);
        int row = 0;
        for (Tool* tool : table.tools) {
            if (!tool)
                continue;
            grid->setCell(0, row, new LabelCell(grid, tool->name.c_str(), -1));
            MultiboxCell* cell = nullptr;
            // The kind decides the cell and which member it edits: text for ToolKindText, number
            // in the other cases. A yes/no value is thus a number behind a check box, and an
            // unknown kind is edited as a plain number.
            switch (tool->kind) {
            case ToolKindInteger:
                cell = new IntCell(grid, &tool->number, -EditorValueLimit, EditorValueLimit, row);
                break;
            case ToolKindYesNo:
                cell = new CheckCell(grid, unchecked.get(), checked.get(), 0, &tool->number);
                break;
            case ToolKindThreeWay:
                cell = new ComboCell(grid, &tool->number, &threeWay, row);
                break;
            case ToolKindListChoice:
                cell = new ComboCell(grid, &tool->number, &tableNames, row);
                break;
            case ToolKindText:
                cell = new TextCell(grid, &tool->text, row);
                break;
            default:
                cell = new NumberCell(grid, &tool->number, -EditorValueLimit, EditorValueLimit, 0, decimals, row);
                break;
            }
            grid->setCell(1, row, cell);
            ++row;
        }
    }
    grid->setReadOnly(!mayChange);
    grid->layout();
    grid->refresh();
}

void ToolRulesEditor::layOut()
{
    // A size message may come before the grid and the list exist; the checks further down cover
    // that.
    if (!handle())
        return;
    RECT client;
    GetClientRect(handle(), &client);
    // left is the margin, and right and bottom are the button size, in dialog units; MapDialogRect
    // turns them into pixels for the dialog's font.
    RECT units{6, 6, 60, 14};
    MapDialogRect(handle(), &units);
    const int margin = units.left;
    const int buttonWidth = units.right;
    const int buttonHeight = units.bottom;
    const int width = client.right - client.left;
    const int height = client.bottom - client.top;
    const int bottom = height - margin - buttonHeight;
    // The height left after three margins is split 2 to 3. With height 500, margin 10 and button
    // height 25, bottom is 465, upperHeight is 435 * 2 / 5 = 174, lowerTop is 194 and the lower
    // part gets 261.
    const int upperHeight = (bottom - 3 * margin) * 2 / 5;
    HWND upper = GetDlgItem(handle(), ItemUpperTabs);
    HWND lower = GetDlgItem(handle(), ItemLowerTabs);
    MoveWindow(upper, margin, margin, width - 3 * margin - buttonWidth, upperHeight, TRUE);
    int y = margin + buttonHeight;
    for (int item : {int(ItemAdd), int(ItemMove), int(ItemRemove)}) {
        MoveWindow(GetDlgItem(handle(), item), width - margin - buttonWidth, y, buttonWidth, buttonHeight, TRUE);
        y += buttonHeight + margin / 2;
    }
    const int lowerTop = 2 * margin + upperHeight;
    MoveWindow(lower, margin, lowerTop, width - 2 * margin, bottom - margin - lowerTop, TRUE);
    MoveWindow(GetDlgItem(handle(), IDCANCEL), width - margin - buttonWidth, bottom, buttonWidth, buttonHeight, TRUE);
    MoveWindow(GetDlgItem(handle(), IDOK), width - 2 * (margin + buttonWidth), bottom, buttonWidth, buttonHeight, TRUE);
    if (grid && grid->handle()) {
        const RECT r = TabArea(handle(), upper);
        MoveWindow(grid->handle(), r.left, r.top, r.right - r.left, r.bottom - r.top, TRUE);
        // The grid is a sibling of the tab control and has to lie above it, or the tab control
        // would cover it.
        SetWindowPos(grid->handle(), HWND_TOP, 0, 0, 0, 0, SWP_NOMOVE | SWP_NOSIZE);
        grid->layout();
    }
    if (values && values->handle()) {
        const RECT r = TabArea(handle(), lower);
        MoveWindow(values->handle(), r.left, r.top, r.right - r.left, r.bottom - r.top, TRUE);
        SetWindowPos(values->handle(), HWND_TOP, 0, 0, 0, 0, SWP_NOMOVE | SWP_NOSIZE);
    }
}

int ToolRulesEditor::onSize(WindowMessage& m)
{
    layOut();
    return FormDialog::onSize(m);
}

// Inverse of the mapping in selectTab. With tabRules holding 1 and 3, view 4 is rule 3 and gives
// tab 2; view 3 is rule 2, which has no tab, and gives -1.
int ToolRulesEditor::tabOfView(int view) const
{
    if (view == 0)
        return 0;
    for (std::size_t i = 0; i < tabRules.size(); ++i)
        if (tabRules[i] + 1 == view)
            return int(i) + 1;
    return -1;
}

void ToolRulesEditor::selectTab(int tab)
{
    // tab may equal tabRules.size(), since the items tab is not in that list; the -1 that
    // TCM_GETCURSEL gives for no selection is dropped here.
    if (!values || tab < 0 || std::size_t(tab) > tabRules.size())
        return;
    SendMessageA(GetDlgItem(handle(), ItemLowerTabs), TCM_SETCURSEL, WPARAM(tab), 0);
    values->showView(tab == 0 ? 0 : tabRules[std::size_t(tab) - 1] + 1);
}

int ToolRulesEditor::onLowerTab(WindowMessage&)
{
    selectTab(int(SendMessageA(GetDlgItem(handle(), ItemLowerTabs), TCM_GETCURSEL, 0, 0)));
    return 1;
}

// destination is a place: 0 for the tools and 1 for the items are open to every item, and a
// negative value is refused. From 2 on, the rule at destination - 2 has to exist and the plug-in
// has to support the item as a condition item, so without a plug-in no rule is allowed.
bool ToolRulesEditor::allowed(const ToolItem& item, int destination)
{
    if (destination <= 1)
        return destination >= 0;
    return plugin && destination - 2 < table.rules.count() && plugin->supportsCondition(table.stem.c_str(), item);
}

void ToolRulesEditor::addAt(const ToolItem& item, int destination)
{
    if (destination == 0) {
        // Saving first puts open edits into the tools before rebuildGrid discards the cells.
        grid->save();
        table.tools.insertAt(new Tool(item.code.c_str(), item.name.c_str(), 0.0, item.kind));
        rebuildGrid();
        return;
    }
    // Places count the tools first and views do not: place 1 is view 0, place 2 (the first rule)
    // is view 1, and place 5 is view 4.
    const int view = destination == 1 ? 0 : destination - 1;
    values->addItem(item, view);
    const int tab = tabOfView(view);
    // TCM_SETCURSEL sends no TCN_SELCHANGE, so onLowerTab does not run; a rule without a tab
    // leaves the selection alone.
    if (tab >= 0)
        SendMessageA(GetDlgItem(handle(), ItemLowerTabs), TCM_SETCURSEL, WPARAM(tab), 0);
}

// Answers whether the item is gone, which moveItem relies on before adding it elsewhere. Among the
// tools the first one with the same code goes; a negative place removes nothing.
bool ToolRulesEditor::removeFrom(const ToolItem& item, int place)
{
    if (place == 0) {
        for (int i = 0; i < table.tools.count(); ++i)
            if (table.tools.at(i) && table.tools.at(i)->code.equals(item.code)) {
                grid->save();
                table.tools.removeAt(i, true);
                rebuildGrid();
                return true;
            }
        return false;
    }
    if (place < 1)
        return false;
    return values->removeItem(item, place == 1 ? 0 : place - 1) != 0;
}

void ToolRulesEditor::addItem()
{
    if (!mayChange)
        return;
    DynPtrArray<ToolItem> supportedItems;
    if (plugin)
        plugin->collectToolSupport(table.stem.c_str(), supportedItems);
    DynPtrArray<ToolItem> inUse;
    ToolItemsInUse(table, inUse);
    DynPtrArray<ToolItem> left;
    // left is read after both sources are deleted, so it depends on mergeLists giving it objects
    // of its own.
    ToolBaseFile::mergeLists(supportedItems, inUse, left);
    supportedItems.deleteAllObjects();
    inUse.deleteAllObjects();
    if (left.isEmpty()) {
        EditorError(TextEditorNothing);
        return;
    }
    ToolItemChooser chooser(this, left, table, true, nullptr);
    chooser.run(1);
    // chosen points into left, so left is emptied at the very end, after addAt has used the item.
    ToolItem* chosen = chooser.accepted ? left.at(chooser.chosen) : nullptr;
    if (chosen) {
        chosen->name = chooser.name;
        if (!allowed(*chosen, chooser.destination))
            EditorError(TextEditorNotInRule);
        else
            addAt(*chosen, chooser.destination);
    }
    left.deleteAllObjects();
}

// Answers a copy, because the list and its items are deleted before returning; null when nothing
// is in use or the chooser is cancelled. destination is written on acceptance alone, so the caller
// sets it beforehand.
std::unique_ptr<ToolItem> ToolRulesEditor::chooseInUse(int caption, bool withDestination, int& destination)
{
    DynPtrArray<ToolItem> inUse;
    ToolItemsInUse(table, inUse);
    if (inUse.isEmpty()) {
        EditorError(TextEditorNothing);
        return nullptr;
    }
    ToolItemChooser chooser(this, inUse, table, withDestination, TheDictionary().text(caption));
    chooser.run(1);
    std::unique_ptr<ToolItem> chosen;
    if (chooser.accepted && inUse.at(chooser.chosen)) {
        chosen.reset(inUse.at(chooser.chosen)->clone());
        chosen->name = chooser.name;
        destination = chooser.destination;
    }
    inUse.deleteAllObjects();
    return chosen;
}

void ToolRulesEditor::moveItem()
{
    int destination = 0;
    std::unique_ptr<ToolItem> chosen = mayChange ? chooseInUse(TextEditorMove, true, destination) : nullptr;
    if (!chosen)
        return;
    // place and destination share one numbering, so equal values mean the item is already there.
    // The order of the tests matters: the item is removed once the destination has passed, since a
    // refusal after the removal would lose it.
    const int place = ToolItemPlace(table, chosen->code.c_str());
    if (destination == place)
        EditorError(TextEditorNothing);
    else if (!allowed(*chosen, destination))
        EditorError(TextEditorNotInRule);
    // A declined removal drops the move: the item stays where it was and nowhere else.
    else if (removeFrom(*chosen, place))
        addAt(*chosen, destination);
}

void ToolRulesEditor::removeItem()
{
    int destination = 0;
    if (std::unique_ptr<ToolItem> chosen = mayChange ? chooseInUse(TextEditorRemove, false, destination) : nullptr)
        removeFrom(*chosen, ToolItemPlace(table, chosen->code.c_str()));
}

int ToolRulesEditor::onAddButton(WindowMessage&)
{
    addItem();
    return 1;
}

int ToolRulesEditor::onMoveButton(WindowMessage&)
{
    moveItem();
    return 1;
}

int ToolRulesEditor::onRemoveButton(WindowMessage&)
{
    removeItem();
    return 1;
}

void ToolRulesEditor::restore()
{
    if (restored)
        return;
    // Also read by onMessage, which asks nothing more once the table has been put back.
    restored = 1;
    // The cells point into the tools that the restore replaces.
    if (grid)
        grid->clear();
    RestoreToolTable(table, *backup);
}

int ToolRulesEditor::validate()
{
    if (const int refused = FormDialog::validate())
        return refused;
    // Marks the end as decided, so that a WM_CLOSE after it does not ask again.
    ended = true;
    // Without the right to change the tables the editor only shows the table.
    if (!mayChange)
        restore();
    return 0;
}

int ToolRulesEditor::onCancel()
{
    ended = true;
    restore();
    return FormDialog::onCancel();
}

int ToolRulesEditor::onMessage(WindowMessage& m)
{
    if (m.message == WM_CLOSE && !ended && !restored) {
        char title[512] = {};
        GetWindowTextA(handle(), title, int(sizeof title));
        const int answer = FoundationMessage("Save Changes?", title, HookYesNoCancel | HookIconQuestion);
        // Yes acts as OK, No as Cancel, as if their buttons were pressed; Cancel keeps the editor open.
        const int button = answer == AnswerYes ? IDOK : answer == AnswerNo ? IDCANCEL : 0;
        // Posted, so this handler returns first and the button's command runs on its own, as after
        // a click.
        if (button)
            PostMessageA(handle(), WM_COMMAND, MAKEWPARAM(button, BN_CLICKED), LPARAM(GetDlgItem(handle(), button)));
        return 1;
    }
    return FormDialog::onMessage(m);
}

// ------------------------------------------------------------------------------------------------
// ToolItemChooser

ToolItemChooser::ToolItemChooser(Window* parent, const DynPtrArray<ToolItem>& list, const ToolTable& forTable,
                                 bool destination, const char* captionText)
    : FormDialog(parent, ResourceRef(TemplateId), 1, 1), items(list), table(forTable), withDestination(destination),
      caption(captionText ? captionText : "")
{
    setFlags(DialogCentre);
}

int ToolItemChooser::onInit(WindowMessage&)
{
    if (!caption.isEmpty())
        setText(caption.c_str());
    auto* combo = new ComboBox(this, ItemItems);
    // A null item still gets an entry, so that positions in the combo and in items stay equal;
    // onItemChosen and validate rely on that.
    for (const ToolItem* item : items) {
        String entry;
        entry.format("%s: %s", item ? item->code.c_str() : "", item ? item->name.c_str() : "");
        combo->addText(entry.c_str());
    }
    combo->onSelect(this, &ToolItemChooser::onItemChosen);
    HWND list = GetDlgItem(handle(), ItemDestinations);
    Dictionary& dictionary = TheDictionary();
    // The order of this list is the numbering of places: tools, items, then the rules. A null rule
    // still gets an empty line, so that later rules keep their numbers.
    SendMessageA(list, LB_ADDSTRING, 0, LPARAM(dictionary.text(TextEditorTools)));
    SendMessageA(list, LB_ADDSTRING, 0, LPARAM(dictionary.text(TextEditorItems)));
    for (const ToolRule* rule : table.rules)
        SendMessageA(list, LB_ADDSTRING, 0, LPARAM(rule ? rule->name.c_str() : ""));
    SetDlgItemTextA(handle(), ItemDestinationLabel, dictionary.text(TextChooserDestination));
    if (!items.isEmpty()) {
        combo->setCurSel(0);
        SetDlgItemTextA(handle(), ItemName, items.at(0) ? items.at(0)->name.c_str() : "");
    }
    SendMessageA(list, LB_SETCURSEL, 0, 0);
    // Without a destination the name cannot be edited either; removeItem uses the chooser this way
    // to pick an item.
    if (!withDestination)
        for (int item : {int(ItemNameLabel), int(ItemName), int(ItemDestinationLabel), int(ItemDestinations)})
            EnableWindow(GetDlgItem(handle(), item), FALSE);
    return 1;
}

int ToolItemChooser::onItemChosen(WindowMessage&)
{
    const int at = int(SendMessageA(GetDlgItem(handle(), ItemItems), CB_GETCURSEL, 0, 0));
    // Picking another item overwrites a name typed before.
    if (const ToolItem* item = items.at(at))
        SetDlgItemTextA(handle(), ItemName, item->name.c_str());
    return 1;
}

int ToolItemChooser::validate()
{
    if (const int refused = FormDialog::validate())
        return refused;
    chosen = int(SendMessageA(GetDlgItem(handle(), ItemItems), CB_GETCURSEL, 0, 0));
    // Leaves room for 255 characters and the terminating zero; a longer name is cut.
    char text[256] = {};
    GetDlgItemTextA(handle(), ItemName, text, int(sizeof text));
    name = text;
    // The list position is the place itself; with nothing selected LB_GETCURSEL gives -1, which
    // allowed refuses.
    destination = withDestination ? int(SendMessageA(GetDlgItem(handle(), ItemDestinations), LB_GETCURSEL, 0, 0)) : 0;
    return 0;
}
