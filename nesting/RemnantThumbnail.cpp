// Large and small images of a remnant in memory bitmaps (see RemnantThumbnail.h).

#include "nesting/RemnantThumbnail.h"

#include "framework/DrawContext.h"
#include "framework/GdiObject.h"
#include "geometry/ElementIterator.h"
#include "geometry/Part.h"
#include "nesting/RemnantRecord.h"
#include "nesting/Sheet.h"
#include "nesting/SheetPicture.h"

#include <windows.h>

#include <cstdio>

namespace {

// All drawing goes through GDI on a device context, so the pointer to the pixels is dropped. The
// caller owns the bitmap, which is null when the section cannot be created.
HBITMAP MakeThumbnailBitmap(HDC memory, int size)
{
    BITMAPINFO info{};
    info.bmiHeader.biSize = sizeof(info.bmiHeader);
    info.bmiHeader.biWidth = size;
    // A negative height makes the rows run from the top down.
    info.bmiHeader.biHeight = -size;
    info.bmiHeader.biPlanes = 1;
    info.bmiHeader.biBitCount = 32;
    void* bits = nullptr;
    return CreateDIBSection(memory, &info, DIB_RGB_COLORS, &bits, nullptr, 0);
}

// FillRect leaves out the right and bottom edges, so a rectangle of 0, 0, size, size covers the
// bitmap exactly.
void FillThumbnailRect(HDC dc, const RECT& r, COLORREF colour)
{
    HBRUSH brush = CreateSolidBrush(colour);
    FillRect(dc, &r, brush);
    DeleteObject(brush);
}

void DrawLargeThumbnail(HDC dc, Sheet& sheet, int size, bool dark)
{
    RECT whole{0, 0, size, size};
    FillThumbnailRect(dc, whole, RGB(192, 192, 192));
    Extent box;
    if (sheet.outline)
        sheet.outline->extents(box, MaskSelectableAll);
    else if (sheet.occupiedParts)
        sheet.occupiedParts->extents(box, MaskAllPaths);
    // A sheet without outline and parts, or with an empty box, is framed as 3000 by 1500, so the
    // painter still gets a box with a size.
    if (!box.isValid() || box.isEmpty())
        box = Extent::fromBounds(0, 0, 3000, 1500);
    SheetAreaPainter painter(&sheet, true, nullptr);
    const Colour white(255, 255, 255);
    const Colour black(0, 0, 0);
    if (dark)
        painter.setColours(black, white, white);
    else
        painter.setColours(white, black, black);
    DrawContext context;
    context.begin(dc);
    const IntRect inner(1, 1, size - 1, size - 1);
    painter.drawArea(&context, inner, box);
    painter.drawParts(&context, nullptr);
    context.end();
}

// Occupied parts on the sheet select the bar, otherwise the count is written. The red cross is
// drawn last, over either of them.
void DrawSmallThumbnail(HDC dc, const Sheet& sheet, const RemnantRecord& record, int size)
{
    RECT whole{0, 0, size, size};
    if (sheet.occupiedParts) {
        FillThumbnailRect(dc, whole, GetSysColor(COLOR_WINDOW));
        HBRUSH frame = CreateSolidBrush(GetSysColor(COLOR_BTNTEXT));
        FrameRect(dc, &whole, frame);
        DeleteObject(frame);
        if (record.usedPercent < 100) {
            const int inner = size - 2;
            // For size 32 and 40 percent used, inner is 30 and the bar 30 * 60 / 100 = 18 pixels.
            // It stands on the bottom, from row 13 up to but not including row 31, inside the
            // frame.
            const int bar = int(inner * (100 - record.usedPercent) / 100 + 0.5);
            RECT free{1, 1 + inner - bar, size - 1, size - 1};
            FillThumbnailRect(dc, free, GetSysColor(COLOR_HIGHLIGHT));
        }
    } else {
        FillThumbnailRect(dc, whole, RGB(0, 0, 0));
        // The negative height asks for the character height: 6 points at 96 dots per inch give 8
        // pixels.
        HFONT font = CreateFontA(-MulDiv(6, GetDeviceCaps(dc, LOGPIXELSY), 72), 0, 0, 0, FW_NORMAL, 0, 0, 0,
                                 DEFAULT_CHARSET, 0, 0, 0, 0, "Small Fonts");
        HGDIOBJ oldFont = SelectObject(dc, font);
        SetTextColor(dc, RGB(255, 255, 0));
        SetBkColor(dc, RGB(0, 0, 0));
        SetBkMode(dc, OPAQUE);
        char count[16];
        std::snprintf(count, sizeof count, "%d", int(record.count));
        RECT text{0, 2, size, size};
        DrawTextA(dc, count, -1, &text, DT_CENTER | DT_TOP | DT_SINGLELINE | DT_NOPREFIX);
        // The font must leave the context before it can be deleted; the pen below follows the same
        // rule.
        SelectObject(dc, oldFont);
        DeleteObject(font);
    }
    if (record.count == 0) {
        HPEN pen = CreatePen(PS_SOLID, 2, RGB(255, 0, 0));
        HGDIOBJ oldPen = SelectObject(dc, pen);
        MoveToEx(dc, 0, 0, nullptr);
        LineTo(dc, size - 1, size - 1);
        MoveToEx(dc, size - 1, 0, nullptr);
        LineTo(dc, 0, size - 1);
        SelectObject(dc, oldPen);
        DeleteObject(pen);
    }
}

} // namespace

