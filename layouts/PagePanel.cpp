/*
 * Maps one printer page onto a panel window and paints, zooms, pans and prints it. The sizes of
 * printer, screen and client area are turned, with a scale and an origin, into pixel rectangles,
 * and updateMapping loads these into the draw context so that painting works in page units.
 * Zooming and centring test the outcome first, then store scale or origin, which take effect with
 * refresh. Scrolling shifts the loaded viewport directly. Printing hides the window while a print
 * job runs and puts the page shown before back afterwards.
 */
#include "layouts/PagePanel.h"

#include "controls/ScrollBar.h"
#include "framework/Dialog.h"
#include "framework/DrawContext.h"
#include "framework/GdiObject.h"
#include "layouts/PrintJob.h"
#include "layouts/PrinterDC.h"

#include <windows.h>

#include <algorithm>
#include <memory>

namespace {

// Cursors over the page, and while a button is held to zoom in or out; they live with the program's other
// cursors in the database layer's resources.
constexpr int ZoomCursorId = 1004;
constexpr int ZoomInCursorId = 1005;
constexpr int ZoomOutCursorId = 1006;
// A page smaller than this on screen can no longer be found; larger ones overflow the older GDI.
constexpr int SmallestPage = 65;
constexpr int LargestPage = 32767;

// Answers a cursor the caller must delete. A missing or invalid resource is replaced by the system
// cursor, so the result is never null.
Cursor* resourceCursor(int id, const char* fallback)
{
    Cursor* cursor = Cursor::constructFromResource(ResourceRef(id));
    if (cursor && cursor->isValid())
        return cursor;
    delete cursor;
    return new Cursor(fallback);
}

} // namespace

// One reading of the sizes, taken anew for each calculation so that a changed printer or window
// size is never missed. The zero defaults matter: without a device measure stops early and the
// client size stays 0.
struct PagePanel::Metrics {
    double printerPerMmX = 0;
    double printerPerMmY = 0;
    int printableWidth = 0;  // device units
    int printableHeight = 0;
    IntPoint physical;       // device units
    IntPoint offset;
    double screenPerMmX = 0;
    double screenPerMmY = 0;
    int clientWidth = 0;
    int clientHeight = 0;
};

PagePanel::PagePanel(Window* parent, LayoutRule* rule, unsigned style, unsigned extendedStyle, PrinterDC* printerDc)
    : Panel(parent, rule, style | WS_HSCROLL | WS_VSCROLL, extendedStyle), printer(printerDc)
{
    workspaceColour = SystemColour(COLOR_APPWORKSPACE);
    borderColour = SystemColour(COLOR_BTNFACE);
    zoomCursor = resourceCursor(ZoomCursorId, IDC_CROSS);
    zoomInCursor = resourceCursor(ZoomInCursorId, IDC_CROSS);
    zoomOutCursor = resourceCursor(ZoomOutCursorId, IDC_CROSS);
    arrowCursor = new Cursor(IDC_ARROW);
    if (ScrollBar* bar = ensureHorizontalScrollBar())
        bar->onScroll(this, &PagePanel::onHorizontalScroll);
    if (ScrollBar* bar = ensureVerticalScrollBar())
        bar->onScroll(this, &PagePanel::onVerticalScroll);
    // This brush lies on the context's stack for the panel's whole life. The panel owns it, so
    // setPageColour and the destructor pop and delete it themselves.
    if (DrawContext* dc = drawContext())
        dc->pushBrush(new Brush(pageColour));
}

PagePanel::~PagePanel()
{
    // GetCapture answers null when no window of the thread has the mouse, which would equal the
    // handle of a panel without a window; hence the second test.
    if (GetCapture() == handle() && handle())
        ReleaseCapture();
    if (DrawContext* dc = drawContext())
        delete dc->popBrush();
    delete zoomCursor;
    delete zoomInCursor;
    delete zoomOutCursor;
    delete arrowCursor;
}

