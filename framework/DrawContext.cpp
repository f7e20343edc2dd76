/*
 * Acquires a GDI device context when drawing starts, loads it with the state kept in the object,
 * and puts the device's own objects back when drawing ends. Setters record the new value and pass
 * it on only while a device is held; the next outermost begin applies what was recorded, unless it
 * is asked to read the device's state instead. Pushes and pops follow the same scheme, with one
 * saved handle per kind of object for what the device held before. Objects with no better source
 * of a device share one display context through a borrow and return pair. The free functions at
 * the end keep coordinates within a limit and convert font sizes.
 */
#include "framework/DrawContext.h"

#include "foundation/Hooks.h"
#include "framework/Application.h"
#include "framework/GdiObject.h"
#include "framework/Window.h"

#include <windows.h>

#include <float.h>

#include <cstdlib>
#include <cstring>

namespace {

// -1 means no override. 0 is a real override and means no limit, so tests against this value must
// use >= 0.
int limitOverride = -1;

// Counts as one begin on the context, so it nests inside a drawing already under way and must be
// matched by EndForFonts. The handle may be null if no device could be had.
HDC BeginForFonts(DrawContext* context)
{
    context->begin();
    return context->hdc();
}

void EndForFonts(DrawContext* context)
{
    context->end();
}

// The font enumeration of the foundation reaches a context's device through these.
void InstallFoundationHooks()
{
    FoundationHooks& hooks = TheFoundationHooks();
    hooks.beginDrawing = &BeginForFonts;
    hooks.endDrawing = &EndForFonts;
}

Colour FromColorRef(COLORREF value)
{
    // CLR_INVALID is how GDI reports failure. It is turned into the default colour here so that it
    // does not reach fromValue as if it were a colour.
    return value == CLR_INVALID ? Colour() : Colour::fromValue(value);
}

// One display device context, kept open and lent to one plain context at a time on the thread that
// opened it: opening the display costs Wine several server round trips, and measuring text or making
// bitmaps opens it thousands of times (half the time of opening a part editor). Its state is saved as
// it is lent and restored as it comes back, so every borrower finds it as freshly opened.
struct LentDisplayDc {
    HDC dc = nullptr;
    // The thread that opened dc. Other threads do not get this context but one of their own.
    DWORD thread = 0;
    // The level SaveDC answered. Restoring to this exact level also undoes any further SaveDC
    // calls a borrower left open.
    int savedLevel = 0;
    bool lent = false;
};

LentDisplayDc& TheLentDisplayDc()
{
    static LentDisplayDc lent;
    return lent;
}

// Answers the shared context if it is free, belongs to this thread and could be saved; otherwise a
// newly created one. The caller cannot tell which it got, so it must hand the result to
// ReturnDisplayDc rather than delete it.
HDC BorrowDisplayDc()
{
    LentDisplayDc& lent = TheLentDisplayDc();
    if (!lent.dc) {
        lent.dc = CreateDCA("DISPLAY", nullptr, nullptr, nullptr);
        lent.thread = GetCurrentThreadId();
    }
    // A second borrower while the first still holds the context lands here, for instance when two
    // unbound contexts are begun at once. Sharing one handle would mix their pens, modes and
    // origins.
    if (!lent.dc || lent.lent || lent.thread != GetCurrentThreadId())
        return CreateDCA("DISPLAY", nullptr, nullptr, nullptr);
    lent.savedLevel = SaveDC(lent.dc);
    // Without a saved level the state could not be restored on return, so the shared context stays
    // unlent and the caller gets its own.
    if (lent.savedLevel == 0)
        return CreateDCA("DISPLAY", nullptr, nullptr, nullptr);
    lent.lent = true;
    return lent.dc;
}

// Deletes a display context this context opened, or takes the lent one back.
void ReturnDisplayDc(HDC dc)
{
    LentDisplayDc& lent = TheLentDisplayDc();
    // end also passes memory contexts and a former storedDc through here. They do not equal the
    // lent handle, so they go on to DeleteDC, while the lent one stays open for the next borrower.
    if (lent.lent && dc == lent.dc) {
        RestoreDC(dc, lent.savedLevel);
        lent.lent = false;
        return;
    }
    DeleteDC(dc);
}

}

// ---- construction and lifecycle

DrawContext::DrawContext()
{
    initialState();
}

DrawContext::DrawContext(Window* window) : boundWindow(window)
{
    initialState();
}

