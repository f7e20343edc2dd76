/*
 * Forwards the question to the installed chooseOption hook; without one it returns false and
 * leaves selection untouched.
 */
#include "items/model/OptionChoice.h"

#include "items/model/ItemModelHooks.h"

bool ChooseOption(const char* caption, const char* prompt, const int* messages, int& selection)
{
    if (auto hook = TheItemModelHooks().chooseOption)
        return hook(caption, prompt, messages, selection);
    return false;
}
