// The remnant library's list (see RemnantListView.h).

#include "nesting/RemnantListView.h"

#include "controls/FolderWatcher.h"
#include "database/Units.h"
#include "foundation/Dictionary.h"
#include "foundation/File.h"
#include "foundation/Hooks.h"
#include "foundation/Thread.h"
#include "framework/ImageList.h"
#include "framework/ShellItemList.h"
#include "nesting/RemnantThumbnail.h"
#include "nesting/Sheet.h"

#include <windows.h>
#include <commctrl.h>

namespace {

enum : int {
    ListTextFolderMissing = 3885,
    ListTextConfirmDelete = 268,
    ListTextNotLocked = 4471,
    ListTextUnknownTitle = 8322,
    ListTextName = 8326,
    ListTextSize = 130,
    ListTextCount = 1237,
    ListTextUsed = 8327,
    ListTextModified = 920
};

// The list asks itself for each row's thumbnail, sent by the worker.
constexpr unsigned MsgRemnantThumbnailRow = 0x8051;
constexpr int LargeThumbnailSize = 32;
constexpr int SmallThumbnailSize = 16;

enum : int { ColumnName, ColumnSize, ColumnCount, ColumnUsed, ColumnModified, ColumnTotal };

String ListNumber(double value)
{
    String format;
    CurrentUnits().numberFormat(&format, 0);
    String text;
    text.format(format.c_str(), value);
    return text;
}

String ListFileTime(const FileTime& time)
{
    if (time.isZero())
        return String();
    FILETIME utc{time.low, time.high};
    FILETIME local{};
    SYSTEMTIME t{};
    FileTimeToLocalFileTime(&utc, &local);
    FileTimeToSystemTime(&local, &t);
    String text;
    text.format("%04u-%02u-%02u %02u:%02u", t.wYear, t.wMonth, t.wDay, t.wHour, t.wMinute);
    return text;
}

int CompareNumbers(double a, double b)
{
    return a < b ? -1 : (a > b ? 1 : 0);
}

}  // namespace

// The worker only sends one row number after the other; reading and drawing happen on the list's thread.
class RemnantListView::ThumbnailJob : public Thread {
public:
    ThumbnailJob(HWND list, int rows) : list(list), rows(rows) {}
    ~ThumbnailJob() override { stop(false); }

protected:
    void run() override
    {
        for (int row = 0; row < rows && !stopRequested(); ++row)
            SendMessageA(list, MsgRemnantThumbnailRow, WPARAM(row), 0);
    }

private:
    HWND list;
    int rows;
};

RemnantListView::RemnantListView(Window* parent, LayoutRule* rule, unsigned style, int controlId, const char* folder)
    : ListView(parent, rule, style, controlId), records(folder)
{
    addHandler(this, &RemnantListView::onThumbnailRow, MsgRemnantThumbnailRow);
    setLargeImages(new ImageList(IntPoint(LargeThumbnailSize, LargeThumbnailSize), ILC_COLOR32, 8, 32), true);
    setSmallImages(new ImageList(IntPoint(SmallThumbnailSize, SmallThumbnailSize), ILC_COLOR32, 8, 32), true);
    const struct {
        int text, width, format;
    } columns[ColumnTotal] = {{ListTextName, 120, LVCFMT_LEFT},
                              {ListTextSize, 120, LVCFMT_LEFT},
                              {ListTextCount, 60, LVCFMT_RIGHT},
                              {ListTextUsed, 60, LVCFMT_RIGHT},
                              {ListTextModified, 120, LVCFMT_LEFT}};
    for (int i = 0; i < ColumnTotal; ++i)
        insertColumn(i, DictionaryText(columns[i].text), columns[i].width, columns[i].format, -1);
    records.scan(nullptr, shown);
    watcher = new FolderWatcher(this, records.folder().c_str(), "*.REM;*.LOK", WatcherId, false);
    watcher->setChangeHandler(this, &RemnantListView::onFolderChanged);
    watcher->thread().start();
}

