// Where the plug-in list of the machine definitions and the machine set-up looks: beside the record's own
// plug-in, and for a record that names none yet (a new definition), among the plug-ins of the program's
// folder, where a new installation keeps them. userpost is offered only for a machine folder holding its
// MACHINE.CFG.

#include "nc/ToolPluginHost.h"
#include "nc/tests/NcTestKit.h"

#include "foundation/File.h"
#include "foundation/ProgramPaths.h"
#include "tables/machines/Machine.h"
#include "tables/machines/MachineDefinitions.h"
#include "tables/machines/ToolPluginSupport.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

using nctest::PluginPath;

class PluginListing : public nctest::NcTest {
protected:
    void SetUp() override
    {
        NcTest::SetUp();
        InstallToolPluginHost();
        programs = path("programs/");
        File(programs).createFolder();
        for (const char* name : {"basepost", "recpost", "userpost"})
            ASSERT_TRUE(CopyFileA(PluginPath(name).c_str(), programs.plus(name).plus(".VPL").c_str(), FALSE)) << name;
        ASSERT_TRUE(dbtest::WriteBytes(programs.plus("notes.VPL").c_str(), "not a library"));
        TheProgramPaths().addPath(PathMain, programs.c_str());
    }
    void TearDown() override
    {
        TheToolPluginHooks() = ToolPluginHooks();
        NcTest::TearDown();
    }
    std::vector<std::string> listed(Machine& record, int expected)
    {
        DynPtrArray<String> paths, descriptions;
        EXPECT_EQ(ListMachinePlugins(record, paths, descriptions), expected);
        std::vector<std::string> found;
        for (int i = 0; i < descriptions.count(); ++i) {
            found.push_back(descriptions.at(i)->c_str());
            EXPECT_EQ(FolderPart(paths.at(i)->c_str(), false).comparePath(programs.c_str()), 0) << paths.at(i)->c_str();
        }
        paths.deleteAllObjects();
        descriptions.deleteAllObjects();
        return found;
    }

    String programs;
};

TEST_F(PluginListing, ARecordWithoutAPlugInChoosesAmongTheProgramsPlugIns)
{
    Machine definition;
    definition.name = "New Definition";
    EXPECT_EQ(listed(definition, PluginsNone),
              (std::vector<std::string>{"Plain Word Post Processor", "Recording Post Processor"}));
    EXPECT_TRUE(definition.pluginPath.isEmpty()) << "nothing is chosen for the user";
    EXPECT_EQ(messages.count(), 0u) << "listed quietly";

    nctest::CopyUserPostConfig(definition, "essi");
    EXPECT_EQ(listed(definition, PluginsNone),
              (std::vector<std::string>{"Plain Word Post Processor", "Recording Post Processor", "User Post Processor"}));

    // A record naming its plug-in lists the plug-ins beside it, as before.
    definition.pluginPath = programs.plus("recpost.VPL");
    EXPECT_EQ(listed(definition, PluginsListed),
              (std::vector<std::string>{"Plain Word Post Processor", "Recording Post Processor", "User Post Processor"}));
}

} // namespace
