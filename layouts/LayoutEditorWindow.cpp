/*
 * Shows a label page on screen in the pixels of a reference printer and lets the user drag guides,
 * split or merge cells and place fields in them. LabelLayoutEditor does the guide and cell work in
 * layout units; LayoutEditorWindow adds the transform between client and layout, zoom, scrolling,
 * the grid and the field copies. The transform is shared state: painting, hit testing and
 * scrolling read it, zoomTo and scrollView change it. A printer with a device must be set before a
 * page, or setPage leaves things as they are. Field drags go through the table registry, which
 * links the editor, the field tree and the remove target.
 */
#include "layouts/LayoutEditorWindow.h"

#include "controls/PropertySheet.h"
#include "controls/ScrollBar.h"
#include "controls/ToolTip.h"
#include "database/ReportField.h"
#include "database/TableRegistry.h"
#include "database/TextStyle.h"
#include "foundation/Dictionary.h"
#include "foundation/Point3.h"
#include "framework/DrawContext.h"
#include "framework/GdiObject.h"
#include "layouts/LabelLayout.h"
#include "layouts/LayoutReference.h"
#include "layouts/PrinterDC.h"

#include <windows.h>
#include <commctrl.h>

#include <algorithm>
#include <cmath>

namespace {
// Ids looked up through Text. The grid captions are consecutive, so grid step i, counted from 1,
// uses TextGridFirst + i - 1: step 4 takes 4598.
enum : int {
    TextSplitVertically = 378, TextSplitHorizontally = 379, TextDeleteCell = 266, TextProperties = 264,
    TextCellProperties = 7646, TextGrid = 7645, TextGridNone = 184, TextGridFirst = 4595, TextZoomIn = 3294,
    TextZoomOut = 3295, TextZoomPage = 3296, TextNoField = 7643
};

// The reference printer's sheet kind that brings the base pages (alignment, font) of every element.
constexpr int ElementSheetKind = 3;

// The casts to short keep the sign. While the mouse is captured the pointer can be left of or
// above the client area, and 0xFFFF must then read as -1, not 65535.
IntPoint ClientPointOf(LPARAM lParam)
{
    return IntPoint(static_cast<short>(LOWORD(lParam)), static_cast<short>(HIWORD(lParam)));
}

IntPoint ScreenCursor()
{
    POINT p;
    GetCursorPos(&p);
    return IntPoint(p.x, p.y);
}

// The rectangle is in the logical units of dc, so the same call takes client pixels before paint
// sets its mapping and printer pixels after it.
void FillArea(HDC dc, const IntRect& r, COLORREF colour)
{
    HBRUSH brush = CreateSolidBrush(colour);
    RECT box{r.left, r.top, r.right, r.bottom};
    FillRect(dc, &box, brush);
    DeleteObject(brush);
}

// Fills the outer rectangle except the inner one.
void FillAround(HDC dc, const IntRect& outer, const IntRect& inner, HBRUSH brush)
{
    // The top and bottom strips take the full width, the side strips only the height of the inner
    // rectangle, so that no corner is filled twice. The loop skips strips without area, as when
    // both rectangles share an edge.
    const RECT parts[4] = {{outer.left, outer.top, outer.right, inner.top},
                           {outer.left, inner.bottom, outer.right, outer.bottom},
                           {outer.left, inner.top, inner.left, inner.bottom},
                           {inner.right, inner.top, outer.right, inner.bottom}};
    for (const RECT& part : parts)
        if (part.right > part.left && part.bottom > part.top)
            FillRect(dc, &part, brush);
}

// Draws on the right and bottom coordinates themselves, which the GDI Rectangle call would leave
// out, so two rectangles with a common edge draw it on the same line.
void Outline(HDC dc, const IntRect& r)
{
    MoveToEx(dc, r.left, r.top, nullptr);
    LineTo(dc, r.right, r.top);
    LineTo(dc, r.right, r.bottom);
    LineTo(dc, r.left, r.bottom);
    LineTo(dc, r.left, r.top);
}

const char* Text(int id)
{
    return TheDictionary().text(id);
}
} // namespace

// ---- the transform and the zoom arithmetic

IntPoint LayoutViewTransform::toLayout(const IntPoint& client) const
{
    // Floor rather than truncation keeps the steps even on both sides of the view's edge. With a
    // view 50 wide from 0, fitted into 100 pixels from 10, client x 9 gives -0.5 and so -1, where
    // a cast alone would give 0, the same as x 10. The product is formed as a double so that it
    // can't overflow an int.
    return IntPoint(view.left + static_cast<int>(std::floor(double(client.x - fitted.left) * view.width() / fitted.width())),
                    view.top + static_cast<int>(std::floor(double(client.y - fitted.top) * view.height() / fitted.height())));
}

// The inverse of toLayout only to within a pixel. With a view 200 wide from 0 in 100 pixels from
// 10, layout x 101 goes to client 60, and 60 comes back as 100.
IntPoint LayoutViewTransform::toClient(const IntPoint& layout) const
{
    return IntPoint(fitted.left + static_cast<int>(std::floor(double(layout.x - view.left) * fitted.width() / view.width())),
                    fitted.top + static_cast<int>(std::floor(double(layout.y - view.top) * fitted.height() / view.height())));
}

// Scales the page by the tighter of the two directions and centres it in the other. A page of 200
// x 100 mm at 4 pixels per mm is 800 x 400; in a client of 400 x 300 without margin the ratios are
// 2 and 1.33, so it becomes 400 x 200 with its top at 50. The margin is a twentieth of the client
// on each side. A page or area without size gives a default rectangle.
IntRect FitPageInClient(const IntRect& client, double widthMm, double heightMm, double screenPerMmX,
                        double screenPerMmY, bool margin)
{
    IntRect area = client;
    if (margin) {
        const int dx = client.width() / 20, dy = client.height() / 20;
        area = IntRect(client.left + dx, client.top + dy, client.right - dx, client.bottom - dy);
    }
    const double width = widthMm * screenPerMmX, height = heightMm * screenPerMmY;
    if (width <= 0 || height <= 0 || area.width() <= 0 || area.height() <= 0)
        return IntRect();
    const double ratio = std::max(width / area.width(), height / area.height());
    const int w = static_cast<int>(width / ratio), h = static_cast<int>(height / ratio);
    const int left = area.left + (area.width() - w) / 2, top = area.top + (area.height() - h) / 2;
    return IntRect(left, top, left + w, top + h);
}