// ---- measures

bool PagePanel::measure(Metrics& out)
{
    HDC device = printer ? printer->hdc() : nullptr;
    if (!device)
        return false;
    // Units per millimetre: a 600 dpi printer gives 600 / 25.4, about 23.62.
    out.printerPerMmX = GetDeviceCaps(device, LOGPIXELSX) / 25.4;
    out.printerPerMmY = GetDeviceCaps(device, LOGPIXELSY) / 25.4;
    out.printableWidth = GetDeviceCaps(device, HORZRES);
    out.printableHeight = GetDeviceCaps(device, VERTRES);
    out.physical = printer->physicalSize();
    out.offset = printer->physicalOffset();
    HDC screen = GetDC(nullptr);
    out.screenPerMmX = GetDeviceCaps(screen, LOGPIXELSX) / 25.4;
    out.screenPerMmY = GetDeviceCaps(screen, LOGPIXELSY) / 25.4;
    ReleaseDC(nullptr, screen);
    IntRect client;
    clientRect(client);
    out.clientWidth = client.width();
    out.clientHeight = client.height();
    return out.printerPerMmX > 0 && out.printerPerMmY > 0;
}

// Puts the logical point at in the middle of the client area and measures the printable area from
// there. In millimetre mode on a 96 dpi screen (3.78 pixels per mm), with a client width of 800,
// scale 1 and at.x = 105, left is 400 - 396.85, cut to 3; a printable width of 200 mm then ends at
// pixel 758.
IntRect PagePanel::viewportFor(const Metrics& metrics, double atScale, const IntPoint& at) const
{
    const double originX = mmMode ? at.x : at.x / metrics.printerPerMmX;
    const double originY = mmMode ? at.y : at.y / metrics.printerPerMmY;
    const int left = static_cast<int>(metrics.clientWidth / 2 - metrics.screenPerMmX * originX * atScale);
    const int top = static_cast<int>(metrics.clientHeight / 2 - metrics.screenPerMmY * originY * atScale);
    const double widthMm = metrics.printableWidth / metrics.printerPerMmX;
    const double heightMm = metrics.printableHeight / metrics.printerPerMmY;
    return IntRect(left, top, static_cast<int>(left + metrics.screenPerMmX * widthMm * atScale),
                   static_cast<int>(top + metrics.screenPerMmY * heightMm * atScale));
}

IntRect PagePanel::physicalFor(const Metrics& metrics, const IntRect& view) const
{
    // Pixels per device unit, taken from the view so that the border follows the same zoom. A view
    // 1200 wide for 4800 printable units gives 0.25: an offset of 120 puts the paper edge 30
    // pixels left of the view, and 5040 physical units become 1260 pixels. The lower limit of 1
    // prevents a division by zero.
    const double unitX = view.width() / static_cast<double>(std::max(1, metrics.printableWidth));
    const double unitY = view.height() / static_cast<double>(std::max(1, metrics.printableHeight));
    const int left = view.left - static_cast<int>(metrics.offset.x * unitX);
    const int top = view.top - static_cast<int>(metrics.offset.y * unitY);
    return IntRect(left, top, left + static_cast<int>(metrics.physical.x * unitX),
                   top + static_cast<int>(metrics.physical.y * unitY));
}

IntPoint PagePanel::toDevice(double xMm, double yMm)
{
    HDC device = printer ? printer->hdc() : nullptr;
    if (!device)
        return IntPoint();
    return IntPoint(static_cast<int>(xMm * GetDeviceCaps(device, LOGPIXELSX) / 25.4),
                    static_cast<int>(yMm * GetDeviceCaps(device, LOGPIXELSY) / 25.4));
}

IntRect PagePanel::rectToDevice(double x1, double y1, double x2, double y2)
{
    // Each corner is converted by itself, not as a position and a size, so rectangles that share
    // an edge in millimetres share it in device units too.
    const IntPoint a = toDevice(x1, y1);
    const IntPoint b = toDevice(x2, y2);
    return IntRect(a.x, a.y, b.x, b.y);
}

