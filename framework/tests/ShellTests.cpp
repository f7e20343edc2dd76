// The shell services on scratch folders: file records and folder listing, item-id lists, the file
// operations through the shell (watched through its seam where what the shell is handed is the point),
// transfers of item files with their pictures and sounds, shortcuts, and mail through our mapi32 double.

#include "foundation/CursorList.h"
#include "foundation/Dictionary.h"
#include "foundation/DynPtrArray.h"
#include "foundation/ShellOperation.h"
#include "foundation/tests/TestKit.h"
#include "framework/MessageBox.h"
#include "framework/ShellItem.h"
#include "framework/ShellItemList.h"
#include "framework/tests/TestWindows.h"

#include <gtest/gtest.h>
#include <windows.h>
#include <mapi.h>
#include <shellapi.h>
#include <shlobj.h>

#include <algorithm>
#include <cstdlib>
#include <cstring>
#include <string>
#include <vector>

using namespace testkit;

namespace {

// The texts the checks name, for a test program that runs without diction.ary (a text already there wins).
void StoreShellTexts()
{
    // Each number must match the one used in a check: 257 to 259 and 251 serve the size texts,
    // 1136 and 1173 the names of copies and shortcuts, 1174 the notice of a failed transfer.
    const std::pair<int, const char*> texts[] = {{251, "Unknown"}, {257, "bytes"}, {258, "KB"}, {259, "MB"},
                                                 {1136, "Copy of"}, {1173, "Shortcut to "},
                                                 {1174, "Some items could not be copied, moved or linked."}};
    for (const auto& [number, text] : texts)
        TheDictionary().storeText(text, number);
}

// Empty strings are kept as entries, which the delete test needs. The checks on whole path blocks
// also count on the list keeping the order of the braces.
CursorList<String> Paths(std::initializer_list<const char*> paths)
{
    CursorList<String> list;
    for (const char* path : paths)
        list.insertAt(String(path));
    return list;
}

// The overload for computed paths: dir / "a.itm" and x.plus("a.itm") give a String, not a literal.
CursorList<String> Paths(std::initializer_list<String> paths)
{
    CursorList<String> list;
    for (const String& path : paths)
        list.insertAt(path);
    return list;
}

// ASSERT_TRUE in a helper returns only from the helper. The test is marked as failed but runs on,
// so later checks may fail as well when a file could not be written.
void Write(const String& path, const char* text)
{
    ASSERT_TRUE(WriteBytes(path.c_str(), text)) << path.c_str();
}

// What the shell was handed, while the test decides what it answers.
class ShellWatch {
public:
    // Holds copies of the texts, since the blocks belong to whoever called the shell and need not
    // outlive that call.
    struct Call {
        unsigned operation = 0;
        std::string from;   // the whole block, final zero byte included
        std::string to;
        unsigned flags = 0;
        std::string title;
    };

    // answer: what the shell answers; work: run the real shell first (its answer then counts unless
    // answer is set to something else than 0).
    explicit ShellWatch(int answer = 0, bool work = false)
    {
        // The log and both settings are static and outlive the object, so each new watch has to
        // reset them before its runner is put in place.
        calls().clear();
        answerWith() = answer;
        doWork() = work;
        previous = SetShellOperationRunner(&record);
    }
    // Puts back the runner found at construction. Watches that overlap must therefore end in
    // reverse order, or a runner that is already done with would be installed again.
    ~ShellWatch() { SetShellOperationRunner(previous); }
    ShellWatch(const ShellWatch&) = delete;
    ShellWatch& operator=(const ShellWatch&) = delete;

    // Static because the runner is a plain function that is given no object. A reference to an
    // entry holds only until the next call is recorded, since the vector may move its entries when
    // it grows.
    static std::vector<Call>& calls()
    {
        static std::vector<Call> list;
        return list;
    }
    // Moves only the first pair, then claims success: a shell that lost a file on the way.
    static int moveFirstPairOnly(SHFILEOPSTRUCTA* op)
    {
        calls().push_back(capture(op));
        // pFrom and pTo point at the first name of each block, and MoveFileA reads up to the first
        // zero byte, so the names behind it are passed over.
        MoveFileA(op->pFrom, op->pTo);
        return 0;
    }

private:
    // Copies a list of names that ends with an empty name. For "a\0b\0\0" end steps from 0 to 2 to
    // 4, finds the closing zero there, and 4 + 1 = 5 bytes are kept. A null pointer gives an empty
    // string, an empty block a single zero byte.
    static std::string block(const char* p)
    {
        if (!p)
            return std::string();
        const char* end = p;
        while (*end)
            end += std::strlen(end) + 1;
        return std::string(p, size_t(end - p) + 1);
    }
    static Call capture(SHFILEOPSTRUCTA* op)
    {
        Call call;
        call.operation = op->wFunc;
        call.from = block(op->pFrom);
        call.to = block(op->pTo);
        call.flags = op->fFlags;
        call.title = op->lpszProgressTitle ? op->lpszProgressTitle : "";
        return call;
    }
    static int record(SHFILEOPSTRUCTA* op)
    {
        // Captured before the real shell runs, so the entry shows what was handed over whatever
        // happens next.
        calls().push_back(capture(op));
        int answer = doWork() ? SHFileOperationA(op) : 0;
        // A set answer hides the real one, but with work switched on the files have been touched
        // all the same. With neither set, the shell claims success and does nothing.
        return answerWith() != 0 ? answerWith() : answer;
    }
    static int& answerWith()
    {
        static int value = 0;
        return value;
    }
    static bool& doWork()
    {
        static bool value = false;
        return value;
    }

