#pragma once
// Small pieces of the readers of outside texts: keywords compared as the files' own programs compared them
// (ASCII letters in either case), and a value cut to what a message shows of it. Plain C++ only, for the
// parsers that are fuzzed natively.

#include <cctype>
#include <string>

inline bool SameNoCase(const std::string& text, const char* keyword)
{
    size_t i = 0;
    for (; keyword[i]; ++i)
        if (i >= text.size() ||
            std::toupper(static_cast<unsigned char>(text[i])) != std::toupper(static_cast<unsigned char>(keyword[i])))
            return false;
    return i == text.size();
}

inline bool StartsWithNoCase(const std::string& text, const char* prefix)
{
    for (size_t i = 0; prefix[i]; ++i)
        if (i >= text.size() ||
            std::toupper(static_cast<unsigned char>(text[i])) != std::toupper(static_cast<unsigned char>(prefix[i])))
            return false;
    return true;
}

// A value of the file as a message names it: enough to find it, control characters shown as '?'.
inline std::string ShownValue(const std::string& value)
{
    constexpr size_t Longest = 40;
    std::string shown = value.size() > Longest ? value.substr(0, Longest) + "..." : value;
    for (char& c : shown)
        if (static_cast<unsigned char>(c) < 32)
            c = '?';
    return shown;
}
