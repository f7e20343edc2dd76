// The cut path model: the shared empty path, refused links, splitting on link removal, the manual cut order
// with holes, and the stored form of a list against bytes laid out by hand.

#include "cutpaths/CutPathClasses.h"
#include "cutpaths/CutPathLayouts.h"
#include "cutpaths/CutPathList.h"
#include "database/Setup.h"
#include "database/tests/DatabaseTestKit.h"
#include "foundation/tests/ArchiveTestKit.h"
#include "foundation/tests/TestKit.h"
#include "geometry/tests/IslandTestKit.h"
#include "jobs/JobClasses.h"
#include "tables/machines/MachineTables.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <map>
#include <memory>
#include <vector>

using archivetest::Block;
using archivetest::Bytes;
using archivetest::Header;

namespace {

// Registers every class whose type id the archives in these tests read or write. SetUp calls this
// before each test; the static local runs the lambda on the first call alone, so no id is
// registered twice.
void PrepareCutPathModel()
{
    static bool done = [] {
        RegisterGeometryClasses();
        RegisterMachineTables();
        RegisterJobClasses();
        RegisterCutPathClasses();
        dbtest::RegisterStoredNote(7001);
        dbtest::RegisterStoredNote(7002);
        return true;
    }();
    (void)done;
}

// Layouts of the fixture: each outer object lists the holes that come before it.
class ModelLayouts : public CutPathLayouts {
public:
    bool hasLayout(int layoutIndex) const override { return layoutIndex >= 0 && layoutIndex < 2; }
    double pitch(int layoutIndex) const override { return layoutIndex == 1 ? 5.0 : 0.0; }
    int repeatCount(int layoutIndex) const override { return layoutIndex == 1 ? 3 : 1; }
    // Appends the hole ids in their stored order. An object with no entry adds nothing, and find
    // leaves the map unchanged, as a const method must.
    void collectEnclosedObjects(const ObjectRef& ref, CursorList<ObjectRef>& enclosed) const override
    {
        auto found = holes.find(ref.id);
        if (found != holes.end())
            for (int32_t id : found->second)
                enclosed.insertAt(ObjectRef(id), -1);
    }
    // Keyed by the id of the outer object: holes[10] = {11, 12} makes 11 and 12 the holes that
    // travel with object 10.
    std::map<int32_t, std::vector<int32_t>> holes;
};

// Flattens the list in cut order. A path of two objects gives two ids in a row, so the result does
// not show where one path ends; tests that care check the path count as well.
std::vector<int32_t> ObjectIds(const CutPathList& list)
{
    std::vector<int32_t> ids;
    for (int i = 0; i < list.count(); ++i)
        for (const ObjectRef& ref : list.at(i).objects)
            ids.push_back(ref.id);
    return ids;
}

class CutPathModel : public testing::Test {
protected:
    void SetUp() override { PrepareCutPathModel(); }

    // Returns a plain pointer while the fixture keeps ownership. The vector may move its
    // unique_ptrs as it grows, but the islands themselves stay where they are, so earlier pointers
    // remain valid until the test ends.
    Island* square(double x, double y, double size, int32_t kind = IslandOuter)
    {
        islands.push_back(std::unique_ptr<Island>(PolygonIsland(kind, SquareCorners(x, y, size, false), 1)));
        return islands.back().get();
    }

