#include "tables/materials/FacingEditors.h"

#include "controls/ImageButton.h"
#include "controls/Multibox.h"
#include "controls/MultiboxCell.h"
#include "controls/PropertySheet.h"
#include "database/Database.h"
#include "database/DatabaseHooks.h"
#include "database/Units.h"
#include "foundation/Dictionary.h"
#include "foundation/Hooks.h"
#include "framework/Application.h"
#include "framework/Menu.h"
#include "tables/materials/CostTable.h"
#include "tables/materials/GaugeDialog.h"

#include <windows.h>
#include <commctrl.h>

#include <algorithm>

namespace {

enum : int {
    FacingTextName = 15, FacingTextCost = 11, FacingTextTime = 1250, FacingTextRate = 2858, FacingTextOption = 4715,
    FacingTextNo = 65, FacingTextYes = 66, FacingTextNone = 38, FacingTextNew = 136, FacingTextItem = 1409,
    FacingTextValue = 135, FacingTextCaption = 3273, FacingTextTitle = 3274, FacingTextEdit = 1408,
    FacingTextClearOrigin = 4676, FacingTextPrint = 154, FacingTextDelete = 266, FacingTextCannotUndo = 267,
    FacingTextConfirm = 268, FacingTextRecords = 3488, FacingTextClearAsk = 4682, FacingTextWarning = 274,
    FacingTextHeading = 12065
};
constexpr int FacingNewImage = 16, FacingPrintImage = 23;

int FacingDecimals()
{
    int shown = 2;
    CurrentUnits().decimals(&shown, nullptr);
    return shown;
}

String FacingUnitHeading(int message, uint32_t a, uint32_t b)
{
    String unit;
    CurrentUnits().formatRange(&unit, UnitCode(a), UnitCode(b));
    String text;
    text.format("%s %s", DictionaryText(message), unit.c_str());
    return text;
}

String FacingNumber(double value, int decimals)
{
    String text;
    text.format("%1.*f", decimals, value);
    return text;
}

String FacingRateName(int index)
{
    const CostTable* costs = CostsOf(GetDatabase());
    return costs ? costs->fabricationRateName(index) : String(DictionaryText(FacingTextNone));
}

} // namespace

String FacingListHeading(int column)
{
    switch (column) {
    case 0: return String(DictionaryText(FacingTextName));
    case 1: return FacingUnitHeading(FacingTextCost, 0x40000, 0x101);
    case 2: return FacingUnitHeading(FacingTextTime, 0x20100, 0x101);
    case 3: return String(DictionaryText(FacingTextRate));
    case 4: return String(DictionaryText(FacingTextOption));
    default: return String();
    }
}

String FacingListCell(const Facing& facing, int column)
{
    switch (column) {
    case 0: return facing.label();
    case 1: return FacingNumber(facing.costPerArea, 2);
    case 2: return FacingNumber(facing.timePerArea, FacingDecimals());
    case 3: return FacingRateName(facing.rate);
    case 4: return String(DictionaryText(facing.option ? FacingTextYes : FacingTextNo));
    default: return String();
    }
}

void PrintFacings(TablePrintout& out, const std::vector<const Facing*>& facings)
{
    for (const Facing* facing : facings) {
        out.printf("\n%s \"%s\"\n", DictionaryText(FacingTextCaption), facing->name.c_str());
        TablePrintGrid grid;
        grid.widthPercent = {50, 50};
        grid.rows.push_back({String(DictionaryText(FacingTextHeading)), String()});
        grid.rows.push_back({FacingListHeading(1), FacingNumber(facing->costPerArea, 2)});
        grid.rows.push_back({FacingListHeading(2), FacingNumber(facing->timePerArea, FacingDecimals())});
        grid.rows.push_back({String(DictionaryText(FacingTextRate)), FacingRateName(facing->rate)});
        grid.rows.push_back({String(), String()});
        out.grid(std::move(grid));
    }
}

// ---- the dialog

