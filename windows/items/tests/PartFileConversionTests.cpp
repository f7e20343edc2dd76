// The part file conversion on scratch folders: older part files become folders of item files with their
// pictures, names from outside stay file names inside the folder, and a file that gives nothing is told
// while the others still convert.

#include "windows/items/PartFileConversion.h"

#include "ItemWindowsTestKit.h"
#include "controls/tests/ControlHost.h"
#include "foundation/Dictionary.h"
#include "foundation/File.h"
#include "foundation/tests/TestKit.h"
#include "framework/MessageBox.h"
#include "frame/ItemCollection.h"
#include "jobs/JobItem.h"
#include "windows/items/ItemFolderSettings.h"

#include <gtest/gtest.h>

#include <windows.h>

#include <algorithm>
#include <atomic>
#include <cstring>
#include <string>
#include <vector>

namespace {

using itemtests::CatalogueRecorder;
using testkit::ScratchFolder;

// The fixtures lie in the source tree, shared with the costing import tests. SetUp works on
// copies, so a conversion can leave nothing behind beside the originals.
std::string LegacyFixture(const char* name)
{
    return std::string(SOURCE_DIR "/costing/imports/tests/fixtures/") + name;
}

// The folder must end in a slash, since the pattern is put straight after it. The names come back
// without their path and sorted, so that tests can compare whole lists whatever order the file
// system gives; no match gives an empty list.
std::vector<std::string> FilesIn(const String& folder, const char* pattern)
{
    std::vector<std::string> names;
    WIN32_FIND_DATAA found;
    HANDLE search = FindFirstFileA(folder.plus(pattern).c_str(), &found);
    if (search == INVALID_HANDLE_VALUE)
        return names;
    // FindFirstFileA has already filled in the first match, so it is stored before the next one is
    // asked for.
    do
        names.push_back(found.cFileName);
    while (FindNextFileA(search, &found));
    FindClose(search);
    std::sort(names.begin(), names.end());
    return names;
}

// Width and height from the bitmap's info header.
std::pair<int, int> BitmapSize(const String& path)
{
    const std::string bytes = testkit::ReadBytes(path.c_str());
    // The height ends at byte 26 (offset 22 plus 4), so a shorter file can't be read this far and
    // counts as 0 by 0, as does one without the "BM" mark.
    if (bytes.size() < 26 || bytes.compare(0, 2, "BM") != 0)
        return {0, 0};
    int32_t width = 0, height = 0;
    std::memcpy(&width, bytes.data() + 18, 4);
    std::memcpy(&height, bytes.data() + 22, 4);
    // A bitmap stored from the top row down has a negative height; the size is the same either
    // way.
    return {width, std::abs(height)};
}

// The pixels of a 24-bit picture that are not white.
int DrawnPixels(const String& path)
{
    const std::string bytes = testkit::ReadBytes(path.c_str());
    if (bytes.size() < 54)
        return 0;
    // The file header holds the start of the pixels at byte 10.
    uint32_t offset = 0;
    std::memcpy(&offset, bytes.data() + 10, 4);
    int drawn = 0;
    // Steps through whole pixels with no regard for row padding. That holds for the 64 wide
    // pictures tested here: 64 * 3 = 192 bytes is a multiple of four, so rows have no filler. At
    // another width filler bytes would shift the triples and spoil the count.
    for (size_t at = offset; at + 2 < bytes.size(); at += 3)
        if (static_cast<unsigned char>(bytes[at]) != 255 || static_cast<unsigned char>(bytes[at + 1]) != 255 ||
            static_cast<unsigned char>(bytes[at + 2]) != 255)
            ++drawn;
    return drawn;
}

// Works between two scratch folders: the part files and the folder settings lie in one, the
// converted files go to the other, which is registered as a catalogue folder. A test that needs an
// unregistered place has to make a folder of its own.
class PartFileConversionOnScreen : public ::testing::Test {
protected:
    void SetUp() override
    {
        itemtests::RegisterItemWindowTestClasses();
        CreateDirectoryA(target.withoutSlash().c_str(), nullptr);
        // Lists what the tests can convert; "gone.prt" is left out on purpose, as the file that is
        // not there.
        for (const char* name : {"three.prt", "three.itm", "cut.prt", "recursive.prt"})
            CopyFileA(LegacyFixture(name).c_str(), (sources / name).c_str(), FALSE);
        catalogue = settings.addFolder(nullptr, "Catalogue", target.path.c_str(), 1);
        frameClient.addHandler(&recorder, &CatalogueRecorder::onRequest, MsgFrameRequest);
        // The earlier state is kept for TearDown to put back, since the setting outlives the test.
        wasUnattended = SetUnattended(true, &said);
    }
    void TearDown() override { SetUnattended(wasUnattended); }

