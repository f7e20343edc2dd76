#include "tables/further/SilencerEditors.h"

#include "controls/Multibox.h"
#include "controls/MultiboxCell.h"
#include "controls/PropertySheet.h"
#include "database/Database.h"
#include "database/DatabaseHooks.h"
#include "database/TablePrintout.h"
#include "database/Units.h"
#include "foundation/Dictionary.h"
#include "foundation/Trig.h"
#include "framework/LayoutRule.h"
#include "framework/Menu.h"
#include "controls/Button.h"
#include "controls/EditBox.h"
#include "tables/materials/Material.h"
#include "tables/materials/MaterialPickers.h"
#include "tables/materials/MaterialTable.h"
#include "tables/components/SilencerReference.h"
#include "tables/further/AirturnTable.h"

#include <windows.h>
#include <commctrl.h>

#include <algorithm>

namespace {

enum : int {
    TextSilencerNone = 38, TextSilencerTitle = 4581, TextSilencerRecord = 4582, TextSilencerElements = 4599,
    TextSilencerValues = 8092, TextSilencerName = 15, TextSilencerWidth = 50, TextSilencerInner = 1810,
    TextSilencerOuter = 161, TextSilencerRecords = 8087, TextSilencerEndAllowance = 8088,
    TextSilencerPanelSize = 8089, TextSilencerPosition = 8090, TextSilencerEdit = 1408, TextSilencerClear = 4676,
    TextSilencerPrint = 154, TextSilencerDelete = 266
};

constexpr double SilencerMax = 2147483647.0;

const char* SilencerText(int message)
{
    return TheDictionary().text(message);
}

const SilencerTable* SilencersOrCurrent(const SilencerTable* given)
{
    return given ? given : SilencersOf(GetDatabase());
}

bool MayChangeSilencers()
{
    return UserHasRights(RightChangeTables);
}

String SilencerElementName(const SilencerTable& table, int number)
{
    return table.element(number, false)->name;
}

}  // namespace

std::vector<SilencerChoice> SilencerElementChoices(const SilencerTable& table, int position)
{
    std::vector<SilencerChoice> out;
    for (int i = 1; i <= table.elementCount(true); ++i)
        if (const SilencerElement* e = table.elementOrNull(i); e && e->position == position)
            out.push_back({e->name, i});
    return out;
}

std::vector<SilencerChoice> SilencerChoicesFor(const SilencerTable& table, SilencerReference& reference)
{
    const double actual = reference.width(false);
    int approximated = 0;
    double standard = 0;
    std::vector<int> slots;
    table.validSilencers(actual, approximated, standard, slots);
    reference.standardWidth = standard;
    reference.approximated = approximated;
    std::vector<SilencerChoice> out;
    for (int slot : slots) {
        const Silencer* s = table.silencer(slot + 1, true);
        if (!s)
            continue;
        String text;
        text.format("%s [%.1f]", s->description().c_str(), s->airwayFor(actual, standard, approximated));
        out.push_back({text, slot + 1});
    }
    return out;
}

// ------------------------------------------------------------------------------------------------
// The pickers and the cell

SilencerElementComboBox::SilencerElementComboBox(Window* parent, LayoutRule* rule, unsigned style, int controlId,
                                                 int* index, const SilencerTable* table, int position, bool allowNone)
    : ComboBox(parent, rule, style, controlId, index), table(table), position(position), allowNone(allowNone)
{
    setByData(true);
    fill();
    load();
}

void SilencerElementComboBox::fill()
{
    clear();
    if (allowNone)
        addString(SilencerText(TextSilencerNone), 0);
    if (const SilencerTable* source = SilencersOrCurrent(table))
        for (const SilencerChoice& c : SilencerElementChoices(*source, position))
            addString(c.text.c_str(), c.number);
}

SilencerComboBox::SilencerComboBox(Window* parent, LayoutRule* rule, unsigned style, int controlId, int* index,
                                   const SilencerTable* table, bool allowNone, SilencerReference* reference)
    : ComboBox(parent, rule, style, controlId, index), table(table), allowNone(allowNone), reference(reference)
{
    setByData(true);
    fill();
    load();
}

