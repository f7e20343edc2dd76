/*
 * Wraps the common-controls tree view so that each node is paired with a TreeItem. The node's
 * lParam points to the object and the object's handle to the node; items lists the objects.
 * insertItem makes the pair, and the control's deletion notice ends it, so objects are deleted by
 * deleting nodes. Relations such as parent and sibling are not stored but asked of the control.
 * Notices arrive in onNotify and go on to virtual hooks or as messages to the parent window.
 * Dragging runs from beginDrag through the mouse handlers to moveItem, which copies a branch and
 * deletes the old one.
 */
#include "controls/TreeView.h"

#include "controls/ListView.h"
#include "foundation/FontEnumerator.h"
#include "framework/GdiObject.h"
#include "framework/ImageList.h"
#include "framework/Menu.h"

#include <windows.h>
#include <commctrl.h>

#include <cstring>

// The expand and collapse bits of a notice's action.
constexpr unsigned ExpandActionMask = 0x0003;

static_assert(TreeView::SelChangedCode == unsigned(TVN_SELCHANGEDA), "the selection notice of ANSI trees");

namespace {

HWND ownerWindow(const TreeItem* item)
{
    // Null for an item that is not in a tree, which makes the item methods fail quietly before
    // insertion.
    return item && item->handle && item->owner ? item->owner->handle() : nullptr;
}

HTREEITEM nextOf(const TreeItem* item, unsigned relation)
{
    HWND tree = ownerWindow(item);
    if (!tree)
        return nullptr;
    return reinterpret_cast<HTREEITEM>(
        SendMessageA(tree, TVM_GETNEXTITEM, WPARAM(relation), reinterpret_cast<LPARAM>(item->handle)));
}

// The tree's parent hands a notification's answer back through DWLP_MSGRESULT when it is a dialog.
int answerNotify(HWND control, LRESULT value)
{
    HWND parent = control ? GetParent(control) : nullptr;
    // A dialog's window class reserves at least DLGWINDOWEXTRA extra bytes; in a window without
    // them the result slot does not exist. Other parents get the answer as the plain return value.
    if (parent && GetClassLongPtrA(parent, GCL_CBWNDEXTRA) >= DLGWINDOWEXTRA)
        SetWindowLongPtrA(parent, DWLP_MSGRESULT, value);
    return static_cast<int>(value);
}

IntPoint pointOf(LPARAM lParam)
{
    // The casts keep the sign: during a captured drag x may be 0xFFFB, which must become -5 and
    // not 65531.
    return IntPoint(static_cast<short>(LOWORD(lParam)), static_cast<short>(HIWORD(lParam)));
}

} // namespace

// ---- TreeItem

TreeItem::TreeItem(TreeView* owner, const char* text, int image, void* data, int flag)
    : owner(owner), flag(flag), text(text), image(image), data(data)
{
}

TreeItem::~TreeItem() = default;

TreeItem* TreeItem::clone() const
{
    // The copy has no node yet and shares the data pointer; what data points to is not copied.
    return new TreeItem(owner, text.c_str(), image, data, flag);
}

int TreeItem::setText(const char* newText)
{
    HWND tree = ownerWindow(this);
    if (!tree)
        return 0;
    TVITEMA node{};
    node.mask = TVIF_TEXT | TVIF_HANDLE;
    node.hItem = handle;
    node.pszText = const_cast<char*>(newText ? newText : "");
    if (!SendMessageA(tree, TVM_SETITEMA, 0, reinterpret_cast<LPARAM>(&node)))
        return 0;
    text = newText;
    return 1;
}

int TreeItem::setImage(int newImage)
{
    HWND tree = ownerWindow(this);
    if (!tree)
        return 0;
    TVITEMA node{};
    node.mask = TVIF_IMAGE | TVIF_SELECTEDIMAGE | TVIF_HANDLE;
    node.hItem = handle;
    node.iImage = newImage;
    node.iSelectedImage = newImage;
    if (!SendMessageA(tree, TVM_SETITEMA, 0, reinterpret_cast<LPARAM>(&node)))
        return 0;
    image = newImage;
    return 1;
}

TreeItem* TreeItem::firstChild() const
{
    return owner ? owner->itemOf(nextOf(this, TVGN_CHILD)) : nullptr;
}

TreeItem* TreeItem::nextSibling() const
{
    return owner ? owner->itemOf(nextOf(this, TVGN_NEXT)) : nullptr;
}

TreeItem* TreeItem::previousSibling() const
{
    return owner ? owner->itemOf(nextOf(this, TVGN_PREVIOUS)) : nullptr;
}

