#pragma once
// Numbers in the text of outside files (parts lists, tagged-text jobs, the older part files), read so
// that a value is taken only when it is exactly what the file says, and turned into integer fields only
// when it fits them. Plain C++ only, so the readers built on it are fuzzed natively too.
//
// The stored files of the system itself keep String::takeDecimal, which reads up to the first character
// that is no digit: older files rely on that, outside files must not.

#include <cstddef>
#include <string>

// The whole field as one finite number, blanks and tabs at both ends aside: an optional sign, digits with
// at most one '.' as the decimal separator (whatever the user's format), and an optional exponent ("1.5e3",
// "1.2E+03"). One pair of double quotes around it is the spreadsheet's quoting and is taken off. False (value
// 0) for an empty field, a word, a number followed by anything else, or one past what a double holds.
bool ReadWholeNumber(const char* text, size_t length, double& value);
bool ReadWholeNumber(const std::string& text, double& value);

// The integer part of value when that lies within lowest ... highest; false (result untouched) for a value
// outside, infinite or not a number, so no conversion of a double to an int is ever left undefined.
bool IntegerInRange(double value, int lowest, int highest, int& result);

// The working range of the plane geometry, in the drawing's own units (a thousand kilometres in millimetres):
// a coordinate or size past it is no sheet-metal part's, and the sums that areas, lengths and extents are
// made of would overflow to infinity. The readers of outside drawings, nests and programs refuse such a
// value as they refuse one that is not finite.
constexpr double CoordinateLimit = 1.0e9;
inline bool WithinCoordinateLimit(double value)
{
    return value >= -CoordinateLimit && value <= CoordinateLimit;
}
