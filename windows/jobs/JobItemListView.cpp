/*
 * Shows a job's items as rows of a detail list and turns what the user does with them into
 * requests to the frame or into dialogs. Rows come from loadRows, updateRowsFor and addItem, which
 * put each item through passesFilter and have textRow write its cells. Pictures follow separately:
 * a worker thread counts through the rows and sends one message per row, and the list's own thread
 * answers by loading or drawing the picture. Code that adds, drops or rebuilds rows therefore
 * stops the worker first and starts it again afterwards, in addItem's case through the refresh
 * timer. Commands read the selection afresh through selectedItems, which leaves out items that are
 * no longer in the job.
 */
#include "windows/jobs/JobItemListView.h"

#include "controls/InputDialog.h"
#include "controls/MessageWindow.h"
#include "controls/ProgressBox.h"
#include "costing/CostBreakdownDialog.h"
#include "database/CostLine.h"
#include "database/Database.h"
#include "database/FilterTerm.h"
#include "database/Setup.h"
#include "database/Units.h"
#include "foundation/CommonTexts.h"
#include "foundation/Dictionary.h"
#include "foundation/File.h"
#include "foundation/Hooks.h"
#include "foundation/Thread.h"
#include "frame/FrameRequest.h"
#include "framework/Application.h"
#include "framework/Bitmap.h"
#include "framework/DrawContext.h"
#include "framework/GdiObject.h"
#include "framework/ImageList.h"
#include "framework/Menu.h"
#include "framework/Timer.h"
#include "geometry/Part.h"
#include "jobs/ItemChanges.h"
#include "jobs/Job.h"
#include "jobs/JobItem.h"
#include "jobs/JobPart.h"
#include "jobs/JobRevision.h"
#include "jobs/windows/SpecificationsDialog.h"
#include "tables/components/PartLabel.h"
#include "windows/jobs/DuplicateItemsDialog.h"
#include "windows/jobs/PartCheckDialog.h"

#include <windows.h>
#include <commctrl.h>

#include <algorithm>
#include <optional>

namespace {

enum : int {
    MsgItemsCatalogue = 239,
    MsgColumnsTitle = 3050,
    MsgWindowText = 3186,
    MsgIconPassTitle = 1605,
    MsgIconPassText = 1405,
    IconBoxDelay = 60000,
    MsgNone = 38,
    MsgSeveralNc = 627,
    MsgNcMenu = 3979,
    MsgDuplicateItems = 3264,
    MsgNamesTaken = 11663,
    MsgCountNamesOn = 11664,
    MsgQuestionTitle = 49,
    MsgUnnamedCopy = 4247,
    MsgPart = 766,
    MsgOpen = 1408,
    MsgChangeSpecification = 3420,
    MsgPartCheck = 9954,
    MsgPartCheckTitle = 2300,
    MsgNothingFound = 1509,
    MsgSpecificationWorking = 3440,
    MsgSpecificationKept = 3439,
    MsgSpecificationFailed = 9956,
    MsgCostingItems = 3300,
    MsgErrorTitle = 290,
    MsgChangeQuantity = 4794,
    MsgMeasurePrompt = 4795,
    MsgQuantityPrompt = 4796,
    MsgChangeRefused = 4811,
};

// Category bits of the items whose specification the list changes: rectangular, round, oval, non-duct,
// double-wall and pipework.
constexpr unsigned SpecificationCategories = 0x19e;

// A menu text as a caption: without its mnemonic mark and trailing dots.
String CaptionOf(const char* menuText)
{
    // A null text gives an empty caption. "&Change..." becomes "Change": the mark is left out
    // while copying, and the loop below takes the three dots off one by one.
    String out;
    for (const char* c = menuText; c && *c; ++c)
        if (*c != '&')
            out.appendChar(*c);
    while (!out.isEmpty() && out.lastChar() == '.')
        out.dropRight(1);
    return out;
}

// The alignment codes used in the catalogue below, short so that its rows stay readable.
const int L = -1, C = 0, R = 1;

// The job items' column catalogue: caption, then field id, width in pixels, alignment, shown by default.
const int JobItemColumns[] = {
    MsgItemsCatalogue,
    20, 140, L, 1, 3, 120, L, 1, 29, 60, R, 1, 5, 140, L, 1, 43, 80, R, 1, 30, 80, R, 1, 8, 120, L, 1,
    550, 80, C, 0, 257, 80, R, 0, 104, 80, C, 0, 5003, 80, C, 0, 102, 60, L, 0, 103, 100, L, 0, 107, 80, L, 0,
    6, 100, L, 0, 9, 100, L, 0, 17, 100, L, 0, 18, 100, L, 0, 22, 100, L, 0, 23, 100, L, 0, 28, 40, L, 0,
    286, 100, C, 0, 39, 100, C, 0, 41, 100, L, 0, 40, 100, L, 0, 480, 60, L, 0, 77, 100, R, 0, 78, 100, R, 0,
    80, 100, R, 0, 174, 100, L, 0, 175, 140, L, 0, 179, 100, R, 0, 330, 100, C, 0, 433, 100, C, 0,
    229, 140, C, 0, 341, 40, C, 0, 359, 40, C, 0, 387, 40, C, 0, 230, 100, L, 0, 300, 100, L, 0, 147, 40, R, 0,
    19, 80, C, 0, 395, 100, C, 0, 438, 100, C, 0, 5019, 100, C, 0, 5025, 100, C, 0, 5026, 100, C, 0, 0,
    3070,
    236, 50, C, 0, 260, 60, R, 0, 261, 60, R, 0, 281, 40, L, 0, 284, 100, L, 0, 285, 100, L, 0, 295, 100, L, 0,
    238, 100, L, 0, 218, 100, R, 0, 76, 100, R, 0, 283, 100, L, 0, 282, 100, L, 0, 220, 100, R, 0,
    219, 100, R, 0, 133, 100, R, 0, 231, 100, R, 0, 31, 100, R, 0, 32, 100, R, 0, 232, 100, R, 0,
    233, 100, R, 0, 234, 100, R, 0, 235, 100, R, 0, 0,
    1917, 344, 60, C, 0, 345, 80, C, 0, 350, 100, C, 0, 351, 100, C, 0, 353, 80, C, 0, 357, 80, C, 0,
    440, 80, C, 0, 0,
    1864, 900, 120, C, 0, 448, 120, C, 0, 0,
    132, 33, 80, C, 0, 34, 40, L, 0, 35, 40, L, 0, 101, 80, C, 0, 482, 100, C, 0, 393, 100, C, 0, 394, 40, L, 0, 0,
    1380, 209, 80, C, 0, 210, 80, C, 0, 0,
    1583, 119, 80, C, 0, 0,
    1528, 123, 80, C, 0, 124, 40, L, 0, 125, 40, L, 0, 0,
    25, 187, 80, C, 0, 0,
    2681, 243, 80, C, 0, 244, 40, C, 0, 0,
    1412, 396, 80, C, 0, 397, 60, L, 0, 0,
    3487, 379, 80, C, 0, 380, 40, C, 0, 381, 40, C, 0, 382, 80, C, 0, 383, 40, L, 0, 384, 80, C, 0, 0,
    4653, 5005, 40, L, 0, 5006, 40, L, 0, 5007, 40, L, 0, 5008, 40, L, 0, 0,
    2265, 137, 40, L, 0, 134, 40, C, 0, 135, 40, L, 0, 136, 40, L, 0, 600, 40, L, 0, 601, 40, L, 0, 602, 40, L, 0,
    603, 40, L, 0, 604, 40, L, 0, 605, 40, L, 0, 606, 40, L, 0, 607, 40, L, 0, 608, 40, L, 0, 609, 40, L, 0,
    610, 40, L, 0, 611, 40, L, 0, 612, 40, L, 0, 698, 40, L, 0, 699, 40, L, 0, 0,
    0,
};

// The item menu: id, text message, the feature bit that shows it (0 always).
struct ItemMenuEntry {
    int id;
    int message;
    int feature;
};

// Returns 0 for a null path or a file that can't be read, so such a file never counts as newer
// than a cached picture. The two 32-bit halves are joined so that a later time is also the larger
// number and can be compared directly.
uint64_t LastWriteTime(const char* path)
{
    WIN32_FILE_ATTRIBUTE_DATA data{};
    if (!path || !GetFileAttributesExA(path, GetFileExInfoStandard, &data))
        return 0;
    // The high half is widened before the shift, because shifting a 32-bit value by 32 is
    // undefined.
    return (uint64_t(data.ftLastWriteTime.dwHighDateTime) << 32) | data.ftLastWriteTime.dwLowDateTime;
}

// The standard pictures: part item, rectangular, round, oval, non-duct, pipework, other (icons drawn here so
// that the lists need no resources of their own).
const Colour StandardColours[] = {Colour(128, 128, 128), Colour(0, 96, 192), Colour(0, 160, 64), Colour(192, 128, 0),
                                  Colour(160, 0, 160), Colour(0, 160, 160), Colour(96, 96, 96)};

}  // namespace

