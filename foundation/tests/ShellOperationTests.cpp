// The one road to the shell's file operations: the blocks it hands over, and File's shell forms on it.

#include "foundation/File.h"
#include "foundation/ShellOperation.h"
#include "foundation/tests/TestKit.h"

#include <gtest/gtest.h>
#include <windows.h>
#include <shellapi.h>

#include <cstring>
#include <string>
#include <vector>

using namespace testkit;

namespace {

std::string Block(const char* p)
{
    const char* end = p;
    while (*end)
        end += std::strlen(end) + 1;
    return std::string(p, size_t(end - p) + 1);
}

struct Seen {
    unsigned operation;
    std::string from, to;
    unsigned flags;
};
std::vector<Seen> seen;
bool abortAll = false;

int Watch(SHFILEOPSTRUCTA* op)
{
    seen.push_back({op->wFunc, Block(op->pFrom), op->pTo ? Block(op->pTo) : std::string(), op->fFlags});
    op->fAnyOperationsAborted = abortAll;
    return 0;
}

}  // namespace

TEST(ShellPathList, OneBlockOfShellPaths)
{
    ShellPathList list;
    EXPECT_EQ(std::string(list.block(), 2), std::string("\0\0", 2));
    EXPECT_EQ(list.size(), 2);
    list.add("C:/a/b.itm");
    list.add("");
    list.add(nullptr);
    list.add("rel\\c.bmp");
    EXPECT_EQ(list.count(), 2);
    EXPECT_EQ(std::string(list.block(), size_t(list.size())), std::string("C:\\a\\b.itm\0rel\\c.bmp\0\0", 22));
    EXPECT_STREQ(ToShellPath("a/b\\c/").c_str(), "a\\b\\c\\");
}

TEST(ShellPathList, FilesShellFormsTakeTheSameRoad)
{
    ScratchFolder dir;
    ASSERT_TRUE(WriteBytes((dir / "a.txt").c_str(), "a"));
    seen.clear();
    abortAll = false;
    ShellOperationRunner previous = SetShellOperationRunner(&Watch);
    File file(dir / "a.txt");
    EXPECT_EQ(file.shellCopyTo("x/copy.txt"), 1);
    EXPECT_EQ(file.remove(true), 1);
    abortAll = true;   // the user cancelled in the shell's window
    EXPECT_EQ(file.moveTo("x/moved.txt", true), 0);
    SetShellOperationRunner(previous);

    const unsigned quiet = FOF_NOCONFIRMATION | FOF_NOCONFIRMMKDIR;
    ASSERT_EQ(seen.size(), 3u);
    std::string from = ToShellPath((dir / "a.txt").c_str()).c_str() + std::string(2, '\0');
    EXPECT_EQ(seen[0].operation, unsigned(FO_COPY));
    EXPECT_EQ(seen[0].from, from);
    EXPECT_EQ(seen[0].to, std::string("x\\copy.txt\0\0", 12));
    EXPECT_EQ(seen[0].flags, FOF_SIMPLEPROGRESS | quiet);
    EXPECT_EQ(seen[1].operation, unsigned(FO_DELETE));
    EXPECT_EQ(seen[1].flags, FOF_SIMPLEPROGRESS | FOF_ALLOWUNDO | quiet);
    EXPECT_EQ(seen[2].operation, unsigned(FO_MOVE));
    EXPECT_STREQ(file.name.c_str(), (dir / "a.txt").c_str());   // a move that did not happen keeps the name
    EXPECT_TRUE(FileExists((dir / "a.txt").c_str()));

    EXPECT_EQ(ResolveLink((dir / "missing.lnk").c_str()).length(), 0);
    EXPECT_EQ(ResolveLink((dir / "a.txt").c_str()).length(), 0);
}
