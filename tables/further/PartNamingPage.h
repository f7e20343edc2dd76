#pragma once
// The part naming page of the cutting options: whether part naming applies, the search text and what
// becomes of the found text, the field separator, and the grid of elements (switch, field position,
// attribute, delete). It edits a copy of the database's settings; OK copies it back and saves
// PARTNAME.BRX (for a user who may change the tables).

#include "controls/CaptionedDialog.h"
#include "foundation/DynPtrArray.h"
#include "tables/further/PartNaming.h"

#include <memory>

class Bitmap;
class CheckBox;
class ComboBox;
class EditBox;
class Multibox;

class PartNamingPage : public CaptionedDialog {
public:
    static constexpr int TemplateId = 2118;
    enum : int {
        ItemEnabled = 3355, ItemUseAnyText = 3356, ItemSearchText = 3357, ItemKeepText = 3358, ItemAdd = 3359,
        ItemGrid = 3360, ItemSeparator = 3361, ItemRemoveSearchText = 3362
    };
    enum : int { ColumnNumber, ColumnEnabled, ColumnPosition, ColumnAttribute, ColumnDelete };

    explicit PartNamingPage(PropertySheet* sheet);
    ~PartNamingPage() override;

    int onInit(WindowMessage& m) override;
    int onSize(WindowMessage& m) override;
    int validate() override;

    const PartNaming& working() const { return copy; }
    Multibox* grid() const { return table; }

private:
    int onEnabled(WindowMessage& m);
    int onAdd(WindowMessage& m);
    int onCellChanged(WindowMessage& m);
    void rebuild();
    void followEnabled(int row);
    void followPageEnabled();

    PartNaming copy;
    int separator = 0;
    Multibox* table = nullptr;            // children of the page
    CheckBox* enabledBox = nullptr;
    CheckBox* switches[3] = {};
    EditBox* searchBox = nullptr;
    ComboBox* separatorBox = nullptr;
    DynPtrArray<String> attributeTexts{true, 16};
    std::unique_ptr<Bitmap> unchecked, checked, deleteImage;
};
