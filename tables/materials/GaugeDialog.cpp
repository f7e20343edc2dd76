/*
 * Shows a material's gauges as list rows and edits one gauge at a time in a grid dialog. The
 * list's rows carry pointers to the material's own gauges, and a command turns the selected rows
 * back into those pointers before it acts. Editing runs on the dialog's working copy: the grid
 * cells point into that copy, saving moves the typed values there, and validate() then assigns it
 * to the real gauge. The list afterwards rewrites the row and sorts again. The material kind picks
 * the columns and grid rows, and the read-only flag stops changes in both classes.
 */
#include "tables/materials/GaugeDialog.h"

#include "controls/Multibox.h"
#include "controls/MultiboxCell.h"
#include "database/Database.h"
#include "database/Units.h"
#include "foundation/Dictionary.h"
#include "foundation/Hooks.h"
#include "framework/Bitmap.h"
#include "framework/Menu.h"
#include "tables/materials/CostTable.h"
#include "tables/materials/Material.h"
#include "tables/materials/MaterialEditing.h"

#include <windows.h>
#include <commctrl.h>

#include <algorithm>

namespace {
// Message numbers for DictionaryText: the headings, row labels, menu entries and questions used
// below.
enum : int {
    TextGaugeThickness = 122, TextGaugeNumber = 133, TextGaugePrice = 11, TextGaugeSheetSize = 4662,
    TextGaugeWeight = 1233, TextGaugeDecoiler = 2393, TextGaugeAllowance = 3271, TextGaugeTime1 = 1250,
    TextGaugeRate1 = 2858, TextGaugeTime2 = 1252, TextGaugeRate2 = 2859, TextGaugeExtra1 = 4801,
    TextGaugeExtra2 = 4826, TextGaugeNotGiven = 44, TextGaugeNo = 65, TextGaugeYes = 66, TextGaugeCaption = 4661,
    TextGaugeLabel = 1409, TextGaugeValue = 135, TextGaugeThicknessLabel = 10, TextGaugeX = 120, TextGaugeY = 50,
    TextGaugeSizes = 1547, TextGaugeEdit = 1408, TextGaugeClearOrigin = 4676, TextGaugeDelete = 266,
    TextGaugeConfirm = 268, TextGaugeRecords = 808, TextGaugeClearAsk = 4682, TextGaugeWarning = 274
};
// The size grid's pictures: add, remove, chosen, not chosen.
enum : int { GaugeAddBitmap = 2007, GaugeRemoveBitmap = 2008, GaugeChosenBitmap = 2009, GaugeOtherBitmap = 2010 };
// The largest 32-bit signed integer, so the same limit also suits the integer cell for the gauge
// number.
constexpr double GaugeMax = 2147483647.0;

int GaugeDecimals()
{
    // The decimals come back through the pointer; the call's return value is not needed here.
    int shown = 2;
    CurrentUnits().decimals(&shown, nullptr);
    return shown;
}

// Joins a dictionary text and the unit text that the current units build from the two codes, with
// a space between them.
String GaugeUnitHeading(int message, uint32_t a, uint32_t b)
{
    String unit;
    CurrentUnits().formatRange(&unit, UnitCode(a), UnitCode(b));
    String text;
    text.format("%s %s", DictionaryText(message), unit.c_str());
    return text;
}

String GaugeRateName(bool first, int index)
{
    // A database may have no cost table; a fixed dictionary text then stands in for the rate's
    // name.
    const CostTable* costs = CostsOf(GetDatabase());
    if (!costs)
        return String(DictionaryText(38));
    return first ? costs->fabricationRateName(index) : costs->installationRateName(index);
}

String GaugeNumberText(double value, int decimals)
{
    String text;
    // The star takes the decimals from the argument list: 1.5 with 2 decimals gives "1.50".
    text.format("%1.*f", decimals, value);
    return text;
}
}  // namespace