void SilencerComboBox::fill()
{
    clear();
    if (allowNone)
        addString(SilencerText(TextSilencerNone), 0);
    const SilencerTable* source = SilencersOrCurrent(table);
    if (!source || !reference)
        return;
    for (const SilencerChoice& c : SilencerChoicesFor(*source, *reference))
        addString(c.text.c_str(), c.number);
}

void SilencerComboBox::rebind(SilencerReference* other)
{
    reference = other;
    bindInt(other ? &other->silencerIndex : nullptr);
    fill();
    load();
}

SilencerElementCell::SilencerElementCell(Multibox* grid, int* index, const SilencerTable* table, int position,
                                         int tabOrder)
    : RecordPickerCell(grid, index, tabOrder), table(table), position(position)
{
}

bool SilencerElementCell::recordText(int index, String& out) const
{
    const SilencerTable* source = SilencersOrCurrent(table);
    const SilencerElement* e = source ? source->elementOrNull(index) : nullptr;
    if (e)
        out = e->name;
    return e != nullptr;
}

ComboBox* SilencerElementCell::makePicker(Window* pane, LayoutRule* rule, int* bound)
{
    return new SilencerElementComboBox(pane, rule, WS_CHILD | WS_VSCROLL | CBS_DROPDOWNLIST, CellEditorId, bound,
                                       table, position, true);
}

// ------------------------------------------------------------------------------------------------
// The record dialogs

SilencerEditor::SilencerEditor(Window* owner, Silencer& edited, const SilencerTable& table)
    : RecordGridDialog(owner, TextSilencerRecord, edited.description(), TextSilencerValues), record(edited),
      silencers(table)
{
}

String* SilencerEditor::nameField()
{
    return &record.name;
}

void SilencerEditor::fillRows()
{
    const int decimals = ShownDecimals();
    int tab = 1;
    addRow(4584, new SilencerElementCell(table, &record.outerA, &silencers, SilencerOuterElement, tab++));
    addRow(4585, new SilencerElementCell(table, &record.outerB, &silencers, SilencerOuterElement, tab++));
    addRow(4586, new SilencerElementCell(table, &record.innerA, &silencers, SilencerInnerElement, tab++));
    addRow(4587, new SilencerElementCell(table, &record.innerB, &silencers, SilencerInnerElement, tab++));
    addRow(4588, new NumberCell(table, &record.airway, 0.1, SilencerMax, 0, decimals, tab++));
    addRow(4591, new NumberCell(table, &record.maximumWidth, 0, SilencerMax, 0, decimals, tab++));
}

SilencerElementEditor::SilencerElementEditor(Window* owner, SilencerElement& edited)
    : RecordGridDialog(owner, TextSilencerElements, edited.description(), TextSilencerValues), record(edited)
{
}

String* SilencerElementEditor::nameField()
{
    return &record.name;
}

void SilencerElementEditor::fillRows()
{
    const int decimals = ShownDecimals();
    int tab = 1;
    positions = std::make_unique<DynPtrArray<String>>(true, 32);
    positions->insertAt(new String(SilencerText(TextSilencerInner)), -1);
    positions->insertAt(new String(SilencerText(TextSilencerOuter)), -1);
    addRow(TextSilencerWidth, new NumberCell(table, &record.width, 0, SilencerMax, 0, decimals, tab++));
    addRow(TextSilencerPosition, new TextListCell(table, &record.position, positions.get(), tab++));
    addRow(TextSilencerEndAllowance, new NumberCell(table, &record.endAllowance, 0, SilencerMax, 0, decimals, tab++));
    addRow(TextSilencerPanelSize, new NumberCell(table, &record.panelSize, 0, SilencerMax, 0, decimals, tab++));
}

// ------------------------------------------------------------------------------------------------
// The settings

SilencerSettingsDialog::SilencerSettingsDialog(Window* owner, SilencerTable& silencers)
    : FormDialog(owner, ResourceRef(TemplateId), 1, 1), table(silencers), material(silencers.partMaterial),
      gauge(silencers.partGauge), option(silencers.partOption)
{
    std::copy(std::begin(silencers.settings), std::end(silencers.settings), std::begin(settings));
}

