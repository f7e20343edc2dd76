// The mail to support: which files the archive packs for each choice, the names they are stored under,
// the archive written whole or not at all, and the mail handed to the mail program (our mapi32 double).
// The archive of the last test is left in the build folder for unzip's own test and listing.

#include "frame/SupportMail.h"
#include "frame/SupportMailDialog.h"

#include "foundation/ProgramPaths.h"
#include "foundation/tests/TestKit.h"
#include "framework/MessageBox.h"
#include "nesting/Sheet.h"
#include "nesting/tests/NestingTestKit.h"
#include "tables/machines/Machine.h"
#include "tables/machines/MachineTables.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <string>
#include <vector>

namespace {

TEST(SupportMail, StoredNamesLoseTheirRootAndNeverClimbOut)
{
    const struct {
        const char* path;
        const char* stored;
    } cases[] = {
        {"C:/DATA/MACHINE/X.BRX", "DATA/MACHINE/X.BRX"},
        {"C:\\DATA\\MACHINE\\X.BRX", "DATA/MACHINE/X.BRX"},
        {"Z:/home/shop/BRX.INI", "home/shop/BRX.INI"},
        {"//server/share/Job.BXJ", "share/Job.BXJ"},
        {"/data/x.brx", "data/x.brx"},
        {"data/x.brx", "data/x.brx"},
        {"C:/DATA/./MACHINE//X.BRX", "DATA/MACHINE/X.BRX"},
        {"C:X.BRX", "X.BRX"},
        // ".." steps are taken back, never dropped: the same file has one name however it is reached.
        {"C:/DATA/MACHINE/../X.BRX", "DATA/X.BRX"},
        {"C:/DATA/MACHINE/NC/../../X.BRX", "DATA/X.BRX"},
        // The long-path and device prefixes go with the root.
        {"\\\\?\\C:\\evil", "evil"},
        {"\\\\?\\UNC\\server\\share\\Job.BXJ", "share/Job.BXJ"},
        {"\\\\.\\C:\\DATA\\X.BRX", "DATA/X.BRX"},
        // A name that leaves its root is no name: the file is left out.
        {"C:/DATA/../../WINDOWS/evil.ini", ""},
        {"..\\..\\up.txt", ""},
        {"\\\\?\\C:\\..\\evil", ""},
        {"C:/", ""},
    };
    for (const auto& c : cases)
        EXPECT_STREQ(SupportEntryName(c.path).c_str(), c.stored) << c.path;
}

class SupportMailTest : public nesttest::NestingTest {
protected:
    void SetUp() override
    {
        NestingTest::SetUp();
        job.setLockingEnabled(0);
        job.reset();
        program = folder / "prog/";
        database = folder / "db/";
        cnc = folder / "cnc/";
        for (const String& made : {program, database, cnc, database.plus("M1.mch/"), database.plus("M2.mch/")})
            File(made).createFolder();
        ProgramPaths& paths = TheProgramPaths();
        paths.reset();
        paths.addPath(PathDatabase, folder.path.plus("db").c_str());
        paths.addPath(PathCnc, folder.path.plus("cnc").c_str());
        paths.loaded = 1;
        for (const char* name : {"prog/BRX.INI", "prog/Print96.ini", "prog/SETUP.BRX", "prog/readme.doc",
                                 "db/Seam.BRX", "db/Fonts.fnt", "db/notes.txt", "db/help.inf", "db/db.ini",
                                 "db/skip.dat", "db/M1.mch/MACHINE.BRX", "db/M2.mch/MACHINE.BRX", "cnc/S1.NC",
                                 "cnc/S2.NC", "Tower.BXJ"})
            ASSERT_TRUE(testkit::WriteBytes((folder / name).c_str(), name));
        for (const char* name : {"M1", "M2"}) {
            auto* machine = new Machine;
            machine->name = name;
            machine->ncExtension = "NC";
            MachinesOf(*db).machines.insertAt(machine);
        }
        folders.program = program;
        folders.database = database;
        folders.reports = folder / "reports/";
    }

    // A job of one sheet S1 with an NC program of M2 and one of a machine the database lost.
    void openJob(int archive)
    {
        job.header.path = folder / "Tower.BXJ";
        job.header.name = "Tower";
        job.header.archive = archive;
        auto* sheet = new Sheet(-1, -1, nesttest::SheetOutline(1000, 500, "S1"), nullptr, nullptr);
        sheet->ncMachineNames.insertAt(new String("M2"));
        sheet->ncMachineNames.insertAt(new String("Gone"));
        job.sheets.insertAt(sheet);
    }

    // The files as names below the scratch folder, in the list's order.
    std::vector<std::string> packed(const SupportMailChoice& choice, const Job* withJob)
    {
        std::vector<std::string> names;
        for (const String& file : SupportMailFiles(choice, withJob, *db, nullptr, folders)) {
            std::string name = file.c_str();
            const std::string root = folder.path.c_str();
            if (name.compare(0, root.size(), root) == 0)
                name.erase(0, root.size());
            names.push_back(name);
        }
        return names;
    }

