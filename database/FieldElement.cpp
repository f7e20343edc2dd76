#include "database/FieldElement.h"

#include "database/ReportField.h"
#include "database/Units.h"

namespace {

// The decimals a measure shows unless the element says otherwise: two for money, else the units' own.
int FieldDefaultDecimals(const ReportField& field)
{
    if (field.unitCode(-1).dimension() == UnitCurrency)
        return 2;
    int shown = 0, precision = 0;
    CurrentUnits().decimals(&shown, &precision);
    return shown;
}

String FieldDefaultCaption(const ReportField& field, const FieldElement& element)
{
    FieldElement plain;
    plain.instanceIndex = element.instanceIndex;
    String out;
    field.caption(out, &plain, false);
    return out;
}

} // namespace

FieldElement::FieldElement() : TextStyle(1)
{
    // An empty face lets the database's default face apply.
    face = "";
}

FieldElement::FieldElement(const FieldElement& other) : TextStyle(other)
{
    copyFormat(other);
}

void FieldElement::copyFormat(const FieldElement& other)
{
    caption = other.caption;
    unitShown = other.unitShown;
    unitCode = other.unitCode;
    minDecimals = other.minDecimals;
    maxDecimals = other.maxDecimals;
    instanceIndex = other.instanceIndex;
    roundMode = other.roundMode;
    displayMode = other.displayMode;
}

int FieldElement::io(Archive& archive)
{
    // The element's own part comes first; the style's part follows and closes the block.
    archive.ioString(caption);
    archive.ioInt(unitShown);
    archive.ioInt(unitCode.word);
    archive.ioInt(minDecimals);
    archive.ioInt(maxDecimals);
    archive.ioInt(instanceIndex);
    archive.ioInt(displayMode);
    archive.ioInt(roundMode);
    archive.endFixedPart();
    return TextStyle::io(archive);
}

void FieldElement::applyDefaults(ReportField* field)
{
    if (field) {
        if (caption.isEmpty())
            caption = FieldDefaultCaption(*field, *this);
        if (!unitCode.isSet())
            unitCode = field->unitCode(-1);
        if ((minDecimals < 0 || maxDecimals < 0) && field->isMeasure())
            minDecimals = maxDecimals = FieldDefaultDecimals(*field);
        if (displayMode == 0)
            displayMode = field->defaultMode();
    }
    fillDefaultFace();
}

void FieldElement::stripDefaults(ReportField* field)
{
    if (field) {
        if (caption.equals(FieldDefaultCaption(*field, *this)))
            caption = "";
        if (!field->isMeasure() ||
            (minDecimals == FieldDefaultDecimals(*field) && maxDecimals == minDecimals))
            minDecimals = maxDecimals = -1;
        if (unitCode == field->unitCode(-1))
            unitCode.clear();
        else if (unitCode.dimension() == UnitLength &&
                 (unitCode.systemBits() == 0 || unitCode.systemBits() == int(CurrentUnits().systemBits() >> 28)))
            unitCode.clearSystem();
        if (displayMode == field->defaultMode())
            displayMode = 0;
    }
    stripDefaultFace();
}

String FieldElement::faceName() const
{
    return face.isEmpty() ? defaultFace() : face;
}
