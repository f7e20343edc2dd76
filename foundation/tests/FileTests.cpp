/*
 * Checks File and the functions around it against the real Windows file system: opening and
 * reading, replacing a file through a temporary, path helpers, folders, and lock files shared
 * between users. Tests work in a ScratchFolder and compare what the code reports with the bytes
 * found on disk. User names and answers to questions come through the global foundation hooks, so
 * a test that sets one has to take it away again. The contention tests start this same program as
 * further processes, which get their orders through environment variables and report through a
 * result file.
 */
#include "foundation/CursorList.h"
#include "foundation/Dictionary.h"
#include "foundation/File.h"
#include "foundation/Hooks.h"
#include "foundation/tests/TestKit.h"

#include <gtest/gtest.h>
#include <windows.h>

#include <atomic>
#include <cstdlib>
#include <cstring>
#include <string>
#include <thread>
#include <vector>

using namespace testkit;

namespace {

// Setting up a file must not fail silently.
void WriteAll(const char* name, const std::string& bytes)
{
    // A failed ASSERT returns from this function only, and compiles only because it returns void.
    // The test is marked as failed, but its remaining lines still run.
    ASSERT_TRUE(WriteBytes(name, bytes));
}

// Sets the user name that the lock files will carry for as long as the object lives. Use one at a
// time: the name is shared by all objects, and the destructor clears the hook instead of putting
// an earlier one back.
struct UserName {
    // Static, so that the hook's lambda reaches it without a capture and the returned pointer
    // outlives the constructor's argument.
    static inline std::string current;
    explicit UserName(const char* name)
    {
        current = name;
        TheFoundationHooks().userDisplayName = [] { return current.c_str(); };
    }
    ~UserName() { TheFoundationHooks().userDisplayName = nullptr; }
};

}  // namespace

// ---------------------------------------------------------------- opening

TEST(File, OpenModesCreateKeepOrEmpty)
{
    ScratchFolder dir;
    String existing = dir / "existing.txt";
    String missing = dir / "missing.txt";

    WriteAll(existing.c_str(), "hello");
    {
        // Opening for reading and writing keeps the contents of an existing file. Opening for
        // writing alone, as in the next block, empties it at once, before anything is written.
        File file(existing);
        ASSERT_TRUE(file.open(FileReadWrite));
        EXPECT_EQ(file.size(), 5);
    }
    EXPECT_EQ(ReadBytes(existing.c_str()), "hello");
    {
        File file(existing);
        ASSERT_TRUE(file.open(FileWrite));
        EXPECT_EQ(file.size(), 0);
    }
    EXPECT_EQ(ReadBytes(existing.c_str()), "");

    // Reading does not create a missing file, while reading and writing does. The checks depend on
    // this order, since the second open makes the file.
    File reader(missing);
    EXPECT_FALSE(reader.open(FileRead));
    EXPECT_FALSE(FileExists(missing.c_str()));
    File both(missing);
    EXPECT_TRUE(both.open(FileReadWrite));
    EXPECT_TRUE(FileExists(missing.c_str()));

    // Refusals: already open, no name, no mode.
    EXPECT_FALSE(both.open(FileRead));
    File unnamed;
    EXPECT_FALSE(unnamed.open(FileRead));
    File noMode(existing);
    EXPECT_FALSE(noMode.open(0));
    EXPECT_FALSE(noMode.isOpen());
}

TEST(File, CloseResetsStateAndReadOnClosedFileGivesNothing)
{
    ScratchFolder dir;
    File file(dir / "a.bin");
    ASSERT_TRUE(file.open(FileReadWrite));
    file.write("abc", 3);
    EXPECT_EQ(file.position(), 3);
    // The first close reports 1 and a second one 0, so closing twice does no harm but can be told
    // apart.
    EXPECT_EQ(file.close(), 1);
    EXPECT_EQ(file.close(), 0);
    EXPECT_EQ(file.mode(), 0);
    EXPECT_EQ(file.size(), 0);
    // Filled with x so that the zero found below can only come from read().
    char buffer[4] = {'x', 'x', 'x', 'x'};
    EXPECT_EQ(file.read(buffer, 4), 0);
    EXPECT_EQ(buffer[0], 0);   // cleared even when nothing can be read
    EXPECT_EQ(file.read(nullptr, 4), 0);
}

TEST(File, CreateNewRefusesAnExistingFile)
{
    ScratchFolder dir;
    File first(dir / "once.lok");
    ASSERT_TRUE(first.createNew(FileWrite));
    // Closed first, so the refusal below comes from the file being there and not from its being
    // open.
    first.close();
    File second(dir / "once.lok");
    EXPECT_FALSE(second.createNew(FileWrite));
    // The reason must still be readable after createNew() returns, so nothing it does after the
    // failure may change the last error.
    EXPECT_EQ(GetLastError(), DWORD(ERROR_FILE_EXISTS));
}

// ---------------------------------------------------------------- lines and text

TEST(File, ReadLineTable)
{
    // The number beside each text is what readLine() answers: 1 when a line end was found, 0 when
    // the file ended first. With 0 there can still be text, as for the "B" of "A\r\nB", so a loop
    // that stops at 0 without looking loses an unfinished last line. The literal with \x01 is
    // split because the c after it would count as a hex digit.
    struct Case {
        std::string bytes;
        int lowest, highest;
        std::vector<std::pair<std::string, int>> lines;
    } cases[] = {
        {"A\r\nB", 32, 255, {{"A", 1}, {"B", 0}}},
        {"A\nB\n", 32, 255, {{"A", 1}, {"B", 1}, {"", 0}}},
        {"x\xC8y\n", 32, 255, {{"x\xC8y", 1}}},   // byte 200 kept with the full range
        {"x\xC8y\n", 32, 127, {{"xy", 1}}},
        {"a\tb\x01" "c", 32, 255, {{"a\tbc", 0}}},   // tab always kept, control bytes dropped
        {"", 32, 255, {{"", 0}}},
    };
    ScratchFolder dir;
    String name = dir / "lines.txt";
    for (const Case& c : cases) {
        WriteAll(name.c_str(), c.bytes);
        File file(name);
        ASSERT_TRUE(file.open(FileRead | FileText));
        // Starts with other contents to show that a read replaces the line even when it finds
        // nothing.
        String line("junk");
        for (const auto& [text, result] : c.lines) {
            EXPECT_EQ(file.readLine(line, '\n', c.lowest, c.highest), result) << c.bytes;
            EXPECT_STREQ(line.c_str(), text.c_str()) << c.bytes;
        }
    }
}

TEST(File, LinesAcrossTheReadAheadBlockAndMixedWithReads)
{
    ScratchFolder dir;
    String name = dir / "long.txt";
    std::string bytes;
    // The lines make up 20,890 bytes, and their growing length keeps line ends from falling at the
    // same place in block after block.
    for (int i = 0; i < 2000; ++i)
        bytes += "line " + std::to_string(i) + "\r\n";
    WriteAll(name.c_str(), bytes);

    File file(name);
    ASSERT_TRUE(file.open(FileRead));
    String line;
    for (int i = 0; i < 1000; ++i) {
        ASSERT_EQ(file.readLine(line), 1);
        ASSERT_STREQ(line.c_str(), ("line " + std::to_string(i)).c_str());
    }
    // The read-ahead must not swallow what a plain read comes for next.
    char next[9] = {};
    EXPECT_EQ(file.read(next, 8), 8);
    EXPECT_STREQ(next, "line 100");
    EXPECT_EQ(file.readLine(line), 1);
    EXPECT_STREQ(line.c_str(), "0");
    // A relative move has to count from the place the caller has reached, 9,901 here, and not from
    // where the read-ahead has taken the file handle.
    EXPECT_EQ(file.seek(0, SeekCurrent), file.position());
    EXPECT_EQ(file.readLine(line), 1);
    EXPECT_STREQ(line.c_str(), "line 1001");

    String joined;
    file.seekTo(0);
    // The lines are joined by a single \n with none after the last, whatever line ends the file
    // has.
    EXPECT_EQ(file.readLines(joined, 3, true), 3);
    EXPECT_STREQ(joined.c_str(), "line 0\nline 1\nline 2");
}

