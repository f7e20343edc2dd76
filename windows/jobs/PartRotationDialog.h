#pragma once
// Turning the parts the part check listed: the chosen parts, a preview of the current one as it will be
// cut, one angle for all (typed, or found by turning the current part's short or long side to the side of
// its gauge's sheet) and how far nesting may turn them. OK gives the parts the angle and the limit
// (PartRotationChoice); parts with pieces on sheets keep theirs and are named in one box.

#include "controls/FormDialog.h"
#include "jobs/PartRotationChoice.h"

#include <vector>

class ComboBox;
class JobPart;
class ListBox;
class NumberEdit;
class PartPreviewView;
class RadioGroup;

class PartRotationDialog : public FormDialog {
public:
    static constexpr int TemplateId = 7040;
    enum : int {
        ItemParts = 7340, ItemPreview = 7341, ItemAngle = 7343, ItemGoal = 7344, ItemFind = 7345,
        ItemLimitGroup = 7346, ItemFree = 7347, ItemFixed = 7348, ItemStep = 7349, ItemStepValue = 7350
    };

    // The parts are the caller's.
    PartRotationDialog(Window* parent, const std::vector<JobPart*>& parts);

    int onInit(WindowMessage& m) override;
    // The step checked, then the parts take the choice.
    int validate() override;

    // The angle the goal gives the current part, put in the angle field.
    void findAngle(int goal);
    JobPart* currentPart();
    // After OK: the parts left as they were.
    const std::vector<JobPart*>& keptParts() const { return kept; }
    PartRotationChoice choice;

private:
    int onPartChosen(WindowMessage& m);
    int onFind(WindowMessage& m);
    int onLimit(WindowMessage& m);
    void showCurrent();

    std::vector<JobPart*> parts;       // not owned
    std::vector<JobPart*> kept;        // not owned
    int goalIndex = 0;                 // 0 the short side, 1 the long side
    ListBox* list = nullptr;           // child
    PartPreviewView* preview = nullptr;// child
    NumberEdit* angleEdit = nullptr;   // child
    NumberEdit* stepEdit = nullptr;    // child
    RadioGroup* limits = nullptr;      // child
    ComboBox* goals = nullptr;         // child
};
