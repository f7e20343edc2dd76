#include "framework/ImageCache.h"

#include "framework/Bitmap.h"
#include "framework/GdiObject.h"
#include "framework/ImageList.h"

#include <windows.h>
#include <commctrl.h>

ImageStrip::ImageStrip(const IntPoint& size, unsigned flags, int mask)
    : list(new ImageList(size, flags | ILC_MASK, 0, 1)), maskColour(mask)
{
}

ImageStrip::~ImageStrip()
{
    list->destroy();
    delete list;
}

int ImageStrip::add(int resourceId)
{
    const int known = resourceIds.indexOf(resourceId);
    if (known >= 0)
        return known;
    resourceIds.insertAt(resourceId, -1);
    const bool defaultMask = maskColour == -1;
    const Colour mask = defaultMask ? Colour(192, 192, 192) : Colour::fromValue(static_cast<uint32_t>(maskColour));
    // The resource bitmap is shared: deleting the object leaves the handle alone.
    list->addStrip(new Bitmap(ResourceRef(resourceId)), list->size(), 0, defaultMask ? -1 : 1, true, mask);
    return resourceIds.count() - 1;
}

int ImageCache::add(int resourceId, const IntPoint& size, unsigned flags, int maskColour)
{
    ImageStrip* strip = find(size.x, size.y);
    if (!strip) {
        strip = new ImageStrip(size, flags, maskColour);
        if (!strip->list->handle()) {
            delete strip;
            return -1;
        }
        strips.insertAt(strip, -1);
    }
    return strip->add(resourceId);
}

ImageStrip* ImageCache::find(int width, int height) const
{
    for (ImageStrip* strip : strips) {
        const IntPoint s = strip->list->size();
        if (s.x == width && s.y == height)
            return strip;
    }
    return nullptr;
}

ImageList* ImageCache::imageList(int width, int height) const
{
    ImageStrip* strip = find(width, height);
    return strip ? strip->list : nullptr;
}

void ImageCache::clear()
{
    strips.deleteAllObjects();
}
