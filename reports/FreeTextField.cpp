/*
 * Supplies report values that come from a bound pointer or from the layout element, so no reported
 * object is read. For free text, prepare copies the element's caption, valueText picks the bound
 * string or that copy, and draw tries the expanded caption, then the value, then the field's own
 * caption. The count reads its bound integer anew at each call, for the text as well as for the
 * number.
 */
#include "reports/FreeTextField.h"

#include "database/FieldElement.h"
#include "foundation/Dictionary.h"
#include "framework/DrawContext.h"

void FreeTextField::prepare(const FieldElement* element)
{
    // A null element leaves the text of an earlier prepare in place.
    if (element)
        ownText = element->caption;
}

void FreeTextField::valueText(String& out, int, int, UnitCode, int) const
{
    // A bound string wins even when it is empty, and it is not cut at '='.
    if (external) {
        out = *external;
        return;
    }
    out = ownText;
    const int equalsAt = out.findChar('=');
    if (equalsAt == out.length())
        out = "";
    else if (equalsAt > 0)
        out.keepRange(equalsAt + 1, out.length());
}

bool FreeTextField::draw(DrawContext& dc, const IntRect& rect, const TextStyle* element)
{
    const FieldElement* field = element && element->kind == 1 ? static_cast<const FieldElement*>(element) : nullptr;
    String text;
    if (placeholder)
        text = field && !field->caption.isEmpty() ? field->caption : name;
    else {
        if (field) {
            text = field->caption;
            // A typed text may carry dictionary references ("^665"), as the resources do: the layouts of a
            // new installation print in the user's language.
            TheDictionary().expand(text);
        }
        // The element's caption comes first, so a bound text is printed only where that caption is
        // missing or empty.
        if (text.isEmpty())
            valueText(text, -1, 0, UnitCode(UnitCodeUnset), 0);
        if (text.isEmpty())
            text = captionText;
    }
    if (element && element->extraFlag)
        text.appendChar(':');
    const IntRect drawn =
        dc.drawWrappedText(rect, text.c_str(), element ? element->hAlign : -1, element ? element->vAlign : 0,
                           element ? &element->textColour : nullptr, element ? &element->backColour : nullptr);
    return drawn.right > drawn.left && drawn.bottom > drawn.top;
}

bool FreeTextField::setValueSource(const String* text, const String** previous)
{
    // The old pointer is handed out before it is replaced, so a caller can bind a text for one
    // print and restore the former one.
    if (previous)
        *previous = external;
    // Only the address is kept, so the string must outlive the binding.
    external = text;
    return true;
}

void BoundCountField::valueText(String& out, int, int, UnitCode, int) const
{
    out = "";
    if (external)
        out.appendFormat("%i", *external);
}

double BoundCountField::numericValue(int, int, UnitCode, int) const
{
    // A bound zero gives the same number as no binding; only the text tells them apart.
    return external ? *external : 0;
}

bool BoundCountField::setValueSource(const int* count, const int** previous)
{
    if (previous)
        *previous = external;
    external = count;
    return true;
}
