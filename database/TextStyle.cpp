/*
 * Copies, compares and stores the look of a piece of text, converts it to and from one INI line,
 * and builds fonts from it. The copy constructor and clone go through assign, so a new field has
 * to be added there as well as in io. describe and parse share a fixed order of comma-separated
 * fields and carry no colours, alignment or frame. makeFont and makeFontFrom end in the same font
 * constructor and differ in where the cell size comes from.
 */
#include "database/TextStyle.h"

#include "database/Database.h"
#include "database/Setup.h"
#include "foundation/IniFile.h"
#include "foundation/LogFont.h"
#include "framework/DrawContext.h"
#include "framework/GdiObject.h"

#include <cmath>
#include <cstdlib>
#include <cstring>

TextStyle::TextStyle(int kind) : kind(kind)
{
}

// The kind is set here because assign leaves it alone. The other fields start from their in-class
// defaults and are then overwritten.
TextStyle::TextStyle(const TextStyle& other) : Persistent(), kind(other.kind)
{
    assign(other);
}

int TextStyle::io(Archive& archive)
{
    // The same calls read and write, so their order is the stored layout; moving one would make
    // existing archives read wrongly.
    archive.ioInt(bold);
    archive.ioInt(italic);
    archive.ioInt(underlined);
    archive.ioString(face);
    archive.ioDouble(size.x);
    archive.ioDouble(size.y);
    archive.ioInt(textColour.value);
    archive.ioInt(backColour.value);
    archive.ioInt(hAlign);
    archive.ioInt(extraFlag);
    archive.ioInt(frame);
    archive.ioInt(vAlign);
    archive.ioInt(fixed);
    archive.ioInt(barcode);
    return archive.endBlock();
}

TextStyle* TextStyle::clone() const
{
    // The result is a plain TextStyle, so a derived class has to override this to keep its own
    // fields.
    auto* copy = new TextStyle(kind);
    copy->assign(*this);
    return copy;
}

void TextStyle::applyDefaults(ReportField*)
{
}

void TextStyle::stripDefaults(ReportField*)
{
}

String TextStyle::faceName() const
{
    return face;
}

String TextStyle::defaultFace()
{
    const String& face = GetDatabase().setup().printFont;
    return face.isEmpty() ? String("Courier New") : face;
}

void TextStyle::fillDefaultFace()
{
    if (face.isEmpty())
        face = defaultFace();
}

void TextStyle::stripDefaultFace()
{
    // The comparison is with the default at this moment. A face stored empty later takes whatever
    // printFont then holds.
    if (face.equals(defaultFace()))
        face = "";
}

TextStyle& TextStyle::assign(const TextStyle& other)
{
    if (&other == this)
        return *this;
    // The size is copied by component because size.z holds the tolerance of equals and is no part
    // of the style.
    fixed = other.fixed;
    size.x = other.size.x;
    size.y = other.size.y;
    hAlign = other.hAlign;
    vAlign = other.vAlign;
    extraFlag = other.extraFlag;
    frame = other.frame;
    textColour = other.textColour;
    backColour = other.backColour;
    face = other.face;
    bold = other.bold;
    italic = other.italic;
    underlined = other.underlined;
    barcode = other.barcode;
    return *this;
}

int TextStyle::equals(const TextStyle* other)
{
    if (!other)
        return 0;
    // The tolerance is written into this object before the comparison reads it, which is why the
    // method is not const.
    size.z = 1e-6;
    return other->barcode == barcode && other->fixed == fixed && std::fabs(other->size.x - size.x) <= size.z
        && std::fabs(other->size.y - size.y) <= size.z && other->bold == bold && other->italic == italic
        && other->underlined == underlined && std::strcmp(other->face.c_str(), face.c_str()) == 0;
}

String TextStyle::describe() const
{
    // INI lines are shared between users of different locales, so they always use '.'.
    const String x = PointText(size.x, 1, 3);
    const String y = PointText(size.y, 1, 3);
    String line;
    // Cleared flags keep their commas because parse tells the flags by position: a style with only
    // bold set ends in ", , BOLD, , ,,".
    line.format("\"%s\" %sx%s, %s, %s, %s, %s,%s,", face.c_str(), x.c_str(), y.c_str(), fixed ? "FIXED" : "",
                bold ? "BOLD" : "", italic ? "ITALIC" : "", underlined ? "UNDERLINED" : "",
                barcode ? "BARCODE" : "");
    return line;
}