// A factor below 1 shows less of the layout and so enlarges it: a 400 x 200 view around (200, 100)
// at 0.75 becomes 50 to 350 by 25 to 175. Halving drops the odd unit, and a side of 2 units
// shrinks to 0, which zoomTo refuses, so zooming in ends there.
IntRect ZoomedView(const IntRect& view, const IntPoint& centre, double factor)
{
    const int width = static_cast<int>(view.width() * factor), height = static_cast<int>(view.height() * factor);
    return IntRect(centre.x - width / 2, centre.y - height / 2, centre.x + width / 2, centre.y + height / 2);
}

// On a tie the earlier step stays, because the comparison is strict: for height 37, steps of 33
// and 41 are both 4 away and 33 wins. An empty list gives -1, which chooseGrid ignores.
int NearestGridStep(const std::vector<IntPoint>& steps, int height)
{
    int best = -1;
    for (int i = 0; i < int(steps.size()); ++i)
        if (best < 0 || std::abs(steps[i].y - height) < std::abs(steps[best].y - height))
            best = i;
    return best;
}

// ---- the label layout editor

LabelLayoutEditor::LabelLayoutEditor(Window* parent, LayoutRule* rule, unsigned style, PrinterDC* reference)
    : Panel(parent, rule, style, 0), reference(reference), shown(new LabelLayout()),
      acrossCursor(new Cursor(IDC_SIZEWE)), downCursor(new Cursor(IDC_SIZENS))
{
}

LabelLayoutEditor::~LabelLayoutEditor()
{
    // The layout is deleted only when this editor owns it; the two cursors were made in the
    // constructor and belong to it in either case.
    if (ownsLayout)
        delete shown;
    delete acrossCursor;
    delete downCursor;
}

// Replaces the layout on show and deletes the former one if it was owned. From then on owns
// decides who deletes the new one.
void LabelLayoutEditor::setLayout(LabelLayout* layout, int owns)
{
    // Setting the same layout again must stop here, or an owned one would be deleted and then kept
    // in use. The ownership flag stays as it was too.
    if (layout == shown)
        return;
    if (ownsLayout)
        delete shown;
    shown = layout;
    ownsLayout = owns;
    // The hot guide was found in the former layout, so it must not outlive the change.
    hotGuide = nullptr;
    invalidate();
}

void LabelLayoutEditor::setTargetRect(const IntRect& rect)
{
    if (shown)
        shown->setTargetRect(rect);
    invalidate();
}

// Nothing to do here, as this class keeps no field copies. LayoutEditorWindow has its own
// removeField, which deletes the copy of a cell that was merged away.
void LabelLayoutEditor::removeField(int) {}

void LabelLayoutEditor::drawOutlines(DrawContext& dc)
{
    HDC h = dc.hdc();
    if (!h || !shown)
        return;
    // A pen of width 0 stays one pixel wide whatever the mapping, so outlines don't thicken with
    // the zoom.
    HPEN pen = CreatePen(PS_SOLID, 0, RGB(128, 128, 128));
    HGDIOBJ old = SelectObject(h, pen);
    // A label that has not been split has no cells, and the loop below draws nothing for it. Index
    // -1 stands for the whole label.
    if (shown->cellCount() == 0)
        Outline(h, shown->cellRect(-1));
    for (int i = 0; i < shown->cellCount(); ++i)
        Outline(h, shown->cellRect(i));
    // The old pen goes back first, because a pen must not be deleted while it is selected into a
    // DC.
    SelectObject(h, old);
    DeleteObject(pen);
}

int LabelLayoutEditor::paint(WindowMessage&)
{
    if (DrawContext* dc = drawContext())
        drawOutlines(*dc);
    return 1;
}

// Shows or hides the tracker by inverting the screen, and flips trackerShown to match. Calls
// therefore come in pairs with tracker unchanged between them; moving it while it is shown would
// leave the old frame on the screen.
void LabelLayoutEditor::drawTracker()
{
    HDC h = GetDC(handle());
    if (!h)
        return;
    // In client pixels, so that drawing it twice erases it whatever the mapping.
    const IntPoint a = toClient(tracker.topLeft()), b = toClient(tracker.bottomRight());
    const int old = SetROP2(h, R2_NOT);
    HGDIOBJ oldBrush = SelectObject(h, GetStockObject(NULL_BRUSH));
    // Rectangle leaves out its right and bottom edge, hence 2 there against 1 on the other side. A
    // vertical guide at client x 100 gets a frame over pixels 99 to 101.
    Rectangle(h, a.x - 1, a.y - 1, b.x + 2, b.y + 2);
    SelectObject(h, oldBrush);
    SetROP2(h, old);
    ReleaseDC(handle(), h);
    trackerShown = !trackerShown;
}

// Without a drag this looks for a guide under the pointer and remembers it for onButtonDown and
// the context menu. During a drag it moves just the tracker; the guide itself stays until the
// button is released.
int LabelLayoutEditor::onMouseMove(WindowMessage& m)
{
    if (!shown)
        return 0;
    const IntPoint at = toLayout(ClientPointOf(m.lParam));
    if (!dragging) {
        const GuideHit hit = HitGuide(*shown, at, tolerance);
        hotGuide = hit.guide;
        hotVertical = hit.vertical;
        if (hit.guide) {
            tracker = hit.span;
            Cursor* wanted = hit.vertical ? acrossCursor : downCursor;
            // The cursor is set directly only when none was in force. After that, the WM_SETCURSOR
            // branch of onMessage shows whatever cursorSet holds.
            if (!cursorSet)
                Window::setCursor(wanted, false);
            cursorSet = wanted;
        } else if (cursorSet) {
            cursorSet = nullptr;
            SetCursor(LoadCursor(nullptr, IDC_ARROW));
        }
        return 0;
    }
    const IntPoint snapped = SnapToGrid(shown->target, at, gridStep);
    if (hotVertical) {
        // The first drawTracker erases the frame at its old place, so it has to come before
        // tracker changes. A place the layout refuses leaves the tracker at the last one allowed,
        // and that is what onButtonUp stores.
        if (snapped.x != tracker.left && shown->canMoveVerticalGuide(hotGuide, snapped.x)) {
            drawTracker();
            tracker.left = tracker.right = snapped.x;
            drawTracker();
        }
    } else if (snapped.y != tracker.top && shown->canMoveHorizontalGuide(hotGuide, snapped.y)) {
        drawTracker();
        tracker.top = tracker.bottom = snapped.y;
        drawTracker();
    }
    return 1;
}