    // Joins names to the source folder without looking whether the file exists, so a test can also
    // choose a missing one.
    std::vector<String> chosen(std::initializer_list<const char*> names)
    {
        std::vector<String> paths;
        for (const char* name : names)
            paths.push_back(sources / name);
        return paths;
    }

    ScratchFolder target;
    ScratchFolder sources;
    // Has to stay declared after the source folder, whose path its initializer uses.
    ItemFolderSettings settings{(sources / "FOLDERS.INI").c_str()};
    ItemFolder* catalogue = nullptr;
    ControlHost frameClient{IntRect(0, 0, 100, 100)};
    CatalogueRecorder recorder;
    String said;
    bool wasUnattended = false;
};

TEST_F(PartFileConversionOnScreen, EachPartFileBecomesAFolderOfItemFilesWithTheirPictures)
{
    PartFileConversion conversion(&frameClient, &settings, target.path.c_str(), 0, &frameClient);
    ASSERT_EQ(conversion.takeFiles(chosen({"three.prt", "recursive.prt", "cut.prt", "gone.prt"}), false), 3)
        << "a file that is not there is not taken";
    // The result counts items, not files: two from three.prt, one from cut.prt and none from
    // recursive.prt.
    EXPECT_EQ(conversion.run(nullptr, nullptr), 3);

    // Inside a registered folder each file's folder is registered under it and shown by the frame. Every
    // flat part item has its picture; the fitting of three.prt has no flat part to draw and keeps its kind's
    // icon.
    const struct {
        const char* name;
        size_t items;
        size_t pictures;
    } folders[] = {{"three", 2, 1}, {"cut", 1, 1}};
    for (const auto& [name, items, pictures] : folders) {
        const String folder = target / (std::string(name) + "/").c_str();
        const std::vector<std::string> itemFiles = FilesIn(folder, "*.ITM");
        ASSERT_EQ(itemFiles.size(), items) << name;
        for (const std::string& file : itemFiles) {
            JobItem read;
            EXPECT_TRUE(read.loadFromFile(folder.plus(file.c_str()).c_str(), 0, 0, true)) << file;
        }
        const std::vector<std::string> pictureFiles = FilesIn(folder, "*.BMP");
        EXPECT_EQ(pictureFiles.size(), pictures) << name;
        for (const std::string& file : pictureFiles) {
            EXPECT_EQ(BitmapSize(folder.plus(file.c_str())), std::make_pair(64, 64)) << file;
            EXPECT_GT(DrawnPixels(folder.plus(file.c_str())), 20) << file << ": the part is drawn";
        }
        // Both paths are brought to folder form first, so a trailing slash on one side makes no
        // difference.
        const auto child = std::find_if(catalogue->children.begin(), catalogue->children.end(),
                                        [&](ItemFolder* f) { return f && AsFolderPath(f->path.c_str()).comparePath(folder.c_str()) == 0; });
        EXPECT_NE(child, catalogue->children.end()) << name;
    }
    EXPECT_FALSE(FileExists((target / "recursive").c_str())) << "a file that gave nothing makes no folder";
    EXPECT_EQ(conversion.foldersMade, 2);
    EXPECT_NE(std::string(conversion.errors.c_str()).find("[recursive] - "), std::string::npos)
        << conversion.errors.c_str();
    // The summary has to begin with the folders made and then the items written; rfind from
    // position 0 tests the start alone.
    const std::string summary = conversion.summary().c_str();
    EXPECT_EQ(summary.rfind("2 " + std::string(DictionaryText(2317)) + ", 3 " + DictionaryText(2318), 0), 0u)
        << summary;

    PumpMessages(20);
    ASSERT_EQ(recorder.records.size(), 2u) << "one synchronous request for each folder written";
    EXPECT_EQ(recorder.records[0].code, ShowCatalogueFolderRequest::Code);
    EXPECT_EQ(AsFolderPath(recorder.records[0].paths[0].c_str()).comparePath((target / "three/").c_str()), 0);

    // Converted again, the folders are found, not registered twice, and their files replaced.
    const int children = catalogue->children.count();
    // The second run covers three.prt alone, hence 2 items. Two files in its folder afterwards,
    // not four, show that the names were reused instead of numbered on.
    PartFileConversion again(&frameClient, &settings, target.path.c_str(), 0, nullptr);
    again.takeFiles(chosen({"three.prt"}), false);
    EXPECT_EQ(again.run(nullptr, nullptr), 2);
    EXPECT_EQ(catalogue->children.count(), children);
    EXPECT_EQ(FilesIn(target / "three/", "*.ITM").size(), 2u);
}

TEST_F(PartFileConversionOnScreen, OutsideARegisteredFolderEachFileBecomesACollection)
{
    CreateDirectoryA((target / "Loose").c_str(), nullptr);
    // "Loose" lies inside the registered folder but is not registered itself, so its collection
    // must not turn up among the catalogue's children.
    PartFileConversion conversion(&frameClient, &settings, (target / "Loose/").c_str(), 1, nullptr);
    conversion.takeFiles(chosen({"three.prt"}), false);
    EXPECT_EQ(conversion.run(nullptr, nullptr), 2);
    EXPECT_EQ(FilesIn(target / "Loose/three.COL/", "*.ITM").size(), 2u);
    EXPECT_TRUE(catalogue->children.isEmpty());
}

// Names from the part files become file names in the folder: the characters that would leave it or break
// the name are minus signs, a nameless item takes "New" and a running number, and a name already written
// in the folder takes the next free number, so no item overwrites another.
TEST_F(PartFileConversionOnScreen, ItemNamesBecomeFileNamesThatStayInTheFolderAndNeverClash)
{
    PartFileConversion conversion(&frameClient, &settings, target.path.c_str(), 0, nullptr);
    ItemCollection batch("Named");
    // Slash, colon and backslash each become a minus sign, so "..\Up" gives "..-Up". Names clash
    // regardless of case, as file names do on Windows: "Duct", "duct", "Duct" give "Duct",
    // "duct-2", "Duct-3". The two empty names take the numbers 0 and 1.
    for (const char* name : {"A/B:C", "", "..\\Up", "Duct", "", "duct", "Duct"}) {
        auto* item = new JobItem();
        item->itemName = name;
        batch.items.insertAt(item, -1);
    }
    // The 1 returned is not the number of items; that is counted in itemsWritten, 7 here.
    EXPECT_EQ(conversion.saveItems(batch, nullptr, nullptr), 1);
    const String unnamed(DictionaryText(136));
    std::vector<std::string> expected = {"A-B-C.ITM", "..-Up.ITM", "Duct.ITM", "duct-2.ITM", "Duct-3.ITM",
                                         std::string(unnamed.c_str()) + "0.ITM",
                                         std::string(unnamed.c_str()) + "1.ITM"};
    std::sort(expected.begin(), expected.end());
    EXPECT_EQ(FilesIn(target / "Named/", "*.ITM"), expected);
    EXPECT_EQ(conversion.itemsWritten, 7);
    EXPECT_TRUE(FilesIn(target.path, "*.ITM").empty()) << "nothing written beside the folder";
}

TEST_F(PartFileConversionOnScreen, ACancelledRunWritesNothingOfTheFileBeingRead)
{
    PartFileConversion conversion(&frameClient, &settings, target.path.c_str(), 0, nullptr);
    conversion.takeFiles(chosen({"three.prt"}), false);
    // Set before reading starts, so the cancel is met on the first file. The read gives no
    // collection but leaves a message in the errors, and the run makes not even an empty folder.
    std::atomic<int> stop{1};
    EXPECT_EQ(conversion.readFile((sources / "three.prt").c_str(), &stop, nullptr), nullptr);
    EXPECT_NE(std::string(conversion.errors.c_str()).find(DictionaryText(2325)), std::string::npos);
    EXPECT_EQ(conversion.run(&stop, nullptr), 0);
    EXPECT_FALSE(FileExists((target / "three").c_str()));
}

}  // namespace
