/*
 * Exercises the folder settings through real files in scratch folders: many tests write a small
 * FOLDERS.INI, load it and compare the tree, the lookups or the bytes that save writes back.
 * FolderFileFixture carries text lines to loaded settings, and FolderShape flattens a tree into
 * one string, so that order and parentage are compared together. The allFolders list keeps the
 * order of the file, which is why folders are addressed by the position of their line. Other tests
 * build the tree with addFolder instead of a file. Those that save and collect item files register
 * the item classes first.
 */
#include "windows/items/ItemFolderSettings.h"

#include "ItemWindowsTestKit.h"
#include "foundation/tests/TestKit.h"
#include "jobs/JobItem.h"

#include <windows.h>

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

using testkit::ScratchFolder;

// Writes a FOLDERS.INI of the given ITEM FOLDERS lines (and GENERAL lines) and loads it.
struct FolderFileFixture {
    // The order of the members matters: path is built from scratch and settings from path, and C++
    // initialises members in the order they are declared.
    ScratchFolder scratch;
    String path = scratch / "FOLDERS.INI";
    ItemFolderSettings settings{path.c_str()};

    // Each folder line gets its line ending here, while the GENERAL text is appended as given, so
    // callers end those lines themselves. A failed ASSERT leaves only this function, and the
    // calling test then runs on with whatever was loaded.
    void load(const std::vector<std::string>& lines, const std::string& general = "")
    {
        std::string text = "[ITEM FOLDERS]\r\n";
        for (const std::string& line : lines)
            text += line + "\r\n";
        // Without GENERAL text the section is left out altogether, so such a load also runs on the
        // defaults.
        if (!general.empty())
            text += "[GENERAL]\r\n" + general;
        ASSERT_TRUE(testkit::WriteBytes(path.c_str(), text));
        ASSERT_TRUE(settings.load());
    }
};

// "name<parent>" per folder in file order, the parent empty for a root.
std::string FolderShape(const ItemFolderSettings& settings)
{
    // A parent is shown by its name, so parents of equal names look alike here. Root A with child
    // B gives "A<> B<A> ", and the blank at the end is part of the expected texts.
    std::string shape;
    for (const ItemFolder* folder : settings.allFolders) {
        shape += folder->name.c_str();
        shape += "<";
        shape += folder->parent ? folder->parent->name.c_str() : "";
        shape += "> ";
    }
    return shape;
}

// One input and its result: shape is compared with FolderShape, while roots holds the names in
// rootFolders joined by single blanks.
struct FolderTreeCase {
    const char* what;
    std::vector<std::string> lines;
    const char* shape;
    const char* roots;
};

TEST(ItemFolderSettings, KeysGiveTheTreeTheirDepthsDescribe)
{
    // The leading '+' signs give the depth, but a folder lands at most one level below the line
    // before it. After A at 0 and +B at 1, +++C asks for 3 and gets 2, so B is its parent. A first
    // line has nothing above it and becomes a root whatever its signs. A key of '+' signs alone
    // keeps them as its name, and a line whose key is blank makes no folder.
    const FolderTreeCase cases[] = {
        {"a jump of two levels is one level", {"A=a/", "+B=b/", "+++C=c/", "D=d/"}, "A<> B<A> C<B> D<> ", "A D"},
        {"a step back of one level", {"A=a/", "+B=b/", "++C=c/", "+D=d/"}, "A<> B<A> C<B> D<A> ", "A"},
        {"a first line with '+' is a root", {"+A=a/", "B=b/"}, "A<> B<> ", "A B"},
        {"a name of '+' alone", {"A=a/", "++=p/"}, "A<> ++<> ", "A ++"},
        {"blanks around key and value", {"  A \t= C:/a/ ", "=dropped/", "\t=dropped/"}, "A<> ", "A"},
    };
    for (const FolderTreeCase& c : cases) {
        SCOPED_TRACE(c.what);
        // A fresh fixture for each case gives it its own scratch folder and empty settings.
        FolderFileFixture fixture;
        fixture.load(c.lines);
        EXPECT_EQ(FolderShape(fixture.settings), c.shape);
        std::string roots;
        for (const ItemFolder* root : fixture.settings.rootFolders)
            roots += (roots.empty() ? "" : " ") + std::string(root->name.c_str());
        EXPECT_EQ(roots, c.roots);
    }
}

