#include "tables/machines/DxfIndexColourCell.h"

#include "tables/machines/DxfIndexPalette.h"

#include <cstdlib>

DxfIndexColourCell::DxfIndexColourCell(Multibox* grid, int* colourIndex, int tabOrder)
    : ColourCell(grid, &swatch, tabOrder)
{
    ctrlKind = ValueInt;
    bindInt(colourIndex);
    ValueLink::load();
}

void DxfIndexColourCell::text(String& out)
{
    out.format("%i", std::abs(intValue));
}

Control* DxfIndexColourCell::createEditor(MultiboxColumnPane* pane, const IntRect& r, MultiboxColumn* column)
{
    swatch = DxfIndexPalette::colour(std::abs(intValue));
    const Colour before = swatch;
    const int index = intValue;
    // The colour cell writes a chosen colour into the swatch and loads the cell from its variable again,
    // which would undo an index chosen earlier and not saved yet.
    choosing = true;
    ColourCell::createEditor(pane, r, column);
    choosing = false;
    intValue = swatch.equals(before) ? index : DxfIndexPalette::nearestIndex(swatch);
    swatch = DxfIndexPalette::colour(std::abs(intValue));
    redraw();
    return nullptr;
}

void DxfIndexColourCell::paint(DrawContext& context, const IntRect& r, CellPosition position, MultiboxColumn* column,
                               const MultiboxMetrics& metrics, Pen* first, Pen* second)
{
    // While the chooser is open the swatch holds its answer, which a repaint must not take back.
    if (!choosing)
        swatch = DxfIndexPalette::colour(std::abs(intValue));
    ColourCell::paint(context, r, position, column, metrics, first, second);
}
