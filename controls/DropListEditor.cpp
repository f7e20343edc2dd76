#include "controls/DropListEditor.h"

#include "controls/ReportListView.h"
#include "framework/Application.h"
#include "framework/DrawContext.h"
#include "framework/GdiObject.h"
#include "framework/LayoutRule.h"
#include "framework/Timer.h"

#include <windows.h>
#include <vsstyle.h>
#include <windowsx.h>

#include <algorithm>

namespace {

constexpr int SelectionNotice = 1; // the report list's WM_COMMAND code

bool isKeyMessage(unsigned message)
{
    return message == WM_KEYDOWN || message == WM_KEYUP || message == WM_SYSKEYDOWN || message == WM_SYSKEYUP ||
           message == WM_CHAR;
}

bool isNavigationKey(WPARAM key)
{
    switch (key) {
    case VK_PRIOR: case VK_NEXT: case VK_END: case VK_HOME: case VK_LEFT: case VK_UP: case VK_RIGHT: case VK_DOWN:
    case VK_MULTIPLY: case VK_SUBTRACT:
        return true;
    default:
        return false;
    }
}

void* dataPointer(int data)
{
    return reinterpret_cast<void*>(static_cast<intptr_t>(data));
}

int dataValue(const ReportRow* row)
{
    return static_cast<int>(reinterpret_cast<intptr_t>(row->data));
}

RECT toRECT(const IntRect& r)
{
    return RECT{r.left, r.top, r.right, r.bottom};
}

} // namespace

// ---------------------------------------------------------------- DropDownPanel

DropDownPanel::DropDownPanel(Window* owner, int shadowSize)
    : Panel(owner, LayoutRule::constructWithRect(IntRect()), WS_POPUP | WS_CLIPCHILDREN, 0), shadow(shadowSize)
{
}

void DropDownPanel::clientRect(IntRect& out)
{
    Panel::clientRect(out);
    out.right = std::max(out.left, out.right - shadow);
    out.bottom = std::max(out.top, out.bottom - shadow);
}

void DropDownPanel::contentRect(IntRect& out)
{
    clientRect(out);
}

int DropDownPanel::eraseBackground(WindowMessage&)
{
    DrawContext* context = drawContext();
    if (!context)
        return 0;
    IntRect c;
    clientRect(c);
    Brush window(SystemColour(COLOR_WINDOW));
    context->fillRect(c, &window);
    if (shadow > 0 && shadowOn) {
        const Colour black(0, 0, 0);
        context->hatchRect(IntRect(c.left + shadow, c.bottom, c.right + shadow, c.bottom + shadow), black);
        context->hatchRect(IntRect(c.right, c.top + shadow, c.right + shadow, c.bottom + shadow), black);
    }
    return 1;
}

int DropDownPanel::setShadowSize(int n)
{
    const int old = shadow;
    const bool wasVisible = handle() && IsWindowVisible(handle());
    if (wasVisible) {
        show(SW_HIDE);
        if (Window* owner = parent())
            owner->update();
    }
    shadow = std::max(0, n);
    if (wasVisible)
        show(SW_SHOWNA);
    layoutRule()->arrange();
    return old;
}

// ---------------------------------------------------------------- construction

DropListEditor::DropListEditor(Window* dialog, int itemId, int* variable, bool collapsible)
    : Control(dialog, itemId, -1, -1, ValueInt)
{
    bindInt(variable);
    if (handle()) {
        // The template's height says how far the list drops; the combo box keeps it as its dropped
        // rectangle, which can be asked only while its own procedure still runs.
        RECT dropped{};
        SendMessageA(handle(), CB_GETDROPPEDCONTROLRECT, 0, reinterpret_cast<LPARAM>(&dropped));
        RECT own{};
        GetWindowRect(handle(), &own);
        IntRect given = layoutRule()->windowRectInParent();
        given.bottom = given.top + std::max<int>(own.bottom - own.top, dropped.bottom - dropped.top);
        font();
        layoutRule()->setRect(controlRect(given));
        layoutRule()->moveWindowToRect(false);
    }
    initialise(collapsible);
}

