#pragma once
// The defaults sheet (File > Settings > Defaults...): the editors of the duct component tables and the
// other shop tables on one sheet, each page over a working copy of its table that its own OK writes back
// and saves; the sheet's own OK does nothing more.

#include "controls/PropertySheet.h"
#include "foundation/String.h"

class DefaultsSheet : public PropertySheet {
public:
    // Page-selection flags: the three category tabs, and what the menu runs the sheet with (every bit but
    // the third category's).
    enum : int { CategoryFirst = 0x0020, CategorySecond = 0x0004, CategoryThird = 0x2000, MenuFlags = -8193 };

    DefaultsSheet(Window* parent, int flags);

    int pageFlags() const { return flags; }

    // The sheet's title: the menu's text without its dots, marked when nothing it changes can be saved.
    static String titleText(bool databaseLoaded, bool mayChangeTables);

private:
    int flags;
};