void ArrangeGridDialog(HWND dialog, bool withSizes)
{
    // If either grid is absent from the dialog, the layout is left as it is.
    HWND sizes = GetDlgItem(dialog, GaugeDialog::ItemSizes);
    HWND grid = GetDlgItem(dialog, GaugeDialog::ItemGrid);
    if (!sizes || !grid)
        return;
    ShowWindow(sizes, withSizes ? SW_SHOW : SW_HIDE);
    if (withSizes)
        return;
    RECT top, main;
    GetWindowRect(sizes, &top);
    GetWindowRect(grid, &main);
    // GetWindowRect answers screen coordinates, but SetWindowPos places a child in its parent's
    // client coordinates. Passing 2 points converts both corners of each rectangle.
    MapWindowPoints(nullptr, dialog, reinterpret_cast<POINT*>(&top), 2);
    MapWindowPoints(nullptr, dialog, reinterpret_cast<POINT*>(&main), 2);
    // The main grid keeps its bottom edge and grows upwards: with the size grid's top at 20 and
    // the main grid from 120 to 300, it ends at top 20 with height 280.
    SetWindowPos(grid, nullptr, main.left, top.top, main.right - main.left, main.bottom - top.top,
                 SWP_NOZORDER | SWP_NOACTIVATE);
}

// ---- list texts

String GaugeListHeading(int column, int kind)
{
    // The column numbers here must agree with those in GaugeListCell, since a heading and its
    // cells are matched by number alone. Column 5 holds a different value for each kind.
    const bool insulation = kind == MaterialInsulation;
    switch (column) {
    case 0: return String(DictionaryText(TextGaugeThickness));
    case 1: return String(DictionaryText(TextGaugeNumber));
    // Insulation is priced per area and sheet material per weight, so the second unit code depends
    // on the kind.
    case 2: return GaugeUnitHeading(TextGaugePrice, 0x40000, insulation ? 0x101 : 0x10100);
    case 3: return String(DictionaryText(TextGaugeSheetSize));
    case 4: return GaugeUnitHeading(TextGaugeWeight, 0x10100, 0x101);
    case 5: return String(DictionaryText(insulation ? TextGaugeAllowance : TextGaugeDecoiler));
    case 6: return GaugeUnitHeading(TextGaugeTime1, 0x20100, 0x101);
    case 7: return String(DictionaryText(TextGaugeRate1));
    case 8: return GaugeUnitHeading(TextGaugeTime2, 0x20100, 0x101);
    case 9: return String(DictionaryText(TextGaugeRate2));
    case 10: return String(DictionaryText(TextGaugeExtra1));
    case 11: return String(DictionaryText(TextGaugeExtra2));
    default: return String();
    }
}

String GaugeListCell(const Gauge& gauge, int column, int kind)
{
    // Lengths follow the units' decimals, while prices, weights and times are shown with two.
    const int decimals = GaugeDecimals();
    String text;
    switch (column) {
    case 0: return gauge.labelWithOrigin(false);
    case 1:
        text.format("%i", int(gauge.gaugeNumber));
        return text;
    case 2: return GaugeNumberText(gauge.price, 2);
    case 3:
        // Without this test an empty list would show the (0, 0) that sheetSize() answers, as if it
        // were a real sheet.
        if (gauge.sheetSizes.empty())
            return String();
        text.format("%s x %s", GaugeNumberText(gauge.sheetSize().x, decimals).c_str(),
                    GaugeNumberText(gauge.sheetSize().y, decimals).c_str());
        return text;
    case 4:
        // Zero means that no weight was entered, so a text is shown in place of 0.00.
        return gauge.weightPerArea == 0 ? String(DictionaryText(TextGaugeNotGiven)) : GaugeNumberText(gauge.weightPerArea, 2);
    case 5:
        if (kind == MaterialInsulation)
            return GaugeNumberText(gauge.allowance, decimals);
        return String(DictionaryText(gauge.decoiler ? TextGaugeYes : TextGaugeNo));
    case 6: return GaugeNumberText(gauge.labourTime1, 2);
    case 7: return GaugeRateName(true, gauge.labourRate1);
    case 8: return GaugeNumberText(gauge.labourTime2, 2);
    case 9: return GaugeRateName(false, gauge.labourRate2);
    case 10: return GaugeNumberText(gauge.extraLength1, decimals);
    case 11: return GaugeNumberText(gauge.extraLength2, decimals);
    default: return String();
    }
}

// ---- the dialog

