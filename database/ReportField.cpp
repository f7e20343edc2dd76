/*
 * Turns a report field into text and draws it, styled by the element that places it in the report.
 * Drawing runs from drawWithStyle through draw and cellText to valueFor, which asks valueText for
 * the raw text of one instance or of all of them. The number format lives in the field itself:
 * valueFor loads it from the element, format and its helpers read it, and valueFor then puts the
 * defaults back. What the field reports on comes from the context given to setContext, and the
 * accessors cope with having none.
 */
#include "database/ReportField.h"

#include "database/DatabaseHooks.h"
#include "database/FieldElement.h"
#include "database/RecordContext.h"
#include "database/Units.h"
#include "foundation/Dictionary.h"
#include "foundation/Trig.h"
#include "framework/DrawContext.h"
#include "framework/GdiObject.h"

#include <cmath>

namespace {
enum : int { MsgYes = 65, MsgNo = 66, MsgNoModes = 44 };
// The free-text field keeps caption and value in one text, "caption=value".
constexpr int FreeTextFieldId = 109;

int UnitDecimals()
{
    // Starts at zero so the result is defined even if the call writes nothing.
    int shown = 0;
    CurrentUnits().decimals(&shown, nullptr);
    return shown;
}
}

TextStyle* ReportFieldBase::makeElement() const
{
    return new TextStyle(0);
}

int ReportFieldBase::editProperties(ElementSheet* sheet, TextStyle* element, DrawContext* dc, int kind)
{
    // The pages come from an installed hook; without it, or without a sheet or element, no page is
    // added and the count is 0.
    auto addBasePages = TheDatabaseHooks().addElementBasePages;
    return addBasePages && sheet && element ? addBasePages(sheet, element, dc, kind) : 0;
}

// Tries the caption, then the name, then the number, so a list entry is not blank: field 109 with
// neither text is listed as "109". The cast is needed because only ReportField has a caption.
String ShownFieldName(const ReportFieldBase& field)
{
    const auto* reportField = dynamic_cast<const ReportField*>(&field);
    String shown = reportField && !reportField->captionText.isEmpty() ? reportField->captionText : field.name;
    if (shown.isEmpty())
        shown.format("%i", field.id);
    return shown;
}

String FieldGroupHeading(int message)
{
    String heading(TheDictionary().text(message));
    // Strips every trailing dot, so "Sizes..." becomes "Sizes". The empty test comes first because
    // a text made only of dots shrinks to nothing.
    while (!heading.isEmpty() && heading.lastChar() == '.')
        heading.dropRight(1);
    return heading;
}

// A null or empty name is replaced by the caption, and a null caption is stored as empty text.
ReportField::ReportField(int id, const char* caption, const char* name, int typeFlags)
    : ReportFieldBase(id, name && *name ? name : caption), captionText(caption ? caption : ""), typeFlags(typeFlags)
{
}

ReportField::ReportField(const ReportField& other)
    : ReportFieldBase(other), captionText(other.captionText), typeFlags(other.typeFlags)
{
    // A copy starts unbound, with the default number format.
    placeholder = 0;
}

void ReportField::prepareDraw(const IntRect&, DrawContext* device, const TextStyle*, bool)
{
    // Keeps only the pointer; the field does not take over the device.
    measuringDc = device;
}

TextStyle* ReportField::makeElement() const
{
    return new FieldElement();
}

int ReportField::editProperties(ElementSheet* sheet, TextStyle* element, DrawContext* dc, int kind)
{
    auto addFormatPage = TheDatabaseHooks().addFieldFormatPage;
    const int added = addFormatPage && sheet && element ? addFormatPage(sheet, id, element, kind) : 0;
    // The format page goes in ahead of the base pages, and the sum of both counts is returned. A
    // missing format hook does not stop the base pages.
    return added + ReportFieldBase::editProperties(sheet, element, dc, kind);
}

// The plain answers from here on describe a field with one instance, empty text, the value zero
// and no unit of its own.
int ReportField::instanceCount(int) const
{
    return 1;
}

