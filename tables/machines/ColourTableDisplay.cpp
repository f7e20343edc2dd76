// The colour table's questions to the screen, kept apart from the table's logic.

#include "tables/machines/ColourTable.h"

#include <windows.h>

namespace {

// The colour as a pixel of a screen-compatible bitmap keeps it, set after the background (on a palette
// display the nearest palette colour).
Colour ShownOnScreen(Colour wanted, Colour background)
{
    HDC screen = GetDC(nullptr);
    if (!screen)
        return wanted;
    HDC memory = CreateCompatibleDC(screen);
    HBITMAP pixel = CreateCompatibleBitmap(screen, 1, 1);
    Colour shown = wanted;
    if (memory && pixel) {
        HGDIOBJ before = SelectObject(memory, pixel);
        SetPixel(memory, 0, 0, background.value);
        SetPixel(memory, 0, 0, wanted.value);
        COLORREF read = GetPixel(memory, 0, 0);
        if (read != CLR_INVALID)
            shown.value = read & 0xffffff;
        SelectObject(memory, before);
    }
    if (pixel)
        DeleteObject(pixel);
    if (memory)
        DeleteDC(memory);
    ReleaseDC(nullptr, screen);
    return shown;
}

} // namespace

Colour ColourTable::displayColour(const char* key, Colour background) const
{
    return ShownOnScreen(colourByName(key), background);
}

Colour ColourTable::xorPenColour(const char* key, Colour background) const
{
    // Not-XOR leaves ~(pen ^ pixel): the pen that turns the background into the colour is ~(colour ^ background).
    const Colour shownBackground = ShownOnScreen(background, background);
    const Colour shown = ShownOnScreen(colourByName(key), background);
    return Colour::fromValue(~(shown.value ^ shownBackground.value));
}
