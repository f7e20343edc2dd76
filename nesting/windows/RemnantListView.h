#pragma once
// The remnant library's list: one row per remnant file of the shared remnant folder that passes the filter
// (a material and gauge pair and the use), kept in step with the folder by a folder watcher, so that what
// other workstations add, rewrite and delete shows at once. Thumbnails follow each rebuild: a worker walks
// the rows and asks the list for each one, and the list reads and draws it on the user-interface thread.
// Deleting locks every remnant first and leaves out those in use elsewhere; copies are pasted under
// "Copy of" and the old name.

#include "controls/CaptionedDialog.h"
#include "controls/ListView.h"
#include "controls/PropertySheet.h"
#include "geometry/windows/DrawingView.h"
#include "nesting/RemnantLibrary.h"

#include <memory>
#include <vector>

class FolderWatcher;
class RemnantPreview;

class RemnantListView : public ListView, private RemnantRows {
public:
    // To the owner (the parent window), lParam the list's window.
    enum : unsigned {
        MsgRemnantPairsChanged = 32788,   // sent, wParam 1
        MsgRemnantActivated = 32789,      // posted, wParam the list's id
        MsgRemnantSelection = 32790       // sent, wParam 0 selected, 1 deselected
    };
    static constexpr int WatcherId = 1234;

    RemnantListView(Window* parent, LayoutRule* rule, unsigned style, int controlId, const char* folder);
    ~RemnantListView() override;

    // Menu commands of the list.
    enum : int {
        CommandRefresh = 3819, CommandDelete = 3820, CommandSelectAll = 5815, CommandSortFirst = 5821,
        CommandRefreshAndUpdate = 5829, CommandEdit = 5856, CommandUnlock = 5881, CommandPaste = 5883,
        CommandCut = 5884, CommandCopy = 5885, CommandRename = 5886
    };
    static constexpr int SortableColumns = 5;

    void onDestroy() override;
    int onCommand(WindowMessage& m) override;
    bool fillItemContextMenu(Menu& menu) override;
    bool fillBackgroundContextMenu(Menu& menu) override;
    void onItemSelected(const ListItemChange& change) override;
    void onItemDeselected(const ListItemChange& change) override;
    void onItemActivate() override;
    void onDeleteKey() override;
    int compareItems(const ListViewItem& a, const ListViewItem& b, int column) override;

    // A missing folder is reported (its path under "Remnant folder not found") and the list stays empty.
    void setFilter(const String& material, double thickness, int mode);
    void setFilterMode(int mode);
    // The pair at the index of the library's pairs (none: the empty pair).
    void setFilterPair(int index);
    const RemnantFilter& filter() const { return shown; }
    // rebuild: all rows again (rescan: read the folder afresh first); else the incremental scan.
    void refresh(bool rebuild, bool rescan);

    const RemnantFolderRecords& library() const { return records; }
    RemnantRecord* remnantAt(int displayIndex);
    int findRow(const String& name);
    String pairTextAt(int index) const;
    std::vector<RemnantRecord*> selectedRemnants();

    // Shift held (forGood): the files go for good, else to the recycle bin. Answers the number of files.
    int deleteSelected(bool forGood);
    void rememberSelection(bool cut);
    // The one selected remnant under a name the user types (checked before anything is locked or written).
    int renameSelected();
    // Removes the lock files of the selected remnants after asking (right 32 only); answers how many went.
    int unlockSelected();
    // Stores the remembered remnants on the filter's pair: moved after a cut, copied under "Copy of" and
    // the old name after a copy. Answers the number stored.
    int pasteRemembered();
    bool thumbnailsRunning() const;
    // Around writes into the folder by the list's owner: answers whether the watcher ran, for resumeWatcher.
    bool pauseWatcher();
    void resumeWatcher(bool wasRunning);

private:
    class ThumbnailJob;

    bool hasRow(const RemnantRecord& record) override;
    void addRow(RemnantRecord& record) override;
    void updateRow(RemnantRecord& record) override;
    void removeRow(const RemnantRecord& record) override;

