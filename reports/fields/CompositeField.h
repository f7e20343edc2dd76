#pragma once
// A code joined from the values of other report fields, as the composite code element lists them: each
// entry a field id and a width to pad to, the entries joined by the element's separator.

#include "reports/JobField.h"

class CompositeField : public JobField {
public:
    using JobField::JobField;
    CompositeField* clone() const override { return new CompositeField(*this); }
    TextStyle* makeElement() const override;

    void prepare(const FieldElement* element) override;
    void valueText(String& out, int id, int index, UnitCode unit, int mode) const override;
    // The base text draw of the code the element lists.
    bool draw(DrawContext& dc, const IntRect& rect, const TextStyle* element) override;
    // The composite page for a composite code element, then the base pages.
    int editProperties(ElementSheet* sheet, TextStyle* element, DrawContext* dc, int kind) override;

    String joined;
};
