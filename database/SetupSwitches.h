#pragma once
// The set-up's switches of the item windows, the items view, adding items, label printing and the part
// editor's slice: the set-up's fifth stored part, a part of its own so that older files end before it and
// read these defaults.

#include "foundation/String.h"

#include <cstdint>

class Archive;

// What the item windows read.
struct ItemWindowSwitches {
    int32_t showLockedOptions = 0;
    int32_t showKeepValueOptions = 0;
    int32_t showLockedParameters = 0;
    int32_t addItemsSwitch = 0;        // carried by the add request; flipped by command 7775
    int32_t automaticDxfExport = 0;
    String dxfFolder;                  // empty: the installation's DXF folder
    int32_t digitizerSetting = 0;      // -1 no tablet; 2 used without configuring its driver
    int32_t playItemSounds = 0;        // a selected catalogue item plays its sound
};

// What the job's items view reads.
struct ItemsViewSwitches {
    int32_t duplicateNaming = 0;       // Duplicate's first naming: 0 keep, 1 numbered, 2 from a list
    int32_t automaticPartCheck = 0;    // a change of specification runs the part check afterwards
};

// What adding items reads.
struct ItemAddingSwitches {
    int32_t autoNumberNames = 0;       // split items count their names up instead of taking a comma list
    int32_t numberReferences = 0;      // both on: split items count their reference texts up too
    int32_t numberReferencesToo = 0;
    int32_t saveAfterItems = 0;        // save the job once saveAfterItemsCount items were added
    int32_t saveAfterItemsCount = 0;
    int32_t defaultMaterials = 0;      // imported items without material take the job template's
};

// The four database switches of label printing.
struct LabelSwitches {
    int32_t nestLabelsWithParts = 0;  // part labels take the nest labels along, one before each sheet's parts
    int32_t itemLabelsWithParts = 0;  // part labels take the item labels along, one before each set of parts
    int32_t itemLabelPerJobItem = 0;  // a set is counted by the item's first part alone
    int32_t skipFillPartLabels = 0;   // parts nested as often as they fit get no label
};

// The part editor's slice settings the other parts of the set-up have no field for.
struct SliceSwitches {
    int32_t secondSliceLayer = 0;
    int32_t sliceValuesOn = 0;
};

struct SetupSwitches {
    ItemWindowSwitches itemWindows;
    ItemsViewSwitches itemsView;
    ItemAddingSwitches adding;
    LabelSwitches labels;
    SliceSwitches slice;

    void reset() { *this = SetupSwitches(); }
    // The fields in their stored order, into the archive's current part.
    void io(Archive& archive);
};
