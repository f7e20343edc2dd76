/*
 * Turns a line of text into islands of line elements, one island per glyph contour. build sets the
 * font, derives one scale factor from the font's box, then has buildCharacter append each
 * character's outline and moves those islands into place. A running box carries the layout along:
 * each new cell is butted against its edge, then the box grows by that cell. The font must be set
 * before anything is measured or outlined, since both steps use the shared glyph object.
 */
#include "editor/TrueTypeText.h"

#include "database/Database.h"
#include "database/Setup.h"
#include "editor/GlyphOutlineText.h"
#include "framework/GdiObject.h"
#include "geometry/Island.h"
#include "geometry/IslandPath.h"
#include "geometry/LineElement.h"

#include <windows.h>

#include <algorithm>
#include <cstring>
#include <vector>

// For example, step 22 gives 70, step 15 gives 40 and step 0 gives 10, so the width stays positive
// over the whole range of steps.
int TextCellWidth(int widthStep)
{
    if (widthStep > 20)
        return 50 + 10 * (widthStep - 20);
    if (widthStep < 20)
        return 50 + 2 * (widthStep - 20);
    return 50;
}

TrueTypeTextBuilder::TrueTypeTextBuilder() : glyphs(new GlyphOutlineText) {}

// The header only forward-declares the glyph class, so the delete has to stand here, where the
// type is complete.
TrueTypeTextBuilder::~TrueTypeTextBuilder()
{
    delete glyphs;
}

namespace {

IslandPath* NewTextPath()
{
    return new IslandPath(GetDatabase().setup().defaultLayer.c_str());
}

void Grow(Extent& box, bool& any, const Point3& p)
{
    // The first point replaces the box; merging it would drag in the origin, which the caller's
    // starting box holds.
    if (!any) {
        box = Extent::fromBounds(p.x, p.y, p.x, p.y);
        any = true;
        return;
    }
    box.min.x = std::min(box.min.x, p.x), box.min.y = std::min(box.min.y, p.y);
    box.max.x = std::max(box.max.x, p.x), box.max.y = std::max(box.max.y, p.y);
}

} // namespace

Extent TrueTypeTextBuilder::buildCharacter(unsigned char code, const Extent& fontBox, double k, DynPtrArray<Island>& out)
{
    glyphs->buildGlyph(code);
    Extent box = Extent::fromBounds(0, 0, 0, 0);
    bool any = false;
    Island* island = nullptr;
    int contour = -1;
    for (const GlyphSegment& s : glyphs->segmentList()) {
        if (!island || s.contour != contour) {
            if (island)
                out.insertAt(island, -1);
            island = new Island(IslandOuter);
            island->appendPath(NewTextPath());
            contour = s.contour;
        }
        Point3 a = s.start, b = s.end;
        if (k != 1) {
            a = Point3((a.x - fontBox.min.x) * k, (a.y - fontBox.min.y) * k);
            b = Point3((b.x - fontBox.min.x) * k, (b.y - fontBox.min.y) * k);
        }
        island->path(0)->append(new LineElement(a.x, a.y, b.x, b.y));
        Grow(box, any, a);
        Grow(box, any, b);
    }
    // The loop hands an island over only when the next contour begins, so the last one is still
    // pending here.
    if (island)
        out.insertAt(island, -1);
    return box;
}

int TrueTypeTextBuilder::build(const TextSettings& settings, const char* faceName, const char* text, int quality,
                               DynPtrArray<Island>& out)
{
    if (!faceName || !*faceName || !text || !*text || !(settings.height > 0))
        return 0;
    const int w = TextCellWidth(settings.widthStep);
    glyphs->setFont(Font::constructFromFace(faceName, IntPoint(w, 100), settings.weightStep * 100, 0, 0,
                                            settings.italic ? FontItalic : 0));
    glyphs->setQuality(quality);
    if (!glyphs->currentFont() || !glyphs->currentFont()->hfont())
        return 0;

    Extent fontBox = glyphs->textExtents(nullptr);
    // Advance widths on a screen context, in the font's cell units.
    std::vector<int> advance(256, 0);
    if (HDC screen = GetDC(nullptr)) {
        HGDIOBJ old = SelectObject(screen, glyphs->currentFont()->hfont());
        GetCharWidth32A(screen, 0, 255, advance.data());
        SelectObject(screen, old);
        ReleaseDC(nullptr, screen);
    }
    const double k = fontBox.height() > 0 ? settings.height / fontBox.height() : 1;
    const Extent spaceBox = Extent::fromBounds(0, 0, w * k / 2, 100 * k);
    const bool reversed = settings.reversed != 0, stacked = settings.stacked != 0;
    const double direction = reversed ? -1 : 1;

    const int before = out.count();
    Extent running;
    bool first = true;
    const size_t n = std::strlen(text);
    for (size_t i = 0; i < n; ++i) {
        const unsigned char c = static_cast<unsigned char>(text[i]);
        const int start = out.count();
        Extent box = c == ' ' ? spaceBox : buildCharacter(c, fontBox, k, out);
        double pad = 1;
        // Makes the cell as wide as the scaled advance plus the unit added at the left: an advance
        // of 60, a k of 2 and a glyph 100 wide give a pad of 20 and a cell of 121. A glyph wider
        // than its advance gets a negative pad.
        if (!reversed && !stacked && i + 1 < n && c != ' ')
            pad = advance[c] * k - box.width();
        // A unit of clearance all round; drawn inward at top and bottom, stacked letters would overlap.
        box.min.x -= 1;
        box.min.y -= 1;
        box.max.x += pad;
        box.max.y += 1;
        if (first) {
            running = box;
            first = false;
            continue;
        }
        Point3 offset;
        if (!stacked) {
            // Puts the cell's left edge on the running box's right edge: a box from -1 to 101 and
            // a cell from -1 to 41 give an offset of 102.
            offset = Point3((running.min.x - box.min.x + running.width()) * direction, 0);
            if (reversed)
                offset.x = running.min.x - box.max.x;
            if (!reversed)
                running.max.x += box.width();
            else
                running.min.x -= box.width();
        } else if (!reversed) {
            offset = Point3(0, running.max.y - box.min.y);
            running.max.y += box.height();
        } else {
            offset = Point3(0, running.min.y - box.max.y);
            running.min.y -= box.height();
        }
        // Only the islands appended since start belong to this character; those the list held
        // before must stay put.
        if (c != ' ')
            for (int j = start; j < out.count(); ++j)
                out.at(j)->move(offset);
    }
    return out.count() - before;
}
