#pragma once
// The stored item record built by hand from the layouts of the item, parameter and option records, for the
// golden-byte tests of the item base and of the item classes.

#include "foundation/tests/ArchiveTestKit.h"
#include "items/model/Item.h"
#include "items/model/Option.h"
#include "items/model/Parameter.h"
#include "items/model/PersistentInt.h"

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

namespace itemtest {

using archivetest::Block;
using archivetest::Bytes;
using archivetest::Header;

inline Bytes Locked(int32_t value)
{
    return Block(PersistentInt::TypeId, {Bytes().i32(value)});
}

struct ParameterBytes {
    int32_t label;
    int32_t orderKey;
    double value;
    int32_t unitKind;
    int32_t state;
    int32_t locked;
    std::vector<int32_t> special;   // empty: no special values
    const char* text;
    int32_t attachmentWord;         // -1: no attachment; otherwise the test attachment's word
    int32_t group;
    double fallback;
};

// attachmentType: the class id of the one-int attachment the words stand for.
inline Bytes ParameterBlock(const ParameterBytes& p, int32_t attachmentType = 0)
{
    Bytes body;
    body.i32(p.label).i32(p.orderKey).f64(p.value).i32(p.unitKind).i32(p.state).add(Locked(p.locked));
    body.i32(p.special.empty() ? 0 : 1).i32(int32_t(p.special.size()));
    for (int32_t message : p.special)
        body.i32(message);
    body.str(p.text);
    if (p.attachmentWord >= 0)
        body.i32(1).add(Block(attachmentType, {Bytes().i32(p.attachmentWord)}));
    else
        body.i32(0);
    body.i32(p.group).f64(p.fallback);
    return Block(Parameter::TypeId, {body});
}

// A plain input length of group 0 without text, lock or fallback.
inline Bytes LengthParameter(int32_t label, int32_t n, double value, std::vector<int32_t> special = {},
                             int32_t state = ParameterInput, int32_t unitKind = UnitKindLength)
{
    return ParameterBlock({label, n, value, unitKind, state, 0, special, "", -1, 0, SpecialValueBase});
}

// label, orderKey, value, unitKind, kind, special values, group, keepsValue, locked.
inline Bytes OptionFields(int32_t label, int32_t orderKey, double value, int32_t kind, int32_t keepsValue,
                          int32_t unitKind = UnitKindPlain, const std::vector<int32_t>& special = {}, int32_t group = 0)
{
    Bytes b;
    b.i32(label).i32(orderKey).f64(value).i32(unitKind).i32(kind);
    b.i32(special.empty() ? 0 : 1).i32(int32_t(special.size()));
    for (int32_t message : special)
        b.i32(message);
    return b.i32(group).i32(keepsValue).add(Locked(0));
}

// Options of the three kinds an item class makes; kind is the state the option is stored in.
inline Bytes RangeOptionBlock(int32_t typeId, int32_t label, int32_t n, double value, double minimum, double maximum,
                              int32_t kind, int32_t unitKind = UnitKindPlain, const std::vector<int32_t>& special = {},
                              int32_t group = 0)
{
    return Block(typeId,
                 {Bytes().f64(minimum).f64(maximum).add(OptionFields(label, n, value, kind, 0, unitKind, special, group))});
}

// The option of kind 4 (a plain value), stored in the kind given.
inline Bytes PlainOptionBlock(int32_t label, int32_t n, double value, int32_t kind)
{
    return Block(OptionClass251899::TypeId, {OptionFields(label, n, value, kind, 0)});
}

inline Bytes ChoiceOptionBlock(int32_t label, int32_t n, double value, const std::vector<int32_t>& choices, int32_t kind,
                               int32_t keepsValue = 0)
{
    Bytes b;
    b.i32(int32_t(choices.size()));
    for (int32_t message : choices)
        b.i32(message);
    return Block(ChoiceOption::TypeId, {b.add(OptionFields(label, n, value, kind, keepsValue))});
}

// A whole item file of a class: no connector pairs or points; ONorm code 0, class word 0 and no class ints
// unless given.
inline Bytes ItemFile(int32_t classId, int32_t pattern, int32_t version, const std::vector<Bytes>& parameters,
                      const std::vector<Bytes>& options, int32_t onormCode = 0, int32_t classWord = 0,
                      const std::vector<int32_t>& classInts = {})
{
    Bytes body;
    body.i32(2).i32(pattern).i32(version).i32(classWord);
    body.i32(int32_t(parameters.size()));
    for (const Bytes& p : parameters)
        body.add(p);
    body.i32(int32_t(options.size()));
    for (const Bytes& o : options)
        body.add(o);
    body.i32(0).i32(onormCode).i32(int32_t(classInts.size()));
    for (int32_t n : classInts)
        body.i32(n);
    body.i32(0);
    return Header(0).add(Block(classId, {body}));
}

// The older record and the current one written into folder as stem.bin and stem.golden; the older one read,
// brought up to date and written again as stem.rewritten, beside the golden file for cmp. Answers the bytes
// written (none when the older record does not read as an item).
inline std::vector<uint8_t> UpgradeBesideGolden(const std::string& folder, const std::string& olderStem,
                                                const std::string& currentStem, const Bytes& older,
                                                const Bytes& current)
{
    const std::string olderPath = folder + olderStem + ".bin", written = folder + currentStem + ".rewritten";
    archivetest::WriteFileBytes(olderPath, older);
    archivetest::WriteFileBytes(folder + currentStem + ".golden", current);
    std::unique_ptr<Item> item;
    {
        Archive archive(olderPath.c_str(), ArchiveRead);
        item.reset(archive.readObjectAs<Item>());
        if (archive.failed() || !item)
            return {};
    }
    item->ensureCalculated();
    {
        Archive archive(written.c_str(), ArchiveWrite);
        if (archive.writeObject(item.get()) != 1 || archive.close() != 1)
            return {};
    }
    return archivetest::ReadFileBytes(written);
}

} // namespace itemtest
