#include "foundation/NumberText.h"

#include <charconv>
#include <cmath>
#include <system_error>

namespace {

bool IsNumberBlank(char c)
{
    return c == ' ' || c == '\t';
}

bool IsNumberDigit(char c)
{
    return c >= '0' && c <= '9';
}

// The length of the number's form from begin (sign, digits, one point, exponent), or 0 when it is no
// number; negativeExponent tells whether the exponent is below zero.
size_t NumberForm(const char* begin, const char* end, bool& negativeExponent)
{
    const char* at = begin;
    negativeExponent = false;
    if (at < end && (*at == '+' || *at == '-'))
        ++at;
    size_t digits = 0;
    while (at < end && IsNumberDigit(*at))
        ++at, ++digits;
    if (at < end && *at == '.') {
        ++at;
        while (at < end && IsNumberDigit(*at))
            ++at, ++digits;
    }
    if (digits == 0)
        return 0;
    if (at < end && (*at == 'e' || *at == 'E')) {
        ++at;
        if (at < end && (*at == '+' || *at == '-'))
            negativeExponent = *at++ == '-';
        size_t exponentDigits = 0;
        while (at < end && IsNumberDigit(*at))
            ++at, ++exponentDigits;
        if (exponentDigits == 0)
            return 0;
    }
    return size_t(at - begin);
}

}  // namespace

bool ReadWholeNumber(const char* text, size_t length, double& value)
{
    value = 0;
    if (!text)
        return false;
    const char* begin = text;
    const char* end = text + length;
    while (begin < end && IsNumberBlank(*begin))
        ++begin;
    while (end > begin && IsNumberBlank(end[-1]))
        --end;
    if (end - begin >= 2 && *begin == '"' && end[-1] == '"') {
        ++begin;
        --end;
        while (begin < end && IsNumberBlank(*begin))
            ++begin;
        while (end > begin && IsNumberBlank(end[-1]))
            --end;
    }
    bool negativeExponent = false;
    if (begin == end || NumberForm(begin, end, negativeExponent) != size_t(end - begin))
        return false;
    // The conversion itself knows no leading '+'; the form above has been checked whole already.
    const char* digits = *begin == '+' ? begin + 1 : begin;
    double parsed = 0;
    const auto [stop, error] = std::from_chars(digits, end, parsed, std::chars_format::general);
    if (error == std::errc::result_out_of_range) {
        // Smaller than a double holds is nothing a drawing or a list can mean but 0; larger is refused.
        if (!negativeExponent)
            return false;
        parsed = 0;
    } else if (error != std::errc() || stop != end || !std::isfinite(parsed)) {
        return false;
    }
    value = parsed;
    return true;
}

bool ReadWholeNumber(const std::string& text, double& value)
{
    return ReadWholeNumber(text.data(), text.size(), value);
}

bool IntegerInRange(double value, int lowest, int highest, int& result)
{
    if (!std::isfinite(value))
        return false;
    const double whole = std::trunc(value);
    // Compared as doubles before any cast: every int is exactly a double.
    if (whole < double(lowest) || whole > double(highest))
        return false;
    result = static_cast<int>(whole);
    return true;
}