DrawContext::DrawContext(CompatibleTag, DrawContext* other) : compatibleContext(other)
{
    // This must come before the copying below, as it would overwrite the colours and modes taken
    // from other. With a null other its values are what remains. Pushed objects are not copied,
    // only the plain state.
    initialState();
    if (!other)
        return;
    fillMode = other->fillMode;
    textColour = other->textColour;
    backgroundColour = other->backgroundColour;
    rasterOp = other->rasterOp;
    mappingMode = other->mappingMode;
    windowOrg = other->windowOrg;
    windowExt = other->windowExt;
    viewportOrg = other->viewportOrg;
    viewportExt = other->viewportExt;
    backgroundMode = other->backgroundMode;
    scaleSet = other->scaleSet;
    scaleXValue = other->scaleXValue;
    scaleYValue = other->scaleYValue;
    backgroundPalette = other->backgroundPalette;
}

void DrawContext::initialState()
{
    // Each constructor comes through here, so the hooks are set once any context exists. Setting
    // them again stores the same two pointers.
    InstallFoundationHooks();
    textColour = SystemColour(COLOR_WINDOWTEXT);
    backgroundColour = SystemColour(COLOR_WINDOW);
    rasterOp = R2_COPYPEN;
    mappingMode = MM_TEXT;
    backgroundMode = OPAQUE;
    fillMode = ALTERNATE;
}

DrawContext::~DrawContext()
{
    if (depth > 0) {
        // Drops nested begins that were not ended, so that the single end below is the outermost
        // one and really releases. A depth of 3 becomes 1, then 0.
        depth = 1;
        end();
    }
    std::free(charTable);
    charTable = nullptr;
    if (theme)
        closeTheme();
    // Still set only if begin did not take it; begin clears the field when it does, which prevents
    // a second deletion.
    if (storedDc)
        DeleteDC(storedDc);
    storedDc = nullptr;
    // The stacks own what is still pushed only now.
    pens.setOwns(true);
    brushes.setOwns(true);
    fonts.setOwns(true);
    palettes.setOwns(true);
    pens.deleteAllObjects();
    brushes.deleteAllObjects();
    fonts.deleteAllObjects();
    palettes.deleteAllObjects();
}

void DrawContext::resetFpu() const
{
    if (fpuResetMode == 1)
        _fpreset();
}

IntPoint DrawContext::size()
{
    if (boundWindow) {
        IntRect r;
        boundWindow->clientRect(r);
        return IntPoint(r.width(), r.height());
    }
    if (deviceContext)
        return IntPoint(GetDeviceCaps(deviceContext, HORZRES), GetDeviceCaps(deviceContext, VERTRES));
    return IntPoint();
}

HFONT DrawContext::topFontHandle() const
{
    Font* font = currentFont();
    return font ? font->hfont() : nullptr;
}

Font* DrawContext::currentFont() const
{
    // A pushed font hides the window's font; the window's is consulted only while the stack is
    // empty.
    if (fonts.count())
        return fonts.at(fonts.count() - 1);
    return boundWindow ? boundWindow->font() : nullptr;
}

// Tries the sources in a fixed order: the given dc, the window's, a memory context compatible with
// the other context, storedDc, and last the display. Each step runs only if the earlier ones gave
// nothing, so a window without a handle falls through to the later ones.
int DrawContext::begin(HDC dc, int readBack)
{
    // A nested call keeps the device already held and ignores both of its arguments.
    if (depth > 0)
        return ++depth;
    ownsDc = dc ? 0 : 1;
    fromWindowDc = false;
    dcWindow = nullptr;
    HDC got = dc;
    if (!got && boundWindow && boundWindow->handle()) {
        got = GetDC(boundWindow->handle());
        if (got) {
            fromWindowDc = true;
            dcWindow = boundWindow->handle();
        }
    }
    if (!got && compatibleContext) {
        // The other context is needed only while the memory context is created, so it is ended at
        // once. If it was already begun, this merely raises and lowers its depth.
        compatibleContext->begin();
        if (compatibleContext->hdc())
            got = CreateCompatibleDC(compatibleContext->hdc());
        compatibleContext->end();
    }
    if (!got && storedDc) {
        got = storedDc;
        // Ownership moves to this begin and end pair, and the matching end deletes the handle. A
        // later begin finds the field empty and goes on to the display unless it has been filled
        // again.
        storedDc = nullptr;
    }
    if (!got)
        got = BorrowDisplayDc();

    deviceContext = got;
    savedPen = nullptr;
    savedBrush = nullptr;
    savedFont = nullptr;
    savedPalette = nullptr;
    if (got) {
        // Only the top of each stack is selected; the objects below it wait for pops. What
        // SelectObject answers is the device's own object, which end puts back.
        if (Pen* pen = currentPen(); pen && pen->handle)
            savedPen = static_cast<HPEN>(SelectObject(got, pen->handle));
        if (Brush* brush = currentBrush(); brush && brush->handle)
            savedBrush = static_cast<HBRUSH>(SelectObject(got, brush->handle));
        if (HFONT font = topFontHandle())
            savedFont = static_cast<HFONT>(SelectObject(got, font));
        if (Palette* palette = currentPalette(); palette && palette->handle) {
            savedPalette = SelectPalette(got, palette->hpalette(), backgroundPalette);
            RealizePalette(got);
        }
        if (readBack)
            readState();
        else
            applyState();
    }
    resetFpu();
    // The depth rises even if no device was obtained, so callers pair begin with end whatever
    // happened and check hdc for null.
    return ++depth;
}

