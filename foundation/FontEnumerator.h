#pragma once
// The fonts installed for a device, as lists of EnumeratedFont entries for the font choosers, and the
// system's standard user-interface fonts.

#include "foundation/DynPtrArray.h"
#include "foundation/LogFont.h"

class DrawContext;

// Kinds of SystemLogFont.
enum : int {
    SystemFontDefault = 0, SystemFontCaption = 1, SystemFontStatus = 2, SystemFontMenu = 3,
    SystemFontMessage = 4, SystemFontIconTitle = 5
};

// Fills out with the font of the kind and answers it; an unknown kind (or a system that will not say)
// gives an all-zero record.
LogFont& SystemLogFont(LogFont& out, int kind);

class FontEnumerator {
public:
    // With a context its device is used (the context is begun for the enumerator's life); without one a
    // display device context is made and owned.
    explicit FontEnumerator(DrawContext* context = nullptr);
    ~FontEnumerator();
    FontEnumerator(const FontEnumerator&) = delete;
    FontEnumerator& operator=(const FontEnumerator&) = delete;

    // Appends one entry per font reported: every family when the record's face is empty, else the fonts
    // of that face (in the record's character set). Answers the number added.
    int enumerate(DynPtrArray<EnumeratedFont>& list, const LogFont& font);
    // The fonts of one face in every character set.
    int enumerateFamily(DynPtrArray<EnumeratedFont>& list, const char* face);
    // One entry per TrueType family; any other family is given as all its fonts (one per size and style).
    int enumerateAll(DynPtrArray<EnumeratedFont>& list);

    HDC deviceContext() const { return dc; }

private:
    DrawContext* context = nullptr; // not owned
    HDC dc = nullptr;
    bool ownsDc = false;
};
