#pragma once
// The printed template of the item quantities window's digitizer, as data and arithmetic: the areas of its
// two layouts, the scaled and rounded lengths of the rulers and of two measured points, the number grid and
// the command grids. Kept free of the tablet so that tables test it.

#include <vector>

enum class TemplateAction {
    Ruler1, Ruler2, NumberGrid, Add, Nothing, ExtraOverOff, ExtraOverOn, MeasureOn, MeasureOff, CommandGrid1,
    CommandGrid2, Restart, NextField,
};

// Template millimetres from the top-left corner; key 0: none sent after the action.
struct TemplateArea {
    double x, y, width, height;
    TemplateAction action;
    int key;
};
// A key area sends its virtual key a number of times; key CommaKey is the key that types a comma.
struct TemplateKeyArea {
    double x, y;
    int key;
    int times;
};
constexpr int CommaKey = -1;

struct DigitizerTemplateLayout {
    std::vector<TemplateArea> areas;
    std::vector<TemplateKeyArea> keys;   // each 15 x 15
    bool pointerArea = false;
    double pointerX = 0, pointerY = 0, pointerWidth = 0, pointerHeight = 0;
};

// Layout 1 or 2 (template types 1 and 2; anything else is layout 1).
DigitizerTemplateLayout QDetailTemplateLayout(int templateType);

// The scale of the drawing, the rounding of lengths, and the measurement in progress.
struct DigitizerMeasure {
    // 1:50 and 50 in metric units, 1:48 and 2 in imperial ones.
    explicit DigitizerMeasure(bool imperial);

    // A ruler click x millimetres from the ruler's left end, on a ruler of that scale.
    double rulerLength(double x, double rulerScale) const;
    // A measuring click at a template point (millimetres): the length from the previous point, and true on
    // every second point (the value to write).
    bool measure(double x, double y, double& length);
    // The next value replaces the field's value (a new pair begins).
    void restart();
    // What a written value makes of the field's value, and the add flag set.
    double write(double fieldValue, double value);

    bool imperial;
    double scale;
    double rounding;
    double previousX = 0, previousY = 0;
    int secondPoint = 0;
    int adding = 0;
    double last = 0;
};

// The ruler scales: ruler 1 50 (48 imperial), ruler 2 100 (96).
double TemplateRulerScale(int ruler, bool imperial);

// The number grid (60 x 90 mm, columns 16 mm wide), with the pen at (x, y) from its lower-left corner: the
// base (0, 20 .. 80) is set by the strip and the answer is 0; any other click answers the number and the
// base returns to 0.
int NumberGridClick(double x, double y, double height, int& base);

// The command grid's cell at (x, y) from its lower-left corner (2 columns, rows rows, row 0 at the top).
int CommandGridCell(double x, double y, double width, double height, int rows);
// What a cell of command grid 1 or 2 does: a report field id to focus, 0 nothing, QtyCellPane0 + pane for
// the panes (0 tree, 1 files, 2 job items), QtyCellScale for the scale dialog.
constexpr int QtyCellPane0 = -10;
constexpr int QtyCellScale = -1;
int CommandGridField(int grid, int cell);