void DrawContext::applyState()
{
    HDC dc = deviceContext;
    SetBkColor(dc, backgroundColour.value);
    SetTextColor(dc, textColour.value);
    SetBkMode(dc, backgroundMode);
    SetPolyFillMode(dc, fillMode);
    // The mapping mode goes before the extents, because fixed modes such as MM_TEXT ignore extents
    // and a change of mode sets its own.
    SetMapMode(dc, mappingMode);
    SetWindowOrgEx(dc, windowOrg.x, windowOrg.y, nullptr);
    // (0, 0) stands for an extent that was not set, and the device then keeps the one its mapping
    // mode gave it. The window extent is set before the viewport extent, as MM_ISOTROPIC requires:
    // it adjusts the viewport to the window's proportions.
    if (windowExt.x || windowExt.y)
        SetWindowExtEx(dc, windowExt.x, windowExt.y, nullptr);
    SetViewportOrgEx(dc, viewportOrg.x, viewportOrg.y, nullptr);
    if (viewportExt.x || viewportExt.y)
        SetViewportExtEx(dc, viewportExt.x, viewportExt.y, nullptr);
    SetROP2(dc, rasterOp);
}

void DrawContext::readState()
{
    HDC dc = deviceContext;
    backgroundColour = FromColorRef(GetBkColor(dc));
    textColour = FromColorRef(GetTextColor(dc));
    // These getters answer 0 on failure, and the valid modes start at 1, so a failed query leaves
    // the stored value as it was. The same holds for the fill, mapping and raster modes below.
    if (int mode = GetBkMode(dc))
        backgroundMode = mode;
    if (int mode = GetPolyFillMode(dc))
        fillMode = mode;
    if (int mode = GetMapMode(dc))
        mappingMode = mode;
    POINT p;
    SIZE s;
    if (GetWindowOrgEx(dc, &p))
        windowOrg = IntPoint(p.x, p.y);
    if (GetWindowExtEx(dc, &s))
        windowExt = IntPoint(s.cx, s.cy);
    if (GetViewportOrgEx(dc, &p))
        viewportOrg = IntPoint(p.x, p.y);
    if (GetViewportExtEx(dc, &s))
        viewportExt = IntPoint(s.cx, s.cy);
    if (int rop = GetROP2(dc))
        rasterOp = rop;
}

int DrawContext::end()
{
    if (depth == 1 && deviceContext) {
        HDC dc = deviceContext;
        // The device's own objects go back before the context is released, so that the pushed ones
        // are no longer selected and their owners may delete them. A null saved handle means
        // nothing was replaced.
        if (savedPen)
            SelectObject(dc, savedPen);
        if (savedBrush)
            SelectObject(dc, savedBrush);
        if (savedFont)
            SelectObject(dc, savedFont);
        if (savedPalette)
            SelectPalette(dc, savedPalette, backgroundPalette);
        savedPen = nullptr;
        savedBrush = nullptr;
        savedFont = nullptr;
        savedPalette = nullptr;
        if (ownsDc) {
            // Contexts from GetDC must go back through ReleaseDC with the same window handle,
            // which is why begin kept it: the window's current handle may differ by now.
            if (fromWindowDc)
                ReleaseDC(static_cast<HWND>(dcWindow), dc);
            else
                ReturnDisplayDc(dc);
        }
        deviceContext = nullptr;
        fromWindowDc = false;
        dcWindow = nullptr;
        resetFpu();
    }
    if (depth == 1)
        deviceContext = nullptr;
    // An end without a begin leaves the depth at 0 rather than making it negative, which would
    // unbalance the next begin.
    if (depth > 0)
        --depth;
    return depth;
}

// ---- drawing state

Colour DrawContext::setTextColor(Colour colour)
{
    textColour = colour;
    if (!deviceContext)
        return Colour();
    Colour previous = FromColorRef(SetTextColor(deviceContext, colour.value));
    resetFpu();
    return previous;
}

