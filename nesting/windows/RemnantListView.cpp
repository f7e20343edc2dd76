// The remnant library's list (see RemnantListView.h).

#include "nesting/windows/RemnantListView.h"

#include "controls/EditBox.h"
#include "controls/InputDialog.h"
#include "controls/FolderWatcher.h"
#include "database/Database.h"
#include "database/DatabaseHooks.h"
#include "database/Units.h"
#include "foundation/Dictionary.h"
#include "foundation/File.h"
#include "foundation/Hooks.h"
#include "foundation/ProgramPaths.h"
#include "foundation/Thread.h"
#include "framework/DrawContext.h"
#include "framework/GdiObject.h"
#include "framework/ImageList.h"
#include "framework/LayoutRule.h"
#include "framework/Menu.h"
#include "framework/User.h"
#include "framework/ShellItemList.h"
#include "nesting/RemnantThumbnail.h"
#include "nesting/SheetPicture.h"
#include "nesting/Sheet.h"
#include "tables/materials/MaterialPickers.h"
#include "tables/materials/MaterialTable.h"

#include <climits>
#include <cmath>

#include <windows.h>
#include <commctrl.h>

namespace {

// Numbers of dictionary texts, not control or command ids. 130 is used again below for the size
// caption of the preview.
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
// Each thumbnail is made in both sizes, and a row uses one index for both image lists, so the two
// lists have to be filled in step.
constexpr int RemnantLargeImageSize = 32;
constexpr int RemnantSmallImageSize = 16;

// The order is shared by the column table in the constructor, by setRowTexts() and by
// compareItems(). A new column goes before RemnantColumnTotal and needs its entry in that table.
enum : int { RemnantColumnName, RemnantColumnSize, RemnantColumnCount, RemnantColumnUsed, RemnantColumnModified, RemnantColumnTotal };

// A zero time gives an empty cell rather than the start of the calendar. Other times are converted
// from UTC to local time and padded, so five past seven reads 07:05.
String RemnantListFileTime(const FileTime& time)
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

// Answers the sign, not the difference: 0.2 against 0.7 would become 0 if the difference were cut
// to an int.
int CompareRemnantNumbers(double a, double b)
{
    return a < b ? -1 : (a > b ? 1 : 0);
}

// The lock shown beside a remnant whose ".LOK" file exists: a padlock on grey, grey being transparent.
HBITMAP MakeLockImage(int size)
{
    // The caller owns the bitmap returned and has to delete it.
    HDC screen = GetDC(nullptr);
    HDC memory = CreateCompatibleDC(screen);
    // Made to match the screen and not the memory context: a new memory context holds a monochrome
    // bitmap, and one made to match it would lose the colours.
    HBITMAP image = CreateCompatibleBitmap(screen, size, size);
    ReleaseDC(nullptr, screen);
    HGDIOBJ old = SelectObject(memory, image);
    RECT whole{0, 0, size, size};
    // This grey has to be exactly the one given as the mask colour in the list's constructor, or
    // the background would show as a grey square.
    HBRUSH grey = CreateSolidBrush(RGB(192, 192, 192));
    FillRect(memory, &whole, grey);
    DeleteObject(grey);
    HPEN shackle = CreatePen(PS_SOLID, 2, RGB(0, 0, 0));
    HGDIOBJ oldPen = SelectObject(memory, shackle);
    HGDIOBJ oldBrush = SelectObject(memory, GetStockObject(NULL_BRUSH));
    // Arcs run counter-clockwise by default. For size 16 the ellipse lies in (4, 1) to (12, 10)
    // and the arc goes from the right side over the top to the left, which makes the bow.
    Arc(memory, size / 4, 1, size * 3 / 4, size / 2 + 2, size * 3 / 4, size / 4, size / 4, size / 4);
    // Brush and pen are selected out again first, since GDI does not delete a pen that is still
    // selected.
    SelectObject(memory, oldBrush);
    SelectObject(memory, oldPen);
    DeleteObject(shackle);
    // For size 16 the body is the rectangle (2, 7) to (14, 15).
    RECT body{2, size / 2 - 1, size - 2, size - 1};
    HBRUSH gold = CreateSolidBrush(RGB(255, 200, 0));
    FillRect(memory, &body, gold);
    DeleteObject(gold);
    HBRUSH black = CreateSolidBrush(RGB(0, 0, 0));
    FrameRect(memory, &body, black);
    DeleteObject(black);
    // The bitmap has to leave the memory context before it is handed on; while selected there it
    // could not be used in another context.
    SelectObject(memory, old);
    DeleteDC(memory);
    return image;
}

}  // namespace