TEST(File, WriteTextAndPrintf)
{
    ScratchFolder dir;
    String name = dir / "out.txt";
    {
        File text(name);
        ASSERT_TRUE(text.open(FileWrite | FileText));
        // The answer counts the bytes that reach the file: in text mode \n becomes \r\n, so three
        // characters give 4.
        EXPECT_EQ(text.writeText("a\nb"), 4);
    }
    EXPECT_EQ(ReadBytes(name.c_str()), "a\r\nb");
    {
        File binary(name);
        ASSERT_TRUE(binary.open(FileWrite));
        EXPECT_EQ(binary.writeText("a\nb"), 3);
        EXPECT_EQ(binary.printf(nullptr), 0);
        // Far past the 1,024-byte formatting buffer: cut, never overrun.
        std::string huge(5000, 'x');
        // One of the 1,024 bytes is taken by the terminator, which leaves 1,023 characters.
        EXPECT_EQ(binary.printf("%s", huge.c_str()), 1023);
    }
    // Three bytes from writeText and 1,023 from printf: the null format added nothing.
    EXPECT_EQ(ReadBytes(name.c_str()).size(), 3u + 1023u);
    File closed(name);
    EXPECT_EQ(closed.writeText("x"), 0);
}

TEST(File, TransferStringLayoutsAndDamage)
{
    // A string is stored as a four-byte length, low byte first, and then its characters. With
    // countTerminator the NUL is stored and counted too, so "abc" has length 4. An empty string is
    // a bare length of 0 unless countEmpty is set as well. The sizes are given because the bytes
    // contain NULs.
    struct Case {
        const char* text;
        bool countTerminator, countEmpty;
        std::string stored;
    } cases[] = {
        {"abc", true, false, std::string("\x04\0\0\0abc\0", 8)},
        {"abc", false, false, std::string("\x03\0\0\0abc", 7)},
        {"", true, false, std::string("\0\0\0\0", 4)},
        {"", true, true, std::string("\x01\0\0\0\0", 5)},
    };
    ScratchFolder dir;
    String name = dir / "strings.bin";
    for (const Case& c : cases) {
        {
            File out(name);
            ASSERT_TRUE(out.open(FileWrite));
            String text(c.text);
            // The answer is 1 plus the bytes after the length: "abc" with its terminator takes 8
            // bytes in the file and gives 5. An empty string thus still gives 1, and 0 is left for
            // failure.
            EXPECT_EQ(out.transferString(text, c.countTerminator, c.countEmpty), int(1 + c.stored.size() - 4));
        }
        EXPECT_EQ(ReadBytes(name.c_str()), c.stored) << c.text;
        File in(name);
        ASSERT_TRUE(in.open(FileRead));
        // Old contents, so that reading an empty string has to clear them.
        String back("old");
        EXPECT_GE(in.transferString(back, c.countTerminator, c.countEmpty), 1);
        EXPECT_STREQ(back.c_str(), c.text);
    }
    // A length the file cannot hold is damage: nothing is read, nothing is kept.
    WriteAll(name.c_str(), std::string("\xff\xff\xff\x7f" "abc", 7));
    // The stored length is 2,147,483,647 with three bytes behind it. It has to be checked against
    // the file before it is used to reserve memory or to read.
    File damaged(name);
    ASSERT_TRUE(damaged.open(FileRead));
    String back("old");
    EXPECT_EQ(damaged.transferString(back, true, false), 0);
    EXPECT_TRUE(back.isEmpty());
    damaged.close();
    // Read and write together is neither direction.
    File both(name);
    // transferString() takes its direction from the open mode, so a file opened both ways gives it
    // none to follow.
    ASSERT_TRUE(both.open(FileReadWrite));
    EXPECT_EQ(both.transferString(back, true, false), 0);
}

TEST(File, SeekLineFindsTheLastLineToo)
{
    // The comparison ignores case and blanks around the line. The last line counts with or without
    // a line end, although readLine() answers 0 for it in the second case. An empty file has no
    // line at all, so not even "" is found.
    struct Case {
        std::string bytes;
        const char* wanted;
        int found;
    } cases[] = {
        {"[one]\r\n[two]\r\n[three]\r\n", "[TWO]", 1},
        {"[one]\r\n  [two]  \r\n", "[two]", 1},       // trimmed
        {"[one]\r\n[two]", "[two]", 1},               // last line without a line end
        {"[one]\r\n[two]\r\n", "[two]", 1},           // last line with one
        {"[one]\r\n[two]\r\n", "[three]", 0},
        {"", "", 0},
    };
    ScratchFolder dir;
    String name = dir / "sections.ini";
    for (const Case& c : cases) {
        WriteAll(name.c_str(), c.bytes);
        File file(name);
        ASSERT_TRUE(file.open(FileRead | FileText));
        EXPECT_EQ(file.seekLine(c.wanted, false), c.found) << c.bytes << " / " << c.wanted;
    }
}

TEST(File, SeekLineReportsWhatWasMissingAndWhere)
{
    ScratchFolder dir;
    String name = dir / "sections.ini";
    WriteAll(name.c_str(), "[one]\r\n");
    // Records messages from here on, so the count below covers the one search that fails.
    Messages log;
    File file(name);
    ASSERT_TRUE(file.open(FileRead | FileText));
    EXPECT_EQ(file.seekLine("[missing]", true), 0);
    ASSERT_EQ(log.count(), 1u);
    EXPECT_NE(log[0].text.find("[missing]"), std::string::npos);
    EXPECT_NE(log[0].text.find(name.c_str()), std::string::npos);
    // Compared with the dictionary and not with a fixed wording, so the test holds for whichever
    // texts are loaded.
    EXPECT_EQ(log[0].caption, TheDictionary().text(243));
}

TEST(File, IsTextFileLooksAtTheStartAndKeepsThePosition)
{
    ScratchFolder dir;
    String name = dir / "probe.bin";
    // A NUL within the first 1,024 bytes makes a file binary, and one at byte 1,025 is not seen.
    // An empty file does not count as text.
    struct Case {
        std::string bytes;
        bool text;
    } cases[] = {
        {"plain text\r\n", true},
        {std::string("ab\0cd", 5), false},
        {"", false},
        {std::string(1024, 'a') + std::string(1, '\0'), true},   // a NUL past the first 1,024 bytes
    };
    for (const Case& c : cases) {
        WriteAll(name.c_str(), c.bytes);
        File file(name);
        ASSERT_TRUE(file.open(FileRead));
        // Away from the start, so that a probe that left the file at 0 would be noticed. For the
        // empty file this lies past the end, which is allowed and must be kept too.
        file.seekTo(1);
        EXPECT_EQ(file.isTextFile(), c.text) << c.bytes.size();
        EXPECT_EQ(file.position(), 1);
    }
}

TEST(File, SeekAndAtEnd)
{
    ScratchFolder dir;
    String name = dir / "seek.bin";
    WriteAll(name.c_str(), "0123456789");
    File file(name);
    EXPECT_EQ(file.seekTo(3), 0);   // closed: unchanged
    ASSERT_TRUE(file.open(FileRead));
    EXPECT_EQ(file.seekTo(4), 4);
    // Two bytes back from the end of ten is 8. The move by -100 would then end before the start;
    // it is refused and the position stays at 8.
    EXPECT_EQ(file.seekFromEnd(-2), 8);
    EXPECT_EQ(file.seek(-100, SeekCurrent), 8);   // refused by the platform
    EXPECT_FALSE(file.atEnd());
    char two[2];
    file.read(two, 2);
    // The end is known as soon as the last byte has been read; no further read has to fail first.
    EXPECT_TRUE(file.atEnd());
}

// ---------------------------------------------------------------- safe replacement