    std::vector<std::unique_ptr<Island>> islands;
};

// The comparison is by address: an index below the range and one past its end must both yield the
// same empty object, while index 0 yields the stored path itself.
TEST_F(CutPathModel, OutOfRangeIndexesGiveOneConstantEmptyPath)
{
    CutPathList list;
    list.addPath(ObjectRef(1), square(0, 0, 10));
    const CutPath& before = list.at(-1);
    const CutPath& after = list.at(list.count());
    EXPECT_EQ(&before, &after);
    EXPECT_EQ(before.objects.count(), 0);
    EXPECT_EQ(before.links.count(), 0);
    EXPECT_EQ(before.island, nullptr);
    EXPECT_EQ(&list.at(0), list.pathAt(0));
}

TEST_F(CutPathModel, ALinkWithinOnePathIsRefusedAndChangesNothing)
{
    struct Case {
        IslandLink* link;
        int message;
    };
    for (const Case& c : {Case{new ChLink, 1646}, Case{new BrLink, 1642}}) {
        // A refused link does not pass to the list, so the test still owns it and must free it.
        // Compare the build test below, where an accepted link stays with its path.
        std::unique_ptr<IslandLink> link(c.link);
        CutPathList list;
        Island* island = square(0, 0, 100);
        CutPath* path = list.addPath(ObjectRef(1), island);
        path->objects.insertAt(ObjectRef(2), -1);
        link->obj1 = ObjectRef(1);
        link->obj2 = ObjectRef(2);
        // The same link is refused twice, first silently and then with a message. The expected
        // count equals the flag: no message for 0, exactly one for 1.
        for (int showMessages : {0, 1}) {
            testkit::Messages messages;
            EXPECT_EQ(link->applyTo(list, showMessages), 0);
            EXPECT_EQ(messages.count(), size_t(showMessages));
            if (showMessages) {
                EXPECT_TRUE(messages.showed(c.message));
            }
        }
        // A refusal must leave no trace: the link is not recorded on the path, and the square
        // still has its single contour of four sides.
        EXPECT_EQ(list.count(), 1);
        EXPECT_EQ(list.at(0).links.count(), 0);
        EXPECT_EQ(island->pathCount(), 1);
        EXPECT_EQ(island->path(0)->elements.count(), 4);
    }
}

TEST_F(CutPathModel, RemovingTheOnlyLinkLeavesTwoPathsWithStartAndLeadInPlace)
{
    CutPathList list;
    CutPath* path = list.addPath(ObjectRef(1), square(0, 0, 10));
    path->objects.insertAt(ObjectRef(2), -1);
    auto* link = new ChLink;
    link->obj1 = ObjectRef(1);
    link->obj2 = ObjectRef(2);
    // The link is recorded directly, without applyTo, so the island stays a plain square and only
    // the bookkeeping of objects and links is under test.
    path->links.insertAt(link);
    // The start lies on object 2. When the path splits, start and lead must therefore go to the
    // path that keeps object 2, and the path of object 1 is left with neither.
    path->setStart(Point3(3, 4), ObjectRef(2), 1);
    Lead lead;
    lead.inKind = 1;
    lead.inLength = 5;
    path->setLead(lead);

    ObjectRef one(1);
    EXPECT_EQ(list.removeLinks(one, nullptr, -1), 1);
    ASSERT_EQ(list.count(), 2);
    EXPECT_EQ(ObjectIds(list), (std::vector<int32_t>{1, 2}));
    const CutPath& first = list.at(0);
    const CutPath& second = list.at(1);
    EXPECT_EQ(first.links.count() + second.links.count(), 0);
    EXPECT_EQ(first.lead, nullptr);
    EXPECT_EQ(first.startObject.id, 0);
    ASSERT_NE(second.lead, nullptr);
    EXPECT_EQ(second.lead->inLength, 5);
    EXPECT_EQ(second.startObject.id, 2);
    EXPECT_EQ(second.startFixed, 1);
    EXPECT_EQ(second.startPoint.x, 3);
}

TEST_F(CutPathModel, MovingAnOuterPathTakesItsHolesAlongAndKeepsThemFirst)
{
    ModelLayouts layouts;
    layouts.holes[10] = {11, 12};
    CutPathList list;
    // The given order is 11, 20, 12, 10: hole 12 lies behind the unrelated path 20, so the holes
    // have to be collected from two separate places when their contour moves.
    list.addPath(ObjectRef(11), square(2, 2, 2, IslandInner));
    list.addPath(ObjectRef(20), square(50, 0, 20));
    list.addPath(ObjectRef(12), square(6, 6, 2, IslandInner));
    list.addPath(ObjectRef(10), square(0, 0, 20));

    EXPECT_EQ(list.movePath(3, 0, &layouts, true), 1);
    EXPECT_EQ(ObjectIds(list), (std::vector<int32_t>{11, 12, 10, 20}));
    // The target counts positions before anything is taken out. With four paths, 4 means behind
    // the last one, so 11, 12 and 10 leave the front together and 20 moves up to index 0.
    EXPECT_EQ(list.movePath(2, 4, &layouts, true), 1) << "to the end";
    EXPECT_EQ(ObjectIds(list), (std::vector<int32_t>{20, 11, 12, 10}));
    EXPECT_EQ(list.movePath(0, 4, nullptr, true), 1) << "without layouts the path moves alone";
    EXPECT_EQ(ObjectIds(list), (std::vector<int32_t>{11, 12, 10, 20}));
    // Index 7 lies outside the four paths; the move is refused with 0.
    EXPECT_EQ(list.movePath(7, 0, &layouts, true), 0);
}

TEST_F(CutPathModel, BuildReplaysTheLinksOnTheIslandsAndAFailedLinkStopsIt)
{
    Island* a = square(0, 0, 100);
    Island* b = square(150, 0, 100);
    CutPathList list;
    CutPath* path = list.addPath(ObjectRef(1), a);
    list.addPath(ObjectRef(2), b);
    auto* link = new ChLink;
    link->obj1 = ObjectRef(1);
    link->obj2 = ObjectRef(2);
    // The squares span x from 0 to 100 and from 150 to 250, so the link joins the middle of the
    // first one's right side to the middle of the second one's left side across a gap of 50.
    link->p1 = Point3(100, 50);
    link->p2 = Point3(150, 50);
    // Cloned before applyTo, because an accepted link belongs to the path afterwards. The clone
    // serves the failing build at the end of the test.
    std::unique_ptr<ChLink> kept(static_cast<ChLink*>(link->clone()));
    ASSERT_EQ(link->applyTo(list, 0), 1);
    ASSERT_EQ(list.count(), 1) << "the two paths became one";
    // Fetched again, since joining the two paths changes the list and the earlier pointer need not
    // still name the joined path.
    path = list.pathAt(0);
    EXPECT_EQ(path->links.count(), 1);
    EXPECT_EQ(path->island, a);
    EXPECT_EQ(b->pathCount(), 0);

    // Rebuilding from fresh islands, as the owner does after a load.
    Island* freshA = square(0, 0, 100);
    Island* freshB = square(150, 0, 100);
    // Runs parallel to the path's objects: entry i is the island of object i. The fixture owns the
    // islands, so the array is made not to delete them.
    DynPtrArray<Island> byObject(false);
    for (const ObjectRef& ref : path->objects)
        byObject.insertAt(ref.id == 1 ? freshA : freshB);
    EXPECT_EQ(path->build(byObject, 10.0), 1);
    // Build rewrites the caller's array as well as the path: once the contour of the second island
    // has moved into the first, both entries must name the island that holds the geometry.
    EXPECT_EQ(path->island, freshA) << "every entry of the second island now names the first";
    EXPECT_EQ(byObject.at(0), freshA);
    EXPECT_EQ(byObject.at(1), freshA);
    EXPECT_EQ(freshB->pathCount(), 0);

    // With one island under both objects the link has nothing to join, so the replay fails, build
    // returns 0 and the new path's island stays null.
    DynPtrArray<Island> same(false);
    same.insertAt(freshA);
    same.insertAt(freshA);
    CutPath again;
    again.objects.insertAt(ObjectRef(1), -1);
    again.objects.insertAt(ObjectRef(2), -1);
    again.links.insertAt(kept.release());
    EXPECT_EQ(again.build(same, 10.0), 0) << "both objects on one island";
    EXPECT_EQ(again.island, nullptr);
}

// One cut path with two objects, a chain link, a lead and a start; the list's records of nesting, a
// remnant part, settings; laid out field by field.
Bytes PointBytes(double x, double y)
{
    return Bytes().f64(x).f64(y).f64(0);
}

Bytes RefBlock(int32_t id)
{
    return Block(ObjectRef::TypeId, {Bytes().i32(id)});
}

Bytes NoteBlock(int32_t id, const char* text, int32_t number)
{
    return Block(id, {Bytes().str(text).i32(number)});
}

// Starts from bytes laid out by hand, reads them, writes the result and compares it with the same
// bytes. A plain round trip would miss a mistake that reader and writer share.
TEST_F(CutPathModel, AListIsStoredAsLaidOutAndReadBackWhole)
{
    Lead lead;
    lead.inKind = 2;
    lead.inLength = 4.5;
    auto remnant = PartOf({PolygonIsland(IslandOuter, SquareCorners(0, 0, 30, false))});

    // The four coordinates and the two settings all differ, so a swapped field shows: p2.y must
    // read 4 and the overlap -1.
    Bytes link = Block(ChLink::TypeId, {
        PointBytes(1, 2).add(PointBytes(3, 4)).add(Block(ChainSettings::TypeId, {Bytes().f64(2.5).f64(-1)})),
        RefBlock(5).add(RefBlock(6)).i32(LinkChain)});
    Bytes path = Block(CutPath::TypeId, {
        Bytes().i32(2).add(RefBlock(5)).add(RefBlock(6)),
        Bytes().i32(1).add(link),
        Bytes().i32(1).add(archivetest::ObjectBlock(lead)).add(RefBlock(6)).add(PointBytes(7, 8)).i32(2).i32(1)
            .add(PointBytes(7, 8)),
        Bytes().i32(3).i32(1)});
    // The three notes carry different texts and the numbers 1, 2 and 3, so records that change
    // places cannot produce the same bytes.
    Bytes list = Block(CutPathList::TypeId, {
        Bytes().i32(1).add(path),
        Bytes().i32(1).add(NoteBlock(7001, "layout", 1)).i32(1).add(archivetest::ObjectBlock(*remnant)).i32(0)
            .i32(1).add(NoteBlock(7002, "extra", 2)).add(NoteBlock(7001, "settings", 3)).i32(1)});
    Bytes golden = Header(0).add(list);

    std::string path1 = archivetest::ScratchPath("cut-path-list.bin");
    archivetest::WriteFileBytes(path1, golden);
    std::unique_ptr<CutPathList> read;
    {
        // The inner block closes the input archive before the list is used; the object read from
        // it is held outside and outlives it.
        Archive in(path1.c_str(), ArchiveRead);
        read.reset(in.readObjectAs<CutPathList>());
        ASSERT_EQ(in.error(), 0);
    }
    ASSERT_NE(read, nullptr);
    ASSERT_EQ(read->count(), 1);
    const CutPath& only = read->at(0);
    ASSERT_EQ(only.links.count(), 1);
    // The cast succeeds only if the type id in the block led to the concrete link class, not
    // merely to its base.
    auto* chain = dynamic_cast<ChLink*>(only.links.at(0));
    ASSERT_NE(chain, nullptr);
    EXPECT_EQ(chain->p2.y, 4);
    EXPECT_EQ(chain->overlap(), -1);
    EXPECT_EQ(chain->obj2.id, 6);
    ASSERT_NE(only.lead, nullptr);
    EXPECT_EQ(only.lead->inLength, 4.5);
    EXPECT_EQ(only.sequence, 3);
    EXPECT_EQ(only.layoutIndex, 1);
    EXPECT_EQ(only.kerfSide, 2);
    ASSERT_NE(read->remnantPart, nullptr);
    EXPECT_EQ(read->remnantSplit, 1);
    EXPECT_EQ(read->layoutRecords.count(), 1);
    EXPECT_EQ(read->extraRecords.count(), 1);

    std::string path2 = archivetest::ScratchPath("cut-path-list-again.bin");
    {
        Archive out(path2.c_str(), ArchiveWrite);
        EXPECT_EQ(out.writeObject(read.get()), 1);
        EXPECT_EQ(out.close(), 1);
    }
    EXPECT_EQ(archivetest::ReadFileBytes(path2), golden.v);

    // A copy carries the paths, their links and lead, the records and the remnant; it writes the same
    // paths again.
    CutPathList copy;
    copy.assign(*read);
    ASSERT_EQ(copy.count(), 1);
    EXPECT_EQ(copy.at(0).links.count(), 1);
    EXPECT_EQ(copy.layoutRecords.count(), 1);
    ASSERT_NE(copy.remnantPart, nullptr);
    // Equal pointers would mean that the two lists share one part; the copy must have its own.
    EXPECT_NE(copy.remnantPart, read->remnantPart);
}

TEST_F(CutPathModel, TheJobFileClassTableKnowsTheLinksAndPaths)
{
    const std::vector<int32_t> missing = JobClassIdsWithoutFactory();
    for (int32_t id : {IslandLink::TypeId, ChLink::TypeId, BrLink::TypeId, CutPath::TypeId, CutPathList::TypeId}) {
        EXPECT_EQ(std::count(missing.begin(), missing.end(), id), 0) << id;
        std::unique_ptr<Persistent> made(GetTypeRegistry().create(id));
        ASSERT_NE(made, nullptr);
        EXPECT_EQ(made->typeId(), id);
    }
    ChLink fresh;
    EXPECT_EQ(fresh.leadLength(), 2.0) << "a fresh settings record";
    EXPECT_EQ(fresh.p1.x, 0.0);

    // A link made in the sheet view starts from the set-up's record of its kind.
    ::Setup setup;
    setup.reset();
    auto* chainDefaults = dynamic_cast<ChainSettings*>(setup.chainSettings);
    auto* bridgeDefaults = dynamic_cast<BridgeSettings*>(setup.bridgeSettings);
    ASSERT_NE(chainDefaults, nullptr);
    ASSERT_NE(bridgeDefaults, nullptr);
    // One field is changed in each record. The chain's lead length becomes 7 and the bridge's
    // overlap -3, while the bridge's lead length stays 2, which shows that neither kind reads the
    // other's record.
    chainDefaults->size = 7;
    bridgeDefaults->overcut = -3;
    fresh.takeSetupSettings(setup);
    BrLink bridge;
    bridge.takeSetupSettings(setup);
    EXPECT_EQ(fresh.leadLength(), 7.0);
    EXPECT_EQ(bridge.overlap(), -3.0);
    EXPECT_EQ(bridge.leadLength(), 2.0);
}

}  // namespace
