#include "tables/machines/MachineToolTablesWindow.h"

#include "controls/ComboBox.h"
#include "controls/ListView.h"
#include "database/Database.h"
#include "database/DatabaseHooks.h"
#include "database/Setup.h"
#include "foundation/CommonTexts.h"
#include "foundation/Dictionary.h"
#include "foundation/File.h"
#include "foundation/Hooks.h"
#include "framework/ImageList.h"
#include "tables/machines/Machine.h"
#include "tables/machines/ToolBaseFile.h"
#include "tables/machines/ToolPluginSupport.h"
#include "tables/machines/ToolRulesEditor.h"
#include "tables/machines/ToolTable.h"
#include "tables/machines/ToolTableEditing.h"

#include <windows.h>
#include <commctrl.h>

namespace {

enum : int {
    TextWindowTitle = 953,
    TextEditButton = 1408,
    TextNewButton = 803,
    TextDeleteButton = 266,
    TextNoDefaultAsk = 4263,
    TextTableRefused = 801,
    TextFirstDefault = 8814,
    TextTableKept = 705,
    TextDeleteTable = 806,
    TextDeleteAsk = 267,
    TextFileKept = 950,
    TextFileDeleted = 807,
    TextNotAdded = 805,
};

constexpr const char* LocalEditor = " (Local Editor)";

String DotsText(int message)
{
    String text(TheDictionary().text(message));
    text.append("...");
    return text;
}

// "%s - %s: %s" of the delete caption, the stem and the name.
String TableCaption(const ToolTable& table)
{
    String caption;
    caption.format("%s - %s: %s", TheDictionary().text(TextDeleteTable), table.stem.c_str(), table.name.c_str());
    return caption;
}

}  // namespace

// ------------------------------------------------------------------------------------------------
// ToolTableTree

ToolTableTree::ToolTableTree(Window* dialog, Machine& shown) : TreeView(dialog, ItemId), machine(shown)
{
}

void ToolTableTree::build()
{
    deleteAll();
    // State picture 0 is never shown: the marks are pictures 1 to 3.
    const int pictures[4] = {MarkBitmaps[0], MarkBitmaps[0], MarkBitmaps[1], MarkBitmaps[2]};
    if (ImageList* old = setStateImages(MakeCheckBoxImages(pictures, 4))) {
        old->destroy();
        delete old;
    }
    for (int type = 0; type < ToolTypeCount; ++type) {
        auto* node = new TreeItem(this, Machine::toolTypeName(type).c_str(), -1, nullptr, type);
        typeNodes[type] = insertItem(node, nullptr, nullptr, false, false);
        if (!typeNodes[type])
            delete node;
    }
    for (ToolTable* table : machine.toolTables)
        if (table)
            insertTable(table, false);
    for (TreeItem* node : typeNodes)
        if (node && node->firstChild())
            SendMessageA(handle(), TVM_EXPAND, TVE_EXPAND, reinterpret_cast<LPARAM>(node->handle));
    if (typeNodes[0])
        select(typeNodes[0]);
}

int ToolTableTree::insertTable(ToolTable* table, bool isNew)
{
    const int type = Machine::toolTypeIndex(table->stem.c_str(), 0);
    TreeItem* parentNode = typeNode(type);
    if (!parentNode)
        return 0;
    const bool typeHadTables = parentNode->firstChild() != nullptr;
    const int mark = ToolTableMark(machine, *table, isNew, typeHadTables);
    auto* node = new TreeItem(this, table->name.c_str(), -1, table);
    if (!insertItem(node, parentNode, nullptr, false, false)) {
        delete node;
        return 0;
    }
    node->setCheckState(mark);
    SendMessageA(handle(), TVM_EXPAND, TVE_EXPAND, reinterpret_cast<LPARAM>(parentNode->handle));
    // The saved table is what the tree shows: a new first table of its type is its default.
    if (isNew)
        applyMarks(type);
    return 1;
}

