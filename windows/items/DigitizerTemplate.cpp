/*
 * Turns pen positions on a printed tablet template into lengths, numbers and field ids. The layout
 * function lists the areas of one template type and adds the key areas that both types share. The
 * measure keeps state between clicks: the previous point, whether the next point ends a pair, and
 * whether the next value adds to the field. The grid functions keep no state of their own; the
 * number grid's base belongs to the caller.
 */
#include "windows/items/DigitizerTemplate.h"

#include <windows.h>

#include <cmath>

namespace {

void AddKeyAreas(DigitizerTemplateLayout& layout)
{
    // The last number is the repeat count: the second VK_UP area moves ten rows at a click, and
    // the three '0' areas type 0, 00 and 000.
    const TemplateKeyArea keys[] = {
        {160, 55, VK_UP, 1},     {145, 70, VK_LEFT, 1},    {160, 70, VK_DOWN, 1},   {175, 70, VK_RIGHT, 1},
        {145, 85, VK_INSERT, 1}, {160, 85, VK_HOME, 1},    {175, 85, VK_UP, 10},    {145, 100, VK_DELETE, 1},
        {160, 100, VK_END, 1},   {175, 100, VK_DOWN, 10},  {190, 55, '7', 1},       {205, 55, '8', 1},
        {220, 55, '9', 1},       {235, 55, VK_BACK, 1},    {190, 70, '4', 1},       {205, 70, '5', 1},
        {220, 70, '6', 1},       {235, 70, VK_SUBTRACT, 1}, {190, 85, '1', 1},      {205, 85, '2', 1},
        {220, 85, '3', 1},       {235, 85, CommaKey, 1},   {190, 100, '0', 1},      {205, 100, '0', 2},
        {220, 100, '0', 3},      {235, 100, VK_DECIMAL, 1},
    };
    layout.keys.assign(std::begin(keys), std::end(keys));
}

}  // namespace

DigitizerTemplateLayout QDetailTemplateLayout(int templateType)
{
    using A = TemplateAction;
    DigitizerTemplateLayout layout;
    layout.areas = {
        {17.5, 17.5, 200, 10, A::Ruler1, 0},
        {17.5, 27.5, 200, 10, A::Ruler2, 0},
        {15, 40, 60, 90, A::NumberGrid, 0},
    };
    if (templateType == 2) {
        layout.areas.insert(layout.areas.end(), {
            {15, 135, 30, 15, A::ExtraOverOff, 0},
            {45, 135, 30, 15, A::ExtraOverOn, 0},
            {15, 150, 30, 15, A::MeasureOn, 0},
            {45, 150, 30, 15, A::MeasureOff, 0},
            {80, 120, 105, 67.5, A::CommandGrid2, 0},
            {145, 40, 60, 15, A::Restart, VK_RETURN},
            {205, 40, 60, 15, A::NextField, 0},
        });
    } else {
        layout.areas.insert(layout.areas.end(), {
            {15, 135, 30, 20, A::Add, 3},
            {45, 135, 30, 20, A::Nothing, 3},
            {15, 155, 30, 15, A::ExtraOverOff, 0},
            {45, 155, 30, 15, A::ExtraOverOn, 0},
            {15, 170, 30, 15, A::MeasureOn, 0},
            {45, 170, 30, 15, A::MeasureOff, 0},
            {80, 40, 60, 120, A::CommandGrid1, 0},
            {145, 40, 60, 15, A::Restart, VK_RETURN},
            {205, 40, 60, 15, A::NextField, 0},
        });
        // Only this layout has a pointer area; for type 2 the flag stays false and the sizes 0.
        layout.pointerArea = true;
        layout.pointerX = 170;
        layout.pointerY = 125;
        layout.pointerWidth = 80;
        layout.pointerHeight = 60;
    }
    AddKeyAreas(layout);
    return layout;
}