// Whole millimetres, cut towards zero. Going there and back can lose one: at 600 dpi toDevice
// turns 10 mm into 236 units, and these come back as 9.
IntPoint PagePanel::toMillimetres(const IntPoint& device)
{
    HDC printerDevice = printer ? printer->hdc() : nullptr;
    const int dpiX = printerDevice ? GetDeviceCaps(printerDevice, LOGPIXELSX) : 0;
    const int dpiY = printerDevice ? GetDeviceCaps(printerDevice, LOGPIXELSY) : 0;
    return IntPoint(dpiX ? static_cast<int>(device.x * 25.4 / dpiX) : 0,
                    dpiY ? static_cast<int>(device.y * 25.4 / dpiY) : 0);
}

IntRect PagePanel::pageRect()
{
    Metrics m;
    if (!measure(m))
        return IntRect();
    if (mmMode)
        return IntRect(0, 0, static_cast<int>(m.printableWidth / m.printerPerMmX),
                       static_cast<int>(m.printableHeight / m.printerPerMmY));
    return IntRect(0, 0, m.printableWidth, m.printableHeight);
}

IntRect PagePanel::physicalPage()
{
    Metrics m;
    if (!measure(m))
        return IntRect();
    if (mmMode)
        return IntRect(static_cast<int>(-m.offset.x / m.printerPerMmX), static_cast<int>(-m.offset.y / m.printerPerMmY),
                       static_cast<int>((m.physical.x - m.offset.x) / m.printerPerMmX),
                       static_cast<int>((m.physical.y - m.offset.y) / m.printerPerMmY));
    // Logical (0, 0) is the corner of the printable area, so the paper starts at negative
    // coordinates: an offset of 100 and a physical width of 5000 give -100 to 4900.
    return IntRect(-m.offset.x, -m.offset.y, m.physical.x - m.offset.x, m.physical.y - m.offset.y);
}

// ---- mapping