void ReportField::valueText(String& out, int, int, UnitCode, int) const
{
    out = "";
}

double ReportField::numericValue(int, int, UnitCode, int) const
{
    return 0.0;
}

UnitCode ReportField::unitCode(int) const
{
    return UnitCode(UnitCodeUnset);
}

void ReportField::prepare(const FieldElement*)
{
}

void ReportField::choiceText(String& out, int index) const
{
    out = "";
    // Only a two-way choice has ready-made texts, with index 0 as yes and 1 as no. Anything else
    // leaves the text empty.
    if (choiceCount() == 2 && (index == 0 || index == 1))
        out = TheDictionary().text(index == 0 ? MsgYes : MsgNo);
}

void ReportField::modeText(String& out, int) const
{
    out = TheDictionary().text(MsgNoModes);
}

void ReportField::setContext(RecordContext* newContext)
{
    context = newContext;
    // A new context also drops any number format still set, so set a format after this call, not
    // before.
    setNumberFormat(-1, -1, 0);
}

// A negative count means "not chosen" and is resolved when a number is formatted; mode 0 means no
// rounding beforehand.
void ReportField::setNumberFormat(int low, int high, int mode)
{
    minDecimals = low;
    maxDecimals = high;
    roundMode = mode;
}

void ReportField::caption(String& out, const FieldElement* element, bool keepWhole) const
{
    // Stays at -1 for a single-value field or one showing all instances, which keeps the number
    // suffix off.
    int index = -1;
    if (isMultiValue() && element)
        index = element->instanceIndex < 0 ? -1 : element->instanceIndex;
    out = "";
    if (element && !element->caption.isEmpty()) {
        out = element->caption;
        // For the free text "Note=abc" this leaves "Note", unless the caller wants the whole text.
        // A text without the sign stays as it is.
        if (id == FreeTextFieldId && !keepWhole) {
            int equalsAt = out.findChar('=');
            if (equalsAt > 0)
                out.keepRange(1, equalsAt - 1);
        }
    }
    // Reached when the element has no caption of its own. Instances count from 0 but are shown
    // from 1, so instance 1 of "Width" reads "Width #2". An element's own caption gets no number.
    if (out.isEmpty()) {
        out = captionText;
        if (index >= 0)
            out.appendFormat(" #%i", index + 1);
    }
}

void ReportField::effectiveDecimals(int& low, int& high) const
{
    low = minDecimals;
    high = maxDecimals;
    // One negative bound discards both: low 2 with high -1 gives the current unit setting twice,
    // not 2.
    if (low < 0 || high < 0)
        low = high = UnitDecimals();
}

void ReportField::format(String& out, double value, UnitCode unit) const
{
    // A caller's unit wins; the field's own unit is only the fallback.
    if (!unit.isSet())
        unit = unitCode(-1);
    out = "";
    // The dimension picks the helper for a measure, and for times the bits under 0xF00 pick the
    // notation. Other value kinds leave the text empty.
    switch (valueKind()) {
    case FieldKindMeasure:
        if (unit.dimension() == UnitCurrency)
            formatMoney(out, value);
        else if (unit.dimension() == UnitTime && (unit.word & 0xF00) == 0x100)
            formatHours(out, value);
        else if (unit.dimension() == UnitTime && (unit.word & 0xF00) == 0x200) {
            int low, high;
            effectiveDecimals(low, high);
            FormatAngle(out, value, low);
        } else
            formatDecimal(out, value);
        break;
    case FieldKindPlainNumber:
        formatPlainNumber(out, value);
        break;
    default:
        break;
    }
}

void ReportField::formatDecimal(String& out, double value) const
{
    int low, high;
    effectiveDecimals(low, high);
    // Rounding comes first and uses the upper bound, so the digits shown already follow the chosen
    // mode.
    if (roundMode)
        value = RoundTo(value, high, roundMode);
    out.formatNumber(value, low, high, false, false);
}