// The worker only sends one row number after the other; reading and drawing happen on the list's thread.
class RemnantListView::ThumbnailJob : public Thread {
public:
    // The number of rows is fixed when the job is made, which is why a refresh ends the job and
    // starts a new one.
    ThumbnailJob(HWND list, int rows) : list(list), rows(rows) {}
    // Stopped here and not left to the base class, because run() uses members that are gone once
    // this destructor has finished.
    ~ThumbnailJob() override { stop(false); }

protected:
    void run() override
    {
        // SendMessage returns after the list has drawn the row, so one picture is in work at a
        // time and a stop request is noticed between two rows.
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
    // Registered before any worker can be started, so no row message goes unanswered.
    addHandler(this, &RemnantListView::onThumbnailRow, MsgRemnantThumbnailRow);
    setLargeImages(new ImageList(IntPoint(RemnantLargeImageSize, RemnantLargeImageSize), ILC_COLOR32, 8, 32), true);
    setSmallImages(new ImageList(IntPoint(RemnantSmallImageSize, RemnantSmallImageSize), ILC_COLOR32, 8, 32), true);
    // Holds a single picture, the lock. drawThumbnail() switches it on and off through the row's
    // check state.
    auto* states = new ImageList(IntPoint(RemnantSmallImageSize, RemnantSmallImageSize), ILC_COLOR32 | ILC_MASK, 1, 1);
    HBITMAP lock = MakeLockImage(RemnantSmallImageSize);
    ImageList_AddMasked(states->handle(), lock, RGB(192, 192, 192));
    // The image list has taken a copy, so the bitmap can go at once.
    DeleteObject(lock);
    setStateImages(states, true);
    // One line per column in the order of the column enum: text number, width in pixels and
    // alignment.
    const struct {
        int text, width, format;
    } columns[RemnantColumnTotal] = {{ListTextName, 120, LVCFMT_LEFT},
                              {ListTextSize, 120, LVCFMT_LEFT},
                              {ListTextCount, 60, LVCFMT_RIGHT},
                              {ListTextUsed, 60, LVCFMT_RIGHT},
                              {ListTextModified, 120, LVCFMT_LEFT}};
    for (int i = 0; i < RemnantColumnTotal; ++i)
        insertColumn(i, DictionaryText(columns[i].text), columns[i].width, columns[i].format, -1);
    // Reads the folder but makes no rows. The list stays empty until a filter is set or a refresh
    // runs.
    records.scan(nullptr, shown);
    // Lock files are watched as well, because the lock beside a row depends on them and not on the
    // remnant itself.
    watcher = new FolderWatcher(this, records.folder().c_str(), "*.REM;*.LOK", WatcherId, false);
    // The handler is in place before the thread starts, so that the first change already finds it.
    watcher->setChangeHandler(this, &RemnantListView::onFolderChanged);
    watcher->thread().start();
}

RemnantListView::~RemnantListView()
{
    // After onDestroy() has run, both steps find nothing left to do: the job is gone and the
    // watcher is null.
    stopThumbnails();
    delete watcher;
}

void RemnantListView::onDestroy()
{
    // The worker sends to this window, so it has to end while the window can still answer.
    stopThumbnails();
    // The watcher's thread posts to its own window: it goes before the list's windows do.
    delete watcher;
    watcher = nullptr;
    ListView::onDestroy();
}

bool RemnantListView::thumbnailsRunning() const
{
    return thumbnails && thumbnails->isRunning();
}

// Destroying the job ends its thread. Call this before rows, records or files change under the
// worker; without a job it does nothing.
void RemnantListView::stopThumbnails()
{
    // Waits still delivering sent messages: the worker may be inside a send to this list.
    thumbnails.reset();
}

// Starts over at row 0 with the rows listed now. An earlier job is ended first, so two workers do
// not fill the same image lists.
void RemnantListView::startThumbnails()
{
    stopThumbnails();
    if (!handle() || itemCount() == 0)
        return;
    thumbnails = std::make_unique<ThumbnailJob>(handle(), itemCount());
    thumbnails->start();
}

// Runs on the list's own thread although the worker sent the message, so it may use the records
// and controls without a lock.
int RemnantListView::onThumbnailRow(WindowMessage& m)
{
    drawThumbnail(int(m.wParam));
    return 1;
}

void RemnantListView::drawThumbnail(int displayIndex)
{
    // The row may have gone between the sending and now; then there is nothing to draw.
    RemnantRecord* record = remnantAt(displayIndex);
    if (!record)
        return;
    // A file another user (or this list) deleted since the row was listed has no picture; reading it would
    // only say it could not be opened. The next refresh drops its row.
    const String path = records.remnantPath(*record);
    if (!FileExists(path.c_str()))
        return;
    Sheet sheet;
    // A file that cannot be read leaves the row as it is, with its former picture and lock state.
    if (!sheet.readRemnantFile(path.c_str(), nullptr))
        return;
    const bool dark = GetSysColor(COLOR_WINDOW) == RGB(0, 0, 0);
    // The lock file lies beside the remnant under the same name: A12.REM goes with A12.LOK. 0
    // shows the lock and -1 takes it away.
    String lock = records.remnantPath(*record);
    ChangeExtension(".LOK", lock);
    setCheckState(displayIndex, FileExists(lock.c_str()) ? 0 : -1);
    RemnantThumbnail made = MakeRemnantThumbnail(sheet, *record, RemnantLargeImageSize, RemnantSmallImageSize, dark);
    // A row that has an image keeps its index and gets new pictures in the same place. A negative
    // index means it has none, and a picture is added to each list.
    int image = itemImage(displayIndex);
    HIMAGELIST large = largeImageList() ? largeImageList()->handle() : nullptr;
    HIMAGELIST small = smallImageList() ? smallImageList()->handle() : nullptr;
    if (image >= 0 && large && small) {
        ImageList_Replace(large, image, made.large, nullptr);
        ImageList_Replace(small, image, made.small, nullptr);
    } else if (large && small) {
        image = ImageList_Add(large, made.large, nullptr);
        ImageList_Add(small, made.small, nullptr);
        // The index comes from the large list and is used for the small one too. This holds as
        // long as pictures are added to both together.
        setItemImage(displayIndex, image);
    }
    // The image lists keep copies, so the bitmaps made for this row are freed here.
    FreeRemnantThumbnail(made);
    redrawItem(displayIndex);
}

// ------------------------------------------------------------------------------------------------
// Rows

bool RemnantListView::hasRow(const RemnantRecord& record)
{
    // Rows are found by the address of their record, not by name, so a record must not move in
    // memory while its row is shown.
    return findData(&record) >= 0;
}

// The new row is selected in addition to the others and remembered in added, from where refresh()
// scrolls to it. After several additions the last one counts.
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
    // The file behind the record may have changed, so the picture and the lock are brought up to
    // date along with the texts.
    drawThumbnail(row);
}

void RemnantListView::removeRow(const RemnantRecord& record)
{
    const int row = findData(&record);
    if (row >= 0)
        deleteItem(row);
}

// The name goes through "%s", so a percent sign in a file name is not taken as a format. The
// doubled sign in the used column prints one: 37.46 shows as 37.5%.
void RemnantListView::setRowTexts(int row, const RemnantRecord& record)
{
    setItemTextF(row, RemnantColumnName, "%s", record.fileName.c_str());
    setItemTextF(row, RemnantColumnSize, "%s x %s", DisplayNumber(record.size.width()).c_str(),
                 DisplayNumber(record.size.height()).c_str());
    setItemTextF(row, RemnantColumnCount, "%d", int(record.count));
    setItemTextF(row, RemnantColumnUsed, "%.1f%%", record.usedPercent);
    setItemTextF(row, RemnantColumnModified, "%s", RemnantListFileTime(record.fileTime).c_str());
}