TreeItem* TreeItem::parent() const
{
    return owner ? owner->itemOf(nextOf(this, TVGN_PARENT)) : nullptr;
}

int TreeItem::collectDescendants(DynPtrArray<TreeItem>& array) const
{
    // Walked by the control's own links, not by recursion: a folder tree thousands of levels deep (a
    // damaged FOLDERS.INI) would run out of stack.
    int n = 0;
    // Goes down first, then right, then up until a sibling turns up. For children A (with A1) and
    // B the order is A, A1, B. Climbing stops at this item before its own siblings are looked at,
    // so nothing outside the branch is collected.
    TreeItem* item = firstChild();
    while (item) {
        array.insertAt(item);
        ++n;
        if (TreeItem* child = item->firstChild()) {
            item = child;
            continue;
        }
        while (item) {
            if (TreeItem* sibling = item->nextSibling()) {
                item = sibling;
                break;
            }
            TreeItem* up = item->parent();
            item = up == this ? nullptr : up;
        }
    }
    return n;
}

bool TreeItem::isInside(const TreeItem* other) const
{
    if (!other)
        return false;
    // Starts at the parent, so an item is not inside itself.
    for (TreeItem* up = parent(); up; up = up->parent())
        if (up == other)
            return true;
    return false;
}

bool TreeItem::hasChildrenMark() const
{
    HWND tree = ownerWindow(this);
    if (!tree)
        return false;
    TVITEMA node{};
    node.mask = TVIF_CHILDREN | TVIF_HANDLE;
    node.hItem = handle;
    return SendMessageA(tree, TVM_GETITEMA, 0, reinterpret_cast<LPARAM>(&node)) && node.cChildren != 0;
}

void TreeItem::setChildrenMark()
{
    HWND tree = ownerWindow(this);
    if (!tree)
        return;
    TVITEMA node{};
    node.mask = TVIF_CHILDREN | TVIF_HANDLE;
    node.hItem = handle;
    node.cChildren = 1;
    SendMessageA(tree, TVM_SETITEMA, 0, reinterpret_cast<LPARAM>(&node));
}

void TreeItem::clearChildrenMark()
{
    HWND tree = ownerWindow(this);
    // An item that still has children keeps its mark, so callers may call this after any deletion.
    if (!tree || firstChild())
        return;
    TVITEMA node{};
    node.mask = TVIF_CHILDREN | TVIF_HANDLE;
    node.hItem = handle;
    node.cChildren = 0;
    SendMessageA(tree, TVM_SETITEMA, 0, reinterpret_cast<LPARAM>(&node));
}

int TreeItem::checkState() const
{
    HWND tree = ownerWindow(this);
    if (!tree)
        return -1;
    const unsigned state = static_cast<unsigned>(
        SendMessageA(tree, TVM_GETITEMSTATE, reinterpret_cast<WPARAM>(handle), TVIS_STATEIMAGEMASK));
    // The state image index is in bits 12 to 15. Image 1 is the empty box and image 2 the ticked
    // one: 0x2000 gives 2 - 1 = 1, ticked. No image gives -1, the same answer as no window.
    return int(state >> 12) - 1;
}

int TreeItem::setCheckState(int state)
{
    HWND tree = ownerWindow(this);
    if (!tree)
        return 0;
    TVITEMA node{};
    node.mask = TVIF_STATE | TVIF_HANDLE;
    node.hItem = handle;
    node.stateMask = TVIS_STATEIMAGEMASK;
    // The reverse of checkState: 1 becomes image 2, 0 becomes image 1, and a negative state takes
    // the box away.
    node.state = INDEXTOSTATEIMAGEMASK(unsigned(state < 0 ? 0 : state + 1));
    return static_cast<int>(SendMessageA(tree, TVM_SETITEMA, 0, reinterpret_cast<LPARAM>(&node)));
}

void TreeItem::setCheck(bool on, bool withDescendants)
{
    setCheckState(on ? 1 : 0);
    if (!withDescendants)
        return;
    // The array only borrows the items; they still belong to the tree.
    DynPtrArray<TreeItem> below(false);
    collectDescendants(below);
    for (TreeItem* item : below)
        item->setCheckState(on ? 1 : 0);
}

int TreeItem::setFlag()
{
    const int old = flag;
    flag = 1;
    return old;
}

int TreeItem::clearFlag()
{
    const int old = flag;
    flag = 0;
    return old;
}

// ---- TreeView

