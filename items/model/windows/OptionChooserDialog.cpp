/*
 * Lets the user pick one entry from a list of dictionary messages. ChooseOptionInDialog runs the
 * dialog on the caller's variable, onInit fills the combo box bound to it, and the installer puts
 * the function in a hook.
 */
#include "items/model/windows/OptionChooserDialog.h"

#include "controls/ComboBox.h"
#include "controls/StaticText.h"
#include "foundation/Dictionary.h"
#include "items/model/ItemModelHooks.h"

OptionChooserDialog::OptionChooserDialog(Window* parent, const char* captionText, const char* promptText,
                                         const int* messageList, int* chosen)
    : FormDialog(parent, ResourceRef(TemplateId), 1, 1), caption(captionText), prompt(promptText),
      messages(messageList), selection(chosen)
{
}

int OptionChooserDialog::onInit(WindowMessage&)
{
    setText(caption.c_str());
    auto* promptLine = new StaticText(this, ItemPrompt);
    promptLine->setText(prompt);
    comboBox = new ComboBox(this, ItemChoices, selection);
    int count = 0;
    for (const int* m = messages; m && *m != EndOfMessages; ++m, ++count)
        comboBox->insertText(TheDictionary().text(*m), count);
    // With four entries, a selection of 4 or -1 falls back to entry 0, as does a null pointer. The
    // upper bound is the count from the loop, so the list must be filled first.
    const int current = selection ? *selection : 0;
    comboBox->setCurSel(current >= 0 && current < count ? current : 0);
    centre(true);
    return 0;
}

bool ChooseOptionInDialog(const char* caption, const char* prompt, const int* messages, int& selection)
{
    OptionChooserDialog dialog(nullptr, caption, prompt, messages, &selection);
    dialog.run(1);
    return dialog.accepted != 0;
}

void InstallItemModelWindows()
{
    TheItemModelHooks().chooseOption = ChooseOptionInDialog;
}
