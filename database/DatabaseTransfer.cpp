#include "database/DatabaseTransfer.h"

#include "database/Database.h"
#include "database/DatabaseMerger.h"
#include "foundation/Archive.h"
#include "foundation/File.h"

int TransferWithRecords(Archive& archive, const std::function<int(Archive&)>& itemIo,
                        const std::function<void(DatabaseMerger&)>& resolveAll, const char* origin,
                        const std::function<void(Database&)>& fileRecords)
{
    Database temporary;
    if (archive.isWriting()) {
        // Every used record gets its own copy: matching inside the file would fold two of the shop's seams
        // that share a name into one, the file would hold the wrong one, and translating back would leave
        // the item in memory naming the other.
        DatabaseMerger merger(GetDatabase(), temporary, "", MatchNever);
        resolveAll(merger);
        int written = itemIo(archive);
        merger.writeTarget(archive);
        // Whatever happened to the file, the items in memory take their own numbers back.
        merger.reverse();
        resolveAll(merger);
        return written && !archive.failed();
    }

    if (!itemIo(archive) || archive.failed())
        return 0;
    String name;
    if (origin) {
        name.assign(origin);
    } else {
        name = FileNamePart(archive.fileName().c_str(), false);
        CutExtension(name);
    }
    DatabaseMerger merger(temporary, GetDatabase(), name.c_str(), DatabaseMerger::CurrentMatchMode);
    if (merger.readSource(archive)) {
        if (fileRecords)
            fileRecords(temporary);
        resolveAll(merger);
        GetDatabase().convertInlineCosts();
    }
    // A caller may accept an error in the records part (a file cut after its items) by ignoring its bit.
    return archive.error() == 0;
}
