/*
 * Sorts a typed line into one of four kinds and, for a point, reads its coordinates. The reader
 * works through its own copy of the text from the front: skip to a number, take it, skip to the
 * next, take that. The markers met while skipping decide whether the pair is polar and whether the
 * anchor is added.
 */
#include "windows/sheets/TypedLine.h"

#include <cmath>
#include <numbers>

namespace {

bool StartsNumber(char c)
{
    return (c >= '0' && c <= '9') || c == '+' || c == '-';
}

// Drops what stands before the next number; answers whether the marker was among it.
bool SkipToNumber(String& text, char marker, bool toggles, bool flag)
{
    while (!text.isEmpty() && !StartsNumber(text.firstChar())) {
        // With toggles set, a second marker cancels the first, so "@@5,5" is absolute; otherwise
        // one marker is enough.
        if (text.firstChar() == marker)
            flag = toggles ? !flag : true;
        text.cut(1, 1);
    }
    return flag;
}

double TakeNumber(String& text, bool imperial)
{
    String kept;
    for (const char* c = text.c_str(); *c; ++c)
        if (*c != '\r' && *c != '\n')
            kept.append(String().format("%c", *c).c_str());
    text = kept;
    const double value = text.takeLength(imperial);
    // A value that is not finite becomes 0, so it cannot spread into the point.
    return std::isfinite(value) ? value : 0;
}

} // namespace

Point3 ReadTypedPoint(String text, const Point3& anchor, bool imperial)
{
    const bool relative = SkipToNumber(text, '@', true, false);
    const double first = TakeNumber(text, imperial);
    const bool polar = SkipToNumber(text, '<', false, false);
    const double second = TakeNumber(text, imperial);
    Point3 point(first, second);
    // For "@100<90" with the anchor at (10, 20), the polar step gives about (0, 100) and the
    // anchor then makes it (10, 120).
    if (polar) {
        const double angle = second * std::numbers::pi / 180;
        point = Point3(first * std::cos(angle), first * std::sin(angle));
    }
    if (relative)
        point = Point3(point.x + anchor.x, point.y + anchor.y);
    return point;
}

TypedLine ReadTypedLine(const char* text, bool wordTaken, bool pointExpected, const Point3& anchor, bool imperial)
{
    TypedLine line;
    String trimmed(text ? text : "");
    trimmed.trim();
    if (wordTaken)
        line.kind = TypedLineKind::Word;
    else if (!pointExpected)
        line.kind = TypedLineKind::Unknown;
    else if (trimmed.isEmpty())
        line.kind = TypedLineKind::Finish;
    else {
        line.kind = TypedLineKind::Point;
        line.point = ReadTypedPoint(trimmed, anchor, imperial);
    }
    return line;
}