DigitizerMeasure::DigitizerMeasure(bool imperialUnits)
    : imperial(imperialUnits), scale(imperialUnits ? 48 : 50), rounding(imperialUnits ? 2 : 50)
{
}

namespace {

double Rounded(double value, double rounding)
{
    // Written as a negated test so that a NaN rounding is refused along with zero and negative
    // ones.
    if (!(rounding > 0) || !std::isfinite(value))
        return 0;
    // The outer round makes the answer whole even for a fractional step: 7 with a step of 2.5
    // gives 3 steps, 7.5, and so 8. With a step of 50, 1234 gives 1250.
    return std::round(std::round(value / rounding) * rounding);
}

}  // namespace

double DigitizerMeasure::rulerLength(double x, double rulerScale) const
{
    const double along = imperial ? x / 25.4 : x;
    return Rounded(along * rulerScale, rounding);
}

bool DigitizerMeasure::measure(double x, double y, double& length)
{
    // The previous point is kept in the converted unit too, so both ends of the distance agree.
    if (imperial) {
        x /= 25.4;
        y /= 25.4;
    }
    length = Rounded(std::hypot(x - previousX, y - previousY) * scale, rounding);
    last = length;
    // The flag is read before it flips, so points pair up as 1-2 and 3-4, never 2-3. Points 30 mm
    // across and 40 mm up from each other are 50 mm apart, which at 1:50 gives 2500.
    const bool second = secondPoint != 0;
    previousX = x;
    previousY = y;
    secondPoint = second ? 0 : 1;
    return second;
}

void DigitizerMeasure::restart()
{
    secondPoint = 0;
    adding = 0;
}

double DigitizerMeasure::write(double fieldValue, double value)
{
    // After a restart the first value replaces the field and later ones add to it: 250 and then 50
    // leave 300, whatever stood there before.
    const double written = adding ? fieldValue + value : value;
    adding = 1;
    return written;
}

double TemplateRulerScale(int ruler, bool imperial)
{
    if (ruler == 2)
        return imperial ? 96 : 100;
    return imperial ? 48 : 50;
}

int NumberGridClick(double x, double y, double height, int& base)
{
    // The strip test as the template's makers wrote it; the distance runs from the lower edge.
    const double d = height - y;
    const int column = int(x / 16);
    if (d > 80) {
        base = 20 * (1 + column);
        return 0;
    }
    // Rows of four numbers. With height 90, a click at x 20, y 50 has d 40, so row 2 and column 1
    // give 10, or 30 when the strip had set the base to 20.
    const int n = int(d / 16) * 4 + base + column + 1;
    base = 0;
    return n;
}

int CommandGridCell(double x, double y, double width, double height, int rows)
{
    if (!(width > 0) || !(height > 0) || rows <= 0)
        return -1;
    const int column = int(x / (width / 2));
    // With 12 rows on a 60 x 120 grid, x 40 and y 95 fall in column 1 and row 2, which is cell 5.
    const int row = int((height - y) / (height / rows));
    return column + 2 * row;
}

int CommandGridField(int grid, int cell)
{
    if (cell >= 0 && cell <= 2)
        return QtyCellPane0 + cell;
    static const int Grid1[] = {29, 28, 20, 229, 19, 5, 9, 218, 236, 328, 329, 17, 174, 33, 259, 43, 30, 3, 8,
                                QtyCellScale, 0};
    static const int Grid2[] = {20, 29, 28, 229, 19, 5, 9, 218, 236, 328, 329, 3, 8, QtyCellScale, 0};
    const int* table = grid == 2 ? Grid2 : Grid1;
    const int count = grid == 2 ? int(std::size(Grid2)) : int(std::size(Grid1));
    // The first three cells are the panes, so the tables start at cell 3: cell 5 of grid 1 is
    // field 20. The -1 of a refused grid size falls outside the table and gives 0.
    const int index = cell - 3;
    return index >= 0 && index < count ? table[index] : 0;
}
