#include "costing/imports/ImportDialogs.h"

#include "costing/imports/CostExchange.h"
#include "costing/imports/PriceLists.h"
#include "controls/CheckListBox.h"
#include "controls/FolderBrowseDialog.h"
#include "controls/PropertySheet.h"
#include "database/Database.h"
#include "database/DatabaseTableType.h"
#include "foundation/Dictionary.h"
#include "foundation/DynPtrArray.h"
#include "foundation/File.h"
#include "foundation/Hooks.h"
#include "framework/CommonDialogs.h"
#include "framework/Menu.h"
#include "tables/further/SpecTable.h"
#include "tables/further/SpecificationPage.h"
#include "tables/materials/SupplierTable.h"
#include "tables/materials/SupplierTableDialog.h"
#include "tables/materials/TimeTable.h"
#include "tables/materials/TimeTableDialog.h"

#include <windows.h>

namespace {

enum : int { TextEstimateImportTitle = 3606, TextEstimatesFolder = 3607, TextDatabaseFolder = 3608, TextExchange = 9720, TextNothingRead = 4569,
             TextNotWritten = 4570, TextErrorTitle = 290, TextOwnFile = 2968, TextDefaultName = 136,
             TextExportWord = 767, TextEdit = 1408, TextEditTitle = 4571, TextApply = 163, TextImportedTable = 2962, TextExportedTable = 2963 };

// The Edit sheet's smallest first size, in dialog units.
constexpr int EditSheetWidth = 255, EditSheetHeight = 215;

String ItemText(HWND dialog, int id)
{
    char buffer[1024] = {};
    GetDlgItemTextA(dialog, id, buffer, int(sizeof buffer));
    String text(buffer);
    text.trim();
    return text;
}

}  // namespace

// ------------------------------------------------------------------------------------ estimate import

std::vector<String> CostrunEstimateNames(const char* folder)
{
    std::vector<String> names;
    CursorList<String> found;
    if (!folder || !*folder)
        return names;
    ListFolder(folder, "*.HDR", ListFiles, found);
    for (int i = 0; i < found.count(); ++i) {
        String name = found.at(i);
        CutExtension(name);
        names.push_back(name);
    }
    return names;
}

CostrunEstimateImportDialog::CostrunEstimateImportDialog(Window* owner)
    : FormDialog(owner, ResourceRef(TemplateId), 1, 1)
{
    settings.load();
}

int CostrunEstimateImportDialog::onInit(WindowMessage&)
{
    HWND h = handle();
    // The caption is the menu command's text, which promises this dialog by its dots.
    setText(Menu::plainText(DictionaryText(TextEstimateImportTitle)).c_str());
    SetDlgItemTextA(h, ItemEstimates, settings.estimatesFolder.c_str());
    SetDlgItemTextA(h, ItemDatabase, settings.databaseFolder.c_str());
    onButton(this, &CostrunEstimateImportDialog::onBrowseEstimates, ItemBrowseEstimates);
    onButton(this, &CostrunEstimateImportDialog::onBrowseDatabase, ItemBrowseDatabase);
    fillList();
    centre(true);
    return 1;
}

void CostrunEstimateImportDialog::fillList()
{
    HWND list = GetDlgItem(handle(), ItemList);
    SendMessageA(list, LB_RESETCONTENT, 0, 0);
    for (const String& name : CostrunEstimateNames(settings.estimatesFolder.c_str()))
        SendMessageA(list, LB_ADDSTRING, 0, reinterpret_cast<LPARAM>(name.c_str()));
    SendMessageA(list, LB_SETCURSEL, 0, 0);
}

int CostrunEstimateImportDialog::onBrowseEstimates(WindowMessage&)
{
    FolderBrowseDialog dialog(this, TheDictionary().text(TextEstimatesFolder), ItemText(handle(), ItemEstimates).c_str());
    dialog.run(1);
    if (dialog.accepted) {
        settings.estimatesFolder = dialog.folder();
        SetDlgItemTextA(handle(), ItemEstimates, settings.estimatesFolder.c_str());
        fillList();
    }
    return 1;
}

