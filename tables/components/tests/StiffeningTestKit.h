#pragma once
// What the stiffener, splitter, silencer and stress loading tests share: the component folder with those
// four tables, the cost and material tables registered, and the stored forms of their records built by
// hand from the layouts.

#include "ComponentTestKit.h"

#include "tables/components/SilencerTable.h"
#include "tables/components/SplitterTable.h"
#include "tables/components/StiffenerTable.h"
#include "tables/components/StressLoadTable.h"
#include "tables/materials/CostTable.h"

#include <utility>
#include <vector>

namespace stiffeningtest {

using archivetest::AsString;
using archivetest::Block;
using archivetest::Bytes;
using archivetest::Header;
using componenttest::GoldenPath;
using dbtest::ReadBytes;
using dbtest::WriteBytes;
using componenttest::TableFile;

class StiffeningFolderTest : public componenttest::ComponentFolderTest {
protected:
    void SetUp() override
    {
        ComponentFolderTest::SetUp();
        static bool registered = [] {
            RegisterMaterialTable();
            RegisterCostTable();
            RegisterStiffenerTable();
            RegisterSplitterTable();
            RegisterSilencerTable();
            RegisterStressLoadTable();
            return true;
        }();
        (void)registered;
        db->nameTimingTables();
    }
    StiffenerTable& stiffeners() { return *StiffenersOf(*db); }
    SplitterTable& splitters() { return *SplittersOf(*db); }
    SilencerTable& silencers() { return *SilencersOf(*db); }
    StressLoadTable& stressLoading() { return *StressLoadingOf(*db); }
    AncillaryTable& ancillaries() { return *AncillariesOf(*db); }
    // A new ancillary of the kind with one rate set (pair order: price per piece, per length, ...).
    int addAncillary(int kind, const char* name, int pairIndex = 0, double value = 0)
    {
        double pairs[RateCount] = {};
        pairs[pairIndex] = value;
        auto* made = new Ancillary(kind, name);
        made->setPairValues(pairs);
        return ancillaries().add(made);
    }
};

// A parameter set block: the kind, then its rows, each with its conditions (id, comparison, value) and its
// values (id, value).
struct SetRow {
    std::vector<std::pair<int32_t, std::pair<int32_t, double>>> conditions;
    std::vector<std::pair<int32_t, double>> values;
};

inline Bytes ParameterSetBlock(int32_t kind, const std::vector<SetRow>& rows)
{
    Bytes lists;
    lists.i32(int32_t(rows.size()));
    for (const SetRow& row : rows) {
        Bytes entries;
        entries.i32(int32_t(row.conditions.size()));
        for (const auto& [id, c] : row.conditions)
            entries.i32(0).add(Block(ConditionEntry::TypeId, {Bytes().i32(c.first).f64(c.second), Bytes().i32(id)}));
        entries.i32(int32_t(row.values.size()));
        for (const auto& [id, v] : row.values)
            entries.i32(0).add(Block(ValueEntry::TypeId, {Bytes().f64(v), Bytes().i32(id)}));
        lists.i32(0).add(Block(ParameterList::TypeId, {entries}));
    }
    return Block(ParameterSet::TypeId, {Bytes().i32(kind).str("").str("").i32(0).str(""), Bytes().i32(0), lists});
}

// A bars-by-size row as the set stores it: the side limit (at most) and the bar count.
inline SetRow BarsRow(double limit, double bars)
{
    return {{{Stiffener::SizeParameter, {CompareAtMost, limit}}, {Stiffener::BarCountParameter, {CompareEqual, bars}}},
            {}};
}

// A stiffener record's block from its fields, in the stored order.
struct StiffenerBytes {
    const char* name = "S";
    int32_t legacyKind = 0;
    double longAllowance = 0, shortAllowance = 0;
    const char* origin = "";
    double coilValue = -1000000.0, minFrameSize = 0, barOffset = 0, endBarOffset = 0, barAllowance = 0;
    int32_t barAncillary = 0;
    double legacy[6] = {0, 0, 0, 0, 0, 0};
    int32_t nutAncillary = 0, nutsPerBar = 2, cornerAncillary = 0, costB = 0, costA = 0, frameAncillary = 0;
    double line1 = 0, line2 = 0;
    const char* lineType = "";
    std::vector<SetRow> rows;
    int32_t colour1 = 2, colour2 = 2, stiffening = 2, endStiffening = 0;
    double barHoleDiameter = 0;
    bool olderWithoutHole = false;   // the block ends after endStiffening

    Bytes block() const
    {
        Bytes fixed;
        fixed.str(name).i32(legacyKind).f64(longAllowance).f64(shortAllowance).str(origin).f64(coilValue);
        fixed.f64(minFrameSize).f64(barOffset).f64(endBarOffset).f64(barAllowance);
        Bytes rest;
        rest.i32(barAncillary).i32(0).f64(legacy[4]).f64(legacy[5]).f64(0).i32(nutAncillary).i32(nutsPerBar);
        for (int i = 0; i < 4; ++i)
            rest.f64(legacy[i]);
        rest.i32(cornerAncillary).i32(costB).i32(costA).i32(frameAncillary).f64(line1).f64(line2).str(lineType);
        rest.add(ParameterSetBlock(Stiffener::BarsSetKind, rows));
        rest.i32(colour1).i32(colour2).i32(stiffening).i32(endStiffening);
        if (!olderWithoutHole)
            rest.f64(barHoleDiameter);
        return Block(Stiffener::TypeId, {fixed, rest});
    }
};

// A position of the quantity rules: W x D, the bars counted on each side, the frame flag.
inline StiffenerPosition Position(double w, double d, int barsW = 0, int barsD = 0, bool frame = true)
{
    StiffenerPosition p;
    p.size = Point3(w, d, 0);
    p.barsW = barsW;
    p.barsD = barsD;
    p.frame = frame ? 1 : 0;
    return p;
}

} // namespace stiffeningtest
