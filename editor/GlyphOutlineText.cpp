/*
 * Turns a character's TrueType outline, as GDI delivers it, into straight segments. buildGlyph
 * fetches the outline buffer, walkOutline steps through its contours and records, and addSegment
 * and addCurve append to one shared list, which glyphExtents measures. The list holds only the
 * glyph built last, so textExtents, which builds each character in turn, replaces what was there.
 * The quality counts at the time of building; a later change leaves existing segments alone.
 */
#include "editor/GlyphOutlineText.h"

#include "foundation/MemoryPool.h"
#include "framework/GdiObject.h"

#include <windows.h>

#include <algorithm>
#include <cstring>

GlyphOutlineText::GlyphOutlineText()
{
    font = Font::constructFromFace("Courier New", IntPoint(0, 1024), 400);
}

GlyphOutlineText::~GlyphOutlineText()
{
    delete font;
}

void GlyphOutlineText::setFont(Font* newFont)
{
    // Without this test, passing the font already held would delete it and keep a dangling
    // pointer.
    if (newFont == font)
        return;
    delete font;
    font = newFont;
}

bool GlyphOutlineText::setQuality(int n)
{
    if (n < 1 || n > 100)
        return false;
    quality = n;
    return true;
}

double GlyphOutlineText::fixedToDouble(int32_t value)
{
    // The shift rounds down, which fits a fraction that only adds. For -0.25, stored as
    // 0xFFFFC000, the fraction is 0.75 and the whole part -1.
    return double(uint32_t(value) & 0xFFFFu) / 65536.0 + double(value >> 16);
}

void GlyphOutlineText::addSegment(int contour, const Point3& start, const Point3& end)
{
    GlyphSegment segment;
    segment.contour = contour;
    segment.start = Point3(start.x, start.y);
    segment.end = Point3(end.x, end.y);
    segments.push_back(segment);
}

void GlyphOutlineText::addCurve(int contour, const Point3& a, const Point3& b, Point3& c)
{
    const double s = 1.0 / quality;
    Point3 previous = a, last = a;
    for (int i = 1;; ++i) {
        double t = i * s;
        // The half step of margin catches a last t that rounding left just under 1, which would
        // otherwise cost an extra tiny step. With quality 8 the step is 0.125, so i = 8 gives t =
        // 1, above 0.9375, and the loop ends on exactly 1.
        if (t > 1 - s / 2)
            t = 1;
        Point3 q(a.x + t * t * (a.x - 2 * b.x + c.x) + t * (2 * b.x - 2 * a.x),
                 a.y + t * t * (a.y - 2 * b.y + c.y) + t * (2 * b.y - 2 * a.y));
        // Equal neighbours add nothing, so a curve whose points coincide leaves no segments of
        // zero length.
        if (q.x != previous.x || q.y != previous.y)
            addSegment(contour, previous, q);
        previous = q;
        last = q;
        if (t >= 1)
            break;
    }
    // Every pass reads c, so it can only be overwritten after the loop. The caller then starts its
    // next piece from exactly the point where this one ended.
    c = last;
}

namespace {

Point3 FromFx(const POINTFX& p)
{
    auto raw = [](FIXED f) {
        int32_t v;
        // FIXED stores its fraction before its whole part, so on little-endian Windows the copy
        // puts the fraction in the low 16 bits, where fixedToDouble looks for it.
        std::memcpy(&v, &f, sizeof v);
        return v;
    };
    return Point3(GlyphOutlineText::fixedToDouble(raw(p.x)), GlyphOutlineText::fixedToDouble(raw(p.y)));
}

bool Differ(const Point3& a, const Point3& b)
{
    return a.x != b.x || a.y != b.y;
}

} // namespace

void GlyphOutlineText::walkOutline(const unsigned char* buffer, uint32_t size)
{
    const unsigned char* end = buffer + size;
    const unsigned char* at = buffer;
    int contour = 0;
    // A header needs its own bytes and at least one record header after it.
    while (at + sizeof(TTPOLYGONHEADER) <= end) {
        TTPOLYGONHEADER header;
        std::memcpy(&header, at, sizeof header);
        // cb counts the header and all records of the contour. A wrong type or size ends the walk
        // but keeps the contours gathered so far; a cb of 0 would otherwise never move on.
        if (header.dwType != TT_POLYGON_TYPE || header.cb < sizeof header || header.cb > uint32_t(end - at))
            break;
        const unsigned char* polygonEnd = at + header.cb;
        const Point3 first = FromFx(header.pfxStart);
        Point3 current = first;
        const unsigned char* record = at + sizeof header;
        while (record + offsetof(TTPOLYCURVE, apfx) <= polygonEnd) {
            WORD type, count;
            std::memcpy(&type, record + offsetof(TTPOLYCURVE, wType), sizeof type);
            std::memcpy(&count, record + offsetof(TTPOLYCURVE, cpfx), sizeof count);
            const unsigned char* points = record + offsetof(TTPOLYCURVE, apfx);
            if (points + size_t(count) * sizeof(POINTFX) > polygonEnd)
                break;
            auto point = [&](int k) {
                POINTFX p;
                std::memcpy(&p, points + size_t(k) * sizeof p, sizeof p);
                return FromFx(p);
            };
            if (type == TT_PRIM_LINE) {
                for (int k = 0; k < count; ++k) {
                    Point3 p = point(k);
                    if (Differ(current, p))
                        addSegment(contour, current, p);
                    current = p;
                }
            } else if (type == TT_PRIM_QSPLINE && count >= 2) {
                // All points but the last are controls, and between two controls the curve passes
                // through their midpoint. With three points P0, P1, P2, the first piece bends at
                // P0 and ends halfway to P1; the second bends at P1 and ends at P2.
                for (int k = 0; k + 1 < count; ++k) {
                    Point3 control = point(k), next = point(k + 1);
                    Point3 pieceEnd = k == count - 2 ? next : control.interpolate(next, 0.5);
                    addCurve(contour, current, control, pieceEnd);
                    current = pieceEnd;
                }
            }
            // Other records (cubic splines) are passed over by their point count.
            record = points + size_t(count) * sizeof(POINTFX);
        }
        // The outline does not repeat its start point, so the closing line is added here unless
        // the last record already came back to it.
        if (Differ(current, first))
            addSegment(contour, current, first);
        ++contour;
        at = polygonEnd;
        if (!(at + 16 < end))
            break;
    }
}