TreeView::TreeView(Window* parent, LayoutRule* rule, unsigned style, int controlId)
    : Control(parent, rule, style | WS_CHILD, controlId, -1, -1, ValueNone)
{
    setExtendedStyle(extendedStyle() | WS_EX_CLIENTEDGE);
    setControlClass(WC_TREEVIEWA);
    // The window must exist before setUp, which gives the font only to an existing one.
    create();
    setUp();
}

TreeView::TreeView(Window* dialog, int itemId) : Control(dialog, itemId, -1, -1, ValueNone)
{
    setControlClass(WC_TREEVIEWA);
    setUp();
}

void TreeView::setUp()
{
    if (handle()) {
        LogFont record;
        SystemLogFont(record, SystemFontIconTitle);
        if (record.lfFaceName[0])
            setFont(new Font(record), false, true);
    }
    addHandler(this, &TreeView::onDragMouseMove, WM_MOUSEMOVE);
    addHandler(this, &TreeView::onDragButtonUp, WM_LBUTTONUP);
}

TreeView::~TreeView()
{
    if (draggedItem)
        endDrag();
    // The deletion notices delete the objects while this tree can still hear them.
    if (handle())
        SendMessageA(handle(), TVM_DELETEITEM, 0, reinterpret_cast<LPARAM>(TVI_ROOT));
    // Catches objects whose notices did not come. At this point virtual calls reach only this
    // class, so a derived class whose onItemDeleted frees data has to delete the nodes in its own
    // destructor, as TreeList does.
    items.deleteAllObjects();
    for (ImageList* list : {images, stateImages}) {
        if (list) {
            list->destroy();
            delete list;
        }
    }
    images = stateImages = nullptr;
}

void TreeView::onDestroy()
{
    if (draggedItem)
        endDrag();
    // Done while the object is still whole, so the derived onItemDeleted runs for each node.
    if (handle())
        SendMessageA(handle(), TVM_DELETEITEM, 0, reinterpret_cast<LPARAM>(TVI_ROOT));
    Control::onDestroy();
}

TreeItem* TreeView::itemOf(HTREEITEM node) const
{
    if (!node || !handle())
        return nullptr;
    TVITEMA record{};
    record.mask = TVIF_PARAM | TVIF_HANDLE;
    record.hItem = node;
    if (!SendMessageA(handle(), TVM_GETITEMA, 0, reinterpret_cast<LPARAM>(&record)))
        return nullptr;
    // insertItem stored the object here. The pointer is good as long as the node exists, since
    // both go together.
    return reinterpret_cast<TreeItem*>(record.lParam);
}

void TreeView::postToParent(unsigned message, TreeItem* item)
{
    // Posted, so the parent acts after the tree has finished its current message. The item is not
    // kept alive meanwhile: it may be deleted before the message is read.
    if (Window* target = parent())
        if (target->handle())
            PostMessageA(target->handle(), message, WPARAM(controlId()), reinterpret_cast<LPARAM>(item));
}

int TreeView::sendToParent(unsigned message, TreeItem* item)
{
    Window* target = parent();
    if (!target || !target->handle())
        return 0;
    // Sent and answered at once, so the parent's handler may change the tree before this returns.
    return static_cast<int>(SendMessageA(target->handle(), message, WPARAM(controlId()), reinterpret_cast<LPARAM>(item)));
}

// ---------------------------------------------------------------- virtual defaults

bool TreeView::fillItemContextMenu(Menu&, TreeItem&)
{
    return false;
}

bool TreeView::fillBackgroundContextMenu(Menu&)
{
    return false;
}

bool TreeView::acceptLabelEdit(TreeItem&, const char*, int)
{
    return true;
}

bool TreeView::allowLabelEdit(TreeItem&)
{
    return true;
}

void TreeView::onItemDeleted(TreeItem&) {}

void TreeView::onDeleteKey(TreeItem&) {}

bool TreeView::onItemActivate(TreeItem&)
{
    return false;
}

void TreeView::onExpanding(TreeItem&) {}

void TreeView::onCollapsed(TreeItem&) {}

bool TreeView::canDropOn(TreeItem&, TreeItem&)
{
    return false;
}

bool TreeView::confirmDrop(TreeItem&, TreeItem&)
{
    return true;
}

bool TreeView::canMove(TreeItem&, TreeItem*)
{
    return true;
}

// ---------------------------------------------------------------- nodes

