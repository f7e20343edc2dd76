#pragma once
// A white memory canvas with a drawing context on it, for the sheet picture tests: pixels as 0xRRGGBB,
// and the picture saved beside the test program for a look.

#include "framework/Bitmap.h"
#include "framework/DrawContext.h"
#include "framework/tests/PixelTools.h"

#include <windows.h>

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

namespace nesttest {

class PictureBitmap {
public:
    PictureBitmap(int w, int h) : width(w), height(h), canvas(w, h)
    {
        canvas.fill(RGB(255, 255, 255));
        context.begin(canvas.dc);
    }
    ~PictureBitmap() { context.end(); }
    uint32_t at(int x, int y) const
    {
        const COLORREF c = canvas.at(x, y);
        return uint32_t(GetRValue(c)) << 16 | uint32_t(GetGValue(c)) << 8 | GetBValue(c);
    }
    int count(uint32_t rgb) const
    {
        int n = 0;
        for (int y = 0; y < height; ++y)
            for (int x = 0; x < width; ++x)
                n += at(x, y) == rgb;
        return n;
    }
    // The pixels of the colour within r of the point (a square), inside the canvas.
    int countNear(int cx, int cy, int r, uint32_t rgb) const
    {
        int n = 0;
        for (int y = cy - r; y <= cy + r; ++y)
            for (int x = cx - r; x <= cx + r; ++x)
                n += x >= 0 && y >= 0 && x < width && y < height && at(x, y) == rgb;
        return n;
    }
    std::vector<uint32_t> pixels() const
    {
        std::vector<uint32_t> all;
        for (int y = 0; y < height; ++y)
            for (int x = 0; x < width; ++x)
                all.push_back(at(x, y));
        return all;
    }
    // The rows holding grey pixels.
    std::vector<int> greyRows() const
    {
        std::vector<int> rows;
        for (int y = 0; y < height; ++y) {
            int n = 0;
            for (int x = 0; x < width; ++x)
                n += at(x, y) == 0x808080;
            if (n >= 5)
                rows.push_back(y);
        }
        return rows;
    }
    void save(const char* name)
    {
        GdiFlush();
        auto* shown = static_cast<HBITMAP>(GetCurrentObject(canvas.dc, OBJ_BITMAP));
        std::unique_ptr<Bitmap> wrapped(Bitmap::constructFromHandle(shown, false, true));
        wrapped->saveAs((std::string(BINARY_DIR "/nesting/") + name).c_str(), 24);
    }

    int width, height;

private:
    PixelCanvas canvas;

public:
    DrawContext context;
};

} // namespace nesttest
