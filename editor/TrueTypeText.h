#pragma once
// The TrueType text tool's choices (kept by the canvas for its life) and the builder that turns a line of
// text into islands of straight line elements: glyph outlines from GDI, scaled to the height, laid out left
// to right, right to left or stacked.

#include "foundation/DynPtrArray.h"
#include "foundation/Point3.h"
#include "foundation/String.h"

#include <cstdint>

class GlyphOutlineText;
class Island;

struct TextSettings {
    double height = 100.0;
    int32_t fontIndex = 0;
    int32_t weightStep = 4;     // 1 to 9: the weight is the step times 100
    int32_t spareChoice = 0;
    int32_t widthStep = 15;     // 0 to 40
    int32_t quality = 10;       // 1 to 15
    int32_t italic = 0;
    int32_t reversed = 0;       // right to left
    int32_t stacked = 0;        // characters stacked vertically
    String text{"Sample"};
    String faceName{"Courier New"};
    int32_t groupAfter = 0;
};

// The character cell width of a width step: 50 at 20, 10 per step above, 2 per step below.
int TextCellWidth(int widthStep);

// Builds the outlines of a text into islands. The caller owns what it appends to the list.
class TrueTypeTextBuilder {
public:
    TrueTypeTextBuilder();
    ~TrueTypeTextBuilder();
    TrueTypeTextBuilder(const TrueTypeTextBuilder&) = delete;
    TrueTypeTextBuilder& operator=(const TrueTypeTextBuilder&) = delete;

    // The text in the face with the settings' height, weight, width, slant, direction and the quality
    // given (1 coarse for the preview while the user types). Answers how many islands were appended;
    // 0 for an empty text, a text of blanks or a face without outlines.
    int build(const TextSettings& settings, const char* faceName, const char* text, int quality,
              DynPtrArray<Island>& out);

private:
    // One character's islands (one per contour), scaled about the font box's origin; answers its box.
    Extent buildCharacter(unsigned char code, const Extent& fontBox, double k, DynPtrArray<Island>& out);

    GlyphOutlineText* glyphs;   // owned
};
