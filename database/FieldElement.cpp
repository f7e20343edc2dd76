#include "database/FieldElement.h"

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
