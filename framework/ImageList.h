#pragma once
// A common-controls image list: a row of equally sized images, optionally with masks, that tool bars,
// list and tree views, combo boxes and buttons draw from. Besides adding and drawing it builds the images
// a button shows when disabled (embossed grey) and when the button text colour is not black, and it drives
// the drag image of tree views.
//
// Every operation answers 0, -1 or null without a handle. Bitmaps of another size than the list's are
// stretched; masks of another size are dropped and made again from the mask colour.

#include "foundation/Colour.h"
#include "foundation/IntGeometry.h"

struct _IMAGELIST;
typedef _IMAGELIST* HIMAGELIST;

class Bitmap;
class DrawContext;
class Icon;
class Window;

// Colour references of the drawing calls beyond plain colours: no colour (transparent), and the list's
// default (the highlight colour for blending).
constexpr uint32_t ImageColourNone = 0xFFFFFFFFu;
constexpr uint32_t ImageColourDefault = 0xFF000000u;

class ImageList {
public:
    // flags: the ILC_ creation flags (ILC_MASK, 1, keeps masks).
    ImageList(const IntPoint& size, unsigned flags, int initialCount, int growth);
    // Wraps an existing list (flags 0); destroy frees it only when owned.
    ImageList(HIMAGELIST handle, bool owns);
    // Owners call destroy first; the object alone never frees the system list.
    ~ImageList() = default;
    ImageList(const ImageList&) = delete;
    ImageList& operator=(const ImageList&) = delete;

    void destroy();
    HIMAGELIST handle() const { return list; }
    bool ownsHandle() const { return owns != 0; }
    unsigned creationFlags() const { return flags; }
    bool isMasked() const { return (flags & 1u) != 0; }
    IntPoint size() const { return IntPoint(width, height); }
    int count() const;

    // New objects, the caller's; null when the index has no image.
    Icon* icon(int index) const;
    // The image on the background colour, in a screen-compatible bitmap of the image size.
    Bitmap* bitmap(int index, Colour background) const;

    // Cells of cellSize from firstCell on, left to right (count < 0: to the end of the strip); pixels of
    // maskColour become transparent in a masked list. Answers the index of the last image added, -1 when
    // none. The strip is deleted when deleteBitmap is set.
    int addStrip(Bitmap* strip, const IntPoint& cellSize, int firstCell, int count, bool deleteBitmap,
                 Colour maskColour);
    // mask null: made from maskColour for a masked list. Answers the new index, -1 on failure.
    int addBitmap(Bitmap* image, Bitmap* mask, bool deleteBitmaps, Colour maskColour);
    int replace(int index, Bitmap* image, Bitmap* mask, bool deleteBitmaps, Colour maskColour);
    // The icon object is deleted when deleteIcon is set, also on failure.
    int addIcon(Icon* icon, bool deleteIcon);
    int remove(int index);
    int removeAll() { return remove(-1); }

    // Colours are colour references: a plain colour's value, ImageColourNone or ImageColourDefault.
    int drawEx(DrawContext& context, int index, int x, int y, uint32_t background, uint32_t foreground,
               unsigned style) const;
    // blend: at half intensity in the highlight colour (selected or cut items).
    int drawBlended(DrawContext& context, int index, const IntPoint& at, bool blend) const;

    // Image index on the button face with its black pixels in the button text colour.
    Bitmap* textColourBitmap(int index) const;
    // The embossed image of a disabled button: the image's shape in highlight, shifted by (1, 1), under
    // the same shape in shadow, on the button face.
    Bitmap* disabledBitmap(int index) const;

    // The drag image of tree views.
    int beginDrag(int index, Window* window, const IntPoint& at, const IntPoint& hotSpot);
    static int dragMove(const IntPoint& at);
    static int endDrag(Window* window);
    static int showDragImage();
    static int hideDragImage();

private:
    int addOrReplace(int index, Bitmap* image, Bitmap* mask, bool deleteBitmaps, Colour maskColour);

    int owns = 0;
    HIMAGELIST list = nullptr;
    int width = 0;
    int height = 0;
    unsigned flags = 0;
};

// Every mask pixel that differs from skip sets the target pixel at offset + its position (inside the
// target) to colour. Pixel by pixel: callers keep what it makes.
void PaintMaskPixels(DrawContext& target, Colour colour, const IntPoint& offset, DrawContext& mask, Colour skip);