DropListEditor::DropListEditor(Window* parent, LayoutRule* rule, unsigned style, int controlId, int* variable,
                               bool collapsible)
    : Control(parent, rule, style | WS_CHILD | WS_BORDER | CBS_DROPDOWNLIST, controlId, -1, -1, ValueInt)
{
    bindInt(variable);
    setControlClass("COMBOBOX");
    const IntRect given = layoutRule()->rectangle();
    setLayoutRule(LayoutRule::constructWithRect(controlRect(given)), false, false);
    create();
    initialise(collapsible);
}

int DropListEditor::controlHeight()
{
    Font* f = handle() ? font() : (parent() ? parent()->font() : nullptr);
    HDC dc = GetDC(nullptr);
    if (!dc || !f) {
        if (dc)
            ReleaseDC(nullptr, dc);
        return MulDiv(10, HIWORD(GetDialogBaseUnits()), 8);
    }
    HGDIOBJ old = SelectObject(dc, f->hfont());
    SIZE size{};
    GetTextExtentPoint32A(dc, "X", 1, &size);
    SelectObject(dc, old);
    ReleaseDC(nullptr, dc);
    return size.cy + 2 * GetSystemMetrics(SM_CYBORDER) + 6;
}

IntRect DropListEditor::controlRect(const IntRect& given)
{
    const int c = controlHeight();
    if (2 * c < given.height())
        dropHeightValue = given.height() - c;
    return IntRect(given.left, given.top, given.right, given.top + c);
}

void DropListEditor::initialise(bool collapsible)
{
    collapsibleGroups = collapsible;
    savedDialogCode = dialogCode();
    font(); // taken while the combo box can still tell its font
    setAsideClassProcedure();
    closed = true;
    busy = 0;
    moving = 0;
    lastData = -1;
    removeStyle(WS_VSCROLL | WS_BORDER);
    if (handle())
        SetWindowPos(handle(), nullptr, 0, 0, 0, 0, SWP_NOMOVE | SWP_NOSIZE | SWP_NOZORDER | SWP_FRAMECHANGED);
    if (handle() && !drawContext())
        setDrawContext(new DrawContext(this));

    popup = new DropDownPanel(this, 0);
    popup->addHandler(this, &DropListEditor::onPopupActivate, WM_ACTIVATE);
    popup->onCommand(this, &DropListEditor::onListSelection, ListId, SelectionNotice);

    list = new ReportListView(popup, new FillLayoutRule(),
                              WS_CHILD | WS_VISIBLE | WS_CLIPSIBLINGS | WS_BORDER | WS_VSCROLL, ListId, false);
    list->setTakesFocus(false);
    list->setCollapsibleGroups(collapsible);
    list->insertColumn(-1, "", 100, -1);
    list->removeStyle(WS_EX_CLIENTEDGE, true);
    if (list->handle())
        SetWindowPos(list->handle(), nullptr, 0, 0, 0, 0, SWP_NOMOVE | SWP_NOSIZE | SWP_NOZORDER | SWP_FRAMECHANGED);
    if (Font* f = font())
        list->setFont(new Font(f->logFont()), false, true);
    list->show(SW_SHOW);
    for (unsigned message : {WM_KEYDOWN, WM_KEYUP, WM_SYSKEYDOWN, WM_SYSKEYUP, WM_CHAR})
        list->addHandler(this, &DropListEditor::onListKey, message);
    list->addHandler(this, &DropListEditor::onListClick, WM_LBUTTONDOWN);
    list->addHandler(this, &DropListEditor::onListClick, WM_LBUTTONUP);
    list->addHandler(this, &DropListEditor::onListFocusLost, WM_KILLFOCUS);

    topLevel = topLevelWindow();
    if (topLevel == this)
        topLevel = nullptr;
    if (topLevel) {
        topLevel->addHandler(this, &DropListEditor::onTopEnterSizeMove, WM_ENTERSIZEMOVE);
        topLevel->addHandler(this, &DropListEditor::onTopExitSizeMove, WM_EXITSIZEMOVE);
        topLevel->addHandler(this, &DropListEditor::onTopSize, WM_SIZE);
    }
    dropHeightValue = dropHeightValue > 0 ? dropHeightValue : DefaultDropRows * list->geometry().rowHeight;
    place();
}

DropListEditor::~DropListEditor()
{
    releaseTopLevel();
    delete closeTimer;
    closeTimer = nullptr;
    putBackClassProcedure();
}

