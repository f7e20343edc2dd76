#pragma once
// The colours of the DXF colour index, 0 to 255, as drawing layers carry them. They are computed from the
// index (a hue wheel of 24 steps with five shades, each with a lighter half-step, then six greys), so they
// are the same wherever the program draws a layer, and never stored.

#include "foundation/Colour.h"

class DxfIndexPalette {
public:
    static constexpr int Count = 256;

    // The colour of the index's low eight bits.
    static Colour colour(int index);
    // The index whose colour lies nearest to the colour (straight-line distance in red, green and blue);
    // of equal distances the lowest index wins, so black is 7, not 250.
    static int nearestIndex(Colour colour);
};
