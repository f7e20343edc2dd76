#pragma once
// Lets the user pick and order the columns of a selection set: the catalogue's fields as a tree on the
// left, the chosen columns on the right, buttons to add, remove and move a column. The dialog edits a
// working copy; OK (of the dialog, or of the sheet it is a page of) copies it back and binds it.

#include "controls/CaptionedDialog.h"
#include "database/SelectionSet.h"

#include <windows.h>

#include <vector>

class ListBox;

class PropertySheet;

class SelectionDialog : public CaptionedDialog {
public:
    static constexpr int TemplateId = 4128;
    enum : int {
        ItemTree = 5164,
        ItemColumns = 5165,
        ItemUp = 5166,
        ItemDown = 5167,
        ItemAdd = 5168,
        ItemRemove = 5169,
        ItemProperties = 5170,
        ItemOwnColumns = 5333
    };

    // title null: "Selected Fields".
    SelectionDialog(Window* parent, SelectionSet& set, const char* title = nullptr);
    // A page of the sheet, the title on its tab.
    SelectionDialog(PropertySheet* sheet, SelectionSet& set, const char* title = nullptr);
    ~SelectionDialog() override;

    int onInit(WindowMessage& m) override;
    int validate() override;
    // The sheet's defaults button: the catalogue's default columns.
    int onExtraButton() override;
    // Whether OK wrote back a set that differs from the one given.
    bool changed() const { return setChanged; }

    const SelectionSet& workingSet() const { return working; }
    // The set was replaced from outside (another page of the sheet loaded other columns): the working copy
    // starts again from it.
    void reload();

private:
    int onAdd(WindowMessage& m);
    int onRemove(WindowMessage& m);
    int onUp(WindowMessage& m);
    int onDown(WindowMessage& m);
    int onSelection(WindowMessage& m);
    int onTreeNotify(WindowMessage& m);
    void fillColumns(int select);
    void updateButtons();
    int selectedTreeField() const;

    SelectionSet& target;
    SelectionSet working;
    bool setChanged = false;
    String title;
    ListBox* columnList = nullptr; // a child of the dialog
    std::vector<HICON> buttonIcons; // owned
};