Colour DrawContext::setBkColor(Colour colour)
{
    backgroundColour = colour;
    if (!deviceContext)
        return Colour();
    Colour previous = FromColorRef(SetBkColor(deviceContext, colour.value));
    resetFpu();
    return previous;
}

int DrawContext::setBkMode(int mode)
{
    int previous = backgroundMode;
    backgroundMode = mode;
    if (deviceContext) {
        SetBkMode(deviceContext, mode);
        resetFpu();
    }
    return previous;
}

int DrawContext::setMapMode(int mode)
{
    int previous = mappingMode;
    mappingMode = mode;
    if (deviceContext) {
        // Here the device's answer replaces the stored mode as the result, unlike in setBkMode,
        // setRop2 and setPolyFillMode, which answer the stored value.
        previous = SetMapMode(deviceContext, mode);
        resetFpu();
    }
    return previous;
}

int DrawContext::setRop2(int rop)
{
    int previous = rasterOp;
    rasterOp = rop;
    if (deviceContext) {
        SetROP2(deviceContext, rop);
        resetFpu();
    }
    return previous;
}

int DrawContext::setPolyFillMode(int mode)
{
    int previous = fillMode;
    fillMode = mode;
    if (deviceContext) {
        SetPolyFillMode(deviceContext, mode);
        resetFpu();
    }
    return previous;
}

int DrawContext::setWindowOrigin(const IntPoint& p)
{
    windowOrg = p;
    if (!deviceContext)
        return 0;
    int result = SetWindowOrgEx(deviceContext, p.x, p.y, nullptr);
    resetFpu();
    return result;
}

int DrawContext::setWindowExtent(const IntPoint& p)
{
    windowExt = p;
    if (!deviceContext)
        return 0;
    int result = SetWindowExtEx(deviceContext, p.x, p.y, nullptr);
    resetFpu();
    return result;
}

int DrawContext::setViewportOrigin(const IntPoint& p)
{
    viewportOrg = p;
    if (!deviceContext)
        return 0;
    int result = SetViewportOrgEx(deviceContext, p.x, p.y, nullptr);
    resetFpu();
    return result;
}

int DrawContext::setViewportExtent(const IntPoint& p)
{
    viewportExt = p;
    if (!deviceContext)
        return 0;
    int result = SetViewportExtEx(deviceContext, p.x, p.y, nullptr);
    resetFpu();
    return result;
}

Colour DrawContext::nearestColour(Colour colour)
{
    if (!deviceContext)
        return Colour();
    Colour result = FromColorRef(GetNearestColor(deviceContext, colour.value));
    resetFpu();
    return result;
}

// ---- drawing-object stacks

void DrawContext::pushPen(Pen* pen)
{
    if (!pen)
        return;
    if (deviceContext && pen->handle) {
        auto replaced = static_cast<HPEN>(SelectObject(deviceContext, pen->handle));
        // Only the first replaced pen is the device's own; later ones are pens from this stack.
        // After pushing A and then B, savedPen still holds the device's pen: popping B selects A
        // again, and popping A selects savedPen. The other push methods follow the same rule.
        if (!savedPen)
            savedPen = replaced;
    }
    // Without a device the pen is only stacked, and the next outermost begin selects it if it is
    // still on top.
    pens.insertAt(pen);
}

void DrawContext::pushBrush(Brush* brush)
{
    if (!brush)
        return;
    if (deviceContext && brush->handle) {
        auto replaced = static_cast<HBRUSH>(SelectObject(deviceContext, brush->handle));
        if (!savedBrush)
            savedBrush = replaced;
    }
    brushes.insertAt(brush);
}

void DrawContext::pushFont(Font* font, int measure)
{
    if (!font)
        return;
    if (deviceContext && font->handle) {
        auto replaced = static_cast<HFONT>(SelectObject(deviceContext, font->handle));
        if (!savedFont)
            savedFont = replaced;
    }
    if (deviceContext && measure)
        buildCharTable(1);
    fonts.insertAt(font);
}

void DrawContext::pushPalette(Palette* palette)
{
    if (!palette)
        return;
    if (deviceContext && palette->handle) {
        HPALETTE replaced = SelectPalette(deviceContext, palette->hpalette(), backgroundPalette);
        if (!savedPalette)
            savedPalette = replaced;
        // Selecting a palette does not yet map its colours to the system's; realizing it does.
        // Every palette change outside end is therefore followed by this call.
        RealizePalette(deviceContext);
    }
    palettes.insertAt(palette);
}

Pen* DrawContext::popPen()
{
    if (pens.isEmpty())
        return nullptr;
    Pen* removed = pens.removeAt(-1, false);
    HPEN next = nullptr;
    if (Pen* top = currentPen()) {
        next = top->hpen();
    } else {
        next = savedPen;
        // Cleared because the device has its own pen again. The next push then records it anew,
        // and end has nothing left to restore.
        savedPen = nullptr;
    }
    if (deviceContext && next)
        SelectObject(deviceContext, next);
    return removed;
}

