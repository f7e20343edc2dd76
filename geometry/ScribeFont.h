#pragma once
// The single-stroke font with which machines mark texts on parts. Each character is a small part of
// straight strokes, designed 100 units high; a text element's placement scales it to the text's height.
// The database holds one, read from SCRIBE.FNT in the database folder.
//
// SCRIBE.FNT: a heading line, then one glyph a line: the character, a blank, then points "x,y|" in signed
// integers; a point written "Ux,y|" lifts the pen before it.

#include "foundation/Archive.h"
#include "foundation/DynPtrArray.h"
#include "foundation/String.h"

#include <string>

class ElementTransform;
class Island;
class Part;
class TextElement;

class ScribeFont : public Persistent {
public:
    static constexpr const char* FileName = "SCRIBE.FNT";
    // Pen advance after each glyph and for a character the font lacks, and the extra advance of a blank.
    static constexpr double CharacterGap = 20;
    static constexpr double BlankGap = 50;

    ScribeFont() = default;
    ScribeFont(const ScribeFont&) = delete;
    ScribeFont& operator=(const ScribeFont&) = delete;
    ~ScribeFont() override;

    // Empties the font and reads the file; a missing file leaves it empty. Answers the glyph count.
    int load(const char* path);
    // The same from the file's text.
    int parse(const char* text);
    void clear();

    int count() const { return int(characters.size()); }
    // 0 out of range.
    char characterAt(int index) const;
    // Inserts a code (at the end for -1 or past it); answers the new count.
    int addCharacter(char code, int position = -1);
    // A deep copy of the first glyph of that code; none when the font lacks it. The caller owns it.
    Part* glyphCopy(char code) const;
    // The strokes of a whole text as one new part, centred at half its height below the baseline and
    // aligned as a text element aligns (-1 start, 1 end, else centre), then placed; none without a glyph.
    Part* makeTextPart(const char* text, int alignment, const ElementTransform* placement) const;
    // The element's text as strokes where the element stands: the islands go to the list (the caller
    // owns them). Answers how many.
    int textElementStrokes(const TextElement& element, DynPtrArray<Island>& strokes) const;

    std::string characters;   // entry i is glyph i's code
    DynPtrArray<Part> glyphs;  // owned; each island one stroke, its one path "MT" of lines
    int32_t loaded = 0;
};

// The installed database's font; an empty one when the database holds none.
const ScribeFont& InstalledScribeFont();
// The font's place in the database (a text file of the installation, never written back).
void RegisterScribeFont();
