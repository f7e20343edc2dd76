/*
 * Adds one extra page to the base class's pages when the element's kind word calls for it, and
 * returns the sum of both results.
 */
#include "reports/LaterFieldClasses.h"

#include "reports/LayoutElements.h"
#include "reports/pages/ElementPages.h"

int AttachmentSummaryField::editProperties(ElementSheet* sheet, TextStyle* element, DrawContext* dc, int kind)
{
    const bool summary = element && element->kind == ElementKindSummaryText;
    return (summary ? AddElementPage<AttachmentPage>(sheet, element) : 0) +
           ReportField::editProperties(sheet, element, dc, kind);
}

int TableField::editProperties(ElementSheet* sheet, TextStyle* element, DrawContext* dc, int kind)
{
    // Kind words such as 0x105 carry the 0x100 bit; 0x20B and 0x400 do not.
    const bool options = kind && element && (element->kind & ElementVariantOptions);
    return (options ? AddElementPage<TablePage>(sheet, element) : 0) +
           ReportField::editProperties(sheet, element, dc, kind);
}

int CompositeField::editProperties(ElementSheet* sheet, TextStyle* element, DrawContext* dc, int kind)
{
    // All bits of 0x40D must be set, so a plain composite, 0x400, gets no composite page.
    const bool code = element && (element->kind & ElementKindCompositeCode) == ElementKindCompositeCode;
    return (code ? AddElementPage<CompositePage>(sheet, element) : 0) +
           ReportField::editProperties(sheet, element, dc, kind);
}
