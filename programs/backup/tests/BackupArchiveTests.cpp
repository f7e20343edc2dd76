// The index file, the archive layout, and the backup and restore runs on the fixture installation; the
// archive left in the build folder is checked by zip tools we did not write (see CMakeLists.txt).

#include "programs/backup/tests/BackupTestKit.h"

#include "foundation/ZipLibrary.h"

#include <gtest/gtest.h>

namespace backuptest {
namespace {

class BackupArchiveTest : public BackupFixture {
protected:
    // Reduces a dump to what an index should bring back. Each line is judged by itself, so a
    // ticked node below an unticked one keeps its line. The text must end in a newline: for
    // "a\nb\n" the ends found are 1 and 3, and the loop stops when the position reaches 4, the
    // size.
    static std::string withoutUnticked(const std::string& text)
    {
        std::string out;
        size_t at = 0;
        while (at < text.size()) {
            size_t end = text.find('\n', at);
            std::string line = text.substr(at, end - at + 1);
            if (line.find(" unticked") == std::string::npos)
                out += line;
            at = end + 1;
        }
        return out;
    }
};

// Saves a small tree and compares the dump of what is read back. The Cnc node is unticked with
// nothing ticked below it, so it goes entirely. The item folder node is unticked too, but stays as
// the holder of its ticked child, without its own file i.itm.
TEST_F(BackupArchiveTest, TheIndexKeepsTheTickedTreeAndDropsEmptyBranches)
{
    const String path = file("index.brx");
    BackupComponent root(ComponentInstallation, "C:/A");
    root.name = "Current";
    auto* projects = new BackupComponent(ComponentProjects, "C:/A/P");
    projects->files.insertAt(String("x.esj"));
    projects->base = "C:/A/";
    auto* unticked = new BackupComponent(ComponentCnc, "C:/A/N");
    unticked->files.insertAt(String("n.nc"));
    unticked->selected = 0;
    auto* untickedParent = new BackupComponent(ComponentItemFolders, "C:/A/I");
    untickedParent->selected = 0;
    untickedParent->files.insertAt(String("i.itm"));
    auto* inner = new BackupComponent(ComponentPlain, "C:/B/");
    inner->name = "Associated Bitmaps";
    inner->files.insertAt(String("b.bmp"));
    untickedParent->appendChild(inner);
    for (BackupComponent* child : {projects, unticked, untickedParent})
        root.appendChild(child);
    ASSERT_TRUE(root.saveIndex(path.c_str()));

    BackupComponent read(ComponentPlain);
    // This child is not in the expected dump: loading must replace what the node held before, not
    // add to it.
    read.appendChild(new BackupComponent(ComponentRemnants, "C:/R"));
    ASSERT_TRUE(read.loadIndex(path.c_str()));
    EXPECT_EQ(dump(read), "12 \"Current\" C:/A/\n"
                          "  1 \"Projects\" C:/A/P/ base C:/A/ : x.esj\n"
                          "  4 \"Item Folders\" C:/A/I/\n"
                          "    11 \"Associated Bitmaps\" C:/B/ : b.bmp\n");

    // Another file type is refused.
    {
        Archive other(path.c_str(), ArchiveWrite, 2);
        // The same tree is written again, so the refusal below cannot come from the objects in the
        // file.
        other.writeObject(&root);
        other.close();
    }
    EXPECT_FALSE(read.loadIndex(path.c_str()));
}

// Runs a full backup, looks into the zip, then restores into an empty folder. Files kept relative
// to the installation must land in the chosen folder, and files kept with full paths must return
// to where they came from.
TEST_F(BackupArchiveTest, ABackupRestoresIntoAnEmptyFolderAndItsFoldersOfOrigin)
{
    BackupSet set;
    scanInstallation("archive-install", set);
    set.archivePath = "fixture.zip";
    ASSERT_EQ(RunBackup(set), 0);
    const String archive = main.plus("fixture.zip");
    EXPECT_STREQ(set.archivePath.c_str(), archive.c_str()) << "a bare name goes into the working folder";
    EXPECT_FALSE(FileExists(main.plus("index.brx").c_str())) << "the index lives only during the run";
    // BackupOutside reads this dump later, to compare it with the index that unzip takes out of
    // the same archive.
    WriteText(BuildFolder("").plus("archive-tree.txt"), dump(set).c_str());

    {
        ZipLibrary zip;
        ASSERT_TRUE(zip.open(archive.c_str(), ZipReadOnly));
        const int n = zip.totalFiles();
        // Also guards the lookups of entry 0 and entry n - 1 below.
        ASSERT_GT(n, 30);
        EXPECT_STREQ(zip.entryName(0).c_str(), "brx.ini");
        EXPECT_STREQ(zip.entryFolder(0).c_str(), "");
        EXPECT_STREQ(zip.entryName(n - 1).c_str(), "index.brx");
        EXPECT_STREQ(zip.entryFolder(n - 1).c_str(), main.c_str());
        // A file with a full path is looked up with an empty folder, while the project file
        // further down is looked up relative to the installation folder.
        const int farEntry = zip.find(main.plus("Pics/far.bmp").c_str(), "", 0);
        ASSERT_GE(farEntry, 0);
        EXPECT_STREQ(zip.entryFolder(farEntry).c_str(), main.plus("Pics/").c_str()) << "a picture node keeps full paths";
        EXPECT_GE(zip.find(main.plus("Projects/Sub/Deep/job3.esj").c_str(), main.c_str(), 0), 0);
        zip.close();
    }

    // The restore reads the index back; unticked branches did not travel.
    BackupSet restore;
    restore.archivePath = archive;
    const String target = BuildFolder("restore-empty");
    // An earlier run may have left files here, which would let the checks below pass without a
    // restore.
    File::removeFolder(target.c_str(), false);
    File(target).createFolder();
    // Set before the index is read, because the check after the reading proves that the user's
    // choice is not overwritten by it.
    restore.restoreFolder = target;
    ASSERT_TRUE(restore.readArchiveIndex());
    EXPECT_STREQ(restore.restoreFolder.c_str(), target.c_str());
    EXPECT_EQ(dump(restore), withoutUnticked(dump(set)));

    // One picture is deleted and the other changed, so the restore has to create a file as well as
    // overwrite one.
    File(main.plus("Pics/common.bmp")).remove();
    WriteText(main.plus("Pics/far.bmp"), "changed since");
    ASSERT_TRUE(restore.extractArchive(archive.c_str(), nullptr, nullptr)) << BackupOutcomeText(1, restore.report).c_str();
    EXPECT_TRUE(restore.report.isEmpty());
    // Most fixture files checked here contain their own relative path, so the text shows that the
    // right entry reached the right place.
    EXPECT_EQ(ReadText(target.plus("Projects/Sub/Deep/job3.esj")), "Projects/Sub/Deep/job3.esj");
    EXPECT_EQ(ReadText(target.plus("brx.ini")), "brx.ini");
    EXPECT_EQ(ReadText(main.plus("Pics/common.bmp")), "Pics/common.bmp") << "full-path entries return home";
    EXPECT_EQ(ReadText(main.plus("Pics/far.bmp")), "far");
    EXPECT_FALSE(FileExists(target.plus("Pics/common.bmp").c_str()));

    // Files the index names but the zip lacks are counted and fail the run.
    BackupComponent* projects = restore.findChildOfKind(ComponentProjects);
    ASSERT_NE(projects, nullptr);
    // The name is added only to the tree in memory; the zip stays as it was, which makes this one
    // file missing.
    projects->files.insertAt(String("gone.esj"));
    EXPECT_FALSE(restore.extractArchive(archive.c_str(), nullptr, nullptr));
    ASSERT_EQ(restore.report.count(), 2);
    EXPECT_NE(std::string(restore.report.at(0).c_str()).find("gone.esj"), std::string::npos);
    EXPECT_NE(std::string(BackupOutcomeText(1, restore.report).c_str()).find("There were errors reported"), std::string::npos);
}

// A progress display that cancels the compression it hears of.
class CancellingProgress : public ZipProgress {
public:
    explicit CancellingProgress(std::atomic<int>& stop) : stop(stop) {}
    // Sets the same flag that the test hands to createArchive, so the run is stopped after it has
    // begun to report progress, not before it starts. The flag is held by reference and must
    // outlive this object.
    void zipProgress(double, double) override { stop = 1; }
    void zipStatus(const char*) override {}
    std::atomic<int>& stop;
};

// Makes three runs to one archive path. The first creates it, the second replaces it and keeps the
// first as keep.bak, and the cancelled third must leave both files as they were. A fourth run with
// nothing ticked must not touch the archive either.
TEST_F(BackupArchiveTest, AFailedBackupKeepsTheArchiveItWouldReplace)
{
    BackupSet set;
    scanInstallation("bak-install", set);
    // RunBackup is bypassed here, so the test itself names the index file for createArchive.
    set.indexPath = main.plus("index.brx");
    const String archive = main.plus("out/keep.zip");
    const String copy = main.plus("out/keep.bak");
    File(main.plus("out/")).createFolder();
    ASSERT_TRUE(set.createArchive(archive.c_str(), nullptr, nullptr));
    const std::string first = ReadText(archive);
    WriteText(main.plus("Cnc/p3.nc"), "one more");
    // The scan is already over, so the new file has to be added to its node by hand; without it
    // the second archive would not carry the extra file.
    set.findChildOfKind(ComponentCnc)->files.insertAt(String("p3.nc"));
    ASSERT_TRUE(set.createArchive(archive.c_str(), nullptr, nullptr));
    const std::string second = ReadText(archive);
    EXPECT_NE(first, second);
    EXPECT_EQ(ReadText(copy), first) << "the replaced archive is the .bak copy";

    std::atomic<int> stop{0};
    CancellingProgress cancelling(stop);
    EXPECT_FALSE(set.createArchive(archive.c_str(), &cancelling, &stop));
    EXPECT_EQ(ReadText(archive), second) << "a failed run leaves the good archive in place";
    EXPECT_EQ(ReadText(copy), first);
    EXPECT_FALSE(FileExists(archive.plus(".new").c_str()));

    // Nothing ticked: a warning and no archive change.
    messages.shown().clear();
    for (BackupComponent* child : set.children)
        child->selected = 0;
    set.selected = 0;
    // Every level has to be unticked, since the ticked children of an unticked node are still
    // backed up. It is a std::function because the lambda calls itself.
    std::function<void(BackupComponent&)> untick = [&](BackupComponent& node) {
        node.selected = 0;
        for (BackupComponent* child : node.children)
            untick(*child);
    };
    untick(set);
    EXPECT_FALSE(set.createArchive(archive.c_str(), nullptr, nullptr));
    ASSERT_EQ(messages.shown().size(), 1u);
    EXPECT_EQ(messages.shown()[0].text, "Nothing Selected to Backup");
    EXPECT_EQ(ReadText(archive), second);
}

TEST_F(BackupArchiveTest, AMailedArchiveTakesAFreeInstallNameAndGoesOnlyAfterASend)
{
    {
        // Looks for an export that marks the double, so the test stops here when another
        // mapi32.dll is loaded and no mail is handed to a real mail system.
        HMODULE mail = LoadLibraryA("mapi32.dll");
        const bool ours = mail && GetProcAddress(mail, "MapiDoubleMarker");
        if (mail)
            FreeLibrary(mail);
        ASSERT_TRUE(ours) << "the mapi32.dll double beside the tests is needed: WINEDLLOVERRIDES=mapi32=n";
    }
    BackupSet set;
    scanInstallation("mail-install", set);
    set.emailFlag = 1;
    // With INSTALL.zip and INSTALL1.zip taken, the first free name is INSTALL2.zip.
    WriteText(main.plus("INSTALL.zip"), "older");
    WriteText(main.plus("INSTALL1.zip"), "older");
    const String log = main.plus("mapi.log");
    // The double takes its log file and its result from the environment, so both must be set
    // before the run.
    SetEnvironmentVariableA("MAPI_DOUBLE_LOG", log.c_str());
    SetEnvironmentVariableA("MAPI_DOUBLE_RESULT", "0");
    ASSERT_EQ(RunBackup(set), 0) << BackupOutcomeText(1, set.report).c_str();
    const String mailed = main.plus("INSTALL2.zip");
    EXPECT_STREQ(set.archivePath.c_str(), mailed.c_str());
    EXPECT_FALSE(FileExists(mailed.c_str())) << "deleted after the send";
    // The whole log is compared, so a second call or another argument would fail the test too.
    EXPECT_EQ(ReadText(log), std::string("MAPISendDocuments window=0 delimiter=[;] files=[") + mailed.c_str() +
                                 "] names=[] reserved=0\n");

    // The mail system refuses: the archive stays where the user can find it.
    SetEnvironmentVariableA("MAPI_DOUBLE_RESULT", "2");
    // The same name is expected again: INSTALL2.zip was deleted after the first send and is free
    // once more.
    ASSERT_EQ(RunBackup(set), 1);
    EXPECT_TRUE(FileExists(mailed.c_str()));
    ASSERT_EQ(set.report.count(), 1);
    EXPECT_NE(std::string(set.report.at(0).c_str()).find(mailed.c_str()), std::string::npos);
    // A null value removes the variables, so they do not reach later tests in this process.
    SetEnvironmentVariableA("MAPI_DOUBLE_LOG", nullptr);
    SetEnvironmentVariableA("MAPI_DOUBLE_RESULT", nullptr);
}

}  // namespace
}  // namespace backuptest