// The item's data is the record's address as set on insertion. Rows without an item give null, so
// callers test the answer.
RemnantRecord* RemnantListView::remnantAt(int displayIndex)
{
    ListViewItem* item = itemAt(displayIndex);
    return item ? static_cast<RemnantRecord*>(item->data) : nullptr;
}

// Looks up by file name regardless of case. refresh() needs this, since a rescan replaces the
// records and their old addresses mean nothing any more.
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

// The records come in display order. The pointers last only until the records are read again, so
// code that refreshes in between keeps names or paths instead.
std::vector<RemnantRecord*> RemnantListView::selectedRemnants()
{
    std::vector<RemnantRecord*> chosen;
    for (int row = nextItem(-1, LVNI_SELECTED); row >= 0; row = nextItem(row, LVNI_SELECTED))
        if (RemnantRecord* record = remnantAt(row))
            chosen.push_back(record);
    return chosen;
}

// Compares the records and not the shown texts, so numbers and times sort by value.
int RemnantListView::compareItems(const ListViewItem& a, const ListViewItem& b, int column)
{
    const auto* left = static_cast<const RemnantRecord*>(a.data);
    const auto* right = static_cast<const RemnantRecord*>(b.data);
    if (!left || !right)
        return 0;
    switch (column) {
    // Sizes sort by area: 100 x 50 with 5000 comes before 80 x 70 with 5600, although its width is
    // greater.
    case RemnantColumnSize: return CompareRemnantNumbers(left->size.area(), right->size.area());
    case RemnantColumnCount: return CompareRemnantNumbers(left->count, right->count);
    case RemnantColumnUsed: return CompareRemnantNumbers(left->usedPercent, right->usedPercent);
    case RemnantColumnModified: return left->fileTime.compare(right->fileTime);
    // Natural order for the name, and for columns not named above: R2 comes before R10.
    default: return left->fileName.compareNatural(right->fileName.c_str(), true);
    }
}

// ------------------------------------------------------------------------------------------------
// Filter and refresh

void RemnantListView::setFilter(const String& material, double thickness, int mode)
{
    // The filter is stored before the folder is tested, so it is kept even if the folder is
    // missing and the list stays empty.
    shown.material = material;
    shown.thickness = thickness;
    shown.mode = mode;
    if (!records.folderExists()) {
        stopThumbnails();
        deleteAllItems(true);
        FoundationMessage(records.folder().c_str(), DictionaryText(ListTextFolderMissing), HookOk | HookIconError);
        return;
    }
    // Builds the rows again from the records already in memory, without reading the folder.
    refresh(true, false);
}

void RemnantListView::setFilterMode(int mode)
{
    shown.mode = mode;
    refresh(true, false);
    // If the new mode hides the rows that were selected, the first row is taken, so a list with
    // rows does not end up without a selection.
    if (itemCount() > 0 && firstSelected() < 0)
        selectOnly(itemIndex(0), true);
}

void RemnantListView::setFilterPair(int index)
{
    // An index outside the known pairs is allowed and clears material and thickness. Choosing the
    // pair already shown returns early and leaves rows and selection untouched.
    const bool exists = index >= 0 && index < records.pairCount();
    if (exists && shown.samePair(records.pairName(index), records.pairThickness(index)))
        return;
    // Read before the refresh, which may drop the selection.
    const bool hadSelection = firstSelected() >= 0;
    shown.material = exists ? records.pairName(index) : String();
    shown.thickness = exists ? records.pairThickness(index) : 0;
    refresh(true, false);
    if (itemCount() > 0 && firstSelected() < 0)
        selectOnly(itemIndex(0), true);
    // Sent even if the new pair has no rows, so the owner does not keep showing a remnant of the
    // former pair.
    if (hadSelection)
        tellOwner(MsgRemnantSelection, 1, true);
}

// With rebuild the rows are made anew, and rescan decides whether the folder is read first.
// Without rebuild, rescan has no effect: the folder is scanned in any case and the list is passed
// along, so that single rows can be added, updated or removed.
void RemnantListView::refresh(bool rebuild, bool rescan)
{
    stopThumbnails();
    // Names and not record pointers, because records.clear() below may destroy the records.
    std::vector<String> chosen;
    for (RemnantRecord* record : selectedRemnants())
        chosen.push_back(record->fileName);
    const bool hadSelection = !chosen.empty();
    // Painting is off while rows change. Both ways through end at the matching call below; a
    // return in between would leave the list frozen.
    SendMessageA(handle(), WM_SETREDRAW, FALSE, 0);
    bool gained = false;
    // Reset here, so only a row added during this refresh is scrolled into view.
    added = -1;
    // While busy is set, the selection changes caused by deleting and restoring rows are not
    // passed on to the owner.
    busy = true;
    if (rebuild) {
        deleteAllItems(false);
        if (rescan) {
            records.clear();
            records.scan(nullptr, shown, &gained);
        }
        // Counted beforehand, so that room for the rows is reserved once instead of growing with
        // each insertion.
        int passing = 0;
        for (int i = 0; i < records.count(); ++i)
            passing += shown.passes(*records.record(i)) ? 1 : 0;
        reserve(passing);
        int position = 0;
        for (int i = 0; i < records.count(); ++i) {
            RemnantRecord& record = *records.record(i);
            if (!shown.passes(record))
                continue;
            // position advances with the rows that pass, not with i, so rows have no gaps when
            // records are filtered out.
            const int row = insertItemAt(new ListViewItem(this, record.fileName.c_str(), -1, &record), position++);
            setRowTexts(row, record);
        }
    } else {
        records.scan(this, shown, &gained);
    }
    int restored = 0;
    for (const String& name : chosen) {
        const int row = findRow(name);
        // Rows that are still selected are skipped and do not count as restored. After an update
        // without rebuild the owner is therefore told even if its rows stayed selected, and can
        // load them afresh.
        if (row >= 0 && !isSelected(row)) {
            selectItems(itemIndex(row), false);
            ++restored;
        }
    }
    busy = false;
    SendMessageA(handle(), WM_SETREDRAW, TRUE, 0);
    // What changed while painting was off has not been drawn, so the whole list is repainted.
    InvalidateRect(handle(), nullptr, TRUE);
    if (added >= 0)
        ensureVisible(added, false);
    if (hadSelection && restored == 0)
        tellOwner(MsgRemnantSelection, 1, true);
    if (gained)
        tellOwner(MsgRemnantPairsChanged, 1, true);
    // Comes last, when the number of rows is final.
    startThumbnails();
}

