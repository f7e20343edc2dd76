// The older estimating database: estimates read item by item across their numbered item files, and the
// cost group files read into time records and supplier items. The fixtures come from
// make_estimate_fixtures.py, which writes them by the fixed layouts with Python's struct.

#include "costing/imports/CostrunImport.h"

#include "costing/imports/tests/LegacyImportTestKit.h"
#include "jobs/JobItem.h"
#include "tables/materials/SupplierTable.h"
#include "tables/materials/TimeTable.h"

#include <gtest/gtest.h>

#include <memory>

namespace {

using legacytest::Fixture;

// Reads the fixtures through the header reader and the group import, and compares the resulting
// job items, time records and supplier items with known values. The estimate tests open a header
// together with a database folder and pull items until the reader answers false. The group test
// passes one folder and a mode, which decides whether a time table or the supplier table is
// filled. The settings test saves through one object and loads through another.
class CostrunImportTest : public legacytest::LegacyImportTest {
protected:
    // One folder serves for both the header and the database here; the short-header test needs two
    // different ones and so calls OpenCostrunHdrFile directly.
    std::unique_ptr<CostrunHdrFile> open(const char* name)
    {
        const std::string folder = Fixture("estimate");
        return OpenCostrunHdrFile((folder + "/" + name).c_str(), folder.c_str(), true);
    }
};

TEST_F(CostrunImportTest, AnEstimateGoesOnIntoItsNextItemFile)
{
    std::unique_ptr<CostrunHdrFile> hdr = open("EST.HDR");
    ASSERT_TRUE(hdr && hdr->hasReader());
    // The items read collect in hdr->items, so the loop needs no body; the first false ends it.
    while (hdr->readNextItem()) {
    }
    ASSERT_EQ(hdr->items.size(), 3u);
    const JobItem& duct = *hdr->items[0];
    EXPECT_STREQ(duct.itemName.c_str(), "DUCT1");
    EXPECT_STREQ(duct.extraText.c_str(), "Main run");
    EXPECT_EQ(duct.quantity, 2) << "2.9 truncated";
    EXPECT_EQ(duct.partFileNumber, 1);
    // Two numbers combine as first * 60 + second - 60: 2 and 5 give 65, while the next record's 0
    // and 3 give -57, so the result can be negative.
    EXPECT_EQ(duct.patternNumber, 2 * 60 + 5 - 60);
    EXPECT_EQ(duct.costState, 1);
    EXPECT_EQ(duct.categoryBits, 32);
    EXPECT_EQ(duct.estimateImport, 1);
    EXPECT_EQ(duct.material, 0) << "GALV 0.8";
    EXPECT_EQ(duct.gauge, 0);
    EXPECT_DOUBLE_EQ(duct.extraFabricationTime, 12.5);
    EXPECT_DOUBLE_EQ(duct.extraErectionTime, 4.0);
    ASSERT_EQ(duct.legacyDimensions.size(), 3u);
    EXPECT_DOUBLE_EQ(duct.legacyDimensions[2], 300);
    // Pairs of slot index and expected value, the index cast back from double below. Index 4 is
    // left out, so the test says nothing about that slot.
    const double slots[][2] = {{0, 10}, {1, 1.5}, {2, 7.25}, {3, 20}, {5, 30}};
    for (const auto& slot : slots) {
        EXPECT_DOUBLE_EQ(duct.attachmentParameters.slots[int(slot[0])].value, slot[1]);
        EXPECT_EQ(duct.attachmentParameters.slots[int(slot[0])].locked, 1);
    }

    // The second record has no name and numbers outside the tables: its position, and nothing read
    // from beyond the header or the description.
    const JobItem& unnamed = *hdr->items[1];
    // The fallback name is the position counted from 1, so the item at index 1 is called "2".
    EXPECT_STREQ(unnamed.itemName.c_str(), "2");
    EXPECT_EQ(unnamed.material, -1);
    EXPECT_EQ(unnamed.gauge, -1);
    EXPECT_EQ(unnamed.patternNumber, 0 * 60 + 3 - 60);
    // The problem is collected in the list and not shown, which is why the test can still expect
    // no messages at its end.
    ASSERT_EQ(hdr->problems().size(), 1u);

    const JobItem& bend = *hdr->items[2];
    EXPECT_STREQ(bend.itemName.c_str(), "BEND");
    EXPECT_EQ(bend.partFileNumber, 2);
    EXPECT_EQ(bend.gauge, 1) << "GALV 1.0";
    EXPECT_TRUE(messages.shown().empty()) << (messages.shown().empty() ? "" : messages.shown()[0].text);
}

TEST_F(CostrunImportTest, AShortHeaderIsReportedAndReadsNothing)
{
    const std::string folder = Fixture("costrun");
    std::unique_ptr<CostrunHdrFile> hdr =
        OpenCostrunHdrFile((folder + "/SHORT.HDR").c_str(), Fixture("estimate").c_str(), true);
    ASSERT_TRUE(hdr);
    EXPECT_FALSE(hdr->hasReader());
    EXPECT_FALSE(hdr->readNextItem());
    EXPECT_TRUE(hdr->items.empty());
    EXPECT_EQ(messages.shown().size(), 2u) << "the reader's word and the import's";

    // This call gives null and one more message, while the short header gave an object without a
    // reader. A caller therefore has to test both, as the first test does.
    EXPECT_EQ(OpenCostrunHdrFile(Fixture("estimate/NONE.HDR").c_str(), "", true), nullptr);
    EXPECT_EQ(messages.shown().size(), 3u);
}

TEST_F(CostrunImportTest, GroupFilesBecomeTimeRecordsAndSupplierItems)
{
    const std::string folder = Fixture("estimate");
    TimeTable fabrication, installation;
    SupplierTable suppliers;
    std::vector<String> problems;
    EXPECT_TRUE(ImportCostrunGroups(folder.c_str(), &fabrication, nullptr, CostrunFabricationTimes, &problems));
    // The all-zero table adds nothing.
    ASSERT_EQ(fabrication.count(false), 1);
    // Records are numbered from 1, but the rows, columns and cells inside them from 0.
    const TimeRecord& straights = fabrication.record(1);
    EXPECT_STREQ(straights.name.c_str(), "DUCTWORK: Straights");
    ASSERT_EQ(straights.values.rowCount(), 2);
    EXPECT_DOUBLE_EQ(straights.values.rowKey(0), 100);
    EXPECT_DOUBLE_EQ(straights.values.rowKey(1), 300);
    EXPECT_DOUBLE_EQ(straights.values.cell(0, 1), 4.0);
    EXPECT_EQ(straights.rowKind, 2);

    EXPECT_TRUE(ImportCostrunGroups(folder.c_str(), &installation, nullptr, CostrunInstallationTimes, &problems));
    ASSERT_EQ(installation.count(false), 3);
    EXPECT_STREQ(installation.record(2).name.c_str(), "GRILLES: Grille A");
    EXPECT_EQ(installation.record(2).values.rowCount(), 1);
    const TimeRecord& dampers = installation.record(3);
    EXPECT_STREQ(dampers.name.c_str(), "2D GROUP #1: DAMPERS");
    EXPECT_EQ(dampers.values.columnCount(), 2);
    EXPECT_EQ(dampers.values.rowCount(), 1);
    // The column comes first: with two columns and one row, cell(1, 0) is the second column of the
    // only row.
    EXPECT_DOUBLE_EQ(dampers.values.cell(1, 0), 2.0);

    EXPECT_TRUE(ImportCostrunGroups(folder.c_str(), nullptr, &suppliers, CostrunSuppliers, &problems));
    // The 2-D group whose column keys are all 0 adds nothing; the missing file is skipped.
    ASSERT_EQ(suppliers.count(false), 2);
    // A supplier keeps the group name and its item the code "Grille A", where the time record
    // joined both into "GRILLES: Grille A".
    const Supplier& grilles = suppliers.record(1);
    EXPECT_STREQ(grilles.name.c_str(), "GRILLES");
    ASSERT_EQ(grilles.itemSlots(), 1);
    EXPECT_STREQ(grilles.itemOrNull(1)->code.c_str(), "Grille A");
    EXPECT_EQ(grilles.itemOrNull(1)->table(0).rowCount(), 2);
    EXPECT_EQ(grilles.itemOrNull(1)->rowKind, 13);
    const Supplier& block = suppliers.record(2);
    EXPECT_STREQ(block.name.c_str(), "2D GROUP #1");
    ASSERT_EQ(block.itemSlots(), 1);
    EXPECT_EQ(block.itemOrNull(1)->columnKind, 14);
    EXPECT_TRUE(problems.empty());

    // No description file: nothing at all.
    TimeTable none;
    EXPECT_FALSE(ImportCostrunGroups(Fixture("costrun/none").c_str(), &none, nullptr, CostrunFabricationTimes));
    EXPECT_EQ(none.count(true), 0);
}

TEST_F(CostrunImportTest, SettingsAreStoredInTheDatabaseFolder)
{
    CostrunSettings settings;
    settings.estimatesFolder = "C:/EST";
    settings.databaseFolder = "C:/COSTRUN";
    // This fixture has no SetUp of its own, so the settings are registered here, ahead of the
    // first save.
    RegisterCostrunSettings();
    ASSERT_TRUE(settings.save());
    // Loading into a fresh object shows that the values come from storage and not from the object
    // that saved them.
    CostrunSettings read;
    ASSERT_TRUE(read.load());
    EXPECT_STREQ(read.estimatesFolder.c_str(), "C:/EST");
    EXPECT_STREQ(read.databaseFolder.c_str(), "C:/COSTRUN");
}

}  // namespace