Brush* DrawContext::popBrush()
{
    if (brushes.isEmpty())
        return nullptr;
    Brush* removed = brushes.removeAt(-1, false);
    HBRUSH next = nullptr;
    if (Brush* top = currentBrush()) {
        next = top->hbrush();
    } else {
        next = savedBrush;
        savedBrush = nullptr;
    }
    if (deviceContext && next)
        SelectObject(deviceContext, next);
    return removed;
}

Font* DrawContext::popFont()
{
    if (fonts.isEmpty())
        return nullptr;
    Font* removed = fonts.removeAt(-1, false);
    HFONT next = nullptr;
    if (!fonts.isEmpty()) {
        next = fonts.at(fonts.count() - 1)->hfont();
    } else {
        next = savedFont;
        savedFont = nullptr;
    }
    // The table describes the font just removed, so it is dropped in any case. If users are still
    // counted, it is rebuilt below after the selection, with counting 0 so that their number stays
    // the same. Popping does not give up a use; releaseCharTable does.
    std::free(charTable);
    charTable = nullptr;
    if (deviceContext) {
        if (next)
            SelectObject(deviceContext, next);
        if (tableUsers > 0)
            buildCharTable(0);
    }
    return removed;
}

Palette* DrawContext::popPalette()
{
    if (palettes.isEmpty())
        return nullptr;
    Palette* removed = palettes.removeAt(-1, false);
    HPALETTE next = nullptr;
    if (Palette* top = currentPalette()) {
        next = top->hpalette();
    } else {
        next = savedPalette;
        savedPalette = nullptr;
    }
    if (deviceContext && next) {
        SelectPalette(deviceContext, next, backgroundPalette);
        RealizePalette(deviceContext);
    }
    return removed;
}

// ---- text measurement

IntPoint DrawContext::textExtent(const char* text)
{
    if (!deviceContext || !text)
        return IntPoint();
    SIZE s{};
    if (!GetTextExtentPoint32A(deviceContext, text, int(std::strlen(text)), &s))
        s = SIZE{};
    resetFpu();
    return IntPoint(s.cx, s.cy);
}

int DrawContext::charWidths(const char* text, int count, int* widths)
{
    if (!widths || count <= 0)
        return 0;
    if (!deviceContext || !text) {
        std::memset(widths, 0, sizeof(int) * size_t(count));
        return 0;
    }
    if (tableUsers > 0 && charTable) {
        // The cast to unsigned char keeps codes above 127 inside the table: 0xE9 gives index 699,
        // whereas as a signed char it would be -23 and index before the start.
        auto abc = [this](char c, int part) { return charTable[3 * int(static_cast<unsigned char>(c)) + part]; };
        for (int i = 0; i + 1 < count; ++i)
            widths[i] = abc(text[i + 1], 0) + abc(text[i], 1) + abc(text[i], 2);
        // No next character: the last one gets its full advance.
        const char last = text[count - 1];
        widths[count - 1] = abc(last, 0) + abc(last, 1) + abc(last, 2);
        return 0;
    }
    int sum = 0;
    for (int i = 0; i < count; ++i) {
        SIZE s{};
        GetTextExtentPoint32A(deviceContext, text + i, 1, &s);
        widths[i] = s.cx;
        sum += s.cx;
    }
    resetFpu();
    return sum;
}

int DrawContext::charWidths(const String& text, int* widths)
{
    // Empty text leaves the widths array untouched.
    if (text.isEmpty())
        return 0;
    return charWidths(text.c_str(), text.length(), widths);
}

// Replaces the table with one for the font now selected in the device. A non-zero counting
// registers a user, even if no table could be built, and each such call needs one
// releaseCharTable. If both width queries fail the table stays null, and charWidths measures
// character by character.
int DrawContext::buildCharTable(int counting)
{
    std::free(charTable);
    charTable = nullptr;
    if (deviceContext) {
        auto* table = static_cast<int32_t*>(std::calloc(256 * 3, sizeof(int32_t)));
        // The table is filled through a cast to ABC, which works only while that structure is
        // exactly three 32-bit values. The zeros from calloc serve as A and C in the fallback,
        // which writes only B.
        static_assert(sizeof(ABC) == 3 * sizeof(int32_t));
        if (table && !GetCharABCWidthsA(deviceContext, 0, 255, reinterpret_cast<ABC*>(table))) {
            // Fonts other than TrueType have no ABC widths: whole advances, no overhangs.
            INT advances[256] = {};
            if (GetCharWidth32A(deviceContext, 0, 255, advances)) {
                for (int c = 0; c < 256; ++c)
                    table[3 * c + 1] = advances[c];
            } else {
                std::free(table);
                table = nullptr;
            }
        }
        charTable = table;
        resetFpu();
    }
    if (counting)
        ++tableUsers;
    return tableUsers;
}

