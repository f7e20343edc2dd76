/*
 * Sets the caption and binds one edit box to each of the caller's two strings through the pointers
 * kept here, so both strings must outlive the dialog.
 */
#include "windows/items/RenameItemsDialog.h"

#include "controls/EditBox.h"
#include "foundation/Dictionary.h"

namespace {
constexpr int MsgRenameCaption = 279;
}

RenameItemsDialog::RenameItemsDialog(Window* parent, String* find, String* replace)
    : FormDialog(parent, ResourceRef(TemplateId), 1, 1), find(find), replace(replace)
{
    setFlags(DialogCentre);
}

int RenameItemsDialog::onInit(WindowMessage&)
{
    setText(DictionaryText(MsgRenameCaption));
    new EditBox(this, ItemFind, find);
    new EditBox(this, ItemReplace, replace);
    return 1;
}