int SilencerSettingsDialog::onInit(WindowMessage&)
{
    SetWindowTextA(handle(), SilencerText(8091));
    const int decimals = ShownDecimals();
    const int ids[SilencerTable::SettingCount] = {3386, 3388, 3387, 3389, 3395, 3394, 3391, 3390};
    const bool mayChange = MayChangeSilencers();
    for (int i = 0; i < SilencerTable::SettingCount; ++i) {
        auto* edit = new NumberEdit(this, ids[i], &settings[i], 0, decimals, -SilencerMax, SilencerMax);
        edit->load();
        SendMessageA(edit->handle(), EM_SETREADONLY, mayChange ? FALSE : TRUE, 0);
    }
    auto* materials = new MaterialGaugeComboBox(this, MaterialId, &material, &gauge, MaterialsOf(GetDatabase()),
                                                MaterialSheet, false);
    auto* check = new CheckBox(this, OptionId, &option);
    check->load();
    EnableWindow(materials->handle(), mayChange);
    EnableWindow(check->handle(), mayChange);
    centre(true);
    return 1;
}

int SilencerSettingsDialog::validate()
{
    if (const int refused = FormDialog::validate())
        return refused;
    if (!MayChangeSilencers()) {
        accepted = 0;
        return 0;
    }
    std::copy(std::begin(settings), std::end(settings), std::begin(table.settings));
    table.partMaterial = material;
    table.partGauge = gauge;
    table.partOption = option;
    return 0;
}

// ------------------------------------------------------------------------------------------------
// The list

namespace {

struct SilencerColumn {
    int heading;
    int width;
    int format;
};

const std::vector<SilencerColumn>& SilencerColumns(int mode)
{
    static const std::vector<SilencerColumn> silencers = {
        {TextSilencerName, 90, LVCFMT_LEFT}, {4584, 50, LVCFMT_RIGHT}, {4585, 50, LVCFMT_RIGHT},
        {4586, 50, LVCFMT_RIGHT},            {4587, 50, LVCFMT_RIGHT}, {4588, 50, LVCFMT_RIGHT},
        {4591, 50, LVCFMT_RIGHT}};
    static const std::vector<SilencerColumn> elements = {
        {TextSilencerName, 90, LVCFMT_LEFT}, {TextSilencerWidth, 50, LVCFMT_LEFT},
        {TextSilencerPosition, 90, LVCFMT_LEFT}, {TextSilencerEndAllowance, 50, LVCFMT_LEFT},
        {TextSilencerPanelSize, 50, LVCFMT_LEFT}};
    return mode == SilencerListView::ModeElements ? elements : silencers;
}

String SilencerCell(const SilencerTable& table, const Silencer& s, int column)
{
    switch (column) {
    case 0: return s.description();
    case 1: return SilencerElementName(table, s.outerA);
    case 2: return SilencerElementName(table, s.outerB);
    case 3: return SilencerElementName(table, s.innerA);
    case 4: return SilencerElementName(table, s.innerB);
    case 5: return PrintedNumber(s.airway);
    case 6: return PrintedNumber(s.maximumWidth);
    default: return String();
    }
}

String ElementCell(const SilencerElement& e, int column)
{
    switch (column) {
    case 0: return e.description();
    case 1: return PrintedNumber(e.width);
    case 2: return e.positionText();
    case 3: return PrintedNumber(e.endAllowance);
    case 4: return PrintedNumber(e.panelSize);
    default: return String();
    }
}

// The number a row stands for, kept in its data.
int RowNumber(const ListViewItem& item)
{
    return int(reinterpret_cast<intptr_t>(item.data));
}

}  // namespace

SilencerListView::SilencerListView(Window* parent, LayoutRule* rule, int controlId, SilencerTable& table)
    : ListView(parent, rule, WS_CHILD | WS_VISIBLE | WS_TABSTOP | WS_BORDER | LVS_REPORT | LVS_SHOWSELALWAYS,
               controlId),
      records(table)
{
    onCommand(this, &SilencerListView::onNew, CmdRecordNew);
    onCommand(this, &SilencerListView::onEdit, CmdRecordEdit);
    onCommand(this, &SilencerListView::onDelete, CmdRecordDelete);
    onCommand(this, &SilencerListView::onClear, CmdRecordClearOrigins);
    onCommand(this, &SilencerListView::onPrint, CmdRecordPrint);
}

