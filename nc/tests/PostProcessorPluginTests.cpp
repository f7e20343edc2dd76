// The plug-in host: the three checks, where a plug-in name is looked for, missing exports and their
// fallbacks, and the tool items a plug-in's capability answers compose.

#include "foundation/LibraryExports.h"
#include "nc/DecoilerPlugin.h"
#include "nc/PostParameterSource.h"
#include "nc/PostProcessorModule.h"
#include "nc/PostProcessorPlugin.h"
#include "nc/tests/NcTestKit.h"
#include "tables/machines/ToolBaseFile.h"
#include "tables/machines/ToolRecords.h"
#include "tables/machines/ToolTable.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <fstream>
#include <iterator>
#include <string>

namespace {

using nctest::BadLog;
using nctest::PluginPath;

// Loads small plug-in libraries built for these tests and checks how the host treats each one:
// accepted, refused with or without a message, or offered in a list. A loaded plug-in is then used
// through its module, which passes calls on to the library's exports and falls back where an
// export is absent. Listing is held to a stricter rule, that a library which is no plug-in must
// not get to run its start-up code, so export tables are also read straight from the file's bytes.
// Shown messages are captured and counted, which tells a loud load from a quiet one.
class PluginHost : public nctest::NcTest {};

TEST_F(PluginHost, LoadsAPlugInThatPassesTheChecks)
{
    String path = PluginPath("basepost");
    PostProcessorPlugin plugin(path.c_str(), "Z:/machines/ZOVIZ.mch/", false);
    ASSERT_TRUE(plugin.isLoaded());
    EXPECT_EQ(plugin.created(), 1);
    // The display name is the full path it was loaded from, while the module's fileName further
    // down is the bare file name.
    EXPECT_STREQ(plugin.displayName().c_str(), path.c_str());
    EXPECT_STREQ(plugin.description().c_str(), "Plain Word Post Processor");
    EXPECT_STREQ(plugin.extension().c_str(), "NC");
    ASSERT_NE(plugin.hostContext(), nullptr);
    EXPECT_STREQ(plugin.hostContext()->hostFolder, "Z:/machines/ZOVIZ.mch/");
    EXPECT_STREQ(plugin.module()->fileName().c_str(), "basepost.VPL");
    plugin.unload();
    EXPECT_FALSE(plugin.isLoaded());
    EXPECT_EQ(plugin.module(), nullptr);
    EXPECT_STREQ(plugin.displayName().c_str(), path.c_str()) << "unloading leaves the path";
    EXPECT_EQ(messages.count(), 0u);
}

TEST_F(PluginHost, RefusesWhatFailsACheck)
{
    struct Case {
        const char* name;
        // The value kept from Create. Only badcreate2 leaves a non-zero one, and with it go the
        // kept path, the host context and the Destroy call; the other rows end with none of the
        // three.
        int created;
        bool pathKept;
        int message; // 0: none shown
        const char* messageHolds;
    } cases[] = {
        {"bad/badversion14", 0, false, 249, "14"},
        {"bad/badversion16", 0, false, 249, "16"},
        {"bad/badcreate0", 0, false, 9140, "badcreate0.VPL"},
        {"bad/badcreate2", 2, true, 0, nullptr},
        {"bad/notapost", 0, false, 941, "notapost.VPL"},
        {"bad/nosuchpost", 0, false, 942, "nosuchpost.VPL"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // The log is shared by all the cases. Left uncleared, the Destroy logged for badcreate2
        // would be found again for notapost and nosuchpost, which expect none.
        nctest::ClearBadLog();
        dbtest::Messages shown;
        {
            // This inner scope ends the plug-in before the log is searched, so a Destroy made as
            // late as its destructor is still counted.
            PostProcessorPlugin plugin;
            EXPECT_FALSE(plugin.load(PluginPath(c.name).c_str(), nullptr, true));
            EXPECT_FALSE(plugin.isLoaded());
            EXPECT_EQ(plugin.created(), c.created);
            EXPECT_EQ(!plugin.path().isEmpty(), c.pathKept);
            EXPECT_EQ(plugin.hostContext() != nullptr, c.created != 0) << "a refused plug-in keeps no context";
            if (c.message) {
                ASSERT_EQ(shown.count(), 1u);
                // rfind with position 0 can match only at the very start, so this tests that the
                // message begins with the dictionary text.
                EXPECT_EQ(shown[0].text.rfind(TheDictionary().text(c.message), 0), 0u) << shown[0].text;
                EXPECT_NE(shown[0].text.find(c.messageHolds), std::string::npos) << shown[0].text;
                if (c.message == 249) {
                    // Versions 14 and 16 are both refused, so the match has to be exact: a newer
                    // plug-in is turned away like an older one.
                    EXPECT_NE(shown[0].text.find(" 15\n"), std::string::npos) << "names the version it needs";
                }
            } else {
                EXPECT_EQ(shown.count(), 0u);
            }
        }
        bool destroyed = BadLog().find("Destroy") != std::string::npos;
        EXPECT_EQ(destroyed, c.created != 0) << "Destroy follows a Create that answered non-zero";
        PostProcessorPlugin quiet;
        EXPECT_FALSE(quiet.load(PluginPath(c.name).c_str(), nullptr, false));
        // The count is the one the loud load left, 1 or 0; the quiet load must not add to it.
        EXPECT_EQ(shown.count(), c.message ? 1u : 0u) << "a quiet load shows nothing";
    }
}

TEST_F(PluginHost, AUserPostWithoutItsSettingsNamesTheFolder)
{
    // The folder exists but is still empty, so the load fails for want of the settings file and
    // not for want of the folder.
    const std::string machine = std::string(path("machine").c_str()) + "\\";
    ASSERT_TRUE(CreateDirectoryA(machine.c_str(), nullptr));
    PostProcessorPlugin plugin;
    EXPECT_FALSE(plugin.load(PluginPath("userpost").c_str(), machine.c_str(), true));
    ASSERT_EQ(messages.count(), 1u);
    EXPECT_EQ(messages[0].text.rfind(TheDictionary().text(9140), 0), 0u) << messages[0].text;
    EXPECT_NE(messages[0].text.find(machine), std::string::npos) << messages[0].text;

    ASSERT_TRUE(dbtest::WriteBytes((machine + "MACHINE.CFG").c_str(), "line=G01_X%.3f_Y%.3f$\n"));
    // The same object is loaded again after its failure: a refused load leaves it usable. Messages
    // are on here too, yet the count stays at 1.
    EXPECT_TRUE(plugin.load(PluginPath("userpost").c_str(), machine.c_str(), true));
    EXPECT_STREQ(plugin.extension().c_str(), "USR");
    EXPECT_EQ(messages.count(), 1u);
}

TEST_F(PluginHost, AFileThatIsNoLibraryIsToldOnce)
{
    ASSERT_TRUE(dbtest::WriteBytes(path("broken.VPL").c_str(), "not a library"));
    PostProcessorPlugin plugin;
    EXPECT_FALSE(plugin.load(path("broken.VPL").c_str(), nullptr, true));
    ASSERT_EQ(messages.count(), 1u);
    // This is also the text that notapost gets, so a file that is no library and a library that is
    // no post processor read alike to the user.
    EXPECT_EQ(messages[0].text.rfind(TheDictionary().text(941), 0), 0u);
    EXPECT_NE(messages[0].text.find("broken.VPL"), std::string::npos);
}

TEST_F(PluginHost, LooksForABareNameInTheMachineFolderOnly)
{
    // A library of that name in the current folder must never be loaded.
    ASSERT_TRUE(CopyFileA(PluginPath("basepost").c_str(), path("basepost.VPL").c_str(), FALSE));
    // The current folder belongs to the whole process, so it is saved here and put back below.
    // Only EXPECT checks stand between the two, because a failing ASSERT returns from the test and
    // would skip the restore.
    char saved[MAX_PATH];
    GetCurrentDirectoryA(MAX_PATH, saved);
    SetCurrentDirectoryA(folder.path.c_str());
    PostProcessorPlugin plugin;
    EXPECT_FALSE(plugin.load("basepost.VPL", nullptr, false));
    EXPECT_EQ(plugin.module(), nullptr) << "nothing was loaded";
    // A relative path is refused as well, and an empty machine folder counts as none: neither may
    // lead to the copy in the current folder.
    EXPECT_FALSE(plugin.load("./basepost.VPL", "", false));
    EXPECT_TRUE(plugin.load("basepost.VPL", folder.path.c_str(), false)) << "the machine folder holds it";
    EXPECT_STREQ(plugin.path().c_str(), path("basepost.VPL").c_str()) << "and the full path is kept";
    EXPECT_TRUE(plugin.load("Z:/elsewhere/basepost.VPL", folder.path.c_str(), false))
        << "a stored path that is gone: the same file name in the machine folder";
    plugin.unload();
    SetCurrentDirectoryA(saved);

    DynPtrArray<String> paths;
    DynPtrArray<String> descriptions;
    // The path of one plug-in is enough to have its whole folder listed. The two arrays run in
    // parallel: index 6 is recpost's path in one and "Recording Post Processor" in the other.
    PostProcessorPlugin::listPlugins(PluginPath("basepost").c_str(), nullptr, paths, descriptions);
    // userpost starts only beside a MACHINE.CFG, so it is not offered without a machine folder holding one.
    const char* const expected[] = {"Autoload Test Post Processor", "Plain Word Post Processor",
                                    "Vantor CAD File Filter", "CAM File Filter", "Feature Test Post Processor",
                                    "Zoviz ESSI Post Processor (P57)", "Recording Post Processor",
                                    "Tool Table Test Post Processor", "VEXA3 File Filter", "Zoviz Post Processor"};
    // This has to be an ASSERT, since the loop below reads ten entries whatever the count.
    ASSERT_EQ(paths.count(), 10) << "the built plug-ins by file name; the bad set lies in a folder of its own";
    for (int i = 0; i < 10; ++i)
        EXPECT_STREQ(descriptions.at(i)->c_str(), expected[i]) << i;
    EXPECT_STREQ(paths.at(6)->c_str(), PluginPath("recpost").c_str());
}

// The export table read as data names what objdump finds (the golden list the export check holds it to), and a
// damaged image is no library, never a read past its end.
TEST_F(PluginHost, TheExportTableIsReadAsDataAsObjdumpReadsIt)
{
    std::vector<std::string> golden;
    std::ifstream list(SOURCE_DIR "/plugins/common/tests/plugin-exports.golden");
    for (std::string line; std::getline(list, line);)
        if (!line.empty())
            golden.push_back(line);
    std::sort(golden.begin(), golden.end());
    // A golden file that cannot be opened gives no lines and no error, so the count is checked
    // before anything is compared with the list.
    ASSERT_EQ(golden.size(), 85u);
    for (const char* name : {"basepost", "zovizpost", "p57post", "cadpost"}) {
        std::vector<std::string> names;
        ASSERT_TRUE(LibraryFileExports(PluginPath(name).c_str(), names)) << name;
        std::sort(names.begin(), names.end());
        EXPECT_EQ(names, golden) << name;
    }
    std::vector<std::string> names;
    // Reading succeeds because notapost is a real library. It even exports Create; the absent
    // IsBrxPostProcessor is what tells it from a post processor.
    EXPECT_TRUE(LibraryFileExports(PluginPath("bad/notapost").c_str(), names));
    EXPECT_EQ(std::count(names.begin(), names.end(), "IsBrxPostProcessor"), 0);
    EXPECT_EQ(std::count(names.begin(), names.end(), "Create"), 1);

    std::ifstream in(PluginPath("basepost").c_str(), std::ios::binary);
    const std::string whole((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    ASSERT_GT(whole.size(), 4096u);
    // Gives a changed copy of the image. As many bytes are replaced as are put in, so the length
    // and all later offsets stay as they were.
    auto with = [&](size_t at, const std::string& bytes) {
        std::string changed = whole;
        changed.replace(at, bytes.size(), bytes);
        return changed;
    };
    // The header's offset is stored at 0x3C with the low byte first; the bytes 00 01 would give
    // 256. Only the lower two bytes are read, and the casts to uint8_t keep a byte above 0x7F from
    // turning negative.
    const uint32_t pe = uint8_t(whole[0x3C]) | uint32_t(uint8_t(whole[0x3D])) << 8;
    // The offsets follow the PE layout. The section count lies at pe + 6, after the 4-byte
    // signature and the 2-byte machine field, and the optional header starts at pe + 24, after the
    // signature and the 20-byte file header.
    const struct {
        const char* what;
        std::string bytes;
    } damaged[] = {
        {"empty", ""},
        {"a text", "MZ but no library\n"},
        {"the headers cut", whole.substr(0, 0x80)},
        {"cut before the export table", whole.substr(0, 1024)},
        {"the PE offset past the end", with(0x3C, std::string("\xff\xff\xff\x7f", 4))},
        {"no PE signature", with(pe, "NE\0\0")},
        {"an unknown optional header", with(pe + 24, std::string("\x07\x01", 2))},
        {"sections past the end", with(pe + 6, std::string("\xff\xff", 2))},
    };
    for (const auto& d : damaged) {
        // The list is filled beforehand so that a failed read has to empty it; a caller must not
        // be left with names from an earlier library.
        names.assign(3, "stale");
        EXPECT_FALSE(ReadLibraryExports(d.bytes, names)) << d.what;
        EXPECT_TRUE(names.empty()) << d.what;
    }
}

// The lines a marker library left in the scratch folder: one for each time its start-up code ran.
int StartsOf(const String& folder, const char* name)
{
    // A file that was never created reads as no lines, so a library that never started counts 0
    // without a special case.
    std::ifstream in(folder.plus(name).plus(".attached").c_str());
    int count = 0;
    for (std::string line; std::getline(in, line);)
        ++count;
    return count;
}

TEST_F(PluginHost, ListingNeverRunsALibraryThatIsNoPlugInAndLoadsAPlugInOnce)
{
    const String plugins = folder / "plugins/";
    ASSERT_TRUE(CreateDirectoryA(plugins.c_str(), nullptr));
    // Set before the listing, because start-up code runs as soon as a library is loaded and has to
    // find the folder by then.
    SetEnvironmentVariableA("PLUGIN_MARKER_FOLDER", folder.withoutSlash().c_str());
    for (const char* name : {"notaplugin", "markerpost"})
        ASSERT_TRUE(CopyFileA(PluginPath((std::string("marker/") + name).c_str()).c_str(),
                              plugins.plus(name).plus(".VPL").c_str(), FALSE));
    // The decoiler listing looks at its own kind of file: the same library named ".dpl".
    ASSERT_TRUE(CopyFileA(PluginPath("marker/notaplugin").c_str(), plugins.plus("other.dpl").c_str(), FALSE));
    // And a text file named like a library, which no loader is handed either.
    std::ofstream(plugins.plus("text.VPL").c_str()) << "MZ but no library\n";

    DynPtrArray<String> paths;
    DynPtrArray<String> descriptions;
    // Three files in this folder end in .VPL: a library that is no plug-in, a text and the marker
    // post. Only the last may be listed.
    PostProcessorPlugin::listPlugins(plugins.plus("markerpost.VPL").c_str(), nullptr, paths, descriptions);
    ASSERT_EQ(paths.count(), 1);
    EXPECT_STREQ(descriptions.at(0)->c_str(), "Marker Post Processor");
    EXPECT_EQ(FindDecoilerPlugins(plugins.plus("other.dpl").c_str()).size(), 0u);
    SetEnvironmentVariableA("PLUGIN_MARKER_FOLDER", nullptr);

    EXPECT_EQ(StartsOf(folder.path, "notaplugin"), 0) << "its start-up code never ran";
    // A single start means the check and the reading of the description share one load; loading
    // again for the description would leave a second line.
    EXPECT_EQ(StartsOf(folder.path, "markerpost"), 1) << "the plug-in was loaded once";
    EXPECT_EQ(messages.count(), 0u);
    paths.deleteAllObjects();
    descriptions.deleteAllObjects();
}

TEST_F(PluginHost, MissingExportsAnswerTheirFallbacks)
{
    PostProcessorPlugin plugin(PluginPath("bad/partialpost").c_str(), nullptr, false);
    ASSERT_TRUE(plugin.isLoaded());
    PostProcessorModule& module = *plugin.module();
    // Called twice on purpose: the report further down must still name PPLToolOn only once.
    module.PPLToolOn();
    module.PPLToolOn();
    module.PPLLeadInEnd();
    EXPECT_EQ(module.PPLHeightFreeze(), 0.0);
    int32_t at = 0;
    EXPECT_EQ(module.PPLParse("G01 X1", at), nullptr);
    EXPECT_TRUE(module.PPLToolSupport().isEmpty());
    double x = 3, y = 4;
    // The fallback leaves both coordinates as they came in, so a caller can go on using them
    // without asking whether the export exists.
    module.PPLAtCorner(3, x, y);
    EXPECT_EQ(x, 3);
    EXPECT_EQ(y, 4);
    // This fallback is put together from two other calls, a PARK remark and a traverse to the
    // point. The move still reaches the program, which is why PPLPark is not reported.
    module.PPLPark(10, 20);
    EXPECT_NE(BadLog().find("PPLRemark %s PARK\nPPLTraverseTo 10.000 20.000\n"), std::string::npos) << BadLog();

    EXPECT_TRUE(module.missingExports().isEmpty()) << "reported only when asked";
    // The calls above were made while this was 0 and still show up in the report, in the order of
    // their first use. The switch governs only the answer, not the recording.
    module.reportMissing = 1;
    EXPECT_STREQ(module.missingExports().c_str(),
                 "PPLToolOn\nPPLLeadInEnd\nPPLHeightFreeze\nPPLParse\nPPLToolSupport\nPPLAtCorner\n")
        << "each name once, PPLPark never";

    EXPECT_EQ(module.callWithValues("PPLBinary", nullptr, {}), 1) << "no values: still called";
    ASSERT_NE(module.args(), nullptr);
    EXPECT_EQ(module.args()->count(), 0);
    EXPECT_NE(BadLog().find("PPLBinary"), std::string::npos);
    // The library has no such export, so the answer is 0, but the argument block is replaced all
    // the same: its count goes from 0 to 2.
    EXPECT_EQ(module.callWithValues("PPLVaporise", "text", {1, 2}), 0);
    EXPECT_EQ(module.args()->count(), 2) << "the block is kept for the caller either way";
    EXPECT_EQ(module.args()->value(5), 0) << "past the values: a shared zero";
}

TEST_F(PluginHost, CapabilitiesComposeTheToolItems)
{
    ASSERT_TRUE(dbtest::WriteBytes(path("TOOLBASE.TXT").c_str(),
                                   "[Tool Items]\nTI03=Cutting feed,N\nTI05=Kerf,N\nTI06=Pierce size,N\n"
                                   "TI07=Pierce time,N\nTI32=Lead in,N\nTI33=Lead out,N\nTI34=Multiple torches,I\n"
                                   "TI116=Feed words off,I\n\n"));
    PostProcessorPlugin plugin(PluginPath("basepost").c_str(), nullptr, false);
    ASSERT_TRUE(plugin.isLoaded());
    EXPECT_STREQ(plugin.module()->PPLToolSupport().c_str(), "CT,MT");
    DynPtrArray<ToolItem> items;
    plugin.module()->collectToolSupport("CT1", items);
    std::string codes;
    for (ToolItem* item : items)
        codes += std::string(item->code.c_str()) + ",";
    // Repeats are kept: TI03 and TI116 each appear twice. A caller that needs distinct codes has
    // to sort them out itself.
    EXPECT_EQ(codes, "TI03,TI06,TI07,TI32,TI33,TI34,TI116,TI03,TI116,TI05,");
    ToolItem kerf("TI05", "Kerf", 0);
    EXPECT_TRUE(plugin.module()->supportsCondition("CT1", kerf));
    items.deleteAllObjects();

    // A new tool table composed from the plug-in's answers.
    PostProcessorModule& module = *plugin.module();
    ToolBaseFile base(1);
    ToolTable table("Plasma");
    table.stem = "CT1";
    // The texts are temporaries that live until the end of this statement, so their c_str()
    // pointers hold for the whole call but not after it.
    base.composeTable(table, module.PPLGlobalSupport("CT1").c_str(), module.PPLDetailSupport("CT1").c_str(),
                      module.PPLConditionSupport("CT1").c_str(), module.PPLToolSupport().c_str());
    std::string fixed;
    for (Tool* tool : table.tools)
        fixed += std::string(tool->code.c_str()) + ",";
    // TI34 and TI116 were collected above but do not become tools of the table, whereas TI03 ends
    // up both here and among the per-material items.
    EXPECT_EQ(fixed, "TI03,TI06,TI07,TI32,TI33,");
    ASSERT_EQ(table.items.count(), 1);
    EXPECT_STREQ(table.items.at(0)->code.c_str(), "TI03") << "the per-material item of its detail answer";

    PostProcessorPlugin partial(PluginPath("bad/partialpost").c_str(), nullptr, false);
    ASSERT_TRUE(partial.isLoaded());
    EXPECT_TRUE(partial.module()->PPLToolSupport().isEmpty()) << "no export: an empty text";
}

}
