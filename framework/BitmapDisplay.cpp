/*
 * Lets drawing go to a bitmap in memory by selecting it into a memory device context. The
 * constructor begins the context before it selects the bitmap; the destructor selects the saved
 * bitmap again, ends the context and only then deletes the current one.
 */
#include "framework/BitmapDisplay.h"

#include "foundation/Hooks.h"
#include "framework/Bitmap.h"

#include <windows.h>

BitmapDisplay::BitmapDisplay(Bitmap* bitmap, DrawContext* compatibleWith) : DrawContext(Compatible, compatibleWith)
{
    setFpuReset(2);
    // Without a context to be compatible with, the memory device is the screen's kind; a display device
    // context would refuse the bitmap.
    if (!compatibleWith)
        storedDc = CreateCompatibleDC(nullptr);
    begin();
    setBitmap(bitmap);
}

BitmapDisplay::~BitmapDisplay()
{
    // GDI does not delete a bitmap while it is selected into a device context, so the saved one
    // goes back in first.
    if (hdc() && savedBitmap)
        SelectObject(hdc(), savedBitmap);
    savedBitmap = nullptr;
    while (beginCount() > 0)
        end();
    delete current;
    current = nullptr;
}

IntPoint BitmapDisplay::size()
{
    return current ? current->size() : IntPoint();
}

Bitmap* BitmapDisplay::setBitmap(Bitmap* bitmap)
{
    Bitmap* previous = current;
    current = bitmap;
    if (!hdc()) {
        FoundationMessage("BitmapDisplay must be locked before setting bitmap", "Information",
                          HookOk | HookIconInformation);
        return previous;
    }
    // A swap leaves savedBitmap alone, so no caller's bitmap overwrites it; a null bitmap selects
    // savedBitmap again.
    if (previous) {
        HGDIOBJ next = bitmap ? static_cast<HGDIOBJ>(bitmap->handle) : static_cast<HGDIOBJ>(savedBitmap);
        if (next)
            SelectObject(hdc(), next);
    } else if (bitmap && bitmap->handle) {
        savedBitmap = static_cast<HBITMAP>(SelectObject(hdc(), bitmap->handle));
    }
    return previous;
}

int BitmapDisplay::copyTo(BitmapDisplay* other, unsigned rop)
{
    if (!other || !current || !other->current)
        return 0;
    const IntPoint from = current->size();
    const IntPoint to = other->current->size();
    return blitTo(other, IntRect(0, 0, from.x, from.y), IntRect(0, 0, to.x, to.y), rop);
}
