#pragma once
// One line for each kind of attachment a job item carries (insulation, airturns, splitters, stiffeners,
// dampers), drawn side by side. The summary element picks the groups, their styles and captions.

#include "reports/JobField.h"

#include <vector>

class AttachmentSummaryField : public JobField {
public:
    using JobField::JobField;
    AttachmentSummaryField* clone() const override { return new AttachmentSummaryField(*this); }
    TextStyle* makeElement() const override;

    void prepare(const FieldElement* element) override;
    // The lines for any element: the summary element is no field element, and draw builds from the one it
    // is given.
    void build(const TextStyle* element);
    // The lines joined with single blanks.
    void valueText(String& out, int id, int index, UnitCode unit, int mode) const override;
    // The lines in columns of equal width; in design mode the name.
    bool draw(DrawContext& dc, const IntRect& rect, const TextStyle* element) override;
    // The attachment page for a summary element, then the base pages.
    int editProperties(ElementSheet* sheet, TextStyle* element, DrawContext* dc, int kind) override;

    std::vector<String> lines;
};
