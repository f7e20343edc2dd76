// Nest layouts: which islands take part in cutting, the measures with copies, the transforms, equality,
// tolerant reading of marks, binding older files, the runs of a cut path, and the tool condition text.

#include "nesting/NestLayout.h"
#include "nesting/tests/NestingTestKit.h"

#include "cutpaths/CutPathList.h"
#include "foundation/Trig.h"
#include "foundation/tests/ArchiveTestKit.h"

#include <cmath>
#include <memory>

using archivetest::Block;
using archivetest::Bytes;
using archivetest::Header;

namespace nesttest {
namespace {

// Writes the object and reads it back as a new one of its class; null when anything failed.
template <class T> std::unique_ptr<T> RoundTrip(T& object)
{
    // The writing archive lives in its own block and is closed before the same file is opened for
    // reading, so the read sees the finished file. The caller owns the result and has to test it
    // for null before use.
    const std::string path = archivetest::ScratchPath("layout-record.bin");
    {
        Archive out(path.c_str(), ArchiveWrite, 0);
        out.writeObject(&object);
        EXPECT_EQ(out.close(), 1);
    }
    Archive in(path.c_str(), ArchiveRead, 0);
    std::unique_ptr<T> read(in.readObjectAs<T>());
    EXPECT_EQ(in.error(), 0);
    return read;
}

class NestLayoutTest : public NestingTest {};

TEST_F(NestLayoutTest, PlacedIslandsLeaveOutPlaceholdersAndUntooledIslands)
{
    // An outline and one hole give two islands, numbered 0 and 1. Asking for island 2 runs past
    // the end and must yield null.
    JobPart* holed = addPart(3, 100, 40);
    NestLayout layout(holed, Point3(10, 20), 0);
    ASSERT_EQ(layout.placedIslands.count(), 2);
    EXPECT_EQ(layout.placedIslands.at(1)->islandIndex, 1);
    EXPECT_EQ(layout.placedIslands.at(0)->id.id, -1) << "ids come from the group";
    EXPECT_EQ(layout.sourceIsland(1), holed->geometry->island(1));
    EXPECT_EQ(layout.sourceIsland(2), nullptr);

    // This part's geometry does hold an island, but with nothing in it except a text connector. It
    // must therefore place none, although its island count is not zero.
    auto* label = new Island(IslandOpen);
    auto* path = new IslandPath("CT", 0);
    path->elements.insertAt(new TestConnector(Point3(0, 0), Point3(20, 0), "autotext"));
    label->appendPath(path);
    auto* item = new JobItem;
    auto* textOnly = new JobPart(item, new Part, 0, 0, 1, 1, 0);
    textOnly->geometry->appendIsland(label);
    item->parts.insertAt(textOnly);
    job.items.insertAt(item);
    NestLayout text(textOnly, Point3(), 0);
    EXPECT_EQ(text.placedIslands.count(), 0);
}

TEST_F(NestLayoutTest, MeasuresWithCopiesAndUnderTransforms)
{
    NestLayout layout(addPart(3, 100), Point3(10, 20), 0);
    // A side of 100 placed at (10, 20) spans 10 to 110 in x and 20 to 120 in y. The size adds the
    // part gap of 10 on both sides, while the extent does not.
    const Extent single = layout.extent(false);
    EXPECT_NEAR(single.minX(), 10, 1e-9);
    EXPECT_NEAR(single.maxY(), 120, 1e-9);
    EXPECT_NEAR(layout.size(false).width(), 100 + 2 * 10, 1e-9) << "twice the part gap added";
    layout.copies = 3;
    // Copies stack along y: two further copies at a pitch of 40 add 80 to extent and height. Area
    // and cut length multiply instead, 3 * 10000 and 3 * 400.
    layout.pitch = 40;
    EXPECT_NEAR(layout.extent(true).maxY(), single.maxY() + 80, 1e-9);
    EXPECT_NEAR(layout.size(true).height(), layout.size(false).height() + 80, 1e-9);
    EXPECT_NEAR(layout.area(true), 3 * layout.area(false), 1e-6);
    EXPECT_NEAR(layout.area(false), 10000, 1e-6);
    EXPECT_NEAR(layout.cutLength(true), 1200, 1e-6);

    CutPathList cutPaths;
    // A plain shift can be applied to the stored measures, so they stay valid. Rotating and
    // mirroring drop them, and the next query measures afresh.
    layout.move(&cutPaths, Point3(5, -5));
    EXPECT_EQ(layout.measured, 1);
    EXPECT_NEAR(layout.extent(false).minX(), 15, 1e-9);
    EXPECT_NEAR(layout.extent(false).maxY(), 115, 1e-9);
    layout.rotate(&cutPaths, Point3(), 90);
    EXPECT_EQ(layout.measured, 0);
    // The move left the position at (10 + 5, 20 - 5) = (15, 15); a quarter turn about the origin
    // takes that to (-15, 15).
    EXPECT_NEAR(layout.position.x, -15, 1e-9);
    EXPECT_NEAR(layout.position.y, 15, 1e-9);
    // Measures again after the rotation. Without this call measured would already be 0 and the
    // check after the mirroring would prove nothing.
    layout.extent(false);
    layout.mirror(&cutPaths, 0);
    EXPECT_EQ(layout.measured, 0);
}

TEST_F(NestLayoutTest, MirroringTwiceRestoresPositionAndFlag)
{
    for (double a : {0.0, 30.0, 250.0}) {
        NestLayout layout(addPart(1), Point3(30, 5), a);
        // The axis is the vertical line x = 100, so x becomes 200 - x: 30 goes to 170 and back to
        // 30.
        layout.mirror(nullptr, 100);
        EXPECT_EQ(layout.mirrored, 1);
        EXPECT_NEAR(layout.position.x, 170, 1e-9);
        layout.mirror(nullptr, 100);
        EXPECT_EQ(layout.mirrored, 0);
        EXPECT_NEAR(layout.position.x, 30, 1e-9);
        // One mirroring turns the angle a into 180 - a, so two restore it: 30 becomes 150 and then
        // 30 again. The expected value is normalised at both steps, because 250 passes through a
        // negative angle.
        EXPECT_NEAR(layout.angle, NormaliseAngle(180 - NormaliseAngle(180 - a)), 1e-9);
    }
}

TEST_F(NestLayoutTest, EqualsToleratesSmallDifferences)
{
    JobPart* part = addPart(4);
    NestLayout base(part, Point3(10, 10), 10);
    struct Case {
        double angle, x;
        int copies;
        int expected;
    };
    // The pairs close in on the tolerances from both sides: an angle 4.9 off still matches and 5.1
    // does not, an x 0.9 off matches and 1.1 does not. The number of copies gets no tolerance.
    for (const Case& c : {Case{14.9, 10, 1, 1}, Case{15.1, 10, 1, 0}, Case{10, 10.9, 1, 1}, Case{10, 11.1, 1, 0},
                          Case{10, 10, 2, 0}}) {
        NestLayout other(part, Point3(c.x, 10), c.angle);
        other.copies = c.copies;
        EXPECT_EQ(base.equals(other), c.expected) << c.angle << " " << c.x << " " << c.copies;
    }
    // Position and angle are the same as in base, so only the different part can make the answer
    // 0.
    NestLayout otherPart(addPart(1), Point3(10, 10), 10);
    EXPECT_EQ(base.equals(otherPart), 0);
}

// A mark whose text is of a class this program does not know keeps no text; the file reads on.
TEST_F(NestLayoutTest, MarkWithAnUnknownElementReadsWithoutIt)
{
    Bytes unknown = Block(99887766, {Bytes().i32(5).f64(2.5)});
    Bytes file = Header(0);
    // The fields are the kind, a 1 saying that an element follows, the element, and the count. The
    // count stands behind the unknown block, so it comes out right only if the reader skips
    // exactly that block.
    file.add(Block(LayoutMark::TypeId, {Bytes().i32(0).i32(1).add(unknown).i32(1)}));
    // The 0 says that no element follows. Reading this second mark correctly shows that the
    // archive still stands at a record boundary after the first.
    file.add(Block(LayoutMark::TypeId, {Bytes().i32(1).i32(0).i32(3)}));
    const std::string path = archivetest::ScratchPath("marks.bin");
    archivetest::WriteFileBytes(path, file);
    Archive in(path.c_str(), ArchiveRead, 0);
    std::unique_ptr<LayoutMark> first(in.readObjectAs<LayoutMark>());
    std::unique_ptr<LayoutMark> second(in.readObjectAs<LayoutMark>());
    EXPECT_EQ(in.error(), 0);
    ASSERT_TRUE(first && second);
    EXPECT_EQ(first->element, nullptr);
    EXPECT_EQ(first->kind, 0);
    EXPECT_EQ(first->count, 1);
    EXPECT_EQ(second->kind, 1);
    EXPECT_EQ(second->count, 3);
}

TEST_F(NestLayoutTest, OlderFilesBindByTheLayoutsOwnIndices)
{
    JobPart* part = addPart(4);
    setLayoutMode(true);
    NestLayout layout;
    layout.copies = 3;
    layout.itemIndex = 0;
    layout.partIndex = 0;
    // For version 6 the binding comes from itemIndex and partIndex, and the layout makes its
    // single part entry itself. Its count is taken from copies, and the part's placed count rises
    // by the same 3.
    EXPECT_TRUE(layout.restoreParts(job, 6));
    ASSERT_EQ(layout.parts.count(), 1);
    EXPECT_EQ(layout.part(), part);
    EXPECT_EQ(layout.parts.entries.at(0)->count, 3);
    EXPECT_EQ(part->placed, 3);

    NestLayout past;
    // The job has one item, so index 1 lies just past the end. The call must fail without leaving
    // a half-made entry.
    past.itemIndex = 1;
    past.partIndex = 0;
    EXPECT_FALSE(past.restoreParts(job, 6));
    EXPECT_EQ(past.parts.count(), 0);

    // Indices can be stored only while the entry points at a part of the job, so a null pointer
    // makes storing fail.
    layout.parts.entries.at(0)->part = nullptr;
    EXPECT_TRUE(layout.storeIndices(job) == false);
    layout.parts.entries.at(0)->part = part;
    EXPECT_TRUE(layout.storeIndices(job));
    // Clearing the pointer again leaves only the indices just stored, so the version 7 call has to
    // find the part through them.
    layout.parts.entries.at(0)->part = nullptr;
    EXPECT_TRUE(layout.restoreParts(job, 7));
    EXPECT_EQ(layout.part(), part);
}

TEST_F(NestLayoutTest, PathRunsGroupElementsAndDropShortRuns)
{
    ExtraCutOptions settings;
    settings.angle = 10;
    settings.lengthA = 5;
    settings.lengthB = 0.1;
    // Keeps the elements alive for the whole test, as the layout is handed bare pointers. It is
    // declared before the layout and so destroyed after it.
    std::vector<std::unique_ptr<PathElement>> elements;
    auto add = [&](PathElement* element) {
        elements.emplace_back(element);
        return element;
    };
    NestLayout layout;
    layout.beginPathRuns();
    // The two lines in one direction form a single run. They sum to 120 and the run measures 121,
    // so the last argument is added once for the run, not for each element.
    layout.addPathRunElement(add(new LineElement(0, 0, 100, 0)), settings, 1);
    layout.addPathRunElement(add(new LineElement(100, 0, 120, 0)), settings, 1);   // straight on
    // This turn measures 2 + 1 = 3, below the limit of 5 in lengthA, and disappears. The line
    // after it has 50 + 1 = 51 and stays a run of its own.
    layout.addPathRunElement(add(new LineElement(120, 0, 120, 2)), settings, 1);   // a short turn
    layout.addPathRunElement(add(new LineElement(120, 2, 70, 2)), settings, 1);
    layout.addPathRunElement(add(new CircleElement(50, 50, 10, 0, 0)), settings, 0);
    // The circumference is 2 * Pi * 0.5, about 3.14 and again below 5, whereas the circle of
    // radius 10 has about 62.8.
    layout.addPathRunElement(add(new CircleElement(50, 50, 0.5, 0, 0)), settings, 0);
    layout.finishPathRuns(settings);
    ASSERT_NE(layout.pathRuns, nullptr);
    const DynPtrArray<PathRun>& runs = layout.pathRuns->runs;
    ASSERT_EQ(runs.count(), 3);
    EXPECT_EQ(runs.at(0)->kind, PathRun::Straight);
    EXPECT_NEAR(runs.at(0)->length, 121, 1e-9);
    EXPECT_NEAR(runs.at(1)->length, 51, 1e-9) << "the 3 long turn was dropped";
    EXPECT_EQ(runs.at(2)->kind, PathRun::Circular);
    EXPECT_NEAR(runs.at(2)->radius, 10, 1e-9);
    EXPECT_NEAR(runs.at(2)->length, 2 * Pi * 10, 1e-9) << "the small circle was too short";

    std::unique_ptr<PathRunList> read = RoundTrip(*layout.pathRuns);
    ASSERT_TRUE(read);
    EXPECT_EQ(read->runs.count(), 3);
    layout.deletePathRuns();
    EXPECT_EQ(layout.pathRuns, nullptr);
}

TEST_F(NestLayoutTest, AToolConditionAnsweredWithATextStaysAText)
{
    ToolConditionValue answered;
    answered.name = "PIERCE";
    // Both a number and a text are set, so the flag has to survive the file for the text to win
    // over the 2.
    answered.value = 2;
    answered.text = "HIGH";
    answered.useText = 1;
    std::unique_ptr<ToolConditionValue> read = RoundTrip(answered);
    ASSERT_TRUE(read);
    EXPECT_STREQ(read->valueText().c_str(), "HIGH");

    ToolConditionValue number;
    number.value = 2.5;
    read = RoundTrip(number);
    ASSERT_TRUE(read);
    EXPECT_EQ(read->useText, 0);
    // Compared as a number, so the test does not depend on how many decimals valueText writes.
    EXPECT_EQ(std::atof(read->valueText().c_str()), 2.5);
}

TEST_F(NestLayoutTest, BuiltPartCarriesCopiesAndPlacedLeads)
{
    setLayoutMode(true);
    JobPart* part = addPart(3, 100, 40);
    NestLayout layout(part, Point3(10, 0), 0);
    layout.copies = 3;
    layout.pitch = 150;
    GapSet record(2, 3, 0, nullptr);
    record.gaps.insertAt(new Gap(Point3(), Point3(2, 0), nullptr));
    layout.placedIslands.at(0)->setLead(&record);
    // Without the all-copies flag the part holds one copy, 2 islands, and the 3 copies are given
    // only as its repeat count.
    std::unique_ptr<Part> one(layout.buildPart(OutputWithTools, nullptr, nullptr));
    ASSERT_TRUE(one);
    EXPECT_EQ(one->islandCount(), 2);
    EXPECT_EQ(one->repeatCount, 3);
    ASSERT_NE(one->island(0)->gaps, nullptr);
    EXPECT_EQ(one->island(0)->gaps->gaps.count(), 1);
    EXPECT_EQ(layout.measured, 1);
    std::unique_ptr<Part> all(layout.buildPart(OutputWithTools | LayoutModeAllCopies, nullptr, nullptr));
    ASSERT_TRUE(all);
    ASSERT_EQ(all->islandCount(), 6);
    Extent top;
    // With 2 islands for each copy, island 4 is the outline of the third copy. It begins at 2 *
    // 150 = 300, as the layout itself stands at y = 0.
    all->island(4)->extents(top, MaskContour);
    EXPECT_NEAR(top.minY(), 300, 1e-9);
}

} // namespace
} // namespace nesttest
