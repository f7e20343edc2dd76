#include "tables/machines/MachineDefinitions.h"

#include "controls/Button.h"
#include "controls/ComboBox.h"
#include "controls/EditBox.h"
#include "controls/PropertySheet.h"
#include "database/Database.h"
#include "database/DatabaseHooks.h"
#include "foundation/Dictionary.h"
#include "foundation/File.h"
#include "foundation/Hooks.h"
#include "tables/machines/DefinitionPages.h"
#include "tables/machines/Machine.h"
#include "tables/machines/MachinePluginPages.h"
#include "tables/machines/MachineTables.h"
#include "tables/machines/RecordName.h"
#include "tables/machines/ToolPluginSupport.h"

#include <windows.h>
#include <commctrl.h>

#include <cstring>
#include <string>

namespace {

enum : int {
    DefTextCaption = 8936, DefTextReadOnly = 1407, DefTextEdit = 147, DefTextNew = 744, DefTextDelete = 266,
    DefTextCopyAsk = 943, DefTextNewCaption = 944, DefTextCopyOf = 1136, DefTextDeleteAsk = 946,
    DefTextCannotUndo = 267, DefTextDeleteCaption = 274, DefTextNotDeleted = 1483, DefTextErrorCaption = 290,
    DefTextSheetCaption = 1665, DefTextPluginPage = 1862, DefTextNotRenamed = 272, DefTextBadCharacters = 271,
    DefTextNameEmpty = 937, DefTextReserved = 8143, DefTextPluginMissing = 8937,
};

// The characters the machine name check refuses, and the ones no file name may hold.
constexpr const char* DefForbiddenCharacters = ".\"><|\\/?:*";

Dictionary& DefTexts()
{
    return TheDictionary();
}

MachineList& DefList()
{
    return DefinitionsOf(GetDatabase());
}

String DefDotsText(int message)
{
    String text(DefTexts().text(message));
    text.append("...");
    return text;
}

void DefShowError(const String& text, unsigned icon = HookIconError)
{
    FoundationMessage(text.c_str(), DefTexts().text(DefTextErrorCaption), HookOk | icon);
}

String DefFilePath(const char* name)
{
    return Machine::filtersFolder(false).plusString(String(name));
}

}  // namespace

int ListMachinePlugins(Machine& record, DynPtrArray<String>& paths, DynPtrArray<String>& descriptions)
{
    paths.deleteAllObjects();
    descriptions.deleteAllObjects();
    ToolPluginHooks& hooks = TheToolPluginHooks();
    const String folder = record.folderPath();
    if (record.pluginPath.isEmpty()) {
        // A new record chooses among the plug-ins the installation carries.
        if (hooks.list)
            hooks.list("", folder.c_str(), paths, descriptions);
        return PluginsNone;
    }
    const String found = hooks.resolve ? hooks.resolve(record.pluginPath.c_str(), folder.c_str()) : String();
    if (found.isEmpty())
        return PluginsMissing;
    record.pluginPath = found;
    if (hooks.list)
        hooks.list(found.c_str(), folder.c_str(), paths, descriptions);
    return PluginsListed;
}

String DefinitionNameProblem(const char* name)
{
    Dictionary& dictionary = DefTexts();
    String text;
    std::string offending;
    for (const char* c = name; *c; ++c)
        if ((static_cast<unsigned char>(*c) < 32 || std::strchr(DefForbiddenCharacters, *c)) &&
            offending.find(*c) == std::string::npos)
            offending.push_back(*c);
    if (!offending.empty()) {
        text.format("%s :\n\n'%s'", dictionary.text(DefTextBadCharacters), offending.c_str());
        return text;
    }
    String trimmed(name);
    trimmed.trim(0);
    if (trimmed.isEmpty())
        return String(dictionary.text(DefTextNameEmpty));
    String detail;
    if (RecordNameProblem(name, detail) != NameUsable)
        text.format("%s \"%s\"", dictionary.text(DefTextReserved), detail.c_str());
    return text;
}

// ------------------------------------------------------------------------------------------------
// DefinitionTree

DefinitionTree::DefinitionTree(Window* dialog) : TreeView(dialog, ItemId)
{
}

TreeItem* DefinitionTree::addNode(Machine* definition)
{
    auto* node = new TreeItem(this, definition->name.c_str(), -1, definition);
    if (!insertItem(node, nullptr, nullptr, false, false)) {
        delete node;
        return nullptr;
    }
    node->setCheckState(definition->active ? 1 : 0);
    return node;
}

void DefinitionTree::build()
{
    enableCheckBoxes();
    deleteAll();
    for (int i = 0; i < DefList().count(); ++i)
        if (Machine* definition = DefList().machine(i))
            addNode(definition);
}

