// The stored record of 1226: the first parameter set (bytes built by hand) brought through the sixteen steps
// writes what a new item of the same pattern writes, and that record reads back to itself.

#include "items/branches/ItemClass1226.h"
#include "items/branches/tests/BranchTestKit.h"

#include "foundation/Archive.h"
#include "items/model/tests/ItemRecordKit.h"
#include "items/model/tests/ItemTestKit.h"

#include <memory>
#include <string>

namespace itemtest {
namespace {

class Record1226Test : public BranchItemTest {
protected:
    void SetUp() override
    {
        BranchItemTest::SetUp();
        CreateDirectoryA(folder().c_str(), nullptr);
    }
    static std::string folder() { return std::string(BINARY_DIR) + "/items/branches/golden/"; }
    static std::vector<uint8_t> written(Item& item, const std::string& path)
    {
        {
            Archive archive(path.c_str(), ArchiveWrite);
            EXPECT_EQ(archive.writeObject(&item), 1);
            EXPECT_EQ(archive.close(), 1);
        }
        return archivetest::ReadFileBytes(path);
    }
    static std::unique_ptr<Item> read(const std::string& path)
    {
        Archive archive(path.c_str(), ArchiveRead);
        std::unique_ptr<Item> item(archive.readObjectAs<Item>());
        EXPECT_FALSE(archive.failed());
        return item;
    }
};

// The first set: the main block, two branch groups and the main's pieces and three further seams.
Bytes VersionOne1226(int pattern)
{
    struct Place {
        int32_t label;
        double value;
        int32_t unitKind;
    };
    const Place places[] = {{1087, 300, UnitKindLength}, {1089, 700, UnitKindLength}, {119, 50, UnitKindLength},
                            {77, 50, UnitKindLength},    {1088, 200, UnitKindLength}, {1090, 50, UnitKindLength},
                            {3, 45, UnitKindPlain},      {1048, 200, UnitKindLength}, {967, 0, UnitKindLength},
                            {1091, 90, UnitKindPlain},   {1047, 50, UnitKindLength}, {1088, 200, UnitKindLength},
                            {1090, 50, UnitKindLength},  {3, 45, UnitKindPlain},      {1048, 200, UnitKindLength},
                            {967, 0, UnitKindLength},    {1091, 270, UnitKindPlain},  {1047, 50, UnitKindLength}};
    std::vector<Bytes> parameters;
    for (int n = 0; n < 18; ++n)
        parameters.push_back(LengthParameter(places[n].label, n, places[n].value, {}, ParameterInput, places[n].unitKind));
    const std::vector<Bytes> options = {
        ChoiceOptionBlock(1127, 0, 1, {1131, 990, 991, 1125, 992}, OptionKindChoice),
        ChoiceOptionBlock(1126, 1, 1, {1132, 990, 991, 1125, 992}, OptionKindChoice),
        RangeOptionBlock(RangeOption::TypeId, 1128, 2, 0, 0, 360, OptionKindNumber),
        RangeOptionBlock(RangeOption::TypeId, 1129, 3, 0, 0, 360, OptionKindNumber),
        RangeOptionBlock(RangeOption::TypeId, 1130, 4, 0, 0, 360, OptionKindNumber)};
    return ItemFile(ItemClass1226::TypeId, pattern, 1, parameters, options);
}

TEST_F(Record1226Test, FirstSetUpgradesToWhatANewItemWrites)
{
    for (int pattern : {1, 42, 160, 392, 830, 875}) {
        const std::string stem = folder() + "1226-" + std::to_string(pattern);
        archivetest::WriteFileBytes(stem + "-version-1.bin", VersionOne1226(pattern));
        std::unique_ptr<Item> older = read(stem + "-version-1.bin");
        ASSERT_NE(dynamic_cast<ItemClass1226*>(older.get()), nullptr);
        older->ensureCalculated();
        EXPECT_EQ(older->parameterSetVersion, ItemClass1226::CurrentVersion);
        EXPECT_EQ(older->parameters.count(), 147);
        EXPECT_EQ(older->options.count(), 24);
        ItemClass1226 fresh(pattern);
        fresh.ensureCalculated();
        const std::vector<uint8_t> upgraded = written(*older, stem + "-upgraded.bin");
        EXPECT_EQ(upgraded, written(fresh, stem + "-new.bin")) << pattern;

        // The current record reads and calculates to the same bytes.
        std::unique_ptr<Item> again = read(stem + "-upgraded.bin");
        ASSERT_NE(again, nullptr);
        again->ensureCalculated();
        EXPECT_EQ(written(*again, stem + "-again.bin"), upgraded) << pattern;
    }
}

} // namespace
} // namespace itemtest