void ToolTableTree::marksOfType(int type, std::vector<TreeItem*>& nodes, std::vector<int>& marks)
{
    nodes.clear();
    marks.clear();
    TreeItem* parentNode = typeNode(type);
    for (TreeItem* node = parentNode ? parentNode->firstChild() : nullptr; node; node = node->nextSibling()) {
        nodes.push_back(node);
        marks.push_back(node->checkState());
    }
}

void ToolTableTree::applyMarks(int type)
{
    std::vector<TreeItem*> nodes;
    std::vector<int> marks;
    marksOfType(type, nodes, marks);
    std::vector<ToolTable*> tables;
    for (TreeItem* node : nodes)
        tables.push_back(static_cast<ToolTable*>(node->data));
    ApplyToolTableMarks(machine, type, tables, marks);
}

void ToolTableTree::cycleState(TreeItem* node)
{
    if (!node || !node->data || locked)
        return;
    const int type = node->parent() ? node->parent()->flag : -1;
    std::vector<TreeItem*> nodes;
    std::vector<int> marks;
    marksOfType(type, nodes, marks);
    int index = -1;
    for (std::size_t i = 0; i < nodes.size(); ++i)
        if (nodes[i] == node)
            index = int(i);
    CycleToolTableMarks(marks, index, [] {
        Dictionary& dictionary = TheDictionary();
        return FoundationMessage(dictionary.text(TextNoDefaultAsk), dictionary.text(TextInformation),
                                 HookYesNo | HookIconQuestion) == AnswerYes;
    });
    for (std::size_t i = 0; i < nodes.size(); ++i)
        nodes[i]->setCheckState(marks[i]);
    applyMarks(type);
}

void ToolTableTree::removeTable(ToolTable* table)
{
    TreeItem* node = findByData(table);
    if (!node)
        return;
    const int type = Machine::toolTypeIndex(table->stem.c_str(), 0);
    const bool wasDefault = std::size_t(type) < machine.defaultToolStems.size()
                            && table->stem.equals(machine.defaultToolStems[std::size_t(type)]);
    TreeItem* heir = node->nextSibling() ? node->nextSibling() : node->previousSibling();
    deleteItem(node, true);
    if (!wasDefault)
        return;
    if (heir)
        cycleState(heir);
    else if (std::size_t(type) < machine.defaultToolStems.size())
        machine.defaultToolStems[std::size_t(type)] = Machine::toolTypeCode(type);
}

int ToolTableTree::markOf(const ToolTable* table)
{
    TreeItem* node = findByData(table);
    return node ? node->checkState() : -1;
}

ToolTable* ToolTableTree::selectedTable()
{
    TreeItem* node = selection();
    return node ? static_cast<ToolTable*>(node->data) : nullptr;
}

void ToolTableTree::setLocked(bool on)
{
    locked = on;
    setReadOnly(on);
}

bool ToolTableTree::allowLabelEdit(TreeItem& item)
{
    return !locked && item.data != nullptr;
}

bool ToolTableTree::acceptLabelEdit(TreeItem& item, const char* text, int)
{
    if (locked || !item.data || !text)
        return false;
    static_cast<ToolTable*>(item.data)->name = text;
    return true;
}

void ToolTableTree::onDeleteKey(TreeItem& item)
{
    if (!locked && item.data)
        if (auto* window = dynamic_cast<MachineToolTablesWindow*>(parent()))
            window->deleteTable(static_cast<ToolTable*>(item.data));
}

bool ToolTableTree::onItemActivate(TreeItem& item)
{
    if (item.data)
        if (auto* window = dynamic_cast<MachineToolTablesWindow*>(parent()))
            window->editSelected();
    return true;
}

int ToolTableTree::onMessage(WindowMessage& m)
{
    // A click on a table's mark steps it; the tree's own check boxes must not see it.
    if (m.message == WM_LBUTTONDOWN && !locked) {
        unsigned flags = 0;
        TreeItem* node = itemAtPoint(IntPoint(short(LOWORD(m.lParam)), short(HIWORD(m.lParam))), &flags);
        if (node && node->data && (flags & TVHT_ONITEMSTATEICON)) {
            setFocus();
            cycleState(node);
            return 1;
        }
    }
    return TreeView::onMessage(m);
}

// ------------------------------------------------------------------------------------------------
// MachineToolTablesWindow

