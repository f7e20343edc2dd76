// The colour table's one question to the screen, kept apart from the table's logic.

#include "tables/machines/ColourTable.h"

#include <windows.h>

Colour ColourTable::displayColour(const char* key, Colour background) const
{
    Colour wanted = colourByName(key);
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
