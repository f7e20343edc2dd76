// barcode_decode_table: draws each case of the decode table with DrawBarcode through our libraries (beside
// this program) into a canvas counted at 600 dots per inch, and writes it as a PBM picture into FOLDER with
// a line "file<TAB>type<TAB>gain<TAB>ratio<TAB>angle<TAB>data" in FOLDER/cases.txt. Read by
// plugins/barcodes/tests/decode_table.py, which decodes the pictures with zbarimg and measures the bars.
// Usage: barcode_decode_table FOLDER

#include "barcodes/BarcodeSettings.h"
#include "barcodes/DrawBarcode.h"
#include "framework/DrawContext.h"

#include <windows.h>

#include <cstdio>
#include <string>
#include <vector>

namespace {

constexpr double Dpi = 600;
constexpr int Margin = 80;

struct Case {
    int type;
    const char* data;
    const char* supplement;
};

// One text of each drawn type (PostNet too: zbar cannot read it, but its picture is looked at).
const Case Cases[] = {
    {BarcodeCode39, "PART-42", ""},          {BarcodeCode39Full, "Part-42a", ""}, {BarcodeUpcA, "01234567890", ""},
    {BarcodeUpcE, "0123456", ""},            {BarcodeEan8, "1234567", ""},        {BarcodeEan13, "400638133393", ""},
    {BarcodeEan13, "400638133393", "12"},    {BarcodeEan13, "400638133393", "51234"},
    {BarcodeBookland, "0306406152", ""},     {BarcodeInterleaved, "12345678", ""}, {BarcodeCodabar, "A40156B", ""},
    {BarcodeCode93, "Duct-93 a", ""},        {BarcodeCode128, "PART-0042", ""},
    {BarcodeGs1128, "(01)09501101530003(10)AB-123", ""}, {BarcodePostNet, "12345", ""},
};

bool TwoWidths(int type)
{
    return type == BarcodeCode39 || type == BarcodeCode39Full || type == BarcodeInterleaved || type == BarcodeCodabar;
}

// The canvas as a PBM picture: a dot is black when its red is below half.
bool WritePbm(const std::string& path, const unsigned* pixels, int width, int height)
{
    FILE* out = std::fopen(path.c_str(), "wb");
    if (!out)
        return false;
    std::fprintf(out, "P4\n%d %d\n", width, height);
    std::vector<unsigned char> row(size_t((width + 7) / 8));
    for (int y = 0; y < height; ++y) {
        std::fill(row.begin(), row.end(), 0);
        for (int x = 0; x < width; ++x)
            if (((pixels[size_t(y) * size_t(width) + size_t(x)] >> 16) & 0xFF) < 128)
                row[size_t(x / 8)] |= (unsigned char)(0x80 >> (x % 8));
        std::fwrite(row.data(), 1, row.size(), out);
    }
    return std::fclose(out) == 0;
}

bool Draw(const std::string& path, const BarcodeSettings& settings, const char* data)
{
    DrawContext measure;
    measure.begin();
    measure.setScale(Dpi / 25.4, Dpi / 25.4);
    const IntPoint size = BarcodeSize(measure, data, nullptr, settings);
    measure.end();
    if (size.x <= 0 || size.y <= 0)
        return false;
    const int width = size.x + 2 * Margin, height = size.y + 2 * Margin;
    BITMAPINFO info{};
    info.bmiHeader.biSize = sizeof info.bmiHeader;
    info.bmiHeader.biWidth = width;
    info.bmiHeader.biHeight = -height;
    info.bmiHeader.biPlanes = 1;
    info.bmiHeader.biBitCount = 32;
    HDC memory = CreateCompatibleDC(nullptr);
    unsigned* bits = nullptr;
    HBITMAP bitmap = CreateDIBSection(memory, &info, DIB_RGB_COLORS, reinterpret_cast<void**>(&bits), nullptr, 0);
    if (!bitmap) {
        DeleteDC(memory);
        return false;
    }
    HGDIOBJ old = SelectObject(memory, bitmap);
    PatBlt(memory, 0, 0, width, height, WHITENESS);
    bool drawn;
    {
        DrawContext dc;
        dc.begin(memory);
        dc.setScale(Dpi / 25.4, Dpi / 25.4);
        drawn = DrawBarcode(dc, IntRect(0, 0, width, height), data, nullptr, settings, nullptr, nullptr, {}) == 0;
        dc.end();
    }
    GdiFlush();
    drawn = drawn && WritePbm(path, bits, width, height);
    SelectObject(memory, old);
    DeleteObject(bitmap);
    DeleteDC(memory);
    return drawn;
}

} // namespace

int main(int argc, char** argv)
{
    if (argc != 2) {
        std::fprintf(stderr, "usage: barcode_decode_table FOLDER\n");
        return 2;
    }
    const std::string folder = argv[1];
    FILE* list = std::fopen((folder + "/cases.txt").c_str(), "w");
    if (!list) {
        std::fprintf(stderr, "barcode_decode_table: cannot write into %s\n", folder.c_str());
        return 2;
    }
    int failures = 0, n = 0;
    auto draw = [&](const Case& c, double gain, double ratio, double angle) {
        BarcodeSettings settings;
        settings.type = c.type;
        settings.gain = gain;
        settings.ratio = ratio;
        settings.angle = angle;
        settings.supplement = c.supplement;
        char name[64];
        std::snprintf(name, sizeof name, "case%03d.pbm", ++n);
        if (!Draw(folder + "/" + name, settings, c.data)) {
            std::fprintf(stderr, "barcode_decode_table: %s of type %d was not drawn\n", c.data, c.type);
            ++failures;
            return;
        }
        std::fprintf(list, "%s\t%d\t%g\t%g\t%g\t%s%s%s\n", name, c.type, gain, ratio, angle, c.data,
                     *c.supplement ? "," : "", c.supplement);
    };
    for (const Case& c : Cases)
        for (double gain : {-30.0, 0.0, 30.0})
            for (double ratio : {2.0, 3.0}) {
                if (ratio == 3.0 && !TwoWidths(c.type))
                    continue;
                for (double angle : {0.0, 90.0, 180.0, 270.0})
                    draw(c, gain, ratio, angle);
            }
    // The extremes of the reduction or gain, for their bars to be measured.
    for (double gain : {-70.0, 70.0})
        draw(Cases[12], gain, 2.0, 0.0);
    std::fclose(list);
    return failures ? 1 : 0;
}
