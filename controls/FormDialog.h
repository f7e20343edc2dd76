#pragma once
// The program's data-entry dialogs: on OK every bound control is checked; the first invalid one gets the
// focus and a warning beep and nothing is saved; otherwise every control writes its value into its
// variable and the dialog closes with accepted set.

#include "framework/Dialog.h"

class Control;

class FormDialog : public Dialog {
public:
    FormDialog(Window* parent, const ResourceRef& dialogTemplate, int wantOk, int wantCancel);

    int validate() override;
    // The control to blame on OK: an enabled, editable child control whose value fails its check.
    virtual Control* firstInvalidEditField();

    // The control to blame (nothing saved), or null after every child control saved its value.
    Control* invalidControl();
    // Loads every child control from its variable and answers the first whose check fails.
    Control* firstInvalidControl();

    // Set once OK passed; never cleared by the framework.
    int accepted = 0;
};
