// The thumbnail of a job item: its picture, or its first part drawn, in a frame that says whether its
// parts are checked, with a glyph for each fault the checker found.

#include "framework/Bitmap.h"
#include "framework/DrawContext.h"
#include "framework/GdiObject.h"
#include "geometry/Part.h"
#include "geometry/ViewTransform.h"
#include "jobs/JobItem.h"
#include "jobs/JobPart.h"

#include <memory>

namespace {

// The resource of 8 x 8 fault glyphs, the glyph of fault bit k at x = 8k.
constexpr int FaultGlyphsBitmap = 2023;
constexpr int FaultGlyphSize = 8;
const Colour UncheckedFrame(255, 255, 0);
const Colour FaultFrame(255, 0, 0);

// Two 1-pixel rectangles, the second inside the first: a frame 2 pixels wide that the drawing area then
// leaves free.
void DrawDoubleFrame(DrawContext& dc, IntRect& area, Colour colour)
{
    HDC hdc = dc.hdc();
    HPEN pen = CreatePen(PS_SOLID, 1, colour.value);
    HGDIOBJ oldPen = SelectObject(hdc, pen);
    HGDIOBJ oldBrush = SelectObject(hdc, GetStockObject(HOLLOW_BRUSH));
    Rectangle(hdc, area.left, area.top, area.right, area.bottom);
    Rectangle(hdc, area.left + 1, area.top + 1, area.right - 1, area.bottom - 1);
    SelectObject(hdc, oldBrush);
    SelectObject(hdc, oldPen);
    DeleteObject(pen);
    area = IntRect(area.left + 2, area.top + 2, area.right - 2, area.bottom - 2);
}

// Left to right from the bottom-left corner, a row higher when a row is full, until no row is left.
void DrawFaultGlyphs(DrawContext& dc, const IntRect& area, int bits)
{
    Bitmap glyphs{ResourceRef(FaultGlyphsBitmap)};
    if (!glyphs.hbitmap())
        return;
    HDC source = CreateCompatibleDC(dc.hdc());
    HGDIOBJ previous = SelectObject(source, glyphs.hbitmap());
    int x = area.left;
    int y = area.bottom - FaultGlyphSize;
    for (int k = 1; k < 32; ++k) {
        if (!(bits & (1 << k)))
            continue;
        if (x + FaultGlyphSize > area.right) {
            x = area.left;
            y -= FaultGlyphSize;
        }
        if (y < area.top)
            break;
        BitBlt(dc.hdc(), x, y, FaultGlyphSize, FaultGlyphSize, source, FaultGlyphSize * k, 0, SRCCOPY);
        x += FaultGlyphSize;
    }
    SelectObject(source, previous);
    DeleteDC(source);
}

}  // namespace

int JobItem::drawThumbnail(DrawContext& target, const IntRect& rect, Colour background, bool useIconPath)
{
    IntRect area = rect;
    int faults = 0;
    const bool allChecked = partsCheckSummary(faults, false) != 0;
    target.begin();
    if (!allChecked)
        DrawDoubleFrame(target, area, UncheckedFrame);
    else if (faults)
        DrawDoubleFrame(target, area, FaultFrame);

    int drawn = 0;
    String picture;
    if (useIconPath)
        picture = iconPath("");
    else if (item || (categoryBits & JobCategoryRunTimeParameters))
        picture = folder.plusString(fileName).plus(".bmp");
    std::unique_ptr<Bitmap> shown(!picture.isEmpty() && FileExists(picture.c_str())
                                      ? Bitmap::constructFromFile(picture.c_str(), false, false)
                                      : nullptr);
    if (shown && shown->hbitmap()) {
        target.drawBitmapStretched(area, shown.get());
        drawn = 1;
    } else {
        Brush fill(background);
        target.fillRect(area, &fill);
        const bool drawable = !(hasCategoryBits() && !hasCategory(JobCategoryNonDuct, true) && !hasCategory(JobCategoryKeepsParts, true));
        JobPart* first = parts.at(0);
        Part* geometry = first ? (first->isSection() ? first->unsplitGeometry(false) : first->geometry) : nullptr;
        if (partCount != 0 && drawable && geometry) {
            Extent box;
            geometry->extents(box, 2220);
            ViewTransform view(geometry);
            view.fit(&target, IntRect(area.left + 1, area.top + 1, area.right - 1, area.bottom - 1), box);
            geometry->draw(&view, nullptr, nullptr, 1, 1, 0, 1025);
            drawn = 1;
        }
    }
    if (drawn && faults)
        DrawFaultGlyphs(target, area, faults);
    target.end();
    return drawn;
}

Bitmap* JobItem::makeThumbnail(const IntPoint& size, Colour background, DrawContext* context, bool useIconPath)
{
    std::unique_ptr<DrawContext> screen;
    if (!context) {
        screen = std::make_unique<DrawContext>();
        context = screen.get();
    }
    context->begin();
    Bitmap* bitmap = Bitmap::constructCompatible(size, context);
    DrawContext memory(DrawContext::Compatible, context);
    memory.begin();
    HGDIOBJ previous = bitmap ? SelectObject(memory.hdc(), bitmap->hbitmap()) : nullptr;
    const int drawn = bitmap ? drawThumbnail(memory, IntRect(0, 0, size.x, size.y), background, useIconPath) : 0;
    if (bitmap)
        SelectObject(memory.hdc(), previous);
    memory.end();
    context->end();
    if (!drawn) {
        delete bitmap;
        return nullptr;
    }
    return bitmap;
}