MachineToolTablesWindow::MachineToolTablesWindow(Window* parent, Machine* shown)
    : FormDialog(parent, ResourceRef(TemplateId), 1, 1), machine(shown ? shown : GetDatabase().currentMachine())
{
    setFlags(DialogCentre);
}

int MachineToolTablesWindow::onInit(WindowMessage&)
{
    mayChange = UserHasRights(RightChangeTables);
    String title;
    title.format("%s [%s]", TheDictionary().text(TextWindowTitle), machine ? machine->name.c_str() : "");
    if (!mayChange)
        title.append(LocalEditor);
    setText(title.c_str());
    SetDlgItemTextA(handle(), ItemEdit, DotsText(TextEditButton).c_str());
    SetDlgItemTextA(handle(), ItemNew, DotsText(TextNewButton).c_str());
    SetDlgItemTextA(handle(), ItemDelete, DotsText(TextDeleteButton).c_str());
    onButton(this, &MachineToolTablesWindow::onEditButton, ItemEdit);
    onButton(this, &MachineToolTablesWindow::onNewButton, ItemNew);
    onButton(this, &MachineToolTablesWindow::onDeleteButton, ItemDelete);
    if (machine) {
        tables = new ToolTableTree(this, *machine);
        tables->build();
        tables->setLocked(!mayChange);
        tables->onSelChanged(this, &MachineToolTablesWindow::onSelectionChanged);
    }
    EnableWindow(GetDlgItem(handle(), ItemNew), mayChange && machine);
    updateButtons();
    return 1;
}

void MachineToolTablesWindow::updateButtons()
{
    const bool table = tables && tables->selectedTable();
    EnableWindow(GetDlgItem(handle(), ItemEdit), mayChange && table);
    EnableWindow(GetDlgItem(handle(), ItemDelete), mayChange && table);
}

int MachineToolTablesWindow::onSelectionChanged(WindowMessage&)
{
    updateButtons();
    return 0;
}

int MachineToolTablesWindow::onEditButton(WindowMessage&)
{
    editSelected();
    return 1;
}

int MachineToolTablesWindow::onNewButton(WindowMessage&)
{
    if (mayChange)
        newTable();
    return 1;
}

int MachineToolTablesWindow::onDeleteButton(WindowMessage&)
{
    if (mayChange && tables && tables->selectedTable())
        deleteTable(tables->selectedTable());
    return 1;
}

void MachineToolTablesWindow::editSelected()
{
    ToolTable* table = tables ? tables->selectedTable() : nullptr;
    if (!machine || !table)
        return;
    ToolRulesEditor editor(this, *machine, *table);
    editor.run(1);
    if (TreeItem* node = tables->findByData(table))
        node->setText(table->name.c_str());
}

void MachineToolTablesWindow::newTable()
{
    if (!machine || !tables)
        return;
    NewToolTableDialog dialog(this, *machine);
    dialog.run(1);
    if (!dialog.accepted || dialog.chosenStem.isEmpty())
        return;
    auto* table = new ToolTable(dialog.chosenName.c_str());
    table->stem = UniqueToolTableStem(*machine, dialog.chosenStem.c_str());
    if (!tables->insertTable(table, true)) {
        delete table;
        Dictionary& dictionary = TheDictionary();
        FoundationMessage(dictionary.text(TextNotAdded), dictionary.text(TextErrorCaption), HookOk | HookIconError);
        return;
    }
    machine->toolTables.insertAt(table);
    machine->toolOrder.push_back(table->stem);
    if (TreeItem* node = tables->findByData(table))
        tables->select(node);

    ToolPluginSupport* plugin = dialog.plugin();
    const char* stem = table->stem.c_str();
    ToolBaseFile base(1);
    base.composeTable(*table, plugin ? plugin->globalSupport(stem).c_str() : "",
                      plugin ? plugin->detailSupport(stem).c_str() : "",
                      plugin ? plugin->conditionSupport(stem).c_str() : "", ToolTableStemList(*machine).c_str());
    updateButtons();
}

