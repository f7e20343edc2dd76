#pragma once
// What the notch and connector table tests share: a scratch database folder with the seam, notch and
// connector tables registered and the real merger installed, the older files from the generator, golden
// files for cmp, and the stored forms of the records built by hand from their layouts.

#include "SeamTableTestKit.h"

#include "foundation/tests/ArchiveTestKit.h"
#include "tables/components/AncillaryTable.h"
#include "tables/components/ConnectorTable.h"
#include "tables/components/NotchTable.h"
#include "tables/materials/MaterialTable.h"
#include "tables/materials/ParameterSet.h"

#include <windows.h>

#include <string>
#include <vector>

namespace componenttest {

using archivetest::Block;
using archivetest::Bytes;
using archivetest::Header;

class ComponentFolderTest : public seamtest::SeamFolderTest {
protected:
    void SetUp() override
    {
        SeamFolderTest::SetUp();
        static bool registered = [] {
            RegisterParameterSetClasses();
            RegisterAncillaryTable();
            RegisterNotchTable();
            RegisterConnectorTable();
            return true;
        }();
        (void)registered;
        db->nameTimingTables();
    }
    NotchTable& notches() { return *NotchesOf(*db); }
    ConnectorTable& connectors() { return *ConnectorsOf(*db); }
    // Copies a file the generator made into the database folder.
    void copyFixture(const char* name, const char* subfolder = "")
    {
        std::string from = std::string(BINARY_DIR "/tables/components/inf/") + subfolder + name;
        ASSERT_TRUE(CopyFileA(from.c_str(), path(name).c_str(), FALSE)) << from;
    }
};

// Where the golden files and the files written after reading them go, for cmp.
inline std::string GoldenPath(const char* name, const char* extension)
{
    static bool made = [] {
        CreateDirectoryA(BINARY_DIR "/tables/components/golden", nullptr);
        return true;
    }();
    (void)made;
    return std::string(BINARY_DIR "/tables/components/golden/") + name + extension;
}

// A table's file: the header of the file type, then the table block holding the slots.
inline Bytes TableFile(int32_t fileType, int32_t tableId, const std::vector<const Bytes*>& slots)
{
    Bytes list;
    list.i32(int32_t(slots.size()));
    for (const Bytes* slot : slots) {
        if (slot)
            list.i32(0).add(*slot);
        else
            list.i32(1);
    }
    return Header(fileType).add(Block(tableId, {list}));
}

// One draw-parameter row: conditions 1 and 2 (at most), values 3 to 9.
struct DrawRow {
    double limit1, limit2;
    double values[7];
};

inline Bytes DrawSetBlock(const std::vector<DrawRow>& rows)
{
    Bytes lists;
    lists.i32(int32_t(rows.size()));
    for (const DrawRow& row : rows) {
        Bytes entries;
        entries.i32(2);
        entries.i32(0).add(Block(ConditionEntry::TypeId, {Bytes().i32(CompareAtMost).f64(row.limit1), Bytes().i32(1)}));
        entries.i32(0).add(Block(ConditionEntry::TypeId, {Bytes().i32(CompareAtMost).f64(row.limit2), Bytes().i32(2)}));
        entries.i32(7);
        for (int i = 0; i < 7; ++i)
            entries.i32(0).add(Block(ValueEntry::TypeId, {Bytes().f64(row.values[i]), Bytes().i32(3 + i)}));
        lists.i32(0).add(Block(ParameterList::TypeId, {entries}));
    }
    return Block(ParameterSet::TypeId, {Bytes().i32(6).str("").str("").i32(0).str(""), Bytes().i32(0), lists});
}

// The base part of a connector record, as its three parts; the set is left out for older files.
struct BaseFields {
    int32_t kind = 0;
    const char* name = "";
    const char* origin = "";
    const char* group = "";
    int32_t tn = 0, ntn = 0;
    double cornerValue = 0;
    double legacyRates[6] = {0, 0, 0, 0, 0, 0};
    double olderDrawValues[6] = {0, 0, 0, 0, 0, 0};
    const char* lineType = "";
    int32_t costA = 0, costB = 0, firstAncillary = 0, colour1 = 1, colour2 = 1, endType = 2;
    int32_t secondAncillary = 0;
    bool withSecondAncillary = true;
};

inline std::vector<Bytes> BaseParts(const BaseFields& f, const Bytes* drawSet)
{
    Bytes names;
    names.i32(f.kind).str(f.name).str(f.origin).i32(7).i32(8).i32(9).str(f.group);
    Bytes notches;
    notches.i32(f.tn).i32(f.ntn).f64(f.cornerValue);
    Bytes rest;
    for (double rate : f.legacyRates)
        rest.f64(rate);
    for (double value : f.olderDrawValues)
        rest.f64(value);
    rest.str(f.lineType).i32(f.costA).i32(f.costB).i32(f.firstAncillary).i32(f.colour1).i32(f.colour2).i32(f.endType);
    if (f.withSecondAncillary)
        rest.i32(f.secondAncillary);
    if (drawSet)
        rest.add(*drawSet);
    return {names, notches, rest};
}

inline Bytes RecordBlock(int32_t typeId, const Bytes& ownPart, const std::vector<Bytes>& base)
{
    if (base.size() == 3)
        return Block(typeId, {ownPart, base[0], base[1], base[2]});
    return Block(typeId, {ownPart, base[0], base[1]});
}

} // namespace componenttest
