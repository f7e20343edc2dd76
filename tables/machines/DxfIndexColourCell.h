#pragma once
// A grid cell bound to a DXF colour index: it shows the index's palette colour, and a click opens the
// system colour chooser on it; the colour chosen comes back as the index nearest to it. A negative index
// (a layer that is off) shows the colour of its number. Like the other cells, the index reaches its
// variable when the grid is saved.

#include "controls/MultiboxCell.h"

class DxfIndexColourCell : public ColourCell {
public:
    DxfIndexColourCell(Multibox* grid, int* colourIndex, int tabOrder);

    // The index shown, as a number (the hover tip's text).
    void text(String& out) override;
    Control* createEditor(MultiboxColumnPane* pane, const IntRect& r, MultiboxColumn* column) override;
    void paint(DrawContext& context, const IntRect& r, CellPosition position, MultiboxColumn* column,
               const MultiboxMetrics& metrics, Pen* first, Pen* second) override;

    int shownIndex() const { return intValue; }

private:
    Colour swatch;   // the shown index's colour, what the colour cell paints and the chooser starts from
    bool choosing = false;
};