void DropListEditor::releaseTopLevel()
{
    if (!topLevel)
        return;
    topLevel->removeHandlersOf(this);
    topLevel = nullptr;
}

void DropListEditor::onDestroy()
{
    // The combo box frees its state on WM_NCDESTROY: its procedure must be back by then.
    putBackClassProcedure();
    releaseTopLevel();
    Control::onDestroy();
}

// ---------------------------------------------------------------- rows and values

void DropListEditor::addItem(const char* text, int groupKey, int data)
{
    if (list)
        list->addRow(new ReportTextRow(list, text, -1, dataPointer(data)), groupKey);
}

void DropListEditor::addGroup(const char* text, int key)
{
    if (list)
        list->addGroup(new ReportGroupRow(list, key, text, -1, nullptr, true));
}

int DropListEditor::hasGroup(int key)
{
    return list && list->hasGroup(key) ? 1 : 0;
}

void DropListEditor::clear()
{
    if (list)
        list->clear(false, true);
}

int DropListEditor::selectedData()
{
    if (!list || list->selectedCount() != 1)
        return -1;
    ReportRow* r = list->selectedRow(0);
    return r && !r->isGroup() ? dataValue(r) : -1;
}

ReportRow* DropListEditor::rowOfValue(int value)
{
    if (list)
        for (int i = 0; ReportRow* r = list->allRow(i); ++i)
            if (dataValue(r) == value)
                return r;
    return nullptr;
}

void DropListEditor::selectData(int value, bool notify)
{
    const int index = list ? list->findRowObject(rowOfValue(value)) : -1;
    if (index >= 0)
        list->setCurrent(index, notify);
}

String DropListEditor::itemText(int value)
{
    if (value == -1)
        value = selectedData();
    const ReportRow* r = rowOfValue(value);
    return r ? r->cellText(0) : String();
}

int DropListEditor::save()
{
    const int data = selectedData();
    if (data != -1)
        intValue = data;
    return ValueLink::save();
}

int DropListEditor::load()
{
    if (!ValueLink::load())
        return 0;
    ++busy;
    selectData(intValue, false);
    --busy;
    invalidate();
    return 1;
}

void DropListEditor::notifyParent()
{
    if (HWND target = ancestorHandle())
        SendMessageA(target, WM_COMMAND, MAKEWPARAM(controlId(), CBN_SELCHANGE), reinterpret_cast<LPARAM>(handle()));
}

int DropListEditor::onListSelection(WindowMessage&)
{
    invalidate();
    if (list && list->selectedCount() == 1 && !busy)
        notifyParent();
    return 1;
}

// ---------------------------------------------------------------- open, close, place

void DropListEditor::open()
{
    if (!closed || !list)
        return;
    if (list->selectedCount() == 1) {
        list->collapseAll();
        list->ensureVisible(list->selectedIndex(0));
    }
    list->setDropDownTracking(true, list->selectedCount() == 1 ? list->selectedIndex(0) : -1);
    closed = false;
    setDialogCode(savedDialogCode | DLGC_WANTALLKEYS);
    const int data = selectedData();
    if (data != -1)
        lastData = data;
    place();
    invalidate();
}

bool DropListEditor::focusInside()
{
    HWND focus = GetFocus();
    if (!focus)
        return false;
    return focus == handle() || (popup && popup->handle() && (focus == popup->handle() || IsChild(popup->handle(), focus)));
}

void DropListEditor::close()
{
    if (closed || !popup)
        return;
    const int wasBusy = busy;
    busy = 1;
    const bool hadFocus = focusInside();
    closed = true;
    popup->show(SW_HIDE);
    setDialogCode(savedDialogCode);
    if (hadFocus && handle())
        SetFocus(handle());
    if (list) {
        busy = 0;
        list->setDropDownTracking(false, -1);
        busy = 1;
        if (list->selectedCount() != 1 && lastData >= 0)
            selectData(lastData, false);
    }
    busy = wasBusy;
    invalidate();
}

void DropListEditor::toggle()
{
    if (closed)
        open();
    else
        close();
}