// Updates in place rather than rebuilding, so a single changed file does not throw all rows away.
int RemnantListView::onFolderChanged(WindowMessage&)
{
    refresh(false, true);
    return 1;
}

void RemnantListView::tellOwner(unsigned message, WPARAM wParam, bool send)
{
    // The parent is asked for each time rather than stored. lParam carries the list's window,
    // which tells the receiver who is speaking.
    HWND owner = handle() ? GetParent(handle()) : nullptr;
    if (!owner)
        return;
    if (send)
        SendMessageA(owner, message, wParam, LPARAM(handle()));
    else
        PostMessageA(owner, message, wParam, LPARAM(handle()));
}

// wParam is 0 for a row that was selected and 1 when a selection was lost or replaced.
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
    // Posted and not sent: the owner may close its dialog in answer, as ChooseRemnantDialog does,
    // and the list should have finished with its own notification by then.
    tellOwner(MsgRemnantActivated, WPARAM(controlId()), false);
}

void RemnantListView::onDeleteKey()
{
    // A negative key state means that Shift is held down, which asks for deletion for good. The
    // Delete command in onCommand() follows the same rule.
    deleteSelected(GetKeyState(VK_SHIFT) < 0);
}

// ------------------------------------------------------------------------------------------------
// Menus and commands

namespace {

enum : int {
    MenuTextRefresh = 773, MenuTextDelete = 266, MenuTextProperties = 264, MenuTextUnlock = 4083,
    MenuTextPaste = 1169, MenuTextCut = 1621, MenuTextCopy = 2687, MenuTextRename = 279, MenuTextSortBy = 2322,
    MenuTextArrange = 286, MenuTextSelectAll = 8331, RenameTitle = 4530, RenamePrompt = 4531
};

String MenuCaption(int text)
{
    return String(DictionaryText(text));
}

}  // namespace

bool RemnantListView::fillItemContextMenu(Menu& menu)
{
    const std::vector<RemnantRecord*> chosen = selectedRemnants();
    // The unlock entry and its separator appear only for users with the right to locks; others see
    // the menu start with Cut.
    if (UserHasRights(RightLocks)) {
        bool anyLocked = false;
        for (RemnantRecord* record : chosen) {
            String lock = records.remnantPath(*record);
            ChangeExtension(".LOK", lock);
            // Once one lock is found, no further files are looked up.
            anyLocked = anyLocked || FileExists(lock.c_str());
        }
        menu.appendText(MenuCaption(MenuTextUnlock).c_str(), CommandUnlock);
        menu.enable(CommandUnlock, anyLocked);
        menu.appendSeparator();
    }
    menu.appendText(MenuCaption(MenuTextCut).c_str(), CommandCut);
    menu.appendText(MenuCaption(MenuTextCopy).c_str(), CommandCopy);
    menu.appendSeparator();
    menu.appendText(MenuCaption(MenuTextRename).c_str(), CommandRename);
    // A new name can be given to just one remnant at a time.
    menu.enable(CommandRename, chosen.size() == 1);
    menu.appendSeparator();
    menu.appendText(MenuCaption(MenuTextDelete).c_str(), CommandDelete);
    menu.appendSeparator();
    menu.appendText(MenuCaption(MenuTextProperties).c_str(), CommandEdit);
    return true;
}

bool RemnantListView::fillBackgroundContextMenu(Menu& menu)
{
    auto* sort = new Menu;
    const bool rows = itemCount() > 0;
    // Bounded twice: by the number of command ids set aside for sorting and by the columns the
    // list has.
    for (int column = 0; column < SortableColumns && column < columnCount(); ++column) {
        String caption;
        caption.format("%s %s", DictionaryText(MenuTextSortBy), columnText(column).c_str());
        // The column is coded into the command id, and onCommand() subtracts CommandSortFirst to
        // get it back.
        sort->appendText(caption.c_str(), CommandSortFirst + column);
        sort->enable(CommandSortFirst + column, rows);
    }
    menu.appendSubmenu(sort, MenuCaption(MenuTextArrange).c_str());
    menu.appendSeparator();
    menu.appendText(MenuCaption(MenuTextSelectAll).c_str(), CommandSelectAll);
    menu.enable(CommandSelectAll, rows);
    menu.appendText(MenuCaption(MenuTextPaste).c_str(), CommandPaste);
    // Paste needs names remembered by an earlier Cut or Copy.
    menu.enable(CommandPaste, !remembered.empty());
    menu.appendSeparator();
    menu.appendText(MenuCaption(MenuTextRefresh).c_str(), CommandRefreshAndUpdate);
    return true;
}

int RemnantListView::onCommand(WindowMessage& m)
{
    const int id = LOWORD(m.wParam);
    switch (id) {
    case CommandRefresh:
    case CommandRefreshAndUpdate: refresh(true, true); return 1;
    case CommandDelete: deleteSelected(GetKeyState(VK_SHIFT) < 0); return 1;
    case CommandSelectAll: selectItems(-1, false); return 1;
    case CommandEdit: EditSelectedRemnants(*this); return 1;
    case CommandUnlock: unlockSelected(); return 1;
    case CommandPaste: pasteRemembered(); return 1;
    case CommandCut:
    // Both only remember names. The files are touched when Paste is chosen.
    case CommandCopy: rememberSelection(id == CommandCut); return 1;
    case CommandRename: renameSelected(); return 1;
    default: break;
    }
    // Sorting ids form a block: CommandSortFirst + 2 sorts by column 2, the count. Ids outside it
    // go to the base list.
    if (id >= CommandSortFirst && id < CommandSortFirst + SortableColumns) {
        sortItems(id - CommandSortFirst, false, true);
        return 1;
    }
    return ListView::onCommand(m);
}

