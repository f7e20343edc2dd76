// Layout groups: island ids, removing, splitting and copying layouts with their cut paths, the cutting
// order, the parts built in cutting order with their copies, and the stored form against bytes laid out by
// hand. Every scenario ends with the job parts' placed pieces equal to what the layouts hold.

#include "nesting/LayoutGroup.h"
#include "nesting/tests/NestingTestKit.h"

#include "foundation/tests/ArchiveTestKit.h"
#include "geometry/Part.h"
#include "tables/machines/Machine.h"
#include "tables/machines/ToolRecords.h"
#include "tables/machines/ToolTable.h"

#include <map>
#include <memory>
#include <vector>

using archivetest::Block;
using archivetest::Bytes;
using archivetest::Header;

namespace nesttest {
namespace {

// Layouts in the group point to parts of the fixture's job and take pieces from them, so each
// piece is counted twice: in the part's placed total and in the entries of the layouts. The tests
// change layouts through the group and then let expectPiecesHeld compare the two counts. ids and
// cutIds likewise view the same islands from two sides, by layout and by cut path, so equal lists
// show that the cut paths followed the change.
class LayoutGroupTest : public NestingTest {
protected:
    void SetUp() override
    {
        NestingTest::SetUp();
        // In layout mode a layout takes one piece for each copy, so seven copies raise placed by
        // 7. OutsideLayoutModeALayoutHoldsOnePiece switches this off for itself.
        setLayoutMode(true);
    }

    // Every job part's placed pieces are the pieces the layouts hold.
    void expectPiecesHeld() const
    {
        std::map<const JobPart*, int> held;
        for (const NestLayout* layout : group.layouts)
            for (const NestPartEntry* entry : layout->parts.entries)
                held[entry->part] += entry->count;
        // The walk goes over the job rather than the map: a part that no layout holds reads as 0
        // from held, so pieces that were never given back fail here too.
        for (const JobItem* item : job.items)
            for (const JobPart* part : item->parts)
                EXPECT_EQ(part->placed, held[part]) << "part of item " << job.items.indexOf(item);
    }
    std::vector<int> ids() const
    {
        std::vector<int> out;
        for (const NestLayout* layout : group.layouts)
            for (const PlacedIsland* island : layout->placedIslands)
                out.push_back(island->id.id);
        return out;
    }
    // Flattens the paths in cutting order, as one path can carry several objects. The result
    // equals ids() only while each island is listed once and both orders agree.
    std::vector<int> cutIds() const
    {
        std::vector<int> out;
        for (const CutPath* path : group.cutPaths.paths)
            for (const ObjectRef& ref : path->objects)
                out.push_back(ref.id);
        return out;
    }

