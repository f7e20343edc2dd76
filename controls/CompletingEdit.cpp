#include "controls/CompletingEdit.h"

#include "controls/Button.h"
#include "controls/Completion.h"
#include "controls/ListBox.h"
#include "controls/Panel.h"
#include "foundation/FontEnumerator.h"
#include "framework/Application.h"
#include "framework/Dialog.h"
#include "framework/DrawContext.h"
#include "framework/GdiObject.h"
#include "framework/LayoutRule.h"

#include <windows.h>

#include <algorithm>

namespace {

constexpr int CloseButtonWidth = 10; // dialog units

} // namespace

CompletingEdit::CompletingEdit(Window* parent, int itemId) : EditBox(parent, itemId) {}

CompletingEdit::CompletingEdit(Window* parent, LayoutRule* rule, unsigned style, int controlId)
    : EditBox(parent, rule, style, controlId)
{
}

CompletingEdit::~CompletingEdit()
{
    watchTopLevel(false);
}

void CompletingEdit::setUpPopup(bool withCloseButton, bool sortedList)
{
    savedDialogCode = dialogCode();
    if (handle() && !SendMessageA(handle(), WM_GETFONT, 0, 0)) {
        LogFont record;
        setFont(new Font(SystemLogFont(record, SystemFontDefault)), false, true);
    }
    popup = new Panel(this, LayoutRule::constructWithRect(IntRect()), WS_POPUP | WS_BORDER | WS_CLIPCHILDREN, 0);
    popup->addHandler(this, &CompletingEdit::onPopupMouseActivate, WM_MOUSEACTIVATE);
    if (withCloseButton) {
        closer = new PushButton(popup, new DockLayoutRule(DockRight, IntPair(CloseButtonWidth, 0).inPixels().x),
                                WS_CHILD | WS_VISIBLE | WS_CLIPSIBLINGS, "<", CloseButtonId);
        // A press closes the list at once: a button taking the focus would take the activation with it.
        closer->addHandler(this, &CompletingEdit::onClosePress, WM_LBUTTONDOWN);
    }
    unsigned listStyle = WS_CHILD | WS_VISIBLE | WS_CLIPSIBLINGS | WS_VSCROLL | LBS_NOTIFY | LBS_NOINTEGRALHEIGHT;
    if (sortedList)
        listStyle |= LBS_SORT;
    list = new ListBox(popup, new FillLayoutRule(), listStyle, ListId, nullptr);
    list->removeStyle(WS_EX_CLIENTEDGE, true);
    if (list->handle())
        SetWindowPos(list->handle(), nullptr, 0, 0, 0, 0, SWP_NOMOVE | SWP_NOSIZE | SWP_NOZORDER | SWP_FRAMECHANGED);
    if (Font* own = font())
        list->setFont(new Font(own->logFont()), false, true);
    list->onSelChange(this, &CompletingEdit::onListChosen);
    list->addHandler(this, &CompletingEdit::onListPress, WM_LBUTTONDOWN);
    list->addHandler(this, &CompletingEdit::onListDoubleClick, WM_LBUTTONDBLCLK);
    for (unsigned message : {WM_KEYDOWN, WM_KEYUP, WM_SYSKEYDOWN, WM_SYSKEYUP}) {
        addHandler(this, &CompletingEdit::onKey, message);
        list->addHandler(this, &CompletingEdit::onListKey, message);
    }
    onCommand(this, &CompletingEdit::onTextUpdate, controlId(), EditUpdateCode);
    watchTopLevel(true);
}

void CompletingEdit::watchTopLevel(bool on)
{
    if (on) {
        topWindow = topLevelWindow();
        if (!topWindow || topWindow == this)
            topWindow = nullptr;
        if (!topWindow)
            return;
        topWindow->addHandler(this, &CompletingEdit::onEnterSizeMove, WM_ENTERSIZEMOVE);
        topWindow->addHandler(this, &CompletingEdit::onExitSizeMove, WM_EXITSIZEMOVE);
        topWindow->addHandler(this, &CompletingEdit::onTopSize, WM_SIZE);
        return;
    }
    if (!topWindow)
        return;
    topWindow->removeHandler(this, &CompletingEdit::onEnterSizeMove, WM_ENTERSIZEMOVE);
    topWindow->removeHandler(this, &CompletingEdit::onExitSizeMove, WM_EXITSIZEMOVE);
    topWindow->removeHandler(this, &CompletingEdit::onTopSize, WM_SIZE);
    topWindow = nullptr;
}

bool CompletingEdit::isListShown() const
{
    return popup && popup->handle() && IsWindowVisible(popup->handle());
}

int CompletingEdit::measureListWidth()
{
    return list->widestItem() + GetSystemMetrics(SM_CXHTHUMB) + 8;
}