void SilencerListView::refill()
{
    reset();
    while (columnCount() > 0)
        deleteColumn(0);
    const auto& columns = SilencerColumns(listMode);
    for (size_t i = 0; i < columns.size(); ++i)
        insertColumn(int(i), SilencerText(columns[i].heading), columns[i].width, columns[i].format, -1);
    const int slots = listMode == ModeElements ? records.elementCount(true) : records.count(true);
    for (int n = 1; n <= slots; ++n) {
        const bool present = listMode == ModeElements ? records.elementOrNull(n) != nullptr
                                                      : records.recordOrNull(n) != nullptr;
        if (!present)
            continue;
        const int row = insertItem(new ListViewItem(this, "", -1, reinterpret_cast<void*>(intptr_t(n))), -1);
        showRow(row, n);
    }
    fitColumns(0, columnCount() - 1);
}

void SilencerListView::showRow(int displayIndex, int number)
{
    if (displayIndex < 0)
        return;
    const int columns = int(SilencerColumns(listMode).size());
    for (int c = 0; c < columns; ++c) {
        String text;
        if (listMode == ModeElements) {
            if (const SilencerElement* e = records.elementOrNull(number))
                text = ElementCell(*e, c);
        } else if (const Silencer* s = records.recordOrNull(number)) {
            text = SilencerCell(records, *s, c);
        }
        setItemText(displayIndex, c, text.c_str());
    }
}

void SilencerListView::setMode(int mode)
{
    listMode = mode == ModeElements ? ModeElements : ModeSilencers;
    refill();
}

std::vector<int> SilencerListView::selectedNumbers()
{
    std::vector<int> out;
    for (int row = nextItem(-1, LVNI_SELECTED); row >= 0; row = nextItem(row, LVNI_SELECTED))
        if (ListViewItem* item = itemAt(row))
            out.push_back(RowNumber(*item));
    return out;
}

String SilencerListView::originOf(int number) const
{
    if (listMode == ModeElements) {
        const SilencerElement* e = records.elementOrNull(number);
        return e ? e->origin : String();
    }
    const Silencer* s = records.recordOrNull(number);
    return s ? s->origin : String();
}

int SilencerListView::newRecord()
{
    if (!MayChangeSilencers())
        return 0;
    bool accepted = false;
    int number = 0;
    if (listMode == ModeElements) {
        // A new element is an outer one (the element's own default).
        auto* element = new SilencerElement(nullptr);
        number = records.addElement(element);
        SilencerElementEditor dialog(topLevelWindow(), *element);
        dialog.run(1);
        accepted = dialog.accepted != 0;
        if (!accepted)
            records.removeElement(number);
    } else {
        auto* silencer = new Silencer(nullptr);
        number = records.addSilencer(silencer);
        SilencerEditor dialog(topLevelWindow(), *silencer, records);
        dialog.run(1);
        accepted = dialog.accepted != 0;
        if (!accepted)
            records.removeSilencer(number);
    }
    if (!accepted)
        return 0;
    const int row = insertItem(new ListViewItem(this, "", -1, reinterpret_cast<void*>(intptr_t(number))), -1);
    showRow(row, number);
    ensureVisible(row, false);
    return number;
}

bool SilencerListView::editSelected()
{
    const std::vector<int> selected = selectedNumbers();
    if (selected.empty())
        return false;
    const int number = selected.front();
    bool accepted = false;
    if (listMode == ModeElements) {
        SilencerElement* element = records.elementOrNull(number);
        if (!element)
            return false;
        SilencerElementEditor dialog(topLevelWindow(), *element);
        dialog.run(1);
        accepted = dialog.accepted != 0;
    } else {
        Silencer* silencer = records.recordOrNull(number);
        if (!silencer)
            return false;
        SilencerEditor dialog(topLevelWindow(), *silencer, records);
        dialog.run(1);
        accepted = dialog.accepted != 0;
    }
    const int row = findData(reinterpret_cast<void*>(intptr_t(number)));
    showRow(row, number);
    ensureVisible(row, false);
    return accepted;
}

