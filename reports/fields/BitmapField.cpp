/*
 * Checks a BMP file's headers, loads it once and draws it scaled into a report cell. prepare
 * resolves the path, runs CheckedBmpSize and keeps the bitmap only if it loaded with a handle.
 * draw calls prepare itself while no bitmap is held, then fits the picture to the cell. Each field
 * owns its bitmap, and clones load their own.
 */
#include "reports/fields/BitmapField.h"

#include "framework/Bitmap.h"
#include "framework/DrawContext.h"
#include "reports/PictureElements.h"
#include "reports/fields/PictureRules.h"
#include "reports/pages/ElementPages.h"

#include <cstdint>
#include <cstdio>
#include <cstring>

namespace {
constexpr int BitmapFieldLargestSide = 16384;

// BMP numbers are stored low byte first. Building them byte by byte works at any alignment: the
// bytes 54, 1, 0, 0 give 54 + 256 = 310.
uint32_t BmpWord32(const unsigned char* p) { return uint32_t(p[0]) | uint32_t(p[1]) << 8 | uint32_t(p[2]) << 16 | uint32_t(p[3]) << 24; }
uint16_t BmpWord16(const unsigned char* p) { return uint16_t(p[0] | p[1] << 8); }
}

bool CheckedBmpSize(const char* path, int& width, int& height)
{
    // Both sizes stay 0 on every false return, as they are set only after the last check.
    width = height = 0;
    if (!path || !*path)
        return false;
    FILE* in = std::fopen(path, "rb");
    if (!in)
        return false;
    unsigned char head[54];
    // A short read is allowed here because a file with the 12-byte info header can be smaller than
    // 54 bytes; the count is tested below.
    const size_t got = std::fread(head, 1, sizeof head, in);
    long fileSize = -1;
    if (std::fseek(in, 0, SEEK_END) == 0)
        fileSize = std::ftell(in);
    std::fclose(in);
    // The file header (14 bytes) and at least the smallest info header (12) it names.
    if (got < 26 || head[0] != 'B' || head[1] != 'M' || fileSize < 26)
        return false;
    const uint32_t pixelsAt = BmpWord32(head + 10);
    const uint32_t infoSize = BmpWord32(head + 14);
    int64_t w = 0, h = 0;
    int bits = 0;
    uint32_t compression = 0;
    // The 12-byte info header holds unsigned 16-bit sizes and has no compression field, so
    // compression stays 0.
    if (infoSize == 12) {
        w = BmpWord16(head + 18);
        h = BmpWord16(head + 20);
        bits = BmpWord16(head + 24);
    } else if (infoSize >= 40 && got >= 54) {
        // The sizes are signed in the longer header, and a negative height marks rows stored from
        // the top down. Holding them in 64 bits lets the smallest 32-bit height be negated without
        // overflow.
        w = int32_t(BmpWord32(head + 18));
        h = int32_t(BmpWord32(head + 22));
        bits = BmpWord16(head + 28);
        compression = BmpWord32(head + 30);
    } else {
        return false;
    }
    if (h < 0)
        h = -h;   // rows stored top down
    if (w <= 0 || h <= 0 || w > BitmapFieldLargestSide || h > BitmapFieldLargestSide)
        return false;
    if (bits != 1 && bits != 4 && bits != 8 && bits != 16 && bits != 24 && bits != 32)
        return false;
    // The headers must fit in the file, and the pixels must start after them and before its end.
    // The first sum is made in 64 bits so that a huge header size cannot wrap round.
    if (int64_t(14) + infoSize > fileSize || pixelsAt < 14 + infoSize || int64_t(pixelsAt) >= fileSize)
        return false;
    // Uncompressed rows (and bit-field masks) must all lie in the file; packed ones at least start there.
    if (compression == 0 || compression == 3) {
        // Rows are padded to a multiple of 4 bytes: 10 pixels of 24 bits are 240 bits, (240 + 31)
        // / 32 = 8 words, so 32 bytes.
        const int64_t stride = (w * bits + 31) / 32 * 4;
        if (int64_t(pixelsAt) + stride * h > fileSize)
            return false;
    } else if (compression != 1 && compression != 2) {
        return false;
    }
    width = int(w);
    height = int(h);
    return true;
}

BitmapField::BitmapField(int id, const char* caption, const char* name, int typeFlags)
    : JobField(id, caption, name, typeFlags)
{
}

// Only the base part is copied; the unique_ptr member starts empty, so the copy loads the file
// when it is prepared or drawn.
BitmapField::BitmapField(const BitmapField& other) : JobField(other) {}

// Defined here because the header only declares Bitmap, and the unique_ptr needs the full type to
// delete it.
BitmapField::~BitmapField() = default;

TextStyle* BitmapField::makeElement() const
{
    return new BitmapElement();
}

void BitmapField::prepare(const FieldElement* element)
{
    const auto* bitmapElement = dynamic_cast<const BitmapElement*>(element);
    // A bitmap already held is kept, even if a later element names another file.
    if (!bitmapElement || bitmap)
        return;
    const String path = bitmapElement->resolvedPath();
    int width = 0, height = 0;
    if (path.isEmpty() || !CheckedBmpSize(path.c_str(), width, height))
        return;
    std::unique_ptr<Bitmap> loaded(Bitmap::constructFromFile(path.c_str(), false, false));
    if (loaded && loaded->handle)
        bitmap = std::move(loaded);
}

bool BitmapField::draw(DrawContext& dc, const IntRect& rect, const TextStyle* element)
{
    if (placeholder)
        return ReportField::draw(dc, rect, element);
    // Layouts prepare only plain field elements: the bitmap element is met here first.
    if (!bitmap)
        prepare(dynamic_cast<const FieldElement*>(element));
    if (!bitmap)
        return true;
    const IntPoint size = bitmap->size();
    // The pixel densities across and down are passed separately, so the proportions hold on
    // devices where they differ.
    const IntRect fitted = FitBitmapRect(rect, size.x, size.y, dc.pixelsPerMmX(), dc.pixelsPerMmY());
    if (fitted.width() > 0 && fitted.height() > 0)
        dc.drawBitmapStretched(fitted, bitmap.get());
    return true;
}

int BitmapField::editProperties(ElementSheet* sheet, TextStyle* element, DrawContext* dc, int kind)
{
    const bool bitmapElement = element && element->kind == ElementKindBitmap;
    return (bitmapElement ? AddElementPage<BitmapPage>(sheet, element) : 0) +
           ReportFieldBase::editProperties(sheet, element, dc, kind);
}