void ReportField::formatMoney(String& out, double value) const
{
    int low = minDecimals, high = maxDecimals;
    // Money falls back to two decimals whatever the length units use, which is why
    // effectiveDecimals is not called here.
    if (low < 0 || high < 0)
        low = high = 2;
    if (roundMode)
        value = RoundTo(value, high, roundMode);
    out.formatNumber(value, low, high, true, false);
}

void ReportField::formatPlainNumber(String& out, double value) const
{
    out.formatNumber(value, 0, 4, false, false);
}

void ReportField::formatHours(String& out, double value) const
{
    int low, high;
    effectiveDecimals(low, high);
    // Only the lower bound counts for this notation.
    FormatHoursMinutes(out, value, low);
}

double ReportField::toDisplayUnits(double value, UnitCode unit) const
{
    if (!unit.isSet())
        unit = unitCode(-1);
    switch (valueKind()) {
    case FieldKindPlainNumber:
        // Cuts towards zero: 2.7 gives 2 and -2.7 gives -2.
        return std::trunc(value);
    case FieldKindMeasure: {
        // Times pass through unrounded.
        if (unit.dimension() == UnitTime)
            return value;
        int high = maxDecimals;
        if (high < 0)
            high = unit.dimension() == UnitCurrency ? 2 : UnitDecimals();
        return RoundTo(value, high, roundMode);
    }
    default:
        return value;
    }
}

// These accessors read straight from the context and hand out its pointers without taking them
// over. Without a context the pointers are null.
Job* ReportField::job() const { return context ? context->owner : nullptr; }
NestLayout* ReportField::layoutOf() const { return context ? context->layout : nullptr; }
// Without a context this is -1, while partIndex below gives 0, which can't be told from a real
// index 0.
int ReportField::layoutIndex() const { return context ? context->layoutIndex : -1; }
int ReportField::partIndex() const { return context ? context->partIndex : 0; }
Sheet* ReportField::sheet() const { return context ? context->sheet : nullptr; }
void* ReportField::contextObject() const { return context ? context->record : nullptr; }
NestPart* ReportField::part() const { return context ? context->part : nullptr; }
Placement* ReportField::placement() const { return context ? context->placement : nullptr; }
const Machine* ReportField::material() const { return context ? context->machine : nullptr; }
RemnantRecord* ReportField::remnant() const { return context ? context->remnant : nullptr; }
void* ReportField::ancillaryUse() const { return context ? context->ancillaryUse : nullptr; }
const PartGroup* ReportField::partGroup() const { return context ? context->partGroup : nullptr; }
void* ReportField::ductPiece() const { return context ? context->ductPiece : nullptr; }
AirturnReference* ReportField::airturnReference() const { return context ? context->airturnReference : nullptr; }

bool ReportField::setValueSource(const String*, const String** previous)
{
    // Clears the caller's pointer even on refusal, so it holds no stale value. The overload for
    // numbers does the same.
    if (previous)
        *previous = nullptr;
    return false;
}

bool ReportField::setValueSource(const int*, const int** previous)
{
    if (previous)
        *previous = nullptr;
    return false;
}

bool ReportFieldBase::draw(DrawContext& dc, const IntRect& rect, const TextStyle* element)
{
    const IntRect drawn = dc.drawWrappedText(rect, name.c_str(), element ? element->hAlign : -1, element ? element->vAlign : 0,
                                             element ? &element->textColour : nullptr,
                                             element ? &element->backColour : nullptr);
    // Counts as drawn only if the text covered some width and some height.
    return drawn.right > drawn.left && drawn.bottom > drawn.top;
}

