/*
 * Holds the foundation's replaceable services and what happens while no handler is installed.
 * Hooks and locale characters are single objects made at first use; messages and the working
 * folder ask the hook on each call, so a handler installed later takes over from then on.
 */
#include "foundation/Hooks.h"

#include <windows.h>

#include <cstdio>
#include <string>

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
    // The low four bits carry the buttons, the rest the icon: yes/no with a question icon is 0x24
    // and gives 4.
    switch (type & 0xF) {
    case HookAbortRetryIgnore: return AnswerAbort;
    case HookYesNoCancel:
    case HookYesNo: return AnswerYes;
    case HookRetryCancel: return AnswerCancel; // a retry loop must end when nobody answers
    default: return AnswerOk;
    }
}

static std::string& OwnWorkingFolder()
{
    static std::string folder;
    if (folder.empty()) {
        // The first call counts the ending zero, the second does not: for "C:\Work" they answer 8
        // and 7, so the second resize drops the zero.
        DWORD n = GetCurrentDirectoryA(0, nullptr);
        if (n > 0) {
            folder.resize(n);
            n = GetCurrentDirectoryA(n, folder.data());
            folder.resize(n);
        }
        for (char& c : folder)
            if (c == '\\')
                c = '/';
        if (folder.empty() || folder.back() != '/')
            folder += '/';
    }
    return folder;
}

const char* WorkingFolder()
{
    if (auto handler = TheFoundationHooks().workingFolder)
        return handler();
    return OwnWorkingFolder().c_str();
}

void SetWorkingFolder(const char* folder)
{
    if (auto handler = TheFoundationHooks().setWorkingFolder) {
        handler(folder);
        return;
    }
    std::string& own = OwnWorkingFolder();
    own = folder ? folder : "";
    for (char& c : own)
        if (c == '\\')
            c = '/';
    // A null or empty folder becomes "/", so the text is never left empty and the current
    // directory is not read again.
    if (own.empty() || own.back() != '/')
        own += '/';
}
