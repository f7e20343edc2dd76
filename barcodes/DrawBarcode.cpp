/*
 * Turns settings, text and a drawing context into the record a barcode library expects, then plays
 * the metafile it returns or just measures it. Drawing and measuring share the same path: fill the
 * record, call the type's library, and scale the picture's extents to logical units. The caller of
 * the library owns the returned metafile and deletes it after use. Both public functions keep
 * their work between begin() and end() of the context.
 */
#include "barcodes/DrawBarcode.h"

#include "barcodes/BarcodeLibrary.h"
#include "barcodes/BarcodeSettings.h"
#include "foundation/Dictionary.h"
#include "foundation/String.h"
#include "framework/DrawContext.h"

#include <algorithm>
#include <climits>
#include <cmath>
#include <cstring>

namespace {

enum : int { MsgBarcodeFailed = 251 };

// A value converted to int by truncation; nothing for a value that is not a number or does not fit.
int32_t Truncated(double value)
{
    if (!std::isfinite(value) || value >= double(INT32_MAX) || value <= double(INT32_MIN))
        return 0;
    return int32_t(value);
}

int32_t Rounded(double value)
{
    return Truncated(std::round(value));
}

// Copies at most the field's characters less its terminator; answers how many.
int CopyCut(char* field, size_t size, const char* text, size_t length)
{
    // size must be at least 1, as size - 1 would otherwise wrap round to a huge count.
    const size_t n = std::min(length, size - 1);
    std::memcpy(field, text, n);
    field[n] = 0;
    return int(n);
}

// Types whose text takes ", supplement" after it.
bool TakesSupplement(int type)
{
    return type >= BarcodeUpcA && type <= BarcodeBookland;
}

// Text and comment position are stored as positive switches but passed as negative bits, so those
// tests are inverted. showComment has no bit: FillBarcodeParameters leaves the comment out
// instead. Bold and italic are added there too, as they depend on a font being set.
unsigned OptionBits(const BarcodeSettings& s)
{
    unsigned bits = BarcodeAlways;
    if (!s.showText)
        bits |= BarcodeNoText;
    if (s.textAbove)
        bits |= BarcodeTextAbove;
    if (!s.commentAbove)
        bits |= BarcodeCommentBelow;
    if (s.quietZones)
        bits |= BarcodeQuietZones;
    if (s.bearerBars)
        bits |= BarcodeBearerBars;
    if (s.checksum)
        bits |= BarcodeCheck;
    // Bookland and GS1-128 get the start/stop bit whatever the setting says.
    if (s.stopStart || s.type == BarcodeBookland || s.type == BarcodeGs1128)
        bits |= BarcodeStartStop;
    if (s.type == BarcodeCode39Full)
        bits |= BarcodeFullAscii;
    return bits;
}

} // namespace

int BarcodeOrientation(double angle)
{
    if (!std::isfinite(angle))
        return 0;
    // fmod keeps the sign of the angle, so negative angles are moved up by a full turn: -90
    // becomes 270, which is orientation 3. Each range includes its lower end, so 45 is already 1
    // while 44.9 is still 0.
    double a = std::fmod(angle, 360.0);
    if (a < 0)
        a += 360.0;
    if (a >= 45 && a < 135)
        return 1;
    if (a >= 135 && a < 225)
        return 2;
    if (a >= 225 && a < 315)
        return 3;
    return 0;
}

bool FillBarcodeParameters(DrawContext& dc, const IntRect& rect, const char* text, const char* comment,
                           const BarcodeSettings& settings, const Colour* barColour, const Colour* backColour,
                           BarcodeParameters& record)
{
    std::memset(&record, 0, sizeof record);
    if (!BarcodeTypeDrawn(settings.type))
        return false;
    record.options = OptionBits(settings);

    // The whole length goes into the record even when the text does not fit: the library refuses it
    // rather than drawing a shorter number.
    String barcodeText(text ? text : "");
    // The supplement travels inside the text, behind a comma, and counts towards textLength:
    // "123456" with the supplement "12" is passed as "123456,12", of length 9.
    if (TakesSupplement(settings.type)) {
        barcodeText.append(",");
        barcodeText.appendString(settings.supplement);
    }
    record.textLength = barcodeText.length();
    CopyCut(record.text, sizeof record.text, barcodeText.c_str(), size_t(barcodeText.length()));
    // Unlike the text, a comment that is too long is cut and its length is that of the cut copy.
    if (comment && *comment && settings.showComment)
        record.commentLength = CopyCut(record.comment, sizeof record.comment, comment, std::strlen(comment));

    // Lengths go over in hundredths of a millimetre: a factor of 1.0 gives 33, the 0.33 mm
    // element.
    record.narrowWidth = Truncated(settings.widthFactor * 33);
    // The sign turns round between the settings and the record: a setting of 20, which narrows the
    // bars, is passed as -20.
    record.gain = Truncated(settings.gain * -1);
    // A point is 35.2778 hundredths of a millimetre, so the default of 24 points gives 846.67,
    // truncated to 846.
    record.barHeight = Truncated(settings.barHeight * 35.2778);
    const Colour ink = barColour ? *barColour : Colour(0, 0, 0);
    record.barColour = ink.value;
    record.backColour = backColour ? backColour->value : Colour(255, 255, 255).value;
    // Passed in tenths, 2.5 as 25. Rounding matters because a product such as a tenth times ten
    // may fall just short of the whole number, which truncation would turn into the step below.
    record.ratio = Rounded(settings.ratio * 10);
    // Face and size count only together; without either, the font fields stay zero and bold and
    // italic are not passed.
    if (!settings.fontName.isEmpty() && settings.fontSize != 0) {
        CopyCut(record.fontName, sizeof record.fontName, settings.fontName.c_str(), size_t(settings.fontName.length()));
        record.fontSize = settings.fontSize;
        if (settings.styleFlag1)
            record.options |= BarcodeBold;
        if (settings.styleFlag2)
            record.options |= BarcodeItalic;
    }
    record.textColour = ink.value;
    record.orientation = BarcodeOrientation(settings.angle);
    // The scale is in units per millimetre, so 25.4 makes it units per inch; 4 per millimetre
    // gives 101.6, truncated to 101.
    record.dpiX = Truncated(dc.scaleX() * 25.4);
    record.dpiY = Truncated(dc.scaleY() * 25.4);
    record.version = BARCODE_RECORD_VERSION;
    const IntPoint origin = dc.windowOrigin();
    // Position in inches, including the window origin; the test avoids dividing by a resolution
    // that came out as 0.
    record.positionX = record.dpiX ? float(double(origin.x + rect.left) / record.dpiX) : 0.0f;
    record.positionY = record.dpiY ? float(double(origin.y + rect.top) / record.dpiY) : 0.0f;
    return true;
}

