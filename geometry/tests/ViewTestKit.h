#pragma once
// Drawing tests of the geometry: a memory surface of 96 dpi, a view that maps one world unit to one pixel
// about a chosen origin (so a test computes its own expected pixels), and a small colour table.

#include "framework/DrawContext.h"
#include "framework/tests/DrawingTestKit.h"
#include "geometry/DrawingColours.h"
#include "geometry/ViewTransform.h"

#include <cctype>
#include <map>
#include <string>

constexpr double PixelsPerMm96 = 96 / 25.4;

// A white 32-bit surface whose context reports 96 dpi whatever the display says.
struct Canvas : Surface {
    Canvas(int w, int h) : Surface(w, h) { dc().setScale(PixelsPerMm96, PixelsPerMm96); }
};

// One world unit to one pixel, world (0, 0) at the pixel (originX, originY), y up.
inline void MapUnitsToPixels(ViewTransform& view, Canvas& canvas, int originX, int originY)
{
    view.fit(&canvas.dc(), IntRect(0, 0, canvas.width, canvas.height), Extent::fromBounds(0, 0, 1, 1));
    view.unitsPerDeviceMm = view.pixelsPerMmX;
    view.originX = originX;
    view.originY = originY;
}

// Keys compared ignoring case, black for the rest: what the shop's table answers.
class TestColours : public DrawingColours {
public:
    TestColours& set(const char* key, Colour colour)
    {
        colours[upper(key)] = colour;
        return *this;
    }
    Colour colourByName(const char* key) const override
    {
        auto found = colours.find(upper(key));
        return found == colours.end() ? Colour() : found->second;
    }

private:
    static std::string upper(const char* key)
    {
        std::string s(key ? key : "");
        for (char& c : s)
            c = char(std::toupper(static_cast<unsigned char>(c)));
        return s;
    }
    std::map<std::string, Colour> colours;
};

// Ink of the colour within one pixel of (x, y).
inline bool InkNear(Surface& surface, int x, int y, Colour colour, int reach = 1)
{
    for (int dy = -reach; dy <= reach; ++dy)
        for (int dx = -reach; dx <= reach; ++dx) {
            int px = x + dx, py = y + dy;
            if (px >= 0 && py >= 0 && px < surface.width && py < surface.height && surface.is(px, py, colour))
                return true;
        }
    return false;
}

inline int CountColour(Surface& surface, Colour colour)
{
    int n = 0;
    for (int y = 0; y < surface.height; ++y)
        for (int x = 0; x < surface.width; ++x)
            n += surface.is(x, y, colour) ? 1 : 0;
    return n;
}