int SilencerListView::deleteSelected(bool quiet)
{
    if (!MayChangeSilencers())
        return 0;
    const std::vector<int> selected = selectedNumbers();
    if (selected.empty())
        return 0;
    const String name = listMode == ModeElements ? records.element(selected.front(), false)->description()
                                                 : records.record(selected.front()).description();
    if (!quiet && !ConfirmRecordDelete(this, TextSilencerDelete, name, int(selected.size()), TextSilencerRecords))
        return 0;
    int deleted = 0;
    for (int number : selected) {
        const int row = findData(reinterpret_cast<void*>(intptr_t(number)));
        if (row < 0)
            continue;
        deleteItem(row);
        deleted += (listMode == ModeElements ? records.removeElement(number) : records.removeSilencer(number)) ? 1 : 0;
    }
    // Silencers naming a deleted element show the none element now.
    if (listMode == ModeElements)
        for (int row = 0; row < itemCount(); ++row)
            showRow(row, RowNumber(*itemAt(row)));
    return deleted;
}

int SilencerListView::clearOrigins(bool quiet)
{
    if (!MayChangeSilencers())
        return 0;
    std::vector<int> merged;
    for (int number : selectedNumbers())
        if (!originOf(number).isEmpty())
            merged.push_back(number);
    if (merged.empty() || (!quiet && !ConfirmClearOrigins(this)))
        return 0;
    for (int number : merged) {
        if (listMode == ModeElements)
            records.elementOrNull(number)->origin = String();
        else
            records.recordOrNull(number)->origin = String();
        showRow(findData(reinterpret_cast<void*>(intptr_t(number))), number);
    }
    return int(merged.size());
}

void SilencerListView::fillPrintout(TablePrintout& out, bool selectedOnly)
{
    std::vector<int> numbers;
    if (selectedOnly) {
        numbers = selectedNumbers();
    } else {
        for (int row = 0; row < itemCount(); ++row)
            numbers.push_back(RowNumber(*itemAt(row)));
    }
    for (int number : numbers) {
        PrintColumnBlock block;
        block.widthPercent = {50, 50};
        String heading;
        if (listMode == ModeElements) {
            const SilencerElement* e = records.elementOrNull(number);
            if (!e)
                continue;
            heading = PrintedHeading(TextSilencerElements, e->name);
            block.rows.push_back({String(SilencerText(TextSilencerValues)), String()});
            for (int c = 1; c < 5; ++c)
                block.rows.push_back({String(SilencerText(SilencerColumns(listMode)[size_t(c)].heading)), ElementCell(*e, c)});
        } else {
            const Silencer* s = records.recordOrNull(number);
            if (!s)
                continue;
            heading = PrintedHeading(TextSilencerRecord, s->name);
            block.rows.push_back({String(SilencerText(TextSilencerValues)), String()});
            for (int c = 1; c < 7; ++c)
                block.rows.push_back({String(SilencerText(SilencerColumns(listMode)[size_t(c)].heading)),
                                      SilencerCell(records, *s, c)});
        }
        block.rows.push_back({String(), String()});
        out.record({heading, std::move(block)});
    }
}

void SilencerListView::print(bool selectedOnly)
{
    TablePrintout out(SilencerText(TextSilencerTitle));
    fillPrintout(out, selectedOnly);
    ShowTablePrintout(topLevelWindow(), out);
}

int SilencerListView::compareItems(const ListViewItem& a, const ListViewItem& b, int column)
{
    const int na = RowNumber(a), nb = RowNumber(b);
    if (listMode == ModeElements) {
        const SilencerElement* ea = records.elementOrNull(na);
        const SilencerElement* eb = records.elementOrNull(nb);
        if (!ea || !eb)
            return 0;
        switch (column) {
        case 0: return ea->description().compareNatural(eb->description().c_str(), true);
        case 1: return CompareDoubles(ea->width, eb->width);
        case 2: return ea->position < eb->position ? -1 : ea->position > eb->position ? 1 : 0;
        case 3: return CompareDoubles(ea->endAllowance, eb->endAllowance);
        case 4: return CompareDoubles(ea->panelSize, eb->panelSize);
        default: return 0;
        }
    }
    const Silencer* sa = records.recordOrNull(na);
    const Silencer* sb = records.recordOrNull(nb);
    if (!sa || !sb)
        return 0;
    auto byNumber = [](int x, int y) { return x < y ? -1 : x > y ? 1 : 0; };
    switch (column) {
    case 0: return sa->description().compareNatural(sb->description().c_str(), true);
    case 1: return byNumber(sa->outerA, sb->outerA);
    case 2: return byNumber(sa->outerB, sb->outerB);
    case 3: return byNumber(sa->innerA, sb->innerA);
    case 4: return byNumber(sa->innerB, sb->innerB);
    case 5: return CompareDoubles(sa->airway, sb->airway);
    case 6: return CompareDoubles(sa->maximumWidth, sb->maximumWidth);
    default: return 0;
    }
}

