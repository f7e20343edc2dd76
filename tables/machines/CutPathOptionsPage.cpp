/*
 * Hands the set-up's chain and bridge settings to the link dialog, null where a cast fails.
 */
#include "tables/machines/CutPathOptionsPage.h"

#include "database/Setup.h"

CutPathOptionsPage::CutPathOptionsPage(PropertySheet* sheet, Setup& setup)
    : LinkSettingsDialog(sheet, dynamic_cast<ChainSettings*>(setup.chainSettings),
                         dynamic_cast<BridgeSettings*>(setup.bridgeSettings))
{
}
