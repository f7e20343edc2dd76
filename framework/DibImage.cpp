#include "framework/DibImage.h"

#include "foundation/File.h"

#include <windows.h>

#include <cstdlib>
#include <cstring>
#include <vector>

namespace {

// Locks a global block for the scope.
struct Locked {
    HGLOBAL block;
    void* data;
    explicit Locked(HGLOBAL b) : block(b), data(b ? GlobalLock(b) : nullptr) {}
    ~Locked()
    {
        if (data)
            GlobalUnlock(block);
    }
    Locked(const Locked&) = delete;
    Locked& operator=(const Locked&) = delete;
};

// Row bytes padded to whole 32-bit words, times the rows.
uint64_t ImageBytes(int bits, int width, int height)
{
    return (uint64_t(uint32_t(bits)) * uint32_t(std::abs(width)) + 31) / 32 * 4 * uint32_t(std::abs(height));
}

}

void DibImage::clear()
{
    if (memory)
        GlobalFree(memory);
    memory = nullptr;
}

int DibImage::colourCount(const void* header)
{
    if (!header)
        return 0;
    int bits = 0;
    if (static_cast<const BITMAPCOREHEADER*>(header)->bcSize == sizeof(BITMAPCOREHEADER)) {
        bits = static_cast<const BITMAPCOREHEADER*>(header)->bcBitCount;
    } else {
        const auto* info = static_cast<const BITMAPINFOHEADER*>(header);
        if (info->biClrUsed != 0)
            return int(info->biClrUsed);
        bits = info->biBitCount;
    }
    switch (bits) {
    case 1: return 2;
    case 4: return 16;
    case 8: return 256;
    default: return 0;
    }
}

int DibImage::colourTableSize(const void* header)
{
    if (!header)
        return 0;
    const bool core = static_cast<const BITMAPCOREHEADER*>(header)->bcSize == sizeof(BITMAPCOREHEADER);
    return colourCount(header) * (core ? int(sizeof(RGBTRIPLE)) : int(sizeof(RGBQUAD)));
}

HPALETTE DibImage::paletteOf(HGLOBAL image)
{
    Locked lock(image);
    if (!lock.data)
        return nullptr;
    const int count = colourCount(lock.data);
    if (count <= 0)
        return nullptr;
    const bool core = static_cast<const BITMAPCOREHEADER*>(lock.data)->bcSize == sizeof(BITMAPCOREHEADER);
    const uint8_t* table = static_cast<const uint8_t*>(lock.data) +
                           (core ? sizeof(BITMAPCOREHEADER) : static_cast<const BITMAPINFOHEADER*>(lock.data)->biSize);
    std::vector<uint8_t> buffer(sizeof(LOGPALETTE) + sizeof(PALETTEENTRY) * size_t(count));
    auto* palette = reinterpret_cast<LOGPALETTE*>(buffer.data());
    palette->palVersion = 0x300;
    palette->palNumEntries = WORD(count);
    for (int i = 0; i < count; ++i) {
        PALETTEENTRY& entry = palette->palPalEntry[i];
        if (core) {
            const auto* rgb = reinterpret_cast<const RGBTRIPLE*>(table) + i;
            entry = PALETTEENTRY{rgb->rgbtRed, rgb->rgbtGreen, rgb->rgbtBlue, 0};
        } else {
            const auto* rgb = reinterpret_cast<const RGBQUAD*>(table) + i;
            entry = PALETTEENTRY{rgb->rgbRed, rgb->rgbGreen, rgb->rgbBlue, 0};
        }
    }
    return CreatePalette(palette);
}

HPALETTE DibImage::systemPalette()
{
    HDC screen = GetDC(nullptr);
    if (!screen)
        return nullptr;
    int count = GetDeviceCaps(screen, SIZEPALETTE);
    HPALETTE result = nullptr;
    if (count > 0) {
        std::vector<uint8_t> buffer(sizeof(LOGPALETTE) + sizeof(PALETTEENTRY) * size_t(count));
        auto* palette = reinterpret_cast<LOGPALETTE*>(buffer.data());
        palette->palVersion = 0x300;
        palette->palNumEntries = WORD(GetSystemPaletteEntries(screen, 0, UINT(count), palette->palPalEntry));
        if (palette->palNumEntries)
            result = CreatePalette(palette);
    }
    ReleaseDC(nullptr, screen);
    return result;
}

