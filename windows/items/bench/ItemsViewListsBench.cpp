// The items view's lists on a large job: how long the job item list takes to fill 1,000 items and to make
// their pictures (ten icon files shared by all, so the cache is hit for the rest), and the sheet list to
// fill 500 sheets, five kinds of sheet in runs of alike ones drawn once per run.
// Usage: bench_ItemsViewListsBench [items] [sheets]   (default 1,000 and 500; needs a display)

#include "windows/items/bench/ItemBenchKit.h"
#include "controls/bench/BenchHost.h"
#include "foundation/File.h"
#include "frame/RunApplication.h"
#include "framework/Application.h"
#include "framework/LayoutRule.h"
#include "geometry/Island.h"
#include "geometry/Part.h"
#include "jobs/Job.h"
#include "jobs/JobItem.h"
#include "nesting/Sheet.h"
#include "reports/ReportFieldCatalogue.h"
#include "tables/machines/RectangleParts.h"
#include "windows/items/FolderLayout.h"
#include "windows/jobs/JobItemListView.h"
#include "windows/jobs/SheetListView.h"

#include <windows.h>
#include <commctrl.h>

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <string>

namespace {

using Clock = std::chrono::steady_clock;

double Since(Clock::time_point start)
{
    return std::chrono::duration<double, std::milli>(Clock::now() - start).count();
}

// Writes a 32 x 32 uncompressed 24-bit BMP of one grey, by hand. A row is 96 bytes, already a
// multiple of four, so the format needs no row padding; another side may need it. Answers false
// when the file cannot be opened, written in full or closed.
bool WritePicture(const char* path, int shade)
{
    const int side = 32, row = side * 3;
    // 54 header bytes and 96 x 32 pixel bytes make 3,126, all set to the shade first, so only the
    // headers are overwritten below.
    std::string bytes(54 + size_t(row * side), char(shade));
    // Six 32-bit fields from offset 2: file size, reserved, pixel offset, info header size, width,
    // height. They end at byte 26, where the 16-bit planes and bit count go.
    const uint32_t header[] = {uint32_t(bytes.size()), 0, 54, 40, uint32_t(side), uint32_t(side)};
    bytes[0] = 'B';
    bytes[1] = 'M';
    memcpy(&bytes[2], header, sizeof header);
    const uint16_t planes[] = {1, 24};
    memcpy(&bytes[26], planes, sizeof planes);
    // Bytes 30 to 53 still hold the shade; zero there means no compression and leaves the
    // remaining fields at their defaults.
    memset(&bytes[30], 0, 24);
    FILE* file = std::fopen(path, "wb");
    if (!file)
        return false;
    const bool written = std::fwrite(bytes.data(), 1, bytes.size(), file) == bytes.size();
    // The close comes first in the test so that it happens even after a short write, and its own
    // failure counts too.
    return std::fclose(file) == 0 && written;
}

}  // namespace

int main(int argc, char** argv)
{
    const int items = argc > 1 ? std::atoi(argv[1]) : 1000;
    const int sheets = argc > 2 ? std::atoi(argv[2]) : 500;
    StartItemWindowBench();

    const String folder = BenchTempFolder("items-view-bench");
    CreateDirectoryA(folder.c_str(), nullptr);
    Job job;
    job.opened = 1;
    for (int i = 0; i < items; ++i) {
        String picture;
        // Item 37 names picture7.bmp, which item 7 wrote: the first ten items make the files, in
        // greys 0 to 180.
        picture.format("%spicture%d.bmp", folder.c_str(), i % 10);
        if (i < 10)
            WritePicture(picture.c_str(), 20 * i);
        auto* item = new JobItem;
        item->itemName.format("Item %04d", i);
        item->quantity = 1 + i % 7;
        item->storedIconPath = picture;
        job.items.insertAt(item, -1);
    }
    for (int i = 0; i < sheets; ++i) {
        // The width changes every 100 sheets: sheet 250 is 2000 + 100 * 2 = 2200 wide, and from
        // sheet 500 the widths start over at 2000.
        Part* outline = MakeRectanglePart(Extent::fromBounds(0, 0, 2000 + 100 * ((i / 100) % 5), 1000), IslandOuter,
                                          "CT", 0);
        outline->name.format("Sheet %03d", i);
        auto* list = new PartList;
        list->add(MakeRectanglePart(Extent::fromBounds(10, 10, 400, 300), IslandOuter, "CT", 0));
        job.sheets.insertAt(new Sheet(0, 0, outline, list, nullptr), -1);
    }

    BenchHost host("Items view lists");
    auto* itemList = new JobItemListView(&host, LayoutRule::constructWithRect(IntRect(0, 0, 780, 600)),
                                         WS_CHILD | WS_VISIBLE | LVS_REPORT, 7211, nullptr, &job, -1);
    itemList->rebindColumns();
    itemList->rebuild(0);
    if (getenv("NOSORT"))
        itemList->setAutoArrange(false, false);
    // Messages left from creating the window are handled before the clock starts, so they don't
    // count as filling time.
    PumpBenchMessages();
    Clock::time_point start = Clock::now();
    itemList->loadRows();
    itemList->stopIconWorker();
    // Paints at once instead of waiting for the message loop, so the figure includes drawing the
    // visible rows.
    UpdateWindow(itemList->handle());
    const double itemRows = Since(start);
    start = Clock::now();
    itemList->makeAllIcons();
    const double itemPictures = Since(start);
    std::printf("job item list: %d items shown in %.1f ms, their pictures in %.1f ms (%d files, %d cache hits)\n",
                items, itemRows, itemPictures, itemList->iconCacheSize(), itemList->iconCacheHits());
    // The sheet list takes the same rectangle of the host.
    itemList->show(SW_HIDE);

    auto* sheetList = new SheetListView(&host, LayoutRule::constructWithRect(IntRect(0, 0, 780, 600)),
                                        WS_CHILD | WS_VISIBLE, 7212, nullptr, &job, -1);
    sheetList->rebindColumns();
    sheetList->rebuild(0);
    PumpBenchMessages();
    start = Clock::now();
    sheetList->loadRows();
    UpdateWindow(sheetList->handle());
    std::printf("sheet list: %d sheets shown in %.1f ms, %d thumbnails drawn\n", sheets, Since(start),
                sheetList->thumbnailsDrawn());
    return 0;
}
