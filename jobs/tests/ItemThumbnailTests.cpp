// The thumbnail of a job item drawn into a bitmap: a yellow frame while a part is unchecked, a red one with
// a fault, and the fault glyphs from the bottom left. The pictures go to the build folder, where
// ImageMagick's compare holds them against the references beside this file.

#include "jobs/tests/JobRecordKit.h"

#include "framework/Bitmap.h"
#include "framework/DrawContext.h"

#include <memory>

namespace jobtest {
namespace {

constexpr int ThumbSide = 64;

// The item drawn into a fresh 64 x 64 bitmap with no screen behind it; saved under name.
bool DrawThumbnailTo(JobItem& item, const char* name)
{
    std::unique_ptr<Bitmap> saved(Bitmap::constructDib(IntPoint(ThumbSide, ThumbSide)));
    HDC memory = CreateCompatibleDC(nullptr);
    HGDIOBJ previous = SelectObject(memory, saved->hbitmap());
    DrawContext context;
    context.begin(memory);
    const int drawn = item.drawThumbnail(context, IntRect(0, 0, ThumbSide, ThumbSide), Colour(255, 255, 255), false);
    context.end();
    SelectObject(memory, previous);
    DeleteDC(memory);
    String folder(BINARY_DIR "/jobs/thumbnails/");
    File(folder).createFolder();
    return drawn == 1 && saved->saveAs(folder.plus(name).c_str(), 24) == 1;
}

TEST_F(JobRecordTest, ThumbnailsFrameUncheckedAndFaultyPartsAndShowTheFaults)
{
    JobItem item;
    item.setItem(RoundStraight().release());
    item.parts.insertAt(new JobPart(&item, RectanglePart(300, 150), -1, -1, 1, 1, 0));
    item.partCount = 1;
    EXPECT_TRUE(DrawThumbnailTo(item, "unchecked.bmp"));
    item.parts.at(0)->checkFlags = 1;
    EXPECT_TRUE(DrawThumbnailTo(item, "checked.bmp"));
    // Gaps (2), crossings (4) and overlays (512).
    item.parts.at(0)->checkFlags = 1 | 2 | 4 | 512;
    EXPECT_TRUE(DrawThumbnailTo(item, "faults.bmp"));
    // Nothing to draw: no parts.
    JobItem empty;
    EXPECT_FALSE(DrawThumbnailTo(empty, "empty.bmp"));
}

} // namespace
} // namespace jobtest
