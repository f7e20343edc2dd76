/*
 * Stores the sheet's columns and placement as one object, with io serving both directions. load
 * fills a second object and copies from it only when the whole read succeeded; otherwise
 * setDefaults decides. The rectangle is in screen coordinates in memory and relative to the work
 * area in the file, so load and save shift it in opposite directions. takePlacement has to run
 * before save if the file is to hold the placement at closing.
 */
#include "costing/detail/CostDetailSettings.h"

#include "database/FilterTerm.h"
#include "foundation/TypeRegistry.h"

#include <memory>

// Group 239; the seven shown columns first. Widths in hundredths of the stored width.
const int CostRowColumnTable[] = {
    239,
    20, 80, -1, 1,    218, 60, 1, 1,    493, 60, 1, 1,    220, 60, 1, 1,
    219, 60, 1, 1,    133, 60, 1, 1,    231, 60, 1, 1,
    3, 80, -1, 0,     236, 80, -1, 0,   284, 80, -1, 0,   285, 80, -1, 0,
    295, 80, -1, 0,   238, 80, -1, 0,   283, 80, -1, 0,   282, 80, -1, 0,
    40, 100, -1, 0,   480, 80, -1, 0,   5, 120, -1, 0,    286, 40, -1, 0,
    41, 80, -1, 0,    26, 60, 1, 0,     27, 60, 1, 0,     230, 60, -1, 0,
    260, 60, 1, 0,    261, 60, 1, 0,    281, 40, -1, 0,
    520, 80, 0, 0,    521, 80, 0, 0,    522, 80, 0, 0,    523, 80, 0, 0,
    0,
    -1};

CostDetailSettings::CostDetailSettings()
{
    columns.setOwner(CostRowColumnTable, CatalogueWidths);
}

int CostDetailSettings::io(Archive& archive)
{
    // The five numbers are the fixed part and come before the column block; their order is the
    // file format, so reading and writing must keep it.
    archive.ioInt(windowRect.left);
    archive.ioInt(windowRect.top);
    archive.ioInt(windowRect.right);
    archive.ioInt(windowRect.bottom);
    archive.ioInt(maximised);
    archive.endFixedPart();
    archive.ioObject(&columns);
    return archive.endBlock();
}

void CostDetailSettings::setDefaults()
{
    columns.setOwner(CostRowColumnTable, CatalogueWidths);
    columns.rebuild();
    windowRect = IntRect();
    maximised = 0;
}

int CostDetailSettings::load(const char* path, const IntRect& workArea)
{
    // Read into a copy of its own, so that a damaged file never leaves half its columns.
    std::unique_ptr<CostDetailSettings> read;
    {
        Archive archive(path, ArchiveRead, FileType, ArchiveOpenReadFailed | ArchiveEndOfFile);
        if (archive.errorBits() == 0)
            read.reset(archive.readObjectAs<CostDetailSettings>());
        // Checked again because reading the object can itself set error bits; a partly filled
        // object is dropped here.
        if (archive.errorBits() != 0)
            read.reset();
    }
    if (!read) {
        setDefaults();
        return 0;
    }
    columns.copyFrom(read->columns);
    columns.setOwner(CostRowColumnTable, CatalogueWidths);
    maximised = read->maximised;
    windowRect = IntRect();
    const IntRect& r = read->windowRect;
    const int width = workArea.right - workArea.left;
    const int height = workArea.bottom - workArea.top;
    // The stored rectangle must be no larger than the work area and overlap it, though it may
    // stick out. With a work area from (0, 40), a stored top of 100 becomes 140 on screen.
    if (read->hasRect() && r.right - r.left <= width && r.bottom - r.top <= height && r.right >= 0 && r.bottom >= 0 &&
        r.left < width && r.top < height)
        windowRect = IntRect(r.left + workArea.left, r.top + workArea.top, r.right + workArea.left,
                             r.bottom + workArea.top);
    return 1;
}

int CostDetailSettings::save(const char* path, const IntRect& workArea)
{
    const IntRect held = windowRect;
    // io writes the member itself, so it holds the relative rectangle during the write and gets
    // the screen one back afterwards, whether or not the write succeeded.
    if (hasRect())
        windowRect = IntRect(held.left - workArea.left, held.top - workArea.top, held.right - workArea.left,
                             held.bottom - workArea.top);
    int written = 0;
    {
        Archive archive(path, ArchiveWrite, FileType);
        written = !archive.error() && archive.writeObject(this) && !archive.error() && archive.close();
    }
    windowRect = held;
    return written;
}

void CostDetailSettings::takePlacement(const IntRect& rect, Shown shown)
{
    windowRect = shown == ShownNormal ? rect : IntRect();
    maximised = shown == ShownMaximised ? 1 : 0;
}

void RegisterCostDetailSettings()
{
    RegisterType<CostDetailSettings>(CostDetailSettings::TypeId);
}
