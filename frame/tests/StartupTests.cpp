// The real start-up on a fixture installation: an imperial shop's set-up reaches the geometry through the
// hooks the start-up connects after loading the tables, a stored part is read through the class registry
// the start-up filled, and the user's rights answer the database's rights question: a clerk without the
// right to change the tables is refused by the database in its own words, and lock files carry the
// clerk's name. The run makes the console and closes it at its end.

#include "frame/RunApplication.h"
#include "nc/NcFileNaming.h"
#include "frame/StartupLogin.h"
#include "frame/tests/FrameTestKit.h"

#include "controls/UserList.h"
#include "database/Database.h"
#include "database/DatabaseHooks.h"
#include "database/Setup.h"
#include "foundation/Archive.h"
#include "foundation/CursorList.h"
#include "foundation/File.h"
#include "foundation/Hooks.h"
#include "foundation/ProgramPaths.h"
#include "foundation/TypeRegistry.h"
#include "foundation/tests/TestKit.h"
#include "framework/Application.h"
#include "framework/MessageBox.h"
#include "framework/PasswordHash.h"
#include "framework/User.h"
#include "framework/tests/ModalScript.h"
#include "geometry/GeometryHooks.h"
#include "geometry/Part.h"
#include "geometry/tests/IslandTestKit.h"
#include "database/TableRegistry.h"
#include "layouts/ListReport.h"

#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <memory>

namespace {

using testkit::Messages;
using testkit::ScratchFolder;

// An installation folder: the settings file, the built dictionary and the files of a new installation.
struct Installation : ::testing::Test {
    void SetUp() override
    {
        FrameTestApplication();
        savedWorking = WorkingFolder();
        CopyFileA(BINARY_DIR "/diction.ary", (folder / "diction.ary").c_str(), FALSE);
        testkit::WriteBytes((folder / "BRX.INI").c_str(), "[GENERAL]\r\n");
        CopyInstallationTree(String(BINARY_DIR "/new-installation"), folder.withoutSlash());
    }
    void TearDown() override
    {
        ResetStartupConnections();
        SetWorkingFolder(savedWorking.c_str());
        TheProgramPaths().reset();
    }
    // The database folder of the fixture, as the start-up will find it.
    void useDatabaseFolder()
    {
        ProgramPaths& paths = TheProgramPaths();
        paths.reset();
        paths.addPath(PathDatabase, (folder / "database").c_str());
        paths.loaded = 1;
    }

    // Runs the start-up until its message loop runs, calls inLoop there and ends the run.
    void runStartUp(const std::function<void()>& inLoop)
    {
        Application* app = FrameTestApplication();
        ModalScript script;
        script.then([&] {
            inLoop();
            PostQuitMessage(0);
            return true;
        });
        script.start();
        EXPECT_EQ(RunApplication(app, "", SW_SHOWNORMAL), 0);
        script.stop();
    }