FacingDialog::FacingDialog(Window* owner, Facing& edited, bool onlyRead)
    : FormDialog(owner, ResourceRef(TemplateId), 1, 1), facing(edited), readOnly(onlyRead)
{
    working.assign(edited);
    yesNo.insertAt(new String(DictionaryText(FacingTextNo)), -1);
    yesNo.insertAt(new String(DictionaryText(FacingTextYes)), -1);
    if (const CostTable* costs = CostsOf(GetDatabase()))
        for (int i = 0; i < costs->fabricationRateSlots(); ++i)
            rates.insertAt(new String(costs->fabricationRateName(i)), -1);
}

FacingDialog::~FacingDialog() = default;

int FacingDialog::onInit(WindowMessage&)
{
    String caption;
    caption.format("%s \"%s\"", DictionaryText(FacingTextCaption), facing.label().c_str());
    SetWindowTextA(handle(), caption.c_str());
    ArrangeGridDialog(handle(), false);
    values = new Multibox(this, ItemGrid, nullptr);
    values->columns.insertAt(new MultiboxColumn(50, -1, DictionaryText(FacingTextItem)), -1);
    values->columns.insertAt(new MultiboxColumn(50, -1, DictionaryText(FacingTextValue)), -1);
    int row = 0;
    auto addRow = [&](const String& label, MultiboxCell* cell) {
        values->insertRows(row, 1);
        values->setCell(0, row, new LabelCell(values, label.c_str(), -1));
        values->setCell(1, row, cell);
        ++row;
    };
    addRow(String(DictionaryText(FacingTextName)), new TextCell(values, &working.name, row));
    addRow(FacingListHeading(1), new NumberCell(values, &working.costPerArea, -1e300, 1e300, 2, 2, row));
    addRow(FacingListHeading(2), new NumberCell(values, &working.timePerArea, -1e300, 1e300, 0, FacingDecimals(), row));
    addRow(String(DictionaryText(FacingTextRate)), new TextListCell(values, &working.rate, &rates, row));
    addRow(String(DictionaryText(FacingTextOption)), new TextListCell(values, &working.option, &yesNo, row));
    values->load();
    values->setReadOnly(readOnly);
    if (!readOnly) {
        values->setCurrentCell(CellPosition{1, 0}, false);
        SetFocus(values->handle());
    }
    return readOnly ? 1 : 0;
}

int FacingDialog::validate()
{
    const int refused = FormDialog::validate();
    if (refused)
        return refused;
    if (readOnly)
        return 0;
    if (!values->save()) {
        accepted = 0;
        return 1;
    }
    facing.assign(working);
    return 0;
}

// ---- the list

FacingListView::FacingListView(Window* dialog, int itemId, MaterialTable* table)
    : ListView(dialog, itemId), shown(table), readOnly(!UserHasRights(RightChangeTables))
{
    setFullRowSelect(true);
    onCommand(this, &FacingListView::onNew, CommandNew);
    onCommand(this, &FacingListView::onEdit, CommandEdit);
    onCommand(this, &FacingListView::onDelete, CommandDelete);
    onCommand(this, &FacingListView::onClearOrigin, CommandClearOrigin);
    onCommand(this, &FacingListView::onPrint, CommandPrint);
}

void FacingListView::writeRow(int displayIndex, const Facing& facing)
{
    for (int c = 0; c < 5; ++c)
        setItemText(displayIndex, c, FacingListCell(facing, c).c_str());
}

int FacingListView::fill(MaterialTable* table)
{
    shown = table;
    if (!handle())
        return 0;
    if (!columnsMade) {
        const int widths[] = {75, 75, 110, 70, 70};
        for (int c = 0; c < 5; ++c)
            insertColumn(c, FacingListHeading(c).c_str(), widths[c], c == 1 || c == 2 ? LVCFMT_RIGHT : LVCFMT_LEFT, -1);
        columnsMade = true;
    }
    deleteAllItems(false);
    if (shown)
        for (int i = 1; i <= shown->facingCount(); ++i)
            if (Facing* facing = shown->facingSlot(i)) {
                const int row = insertItem(new ListViewItem(this, facing->label().c_str(), -1, facing), -1);
                writeRow(row, *facing);
            }
    return itemCount();
}

