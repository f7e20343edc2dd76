#pragma once
// The program's trees (item folders, report fields, layouts, shell folders): a wrapper of the system's tree
// view with one TreeItem per node. It adds check boxes that can cascade to a whole branch, a read-only
// look, dragging a branch onto another node, label editing through virtual operations, and notices to the
// parent window.
//
// Notices to the parent window object (wParam the tree's id, lParam the TreeItem, whose owner is the tree;
// a posted item may be gone by the time the notice is read: TreeView::holds tells):
//   0x800C item activated (posted), 0x800D check box clicked (posted), 0x800E drag started (posted),
//   0x800F dropped (sent, lParam the drop target or null), 0x8010 dragged over a valid target (sent).

#include "controls/Control.h"
#include "foundation/DynPtrArray.h"
#include "foundation/IntGeometry.h"
#include "foundation/String.h"

struct _TREEITEM;
typedef _TREEITEM* HTREEITEM;

class ImageList;
class Menu;
class TreeView;

enum : unsigned {
    MsgTreeItemActivated = 0x800C,
    MsgTreeCheckClicked = 0x800D,
    MsgTreeDragStarted = 0x800E,
    MsgTreeDropped = 0x800F,
    MsgTreeDragOver = 0x8010,
};

class TreeItem {
public:
    TreeItem(TreeView* owner, const char* text, int image, void* data, int flag = 0);
    virtual ~TreeItem();
    TreeItem(const TreeItem&) = delete;
    TreeItem& operator=(const TreeItem&) = delete;

    // A new item with the same owner, text, image, data and flag, not inserted.
    virtual TreeItem* clone() const;

    // Everything below acts through the owner's window; before the item is inserted it does nothing and
    // answers 0 or null. The fields follow a change only when the control took it.
    int setText(const char* newText);
    int setImage(int newImage);
    TreeItem* firstChild() const;
    TreeItem* nextSibling() const;
    TreeItem* previousSibling() const;
    TreeItem* parent() const;
    // Appends every descendant, depth first; answers their number.
    int collectDescendants(DynPtrArray<TreeItem>& array) const;
    // Whether other is an ancestor of this item.
    bool isInside(const TreeItem* other) const;
    // The expand button the control shows even before children exist.
    bool hasChildrenMark() const;
    void setChildrenMark();
    // Cleared only when the item has no child.
    void clearChildrenMark();
    // -1 no box, 0 empty, 1 ticked; setting -1 removes the box.
    int checkState() const;
    bool isChecked() const { return checkState() == 1; }
    int setCheckState(int state);
    void setCheck(bool on, bool withDescendants);
    // Both answer the old flag.
    int setFlag();
    int clearFlag();

    HTREEITEM handle = nullptr;   // the control's, null until inserted
    TreeView* owner;              // not owned
    int flag;                     // for the owner's own use
    String text;
    int image;                    // the normal and the selected image
    void* data;                   // the program object; not owned
};

class TreeView : public Control {
public:
    // The check box pictures of state 1 (empty) and 2 (ticked); state 0 shows no box.
    static constexpr int EmptyBoxBitmap = 1025;
    static constexpr int TickedBoxBitmap = 1026;

    // Child form (a client edge is added); dialog-item form.
    TreeView(Window* parent, LayoutRule* rule, unsigned style, int controlId);
    TreeView(Window* dialog, int itemId);
    // Deletes every node and item, and both image lists.
    ~TreeView() override;

    using Control::onNotify;

    // The nodes go while the tree can still hear their deletion notices.
    void onDestroy() override;
    int onNotify(WindowMessage& m) override;
    int onMessage(WindowMessage& m) override;

    // Tree operations, in their order; the defaults are neutral.
    // True shows the menu (its texts go through the dictionary).
    virtual bool fillItemContextMenu(Menu& menu, TreeItem& item);
    virtual bool fillBackgroundContextMenu(Menu& menu);
    virtual bool acceptLabelEdit(TreeItem& item, const char* text, int maximumLength);
    virtual bool allowLabelEdit(TreeItem& item);
    // Before the item object is deleted with its node.
    virtual void onItemDeleted(TreeItem& item);
    virtual void onDeleteKey(TreeItem& item);
    // True when handled; otherwise the parent gets 0x800C.
    virtual bool onItemActivate(TreeItem& item);
    virtual void onExpanding(TreeItem& item);
    virtual void onCollapsed(TreeItem& item);
    virtual bool canDropOn(TreeItem& dragged, TreeItem& target);
    virtual bool confirmDrop(TreeItem& dragged, TreeItem& target);
    virtual bool canMove(TreeItem& item, TreeItem* newParent);