int LabelLayoutEditor::onButtonDown(WindowMessage& m)
{
    if (m.message != WM_LBUTTONDOWN || dragging || !shown)
        return 0;
    // On a guide the press starts a drag, with tracker already set to the guide's span by the last
    // mouse move. Elsewhere it frames the cell under the pointer until the button is released.
    if (hotGuide) {
        // drawTracker flips the flag, so it is cleared first to end up true with the frame on the
        // screen.
        trackerShown = false;
        drawTracker();
        dragging = true;
        // With the capture, moves and the release still arrive when the pointer leaves the window.
        SetCapture(handle());
        return 1;
    }
    tracker = shown->cellRectAt(toLayout(ClientPointOf(m.lParam)));
    trackerShown = false;
    drawTracker();
    return 1;
}

int LabelLayoutEditor::onButtonUp(WindowMessage& m)
{
    if (m.message != WM_LBUTTONUP || !shown)
        return 0;
    if (dragging && hotGuide) {
        if (trackerShown)
            drawTracker();
        // A guide's position is kept as a percentage, not in printer pixels, so the tracker's
        // place is converted before it is stored.
        const Point3 percent = shown->toPercent(tracker.topLeft());
        hotGuide->position = hotVertical ? percent.x : percent.y;
        // Cleared before ReleaseCapture, which sends WM_CAPTURECHANGED at once; onMessage would
        // otherwise take it for a broken drag.
        dragging = false;
        ReleaseCapture();
        invalidate();
        return 1;
    }
    dragging = false;
    if (trackerShown)
        drawTracker();
    return 1;
}

// Adds the cell commands for a layout point and returns 0, with the menu untouched, when the point
// is outside the label or a guide is in play.
int LabelLayoutEditor::fillContextMenu(HMENU menu, const IntPoint& at)
{
    if (!shown || dragging || hotGuide || !shown->cellRect(-1).containsPoint(at))
        return 0;
    // Kept for runCommand, which is given a command but no position.
    menuPoint = at;
    LayoutCell* cell = shown->cellAt(at);
    AppendMenuA(menu, MF_STRING, LayoutCmdSplitVertically, Text(TextSplitVertically));
    AppendMenuA(menu, MF_STRING, LayoutCmdSplitHorizontally, Text(TextSplitHorizontally));
    // The whole-label cell can be split, but it gets no delete or properties entry. For other
    // cells, properties is greyed until the cell has an element to edit.
    if (!shown->isWholeLabelCell(cell)) {
        AppendMenuA(menu, MF_SEPARATOR, 0, nullptr);
        AppendMenuA(menu, MF_STRING, LayoutCmdDeleteCell, Text(TextDeleteCell));
        AppendMenuA(menu, MF_SEPARATOR, 0, nullptr);
        AppendMenuA(menu, MF_STRING | (cell->element ? 0 : MF_GRAYED), LayoutCmdCellProperties, Text(TextProperties));
    }
    return 1;
}

int LabelLayoutEditor::onContextMenu(WindowMessage& m)
{
    IntPoint screen(static_cast<short>(LOWORD(m.lParam)), static_cast<short>(HIWORD(m.lParam)));
    // A menu asked for from the keyboard arrives with both coordinates -1, so the place of the
    // mouse pointer is used instead.
    if (screen.x == -1 && screen.y == -1)
        screen = ScreenCursor();
    const IntPoint client = screenToClient(screen);
    HMENU menu = CreatePopupMenu();
    const int filled = fillContextMenu(menu, toLayout(client));
    int command = 0;
    // TPM_RETURNCMD makes the call return the chosen id instead of sending it, and 0 when the menu
    // is dismissed. The command runs after the menu has been destroyed.
    if (filled)
        command = TrackPopupMenu(menu, TPM_RETURNCMD | TPM_RIGHTBUTTON, screen.x, screen.y, 0, handle(), nullptr);
    DestroyMenu(menu);
    if (command)
        runCommand(command);
    return 1;
}

// True means that the command is known here, even if a split or merge was refused and nothing
// changed. The place it works on is menuPoint, set when the menu was filled.
bool LabelLayoutEditor::runCommand(int command)
{
    if (!shown)
        return false;
    switch (command) {
    case LayoutCmdSplitHorizontally:
        if (shown->splitHorizontally(menuPoint, 0))
            invalidate();
        return true;
    case LayoutCmdSplitVertically:
        if (shown->splitVertically(menuPoint, 0))
            invalidate();
        return true;
    case LayoutCmdDeleteCell: {
        LayoutCell* cell = shown->cellAt(menuPoint);
        // Read before the merge, because the id is still needed once the cell has been merged
        // away. The field copy goes only after the merge has succeeded.
        const int fieldId = cell ? cell->fieldId : 0;
        if (shown->mergeCell(cell, this)) {
            if (fieldId > 0)
                removeField(fieldId);
            invalidate();
        }
        return true;
    }
    case LayoutCmdCellProperties:
        editCellProperties(shown->cellAt(menuPoint));
        return true;
    default: return false;
    }
}

void LabelLayoutEditor::editCellProperties(LayoutCell* cell)
{
    ReportField* field = cell && cell->fieldId > 0 ? GetTableRegistry().find(cell->fieldId) : nullptr;
    if (!field || !cell->element)
        return;
    // The sheet edits the element with the field's defaults filled in; stripDefaults below takes
    // them out again. The two calls belong together, so a return added between them would leave
    // the defaults in the element.
    cell->element->applyDefaults(field);
    {
        // The inner block ends the sheet before the defaults are stripped from the element it was
        // given.
        PropertySheet sheet(this, Text(TextCellProperties), PSH_NOAPPLYNOW, false);
        field->editProperties(&sheet, cell->element, reference, ElementSheetKind);
        sheet.run(1);
    }
    cell->element->stripDefaults(field);
    invalidate();
}

int LabelLayoutEditor::onMessage(WindowMessage& m)
{
    // Returning 1 keeps the default handling from putting the class cursor back over a guide.
    if (m.message == WM_SETCURSOR && cursorSet && LOWORD(m.lParam) == HTCLIENT) {
        Window::setCursor(cursorSet, false);
        return 1;
    }
    // Another window has taken the capture during a drag: the tracker is erased and the guide
    // keeps its old position. The check against the own handle ignores the message when the
    // capture stays with this window.
    if (m.message == WM_CAPTURECHANGED && dragging && reinterpret_cast<HWND>(m.lParam) != handle()) {
        dragging = false;
        if (trackerShown)
            drawTracker();
    }
    return Panel::onMessage(m);
}

// ---- the layout editor window