TEST(ItemFolderSettings, DisabledAndRoleMarksAndTheJobImportFolder)
{
    FolderFileFixture fixture;
    // The marks stand in a fixed order before the name: '!' disables, a number between '#' signs
    // is the role, and the '+' signs give the depth. Ducts has two signs and follows Mid at depth
    // 1, so it lies under Top and Mid and depth() gives 2.
    fixture.load({"Top=C:/top/", "+Mid=C:/mid/", "!#2#++Ducts=C:/catalogue/ducts/", "rir=C:/rir/", "!RIR=C:/x/"});
    const ItemFolder* ducts = fixture.settings.allFolders.at(2);
    EXPECT_EQ(std::string(ducts->name.c_str()), "Ducts");
    EXPECT_EQ(ducts->enabled, 0);
    EXPECT_EQ(ducts->role, 2);
    EXPECT_EQ(ducts->depth(), 2);
    EXPECT_EQ(std::string(ducts->path.c_str()), "C:/catalogue/ducts/");
    // The enabled "rir" of role 0 takes role 1 as none has it; the disabled one stays as it was.
    EXPECT_EQ(fixture.settings.allFolders.at(3)->role, 1);
    EXPECT_EQ(fixture.settings.allFolders.at(4)->role, 0);
    // Lookups pass over disabled folders.
    EXPECT_EQ(fixture.settings.folderById(2), nullptr);
    EXPECT_EQ(fixture.settings.folderByName("ducts"), nullptr);
    // The name is compared without regard to case: "RIR" finds the enabled "rir", although a
    // disabled folder further down is spelt exactly that way.
    EXPECT_EQ(fixture.settings.folderByName("RIR"), fixture.settings.allFolders.at(3));
    EXPECT_EQ(fixture.settings.folderById(1), fixture.settings.allFolders.at(3));

    FolderFileFixture taken;
    taken.load({"A=C:/a/", "#1#B=C:/b/", "rir=C:/rir/"});
    EXPECT_EQ(taken.settings.allFolders.at(2)->role, 0) << "a role-1 folder exists already";
    // Role 1 is free here, yet the disabled folder does not receive it: being the sole candidate
    // is not enough.
    FolderFileFixture disabledRir;
    disabledRir.load({"!rir=C:/rir/"});
    EXPECT_EQ(disabledRir.settings.allFolders.at(0)->role, 0);
}

