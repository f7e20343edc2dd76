#pragma once
// The values the item parts preview shows of one part, worked out without a window.

#include "foundation/String.h"

class ItemOwner;
class Part;

// The value texts of one part, as the dialog shows them.
struct PartPreviewTexts {
    String title;      // the part's name
    String width;      // " %10.3f" in the length unit
    String height;
    String area;       // " %10.3f" in the larger square unit
    String position;   // " %i / %i", 1-based
    String material;   // empty without a material
    String thickness;  // " %5.5f"; empty without a material or gauge
};

// The texts of the part at the 0-based index of count. drawn is the part the preview draws (its area is
// shown); the part's gauge (-1) and material (-2) are the owner's when the part keeps its owner's, looked
// up in the material table.
PartPreviewTexts PreviewTextsOf(Part& part, Part& drawn, int index, int count, const ItemOwner* owner);