TEST(File, ReplacingWritesOnlyReachTheFileOnCommit)
{
    ScratchFolder dir;
    String name = dir / "settings.ini";
    WriteAll(name.c_str(), "good old contents");

    {
        File abandoned(name);
        // Writes go to a temporary, so the old contents can still be read under the name while the
        // new ones are being written. Without a commit the destructor drops them.
        ASSERT_TRUE(abandoned.openReplacing(FileWrite | FileText));
        abandoned.writeText("half of the new");
        EXPECT_EQ(ReadBytes(name.c_str()), "good old contents");
    }   // destroyed without commit
    EXPECT_EQ(ReadBytes(name.c_str()), "good old contents");

    File file(name);
    ASSERT_TRUE(file.openReplacing(FileWrite | FileText));
    file.writeText("new\n");
    EXPECT_EQ(file.commit(), 1);
    // commit() also closes the file; the new contents are under the name when it returns.
    EXPECT_FALSE(file.isOpen());
    EXPECT_EQ(ReadBytes(name.c_str()), "new\r\n");

    // A fresh name works the same; a read-only one is not replaced.
    File fresh(dir / "fresh.ini");
    ASSERT_TRUE(fresh.openReplacing());
    fresh.writeText("x");
    EXPECT_EQ(fresh.commit(), 1);
    EXPECT_EQ(ReadBytes((dir / "fresh.ini").c_str()), "x");

    SetFileAttributesA(name.c_str(), FILE_ATTRIBUTE_READONLY);
    File locked(name);
    // Opening succeeds, since only the temporary is written. The read-only file shows up at
    // commit(), so a caller has to look at that answer too.
    ASSERT_TRUE(locked.openReplacing());
    locked.writeText("overwritten");
    EXPECT_EQ(locked.commit(), 0);
    // Windows does not delete a read-only file, so the attribute is taken off again before the
    // folder is cleared away.
    SetFileAttributesA(name.c_str(), FILE_ATTRIBUTE_NORMAL);
    EXPECT_EQ(ReadBytes(name.c_str()), "new\r\n");

    // No temporary is left behind in any of these cases.
    WIN32_FIND_DATAA found;
    // The File objects above are still alive here, so the temporary of the refused commit must
    // have been removed by commit() itself and not by a destructor.
    HANDLE search = FindFirstFileA((dir / "*.tmp").c_str(), &found);
    EXPECT_EQ(search, INVALID_HANDLE_VALUE);
    if (search != INVALID_HANDLE_VALUE)
        FindClose(search);
}

// ---------------------------------------------------------------- path helpers

TEST(PathHelpers, ExtensionsTable)
{
    // The extension starts at the last dot of the name and includes it. A dot in a folder, as in
    // "C:/a.b/c", does not count, and a name that is only ".hidden" is all extension.
    struct Case {
        const char* path;
        const char* extension;
        const char* withoutExtension;
    } cases[] = {
        {"C:/a.b/c", "", "C:/a.b/c"},
        {"x.TXT", ".TXT", "x"},
        {"C:\\jobs\\a.job.bak", ".bak", "C:\\jobs\\a.job"},
        {"noext", "", "noext"},
        {".hidden", ".hidden", ""},
        {"", "", ""},
    };
    for (const Case& c : cases) {
        EXPECT_STREQ(FileExtension(c.path).c_str(), c.extension) << c.path;
        String path(c.path);
        EXPECT_STREQ(CutExtension(path).c_str(), c.extension) << c.path;
        EXPECT_STREQ(path.c_str(), c.withoutExtension) << c.path;
    }

    // The source may be a bare extension or a whole file name whose extension is taken. The answer
    // is true only when the path had exactly that extension already: ".BMP" against ".bmp" differs
    // in case, so it is rewritten and gives false.
    struct Change {
        const char* source;
        const char* path;
        const char* result;
        bool same;
    } changes[] = {
        {".LOK", "C:/jobs/a.job", "C:/jobs/a.LOK", false},
        {"pic.bmp", "C:/x/y.BMP", "C:/x/y.bmp", false},
        {".bmp", "y.bmp", "y.bmp", true},
        {".lok", "C:/jobs.d/file", "C:/jobs.d/file.lok", false},
    };
    for (const Change& c : changes) {
        String path(c.path);
        EXPECT_EQ(ChangeExtension(c.source, path), c.same) << c.path;
        EXPECT_STREQ(path.c_str(), c.result) << c.path;
    }
}

TEST(PathHelpers, RootsFoldersAndRelativePaths)
{
    // For a network path the root is the server without the share, and for a drive the letter and
    // colon without a slash. Leading blanks are skipped, slashes stay as written, and a relative
    // path has no root.
    struct Root {
        const char* path;
        const char* root;
    } roots[] = {
        {"\\\\srv\\share\\x", "\\\\srv"},
        {"D:\\x", "D:"},
        {"  //server", "//server"},
        {"relative/x", ""},
    };
    for (const Root& r : roots)
        EXPECT_STREQ(PathRoot(r.path).c_str(), r.root) << r.path;

    // The folder keeps its closing slash and gets forward slashes, so folder and name put together
    // give the whole path again. With false as second argument, blanks at the ends are kept.
    struct Split {
        const char* path;
        const char* folder;
        const char* name;
    } splits[] = {
        {"C:\\data\\jobs\\a.job", "C:/data/jobs/", "a.job"},
        {"a.job", "", "a.job"},
        {"C:/data/", "C:/data/", ""},
        {"  C:/x/y  ", "  C:/x/", "y  "},
    };
    for (const Split& s : splits) {
        EXPECT_STREQ(FolderPart(s.path, false).c_str(), s.folder) << s.path;
        EXPECT_STREQ(FileNamePart(s.path, false).c_str(), s.name) << s.path;
    }
    EXPECT_STREQ(FileNamePart("  C:/x/y  ", true).c_str(), "y");

    // Case and the kind of slash make no difference, but the folder must match up to a slash:
    // "C:/database" does not lie in "C:/data". An empty answer means outside the folder.
    struct Relative {
        const char* folder;
        const char* path;
        const char* rest;
    } relatives[] = {
        {"C:\\data", "c:/DATA/jobs/a.bxj", "jobs/a.bxj"},
        {"C:/data/", "C:\\data\\a.bxj", "a.bxj"},
        {"C:/data", "C:/database/a.bxj", ""},
        {"C:/data", "C:/dat", ""},
    };
    for (const Relative& r : relatives)
        EXPECT_STREQ(RelativePath(r.folder, r.path).c_str(), r.rest) << r.folder << " " << r.path;
}

TEST(PathHelpers, MakeValidFileNameReplacesAndTells)
{
    {
        // With true a name is changed without a word, and with false a name that needs no change
        // gives no message either. The block ends this recorder before the next one starts.
        Messages log;
        EXPECT_STREQ(MakeValidFileName("a/b\\c+d?e*f|g<h>i:j\"k", true).c_str(), "a_b_c_d_e_f_g_h_i_j_k");
        EXPECT_STREQ(MakeValidFileName("fine name.txt", false).c_str(), "fine name.txt");
        EXPECT_EQ(log.count(), 0u);
    }
    Messages log;
    MakeValidFileName("a:b", false);
    // The message names both the old and the new name, so the user can find the file again.
    ASSERT_EQ(log.count(), 1u);
    EXPECT_NE(log[0].text.find("a:b"), std::string::npos);
    EXPECT_NE(log[0].text.find("a_b"), std::string::npos);
}