// Makes one menu entry for each part that has a program. With the files "", "a.nc" and "", the
// result is a single entry with partIndex 1 whose text has "2/3 (a.nc)" after the word for a part:
// the text counts from 1 and the index from 0.
std::vector<ItemNcEntry> ItemNcEntries(const std::vector<String>& partNcFiles)
{
    std::vector<ItemNcEntry> out;
    const int parts = int(partNcFiles.size());
    // The limit applies to the part's position and not to the number of entries, because the
    // position is added to CmdItemNcFirst to make the command id and has to stay within that range
    // of ids.
    for (int i = 0; i < parts && i < ItemNcEntryLimit; ++i) {
        if (partNcFiles[size_t(i)].isEmpty())
            continue;
        ItemNcEntry entry;
        entry.partIndex = i;
        entry.text.format("%s %i/%i", DictionaryText(MsgPart), i + 1, parts);
        entry.text.appendFormat(" (%s)", partNcFiles[size_t(i)].c_str());
        entry.text = MenuTextLiteral(entry.text.c_str());
        out.push_back(entry);
    }
    return out;
}

// The result has exactly one string per part, in part order, and an empty string stands for a part
// without a program. The empty ones must stay, as callers use the position as the part index.
std::vector<String> ItemPartNcFiles(const JobItem& item)
{
    std::vector<String> files;
    for (const JobPart* part : item.parts) {
        // The cast gives null for an attachment of another type, so a missing part, missing
        // geometry and a foreign attachment all end as an empty string.
        const auto* label = part && part->geometry ? dynamic_cast<const PartLabel*>(part->geometry->attachment)
                                                   : nullptr;
        files.push_back(label && label->mode == 5 ? label->text : String());
    }
    return files;
}

// The item pointer is stored as the row's data, which is what rowOfItem searches for. A null item
// gives a row with empty text.
JobItemRow::JobItemRow(ListView* owner, JobItem* item)
    : ListViewItem(owner, item ? item->itemName.c_str() : "", -1, item)
{
    if (item)
        itemName = item->itemName;
}

// --- the icon pass: its worker only counts rows and sends; the pictures are made by the list.

class JobItemListView::IconPass {
public:
    explicit IconPass(HWND list) : list(list) {}

    // Runs on the worker thread and touches no item or picture itself. SendMessage has the list's
    // window procedure run on the thread that owns the window, and the call returns when that row
    // is finished.
    int work(std::atomic<int>* stop, void* argument)
    {
        ProgressBox* box = ProgressBox::of(argument);
        if (box) {
            box->sendTitle(DictionaryText(MsgIconPassTitle));
            box->sendStatus(DictionaryText(MsgIconPassText));
        }
        for (int row = 0;; ++row) {
            // The flag is looked at once per row, so a stop takes effect after the row in progress
            // and not in the middle of it.
            if (stop && stop->load())
                break;
            // The count is asked again for each row because rows may come or go while the pass
            // runs. A count taken once at the start could run past the end.
            const int count = int(SendMessageA(list, LVM_GETITEMCOUNT, 0, 0));
            if (row >= count)
                break;
            if (box)
                box->progress(count, row);
            SendMessageA(list, MsgItemRowIcon, WPARAM(row), 0);
        }
        return 0;
    }

private:
    HWND list;
};

// The timer is created here but not started; addItem starts it. The handler ties the worker's
// message to onRowIcon.
JobItemListView::JobItemListView(Window* parent, LayoutRule* rule, unsigned style, int controlId, Window* frameWindow,
                                 Job* job, int featureFlags)
    : DetailListView(parent, rule, style, controlId, frameWindow, job, featureFlags, JobItemColumns)
{
    setText(DictionaryText(MsgWindowText));
    addHandler(this, &JobItemListView::onRowIcon, MsgItemRowIcon);
    refreshTimer = new OneShotTimer(this, &JobItemListView::onRefreshTimer, 2000);
}

// Repeats the steps of onDestroy for a list whose window was never created or destroyed. After
// onDestroy they do nothing, since partCheck and iconBox are null by then.
JobItemListView::~JobItemListView()
{
    delete partCheck;
    stopIconWorker();
    delete refreshTimer;
}

// The worker sends to this window's handle, so it has to end before the base class finishes the
// destruction. The timer is stopped so that it doesn't fire for a list without a window, but it is
// not deleted until the destructor.
void JobItemListView::onDestroy()
{
    delete partCheck;
    partCheck = nullptr;
    stopIconWorker();
    if (refreshTimer)
        refreshTimer->stop();
    DetailListView::onDestroy();
}

String JobItemListView::columnsTitle()
{
    return String(DictionaryText(MsgColumnsTitle));
}

void JobItemListView::setCurrentObject(void* object)
{
    listSettings.columns.context.setRecord(object);
}

// An item must pass each test to get a row. The group test compares costIndex and is skipped when
// groupFilter is null or holds a negative value: with 2, an item of costIndex 3 is hidden, and
// with -1 both are shown. The last test hides items absent from the job's current revision.
bool JobItemListView::passesFilter(const JobItem* item) const
{
    if (!item)
        return false;
    if (item->hasCategory32(true) && item->costState == 7)
        return false;
    if (groupFilter && *groupFilter >= 0 && item->costIndex != *groupFilter)
        return false;
    if (listJob && !item->isPresentInRevision(listJob->currentRevision))
        return false;
    return true;
}

