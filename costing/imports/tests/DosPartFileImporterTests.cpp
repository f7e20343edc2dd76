// The older binary part files: one part per run into the job item its header names, rotation and grain
// from the header flags, edge annotations, and damaged files that end the import without a half-built part.

#include "costing/imports/DosPartFileImporter.h"

#include "costing/imports/tests/LegacyImportTestKit.h"
#include "geometry/Island.h"
#include "geometry/IslandPath.h"
#include "geometry/Part.h"
#include "geometry/PathElement.h"
#include "jobs/JobItem.h"
#include "jobs/JobPart.h"
#include "foundation/tests/TestKit.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <string>
#include <vector>

namespace {

using legacytest::Fixture;

class DosPartFileImporterTest : public legacytest::LegacyImportTest {};

std::vector<std::string> Labels(Part& part)
{
    std::vector<std::string> labels;
    for (Island* island : part.islands)
        if (island)
            for (IslandPath* path : island->paths)
                if (path)
                    for (PathElement* element : path->elements)
                        if (element && element->label)
                            labels.push_back(element->label->text.c_str());
    return labels;
}

int ElementCount(Part& part)
{
    int n = 0;
    for (Island* island : part.islands)
        if (island)
            for (IslandPath* path : island->paths)
                if (path)
                    n += path->elements.count();
    return n;
}

TEST_F(DosPartFileImporterTest, ThreePartsGoToTheItemsTheirHeadersName)
{
    DosPartFileImporter importer(Fixture("three.prt").c_str(), true);
    EXPECT_EQ(importer.run(false), 1);
    EXPECT_EQ(importer.lastRotation(), 90);   // flags 0x5
    EXPECT_EQ(importer.lastGrain(), 1);
    EXPECT_EQ(importer.run(false), 1);
    EXPECT_EQ(importer.lastRotation(), 0);    // flags 0x2
    EXPECT_EQ(importer.lastGrain(), 1);
    EXPECT_EQ(importer.run(false), 1);
    EXPECT_EQ(importer.lastGrain(), 0);       // flags 0
    EXPECT_EQ(importer.run(false), 0);
    EXPECT_TRUE(messages.shown().empty());

    // Two parts with item number 0 share one job item, read from the item file once.
    ASSERT_EQ(importer.items().count(), 2);
    EXPECT_EQ(importer.itemNumbers(), (std::vector<int>{0, 1}));
    JobItem* first = importer.items().at(0);
    JobItem* second = importer.items().at(1);
    EXPECT_STREQ(first->itemNumber.c_str(), "A1");
    EXPECT_STREQ(first->fileName.c_str(), "three");
    ASSERT_EQ(first->parts.count(), 2);
    ASSERT_EQ(second->parts.count(), 1);
    EXPECT_STREQ(second->itemNumber.c_str(), "B2");

    Part& turned = *first->parts.at(0)->geometry;
    EXPECT_DOUBLE_EQ(turned.auxValue, 90);
    EXPECT_EQ(turned.auxFlag, 1);
    EXPECT_EQ(first->parts.at(0)->material, 0);   // older material 1 at 0.8: GALV 0.8
    EXPECT_EQ(first->parts.at(0)->gauge, 0);
    // Code 13 on the first line: "M" with the suffix letter "a".
    EXPECT_EQ(Labels(turned), (std::vector<std::string>{"Ma"}));
    EXPECT_EQ(first->parts.at(1)->geometry->auxFlag, 1);
    EXPECT_DOUBLE_EQ(first->parts.at(1)->geometry->auxValue, 0);

    // The third part: a full circle hole inside a square, on the layer its tool command chose.
    Part& holed = *second->parts.at(0)->geometry;
    EXPECT_EQ(holed.auxFlag, 0);
    int islands = 0;
    for (Island* island : holed.islands)
        islands += island ? 1 : 0;
    EXPECT_EQ(islands, 2);
    EXPECT_GE(ElementCount(holed), 5);
    EXPECT_EQ(second->parts.at(0)->material, -1);
}

TEST_F(DosPartFileImporterTest, ProfileWithoutItemFileGoesToADefaultPartItem)
{
    DosPartFileImporter importer(Fixture("plate.prf").c_str(), true);
    EXPECT_EQ(importer.run(false), 1);
    EXPECT_EQ(importer.run(false), 0);
    EXPECT_TRUE(messages.shown().empty());   // a profile has no item file to miss
    ASSERT_EQ(importer.items().count(), 1);
    JobItem* item = importer.items().at(0);
    EXPECT_EQ(importer.itemNumbers(), (std::vector<int>{-1}));
    EXPECT_EQ(item->patternNumber, 998);
    EXPECT_EQ(item->categoryBits, JobCategoryPartItem);
    EXPECT_EQ(item->quantity, 1);
    EXPECT_EQ(item->blanks, 1);
    EXPECT_EQ(item->itemType, 1);
    ASSERT_EQ(item->parts.count(), 1);
}

TEST_F(DosPartFileImporterTest, DescribeOnlyNamesTheMaterialInsteadOfResolvingIt)
{
    DosPartFileImporter importer(Fixture("three.prt").c_str(), true);
    EXPECT_EQ(importer.run(true), 1);
    EXPECT_EQ(std::string(importer.description().c_str()).rfind("GALV x 0.8", 0), 0u);
    EXPECT_EQ(importer.items().at(0)->parts.at(0)->material, -1);
}

// Each damaged file is told once, keeps nothing of the part it was reading, and is closed.
TEST_F(DosPartFileImporterTest, DamagedFilesEndWithAMessageAndNoHalfPart)
{
    struct Case {
        const char* file;
        int goodRuns;
        const char* error;
    };
    const Case cases[] = {
        {"recursive.prt", 0, "Multiple/Recursive Part Definition"},
        {"cut.prt", 1, "Record cut short"},
        {"huge.prt", 0, "fewer records"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.file);
        messages.shown().clear();
        DosPartFileImporter importer(Fixture(c.file).c_str(), false);
        messages.shown().clear();   // the missing item file beside the part file
        for (int i = 0; i < c.goodRuns; ++i)
            EXPECT_EQ(importer.run(false), 1);
        EXPECT_EQ(importer.run(false), 0);
        EXPECT_FALSE(importer.isOpen());
        EXPECT_EQ(importer.run(false), 0);
        ASSERT_EQ(messages.shown().size(), 1u);
        EXPECT_NE(messages.shown()[0].text.find(c.error), std::string::npos) << messages.shown()[0].text;
        int parts = 0;
        for (JobItem* item : importer.items())
            parts += item ? item->parts.count() : 0;
        EXPECT_EQ(parts, c.goodRuns);
    }
}

// A part whose record count is damaged comes out empty: the callers read until a run answers 0, so the
// parts after it were lost without a word. The empty part is named with its record, and the reading goes on
// to what the rest of the file gives (here the damaged part's own records, a contour end outside any part).
TEST_F(DosPartFileImporterTest, APartThatComesOutEmptyIsNamedAndTheReadingGoesOn)
{
    struct Case {
        int startRecord;   // from 1, a part start of three.prt
        int count;         // written over its declared record count
        int partsKept;
        const char* leftOut;
    };
    const Case cases[] = {
        {8, 2, 1, "Record 8: the part starting here has no lines or arcs (it declares 2 records)"},
        {8, 0, 1, "Record 8: the part starting here has no lines or arcs (it declares 0 records)"},
        {15, -7, 2, "Record 15: the part starting here has no lines or arcs (it declares -7 records)"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.leftOut);
        testkit::ScratchFolder scratch;
        std::string bytes = testkit::ReadBytes(Fixture("three.prt").c_str());
        ASSERT_EQ(bytes[size_t(c.startRecord - 1) * 35], 0);
        for (int i = 0; i < 4; ++i)
            bytes[size_t(c.startRecord - 1) * 35 + 14 + size_t(i)] = char((uint32_t(c.count) >> (8 * i)) & 0xFF);
        const std::string path = (scratch / "three.prt").c_str();
        ASSERT_TRUE(testkit::WriteBytes(path.c_str(), bytes));
        ASSERT_TRUE(testkit::WriteBytes((scratch / "three.itm").c_str(),
                                        testkit::ReadBytes(Fixture("three.itm").c_str())));
        messages.shown().clear();
        int parts = 0;
        {
            DosPartFileImporter importer(path.c_str(), true);
            while (importer.run(false))
                ;
            for (JobItem* item : importer.items())
                parts += item ? item->parts.count() : 0;
        }
        EXPECT_EQ(parts, c.partsKept);
        std::string said;
        for (const auto& shown : messages.shown())
            said += shown.text + "\n";
        EXPECT_NE(said.find(c.leftOut), std::string::npos) << said;
        EXPECT_NE(said.find(path), std::string::npos) << "the file is named";
        EXPECT_NE(said.find(std::to_string(c.partsKept) + " part(s) were read; 1 part(s)"), std::string::npos) << said;
    }
}

TEST_F(DosPartFileImporterTest, AnEmptyItemFileIsToldAndThePartGoesToADefaultItem)
{
    DosPartFileImporter importer(Fixture("emptyitm.prt").c_str(), true);
    EXPECT_EQ(importer.run(false), 1);
    // The empty ".itm" gives no record 0: told by the reader, then the item is missing.
    ASSERT_EQ(messages.shown().size(), 2u);
    EXPECT_NE(messages.shown()[0].text.find("Past end of file"), std::string::npos);
    EXPECT_NE(messages.shown()[1].text.find(".ITM (0)"), std::string::npos);
    ASSERT_EQ(importer.items().count(), 1);
    EXPECT_EQ(importer.itemNumbers(), (std::vector<int>{-1}));
}

TEST_F(DosPartFileImporterTest, AMissingFileIsToldOnlyWhenAsked)
{
    DosPartFileImporter quiet(Fixture("none.prt").c_str(), false);
    EXPECT_TRUE(messages.shown().empty());
    EXPECT_EQ(quiet.run(false), 0);
    DosPartFileImporter told(Fixture("none.prt").c_str(), true);
    EXPECT_EQ(messages.shown().size(), 1u);
}

}  // namespace
