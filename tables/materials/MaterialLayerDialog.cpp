/*
 * Collects the names and copy sources for a new layer, shows them in a form and, once the form's
 * own checks pass, adds the layer to the supplier item. The name list is built from the item when
 * the dialog is constructed, and onInit binds each control to a field. The item stays untouched
 * until validate passes those fields to AddMaterialLayer.
 */
#include "tables/materials/MaterialLayerDialog.h"

#include "controls/Button.h"
#include "controls/ComboBox.h"
#include "controls/EditBox.h"
#include "database/ValueTable.h"
#include "foundation/Dictionary.h"
#include "tables/materials/Material.h"
#include "tables/materials/MaterialTable.h"
#include "tables/materials/SupplierItem.h"

#include <windows.h>

namespace {
enum : int { TextLayerCaption = 4323, TextLayerAnyMaterial = 4315, TextLayerNone = 38 };
}  // namespace

std::vector<String> MaterialLayerNames(const SupplierItem& item, const MaterialTable* materials)
{
    std::vector<String> names;
    if (item.layerCount() == 1)
        names.emplace_back(DictionaryText(TextLayerAnyMaterial));
    if (materials)
        materials->namesOfKind(names, MaterialSheet);
    return names;
}

int AddMaterialLayer(SupplierItem& item, const String& name, double discount, int copyLayer, bool keepValues)
{
    const bool any = name.equalsNoCase(DictionaryText(TextLayerAnyMaterial));
    const bool copies = copyLayer >= 0 && copyLayer < item.layerCount();
    // An index outside the existing layers counts as no copy: with two layers, copyLayer 1 is
    // passed on while 2 becomes -1. keepValues then has no effect, since only a copied table is
    // cleared.
    const int layer = item.addLayer(any ? "" : name.c_str(), discount, copies ? copyLayer : -1);
    if (copies && !keepValues)
        item.table(layer).fill(0, -1);
    return layer;
}

String MaterialLayerText(const SupplierItem& item, int layer)
{
    // The index is checked against materialNames itself, so a layer without an entry there reads
    // as any material.
    const bool named = layer >= 0 && layer < int(item.materialNames.size()) && !item.materialNames[size_t(layer)].isEmpty();
    return named ? item.materialNames[size_t(layer)] : String(DictionaryText(TextLayerAnyMaterial));
}

MaterialLayerDialog::MaterialLayerDialog(Window* owner, SupplierItem& edited, int currentLayer,
                                         const MaterialTable* materials)
    : FormDialog(owner, ResourceRef(TemplateId), 1, 1), copyLayer(currentLayer), item(edited),
      names(MaterialLayerNames(edited, materials))
{
    // front() on an empty list is undefined; without names the field stays empty.
    if (!names.empty())
        name = names.front();
}

int MaterialLayerDialog::onInit(WindowMessage&)
{
    SetWindowTextA(handle(), DictionaryText(TextLayerCaption));
    auto* nameBox = new ComboBox(this, ItemName, &name);
    for (const String& n : names)
        nameBox->addString(n.c_str(), 0);
    nameBox->load();
    (new NumberEdit(this, ItemDiscount, &discount, 1, 4, 0, 100))->load();
    auto* copyBox = new ComboBox(this, ItemCopy, &copyLayer);
    // The none entry takes position 0 and layer 0 position 1, so copyLayer has to come from the
    // item data.
    copyBox->setByData(true);
    copyBox->addString(DictionaryText(TextLayerNone), -1);
    for (int layer = 0; layer < item.layerCount(); ++layer)
        copyBox->addString(MaterialLayerText(item, layer).c_str(), layer);
    copyBox->load();
    (new CheckBox(this, ItemKeep, &keepValues))->load();
    return 1;
}

int MaterialLayerDialog::validate()
{
    const int refused = FormDialog::validate();
    if (refused)
        return refused;
    // Reached only after the base class accepts; a refusal leaves added at -1.
    added = AddMaterialLayer(item, name, discount, copyLayer, keepValues != 0);
    return 0;
}
