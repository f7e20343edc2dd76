#pragma once
// Find-and-replace in the names of several item files: the find text and its replacement. OK writes both
// into the caller's variables (the form dialog rule).

#include "controls/FormDialog.h"
#include "foundation/String.h"

class RenameItemsDialog : public FormDialog {
public:
    static constexpr int TemplateId = 4187;
    enum : int { ItemFind = 5524, ItemReplace = 5525 };

    RenameItemsDialog(Window* parent, String* find, String* replace);

    int onInit(WindowMessage& m) override;

private:
    String* find;
    String* replace;
};
