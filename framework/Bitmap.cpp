/*
 * Wraps Win32 bitmaps that come from module resources, files, a device context or an existing
 * handle. The factory functions make an empty object and then fill in its handle, so a failed
 * system call gives an object without a handle, not a null pointer. Two flags travel with the
 * handle: borrowed decides whether loadFile destroys the bitmap it replaces, and dibSection
 * decides whether a palette can be read.
 */
#include "framework/Bitmap.h"

#include "foundation/Hooks.h"
#include "framework/DibImage.h"
#include "framework/DrawContext.h"

#include <windows.h>

Bitmap::Bitmap(const ResourceRef& resource, bool map3dColours, bool dib)
{
    borrowed = 1;
    dibSection = dib ? 1 : 0;
    // A shared image belongs to the system, which frees it itself; that is why borrowed is set
    // above.
    UINT flags = LR_SHARED;
    if (dib)
        flags |= LR_CREATEDIBSECTION;
    if (map3dColours)
        flags |= LR_LOADMAP3DCOLORS;
    ResourceRef ref(resource);
    if (HINSTANCE module = ref.instance()) {
        handle = LoadImageA(module, MAKEINTRESOURCEA(ref.id), IMAGE_BITMAP, 0, 0, flags);
        ref.release();
    }
}

Bitmap* Bitmap::constructFromFile(const char* path, bool dib, bool reportErrors)
{
    auto* bitmap = new Bitmap();
    bitmap->loadFile(path, dib, reportErrors);
    return bitmap;
}

Bitmap* Bitmap::constructCompatible(const IntPoint& size, DrawContext* context)
{
    auto* bitmap = new Bitmap();
    if (context) {
        // The device handle is asked for between begin and end; end follows even when there is no
        // handle, so the calls stay paired.
        context->begin();
        if (context->hdc())
            bitmap->handle = CreateCompatibleBitmap(context->hdc(), size.x, size.y);
        context->end();
    }
    return bitmap;
}

Bitmap* Bitmap::constructDib(const IntPoint& size)
{
    BITMAPINFO info{};
    info.bmiHeader.biSize = sizeof(info.bmiHeader);
    info.bmiHeader.biWidth = size.x;
    info.bmiHeader.biHeight = size.y;
    info.bmiHeader.biPlanes = 1;
    info.bmiHeader.biBitCount = 24;
    void* bits = nullptr;
    // The check also keeps out a negative height, which Windows would take as a top-down bitmap.
    HBITMAP dib = size.x > 0 && size.y > 0 ? CreateDIBSection(nullptr, &info, DIB_RGB_COLORS, &bits, nullptr, 0) : nullptr;
    return constructFromHandle(dib, true, true);
}

Bitmap* Bitmap::constructFromHandle(HBITMAP bitmapHandle, bool owned, bool dib)
{
    auto* bitmap = new Bitmap();
    bitmap->handle = bitmapHandle;
    bitmap->borrowed = owned ? 0 : 1;
    bitmap->dibSection = dib ? 1 : 0;
    return bitmap;
}

int Bitmap::loadFile(const char* path, bool dib, bool reportErrors)
{
    if (!borrowed)
        destroy();
    // The former bitmap is let go before the new one is tried, so a failed load leaves the object
    // empty.
    handle = nullptr;
    dibSection = dib ? 1 : 0;
    UINT flags = LR_LOADFROMFILE;
    if (dib)
        flags |= LR_CREATEDIBSECTION;
    if (path)
        handle = LoadImageA(nullptr, path, IMAGE_BITMAP, 0, 0, flags);
    if (handle) {
        borrowed = 0;
        return 1;
    }
    if (reportErrors)
        FoundationMessage(path ? path : "", "Can't open bitmap file", HookOk | HookIconInformation);
    return 0;
}

IntPoint Bitmap::size() const
{
    BITMAP info{};
    if (!handle || !GetObjectA(handle, sizeof info, &info))
        return IntPoint();
    return IntPoint(info.bmWidth, info.bmHeight);
}

Palette* Bitmap::palette() const
{
    if (!handle || !dibSection)
        return nullptr;
    DibImage image;
    if (!image.create(hbitmap(), nullptr, 0))
        return nullptr;
    HPALETTE colours = DibImage::paletteOf(image.handle());
    return colours ? new Palette(colours) : nullptr;
}

int Bitmap::saveAs(const char* fileName, int bitsPerPixel) const
{
    if (!handle)
        return 0;
    DibImage image;
    return image.fromBitmap(fileName, hbitmap(), bitsPerPixel);
}
