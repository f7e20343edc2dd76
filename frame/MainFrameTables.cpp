// The settings commands on the shop's own tables: the suppliers, time and cost tables on one sheet, the
// address book, the seam list, the database check and the user's password; and the print list of the
// focused table.

#include "frame/MainFrame.h"

#include "frame/OptionsSheets.h"

#include "controls/PropertySheet.h"
#include "controls/UserList.h"
#include "costing/tables/CostEditorKit.h"
#include "costing/tables/CostTablePages.h"
#include "database/Database.h"
#include "database/DatabaseCheckDialog.h"
#include "database/DatabaseHooks.h"
#include "database/Setup.h"
#include "database/SetupPages.h"
#include "foundation/Dictionary.h"
#include "framework/User.h"
#include "jobs/JobItem.h"
#include "jobs/windows/ItemDefaultsPage.h"
#include "jobs/windows/OversizeDialogs.h"
#include "tables/further/RenameSet.h"
#include "tables/materials/CustomFieldEditors.h"
#include "tables/materials/CustomFields.h"
#include "tables/materials/MaterialTable.h"
#include "layouts/TablePrintList.h"
#include "tables/materials/AddressDialog.h"
#include "tables/materials/CostTable.h"
#include "tables/materials/SupplierTable.h"
#include "tables/materials/SupplierTableDialog.h"
#include "tables/materials/TimeTable.h"
#include "tables/materials/TimeTableDialog.h"

#include <windows.h>

#include <memory>

namespace {

enum : int { TextCompanyAddress = 865, TextSuppliersAndCosts = 9940, TextReadOnly = 1407, TextApply = 163, TextCostNotes = 10403 };
// Room for the supplier page, the largest of the sheet's pages.
constexpr int SupplierSheetWidth = 700, SupplierSheetHeight = 560;

// A table page of the sheet whose Apply saves what it shows: from then on a Cancel goes back to that.
template <class Page, class Table>
class AppliedTablePage : public Page {
public:
    template <class... Rest>
    AppliedTablePage(Table& kept, PropertySheet* sheet, Table& table, Rest... rest)
        : Page(sheet, table, rest...), kept(kept), live(table)
    {
    }
    int onExtraButton() override
    {
        const int refused = Page::onExtraButton();
        if (!refused)
            kept.assign(live);
        return refused;
    }

private:
    Table& kept;
    Table& live;
};

// A table as the sheet found it; put back unless the sheet was accepted.
template <class Table>
struct KeptTable {
    Table* live = nullptr;
    std::unique_ptr<Table> kept;

    template <class... Made>
    KeptTable(Table* table, Made... made) : live(table)
    {
        if (live) {
            kept = std::make_unique<Table>(made...);
            kept->assign(*live);
        }
    }
    void putBack()
    {
        if (live && kept)
            live->assign(*kept);
    }
};

} // namespace

int MainFrame::editSupplierTables()
{
    if (job.opened && job.header.archive && !job.canModify(handle()))
        return 0;
    Database& database = GetDatabase();
    const bool mayChange = !database.isNotLoaded() && UserHasRights(RightChangeTables);
    String title(DictionaryText(TextSuppliersAndCosts));
    // The menu text's dots are the menu's, not the sheet's.
    while (!title.isEmpty() && title.lastChar() == '.')
        title.dropRight(1);
    if (!mayChange)
        title.appendFormat(" (%s)", DictionaryText(TextReadOnly));

    KeptTable<SupplierTable> suppliers(SuppliersOf(database));
    KeptTable<TimeTable> fabrication(FabricationTimesOf(database), TimeTable::FabricationInfo);
    KeptTable<TimeTable> installation(InstallationTimesOf(database), TimeTable::InstallationInfo);
    // The names before the pages run, so that renamed suppliers, price lists and time tables reach the
    // stored item files and jobs.
    RenameSet renames;
    if (mayChange) {
        if (suppliers.live)
            renames.snapshotSuppliers(*suppliers.live);
        if (fabrication.live)
            renames.snapshotFTimes(*fabrication.live);
        if (installation.live)
            renames.snapshotETimes(*installation.live);
    }
    PropertySheet sheet(this, title.c_str(), PSH_NOAPPLYNOW, true);
    // Each table page saves its own table on OK, as it does elsewhere; the cost pages work on copies.
    if (suppliers.live)
        sheet.addPage(new AppliedTablePage<SupplierTableDialog, SupplierTable>(*suppliers.kept, &sheet, *suppliers.live,
                                                                               true, true, !mayChange, 0, 0));
    for (KeptTable<TimeTable>* times : {&fabrication, &installation})
        if (times->live)
            sheet.addPage(new AppliedTablePage<TimeTableDialog, TimeTable>(*times->kept, &sheet, *times->live, true,
                                                                           true, !mayChange, 0));
    CostTable* costs = CostsOf(database);
    AddCostTablePages(sheet, costs, 0, TextCostNotes);
    sheet.setExtraButton(DictionaryText(TextApply));
    sheet.setInitialSize(IntPair(SupplierSheetWidth, SupplierSheetHeight));
    sheet.run(1);
    if (!sheet.allAccepted()) {
        suppliers.putBack();
        fabrication.putBack();
        installation.putBack();
        return 1;
    }
    if (mayChange) {
        int renamed = 0;
        if (suppliers.live)
            renamed += renames.compareSuppliers(*suppliers.live);
        if (fabrication.live)
            renamed += renames.compareFTimes(*fabrication.live);
        if (installation.live)
            renamed += renames.compareETimes(*installation.live);
        if (renamed > 0)
            runRenameDialog(renames);
    }
    if (costs && MayChangeCostTables())
        costs->save();
    if (mayChange)
        rebuildJobItems(false);
    refreshItemWindows(nullptr, 0);
    return 1;
}

