#pragma once
// How one item of a styled list or combo box is painted; the list asks for it per item by the item's data.

#include "foundation/Colour.h"

#include <cstdint>

struct ItemStyle {
    // The value of a colour that is not set (-1): the list's own colour is used.
    static constexpr uint32_t NoColour = 0xFFFFFFFFu;

    int selectable = 1; // 0 paints the item as disabled and never as selected
    int bold = 0;
    int italic = 0;
    Colour textColour = unset();
    Colour backColour = unset();
    int indent = 0;     // in widths of "X"
    int image = -1;     // index in the list's image list, -1 none

    static bool isSet(const Colour& colour) { return colour.value != NoColour; }

private:
    static Colour unset()
    {
        Colour c;
        c.value = NoColour;
        return c;
    }
};
