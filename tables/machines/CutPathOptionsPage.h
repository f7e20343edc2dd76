#pragma once
// The set-up sheet's cut path page: the chain and bridge values every link drawn on a sheet starts from,
// which the set-up keeps (SETUP.BRX) and which no other page edits.

#include "tables/machines/LinkSettingsDialog.h"

class PropertySheet;
class Setup;

class CutPathOptionsPage : public LinkSettingsDialog {
public:
    CutPathOptionsPage(PropertySheet* sheet, Setup& setup);
};
