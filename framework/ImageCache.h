#pragma once
// The application's images by size: one image list per size, into which bitmap resources (strips of
// images) are added once. Tool bars without images of their own draw from the 16 x 16 list of bitmap
// 1010. Nothing is removed before clear.

#include "foundation/CursorList.h"
#include "foundation/DynPtrArray.h"
#include "foundation/IntGeometry.h"

class ImageList;

// The strip of the program's tool-bar images (16 x 16 cells, mask colour 192, 192, 192).
constexpr int ToolBarImagesBitmap = 1010;

// The images of one size.
struct ImageStrip {
    ImageStrip(const IntPoint& size, unsigned flags, int maskColour);
    ~ImageStrip();
    ImageStrip(const ImageStrip&) = delete;
    ImageStrip& operator=(const ImageStrip&) = delete;

    // Adds the bitmap resource once: the whole strip with the default mask colour, only its first cell
    // with a mask colour of its own. Answers the resource's position among those added (not an image
    // index).
    int add(int resourceId);

    CursorList<int> resourceIds;
    ImageList* list = nullptr; // owned
    // A packed colour, or -1 for the default (192, 192, 192).
    int maskColour = -1;
};

class ImageCache {
public:
    ImageCache() = default;
    ~ImageCache() { clear(); }
    ImageCache(const ImageCache&) = delete;
    ImageCache& operator=(const ImageCache&) = delete;

    // Adds the resource to the list of that size (made masked on first use, with these flags and mask
    // colour, -1 for the default). Answers the resource's position in the strip, -1 when no list could be
    // made.
    int add(int resourceId, const IntPoint& size, unsigned flags, int maskColour = -1);
    ImageStrip* find(int width, int height) const;
    // Null until a resource of that size was added.
    ImageList* imageList(int width, int height) const;
    void clear();
    int count() const { return strips.count(); }

private:
    DynPtrArray<ImageStrip> strips; // owned
};