// A job with a single revision counts as having none. This decides whether the Delete key and the
// menu offer removal from a revision, and whether the quantity can be changed here.
bool JobItemListView::jobHasRevisions() const
{
    return listJob && listJob->revisions.count() > 1;
}

// Puts the standard pictures into the image lists in the order of StandardColours. The fixed
// numbers in standardImage count on that order and on these pictures being the first in the lists,
// so a new colour belongs at the end.
void JobItemListView::addStandardImages()
{
    if (!largeImageList())
        setLargeImages(new ImageList(IntPoint(32, 32), ILC_COLOR24 | ILC_MASK, 8, 32), true);
    if (!smallImageList())
        setSmallImages(new ImageList(IntPoint(16, 16), ILC_COLOR24 | ILC_MASK, 8, 32), true);
    for (const Colour& colour : StandardColours) {
        Bitmap* glyph = DrawnBitmap(IntPoint(32, 32), [&](DrawContext& dc, const IntRect& r) {
            // The background has the same colour that addBitmap gets as its mask, so it turns
            // transparent. A standard colour must therefore never be 192, 192, 192.
            Brush mask(Colour(192, 192, 192));
            dc.fillRect(r, &mask);
            Brush fill(colour);
            // Of the 32 by 32 picture this fills a block 24 wide and 16 high, from 4, 8 to 28, 24.
            dc.fillRect(IntRect(r.left + 4, r.top + 8, r.right - 4, r.bottom - 8), &fill);
        });
        if (glyph)
            addBitmap(glyph, true, Colour(192, 192, 192));
    }
}

void JobItemListView::setupColumns()
{
    insertColumns();
    addStandardImages();
}

// Gives the number of the shared picture a row shows until makeRowIcon finds a better one, or -1
// for no picture. The main category decides first; the later tests are reached just by items
// outside those four categories, and their order matters because an item may meet more than one.
int JobItemListView::standardImage(const JobItem* item) const
{
    if (!item)
        return -1;
    switch (item->mainCategory()) {
    case JobCategoryRectangular: return 1;
    case JobCategoryRound: return 2;
    case JobCategoryOval: return 3;
    case JobCategoryNonDuct: return 4;
    default: break;
    }
    // A part item without an item object behind it is shown like a non-duct item. This has to come
    // before the category test below, which would give it the part picture.
    if (item->isPartItem(true) && !item->item)
        return 4;
    if (item->hasCategory32(true))
        return 0;
    if (item->isRoundAlternative(true))
        return 5;
    return -1;
}

// Adds the row at the end with its standard picture but without cell texts, so callers follow it
// with textRow.
int JobItemListView::appendRow(JobItem* item)
{
    auto* row = new JobItemRow(this, item);
    row->image = standardImage(item);
    return insertItem(row, -1);
}

// Writes all cells of one row again and notes the name and number they were written with.
// updateRowsFor compares the noted number with the item's to find rows that are out of date.
void JobItemListView::textRow(int displayIndex)
{
    JobItemRow* row = rowAt(displayIndex);
    if (!row || !row->item())
        return;
    for (int column = 0; column < columnCount(); ++column)
        setItemText(displayIndex, column, cellTextFor(row->item(), column).c_str());
    row->itemName = row->item()->itemName;
    row->itemNumber = row->item()->sequenceNumber;
}

// With withHeadings nonzero the columns are bound and their headings set before the cells are
// written. Otherwise just the cell texts are renewed.
void JobItemListView::refreshRows(int withHeadings)
{
    if (withHeadings) {
        listSettings.columns.bind();
        // The list and the settings can differ in their number of columns, so the loop stops at
        // the smaller one. A width of 1.4 becomes 140; the added half rounds, where the cast alone
        // would cut 139.99 to 139.
        for (int column = 0; column < columnCount() && column < listSettings.columns.columns.count(); ++column)
            if (FilterTerm* term = listSettings.columns.columns.at(column))
                setColumn(column, term->listText().c_str(), int(term->width * 100 + 0.5),
                          ColumnFormatForAlignment(term->recordKey()));
    }
    for (int row = 0; row < itemCount(); ++row)
        textRow(row);
}

// Sorts again by the key in use, or by the first column when no key has been chosen. Row numbers
// held from before this call may point to other rows afterwards.
void JobItemListView::resortRows()
{
    if (!autoArranges())
        return;
    if (sortKey() != 0)
        resort(0);
    else if (columnCount() > 0)
        sortItems(0, false, false);
}

// Fills the list from the job in one go: count, insert, write the texts, sort, then start the
// pictures. It removes no rows, so whatever the list already holds stays. Without an open job or a
// window it just marks the list as loaded.
void JobItemListView::loadRows()
{
    stopIconWorker();
    if (!listJob || !listJob->opened || !handle()) {
        loaded = 1;
        return;
    }
    if (Application* app = TheApp())
        app->pushBusyCursor(this);
    // Keeps the list from redrawing for each inserted row. It is held in an optional so that it
    // can end before the scrolling further down and not at the end of the function.
    std::optional<RedrawPause> pause(std::in_place, this);
    int passing = 0;
    // The passing items are counted first so that room for all of them is reserved once.
    for (JobItem* item : listJob->items)
        passing += passesFilter(item) ? 1 : 0;
    reserve(passing);
    int last = -1;
    for (JobItem* item : listJob->items)
        if (passesFilter(item)) {
            auto* row = new JobItemRow(this, item);
            row->image = standardImage(item);
            last = insertItemAt(row, last + 1);
        }
    loaded = 1;
    refreshRows(0);
    if (itemCount() > 0) {
        resortRows();
        startIconWorker();
    }
    pause.reset();
    // The last inserted item is scrolled into view. Sorting has moved the rows since, so its index
    // is turned into the present display position first.
    if (last >= 0)
        ensureVisible(displayIndexOf(last), false);
    if (Application* app = TheApp())
        app->popBusyCursor(this);
    followPartCheck();
}

// Returns -1 for a null item. The answer holds until rows are next sorted, inserted or deleted, so
// callers look it up again after such a step.
int JobItemListView::rowOfItem(const JobItem* item)
{
    return item ? findData(item) : -1;
}

