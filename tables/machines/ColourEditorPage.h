#pragma once
// The colour page: one line per colour of the table, its label's text beside a disc of its colour; choosing a
// line opens the colour chooser. It edits a working copy and writes it back on OK, saving COLOURS.BRX when
// the user may change the tables; without that right the list only shows the colours.
//
// It runs as a page of the set-up options, or as a dialog of its own with OK and Cancel below the list.

#include "controls/CaptionedDialog.h"
#include "tables/machines/ColourTable.h"

class ColourListBox;

class ColourEditorPage : public CaptionedDialog {
public:
    static constexpr int TemplateId = 2036;

    static constexpr int CaptionText = 1423;

    // edited stays the caller's. The dialog of its own:
    ColourEditorPage(Window* parent, ColourTable& edited);
    // A page of a sheet, whose OK and Cancel are the sheet's:
    ColourEditorPage(PropertySheet* sheet, ColourTable& edited);

    int onInit(WindowMessage& m) override;
    // The list fills the page less a margin of 4 dialog units, the buttons keep to the bottom right.
    int onSize(WindowMessage& m) override;
    // When every field passed: the working copy into the edited table, saved with the right to change the
    // tables.
    int validate() override;

    const ColourTable& copy() const { return working; }
    ColourListBox* list() const { return colourList; }

private:
    void arrange();

    ColourTable& edited;   // not owned
    ColourTable working;
    int selected = 0;
    ColourListBox* colourList = nullptr;   // a child of the page
};