int CostrunEstimateImportDialog::onBrowseDatabase(WindowMessage&)
{
    FolderBrowseDialog dialog(this, TheDictionary().text(TextDatabaseFolder), ItemText(handle(), ItemDatabase).c_str());
    dialog.run(1);
    if (dialog.accepted) {
        settings.databaseFolder = dialog.folder();
        SetDlgItemTextA(handle(), ItemDatabase, settings.databaseFolder.c_str());
    }
    return 1;
}

int CostrunEstimateImportDialog::validate()
{
    if (const int refused = FormDialog::validate())
        return refused;
    HWND h = handle();
    settings.estimatesFolder = ItemText(h, ItemEstimates);
    settings.databaseFolder = ItemText(h, ItemDatabase);
    HWND list = GetDlgItem(h, ItemList);
    const LRESULT at = SendMessageA(list, LB_GETCURSEL, 0, 0);
    if (at == LB_ERR) {
        MessageBeep(MB_ICONWARNING);
        SetFocus(list);
        return 1;
    }
    char name[512] = {};
    if (SendMessageA(list, LB_GETTEXTLEN, WPARAM(at), 0) < LRESULT(sizeof name))
        SendMessageA(list, LB_GETTEXT, WPARAM(at), reinterpret_cast<LPARAM>(name));
    settings.save();
    chosenPath = settings.estimatesFolder;
    if (!chosenPath.isEmpty() && chosenPath.c_str()[chosenPath.length() - 1] != '/' &&
        chosenPath.c_str()[chosenPath.length() - 1] != '\\')
        chosenPath.appendChar('/');
    chosenPath.append(name);
    chosenPath.append(".HDR");
    return 0;
}

// ------------------------------------------------------------------------------------ table exchange

TableExchangeDialog::TableExchangeDialog(Window* owner, int mode, bool importing)
    : FormDialog(owner, ResourceRef(TemplateId), 1, 1), mode(mode), importing(importing)
{
    Database& database = GetDatabase();
    databaseTimes = mode == 1 ? FabricationTimesOf(database) : mode == 2 ? InstallationTimesOf(database) : nullptr;
    databaseSuppliers = mode == 3 ? SuppliersOf(database) : nullptr;
    if (mode == 3)
        ownSuppliers = std::make_unique<SupplierTable>();
    else if (mode != 4)
        ownTimes = std::make_unique<TimeTable>(mode == 2 ? TimeTable::InstallationInfo : TimeTable::FabricationInfo);
    if (ownTimes)
        ownTimes->title = TheDictionary().text(importing ? TextImportedTable : TextExportedTable);
    if (ownSuppliers)
        ownSuppliers->caption = TheDictionary().text(importing ? TextImportedTable : TextExportedTable);
}

TableExchangeDialog::~TableExchangeDialog()
{
    delete list;
}

String TableExchangeDialog::kindName() const
{
    const int message = mode == 3 ? (importing ? 2966 : 2967) : (importing ? 2964 : 2965);
    return TheDictionary().text(message);
}

const char* TableExchangeDialog::pattern() const
{
    return mode == 3 ? "*.mpl" : "*.mtt";
}

TimeTable* TableExchangeDialog::sourceTimes() const
{
    return importing ? ownTimes.get() : databaseTimes;
}

SupplierTable* TableExchangeDialog::sourceSuppliers() const
{
    return importing ? ownSuppliers.get() : databaseSuppliers;
}

std::vector<const char*> TableExchangeDialog::otherFileTypes() const
{
    std::vector<const char*> types = {"DOS COSTRUN Database (DESCRIPT.INF)", "*.INF"};
    if (mode == 3)
        types.insert(types.end(), {"Actionair Price List (*.txt)", "*.txt", "Waterloo Price List (*.gbp)", "*.gbp"});
    return types;
}