// Brings the rows into line with the job without building the list anew. The first loop drops rows
// whose items have left the job or no longer pass the filter; the second adds missing items and
// renews texts. A null list stands for all the job's items, while a given list names the items
// that changed.
void JobItemListView::updateRowsFor(const DynPtrArray<JobItem>* list)
{
    stopIconWorker();
    if (!listJob || !listJob->opened) {
        rebuild(0);
        return;
    }
    if (Application* app = TheApp())
        app->pushBusyCursor(this);
    std::vector<const JobItem*> removed;
    // Runs from the end so that deleting a row doesn't shift those still to be visited.
    for (int row = itemCount() - 1; row >= 0; --row) {
        JobItemRow* entry = rowAt(row);
        JobItem* item = entry ? entry->item() : nullptr;
        // The job is searched for the pointer before passesFilter reads the item. An item the job
        // has already dropped is thus removed without being read.
        const bool inJob = item && listJob->items.indexOf(item) >= 0;
        if (!inJob || !passesFilter(item)) {
            removed.push_back(item);
            deleteItem(row);
        }
    }
    const DynPtrArray<JobItem>& items = list ? *list : listJob->items;
    int lastAdded = -1;
    bool first = true;
    for (JobItem* item : items) {
        if (!item || std::find(removed.begin(), removed.end(), item) != removed.end())
            continue;
        const int row = rowOfItem(item);
        if (row >= 0) {
            // Items in a given list are known to have changed, so their texts are always renewed.
            // For the whole job a row is written again just when its number moved: a row noted as
            // 4 whose item is now 3 is renewed, and one that is still 2 is left alone.
            if (list || rowAt(row)->itemNumber != item->sequenceNumber)
                textRow(row);
            continue;
        }
        if (!passesFilter(item) || listJob->items.indexOf(item) < 0)
            continue;
        const int added = appendRow(item);
        textRow(added);
        // The first new row replaces the selection and the following ones extend it, so in the end
        // exactly the added items are selected.
        if (first)
            selectOnly(itemIndex(added), false);
        else
            selectItems(itemIndex(added), false);
        first = false;
        lastAdded = item ? rowOfItem(item) : added;
    }
    // The list is sorted and scrolled just when something was added, so a plain refresh leaves the
    // user's view where it was. The last of the given items is shown, or the last added row if
    // that item has none.
    if (lastAdded >= 0) {
        resortRows();
        const int at = rowOfItem(items.at(items.count() - 1));
        ensureVisible(at >= 0 ? at : lastAdded, false);
    }
    if (itemCount() > 0)
        startIconWorker();
    if (Application* app = TheApp())
        app->popBusyCursor(this);
    followPartCheck();
}

// Has to be called while the items still exist or at least before anything reads the rows again.
// Items are matched by pointer, and the loop runs backwards because deleting shifts the rows
// behind.
void JobItemListView::dropRowsOf(const std::vector<const JobItem*>& items)
{
    if (items.empty())
        return;
    // The pass and the rows would read the items after the job deleted them.
    stopIconWorker();
    for (int row = itemCount() - 1; row >= 0; --row) {
        JobItemRow* entry = rowAt(row);
        if (entry && std::find(items.begin(), items.end(), entry->item()) != items.end())
            deleteItem(row);
    }
}

// Shows one new item at once and leaves the slower work to the timer. Items often arrive in quick
// succession, and each call restarts the wait, so the pictures or the full refresh come once after
// the last of them.
void JobItemListView::addItem(JobItem* item, int refreshAll)
{
    stopIconWorker();
    if (passesFilter(item)) {
        const int row = appendRow(item);
        textRow(row);
        resortRows();
        ensureVisible(rowOfItem(item), false);
    }
    if (handle())
        InvalidateRect(handle(), nullptr, FALSE);
    // While the timer runs, a wish for a full refresh is kept even if later calls don't ask for
    // one. Three quick calls with 0, 1 and 0 end in a single updateRowsFor.
    if (refreshTimer->isRunning()) {
        if (refreshAll == 1)
            pendingFullRefresh = 1;
        refreshTimer->restart();
    } else {
        pendingFullRefresh = refreshAll;
        refreshTimer->start();
    }
}

// The flag is cleared before the update, so a full refresh asked for during it is not lost. The
// picture worker is started directly just in the other case, because updateRowsFor starts it
// itself.
int JobItemListView::onRefreshTimer(void* self)
{
    auto* view = static_cast<JobItemListView*>(self);
    if (view->pendingFullRefresh) {
        view->pendingFullRefresh = 0;
        view->updateRowsFor(nullptr);
    } else {
        view->startIconWorker();
    }
    return 1;
}

// Emptying the cache makes makeRowIcon load each file again, with image numbers given after the
// rebuild. A pending timer is stopped because the rebuild makes its refresh needless.
void JobItemListView::rebuild(int keepWidths)
{
    stopIconWorker();
    if (refreshTimer)
        refreshTimer->stop();
    iconCache.clear();
    DetailListView::rebuild(keepWidths);
}

// --- pictures

bool JobItemListView::iconWorkerRunning() const
{
    Thread* worker = iconBox ? iconBox->workThread() : nullptr;
    return worker && worker->isRunning();
}

// Can be called at any time and does nothing when no pass exists. The order counts: the thread
// must have ended before the box and the IconPass it works on are deleted.
void JobItemListView::stopIconWorker()
{
    if (!iconBox)
        return;
    // Waits delivering sent messages: the worker may be inside a send to this list.
    if (Thread* worker = iconBox->workThread())
        worker->stop(false);
    // The member is cleared before the box is closed, so a call that comes back here during the
    // closing finds nothing to stop and the box is not deleted twice.
    ProgressBox* ending = iconBox;
    iconBox = nullptr;
    if (ending->handle())
        ending->close();
    delete ending;
    delete iconPass;
    iconPass = nullptr;
}

// Ends a pass still running, so there is never more than one, and begins again at the first row.
// Rows whose picture is still current cost little, as makeRowIcon returns early for them.
void JobItemListView::startIconWorker()
{
    stopIconWorker();
    if (!handle() || itemCount() == 0)
        return;
    // Modeless and hidden for its first minute: a long pass can be stopped, a short one is never seen.
    iconPass = new IconPass(handle());
    iconBox = new ProgressBox(this, iconPass, &IconPass::work, IconBoxDelay);
    iconBox->run(0);
}

// Runs on the list's thread, in answer to the worker's message. The row may have gone between the
// worker's count and this call, which is why makeRowIcon tests the row and its item.
int JobItemListView::onRowIcon(WindowMessage& m)
{
    makeRowIcon(int(m.wParam));
    return 1;
}

// Does the whole pass within the call, for use when the pictures are needed before going on. The
// worker is stopped first so that the rows aren't done twice.
void JobItemListView::makeAllIcons()
{
    stopIconWorker();
    for (int row = 0; row < itemCount(); ++row)
        makeRowIcon(row);
}

