#pragma once
// Writes a 32-bit memory bitmap the tests drew on as a .bmp file to look at or compare (a negative height:
// rows top down, as the bitmap holds them).

#include <windows.h>

#include <cstdio>
#include <cstdlib>

inline void SaveDrawnBitmap(const char* path, const void* bits, int width, int height)
{
    BITMAPINFOHEADER info{};
    info.biSize = sizeof info;
    info.biWidth = width;
    info.biHeight = height;
    info.biPlanes = 1;
    info.biBitCount = 32;
    info.biCompression = BI_RGB;
    const DWORD bytes = DWORD(width) * DWORD(std::abs(height)) * 4;
    BITMAPFILEHEADER file{};
    file.bfType = 0x4D42;
    file.bfOffBits = sizeof file + sizeof info;
    file.bfSize = file.bfOffBits + bytes;
    if (FILE* out = std::fopen(path, "wb")) {
        std::fwrite(&file, sizeof file, 1, out);
        std::fwrite(&info, sizeof info, 1, out);
        std::fwrite(bits, bytes, 1, out);
        std::fclose(out);
    }
}
