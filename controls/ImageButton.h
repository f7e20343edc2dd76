#pragma once
// The small icon button of dialogs and detail windows: an image of an image list, optionally with the
// button's text to its right, the text registered as its tooltip. Owner-drawn; binds no variable.

#include "controls/Button.h"

class Bitmap;
class ImageList;
class ToolTip;

class ImageButton : public PushButton {
public:
    // Dialog-item form.
    ImageButton(Window* dialog, int itemId, ImageList* images, int image, bool ownsImages, ToolTip* tooltip,
                bool showText);
    // Child form: style | BS_OWNERDRAW.
    ImageButton(Window* parent, LayoutRule* rule, unsigned style, int controlId, const char* text, ImageList* images,
                int image, bool ownsImages, ToolTip* tooltip, bool showText);
    ~ImageButton() override;

    void onSysColorChange() override;
    void paintButton(DrawContext& context, IntRect r, unsigned itemState) override;

    void setImages(int image, int pressedImage, bool redraw);

    int imageIndex() const { return image; }
    ImageList* imageList() const { return images; }

private:
    void setUp(ToolTip* tooltip);
    // The disabled pictures always, the text-colour pictures while the button text is not black.
    void prepareImages();
    void deleteImages();
    // The image in the area: composed and stretched when the area is smaller or a prepared picture is
    // shown, else drawn as it is, centred.
    void drawImage(DrawContext& context, const IntRect& area, int index, Bitmap* prepared);

    ImageList* images;          // owned when ownsImages
    int ownsImages;
    Bitmap* textColourImage = nullptr;        // owned, each may be null
    Bitmap* textColourPressedImage = nullptr;
    Bitmap* disabledImage = nullptr;
    Bitmap* disabledPressedImage = nullptr;
    int image;
    int pressedImage;
    int showText;
};