GaugeDialog::GaugeDialog(Window* owner, Gauge& edited, int materialKind, int optionWord, bool onlyRead)
    : FormDialog(owner, ResourceRef(TemplateId), 1, 1), gauge(edited), kind(materialKind), options(optionWord),
      readOnly(onlyRead)
{
    // The cells will point into this copy, so leaving the dialog without OK needs no undo.
    working.assign(edited);
    // The order matters: the list position is the stored decoiler value, so "no" must be entry 0
    // and "yes" entry 1.
    yesNo.insertAt(new String(DictionaryText(TextGaugeNo)), -1);
    yesNo.insertAt(new String(DictionaryText(TextGaugeYes)), -1);
    if (const CostTable* costs = CostsOf(GetDatabase())) {
        // One entry is added per rate slot, in slot order, so that position i in the list is the
        // index kept in labourRate1. The second list does the same for labourRate2. Without a cost
        // table both stay empty.
        for (int i = 0; i < costs->fabricationRateSlots(); ++i)
            rates1.insertAt(new String(costs->fabricationRateName(i)), -1);
        for (int i = 0; i < costs->installationRateSlots(); ++i)
            rates2.insertAt(new String(costs->installationRateName(i)), -1);
    }
}

GaugeDialog::~GaugeDialog() = default;

int GaugeDialog::onInit(WindowMessage&)
{
    String caption;
    caption.format("%s %s", DictionaryText(TextGaugeCaption), gauge.labelWithOrigin(true).c_str());
    SetWindowTextA(handle(), caption.c_str());
    const bool withSizes = (options & GaugeOptionSheetSizes) != 0;
    ArrangeGridDialog(handle(), withSizes);
    const int decimals = GaugeDecimals();
    const bool insulation = kind == MaterialInsulation;
    values = new Multibox(this, ItemGrid, nullptr);
    values->columns.insertAt(new MultiboxColumn(50, -1, DictionaryText(TextGaugeLabel)), -1);
    values->columns.insertAt(new MultiboxColumn(50, -1, DictionaryText(TextGaugeValue)), -1);
    int row = 0;
    // Appends one label and value pair. The arguments are evaluated before the body raises the
    // counter, so the row number handed to a cell's constructor is the row the cell is then put
    // in: 0 for the thickness, 1 for the gauge number.
    auto addRow = [&](const String& label, MultiboxCell* cell) {
        values->insertRows(row, 1);
        values->setCell(0, row, new LabelCell(values, label.c_str(), -1));
        values->setCell(1, row, cell);
        ++row;
    };
    addRow(String(DictionaryText(TextGaugeThicknessLabel)),
           new NumberCell(values, &working.thickness, 0, GaugeMax, 0, decimals, row));
    addRow(String(DictionaryText(TextGaugeNumber)), new IntCell(values, &working.gaugeNumber, 0, GaugeMax, row));
    addRow(GaugeListHeading(2, kind), new NumberCell(values, &working.price, 0, GaugeMax, 0, 2, row));
    addRow(GaugeListHeading(4, kind), new NumberCell(values, &working.weightPerArea, 0, GaugeMax, 0, 2, row));
    // Sheet material gets one further row, the decoiler choice; insulation gets seven, which makes
    // eleven rows in total.
    if (!insulation) {
        addRow(String(DictionaryText(TextGaugeDecoiler)), new TextListCell(values, &working.decoiler, &yesNo, row));
    } else {
        // The allowance and the two extra lengths may be negative, unlike the other numbers in
        // this grid.
        addRow(String(DictionaryText(TextGaugeAllowance)),
               new NumberCell(values, &working.allowance, -1000, 1000, 0, decimals, row));
        addRow(GaugeListHeading(6, kind), new NumberCell(values, &working.labourTime1, 0, GaugeMax, 0, 2, row));
        addRow(GaugeListHeading(7, kind), new TextListCell(values, &working.labourRate1, &rates1, row));
        addRow(GaugeListHeading(8, kind), new NumberCell(values, &working.labourTime2, 0, GaugeMax, 0, 2, row));
        addRow(GaugeListHeading(9, kind), new TextListCell(values, &working.labourRate2, &rates2, row));
        addRow(GaugeListHeading(10, kind), new NumberCell(values, &working.extraLength1, -1000, 1000, 0, decimals, row));
        addRow(GaugeListHeading(11, kind), new NumberCell(values, &working.extraLength2, -1000, 1000, 0, decimals, row));
    }
    values->load();
    // Without the option no size grid is made and the pointer stays null, which is why the methods
    // below test it before use.
    if (withSizes) {
        sizes = new Multibox(this, ItemSizes, nullptr);
        sizes->columns.insertAt(new MultiboxColumn(10, -1, ""), -1);
        sizes->columns.insertAt(new MultiboxColumn(40, -1, DictionaryText(TextGaugeX)), -1);
        sizes->columns.insertAt(new MultiboxColumn(40, -1, DictionaryText(TextGaugeY)), -1);
        sizes->columns.insertAt(new MultiboxColumn(10, -1, ""), -1);
        sizes->addHandler(this, &GaugeDialog::onSizeClicked, 0x8003);
        buildSizes();
    }
    values->setReadOnly(readOnly);
    if (sizes)
        sizes->setReadOnly(readOnly);
    // The cursor starts in the value column on the thickness row.
    if (!readOnly) {
        values->setCurrentCell(CellPosition{1, 0}, false);
        SetFocus(values->handle());
    }
    // Answers 0 when the focus was set here and 1 when it was left to the system, the convention
    // of WM_INITDIALOG.
    return readOnly ? 1 : 0;
}

