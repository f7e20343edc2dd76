// Machine groups and decoiler settings.

#include "GoldenBytes.h"

#include "foundation/ProgramPaths.h"

using namespace machinetest;

namespace {

// Runs machine groups and decoiler sets against files in a scratch folder, checking return values,
// files on disk and the messages shown. Groups are reached through the loaded database, because
// their entries are machine names that resolve to its machines. Decoiler sets are mostly made
// directly and then saved, renamed or asked for paths. The window handle is a dummy: passing it
// lets rename report a refusal, passing null keeps it silent.
class GroupsAndDecoilers : public MachineFolderTest {
protected:
    HWND window = reinterpret_cast<HWND>(1);   // a window is there to tell the user
};

TEST_F(GroupsAndDecoilers, WithoutAGroupsFileEveryMachineJoinsOneGroupInDatabaseOrder)
{
    // Written out of order on purpose: the group is expected as Alpha, Beta, Cutter, the order in
    // which the database holds its machines.
    for (const char* name : {"Cutter", "Alpha", "Beta"})
        put((std::string(name) + ".mch/MACHINE.BRX").c_str(), MachineFile(name));
    ASSERT_EQ(db->loadAll(0), 1);
    MachineGroups& groups = MachineGroupsOf(*db);
    ASSERT_EQ(groups.groups.count(), 1);
    MachineGroup& group = *groups.group(0);
    EXPECT_STREQ(group.name.c_str(), TheDictionary().text(1664));
    EXPECT_EQ(Texts(group.machineNames), (std::vector<std::string>{"Alpha", "Beta", "Cutter"}));

    EXPECT_EQ(group.add("alpha"), -1) << "already there, ignoring case";
    EXPECT_EQ(group.add("Nobody"), 2) << "no such machine: nothing added";
    EXPECT_EQ(group.machineNames.size(), 3u);
    EXPECT_EQ(group.indexOf("BETA"), 1);
    // Both indexes are 2 because the group was filled in database order; they need not agree once
    // the group is edited.
    EXPECT_EQ(group.machine(2), db->machine(2));
    // Pushed in directly, since add refuses a name without a machine. This is the state left
    // behind when a machine disappears.
    group.machineNames.push_back(String("Scrapped"));
    EXPECT_EQ(group.indexOf("Scrapped"), -1) << "an entry whose machine is gone is passed over";
    EXPECT_EQ(group.machine(3), nullptr);
    // remove returns the index the entry had, or -1 when there is none.
    EXPECT_EQ(group.remove("beta"), 1);
    EXPECT_EQ(group.remove("beta"), -1);

    EXPECT_EQ(groups.indexOf(TheDictionary().text(1664)), 0);
    EXPECT_EQ(groups.group(-1), nullptr);
    EXPECT_EQ(groups.group(5), nullptr);
    // The result is 2 although the new group sits at index 1, as the removal below shows, so it
    // cannot be used as an index.
    EXPECT_EQ(groups.add(new MachineGroup("Laser")), 2);
    // Removal goes by name without regard to case, not by address: this separate object finds the
    // group called Laser.
    MachineGroup probe("LASER");
    EXPECT_EQ(groups.remove(&probe), 1);
    EXPECT_EQ(groups.groups.count(), 1);
}

TEST_F(GroupsAndDecoilers, GroupsWithNamesAreLeftAsTheShopMadeThem)
{
    put("Shop.mch/MACHINE.BRX", MachineFile("Shop"));
    put("MCGROUPS.BRX", GroupsFile());
    ASSERT_EQ(db->loadAll(1), 1);
    MachineGroups& groups = MachineGroupsOf(*db);
    EXPECT_EQ(groups.groups.count(), 3) << "no group of message 1664 is added";
    EXPECT_EQ(groups.group(0)->machine(0), db->machine(0));
    // The stored name Gone has no machine in this database; the entry resolves to null and its
    // group is kept.
    EXPECT_EQ(groups.group(2)->machine(0), nullptr) << "Gone is gone";
    // Loading again replaces the groups. Adding to them would give six slots.
    EXPECT_EQ(groups.load(0), 1) << "the set-up window's reload";
    EXPECT_EQ(groups.groups.count(), 3);
}

TEST_F(GroupsAndDecoilers, ACountPromisingMoreThanTheFileHoldsIsDamage)
{
    put("Shop.mch/MACHINE.BRX", MachineFile("Shop"));
    ASSERT_EQ(db->loadAll(1), 1);
    MachineGroups& groups = MachineGroupsOf(*db);
    // In the second case Plasma claims two machines and holds one. More slots follow it in the
    // file, so a reader not bound by the block's end would take their bytes for a name.
    struct Case {
        const char* what;
        GroupClaims claims;
    } cases[] = {
        {"one slot more", {1}},
        {"one machine more in the first group", {0, 1}},
        {"one machine more in the last group", {0, 0, 1}},
    };
    for (const Case& c : cases) {
        Bytes file = GroupsFile(c.claims);
        put(MachineGroups::FileName, file);
        const size_t told = messages.count();
        EXPECT_EQ(groups.load(0), 0) << c.what;
        EXPECT_EQ(messages.count(), told + 1) << c.what;
        EXPECT_TRUE(bytesOf("MCGROUPS.BAD") == AsString(file)) << c.what << ": set aside unchanged";
        EXPECT_FALSE(exists(MachineGroups::FileName)) << c.what;
        // The fallback is the same single group that a folder without a groups file gets.
        EXPECT_EQ(groups.groups.count(), 1) << c.what << ": nothing half read, every machine in view";
        // Removed so that the next round's check sees the file set aside in that round.
        DeleteFileA(path("MCGROUPS.BAD").c_str());
    }
}

TEST_F(GroupsAndDecoilers, RenamingChecksTheNameAndNeverOverwritesAnotherSet)
{
    ASSERT_EQ(db->loadAll(0), 1);
    DecoilerSettings settings;
    EXPECT_EQ(settings.rename("default", window), 1) << "the same name to the file system";
    EXPECT_FALSE(exists("DECOILER")) << "a change of case touches no file";

    ASSERT_EQ(settings.save(), 1);
    std::string saved = bytesOf("DECOILER/Default.BRX");
    EXPECT_EQ(settings.rename("Coil:2", window), 0);
    EXPECT_TRUE(ShowedStartingWith(messages, 271));
    EXPECT_TRUE(SomeMessageHolds(messages, "\":\"")) << "the character it refuses";
    EXPECT_STREQ(settings.name.c_str(), "Default");
    EXPECT_TRUE(bytesOf("DECOILER/Default.BRX") == saved);

    DecoilerSettings other("Other");
    ASSERT_EQ(other.save(), 1);
    std::string otherBytes = bytesOf("DECOILER/Other.BRX");
    // This set has a file of its own to move, and the move is refused. The unsaved set below has
    // none, so its name is tried out with a trial file and a different message appears.
    EXPECT_EQ(settings.rename("Other", window), 0) << "the other set's file is in the way";
    EXPECT_TRUE(ShowedStartingWith(messages, 936));
    DecoilerSettings unsaved("Unsaved");
    EXPECT_EQ(unsaved.rename("Other", window), 0) << "the trial file may not replace the other set's";
    EXPECT_TRUE(ShowedStartingWith(messages, 738));
    EXPECT_TRUE(bytesOf("DECOILER/Other.BRX") == otherBytes);

    // Cleared so that the count of 0 at the end covers just the calls made without a window.
    messages.shown().clear();
    EXPECT_EQ(settings.rename("Coil 2", nullptr), 1);
    EXPECT_TRUE(exists("DECOILER/Coil 2.BRX"));
    EXPECT_FALSE(exists("DECOILER/Default.BRX"));
    EXPECT_EQ(unsaved.rename("Fresh", nullptr), 1);
    EXPECT_FALSE(exists("DECOILER/Fresh.BRX")) << "the trial file is gone again";
    EXPECT_EQ(unsaved.rename("Bad|name", nullptr), 0);
    EXPECT_EQ(messages.count(), 0u) << "without a window nothing is said";
}

TEST_F(GroupsAndDecoilers, ASetKeepsTheNameItIsLoadedUnder)
{
    // The file is called B but stores the name A; the file's name wins, while the other stored
    // values are kept.
    put("DECOILER/B.BRX", DecoilerFile("A"));
    put("DECOILER/Empty.BRX", Header(1));
    ASSERT_EQ(db->loadDecoilerSettings(), 1);
    DecoilerSettingsList& sets = DecoilerSettingsOf(*db);
    ASSERT_EQ(sets.count(), 2) << "every set is kept; a file without an object holds the defaults";
    DecoilerSettings& b = *sets.settings(0);
    EXPECT_STREQ(b.name.c_str(), "B");
    EXPECT_STREQ(b.outputExtension.c_str(), "TXT");
    EXPECT_EQ(b.optionsC, std::vector<int32_t>{9});
    EXPECT_STREQ(sets.settings(1)->name.c_str(), "Empty");
    EXPECT_STREQ(sets.settings(1)->outputExtension.c_str(), "DEC");
    EXPECT_EQ(messages.count(), 0u);
}

TEST_F(GroupsAndDecoilers, OutputAndPlugInPaths)
{
    ProgramPaths& paths = TheProgramPaths();
    paths.addPath(PathCnc, "C:/CNC/Out");
    paths.addPath(PathMain, folder.withoutSlash().c_str());
    DecoilerSettings settings;
    EXPECT_STREQ(settings.outputPath("JOB1").c_str(), "C:\\CNC\\Out\\JOB1.DEC");
    EXPECT_TRUE(settings.usesCallerFileName());
    // With both switches off the set's own folder and file name are used and JOB1 is ignored. The
    // empty extension leaves no dot behind: D:\Coil\today.
    settings.outputToCnc = 0;
    settings.nameFromCaller = 0;
    settings.outputFolder = "D:/Coil/";
    settings.outputFileName = "today";
    settings.outputExtension = "";
    EXPECT_STREQ(settings.outputPath("JOB1").c_str(), "D:\\Coil\\today");

    put("coil.DPL", std::string("plug-in"));
    // The folder in this path does not exist, so the bare file name is looked for in the main
    // program folder. The next path is found in neither place and comes back unchanged.
    settings.pluginFile = "C:/Gone/coil.DPL";
    EXPECT_STREQ(settings.pluginPath().c_str(), path("coil.DPL").c_str()) << "found again in the program folder";
    settings.pluginFile = "C:/Gone/other.DPL";
    EXPECT_STREQ(settings.pluginPath().c_str(), "C:/Gone/other.DPL");
}

}  // namespace
