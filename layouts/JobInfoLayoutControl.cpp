#include "layouts/JobInfoLayoutControl.h"

#include "controls/PropertySheet.h"
#include "controls/ToolTip.h"
#include "database/FieldElement.h"
#include "database/FilterTerm.h"
#include "database/ReportField.h"
#include "database/TableRegistry.h"
#include "foundation/Dictionary.h"
#include "framework/DrawContext.h"
#include "layouts/JobInfoDialogs.h"
#include "layouts/JobInfoLayout.h"

#include <algorithm>

namespace {

enum : int {
    TextDelete = 266, TextProperties = 264, TextGrid = 1473, TextNoGrid = 184, TextGrid2 = 4373, TextGrid4 = 4374,
    TextGrid8 = 4375, TextGridOther = 1413, TextBackground = 4376, TextPropertiesTitle = 384
};

// A report field dropped from the tree is centred on the pointer by this much.
const IntPoint JobInfoDropGrab(JobInfoItemWidth / 2, JobInfoItemHeight / 2);

IntPoint PointOfLParam(LPARAM l)
{
    return IntPoint(short(LOWORD(l)), short(HIWORD(l)));
}

void SnapDown(int& v, int step)
{
    if (step > 1)
        v -= v % step;
}

}  // namespace

JobInfoLayoutControl::JobInfoLayoutControl(Window* parent, LayoutRule* rule, unsigned style, JobInfoLayout* shown,
                                           Job* owner, bool design, bool readOnlyForm)
    : Control(parent, rule, style | WS_CHILD | WS_CLIPSIBLINGS | WS_CLIPCHILDREN | WS_TABSTOP | SS_NOTIFY, 0, -1, -1,
              ValueNone),
      DropTarget(nullptr), layout(shown), job(owner), readOnly(readOnlyForm)
{
    setControlClass("STATIC");
    create();
    // Painting draws through the handle's own context; the context only lets it run.
    setDrawContext(new DrawContext(this));
    if (design)
        window = this;
    tips = new ToolTip(this, 0);
    tips->addTool(this, nullptr);
    reloadBackground();
    setMode(design ? JobInfoModeDesign : JobInfoModeRun);
}

JobInfoLayoutControl::~JobInfoLayoutControl()
{
    if (layout)
        layout->destroyControls();
    window = nullptr;
    if (background)
        DeleteObject(background);
}

void JobInfoLayoutControl::reloadBackground()
{
    if (background)
        DeleteObject(background);
    background = nullptr;
    if (layout && layout->useBitmap && !layout->bitmapPath.isEmpty())
        background = static_cast<HBITMAP>(
            LoadImageA(nullptr, layout->bitmapPath.c_str(), IMAGE_BITMAP, 0, 0, LR_LOADFROMFILE));
    if (handle())
        invalidate();
}

void JobInfoLayoutControl::setMode(int newMode)
{
    if (currentMode == JobInfoModeTabOrder && newMode != JobInfoModeTabOrder)
        storeTabOrder();
    if (layout)
        layout->destroyControls();
    currentMode = newMode;
    selected.clear();
    dragging = false;
    if (handle()) {
        // In run mode the dialog's keyboard walks the live controls inside the form.
        if (newMode == JobInfoModeRun)
            addStyle(WS_EX_CONTROLPARENT, true);
        else
            removeStyle(WS_EX_CONTROLPARENT, true);
    }
    if (newMode == JobInfoModeRun && layout) {
        layout->setJob(job);
        HFONT formFont = reinterpret_cast<HFONT>(SendMessageA(GetParent(handle()), WM_GETFONT, 0, 0));
        layout->buildControls(this, formFont, readOnly);
    }
    if (newMode == JobInfoModeTabOrder)
        prepareTabOrder();
    if (handle())
        invalidate();
}

void JobInfoLayoutControl::rebuild()
{
    if (currentMode == JobInfoModeRun)
        setMode(JobInfoModeRun);
}

bool JobInfoLayoutControl::storeControls()
{
    if (!layout || currentMode != JobInfoModeRun)
        return true;
    for (JobInfoItem* item : layout->items)
        if (!item->validateControls())
            return false;
    for (JobInfoItem* item : layout->items)
        item->storeControls();
    return true;
}

void JobInfoLayoutControl::select(const std::vector<int>& indices)
{
    selected = indices;
    invalidate();
}

