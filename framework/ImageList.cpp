#include "framework/ImageList.h"

#include "framework/Bitmap.h"
#include "framework/BitmapDisplay.h"
#include "framework/DrawContext.h"
#include "framework/GdiObject.h"
#include "framework/Window.h"

#include <windows.h>
#include <commctrl.h>

#include <algorithm>
#include <cstdint>

namespace {

const Colour White(255, 255, 255);
const Colour Black(0, 0, 0);

Bitmap* newMonochrome(const IntPoint& size)
{
    return Bitmap::constructFromHandle(CreateBitmap(size.x, size.y, 1, 1, nullptr), true);
}

// A display of a bitmap that stays its owner's: handed back before the display goes.
class BorrowedDisplay : public BitmapDisplay {
public:
    BorrowedDisplay(Bitmap* bitmap, DrawContext* compatibleWith) : BitmapDisplay(bitmap, compatibleWith) {}
    ~BorrowedDisplay() override { setBitmap(nullptr); }
};

void fill(DrawContext& context, const IntPoint& size, Colour colour)
{
    Brush brush(colour);
    context.fillRect(IntRect(0, 0, size.x, size.y), &brush);
}

// Transparent pixels must be black in the image: drawing ANDs the mask in and then ORs the image.
void blackenTransparent(DrawContext& image, DrawContext& mask, const IntPoint& size)
{
    const Colour text = image.setTextColor(Black);
    const Colour back = image.setBkColor(White);
    mask.blitTo(&image, IntRect(0, 0, size.x, size.y), IntRect(0, 0, size.x, size.y), 0x00220326 /* DSna */);
    image.setTextColor(text);
    image.setBkColor(back);
}

// A rectangle of pixels held as 32-bit colours in a DIB section of its own, so that a whole image is read
// or written with one copy instead of a GDI call per pixel (a tool bar's derived images took a third of a
// second that way).
class ImagePixelBlock {
public:
    ImagePixelBlock(HDC like, int blockWidth, int blockHeight) : width(blockWidth)
    {
        BITMAPINFO info{};
        info.bmiHeader.biSize = sizeof(info.bmiHeader);
        info.bmiHeader.biWidth = blockWidth;
        info.bmiHeader.biHeight = -blockHeight;   // top-down rows
        info.bmiHeader.biPlanes = 1;
        info.bmiHeader.biBitCount = 32;
        info.bmiHeader.biCompression = BI_RGB;
        dc = CreateCompatibleDC(like);
        bitmap = dc ? CreateDIBSection(dc, &info, DIB_RGB_COLORS, &bits, nullptr, 0) : nullptr;
        if (bitmap)
            saved = SelectObject(dc, bitmap);
        else
            bits = nullptr;
    }
    ~ImagePixelBlock()
    {
        if (saved)
            SelectObject(dc, saved);
        if (bitmap)
            DeleteObject(bitmap);
        if (dc)
            DeleteDC(dc);
    }
    ImagePixelBlock(const ImagePixelBlock&) = delete;
    ImagePixelBlock& operator=(const ImagePixelBlock&) = delete;

    bool ready() const { return bits != nullptr; }
    HDC hdc() const { return dc; }
    // A DIB's 0x00RRGGBB against a COLORREF's 0x00BBGGRR.
    Colour at(int x, int y) const
    {
        const uint32_t p = static_cast<const uint32_t*>(bits)[y * width + x];
        return Colour(int(p >> 16 & 0xFF), int(p >> 8 & 0xFF), int(p & 0xFF));
    }
    void set(int x, int y, Colour c)
    {
        static_cast<uint32_t*>(bits)[y * width + x] =
            uint32_t(c.red()) << 16 | uint32_t(c.green()) << 8 | uint32_t(c.blue());
    }

private:
    int width;
    HDC dc = nullptr;
    HBITMAP bitmap = nullptr;
    HGDIOBJ saved = nullptr;
    void* bits = nullptr;
};

} // namespace

