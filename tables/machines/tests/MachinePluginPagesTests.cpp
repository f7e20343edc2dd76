// What the post-processor and features pages take from the plug-in's texts: the features of TOOLBASE.TXT
// the plug-in offers (whole keys only, the section ending at its first line without a key), and the tool
// tables it does not support (NT0 never).

#include "MachineTestKit.h"

#include "tables/machines/Machine.h"
#include "tables/machines/MachinePluginPages.h"
#include "tables/machines/ToolTable.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

using namespace machinetest;

namespace {

class MachinePluginTexts : public MachineFolderTest {};

TEST_F(MachinePluginTexts, FeaturesAreTheSectionsLinesWhoseWholeKeyThePlugInOffers)
{
    put("TOOLBASE.TXT", std::string("[Tool Names]\nCT1 Plasma\n\n[Features]\nFT1=Bevel heads\nFT10 = Sheet loader\n"
                                    "FT6=Part unloader\n\nFT9=After the section\n"));
    std::vector<std::string> shown;
    for (const FeatureLine& line : SupportedFeatures("FT10, ft6,FT9", "FT6,FT1"))
        shown.push_back(std::string(line.key.c_str()) + "=" + line.label.c_str() + (line.on ? " on" : " off"));
    EXPECT_EQ(shown, (std::vector<std::string>{"FT10=Sheet loader off", "FT6=Part unloader on"}))
        << "FT1 is not offered by FT10; FT9 lies past the section's end";
    EXPECT_TRUE(SupportedFeatures("", "FT6").empty()) << "no feature text: no list";
}

TEST_F(MachinePluginTexts, TablesWhoseStemThePlugInDoesNotNameAreListedButNeverTheNullTool)
{
    Machine machine;
    for (const char* stem : {"NT0", "CT1", "CT1#2", "PT1", "DT2"}) {
        auto* table = new ToolTable((std::string("Table ") + stem).c_str());
        table->stem = stem;
        machine.toolTables.insertAt(table);
    }
    const struct {
        const char* support;
        const char* listed;
    } cases[] = {
        {"CT1,PT1,DT2", ""},
        {"*AUTOLOAD*,CT1", "\"Table PT1\", \"Table DT2\""},
        {"", "\"Table CT1\", \"Table CT1#2\", \"Table PT1\", \"Table DT2\""},
    };
    for (const auto& c : cases)
        EXPECT_STREQ(UnsupportedToolTables(machine, c.support).c_str(), c.listed) << c.support;
}

}  // namespace
