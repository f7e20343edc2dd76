#include "foundation/Hooks.h"

#include <gtest/gtest.h>

// Without a user to answer, a box must still answer with one of its own buttons, and a retry loop must end.
TEST(FoundationMessage, DefaultAnswersAreButtonsOfTheBox)
{
    struct Case { unsigned type; int answer; } cases[] = {
        {HookOk | HookIconError, AnswerOk},   {HookOkCancel, AnswerOk},   {HookYesNo, AnswerYes},
        {HookYesNoCancel, AnswerYes},         {HookRetryCancel, AnswerCancel},
        {HookAbortRetryIgnore, AnswerAbort},
    };
    for (const Case& c : cases)
        EXPECT_EQ(FoundationMessage("text", "caption", c.type), c.answer) << c.type;
}

TEST(FoundationMessage, InstalledHandlerAnswers)
{
    static int calls;
    TheFoundationHooks().message = [](const char*, const char*, unsigned) { ++calls; return int(AnswerNo); };
    EXPECT_EQ(FoundationMessage("t", "c", HookYesNo), AnswerNo);
    TheFoundationHooks().message = nullptr;
    EXPECT_EQ(calls, 1);
}
