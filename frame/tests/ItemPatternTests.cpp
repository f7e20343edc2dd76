// Every catalogue item class made for a pattern it does not know, with all classes installed as the
// start-up installs them: pattern 0 (the empty object that reading fills, which no catalogue item is) and a
// pattern number no class names. Pattern numbers come from outside (item files, tagged texts, the hot
// folder, the estimating imports): none may crash the making, the upgrade, the placing in a job item, the
// checks, the copy, the item file or its reading back. Pattern 0 is refused with the class's message, and
// no refusal names its dimension "?".

#include "frame/RunApplication.h"
#include "frame/tests/FrameTestKit.h"

#include "foundation/File.h"
#include "foundation/ProgramPaths.h"
#include "foundation/tests/TestKit.h"
#include "framework/MessageBox.h"
#include "items/model/Item.h"
#include "items/model/ItemClasses.h"
#include "jobs/JobItem.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>

namespace {

using testkit::ScratchFolder;

struct UnknownPatterns : ::testing::Test {
    void SetUp() override { savedWorking = StartOnNewInstallation(folder.path, BINARY_DIR); }
    void TearDown() override { EndOnNewInstallation(savedWorking); }

    // The checks' answer, with what their box said.
    static int Validate(Item& item, std::string& said)
    {
        String capture;
        const bool was = SetUnattended(true, &capture);
        const int valid = item.validate(0, 1, nullptr);
        SetUnattended(was, nullptr);
        said = capture.c_str();
        return valid;
    }

    ScratchFolder folder;
    String savedWorking;
};

TEST_F(UnknownPatterns, EveryClassRefusesPatternZeroByItsMessageAndNoneCrashes)
{
    int count = 0;
    const ItemClassEntry* rows = ItemClassTable(count);
    int classes = 0;
    for (int i = 0; i < count; ++i) {
        if (!rows[i].factory)
            continue;
        ++classes;
        for (int pattern : {0, 9999}) {
            const std::string name = "class " + std::to_string(rows[i].classId) + " pattern " + std::to_string(pattern);
            SCOPED_TRACE(name);
            Item* item = MakeItemOfClass(rows[i].classId, pattern);
            ASSERT_NE(item, nullptr);
            item->ensureCalculated();
            JobItem jobItem;
            jobItem.setItem(item);
            jobItem.itemName = "unknown";

            std::string said;
            const int valid = Validate(*item, said);
            if (pattern == 0)
                EXPECT_EQ(valid, 0) << "an item of no pattern is refused";
            if (!valid) {
                EXPECT_FALSE(said.empty()) << "the refusal is said";
                EXPECT_EQ(said.find('?'), std::string::npos) << said;
            }
            // A window may still ask a refused item for its model and parts: it must answer, not crash.
            item->buildParts(0, nullptr);
            item->buildModel(0, 0);

            std::unique_ptr<Item> copy(item->clone(&jobItem));
            EXPECT_NE(copy, nullptr);
            // Saved and read again, as a catalogue file from outside would come in.
            const String file = folder / ("item-" + std::to_string(rows[i].classId) + "-" + std::to_string(pattern) + ".ITM").c_str();
            ASSERT_TRUE(jobItem.saveToFile(file.c_str(), 0));
            JobItem back;
            ASSERT_TRUE(back.loadFromFile(file.c_str(), 0, 3, true));
            ASSERT_NE(back.item, nullptr);
            if (pattern == 0)
                EXPECT_EQ(back.item->patternNumber, 0);
            const int again = Validate(*back.item, said);
            EXPECT_EQ(again, valid) << "read back, the item answers as before";
            if (!again)
                EXPECT_EQ(said.find('?'), std::string::npos) << said;
        }
    }
    EXPECT_GT(classes, 150) << "the start-up installs every item class";
}

} // namespace