TEST(PathHelpers, SafeFileNameKeepsANameInsideItsFolder)
{
    // One dash replaces one character, so the length stays the same. The two dots of "..\\evil"
    // may stay, because without a separator they no longer lead out of the folder. Unlike
    // MakeValidFileName, this keeps a plus sign.
    struct Case {
        const char* name;
        const char* safe;
    };
    const Case cases[] = {
        {"A/B:C", "A-B-C"},
        {"..\\evil", "..-evil"},
        {"C:\\Windows\\x", "C--Windows-x"},
        {"it's \"#1\" <of> 2|3!*?", "it-s --1- -of- 2-3---"},
        {"tab\there", "tab-here"},
        {"Duct 100+50 (a).b", "Duct 100+50 (a).b"},
        {"", ""},
    };
    for (const Case& c : cases)
        EXPECT_STREQ(SafeFileName(c.name).c_str(), c.safe) << c.name;
    EXPECT_STREQ(SafeFileName(nullptr).c_str(), "");
}

// ---------------------------------------------------------------- file system

TEST(FileSystem, CreateFolderMakesEveryMissingParent)
{
    ScratchFolder dir;
    // What follows the last slash is taken as a file name and not created as a folder. With a
    // slash at the end, as in "four/five/" below, the whole path is folders.
    File file(dir / "one/two/three/item.txt");
    EXPECT_EQ(file.createFolder(), 1);
    EXPECT_TRUE(File(dir / "one/two/three").isFolder());
    EXPECT_FALSE(FileExists(file.name.c_str()));   // only the folders
    EXPECT_EQ(file.createFolder(), 1);             // nothing left to make

    File named(dir / "four/five/");
    EXPECT_EQ(named.createFolder(), 1);
    EXPECT_TRUE(File(dir / "four/five").isFolder());

    // A file in the way of a folder.
    WriteAll((dir / "blocker").c_str(), "x");
    Messages log;
    // "blocker" exists as a file, so no folder can be made under it. The true asks for the message
    // that is checked next.
    File blocked(dir / "blocker/sub/item.txt");
    EXPECT_EQ(blocked.createFolder(true), 0);
    ASSERT_EQ(log.count(), 1u);
    EXPECT_EQ(log[0].caption, "Unable to Create Folder");
}

// Relative names, where a one-letter folder is an ordinary folder and not a drive.
TEST(FileSystem, CreateFolderMakesRelativePathsWithOneLetterFolders)
{
    ScratchFolder dir;
    char saved[MAX_PATH] = {};
    // The current directory belongs to the whole process. It is put back at the end for the tests
    // that follow, and because Windows does not remove a folder that is some process's current
    // one.
    GetCurrentDirectoryA(MAX_PATH, saved);
    ASSERT_TRUE(SetCurrentDirectoryA(dir.path.c_str()));
    for (const char* name : {"q/r/s/", "a/item.txt", "b\\c\\", "longer/x/y/z.txt"}) {
        Messages log;
        File file(name);
        EXPECT_EQ(file.createFolder(true), 1) << name;
        EXPECT_EQ(log.count(), 0u) << name;
    }
    // Looked up by full path, so a folder made somewhere else would not pass.
    for (const char* folder : {"q/r/s", "a", "b/c", "longer/x/y"})
        EXPECT_TRUE(File(dir / folder).isFolder()) << folder;
    SetCurrentDirectoryA(saved);
}

TEST(FileSystem, RemoveFolderTakesItsWholeTree)
{
    ScratchFolder dir;
    File(dir / "tree/a/b/").createFolder();
    WriteAll((dir / "tree/top.txt").c_str(), "1");
    WriteAll((dir / "tree/a/mid.txt").c_str(), "2");
    WriteAll((dir / "tree/a/b/deep.txt").c_str(), "3");
    EXPECT_EQ(File::removeFolder((dir / "tree").c_str(), false), 1);
    EXPECT_FALSE(FileExists((dir / "tree").c_str()));
    // The tree is gone by now, and removing what is not there counts as a failure.
    EXPECT_EQ(File::removeFolder((dir / "tree").c_str(), false), 0);

    WriteAll((dir / "plain.txt").c_str(), "x");
    File plain(dir / "plain.txt");
    EXPECT_EQ(File::removeFolder(plain.name.c_str(), false), 0);   // not a folder
    ASSERT_TRUE(plain.open(FileRead));
    // The object's own open handle is enough for a refusal; after close() the same call succeeds,
    // and the one after that finds nothing.
    EXPECT_EQ(plain.remove(), 0);   // refused while open
    plain.close();
    EXPECT_EQ(plain.remove(), 1);
    EXPECT_EQ(plain.remove(), 0);
}

TEST(FileSystem, MoveIntoFolderRenameAndRefusals)
{
    ScratchFolder dir;
    File(dir / "target/").createFolder();
    WriteAll((dir / "a.txt").c_str(), "a");
    WriteAll((dir / "b.txt").c_str(), "b");

    File a(dir / "a.txt");
    // The target is an existing folder, even without a slash at its end, so the file keeps its
    // name and goes inside. The object's name follows the move, joined with a backslash.
    EXPECT_TRUE(a.moveTo((dir / "target").c_str()));
    EXPECT_STREQ(a.name.c_str(), (dir / "target\\a.txt").c_str());
    EXPECT_EQ(ReadBytes((dir / "target/a.txt").c_str()), "a");

    Messages log;
    // A second a.txt, so that the name is already taken both in the target folder and beside
    // b.txt. The two refusals have different captions: one for a move into a folder, one for a
    // move onto a file.
    WriteAll((dir / "a.txt").c_str(), "again");
    File again(dir / "a.txt");
    EXPECT_FALSE(again.moveTo((dir / "target/").c_str(), false, nullptr, true));
    File b(dir / "b.txt");
    EXPECT_FALSE(b.moveTo((dir / "a.txt").c_str(), false, nullptr, true));
    ASSERT_EQ(log.count(), 2u);
    EXPECT_EQ(log[0].caption, "Path Already Exists");
    EXPECT_EQ(log[1].caption, "File Already Exists");

    // The refused move left b.txt and the object's name as they were, so the rename can start from
    // there.
    EXPECT_TRUE(b.rename("C:/elsewhere/c.txt"));   // only the name part counts
    EXPECT_STREQ(b.name.c_str(), (dir / "c.txt").c_str());
    EXPECT_EQ(ReadBytes((dir / "c.txt").c_str()), "b");
}

TEST(FileSystem, FreeNumberedNameAndAttributes)
{
    ScratchFolder dir;
    File folder(dir.path.c_str());
    folder.name.dropRight(1);   // asFolder puts the '/' back
    WriteAll((dir / "nc1.txt").c_str(), "");
    WriteAll((dir / "nc2.txt").c_str(), "");
    // The numbers are tried from 1 up: nc1 and nc2 exist, so nc3 is the answer. The limit itself
    // is not tried. With 3 the search ends at nc2 and returns it although it is taken, so a caller
    // has to check the name before writing to it.
    EXPECT_STREQ(folder.freeNumberedName("nc", ".txt", 10).c_str(), (dir / "nc3.txt").c_str());
    EXPECT_STREQ(folder.freeNumberedName("nc", ".txt", 3).c_str(), (dir / "nc2.txt").c_str());   // all taken: the last tried
    File missing(dir / "nowhere");
    // Without the folder there is no name to offer, and the answer is empty.
    EXPECT_TRUE(missing.freeNumberedName("nc", ".txt", 10).isEmpty());

    File file(dir / "nc1.txt");
    uint32_t attributes = 0;
    // The flag says whether to set or to clear the attribute, and the attributes are read back
    // from disk after both.
    EXPECT_EQ(file.setAttributes(FILE_ATTRIBUTE_READONLY, true), 1);
    ASSERT_TRUE(file.getAttributes(attributes));
    EXPECT_TRUE(attributes & FILE_ATTRIBUTE_READONLY);
    EXPECT_EQ(file.setAttributes(FILE_ATTRIBUTE_READONLY, false), 1);
    ASSERT_TRUE(file.getAttributes(attributes));
    EXPECT_FALSE(attributes & FILE_ATTRIBUTE_READONLY);
    EXPECT_EQ(missing.setAttributes(FILE_ATTRIBUTE_READONLY, true), 0);

    // Only the last extension counts, in any case.
    EXPECT_TRUE(File("x.LnK").isShortcut());
    EXPECT_FALSE(File("x.lnk.txt").isShortcut());
    EXPECT_TRUE(CreateEmptyFile((dir / "empty.dat").c_str()));
    EXPECT_EQ(ReadBytes((dir / "empty.dat").c_str()), "");
    EXPECT_FALSE(FileExists(nullptr));
    EXPECT_FALSE(FileExists(""));
}