TEST(ItemFolderSettings, SaveAfterLoadWritesTheSameLines)
{
    // The lines mix a child, a disabled folder two levels down, a step back to level 1 and a
    // disabled root, so a mark or a depth lost between load and save changes the text.
    const std::string lines = "[ITEM FOLDERS]\r\n"
                              "Catalogue=C:/cat/\r\n"
                              "+Ducts=C:/cat/ducts/\r\n"
                              "!#2#++Old=C:/cat/ducts/old/\r\n"
                              "#5#+Special=//server/items/\r\n"
                              "!Gone=C:/gone/\r\n";
    FolderFileFixture fixture;
    ASSERT_TRUE(testkit::WriteBytes(fixture.path.c_str(), lines + "[GENERAL]\r\nSELECTION=1\r\nSHOW SEARCH=on\r\n"));
    ASSERT_TRUE(fixture.settings.load());
    // SELECTION counts folder lines from 0, so 1 is Ducts, the second line.
    EXPECT_EQ(fixture.settings.selectedFolder, fixture.settings.allFolders.at(1));
    EXPECT_EQ(fixture.settings.showSearch, 1);
    // TOOLS, the search mode and SPLIT are not in the file, so these three values are the defaults
    // that load leaves in place.
    EXPECT_EQ(fixture.settings.tools, 0);
    EXPECT_EQ(fixture.settings.searchMode, 3);
    EXPECT_DOUBLE_EQ(fixture.settings.split, 75.0);
    // A successful save returns the number of folders written, disabled ones included.
    EXPECT_EQ(fixture.settings.save(), 5);
    std::string written = testkit::ReadBytes(fixture.path.c_str());
    // Just the folder section has to match the input byte for byte; of what follows it, the
    // selection alone is looked for.
    EXPECT_EQ(written.substr(0, lines.size()), lines);
    EXPECT_NE(written.find("SELECTION=1"), std::string::npos) << written;

    // A second round gives the same file again.
    ItemFolderSettings again(fixture.path.c_str());
    ASSERT_TRUE(again.load());
    EXPECT_EQ(again.save(), 5);
    // Here the whole file is compared, so whatever the first save added under GENERAL must survive
    // a load and a save unchanged.
    EXPECT_EQ(testkit::ReadBytes(fixture.path.c_str()), written);

    // The file the settings parser of the checks reads.
    String kept("Z:" BINARY_DIR "/windows/items/FOLDERS.INI");
    ASSERT_TRUE(testkit::WriteBytes(kept.c_str(), written));
}

TEST(ItemFolderSettings, AFailedWriteIsReported)
{
    ScratchFolder scratch;
    // Neither "missing" nor "missing/folder" is created, so the file cannot be opened for writing.
    String path = scratch / "missing/folder/FOLDERS.INI";
    ItemFolderSettings settings(path.c_str());
    // With one folder a successful save would return 1, so the -1 below cannot be mistaken for a
    // count.
    settings.addFolder(nullptr, "A", "C:/a/", 1);
    EXPECT_EQ(settings.save(), -1);
}

TEST(ItemFolderSettings, MissingFileAndSelectionOutsideTheLines)
{
    ScratchFolder scratch;
    String path = scratch / "FOLDERS.INI";
    ItemFolderSettings settings(path.c_str());
    // A missing file makes load return false, and the settings stay usable: no folders, and
    // defaults such as search mode 3.
    EXPECT_FALSE(settings.load());
    EXPECT_EQ(settings.allFolders.count(), 0);
    EXPECT_EQ(settings.searchMode, 3);

    FolderFileFixture fixture;
    // The one folder has index 0, so a selection of 4 names no line and gives null instead of the
    // nearest folder. SPLIT, being a readable number, replaces its default of 75.
    fixture.load({"A=a/"}, "SELECTION=4\r\nSPLIT=60.5\r\nTOOLS=maybe\r\n");
    EXPECT_EQ(fixture.settings.selectedFolder, nullptr);
    EXPECT_DOUBLE_EQ(fixture.settings.split, 60.5);
    EXPECT_EQ(fixture.settings.tools, 0) << "an unknown word keeps the default";
}

TEST(ItemFolderSettings, FolderForPathComparesFolderParts)
{
    FolderFileFixture fixture;
    // The two paths differ in form on purpose: one lacks the slash at its end, the other uses
    // backslashes. The second folder is also disabled, and the lookup by path still finds it,
    // unlike the lookups by id and by name.
    fixture.load({"A=C:/cat/a", "!B=C:\\cat\\b\\"});
    EXPECT_EQ(fixture.settings.folderForPath("C:/cat/a/x.ITM"), fixture.settings.allFolders.at(0));
    EXPECT_EQ(fixture.settings.folderForPath("C:\\cat\\b\\y.ITM"), fixture.settings.allFolders.at(1));
    // C:/cat lies above both folders but is not registered itself, so a file directly in it
    // belongs to neither.
    EXPECT_EQ(fixture.settings.folderForPath("C:/cat/x.ITM"), nullptr);
}