// Makes the size grid's rows anew from the working copy. Its number cells hold addresses inside
// the sheetSizes vector, so the rows must be rebuilt whenever an element is added or removed.
// Typed values not yet saved are lost, so callers save first.
void GaugeDialog::buildSizes()
{
    if (!sizes)
        return;
    // The rows go, the columns stay.
    if (sizes->rowCount() > 0)
        sizes->removeRows(0, sizes->rowCount() - 1);
    const int decimals = GaugeDecimals();
    const int count = int(working.sheetSizes.size());
    // The extra row at the end holds the add button: two sizes fill rows 0 and 1, and the button
    // sits in row 2.
    sizes->insertRows(0, count + 1);
    for (int j = 0; j < count; ++j) {
        Size& size = working.sheetSizes[size_t(j)];
        const int picture = j == working.selectedSheet ? GaugeChosenBitmap : GaugeOtherBitmap;
        sizes->setCell(0, j, new ButtonCell(sizes, new Bitmap(ResourceRef(picture)), true));
        // Each size takes two consecutive numbers for its cells: row 0 has 0 and 1, row 1 has 2
        // and 3.
        sizes->setCell(1, j, new NumberCell(sizes, &size.x, 0, GaugeMax, 0, decimals, 2 * j));
        sizes->setCell(2, j, new NumberCell(sizes, &size.y, 0, GaugeMax, 0, decimals, 2 * j + 1));
        sizes->setCell(3, j, new ButtonCell(sizes, new Bitmap(ResourceRef(GaugeRemoveBitmap)), true));
    }
    sizes->setCell(1, count, new ButtonCell(sizes, new Bitmap(ResourceRef(GaugeAddBitmap)), true));
    sizes->load();
}

int GaugeDialog::onSizeClicked(WindowMessage& m)
{
    if (readOnly)
        return 1;
    // The message carries the clicked column in wParam and the row in lParam.
    const int column = int(m.wParam);
    const int row = int(m.lParam);
    const int count = int(working.sheetSizes.size());
    // The row equal to the count is the add row. With two sizes, a click at row 2, column 1
    // appends, while row 1, column 3 removes the second size. Clicks on the number cells fall
    // through unhandled.
    if (row == count && column == 1)
        appendSheet();
    else if (row < count && column == 0)
        chooseSheet(row);
    else if (row < count && column == 3)
        removeSheet(row);
    return 1;
}

void GaugeDialog::chooseSheet(int j)
{
    if (j < 0 || j >= int(working.sheetSizes.size()))
        return;
    // Saves what was typed into the sizes, since the rebuild replaces their cells.
    if (sizes)
        sizes->save();
    working.selectedSheet = j;
    buildSizes();
}

void GaugeDialog::appendSheet()
{
    // The save must come before the append, while the cells' addresses still fit the vector;
    // growing it may move its elements.
    if (sizes)
        sizes->save();
    const int row = AppendSheetSize(working);
    buildSizes();
    // Puts the cursor in the new size's x cell, ready for typing.
    if (sizes)
        sizes->setCurrentCell(CellPosition{1, row}, false);
}

void GaugeDialog::removeSheet(int j)
{
    if (sizes)
        sizes->save();
    // The rows are rebuilt if the helper reports that it removed a size; otherwise the grid still
    // fits the list.
    if (RemoveSheetSize(working, j))
        buildSizes();
}

// Answers 0 to let the dialog close and nonzero to refuse. The base class has its say first, and a
// read-only dialog then passes without writing anything.
int GaugeDialog::validate()
{
    const int refused = FormDialog::validate();
    if (refused)
        return refused;
    if (readOnly)
        return 0;
    // Both grids must save before the gauge is touched, so a refused value in either leaves it
    // unchanged. If the main grid refuses, the size grid is not asked.
    if (!values->save() || (sizes && !sizes->save())) {
        accepted = 0;
        return 1;
    }
    // The one place where the dialog writes to the caller's gauge.
    gauge.assign(working);
    return 0;
}

