/*
 * Runs an MDI frame, its client area and its children on the system's MDI windows, and above all
 * shares the frame's menu bar with the active child. WM_MDIACTIVATE reaches the child, which
 * merges its menu into the bar or takes it out. A child popup titled like one of the frame's is
 * joined: its items are copied, and copied afresh whenever the popup opens. The other popups are
 * inserted as they are and must leave the bar before it is destroyed. The objects find each other
 * through the application's main window and mdiClient.
 */
#include "framework/MdiFrame.h"

#include "framework/Application.h"
#include "framework/Dispatch.h"
#include "framework/LayoutRule.h"
#include "framework/Menu.h"

#include <windows.h>

namespace {

HINSTANCE appInstance()
{
    Application* app = TheApp();
    return app ? app->instance() : GetModuleHandleA(nullptr);
}

MdiFrame* mainMdiFrame()
{
    Application* app = TheApp();
    Window* main = app ? app->mainWindow : nullptr;
    return main && main->kind() == KindMdiFrame ? static_cast<MdiFrame*>(main) : nullptr;
}

// The item data that marks an item the frame copied from a child's popup: no painter has this address.
const char CopiedItemTag = 0;
const ULONG_PTR CopiedItemMark = reinterpret_cast<ULONG_PTR>(&CopiedItemTag);

bool IsCopiedItem(HMENU menu, int position)
{
    MENUITEMINFOA info{};
    info.cbSize = sizeof(info);
    info.fMask = MIIM_DATA;
    return GetMenuItemInfoA(menu, static_cast<UINT>(position), TRUE, &info) && info.dwItemData == CopiedItemMark;
}

} // namespace

// --- MdiFrame

MdiFrame::MdiFrame(const char* title, LayoutRule* rule, unsigned style)
    : FrameWindow(nullptr, rule, style | WS_CLIPCHILDREN, title, true)
{
    setKind(KindMdiFrame);
    frameClassName.append("(TwMain)");
    setClassName(frameClassName.c_str());
    registerClass();
    const LayoutRule* r = layoutRule();
    const IntRect area = r->isUnset() ? IntRect() : r->rectangle();
    if (createHandle(frameClassName.c_str(), title, cachedStyle(), 0, &area, nullptr, 0))
        layoutRule()->arrange();
}

MdiFrame::~MdiFrame()
{
    // The child's popups must not go with the frame's bar.
    if (merged)
        unmergeChildMenu(merged);
    Application* app = TheApp();
    if (app && app->mdiClient == mdiClient)
        app->mdiClient = nullptr;
}

int MdiFrame::registerClass()
{
    return registerClassWith(frameClassName.c_str(), CS_DBLCLKS, LoadCursorA(nullptr, IDC_ARROW),
                             reinterpret_cast<void*>(static_cast<intptr_t>(COLOR_APPWORKSPACE + 1)), nullptr,
                             reinterpret_cast<intptr_t>(&FrameProc));
}

// The client does not register itself; until this call the frame does not know it and merges
// without a window menu.
void MdiFrame::setClient(MdiClient* client)
{
    mdiClient = client;
    if (Application* app = TheApp())
        app->mdiClient = client;
}

// The offset counts back from the end of the frame's own items: 5 items and offset 1 put the
// child's popups at index 4, before the last one. An item count of -1 keeps the present one. A bar
// already merged changes only at the next merge.
int MdiFrame::setMenuInsertion(int offset, int ownItemCount)
{
    const int previous = insertionOffset;
    insertionOffset = offset;
    if (ownItemCount != -1)
        ownItems = ownItemCount;
    return previous;
}

int MdiFrame::setMenu(Menu* newMenu, bool deleteOld)
{
    MdiChild* wasMerged = merged;
    // The child's popups and the window menu's popup belong to others, and destroying the old bar
    // would destroy them with it, so both come out first. The item count is likewise taken before
    // anything is inserted into the new bar.
    if (wasMerged)
        unmergeChildMenu(wasMerged);
    Menu* old = menu();
    if (old && mdiClient && mdiClient->windowMenu())
        old->removeSubmenu(mdiClient->windowMenu()->submenuAt(0));
    ownItems = newMenu ? newMenu->itemCount() : 0;
    const int answer = FrameWindow::setMenu(newMenu, deleteOld);
    if (wasMerged)
        mergeChildMenu(wasMerged);
    return answer;
}

