#include "windows/items/ItemFileList.h"

#include "controls/FolderWatcher.h"
#include "database/FilterTerm.h"
#include "database/ReportField.h"
#include "controls/ProgressBox.h"
#include "controls/PropertySheet.h"
#include "database/SelectionDialog.h"
#include "foundation/Archive.h"
#include "foundation/CursorList.h"
#include "foundation/Dictionary.h"
#include "foundation/File.h"
#include "foundation/Thread.h"
#include "framework/Application.h"
#include "framework/Bitmap.h"
#include "framework/GdiObject.h"
#include "framework/ImageList.h"
#include "framework/Menu.h"
#include "jobs/ItemFile.h"
#include "jobs/JobItem.h"
#include "windows/items/ItemFolderSettings.h"
#include "windows/items/ItemSearch.h"

#include <windows.h>
#include <commctrl.h>

#include <algorithm>
#include <cctype>
#include <cstring>
#include <string>
#include <unordered_set>
#include <vector>

namespace {

// Icons of the rows before their item is read, by kind; the waiting picture; the lock state pictures.
constexpr int CollectionIconId = 4004;
constexpr int ItemIconId = 4005;
constexpr int CatalogueIconId = 4188;
constexpr int WaitingIconId = 4203;
constexpr int LockStatesBitmapId = 4199;
constexpr int WaitingImage = ItemFileWaitingImage;

// Menu texts.
constexpr int MsgViewMenu = 285;
constexpr int MsgSortMenu = 286;
constexpr int MsgLargeIcons = 1986;
constexpr int MsgSmallIcons = 1987;
constexpr int MsgListView = 1988;
constexpr int MsgDetails = 284;
constexpr int MsgSnapToGrid = 287;
constexpr int MsgFolderTop = 288;
constexpr int MsgRefresh = 773;
constexpr int MsgAutoArrange = 1406;
constexpr int MsgOpenFolder = 739;
constexpr int MsgSortBy = 2322;
constexpr int MsgEditColumns = 1772;
constexpr int MsgColumnsTitle = 261;
constexpr int MsgColumnsPage = 797;
constexpr int MsgDefaultButton = 1604;
// The picture pass's box: its title and text, and how long it waits before it shows.
constexpr int MsgLoaderTitle = 261;
constexpr int MsgLoaderText = 1405;
constexpr unsigned LoaderBoxDelayMs = 60000;
// Rows a sent message of the loader carries.
constexpr size_t RowsARun = 16;
constexpr int MsgPaste = 1169;
constexpr int MsgPasteShortcut = 1170;

constexpr int FolderWatcherId = 1;

const char* const WatchedPatterns = "*.itm; *.col; *.cal; *.bmp";
const char* const WatchedLockPatterns = "*.itm; *.col; *.cal; *.lok; *.bmp";

uint64_t LastWriteTime(const String& path)
{
    WIN32_FILE_ATTRIBUTE_DATA data{};
    if (path.isEmpty() || !GetFileAttributesExA(path.c_str(), GetFileExInfoStandard, &data))
        return 0;
    return (uint64_t(data.ftLastWriteTime.dwHighDateTime) << 32) | data.ftLastWriteTime.dwLowDateTime;
}

// -1 when the path cannot be read, else whether it is a folder.
int PathFolderState(const String& path)
{
    DWORD attributes = GetFileAttributesA(path.c_str());
    if (attributes == INVALID_FILE_ATTRIBUTES)
        return -1;
    return (attributes & FILE_ATTRIBUTE_DIRECTORY) ? 1 : 0;
}

std::string ItemPathKey(const String& path)
{
    std::string key(path.c_str());
    for (char& c : key)
        c = c == '\\' ? '/' : char(std::tolower(static_cast<unsigned char>(c)));
    return key;
}

// The wait cursor for as long as the guard lives.
struct ItemListBusy {
    explicit ItemListBusy(Window* window) : window(window)
    {
        if (TheApp())
            TheApp()->pushBusyCursor(window);
    }
    ~ItemListBusy()
    {
        if (TheApp())
            TheApp()->popBusyCursor(window);
    }
    ItemListBusy(const ItemListBusy&) = delete;
    ItemListBusy& operator=(const ItemListBusy&) = delete;
    Window* window;
};

}  // namespace

int ItemFileKindOf(const char* path)
{
    String extension = FileExtension(path ? path : "");
    const int kinds[] = {ItemFileCollection, ItemFileItem, ItemFileLink, ItemFileCatalogue};
    for (int kind : kinds)
        if (extension.equalsNoCase(ItemFileKindExtension(kind).c_str()))
            return kind;
    return ItemFileOther;
}

String ItemFileKindExtension(int kind)
{
    switch (kind) {
    case ItemFileCollection: return ColFileExtension(false);
    case ItemFileItem: return ItemFileExtension(false);
    case ItemFileLink: return LinkFileExtension(false);
    case ItemFileCatalogue: return CalFileExtension(false);
    default: return String();
    }
}

