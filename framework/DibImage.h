#pragma once
// A packed device-independent bitmap in one movable global memory block: header, colour table, pixel
// rows. Writes .bmp files and derives palettes.

#include <cstdint>

struct HBITMAP__;
typedef HBITMAP__* HBITMAP;
struct HPALETTE__;
typedef HPALETTE__* HPALETTE;
typedef void* HGLOBAL;

class DibImage {
public:
    DibImage() = default;
    ~DibImage() { clear(); }
    DibImage(const DibImage&) = delete;
    DibImage& operator=(const DibImage&) = delete;

    // Frees any held image, makes one of the bitmap with the system palette and writes it; the write's
    // answer, 0 when no image was made.
    int fromBitmap(const char* fileName, HBITMAP bitmap, int bitsPerPixel);
    // Replaces the held image by one of the bitmap (palette null: the default palette; bits 0: the
    // bitmap's own depth; depths round up to 1, 4, 8 or 24). Answers the held block, null on failure.
    HGLOBAL create(HBITMAP bitmap, HPALETTE palette, int bitsPerPixel);
    int save(const char* fileName) const { return writeFile(memory, fileName); }
    void clear();
    HGLOBAL handle() const { return memory; }

    // header: a BITMAPINFOHEADER, or a BITMAPCOREHEADER (told apart by their size fields).
    static int colourCount(const void* header);
    static int colourTableSize(const void* header);
    // The image's colour table as a palette (the caller deletes it); null without a table.
    static HPALETTE paletteOf(HGLOBAL image);
    // Every entry of the screen's system palette; the caller deletes it.
    static HPALETTE systemPalette();
    // Only images with a 40-byte header are written. The file is replaced only when every byte was
    // written, so a failure never leaves a broken file in place of a good one.
    static int writeFile(HGLOBAL image, const char* fileName);

private:
    HGLOBAL memory = nullptr;
};