LayoutEditorWindow::LayoutEditorWindow(Window* parent, LayoutRule* rule, unsigned style, bool editable, int columns,
                                       PrinterDC* printer)
    : LabelLayoutEditor(parent, rule, style | WS_HSCROLL | WS_VSCROLL, printer), DropTarget(this), editable(editable),
      columns(columns)
{
    if (ScrollBar* bar = ensureHorizontalScrollBar())
        bar->onScroll(this, &LayoutEditorWindow::onHorizontalScroll);
    if (ScrollBar* bar = ensureVerticalScrollBar())
        bar->onScroll(this, &LayoutEditorWindow::onVerticalScroll);
    // Without a printer that has a device this leaves the list of steps empty; setPrinter fills it
    // later.
    computeGridSteps();
}

LayoutEditorWindow::~LayoutEditorWindow()
{
    if (tips)
        tips->removeTool(this);
    // The placed fields go before the window: the registry must not call a half-destroyed target.
    DropTarget::window = nullptr;
}

// Registers the window with a tooltip control, or with none if tool is null. The former control
// keeps its entry for this window unless replace is true.
void LayoutEditorWindow::setTooltip(ToolTip* tool, bool replace)
{
    if (replace && tips)
        tips->removeTool(this);
    tips = tool;
    if (tips)
        tips->addTool(this, nullptr);
}

// Builds the grid steps in printer pixels. Entry 0 is the step of one pixel that means no grid;
// the others are 8, 10, 12 and 14 points, written in tenths of a point, of which 720 make an inch.
// At 300 dpi they come to 33, 41, 50 and 58 pixels. Width and height are worked out apart, as the
// two resolutions can differ.
void LayoutEditorWindow::computeGridSteps()
{
    steps.clear();
    if (!reference || !reference->hasDevice())
        return;
    steps.push_back(IntPoint(1, 1));
    for (int decipoints : {80, 100, 120, 140}) {
        const int x = std::max(1, static_cast<int>(std::abs(decipoints / 720.0 * reference->dpiX())));
        const int y = std::max(1, static_cast<int>(std::abs(decipoints / 720.0 * reference->dpiY())));
        steps.push_back(IntPoint(x, y));
    }
    // Takes the chosen index again, because gridStep still holds the pixels worked out for the
    // former printer.
    chooseGrid(grid);
}

// An index outside the list keeps the present grid. gridStep is what dragged guides snap to and
// what spaces the dots in paint.
void LayoutEditorWindow::chooseGrid(int index)
{
    if (index < 0 || index >= int(steps.size()))
        return;
    grid = index;
    gridStep = steps[index];
    invalidate();
}

// Turns points into printer pixels and takes the step of the nearest height: 12 points at 300 dpi
// are about 50 pixels, which is index 3. False means that there was no printer or no steps to
// choose from.
bool LayoutEditorWindow::chooseGridNear(double pointSize)
{
    if (steps.empty() || !reference)
        return false;
    chooseGrid(NearestGridStep(steps, static_cast<int>(pointSize / 72.0 * reference->dpiY())));
    return true;
}

// Layout units are pixels of the reference printer, so the grid steps are rebuilt with it. The
// page is worked out anew only when extentMm is given.
void LayoutEditorWindow::setPrinter(PrinterDC* printer, const Point3* extentMm)
{
    reference = printer;
    computeGridSteps();
    if (extentMm)
        setPage(extentMm->x, extentMm->y, false);
}

// Turns millimetres into printer pixels: at 12 pixels per mm a label 100 mm wide becomes 1200.
// Without a device it returns the page as it stands.
IntRect LayoutEditorWindow::setPage(double widthMm, double heightMm, bool withMargin)
{
    if (!reference || !reference->hasDevice())
        return page;
    return setPageRect(IntRect(0, 0, static_cast<int>(widthMm * reference->pixelsPerMmX()),
                               static_cast<int>(heightMm * reference->pixelsPerMmY())),
                       withMargin);
}

IntRect LayoutEditorWindow::setPageRect(const IntRect& rect, bool withMargin)
{
    if (!reference || !reference->hasDevice())
        return page;
    if (tips)
        tips->pop();
    // margin and page come first, because zoomTo reads both to fit the page into the client area.
    margin = withMargin;
    page = rect;
    zoomTo(page, true);
    setTargetRect(page);
    return page;
}

IntRect LayoutEditorWindow::setLabelStock(const LayoutReference* stock, bool withMargin)
{
    if (tips)
        tips->pop();
    if (!stock)
        return IntRect();
    // Only the size of the stock's first label is used, so the page starts at 0, 0 wherever that
    // label lies on the sheet.
    const Extent label = const_cast<LayoutReference*>(stock)->labelRect(0);
    return setPage(label.max.x - label.min.x, label.max.y - label.min.y, withMargin);
}

// Shows rect, given in layout units, and refits it to the client area. Without a printer device or
// with an empty rectangle the present view stays.
void LayoutEditorWindow::zoomTo(const IntRect& rect, bool scrollBars)
{
    if (!reference || !reference->hasDevice() || rect.width() <= 0 || rect.height() <= 0)
        return;
    // A size change the bars cause comes back here while they are being set: only the outer call sets them.
    ++zooming;
    IntRect client;
    clientRect(client);
    HDC screen = GetDC(nullptr);
    const double screenPerMmX = GetDeviceCaps(screen, LOGPIXELSX) / 25.4;
    const double screenPerMmY = GetDeviceCaps(screen, LOGPIXELSY) / 25.4;
    ReleaseDC(nullptr, screen);
    transform.view = rect;
    // The fitted area comes from the whole page, not from rect: zooming changes how much layout is
    // mapped onto that area, while the area itself keeps its size. What lies beyond the view is
    // still painted around it.
    transform.fitted = FitPageInClient(client, page.width() / reference->pixelsPerMmX(),
                                       page.height() / reference->pixelsPerMmY(), screenPerMmX, screenPerMmY, margin);
    // Guides are hit within three screen pixels, whatever the zoom.
    if (transform.valid())
        tolerance = IntPoint(std::max(1, 3 * transform.view.width() / transform.fitted.width()),
                             std::max(1, 3 * transform.view.height() / transform.fitted.height()));
    if (scrollBars && zooming == 1)
        updateScrollBars();
    --zooming;
    if (scrollBars && zooming == 0)
        busy = false;
    invalidate();
}

