/*
 * Draws and measures report fields as barcodes by laying a text style over the shop's settings.
 * Drawing and measuring both build the adjusted copy in the same way, so they agree on the size,
 * and the shop's record itself is never changed. The drawing function reaches the database through
 * a hook that must be installed first.
 */
#include "barcodes/FieldBarcode.h"

#include "barcodes/DrawBarcode.h"
#include "database/Database.h"
#include "database/DatabaseHooks.h"
#include "database/TextStyle.h"

#include <cmath>

namespace {

// A bar height of this many character heights (points), the bars as wide as the character width says.
constexpr double BarHeightPerCharacter = 16;
constexpr double FontSizePerCharacter = 10;

} // namespace

BarcodeSettings BarcodeSettingsForStyle(const BarcodeSettings& shop, const TextStyle& style)
{
    BarcodeSettings settings = shop;
    // A character height of 1.5 gives bars of 24 points and, below, a 15-point font. Type, ratio,
    // gain and angle stay as the shop set them.
    settings.barHeight = BarHeightPerCharacter * style.size.y;
    settings.widthFactor = style.size.x;
    settings.fontName = style.faceName();
    const double size = style.size.y * FontSizePerCharacter;
    // The test comes before the conversion, as converting an unrepresentable double to int is
    // undefined. A size of 0 also makes FillBarcodeParameters drop the face, bold and italic.
    settings.fontSize = std::isfinite(size) && size > 0 && size < 1000 ? int(size) : 0;
    settings.styleFlag1 = style.bold;
    settings.styleFlag2 = style.italic;
    // The flag can only switch the text on; when it is clear, the shop's choice stands.
    if (style.extraFlag)
        settings.showText = 1;
    return settings;
}

bool DrawFieldBarcode(DrawContext& dc, const IntRect& rect, const char* value, const char* caption,
                      const TextStyle& style)
{
    const BarcodeSettings settings = BarcodeSettingsForStyle(BarcodeSettingsOf(GetDatabase()), style);
    if (!BarcodeTypeDrawn(settings.type))
        return false;
    // The status is not passed on: true means that a barcode type was chosen, even if the library
    // failed and its status was drawn instead.
    DrawBarcode(dc, rect, value, caption, settings, &style.textColour, &style.backColour,
                BarcodePlacement{style.hAlign, style.vAlign});
    return true;
}

IntPoint FieldBarcodeSize(DrawContext& dc, const char* value, const char* caption, const TextStyle& style)
{
    const BarcodeSettings settings = BarcodeSettingsForStyle(BarcodeSettingsOf(GetDatabase()), style);
    return BarcodeTypeDrawn(settings.type) ? BarcodeSize(dc, value, caption, settings) : IntPoint();
}

void InstallBarcodeDrawing()
{
    TheDatabaseHooks().drawFieldBarcode = &DrawFieldBarcode;
}