TreeItem* TreeView::insertItem(TreeItem* item, TreeItem* parentItem, TreeItem* before, bool hasChildrenMark,
                               bool sorted)
{
    // Null means that nothing was inserted and the item still belongs to the caller. After success
    // the tree owns it. An item with a handle is refused, because one object cannot stand for two
    // nodes.
    if (!handle() || !item || item->handle)
        return nullptr;
    TVINSERTSTRUCTA insert{};
    insert.hParent = parentItem && parentItem->handle ? parentItem->handle : TVI_ROOT;
    if (before && before->handle) {
        // The control inserts after a node, not before one, so the previous sibling is passed, or
        // TVI_FIRST when there is none. A given position overrules sorted.
        TreeItem* previous = before->previousSibling();
        insert.hInsertAfter = previous ? previous->handle : TVI_FIRST;
    } else {
        insert.hInsertAfter = sorted ? TVI_SORT : TVI_LAST;
    }
    insert.item.mask = TVIF_TEXT | TVIF_IMAGE | TVIF_SELECTEDIMAGE | TVIF_PARAM | TVIF_STATE;
    insert.item.pszText = const_cast<char*>(item->text.c_str());
    insert.item.iImage = item->image;
    insert.item.iSelectedImage = item->image;
    insert.item.lParam = reinterpret_cast<LPARAM>(item);
    insert.item.stateMask = TVIS_STATEIMAGEMASK;
    insert.item.state = 0;
    if (hasChildrenMark) {
        insert.item.mask |= TVIF_CHILDREN;
        insert.item.cChildren = 1;
    }
    HTREEITEM node = reinterpret_cast<HTREEITEM>(SendMessageA(handle(), TVM_INSERTITEMA, 0, reinterpret_cast<LPARAM>(&insert)));
    if (!node)
        return nullptr;
    item->handle = node;
    items.insertAt(item);
    return item;
}

int TreeView::deleteItem(TreeItem* item, bool redraw)
{
    if (!handle() || !item || !item->handle)
        return 0;
    // Taken now, because the deletion notice destroys the item during the message below. The
    // parent loses its mark only if this was its last child.
    TreeItem* above = item->parent();
    if (!redraw)
        suspendRedraw();
    const int answer = static_cast<int>(SendMessageA(handle(), TVM_DELETEITEM, 0, reinterpret_cast<LPARAM>(item->handle)));
    if (above)
        above->clearChildrenMark();
    if (!redraw)
        resumeRedraw(false, false);
    return answer;
}

int TreeView::deleteChildren(TreeItem* item, bool keepMark, bool redraw)
{
    if (!item)
        return 0;
    int n = 0;
    // deleteItem removes the first child, so asking again yields the next one; a refusal ends the
    // loop instead of repeating it.
    while (TreeItem* child = item->firstChild()) {
        if (!deleteItem(child, redraw))
            break;
        ++n;
    }
    if (n > 0) {
        // Deleting the last child has cleared the mark, so keepMark puts it back. An item that had
        // no children keeps whatever mark it had.
        item->clearChildrenMark();
        if (keepMark)
            item->setChildrenMark();
    }
    return n;
}

void TreeView::deleteAll()
{
    if (!handle())
        return;
    SendMessageA(handle(), TVM_DELETEITEM, 0, reinterpret_cast<LPARAM>(TVI_ROOT));
    invalidate(nullptr, true);
}

TreeItem* TreeView::moveBranch(TreeItem* item, TreeItem* newParent, bool top)
{
    // A branch cannot go below itself: the target would be deleted along with the old nodes. A
    // null newParent means the top level. canMove is asked for the branch's top item only, not for
    // its descendants.
    if (!item || !item->handle || newParent == item || (newParent && newParent->isInside(item)))
        return nullptr;
    if (top && !canMove(*item, newParent))
        return nullptr;
    // A mark without children belongs to a branch not filled yet, and the copy must be told of it.
    // With real children the control shows the mark by itself.
    const bool markOnly = item->hasChildrenMark() && !item->firstChild();
    TreeItem* copy = item->clone();
    if (!insertItem(copy, newParent, nullptr, markOnly, true)) {
        delete copy;
        return nullptr;
    }
    // Each successful move deletes the child from the old branch, so the first child is a new one
    // each time.
    while (TreeItem* child = item->firstChild())
        if (!moveBranch(child, copy, false))
            break;
    deleteItem(item, true);
    // The old object is gone, so callers must go on with the returned one.
    return copy;
}

TreeItem* TreeView::moveItem(TreeItem* item, TreeItem* newParent)
{
    return moveBranch(item, newParent, true);
}

