#include "database/UserOptions.h"

#include "database/DatabaseTableType.h"

int UserOptions::io(Archive& archive)
{
    archive.ioInt(openJobMode);
    archive.ioInt(jobInfoOption);
    archive.ioInt(jobCommandOption);
    archive.ioInt(detailOption);
    archive.ioInt(childCloseOption);
    return archive.endBlock();
}

bool UserOptions::load()
{
    String path = DatabaseFilePath(FileName);
    Archive archive(path.c_str(), ArchiveRead, 1, ArchiveIgnoreAll);
    if (!archive.failed())
        archive.ioObject(this);
    return !archive.failed();
}

bool UserOptions::save()
{
    String path = DatabaseFilePath(FileName);
    Archive archive(path.c_str(), ArchiveWrite, 1);
    if (!archive.failed())
        archive.ioObject(this);
    return archive.close() != 0;
}
