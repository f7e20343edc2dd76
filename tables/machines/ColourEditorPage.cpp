/*
 * Lets the user edit a colour table through a private copy that is taken in the constructor.
 * onInit fills the list with pointers into that copy, and validate writes the copy back once the
 * dialog's own checks have passed. Layout runs both at the end of onInit and on every size
 * message. The right to change tables decides whether the list is active and whether the result is
 * saved.
 */
#include "tables/machines/ColourEditorPage.h"

#include "controls/ColourListBox.h"
#include "database/DatabaseHooks.h"
#include "foundation/Dictionary.h"

#include <windows.h>

namespace {

enum : int { ColourList = 2739 };

// A rectangle in the page's dialog units as pixels.
RECT DialogRect(HWND page, int left, int top, int right, int bottom)
{
    RECT r{left, top, right, bottom};
    MapDialogRect(page, &r);
    return r;
}

}  // namespace

ColourEditorPage::ColourEditorPage(Window* parent, ColourTable& editedTable)
    : CaptionedDialog(parent, ResourceRef(TemplateId), 1, 1), edited(editedTable)
{
    working.assign(edited);
}

ColourEditorPage::ColourEditorPage(PropertySheet* sheet, ColourTable& editedTable)
    : CaptionedDialog(sheet, ResourceRef(TemplateId), TheDictionary().text(CaptionText)), edited(editedTable)
{
    working.assign(edited);
}

int ColourEditorPage::onInit(WindowMessage&)
{
    colourList = new ColourListBox(this, ColourList, &selected);
    Dictionary& dictionary = TheDictionary();
    for (int i = 0; i < working.count(); ++i) {
        int32_t label = i < int(working.labels.size()) ? working.labels[std::size_t(i)] : 0;
        const String* key = working.names.at(i);
        // An entry without a label (a key of a newer version) shows its key.
        const char* text = label > 0 ? dictionary.text(label) : (key ? key->c_str() : "");
        // The list item carries the address of a colour inside working.colours, so that vector
        // must not grow or be assigned while the list is in use. An entry with no colour at its
        // position carries null.
        Colour* colour = i < int(working.colours.size()) ? &working.colours[std::size_t(i)] : nullptr;
        colourList->addItem(text, reinterpret_cast<intptr_t>(colour));
    }
    colourList->load();
    // On a sheet OK and Cancel are the sheet's own.
    if (propertySheet())
        for (int id : {IDOK, IDCANCEL})
            if (HWND button = GetDlgItem(handle(), id))
                DestroyWindow(button);
    if (!UserHasRights(RightChangeTables))
        colourList->setInactive(true);
    arrange();
    return 1;
}

int ColourEditorPage::onSize(WindowMessage& m)
{
    CaptionedDialog::onSize(m);
    arrange();
    return 0;
}

void ColourEditorPage::arrange()
{
    HWND page = handle();
    // A size message can arrive before onInit has created the list; onInit calls arrange itself
    // once the list is loaded.
    if (!page || !colourList || !colourList->handle())
        return;
    RECT client;
    GetClientRect(page, &client);
    // Right and bottom are read as a width and a height measured from zero, not as the far corner
    // of a rectangle starting at the margin.
    RECT margin = DialogRect(page, 4, 4, 50, 14);   // the margin, and a button's size
    int buttonWidth = margin.right, buttonHeight = margin.bottom;
    // On a sheet the buttons are the sheet's: the list takes their room.
    int bottom = propertySheet() ? client.bottom : client.bottom - margin.top - buttonHeight - margin.top;
    // For a dialog 300 pixels high with a margin of 6 and buttons of 23, bottom is 300 - 6 - 23 -
    // 6 = 265 and the list is 259 high.
    MoveWindow(colourList->handle(), margin.left, margin.top, client.right - 2 * margin.left,
               bottom - margin.top, TRUE);
    int x = client.right - margin.left;
    // Buttons are placed from right to left, so Cancel ends up outermost. With a client width of
    // 400, a margin of 8 and buttons 75 wide, Cancel starts at 317 and OK at 234. On a sheet both
    // were destroyed in onInit and are skipped.
    for (int id : {IDCANCEL, IDOK}) {
        x -= buttonWidth;
        if (HWND button = GetDlgItem(page, id))
            MoveWindow(button, x, client.bottom - margin.top - buttonHeight, buttonWidth, buttonHeight, TRUE);
        x -= margin.left;
    }
}

int ColourEditorPage::validate()
{
    // A nonzero result from the base class ends here, leaving the edited table untouched.
    int refused = CaptionedDialog::validate();
    if (refused)
        return refused;
    edited.assign(working);
    if (UserHasRights(RightChangeTables))
        edited.save();
    return 0;
}
