// The stored records of the flat-oval straight, the sections on one sheet, the end caps and the mitred
// Y-piece: each class's
// first record (built by hand from the layouts) read and brought up to date, written again and compared
// with the current record built by hand; both go to files that CTest compares with cmp.

#include "items/model/tests/ItemRecordKit.h"
#include "items/round/ItemClass1232.h"
#include "items/round/ItemClass1254.h"
#include "items/round/ItemClass1258.h"
#include "items/round/ItemClass1277.h"
#include "items/round/ItemClass1304.h"
#include "items/round/ItemClass1324.h"
#include "items/round/tests/RoundTestKit.h"

#include <memory>
#include <string>

namespace itemtest {
namespace {

const std::vector<int32_t> CapSizeMeasureChoices = {113, 114, 115};
const std::vector<int32_t> CapNoYes = {65, 66};

Bytes CapChoice(int32_t label, int32_t n, const std::vector<int32_t>& choices, int32_t kind = OptionKindChoice)
{
    return ChoiceOptionBlock(label, n, 0, choices, kind);
}

Bytes CapHiddenLength(int32_t label, int32_t n, int32_t unitKind = UnitKindLength)
{
    return LengthParameter(label, n, 0, {}, ParameterHidden, unitKind);
}

// One class's two records and what the first becomes.
struct CapRecordCase {
    const char* name;
    int32_t classId;
    int32_t version;
    Bytes first;
    Bytes current;
    int parameters;
    int options;
};

// 1277 pattern 1: option 4 (the extra width) arrives hidden, the unit's choices become the millimetre and
// the metre, the width and height take their oval labels.
CapRecordCase OvalStraightRecords()
{
    const std::vector<Bytes> sizes = {LengthParameter(120, 2, 1000), LengthParameter(119, 3, 25),
                                      LengthParameter(77, 4, 25)};
    std::vector<Bytes> first = {LengthParameter(50, 0, 250), LengthParameter(1, 1, 150)};
    std::vector<Bytes> current = {LengthParameter(2346, 0, 250), LengthParameter(2347, 1, 150)};
    first.insert(first.end(), sizes.begin(), sizes.end());
    current.insert(current.end(), sizes.begin(), sizes.end());
    const std::vector<Bytes> options = {CapChoice(1127, 0, {990, 991, 992}), CapChoice(98, 1, {160, 2346, 2347}),
                                        CapChoice(112, 2, CapSizeMeasureChoices), CapChoice(2515, 3, {1419, 1421})};
    std::vector<Bytes> currentOptions = options;
    currentOptions.push_back(RangeOptionBlock(RangeOption::TypeId, 3568, 4, 0, 0, 100, OptionKindInactive));
    return {"1277", ItemClass1277::TypeId, ItemClass1277::CurrentVersion, ItemFile(1277, 1, 1, first, options),
            ItemFile(1277, 1, 2, current, currentOptions), 5, 5};
}

// 1324 with two sections: one parameter set, read and written as it is, its count in the class ints.
CapRecordCase SectionsRecords()
{
    const Bytes record = ItemFile(1324, 1, 1,
                                  {LengthParameter(76, 0, 400), LengthParameter(120, 1, 200), LengthParameter(120, 2, 300)},
                                  {CapChoice(112, 0, CapSizeMeasureChoices),
                                   RangeOptionBlock(RangeOption::TypeId, 109, 1, 0, 0, 100, OptionKindNumber,
                                                    UnitKindPlain, {}, 1),
                                   RangeOptionBlock(IntegerOption::TypeId, 110, 2, 4, 1, 99, OptionKindInteger)},
                                  0, 0, {2});
    return {"1324", ItemClass1324::TypeId, 1, record, record, 3, 3};
}

// 1232 pattern 127 (the perforated plate): the corner options and the switch hidden, the rim hidden, the
// hole grid added with its counts not given by default shown by [553], the ONorm area hidden.
CapRecordCase PlateRecords()
{
    const Bytes cornerAngle = RangeOptionBlock(IntegerOption::TypeId, 106, 0, 90, 10, 90, OptionKindInteger);
    const Bytes growth = RangeOptionBlock(RangeOption::TypeId, 149, 1, 0, -100, 100, OptionKindNumber, UnitKindPlain,
                                          {}, 1);
    const Bytes extend = CapChoice(1383, 2, CapNoYes, OptionKindInactive);
    const Bytes first = ItemFile(1232, 127, 1,
                                 {LengthParameter(50, 0, 600), LengthParameter(1, 1, 400), LengthParameter(199, 2, 25)},
                                 {cornerAngle, growth, extend});
    const Bytes current = ItemFile(
        1232, 127, 4,
        {LengthParameter(50, 0, 600), LengthParameter(1, 1, 400), CapHiddenLength(199, 2), LengthParameter(195, 3, 50),
         LengthParameter(196, 4, 50), LengthParameter(204, 5, 100), LengthParameter(205, 6, 100),
         LengthParameter(206, 7, 4, {553}, ParameterInput, UnitKindPlain),
         LengthParameter(207, 8, 6, {553}, ParameterInput, UnitKindPlain), LengthParameter(194, 9, 10)},
        {cornerAngle, growth, extend, PlainOptionBlock(171, 3, 0, OptionKindInactive),
         PlainOptionBlock(171, 4, 0, OptionKindInactive), PlainOptionBlock(171, 5, 0, OptionKindInactive),
         PlainOptionBlock(171, 6, 0, OptionKindInactive), CapChoice(3242, 7, CapNoYes, OptionKindInactive),
         RangeOptionBlock(RangeOption::TypeId, 3123, 8, 0, 0, 100, OptionKindInactive)});
    return {"1232", ItemClass1232::TypeId, ItemClass1232::CurrentVersion, first, current, 10, 9};
}

// 1258: one parameter set, no options.
CapRecordCase HipRecords()
{
    const Bytes record = ItemFile(1258, 1, 1,
                                  {LengthParameter(120, 0, 600), LengthParameter(50, 1, 400), LengthParameter(197, 2, 200),
                                   LengthParameter(3, 3, 45, {}, ParameterInput, UnitKindPlain),
                                   LengthParameter(1047, 4, 50)},
                                  {});
    return {"1258", ItemClass1258::TypeId, 1, record, record, 5, 0};
}

// 1254 pattern 79 (one spigot): the first record had neither options nor the four spigots; the x offset
// is hidden from then on, the rim may be left not given, the four spigots and the dome arrive hidden and
// both size measures hidden.
CapRecordCase RoundCapRecords()
{
    const Bytes first = ItemFile(1254, 79, 1,
                                 {LengthParameter(76, 0, 500), LengthParameter(967, 1, 0), LengthParameter(967, 2, 150),
                                  LengthParameter(76, 3, 100), LengthParameter(1380, 4, 0)},
                                 {});
    std::vector<Bytes> parameters = {LengthParameter(76, 0, 500), CapHiddenLength(967, 1), LengthParameter(967, 2, 150),
                                     LengthParameter(76, 3, 100), LengthParameter(1380, 4, 0, {553})};
    for (int k = 0; k < 4; ++k) {
        parameters.push_back(CapHiddenLength(194, 5 + 4 * k));
        parameters.push_back(CapHiddenLength(1388, 6 + 4 * k, UnitKindPlain));
        parameters.push_back(CapHiddenLength(3365, 7 + 4 * k));
        parameters.push_back(CapHiddenLength(1380, 8 + 4 * k));
    }
    parameters.push_back(CapHiddenLength(197, 21));
    const Bytes current = ItemFile(1254, 79, 4, parameters,
                                   {CapChoice(112, 0, CapSizeMeasureChoices, OptionKindInactive),
                                    CapChoice(1730, 1, CapSizeMeasureChoices, OptionKindInactive)});
    return {"1254", ItemClass1254::TypeId, ItemClass1254::CurrentVersion, first, current, 22, 2};
}

// 1304: one parameter set.
CapRecordCase OvalCapRecords()
{
    const Bytes record = ItemFile(
        1304, 1, 1, {LengthParameter(2346, 0, 600), LengthParameter(2347, 1, 300), LengthParameter(199, 2, 1000)},
        {CapChoice(1380, 0, {990, 991}), CapChoice(112, 1, CapSizeMeasureChoices),
         RangeOptionBlock(RangeOption::TypeId, 3312, 2, 0, 0, 100, OptionKindNumber)});
    return {"1304", ItemClass1304::TypeId, 1, record, record, 3, 3};
}

// 1236: version 1 had the seven dimensions only; version 2 adds the size convention, version 3 the opening's
// angle, and the extensions show the special value's text.
CapRecordCase MitredYRecords()
{
    std::vector<Bytes> first, current;
    const int32_t labels[] = {76, 1477, 1478, 3, 5, 119, 77};
    const double values[] = {200, 50, 50, 45, 50, 50, 50};
    for (int32_t n = 0; n < 7; ++n) {
        const int32_t unit = n == 3 ? UnitKindPlain : UnitKindLength;
        first.push_back(LengthParameter(labels[n], n, values[n], {}, ParameterInput, unit));
        const std::vector<int32_t> special = n >= 4 ? std::vector<int32_t>{553} : std::vector<int32_t>{};
        current.push_back(LengthParameter(labels[n], n, values[n], special, ParameterInput, unit));
    }
    const std::vector<Bytes> options = {CapChoice(112, 0, CapSizeMeasureChoices),
                                        RangeOptionBlock(RangeOption::TypeId, 98, 1, 0, 0, 360, OptionKindNumber)};
    return {"1236", 1236, 3, ItemFile(1236, 1, 1, first, {}), ItemFile(1236, 1, 3, current, options), 7, 2};
}

std::string CapRecordText(const std::vector<uint8_t>& bytes)
{
    return std::string(bytes.begin(), bytes.end());
}

class RoundCapRecordTest : public ItemTest {
protected:
    void SetUp() override
    {
        ItemTest::SetUp();
        InstallRoundClassesOnce();
    }
    static std::string goldenPath(const std::string& name)
    {
        return std::string(BINARY_DIR) + "/items/round/golden/" + name;
    }
    static std::unique_ptr<Item> read(const std::string& path)
    {
        Archive archive(path.c_str(), ArchiveRead);
        std::unique_ptr<Item> item(archive.readObjectAs<Item>());
        EXPECT_FALSE(archive.failed()) << path;
        return item;
    }
};

TEST_F(RoundCapRecordTest, FirstRecordsUpgradeToTheCurrentOnesWhichWriteThemselvesAgain)
{
    CreateDirectoryA(goldenPath("").c_str(), nullptr);
    for (const CapRecordCase& c : {OvalStraightRecords(), SectionsRecords(), PlateRecords(), HipRecords(),
                                   RoundCapRecords(), OvalCapRecords(), MitredYRecords()}) {
        const std::string older = goldenPath(std::string(c.name) + "-version-1.bin");
        const std::string golden = goldenPath(std::string(c.name) + "-current.golden");
        const std::string written = goldenPath(std::string(c.name) + "-current.rewritten");
        archivetest::WriteFileBytes(older, c.first);
        archivetest::WriteFileBytes(golden, c.current);

        std::unique_ptr<Item> item = read(older);
        ASSERT_NE(item, nullptr) << c.name;
        EXPECT_EQ(item->classId(), c.classId) << c.name;
        item->ensureCalculated();
        EXPECT_EQ(item->parameterSetVersion, c.version) << c.name;
        EXPECT_EQ(item->parameters.count(), c.parameters) << c.name;
        EXPECT_EQ(item->options.count(), c.options) << c.name;
        {
            Archive archive(written.c_str(), ArchiveWrite);
            ASSERT_EQ(archive.writeObject(item.get()), 1) << c.name;
            ASSERT_EQ(archive.close(), 1) << c.name;
        }
        EXPECT_EQ(CapRecordText(archivetest::ReadFileBytes(written)), CapRecordText(c.current.v)) << c.name;

        // A current record calculates to itself.
        std::unique_ptr<Item> current = read(golden);
        ASSERT_NE(current, nullptr) << c.name;
        current->ensureCalculated();
        EXPECT_EQ(current->parameterSetVersion, c.version) << c.name;
        EXPECT_EQ(current->parameters.count(), c.parameters) << c.name;
    }
}

} // namespace
} // namespace itemtest