// Looks for a picture in steps from cheap to costly: keep the one shown, take the cached one for
// the same file, load the file, and last let the item draw a thumbnail. A row keeps its earlier
// picture if even the drawing fails.
void JobItemListView::makeRowIcon(int displayIndex)
{
    JobItemRow* row = rowAt(displayIndex);
    JobItem* item = row ? row->item() : nullptr;
    if (!item)
        return;
    const String path = item->iconPath(nullptr);
    // A row can keep its picture just if it was made for this same path and isn't one of the
    // shared standard ones, which have numbers below FirstPicture.
    if (!path.isEmpty() && path.equals(row->iconPath) && row->image >= FirstPicture) {
        // Still the same file: only a newer one is loaded again.
        auto found = std::find_if(iconCache.begin(), iconCache.end(),
                                  [&](const IconCacheEntry& entry) { return entry.path.equals(path); });
        if (found == iconCache.end() || LastWriteTime(path.c_str()) <= found->fileTime)
            return;
    }
    if (!path.isEmpty() && FileExists(path.c_str())) {
        auto found = std::find_if(iconCache.begin(), iconCache.end(),
                                  [&](const IconCacheEntry& entry) { return entry.path.equals(path); });
        if (found == iconCache.end()) {
            // Image -1 with time 0 marks a file that has not been loaded yet. The iterator is
            // taken again because push_back may move the entries and leave the old one invalid.
            iconCache.push_back(IconCacheEntry{path, -1, 0});
            found = iconCache.end() - 1;
        }
        const uint64_t time = LastWriteTime(path.c_str());
        // Rows whose items name the same file share one image number: of ten such items, the first
        // loads the file and the other nine come through here.
        if (found->image >= 0 && time <= found->fileTime) {
            ++cacheHits;
            setItemImage(displayIndex, found->image);
            row->image = found->image;
            row->iconPath = path;
            return;
        }
        // A file that can't be read as a picture falls through to the drawn thumbnail. Its time is
        // noted just after a successful load, so the file is tried again on the next pass.
        if (Bitmap* bitmap = Bitmap::constructFromFile(path.c_str(), false, false)) {
            found->fileTime = time;
            // A first load gets a new image number. A newer version of the file is put under the
            // old number, so rows that already use it need nothing more than a redraw.
            if (found->image < 0) {
                found->image = addBitmap(bitmap, true, Colour(192, 192, 192));
                setItemImage(displayIndex, found->image);
                row->image = found->image;
            } else {
                replaceBitmap(found->image, bitmap, true, Colour(192, 192, 192));
                // Every row that shows this file shows the new picture.
                for (int other = 0; other < itemCount(); ++other)
                    if (itemImage(other) == found->image)
                        redrawItem(other);
            }
            row->iconPath = path;
            return;
        }
    }
    // The thumbnail is drawn on white, and white is also the mask colour passed on below, so the
    // background comes out transparent.
    Bitmap* drawn = item->makeThumbnail(IntPoint(32, 32), Colour(255, 255, 255), nullptr, false);
    if (!drawn)
        return;
    // A standard picture belongs to many rows and must not be overwritten, so a row that still
    // shows one gets a new image number. Later drawings replace the picture under the number the
    // row has.
    if (row->image < FirstPicture) {
        row->image = addBitmap(drawn, true, Colour(255, 255, 255));
        setItemImage(displayIndex, row->image);
    } else {
        replaceBitmap(row->image, drawn, true, Colour(255, 255, 255));
        redrawItem(displayIndex);
    }
    row->iconPath = path;
}

// --- selection and requests

std::vector<JobItem*> JobItemListView::selectedItems()
{
    // Gives the items in the order of the rows on screen, which need not be the job's order. There
    // can be fewer items than selected rows, because a row whose item has left the job is passed
    // over.
    std::vector<JobItem*> out;
    for (int row = nextItem(-1, LVNI_SELECTED); row >= 0; row = nextItem(row, LVNI_SELECTED))
        if (JobItemRow* entry = rowAt(row))
            if (JobItem* item = entry->item(); item && listJob && listJob->items.indexOf(item) >= 0)
                out.push_back(item);
    return out;
}

// Gives positions in the job's own list, not row numbers. listJob needs no test here because
// selectedItems returns nothing without a job.
std::vector<int> JobItemListView::selectedIndexes()
{
    std::vector<int> out;
    for (JobItem* item : selectedItems())
        out.push_back(listJob->items.indexOf(item));
    return out;
}

// Asks the frame each time, as the state can change between two commands. Bit 0 of the answer says
// that nesting is running; the whole answer is kept in lastAnswer.
bool JobItemListView::autoNestRunning()
{
    lastAnswer = int(postRequest(new AutoNestQueryRequest(), 1));
    return (lastAnswer & 1) != 0;
}

// Asks the frame to remove the selected items and leaves the rows as they are; they go when the
// list is next told of the change. Nothing is sent while nesting runs.
void JobItemListView::postDelete(int whole)
{
    if (autoNestRunning())
        return;
    auto* request = new RemoveItemsRequest(whole, 1);
    for (int index : selectedIndexes())
        request->rows.insertAt(index);
    postRequest(request, 0);
}

void JobItemListView::showCostDetails()
{
    std::vector<JobItem*> items = selectedItems();
    if (items.empty())
        return;
    std::vector<CostLine*> roots;
    for (JobItem* item : items) {
        // Each item gets a cost tree of its own under its full name, with an empty line at the end
        // to set it apart from the next.
        auto* root = new CostLine(item->fullName().c_str());
        item->computeCosts(root);
        root->addChild(new CostLine(""));
        roots.push_back(root);
    }
    // The dialog gets plain pointers to the trees and they stay owned here, so they are deleted
    // after its run has ended.
    CostBreakdownDialog dialog(this, std::vector<const CostLine*>(roots.begin(), roots.end()));
    dialog.run(1);
    for (CostLine* root : roots)
        delete root;
}

// Makes the copies here but leaves adding them to the frame's request. Names can be checked just
// after that request has been carried out, since the copies must be in the job by then.
void JobItemListView::duplicateItems()
{
    std::vector<JobItem*> items = selectedItems();
    if (items.empty() || !listJob)
        return;
    // Holds the common costIndex of the selection, or -1 if they differ: 2, 2 and 2 give 2, while
    // 2 and 3 give -1. With -1 left unchanged, each copy keeps the index of its source.
    int costTable = items.front()->costIndex;
    for (const JobItem* item : items)
        if (item->costIndex != costTable)
            costTable = -1;
    listJob->resetItemTemplate();
    String name = listJob->defaultItem ? listJob->defaultItem->itemName : String();
    int nextNumber = listJob->nextItemNumber();
    // The shop's usual naming; a stored value out of range keeps the names.
    int namingMode = GetDatabase().setup().switches.itemsView.duplicateNaming;
    if (namingMode < DuplicateItemsDialog::NamingKeep || namingMode > DuplicateItemsDialog::NamingList)
        namingMode = DuplicateItemsDialog::NamingKeep;
    int copies = 1;
    // The dialog changes these values in place, so name, number, naming mode and copies below are
    // the user's answers and no longer the defaults.
    DuplicateItemsDialog dialog(this, features, costTable, namingMode, name, nextNumber, copies, int(items.size()));
    dialog.run(1);
    if (!dialog.accepted) {
        listJob->resetItemTemplate();
        return;
    }
    Application* app = TheApp();
    if (app)
        app->pushBusyCursor(this);
    auto* request = new AddItemsRequest();
    std::vector<String> listed = NameListFields(name);
    size_t nextListed = 0;
    // This list is overwritten during the rounds: each source is replaced by its copy, so a later
    // round copies the copies. Items A and B copied twice from number 10 on give A 10, B 11, A 12
    // and B 13.
    std::vector<const JobItem*> sources(items.begin(), items.end());
    std::vector<JobItem*> made;
    for (int round = 0; round < copies; ++round)
        for (const JobItem*& source : sources) {
            auto* copy = new JobItem;
            copy->copyFrom(*source, true);
            // A copy is on no sheet: its parts' placed pieces are to be nested again.
            for (JobPart* part : copy->parts)
                if (part)
                    part->returnQuantity(part->placed, 0);
            // The copy starts without revision history. The pointer is cleared at once, as the
            // copy would otherwise hold a deleted object.
            delete copy->revisionHistory;
            copy->revisionHistory = nullptr;
            copy->sequenceNumber = nextNumber++;
            // The first copy takes the name as entered and CountNameOn then supplies the name for
            // the next. As the name is carried across the rounds, the counting doesn't begin again
            // with each one.
            if (namingMode == DuplicateItemsDialog::NamingNumbered) {
                copy->itemName = name;
                name = CountNameOn(name);
            } else if (namingMode == DuplicateItemsDialog::NamingList) {
                // Names are used up across all items and rounds. Two items copied twice need four
                // names; with three given, the fourth copy gets the text for an unnamed one, as
                // does a copy whose field is empty.
                const String field = nextListed < listed.size() ? listed[nextListed++] : String();
                copy->itemName = field.isEmpty() ? String(DictionaryText(MsgUnnamedCopy)) : field;
            }
            if (costTable != -1)
                copy->costIndex = costTable;
            request->items.insertAt(copy, -1);
            made.push_back(copy);
            source = copy;
        }
    postRequest(request, 1);
    if (app)
        app->popBusyCursor(this);
    if (namingMode != DuplicateItemsDialog::NamingKeep)
        checkCopyNames(made);
}