bool JobInfoLayoutControl::isSelected(int index) const
{
    return std::find(selected.begin(), selected.end(), index) != selected.end();
}

// ---------------------------------------------------------------------------------------------------------
// Painting

void JobInfoLayoutControl::paintForm(HDC dc)
{
    RECT client;
    GetClientRect(handle(), &client);
    if (background) {
        HBRUSH face = GetSysColorBrush(COLOR_BTNFACE);
        FillRect(dc, &client, face);
        HDC memory = CreateCompatibleDC(dc);
        HGDIOBJ old = SelectObject(memory, background);
        BITMAP info{};
        GetObjectA(background, sizeof(info), &info);
        BitBlt(dc, 0, 0, info.bmWidth, info.bmHeight, memory, 0, 0, SRCCOPY);
        SelectObject(memory, old);
        DeleteDC(memory);
    } else {
        const Colour c = layout ? layout->formBackground() : Colour::fromValue(GetSysColor(COLOR_BTNFACE));
        HBRUSH brush = CreateSolidBrush(RGB(c.red(), c.green(), c.blue()));
        FillRect(dc, &client, brush);
        DeleteObject(brush);
    }
    if (currentMode != JobInfoModeDesign && currentMode != JobInfoModeTabOrder)
        return;
    RECT outline{client.left + 1, client.top + 1, client.right - 1, client.bottom - 1};
    HBRUSH grey = CreateSolidBrush(RGB(128, 128, 128));
    FrameRect(dc, &outline, grey);
    DeleteObject(grey);
    if (currentMode == JobInfoModeDesign && gridX > 1 && gridY > 1) {
        const IntPoint extent = JobInfoPixelsToUnits(handle(), IntPoint(client.right, client.bottom));
        for (int y = gridY; y < extent.y; y += gridY)
            for (int x = gridX; x < extent.x; x += gridX) {
                const IntRect p = JobInfoUnitsToPixels(handle(), IntRect(x, y, x, y));
                SetPixel(dc, p.left, p.top, RGB(0, 0, 0));
            }
    }
    if (!layout)
        return;
    layout->drawDesign(dc, handle(), selected, GetFocus() == handle());
    if (previewShown) {
        const IntRect r = JobInfoUnitsToPixels(handle(), preview);
        RECT box{r.left, r.top, r.right, r.bottom};
        DrawFocusRect(dc, &box);
    }
    if (currentMode != JobInfoModeTabOrder)
        return;
    HFONT small = CreateFontA(-9, 0, 0, 0, FW_NORMAL, 0, 0, 0, DEFAULT_CHARSET, 0, 0, 0, 0, "Arial");
    HGDIOBJ oldFont = SelectObject(dc, small);
    SetBkMode(dc, TRANSPARENT);
    for (int place = 0; place < int(order.size()); ++place) {
        const int index = order[size_t(place)];
        const IntRect r = layout->items.at(index)->rectPixels(handle());
        char number[12];
        snprintf(number, sizeof(number), "%d", place + 1);
        RECT box{r.left - 8, r.top - 6, r.left + 8, r.top + 6};
        const COLORREF fill = index == hoverIndex           ? RGB(255, 0, 0)
                              : place == insertAfter        ? RGB(255, 255, 0)
                              : insertAfter >= 0 && place < insertAfter ? RGB(192, 192, 192)
                                                                        : RGB(0, 255, 0);
        HBRUSH brush = CreateSolidBrush(fill);
        FillRect(dc, &box, brush);
        DeleteObject(brush);
        FrameRect(dc, &box, static_cast<HBRUSH>(GetStockObject(BLACK_BRUSH)));
        DrawTextA(dc, number, -1, &box, DT_CENTER | DT_VCENTER | DT_SINGLELINE);
    }
    SelectObject(dc, oldFont);
    DeleteObject(small);
}

// ---------------------------------------------------------------------------------------------------------
// Messages

