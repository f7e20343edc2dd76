/*
 * Reads a stroke font from text and builds parts made of line elements from strings. parse fills
 * two parallel lists, a character code and a glyph part at the same index; glyphCopy goes from one
 * to the other, and makeTextPart sets the copies side by side, aligns the row and applies a
 * placement. textElementStrokes moves the resulting islands into the caller's list. The font is
 * registered as a database table, and InstalledScribeFont fetches it from there or falls back on
 * an empty font.
 */
#include "geometry/ScribeFont.h"

#include "database/Database.h"
#include "database/DatabaseTableType.h"
#include "foundation/File.h"
#include "geometry/Island.h"
#include "geometry/IslandPath.h"
#include "geometry/LineElement.h"
#include "geometry/Part.h"
#include "geometry/TextElement.h"

#include <cctype>
#include <cstdlib>
#include <memory>
#include <vector>

namespace {

// The usual selection of elements for a part's box.
constexpr uint32_t ScribeExtentMask = 2220;

// A signed decimal integer at the front of the text (0 when there is none), then the text up to and
// including the separator, or all of it.
int32_t ScribeNumberUpTo(const char*& at, const char* end, char separator)
{
    const char* p = at;
    int32_t sign = 1;
    if (p < end && (*p == '-' || *p == '+'))
        sign = *p++ == '-' ? -1 : 1;
    int64_t value = 0;
    bool digits = false;
    while (p < end && std::isdigit(static_cast<unsigned char>(*p))) {
        // Stops taking digits once the value has nine, so it fits an int32_t: 1234567890 reads as
        // 123456789. The remaining digits are still stepped over.
        if (value < 100000000)
            value = value * 10 + (*p - '0');
        digits = true;
        ++p;
    }
    const char* stop = p;
    while (stop < end && *stop != separator)
        ++stop;
    // Anything but the number right before the separator does not follow the syntax: the point reads 0.
    bool clean = digits && stop == p;
    // Reading resumes after the separator even when the number was refused: "1.5,7|" gives 0 and
    // then 7.
    at = stop < end ? stop + 1 : end;
    return clean ? int32_t(sign * value) : 0;
}

void ScribePoint(const char*& at, const char* end, double& px, double& py)
{
    // x runs up to the next comma wherever that is, so a point without one merges with its
    // neighbour: "7|3,4|" reads as the single point 0,4.
    px = ScribeNumberUpTo(at, end, ',');
    py = ScribeNumberUpTo(at, end, '|');
}

Island* NewStrokeIsland(Part& glyph)
{
    auto* island = new Island();
    island->appendPath(new IslandPath("MT"));
    glyph.appendIsland(island);
    return island;
}

} // namespace

ScribeFont::~ScribeFont() = default;

void ScribeFont::clear()
{
    characters.clear();
    glyphs.deleteAllObjects();
    loaded = 0;
}

int ScribeFont::load(const char* path)
{
    // The old font goes first, so a file that cannot be opened leaves an empty font and not the
    // previous one.
    clear();
    File file(path);
    if (!path || !*path || !file.open(FileRead))
        return 0;
    std::string text(size_t(file.size() > 0 ? file.size() : 0), '\0');
    int n = text.empty() ? 0 : file.read(text.data(), int(text.size()));
    file.close();
    // Cuts the buffer to the bytes that were really read; a failed read leaves an empty text.
    text.resize(size_t(n > 0 ? n : 0));
    return parse(text.c_str());
}

int ScribeFont::parse(const char* text)
{
    clear();
    const char* p = text ? text : "";
    // The heading line.
    while (*p && *p != '\n')
        ++p;
    while (*p) {
        // Each turn begins on the '\n' that ended the line before, the heading included, so a text
        // without a line break has no glyphs.
        ++p;   // past the '\n'
        const char* lineEnd = p;
        while (*lineEnd && *lineEnd != '\n')
            ++lineEnd;
        const char* at = p;
        const char* end = lineEnd;
        p = lineEnd;
        while (at < end && std::isspace(static_cast<unsigned char>(*at)))
            ++at;
        // This also removes a carriage return in front of the line break.
        while (end > at && std::isspace(static_cast<unsigned char>(end[-1])))
            --end;
        if (at == end)
            continue;
        const char code = *at;
        // Just the first character of the word is the code; the rest of the word is skipped.
        while (at < end && !std::isspace(static_cast<unsigned char>(*at)))
            ++at;
        while (at < end && std::isspace(static_cast<unsigned char>(*at)))
            ++at;
        // A code without points adds neither a character nor a glyph.
        if (at == end)
            continue;
        auto glyph = std::make_unique<Part>();
        IslandPath* path = NewStrokeIsland(*glyph)->path(0);
        double x0, y0;
        ScribePoint(at, end, x0, y0);
        // The first point sets the pen down without drawing. "A 0,0|0,10|U5,0|5,10" gives two
        // stroke islands, one with a line from 0,0 to 0,10 and one with a line from 5,0 to 5,10. A
        // separator at the end of the line adds no further point.
        while (at < end) {
            bool penUp = *at == 'U' || *at == 'u';
            if (penUp)
                ++at;
            double px, py;
            ScribePoint(at, end, px, py);
            if (penUp)
                path = NewStrokeIsland(*glyph)->path(0);
            else
                path->elements.insertAt(new LineElement(x0, y0, px, py), -1);
            x0 = px, y0 = py;
        }
        Extent box;
        glyph->extents(box, ScribeExtentMask);
        // The code and its glyph are added together, which keeps them at the same index for
        // glyphCopy.
        characters.push_back(code);
        glyphs.insertAt(glyph.release(), -1);
    }
    loaded = glyphs.count() > 0;
    return glyphs.count();
}