void PagePanel::updateMapping(bool updateBars)
{
    DrawContext* dc = drawContext();
    if (!printer || !dc)
        return;
    // Each way out from here must call resumeRedraw to match this.
    suspendRedraw();
    Metrics m;
    const bool measured = measure(m);
    // Back to plain pixels first, so that the early return below leaves no page mapping of an
    // earlier size in the context.
    dc->setMapMode(MM_TEXT);
    dc->setScale(0, 0);
    dc->setWindowOrigin(IntPoint(0, 0));
    dc->setViewportOrigin(IntPoint(0, 0));
    dc->setWindowExtent(IntPoint(m.clientWidth, m.clientHeight));
    dc->setViewportExtent(IntPoint(m.clientWidth, m.clientHeight));
    const IntRect printable = pageRect();
    if (!measured || printable.width() <= 0 || printable.height() <= 0 || m.clientWidth <= 0 || m.clientHeight <= 0) {
        resumeRedraw(false, false);
        return;
    }
    // A cleared flag asks for a default: the centre of the paper, not of the printable area. Paper
    // from -100 to 4900 gives 2400.
    if (!originSet) {
        const IntRect page = physicalPage();
        origin = IntPoint((page.left + page.right) / 2, (page.top + page.bottom) / 2);
        originSet = 1;
    }
    if (!scaleSet) {
        // The paper's size in screen pixels at scale 1. The smaller ratio wins so that both
        // directions fit: paper of 794 by 1123 pixels in a client area of 800 by 600 gives the
        // smaller of 1.01 and 0.53.
        const double wp = m.screenPerMmX * m.physical.x / m.printerPerMmX;
        const double hp = m.screenPerMmY * m.physical.y / m.printerPerMmY;
        scale = wp > 0 && hp > 0 ? std::min((m.clientWidth - 1) / wp, (m.clientHeight - 1) / hp) : 1.0;
        scaleSet = 1;
    }
    viewportRect = viewportFor(m, scale, origin);
    if (viewportRect.width() > 0 && viewportRect.height() > 0) {
        if (mmMode) {
            dc->setMapMode(MM_ISOTROPIC);
            dc->setScale(1.0, 1.0);
        } else {
            // Each axis gets its own factor here, as a printer may have different resolutions
            // across and down. Millimetres are the same both ways, so the isotropic mode serves
            // them.
            dc->setMapMode(MM_ANISOTROPIC);
            dc->setScale(m.printerPerMmX, m.printerPerMmY);
        }
        dc->setWindowOrigin(IntPoint(printable.left, printable.top));
        // The window extent goes before the viewport extent: in MM_ISOTROPIC Windows fits the
        // viewport to the window extent in force. Both count only after the map mode has been set,
        // as MM_TEXT ignores them.
        dc->setWindowExtent(IntPoint(printable.width(), printable.height()));
        dc->setViewportOrigin(IntPoint(viewportRect.left, viewportRect.top));
        dc->setViewportExtent(IntPoint(viewportRect.width(), viewportRect.height()));
        mapped = 1;
    }
    if (updateBars) {
        // Showing or hiding a bar changes the client area and can bring a size message while this
        // runs. The flag makes onSize update the mapping alone, without refitting the page or
        // touching the bars again, and makes the scroll handlers ignore positions set here.
        updatingBars = 1;
        struct Axis {
            ScrollBar* bar;
            int from, to, size;
            int* last;
        } axes[2] = {{horizontalScrollBar(), viewportRect.left, viewportRect.right, m.clientWidth, &barX},
                     {verticalScrollBar(), viewportRect.top, viewportRect.bottom, m.clientHeight, &barY}};
        for (Axis& axis : axes) {
            if (!axis.bar)
                continue;
            // The bar covers the printable area in pixels. With the viewport from -200 to 1000 in
            // a client area of 800, the range is 1200, the visible part 800 and the position 200.
            // When all of it is visible the range is set to nothing.
            const int visibleFrom = std::max(0, axis.from);
            const int visibleTo = std::min(axis.size, axis.to);
            if (visibleFrom == axis.from && visibleTo == axis.to) {
                axis.bar->setScroll(0, 0, 0, 1, true);
                axis.bar->setPosition(0, true, false);
                *axis.last = 0;
            } else {
                axis.bar->setScroll(0, axis.to - axis.from, visibleTo - visibleFrom, 16, true);
                *axis.last = visibleFrom - axis.from;
                axis.bar->setPosition(*axis.last, true, false);
            }
        }
        updatingBars = 0;
    }
    resumeRedraw(false, false);
}

void PagePanel::refresh()
{
    updateMapping(true);
    invalidate(nullptr, true);
}

void PagePanel::fitPage()
{
    // With both flags cleared, updateMapping works out the centre and the fitting scale again.
    originSet = 0;
    scaleSet = 0;
    refresh();
}

void PagePanel::setMillimetreMode(bool on)
{
    // The origin is kept in logical units, whose meaning changes with the mode, so the view is
    // fitted afresh rather than converted.
    mmMode = on ? 1 : 0;
    fitPage();
}

int PagePanel::setZoomPercent(double percent, bool redraw)
{
    Metrics m;
    if (!measure(m) || percent <= 0)
        return 0;
    // Tried out on local values first, so a refusal leaves the scale as it was. 100 percent shows
    // the page at its paper size by the screen's reported resolution.
    const double candidate = percent * 0.01;
    const IntRect view = viewportFor(m, candidate, origin);
    const IntRect page = physicalFor(m, view);
    const IntRect client(0, 0, m.clientWidth, m.clientHeight);
    if (page.width() < SmallestPage || page.height() < SmallestPage || page.width() > LargestPage ||
        page.height() > LargestPage || !page.intersects(client))
        return 0;
    scale = candidate;
    scaleSet = 1;
    if (redraw)
        refresh();
    return 1;
}