// ---- the list

GaugeListView::GaugeListView(Window* dialog, int itemId, int materialKind, int optionWord, bool onlyRead)
    : ListView(dialog, itemId), kind(materialKind), options(optionWord), readOnly(onlyRead)
{
    setFullRowSelect(true);
    // The item menu has no entry for the new command, but it is handled here like the others.
    onCommand(this, &GaugeListView::onNew, CommandNew);
    onCommand(this, &GaugeListView::onEdit, CommandEdit);
    onCommand(this, &GaugeListView::onDelete, CommandDelete);
    onCommand(this, &GaugeListView::onClearOrigin, CommandClearOrigin);
}

// Rewrites the texts in place; it does not move the row, so callers sort again where the order may
// have changed.
void GaugeListView::writeRow(int displayIndex, const Gauge& gauge)
{
    for (int c = 0; c < GaugeColumnCount(kind); ++c)
        setItemText(displayIndex, c, GaugeListCell(gauge, c, kind).c_str());
}

int GaugeListView::fill(Material* material)
{
    // The material is remembered even before the window exists, so newGauge() and the removal work
    // on the right one.
    shown = material;
    if (!handle())
        return 0;
    // The kind is fixed at construction, so the columns are made once and survive later fills.
    if (!columnsMade) {
        for (int c = 0; c < GaugeColumnCount(kind); ++c)
            insertColumn(c, GaugeListHeading(c, kind).c_str(), 70, c == 0 ? LVCFMT_LEFT : LVCFMT_RIGHT, -1);
        columnsMade = true;
    }
    deleteAllItems(false);
    if (material)
        for (int g = 0; g < material->gaugeCount(); ++g)
            if (Gauge* gauge = material->gaugeSlot(g)) {
                // Empty slots get no row and sorting moves rows, so a row number is not a gauge
                // index. The pointer stored with the item is what identifies the gauge.
                const int row = insertItem(new ListViewItem(this, gauge->label().c_str(), -1, gauge), -1);
                writeRow(row, *gauge);
            }
    sortItems(0, false, false);
    return itemCount();
}

int GaugeListView::compareItems(const ListViewItem& a, const ListViewItem& b, int column)
{
    // Sorts by numeric keys and not by the cell texts, which would put "10" before "2".
    const double ka = GaugeSortKey(*static_cast<const Gauge*>(a.data), column, kind);
    const double kb = GaugeSortKey(*static_cast<const Gauge*>(b.data), column, kind);
    return ka < kb ? -1 : ka > kb ? 1 : 0;
}

bool GaugeListView::fillItemContextMenu(Menu& menu)
{
    const std::vector<Gauge*> chosen = selectedGauges();
    const bool withOrigin = std::any_of(chosen.begin(), chosen.end(), [](const Gauge* g) { return !g->origin.isEmpty(); });
    menu.appendText(DictionaryText(TextGaugeEdit), CommandEdit);
    menu.appendSeparator();
    menu.appendText(DictionaryText(TextGaugeClearOrigin), CommandClearOrigin);
    menu.appendSeparator();
    menu.appendText(DictionaryText(TextGaugeDelete), CommandDelete);
    // Edit stays available in a read-only list, where it opens the dialog for viewing. It needs
    // exactly one gauge, while clearing the origin needs at least one that has an origin.
    menu.enable(CommandEdit, chosen.size() == 1);
    menu.enable(CommandClearOrigin, !readOnly && withOrigin);
    menu.enable(CommandDelete, !readOnly);
    return true;
}

void GaugeListView::onItemActivate()
{
    const std::vector<Gauge*> chosen = selectedGauges();
    if (!chosen.empty())
        editGauge(*chosen.front());
}

std::vector<Gauge*> GaugeListView::selectedGauges()
{
    std::vector<Gauge*> chosen;
    // Starting at -1 includes the first row, and each call continues after the row just found, so
    // the result is in display order.
    for (int row = nextItem(-1, LVNI_SELECTED); row >= 0; row = nextItem(row, LVNI_SELECTED))
        if (ListViewItem* item = itemAt(row))
            chosen.push_back(static_cast<Gauge*>(item->data));
    return chosen;
}

