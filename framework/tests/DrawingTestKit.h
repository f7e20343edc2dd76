#pragma once
// A memory surface for drawing tests: a 32-bit top-down DIB section selected into a BitmapDisplay, so a
// test draws through the real context and reads the pixels straight from the section's memory.

#include "framework/Bitmap.h"
#include "framework/BitmapDisplay.h"
#include "framework/DrawContext.h"
#include "framework/GdiObject.h"

#include <windows.h>

#include <string>

struct Surface {
    int width;
    int height;
    uint32_t* bits = nullptr;
    BitmapDisplay* display = nullptr;

    Surface(int w, int h, Colour background = Colour(255, 255, 255)) : width(w), height(h)
    {
        BITMAPINFO info{};
        info.bmiHeader.biSize = sizeof(BITMAPINFOHEADER);
        info.bmiHeader.biWidth = w;
        info.bmiHeader.biHeight = -h;
        info.bmiHeader.biPlanes = 1;
        info.bmiHeader.biBitCount = 32;
        info.bmiHeader.biCompression = BI_RGB;
        void* pixels = nullptr;
        HBITMAP dib = CreateDIBSection(nullptr, &info, DIB_RGB_COLORS, &pixels, nullptr, 0);
        bits = static_cast<uint32_t*>(pixels);
        display = new BitmapDisplay(Bitmap::constructFromHandle(dib, true, true), nullptr);
        fill(background);
    }
    ~Surface() { delete display; }
    Surface(const Surface&) = delete;
    Surface& operator=(const Surface&) = delete;

    DrawContext& dc() { return *display; }

    void fill(Colour c)
    {
        GdiFlush();
        const uint32_t v = uint32_t(c.red()) << 16 | uint32_t(c.green()) << 8 | uint32_t(c.blue());
        for (int i = 0; i < width * height; ++i)
            bits[i] = v;
    }
    Colour at(int x, int y)
    {
        GdiFlush();
        const uint32_t v = bits[y * width + x];
        return Colour(int(v >> 16 & 0xFF), int(v >> 8 & 0xFF), int(v & 0xFF));
    }
    bool is(int x, int y, Colour c) { return at(x, y).equals(c); }
    // One character per pixel: '#' where the pixel has colour ink, '.' elsewhere; rows joined by '\n'.
    std::string picture(Colour ink, int x0 = 0, int y0 = 0, int x1 = -1, int y1 = -1)
    {
        if (x1 < 0)
            x1 = width;
        if (y1 < 0)
            y1 = height;
        std::string s;
        for (int y = y0; y < y1; ++y) {
            for (int x = x0; x < x1; ++x)
                s += is(x, y, ink) ? '#' : '.';
            s += '\n';
        }
        return s;
    }
    // Rows holding any pixel other than the background.
    int firstInkRow(Colour background = Colour(255, 255, 255))
    {
        for (int y = 0; y < height; ++y)
            for (int x = 0; x < width; ++x)
                if (!is(x, y, background))
                    return y;
        return -1;
    }
    int lastInkRow(Colour background = Colour(255, 255, 255))
    {
        for (int y = height - 1; y >= 0; --y)
            for (int x = 0; x < width; ++x)
                if (!is(x, y, background))
                    return y;
        return -1;
    }
    bool rowHasInk(int y, Colour background = Colour(255, 255, 255))
    {
        for (int x = 0; x < width; ++x)
            if (!is(x, y, background))
                return true;
        return false;
    }
};

// Sets the coordinate limit for one test.
struct LimitScope {
    explicit LimitScope(int limit) { OverrideGdiLimit(limit); }
    ~LimitScope() { OverrideGdiLimit(-1); }
};

const Colour Black(0, 0, 0);
const Colour White(255, 255, 255);
const Colour Red(255, 0, 0);
const Colour Blue(0, 0, 255);
