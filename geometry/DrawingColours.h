#pragma once
// The drawing colours by key, as part drawings ask for them. The shop's colour table answers (it lives
// with the machine tables, above the geometry); tests answer with a small table of their own.

#include "foundation/Colour.h"

class DrawingColours {
public:
    virtual ~DrawingColours() = default;
    // The colour of the key, compared ignoring case; black for a key the table does not hold.
    virtual Colour colourByName(const char* key) const = 0;
};
