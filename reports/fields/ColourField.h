#pragma once
// A colour swatch: the job header's colour (333), the colour of the job item's difficulty record in the
// cost table (334) or that of the merged job header the item came from (358), filling the cell.

#include "foundation/Colour.h"
#include "reports/JobField.h"

class ColourField : public JobField {
public:
    using JobField::JobField;
    ColourField* clone() const override { return new ColourField(*this); }
    // Fills rect (and outlines it unless the element draws its frame); the name in design mode.
    bool draw(DrawContext& dc, const IntRect& rect, const TextStyle* element) override;
    // A swatch has no value to format: the base pages only.
    int editProperties(ElementSheet* sheet, TextStyle* element, DrawContext* dc, int kind) override
    {
        return ReportFieldBase::editProperties(sheet, element, dc, kind);
    }
    // The colour for the context; white where the field finds none.
    Colour colour() const;
};
