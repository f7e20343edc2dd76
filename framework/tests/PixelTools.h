#pragma once
// Pixel work of the drawing tests: system colours set for one test and put back afterwards (so that
// pictures drawn in them can be told apart pixel by pixel), a canvas whose pixels a test reads directly,
// and a bitmap's pixel and all its pixels.

#include "framework/Bitmap.h"

#include <windows.h>

#include <initializer_list>
#include <utility>
#include <vector>

class SystemColours {
public:
    SystemColours(std::initializer_list<std::pair<int, COLORREF>> colours)
    {
        for (const auto& [index, colour] : colours) {
            indexes.push_back(index);
            previous.push_back(GetSysColor(index));
            wanted.push_back(colour);
        }
        SetSysColors(static_cast<int>(indexes.size()), indexes.data(), wanted.data());
    }
    ~SystemColours() { SetSysColors(static_cast<int>(indexes.size()), indexes.data(), previous.data()); }
    SystemColours(const SystemColours&) = delete;
    SystemColours& operator=(const SystemColours&) = delete;

private:
    std::vector<int> indexes;
    std::vector<COLORREF> previous;
    std::vector<COLORREF> wanted;
};

// A 32-bit top-down DIB section of its own memory DC, whose pixels the test reads directly.
class PixelCanvas {
public:
    PixelCanvas(int width, int height) : width(width), height(height)
    {
        BITMAPINFO info{};
        info.bmiHeader.biSize = sizeof(info.bmiHeader);
        info.bmiHeader.biWidth = width;
        info.bmiHeader.biHeight = -height;
        info.bmiHeader.biPlanes = 1;
        info.bmiHeader.biBitCount = 32;
        dc = CreateCompatibleDC(nullptr);
        bitmap = CreateDIBSection(dc, &info, DIB_RGB_COLORS, reinterpret_cast<void**>(&bits), nullptr, 0);
        old = SelectObject(dc, bitmap);
    }
    ~PixelCanvas()
    {
        SelectObject(dc, old);
        DeleteObject(bitmap);
        DeleteDC(dc);
    }
    PixelCanvas(const PixelCanvas&) = delete;
    PixelCanvas& operator=(const PixelCanvas&) = delete;

    void fill(COLORREF colour)
    {
        GdiFlush();
        for (int i = 0; i < width * height; ++i)
            bits[i] = rgbToPixel(colour);
    }
    // As a COLORREF (red in the low byte).
    COLORREF at(int x, int y) const
    {
        GdiFlush();
        const unsigned p = bits[y * width + x];
        return RGB((p >> 16) & 0xFF, (p >> 8) & 0xFF, p & 0xFF);
    }
    static unsigned rgbToPixel(COLORREF c) { return (GetRValue(c) << 16) | (GetGValue(c) << 8) | GetBValue(c); }

    const int width;
    const int height;
    HDC dc = nullptr;

private:
    HBITMAP bitmap = nullptr;
    HGDIOBJ old = nullptr;
    unsigned* bits = nullptr;
};

inline COLORREF BitmapPixel(Bitmap* bitmap, int x, int y)
{
    HDC dc = CreateCompatibleDC(nullptr);
    HGDIOBJ old = SelectObject(dc, bitmap->handle);
    const COLORREF c = GetPixel(dc, x, y);
    SelectObject(dc, old);
    DeleteDC(dc);
    return c;
}

// Every pixel of the bitmap, rows from the top, as COLORREF values (red in the low byte).
inline std::vector<COLORREF> BitmapPixels(Bitmap* bitmap)
{
    const IntPoint size = bitmap->size();
    BITMAPINFO info{};
    info.bmiHeader.biSize = sizeof(info.bmiHeader);
    info.bmiHeader.biWidth = size.x;
    info.bmiHeader.biHeight = -size.y;
    info.bmiHeader.biPlanes = 1;
    info.bmiHeader.biBitCount = 32;
    std::vector<unsigned> bits(size_t(size.x) * size_t(size.y));
    HDC screen = GetDC(nullptr);
    GetDIBits(screen, bitmap->hbitmap(), 0, UINT(size.y), bits.data(), &info, DIB_RGB_COLORS);
    ReleaseDC(nullptr, screen);
    std::vector<COLORREF> pixels;
    pixels.reserve(bits.size());
    for (unsigned p : bits)
        pixels.push_back(RGB((p >> 16) & 0xFF, (p >> 8) & 0xFF, p & 0xFF));
    return pixels;
}
