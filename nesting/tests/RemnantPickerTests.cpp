// Remnant picking: which stored remnant is offered for a material, gauge and stock value, the names tried
// in a run, files changed or removed by another workstation, and a picked sheet taking its copy.

#include "nesting/RemnantPicker.h"
#include "nesting/tests/RemnantTestKit.h"

#include <windows.h>

namespace nesttest {
namespace {

class RemnantPickerTest : public RemnantStoreTest {
protected:
    void SetUp() override
    {
        RemnantStoreTest::SetUp();
        // Steel 1.0 (material 1, gauge 0): two usable remnants, one out of stock, one of a thickness
        // not asked for; and a namesake spelt in lower case.
        storeRemnant("A30", 1, 0, 30, 1);
        storeRemnant("B45", 1, 0, 45, 2);
        storeRemnant("C10", 1, 0, 10, 0);
        storeRemnant("D15", 1, 1, 15, 1);
        MaterialsOf(*db)->addMaterial(materialtest::MakeMaterial("steel", {{1.0}}));
        storeRemnant("E05", 2, 0, 5, 1);
    }
    String offered(double stockValue) { return FileNamePart(picker.findRemnantFile(1, 0, stockValue).c_str(), false); }
    // Another workstation's write: new contents, a later write time.
    void rewrite(const char* name, double used)
    {
        storeRemnant(name, 1, 0, used, 1);
        HANDLE file = CreateFileA(remnantPath(name).c_str(), FILE_WRITE_ATTRIBUTES, FILE_SHARE_READ, nullptr,
                                  OPEN_EXISTING, 0, nullptr);
        ASSERT_NE(file, INVALID_HANDLE_VALUE);
        FILETIME later;
        GetSystemTimeAsFileTime(&later);
        ULARGE_INTEGER t{{later.dwLowDateTime, later.dwHighDateTime}};
        t.QuadPart += 36000000000ull;   // an hour on
        later = {t.LowPart, t.HighPart};
        SetFileTime(file, nullptr, nullptr, &later);
        CloseHandle(file);
    }

    RemnantPicker picker;
};

TEST_F(RemnantPickerTest, OffersTheMostUsedRemnantBelowTheStockValue)
{
    const struct {
        double stockValue;
        const char* expected;
    } cases[] = {
        {50, "B45.rem"},
        {40, "A30.rem"},
        {30, "A30.rem"},   // within ten tolerances below 30 + t
        {29, ""},          // C10 has no copy left, and the lower-case namesake is another material
        {0, ""},
    };
    for (const auto& c : cases)
        EXPECT_STREQ(offered(c.stockValue).c_str(), c.expected) << c.stockValue;
    EXPECT_STREQ(FileNamePart(picker.findRemnantFile(1, 1, 50).c_str(), false).c_str(), "D15.rem");
    EXPECT_STREQ(FileNamePart(picker.findRemnantFile(2, 0, 50).c_str(), false).c_str(), "E05.rem");

    EXPECT_EQ(picker.addTried("B45"), 1);
    EXPECT_STREQ(offered(50).c_str(), "A30.rem");
    picker.clearTried();
    EXPECT_STREQ(offered(50).c_str(), "B45.rem");
}

TEST_F(RemnantPickerTest, FollowsTheFolderBetweenSearches)
{
    EXPECT_STREQ(offered(50).c_str(), "B45.rem");
    EXPECT_EQ(picker.records.count(), 5);
    rewrite("A30", 48);
    EXPECT_STREQ(offered(50).c_str(), "A30.rem") << "the changed file is read again";
    ASSERT_TRUE(DeleteFileA(remnantPath("A30").c_str()));
    EXPECT_STREQ(offered(50).c_str(), "B45.rem");
    EXPECT_EQ(picker.records.count(), 4);
}

// Each pick takes a copy; a remnant whose copies are gone is tried and skipped.
TEST_F(RemnantPickerTest, PickedSheetsTakeTheirCopy)
{
    std::unique_ptr<Sheet> first(PickRemnantSheet(picker, 1, 0, 50));
    ASSERT_NE(first, nullptr);
    EXPECT_STREQ(first->sourceRemnantName.c_str(), "B45");
    EXPECT_EQ(first->remnantTaken, 1);
    std::unique_ptr<Sheet> second(PickRemnantSheet(picker, 1, 0, 50));
    ASSERT_NE(second, nullptr);
    EXPECT_STREQ(second->sourceRemnantName.c_str(), "B45");
    EXPECT_EQ(stock("B45").count, 0);
    std::unique_ptr<Sheet> third(PickRemnantSheet(picker, 1, 0, 50));
    ASSERT_NE(third, nullptr);
    EXPECT_STREQ(third->sourceRemnantName.c_str(), "A30");
    EXPECT_EQ(PickRemnantSheet(picker, 1, 0, 50), nullptr);
}

} // namespace
} // namespace nesttest