// --- the folder's listing

void ItemFolderListing::clear()
{
    folderKey.clear();
    entries.clear();
}

void ItemFolderListing::read(const String& folder)
{
    clear();
    if (folder.isEmpty())
        return;
    const String folderPath = AsFolderPath(folder.c_str());
    WIN32_FIND_DATAA found{};
    HANDLE find = FindFirstFileA(folderPath.plus("*").c_str(), &found);
    // A folder that cannot be listed answers nothing: each path is asked for itself.
    if (find == INVALID_HANDLE_VALUE)
        return;
    folderKey = ItemPathKey(folderPath);
    do {
        if (!std::strcmp(found.cFileName, ".") || !std::strcmp(found.cFileName, ".."))
            continue;
        Entry entry;
        entry.written = (uint64_t(found.ftLastWriteTime.dwHighDateTime) << 32) | found.ftLastWriteTime.dwLowDateTime;
        entry.folder = (found.dwFileAttributes & FILE_ATTRIBUTE_DIRECTORY) != 0;
        entries[ItemPathKey(String(found.cFileName))] = entry;
    } while (FindNextFileA(find, &found));
    FindClose(find);
}

int ItemFolderListing::state(const String& path, uint64_t* written) const
{
    if (written)
        *written = 0;
    if (folderKey.empty() || path.isEmpty() ||
        ItemPathKey(AsFolderPath(FolderPart(path.c_str(), false).c_str())) != folderKey)
        return -1;
    const auto found = entries.find(ItemPathKey(FileNamePart(path.c_str(), false)));
    if (found == entries.end())
        return 0;
    if (written)
        *written = found->second.written;
    return found->second.folder ? 2 : 1;
}

// --- rows

ItemFileEntry::ItemFileEntry(ItemFileList* owner, const char* text, int kind, const char* path)
    : ListViewItem(owner, text, WaitingImage, nullptr), kind(kind), path(path), target(path)
{
    if (isFolder()) {
        // A folder row carries an empty item named after the folder, for the columns and the search.
        jobItem = std::make_unique<JobItem>();
        jobItem->itemName = text;
    }
}

ItemFileEntry::~ItemFileEntry() = default;

String ItemFileEntry::displayName() const
{
    return loaded && jobItem ? jobItem->itemName : text;
}

// --- the loader: the worker only sends; every row is brought up to date on the user-interface thread.

// The picture pass: the work of a progress box that shows only after a minute, so that a slow folder (a
// shared drive) can be cancelled. The worker touches no row: each row is brought up to date on the
// user-interface thread by the message it sends.
class ItemFileList::Loader {
public:
    Loader(Window* owner, HWND list, std::vector<int> rows) : list(list), rows(std::move(rows))
    {
        box = std::make_unique<ProgressBox>(owner, this, &Loader::work, LoaderBoxDelayMs);
        box->run(0);
    }
    // Deleting the box stops the worker, still delivering what it sends meanwhile.
    ~Loader() { box.reset(); }

    bool running() const { return box && box->workThread() && box->workThread()->isRunning(); }
    ProgressBox* progressBox() const { return box.get(); }

private:
    int work(std::atomic<int>* stop, WorkProgress* progress)
    {
        Dictionary& dictionary = TheDictionary();
        if (ProgressBox* shown = ProgressBox::of(progress)) {
            shown->sendTitle(dictionary.text(MsgLoaderTitle));
            shown->sendStatus(dictionary.text(MsgLoaderText));
        }
        // The rows go in runs, one sent message each: a message a row made the pass wait on the message
        // loop and repaint the list row by row. Every row's item first, so the list reads whole early.
        const size_t total = rows.size();
        for (const bool pictures : {false, true})
            for (size_t first = 0; first < total;) {
                if (stop->load() != 0)
                    return -1;
                const size_t count = std::min(RowsARun, total - first);
                progress->progress(int(2 * total), int((pictures ? total : 0) + first));
                ItemFileRowWork run;
                run.rows = &rows;
                run.first = first;
                run.count = count;
                run.pictures = pictures;
                SendMessageA(list, MsgItemFileRowWork, 0, reinterpret_cast<LPARAM>(&run));
                first += count;
            }
        return 0;
    }

    HWND list;
    std::vector<int> rows;
    std::unique_ptr<ProgressBox> box;
};

// --- the list

ItemFileList::ItemFileList(Window* parent, LayoutRule* rule, unsigned style, int controlId, ItemFolder* shownFolder,
                           bool folderExists, bool positionsMode, int featureFlags, bool lockMode)
    : ListView(parent, rule, style, controlId), positionsMode(positionsMode), lockMode(lockMode),
      featureFlags(featureFlags)
{
    setAutoArrange(!positionsMode, false);
    // The list's own search: the control's gives up at the first blank of a typed name.
    setTypeAhead(true);
    addHandler(this, &ItemFileList::onRowWork, MsgItemFileRowWork);
    setFolder(shownFolder, folderExists);
}