// Answers whether the watcher was running. Hand this to resumeWatcher(), so that a watcher already
// paused by someone else is not started too early.
bool RemnantListView::pauseWatcher()
{
    return watcher && watcher->pause();
}

void RemnantListView::resumeWatcher(bool wasRunning)
{
    if (watcher)
        watcher->resumeIf(wasRunning);
}

int RemnantListView::renameSelected()
{
    const std::vector<RemnantRecord*> chosen = selectedRemnants();
    if (chosen.size() != 1)
        return 0;
    RemnantRecord& record = *chosen.front();
    String name = record.fileName;
    InputDialog ask(this, DictionaryText(RenameTitle), DictionaryText(RenamePrompt), &name);
    ask.run(1);
    // Cancelling or keeping the same name, compared with case, changes nothing on disk.
    if (!ask.accepted || name.equals(record.fileName))
        return 0;
    // Paused, so that the list's own renaming does not come back as a folder change and refresh
    // the rows in the middle of it.
    const bool watching = watcher && watcher->pause();
    // The true asks for a move rather than a copy; pasteRemembered() passes rememberedCut in the
    // same place.
    const int stored = StoreRemnantAs(records.folder(), record.fileName, name, shown.material, shown.thickness,
                                      true, handle());
    if (stored) {
        // The record is changed in place, so its row is still found by address and keeps its
        // selection. The item's text has to follow, because findRow() compares that and not the
        // record.
        record.fileName = name;
        const int row = findData(&record);
        if (row >= 0) {
            if (ListViewItem* item = itemAt(row))
                item->text = name;
            setRowTexts(row, record);
        }
    }
    if (watcher)
        watcher->resumeIf(watching);
    return stored;
}

int RemnantListView::unlockSelected()
{
    // Tested here as well as in the menu, because the command can be sent without the menu.
    if (!UserHasRights(RightLocks))
        return 0;
    CursorList<String> locks;
    for (RemnantRecord* record : selectedRemnants()) {
        String lock = records.remnantPath(*record);
        ChangeExtension(".LOK", lock);
        locks.insertAt(lock);
    }
    // The paths are formed for all selected remnants, whether or not a lock file exists.
    return BreakLockFiles(locks, handle());
}

// ------------------------------------------------------------------------------------------------
// Deleting, copying and moving

int RemnantListView::deleteSelected(bool forGood)
{
    const std::vector<RemnantRecord*> chosen = selectedRemnants();
    std::vector<RemnantRecord*> locked;
    // Each remnant is locked before anything is asked, and those that cannot be locked are left
    // out. With 5 chosen and 3 locked, the question below is given 2 and 3.
    for (RemnantRecord* record : chosen)
        if (record->lock(records.remnantPath(*record).c_str(), nullptr))
            locked.push_back(record);
    int deleted = 0;
    bool picturesStopped = false;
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
            // No picture is drawn from a file while the shell deletes it; the refresh starts them again.
            stopThumbnails();
            picturesStopped = true;
            // Keeps selection messages from the owner while the shell may be showing its own
            // windows.
            busy = true;
            CursorList<String> paths;
            for (RemnantRecord* record : locked)
                paths.insertAt(records.remnantPath(*record));
            ShellItemList shell;
            // The shell gives one answer for the whole group, so the count is either all locked
            // files or 0.
            deleted = shell.deleteFiles(this, paths, 0, forGood ? 0 : 1) ? int(locked.size()) : 0;
            busy = false;
            if (watcher)
                watcher->resumeIf(watching);
        }
    }
    // Runs for every outcome, including a refused question. It has to come before the refresh,
    // which may drop the records these pointers lead to.
    for (RemnantRecord* record : locked)
        record->unlock();
    // refresh() starts the pictures itself. If nothing was deleted they are started here, but only
    // when they had been stopped.
    if (deleted)
        refresh(false, false);
    else if (picturesStopped)
        startThumbnails();
    return deleted;
}

// Keeps names, not records, so what was remembered survives a refresh or another filter.
void RemnantListView::rememberSelection(bool cut)
{
    remembered.clear();
    for (RemnantRecord* record : selectedRemnants())
        remembered.push_back(record->fileName);
    rememberedCut = cut;
}

// Material and thickness come from the filter shown now, not from the moment of Cut or Copy. The
// names stay remembered afterwards, so Paste can be chosen again.
int RemnantListView::pasteRemembered()
{
    const bool watching = watcher && watcher->pause();
    int stored = 0;
    for (const String& name : remembered) {
        // A cut remnant keeps its name. A copy needs another one, since source and target are the
        // same folder.
        const String target = rememberedCut ? name : CopiedRemnantName(name);
        stored += StoreRemnantAs(records.folder(), name, target, shown.material, shown.thickness, rememberedCut,
                                 handle());
    }
    if (watcher)
        watcher->resumeIf(watching);
    refresh(false, false);
    return stored;
}

// ------------------------------------------------------------------------------------------------
// Editing remnants

namespace {

enum : int {
    PageTextTitle = 3490,
    PageTextManyTitle = 4509,
    PageTextMany = 8328,
    PageTextSomeReadOnly = 4472,
    PageTextReadOnlyTitle = 290
};

}  // namespace

// Works from a file path; the constructor below takes a remnant already loaded. Both copy the name
// into a member, because the edit box is bound to that and the remnant keeps its old name until
// validate() applies the new one.
RemnantPropertiesPage::RemnantPropertiesPage(PropertySheet* sheet, const char* path, HWND owner)
    : CaptionedDialog(sheet, ResourceRef(TemplateId), ""), edit(path, owner)
{
    name = edit.name();
    setCaption(edit.title().c_str());
}

RemnantPropertiesPage::RemnantPropertiesPage(PropertySheet* sheet, Sheet& remnant, RemnantRecord& record)
    : CaptionedDialog(sheet, ResourceRef(TemplateId), ""), edit(remnant, record)
{
    name = edit.name();
    setCaption(edit.title().c_str());
}

