#pragma once
// The page of the chain and bridge settings: the two values of a chain record, of a bridge record, or of
// both (the set-up's defaults). One record alone always shows in the upper group, so a page opened on one
// bridge link does not look empty at the top. The page edits working copies and writes them back on OK.

#include "controls/CaptionedDialog.h"
#include "tables/machines/LinkSettings.h"

class NumberEdit;
class PropertySheet;

class LinkSettingsDialog : public CaptionedDialog {
public:
    static constexpr int TemplateId = 2049;
    static constexpr int CaptionText = 1690;
    enum : int {
        ItemChainGroup = 2888, ItemChainSize = 2886, ItemChainOvercut = 2887,
        ItemChainSizeLabel = 2889, ItemChainOvercutLabel = 2890,
        ItemBridgeGroup = 2893, ItemBridgeSize = 2891, ItemBridgeOvercut = 2892,
        ItemBridgeSizeLabel = 2894, ItemBridgeOvercutLabel = 2895
    };

    // Either record may be absent; those given are written on OK only.
    LinkSettingsDialog(PropertySheet* sheet, ChainSettings* chain, BridgeSettings* bridge);

    int onInit(WindowMessage& m) override;
    int validate() override;

private:
    ChainSettings* chain;     // not owned
    BridgeSettings* bridge;   // not owned
    ChainSettings chainCopy;
    BridgeSettings bridgeCopy;
};
