// The older item files: tagged ".out" items keyword by keyword, 435-byte ".itm" records, the older
// estimate's three files, and files cut short that must be reported rather than read past their end.

#include "costing/imports/LegacyItemFiles.h"

#include "costing/imports/tests/LegacyImportTestKit.h"
#include "foundation/tests/TestKit.h"
#include "jobs/JobHeader.h"
#include "jobs/JobItem.h"
#include "jobs/TaggedTextImporter.h"
#include "tables/components/SeamReference.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

namespace {

using legacytest::Fixture;

class LegacyItemFileTest : public legacytest::LegacyImportTest {};

TEST_F(LegacyItemFileTest, OutHeaderFillsTheJobHeader)
{
    TaggedPartFileReader reader(Fixture("items.out").c_str());
    ASSERT_TRUE(reader.isOpen());
    JobHeader header;
    EXPECT_EQ(reader.readHeader(&header), 1);
    EXPECT_STREQ(header.process.c_str(), "LASER");
    EXPECT_STREQ(header.reference.c_str(), "JOB-42");
    EXPECT_STREQ(header.customerAddress.name.c_str(), "Customer Ltd");
    EXPECT_STREQ(header.companyAddress.name.c_str(), "Our Shop");
    EXPECT_STREQ(header.companyAddress.postalAddress.c_str(), "Line 1\nLine 2\nLine 3");
    for (int i = 0; i < 5; ++i)
        EXPECT_EQ(header.auxValues[i], i + 1);
    EXPECT_EQ(reader.currentItem(), 0);
}

TEST_F(LegacyItemFileTest, OutItemsReadTheirKeywords)
{
    TaggedPartFileReader reader(Fixture("items.out").c_str());
    ASSERT_EQ(reader.readHeader(nullptr), 1);

    // WIRE_GAUGE 26 followed by "REAL" and no GAUGE is a thickness of 26; blank DIMS lines are "no value".
    std::unique_ptr<JobItem> first(reader.readItem(-1));
    ASSERT_TRUE(first);
    EXPECT_STREQ(first->itemNumber.c_str(), "0");
    EXPECT_EQ(first->quantity, 4);
    EXPECT_EQ(first->categoryBits, JobCategoryRectangular);
    EXPECT_STREQ(first->itemName.c_str(), "Reducer");
    EXPECT_EQ(first->material, 1);
    EXPECT_EQ(first->gauge, 0);
    ASSERT_EQ(first->parameterValues.size(), 20u);
    EXPECT_DOUBLE_EQ(first->parameterValues[0], 100);
    EXPECT_DOUBLE_EQ(first->parameterValues[1], 1000000);
    EXPECT_DOUBLE_EQ(first->parameterValues[2], 300);
    EXPECT_DOUBLE_EQ(first->parameterValues[19], 1000000);
    EXPECT_STREQ(first->orderNumber.c_str(), "ORD1");

    // Any other line after it makes 26 a wire gauge number.
    std::unique_ptr<JobItem> second(reader.readItem(-1));
    ASSERT_TRUE(second);
    EXPECT_EQ(second->material, 1);
    EXPECT_EQ(second->gauge, 1);

    // Pattern 998: category 1, the source name and the name from the lines after the pattern number.
    std::unique_ptr<JobItem> flat(reader.readItem(-1));
    ASSERT_TRUE(flat);
    EXPECT_EQ(flat->categoryBits, JobCategoryPartItem);
    EXPECT_STREQ(flat->fileName.c_str(), "SOURCE");
    EXPECT_STREQ(flat->itemName.c_str(), "Flat part");
    EXPECT_EQ(flat->material, 0);
    EXPECT_EQ(flat->gauge, 0);

    // Without PATTERN_NO the three lines after the last keyword are still the name and two skipped.
    std::unique_ptr<JobItem> noPattern(reader.readItem(-1));
    ASSERT_TRUE(noPattern);
    EXPECT_STREQ(noPattern->itemName.c_str(), "Named after");
    EXPECT_EQ(noPattern->categoryBits, JobCategoryNonDuct);
    EXPECT_EQ(noPattern->itemType, ItemTypeModelOnly);
    EXPECT_EQ(noPattern->excludedFromCutting, 1);
}

TEST_F(LegacyItemFileTest, OutSeeksRewindAndACutItemEndsTheFile)
{
    TaggedPartFileReader reader(Fixture("items.out").c_str());
    std::unique_ptr<JobItem> five(reader.readItem(5));
    ASSERT_TRUE(five);
    EXPECT_STREQ(five->itemName.c_str(), "Item five");
    EXPECT_DOUBLE_EQ(five->extraFabricationTime, 1.25);
    EXPECT_EQ(five->insulation.side, InsulationOutside);
    // Item 3 lies behind: the reader starts again from the top and counts.
    std::unique_ptr<JobItem> three(reader.readItem(3));
    ASSERT_TRUE(three);
    EXPECT_STREQ(three->itemNumber.c_str(), "3");
    EXPECT_EQ(reader.currentItem(), 4);

    // Item 6 has no END_ITEM: it comes back without category, and the reader has no position after it.
    std::unique_ptr<JobItem> cut(reader.readItem(6));
    ASSERT_TRUE(cut);
    EXPECT_EQ(cut->categoryBits, 0);
    EXPECT_EQ(reader.currentItem(), -1);
    EXPECT_EQ(reader.readItem(-1), nullptr);
    EXPECT_EQ(reader.readItem(7), nullptr);
}

TEST_F(LegacyItemFileTest, FindKeyStopsAtTheItemEndAndReportsOnlyWhenAsked)
{
    TaggedPartFileReader reader(Fixture("items.out").c_str());
    ASSERT_EQ(reader.seekItem(4), 1);
    EXPECT_EQ(reader.findKey("START_ITEM", false), 1);
    EXPECT_EQ(reader.findKey("TIME", false), 0);   // item 5 has one, item 4 not
    EXPECT_TRUE(messages.shown().empty());
    EXPECT_EQ(reader.findKey("TIME", true), 0);
    ASSERT_EQ(messages.shown().size(), 1u);
    EXPECT_NE(messages.shown()[0].text.find("TIME"), std::string::npos);
    EXPECT_EQ(reader.findKey("PATTERN_NO", false), 1);
}

TEST_F(LegacyItemFileTest, ItmRecordsBecomeJobItems)
{
    ItmFileReader reader(Fixture("three.itm").c_str(), true);
    ASSERT_TRUE(reader.isValid());

    std::unique_ptr<JobItem> duct(reader.readRecord(1));
    ASSERT_TRUE(duct);
    EXPECT_STREQ(duct->itemNumber.c_str(), "B2");
    EXPECT_EQ(duct->patternNumber, 5);
    EXPECT_EQ(duct->quantity, 4);
    EXPECT_EQ(duct->sourceKind, 7);
    EXPECT_EQ(duct->categoryBits, JobCategoryRectangular);
    EXPECT_EQ(duct->itemType, ItemTypeModelOnly);
    EXPECT_EQ(duct->excludedFromCutting, 1);
    EXPECT_EQ(duct->insulation.side, 1);   // 4 taken modulo 3
    EXPECT_DOUBLE_EQ(duct->parameterValues[2], 300);
    EXPECT_EQ(duct->optionValues.size(), 5u);
    EXPECT_DOUBLE_EQ(duct->extraErectionTime, 2.5);
    EXPECT_STREQ(duct->orderNumber.c_str(), "ORD7");
    ASSERT_EQ(duct->seams.count(), 1);
    EXPECT_EQ(duct->seams.at(0)->seamIndex, 1);
    EXPECT_EQ(reader.currentRecord(), 2);

    // Pattern 998: category 1 and neither seams nor attributes, whatever the record holds.
    std::unique_ptr<JobItem> flat(reader.readRecord(0));
    ASSERT_TRUE(flat);
    EXPECT_STREQ(flat->itemNumber.c_str(), "A1");
    EXPECT_EQ(flat->categoryBits, JobCategoryPartItem);
    EXPECT_EQ(flat->seams.count(), 0);
    EXPECT_TRUE(flat->optionValues.empty());
    EXPECT_STREQ(flat->folder.c_str(), "DOSJOB");
    EXPECT_STREQ(flat->pallet.c_str(), "PAL 9");
    EXPECT_EQ(flat->material, 0);
    EXPECT_EQ(flat->gauge, 0);
    EXPECT_TRUE(messages.shown().empty());

    // Past the last record: told once, and the reader stays closed.
    EXPECT_EQ(reader.readRecord(2), nullptr);
    EXPECT_FALSE(reader.isValid());
    EXPECT_EQ(reader.readRecord(0), nullptr);
    ASSERT_EQ(messages.shown().size(), 1u);
    EXPECT_NE(messages.shown()[0].text.find("Past end of file"), std::string::npos);
}

TEST_F(LegacyItemFileTest, EstimateOpensItsThreeFilesAndRefusesShortOnes)
{
    EXPECT_STREQ(CostrunEstimateReader::itemFileName("C:/EST/AB.HDR").c_str(), "C:/EST/ABXXXXXI.000");
    EXPECT_STREQ(CostrunEstimateReader::itemFileName("ABCDEFGH.HDR").c_str(), "ABCDEFGI.000");

    const std::string folder = Fixture("costrun");
    CostrunEstimateReader whole((folder + "/AB.HDR").c_str(), folder.c_str(), true);
    EXPECT_TRUE(whole.isValid());
    EXPECT_EQ(whole.header().size(), 9444u);
    EXPECT_EQ(whole.description().size(), 4965u);
    EXPECT_EQ(whole.recordSize(), 445);
    EXPECT_EQ(whole.readRecord(1), nullptr);
    ASSERT_EQ(whole.lastRecord().size(), 445u);
    EXPECT_EQ(whole.lastRecord()[0], 101);
    EXPECT_TRUE(messages.shown().empty());

    CostrunEstimateReader shortHeader((folder + "/SHORT.HDR").c_str(), folder.c_str(), true);
    EXPECT_FALSE(shortHeader.isValid());
    EXPECT_TRUE(shortHeader.header().empty());
    ASSERT_EQ(messages.shown().size(), 1u);
    EXPECT_NE(messages.shown()[0].text.find("Read past end of file"), std::string::npos);

    // The description file is missing from another folder: the reader stays invalid.
    CostrunEstimateReader noDescription((folder + "/AB.HDR").c_str(), Fixture("").c_str(), false);
    EXPECT_FALSE(noDescription.isValid());
}

TEST_F(LegacyItemFileTest, TheJobsReadOutFilesThroughTheInstalledSource)
{
    InstallLegacyItemReaders();
    auto open = TheLegacyItemSourceService().open;
    ASSERT_TRUE(open);
    EXPECT_EQ(open(Fixture("none.out").c_str()), nullptr);
    std::unique_ptr<LegacyItemSource> source(open(Fixture("items.out").c_str()));
    ASSERT_TRUE(source);
    JobHeader header;
    EXPECT_EQ(source->readHeader(&header), 1);
    EXPECT_STREQ(header.reference.c_str(), "JOB-42");
    std::unique_ptr<JobItem> first(source->readNextItem());
    ASSERT_TRUE(first);
    EXPECT_STREQ(first->itemNumber.c_str(), "0");
    TheLegacyItemSourceService() = LegacyItemSourceService();
}

// Quantities and counts that no field holds wrapped to -2147483648, and a count below 1 was taken: each such
// item is left out with its line, the items after it are read as before, and the user is told once how many.
TEST_F(LegacyItemFileTest, OutNumbersThatDoNotFitTheirFieldLeaveTheirItemOut)
{
    // The keywords in the order the reader takes them: the counts, the pattern and its three lines, one line
    // skipped, then the gauges.
    auto item = [](const char* number, const char* before, const char* after) {
        return std::string("START_ITEM\nITEM_NO\n") + number + "\n" + before + "PATTERN_NO\n12\nName\nx\ny\nz\n" +
               after + "END_ITEM\n";
    };
    struct Case {
        const char* before;
        const char* after;
        const char* told;   // null: read
    } cases[] = {
        {"NO_OFF\n3\n", "", nullptr},
        {"NO_OFF\n99999999999999999999999\n", "", "NO_OFF: \"99999999999999999999999\" is not a whole number from 1"},
        {"NO_OFF\n1e308\n", "", "NO_OFF: \"1e308\""},
        {"NO_OFF\n4294967297\n", "", "NO_OFF: \"4294967297\""},
        {"NO_OFF\n-5\n", "", "NO_OFF: \"-5\""},
        {"NO_OFF\n0\n", "", "NO_OFF: \"0\""},
        {"NO_OFF\n2\nBLANKS\n-1\n", "", "BLANKS: \"-1\""},
        {"NO_OFF\n2\nPAT_GROUP\n1e10\n", "", "PAT_GROUP: \"1e10\""},
        {"NO_OFF\n2\n", "WIRE_GAUGE\n1e308\nNOT REAL\n", "WIRE_GAUGE: \"1e308\""},
        {"NO_OFF\n9\n", "", nullptr},
    };
    std::string text = "DOS PART FILE\nHEADER\n1\n2\n3\n4\n5\n";
    int number = 0;
    for (const Case& c : cases)
        text += item(std::to_string(number++).c_str(), c.before, c.after);
    const String path = this->path("refused.out");
    ASSERT_TRUE(testkit::WriteBytes(path.c_str(), text));

    TaggedPartFileReader reader(path.c_str());
    ASSERT_EQ(reader.readHeader(nullptr), 1);
    std::vector<int> quantities;
    while (JobItem* read = reader.readItem(-1)) {
        quantities.push_back(read->quantity);
        delete read;
    }
    EXPECT_EQ(quantities, (std::vector<int>{3, 9})) << "the items after a refused one are read";
    EXPECT_TRUE(reader.wasLeftOut(1));
    EXPECT_FALSE(reader.wasLeftOut(0));
    EXPECT_EQ(messages.shown().size(), 0u) << "told once, at the end";
    reader.reportLeftOut();
    ASSERT_EQ(messages.shown().size(), 1u);
    const std::string& shown = messages.shown()[0].text;
    EXPECT_NE(shown.find(path.c_str()), std::string::npos);
    EXPECT_NE(shown.find("8 line(s)"), std::string::npos) << shown;
    for (const Case& c : cases)
        if (c.told)
            EXPECT_NE(shown.find(c.told), std::string::npos) << c.told << "\n" << shown;
    EXPECT_NE(shown.find("Line 24, NO_OFF"), std::string::npos) << "the line of the second item's NO_OFF value\n" << shown;

    // Asked for by number, a refused item is none; the one after it is still there.
    TaggedPartFileReader byNumber(path.c_str());
    EXPECT_EQ(byNumber.readItem(4), nullptr);
    std::unique_ptr<JobItem> last(byNumber.readItem(9));
    ASSERT_TRUE(last);
    EXPECT_EQ(last->quantity, 9);
}

// An item whose NO_OFF keyword is damaged (or missing) was read with a quantity of 0 and nothing said: it
// is made once, and the summary names it by its START_ITEM line.
TEST_F(LegacyItemFileTest, AnOutItemWithoutItsCountIsMadeOnceAndNamed)
{
    auto item = [](const char* number, const char* count) {
        return std::string("START_ITEM\nITEM_NO\n") + number + "\n" + count + "PATTERN_NO\n12\nName\nx\ny\nz\nEND_ITEM\n";
    };
    const struct {
        const char* countLines;
        int quantity;
    } cases[] = {{"NO_OFF\n3\n", 3}, {"NO_OF\n3\n", 1}, {"N0_OFF\n5\n", 1}, {"", 1}};
    std::string text = "DOS PART FILE\nHEADER\n1\n2\n3\n4\n5\n";
    int number = 0;
    for (const auto& c : cases)
        text += item(std::to_string(number++).c_str(), c.countLines);
    const String path = this->path("no-count.out");
    ASSERT_TRUE(testkit::WriteBytes(path.c_str(), text));
    TaggedPartFileReader reader(path.c_str());
    ASSERT_EQ(reader.readHeader(nullptr), 1);
    for (const auto& c : cases) {
        std::unique_ptr<JobItem> read(reader.readItem(-1));
        ASSERT_TRUE(read) << c.countLines;
        EXPECT_EQ(read->quantity, c.quantity) << c.countLines;
    }
    reader.reportLeftOut();
    ASSERT_EQ(messages.shown().size(), 1u);
    const std::string& shown = messages.shown()[0].text;
    EXPECT_NE(shown.find("3 line(s)"), std::string::npos) << shown;
    // The three items without a count start on lines 20, 32 and 44.
    for (const char* line : {"Line 20: the item has no NO_OFF line", "Line 32: the item has no NO_OFF line",
                             "Line 44: the item has no NO_OFF line"})
        EXPECT_NE(shown.find(line), std::string::npos) << line << "\n" << shown;
}

TEST_F(LegacyItemFileTest, EmptyItmIsReported)
{
    ItmFileReader reader(Fixture("emptyitm.itm").c_str(), true);
    EXPECT_TRUE(reader.isValid());
    EXPECT_EQ(reader.readRecord(0), nullptr);
    EXPECT_FALSE(reader.isValid());
    EXPECT_EQ(messages.shown().size(), 1u);
}

}  // namespace
