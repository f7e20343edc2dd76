// The scratch folders every test works in: each starts empty even where an earlier process of the same id
// left its folder, and each goes with everything in it.

#include "foundation/tests/TestKit.h"

#include <gtest/gtest.h>

#include <windows.h>

#include <string>

namespace {

bool Exists(const std::string& path)
{
    return GetFileAttributesA(path.c_str()) != INVALID_FILE_ATTRIBUTES;
}

void Touch(const std::string& path)
{
    HANDLE file = CreateFileA(path.c_str(), GENERIC_WRITE, 0, nullptr, CREATE_ALWAYS, FILE_ATTRIBUTE_NORMAL, nullptr);
    ASSERT_NE(file, INVALID_HANDLE_VALUE) << path;
    CloseHandle(file);
}

}  // namespace

// The next name of the running number is taken by a folder with a file in it, as a process of this id that
// ended without removing its folder leaves it: the new folder is another one, and empty.
TEST(TestKit, ATakenFolderNameIsPassedOver)
{
    const std::string first = testkit::NewTempFolder("kitcheck");
    ASSERT_TRUE(Exists(first));
    ASSERT_TRUE(testkit::RemoveTree(first));
    const std::string stem = first.substr(0, first.rfind('-', first.size() - 2) + 1);
    const int number = std::stoi(first.substr(stem.size()));
    const std::string stale = stem + std::to_string(number + 1);
    ASSERT_TRUE(CreateDirectoryA(stale.c_str(), nullptr));
    Touch(stale + "\\left.ITM");

    const std::string fresh = testkit::NewTempFolder("kitcheck");
    EXPECT_EQ(fresh, stale + "-1\\");
    WIN32_FIND_DATAA found;
    HANDLE search = FindFirstFileA((fresh + "*.ITM").c_str(), &found);
    EXPECT_EQ(search, INVALID_HANDLE_VALUE) << "the new folder holds " << found.cFileName;
    if (search != INVALID_HANDLE_VALUE)
        FindClose(search);
    EXPECT_TRUE(testkit::RemoveTree(fresh));
    EXPECT_TRUE(testkit::RemoveTree(stale));
    EXPECT_FALSE(Exists(stale));
}

// Sub-folders, a file whose name begins with two dots and a read-only file all go; the shell that
// File::removeFolder gives the sub-folders to refuses the first under Wine.
TEST(TestKit, AScratchFolderGoesWithEverythingInIt)
{
    std::string path;
    {
        testkit::ScratchFolder scratch;
        path = scratch.path.c_str();
        ASSERT_TRUE(CreateDirectoryA((scratch / "Named").c_str(), nullptr));
        ASSERT_TRUE(CreateDirectoryA((scratch / "Named/Deeper").c_str(), nullptr));
        Touch((scratch / "Named/..-Up.ITM").c_str());
        Touch((scratch / "Named/Deeper/Duct.ITM").c_str());
        Touch((scratch / "kept.txt").c_str());
        ASSERT_TRUE(SetFileAttributesA((scratch / "kept.txt").c_str(), FILE_ATTRIBUTE_READONLY));
    }
    EXPECT_FALSE(Exists(path));
}