TreeItem* TreeView::root()
{
    return handle() ? itemOf(reinterpret_cast<HTREEITEM>(SendMessageA(handle(), TVM_GETNEXTITEM, TVGN_ROOT, 0))) : nullptr;
}

TreeItem* TreeView::selection()
{
    return handle() ? itemOf(reinterpret_cast<HTREEITEM>(SendMessageA(handle(), TVM_GETNEXTITEM, TVGN_CARET, 0))) : nullptr;
}

int TreeView::select(TreeItem* item)
{
    if (!handle())
        return 0;
    return static_cast<int>(
        SendMessageA(handle(), TVM_SELECTITEM, TVGN_CARET, reinterpret_cast<LPARAM>(item ? item->handle : nullptr)));
}

TreeItem* TreeView::dropTarget()
{
    return handle() ? itemOf(reinterpret_cast<HTREEITEM>(SendMessageA(handle(), TVM_GETNEXTITEM, TVGN_DROPHILITE, 0)))
                    : nullptr;
}

int TreeView::setDropTarget(TreeItem* item)
{
    if (!handle())
        return 0;
    return static_cast<int>(
        SendMessageA(handle(), TVM_SELECTITEM, TVGN_DROPHILITE, reinterpret_cast<LPARAM>(item ? item->handle : nullptr)));
}

int TreeView::scrollTo(TreeItem* item, bool makeFirst)
{
    if (!handle() || !item || !item->handle)
        return 0;
    if (makeFirst)
        return static_cast<int>(SendMessageA(handle(), TVM_SELECTITEM, TVGN_FIRSTVISIBLE, reinterpret_cast<LPARAM>(item->handle)));
    return static_cast<int>(SendMessageA(handle(), TVM_ENSUREVISIBLE, 0, reinterpret_cast<LPARAM>(item->handle)));
}

int TreeView::expand(TreeItem* item)
{
    if (!handle() || !item || !item->handle)
        return 0;
    TVITEMA node{};
    node.mask = TVIF_STATE | TVIF_HANDLE;
    node.hItem = item->handle;
    // Once this state is set, the control sends no expanding notice for TVM_EXPAND. Clearing it
    // makes onExpanding run again, which trees that empty their branches on closing need to refill
    // them.
    node.stateMask = TVIS_EXPANDEDONCE;
    node.state = 0;
    SendMessageA(handle(), TVM_SETITEMA, 0, reinterpret_cast<LPARAM>(&node));
    return static_cast<int>(SendMessageA(handle(), TVM_EXPAND, TVE_EXPAND, reinterpret_cast<LPARAM>(item->handle)));
}

bool TreeView::isExpanded(TreeItem* item)
{
    if (!handle() || !item || !item->handle)
        return false;
    return (SendMessageA(handle(), TVM_GETITEMSTATE, reinterpret_cast<WPARAM>(item->handle), TVIS_EXPANDED) & TVIS_EXPANDED) != 0;
}

TreeItem* TreeView::findByData(const void* data)
{
    for (TreeItem* item : items)
        if (item->data == data)
            return item;
    return nullptr;
}

TreeItem* TreeView::itemAtPoint(const IntPoint& point, unsigned* flags)
{
    TVHITTESTINFO hit{};
    hit.pt = POINT{point.x, point.y};
    HTREEITEM node = handle() ? reinterpret_cast<HTREEITEM>(SendMessageA(handle(), TVM_HITTEST, 0, reinterpret_cast<LPARAM>(&hit)))
                              : nullptr;
    if (flags)
        *flags = hit.flags;
    return itemOf(node);
}

unsigned TreeView::hitFlags(TreeItem* item, const IntPoint& point)
{
    unsigned flags = 0;
    return item && itemAtPoint(point, &flags) == item ? flags : 0u;
}

IntRect TreeView::itemRect(TreeItem* item, bool textOnly)
{
    RECT r{};
    if (!handle() || !item || !item->handle)
        return IntRect();
    // The node goes in where the rectangle comes back.
    std::memcpy(&r, &item->handle, sizeof item->handle);
    // Fails for a node that is not shown, such as one below a closed parent; the answer is then an
    // empty rectangle.
    if (!SendMessageA(handle(), TVM_GETITEMRECT, textOnly ? TRUE : FALSE, reinterpret_cast<LPARAM>(&r)))
        return IntRect();
    return IntRect(r.left, r.top, r.right, r.bottom);
}