// An installation copied elsewhere browses, and writes into, its own folders: a path without a drive or a
// leading slash is taken from the folder of FOLDERS.INI, wherever that now is, and is written back as it was.
TEST(ItemFolderSettings, RelativePathsMoveWithTheSettingsFile)
{
    const std::string lines = "[ITEM FOLDERS]\r\n"
                              "#1#Templates=catalogue/templates/\r\n"
                              "+Ducts=catalogue/ducts/\r\n"
                              "+Up=../shared/\r\n"
                              "#2#Absolute=C:/cat/estimates/\r\n"
                              "Changed=catalogue/changed/\r\n";
    // The installation where it was made, and a copy of it one folder deeper.
    const std::pair<const char*, const char*> places[] = {{"first/", ""}, {"copy/deeper/", "copy/"}};
    // The second name of each pair is the folder above the installation, where "../shared/" must
    // lead: the scratch folder itself for "first/", and "copy/" for "copy/deeper/".
    for (const auto& [place, above] : places) {
        SCOPED_TRACE(place);
        ScratchFolder scratch;
        const String installation = scratch / place;
        // CreateDirectoryA makes one level at a time, so the folders are listed from the outside
        // in. The first may exist already, and that failure is ignored. The templates and shared
        // folders are not made: resolving a path does not need them.
        for (const String& folder : {scratch / above, installation, installation.plus("catalogue"),
                                     installation.plus("catalogue/ducts")})
            CreateDirectoryA(folder.c_str(), nullptr);
        const String ini = installation.plus("FOLDERS.INI");
        ASSERT_TRUE(testkit::WriteBytes(ini.c_str(), lines));
        ItemFolderSettings settings(ini.c_str());
        ASSERT_TRUE(settings.load());
        ItemFolder* ducts = settings.allFolders.at(1);
        // After loading, path holds the full path; the relative form shows up again in the saved
        // file.
        EXPECT_EQ(std::string(ducts->path.c_str()), std::string(installation.plus("catalogue/ducts/").c_str()));
        // The ".." is folded away, not kept inside the path: from copy/deeper/ the folder becomes
        // copy/shared/.
        EXPECT_EQ(std::string(settings.allFolders.at(2)->path.c_str()),
                  std::string((scratch / above).plus("shared/").c_str()));
        EXPECT_EQ(std::string(settings.allFolders.at(3)->path.c_str()), "C:/cat/estimates/");

        // Every lookup answers the resolved folder.
        EXPECT_EQ(std::string(settings.folderById(1)->path.c_str()),
                  std::string(installation.plus("catalogue/templates/").c_str()));
        EXPECT_EQ(settings.folderForPath(installation.plus("catalogue/ducts/Elbow.ITM").c_str()), ducts);
        // The file asked for is not completed from the installation's folder, so the relative
        // spelling of the same file finds nothing.
        EXPECT_EQ(settings.folderForPath("catalogue/ducts/Elbow.ITM"), nullptr);
        DynPtrArray<JobItem> found;
        {
            // The item exists just inside this block, so what is collected below comes from the
            // file on disk.
            itemtests::RegisterItemWindowTestClasses();
            JobItem item;
            ASSERT_TRUE(item.saveToFile(installation.plus("catalogue/ducts/Elbow.ITM").c_str(), 0));
        }
        EXPECT_EQ(ducts->collectItems(found, false, false, false, nullptr, nullptr, false, true), 1);
        found.deleteAllObjects();

        // Saved, the relative paths stay; a folder the user has pointed elsewhere is written as now given.
        settings.allFolders.at(4)->path = "C:/elsewhere/";
        ASSERT_EQ(settings.save(), 5);
        const std::string written = testkit::ReadBytes(ini.c_str());
        // 18 is the length of "catalogue/changed/". The replacement works on a copy, as the next
        // round needs the lines unaltered. All other lines must come back exactly as they were,
        // "../shared/" included.
        const std::string expected = std::string(lines).replace(lines.find("catalogue/changed/"), 18, "C:/elsewhere/");
        EXPECT_NE(written.find(expected), std::string::npos) << written;
    }

    // A new folder given a relative path is kept relative too, and so is one given by its full path inside
    // the installation; one outside keeps its full path.
    ScratchFolder scratch;
    // Nothing is loaded here and no file exists yet: the path given to the constructor is enough
    // to resolve relative folders.
    ItemFolderSettings settings((scratch / "FOLDERS.INI").c_str());
    ItemFolder* added = settings.addFolder(nullptr, "Ducts", "catalogue/ducts/", 1);
    EXPECT_EQ(std::string(added->path.c_str()), std::string(AsFolderPath((scratch / "catalogue/ducts").c_str()).c_str()));
    ItemFolder* inside = settings.addFolder(added, "Older", (scratch / "catalogue/ducts/Older").c_str(), 1);
    // In memory the path stays as given, without a slash at its end; the saved line below is
    // relative and has the slash.
    EXPECT_EQ(std::string(inside->path.c_str()), std::string((scratch / "catalogue/ducts/Older").c_str()));
    settings.addFolder(nullptr, "Shared", "C:/shared/items/", 1);
    ASSERT_EQ(settings.save(), 3);
    const std::string written = testkit::ReadBytes((scratch / "FOLDERS.INI").c_str());
    EXPECT_NE(written.find("Ducts=catalogue/ducts/\r\n+Older=catalogue/ducts/Older/\r\nShared=C:/shared/items/\r\n"),
              std::string::npos)
        << written;

    // A drive letter makes a path not relative, even in "c:x" where no slash follows it. A leading
    // slash or backslash does so too, and an empty path also counts as not relative.
    const std::pair<const char*, bool> kinds[] = {{"catalogue/ducts/", true}, {"./x", true}, {"C:/x/", false},
                                                  {"c:x", false}, {"/x/", false}, {"\\\\server\\x\\", false},
                                                  {"", false}};
    for (const auto& [path, relative] : kinds)
        EXPECT_EQ(IsRelativeFolderPath(path), relative) << path;
}

