/*
 * Turns the nesting code's requests into window messages for the progress view. The senders find
 * the view's window through one installed function pointer, and with no view, no pointer or no
 * window they send nothing. SendMessageA returns only once the window has handled the message, so
 * records, strings and result slots can live on the sender's stack. The same wait means that a
 * worker thread stands still until the window's thread takes the message.
 */
#include "nesting/NestViewSenders.h"

#include <windows.h>

#include <cstdarg>
#include <cstdio>

namespace {

// A plain pointer that nothing here clears, so it must be set to null or replaced before the view
// goes away.
NestProgressView* TheCurrentNestView = nullptr;
void* (*TheViewWindow)(NestProgressView* view) = nullptr;

HWND WindowOf(NestProgressView* view)
{
    return view && TheViewWindow ? static_cast<HWND>(TheViewWindow(view)) : nullptr;
}

} // namespace

NestProgressView* CurrentNestView()
{
    return TheCurrentNestView;
}

void SetCurrentNestView(NestProgressView* view)
{
    TheCurrentNestView = view;
}

void SetNestViewWindowOf(void* (*windowOf)(NestProgressView* view))
{
    TheViewWindow = windowOf;
}

// The handler fills previous through the address in wParam before the call returns. A null text is
// sent as an empty string.
String NestViewSetStatus(NestProgressView* view, const char* text)
{
    String previous;
    if (HWND window = WindowOf(view))
        SendMessageA(window, MsgNestSetStatus, reinterpret_cast<WPARAM>(&previous), reinterpret_cast<LPARAM>(text ? text : ""));
    return previous;
}

String NestStatusPrintf(NestProgressView* view, const char* format, ...)
{
    // Text beyond 1023 characters is cut off, since vsnprintf keeps the last byte for the
    // terminator.
    char buffer[1024];
    va_list args;
    va_start(args, format);
    std::vsnprintf(buffer, sizeof buffer, format, args);
    va_end(args);
    return NestViewSetStatus(view, buffer);
}

int NestViewPushOverlay(NestProgressView* view, NestOverlay* overlay, bool redraw)
{
    HWND window = WindowOf(view);
    if (!window)
        return 0;
    const int count = int(SendMessageA(window, MsgNestOverlay, 1, reinterpret_cast<LPARAM>(overlay)));
    // The redraw follows the push, so it is handled with the new overlay already delivered.
    if (redraw)
        NestViewRedraw(view);
    return count;
}

NestOverlay* NestViewPopOverlay(NestProgressView* view)
{
    HWND window = WindowOf(view);
    if (!window)
        return nullptr;
    // Starts as null, so a handler that writes nothing still yields none.
    NestOverlay* popped = nullptr;
    SendMessageA(window, MsgNestOverlay, 0, reinterpret_cast<LPARAM>(&popped));
    return popped;
}

void NestViewRedraw(NestProgressView* view)
{
    if (HWND window = WindowOf(view))
        SendMessageA(window, MsgNestRedraw, 0, 0);
}

void NestViewDrawPart(NestProgressView* view, uint32_t colour, const Part* part)
{
    if (HWND window = WindowOf(view))
        SendMessageA(window, MsgNestDrawPart, colour, reinterpret_cast<LPARAM>(part));
}

void NestViewSetSheet(NestProgressView* view, Sheet* sheet)
{
    if (HWND window = WindowOf(view))
        SendMessageA(window, MsgNestSetSheet, 0, reinterpret_cast<LPARAM>(sheet));
}

void NestViewSetExtents(NestProgressView* view, const Extent& inner, const Extent& sheetExtent)
{
    if (HWND window = WindowOf(view))
        SendMessageA(window, MsgNestSetExtents, reinterpret_cast<WPARAM>(&inner),
                     reinterpret_cast<LPARAM>(&sheetExtent));
}

void NestViewDrawOption(NestProgressView* view, uint32_t colour, const NestSearchOption& option)
{
    if (HWND window = WindowOf(view))
        SendMessageA(window, MsgNestDrawOption, colour, reinterpret_cast<LPARAM>(&option));
}

void NestViewSetOrientation(NestProgressView* view, int nestingCorner)
{
    if (HWND window = WindowOf(view))
        SendMessageA(window, MsgNestOrientation, 0, nestingCorner);
}

void NestRaster::draw(NestProgressView* view, int32_t dx, int32_t dy, uint32_t colour, int direction) const
{
    HWND window = WindowOf(view);
    if (!window)
        return;
    // The record lives only for this call; the handler must not keep its address.
    const NestRasterDrawing drawing{this, dx, dy, direction};
    SendMessageA(window, MsgNestDrawRaster, colour, reinterpret_cast<LPARAM>(&drawing));
}

void NestRaster::drawCell(NestProgressView* view, int32_t x, int32_t y, double cellSize, uint32_t colour)
{
    HWND window = WindowOf(view);
    if (!window)
        return;
    const NestCellDrawing cell{x, y, cellSize};
    SendMessageA(window, MsgNestDrawCell, colour, reinterpret_cast<LPARAM>(&cell));
}
