#pragma once
// The page that edits the shop's job stages: their order and names, and what each does when it is ticked
// in a job (run an export definition, copy or move the job file to a folder, clear the tick again). It works
// on a copy; OK writes the copy over the caller's list.

#include "controls/CaptionedDialog.h"
#include "foundation/CursorList.h"
#include "jobs/DatedRecord.h"

#include <vector>

class CheckBox;
class ComboBox;
class ListBox;
class RadioGroup;

class JobStagesPage : public CaptionedDialog {
public:
    static constexpr int TemplateId = 4196;
    enum : int {
        ItemList = 5567, ItemUp = 5568, ItemDown = 5569, ItemNew = 5570, ItemRename = 5581, ItemDelete = 5571,
        ItemRunExport = 5576, ItemDefinition = 5620, ItemDefinitionLabel = 5580, ItemAction = 5579,
        ItemActionNone = 5572, ItemActionMove = 5574, ItemFolder = 5575, ItemUntick = 5578
    };

    JobStagesPage(PropertySheet* sheet, CursorList<DatedRecord>& stages);
    ~JobStagesPage() override;

    int onInit(WindowMessage& m) override;
    int validate() override;

    // The page's logic, also without a window.
    // The definitions of the reports folder offered to a stage, by file name with extension.
    void fillDefinitions();
    // The drop list's choice into the selected stage: 0 or less clears its definition.
    void storeChoice();
    void select(int index);
    // Swaps the selected stage with its neighbour (delta -1 up, 1 down); false at either end.
    bool move(int delta);
    void addStage(const String& name);
    void renameSelected(const String& name);
    void deleteSelected();
    // The position (1-based) of the stage's definition among the offered ones; 0 when not offered.
    int choiceOf(const DatedRecord& stage) const;

    CursorList<DatedRecord>& target;     // not owned
    CursorList<DatedRecord> working;
    int selected = -1;
    std::vector<String> offered;         // file names, in drop-list order
    int32_t choice = 0;
    bool updating = false;

private:
    int onListSelection(WindowMessage& m);
    int onUp(WindowMessage& m);
    int onDown(WindowMessage& m);
    int onNew(WindowMessage& m);
    int onRename(WindowMessage& m);
    int onDelete(WindowMessage& m);
    int onChanged(WindowMessage& m);
    int onFolder(WindowMessage& m);
    void showSelection();
    void refillList();
    DatedRecord* current();

    int32_t unbound[3] = {};             // what the controls show without a stage
    std::vector<void*> buttonIcons;      // owned
    ListBox* list = nullptr;             // children of the page
    CheckBox* runExport = nullptr;
    CheckBox* untick = nullptr;
    RadioGroup* action = nullptr;
    ComboBox* definitions = nullptr;
};
