#include "jobs/JobTotals.h"

#include "foundation/Hooks.h"

namespace {
// The table's caption is the "Total" heading; sheet counts and costs beside the item measures.
const int TotalsTable[] = {
    2906,
    TotalPerItem, 29, 1,
    TotalPerItem, 30, 1,
    TotalPerItem, 139, 0,
    TotalPerItem, 31, 1,
    TotalPerItem, 32, 0,
    TotalPerSheet, 64, 0,
    TotalPerSheet, 62, 0,
    -1,
    0};

constexpr int FileTypeId = 1;
}

const int* JobTotalsFieldTable()
{
    return TotalsTable;
}

JobTotals::JobTotals()
{
    selection.setOwner(TotalsTable, CatalogueFilters);
}

int JobTotals::io(Archive& archive)
{
    archive.ioObject(&selection);
    // The stored columns carry no catalogue: the table is this class's.
    selection.setOwner(TotalsTable, CatalogueFilters);
    return archive.endBlock();
}

String JobTotals::filePath(const char* folder)
{
    String path(folder && *folder ? folder : WorkingFolder());
    if (!path.isEmpty() && path.lastChar() != '/' && path.lastChar() != '\\')
        path.appendChar('/');
    return path.append("jtotals.brx");
}

int JobTotals::load()
{
    int read = 0;
    {
        Archive archive(filePath(folderOverride.c_str()).c_str(), ArchiveRead, FileTypeId,
                        ArchiveEndOfFile | ArchiveOpenReadFailed);
        if (!archive.failed() && archive.error() == 0) {
            archive.ioObject(this);
            read = archive.error() == 0 && !archive.failed() ? 1 : 0;
        }
    }
    if (!read)
        selection.rebuild();
    return read;
}

int JobTotals::save()
{
    Archive archive(filePath(folderOverride.c_str()).c_str(), ArchiveWrite, FileTypeId);
    if (archive.failed() || archive.error())
        return 0;
    archive.ioObject(this);
    return archive.close() && !archive.failed() ? 1 : 0;
}