int PagePanel::zoomBy(double factor, bool redraw)
{
    // The factor applies to the present scale: 1.5 at scale 0.5 asks for 75 percent. The limits of
    // setZoomPercent hold here too.
    return setZoomPercent(factor * scale * 100.0, redraw);
}

// The point is in logical units of the current mode. It may lie off the page, as long as some of
// the paper stays in the client area.
int PagePanel::centreOn(const IntPoint& p, bool redraw)
{
    Metrics m;
    if (!measure(m))
        return 0;
    const IntRect page = physicalFor(m, viewportFor(m, scale, p));
    if (!page.intersects(IntRect(0, 0, m.clientWidth, m.clientHeight)))
        return 0;
    origin = p;
    originSet = 1;
    if (redraw)
        refresh();
    return 1;
}

Colour PagePanel::replaceColour(Colour& slot, Colour colour, bool redraw)
{
    const Colour previous = slot;
    slot = colour;
    if (redraw)
        invalidate(nullptr, true);
    return previous;
}

Colour PagePanel::setWorkspaceColour(Colour colour, bool redraw)
{
    return replaceColour(workspaceColour, colour, redraw);
}

Colour PagePanel::setBorderColour(Colour colour, bool redraw)
{
    return replaceColour(borderColour, colour, redraw);
}

Colour PagePanel::setFrameColour(Colour colour, bool redraw)
{
    return replaceColour(frameColour, colour, redraw);
}

Colour PagePanel::setPageColour(Colour colour, bool redraw)
{
    // The page brush must be on top of the stack here, so code that pushes a brush while painting
    // has to pop it again before it returns.
    if (DrawContext* dc = drawContext()) {
        delete dc->popBrush();
        dc->pushBrush(new Brush(colour));
    }
    return replaceColour(pageColour, colour, redraw);
}

// ---- painting

int PagePanel::eraseBackground(WindowMessage&)
{
    DrawContext* dc = drawContext();
    if (!dc || !handle())
        return 0;
    // The first erase sets up the mapping if nothing has done so before. Without a printer device
    // the panel stays plain workspace colour.
    if (printer && printer->hasDevice() && !mapped)
        updateMapping(true);
    IntRect client;
    clientRect(client);
    Brush workspace(workspaceColour);
    Metrics m;
    if (!mapped || !measure(m)) {
        dc->fillRect(client, &workspace);
        return 1;
    }
    // The client area in logical units of the page.
    const IntPoint a = dc->deviceToLogical(IntPoint(client.left, client.top));
    const IntPoint b = dc->deviceToLogical(IntPoint(client.right, client.bottom));
    const IntRect clientLogical(a.x, a.y, b.x, b.y);
    const IntRect physical = physicalPage();
    const IntRect printable = pageRect();
    dc->fillOutside(clientLogical, physical, &workspace);
    Brush page(pageColour);
    const bool band = physical.width() > printable.width() || physical.height() > printable.height();
    if (band) {
        dc->fillRect(physical, &page);
        Brush* hatch = Brush::constructHatch(borderColour, HS_DIAGCROSS);
        // Transparent mode keeps the gaps between the hatch lines in the page colour laid down
        // just before; in opaque mode they would be filled with the context's background colour.
        const int oldMode = dc->setBkMode(TRANSPARENT);
        dc->fillOutside(physical, printable, hatch);
        dc->setBkMode(oldMode);
        delete hatch;
    }
    dc->fillRect(printable, &page);
    Pen frame(frameColour);
    dc->pushPen(&frame);
    // The null brush makes the rectangles below outlines; with the page brush on the stack they
    // would paint over what they enclose.
    Brush* hollow = Brush::constructStock(NULL_BRUSH);
    dc->pushBrush(hollow);
    // The printer gives the margins in device units, which are the logical units of the default
    // mode only.
    IntRect margins = printer->pageRect();
    if (mmMode) {
        const IntPoint from = toMillimetres(IntPoint(margins.left, margins.top));
        const IntPoint to = toMillimetres(IntPoint(margins.right, margins.bottom));
        margins = IntRect(from.x, from.y, to.x, to.y);
    }
    dc->rectangle(margins);
    if (band) {
        dc->rectangle(physical);
        dc->rectangle(printable);
    }
    // The brush and the pen must leave the stack before they are destroyed: hollow is deleted here
    // and frame ends with the function.
    dc->popBrush();
    dc->popPen();
    delete hollow;
    return 1;
}

