#pragma once
// How one piece of printed text looks: face, size, weight and style flags, colours, alignment in its box
// and a frame. The base of every page-layout, label-layout and report-template element, and the style of
// each cell of a printed table.

#include "foundation/Archive.h"
#include "foundation/Colour.h"
#include "foundation/Point3.h"
#include "foundation/String.h"

#include <cstdint>

class DrawContext;
class Font;
class LogFont;
class ReportField;

class TextStyle : public Persistent {
public:
    static constexpr int32_t TypeId = 7079804;

    explicit TextStyle(int kind = 0);
    TextStyle(const TextStyle& other);
    ~TextStyle() override = default;
    // Copies the style, not the kind or the size tolerance.
    TextStyle& operator=(const TextStyle& other) { return assign(other); }

    int32_t typeId() const override { return TypeId; }
    // The style's fields form the last part of the object's block; io closes that block.
    int io(Archive& archive) override;
    virtual TextStyle* clone() const;
    // Layout elements fill in and strip the values that equal a report field's defaults; a plain style
    // has none.
    virtual void applyDefaults(ReportField* field);
    virtual void stripDefaults(ReportField* field);
    virtual String faceName() const;

    TextStyle& assign(const TextStyle& other);
    // The database's default face of layouts and prints, which an element with an empty face uses.
    static String defaultFace();
    // The face rule of layout elements: an empty face takes the default, the default face is stored empty.
    void fillDefaultFace();
    void stripDefaultFace();
    // Same face (case-sensitive), size within 1e-6, bold, italic, underlined, fixed and barcode; colours,
    // alignment, frame and the caption switch do not count.
    int equals(const TextStyle* other);
    // One line for INI files: "face" XxY, FIXED, BOLD, ITALIC, UNDERLINED,BARCODE, (empty fields when clear).
    String describe() const;
    // The reverse of describe; never fails (missing fields give size 0 and cleared flags).
    void parse(const char* text);
    // A new font (the caller's) for drawing with this style on dc: a fixed style has its own size in
    // points, any other scales the reference character cell (width, height in logical units).
    Font* makeFont(const double cellSize[2], DrawContext* dc) const;
    // A new font (the caller's) scaled from a reference font.
    Font* makeFontFrom(const LogFont& reference) const;

    int32_t kind = 0;             // the derived element's kind; not stored
    Point3 size{1.0, 1.0, 0};     // x width, y height: points when fixed, else factors of a reference size
    int32_t hAlign = -1;          // 0 centred, 1 right, else left
    int32_t vAlign = 0;           // 0 centred, 1 bottom, else top
    int32_t extraFlag = 1;        // a report field drawn with this style puts its caption first
    int32_t frame = 0;
    Colour textColour;
    Colour backColour{255, 255, 255};
    String face{"Courier New"};
    int32_t bold = 0;
    int32_t italic = 0;
    int32_t underlined = 0;
    int32_t fixed = 0;
    int32_t barcode = 0;
};