void DropListEditor::place()
{
    if (busy || !popup || !list)
        return;
    if (moving) {
        if (!closed)
            close();
        invalidate();
        return;
    }
    if (closed || !handle()) {
        invalidate();
        return;
    }
    RECT own{};
    GetWindowRect(handle(), &own);
    if (Window* ancestor = ancestorWithHandle()) {
        RECT area{};
        GetClientRect(ancestor->handle(), &area);
        MapWindowPoints(ancestor->handle(), nullptr, reinterpret_cast<POINT*>(&area), 2);
        RECT meet{};
        if (!IntersectRect(&meet, &own, &area)) {
            close();
            return;
        }
    }
    const int thumb = GetSystemMetrics(SM_CXHTHUMB);
    const int cxBorder = GetSystemMetrics(SM_CXBORDER);
    const int cyBorder = GetSystemMetrics(SM_CYBORDER);
    listWidthValue = list->contentWidth() + thumb + 8;
    RECT client{};
    GetClientRect(handle(), &client);
    const int w = std::max<int>(client.right - thumb - 2 * cxBorder + 2, listWidthValue);
    const int rowHeight = list->geometry().rowHeight;
    int height = dropHeightValue;
    if (!(collapsibleGroups && dropHeightValue > rowHeight && list->hasGroups())) {
        const int h = list->visibleCount() * rowHeight;
        height = dropHeightValue <= rowHeight ? h : std::min(dropHeightValue, h);
    }
    IntRect r(own.left, own.bottom, own.left + w + 2 * cxBorder + 20, own.bottom + height + 2 * cyBorder + 2);
    const int excess = r.right - WorkArea().right;
    if (excess > 0) {
        r.left -= excess;
        r.right -= excess;
    }
    RECT shown{};
    GetWindowRect(popup->handle(), &shown);
    const bool visible = IsWindowVisible(popup->handle()) != 0;
    // A hidden popup is shown again even where it was last: closing hides it but keeps its place.
    const RECT target = toRECT(r);
    if (!visible || !EqualRect(&shown, &target)) {
        list->setColumnWidth(0, w);
        MoveWindow(popup->handle(), r.left, r.top, r.width(), r.height(), FALSE);
        if (popup->animate(AW_SLIDE | AW_VER_POSITIVE, 200, true))
            popup->setShadowSize(0);
        else
            popup->setShadowSize(2);
        SetWindowPos(popup->handle(), HWND_TOP, 0, 0, 0, 0,
                     SWP_NOMOVE | SWP_NOSIZE | SWP_NOOWNERZORDER | SWP_SHOWWINDOW | SWP_NOACTIVATE);
        popup->layoutRule()->arrange();
        if (list->selectedCount() == 1)
            list->ensureVisible(list->selectedIndex(0));
        setDialogCode(dialogCode() | DLGC_WANTALLKEYS);
    }
    invalidate();
}

// ---------------------------------------------------------------- handlers

int DropListEditor::onPopupActivate(WindowMessage& m)
{
    if (LOWORD(m.wParam) == WA_INACTIVE && !busy) {
        delete closeTimer;
        closeTimer = new OneShotTimer(this, &DropListEditor::onCloseTimer, CloseDelay, true);
    }
    return 0;
}

int DropListEditor::onCloseTimer(void* self)
{
    auto* editor = static_cast<DropListEditor*>(self);
    if (!editor->focusInside())
        editor->close();
    return 0;
}

int DropListEditor::onTopEnterSizeMove(WindowMessage&)
{
    if (!busy) {
        ++moving;
        place();
    }
    return 0;
}

int DropListEditor::onTopExitSizeMove(WindowMessage&)
{
    if (!busy) {
        moving = std::max(0, moving - 1);
        place();
    }
    return 0;
}

int DropListEditor::onTopSize(WindowMessage&)
{
    if (!busy && !moving)
        place();
    return 0;
}

int DropListEditor::onListFocusLost(WindowMessage&)
{
    close();
    return 0;
}

int DropListEditor::onListClick(WindowMessage& m)
{
    if (!list || busy)
        return 0;
    const int index = list->rowAtPoint(IntPoint(GET_X_LPARAM(m.lParam), GET_Y_LPARAM(m.lParam)));
    ReportRow* r = list->row(index);
    if (!r)
        return 0;
    if (r->isGroup()) {
        // A group row opens or folds its group, and the popup stays open for the choice.
        if (m.message == WM_LBUTTONDOWN)
            list->toggleGroupAt(index);
        return 1;
    }
    if (m.message == WM_LBUTTONUP)
        close();
    return 0;
}

