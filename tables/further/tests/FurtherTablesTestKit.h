#pragma once
// What the support, air turn and damper tests share: a scratch database folder with the three tables and
// the ancillary table registered, golden files for cmp, and the slot list of a table file built by hand.

#include "database/tests/DatabaseTestKit.h"
#include "foundation/tests/ArchiveTestKit.h"
#include "tables/components/AncillaryTable.h"
#include "tables/further/AirturnTable.h"
#include "tables/further/DamperTable.h"
#include "tables/further/SupportTable.h"
#include "tables/components/Splitter.h"
#include "tables/materials/ParameterSet.h"

#include <windows.h>

#include <string>
#include <vector>

namespace furthertest {

using archivetest::Block;
using archivetest::Bytes;
using archivetest::Header;

class FurtherFolderTest : public dbtest::DatabaseFolderTest {
protected:
    void SetUp() override
    {
        DatabaseFolderTest::SetUp();
        static bool registered = [] {
            RegisterAncillaryTable();
            RegisterSupportTable();
            RegisterAirturnTable();
            RegisterDamperTable();
            return true;
        }();
        (void)registered;
        db->loaded = 1;
    }
    SupportTable& supports() { return *SupportsOf(*db); }
    AirturnTable& airturns() { return *AirturnsOf(*db); }
    DamperTable& dampers() { return *DampersOf(*db); }
    AncillaryTable& ancillaries() { return *AncillariesOf(*db); }
    // An ancillary of the kind charging price and weight per piece and per metre; answers its number.
    int addAncillary(int kind, const char* name, double piecePrice, double lengthPrice)
    {
        auto* a = new Ancillary(kind, name);
        a->appliesMask = AppliesPiecePrice | AppliesLengthPrice | AppliesPieceWeight | AppliesLengthWeight;
        a->values[RatePiecePrice] = piecePrice;
        a->values[RateLengthPrice] = lengthPrice;
        a->values[RatePieceWeight] = 1;
        a->values[RateLengthWeight] = 10;
        return ancillaries().add(a);
    }
};

// Where the golden files and the files written after reading them go, for cmp.
inline std::string FurtherGoldenPath(const char* name, const char* extension)
{
    static bool made = [] {
        CreateDirectoryA(BINARY_DIR "/tables/further/golden", nullptr);
        return true;
    }();
    (void)made;
    return std::string(BINARY_DIR "/tables/further/golden/") + name + extension;
}

// A table's file: the header of file type 1, then the table block holding the slots (null: empty slot).
inline Bytes FurtherTableFile(int32_t tableId, const std::vector<const Bytes*>& slots)
{
    Bytes list;
    list.i32(int32_t(slots.size()));
    for (const Bytes* slot : slots) {
        if (slot)
            list.i32(0).add(*slot);
        else
            list.i32(1);
    }
    return Header(1).add(Block(tableId, {list}));
}

// A row of a splitter's positions: size bound, blade count and the positions it holds.
inline ParameterList* AddBladeRow(ParameterSet& set, double bound, double count, const std::vector<double>& positions)
{
    ParameterList* row = set.insertList(-1);
    row->value(Splitter::SizeParameter) = bound;
    row->value(Splitter::BladeCountParameter) = count;
    for (size_t k = 0; k < positions.size(); ++k) {
        row->ensureValue(Splitter::FirstPositionParameter + int(k), -1);
        row->value(Splitter::FirstPositionParameter + int(k)) = positions[k];
    }
    return row;
}

}  // namespace furthertest
