/*
 * Compares, mirrors and stores a part's label; its setters put in a new value and answer the old
 * one, so a caller can restore it afterwards.
 */
#include "tables/components/PartLabel.h"

#include "foundation/Archive.h"
#include "foundation/Trig.h"

int PartLabel::io(Archive& archive)
{
    archive.ioDouble(value);
    archive.ioDouble(angle);
    archive.ioInt(kind);
    archive.ioString(text);
    archive.ioInt(number);
    archive.ioInt(mode);
    return archive.endBlock();
}

bool PartLabel::equals(const PartRecord& other) const
{
    auto* label = dynamic_cast<const PartLabel*>(&other);
    // Labels that differ only in number or mode are equal; the doubles must match exactly, and
    // another record type gives false.
    return label && label->angle == angle && label->value == value && label->kind == kind
           && label->text.equalsNoCase(text.c_str());
}

void PartLabel::mirror(double)
{
    // Only the direction turns, so the axis position is not used.
    angle = NormaliseAngle(-angle);
}

int32_t PartLabel::setMode(int32_t newMode)
{
    int32_t previous = mode;
    mode = newMode;
    return previous;
}

int32_t PartLabel::setNumber(int32_t n)
{
    int32_t previous = number;
    number = n;
    return previous;
}

String PartLabel::exchangeText(const char* newText)
{
    String previous = text;
    text = newText ? newText : "";
    return previous;
}
