/*
 * Builds the three options sheets and writes their files. Each constructor fetches records from
 * the database, makes the pages that edit them and adds those its flags and the available tables
 * allow. saveFiles goes back to the database for the records, not to the pages, so what a page
 * edited must be in those records by the time it runs. Every save result is handed to count. A
 * flag bit has meaning only within its own sheet: 0x0100 brings the colours in the set-up sheet
 * but the layers in the cutting sheet.
 */
#include "frame/OptionsSheets.h"

#include "barcodes/BarcodeSettings.h"
#include "barcodes/BarcodeSettingsPage.h"
#include "costing/ServiceOptions.h"
#include "costing/tables/CostTablePages.h"
#include "costing/tables/EntryListPages.h"
#include "costing/tables/NotesPage.h"
#include "costing/tables/ServiceOrderPage.h"
#include "costing/tables/ServiceRecordPage.h"
#include "database/Database.h"
#include "database/DatabaseHooks.h"
#include "database/DatabaseTableType.h"
#include "database/Setup.h"
#include "database/SetupPages.h"
#include "foundation/Dictionary.h"
#include "nesting/AutoNestEngine.h"
#include "nesting/NestOptions.h"
#include "nesting/windows/NestOptionPages.h"
#include "tables/further/CurrencyDialog.h"
#include "tables/further/CustomLeadsDialog.h"
#include "tables/further/LayerDialog.h"
#include "tables/further/PartNamingPage.h"
#include "tables/further/TextAttributePage.h"
#include "tables/machines/ColourEditorPage.h"
#include "tables/machines/CutPathOptionsPage.h"
#include "tables/machines/LayerAssignmentPage.h"
#include "tables/machines/LeadSetPage.h"
#include "tables/machines/LeadTable.h"
#include "tables/machines/ToolDefaults.h"
#include "tables/machines/ToolDefaultsDialog.h"
#include "tables/materials/CostTable.h"
#include "tables/materials/MaterialDialog.h"
#include "tables/materials/MaterialTable.h"
#include "tables/materials/NoteTable.h"

#include <vector>

namespace {

enum : int { TextOptionNotes = 172, TextOptionCostNotes = 10403, TextOptionNesting = 10412 };

// Size and minimum size as handed to SettingsSheet. The wide pair differs only in the first
// number, 230 against 180; the cutting sheet passes one pair for both.
const IntPair WideSheet(230, 222), WideSheetMinimum(180, 222), CuttingSheet(212, 225);

} // namespace

// ------------------------------------------------------------------------------------------------
// Set-up options

SetupOptionsSheet::SetupOptionsSheet(Window* parent, unsigned pageFlags)
    : SettingsSheet(parent, TitleText, WideSheet, WideSheetMinimum), flags(pageFlags)
{
    Database& database = GetDatabase();
    Setup& setup = database.setup();
    addPage(new SetupGeneralPage(this, setup, SetupFullEdit, flags));
    addPage(new CurrencyDialog(this, setup));
    // Without a material table the sheet opens without this page; the pages after it do not depend
    // on it.
    if (MaterialTable* materials = MaterialsOf(database))
        addPage(new MaterialDialog(this, *materials, MaterialSheet, int(flags), -1));
    addPage(new NotesPage(this, NotesOf(database), DictionaryText(TextOptionNotes)));
    if (flags & PagesCutPaths)
        addPage(new CutPathOptionsPage(this, setup));
    // Either bit brings the page, so a caller asking for nesting alone (0x0002) still gets the
    // colours.
    if (flags & (PagesColours | PagesNesting))
        addPage(new ColourEditorPage(this, ColoursOf(database)));
    if (flags & PagesPrintAndBarcode) {
        addPage(new SetupPrintPage(this, setup));
        addPage(new BarcodeSettingsPage(this, &BarcodeSettingsOf(database), 1, !UserHasRights(RightChangeTables)));
    }
    if (flags & PagesNesting) {
        // The names are collected first because AddNestOptionPages takes the filled list.
        std::vector<String> strategies;
        AutoNestStrategyNames(strategies);
        // Beside the set-up's own General page the nesting's is named for what it holds.
        AddNestOptionPages(*this, InstalledNestOptions(), strategies)->setCaption(DictionaryText(TextOptionNesting));
    }
    if (flags & PagesCostTables)
        AddCostTablePages(*this, CostsOf(database), 0, TextOptionCostNotes);
    setFitsLargestPage(true);
}