// Answers how many popups were inserted. Joined ones are not counted, so 0 does not mean that
// nothing was merged.
int MdiFrame::mergeChildMenu(MdiChild* child)
{
    Menu* bar = menu();
    if (!bar || !bar->handle() || !child || merged == child)
        return 0;
    // Whichever order the system activates and deactivates in, one child at a time is merged.
    if (merged)
        unmergeChildMenu(merged);
    const bool maximised = mdiClient && mdiClient->activeIsMaximized();
    // The maximised child's system menu takes the bar's first place.
    int position = ownItems - insertionOffset + (maximised ? 1 : 0);
    if (position < 0)
        position = 0;
    Menu* windowMenu = mdiClient ? mdiClient->windowMenu() : nullptr;
    HMENU windowPopup = windowMenu ? windowMenu->submenuAt(0) : nullptr;
    // The window popup goes in once and stays between merges. The child's popups are inserted at
    // the same position afterwards and push it to the right, so it ends up behind them.
    if (windowPopup && bar->positionOfSubmenu(windowPopup) < 0)
        bar->insertSubmenuFrom(windowMenu->handle(), 0, position);
    merged = child;
    int inserted = 0;
    Menu* own = child->childMenu();
    const int n = own ? own->itemCount() : 0;
    for (int i = 0; i < n; ++i) {
        if (joinPopup(*own, i))
            continue;
        if (HMENU popup = bar->insertSubmenuFrom(own->handle(), i, position + inserted)) {
            mergedPopups.insertAt(popup, -1);
            ++inserted;
        }
    }
    if (handle())
        DrawMenuBar(handle());
    return inserted;
}

// Null stands for whichever child is merged. A child other than the merged one changes nothing, so
// a late deactivation cannot remove its successor's popups.
int MdiFrame::unmergeChildMenu(MdiChild* child)
{
    if (!merged || (child && child != merged))
        return 0;
    Menu* bar = menu();
    for (const MenuCopy& join : joined)
        dropCopies(join.copy, false);
    joined.clear();
    // Every copied submenu hung in a joined popup and went with its items.
    copiedSubmenus.clear();
    int removed = 0;
    for (int i = mergedPopups.count() - 1; i >= 0; --i)
        if (bar)
            removed += bar->removeSubmenu(mergedPopups.at(i));
    mergedPopups.setSize(0);
    merged = nullptr;
    if (handle())
        DrawMenuBar(handle());
    return removed;
}

bool MdiFrame::joinPopup(const Menu& childBar, int position)
{
    Menu* bar = menu();
    HMENU popup = childBar.submenuAt(position);
    if (!bar || !popup)
        return false;
    const String name = Menu::plainText(childBar.textAt(position).c_str());
    Menu* windowMenu = mdiClient ? mdiClient->windowMenu() : nullptr;
    HMENU windowPopup = windowMenu ? windowMenu->submenuAt(0) : nullptr;
    for (int at = 0; at < bar->itemCount(); ++at) {
        HMENU own = bar->submenuAt(at);
        // Only the frame's own popups can match: items without a submenu, the window popup and the
        // popups already inserted from this child are passed over.
        if (!own || own == windowPopup || mergedPopups.indexOf(own) >= 0 ||
            !Menu::plainText(bar->textAt(at).c_str()).equalsNoCase(name.c_str()))
            continue;
        // One frame popup takes the items of one child popup; a second of the same name becomes a
        // popup of its own.
        for (const MenuCopy& join : joined)
            if (join.copy == own)
                return false;
        joined.push_back({own, popup});
        fillJoined(joined.back());
        return true;
    }
    return false;
}

