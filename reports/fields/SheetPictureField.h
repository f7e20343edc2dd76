#pragma once
// The picture of the row's nest sheet: its outline, placed parts and the marks and labels its element
// asks for, drawn inside a margin of one twentieth of the cell on each side.

#include "reports/JobField.h"

class SheetPictureElement;
struct SheetPictureSettings;

class SheetPictureField : public JobField {
public:
    SheetPictureField(int id, const char* caption, const char* name, int typeFlags)
        : JobField(id, caption, name, typeFlags)
    {
    }
    SheetPictureField* clone() const override { return new SheetPictureField(*this); }

    // A new SheetPictureElement.
    TextStyle* makeElement() const override;
    // The sheet picture page for the element, then the base pages.
    int editProperties(ElementSheet* sheet, TextStyle* element, DrawContext* dc, int kind) override;
    // The number of layouts placed on the row's sheet; -1 without one.
    double numericValue(int id, int index, UnitCode unit, int mode) const override;
    // False without a sheet; the name in design mode.
    bool draw(DrawContext& dc, const IntRect& rect, const TextStyle* element) override;
};

// The sheet drawing's settings an element stands for.
void SheetPictureSettingsOf(const SheetPictureElement& element, SheetPictureSettings& settings);