// The small image is made first because the large one takes a copy of it. Without a device context
// both handles stay null, and a bitmap that fails leaves only its own handle null.
RemnantThumbnail MakeRemnantThumbnail(Sheet& sheet, const RemnantRecord& record, int largeSize, int smallSize,
                                      bool darkWindows)
{
    RemnantThumbnail made;
    HDC memory = CreateCompatibleDC(nullptr);
    if (!memory)
        return made;
    if (smallSize > 0 && (made.small = MakeThumbnailBitmap(memory, smallSize))) {
        HGDIOBJ old = SelectObject(memory, made.small);
        DrawSmallThumbnail(memory, sheet, record, smallSize);
        // A bitmap can be selected into one context at a time, so the small one is released here
        // before the copy below selects it into another.
        SelectObject(memory, old);
    }
    if (largeSize > 0 && (made.large = MakeThumbnailBitmap(memory, largeSize))) {
        HGDIOBJ old = SelectObject(memory, made.large);
        DrawLargeThumbnail(memory, sheet, largeSize, darkWindows);
        if (made.small) {
            HDC source = CreateCompatibleDC(nullptr);
            HGDIOBJ oldSource = SelectObject(source, made.small);
            // With sizes 96 and 16 the copy lands on rows 80 to 95.
            BitBlt(memory, 0, largeSize - smallSize, smallSize, smallSize, source, 0, 0, SRCCOPY);
            SelectObject(source, oldSource);
            DeleteDC(source);
        }
        SelectObject(memory, old);
    }
    // GDI batches calls per thread, so the batch is finished before the bitmaps pass to another
    // one.
    GdiFlush();
    DeleteDC(memory);
    return made;
}

// Both handles are null afterwards, so a second call does nothing. Neither bitmap may still be
// selected into a context.
void FreeRemnantThumbnail(RemnantThumbnail& thumbnail)
{
    if (thumbnail.large)
        DeleteObject(thumbnail.large);
    if (thumbnail.small)
        DeleteObject(thumbnail.small);
    thumbnail = RemnantThumbnail();
}

// The bitmap must not be selected elsewhere during the call. A point outside it gives CLR_INVALID,
// all bits set.
unsigned RemnantThumbnailPixel(HBITMAP bitmap, int x, int y)
{
    HDC memory = CreateCompatibleDC(nullptr);
    HGDIOBJ old = SelectObject(memory, bitmap);
    const COLORREF pixel = GetPixel(memory, x, y);
    SelectObject(memory, old);
    DeleteDC(memory);
    return unsigned(pixel);
}
