#pragma once
// One character of a Windows TrueType font as straight segments, its quadratic curves flattened with a
// chosen number of steps, in the font's outline units. The TrueType text tool scales and places them as
// part geometry.

#include "foundation/Point3.h"

#include <cstdint>
#include <vector>

class Font;

struct GlyphSegment {
    int32_t contour = 0;   // 0 for the glyph's first contour
    Point3 start;
    Point3 end;
};

class GlyphOutlineText {
public:
    static constexpr int DefaultQuality = 8;

    // "Courier New", cell height 1024, weight 400.
    GlyphOutlineText();
    GlyphOutlineText(const GlyphOutlineText&) = delete;
    GlyphOutlineText& operator=(const GlyphOutlineText&) = delete;
    ~GlyphOutlineText();

    // Takes the font over; the old one is deleted.
    void setFont(Font* newFont);
    Font* currentFont() const { return font; }
    // Steps per curve piece, 1 to 100; anything else is refused and leaves the quality as it was.
    bool setQuality(int n);
    int currentQuality() const { return quality; }
    // Replaces the segments by the outline of the character; none when the font has no handle or the
    // character no outline.
    void buildGlyph(unsigned code);
    // The box of the current segments; (0, 0)-(0, 0) without any.
    Extent glyphExtents() const;
    // The union of the boxes of every character of the text, each at the same origin; of the codes 0 to 254
    // without a text.
    Extent textExtents(const char* text);

    void addSegment(int contour, const Point3& start, const Point3& end);
    // The quadratic from a through b to c in quality steps; c receives the last point computed.
    void addCurve(int contour, const Point3& a, const Point3& b, Point3& c);
    // 16.16 fixed point: the unsigned fraction over 65536 plus the signed whole part.
    static double fixedToDouble(int32_t value);

    const std::vector<GlyphSegment>& segmentList() const { return segments; }

private:
    void walkOutline(const unsigned char* buffer, uint32_t size);

    Font* font = nullptr;   // owned
    int quality = DefaultQuality;
    std::vector<GlyphSegment> segments;
};
