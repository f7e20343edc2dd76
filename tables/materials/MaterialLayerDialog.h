#pragma once
// Adds a material layer to a supplier item: the material it prices (or any material), its discount, and
// the layer whose table it starts from, with or without that layer's values.

#include "controls/FormDialog.h"
#include "foundation/String.h"

#include <vector>

class MaterialTable;
class SupplierItem;

// The names offered: "any material" (message 4315) first when the item has exactly one layer, then every
// present sheet material. materials may be null.
std::vector<String> MaterialLayerNames(const SupplierItem& item, const MaterialTable* materials);
// The layer the dialog adds: a name equal to message 4315 (ignoring case) is stored empty; a copied layer
// without keepValues has every cell 0 and its keys kept. Answers the new layer's index.
int AddMaterialLayer(SupplierItem& item, const String& name, double discount, int copyLayer, bool keepValues);
// The text a layer shows: its material, message 4315 when empty.
String MaterialLayerText(const SupplierItem& item, int layer);

class MaterialLayerDialog : public FormDialog {
public:
    static constexpr int TemplateId = 4192;
    enum : int { ItemName = 5553, ItemDiscount = 5554, ItemCopy = 5555, ItemKeep = 5556 };

    // item: not owned; the layer is added on OK. materials: may be null.
    MaterialLayerDialog(Window* owner, SupplierItem& item, int currentLayer, const MaterialTable* materials);

    int onInit(WindowMessage& m) override;
    int validate() override;

    // After OK: the layer added, -1 before.
    int added = -1;
    String name;
    double discount = 0;
    int copyLayer = -1;
    int keepValues = 0;

private:
    SupplierItem& item;
    std::vector<String> names;
};