ImageList* TreeView::setImages(ImageList* list)
{
    ImageList* old = images;
    images = list;
    if (handle())
        SendMessageA(handle(), TVM_SETIMAGELIST, TVSIL_NORMAL, reinterpret_cast<LPARAM>(list ? list->handle() : nullptr));
    return old;
}

ImageList* TreeView::setStateImages(ImageList* list)
{
    ImageList* old = stateImages;
    stateImages = list;
    if (handle())
        SendMessageA(handle(), TVM_SETIMAGELIST, TVSIL_STATE, reinterpret_cast<LPARAM>(list ? list->handle() : nullptr));
    return old;
}

void TreeView::enableCheckBoxes()
{
    // The control's own check boxes would make it own a state list; this tree keeps its own.
    if (hasStyle(TVS_CHECKBOXES))
        removeStyle(TVS_CHECKBOXES);
    // Tree state images count from 1: picture 0 is never shown.
    static const int boxes[] = {EmptyBoxBitmap, EmptyBoxBitmap, TickedBoxBitmap};
    // Image 1 is therefore the empty box and image 2 the ticked one, which checkState and
    // setCheckState count on.
    if (ImageList* old = setStateImages(MakeCheckBoxImages(boxes, 3))) {
        old->destroy();
        delete old;
    }
}

bool TreeView::setReadOnly(bool on)
{
    const bool old = readOnly;
    readOnly = on;
    if (handle()) {
        // -1 gives the control back its system background colour.
        SendMessageA(handle(), TVM_SETBKCOLOR, 0, on ? LPARAM(GetSysColor(COLOR_BTNFACE)) : LPARAM(-1));
        invalidate(nullptr, true);
    }
    return old;
}

// ---------------------------------------------------------------- notifications

void TreeView::onItemDeletedNotice(void* record)
{
    auto* notice = static_cast<NMTREEVIEWA*>(record);
    auto* item = reinterpret_cast<TreeItem*>(notice->itemOld.lParam);
    // Only objects still listed are touched; the search compares pointers and does not read the
    // object.
    if (!item || items.indexOf(item) < 0)
        return;
    if (item == draggedItem)
        endDrag();
    if (item == dragOver)
        dragOver = nullptr;
    // The hook runs while the item is still listed and has its node and data. After delete no
    // pointer to it may be left, which is why the drag state was cleared above.
    onItemDeleted(*item);
    items.removeValue(item);
    item->handle = nullptr;
    delete item;
}

int TreeView::onLabelEditEnded(void* record)
{
    auto* info = static_cast<NMTVDISPINFOA*>(record);
    TreeItem* item = reinterpret_cast<TreeItem*>(info->item.lParam);
    if (!item)
        item = itemOf(info->item.hItem);
    // A null text means that the user cancelled the edit.
    if (!item || !info->item.pszText)
        return 0;
    // cchTextMax counts the closing zero, so 260 allows 259 characters. Longer text is cut below;
    // a size of 0 means no cut.
    const int maximum = info->item.cchTextMax > 0 ? info->item.cchTextMax - 1 : 0;
    if (!acceptLabelEdit(*item, info->item.pszText, maximum))
        return answerNotify(handle(), FALSE);
    String text(info->item.pszText);
    if (maximum > 0 && text.length() > maximum)
        text.dropRight(text.length() - maximum);
    item->setText(text.c_str());
    // The node has its text already; the control must not set it again.
    return answerNotify(handle(), FALSE);
}

void TreeView::activateSelection()
{
    TreeItem* item = selection();
    // Items with an expand mark are left to open and close instead.
    if (!item || item->hasChildrenMark())
        return;
    // The parent hears of it only when the hook has not dealt with it.
    if (!onItemActivate(*item))
        postToParent(MsgTreeItemActivated, item);
}

void TreeView::showContextMenu()
{
    // The notice carries no point, so the cursor's place decides between the item's menu and the
    // background's.
    const IntPoint at = cursorPos();
    TreeItem* item = itemAtPoint(screenToClient(at), nullptr);
    auto* menu = new PopupMenu(this, at);
    const bool wanted = item ? fillItemContextMenu(*menu, *item) : fillBackgroundContextMenu(*menu);
    if (!wanted) {
        delete menu;
        return;
    }
    menu->translate();
    menu->track(false, 0);
}

