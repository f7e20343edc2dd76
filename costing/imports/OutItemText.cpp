/*
 * Turns the raw bytes of an older items file into cleaned lines and range-checked whole numbers.
 * OutFileLines does the splitting; ReadOutCount reads a text through LegacyNumber and tells a
 * number, a blank and a refusal apart. No state is kept between calls.
 */
#include "costing/imports/OutItemText.h"

#include "foundation/NumberText.h"

#include <charconv>
#include <cmath>
#include <cstring>

bool LegacyNumber(const char* text, double& value)
{
    if (!text)
        return false;
    while (*text == ' ' || *text == '\t')
        ++text;
    // from_chars takes no leading '+', so one is stepped over first.
    if (*text == '+')
        ++text;
    const char* end = text + std::strlen(text);
    auto [stop, error] = std::from_chars(text, end, value);
    // from_chars also accepts "inf" and "nan"; the finite test turns them away.
    if (error != std::errc() || stop == text || !std::isfinite(value)) {
        value = 0;
        return false;
    }
    return true;
}

std::vector<std::string> OutFileLines(const std::string& bytes)
{
    std::vector<std::string> lines;
    size_t start = 0;
    while (start < bytes.size()) {
        size_t end = bytes.find('\n', start);
        if (end == std::string::npos)
            end = bytes.size();
        std::string text;
        for (size_t i = start; i < end; ++i) {
            const unsigned char c = static_cast<unsigned char>(bytes[i]);
            if (c >= 32 || c == '\t')
                text.push_back(char(c));
        }
        const size_t first = text.find_first_not_of(" \t");
        if (first == std::string::npos)
            text.clear();
        else
            text = text.substr(first, text.find_last_not_of(" \t") - first + 1);
        lines.push_back(std::move(text));
        start = end + 1;
    }
    return lines;
}

OutCount ReadOutCount(const char* text, int lowest, int highest, int& result)
{
    result = 0;
    double value = 0;
    if (LegacyNumber(text, value))
        return IntegerInRange(value, lowest, highest, result) ? OutCount::Read : OutCount::Refused;
    // With no number on the line, a range of 0 to 10 gives Blank and a range of 1 to 10 gives
    // Refused.
    return lowest <= 0 && highest >= 0 ? OutCount::Blank : OutCount::Refused;
}