void MachineToolTablesWindow::deleteTable(ToolTable* table)
{
    if (!machine || !table || !mayChange)
        return;
    Dictionary& dictionary = TheDictionary();
    const String caption = TableCaption(*table);
    if (table->stem.equals(GetDatabase().setup().defaultLayer)) {
        String text;
        text.format("%s - %s %s", dictionary.text(TextTableRefused), dictionary.text(TextFirstDefault),
                    dictionary.text(TextTableKept));
        FoundationMessage(text.c_str(), caption.c_str(), HookOk | HookIconError);
        return;
    }
    if (FoundationMessage(dictionary.text(TextDeleteAsk), caption.c_str(), HookOkCancel | HookIconQuestion) != AnswerOk)
        return;
    String path = machine->folderPath();
    path.append(table->fileName().c_str());
    if (FileExists(path.c_str())) {
        DeleteFileA(path.c_str());
        if (FileExists(path.c_str())) {
            FoundationMessage(dictionary.text(TextFileKept), path.c_str(), HookOk | HookIconError);
            return;
        }
        FoundationMessage(dictionary.text(TextFileDeleted), path.c_str(), HookOk | HookIconInformation);
    }
    if (tables)
        tables->removeTable(table);
    RemoveFromToolOrder(*machine, table->stem.c_str());
    machine->toolTables.eraseValue(table, true);
    updateButtons();
}

void MachineToolTablesWindow::finish()
{
    if (finished)
        return;
    finished = true;
    if (machine && UserHasRights(RightChangeTables))
        written = machine->saveToFolder(true) != 0;
}

int MachineToolTablesWindow::validate()
{
    if (const int refused = FormDialog::validate())
        return refused;
    finish();
    return 0;
}

int MachineToolTablesWindow::onCancel()
{
    finish();
    return FormDialog::onCancel();
}

// ------------------------------------------------------------------------------------------------
// NewToolTableDialog

NewToolTableDialog::NewToolTableDialog(Window* parent, Machine& forMachine)
    : FormDialog(parent, ResourceRef(TemplateId), 1, 1), machine(forMachine)
{
    setFlags(DialogCentre);
}

NewToolTableDialog::~NewToolTableDialog() = default;

int NewToolTableDialog::onInit(WindowMessage&)
{
    loaded = LoadToolPlugin(machine);
    const String supported = loaded ? loaded->toolSupport() : String();
    ToolBaseFile base(1);
    std::vector<ToolBaseFile::ToolName> names;
    base.readToolNames(names);
    for (const ToolBaseFile::ToolName& name : names) {
        if (!name.stem.equalsNoCase("NT0") && supported.find(name.stem.c_str(), 1, true) <= 0)
            continue;
        String entry;
        entry.format("%s: %s, %s", name.stem.c_str(),
                     Machine::toolTypeName(Machine::toolTypeIndex(name.stem.c_str(), 0)).c_str(), name.text.c_str());
        entries.push_back(entry);
        stems.push_back(name.stem);
        texts.push_back(name.text);
    }
    this->names = new ComboBox(this, ItemToolNames);
    for (const String& entry : entries)
        this->names->addText(entry.c_str());
    this->names->onSelect(this, &NewToolTableDialog::onToolChosen);
    if (!entries.empty()) {
        this->names->setCurSel(0);
        SetDlgItemTextA(handle(), ItemName, texts.front().c_str());
    }
    return 1;
}

int NewToolTableDialog::onToolChosen(WindowMessage&)
{
    const int chosen = names->getCurSel();
    if (chosen >= 0 && std::size_t(chosen) < texts.size())
        SetDlgItemTextA(handle(), ItemName, texts[std::size_t(chosen)].c_str());
    return 1;
}

int NewToolTableDialog::validate()
{
    if (const int refused = FormDialog::validate())
        return refused;
    const int chosen = names ? int(SendMessageA(names->handle(), CB_GETCURSEL, 0, 0)) : -1;
    chosenStem = chosen >= 0 && std::size_t(chosen) < stems.size() ? stems[std::size_t(chosen)] : String();
    char text[256] = {};
    GetDlgItemTextA(handle(), ItemName, text, int(sizeof text));
    chosenName = text;
    return 0;
}