// Tells the user which copies have names already in use and offers new ones. Any answer but yes
// leaves the names as they are.
void JobItemListView::checkCopyNames(const std::vector<JobItem*>& copies)
{
    if (!listJob)
        return;
    const std::vector<JobItem*> clashing = ClashingCopyNames(*listJob, copies);
    if (clashing.empty())
        return;
    String text(DictionaryText(MsgNamesTaken));
    for (const JobItem* copy : clashing)
        text.appendFormat("\n\"%s\"", copy->itemName.c_str());
    text.appendFormat("\n\n%s", DictionaryText(MsgCountNamesOn));
    if (FoundationMessage(text.c_str(), DictionaryText(MsgQuestionTitle), HookYesNo | HookIconQuestion) != AnswerYes)
        return;
    GiveFreeNames(*listJob, clashing);
    // The rows were written with the old names, so they are renewed. A copy hidden by the filter
    // has no row and is skipped.
    for (JobItem* copy : clashing)
        if (const int row = rowOfItem(copy); row >= 0)
            textRow(row);
}

// --- part check, specification, quantity and NC programs

void JobItemListView::followPartCheck()
{
    // The check window is modeless, so the user may have closed it since the last call. Its object
    // remains until then and is deleted here; an open window is refreshed to match the changed
    // rows.
    if (!partCheck)
        return;
    if (partCheck->isClosed()) {
        delete partCheck;
        partCheck = nullptr;
        return;
    }
    partCheck->refresh();
}

void JobItemListView::showPartCheck(bool visible)
{
    if (!partCheck)
        return;
    if (partCheck->isClosed()) {
        delete partCheck;
        partCheck = nullptr;
        return;
    }
    partCheck->show(visible ? SW_SHOW : SW_HIDE);
}

// Collects the parts ItemPartCheck reports for the selected items and shows them in a modeless
// window. The window from an earlier run goes first, even if nothing is selected now. A run
// without findings gives a message just when it was started from the menu.
void JobItemListView::runPartCheck(bool fromMenu)
{
    delete partCheck;
    partCheck = nullptr;
    std::vector<JobItem*> items = selectedItems();
    if (items.empty())
        return;
    std::vector<JobItem*> owners;
    std::vector<JobPart*> parts;
    {
        // The popup lives in this inner block so that it has gone before the result window or
        // message appears. Without a window there is no popup, and the check runs all the same.
        const IntPair size = IntPair(148, 64).inPixels();
        std::unique_ptr<StatusPopup> popup =
            handle() ? std::make_unique<StatusPopup>(this, "", IntPoint(size.x, size.y), 0, -1) : nullptr;
        if (popup)
            popup->show();
        for (size_t i = 0; i < items.size(); ++i) {
            if (popup) {
                popup->setText("%s\n %s", DictionaryText(MsgPartCheckTitle), items[i]->fullName().c_str());
                popup->setProgress(double(items.size()), double(i));
            }
            for (JobPart* part : ItemPartCheck(*items[i])) {
                // The two lists run in step: owners[n] is the item of parts[n]. An item with two
                // reported parts therefore stands in owners twice.
                owners.push_back(items[i]);
                parts.push_back(part);
            }
        }
    }
    if (!parts.empty()) {
        partCheck = new PartCheckDialog(this, owners, parts);
        partCheck->run(0);
        partCheck->show(SW_SHOW);
    } else if (fromMenu) {
        FoundationMessage(DictionaryText(MsgNothingFound), DictionaryText(MsgPartCheckTitle),
                          HookOk | HookIconInformation);
    }
}

// Lets the user choose specifications for the selected items, then has each item take over its
// choice and renews costs, nests and rows. Selected items without an item object are left out.
void JobItemListView::changeSpecification()
{
    if (!(features & DetailItemModel) || !listJob)
        return;
    std::vector<JobItem*> items;
    for (JobItem* item : selectedItems())
        if (item->item)
            items.push_back(item);
    if (items.empty())
        return;
    // Index and name are noted before the dialog opens, because it works on the items themselves.
    // TakeNewSpecification needs the earlier index, and the report names the earlier
    // specification.
    std::vector<int> before;
    std::vector<String> beforeNames;
    for (JobItem* item : items) {
        before.push_back(item->specificationIndex);
        beforeNames.push_back(item->specification().displayName());
    }
    SpecificationsDialog dialog(this, items);
    dialog.run(1);
    if (!dialog.accepted)
        return;
    // Items on sheets or serving as rate items change the nests: those are brought up to date once.
    const bool nestsChange = std::any_of(items.begin(), items.end(), [](const JobItem* item) {
        return item->isState1() || item->partQuantity(3) > 0;
    });
    Application* app = TheApp();
    if (app)
        app->pushBusyCursor(this);
    String report;
    {
        const IntPair size = IntPair(148, 64).inPixels();
        std::unique_ptr<StatusPopup> popup =
            handle() ? std::make_unique<StatusPopup>(this, DictionaryText(MsgSpecificationWorking),
                                                     IntPoint(size.x, size.y), 0, -1)
                     : nullptr;
        if (popup)
            popup->show();
        for (size_t i = 0; i < items.size(); ++i) {
            if (popup)
                popup->setProgress(double(items.size()), double(i));
            JobItem* item = items[i];
            // A failure doesn't end the loop. It adds a line to the report, which is shown once
            // all items are done.
            if (!TakeNewSpecification(*item, before[i]))
                report.appendFormat("\"%s\": %s \"%s\"\n", item->fullName().c_str(),
                                    DictionaryText(MsgSpecificationKept), beforeNames[i].c_str());
            // When no nest is affected each item is refreshed on its own. Otherwise this waits
            // until all items have changed, so the costly refresh of the whole job runs once and
            // not once per item.
            if (!nestsChange)
                listJob->refreshItem(item);
        }
        if (nestsChange) {
            if (popup)
                popup->setText("%s", DictionaryText(MsgCostingItems));
            listJob->refreshAllItems();
            for (JobItem* item : items)
                listJob->refreshItem(item);
        }
        for (JobItem* item : items)
            if (const int row = rowOfItem(item); row >= 0)
                textRow(row);
        if (popup)
            popup->setProgress(double(items.size()), double(items.size()));
    }
    if (app)
        app->popBusyCursor(this);
    // The report comes after the popup and the busy cursor have gone, so the message isn't shown
    // behind or under them.
    if (!report.isEmpty()) {
        String text;
        text.format("%s.", DictionaryText(MsgSpecificationFailed));
        MessageQuery shown(this, text.c_str(), report.c_str(), DictionaryText(MsgErrorTitle), MB_OK | MB_ICONERROR);
    }
    // New parts may not be sound: the shop's automatic check looks at them without a word when all is well.
    if ((features & DetailPartCheck) && GetDatabase().setup().switches.itemsView.automaticPartCheck)
        runPartCheck(false);
}