TEST(ItemFolderSettings, RebuildTakesTheNewOrderAndDeletesWhatIsGone)
{
    FolderFileFixture fixture;
    fixture.load({"A=a/", "+B=b/", "C=c/"});
    // The rebuild reuses the folder objects it is handed, so these pointers stay good after it. No
    // pointer to C is taken, because C drops out.
    ItemFolder* a = fixture.settings.allFolders.at(0);
    ItemFolder* b = fixture.settings.allFolders.at(1);
    // B dragged to the top, C removed from the tree.
    EXPECT_EQ(fixture.settings.rebuildFrom({{b, nullptr}, {a, b}}, true, a), 2);
    // Each pair is a folder and its new parent, and the order of the pairs becomes the order of
    // the list. C is in no pair, which leaves two folders.
    EXPECT_EQ(FolderShape(fixture.settings), "B<> A<B> ");
    EXPECT_EQ(fixture.settings.selectedFolder, a);
    EXPECT_EQ(fixture.settings.save(), 2);
    // The '+' signs are written from the new parents: A, once a root, now has one, and B, once its
    // child, has none.
    EXPECT_NE(testkit::ReadBytes(fixture.path.c_str()).find("B=b/\r\n+A=a/\r\n"), std::string::npos);

    // Removing B takes its child A along. A was the selected folder, so the selection has to
    // become null or it would point at a folder that is gone.
    fixture.settings.removeFolder(b);
    EXPECT_EQ(fixture.settings.allFolders.count(), 0);
    EXPECT_EQ(fixture.settings.selectedFolder, nullptr);
}

