#include "foundation/Hooks.h"

#include <cstdio>

FoundationHooks& TheFoundationHooks()
{
    static FoundationHooks hooks;
    return hooks;
}

LocaleChars& TheLocaleChars()
{
    static LocaleChars chars;
    return chars;
}

int FoundationMessage(const char* text, const char* caption, unsigned type)
{
    if (auto handler = TheFoundationHooks().message)
        return handler(text, caption, type);
    std::fprintf(stderr, "%s: %s\n", caption ? caption : "", text ? text : "");
    switch (type & 0xF) {
    case HookAbortRetryIgnore: return AnswerAbort;
    case HookYesNoCancel:
    case HookYesNo: return AnswerYes;
    case HookRetryCancel: return AnswerCancel; // a retry loop must end when nobody answers
    default: return AnswerOk;
    }
}
