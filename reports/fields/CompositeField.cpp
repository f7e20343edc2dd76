/*
 * Joins the values of several other fields into one code, each padded on the left to its part's
 * width. prepare builds the text into joined, and valueText just hands it out, so the text is only
 * as current as the last prepare. draw therefore prepares again before passing on to the base
 * class.
 */
#include "reports/fields/CompositeField.h"

#include "database/TableRegistry.h"
#include "reports/LayoutElements.h"
#include "reports/pages/AddElementPage.h"
#include "reports/pages/ElementPages.h"

#include <algorithm>
#include <cmath>
#include <memory>

namespace {
// Stored templates name the widths; no entry pads past what a code cell can hold.
constexpr int WidestEntry = 255;

// Tests that all bits of the composite kind are present, so kinds with further bits pass too,
// whereas prepare and draw want the exact kind.
bool IsCompositeCode(const TextStyle* element)
{
    return element && (element->kind & ElementKindCompositeCode) == ElementKindCompositeCode;
}
} // namespace

TextStyle* CompositeField::makeElement() const
{
    return new CompositeCodeElement();
}

void CompositeField::prepare(const FieldElement* element)
{
    // Cleared before the checks, so an element of another kind leaves an empty text and not the
    // previous code.
    joined = "";
    if (!element || element->kind != ElementKindCompositeCode)
        return;
    const auto* code = static_cast<const CompositeFieldElement*>(element);
    for (int i = 0; i < code->parts.count(); i++) {
        const CompositeFieldPart* part = code->parts.at(i);
        if (!part)
            continue;
        // The copy belongs to this loop pass and is freed at its end. A part whose field cannot be
        // opened is skipped.
        std::unique_ptr<ReportField> copy(GetTableRegistry().openCopy(part->fieldId));
        if (!copy)
            continue;
        // The copy must get this field's context before it is read, so that it reports on the same
        // record.
        copy->setContext(context);
        String value;
        char pad = ' ';
        if (copy->hasValueKind()) {
            // Numbers are rounded to whole ones, halves away from zero, so 12.5 becomes 13.
            value.format("%lld", std::llround(copy->numericValue(-1, 0, UnitCode(UnitCodeUnset), 0)));
            pad = '0';
        } else
            copy->valueText(value, -1, 0, UnitCode(UnitCodeUnset), 0);
        const int width = std::min(int(part->width), WidestEntry);
        // A number 42 in a width of 5 becomes 00042, while a text is filled with blanks. A value
        // longer than its width is kept whole.
        if (width > value.length()) {
            String padded;
            for (int n = value.length(); n < width; n++)
                padded.appendChar(pad);
            padded.appendString(value);
            value = padded;
        }
        if (i > 0)
            joined.appendString(code->separator);
        joined.appendString(value);
    }
}

void CompositeField::valueText(String& out, int, int, UnitCode, int) const
{
    out = joined;
}

bool CompositeField::draw(DrawContext& dc, const IntRect& rect, const TextStyle* element)
{
    // The cast relies on the exact kind check before it. In design mode nothing is joined.
    if (!placeholder && element && element->kind == ElementKindCompositeCode)
        prepare(static_cast<const FieldElement*>(element));
    return ReportField::draw(dc, rect, element);
}

int CompositeField::editProperties(ElementSheet* sheet, TextStyle* element, DrawContext* dc, int kind)
{
    return (IsCompositeCode(element) ? AddElementPage<CompositePage>(sheet, element) : 0) +
           ReportField::editProperties(sheet, element, dc, kind);
}
