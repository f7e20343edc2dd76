#pragma once
// The slice menu's dialogs: the slice-line dialog, which places one slice line across the part (typed,
// through a mark point at an angle, or horizontal or vertical at a percentage of the part) before the
// part is sliced; and the layers dialog, which chooses per uncut layer whether its islands show in slice
// mode and whether its lines become slice lines.

#include "controls/FormDialog.h"
#include "editor/SliceLinePlacer.h"

#include <memory>
#include <vector>

class CheckBox;
class ComboBox;
class NumberEdit;
class PartCanvas;
class PartEditor;
class PathElement;
class RadioGroup;
class SliceLayerChoice;

class SliceLineDialog : public FormDialog {
public:
    static constexpr int TemplateId = 9015;
    enum : int {
        ItemStartX = 9402, ItemStartY = 9403, ItemEndX = 9405, ItemEndY = 9406, ItemAngle = 9407,
        ItemHorizontal = 9409, ItemVertical = 9410, ItemFree = 9411, ItemPercent = 9412, ItemPercentage = 9413,
        ItemMark = 9414, ItemModeGroup = 9415
    };

    // The line belongs to the caller; the dialog shows it among the canvas's slice lines while it is open
    // and writes its coordinates. The seam number is handed back as it came.
    SliceLineDialog(PartEditor* editor, PathElement* line, const Extent& partBox, int seamNumber);

    int onInit(WindowMessage& m) override;

    SliceLinePlacer placer;
    int seamNumber;

private:
    int onStartX(WindowMessage& m);
    int onStartY(WindowMessage& m);
    int onEnd(WindowMessage& m);
    int onPercentage(WindowMessage& m);
    int onAngle(WindowMessage& m);
    int onMark(WindowMessage& m);
    int onHorizontal(WindowMessage& m);
    int onVertical(WindowMessage& m);
    int onMode(WindowMessage& m);
    // The placer's line into the element and every control but the one given, then the canvas again.
    void apply(Control* from);

    PartEditor* editor;
    PathElement* line;
    bool busy = false;
    double startX = 0, startY = 0, endX = 0, endY = 0, percentage = 50;
    int horizontal = 0, vertical = 0, mode = 0;
    NumberEdit* startXEdit = nullptr;
    NumberEdit* startYEdit = nullptr;
    NumberEdit* endXEdit = nullptr;
    NumberEdit* endYEdit = nullptr;
    NumberEdit* percentageEdit = nullptr;
    ComboBox* angleChoice = nullptr;
    ComboBox* markChoice = nullptr;
    CheckBox* horizontalCheck = nullptr;
    CheckBox* verticalCheck = nullptr;
    RadioGroup* modeGroup = nullptr;
};

struct LayerChoiceSource;
// The rows of the layers dialog: the choices whose layer exists, is shown and is not of kind 0, in order.
// The layer table's records decide; without any every choice not of kind 0 has a row.
std::vector<SliceLayerChoice*> SliceLayerRows(const std::vector<std::unique_ptr<SliceLayerChoice>>& choices,
                                              const std::vector<LayerChoiceSource>& layers);

class SliceLayersDialog : public FormDialog {
public:
    static constexpr int TemplateId = 9027;
    static constexpr int ItemList = 9494;

    SliceLayersDialog(Window* parent, std::vector<std::unique_ptr<SliceLayerChoice>>& choices, PartCanvas* canvas);

    int onInit(WindowMessage& m) override;
    int validate() override;

    std::vector<SliceLayerChoice*> rows;   // not owned

private:
    int onCheck(WindowMessage& m);
    void store();

    PartCanvas* canvas;
    // Two check boxes per row: shown, lines; bound to their own ints, copied to the choices.
    std::vector<int> shownFlags, lineFlags;
    std::vector<CheckBox*> checks;
};

// The slice settings: the seam the slice uses for the item, the layer whose lines are marked as slice
// lines, whether entering the slice mode keeps the lines, a second marked layer, and two values with their
// switch. OK writes them back and saves the set-up.
class SliceSettingsDialog : public FormDialog {
public:
    static constexpr int TemplateId = 9028;
    enum : int {
        ItemSeam = 9497, ItemMarkedLayer = 9498, ItemSecondValue = 9500, ItemValuesSwitch = 9501,
        ItemFirstValue = 9506, ItemKeepLines = 9507, ItemSecondLayer = 9508
    };

    SliceSettingsDialog(Window* parent, int32_t seam);

    int onInit(WindowMessage& m) override;
    int validate() override;

    int seam = 0;
    int keepLines = 0;
    int valuesOn = 0;
    int32_t markedLayer = 0;
    int32_t secondLayer = 0;
    double firstValue = 0;
    double secondValue = 0;

private:
    int onValuesSwitch(WindowMessage& m);
    void fillLayers(ComboBox* box, int32_t chosen);

    ComboBox* markedChoice = nullptr;
    ComboBox* secondChoice = nullptr;
    CheckBox* valuesCheck = nullptr;
    NumberEdit* firstEdit = nullptr;
    NumberEdit* secondEdit = nullptr;
};