    ShellOperationRunner previous;
};

// An item-id list of items with the given payloads, from the shell's allocator.
Pidl MakePidl(ShellItemList& shell, std::initializer_list<const char*> items)
{
    // Begins with the 2 zero bytes that close a list. Each item adds a 2-byte count and its text
    // without the final zero: "alpha" and "beta" need 2 + 7 + 6 = 15 bytes.
    int size = 2;
    for (const char* item : items)
        size += 2 + int(std::strlen(item));
    // The loop below writes the items but not the closing zero count, so the list is only well
    // formed when allocPidl hands out zeroed memory. The list without items depends on that
    // entirely.
    Pidl pidl = shell.allocPidl(size);
    auto* bytes = reinterpret_cast<unsigned char*>(pidl);
    for (const char* item : items) {
        // The count includes its own two bytes, so adding it to the address leads to the next
        // item. It is written with memcpy because items may start at odd offsets: the one after
        // "alpha" starts at 7.
        USHORT n = USHORT(2 + std::strlen(item));
        std::memcpy(bytes, &n, 2);
        std::memcpy(bytes + 2, item, n - 2u);
        bytes += n;
    }
    return pidl;
}

std::string PidlBytes(ConstPidl pidl)
{
    // A null list gets a text of its own so that it differs from an empty list, which is two zero
    // bytes. No result of Expected can equal it, as those end in two zero bytes.
    return pidl ? std::string(reinterpret_cast<const char*>(pidl), size_t(ShellItemList::pidlSize(pidl))) : "<null>";
}

// A pidl made from items, as bytes.
std::string Expected(std::initializer_list<const char*> items)
{
    // Builds the bytes without the help of ShellItemList, so the functions under test are not
    // measured against themselves. {"alpha"} gives the count 7, five letters and two zero bytes, 9
    // in all.
    std::string bytes;
    for (const char* item : items) {
        USHORT n = USHORT(2 + std::strlen(item));
        bytes.append(reinterpret_cast<const char*>(&n), 2);
        bytes += item;
    }
    return bytes + std::string(2, '\0');
}

}  // namespace

// ---------------------------------------------------------------- file records and listing

TEST(ShellItem, SizeTextInTheDictionarysUnits)
{
    StoreShellTexts();
    // Takes the unit from the dictionary instead of spelling it out, so the cases also hold when
    // another text was loaded under that number.
    auto withUnit = [](const char* number, int unit) { return std::string(number) + " " + TheDictionary().text(unit); };
    struct Case {
        uint32_t high, low, attributes;
        std::string expected;
    };
    // The unit is chosen from the exact size and only then is the number rounded: 1048575 is one
    // byte short of a megabyte, so it stays in the smaller unit and 1023.999 shows as 1,024.0. The
    // largest low half reaches 4,096.0 the same way. A folder gets no text even when a size is
    // recorded.
    const Case cases[] = {
        {0, 0, 0, withUnit("0", 257)},
        {0, 1023, 0, withUnit("1,023", 257)},
        {0, 1536, 0, withUnit("1.5", 258)},
        {0, 1048575, 0, withUnit("1,024.0", 258)},
        {0, 1048576, 0, withUnit("1.0", 259)},
        {0, 0xFFFFFFFFu, 0, withUnit("4,096.0", 259)},
        {1, 0, 0, TheDictionary().text(251)},   // 4 GB and more
        {0, 4096, FILE_ATTRIBUTE_DIRECTORY, ""},
    };
    for (const Case& c : cases) {
        ShellItem item;
        item.sizeHigh = c.high;
        item.sizeLow = c.low;
        item.attributes = c.attributes;
        EXPECT_EQ(item.sizeText().c_str(), c.expected) << c.high << ":" << c.low;
    }
}

TEST(ShellItem, FindFillsTheRecordAndZeroesOnNoMatch)
{
    ScratchFolder dir;
    Write(dir / "old.itm", "12345");
    Write(dir / "new.itm", "1");
    // An explicit older time, because two files written one right after the other could carry the
    // same one and the comparison would then prove nothing.
    FILETIME early{0x10000000, 0x01D00000};
    HANDLE h = CreateFileA((dir / "old.itm").c_str(), FILE_WRITE_ATTRIBUTES, 0, nullptr, OPEN_EXISTING, 0, nullptr);
    // Only the last-write time is set; the null pointers leave creation and access times as they
    // are. It has to happen before find reads the file into the record.
    SetFileTime(h, nullptr, nullptr, &early);
    CloseHandle(h);

    ShellItem older, newer;
    ASSERT_EQ(older.find((dir / "old.itm").c_str()), 1);
    ASSERT_EQ(newer.find((dir / "new.itm").c_str()), 1);
    EXPECT_STREQ(older.name().c_str(), "old.itm");
    EXPECT_EQ(older.size(), 5u);
    EXPECT_EQ(older.isFolder(), 0);
    EXPECT_EQ(ShellItem::compareModified(older, newer), -1);
    EXPECT_EQ(ShellItem::compareModified(newer, older), 1);
    EXPECT_EQ(ShellItem::compareModified(older, older), 0);
    EXPECT_FALSE(older.modifiedText().isEmpty());

    ShellItem copy;
    copy.assign(older);
    // Compares the whole objects byte for byte, so a field added to ShellItem must be carried over
    // by assign too.
    EXPECT_EQ(std::memcmp(&copy, &older, sizeof copy), 0);
    // The copy still holds the data of old.itm, 5 bytes long, so the zero size and empty name
    // checked below show that a failed find clears old contents and does not merely leave a new
    // record blank.
    EXPECT_EQ(copy.find((dir / "none.itm").c_str()), 0);
    EXPECT_EQ(copy.find(""), 0);
    EXPECT_EQ(copy.size(), 0u);
    EXPECT_EQ(copy.name().length(), 0);
    ShellItem folder;
    ASSERT_EQ(folder.find(dir.withoutSlash().c_str()), 1);
    EXPECT_EQ(folder.isFolder(), 1);
}