int TreeView::onNotify(WindowMessage& m)
{
    auto* header = reinterpret_cast<NMHDR*>(m.lParam);
    if (!header || !handle() || header->hwndFrom != handle())
        return 0;
    switch (header->code) {
    case TVN_KEYDOWN: {
        const WORD key = reinterpret_cast<NMTVKEYDOWN*>(header)->wVKey;
        if (key == VK_DELETE || key == VK_BACK) {
            if (TreeItem* item = selection())
                onDeleteKey(*item);
        }
        return 0;
    }
    case TVN_ENDLABELEDITA:
        return onLabelEditEnded(header);
    case TVN_BEGINLABELEDITA: {
        auto* info = reinterpret_cast<NMTVDISPINFOA*>(header);
        TreeItem* item = reinterpret_cast<TreeItem*>(info->item.lParam);
        if (!item)
            item = itemOf(info->item.hItem);
        return item && !allowLabelEdit(*item) ? answerNotify(handle(), TRUE) : 0;
    }
    case TVN_DELETEITEMA:
        onItemDeletedNotice(header);
        return 0;
    case TVN_BEGINDRAGA:
        beginDrag(header);
        return 0;
    case TVN_ITEMEXPANDEDA: {
        auto* notice = reinterpret_cast<NMTREEVIEWA*>(header);
        // The mask drops extra flags: a collapse with TVE_COLLAPSERESET is 0x8001, and 0x8001 & 3
        // is 1, TVE_COLLAPSE. Asked after the fact, so onCollapsed may delete the children.
        if ((notice->action & ExpandActionMask) == TVE_COLLAPSE)
            if (TreeItem* item = itemOf(notice->itemNew.hItem))
                onCollapsed(*item);
        return 0;
    }
    case TVN_ITEMEXPANDINGA: {
        auto* notice = reinterpret_cast<NMTREEVIEWA*>(header);
        // This comes before the branch opens, so children inserted by onExpanding appear with it.
        // The 0 returned lets the expansion go on.
        if ((notice->action & ExpandActionMask) == TVE_EXPAND)
            if (TreeItem* item = itemOf(notice->itemNew.hItem))
                onExpanding(*item);
        return 0;
    }
    case NM_RCLICK:
        showContextMenu();
        // A nonzero answer keeps the control from its own handling of the click.
        return answerNotify(handle(), TRUE);
    case NM_DBLCLK: {
        unsigned flags = 0;
        TreeItem* item = itemAtPoint(screenToClient(cursorPos()), &flags);
        // Double clicks on the expand button or beside the text do not activate anything.
        if (item && item == selection() && (flags & (TVHT_ONITEMICON | TVHT_ONITEMLABEL)))
            activateSelection();
        return 0;
    }
    case NM_RETURN:
        activateSelection();
        return 0;
    default:
        return 0;
    }
}

// The state image answers the click before the control sees it, so the branch and the box change together.
bool TreeView::onCheckBoxClick(const IntPoint& point)
{
    unsigned flags = 0;
    TreeItem* item = itemAtPoint(point, &flags);
    if (!item || !(flags & TVHT_ONITEMSTATEICON) || !stateImages)
        return false;
    const int present = item->checkState();
    if (present < 0)
        return false;
    // An empty box (0) becomes ticked, a ticked one (1) empty. Items without a box gave -1 and
    // left the click to the control.
    const bool on = present != 1;
    item->setCheck(on, cascadeChecks);
    postToParent(MsgTreeCheckClicked, item);
    return true;
}

int TreeView::onMessage(WindowMessage& m)
{
    // Clicks and keys stop here, so neither selection nor boxes change, but the tree still takes
    // the focus. Scroll messages are not listed and pass, so a read-only tree can be scrolled.
    if (readOnly) {
        switch (m.message) {
        case WM_LBUTTONDOWN:
        case WM_LBUTTONDBLCLK:
        case WM_KEYDOWN:
        case WM_SYSKEYDOWN:
            setFocus();
            return 1;
        default:
            break;
        }
    }
    if (m.message == WM_LBUTTONDOWN && onCheckBoxClick(pointOf(m.lParam))) {
        setFocus();
        return 1;
    }
    return Control::onMessage(m);
}

// ---------------------------------------------------------------- dragging