// Sets the bars in screen pixels of the page at the present zoom, and records the positions in
// barX and barY so that the scroll handlers can work out how far a bar has moved.
void LayoutEditorWindow::updateScrollBars()
{
    if (!transform.valid())
        return;
    IntRect client;
    clientRect(client);
    const IntPoint from = transform.toClient(page.topLeft()), to = transform.toClient(page.bottomRight());
    struct Axis {
        ScrollBar* bar;
        int from, to, size;
        int* last;
    } axes[2] = {{horizontalScrollBar(), from.x, to.x, client.width(), &barX},
                 {verticalScrollBar(), from.y, to.y, client.height(), &barY}};
    for (Axis& axis : axes) {
        if (!axis.bar)
            continue;
        // A page reaching from -150 to 650 in a client 400 wide is 800 long, so it gets a bar, at
        // position 150. A page that fits has the bar's range emptied and its position set to 0.
        if (axis.to - axis.from > axis.size) {
            axis.bar->setScroll(0, axis.to - axis.from, axis.size, 16, true);
            *axis.last = std::max(0, -axis.from);
            axis.bar->setPosition(*axis.last, true, false);
        } else {
            axis.bar->setScroll(0, 0, 0, 1, true);
            axis.bar->setPosition(0, true, false);
            *axis.last = 0;
        }
    }
}

// Moves the view by screen pixels turned into layout units: 10 pixels are 30 units when a view of
// 1200 is fitted into 400. The bars are left alone, as the callers are reacting to them.
void LayoutEditorWindow::scrollView(int dx, int dy)
{
    if (!transform.valid() || (dx == 0 && dy == 0))
        return;
    const int x = static_cast<int>(double(dx) * transform.view.width() / transform.fitted.width());
    const int y = static_cast<int>(double(dy) * transform.view.height() / transform.fitted.height());
    transform.view.offset(IntPoint(x, y));
    invalidate();
}

int LayoutEditorWindow::onHorizontalScroll(WindowMessage& m)
{
    // Setting the bars during a zoom can report back here; acting on that would shift the view
    // that zoomTo has just chosen.
    if (busy || zooming)
        return 0;
    // The bar passes its new position in wParam, and the view moves by the difference from the
    // last one. barX must be updated afterwards, or the next move would count this distance twice.
    const int position = static_cast<int>(m.wParam);
    scrollView(position - barX, 0);
    barX = position;
    return 0;
}

int LayoutEditorWindow::onVerticalScroll(WindowMessage& m)
{
    if (busy || zooming)
        return 0;
    const int position = static_cast<int>(m.wParam);
    scrollView(0, position - barY);
    barY = position;
    return 0;
}

// Takes a client point, or null for the centre of the view. The point under the pointer becomes
// the new centre.
void LayoutEditorWindow::zoomIn(const IntPoint* point)
{
    const IntPoint centre = point ? toLayout(*point) : transform.view.centre();
    zoomTo(ZoomedView(transform.view, centre, 0.75), true);
}

// At 1.5 this doesn't exactly undo zoomIn: one step in and one out leave the view 0.75 * 1.5 =
// 1.125 times as wide. zoomToPage gives the exact page again.
void LayoutEditorWindow::zoomOut(const IntPoint* point)
{
    const IntPoint centre = point ? toLayout(*point) : transform.view.centre();
    zoomTo(ZoomedView(transform.view, centre, 1.5), true);
}

// Takes a layout point, unlike zoomIn and zoomOut, which take client points. The factor 1.0 keeps
// the zoom, apart from an odd unit lost in halving.
void LayoutEditorWindow::centreOn(const IntPoint& point)
{
    zoomTo(ZoomedView(transform.view, point, 1.0), true);
}

// Fills client even when the pointer is outside and the result is false.
bool LayoutEditorWindow::pointerOver(IntPoint& client)
{
    POINT cursor;
    GetCursorPos(&cursor);
    client = screenToClient(IntPoint(cursor.x, cursor.y));
    IntRect area;
    clientRect(area);
    return area.containsPoint(client);
}

// Zooms around the pointer when it is over the window, otherwise around the centre of the view.
// Centring needs the pointer and does nothing without it.
void LayoutEditorWindow::zoomKey(int command)
{
    IntPoint client;
    const bool over = pointerOver(client);
    switch (command) {
    case LayoutCmdZoomIn: zoomIn(over ? &client : nullptr); break;
    case LayoutCmdZoomOut: zoomOut(over ? &client : nullptr); break;
    case LayoutCmdZoomPage: zoomToPage(); break;
    case LayoutCmdCentre:
        if (over)
            centreOn(toLayout(client));
        break;
    default: break;
    }
}

void LayoutEditorWindow::zoomToPage()
{
    zoomTo(page, true);
}

// Opens a copy of the field for each cell that names one and renews the cells' elements. Call it
// after setLayout and before the next paint, because paint clears the field id of a cell that has
// no placed copy.
int LayoutEditorWindow::rebuildFields()
{
    DropTarget::clear();
    if (!shown)
        return 0;
    for (LayoutCell* cell : shown->cells) {
        if (cell->fieldId > 0)
            if (ReportField* copy = GetTableRegistry().openCopy(cell->fieldId)) {
                copy->placeholder = 1;
                fields.insertAt(copy);
            }
        cell->makeElement(nullptr);
    }
    invalidate();
    return fields.count();
}

void LayoutEditorWindow::removeField(int fieldId)
{
    const int index = placedIndex(fieldId);
    if (index < 0)
        return;
    // The copy is deleted here, then its pointer is taken out of the list. Nothing may look
    // through the list between the two lines.
    delete fields.at(index);
    fields.removeAt(index, false);
}

int LayoutEditorWindow::tooltipText(String& out, const IntPoint& point)
{
    if (!shown || busy || zooming)
        return 0;
    const int index = shown->cellIndexAt(toLayout(point));
    if (index < 0)
        return 0;
    const LayoutCell* cell = shown->cells.at(index);
    const int placed = cell->fieldId > 0 ? placedIndex(cell->fieldId) : -1;
    const auto* field = placed >= 0 ? dynamic_cast<const ReportField*>(fields.at(placed)) : nullptr;
    // The caption comes first, then the field's name if the caption is empty, then a fixed text
    // for a cell without a placed field.
    out = field ? (field->captionText.isEmpty() ? field->name : field->captionText) : String(Text(TextNoField));
    // onMouseMove compares with this point, so the tip goes when the pointer really moves and not
    // on a mouse message for the same place.
    tipPoint = point;
    return 1;
}

// The cell is ignored and the whole window redrawn.
void LayoutEditorWindow::redrawCell(const LayoutCell*)
{
    invalidate();
}