void SilencerListView::onItemActivate()
{
    editSelected();
}

bool SilencerListView::fillItemContextMenu(Menu& menu)
{
    const bool mayChange = MayChangeSilencers();
    bool anyOrigin = false;
    for (int number : selectedNumbers())
        anyOrigin = anyOrigin || !originOf(number).isEmpty();
    menu.appendText(SilencerText(TextSilencerEdit), CmdRecordEdit);
    menu.appendSeparator();
    menu.appendText(SilencerText(TextSilencerClear), CmdRecordClearOrigins);
    menu.appendText(SilencerText(TextSilencerPrint), CmdRecordPrint);
    menu.appendSeparator();
    menu.appendText(SilencerText(TextSilencerDelete), CmdRecordDelete);
    menu.enable(CmdRecordClearOrigins, mayChange && anyOrigin);
    menu.enable(CmdRecordDelete, mayChange);
    return true;
}

int SilencerListView::onNew(WindowMessage&)
{
    newRecord();
    return 1;
}

int SilencerListView::onEdit(WindowMessage&)
{
    editSelected();
    return 1;
}

int SilencerListView::onDelete(WindowMessage&)
{
    deleteSelected();
    return 1;
}

int SilencerListView::onClear(WindowMessage&)
{
    clearOrigins();
    return 1;
}

int SilencerListView::onPrint(WindowMessage&)
{
    print(nextItem(-1, LVNI_SELECTED) >= 0);
    return 1;
}

// ------------------------------------------------------------------------------------------------
// The page

SilencerPage::SilencerPage(PropertySheet* sheet)
    : TableCopyPage(sheet, TextSilencerTitle, {TextSilencerTitle, TextSilencerElements}, &SilencersOf)
{
}

int SilencerPage::onInit(WindowMessage& m)
{
    TableCopyPage::onInit(m);
    // The settings button beside the print button, as wide.
    RECT print{};
    GetWindowRect(GetDlgItem(handle(), PrintId), &print);
    MapWindowPoints(nullptr, handle(), reinterpret_cast<POINT*>(&print), 2);
    const int width = print.right - print.left;
    HWND button = CreateWindowExA(0, "BUTTON", SilencerText(8091), WS_CHILD | WS_VISIBLE | WS_TABSTOP | BS_PUSHBUTTON,
                                  print.right + 6, print.top, width + 20, print.bottom - print.top, handle(),
                                  reinterpret_cast<HMENU>(intptr_t(SettingsId)), GetModuleHandleA(nullptr), nullptr);
    SendMessageA(button, WM_SETFONT, SendMessageA(handle(), WM_GETFONT, 0, 0), TRUE);
    onCommand(this, &SilencerPage::onSettings, SettingsId);
    return 1;
}

int SilencerPage::onSettings(WindowMessage&)
{
    SilencerSettingsDialog dialog(topLevelWindow(), *working);
    dialog.run(1);
    return 1;
}

SilencerListView* SilencerPage::makeView(LayoutRule* rule)
{
    return new SilencerListView(this, rule, ListId, *working);
}

void SilencerPage::storeCopy()
{
    // Without the right to change tables the page only shows: its copy never reaches the database.
    if (MayChangeSilencers())
        TableCopyPage::storeCopy();
}

int OpenSilencerPage(RecordFormPanel& panel, FormRecord&)
{
    return OpenRecordTablePage<SilencerPage>(panel);
}
