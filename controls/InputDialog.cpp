#include "controls/InputDialog.h"

#include "controls/EditBox.h"

#include <windows.h>

namespace {

// A combo box of the template bound to a String: filled with the choices, saving the text it shows.
class ChoiceField : public Control {
public:
    ChoiceField(Window* dialog, int itemId, String* variable, DynPtrArray<String>* choices)
        : Control(dialog, itemId, CBN_SETFOCUS, CBN_KILLFOCUS, ValueText)
    {
        setControlClass("COMBOBOX");
        if (handle() && choices)
            for (String* choice : *choices)
                if (choice)
                    SendMessageA(handle(), CB_ADDSTRING, 0, reinterpret_cast<LPARAM>(choice->c_str()));
        if (variable) {
            bindString(variable);
            load();
        }
    }

    int load() override
    {
        const int answer = ValueLink::load();
        if (!handle())
            return answer;
        const LRESULT found = SendMessageA(handle(), CB_FINDSTRINGEXACT, static_cast<WPARAM>(-1),
                                           reinterpret_cast<LPARAM>(textValue.c_str()));
        if (found != CB_ERR)
            SendMessageA(handle(), CB_SETCURSEL, static_cast<WPARAM>(found), 0);
        else
            SetWindowTextA(handle(), textValue.c_str());
        return answer;
    }

    int save() override
    {
        textValue = text();
        return ValueLink::save();
    }
};

} // namespace

InputDialog::InputDialog(Window* parent, const char* captionText, const char* promptText, String* variable,
                         DynPtrArray<String>* choiceList, bool canEdit)
    : FormDialog(parent, ResourceRef(TemplateId), 1, 1), caption(captionText), prompt(promptText),
      stringVariable(variable), choices(choiceList), editable(canEdit ? 1 : 0)
{
}

InputDialog::InputDialog(Window* parent, const char* captionText, const char* promptText, double* variable,
                         int numberWidth, int numberDecimals, double low, double high)
    : FormDialog(parent, ResourceRef(TemplateId), 1, 1), caption(captionText), prompt(promptText),
      doubleVariable(variable), width(numberWidth), decimals(numberDecimals), minimum(low), maximum(high)
{
}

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

    int shown = 0;
    if (stringVariable && choices && !editable) {
        new ChoiceField(this, ItemDropList, stringVariable, choices);
        shown = ItemDropList;
    } else if (stringVariable && choices) {
        new ChoiceField(this, ItemComboEdit, stringVariable, choices);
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
            ShowWindow(input, SW_HIDE);
            EnableWindow(input, FALSE);
        }
    }
    centre(true);
    return 1;
}
