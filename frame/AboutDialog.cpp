/*
 * Lays out and paints the about box, a logo centred above four lines of text. The constructor
 * settles which bitmap is used, onInit creates the panel and hooks paint and erase to it, and the
 * destructor releases both. The two rectangle functions work from plain numbers, so the layout
 * depends on no window; paint feeds them the panel's current client area and the measured line
 * height at each call.
 */
#include "frame/AboutDialog.h"

#include "controls/IntroWindow.h"
#include "foundation/File.h"
#include "framework/Bitmap.h"
#include "framework/DrawContext.h"
#include "framework/GdiObject.h"

#include <windows.h>

namespace {

constexpr int AboutTextLines = 4;
constexpr int AboutMargin = 4;

} // namespace

IntRect AboutTextRect(const IntRect& panel, int textHeight)
{
    return IntRect(panel.left, panel.bottom - AboutTextLines * textHeight - AboutMargin, panel.right, panel.bottom);
}

IntRect AboutLogoRect(const IntPoint& logoSize, const IntRect& panel, int textHeight)
{
    const int areaTop = panel.top + AboutMargin;
    // One margin belongs to the text area, the second keeps the logo off it. With a panel from 0
    // to 200 and textHeight 16, the text starts at 132 and the logo area runs from 4 to 128.
    const int areaBottom = panel.bottom - AboutTextLines * textHeight - 2 * AboutMargin;
    const int areaWidth = panel.right - panel.left;
    const int areaHeight = areaBottom - areaTop;
    if (areaWidth <= 0 || areaHeight <= 0 || logoSize.x <= 0 || logoSize.y <= 0)
        return IntRect();
    int width = logoSize.x;
    int height = logoSize.y;
    if (width > areaWidth || height > areaHeight) {
        const double byWidth = double(width) / areaWidth;
        const double byHeight = double(height) / areaHeight;
        // The larger ratio wins so that both sides fit: 400 x 100 in an area of 200 x 100 gives 2
        // and 1, so the logo becomes 200 x 50.
        const double r = byWidth > byHeight ? byWidth : byHeight;
        width = int(logoSize.x / r);
        height = int(logoSize.y / r);
    }
    const int left = panel.left + (areaWidth - width) / 2;
    const int top = areaTop + (areaHeight - height) / 2;
    return IntRect(left, top, left + width, top + height);
}

AboutDialog::AboutDialog(Window* owner, const char* aboutText, const char* programFolder)
    : FormDialog(owner, ResourceRef(TemplateId), 1, 0), text(aboutText ? aboutText : "")
{
    setFlags(DialogCentre);
    String path(programFolder ? programFolder : "");
    // An empty folder gets no slash, which would point at the root; the name then stays relative
    // to the current directory.
    if (!path.isEmpty() && path.lastChar() != '/' && path.lastChar() != '\\')
        path.append("/");
    path.append("logo.bmp");
    if (FileExists(path.c_str())) {
        logo = Bitmap::constructFromFile(path.c_str(), true, false);
        // A Bitmap object can exist without a handle; dropping it here lets the built-in logo take
        // over.
        if (logo && !logo->hbitmap()) {
            delete logo;
            logo = nullptr;
        }
        fromFile = logo != nullptr;
    }
    if (!logo)
        logo = new Bitmap(ResourceRef(BuiltInLogoId));
}

AboutDialog::~AboutDialog()
{
    // Hidden first, while the panel and logo that paint uses still exist.
    if (handle())
        ShowWindow(handle(), SW_HIDE);
    delete panel;
    delete logo;
}

int AboutDialog::onInit(WindowMessage&)
{
    panel = new CallbackPanel(this, ItemPicture);
    panel->setPaintCallback(this, &AboutDialog::paint);
    panel->setEraseCallback(this, &AboutDialog::erase);
    panel->setRedrawOnSize(1);
    panel->invalidate(nullptr, true);
    return 1;
}

int AboutDialog::validate()
{
    if (Window* back = owner())
        if (back->handle())
            SetFocus(back->handle());
    return 0;
}

int AboutDialog::erase(WindowMessage&, DrawContext* dc)
{
    if (!dc || !panel || !panel->handle())
        return 0;
    RECT client;
    GetClientRect(panel->handle(), &client);
    Brush face(SystemColour(COLOR_BTNFACE));
    dc->fillRect(IntRect(client.left, client.top, client.right, client.bottom), &face);
    return 1;
}

int AboutDialog::paint(WindowMessage&, DrawContext* dc)
{
    if (!dc || !panel || !panel->handle())
        return 0;
    RECT client;
    GetClientRect(panel->handle(), &client);
    const IntRect area(client.left, client.top, client.right, client.bottom);
    Font* system = Font::constructFromHandle(static_cast<HFONT>(GetStockObject(SYSTEM_FONT)));
    dc->pushFont(system);
    // Measured after the push, since the height must be that of the font the text is drawn in.
    const int textHeight = dc->textExtent("X").y;
    const IntRect logoRect = AboutLogoRect(logo ? logo->size() : IntPoint(), area, textHeight);
    if (logo && logo->hbitmap() && logoRect.right > logoRect.left) {
        Palette* palette = logo->palette();
        if (palette)
            dc->pushPalette(palette);
        dc->drawBitmapStretched(logoRect, logo);
        // Same test as the push, so pushes and pops stay paired.
        if (palette)
            delete dc->popPalette();
    }
    const Colour buttonText = SystemColour(COLOR_BTNTEXT);
    const int mode = dc->setBkMode(TRANSPARENT);
    dc->drawWrappedText(AboutTextRect(area, textHeight), text.c_str(), 0, 2, &buttonText, nullptr);
    dc->setBkMode(mode);
    delete dc->popFont();
    return 1;
}
