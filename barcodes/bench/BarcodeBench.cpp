// bench_BarcodeBench: barcodes drawn per second by DrawBarcode into a canvas counted at 600 dpi, each with
// its library loaded and freed as the drawing does for every barcode. Our libraries are found in the
// folder given, else in plugins/barcodes of the build beside this program's folder.
// Usage: bench_BarcodeBench [LIBRARY_FOLDER] [COUNT]

#include "barcodes/BarcodeSettings.h"
#include "barcodes/DrawBarcode.h"
#include "framework/DrawContext.h"

#include <windows.h>

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <string>

int main(int argc, char** argv)
{
    std::string folder;
    if (argc > 1) {
        folder = argv[1];
    } else {
        char self[MAX_PATH];
        GetModuleFileNameA(nullptr, self, MAX_PATH);
        folder = self;
        folder = folder.substr(0, folder.find_last_of("\\/")) + "\\..\\plugins\\barcodes";
    }
    const int count = argc > 2 ? std::atoi(argv[2]) : 2000;
    if (!SetCurrentDirectoryA(folder.c_str())) {
        std::fprintf(stderr, "bench_BarcodeBench: no folder %s\n", folder.c_str());
        return 1;
    }
    const int width = 1600, height = 600;
    HDC memory = CreateCompatibleDC(nullptr);
    HBITMAP bitmap = CreateBitmap(width, height, 1, 32, nullptr);
    HGDIOBJ old = SelectObject(memory, bitmap);
    DrawContext dc;
    dc.begin(memory);
    dc.setScale(600 / 25.4, 600 / 25.4);
    const struct {
        const char* name;
        int type;
        const char* text;
    } kinds[] = {{"Code 128", BarcodeCode128, "PART-0042-A"}, {"EAN-13 with add-on", BarcodeEan13, "400638133393"},
                 {"Code 39", BarcodeCode39, "PART-42"}};
    std::printf("%-20s %8s %12s %14s\n", "symbology", "drawn", "ms", "per second");
    for (const auto& kind : kinds) {
        BarcodeSettings settings;
        settings.type = kind.type;
        settings.supplement = "12";
        int failed = 0;
        const auto start = std::chrono::steady_clock::now();
        for (int i = 0; i < count; ++i)
            failed += DrawBarcode(dc, IntRect(0, 0, width, height), kind.text, "Part 1", settings, nullptr, nullptr, {}) != 0;
        const double ms = std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start).count();
        std::printf("%-20s %8d %12.1f %14.0f%s\n", kind.name, count - failed, ms, count / (ms / 1000.0),
                    failed ? "  (some failed)" : "");
    }
    dc.end();
    SelectObject(memory, old);
    DeleteObject(bitmap);
    DeleteDC(memory);
    return 0;
}
