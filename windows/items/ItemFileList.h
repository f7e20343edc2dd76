#pragma once
// The list of the item files of one item folder: catalogue items (.ITM), shortcuts to them (.LNK) and the
// sub-folders that hold further items, collections (.COL) and catalogues (.CAL), which open in place. Rows
// appear at once with a waiting picture; a worker then walks them and has each one brought up to date on
// the user-interface thread (the item re-read when its file changed, the lock state). A folder watcher
// follows what others change on the shared drive. Each folder keeps its layout in its position.dat.
//
// The parent is sent message 32790 for every row selected or deselected: wParam 1 or 0, lParam the list.

#include "controls/ListView.h"
#include "foundation/CursorList.h"
#include "foundation/String.h"
#include "windows/items/FolderLayout.h"

#include <atomic>
#include <cstdint>
#include <memory>
#include <string>
#include <unordered_map>
#include <unordered_set>
#include <vector>

class Bitmap;
class DrawContext;
class FolderWatcher;
class ItemFileList;
class ItemFolder;
class JobItem;
class ProgressBox;

enum : unsigned {
    MsgItemFileSelection = 32790,   // to the parent: a row was selected (wParam 1) or deselected (0)
    MsgItemFileRowWork = 32791,     // sent by the loader to the list: bring a run of rows up to date (lParam an ItemFileRowWork)
};

// A run of the loader's rows: the items (cells and lock marks) of every row come first, the pictures behind.
struct ItemFileRowWork {
    const std::vector<int>* rows = nullptr;   // display indexes, the loader's
    size_t first = 0;
    size_t count = 0;
    bool pictures = false;
};

// The list's feature bit for the sound command.
enum : int { ItemFileSounds = 0x10 };

// Decided by the extension.
enum : int { ItemFileCollection = 0, ItemFileItem = 1, ItemFileLink = 2, ItemFileCatalogue = 3, ItemFileOther = -1 };
int ItemFileKindOf(const char* path);
// The list's images 0 to 3 are the kinds' icons (by kind), 4 the waiting picture, the pictures after them.
enum : int { ItemFileWaitingImage = 4 };
// The extension of a kind, with its dot (".COL" ...); empty for another kind.
String ItemFileKindExtension(int kind);

// The list's commands (texts are dictionary messages of its menus).
enum : int {
    CmdItemLargeIcons = 5811,
    CmdItemSmallIcons = 5812,
    CmdItemListView = 5813,
    CmdItemDetails = 5814,
    CmdItemSnapToGrid = 5815,
    CmdItemRefresh = 5816,
    CmdItemAutoArrange = 5819,
    CmdItemFolderTop = 5809,
    CmdItemEditColumns = 5820,
    CmdItemOpenFolder = 5876,
    CmdItemDelete = 5800,
    CmdItemRename = 5801,
    CmdItemCut = 5803,
    CmdItemCopy = 5804,
    CmdItemPaste = 5817,
    CmdItemPasteLinks = 5818,
    CmdItemHide = 5879,
    CmdItemFromDefinitionFile = 5878,
    CmdItemEditPicture = 5875,
    CmdItemEditSound = 5846,
    CmdItemBreakLocks = 5882,
    CmdItemProperties = 5802,
    CmdItemEditJobItem = 5855,
    CmdItemSettingsBatch = 5903,
    CmdItemSortFirst = 5821,   // + column index
    ItemFileSortEntries = 50,  // the sort menus' most entries
};

class ItemFileEntry : public ListViewItem {
public:
    ItemFileEntry(ItemFileList* owner, const char* text, int kind, const char* path);
    ~ItemFileEntry() override;

    // The job item's name once it was read from a file, else the row's text.
    String displayName() const;
    bool isFolder() const { return kind == ItemFileCollection || kind == ItemFileCatalogue; }

    int kind;
    String path;
    String target;              // a shortcut's item file; else the path
    uint64_t pathTime = 0;      // shortcuts only
    uint64_t targetTime = 0;
    std::unique_ptr<JobItem> jobItem;
    int loaded = 0;             // jobItem was read from the file
    int order = -1;             // manual order, -1 none
    int lockShown = 0;          // the lock state image is on
    String picturePathSeen;     // the picture path of the last loader pass
    uint64_t pictureTime = 0;   // its last-write time then, zero when it was missing
    bool pictureTimeKnown = false;
};