int JobInfoLayoutControl::onMessage(WindowMessage& m)
{
    const bool designing = currentMode == JobInfoModeDesign || currentMode == JobInfoModeTabOrder;
    switch (m.message) {
    case WM_PAINT:
        if (auto* ps = reinterpret_cast<PAINTSTRUCT*>(m.lParam)) {
            paintForm(ps->hdc);
            return 1;
        }
        return 0;
    case WM_ERASEBKGND:
        return 1;
    case WM_NCHITTEST:
        // A static control lets the mouse through; the form takes it.
        return int(DefWindowProcA(handle(), m.message, m.wParam, m.lParam));
    case WM_GETDLGCODE:
        return designing ? DLGC_WANTARROWS | DLGC_WANTCHARS | DLGC_WANTALLKEYS : 0;
    case WM_SETFOCUS:
        if (currentMode == JobInfoModeRun && layout) {
            for (JobInfoItem* item : layout->items)
                if (Control* first = item->nextFocusable(-1, true)) {
                    SetFocus(first->handle());
                    return 1;
                }
        }
        invalidate();
        return 0;
    case WM_KILLFOCUS:
        invalidate();
        return 0;
    case WM_COMMAND:
        if (designing && LOWORD(m.wParam) >= JobInfoCmdBackground && LOWORD(m.wParam) <= JobInfoCmdGridOther &&
            m.lParam == 0) {
            runCommand(LOWORD(m.wParam));
            return 1;
        }
        if (currentMode == JobInfoModeRun && layout && job && LOWORD(m.wParam) >= JobInfoCmdTakeAddress &&
            LOWORD(m.wParam) <= JobInfoCmdLastAddress && HIWORD(m.wParam) == BN_CLICKED) {
            onAddressButton(LOWORD(m.wParam));
            return 1;
        }
        // The stage list's check boxes enable their dates.
        if (currentMode == JobInfoModeRun && layout && LOWORD(m.wParam) >= 650 && LOWORD(m.wParam) < 700 &&
            HIWORD(m.wParam) == BN_CLICKED) {
            for (JobInfoItem* item : layout->items)
                item->applyCheckList(LOWORD(m.wParam) - 650);
            return 1;
        }
        break;
    case WM_LBUTTONDOWN:
    case WM_LBUTTONDBLCLK:
        if (!designing)
            break;
        SetFocus(handle());
        if (currentMode == JobInfoModeTabOrder)
            onTabOrderClick(PointOfLParam(m.lParam), false);
        else
            onDesignButtonDown(PointOfLParam(m.lParam), (m.wParam & MK_CONTROL) != 0,
                               m.message == WM_LBUTTONDBLCLK);
        return 1;
    case WM_MOUSEMOVE:
        if (!designing)
            break;
        trackTipItem(PointOfLParam(m.lParam));
        if (currentMode == JobInfoModeTabOrder) {
            int code = 0;
            const int over = layout ? layout->hitTest(PointOfLParam(m.lParam), handle(), code) : -1;
            if (over != hoverIndex) {
                hoverIndex = over;
                invalidate();
            }
        } else
            onDesignMouseMove(PointOfLParam(m.lParam));
        return 1;
    case WM_SETCURSOR:
        return designing && LOWORD(m.lParam) == HTCLIENT ? 1 : 0;
    case WM_LBUTTONUP:
        if (!designing)
            break;
        onDesignButtonUp();
        return 1;
    case WM_RBUTTONDOWN:
        if (!designing)
            break;
        SetFocus(handle());
        if (currentMode == JobInfoModeTabOrder)
            onTabOrderClick(PointOfLParam(m.lParam), true);
        else
            onContextMenu(PointOfLParam(m.lParam));
        return 1;
    case WM_KEYDOWN:
    case WM_SYSKEYDOWN:
        if (currentMode == JobInfoModeDesign && onDesignKey(unsigned(m.wParam)))
            return 1;
        break;
    default:
        break;
    }
    return Control::onMessage(m);
}

void JobInfoLayoutControl::onAddressButton(int command)
{
    // The group's fields as the form shows them are the address the book is given.
    const int first = 1024 + 32 * ((command - JobInfoCmdTakeAddress) / 2);
    for (JobInfoItem* item : layout->items)
        if (item->fieldId() >= first && item->fieldId() < first + 32)
            item->storeControls();
    if (RunJobInfoAddressCommand(this, *job, command))
        for (JobInfoItem* item : layout->items)
            item->loadControls();
}

int JobInfoLayoutControl::tooltipText(String& out, const IntPoint& point)
{
    if (!layout || (currentMode != JobInfoModeDesign && currentMode != JobInfoModeTabOrder))
        return 0;
    int code = 0;
    const int index = layout->hitTest(point, handle(), code);
    if (index < 0)
        return 0;
    out = layout->items.at(index)->caption();
    return out.isEmpty() ? 0 : 1;
}