// Works on exactly one item and asks either for a measure or for a number of pieces, depending on
// AsksForMeasure. The answer goes into a new item, and the frame is asked to put it in place of
// the old one, which isn't altered here.
void JobItemListView::changeQuantity()
{
    std::vector<JobItem*> items = selectedItems();
    if (items.size() != 1 || !listJob)
        return;
    JobItem* item = items.front();
    const String caption = CaptionOf(DictionaryText(MsgChangeQuantity));
    JobItem* changed = nullptr;
    if (AsksForMeasure(*item)) {
        double measure = item->itemObjectMeasure();
        String now = DisplayNumber(measure);
        CurrentUnits().unitLabel(&now, UnitCode(BaseLength));
        String prompt;
        prompt.format("%s %s", DictionaryText(MsgMeasurePrompt), now.c_str());
        int shown = 0, precision = 0;
        CurrentUnits().decimals(&shown, &precision);
        InputDialog ask(this, caption.c_str(), prompt.c_str(), &measure, 14, shown, 0, 2147483647.0);
        ask.run(1);
        if (!ask.accepted)
            return;
        // Lengths are asked in the installation's own unit, the one items keep.
        if (measure > 0)
            changed = NewItemWithMeasure(*item, measure);
    } else {
        int quantity = item->quantity;
        InputDialog ask(this, caption.c_str(), DictionaryText(MsgQuantityPrompt), &quantity, 1, 2147483647, 1);
        ask.run(1);
        if (!ask.accepted)
            return;
        changed = NewItemWithQuantity(*item, quantity);
    }
    if (!changed) {
        FoundationMessage(DictionaryText(MsgChangeRefused), DictionaryText(TextErrorCaption), HookOk | HookIconError);
        return;
    }
    postRequest(new ReplaceItemRequest(item, changed, 1), 0);
}

// The index comes from a menu id and is checked against the parts as they are now, since a command
// can arrive without the menu entry having been shown. Of several selected items the first one
// counts.
void JobItemListView::showNcProgram(int partIndex)
{
    std::vector<JobItem*> items = selectedItems();
    if (items.empty())
        return;
    const std::vector<String> files = ItemPartNcFiles(*items.front());
    if (partIndex < 0 || partIndex >= int(files.size()) || files[size_t(partIndex)].isEmpty())
        return;
    const Machine* machine = GetDatabase().currentMachine();
    if (!machine)
        return;
    postRequest(new ShowNcProgramRequest(files[size_t(partIndex)].c_str(), machine), 0);
}

// The base class gets the first chance, then the item commands follow. True means the id belongs
// to this list, even if the command was refused because of its state, so that nobody else tries to
// handle it.
bool JobItemListView::runCommand(int id)
{
    if (DetailListView::runCommand(id))
        return true;
    std::vector<JobItem*> items = selectedItems();
    JobItem* first = items.empty() ? nullptr : items.front();
    // Both helpers take any request type with a matching list and return it filled. Some requests
    // want the items themselves, others their positions in the job.
    auto withItems = [&](auto* request) {
        for (JobItem* item : items)
            request->items.insertAt(item, -1);
        return request;
    };
    auto withIndexes = [&](auto* request) {
        for (JobItem* item : items)
            request->rows.insertAt(listJob->items.indexOf(item));
        return request;
    };
    switch (id) {
    case CmdItemOpen:
        // The conditions are tested here again although the menu greys its entries, because a
        // double click reaches this case without a menu.
        if (!autoNestRunning() && items.size() == 1)
            postRequest(new EditItemPartRequest(first, 0), 0);
        return true;
    case CmdItemEditParts:
        if (items.size() == 1)
            postRequest(new EditItemPartRequest(first, 1), 0);
        return true;
    case CmdItemAutoNest: postRequest(withItems(new AutoNestRequest()), 0); return true;
    case CmdItemPrint: postRequest(withIndexes(new PrintReportsRequest(1, 0, 0)), 0); return true;
    case CmdItemPrintPreview: postRequest(withIndexes(new PrintReportsRequest(1, 1, 0)), 0); return true;
    case CmdItemToCatalogue: {
        auto* request = withItems(new SaveItemsRequest());
        request->askOverwrite = 1;
        request->writePicture = 1;
        postRequest(request, 0);
        return true;
    }
    case CmdItemDxf: postRequest(withItems(new ExportPartsDxfRequest()), 0); return true;
    case CmdItemExport: postRequest(withIndexes(new ExportSelectionRequest(0)), 0); return true;
    case CmdItemRevisionDelete: postDelete(0); return true;
    case CmdJobItemDelete: postDelete(1); return true;
    case CmdJobItemProperties: postRequest(withItems(new EditItemsRequest()), 0); return true;
    case CmdItemCostDetails:
        if (features & DetailCostDetails)
            showCostDetails();
        return true;
    case CmdItemDuplicate: duplicateItems(); return true;
    case CmdItemSpecification:
        if (!autoNestRunning())
            changeSpecification();
        return true;
    case CmdItemPartCheck:
        if ((features & DetailPartCheck) && !autoNestRunning())
            runPartCheck(true);
        return true;
    case CmdItemQuantityChange:
        if ((features & DetailRevisions) && jobHasRevisions())
            changeQuantity();
        return true;
    default: break;
    }
    // The program entries share a range of ids, so they can't be cases of the switch. The distance
    // from CmdItemNcFirst is the part index: CmdItemNcFirst + 2 shows the program of the third
    // part.
    if (id >= CmdItemNcFirst && id < CmdItemNcFirst + ItemNcEntryLimit) {
        if (features & DetailNcPrograms)
            showNcProgram(id - CmdItemNcFirst);
        return true;
    }
    return false;
}

void JobItemListView::onItemActivate()
{
    runCommand(CmdItemOpen);
}