void GlyphOutlineText::buildGlyph(unsigned code)
{
    // Cleared before any check, so a failure leaves an empty list and not the previous character's
    // outline.
    segments.clear();
    if (!font || !font->hfont())
        return;
    HDC screen = GetDC(nullptr);
    HDC dc = CreateCompatibleDC(screen);
    ReleaseDC(nullptr, screen);
    if (!dc)
        return;
    HGDIOBJ old = SelectObject(dc, font->hfont());
    // A hair off the identity: the outline comes unhinted, exactly as designed.
    MAT2 matrix;
    // Each entry is 1/65536 above its identity value, so a coordinate of 1024 adds only about
    // 0.016 through each term.
    matrix.eM11.fract = 1;
    matrix.eM11.value = 1;
    matrix.eM12.fract = 1;
    matrix.eM12.value = 0;
    matrix.eM21.fract = 1;
    matrix.eM21.value = 0;
    matrix.eM22.fract = 1;
    matrix.eM22.value = 1;
    GLYPHMETRICS metrics;
    // Without a buffer the call only reports the size needed: 0 for a character without an
    // outline, such as a space, or GDI_ERROR on failure. Only the low byte of the code counts.
    DWORD size = GetGlyphOutlineA(dc, code & 0xFF, GGO_NATIVE, &metrics, 0, nullptr, &matrix);
    unsigned char* buffer = nullptr;
    DWORD read = GDI_ERROR;
    if (size != 0 && size != GDI_ERROR) {
        buffer = static_cast<unsigned char*>(TheMemoryPool().allocate(size));
        read = GetGlyphOutlineA(dc, code & 0xFF, GGO_NATIVE, &metrics, size, buffer, &matrix);
    }
    // The font must leave the device context before that is deleted, as this object goes on using
    // it and later deletes it.
    SelectObject(dc, old);
    DeleteDC(dc);
    if (buffer) {
        if (read != GDI_ERROR && size >= sizeof(TTPOLYGONHEADER)) {
            TTPOLYGONHEADER header;
            std::memcpy(&header, buffer, sizeof header);
            if (header.dwType == TT_POLYGON_TYPE)
                walkOutline(buffer, size);
        }
        TheMemoryPool().free(buffer);
    }
}

Extent GlyphOutlineText::glyphExtents() const
{
    if (segments.empty())
        return Extent::fromBounds(0, 0, 0, 0);
    double x0 = segments[0].start.x, x1 = x0, y0 = segments[0].start.y, y1 = y0;
    for (const GlyphSegment& s : segments)
        for (const Point3& p : {s.start, s.end}) {
            x0 = std::min(x0, p.x), x1 = std::max(x1, p.x);
            y0 = std::min(y0, p.y), y1 = std::max(y1, p.y);
        }
    return Extent::fromBounds(x0, y0, x1, y1);
}

Extent GlyphOutlineText::textExtents(const char* text)
{
    // The bounds start inverted, so the first box taken replaces all four.
    double x0 = 2147483647, y0 = 2147483647, x1 = -2147483647, y1 = -2147483647;
    auto take = [&](unsigned code) {
        buildGlyph(code);
        // A character without an outline gives the box (0, 0)-(0, 0), which pulls the origin into
        // the union.
        Extent box = glyphExtents();
        x0 = std::min(x0, box.min.x), y0 = std::min(y0, box.min.y);
        x1 = std::max(x1, box.max.x), y1 = std::max(y1, box.max.y);
    };
    if (text)
        for (const char* c = text; *c; ++c)
            take(static_cast<unsigned char>(*c));
    else
        for (unsigned code = 0; code <= 254; ++code)
            take(code);
    return Extent::fromBounds(x0, y0, x1, y1);
}
