#include "windows/items/MaterialGaugeDialog.h"

#include "database/Database.h"
#include "foundation/Dictionary.h"
#include "frame/ItemCollection.h"
#include "jobs/JobItem.h"
#include "jobs/JobPart.h"
#include "tables/materials/Material.h"
#include "tables/materials/MaterialPickers.h"
#include "tables/materials/MaterialTable.h"

#include <windows.h>

namespace {
constexpr int MsgMaterialCaption = 1778;
constexpr int MsgItemsWithoutMaterial = 1623;
}  // namespace

MaterialGaugeDialog::MaterialGaugeDialog(Window* owner, int material, int gauge, std::vector<JobItem*> items)
    : FormDialog(owner, ResourceRef(TemplateId), 1, 1), material(material), gauge(gauge), items(std::move(items))
{
    setFlags(DialogCentre);
}

MaterialGaugeDialog::MaterialGaugeDialog(Window* owner, int material, int gauge,
                                         const std::vector<ItemCollection*>& collections)
    : MaterialGaugeDialog(owner, material, gauge, std::vector<JobItem*>())
{
    for (ItemCollection* collection : collections)
        if (collection)
            for (JobItem* item : collection->items)
                if (item)
                    items.push_back(item);
}

bool MaterialGaugeDialog::lacksMaterial(const JobItem& item)
{
    return item.usesMaterial() && (item.material < 0 || item.gauge < 0);
}

String MaterialGaugeDialog::countText() const
{
    int lacking = 0;
    int all = 0;
    for (JobItem* item : items)
        if (item) {
            ++all;
            if (lacksMaterial(*item))
                ++lacking;
        }
    String text;
    text.format("%i/%i %s:", lacking, all, DictionaryText(MsgItemsWithoutMaterial));
    return text;
}

int MaterialGaugeDialog::applyChoice()
{
    int given = 0;
    for (JobItem* item : items) {
        if (!item || !lacksMaterial(*item))
            continue;
        item->material = material;
        item->gauge = gauge;
        for (JobPart* part : item->parts)
            if (part && !part->isInsulation()) {
                part->material = material;
                part->gauge = gauge;
            }
        ++given;
    }
    return given;
}

int MaterialGaugeDialog::onInit(WindowMessage&)
{
    setText(DictionaryText(MsgMaterialCaption));
    SetDlgItemTextA(handle(), ItemCount, countText().c_str());
    new MaterialGaugeComboBox(this, ItemChoice, &material, &gauge, MaterialsOf(GetDatabase()), MaterialSheet, false);
    return 1;
}

int MaterialGaugeDialog::validate()
{
    const int kept = FormDialog::validate();
    if (kept)
        return kept;
    // Without a choice nothing is given: the dialog stays, as for any field that does not validate.
    if (material < 0 || gauge < 0) {
        MessageBeep(MB_ICONWARNING);
        return 1;
    }
    applyChoice();
    return 0;
}
