/*
 * Answers those questions about a packed unit word that depend on the installation, and passes
 * naming and formatting on to Units. System bits of 0 mean that a length follows the installation,
 * which is looked up at each call.
 */
#include "database/UnitCode.h"

#include "database/Units.h"

int UnitCode::system() const
{
    int bits = systemBits();
    if (bits != 0)
        return bits;
    return CurrentUnits().isMetric() ? UnitSystemMetric : UnitSystemImperial;
}

bool UnitCode::equals(UnitCode other) const
{
    if (dimension() != other.dimension() || step() != other.step() || power() != other.power())
        return false;
    switch (dimension()) {
    // In a metric installation the lengths 0x0 and 0x20000000 are equal, while the weights 0x10000
    // and 0x20010000 differ.
    case UnitLength: return system() == other.system();
    case UnitWeight:
    case UnitCurrency: return systemBits() == other.systemBits();
    default: return true;
    }
}

UnitCode* UnitCode::combine(UnitCode* out, const UnitCode& bits) const
{
    // Bits are only added, so two different steps mix: 1 and 2 give 3.
    out->word = word | bits.word;
    return out;
}

UnitCode UnitCode::currency(int index)
{
    uint32_t code = uint32_t(UnitCurrency) << 16;
    // Index 3 gives 0x30040000.
    if (index >= 1 && index <= 15)
        code |= uint32_t(index) << 28;
    return UnitCode(code);
}

bool UnitCode::hasSystem() const
{
    int d = dimension();
    return d == UnitLength || d == UnitWeight || d == UnitCurrency;
}

void UnitCode::applyCurrentSystem()
{
    if (dimension() == UnitLength && systemBits() == 0)
        word |= CurrentUnits().systemBits();
}

bool UnitCode::isCurrentSystemLength() const
{
    if (dimension() != UnitLength)
        return false;
    int bits = systemBits();
    // Units gives its bits already in place at 28 to 31, hence the shift.
    return bits == 0 || uint32_t(bits) << 28 == CurrentUnits().systemBits();
}

int UnitCode::nameMessage() const
{
    return CurrentUnits().unitNameMessage(*this);
}

String* UnitCode::format(String* out, UnitCode per) const
{
    return CurrentUnits().formatRange(out, *this, per);
}

String* UnitCode::formatWithUnit(String* out, UnitCode per) const
{
    if (per.isSet()) {
        // format empties its target first, so a separate string keeps what out already holds.
        String text;
        format(&text, per);
        out->appendChar(' ');
        out->appendString(text);
    } else {
        CurrentUnits().unitLabel(out, *this);
    }
    return out;
}