int DropListEditor::onListKey(WindowMessage& m)
{
    if (m.message == WM_CHAR) {
        if (list)
            list->typeAhead(static_cast<char>(m.wParam));
        return 1;
    }
    if (m.message == WM_KEYDOWN && m.wParam == VK_ESCAPE) {
        close();
        return 1;
    }
    return 0;
}

int DropListEditor::onKeyMessage(WindowMessage& m)
{
    if (!list)
        return 0;
    if (m.message == WM_CHAR) {
        if (m.wParam == VK_TAB || m.wParam == VK_RETURN || m.wParam == VK_ESCAPE)
            return 1;
        list->typeAhead(static_cast<char>(m.wParam));
        return 1;
    }
    if (m.message != WM_KEYDOWN && m.message != WM_SYSKEYDOWN)
        return 0;
    if (isNavigationKey(m.wParam)) {
        const int before = selectedData();
        ++busy;
        SendMessageA(list->handle(), m.message, m.wParam, m.lParam);
        --busy;
        if (selectedData() != before && list->selectedCount() == 1)
            notifyParent();
        open();
        invalidate();
        return 1;
    }
    if (m.message == WM_KEYDOWN && m.wParam == VK_SPACE) {
        toggle();
        return 1;
    }
    if (m.message == WM_KEYDOWN && m.wParam == VK_ESCAPE && !closed) {
        close();
        // Escape gives back the value the user had before opening, whatever was browsed since.
        if (lastData >= 0 && selectedData() != lastData)
            selectData(lastData, true);
        return 1;
    }
    return 0;
}

// ---------------------------------------------------------------- window operations

void DropListEditor::setRect(const IntRect& r, bool repaint)
{
    Control::setRect(controlRect(r), repaint);
    close();
}

int DropListEditor::onFocus(WindowMessage& m)
{
    invalidate();
    if (m.message == WM_KILLFOCUS) {
        HWND to = reinterpret_cast<HWND>(m.wParam);
        const bool intoPopup = popup && popup->handle() && to && (to == popup->handle() || IsChild(popup->handle(), to));
        if (!intoPopup)
            close();
    } else {
        delete closeTimer;
        closeTimer = nullptr;
    }
    return Control::onFocus(m);
}

int DropListEditor::onButtonDown(WindowMessage& m)
{
    if (handle() && GetFocus() != handle())
        SetFocus(handle());
    if (m.message == WM_LBUTTONDOWN)
        toggle();
    return 1;
}

int DropListEditor::onButtonUp(WindowMessage& m)
{
    if (m.message == WM_LBUTTONDBLCLK) {
        toggle();
        return 1;
    }
    if (m.message == WM_LBUTTONUP && !busy)
        place();
    return 1;
}

int DropListEditor::onMouseWheel(WindowMessage& m)
{
    if (!list)
        return 0;
    open();
    if (GET_WHEEL_DELTA_WPARAM(m.wParam) < 0)
        list->moveNext();
    else
        list->movePrevious();
    invalidate();
    return 1;
}

int DropListEditor::onMessage(WindowMessage& m)
{
    switch (m.message) {
    case WM_MOVE:
    case WM_SIZE:
        close();
        break;
    case WM_ENABLE:
        invalidate();
        break;
    default:
        if (isKeyMessage(m.message) && onKeyMessage(m))
            return 1;
        break;
    }
    return Control::onMessage(m);
}

int DropListEditor::onEraseBackground(WindowMessage&)
{
    return 1; // the paint covers the whole client area
}