Machine* DefinitionTree::selectedDefinition()
{
    TreeItem* node = selection();
    return node ? static_cast<Machine*>(node->data) : nullptr;
}

TreeItem* DefinitionTree::nodeOf(const Machine* definition)
{
    for (TreeItem* node : itemArray())
        if (node->data == definition)
            return node;
    return nullptr;
}

void DefinitionTree::setLocked(bool on)
{
    locked = on;
    setReadOnly(on);
}

void DefinitionTree::newDefinition()
{
    Machine* source = selectedDefinition();
    bool copy = false;
    if (source) {
        String question;
        question.format("%s '%s'?", DefTexts().text(DefTextCopyAsk), source->name.c_str());
        const int answer = FoundationMessage(question.c_str(), DefTexts().text(DefTextNewCaption), HookYesNoCancel | HookIconQuestion);
        if (answer == AnswerCancel)
            return;
        copy = answer == AnswerYes;
    }
    auto* definition = new Machine;
    if (copy) {
        definition->assign(*source);
        definition->name.format("%s %s", DefTexts().text(DefTextCopyOf), source->name.c_str());
    } else {
        definition->makeUniqueName(true);
    }
    definition->ensureDefaultTools();
    DefList().machines.insertAt(definition);
    if (TreeItem* node = addNode(definition))
        select(node);
    editDefinition(definition);
}

int DefinitionTree::editDefinition(Machine* definition)
{
    if (!definition)
        return 0;
    PropertySheet sheet(parent(), DefTexts().text(DefTextSheetCaption), PSH_NOAPPLYNOW, false);
    sheet.addPage(new DefinitionPostProcessorPage(&sheet, *definition));
    sheet.addPage(new DefinitionModifyPage(&sheet, *definition));
    sheet.addPage(new DefinitionMaterialsPage(&sheet, *definition));
    sheet.run(1);
    if (!sheet.allAccepted() || !UserHasRights(RightChangeTables))
        return 0;
    if (TreeItem* node = nodeOf(definition)) {
        definition->active = node->isChecked() ? 1 : 0;
        node->setText(definition->name.c_str());
    }
    return 1;
}

void DefinitionTree::deleteDefinition(Machine* definition)
{
    if (!definition)
        return;
    String question;
    question.format("%s '%s'\n\n%s", DefTexts().text(DefTextDeleteAsk), definition->name.c_str(),
                    DefTexts().text(DefTextCannotUndo));
    if (FoundationMessage(question.c_str(), DefTexts().text(DefTextDeleteCaption), HookYesNo | HookIconError) != AnswerYes)
        return;
    // A name that is no plain file name could reach a file outside the folder: nothing is deleted for it.
    const String problem = DefinitionNameProblem(definition->name.c_str());
    bool gone = problem.isEmpty();
    if (gone) {
        File file(DefFilePath(definition->name.c_str()));
        gone = !FileExists(file.name.c_str()) || (file.remove() && !FileExists(file.name.c_str()));
    }
    if (!gone) {
        String text;
        text.format("%s\n  [%s]", DefTexts().text(DefTextNotDeleted), definition->name.c_str());
        DefShowError(text);
        return;
    }
    if (TreeItem* node = nodeOf(definition))
        deleteItem(node, true);
    const int index = DefList().machines.indexOf(definition);
    if (index >= 0)
        DefList().machines.removeAt(index, false);
    delete definition;
}

bool DefinitionTree::allowLabelEdit(TreeItem&)
{
    return false;
}

void DefinitionTree::onDeleteKey(TreeItem& item)
{
    if (locked)
        return;
    deleteDefinition(static_cast<Machine*>(item.data));
    if (auto* dialog = dynamic_cast<MachineDefinitionsDialog*>(parent()))
        dialog->updateButtons();
}

bool DefinitionTree::onItemActivate(TreeItem& item)
{
    if (!locked)
        editDefinition(static_cast<Machine*>(item.data));
    return true;
}

// ------------------------------------------------------------------------------------------------
// MachineDefinitionsDialog

MachineDefinitionsDialog::MachineDefinitionsDialog(Window* parent) : FormDialog(parent, ResourceRef(TemplateId), 1, 1)
{
    setFlags(DialogCentre);
}

