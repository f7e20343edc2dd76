#pragma once
// The font of plain text printouts (table listings, text reports): a face, a point size and a character
// pitch of 0.6 (narrow), 1.0 (normal) or 2.0 (wide). Every printout panel owns one; text blocks may
// carry their own.

#include "foundation/Archive.h"
#include "foundation/String.h"

#include <cstdint>

class DrawContext;
class Font;

class PrintFont : public Persistent {
public:
    static constexpr int32_t TypeId = 12109801;
    static constexpr const char* DefaultFace = "Courier New";
    static constexpr int32_t DefaultPointSize = 12;

    PrintFont() = default;
    PrintFont(const PrintFont& other) : Persistent() { assign(other); }
    PrintFont& operator=(const PrintFont& other) { return assign(other); }

    int32_t typeId() const override { return TypeId; }
    // face, point size, pitch; then the block closes.
    int io(Archive& archive) override;

    PrintFont& assign(const PrintFont& other);
    // Back to Courier New, 12 points, pitch 1.0.
    void reset() { assign(PrintFont()); }
    // An empty face becomes Courier New, a pitch below 1.0 becomes 0.6 and above it 2.0, size 0 becomes 12.
    void normalise();
    // A new font (the caller's) for the context; with applyPitch a pitch other than 1.0 sets the
    // character width.
    Font* makeFont(DrawContext* dc, bool applyPitch);

    String face{DefaultFace};
    int32_t pointSize = DefaultPointSize;
    double pitch = 1.0;
};
