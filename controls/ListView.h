#pragma once
// The program's lists of items, remnants, files and details: a wrapper of the system's list view that
// keeps one ListViewItem per row, mirrors the selection, hands out texts on demand, sorts through a
// virtual comparison, shows tips for cut-off texts, lets the user drag icons to places the list remembers,
// and finds items by typing. CheckListView adds a check box per row bound to an int.
//
// Two kinds of index: a display index is a row as the control shows it now; a position is the row's place
// in items (insertion order, unchanged by sorting). Derived lists extend the list through the virtual
// operations below, whose defaults are neutral.
//
// Notices, offered to the list's own handler list with the list's window and id (wParam): MsgItemNotice
// (0x8001) after an item's selection state changed (lParam the ListViewItem), MsgItemActivated (0x8002)
// when an item is activated (lParam the position of the one selected item, -1 unless exactly one); when
// no handler answers 0x8002, onItemActivate runs.

#include "controls/Control.h"
#include "foundation/CursorList.h"
#include "foundation/DynPtrArray.h"
#include "foundation/IntGeometry.h"
#include "foundation/String.h"

#include <climits>

class Bitmap;
class DrawContext;
class HeaderControl;
class HoverTip;
class Icon;
class ImageList;
class ListView;
class Menu;
class OneShotTimer;
class Timer;
struct TipInfo;

constexpr unsigned MsgItemActivated = 0x8002;

// The program's view codes; the window style's view bits (LVS_ICON 0, LVS_REPORT 1, LVS_SMALLICON 2,
// LVS_LIST 3) are another numbering, used where an operation says "view style".
enum : int { ListViewIcon = 0, ListViewSmallIcon = 1, ListViewList = 2, ListViewReport = 3 };

// The sort column that orders rows by the display indexes recordPositions remembered.
constexpr int SortByRememberedOrder = 1000000;

class ListViewItem {
public:
    ListViewItem(ListView* owner, const char* text, int image, void* data);
    virtual ~ListViewItem();
    ListViewItem(const ListViewItem&) = delete;
    ListViewItem& operator=(const ListViewItem&) = delete;

    // The remembered position of the icon or small-icon view style; (INT_MAX, INT_MAX) for the others
    // and when none was remembered.
    IntPoint position(int viewStyle) const;
    // Stores it for the icon and small-icon styles only (1); 0 for the others.
    int setPosition(int viewStyle, const IntPoint& point);

    ListView* owner;      // not owned
    String text;
    int image;            // index into the list's image lists, -1 none
    void* data;           // the program object the row stands for; not owned
    IntPoint iconPosition{INT_MAX, INT_MAX};
    IntPoint smallIconPosition{INT_MAX, INT_MAX};
    int displayIndex = -1;   // remembered before a sort, -1 none
};

// What the selection hooks are told: the row, its place in items and its object.
struct ListItemChange {
    int displayIndex = -1;
    int position = -1;
    ListViewItem* item = nullptr;
};

class ListView : public Control {
public:
    // Child form: the styles asked for (shown when WS_VISIBLE is among them) with show-selection-always,
    // in a client edge.
    ListView(Window* parent, LayoutRule* rule, unsigned style, int controlId);
    // Dialog-item form.
    ListView(Window* dialog, int itemId);
    ~ListView() override;

    using Control::onCommand;
    using Control::onNotify;

    // Window and control operations.
    void onDestroy() override;
    int onNotify(WindowMessage& m) override;
    int onMessage(WindowMessage& m) override;
    void setBackgroundColour(Colour colour, bool redraw) override;
    void onDeferred(LPARAM lParam) override;
    int drawItem(void* record) override;
    void onFocusGained() override;

    // List operations, in their order; the defaults are neutral.
    // Rebuilds the rows from the program's data.
    virtual void refill();
    // True leaves an icon drag to the control (default: with auto-arrange, and in report and list views).
    virtual bool suppressIconDrag();
    virtual void onItemDeselected(const ListItemChange& change);
    virtual void onItemSelected(const ListItemChange& change);
    virtual void onItemActivate();
    virtual void onDeleteKey();
    // Type-ahead rank of an item for the typed buffer: 0 equal, the number of characters left when the
    // buffer is a proper prefix, -1 no match; letters a-z compare without regard to case.
    virtual int matchItem(const String& buffer, const ListViewItem& item);
    // The display index an arrow key (VK_LEFT, VK_UP, VK_RIGHT, VK_DOWN) reaches from a display index
    // (-1: none yet); -1 outside the rows.
    virtual int navigate(int key, int displayIndex);
    virtual bool refuseLabelEdit(ListViewItem& item, const char* text);
    // True shows the menu.
    virtual bool fillItemContextMenu(Menu& menu);
    virtual bool fillBackgroundContextMenu(Menu& menu);
    // An owner-drawn report cell: the text wrapped, top-aligned, left in column 0, else by the column's
    // format.
    virtual void drawCell(int displayIndex, int column, DrawContext& context, const IntRect& r);
    // Three-way comparison for the sort by a column.
    virtual int compareItems(const ListViewItem& a, const ListViewItem& b, int column);
    // A cell's text: read from the control (a text-callback list gives column 0 its item's text and
    // nothing else, since reading a callback cell from the control would ask this again).
    virtual String cellText(int displayIndex, int column);
    // True suppresses the default sort of a header click.
    virtual bool onColumnClick(int column);

