#pragma once
// The pictures of one remnant in the remnant library: the large image (the sheet drawn into its box) and
// the small status image (a bar of the free share, or the count of copies, crossed out in red when none is
// left). They are drawn into memory bitmaps only, so the library's thumbnail worker can make them and hand
// them to the list, which alone touches its image lists.

struct HBITMAP__;
typedef HBITMAP__* HBITMAP;

class RemnantRecord;
class Sheet;

struct RemnantThumbnail {
    HBITMAP large = nullptr;   // owned by the caller once made
    HBITMAP small = nullptr;
};

// Draws both images of the given sizes (either may be 0 to skip it); the small one is also copied into the
// large one's lower left corner. darkWindows: the system's window colour is black (the sheet is drawn
// white on black then).
RemnantThumbnail MakeRemnantThumbnail(Sheet& sheet, const RemnantRecord& record, int largeSize, int smallSize,
                                      bool darkWindows);
void FreeRemnantThumbnail(RemnantThumbnail& thumbnail);
// The colour of the pixel, for checks of a made image (packed as red | green << 8 | blue << 16).
unsigned RemnantThumbnailPixel(HBITMAP bitmap, int x, int y);