// The entries of one folder read in one listing, by name (case and '/' against '\\' ignored): asking for a
// missing file by name reads the whole folder under Wine and on a shared drive, which made a pass over a
// folder's rows grow with the square of the rows.
class ItemFolderListing {
public:
    void read(const String& folder);
    void clear();
    // -1 when path lies outside the folder read (the caller asks the file system), else 0 missing, 1 a
    // file, 2 a folder; written takes the entry's last write.
    int state(const String& path, uint64_t* written = nullptr) const;

private:
    struct Entry {
        uint64_t written = 0;
        bool folder = false;
    };
    std::string folderKey;
    std::unordered_map<std::string, Entry> entries;
};

// Opens a picture for the user to edit (the shell's default action); tests install a recorder. Answers the
// opener it replaces; null puts the shell back.
using ItemPictureOpener = int (*)(Window* owner, const char* path);
ItemPictureOpener SetItemPictureOpener(ItemPictureOpener opener);
// Plays a selected item's sound without waiting (null: stops any sound playing); answers whether it
// started. The platform's by default; tests install a recorder, since Wine may have no sound device.
// Answers the player it replaces; null puts the platform's back.
using ItemSoundPlayer = bool (*)(const char* path);
ItemSoundPlayer SetItemSoundPlayer(ItemSoundPlayer player);

class ItemFileList : public ListView, public FolderLayoutRows {
public:
    // positionsMode: the folder's layout is kept whole (view, positions, columns), else only the rows' orders
    // and the list arranges itself. featureFlags are read by derived lists. lockMode shows the edit locks.
    ItemFileList(Window* parent, LayoutRule* rule, unsigned style, int controlId, ItemFolder* folder,
                 bool folderExists, bool positionsMode, int featureFlags, bool lockMode);
    ~ItemFileList() override;

    using ListView::onCommand;

    // Saves the layout of the folder shown before, then shows folder (nothing when it does not exist).
    // Answers whether a folder is shown.
    int setFolder(ItemFolder* folder, bool folderExists);
    // rebuild: the rows are made again and the selection restored by name; else only what changed on disk.
    void refresh(bool rebuild);
    // The entry of the only selected row, null for none or several.
    ItemFileEntry* selectedEntry();
    ItemFileEntry* entryAt(int displayIndex);
    const String& currentPath() const { return current; }
    ItemFolder* shownFolder() const { return folder; }
    bool isShown() const { return shown != 0; }
    String rowFileName(int displayIndex);
    // The first row whose file name equals name (case and '/' against '\' ignored), -1 none.
    int findRowByFileName(const char* name);
    // The next row after (before, backwards) fromRow in display order whose file matches, -1 none.
    int searchRows(const char* text, int mode, bool backwards, int fromRow);
    // doIt 0: 1 when the folder's own path is shown (or nothing); doIt 1: leaves an open sub-folder.
    int goToFolderTop(int doIt);
    bool isInCatalogueFolder();
    // A .COL or .CAL row opens in place.
    int openEntry(ItemFileEntry* entry);
    void setSelectFirst(bool on) { selectFirst = on; }
    void setAllowOpen(bool on) { allowOpen = on; }
    int features() const { return featureFlags; }
    bool loaderRunning() const;
    // How many times the loader brought a row up to date: a refresh visits only the rows it touched.
    int rowVisits() const { return visits; }
    // The picture pass's progress box while a pass is kept, else none.
    ProgressBox* loaderBox() const;
    // Stops the loader and waits for it, still answering the messages it sends meanwhile.
    void stopLoader();
    // Writes the shown folder's layout (full in positions mode, names only otherwise), the column widths
    // of the details view first.
    void saveLayout();
    // The columns can be chosen in positions mode, where the folder keeps them, and where the owner keeps
    // them for the list.
    bool canEditColumns() const { return shown && (positionsMode || ownerColumns); }
    // The owner's column set: kept, copied into the layout and shown (an empty one first takes the default
    // columns, given back to it); the rows are made again when asked. Null: the folder's or default columns.
    void setColumns(SelectionSet* set, bool refreshNow);
    // The columns (with the details view's widths first, when asked) back into the owner's set.
    void storeColumns(bool storeWidths);
    // The sort menus' entry of a column: "By" and its caption.
    String sortEntryText(int column);
    // The column chooser on the layout's columns; answers whether it was accepted.
    bool editColumns();
    FolderLayout& folderLayout() { return layout; }
    // The command of the list's menus; answers whether it was one of the list's.
    virtual bool runCommand(int id);