int MdiFrame::childItemsAt(HMENU popup) const
{
    bool top = false;
    if (!copyOf(popup, top) || !top)
        return -1;
    // The first marked item starts the child's part. When it is a dividing line, the item after it
    // counts: with 4 items of the frame and the line at index 4 the answer is 5.
    for (int i = 0, n = GetMenuItemCount(popup); i < n; ++i)
        if (IsCopiedItem(popup, i))
            return (GetMenuState(popup, static_cast<UINT>(i), MF_BYPOSITION) & MF_SEPARATOR) ? i + 1 : i;
    return -1;
}

void MdiFrame::fillJoined(const MenuCopy& join)
{
    // Dropping the earlier copies first makes a repeated call give the same result instead of a
    // second set.
    dropCopies(join.copy, false);
    const int at = GetMenuItemCount(join.copy);
    if (at > 0 && GetMenuItemCount(join.original) > 0) {
        MENUITEMINFOA line{};
        line.cbSize = sizeof(line);
        line.fMask = MIIM_FTYPE | MIIM_DATA;
        line.fType = MFT_SEPARATOR;
        line.dwItemData = CopiedItemMark;
        InsertMenuItemA(join.copy, static_cast<UINT>(at), TRUE, &line);
    }
    copyItems(join.original, join.copy, GetMenuItemCount(join.copy));
}

void MdiFrame::copyItems(HMENU from, HMENU to, int at)
{
    const int n = GetMenuItemCount(from);
    for (int i = 0; i < n; ++i) {
        char text[256] = {};
        MENUITEMINFOA info{};
        info.cbSize = sizeof(info);
        info.fMask = MIIM_FTYPE | MIIM_STATE | MIIM_ID | MIIM_SUBMENU | MIIM_STRING | MIIM_BITMAP | MIIM_CHECKMARKS;
        info.dwTypeData = text;
        info.cch = sizeof(text);
        // An owner-drawn item is drawn by its own window's painter, which the frame does not have.
        if (!GetMenuItemInfoA(from, static_cast<UINT>(i), TRUE, &info) || (info.fType & MFT_OWNERDRAW))
            continue;
        info.dwTypeData = text;
        if (info.fType & MFT_SEPARATOR)
            info.fMask &= ~static_cast<UINT>(MIIM_STRING);
        // The mark takes the place of the child's item data, which is not copied. The command id
        // is, so a chosen copy sends the child's own id to the frame, whose WM_COMMAND offers it
        // to the active child first.
        info.fMask |= MIIM_DATA;
        info.dwItemData = CopiedItemMark;
        HMENU original = info.hSubMenu;
        if (original) {
            // A menu handle hung into two menus would be destroyed with either, so a submenu gets
            // a copy of its own, recorded for copyOf and filled depth first.
            info.hSubMenu = CreatePopupMenu();
            copiedSubmenus.push_back({info.hSubMenu, original});
            copyItems(original, info.hSubMenu, 0);
        }
        if (InsertMenuItemA(to, static_cast<UINT>(at), TRUE, &info)) {
            ++at;
        } else if (info.hSubMenu) {
            destroyCopy(info.hSubMenu);
        }
    }
}

void MdiFrame::dropCopies(HMENU menu, bool all)
{
    for (int i = GetMenuItemCount(menu) - 1; i >= 0; --i) {
        if (!all && !IsCopiedItem(menu, i))
            continue;
        // Fetched before the item goes: RemoveMenu only detaches a submenu, and afterwards the
        // position belongs to the next item.
        HMENU sub = GetSubMenu(menu, i);
        RemoveMenu(menu, static_cast<UINT>(i), MF_BYPOSITION);
        if (sub)
            destroyCopy(sub);
    }
}

void MdiFrame::destroyCopy(HMENU copy)
{
    // Nested copies are destroyed one by one so that each also loses its entry in copiedSubmenus;
    // DestroyMenu alone would leave entries with dead handles behind.
    dropCopies(copy, true);
    DestroyMenu(copy);
    for (auto it = copiedSubmenus.begin(); it != copiedSubmenus.end(); ++it)
        if (it->copy == copy) {
            copiedSubmenus.erase(it);
            break;
        }
}

