#include "framework/FontDescription.h"

#include "framework/DrawContext.h"
#include "framework/GdiObject.h"

#include <cmath>
#include <cstdlib>
#include <cstring>

FontDescription::FontDescription(const FontDescription* other)
{
    if (other)
        assign(*other);
}

FontDescription& FontDescription::assign(const FontDescription& other)
{
    if (&other == this)
        return *this;
    charSet = other.charSet;
    pitch = other.pitch;
    face = other.face;
    width = other.width;
    height = other.height;
    bold = other.bold;
    italic = other.italic;
    return *this;
}

int FontDescription::io(Archive& archive)
{
    archive.ioString(face);
    // Width and height travel as one raw 8-byte value, width first.
    int32_t cell[2] = {width, height};
    archive.ioRaw8(cell);
    width = cell[0];
    height = cell[1];
    int value = charSet;
    archive.ioInt(value);
    charSet = value;
    value = pitch;
    archive.ioInt(value);
    pitch = value;
    value = bold;
    archive.ioInt(value);
    bold = value;
    value = italic;
    archive.ioInt(value);
    italic = value;
    return archive.endBlock();
}

String FontDescription::text() const
{
    String result;
    result.format("%s, %d, %d, %s, %s, %s, %s", face.c_str(), int(width), int(height), charSet == 255 ? "OEM" : "ANSI",
                  pitch == 1 ? "FIXED" : "VARIABLE", bold ? "BOLD" : "NORMAL", italic ? "ITALIC" : "NORMAL");
    return result;
}

void FontDescription::fromText(const char* text)
{
    String fields[7];
    const char* p = text ? text : "";
    for (int i = 0; i < 7; ++i) {
        const char* comma = i < 6 ? std::strchr(p, ',') : nullptr;
        const char* end = comma ? comma : p + std::strlen(p);
        for (const char* c = p; c < end; ++c)
            fields[i].appendChar(*c);
        fields[i].trim();
        p = comma ? comma + 1 : end;
    }
    face = fields[0];
    height = int32_t(std::strtol(fields[2].c_str(), nullptr, 10));
    if (height <= 0)
        height = 140;
    width = int32_t(std::strtol(fields[1].c_str(), nullptr, 10));
    if (width <= 0)
        width = height * 5 / 10;
    charSet = fields[3].equalsNoCase("OEM") ? 255 : 0;
    pitch = fields[4].equalsNoCase("FIXED") ? 1 : 2;
    bold = fields[5].equalsNoCase("BOLD") ? 1 : 0;
    italic = fields[6].equalsNoCase("ITALIC") ? 1 : 0;
}

namespace {

// Pixels as logical units that come back as the same whole pixels. Where one pixel spans several logical
// units, the nearest unit can fall a hair short of the pixel, and the font mapper, which truncates, then
// draws the cell a pixel narrower: a pixel face squeezed by one pixel loses the right stroke of its 0 (a C)
// and of its 8. Such sizes go a little away from zero instead.
IntPoint LogicalCellSize(DrawContext& context, int width, int height)
{
    constexpr int Span = 1024;
    const IntPoint origin = context.deviceToLogical(0, 0);
    const IntPoint across = context.deviceToLogical(Span, Span);
    auto convert = [](int pixels, int nearest, double perPixel) {
        if (std::fabs(perPixel) <= 1)
            return nearest;
        // Strictly past the exact size, by less than a pixel: a size that is a whole number of units (a view
        // of 100, 200 or 400 pixels over 10,000 units) is truncated a pixel short as well.
        const double exact = pixels * perPixel;
        return int(exact < 0 ? std::ceil(exact) - 1 : std::floor(exact) + 1);
    };
    const IntPoint corner = context.deviceToLogical(width, height);
    return IntPoint(convert(width, corner.x - origin.x, double(across.x - origin.x) / Span),
                    convert(height, corner.y - origin.y, double(across.y - origin.y) / Span));
}

}  // namespace

Font* FontDescription::createFont(DrawContext* context, double scale) const
{
    const int weight = bold ? 700 : 400;
    const int flags = italic ? FontItalic : 0;
    IntPoint size;
    if (context) {
        context->begin();
        double cellWidth = double(width) * context->dpiX() / 720.0;
        double cellHeight = double(height) * context->dpiY() / 720.0;
        if (scale != 0 && scale != 1) {
            cellWidth /= scale;
            cellHeight /= scale;
        }
        size = LogicalCellSize(*context, int(cellWidth), int(cellHeight));
        context->end();
    } else {
        size = DecipointsToPixels(width, height);
    }
    return Font::constructFromFace(face.c_str(), size, weight, 0, pitch, flags, 0, 0, charSet, 0, 0, 0);
}