void PaintMaskPixels(DrawContext& target, Colour colour, const IntPoint& offset, DrawContext& mask, Colour skip)
{
    const IntPoint maskSize = mask.size();
    const IntPoint targetSize = target.size();
    // The part of the target the shifted mask covers.
    const int left = std::max(0, offset.x), top = std::max(0, offset.y);
    const int right = std::min(targetSize.x, offset.x + maskSize.x);
    const int bottom = std::min(targetSize.y, offset.y + maskSize.y);
    if (right <= left || bottom <= top)
        return;
    const int w = right - left, h = bottom - top;
    // A monochrome mask copies in as the block's text colour (black) for 0 and its background (white) for
    // 1, the colours GetPixel answers for it.
    ImagePixelBlock maskPixels(mask.hdc(), w, h), targetPixels(target.hdc(), w, h);
    if (maskPixels.ready() && targetPixels.ready() &&
        BitBlt(maskPixels.hdc(), 0, 0, w, h, mask.hdc(), left - offset.x, top - offset.y, SRCCOPY) &&
        BitBlt(targetPixels.hdc(), 0, 0, w, h, target.hdc(), left, top, SRCCOPY)) {
        for (int y = 0; y < h; ++y)
            for (int x = 0; x < w; ++x)
                if (maskPixels.at(x, y).notEquals(skip))
                    targetPixels.set(x, y, colour);
        BitBlt(target.hdc(), left, top, w, h, targetPixels.hdc(), 0, 0, SRCCOPY);
        return;
    }
    for (int y = top; y < bottom; ++y)
        for (int x = left; x < right; ++x)
            if (mask.pixel(IntPoint(x - offset.x, y - offset.y)).notEquals(skip))
                target.setPixel(IntPoint(x, y), colour);
}

ImageList::ImageList(const IntPoint& imageSize, unsigned creationFlags, int initialCount, int growth)
    : owns(1), width(imageSize.x), height(imageSize.y), flags(creationFlags)
{
    list = ImageList_Create(width, height, flags, initialCount, growth);
}

ImageList::ImageList(HIMAGELIST handle, bool ownsList) : owns(ownsList ? 1 : 0), list(handle)
{
    int w = 0, h = 0;
    if (handle && ImageList_GetIconSize(handle, &w, &h)) {
        width = w;
        height = h;
    }
}

void ImageList::destroy()
{
    if (owns && list)
        ImageList_Destroy(list);
    list = nullptr;
}

int ImageList::count() const
{
    return list ? ImageList_GetImageCount(list) : 0;
}

Icon* ImageList::icon(int index) const
{
    HICON h = list ? ImageList_GetIcon(list, index, ILD_NORMAL) : nullptr;
    return h ? Icon::constructFromHandle(h, true) : nullptr;
}

Bitmap* ImageList::bitmap(int index, Colour background) const
{
    if (width < 1 || height < 1)
        return nullptr;
    DrawContext screen;
    Bitmap* out = Bitmap::constructCompatible(size(), &screen);
    BorrowedDisplay display(out, &screen);
    fill(display, size(), background);
    drawBlended(display, index, IntPoint(0, 0), false);
    return out;
}

