/*
 * Builds a sample part and puts it through storing, copying, placing, measuring and listing,
 * checking after each step that geometry, angle, origin and cached values still agree. The part
 * comes from one builder, so the numbers the tests expect follow from its 100 x 100 outline, its
 * two holes and its two bends. Storage is checked by writing, reading and writing again, and by a
 * shorter block that poses as a part. The tests on caches depend on call order: asking for a box
 * or an area fills the cache that later lines inspect.
 */
#include "foundation/Trig.h"
#include "geometry/Part.h"
#include "geometry/PartBend.h"
#include "geometry/tests/IslandTestKit.h"

#include <memory>

namespace {

// The shaper is a member, so it is in place before SetUp runs and before a test applies leads to
// an outline. The test framework builds a fresh fixture for each test.
class PartTest : public ::testing::Test {
protected:
    void SetUp() override { RegisterIslandTypes(); }
    LeadShaperInstalled shaper;
};

Lead StraightLeads()
{
    Lead lead;
    lead.inKind = 1;
    lead.inLength = 5;
    lead.outKind = 3;
    lead.outLength = 5;
    return lead;
}

// An outline with leads, a round hole and a slot: every element kind a part file holds most.
Part* SamplePart()
{
    // The caller owns the result. The tests either hold it in a unique_ptr or hand it to a list.
    auto* part = new Part;
    part->name = "Panel A";
    part->number = 7;
    part->origin = Point3(5, 5);
    // With its lower left corner at (0, 0), the contour box is 0 to 100 both ways and its centre
    // is (50, 50). The boxes and pivots expected below rest on this.
    Island* outline = PolygonIsland(IslandOuter, SquareCorners(0, 0, 100, true));
    Lead lead = StraightLeads();
    outline->applyLeads(lead);
    part->appendIsland(outline);

    part->appendIsland(RoundHoleIsland());
    part->appendIsland(SlotIsland());

    part->addBend(0, -90, 1, 0, 0);
    part->addPositionedBend(120, 270, 2);
    // These three differ from a part's first values (1, 0 and 0), so a field lost in storage, or
    // not reset by a short block, shows up.
    part->included = 0;
    part->tagA = 3;
    part->tagB = 2;
    return part;
}

// A part block as older programs wrote it: it ends after the origin.
class OlderPart : public Persistent {
public:
    // Answering with the part's own type id lets the block be read into a real Part.
    int32_t typeId() const override { return Part::TypeId; }
    int io(Archive& archive) override
    {
        String name("Old");
        int32_t mirrored = 1;
        double angle = 45;
        int32_t number = 3;
        int32_t islands = 0;
        Point3 origin(1, 2);
        // The order of these calls is the layout of the block. The island count of 0 means that
        // the origin follows directly.
        archive.ioString(name);
        archive.ioInt(mirrored);
        archive.ioDouble(angle);
        archive.ioInt(number);
        archive.ioInt(islands);
        archive.ioPoint3(origin);
        return archive.endBlock();
    }
};

} // namespace

