#include "database/ReportField.h"

#include "database/FieldElement.h"
#include "database/Units.h"
#include "foundation/Dictionary.h"
#include "foundation/Trig.h"

#include <cmath>

namespace {
enum : int { MsgYes = 65, MsgNo = 66, MsgNoModes = 44 };
// The free-text field keeps caption and value in one text, "caption=value".
constexpr int FreeTextFieldId = 109;

int UnitDecimals()
{
    int shown = 0;
    CurrentUnits().decimals(&shown, nullptr);
    return shown;
}
}

TextStyle* ReportFieldBase::makeElement() const
{
    return new TextStyle(0);
}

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

TextStyle* ReportField::makeElement() const
{
    return new FieldElement();
}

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
    setNumberFormat(-1, -1, 0);
}

void ReportField::setNumberFormat(int low, int high, int mode)
{
    minDecimals = low;
    maxDecimals = high;
    roundMode = mode;
}

void ReportField::caption(String& out, const FieldElement* element, bool keepWhole) const
{
    int index = -1;
    if (isMultiValue() && element)
        index = element->instanceIndex < 0 ? -1 : element->instanceIndex;
    out = "";
    if (element && !element->caption.isEmpty()) {
        out = element->caption;
        if (id == FreeTextFieldId && !keepWhole) {
            int equalsAt = out.findChar('=');
            if (equalsAt > 0)
                out.keepRange(1, equalsAt - 1);
        }
    }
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
    if (low < 0 || high < 0)
        low = high = UnitDecimals();
}

void ReportField::format(String& out, double value, UnitCode unit) const
{
    if (!unit.isSet())
        unit = unitCode(-1);
    out = "";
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
    if (roundMode)
        value = RoundTo(value, high, roundMode);
    out.formatNumber(value, low, high, false, false);
}

void ReportField::formatMoney(String& out, double value) const
{
    int low = minDecimals, high = maxDecimals;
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
    FormatHoursMinutes(out, value, low);
}

double ReportField::toDisplayUnits(double value, UnitCode unit) const
{
    if (!unit.isSet())
        unit = unitCode(-1);
    switch (valueKind()) {
    case FieldKindPlainNumber:
        return std::trunc(value);
    case FieldKindMeasure: {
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