int ImageList::addStrip(Bitmap* strip, const IntPoint& cellSize, int firstCell, int count, bool deleteBitmap,
                        Colour maskColour)
{
    if (!strip)
        return -1;
    int last = -1;
    const IntPoint stripSize = strip->size();
    if (count < 0 && cellSize.x > 0)
        count = stripSize.x / cellSize.x - firstCell;
    if (list && count > 0 && firstCell >= 0) {
        DrawContext screen;
        BorrowedDisplay source(strip, &screen);
        source.setBkColor(maskColour);
        Bitmap* cell = Bitmap::constructCompatible(cellSize, &screen);
        Bitmap* mask = isMasked() ? newMonochrome(cellSize) : nullptr;
        const IntRect target(0, 0, cellSize.x, cellSize.y);
        for (int k = firstCell; k < firstCell + count; ++k) {
            const IntRect from(k * cellSize.x, 0, (k + 1) * cellSize.x, cellSize.y);
            // Each copy in a display of its own: a bitmap still selected somewhere cannot be added.
            {
                BorrowedDisplay cellView(cell, &screen);
                cellView.setBkColor(maskColour);
                source.blitTo(&cellView, from, target, SRCCOPY);
            }
            if (mask) {
                // Colour to monochrome: pixels of the background (mask) colour become the transparent bits.
                BorrowedDisplay maskView(mask, &screen);
                maskView.setBkColor(maskColour);
                source.blitTo(&maskView, from, target, SRCCOPY);
            }
            const int index = addBitmap(cell, mask, false, Colour(192, 192, 192));
            if (index >= 0)
                last = index;
        }
        delete cell;
        delete mask;
    }
    if (deleteBitmap)
        delete strip;
    return last;
}

int ImageList::addBitmap(Bitmap* image, Bitmap* mask, bool deleteBitmaps, Colour maskColour)
{
    return addOrReplace(-1, image, mask, deleteBitmaps, maskColour);
}

int ImageList::replace(int index, Bitmap* image, Bitmap* mask, bool deleteBitmaps, Colour maskColour)
{
    return addOrReplace(index < 0 ? -2 : index, image, mask, deleteBitmaps, maskColour);
}

// index -1 adds; any other index replaces (an invalid one fails in the system call).
int ImageList::addOrReplace(int index, Bitmap* image, Bitmap* mask, bool deleteBitmaps, Colour maskColour)
{
    auto release = [&](Bitmap* given) {
        if (deleteBitmaps)
            delete given;
    };
    if (!list || !image || !image->handle) {
        release(image);
        release(mask);
        return -1;
    }
    // The image is always drawn into a copy of the list's size: stretched when it differs, and free to
    // be blackened where transparent.
    DrawContext screen;
    Bitmap* copy = Bitmap::constructCompatible(size(), &screen);
    BorrowedDisplay copyView(copy, &screen);
    {
        BorrowedDisplay source(image, &screen);
        const IntPoint from = image->size();
        if (!from.equals(size()))
            SetStretchBltMode(copyView.hdc(), COLORONCOLOR);
        source.blitTo(&copyView, IntRect(0, 0, from.x, from.y), IntRect(0, 0, width, height), SRCCOPY);
    }
    release(image);

    if (mask && !mask->size().equals(size())) {
        release(mask);
        mask = nullptr;
    }
    Bitmap* madeMask = nullptr;
    if (isMasked() && !mask) {
        madeMask = newMonochrome(size());
        BorrowedDisplay maskView(madeMask, &screen);
        copyView.setBkColor(maskColour);
        copyView.blitTo(&maskView, IntRect(0, 0, width, height), IntRect(0, 0, width, height), SRCCOPY);
    }
    Bitmap* useMask = mask ? mask : madeMask;
    if (useMask) {
        BorrowedDisplay maskView(useMask, &screen);
        blackenTransparent(copyView, maskView, size());
    }
    copyView.setBitmap(nullptr);

    HBITMAP maskHandle = useMask ? useMask->hbitmap() : nullptr;
    int answer;
    if (index == -1)
        answer = ImageList_Add(list, copy->hbitmap(), maskHandle);
    else
        answer = ImageList_Replace(list, index, copy->hbitmap(), maskHandle) ? 1 : 0;
    delete copy;
    delete madeMask;
    if (mask)
        release(mask);
    return answer;
}

int ImageList::addIcon(Icon* iconObject, bool deleteIcon)
{
    int answer = -1;
    if (list && iconObject && iconObject->handle)
        answer = ImageList_ReplaceIcon(list, -1, iconObject->hicon());
    if (deleteIcon)
        delete iconObject;
    return answer;
}

