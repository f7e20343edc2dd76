#pragma once
// The value conventions shared by parameters, options and the item base.
//
// A parameter or option value of 1e6 or more is special value n = value - 1e6: entry n of its list of
// special values (dictionary message numbers). 1e6 itself, entry 0, means "not given" throughout the item
// model. Lists handed to the setters end with -1 (message lists) or 2147483647 (index lists).

#include <cstdint>
#include <vector>

constexpr double SpecialValueBase = 1000000.0;
// The text item classes give the "not given" entry.
constexpr int32_t NotGivenMessage = 553;
constexpr int32_t MessageListEnd = -1;
constexpr int32_t IndexListEnd = 2147483647;
// An override value of an item that is not set.
constexpr double UnsetOverride = 2147483647.0;

// The open maximum of range options and the start of minimum searches.
inline double NoUpperLimit()
{
    return 2147483647.0;
}

// What a value measures: a plain number (angle, count, percent), a length, or a length whose values of 0
// and below are codes (and so are never converted).
enum : int32_t { UnitKindPlain = 0, UnitKindLength = 1, UnitKindLengthOrCode = 2 };

// Lengths are written into item classes in millimetres and converted once for imperial databases.
constexpr double MillimetresToInches = 0.04;

// The entries of a message list ended by -1; none for a null list.
inline std::vector<int32_t> MessagesOf(const int32_t* list)
{
    std::vector<int32_t> messages;
    for (const int32_t* message = list; message && *message != MessageListEnd; ++message)
        messages.push_back(*message);
    return messages;
}
