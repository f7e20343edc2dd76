#pragma once
// What the specification tests share: a scratch database with the tables a specification names, rows made
// in one line, and a specification row's stored bytes built from the layout.

#include "FurtherTablesTestKit.h"

#include "database/DatabaseMerger.h"
#include "tables/components/ConnectorTable.h"
#include "tables/components/SeamTable.h"
#include "tables/components/SplitterTable.h"
#include "tables/components/StiffenerTable.h"
#include "tables/further/SpecTable.h"
#include "tables/materials/MaterialTable.h"
#include "tables/materials/SupplierTable.h"
#include "tables/materials/TimeTable.h"
#include "tables/materials/tests/MaterialTestKit.h"

#include <initializer_list>
#include <map>
#include <utility>

namespace spectest {

using archivetest::Block;
using archivetest::Bytes;

// The conditions and values of a specification row in stored order, with their defaults.
struct RowEntry {
    int id;
    int comparison;
    double value;
};
inline const std::vector<RowEntry>& RowConditions()
{
    static const std::vector<RowEntry> entries = {{1000, 3, 0}, {3000, 0, 0}, {1001, 1, 0},
                                                  {1003, 1, 0}, {1004, 1, 0}, {1005, 3, 255}};
    return entries;
}
inline const std::vector<RowEntry>& RowValues()
{
    static const std::vector<RowEntry> entries = {
        {3001, 0, 0}, {3004, 0, 0}, {2000, 0, 0}, {2003, 0, -1000000}, {2001, 0, 0}, {3002, 0, 0},
        {3003, 0, 0}, {3014, 0, 0}, {3015, 0, 0}, {3007, 0, 0},        {3005, 0, 0}, {3006, 0, 0},
        {2002, 0, 0}, {3016, 0, 0}, {3017, 0, 0}, {3019, 0, -1000000}};
    return entries;
}

using RowValuesById = std::map<int, double>;

// A row appended to the set (conformed to kind 0) with the given parameters.
inline ParameterList* AddRow(ParameterSet& set, const RowValuesById& values)
{
    ParameterList* row = set.insertList(-1);
    for (const auto& [id, value] : values)
        row->value(id) = value;
    return row;
}

// A row's stored block: every template entry in order, the given values in place of the defaults.
inline Bytes RowBlock(const RowValuesById& given)
{
    auto valueOf = [&](const RowEntry& e) {
        auto found = given.find(e.id);
        return found == given.end() ? e.value : found->second;
    };
    Bytes list;
    list.i32(int32_t(RowConditions().size()));
    for (const RowEntry& e : RowConditions())
        list.i32(0).add(Block(ConditionEntry::TypeId, {Bytes().i32(e.comparison).f64(valueOf(e)), Bytes().i32(e.id)}));
    list.i32(int32_t(RowValues().size()));
    for (const RowEntry& e : RowValues())
        list.i32(0).add(Block(ValueEntry::TypeId, {Bytes().f64(valueOf(e)), Bytes().i32(e.id)}));
    return Block(ParameterList::TypeId, {list});
}

inline Bytes SpecBlock(const char* name, const char* shortName, int32_t mode, const char* origin,
                       std::initializer_list<RowValuesById> rows)
{
    Bytes lists;
    lists.i32(int32_t(rows.size()));
    for (const RowValuesById& row : rows)
        lists.i32(0).add(RowBlock(row));
    return Block(ParameterSet::TypeId,
                 {Bytes().i32(0).str(name).str(shortName).i32(mode).str(origin), Bytes().i32(0), lists});
}

// "Specs.BRX": the header of file type 3 and the table block of the slots (null: an empty slot).
inline Bytes SpecsFile(std::initializer_list<const Bytes*> slots)
{
    return archivetest::Header(3).add(Block(SpecTable::TypeId, {materialtest::Slots(slots)}));
}

class SpecFolderTest : public furthertest::FurtherFolderTest {
protected:
    void SetUp() override
    {
        FurtherFolderTest::SetUp();
        static bool registered = [] {
            RegisterMaterialTable();
            RegisterSeamTable();
            RegisterConnectorTable();
            RegisterStiffenerTable();
            RegisterSplitterTable();
            RegisterSpecTable();
            RegisterSupplierTable();
            RegisterTimeTables();
            return true;
        }();
        (void)registered;
        InstallDatabaseMerger();
    }
    SpecTable& specs() { return *SpecificationsOf(*db); }
    MaterialTable& materials() { return *MaterialsOf(*db); }
};

}  // namespace spectest
