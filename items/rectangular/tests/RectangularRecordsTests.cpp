// The stored records of the rectangular classes whose parameter sets grew: a record of each older set, built
// by hand from the layouts, is read, brought up to date and written again; it must come out as the current
// record built by hand (the files go beside each other for cmp), and the current record reads as itself.

#include "items/model/tests/ItemRecordKit.h"
#include "items/rectangular/ItemClass1005.h"
#include "items/rectangular/ItemClass1219.h"
#include "items/rectangular/ItemClass1256.h"
#include "items/rectangular/ItemClass1289.h"
#include "items/rectangular/ItemClass1291.h"
#include "items/rectangular/ItemClass1308.h"
#include "items/rectangular/ItemClass1353.h"
#include "items/rectangular/tests/RectangularTestKit.h"

#include <windows.h>

#include <string>

namespace itemtest {
namespace {

// The inherited SetUp installs and registers the rectangular classes once for the process, which
// the last check depends on, as it searches the class table for a factory.
class RectangularRecordsTest : public RectangularItemTest {};

// BINARY_DIR is a string the build defines. The trailing slash matters because the test appends
// the file name straight onto the result.
std::string RecordsFolder()
{
    std::string folder(BINARY_DIR);
    folder.append("/items/rectangular/golden/");
    return folder;
}

// A parameter without a length unit, such as an angle. It passes an empty list of special values,
// so a dimension that has some must call LengthParameter itself.
Bytes RecordPlain(int32_t label, int32_t n, double value, int32_t state = ParameterInput)
{
    return LengthParameter(label, n, value, {}, state, UnitKindPlain);
}

// A number option in lengths unless told otherwise. It cannot carry special values; options that
// need them, such as the notch sizes, are written out with RangeOptionBlock.
Bytes RecordRange(int32_t label, int32_t n, double value, double minimum, double maximum,
                  int32_t unitKind = UnitKindLength)
{
    return RangeOptionBlock(RangeOption::TypeId, label, n, value, minimum, maximum, OptionKindNumber, unitKind);
}

// The hump: dimension 5's special value and option 0 came with set 2.
std::vector<Bytes> HumpParameters(bool current)
{
    // The two sets differ here in the special values of dimension 5 alone: 837 in the current one,
    // an empty list in the older one. Numbers, labels and sizes stay as they are, so the upgrade
    // must not touch the 400. Option 0 is added where the case is listed.
    return {LengthParameter(50, 0, 300),  LengthParameter(1, 1, 300),   LengthParameter(120, 2, 800),
            LengthParameter(50, 3, 100),  LengthParameter(197, 4, 100),
            LengthParameter(1048, 5, 400, current ? std::vector<int32_t>{837} : std::vector<int32_t>{})};
}

// The inclined hood: the drop came with set 2 (hidden but for pattern 321), option 0 with set 3.
std::vector<Bytes> InclinedParameters(int pattern, int version)
{
    const bool upright = pattern == ItemClass1256::UprightPattern;
    // Both conditions are needed: the upright pattern stores angle 20 as an input in sets 1 and 2
    // and turns it into a calculated 0 with set 3. Pattern 1 keeps 20 as an input in all three
    // sets.
    const bool calculated = upright && version == 3;
    std::vector<Bytes> p = {LengthParameter(50, 0, 600),
                            LengthParameter(1, 1, 400),
                            LengthParameter(197, 2, 500),
                            RecordPlain(3, 3, calculated ? 0 : 20, calculated ? ParameterCalculated : ParameterInput),
                            LengthParameter(2422, 4, 100),
                            RecordPlain(2423, 5, 45),
                            LengthParameter(155, 6, 50),
                            LengthParameter(199, 7, 50),
                            LengthParameter(199, 8, 50)};
    // Set 1 ends at dimension 8, while sets 2 and 3 have ten dimensions in both patterns. Pattern
    // 1 still stores dimension 9, in the hidden state, so the numbering does not depend on the
    // pattern.
    if (version >= 2)
        p.push_back(LengthParameter(587, 9, 0, {}, upright ? ParameterInput : ParameterHidden));
    return p;
}

// The value stored is the special one, named by text 4035, and not a number from 1 to 1000. The
// upright pattern keeps the same option and changes only its kind to inactive, so both patterns
// write one option.
Bytes InclinationRun(int pattern)
{
    return RangeOptionBlock(IntegerOption::TypeId, 3362, 0, SpecialValueBase, 1, 1000,
                            pattern == ItemClass1256::UprightPattern ? OptionKindInactive : OptionKindInteger,
                            UnitKindPlain, {4035});
}

// The taper with openings: the second stage and the flare came with set 2; pattern 153 has no end-1
// straights.
std::vector<Bytes> OpeningsTaperParameters(bool current)
{
    // Dimensions 5 and 7 change in two ways at once: the state becomes hidden and the stored 50
    // becomes 0. Their partners 6 and 8 stay visible and keep 50.
    const int32_t end1 = current ? ParameterHidden : ParameterInput;
    std::vector<Bytes> p = {LengthParameter(2, 0, 1000),   LengthParameter(1329, 1, 800), LengthParameter(0, 2, 700),
                            LengthParameter(1330, 3, 600), LengthParameter(197, 4, 500),
                            LengthParameter(155, 5, current ? 0 : 50, {}, end1),
                            LengthParameter(199, 6, 50),
                            LengthParameter(155, 7, current ? 0 : 50, {}, end1),
                            LengthParameter(199, 8, 50)};
    // The added dimensions take numbers 9 to 13, straight after the last old one. In all these
    // builders the number equals the place in the list, so a new dimension goes at the end.
    if (current)
        for (const Bytes& added : {LengthParameter(4107, 9, 1000), LengthParameter(4108, 10, 800),
                                   LengthParameter(2422, 11, 100), LengthParameter(1047, 12, 50),
                                   RecordPlain(3, 13, 60)})
            p.push_back(added);
    return p;
}

// This takes no flag because the six options are the same in the older and the current record. The
// upgrade must therefore leave them untouched.
std::vector<Bytes> OpeningsTaperOptions()
{
    // The largest 32-bit signed integer, written as a double because the option stores its limits
    // as numbers; it stands for a range without a practical upper end.
    const double most = 2147483647.0;
    return {RecordRange(1387, 0, 100, 0, most), RecordRange(1386, 1, 50, 0, most), RecordRange(195, 2, 0, 0, most),
            RecordRange(196, 3, 50, 0, most),   RecordRange(1534, 4, 1000, 1, most),
            ChoiceOptionBlock(1472, 5, 0, {65, 66}, OptionKindChoice)};
}

// The flanged box: f7 and the two notch options came with set 2, which also marks the item.
std::vector<Bytes> FlangedBoxParameters(bool current)
{
    std::vector<Bytes> p = {LengthParameter(50, 0, 400),   LengthParameter(1, 1, 200),
                            LengthParameter(197, 2, 600),  LengthParameter(4610, 3, 16.4),
                            LengthParameter(4611, 4, 25),  LengthParameter(4612, 5, 13.7),
                            LengthParameter(4613, 6, 21.8)};
    // Set 1 stops at dimension 6. The 18.4 added here is the default a new item must have as well,
    // since the test compares a freshly made item with this same record.
    if (current)
        p.push_back(LengthParameter(199, 7, 18.4));
    return p;
}

// The rectangular bend, pattern 1: set 1 had eight dimensions and fifteen options; the heel's runs came
// with set 2, the bend marks' option with 3, the model's sides with 4 and 5, the seam pieces with 6, the
// outlet's special value with 7, the heel strips with 8 and the zigzag with 9. Every upgrade hides options
// 0, 1, 2, 10, 11, 12 and 14, makes the notch sizes optional and lowers the notch values' minimum to 0.
std::vector<Bytes> BendParameters(bool current)
{
    // A braced list cannot be an operand of the conditional operator, so the empty choice needs a
    // typed vector of its own.
    const std::vector<int32_t> none;
    // Dimensions 2 and 6 gain special values but keep their sizes 800 and 100. An upgrade that put
    // the special value in place of the size would show up as differing bytes.
    std::vector<Bytes> p = {LengthParameter(0, 0, 600),
                            LengthParameter(1, 1, 400),
                            LengthParameter(2, 2, 800, current ? std::vector<int32_t>{3973} : none),
                            RecordPlain(3, 3, 90),
                            LengthParameter(4, 4, 100),
                            LengthParameter(5, 5, 100),
                            LengthParameter(6, 6, 100, current ? std::vector<int32_t>{50, 1503} : none),
                            LengthParameter(7, 7, 200)};
    // The two runs repeat labels 4 and 5 of dimensions 4 and 5, so only the numbers 8 and 9 tell
    // them apart. Pattern 1 stores them as hidden zeros.
    if (current) {
        p.push_back(LengthParameter(4, 8, 0, {}, ParameterHidden));
        p.push_back(LengthParameter(5, 9, 0, {}, ParameterHidden));
    }
    return p;
}

std::vector<Bytes> BendOptions(bool current)
{
    const int32_t hidden = OptionKindInactive;
    // The kind an option has in the requested set: its own in the older record, inactive in the
    // current one. Value, limits and choices are written either way, because hiding an option does
    // not remove it from the record.
    auto kindOr = [&](int32_t kind) { return current ? hidden : kind; };
    // The older record stores -1 for a notch size, which its minimum of -2 allows. The current one
    // has minimum 0 and expects the special value instead, so this pair checks that the upgrade
    // converts the value along with the limits.
    const double notch = current ? SpecialValueBase : -1;
    const std::vector<int32_t> optional = current ? std::vector<int32_t>{553} : std::vector<int32_t>{};
    // Options 8 and 9 change only in their minimum, from 10 to 0. Their value 30 and the maxima 60
    // and 90 must survive the upgrade.
    std::vector<Bytes> o = {
        RangeOptionBlock(IntegerOption::TypeId, 51, 0, 0, 0, 90, kindOr(OptionKindInteger)),
        ChoiceOptionBlock(55, 1, 0, {52, 53, 54}, kindOr(OptionKindChoice)),
        ChoiceOptionBlock(68, 2, 0, {65, 66}, kindOr(OptionKindChoice)),
        ChoiceOptionBlock(71, 3, 0, {69, 70}, OptionKindChoice),
        RecordRange(56, 4, 0, -10, 10),
        RecordRange(57, 5, 0, -10, 10),
        RangeOptionBlock(RangeOption::TypeId, 58, 6, notch, current ? 0 : -2, 100, OptionKindNumber,
                         UnitKindLengthOrCode, optional),
        RangeOptionBlock(RangeOption::TypeId, 59, 7, notch, current ? 0 : -2, 100, OptionKindNumber,
                         UnitKindLengthOrCode, optional),
        RangeOptionBlock(IntegerOption::TypeId, 60, 8, 30, current ? 0 : 10, 60, OptionKindInteger),
        RangeOptionBlock(IntegerOption::TypeId, 61, 9, 30, current ? 0 : 10, 90, OptionKindInteger),
        RangeOptionBlock(IntegerOption::TypeId, 62, 10, 0, 0, 20, kindOr(OptionKindInteger)),
        RangeOptionBlock(RangeOption::TypeId, 63, 11, 0, -10, 10, kindOr(OptionKindNumber), UnitKindLength),
        RangeOptionBlock(RangeOption::TypeId, 64, 12, 0, -10, 10, kindOr(OptionKindNumber), UnitKindLength),
        ChoiceOptionBlock(67, 13, 0, {65, 66}, OptionKindChoice),
        ChoiceOptionBlock(72, 14, 0, {65, 66}, kindOr(OptionKindChoice)),
    };
    // Six options, 15 to 20, bring the record to 21. Options 16 and 17 are inactive from the start
    // in this pattern, and option 18 is a block of another type that holds just the common option
    // fields.
    if (current) {
        o.push_back(ChoiceOptionBlock(1784, 15, 0, {2009, 2625}, OptionKindChoice));
        o.push_back(ChoiceOptionBlock(16, 16, 0, {1123, 4219, 4220, 1124}, hidden));
        o.push_back(ChoiceOptionBlock(16, 17, 0, {4238, 4239, 4240}, hidden));
        o.push_back(Block(OptionClass13737::TypeId, {OptionFields(62, 18, 0, OptionKindFurther, 0)}));
        o.push_back(ChoiceOptionBlock(3879, 19, 0, {65, 66, 1508}, OptionKindChoice));
        o.push_back(ChoiceOptionBlock(4307, 20, 0, {65, 66}, OptionKindChoice));
    }
    return o;
}

// The offset taper of cheeks and wrappers: set 1 had seven dimensions and six options; W2's percentage came
// with set 2, the offset's reference edge with 3, the slope angle with 4, the side lengths with 5 and the
// length-or-angle choice with 6. Every upgrade hides options 0 to 2, makes the notch sizes optional and
// lets W2 be not given.
std::vector<Bytes> OffsetTaperParameters(bool current)
{
    std::vector<Bytes> p = {LengthParameter(208, 0, 400),
                            LengthParameter(1, 1, 200),
                            LengthParameter(210, 2, 600, current ? std::vector<int32_t>{553} : std::vector<int32_t>{}),
                            LengthParameter(120, 3, 1000),
                            LengthParameter(119, 4, 100),
                            LengthParameter(77, 5, 100),
                            LengthParameter(212, 6, 200)};
    // The side lengths 8 and 9 repeat labels 119 and 77 of dimensions 4 and 5 and start at the
    // special value, so they count as not given. The angle in dimension 7 starts at a plain 0.
    if (current) {
        p.push_back(RecordPlain(3, 7, 0));
        p.push_back(LengthParameter(119, 8, SpecialValueBase, {70, 3973}));
        p.push_back(LengthParameter(77, 9, SpecialValueBase, {70, 3973}));
    }
    return p;
}

std::vector<Bytes> OffsetTaperOptions(bool current)
{
    const int32_t hidden = OptionKindInactive;
    // As in the bend's options, a hidden option keeps its data and changes its kind. Here this
    // applies to options 0 to 2; option 5 is the same in both records.
    auto kindOr = [&](int32_t kind) { return current ? hidden : kind; };
    const double notch = current ? SpecialValueBase : -1;
    const std::vector<int32_t> optional = current ? std::vector<int32_t>{553} : std::vector<int32_t>{};
    std::vector<Bytes> o = {
        ChoiceOptionBlock(966, 0, 0, {3, 967}, kindOr(OptionKindChoice)),
        RangeOptionBlock(RangeOption::TypeId, 57, 1, 0, -10, 10, kindOr(OptionKindNumber), UnitKindLength),
        RangeOptionBlock(RangeOption::TypeId, 56, 2, 0, -10, 10, kindOr(OptionKindNumber)),
        RangeOptionBlock(RangeOption::TypeId, 58, 3, notch, current ? 0 : -2, 100, OptionKindNumber,
                         UnitKindLengthOrCode, optional),
        RangeOptionBlock(RangeOption::TypeId, 59, 4, notch, current ? 0 : -2, 100, OptionKindNumber,
                         UnitKindLengthOrCode, optional),
        RangeOptionBlock(RangeOption::TypeId, 106, 5, 30, 10, 80, OptionKindNumber),
    };
    // Option 6 is a percentage from 20 to 500 that starts at its special value, named by text 44.
    // Options 7 and 8 are written as inactive for pattern 1.
    if (current) {
        o.push_back(RangeOptionBlock(RangeOption::TypeId, 3214, 6, SpecialValueBase, 20, 500, OptionKindNumber,
                                     UnitKindPlain, {44}));
        o.push_back(ChoiceOptionBlock(967, 7, 0, {3318, 3320}, hidden));
        o.push_back(ChoiceOptionBlock(42, 8, 0, {120, 3}, hidden));
    }
    return o;
}

// The double transition's first set is its current one: nineteen lengths (the heels with special value
// 553), the notch sizes optional, the angles, the two depth measures and one radius for all heels.
Bytes DoubleTransitionRecord()
{
    // Labels and values run in parallel, and the index is the dimension number. The loop's bound
    // of 19 has to change together with both tables.
    const int32_t labels[] = {208,  209,  210,  211, 3393, 3394, 1704, 1703, 3395, 119,
                              77,   3396, 3397, 3398, 3399, 3400, 3401, 3402, 3403};
    const double values[] = {400, 400, 300, 200, 300, 200, 800, 800, 800, 50,
                             50,  300, 100, 300, 100, 200, 100, 200, 100};
    std::vector<Bytes> p;
    // Dimensions 15 to 18, labels 3400 to 3403, are the heels that take special value 553. The
    // first fifteen get an empty list.
    for (int32_t n = 0; n < 19; ++n)
        p.push_back(
            LengthParameter(labels[n], n, values[n], n >= 15 ? std::vector<int32_t>{553} : std::vector<int32_t>{}));
    const std::vector<int32_t> measures = {3318, 3319, 3320, 3321};
    const std::vector<Bytes> o = {
        RangeOptionBlock(RangeOption::TypeId, 58, 0, SpecialValueBase, 0, 100, OptionKindNumber, UnitKindLengthOrCode,
                         {553}),
        RangeOptionBlock(RangeOption::TypeId, 59, 1, SpecialValueBase, 0, 100, OptionKindNumber, UnitKindLengthOrCode,
                         {553}),
        RangeOptionBlock(IntegerOption::TypeId, 60, 2, 30, 10, 60, OptionKindInteger),
        RangeOptionBlock(IntegerOption::TypeId, 61, 3, 30, 10, 90, OptionKindInteger),
        ChoiceOptionBlock(3397, 4, 3, measures, OptionKindChoice),
        ChoiceOptionBlock(3399, 5, 3, measures, OptionKindChoice),
        ChoiceOptionBlock(3404, 6, 0, {65, 66}, OptionKindChoice),
    };
    return ItemFile(ItemClass1291::TypeId, 1, 1, p, o);
}

// One upgrade to check: the bytes of an older record, the bytes expected after the upgrade, and
// the set number the item must report. The name is used both for the files and for the failure
// messages, so it has to be unique and fit for a file name.
struct UpgradeRecordCase {
    const char* name;
    Bytes older;
    Bytes current;
    int32_t version;
};

std::vector<UpgradeRecordCase> UpgradeRecordCases()
{
    const int32_t upright = ItemClass1256::UprightPattern;
    // One expected record serves sets 1 and 2 of pattern 1, so an upgrade over two steps and one
    // over a single step must end in the same bytes.
    const Bytes inclined = ItemFile(1256, 1, 3, InclinedParameters(1, 3), {InclinationRun(1)});
    const Bytes uprightCurrent = ItemFile(1256, upright, 3, InclinedParameters(upright, 3), {InclinationRun(upright)});
    // Outside class 1005 the expected records carry their set number as a literal. When such a
    // class gets a further set, its case fails until the builder and the number are extended.
    // Class 1291 passes the same record twice: with a single set, reading and writing must change
    // nothing.
    return {
        {"1005-version-1", ItemFile(1005, 1, 1, BendParameters(false), BendOptions(false)),
         ItemFile(1005, 1, ItemClass1005::CurrentVersion, BendParameters(true), BendOptions(true)),
         ItemClass1005::CurrentVersion},
        {"1219-version-1", ItemFile(1219, 1, 1, OffsetTaperParameters(false), OffsetTaperOptions(false)),
         ItemFile(1219, 1, 6, OffsetTaperParameters(true), OffsetTaperOptions(true)), 6},
        {"1289-version-1", ItemFile(1289, 1, 1, HumpParameters(false), {}),
         ItemFile(1289, 1, 2, HumpParameters(true), {ChoiceOptionBlock(67, 0, 0, {65, 66}, OptionKindChoice)}),
         ItemClass1289::CurrentVersion},
        {"1256-version-1", ItemFile(1256, 1, 1, InclinedParameters(1, 1), {}), inclined, ItemClass1256::CurrentVersion},
        {"1256-version-2", ItemFile(1256, 1, 2, InclinedParameters(1, 2), {}), inclined, ItemClass1256::CurrentVersion},
        {"1256-321-version-1", ItemFile(1256, upright, 1, InclinedParameters(upright, 1), {}), uprightCurrent,
         ItemClass1256::CurrentVersion},
        {"1308-153-version-1", ItemFile(1308, 153, 1, OpeningsTaperParameters(false), OpeningsTaperOptions()),
         ItemFile(1308, 153, 2, OpeningsTaperParameters(true), OpeningsTaperOptions()), ItemClass1308::CurrentVersion},
        {"1353-version-1", ItemFile(1353, 1, 1, FlangedBoxParameters(false), {}),
         ItemFile(1353, 1, 2, FlangedBoxParameters(true),
                  {RangeOptionBlock(RangeOption::TypeId, 105, 0, 0, 0, 100, OptionKindNumber),
                   RangeOptionBlock(IntegerOption::TypeId, 106, 1, 0, 0, 90, OptionKindInteger)},
                  0, 1),
         ItemClass1353::CurrentVersion},
        {"1291-version-1", DoubleTransitionRecord(), DoubleTransitionRecord(), 1},
    };
}

// Gives null when the archive reports a failure, and the item read so far is then deleted with its
// pointer. The item is not calculated yet, so it still has the stored set. The move is needed
// because an operand of the conditional operator is not moved from by itself.
std::unique_ptr<Item> ReadRecordItem(const std::string& path)
{
    Archive archive(path.c_str(), ArchiveRead);
    std::unique_ptr<Item> item(archive.readObjectAs<Item>());
    return archive.failed() ? nullptr : std::move(item);
}

TEST_F(RectangularRecordsTest, OlderSetsUpgradeToTheCurrentRecordByteForByte)
{
    // The result is ignored because the call also fails when the folder exists from an earlier
    // run. It creates only the last folder of the path, so the parent has to be there already.
    CreateDirectoryA(RecordsFolder().c_str(), nullptr);
    for (const UpgradeRecordCase& c : UpgradeRecordCases()) {
        // Four files are left per case: the older record, the expected one, the upgraded item
        // written again, and, with the ending .made, a new item. They are not deleted, so a
        // failure can be examined byte by byte.
        const std::string older = RecordsFolder() + c.name + ".bin", golden = RecordsFolder() + c.name + ".golden",
                          written = RecordsFolder() + c.name + ".rewritten";
        archivetest::WriteFileBytes(older, c.older);
        archivetest::WriteFileBytes(golden, c.current);
        std::unique_ptr<Item> item = ReadRecordItem(older);
        ASSERT_NE(item, nullptr) << c.name;
        // The calculation is what brings the parameters up to date; writing before it would store
        // the older set again.
        item->ensureCalculated();
        EXPECT_EQ(item->parameterSetVersion, c.version) << c.name;
        {
            // The block ends the archive's life before the file is read back. close is checked as
            // well, since data can still fail to reach the file after writeObject has succeeded.
            // These assertions end the whole test, so later cases do not run.
            Archive archive(written.c_str(), ArchiveWrite);
            ASSERT_EQ(archive.writeObject(item.get()), 1) << c.name;
            ASSERT_EQ(archive.close(), 1) << c.name;
        }
        EXPECT_EQ(archivetest::ReadFileBytes(written), c.current.v) << c.name;

        // The current record calculates to itself, and a new item of the class writes it.
        std::unique_ptr<Item> current = ReadRecordItem(golden);
        ASSERT_NE(current, nullptr) << c.name;
        current->ensureCalculated();
        EXPECT_EQ(current->parameterSetVersion, c.version) << c.name;
        int count = 0;
        const ItemClassEntry* rows = ItemClassTable(count);
        std::unique_ptr<Item> fresh;
        // Takes the first row of the same class that has a factory. The pattern number comes from
        // the upgraded item, so class 1308 is made with pattern 153 and class 1256 once with 1 and
        // once with the upright pattern.
        for (int i = 0; i < count && !fresh; ++i)
            if (rows[i].classId == item->classId() && rows[i].factory)
                fresh.reset(rows[i].factory(item->patternNumber));
        ASSERT_NE(fresh, nullptr) << c.name;
        fresh->ensureCalculated();
        const std::string made = RecordsFolder() + c.name + ".made";
        {
            Archive archive(made.c_str(), ArchiveWrite);
            ASSERT_EQ(archive.writeObject(fresh.get()), 1) << c.name;
            ASSERT_EQ(archive.close(), 1) << c.name;
        }
        // This ties the defaults of a new item to the upgraded old record: a default changed in a
        // class, say the flanged box's width of 400, fails here even when the upgrade itself still
        // works.
        EXPECT_EQ(archivetest::ReadFileBytes(made), c.current.v) << c.name;
    }
}

} // namespace
} // namespace itemtest