int DrawContext::releaseCharTable()
{
    // The table goes with its last user. Extra calls leave the count at 0.
    if (tableUsers > 0 && --tableUsers == 0) {
        std::free(charTable);
        charTable = nullptr;
    }
    return tableUsers;
}

// ---- device metrics and coordinates

int DrawContext::bitsPerPixel()
{
    return deviceContext ? GetDeviceCaps(deviceContext, BITSPIXEL) : 0;
}

int DrawContext::dpiX()
{
    return deviceContext ? GetDeviceCaps(deviceContext, LOGPIXELSX) : 0;
}

int DrawContext::dpiY()
{
    return deviceContext ? GetDeviceCaps(deviceContext, LOGPIXELSY) : 0;
}

double DrawContext::pixelsPerMmX()
{
    // Dots per inch times inches per millimetre (1 / 25.4): 96 dpi gives about 3.78 pixels per
    // millimetre.
    return dpiX() * 0.03937007874015748;
}

double DrawContext::pixelsPerMmY()
{
    return dpiY() * 0.03937007874015748;
}

double DrawContext::widthMm()
{
    double perMm = pixelsPerMmX();
    if (perMm == 0 || !deviceContext)
        return 0;
    return (GetDeviceCaps(deviceContext, HORZRES) + 1) / perMm;
}

double DrawContext::heightMm()
{
    double perMm = pixelsPerMmY();
    if (perMm == 0 || !deviceContext)
        return 0;
    return (GetDeviceCaps(deviceContext, VERTRES) + 1) / perMm;
}

double DrawContext::fontScale()
{
    // Taking the difference of two converted points cancels the origins. The wide span keeps
    // rounding small: a mapping of 3 device units to 2 logical ones gives 192 / 128 = 1.5. A
    // mirrored axis gives a negative span and so a scale of 1.
    const int span = logicalToDevice(128, 0).x - logicalToDevice(0, 0).x;
    return span > 0 ? span / 128.0 : 1;
}

int DrawContext::setScale(double x, double y)
{
    int previous = scaleSet;
    if (x != 0 && y != 0) {
        scaleSet = 1;
        scaleXValue = x;
        scaleYValue = y;
    } else {
        scaleSet = 0;
        scaleXValue = 0;
        scaleYValue = 0;
    }
    return previous;
}

int DrawContext::copyScaleFrom(DrawContext* other)
{
    int previous = scaleSet;
    if (other && other != this) {
        // The other's resolution needs its device.
        other->begin();
        // This takes the other's device resolution, not its scaleX, so an override set on the
        // other context is not passed on.
        scaleXValue = other->pixelsPerMmX();
        scaleYValue = other->pixelsPerMmY();
        other->end();
        scaleSet = 1;
    } else {
        scaleSet = 0;
        scaleXValue = 0;
        scaleYValue = 0;
    }
    return previous;
}

double DrawContext::scaleX()
{
    return scaleSet ? scaleXValue : pixelsPerMmX();
}

double DrawContext::scaleY()
{
    return scaleSet ? scaleYValue : pixelsPerMmY();
}

// Answers the logical width of one pixel at the resolution scaleX gives. In MM_TEXT u is 1; if the
// override is twice the device's own resolution, r is 2 and the result 0.5. Without an override r
// is 1 and the result is u.
double DrawContext::logicalPerPixel()
{
    // Held across the whole calculation, since the resolution reads 0 without a device and the two
    // conversions would otherwise each acquire one.
    begin();
    double u = (deviceToLogical(128, 0).x - deviceToLogical(0, 0).x) / 128.0;
    double perMm = pixelsPerMmX();
    double r = perMm != 0 ? scaleX() / perMm : 0;
    end();
    return r != 0 ? u / r : 0;
}

IntPoint DrawContext::deviceToLogical(int x, int y)
{
    const bool bracket = !deviceContext;
    if (bracket)
        begin();
    // If no device can be had even after begin, the point comes back unconverted.
    POINT p{x, y};
    if (deviceContext)
        DPtoLP(deviceContext, &p, 1);
    if (bracket)
        end();
    resetFpu();
    return IntPoint(p.x, p.y);
}