// In a job with several revisions the key passes 0, the same as the menu's revision delete. With
// one revision, or in a list without the revision feature, it passes 1 and removes the items from
// the job.
void JobItemListView::onDeleteKey()
{
    postDelete((features & DetailRevisions) && jobHasRevisions() ? 0 : 1);
}

Menu* JobItemListView::buildItemMenu()
{
    Menu* menu = Menu::constructPopup(0, this);
    fillItemMenu(*menu);
    return menu;
}

// Works in two halves: features decide which entries are added, then the selection and the nesting
// state decide which are enabled. An entry must be added before its state is set, so new entries
// belong in the first half.
void JobItemListView::fillItemMenu(Menu& shown)
{
    Menu* menu = &shown;
    const bool running = autoNestRunning();
    std::vector<JobItem*> items = selectedItems();
    JobItem* first = items.empty() ? nullptr : items.front();
    // Rows are counted apart from items, as selectedItems leaves out rows whose item has left the
    // job. Two selected rows could otherwise pass for a single one.
    int selectedRows = 0;
    for (int row = nextItem(-1, LVNI_SELECTED); row >= 0; row = nextItem(row, LVNI_SELECTED))
        ++selectedRows;
    const bool one = selectedRows == 1;

    bool open = false;
    if (((features & DetailItemModel) && first && first->item) ||
        ((features & DetailOpenEdit) && first && first->totalPieces() != 0)) {
        menu->appendText(DictionaryText(MsgOpen), CmdItemOpen);
        open = true;
    }
    if ((features & DetailOpenEdit) && first && first->item)
        menu->appendText(DictionaryText(1057), CmdItemEditParts);
    // One fitting item is enough. The mask 0x19e has bits 1 to 4, 7 and 8 set, so category bits of
    // 0x4 pass and 0x20 does not.
    const bool specifiable = std::any_of(items.begin(), items.end(), [](const JobItem* item) {
        return (unsigned(item->categoryBits) & SpecificationCategories) != 0;
    });
    if ((features & DetailItemModel) && specifiable)
        menu->appendText(DictionaryText(MsgChangeSpecification), CmdItemSpecification);
    if (features & DetailPartCheck)
        menu->appendText(DictionaryText(MsgPartCheck), CmdItemPartCheck);
    // The separator is added just when something stands above it, so the menu never begins with a
    // line.
    if (menu->itemCount() > 0)
        menu->appendSeparator();
    if (features & DetailAutoNest)
        menu->appendText(DictionaryText(3051), CmdItemAutoNest);
    Menu* nc = nullptr;
    if (features & DetailNcPrograms) {
        nc = Menu::constructPopup(0, this);
        std::vector<ItemNcEntry> entries;
        if (first)
            entries = ItemNcEntries(ItemPartNcFiles(*first));
        // The id carries the part's index and not the entry's place in the menu. If the first and
        // fourth parts have programs, the two entries get CmdItemNcFirst and CmdItemNcFirst + 3.
        for (const ItemNcEntry& entry : entries)
            nc->appendText(entry.text.c_str(), CmdItemNcFirst + entry.partIndex);
        if (entries.empty()) {
            // Several rows whose first shows no programs while another item has some: the menu says so.
            const bool othersHave = selectedRows > 1 && std::any_of(items.begin(), items.end(), [](const JobItem* item) {
                const std::vector<String> files = ItemPartNcFiles(*item);
                return std::any_of(files.begin(), files.end(), [](const String& f) { return !f.isEmpty(); });
            });
            // The submenu needs at least one line to show. This one borrows the first program id,
            // which is free as there are no entries, and is disabled so that it can't be chosen.
            nc->appendText(DictionaryText(othersHave ? MsgSeveralNc : MsgNone), CmdItemNcFirst);
            nc->enable(CmdItemNcFirst, false);
        }
        menu->appendSubmenu(nc, DictionaryText(MsgNcMenu));
        menu->appendSeparator();
    }
    if (features & DetailPrint) {
        menu->appendText(DictionaryText(154), CmdItemPrint);
        menu->appendText(DictionaryText(513), CmdItemPrintPreview);
        menu->appendSeparator();
    }
    if (features & DetailExports) {
        menu->appendText(DictionaryText(1606), CmdItemToCatalogue);
        menu->appendText(DictionaryText(1178), CmdItemDxf);
        menu->appendText(DictionaryText(3052), CmdItemExport);
        menu->appendSeparator();
    }
    menu->appendText(DictionaryText(MsgDuplicateItems), CmdItemDuplicate);
    menu->appendSeparator();
    if ((features & DetailRevisions) && jobHasRevisions()) {
        menu->appendText(DictionaryText(MsgChangeQuantity), CmdItemQuantityChange);
        menu->appendText(DictionaryText(2977), CmdItemRevisionDelete);
    }
    menu->appendText(DictionaryText(266), CmdJobItemDelete);
    menu->appendSeparator();
    if (features & DetailCostDetails)
        menu->appendText(DictionaryText(2266), CmdItemCostDetails);
    menu->appendText(DictionaryText(264), CmdJobItemProperties);
    // The default is the entry drawn in bold. Properties is always present, so it serves when Open
    // was not added.
    menu->setDefault(open ? CmdItemOpen : CmdJobItemProperties);

    const bool none = items.empty();
    menu->enable(CmdItemOpen, !none && !running && one);
    menu->enable(CmdJobItemProperties, !none && !running);
    menu->enable(CmdItemEditParts, first && !first->parts.isEmpty() && one && !running);
    // A single item that isn't in the current revision is enough to block nesting for the whole
    // selection.
    const bool absent = std::any_of(items.begin(), items.end(), [&](const JobItem* item) {
        return listJob && !item->isPresentInRevision(listJob->currentRevision);
    });
    menu->enable(CmdItemAutoNest, !running && !none && !absent);
    // Where the view nests, an item with pieces on sheets keeps its parts: new ones would leave the sheets
    // holding parts the item no longer has.
    const bool onSheets = std::any_of(items.begin(), items.end(),
                                      [](const JobItem* item) { return item->partQuantity(3) > 0; });
    // In a view without nesting the first item just needs an item object; there
    // changeSpecification brings affected nests up to date itself. In a view with nesting, one
    // selected item with pieces on sheets disables the entry.
    menu->enable(CmdItemSpecification,
                 !running && ((features & DetailAutoNest) ? !onSheets && first && first->item : first && first->item));
    menu->enable(CmdItemExport, !none && !running);
    // Both counts are needed: with two rows selected, one of whose items has left the job,
    // items.size() is 1 but the entry stays disabled.
    menu->enable(CmdItemQuantityChange, items.size() == 1 && one && !running);
    // Comes last so that it overrides the states set above. The entries not named here or tested
    // for running before, such as printing and cost details, stay usable during nesting.
    if (running)
        for (int id : {CmdItemSpecification, CmdItemPartCheck, CmdItemRevisionDelete, CmdJobItemDelete})
            menu->enable(id, false);
}

// Returns whether the menu has anything to show. Entries the caller has already put into it count
// as well.
bool JobItemListView::fillItemContextMenu(Menu& menu)
{
    fillItemMenu(menu);
    return menu.itemCount() > 0;
}