// Paints from the back forwards: window background, paper, printable area, label, grid dots,
// fields, outlines. Each fill covers part of what came before, so the order can't be changed.
int LayoutEditorWindow::paint(WindowMessage&)
{
    DrawContext* dc = drawContext();
    IntRect client;
    clientRect(client);
    HDC h = dc ? dc->hdc() : nullptr;
    if (!h)
        return 1;
    // Done in client pixels, before the mapping is set. It also leaves a plain background when
    // there is no printer or layout to show.
    FillArea(h, client, GetSysColor(COLOR_APPWORKSPACE));
    if (!reference || !reference->hasDevice() || !transform.valid() || !shown)
        return 1;
    // From here to the reset at the end, coordinates are printer pixels, and the mapping scales
    // them by the same two rectangles that toLayout and toClient use.
    dc->setMapMode(MM_ANISOTROPIC);
    dc->setWindowOrigin(transform.view.topLeft());
    dc->setWindowExtent(IntPoint(transform.view.width(), transform.view.height()));
    dc->setViewportOrigin(transform.fitted.topLeft());
    dc->setViewportExtent(IntPoint(transform.fitted.width(), transform.fitted.height()));

    const IntPoint printable(GetDeviceCaps(reference->hdc(), HORZRES), GetDeviceCaps(reference->hdc(), VERTRES));
    const IntRect printArea(0, 0, printable.x, printable.y);
    const IntPoint physical = reference->physicalSize();
    const IntPoint offset = reference->physicalOffset();
    if (physical.x > printable.x || physical.y > printable.y) {
        // The printable area starts at 0, 0, so the paper begins at minus the offset. Paper of
        // 2480 x 3508 with an offset of 40, 54 reaches from -40 to 2440 and from -54 to 3454. The
        // part that can't be printed is hatched.
        const IntRect paper(-offset.x, -offset.y, physical.x - offset.x, physical.y - offset.y);
        HBRUSH hatch = CreateHatchBrush(HS_DIAGCROSS, GetSysColor(COLOR_BTNFACE));
        FillArea(h, paper, RGB(255, 255, 255));
        FillAround(h, paper, printArea, hatch);
        DeleteObject(hatch);
    }
    FillArea(h, printArea, RGB(192, 192, 192));
    const IntRect pageArea = reference->pageRect();
    if (!pageArea.equals(printArea)) {
        HPEN red = CreatePen(PS_SOLID, 0, RGB(255, 0, 0));
        HGDIOBJ old = SelectObject(h, red);
        Outline(h, pageArea);
        SelectObject(h, old);
        DeleteObject(red);
    }
    const IntRect target = shown->target;
    FillArea(h, target, RGB(255, 255, 255));
    // The first grid step, 1 x 1, means no grid and draws no dots.
    if (gridStep.x > 1 && gridStep.y > 1) {
        const COLORREF dot = GetSysColor(COLOR_APPWORKSPACE);
        for (int y = target.top; y < target.bottom; y += gridStep.y)
            for (int x = target.left; x < target.right; x += gridStep.x)
                SetPixel(h, x, y, dot);
    }

    dc->setBkMode(TRANSPARENT);
    double cell[2] = {charCell[0], charCell[1]};
    if (cell[0] <= 0 || cell[1] <= 0) {
        // Ten points of the printer when the owner gave no character cell.
        cell[1] = 10.0 / 72.0 * reference->dpiY();
        cell[0] = cell[1] / 2;
    }
    for (int i = 0; i < shown->cellCount(); ++i) {
        LayoutCell* layoutCell = shown->cells.at(i);
        if (layoutCell->fieldId < 1)
            continue;
        const int placed = placedIndex(layoutCell->fieldId);
        auto* field = placed >= 0 ? dynamic_cast<ReportField*>(fields.at(placed)) : nullptr;
        if (!field || !layoutCell->element) {
            // A cell whose field is not placed here shows nothing and keeps nothing.
            layoutCell->fieldId = 0;
            continue;
        }
        const IntRect rect = shown->cellRect(i);
        double size[2] = {cell[0], cell[1]};
        // With a fixed number of columns the character width follows from the label, and the
        // height is twice that, corrected for unequal resolutions. A target of 1200 with 40
        // columns at 300 x 600 dpi gives 30 wide and 2 * 2 * 30 = 120 high.
        if (columns > 0) {
            size[0] = double(target.width()) / columns;
            size[1] = double(reference->dpiY()) / reference->dpiX() * 2.0 * size[0];
        }
        Font* font = layoutCell->element->makeFont(size, reference);
        if (font)
            dc->pushFont(font);
        // The screen draws what the printer measures.
        field->prepareDraw(rect, reference, layoutCell->element, true);
        field->drawWithStyle(dc, rect, layoutCell->element);
        // The font is popped before it is deleted, so that the DC no longer holds it.
        if (font) {
            dc->popFont();
            delete font;
        }
    }
    if (editable)
        drawOutlines(*dc);
    // Puts the DC back to client pixels with its origins at 0.
    dc->setMapMode(MM_TEXT);
    dc->setWindowOrigin(IntPoint(0, 0));
    dc->setViewportOrigin(IntPoint(0, 0));
    return 1;
}

int LayoutEditorWindow::onButtonDown(WindowMessage& m)
{
    // A press on a guide is left to the base class, which drags the guide. One on a cell captures
    // the mouse even if the cell is empty, but starts a field drag only when a placed copy belongs
    // to it.
    if (m.message == WM_LBUTTONDOWN && !dragging && !picking && !hotGuide && shown) {
        SetFocus(handle());
        const IntPoint client = ClientPointOf(m.lParam);
        const int index = shown->cellIndexAt(toLayout(client));
        if (index >= 0) {
            picking = true;
            SetCapture(handle());
            const int placed = placedIndex(shown->cells.at(index)->fieldId);
            if (shown->cells.at(index)->fieldId > 0 && placed >= 0)
                startDrag(fields.at(placed), client);
        }
    }
    // When editable, the base still gets the press and frames the cell, so both can happen on one
    // click.
    return editable ? LabelLayoutEditor::onButtonDown(m) : 1;
}

int LayoutEditorWindow::onMouseMove(WindowMessage& m)
{
    const IntPoint client = ClientPointOf(m.lParam);
    if (tips && (client.x != tipPoint.x || client.y != tipPoint.y))
        tips->pop();
    if (!picking)
        return editable ? LabelLayoutEditor::onMouseMove(m) : 0;
    // The registry is given screen coordinates, since a field may be dragged to another window,
    // such as the remove target.
    if (GetTableRegistry().dragObject)
        GetTableRegistry().dragMove(clientToScreen(client));
    return 1;
}