TEST(EnumerateFiles, FiltersByAttributesSizeAndCount)
{
    ScratchFolder dir;
    Write(dir / "a.itm", "item");
    Write(dir / "b.itm", "");
    Write(dir / "c.col", "col");
    CreateDirectoryA((dir / "sub1").c_str(), nullptr);
    // A folder whose name fits *.itm: the pattern alone cannot keep it out, so its absence from a
    // listing must come from its size of 0.
    CreateDirectoryA((dir / "sub2.itm").c_str(), nullptr);

    // Names are copied out before the records are deleted, and sorted because the order of a
    // listing depends on the file system. The returned count is checked against the list every
    // time.
    auto names = [&](const char* folder, const char* pattern, int maxCount, uint32_t mask, int includeEmpty) {
        DynPtrArray<ShellItem> records;
        int n = EnumerateFiles(records, folder, pattern, maxCount, mask, includeEmpty);
        std::vector<std::string> found;
        for (ShellItem* item : records)
            found.push_back(item->name().c_str());
        records.deleteAllObjects();
        std::sort(found.begin(), found.end());
        EXPECT_EQ(size_t(n), found.size());
        return found;
    };
    using Names = std::vector<std::string>;
    // Folders have size 0: without includeEmpty the folder mask finds nothing.
    EXPECT_EQ(names(dir.path.c_str(), "*.*", 0, FILE_ATTRIBUTE_DIRECTORY, 0), Names{});
    // Both real folders are found, and the entries "." and ".." are not, although they are folders
    // as well.
    EXPECT_EQ(names(dir.path.c_str(), "*.*", 0, FILE_ATTRIBUTE_DIRECTORY, 1), (Names{"sub1", "sub2.itm"}));
    EXPECT_EQ(names(dir.path.c_str(), "*.itm", 0, 0, 0), Names{"a.itm"});
    // A mask of 0 lets files and folders through alike, and a maxCount of 0 sets no limit.
    EXPECT_EQ(names(dir.path.c_str(), "*.itm", 0, 0, 1), (Names{"a.itm", "b.itm", "sub2.itm"}));
    EXPECT_EQ(names(dir.withoutSlash().c_str(), "*.col", 0, 0, 0), Names{"c.col"});   // the '/' is added
    // Five entries would fit. Only the number is checked, since which one comes first is up to the
    // file system.
    EXPECT_EQ(names(dir.path.c_str(), "*.*", 1, 0, 1).size(), 1u);
    EXPECT_EQ(names((dir / "missing").c_str(), "*.*", 0, 0, 1), Names{});
    EXPECT_EQ(names(dir.path.c_str(), "*.none", 0, 0, 1), Names{});
}

// ---------------------------------------------------------------- item-id lists

TEST(ShellItemList, ItemIdListsByTable)
{
    ShellItemList shell;
    Pidl one = MakePidl(shell, {"alpha"});
    Pidl three = MakePidl(shell, {"alpha", "beta", "gamma"});
    Pidl empty = MakePidl(shell, {});
    Pidl two = MakePidl(shell, {"alpha", "beta"});

    EXPECT_EQ(ShellItemList::pidlSize(nullptr), 0);
    EXPECT_EQ(ShellItemList::pidlSize(empty), 2);
    EXPECT_EQ(ShellItemList::pidlSize(three), 7 + 6 + 7 + 2);

    struct Case {
        const char* what;
        Pidl made;
        std::string expected;
    };
    // The calls run while the table is being filled, so the four lists must still be alive here.
    // Each result that is not null has to be a new list: the loop frees it, and one, two and three
    // are used again afterwards. Joining a list with nothing must therefore give a copy, not the
    // list itself.
    const Case cases[] = {
        {"parent of null", shell.parentPidl(nullptr), "<null>"},
        {"parent of empty", shell.parentPidl(empty), "<null>"},
        {"parent of one item", shell.parentPidl(one), "<null>"},
        {"parent of three items", shell.parentPidl(three), Expected({"alpha", "beta"})},
        {"concat", shell.concatPidls(one, two), Expected({"alpha", "alpha", "beta"})},
        {"concat nothing and one", shell.concatPidls(nullptr, one), Expected({"alpha"})},
        {"concat one and nothing", shell.concatPidls(one, nullptr), Expected({"alpha"})},
        {"copy", shell.copyPidl(three), Expected({"alpha", "beta", "gamma"})},
        {"relative", shell.relativePidl(one, three), Expected({"beta", "gamma"})},
        {"relative to null", shell.relativePidl(nullptr, two), Expected({"alpha", "beta"})},
        {"relative to itself", shell.relativePidl(two, two), "<null>"},
        {"relative to a longer", shell.relativePidl(three, two), "<null>"},
        {"relative of null", shell.relativePidl(one, nullptr), "<null>"},
    };
    // Taken by value because freePidl sets the pointer it is given to null, which a const entry
    // would not allow. The null results pass through freePidl as well and stay null.
    for (Case c : cases) {
        EXPECT_EQ(PidlBytes(c.made), c.expected) << c.what;
        shell.freePidl(c.made);
        EXPECT_EQ(c.made, nullptr);
    }

    // With one side null the order needs no folder.
    EXPECT_EQ(shell.comparePidls(nullptr, one), -1);
    EXPECT_EQ(shell.comparePidls(one, nullptr), 1);
    EXPECT_EQ(shell.comparePidls(nullptr, nullptr), 0);
    EXPECT_EQ(shell.samePidl(nullptr, nullptr), 1);
    // The first call frees the list and clears the variable, so the second finds null and answers
    // 0 instead of freeing the memory twice.
    EXPECT_EQ(shell.freePidl(one), 1);
    EXPECT_EQ(shell.freePidl(one), 0);
    // Goes through the addresses of the variables so that freePidl clears the variables
    // themselves, not copies of them.
    for (Pidl* p : {&three, &empty, &two})
        shell.freePidl(*p);
}