TEST_F(PartTest, WritesReadsAndWritesAgainByteIdentical)
{
    RecordFolder folder;
    std::unique_ptr<Part> part(SamplePart());
    std::unique_ptr<PartList> list(new PartList);
    list->name = "Sheet 1";
    // The list gets a clone because the unique_ptr keeps the original.
    list->add(part->clone(0));
    list->add(SamplePart());
    for (Persistent* record : {static_cast<Persistent*>(part.get()), static_cast<Persistent*>(list.get())}) {
        std::string first = folder.path("first.rec");
        std::string second = folder.path("second.rec");
        ASSERT_TRUE(WriteRecord(first, record));
        int error = 0;
        std::unique_ptr<Persistent> read(ReadRecord<Persistent>(first, error));
        ASSERT_TRUE(read);
        EXPECT_EQ(error, 0);
        ASSERT_TRUE(WriteRecord(second, read.get()));
        EXPECT_EQ(FileBytes(first), FileBytes(second));
        // Two empty files would also compare equal, so the size is checked too.
        EXPECT_GT(FileBytes(first).size(), 500u);
    }

    int error = 0;
    ASSERT_TRUE(WriteRecord(folder.path("p.rec"), part.get()));
    std::unique_ptr<Part> back(ReadRecord<Part>(folder.path("p.rec"), error));
    ASSERT_TRUE(back);
    EXPECT_TRUE(back->equals(*part, 0));
    EXPECT_EQ(back->islandCount(), 3);
    EXPECT_EQ(back->included, 0);
    EXPECT_EQ(back->tagA, 3);
    EXPECT_EQ(back->tagB, 2);
    EXPECT_EQ(back->number, 7);
    ASSERT_TRUE(back->bends);
    EXPECT_EQ(back->bends->count(), 2);
    // The second bend was added at 270, which is kept as 270 - 360 = -90.
    EXPECT_DOUBLE_EQ(back->bends->bends.at(1)->angle, -90) << "angles are kept within half a turn";
    EXPECT_NEAR(back->area(), part->area(), 1e-9);
}

TEST_F(PartTest, OlderShortBlockReadsWithDefaults)
{
    RecordFolder folder;
    OlderPart older;
    ASSERT_TRUE(WriteRecord(folder.path("old.rec"), &older));

    // Read into a part that held other values: what the block lacks comes back at its first values.
    std::unique_ptr<Part> part(SamplePart());
    {
        Archive archive(folder.path("old.rec").c_str(), ArchiveRead);
        ASSERT_EQ(archive.error(), 0);
        EXPECT_EQ(archive.ioObject(part.get()), 1);
    }
    EXPECT_STREQ(part->name.c_str(), "Old");
    EXPECT_EQ(part->mirrored, 1);
    EXPECT_DOUBLE_EQ(part->angle, 45);
    EXPECT_EQ(part->islandCount(), 0);
    EXPECT_POINT(part->origin, 1, 2);
    EXPECT_EQ(part->included, 1);
    EXPECT_EQ(part->tagA, 0);
    EXPECT_EQ(part->tagB, 0);
    EXPECT_EQ(part->bends, nullptr);
    EXPECT_EQ(part->attributes, nullptr);
    EXPECT_EQ(part->attachment, nullptr);
    EXPECT_EQ(part->shapes.count(), 0);
    // This has to come before the box is asked for, since that call fills the cache and changes
    // the mask.
    EXPECT_EQ(part->extentsMask, PartExtentStale);
    EXPECT_POINT(PartBox(*part, MaskContour).min, 0, 0);
    EXPECT_EQ(part->area(), 0);
}

TEST_F(PartTest, CloneAndEquality)
{
    std::unique_ptr<Part> part(SamplePart());
    // Fills the box and area caches first, so that the clone has something to carry over.
    PartBox(*part, MaskContour);
    part->area();
    std::unique_ptr<Part> copy(part->clone(0));
    EXPECT_TRUE(copy->equals(*part, 0));
    EXPECT_EQ(copy->extentsMask, int32_t(MaskContour)) << "a plain clone keeps the caches";
    EXPECT_EQ(copy->areaValid, 1);
    EXPECT_EQ(copy->scratchIndex, -1);

    copy->name = "Panel B";
    EXPECT_FALSE(copy->equals(*part, 0));
    EXPECT_TRUE(copy->equals(*part, 1)) << "mode 1 ignores names";
    auto* untooled = new Island(IslandOpen);
    untooled->appendPath(LinePath({Point3(0, 0), Point3(10, 10)}, false, "NT0"));
    copy->appendIsland(untooled);
    EXPECT_TRUE(copy->equals(*part, 1)) << "and placeholder islands";
    copy->origin.x += 0.01;
    EXPECT_FALSE(copy->equals(*part, 1));

    // An island on the locked layer is left behind by a clone of the selectable islands.
    part->island(2)->setBuiltInLayer(1);
    // One of three islands is left out, so the box and area of the source need not fit the copy,
    // and it starts with both caches unset.
    std::unique_ptr<Part> selectable(part->clone(PartSelectableOnly));
    EXPECT_EQ(selectable->islandCount(), 2);
    EXPECT_EQ(selectable->extentsMask, PartExtentStale);
    EXPECT_EQ(selectable->areaValid, 0);
}