ItemFileList::~ItemFileList()
{
    stopLoader();
    dropWatcher();
}

void ItemFileList::onDestroy()
{
    stopLoader();
    dropWatcher();
    ListView::onDestroy();
}

bool ItemFileList::loaderRunning() const
{
    return loader && loader->running();
}

ProgressBox* ItemFileList::loaderBox() const
{
    return loader ? loader->progressBox() : nullptr;
}

void ItemFileList::stopLoader()
{
    if (!loader)
        return;
    // Waits still delivering sent messages: the worker may be inside a send to this list.
    delete loader;
    loader = nullptr;
}

void ItemFileList::setUpImages()
{
    if (imagesReady)
        return;
    if (!largeImageList())
        setLargeImages(new ImageList(IntPoint(64, 64), ILC_COLOR16 | ILC_MASK, 8, 32), true);
    if (!smallImageList())
        setSmallImages(new ImageList(IntPoint(16, 16), ILC_COLOR8 | ILC_MASK, 8, 32), true);
    // Image indexes 0 to 3 are the kinds' icons, 4 the waiting picture.
    const int icons[] = {CollectionIconId, ItemIconId, ItemIconId, CatalogueIconId, WaitingIconId};
    for (int id : icons)
        addIcon(new Icon(ResourceRef(id)), true);
    if (lockMode && !stateImageList()) {
        auto* states = new ImageList(IntPoint(16, 16), ILC_COLOR8 | ILC_MASK, 1, 1);
        states->addStrip(new Bitmap(ResourceRef(LockStatesBitmapId)), IntPoint(16, 16), 0, -1, true,
                         Colour(192, 192, 192));
        setStateImages(states, true);
    }
    imagesReady = true;
}

void ItemFileList::startWatcher()
{
    dropWatcher();
    watcher = new FolderWatcher(this, current.c_str(), lockMode ? WatchedLockPatterns : WatchedPatterns,
                                FolderWatcherId, false);
    watcher->setChangeHandler(this, &ItemFileList::onFolderChanged);
    watcher->thread().start();
}

void ItemFileList::dropWatcher()
{
    delete watcher;
    watcher = nullptr;
}

int ItemFileList::onFolderChanged(WindowMessage&)
{
    refresh(false);
    return 1;
}

int ItemFileList::setFolder(ItemFolder* newFolder, bool folderExists)
{
    if (folder && shown && (newFolder != folder || !AsFolderPath(folder->path.c_str()).equals(current)))
        saveLayout();
    stopLoader();
    dropWatcher();
    selectOnly(-1, false);
    folder = newFolder;
    if (folder && folderExists) {
        folder->path = AsFolderPath(folder->path.c_str());
        current = folder->path;
        shown = 1;
        startWatcher();
    } else {
        current = "";
        shown = 0;
    }
    refresh(true);
    postUpdateRequest();
    return shown;
}