int FacingListView::compareItems(const ListViewItem& a, const ListViewItem& b, int column)
{
    const Facing& x = *static_cast<const Facing*>(a.data);
    const Facing& y = *static_cast<const Facing*>(b.data);
    auto order = [](double p, double q) { return p < q ? -1 : p > q ? 1 : 0; };
    switch (column) {
    case 0: return x.label().compareNatural(y.label().c_str(), true);
    case 1: return order(x.costPerArea, y.costPerArea);
    case 2: return order(x.timePerArea, y.timePerArea);
    case 3: return order(x.rate, y.rate);
    default: return 0;
    }
}

bool FacingListView::fillItemContextMenu(Menu& menu)
{
    const std::vector<Facing*> chosen = selectedFacings();
    const bool withOrigin = std::any_of(chosen.begin(), chosen.end(), [](const Facing* f) { return !f->origin.isEmpty(); });
    menu.appendText(DictionaryText(FacingTextEdit), CommandEdit);
    menu.appendSeparator();
    menu.appendText(DictionaryText(FacingTextClearOrigin), CommandClearOrigin);
    menu.appendSeparator();
    menu.appendText(DictionaryText(FacingTextPrint), CommandPrint);
    menu.appendSeparator();
    menu.appendText(DictionaryText(FacingTextDelete), CommandDelete);
    menu.enable(CommandEdit, !chosen.empty());
    menu.enable(CommandClearOrigin, !readOnly && withOrigin);
    menu.enable(CommandDelete, !readOnly && !chosen.empty());
    return true;
}

void FacingListView::onItemActivate()
{
    const std::vector<Facing*> chosen = selectedFacings();
    if (!chosen.empty())
        editFacing(*chosen.front());
}

std::vector<Facing*> FacingListView::selectedFacings()
{
    std::vector<Facing*> chosen;
    for (int row = nextItem(-1, LVNI_SELECTED); row >= 0; row = nextItem(row, LVNI_SELECTED))
        if (ListViewItem* item = itemAt(row))
            chosen.push_back(static_cast<Facing*>(item->data));
    return chosen;
}

bool FacingListView::editFacing(Facing& facing)
{
    FacingDialog dialog(this, facing, readOnly);
    dialog.run(1);
    if (!dialog.accepted || readOnly)
        return false;
    if (const int row = findData(&facing); row >= 0) {
        writeRow(row, facing);
        setItemText(row, 0, facing.label().c_str());
        ensureVisible(row, false);
    }
    return true;
}

bool FacingListView::newFacing()
{
    if (!shown || readOnly)
        return false;
    auto* made = new Facing(DictionaryText(FacingTextNew));
    const int index = shown->addFacing(made);
    FacingDialog dialog(this, *made, false);
    dialog.run(1);
    if (!dialog.accepted) {
        shown->removeFacing(index);
        return false;
    }
    const int row = insertItem(new ListViewItem(this, made->label().c_str(), -1, made), -1);
    writeRow(row, *made);
    selectOnly(itemIndex(row), true);
    return true;
}

int FacingListView::removeFacings(const std::vector<Facing*>& facings)
{
    if (!shown || readOnly)
        return 0;
    int removed = 0;
    for (Facing* facing : facings) {
        const int row = findData(facing);
        if (row < 0)
            continue;
        deleteItem(row);
        shown->removeFacing(shown->indexOfFacing(facing));
        ++removed;
    }
    return removed;
}

int FacingListView::clearOrigins(const std::vector<Facing*>& facings)
{
    if (readOnly)
        return 0;
    int cleared = 0;
    for (Facing* facing : facings) {
        if (facing->origin.isEmpty())
            continue;
        facing->origin = String();
        if (const int row = findData(facing); row >= 0) {
            writeRow(row, *facing);
            setItemText(row, 0, facing->label().c_str());
        }
        ++cleared;
    }
    return cleared;
}

void FacingListView::print(bool all)
{
    std::vector<const Facing*> printed;
    if (all) {
        for (int row = 0; row < itemCount(); ++row)
            if (ListViewItem* item = itemAt(row))
                printed.push_back(static_cast<const Facing*>(item->data));
    } else {
        for (Facing* facing : selectedFacings())
            printed.push_back(facing);
    }
    TablePrintout out(DictionaryText(FacingTextTitle));
    PrintFacings(out, printed);
    ShowTablePrintout(this, out);
}

int FacingListView::onNew(WindowMessage&)
{
    newFacing();
    return 1;
}

