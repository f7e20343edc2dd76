#pragma once
// Font value records laid out exactly as the platform's LOGFONTA (60 bytes) and TEXTMETRICA (56 bytes), so
// they pass to GDI through record(), and the entries that a font enumeration collects.

#include "foundation/IntGeometry.h"
#include "foundation/String.h"

#include <cstdint>

// Same declarations as <windows.h> gives, so this header needs none of it.
struct tagLOGFONTA;
struct tagTEXTMETRICA;
struct HDC__;
typedef HDC__* HDC;

class LogFont {
public:
    static constexpr int FaceSize = 32;

    int32_t lfHeight = 0;
    int32_t lfWidth = 0;
    int32_t lfEscapement = 0;
    int32_t lfOrientation = 0;
    int32_t lfWeight = 0;
    uint8_t lfItalic = 0;
    uint8_t lfUnderline = 0;
    uint8_t lfStrikeOut = 0;
    uint8_t lfCharSet = 0;
    uint8_t lfOutPrecision = 0;
    uint8_t lfClipPrecision = 0;
    uint8_t lfQuality = 0;
    uint8_t lfPitchAndFamily = 0;
    char lfFaceName[FaceSize] = {};

    // All zero when no record is given.
    LogFont() = default;
    explicit LogFont(const tagLOGFONTA* record);
    LogFont& assign(const LogFont& other) { return *this = other; }

    tagLOGFONTA* record();
    const tagLOGFONTA* record() const;

    String faceName() const;
    // Keeps at most 31 characters so the field always ends with a terminator; null clears it.
    void setFaceName(const char* face);
    // (width, height) of the record.
    IntPoint size() const { return IntPoint(lfWidth, lfHeight); }

    // Field references for callers that read or set single fields.
    int32_t& height() { return lfHeight; }
    int32_t& width() { return lfWidth; }
    int32_t& escapement() { return lfEscapement; }
    int32_t& orientation() { return lfOrientation; }
    int32_t& weight() { return lfWeight; }
    uint8_t& italic() { return lfItalic; }
    uint8_t& underline() { return lfUnderline; }
    uint8_t& strikeOut() { return lfStrikeOut; }
    uint8_t& charSet() { return lfCharSet; }
    uint8_t& quality() { return lfQuality; }
    uint8_t& pitchAndFamily() { return lfPitchAndFamily; }
    void addPitchAndFamily(uint8_t bits) { lfPitchAndFamily |= bits; }
};

class TextMetrics {
public:
    int32_t tmHeight = 0;
    int32_t tmAscent = 0;
    int32_t tmDescent = 0;
    int32_t tmInternalLeading = 0;
    int32_t tmExternalLeading = 0;
    int32_t tmAveCharWidth = 0;
    int32_t tmMaxCharWidth = 0;
    int32_t tmWeight = 0;
    int32_t tmOverhang = 0;
    int32_t tmDigitizedAspectX = 0;
    int32_t tmDigitizedAspectY = 0;
    uint8_t tmFirstChar = 0;
    uint8_t tmLastChar = 0;
    uint8_t tmDefaultChar = 0;
    uint8_t tmBreakChar = 0;
    uint8_t tmItalic = 0;
    uint8_t tmUnderlined = 0;
    uint8_t tmStruckOut = 0;
    uint8_t tmPitchAndFamily = 0;
    uint8_t tmCharSet = 0;

    // All zero when no record is given.
    TextMetrics() = default;
    explicit TextMetrics(const tagTEXTMETRICA* record);

    tagTEXTMETRICA* record();
    const tagTEXTMETRICA* record() const;
};

// One font reported by a font enumeration. Owns its two copies until release().
class EnumeratedFont {
public:
    // Font-type flag of TrueType fonts, which come without text metrics.
    static constexpr uint32_t TrueTypeFont = 4;

    uint32_t fontType = 0;
    LogFont* logFont = nullptr;
    TextMetrics* textMetrics = nullptr;

    // Takes ownership of both copies (either may be null).
    EnumeratedFont(uint32_t fontType, LogFont* logFont, TextMetrics* textMetrics)
        : fontType(fontType), logFont(logFont), textMetrics(textMetrics) {}
    ~EnumeratedFont() { release(); }
    EnumeratedFont(const EnumeratedFont&) = delete;
    EnumeratedFont& operator=(const EnumeratedFont&) = delete;

    void release();
    // Empty when there is no LogFont.
    String faceName() const;
    // The metrics' average character width and height when present, else the LogFont's width and height.
    IntPoint size() const;
    // Points at the resolution of the device context; 0 without a context or a resolution.
    int widthInPoints(HDC dc) const;
    int heightInPoints(HDC dc) const;
};