TEST(ShellItemList, FolderItemsByPathAndTheRootWhileLocked)
{
    TestApp();
    StoreShellTexts();
    ScratchFolder dir;
    Write(dir / "a.itm", "a");
    // The upper-case extension is the trap for the listings below: neither may report this file
    // for the pattern *.itm.
    Write(dir / "b.ITM", "b");
    Write(dir / "c.col", "c");
    CreateDirectoryA((dir / "sub").c_str(), nullptr);

    ShellItemList desktop;
    Pidl folder = desktop.parsePath(nullptr, dir.path.c_str());
    ASSERT_NE(folder, nullptr);
    EXPECT_EQ(desktop.path(folder).comparePath(dir.withoutSlash().c_str()), 0) << desktop.path(folder).c_str();
    // The same folder named without its closing slash must give an equal list.
    Pidl again = desktop.parsePath(nullptr, dir.withoutSlash().c_str());
    EXPECT_EQ(desktop.samePidl(folder, again), 1);
    desktop.freePidl(again);

    // The folder as a root: items relative to it, extensions compared exactly.
    ShellItemList shell(folder);
    Pidl file = shell.parsePath(nullptr, "a.itm");
    Pidl sub = shell.parsePath(nullptr, "sub");
    ASSERT_NE(file, nullptr);
    EXPECT_STREQ(shell.path(file).c_str(), (dir / "a.itm").c_str());
    EXPECT_EQ(shell.comparePidls(file, sub) == 0, false);
    // The answer holds only flags that were asked for, so it can be compared with the mask as a
    // whole.
    EXPECT_EQ(shell.attributes(sub, SFGAO_FOLDER | SFGAO_FILESYSTEM), unsigned(SFGAO_FOLDER | SFGAO_FILESYSTEM));
    EXPECT_EQ(shell.attributes(file, SFGAO_FOLDER), 0u);
    ShellItem record;
    ASSERT_EQ(shell.findData(file, record), 1);
    EXPECT_STREQ(record.name().c_str(), "a.itm");
    EXPECT_EQ(record.size(), 1u);
    shell.freePidl(file);
    shell.freePidl(sub);

    DynPtrArray<_ITEMIDLIST> items(false);
    // The pattern takes extensions with or without the star and with a blank after the semicolon.
    // Folders are listed whatever their names, so a.itm, c.col and sub make 3, while b.ITM is left
    // out.
    int n = ShellListItems(nullptr, items, shell, "*.itm; .col", SHCONTF_FOLDERS | SHCONTF_NONFOLDERS);
    std::vector<std::string> names;
    for (Pidl item : items) {
        names.push_back(FileNamePart(shell.path(item).c_str(), false).c_str());
        EXPECT_FALSE(shell.displayName(item, SHGDN_INFOLDER).isEmpty());
    }
    // By reference, so that freePidl clears the entries of the list. The names were copied out
    // above, before the lists they came from are freed.
    for (Pidl& item : items)
        shell.freePidl(item);
    std::sort(names.begin(), names.end());
    EXPECT_EQ(n, 3);
    EXPECT_EQ(names, (std::vector<std::string>{"a.itm", "c.col", "sub"}));

    DynPtrArray<ShellItem> records;
    EXPECT_EQ(ShellListFiles(nullptr, records, dir.path.c_str(), "*.itm", SHCONTF_NONFOLDERS), 1);
    ASSERT_EQ(records.count(), 1);
    EXPECT_STREQ(records.at(0)->name().c_str(), "a.itm");
    records.deleteAllObjects();

    // The root stays while anything holds the folder.
    String notices;
    // In unattended mode the message goes into notices instead of a box that would wait for a
    // click. The old state is put back at the end, which also lets go of the pointer to this local
    // string.
    bool was = SetUnattended(true, &notices);
    ASSERT_EQ(shell.lockFolder(), 1);
    // A refused change answers 0 and leaves the root as it was; after the unlock the same call
    // succeeds.
    EXPECT_EQ(shell.setRoot(nullptr), 0);
    EXPECT_NE(shell.root(), nullptr);
    EXPECT_NE(std::string(notices.c_str()).find("Shell Folder must be Unlocked to change its Root"), std::string::npos);
    EXPECT_EQ(shell.unlockFolder(), 1);
    EXPECT_EQ(shell.setRoot(nullptr), 1);
    EXPECT_EQ(shell.root(), nullptr);
    SetUnattended(was, nullptr);
}

