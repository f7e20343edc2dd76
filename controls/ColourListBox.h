#pragma once
// An owner-drawn list whose items each show a colour disc before their name. Each item's data is the
// address of a Colour variable of the caller's (ListBox::addItem); a double click, a click on the disc or
// the space bar changes it with the colour dialog, and the list then reports program message 0x8001 on
// its own handler list with a CellNotice of (0, the item, the colour).

#include "controls/ListBox.h"

class ColourListBox : public OwnerDrawListBox {
public:
    ColourListBox(Window* dialog, int itemId, int* variable);

    int onButtonUp(WindowMessage& m) override;
    int onChar(WindowMessage& m) override;
    // The base's answer plus the disc.
    int widestItem() override;
    // The disc; the text starts after it, one pixel lower.
    void drawItemBackground(tagDRAWITEMSTRUCT& record, DrawContext& context, IntRect& r) override;

    // Black when the item carries no colour variable.
    Colour colour(int index);
    // 1 when the item has a colour variable: stores the colour, repaints and reports 0x8001.
    int setColour(int index, Colour value);
    // The colour dialog for the item; 1 when a colour was chosen. Items without a variable are left alone.
    int editColour(int index);

private:
    Colour* variableOf(int index);
    int onDoubleClickCommand(WindowMessage& m);
    int discWidth();
};