    LayoutGroup group;
};

TEST_F(LayoutGroupTest, IdsRunOnAndFollowTheLargestRemaining)
{
    JobPart* part = addPart(5);
    for (int i = 0; i < 3; ++i)
        ASSERT_EQ(group.addLayout(part, Point3(i * 120.0, 0), 0, true, 1, 0, 1), 1);
    EXPECT_EQ(ids(), (std::vector<int>{1, 2, 3}));
    EXPECT_EQ(cutIds(), (std::vector<int>{1, 2, 3}));
    // Removal goes from the back so that the lower indices stay valid. Ids 1, 2 and 3 were given
    // out; once 3 and 2 are gone the largest left is 1, so the next id falls back to 2 instead of
    // staying at 4.
    EXPECT_EQ(group.removeLayout(2, true), 1);
    EXPECT_EQ(group.removeLayout(1, true), 1);
    EXPECT_EQ(group.nextIslandId, 2);
    EXPECT_EQ(cutIds(), (std::vector<int>{1}));
    expectPiecesHeld();
    EXPECT_EQ(group.removeLayout(0, true), 1);
    EXPECT_EQ(group.nextIslandId, 1);
    EXPECT_EQ(group.cutPaths.count(), 0);
    EXPECT_EQ(part->placed, 0);

    // A layout whose pieces cannot be taken leaves the group as it was.
    EXPECT_EQ(group.addLayout(part, Point3(), 0, true, 6, 10, 0), 0);
    // Six copies were asked of a part with five pieces. The request is refused as a whole: no
    // piece is taken for the copies that would have fitted, and no island id is used up.
    EXPECT_EQ(group.count(), 0);
    EXPECT_EQ(group.nextIslandId, 1);
    expectPiecesHeld();
}

TEST_F(LayoutGroupTest, SplittingKeepsEveryPieceAndPlacesTheCopiesAPitchApart)
{
    JobPart* part = addPart(10, 100, 40);
    ASSERT_EQ(group.addLayout(part, Point3(0, 10), 0, true, 7, 30, 0), 1);
    EXPECT_EQ(part->placed, 7);
    // Seven copies cut down to two give layouts of 2, 2, 2 and 1, and the return value 3 is the
    // number of layouts added. Each split-off layout starts two pitches of 30 after the one
    // before: 10, 70, 130, 190. The pieces only change their holder, so placed stays at 7.
    EXPECT_EQ(group.setLayoutCopies(0, 2, nullptr), 3);
    ASSERT_EQ(group.count(), 4);
    const int copies[] = {2, 2, 2, 1};
    const double ys[] = {10, 70, 130, 190};
    for (int i = 0; i < 4; ++i) {
        EXPECT_EQ(group.layout(i)->copies, copies[i]) << i;
        EXPECT_NEAR(group.layout(i)->position.y, ys[i], 1e-9) << i;
        EXPECT_EQ(group.layout(i)->splitOff, i > 0 ? 1 : 0) << i;
    }
    EXPECT_EQ(part->placed, 7);
    expectPiecesHeld();
    // Four layouts with an outline and a hole each make eight paths.
    EXPECT_EQ(group.cutPaths.count(), 8) << "each split-off layout's islands have their own cut paths";
    EXPECT_EQ(ids(), cutIds());

    // Zero copies removes the layout, and the result -1 is again the change in the number of
    // layouts. Its single piece goes back, which takes placed from 7 to 6.
    EXPECT_EQ(group.setLayoutCopies(3, 0, nullptr), -1);
    EXPECT_EQ(group.count(), 3);
    EXPECT_EQ(part->placed, 6);
    expectPiecesHeld();
    // Growing from 2 to 5 copies takes three of the four free pieces and adds no layout, so the
    // result is 0.
    EXPECT_EQ(group.setLayoutCopies(0, 5, nullptr), 0);
    EXPECT_EQ(group.layout(0)->copies, 5);
    expectPiecesHeld();
    // A refused request also returns 0, just like a successful growth, so a caller has to read
    // copies to tell them apart. Going from 5 to 9 would need four pieces.
    EXPECT_EQ(group.setLayoutCopies(0, 9, nullptr), 0) << "only one piece is left";
    EXPECT_EQ(group.layout(0)->copies, 5);
    expectPiecesHeld();
}

TEST_F(LayoutGroupTest, ALayoutOutsideTheCutPathsComesFirst)
{
    JobPart* part = addPart(3);
    for (int i = 0; i < 3; ++i)
        group.addLayout(part, Point3(i * 120.0, 0), 0, true, 1, 0, 1);
    // Both layouts are held by pointer because sorting changes their indices.
    NestLayout* loose = group.layout(2);
    group.cutPaths.removeObject(loose->placedIslands.at(0)->id);
    NestLayout* first = group.layout(0);
    group.sortByCutOrder();
    EXPECT_EQ(group.layout(0), loose);
    EXPECT_EQ(group.layout(1), first);
    EXPECT_FALSE(group.indexCutPaths()) << "the loose island has no cut path";
    // The index is filled in although the call returned false: the first path's island belongs to
    // the layout that the sort moved from place 0 to place 1.
    EXPECT_EQ(group.cutPaths.at(0).layoutIndex, 1);
    expectPiecesHeld();
}

TEST_F(LayoutGroupTest, CopiesIntoTheSameGroupGetNewIdsAndTheirOwnCutPaths)
{
    JobPart* part = addPart(4, 100, 40);
    group.addLayout(part, Point3(), 0, true, 1, 0, 1);
    // The start names an island by its id, so a copied path has to have that reference renumbered
    // along with its objects.
    group.cutPaths.pathAt(0)->setStart(Point3(0, 50), ObjectRef(1), 1);
    CursorList<int32_t> indices;
    indices.insertAt(0, -1);
    // The first flag makes the source give its pieces back, the second makes the copy take its
    // own. With false and true both layouts hold a piece, so placed becomes 2.
    EXPECT_EQ(group.copyLayouts(group, indices, false, true, 100), 1);
    ASSERT_EQ(group.count(), 2);
    EXPECT_EQ(ids(), (std::vector<int>{1, 2, 3, 4}));
    EXPECT_EQ(cutIds(), (std::vector<int>{1, 2, 3, 4}));
    EXPECT_EQ(group.cutPaths.at(2).startObject.id, 3) << "the start follows the copy";
    CursorList<ObjectRef> oldIds, newIds;
    // The new id is computed from the length of newIds before the insertion, which gives the pairs
    // 1 to 3, 2 to 5 and 1 to 5. Island 1 is listed twice on purpose: the lookup must return its
    // first partner, 3, and an id that is not listed gives -1.
    for (int32_t id : {1, 2, 1}) {
        oldIds.insertAt(ObjectRef(id), -1);
        newIds.insertAt(ObjectRef(id + 2 + int32_t(newIds.count())), -1);
    }
    EXPECT_EQ(LayoutGroup::mapIslandId(ObjectRef(1), oldIds, newIds).id, 3);
    EXPECT_EQ(LayoutGroup::mapIslandId(ObjectRef(2), oldIds, newIds).id, 5);
    EXPECT_EQ(LayoutGroup::mapIslandId(ObjectRef(7), oldIds, newIds).id, -1);
    EXPECT_EQ(part->placed, 2);
    expectPiecesHeld();

    LayoutGroup other;
    EXPECT_EQ(group.copyLayouts(other, indices, true, false, 100), 1);
    EXPECT_EQ(other.count(), 1);
    // The other group numbers the two islands from 1 by its own counter, independent of the ids in
    // the source.
    EXPECT_EQ(other.nextIslandId, 3);
    EXPECT_EQ(part->placed, 1) << "given back by the source, not taken by the copy";
}

TEST_F(LayoutGroupTest, CutOrderPartsRepeatEachIslandForTheCopies)
{
    JobPart* part = addPart(3, 100, 40);
    ASSERT_EQ(group.addLayout(part, Point3(0, 0), 0, true, 3, 150, 0), 1);
    std::unique_ptr<PartList> parts(group.buildCutOrderParts(OutputWithTools | LayoutModeAllCopies, nullptr, 1.0));
    ASSERT_EQ(parts->count(), 2) << "the outline and the hole differ in kind";
    for (int p = 0; p < 2; ++p) {
        Part* built = parts->part(p);
        ASSERT_EQ(built->islandCount(), 3);
        // The hole of 40 sits centred in the square of 100, so it begins at (100 - 40) / 2 = 30.
        // With a pitch of 150 the outlines start at 0, 150 and 300 and the holes at 30, 180 and
        // 330.
        const double base = p == 0 ? 0 : 30;
        for (int i = 0; i < 3; ++i) {
            Extent box;
            built->island(i)->extents(box, MaskContour);
            EXPECT_NEAR(box.minY(), base + 150 * i, 1e-9) << p << " " << i;
        }
    }
    EXPECT_EQ(parts->part(0)->island(0)->kind, IslandOuter);
    // The cut paths still hold islands after the build, until they are cleared explicitly.
    EXPECT_TRUE(group.hasCutPathIslands());
    group.clearCutPathIslands();
    EXPECT_FALSE(group.hasCutPathIslands());

    std::unique_ptr<PartList> each(group.buildParts(OutputWithTools, nullptr, nullptr, true));
    // Here the outline and the hole stay together in one part, whereas the build in cutting order
    // separated them by kind.
    EXPECT_EQ(each->count(), 1);
    expectPiecesHeld();
}

TEST_F(LayoutGroupTest, ClearingGivesEveryPieceBack)
{
    JobPart* part = addPart(4);
    group.addLayout(part, Point3(), 0, true, 2, 120, 0);
    group.addLayout(part, Point3(200, 0), 0, true, 2, 120, 0);
    EXPECT_EQ(group.excludeLayout(1), 1);
    EXPECT_EQ(group.removeLayout(1, true), 0) << "an excluded layout stays";
    // Only the layout that is not excluded goes, which leaves two pieces placed. The clear below
    // takes the excluded one as well and brings placed to 0.
    EXPECT_EQ(group.removeLayoutsOfPart(part, true, -1), 1);
    expectPiecesHeld();
    EXPECT_EQ(group.clear(true), 1);
    EXPECT_EQ(part->placed, 0);
}

TEST_F(LayoutGroupTest, ReservingDropsOrUndoesLayoutsWithoutPieces)
{
    JobPart* part = addPart(3);
    // The layouts are added without taking pieces: together they want six, and the part has three.
    for (int i = 0; i < 3; ++i)
        group.addLayout(part, Point3(i * 120.0, 0), 0, false, 2, 120, 0);
    // The first layout can take two pieces but the second finds only one left. Without dropping,
    // the whole reservation is undone, including what the first one took.
    EXPECT_EQ(group.reserveAll(false, nullptr, nullptr), 0);
    EXPECT_EQ(part->placed, 0);
    NestPartList candidates;
    for (int i = 0; i < 3; ++i)
        candidates.add(part, i);
    // With dropping, the first layout keeps its two pieces and the other two are removed. The
    // candidate list runs parallel to the layouts, so their entries must leave it too.
    EXPECT_EQ(group.reserveAll(true, &candidates, nullptr), 1);
    EXPECT_EQ(group.count(), 1);
    EXPECT_EQ(candidates.count(), 1);
    EXPECT_EQ(part->placed, 2);
    expectPiecesHeld();
}

// Without strips by layout a layout holds one piece whatever its copies, and a split-off one holds none.
TEST_F(LayoutGroupTest, OutsideLayoutModeALayoutHoldsOnePiece)
{
    setLayoutMode(false);
    JobPart* part = addPart(4);
    ASSERT_EQ(group.addLayout(part, Point3(), 0, true, 5, 120, 0), 1);
    EXPECT_EQ(part->placed, 1);
    // Five copies become layouts of 2, 2 and 1, hence two new ones.
    EXPECT_EQ(group.setLayoutCopies(0, 2, nullptr), 2);
    EXPECT_EQ(group.count(), 3);
    EXPECT_EQ(part->placed, 1) << "the split-off layouts take nothing, the remainder neither";
    expectPiecesHeld();
    EXPECT_EQ(group.removeLayout(2, true), 1);
    EXPECT_EQ(part->placed, 1) << "and give nothing back";
    // The one piece belongs to the layout that was split, so it comes back now even though a
    // split-off layout is still in the group.
    EXPECT_EQ(group.removeLayout(0, true), 1);
    EXPECT_EQ(part->placed, 0);

    NestPartList source;
    source.add(part, 0);
    ASSERT_EQ(group.addLayoutFromList(source, Point3(0, 300), 0, 3, 120, 0), 1);
    // The new layout is looked up at the end, since the remaining split-off layout still occupies
    // index 0.
    EXPECT_EQ(group.layout(group.count() - 1)->copies, 3);
    EXPECT_EQ(part->placed, 1);
}

// The copies a layout may have: the fewest that an enabled tool table of its paths allows.
TEST_F(LayoutGroupTest, CopiesLimitComesFromTheEnabledToolTables)
{
    JobPart* part = addPart(1, 100, 40);
    // The outline's paths use table CT1 and the hole's use MT1; no path uses PT1.
    part->geometry->island(0)->renamePaths("CT1");
    part->geometry->island(1)->renamePaths("MT1");
    group.addLayout(part, Point3(), 0, false, 1, 0, 1);
    Machine machine;
    for (const char* stem : {"CT1", "MT1", "PT1"}) {
        auto* table = new ToolTable(stem);
        table->stem = stem;
        table->tools.insertAt(new Tool("TI34", "", stem[0] == 'C' ? 3.7 : stem[0] == 'M' ? 0 : 1, ToolKindNumber));
        machine.toolTables.insertAt(table);
    }
    // The 3.7 of CT1 is cut down to 3, not rounded up to 4.
    EXPECT_EQ(group.copiesLimit(0, &machine), 3) << "the unused table's 1 does not count, the 0 neither";
    machine.toolTables.at(0)->state = 0;
    // With CT1 disabled only the 0 of MT1 remains, which sets no limit, so the largest 32-bit
    // integer comes back. A missing machine or an index past the last layout gives 0 instead.
    EXPECT_EQ(group.copiesLimit(0, &machine), 2147483647);
    EXPECT_EQ(group.copiesLimit(0, nullptr), 0);
    EXPECT_EQ(group.copiesLimit(1, &machine), 0);
}

// The stored form: a group of one layout with a lead record on its outline, two marks (one with a text),
// its path runs, its parts, and the cut path list, built by hand around the blocks of the records that
// other classes lay out.
TEST_F(LayoutGroupTest, StoredFormIsReadAndWrittenAgainUnchanged)
{
    JobPart* part = addPart(1, 100, 40);
    GapSet record(2, 3, 0, nullptr);
    record.gaps.insertAt(new Gap(Point3(1, 0), Point3(2, 0), nullptr));
    LineElement text(0, 0, 10, 0);
    CutPathList cutPaths;
    cutPaths.addPath(ObjectRef(1), nullptr);
    cutPaths.addPath(ObjectRef(2), nullptr);

    // The blocks are built from the inside out, because each one is embedded as bytes in the next.
    Bytes entry = Block(NestPartEntry::TypeId, {Bytes().i32(0).i32(0), Bytes().i32(1)});
    Bytes partList = Block(NestPartList::TypeId, {Bytes().i32(1).add(entry)});
    Bytes idOne = Block(ObjectRef::TypeId, {Bytes().i32(1)});
    Bytes idTwo = Block(ObjectRef::TypeId, {Bytes().i32(2)});
    // A 1 announces that a lead record follows; the hole below has a 0 there and nothing after it.
    // The element of a mark and the path runs of the layout are announced the same way.
    Bytes outline = Block(PlacedIsland::TypeId,
                          {Bytes().add(idOne).i32(0), Bytes().i32(1).add(archivetest::ObjectBlock(record))});
    Bytes hole = Block(PlacedIsland::TypeId, {Bytes().add(idTwo).i32(1), Bytes().i32(0)});
    Bytes textMark = Block(LayoutMark::TypeId, {Bytes().i32(0).i32(1).add(archivetest::ObjectBlock(text)).i32(1)});
    Bytes labelMark = Block(LayoutMark::TypeId, {Bytes().i32(1).i32(0).i32(1)});
    Bytes run = Block(PathRun::TypeId, {Bytes().i32(1).f64(62.5).f64(10)});
    Bytes runs = Block(PathRunList::TypeId, {Bytes().i32(1).add(run)});
    Bytes placement;
    // The values 15, 25 and 90 all differ, so position and angle read in the wrong order would
    // show up in the checks below.
    placement.f64(15).f64(25).f64(0).f64(90).i32(1).i32(1).f64(0).i32(1).i32(0).i32(0);
    Bytes layout = Block(NestLayout::TypeId, {placement, Bytes().i32(0).i32(0).add(partList),
                                              Bytes().i32(2).add(outline).add(hole).i32(2).add(textMark).add(labelMark)
                                                  .i32(1).add(runs)});
    // The closing 3 is the next island id, one past the largest id in use.
    Bytes groupBlock = Block(LayoutGroup::TypeId, {Bytes().i32(1).add(layout),
                                                   Bytes().add(archivetest::ObjectBlock(cutPaths)), Bytes().i32(3)});
    const Bytes golden = Header(0).add(groupBlock);

    const std::string path = archivetest::ScratchPath("group.bin");
    archivetest::WriteFileBytes(path, golden);
    std::unique_ptr<LayoutGroup> read;
    {
        Archive in(path.c_str(), ArchiveRead, 0);
        read.reset(in.readObjectAs<LayoutGroup>());
        EXPECT_EQ(in.error(), 0);
    }
    ASSERT_TRUE(read);
    ASSERT_EQ(read->count(), 1);
    NestLayout& stored = *read->layout(0);
    EXPECT_EQ(stored.position.x, 15);
    EXPECT_EQ(stored.angle, 90);
    EXPECT_EQ(stored.mirrored, 1);
    ASSERT_EQ(stored.placedIslands.count(), 2);
    ASSERT_NE(stored.placedIslands.at(0)->lead, nullptr);
    EXPECT_EQ(stored.placedIslands.at(0)->lead->gaps.count(), 1);
    EXPECT_EQ(stored.placedIslands.at(1)->id.id, 2);
    ASSERT_EQ(stored.marks.count(), 2);
    EXPECT_NE(stored.marks.at(0)->element, nullptr);
    ASSERT_NE(stored.pathRuns, nullptr);
    EXPECT_EQ(stored.pathRuns->runs.at(0)->length, 62.5);
    EXPECT_EQ(read->cutPaths.count(), 2);
    EXPECT_EQ(read->nextIslandId, 3);
    // The file holds numbers, not pointers to parts; the layout's part can be compared only after
    // they have been resolved against the job.
    EXPECT_TRUE(read->restoreParts(job, 7));
    EXPECT_EQ(stored.part(), part);

    const std::string rewritten = archivetest::ScratchPath("group-again.bin");
    {
        // The archive is closed before the file is read back, and the result of close is checked
        // as part of the write.
        Archive out(rewritten.c_str(), ArchiveWrite, 0);
        out.writeObject(read.get());
        EXPECT_EQ(out.close(), 1);
    }
    const std::vector<uint8_t> again = archivetest::ReadFileBytes(rewritten);
    // A mismatch reports only that the comparison was false. It does not stop the test, so both
    // byte sequences are still written to the folder below and can be compared there.
    EXPECT_TRUE(again == golden.v);
    String folder(BINARY_DIR "/nesting/");
    File(folder).createFolder();
    archivetest::WriteFileBytes(folder.plus("group.golden").c_str(), golden);
    Bytes out;
    out.v = again;
    archivetest::WriteFileBytes(folder.plus("group.rewritten").c_str(), out);
}

} // namespace
} // namespace nesttest