int LayoutEditorWindow::onButtonUp(WindowMessage& m)
{
    if (m.message == WM_LBUTTONUP && picking) {
        // Cleared before ReleaseCapture: the WM_CAPTURECHANGED it sends would otherwise make
        // onMessage end the drag at a far-off point before the real drop below.
        picking = false;
        ReleaseCapture();
        const IntPoint screen = clientToScreen(ClientPointOf(m.lParam));
        if (GetTableRegistry().dragObject)
            GetTableRegistry().drop(screen);
    }
    // The base also needs the release, to erase the frame it drew around the cell on the press.
    return editable ? LabelLayoutEditor::onButtonUp(m) : 1;
}

int LayoutEditorWindow::onMessage(WindowMessage& m)
{
    // A new size keeps the same part of the layout in view. Before the first zoom the view has no
    // width and there is nothing to refit. A size change that comes from setting the bars must not
    // set them again.
    if (m.message == WM_SIZE && transform.view.width() > 0)
        zoomTo(transform.view, !busy && zooming == 0);
    if (m.message == WM_MOUSEWHEEL) {
        // Only the direction of the wheel counts: a message zooms one step around the centre of
        // the view, however far the wheel was turned.
        const short turn = static_cast<short>(HIWORD(m.wParam));
        if (turn > 0)
            zoomIn(nullptr);
        else
            zoomOut(nullptr);
        return 1;
    }
    if (m.message == WM_CAPTURECHANGED && picking && reinterpret_cast<HWND>(m.lParam) != handle()) {
        picking = false;
        // The capture was lost during a field drag, so the registry is given a point far outside
        // the screen instead of being left with the drag open.
        GetTableRegistry().drop(IntPoint(-32000, -32000));
    }
    return LabelLayoutEditor::onMessage(m);
}

int LayoutEditorWindow::fillContextMenu(HMENU menu, const IntPoint& at)
{
    if (!editable || dragging || hotGuide)
        return 0;
    HMENU grids = CreatePopupMenu();
    // The command is the step's index added to LayoutCmdGridFirst, and runCommand subtracts it
    // again. The grid in use is ticked.
    for (int i = 0; i < int(steps.size()); ++i)
        AppendMenuA(grids, MF_STRING | (i == grid ? MF_CHECKED : 0), LayoutCmdGridFirst + i,
                    Text(i == 0 ? TextGridNone : TextGridFirst + i - 1));
    // The submenu now belongs to menu, and the DestroyMenu call in onContextMenu frees both.
    AppendMenuA(menu, MF_POPUP, reinterpret_cast<UINT_PTR>(grids), Text(TextGrid));
    const struct {
        int command, text;
        const char* key;
    } zooms[] = {{LayoutCmdZoomIn, TextZoomIn, "F3"}, {LayoutCmdZoomOut, TextZoomOut, "F4"},
                 {LayoutCmdZoomPage, TextZoomPage, "F5"}};
    for (const auto& zoom : zooms) {
        String item;
        item.format("%s\t[%s]", Text(zoom.text), zoom.key);
        AppendMenuA(menu, MF_STRING, zoom.command, item.c_str());
    }
    AppendMenuA(menu, MF_SEPARATOR, 0, nullptr);
    // The base sets menuPoint only when it adds its entries. Outside the label it adds none, and
    // the point is recorded here; the grid and zoom entries still make the menu worth showing.
    if (!LabelLayoutEditor::fillContextMenu(menu, at))
        menuPoint = at;
    return 1;
}

// Handles grid and zoom and passes the rest to the base. A grid command without a matching step is
// still reported as handled, but chooseGrid leaves the grid alone.
bool LayoutEditorWindow::runCommand(int command)
{
    if (command >= LayoutCmdGridFirst && command <= LayoutCmdGridLast) {
        chooseGrid(command - LayoutCmdGridFirst);
        return true;
    }
    switch (command) {
    case LayoutCmdZoomIn: zoomIn(nullptr); return true;
    case LayoutCmdZoomOut: zoomOut(nullptr); return true;
    case LayoutCmdZoomPage: zoomToPage(); return true;
    default: return LabelLayoutEditor::runCommand(command);
    }
}

// A field may go into a cell that has none. A point in an occupied cell, or outside the cells of a
// split label, is refused.
bool LayoutEditorWindow::accepts(ReportFieldBase* object, const IntPoint& point)
{
    if (!object || !shown)
        return false;
    const IntPoint at = toLayout(point);
    const int index = shown->cellIndexAt(at);
    if (index >= 0)
        return shown->cells.at(index)->fieldId <= 0;
    // A layout not split yet takes the field over the whole label.
    return shown->cellCount() == 0 && shown->cellRect(-1).containsPoint(at);
}

// Takes ownership of copy: it ends up either in fields or deleted.
void LayoutEditorWindow::drop(ReportFieldBase* copy, const IntPoint& point)
{
    const IntPoint at = toLayout(point);
    int index = shown ? shown->cellIndexAt(at) : -1;
    if (shown && index < 0 && shown->cellCount() == 0) {
        // The first field on an unsplit label needs a cell to live in, so one is made with the
        // four default guides as its edges. It is the first in the list, hence index 0.
        auto* whole = shown->cells.insertAt(new LayoutCell());
        for (int edge = 0; edge < 4; ++edge)
            whole->guides[edge] = shown->defaultGuide(edge);
        index = 0;
    }
    LayoutCell* cell = shown ? shown->cells.at(index) : nullptr;
    if (!cell || cell->fieldId > 0) {
        delete copy;
        return;
    }
    cell->fieldId = copy->id;
    cell->makeElement(nullptr);
    copy->placeholder = 1;
    fields.insertAt(copy);
    redrawCell(cell);
}

// A move inside the window needs no second field: the placed one stays in fields and just changes
// cells, so copy is deleted whatever happens next.
void LayoutEditorWindow::moveWithin(ReportFieldBase*, const IntPoint& start, ReportFieldBase* copy, const IntPoint& point)
{
    delete copy;
    if (!shown)
        return;
    LayoutCell* from = shown->cells.at(shown->cellIndexAt(toLayout(start)));
    LayoutCell* to = shown->cells.at(shown->cellIndexAt(toLayout(point)));
    if (!from || !to || from == to || to->fieldId > 0)
        return;
    // Id and element move together, so the field keeps its formatting. The target has no field, so
    // the swap leaves the starting cell empty.
    std::swap(from->fieldId, to->fieldId);
    std::swap(from->element, to->element);
    redrawCell(from);
}