void CompletingEdit::placePopup(const String& indentText, int maxRows)
{
    HWND h = handle();
    const int items = list ? list->count() : 0;
    bool canShow = h && popup && popup->handle() && items > 0 && GetFocus() == h && IsWindowVisible(h);
    IntRect edit;
    if (canShow) {
        windowRect(edit);
        IntRect client;
        Window* ancestor = parent() ? parent()->ancestorWithHandle() : nullptr;
        if (ancestor) {
            RECT c{};
            GetClientRect(ancestor->handle(), &c);
            POINT corners[2] = {{c.left, c.top}, {c.right, c.bottom}};
            MapWindowPoints(ancestor->handle(), nullptr, corners, 2);
            client = IntRect(corners[0].x, corners[0].y, corners[1].x, corners[1].y);
        }
        const bool meets = !ancestor || (edit.left < client.right && client.left < edit.right &&
                                         edit.top < client.bottom && client.top < edit.bottom);
        canShow = edit.width() > 0 && edit.height() > 0 && meets;
    }
    if (!canShow) {
        hidePopup();
        return;
    }
    DrawContext context(this);
    context.begin();
    context.pushFont(font());
    const IntPoint rowSize = context.textExtent("X");
    const int indent = context.textExtent(indentText).x;
    context.popFont();
    context.end();
    const IntRect r = CompletionPopupRect(edit, indent, rowSize.y, std::min(items, maxRows), listWidth, WorkArea(),
                                          IntPoint(GetSystemMetrics(SM_CXBORDER), GetSystemMetrics(SM_CYBORDER)));
    SetWindowPos(popup->handle(), HWND_TOPMOST, r.left, r.top, r.width(), r.height(),
                 SWP_SHOWWINDOW | SWP_NOACTIVATE);
    setDialogCode(savedDialogCode | DLGC_WANTALLKEYS);
}

void CompletingEdit::hidePopup()
{
    if (popup && popup->handle() && IsWindowVisible(popup->handle()))
        ShowWindow(popup->handle(), SW_HIDE);
    setDialogCode(savedDialogCode);
}

void CompletingEdit::closeList()
{
    if (handle() && GetFocus() != handle())
        SetFocus(handle());
    suppressed = 1;
    hidePopup();
}

int CompletingEdit::onListKey(WindowMessage&)
{
    return 0;
}

int CompletingEdit::onKey(WindowMessage& m)
{
    suppressed = 0;
    const bool down = m.message == WM_KEYDOWN || m.message == WM_SYSKEYDOWN;
    switch (m.wParam) {
    case VK_UP:
    case VK_DOWN:
    case VK_PRIOR:
    case VK_NEXT:
        if (list && list->handle())
            SendMessageA(list->handle(), m.message, m.wParam, m.lParam);
        return 1;
    case VK_LEFT:
    case VK_RIGHT:
    case VK_HOME:
    case VK_END:
        if (!busy)
            refresh();
        return 0;
    case VK_RETURN:
        // Return takes a choice only from a list the user can see.
        if (m.message == WM_KEYDOWN && isListShown())
            accept();
        return 0;
    case VK_ESCAPE:
        if (down)
            closeList();
        return 1;
    default:
        return 0;
    }
}

int CompletingEdit::onTextUpdate(WindowMessage&)
{
    if (busy)
        return 0;
    suppressed = 0;
    refresh();
    return 0;
}

int CompletingEdit::onListChosen(WindowMessage&)
{
    if (!busy)
        accept();
    return 1;
}

int CompletingEdit::onListPress(WindowMessage& m)
{
    // The list chooses without taking the focus: the dialog keeps the activation.
    const IntPoint at(static_cast<short>(LOWORD(m.lParam)), static_cast<short>(HIWORD(m.lParam)));
    const int index = list->indexAt(at);
    if (index >= 0) {
        list->select(index, false);
        accept();
    }
    return 1;
}

int CompletingEdit::onListDoubleClick(WindowMessage&)
{
    closeList();
    return 1;
}

int CompletingEdit::onClosePress(WindowMessage&)
{
    closeList();
    return 1;
}

int CompletingEdit::onPopupMouseActivate(WindowMessage&)
{
    return MA_NOACTIVATE;
}

int CompletingEdit::onEnterSizeMove(WindowMessage&)
{
    ++moving;
    if (list && list->handle() && GetFocus() == list->handle())
        SetFocus(handle());
    hidePopup();
    return 0;
}

int CompletingEdit::onExitSizeMove(WindowMessage&)
{
    if (moving > 0)
        --moving;
    refresh();
    return 0;
}

int CompletingEdit::onTopSize(WindowMessage&)
{
    if (moving == 0)
        refresh();
    return 0;
}

int CompletingEdit::onMessage(WindowMessage& m)
{
    if (m.message == WM_KILLFOCUS && !busy) {
        HWND next = reinterpret_cast<HWND>(m.wParam);
        const bool intoPopup = popup && popup->handle() && next && (next == popup->handle() || IsChild(popup->handle(), next));
        if (!intoPopup) {
            hidePopup();
            onFocusLeft();
        }
    }
    const int answer = EditBox::onMessage(m);
    if (m.message == WM_SETFOCUS && !busy)
        refresh();
    return answer;
}