int ImageList::remove(int index)
{
    return list && ImageList_Remove(list, index) ? 1 : 0;
}

int ImageList::drawEx(DrawContext& context, int index, int x, int y, uint32_t background, uint32_t foreground,
                      unsigned style) const
{
    if (!list || !context.hdc())
        return 0;
    return ImageList_DrawEx(list, index, context.hdc(), x, y, 0, 0, background, foreground, style) ? 1 : 0;
}

int ImageList::drawBlended(DrawContext& context, int index, const IntPoint& at, bool blend) const
{
    return drawEx(context, index, at.x, at.y, ImageColourNone, blend ? ImageColourDefault : ImageColourNone,
                  blend ? ILD_BLEND50 : ILD_NORMAL);
}

Bitmap* ImageList::textColourBitmap(int index) const
{
    DrawContext screen;
    Bitmap* out = Bitmap::constructCompatible(size(), &screen);
    Bitmap* black = newMonochrome(size());
    {
        BorrowedDisplay image(out, &screen);
        BorrowedDisplay blackView(black, &screen);
        fill(image, size(), White);
        drawEx(image, index, 0, 0, ImageColourNone, ImageColourNone, ILD_TRANSPARENT);
        // Set exactly where the image is black.
        image.setBkColor(Black);
        image.blitTo(&blackView, IntRect(0, 0, width, height), IntRect(0, 0, width, height), SRCCOPY);
        const Colour face = SystemColour(COLOR_BTNFACE);
        fill(image, size(), face);
        drawEx(image, index, 0, 0, face.value, face.value, ILD_NORMAL);
        PaintMaskPixels(image, SystemColour(COLOR_BTNTEXT), IntPoint(0, 0), blackView, Black);
    }
    delete black;
    return out;
}

Bitmap* ImageList::disabledBitmap(int index) const
{
    DrawContext screen;
    Bitmap* out = Bitmap::constructCompatible(size(), &screen);
    Bitmap* shape = newMonochrome(size());
    {
        BorrowedDisplay image(out, &screen);
        BorrowedDisplay shapeView(shape, &screen);
        fill(image, size(), White);
        drawEx(image, index, 0, 0, White.value, ImageColourNone, ILD_NORMAL);
        // Set where the image is not white.
        image.setBkColor(White);
        image.blitTo(&shapeView, IntRect(0, 0, width, height), IntRect(0, 0, width, height), SRCCOPY);
        PatBlt(shapeView.hdc(), 0, 0, width, height, DSTINVERT);
        fill(image, size(), SystemColour(COLOR_BTNFACE));
        PaintMaskPixels(image, SystemColour(COLOR_BTNHIGHLIGHT), IntPoint(1, 1), shapeView, Black);
        PaintMaskPixels(image, SystemColour(COLOR_BTNSHADOW), IntPoint(0, 0), shapeView, Black);
    }
    delete shape;
    return out;
}

int ImageList::beginDrag(int index, Window* window, const IntPoint& at, const IntPoint& hotSpot)
{
    if (!window || !window->handle())
        return 0;
    if (!list || !ImageList_BeginDrag(list, index, hotSpot.x, hotSpot.y))
        ImageList_EndDrag();
    return ImageList_DragEnter(window->handle(), at.x, at.y) ? 1 : 0;
}

int ImageList::dragMove(const IntPoint& at)
{
    return ImageList_DragMove(at.x, at.y) ? 1 : 0;
}

int ImageList::endDrag(Window* window)
{
    if (!window || !window->handle())
        return 0;
    if (!ImageList_DragLeave(window->handle()))
        return 0;
    ImageList_EndDrag();
    return 1;
}

int ImageList::showDragImage()
{
    return ImageList_DragShowNolock(TRUE) ? 1 : 0;
}

int ImageList::hideDragImage()
{
    return ImageList_DragShowNolock(FALSE) ? 1 : 0;
}
