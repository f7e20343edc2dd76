#pragma once
// What a line typed into the remnant window's command line means: a word the current tool takes, a word
// nobody takes, the end of the command, or a point. Points are "x,y", "@dx,dy" (from the tool's last
// point), "d<a" (distance and angle in degrees from the origin) and "@d<a"; the characters between the two
// numbers only separate them, and a missing number reads as 0.

#include "foundation/Point3.h"
#include "foundation/String.h"

enum class TypedLineKind {
    Word,      // the tool took the word
    Unknown,   // no point is expected and the tool did not take it
    Finish,    // an empty line while a point is expected
    Point,
};

struct TypedLine {
    TypedLineKind kind = TypedLineKind::Unknown;
    Point3 point;
};

// text as typed (blanks at both ends do not count); wordTaken: the tool's answer to the word; pointExpected:
// the tool's last prompt asked for a point; anchor: the tool's last point; imperial: numbers may be feet and
// inches.
TypedLine ReadTypedLine(const char* text, bool wordTaken, bool pointExpected, const Point3& anchor, bool imperial);

// The point alone, read from the front of the text.
Point3 ReadTypedPoint(String text, const Point3& anchor, bool imperial);