TEST_F(PartTest, PlaceMirrorAndRotateKeepThePart)
{
    std::unique_ptr<Part> part(SamplePart());
    std::unique_ptr<Part> original(part->clone(0));

    part->rotate(Point3(50, 50), 360, true);
    EXPECT_EQ(part->angle, 0);
    EXPECT_TRUE(part->equals(*original, 0));
    for (int i = 0; i < 4; ++i)
        part->rotate(Point3(50, 50), 90, false);
    EXPECT_TRUE(part->equals(*original, 0)) << "four quarter turns";

    // Only the angle field is set, on both parts, so that mirroring has an angle to reverse (360 -
    // 30 = 330) and the later comparison still holds. Mirroring about x = 200 takes the origin
    // from 5 to 2 * 200 - 5 = 395.
    part->angle = 30;
    original->angle = 30;
    part->mirror(Point3(200, 0), false);
    EXPECT_EQ(part->mirrored, 1);
    EXPECT_DOUBLE_EQ(part->angle, 330);
    EXPECT_DOUBLE_EQ(part->origin.x, 395);
    EXPECT_DOUBLE_EQ(part->bends->bends.at(0)->angle, 90);
    part->mirror(Point3(200, 0), false);
    EXPECT_EQ(part->mirrored, 0);
    EXPECT_DOUBLE_EQ(part->angle, 30);
    EXPECT_TRUE(part->equals(*original, 0)) << "mirrored twice";
    EXPECT_TRUE(part->bends->equals(*original->bends));

    // Turned back to angle 0 with the contours' lower left corner at the origin.
    part->angle = 0;
    // The angle was reset first so that it matches the unturned geometry. Left at 30, it would
    // reach 60 here, and turning back to 0 would leave the outline 30 degrees askew.
    part->rotate(Point3(0, 0), 30, true);
    part->move(Point3(40, -25));
    EXPECT_EQ(part->place(Point3(0, 0), 0, PlaceTurnTo | PlaceMinCorner, MaskContour), 1);
    EXPECT_NEAR(part->angle, 0, 1e-12);
    Extent box = PartBox(*part, MaskContour);
    EXPECT_POINT(box.min, 0, 0);
    EXPECT_POINT(box.max, 100, 100);
    EXPECT_POINT(part->pivot, 50, 50);
    // Here 90 is added to the current angle, whereas PlaceTurnTo above took its value as the angle
    // to end at.
    part->place(Point3(0, 0), 90, PlaceTurnBy, MaskContour);
    EXPECT_NEAR(part->angle, 90, 1e-12);
    part->place(Point3(7, 8), 0, PlaceOrigin, MaskContour);
    EXPECT_POINT(part->origin, 7, 8);
}