bool TableExchangeDialog::readFile(const char* path, int type)
{
    switch (type) {
    case 2: {
        String folder = FolderPart(path, false);
        return ImportCostrunGroups(folder.c_str(), ownTimes.get(), ownSuppliers.get(), mode);
    }
    case 3: return ownSuppliers && ImportActionairPriceList(path, *ownSuppliers) > 0;
    case 4: return ownSuppliers && ImportWaterlooPriceList(path, *ownSuppliers) > 0;
    default: return ownTimes ? ReadExchangeFile(path, *ownTimes) : ReadExchangeFile(path, *ownSuppliers);
    }
}

int TableExchangeDialog::importFile()
{
    if (!importPath.isEmpty())
        return readFile(importPath.c_str(), 1) ? 1 : 0;
    Dictionary& dictionary = TheDictionary();
    String title, own;
    title.format("%s %s", dictionary.text(TextExchange), kindName().c_str());
    own.format("%s (%s)", dictionary.text(TextOwnFile), pattern());
    std::vector<const char*> filters = {own.c_str(), pattern()};
    for (const char* type : otherFileTypes())
        filters.push_back(type);
    filters.push_back(nullptr);
    String start = DatabaseFilePath(dictionary.text(TextDefaultName));
    OpenFileDialog dialog(this, title.c_str(), start.c_str(), filters.data(), 1);
    if (!dialog.chosen)
        return -1;
    const String path = dialog.fileName();
    HCURSOR cursor = SetCursor(LoadCursor(nullptr, IDC_WAIT));
    const bool read = readFile(path.c_str(), dialog.filterIndex());
    SetCursor(cursor);
    return read ? 1 : 0;
}

std::vector<String> TableExchangeDialog::sourceEntries()
{
    timeIndices.clear();
    supplierItems.clear();
    std::vector<String> texts;
    if (TimeTable* times = sourceTimes()) {
        for (int i = 1; i <= times->count(true); ++i)
            if (const TimeRecord* record = times->recordOrNull(i)) {
                timeIndices.push_back(i);
                texts.push_back(record->name);
            }
    } else if (SupplierTable* suppliers = sourceSuppliers()) {
        for (int s = 1; s <= suppliers->count(true); ++s) {
            const Supplier* supplier = suppliers->recordOrNull(s);
            for (int i = 1; supplier && i <= supplier->itemSlots(); ++i)
                if (const SupplierItem* item = supplier->itemOrNull(i)) {
                    supplierItems.push_back({s, i});
                    String text;
                    text.format("%s: %s", supplier->name.c_str(), item->code.c_str());
                    texts.push_back(text);
                }
        }
    }
    return texts;
}

void TableExchangeDialog::fillList()
{
    const std::vector<String> texts = sourceEntries();
    flags.assign(texts.size(), importing ? 1 : 0);
    delete list;
    SendDlgItemMessageA(handle(), ItemList, LB_RESETCONTENT, 0, 0);
    list = new CheckListBox(this, ItemList, flags.empty() ? nullptr : flags.data());
    for (const String& text : texts)
        list->addString(text.c_str());
    list->load();
}

int TableExchangeDialog::onInit(WindowMessage&)
{
    Dictionary& dictionary = TheDictionary();
    String caption;
    caption.format("%s %s", dictionary.text(TextExchange), kindName().c_str());
    setText(caption.c_str());
    String edit;
    edit.format("%s...", dictionary.text(TextEdit));
    SetDlgItemTextA(handle(), ItemEdit, edit.c_str());
    onButton(this, &TableExchangeDialog::onAll, ItemAll);
    onButton(this, &TableExchangeDialog::onEdit, ItemEdit);
    onButton(this, &TableExchangeDialog::onNone, ItemNone);
    centre(true);
    const int imported = importing && !skipFileChoice ? importFile() : 1;
    if (imported != 1) {
        // The user who cancelled the file chooser knows nothing was read.
        if (imported == 0)
            FoundationMessage(dictionary.text(TextNothingRead), dictionary.text(TextErrorTitle), HookOk | HookIconError);
        PostMessageA(handle(), WM_CLOSE, 0, 0);
        return 1;
    }
    fillList();
    SetFocus(GetDlgItem(handle(), ItemList));
    return 0;
}