    // --- file commands (ItemFileCommands.cpp). An item travels with its picture and sound: its path with
    // ".BMP" and ".WAV", always found from the path, never from the row's text (a column may show another
    // value there).
    // Renames the entry's file and its companions; 1 on success. Refused, with nothing changed, when the name
    // holds a character no file name takes, or the new name's file, picture or sound is already there.
    int renameEntry(ItemFileEntry* entry, const char* newName);
    // One row: the new name asked for; several (or none): a find-and-replace over their names.
    void renameSelected();
    // To the Recycle Bin, or for good while Shift is held; an empty folder goes without a question.
    void deleteSelected();
    void rememberSelected(bool cut);
    // The remembered files (with their companions) into the shown folder, or shortcuts to them.
    void pasteRemembered(bool links);
    // The hidden attribute of the one selected item file, which collecting a folder's items then skips.
    int toggleHidden();
    // The job items of the selected item files and shortcuts' targets (the caller owns them), with their
    // edit locks taken when asked; answers 1 when every such row could be taken.
    int lockSelectedItems(DynPtrArray<JobItem>& items, CursorList<String>& paths, bool lock);
    // Each item written back to its path (with a 64 x 64 picture first when asked and it has none), its lock
    // released; the list refreshed when asked and anything was written. Answers the number written.
    int saveItems(DynPtrArray<JobItem>& items, CursorList<String>& paths, bool refreshAfter,
                  bool makePictures);
    // The item file at path read (and locked when asked) onto the end of items and paths; false when it
    // could not be.
    bool takeItem(const String& path, DynPtrArray<JobItem>& items, CursorList<String>& paths, bool lock);
    // A .COL or .CAL folder's collection page over its item files, each under its edit lock; OK writes the
    // values given to all of them back to their files.
    void showFolderProperties(const ItemFileEntry& entry);
    // The locks released; answers how many.
    int releaseItems(DynPtrArray<JobItem>& items, bool refreshAfter);
    // The properties of the selected entry (a shortcut's target, an item file's sheet under its edit lock,
    // read only without it), or of several items at once.
    void showProperties();
    // The service code and the barcode terminal numbers of the selected item files, set on all of them at
    // once under their edit locks and written back on OK.
    void assignTerminals();
    // The one selected item file's job values and its own fields in a sheet, under its edit lock (read only
    // without it); OK writes the item back.
    void editJobItem();
    // The item file at path read into item under its edit lock (false, told, when it cannot be read); locked
    // says whether the lock was had, and caption names the item by name (null: its full name), read only without the lock.
    bool openForEditing(const char* path, const char* name, JobItem& item, bool& locked, String& caption);
    // The edited item written back to path and the list shown afresh; told when it cannot be written.
    void saveEdited(JobItem& item, const char* path);
    // The edit locks (".LOK" beside the item file) of the selected items and shortcuts' targets that exist.
    CursorList<String> selectedLockPaths();
    // Each of those locks asked about and removed when the user agrees; answers how many went.
    int breakSelectedLocks();
    // --- pictures and sounds (ItemPictures.cpp)
    // The item's own picture, else the entry's path with ".bmp", else for a catalogue folder the picture of
    // its name inside it.
    // listing, when given, answers for the files in its folder.
    static String picturePath(const ItemFileEntry& entry, const ItemFolderListing* listing = nullptr);
    // The entry's path with ".wav", else a shortcut's target's; empty when neither exists.
    static String soundPath(const ItemFileEntry& entry);
    // The entry's picture when it is new or changed on disk since the last call (a shortcut's with the arrow
    // in its lower-left corner); null when there is none or it is unchanged. The caller owns it.
    // listing, when given, answers for the pictures in its folder.
    static Bitmap* loadPicture(ItemFileEntry& entry, DrawContext* context,
                               const ItemFolderListing* listing = nullptr);
    // Opens the selected entry's picture for editing, made first from the images folder's "blank.bmp" (or
    // as a blank 64 x 64 bitmap) when there is none; Left Ctrl with Shift moves an item to a picture of its
    // name in the images folder. Only a .bmp path is opened: a shared item file could name a program.
    void editPicture();
    // With the set-up's switch on, the selected entry's sound is played (a warning beep when it cannot
    // be); an entry without one stops the sound playing.
    void playSound(const ItemFileEntry& entry);
    // The selected entry's sound (its path with ".wav") in the sound dialog, started from the database
    // folder's "blank.wav" when there is none (and removed again on Cancel). Refused when that sound is also
    // another entry's (a folder or item of the same name).
    void editSound();

