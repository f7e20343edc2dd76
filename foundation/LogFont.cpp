#include "foundation/LogFont.h"

#include <windows.h>

#include <cstddef>
#include <cstring>

// The records go to GDI by pointer, so their layouts must be the platform's to the byte.
static_assert(sizeof(LogFont) == sizeof(LOGFONTA) && sizeof(LOGFONTA) == 60);
static_assert(offsetof(LogFont, lfWeight) == offsetof(LOGFONTA, lfWeight));
static_assert(offsetof(LogFont, lfPitchAndFamily) == offsetof(LOGFONTA, lfPitchAndFamily));
static_assert(offsetof(LogFont, lfFaceName) == offsetof(LOGFONTA, lfFaceName));
static_assert(sizeof(TextMetrics) == sizeof(TEXTMETRICA) && sizeof(TEXTMETRICA) == 56);
static_assert(offsetof(TextMetrics, tmDigitizedAspectY) == offsetof(TEXTMETRICA, tmDigitizedAspectY));
static_assert(offsetof(TextMetrics, tmFirstChar) == offsetof(TEXTMETRICA, tmFirstChar));
static_assert(offsetof(TextMetrics, tmCharSet) == offsetof(TEXTMETRICA, tmCharSet));

// ---- LogFont

LogFont::LogFont(const tagLOGFONTA* source)
{
    if (source)
        std::memcpy(static_cast<void*>(this), source, sizeof(LOGFONTA));
}

tagLOGFONTA* LogFont::record()
{
    return reinterpret_cast<tagLOGFONTA*>(this);
}

const tagLOGFONTA* LogFont::record() const
{
    return reinterpret_cast<const tagLOGFONTA*>(this);
}

String LogFont::faceName() const
{
    // A record from elsewhere may fill all 32 characters without a terminator.
    char face[FaceSize + 1];
    std::memcpy(face, lfFaceName, FaceSize);
    face[FaceSize] = 0;
    return String(face);
}

void LogFont::setFaceName(const char* face)
{
    std::memset(lfFaceName, 0, FaceSize);
    if (face)
        std::memcpy(lfFaceName, face, strnlen(face, FaceSize - 1));
}

// ---- TextMetrics

TextMetrics::TextMetrics(const tagTEXTMETRICA* source)
{
    if (source)
        std::memcpy(static_cast<void*>(this), source, sizeof(TEXTMETRICA));
}

tagTEXTMETRICA* TextMetrics::record()
{
    return reinterpret_cast<tagTEXTMETRICA*>(this);
}

const tagTEXTMETRICA* TextMetrics::record() const
{
    return reinterpret_cast<const tagTEXTMETRICA*>(this);
}

// ---- EnumeratedFont

void EnumeratedFont::release()
{
    delete logFont;
    delete textMetrics;
    logFont = nullptr;
    textMetrics = nullptr;
}

String EnumeratedFont::faceName() const
{
    return logFont ? logFont->faceName() : String();
}

IntPoint EnumeratedFont::size() const
{
    if (textMetrics)
        return IntPoint(textMetrics->tmAveCharWidth, textMetrics->tmHeight);
    if (logFont)
        return logFont->size();
    return IntPoint();
}

namespace {

int ToPoints(int pixels, HDC dc, int capability)
{
    if (!dc)
        return 0;
    int perInch = GetDeviceCaps(dc, capability);
    if (perInch == 0)
        return 0;
    return int(int64_t(pixels) * 72 / perInch);
}

}  // namespace

int EnumeratedFont::widthInPoints(HDC dc) const
{
    return ToPoints(size().x, dc, LOGPIXELSX);
}

int EnumeratedFont::heightInPoints(HDC dc) const
{
    return ToPoints(size().y, dc, LOGPIXELSY);
}