// Sets the current page so that a derived panel's painting can tell which page is wanted. The view
// fields describe the screen, so they are saved and put back round the drawing; the page number is
// not, and print restores that.
void PagePanel::printPage(int page)
{
    currentPage = page;
    const double savedScale = scale;
    const IntPoint savedOrigin = origin;
    const int savedMapped = mapped, savedOriginSet = originSet, savedScaleSet = scaleSet;
    DrawContext* dc = drawContext();
    if (dc) {
        const IntPoint size = dc->size();
        scale = 1.0;
        origin = IntPoint(size.x / 2, size.y / 2);
        dc->setTextColor(Colour(0, 0, 0));
        dc->setBkColor(Colour(255, 255, 255));
        WindowMessage record(handle(), 0, 0, WM_PAINT);
        paint(record);
    }
    scale = savedScale;
    origin = savedOrigin;
    mapped = savedMapped;
    originSet = savedOriginSet;
    scaleSet = savedScaleSet;
}

void PagePanel::printingFinished() {}

int PagePanel::print(const char* docName, bool withProgress, StandInDialog* progress)
{
    if (!printer || !printer->hasDevice())
        return 0;
    // A dialog passed without withProgress is ignored.
    if (!withProgress)
        progress = nullptr;
    // Hidden for the run: neither input nor a repaint may reach the panel while the printer is its context.
    const bool visible = handle() && IsWindowVisible(handle());
    if (visible)
        ShowWindow(handle(), SW_HIDE);
    std::unique_ptr<PrintProgressDialog> ownDialog;
    if (withProgress && !progress) {
        ownDialog = std::make_unique<PrintProgressDialog>(this);
        ownDialog->run(0);
        progress = ownDialog.get();
    }
    const int shownPage = currentPage;
    int printed;
    {
        // The block ends the job before the dialog it reports to is destroyed below.
        PrintJob job(this, printer, docName, progress, spooler);
        job.firstPage = firstPage;
        job.lastPage = lastPage;
        job.copies = std::max(1, copies);
        printed = job.run();
    }
    ownDialog.reset();
    // printPage has moved the page number on through the run.
    currentPage = shownPage;
    if (visible) {
        ShowWindow(handle(), SW_SHOW);
        invalidate(nullptr, true);
    }
    return printed;
}

// ---- size, mouse and scrolling

int PagePanel::onSize(WindowMessage&)
{
    // This size change comes from the bars being set in updateMapping, so the zoom and centre are
    // kept. Other size changes give them up and fit the whole page again.
    if (updatingBars) {
        updateMapping(false);
        return 0;
    }
    originSet = 0;
    scaleSet = 0;
    updateMapping(true);
    invalidate(nullptr, true);
    return 0;
}

// The right and bottom edges lie outside, and so does the hatched border of the paper.
bool PagePanel::inPrintableArea(const IntPoint& clientPoint)
{
    return mapped && clientPoint.x >= viewportRect.left && clientPoint.x < viewportRect.right &&
           clientPoint.y >= viewportRect.top && clientPoint.y < viewportRect.bottom;
}

void PagePanel::showCursor(Cursor* cursor)
{
    if (!cursor || cursor == shownCursor)
        return;
    // Remembered so that a moving mouse does not set the same cursor over and over.
    shownCursor = cursor;
    SetCursor(cursor->hcursor());
}