bool GaugeListView::editGauge(Gauge& gauge)
{
    GaugeDialog dialog(this, gauge, kind, options, readOnly);
    dialog.run(1);
    // A read-only dialog may be closed with OK too; that does not count as a change.
    if (!dialog.accepted || readOnly)
        return false;
    // The gauge may have no row in the list; only the rewriting is then skipped.
    if (const int row = findData(&gauge); row >= 0)
        writeRow(row, gauge);
    // An edited value can change the row's place. A sort key of 0 is replaced by 1.
    resort(sortKey() ? sortKey() : 1);
    return true;
}

bool GaugeListView::newGauge()
{
    if (!shown || readOnly)
        return false;
    // The new gauge belongs to this method until addGauge() takes it; on cancel it is deleted and
    // the material was never touched.
    auto* made = new Gauge;
    GaugeDialog dialog(this, *made, kind, options, false);
    dialog.run(1);
    if (!dialog.accepted) {
        delete made;
        return false;
    }
    shown->addGauge(made);
    const int row = insertItem(new ListViewItem(this, made->label().c_str(), -1, made), -1);
    writeRow(row, *made);
    // Taken before the sort, which may move the new row, so that the right one can be selected
    // afterwards.
    const int position = itemIndex(row);
    resort(sortKey() ? sortKey() : 1);
    selectOnly(position, true);
    return true;
}

int GaugeListView::removeGauges(const std::vector<Gauge*>& gauges)
{
    if (!shown || readOnly)
        return 0;
    int removed = 0;
    for (Gauge* gauge : gauges) {
        // The index is looked up by pointer for each gauge in turn; one that is not in this
        // material is skipped and not counted.
        int index = -1;
        for (int g = 0; g < shown->gaugeCount(); ++g)
            if (shown->gaugeSlot(g) == gauge)
                index = g;
        if (index < 0)
            continue;
        // The row goes first because its item points to the gauge, and sorting reads through that
        // pointer.
        if (const int row = findData(gauge); row >= 0)
            deleteItem(row);
        shown->removeGauge(index);
        ++removed;
    }
    return removed;
}

int GaugeListView::clearOrigins(const std::vector<Gauge*>& gauges)
{
    if (readOnly)
        return 0;
    int cleared = 0;
    for (Gauge* gauge : gauges) {
        if (gauge->origin.isEmpty())
            continue;
        gauge->origin = String();
        // The first column shows the origin after the thickness, so the row's text is out of date
        // once the origin is cleared.
        if (const int row = findData(gauge); row >= 0)
            writeRow(row, *gauge);
        ++cleared;
    }
    return cleared;
}

int GaugeListView::onNew(WindowMessage&)
{
    newGauge();
    return 1;
}

int GaugeListView::onEdit(WindowMessage&)
{
    const std::vector<Gauge*> chosen = selectedGauges();
    if (chosen.size() == 1)
        editGauge(*chosen.front());
    return 1;
}

int GaugeListView::onDelete(WindowMessage&)
{
    const std::vector<Gauge*> chosen = selectedGauges();
    if (readOnly || chosen.empty() || !shown)
        return 1;
    String question;
    // A single gauge is named in the question by material and thickness; for several, their number
    // is given.
    if (chosen.size() == 1)
        question.format("%s %s x %s", DictionaryText(TextGaugeDelete), shown->name.c_str(),
                        chosen.front()->labelWithOrigin(false).c_str());
    else
        question.format("%s %i %s", DictionaryText(TextGaugeDelete), int(chosen.size()),
                        DictionaryText(TextGaugeRecords));
    if (FoundationMessage(question.c_str(), DictionaryText(TextGaugeConfirm), HookYesNo | HookIconQuestion) == AnswerYes)
        removeGauges(chosen);
    return 1;
}

int GaugeListView::onClearOrigin(WindowMessage&)
{
    std::vector<Gauge*> chosen = selectedGauges();
    // Gauges without an origin are dropped from the selection first, so no question is asked when
    // there is nothing to clear.
    chosen.erase(std::remove_if(chosen.begin(), chosen.end(), [](const Gauge* g) { return g->origin.isEmpty(); }),
                 chosen.end());
    if (readOnly || chosen.empty())
        return 1;
    if (FoundationMessage(DictionaryText(TextGaugeClearAsk), DictionaryText(TextGaugeWarning),
                          HookYesNo | HookIconWarning) == AnswerYes)
        clearOrigins(chosen);
    return 1;
}