int FacingListView::onEdit(WindowMessage&)
{
    const std::vector<Facing*> chosen = selectedFacings();
    if (!chosen.empty())
        editFacing(*chosen.front());
    return 1;
}

int FacingListView::onDelete(WindowMessage&)
{
    const std::vector<Facing*> chosen = selectedFacings();
    if (readOnly || chosen.empty() || !shown)
        return 1;
    String question;
    if (chosen.size() == 1)
        question.format("%s \"%s\"\n\n%s", DictionaryText(FacingTextDelete), chosen.front()->label().c_str(),
                        DictionaryText(FacingTextCannotUndo));
    else
        question.format("%s %i %s", DictionaryText(FacingTextDelete), int(chosen.size()),
                        DictionaryText(FacingTextRecords));
    if (FoundationMessage(question.c_str(), DictionaryText(FacingTextConfirm), HookYesNo | HookIconWarning) == AnswerYes)
        removeFacings(chosen);
    return 1;
}

int FacingListView::onClearOrigin(WindowMessage&)
{
    std::vector<Facing*> chosen = selectedFacings();
    chosen.erase(std::remove_if(chosen.begin(), chosen.end(), [](const Facing* f) { return f->origin.isEmpty(); }),
                 chosen.end());
    if (readOnly || chosen.empty())
        return 1;
    if (FoundationMessage(DictionaryText(FacingTextClearAsk), DictionaryText(FacingTextWarning),
                          HookYesNo | HookIconWarning) == AnswerYes)
        clearOrigins(chosen);
    return 1;
}

int FacingListView::onPrint(WindowMessage&)
{
    print(false);
    return 1;
}

// ---- the picker

FacingComboBox::FacingComboBox(Window* parent, int itemId, int* bound, const MaterialTable* facings, bool none)
    : ComboBox(parent, itemId), variable(bound), table(facings), withNone(none)
{
    fillFacings();
}

void FacingComboBox::fillFacings()
{
    clear();
    if (withNone)
        addString(DictionaryText(FacingTextNone), 0);
    if (table)
        for (int i = 1; i <= table->facingCount(); ++i)
            if (const Facing* facing = table->facingSlot(i))
                addString(facing->label().c_str(), i);
}

int FacingComboBox::load()
{
    const int wanted = variable ? *variable : 0;
    for (int i = 0; i < count(); ++i)
        if (itemData(i) == wanted) {
            setCurSel(i);
            return 1;
        }
    setCurSel(-1);
    return 1;
}

int FacingComboBox::save()
{
    const int chosen = getCurSel();
    if (variable)
        *variable = chosen >= 0 ? int(itemData(chosen)) : 0;
    return 1;
}

// ---- the page

MaterialTablePage::MaterialTablePage(PropertySheet* sheet, MaterialTable& table)
    : CaptionedDialog(sheet, ResourceRef(TemplateId), DictionaryText(FacingTextTitle)), target(table)
{
    working.copyFacingsFrom(target);
}

int MaterialTablePage::onInit(WindowMessage&)
{
    ImageList* images = TheApp() ? TheApp()->imageList() : nullptr;
    new ImageButton(this, ItemNew, images, FacingNewImage, false, nullptr, true);
    new ImageButton(this, ItemPrint, images, FacingPrintImage, false, nullptr, true);
    onCommand(this, &MaterialTablePage::onNew, ItemNew);
    onCommand(this, &MaterialTablePage::onPrintAll, ItemPrint);
    EnableWindow(GetDlgItem(handle(), ItemNew), UserHasRights(RightChangeTables) ? TRUE : FALSE);
    view = new FacingListView(this, ItemList, &working);
    view->fill(&working);
    return 1;
}

int MaterialTablePage::onNew(WindowMessage&)
{
    if (view)
        view->newFacing();
    return 1;
}

int MaterialTablePage::onPrintAll(WindowMessage&)
{
    if (view)
        view->print(true);
    return 1;
}

int MaterialTablePage::validate()
{
    if (const int refused = CaptionedDialog::validate())
        return refused;
    if (!handle())
        return 0;
    // Without right 2 the facings still reach the table in memory; only the save needs the right.
    target.copyFacingsFrom(working);
    if (UserHasRights(RightChangeTables))
        target.save();
    return 0;
}