int DropListEditor::paint(WindowMessage& m)
{
    auto* ps = reinterpret_cast<PAINTSTRUCT*>(m.lParam);
    DrawContext* context = drawContext();
    if (!list || !ps || !context)
        return 0;
    HDC dc = context->hdc();
    const HWND focus = GetFocus();
    const bool focused = focus == handle() || focus == list->handle();
    const bool open = !closed;
    const bool disabled = !isEnabled();

    ReportRow* shown = list->selectedCount() == 1 ? list->selectedRow(0) : nullptr;
    bool greyed = false;
    if (!shown) {
        if (ReportRow* c = list->row(list->currentRow())) {
            shown = c->isGroup() ? c : list->findGroup(c->groupKey);
            greyed = shown != nullptr;
        }
    }
    const String text = shown ? shown->cellText(0) : String();

    IntRect client;
    clientRect(client);
    const int thumb = GetSystemMetrics(SM_CXHTHUMB);
    COLORREF highlight = GetSysColor(COLOR_HIGHLIGHT);
    if (greyed && context->bitsPerPixel() > 8)
        highlight = SystemColour(COLOR_HIGHLIGHT).blend(SystemColour(COLOR_WINDOW), 60).value;
    const COLORREF ink = disabled || greyed ? GetSysColor(COLOR_BTNSHADOW) : GetSysColor(COLOR_WINDOWTEXT);
    HGDIOBJ oldFont = font() ? SelectObject(dc, font()->hfont()) : nullptr;
    SetBkMode(dc, TRANSPARENT);
    auto drawText = [&](RECT r, int indent, bool selected) {
        if (selected) {
            SetBkColor(dc, highlight);
            ExtTextOutA(dc, 0, 0, ETO_OPAQUE, &r, nullptr, 0, nullptr);
            SetTextColor(dc, GetSysColor(COLOR_HIGHLIGHTTEXT));
        } else {
            SetTextColor(dc, ink);
        }
        r.left += indent;
        DrawTextA(dc, text.c_str(), -1, &r, DT_SINGLELINE | DT_VCENTER | DT_LEFT | DT_NOPREFIX | DT_END_ELLIPSIS);
    };

    if (context->openTheme(this, "edit")) {
        context->drawThemeBackground(EP_EDITTEXT, disabled ? ETS_DISABLED : ETS_NORMAL, client);
        context->closeTheme();
        IntRect t(client.left + 3, client.top + 3, client.right - thumb - 3, client.bottom - 3);
        drawText(toRECT(t), 3, focused && !open);
        if (context->openTheme(this, "Combobox")) {
            const IntRect button(client.right - 1 - thumb, client.top + 1, client.right - 1, client.bottom - 1);
            context->drawThemeBackground(CP_DROPDOWNBUTTON,
                                         disabled ? CBXS_DISABLED : open ? CBXS_PRESSED : CBXS_NORMAL, button);
            context->closeTheme();
        }
    } else {
        RECT frame = toRECT(client);
        DrawFrameControl(dc, &frame, DFC_BUTTON, DFCS_BUTTONPUSH | DFCS_PUSHED | DFCS_ADJUSTRECT);
        SetBkColor(dc, GetSysColor(COLOR_WINDOW));
        ExtTextOutA(dc, 0, 0, ETO_OPAQUE, &frame, nullptr, 0, nullptr);
        RECT button{frame.right - thumb, frame.top, frame.right, frame.bottom};
        DrawFrameControl(dc, &button, DFC_BUTTON,
                         DFCS_BUTTONPUSH | (disabled ? DFCS_INACTIVE : 0) | (open ? DFCS_PUSHED : 0));
        const int shift = open ? 1 : 0;
        const int mx = (button.left + button.right) / 2 + shift;
        const int my = (button.top + button.bottom) / 2 + shift;
        POINT triangle[3] = {{mx - 3, my - 2}, {mx + 3, my - 2}, {mx, my + 1}};
        HBRUSH brush = CreateSolidBrush(GetSysColor(COLOR_WINDOWTEXT));
        HPEN pen = CreatePen(PS_SOLID, 1, GetSysColor(COLOR_WINDOWTEXT));
        HGDIOBJ oldBrush = SelectObject(dc, brush);
        HGDIOBJ oldPen = SelectObject(dc, pen);
        Polygon(dc, triangle, 3);
        SelectObject(dc, oldPen);
        SelectObject(dc, oldBrush);
        DeleteObject(pen);
        DeleteObject(brush);
        RECT t{frame.left + 1, frame.top + 1, button.left - 1, frame.bottom - 1};
        drawText(t, 2, focused && !open);
    }
    if (oldFont)
        SelectObject(dc, oldFont);
    return 1;
}