    // Inserts an item not yet inserted under parent (null: top level), before the sibling given, else
    // sorted or last; answers it, or null (the item stays the caller's).
    TreeItem* insertItem(TreeItem* item, TreeItem* parent, TreeItem* before, bool hasChildrenMark, bool sorted);
    // The node goes with its branch (their objects with the deletion notices); a parent left without child
    // loses its expand button.
    int deleteItem(TreeItem* item, bool redraw);
    // Answers how many children went; the expand button is cleared, and set again with keepMark.
    int deleteChildren(TreeItem* item, bool keepMark, bool redraw);
    void deleteAll();
    // Moves a branch under a new parent (null: top level), sorted: a clone takes the item's place and its
    // children follow. Refused (null) when the new parent is the item or lies inside it, or canMove says no.
    TreeItem* moveItem(TreeItem* item, TreeItem* newParent);

    TreeItem* root();
    TreeItem* selection();
    int select(TreeItem* item);
    TreeItem* dropTarget();
    int setDropTarget(TreeItem* item);
    // makeFirst: the item becomes the first visible one; else it is only scrolled into view.
    int scrollTo(TreeItem* item, bool makeFirst);
    // Expands as if for the first time, so that the branch is asked for its children again.
    int expand(TreeItem* item);
    bool isExpanded(TreeItem* item);
    TreeItem* findByData(const void* data);
    // Whether the item object still belongs to the tree (a posted notice's item may be gone).
    bool holds(const TreeItem* item) const { return items.indexOf(item) >= 0; }
    int itemCount() const { return items.count(); }
    const DynPtrArray<TreeItem>& itemArray() const { return items; }

    // Client coordinates; flags are the control's TVHT_ bits.
    TreeItem* itemAtPoint(const IntPoint& point, unsigned* flags);
    // The hit flags of a point on that item, 0 when the point is on another.
    unsigned hitFlags(TreeItem* item, const IntPoint& point);
    IntRect itemRect(TreeItem* item, bool textOnly);

    // Each answers the list it replaced, which is the caller's again; the tree destroys its lists when
    // it goes.
    ImageList* setImages(ImageList* list);
    ImageList* setStateImages(ImageList* list);
    // Check boxes from bitmaps 1025 and 1026. A click on a box toggles it (the tree does it itself, so the
    // control never holds a state list of its own).
    void enableCheckBoxes();
    void setCascadeChecks(bool on) { cascadeChecks = on; }
    // Grey and deaf to clicks and keys, which only give the focus. Answers the old value.
    bool setReadOnly(bool on);
    bool isReadOnly() const { return readOnly; }
    TreeItem* draggedNow() const { return draggedItem; }

    // TVN_SELCHANGED of this tree, on its own handler list.
    template <class T, class U> int onSelChanged(T* target, int (U::*handler)(WindowMessage&))
    {
        return onNotify(target, handler, controlId(), SelChangedCode);
    }
    template <class T, class U> int removeSelChanged(T* target, int (U::*handler)(WindowMessage&))
    {
        return removeNotify(target, handler, controlId(), SelChangedCode);
    }
    // Notice 0x800D on the parent.
    template <class T, class U> int onCheckClicked(T* target, int (U::*handler)(WindowMessage&))
    {
        return parent() ? parent()->addHandler(target, handler, MsgTreeCheckClicked) : 0;
    }

    static constexpr unsigned SelChangedCode = 0xFFFFFE6Eu;   // TVN_SELCHANGEDA

    // The item whose node carries the handle, null for none.
    TreeItem* itemOf(HTREEITEM handle) const;

protected:
    void postToParent(unsigned message, TreeItem* item);
    int sendToParent(unsigned message, TreeItem* item);

    DynPtrArray<TreeItem> items;        // owning: every inserted item
    bool cascadeChecks = false;

private:
    void setUp();
    void onItemDeletedNotice(void* record);
    int onLabelEditEnded(void* record);
    void beginDrag(void* record);
    int onDragMouseMove(WindowMessage& m);
    int onDragButtonUp(WindowMessage& m);
    void endDrag();
    void showContextMenu();
    void activateSelection();
    bool onCheckBoxClick(const IntPoint& point);
    TreeItem* moveBranch(TreeItem* item, TreeItem* newParent, bool top);

    ImageList* images = nullptr;        // owned
    ImageList* stateImages = nullptr;   // owned
    ImageList* dragImages = nullptr;    // owned while an item is dragged
    TreeItem* draggedItem = nullptr;
    TreeItem* dragOver = nullptr;       // the item under the mouse at the last move
    bool readOnly = false;
};