RemnantListView::~RemnantListView()
{
    stopThumbnails();
}

void RemnantListView::onDestroy()
{
    stopThumbnails();
    if (watcher)
        watcher->pause();
    ListView::onDestroy();
}

bool RemnantListView::thumbnailsRunning() const
{
    return thumbnails && thumbnails->isRunning();
}

void RemnantListView::stopThumbnails()
{
    // Waits still delivering sent messages: the worker may be inside a send to this list.
    thumbnails.reset();
}

void RemnantListView::startThumbnails()
{
    stopThumbnails();
    if (!handle() || itemCount() == 0)
        return;
    thumbnails = std::make_unique<ThumbnailJob>(handle(), itemCount());
    thumbnails->start();
}

int RemnantListView::onThumbnailRow(WindowMessage& m)
{
    drawThumbnail(int(m.wParam));
    return 1;
}

void RemnantListView::drawThumbnail(int displayIndex)
{
    RemnantRecord* record = remnantAt(displayIndex);
    if (!record)
        return;
    Sheet sheet;
    if (!sheet.readRemnantFile(records.remnantPath(*record).c_str(), nullptr))
        return;
    const bool dark = GetSysColor(COLOR_WINDOW) == RGB(0, 0, 0);
    RemnantThumbnail made = MakeRemnantThumbnail(sheet, *record, LargeThumbnailSize, SmallThumbnailSize, dark);
    int image = itemImage(displayIndex);
    HIMAGELIST large = largeImageList() ? largeImageList()->handle() : nullptr;
    HIMAGELIST small = smallImageList() ? smallImageList()->handle() : nullptr;
    if (image >= 0 && large && small) {
        ImageList_Replace(large, image, made.large, nullptr);
        ImageList_Replace(small, image, made.small, nullptr);
    } else if (large && small) {
        image = ImageList_Add(large, made.large, nullptr);
        ImageList_Add(small, made.small, nullptr);
        setItemImage(displayIndex, image);
    }
    FreeRemnantThumbnail(made);
    redrawItem(displayIndex);
}

// ------------------------------------------------------------------------------------------------
// Rows

bool RemnantListView::hasRow(const RemnantRecord& record)
{
    return findData(&record) >= 0;
}

void RemnantListView::addRow(RemnantRecord& record)
{
    const int row = insertItem(new ListViewItem(this, record.fileName.c_str(), -1, &record), -1);
    if (row < 0)
        return;
    setRowTexts(row, record);
    selectItems(itemIndex(row), false);
    added = row;
}

void RemnantListView::updateRow(RemnantRecord& record)
{
    const int row = findData(&record);
    if (row < 0)
        return;
    setRowTexts(row, record);
    drawThumbnail(row);
}

void RemnantListView::removeRow(const RemnantRecord& record)
{
    const int row = findData(&record);
    if (row >= 0)
        deleteItem(row);
}

void RemnantListView::setRowTexts(int row, const RemnantRecord& record)
{
    setItemTextF(row, ColumnName, "%s", record.fileName.c_str());
    setItemTextF(row, ColumnSize, "%s x %s", ListNumber(record.size.width()).c_str(),
                 ListNumber(record.size.height()).c_str());
    setItemTextF(row, ColumnCount, "%d", int(record.count));
    setItemTextF(row, ColumnUsed, "%.1f%%", record.usedPercent);
    setItemTextF(row, ColumnModified, "%s", ListFileTime(record.fileTime).c_str());
}

RemnantRecord* RemnantListView::remnantAt(int displayIndex)
{
    ListViewItem* item = itemAt(displayIndex);
    return item ? static_cast<RemnantRecord*>(item->data) : nullptr;
}

