#pragma once
// The text attribute mapping page of the cutting options: the enabled switch, and one grid row per entry
// (its number, its switch, its prefix, the attribute it gives, a delete button). It edits a copy of the
// database's table; OK writes the copy back and saves it, for a user with the right to change the tables.

#include "controls/CaptionedDialog.h"
#include "foundation/DynPtrArray.h"
#include "foundation/String.h"
#include "tables/further/TextAttributeTable.h"

#include <memory>

class Bitmap;
class CheckBox;
class Multibox;

class TextAttributePage : public CaptionedDialog {
public:
    static constexpr int TemplateId = 2107;
    enum : int { ItemEnabled = 3363, ItemAddRow = 3250, ItemGrid = 3252 };
    enum : int { ColumnNumber, ColumnEnabled, ColumnText, ColumnAttribute, ColumnDelete };

    explicit TextAttributePage(PropertySheet* sheet);
    ~TextAttributePage() override;

    int onInit(WindowMessage& m) override;
    int validate() override;

    const TextAttributeTable& working() const { return copy; }
    Multibox* grid() const { return table; }

private:
    int onCellChanged(WindowMessage& m);
    int onAddRow(WindowMessage& m);
    int onEnabled(WindowMessage& m);
    void rebuild();
    // The row's cells but its switch follow its entry's enabled flag.
    void followEnabled(int row);
    // The add button and the grid follow the table's enabled flag.
    void followTableEnabled();

    TextAttributeTable copy;
    Multibox* table = nullptr;       // a child of the page
    CheckBox* enabledBox = nullptr;  // a child of the page
    DynPtrArray<String> attributeTexts{true, 16};
    std::unique_ptr<Bitmap> unchecked, checked, deleteImage;
};