int RemnantPropertiesPage::onInit(WindowMessage&)
{
    SetDlgItemTextA(handle(), ItemSize, edit.sizeText().c_str());
    RECT area{};
    GetWindowRect(GetDlgItem(handle(), ItemPreviewGroup), &area);
    // Turns the frame's two corners from screen into dialog coordinates, in which child windows
    // are placed.
    MapWindowPoints(nullptr, handle(), reinterpret_cast<POINT*>(&area), 2);
    // The frame in the template merely marks where the picture goes.
    ShowWindow(GetDlgItem(handle(), ItemPreviewGroup), SW_HIDE);
    auto* picture = new RemnantPreview(
        this, LayoutRule::constructWithRect(IntRect(area.left + 6, area.top + 12, area.right - 6, area.bottom - 6)),
        false);
    picture->setSheet(edit.sheet());
    picture->bindZoomCommands(this);
    auto* nameEdit = new EditBox(this, ItemName, &name);
    // Material, gauge and count are bound straight to the remnant's sheet and record, so each
    // control is made only if its object exists. After a failed read the page can still open
    // without them.
    if (edit.sheet())
        new MaterialGaugeComboBox(this, ItemPair, &edit.sheet()->materialIndex, &edit.sheet()->gaugeIndex,
                                  MaterialsOf(GetDatabase()), 0, false);
    SpinEdit* copies = nullptr;
    if (edit.record())
        copies = new SpinEdit(this, ItemCopies, &edit.record()->count, 0, INT_MAX, 1);
    // A remnant that cannot be written is shown with its controls blocked, and validate() then
    // lets the page close without saving.
    if (edit.isReadOnly()) {
        nameEdit->setReadOnly(true);
        if (copies)
            copies->setReadOnly(true);
        EnableWindow(GetDlgItem(handle(), ItemPair), FALSE);
    }
    return 1;
}

// 0 lets the dialog close, any other value keeps it open.
int RemnantPropertiesPage::validate()
{
    if (edit.isReadOnly())
        return 0;
    // Goes first, because the base class brings the controls' contents into the bound variables;
    // before that, name still holds the old text.
    const int refused = CaptionedDialog::validate();
    if (refused)
        return refused;
    // apply() is reached only with an accepted name. If either refuses, the cursor goes back to
    // the name field.
    if (!edit.checkName(name) || !edit.apply(name, handle())) {
        SetFocus(GetDlgItem(handle(), ItemName));
        return 1;
    }
    return 0;
}

int EditSelectedRemnants(RemnantListView& list)
{
    const std::vector<RemnantRecord*> chosen = list.selectedRemnants();
    if (AskBeforeEditingRemnants(int(chosen.size())) &&
        FoundationMessage(DictionaryText(PageTextMany), DictionaryText(PageTextManyTitle),
                          HookOkCancel | HookIconWarning) != AnswerOk)
        return 0;
    // Paths are copied out, because the sheets below run their own message loop and a folder
    // change during it may replace the records.
    std::vector<String> paths;
    for (RemnantRecord* record : chosen)
        paths.push_back(list.library().remnantPath(*record));
    int made = 0;
    // Runs on across the groups: with groups of 5 and 2 the second sheet starts at path 5. The
    // group sizes therefore have to add up to the number of paths.
    std::size_t next = 0;
    for (int group : RemnantPageGroups(int(paths.size()))) {
        PropertySheet sheet(&list, DictionaryText(PageTextTitle), PSH_NOAPPLYNOW, false);
        int readOnly = 0;
        for (int i = 0; i < group; ++i, ++next) {
            auto* page = new RemnantPropertiesPage(&sheet, paths[next].c_str(), nullptr);
            readOnly += page->remnant().isReadOnly() ? 1 : 0;
            sheet.addPage(page);
            ++made;
        }
        if (readOnly > 0)
            FoundationMessage(DictionaryText(PageTextSomeReadOnly), DictionaryText(PageTextReadOnlyTitle),
                              HookOk | HookIconError);
        // If no page can be saved, OK is switched off; one writable page is enough to keep it.
        if (readOnly == group)
            sheet.setOkEnabled(false);
        // Returns when this sheet is closed, so the groups are shown one after the other.
        sheet.run(1);
    }
    list.refresh(false, false);
    // Counts the pages opened, not the remnants that were changed.
    return made;
}

// ------------------------------------------------------------------------------------------------
// Choosing remnants

namespace {

enum : int { ChooseTextUnused = 2369, ChooseTextUsed = 2370, ChooseTextAll = 2371 };

}  // namespace

ChooseRemnantDialog::ChooseRemnantDialog(Window* parent, int materialIndex, int gaugeIndex, bool allowSeveral)
    : CaptionedDialog(parent, ResourceRef(TemplateId), 1, 1), materialIndex(materialIndex), gaugeIndex(gaugeIndex),
      several(allowSeveral)
{
}

ChooseRemnantDialog::~ChooseRemnantDialog() = default;

String ChooseRemnantDialog::pathAt(int index) const
{
    // An index outside the choice gives an empty path instead of an error.
    return index >= 0 && index < chosenCount() ? chosen[std::size_t(index)] : String();
}

