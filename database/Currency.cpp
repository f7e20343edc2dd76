/*
 * Copies a currency, passes it through an archive and writes its symbols around the text of an
 * amount.
 */
#include "database/Currency.h"

Currency::Currency(const Currency& other) : Persistent(other)
{
    *this = other;
}

Currency& Currency::operator=(const Currency& other)
{
    if (&other != this) {
        code = other.code;
        name = other.name;
        prefix = other.prefix;
        suffix = other.suffix;
        rate = other.rate;
    }
    return *this;
}

int Currency::io(Archive& archive)
{
    // The order of these calls is the stored layout, shared by reading and writing.
    archive.ioDouble(rate);
    archive.ioString(name);
    archive.ioString(prefix);
    archive.ioString(suffix);
    archive.ioString(code);
    return archive.endBlock();
}

void Currency::decorate(String& text) const
{
    // Position 1 is the front of the text.
    if (!prefix.isEmpty())
        text.insertAt(prefix.c_str(), 1);
    if (!suffix.isEmpty()) {
        text.appendChar(' ');
        text.appendString(suffix);
    }
}

bool Currency::isBlank() const
{
    // A prefix or suffix alone does not stop an entry from being blank.
    return code.isEmpty() && name.isEmpty() && rate == 1.0;
}