int MachineDefinitionsDialog::onInit(WindowMessage&)
{
    mayChange = UserHasRights(RightChangeTables);
    String title(DefTexts().text(DefTextCaption));
    if (!mayChange) {
        String tail;
        tail.format(" (%s)", DefTexts().text(DefTextReadOnly));
        title.append(tail.c_str());
    }
    setText(title.c_str());
    const struct { int id; int text; bool dots; } buttons[] = {
        {ItemEdit, DefTextEdit, true}, {ItemNew, DefTextNew, true}, {ItemDelete, DefTextDelete, false},
    };
    for (const auto& button : buttons) {
        SetDlgItemTextA(handle(), button.id, button.dots ? DefDotsText(button.text).c_str() : DefTexts().text(button.text));
        onButton(this, &MachineDefinitionsDialog::onButtonCommand, button.id);
    }
    definitionTree = new DefinitionTree(this);
    definitionTree->build();
    definitionTree->setLocked(!mayChange);
    definitionTree->onSelChanged(this, &MachineDefinitionsDialog::onSelectionChanged);
    addHandler(this, &MachineDefinitionsDialog::onCheckClicked, MsgTreeCheckClicked);
    updateButtons();
    return 1;
}

void MachineDefinitionsDialog::updateButtons()
{
    HWND h = handle();
    const bool selected = definitionTree && definitionTree->selectedDefinition();
    EnableWindow(GetDlgItem(h, ItemEdit), mayChange && selected);
    EnableWindow(GetDlgItem(h, ItemDelete), mayChange && selected && DefList().count() > 0);
    EnableWindow(GetDlgItem(h, ItemNew), mayChange);
}

int MachineDefinitionsDialog::onSelectionChanged(WindowMessage&)
{
    updateButtons();
    return 0;
}

int MachineDefinitionsDialog::onCheckClicked(WindowMessage& m)
{
    auto* node = reinterpret_cast<TreeItem*>(m.lParam);
    if (definitionTree && definitionTree->holds(node)) {
        auto* definition = static_cast<Machine*>(node->data);
        if (mayChange)
            definition->active = node->isChecked() ? 1 : 0;
        else
            node->setCheckState(definition->active ? 1 : 0);
    }
    return 1;
}

int MachineDefinitionsDialog::onButtonCommand(WindowMessage& m)
{
    if (!definitionTree || !mayChange)
        return 1;
    Machine* definition = definitionTree->selectedDefinition();
    switch (static_cast<int>(m.wParam & 0xFFFF)) {
    case ItemEdit: definitionTree->editDefinition(definition); break;
    case ItemNew: definitionTree->newDefinition(); break;
    case ItemDelete: definitionTree->deleteDefinition(definition); break;
    default: break;
    }
    updateButtons();
    return 1;
}

int MachineDefinitionsDialog::validate()
{
    if (const int refused = FormDialog::validate())
        return refused;
    for (int i = 0; i < DefList().count(); ++i)
        DefList().machine(i)->writeDefinitionFile();
    return 0;
}

int MachineDefinitionsDialog::onCancel()
{
    GetDatabase().loadDefinitions();
    return FormDialog::onCancel();
}

// ------------------------------------------------------------------------------------------------
// DefinitionPostProcessorPage

DefinitionPostProcessorPage::DefinitionPostProcessorPage(PropertySheet* sheet, Machine& shown)
    : CaptionedDialog(sheet, ResourceRef(TemplateId), TheDictionary().text(DefTextPluginPage)), definition(shown)
{
    startName = definition.name;
}

DefinitionPostProcessorPage::~DefinitionPostProcessorPage()
{
    paths.deleteAllObjects();
    descriptions.deleteAllObjects();
}

int DefinitionPostProcessorPage::onInit(WindowMessage&)
{
    new EditBox(this, ItemName, &definition.name);
    new RadioGroup(this, ItemCoordinateGroup, ItemAbsolute, ItemRelative, &definition.coordinateMode);
    new CheckBox(this, ItemUnitsForced, &definition.unitsForced);
    new RadioGroup(this, ItemUnitsGroup, ItemMetric, ItemImperial, &definition.ncUnits);
    new NumberEdit(this, ItemScale, &definition.scale, 1, 4);
    new EditBox(this, ItemExtension, &definition.ncExtension);
    onButton(this, &DefinitionPostProcessorPage::onUnitsClicked, ItemUnitsForced);

    HWND decimals = GetDlgItem(handle(), ItemDecimals);
    for (const char* item : {"1", "2", "3", "4", "5"})
        SendMessageA(decimals, CB_ADDSTRING, 0, reinterpret_cast<LPARAM>(item));
    const int decimalsShown = definition.ncDecimals >= 0 && definition.ncDecimals <= 4 ? definition.ncDecimals : 0;
    SendMessageA(decimals, CB_SETCURSEL, WPARAM(decimalsShown), 0);

    listed = ListMachinePlugins(definition, paths, descriptions);
    plugins = new ComboBox(this, ItemPlugin);
    int chosen = -1;
    for (int i = 0; i < descriptions.count(); ++i) {
        plugins->addText(descriptions.at(i)->c_str());
        if (paths.at(i)->equalsNoCase(definition.pluginPath.c_str()))
            chosen = i;
    }
    SendMessageA(GetDlgItem(handle(), ItemPlugin), CB_SETCURSEL, WPARAM(chosen), 0);
    onCommand(this, &DefinitionPostProcessorPage::onPluginChosen, ItemPlugin);
    // A plug-in that is not where plug-ins may come from is said to be missing; the user chooses again.
    if (listed == PluginsMissing) {
        String text;
        text.format("%s\n[%s]", DefTexts().text(DefTextPluginMissing), definition.pluginPath.c_str());
        SetDlgItemTextA(handle(), ItemMissing, text.c_str());
    }
    ShowWindow(GetDlgItem(handle(), ItemMissing), listed == PluginsMissing ? SW_SHOW : SW_HIDE);
    onButton(this, &DefinitionPostProcessorPage::onBrowse, ItemBrowse);
    updateEnabling();
    return 1;
}