// Called with the place where the drag began, which leads to the cell to empty. A source that is
// not one of this window's copies is ignored.
void LayoutEditorWindow::removed(ReportFieldBase* source, const IntPoint& start)
{
    const int placed = fields.indexOf(source);
    if (placed < 0 || !shown)
        return;
    if (LayoutCell* cell = shown->cells.at(shown->cellIndexAt(toLayout(start)))) {
        cell->fieldId = 0;
        cell->makeElement(nullptr);
        redrawCell(cell);
    }
    delete fields.at(placed);
    fields.removeAt(placed, false);
}

// ---- the field tree

ReportFieldTree::ReportFieldTree(Window* parent, int controlId) : TreeView(parent, controlId), DropTarget(this) {}

ReportFieldTree::~ReportFieldTree()
{
    DropTarget::window = nullptr;
}

// Adds a top-level heading and makes it the group that following drop calls add their fields
// under.
void ReportFieldTree::setRootCaption(const char* text)
{
    group = insertItem(new TreeItem(this, text, -1, nullptr), nullptr, nullptr, false, false);
}

// Fields can't be dropped on the tree with the mouse; fill calls drop directly to put them in.
bool ReportFieldTree::accepts(ReportFieldBase*, const IntPoint&)
{
    return false;
}

void ReportFieldTree::drop(ReportFieldBase* copy, const IntPoint&)
{
    if (!copy)
        return;
    const String caption = ShownFieldName(*copy);
    auto* item = new TreeItem(this, caption.c_str(), -1, copy);
    // Owns copy from the start: only a field with flagsWord 1 whose item could be inserted is
    // kept, and otherwise both the item and the copy are deleted.
    if (copy->flagsWord == 1 && insertItem(item, group, nullptr, false, false))
        fields.insertAt(copy);
    else {
        delete item;
        delete copy;
    }
}

// The tree is a stock of fields to drag from, so a field dragged away stays listed and only the
// selection is cleared.
void ReportFieldTree::removed(ReportFieldBase*, const IntPoint&)
{
    select(nullptr);
}

void ReportFieldTree::emptyTree()
{
    // The items go before the copies, since their data points to them. group pointed to one of the
    // deleted items and is reset.
    deleteAll();
    DropTarget::clear();
    group = nullptr;
}

// The table is a run of groups, each a heading id followed by field ids and a 0, with another 0
// after the last group. {5, 11, 12, 0, 6, 13, 0, 0} gives headings 5 and 6 with two fields and
// one.
int ReportFieldTree::fill(const int* table)
{
    emptyTree();
    if (!table)
        return 0;
    int added = 0;
    TreeItem* first = nullptr;
    while (*table) {
        setRootCaption(FieldGroupHeading(*table++).c_str());
        if (!first)
            first = root();
        for (; *table; ++table)
            if (ReportField* field = GetTableRegistry().openCopy(*table)) {
                // drop may delete the field instead of listing it, so the count is taken from how
                // the list grew.
                const int before = fields.count();
                drop(field, IntPoint());
                added += fields.count() - before;
            }
        ++table;
    }
    if (first)
        expand(first);
    return added;
}

int ReportFieldTree::onNotify(WindowMessage& m)
{
    auto* header = reinterpret_cast<NMHDR*>(m.lParam);
    if (header && header->hwndFrom == handle() && header->code == TVN_BEGINDRAGA) {
        auto* notice = reinterpret_cast<NMTREEVIEWA*>(m.lParam);
        TreeItem* item = itemOf(notice->itemNew.hItem);
        auto* field = item ? static_cast<ReportFieldBase*>(item->data) : nullptr;
        // A heading carries no field, so dragging one starts nothing.
        if (field && fields.indexOf(field) >= 0) {
            startDrag(field, IntPoint(1, 1));
            capturing = true;
            // The tree itself follows the drag from here on: with the capture, moves and the
            // release come to onMessage even over other windows.
            SetCapture(handle());
        }
        return 1;
    }
    return TreeView::onNotify(m);
}

int ReportFieldTree::onMessage(WindowMessage& m)
{
    if (capturing && (m.message == WM_MOUSEMOVE || m.message == WM_LBUTTONUP)) {
        const IntPoint screen = clientToScreen(ClientPointOf(m.lParam));
        if (m.message == WM_MOUSEMOVE)
            GetTableRegistry().dragMove(screen);
        else {
            // Cleared first, because ReleaseCapture sends WM_CAPTURECHANGED, and the branch below
            // would then end the drag before it reaches its real drop point.
            capturing = false;
            ReleaseCapture();
            GetTableRegistry().drop(screen);
            select(nullptr);
        }
        return 1;
    }
    if (m.message == WM_CAPTURECHANGED && capturing) {
        capturing = false;
        GetTableRegistry().drop(IntPoint(-32000, -32000));
    }
    return TreeView::onMessage(m);
}

// ---- the remove target

FieldRemoveTarget::FieldRemoveTarget(Window* parent, LayoutRule* rule, const char* text)
    : Panel(parent, rule, WS_CHILD | WS_VISIBLE | WS_BORDER, 0), DropTarget(this), caption(text ? text : "")
{
}

FieldRemoveTarget::~FieldRemoveTarget()
{
    DropTarget::window = nullptr;
}

int FieldRemoveTarget::paint(WindowMessage&)
{
    DrawContext* dc = drawContext();
    HDC h = dc ? dc->hdc() : nullptr;
    if (!h)
        return 1;
    IntRect client;
    clientRect(client);
    FillArea(h, client, GetSysColor(COLOR_BTNFACE));
    // A system icon and a stock font are shared objects, so neither is freed here.
    HICON icon = LoadIcon(nullptr, IDI_HAND);
    const int iconSize = GetSystemMetrics(SM_CXICON);
    // The icon is centred 2 pixels from the top with the caption 4 pixels below its size: in a
    // client 100 wide, a 32 pixel icon starts at x 34 and the text at y 36.
    DrawIcon(h, (client.width() - iconSize) / 2, 2, icon);
    SetBkMode(h, TRANSPARENT);
    SetTextColor(h, RGB(0, 0, 0));
    HGDIOBJ old = SelectObject(h, GetStockObject(DEFAULT_GUI_FONT));
    RECT text{client.left, client.top + iconSize + 4, client.right, client.bottom};
    DrawTextA(h, caption.c_str(), -1, &text, DT_CENTER | DT_TOP | DT_SINGLELINE);
    SelectObject(h, old);
    return 1;
}