void ItemFileList::refresh(bool rebuild)
{
    stopLoader();
    CursorList<String> keep;
    if (rebuild || !shown) {
        for (int row = firstSelected(); row >= 0; row = nextItem(row, LVNI_SELECTED))
            if (ItemFileEntry* entry = entryAt(row))
                keep.insertAt(entry->displayName());
        if (filled) {
            deleteAllItems(true);
            filled = false;
            imagesReady = false;
        }
        if (!shown) {
            setBackgroundColour(Colour::fromValue(GetSysColor(COLOR_BTNFACE)), true);
            return;
        }
    }
    setBackgroundColour(Colour::fromValue(GetSysColor(COLOR_WINDOW)), true);
    setUpImages();
    ItemListBusy busy(this);
    listing.read(current);

    for (int row = itemCount() - 1; row >= 0; --row) {
        ItemFileEntry* entry = entryAt(row);
        if (!entry)
            continue;
        const int listed = listing.state(entry->path);
        const int state = listed < 0 ? PathFolderState(entry->path) : listed == 0 ? -1 : listed == 2 ? 1 : 0;
        if (state < 0 || (state == 1) != entry->isFolder())
            deleteItem(row);
    }

    struct Found {
        String name;
        int kind;
    };
    std::vector<Found> found;
    const int kinds[] = {ItemFileCollection, ItemFileItem, ItemFileLink, ItemFileCatalogue};
    for (int kind : kinds) {
        CursorList<String> names;
        String pattern("*");
        pattern.appendString(ItemFileKindExtension(kind));
        const bool folders = kind == ItemFileCollection || kind == ItemFileCatalogue;
        ListFolder(current.c_str(), pattern.c_str(), folders ? ListFolders : ListFiles, names);
        for (const String& name : names)
            // The pattern also takes longer extensions that begin alike.
            if (ItemFileKindOf(name.c_str()) == kind)
                found.push_back({name, kind});
    }

    const bool wasEmpty = itemCount() == 0;
    if (wasEmpty && !found.empty())
        reserve(int(found.size()));
    // One paint after the rows, not one per row.
    SendMessageA(handle(), WM_SETREDRAW, FALSE, 0);
    int rowToShow = -1;
    int appended = 0;
    std::unordered_set<const ItemFileEntry*> added;
    // The rows' paths once, compared as paths are (case and '/' against '\' ignored).
    std::unordered_set<std::string> known;
    for (int row = 0; !wasEmpty && row < itemCount(); ++row)
        if (ItemFileEntry* entry = entryAt(row))
            known.insert(ItemPathKey(entry->path));
    for (const Found& f : found) {
        String path = current.plusString(f.name);
        if (known.count(ItemPathKey(path)))
            continue;
        String label(f.name);
        CutExtension(label);
        auto* entry = new ItemFileEntry(this, label.c_str(), f.kind, path.c_str());
        added.insert(entry);
        if (wasEmpty) {
            insertItemAt(entry, appended++);
        } else {
            rowToShow = insertItem(entry, -1);
        }
    }

    SendMessageA(handle(), WM_SETREDRAW, TRUE, 0);
    invalidate();
    if (wasEmpty) {
        readLayout();
        rebuildColumns();
    }
    if (!positionsMode)
        arrange();

    for (int row = 0; row < itemCount(); ++row) {
        ItemFileEntry* entry = entryAt(row);
        if (!entry)
            continue;
        for (const String& name : keep)
            if (entry->displayName().equals(name)) {
                selectItems(itemIndex(row), false);
                if (rowToShow < 0)
                    rowToShow = row;
                break;
            }
    }
    if (selectFirst && firstSelected() < 0 && itemCount() > 0)
        selectItems(itemIndex(0), false);
    filled = true;
    if (rowToShow < 0)
        rowToShow = firstSelected();
    if (rowToShow < 0 && itemCount() > 0)
        rowToShow = 0;
    if (rowToShow >= 0)
        ensureVisible(rowToShow, false);
    if (rebuild || wasEmpty) {
        startLoader();
        return;
    }
    // A change on disk: only the rows it touched are visited (new ones, and those whose item, picture or
    // lock the listing shows changed).
    std::vector<int> changed;
    for (int row = 0; row < itemCount(); ++row)
        if (const ItemFileEntry* entry = entryAt(row); entry && (added.count(entry) || rowChanged(*entry)))
            changed.push_back(row);
    if (!changed.empty())
        startLoader(&changed);
}

void ItemFileList::readLayout()
{
    if (positionsMode) {
        ReadFolderLayout(layout, current.c_str(), *this);
        const int style = viewStyle();
        if (!autoArranges() && (style == LVS_ICON || style == LVS_SMALLICON))
            placeRows(style == LVS_ICON);
        return;
    }
    ReadFolderLayoutNames(current.c_str(), *this);
    if (ownerColumns && ownerColumns->columns.count() > 0)
        layout.copyColumnsFrom(*ownerColumns);
    if (layout.columns.columns.count() == 0)
        layout.buildDefaultColumns();
}

void ItemFileList::setColumns(SelectionSet* set, bool refreshNow)
{
    ownerColumns = set;
    if (set)
        layout.copyColumnsFrom(*set);
    if (layout.columns.columns.count() == 0) {
        layout.buildDefaultColumns();
        if (set)
            layout.copyColumnsTo(*set);
    } else {
        layout.bindColumns();
    }
    if (refreshNow)
        refresh(true);
}

void ItemFileList::storeColumns(bool storeWidths)
{
    if (storeWidths)
        storeColumnWidths();
    if (ownerColumns)
        layout.copyColumnsTo(*ownerColumns);
}

void ItemFileList::storeColumnWidths()
{
    if (viewStyle() == LVS_REPORT)
        for (int column = 0; column < columnCount() && column < layout.columns.columns.count(); ++column)
            layout.columns.columns.at(column)->width = columnWidth(column) * 0.01;
}

void ItemFileList::placeRows(bool large)
{
    // Wine's list control lays out an icon view at its first paint, over any place set before: paint first.
    if (handle() && IsWindowVisible(handle()))
        UpdateWindow(handle());
    // The display order follows the places, top to bottom and then left to right, so that the loader and
    // the search walk the rows as the user sees them; rows without a place come last.
    std::vector<std::pair<IntPoint, ListViewItem*>> places;
    for (int row = 0; row < itemCount(); ++row)
        if (ListViewItem* item = itemAt(row))
            places.emplace_back(rowPosition(row, large), item);
    std::stable_sort(places.begin(), places.end(), [](const auto& a, const auto& b) {
        return a.first.y != b.first.y ? a.first.y < b.first.y : a.first.x < b.first.x;
    });
    for (size_t rank = 0; rank < places.size(); ++rank)
        places[rank].second->displayIndex = places[rank].first.x == INT_MAX ? -1 : int(rank);
    sortItems(SortByRememberedOrder, false, false);
    for (int row = 0; row < itemCount(); ++row) {
        const IntPoint place = rowPosition(row, large);
        if (place.x != INT_MAX)
            setItemPosition(row, place);
    }
}

