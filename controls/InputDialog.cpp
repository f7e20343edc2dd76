/*
 * Asks for one value by turning a shared dialog template into the form that the constructor's
 * arguments call for. Each constructor stores one variable pointer and leaves the other two null,
 * and onInit tests these pointers to choose the input control. The template holds three
 * alternative inputs; the one in use is wrapped in a matching control object, and the rest are
 * hidden and disabled.
 */
#include "controls/InputDialog.h"

#include "controls/ComboBox.h"
#include "controls/EditBox.h"

#include <windows.h>

namespace {

// The drop-down list or editable combo of the template, filled with the choices and showing the variable:
// its item when one matches (without regard to case), else (editable) the text itself.
ComboBox* choiceField(InputDialog* dialog, int itemId, String* variable, DynPtrArray<String>* choices, bool editable)
{
    ComboBox* combo = editable ? static_cast<ComboBox*>(new EditComboBox(dialog, itemId, static_cast<String*>(nullptr)))
                               : new ComboBox(dialog, itemId, static_cast<String*>(nullptr));
    // The choices go in before load, so that the variable's value has items to be matched against.
    combo->addItems(choices);
    combo->bindString(variable);
    combo->load();
    if (editable && combo->handle()) {
        // A start of -1 searches the whole list from its first item. The search ignores case, so
        // "red" in the variable selects an item "Red".
        const LRESULT found = SendMessageA(combo->handle(), CB_FINDSTRINGEXACT, static_cast<WPARAM>(-1),
                                           reinterpret_cast<LPARAM>(variable->c_str()));
        if (found != CB_ERR)
            combo->setCurSel(static_cast<int>(found));
    }
    return combo;
}

} // namespace

// The variable and the choice list are kept as pointers and must outlive the dialog's use of them.
InputDialog::InputDialog(Window* parent, const char* captionText, const char* promptText, String* variable,
                         DynPtrArray<String>* choiceList, bool canEdit)
    : FormDialog(parent, ResourceRef(TemplateId), 1, 1), caption(captionText), prompt(promptText),
      stringVariable(variable), choices(choiceList), editable(canEdit ? 1 : 0)
{
}

// The limits and the format are only stored here; NumberEdit receives them in onInit.
InputDialog::InputDialog(Window* parent, const char* captionText, const char* promptText, double* variable,
                         int numberWidth, int numberDecimals, double low, double high)
    : FormDialog(parent, ResourceRef(TemplateId), 1, 1), caption(captionText), prompt(promptText),
      doubleVariable(variable), width(numberWidth), decimals(numberDecimals), minimum(low), maximum(high)
{
}

// A step of 0 gives a plain integer field, any other value a SpinEdit.
InputDialog::InputDialog(Window* parent, const char* captionText, const char* promptText, int* variable, int low,
                         int high, int stepValue)
    : FormDialog(parent, ResourceRef(TemplateId), 1, 1), caption(captionText), prompt(promptText),
      intVariable(variable), intMinimum(low), intMaximum(high), step(stepValue)
{
}

int InputDialog::onInit(WindowMessage&)
{
    HWND h = handle();
    setText(caption.c_str());
    SetDlgItemTextA(h, ItemPrompt, prompt.c_str());

    // Stays 0 when the variable pointer is null, and then all three inputs are hidden.
    int shown = 0;
    // A drop-down list needs both a variable and choices; without choices the text falls through
    // to the plain edit field, whatever editable says.
    if (stringVariable && choices && !editable) {
        choiceField(this, ItemDropList, stringVariable, choices, false);
        shown = ItemDropList;
    } else if (stringVariable && choices) {
        choiceField(this, ItemComboEdit, stringVariable, choices, true);
        shown = ItemComboEdit;
    } else if (stringVariable) {
        new EditBox(this, ItemEdit, stringVariable);
        shown = ItemEdit;
    } else if (doubleVariable) {
        new NumberEdit(this, ItemEdit, doubleVariable, width, decimals, minimum, maximum, NumberPlain);
        shown = ItemEdit;
    } else if (intVariable && step) {
        new SpinEdit(this, ItemEdit, intVariable, intMinimum, intMaximum, step);
        shown = ItemEdit;
    } else if (intVariable) {
        new IntEdit(this, ItemEdit, intVariable, intMinimum, intMaximum, nullptr);
        shown = ItemEdit;
    }
    const int inputs[3] = {ItemEdit, ItemComboEdit, ItemDropList};
    for (int item : inputs) {
        if (item == shown)
            continue;
        wrapItem(item);
        if (HWND input = GetDlgItem(h, item)) {
            // Hiding alone would leave the control enabled, so it is disabled as well.
            ShowWindow(input, SW_HIDE);
            EnableWindow(input, FALSE);
        }
    }
    centre(true);
    return 1;
}
