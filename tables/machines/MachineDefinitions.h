#pragma once
// The machine definitions dialog: the database's definitions of the part import (one file each in
// "FILTERS/"), made, copied, edited and deleted; OK writes every definition, Cancel reads the folder back.
// A definition's name becomes a file name there, so it is checked before any rename, write or delete.

#include "controls/CaptionedDialog.h"
#include "controls/FormDialog.h"
#include "controls/TreeView.h"
#include "foundation/DynPtrArray.h"
#include "foundation/String.h"

class ComboBox;
class Machine;
class PropertySheet;

// What ListMachinePlugins found for the record's plug-in (field 27).
enum : int { PluginsNone = 0, PluginsListed = 1, PluginsMissing = 2 };

// The plug-ins a machine or definition can choose: the paths and descriptions of the "*.VPL" files beside
// its plug-in that load. The plug-in is looked for only where plug-ins may come from (the stored full path,
// the machine folder, the program folder), never along the system's search path; when found elsewhere than
// stored, field 27 takes the found path. PluginsMissing (lists empty, field 27 kept) when it is nowhere.
// PluginsNone for a record that names no plug-in yet, with the plug-ins of the program's plug-in folder.
int ListMachinePlugins(Machine& record, DynPtrArray<String>& paths, DynPtrArray<String>& descriptions);

// Why the name cannot be a definition's file name: message 271 with the characters, 937 when empty, the
// reserved-name message for a device name (CON, COM1 ...) or ".."; empty when it can.
String DefinitionNameProblem(const char* name);

class DefinitionTree : public TreeView {
public:
    static constexpr int ItemId = 5494;
    explicit DefinitionTree(Window* dialog);

    void build();
    Machine* selectedDefinition();
    TreeItem* nodeOf(const Machine* definition);
    void setLocked(bool on);
    bool isLocked() const { return locked; }

    // A copy of the selected definition (asked) or a new one; then its property sheet.
    void newDefinition();
    // The definition's property sheet; 1 when it ended with OK.
    int editDefinition(Machine* definition);
    // Asked; the file goes first, and only when it is gone (or never was) does the definition.
    void deleteDefinition(Machine* definition);

    bool allowLabelEdit(TreeItem& item) override;
    void onDeleteKey(TreeItem& item) override;
    bool onItemActivate(TreeItem& item) override;

private:
    TreeItem* addNode(Machine* definition);
    bool locked = false;
};

class MachineDefinitionsDialog : public FormDialog {
public:
    static constexpr int TemplateId = 4177;
    enum : int { ItemEdit = 5495, ItemNew = 5496, ItemDelete = 5497 };

    explicit MachineDefinitionsDialog(Window* parent);

    int onInit(WindowMessage& m) override;
    int validate() override;
    int onCancel() override;

    DefinitionTree* tree() const { return definitionTree; }
    void updateButtons();

private:
    int onSelectionChanged(WindowMessage& m);
    int onCheckClicked(WindowMessage& m);
    int onButtonCommand(WindowMessage& m);

    DefinitionTree* definitionTree = nullptr;
    bool mayChange = false;
};

class DefinitionPostProcessorPage : public CaptionedDialog {
public:
    static constexpr int TemplateId = 4828;
    enum : int {
        ItemName = 4829, ItemPlugin = 4812, ItemBrowse = 4813, ItemCoordinateGroup = 4814, ItemAbsolute = 4815,
        ItemRelative = 4816, ItemUnitsForced = 4817, ItemMetric = 4818, ItemImperial = 4819, ItemUnitsGroup = 4826,
        ItemScale = 4820, ItemExtension = 4824, ItemDecimals = 4822, ItemMissing = 4830
    };

    DefinitionPostProcessorPage(PropertySheet* sheet, Machine& definition);
    ~DefinitionPostProcessorPage() override;

    int onInit(WindowMessage& m) override;
    int validate() override;
    void updateEnabling();
    int pluginState() const { return listed; }

private:
    int onPluginChosen(WindowMessage& m);
    int onUnitsClicked(WindowMessage& m);
    int onBrowse(WindowMessage& m);

    Machine& definition;
    String startName;
    DynPtrArray<String> paths;
    DynPtrArray<String> descriptions;
    int listed = PluginsNone;
    int decimalsIndex = 0;
    ComboBox* plugins = nullptr;
};

// Runs the definitions dialog for the current database (menu command 831).
void RunMachineDefinitions(Window* parent);