TEST(ShellItemList, SpecialFoldersIconsAndStartingPrograms)
{
    Application* app = TestApp();
    ShellItemList shell;
    Pidl drives = shell.specialFolder(nullptr, CSIDL_DRIVES);
    ASSERT_NE(drives, nullptr);
    EXPECT_FALSE(shell.displayName(drives, SHGDN_NORMAL).isEmpty());
    EXPECT_EQ(shell.path(drives).length(), 0);   // not a file-system folder
    EXPECT_GE(shell.iconIndex(drives, SHGFI_SYSICONINDEX | SHGFI_SMALLICON), 0);
    shell.freePidl(drives);
    EXPECT_NE(ShellItemList::systemImageList(), nullptr);
    EXPECT_NE(ShellItemList::systemSmallImageList(), nullptr);

    // A program started by the shell runs in the application's working folder.
    ScratchFolder dir;
    String saved = app->workingFolder();
    app->setWorkingFolder(dir.path.c_str());
    // The marker has a relative name, so it appears in the scratch folder only if the program was
    // started there. ShellOpen answers once the program is started, not when it has ended, hence
    // the wait of up to 100 times 50 ms below.
    EXPECT_EQ(ShellOpen(nullptr, "cmd.exe", "/c echo started> marker.txt", SW_HIDE), 1);
    app->setWorkingFolder(saved.c_str());
    for (int i = 0; i < 100 && !FileExists((dir / "marker.txt").c_str()); ++i)
        Sleep(50);
    EXPECT_TRUE(FileExists((dir / "marker.txt").c_str()));
    // cmd may still hold the file: the folder goes once it lets go.
    for (int i = 0; i < 100 && !DeleteFileA((dir / "marker.txt").c_str()); ++i)
        Sleep(50);
    EXPECT_EQ(ShellOpen(nullptr, (dir / "no-such-program.exe").c_str(), nullptr, SW_HIDE), 0);
}

// ---------------------------------------------------------------- file operations, judged before the shell

TEST(ShellItemList, DeleteHandsTheShellOneBlockOfShellPaths)
{
    ShellItemList shell;
    ShellWatch watch;
    EXPECT_EQ(shell.deleteFiles(nullptr, Paths({"a/b.itm", "", "a/b.bmp"}), 1, 1), 1);   // neither exists after
    // Stops the test when nothing was recorded, since the next line would read past the end of the
    // list.
    ASSERT_EQ(ShellWatch::calls().size(), 1u);
    const ShellWatch::Call& call = ShellWatch::calls()[0];
    EXPECT_EQ(call.operation, unsigned(FO_DELETE));
    // The empty path is dropped, as an empty name in the middle would end the block early. The
    // length is given because the text contains zeros: 7 + 1 + 7 + 1 + 1 = 17. After \0 in such a
    // literal, a name must not begin with a digit from 0 to 7, which would become part of the
    // escape.
    EXPECT_EQ(call.from, std::string("a\\b.itm\0a\\b.bmp\0\0", 17));
    EXPECT_EQ(call.flags, unsigned(FOF_SIMPLEPROGRESS | FOF_ALLOWUNDO));
    EXPECT_EQ(call.title, "Delete Items and associated data");

    EXPECT_EQ(shell.deleteFile(nullptr, "gone.itm", 0, 0), 1);
    // With 0 for both switches the undo flag is gone and the shell is told not to ask; with 1 for
    // both, above, it was the other way round.
    EXPECT_EQ(ShellWatch::calls().back().flags, unsigned(FOF_SIMPLEPROGRESS | FOF_NOCONFIRMATION));
    // When no usable name is left the answer is 0 and the shell is not called, so the count stays
    // at 2.
    EXPECT_EQ(shell.deleteFiles(nullptr, Paths({""}), 1, 1), 0);
    EXPECT_EQ(ShellWatch::calls().size(), 2u);

    // A file still there after the shell answered is not deleted.
    ScratchFolder dir;
    Write(dir / "kept.itm", "x");
    EXPECT_EQ(shell.deleteFile(nullptr, (dir / "kept.itm").c_str(), 0, 0), 0);
}