    String program, database, cnc;
    SupportFolders folders;
};

using Names = std::vector<std::string>;
const Names DatabaseFiles = {"db/SEAM.BRX", "db/HELP.INF", "db/DB.INI", "db/FONTS.FNT", "db/NOTES.TXT"};

// Names compared as the file system compares them.
Names Upper(Names names)
{
    for (std::string& name : names)
        std::transform(name.begin(), name.end(), name.begin(), [](unsigned char c) { return char(std::toupper(c)); });
    return names;
}

Names Join(std::initializer_list<Names> parts)
{
    Names all;
    for (const Names& part : parts)
        all.insert(all.end(), part.begin(), part.end());
    return Upper(all);
}

TEST_F(SupportMailTest, EachChoicePacksItsFilesInOrder)
{
    const Names configuration = {"prog/SETUP.BRX", "prog/BRX.INI", "prog/PRINT96.INI"};
    SupportMailChoice none;
    none.includeJob = none.machinesAndNc = 0;
    EXPECT_EQ(Upper(packed(none, nullptr)),
              Join({DatabaseFiles, {"db/M1.mch/MACHINE.BRX", "db/M2.mch/MACHINE.BRX"}, configuration}))
        << "without a job every machine goes with the database";

    openJob(0);
    SupportMailChoice all;
    EXPECT_EQ(Upper(packed(all, &job)),
              Join({{"Tower.BXJ"}, DatabaseFiles, {"cnc/S1.NC", "db/M1.mch/MACHINE.BRX", "db/M2.mch/MACHINE.BRX"},
                    configuration}))
        << "the current machine and the sheet's NC machine; the lost machine adds nothing";

    SupportMailChoice reportsAlone;
    reportsAlone.configuration = reportsAlone.database = reportsAlone.machinesAndNc = 0;
    reportsAlone.reportFiles = 1;
    EXPECT_EQ(Upper(packed(reportsAlone, &job)), Join({{"Tower.BXJ", "prog/Print96.ini"}}));
    SupportMailChoice reportsAndConfiguration = reportsAlone;
    reportsAndConfiguration.configuration = 1;
    EXPECT_EQ(Upper(packed(reportsAndConfiguration, &job)), Join({{"Tower.BXJ"}, configuration}))
        << "Print96.ini once";
}

TEST_F(SupportMailTest, AnArchivedJobTakesNoDatabaseAndSaysSo)
{
    openJob(1);
    SupportMailChoice all;
    const Names files = Upper(packed(all, &job));
    for (const std::string& file : files)
        EXPECT_NE(file.rfind("DB/", 0) == 0 && file.find(".MCH/") == std::string::npos, true) << file;
    const String body = SupportMailBody(all, &job, testkit::Date(2026, 12, 31, 6, 30));
    EXPECT_NE(std::string(body.c_str()).find("\n  + Job (Archived)\n  + Machine and NC Files Used\nVersion : 2.26.050  (7) : "),
              std::string::npos)
        << body.c_str();
    EXPECT_STREQ(SupportMailSubject(all, &job).c_str(), "Support: automatic email (Tower)");
    EXPECT_STREQ(SupportArchivePath(program.c_str(), &job).c_str(), program.plus("Tower.zip").c_str());
}

TEST_F(SupportMailTest, WithoutAJobTheArchiveIsSupportZipAndTheSubjectPlain)
{
    SupportMailChoice choice;
    EXPECT_STREQ(SupportArchivePath(program.c_str(), nullptr).c_str(), program.plus("support.zip").c_str());
    EXPECT_STREQ(SupportMailSubject(choice, nullptr).c_str(), "Support: automatic email");
    const std::string body = SupportMailBody(choice, nullptr, testkit::Date(2026, 12, 31, 6, 30)).c_str();
    EXPECT_EQ(body.rfind("_________________________\nFiles attached @ ", 0), 0u) << body;
    EXPECT_NE(body.find(":\n  + Configuration\n  + Database Files\nVersion : "), std::string::npos) << body;

    SupportMailDialog dialog(nullptr, nullptr, "help@example.com", nullptr, folders);
    EXPECT_EQ(dialog.choice().includeJob, 0);
    EXPECT_EQ(dialog.choice().machinesAndNc, 0);
}

TEST_F(SupportMailTest, AFailedWriteLeavesNoArchive)
{
    const String target = program.plus("support.zip");
    ASSERT_TRUE(testkit::WriteBytes(target.c_str(), "the last good archive"));
    const std::vector<String> gone = {program.plus("BRX.INI"), program.plus("missing.brx")};
    EXPECT_EQ(WriteSupportArchive(target.c_str(), gone), 0);
    EXPECT_EQ(testkit::ReadBytes(target.c_str()), "the last good archive") << "nothing half-written in its place";
    EXPECT_FALSE(FileExists(target.plus(".part").c_str()));
    EXPECT_EQ(WriteSupportArchive(folder.path.plus("nowhere/support.zip").c_str(), {program.plus("BRX.INI")}), 0);
    EXPECT_FALSE(FileExists(folder.path.plus("nowhere/support.zip.part").c_str()));
}

// A file named so that it would leave the archive's folder is not packed and the mail's body lists it; the
// same file reached by a ".." step is packed once.
TEST_F(SupportMailTest, NamesThatLeaveTheFolderAreListedAndTheSameFileIsPackedOnce)
{
    const String target = program.plus("support.zip");
    const String outside = String("..\\..\\..\\outside.ini");
    const std::vector<String> files = {program.plus("BRX.INI"), program.plus("sub/../BRX.INI"), outside};
    std::vector<String> leftOut;
    ASSERT_EQ(WriteSupportArchive(target.c_str(), files, &leftOut), 1);
    ASSERT_EQ(leftOut.size(), 1u);
    EXPECT_STREQ(leftOut[0].c_str(), outside.c_str());
    const std::string zip = testkit::ReadBytes(target.c_str());
    size_t names = 0;
    for (size_t at = zip.find("BRX.INI"); at != std::string::npos; at = zip.find("BRX.INI", at + 1))
        ++names;
    EXPECT_EQ(names, 2u) << "one entry: its local header and its directory record";
    const std::string body = SupportMailBody(SupportMailChoice(), nullptr, testkit::Date(2026, 12, 31, 6, 30), leftOut).c_str();
    EXPECT_NE(body.find(std::string("\n  - ") + TheDictionary().text(11050) + " " + outside.c_str()), std::string::npos)
        << body;
}

// The dialog's OK without its window: the archive, then the mail through the double, which logs the call.
TEST_F(SupportMailTest, OkWritesTheArchiveAndMailsItOrSaysWhyNot)
{
    openJob(0);
    const String log = folder / "mapi.log";
    SetEnvironmentVariableA("MAPI_DOUBLE_LOG", log.c_str());
    String capture;
    const bool wasUnattended = SetUnattended(true, &capture);
    Window owner(nullptr, nullptr, 0);
    {
        SupportMailDialog dialog(&owner, &job, "help@example.com", nullptr, folders);
        EXPECT_EQ(dialog.send(), 0) << capture.c_str();
        EXPECT_TRUE(FileExists(program.plus("Tower.zip").c_str()));
    }
    const std::string mailed = testkit::ReadBytes(log.c_str());
    EXPECT_NE(mailed.find("subject=[Support: automatic email (Tower)]"), std::string::npos) << mailed;
    EXPECT_NE(mailed.find("address=[SMTP:help@example.com]"), std::string::npos) << mailed;
    EXPECT_NE(mailed.find("name=[Tower.zip]"), std::string::npos) << mailed;
    EXPECT_TRUE(capture.isEmpty()) << capture.c_str();

    // The archive for the outside readers: the job with its machines and NC files.
    const String out = String(BINARY_DIR).plus("/frame/support-mail/");
    File(out).createFolder();
    const String kept = out.plus("support.zip");
    EXPECT_TRUE(WriteSupportArchive(kept.c_str(), SupportMailFiles(SupportMailChoice(), &job, *db, nullptr, folders)));

    // The mail program refuses: said so, and the archive stays.
    SetEnvironmentVariableA("MAPI_DOUBLE_RESULT", "2");
    {
        SupportMailDialog dialog(&owner, &job, "help@example.com", nullptr, folders);
        EXPECT_EQ(dialog.send(), 0) << "the archive was written: the dialog closes";
    }
    SetEnvironmentVariableA("MAPI_DOUBLE_RESULT", nullptr);
    EXPECT_NE(std::string(capture.c_str()).find(TheDictionary().text(4815)), std::string::npos) << capture.c_str();
    EXPECT_TRUE(FileExists(program.plus("Tower.zip").c_str()));

    // Nothing to pack (empty folders, no job, no machines): the archive cannot be written, said so, and the
    // dialog stays.
    capture = String();
    MachinesOf(*db).machines.deleteAllObjects();
    SupportFolders empty;
    empty.program = empty.database = empty.reports = folder / "empty/";
    File(empty.program).createFolder();
    {
        SupportMailDialog dialog(&owner, nullptr, "help@example.com", nullptr, empty);
        EXPECT_EQ(dialog.send(), 1);
    }
    EXPECT_NE(std::string(capture.c_str()).find(TheDictionary().text(4816)), std::string::npos) << capture.c_str();
    EXPECT_FALSE(FileExists(empty.program.plus("support.zip").c_str()));
    SetUnattended(wasUnattended, nullptr);
    SetEnvironmentVariableA("MAPI_DOUBLE_LOG", nullptr);
}

} // namespace