const MdiFrame::MenuCopy* MdiFrame::copyOf(HMENU popup, bool& top) const
{
    top = false;
    for (const MenuCopy& join : joined)
        if (join.copy == popup) {
            top = true;
            return &join;
        }
    for (const MenuCopy& sub : copiedSubmenus)
        if (sub.copy == popup)
            return &sub;
    return nullptr;
}

bool MdiFrame::refreshCopies(WindowMessage& m, int& answer)
{
    HMENU popup = reinterpret_cast<HMENU>(m.wParam);
    bool top = false;
    const MenuCopy* found = copyOf(popup, top);
    if (!found)
        return false;
    // A value, not the pointer: the message sent next may make the child change its menu, which
    // empties and refills both lists.
    const MenuCopy copy = *found;
    answer = 0;
    // The child is asked with its own popup's handle, so it updates the original and need not know
    // of the copy.
    if (merged && merged->handle())
        answer = static_cast<int>(SendMessageA(merged->handle(), m.message,
                                               reinterpret_cast<WPARAM>(copy.original), m.lParam));
    // Refilled as the menu opens, so what the child changed in its own menu since (states, texts, items it
    // generates) is what the user sees. A child that made itself a new menu meanwhile was merged afresh.
    found = copyOf(popup, top);
    if (!found || found->original != copy.original)
        return true;
    if (top) {
        // A joined popup also holds items of the frame, and answer 0 lets onMessage pass the
        // message on to FrameWindow for them. In a copied submenu the child's answer counts.
        answer = 0;
        fillJoined(copy);
    } else {
        dropCopies(copy.copy, true);
        copyItems(copy.original, copy.copy, 0);
    }
    return true;
}

int MdiFrame::onChildNotice(WindowMessage&) { return 0; }

int MdiFrame::onMessage(WindowMessage& m)
{
    switch (m.message) {
    case WM_SIZE:
        onSize(m);
        layoutRule()->arrange();
        return 1;
    case WM_COMMAND:
        // The active child sees a command first, and a result other than 0 ends it there; the
        // frame handles what is left.
        if (MdiChild* active = mdiClient ? mdiClient->activeChild() : nullptr) {
            if (int r = active->onCommand(m))
                return r;
            if (int r = active->dispatchCommand(m))
                return r;
        }
        return FrameWindow::onMessage(m);
    case WM_INITMENUPOPUP: {
        int answer = 0;
        if (refreshCopies(m, answer))
            return answer ? answer : FrameWindow::onMessage(m);
        if (MdiChild* active = mdiClient ? mdiClient->activeChild() : nullptr) {
            if (active->handle())
                if (LRESULT r = SendMessageA(active->handle(), m.message, m.wParam, m.lParam))
                    return static_cast<int>(r);
        }
        return FrameWindow::onMessage(m);
    }
    case WM_DESTROY:
        // The system destroys the menu bar along with the window, so the child's popups must be
        // out by now. The destructor then finds nothing merged.
        if (merged)
            unmergeChildMenu(merged);
        return FrameWindow::onMessage(m);
    default:
        return FrameWindow::onMessage(m);
    }
}

// --- MdiClient

MdiClient::MdiClient(MdiFrame* frame, unsigned style, Menu* windowMenu, int firstChildId)
    : Window(frame, new FillLayoutRule(), style | WS_CHILD | WS_CLIPCHILDREN), windowMenuObject(windowMenu),
      firstChild(firstChildId)
{
    // The fill rule given above takes what the docks have left, so the client must follow them
    // among the frame's children.
    setKind(KindMdiClient);
    setClassName("BRX:MDICLIENT");
    Application* app = TheApp();
    if (app && !app->mdiClient)
        create();
}

MdiClient::~MdiClient()
{
    Application* app = TheApp();
    if (app && app->mdiClient == this)
        app->mdiClient = nullptr;
    // The window menu's popup may still sit in the frame's bar: out of it before it is destroyed.
    if (windowMenuObject) {
        if (Window* frame = parent())
            if (frame->kind() == KindMdiFrame)
                if (Menu* bar = static_cast<MdiFrame*>(frame)->menu())
                    bar->removeSubmenu(windowMenuObject->submenuAt(0));
    }
    delete windowMenuObject;
}

