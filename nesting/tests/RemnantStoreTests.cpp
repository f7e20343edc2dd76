// The remnant store: the file's layout (checked again by a Python struct reader), the material carried in
// the file, the names new remnants get, refused names, taking and giving back copies under the lock, and a
// write that breaks half-way.

#include "nesting/tests/RemnantTestKit.h"

#include "foundation/Dictionary.h"
#include "foundation/ProgramPaths.h"
#include "foundation/tests/ArchiveTestKit.h"
#include "geometry/Part.h"
#include "tables/materials/Material.h"
#include "tables/materials/tests/MaterialTestKit.h"

#include <algorithm>
#include <cstdlib>
#include <cstring>
#include <memory>
#include <string>
#include <vector>

namespace nesttest {
namespace {

// An outline that breaks the file it is written to.
class BreakingOutline : public Part {
public:
    int io(Archive& archive) override
    {
        if (archive.isWriting()) {
            archive.failDamaged();
            return 0;
        }
        return Part::io(archive);
    }
};

TEST_F(RemnantStoreTest, FileCarriesItsMaterialIntoAnotherDatabase)
{
    storeRemnant("R1", 1, 1, 25, 3);
    const String kept(BINARY_DIR "/nesting/remnant.rem");
    ASSERT_TRUE(CopyFileA(remnantPath("R1").c_str(), kept.c_str(), FALSE));

    materialtest::Fill(*MaterialsOf(*db), {materialtest::MakeMaterial("ALU", {{2.0}})});
    Sheet read;
    RemnantRecord record;
    ASSERT_EQ(read.readRemnantFile(remnantPath("R1").c_str(), &record), 1);
    EXPECT_STREQ(record.materialName.c_str(), "STEEL");
    EXPECT_EQ(record.thickness, 1.5);
    EXPECT_EQ(record.count, 3);
    EXPECT_EQ(record.usedPercent, 25);
    EXPECT_EQ(record.size.width(), 1000);
    EXPECT_EQ(record.size.height(), 500);
    const MaterialTable& table = *MaterialsOf(*db);
    ASSERT_EQ(read.materialIndex, 1);
    EXPECT_STREQ(table.materialSlot(1)->name.c_str(), "STEEL");
    EXPECT_STREQ(table.materialSlot(1)->origin.c_str(), "R1");
    double thickness = 0;
    ASSERT_TRUE(table.lookup(read.materialIndex, read.gaugeIndex, nullptr, &thickness));
    EXPECT_EQ(thickness, 1.5);
    EXPECT_STREQ(read.name().c_str(), "R1");

    Sheet fromFile(remnantPath("R1").c_str(), nullptr);
    EXPECT_STREQ(fromFile.sourceRemnantName.c_str(), "R1");
    EXPECT_EQ(fromFile.materialIndex, 1) << "the material added before is found again";
    Sheet missing(remnantPath("NONE").c_str(), nullptr);
    EXPECT_EQ(missing.hasRemnantName(), 0);
}

// A remnant file with one value damaged: a used share outside 0 to 100 per cent, a size or an outline past
// the working range. The file does not read, and is left as it was.
TEST_F(RemnantStoreTest, ARemnantOutsideItsRangesDoesNotRead)
{
    storeRemnant("R1", 1, 1, 25, 3);
    const std::vector<uint8_t> good = archivetest::ReadFileBytes(remnantPath("R1").c_str());
    auto replaced = [&](double from, double to, bool all) {
        std::vector<uint8_t> bytes = good;
        uint8_t a[8], b[8];
        std::memcpy(a, &from, 8);
        std::memcpy(b, &to, 8);
        for (auto at = std::search(bytes.begin(), bytes.end(), a, a + 8); at != bytes.end();
             at = std::search(at + 8, bytes.end(), a, a + 8)) {
            std::copy(b, b + 8, at);
            if (!all)
                break;
        }
        EXPECT_NE(bytes, good);
        return bytes;
    };
    const struct {
        const char* what;
        std::vector<uint8_t> bytes;
    } cases[] = {
        {"used -2.2e246 %", replaced(25, -2.2e246, false)},
        {"used 101 %", replaced(25, 101, false)},
        {"an outline and size at -5.5e303", replaced(1000, -5.5e303, true)},
        {"a size of 1e23", replaced(500, 1e23, false)},
    };
    for (const auto& c : cases) {
        archivetest::WriteFileBytes(remnantPath("R1").c_str(), archivetest::Bytes{c.bytes});
        Sheet read;
        RemnantRecord record;
        EXPECT_EQ(read.readRemnantFile(remnantPath("R1").c_str(), &record), 0) << c.what;
        RemnantRecord listed;
        if (std::string(c.what).find("outline") == std::string::npos)
            EXPECT_EQ(Sheet::readRemnantRecord(remnantPath("R1").c_str(), &listed), 0) << c.what;
        EXPECT_EQ(archivetest::ReadFileBytes(remnantPath("R1").c_str()), c.bytes) << c.what;
    }
}

// Where createRemnant stores a sheet, by the sheet's links to the store.
TEST_F(RemnantStoreTest, NewRemnantsAreNamedByTheirSource)
{
    storeRemnant("BASE", 1, 0, 0, 2);
    storeRemnant("BASE-1", 1, 0, 0, 1);
    storeRemnant("EMPTY", 1, 0, 30, 0);

    storeRemnant("SRC", 1, 0, 0, 1);
    auto first = takenFrom("SRC");
    ASSERT_EQ(first->createRemnant(false), 1);
    EXPECT_STREQ(first->storedRemnantName.c_str(), "SRC-1") << "copies left: the leftover is stored beside";
    EXPECT_EQ(stock("SRC").count, 1);

    auto leftover = takenFrom("BASE");
    ASSERT_EQ(leftover->createRemnant(false), 1);
    EXPECT_STREQ(leftover->storedRemnantName.c_str(), "BASE-2") << "the next free number";
    EXPECT_EQ(leftover->remnantTaken, 0);
    EXPECT_EQ(stock("BASE-2").count, 1);

    {
        testkit::Messages no(AnswerNo);
        EXPECT_EQ(takenFrom("EMPTY")->createRemnant(false), 0);
        ASSERT_EQ(no.count(), 1u);
        EXPECT_STREQ(no[0].caption.c_str(), DictionaryText(771));
    }
    EXPECT_EQ(stock("EMPTY").count, 0);
    {
        testkit::Messages yes(AnswerYes);
        auto overwrite = takenFrom("EMPTY");
        EXPECT_EQ(overwrite->createRemnant(false), 1);
        EXPECT_STREQ(overwrite->storedRemnantName.c_str(), "EMPTY");
    }
    EXPECT_EQ(stock("EMPTY").count, 1);

    Sheet fresh(1, 0, SheetOutline(800, 400, "JOB7"), nullptr, nullptr);
    ASSERT_EQ(fresh.createRemnant(false), 1);
    EXPECT_STREQ(fresh.storedRemnantName.c_str(), "JOB7-1");
    EXPECT_EQ(stock("JOB7-1").usedPercent, 0) << "nothing was cut from it";
    EXPECT_EQ(stock("JOB7-1").size.width(), 800);

    const int before = filesInStore();
    ASSERT_STRNE(DictionaryText(3884), "");
    testkit::Messages shown;
    auto untaken = takenFrom("BASE");
    untaken->remnantTaken = 0;
    EXPECT_EQ(untaken->createRemnant(false), 0);
    ASSERT_EQ(shown.count(), 1u);
    EXPECT_STREQ(shown[0].text.c_str(), DictionaryText(3884));
    EXPECT_STREQ(shown[0].caption.c_str(), DictionaryText(3883));
    EXPECT_EQ(filesInStore(), before);
}

// Names from job files and imports become file names: only bare names inside the folder are used.
TEST_F(RemnantStoreTest, NamesThatAreNoBareFileNameWriteNothing)
{
    const int before = filesInStore();
    for (const char* name : {"../UP", "A/B", "C:X", "CON", "..", "A\\B", "BAD*"}) {
        Sheet named(1, 0, SheetOutline(100, 100, name), nullptr, nullptr);
        EXPECT_EQ(named.createRemnant(true), 0) << name;
        auto linked = takenFrom(name);
        linked->outline->name = "OK";
        EXPECT_TRUE(linked->remnantFileName(name).isEmpty()) << name;
        EXPECT_EQ(linked->createRemnant(true), 0) << name;
        linked->remnantTaken = 0;
        EXPECT_EQ(linked->consumeRemnant(), 0) << name;
    }
    EXPECT_EQ(filesInStore(), before);
    EXPECT_FALSE(FileExists(path("UP.rem").c_str()));
}

TEST_F(RemnantStoreTest, CopiesAreTakenOnceAndGivenBack)
{
    storeRemnant("T1", 1, 0, 0, 1);
    Sheet first(remnantPath("T1").c_str(), nullptr);
    Sheet second(remnantPath("T1").c_str(), nullptr);
    EXPECT_EQ(first.consumeRemnant(), 1);
    EXPECT_EQ(first.remnantTaken, 1);
    EXPECT_EQ(stock("T1").count, 0);
    EXPECT_EQ(second.consumeRemnant(), 0) << "the last copy is gone";
    EXPECT_EQ(second.remnantTaken, 0);
    EXPECT_EQ(first.returnRemnant(), 1);
    EXPECT_EQ(first.remnantTaken, 0);
    EXPECT_EQ(stock("T1").count, 1);
    EXPECT_EQ(filesInStore("*.LOK"), 0);

    // A used remnant's single copy is the sheet itself: giving it back writes nothing.
    storeRemnant("U1", 1, 0, 40, 1);
    const std::string unchanged = bytes("U1");
    auto used = takenFrom("U1");
    EXPECT_EQ(used->returnRemnant(), 0);
    EXPECT_EQ(used->remnantTaken, 0);
    EXPECT_EQ(bytes("U1"), unchanged);
}

// A lock another workstation keeps for longer than the wait: the copy cannot be taken now.
TEST_F(RemnantStoreTest, ACopyLockedElsewhereIsNotTaken)
{
    storeRemnant("L1", 1, 0, 0, 1);
    const String lockPath = store.plus("/L1.LOK");
    CreateEmptyFile(lockPath.c_str());
    Sheet sheet(remnantPath("L1").c_str(), nullptr);
    EXPECT_EQ(sheet.consumeRemnant(), 0);
    EXPECT_EQ(stock("L1").count, 1);
    EXPECT_TRUE(FileExists(lockPath.c_str())) << "someone else's lock stays";
}

TEST_F(RemnantStoreTest, AWriteThatBreaksLeavesTheStoredFile)
{
    storeRemnant("W1", 1, 0, 10, 4);
    const std::string before = bytes("W1");
    const int files = filesInStore();
    Sheet breaking(1, 0, new BreakingOutline, nullptr, nullptr);
    RemnantRecord record(breaking);
    testkit::Messages shown;
    EXPECT_EQ(breaking.writeRemnantFile(remnantPath("W1").c_str(), &record, 1), 0);
    ASSERT_EQ(shown.count(), 1u);
    EXPECT_STREQ(shown[0].caption.c_str(), DictionaryText(3886));
    EXPECT_EQ(bytes("W1"), before);
    EXPECT_EQ(filesInStore(), files) << "no temporary left behind";

    EXPECT_EQ(breaking.writeRemnantFile(path("NOFOLDER/W2.rem").c_str(), &record, 1), 0);
    EXPECT_STREQ(shown[1].caption.c_str(), DictionaryText(3885));
}

// One side of the two-process race (tools started by CTest): with REMNANT_RACE set to a folder and
// REMNANT_ROLE to A or B, each round both processes take the last copy of the round's remnant; A makes
// the remnant and starts the round, each writes what it got.
TEST_F(RemnantStoreTest, RemnantRaceProcess)
{
    const char* folder = std::getenv("REMNANT_RACE");
    const char* role = std::getenv("REMNANT_ROLE");
    if (!folder || !role)
        GTEST_SKIP() << "run by the race test";
    TheProgramPaths().reset();
    TheProgramPaths().addPath(PathDatabase, path("").c_str());
    TheProgramPaths().addPath(PathRemnants, folder);
    TheProgramPaths().loaded = 1;
    store = folder;
    const bool starter = role[0] == 'A';
    const int rounds = 20;
    for (int round = 1; round <= rounds; ++round) {
        String name;
        name.format("RACE%i", round);
        String go, done, other;
        go.format("%s/go%i", folder, round);
        done.format("%s/%s%i.txt", folder, role, round);
        other.format("%s/%s%i.txt", folder, starter ? "B" : "A", round);
        if (starter) {
            storeRemnant(name.c_str(), 1, 0, 0, 1);
            CreateEmptyFile(go.c_str());
        }
        while (!FileExists(go.c_str()))
            Sleep(1);
        Sheet sheet(remnantPath(name.c_str()).c_str(), nullptr);
        const int took = sheet.consumeRemnant();
        File result(done.c_str());
        ASSERT_TRUE(result.open(FileWrite | FileText));
        result.printf("%i\n", took);
        result.close();
        // The next round starts when both have answered this one.
        while (!FileExists(other.c_str()))
            Sleep(1);
    }
}

} // namespace
} // namespace nesttest