    // --- rows
    // position < 0 appends. Answers the display index, -1 without a window.
    int insertItem(ListViewItem* item, int position);
    // Bulk filling after reserve: fills an empty slot in place, shifts an occupied one up (dropping the last
    // empty slot), appends outside items.
    int insertItemAt(ListViewItem* item, int position);
    // The control expects n more rows and items grows by n empty slots.
    void reserve(int n);
    int deleteItem(int displayIndex);
    // withImages empties the large and small image lists too, when they are the view's own.
    void deleteAllItems(bool withImages);
    // Empties rows and columns, the images of the view's own lists, the selection and the sort key.
    void reset();
    int itemCount();
    ListViewItem* itemAt(int displayIndex);
    int itemIndex(int displayIndex);
    int displayIndexOf(int position);
    int findData(const void* data);
    int itemImage(int displayIndex);
    int setItemImage(int displayIndex, int image);
    // Sets one cell to a plain text; the cell of column 0 is the item's text as well. In text-callback mode
    // only column 0 is taken, and the row is redrawn.
    int setItemText(int displayIndex, int column, const char* text);
    // The same with a formatted text, cut to 1,023 characters. Names and other outside texts go in as
    // arguments ("%s"), never as the format.
    int setItemTextF(int displayIndex, int column, const char* format, ...) STRING_PRINTF(4, 5);
    int redrawItem(int displayIndex);
    int ensureVisible(int displayIndex, bool partial);
    // Rows of the item whose state holds any of the bits, in display order.
    int nextItem(int after, unsigned flags);
    int firstSelected() { return nextItem(-1, 2u /* LVNI_SELECTED */); }
    bool isSelected(int displayIndex);

    // --- columns
    // format: LVCFMT_ bits; image < 0 none. Answers the index, -1 without a window.
    int insertColumn(int index, const char* title, int width, int format, int image);
    int setColumn(int index, const char* title, int width, int format);
    int deleteColumn(int index);
    int columnCount() const { return columns; }
    String columnText(int index);
    int columnWidth(int index);
    int setColumnWidth(int index, int width);
    int columnImage(int index);
    int setColumnImage(int index, int image);
    // -1 left, 1 right, 0 centre.
    int columnAlignment(int index);
    // Widths from the titles and every row's texts, limited to the work-area width; columns of width 0
    // stay. Answers the total.
    int fitColumns(int first, int last);
    void scrollToColumn(int column);
    // The wrapper of the control's own header window (made once, re-attached when the window changes);
    // null when the control has none.
    HeaderControl* header();

    // --- images. owned: the list destroys it when it is replaced or the window goes.
    void setLargeImages(ImageList* list, bool owned);
    void setSmallImages(ImageList* list, bool owned);
    void setStateImages(ImageList* list, bool owned);
    void setHeaderImages(ImageList* list, bool owned);
    ImageList* largeImageList() const { return largeImages; }
    ImageList* smallImageList() const { return smallImages; }
    ImageList* stateImageList() const { return stateImages; }
    // Into the large list and, when there is one, the small list; answers the index.
    int addIcon(Icon* icon, bool deleteIcon);
    // One picture stretched into each list (RGB 192, 192, 192 transparent; on the background colour in a
    // list without masks); answers the index.
    int addBitmap(Bitmap* bitmap, bool deleteBitmap, Colour background);
    int replaceBitmap(int index, Bitmap* bitmap, bool deleteBitmap, Colour background);
    // State image index less 1: -1 none, 0 empty box, 1 ticked.
    int checkState(int displayIndex);
    int setCheckState(int displayIndex, int state);
    // The large list in icon view, the small one in the others.
    ImageList* currentImages();

    // --- views and layout
    int viewStyle();
    int setViewStyle(int style);
    int viewKind();
    int setViewKind(int code);
    void setAutoArrange(bool on, bool arrangeNow);
    bool autoArranges() const { return autoArrange; }
    void arrange();
    void snapToGrid();
    void setIconSpacing(int cx, int cy);
    void setGridLines(bool on);
    void setFullRowSelect(bool on);
    // In the icon and small-icon views: the item's place (negative coordinates become 0), remembered in
    // the item for its view.
    int setItemPosition(int displayIndex, const IntPoint& point);
    IntPoint itemPosition(int displayIndex);

    // --- text callback and type-ahead
    void enableTextCallback();
    bool textCallbackOn() const { return textCallback; }
    // Answers the old flag; off ends pending type-ahead.
    bool setTypeAhead(bool on);
    bool typeAheadOn() const { return typeAhead; }
    // The row highlighted by type-ahead or arrow keys (display index), -1 none.
    int pendingRow() const { return pendingItem; }
    const String& typeAheadText() const { return typeAheadBuffer; }

