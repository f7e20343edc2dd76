// The item-parts picture of 2,000 job items drawn into a memory context at 4 pixels a millimetre (a
// 100 x 60 mm cell), each item of four rectangular parts with annotations: milliseconds per picture.
// Usage: bench_PicturePartsBench [items]

#include "database/RecordContext.h"
#include "foundation/bench/BenchTiming.h"
#include "framework/DrawContext.h"
#include "jobs/Job.h"
#include "jobs/bench/BenchStraightItem.h"
#include "reports/PictureElements.h"
#include "reports/fields/ItemPartsPictureField.h"

#include <windows.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <memory>
#include <vector>

int main(int argc, char** argv)
{
    const int items = argc > 1 ? std::max(1, std::atoi(argv[1])) : 2000;
    std::vector<std::unique_ptr<JobItem>> made;
    for (int i = 0; i < items; i++)
        made.emplace_back(MakeBenchStraightItem(i, 4));

    const int width = 400, height = 240;
    HDC memory = CreateCompatibleDC(nullptr);
    BITMAPINFO info{};
    info.bmiHeader.biSize = sizeof info.bmiHeader;
    info.bmiHeader.biWidth = width;
    info.bmiHeader.biHeight = -height;
    info.bmiHeader.biPlanes = 1;
    info.bmiHeader.biBitCount = 32;
    void* bits = nullptr;
    HBITMAP bitmap = CreateDIBSection(memory, &info, DIB_RGB_COLORS, &bits, nullptr, 0);
    HGDIOBJ old = SelectObject(memory, bitmap);
    DrawContext dc;
    dc.begin(memory);
    dc.setScale(4, 4);

    Job job;
    RecordContext context(&job);
    ItemPartsPictureField field(150, "Picture", "Parts", 0x13);
    field.setContext(&context);
    PictureElement element;
    const IntRect cell(0, 0, width, height);
    // Each picture is made afresh for its row, as a report run makes it.
    const double ms = BestMilliseconds(3, [&] {
        for (auto& item : made) {
            context.setRecord(item.get());
            PatBlt(memory, 0, 0, width, height, WHITENESS);
            field.draw(dc, cell, &element);
        }
    });
    std::printf("item-parts pictures: %d items of 4 parts, best of 3 runs %.1f ms, %.3f ms per picture\n", items, ms,
                ms / items);
    dc.end();
    SelectObject(memory, old);
    DeleteObject(bitmap);
    DeleteDC(memory);
    return 0;
}
