#pragma once
// The small modal dialog in which an item class lets the user pick one of a few alternatives (a
// construction variant, a style): a caption, a prompt and a drop-down list of dictionary texts. The
// current choice is preselected; OK leaves the chosen index in the caller's variable, Cancel leaves it.

#include "controls/FormDialog.h"
#include "foundation/String.h"
#include "items/model/OptionChoice.h"

class ComboBox;

class OptionChooserDialog : public FormDialog {
public:
    static constexpr int TemplateId = 3837;
    enum : int { ItemChoices = 3838, ItemPrompt = 3839 };
    // Ends the caller's list of message numbers.
    static constexpr int EndOfMessages = EndOfOptionMessages;

    // Callers pass dictionary texts as caption and prompt. messages and selection stay the caller's and
    // must outlive the dialog.
    OptionChooserDialog(Window* parent, const char* caption, const char* prompt, const int* messages, int* selection);

    // The title, the prompt, one entry per message in list order, the current choice selected (the first
    // entry for an index outside the list), the dialog centred on its owner.
    int onInit(WindowMessage& m) override;

    String caption;
    String prompt;
    const int* messages = nullptr;   // not owned
    int* selection = nullptr;        // not owned
    ComboBox* comboBox = nullptr;    // a child control of the dialog, made at initialisation
};

// The user's pick of one of the messages, asked with the dialog (no owner window); false when cancelled.
// selection is preselected and receives the pick.
bool ChooseOptionInDialog(const char* caption, const char* prompt, const int* messages, int& selection);

// The item model's windows in the programs' start-up: the dialog answers the item classes' option questions
// (ChooseOption, items/model/OptionChoice.h).
void InstallItemModelWindows();
