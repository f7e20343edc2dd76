// Writes the data files a new installation starts with into the installation folder named on the command
// line: every registered data table with its built-in defaults in its "database" folder, and the CAD
// settings that installations carry beside it (the program reads them, never writes them). A fresh
// installation's first start then finds them instead of telling about each missing file. Answers 0 when
// every file was written.

#include "database/CadSettings.h"
#include "database/Database.h"
#include "foundation/Archive.h"
#include "foundation/ProgramPaths.h"
#include "frame/RunApplication.h"

#include <windows.h>

#include <cstdio>

int main(int argc, char** argv)
{
    if (argc != 2) {
        std::fprintf(stderr, "usage: make_database INSTALLATION_FOLDER\n");
        return 2;
    }
    RegisterAllPersistentClasses();
    String folder(argv[1]);
    String databaseFolder(folder);
    databaseFolder.append("/database");
    CreateDirectoryA(folder.c_str(), nullptr);
    CreateDirectoryA(databaseFolder.c_str(), nullptr);
    ProgramPaths& paths = TheProgramPaths();
    paths.reset();
    paths.addPath(PathDatabase, databaseFolder.c_str());
    paths.loaded = 1;

    Database& database = GetDatabase();
    database.nameTimingTables();
    // Nothing is there yet: the tables take their defaults without a word about the missing files.
    database.loadAll(0);
    // The whole-database save leaves the silencers to their own page: their empty table is written here.
    if (!database.saveAll() || !database.saveMember(MemberSilencers)) {
        std::fprintf(stderr, "make_database: the tables could not be written to %s\n", databaseFolder.c_str());
        return 1;
    }
    String cadPath(folder);
    cadPath.append("/CADINFO.BRX");
    Archive archive(cadPath.c_str(), ArchiveWrite, 1);
    if (!archive.ioObject(&database.cadSettings()) || !archive.close()) {
        std::fprintf(stderr, "make_database: %s could not be written\n", cadPath.c_str());
        return 1;
    }
    return 0;
}