int ChooseRemnantDialog::onInit(WindowMessage&)
{
    // Without a material table both values keep their initial state and the list is filtered by
    // those.
    if (const MaterialTable* table = MaterialsOf(GetDatabase()))
        table->lookup(materialIndex, gaugeIndex, &material, &thickness);
    RECT area{};
    HWND group = GetDlgItem(handle(), ItemGroup);
    GetWindowRect(group, &area);
    MapWindowPoints(nullptr, handle(), reinterpret_cast<POINT*>(&area), 2);
    // The frame only places list and preview: drawn over them it would hide the preview.
    ShowWindow(group, SW_HIDE);
    String folder;
    ProgramPaths::pathString(folder, PathRemnants, nullptr, false, true);
    // The list takes the left half of the group, the preview the rest.
    const int split = area.left + (area.right - area.left) / 2;
    preview = new RemnantPreview(this, LayoutRule::constructWithRect(IntRect(split + 2, area.top + 14, area.right - 6,
                                                                             area.bottom - 6)),
                                 false);
    list = new RemnantListView(this,
                               LayoutRule::constructWithRect(
                                   IntRect(area.left + 6, area.top + 14, split - 2, area.bottom - 6)),
                               WS_CHILD | WS_VISIBLE | WS_TABSTOP | LVS_REPORT | LVS_SHOWSELALWAYS, ListId,
                               folder.c_str());
    // The handlers are in place before setFilter() below, whose refresh may already send messages
    // to this dialog.
    addHandler(this, &ChooseRemnantDialog::onSelection, RemnantListView::MsgRemnantSelection);
    addHandler(this, &ChooseRemnantDialog::onActivated, RemnantListView::MsgRemnantActivated);
    addHandler(this, &ChooseRemnantDialog::onPairsChanged, RemnantListView::MsgRemnantPairsChanged);
    onCommand(this, &ChooseRemnantDialog::onPairChosen, ItemPairs, CBN_SELCHANGE);
    onCommand(this, &ChooseRemnantDialog::onModeChosen, ItemModes, CBN_SELCHANGE);
    onCommand(this, &ChooseRemnantDialog::onStyle, ItemListStyle, BN_CLICKED);
    onCommand(this, &ChooseRemnantDialog::onStyle, ItemReportStyle, BN_CLICKED);
    HWND modes = GetDlgItem(handle(), ItemModes);
    // The order is part of the meaning: onModeChosen() passes the position in the box on as the
    // mode, and RemnantsAll is used as a position just below.
    for (int text : {ChooseTextUnused, ChooseTextUsed, ChooseTextAll})
        SendMessageA(modes, CB_ADDSTRING, 0, LPARAM(DictionaryText(text)));
    SendMessageA(modes, CB_SETCURSEL, RemnantsAll, 0);
    list->setFilter(material, thickness, RemnantsAll);
    fillPairs();
    SetFocus(list->handle());
    // The focus was set here, and 0 tells Windows not to move it to the first control.
    return 0;
}

void ChooseRemnantDialog::fillPairs()
{
    // While this is set, onPairChosen() ignores what the box reports, so filling it does not
    // change the filter.
    filling = true;
    HWND pairs = GetDlgItem(handle(), ItemPairs);
    SendMessageA(pairs, CB_RESETCONTENT, 0, 0);
    int matched = -1;
    const RemnantFolderRecords& records = list->library();
    for (int i = 0; i < records.pairCount(); ++i) {
        SendMessageA(pairs, CB_ADDSTRING, 0, LPARAM(list->pairTextAt(i).c_str()));
        // Entries are added in the order of the library's pairs, so a position in the box is a
        // pair index. The first match wins.
        if (matched < 0 && records.pairName(i).equals(material) && records.pairThickness(i) == thickness)
            matched = i;
    }
    // The wanted pair may have no remnant in the folder. It is then added at the end, so the box
    // still shows what the list is filtered by. Without a material, matched stays -1 and nothing
    // is selected.
    if (matched < 0 && !material.isEmpty())
        matched = int(SendMessageA(pairs, CB_ADDSTRING, 0, LPARAM(RemnantPairText(material, thickness).c_str())));
    SendMessageA(pairs, CB_SETCURSEL, WPARAM(matched), 0);
    filling = false;
}

int ChooseRemnantDialog::onPairsChanged(WindowMessage&)
{
    fillPairs();
    return 1;
}

int ChooseRemnantDialog::onPairChosen(WindowMessage&)
{
    if (filling)
        return 0;
    const int index = int(SendDlgItemMessageA(handle(), ItemPairs, CB_GETCURSEL, 0, 0));
    const RemnantFolderRecords& records = list->library();
    // Positions past the library's pairs have no pair index and are passed on as -1.
    list->setFilterPair(index < records.pairCount() ? index : -1);
    // Read back from the list, which may have cleared the filter, so that a later fillPairs()
    // looks for the pair in force.
    material = list->filter().material;
    thickness = list->filter().thickness;
    return 1;
}

int ChooseRemnantDialog::onModeChosen(WindowMessage&)
{
    list->setFilterMode(int(SendDlgItemMessageA(handle(), ItemModes, CB_GETCURSEL, 0, 0)));
    return 1;
}

int ChooseRemnantDialog::onStyle(WindowMessage& m)
{
    // Both style buttons share this handler, and the control id in the low word tells which one
    // was pressed.
    const bool report = LOWORD(m.wParam) == ItemReportStyle;
    list->setViewKind(report ? ListViewReport : ListViewList);
    return 1;
}

// Several selected rows count as none if the dialog was opened for a single remnant: 3 rows give 0
// here, not 1. With several allowed they give 3.
int ChooseRemnantDialog::usableCount()
{
    const int selected = int(list->selectedRemnants().size());
    return !several && selected > 1 ? 0 : selected;
}

int ChooseRemnantDialog::onSelection(WindowMessage&)
{
    // The preview holds a bare pointer to the sheet, so it has to let go before previewed is
    // destroyed.
    if (preview)
        preview->setSheet(nullptr);
    previewed.reset();
    namesText.free();
    const int n = usableCount();
    const std::vector<RemnantRecord*> rows = list->selectedRemnants();
    // Only a single remnant is pictured. With n equal to 1 there is exactly one row, so front() is
    // valid. A file that cannot be read leaves the preview empty.
    if (n == 1) {
        auto sheet = std::make_unique<Sheet>();
        if (sheet->readRemnantFile(list->library().remnantPath(*rows.front()).c_str(), nullptr))
            previewed = std::move(sheet);
    }
    for (int i = 0; i < n; ++i) {
        if (i > 0)
            namesText.appendChar(' ');
        // Two or more names are quoted and parted by blanks, as in "A.REM" "B.REM"; one name
        // stands without quotes.
        if (n >= 2)
            namesText.appendFormat("\"%s\"", rows[std::size_t(i)]->fileName.c_str());
        else
            namesText.appendString(rows[std::size_t(i)]->fileName);
    }
    // namesText is kept as well, because validate() compares the field with it.
    SetDlgItemTextA(handle(), ItemNames, namesText.c_str());
    if (preview)
        preview->setSheet(previewed.get());
    return 1;
}