int TableExchangeDialog::onAll(WindowMessage&)
{
    for (size_t i = 0; i < flags.size(); ++i)
        list->setState(int(i), 1);
    return 1;
}

int TableExchangeDialog::onNone(WindowMessage&)
{
    for (size_t i = 0; i < flags.size(); ++i)
        list->setState(int(i), 0);
    return 1;
}

void TableExchangeDialog::addEditorPage(PropertySheet& sheet)
{
    // An export shows the database's own records: they are looked at, not changed, from here.
    if (SupplierTable* suppliers = sourceSuppliers())
        sheet.addPage(new SupplierTableDialog(&sheet, *suppliers, false, importing, !importing, 0, 0));
    else if (TimeTable* times = sourceTimes())
        sheet.addPage(new TimeTableDialog(&sheet, *times, false, importing, !importing, 0));
}

int TableExchangeDialog::onEdit(WindowMessage&)
{
    Dictionary& dictionary = TheDictionary();
    PropertySheet sheet(this, dictionary.text(TextEditTitle), PSH_NOAPPLYNOW, true);
    addEditorPage(sheet);
    if (sheet.pageCount() == 0)
        return 1;
    // The editor page applies itself on the extra button and the sheet stays open.
    sheet.setExtraButton(dictionary.text(TextApply));
    // The sheet's template has this dialog's font, so its dialog units are this dialog's.
    RECT size{0, 0, EditSheetWidth, EditSheetHeight};
    MapDialogRect(handle(), &size);
    sheet.setInitialSize(IntPair(size.right, size.bottom));
    // The pages are wider than that first size: the sheet grows to show the whole of the largest.
    sheet.setFitsLargestPage(true);
    sheet.run(1);
    editorClosed();
    fillList();
    return 1;
}

void TableExchangeDialog::takeOver(const std::vector<int>& checked)
{
    std::vector<int> times;
    std::vector<std::pair<int, int>> items;
    for (int at : checked) {
        if (size_t(at) < timeIndices.size())
            times.push_back(timeIndices[at]);
        else if (size_t(at) < supplierItems.size())
            items.push_back(supplierItems[at]);
    }
    TimeTable* targetTimes = importing ? databaseTimes : ownTimes.get();
    SupplierTable* targetSuppliers = importing ? databaseSuppliers : ownSuppliers.get();
    const ClashAsker ask = ClashWarningAsker(this);
    if (targetTimes && sourceTimes())
        TakeOverTimeRecords(*sourceTimes(), times, *targetTimes, ask);
    else if (targetSuppliers && sourceSuppliers())
        TakeOverSupplierItems(*sourceSuppliers(), items, *targetSuppliers, ask);
}

void TableExchangeDialog::saveTarget()
{
    if (databaseTimes)
        databaseTimes->save();
    else if (databaseSuppliers)
        databaseSuppliers->save();
}

void TableExchangeDialog::emptyTarget()
{
    if (ownTimes)
        ownTimes->clear();
    if (ownSuppliers)
        ownSuppliers->clear();
}

bool TableExchangeDialog::writeTarget(const char* path)
{
    return ownTimes ? WriteExchangeFile(path, *ownTimes) : ownSuppliers && WriteExchangeFile(path, *ownSuppliers);
}

int TableExchangeDialog::validate()
{
    if (const int refused = FormDialog::validate())
        return refused;
    if (list)
        list->save();
    std::vector<int> checked;
    for (size_t i = 0; i < flags.size(); ++i)
        if (flags[i])
            checked.push_back(int(i));
    if (checked.empty())
        return 0;
    takeOver(checked);
    if (importing) {
        saveTarget();
        changed = true;
        return 0;
    }
    Dictionary& dictionary = TheDictionary();
    String path = exportPath;
    if (path.isEmpty()) {
        String title, filter;
        title.format("%s %s", kindName().c_str(), dictionary.text(TextExportWord));
        filter.format("%s (%s)", dictionary.text(TextOwnFile), pattern());
        const char* filters[] = {filter.c_str(), pattern(), nullptr};
        SaveFileDialog dialog(this, title.c_str(), DatabaseFilePath(dictionary.text(TextDefaultName)).c_str(), filters, 1);
        if (!dialog.chosen) {
            emptyTarget();
            return 1;
        }
        path = dialog.fileName();
        CutExtension(path);
        path.append(pattern() + 1);
    }
    if (!writeTarget(path.c_str())) {
        FoundationMessage(dictionary.text(TextNotWritten), dictionary.text(TextErrorTitle), HookOk | HookIconError);
        emptyTarget();
        return 1;
    }
    changed = true;
    return 0;
}

