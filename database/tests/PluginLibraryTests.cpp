// Plug-in libraries: exports called by name, missing ones, and libraries that fail to load.

#include "DatabaseTestKit.h"

#include "database/PluginLibrary.h"

#include <fstream>

// The program's own export of the same name: a plug-in that fails to load must never reach it.
extern "C" __declspec(dllexport) int __cdecl Answer(int argument)
{
    // Negative results tell this function from the plug-in's: for 1 it gives -1001, while the
    // plug-in gives 41 for 20.
    return -1000 - argument;
}

namespace {

class PluginLibraryTest : public ::testing::Test {
protected:
    dbtest::Messages messages;
    void SetUp() override { dbtest::Prepare(); }
    static std::string fixture() { return std::string(BINARY_DIR "/database/plugin_fixture.dll"); }
};

TEST_F(PluginLibraryTest, CallsExportsByNameAndAnswersZeroForMissingOnes)
{
    PluginLibrary library(fixture().c_str());
    ASSERT_TRUE(library.isLoaded());
    EXPECT_EQ(library.call("Answer", 20, false), 41);
    // The last argument is quiet: the result is 0 either way, only the box differs.
    EXPECT_EQ(library.call("Missing", 20, true), 0);
    EXPECT_EQ(messages.count(), 0u) << "quiet: no box";
    EXPECT_EQ(library.call("Missing", 20, false), 0);
    ASSERT_EQ(messages.count(), 1u);
    EXPECT_NE(messages[0].text.find("Missing"), std::string::npos);
    EXPECT_NE(messages[0].caption.find("plugin_fixture.dll"), std::string::npos);

    PluginLibrary program("");
    EXPECT_EQ(program.call("Answer", 1, true), -1001) << "the empty name binds the program itself";
}

TEST_F(PluginLibraryTest, ALibraryThatFailsToLoadIsReportedAndCallsNothing)
{
    dbtest::ScratchFolder folder;
    std::string broken = folder.path.plus("broken.dll").c_str();
    // The temporary stream is closed at the end of this statement, so the file is complete and
    // free before the load is tried.
    std::ofstream(broken) << "not a library";
    // One file does not exist, the other exists but is no library. Both file names are ten
    // characters long, which is what the check below cuts off the end.
    for (const std::string& name : {std::string("Z:/no/such/folder/plugin.dll"), broken}) {
        SCOPED_TRACE(name);
        dbtest::Messages fresh;
        PluginLibrary library(name.c_str());
        EXPECT_FALSE(library.isLoaded());
        ASSERT_EQ(fresh.count(), 1u) << "the failed load is reported";
        // With position 0 rfind can match only at the start, so the box must begin with text 8350.
        EXPECT_EQ(fresh[0].text.rfind(TheDictionary().text(8350), 0), 0u);
        EXPECT_NE(fresh[0].text.find(name.substr(name.size() - 10)), std::string::npos) << "names the file";
        EXPECT_EQ(library.call("Answer", 1, false), 0) << "never the program's own export";
        EXPECT_EQ(fresh.count(), 1u) << "and no box per call";
    }
}

}
