#include "tables/machines/DxfIndexPalette.h"

#include <array>
#include <cstdlib>

namespace {

// Indices 10 to 249: a hue h = index / 10 - 1 of 24 and a shade k = index % 10. A component peaks where
// the hue is within 4 steps of its own offset (red 0, green 8, blue 16) and falls off over three more.
int PaletteComponent(int hue, int offset)
{
    int d = hue - offset;
    if (d > 16)
        d -= 24;
    d = std::abs(d);
    if (d <= 4)
        return 255;
    if (d >= 8)
        return 0;
    return (248 - 63 * d) & 0xFF;   // 189, 126, 63
}

Colour WheelColour(int index)
{
    const int hue = index / 10 - 1;
    int shade = index % 10;
    int components[3] = {PaletteComponent(hue, 0), PaletteComponent(hue, 8), PaletteComponent(hue, 16)};
    // An odd shade is the even one below it, half-way to grey first.
    if (shade % 2 != 0) {
        for (int& c : components)
            c = c / 2 + 127;
        --shade;
    }
    const int level = 5 - shade / 2;
    for (int& c : components)
        c = int(c * level * 0.2);
    return Colour(components[0], components[1], components[2]);
}

const std::array<Colour, DxfIndexPalette::Count>& PaletteTable()
{
    static const std::array<Colour, DxfIndexPalette::Count> table = [] {
        std::array<Colour, DxfIndexPalette::Count> colours;
        const Colour fixed[10] = {Colour(255, 255, 255), Colour(255, 0, 0),     Colour(255, 255, 0),
                                  Colour(0, 255, 0),     Colour(0, 255, 255),   Colour(0, 0, 255),
                                  Colour(255, 0, 255),   Colour(0, 0, 0),       Colour(127, 127, 127),
                                  Colour(191, 191, 191)};
        for (int i = 0; i < 10; ++i)
            colours[std::size_t(i)] = fixed[i];
        for (int i = 10; i < 250; ++i)
            colours[std::size_t(i)] = WheelColour(i);
        for (int i = 250; i < 256; ++i) {
            const int grey = 42 * (i - 250);
            colours[std::size_t(i)] = Colour(grey, grey, grey);
        }
        return colours;
    }();
    return table;
}

}  // namespace

Colour DxfIndexPalette::colour(int index)
{
    return PaletteTable()[std::size_t(index & 0xFF)];
}

int DxfIndexPalette::nearestIndex(Colour wanted)
{
    const auto& table = PaletteTable();
    int best = 0;
    long bestDistance = -1;
    for (int i = 0; i < Count; ++i) {
        const Colour& c = table[std::size_t(i)];
        const long dr = c.red() - wanted.red(), dg = c.green() - wanted.green(), db = c.blue() - wanted.blue();
        const long distance = dr * dr + dg * dg + db * db;
        if (bestDistance < 0 || distance < bestDistance) {
            best = i;
            bestDistance = distance;
        }
    }
    return best;
}