// ------------------------------------------------------------------------------------ specification exchange

namespace {

// The exchange's own table: kept in memory, never written over the database's "Specs.BRX" by the editor.
class ExchangeSpecTable : public SpecTable {
public:
    bool save() override { return true; }
};

}  // namespace

SpecExchangeDialog::SpecExchangeDialog(Window* owner, bool importing)
    : TableExchangeDialog(owner, 4, importing), ownSpecs(std::make_unique<ExchangeSpecTable>()),
      databaseSpecs(SpecificationsOf(GetDatabase()))
{
}

SpecExchangeDialog::~SpecExchangeDialog() = default;

String SpecExchangeDialog::kindName() const
{
    return TheDictionary().text(importing ? 4574 : 4579);
}

const char* SpecExchangeDialog::pattern() const
{
    return "*.mst";
}

SpecTable* SpecExchangeDialog::source() const
{
    return importing ? ownSpecs.get() : databaseSpecs;
}

SpecTable* SpecExchangeDialog::target() const
{
    return importing ? databaseSpecs : ownSpecs.get();
}

std::vector<String> SpecExchangeDialog::sourceEntries()
{
    specIndices.clear();
    std::vector<String> texts;
    SpecTable* specs = source();
    for (int i = 1; specs && i <= specs->count(true); ++i)
        if (const ParameterSet* set = specs->recordOrNull(i)) {
            specIndices.push_back(i);
            texts.push_back(set->name);
        }
    return texts;
}

void SpecExchangeDialog::takeOver(const std::vector<int>& checked)
{
    std::vector<int> indices;
    for (int at : checked)
        if (size_t(at) < specIndices.size())
            indices.push_back(specIndices[at]);
    if (!source() || !target())
        return;
    // Only what is taken over brings its records into the database.
    TakeOverSpecifications(*source(), indices, *target(), ClashWarningAsker(this), [this](ParameterSet& copy) {
        if (importing)
            fileRecords.merge(copy);
    });
}

void SpecExchangeDialog::saveTarget()
{
    // The specifications name records of the other tables, which the file's reading may have added.
    if (databaseSpecs && databaseSpecs == SpecificationsOf(GetDatabase()))
        GetDatabase().saveAll();
    else if (databaseSpecs)
        databaseSpecs->save();
}

void SpecExchangeDialog::emptyTarget()
{
    ownSpecs->clear();
}

bool SpecExchangeDialog::writeTarget(const char* path)
{
    return WriteExchangeFile(path, *ownSpecs);
}

std::vector<const char*> SpecExchangeDialog::otherFileTypes() const
{
    return {};
}

bool SpecExchangeDialog::readFile(const char* path, int)
{
    return ReadExchangeFile(path, *ownSpecs, fileRecords);
}

void SpecExchangeDialog::addEditorPage(PropertySheet& sheet)
{
    if (!importing) {
        if (databaseSpecs)
            sheet.addPage(new SpecificationPage(&sheet, databaseSpecs, 0));
        return;
    }
    // The page chooses among the current database's records: a copy of it, with the file's merged in.
    editing = std::make_unique<HeldSpecEdit>(*ownSpecs, fileRecords);
    if (SpecTable* edited = editing->edited())
        sheet.addPage(new SpecificationPage(&sheet, edited, 0));
    else
        editing.reset();
}

void SpecExchangeDialog::editorClosed()
{
    if (!editing)
        return;
    // What the page applied stays for the take-over; what it did not apply, the page never wrote.
    editing->finish();
    editing.reset();
}