void ItemFileList::saveLayout()
{
    if (!shown || !filled || current.isEmpty())
        return;
    // Where the user dragged the icons is known to the control only.
    if (positionsMode)
        recordPositions();
    storeColumnWidths();
    writeLayout();
}

void ItemFileList::writeLayout()
{
    if (!shown || !filled || current.isEmpty())
        return;
    if (positionsMode)
        WriteFolderLayout(layout, current.c_str(), *this);
    else
        WriteFolderLayoutNames(current.c_str(), *this);
}

void ItemFileList::rebuildColumns()
{
    while (columnCount() > 0)
        deleteColumn(columnCount() - 1);
    layout.bindColumns();
    int index = 0;
    for (FilterTerm* term : layout.columns.columns) {
        if (!term)
            continue;
        const int alignment = term->recordKey();
        const int format = alignment < 0 ? LVCFMT_LEFT : alignment == 0 ? LVCFMT_CENTER : LVCFMT_RIGHT;
        // The first column of a list view is always left-aligned.
        insertColumn(index, term->listText().c_str(), int(term->width * 100 + 0.5), index == 0 ? LVCFMT_LEFT : format, -1);
        ++index;
    }
}

void ItemFileList::startLoader(const std::vector<int>* only)
{
    if (!shown || itemCount() == 0 || !handle())
        return;
    // A given set of rows comes from a refresh, which has just read the listing.
    if (!only)
        listing.read(current);
    std::vector<int> rows;
    if (only)
        rows = *only;
    else
        for (int row = 0; row < itemCount(); ++row)
            rows.push_back(row);
    // A pass that ended has closed its box; the next one replaces it.
    stopLoader();
    loader = new Loader(this, handle(), std::move(rows));
}

uint64_t ItemFileList::pathTime(const String& path) const
{
    uint64_t written = 0;
    return listing.state(path, &written) < 0 ? LastWriteTime(path) : written;
}

bool ItemFileList::lockFileExists(const String& lockPath) const
{
    // A shortcut's target may lie in another folder: that one is asked for itself.
    const int state = listing.state(lockPath);
    return state < 0 ? FileExists(lockPath.c_str()) : state == 1;
}

bool ItemFileList::rowChanged(const ItemFileEntry& entry) const
{
    // A shortcut's target may lie anywhere; a row the loader never reached has not shown its picture.
    if (entry.kind == ItemFileLink || !entry.pictureTimeKnown)
        return true;
    if (entry.kind == ItemFileItem) {
        const uint64_t time = pathTime(entry.target);
        if (time != 0 && time != entry.targetTime)
            return true;
    }
    const String picture = picturePath(entry, &listing);
    if (picture.comparePath(entry.picturePathSeen.c_str()) != 0)
        return true;
    uint64_t time = 0;
    const int state = listing.state(picture, &time);
    if (state < 0 || (state == 1 ? time : 0) != entry.pictureTime)
        return true;
    if (lockMode && !entry.isFolder()) {
        String lock(entry.target);
        ChangeExtension(".LOK", lock);
        if ((lockFileExists(lock) ? 1 : 0) != entry.lockShown)
            return true;
    }
    return false;
}

int ItemFileList::onRowWork(WindowMessage& m)
{
    const auto* run = reinterpret_cast<const ItemFileRowWork*>(m.lParam);
    if (!run || !run->rows)
        return 1;
    for (size_t i = run->first; i < run->first + run->count && i < run->rows->size(); ++i) {
        const int row = (*run->rows)[i];
        if (run->pictures)
            showPicture(row);
        else
            bringUpToDate(row, false);
    }
    return 1;
}

void ItemFileList::bringUpToDate(int displayIndex, bool withPicture)
{
    ItemFileEntry* entry = entryAt(displayIndex);
    if (!entry)
        return;
    ++visits;
    if (entry->kind == ItemFileLink) {
        const uint64_t linkTime = LastWriteTime(entry->path);
        if (linkTime != entry->pathTime) {
            entry->pathTime = linkTime;
            File link(entry->path);
            String resolved = link.resolveShortcut() ? link.name : String();
            if (!resolved.equals(entry->target)) {
                entry->target = resolved;
                entry->targetTime = 0;
            }
        }
    }
    if (entry->kind == ItemFileItem || entry->kind == ItemFileLink) {
        const uint64_t targetTime = pathTime(entry->target);
        if (targetTime != 0 && targetTime != entry->targetTime) {
            entry->targetTime = targetTime;
            auto item = std::make_unique<JobItem>();
            // Quietly: a damaged file keeps its row without its item's cells, and says so when it is opened.
            if (item->loadSummaryFromFile(entry->target.c_str(), ArchiveIgnoreAll, 0x1)) {
                if (entry->kind == ItemFileLink)
                    item->setNamesFromPath(entry->path.c_str(), false);
                entry->jobItem = std::move(item);
                entry->loaded = 1;
            }
            showCells(displayIndex);
        }
    }
    if (withPicture)
        showPicture(displayIndex);
    if (lockMode && !entry->isFolder()) {
        String lock(entry->target);
        ChangeExtension(".LOK", lock);
        const int locked = lockFileExists(lock) ? 1 : 0;
        if (locked != entry->lockShown) {
            entry->lockShown = locked;
            setCheckState(displayIndex, locked ? 0 : -1);
        }
    }
}