void TreeView::beginDrag(void* record)
{
    auto* notice = static_cast<NMTREEVIEWA*>(record);
    TreeItem* item = itemOf(notice->itemNew.hItem);
    if (!item)
        return;
    draggedItem = item;
    dragOver = item;
    setDropTarget(item);
    HIMAGELIST made = reinterpret_cast<HIMAGELIST>(
        SendMessageA(handle(), TVM_CREATEDRAGIMAGE, 0, reinterpret_cast<LPARAM>(item->handle)));
    delete dragImages;
    dragImages = made ? new ImageList(made, true) : nullptr;
    const IntRect text = itemRect(item, true);
    const int imageWidth = images ? images->size().x : 0;
    const IntPoint at(notice->ptDrag.x, notice->ptDrag.y);
    // The drag image holds the icon and the text, but the rectangle covers the text only, so the
    // icon's width is taken off its left edge. With the text at 60, an icon of 16 and the click at
    // 70, the hot spot is 70 - 44 = 26.
    const IntPoint hotSpot(at.x - (text.left - imageWidth), at.y - text.top);
    if (dragImages)
        dragImages->beginDrag(0, this, at, hotSpot);
    // The capture brings mouse moves from outside the window too, which the scrolling in
    // onDragMouseMove depends on.
    SetCapture(handle());
    Cursor no(IDC_NO);
    Window::setCursor(&no, false);
    postToParent(MsgTreeDragStarted, item);
}

void TreeView::endDrag()
{
    if (dragImages) {
        ImageList::endDrag(this);
        dragImages->destroy();
        delete dragImages;
        dragImages = nullptr;
    }
    if (GetCapture() == handle())
        ReleaseCapture();
    draggedItem = nullptr;
    dragOver = nullptr;
}

int TreeView::onDragMouseMove(WindowMessage& m)
{
    if (!draggedItem)
        return 0;
    const IntPoint at = pointOf(m.lParam);
    if (dragImages)
        ImageList::dragMove(at);
    unsigned flags = 0;
    TreeItem* over = itemAtPoint(at, &flags);
    const unsigned outside = flags & (TVHT_ABOVE | TVHT_BELOW | TVHT_TOLEFT | TVHT_TORIGHT);
    if (outside) {
        // The image is hidden while the tree repaints, or it would leave traces behind. Each mouse
        // move outside scrolls by one line; above and below come before left and right.
        ImageList::hideDragImage();
        if (flags & TVHT_ABOVE)
            SendMessageA(handle(), WM_VSCROLL, SB_LINEUP, 0);
        else if (flags & TVHT_BELOW)
            SendMessageA(handle(), WM_VSCROLL, SB_LINEDOWN, 0);
        else if (flags & TVHT_TOLEFT)
            SendMessageA(handle(), WM_HSCROLL, SB_LINELEFT, 0);
        else
            SendMessageA(handle(), WM_HSCROLL, SB_LINERIGHT, 0);
        ImageList::showDragImage();
        return 1;
    }
    if (over && over != draggedItem) {
        ImageList::hideDragImage();
        scrollTo(over, false);
        ImageList::showDragImage();
    }
    // Cursor, highlight and the parent's message change only when another item is reached.
    if (over == dragOver)
        return 1;
    dragOver = over;
    ImageList::hideDragImage();
    if (over && over != draggedItem && canDropOn(*draggedItem, *over)) {
        setDropTarget(over);
        Cursor arrow(IDC_ARROW);
        Window::setCursor(&arrow, false);
        sendToParent(MsgTreeDragOver, over);
    } else {
        if (over != draggedItem) {
            Cursor no(IDC_NO);
            Window::setCursor(&no, false);
        }
        // Where no drop is allowed, the highlight returns to the dragged item. onDragButtonUp
        // reads the highlight as target, so letting go there moves nothing.
        setDropTarget(draggedItem);
    }
    ImageList::showDragImage();
    return 1;
}

int TreeView::onDragButtonUp(WindowMessage&)
{
    if (!draggedItem)
        return 0;
    TreeItem* dragged = draggedItem;
    // Read before the parent is told and the drag ends, either of which may change the state.
    TreeItem* target = dropTarget();
    sendToParent(MsgTreeDropped, target);
    endDrag();
    TreeItem* chosen = dragged;
    // The parent's handler may have deleted items, so holds is asked about both before they are
    // used. canDropOn is asked again, and confirmDrop has the last word.
    if (holds(dragged) && target && target != dragged && holds(target) && canDropOn(*dragged, *target)
        && confirmDrop(*dragged, *target)) {
        TreeItem* selected = selection();
        // If the selection lies in the moving branch, it is cleared first; otherwise the control
        // would pick another item when the old nodes go.
        if (selected && (selected == dragged || selected->isInside(dragged)))
            select(nullptr);
        if (TreeItem* moved = moveItem(dragged, target))
            chosen = moved;
    }
    setDropTarget(nullptr);
    // The moved copy is selected, or the dragged item if nothing was moved, provided the tree
    // still has it.
    if (holds(chosen))
        select(chosen);
    return 1;
}