int ReportFieldBase::drawWithStyle(DrawContext* dc, const IntRect& rect, const TextStyle* style)
{
    if (!dc || (rect.left == rect.right && rect.top == rect.bottom))
        return 0;
    const Colour white(255, 255, 255);
    // A white background is not painted, so whatever lies beneath stays visible.
    if (style && !style->backColour.equals(white)) {
        Brush back(style->backColour);
        dc->fillRect(rect, &back);
    }
    // The old text colour is kept so it can be put back after draw, and the frame below is
    // outlined with it restored.
    const Colour previous = style ? dc->setTextColor(style->textColour) : dc->textColor();
    const int drawn = draw(*dc, rect, style) ? 1 : 0;
    dc->setTextColor(previous);
    if (style && style->frame)
        dc->outlineRect(IntRect(rect.left + 1, rect.top + 1, rect.right - 1, rect.bottom - 1));
    return drawn;
}

String ReportField::valueFor(const FieldElement* field)
{
    int index = -1, mode = 0;
    UnitCode unit(UnitCodeUnset);
    if (field) {
        unit = field->unitCode;
        index = field->instanceIndex;
        mode = field->displayMode;
        // Must come before valueText, since format and its helpers read these members rather than
        // the element. Without an element the format already set stays in force.
        setNumberFormat(field->minDecimals, field->maxDecimals, field->roundMode);
    }
    String value;
    if (!isMultiValue())
        valueText(value, id, 0, unit, mode);
    else if (index < 0) {
        const int count = instanceCount(id);
        for (int i = 0; i < count; i++) {
            String one;
            valueText(one, id, i, unit, mode);
            if (i > 0)
                value.append("\r\n");
            value.appendString(one);
        }
    } else
        valueText(value, id, index, unit, mode);
    if (field) {
        // Back to the defaults, so one element's decimals don't leak into the next use of the same
        // field.
        setNumberFormat(-1, -1, 0);
        if (field->unitShown) {
            // Works on the finished text, with the element's unit if set and otherwise the field's
            // own.
            const UnitCode shown = field->unitCode.isSet() ? field->unitCode : unitCode(-1);
            shown.formatWithUnit(&value, UnitCode(UnitCodeUnset));
        }
    }
    return value;
}

String ReportField::cellText(const TextStyle* element)
{
    // Kind 1 marks a FieldElement, which makes the cast valid. Other elements count as none, so
    // their values use the default unit and mode.
    const FieldElement* field = element && element->kind == 1 ? static_cast<const FieldElement*>(element) : nullptr;
    String text;
    // In design mode the field's name stands in for the value, so valueFor is not called. Instance
    // 2 of a multi-value field shows as the name with " #3".
    if (placeholder) {
        text = name;
        if (isMultiValue() && field && field->instanceIndex >= 0)
            text.appendFormat(" #%i", field->instanceIndex + 1);
    } else {
        // The flag puts the caption in front, as in "Width: 12.5".
        if (element && element->extraFlag) {
            caption(text, field, false);
            text.append(": ");
        }
        text.appendString(valueFor(field));
    }
    return text;
}

bool ReportField::draw(DrawContext& dc, const IntRect& rect, const TextStyle* element)
{
    // A barcode element draws its value (a sample in design mode) with the caption under the bars, when the
    // barcode drawing is installed and the shop has chosen a barcode; otherwise it shows its text.
    if (element && element->barcode && TheDatabaseHooks().drawFieldBarcode) {
        const FieldElement* field = element->kind == 1 ? static_cast<const FieldElement*>(element) : nullptr;
        const String value = placeholder ? String(BarcodeSample) : valueFor(field);
        String shownCaption;
        caption(shownCaption, field, false);
        // If the hook reports that it drew nothing, control falls through to the plain text below.
        if (TheDatabaseHooks().drawFieldBarcode(dc, rect, value.c_str(), shownCaption.c_str(), *element))
            return true;
    }
    const String text = cellText(element);
    const int hAlign = element ? element->hAlign : -1;
    const int vAlign = element ? element->vAlign : 0;
    const IntRect drawn = dc.drawWrappedText(rect, text.c_str(), hAlign, vAlign, element ? &element->textColour : nullptr,
                                             element ? &element->backColour : nullptr);
    return drawn.right > drawn.left && drawn.bottom > drawn.top;
}