char ScribeFont::characterAt(int index) const
{
    return index >= 0 && index < count() ? characters[size_t(index)] : 0;
}

int ScribeFont::addCharacter(char code, int position)
{
    if (position < 0 || position > count())
        position = count();
    characters.insert(characters.begin() + position, code);
    return count();
}

Part* ScribeFont::glyphCopy(char code) const
{
    // The first match wins, so of two lines with the same code the earlier one is used.
    size_t i = characters.find(code);
    if (i == std::string::npos || int(i) >= glyphs.count() || !glyphs.at(int(i)))
        return nullptr;
    return glyphs.at(int(i))->clone();
}

Part* ScribeFont::makeTextPart(const char* text, int alignment, const ElementTransform* placement) const
{
    std::unique_ptr<Part> result;
    double pen = 0;
    for (const char* c = text ? text : ""; *c; ++c) {
        // Lower-case letters are drawn with the capitals' glyphs.
        char code = *c >= 'a' && *c <= 'z' ? char(*c - 'a' + 'A') : *c;
        std::unique_ptr<Part> glyph(glyphCopy(code));
        if (glyph) {
            Extent box;
            glyph->extents(box, ScribeExtentMask);
            glyph->move(Point3(pen, 0));
            // The next glyph is shifted by the drawn width plus the gap: after a first glyph 10
            // wide it moves by 10 + CharacterGap.
            pen += box.width() + CharacterGap;
            if (!result)
                result = std::make_unique<Part>();
            // The islands move over without being copied, so the glyph is empty when it is
            // destroyed at the end of the turn.
            while (glyph->islandCount() > 0)
                result->appendIsland(glyph->islands.removeAt(0, false));
        } else {
            // A character without a glyph still advances the pen by the gap; a blank gets BlankGap
            // on top, with or without a glyph.
            pen += CharacterGap;
        }
        if (code == ' ')
            pen += BlankGap;
    }
    if (!result)
        return nullptr;
    Extent box;
    result->extents(box, ScribeExtentMask);
    double w = box.width(), h = box.height();
    // For a row 40 wide and 10 high, alignment -1 shifts by 0,-5, alignment 1 by -40,-5 and other
    // values by -20,-5. The shift depends on the size of the box, not on where it lies.
    double dx = alignment == -1 ? 0 : alignment == 1 ? -w : -w / 2;
    result->move(Point3(dx, -h / 2));
    // The transformed part is a new one and the untransformed row is deleted with result; in both
    // cases the caller owns what comes back.
    if (placement)
        return result->transformedCopy(*placement, false);
    return result.release();
}

int ScribeFont::textElementStrokes(const TextElement& element, DynPtrArray<Island>& strokes) const
{
    ElementTransform placement = element.scribePlacement();
    std::unique_ptr<Part> part(makeTextPart(element.text.c_str(), element.alignment, &placement));
    if (!part)
        return 0;
    int moved = 0;
    // Taking from the front keeps the strokes in text order, and ownership passes to the list.
    while (part->islandCount() > 0) {
        strokes.insertAt(part->islands.removeAt(0, false), -1);
        ++moved;
    }
    return moved;
}

namespace {

const DatabaseTableType& ScribeFontType()
{
    // Built once, on first use. RegisterScribeFont passes its address on, so it has to outlive
    // that call.
    static const DatabaseTableType type = [] {
        DatabaseTableType t;
        t.create = []() -> Persistent* { return new ScribeFont(); };
        t.fileName = ScribeFont::FileName;
        t.load = [](Persistent& member, int) {
            auto& font = static_cast<ScribeFont&>(member);
            // The glyph count is ignored: a missing file leaves an empty font, and the table still
            // reports 1.
            font.load(DatabaseFilePath(ScribeFont::FileName).c_str());
            return 1;
        };
        // The font is the installation's text file: nothing to write back.
        t.save = [](Persistent&) { return 1; };
        return t;
    }();
    return type;
}

} // namespace

const ScribeFont& InstalledScribeFont()
{
    if (auto* font = dynamic_cast<ScribeFont*>(GetDatabase().member(MemberScribeFont)))
        return *font;
    // Callers thus need no null test: the empty font has no glyphs, so textElementStrokes adds
    // nothing and returns 0.
    static const ScribeFont empty;
    return empty;
}

void RegisterScribeFont()
{
    RegisterDatabaseTable(MemberScribeFont, &ScribeFontType());
}
