// The job information form's file ("jobinfo.brx") against bytes built from its layout and written back
// unchanged, a missing or damaged file giving the empty layout, and the geometry of the design surface:
// the handle under a point, dragging a handle with and without the grid, and the tab-order fields.

#include "layouts/JobInfoLayout.h"

#include "database/FieldElement.h"
#include "database/FilterTerm.h"
#include "database/UserOptions.h"
#include "database/tests/DatabaseTestKit.h"
#include "foundation/tests/ArchiveTestKit.h"

#include <gtest/gtest.h>

namespace {

using archivetest::Block;
using archivetest::Bytes;

// The tests that touch files share this fixture: the base supplies the folder, the database and
// the messages, and SetUp adds the form's classes after it. The geometry tests further down use
// none of these and are plain TESTs.
class JobInfoLayoutTest : public dbtest::DatabaseFolderTest {
protected:
    void SetUp() override
    {
        DatabaseFolderTest::SetUp();
        RegisterJobInfoClasses();
    }

    // An item as the file holds it: the rectangle, the term flag and the term.
    static Bytes ItemBlock(const IntRect& r, int fieldId)
    {
        // The term's bytes come from writing the term of a real item. The test therefore checks
        // the rectangle, the flag and the order of the items against bytes made by hand, but takes
        // the term's own format as given.
        Bytes body;
        body.i32(r.left).i32(r.top).i32(r.right).i32(r.bottom).i32(1);
        JobInfoItem made(r, fieldId);
        body.add(archivetest::ObjectBlock(*made.term));
        return Block(JobInfoItem::TypeId, {body});
    }
};

TEST_F(JobInfoLayoutTest, FileReadsAndWritesBackByteForByte)
{
    // The layout's block has two parts: the background (colour, picture flag, picture path), then
    // the item count, the items and the form's width and height. The calls follow the order in the
    // file, so a new stored value has to be added here at the same place.
    Bytes fixed;
    fixed.i32(int32_t(Colour(10, 20, 30).value)).i32(1).str("C:/forms/back.bmp");
    Bytes rest;
    rest.i32(3)
        .add(ItemBlock(IntRect(8, 8, 68, 18), 59))
        .add(ItemBlock(IntRect(8, 24, 128, 60), 5011))
        .add(ItemBlock(IntRect(80, 8, 140, 18), 451))
        .i32(300)
        .i32(180);
    const Bytes file = archivetest::Header(JobInfoLayout::FileType).add(Block(JobInfoLayout::TypeId, {fixed, rest}));
    const String path = folder / "jobinfo.brx";
    archivetest::WriteFileBytes(path.c_str(), file);

    JobInfoLayout layout;
    ASSERT_TRUE(layout.load(path.c_str()));
    EXPECT_EQ(layout.backgroundColour.value, Colour(10, 20, 30).value);
    EXPECT_EQ(layout.useBitmap, 1);
    EXPECT_STREQ(layout.bitmapPath.c_str(), "C:/forms/back.bmp");
    EXPECT_EQ(layout.formWidth, 300);
    EXPECT_EQ(layout.formHeight, 180);
    ASSERT_EQ(layout.items.count(), 3);
    EXPECT_EQ(layout.items.at(0)->fieldId(), 59);
    EXPECT_EQ(layout.items.at(1)->fieldId(), 5011);
    EXPECT_TRUE(layout.items.at(1)->rectDialogUnits().equals(IntRect(8, 24, 128, 60)));
    EXPECT_EQ(layout.items.at(2)->fieldId(), 1102) << "451 is read as the third address's field";
    // The lookup answers the layout's own item, not a copy, and null for a field that is not
    // placed.
    EXPECT_EQ(layout.itemForField(5011), layout.items.at(1));
    EXPECT_EQ(layout.itemForField(1), nullptr);

    // Written back as read, apart from the renumbered field: its old number goes.
    layout.items.at(2)->term->fieldId = 451;
    const String again = folder / "again.brx";
    ASSERT_TRUE(layout.save(again.c_str()));
    EXPECT_EQ(archivetest::ReadFileBytes(again.c_str()), archivetest::ReadFileBytes(path.c_str()));

    // A copy keeps everything, the order of the items too.
    JobInfoLayout copy;
    copy.assign(layout);
    const String copied = folder / "copy.brx";
    ASSERT_TRUE(copy.save(copied.c_str()));
    EXPECT_EQ(archivetest::ReadFileBytes(copied.c_str()), archivetest::ReadFileBytes(path.c_str()));
}

TEST_F(JobInfoLayoutTest, MissingOrDamagedFileGivesTheEmptyLayoutWithoutAMessage)
{
    const size_t before = messages.count();
    const String cut = folder / "cut.brx";
    const String wrongClass = folder / "wrong.brx";
    const String none = folder / "none.brx";
    {
        // A whole layout, cut off inside its second item.
        JobInfoLayout layout;
        layout.items.insertAt(new JobInfoItem(IntRect(0, 0, 60, 10), 59), -1);
        layout.items.insertAt(new JobInfoItem(IntRect(0, 12, 60, 22), 13), -1);
        ASSERT_TRUE(layout.save(cut.c_str()));
        std::vector<uint8_t> bytes = archivetest::ReadFileBytes(cut.c_str());
        // The form's width and height follow the items, eight bytes in all, so a cut of 30 bytes
        // goes past them and into the second item.
        bytes.resize(bytes.size() - 30);
        Bytes damaged;
        damaged.raw(bytes.data(), bytes.size());
        archivetest::WriteFileBytes(cut.c_str(), damaged);
    }
    // The header carries the layout's own file type and only the object inside is of another
    // class, so a check of the header alone would let this file through.
    archivetest::WriteFileBytes(wrongClass.c_str(),
                                archivetest::Header(JobInfoLayout::FileType).add(Block(UserOptions::TypeId, {Bytes().i32(1)})));
    for (const String& path : {cut, wrongClass, none}) {
        SCOPED_TRACE(path.c_str());
        JobInfoLayout layout;
        // The layout starts with an item and a width of 7, so that a failed load which merely kept
        // the old contents would be noticed: load has to clear them and set the defaults.
        layout.items.insertAt(new JobInfoItem(IntRect(0, 0, 4, 4), 1), -1);
        layout.formWidth = 7;
        EXPECT_FALSE(layout.load(path.c_str()));
        EXPECT_EQ(layout.items.count(), 0);
        EXPECT_EQ(layout.formWidth, 0);
        EXPECT_EQ(layout.backgroundColour.value, Colour(192, 192, 192).value);
        EXPECT_EQ(layout.useBitmap, 0);
    }
    EXPECT_EQ(messages.count(), before);
}

TEST_F(JobInfoLayoutTest, AFailedSaveLeavesTheGoodFileInPlace)
{
    const String path = folder / "jobinfo.brx";
    JobInfoLayout good;
    good.items.insertAt(new JobInfoItem(IntRect(0, 0, 60, 10), 59), -1);
    ASSERT_TRUE(good.save(path.c_str()));
    const std::vector<uint8_t> kept = archivetest::ReadFileBytes(path.c_str());
    // Held open without sharing, the file cannot be replaced.
    HANDLE held = CreateFileA(path.c_str(), GENERIC_READ, 0, nullptr, OPEN_EXISTING, 0, nullptr);
    ASSERT_NE(held, INVALID_HANDLE_VALUE);
    JobInfoLayout other;
    other.items.insertAt(new JobInfoItem(IntRect(4, 4, 64, 14), 13), -1);
    EXPECT_FALSE(other.save(path.c_str()));
    // Closed before the file is read back: the handle shares nothing, so the test's own read would
    // be refused too.
    CloseHandle(held);
    EXPECT_EQ(archivetest::ReadFileBytes(path.c_str()), kept);
    EXPECT_FALSE(other.save((folder / "no-such-folder/jobinfo.brx").c_str()));
}

TEST_F(JobInfoLayoutTest, AvailableWithTheUserOptionAndTheFile)
{
    EXPECT_STREQ(JobInfoLayout::defaultPath().c_str(), (folder / "jobinfo.brx").c_str());
    EXPECT_FALSE(JobInfoLayout::isAvailable());
    db->userOptions().jobInfoOption = 1;
    EXPECT_FALSE(JobInfoLayout::isAvailable()) << "no file yet";
    ASSERT_TRUE(JobInfoLayout().save(JobInfoLayout::defaultPath().c_str()));
    EXPECT_TRUE(JobInfoLayout::isAvailable());
    // The file is still there, so this shows that the option alone can switch the form off.
    db->userOptions().jobInfoOption = 0;
    EXPECT_FALSE(JobInfoLayout::isAvailable());
}

TEST(JobInfoLayoutGeometry, HandleUnderAPoint)
{
    // The right and bottom edges lie outside the rectangle: x = 109 still hits and x = 110 does
    // not. The handle on the left takes four positions (10 to 13, with 14 already a move), the one
    // on the right three (107 to 109, with 106 still a move).
    const IntRect r(10, 20, 110, 60);
    const struct {
        IntPoint point;
        int code;
    } cases[] = {
        {{13, 23}, JobInfoHitTopLeft},     {{10, 20}, JobInfoHitTopLeft},   {{14, 24}, JobInfoHitMove},
        {{60, 40}, JobInfoHitMove},        {{12, 40}, JobInfoHitLeft},      {{107, 40}, JobInfoHitRight},
        {{106, 40}, JobInfoHitMove},       {{107, 21}, JobInfoHitTopRight}, {{109, 59}, JobInfoHitBottomRight},
        {{11, 58}, JobInfoHitBottomLeft},  {{60, 22}, JobInfoHitTop},       {{60, 57}, JobInfoHitBottom},
        {{9, 40}, JobInfoHitNone},         {{110, 40}, JobInfoHitNone},     {{60, 60}, JobInfoHitNone},
        {{60, 19}, JobInfoHitNone},
    };
    for (const auto& c : cases)
        EXPECT_EQ(JobInfoHitCode(r, c.point), c.code) << c.point.x << "," << c.point.y;
}

TEST(JobInfoLayoutGeometry, DraggingAHandleSnapsToTheGridAndKeepsTheItemWhole)
{
    // A dragged edge snaps down to the grid, not to the nearest line: 101 on a grid of 8 gives 96,
    // and the corner dropped at 5,3 goes to 0,0. The check against the opposite edge comes after
    // snapping: the bottom dropped at 17 becomes 16, which is the top, so the drag is refused and
    // the rectangle stays as it was.
    const IntRect start(16, 16, 76, 26);
    const struct {
        int code;
        IntPoint point;
        int grid;
        bool changed;
        IntRect result;
    } cases[] = {
        {JobInfoHitRight, {101, 20}, 8, true, {16, 16, 96, 26}},
        {JobInfoHitRight, {101, 20}, 1, true, {16, 16, 101, 26}},
        {JobInfoHitTopLeft, {5, 3}, 8, true, {0, 0, 76, 26}},
        {JobInfoHitMove, {45, 35}, 8, true, {40, 32, 100, 42}},
        {JobInfoHitMove, {45, 35}, 1, true, {43, 33, 103, 43}},
        {JobInfoHitBottom, {30, 41}, 4, true, {16, 16, 76, 40}},
        // Past the opposite edge (or onto it) the item stays as it was.
        {JobInfoHitLeft, {90, 20}, 8, false, start},
        {JobInfoHitBottom, {30, 17}, 8, false, start},
        {JobInfoHitNone, {30, 17}, 8, false, start},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.code);
        IntRect r = start;
        // The 2,2 is where the item was gripped, measured from its corner, and it counts only for
        // a move: 45 - 2 = 43, then 40 on the grid of 8. An edge goes to the pointer itself, so
        // the right edge lands on 101 and not on 99.
        EXPECT_EQ(JobInfoDragRect(r, c.code, c.point, IntPoint(2, 2), c.grid, c.grid), c.changed);
        EXPECT_TRUE(r.equals(c.result)) << r.left << "," << r.top << "," << r.right << "," << r.bottom;
    }
}

TEST(JobInfoLayoutGeometry, FieldsThatShowOnlyATextTakeNoFocus)
{
    for (int id : {2, 83, 237, 323, 388, 405, 449, 1058})
        EXPECT_FALSE(JobInfoFieldTakesFocus(id)) << id;
    for (int id : {1, 59, 13, 458, 1024, 1026, 1057, 1090})
        EXPECT_TRUE(JobInfoFieldTakesFocus(id)) << id;
    // The kinds have to agree with the focus list above: 83 is a text and takes no focus, while 1,
    // 458, 1024 and 1057 have a control to enter and do.
    const struct {
        int id;
        int kind;
    } kinds[] = {{1024, JobInfoUserFieldEdit}, {1057, JobInfoMultiLineEdit}, {1099, JobInfoNumberEdit},
                 {1040, JobInfoNoControl},     {1, JobInfoDate},           {457, JobInfoTime},
                 {458, JobInfoRecordList},     {439, JobInfoNoControl},    {83, JobInfoText}};
    for (const auto& k : kinds)
        EXPECT_EQ(JobInfoControlKind(k.id), k.kind) << k.id;
}

} // namespace