    // Asks for a catalogue definition file ("catalogs.txt") and makes its items from the selected one.
    void importCatalogueDefinitionFile();
    // One item file in the shown folder for each line of the file: the line's name (made a safe file name),
    // the template's unlocked parameters in display order given the line's numbers. A line whose file is
    // already there is asked about; a line that cannot be used is told about. Answers the files written.
    int createItemsFromDefinition(ItemFileEntry* entry, const char* definitionPath);
    const CursorList<String>& clipboard() const { return clipboardPaths; }
    bool clipboardCut() const { return clipboardIsCut; }

    // --- ListView
    void onDestroy() override;
    int onCommand(WindowMessage& m) override;
    void onFocusGained() override;
    void refill() override;
    void onItemDeselected(const ListItemChange& change) override;
    void onItemSelected(const ListItemChange& change) override;
    void onItemActivate() override;
    void onDeleteKey() override;
    bool fillItemContextMenu(Menu& menu) override;
    bool fillBackgroundContextMenu(Menu& menu) override;
    int compareItems(const ListViewItem& a, const ListViewItem& b, int column) override;
    String cellText(int displayIndex, int column) override;
    bool onColumnClick(int column) override;

    // --- FolderLayoutRows
    int rowCount() const override;
    String rowName(int row) const override;
    int rowOrder(int row) const override;
    void setRowOrder(int row, int order) override;
    IntPoint rowPosition(int row, bool large) const override;
    void setRowPositions(int row, IntPoint large, IntPoint small) override;
    int listViewStyle() const override;
    void setListViewStyle(int style) override;
    bool autoArranged() const override;
    void setAutoArranged(bool on) override;

protected:
    // Fills the item menu's entries of the list itself (open a sub-folder).
    void addOpenEntry(Menu& menu);
    // The item menu's file commands, after the open entry.
    void addFileEntries(Menu& menu);
    bool positionsMode;
    bool lockMode;
    int featureFlags;

private:
    class Loader;
    // A running picture pass stopped for the time of a command, and a new one started after it unless the
    // command's own refresh started one.
    class PausedLoader {
    public:
        explicit PausedLoader(ItemFileList& list) : list(list), running(list.loaderRunning())
        {
            if (running)
                list.stopLoader();
        }
        ~PausedLoader()
        {
            if (running && !list.loaderRunning())
                list.startLoader();
        }
        PausedLoader(const PausedLoader&) = delete;
        PausedLoader& operator=(const PausedLoader&) = delete;

    private:
        ItemFileList& list;
        bool running;
    };

    void setUpImages();
    // only: the display indexes to visit, else every row.
    void startLoader(const std::vector<int>* only = nullptr);
    // Whether a row waits for the loader by what the folder's listing says (its item, picture or lock).
    bool rowChanged(const ItemFileEntry& entry) const;
    uint64_t pathTime(const String& path) const;
    void rebuildColumns();
    void storeColumnWidths();
    void writeLayout();
    // The row's cells from its item (or its name).
    void showCells(int displayIndex);
    void readLayout();
    // Icon views without auto-arrange: the rows at their stored places, in the order of those places.
    void placeRows(bool large);
    void tellParent(int selected);
    int onRowWork(WindowMessage& m);
    int onFolderChanged(WindowMessage& m);
    void bringUpToDate(int displayIndex, bool withPicture = true);
    // The entry's display index, -1 when it is not a row of the list.
    int rowOfEntry(const ItemFileEntry* entry);
    // The loader's picture step: a new or changed picture becomes (or replaces) the row's image.
    void showPicture(int displayIndex);
    bool lockFileExists(const String& lockPath) const;
    void startWatcher();
    void dropWatcher();
    // Values of the column's field for two entries, numeric fields as numbers.
    int compareByColumn(const ItemFileEntry& a, const ItemFileEntry& b, int column);

    ItemFolder* folder = nullptr;   // not owned: the settings'
    int shown = 0;
    String current;                 // the folder path with "/", or an open sub-folder below it
    bool selectFirst = true;
    bool allowOpen = true;
    bool filled = false;
    bool imagesReady = false;
    FolderLayout layout;
    SelectionSet* ownerColumns = nullptr;   // not owned: the owner window's
    FolderWatcher* watcher = nullptr;   // a child window; deleted here
    Loader* loader = nullptr;           // owned
    ItemFolderListing listing;          // the shown folder, read once a pass and once a refresh
    int visits = 0;
    CursorList<String> clipboardPaths;   // remembered by cut or copy; never the system clipboard
    bool clipboardIsCut = false;
};
