#pragma once
// The stored description of a font: face, cell size in tenths of a point, character set, pitch, weight
// and slant, with a one-line text form for settings files.

#include "foundation/Archive.h"
#include "foundation/String.h"

#include <cstdint>

class DrawContext;
class Font;

class FontDescription : public Persistent {
public:
    static constexpr int32_t TypeId = 7129802;

    // A copy of other, or the defaults without one.
    explicit FontDescription(const FontDescription* other = nullptr);
    FontDescription(const FontDescription& other) : FontDescription(&other) {}
    FontDescription& operator=(const FontDescription& other) { return assign(other); }
    ~FontDescription() override = default;

    int32_t typeId() const override { return TypeId; }
    int io(Archive& archive) override;

    FontDescription& assign(const FontDescription& other);
    // "face, width, height, ANSI|OEM, FIXED|VARIABLE, BOLD|NORMAL, ITALIC|NORMAL"
    String text() const;
    // Never fails: a missing height gives 140, a missing width half the height.
    void fromText(const char* text);
    // A new font of the description (the caller's). With a context the cell is converted for its device
    // and divided by scale (unless 0 or 1); without one it is sized for the screen.
    Font* createFont(DrawContext* context, double scale) const;

    int32_t charSet = 0;   // 0 ANSI, 255 OEM
    int32_t pitch = 1;     // 1 fixed, 2 variable
    String face{"Courier New"};
    int32_t width = 70;    // tenths of a point
    int32_t height = 140;
    int32_t bold = 0;
    int32_t italic = 0;
};
