// Prints how long BRXBACK takes to scan an item folder of 5,000 item files and to compress them, and the
// archive's size. compare_zip.sh runs it and zip -r on the same files for the comparison.
// Usage: bench_BackupBench <sample item file> <work folder>

#include "database/Database.h"
#include "foundation/File.h"
#include "foundation/Hooks.h"
#include "foundation/ProgramPaths.h"
#include "jobs/JobItem.h"
#include "programs/backup/BackupWizard.h"
#include "windows/items/ItemFolderSettings.h"

#include <windows.h>

#include <chrono>
#include <cstdio>
#include <vector>

namespace {

double SecondsSince(std::chrono::steady_clock::time_point start)
{
    return std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
}

}  // namespace

// Returns 2 when an argument is missing, 1 when the sample cannot be opened or the archive is not
// made, and 0 otherwise. The work folder is left filled, with only the index removed.
int main(int argc, char** argv)
{
    if (argc < 3) {
        std::printf("usage: bench_BackupBench <sample item file> <work folder>\n");
        return 2;
    }
    RegisterBackupProgramClasses();
    SetCurrentDatabase(new Database);
    File sample(argv[1]);
    std::vector<char> bytes;
    if (!sample.open(FileRead)) {
        std::printf("no sample item at %s\n", argv[1]);
        return 1;
    }
    // The whole sample stays in memory, so the loop below writes every item file from one buffer
    // and all of them hold the same bytes.
    bytes.resize(size_t(sample.size()));
    sample.read(bytes.data(), int(bytes.size()));
    sample.close();

    {
        // Only printed: a sample whose summary cannot be read does not stop the run.
        JobItem probe;
        std::printf("sample summary read: %d\n", probe.loadSummaryFromFile(argv[1], 0, 0));
    }
    File root(argv[2]);
    root.asFolder();
    const String main = root.name;
    const String items = main.plus("Items/");
    File(items).createFolder();
    constexpr int ItemCount = 5000;
    for (int i = 0; i < ItemCount; ++i) {
        String name;
        // Four digits with leading zeros give Item0000.itm up to Item4999.itm.
        name.format("%sItem%04d.itm", items.c_str(), i);
        File file(name);
        if (file.open(FileWrite))
            file.write(bytes.data(), int(bytes.size()));
    }
    ProgramPaths& paths = TheProgramPaths();
    paths.reset();
    String bare = main;
    // The main path is registered without its closing slash: "C:/w/" becomes "C:/w".
    bare.dropRight(1);
    paths.addPath(PathMain, bare.c_str());
    paths.loaded = 1;
    SetWorkingFolder(main.c_str());
    {
        // The folder must be saved in folders.ini before the set is built, and this stays outside
        // the timed part.
        ItemFolderSettings settings(main.plus("folders.ini").c_str());
        settings.addFolder(nullptr, "Bench", items.c_str(), 1);
        settings.save();
    }

    BackupSet set;
    auto start = std::chrono::steady_clock::now();
    set.buildCurrentInstallation();
    set.scan(nullptr, nullptr);
    const double scan = SecondsSince(start);
    BackupComponent* folders = set.findChildOfKind(ComponentItemFolders);
    // Counts the files of the first item folder, the one added above; a missing node or an empty
    // list of children gives 0 instead of a null access.
    const int listed = folders && folders->children.count() ? folders->children.at(0)->files.count() : 0;
    std::printf("scan of %d item files: %.3f s (%d listed)\n", ItemCount, scan, listed);

    set.indexPath = main.plus("index.brx");
    const String archive = main.plus("bench.zip");
    start = std::chrono::steady_clock::now();
    const bool made = set.createArchive(archive.c_str(), nullptr, nullptr);
    const double compress = SecondsSince(start);
    File written(archive);
    // A size of -1 means that the archive was not made or could not be opened again.
    const int size = made && written.open(FileRead) ? written.size() : -1;
    std::printf("BRXBACK compress: %.3f s, %d bytes%s\n", compress, size, made ? "" : " (failed)");
    File(set.indexPath).remove();
    return made ? 0 : 1;
}