void JobInfoLayoutControl::trackTipItem(const IntPoint& point)
{
    int code = 0;
    const int index = layout ? layout->hitTest(point, handle(), code) : -1;
    if (index != tipItem && tips)
        tips->pop();
    tipItem = index;
}

// ---------------------------------------------------------------------------------------------------------
// Design mode

void JobInfoLayoutControl::onDesignButtonDown(const IntPoint& point, bool control, bool doubleClick)
{
    if (!layout)
        return;
    if (doubleClick && selected.size() == 1) {
        editProperties();
        return;
    }
    int code = 0;
    const int index = layout->hitTest(point, handle(), code);
    if (index < 0) {
        if (!control)
            selected.clear();
        invalidate();
        return;
    }
    if (!isSelected(index)) {
        if (!control)
            selected.clear();
        selected.push_back(index);
    } else if (control) {
        selected.erase(std::find(selected.begin(), selected.end(), index));
        invalidate();
        return;
    }
    if (selected.size() > 1 && code != 0)
        code = JobInfoHitMove;
    dragCode = code;
    dragIndex = index;
    const IntPoint units = JobInfoPixelsToUnits(handle(), point);
    const IntRect& r = layout->items.at(index)->rectDialogUnits();
    grabUnits = IntPoint(units.x - r.left, units.y - r.top);
    lastUnits = units;
    dragging = code != 0;
    if (dragging)
        SetCapture(handle());
    invalidate();
}

void JobInfoLayoutControl::onDesignMouseMove(const IntPoint& point)
{
    if (!layout)
        return;
    if (!dragging) {
        int code = 0;
        layout->hitTest(point, handle(), code);
        const char* shape = IDC_ARROW;
        switch (code) {
        case JobInfoHitLeft: case JobInfoHitRight: shape = IDC_SIZEWE; break;
        case JobInfoHitTopLeft: case JobInfoHitBottomRight: shape = IDC_SIZENWSE; break;
        case JobInfoHitTop: case JobInfoHitBottom: shape = IDC_SIZENS; break;
        case JobInfoHitTopRight: case JobInfoHitBottomLeft: shape = IDC_SIZENESW; break;
        case JobInfoHitMove: shape = IDC_SIZEALL; break;
        default: break;
        }
        SetCursor(LoadCursorA(nullptr, shape));
        return;
    }
    const IntPoint units = JobInfoPixelsToUnits(handle(), point);
    JobInfoItem* dragged = layout->items.at(dragIndex);
    if (!dragged)
        return;
    IntRect r = dragged->rectDialogUnits();
    const IntRect before = r;
    if (!JobInfoDragRect(r, dragCode, units, grabUnits, gridX, gridY))
        return;
    dragged->setRect(r);
    // A move takes the other selected items along by the same step.
    if (dragCode == JobInfoHitMove && selected.size() > 1) {
        const int dx = r.left - before.left, dy = r.top - before.top;
        for (int index : selected) {
            JobInfoItem* item = layout->items.at(index);
            if (!item || item == dragged)
                continue;
            IntRect o = item->rectDialogUnits();
            item->setRect(IntRect(o.left + dx, o.top + dy, o.right + dx, o.bottom + dy));
        }
    }
    lastUnits = units;
    invalidate();
}

void JobInfoLayoutControl::onDesignButtonUp()
{
    if (!dragging)
        return;
    dragging = false;
    if (GetCapture() == handle())
        ReleaseCapture();
    // A single item let go over another drop target (the field tree) leaves the form.
    const IntPoint screen = cursorPos();
    IntPoint probe = screen;
    RECT client;
    GetClientRect(handle(), &client);
    const IntPoint inside = screenToClient(screen);
    const bool outside = inside.x < client.left || inside.y < client.top || inside.x >= client.right ||
                         inside.y >= client.bottom;
    if (selected.size() == 1 && outside && GetTableRegistry().dropTargetAt(probe) >= 0) {
        layout->items.removeAt(dragIndex, true);
        selected.clear();
        if (onItemsChanged)
            onItemsChanged();
    }
    SetCursor(LoadCursorA(nullptr, IDC_ARROW));
    invalidate();
}