IntPoint DrawContext::logicalToDevice(int x, int y)
{
    const bool bracket = !deviceContext;
    if (bracket)
        begin();
    POINT p{x, y};
    if (deviceContext)
        LPtoDP(deviceContext, &p, 1);
    if (bracket)
        end();
    resetFpu();
    return IntPoint(p.x, p.y);
}

// ---- clipping

void DrawContext::setClipRect(const IntRect& r)
{
    if (!deviceContext)
        return;
    if (HRGN region = CreateRectRgn(r.left, r.top, r.right, r.bottom)) {
        SelectClipRgn(deviceContext, region);
        // SelectClipRgn works with a copy of the region, so this one can be deleted at once and
        // would leak otherwise.
        DeleteObject(region);
    }
    resetFpu();
}

void DrawContext::clearClip()
{
    if (!deviceContext)
        return;
    SelectClipRgn(deviceContext, nullptr);
    resetFpu();
}

// ---- themes

namespace {

// The theme entries in the order the application binds them.
enum { ThemeOpen = 0, ThemeDrawBackground = 4, ThemeContentRect = 5, ThemeClose = 6 };
using OpenThemeFn = HANDLE(WINAPI*)(HWND, LPCWSTR);
using DrawBackgroundFn = HRESULT(WINAPI*)(HANDLE, HDC, int, int, const RECT*, const RECT*);
using ContentRectFn = HRESULT(WINAPI*)(HANDLE, HDC, int, int, const RECT*, RECT*);
using CloseThemeFn = HRESULT(WINAPI*)(HANDLE);

// The cast is unchecked, so F must match the signature of the entry at that index. The result is
// null without an application, and callers test it before calling.
template <class F> F ThemeEntry(int index)
{
    Application* app = TheApp();
    return app ? reinterpret_cast<F>(app->themeFunction(index)) : nullptr;
}

}

int DrawContext::openTheme(Window* window, const char* className)
{
    Application* app = TheApp();
    if (!window || !app || !app->themesActive())
        return 0;
    // One context holds one theme at a time. If the old one cannot be closed it is kept and the
    // new one is not opened, so its handle is not lost.
    if (theme && !closeTheme())
        return 0;
    auto open = ThemeEntry<OpenThemeFn>(ThemeOpen);
    if (!open || !className)
        return 0;
    wchar_t wide[256] = {};
    // Passing 255 for a zeroed buffer of 256 leaves the last element zero, so the name is
    // terminated whatever the conversion writes.
    MultiByteToWideChar(CP_ACP, 0, className, -1, wide, 255);
    theme = open(window->handle(), wide);
    return theme ? 1 : 0;
}

int DrawContext::drawThemeBackground(int part, int state, const IntRect& r)
{
    auto draw = ThemeEntry<DrawBackgroundFn>(ThemeDrawBackground);
    if (!theme || !deviceContext || !draw)
        return 0;
    RECT rect{r.left, r.top, r.right, r.bottom};
    int result = draw(theme, deviceContext, part, state, &rect, nullptr) == S_OK ? 1 : 0;
    resetFpu();
    return result;
}

IntRect DrawContext::themeContentRect(int part, int state, const IntRect& r)
{
    auto content = ThemeEntry<ContentRectFn>(ThemeContentRect);
    // Without a theme, or when the call fails, the whole rectangle counts as content, so callers
    // can lay out in the answer without asking whether themes are on.
    if (!theme || !content)
        return r;
    RECT rect{r.left, r.top, r.right, r.bottom};
    RECT out{};
    if (content(theme, deviceContext, part, state, &rect, &out) != S_OK)
        return r;
    return IntRect(out.left, out.top, out.right, out.bottom);
}

int DrawContext::closeTheme()
{
    auto close = ThemeEntry<CloseThemeFn>(ThemeClose);
    if (!theme || !close)
        return 0;
    // On failure the handle is kept, so hasTheme stays true and closing can be tried again.
    if (close(theme) != S_OK)
        return 0;
    theme = nullptr;
    return 1;
}

// ---- the coordinate limit

int GdiLimit()
{
    if (limitOverride >= 0)
        return limitOverride;
    Application* app = TheApp();
    return app ? app->gdiCoordinateLimit() : 0;
}

void OverrideGdiLimit(int limit)
{
    // All negative values become the one marker -1, which hands the decision back to the
    // application's limit.
    limitOverride = limit < 0 ? -1 : limit;
}

// Treats x and y separately: with a limit of 100, (250, -30) becomes (100, -30). For the end of a
// line this would change its slope, so segments go through ClipSegmentToGdiLimit.
void ClampToGdiLimit(IntPoint& p)
{
    const int limit = GdiLimit();
    if (limit <= 0)
        return;
    if (p.x < -limit)
        p.x = -limit;
    else if (p.x > limit)
        p.x = limit;
    if (p.y < -limit)
        p.y = -limit;
    else if (p.y > limit)
        p.y = limit;
}

