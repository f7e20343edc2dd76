// Part files read through a machine's input filter come in as the NC program reader's job item: the file's
// quantity, mark (the item's name, the file's name without one), contract (the order number) and material
// text; a part of the contours cut between tool on and tool off, holes told from outlines, rip cuts left out;
// and a file that switches no tool on makes no part and is refused.

#include "exchange/PartImport.h"

#include "exchange/tests/ImportTestKit.h"
#include "foundation/NumberText.h"
#include "geometry/Island.h"
#include "geometry/Part.h"
#include "jobs/JobItem.h"
#include "jobs/JobPart.h"
#include "tables/machines/Machine.h"

#include <gtest/gtest.h>

#include <windows.h>

#include <cmath>
#include <fstream>
#include <string>

namespace {

// A CAM part list as campost reads it: a 100 square profile with two holes of diameter 10.
std::string CamPartList(int quantity)
{
    return "* Contract : C1234 PHASE-2\r\n* Mark : M17\r\n* Grade\r\nS275\r\n* Stock Size\r\nPLATE X 3 X 1250 X 2500\r\n"
           "* Component No.\r\nCOMP-1\r\n* Quantity\r\n" +
           std::to_string(quantity) +
           "\r\n* Profile, No of points\r\n5\r\n*  X-ABS A      DIM     TOOL\r\n10 10 0\r\n110 10 0\r\n110 110 0\r\n"
           "10 110 0\r\n10 10 0\r\n*\r\n* No. of lines of drill data\r\n2\r\n40 A 40 10\r\n80 A 40 10\r\n*\r\n";
}

class FilterImportThroughReader : public importtest::ImportFolderTest {
protected:
    void SetUp() override
    {
        ImportFolderTest::SetUp();
        SetEnvironmentVariableA("RECPOST_TOOLS", "*FILTER*");
        SetEnvironmentVariableA("RECPOST_TRACE", (folder.path.c_str() + std::string("recpost.trc")).c_str());
    }
    void TearDown() override
    {
        SetEnvironmentVariableA("RECPOST_TOOLS", nullptr);
        SetEnvironmentVariableA("RECPOST_TRACE", nullptr);
        ImportFolderTest::TearDown();
    }
    std::string write(const std::string& name, const std::string& content)
    {
        const std::string path = folder.path.c_str() + name;
        std::ofstream(path, std::ios::binary) << content;
        return path;
    }
    Machine& machineOf(const char* plugin)
    {
        machine.name = plugin;
        machine.pluginPath = (std::string("Z:" BINARY_DIR "/plugins/") + plugin + ".VPL").c_str();
        return machine;
    }
    static void Count(const Part& part, int& outer, int& inner, double& area)
    {
        outer = inner = 0;
        area = 0;
        for (Island* island : part.islands) {
            outer += island->kind == IslandOuter;
            inner += island->kind == IslandInner;
            const double a = std::fabs(island->signedArea());
            area += island->kind == IslandInner ? -a : island->kind == IslandOuter ? a : 0;
        }
    }
    Machine machine;
};

TEST_F(FilterImportThroughReader, ACamFileBringsItsQuantityMarkContractAndGrade)
{
    const std::string path = write("cut-list.CAM", CamPartList(4));
    PartImport import;
    std::unique_ptr<JobItem> item(import.ImportPartsThroughPostProcessor(path.c_str(), &machineOf("campost"), nullptr, nullptr));
    ASSERT_NE(item, nullptr) << import.errorText.c_str();
    EXPECT_TRUE(import.filterPlugin);
    EXPECT_EQ(item->quantity, 4);
    EXPECT_STREQ(item->itemName.c_str(), "M17");
    EXPECT_STREQ(item->orderNumber.c_str(), "C1234");
    EXPECT_STREQ(item->fileName.c_str(), "cut-list");
    EXPECT_TRUE(item->isPartItem());
    // S275 is no material of this database: left for the material question, and named in the summary.
    EXPECT_EQ(item->material, -1);
    const std::string grade = "S275 x " + std::string(DisplayNumber(3).c_str());
    EXPECT_NE(std::string(import.messageText.c_str()).find(grade), std::string::npos) << import.messageText.c_str();
    ASSERT_EQ(item->parts.count(), 1);
    int outer = 0, inner = 0;
    double area = 0;
    Count(*item->parts.at(0)->geometry, outer, inner, area);
    EXPECT_EQ(outer, 1);
    EXPECT_EQ(inner, 2);
    EXPECT_NEAR(area, 100 * 100 - 2 * 3.14159265358979 * 25, 1e-3) << "the profile less its two holes";
}

TEST_F(FilterImportThroughReader, RipCutsAreLeftOutAndAFileWithoutAMarkKeepsItsName)
{
    const std::string path = write("ripped.NC", "ON 0 0 CT1\r\nLINE 0 0 100 0\r\nLINE 100 0 100 50\r\n"
                                                "LINE 100 50 0 50\r\nLINE 0 50 0 0\r\nOFF\r\n"
                                                "(RIP CUT)\r\nON 0 60 CT1\r\nLINE 0 60 300 60\r\nOFF\r\n");
    PartImport import;
    std::unique_ptr<JobItem> item(import.ImportPartsThroughPostProcessor(path.c_str(), &machineOf("recpost"), nullptr, nullptr));
    ASSERT_NE(item, nullptr) << import.errorText.c_str();
    EXPECT_STREQ(item->itemName.c_str(), "ripped");
    EXPECT_EQ(item->quantity, 1);
    const Part& part = *item->parts.at(0)->geometry;
    ASSERT_EQ(part.islandCount(), 1) << "the rip cut is no contour of the part";
    int outer = 0, inner = 0;
    double area = 0;
    Count(part, outer, inner, area);
    EXPECT_EQ(outer, 1);
    EXPECT_NEAR(area, 5000, 1e-6);
}

TEST_F(FilterImportThroughReader, AFileThatMakesNoPartIsRefused)
{
    const struct {
        const char* name;
        const char* content;
    } cases[] = {
        {"texts.NC", "TEXT 10 10 5 1 0 A1\r\n"},
        // Joined lines but no tool switched on: nothing is cut.
        {"untooled.NC", "LINE 0 0 100 0\r\nLINE 100 0 100 50\r\nLINE 100 50 0 50\r\nLINE 0 50 0 0\r\n"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        const std::string path = write(c.name, c.content);
        PartImport import;
        EXPECT_EQ(import.ImportPartsThroughPostProcessor(path.c_str(), &machineOf("recpost"), nullptr, nullptr), nullptr);
        EXPECT_EQ(std::string(import.errorText.c_str()), "\nUnable to make item from [" + path + "]");
    }
}

}  // namespace
