#include "controls/Control.h"

#include "controls/ControlHooks.h"
#include "foundation/Hooks.h"

#include <climits>
#include <cmath>
#include <cstring>

namespace {

// A printf format for one int or unsigned: exactly one conversion among d i u x X o, with flags, width and
// precision only. Anything else (a %s, two conversions) would read arguments that are not there.
bool isSingleIntegerFormat(const char* format)
{
    int conversions = 0;
    for (const char* p = format; *p; ++p) {
        if (*p != '%')
            continue;
        ++p;
        if (*p == '%')
            continue;
        while (*p && std::strchr("-+ #0123456789.", *p))
            ++p;
        if (!*p || !std::strchr("diuxXo", *p))
            return false;
        ++conversions;
    }
    return conversions == 1;
}

// Truncation towards zero, held inside the target's range: a double beyond it has no truncation there.
int truncateToInt(double value)
{
    if (std::isnan(value))
        return 0;
    if (value >= 2147483647.0)
        return INT_MAX;
    if (value <= -2147483648.0)
        return INT_MIN;
    return static_cast<int>(value);
}

unsigned truncateToUnsigned(double value)
{
    if (std::isnan(value) || value <= 0.0)
        return 0;
    if (value >= 4294967295.0)
        return UINT_MAX;
    return static_cast<unsigned>(value);
}

} // namespace

ValueLink::ValueLink(int controlKind) : ctrlKind(controlKind) {}

ValueLink::~ValueLink() = default;

int ValueLink::inRangeInt(int value)
{
    return inRangeDouble(static_cast<double>(value));
}

int ValueLink::inRangeDouble(double value)
{
    if (!rangeActive)
        return 1;
    return (rangeMin <= value && !(value > rangeMax)) ? 1 : 0;
}

int ValueLink::inRangeUnsigned(unsigned value)
{
    return inRangeDouble(static_cast<double>(value));
}

void* ValueLink::controlSide()
{
    switch (ctrlKind) {
    case ValueInt: return &intValue;
    case ValueDouble: return &doubleValue;
    case ValueText: return &textValue;
    case ValueUnsigned: return &unsignedValue;
    default: return nullptr;
    }
}

const void* ValueLink::controlSide() const
{
    return const_cast<ValueLink*>(this)->controlSide();
}

int ValueLink::save()
{
    if (!variable)
        return 1;
    return convert(ctrlKind, controlSide(), varKind, variable);
}

int ValueLink::load()
{
    if (!variable)
        return 0;
    return convert(varKind, variable, ctrlKind, controlSide());
}

int ValueLink::validate()
{
    if (!variable)
        return 1;
    switch (varKind) {
    case ValueInt: {
        int value = *static_cast<int*>(variable);
        if (!convert(ctrlKind, controlSide(), ValueInt, &value))
            return 1;
        return inRangeInt(value);
    }
    case ValueDouble: {
        // Starts from the variable, so that an untouched keep-exact text compares against it.
        double value = *static_cast<double*>(variable);
        if (!convert(ctrlKind, controlSide(), ValueDouble, &value))
            return 1;
        return inRangeDouble(value);
    }
    case ValueUnsigned: {
        unsigned value = *static_cast<unsigned*>(variable);
        if (!convert(ctrlKind, controlSide(), ValueUnsigned, &value))
            return 1;
        return inRangeUnsigned(value);
    }
    default:
        return 1;
    }
}

void* ValueLink::bindInt(int* target)
{
    void* previous = variable;
    variable = target;
    varKind = target ? ValueInt : ValueNone;
    return previous;
}

void* ValueLink::bindDouble(double* target)
{
    void* previous = variable;
    variable = target;
    varKind = target ? ValueDouble : ValueNone;
    return previous;
}

void* ValueLink::bindString(String* target)
{
    void* previous = variable;
    variable = target;
    varKind = target ? ValueText : ValueNone;
    return previous;
}

void* ValueLink::bindUnsigned(unsigned* target)
{
    void* previous = variable;
    variable = target;
    varKind = target ? ValueUnsigned : ValueNone;
    return previous;
}

void ValueLink::setRange(double minimum, double maximum)
{
    rangeMin = minimum;
    rangeMax = maximum;
    rangeActive = true;
}

void ValueLink::clearRange()
{
    rangeMin = 0.0;
    rangeMax = 0.0;
    rangeActive = false;
}

void ValueLink::setNumberFormat(int numberWidth, int numberDecimals)
{
    width = numberWidth;
    decimals = numberDecimals;
}