HGLOBAL DibImage::create(HBITMAP bitmap, HPALETTE palette, int bits)
{
    clear();
    BITMAP info{};
    if (!bitmap || !GetObjectA(bitmap, sizeof info, &info))
        return nullptr;
    if (!palette)
        palette = static_cast<HPALETTE>(GetStockObject(DEFAULT_PALETTE));
    if (bits == 0)
        bits = info.bmPlanes * info.bmBitsPixel;
    bits = bits <= 1 ? 1 : bits <= 4 ? 4 : bits <= 8 ? 8 : 24;

    BITMAPINFOHEADER header{};
    header.biSize = sizeof(BITMAPINFOHEADER);
    header.biWidth = info.bmWidth;
    header.biHeight = info.bmHeight;
    header.biPlanes = 1;
    header.biBitCount = WORD(bits);
    header.biCompression = BI_RGB;
    const SIZE_T headerAndTable = sizeof header + SIZE_T(colourTableSize(&header));

    HDC screen = GetDC(nullptr);
    if (!screen)
        return nullptr;
    HPALETTE previous = SelectPalette(screen, palette, FALSE);
    RealizePalette(screen);

    HGLOBAL block = GlobalAlloc(GMEM_MOVEABLE | GMEM_ZEROINIT, headerAndTable);
    bool good = false;
    if (block) {
        uint64_t imageSize = 0;
        {
            Locked lock(block);
            if (lock.data) {
                std::memcpy(lock.data, &header, sizeof header);
                auto* filled = static_cast<BITMAPINFOHEADER*>(lock.data);
                GetDIBits(screen, bitmap, 0, UINT(info.bmHeight), nullptr, reinterpret_cast<BITMAPINFO*>(filled),
                          DIB_RGB_COLORS);
                if (filled->biSizeImage == 0)
                    filled->biSizeImage = DWORD(ImageBytes(bits, info.bmWidth, info.bmHeight));
                imageSize = filled->biSizeImage;
            }
        }
        // Sizes beyond what one block and one file can hold are refused.
        if (imageSize > 0 && imageSize < 0x7FFF0000u) {
            const SIZE_T whole = headerAndTable + SIZE_T(imageSize);
            if (HGLOBAL grown = GlobalReAlloc(block, whole, GMEM_MOVEABLE | GMEM_ZEROINIT)) {
                block = grown;
                Locked lock(block);
                if (lock.data) {
                    auto* bytes = static_cast<uint8_t*>(lock.data);
                    good = GetDIBits(screen, bitmap, 0, UINT(info.bmHeight), bytes + headerAndTable,
                                     reinterpret_cast<BITMAPINFO*>(bytes), DIB_RGB_COLORS) != 0;
                }
            }
        }
        if (!good) {
            GlobalFree(block);
            block = nullptr;
        }
    }

    SelectPalette(screen, previous, TRUE);
    RealizePalette(screen);
    ReleaseDC(nullptr, screen);
    memory = block;
    return memory;
}

int DibImage::fromBitmap(const char* fileName, HBITMAP bitmap, int bitsPerPixel)
{
    clear();
    HPALETTE palette = systemPalette();
    create(bitmap, palette, bitsPerPixel);
    if (palette)
        DeleteObject(palette);
    if (!memory)
        return 0;
    return save(fileName);
}

int DibImage::writeFile(HGLOBAL image, const char* fileName)
{
    if (!image || !fileName || !*fileName)
        return 0;
    Locked lock(image);
    if (!lock.data || GlobalSize(image) < sizeof(BITMAPINFOHEADER))
        return 0;
    auto* header = static_cast<BITMAPINFOHEADER*>(lock.data);
    if (header->biSize != sizeof(BITMAPINFOHEADER))
        return 0;
    const uint32_t table = uint32_t(colourTableSize(header));
    uint64_t imageSize = header->biSizeImage;
    if (header->biCompression != BI_RLE8 && header->biCompression != BI_RLE4) {
        imageSize = ImageBytes(header->biBitCount, header->biWidth, header->biHeight);
        header->biSizeImage = DWORD(imageSize);
    }
    const uint64_t body = sizeof(BITMAPINFOHEADER) + table + imageSize;
    // A header that claims more than the block holds is not written from memory we do not own.
    if (body > GlobalSize(image) || body > 0x7FFF0000u)
        return 0;

    BITMAPFILEHEADER fileHeader{};
    static_assert(sizeof fileHeader == 14);
    fileHeader.bfType = 0x4D42;
    fileHeader.bfSize = DWORD(sizeof fileHeader + body);
    fileHeader.bfOffBits = DWORD(sizeof fileHeader + sizeof(BITMAPINFOHEADER) + table);

    File out(fileName);
    if (!out.openReplacing(FileWrite))
        return 0;
    out.write(&fileHeader, int(sizeof fileHeader));
    out.write(lock.data, int(body));
    return out.commit();
}