TEST(ShellItemList, CopyAndMoveRulesBeforeAndAfterTheShell)
{
    ShellItemList shell;
    {
        ShellWatch watch;
        // Settled without the shell: lists of different lengths are refused, two empty lists count
        // as done, and a move onto itself succeeds with nothing to do.
        EXPECT_EQ(shell.copyFiles(nullptr, Paths({"a", "b"}), Paths({"c"}), 1), 0);
        EXPECT_EQ(shell.copyFiles(nullptr, CursorList<String>(), CursorList<String>(), 1), 1);
        EXPECT_EQ(shell.moveFiles(nullptr, Paths({"a"}), CursorList<String>(), 1), 0);
        EXPECT_EQ(shell.moveFile(nullptr, "x/a.itm", "x/a.itm", 1), 1);
        EXPECT_TRUE(ShellWatch::calls().empty());

        EXPECT_EQ(shell.copyFiles(nullptr, Paths({"x/a", "x/b"}), Paths({"y/a", "y/b"}), 0), 1);
        ASSERT_EQ(ShellWatch::calls().size(), 1u);
        // Sources and targets are matched by position, so the order counts. Length: 3 + 1 + 3 + 1
        // + 1 = 9.
        EXPECT_EQ(ShellWatch::calls()[0].to, std::string("y\\a\0y\\b\0\0", 9));
        EXPECT_EQ(ShellWatch::calls()[0].flags,
                  unsigned(FOF_NOCONFIRMMKDIR | FOF_SIMPLEPROGRESS | FOF_MULTIDESTFILES | FOF_NOCONFIRMATION));
        EXPECT_EQ(shell.copyFile(nullptr, "x/a", "y/a", 1), 1);
        // A single pair goes without FOF_MULTIDESTFILES, and with confirmation on without
        // FOF_NOCONFIRMATION.
        EXPECT_EQ(ShellWatch::calls()[1].flags, unsigned(FOF_NOCONFIRMMKDIR | FOF_SIMPLEPROGRESS));
        EXPECT_EQ(shell.renameFile(nullptr, "x/a", "x/b", 1), 1);
        EXPECT_EQ(ShellWatch::calls()[2].operation, unsigned(FO_RENAME));
        EXPECT_EQ(ShellWatch::calls()[2].title, "Rename Items and associated data");
    }
    {
        ShellWatch refuses(ERROR_ACCESS_DENIED);
        EXPECT_EQ(shell.copyFile(nullptr, "x/a", "y/a", 1), 0);
    }

    // A move is judged by the files: the shell's word that all went well is not enough.
    ScratchFolder dir;
    CreateDirectoryA((dir / "y").c_str(), nullptr);
    Write(dir / "a.itm", "a");
    Write(dir / "a.bmp", "b");
    {
        ShellWatch claimsSuccess;   // and moves nothing
        EXPECT_EQ(shell.moveFile(nullptr, (dir / "a.itm").c_str(), (dir / "y/a.itm").c_str(), 1), 0);
    }
    // Set by hand, without a ShellWatch to put the old runner back. Only an EXPECT may stand
    // before the reset: an ASSERT would leave the test and keep this runner for the tests that
    // follow.
    ShellOperationRunner previous = SetShellOperationRunner(&ShellWatch::moveFirstPairOnly);
    EXPECT_EQ(shell.moveFiles(nullptr, Paths({dir / "a.itm", dir / "a.bmp"}), Paths({dir / "y/a.itm", dir / "y/a.bmp"}), 1),
              0);
    SetShellOperationRunner(previous);
    // The pair that went through is not moved back when the whole move counts as failed.
    EXPECT_TRUE(FileExists((dir / "y/a.itm").c_str()));
    EXPECT_TRUE(FileExists((dir / "a.bmp").c_str()));
}

// ---------------------------------------------------------------- transfers on the real shell

class Transfer : public ::testing::Test {
protected:
    void SetUp() override
    {
        TestApp();
        StoreShellTexts();
        // Both paths keep their closing slash, so plus(name) gives a full path at once.
        x = dir / "x/";
        y = dir / "y/";
        CreateDirectoryA(x.c_str(), nullptr);
        CreateDirectoryA(y.c_str(), nullptr);
        Write(x.plus("a.itm"), "item");
        Write(x.plus("a.bmp"), "picture");
        Write(x.plus("a.wav"), "sound");
        // Has neither picture nor sound, so it shows that a missing companion does not stop a
        // transfer.
        Write(x.plus("b.itm"), "lonely item");
    }

    ScratchFolder dir;
    String x, y;
    ShellItemList shell;
};

TEST_F(Transfer, CopyIntoItsOwnFolderMakesCopiesOfItemAndPicture)
{
    CursorList<String> sources = Paths({x.plus("a.itm")});
    // The two numbers are the move and link switches, and the last text lists the companions to
    // take along. Only .bmp is named, so a.wav is not copied.
    EXPECT_EQ(shell.transferItems(nullptr, sources, x.c_str(), 0, 0, ".bmp"), 1);
    // This text ends without a blank, so the names below begin with one. Text 1173 brings its own.
    String copyOf(TheDictionary().text(1136));
    EXPECT_EQ(ReadBytes(x.plus(copyOf.c_str()).plus(" a.itm").c_str()), "item");
    EXPECT_EQ(ReadBytes(x.plus(copyOf.c_str()).plus(" a.bmp").c_str()), "picture");
    EXPECT_FALSE(FileExists(x.plus(copyOf.c_str()).plus(" a.wav").c_str()));
    EXPECT_EQ(sources.count(), 1);
}

TEST_F(Transfer, MoveCarriesPictureAndSoundAndEmptiesTheSources)
{
    CursorList<String> sources = Paths({x.plus("a.itm"), x.plus("b.itm"), x.plus("missing.itm")});
    String unslashed(y);
    unslashed.dropRight(1);   // the destination is taken as a folder either way
    // The list is loosely written on purpose: blanks around entries, and a last one that repeats
    // bmp without its dot. Neither this nor the source that does not exist turns the move into a
    // failure.
    EXPECT_EQ(shell.transferItems(nullptr, sources, unslashed.c_str(), 1, 0, " .wav ; .bmp ;bmp"), 1);
    for (const char* name : {"a.itm", "a.bmp", "a.wav", "b.itm"}) {
        EXPECT_TRUE(FileExists(y.plus(name).c_str())) << name;
        EXPECT_FALSE(FileExists(x.plus(name).c_str())) << name;
    }
    EXPECT_EQ(sources.count(), 0);

    // Into the folder it is in: nothing to do.
    CursorList<String> again = Paths({y.plus("a.itm")});
    EXPECT_EQ(shell.transferItems(nullptr, again, y.c_str(), 1, 0, ".bmp"), 0);
    EXPECT_EQ(again.count(), 1);
}