int ChooseRemnantDialog::onActivated(WindowMessage&)
{
    // Activating a row acts like OK and passes the same test; if that refuses, the dialog stays
    // open.
    if (validate() == 0)
        EndDialog(handle(), IDOK);
    return 1;
}

int ChooseRemnantDialog::validate()
{
    // Emptied first, so that a refused attempt does not leave paths from an earlier one.
    chosen.clear();
    char typed[1024] = "";
    GetDlgItemTextA(handle(), ItemNames, typed, sizeof typed);
    // The selection counts as long as the field still holds the text written for it. If the text
    // was edited, nothing is chosen and the dialog refuses below.
    if (namesText.equals(String(typed))) {
        const std::vector<RemnantRecord*> rows = list->selectedRemnants();
        const int n = usableCount();
        for (int i = 0; i < n; ++i)
            chosen.push_back(list->library().remnantPath(*rows[std::size_t(i)]));
    }
    if (chosen.empty()) {
        MessageBeep(MB_ICONHAND);
        SetFocus(GetDlgItem(handle(), ItemNames));
        return 1;
    }
    accepted = 1;
    return 0;
}

// ------------------------------------------------------------------------------------------------
// The remnant's picture

namespace {

enum : int { PreviewTextNothing = 843, PreviewTextSize = 130 };

}  // namespace

RemnantPreview::RemnantPreview(Window* parent, LayoutRule* rule, bool captions)
    : DrawingView(parent, rule, WS_CHILD | WS_VISIBLE | WS_CLIPSIBLINGS, WS_EX_CLIENTEDGE), withCaptions(captions)
{
    // The picture is fitted into the window in paint(), so there is nothing to scroll.
    ShowScrollBar(handle(), SB_BOTH, FALSE);
}

// The sheet is neither copied nor owned: it has to live until another one or null is set. Null
// brings up the text for an empty preview.
void RemnantPreview::setSheet(const Sheet* sheet)
{
    shown = sheet;
    invalidate();
}

void RemnantPreview::drawCaption(DrawContext& dc, const IntRect& line, const String& text)
{
    Brush face(SystemColour(COLOR_BTNFACE));
    dc.fillRect(line, &face);
    HDC h = dc.hdc();
    RECT r{line.left, line.top, line.right, line.bottom};
    FrameRect(h, &r, static_cast<HBRUSH>(GetStockObject(BLACK_BRUSH)));
    SetBkMode(h, TRANSPARENT);
    SetTextColor(h, GetSysColor(COLOR_BTNTEXT));
    // DT_NOPREFIX prints an ampersand in a material name as it is, instead of underlining the next
    // letter.
    DrawTextA(h, text.c_str(), -1, &r, DT_CENTER | DT_VCENTER | DT_SINGLELINE | DT_NOPREFIX);
}

int RemnantPreview::paint(WindowMessage&)
{
    DrawContext* dc = drawContext();
    if (!dc)
        return 1;
    IntRect area;
    clientRect(area);
    dc->begin();
    HDC h = dc->hdc();
    // Selected before the text is measured below, so the caption height fits the font the captions
    // are drawn in.
    SelectObject(h, GetStockObject(DEFAULT_GUI_FONT));
    if (!shown || !shown->outline) {
        Brush window(SystemColour(COLOR_WINDOW));
        dc->fillRect(area, &window);
        RECT r{area.left, area.top, area.right, area.bottom};
        SetBkMode(h, TRANSPARENT);
        SetTextColor(h, GetSysColor(COLOR_WINDOWTEXT));
        DrawTextA(h, DictionaryText(PreviewTextNothing), -1, &r, DT_CENTER | DT_VCENTER | DT_SINGLELINE | DT_NOPREFIX);
        dc->end();
        return 1;
    }
    IntRect drawn = area;
    SIZE x{};
    GetTextExtentPoint32A(h, "X", 1, &x);
    const int line = x.cy + 4;
    if (withCaptions) {
        // Text 13 pixels high gives a line of 17, and the picture loses 17 pixels at the top and
        // at the bottom.
        drawn.top += line;
        drawn.bottom -= line;
    }
    const Colour workspace = SystemColour(COLOR_APPWORKSPACE);
    Brush outside(workspace);
    dc->fillRect(area, &outside);
    // The view's world box: the sheet's extent and a fortieth of its diagonal on every side.
    Extent box = shown->extent(false);
    // A sheet of 300 by 400 has a diagonal of 500, which leaves 12.5 on each side.
    const double margin = 0.025 * std::sqrt(box.width() * box.width() + box.height() * box.height());
    box = Extent::fromBounds(box.minX() - margin, box.minY() - margin, box.maxX() + margin, box.maxY() + margin);
    SheetAreaPainter painter(const_cast<Sheet*>(shown), true, &workspace);
    painter.drawArea(dc, drawn, box);
    // Follows drawArea(), which sets up the area the parts are drawn in.
    painter.drawParts(dc, nullptr);
    if (withCaptions) {
        // Asked for again, because box has been widened by the margin and would give too large a
        // size.
        const Extent size = shown->extent(false);
        String top;
        top.format("%s: %s x %s", DictionaryText(PreviewTextSize), DisplayNumber(size.width()).c_str(),
                   DisplayNumber(size.height()).c_str());
        drawCaption(*dc, IntRect(area.left, area.top, area.right, area.top + line), top);
        String bottom;
        if (const MaterialTable* table = MaterialsOf(GetDatabase()))
            bottom = table->describe(shown->materialIndex, shown->gaugeIndex, -1);
        // Without a description the lower strip is not drawn, but its space stays free, so the
        // picture has the same place for every sheet.
        if (!bottom.isEmpty())
            drawCaption(*dc, IntRect(area.left, area.bottom - line, area.right, area.bottom), bottom);
    }
    dc->end();
    return 1;
}
