/*
 * Gives each test a remnant folder of its own and registers it as PathRemnants, so code that asks
 * the program paths for remnants is led there. The helpers share that folder: a test stores a
 * remnant by name, then reads its record or raw bytes back by the same name, or counts the files.
 */
#pragma once
// The remnant tests' fixture: a remnant folder of the test's own, two materials, and remnants stored in
// one line.

#include "nesting/RemnantRecord.h"
#include "nesting/Sheet.h"
#include "nesting/tests/NestingTestKit.h"

#include "foundation/CursorList.h"
#include "foundation/ProgramPaths.h"
#include "foundation/tests/ArchiveTestKit.h"
#include "tables/materials/tests/MaterialTestKit.h"

#include <memory>
#include <string>
#include <vector>

namespace nesttest {

class RemnantStoreTest : public StockTest {
protected:
    void SetUp() override
    {
        StockTest::SetUp();
        store = path("REMNANTS");
        File(store.plus("/")).createFolder();
        TheProgramPaths().addPath(PathRemnants, store.c_str());
        materialtest::Fill(*MaterialsOf(*db), {materialtest::MakeMaterial("ALU", {{2.0}}),
                                               materialtest::MakeMaterial("STEEL", {{1.0}, {1.5}})});
    }
    String remnantPath(const char* name) const { return store.plus("/").plus(name).plus(RemnantExtension); }
    // A stored remnant of 1000 x 500.
    void storeRemnant(const char* name, int material, int gauge, double used, int count)
    {
        Sheet sheet(material, gauge, SheetOutline(1000, 500, name), nullptr, nullptr);
        RemnantRecord record(sheet);
        record.usedPercent = used;
        record.count = count;
        // A failed assertion leaves only this helper; the calling test runs on.
        ASSERT_EQ(sheet.writeRemnantFile(remnantPath(name).c_str(), &record, 1), 1) << name;
    }
    RemnantRecord stock(const char* name) const
    {
        RemnantRecord record;
        // The read's result is dropped, so a count still at -99 shows that the record was not
        // filled, which a count of 0 could not.
        record.count = -99;
        Sheet::readRemnantRecord(remnantPath(name).c_str(), &record);
        return record;
    }
    std::string bytes(const char* name) const
    {
        const std::vector<uint8_t> v = archivetest::ReadFileBytes(remnantPath(name).c_str());
        // Built from the range, so zero bytes are kept and two files compare whole.
        return std::string(v.begin(), v.end());
    }
    int filesInStore(const char* pattern = "*") const
    {
        CursorList<String> names;
        return ListFolder(store.plus("/").c_str(), pattern, ListFiles, names);
    }
    static std::unique_ptr<Sheet> takenFrom(const char* source)
    {
        // Same size as storeRemnant's sheets; nothing is written to the folder here.
        auto sheet = std::make_unique<Sheet>(1, 0, SheetOutline(1000, 500, source), nullptr, nullptr);
        sheet->sourceRemnantName = source;
        sheet->remnantTaken = 1;
        return sheet;
    }

    String store;
};

} // namespace nesttest