void JobInfoLayoutControl::onContextMenu(const IntPoint& point)
{
    if (!layout)
        return;
    int code = 0;
    const int index = layout->hitTest(point, handle(), code);
    HMENU menu = CreatePopupMenu();
    if (index >= 0) {
        if (!isSelected(index))
            selected = {index};
        invalidate();
        AppendMenuA(menu, MF_STRING, JobInfoCmdDelete, DictionaryText(TextDelete));
        AppendMenuA(menu, MF_SEPARATOR, 0, nullptr);
        AppendMenuA(menu, MF_STRING | (selected.size() == 1 ? 0 : MF_GRAYED), JobInfoCmdProperties,
                    DictionaryText(TextProperties));
    } else {
        HMENU grid = CreatePopupMenu();
        const int steps[] = {1, 2, 4, 8};
        const int texts[] = {TextNoGrid, TextGrid2, TextGrid4, TextGrid8};
        bool matched = false;
        for (int i = 0; i < 4; ++i) {
            const bool current = gridX == gridY && gridX == steps[i];
            matched = matched || current;
            AppendMenuA(grid, MF_STRING | (current ? MF_CHECKED : 0), JobInfoCmdGridNone + i, DictionaryText(texts[i]));
        }
        AppendMenuA(grid, MF_STRING | MF_GRAYED | (matched ? 0 : MF_CHECKED), JobInfoCmdGridOther,
                    DictionaryText(TextGridOther));
        AppendMenuA(menu, MF_POPUP, UINT_PTR(grid), DictionaryText(TextGrid));
        AppendMenuA(menu, MF_SEPARATOR, 0, nullptr);
        AppendMenuA(menu, MF_STRING, JobInfoCmdBackground, DictionaryText(TextBackground));
    }
    POINT screen{point.x, point.y};
    ClientToScreen(handle(), &screen);
    const int chosen = TrackPopupMenu(menu, TPM_RETURNCMD | TPM_RIGHTBUTTON, screen.x, screen.y, 0, handle(), nullptr);
    DestroyMenu(menu);
    if (chosen)
        runCommand(chosen);
}

void JobInfoLayoutControl::runCommand(int command)
{
    switch (command) {
    case JobInfoCmdBackground: editBackground(); break;
    case JobInfoCmdDelete: deleteSelection(); break;
    case JobInfoCmdProperties: editProperties(); break;
    case JobInfoCmdGridNone: setGrid(1); break;
    case JobInfoCmdGrid2: setGrid(2); break;
    case JobInfoCmdGrid4: setGrid(4); break;
    case JobInfoCmdGrid8: setGrid(8); break;
    default: return;
    }
    invalidate();
}

bool JobInfoLayoutControl::onDesignKey(unsigned key)
{
    if (!layout)
        return false;
    const bool control = KeyHeld(VK_CONTROL);
    const bool shift = KeyHeld(VK_SHIFT);
    switch (key) {
    case VK_DELETE:
        deleteSelection();
        return true;
    case VK_ESCAPE:
        selected.clear();
        invalidate();
        return true;
    case 'A':
        if (!control)
            return false;
        selected.clear();
        for (int i = 0; i < layout->items.count(); ++i)
            selected.push_back(i);
        invalidate();
        return true;
    case VK_SPACE: {
        if (layout->items.isEmpty())
            return true;
        const int next = selected.empty() ? 0 : (selected.back() + 1) % layout->items.count();
        if (!control)
            selected.clear();
        if (!isSelected(next))
            selected.push_back(next);
        invalidate();
        return true;
    }
    case VK_LEFT:
    case VK_RIGHT:
    case VK_UP:
    case VK_DOWN: {
        if (selected.size() != 1)
            return true;
        JobInfoItem* item = layout->items.at(selected.front());
        IntRect r = item->rectDialogUnits();
        const int dx = key == VK_LEFT ? -gridX : key == VK_RIGHT ? gridX : 0;
        const int dy = key == VK_UP ? -gridY : key == VK_DOWN ? gridY : 0;
        if (shift) {
            r.right += dx;
            r.bottom += dy;
        } else
            r = IntRect(r.left + dx, r.top + dy, r.right + dx, r.bottom + dy);
        if (r.right > r.left && r.bottom > r.top)
            item->setRect(r);
        invalidate();
        return true;
    }
    default:
        return false;
    }
}