void MdiClient::create()
{
    if (handle() || !parent() || !parent()->handle())
        return;
    CLIENTCREATESTRUCT ccs{};
    // The system lists the open children at the end of this popup and numbers them upwards from
    // idFirstChild, so the program's own command ids must stay clear of that range.
    ccs.hWindowMenu = windowMenuObject ? windowMenuObject->submenuAt(0) : nullptr;
    ccs.idFirstChild = static_cast<UINT>(firstChild);
    HWND h = CreateWindowExA(0, "MDICLIENT", nullptr, cachedStyle(), 0, 0, 0, 0, parent()->handle(),
                             reinterpret_cast<HMENU>(1), appInstance(), &ccs);
    if (!h)
        return;
    bindHandle(h, reinterpret_cast<intptr_t>(&MdiClientProc));
    setVisibleFlag((cachedStyle() & WS_VISIBLE) != 0);
    if (parent()->layoutRule())
        parent()->layoutRule()->arrange();
}

int MdiClient::onMessage(WindowMessage& m)
{
    if (m.message != MsgChildDestroyed)
        return 0;
    MdiFrame* frame = mainMdiFrame();
    MdiChild* child = reinterpret_cast<MdiChild*>(m.lParam);
    // The child pointer is only compared, here and in unmergeChildMenu, not followed, so it does
    // not matter how much of the object is left.
    if (frame && frame->mergedChild() == child)
        frame->unmergeChildMenu(child);
    return frame ? frame->onChildNotice(m) : 0;
}

MdiChild* MdiClient::activeChild() const
{
    if (!handle())
        return nullptr;
    HWND h = reinterpret_cast<HWND>(SendMessageA(handle(), WM_MDIGETACTIVE, 0, 0));
    Window* w = WindowFromHandle(h);
    return w && w->kind() == KindMdiChild ? static_cast<MdiChild*>(w) : nullptr;
}

bool MdiClient::activeIsMaximized() const
{
    if (!handle())
        return false;
    BOOL maximised = FALSE;
    SendMessageA(handle(), WM_MDIGETACTIVE, 0, reinterpret_cast<LPARAM>(&maximised));
    return maximised != FALSE;
}

void MdiClient::tile(bool horizontal, bool includeDisabled)
{
    if (!handle())
        return;
    WPARAM how = horizontal ? MDITILE_HORIZONTAL : MDITILE_VERTICAL;
    if (!includeDisabled)
        how |= MDITILE_SKIPDISABLED;
    SendMessageA(handle(), WM_MDITILE, how, 0);
}

void MdiClient::cascade(bool includeDisabled)
{
    if (handle())
        SendMessageA(handle(), WM_MDICASCADE, includeDisabled ? 0 : MDITILE_SKIPDISABLED, 0);
}

void MdiClient::arrangeIcons()
{
    if (handle())
        SendMessageA(handle(), WM_MDIICONARRANGE, 0, 0);
}

// Answers 0 when the child was closed and also when there was nothing to close; any other value is
// the child's refusal from onClose. An MDI child must be destroyed through its client, which then
// activates the next one and updates its window menu.
int MdiClient::closeChild(MdiChild* child)
{
    if (!child || !handle() || !child->handle())
        return 0;
    WindowMessage none;
    const int answer = child->onClose(none);
    if (answer == 0)
        SendMessageA(handle(), WM_MDIDESTROY, reinterpret_cast<WPARAM>(child->handle()), 0);
    return answer;
}

// --- MdiChild

MdiChild::MdiChild(Window* parent, const char* title, LayoutRule* rule, unsigned style)
    : FrameWindow(parent, rule, style, title, parent == nullptr)
{
    // Without a parent the object stays an ordinary frame window: the kind is not set, so inClient
    // is false and create, registerClass and setMenu take the FrameWindow way.
    if (parent) {
        setKind(KindMdiChild);
        frameClassName.append("(MDIChild)");
        setClassName(frameClassName.c_str());
    }
}

