#pragma once
// Bitmap wrappers: resource bitmaps (shared), bitmaps loaded from files and bitmaps made for a device.

#include "framework/GdiObject.h"

struct HBITMAP__;
typedef HBITMAP__* HBITMAP;

class DrawContext;

class Bitmap : public GdiObject {
public:
    // A bitmap resource of the reference's module (borrowed).
    explicit Bitmap(const ResourceRef& resource, bool map3dColours = false, bool dibSection = false);
    // Owned; without a handle when the file cannot be loaded (reportErrors shows the path).
    static Bitmap* constructFromFile(const char* path, bool dibSection, bool reportErrors);
    // Owned; of the context's device (begun and ended around the call); no handle without a context.
    static Bitmap* constructCompatible(const IntPoint& size, DrawContext* context);
    // Owned: a 24-bit DIB section of that size, for drawing off the screen; no handle when it cannot be made.
    static Bitmap* constructDib(const IntPoint& size);
    // Wraps an existing bitmap (a DIB section made elsewhere, a capture); borrowed unless owned.
    static Bitmap* constructFromHandle(HBITMAP bitmap, bool owned, bool dibSection = false);

    // Replaces the bitmap by the file's; 1 when loaded.
    int loadFile(const char* path, bool dibSection, bool reportErrors);
    HBITMAP hbitmap() const { return static_cast<HBITMAP>(handle); }
    // 0 x 0 without a handle.
    IntPoint size() const;
    // A DIB section's colour table as a new palette (the caller's); null otherwise.
    Palette* palette() const;
    // Writes a .bmp file; bitsPerPixel 0 keeps the bitmap's depth (above 8 bits: 24).
    int saveAs(const char* fileName, int bitsPerPixel) const;

    int dibSection = 0;

private:
    Bitmap() = default;
};