int PagePanel::onMouseMove(WindowMessage& m)
{
    if (!mapped || dragging)
        return 0;
    const IntPoint at(static_cast<short>(LOWORD(m.lParam)), static_cast<short>(HIWORD(m.lParam)));
    showCursor(inPrintableArea(at) ? zoomCursor : arrowCursor);
    return 0;
}

int PagePanel::onButtonDown(WindowMessage& m)
{
    setFocus(false);
    const IntPoint at(static_cast<short>(LOWORD(m.lParam)), static_cast<short>(HIWORD(m.lParam)));
    // Only the left and right buttons zoom: the middle one is left to auto-scrolling.
    if (!mapped || m.isButton(3) || !inPrintableArea(at) || m.isDoubleClick())
        return 0;
    // With the capture the release arrives here even if the mouse has left the panel by then.
    SetCapture(handle());
    dragging = 1;
    showCursor(m.isButton(2) ? zoomOutCursor : zoomInCursor);
    return 1;
}

int PagePanel::onButtonUp(WindowMessage& m)
{
    if (!mapped || !dragging || m.isDoubleClick())
        return 0;
    // The casts to short keep the sign: a release 5 pixels left of the panel arrives as 65531 and
    // must read as -5. Such a release, or one off the printable area, zooms nothing and beeps.
    const IntPoint at(static_cast<short>(LOWORD(m.lParam)), static_cast<short>(HIWORD(m.lParam)));
    bool changed = false;
    if (inPrintableArea(at)) {
        DrawContext* dc = drawContext();
        // The point is read through the mapping still on screen. Zoom and centre are then stored
        // without a redraw, so one refresh shows both. If the zoom is at its limit the click can
        // still centre the page.
        const IntPoint logical = dc ? dc->deviceToLogical(at) : IntPoint();
        changed = zoomBy(m.isButton(2) ? 0.75 : 1.5, false) != 0;
        changed = centreOn(logical, false) != 0 || changed;
    }
    ReleaseCapture();
    dragging = 0;
    // Forgotten so that the next mouse move sets its cursor again in place of the press cursor.
    shownCursor = nullptr;
    if (changed)
        refresh();
    else
        WarningBeep(300, 800);
    return 1;
}

int PagePanel::onWheelZoom(bool towardsUser, int)
{
    // One step for each call, whatever the amount. A step each way does not quite cancel out: 1.05
    // * 0.95 is 0.9975.
    zoomBy(towardsUser ? 1.05 : 0.95, true);
    return 1;
}

void PagePanel::scrollBy(int dx, int dy)
{
    DrawContext* dc = drawContext();
    if (!mapped || !dc || (dx == 0 && dy == 0))
        return;
    // A positive distance moves the page left or up: going from bar position 200 to 260 takes the
    // viewport's left edge from -200 to -260. The context's origin must follow before the
    // uncovered strip is repainted, or the strip would not join the pixels moved.
    viewportRect = IntRect(viewportRect.left - dx, viewportRect.top - dy, viewportRect.right - dx,
                           viewportRect.bottom - dy);
    dc->setViewportOrigin(IntPoint(viewportRect.left, viewportRect.top));
    if (handle()) {
        ScrollWindowEx(handle(), -dx, -dy, nullptr, nullptr, nullptr, nullptr, SW_INVALIDATE | SW_ERASE);
        update();
    }
}

int PagePanel::onHorizontalScroll(WindowMessage& m)
{
    if (updatingBars)
        return 0;
    const int position = static_cast<int>(m.wParam);
    // The bar reports an absolute position, and the page moves by the difference from the last
    // one.
    scrollBy(position - barX, 0);
    barX = position;
    return 0;
}

int PagePanel::onVerticalScroll(WindowMessage& m)
{
    if (updatingBars)
        return 0;
    const int position = static_cast<int>(m.wParam);
    scrollBy(0, position - barY);
    barY = position;
    return 0;
}