void DefinitionPostProcessorPage::updateEnabling()
{
    const bool forced = IsDlgButtonChecked(handle(), ItemUnitsForced) == BST_CHECKED;
    for (int id : {int(ItemUnitsGroup), int(ItemMetric), int(ItemImperial)})
        EnableWindow(GetDlgItem(handle(), id), forced);
}

int DefinitionPostProcessorPage::onUnitsClicked(WindowMessage&)
{
    updateEnabling();
    return 0;
}

int DefinitionPostProcessorPage::onPluginChosen(WindowMessage& m)
{
    if (HIWORD(m.wParam) != CBN_SELCHANGE)
        return 0;
    const int index = int(SendMessageA(GetDlgItem(handle(), ItemPlugin), CB_GETCURSEL, 0, 0));
    ToolPluginHooks& hooks = TheToolPluginHooks();
    if (index >= 0 && index < paths.count() && hooks.extension) {
        const String extension = hooks.extension(paths.at(index)->c_str(), definition.folderPath().c_str());
        SetDlgItemTextA(handle(), ItemExtension, extension.c_str());
    }
    return 0;
}

int DefinitionPostProcessorPage::onBrowse(WindowMessage&)
{
    const int index = int(SendMessageA(GetDlgItem(handle(), ItemPlugin), CB_GETCURSEL, 0, 0));
    const bool chosen = index >= 0 && index < paths.count();
    PluginFacts facts;
    const int added = BrowseForPlugin(this, definition, chosen ? paths.at(index)->c_str() : nullptr, paths, descriptions, facts);
    if (added < 0)
        return 1;
    plugins->addText(descriptions.at(added)->c_str());
    SendMessageA(GetDlgItem(handle(), ItemPlugin), CB_SETCURSEL, WPARAM(added), 0);
    SetDlgItemTextA(handle(), ItemExtension, facts.extension.c_str());
    ShowWindow(GetDlgItem(handle(), ItemMissing), SW_HIDE);
    return 1;
}

int DefinitionPostProcessorPage::validate()
{
    char typed[256] = {};
    GetDlgItemTextA(handle(), ItemName, typed, int(sizeof typed));
    // The name becomes a file name in FILTERS/: checked before anything is renamed or written.
    const String problem = DefinitionNameProblem(typed);
    if (!problem.isEmpty()) {
        DefShowError(problem);
        SetFocus(GetDlgItem(handle(), ItemName));
        return ItemName;
    }
    if (const int refused = CaptionedDialog::validate())
        return refused;
    const int index = int(SendMessageA(GetDlgItem(handle(), ItemPlugin), CB_GETCURSEL, 0, 0));
    if (index >= 0 && index < paths.count())
        definition.pluginPath = *paths.at(index);
    const int decimals = int(SendMessageA(GetDlgItem(handle(), ItemDecimals), CB_GETCURSEL, 0, 0));
    if (decimals >= 0)
        definition.ncDecimals = decimals;
    definition.ncExtension.trim(0);
    while (definition.ncExtension.length() > 0 && *definition.ncExtension.at(1) == '.')
        definition.ncExtension.keepRange(2, definition.ncExtension.length());
    if (!definition.name.equals(startName.c_str())) {
        File file(DefFilePath(startName.c_str()));
        const bool oldThere = DefinitionNameProblem(startName.c_str()).isEmpty() && FileExists(file.name.c_str());
        if (oldThere && !file.rename(DefFilePath(definition.name.c_str()).c_str())) {
            FoundationMessage(DefTexts().text(DefTextNotRenamed), DefTexts().text(DefTextErrorCaption), HookOk | HookIconWarning);
            definition.name = startName;
        }
    }
    return 0;
}

void RunMachineDefinitions(Window* parent)
{
    MachineDefinitionsDialog dialog(parent);
    dialog.run(1);
}