void ValueLink::setIntFormat(const char* format)
{
    intFormat = (format && isSingleIntegerFormat(format)) ? format : "%i";
}

void ValueLink::setUnsignedFormat(const char* format)
{
    unsignedFormat = (format && isSingleIntegerFormat(format)) ? format : "%u";
}

void ValueLink::setUserLengthFormat()
{
    numberMode = NumberUserLength;
    UserLengthDecimals(&width, &decimals);
}

bool ValueLink::feetAndInches() const
{
    if (numberMode == NumberPlain)
        return false;
    if (numberMode == NumberUserLength)
        return UserLengthsImperial();
    return true;
}

void ValueLink::formatDouble(double value, String& out) const
{
    out.formatNumber(value, width, decimals, false, feetAndInches());
}

double ValueLink::parseDouble(const String& text) const
{
    String rest(text);
    rest.takeToNumber();
    return rest.takeLength(feetAndInches());
}

int ValueLink::convert(int fromKind, const void* from, int toKind, void* to) const
{
    if (!from || !to)
        return 0;
    switch (fromKind) {
    case ValueInt: {
        const int v = *static_cast<const int*>(from);
        switch (toKind) {
        case ValueInt: *static_cast<int*>(to) = v; return 1;
        case ValueDouble: *static_cast<double*>(to) = v; return 1;
        case ValueText: static_cast<String*>(to)->format(intFormat.c_str(), v); return 1;
        case ValueUnsigned: *static_cast<unsigned*>(to) = static_cast<unsigned>(v); return 1;
        default: return 0;
        }
    }
    case ValueDouble: {
        const double v = *static_cast<const double*>(from);
        switch (toKind) {
        case ValueInt: *static_cast<int*>(to) = truncateToInt(v); return 1;
        case ValueDouble: *static_cast<double*>(to) = v; return 1;
        case ValueText: formatDouble(v, *static_cast<String*>(to)); return 1;
        case ValueUnsigned: *static_cast<unsigned*>(to) = truncateToUnsigned(v); return 1;
        default: return 0;
        }
    }
    case ValueText: {
        const String& text = *static_cast<const String*>(from);
        switch (toKind) {
        case ValueInt: {
            String copy(text);
            *static_cast<int*>(to) = copy.toInt();
            return 1;
        }
        case ValueDouble: {
            double* target = static_cast<double*>(to);
            if (keepExact) {
                String shown;
                formatDouble(*target, shown);
                if (shown.equals(text))
                    return 1;
            }
            *target = parseDouble(text);
            return 1;
        }
        case ValueText:
            if (to != from)
                *static_cast<String*>(to) = text;
            return 1;
        case ValueUnsigned: {
            String copy(text);
            copy.takeToNumber();
            *static_cast<unsigned*>(to) = copy.takeUnsigned();
            return 1;
        }
        default: return 0;
        }
    }
    case ValueUnsigned: {
        const unsigned v = *static_cast<const unsigned*>(from);
        switch (toKind) {
        case ValueInt: *static_cast<int*>(to) = static_cast<int>(v); return 1;
        case ValueDouble: *static_cast<double*>(to) = static_cast<double>(v); return 1;
        case ValueText: static_cast<String*>(to)->format(unsignedFormat.c_str(), v); return 1;
        case ValueUnsigned: *static_cast<unsigned*>(to) = v; return 1;
        default: return 0;
        }
    }
    default:
        return 0;
    }
}

bool ValueLink::isNumberText(const char* text) const
{
    if (!text)
        return true;
    const char separator = TheLocaleChars().decimal;
    const char* p = text;
    if (*p == '+' || *p == '-')
        ++p;
    const bool imperial = feetAndInches();
    int separators = 0;
    bool feet = false;
    bool inches = false;
    int blanksAfterFeet = 0;
    int dashesAfterFeet = 0;
    for (; *p; ++p) {
        const char c = *p;
        if (c >= '0' && c <= '9')
            continue;
        if (c == separator) {
            if (++separators > 1)
                return false;
            continue;
        }
        if (!imperial)
            return false;
        if (c == '\'') {
            if (feet || inches)
                return false;
            feet = true;
        } else if (c == '"') {
            if (inches)
                return false;
            inches = true;
        } else if (c == ' ') {
            if (!feet || ++blanksAfterFeet > 1)
                return false;
        } else if (c == '-') {
            if (!feet || ++dashesAfterFeet > 1)
                return false;
        } else {
            return false;
        }
    }
    return true;
}
