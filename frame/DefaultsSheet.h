#pragma once
// The defaults sheet (File > Settings > Defaults...): the editors of the duct component tables and the
// other shop tables on one sheet, each page over a working copy of its table that its own OK writes back
// and saves; the sheet's own OK does nothing more. Its close box asks as the options sheets' do.

#include "frame/SettingsSheet.h"

class TabbedTablePage;

class DefaultsSheet : public SettingsSheet {
public:
    // Page-selection flags: the three category tabs, and what the menu runs the sheet with (every bit but
    // the third category's).
    enum : int { CategoryFirst = 0x0020, CategorySecond = 0x0004, CategoryThird = 0x2000, MenuFlags = -8193 };

    DefaultsSheet(Window* parent, int flags);

    int pageFlags() const { return flags; }

    // The sheet's title: the menu's text without its dots, marked when nothing it changes can be saved.
    static String titleText(bool databaseLoaded, bool mayChangeTables);

protected:
    void saveFiles() override {}
    bool hasOwnFiles() const override { return false; }

private:
    void addTablePage(TabbedTablePage* page, int keptCategory = -1);

    int flags;
};