// Pairs whose target is free go straight to the disk; the shell (here one that does nothing) gets only the
// pair whose target is taken, with its questions on.
TEST_F(Transfer, OnlyTakenTargetsReachTheShell)
{
    Write(y.plus("a.bmp"), "older picture");
    // Copy has to come first: it leaves x complete for the move, whereas the move takes the files
    // away.
    for (int move : {0, 1}) {
        SCOPED_TRACE(move ? "move" : "copy");
        ShellWatch watch;
        CursorList<String> sources = Paths({x.plus("a.itm"), x.plus("b.itm")});
        shell.transferItems(nullptr, sources, y.c_str(), move, 0, ".bmp;.wav");
        ASSERT_EQ(ShellWatch::calls().size(), 1u);
        const ShellWatch::Call& call = ShellWatch::calls()[0];
        EXPECT_EQ(call.operation, unsigned(move ? FO_MOVE : FO_COPY));
        // The two zeros are added by hand, one to end the name and one to end the block, because
        // c_str() stops before the first.
        EXPECT_EQ(call.from, std::string(ToShellPath(x.plus("a.bmp").c_str()).c_str()) + '\0' + '\0');
        EXPECT_EQ(call.to, std::string(ToShellPath(y.plus("a.bmp").c_str()).c_str()) + '\0' + '\0');
        EXPECT_EQ(call.flags & FOF_NOCONFIRMATION, 0u) << "the shell asks before it replaces";
        EXPECT_EQ(ReadBytes(y.plus("a.itm").c_str()), "item");
        EXPECT_EQ(ReadBytes(y.plus("a.wav").c_str()), "sound");
        EXPECT_EQ(ReadBytes(y.plus("b.itm").c_str()), "lonely item");
        EXPECT_EQ(ReadBytes(y.plus("a.bmp").c_str()), "older picture");
        for (const char* name : {"a.itm", "a.wav", "b.itm"})
            EXPECT_EQ(FileExists(x.plus(name).c_str()), move == 0) << name;
        EXPECT_TRUE(FileExists(x.plus("a.bmp").c_str()));
        // A copy keeps its sources; a move whose picture stayed behind keeps them for another paste.
        EXPECT_EQ(sources.count(), 2);
        // Frees these targets for the move round. The older picture stays, so its target is taken
        // again.
        for (const char* name : {"a.itm", "a.wav", "b.itm"})
            DeleteFileA(y.plus(name).c_str());
    }
}

TEST_F(Transfer, AMoveWhoseSecondPairFailsIsAFailureAndKeepsTheSources)
{
    // Another program holds the picture: the shell moves the item and says all went well.
    HANDLE held = CreateFileA(x.plus("a.bmp").c_str(), GENERIC_READ, FILE_SHARE_READ, nullptr, OPEN_EXISTING, 0, nullptr);
    // The handle lets others read the picture but not delete it, so moving it away fails until
    // CloseHandle.
    ASSERT_NE(held, INVALID_HANDLE_VALUE);
    CursorList<String> sources = Paths({x.plus("a.itm")});
    String notices;
    bool was = SetUnattended(true, &notices);
    TestWindow owner;
    EXPECT_EQ(shell.transferItems(&owner, sources, y.c_str(), 1, 0, ".bmp"), 0);
    SetUnattended(was, nullptr);
    CloseHandle(held);
    EXPECT_EQ(sources.count(), 1);
    EXPECT_TRUE(FileExists(x.plus("a.bmp").c_str()));
    EXPECT_NE(std::string(notices.c_str()).find(TheDictionary().text(1174)), std::string::npos);
}

TEST_F(Transfer, LinkModeMakesShortcutsButCopiesShortcuts)
{
    CursorList<String> sources = Paths({x.plus("a.itm")});
    EXPECT_EQ(shell.transferItems(nullptr, sources, y.c_str(), 1, 1, ".bmp"), 1);   // link mode wins over move
    // The link drops the extension of its source: a.itm becomes a.lnk behind the text. Pictures
    // are not linked, which the check on a.bmp shows.
    String link = y.plus(TheDictionary().text(1173)).plus("a.lnk");
    ASSERT_TRUE(FileExists(link.c_str())) << link.c_str();
    EXPECT_TRUE(FileExists(x.plus("a.itm").c_str()));
    EXPECT_FALSE(FileExists(y.plus("a.bmp").c_str()));
    EXPECT_EQ(shell.resolveLink(link.c_str()).comparePath(x.plus("a.itm").c_str()), 0)
        << shell.resolveLink(link.c_str()).c_str();

    // A shortcut is copied, not linked to.
    CursorList<String> shortcuts = Paths({link});
    EXPECT_EQ(shell.transferItems(nullptr, shortcuts, x.c_str(), 0, 1, ""), 1);
    // The copy keeps the full name of the shortcut, without a second "Shortcut to " in front, and
    // its bytes are unchanged, so it still leads to x/a.itm.
    String copied = x.plus(FileNamePart(link.c_str(), false).c_str());
    EXPECT_EQ(ReadBytes(copied.c_str()), ReadBytes(link.c_str()));
    EXPECT_EQ(shell.resolveLink(copied.c_str()).comparePath(x.plus("a.itm").c_str()), 0);

    // A folder in link mode is copied once the user agrees (an unattended box answers Yes).
    CreateDirectoryA(x.plus("pics").c_str(), nullptr);
    Write(x.plus("pics/p.bmp"), "p");
    CursorList<String> folders = Paths({x.plus("pics")});
    TestWindow owner;
    String question;
    bool was = SetUnattended(true, &question);
    EXPECT_EQ(shell.transferItems(&owner, folders, y.c_str(), 0, 1, ""), 1);
    SetUnattended(was, nullptr);
    EXPECT_NE(std::string(question.c_str()).find(x.plus("pics").c_str()), std::string::npos);
    EXPECT_EQ(ReadBytes(y.plus("pics/p.bmp").c_str()), "p");
}

