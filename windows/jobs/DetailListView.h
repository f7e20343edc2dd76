#pragma once
// The base of the lists that show the open job's items and sheets inside the item windows: report-field
// columns the user chooses, their widths and the view style kept in the owning window's layout file, the
// background menu (view style, sort, arrange, refresh, columns), sorting by a column's field, and the frame
// requests by which every job-level action leaves the list.

#include "controls/ListView.h"
#include "database/SelectionSet.h"
#include "foundation/Archive.h"

#include <cstdint>
#include <functional>

class DetailListView;
class FrameRequest;
class Job;

enum : int {
    CmdDetailLargeIcons = 5811,
    CmdDetailSmallIcons = 5812,
    CmdDetailList = 5813,
    CmdDetailReport = 5814,
    CmdDetailSnapToGrid = 5815,
    CmdDetailAutoArrange = 5819,
    CmdDetailColumnsSheet = 5820,
    CmdDetailSortFirst = 5821,
    CmdDetailRefresh = 5829,
    CmdDetailChooseColumns = 7723,
    DetailSortEntries = 8,   // 5821 to 5828: the refresh command follows
};

// Feature flags of the lists.
enum : int {
    DetailAutoNest = 0x0002,
    DetailCostDetails = 0x0004,
    DetailRevisions = 0x0010,
    DetailItemModel = 0x0020,
    DetailOpenEdit = 0x0100,
    DetailExports = 0x0200,
    DetailPrint = 0x0400,
    DetailNcPrograms = 0x0800,
    DetailPartCheck = 0x1000,
};

// The format of a list column for a stored alignment code: 0 centred, 1 right, any other left.
int ColumnFormatForAlignment(int alignment);

// A bitmap of the size drawn by the routine into the whole of it (a screen-compatible bitmap); null when
// none could be made.
class Bitmap;
class DrawContext;
class IntRect;
Bitmap* DrawnBitmap(const IntPoint& size, const std::function<void(DrawContext&, const IntRect&)>& draw);

// Doubles every '&' so that a menu shows it instead of taking the next letter as its key.
String MenuTextLiteral(const char* text);

class DetailListSettings : public Persistent {
public:
    static constexpr int32_t TypeId = 18029801;

    explicit DetailListSettings(DetailListView* owner = nullptr) : owner(owner) {}
    ~DetailListSettings() override;
    DetailListSettings(const DetailListSettings&) = delete;
    DetailListSettings& operator=(const DetailListSettings&) = delete;

    int32_t typeId() const override { return TypeId; }
    // Writes and reads only with an owner view; without one nothing but the end of the block.
    int io(Archive& archive) override;

    DetailListView* owner;      // not owned
    SelectionSet columns;       // the column terms, in display order
    int32_t windowFlag = 0;     // the owning window's own flag, kept as it is
    int32_t autoArrange = 1;
};

class DetailListView : public ListView {
public:
    DetailListView(Window* parent, LayoutRule* rule, unsigned style, int controlId, Window* frameWindow, Job* job,
                   int featureFlags, const int* catalogue);
    ~DetailListView() override;

    using ListView::onCommand;

    // Loads the rows once; afterwards, with update, brings them in line with the job.
    void loadOrUpdate(int update);
    // Empties rows, columns and images and builds the columns again.
    virtual void rebuild(int keepWidths);
    // The catalogue's default columns, for a window that has no stored settings.
    void rebindColumns();
    // In report style with rows loaded: every column's width (pixels x 0.01) into its term.
    void storeColumnWidths();
    // Hands the request to the frame window (send: waits for the answer, which it returns). Without a frame
    // window or a request: 0, and the request is deleted.
    intptr_t postRequest(FrameRequest* request, int send);
    // The column chooser over the settings' columns.
    void chooseColumns();
    // After the columns sheet of the owning window was applied: the chosen columns shown.
    void applyColumnChoice(bool changed);

    DetailListSettings& settings() { return listSettings; }
    Job* job() const { return listJob; }
    void setJob(Job* job) { listJob = job; }
    int featureFlags() const { return features; }
    int rowsLoaded() const { return loaded; }
    Window* frameWindow() const { return frame; }
    // The heading of column i for menus: message 2322, a blank and the heading with '&' doubled.
    String sortEntryText(int column);
    // Arrange, then sort by column ascending, remembered (the sort entries' command).
    void sortByColumn(int column);
    // The view's own command; answers whether it was one.
    virtual bool runCommand(int id);

    int onCommand(WindowMessage& m) override;
    bool fillBackgroundContextMenu(Menu& menu) override;
    int compareItems(const ListViewItem& a, const ListViewItem& b, int column) override;

    // The rows' operations of the derived lists.
    virtual void loadRows() {}
    virtual void updateRows() {}
    virtual void refreshRows(int withHeadings) { (void)withHeadings; }
    virtual void setupColumns() {}
    virtual String columnsTitle() { return String(); }
    virtual void showPartCheck(int visible) { (void)visible; }
    // The row's object as the column set's current object.
    virtual void setCurrentObject(void* object) { (void)object; }

protected:
    // Holds the control's drawing while many rows change; the rows are drawn once when it ends.
    class RedrawPause {
    public:
        explicit RedrawPause(ListView* list);
        ~RedrawPause();
        RedrawPause(const RedrawPause&) = delete;
        RedrawPause& operator=(const RedrawPause&) = delete;

    private:
        ListView* list;
    };

    // One column per term (heading, width, alignment) after the ones there are removed.
    void insertColumns();
    // The term's value text for the row's object.
    String cellTextFor(void* object, int column);

    Window* frame;              // not owned
    Job* listJob;               // not owned
    int features;
    int loaded = 0;
    DetailListSettings listSettings;
    const int* catalogue;       // not owned: static
};