void ItemFileList::showCells(int displayIndex)
{
    ItemFileEntry* entry = entryAt(displayIndex);
    if (!entry)
        return;
    // A cell is written only when its text changed: each write repaints the cell, a trip to the window
    // server under Wine, and most cells of a row just read show what they showed.
    auto show = [&](int column, const String& text) {
        char shownText[512] = "";
        ListView_GetItemText(handle(), displayIndex, column, shownText, sizeof shownText);
        if (!text.equals(String(shownText)))
            setItemText(displayIndex, column, text.c_str());
    };
    show(0, entry->jobItem ? cellText(displayIndex, 0) : entry->text);
    for (int column = 1; column < columnCount(); ++column)
        show(column, cellText(displayIndex, column));
}

bool ItemFileList::editColumns()
{
    if (!canEditColumns())
        return false;
    stopLoader();
    storeColumnWidths();
    PropertySheet sheet(this, DictionaryText(MsgColumnsTitle), PSH_NOAPPLYNOW, false);
    sheet.setInitialSize(IntPair(246, 148));
    sheet.setMinTrackSize(IntPair(128, 132));
    sheet.setExtraButton(DictionaryText(MsgDefaultButton));
    auto* page = new SelectionDialog(&sheet, layout.columns, DictionaryText(MsgColumnsPage));
    sheet.addPage(page);
    sheet.run(1);
    if (!sheet.allAccepted()) {
        startLoader();
        return false;
    }
    writeLayout();
    if (ownerColumns)
        layout.copyColumnsTo(*ownerColumns);
    if (page->changed()) {
        // Other fields: every row is made again from the folder's layout just written.
        refresh(true);
        return true;
    }
    // The same fields, perhaps other widths.
    rebuildColumns();
    for (int row = 0; row < itemCount(); ++row)
        showCells(row);
    startLoader();
    return true;
}

ItemFileEntry* ItemFileList::entryAt(int displayIndex)
{
    return static_cast<ItemFileEntry*>(itemAt(displayIndex));
}

ItemFileEntry* ItemFileList::selectedEntry()
{
    const int first = firstSelected();
    if (first < 0 || nextItem(first, LVNI_SELECTED) >= 0)
        return nullptr;
    return entryAt(first);
}

String ItemFileList::rowFileName(int displayIndex)
{
    ItemFileEntry* entry = entryAt(displayIndex);
    return entry ? FileNamePart(entry->path.c_str(), false) : String();
}

int ItemFileList::findRowByFileName(const char* name)
{
    for (int row = 0; row < itemCount(); ++row)
        if (rowFileName(row).comparePath(name ? name : "") == 0)
            return row;
    return -1;
}

int ItemFileList::searchRows(const char* text, int mode, bool backwards, int fromRow)
{
    const int count = itemCount();
    int row = fromRow < 0 ? (backwards ? count - 1 : 0) : (backwards ? fromRow - 1 : fromRow + 1);
    for (; row >= 0 && row < count; row += backwards ? -1 : 1) {
        ItemFileEntry* entry = entryAt(row);
        if (entry && MatchItemFile(entry->path.c_str(), text, mode, nullptr))
            return row;
    }
    return -1;
}

int ItemFileList::goToFolderTop(int doIt)
{
    const bool atTop = !shown || !folder || current.equals(AsFolderPath(folder->path.c_str()));
    if (!doIt)
        return atTop ? 1 : 0;
    if (atTop)
        return 0;
    saveLayout();
    current = AsFolderPath(folder->path.c_str());
    refresh(true);
    postUpdateRequest();
    return 1;
}

bool ItemFileList::isInCatalogueFolder()
{
    if (!shown || !folder || current.equals(AsFolderPath(folder->path.c_str())))
        return false;
    String path(current);
    path.dropRight(1);
    return ItemFileKindOf(path.c_str()) == ItemFileCatalogue;
}

int ItemFileList::openEntry(ItemFileEntry* entry)
{
    if (!entry || !entry->isFolder() || !shown)
        return 0;
    saveLayout();
    current = AsFolderPath(entry->path.c_str());
    refresh(true);
    postUpdateRequest();
    return 1;
}

void ItemFileList::tellParent(int selected)
{
    postUpdateRequest();
    if (Window* owner = parent())
        Window::sendMessage(owner, WindowMessage(owner->handle(), reinterpret_cast<LPARAM>(this), WPARAM(selected),
                                                 MsgItemFileSelection));
}