// ---------------------------------------------------------------- mail through our mapi32 double

// The double logs each call to the file MAPI_DOUBLE_LOG names and answers MAPI_DOUBLE_RESULT. It is
// reached only when the test runs with WINEDLLOVERRIDES=mapi32=n (CTest sets it), never Wine's own
// mapi32, which would hand the mail to the desktop's mail program.
class Mail : public ::testing::Test {
protected:
    void SetUp() override
    {
        TestApp();
        HMODULE mapi = LoadLibraryA("mapi32.dll");
        // Tells the double from another mapi32 by an export that the double has. The library is
        // released again, since this is only a probe.
        bool ours = mapi && GetProcAddress(mapi, "MapiDoubleMarker");
        if (mapi)
            FreeLibrary(mapi);
        if (!ours)
            GTEST_SKIP() << "the mail double needs WINEDLLOVERRIDES=mapi32=n (run through CTest)";
        log = dir / "mapi.log";
        SetEnvironmentVariableA("MAPI_DOUBLE_LOG", log.c_str());
        SetEnvironmentVariableA("MAPI_DOUBLE_RESULT", "0");
    }
    void TearDown() override
    {
        // Runs after a skipped SetUp too. Null removes a variable, so later tests in the same
        // process do not inherit the log or the result.
        SetEnvironmentVariableA("MAPI_DOUBLE_LOG", nullptr);
        SetEnvironmentVariableA("MAPI_DOUBLE_RESULT", nullptr);
    }
    std::string logged() { return ReadBytes(log.c_str()); }

    ScratchFolder dir;
    String log;
};

TEST_F(Mail, OneRecipientAndOneAttachmentInTheComposeWindow)
{
    TestWindow window;
    String attachment = dir / "support.zip";
    Write(attachment, "zip");
    ASSERT_EQ(SendMail(&window, attachment.c_str(), "Support", "Please look", "help@example.com"), 1);
    char expected[1024];
    // The address carries the prefix SMTP: while the name does not, and the attachment has its
    // path in shell form but only the file name as its name. The handle is printed as a 64-bit
    // number so that the format fits any pointer size.
    std::snprintf(expected, sizeof expected,
                  "MAPISendMail session=0 window=%llx flags=%u reserved=0 subject=[Support] note=[Please look]\n"
                  "  recipient class=%u name=[help@example.com] address=[SMTP:help@example.com]\n"
                  "  attachment position=0 path=[%s] name=[support.zip]\n",
                  static_cast<unsigned long long>(reinterpret_cast<uintptr_t>(window.handle())), unsigned(MAPI_DIALOG),
                  unsigned(MAPI_TO), ToShellPath(attachment.c_str()).c_str());
    EXPECT_EQ(logged(), expected);
}

TEST_F(Mail, NoRecipientFailureAndNoWindow)
{
    TestWindow window;
    ASSERT_EQ(SendMail(&window, nullptr, "Subject", nullptr, ""), 1);
    EXPECT_NE(logged().find("subject=[Subject] note=[]\n"), std::string::npos);
    // These two checks must come before the next SendMail, which names a recipient and would put
    // that word into the log.
    EXPECT_EQ(logged().find("recipient"), std::string::npos);
    EXPECT_EQ(logged().find("attachment"), std::string::npos);

    SetEnvironmentVariableA("MAPI_DOUBLE_RESULT", "1");   // MAPI_USER_ABORT
    // A cancelled mail answers 0 although the library was called, as the log shows. Without a
    // window the answer is 0 too, but the call never gets that far.
    EXPECT_EQ(SendMail(&window, nullptr, "Cancelled", nullptr, "a@b.c"), 0);
    EXPECT_NE(logged().find("subject=[Cancelled]"), std::string::npos);
    EXPECT_EQ(SendMail(nullptr, nullptr, "No window", nullptr, "a@b.c"), 0);
    EXPECT_EQ(logged().find("No window"), std::string::npos);
}

// Run by the CTest test framework_mail_disabled, with mapi32 switched off.
TEST(MailDisabled, AnswersZeroWithoutTheLibrary)
{
    if (!std::getenv("MAPI32_DISABLED"))
        GTEST_SKIP() << "runs with WINEDLLOVERRIDES=mapi32= (CTest: framework_mail_disabled)";
    HMODULE mapi = LoadLibraryA("mapi32.dll");
    // Must stop the test here: with a library present, SendMail below could hand over a real mail.
    ASSERT_EQ(mapi, nullptr) << "mapi32 is not disabled";
    TestWindow window;
    EXPECT_EQ(SendMail(&window, nullptr, "Subject", "Text", "a@b.c"), 0);
}