TEST(FileSystem, ShellCopyExistsWithOwnerAndSearchPath)
{
    ScratchFolder dir;
    WriteAll((dir / "source.txt").c_str(), "copied");
    File source(dir / "source.txt");
    EXPECT_EQ(source.shellCopyTo((dir / "copy.txt").c_str()), 1);
    EXPECT_EQ(ReadBytes((dir / "copy.txt").c_str()), "copied");
    EXPECT_EQ(source.shellCopyTo(""), 0);

    // With an owner the shell is asked to reach the folder before the answer is final.
    EXPECT_TRUE(File(dir / "copy.txt").exists(GetDesktopWindow()));
    EXPECT_FALSE(File(dir / "absent.txt").exists(GetDesktopWindow()));
    EXPECT_FALSE(File(dir / "no/such/folder/absent.txt").exists(GetDesktopWindow()));

    // Not shortcuts, or shortcuts that are not there: the name stays.
    File plain(dir / "copy.txt");
    EXPECT_EQ(plain.resolveShortcut(), 0);
    File missingLink(dir / "gone.lnk");
    EXPECT_EQ(missingLink.resolveShortcut(), 0);
    EXPECT_STREQ(missingLink.name.c_str(), (dir / "gone.lnk").c_str());

    // The folder does not exist and is ignored: only "cmd.exe" is looked for on the search path.
    // With true the object's name becomes the path that was found.
    File program("Q:/not/here/cmd.exe");
    String found;
    EXPECT_EQ(program.searchPath(found, true), 1);
    EXPECT_TRUE(FileExists(found.c_str()));
    EXPECT_STREQ(program.name.c_str(), found.c_str());
    File nothing("no-such-program-anywhere.exe");
    EXPECT_EQ(nothing.searchPath(found, false), 0);
}

// ---------------------------------------------------------------- lock files

TEST(LockFile, TakeReadAndRelease)
{
    ScratchFolder dir;
    UserName user("Anna Smith");
    String document = dir / "job1.job";
    // The lock is a file beside the document with the extension exchanged. Its existence is the
    // lock, not an open handle, which is why the object comes back closed. The caller keeps the
    // pointer until ReleaseLockFile().
    File* lock = WaitForLockFile(document.c_str(), nullptr, ".LOK");
    ASSERT_NE(lock, nullptr);
    EXPECT_FALSE(lock->isOpen());
    EXPECT_STREQ(lock->name.c_str(), (dir / "job1.LOK").c_str());
    // The holder's name on the first line, then this program on this computer.
    const std::string written = ReadBytes(lock->name.c_str());
    char computer[MAX_COMPUTERNAME_LENGTH + 1] = {};
    // GetComputerNameA takes the buffer's size through this variable and puts the length of the
    // name into it.
    DWORD size = sizeof computer;
    GetComputerNameA(computer, &size);
    const std::string program = "PROCESS " + std::to_string(GetCurrentProcessId()) + " ";
    EXPECT_EQ(written.rfind("Anna Smith\r\n" + program, 0), 0u) << written;
    // The computer's name is the last thing in the file, with no line end after it. The part
    // between it and the process number is left unchecked here.
    EXPECT_EQ(written.substr(written.size() - std::strlen(computer) - 1), std::string(" ") + computer) << written;
    EXPECT_STREQ(LockFileText(lock->name.c_str()).c_str(), "Anna Smith");

    // Copied, since the object is gone once the lock is released.
    String lockPath = lock->name;
    // Deletes the file and sets the caller's pointer to null, so a second release finds null and
    // reports success.
    EXPECT_EQ(ReleaseLockFile(lock), 1);
    EXPECT_EQ(lock, nullptr);
    EXPECT_FALSE(FileExists(lockPath.c_str()));
    EXPECT_EQ(ReleaseLockFile(lock), 1);   // null succeeds

    // A missing file and a blank first line each have a text of their own, so a message that names
    // the holder is not left with a gap.
    EXPECT_STREQ(LockFileText(lockPath.c_str()).c_str(), TheDictionary().text(251));
    WriteAll(lockPath.c_str(), "   \r\nsecond line");
    EXPECT_STREQ(LockFileText(lockPath.c_str()).c_str(), TheDictionary().text(333));
}

// Many locks of one folder taken at once: written as a waited-for lock, refused where a lock is there,
// given back where another holder has the name in another case, and none left when the object goes.
TEST(LockFile, FolderLocksTakeAtOnceAndGiveBackWhatOthersHold)
{
    ScratchFolder dir;
    UserName user("Anna Smith");
    File((dir / "Items/Sub/").c_str()).createFolder();
    WriteAll((dir / "Items/Held.LOK").c_str(), "Someone Else");
    const String items = dir / "Items";
    // Lists one folder without its subfolders, so Sub/Deeper.LOK does not show up. The pattern
    // also finds names in lower case.
    auto lockNames = [&] {
        CursorList<String> names;
        ListFolder(items.c_str(), "*.LOK", ListFiles, names);
        std::vector<std::string> all;
        for (int i = 0; i < names.count(); ++i)
            all.push_back(names.at(i).c_str());
        return all;
    };
    {
        FolderLocks locks((dir / "Items/").c_str(), ".LOK");
        // A document's path is passed and not the lock's. The second argument says whether to wait
        // for a lock that is taken.
        EXPECT_TRUE(locks.take((dir / "Items/Mine.ITM").c_str(), false));
        EXPECT_FALSE(locks.take((dir / "Items/Mine.ITM").c_str(), false)) << "one holder at a time";
        EXPECT_FALSE(locks.take((dir / "Items/Held.ITM").c_str(), false));
        EXPECT_TRUE(locks.take((dir / "Items/Sub/Deeper.ITM").c_str(), false));
        // Another user takes this one's lock in another case after the caller listed the folder.
        WriteAll((dir / "Items/other.lok").c_str(), "Late User");
        // Either answer is right. Where names differing in case are the same file, the lock is
        // refused at once. Where they are two files it is taken at first, and settle() has to
        // notice the other holder and give it back.
        const bool tookOther = locks.take((dir / "Items/Other.ITM").c_str(), false);
        const std::vector<String> givenBack = locks.settle();
        std::vector<std::string> back;
        for (const String& path : givenBack)
            back.push_back(FileNamePart(path.c_str(), false).c_str());
        EXPECT_EQ(back, tookOther ? std::vector<std::string>{"Other.ITM"} : std::vector<std::string>{});
        // What was given back is reported once, so a second call has nothing to tell.
        EXPECT_TRUE(locks.settle().empty());

        const std::string written = ReadBytes((dir / "Items/Mine.LOK").c_str());
        const std::string program = "Anna Smith\r\nPROCESS " + std::to_string(GetCurrentProcessId()) + " ";
        EXPECT_EQ(written.rfind(program, 0), 0u) << written;
        EXPECT_EQ(lockNames(), (std::vector<std::string>{"Held.LOK", "Mine.LOK", "other.lok"}));
        EXPECT_TRUE(FileExists((dir / "Items/Sub/Deeper.LOK").c_str()));
        // Only a lock this object still holds can be released: not one already given up, nor the
        // one another user has in the folder.
        EXPECT_TRUE(locks.release((dir / "Items/Mine.ITM").c_str()));
        EXPECT_FALSE(locks.release((dir / "Items/Mine.ITM").c_str()));
        EXPECT_FALSE(locks.release((dir / "Items/Held.ITM").c_str()));
        // A lock that its holder lets go in a moment is waited for.
        WriteAll((dir / "Items/Brief.LOK").c_str(), "Brief User");
        std::thread holder([&] {
            Sleep(300);
            DeleteFileA((dir / "Items/Brief.LOK").c_str());
        });
        // The holder lets go after 300 milliseconds. The false cases above would have been refused
        // at this point.
        EXPECT_TRUE(locks.take((dir / "Items/Brief.ITM").c_str(), true));
        // The thread uses the folder's name, so it has to end before the test does.
        holder.join();
        EXPECT_EQ(ReadBytes((dir / "Items/Brief.LOK").c_str()).rfind("Anna Smith\r\n", 0), 0u);
    }
    // Leaving the block released Brief and Deeper, which were still held, and did not touch the
    // locks of the other two users.
    EXPECT_EQ(lockNames(), (std::vector<std::string>{"Held.LOK", "other.lok"}));
    EXPECT_FALSE(FileExists((dir / "Items/Sub/Deeper.LOK").c_str()));
    EXPECT_EQ(ReadBytes((dir / "Items/Held.LOK").c_str()), "Someone Else");
    EXPECT_EQ(ReadBytes((dir / "Items/other.lok").c_str()), "Late User");
}