void ItemFileList::onItemDeselected(const ListItemChange&)
{
    tellParent(0);
}

void ItemFileList::onItemSelected(const ListItemChange& change)
{
    auto* entry = static_cast<ItemFileEntry*>(change.item);
    if (entry) {
        int state = PathFolderState(entry->path);
        if (state < 0 || (state == 1) != entry->isFolder()) {
            // Gone from the disk meanwhile: the row goes with it.
            deleteItem(change.displayIndex);
            return;
        }
        playSound(*entry);
    }
    tellParent(1);
}

void ItemFileList::onItemActivate()
{
    ItemFileEntry* entry = selectedEntry();
    if (allowOpen && entry && entry->isFolder())
        openEntry(entry);
}

void ItemFileList::onFocusGained()
{
    ListView::onFocusGained();
    if (selectFirst && firstSelected() < 0 && itemCount() > 0)
        selectItems(itemIndex(0), false);
}

void ItemFileList::refill()
{
    if (shown)
        refresh(true);
}

void ItemFileList::addOpenEntry(Menu& menu)
{
    ItemFileEntry* entry = selectedEntry();
    if (allowOpen && entry && entry->isFolder()) {
        menu.appendText(DictionaryText(MsgOpenFolder), CmdItemOpenFolder);
        menu.setDefault(CmdItemOpenFolder);
    }
}

bool ItemFileList::fillItemContextMenu(Menu& menu)
{
    addOpenEntry(menu);
    if (shown && firstSelected() >= 0)
        addFileEntries(menu);
    return menu.itemCount() > 0;
}

bool ItemFileList::fillBackgroundContextMenu(Menu& menu)
{
    if (!shown)
        return false;
    auto* views = Menu::constructPopup(0, this);
    views->appendText(DictionaryText(MsgLargeIcons), CmdItemLargeIcons);
    views->appendText(DictionaryText(MsgSmallIcons), CmdItemSmallIcons);
    views->appendText(DictionaryText(MsgListView), CmdItemListView);
    views->appendText(DictionaryText(MsgDetails), CmdItemDetails);
    views->appendSeparator();
    views->appendText(DictionaryText(MsgAutoArrange), CmdItemAutoArrange);
    const int viewCommands[] = {CmdItemLargeIcons, CmdItemDetails, CmdItemSmallIcons, CmdItemListView};
    views->check(viewCommands[viewStyle() & 3], true);
    views->check(CmdItemAutoArrange, autoArranges());
    menu.appendSubmenu(views, DictionaryText(MsgViewMenu));

    auto* sorts = Menu::constructPopup(0, this);
    for (int column = 0; column < columnCount() && column < ItemFileSortEntries; ++column)
        sorts->appendText(sortEntryText(column).c_str(), CmdItemSortFirst + column);
    if (itemCount() == 0 && columnCount() > 0)
        sorts->enable(CmdItemSortFirst, false);
    menu.appendSubmenu(sorts, DictionaryText(MsgSortMenu));
    menu.appendText(DictionaryText(MsgEditColumns), CmdItemEditColumns);
    menu.enable(CmdItemEditColumns, canEditColumns());
    menu.appendSeparator();
    menu.appendText(DictionaryText(MsgSnapToGrid), CmdItemSnapToGrid);
    menu.enable(CmdItemSnapToGrid, itemCount() > 0);
    menu.appendSeparator();
    menu.appendText(DictionaryText(MsgFolderTop), CmdItemFolderTop);
    menu.enable(CmdItemFolderTop, !goToFolderTop(0));
    menu.appendSeparator();
    menu.appendText(DictionaryText(MsgPaste), CmdItemPaste);
    menu.appendText(DictionaryText(MsgPasteShortcut), CmdItemPasteLinks);
    menu.enable(CmdItemPaste, !clipboardPaths.isEmpty());
    menu.enable(CmdItemPasteLinks, !clipboardPaths.isEmpty() && !clipboardIsCut);
    menu.appendSeparator();
    menu.appendText(DictionaryText(MsgRefresh), CmdItemRefresh);
    return true;
}

String ItemFileList::sortEntryText(int column)
{
    String text;
    text.format("%s %s", DictionaryText(MsgSortBy), columnText(column).c_str());
    return text;
}

int ItemFileList::onCommand(WindowMessage& m)
{
    return runCommand(int(LOWORD(m.wParam))) ? 1 : ListView::onCommand(m);
}