// Describes the segment as p + t * (q - p) with t from 0 to 1 and narrows that range edge by edge.
// With L = 100, (-200, 0) to (200, 100) is cut at x = -100 for t = 0.25 and at x = 100 for t =
// 0.75, giving (-100, 25) and (100, 75).
int ClipSegmentToGdiLimit(IntPoint& p, IntPoint& q)
{
    const int limit = GdiLimit();
    if (limit <= 0)
        return 1;
    auto inside = [limit](const IntPoint& a) {
        return a.x >= -limit && a.x <= limit && a.y >= -limit && a.y <= limit;
    };
    if (inside(p) && inside(q))
        return 1;

    // The parametric cut against the four edges: a segment that misses the square is refused whole,
    // never pulled along its extension onto an edge.
    const long double x0 = p.x, y0 = p.y;
    // One operand is widened before subtracting, because the difference of two ints of opposite
    // sign may not fit in an int.
    const long double dx = (long double)q.x - p.x, dy = (long double)q.y - p.y;
    const long double L = limit;
    long double t0 = 0, t1 = 1;
    int edge0 = -1, edge1 = -1;
    // Edge e keeps the part where denom * t <= num.
    const long double denoms[4] = {-dx, dx, -dy, dy};
    const long double nums[4] = {x0 + L, L - x0, y0 + L, L - y0};
    for (int e = 0; e < 4; ++e) {
        // The segment runs parallel to this edge, so it is either wholly outside it or not limited
        // by it. The test also keeps zero out of the division below.
        if (denoms[e] == 0) {
            if (nums[e] < 0)
                return 0;
            continue;
        }
        long double t = nums[e] / denoms[e];
        // A negative denominator means the segment enters through this edge and raises t0; a
        // positive one means it leaves and lowers t1. When entry would come after exit, nothing is
        // inside: with L = 100, (0, 300) to (300, 0) leaves at t = 1/3 but enters only at t = 2/3.
        if (denoms[e] < 0) {
            if (t > t1)
                return 0;
            if (t > t0) {
                t0 = t;
                edge0 = e;
            }
        } else {
            if (t < t0)
                return 0;
            if (t < t1) {
                t1 = t;
                edge1 = e;
            }
        }
    }
    // The point where the segment meets an edge: that coordinate exactly on the edge, the other
    // interpolated and truncated toward zero.
    auto onEdge = [&](int e) {
        long double x = 0, y = 0;
        // dx or dy cannot be zero in the case that divides by it, since the loop records an edge
        // only when its denominator is not zero.
        switch (e) {
        case 0: x = -L; y = y0 + dy * (-L - x0) / dx; break;
        case 1: x = L; y = y0 + dy * (L - x0) / dx; break;
        case 2: y = -L; x = x0 + dx * (-L - y0) / dy; break;
        default: y = L; x = x0 + dx * (L - y0) / dy; break;
        }
        IntPoint a(int32_t((long long)x), int32_t((long long)y));
        // Holds the interpolated coordinate within the limit even if rounding carried it past a
        // corner.
        ClampToGdiLimit(a);
        return a;
    };
    // Without a recorded edge that end was already inside and keeps its exact coordinates. The
    // refusals above return before anything is written, which leaves the caller's points intact.
    IntPoint newP = edge0 >= 0 ? onEdge(edge0) : p;
    IntPoint newQ = edge1 >= 0 ? onEdge(edge1) : q;
    p = newP;
    q = newQ;
    return 1;
}

// There are 720 tenths of a point in an inch, so 120 of them at 96 dpi make 16 pixels and the
// answer is -16. MulDiv rounds to the nearest integer: 100 gives 13.33 and so -13. GDI reads a
// negative font height as character height rather than cell height. If no device can be had, the
// resolution stays 0 and so does the result.
IntPoint DecipointsToPixels(int cx, int cy, DrawContext* context)
{
    int dpiX = 0;
    int dpiY = 0;
    if (context) {
        // The context reports a resolution of 0 unless begun, so it is begun here even if the
        // caller has not done so.
        context->begin();
        dpiX = context->dpiX();
        dpiY = context->dpiY();
        context->end();
    } else if (HDC display = CreateDCA("DISPLAY", nullptr, nullptr, nullptr)) {
        dpiX = GetDeviceCaps(display, LOGPIXELSX);
        dpiY = GetDeviceCaps(display, LOGPIXELSY);
        DeleteDC(display);
    }
    return IntPoint(-MulDiv(cx, dpiX, 720), -MulDiv(cy, dpiY, 720));
}
