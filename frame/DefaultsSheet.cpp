/*
 * Fills one settings sheet with its pages, all in the constructor, so the order of the calls there
 * is the order in which the pages are added. Pages with category tabs go through addTablePage,
 * which hands them the sheet's flags first; the rest are added directly. Two things vary the set
 * of pages: the flags and whether the database has a material table.
 */
#include "frame/DefaultsSheet.h"

#include "database/Database.h"
#include "database/DatabaseHooks.h"
#include "foundation/Dictionary.h"
#include "frame/TakeoffDefaultsPage.h"
#include "frame/TakeoffOptionsPage.h"
#include "tables/components/AncillaryPage.h"
#include "tables/components/NotchTableDialog.h"
#include "tables/further/ComponentEditors.h"
#include "tables/further/DiameterEditors.h"
#include "tables/further/FurtherEditors.h"
#include "tables/further/SilencerEditors.h"
#include "tables/further/SpecificationPage.h"
#include "tables/further/SplitterEditors.h"
#include "tables/further/StiffenerEditors.h"
#include "tables/materials/FacingEditors.h"
#include "tables/materials/Material.h"
#include "tables/materials/MaterialDialog.h"
#include "tables/materials/MaterialTable.h"

namespace {

enum : int { DefaultsTextTitle = 1162 };
// The sheet's size and the smallest it may be dragged to, in dialog units.
constexpr int DefaultsInitialWidth = 268, DefaultsInitialHeight = 268;
constexpr int DefaultsMinimumWidth = 212, DefaultsMinimumHeight = 100;

} // namespace

String DefaultsSheet::titleText(bool databaseLoaded, bool mayChangeTables)
{
    return markedTitle(DefaultsTextTitle, databaseLoaded, mayChangeTables);
}

void DefaultsSheet::addTablePage(TabbedTablePage* page, int keptCategory)
{
    // The page gets its categories before the sheet takes it; a keptCategory of -1, the default,
    // names no category to keep.
    page->setCategoryFlags(flags, keptCategory);
    addPage(page);
}

DefaultsSheet::DefaultsSheet(Window* parent, int pageFlags)
    : SettingsSheet(parent, DefaultsTextTitle, IntPair(DefaultsInitialWidth, DefaultsInitialHeight),
                    IntPair(DefaultsMinimumWidth, DefaultsMinimumHeight)),
      flags(pageFlags)
{
    // The seams page keeps the first category whatever the flags.
    addTablePage(new SeamTablePage(this), 0);
    addTablePage(new ConnectorTablePage(this));
    addTablePage(new StiffenerTablePage(this));
    addTablePage(new SplitterTablePage(this));
    addTablePage(new AirturnTablePage(this));
    addTablePage(new SupportTablePage(this));
    addPage(new NotchTableDialog(this));
    addPage(new SpecificationPage(this, nullptr, -1));
    // The menu's flags, -8193, have every bit but 0x2000, so 0x0004 is set and this page appears;
    // flags of 0x0020 alone leave it out.
    if (flags & CategorySecond)
        addPage(new AncillaryPage(this));
    addPage(new DiameterSizesPage(this));
    // Both material pages take the table by reference, so without one they are left out together,
    // while the pages after them are still added.
    if (MaterialTable* materials = MaterialsOf(GetDatabase())) {
        addPage(new MaterialDialog(this, *materials, MaterialInsulation, flags, -1));
        addPage(new MaterialTablePage(this, *materials));
    }
    addPage(new TakeoffDefaultsPage(this, GetDatabase().takeoff()));
    addPage(new TakeoffOptionsPage(this, GetDatabase().takeoff()));
    addTablePage(new DamperTablePage(this));
    addTablePage(new SilencerPage(this));
    setFitsLargestPage(true);
}