bool ItemFileList::runCommand(int id)
{
    switch (id) {
    case CmdItemLargeIcons:
    case CmdItemSmallIcons:
    case CmdItemListView:
    case CmdItemDetails: {
        const int styles[] = {LVS_ICON, LVS_SMALLICON, LVS_LIST, LVS_REPORT};
        setViewStyle(styles[id - CmdItemLargeIcons]);
        if (id == CmdItemListView || id == CmdItemDetails || autoArranges())
            arrange();
        postUpdateRequest();
        return true;
    }
    case CmdItemSnapToGrid: snapToGrid(); return true;
    case CmdItemRefresh: refresh(true); return true;
    case CmdItemAutoArrange: setAutoArrange(!autoArranges(), true); return true;
    case CmdItemFolderTop: goToFolderTop(1); return true;
    case CmdItemOpenFolder: openEntry(selectedEntry()); return true;
    case CmdItemEditColumns: editColumns(); return true;
    case CmdItemDelete: deleteSelected(); return true;
    case CmdItemRename: renameSelected(); return true;
    case CmdItemCut: rememberSelected(true); return true;
    case CmdItemCopy: rememberSelected(false); return true;
    case CmdItemPaste: pasteRemembered(false); return true;
    case CmdItemPasteLinks: pasteRemembered(true); return true;
    case CmdItemHide: toggleHidden(); return true;
    case CmdItemFromDefinitionFile: importCatalogueDefinitionFile(); return true;
    case CmdItemEditPicture: editPicture(); return true;
    case CmdItemEditSound: editSound(); return true;
    case CmdItemBreakLocks: breakSelectedLocks(); return true;
    case CmdItemProperties: showProperties(); return true;
    case CmdItemSettingsBatch: assignTerminals(); return true;
    case CmdItemEditJobItem: editJobItem(); return true;
    default: break;
    }
    if (id >= CmdItemSortFirst && id < CmdItemSortFirst + std::min(columnCount(), int(ItemFileSortEntries))) {
        if (loaderRunning())
            return true;
        arrange();
        sortItems(id - CmdItemSortFirst, false, true);
        return true;
    }
    return false;
}

bool ItemFileList::onColumnClick(int)
{
    // The rows' items are still being read: a sort now would compare half of them.
    return loaderRunning();
}

int ItemFileList::compareByColumn(const ItemFileEntry& a, const ItemFileEntry& b, int column)
{
    FilterTerm* term = layout.columns.columns.at(column);
    if (!term || !term->table() || !a.jobItem || !b.jobItem)
        return a.text.compareNatural(b.text.c_str(), true);
    RecordContext& context = layout.columns.context;
    if (term->table()->isNumeric()) {
        context.setRecord(a.jobItem.get());
        const double x = term->value(-1);
        context.setRecord(b.jobItem.get());
        const double y = term->value(-1);
        return x < y ? -1 : x > y ? 1 : 0;
    }
    context.setRecord(a.jobItem.get());
    String x = term->cellText(-1);
    context.setRecord(b.jobItem.get());
    String y = term->cellText(-1);
    return x.compareNatural(y.c_str(), true);
}

int ItemFileList::compareItems(const ListViewItem& a, const ListViewItem& b, int column)
{
    return compareByColumn(static_cast<const ItemFileEntry&>(a), static_cast<const ItemFileEntry&>(b), column);
}

String ItemFileList::cellText(int displayIndex, int column)
{
    ItemFileEntry* entry = entryAt(displayIndex);
    FilterTerm* term = layout.columns.columns.at(column);
    if (!entry || !term || !entry->jobItem || (column > 0 && !entry->loaded))
        return column == 0 && entry ? entry->text : String();
    layout.columns.context.setRecord(entry->jobItem.get());
    return term->cellText(-1);
}

// --- the layout's view of the rows

int ItemFileList::rowCount() const
{
    return const_cast<ItemFileList*>(this)->itemCount();
}

String ItemFileList::rowName(int row) const
{
    ItemFileEntry* entry = const_cast<ItemFileList*>(this)->entryAt(row);
    return entry ? entry->displayName() : String();
}

int ItemFileList::rowOrder(int row) const
{
    ItemFileEntry* entry = const_cast<ItemFileList*>(this)->entryAt(row);
    return entry ? entry->order : -1;
}

void ItemFileList::setRowOrder(int row, int order)
{
    if (ItemFileEntry* entry = entryAt(row))
        entry->order = order;
}

IntPoint ItemFileList::rowPosition(int row, bool large) const
{
    ItemFileEntry* entry = const_cast<ItemFileList*>(this)->entryAt(row);
    if (!entry)
        return NoIconPosition();
    return large ? entry->iconPosition : entry->smallIconPosition;
}

void ItemFileList::setRowPositions(int row, IntPoint large, IntPoint small)
{
    if (ItemFileEntry* entry = entryAt(row)) {
        entry->iconPosition = large;
        entry->smallIconPosition = small;
    }
}

int ItemFileList::listViewStyle() const
{
    return const_cast<ItemFileList*>(this)->viewStyle();
}

void ItemFileList::setListViewStyle(int style)
{
    setViewStyle(style);
}

bool ItemFileList::autoArranged() const
{
    return autoArranges();
}

void ItemFileList::setAutoArranged(bool on)
{
    setAutoArrange(on, false);
}
