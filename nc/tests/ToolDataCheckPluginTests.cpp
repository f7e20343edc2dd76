// The tool data check through the NC host with the built plug-ins: toolpost asks for per-material values
// for every table, zovizpost only for cutting tools, so a machine without records on the first finds no
// tool data and one with only its "NULL TOOL" on the second has all it needs; each machine of the run gets
// its own information box.
#include "nc/ToolPluginHost.h"
#include "nc/tests/NcTestKit.h"
#include "tables/machines/tests/MachineTestKit.h"

#include "foundation/Dictionary.h"
#include "tables/machines/Machine.h"
#include "tables/machines/ToolDataCheck.h"
#include "tables/machines/ToolPluginSupport.h"

#include <gtest/gtest.h>

#include <string>

using namespace machinetest;

namespace {

class ToolDataCheckPlugins : public MachineFolderTest {
protected:
    void SetUp() override
    {
        MachineFolderTest::SetUp();
        InstallToolPluginHost();
    }
    void TearDown() override
    {
        TheToolPluginHooks() = ToolPluginHooks();
        MachineFolderTest::TearDown();
    }
};

}  // namespace

TEST_F(ToolDataCheckPlugins, APluginWithoutDetailSupportHasAllEntriesAndOneWithItFindsTheGaps)
{
    TestMaterialTable materials{{{"Steel", {{1.0, 20}, {2.0, 14}}}}};
    Machine laser, plasma;
    laser.name = "Laser";
    laser.pluginPath = nctest::PluginPath("toolpost");
    plasma.name = "Plasma";
    plasma.pluginPath = nctest::PluginPath("zovizpost");
    for (Machine* machine : {&laser, &plasma})
        machine->ensureDefaultTools();

    std::unique_ptr<ToolPluginSupport> plugin = LoadToolPlugin(laser);
    ASSERT_NE(plugin, nullptr) << "toolpost loads through the host";
    const ToolDataGaps gaps = FindToolDataGaps(laser, plugin.get());
    EXPECT_EQ(gaps.found, 0);
    EXPECT_EQ(gaps.missed, 2 * laser.toolTables.count()) << "both gauges of every table";

    Messages shown;
    EXPECT_EQ(ToolDataCheck({&laser, &plasma}, nullptr), 0);
    ASSERT_EQ(shown.count(), 2u);
    const std::string machineWord = TheDictionary().text(37);
    EXPECT_EQ(shown[0].text, machineWord + ",Laser No tool data found !.");
    EXPECT_EQ(shown[1].text, machineWord + ",Plasma All entries have tool data.");
    EXPECT_EQ(shown[1].caption, "Tool Data Check");
    EXPECT_EQ(ToolDataCheck({&plasma}, nullptr), 1);
}