TEST(LockFile, WithoutOwnerGivesUpAtOnceOrAfterThreeSeconds)
{
    ScratchFolder dir;
    UserName user("Ben");
    // The folder does not exist: the lock cannot be made.
    DWORD start = GetTickCount();
    EXPECT_EQ(WaitForLockFile((dir / "no/such/folder/job.job").c_str(), nullptr, ".LOK"), nullptr);
    // Waiting cannot make a missing folder appear, so this failure has to come at once and not
    // after the three seconds.
    EXPECT_LT(GetTickCount() - start, 1000u);

    WriteAll((dir / "job.LOK").c_str(), "Someone Else");
    start = GetTickCount();
    EXPECT_EQ(WaitForLockFile((dir / "job.job").c_str(), nullptr, ".LOK"), nullptr);
    // The subtraction is unsigned, so the length is right even if the tick counter wraps to 0 in
    // between.
    DWORD waited = GetTickCount() - start;
    // A little under three seconds, because the tick counter moves in coarse steps. The upper
    // limit is generous for a busy machine.
    EXPECT_GE(waited, 2800u);
    EXPECT_LT(waited, 10000u);
    EXPECT_EQ(ReadBytes((dir / "job.LOK").c_str()), "Someone Else");   // the holder's lock is untouched
}

// Other users take the lock one after another, each for a moment, for longer than one holder gets to let
// go: a waiter behind them is not behind a stale lock and gets its turn once they are done (or in a gap
// between two of them), never gives up nor takes a lock someone holds.
TEST(LockFile, AWaiterBehindOthersTakingTurnsGetsItsTurn)
{
    ScratchFolder dir;
    UserName user("Waiter");
    const String document = dir / "queue.job";
    const String lockPath = dir / "queue.LOK";
    std::atomic<bool> othersStarted{false};
    std::atomic<int> overlaps{0};
    std::thread others([&] {
        const DWORD start = GetTickCount();
        // Four seconds of turns is longer than the three that a waiter gives a single holder. A
        // waiter that only counted its own time would give up before the end.
        while (GetTickCount() - start < 4000) {
            // CREATE_NEW looks for the file and makes it in one step, so of two takers just one
            // succeeds.
            HANDLE held = CreateFileA(lockPath.c_str(), GENERIC_WRITE, FILE_SHARE_READ, nullptr, CREATE_NEW,
                                      FILE_ATTRIBUTE_NORMAL, nullptr);
            if (held == INVALID_HANDLE_VALUE) {
                if (GetLastError() == ERROR_FILE_EXISTS)
                    break;   // the waiter's turn came in a gap
                // Other errors are tried again; a file that was deleted a moment ago can refuse a
                // new one of the same name for a short time.
                continue;
            }
            DWORD written = 0;
            WriteFile(held, "Other", 5, &written, nullptr);
            CloseHandle(held);
            othersStarted = true;
            Sleep(20);
            // The lock must still carry this holder's text at the end of its turn. Anything else
            // means that the waiter took it while it was held.
            if (std::string(LockFileText(lockPath.c_str()).c_str()) != "Other")
                ++overlaps;
            DeleteFileA(lockPath.c_str());
        }
        // Set here as well, so the loop below ends even if the thread did not get a single lock.
        othersStarted = true;
    });
    // The wait has to begin behind a holder, or the test would only show that a free lock can be
    // taken.
    while (!othersStarted)
        Sleep(1);
    File* mine = WaitForLockFile(document.c_str(), nullptr, ".LOK");
    // Joined before the ASSERT, which may leave the test: destroying a thread that was not joined
    // ends the whole program.
    others.join();
    ASSERT_NE(mine, nullptr);
    EXPECT_EQ(overlaps, 0);
    EXPECT_STREQ(LockFileText(mine->name.c_str()).c_str(), "Waiter");
    EXPECT_EQ(ReleaseLockFile(mine), 1);
}

TEST(LockFile, WithOwnerAsksWithTheHoldersName)
{
    ScratchFolder dir;
    WriteAll((dir / "job.LOK").c_str(), "Someone Else");
    // Answers the question with Cancel, which ends the attempt without a lock.
    Messages log(AnswerCancel);
    EXPECT_EQ(WaitForLockFile((dir / "job.job").c_str(), GetDesktopWindow(), ".LOK"), nullptr);
    ASSERT_EQ(log.count(), 1u);
    EXPECT_NE(log[0].text.find("Someone Else"), std::string::npos);
    EXPECT_NE(log[0].text.find((dir / "job.job").c_str()), std::string::npos);
    EXPECT_EQ(log[0].caption, TheDictionary().text(290));
}

// The second line of a lock as a program on this computer writes it, for a process number and start time.
std::string HolderLine(unsigned long process, unsigned long long started, const char* computer = nullptr)
{
    // Asked for even when another computer is passed in, so the name given as null means this one.
    // HolderLine(123, 456, "ELSEWHERE") gives "PROCESS 123 456 ELSEWHERE".
    char here[MAX_COMPUTERNAME_LENGTH + 1] = {};
    DWORD size = sizeof here;
    GetComputerNameA(here, &size);
    return "PROCESS " + std::to_string(process) + " " + std::to_string(started) + " " + (computer ? computer : here);
}

// Puts the two 32-bit halves of the creation time into one number. The cast comes before the
// shift, since moving a 32-bit value by 32 bits is undefined.
unsigned long long StartOfThisProcess()
{
    FILETIME created{}, exited{}, kernel{}, user{};
    // Only the creation time is used, but GetProcessTimes needs a place for all four.
    GetProcessTimes(GetCurrentProcess(), &created, &exited, &kernel, &user);
    return (static_cast<unsigned long long>(created.dwHighDateTime) << 32) | created.dwLowDateTime;
}

// A lock left by a program of this computer that has ended is told from one in use.
TEST(LockFile, AHolderIsGoneWhenItsProgramHasEndedOnThisComputer)
{
    ScratchFolder dir;
    const String lockPath = dir / "job.LOK";
    const unsigned long noSuchProcess = 0x7FFFFFF0;
    // A process number can be given out again, so the number alone does not prove that the holder
    // runs. The second case has this running program's number with a start time one step off, and
    // so counts as gone.
    const std::pair<const char*, std::string> gone[] = {
        {"no such process", "root\r\n" + HolderLine(noSuchProcess, 123)},
        {"its number given again", "root\r\n" + HolderLine(GetCurrentProcessId(), StartOfThisProcess() + 1)},
    };
    // In doubt a lock is in use. Processes of another computer cannot be looked up from here, and
    // a second line that is missing or damaged says nothing about the holder.
    const std::pair<const char*, std::string> held[] = {
        {"still running", "root\r\n" + HolderLine(GetCurrentProcessId(), StartOfThisProcess())},
        {"another computer", "root\r\n" + HolderLine(noSuchProcess, 123, "ELSEWHERE")},
        {"a name alone", "root"},
        {"a damaged second line", "root\r\nPROCESS twelve"},
    };
    for (const auto& [name, holder] : gone) {
        WriteAll(lockPath.c_str(), holder.c_str());
        EXPECT_TRUE(LockHolderIsGone(lockPath.c_str())) << name;
    }
    for (const auto& [name, holder] : held) {
        WriteAll(lockPath.c_str(), holder.c_str());
        EXPECT_FALSE(LockHolderIsGone(lockPath.c_str())) << name;
    }
    // Without a lock file there is no holder who could have gone.
    EXPECT_FALSE(LockHolderIsGone((dir / "none.LOK").c_str()));
}

