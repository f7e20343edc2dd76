#include "database/DatabaseCheckDialog.h"

#include "controls/Button.h"
#include "controls/StaticText.h"
#include "controls/ToolTip.h"
#include "database/Database.h"
#include "foundation/Dictionary.h"
#include "foundation/Hooks.h"

#include <windows.h>
#include <commctrl.h>

namespace {

constexpr int Caption = 4685;
constexpr int NothingMerged = 4684;
constexpr int RecordsDeleted = 4686;
constexpr int OriginColumn = 1910;
constexpr int TablesColumn = 4683;
constexpr int EmptyWord = 4725;
constexpr int OverwriteWarning = 4681;
constexpr int WarningTitle = 274;

void Notice(int message)
{
    FoundationMessage(TheDictionary().text(message), TheDictionary().text(Caption), HookIconInformation);
}

void AddColumn(HWND list, int index, int message, int width)
{
    LVCOLUMNA column{};
    column.mask = LVCF_TEXT | LVCF_WIDTH | LVCF_SUBITEM;
    column.pszText = const_cast<char*>(TheDictionary().text(message));
    column.cx = width;
    column.iSubItem = index;
    SendMessageA(list, LVM_INSERTCOLUMNA, WPARAM(index), reinterpret_cast<LPARAM>(&column));
}

} // namespace

DatabaseCheckDialog::DatabaseCheckDialog(Window* owner, Database& db, int* compactFlag, bool readOnlyView)
    : FormDialog(owner, ResourceRef(TemplateId), 1, 1), database(db), compact(compactFlag), readOnly(readOnlyView)
{
    setFlags(DialogCentre);
}

DatabaseCheckDialog::~DatabaseCheckDialog()
{
    delete tip;
}

bool DatabaseCheckDialog::nothingToShow() const
{
    return report.entries.count() == 0 && (!compact || report.emptySlots == 0);
}

void DatabaseCheckDialog::run(int modal)
{
    database.checkReport(report);
    if (nothingToShow()) {
        Notice(NothingMerged);
        return;
    }
    FormDialog::run(modal);
}

String DatabaseCheckDialog::emptySlotsTip() const
{
    String text;
    for (const String* line : report.emptyLines)
        if (line)
            text.appendFormat(text.isEmpty() ? "%s" : "\n%s", line->c_str());
    return text;
}

int DatabaseCheckDialog::onInit(WindowMessage&)
{
    HWND list = GetDlgItem(handle(), ItemOrigins);
    // Read-only the rows carry no tick boxes at all, so none can be ticked.
    const DWORD style = readOnly ? LVS_EX_FULLROWSELECT : LVS_EX_CHECKBOXES | LVS_EX_FULLROWSELECT;
    SendMessageA(list, LVM_SETEXTENDEDLISTVIEWSTYLE, LVS_EX_CHECKBOXES | LVS_EX_FULLROWSELECT, style);
    RECT area{};
    GetClientRect(list, &area);
    const int originWidth = (area.right - area.left) * 2 / 5;
    AddColumn(list, 0, OriginColumn, originWidth);
    AddColumn(list, 1, TablesColumn, area.right - area.left - originWidth - GetSystemMetrics(SM_CXVSCROLL));
    int row = 0;
    for (const DatabaseCheckEntry* entry : report.entries) {
        if (!entry)
            continue;
        LVITEMA item{};
        item.mask = LVIF_TEXT;
        item.iItem = row;
        item.pszText = const_cast<char*>(entry->origin.c_str());
        SendMessageA(list, LVM_INSERTITEMA, 0, reinterpret_cast<LPARAM>(&item));
        item.iSubItem = 1;
        item.pszText = const_cast<char*>(entry->titles.c_str());
        SendMessageA(list, LVM_SETITEMTEXTA, WPARAM(row), reinterpret_cast<LPARAM>(&item));
        if (!readOnly)
            ListView_SetCheckState(list, row, entry->tick ? TRUE : FALSE);
        ++row;
    }

    auto* summary = new StaticText(this, ItemSummary);
    String share;
    share.formatNumber(report.emptyShare(), 0, 1, false, false);
    char own[256] = {};
    GetWindowTextA(summary->handle(), own, sizeof(own));
    String text(own);
    text.appendFormat(" (%s%c %s)", share.c_str(), '%', TheDictionary().text(EmptyWord));
    summary->setText(text.c_str());
    tip = new ToolTip(this, TTS_ALWAYSTIP | TTS_NOPREFIX);
    SendMessageA(tip->handle(), TTM_SETMAXTIPWIDTH, 0, 400);
    tip->addTool(summary, emptySlotsTip().c_str());

    if (compact) {
        new CheckBox(this, ItemCompact, compact);
        EnableWindow(GetDlgItem(handle(), ItemCompact), !readOnly);
    } else
        ShowWindow(GetDlgItem(handle(), ItemCompact), SW_HIDE);
    firstInvalidControl();
    return 1;
}

int DatabaseCheckDialog::validate()
{
    if (const int refused = FormDialog::validate())
        return refused;
    if (readOnly)
        return 0;
    HWND list = GetDlgItem(handle(), ItemOrigins);
    int row = 0;
    for (DatabaseCheckEntry* entry : report.entries)
        if (entry)
            entry->tick = ListView_GetCheckState(list, row++) ? 1 : 0;
    // Without the right to change tables the database tells the user and deletes nothing.
    deleted = database.deleteEntries(report, compact ? *compact : 0);
    if (deleted > 0)
        Notice(RecordsDeleted);
    return 0;
}

bool PrepareDatabaseCheck(const Database& db, bool jobOpen)
{
    if (!db.overwriteMainFiles)
        return false;
    FoundationMessage(TheDictionary().text(OverwriteWarning), TheDictionary().text(WarningTitle),
                      HookOk | HookIconWarning);
    return !jobOpen;
}
