// The parts list editor's steps on its copy: the undo cap of 100, redo emptied by a new change, columns
// deleted and added again, OK's trimming, and an import that cannot be read emptying only the copy.

#include "windows/items/PartsListEdits.h"

#include "foundation/Archive.h"
#include "foundation/tests/TestKit.h"

#include <gtest/gtest.h>

#include <string>

namespace {

// Two dimensions, an area and a weight, three rows.
PartsListImport SmallList()
{
    PartsListImport list;
    list.addDimensionColumns(2);
    list.setArea(0);
    list.setWeight(0);
    const char* names[] = {"P1", "P2", "P3"};
    for (int i = 0; i < 3; ++i) {
        list.addRow(names[i]);
        PartsListRow& row = *list.rows.at(i);
        // Rows come out as 100/50, 200/50 and 300/50. Only the first dimension differs from row to
        // row, so the tests can tell which column was moved or deleted.
        row.dimensions = {100.0 * (i + 1), 50};
        row.area = 0.5 + i;
        row.weight = 2.0 + i;
    }
    return list;
}

// Writes the list to a scratch file and returns the file's bytes, so one comparison covers
// everything the list stores, not just the fields a test names.
std::string StoredBytes(const PartsListImport& list)
{
    testkit::ScratchFolder folder;
    const String name = folder / "list.brx";
    {
        // The archive lives only in this inner block, so it is gone before the file is read back.
        Archive archive(name.c_str(), ArchiveWrite, 1);
        archive.writeObject(const_cast<PartsListImport*>(&list));
    }
    return testkit::ReadBytes(name.c_str());
}

TEST(PartsListEdits, OnlyTheLastHundredChangesAreUndoneAndANewChangeEmptiesRedo)
{
    PartsListEdits edits(SmallList());
    // 3 rows and 101 added make 104, one change more than the undo list holds.
    for (int i = 0; i < 101; ++i)
        edits.addRow();
    EXPECT_EQ(edits.list().rows.count(), 104);
    EXPECT_EQ(edits.undoCount(), 100);
    // undo() answers false once no step is left, which ends the loop after 100 steps: 104 - 100 =
    // 4 rows.
    while (edits.undo()) {
    }
    // The first added row stays: its step was dropped.
    EXPECT_EQ(edits.list().rows.count(), 4);
    EXPECT_EQ(edits.redoCount(), 100);
    ASSERT_TRUE(edits.redo());
    EXPECT_EQ(edits.list().rows.count(), 5);
    // A fresh change after a redo; the undone steps still waiting no longer fit the list and are
    // dropped.
    EXPECT_TRUE(edits.moveRow(0, 1));
    EXPECT_EQ(edits.redoCount(), 0);
    EXPECT_FALSE(edits.redo());

    // What changes nothing is no step.
    const int steps = edits.undoCount();
    // The first row has no place above it, the next call names no rows, and the last sets a row to
    // its own values.
    EXPECT_FALSE(edits.moveRow(0, -1));
    EXPECT_FALSE(edits.deleteRows({}));
    EXPECT_FALSE(edits.setRow(1, *edits.list().rows.at(1)));
    EXPECT_EQ(edits.undoCount(), steps);
}

TEST(PartsListEdits, DeletedAreaAndWeightColumnsKeepTheirValuesUntilAddedAgain)
{
    PartsListEdits edits(SmallList());
    PartsListMarks marks;
    marks.extras = {PartsColumnArea, PartsColumnWeight};
    ASSERT_TRUE(edits.deleteColumns(marks));
    EXPECT_FALSE(edits.list().hasAreaColumn());
    EXPECT_FALSE(edits.list().hasWeightColumn());
    // Deleting takes away the column, not the numbers in the rows: the third row still has 0.5 + 2
    // and 2.0 + 2.
    EXPECT_DOUBLE_EQ(edits.list().rows.at(2)->area, 2.5);
    EXPECT_DOUBLE_EQ(edits.list().rows.at(2)->weight, 4.0);
    EXPECT_FALSE(edits.deleteColumns(marks)) << "nothing left to delete";
    // Adding the column writes 7 into every row, over the kept 0.5, 1.5 and 2.5.
    ASSERT_TRUE(edits.addColumn(PartsColumnArea, 7, nullptr));
    EXPECT_TRUE(edits.list().hasAreaColumn());
    for (const PartsListRow* row : edits.list().rows)
        EXPECT_DOUBLE_EQ(row->area, 7);
    EXPECT_DOUBLE_EQ(edits.list().rows.at(2)->weight, 4.0);

    // A dimension column moves alone; with another mark nothing moves.
    PartsListMarks first;
    first.dimensions = {0};
    ASSERT_TRUE(edits.moveColumn(first, 1));
    EXPECT_EQ(edits.list().rows.at(0)->dimensions, (std::vector<double>{50, 100}));
    first.extras = {PartsColumnArea};
    EXPECT_FALSE(edits.moveColumn(first, -1));
    PartsListMarks dimensions;
    // After the move the 100/200/300 column stands at index 1, so deleting it leaves 50 in each
    // row.
    dimensions.dimensions = {1};
    ASSERT_TRUE(edits.deleteColumns(dimensions));
    EXPECT_EQ(edits.list().templateRow.dimensions.size(), 1u);
    EXPECT_EQ(edits.list().rows.at(2)->dimensions, (std::vector<double>{50}));
}

TEST(PartsListEdits, OkTrimsTheNamesDropsTheNamelessRowsAndOnlyThenTouchesTheTarget)
{
    PartsListImport target = SmallList();
    const std::string before = StoredBytes(target);
    PartsListEdits edits(target);
    PartsListRow renamed = *edits.list().rows.at(0);
    renamed.name.assign("  P1a ");
    ASSERT_TRUE(edits.setRow(0, renamed));
    PartsListRow blank = *edits.list().rows.at(1);
    blank.name.assign("   ");
    ASSERT_TRUE(edits.setRow(1, blank));
    edits.addRow();   // nameless
    EXPECT_EQ(StoredBytes(target), before);

    edits.finish(target);
    // Of four rows two remain: the name of three spaces trims to nothing and goes the same way as
    // the added row.
    ASSERT_EQ(target.rows.count(), 2);
    EXPECT_STREQ(target.rows.at(0)->name.c_str(), "P1a");
    EXPECT_STREQ(target.rows.at(1)->name.c_str(), "P3");
}

TEST(PartsListEdits, AnImportThatCannotBeReadEmptiesOnlyTheCopyAndIsUndone)
{
    testkit::ScratchFolder folder;
    PartsListImport target = SmallList();
    const std::string before = StoredBytes(target);
    PartsListEdits edits(target);
    // Cut off inside its header: no row can be read.
    const String cut = folder / "cut.csv";
    ASSERT_TRUE(testkit::WriteBytes(cut.c_str(), "REVISION=C\nNAME,DI"));
    EXPECT_EQ(edits.import(cut.c_str()), 0);
    EXPECT_EQ(edits.list().rows.count(), 0);
    // The copy is already empty, yet this failed import is a step too, hence the two undos below.
    EXPECT_EQ(edits.import((folder / "missing.csv").c_str()), 0);
    EXPECT_EQ(StoredBytes(target), before);
    ASSERT_TRUE(edits.undo());
    ASSERT_TRUE(edits.undo());
    EXPECT_EQ(StoredBytes(edits.list()), before);

    const String good = folder / "good.csv";
    ASSERT_TRUE(testkit::WriteBytes(good.c_str(), "NAME,DIM,DIM\nQ1,10,20\nQ2,30,40\n"));
    EXPECT_EQ(edits.import(good.c_str()), 1);
    // The import replaces the three rows rather than adding to them, and its answer of 1 means
    // success, not a row count.
    EXPECT_EQ(edits.list().rows.count(), 2);
}

}  // namespace
