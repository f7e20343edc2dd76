#pragma once
// The tool data check of the set-up window: for each tool table whose plug-in asks for per-material values,
// the materials and gauges of the material table that have no record, gathered per machine into two lists
// (materials with some gauges filled, materials with none), and the two dialogs that fill those gaps from
// the nearest gauge of the same material or from another material. The fills change the tables in memory;
// the set-up window's OK writes them.

#include "controls/FormDialog.h"
#include "foundation/String.h"

#include <vector>

class CheckListBox;
class ListBox;
class Machine;
class ToolPluginSupport;

// One gap: a material of one tool table that lacks records for some or all of its gauges. The parts are
// kept apart (a comma in a name cannot mix them up); the texts are built from them.
struct ToolDataGap {
    String typeName;
    String tableName;
    String materialName;
    String stem;

    // "type: table,material,stem", as the check collects it.
    String entryText() const;
    // "material, type: table", as the dialogs list it.
    String lineText() const;
};

// What the check found on one machine.
struct ToolDataGaps {
    std::vector<ToolDataGap> partial;   // some gauges have records
    std::vector<ToolDataGap> missing;   // no gauge has a record
    int found = 0;                      // material and gauge pairs with a record
    int missed = 0;                     // ... without one
};

// The gaps of the machine's tables that the plug-in gives detail support for; no plug-in, no gaps.
ToolDataGaps FindToolDataGaps(const Machine& machine, ToolPluginSupport* plugin);
// Every gauge of each gap's material without a record gets a copy of the nearest record of that material.
// Answers the records added.
int FillPartialToolData(Machine& machine, const std::vector<ToolDataGap>& gaps);
// Every gauge of each gap's material without a record gets a copy of the source material's record nearest
// in thickness. Answers the records added; none when the source is not in the material table.
int FillMissingToolData(Machine& machine, const std::vector<ToolDataGap>& gaps, const char* sourceMaterial);
// The materials of the material table, in order, that are none of the gaps' materials.
std::vector<String> ToolDataSourceMaterials(const std::vector<ToolDataGap>& gaps);

// Checks each machine in turn, each on its own lists, and offers the fills; 1 when no gap was found.
int ToolDataCheck(const std::vector<Machine*>& machines, Window* parent);

// What both gap dialogs share: the machine, its gaps as check lines (all checked), Yes and No.
class ToolDataGapDialog : public FormDialog {
public:
    ToolDataGapDialog(Window* parent, int templateId, Machine& machine, std::vector<ToolDataGap> gaps);

    // The gaps whose lines are checked.
    std::vector<ToolDataGap> checkedGaps() const;
    CheckListBox* list() const { return checks; }

protected:
    // The caption, the machine's name and three fixed texts (item, message), the buttons and the lines.
    void showGaps(int caption, int machineItem, const int (&fixed)[3][2], int listItem);

    Machine& machine;
    std::vector<ToolDataGap> gaps;

private:
    std::vector<int> states;
    CheckListBox* checks = nullptr;
};

// The materials with some gauges filled: checked lines are filled from their own material on Yes.
class PartialToolDataDialog : public ToolDataGapDialog {
public:
    static constexpr int TemplateId = 4040;
    enum : int { ItemMachine = 4538, ItemLabel = 4539, ItemText = 4541, ItemList = 4542, ItemQuestion = 4543 };

    PartialToolDataDialog(Window* parent, Machine& machine, std::vector<ToolDataGap> gaps);
    int onInit(WindowMessage& m) override;
    int validate() override;
};

// The materials with no gauge filled: checked lines are filled from the material chosen in the second list
// on Yes, which is enabled only while one is chosen.
class MissingToolDataDialog : public ToolDataGapDialog {
public:
    static constexpr int TemplateId = 4549;
    enum : int {
        ItemMachine = 4544, ItemLabel = 4540, ItemText = 4545, ItemList = 4546, ItemQuestion = 4547, ItemSources = 4548
    };

    MissingToolDataDialog(Window* parent, Machine& machine, std::vector<ToolDataGap> gaps);
    int onInit(WindowMessage& m) override;
    int validate() override;

    // The chosen source material; empty when none is chosen.
    String sourceMaterial();

private:
    int onSourceChanged(WindowMessage& m);

    std::vector<String> sources;
    int chosenSource = -1;
    ListBox* sourceList = nullptr;
};