    ScratchFolder folder;
    String savedWorking;
};

TEST_F(Installation, TheStartUpReadsAnImperialSetupIntoTheGeometryAndFillsTheRegistry)
{
    // The shop's set-up: imperial, joined within 0.02 inch.
    useDatabaseFolder();
    RegisterAllPersistentClasses();
    {
        Database writer;
        SetCurrentDatabase(&writer);
        writer.loadAll(0);
        writer.setup().unitSystem = 1;
        writer.setup().geometryTolerance = 0.02;
        EXPECT_EQ(writer.setup().save(), 1);
        SetCurrentDatabase(nullptr);
    }
    TheProgramPaths().reset();
    // A part stored before the program starts.
    const String partFile = folder / "square.prt";
    double storedArea = 0;
    {
        Part part;
        part.appendIsland(PolygonIsland(IslandOuter, SquareCorners(0, 0, 10, false)));
        storedArea = part.area();
        Archive archive(partFile.c_str(), ArchiveWrite, 1);
        ASSERT_EQ(archive.writeObject(&part), 1);
        ASSERT_EQ(archive.close(), 1);
    }

    GetTypeRegistry().clear();
    ASSERT_FALSE(GetTypeRegistry().contains(Part::TypeId));
    // What contour work reads of the machines, seams and connectors is looked up through the start-up's hooks.
    TheGeometryHooks().toolKerfWidth = nullptr;
    TheGeometryHooks().machineHasTools = nullptr;
    TheGeometryHooks().seamNotchSetting = nullptr;
    TheGeometryHooks().connectorRunIn = nullptr;
    EXPECT_TRUE(UnitsAreMetric()) << "before the start-up the geometry knows nothing of the shop";
    GetDatabase().setup().unitSystem = 0;

    SetWorkingFolder(folder.path.c_str());
    ASSERT_TRUE(testkit::WriteBytes((folder / "NC.INI").c_str(), "[CNC FILENAMES]\nNEXT SHEET NUMBER=77\n"));
    Messages shown;
    // Once the loop runs, the console waits hidden for its key; then the run ends.
    Application* app = FrameTestApplication();
    HWND console = nullptr;
    bool consoleHidden = false;
    int nextProgram = -1;
    runStartUp([&] {
        console = app->console ? app->console->handle() : nullptr;
        consoleHidden = console && !IsWindowVisible(console);
        nextProgram = MainNcFileNaming() ? MainNcFileNaming()->nextSheetNumber : -1;
    });
    EXPECT_EQ(nextProgram, 77) << "the installation's NC numbering is read after the login";
    EXPECT_EQ(MainNcFileNaming(), nullptr) << "and gone with the main window";
    EXPECT_EQ(shown.count(), 0u) << (shown.count() ? shown[0].text : "");
    EXPECT_TRUE(consoleHidden) << "the start-up makes the console, hidden";
    EXPECT_EQ(app->console, nullptr) << "the run's end closes it";
    EXPECT_FALSE(IsWindow(console));

    EXPECT_FALSE(UnitsAreMetric());
    EXPECT_DOUBLE_EQ(UnitTolerance(), 0.00005);
    EXPECT_DOUBLE_EQ(GeometryTolerance(), 0.02);
    EXPECT_TRUE(TheUser().hasRights(RightsAll)) << "no users folder: the built-in account";
    EXPECT_TRUE(UserHasRights(RightChangeTables));
    EXPECT_NE(TheGeometryHooks().toolKerfWidth, nullptr);
    EXPECT_NE(TheGeometryHooks().machineHasTools, nullptr) << "the output preparation asks whether a machine has tools";
    EXPECT_NE(TheGeometryHooks().seamNotchSetting, nullptr);
    EXPECT_NE(TheGeometryHooks().connectorRunIn, nullptr);

    Archive archive(partFile.c_str(), ArchiveRead, 1);
    std::unique_ptr<Persistent> read(archive.readObject());
    Part* part = dynamic_cast<Part*>(read.get());
    ASSERT_NE(part, nullptr) << "the start-up registered the geometry's classes";
    ASSERT_EQ(part->islandCount(), 1);
    EXPECT_DOUBLE_EQ(part->area(), storedArea);
    EXPECT_DOUBLE_EQ(std::abs(storedArea), 100.0);
}

TEST_F(Installation, TheSplashShowsItsPictureAndWithoutOneShowsNoneWhileRegistrationStillRuns)
{
    for (const bool withPicture : {true, false}) {
        if (!withPicture)
            ASSERT_TRUE(DeleteFileA((folder / "intro.bmp").c_str()));
        GetTypeRegistry().clear();
        SetWorkingFolder(folder.path.c_str());
        Messages shown;
        RECT splash{};
        ModalScript script;
        script.then([&] {
            HWND intro = FindWindowA(nullptr, "Intro");
            if (intro && IsWindowVisible(intro))
                GetWindowRect(intro, &splash);
            PostQuitMessage(0);
            return true;
        });
        script.start();
        EXPECT_EQ(RunApplication(FrameTestApplication(), "", SW_SHOWNORMAL), 0);
        script.stop();
        EXPECT_EQ(shown.count(), 0u) << (shown.count() ? shown[0].text : "");
        EXPECT_EQ(splash.right - splash.left > 0 && splash.bottom - splash.top > 0, withPicture)
            << "picture " << withPicture;
        EXPECT_TRUE(GetTypeRegistry().contains(Part::TypeId)) << "picture " << withPicture;
        TheProgramPaths().reset();
    }
}

TEST_F(Installation, AClerkWithoutTheRightToChangeTablesIsRefusedByTheDatabaseAndNamedInLocks)
{
    RegisterType<User>(User::TypeId);
    const int previousCount = SetPasswordIterationsForTests(1000);
    useDatabaseFolder();
    const String users = folder / "database/users/";
    CreateDirectoryA(users.c_str(), nullptr);
    TheUserList().setFolder(users.c_str());
    {
        User clerk(4);
        clerk.name = "Clerk Kent";
        clerk.rights = RightMenus | RightOwnPassword;
        String password("daily planet");
        ASSERT_EQ(clerk.setPassword(password), 1);
        ASSERT_EQ(TheUserList().save(clerk), 1);
    }

    String lastUser("Clerk Kent");
    ModalScript script;
    script.then([] {
        HWND dialog = FindThreadWindow("#32770");
        if (!dialog)
            return false;
        SetDlgItemTextA(dialog, 1200, "daily planet");
        ClickItem(dialog, IDOK);
        return true;
    });
    script.start();
    ASSERT_EQ(LogInAtStartup(nullptr, lastUser), 1);
    script.stop();
    ConnectUserRights();
    EXPECT_EQ(TheUser().id, 4);
    EXPECT_STREQ(lastUser.c_str(), "Clerk Kent");

    Messages shown;
    Database database;
    SetCurrentDatabase(&database);
    EXPECT_EQ(database.saveAll(), 0);
    EXPECT_TRUE(shown.showed(8100)) << "no right to change the tables";
    EXPECT_EQ(database.deleteEntry("JOB1", 0), 0);
    EXPECT_EQ(shown.count(), 2u);
    EXPECT_TRUE(shown.showed(8100));

    // Given the right, the database's next refusal is its own: nothing was loaded.
    TheUser().setRights(RightChangeShared, RightChangeShared, BuiltInAdministrator());
    EXPECT_EQ(database.saveAll(), 0);
    EXPECT_TRUE(shown.showed(8101));
    SetCurrentDatabase(nullptr);
    EXPECT_EQ(testkit::ReadBytes((folder / "database/SETUP.BRX").c_str()),
              testkit::ReadBytes(BINARY_DIR "/new-installation/database/SETUP.BRX"))
        << "nothing was written";

    const String job = folder / "Duct Run.BXJ";
    testkit::WriteBytes(job.c_str(), "job");
    File* lock = WaitForLockFile(job.c_str(), nullptr, ".BXK");
    ASSERT_NE(lock, nullptr);
    const String text = LockFileText(lock->name.c_str());
    EXPECT_GT(text.find("Clerk Kent"), 0) << text.c_str();
    ReleaseLockFile(lock);
    SetPasswordIterationsForTests(previousCount);
}

TEST_F(Installation, AFirstStartMakesTheReportsFolderRegistersTheFieldsAndKeepsThePrintSetup)
{
    File::removeFolder((folder / "mis").c_str());
    {
        ListReport report;
        report.title = "Items by pallet";
        ASSERT_EQ(report.save((folder / "Items.irp").c_str(), true), 1);
    }
    for (const char* name : {"Labels.lzn", "Export.iex", "Older.ARP", "Older.aex"})
        testkit::WriteBytes((folder / name).c_str(), "x");
    TheProgramPaths().reset();
    GetTableRegistry().reset();
    SetWorkingFolder(folder.path.c_str());
    Messages shown;
    int registered = 0;
    runStartUp([&] { registered = GetTableRegistry().prototypeCount(); });
    EXPECT_EQ(shown.count(), 0u) << (shown.count() ? shown[0].text : "");
    EXPECT_EQ(registered, 613);
    for (const char* name : {"Items.irp", "Labels.lzn", "Export.iex"})
        EXPECT_TRUE(FileExists((folder / (std::string("mis/") + name).c_str()).c_str())) << name;
    for (const char* name : {"Older.ARP", "Older.aex"})
        EXPECT_FALSE(FileExists((folder / (std::string("mis/") + name).c_str()).c_str())) << name;
    // The set-up wrote its file when the program ended.
    const std::string settings = testkit::ReadBytes((folder / "PRINT96.INI").c_str());
    EXPECT_NE(settings.find("[ACTIVE REPORTS]"), std::string::npos) << settings;
    EXPECT_NE(settings.find("PRINTER=NSTPRINT.PRD"), std::string::npos) << settings;
}

} // namespace
