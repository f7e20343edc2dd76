#pragma once
// Preparing nest sheets for a machine before NC output: the machine and the three switches of the sheets'
// machine settings, for one sheet or a run of them, with a preview of the sheet shown; and the tool
// condition report, where the machine's post-processor asks its questions and the answers are kept with the
// sheet for NC output.
//
// SheetPreparation and the report's entries and answers are the logic without a window; SheetPrepareDialog
// and ToolConditionReport show it.

#include "controls/FormDialog.h"
#include "foundation/DynPtrArray.h"
#include "foundation/String.h"
#include "geometry/windows/DrawingView.h"
#include "nesting/LayoutRecords.h"

#include <vector>

class CheckBox;
class ComboBox;
class Job;
class Machine;
class PushButton;
class Sheet;
class ToolConditionQuestion;

// The choices of the preparation over its sheets.
class SheetPreparation {
public:
    // The machine all sheets name (those naming none not counted), else the database's current one; the
    // first sheet's switches, each -1 where another sheet differs from it.
    SheetPreparation(const Job* job, std::vector<Sheet*> sheets);

    // The chosen machine; none for an index outside the database's machines.
    Machine* chosenMachine() const;
    // Each sheet that is alone or names another machine is assigned the chosen one with the settings (a
    // switch of -1 counts as set there); then every switch that is not -1 goes into each sheet's settings.
    // 0 without a chosen machine (nothing changes).
    int apply();

    const Job* job;                 // not owned
    std::vector<Sheet*> sheets;     // not owned
    int machineIndex = -1;
    SheetMachineSettings settings;
};

// The machine's post-processor question list (comma-separated condition codes); empty when the plug-in
// does not load or asks nothing.
String MachineQuestionList(const Machine& machine);

// The report's entries for each question of the list and each tool table of the machine that offers
// options for it, with the header the dialog shows. 1 when built; 0 when a tool table other than "NT0"
// holds no data for the sheet's material and thickness: then missing names the table, the material and the
// thickness (the message's second line) and no entry is left.
int ToolConditionEntries(const Sheet& sheet, const Machine& machine, const char* questions,
                         DynPtrArray<ToolConditionQuestion>& entries, String& header, String& missing);
// The answers into the sheet's tool conditions, replacing the earlier ones, when confirmed or when the
// sheet has none yet; other records of the sheet stay. Answers whether the sheet's conditions were written.
int StoreToolConditions(Sheet& sheet, const DynPtrArray<ToolConditionQuestion>& entries, bool confirmed);
// The sheet's tool condition values in order.
std::vector<const ToolConditionValue*> SheetToolConditions(const Sheet& sheet);

// The preparation dialog on a run of sheets, opened on the first one (the NC writer's prepare question);
// false when cancelled.
bool PrepareSheetsInDialog(Window* owner, Job* job, std::vector<Sheet*>& sheets, int first);

// Asks the machine's questions for the sheet in the tool condition dialog and keeps the answers with the
// sheet. 1 when the report ran; 0 when the plug-in asks nothing or a tool table lacks the sheet's material
// (said in a message box; the sheet's answers stay as they were).
int ToolConditionReport(Sheet* sheet, const Machine* machine, Window* owner);

// The sheet shown, drawn in the preparation's colours on the button face.
class SheetPreparePreview : public DrawingView {
public:
    SheetPreparePreview(Window* parent, LayoutRule* rule);
    void show(Sheet* sheet);
    Sheet* shownSheet() const { return sheet; }
    int paint(WindowMessage& m) override;

private:
    Sheet* sheet = nullptr;   // not owned
};

class SheetPrepareDialog : public FormDialog {
public:
    static constexpr int TemplateId = 4173;
    enum : int {
        ItemExplanation = 5468, ItemMachine = 5464, ItemProperties = 5465, ItemLabelMarks = 5467,
        ItemPrepareCutting = 5466, ItemCommonLine = 5621, ItemPrevious = 5473, ItemNext = 5472,
        ItemConditions = 5474, ItemPreview = 5475
    };

    // One sheet.
    SheetPrepareDialog(Window* owner, const Job* job, Sheet* sheet);
    // A run of sheets, opened on the start sheet.
    SheetPrepareDialog(Window* owner, const Job* job, std::vector<Sheet*> sheets, int startIndex);
    ~SheetPrepareDialog() override;

    int onInit(WindowMessage& m) override;
    int validate() override;

    void showSheet(int index);
    int currentSheet() const { return current; }
    const SheetPreparation& preparation() const { return prep; }
    SheetPreparePreview* preview() const { return previewPanel; }
    // The chosen machine's question list, as the tool condition button was last refreshed.
    const String& questionList() const { return questions; }

private:
    int onSwitchClicked(WindowMessage& m);
    int onMachineChosen(WindowMessage& m);
    int onPrevious(WindowMessage& m);
    int onNext(WindowMessage& m);
    int onConditions(WindowMessage& m);
    int onProperties(WindowMessage& m);
    void refreshConditionButton();
    // The machine list's choice into the index; the machine it names.
    Machine* takeMachineChoice();

    SheetPreparation prep;
    int startIndex = 0;
    int current = -1;
    String questions;
    ComboBox* machineList = nullptr;            // children of the dialog
    CheckBox* switches[3] = {};
    SheetPreparePreview* previewPanel = nullptr;
};