    void setRowTexts(int displayIndex, const RemnantRecord& record);
    void tellOwner(unsigned message, WPARAM wParam, bool send);
    void startThumbnails();
    void stopThumbnails();
    void drawThumbnail(int displayIndex);
    int onThumbnailRow(WindowMessage& m);
    int onFolderChanged(WindowMessage& m);

    RemnantFolderRecords records;
    RemnantFilter shown;
    FolderWatcher* watcher = nullptr;   // a child window of the list
    std::unique_ptr<ThumbnailJob> thumbnails;
    std::vector<String> remembered;
    bool rememberedCut = false;
    bool busy = false;
    int added = -1;   // the last row a scan added
};

// One stored remnant's name, material and gauge and copies, as a page of a property sheet: opened from
// the library on a remnant file (read only while another workstation holds it), or on a sheet and record
// the caller holds.
class RemnantPropertiesPage : public CaptionedDialog {
public:
    static constexpr int TemplateId = 4160;
    enum : int { ItemName = 5334, ItemPair = 5335, ItemCopies = 5336, ItemPreviewGroup = 5337, ItemSize = 5338 };
    RemnantPropertiesPage(PropertySheet* sheet, const char* path, HWND owner);
    RemnantPropertiesPage(PropertySheet* sheet, Sheet& remnant, RemnantRecord& record);

    int onInit(WindowMessage& m) override;
    int validate() override;
    const RemnantEdit& remnant() const { return edit; }

private:
    RemnantEdit edit;
    String name;
};

// Edits the selected remnants of the list in property sheets of 16 pages each, asking first when there are
// more than 16. Answers the number of pages made.
int EditSelectedRemnants(RemnantListView& list);

// Picks one (or, when allowed, several) stored remnants of a material and gauge: the library's list with
// its pair and mode boxes, and the chosen names in an edit. OK takes the selected rows while the edit
// still shows their names; with nothing usable it beeps and stays open.
class ChooseRemnantDialog : public CaptionedDialog {
public:
    static constexpr int TemplateId = 4104;
    enum : int {
        ItemListStyle = 4960, ItemReportStyle = 4961, ItemNames = 4962, ItemModes = 4963, ItemGroup = 4964,
        ItemPairs = 4959, ListId = 101
    };
    ChooseRemnantDialog(Window* parent, int material, int gauge, bool allowSeveral);
    ~ChooseRemnantDialog() override;

    int onInit(WindowMessage& m) override;
    int validate() override;

    int chosenCount() const { return int(chosen.size()); }
    String pathAt(int index) const;
    // The remnant read for the one selected row, none otherwise.
    const Sheet* previewedSheet() const { return previewed.get(); }
    RemnantPreview* previewView() const { return preview; }
    RemnantListView* listView() const { return list; }

private:
    int onSelection(WindowMessage& m);
    int onActivated(WindowMessage& m);
    int onPairsChanged(WindowMessage& m);
    int onPairChosen(WindowMessage& m);
    int onModeChosen(WindowMessage& m);
    int onStyle(WindowMessage& m);
    void fillPairs();
    int usableCount();

    int materialIndex;
    int gaugeIndex;
    bool several;
    String material;
    double thickness = 0;
    RemnantListView* list = nullptr;   // the dialog's child
    RemnantPreview* preview = nullptr; // the dialog's child
    std::unique_ptr<Sheet> previewed;
    String namesText;
    std::vector<String> chosen;
    std::vector<double> pairThicknesses;
    bool filling = false;
};

// One remnant sheet drawn in the nest colours, with a line of its size above and of its material and gauge
// below when asked for captions; a placeholder text without a sheet.
class RemnantPreview : public DrawingView {
public:
    RemnantPreview(Window* parent, LayoutRule* rule, bool captions);
    // Not owned; null shows the placeholder.
    void setSheet(const Sheet* sheet);
    const Sheet* shownSheet() const { return shown; }
    int paint(WindowMessage& m) override;

private:
    void drawCaption(DrawContext& dc, const IntRect& line, const String& text);

    const Sheet* shown = nullptr;
    bool withCaptions;
};