// Such a lock gets one question naming its holder and no wait; Yes takes the lock, No leaves it.
TEST(LockFile, ALockWhoseProgramHasEndedIsOfferedForBreakingAtOnce)
{
    ScratchFolder dir;
    UserName user("Anna Smith");
    const String document = dir / "job.job", lockPath = dir / "job.LOK";
    const std::string holder = "root\r\n" + HolderLine(0x7FFFFFF0, 123);
    // No comes first and leaves the lock where it is; the second round writes the same lock anew
    // and breaks it.
    for (int answer : {AnswerNo, AnswerYes}) {
        WriteAll(lockPath.c_str(), holder.c_str());
        Messages log(answer);
        const DWORD start = GetTickCount();
        File* lock = WaitForLockFile(document.c_str(), GetDesktopWindow(), ".LOK");
        // Less than the three seconds given to a holder who may still let go, so the question came
        // without that wait.
        EXPECT_LT(GetTickCount() - start, 2000u);
        ASSERT_EQ(log.count(), 1u) << answer;
        EXPECT_EQ(log[0].type, unsigned(HookYesNo | HookIconQuestion));
        EXPECT_NE(log[0].text.find("root"), std::string::npos) << "the holder is named";
        EXPECT_NE(log[0].text.find(TheDictionary().text(9970)), std::string::npos);
        EXPECT_EQ(log[0].caption, TheDictionary().text(274));
        if (answer == AnswerYes) {
            ASSERT_NE(lock, nullptr);
            // Breaking a lock also takes it: the file now names the new holder.
            EXPECT_STREQ(LockFileText(lockPath.c_str()).c_str(), "Anna Smith");
        } else {
            EXPECT_EQ(lock, nullptr);
            EXPECT_EQ(ReadBytes(lockPath.c_str()), holder) << "the lock is left to its holder";
        }
        // Null after No, which is accepted. After Yes it deletes the lock that was just taken.
        ReleaseLockFile(lock);
    }
}

TEST(LockFile, BreakLockFilesAsksAndCounts)
{
    ScratchFolder dir;
    CursorList<String> paths;
    for (const char* name : {"a.LOK", "b.LOK", "missing.LOK", "c.LOK"}) {
        // The missing file stays in the list, between two that exist, to show that it is passed
        // over without ending the run.
        paths.insertAt(dir / name);
        if (std::strcmp(name, "missing.LOK") != 0)
            WriteAll((dir / name).c_str(), "Holder");
    }
    {
        // No for the first, Yes for the rest: the missing one is not asked about.
        static int calls;
        // Static, like asked further down, because the hook's lambda has no captures.
        calls = 0;
        TheFoundationHooks().message = [](const char*, const char*, unsigned) { return ++calls == 1 ? int(AnswerNo) : int(AnswerYes); };
        // a.LOK stays because of the No, and b.LOK and c.LOK are broken: three questions, two
        // locks gone.
        EXPECT_EQ(BreakLockFiles(paths, nullptr), 2);
        TheFoundationHooks().message = nullptr;
        EXPECT_EQ(calls, 3);
        EXPECT_TRUE(FileExists((dir / "a.LOK").c_str()));
        EXPECT_FALSE(FileExists((dir / "b.LOK").c_str()));
    }
    // Makes up for the two broken above, so that three locks are there again.
    WriteAll((dir / "b.LOK").c_str(), "Holder");
    WriteAll((dir / "c.LOK").c_str(), "Holder");
    static int asked;
    asked = 0;
    // With this hook the user can answer for all at once. The first Yes sets toAll, so the other
    // two locks go without a question. The text names the document without its extension, along
    // with the holder.
    TheFoundationHooks().messageToAll = [](const char* text, const char*, unsigned, int* toAll) {
        ++asked;
        EXPECT_NE(std::strstr(text, "\"a\""), nullptr);
        EXPECT_NE(std::strstr(text, "Holder"), nullptr);
        *toAll = 1;
        return int(AnswerYes);
    };
    EXPECT_EQ(BreakLockFiles(paths, nullptr), 3);
    TheFoundationHooks().messageToAll = nullptr;
    EXPECT_EQ(asked, 1);
}

// ---------------------------------------------------------------- lock contention between processes

namespace {

// GetEnvironmentVariableA answers 0 for a variable that is not set and the size it would need for
// one that is too long. Both give an empty string here, and never a cut one.
String Environment(const char* variable)
{
    char value[1024];
    DWORD n = GetEnvironmentVariableA(variable, value, sizeof value);
    return String(n > 0 && n < sizeof value ? value : "");
}

// Written by way of a temporary, because the parent polls this file while the child runs: it must
// not find half a line.
void WriteResult(const char* path, const char* text)
{
    File result(path);
    if (result.openReplacing())
        result.writeText(text);
    result.commit();
}

// One more run of this program, as another user. A start() that succeeds needs one finish(), which
// closes the handles; there is no destructor to do it.
struct Child {
    PROCESS_INFORMATION process{};
    String result;

    // Runs this test program again as one contender for the lock of document.
    bool start(const char* user, const char* document, const char* resultPath, int holdMs, const char* startEvent,
               const char* readySemaphore)
    {
        // The new process gets a copy of this environment when it is created, so the next start()
        // can set the same variables without disturbing it.
        SetEnvironmentVariableA("LOCKCHILD_USER", user);
        SetEnvironmentVariableA("LOCKCHILD_DOCUMENT", document);
        SetEnvironmentVariableA("LOCKCHILD_RESULT", resultPath);
        SetEnvironmentVariableA("LOCKCHILD_HOLD", std::to_string(holdMs).c_str());
        // Set even when not wanted, so that a name left from an earlier child is not handed on.
        SetEnvironmentVariableA("LOCKCHILD_EVENT", startEvent ? startEvent : "");
        SetEnvironmentVariableA("LOCKCHILD_READY", readySemaphore ? readySemaphore : "");
        // The contender runs its one test whichever shard of this program we are.
        SetEnvironmentVariableA("GTEST_TOTAL_SHARDS", nullptr);
        SetEnvironmentVariableA("GTEST_SHARD_INDEX", nullptr);
        result.assign(resultPath);
        char exe[MAX_PATH];
        GetModuleFileNameA(nullptr, exe, MAX_PATH);
        String commandLine;
        // The test is disabled so that an ordinary run leaves it out, and it needs the extra
        // switch to run here. The quotes allow for blanks in the program's path.
        commandLine.format("\"%s\" --gtest_also_run_disabled_tests --gtest_filter=LockFileChild.DISABLED_Contend", exe);
        // The contender's own test report would only clutter ours.
        SECURITY_ATTRIBUTES inherit{sizeof inherit, nullptr, TRUE};
        HANDLE quiet = CreateFileA("NUL", GENERIC_WRITE, FILE_SHARE_READ | FILE_SHARE_WRITE, &inherit, OPEN_EXISTING,
                                   0, nullptr);
        STARTUPINFOA startup{};
        startup.cb = sizeof startup;
        startup.dwFlags = STARTF_USESTDHANDLES;
        startup.hStdInput = quiet;
        startup.hStdOutput = quiet;
        startup.hStdError = quiet;
        bool started = CreateProcessA(nullptr, commandLine.buffer(), nullptr, nullptr, TRUE, 0, nullptr, nullptr,
                                      &startup, &process) != 0;
        // The child has its own copy of the handle by now, so this one can go whether the start
        // succeeded or not.
        CloseHandle(quiet);
        return started;
    }
    // Answers whether the child ended by itself in time. One that did not is ended by force, so
    // that it does not go on using the lock and the scratch folder. The exit code is not looked
    // at; what happened is read through outcome().
    bool finish(DWORD timeoutMs)
    {
        bool ended = WaitForSingleObject(process.hProcess, timeoutMs) == WAIT_OBJECT_0;
        if (!ended)
            TerminateProcess(process.hProcess, 1);
        CloseHandle(process.hProcess);
        CloseHandle(process.hThread);
        return ended;
    }
    std::string outcome() const { return ReadBytes(result.c_str()); }
};

}  // namespace

