// The files for the outside data-entry program: what an empty item folder, a folder with an item file and a
// link to another, and the database-only switch write. The files go to the build folder, where CTest holds
// them against the golden files beside this one (diff) and asks file(1) for their line ends.

#include "jobs/tests/JobDevelopmentKit.h"

#include "foundation/tests/ShortcutKit.h"
#include "foundation/tests/TestKit.h"
#include "jobs/DataEntryTemplateExport.h"

#include <gtest/gtest.h>

#include <atomic>
#include <string>

namespace {

using jobtest::JobDevelopmentTest;

String CaseFolder(const char* name)
{
    String folder(BINARY_DIR "/jobs/data-entry/");
    folder.append(name);
    folder.append("/");
    File::removeFolder(folder.c_str(), false);
    File(folder).createFolder();
    return folder;
}

std::string Text(const String& path)
{
    return testkit::ReadBytes(path.c_str());
}

TEST_F(JobDevelopmentTest, DataEntryFilesOfAnEmptyFolder)
{
    const String out = CaseFolder("empty");
    File(out.plus("items/")).createFolder();
    DataEntryExportOptions options;
    options.enterGauge = 1;
    DataEntryTemplateExport exporter(out.plus("templates.qdt").c_str(), out.plus("items").c_str());
    ASSERT_EQ(exporter.run(nullptr, nullptr, options), 1);
    EXPECT_EQ(Text(out.plus("templates.qdt")), "QDE VERSION\n2.1\nTEMPLATES\nEND\n");
    const std::string database = Text(out.plus("database.qdd"));
    ASSERT_FALSE(database.empty());
    // Two sheet materials share a gauge of 1.0: it is listed once.
    EXPECT_NE(database.find("MATERIALS\n2\nGALV\nALU\nGAUGES\n2\n0.8\n1.0\n"), std::string::npos) << database;
    EXPECT_NE(database.find("ENTERGAUGE\n1\n"), std::string::npos);
    EXPECT_EQ(database.compare(database.size() - 18, 18, "ENTERINSULATION\n0\n"), 0);
}

TEST_F(JobDevelopmentTest, DataEntryTemplatesOfItemFilesAndLinks)
{
    const String out = CaseFolder("items");
    const String items = out.plus("items/"), elsewhere = out.plus("elsewhere/");
    File(items).createFolder();
    File(elsewhere).createFolder();
    JobItem straight;
    straight.setItem(jobtest::RoundStraight().release());
    straight.itemName = "Straight";
    straight.itemReference = "STR";
    straight.refreshFromItem(0, 0);
    ASSERT_EQ(straight.saveToFile(items.plus("Straight.ITM").c_str(), 0), 1);
    straight.itemName = "Far straight";
    ASSERT_EQ(straight.saveToFile(elsewhere.plus("Far.ITM").c_str(), 0), 1);
    ASSERT_TRUE(testkit::WriteShortcut(items.plus("Far.LNK").c_str(), elsewhere.plus("Far.ITM").c_str()));
    testkit::WriteBytes(items.plus("Broken.ITM").c_str(), "not an item file");

    DataEntryExportOptions options;
    options.pictures = 1;
    options.pictureSize = 96;
    DataEntryTemplateExport exporter(out.plus("templates.qdt").c_str(), items.c_str());
    ASSERT_EQ(exporter.run(nullptr, nullptr, options), 1);
    const std::string text = Text(out.plus("templates.qdt"));
    // The unreadable file takes no number; the link's template names its target.
    EXPECT_NE(text.find("ITEM^1\nStraight\n"), std::string::npos) << text;
    EXPECT_NE(text.find("ITEM^2\nFar straight\n"), std::string::npos) << text;
    EXPECT_EQ(text.find("ITEM^3"), std::string::npos);
    auto forward = [](std::string path) {
        for (char& c : path)
            if (c == '\\')
                c = '/';
        return path;
    };
    EXPECT_NE(forward(text).find("\n" + forward(elsewhere.plus("Far.ITM").c_str()) + "\n"), std::string::npos) << text;
    EXPECT_TRUE(FileExists(out.plus("Straight.BMP").c_str()));
    EXPECT_TRUE(FileExists(out.plus("Far.BMP").c_str()));

    // A cancel leaves the complete file as it was.
    std::atomic<int> stop{1};
    DataEntryTemplateExport again(out.plus("templates.qdt").c_str(), items.c_str());
    EXPECT_EQ(again.run(&stop, nullptr, options), 0);
    EXPECT_EQ(Text(out.plus("templates.qdt")), text);
    EXPECT_FALSE(FileExists(out.plus("templates.qdt.part").c_str()));
}

TEST_F(JobDevelopmentTest, DataEntryDatabaseOnly)
{
    const String out = CaseFolder("database-only");
    JobItem straight;
    straight.setItem(jobtest::RoundStraight().release());
    straight.refreshFromItem(0, 0);
    ASSERT_EQ(straight.saveToFile(out.plus("Straight.ITM").c_str(), 0), 1);
    DataEntryExportOptions options;
    options.databaseOnly = 1;
    options.pictures = 1;
    options.pictureSize = 64;
    DataEntryTemplateExport exporter(out.plus("templates.qdt").c_str(), out.c_str());
    ASSERT_EQ(exporter.run(nullptr, nullptr, options), 1);
    EXPECT_TRUE(FileExists(out.plus("database.qdd").c_str()));
    EXPECT_FALSE(FileExists(out.plus("templates.qdt").c_str()));
    EXPECT_FALSE(FileExists(out.plus("Straight.BMP").c_str()));
}

} // namespace