void TextStyle::parse(const char* text)
{
    const char* p = text ? text : "";
    while (*p == ' ' || *p == '\t')
        ++p;
    String faceText;
    if (*p == '"') {
        // A quoted face may hold blanks and commas. Without a closing quote the rest of the line
        // becomes the face and the fields below stay empty.
        const char* close = std::strchr(p + 1, '"');
        const char* end = close ? close : p + std::strlen(p);
        for (const char* q = p + 1; q < end; ++q)
            faceText.appendChar(*q);
        p = close ? close + 1 : end;
    } else {
        // An unquoted face ends at the first blank, tab or comma, so a name with blanks needs the
        // quotes.
        while (*p && *p != ' ' && *p != '\t' && *p != ',')
            faceText.appendChar(*p++);
    }
    face = faceText;

    String fields[6];
    // The first field is the size, the other five are the flags in the order of describe. Once the
    // text is used up, p stays on the terminator and the remaining fields come out empty.
    for (String& field : fields) {
        const char* comma = std::strchr(p, ',');
        const char* end = comma ? comma : p + std::strlen(p);
        for (const char* q = p; q < end; ++q)
            field.appendChar(*q);
        field.trim();
        p = comma ? comma + 1 : end;
    }

    // The numbers are read up to the 'x' by hand so that "0x5" is never taken as hexadecimal; strtod reads
    // '.' whatever the user's locale, as the INI form wants.
    const char* sizeText = fields[0].c_str();
    const char* cross = std::strchr(sizeText, 'x');
    String xText;
    for (const char* q = sizeText; *q && q != cross; ++q)
        xText.appendChar(*q);
    size.x = std::strtod(xText.c_str(), nullptr);
    // "1.5x2" gives width 1.5 and height 2; without an 'x' the one number serves for both.
    size.y = std::strtod(cross ? cross + 1 : sizeText, nullptr);
    // Any text in a flag's field sets the flag; the word itself is not checked.
    fixed = !fields[1].isEmpty();
    bold = !fields[2].isEmpty();
    italic = !fields[3].isEmpty();
    underlined = !fields[4].isEmpty();
    barcode = !fields[5].isEmpty();
}

Font* TextStyle::makeFont(const double cellSize[2], DrawContext* dc) const
{
    IntPoint cell;
    // Points go in as whole tenths, so 10.5 becomes 105 and finer parts are cut off. In the other
    // branch a cell of 8 by 16 with size 1.5 by 2 gives 12 by 32.
    if (fixed)
        cell = DecipointsToPixels(int(size.x * 10), int(size.y * 10), dc);
    else
        cell = IntPoint(int(cellSize[0] * size.x), int(cellSize[1] * size.y));
    const int flags = (italic ? FontItalic : 0) | (underlined ? FontUnderline : 0);
    return Font::constructFromFace(faceName().c_str(), cell, bold ? 700 : 400, 0, 0, flags, 0, 0, 1);
}

Font* TextStyle::makeFontFrom(const LogFont& reference) const
{
    int width = reference.lfWidth;
    int height = reference.lfHeight;
    // A LogFont width of 0 leaves the width to the font mapper, and scaling 0 would change
    // nothing. Half the height stands in: height 20 with size 2 by 1 gives width 10, then 20. At
    // size 1 by 1 the 0 is kept.
    if (width == 0 && (size.x != 1.0 || size.y != 1.0))
        width = height / 2;
    if (size.x != 1.0)
        width = int(width * size.x);
    if (size.y != 1.0)
        height = int(height * size.y);
    // An empty face takes the reference font's face here, not the database default.
    const String chosenFace = face.isEmpty() ? reference.faceName() : faceName();
    const int flags = (italic ? FontItalic : 0) | (underlined ? FontUnderline : 0);
    return Font::constructFromFace(chosenFace.c_str(), IntPoint(width, height), bold ? 700 : 400, 0, 0, flags, 0, 0, 1);
}