    // --- selection (positions in items)
    // position < 0: every item (refused in a single-selection list); answers 1 when anything was selected.
    int selectItems(int position, bool scrollIntoView);
    int deselectItem(int position);
    // position < 0 selects none.
    int selectOnly(int position, bool scrollIntoView);
    // Appends the texts of the selected items, in the order they were selected.
    void selectedTexts(CursorList<String>& list);
    // Selects exactly the items whose text is in the list; answers their number.
    int selectTexts(const CursorList<String>& list, bool selectFirstWhenNone);
    const CursorList<int>& selectedPositions() const { return selection; }

    // --- sorting
    void sortItems(int column, bool descending, bool remember);
    // A non-zero key is stored; then the rows are sorted again by sortKey.
    void resort(int key);
    // column + 1 ascending, ~column descending, 0 none.
    int sortKey() const { return sortKeyValue; }
    // Remembers every item's display index and, in the icon views, its place; restorePositions brings both
    // back.
    void recordPositions();
    void restorePositions();

    template <class T, class U> int onItemActivated(T* target, int (U::*handler)(WindowMessage&))
    {
        return addHandler(target, handler, MsgItemActivated);
    }

    const DynPtrArray<ListViewItem>& itemArray() const { return items; }

protected:
    int stateOf(int displayIndex, unsigned mask);
    int setState(int displayIndex, unsigned state, unsigned mask);
    // The notice of an activation: the handlers of 0x8002 first, else onItemActivate.
    void activate();
    // Ends pending type-ahead: with commit the highlighted row is selected at once, else it is dropped.
    void endTypeAhead(bool commit);

private:
    struct DragRecord;
    struct PositionIndex;

    void setUp();
    int onContextMenuMessage(WindowMessage& m);
    int onDragMouseMove(WindowMessage& m);
    int onDragButtonUp(WindowMessage& m);
    int onKeyMessage(WindowMessage& m);
    int onCharMessage(WindowMessage& m);
    void onSelectionNotice(void* record);
    void onDisplayText(void* record);
    int onLabelEdited(void* record);
    void beginIconDrag(void* record, int button);
    void drawDragOutlines(const IntPoint& at);
    void choosePending(int displayIndex);
    void commitPending();
    static int onPendingTimer(void* self);
    static int onBufferTimer(void* self);
    static int __stdcall compareRows(LPARAM a, LPARAM b, LPARAM self);
    void shiftSelection(int from, int by);
    // Puts the item's row into the control at a display index (the end when past it).
    int insertRow(ListViewItem& item, int position);
    // The place of an item in items, -1 none.
    int positionOf(const ListViewItem* item);
    void forgetPositions();
    void resyncSelection();
    void tipForPoint(TipInfo& tip);
    void releaseImageLists();
    static void clearImages(ImageList* list, bool owned);
    void replaceList(ImageList*& slot, bool& ownsSlot, ImageList* list, bool owned, int which);
    int addPicture(int index, Bitmap* bitmap, bool deleteBitmap, Colour background);
    bool singleSelection();

    HoverTip* hoverTip = nullptr;        // a child window, deleted here
    ImageList* largeImages = nullptr;
    ImageList* smallImages = nullptr;
    ImageList* stateImages = nullptr;
    ImageList* headerImages = nullptr;
    bool ownsLarge = false;
    bool ownsSmall = false;
    bool ownsState = false;
    bool ownsHeader = false;
    IntPoint dragPoint;
    bool dragging = false;
    HeaderControl* headerWrapper = nullptr;   // a child wrapping the control's header window
    int columns = 0;
    int sortKeyValue = 0;
    int activeSortKey = 0;                    // the key of the sort running now
    DynPtrArray<DragRecord> dragRecords;      // owning
    bool typeAhead = false;
    OneShotTimer* pendingTimer = nullptr;     // owned
    Timer* bufferTimer = nullptr;             // owned
    int pendingItem = -1;
    String typeAheadBuffer;
    bool textCallback = false;
    bool secondClickPending = false;          // the activation of a double click's second click is due
    DynPtrArray<ListViewItem> items;          // owning; empty slots may follow reserve
    bool autoArrange = false;
    CursorList<int> selection;
    PositionIndex* positionIndex = nullptr;   // owned; the places of the items, null when not known
};

// A list with a check box before each row, bound to an int per row: saving writes each box (1 or 0) into
// its int, loading sets each box from its int. A click on a box selects that row alone when it was not
// selected and gives every selected row the opposite of the clicked row's state.
class CheckListView : public ListView {
public:
    // The check box pictures: bitmap resources, 16 x 16, RGB 192, 192, 192 transparent.
    static constexpr int EmptyBoxBitmap = 1025;
    static constexpr int TickedBoxBitmap = 1026;

    CheckListView(Window* dialog, int itemId);

    int onMessage(WindowMessage& m) override;
    int save() override;
    int load() override;

    // Appends a row whose data is the int, its box set from it; answers the display index.
    int addRow(const char* text, int* value);
};

// A 16 x 16 masked list of check box pictures for the state images of lists and trees: the bitmap
// resources in the given order.
ImageList* MakeCheckBoxImages(const int* resourceIds, int count);
