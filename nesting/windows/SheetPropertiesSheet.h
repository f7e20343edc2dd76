#pragma once
// The sheet properties dialog: one sheet's name, material, gauge and size, or a stored remnant taken in its
// place, with the sheet's strip and sheet-edge pages. A used sheet shows its size read only. With a remnant
// record the page edits a stored remnant's name and count as well.

#include "controls/CaptionedDialog.h"
#include "controls/PropertySheet.h"
#include "foundation/Point3.h"
#include "foundation/String.h"

#include <memory>
#include <vector>

class ComboBox;
class EditBox;
class GaugeComboBox;
class MaterialComboBox;
class MaterialTable;
class RemnantRecord;
class Sheet;

// The size a sheet page starts with: the outline's, or without an outline the gauge's first stock size, or
// 1500 x 3000 when the gauge has none.
Size SheetPageStartSize(const Sheet& sheet, const MaterialTable* table);
// The stock sizes offered for a material and gauge, in the gauge's order.
std::vector<Size> SheetStockSizes(const MaterialTable* table, int material, int gauge);
// A stock size as the list shows it: width, " x ", length.
String SheetStockSizeText(const Size& size);

class SheetPage : public CaptionedDialog {
public:
    static constexpr int TemplateId = 4086;
    static constexpr int CaptionText = 264;
    enum : int {
        ItemName = 5339, ItemMaterial = 4842, ItemGauge = 4847, ItemWidth = 4840, ItemLength = 4841,
        ItemStockSizes = 4958, ItemCount = 5340, ItemCountLabel = 5341, ItemRemnant = 4843
    };
    SheetPage(PropertySheet* sheet, Sheet& edited, bool materialFree);
    // Editing a stored remnant's record: its name and count too.
    SheetPage(PropertySheet* sheet, Sheet& edited, RemnantRecord& record, bool materialFree);
    ~SheetPage() override;

    int onInit(WindowMessage& m) override;
    int validate() override;

    // Bases the sheet on the stored remnant of the path, as the remnant button does with the chosen one:
    // refused (message 581) when the material is fixed and the remnant has another. 1 when taken.
    int takeRemnant(const char* path);
    // No remnant button: the page answers a size and takes no stored sheet.
    void hideRemnantButton() { remnantButton = false; }
    const Size& size() const { return shownSize; }
    const String& name() const { return shownName; }
    bool isConfirmed() const { return confirmed; }

private:
    int onMaterialChanged(WindowMessage& m);
    int onRemnantButton(WindowMessage& m);
    int onStockChosen(WindowMessage& m);
    void fillStockSizes();
    void refreshSize();

    Sheet& sheet;
    RemnantRecord* record = nullptr;   // not owned
    std::unique_ptr<Sheet> picked;     // the stored remnant taken with the button
    bool materialFree;
    bool remnantButton = true;
    String shownName;
    int material = -1;
    int gauge = -1;
    int count = 1;
    Size shownSize;
    std::vector<Size> sizes;
    bool refilling = false;
    int chosenStock = -1;
    bool confirmed = false;
    ComboBox* stock = nullptr;
    MaterialComboBox* materials = nullptr;
    GaugeComboBox* gauges = nullptr;
    EditBox* widthEdit = nullptr;
    EditBox* lengthEdit = nullptr;
    EditBox* nameEdit = nullptr;
};

class SheetPropertiesSheet : public PropertySheet {
public:
    static constexpr int NameText = 8324;
    static constexpr int UsedSheetText = 579;
    // Editing a sheet, or asking a run's sheet size: then only the size counts, and the sheet shows its
    // page alone, without the remnant button.
    enum Use { EditSheet, SizeQuestion };
    // title: null for "Sheet" and the sheet's name.
    SheetPropertiesSheet(Window* owner, Sheet& sheet, bool materialFree, const char* title, Use use = EditSheet);
    // A used sheet's information box, then the sheet modally. True after OK.
    bool confirm();

    SheetPage* sheetPage() const { return sheetPageObject; }

private:
    Sheet& sheet;
    SheetPage* sheetPageObject = nullptr;
};