int MainFrame::editSetupOptions()
{
    if (job.opened && job.header.archive && !job.canModify(handle()))
        return 0;
    Database& database = GetDatabase();
    const bool readOnly = !UserHasRights(RightChangeTables);
    const bool canRename = !readOnly && !database.isNotLoaded();
    MaterialTable* materials = MaterialsOf(database);
    RenameSet renames;
    if (canRename && materials)
        renames.snapshotMaterials(*materials);

    SetupOptionsSheet sheet(this, ~0u);
    sheet.addPage(new ItemDefaultsPage(&sheet, job.opened ? &job : nullptr, nullptr, nullptr, 0));
    sheet.addPage(new SetupItemsPage(&sheet, database.setup()));
    CustomFieldDefinitions* itemFields = ItemFieldDefinitions(database);
    CustomFieldDefinitions* headerFields = HeaderFieldDefinitions(database);
    if (itemFields && headerFields)
        sheet.addPage(new CustomFieldDefinitionsPage(&sheet, *itemFields, *headerFields));
    sheet.addPage(new AddressDialog(&sheet, database.setup().companyAddress, DictionaryText(TextCompanyAddress), readOnly));
    if (!sheet.runSheet())
        return 1;

    // The job's grid records follow the definitions as they are now.
    if (headerFields)
        headerFields->syncValues(job.header.customFields);
    if (itemFields)
        for (JobItem* item : job.items)
            if (item)
                itemFields->syncValues(item->customValues);
    if (canRename && materials && renames.compareMaterials(*materials) > 0)
        runRenameDialog(renames);
    if (!readOnly)
        rebuildJobItems(true);
    refreshItemWindows(nullptr, 0);
    return 1;
}

int MainFrame::editCuttingOptions()
{
    if (job.opened && job.header.archive && !job.canModify(handle()))
        return 0;
    CuttingOptionsSheet sheet(this, ~0u);
    if (!sheet.runSheet())
        return 1;
    if (UserHasRights(RightChangeTables))
        rebuildJobItems(true);
    refreshItemWindows(nullptr, 0);
    return 1;
}

int MainFrame::editCostOptions()
{
    if (job.opened && job.header.archive && !job.canModify(handle()))
        return 0;
    CostOptionsSheet sheet(this, ~0u & ~0x2000u);
    if (sheet.runSheet())
        refreshItemWindows(nullptr, 0);
    return 1;
}

int MainFrame::editAddressBook()
{
    // The book's page edits a copy: only its OK writes the book, and only for a user who may.
    EditAddressBook(this, 0, true);
    return 1;
}

int MainFrame::editSeamList()
{
    SeamListDialog dialog(this, nullptr);
    dialog.run(1);
    if (dialog.accepted && UserHasRights(RightChangeTables)) {
        rebuildJobItems(true);
        refreshItemWindows(nullptr, 0);
    }
    return 1;
}

int MainFrame::checkDatabase()
{
    Database& database = GetDatabase();
    const bool readOnly = PrepareDatabaseCheck(database, jobIsOpen());
    int compact = 0;
    DatabaseCheckDialog dialog(this, database, &compact, readOnly);
    dialog.run(1);
    if (dialog.accepted && dialog.deletedRecords() > 0) {
        rebuildJobItems(true);
        refreshItemWindows(nullptr, 0);
    }
    return 1;
}

int MainFrame::editUserPassword()
{
    UserList& users = TheUserList();
    if (users.hasNoUsersFolder())
        return 0;
    // The user's own file is edited, read again, so that nothing else in it changes.
    users.load();
    User* stored = users.find(TheUser().name.c_str());
    const bool saved = stored && users.editUser(this, *stored);
    if (saved)
        TheUser().password = stored->password;
    users.clear();
    return 1;
}

int MainFrame::printFocusedTable()
{
    HWND focused = GetFocus();
    auto* list = new TablePrintList(this, nullptr);
    // Making the window may have moved the focus; the table is the one the user was in.
    if (focused && IsWindow(focused))
        SetFocus(focused);
    if (!list->printFocused()) {
        DestroyWindow(list->handle());
        return 0;
    }
    list->run(false, false);
    return 1;
}

void MainFrame::rebuildJobItems(bool develop)
{
    if (!job.opened)
        return;
    FrameBusyCursor busy(this);
    // An item with pieces on sheets keeps its parts: the nests refer to them.
    if (develop)
        for (JobItem* item : job.items)
            if (item && item->partQuantity(3) == 0)
                item->rebuild();
    job.costAllItems(1);
    job.refreshAllItems();
}
