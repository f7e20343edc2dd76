/*
 * Registers a record form field whose build function adds silencer, infill material and facing
 * combo boxes, bound directly to the shown item's silencer reference.
 */
#include "jobs/windows/SilencerFormField.h"

#include "database/Database.h"
#include "controls/ComboBox.h"
#include "database/RecordFormPanel.h"
#include "framework/LayoutRule.h"
#include "jobs/JobItem.h"
#include "tables/components/SilencerReference.h"
#include "tables/further/SilencerEditors.h"
#include "tables/materials/Material.h"
#include "tables/materials/MaterialPickers.h"
#include "tables/materials/MaterialTable.h"

#include <windows.h>

namespace {

constexpr int SilencerFormField = 491;
constexpr unsigned SilencerFieldStyle = WS_CHILD | WS_TABSTOP | WS_VSCROLL | CBS_DROPDOWNLIST;

bool BuildSilencerFormField(FormFieldBuild& b)
{
    // A record that is not a job item, or an item without a silencer, gets no editors; false tells
    // the caller that nothing was built.
    auto* item = dynamic_cast<JobItem*>(&b.record);
    SilencerReference* reference = item ? item->silencer : nullptr;
    if (!reference || !b.record.offersField(SilencerFormField))
        return false;
    b.add(new SilencerComboBox(&b.panel, b.rule(), SilencerFieldStyle, b.nextId++, &reference->silencerIndex, nullptr,
                               true, reference),
          true);
    b.add(new MaterialComboBox(&b.panel, b.rule(), SilencerFieldStyle, b.nextId++, &reference->materialIndex,
                               MaterialsOf(GetDatabase()), nullptr, MaterialInsulation, true),
          true);
    // The facing from the material table's extra list, the none facing first.
    auto* facings = new ComboBox(&b.panel, b.rule(), SilencerFieldStyle, b.nextId++, &reference->facingIndex);
    // Rows stand for their data, the facing's table slot, and not for their position. Slot 0 is
    // added by itself and empty slots are skipped: with slot 2 empty, the third row still stores
    // 3.
    facings->setByData(true);
    if (const MaterialTable* table = MaterialsOf(GetDatabase())) {
        facings->addString(table->extraRecord(0, false)->name.c_str(), 0);
        for (int i = 1; i <= table->facingCount(); ++i)
            if (const Facing* facing = table->facingSlot(i))
                facings->addString(facing->name.c_str(), i);
    }
    // Loaded after the rows are in, so the stored slot can be found among them.
    facings->load();
    b.add(facings, true);
    return true;
}

}  // namespace

void RegisterSilencerFormField()
{
    RegisterFormField({SilencerFormField, &BuildSilencerFormField, &OpenSilencerPage});
}