TEST_F(PartTest, ExtentsAreCachedPerMaskAndFollowMoves)
{
    std::unique_ptr<Part> empty(new Part);
    EXPECT_TRUE(PartBox(*empty, MaskContour).isEmpty());
    EXPECT_POINT(empty->pivot, 0, 0);
    EXPECT_EQ(empty->area(), 0);

    std::unique_ptr<Part> part(SamplePart());
    part->repeatCount = 3;
    part->repeatPitch = 20;
    Extent contour = PartBox(*part, MaskContour);
    EXPECT_POINT(contour.max, 100, 100);
    Extent strip = PartBox(*part, uint32_t(MaskContour) | PartWithRepeats);
    // Three pieces at a pitch of 20 reach 100 + 2 * 20 = 140.
    EXPECT_NEAR(strip.max.y, 140, 1e-9);
    EXPECT_NEAR(part->cachedBox.max.y, 100, 1e-9) << "the strip never goes into the cache";
    EXPECT_EQ(part->extentsMask, int32_t(MaskContour));
    Extent withLeads = PartBox(*part, MaskAllPaths);
    EXPECT_LT(withLeads.min.x, 0) << "the lead-in lies outside the outline";

    // The cache holds one mask at a time, so the contour box is asked for again before the moves
    // are checked.
    PartBox(*part, MaskContour);
    // A shift this small is dropped, not saved up: after the next move the box starts at 0.002,
    // not 0.0025.
    part->move(Point3(0.0005, 0));
    EXPECT_POINT(part->cachedBox.min, 0, 0);
    part->move(Point3(0.002, 0));
    EXPECT_EQ(part->extentsMask, int32_t(MaskContour)) << "a move keeps the cache valid";
    EXPECT_NEAR(part->cachedBox.min.x, 0.002, 1e-12);
    EXPECT_NEAR(part->pivot.x, 50.002, 1e-12);
    EXPECT_NEAR(part->origin.x, 5.002, 1e-12);
    // Drops the cached box so that the next one is measured from the islands. A move that shifted
    // only the cache would fail here.
    part->invalidate(false, false, false);
    EXPECT_NEAR(PartBox(*part, MaskContour).min.x, 0.002, 1e-12) << "the islands moved too";

    // Holes count negative: the outline's area less the hole and the slot.
    double expected = 100 * 100 - Pi * 100 - (20 * 10 + Pi * 25);
    EXPECT_NEAR(part->area(), expected, 1e-6);
    EXPECT_NEAR(part->length(MaskContour), 400 + 2 * Pi * 10 + 40 + 2 * Pi * 5, 1e-6);
}

TEST_F(PartTest, PartListMovesTurnsAndMirrorsItsParts)
{
    std::unique_ptr<PartList> list(new PartList);
    Part* first = SamplePart();
    first->angle = 30;
    list->add(first);
    // The first part gives the list its angle. The second, at 0, leaves it at 30, hence 30 + 180 =
    // 210 after the turn below.
    EXPECT_DOUBLE_EQ(list->angle, 30);
    Part* second = SamplePart();
    second->move(Point3(200, 0));
    list->add(second);
    Extent box;
    list->extents(box, MaskContour);
    EXPECT_POINT(box.min, 0, 0);
    EXPECT_POINT(box.max, 300, 100);
    EXPECT_POINT(list->pivot, 150, 50);

    // The list turns as a whole about its centre (150, 50), so a half turn maps the box from (0,
    // 0) to (300, 100) onto itself.
    list->rotate(180);
    EXPECT_DOUBLE_EQ(list->angle, 210);
    list->extents(box, MaskContour);
    EXPECT_POINT(box.min, 0, 0);
    EXPECT_POINT(box.max, 300, 100);
    EXPECT_DOUBLE_EQ(first->angle, 210);

    list->mirror();
    EXPECT_EQ(list->mirrored, 1);
    // Mirroring reverses the angle: 360 - 210 = 150.
    EXPECT_DOUBLE_EQ(list->angle, 150);
    EXPECT_EQ(first->mirrored, 1);

    std::unique_ptr<PartList> copy(list->clone());
    EXPECT_EQ(copy->count(), 2);
    // The copy starts at angle 0 although the source list stands at 150, while the parts inside
    // keep their own state.
    EXPECT_EQ(copy->angle, 0);
    EXPECT_TRUE(copy->part(1)->equals(*second, 0));

    // An index past the end returns 0 and leaves the list as it was.
    EXPECT_EQ(list->removeAt(5), 0);
    EXPECT_EQ(list->deleteAt(0), 1);
    EXPECT_DOUBLE_EQ(list->angle, second->angle) << "one part left: its angle";
    // Fetched before the removal because removeAt gives the part up without deleting it, which
    // leaves that to the caller.
    Part* taken = list->part(0);
    EXPECT_EQ(list->removeAt(0), 1);
    EXPECT_EQ(list->angle, 0);
    delete taken;
}