TEST(ItemFolderSettings, FolderNamesThatCannotBeKeys)
{
    // One name, the verdict on it, and the text the name holds after the check.
    struct NameCase {
        const char* name;
        int valid;
        const char* trimmed;
    };
    // A leading '+' would be read back as depth and a '=' would end the key, so both are refused.
    // "x+" passes, since the sign is not at the front.
    const NameCase cases[] = {
        {"", 0, ""}, {"  \t", 0, ""}, {"+x", 0, "+x"}, {"a=b", 0, "a=b"}, {"  Ducts ", 1, "Ducts"}, {"x+", 1, "x+"},
    };
    for (const NameCase& c : cases) {
        String name(c.name);
        // The check trims the caller's string in place, even when it refuses the name: "  \t" is
        // left empty.
        EXPECT_EQ(ValidateFolderName(name, nullptr), c.valid) << c.name;
        EXPECT_EQ(std::string(name.c_str()), c.trimmed);
    }
}

TEST(ItemFolderSettings, CollectItemsWalksFilesCollectionsAndChildren)
{
    itemtests::RegisterItemWindowTestClasses();
    ScratchFolder scratch;
    CreateDirectoryA((scratch / "X.COL").c_str(), nullptr);
    CreateDirectoryA((scratch / "kid").c_str(), nullptr);
    // Each file gets its own pattern number, so the numbers found tell which files a walk reached.
    const std::pair<const char*, int> files[] = {{"A.ITM", 1}, {"B.ITM", 2}, {"X.COL/C.ITM", 3}, {"kid/D.ITM", 4}};
    for (const auto& [file, pattern] : files) {
        JobItem item;
        item.patternNumber = pattern;
        ASSERT_TRUE(item.saveToFile((scratch / file).c_str(), 0));
    }
    // The hidden file tells the calls below apart: the first leaves it out and the second brings
    // it.
    SetFileAttributesA((scratch / "B.ITM").c_str(), FILE_ATTRIBUTE_HIDDEN);
    ASSERT_TRUE(testkit::WriteBytes((scratch / "Y.CAL").c_str(), "a file, not a catalogue folder"));
    ItemFolderSettings settings((scratch / "FOLDERS.INI").c_str());
    ItemFolder* top = settings.addFolder(nullptr, "Top", scratch.path.c_str(), 1);
    settings.addFolder(top, "Kid", (scratch / "kid").c_str(), 1);

    // Reading the list also empties it, so every call that follows starts from an empty one.
    auto patterns = [](DynPtrArray<JobItem>& list) {
        std::string found;
        for (JobItem* item : list)
            found += std::to_string(item->patternNumber) + " ";
        list.deleteAllObjects();
        return found;
    };
    DynPtrArray<JobItem> list;
    // The third argument opens collections such as X.COL and the fourth the child folders, which
    // brings C and D beside A.
    EXPECT_EQ(top->collectItems(list, false, true, true, nullptr, nullptr, false, true), 3);
    EXPECT_EQ(patterns(list), "1 3 4 ");
    // With both of those off, neither C nor D comes. The last two flags are swapped against the
    // first call, and the hidden B now appears.
    EXPECT_EQ(top->collectItems(list, false, false, false, nullptr, nullptr, true, false), 2);
    EXPECT_EQ(patterns(list), "1 2 ");

    int stop = 0;
    // The callback answers with flags: 0 drops the item and lets the walk go on, while keep and
    // stop together take this item and end it. Item 1 is dropped, item 3 is kept, and D in the kid
    // folder is not reached.
    auto onlyThree = [](JobItem& item, const String&) { return item.patternNumber == 3 ? CollectKeep | CollectStop : 0; };
    EXPECT_EQ(top->collectItems(list, false, true, true, onlyThree, &stop, false, true), 1);
    EXPECT_EQ(patterns(list), "3 ");
    EXPECT_EQ(stop, 1) << "the kid folder was not walked after the stop";
}

}  // namespace