void SetupOptionsSheet::saveFiles()
{
    Database& database = GetDatabase();
    count(database.setup().save());
    count(InstalledNestOptions().save(1));
    // The cost table is written under the same flag that added its pages, and passed over when the
    // database has none. The set-up, nesting and barcode saves run whatever the flags were.
    if (flags & PagesCostTables)
        if (CostTable* costs = CostsOf(database))
            count(costs->save());
    count(BarcodeSettings::save(BarcodeSettingsOf(database), DatabaseFilePath(BarcodeSettings::FileName).c_str()));
}

// ------------------------------------------------------------------------------------------------
// Cutting options

CuttingOptionsSheet::CuttingOptionsSheet(Window* parent, unsigned pageFlags)
    : SettingsSheet(parent, TitleText, CuttingSheet, CuttingSheet), flags(pageFlags)
{
    Database& database = GetDatabase();
    // The two lead page pointers are set only in this branch; without the flag customLeadsPage()
    // and leadSetPage() return null.
    if (flags & PagesLeads) {
        // The three pages share copies: a custom lead made on the first is offered on the lead sets at once,
        // and the lead sets being edited are the ones the tool defaults offer.
        customLeads = new CustomLeadsDialog(this);
        addPage(customLeads);
        // Takes the address of the leads inside the first page's editing copy, so that page must
        // be made first and must last as long as this one uses them.
        leadSets = new LeadSetPage(this, &customLeads->editing().leads());
        addPage(leadSets);
        addPage(new ToolDefaultsDialog(this, ToolDefaultsOf(database), leadSets->editing().working));
    }
    if (flags & PagesLayers) {
        addPage(new SetupGeometryPage(this, database.setup()));
        layers = new LayerDialog(this);
        addPage(layers);
        // Points at the slots in the layer page's working copy, not at the database's layers,
        // hence the layer page is made before it.
        addPage(new LayerAssignmentPage(this, false, &layers->editing().working.slots()));
        addPage(new TextAttributePage(this));
        addPage(new PartNamingPage(this));
    }
    setFitsLargestPage(true);
}

void CuttingOptionsSheet::saveFiles()
{
    Database& database = GetDatabase();
    // Saved here as well as by the set-up sheet, since the geometry page works on the same set-up
    // record; it is written even when the layer pages were left out.
    count(database.setup().save());
    if (flags & PagesLeads)
        count(LeadsOf(database).save());
}

// ------------------------------------------------------------------------------------------------
// Cost options

CostOptionsSheet::CostOptionsSheet(Window* parent, unsigned)
    : SettingsSheet(parent, TitleText, WideSheet, WideSheetMinimum)
{
    // A database without service options gives a sheet with no pages, and saveFiles then writes
    // nothing.
    if (ServiceOptions* options = ServiceOptionsOf(GetDatabase())) {
        // This page gets the same lists[1] that the reserved list page below is given, so both
        // refer to one list.
        addPage(new ServiceRecordPage(this, options->records, &options->lists[1], -1));
        addPage(new FixedEntryListPage(this, &options->lists[2]));
        addPage(new EntryListPage(this, &options->lists[0]));
        addPage(new ReservedEntryListPage(this, &options->lists[1]));
        addPage(new ServiceOrderPage(this, options->order));
    }
    setFitsLargestPage(true);
}

void CostOptionsSheet::saveFiles()
{
    if (ServiceOptions* options = ServiceOptionsOf(GetDatabase()))
        count(options->save());
}
