#pragma once
// The modeless tool use panel beside the canvas: it shows the cutting set-up of the first selected island
// (tool layer, cut side, lead set, lead-in and lead-out, compensation) and Apply gives an edited set-up to
// every selected island in one undo step. The canvas shows it for a selection of one island (or all of them
// while inspecting) and hides it when the selection empties.

#include "controls/FormDialog.h"
#include "foundation/String.h"
#include "geometry/Lead.h"

class ComboBox;
class EditComboBox;
class Island;
class LeadKindCombo;
class NumberEdit;
class PartCanvas;

class ToolUsePanel : public FormDialog {
public:
    static constexpr int TemplateId = 9001;
    enum : int {
        ItemLayerName = 9202,
        ItemCutSide = 9204,
        ItemLeadSet = 9207,
        ItemInKind = 9209,
        ItemInLength = 9211,
        ItemOutKind = 9213,
        ItemOutLength = 9215,
        ItemOvercut = 9217,
        ItemSide = 9428,
        ItemLoopKind = 3044,
        ItemLoopSize = 3042,
        ItemLoopAngle = 3043,
        ItemApply = 9219,
        ItemClose = 9220
    };

    explicit ToolUsePanel(PartCanvas* canvas);
    int onInit(WindowMessage& m) override;

    // Made on first use, hidden; reloaded from the first selected island and shown.
    void showFor();
    void hidePanel();
    bool shown() const;
    // The members from the first selected island (or left as they were without one), then the controls.
    void refresh();
    // One undo step, then the set-up to every selected island; answers the islands set.
    int apply();
    // The choices of the controls, as their handlers take them.
    void chooseLayer();
    void chooseLeadSet();
    void chooseCutSide();
    // Hides the panel and empties the canvas's selection.
    void closePanel();

    Island* island = nullptr;   // the island shown; not owned
    String pathName;
    int cutSide = 0;            // 0 none, 1 inside, 2 outside
    int leadIndex = -1;         // into the database's lead table
    int side = 0;               // compensation of the paths: 0 none, 1 left, 2 right
    Lead lead;

private:
    int onLayerChosen(WindowMessage& m);
    int onLeadSetChosen(WindowMessage& m);
    int onCutSideChosen(WindowMessage& m);
    int onApply(WindowMessage& m);
    int onClose(WindowMessage& m);
    void fillLeadSets();
    void loadControls();
    void saveControls();
    void takeLeadOfSet();

    PartCanvas* canvas;
    EditComboBox* nameChoice = nullptr;
    ComboBox* sideChoice = nullptr;
    ComboBox* leadSetChoice = nullptr;
    LeadKindCombo* inKind = nullptr;
    LeadKindCombo* outKind = nullptr;
    NumberEdit* inLength = nullptr;
    NumberEdit* outLength = nullptr;
    NumberEdit* overcut = nullptr;
    ComboBox* compensationChoice = nullptr;
    ComboBox* loopKindChoice = nullptr;
    NumberEdit* loopSize = nullptr;
    NumberEdit* loopAngle = nullptr;
    int loopKind = 0;
};
