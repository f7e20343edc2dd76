#pragma once
// The layer page of the cutting options: the database's layer table on two tabs (cut layers with their
// tools; uncut layers with their on flags), a row per layer (number, on flag, colour, name, tool, delete)
// and a button that adds a layer to the tab shown. It edits a copy (LayerEditing); OK writes the copy
// into the database's table and saves it.

#include "controls/CaptionedDialog.h"
#include "foundation/DynPtrArray.h"
#include "foundation/String.h"
#include "tables/further/LayerEditing.h"

#include <memory>

class Bitmap;
class Multibox;

class LayerDialog : public CaptionedDialog {
public:
    static constexpr int TemplateId = 107;
    enum : int { ItemTabs = 3581, ItemGrid = 3582, ItemAddRow = 3583 };
    enum : int { ColumnNumber, ColumnOn, ColumnColour, ColumnName, ColumnTool, ColumnDelete, ColumnKinds };

    explicit LayerDialog(PropertySheet* sheet);
    ~LayerDialog() override;

    int onInit(WindowMessage& m) override;
    int validate() override;

    LayerEditing& editing() { return edit; }
    Multibox* grid() const { return table; }
    // The grid column of a kind of cell on the tab shown; -1 when the tab has none.
    int columnOf(int kind) const { return kind >= 0 && kind < ColumnKinds ? columns[kind] : -1; }
    // Shows the tab (0 cut layers, 1 uncut layers) as a click on it does.
    void selectTab(int tab);

private:
    int onTab(WindowMessage& m);
    int onAddRow(WindowMessage& m);
    int onCellChanged(WindowMessage& m);
    void placeGrid();
    void fillGrid();
    void followEnabled(int row);

    LayerEditing edit;
    Multibox* table = nullptr;   // a child of the page
    int columns[ColumnKinds] = {};
    DynPtrArray<String> toolTexts{true, 32};
    std::unique_ptr<Bitmap> unchecked, checked, deleteImage;
};
