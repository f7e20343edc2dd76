#pragma once
// The supplier page: the suppliers with their percentage, each supplier's items with their reference,
// measures, units, per-measure flag and notes, and each item's material layers with their discounts and
// price tables. It edits a working copy of the shown item and writes it back when another item or
// supplier is shown, before printing and on OK. Without user right 2 it opens read-only and saves nothing.

#include "controls/CaptionedDialog.h"
#include "tables/materials/SupplierItem.h"

class ComboBox;
class EditBox;
class IconStatic;
class NumberEdit;
class PriceGrid;
class PropertySheet;
class RadioGroup;
class SupplierComboBox;
class SupplierItemComboBox;
class SupplierTable;
class TablePrintout;
class UnitComboBox;
struct NewRecordChoice;

class SupplierTableDialog : public CaptionedDialog {
public:
    static constexpr int TemplateId = 4121;
    enum : int {
        ItemSuppliers = 5184, ItemNewSupplier = 5185, ItemDeleteSupplier = 5186, ItemPercentage = 5187,
        ItemItems = 5090, ItemNewItem = 5091, ItemDeleteItem = 5092, ItemReference = 5268, ItemColumnKind = 5093,
        ItemRowKind = 5094, ItemColumnMatch = 5286, ItemRowMatch = 5287, ItemColumnUnit = 5098, ItemRowUnit = 5099,
        ItemPerGroup = 5173, ItemPerItem = 5171, ItemPerMeasure = 5172, ItemNotes = 5237, ItemGroup = 5095,
        ItemPrintTable = 5295, ItemPrintItem = 5296, ItemLayers = 5851, ItemAddLayer = 5853, ItemRenameLayer = 5880,
        ItemRemoveLayer = 5854, ItemDiscount = 5100, ItemMultiply = 5852, ItemAdd = 5857, ItemGrid = 5860
    };

    // table: not owned. supplier and item: 1-based, 0 for the first present one.
    SupplierTableDialog(PropertySheet* sheet, SupplierTable& table, bool saveOnOk, bool addRemove, bool readOnly,
                        int supplier, int item);

    int onInit(WindowMessage& m) override;
    int onSize(WindowMessage& m) override;
    // When every field passed: the page into the table, and saved with the save-on-OK flag.
    int validate() override;
    // The sheet's extra button applies the page as OK does, and the sheet stays open.
    int onExtraButton() override;

    // The page's commands once their questions are answered.
    void showSupplier(int index);
    void showItem(int index);
    void showLayer(int layer);
    int addSupplier();
    bool removeSupplier();
    // The item the new-record answer makes, added to the shown supplier and shown.
    int addItem(const NewRecordChoice& choice, const SupplierItem* source);
    bool removeItem();
    // What the material layer dialog answered; the new layer is shown.
    int addLayer(const String& name, double discount, int copyLayer, bool keepValues);
    bool renameLayer(const String& typed);
    // Refused (with a beep) for the only layer.
    bool removeLayer();
    // A factor of 1 or an amount of 0 changes nothing; the marks stay either way.
    void adjust(bool multiply, double value);
    // The page stored, then the printout of every supplier or of the shown one (onlyItem: of its shown item).
    void printout(TablePrintout& out, bool all, bool onlyItem);

    bool isReadOnly() const { return readOnly; }
    int shownSupplier() const { return supplier; }
    int shownItem() const { return item; }
    int shownLayer() const { return layer; }
    const SupplierItem& workingCopy() const { return working; }
    PriceGrid* grid() const { return priceGrid; }

private:
    int onSupplierChosen(WindowMessage& m);
    int onItemChosen(WindowMessage& m);
    int onLayerChosen(WindowMessage& m);
    int onNewSupplier(WindowMessage& m);
    int onDeleteSupplier(WindowMessage& m);
    int onNewItem(WindowMessage& m);
    int onDeleteItem(WindowMessage& m);
    int onKindChosen(WindowMessage& m);
    int onUnitChosen(WindowMessage& m);
    int onAddLayer(WindowMessage& m);
    int onRenameLayer(WindowMessage& m);
    int onRemoveLayer(WindowMessage& m);
    int onAdjust(WindowMessage& m);
    int onPrint(WindowMessage& m);
    void storePage();
    void storeLayer();
    void loadItemControls();
    void fillLayers();
    void fillSuppliers();
    void updateControls();
    void arrange();

    SupplierTable& table;   // not owned
    bool saveOnOk;
    bool addRemove;
    bool readOnly;
    int supplier = 0;
    int item = 0;
    int layer = 0;
    int chosenSupplier = 0;
    int chosenItem = 0;
    int chosenLayer = 0;
    double percentage = 0;
    double discount = 0;
    bool loading = false;
    bool built = false;
    SupplierItem working;
    SupplierComboBox* suppliers = nullptr;   // children of the page
    SupplierItemComboBox* items = nullptr;
    NumberEdit* percentEdit = nullptr;
    EditBox* referenceEdit = nullptr;
    ComboBox* columnKinds = nullptr;
    ComboBox* rowKinds = nullptr;
    ComboBox* columnMatches = nullptr;
    ComboBox* rowMatches = nullptr;
    UnitComboBox* columnUnits = nullptr;
    UnitComboBox* rowUnits = nullptr;
    RadioGroup* perMeasure = nullptr;
    IconStatic* notes = nullptr;
    ComboBox* layers = nullptr;
    NumberEdit* discountEdit = nullptr;
    PriceGrid* priceGrid = nullptr;
};