int RemnantListView::findRow(const String& name)
{
    for (int row = 0; row < itemCount(); ++row)
        if (ListViewItem* item = itemAt(row))
            if (item->text.equalsNoCase(name.c_str()))
                return row;
    return -1;
}

String RemnantListView::pairTextAt(int index) const
{
    if (index < 0 || index >= records.pairCount())
        return String();
    return RemnantPairText(records.pairName(index), records.pairThickness(index));
}

std::vector<RemnantRecord*> RemnantListView::selectedRemnants()
{
    std::vector<RemnantRecord*> chosen;
    for (int row = nextItem(-1, LVNI_SELECTED); row >= 0; row = nextItem(row, LVNI_SELECTED))
        if (RemnantRecord* record = remnantAt(row))
            chosen.push_back(record);
    return chosen;
}

int RemnantListView::compareItems(const ListViewItem& a, const ListViewItem& b, int column)
{
    const auto* left = static_cast<const RemnantRecord*>(a.data);
    const auto* right = static_cast<const RemnantRecord*>(b.data);
    if (!left || !right)
        return 0;
    switch (column) {
    case ColumnSize: return CompareNumbers(left->size.area(), right->size.area());
    case ColumnCount: return CompareNumbers(left->count, right->count);
    case ColumnUsed: return CompareNumbers(left->usedPercent, right->usedPercent);
    case ColumnModified: return left->fileTime.compare(right->fileTime);
    default: return left->fileName.compareNatural(right->fileName.c_str(), true);
    }
}

// ------------------------------------------------------------------------------------------------
// Filter and refresh

void RemnantListView::setFilter(const String& material, double thickness, int mode)
{
    shown.material = material;
    shown.thickness = thickness;
    shown.mode = mode;
    if (!records.folderExists()) {
        stopThumbnails();
        deleteAllItems(true);
        FoundationMessage(records.folder().c_str(), DictionaryText(ListTextFolderMissing), HookOk | HookIconError);
        return;
    }
    refresh(true, false);
}

void RemnantListView::setFilterMode(int mode)
{
    shown.mode = mode;
    refresh(true, false);
    if (itemCount() > 0 && firstSelected() < 0)
        selectOnly(itemIndex(0), true);
}

void RemnantListView::setFilterPair(int index)
{
    const bool exists = index >= 0 && index < records.pairCount();
    if (exists && shown.samePair(records.pairName(index), records.pairThickness(index)))
        return;
    const bool hadSelection = firstSelected() >= 0;
    shown.material = exists ? records.pairName(index) : String();
    shown.thickness = exists ? records.pairThickness(index) : 0;
    refresh(true, false);
    if (itemCount() > 0 && firstSelected() < 0)
        selectOnly(itemIndex(0), true);
    if (hadSelection)
        tellOwner(MsgRemnantSelection, 1, true);
}

void RemnantListView::refresh(bool rebuild, bool rescan)
{
    stopThumbnails();
    std::vector<String> chosen;
    for (RemnantRecord* record : selectedRemnants())
        chosen.push_back(record->fileName);
    const bool hadSelection = !chosen.empty();
    SendMessageA(handle(), WM_SETREDRAW, FALSE, 0);
    bool gained = false;
    added = -1;
    busy = true;
    if (rebuild) {
        deleteAllItems(false);
        if (rescan) {
            records.clear();
            records.scan(nullptr, shown, &gained);
        }
        int passing = 0;
        for (int i = 0; i < records.count(); ++i)
            passing += shown.passes(*records.record(i)) ? 1 : 0;
        reserve(passing);
        int position = 0;
        for (int i = 0; i < records.count(); ++i) {
            RemnantRecord& record = *records.record(i);
            if (!shown.passes(record))
                continue;
            const int row = insertItemAt(new ListViewItem(this, record.fileName.c_str(), -1, &record), position++);
            setRowTexts(row, record);
        }
    } else {
        records.scan(this, shown, &gained);
    }
    int restored = 0;
    for (const String& name : chosen) {
        const int row = findRow(name);
        if (row >= 0 && !isSelected(row)) {
            selectItems(itemIndex(row), false);
            ++restored;
        }
    }
    busy = false;
    SendMessageA(handle(), WM_SETREDRAW, TRUE, 0);
    InvalidateRect(handle(), nullptr, TRUE);
    if (added >= 0)
        ensureVisible(added, false);
    if (hadSelection && restored == 0)
        tellOwner(MsgRemnantSelection, 1, true);
    if (gained)
        tellOwner(MsgRemnantPairsChanged, 1, true);
    startThumbnails();
}

