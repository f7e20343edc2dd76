/*
 * Paints an owner-drawn button from an image list and keeps ready-made bitmaps for the disabled
 * state and for button text that is not black. prepareImages builds these bitmaps whenever the
 * indices or the system colours change, and paintButton picks one by item state. A null choice
 * means that the picture comes from the image list itself. drawImage then centres the result in
 * what the optional text leaves free.
 */
#include "controls/ImageButton.h"

#include "controls/ToolTip.h"
#include "framework/Bitmap.h"
#include "framework/DrawContext.h"
#include "framework/GdiObject.h"
#include "framework/ImageList.h"

#include <windows.h>
#include <commctrl.h>

#include <algorithm>

namespace {

constexpr int TextGap = 8; // between the image and the text

bool buttonTextIsBlack()
{
    return SystemColour(COLOR_BTNTEXT).value == Colour(0, 0, 0).value;
}

} // namespace

ImageButton::ImageButton(Window* dialog, int itemId, ImageList* list, int index, bool owns, ToolTip* tooltip,
                         bool withText)
    : PushButton(dialog, itemId), images(list), ownsImages(owns ? 1 : 0), image(index), pressedImage(index),
      showText(withText ? 1 : 0)
{
    setUp(tooltip);
}

ImageButton::ImageButton(Window* parent, LayoutRule* rule, unsigned style, int controlId, const char* caption,
                         ImageList* list, int index, bool owns, ToolTip* tooltip, bool withText)
    : PushButton(parent, rule, style | BS_OWNERDRAW, nullptr, controlId), images(list), ownsImages(owns ? 1 : 0),
      image(index), pressedImage(index), showText(withText ? 1 : 0)
{
    // The caption has to be in place before setUp, which reads it back for the tooltip. It goes
    // through "%s" so that a percent sign in it stays literal.
    if (caption && *caption) {
        suspendRedraw();
        setTextF("%s", caption);
        resumeRedraw(true, false);
    }
    setUp(tooltip);
}

void ImageButton::setUp(ToolTip* tooltip)
{
    if (tooltip) {
        // A button without text gets no tooltip.
        const String caption = text();
        if (!caption.isEmpty())
            tooltip->addTool(this, caption.c_str());
    }
    prepareImages();
}

ImageButton::~ImageButton()
{
    if (images && ownsImages) {
        images->destroy();
        delete images;
    }
    images = nullptr;
    deleteImages();
}

void ImageButton::deleteImages()
{
    // The pointers are reset because prepareImages may return early or leave some of them
    // unfilled.
    for (Bitmap** b : {&textColourImage, &textColourPressedImage, &disabledImage, &disabledPressedImage}) {
        delete *b;
        *b = nullptr;
    }
}

void ImageButton::prepareImages()
{
    deleteImages();
    if (!images)
        return;
    // With equal indices no pressed bitmaps are made; paintButton applies the same comparison and
    // then uses the normal ones.
    const bool pressedDiffers = pressedImage != image;
    if (!buttonTextIsBlack()) {
        textColourImage = images->textColourBitmap(image);
        if (pressedDiffers)
            textColourPressedImage = images->textColourBitmap(pressedImage);
    }
    disabledImage = images->disabledBitmap(image);
    if (pressedDiffers)
        disabledPressedImage = images->disabledBitmap(pressedImage);
}

void ImageButton::setImages(int index, int pressedIndex, bool redraw)
{
    // Both indices are stored first, as prepareImages compares them.
    image = index;
    pressedImage = pressedIndex;
    prepareImages();
    if (redraw)
        invalidate();
}

void ImageButton::onSysColorChange()
{
    // The bitmaps were made under the old colours, and a change to or from black text also decides
    // whether the text-colour pair exists.
    prepareImages();
    invalidate();
}

void ImageButton::paintButton(DrawContext& context, IntRect r, unsigned itemState)
{
    drawFrame(&context, r, itemState);
    if (!images)
        return;
    // The pressed image shows while the button is held down.
    const bool pressed = (itemState & ODS_SELECTED) != 0 && pressedImage != image;
    const int index = pressed ? pressedImage : image;
    // Disabled wins over the text colour.
    Bitmap* prepared = (itemState & ODS_DISABLED) ? (pressed ? disabledPressedImage : disabledImage)
                                                   : (pressed ? textColourPressedImage : textColourImage);
    const IntPoint size = prepared ? prepared->size() : images->size();

    IntRect area = r;
    const String caption = showText ? text() : String();
    if (!caption.isEmpty()) {
        // The text starts after the image and the gap: with a 16-pixel image in a button from 0 to
        // 100 it begins at 24, the image area becomes 0 to 24 and the image lands at 4. If no room
        // is left, the text is dropped and the image is centred in the whole button.
        const IntRect textArea(area.left + size.x + TextGap, area.top, area.right, area.bottom);
        if (textArea.width() >= 0) {
            context.setTextColor(SystemColour(COLOR_BTNTEXT));
            drawText(&context, textArea, itemState, caption.c_str(), 2, 0);
            area.right = textArea.left;
        }
    }
    drawImage(context, area, index, prepared);
}

void ImageButton::drawImage(DrawContext& context, const IntRect& area, int index, Bitmap* prepared)
{
    if (area.width() <= 0 || area.height() <= 0)
        return;
    const IntPoint size = prepared ? prepared->size() : images->size();
    if (area.width() < size.x || area.height() < size.y || prepared) {
        // The list image is composed on the button face colour only when it has to be squeezed.
        // That bitmap is deleted below, whereas a prepared one still belongs to the button.
        Bitmap* composed = prepared ? nullptr : images->bitmap(index, SystemColour(COLOR_BTNFACE));
        Bitmap* source = prepared ? prepared : composed;
        // Each direction is clamped on its own: a flat button squeezes the image, it never crops it.
        const int w = std::min(size.x, area.width());
        // A 16 by 16 image in an area 12 wide and 20 high is drawn 12 by 16.
        const int h = std::min(size.y, area.height());
        const int x = area.left + (area.width() - w) / 2;
        const int y = area.top + (area.height() - h) / 2;
        if (source)
            context.drawBitmapStretched(IntRect(x, y, x + w, y + h), source);
        delete composed;
        return;
    }
    images->drawEx(context, index, area.left + (area.width() - size.x) / 2, area.top + (area.height() - size.y) / 2,
                   SystemColour(COLOR_BTNFACE).value, SystemColour(COLOR_BTNSHADOW).value, ILD_TRANSPARENT);
}