MdiChild::~MdiChild()
{
    MdiFrame* frame = mainMdiFrame();
    // While this child is merged the bar still holds popups of ownMenu, so they are taken out
    // before it is deleted.
    if (frame && frame->mergedChild() == this)
        frame->unmergeChildMenu(this);
    delete ownMenu;
}

bool MdiChild::inClient() const
{
    Application* app = TheApp();
    return app && app->mdiClient && kind() == KindMdiChild;
}

int MdiChild::registerClass()
{
    if (kind() != KindMdiChild)
        return FrameWindow::registerClass();
    return registerClassWith(frameClassName.c_str(), CS_DBLCLKS, LoadCursorA(nullptr, IDC_ARROW),
                             reinterpret_cast<void*>(static_cast<intptr_t>(COLOR_WINDOW + 1)), nullptr,
                             reinterpret_cast<intptr_t>(&MdiChildProc));
}

void MdiChild::create()
{
    if (handle())
        return;
    Application* app = TheApp();
    if (!inClient() || !parent() || !parent()->handle()) {
        FrameWindow::create();
        return;
    }
    registerClass();
    // Messages arrive before CreateMDIWindowA returns and the handle is bound; for that time the
    // application's field names the object.
    app->mdiChildBeingCreated = this;
    IntPoint pos, size;
    layoutRule()->position(pos, size);
    HWND h = CreateMDIWindowA(frameClassName.c_str(), title().c_str(), cachedStyle(), pos.x, pos.y, size.x, size.y,
                              parent()->handle(), appInstance(), 0);
    if (h) {
        adoptHandle(h);
        SetWindowLongPtrA(h, GWLP_USERDATA, reinterpret_cast<LONG_PTR>(this));
        setVisibleFlag(IsWindowVisible(h) != FALSE);
        layoutRule()->arrange();
    }
    if (app->mdiChildBeingCreated == this)
        app->mdiChildBeingCreated = nullptr;
}

void MdiChild::activate()
{
    Application* app = TheApp();
    if (app && app->mdiClient && app->mdiClient->handle() && handle())
        SendMessageA(app->mdiClient->handle(), WM_MDIACTIVATE, reinterpret_cast<WPARAM>(handle()), 0);
}

bool MdiChild::isActive() const
{
    Application* app = TheApp();
    if (app && app->mdiClient && app->mdiClient->kind() == KindMdiClient)
        return static_cast<MdiClient*>(app->mdiClient)->activeChild() == this;
    return handle() && GetActiveWindow() == handle();
}

int MdiChild::setMenu(Menu* newMenu, bool deleteOld)
{
    if (!inClient())
        return FrameWindow::setMenu(newMenu, deleteOld);
    MdiFrame* frame = mainMdiFrame();
    const bool active = frame && frame->mergedChild() == this;
    // The old popups must leave the bar before their menu may be deleted. Without deleteOld the
    // old menu is left to the caller. With a null menu the child stays merged but adds no popups.
    if (active)
        frame->unmergeChildMenu(this);
    Menu* old = ownMenu;
    ownMenu = newMenu;
    if (old && deleteOld)
        delete old;
    if (active)
        frame->mergeChildMenu(this);
    return 1;
}

int MdiChild::onChildNotice(WindowMessage&) { return 0; }

int MdiChild::onMessage(WindowMessage& m)
{
    if (m.message != WM_MDIACTIVATE)
        return FrameWindow::onMessage(m);
    Application* app = TheApp();
    MdiFrame* frame = mainMdiFrame();
    if (frame && app->mdiClient && app->mdiClient->kind() == KindMdiClient) {
        // The message goes to the child losing activation and to the one gaining it; lParam names
        // the gaining one.
        if (reinterpret_cast<HWND>(m.lParam) == m.hwnd) {
            frame->mergeChildMenu(this);
            // The system names a maximised child in the frame's title as the child is sized: a child made
            // maximised over another is sized before it is the active one, and named now that it is.
            if (IsZoomed(m.hwnd) && !frame->title().isEmpty())
                frame->setText(frame->title().c_str());
            app->endModal(this);
        } else {
            app->beginModal(this);
            frame->unmergeChildMenu(this);
        }
    }
    return onChildNotice(m);
}