namespace {

// The library's answer for the barcode: its status, and the picture in result whatever the status.
int MakePicture(DrawContext& dc, const IntRect& rect, const char* text, const char* comment,
                const BarcodeSettings& settings, const Colour* barColour, const Colour* backColour,
                METAFILEPICT& result)
{
    // Cleared first, so that callers can test hMF even when no library was called.
    result = METAFILEPICT{};
    BarcodeParameters record;
    if (!FillBarcodeParameters(dc, rect, text, comment, settings, barColour, backColour, record))
        return BarcodeNoType;
    int status = 0;
    BarcodeLibrary library(settings.type);
    library.call(record, result, status);
    return status;
}

// The picture's size in the context's logical units.
IntPoint PictureSize(DrawContext& dc, const METAFILEPICT& result)
{
    // The extents are hundredths of a millimetre: 2000 at 4 units per millimetre gives 80 units.
    return IntPoint(Truncated(result.xExt * dc.scaleX() * 0.01), Truncated(result.yExt * dc.scaleY() * 0.01));
}

} // namespace

int DrawBarcode(DrawContext& dc, const IntRect& rect, const char* text, const char* comment,
                const BarcodeSettings& settings, const Colour* barColour, const Colour* backColour,
                BarcodePlacement placement)
{
    dc.begin();
    METAFILEPICT result;
    const int status = MakePicture(dc, rect, text, comment, settings, barColour, backColour, result);
    // A type without a library is not an error and leaves the rectangle empty; other non-zero
    // statuses are written into it.
    if (status != 0 && status != BarcodeNoType) {
        String message;
        message.format("%s %i", TheDictionary().text(MsgBarcodeFailed), status);
        dc.drawWrappedText(rect, message.c_str(), placement.hAlign, placement.vAlign, barColour, nullptr);
    }
    if (result.hMF) {
        const IntPoint size = PictureSize(dc, result);
        const int w = size.x, h = size.y;
        const int width = rect.right - rect.left, height = rect.bottom - rect.top;
        // With left 100, a width of 200 and a picture 80 wide, centring gives 160. A picture wider
        // than the rectangle gets a negative offset, so it overhangs both sides evenly before
        // clipping.
        const int x = placement.hAlign == 0 ? rect.left + (width - w) / 2
                      : placement.hAlign == 1 ? rect.right - w : rect.left;
        const int y = placement.vAlign == 0 ? rect.top + (height - h) / 2
                      : placement.vAlign == 1 ? rect.bottom - h : rect.top;
        HDC hdc = dc.hdc();
        POINT corners[4] = {{x, y}, {x + w, y + h}, {rect.left, rect.top}, {rect.right, rect.bottom}};
        // Has to happen before the mapping mode changes, because the clip region and the viewport
        // below are set in device units. An axis may run the other way on the device, hence the
        // min and max for the region.
        LPtoDP(hdc, corners, 4);
        const int saved = SaveDC(hdc);
        // Within the rectangle, and within whatever clip the context already has (a preview's page).
        HRGN clip = CreateRectRgn(std::min(corners[2].x, corners[3].x), std::min(corners[2].y, corners[3].y),
                                  std::max(corners[2].x, corners[3].x), std::max(corners[2].y, corners[3].y));
        ExtSelectClipRgn(hdc, clip, RGN_AND);
        // The mode comes before the extents, since Windows ignores viewport extents in the modes
        // with fixed units.
        SetMapMode(hdc, result.mm);
        SetViewportOrgEx(hdc, corners[0].x, corners[0].y, nullptr);
        SetViewportExtEx(hdc, corners[1].x - corners[0].x, corners[1].y - corners[0].y, nullptr);
        PlayMetaFile(hdc, result.hMF);
        SelectClipRgn(hdc, nullptr);
        // Brings back the caller's clip, mapping mode and viewport, whatever the metafile changed.
        RestoreDC(hdc, saved);
        // Selecting a clip region copies it, so this one is still ours to delete.
        DeleteObject(clip);
        DeleteMetaFile(result.hMF);
    }
    dc.end();
    return status;
}

IntPoint BarcodeSize(DrawContext& dc, const char* text, const char* comment, const BarcodeSettings& settings)
{
    dc.begin();
    METAFILEPICT result;
    // The empty rectangle affects only the position passed in the record; the size comes from the
    // returned picture.
    MakePicture(dc, IntRect(), text, comment, settings, nullptr, nullptr, result);
    IntPoint size;
    if (result.hMF) {
        size = PictureSize(dc, result);
        DeleteMetaFile(result.hMF);
    }
    dc.end();
    return size;
}