int RemnantListView::onFolderChanged(WindowMessage&)
{
    refresh(false, true);
    return 1;
}

void RemnantListView::tellOwner(unsigned message, WPARAM wParam, bool send)
{
    HWND owner = handle() ? GetParent(handle()) : nullptr;
    if (!owner)
        return;
    if (send)
        SendMessageA(owner, message, wParam, LPARAM(handle()));
    else
        PostMessageA(owner, message, wParam, LPARAM(handle()));
}

void RemnantListView::onItemSelected(const ListItemChange&)
{
    if (!busy)
        tellOwner(MsgRemnantSelection, 0, true);
}

void RemnantListView::onItemDeselected(const ListItemChange&)
{
    if (!busy)
        tellOwner(MsgRemnantSelection, 1, true);
}

void RemnantListView::onItemActivate()
{
    tellOwner(MsgRemnantActivated, WPARAM(controlId()), false);
}

void RemnantListView::onDeleteKey()
{
    deleteSelected(GetKeyState(VK_SHIFT) < 0);
}

// ------------------------------------------------------------------------------------------------
// Deleting, copying and moving

int RemnantListView::deleteSelected(bool forGood)
{
    const std::vector<RemnantRecord*> chosen = selectedRemnants();
    std::vector<RemnantRecord*> locked;
    for (RemnantRecord* record : chosen)
        if (record->lock(records.remnantPath(*record).c_str(), nullptr))
            locked.push_back(record);
    int deleted = 0;
    if (locked.empty()) {
        if (!chosen.empty())
            FoundationMessage(DictionaryText(ListTextNotLocked), DictionaryText(ListTextUnknownTitle),
                              HookOk | HookIconError);
    } else {
        const String question = RemnantDeleteQuestion(int(chosen.size() - locked.size()), int(locked.size()),
                                                      locked.front()->fileName, forGood);
        if (FoundationMessage(question.c_str(), DictionaryText(ListTextConfirmDelete), HookYesNo | HookIconWarning) ==
            AnswerYes) {
            const bool watching = watcher && watcher->pause();
            busy = true;
            CursorList<String> paths;
            for (RemnantRecord* record : locked)
                paths.insertAt(records.remnantPath(*record));
            ShellItemList shell;
            deleted = shell.deleteFiles(this, paths, 0, forGood ? 0 : 1) ? int(locked.size()) : 0;
            busy = false;
            if (watcher)
                watcher->resumeIf(watching);
        }
    }
    for (RemnantRecord* record : locked)
        record->unlock();
    if (deleted)
        refresh(false, false);
    return deleted;
}

void RemnantListView::rememberSelection(bool cut)
{
    remembered.clear();
    for (RemnantRecord* record : selectedRemnants())
        remembered.push_back(record->fileName);
    rememberedCut = cut;
}

int RemnantListView::pasteRemembered()
{
    const bool watching = watcher && watcher->pause();
    int stored = 0;
    for (const String& name : remembered) {
        const String target = rememberedCut ? name : CopiedRemnantName(name);
        stored += StoreRemnantAs(records.folder(), name, target, shown.material, shown.thickness, rememberedCut,
                                 handle());
    }
    if (watcher)
        watcher->resumeIf(watching);
    refresh(false, false);
    return stored;
}
