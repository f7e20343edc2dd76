#include "database/SetupSwitches.h"

#include "foundation/Archive.h"

void SetupSwitches::io(Archive& archive)
{
    ItemWindowSwitches& w = itemWindows;
    for (int32_t* field : {&w.showLockedOptions, &w.showKeepValueOptions, &w.showLockedParameters, &w.addItemsSwitch,
                           &w.automaticDxfExport})
        archive.ioInt(*field);
    archive.ioString(w.dxfFolder);
    archive.ioInt(w.digitizerSetting);
    archive.ioInt(w.playItemSounds);
    archive.ioInt(itemsView.duplicateNaming);
    archive.ioInt(itemsView.automaticPartCheck);
    for (int32_t* field : {&adding.autoNumberNames, &adding.numberReferences, &adding.numberReferencesToo,
                           &adding.saveAfterItems, &adding.saveAfterItemsCount, &adding.defaultMaterials,
                           &labels.nestLabelsWithParts, &labels.itemLabelsWithParts, &labels.itemLabelPerJobItem,
                           &labels.skipFillPartLabels, &slice.secondSliceLayer, &slice.sliceValuesOn})
        archive.ioInt(*field);
}
