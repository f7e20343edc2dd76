#pragma once
// The cost table file as its layout gives it, built byte by byte: a table with every setting off its
// default (a user rate behind the built-ins, an empty record slot, two notes) and the bytes it is written
// as, with counts that may claim more than their lists hold. Shared by the table's own tests and the cost
// editors' tests.

#include "foundation/tests/ArchiveTestKit.h"
#include "tables/materials/CostTable.h"
#include "tables/materials/tests/MaterialTestKit.h"

#include <gtest/gtest.h>

#include <cstring>

namespace costlayout {

using archivetest::Block;
using archivetest::Bytes;
using archivetest::Header;
using materialtest::Slots;

// The price bands' block as the parameter sets write it (their layout is theirs to test).
inline Bytes PriceBandsBlock()
{
    ParameterSet bands(3);
    return archivetest::ObjectBlock(bands);
}

inline Bytes Rate(int kind, double value, const char* storedName, const char* note = "")
{
    return Block(HourlyRate::TypeId, {Bytes().i32(kind).f64(value).str(storedName).str(note)});
}

inline Bytes RecordBlock(const char* name, uint32_t colour, int number, double factor, const char* text,
                  const char* group, double extra)
{
    return Block(CostRecord::TypeId,
                 {Bytes().str(name).u32(colour).i32(number).f64(factor).str(text).str(group).f64(extra), Bytes()});
}

// Every setting off its default, a user rate behind the built-ins, an empty record slot and two notes.
inline void FillGolden(CostTable& table)
{
    table.reset();
    table.materialPricing = 1;
    table.areaAllowancePercent = 7.5;
    table.minimumArea = 0.25;
    table.supplierPricesForMadeItems = 1;
    table.defaultBandPrice2 = 4.5;
    table.equivalentLengthFlag[1] = 1;
    table.equivalentLengthValue[2] = 2.5;
    table.rateItemsOval = 1;
    table.finalMarkupPercent = 10;
    table.finalMarkupMode = 1;
    table.materialMarkupPercent = 20;
    table.cuttingRateIndex = 2;
    table.cuttingSpeed = 3000;
    table.insulationMarkup2Percent = 5;
    table.installationMarkupMode = 1;
    table.splitMarkupMode = 1;
    table.sameCostingComparesDifficulty = 1;
    table.itemCostView = 2;
    table.itemCostView2 = 1;
    table.fabricationRate(1)->value = 42.5;
    EXPECT_EQ(table.addInstallationRate("Night shift", 80), 4);
    int first = table.addNew();
    table.addNew();
    int third = table.addNew();
    table.record(first, true)->factor = 1.25;
    table.record(third, true)->groupName = "JOB1";
    table.remove(2);
    table.notes.add("Seal all joints");
    table.notes.add("");
}

// What a variant of the golden file's counts claims beyond the elements it holds.
struct Claims {
    int fabrication = 0, installation = 0, records = 0, notes = 0, priceBandLists = 0;
    bool oneRecord = false;   // the first record only, so that the records' count reads 1
};

// A count at the start of the bytes, raised by extra.
inline Bytes Claiming(Bytes counted, int extra, size_t at = 0)
{
    int32_t count = 0;
    std::memcpy(&count, counted.v.data() + at, 4);
    count += extra;
    std::memcpy(counted.v.data() + at, &count, 4);
    return counted;
}

inline Bytes GoldenFile(const Claims& claims = {})
{
    Bytes rates[4] = {Rate(0, 0, ""), Rate(1, 42.5, ""), Rate(2, 0, ""), Rate(3, 0, "")};
    Bytes built[4] = {Rate(0, 0, ""), Rate(1, 0, ""), Rate(2, 0, ""), Rate(3, 0, "")};
    Bytes night = Rate(4, 80, "Night shift");
    Bytes first = RecordBlock("New", 0xFFFFFF, 1, 1.25, "", "", 0);
    Bytes third = RecordBlock("New3", 0xFFFFFF, 3, 1.0, "", "JOB1", 0);
    Bytes notes = Block(NoteTable::TypeId, {Claiming(Bytes().i32(2), claims.notes).str("Seal all joints").str("")});
    // The empty price-band set ends with its list count.
    Bytes bands = PriceBandsBlock();
    bands = Claiming(bands, claims.priceBandLists, bands.size() - 4);
    Bytes records = claims.oneRecord ? Slots({&first}) : Slots({&first, nullptr, &third});
    Bytes file = Header(2);
    file.add(Block(CostTable::TypeId, {
        Bytes().i32(1).i32(1).i32(1).f64(7.5).f64(0).i32(1).f64(0.25).f64(0).i32(1),
        Bytes().add(bands).f64(0).f64(4.5)
            .i32(0).f64(1).i32(256).i32(1).f64(1).i32(256).i32(0).f64(2.5).i32(256)
            .i32(0).i32(0).i32(0).i32(1).i32(1),
        Bytes().f64(10).i32(1).f64(20).f64(0).f64(0).i32(1).i32(0).i32(2).i32(0).f64(0).f64(3000).i32(0)
            .f64(0).i32(0).i32(1).f64(0).f64(0).f64(5).f64(0).f64(0).i32(0).i32(0).i32(1).i32(1),
        Bytes().add(Claiming(Slots({&rates[0], &rates[1], &rates[2], &rates[3]}), claims.fabrication))
            .add(Claiming(Slots({&built[0], &built[1], &built[2], &built[3], &night}), claims.installation))
            .add(Claiming(records, claims.records)).i32(1),
        Bytes().add(notes),
        Bytes().i32(2).i32(1),
    }));
    return file;
}

}  // namespace costlayout
