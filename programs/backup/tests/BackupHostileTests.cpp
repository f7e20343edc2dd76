// Archives that try to write outside the folders the user chose. The indexes are written here
// (BackupHostileIndexes, in the main run); make_hostile_archives.py wraps each in a zip made with Python's
// zipfile, its private extra fields written by hand; BackupOutside restores them and also reads what zip
// tools we did not write made of the fixture archive.

#include "programs/backup/tests/BackupTestKit.h"

#include <gtest/gtest.h>

#include <cstring>
#include <fstream>
#include <sstream>

namespace backuptest {
namespace {

// One row for each archive. The name serves as the name of the index file, of the zip and of the
// restore folder, so it must be unique. With withBase the node is stored relative to the
// installation folder; without it the node keeps its folder as a path of its own.
struct HostileCase {
    const char* name;
    int kind;
    const char* folder;   // "~/" is the installation folder
    bool withBase;
    const char* file;
};
// The zip entries of each case are in make_hostile_archives.py.
const HostileCase HostileCases[] = {
    {"windows", ComponentPlain, "C:/Windows/", false, "x"},
    {"dotdot", ComponentProjects, "~/../", true, "x"},
    {"rooted", ComponentProjects, "~//x/", true, "y"},
    {"drive", ComponentPlain, "C:/", false, "x"},
    {"climb", ComponentProjects, "~/a/../../", true, "x"},
    {"outside", ComponentPlain, "C:/Outside/", false, "x"},
    {"relative", ComponentPlain, "../x/", false, "f"},
    {"missing", ComponentProjects, "~/ok2/", true, "absent.txt"},
};

String Expanded(const String& main, const char* folder)
{
    // Skips only the two characters of "~/", since the installation folder already ends in a
    // slash. With "C:/I/" as that folder, "~/../" becomes "C:/I/../" and "~//x/" becomes
    // "C:/I//x/". Other folders are returned unchanged.
    return std::strncmp(folder, "~/", 2) == 0 ? main.plus(folder + 2) : String(folder);
}

class BackupHostileIndexes : public BackupFixture {};

TEST_F(BackupHostileIndexes, WriteTheIndexOfEachCase)
{
    useInstallation("hostile-install");
    const String folder = BuildFolder("hostile");
    File(folder).createFolder();
    for (const HostileCase& c : HostileCases) {
        BackupComponent root(ComponentInstallation, main.c_str());
        root.name = c.name;
        // Each index also carries a harmless node, so the restore can show that refusing one entry
        // does not lose the others.
        auto* good = new BackupComponent(ComponentProjects, main.plus("ok/").c_str());
        good->base = main;
        good->files.insertAt(String("fine.txt"));
        root.appendChild(good);
        auto* bad = new BackupComponent(c.kind);
        // Assigned directly and not through the constructor, which rewrites a folder (backslashes
        // become slashes and a closing slash is added). The index must hold the path just as the
        // case spells it.
        bad->folder = Expanded(main, c.folder);
        if (c.withBase)
            bad->base = main;
        bad->files.insertAt(String(c.file));
        root.appendChild(bad);
        EXPECT_TRUE(root.saveIndex(folder.plus(c.name).plus(".brx").c_str())) << c.name;
    }
}

class BackupOutside : public BackupFixture {
protected:
    // Gives the names in a folder, one on each line, so that two listings taken before and after
    // can be compared as text.
    static std::string listing(const char* folder)
    {
        CursorList<String> names;
        ListFolder(folder, "*", ListFiles | ListFolders, names);
        std::string text;
        for (const String& name : names) {
            // Other Wine programs of the same prefix leave and take their own temporary files meanwhile;
            // no hostile entry is named so.
            const std::string entry = name.c_str();
            // The length check keeps the pointer inside the string; the comparison ignores case,
            // so "A.TMP" is skipped as well.
            if (entry.size() > 4 && _stricmp(entry.c_str() + entry.size() - 4, ".tmp") == 0)
                continue;
            text += entry + "\n";
        }
        return text;
    }
};

// Takes listings of the folders around the restore, restores every case, and compares the listings
// at the end. Each case must fail with a reason that names the file, and still restore its good
// entry.
TEST_F(BackupOutside, HostileArchivesWriteNothingOutsideTheChosenFolders)
{
    makeInstallation("hostile-install");
    const String restores = BuildFolder("hostile-restore");
    File::removeFolder(restores.c_str(), false);
    // All restore folders are created before the listings are taken, or they would show up as new
    // entries themselves.
    for (const HostileCase& c : HostileCases)
        File(restores.plus(c.name).plus("/")).createFolder();
    const std::string windowsBefore = listing("C:/Windows");
    const std::string aboveBefore = listing(restores.c_str());
    const std::string driveBefore = listing("C:/");
    const std::string buildBefore = listing(BuildFolder("").c_str());

    for (const HostileCase& c : HostileCases) {
        BackupSet set;
        set.archivePath = BuildFolder("hostile").plus(c.name).plus(".zip");
        set.restoreFolder = restores.plus(c.name).plus("/");
        // Reading the index has to succeed even for these folders; the refusal is expected from
        // the extraction.
        ASSERT_TRUE(set.readArchiveIndex()) << c.name;
        EXPECT_FALSE(set.extractArchive(set.archivePath.c_str(), nullptr, nullptr)) << c.name;
        const std::string outcome = BackupOutcomeText(1, set.report).c_str();
        // A search backwards from position 0 can match only at the start, so this checks how the
        // text begins.
        EXPECT_EQ(outcome.rfind("There were errors reported", 0), 0u) << c.name;
        // In the case "missing" the folder lies within the installation and only the file is
        // absent from the zip, so a different reason is expected.
        const char* why = std::strcmp(c.name, "missing") == 0 ? "missing from the archive" : "outside the chosen folders";
        EXPECT_NE(outcome.find(why), std::string::npos) << c.name << "\n" << outcome;
        EXPECT_NE(outcome.find(c.file), std::string::npos) << c.name << "\n" << outcome;
        EXPECT_EQ(ReadText(set.restoreFolder.plus("ok/fine.txt")), "fine") << c.name << ": the good entry is restored";
    }
    EXPECT_EQ(listing("C:/Windows"), windowsBefore);
    EXPECT_EQ(listing(restores.c_str()), aboveBefore);
    EXPECT_EQ(listing("C:/"), driveBefore);
    EXPECT_EQ(listing(BuildFolder("").c_str()), buildBefore);
    EXPECT_FALSE(FileExists("C:/Outside/x"));
}

// Needs two files from before: the tree dump written by the archive test, and the index that unzip
// took out of that test's archive.
TEST_F(BackupOutside, TheIndexTakenOutByUnzipReadsBackAsTheTree)
{
    useInstallation("archive-install");
    BackupComponent read(ComponentPlain);
    ASSERT_TRUE(read.loadIndex(BuildFolder("").plus("index-unzipped.brx").c_str()));
    std::string tree = ReadText(BuildFolder("").plus("archive-tree.txt"));
    std::istringstream lines(tree);
    std::string kept, line;
    // getline removes the newline, so it is put back on each line kept, to match the form of a
    // dump.
    while (std::getline(lines, line))
        if (line.find(" unticked") == std::string::npos)
            kept += line + "\n";
    EXPECT_EQ(dump(read), kept);
}

// Shows that the restore does not depend on the program's own zip writer: the archive comes from
// zip and only the index is ours.
TEST_F(BackupOutside, AnArchiveMadeByZipWithOurIndexRestores)
{
    useInstallation("archive-install");
    BackupSet set;
    set.archivePath = BuildFolder("").plus("zip-made.zip");
    const String target = BuildFolder("restore-zip-made");
    File::removeFolder(target.c_str(), false);
    File(target).createFolder();
    set.restoreFolder = target;
    ASSERT_TRUE(set.readArchiveIndex());
    // zip stored every file relative to the installation, so the nodes kept with full paths are not in it.
    std::function<void(BackupComponent&)> untickFullPaths = [&](BackupComponent& node) {
        // Unticking keeps these files from being counted as missing, which would fail the run. The
        // children are visited in any case, since a node's tick does not speak for those below it.
        if (node.kind == ComponentPlain)
            node.selected = 0;
        for (BackupComponent* child : node.children)
            untickFullPaths(*child);
    };
    untickFullPaths(set);
    EXPECT_TRUE(set.extractArchive(set.archivePath.c_str(), nullptr, nullptr)) << BackupOutcomeText(1, set.report).c_str();
    EXPECT_EQ(ReadText(target.plus("Projects/Sub/Deep/job3.esj")), "Projects/Sub/Deep/job3.esj");
    // Compared with the file still present in the installation, which this restore does not write
    // to for relative entries.
    EXPECT_EQ(ReadText(target.plus("Items/Ducts/Set.col/Sub.col/g.itm")),
              ReadText(main.plus("Items/Ducts/Set.col/Sub.col/g.itm")));
}

}  // namespace
}  // namespace backuptest
