#pragma once
// The dialog that edits the lead-in and lead-out of one island with a live preview of its start. It works
// on a copy of the island in a part of its own: the island itself changes only when the caller applies the
// accepted lead (EditIslandLead does both).

#include "controls/FormDialog.h"
#include "geometry/Lead.h"

#include <memory>

class ComboBox;
class Island;
class IslandLeadPreview;
class LeadKindCombo;
class NumberEdit;
class Part;

class IslandLeadDialog : public FormDialog {
public:
    static constexpr int TemplateId = 4046;
    enum : int {
        ItemLeadSet = 4582, ItemInKind = 4576, ItemInValue = 4577, ItemOutKind = 4578, ItemOutValue = 4579,
        ItemOvercut = 4584, ItemLoopKind = 5839, ItemLoopSize = 5837, ItemLoopAngle = 5838, ItemPreview = 4575
    };

    // Without an island the dialog has nothing to edit.
    IslandLeadDialog(Window* parent, const Island* island);
    ~IslandLeadDialog() override;

    int onInit(WindowMessage& m) override;
    const Lead& lead() const { return *edited; }
    Island* islandCopy() const { return copy; }

private:
    int onChanged(WindowMessage& m);
    int onLeadSet(WindowMessage& m);
    // Reads the controls into the lead, applies it to the copy, and puts back the island's when it took
    // another one.
    void update();
    void loadControls();

    std::unique_ptr<Part> working;
    Island* copy = nullptr;              // owned by the working part
    std::unique_ptr<Lead> edited;
    int busy = 1;
    int chosenSet = 0;
    ComboBox* leadSets = nullptr;
    LeadKindCombo* inKinds = nullptr;
    LeadKindCombo* outKinds = nullptr;
    NumberEdit* inValue = nullptr;
    NumberEdit* outValue = nullptr;
    ComboBox* loopKinds = nullptr;
    IslandLeadPreview* preview = nullptr;
};

// Runs the dialog on the island and applies the accepted lead to it; answers whether it was accepted.
bool EditIslandLead(Window* parent, Island& island);
