#pragma once
// The currency page of the set-up sheet: one grid row per entry of the set-up's currency list (code,
// name, prefix, suffix, rate; the first row is the base currency, whose rate is not edited). It edits
// copies; a code the program knows fills in the row's name and symbols. OK writes the copies back.

#include "controls/CaptionedDialog.h"
#include "foundation/DynPtrArray.h"
#include "foundation/String.h"
#include "tables/further/Currencies.h"

class Multibox;
class Setup;

class CurrencyDialog : public CaptionedDialog {
public:
    static constexpr int TemplateId = 2117;
    enum : int { ItemNote = 3342, ItemGrid = 3338 };
    enum : int { ColumnCode, ColumnName, ColumnPrefix, ColumnSuffix, ColumnRate };

    CurrencyDialog(PropertySheet* sheet, Setup& setup);
    ~CurrencyDialog() override;

    int onInit(WindowMessage& m) override;
    int validate() override;

    const CurrencyEditing& editing() const { return edit; }
    Multibox* grid() const { return table; }

private:
    int onCellChanged(WindowMessage& m);
    void fillRows();

    Setup& setup;
    CurrencyEditing edit;
    Multibox* table = nullptr;   // a child of the page
    DynPtrArray<String> codes{true, 8};
};
