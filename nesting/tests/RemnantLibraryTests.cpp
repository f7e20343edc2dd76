// The remnant library without its window: filter modes, pair order, the incremental rescan that follows
// other workstations, names that would leave the folder, storing under another name, the delete question,
// editing in groups and the properties page's write under a lock taken again.

#include "nesting/RemnantLibrary.h"
#include "nesting/RemnantThumbnail.h"
#include "nesting/tests/RemnantTestKit.h"

#include "foundation/Dictionary.h"
#include "foundation/tests/TestKit.h"
#include "geometry/Part.h"

#include <windows.h>

#include <string>
#include <vector>

namespace nesttest {
namespace {

// The rows as the list view would keep them, with every change noted.
class RecordedRows : public RemnantRows {
public:
    // Rows are matched by the record's address, not its name, so a record must stay at the same
    // address from addRow to removeRow.
    bool hasRow(const RemnantRecord& record) override { return find(record) >= 0; }
    // Keeps the pointer, not a copy, and does not look for duplicates. The new row goes to the
    // end, so names() gives the rows in the order the library added them.
    void addRow(RemnantRecord& record) override
    {
        rows.push_back(&record);
        log.push_back("+" + std::string(record.fileName.c_str()));
    }
    // Nothing but the log changes here: the row points at the record, so names() already reads its
    // current contents.
    void updateRow(RemnantRecord& record) override { log.push_back("=" + std::string(record.fileName.c_str())); }
    // Expects a listed record, since the index from find() goes straight into erase. The record
    // must also outlive this call, because its name is logged after the row has gone.
    void removeRow(const RemnantRecord& record) override
    {
        rows.erase(rows.begin() + find(record));
        log.push_back("-" + std::string(record.fileName.c_str()));
    }
    std::string names() const
    {
        std::string text;
        for (const RemnantRecord* row : rows)
            text += (text.empty() ? "" : " ") + std::string(row->fileName.c_str());
        return text;
    }
    // Returns the log and empties it, so each expectation sees the changes since the previous
    // call; an empty text means that nothing was reported.
    std::string changes()
    {
        std::string text;
        for (const std::string& one : log)
            text += (text.empty() ? "" : " ") + one;
        log.clear();
        return text;
    }

private:
    int find(const RemnantRecord& record) const
    {
        for (std::size_t i = 0; i < rows.size(); ++i)
            if (rows[i] == &record)
                return int(i);
        return -1;
    }
    std::vector<const RemnantRecord*> rows;
    std::vector<std::string> log;
};

class RemnantLibraryTest : public RemnantStoreTest {
protected:
    // Gives the file a later write time than any scan saw, as another workstation's write would.
    void touchLater(const char* name, int seconds)
    {
        // FILE_WRITE_ATTRIBUTES is enough to set file times, and the contents stay untouched.
        HANDLE file = CreateFileA(remnantPath(name).c_str(), FILE_WRITE_ATTRIBUTES, FILE_SHARE_READ, nullptr,
                                  OPEN_EXISTING, 0, nullptr);
        ASSERT_NE(file, INVALID_HANDLE_VALUE);
        FILETIME now;
        GetSystemTimeAsFileTime(&now);
        // The two 32-bit halves are joined into one 64-bit number so that the addition below
        // carries from the low half into the high one.
        ULARGE_INTEGER later{{now.dwLowDateTime, now.dwHighDateTime}};
        // FILETIME counts steps of 100 ns, ten million to the second: 5 seconds add 50,000,000.
        later.QuadPart += uint64_t(seconds) * 10000000u;
        FILETIME stamp{later.LowPart, later.HighPart};
        // The null pointers leave the creation and access times as they are; the last write time
        // alone moves.
        SetFileTime(file, nullptr, nullptr, &stamp);
        CloseHandle(file);
    }
    // Selects the pair STEEL 1.0 and leaves just the mode to the caller. Of the remnants in
    // storeThree, FRESH and CUT can pass, while THICK fails on thickness and ALU on material.
    RemnantFilter steel10(int mode) const
    {
        RemnantFilter filter;
        filter.material = "STEEL";
        filter.thickness = 1.0;
        filter.mode = mode;
        return filter;
    }
    // Material 1 is STEEL with gauges 1.0 and 1.5; material 0 is ALU 2.0.
    void storeThree()
    {
        // The arguments after the name are material index, gauge index, used per cent and number
        // of copies, so CUT below is STEEL 1.0, 35% used, with two copies.
        storeRemnant("FRESH", 1, 0, 0, 1);
        storeRemnant("CUT", 1, 0, 35, 2);
        storeRemnant("THICK", 1, 1, 0, 1);
        storeRemnant("ALU", 0, 0, 0, 1);
    }
};

TEST_F(RemnantLibraryTest, FilterModesListTheUnusedTheUsedAndAll)
{
    storeThree();
    struct Case {
        int mode;
        const char* rows;
    };
    // A new library and new rows for each mode, so no record from the previous case can turn an
    // addition into an update. The expected order is by name, although FRESH was stored before
    // CUT.
    for (const Case& c : {Case{RemnantsUnused, "FRESH"}, Case{RemnantsUsed, "CUT"}, Case{RemnantsAll, "CUT FRESH"}}) {
        RemnantFolderRecords library(store.c_str());
        RecordedRows rows;
        // The result counts the records read from the folder, not the rows shown: 4 in every mode,
        // though one or two rows pass the filter.
        EXPECT_EQ(library.scan(&rows, steel10(c.mode)), 4) << c.mode;
        EXPECT_EQ(rows.names(), c.rows) << c.mode;
    }
}

TEST_F(RemnantLibraryTest, PairsRunByNameDescendingAndThicknessAscending)
{
    RemnantFolderRecords library(store.c_str());
    EXPECT_EQ(library.addPair("STEEL", 1.0), 1);
    EXPECT_EQ(library.addPair("ALU", 2.0), 1);
    EXPECT_EQ(library.addPair("ALU", 1.5), 1);
    EXPECT_EQ(library.addPair("ALU", 1.5), 0) << "an equal pair is there already";
    EXPECT_EQ(library.addPair("alu10", 1.0), 1) << "natural order ignoring case: alu10 after ALU";
    std::string order;
    // std::to_string writes six decimals, so 1.5 becomes "1.500000" and the first three characters
    // leave "1.5".
    for (int i = 0; i < library.pairCount(); ++i)
        order += std::string(library.pairName(i).c_str()) + " " + std::to_string(library.pairThickness(i)).substr(0, 3) + ";";
    EXPECT_EQ(order, "STEEL 1.0;alu10 1.0;ALU 1.5;ALU 2.0;");

    storeThree();
    RemnantFolderRecords scanned(store.c_str());
    bool gained = false;
    // Scanning without rows still collects the pairs, including those the filter keeps out of the
    // list. Four files give three pairs, because FRESH and CUT share STEEL 1.0.
    scanned.scan(nullptr, steel10(RemnantsAll), &gained);
    EXPECT_TRUE(gained);
    ASSERT_EQ(scanned.pairCount(), 3);
    EXPECT_STREQ(scanned.pairName(2).c_str(), "ALU");
    EXPECT_EQ(scanned.pairThickness(1), 1.5);
    // The flag is still true from the first scan, so this also checks that a scan sets it back to
    // false.
    scanned.scan(nullptr, steel10(RemnantsAll), &gained);
    EXPECT_FALSE(gained) << "a second scan meets no new pair";
}

// Another workstation adds, rewrites and deletes files between two scans; an unreadable file is left out
// and read once it is whole.
TEST_F(RemnantLibraryTest, RescanFollowsTheFolder)
{
    storeThree();
    RemnantFolderRecords library(store.c_str());
    RecordedRows rows;
    library.scan(&rows, steel10(RemnantsAll));
    EXPECT_EQ(rows.changes(), "+CUT +FRESH");

    storeRemnant("NEW", 1, 0, 0, 3);                   // passes the filter
    storeRemnant("NEWALU", 0, 0, 0, 3);                // does not
    storeRemnant("CUT", 1, 0, 50, 7);                  // rewritten: updated
    // A rewrite straight after the scan could carry nearly the same write time as the one already
    // seen; five seconds on makes the change certain to show.
    touchLater("CUT", 5);
    storeRemnant("FRESH", 0, 0, 0, 1);                 // rewritten to another material: its row goes
    touchLater("FRESH", 5);
    ASSERT_TRUE(DeleteFileA(remnantPath("THICK").c_str()));
    ASSERT_TRUE(CreateEmptyFile(remnantPath("BROKEN").c_str()));
    // Five records remain: ALU, CUT, FRESH, NEW and NEWALU. THICK is deleted and BROKEN, being
    // empty, gives no record.
    EXPECT_EQ(library.scan(&rows, steel10(RemnantsAll)), 5);
    // THICK and NEWALU leave no trace in the log: neither passes the filter, so the one had no row
    // to lose and the other gains none.
    EXPECT_EQ(rows.changes(), "=CUT -FRESH +NEW");
    EXPECT_EQ(rows.names(), "CUT NEW");
    EXPECT_EQ(library.findRecord("CUT")->count, 7);
    EXPECT_EQ(library.findRecord("THICK"), nullptr);
    EXPECT_EQ(library.findRecord("BROKEN"), nullptr);

    EXPECT_EQ(library.scan(&rows, steel10(RemnantsAll)), 5);
    EXPECT_EQ(rows.changes(), "") << "nothing changed, nothing done";

    // No later write time is needed here: the failed read left no record of BROKEN, and the next
    // scan has to try the file again.
    storeRemnant("BROKEN", 1, 0, 0, 1);
    EXPECT_EQ(library.scan(&rows, steel10(RemnantsAll)), 6);
    EXPECT_EQ(rows.changes(), "+BROKEN");
}

TEST_F(RemnantLibraryTest, NamesThatLeaveTheFolderAreRefusedBeforeAnyLock)
{
    storeRemnant("R1", 1, 0, 0, 1);
    struct Case {
        const char* name;
        const char* refused;   // the characters the message lists; empty for a reserved name
    };
    // The refused characters are listed in the order they stand in the name, so "a?b*" gives "?*".
    // For ".." and "CON" the message text is not compared, just that one message appears.
    for (const Case& c : {Case{"*", "*"}, Case{"R2*", "*"}, Case{"a?b*", "?*"}, Case{"sheet:", ":"},
                          Case{"../up", "/"}, Case{"..\\up", "\\"}, Case{"..", ""}, Case{"CON", ""}}) {
        testkit::Messages shown;
        // Asked for as a move, which would delete R1 on success; the file count below shows that a
        // refusal keeps the source.
        EXPECT_EQ(StoreRemnantAs(store, "R1", c.name, "STEEL", 1.0, true, nullptr), 0) << c.name;
        ASSERT_EQ(shown.count(), 1u) << c.name;
        if (*c.refused) {
            String expected;
            expected.format("%s \"%s\"", DictionaryText(271), c.refused);
            EXPECT_STREQ(shown[0].text.c_str(), expected.c_str()) << c.name;
        }
        EXPECT_EQ(filesInStore("*.LOK"), 0) << c.name;
        EXPECT_EQ(filesInStore(), 1) << c.name << ": only R1";
    }
    EXPECT_FALSE(FileExists(store.plus("/../up.rem").c_str()));
}

TEST_F(RemnantLibraryTest, StoringUnderAnotherName)
{
    storeRemnant("R1", 1, 0, 10, 2);
    storeRemnant("R2", 1, 0, 0, 5);
    {
        // A copy pasted onto the ALU pair: a new file, the old one kept.
        testkit::Messages shown;
        // The copy's name is the dictionary's prefix, a space and the old name.
        const String copy = CopiedRemnantName("R1");
        EXPECT_STREQ(copy.c_str(), String(DictionaryText(1136)).plus(" R1").c_str());
        // The false argument makes this a copy, so R1 stays. The material and thickness given here
        // replace those of the source, while its other data is carried over.
        EXPECT_EQ(StoreRemnantAs(store, "R1", copy, "ALU", 2.0, false, nullptr), 1);
        EXPECT_EQ(shown.count(), 0u);
        EXPECT_EQ(stock("R1").count, 2);
        EXPECT_STREQ(stock(copy.c_str()).materialName.c_str(), "ALU");
        EXPECT_EQ(stock(copy.c_str()).thickness, 2.0);
        Sheet read;
        // Reading the file back resolves the stored material name against the table, where ALU is
        // index 0.
        ASSERT_EQ(read.readRemnantFile(remnantPath(copy.c_str()).c_str(), nullptr), 1);
        EXPECT_EQ(read.materialIndex, 0);
    }
    {
        // Onto an existing name: asked, and No keeps both files as they were.
        testkit::Messages shown(AnswerNo);
        EXPECT_EQ(StoreRemnantAs(store, "R1", "R2", "STEEL", 1.0, true, nullptr), 0);
        ASSERT_EQ(shown.count(), 1u);
        EXPECT_NE(shown[0].text.find("\"R2\"?"), std::string::npos);
        EXPECT_EQ(stock("R2").count, 5);
        EXPECT_TRUE(FileExists(remnantPath("R1").c_str()));
    }
    {
        // Cut and pasted (moved): Yes replaces R2 and the old file goes.
        testkit::Messages shown(AnswerYes);
        // R2 takes its count of 2 from R1, not its own former 5, and its thickness from the pair
        // it was pasted onto.
        EXPECT_EQ(StoreRemnantAs(store, "R1", "R2", "STEEL", 1.5, true, nullptr), 1);
        EXPECT_EQ(stock("R2").count, 2);
        EXPECT_EQ(stock("R2").thickness, 1.5);
        EXPECT_FALSE(FileExists(remnantPath("R1").c_str()));
    }
    EXPECT_EQ(filesInStore("*.LOK"), 0);
}

TEST_F(RemnantLibraryTest, DeleteQuestionAndEditGroups)
{
    // When some of the selected remnants are left out, their number and a blank line come before
    // the question itself.
    const String left = String("2 ").plus(DictionaryText(4471)).plus("\n\n");
    struct Case {
        int leftOut, count;
        bool forGood;
        std::string question;
    };
    for (const Case& c : {Case{0, 1, false, "Are you sure you want to send \"R1\" to the Recycle Bin?"},
                          Case{0, 3, false, "Are you sure you want to send 3 items to the Recycle Bin?"},
                          Case{0, 1, true, "Are you sure you want to delete \"R1\"?"},
                          Case{2, 3, true, left.c_str() + std::string("Are you sure you want to delete these 3 items?")}})
        EXPECT_STREQ(RemnantDeleteQuestion(c.leftOut, c.count, "R1", c.forGood).c_str(), c.question.c_str());

    // Pages are opened in groups of at most 16: 20 remnants make 16 and 4, and none make no group.
    // The question before editing starts at 17, the first number that needs a second group.
    EXPECT_EQ(RemnantPageGroups(20), (std::vector<int>{16, 4}));
    EXPECT_EQ(RemnantPageGroups(16), (std::vector<int>{16}));
    EXPECT_TRUE(RemnantPageGroups(0).empty());
    EXPECT_TRUE(AskBeforeEditingRemnants(17));
    EXPECT_FALSE(AskBeforeEditingRemnants(16));
}

TEST_F(RemnantLibraryTest, PageWritesInPlaceRenamesAndRefusesATakenName)
{
    storeRemnant("P1", 1, 0, 0, 2);
    storeRemnant("P2", 1, 0, 0, 1);
    {
        // The edit object holds P1.LOK for as long as it lives, so the inner scope decides when
        // the lock is released.
        RemnantEdit edit(remnantPath("P1").c_str(), nullptr);
        ASSERT_TRUE(edit.isLoaded());
        EXPECT_FALSE(edit.isReadOnly());
        EXPECT_TRUE(FileExists(store.plus("/P1.LOK").c_str()));
        // The page stores a gauge index; index 1 of STEEL is what later reads back as thickness
        // 1.5.
        edit.sheet()->gaugeIndex = 1;
        edit.record()->count = 9;
        EXPECT_EQ(edit.apply("P1", nullptr), 1);
        EXPECT_FALSE(edit.isRenamed());
        testkit::Messages shown;
        // The refusal must leave both files alone: after the scope P1 still has the 9 copies
        // written above and P2 its single one.
        EXPECT_EQ(edit.apply("P2", nullptr), 0) << "the name is taken";
        ASSERT_EQ(shown.count(), 1u);
        EXPECT_NE(shown[0].text.find(DictionaryText(275)), std::string::npos);
        EXPECT_FALSE(edit.checkName("P*"));
    }
    EXPECT_EQ(stock("P1").count, 9);
    EXPECT_EQ(stock("P1").thickness, 1.5) << "the gauge chosen on the page";
    EXPECT_EQ(stock("P2").count, 1);
    {
        RemnantEdit edit(remnantPath("P1").c_str(), nullptr);
        EXPECT_EQ(edit.apply("P3", nullptr), 1);
        EXPECT_TRUE(edit.isRenamed());
        // The lock follows the rename: the new name is locked and the old lock file is gone while
        // the page is still open.
        EXPECT_TRUE(FileExists(store.plus("/P3.LOK").c_str()));
        EXPECT_FALSE(FileExists(store.plus("/P1.LOK").c_str()));
    }
    EXPECT_FALSE(FileExists(remnantPath("P1").c_str()));
    EXPECT_EQ(stock("P3").count, 9);
    EXPECT_EQ(filesInStore("*.LOK"), 0);
}

// Locked elsewhere at opening: read only. Locked elsewhere after opening (our lock broken and taken by
// another workstation): nothing is written, the user is told, and the other's lock stays.
TEST_F(RemnantLibraryTest, PageWritesOnlyUnderALockItHoldsNow)
{
    storeRemnant("Q1", 1, 0, 0, 2);
    const String lockPath = store.plus("/Q1.LOK");
    // An empty .LOK file beside the remnant is all it takes to stand for another workstation's
    // lock.
    ASSERT_TRUE(CreateEmptyFile(lockPath.c_str()));
    {
        RemnantEdit edit(remnantPath("Q1").c_str(), nullptr);
        EXPECT_TRUE(edit.isLoaded());
        EXPECT_TRUE(edit.isReadOnly());
        EXPECT_TRUE(edit.checkName("any*")) << "a read-only page checks nothing";
    }
    EXPECT_TRUE(FileExists(lockPath.c_str()));
    ASSERT_TRUE(DeleteFileA(lockPath.c_str()));

    // The whole file is compared later, so even a write that stored the same count would be
    // noticed if it changed a byte.
    const std::string before = bytes("Q1");
    {
        RemnantEdit edit(remnantPath("Q1").c_str(), nullptr);
        ASSERT_FALSE(edit.isReadOnly());
        ASSERT_TRUE(DeleteFileA(lockPath.c_str())) << "an unlock elsewhere";
        ASSERT_TRUE(CreateEmptyFile(lockPath.c_str())) << "and a new holder";
        edit.record()->count = 0;
        testkit::Messages shown;
        EXPECT_EQ(edit.apply("Q1", nullptr), 0);
        ASSERT_EQ(shown.count(), 1u);
        // Position 0: the message has to begin with this text, and more may follow it.
        EXPECT_EQ(shown[0].text.find(DictionaryText(8321)), 0u);
    }
    EXPECT_EQ(bytes("Q1"), before);
    EXPECT_TRUE(FileExists(lockPath.c_str())) << "the other holder's lock stays";
    ASSERT_TRUE(DeleteFileA(lockPath.c_str()));
    {
        // Broken and not taken again: the page takes the lock afresh and writes.
        RemnantEdit edit(remnantPath("Q1").c_str(), nullptr);
        ASSERT_TRUE(DeleteFileA(lockPath.c_str()));
        edit.record()->count = 4;
        EXPECT_EQ(edit.apply("Q1", nullptr), 1);
    }
    EXPECT_EQ(stock("Q1").count, 4);
    EXPECT_EQ(filesInStore("*.LOK"), 0);
}

TEST_F(RemnantLibraryTest, SizeTextAndPairText)
{
    storeRemnant("S1", 1, 0, 0, 1);
    storeRemnant("S2", 1, 0, 12.5, 1);
    RemnantEdit unused(remnantPath("S1").c_str(), nullptr);
    RemnantEdit used(remnantPath("S2").c_str(), nullptr);
    // With nothing used, the brackets hold a dictionary text in place of a percentage; S2 shows
    // its share with the decimal kept, as "12.5%".
    EXPECT_NE(std::string(unused.sizeText().c_str()).find(std::string("(") + DictionaryText(8323) + ")"),
              std::string::npos);
    EXPECT_NE(std::string(used.sizeText().c_str()).find(std::string("(12.5% ") + DictionaryText(769) + ")"),
              std::string::npos);
    EXPECT_STREQ(unused.title().c_str(), "S1");
    // A file that does not read opens read only: OK leaves its bytes alone.
    ASSERT_TRUE(CreateEmptyFile(remnantPath("BAD").c_str()));
    RemnantEdit unreadable(remnantPath("BAD").c_str(), nullptr);
    EXPECT_FALSE(unreadable.isLoaded());
    EXPECT_TRUE(unreadable.isReadOnly());
    // A result of 1 does not prove that anything was written: a read-only page reports success and
    // leaves the file alone.
    EXPECT_EQ(unreadable.apply("BAD", nullptr), 1);
    EXPECT_TRUE(bytes("BAD").empty());
    // COPPER is not in the fixture's material table and gets the plain form of name and thickness.
    // STEEL 1.0 is in the table, and its text must differ from that form.
    EXPECT_STREQ(RemnantPairText("COPPER", 0.8).c_str(), "\"COPPER x 0.8\"");
    EXPECT_STRNE(RemnantPairText("STEEL", 1.0).c_str(), "\"STEEL x 1\"");
}

// The small status image: the count on black, crossed out in red when no copy is left; the large image is
// grey round the sheet and carries the small one in its lower left corner.
TEST_F(RemnantLibraryTest, ThumbnailsShowTheCountAndCrossOutAnEmptyStock)
{
    storeRemnant("T0", 1, 0, 0, 0);
    storeRemnant("T3", 1, 0, 0, 3);
    // Colours are in COLORREF order, with red in the lowest byte, so 0x0000FF is red and not blue.
    const unsigned red = 0x0000FF, black = 0, grey = 0xC0C0C0;
    struct Case {
        const char* name;
        unsigned diagonal;
    };
    for (const Case& c : {Case{"T0", red}, Case{"T3", black}}) {
        Sheet sheet;
        RemnantRecord record;
        ASSERT_EQ(sheet.readRemnantFile(remnantPath(c.name).c_str(), &record), 1);
        // The large image is 32 pixels a side and the small one 16; the pixel positions below
        // depend on these sizes.
        RemnantThumbnail made = MakeRemnantThumbnail(sheet, record, 32, 16, false);
        ASSERT_TRUE(made.large && made.small);
        // In a 16-pixel square (13, 13) lies on one diagonal and (2, 13) on the other, as 2 + 13 =
        // 15. The point (8, 0) is on neither, so it stays black even when the cross is drawn.
        EXPECT_EQ(RemnantThumbnailPixel(made.small, 13, 13), c.diagonal) << c.name;
        EXPECT_EQ(RemnantThumbnailPixel(made.small, 2, 13), c.diagonal) << c.name;
        EXPECT_EQ(RemnantThumbnailPixel(made.small, 8, 0), black) << c.name << ": off the cross";
        EXPECT_EQ(RemnantThumbnailPixel(made.large, 31, 0), grey) << c.name;
        // The small image fills rows 16 to 31 of the large one from the left edge, so its pixel
        // (13, 13) is found at (13, 29).
        EXPECT_EQ(RemnantThumbnailPixel(made.large, 13, 16 + 13), c.diagonal) << c.name;
        // The images belong to the caller and are released in each round.
        FreeRemnantThumbnail(made);
    }
}

} // namespace
} // namespace nesttest