void JobInfoLayoutControl::deleteSelection()
{
    if (!layout)
        return;
    std::vector<int> doomed = selected;
    std::sort(doomed.rbegin(), doomed.rend());
    for (int index : doomed) {
        layout->items.removeAt(index, true);
    }
    selected.clear();
    if (onItemsChanged)
        onItemsChanged();
    invalidate();
}

void JobInfoLayoutControl::editProperties()
{
    if (!layout || selected.size() != 1)
        return;
    JobInfoItem* item = layout->items.at(selected.front());
    FieldElement* look = item ? item->style() : nullptr;
    ReportField* field = look && item->term ? item->term->table() : nullptr;
    if (!field)
        return;
    look->applyDefaults(field);
    PropertySheet sheet(this, DictionaryText(TextPropertiesTitle), PSH_NOAPPLYNOW, false);
    field->editProperties(&sheet, look, nullptr, 3);
    sheet.run(1);
    look->stripDefaults(field);
    invalidate();
}

void JobInfoLayoutControl::editBackground()
{
    if (!layout)
        return;
    JobInfoBackgroundDialog dialog(this, *layout);
    dialog.run(1);
    if (dialog.accepted)
        reloadBackground();
}

// ---------------------------------------------------------------------------------------------------------
// Tab order

void JobInfoLayoutControl::prepareTabOrder()
{
    order.clear();
    insertAfter = -1;
    hoverIndex = -1;
    if (!layout)
        return;
    for (int i = 0; i < layout->items.count(); ++i)
        if (JobInfoFieldTakesFocus(layout->items.at(i)->fieldId()))
            order.push_back(i);
}

void JobInfoLayoutControl::onTabOrderClick(const IntPoint& point, bool right)
{
    int code = 0;
    const int index = layout ? layout->hitTest(point, handle(), code) : -1;
    const auto found = std::find(order.begin(), order.end(), index);
    if (found == order.end())
        return;
    const int place = int(found - order.begin());
    if (right)
        insertAfter = place;
    else if (place > insertAfter) {
        order.erase(found);
        order.insert(order.begin() + (insertAfter + 1), index);
        insertAfter += 1;
        if (insertAfter >= int(order.size()) - 2)
            insertAfter = -1;
    }
    invalidate();
}

void JobInfoLayoutControl::storeTabOrder()
{
    if (!layout)
        return;
    DynPtrArray<JobInfoItem> reordered(false);
    for (int index : order)
        reordered.insertAt(layout->items.at(index), -1);
    for (int i = 0; i < layout->items.count(); ++i)
        if (std::find(order.begin(), order.end(), i) == order.end())
            reordered.insertAt(layout->items.at(i), -1);
    for (int i = 0; i < reordered.count(); ++i)
        layout->items.at(i) = reordered.at(i);
    order.clear();
    insertAfter = -1;
}

// ---------------------------------------------------------------------------------------------------------
// Fields from the tree

IntRect JobInfoLayoutControl::previewRect(const IntPoint& point) const
{
    const IntPoint units = JobInfoPixelsToUnits(handle(), point);
    int left = units.x - JobInfoDropGrab.x, top = units.y - JobInfoDropGrab.y;
    SnapDown(left, gridX);
    SnapDown(top, gridY);
    return IntRect(left, top, left + JobInfoItemWidth, top + JobInfoItemHeight);
}

bool JobInfoLayoutControl::accepts(ReportFieldBase* object, const IntPoint& point)
{
    const bool take = object && currentMode == JobInfoModeDesign && layout;
    const IntRect next = take ? previewRect(point) : IntRect();
    if (take != previewShown || !next.equals(preview)) {
        previewShown = take;
        preview = next;
        invalidate();
    }
    return take;
}

void JobInfoLayoutControl::drop(ReportFieldBase* copy, const IntPoint& point)
{
    previewShown = false;
    if (copy && layout && currentMode == JobInfoModeDesign) {
        layout->items.insertAt(new JobInfoItem(previewRect(point), copy->id), -1);
        selected = {layout->items.count() - 1};
        SetFocus(handle());
        if (onItemsChanged)
            onItemsChanged();
    }
    delete copy;
    invalidate();
}

void JobInfoLayoutControl::removeItemAt(const IntPoint& point)
{
    int code = 0;
    const int index = layout ? layout->hitTest(point, handle(), code) : -1;
    if (index < 0)
        return;
    layout->items.removeAt(index, true);
    selected.clear();
    invalidate();
}
