#pragma once
// The stored forms of the machine-side files, built by hand from their field orders (not by our writer), so
// that the readers and writers are checked against the format itself.

#include "MachineTestKit.h"

#include "tables/machines/DecoilerSettings.h"
#include "tables/machines/Machine.h"
#include "tables/machines/MachineGroups.h"
#include "tables/machines/MaterialGaugeList.h"
#include "tables/machines/ToolTable.h"

#include <initializer_list>

namespace machinetest {

// claimed: how many more texts the count promises than follow it.
inline Bytes Strings(std::initializer_list<const char*> texts, int claimed = 0)
{
    Bytes b;
    b.i32(int32_t(texts.size()) + claimed);
    for (const char* text : texts)
        b.str(text);
    return b;
}

inline Bytes Doubles(std::initializer_list<double> values)
{
    Bytes b;
    b.i32(int32_t(values.size()));
    for (double value : values)
        b.f64(value);
    return b;
}

inline Bytes Ints(std::initializer_list<int32_t> values)
{
    Bytes b;
    b.i32(int32_t(values.size()));
    for (int32_t value : values)
        b.i32(value);
    return b;
}

inline Bytes Blocks(std::initializer_list<Bytes> blocks)
{
    Bytes b;
    b.i32(int32_t(blocks.size()));
    for (const Bytes& block : blocks)
        b.add(block);
    return b;
}

// --- tool tables

inline Bytes ToolBlock(const char* name, double number, const char* code, int32_t kind, const char* text)
{
    Bytes part;
    part.str(name).f64(number).str(code).i32(kind).str(text);
    return Block(Tool::TypeId, {part});
}

inline Bytes ItemBlock(const char* name, const char* code, int32_t kind)
{
    Bytes part;
    part.str(name).str(code).i32(kind);
    return Block(ToolItem::TypeId, {part});
}

inline Bytes RowBlock(std::initializer_list<double> numbers, std::initializer_list<const char*> texts)
{
    return Block(ToolValueRow::TypeId, {Bytes().add(Doubles(numbers)).add(Strings(texts))});
}

inline Bytes RuleTableBlock(const Bytes& keys, const Bytes& rows, const Bytes& textKeys, int32_t byText)
{
    return Block(ToolRuleTable::TypeId, {Bytes().add(keys).add(rows).add(textKeys).i32(byText)});
}

// A table of that name and stem with nothing in it.
inline Bytes ToolTableFile(const char* name, const char* stem)
{
    Bytes part;
    part.str(name).i32(1).i32(1).i32(0).i32(0).i32(0).i32(0).i32(0).str(stem).i32(0).i32(1);
    return Header(0).add(Block(ToolTable::TypeId, {part}));
}

// "The empty tool table": name, the two settings, five counts of 0, the stem, one more count of 0, the state.
inline Bytes EmptyToolTableFile()
{
    return ToolTableFile("NULL TOOL", "NT0");
}

// A cutting table with a text tool, per-material items, a size-keyed and a text-keyed rule and two
// material records.
inline Bytes FullToolTableFile()
{
    Bytes mildSteel;
    mildSteel.str("Mild Steel").f64(1.0)
        .add(Blocks({RowBlock({2500.0, 0.0}, {"", "Standard"})}))
        .add(Blocks({RuleTableBlock(Doubles({100.0, 2147483647.0}),
                                    Blocks({RowBlock({1.1}, {""}), RowBlock({2.2}, {""})}), Strings({}), 0),
                     RuleTableBlock(Doubles({}), Blocks({RowBlock({3.3}, {"x"}), RowBlock({4.4}, {"y"})}),
                                    Strings({"Hole", "Slot"}), 1)}));
    Bytes stainless;
    stainless.str("Stainless").f64(2.0)
        .add(Blocks({RowBlock({1800.0, 0.0}, {"", "Fine"})}))
        .add(Blocks({RuleTableBlock(Doubles({}), Blocks({}), Strings({}), 0),
                     RuleTableBlock(Doubles({}), Blocks({}), Strings({}), 1)}));
    Bytes areaRule;
    areaRule.str("Area").str("CC1").add(Blocks({ItemBlock("Pierce time", "TI07", 0)}));
    Bytes featureRule;
    featureRule.str("Feature").str("CC4").add(Blocks({ItemBlock("Lead", "TI21", 0)}));

    Bytes part;
    part.str("Plasma").i32(3).i32(4)
        .add(Blocks({ToolBlock("Kerf width", 1.8, "TI04", 0, ""), ToolBlock("Program", 0.0, "TI90", 5, "P100")}))
        .add(Strings({"note", ""}))
        .add(Blocks({ItemBlock("Feed", "TI03", 0), ItemBlock("Torch", "TI41", 5)}))
        .add(Doubles({42.0}))
        .add(Blocks({Block(ToolMaterialRecord::TypeId, {mildSteel}), Block(ToolMaterialRecord::TypeId, {stainless})}))
        .str("CT1")
        .add(Blocks({Block(ToolRule::TypeId, {areaRule}), Block(ToolRule::TypeId, {featureRule})}))
        .i32(2);
    return Header(0).add(Block(ToolTable::TypeId, {part}));
}

// --- machine record: its ten parts, each field written in its place with a value of its own

inline std::vector<Bytes> MachineParts(const char* name)
{
    Bytes mildSteel = Block(MaterialGaugeEntry::TypeId, {Bytes().str("Mild Steel").add(Doubles({1.0, 1.5}))});
    Bytes stainless = Block(MaterialGaugeEntry::TypeId, {Bytes().str("Stainless").add(Doubles({2.0}))});
    Bytes gauges = Block(MaterialGaugeList::TypeId, {Blocks({mildSteel, stainless})});
    Bytes p1;
    p1.str(name).i32(1).i32(1).i32(2).i32(3).i32(1).f64(7.5).i32(1).i32(0).f64(10.25).f64(11.5).i32(3).i32(1)
        .f64(3000.0).f64(1500.0).i32(2).i32(1).i32(18).i32(2).i32(1).i32(0).i32(1).i32(1).i32(1).i32(1).f64(1.5)
        .str("C:/BRX/zoviz.VPL").str("NC").i32(29).i32(30)
        .add(Strings({"CT1", "MT", "PT", "BT", "DT", "TT", "NT0"}))
        .str("PLASMA/").byte(33);
    Bytes p2;
    p2.i32(1).add(Strings({"CT1"}));
    Bytes p3;
    p3.i32(1).add(Ints({4, -5, 6}));
    Bytes p4;
    p4.f64(2500.0).i32(1).i32(0).f64(5.0).f64(6.0).str("FT6,FT8").i32(1).add(Ints({16, 17}));
    Bytes p5;
    p5.i32(1).i32(1).i32(1).i32(0).i32(0).i32(0).i32(1).i32(1).i32(1).i32(0).i32(3).i32(4).f64(500.0).f64(600.0)
        .i32(0).f64(1.25);
    Bytes p6;
    p6.i32(1).i32(1).i32(0).i32(2);
    Bytes p7;
    p7.i32(1).i32(0).add(gauges).f64(95.5);
    Bytes p8;
    p8.i32(1).f64(0.5).i32(1).i32(1).str("CT,MT1").f64(7.0).f64(8.0).str("CT1").i32(1).i32(0).i32(1);
    Bytes p9;
    p9.i32(1);
    Bytes p10;
    p10.i32(0).i32(1)
        .i32(1).i32(1).f64(250.5).f64(300.25).i32(1).i32(0).i32(1).i32(1).i32(0).i32(1)
        .i32(1).i32(1).i32(1).i32(1).f64(6000.0);
    return {p1, p2, p3, p4, p5, p6, p7, p8, p9, p10};
}

// The parts written before the tenth existed, unless asked for more or fewer.
inline Bytes MachineFile(const char* name, int partCount = 9)
{
    std::vector<Bytes> parts = MachineParts(name);
    Bytes body;
    for (int i = 0; i < partCount; ++i) {
        body.u32(uint32_t(parts[std::size_t(i)].size()));
        body.add(parts[std::size_t(i)]);
    }
    Bytes block;
    block.i32(Machine::TypeId).u32(uint32_t(body.size())).add(body);
    return Header(1).add(block);
}

// --- groups and decoiler settings

// The counts may claim more than the file holds: of the slots, of Plasma's and of Retired's machines.
struct GroupClaims {
    int slots = 0, plasma = 0, retired = 0;
};

inline Bytes GroupsFile(GroupClaims claims = {})
{
    Bytes slots;
    slots.i32(3 + claims.slots)
        .i32(0).add(Block(MachineGroup::TypeId, {Bytes().str("Plasma").add(Strings({"Shop"}, claims.plasma))}))
        .i32(1)
        .i32(0).add(Block(MachineGroup::TypeId, {Bytes().str("Retired").add(Strings({"Gone", ""}, claims.retired))}));
    return Header(1).add(Block(MachineGroups::TypeId, {slots}));
}

inline Bytes DecoilerFile(const char* storedName)
{
    Bytes p1;
    p1.str(storedName).str("C:/BRX/coil.DPL").str("D:/Out").str("TXT").str("fixed").i32(0).i32(0).add(Ints({1, 2}))
        .add(Ints({}));
    Bytes p2;
    p2.i32(1).i32(0).i32(1).i32(0).f64(1.5).f64(2.5).f64(3.5).i32(4).f64(5.5).f64(6.5);
    Bytes p3;
    p3.add(Ints({9}));
    return Header(1).add(Block(DecoilerSettings::TypeId, {p1, p2, p3}));
}

}  // namespace machinetest
