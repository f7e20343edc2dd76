#pragma once
// An item class's question to the user: one of a few alternatives (a construction variant, a style), as a
// list of dictionary texts. The item model asks it through its hooks: the programs' start-up installs the
// option chooser dialog (items/model/windows/OptionChooserDialog.h), the item harness its own answer.

// Ends an item class's list of message numbers.
constexpr int EndOfOptionMessages = 2147483647;

// The user's pick of one of the messages (a list ending with EndOfOptionMessages), through the item model's
// chooseOption hook; false when cancelled, or when nothing answers. selection is preselected and receives
// the pick.
bool ChooseOption(const char* caption, const char* prompt, const int* messages, int& selection);