// The contender's side: started only by the tests below, through its own process.
TEST(LockFileChild, DISABLED_Contend)
{
    String document = Environment("LOCKCHILD_DOCUMENT");
    // Without a document the test was not started by Child::start(), and it stops before it
    // touches any lock.
    ASSERT_FALSE(document.isEmpty());
    UserName user(Environment("LOCKCHILD_USER").c_str());
    String resultPath = Environment("LOCKCHILD_RESULT");
    int holdMs = atoi(Environment("LOCKCHILD_HOLD").c_str());
    String lockPath(document);
    ChangeExtension(".LOK", lockPath);

    if (String name = Environment("LOCKCHILD_READY"); !name.isEmpty()) {
        HANDLE ready = OpenSemaphoreA(SEMAPHORE_MODIFY_STATE, FALSE, name.c_str());
        ASSERT_NE(ready, nullptr);
        // Tells the parent that this process is up. It comes before the wait for the event,
        // because the parent sets the event only after hearing from both contenders.
        ReleaseSemaphore(ready, 1, nullptr);
        CloseHandle(ready);
    }
    if (String name = Environment("LOCKCHILD_EVENT"); !name.isEmpty()) {
        HANDLE go = OpenEventA(SYNCHRONIZE, FALSE, name.c_str());
        ASSERT_NE(go, nullptr);
        // Limited, so that a contender whose parent has gone does not stay behind.
        ASSERT_EQ(WaitForSingleObject(go, 30000), WAIT_OBJECT_0);
        CloseHandle(go);
    }
    // Looked at before the wait begins, since afterwards the lock is there in any case. It makes
    // the difference between "won Waiter" and "won after waiting Waiter".
    bool heldBefore = FileExists(lockPath.c_str());
    File* lock = WaitForLockFile(document.c_str(), nullptr, ".LOK");
    String outcome;
    if (lock) {
        outcome.format("won %s%s", heldBefore ? "after waiting " : "", LockFileText(lock->name.c_str()).c_str());
        // Reported before the hold time starts, so the parent can compare the lock with the winner
        // while it is still held.
        WriteResult(resultPath.c_str(), outcome.c_str());
        Sleep(DWORD(holdMs));
        ReleaseLockFile(lock);
    } else {
        // The winner holds on for longer than the loser waits, so the lock still names the winner
        // when it is read here.
        outcome.format("gave up %s", LockFileText(lockPath.c_str()).c_str());
        WriteResult(resultPath.c_str(), outcome.c_str());
    }
}

TEST(LockFileContention, TwoProcessesExactlyOneWins)
{
    ScratchFolder dir;
    String document = dir / "shared.job";
    String lockPath = dir / "shared.LOK";
    std::string tag = std::to_string(GetCurrentProcessId());
    // The process number keeps two runs of this program at the same time from sharing the event or
    // the semaphore.
    std::string eventName = "LockContentionGo" + tag;
    std::string semaphoreName = "LockContentionReady" + tag;
    // A manual-reset event, not set yet: a single SetEvent lets both contenders go, where an
    // automatic one would free just one of them.
    HANDLE go = CreateEventA(nullptr, TRUE, FALSE, eventName.c_str());
    HANDLE ready = CreateSemaphoreA(nullptr, 0, 2, semaphoreName.c_str());
    ASSERT_TRUE(go && ready);

    // The winner holds the lock well past the 3 seconds the other waits.
    Child first, second;
    ASSERT_TRUE(first.start("First User", document.c_str(), (dir / "first.result").c_str(), 6000, eventName.c_str(),
                            semaphoreName.c_str()));
    ASSERT_TRUE(second.start("Second User", document.c_str(), (dir / "second.result").c_str(), 6000,
                             eventName.c_str(), semaphoreName.c_str()));
    // The semaphore is raised once by each contender. Starting them only when both are ready makes
    // them reach for the lock at nearly the same moment.
    for (int i = 0; i < 2; ++i)
        ASSERT_EQ(WaitForSingleObject(ready, 60000), WAIT_OBJECT_0);
    SetEvent(go);

    // While the winner holds it, the lock's first line names the winner.
    std::string winner;
    // Polls for up to ten seconds, 200 times 50 milliseconds. "won First User" without its first
    // four characters leaves the name.
    for (int i = 0; i < 200 && winner.empty(); ++i) {
        for (const Child* child : {&first, &second}) {
            std::string outcome = child->outcome();
            if (outcome.rfind("won ", 0) == 0)
                winner = outcome.substr(4);
        }
        if (winner.empty())
            Sleep(50);
    }
    ASSERT_FALSE(winner.empty());
    EXPECT_STREQ(LockFileText(lockPath.c_str()).c_str(), winner.c_str());

    // Both must have ended before the outcomes are read, because the loser reports only after its
    // three seconds.
    EXPECT_TRUE(first.finish(60000));
    EXPECT_TRUE(second.finish(60000));
    CloseHandle(go);
    CloseHandle(ready);

    std::string outcomes[] = {first.outcome(), second.outcome()};
    int won = 0, gaveUp = 0;
    for (const std::string& outcome : outcomes) {
        if (outcome.rfind("won ", 0) == 0)
            ++won;
        else if (outcome == "gave up " + winner)
            ++gaveUp;   // and it saw who holds the lock
    }
    EXPECT_EQ(won, 1) << outcomes[0] << " / " << outcomes[1];
    EXPECT_EQ(gaveUp, 1) << outcomes[0] << " / " << outcomes[1];
    // Also fails for "won after waiting": the rest would then begin with "after", which would mean
    // that the second contender got the lock only after the first.
    EXPECT_TRUE(winner == "First User" || winner == "Second User") << winner;
    EXPECT_FALSE(FileExists(lockPath.c_str()));   // released by the winner
}

TEST(LockFileContention, WaiterTakesTheLockWhenTheHolderLetsGoInTime)
{
    ScratchFolder dir;
    String document = dir / "job.job";
    UserName user("Parent");
    // Taken before the child is started, so the child is certain to find the lock held.
    File* mine = WaitForLockFile(document.c_str(), nullptr, ".LOK");
    ASSERT_NE(mine, nullptr);

    std::string semaphoreName = "LockWaiterReady" + std::to_string(GetCurrentProcessId());
    HANDLE ready = CreateSemaphoreA(nullptr, 0, 1, semaphoreName.c_str());
    Child waiter;
    // No hold time and no event: the child tries for the lock as soon as it has reported that it
    // is ready.
    ASSERT_TRUE(waiter.start("Waiter", document.c_str(), (dir / "waiter.result").c_str(), 0, nullptr,
                             semaphoreName.c_str()));
    ASSERT_EQ(WaitForSingleObject(ready, 60000), WAIT_OBJECT_0);
    // Gives the child time to see the lock and begin to wait, yet stays well under the three
    // seconds after which it would give up. Released too early, the outcome would lack "after
    // waiting".
    Sleep(1000);
    EXPECT_EQ(ReleaseLockFile(mine), 1);
    EXPECT_TRUE(waiter.finish(60000));
    CloseHandle(ready);
    EXPECT_EQ(waiter.outcome(), "won after waiting Waiter");
}
